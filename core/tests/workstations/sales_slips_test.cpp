// Counter sales posted at once on several workstations from the same cards and number series.
#include <QSet>

#include "core/tests/workstations/workstation_fixture.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

constexpr int kSellers = 4;
constexpr int kSlipsEach = 25;

class SlipsOnSeveralWorkstations : public WorkstationTest {};

// Each slip takes one unit of three cards (each workstation names them in another order) and has a
// line of no card; cash and card slips alternate, so two series are shared. Card 3 holds fewer
// units than are sold: it stops at 0 and the lines keep what they really took.
TEST_F(SlipsOnSeveralWorkstations, SlipsPostedAtOnceShareNoNumberWaitForEachOtherAndKeepTheStock) {
    const double initial[] = {1000, 1000, 30};
    {
        Workstation setup(database, QStringLiteral("10.0.0.9"));
        ASSERT_TRUE(setup.db().execute(Sql("UPDATE config SET Pohyby = 1, CisProdejek = 0")));
        for (int id = 1; id <= 3; ++id) {
            ASSERT_TRUE(setup.db().execute(
                Sql("INSERT INTO sklad (id, nazev, stav, IsStav) VALUES (:id, :nazev, :stav, 1)")
                    .bind("id", id)
                    .bind("nazev", QStringLiteral("karta %1").arg(id))
                    .bind("stav", initial[id - 1])));
            ASSERT_TRUE(
                setup.db().execute(Sql("INSERT INTO pohyby (sklad, idsklad, oldstav, zmena, pohyb, odpisOK) "
                                       "VALUES (0, :id, 0, :zmena, 0, 1)")
                                       .bind("id", id)
                                       .bind("zmena", initial[id - 1])));
        }
    }
    const char* orders[kSellers] = {"1,2,3", "3,2,1", "2,3,1", "1,3,2"};
    WorkerGroup group(QStringLiteral(KARMO_SLIP_WORKER));
    for (int i = 0; i < kSellers; ++i)
        group.add(database.dataFolder(), QStringLiteral("10.0.0.%1").arg(i + 1),
                  {QStringLiteral("slips"), QString::number(kSlipsEach), QString::fromLatin1(orders[i]),
                   i % 2 ? QStringLiteral("card") : QStringLiteral("cash")});
    QString error;
    ASSERT_TRUE(group.start(60000, &error)) << error.toStdString();
    ASSERT_TRUE(group.finish(300000, &error)) << error.toStdString();
    EXPECT_TRUE(group.otherLines().isEmpty()) << group.otherLines().join('\n').toStdString();

    const PostingSummary summary = Summarise(group.postings());
    EXPECT_EQ(summary.failures, 0) << summary.failureMessages.join('\n').toStdString();
    EXPECT_EQ(summary.documents, kSellers * kSlipsEach);
    EXPECT_EQ(summary.duplicateNumbers, 0);

    Workstation check(database, QStringLiteral("10.0.0.9"));
    Database& db = check.db();
    QSet<QString> numbers;
    const Rows journal = *db.select(Sql("SELECT doklad FROM uhrady"));
    for (const Row& r : journal)
        numbers.insert(r.value(0).toString());
    EXPECT_EQ(numbers.size(), kSellers * kSlipsEach);
    EXPECT_EQ(journal.size(), kSellers * kSlipsEach);
    // Each series counts up to its last number without a gap.
    for (const auto& [letter, column] : {std::pair{"H", "CPokl"}, std::pair{"K", "CKartou"}}) {
        const int posted =
            value(db, Sql("SELECT COUNT(*) FROM uhrady WHERE doklad STARTING WITH :l").bind("l", letter))
                .toInt();
        EXPECT_EQ(posted, kSellers * kSlipsEach / 2) << letter;
        EXPECT_EQ(
            value(db, Sql("SELECT posledni FROM rady WHERE rada = :r").bind("r", column)).toInt() % 1000000,
            posted)
            << column;
    }
    EXPECT_EQ(value(db, Sql("SELECT COUNT(*) FROM prodejky")).toInt(), kSellers * kSlipsEach * 4);

    // Every card's level is its journal's sum, and what the lines kept is what the card lost.
    for (int id = 1; id <= 3; ++id) {
        const double level =
            value(db, Sql("SELECT stav FROM sklad WHERE id = :id").bind("id", id)).toDouble();
        EXPECT_DOUBLE_EQ(
            level,
            value(db, Sql("SELECT SUM(zmena) FROM pohyby WHERE sklad = 0 AND idsklad = :id").bind("id", id))
                .toDouble())
            << id;
        EXPECT_DOUBLE_EQ(
            initial[id - 1] - level,
            value(db, Sql("SELECT SUM(odepsano) FROM prodejky WHERE idsklad = :id").bind("id", id))
                .toDouble())
            << id;
    }
    EXPECT_DOUBLE_EQ(value(db, Sql("SELECT stav FROM sklad WHERE id = 3")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(value(db, Sql("SELECT stav FROM sklad WHERE id = 1")).toDouble(),
                     1000 - kSellers * kSlipsEach);
}

}  // namespace
}  // namespace karmo::workstations
