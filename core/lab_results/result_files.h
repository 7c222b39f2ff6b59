#pragma once

#include <QString>

// The files a laboratory or imaging result may name (`vysledky.soubor`): a path someone typed or
// picked, opened with the program the desktop associates with it. Every window that opens one
// asks here, so that one list of types and one message hold for all of them.
namespace karmo {

class Session;

// What a result's file is: none named, missing, of a type that is not opened (not a regular file,
// not on the list of document and picture types, or a program under such a name), or a document
// or picture that may be opened with its program.
enum class ResultFileCheck { None, Missing, RefusedType, Viewable };
ResultFileCheck CheckResultFile(const QString& path);

// "Soubor tohoto typu nelze otevřít.": what every opener says of a refused file.
QString RefusedResultFileText();

// Opens the file with its program after the check; otherwise says "Soubor nenalezen." or the
// refusal above and opens nothing; says so when the desktop has no program for it. False when
// nothing was opened.
bool OpenResultFile(Session& session, const QString& path);

}  // namespace karmo
