#pragma once

#include <QString>

namespace karmo {

// Secrets of the installation (the database server's password, SMTP and outside services) in
// credentials.ini in the home folder. The file is created readable and writable by its owner
// only, and a file found readable by others is made so when it is loaded. Values are never
// shown, logged or copied elsewhere. Writes keep the file's comments and other lines.
class Credentials {
  public:
    explicit Credentials(QString path);

    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    bool setValue(const QString& section, const QString& key, const QString& value);

    // The database server's password; the installation default when none is set.
    QString databasePassword() const;

    // True when the file was open to other users when loaded and has been made private (a
    // warning went to the log; the caller may tell the user, whose secrets may be known).
    bool permissionsTightened() const { return permissionsTightened_; }

  private:
    QString path_;
    bool permissionsTightened_ = false;
};

}  // namespace karmo
