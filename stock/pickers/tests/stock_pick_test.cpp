/*
 * Drives the stock register window with simulated key presses and checks its two uses: handing one
 * picked card back to the caller, and filling the lines of a booking form. A single window and a
 * single card serve the whole test, so the request, settings and prepared answers are set again
 * before the key press they belong to. TestBookingForm stands in for the caller in the bulk part
 * and lets the test read back what was written into its lines.
 */
#include <gtest/gtest.h>

#include "stock/pickers/stock_pick.h"
#include "stock/tests/stock_test_support.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using stocktest::AnswerCount;
using stocktest::StockRegisterTest;
using testing::FormDriver;

// A booking form of ten lines that records what the register fills in.
class TestBookingForm : public StockBookingForm {
  public:
    QList<StockBookingLine> lines = QList<StockBookingLine>(10);
    int changes = 0;

    int lineCount() const override { return 10; }
    // Lines are numbered from 1 while the list starts at 0, and a line counts as free as long as
    // its name is empty.
    bool lineIsFree(int n) const override { return lines[n - 1].name.isEmpty(); }
    void fillLine(int n, const StockBookingLine& line) override { lines[n - 1] = line; }
    void linesChanged() override { ++changes; }
    void takeLines(int count) {
        for (int n = 0; n < count; ++n)
            lines[n].name = QStringLiteral("obsazeno");
    }
};

class StockPickTest : public StockRegisterTest {};

TEST_F(StockPickTest, PickerHandsBackTheCardOrFillsBookingLines) {
    // The later expectations come from these values: stock 2 sets the limit, 8 and 10 are the two
    // prices, and A1 is the batch.
    const int id =
        card({.name = "Amoxicilin", .stock = 2, .price = 8, .vat = 21, .salePrice = 10, .batch = "A1"});
    TfSklad& w = shown(true);
    FormDriver d(w);
    EXPECT_TRUE(d.child<QWidget>("NastaveniPanel")->isHidden());
    d.press("DBGrid1", Qt::Key_Return);
    EXPECT_TRUE(w.Picked);
    EXPECT_TRUE(d.closed());
    EXPECT_EQ(w.pickedCard()->id, id);
    EXPECT_EQ(w.pickedCard()->storeTable, "sklad");

    // Enter on an empty list does nothing; a picker opened without the store change stays put.
    w.Request = {};
    // The card was found in "sklad", so switching to another store gives the empty list. The same
    // window is reused, so FormShow also has to clear the earlier pick.
    s.CurrentStoreTable = "sklad3";
    w.FormShow();
    FormDriver empty(w);
    empty.press("DBGrid1", Qt::Key_Return);
    empty.press("DBGrid1", Qt::Key_F6);
    EXPECT_FALSE(w.Picked);
    EXPECT_FALSE(empty.closed());
    EXPECT_EQ(s.CurrentStoreTable, "sklad3");
    s.CurrentStoreTable = "sklad";

    // Bulk: the stock check table.
    struct Case {
        const char* what;
        bool track, cardMayGoNegative, noWarnings;
        QString count;
        std::optional<Answer> answer;
        bool filled;
    };
    // The card has 2 in stock, so a count of 2 fits and 3 is one too many. The flags then decide
    // between a refusal, a question and silent acceptance.
    const Case cases[] = {
        {"within the stock", true, false, false, "2", {}, true},
        {"tracked: refused", true, false, false, "3", {}, false},
        {"card may go negative: asked, yes", true, true, false, "3", Answer::Yes, true},
        {"asked, no", false, false, false, "3", Answer::No, false},
        {"no warnings: no question", false, false, true, "3", {}, true},
        {"count cancelled", false, false, false, "0", {}, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(
            db().execute(Sql("UPDATE sklad SET MinusOdpis = :m").bind("m", c.cardMayGoNegative ? 1 : 0)));
        s.Settings.TrackStock = c.track;
        s.Settings.NoStockWarnings = c.noWarnings;
        TestBookingForm form;
        w.Request = {.bulkPick = true, .bulkTarget = &form};
        w.FormShow();
        // Questions and messages are counted per case below, so those of the previous case have to
        // go first.
        t.ui().questions.clear();
        t.ui().messages.clear();
        AnswerCount(t.ui(), c.count);
        if (c.answer)
            t.ui().answers = {*c.answer};
        FormDriver(w).press(Qt::Key_Return);  // Enter picks the current card
        EXPECT_EQ(!form.lines[0].name.isEmpty(), c.filled) << c.what;
        EXPECT_EQ(t.ui().questions.size(), c.answer ? 1 : 0) << c.what;
        // The expected message is derived from the word "refused" in the case's description, so
        // rewording that text changes what is checked.
        EXPECT_EQ(t.ui().messages.size(), QString(c.what).contains("refused") ? 1 : 0) << c.what;
        EXPECT_FALSE(w.Picked) << c.what;
    }
    EXPECT_TRUE(t.ui().unexpected.isEmpty());

    // Lines: the next free one; the tenth closes the register; ten taken: nothing.
    s.Settings.TrackStock = false;
    s.Settings.NoStockWarnings = true;
    // Here line is the number of the line expected to be filled, counted from 1, and 0 means that
    // none is.
    struct LineCase {
        int taken;
        bool drugForm, stateOrder, vatPayer;
        int line;
        bool closes;
    };
    const LineCase lineCases[] = {
        {0, true, false, true, 1, false},
        {9, false, false, true, 10, true},
        {10, false, false, true, 0, false},
        {3, true, true, false, 4, false},
    };
    for (const LineCase& c : lineCases) {
        TestBookingForm form;
        form.takeLines(c.taken);
        s.CurrentCase.Kind = c.stateOrder ? "S" : "";
        s.CurrentUser.PracticeVatPayer = c.vatPayer;
        w.Request = {.bulkPick = true, .fillDrugForm = c.drugForm, .bulkTarget = &form};
        w.FormShow();
        FormDriver bulk(w);
        // With ten lines taken no count is prepared, as the pick should end before asking for one.
        if (c.line > 0)
            AnswerCount(t.ui(), "1,5");
        bulk.press("DBGrid1", Qt::Key_Return);
        EXPECT_EQ(bulk.closed(), c.closes) << c.taken;
        if (c.line == 0) {
            // Leaving here also keeps the index below from becoming -1.
            EXPECT_EQ(form.changes, 0);
            continue;
        }
        const StockBookingLine& l = form.lines[c.line - 1];
        EXPECT_EQ(l.cardId, id);
        EXPECT_EQ(l.count, 1.5);
        EXPECT_EQ(l.storeTable, "sklad");
        EXPECT_TRUE(l.writeOff);
        EXPECT_EQ(l.vat, c.vatPayer ? 21 : 0);
        EXPECT_EQ(l.name, c.stateOrder ? "Amoxicilin č.š.:A1" : "Amoxicilin");
        // A state order takes the price 8 and other bookings the sale price 10, so the totals for
        // a count of 1.5 are 12 and 15.
        EXPECT_EQ(l.price, c.stateOrder ? 8 : 10);
        EXPECT_EQ(l.total, l.price * 1.5);
        EXPECT_EQ(l.batch, c.drugForm ? "A1" : "");
    }
    EXPECT_TRUE(t.ui().unexpected.isEmpty());
}

}  // namespace
}  // namespace karmo
