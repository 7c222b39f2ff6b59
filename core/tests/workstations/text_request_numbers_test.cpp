// Two workstations save a free-text request with the same proposed number at the same moment.
#include "core/tests/workstations/workstation_fixture.h"
#include "testing/row_builders.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class TextRequestsOnSeveralWorkstations : public WorkstationTest {};

TEST_F(TextRequestsOnSeveralWorkstations, OneProposedNumberIsStoredOnceAndTheOtherDialogStaysOpen) {
    int caseId = 0;
    int visit = 0;
    {
        Workstation setup(database, QStringLiteral("10.0.0.9"));
        visit = testing::AddVisit(setup.session());
        caseId =
            value(setup.db(), Sql("SELECT pripad FROM navsteva WHERE id = :id").bind("id", visit)).toInt();
        ASSERT_TRUE(setup.db().execute(Sql("INSERT INTO laby (nazev) VALUES ('Alfa')")));
        // With 20260041 on record, both dialogs are expected to propose 20260042 and so collide.
        // Its typ of 2 keeps this row out of the count of typ 0 at the end.
        ASSERT_TRUE(setup.db().execute(Sql("INSERT INTO zadanky (cislo, typ) VALUES (20260041, 2)")));
    }
    WorkerGroup group(QStringLiteral(KARMO_TEXT_REQUEST_WORKER));
    for (int i = 1; i <= 2; ++i)
        group.add(database.dataFolder(), QStringLiteral("10.0.0.%1").arg(i),
                  {QString::number(caseId), QString::number(visit)});
    QString error;
    // A worker reads its proposed number before it prints "ready" and saves once a line reaches
    // its input. The collision needs both to be waiting before either is released.
    ASSERT_TRUE(group.start(60000, &error)) << error.toStdString();
    ASSERT_TRUE(group.finish(120000, &error)) << error.toStdString();

    const QList<Posting> saves = group.postings();
    ASSERT_EQ(saves.size(), 2);
    const PostingSummary summary = Summarise(saves);
    EXPECT_EQ(summary.documents, 1);
    EXPECT_EQ(summary.failures, 1);
    // Either worker may win, so each save is judged by its own result and not by its position.
    for (const Posting& p : saves) {
        if (p.ok)
            EXPECT_EQ(p.value, "20260042");
        else
            EXPECT_EQ(p.message, "Toto číslo žádanky již bylo použito.  Zvolte jiné (další).");
    }
    QStringList dialogs = group.otherLines();
    // The order in which the workers finish is not fixed; sorting makes the comparison independent
    // of it.
    dialogs.sort();
    EXPECT_EQ(dialogs, (QStringList{"dialog closed", "dialog open"}));

    Workstation check(database, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(value(check.db(), Sql("SELECT COUNT(*) FROM zadanky WHERE cislo = 20260042")).toInt(), 1);
    // The first count shows that the number was stored once, this one that the refused save left
    // no request under another number.
    EXPECT_EQ(value(check.db(), Sql("SELECT COUNT(*) FROM zadanky WHERE typ = 0")).toInt(), 1);
}

}  // namespace
}  // namespace karmo::workstations
