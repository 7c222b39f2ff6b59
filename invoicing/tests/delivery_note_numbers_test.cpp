#include <gtest/gtest.h>

#include "core/base/session.h"
#include "core/db/database.h"
#include "invoicing/api.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

class DeliveryNoteNumbersTest : public ::testing::Test {
  protected:
    Session& s() { return t.session(); }

    void setLast(int number) {
        ASSERT_TRUE(
            t.db().execute(Sql("UPDATE rady SET posledni = :n WHERE rada = 'CDodak'").bind("n", number)));
    }
    int last() {
        const auto row = t.db().selectFirst(Sql("SELECT posledni FROM rady WHERE rada = 'CDodak'"));
        return row && *row ? (*row)->value(0).toInt() : -1;
    }
    // A visit of the case, holding the note `note` (empty: none).
    int visit(int caseId, const QString& note = {}) {
        const int id = testing::AddVisit(s(), {.caseId = caseId});
        EXPECT_TRUE(t.db().execute(
            Sql("UPDATE navsteva SET dodak = :d WHERE id = :id").bind("d", note).bind("id", id)));
        return id;
    }
    QString note(int visitId) {
        const auto row =
            t.db().selectFirst(Sql("SELECT dodak FROM navsteva WHERE id = :id").bind("id", visitId));
        return row && *row ? (*row)->value(0).toString() : QStringLiteral("?");
    }

    testing::TestDatabase t;
    int caseId = testing::AddCase(t.session());
};

TEST_F(DeliveryNoteNumbersTest, TheProposalFollowsTheLastNumberAndTheSettingSetsItAsTyped) {
    setLast(41);
    EXPECT_EQ(ProposeDeliveryNoteNumber(s()), "00000042");
    EXPECT_EQ(ReadLastDeliveryNoteNumber(s()), 41);
    // The setting may move the series back: it is the one place that does.
    ASSERT_TRUE(SetLastDeliveryNoteNumber(s(), 7));
    EXPECT_EQ(last(), 7);
    EXPECT_EQ(ProposeDeliveryNoteNumber(s()), "00000008");
}

TEST_F(DeliveryNoteNumbersTest, ATypedNumberIsRefusedWhenItIsNoWholeNumberOrAVisitHoldsIt) {
    visit(caseId, "00000012");
    struct Case {
        QString typed;
        int count;
        std::optional<int> accepted;
        QString message;
    };
    const QString notWhole = QStringLiteral("Číslo dodacího listu musí být celé čislo");
    const QString held12 = QStringLiteral("Číslo dodacího listu 00000012 už má jiná návštěva.");
    const Case cases[] = {
        {"12a", 1, {}, notWhole},
        {"", 1, {}, notWhole},
        {"1,5", 1, {}, notWhole},
        {"4294967296", 1, {}, notWhole},  // beyond the series' column
        {"2147483647", 2, {}, notWhole},  // the second note would be beyond it
        {"12", 1, {}, held12},
        {"0000012", 1, {}, held12},  // as a number, not as the text typed
        {"10", 3, {}, held12},       // a note of the several-visit print would repeat it
        {" 13 ", 3, 13, {}},
        {"9", 3, 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        t.ui().messages.clear();
        EXPECT_EQ(CheckDeliveryNoteNumber(s(), c.typed, c.count), c.accepted);
        EXPECT_EQ(t.ui().messageTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

TEST_F(DeliveryNoteNumbersTest, EachPrintedVisitGetsItsOwnNumberAndTheSeriesNeverGoesBack) {
    setLast(15);
    // Two visits at one time are two notes with two numbers.
    const QDateTime at(QDate(2024, 5, 2), QTime(9, 30));
    const int first = testing::AddVisit(s(), {.caseId = caseId, .at = at});
    const int second = testing::AddVisit(s(), {.caseId = caseId, .at = at});
    const int notPrinted = visit(caseId);
    const QList<invoicing::PrintedDeliveryNote> notes = NumberDeliveryNotes(20, {first, second});
    EXPECT_EQ(notes, (QList<invoicing::PrintedDeliveryNote>{{first, 20}, {second, 21}}));
    ASSERT_TRUE(StoreDeliveryNotes(s(), notes));
    EXPECT_EQ(note(first), "00000020");
    EXPECT_EQ(note(second), "00000021");
    EXPECT_EQ(note(notPrinted), "");
    EXPECT_EQ(last(), 21);

    // A note printed under a lower number is stored; the series stays where it was.
    ASSERT_TRUE(StoreDeliveryNotes(s(), {{notPrinted, 12}}));
    EXPECT_EQ(note(notPrinted), "00000012");
    EXPECT_EQ(last(), 21);

    // Nothing printed: nothing stored.
    ASSERT_TRUE(StoreDeliveryNotes(s(), {}));
    EXPECT_EQ(last(), 21);
    EXPECT_TRUE(t.ui().messages.isEmpty()) << t.ui().lastMessage().toStdString();
}

TEST_F(DeliveryNoteNumbersTest, AStoreThatMeetsANumberOrANoteTakenMeanwhileStoresNothing) {
    setLast(29);
    const int holder = visit(caseId);
    const int a = visit(caseId);
    const int b = visit(caseId);
    // Since the check, another print stored 31 on another visit, then b got a note of its own.
    ASSERT_TRUE(StoreDeliveryNotes(s(), {{holder, 31}}));
    EXPECT_FALSE(StoreDeliveryNotes(s(), {{a, 30}, {b, 31}}));
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"Číslo dodacího listu 00000031 už má jiná návštěva."});
    EXPECT_EQ(note(a), "");
    EXPECT_EQ(note(b), "");
    EXPECT_EQ(last(), 31);

    t.ui().messages.clear();
    ASSERT_TRUE(t.db().execute(Sql("UPDATE navsteva SET dodak = '00000040' WHERE id = :id").bind("id", b)));
    EXPECT_FALSE(StoreDeliveryNotes(s(), {{a, 32}, {b, 33}}));
    EXPECT_EQ(t.ui().messageTexts(),
              QStringList{"Návštěva dodacího listu 00000033 už má jiný dodací list nebo byla smazána."});
    EXPECT_EQ(note(a), "");
    EXPECT_EQ(note(b), "00000040");
    EXPECT_EQ(last(), 31);
}

}  // namespace
}  // namespace karmo
