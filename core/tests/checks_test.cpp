/*
 * Tests the checks made against a session: rights, user names, repeated visits, open attendance
 * and VAT rates, and the journal of deleted services. Each test gets a new TestDatabase whose
 * session belongs to user 5 and whose clock stands at 15 March 2026, 10:30, so the dates in the
 * rows have a fixed relation to today. The outcome is read from the result, the rows in the
 * database, and the messages and questions collected by the test's user interface, which takes its
 * answers from a list set beforehand.
 */
#include <gtest/gtest.h>

#include "core/base/platform.h"
#include "core/routines/service_journal.h"
#include "core/routines/vat_rates.h"
#include "core/routines/visit_checks.h"
#include "core/users/attendance.h"
#include "core/users/rights_check.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

class ChecksTest : public ::testing::Test {
  protected:
    TestDatabase t;
    // Must stay below `t`: members are initialised in order, and this refers into it.
    Session& s = t.session();

    void SetUp() override {
        s.CurrentUser.UserId = 5;
        t.clock().set(QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
    }
    // Gives -1 when there is no result to read, so that a failed query is not taken for an empty
    // table. The name goes into the statement as text, since a table cannot be bound as a value.
    int count(const char* table) {
        const auto row = t.db().selectFirst(Sql(QString("SELECT COUNT(*) FROM %1").arg(table)));
        return row && *row ? (*row)->value(0).toInt() : -1;
    }
};

// Having some of the mask's bits is not enough: rights 4 with mask 36 share only 4, so they are
// refused. The last two cases differ in bit 25, which (1 << 26) - 1 includes and (1 << 25) - 1
// does not.
TEST_F(ChecksTest, HasRightNeedsEveryBitOfTheMask) {
    constexpr int bit2 = 1 << 2, bit5 = 1 << 5;
    struct Case {
        int rights;
        int mask;
        bool granted;
    } cases[] = {
        {0, 0, true},  // the empty mask: any account but the read-only one
        {bit2, 0, true},
        {-1, 0, false},
        {-1, bit2, false},  // -1 has every bit set and still grants nothing
        {-1, bit2 | bit5, false},
        {bit2 | bit5, bit2 | bit5, true},
        {bit2 | bit5 | 1, bit2 | bit5, true},
        {bit2, bit2 | bit5, false},
        {bit5, bit2 | bit5, false},
        {(1 << 26) - 1, 1 << 25, true},
        {(1 << 25) - 1, 1 << 25, false},
    };
    for (const Case& c : cases) {
        s.CurrentUser.Rights = c.rights;
        // The check through the session and the one on bare numbers must agree.
        EXPECT_EQ(HasRight(s, c.mask), c.granted) << c.rights << " " << c.mask;
        EXPECT_EQ(RightsGrant(c.rights, c.mask), c.granted) << c.rights << " " << c.mask;
    }
}

TEST_F(ChecksTest, UserNameById) {
    const auto admin = t.db().selectFirst(Sql("SELECT id FROM users"));
    ASSERT_TRUE(admin && *admin);
    EXPECT_EQ(GetUserNameById(s, (*admin)->value("id").toInt()), "Administrátor");
    // An unknown id gives an empty name and no message.
    EXPECT_EQ(GetUserNameById(s, 999), "");
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST_F(ChecksTest, AnotherVisitOnTheSameDayNeedsConfirmation) {
    s.CurrentPatient.Id = 7;
    // A failed ASSERT here leaves only the lambda; the test itself goes on.
    auto addVisit = [&](int patient, QDateTime at) {
        ASSERT_TRUE(t.db().execute(
            Sql("INSERT INTO navsteva (pacient, datum) VALUES (:p, :d)").bind("p", patient).bind("d", at)));
    };
    addVisit(7, {{2026, 3, 14}, {9, 0}});
    addVisit(8, {{2026, 3, 15}, {8, 0}});
    EXPECT_TRUE(ConfirmAnotherVisitOnDay(s, "15.03.2026"));  // none of this patient that day
    EXPECT_TRUE(t.ui().questions.isEmpty());

    // The later visit is added first, so the 09:15 in the question shows that the earlier time is
    // named, not that of the first row added.
    addVisit(7, {{2026, 3, 15}, {16, 40}});
    addVisit(7, {{2026, 3, 15}, {9, 15}});
    // Used up in order: the first call is refused, the second confirmed.
    t.ui().answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(ConfirmAnotherVisitOnDay(s, "15.03.2026"));
    EXPECT_TRUE(ConfirmAnotherVisitOnDay(s, "15.03.2026"));
    ASSERT_EQ(t.ui().questions.size(), 2);
    EXPECT_EQ(t.ui().questions[0],
              "K tomuto datu/dnes již byla vybranému pacientovi založena navštěva/případ v 09:15\r\n"
              "Chcete opravdu vytvořit další?");
}

// With the clock at 15 March, the limit is 14 March 19:30, and an arrival at exactly that time
// still counts. The departure must be missing and the row must belong to the session's user 5.
TEST_F(ChecksTest, OpenAttendanceSinceHalfPastSevenYesterday) {
    // The departure stored for somebody who has not left yet.
    const QDateTime notLeft({1899, 12, 30}, {0, 0});
    struct Case {
        QDateTime arrival;
        QDateTime departure;
        int user;
        bool open;
    } cases[] = {
        {{{2026, 3, 14}, {20, 0}}, notLeft, 5, true},
        {{{2026, 3, 14}, {19, 30}}, notLeft, 5, true},
        {{{2026, 3, 15}, {7, 0}}, notLeft, 5, true},
        {{{2026, 3, 14}, {18, 0}}, notLeft, 5, false},
        {{{2026, 3, 14}, {20, 0}}, {{2026, 3, 15}, {6, 0}}, 5, false},
        {{{2026, 3, 15}, {7, 0}}, notLeft, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrival.toString().toStdString());
        // Leaves the case's own row as the only one that can decide the result.
        ASSERT_TRUE(t.db().execute(Sql("DELETE FROM dochazka")));
        ASSERT_TRUE(t.db().execute(Sql("INSERT INTO dochazka (userid, prichod, odchod) VALUES (:u, :a, :d)")
                                       .bind("u", c.user)
                                       .bind("a", c.arrival)
                                       .bind("d", c.departure)));
        EXPECT_EQ(HasOpenAttendance(s), c.open);
    }
}

TEST_F(ChecksTest, DeletedServiceIsJournalled) {
    DeletedService line;
    line.relatedAt = QDateTime({2026, 3, 10}, {9, 15, 30});
    line.name = "Vyšetření celkové";
    line.code = "V01";
    line.count = 2;
    // The amounts fit together: 2 x 250.5 is 501, 21% of it 105.21, and the total 606.21.
    line.unitPrice = 250.5;
    line.vatRate = 21;
    line.vatAmount = 105.21;
    line.total = 606.21;
    line.event = ServiceLogEvent::VisitDeleted;
    line.ownerId = 11;
    line.patientId = 12;
    line.caseId = 13;
    line.visitId = 14;
    line.documentNo = "H26000042";
    // Longer than what is kept: the row is expected to hold 50 characters. The letter takes two
    // bytes in UTF-8, so a cut by bytes would show.
    line.note = QString(60, QChar(u'č'));
    ASSERT_TRUE(LogDeletedService(s, line));

    const auto row = t.db().selectFirst(Sql("SELECT * FROM vykonydel"));
    ASSERT_TRUE(row && *row);
    const Row& r = **row;
    // The time of the entry comes from the session's clock; the line's own time goes to datumrel.
    EXPECT_EQ(r.value("datum").toDateTime(), QDateTime({2026, 3, 15}, {10, 30}));
    EXPECT_EQ(r.value("datumrel").toDateTime(), line.relatedAt);
    EXPECT_EQ(r.value("nazev").toString(), line.name);
    EXPECT_EQ(r.value("kod").toString(), "V01");
    EXPECT_EQ(r.value("pocet").toInt(), 2);
    EXPECT_DOUBLE_EQ(r.value("cena").toDouble(), 250.5);
    EXPECT_DOUBLE_EQ(r.value("dph").toDouble(), 21);
    EXPECT_DOUBLE_EQ(r.value("cdph").toDouble(), 105.21);
    EXPECT_DOUBLE_EQ(r.value("celkem").toDouble(), 606.21);
    EXPECT_EQ(r.value("doklad").toString(), "H26000042");
    // Taken from the session, as the line names no user.
    EXPECT_EQ(r.value("userid").toInt(), 5);
    EXPECT_EQ(r.value("pohyb").toInt(), 2);
    EXPECT_EQ(r.value("majitel").toInt(), 11);
    EXPECT_EQ(r.value("pacient").toInt(), 12);
    EXPECT_EQ(r.value("pripad").toInt(), 13);
    EXPECT_EQ(r.value("navsteva").toInt(), 14);
    EXPECT_EQ(r.value("pozn").toString(), QString(50, QChar(u'č')));
}

TEST_F(ChecksTest, FailedJournalRowFailsTheDeletion) {
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO navsteva (pacient) VALUES (7)")));
    DeletedService line;
    line.name = "Vakcinace";
    line.documentNo = "H2600000000042";  // longer than any document number: the insert fails
    // The DELETE succeeds before the journal row fails. The visit still counted below therefore
    // shows that a false result rolls the whole transaction back.
    const bool deleted = t.db().transaction([&] {
        return t.db().execute(Sql("DELETE FROM navsteva WHERE pacient = 7")) && LogDeletedService(s, line);
    });
    EXPECT_FALSE(deleted);
    EXPECT_EQ(count("navsteva"), 1);
    EXPECT_EQ(count("vykonydel"), 0);
    EXPECT_EQ(t.ui().messages.size(), 1);  // the failed statement was reported
}

TEST_F(ChecksTest, VatRateMustBeZeroOrAPracticeRate) {
    // A rate with a fraction, so that the refusal of 12 below shows that rates are not cut to
    // whole numbers.
    s.VatSettings.ReducedRate = 12.3;
    s.VatSettings.StandardRate = 21;
    struct Case {
        double rate;
        bool rejected;
        const char* message;
    } cases[] = {
        {0, false, ""},
        {12.3, false, ""},
        {21, false, ""},
        {15, true, "15% neni platná sazba daně!"},
        {15.5, true, "15,5% neni platná sazba daně!"},
        {12, true, "12% neni platná sazba daně!"},
    };
    for (const Case& c : cases) {
        // An accepted rate must leave no message, so the one from the case before has to go first.
        t.ui().messages.clear();
        EXPECT_EQ(RejectInvalidVatRate(s, c.rate), c.rejected) << c.rate;
        EXPECT_EQ(t.ui().lastMessage(), QString::fromUtf8(c.message)) << c.rate;
    }
}

}  // namespace
}  // namespace karmo
