// The menu commands of the card index: the searches by chip, card, life and passport number and
// by case identifier, and the location of a chip read by the workstation's reader.
#include <QWidget>

#include "clients/card_index_panel.h"
#include "clients/id_search.h"
#include "clients/rfid_reader.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"

namespace karmo {

namespace {

CardIndexPanel* cardIndexOf(CommandContext& c) {
    return c.parent ? c.parent->findChild<CardIndexPanel*>() : nullptr;
}

void typedSearch(CommandContext& c, IdentifierKind kind) {
    CardIndexPanel* panel = cardIndexOf(c);
    if (!panel)
        return;
    if (SearchByTypedIdentifier(c.session, panel->cardIndex(), kind) != SearchOutcome::Found)
        return;
    if (kind == IdentifierKind::CaseIdent)
        panel->focusCaseGrid();
    else
        panel->focusPatientGrid();
}

void locateChip(CommandContext& c) {
    CardIndexPanel* panel = cardIndexOf(c);
    if (!panel)
        return;
    Session& s = c.session;
    // The message box keeps the event loop running: the reader's characters arrive meanwhile.
    const auto chip = ReadChipForLocation(s, panel->rfidReader(), [&s](const QString& message) {
        s.ui.message(Severity::Information, message);
    });
    if (chip && SearchByChip(s, panel->cardIndex(), *chip) == SearchOutcome::Found)
        panel->focusPatientGrid();
}

}  // namespace

KARMO_REGISTER_COMMANDS(Subsystem::Clients, [](SubsystemCommands& r) {
    r.add("VyhledaniPacienta", [](CommandContext& c) { typedSearch(c, IdentifierKind::Chip); });
    r.add("VyhledaniPacienta1", [](CommandContext& c) { typedSearch(c, IdentifierKind::CardNumber); });
    r.add("VyhledaniPacienta3", [](CommandContext& c) { typedSearch(c, IdentifierKind::LifeNumber); });
    r.add("VyhledaniPacienta2", [](CommandContext& c) { typedSearch(c, IdentifierKind::Passport); });
    r.add("VyhledaniPripadu", [](CommandContext& c) { typedSearch(c, IdentifierKind::CaseIdent); });
    r.add("LokalizaceRFID", locateChip);
});

}  // namespace karmo
