/*
 * Bills one owner's visits of a period on a single document: SFakturaClick runs its checks,
 * settles the period, opens the composer window and, once a number comes back, a report chosen by
 * the variant. A check that fails ends the run with an empty string before the composer opens. The
 * user switch has to precede the rights test. The period passes through the period dialog's
 * fields, which the yearly variants fill without showing the dialog.
 */
#include "takings/collective_invoice.h"

#include <QDateTime>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/routines/numbering.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "core/users/user_switch_dialog.h"
#include "invoicing/windows.h"
#include "sales/windows.h"

namespace karmo {

namespace {

// Variant 4 asks for the period, 5 takes the year, and so does -1, the cash-desk row.
bool asksPeriod(int variant) {
    return variant >= 0 && variant % 2 == 0;
}

// Whether a workstation has a case card of the owner open: its addresses are told and nothing is
// billed. A lock table that cannot be read stops it too (reported), since a card may be open.
bool ciOwnerHeld(Session& s, int ownerId) {
    // With the locks switched off the table is not read and the owner counts as free.
    if (!s.Settings.VisitLocksOn)
        return false;
    const auto rows = s.db.select(
        Sql(QStringLiteral("SELECT IPaddress FROM ZamkyPr WHERE majitel = :majitel ORDER BY IPaddress"))
            .bind("majitel", ownerId));
    if (!rows)
        return true;
    if (rows->isEmpty())
        return false;
    QStringList addresses;
    for (const Row& row : *rows)
        addresses << row.value(0).toString();
    s.ui.message(Severity::Warning, tr("Pro sestavení sběrné faktury nesmí být otevřena") + QStringLiteral("\r\n") +
                                        tr("na žádném z klientů karta případu aktuálního majitele.") +
                                        QStringLiteral("\r\n") + tr("Zavřete nejprve kartu případu na klientech ") +
                                        addresses.join(QStringLiteral(", ")) + tr(" a operaci opakujte."));
    return true;
}

// The period and yearly variants of a pair share one report, as the document's number is enough to
// find it: 6 and 7 both open the breakdown with byHerdAnimal false. Variants 0, 1 and -1 reach the
// default and open nothing.
void ciFollowUp(CommandContext& c, int variant, const QString& number) {
    Session& s = c.session;
    switch (variant) {
        case CollectivePeriodNoteOverview:
        case CollectiveYearNoteOverview:
            c.windows.open(sales::DeliveryNoteOverview, c, {.docNumber = number});
            break;
        case CollectivePeriodNotes:
        case CollectiveYearNotes:
            // The remainder keeps the last two decimal digits of the setting as the copies: 203
            // gives 3.
            c.windows.open(sales::DeliveryNotePrint, c,
                           {.scope = sales::DeliveryNoteScope::Document,
                            .docNumber = number,
                            .withVat = s.CurrentUser.PracticeVatPayer,
                            .copies = s.Workstation.PrintCopies % 100});
            break;
        case CollectivePeriodPerAnimal:
        case CollectiveYearPerAnimal:
            c.windows.open(sales::ItemBreakdown, c, {.docNumber = number, .byHerdAnimal = false});
            break;
        case CollectivePeriodPerHerdHead:
        case CollectiveYearPerHerdHead:
            c.windows.open(sales::ItemBreakdown, c, {.docNumber = number, .byHerdAnimal = true});
            break;
        default:
            break;
    }
}

}  // namespace

QString SFakturaClick(CommandContext& c, int variant, int ownerId) {
    Session& s = c.session;
    if (!c.windows.has(invoicing::DocumentComposer))
        return {};
    if (ciOwnerHeld(s, ownerId))
        return {};
    // Comes before the rights test, so that the rights judged are those of the user the session
    // has after the switch.
    if (s.Settings.VisitAuthorisation && !SwitchUser(s))
        return {};
    if (!HasRight(s, RightAccounting) && !HasRight(s, RightBilling)) {
        s.ui.message(Severity::Warning, tr("Nemáte oprávnění pro tuto operaci."));
        return {};
    }

    TfObcasi& period = c.host.dialogs(s).fObcasi();
    const QDate today = s.clock.today();
    const QString dateFormat = QStringLiteral("dd.MM.yyyy");
    if (asksPeriod(variant)) {
        if (!period.run())
            return {};
    } else {
        // On 14 March 2024 this gives 01.01.2024 00:00:00 to 14.03.2024 23:59:59. The texts must
        // keep the two formats that the parsing below reads back.
        period.setDatum1(QDate(today.year(), 1, 1).toString(dateFormat));
        period.setCas1(QStringLiteral("00:00:00"));
        period.setDatum2(today.toString(dateFormat));
        period.setCas2(QStringLiteral("23:59:59"));
    }
    const QString timeFormat = QStringLiteral("hh:mm:ss");
    const QDateTime from(QDate::fromString(period.datum1(), dateFormat),
                         QTime::fromString(period.cas1(), timeFormat));
    const QDateTime to(QDate::fromString(period.datum2(), dateFormat), QTime::fromString(period.cas2(), timeFormat));
    // Only a typed period can fail here: 15.12.2023 to 15.01.2024 is refused although it is just a
    // month long.
    if (from.date().year() != to.date().year()) {
        s.ui.message(Severity::Warning,
                     tr("Sběrnou fakturu lze vystavit pouze v rámci jednoho zdaňovacího období (roku)."));
        return {};
    }
    if (!LoadNextDocumentNumbers(s))
        return {};
    const auto result = c.windows.open(
        invoicing::DocumentComposer, c,
        {.mode = invoicing::ComposeMode::OwnerPeriod, .ownerId = ownerId, .from = from, .to = to});
    // The yearly variants with the delivery notes' overview leave today as the next period's start.
    if (variant == CollectiveYear || variant == CollectiveYearNoteOverview)
        period.setDatum1(today.toString(dateFormat));
    // Without a result or a posted number the text stays empty, and no follow-up report opens.
    const QString posted = result ? result->postedNumber : QString();
    if (!posted.isEmpty())
        ciFollowUp(c, variant, posted);
    return posted;
}

}  // namespace karmo
