#include "lab/dasta.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/schema_registry.h"
#include "core/db/sql_error.h"

namespace karmo {

namespace {

QString dastaImportText(const char* text) {
    return QCoreApplication::translate("karmo::TfDasta", text);
}

}  // namespace

// ---- The stored results -------------------------------------------------------------------------

DastaResults::DastaResults(Session& session)
    : session_(session), connection_(QStringLiteral("dasta-") + QUuid::createUuid().toString()) {}

DastaResults::~DastaResults() {
    if (!tried_)
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

bool DastaResults::ensureOpen() {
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

std::optional<Rows> DastaResults::list() {
    const QString statement =
        QStringLiteral("SELECT zvire, klient, datnar, sex, datum, id FROM Vantor ORDER BY id");
    if (!ensureOpen())
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (!query.exec(statement)) {
        ReportSqlError(session_, statement, query.lastError().text());
        return std::nullopt;
    }
    Rows rows;
    while (query.next())
        rows.append(query.record());
    return rows;
}

std::optional<QString> DastaResults::text(int id) {
    const QString statement = QStringLiteral("SELECT vysledek FROM Vantor WHERE id = ?");
    if (!ensureOpen())
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    bool ok = query.prepare(statement);
    if (ok) {
        query.addBindValue(id);
        ok = query.exec();
    }
    if (!ok) {
        ReportSqlError(session_, statement, query.lastError().text());
        return std::nullopt;
    }
    return query.next() ? query.value(0).toString() : QString();
}

bool DastaResults::replace(const QList<DastaResult>& results) {
    if (!ensureOpen())
        return false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QString failed;
    QString message;
    if (!db.transaction()) {
        ReportSqlError(session_, QStringLiteral("BEGIN"), db.lastError().text());
        return false;
    }
    {
        QSqlQuery query(db);
        const QString clear = QStringLiteral("DELETE FROM Vantor");
        const QString insert = QStringLiteral(
            "INSERT INTO Vantor (zvire, klient, datnar, sex, datum, vysledek, id) VALUES (?, ?, ?, ?, ?, ?, "
            "?)");
        if (!query.exec(clear)) {
            failed = clear;
            message = query.lastError().text();
        } else if (!query.prepare(insert)) {
            failed = insert;
            message = query.lastError().text();
        } else {
            for (const DastaResult& r : results) {
                for (const QString& value : {r.zvire, r.klient, r.datnar, r.sex, r.datum, r.vysledek})
                    query.addBindValue(value);
                query.addBindValue(r.id);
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
    if (failed.isEmpty()) {
        failed = QStringLiteral("COMMIT");
        message = db.lastError().text();
    }
    db.rollback();
    ReportSqlError(session_, failed, message);
    return false;
}

std::optional<int> ImportDastaFile(Session& session, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        session.ui.message(Severity::Error,
                           dastaImportText(QT_TRANSLATE_NOOP("karmo::TfDasta", "Soubor %1 nelze přečíst: %2"))
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
        return std::nullopt;
    }
    const DastaFile parsed = ParseDasta(file.readAll());
    if (!parsed.ok()) {
        session.ui.message(
            Severity::Error,
            dastaImportText(QT_TRANSLATE_NOOP("karmo::TfDasta", "Soubor %1 nelze načíst, řádek %2: %3"))
                    .arg(QDir::toNativeSeparators(path))
                    .arg(parsed.errorLine)
                    .arg(parsed.error) +
                QStringLiteral("\r\n") +
                dastaImportText(
                    QT_TRANSLATE_NOOP("karmo::TfDasta", "Výsledky předchozího načtení zůstávají.")));
        return std::nullopt;
    }
    DastaResults stored(session);
    if (!stored.replace(parsed.results))
        return std::nullopt;
    return int(parsed.results.size());
}

}  // namespace karmo
