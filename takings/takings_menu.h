#pragma once

// The handlers of the takings items of the accounting menu, for the commands and their tests.
namespace karmo {

struct CommandContext;

// "Tržba za období" and, with `byPrefix`, "Tržba za období dle prefixu": the period asked for and
// checked as every accounting report checks it, the prefix of one number series for the second
// item, and "Kniha příjmů" of the period in the layout of the period's VAT regime. Nothing is
// shown when anything it prints could not be read (reported).
void TrzbaClick(CommandContext& c, bool byPrefix);

}  // namespace karmo
