/*
 * Checks the arithmetic and the sort orders of an invoice draft in memory, without a database. The
 * first tests cover the amount to pay, its rounding difference, the advance and the discount
 * sentence; the others cover the three ways rows are ordered. Most rows come from item(), which
 * fills only the name, kind and time the sorts look at.
 */
#include <gtest/gtest.h>

#include "invoicing/invoice_draft.h"
#include "invoicing/tests/draft_test_support.h"

namespace karmo {
namespace {

DraftItem item(const QString& name, QChar kind = u'U', const QDateTime& at = {}) {
    DraftItem i;
    i.name = name;
    i.kind = kind;
    i.at = at;
    return i;
}

TEST(DraftAmounts, AmountToPayFollowsThePaymentFormAndTheRounding) {
    struct Case {
        double total;
        int form;
        bool crowns;
        double toPay;
    };
    // Without whole crowns only cash is rounded, to the nearest half: 101.30 gives 101.50, 101.20
    // gives 101.00, and the midpoint 101.75 goes up to 102.00. With whole crowns every form is
    // rounded, and halves go up.
    const Case cases[] = {
        {101.30, kCashPayment, false, 101.50},  {101.20, kCashPayment, false, 101.00},
        {101.75, kCashPayment, false, 102.00},  {101.30, kTransferPayment, false, 101.30},
        {101.30, kCardPayment, false, 101.30},  {100.50, kCashPayment, true, 101.00},
        {99.49, kTransferPayment, true, 99.00}, {101.50, kCardPayment, true, 102.00},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(AmountToPay(c.total, c.form, c.crowns), c.toPay)
            << c.total << " form " << c.form << " crowns " << c.crowns;
}

TEST(DraftAmounts, HalireIsTakenFromTheShownTotalAndTheAdvanceLowersWhatIsLeft) {
    InvoiceDraft d;
    d.summary.total.withVat = 101.30;
    d.header.paymentForm = kCashPayment;
    d.amounts.fromAdvance = 50;
    UpdateDraftAmounts(d);
    EXPECT_EQ(d.amounts.toPay, 101.50);
    // Compared exactly on purpose: 101.50 - 101.30 in doubles is not quite 0.20, so the difference
    // has to be rounded before it is stored.
    EXPECT_EQ(d.amounts.halire, 0.20);  // two decimals, no binary remainder
    // The advance comes off the rounded amount, 101.50 - 50, and zaplaceno is set to the same
    // rest.
    EXPECT_EQ(d.amounts.doplatek, 51.50);
    EXPECT_EQ(d.amounts.zaplaceno, 51.50);

    // A total with a third decimal is rounded as the summary shows it before the amount is.
    d.summary.total.withVat = 100.004999;
    // A transfer is not rounded to halves, so a halire other than 0 could come only from the third
    // decimal.
    d.header.paymentForm = kTransferPayment;
    d.amounts.fromAdvance = 0;
    UpdateDraftAmounts(d);
    EXPECT_EQ(d.amounts.toPay, 100.00);
    EXPECT_EQ(d.amounts.halire, 0);
}

TEST(DraftAmounts, DiscountLineOnlyBelowOne) {
    EXPECT_EQ(ServiceDiscountLine(0.9), "Klientovi byla poskytnuta 10% sleva na úkony.");
    // 1 - 0.875 is 12.5 %, printed with a decimal comma and without needless zeros, as the 10
    // above shows.
    EXPECT_EQ(ServiceDiscountLine(0.875), "Klientovi byla poskytnuta 12,5% sleva na úkony.");
    EXPECT_FALSE(ServiceDiscountLine(1));
    EXPECT_FALSE(ServiceDiscountLine(1.2));
}

TEST(DraftSorts, DateSortExchangesRowsLikeTheComposer) {
    const QDateTime early(QDate(2026, 3, 1), QTime(9, 0)), late(QDate(2026, 3, 2), QTime(9, 0));
    // Row 3 is exchanged with row 1 and jumps over row 2 of the same date: a stable sort would
    // keep a before b.
    QList<DraftItem> items = {item("a", u'U', late), item("b", u'U', late), item("c", u'U', early)};
    SortItemsByDate(items);
    EXPECT_EQ(names(items), QStringList({"c", "b", "a"}));
}

TEST(DraftSorts, ColumnSortIsDescendingCzechAndCaseInsensitiveWithinItsRows) {
    QList<DraftItem> items = {item("zůstane"), item("cibule"), item("Hrách"),
                              item("chléb"),   item("Čaj"),    item("ábel")};
    // Sorts by column 0, the name; rows 1 and 4 are both inside the range.
    SortItemRowsByColumn(items, 0, 1, 4);
    // "ch" sorts after "h", "č" after "c"; the first and the last row are outside the range.
    EXPECT_EQ(names(items), QStringList({"zůstane", "chléb", "Hrách", "Čaj", "cibule", "ábel"}));
}

TEST(DraftSorts, GroupingSortsEachVisitsRowsByKind) {
    const QDateTime day(QDate(2026, 3, 10), QTime(9, 0));
    QList<DraftItem> items;
    for (const QString& patient : {QStringLiteral("pes Rex"), QStringLiteral("kočka Micka")}) {
        // The kinds go in as C, H, L, M, U and must come out as U, M, L, H, C. Both patients have
        // the same date text, so the groups are told apart by the patient text, and they stay in
        // the order they came in.
        for (const QChar kind : {u'C', u'H', u'L', u'M', u'U'}) {
            DraftItem i = item(patient + QStringLiteral(" ") + kind, kind, day);
            i.patientText = patient;
            i.dateText = QStringLiteral("10.3.2026 9:00:00");
            items.append(i);
        }
    }
    GroupItemsByVisit(items);
    EXPECT_EQ(names(items),
              QStringList({"pes Rex U", "pes Rex M", "pes Rex L", "pes Rex H", "pes Rex C", "kočka Micka U",
                           "kočka Micka M", "kočka Micka L", "kočka Micka H", "kočka Micka C"}));
}

}  // namespace
}  // namespace karmo
