#include "core/base/program_launch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/settings/ini_file.h"

namespace karmo {

namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseSensitive;
#endif

// The path with links and "." / ".." resolved; for a path that does not exist, its cleaned
// absolute form.
QString ResolvedPath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

bool IsPathInsideFolder(const QString& path, const QString& folder) {
    if (path.isEmpty() || folder.isEmpty())
        return false;
    QString root = ResolvedPath(folder);
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return ResolvedPath(path).startsWith(root, kFileNameCase);
}

bool IsOpenablePath(const Session& session, const QString& path) {
    const QString images = session.Workstation.ImageFolder.isEmpty() ? session.paths.imagesFolder()
                                                                     : session.Workstation.ImageFolder;
    return IsPathInsideFolder(path, session.paths.tempFolder()) ||
           IsPathInsideFolder(path, session.paths.templatesFolder()) || IsPathInsideFolder(path, images);
}

bool ShellOpen(Session& session, const QString& path) {
    if (!IsOpenablePath(session, path) || !QFileInfo::exists(path)) {
        session.ui.message(Severity::Error,
                           tr("Soubor ") + QDir::toNativeSeparators(path) + tr(" nelze otevřít."));
        return false;
    }
    const QString file = ResolvedPath(path);
    if (!session.ui.openWithAssociatedProgram(file)) {
        // The file was written and stays where it is; the desktop only has no program for it (a
        // fresh system without xdg-open, say). The user needs its whole path to open it by hand.
        session.ui.message(Severity::Warning, tr("Soubor %1 nelze otevřít: k jeho typu není přiřazen "
                                                 "žádný program. Otevřete jej jiným programem.")
                                                  .arg(QDir::toNativeSeparators(file)));
        return false;
    }
    return true;
}

bool StartProgram(Session& session, const QString& program, const QStringList& arguments) {
    if (!program.isEmpty() && session.ui.startProgram(program, arguments))
        return true;
    const QString commandLine = (QStringList{program} + arguments).join(QLatin1Char(' '));
    session.ui.message(Severity::Error,
                       tr("Chyba při vyvolání programu:") + QStringLiteral("\r\n") + commandLine);
    return false;
}

void ChooseSpoolDirectory(Session& session) {
    // A workstation without Karmo.ini gets one with the chosen folder, as with its other settings.
    IniFile ini(session.paths.iniFile());
    const QString folder = ini.readString(QStringLiteral("settings"), QStringLiteral("spooldir"));
    const auto chosen = session.ui.openFileName(QString(), folder, QString(), tr("Všechny soubory (*)"));
    if (!chosen || chosen->isEmpty())
        return;
    QString chosenFolder = QFileInfo(*chosen).absolutePath();
    if (!chosenFolder.endsWith(QLatin1Char('/')))
        chosenFolder += QLatin1Char('/');
    ini.writeString(QStringLiteral("settings"), QStringLiteral("spooldir"),
                    QDir::toNativeSeparators(chosenFolder));
}

}  // namespace karmo
