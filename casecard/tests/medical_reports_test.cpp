/*
 * Checks the queries behind a case's medical reports directly, without opening a window. SetUp
 * makes one case, the two helpers insert protocols and reports and return their new ids, and the
 * tests compare those ids with what the functions find. Dates are chosen to run against the order
 * of entry, so that sorting by the wrong column gives a different answer.
 */
#include <gtest/gtest.h>

#include "casecard/medical_reports.h"
#include "casecard/tests/case_card_fixture.h"

namespace karmo {
namespace {

using namespace testing;

class MedicalReportsTest : public ::testing::Test, protected CaseCardFixture {
  protected:
    int caseId = 0;

    void SetUp() override { caseId = AddCase(s, {.patient = patient, .name = "pokousání"}); }

    // Takes the case as an argument, unlike addReport, so that a protocol of a different case can
    // be made as well.
    int addProtocol(int ofCase, const QDate& examined) {
        return t.db()
            .executeReturning(
                Sql("INSERT INTO protokoly (pripad, pacient, datum1) VALUES (:c, :p, :d) RETURNING id")
                    .bind("c", ofCase)
                    .bind("p", patient)
                    .bind("d", examined))
            ->value(0)
            .toInt();
    }
    int addReport(const QString& reason, const QDate& day) {
        return t.db()
            .executeReturning(Sql("INSERT INTO zpravy (pripad, duvod, datum, text) VALUES (:c, :r, :d, "
                                  "'text') RETURNING id")
                                  .bind("c", caseId)
                                  .bind("r", reason)
                                  .bind("d", day))
            ->value(0)
            .toInt();
    }
};

TEST_F(MedicalReportsTest, TheNewestBiteProtocolIsTheOneOfTheLatestExaminationOfThisCase) {
    // The result has two levels: the outer one says whether the read succeeded, the inner one
    // whether a protocol exists. A case without protocols is a successful read with nothing
    // inside.
    const auto none = NewestBiteProtocol(s, caseId);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->has_value());

    // The latest examination is inserted first, so choosing the highest id would return the wrong
    // protocol.
    const int later = addProtocol(caseId, QDate(2026, 3, 10));
    addProtocol(caseId, QDate(2026, 3, 1));
    addProtocol(AddCase(s, {.patient = patient}), QDate(2026, 4, 1));  // another case
    const auto newest = NewestBiteProtocol(s, caseId);
    ASSERT_TRUE(newest && newest->has_value());
    EXPECT_EQ(**newest, later);
}

TEST_F(MedicalReportsTest, TheStationIsTheAnimalsOrEmptyAndReportsAreListedNewestFirstAndDeleted) {
    ASSERT_TRUE(
        t.db().execute(Sql("UPDATE pacient SET stanice = 'Na Kopci' WHERE id = :id").bind("id", patient)));
    EXPECT_EQ(BreedingStation(s, patient), QString("Na Kopci"));
    // An id with no row behind it must give an empty text.
    EXPECT_EQ(BreedingStation(s, patient + 1000), QString());

    // The first report carries the later date, 1 March against 1 February, so ordering by date
    // would put it on top instead of the second one.
    const int first = addReport("kontrola", QDate(2026, 3, 1));
    const int second = addReport("operace", QDate(2026, 2, 1));
    auto reports = ReadCaseReports(s, caseId);
    ASSERT_TRUE(reports);
    ASSERT_EQ(reports->size(), 2);
    EXPECT_EQ(reports->at(0).value("id").toInt(), second);  // the order of entry, not of the date
    ASSERT_TRUE(DeleteReport(s, second));
    reports = ReadCaseReports(s, caseId);
    ASSERT_TRUE(reports);
    ASSERT_EQ(reports->size(), 1);
    EXPECT_EQ(reports->at(0).value("id").toInt(), first);
}

}  // namespace
}  // namespace karmo
