/*
 * Finds the home folder and builds the installation's paths from it. resolveHome() picks the
 * folder, the constructor fixes it as an absolute path, and the named getters append their part
 * through file(). Paths are only composed as text here: nothing is created or checked for
 * existence.
 */
#include "core/base/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace karmo {

// Made absolute once, so a later change of the working directory does not move the paths.
Paths::Paths(QString homeFolder) : home_(QDir::cleanPath(QDir(homeFolder).absolutePath())) {}

QString Paths::resolveHome(const QStringList& arguments, const QString& executableFolder) {
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // The first match wins; a trailing "--home" without a value is passed over.
        if (a == QLatin1String("--home") && i + 1 < arguments.size())
            return arguments[i + 1];
        // Drops the seven characters of the prefix: "--home=/srv/k" gives "/srv/k".
        if (a.startsWith(QLatin1String("--home=")))
            return a.mid(7);
    }
    const QString env = QProcessEnvironment::systemEnvironment().value(QStringLiteral("KARMO_HOME"));
    if (!env.isEmpty())
        return env;
    return executableFolder;
}

QString Paths::file(const QString& relative) const {
    return home_ + QLatin1Char('/') + relative;
}
QString Paths::iniFile() const {
    return file(QStringLiteral("Karmo.ini"));
}
QString Paths::credentialsFile() const {
    return file(QStringLiteral("credentials.ini"));
}
QString Paths::dataFolder() const {
    return file(QStringLiteral("Data/"));
}
QString Paths::tempFolder() const {
    return file(QStringLiteral("temp/"));
}
QString Paths::updateScript() const {
    return file(QStringLiteral("temp/update.sql"));
}
QString Paths::templatesFolder() const {
    return file(QStringLiteral("Sablony/"));
}
QString Paths::imagesFolder() const {
    return file(QStringLiteral("Obrazky/"));
}
QString Paths::localDatabase() const {
    return file(QStringLiteral("data/local/local.sqlite"));
}
QString Paths::lockFile() const {
    return file(QStringLiteral("karmo.lock"));
}
QString Paths::registryFile() const {
    return file(QStringLiteral("registry.ini"));
}

}  // namespace karmo
