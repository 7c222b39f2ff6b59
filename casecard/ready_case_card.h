#pragma once

class QWidget;

namespace karmo {

struct CommandContext;
class TfKartaPripadu;

// The case card built ahead. Building its widgets costs several times what its opening reads, and
// a receptionist opens cards all day: so one card is built while the program waits for the user
// (once the card index is up, and again after each card closed), and the next opening only fills
// it. The card kept ready belongs to the main window, the owner of the window host; where the host
// has no owner window nothing is kept and each opening builds its card. A card serves one opening
// and is freed after it, so nothing of one case stays for the next; a card built for another user
// or database is not used, and one built before the language changed is built again. With the
// first card built for a user and database, the engine prepares what an opening reads (the first
// preparing of those statements costs more than their run).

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
