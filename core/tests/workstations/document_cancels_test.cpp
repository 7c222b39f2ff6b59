// One document cancelled from several workstations at once.
#include "core/tests/workstations/workstation_fixture.h"
#include "testing/row_builders.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

// Four workstations with three tries each make 12 attempts, of which one may succeed and 11 have
// to find the document gone.
constexpr int kWorkstations = 4;
constexpr int kTriesEach = 3;

class DocumentCancelsOnSeveralWorkstations : public WorkstationTest {};

// A slip that left 100 unpaid is cancelled by every workstation at once, a few times each: one
// cancel succeeds, the others find it gone; the credit and the card are corrected once, with one
// movement.
TEST_F(DocumentCancelsOnSeveralWorkstations, ADocumentIsCancelledOnce) {
    int owner = 0, card = 0;
    qint64 slip = 0;
    {
        Workstation setup(database, QStringLiteral("10.0.0.9"));
        Session& s = setup.session();
        // The debt the slip left behind: 300 to pay, 200 paid.
        owner = karmo::testing::AddOwner(s, {.credit = -100});
        // The level after the sale, with the slip's 2 pieces already written off from 5.
        card = karmo::testing::AddStockCard(s, {.name = "Obojek", .stock = 3});
        ASSERT_TRUE(setup.db().execute(
            Sql("INSERT INTO prodejky (doklad, majitel, nazev, pocet, cena, sklad, idsklad, odepsano) VALUES "
                "('P26000001', :m, 'Obojek', 2, 150, 0, :card, 2)")
                .bind("m", owner)
                .bind("card", card)));
        const auto id = setup.db().insertReturningId(
            Sql("INSERT INTO uhrady (doklad, typ, forma, datum1, cas, majitel, kuhrade, uhrada, userID) VALUES "
                "('P26000001', 'P', 'hotově', :d, :d, :m, 300, 200, 1) RETURNING id")
                .bind("d", QDateTime(QDate(2026, 3, 10), QTime(9, 0)))
                .bind("m", owner));
        ASSERT_TRUE(id);
        // The workers are given the id of the payment row, not the document number that the slip's
        // lines share with it.
        slip = *id;
    }
    WorkerGroup group = workers();
    for (int i = 0; i < kWorkstations; ++i)
        group.add(database.dataFolder(), QStringLiteral("10.0.0.%1").arg(i + 1),
                  {QStringLiteral("cancel"), QString::number(kTriesEach), QString::number(slip)});
    QString error;
    ASSERT_TRUE(group.start(60000, &error)) << error.toStdString();
    ASSERT_TRUE(group.finish(300000, &error)) << error.toStdString();
    const QStringList lines = group.otherLines();
    EXPECT_EQ(lines.count("cancel done"), 1) << lines.join('\n').toStdString();
    // An attempt that failed prints another line and so leaves this count short.
    EXPECT_EQ(lines.count("cancel already"), kWorkstations * kTriesEach - 1) << lines.join('\n').toStdString();

    Workstation check(database, QStringLiteral("10.0.0.9"));
    Database& db = check.db();
    // The cancel gives back the unpaid 100, so -100 becomes 0; a second correction would leave the
    // owner with a credit of 100.
    EXPECT_EQ(value(db, Sql("SELECT kredit FROM majitel WHERE id = :id").bind("id", owner)).toDouble(), 0);
    // The 2 pieces return once, 3 + 2 = 5; cancelled twice, the card would hold 7.
    EXPECT_EQ(value(db, Sql("SELECT stav FROM sklad WHERE id = :id").bind("id", card)).toDouble(), 5);
    // The setup wrote no movement, so the one row is the return made by the successful cancel.
    EXPECT_EQ(value(db, Sql("SELECT COUNT(*) FROM pohyby WHERE idsklad = :id").bind("id", card)).toInt(), 1);
    // Both the slip's line and its payment row have to be gone, not just one of them.
    EXPECT_EQ(value(db, Sql("SELECT COUNT(*) FROM prodejky")).toInt(), 0);
    EXPECT_EQ(value(db, Sql("SELECT COUNT(*) FROM uhrady")).toInt(), 0);
}

}  // namespace
}  // namespace karmo::workstations
