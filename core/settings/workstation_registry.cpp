/*
 * Reads and writes named text values in one of two places, chosen at construction: `registry_`
 * when it is set, otherwise the ini file at `iniPath_`. Both value() and setValue() test
 * `registry_` first, so a constructor must set one of the two.
 */
#include "core/settings/workstation_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "core/settings/ini_file.h"

namespace karmo {

namespace {
// The section QSettings gives keys that belong to no group.
const QString kSection = QStringLiteral("General");
}  // namespace

WorkstationRegistry::WorkstationRegistry() {
    const QString organisation = QStringLiteral("KARMO");
#ifdef Q_OS_WIN
    registry_ = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation,
                                            organisation);
#else
    // This QSettings serves only to learn the file's path; reading and writing go through IniFile.
    iniPath_ =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, organisation, organisation).fileName();
#endif
}

WorkstationRegistry::WorkstationRegistry(const QString& iniPath) : iniPath_(iniPath) {}

// Defined here, where QSettings is a complete type, as the unique_ptr needs for deleting it.
WorkstationRegistry::~WorkstationRegistry() = default;

QString WorkstationRegistry::value(const QString& name, const QString& defaultValue) const {
    if (registry_)
        return registry_->value(name, defaultValue).toString();
    return IniFile(iniPath_).readString(kSection, name, defaultValue);
}

bool WorkstationRegistry::setValue(const QString& name, const QString& value) {
    if (registry_) {
        if (!registry_->isWritable())
            return false;
        registry_->setValue(name, value);
        // Writes at once, so that status() tells the outcome of this very write.
        registry_->sync();
        return registry_->status() == QSettings::NoError;
    }
    if (!QDir().mkpath(QFileInfo(iniPath_).absolutePath()))
        return false;
    return IniFile(iniPath_).writeString(kSection, name, value);
}

}  // namespace karmo
