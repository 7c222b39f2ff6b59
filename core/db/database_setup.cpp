#include "core/db/database_setup.h"

#include "core/db/database.h"
#include "core/users/password.h"
#include "core/db/schema_registry.h"

namespace karmo {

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
    auto fail = [&](const char* what) {
        if (error)
            *error = QString::fromLatin1(what);
        return false;
    };
    if (!SchemaRegistry::global().ensure(db))
        return fail("The tables of the new database could not be created.");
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
        return fail("The initial rows of the new database could not be written.");
    return true;
}

bool OpenPracticeDatabase(Database& db, const QString& dataFolder, const DatabaseLogin& login) {
    if (!db.open(dataFolder, login))
        return false;
    return SchemaRegistry::global().ensure(db);
}

}  // namespace karmo
