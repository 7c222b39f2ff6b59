#include "core/db/database_setup.h"

#include <QCoreApplication>

#include "core/db/database.h"
#include "core/db/schema_registry.h"
#include "core/users/password.h"

namespace karmo {

namespace {
QString tr(const char* text) {
    return QCoreApplication::translate("karmo", text);  // the context lupdate gives these calls
}
}  // namespace

bool CreatePracticeDatabase(Database& db, const QString& dataFolder, const DatabaseLogin& login,
                            const QString& adminPassword, QString* error) {
    if (!Database::create(dataFolder, login, error))
        return false;
    if (!db.open(dataFolder, login)) {
        if (error)
            *error = db.lastOpenError();
        return false;
    }
    // Failures of the statements below also reach the database's error reporter.
    auto fail = [&](const QString& what) {
        if (error)
            *error = what;
        return false;
    };
    QStringList problems;
    if (!SchemaRegistry::global().ensure(db, &problems))
        return fail(QStringLiteral("The tables of the new database could not be created.\n") +
                    problems.join(QLatin1Char('\n')));
    const bool seeded = db.transaction([&] {
        if (!SchemaRegistry::global().seed(db))
            return false;
        return db
            .insertReturningId(
                Sql("INSERT INTO users (heslo, jmeno, prava, sklad, aktivni, archiv, nDokl, koefmzdy, cfg) "
                    "VALUES (:heslo, :jmeno, :prava, 0, 1, 0, 0, 100, 1) RETURNING id")
                    .bind("heslo", HashPassword(adminPassword))
                    .bind("jmeno", QStringLiteral("Administrátor"))
                    .bind("prava", kAllUserRights))
            .has_value();
    });
    if (!seeded)
        return fail(QStringLiteral("The initial rows of the new database could not be written."));
    return true;
}

bool OpenPracticeDatabase(Database& db, const QString& dataFolder, const DatabaseLogin& login,
                          QStringList* schemaProblems) {
    if (schemaProblems)
        schemaProblems->clear();
    if (!db.open(dataFolder, login))
        return false;
    return SchemaRegistry::global().ensure(db, schemaProblems);
}

QString SchemaProblemsText(const QStringList& problems) {
    return tr("Databázi se nepodařilo doplnit o vše, co tato verze programu potřebuje:") +
           QStringLiteral("\r\n") + problems.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") +
           tr("Poznamenejte si tento text a kontaktujte neprodleně technickou podporu.");
}

}  // namespace karmo
