#pragma once

#include <QDate>
#include <functional>
#include <optional>
#include <utility>

// The period the takings' lists ask for in the shared period dialog (fObdobi).
namespace karmo {

struct CommandContext;

// The period dialog's two dates once it is confirmed; nothing after a cancel.
std::optional<std::pair<QDate, QDate>> AskTakingsPeriod(CommandContext& c);

// The period dialog confirmed, then `work` with its dates under the period's VAT regime as
// RunInAccountingPeriod checks it; nothing runs after a cancel or a refused period.
void RunInAskedAccountingPeriod(CommandContext& c,
                                const std::function<void(const QDate& from, const QDate& to)>& work);

}  // namespace karmo
