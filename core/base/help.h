#pragma once

class QString;

namespace karmo {

class Session;

// Opens the program's help window at the page of `context`, the topic number a window asks for
// (0 the contents). A topic without a page of its own shows the contents with a notice. The help is
// read from karmo.qhc and karmo.qch beside the executable; when they are missing the user is told
// which file is missing.
void ShowHelp(Session& session, int context);

// The same with the help read from `folder`.
void ShowHelpFrom(Session& session, int context, const QString& folder);

}  // namespace karmo
