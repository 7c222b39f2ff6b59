// Cash-desk receipts posted at once on several workstations, beside cash sales slips.
#include <QSet>

#include "core/tests/workstations/cash_desk_worker.h"
#include "core/tests/workstations/workstation_fixture.h"
#include "testing/row_builders.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

constexpr int kCashDesks = 4;
constexpr int kDocumentsEach = 16;  // a receipt and a slip in turn

class CashDesksOnSeveralWorkstations : public WorkstationTest {};

// Receipts and slips without a series of their own share the cash series "H": every document takes
// a number of its own and the series ends at the count of them. All receipts are one client's, and
// his credit gains exactly what they took.
TEST_F(CashDesksOnSeveralWorkstations, ReceiptsAndCashSlipsShareTheCashSeriesAndKeepTheCreditExact) {
    int owner = 0;
    {
        Workstation setup(database, QStringLiteral("10.0.0.9"));
        ASSERT_TRUE(setup.db().execute(Sql("UPDATE config SET CisProdejek = 0")));
        owner = karmo::testing::AddOwner(setup.session(), {.credit = -100});
        ASSERT_GT(owner, 0);
    }
    WorkerGroup group = workers();
    for (int i = 0; i < kCashDesks; ++i)
        group.add(database.dataFolder(), QStringLiteral("10.0.0.%1").arg(i + 1),
                  {QStringLiteral("cash-desk"), QString::number(kDocumentsEach), QString::number(owner)});
    QString error;
    ASSERT_TRUE(group.start(60000, &error)) << error.toStdString();
    ASSERT_TRUE(group.finish(300000, &error)) << error.toStdString();
    EXPECT_TRUE(group.otherLines().isEmpty()) << group.otherLines().join('\n').toStdString();

    const PostingSummary summary = Summarise(group.postings());
    EXPECT_EQ(summary.failures, 0) << summary.failureMessages.join('\n').toStdString();
    EXPECT_EQ(summary.documents, kCashDesks * kDocumentsEach);
    EXPECT_EQ(summary.duplicateNumbers, 0);

    Workstation check(database, QStringLiteral("10.0.0.9"));
    Database& db = check.db();
    QSet<QString> numbers;
    const Rows journal = db.select(Sql("SELECT doklad FROM uhrady")).value_or(Rows{});
    for (const Row& r : journal) {
        EXPECT_TRUE(r.value(0).toString().startsWith('H')) << r.value(0).toString().toStdString();
        numbers.insert(r.value(0).toString());
    }
    EXPECT_EQ(numbers.size(), kCashDesks * kDocumentsEach);
    EXPECT_EQ(value(db, Sql("SELECT posledni FROM rady WHERE rada = 'CPokl'")).toInt() % 1000000, kCashDesks * kDocumentsEach);
    EXPECT_EQ(value(db, Sql("SELECT COUNT(*) FROM uhrady WHERE typ = 'S'")).toInt(),
              kCashDesks * kDocumentsEach / 2);

    double received = 0;
    for (int i = 0; i < kDocumentsEach / 2; ++i)
        received += kCashDesks * CashDeskReceiptAmount(i);
    EXPECT_EQ(value(db, Sql("SELECT kredit FROM majitel WHERE id = :id").bind("id", owner)).toDouble(),
              -100 + received);
    EXPECT_EQ(
        value(db, Sql("SELECT SUM(uhrada) FROM uhrady WHERE typ = 'S' AND majitel = :id").bind("id", owner))
            .toDouble(),
        received);
}

}  // namespace
}  // namespace karmo::workstations
