/*
 * Opens Karmo.hlp in the program associated with it, whatever topic number is passed, and names
 * the file in a message when it is missing or fails to open.
 */
#include "core/help.h"

#include <QCoreApplication>
#include <QFile>

#include "core/interaction.h"
#include "core/paths.h"
#include "core/session.h"

namespace karmo {

void ShowHelp(Session& session, int) {
    const QString file = session.paths.file(QStringLiteral("Karmo.hlp"));
    if (QFile::exists(file) && session.ui.openWithAssociatedProgram(file))
        return;
    session.ui.message(Severity::Information,
                       QCoreApplication::translate("Help", "Soubor nápovědy %1 nelze otevřít.").arg(file));
}

}  // namespace karmo
