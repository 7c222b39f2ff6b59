#include "core/settings/credentials.h"

#include <QFile>
#include <QtGlobal>

#include "core/settings/ini_file.h"

namespace karmo {

namespace {
// The password the database server is set up with by default; an installation that changes it
// writes [database] password into credentials.ini.
constexpr const char* kDefaultDatabasePassword = "plumtrees";

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
}  // namespace

Credentials::Credentials(QString path) : path_(std::move(path)) {
    if (!QFile::exists(path_) || !(QFile::permissions(path_) & kOthers))
        return;
    permissionsTightened_ = QFile::setPermissions(path_, kOwnerOnly);
    if (permissionsTightened_)
        qWarning("%s could be read by other users; it is now readable by its owner only.", qPrintable(path_));
    else
        qWarning("%s can be read by other users and could not be made private.", qPrintable(path_));
}

QString Credentials::value(const QString& section, const QString& key, const QString& defaultValue) const {
    return IniFile(path_).readString(section, key, defaultValue);
}

bool Credentials::setValue(const QString& section, const QString& key, const QString& value) {
    if (!QFile::exists(path_)) {
        QFile create(path_);
        if (!create.open(QIODevice::WriteOnly))
            return false;
        create.close();
    }
    QFile::setPermissions(path_, kOwnerOnly);
    const bool written = IniFile(path_).writeString(section, key, value);
    QFile::setPermissions(path_, kOwnerOnly);
    return written;
}

QString Credentials::databasePassword() const {
    return value(QStringLiteral("database"), QStringLiteral("password"),
                 QString::fromLatin1(kDefaultDatabasePassword));
}

}  // namespace karmo
