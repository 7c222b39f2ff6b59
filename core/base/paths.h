#pragma once

#include <QString>
#include <QStringList>

namespace karmo {

// The home folder of one installation and every path under it. The home folder is the
// `--home DIR` argument, else the environment variable KARMO_HOME, else the folder of the
// executable. Nothing else builds these paths.
class Paths {
  public:
    explicit Paths(QString homeFolder);

    // Resolves the home folder from the program's arguments and environment.
    static QString resolveHome(const QStringList& arguments, const QString& executableFolder);

    const QString& home() const { return home_; }
    QString iniFile() const;          // Karmo.ini
    QString credentialsFile() const;  // credentials.ini, readable only by its owner
    QString dataFolder() const;       // Data/, with a trailing separator
    QString tempFolder() const;       // temp/
    QString updateScript() const;     // temp/update.sql
    QString templatesFolder() const;  // Sablony/
    QString imagesFolder() const;     // Obrazky/
    QString localDatabase() const;    // the local single-user tables (SQLite)
    QString lockFile() const;         // the single-instance lock
    QString registryFile() const;     // where the workstation registry lives when it is a file
    // A path under the home folder; `relative` is written with '/'.
    QString file(const QString& relative) const;

    static constexpr const char* kDatabaseFileName = "karmo.gdb";

  private:
    QString home_;
};

}  // namespace karmo
