#pragma once

#include <QString>
#include <QStringList>

namespace karmo {

class Paths;
class Session;

// True when `path` lies inside `folder` (at any depth), after links and "." / ".." are resolved.
bool IsPathInsideFolder(const QString& path, const QString& folder);

// True when `path` lies inside one of the folders the program hands files from: its temp/ folder
// (the outputs it wrote), Sablony/ and the image folder (Karmo.ini [settings] obrazky, else
// Obrazky/). Links are resolved first, so a link cannot lead out of these folders.
bool IsOpenablePath(const Session& session, const QString& path);

// Opens a file with the program the desktop associates with it, through the session's
// interaction. Only files inside the folders of IsOpenablePath are opened; any other path gives
// "Soubor <path> nelze otevřít." and false. A file the desktop has no program for gives a
// message that says so with the file's full path, and false.
bool ShellOpen(Session& session, const QString& path);

// Starts a program with its arguments, each handed over as it stands: never through a shell, so
// no argument is split or interpreted. The call does not wait. A failure shows
// "Chyba při vyvolání programu:" with the command and gives false.
bool StartProgram(Session& session, const QString& program, const QStringList& arguments);

// Lets the user pick a file in the spool folder and stores its folder as Karmo.ini
// [settings] spooldir. Without Karmo.ini it only says "Soubor Karmo.ini nenalezen!".
void ChooseSpoolDirectory(Session& session);

}  // namespace karmo
