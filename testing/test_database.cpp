/*
 * Builds one template database per process on first use and gives each test database its own file
 * copy of it. The base constructor prepares folders and the session without connecting. The
 * derived constructor then copies the template and opens the connection, which the base destructor
 * closes.
 */
#include "testing/test_database.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "core/db/database_setup.h"
#include "core/db/sql_error.h"

namespace karmo::testing {

namespace {

QTemporaryDir& templateHome() {
    static QTemporaryDir dir;
    return dir;
}

}  // namespace

QString TestDatabase::templateFile() {
    // If the lambda throws, the static stays uninitialised and the next call tries again.
    static const QString file = [] {
        const QString dataFolder = templateHome().path() + QStringLiteral("/Data/");
        Database db;
        QString lastFailure;
        db.setErrorReporter(
            [&](const QString& sql, const QString& message) { lastFailure = sql + "\n" + message; });
        QString error;
        if (!CreatePracticeDatabase(db, dataFolder, DatabaseLogin{}, QString::fromLatin1(kAdminPassword),
                                    &error))
            throw std::runtime_error((error + "\n" + lastFailure).toStdString());
        // Closed first, so that copies are taken from a file this connection no longer holds.
        db.close();
        return dataFolder + QLatin1String(Paths::kDatabaseFileName);
    }();
    return file;
}

SessionHome::SessionHome() : paths_(home_.path()) {
    QDir().mkpath(paths_.dataFolder());
    QDir().mkpath(paths_.tempFolder());
    session_ = std::make_unique<Session>(db_, ui_, clock_, paths_);
    InstallSqlErrorReporting(*session_);
}

SessionHome::~SessionHome() {
    // Runs before members are destroyed, so the session still exists and the home folder is
    // removed only after the connection closes.
    db_.close();
}

TestDatabase::TestDatabase() {
    const QString target = paths_.dataFolder() + QLatin1String(Paths::kDatabaseFileName);
    // QFile::copy never overwrites, so an existing target also ends here.
    if (!QFile::copy(templateFile(), target))
        throw std::runtime_error("cannot copy the template database");
    // The copy takes over the template's permissions; this sets owner read and write regardless.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    if (!db_.open(paths_.dataFolder(), DatabaseLogin{}))
        throw std::runtime_error(db_.lastOpenError().toStdString());
}

}  // namespace karmo::testing
