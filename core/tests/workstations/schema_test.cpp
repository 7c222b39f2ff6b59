#include "core/db/database_setup.h"
#include "core/db/schema_registry.h"
#include "core/settings/practice_settings.h"
#include "core/tests/workstations/postings.h"
#include "core/tests/workstations/workstation_fixture.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

class SchemaOnSeveralWorkstations : public WorkstationTest {};

// The work of an older build that goes on while a newer one changes the schema under it.
bool workAsAnOlderBuild(Workstation& w) {
    return PostNumberedDocument(w.session()) && PostStockMovement(w.session(), 0, 1, -1) &&
           w.db().select(Sql("SELECT * FROM pohyby ORDER BY id DESC ROWS 5")) &&
           LoadPracticeSettings(w.session()) == SettingsLoad::Loaded;
}

TEST_F(SchemaOnSeveralWorkstations, NewerBuildEnsuringItsSchemaLeavesTheOlderOneWorking) {
    Workstation older(database, QStringLiteral("10.0.0.1"));
    ASSERT_TRUE(older.db().execute(Sql("UPDATE config SET Pohyby = 1")));
    ASSERT_TRUE(older.db().execute(
        Sql("INSERT INTO sklad (id, nazev, stav, IsStav) VALUES (1, 'karta 1', 1000, 1)")));
    ASSERT_EQ(LoadPracticeSettings(older.session()), SettingsLoad::Loaded);
    ASSERT_TRUE(workAsAnOlderBuild(older));

    WorkerGroup newer = workers();
    newer.add(database.dataFolder(), QStringLiteral("10.0.0.2"), {QStringLiteral("ensure-newer")});
    QString error;
    ASSERT_TRUE(newer.start(60000, &error)) << error.toStdString();
    int rounds = 0;
    while (newer.running() && rounds < 1000) {
        ASSERT_TRUE(workAsAnOlderBuild(older)) << older.ui().lastMessage().toStdString();
        ++rounds;
    }
    ASSERT_TRUE(newer.finish(60000, &error)) << error.toStdString();
    EXPECT_EQ(newer.otherLines(), QStringList{"ensured"});

    // The older build goes on as before, and a build started afterwards finds the newer schema.
    // (Rows written before the change hold no value in the new column: ensuring never fills one.)
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(workAsAnOlderBuild(older)) << older.ui().lastMessage().toStdString();
    EXPECT_TRUE(older.ui().messages.isEmpty()) << older.ui().lastMessage().toStdString();
    Workstation later(database, QStringLiteral("10.0.0.3"));
    EXPECT_TRUE(later.db().select(Sql("SELECT id, text FROM novinka")));
    EXPECT_TRUE(later.db().select(Sql("SELECT novinka FROM pohyby WHERE novinka = 0")));
    EXPECT_TRUE(later.ui().messages.isEmpty()) << later.ui().lastMessage().toStdString();
}

// The workstation's user owns the practice's database on the server: opening it raises the page
// cache the server keeps for it from the engine's default, from the server's next opening of it.
TEST_F(SchemaOnSeveralWorkstations, OpeningThePracticeRaisesTheServersPageCacheForItsNextOpening) {
    QString error;
    ASSERT_TRUE(Database::setPageBuffers(database.dataFolder(), database.login(), 0, &error))
        << error.toStdString();
    {
        Database older;
        ASSERT_TRUE(OpenPracticeDatabase(older, database.dataFolder(), database.login()));
        EXPECT_LT(older.pageBuffers().value_or(0), kPracticePageBuffers);
    }
    Database reopened;
    ASSERT_TRUE(OpenPracticeDatabase(reopened, database.dataFolder(), database.login()));
    EXPECT_EQ(reopened.pageBuffers(), kPracticePageBuffers);
}

}  // namespace
}  // namespace karmo::workstations
