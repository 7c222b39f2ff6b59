/*
 * Keeps a connection of its own to the local SQLite file and replaces the rows of a table there.
 * The connection is opened on first need, and the outcome of that one attempt is kept for the
 * object's lifetime. replaceRows works in one transaction, so a failure leaves the old rows in
 * place.
 */
#include "lab/local_table.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/schema_registry.h"
#include "core/db/sql_error.h"

namespace karmo {

// The UUID keeps names distinct; adding a connection under an existing name would replace the
// other one.
LocalTableConnection::LocalTableConnection(Session& session, const QString& prefix)
    : session_(session), connection_(prefix + QUuid::createUuid().toString()) {}

LocalTableConnection::~LocalTableConnection() {
    if (!tried_)
        return;
    {
        // This handle must go out of scope before removeDatabase, since Qt expects no handle to be
        // in use then.
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

bool LocalTableConnection::ensureOpen() {
    // A failed opening is not tried again, so its error is reported once and later calls just
    // return false.
    if (tried_)
        return open_;
    tried_ = true;
    const QString file = session_.paths.localDatabase();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(file);
    QString error;
    open_ = db.open() && SchemaRegistry::global().ensureLocal(db, &error);
    if (!open_)
        ReportSqlError(session_, file, error.isEmpty() ? db.lastError().text() : error);
    return open_;
}

// Does not open anything; ensureOpen() has to succeed first.
QSqlDatabase LocalTableConnection::db() const {
    return QSqlDatabase::database(connection_, false);
}

// With a count of 0 the table is simply emptied.
bool LocalTableConnection::replaceRows(const QString& table, const QString& insert, qsizetype count,
                                       const std::function<void(QSqlQuery&, qsizetype)>& bindRow) {
    if (!ensureOpen())
        return false;
    QSqlDatabase db = this->db();
    if (!db.transaction()) {
        ReportSqlError(session_, QStringLiteral("BEGIN"), db.lastError().text());
        return false;
    }
    QString failed;
    QString message;
    {
        // The query ends with this block, before the commit or rollback, so its statement is no
        // longer active.
        QSqlQuery query(db);
        const QString clear = QStringLiteral("DELETE FROM ") + table;
        if (!query.exec(clear)) {
            failed = clear;
            message = query.lastError().text();
        } else if (!query.prepare(insert)) {
            failed = insert;
            message = query.lastError().text();
        } else {
            for (qsizetype row = 0; row < count; ++row) {
                bindRow(query, row);
                if (!query.exec()) {
                    failed = insert;
                    message = query.lastError().text();
                    break;
                }
            }
        }
    }
    if (failed.isEmpty() && db.commit())
        return true;
    // No failed statement up to here means the commit itself failed. Its text is read before the
    // rollback, which could overwrite it.
    if (failed.isEmpty()) {
        failed = QStringLiteral("COMMIT");
        message = db.lastError().text();
    }
    db.rollback();
    ReportSqlError(session_, failed, message);
    return false;
}

}  // namespace karmo
