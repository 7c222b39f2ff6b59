// The folder for report files, apart from the other stock routines: it reads the workstation's
// Karmo.ini, which the file readers built on their own (the delivery-file fuzzer) do not need.
#include <QDir>
#include <QFileInfo>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/settings/ini_file.h"
#include "stock/routines/stock_routines.h"

namespace karmo {

QString GetSpoolDirectory(Session& session) {
    QString folder;
    const IniFile ini(session.paths.iniFile());
    if (ini.exists())
        folder = ini.readString(QStringLiteral("settings"), QStringLiteral("spooldir"));
    // Only the check for a value ignores leading blanks; a value is used as it was written.
    bool blank = true;
    for (const QChar c : folder) {
        if (!c.isSpace()) {
            blank = false;
            break;
        }
    }
    if (blank)
        folder = session.paths.tempFolder();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (QFileInfo(folder).isDir())
        return folder;
    session.ui.message(Severity::Error,
                       tr("Adresář ") + QDir::toNativeSeparators(folder) + tr(" nenalezen!"));
    return {};
}

}  // namespace karmo
