/*
 * Runs SFakturaClick and the collective invoice window on a fixture practice and checks what
 * reaches the document composer and the prints after it. The fakes keep each compose request in
 * `composed` and add one text per print to `followUps`, while `posted` is the number the composer
 * answers with. A variant that asks for a period needs its dialog answer queued before the click.
 * The tests also look at the dialog afterwards, because the click leaves a start date in it.
 */
#include <gtest/gtest.h>

#include "core/base/session.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/window_host.h"
#include "core/users/user_rights.h"
#include "invoicing/windows.h"
#include "sales/windows.h"
#include "takings/collective_invoice.h"
#include "takings/tests/takings_support.h"
#include "takings/windows.h"

namespace karmo {
namespace {

using namespace testing;

// The composer and the follow-up prints are fakes that record what they were asked.
class CollectiveInvoiceTest : public ::testing::Test, protected PracticeFixture {
  protected:
    CollectiveInvoiceTest() : PracticeFixture({.withVisit = false}) {
        registerWindow(main.registry, invoicing::DocumentComposer,
                       [this](CommandContext&, const invoicing::ComposeRequest& r) {
                           // `posted` is read when the composer is called, so a test can change it
                           // between clicks; an empty text plays a composer that posted nothing.
                           composed.push_back(r);
                           return std::optional<invoicing::ComposeResult>(invoicing::ComposeResult{posted});
                       });
        registerWindow(main.registry, sales::DeliveryNoteOverview,
                       [this](CommandContext&, const sales::DeliveryNoteOverviewRequest& r) {
                           followUps << "overview " + r.docNumber;
                           return std::optional<Nothing>(Nothing{});
                       });
        registerWindow(main.registry, sales::DeliveryNotePrint,
                       [this](CommandContext&, const sales::DeliveryNotePrintRequest& r) {
                           // The VAT flag goes into the text as 1 or 0, hence "vat 1" in the
                           // expected follow-ups.
                           followUps << QString("notes %1 vat %2 copies %3")
                                            .arg(r.docNumber)
                                            .arg(r.withVat)
                                            .arg(r.copies);
                           return std::optional<Nothing>(Nothing{});
                       });
        registerWindow(main.registry, sales::ItemBreakdown,
                       [this](CommandContext&, const sales::ItemBreakdownRequest& r) {
                           followUps << QString("breakdown %1 herd %2").arg(r.docNumber).arg(r.byHerdAnimal);
                           return std::optional<Nothing>(Nothing{});
                       });
        // With 203 in the setting, the delivery-note print is expected to be asked for 3 copies.
        s.Workstation.PrintCopies = 203;
        s.CurrentUser.PracticeVatPayer = true;
    }

    // The same dialog the click uses, so its start date can be read once the click is over.
    TfObcasi& period() { return main.windowHost.dialogs(s).fObcasi(); }
    // Queues the answer to the next dialog, so it is called before the click. The times 08:00 and
    // 18:00 differ from the borders of a whole day, which shows whether typed times reach the
    // composer.
    void answerPeriod(const QString& from, const QString& to) {
        AnswerNextModal(ui(), [from, to](FormDriver& d) {
            d.type("Datum1", from);
            d.type("cas1", "08:00:00");
            d.type("Datum2", to);
            d.type("cas2", "18:00:00");
            d.click("OKBtn");
        });
    }
    // The ASSERT leaves just this helper when the insert fails; the test itself goes on.
    void lock(const char* address, int ofOwner) {
        ASSERT_TRUE(db().execute(Sql("INSERT INTO ZamkyPr (IPaddress, majitel) VALUES (:ip, :m)")
                                     .bind("ip", QString(address))
                                     .bind("m", ofOwner)));
    }

    QString posted = "F26000007";
    QList<invoicing::ComposeRequest> composed;
    QStringList followUps;
};

// What stops the invoice before the composer: a case card of the owner open elsewhere (only while
// locks are on), no user confirmation, neither right, a period over two years.
TEST_F(CollectiveInvoiceTest, TheChecksBeforeTheComposer) {
    lock("10.0.0.3", owner);
    lock("10.0.0.2", owner);
    lock("10.0.0.9", owner + 1);
    s.Settings.VisitLocksOn = true;
    EXPECT_TRUE(SFakturaClick(c, CollectiveYear, owner).isEmpty());
    EXPECT_EQ(ui().lastMessage(),
              "Pro sestavení sběrné faktury nesmí být otevřena\r\n"
              "na žádném z klientů karta případu aktuálního majitele.\r\n"
              "Zavřete nejprve kartu případu na klientech 10.0.0.2, 10.0.0.3 a operaci opakujte.");
    EXPECT_TRUE(composed.isEmpty());

    // Locks off: the table is not looked at.
    s.Settings.VisitLocksOn = false;
    // The lock rows are still in the table, so the invoice passes because of the setting alone.
    EXPECT_EQ(SFakturaClick(c, CollectiveYear, owner), "F26000007");
    EXPECT_EQ(composed.size(), 1);

    // The user confirmation refused.
    s.Settings.VisitAuthorisation = true;
    // Plays the confirmation dialog closed without consent; the count staying at 1 shows that the
    // composer was not reached.
    ui().modalRuns.push_back([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_TRUE(SFakturaClick(c, CollectiveYear, owner).isEmpty());
    EXPECT_EQ(composed.size(), 1);
    // Off again, so that the refusals below come from the rights and the period.
    s.Settings.VisitAuthorisation = false;

    // Billing alone is enough; treating is not.
    s.CurrentUser.Rights = RightTreat;
    // Cleared so that the text read next cannot be one left by an earlier step.
    ui().messages.clear();
    EXPECT_TRUE(SFakturaClick(c, CollectiveYear, owner).isEmpty());
    EXPECT_EQ(ui().lastMessage(), "Nemáte oprávnění pro tuto operaci.");
    s.CurrentUser.Rights = RightBilling;
    EXPECT_EQ(SFakturaClick(c, CollectiveYear, owner), "F26000007");
    EXPECT_EQ(composed.size(), 2);

    // 15 December to 10 January.
    answerPeriod("15.12.2025", "10.01.2026");
    // The period is shorter than a month; it is refused because its two dates lie in different
    // years.
    EXPECT_TRUE(SFakturaClick(c, CollectivePeriod, owner).isEmpty());
    EXPECT_EQ(ui().lastMessage(), "Sběrnou fakturu lze vystavit pouze v rámci jednoho zdaňovacího období (roku).");
    EXPECT_EQ(composed.size(), 2);
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

// The composer bills the owner's period: asked, or the year up to today; on 1 January that one day.
TEST_F(CollectiveInvoiceTest, ThePeriodGivenToTheComposer) {
    answerPeriod("01.02.2026", "28.02.2026");
    SFakturaClick(c, CollectivePeriodNotes, owner);
    // The quarter to eight must not show in the result: the yearly variant is expected to bill
    // from 00:00:00 to 23:59:59.
    t.clock().set(QDateTime(QDate(2027, 1, 1), QTime(7, 45)));
    SFakturaClick(c, CollectiveYearNotes, owner);
    ASSERT_EQ(composed.size(), 2);
    EXPECT_EQ(composed[0].mode, invoicing::ComposeMode::OwnerPeriod);
    EXPECT_EQ(composed[0].ownerId, owner);
    // An asked period keeps the times typed in the dialog and is not widened to whole days.
    EXPECT_EQ(composed[0].from, QDateTime(QDate(2026, 2, 1), QTime(8, 0)));
    EXPECT_EQ(composed[0].to, QDateTime(QDate(2026, 2, 28), QTime(18, 0)));
    EXPECT_EQ(composed[1].from, QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    EXPECT_EQ(composed[1].to, QDateTime(QDate(2027, 1, 1), QTime(23, 59, 59)));
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

// The follow-up report of each variant for the posted document, none when nothing was posted; the
// yearly variants with the overview leave today as the period's start.
TEST_F(CollectiveInvoiceTest, TheFollowUpOfEachVariant) {
    // `startAfter` is the first date the dialog holds after the click. With the clock at
    // 15.03.2026, CollectiveYear leaves that day there, while CollectiveYearNotes leaves
    // 01.01.2026.
    const struct {
        int variant;
        QString followUp;
        QString startAfter;
    } cases[] = {
        {CollectivePeriod, {}, "01.02.2026"},
        {CollectiveYear, {}, "15.03.2026"},
        {CollectivePeriodNoteOverview, "overview F26000007", "01.02.2026"},
        {CollectiveYearNoteOverview, "overview F26000007", "15.03.2026"},
        {CollectivePeriodNotes, "notes F26000007 vat 1 copies 3", "01.02.2026"},
        {CollectiveYearNotes, "notes F26000007 vat 1 copies 3", "01.01.2026"},
        {CollectivePeriodPerAnimal, "breakdown F26000007 herd 0", "01.02.2026"},
        {CollectiveYearPerAnimal, "breakdown F26000007 herd 0", "01.01.2026"},
        {CollectivePeriodPerHerdHead, "breakdown F26000007 herd 1", "01.02.2026"},
        {CollectiveYearPerHerdHead, "breakdown F26000007 herd 1", "01.01.2026"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.variant);
        // Each variant runs with a posted document and without one. The click returns the
        // composer's number both times, and the start date left in the dialog is the same.
        for (const QString& number : {QString("F26000007"), QString()}) {
            posted = number;
            followUps.clear();
            // The variants with an even number are the ones that ask for a period. An answer
            // queued for an odd one would stay behind for a later dialog, so a new variant has to
            // keep to this numbering.
            if (k.variant % 2 == 0)
                answerPeriod("01.02.2026", "28.02.2026");
            EXPECT_EQ(SFakturaClick(c, k.variant, owner), number);
            EXPECT_EQ(followUps, number.isEmpty() || k.followUp.isEmpty() ? QStringList() : QStringList{k.followUp});
            EXPECT_EQ(period().datum1(), k.startAfter);
        }
    }
    // The non-payer's delivery notes.
    s.CurrentUser.PracticeVatPayer = false;
    // Set again because the loop ended with the empty number, after which no print would follow.
    posted = "F26000007";
    followUps.clear();
    SFakturaClick(c, CollectiveYearNotes, owner);
    EXPECT_EQ(followUps, QStringList{"notes F26000007 vat 0 copies 3"});
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

// The appointment book's cash-desk row bills the year up to today and prints nothing after.
TEST_F(CollectiveInvoiceTest, FromTheAppointmentBook) {
    // A second registry holds the real windows, and the fixture's registry passes just this one on
    // to it. The composer and the prints opened from there still reach the fakes.
    WindowRegistry windows;
    windows.addRegistered();
    registerWindow(main.registry, takings::CollectiveInvoice,
                   [&windows](CommandContext& context, const takings::CollectiveInvoiceRequest& r) {
                       return windows.open(takings::CollectiveInvoice, context, r);
                   });
    const QDate today(2026, 3, 15);
    // The start is left empty on purpose: the composer is still expected to get 1 January of the
    // year.
    EXPECT_TRUE(main.registry.open(takings::CollectiveInvoice, c, {.ownerId = owner, .from = {}, .to = today}));
    ASSERT_EQ(composed.size(), 1);
    EXPECT_EQ(composed[0].from, QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    EXPECT_EQ(composed[0].to, QDateTime(today, QTime(23, 59, 59)));
    EXPECT_TRUE(followUps.isEmpty());
    // The card index is refreshed once after the billing.
    EXPECT_EQ(main.count("refreshCardIndex"), 1);
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

}  // namespace
}  // namespace karmo
