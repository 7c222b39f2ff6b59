/*
 * Runs the register of addictive stock cards over a prepared movement journal and compares the
 * spreadsheet cells and user messages. The fixture seeds the cards, their movements and one case,
 * then registers the menu commands. The tests start the command or call the writer directly, and
 * read back sestava.xlsx from the temp folder. Scripted answers have to be queued before the
 * command that asks for them.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "core/plugin/commands.h"
#include "stock/statements/narcotics_register.h"
#include "stock/tests/stock_test_support.h"

namespace karmo {
namespace {

using stocktest::AnswerPeriod;
using stocktest::SheetRows;

// Day comes before month, as in the Czech dates: registerDay(2, 3) is printed as 02.03.2026 09:00.
QDateTime registerDay(int day, int month) {
    return QDateTime(QDate(2026, month, day), QTime(9, 0));
}

class NarcoticsRegisterTest : public stocktest::StockTest {
  protected:
    // The flag is set by a second statement after the card is inserted. EXPECT is used because
    // ASSERT cannot leave a function that returns a value.
    int addictive(testing::NewStockCard c) {
        const int id = card(c);
        EXPECT_TRUE(db().execute(Sql("UPDATE sklad SET navyk = 1 WHERE id = :id").bind("id", id)));
        return id;
    }
    // The journal takes the level before and the change; the register shows their sum, so 15 and
    // -2 give 13. The case is linked only for a non-zero id.
    void moved(int cardId, const QDateTime& at, int kind, double previous, double change, const QString& note = "",
               int caseId = 0) {
        const int id = journal({.card = cardId, .at = at, .kind = kind, .previous = previous, .change = change,
                                .item = "x", .note = note});
        if (caseId) {
            ASSERT_TRUE(
                db().execute(Sql("UPDATE pohyby SET pripad = :c WHERE id = :id").bind("c", caseId).bind("id", id)));
        }
    }
    QString sheet() { return t.paths().tempFolder() + "sestava.xlsx"; }

    int otitis = 0;
    void SetUp() override {
        StockTest::SetUp();
        otitis = testing::AddCase(s, {.name = "Otitis externa"});
        const int diazepam = addictive({.name = "Diazepam", .package = "amp", .batch = "D1"});
        // The March levels chain 5, 15, 13, 12. The April movement must stay out of the register.
        moved(diazepam, registerDay(2, 3), 1, 5, 10);
        moved(diazepam, registerDay(3, 3), 11, 15, -2, "dávka 2 ml", otitis);
        moved(diazepam, registerDay(4, 3), 10, 13, -1, "", otitis);
        moved(diazepam, registerDay(1, 4), 10, 12, -4);
        const int ketamin = addictive({.name = "Ketamin"});
        // The later movement is inserted first, so insertion order and date order differ. The
        // expected level 7 is 1 + 6 of 20 February, not 0 + 1 of January.
        moved(ketamin, registerDay(20, 2), 2, 1, 6);
        moved(ketamin, registerDay(10, 1), 2, 0, 1);
        const int propofol = addictive({.name = "Propofol"});
        // Both movements follow the period, so the level is the one before the earlier of them: 8,
        // not 7.
        moved(propofol, registerDay(3, 4), 10, 8, -1);
        moved(propofol, registerDay(9, 4), 10, 7, -1);
        // Without journal entries the level 4 can only come from the card itself.
        addictive({.name = "Tramadol", .stock = 4});
        // Not flagged as addictive, so it must not appear in the register.
        card({.name = "Amoxicilin", .stock = 3});
        commands.addRegistered();
    }
    CommandRegistry commands;
};

// Each addictive card of the store: its heading, the movements of the period with the levels and
// the case, or the level of a card that did not move in it.
TEST_F(NarcoticsRegisterTest, TheRegisterListsEachCardsMovementsOfThePeriod) {
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    ASSERT_TRUE(commands.run("miEvidKniha", c));
    const QStringList headings{"Datum", "Pohyb", "Poč.stav", "Změna", "Konc.stav", "Detail"};
    const QString still = "Položka byla ve zvoleném období bez pohybu.";
    // The movement of 4 March has no note, so its detail starts with the separator before the
    // diagnosis.
    EXPECT_EQ(SheetRows(sheet()),
              (QList<QStringList>{
                  {"Evidenční kniha zacházení s návykovými látkami na skladě 0 za období 01.03.2026 - 31.03.2026"},
                  {},
                  {"Diazepam, balení/jednotka: amp, jedn./bal.: 1, šarže: D1"},
                  headings,
                  {"02.03.2026 09:00", "dodávka na sklad z diskety", "5", "10", "15"},
                  {"03.03.2026 09:00", "účtování ze skladu v rámci návštevy na kartu případu", "15", "-2", "13",
                   "dávka 2 ml, dg: Otitis externa"},
                  {"04.03.2026 09:00", "účtování na prodejku", "13", "-1", "12", ", dg: Otitis externa"},
                  {},
                  {"Ketamin, balení/jednotka: , jedn./bal.: 1, šarže: "},
                  headings,
                  {still, "", "", "", "7"},
                  {},
                  {"Propofol, balení/jednotka: , jedn./bal.: 1, šarže: "},
                  headings,
                  {still, "", "", "", "8"},
                  {},
                  {"Tramadol, balení/jednotka: , jedn./bal.: 1, šarže: "},
                  headings,
                  {"Položka nemá záznamy o pohybech.", "", "", "", "4"},
              }));
    EXPECT_EQ(ui().messageTexts(),
              QStringList{"Sestava byla uložena do souboru " + QDir::toNativeSeparators(sheet())});
    EXPECT_EQ(ui().openedFiles, QStringList{sheet()});
}

// A store whose movements are not journalled is refused before anything is asked or written.
TEST_F(NarcoticsRegisterTest, AStoreWithoutAJournalIsRefused) {
    // Binary 11110: the lowest bit is clear, and store 0 counts as not journalled.
    s.Settings.StockMovementLogBits = 0x1E;
    // The command returns true even when refused, so only the message and the missing file show
    // the outcome.
    ASSERT_TRUE(commands.run("miEvidKniha", c));
    EXPECT_EQ(ui().messageTexts(),
              QStringList{"Pohyby skladu 0 se neevidují, evidenční knihu návykových látek z nich nelze sestavit."});
    EXPECT_FALSE(QFile::exists(sheet()));
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

// Cards whose rows could not be read are counted, and the count is reported instead of the plain
// message: here the cases' names cannot be read, which touches the one card that went to a case.
TEST_F(NarcoticsRegisterTest, CardsWhoseRowsFailedAreCounted) {
    // Diazepam alone has movements linked to a case, hence the expected count of 1.
    ASSERT_TRUE(db().execute(Sql("ALTER TABLE pripady DROP nazev")));
    // True although one card failed: the file is saved, only incomplete.
    ASSERT_TRUE(WriteNarcoticsRegister(s, "sklad", QDate(2026, 3, 1), QDate(2026, 3, 31)));
    const QStringList texts = ui().messageTexts();
    ASSERT_FALSE(texts.isEmpty());
    // Only the last message is compared, since reports of the failed reading may precede it.
    EXPECT_EQ(texts.last(), "Evidenční kniha byla uložena do souboru " + QDir::toNativeSeparators(sheet()) +
                                ", ale pohyby 1 karet se nepodařilo načíst, u nich je kniha neúplná.");
}

}  // namespace
}  // namespace karmo
