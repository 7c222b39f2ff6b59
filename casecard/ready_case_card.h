#pragma once

class QWidget;

namespace karmo {

struct CommandContext;
class TfKartaPripadu;

// The case card built ahead (core/plugin/built_ahead.h). Building its widgets costs several times
// what its opening reads, and a receptionist opens cards all day: one card is built once the card
// index is up, and again after each card closed. With the first card built for a user and database,
// the engine prepares what an opening reads (the first preparing of those statements costs more
// than their run).

// Builds a card for the next opening from `c` once the program is idle, unless one is ready.
void PrepareCaseCardWhenIdle(CommandContext& c);
// The card for an opening from `c`, a child of c.parent, owned by the caller: the ready one when
// it was built for c's session as it is now (its user, its database), else one built now.
TfKartaPripadu* CaseCardForOpening(CommandContext& c);
// After the opening of `card`: has the next card built at idle, and frees this one (where cards
// are built ahead, at idle too: nobody waits for it; elsewhere at once).
void ReleaseCaseCard(CommandContext& c, TfKartaPripadu* card);
// The card kept ready for openings from `c`, whatever it was built for; nullptr when none is.
QWidget* ReadyCaseCard(CommandContext& c);

}  // namespace karmo
