#include "core/base/help.h"

#include <QCoreApplication>
#include <QFile>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"

namespace karmo {

void ShowHelp(Session& session, int) {
    const QString file = session.paths.file(QStringLiteral("Karmo.hlp"));
    if (QFile::exists(file) && session.ui.openWithAssociatedProgram(file))
        return;
    session.ui.message(Severity::Information,
                       QCoreApplication::translate("Help", "Soubor nápovědy %1 nelze otevřít.").arg(file));
}

}  // namespace karmo
