/*
 * Checks the two stock prints, the stock state report and the inventory, by building them over
 * cards put into the test store and reading back texts and colours by element name. The cards sit
 * exactly at the limits of dates and minimum levels, so a changed comparison shows up as a missing
 * name or another colour. The last test opens the same reports from the register and from the
 * menu, where a queued handler takes the document out of the preview.
 */
#include <gtest/gtest.h>

#include <QDialog>

#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/report/preview_form.h"
#include "stock/prints/stock_prints.h"
#include "stock/tests/stock_test_support.h"
#include "testing/report_texts.h"

namespace karmo {
namespace {

const auto stpTexts = testing::NamedTexts;

// The colours of the card names, in print order.
QList<QColor> stpColours(const ReportDocument& doc) {
    // Collected page by page in the order of the elements, so that each colour lines up with the
    // expected name at the same position.
    QList<QColor> colours;
    for (const ReportPage& page : doc.pages)
        for (const ReportElement& e : page.elements)
            if (e.name == QLatin1String("nazev"))
                colours << e.color;
    return colours;
}

class StockPrintsTest : public stocktest::StockTest {
  protected:
    // A fresh report for each call reads the cards and the current store as they are at that
    // moment, so a test can add cards or switch the store between two calls.
    ReportDocument state(int kind) {
        TfrepSklStav report(s);
        report.ListKind = kind;
        return report.build({});
    }
};

// Each selection at its date limits under the fixed clock (15.03.2026), with its colours: by
// expiry red before today, blue up to two months ahead, green up to five; the level in red when it
// is not above the minimum.
TEST_F(StockPrintsTest, EachStockStateSelectionAndColourAtItsLimits) {
    const QDate today = s.clock.today();
    // A card expiring today is not expired yet: it is blue by expiry and missing from the expired
    // ones.
    card({.name = "A dnes", .expiry = today, .stock = 1, .price = 10});
    card({.name = "B včera", .expiry = today.addDays(-1), .stock = 2, .price = 10});
    // Exactly two months ahead is already green, so the blue range ends the day before. In the
    // same way the card exactly five months ahead is black and no longer green.
    card({.name = "C za dva měsíce", .expiry = today.addMonths(2), .stock = 1, .price = 10});
    // The stock equals the minimum: the line is red in the full list, yet the card is not listed
    // as below the minimum, which needs a strictly lower stock. Supplier 99 is not in the
    // register.
    card({.name = "D za čtyři měsíce",
          .expiry = today.addMonths(4),
          .stock = 1,
          .minStock = 1,
          .supplier = 99});
    card({.name = "E za pět měsíců", .expiry = today.addMonths(5), .stock = 3, .minStock = 5});
    // The high price shows that a card without stock adds nothing to the value: 1 x 10 + 2 x 10 +
    // 1 x 10 = 40,00 from the first three cards, while the cards without a price add zero.
    card({.name = "F bez expirace", .stock = 0, .price = 1000});
    // Past its date but with no stock, so both expiry lists leave it out; it still counts as below
    // its minimum.
    card({.name = "G prošlá bez stavu", .expiry = today.addDays(-3), .stock = 0, .minStock = 1});

    const QColor red(Qt::red), blue(Qt::blue), green(Qt::green), black(Qt::black);
    // `value` is a list so that an empty one can say that the element is not printed at all, which
    // differs from an empty text.
    struct Case {
        int kind;
        QString title;
        QStringList names;
        QList<QColor> colours;
        QStringList value;
    };
    // The lists of low and of expired cards are black throughout: the warning colours appear just
    // where a list mixes good and bad cards.
    const Case cases[] = {
        {StockAll,
         "Stav na skladě",
         {"A dnes", "B včera", "C za dva měsíce", "D za čtyři měsíce", "E za pět měsíců", "F bez expirace",
          "G prošlá bez stavu"},
         {black, black, black, red, red, red, red},
         {"40,00 Kč"}},
        {StockNonZero,
         "Stav na skladě (pouze nenulové karty)",
         {"A dnes", "B včera", "C za dva měsíce", "D za čtyři měsíce", "E za pět měsíců"},
         {black, black, black, red, red},
         {"40,00 Kč"}},
        {StockBelowMinimum,
         "Překročené minimální stavy",
         {"E za pět měsíců", "G prošlá bez stavu"},
         {black, black},
         {}},
        {StockByExpiry,
         "Sklad podle expirací",
         {"B včera", "A dnes", "C za dva měsíce", "D za čtyři měsíce", "E za pět měsíců"},
         {red, blue, green, green, black},
         {}},
        {StockExpired, "Sklad prošlých expirací", {"B včera"}, {black}, {}},
    };
    for (const Case& c : cases) {
        const ReportDocument doc = state(c.kind);
        EXPECT_EQ(stpTexts(doc, "titulek"), QStringList{c.title});
        EXPECT_EQ(stpTexts(doc, "nazev"), c.names) << c.kind;
        EXPECT_EQ(stpColours(doc), c.colours) << c.kind;
        EXPECT_EQ(stpTexts(doc, "hodnota"), c.value) << c.kind;
    }
    const ReportDocument all = state(StockAll);
    // Positions 4 and 5 are the cards E and F: 15.03.2026 plus five months is 15.08.2026, and a
    // card without an expiry prints an empty text.
    EXPECT_EQ(stpTexts(all, "exp").mid(4, 2), QStringList({"15.08.2026", ""}));
    EXPECT_EQ(stpTexts(all, "dodavatel").mid(2, 2), QStringList({"Alfa Vet", ""})) << "an unknown supplier";
    EXPECT_EQ(stpTexts(all, "sklad"), QStringList{"Aktuální sklad: 0"});
    EXPECT_EQ(stpTexts(all, "bezDph"), QStringList{"(Cena bez DPH.)"});

    // Nothing to list: nothing printed. The shop's label.
    s.CurrentStoreTable = "skladp";
    // The cards above belong to the other store, so this one is still empty and the document has
    // no pages, not even a title.
    EXPECT_EQ(state(StockAll).pageCount(), 0);
    card({.name = "Granule", .stock = 1});
    EXPECT_EQ(stpTexts(state(StockAll), "sklad"), QStringList{"Aktuální sklad: prodejna"});
}

// The third decimal is rounded away, blanks appear from a thousand up, and the minus stands
// directly before the first digit.
TEST(StockValueTextTest, BlanksBetweenThousandsTwoDecimalsAndCrowns) {
    EXPECT_EQ(StockValueText(0), "0,00 Kč");
    EXPECT_EQ(StockValueText(999.5), "999,50 Kč");
    EXPECT_EQ(StockValueText(1234567.891), "1 234 567,89 Kč");
    EXPECT_EQ(StockValueText(-1000), "-1 000,00 Kč");
}

// The printed inventory: the cards in stock or all, the totals, and for a VAT payer the VAT
// summary over every card of the store by rate.
TEST_F(StockPrintsTest, ThePrintedInventoryWithItsVatSummary) {
    // The worked card of the totals: 2 x 80 = 160 in purchase and 2 x 100 = 200 in sale prices.
    card({.name = "Amoxicilin",
          .stock = 2,
          .price = 80,
          .vat = 21,
          .markup = 25,
          .salePrice = 100,
          .supplierCode = "A1",
          .batch = "B7"});
    // Not in stock, so the first list omits it, but its rate still gets a line of zeros in the VAT
    // summary, which covers the whole store.
    card({.name = "Betadine", .stock = 0, .price = 10, .vat = 12, .salePrice = 12, .supplier = 99});
    // A fractional stock at the zero rate: 1.5 x 4 = 6,00 and 1.5 x 5 = 7,50.
    card({.name = "Carprofen",
          .expiry = QDate(2027, 1, 31),
          .stock = 1.5,
          .price = 4,
          .vat = 0,
          .salePrice = 5});

    TfrepSkladExp report(s);
    report.StockCondition = CardCondition::InStock;
    const ReportDocument doc = report.build({});
    EXPECT_EQ(stpTexts(doc, "titulek"), QStringList{"Export skladových karet k 15.03.2026 skladu: sklad"});
    EXPECT_EQ(stpTexts(doc, "nazev"), QStringList({"Amoxicilin", "Carprofen"}));
    // Unlike the stock state, which leaves a missing expiry blank, the inventory prints it as
    // 01.01.1900.
    EXPECT_EQ(stpTexts(doc, "exp"), QStringList({"01.01.1900", "31.01.2027"}));
    EXPECT_EQ(stpTexts(doc, "stav"), QStringList({"2", "1,5"}));
    // The totals add up the listed cards: 160 + 6 = 166,00, and below 200 + 7.50 = 207,50.
    EXPECT_EQ(stpTexts(doc, "nakupCelkem"), QStringList{"166,00"});
    EXPECT_EQ(stpTexts(doc, "prodejCelkem"), QStringList{"207,50"});
    const QString line = "----------+---------------------------+---------------------------";
    // The summary is one text compared character by character, blanks included, with the rates in
    // rising order.
    EXPECT_EQ(
        stpTexts(doc, "dphSouhrn"),
        QStringList{
            "Sazba DPH   Celkem v nákupních cenách   Celkem v prodejních cenách\n" + line + "\n" +
            "     0,00                   6,00                   7,50\n" +
            "    12,00                   0,00                   0,00\n" +
            "    21,00                 160,00                 200,00\n\nVeškeré položky jsou bez DPH."});

    // The same report object is built again. Both settings have to be changed before build, which
    // reads them anew; without a VAT payer the summary element is missing altogether.
    report.StockCondition = CardCondition::All;
    s.CurrentUser.PracticeVatPayer = false;
    const ReportDocument all = report.build({});
    EXPECT_EQ(stpTexts(all, "nazev"), QStringList({"Amoxicilin", "Betadine", "Carprofen"}));
    EXPECT_EQ(stpTexts(all, "dodavatel"), QStringList({"Alfa Vet", "", "Alfa Vet"}));
    EXPECT_TRUE(stpTexts(all, "dphSouhrn").isEmpty());
}

// Answers the next modal run with the preview window: its report is read and laid out, then the
// window is closed.
void stpCapturePreview(testing::ScriptedInteraction& ui, std::optional<ReportDocument>& shown) {
    // Queued before the action that opens the preview, since the modal run happens inside that
    // action. `shown` is held by reference and must outlive it; it stays empty when some other
    // dialog comes up.
    ui.modalRuns.push_back([&shown](QDialog& dialog) {
        if (auto* preview = qobject_cast<TPrevForm*>(&dialog)) {
            // The scripted run does not show the window, so the step that prepares the document is
            // called by hand.
            preview->FormShow();
            shown = preview->document();
        }
        return int(QDialog::Rejected);
    });
}

// "P" in the register previews the inventory after its question ("No": every card); the stock
// menu's items preview the stock state of their selection.
TEST_F(StockPrintsTest, TheRegisterAndTheMenuOpenThePrints) {
    card({.name = "Amoxicilin", .stock = 2, .price = 80});
    // With no stock and a minimum of 1, this card gives the list of low stocks something to print
    // and shows that "No" includes empty cards.
    card({.name = "Betadine", .stock = 0, .price = 10, .minStock = 1});
    std::optional<ReportDocument> shown;
    stpCapturePreview(ui(), shown);
    // The answer and the preview handler have to be ready before the click, which runs through the
    // question and the preview in one go.
    ui().answers = {Answer::No};
    TfSklad w(s);
    w.findChild<QCheckBox*>("JenStavem")->setChecked(false);
    w.FormShow();
    testing::FormDriver(w).click("ExpRepBtn");
    ASSERT_TRUE(shown);
    EXPECT_EQ(stpTexts(*shown, "nazev"), QStringList({"Amoxicilin", "Betadine"}));

    // An expired card, so that every selection of the menu has something to print.
    card({.name = "Cefalexin", .expiry = s.clock.today().addDays(-3), .stock = 1, .price = 30});
    CommandRegistry registry;
    registry.addRegistered();
    const std::pair<const char*, QString> items[] = {{"SkladStav", "Stav na skladě"},
                                                     {"SkladStav1", "Stav na skladě (pouze nenulové karty)"},
                                                     {"SkladMinStav", "Překročené minimální stavy"},
                                                     {"SkladExp", "Sklad podle expirací"},
                                                     {"SkladExp1", "Sklad prošlých expirací"}};
    for (const auto& [item, title] : items) {
        // Cleared so that the document of the previous item cannot pass for this one. Each modal
        // run uses up its handler, so a new one is queued in every round.
        shown.reset();
        stpCapturePreview(ui(), shown);
        ASSERT_TRUE(registry.run(item, c));
        ASSERT_TRUE(shown) << item;
        EXPECT_EQ(stpTexts(*shown, "titulek"), QStringList{title});
    }
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

}  // namespace
}  // namespace karmo
