#include "core/settings/credentials.h"

#include <QFile>
#include <QSettings>

namespace karmo {

namespace {
// The password the database server is set up with by default; an installation that changes it
// writes [database] password into credentials.ini.
constexpr const char* kDefaultDatabasePassword = "plumtrees";
}  // namespace

Credentials::Credentials(QString path) : path_(std::move(path)) {}

QString Credentials::value(const QString& section, const QString& key, const QString& defaultValue) const {
    if (!QFile::exists(path_))
        return defaultValue;
    QSettings file(path_, QSettings::IniFormat);
    return file.value(section + QLatin1Char('/') + key, defaultValue).toString();
}

bool Credentials::setValue(const QString& section, const QString& key, const QString& value) {
    if (!QFile::exists(path_)) {
        QFile create(path_);
        if (!create.open(QIODevice::WriteOnly))
            return false;
        create.close();
    }
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
    QSettings file(path_, QSettings::IniFormat);
    file.setValue(section + QLatin1Char('/') + key, value);
    file.sync();
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
    return file.status() == QSettings::NoError;
}

QString Credentials::databasePassword() const {
    return value(QStringLiteral("database"), QStringLiteral("password"),
                 QString::fromLatin1(kDefaultDatabasePassword));
}

}  // namespace karmo
