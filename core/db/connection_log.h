#pragma once

namespace karmo {

class Session;

// Opens (start = 1) or closes (any other value) the connection-log rows of the current user on
// this workstation. A workstation is told by its address (Karmo.ini [global] IP); all those
// without one count as one workstation.
void WriteConnectionLog(Session& session, int start);

// True when the user has an open connection-log row on another workstation; with `showMessage`
// the user is told where. A failing query counts as not connected, so a broken log never
// blocks a login.
bool IsUserConnectedElsewhere(Session& session, int userId, bool showMessage);

}  // namespace karmo
