/*
 * Runs the shared period dialog and turns its two text fields into dates, returned as they are or
 * passed to a callback through RunInAccountingPeriod, which decides whether the callback runs.
 */
#include "takings/takings_period.h"

#include "core/base/texts.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/routines/numbering.h"
#include "core/routines/routines.h"

namespace karmo {

std::optional<std::pair<QDate, QDate>> AskTakingsPeriod(CommandContext& c) {
    TfObdobi& period = c.host.dialogs(c.session).fObdobi();
    if (!period.run())
        return std::nullopt;
    // Neither date is checked here, nor their order; a report that must stay inside an accounting
    // period goes through RunInAskedAccountingPeriod instead.
    return std::pair{DateFromText(period.edit1()), DateFromText(period.edit2())};
}

void RunInAskedAccountingPeriod(CommandContext& c,
                                const std::function<void(const QDate& from, const QDate& to)>& work) {
    TfObdobi& period = c.host.dialogs(c.session).fObdobi();
    if (!period.run())
        return;
    // The period is checked on the texts as typed; the work gets them as dates.
    const QString fromText = period.edit1();
    const QString toText = period.edit2();
    RunInAccountingPeriod(c.session, fromText, toText,
                          [&] { work(DateFromText(fromText), DateFromText(toText)); });
}

}  // namespace karmo
