/*
 * Stores references to services that must outlive the session, and ends the program on request.
 */
#include "core/base/session.h"

#include "core/base/interaction.h"

namespace karmo {

Session::Session(Database& db_, Interaction& ui_, Clock& clock_, const Paths& paths_)
    : db(db_), ui(ui_), clock(clock_), paths(paths_) {}

void Session::requestTermination() {
    // Set first, so that code reached through the call below already sees it.
    TerminationRequested = true;
    ui.terminateApplication();
}

}  // namespace karmo
