#pragma once

#include <QString>

namespace karmo {

// Secrets of the installation (the database server's password, SMTP and outside services) in
// credentials.ini in the home folder. The file is created readable and writable by its owner
// only. Values are never shown, logged or copied elsewhere.
class Credentials {
  public:
    explicit Credentials(QString path);

    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    bool setValue(const QString& section, const QString& key, const QString& value);

    // The database server's password; the installation default when none is set.
    QString databasePassword() const;

  private:
    QString path_;
};

}  // namespace karmo
