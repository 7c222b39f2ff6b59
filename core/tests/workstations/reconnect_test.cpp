#include "core/tests/workstations/postings.h"
#include "core/tests/workstations/workstation_fixture.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

// A workstation whose connection the server ended under it (a restarted server, an administrator
// ending the attachment) attaches again by itself with its next unit of work, says once that the
// connection was lost and once that it is back, and finds everything it had committed.
TEST_F(WorkstationTest, WorkstationCarriesOnAfterTheServerEndedItsConnection) {
    Workstation w(database, QStringLiteral("10.0.0.1"));
    Workstation administrator(database, QStringLiteral("10.0.0.2"));
    int lost = 0;
    int restored = 0;
    w.db().setConnectionLostHandler([&](const QString&) { ++lost; });
    w.db().setConnectionRestoredHandler([&] { ++restored; });
    w.db().setReconnectPause(0);

    ASSERT_TRUE(PostNumberedDocument(w.session()));
    const QVariant attachment = value(w.db(), Sql("SELECT CURRENT_CONNECTION FROM rdb$database"));
    ASSERT_TRUE(attachment.isValid());
    ASSERT_EQ(
        administrator.db()
            .execute(Sql("DELETE FROM mon$attachments WHERE mon$attachment_id = :id").bind("id", attachment))
            .value_or(0),
        1);

    // The unit that finds the connection gone fails; the next one attaches again and posts.
    std::optional<QString> posted;
    for (int attempt = 0; attempt < 3 && !posted; ++attempt)
        posted = PostNumberedDocument(w.session());
    ASSERT_TRUE(posted);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(restored, 1);
    EXPECT_FALSE(w.db().connectionLost());
    EXPECT_NE(value(w.db(), Sql("SELECT CURRENT_CONNECTION FROM rdb$database")), attachment);

    // Both documents are there: the one committed before the loss and the one after.
    EXPECT_EQ(value(administrator.db(), Sql("SELECT COUNT(*) FROM uhrady")).toInt(), 2);
}

}  // namespace
}  // namespace karmo::workstations
