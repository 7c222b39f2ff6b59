/*
 * Checks the printed list of product sales, from its name pattern to the finished page. The
 * fixture seeds sales around March 2026 into the test database, printed() builds the report for
 * that month, and the tests read the texts back by the name of the report element. The pattern
 * function is tested by itself with picked and typed names. The last test runs the menu command
 * with answers queued beforehand, which must stand in the order in which the command opens its
 * windows.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>

#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/plugin/commands.h"
#include "core/report/preview_form.h"
#include "stock/prints/product_sales.h"
#include "stock/tests/stock_test_support.h"
#include "testing/report_texts.h"

namespace karmo {
namespace {

const auto prsTexts = testing::NamedTexts;

// The sales are inserted out of date order and under mixed names, so the expected lists also prove
// the order of printing: by product name first, then by date within a product.
class ProductSalesTest : public stocktest::StockTest {
  protected:
    void SetUp() override {
        StockTest::SetUp();
        // The sex and the colour are set here because the patient's line is compared whole, "pes,
        // bígl, trikolor, fena, Bety".
        ASSERT_TRUE(db().execute(Sql("UPDATE pacient SET pohlavi = 'fena', barva = 'trikolor' WHERE id = :id")
                                     .bind("id", patient)));
        sale("Amoxicilin 250", QDateTime(QDate(2026, 3, 2), QTime(9, 0)), 2, 100, 21, "P26000001");
        // A sale in the evening of the closing day: comparing its time with midnight of 31.03.
        // would lose it.
        sale("Amoxicilin 500", QDateTime(QDate(2026, 3, 31), QTime(18, 0)), 1, 200, 12, "P26000003");
        sale("Amoxicilin 250", QDateTime(QDate(2026, 3, 20), QTime(10, 0)), 1.5, 100, 21, "P26000002");
        sale("Betadine", QDateTime(QDate(2026, 3, 5), QTime(11, 0)), 1, 50, 21, "P26000004");
        // Midnight of 1 April is the first moment outside the period, so this row guards its upper
        // end.
        sale("Amoxicilin 250", QDateTime(QDate(2026, 4, 1), QTime(0, 0)), 1, 100, 21, "P26000005");  // later
        sale("Amoxicilin 250", QDateTime(QDate(2026, 3, 6), QTime(8, 0)), 1, 100, 21, "P26000006",
             0);  // anonymous
    }

    // Without a buyer the sale belongs to the fixture's owner and patient. A given buyer is
    // written to both columns, so 0 makes the sale anonymous in both. A failed assertion here
    // leaves the helper but does not stop the calling test.
    void sale(const QString& name, const QDateTime& at, double count, double price, double vat,
              const QString& doc, std::optional<int> buyer = std::nullopt) {
        ASSERT_TRUE(db().execute(
            Sql("INSERT INTO prodejky (doklad, majitel, pacient, datum, nazev, pocet, cena, "
                "nakup, dph, sklad, idsklad, userID) VALUES (:doklad, :m, :p, :d, :n, :c, :cena, "
                "0, :dph, 0, 0, :u)")
                .bind("doklad", doc)
                .bind("m", buyer.value_or(owner))
                .bind("p", buyer ? *buyer : patient)
                .bind("d", at)
                .bind("n", name)
                .bind("c", count)
                .bind("cena", price)
                .bind("dph", vat)
                .bind("u", s.CurrentUser.UserId)));
    }

    // The pattern reaches the report as it is, without ProductNamePattern, so a caller writes "%"
    // itself when it wants a prefix.
    ReportDocument printed(const QString& pattern) {
        TfrepProdeje report(s, QDate(2026, 3, 1), QDate(2026, 3, 31));
        report.NamePattern = pattern;
        return report.build({});
    }
};

// By an exact name, by the beginning of names (each product under its own header, numbered from 1)
// and every product; a sale at 18:00 of the last day is in, an anonymous buyer's is not.
TEST_F(ProductSalesTest, SalesByExactNamePrefixAndAll) {
    const ReportDocument exact = printed("Amoxicilin 250");
    EXPECT_EQ(prsTexts(exact, "titulek"), QStringList{"Seznam prodejů: Amoxicilin 250"});
    EXPECT_EQ(prsTexts(exact, "obdobi"), QStringList{"od 01.03.2026 do 31.03.2026"});
    EXPECT_EQ(prsTexts(exact, "produkt"), QStringList{"Amoxicilin 250"});
    // P26000005 and P26000006 carry the same product name; they are missing because of the date
    // and the anonymous buyer.
    EXPECT_EQ(prsTexts(exact, "doklad"), QStringList({"P26000001", "P26000002"}));
    EXPECT_EQ(prsTexts(exact, "cislo"), QStringList({"1", "2"}));
    EXPECT_EQ(prsTexts(exact, "datum"), QStringList({"02.03.2026", "20.03.2026"}));
    EXPECT_EQ(prsTexts(exact, "pocet"), QStringList({"2", "1,5"}));
    // The price is that of one unit with VAT, 100 x 1.21 = 121,00, and does not follow the counts
    // 2 and 1,5.
    EXPECT_EQ(prsTexts(exact, "cena"), QStringList({"121,00", "121,00"}));
    // The name is read from the table, so the check does not depend on how the fixture calls its
    // user.
    const QString userName = value("SELECT jmeno FROM users WHERE id = :id", s.CurrentUser.UserId).toString();
    EXPECT_EQ(prsTexts(exact, "prodal").value(0), userName);
    EXPECT_EQ(prsTexts(exact, "majitel").value(0), "Dvořák Petr , Dlouhá 12, 602 00 Brno");
    EXPECT_EQ(prsTexts(exact, "pacient").value(0), "pes, bígl, trikolor, fena, Bety");

    const ReportDocument prefix = printed("Amox%");
    EXPECT_EQ(prsTexts(prefix, "produkt"), QStringList({"Amoxicilin 250", "Amoxicilin 500"}));
    EXPECT_EQ(prsTexts(prefix, "cislo"), QStringList({"1", "2", "1"}));
    // The last price has the 12 % rate: 200 x 1.12 = 224,00.
    EXPECT_EQ(prsTexts(prefix, "cena"), QStringList({"121,00", "121,00", "224,00"}));

    // Betadine was sold on 5 March but comes after the sale of 31 March, since the product name
    // decides first.
    EXPECT_EQ(prsTexts(printed("%"), "doklad"),
              QStringList({"P26000001", "P26000002", "P26000003", "P26000004"}));
    EXPECT_TRUE(prsTexts(printed("Jiné"), "doklad").isEmpty());
}

// The first value of the pair is the index in the list: 0 stands for a picked name, -1 for typed
// text. In typed text "*" becomes "%" and a closing "%" makes it a beginning, so "Am*250" gives
// "Am%250%".
TEST(ProductNamePatternTest, APickedNameAsItIsATypedTextAsABeginning) {
    EXPECT_EQ(ProductNamePattern({0, "Amoxicilin 250"}), "Amoxicilin 250");
    EXPECT_EQ(ProductNamePattern({-1, "Amox"}), "Amox%");
    EXPECT_EQ(ProductNamePattern({-1, "Am*250"}), "Am%250%");
    EXPECT_EQ(ProductNamePattern({-1, "*"}), "%");
    EXPECT_EQ(ProductNamePattern({-1, ""}), "%");
    // A "%" or "_" of a name is no wildcard.
    EXPECT_EQ(ProductNamePattern({0, "Jod 10% a_b"}), "Jod 10\\% a\\_b");
    // The typed "%" is escaped, "*" turns into one wildcard and the closing one follows. Two
    // wildcards in a row match the same names as one.
    EXPECT_EQ(ProductNamePattern({-1, "Jod 10%*"}), "Jod 10\\%%%");
    // The title shows the name without the escapes, so the conversion has to be undone for it.
    EXPECT_EQ(ShownProductPattern("Jod 10\\% a\\_b"), "Jod 10% a_b");
}

// A picked name with "%" matches only itself; a sale by a user who has left is still listed.
TEST_F(ProductSalesTest, APickedNameMatchesItselfAndASaleOfAGoneUserStays) {
    // With an unescaped "%" the picked "Jod 10%" would also match "Jod 100 ml", which is why both
    // are sold.
    sale("Jod 10%", QDateTime(QDate(2026, 3, 10), QTime(9, 0)), 1, 10, 21, "P26000010");
    sale("Jod 100 ml", QDateTime(QDate(2026, 3, 11), QTime(9, 0)), 1, 10, 21, "P26000011");
    ASSERT_TRUE(db().execute(Sql("UPDATE prodejky SET userID = -5 WHERE doklad = 'P26000010'")));
    const ReportDocument picked = printed(ProductNamePattern({0, "Jod 10%"}));
    EXPECT_EQ(prsTexts(picked, "titulek"), QStringList{"Seznam prodejů: Jod 10%"});
    EXPECT_EQ(prsTexts(picked, "doklad"), QStringList{"P26000010"});
    EXPECT_EQ(prsTexts(picked, "prodal"), QStringList{""});
}

// "Prodeje ze skladu": the period, the names sold in it offered, a typed beginning previewed.
TEST_F(ProductSalesTest, TheMenuItemAsksThePeriodAndTheProduct) {
    stocktest::AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    QStringList offered;
    // The handler notes the offered names before it confirms, because the dialog is gone once the
    // command has returned.
    testing::AnswerNextModal(ui(), [&offered](testing::FormDriver& d) {
        auto* box = d.child<QComboBox>("ComboBox1");
        for (int i = 0; i < box->count(); ++i)
            offered << box->itemText(i);
        // The text is typed and not picked from the list, so it is taken as a beginning and the
        // title reads "Amox%".
        box->setEditText("Amox");
        d.click("Button1");
    });
    std::optional<ReportDocument> shown;
    // Another kind of dialog would leave `shown` empty and the assertion after the run would fail.
    // The document is copied out, as the preview does not outlive the command.
    ui().modalRuns.push_back([&shown](QDialog& dialog) {
        if (auto* preview = qobject_cast<TPrevForm*>(&dialog)) {
            preview->FormShow();
            shown = preview->document();
        }
        return int(QDialog::Rejected);
    });
    CommandRegistry registry;
    registry.addRegistered();
    ASSERT_TRUE(registry.run("ProdejeZeSkladu", c));
    // Amoxicilin 250 was sold several times in March but is offered once.
    EXPECT_EQ(offered, QStringList({"Amoxicilin 250", "Amoxicilin 500", "Betadine"}));
    ASSERT_TRUE(shown);
    EXPECT_EQ(prsTexts(*shown, "titulek"), QStringList{"Seznam prodejů: Amox%"});
    EXPECT_EQ(prsTexts(*shown, "doklad"), QStringList({"P26000001", "P26000002", "P26000003"}));
}

}  // namespace
}  // namespace karmo
