/*
 * Turns a script file into statements and runs them against the session's database in one
 * transaction. The text is read and the file closed before the transaction begins, failures are
 * gathered while it runs, and the user hears of them only after it has ended. Apart from that, the
 * column names of a table can be read from the database itself, once the schema registry has
 * confirmed the table.
 */
#include "core/db/sql_script.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/db/schema_registry.h"
#include "core/db/sql_error.h"

namespace karmo {

namespace {
QString tr(const char* text) {
    return QCoreApplication::translate("karmo", text);  // the context lupdate gives these calls
}
}  // namespace

QStringList SplitSqlScript(const QString& scriptText) {
    QStringList statements;
    QStringList current;
    QString text = scriptText;
    // Both line endings split alike. "A\r\nB\n\n\nC" gives "A\r\nB" and "C": the second blank line
    // finds `current` empty and adds nothing.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty()) {
            if (!current.isEmpty())
                statements << current.join(QStringLiteral("\r\n"));
            current.clear();
            continue;
        }
        current << line;
    }
    // The last statement needs no blank line after it. A text of blank lines gives an empty list,
    // which the caller runs as a script without failures.
    if (!current.isEmpty())
        statements << current.join(QStringLiteral("\r\n"));
    return statements;
}

bool RunSqlScript(Session& session, const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        session.ui.message(Severity::Error, tr("Soubor ") + filePath + tr(" nelze otevřít."));
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    file.close();

    // The failed statements with the engine's message, told once the unit of work has ended (it
    // may run more than once).
    QList<QPair<QString, QString>> failed;
    session.ui.setBusy(true);
    const bool committed = session.db.transaction([&] {
        // Without this, failures of an earlier attempt would make a later, faultless one return
        // false.
        failed.clear();
        for (const QString& statement : SplitSqlScript(text)) {
            QString error;
            // A failure does not end the loop, so one run gathers the errors of all statements; a
            // later one may fail only because an earlier one did.
            if (!session.db.executeRaw(statement, &error))
                failed.append({statement, error});
        }
        // One failure undoes the whole script, so that it can safely run again.
        return failed.isEmpty();
    });
    session.ui.setBusy(false);

    QString failures;
    for (const auto& [statement, error] : failed) {
        ReportSqlError(session, statement, error);
        failures += statement + QStringLiteral("\r\n") + error + QStringLiteral("\r\n") +
                    QString(23, QLatin1Char('-')) + QStringLiteral("\r\n");
    }

    // `committed` can be false with no failed statement, when the transaction itself did not go
    // through; the box then lists none.
    if (!committed || !failures.isEmpty()) {
        session.ui.message(Severity::Error,
                           tr("Rekonfigurace databáze byla provedena s následujícími chybami:") +
                               QStringLiteral("\r\n") + failures +
                               tr("Poznamenejte si tento text a kontaktujte neprodleně technickou podporu."));
        return false;
    }
    session.ui.message(Severity::Information, tr("Rekonfigurace databáze byla úspěšně provedena."));
    return true;
}

void ListTableColumns(Session& session, const QString& table, QStringList& columns) {
    columns.clear();
    const schema::Table* known = SchemaRegistry::global().table(table);
    // An unknown table, or one outside the shared store, leaves the list empty without a query.
    if (!known || known->store != schema::Store::Shared)
        return;
    QString ignored;
    // The name comes from the schema, never from the caller's text.
    auto record =
        session.db.describe(Sql(QStringLiteral("SELECT * FROM %1 WHERE id = 1").arg(known->name)), &ignored);
    if (!record)
        return;
    for (int i = 0; i < record->count(); ++i)
        columns << record->fieldName(i).toLower();
}

void DeleteQueryTempFiles(Session&) {}

}  // namespace karmo
