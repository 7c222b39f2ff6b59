#include <gtest/gtest.h>

#include <QRegularExpression>

#include "casecard/case_card_reads.h"
#include "core/db/statement_plan.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

// Each read of the case card goes through the index of its case, visit or animal: no statement
// walks a table's primary key (or any index) in order, and none reads a table whole. The engine
// walks an index in order whenever the ORDER BY matches one, whatever the table's size, so a fresh
// practice shows the plan a large one gets.
TEST(CaseCardPlans, EveryReadUsesTheIndexOfItsCaseVisitOrAnimal) {
    struct Read {
        const char* name;
        const char* sql;
        QStringList indexes;  // every one must appear in the plan
    };
    const Read statements[] = {
        {"visits of a case", casecard::kCardVisitsSql, {"NAVSTEVA_PRIPAD"}},
        {"uncharged visit", casecard::kUnchargedVisitSql, {"NAVSTEVA_PRIPAD"}},
        {"visit count", casecard::kCaseVisitCountSql, {"NAVSTEVA_PRIPAD"}},
        {"newest assessment", casecard::kNewestAssessmentSql, {"NAVSTEVA_PRIPAD"}},
        {"drug lines", casecard::kVisitDrugLinesSql, {"LEKY_NAVSTEVA"}},
        {"material lines", casecard::kVisitMaterialLinesSql, {"PZT_NAVSTEVA"}},
        {"service lines", casecard::kVisitServiceLinesSql, {"VYKONY_NAVSTEVA"}},
        {"line count", casecard::kVisitLineCountSql, {"LEKY_NAVSTEVA", "PZT_NAVSTEVA", "VYKONY_NAVSTEVA"}},
        {"visit totals", casecard::kVisitTotalsSql, {"LEKY_NAVSTEVA", "PZT_NAVSTEVA", "VYKONY_NAVSTEVA"}},
        {"services by user", casecard::kServicesByUserSql, {"VYKONY_NAVSTEVA"}},
        {"service sums by user", casecard::kServiceSumsByUserSql, {"VYKONY_NAVSTEVA"}},
        {"prescribed drugs", casecard::kPrescribedDrugsSql, {"LEKY_NAVSTEVA"}},
        {"drugs of an animal", casecard::kPatientDrugsSql, {"LEKY_PACIENT"}},
        {"drugs of a case", casecard::kCaseDrugsSql, {"LEKY_PRIPAD"}},
        {"vital signs of a visit", casecard::kVisitVitalSignsSql, {"TRIASY_NAVSTEVA"}},
        {"vital signs of a case", casecard::kCaseVitalSignsSql, {"TRIASY_PRIPAD"}},
        {"hotel stay", casecard::kCaseHotelStaySql, {"HOTEL_PRIPAD"}},
        {"hotel stay id", casecard::kCaseHotelStayIdSql, {"HOTEL_PRIPAD"}},
        {"weighings", casecard::kWeighingsSql, {"VAZENI_PACIENT"}},
        {"images", casecard::kCaseImagesSql, {"OBRAZKY_PRIPAD"}},
        {"lab results", casecard::kCaseLabResultsSql, {"VYSLEDKY_PRIPAD"}},
        {"lab requests", casecard::kCaseLabRequestsSql, {"ZADANKY_PRIPAD"}},
        {"medical reports", casecard::kCaseReportsSql, {"ZPRAVY_PRIPAD"}},
        {"bite protocol", casecard::kNewestBiteProtocolSql, {"PROTOKOLY_PRIPAD"}},
    };
    testing::TestDatabase t;
    for (const Read& r : statements) {
        QString error;
        const auto plan = StatementPlan(t.db(), QString::fromLatin1(r.sql), &error);
        ASSERT_TRUE(plan) << r.name << ": " << error.toStdString();
        const std::string shown = std::string(r.name) + ": " + plan->toStdString();
        // "ORDER <index>" is a walk of that index in order; the one table read whole allowed is
        // the one-row RDB$DATABASE.
        EXPECT_FALSE(plan->contains(QLatin1String(" ORDER "))) << shown;
        EXPECT_EQ(plan->count(QLatin1String("NATURAL")), plan->count(QLatin1String("RDB$DATABASE NATURAL")))
            << shown;
        for (const QString& index : r.indexes) {
            const QRegularExpression used(QStringLiteral("INDEX \\([^)]*\\b") + index +
                                          QStringLiteral("\\b"));
            EXPECT_TRUE(plan->contains(used)) << shown << " (wants " << index.toStdString() << ")";
        }
    }
}

}  // namespace
}  // namespace karmo
