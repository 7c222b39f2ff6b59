#pragma once

#include <QString>
#include <QStringList>

namespace karmo {

class Interaction;

// Secrets of the installation (the database server's password, SMTP and outside services) in
// credentials.ini in the home folder. The file is created readable and writable by its owner
// only, and a file found readable by others is made so when it is loaded. Values are never
// shown, logged or copied elsewhere. Writes keep the file's comments and other lines.
class Credentials {
  public:
    explicit Credentials(QString path);

    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    bool setValue(const QString& section, const QString& key, const QString& value);

    // The database server's password; the installation default when the file or its key is
    // missing. Empty when the file exists but cannot be read or is damaged: a password the
    // practice set is never replaced by the default one, so a server refuses the login instead of
    // being tried with a password nobody chose (a local database asks for none).
    QString databasePassword() const;

    // Why the file cannot be used (it cannot be read, or it is damaged), in Czech with the file's
    // name; empty when it was read or does not exist. Looked at again on each call.
    QString problem() const;

    // True when the file was open to other users when loaded and has been made private (a
    // warning went to the log; the caller may tell the user, whose secrets may be known).
    bool permissionsTightened() const { return permissionsTightened_; }
    // True when the file is open to other users and could not be made private.
    bool permissionsOpen() const { return permissionsOpen_; }

    // What the user is told about the file when the program starts: that it was made private,
    // that it could not be, or why it cannot be used; each says what to do.
    QStringList startupNotices() const;

  private:
    QString path_;
    bool permissionsTightened_ = false;
    bool permissionsOpen_ = false;
};

// Shows each of the credentials' start-up notices as a warning.
void ReportCredentialsAtStart(const Credentials& credentials, Interaction& ui);

}  // namespace karmo
