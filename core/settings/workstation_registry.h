#pragma once

#include <QString>
#include <memory>

class QSettings;

namespace karmo {

// The workstation's settings key "SOFTWARE\KARMO": where a workstation finds a shared database
// ("datadir", "charset"), the database user name ("dbuser") and the restore folder ("RestoreDir").
// No password is ever kept here (those live in credentials.ini).
//
// On Windows the values live in the registry; elsewhere in the ini file QSettings keeps for the
// organisation "KARMO" (section [General]), written through IniFile so that a write changes only
// its own line: comments and lines added by hand survive, and a damaged file is left as it is.
class WorkstationRegistry {
  public:
    // The workstation's own settings.
    WorkstationRegistry();
    // Settings kept in one ini file (tests, portable installations).
    explicit WorkstationRegistry(const QString& iniPath);
    ~WorkstationRegistry();

    QString value(const QString& name, const QString& defaultValue = {}) const;
    // False when the settings cannot be written (then nothing is written).
    bool setValue(const QString& name, const QString& value);

    static constexpr const char* kDataDir = "datadir";
    static constexpr const char* kCharset = "charset";
    static constexpr const char* kDatabaseUser = "dbuser";
    static constexpr const char* kRestoreDir = "RestoreDir";

  private:
    QString iniPath_;                      // empty when the values live in the Windows registry
    std::unique_ptr<QSettings> registry_;  // the Windows registry
};

}  // namespace karmo
