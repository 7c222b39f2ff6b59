#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/db/database_setup.h"
#include "core/db/index_statistics.h"
#include "core/db/statement_plan.h"
#include "testing/captured_messages.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

class IndexStatisticsTest : public ::testing::Test {
  protected:
    TestDatabase t;

    double selectivity(const char* index) {
        const auto row = t.db().selectFirst(
            Sql("SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = :name").bind("name", index));
        EXPECT_TRUE(row && *row);
        return row && *row ? (**row).value(0).toDouble() : -1;
    }

    // Three vaccinations a year of 400 animals over three years: a patient's rows are few, a
    // year's dates are many.
    void addVaccinations(const QString& hour = "10") {
        QString error;
        ASSERT_TRUE(t.db().executeRaw(
            QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 3600) DO BEGIN "
                           "INSERT INTO ockovani (pacient, datum, popis) VALUES (1 + MOD(:i, 400), "
                           "DATEADD(MOD(:i * 7, 1095) DAY TO TIMESTAMP '2024-01-01 %1:00:00'), 'Rabisin'); "
                           "i = i + 1; END END")
                .arg(hour),
            &error))
            << error.toStdString();
    }
};

// The later-vaccination test of the invitations reads one animal's rows: with the indexes counted
// the engine takes them by the animal, not by walking a range of every animal's dates.
TEST_F(IndexStatisticsTest, CountedStatisticsLetTheEngineReadOneAnimalsRowsByItsIndex) {
    addVaccinations();
    const QString later =
        "SELECT o.id FROM ockovani o WHERE o.exp >= '2026-05-01' AND NOT EXISTS (SELECT 1 FROM ockovani l "
        "WHERE l.pacient = o.pacient AND l.datum >= DATEADD(1 DAY TO CAST(o.datum AS DATE)) "
        "AND l.datum <= '2026-12-16')";
    EXPECT_EQ(selectivity("OCKOVANI_PACIENT"), 0.0);

    QString error;
    ASSERT_TRUE(RefreshIndexStatistics(t.db(), nullptr, &error)) << error.toStdString();
    EXPECT_GT(selectivity("OCKOVANI_PACIENT"), 0.0);
    EXPECT_GT(selectivity("OCKOVANI_DATUM"), 0.0);
    const auto plan = StatementPlan(t.db(), later, &error);
    ASSERT_TRUE(plan) << error.toStdString();
    EXPECT_TRUE(plan->contains("L INDEX (OCKOVANI_PACIENT)")) << plan->toStdString();
}

TEST_F(IndexStatisticsTest, OneWorkstationClaimsTheCountOnceAWeek) {
    const QDateTime monday(QDate(2026, 12, 14), QTime(8, 0));
    struct Step {
        QDateTime at;
        bool claimed;
    };
    const Step steps[] = {
        {monday, true},                        // never counted
        {monday.addSecs(60), false},           // another workstation starting after it
        {monday.addDays(6), false},            // within the week
        {monday.addDays(7).addSecs(1), true},  // a week later
    };
    for (const Step& step : steps) {
        const auto claimed = ClaimIndexStatisticsRefresh(t.db(), step.at);
        ASSERT_TRUE(claimed);
        EXPECT_EQ(*claimed, step.claimed) << step.at.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(IndexStatisticsTest, TheBackgroundCountRunsOnItsOwnConnection) {
    addVaccinations();
    IndexStatisticsRefresh refresh;
    refresh.startWhenDue(t.db(), t.paths().dataFolder(), DatabaseLogin{},
                         QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
    refresh.wait();
    const double counted = selectivity("OCKOVANI_PACIENT");
    EXPECT_GT(counted, 0.0);

    // Claimed this week already: a second start counts nothing, whatever the rows became.
    addVaccinations("11");
    refresh.startWhenDue(t.db(), t.paths().dataFolder(), DatabaseLogin{},
                         QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
    refresh.wait();
    EXPECT_EQ(selectivity("OCKOVANI_PACIENT"), counted);
}

// The first start of a new practice creates its database, opens it and counts the statistics of
// every index in the background, without a line on the console: asked for the rows a catalogue
// statement affected, the driver would write one for each index.
TEST(IndexStatisticsFirstStart, CountsEveryIndexOfANewDatabaseQuietly) {
    QTemporaryDir home;
    const QString dataFolder = home.path() + "/Data/";
    testing::CapturedMessages messages;
    {
        Database created;
        QString error;
        ASSERT_TRUE(CreatePracticeDatabase(created, dataFolder, DatabaseLogin{}, "heslo", &error))
            << error.toStdString();
    }
    Database db;
    ASSERT_TRUE(OpenPracticeDatabase(db, dataFolder, DatabaseLogin{}));
    IndexStatisticsRefresh refresh;
    refresh.startWhenDue(db, dataFolder, DatabaseLogin{}, QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
    refresh.wait();

    // The seeded sexes were counted: the count ran to its end.
    const auto counted =
        db.selectFirst(Sql("SELECT MAX(RDB$STATISTICS) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'SEX'"));
    ASSERT_TRUE(counted && *counted);
    EXPECT_GT((**counted).value(0).toDouble(), 0.0);
    EXPECT_EQ(messages.containing("statement type"), QStringList{})
        << messages.lines().join("\n").toStdString();
}

}  // namespace
}  // namespace karmo
