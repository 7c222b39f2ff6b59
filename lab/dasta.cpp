/*
 * Brings a laboratory's result file into the local table Vantor and reads it back.
 * ImportDastaFile() reads and parses the whole file first and calls DastaResults::replace() only
 * when parsing succeeded, so a bad file never reaches the table. list() gives the rows without
 * their result text, which text() fetches by id. The database methods open the local connection on
 * demand and use nullopt or false for failure.
 */
#include "lab/dasta.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/sql_error.h"

namespace karmo {

namespace {

// The context must be the same as in the QT_TRANSLATE_NOOP marks around the messages, or the
// lookup finds no translation.
QString dastaImportText(const char* text) {
    return QCoreApplication::translate("karmo::TfDasta", text);
}

}  // namespace

// ---- The stored results -------------------------------------------------------------------------

DastaResults::DastaResults(Session& session) : session_(session), local_(session, QStringLiteral("dasta-")) {}

std::optional<Rows> DastaResults::list() {
    // The text column is left out here; callers get it for a single row through text().
    const QString statement =
        QStringLiteral("SELECT zvire, klient, datnar, sex, datum, id FROM Vantor ORDER BY id");
    if (!local_.ensureOpen())
        return std::nullopt;
    QSqlQuery query(local_.db());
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
    if (!local_.ensureOpen())
        return std::nullopt;
    QSqlQuery query(local_.db());
    // One flag covers prepare and exec, so a failure of either reaches the same report, and
    // nothing is bound to a statement that was not prepared.
    bool ok = query.prepare(statement);
    if (ok) {
        query.addBindValue(id);
        ok = query.exec();
    }
    if (!ok) {
        ReportSqlError(session_, statement, query.lastError().text());
        return std::nullopt;
    }
    // A missing row gives an empty string, which callers can tell from the nullopt of a failed
    // query.
    return query.next() ? query.value(0).toString() : QString();
}

bool DastaResults::replace(const QList<DastaResult>& results) {
    const QString insert = QStringLiteral(
        "INSERT INTO Vantor (zvire, klient, datnar, sex, datum, vysledek, id) VALUES (?, ?, ?, ?, ?, ?, "
        "?)");
    // The callback binds one row's values by position, so their order must follow the column list
    // of the insert, with id last. It holds results by reference and is valid only during this
    // call.
    return local_.replaceRows(
        QStringLiteral("Vantor"), insert, results.size(), [&results](QSqlQuery& query, qsizetype row) {
            const DastaResult& r = results[row];
            for (const QString& value : {r.zvire, r.klient, r.datnar, r.sex, r.datum, r.vysledek})
                query.addBindValue(value);
            query.addBindValue(r.id);
        });
}

std::optional<int> ImportDastaFile(Session& session, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        session.ui.message(Severity::Error,
                           dastaImportText(QT_TRANSLATE_NOOP("karmo::TfDasta", "Soubor %1 nelze přečíst: %2"))
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
        return std::nullopt;
    }
    // ok() has to be checked before the results are used, as an error leaves the list empty and
    // replacing with it would clear the table.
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
    // No message is shown at this point; the caller learns of the failure from nullopt.
    if (!stored.replace(parsed.results))
        return std::nullopt;
    return int(parsed.results.size());
}

}  // namespace karmo
