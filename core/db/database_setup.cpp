/*
 * Creates a new program database or opens an existing one, and words the failures of either for
 * the user. Both paths end with the schema registry adding what the database lacks, so a caller
 * that gets true holds an open connection with its tables in place. Creating also writes the first
 * rows and one administrator account. The two text functions at the end touch no database: they
 * turn an open failure or a list of schema problems into Czech messages.
 */
#include "core/db/database_setup.h"

#include <QCoreApplication>

#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/db/schema_registry.h"
#include "core/users/password.h"

namespace karmo {

namespace {

// Raises the page cache the database's header asks for; the engine takes it when it next opens
// the database. Only its owner may: anybody else keeps the cache an administrator set (the README
// says how), and the program goes on with it.
bool raisePageBuffers(const QString& dataFolder, const DatabaseLogin& login, QString* error) {
    return Database::setPageBuffers(dataFolder, login, kPracticePageBuffers, error);
}

}  // namespace

bool CreatePracticeDatabase(Database& db, const QString& dataFolder, const DatabaseLogin& login,
                            const QString& adminPassword, QString* error) {
    if (!Database::create(dataFolder, login, error))
        return false;
    // The header is written before the first open because the engine sizes its cache when it opens
    // the database. A failure ends the creation here, while OpenPracticeDatabase only logs one.
    if (!raisePageBuffers(dataFolder, login, error))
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
    // The registry's rows and the administrator are one unit: if either fails, both are rolled
    // back. The unit may run again after a conflict, so the lambda does nothing outside the
    // database that cannot be repeated.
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
    // Cleared before the open, so that after a failed open the list is empty and the reason is in
    // db.lastOpenFailure(), not in problems left from an earlier call.
    if (schemaProblems)
        schemaProblems->clear();
    if (!db.open(dataFolder, login))
        return false;
    // An unknown page count skips the step, and a cache already as large or larger is left alone.
    // The raise counts only from the engine's next open of the database, so a failure is no reason
    // to refuse this one.
    if (const auto pages = db.pageBuffers(); pages && *pages < kPracticePageBuffers) {
        QString error;
        if (!raisePageBuffers(dataFolder, login, &error))
            qWarning("The database's page cache stays at %d pages: %s", *pages, qPrintable(error));
    }
    return SchemaRegistry::global().ensure(db, schemaProblems);
}

QString OpenFailureReason(OpenFailure failure) {
    switch (failure) {
        case OpenFailure::DriverMissing:
            return tr("Chybí ovladač databáze Firebird (QIBASE) pro Qt.");
        case OpenFailure::FileMissing:
            return tr("Soubor databáze neexistuje.");
        case OpenFailure::NotADatabase:
            return tr("Soubor není databáze.");
        case OpenFailure::OtherVersion:
            return tr("Databázi vytvořila jiná verze databázového serveru Firebird.");
        case OpenFailure::Damaged:
            return tr("Soubor databáze je poškozený nebo neúplný.");
        case OpenFailure::FileAccess:
            return tr("Soubor databáze nelze otevřít: chybí, nebo k němu nejsou přístupová práva.");
        case OpenFailure::Login:
            return tr("Databázový server odmítl přihlášení: uživatel databáze na něm není zaveden, "
                      "nebo jeho heslo nesouhlasí.") +
                   QStringLiteral("\r\n") +
                   tr("Zkontrolujte uživatele databáze (nastavení pracovní stanice, klíč dbuser) a heslo "
                      "v souboru credentials.ini (oddíl [database], klíč password). Jsou-li správně, "
                      "ať správce serveru uživatele na serveru zavede nebo mu nastaví heslo.");
        case OpenFailure::ServerUnreachable:
            return tr("Databázový server není dostupný.");
        case OpenFailure::ShutDown:
            return tr("Databáze nebo databázový server jsou vypnuté.");
        // No text of its own: the result is empty, and the engine's message remains in
        // lastOpenError(). Without a default label, compilers can warn when a new OpenFailure
        // value is not handled here.
        case OpenFailure::None:
        case OpenFailure::Other:
            break;
    }
    return {};
}

QString SchemaProblemsText(const QStringList& problems) {
    // Each problem gets its own line between the two sentences: two problems make four lines, an
    // empty list leaves one blank line.
    return tr("Databázi se nepodařilo doplnit o vše, co tato verze programu potřebuje:") +
           QStringLiteral("\r\n") + problems.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") +
           tr("Poznamenejte si tento text a kontaktujte neprodleně technickou podporu.");
}

}  // namespace karmo
