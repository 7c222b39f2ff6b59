#include "core/settings/workstation_registry.h"

#include <QSettings>

namespace karmo {

WorkstationRegistry::WorkstationRegistry()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QStringLiteral("KARMO"), QStringLiteral("KARMO"))) {}

WorkstationRegistry::WorkstationRegistry(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

WorkstationRegistry::~WorkstationRegistry() = default;

QString WorkstationRegistry::value(const QString& name, const QString& defaultValue) const {
    return settings_->value(name, defaultValue).toString();
}

bool WorkstationRegistry::setValue(const QString& name, const QString& value) {
    if (!settings_->isWritable())
        return false;
    settings_->setValue(name, value);
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

}  // namespace karmo
