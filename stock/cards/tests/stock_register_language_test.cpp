#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QTableView>

#include "core/base/paths.h"
#include "core/plugin/commands.h"
#include "core/settings/ini_file.h"
#include "stock/cards/stock_register_window.h"
#include "stock/tests/stock_test_support.h"
#include "testing/form_driver.h"
#include "testing/language_scope.h"
#include "testing/recording_main_window.h"

namespace karmo {
namespace {

using stocktest::StockTest;
using testing::AnswerNextModal;
using testing::ColumnTitles;
using testing::FormDriver;
using testing::SwitchTo;

class StockRegisterLanguageTest : public StockTest {
  protected:
    // Opens the register from its menu item and lets `script` work on it.
    void runRegister(const std::function<void(FormDriver&, TfSklad&)>& script) {
        CommandRegistry commands;
        commands.addRegistered();
        bool opened = false;
        AnswerNextModal(ui(), [&](FormDriver& d) {
            opened = true;
            script(d, static_cast<TfSklad&>(d.form()));
            d.click("StornoBtn");
        });
        ASSERT_TRUE(commands.run("SkladoveKarty", c));
        EXPECT_TRUE(opened);
    }
};

// The register writes prices as the totals are and quantities with the decimal comma, in the card
// grid and in a card's journal.
TEST_F(StockRegisterLanguageTest, AmountsAreWrittenWithTheCzechDecimalComma) {
    const int id = card({.name = "Amoxicilin",
                         .stock = 2.5,
                         .price = 200.5,
                         .vat = 21,
                         .markup = 12.5,
                         .salePrice = 350,
                         .minStock = 0.5});
    ASSERT_TRUE(db().execute(
        Sql("INSERT INTO pohyby (datum, polozka, sklad, idsklad, oldstav, zmena, cena, userid, pohyb, pozn) "
            "VALUES (:d, 'Amoxicilin', 0, :id, 4, -1.5, 1250, :u, 3, '')")
            .bind("d", QDateTime(QDate(2026, 3, 2), QTime(10, 0)))
            .bind("id", id)
            .bind("u", s.CurrentUser.UserId)));
    runRegister([](FormDriver&, TfSklad& w) {
        const QStringList fields{"Prodej", "sDPH", "Stav", "MinStav", "Cena", "Rabat", "DPH"};
        QStringList cells;
        for (const QString& field : fields)
            cells << w.cellText(0, field);
        EXPECT_EQ(cells, (QStringList{"350,00", "423,50", "2,5", "0,5", "200,50", "12,5", "21"}));
        w.ZobrazitPohybyClick();
        ASSERT_EQ(w.movementCount(), 1);
        EXPECT_EQ(w.movementTexts(0).mid(1, 4), (QStringList{"Amoxicilin", "4", "-1,5", "1250,00"}));
    });
}

// Under English the title keeps the store's name, which is the same in both languages, and the
// journal's titles follow the switch while the register is open.
TEST_F(StockRegisterLanguageTest, TheTitleAndTheJournalFollowALanguageSwitch) {
    s.CurrentStoreTable = "skladp";
    card({.name = "Betadine", .stock = 1});
    runRegister([](FormDriver& d, TfSklad& w) {
        const QAbstractItemModel* journal = d.child<QTableView>("PohybyGrid")->model();
        const QAbstractItemModel* cards = d.child<QTableView>("DBGrid1")->model();
        EXPECT_EQ(w.windowTitle(), "Přehled skladových karet: sklad P");
        ASSERT_TRUE(SwitchTo(Language::English));
        EXPECT_EQ(w.windowTitle(), "Stock cards overview: sklad P");
        EXPECT_EQ(ColumnTitles(journal).mid(0, 4), (QStringList{"date", "item", "previous level", "change"}));
        EXPECT_EQ(cards->headerData(0, Qt::Horizontal).toString(), "Name");
        ASSERT_TRUE(SwitchTo(Language::Czech));
        EXPECT_EQ(w.windowTitle(), "Přehled skladových karet: sklad P");
        EXPECT_EQ(ColumnTitles(journal).mid(0, 4), (QStringList{"datum", "položka", "ze stavu", "změna"}));
    });
}

// "Jen stavem" is kept for the next opening also on a workstation that has no Karmo.ini yet.
TEST_F(StockRegisterLanguageTest, TheListSwitchCreatesAMissingKarmoIni) {
    card({.name = "Amoxicilin", .stock = 1});
    QFile::remove(t.paths().iniFile());
    runRegister([](FormDriver& d, TfSklad&) {
        EXPECT_TRUE(d.child<QCheckBox>("JenStavem")->isChecked());
        d.click("JenStavem");
    });
    ASSERT_TRUE(QFile::exists(t.paths().iniFile()));
    EXPECT_EQ(IniFile(t.paths().iniFile()).readInteger("settings", "SklSeznam", 1), 0);
    runRegister([](FormDriver& d, TfSklad&) { EXPECT_FALSE(d.child<QCheckBox>("JenStavem")->isChecked()); });
}

}  // namespace
}  // namespace karmo
