#include <gtest/gtest.h>

#include <QRegularExpression>

#include "casecard/case_card_reads.h"
#include "core/db/statement_plan.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using namespace casecard;

// Each read of the case card goes through the index of its case, visit or animal: no statement
// walks a table's primary key in order or reads a table whole. The engine keeps the plan it picks
// for an empty database for a large one, so the plans are asked of a fresh practice.
TEST(CaseCardPlans, EveryReadUsesTheIndexOfItsCaseVisitOrAnimal) {
    struct Read {
        const char* name;
        const char* sql;
        QStringList indexes;  // every one must appear in the plan
    };
    const Read reads[] = {
        {"visits of a case", kCardVisitsSql, {"NAVSTEVA_PRIPAD"}},
        {"uncharged visit", kUnchargedVisitSql, {"NAVSTEVA_PRIPAD"}},
        {"visit count", kCaseVisitCountSql, {"NAVSTEVA_PRIPAD"}},
        {"newest assessment", kNewestAssessmentSql, {"NAVSTEVA_PRIPAD"}},
        {"drug lines", kVisitDrugLinesSql, {"LEKY_NAVSTEVA"}},
        {"material lines", kVisitMaterialLinesSql, {"PZT_NAVSTEVA"}},
        {"service lines", kVisitServiceLinesSql, {"VYKONY_NAVSTEVA"}},
        {"line count", kVisitLineCountSql, {"LEKY_NAVSTEVA", "PZT_NAVSTEVA", "VYKONY_NAVSTEVA"}},
        {"visit totals", kVisitTotalsSql, {"LEKY_NAVSTEVA", "PZT_NAVSTEVA", "VYKONY_NAVSTEVA"}},
        {"services by user", kServicesByUserSql, {"VYKONY_NAVSTEVA"}},
        {"service sums by user", kServiceSumsByUserSql, {"VYKONY_NAVSTEVA"}},
        {"prescribed drugs", kPrescribedDrugsSql, {"LEKY_NAVSTEVA"}},
        {"drugs of an animal", kPatientDrugsSql, {"LEKY_PACIENT"}},
        {"drugs of a case", kCaseDrugsSql, {"LEKY_PRIPAD"}},
        {"vital signs of a visit", kVisitVitalSignsSql, {"TRIASY_NAVSTEVA"}},
        {"vital signs of a case", kCaseVitalSignsSql, {"TRIASY_PRIPAD"}},
        {"hotel stay", kCaseHotelStaySql, {"HOTEL_PRIPAD"}},
        {"hotel stay id", kCaseHotelStayIdSql, {"HOTEL_PRIPAD"}},
        {"weighings", kWeighingsSql, {"VAZENI_PACIENT"}},
        {"images", kCaseImagesSql, {"OBRAZKY_PRIPAD"}},
        {"lab results", kCaseLabResultsSql, {"VYSLEDKY_PRIPAD"}},
        {"lab requests", kCaseLabRequestsSql, {"ZADANKY_PRIPAD"}},
        {"medical reports", kCaseReportsSql, {"ZPRAVY_PRIPAD"}},
        {"bite protocol", kNewestBiteProtocolSql, {"PROTOKOLY_PRIPAD"}},
    };
    testing::TestDatabase t;
    for (const Read& r : reads) {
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
