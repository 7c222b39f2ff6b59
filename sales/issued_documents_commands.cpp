// The accounting menu's list of issued documents.
#include <algorithm>

#include "core/base/clock.h"
#include "core/base/session.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/routines/numbering.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "sales/issued_documents_list.h"

namespace karmo {

namespace {

void idcShow(CommandContext& c, const QDate& from, const QDate& to, bool periodMode) {
    TfDoklady list(c, from, to, periodMode);
    list.FormShow();
    ShowCentredModal(c, list);
}

// "Seznam vystavených dokladů": the accountant chooses the period, checked as every accounting list
// checks it, and lists it under the period's VAT regime. Another user gets his last days (a
// negative tuser.DocListLimit, from 1 January at the earliest) or his last documents, with the
// period last chosen in the period dialog for the sales slips he may see.
bool idcIssuedDocuments(CommandContext& c) {
    Session& s = c.session;
    TfObdobi& period = c.host.dialogs(s).fObdobi();
    if (HasRight(s, RightAccounting)) {
        if (!period.run())
            return false;
        const QString from = period.edit1();
        const QString to = period.edit2();
        RunInAccountingPeriod(s, from, to, [&] { idcShow(c, DateFromText(from), DateFromText(to), false); });
        return false;
    }
    const int limit = s.CurrentUser.DocListLimit;
    if (limit < 0) {
        const QDate today = s.clock.today();
        const QDate from = std::max(today.addDays(1 + limit), QDate(today.year(), 1, 1));
        idcShow(c, from, today, true);
        return false;
    }
    idcShow(c, DateFromText(period.edit1()), DateFromText(period.edit2()), false);
    return false;
}

}  // namespace

KARMO_REGISTER_OPENERS(Subsystem::Takings, {
                                               {QStringLiteral("SeznamDokladu"),
                                                QStringLiteral("TfDoklady"),
                                                Opener::Life::PerUse,
                                                {},
                                                idcIssuedDocuments,
                                                {}},
                                           });

}  // namespace karmo
