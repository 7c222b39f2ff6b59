#pragma once

namespace karmo {

class Session;

// Opens the help file Karmo.hlp of the home folder with its associated viewer. The file opens as
// a whole: the topic numbers of the old help viewer have no meaning there, so `context` only
// records which topic the caller asks for. A missing file is said to the user.
void ShowHelp(Session& session, int context);

}  // namespace karmo
