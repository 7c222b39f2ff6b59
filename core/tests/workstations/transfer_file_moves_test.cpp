/*
 * Lets two worker processes compete for the same goods, first by saving notes from one card and
 * then by loading one transfer file. Each test seeds cards whose levels are matched by opening
 * journal rows, starts both workers and adds up what they report. It then opens a workstation of
 * its own to compare levels, journal and files with those reports. How the work is divided between
 * the two workers is left open; just the totals are fixed.
 */
#include <QDir>
#include <QTemporaryDir>

#include "core/tests/workstations/workstation_fixture.h"
#include "stock/transfers/transfer_file.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

// Provides the seeded cards and a folder that both worker processes reach by its path.
class TransferFilesOnSeveralWorkstations : public WorkstationTest {
  protected:
    // `cards` cards of store 0 (ids 1, 2, …) of supplier 11, codes K1, K2, …, each at `level` units of one
    // a package, its level journalled.
    void prepare(int cards, double level) {
        Workstation setup(database, QStringLiteral("10.0.0.9"));
        ASSERT_TRUE(setup.db().execute(Sql("UPDATE config SET Pohyby = 31")));
        ASSERT_TRUE(setup.db().execute(Sql("INSERT INTO dodavatele (ID, nazev) VALUES (11, 'Alfa Vet')")));
        for (int id = 1; id <= cards; ++id) {
            ASSERT_TRUE(setup.db().execute(
                Sql("INSERT INTO sklad (id, nazev, stav, IsStav, cena, rabat, prodej, pocjedn, dodavatel, "
                    "koddod,"
                    " sarze) VALUES (:id, :nazev, :stav, 1, 10, 20, 12, 1, 11, :koddod, 'S1')")
                    .bind("id", id)
                    .bind("nazev", QStringLiteral("karta %1").arg(id))
                    .bind("stav", level)
                    .bind("koddod", QStringLiteral("K%1").arg(id))));
            // The opening row makes the journal sum equal to the level from the start, which the
            // later comparison depends on.
            ASSERT_TRUE(setup.db().execute(Sql("INSERT INTO pohyby (sklad, idsklad, oldstav, zmena, pohyb, "
                                               "odpisOK) VALUES (0, :id, 0, :z, 0, 1)")
                                               .bind("id", id)
                                               .bind("z", level)));
        }
    }
    // QTemporaryDir deletes the folder when the fixture is destroyed, so the files last through
    // the checks at the end of a test.
    QTemporaryDir folder;
};

// Two workstations save notes of one unit from the same card of 10 units at once: ten notes are
// saved, the others find the card empty, and the card's level is what its journal adds up to.
TEST_F(TransferFilesOnSeveralWorkstations, TwoNotesFromOneCardNeverTakeMoreThanItHolds) {
    // Two workers ask for 8 units each, 16 in all, from a card holding 10; that leaves 10 saved
    // notes and 6 refusals.
    prepare(1, 10);
    WorkerGroup group = workers();
    for (const QString& ip : {QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")})
        group.add(database.dataFolder(), ip,
                  {QStringLiteral("transfer-notes"), QStringLiteral("8"), QStringLiteral("0"),
                   QStringLiteral("1"), folder.path()});
    QString error;
    ASSERT_TRUE(group.start(60000, &error)) << error.toStdString();
    ASSERT_TRUE(group.finish(300000, &error)) << error.toStdString();
    const PostingSummary summary = Summarise(group.postings());
    EXPECT_EQ(summary.stockMovements, 10);
    EXPECT_EQ(summary.failures, 6);

    Workstation check(database, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(value(check.db(), Sql("SELECT stav FROM sklad WHERE id = 1")).toDouble(), 0);
    // The opening row of 10 and ten rows of -1 cancel out.
    EXPECT_EQ(
        value(check.db(), Sql("SELECT SUM(zmena) FROM pohyby WHERE sklad = 0 AND idsklad = 1")).toDouble(),
        0);
    // The opening row has pohyb 0, so this counts the saved notes alone.
    EXPECT_EQ(value(check.db(), Sql("SELECT COUNT(*) FROM pohyby WHERE pohyb = 19")).toInt(), 10);
    // A refused note must leave no file behind, hence exactly one file per saved note.
    EXPECT_EQ(QDir(folder.path()).entryList({"*.db"}, QDir::Files).size(), 10);
}

// Two workstations load the same file at once: each row is loaded once.
TEST_F(TransferFilesOnSeveralWorkstations, TwoLoadsOfOneFileLoadEachRowOnce) {
    constexpr int kRows = 12;
    prepare(kRows, 5);
    QList<StockTransferRow> rows;
    for (int i = 1; i <= kRows; ++i) {
        // The row repeats the id, name, supplier and code that prepare gave the card, so every row
        // has a card to be paired with.
        StockTransferRow r;
        r.id = i;
        r.cardId = i;
        r.name = QStringLiteral("karta %1").arg(i);
        r.supplier = 11;
        r.supplierCode = QStringLiteral("K%1").arg(i);
        // The amount is what a load takes from the file; the last check expects it to be 0
        // afterwards.
        r.amount = r.delivered = 3;
        r.unitsPerPackage = 1;
        r.price = 10;
        rows.append(r);
    }
    const QString path = folder.path() + QStringLiteral("/P.db");
    QString error;
    // Written before the workers start, so both find the complete file under the same path.
    ASSERT_TRUE(WriteStockTransferFile(path, rows, &error)) << error.toStdString();

    WorkerGroup group = workers();
    for (const QString& ip : {QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")})
        group.add(database.dataFolder(), ip, {QStringLiteral("transfer-load"), path, QStringLiteral("0")});
    ASSERT_TRUE(group.start(60000, &error)) << error.toStdString();
    ASSERT_TRUE(group.finish(300000, &error)) << error.toStdString();
    // The workers may share the rows in any way, such as 12 and 0 or 7 and 5, so their counts are
    // added up.
    int loaded = 0;
    for (const QString& line : group.otherLines()) {
        ASSERT_TRUE(line.startsWith("loaded ")) << line.toStdString();
        loaded += line.section(' ', 1, 1).toInt();
    }
    EXPECT_EQ(loaded, kRows);

    Workstation check(database, QStringLiteral("10.0.0.9"));
    // Each card goes from 5 to 5 + 3 = 8, which gives 96 for 12 cards. Loading every row twice
    // would give 132.
    EXPECT_EQ(value(check.db(), Sql("SELECT SUM(stav) FROM sklad")).toDouble(), kRows * 8);
    EXPECT_EQ(value(check.db(), Sql("SELECT COUNT(*) FROM pohyby WHERE pohyb = 19")).toInt(), kRows);
    // The file is read again because the workers changed it on disk; rows still holds the amounts
    // written at the start.
    const auto after = ReadStockTransferFile(path, &error);
    ASSERT_TRUE(after) << error.toStdString();
    for (const StockTransferRow& r : *after)
        EXPECT_EQ(r.amount, 0) << r.name.toStdString();
}

}  // namespace
}  // namespace karmo::workstations
