/*
 * Checks PickFromPriceList in its two ways of working: a single pick that returns the chosen row,
 * and a bulk pick that writes rows straight into a booking form and returns nothing. Each test
 * queues its window scripts first, the list's and then the count dialog's, and only then makes the
 * call, since scripts are used in the order they were queued. The fixture fills a test database
 * with three services and two materials, which the expected names, prices and VAT rates come from.
 */
#include <gtest/gtest.h>

#include <QTableView>

#include "core/base/session.h"
#include "core/db/database_setup.h"
#include "items/price_list_window.h"
#include "testing/form_driver.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;
using testing::TestDatabase;

// A booking form of ten lines that records what a bulk pick puts into them.
class PriceListPickBookingForm : public PriceListBookingForm {
  public:
    PriceListBookingLine lines[10];
    int repaints = 0;

    int lineCount() const override { return 10; }
    // Lines are numbered from 1 in the interface and from 0 in the array. Only an empty name makes
    // a line free; one made of blanks is taken.
    bool lineIsFree(int n) const override { return lines[n - 1].name.isEmpty(); }
    void fillLine(int n, const PriceListBookingLine& line) override { lines[n - 1] = line; }
    void linesChanged() override { ++repaints; }
};

class PriceListPickTest : public ::testing::Test {
  protected:
    PriceListPickTest() {
        s.CurrentUser.Rights = kAllUserRights;
        s.CurrentUser.PracticeVatPayer = true;
        s.Settings.BulkPickEnabled = true;
        addService("Vakcinace", "V1", 250, 21, "S");
        addService("Amputace", "A7", 1200.5, 21, "");
        addService("Kastrace", "K2", 800, 15, "S");
        addMaterial("Obvaz", 12.5, 21);
        addMaterial("Náplast", 3, 15);
    }
    void addService(const QString& name, const QString& code, double price, double vat, const QString& type) {
        // ASSERT macros need a function returning void, so a constructor can't hold them; a
        // failure here ends this helper only.
        ASSERT_GT(testing::AddPriceListService(
                      t.session(), {.name = name, .code = code, .price = price, .vat = vat, .kind = type}),
                  0);
    }
    void addMaterial(const QString& name, double price, double vat) {
        ASSERT_GT(testing::AddPriceListMaterial(t.session(), {.name = name, .price = price, .vat = vat}), 0);
    }
    // The list's script: finds the row named `name` by typing it, then presses Enter; `closed`
    // gets whether the list closed itself.
    void pickByTyping(const QString& name, bool* closed = nullptr, QStringList* shown = nullptr,
                      QString* locateAfter = nullptr) {
        // Copies the pointers, not their targets, so the variables they point to must still exist
        // when the list opens.
        AnswerNextModal(t.ui(), [=](FormDriver& d) {
            auto& list = static_cast<PriceListWindow&>(d.form());
            if (shown) {
                for (int row = 0; row < list.count(); ++row)
                    shown->append(list.cellText(row, 0));
            }
            auto* grid = d.child<QTableView>("DBGrid1");
            // For ASCII letters the upper-case code equals the Qt key code. Others, like á in
            // Náplast, go as Key_unknown and are carried by the event's text alone.
            for (const QChar c : name)
                testing::PressKey(*grid,
                                  c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown),
                                  Qt::NoModifier, QString(c));
            const auto current = list.currentRecord();
            EXPECT_EQ(current ? current->value("nazev").toString() : QString(), name);
            d.press("DBGrid1", Qt::Key_Return);
            // When Enter leads to the count dialog, closed and locateText are read only after that
            // dialog has been answered.
            if (closed)
                *closed = d.closed();
            if (locateAfter)
                *locateAfter = list.locateText();
        });
    }
    void answerCount(const QString& typed) {
        AnswerNextModal(t.ui(), [typed](FormDriver& d) {
            // Empty stands for leaving the dialog through Storno.
            if (typed.isEmpty()) {
                d.click("StornoBtn");
                return;
            }
            d.type("pocet", typed);
            d.click("OKBtn");
        });
    }

    // t has to come before s, which is bound to its session; members are initialised in this
    // order.
    TestDatabase t;
    Session& s = t.session();
};

TEST_F(PriceListPickTest, SinglePickReturnsTheChosenRow) {
    pickByTyping("Kastrace");
    const auto picked = PickFromPriceList(s, nullptr, PriceListKind::Services);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->name, "Kastrace");
    EXPECT_EQ(picked->code, "K2");
    EXPECT_EQ(picked->price, 800);
    EXPECT_EQ(picked->vat, 15);

    // Closed without a pick: nothing.
    AnswerNextModal(t.ui(), [](FormDriver& d) { d.press("DBGrid1", Qt::Key_Escape); });
    EXPECT_FALSE(PickFromPriceList(s, nullptr, PriceListKind::Materials));

    // The practice's bulk switch off: a booking form gets a single pick too.
    s.Settings.BulkPickEnabled = false;
    PriceListPickBookingForm form;
    pickByTyping("Obvaz");
    const auto material = PickFromPriceList(s, nullptr, PriceListKind::Materials, &form);
    ASSERT_TRUE(material);
    EXPECT_EQ(material->price, 12.5);
    EXPECT_TRUE(form.lines[0].name.isEmpty());
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join(", ").toStdString();
}

TEST_F(PriceListPickTest, StateOrderCaseSeesOnlyStateServicesUnlessAllAreAsked) {
    struct Case {
        QString caseKind;
        bool showAll;
        QStringList shown;
    };
    // Amputace has no type, so it is the row that a case of kind S hides unless showAll is set;
    // kind A hides nothing.
    const Case cases[] = {
        {"S", false, {"Kastrace", "Vakcinace"}},
        {"S", true, {"Amputace", "Kastrace", "Vakcinace"}},
        {"A", false, {"Amputace", "Kastrace", "Vakcinace"}},
    };
    for (const Case& c : cases) {
        s.CurrentCase.Kind = c.caseKind;
        QStringList shown;
        // Kastrace is in all three expected lists, so the same pick can end each case.
        pickByTyping("Kastrace", nullptr, &shown);
        PickFromPriceList(s, nullptr, PriceListKind::Services, nullptr, c.showAll);
        EXPECT_EQ(shown, c.shown) << c.caseKind.toStdString() << c.showAll;
    }
}

TEST_F(PriceListPickTest, BulkPickFillsTheFirstFreeLineAndClosesAfterTheTenth) {
    struct Case {
        PriceListKind kind;
        bool vatPayer;
        QStringList filled;  // names already in lines 1..
        QString name;
        QString code;
        QString typedCount;  // empty: Storno
        int line;            // the line filled, 0 for none
        double count, price, vat, total;
        bool closes;
    };
    const QStringList nine = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    const Case cases[] = {
        // A name of blanks counts as filled.
        {PriceListKind::Services, true, {"x", "   "}, "Kastrace", "K2", "3", 3, 3, 800, 15, 2400, false},
        {PriceListKind::Services, false, nine, "Amputace", "A7", "2", 10, 2, 1200.5, 0, 2401, true},
        {PriceListKind::Services, true, {}, "Vakcinace", "V1", "", 0, 0, 0, 0, 0, false},
        {PriceListKind::Materials, true, {}, "Obvaz", "", "1,255", 1, 1.255, 12.5, 21, 15.6875, false},
        {PriceListKind::Materials, false, {"y"}, "Náplast", "", "2", 2, 2, 3, 0, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        s.CurrentUser.PracticeVatPayer = c.vatPayer;
        PriceListPickBookingForm form;
        for (int i = 0; i < c.filled.size(); ++i)
            form.lines[i].name = c.filled[i];
        bool closed = false;
        QString locate;
        pickByTyping(c.name, &closed, nullptr, &locate);
        // Queued second because the count dialog opens from within the list.
        answerCount(c.typedCount);
        // Empty even when a line was filled; the result of a bulk pick is in the form.
        EXPECT_FALSE(PickFromPriceList(s, nullptr, c.kind, &form));
        EXPECT_EQ(closed, c.closes);
        // A pick into the form ends the search.
        EXPECT_EQ(locate, QString());
        // Storno must leave the form without a repaint; its search text is checked above like the
        // others.
        if (c.line == 0) {
            EXPECT_EQ(form.repaints, 0);
            continue;
        }
        const PriceListBookingLine& line = form.lines[c.line - 1];
        EXPECT_EQ(line.name, c.name);
        EXPECT_EQ(line.code, c.code);
        EXPECT_DOUBLE_EQ(line.count, c.count);
        EXPECT_DOUBLE_EQ(line.price, c.price);
        EXPECT_DOUBLE_EQ(line.vat, c.vat);
        EXPECT_DOUBLE_EQ(line.total, c.total);
        EXPECT_EQ(form.repaints, 1);
    }
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join(", ").toStdString();
}

TEST_F(PriceListPickTest, BulkPickIntoAFullFormAsksNothing) {
    PriceListPickBookingForm form;
    for (auto& line : form.lines)
        line.name = "plno";
    // Starts as true so that false below proves the script ran.
    bool closed = true;
    pickByTyping("Vakcinace", &closed);
    // No count script is queued here, as a form without a free line must not lead to the question.
    PickFromPriceList(s, nullptr, PriceListKind::Services, &form);
    EXPECT_FALSE(closed);
    EXPECT_EQ(form.repaints, 0);
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join(", ").toStdString();
}

}  // namespace
}  // namespace karmo
