#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace karmo {

class Session;

// The switches of the settings menus. Each one writes first and changes the session (and so the
// tick, which shows the session's value) only after its value was stored: a failed write is
// reported and leaves the option as it was.

// A switch stored as 0 or 1 in a column of `config`; the tick shows the session's value.
struct ColumnToggle {
    const char* item;    // the menu item
    const char* column;  // the column of `config`
    bool (*get)(const Session&);
    void (*set)(Session&, bool);
    bool stored(bool ticked) const { return inverse ? !ticked : ticked; }
    bool inverse = false;  // the column holds 1 when the item is unticked
};
const std::vector<ColumnToggle>& ColumnToggles();

// A switch kept in one bit of `config.binsets`.
struct BitToggle {
    const char* item;
    int bit;
};
const std::vector<BitToggle>& BitToggles();

// Flips the column option: the other value is written to its column, then set in the session.
bool FlipColumnOption(Session& session, const ColumnToggle& toggle);
// Sets or clears one bit of `config.binsets` in one statement, so that workstations changing
// different bits keep each other's; then the session's bit. `beforeApplied` runs after the write
// and before the session changes (e.g. storing what the old value still allows).
bool SetConfigBit(Session& session, int bit, bool on, const std::function<void()>& beforeApplied = {});
// "Tisknout pozvánky": bit 0 of `config.pozvanky`, set or cleared the same way; its other bits stay.
bool SetInvitationsBit(Session& session, bool on);

// A workstation switch of Karmo.ini [settings]: written as 0 or 1 when the file exists (without
// it the switch holds for the running program only), then set in the session.
bool SetIniSwitch(Session& session, const QString& key, bool& field, bool on);

// The copy counts of delivery notes (units of PrintCopies) and invoices (its hundreds): asked
// with the current count; a confirmed count above 0 replaces it. Karmo.ini [settings] kopie is
// written afterwards, also after a cancel.
void AskDeliveryNoteCopies(Session& session);
void AskInvoiceCopies(Session& session);

// The label template: a file of Sablony/Stitky chosen in the file dialog, stored by its name alone
// in Karmo.ini [settings] Stitky (only when the file exists).
void ChooseLabelTemplate(Session& session);

}  // namespace karmo
