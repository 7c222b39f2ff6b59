/*
 * Checks, saves and deletes suppliers in `dodavatele` and keeps the rows that name them by number
 * consistent. A save or delete runs as one transaction whose body returns false to abandon the
 * work, leaving the reason in a captured `outcome` that the function reads afterwards. A
 * renumbering walks the store tables and kSupplierFollowers, while the check before a delete walks
 * the store tables and the shorter kSupplierKeepers. Input is not validated by SaveSupplier(), so
 * callers run CheckSupplier() first.
 */
#include "stock/deliveries/suppliers.h"

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/store_tables.h"

namespace karmo {

namespace {

// The tables besides the store tables whose column `dodavatel` follows a renumbered supplier.
constexpr const char* kSupplierFollowers[] = {"dodavky", "pfaktury", "odpisy"};
// Those of them whose rows keep a supplier from being deleted (with the store tables).
constexpr const char* kSupplierKeepers[] = {"dodavky", "pfaktury"};

// Only a to z change, so "říčany" becomes "říčANY" and does not match "ŘÍČANY".
QString supplierAsciiUpper(const QString& text) {
    QString upper = text;
    for (QChar& ch : upper) {
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - u'a' + u'A');
    }
    return upper;
}

// Turns a null string into an empty one, so that an absent address line is bound as text and not
// as a null value.
QVariant supplierText(const QString& text) {
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// Whether some row of `table` names the supplier.
std::optional<bool> supplierNamedIn(Database& db, const QString& table, int id) {
    const auto row = db.selectFirst(
        Sql(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE dodavatel = :id").arg(table)).bind("id", id));
    // The outer optional stands for the statement and the inner one for the row: a failed
    // statement gives nullopt, while a statement that found no row gives false.
    if (!row)
        return std::nullopt;
    return row->has_value();
}

}  // namespace

QString SupplierListSelect() {
    return QStringLiteral("SELECT ID, nazev, adresa1, adresa2, adresa3, adresa4 FROM dodavatele");
}

SupplierProblem CheckSupplier(const SupplierFields& supplier) {
    if (supplier.name.trimmed().isEmpty())
        return SupplierProblem::NoName;
    if (supplier.address.value(0).trimmed().isEmpty())
        return SupplierProblem::NoAddress;
    return SupplierProblem::None;
}

bool SameSupplierName(const QString& a, const QString& b) {
    return supplierAsciiUpper(a) == supplierAsciiUpper(b);
}

SupplierSaved SaveSupplier(Session& session, const SupplierFields& supplier, std::optional<int> previousId) {
    Database& db = session.db;
    SupplierSaved outcome = SupplierSaved::Failed;
    // Serves both the insert and the update, which must therefore use the same placeholder names.
    // An address shorter than four lines is filled up with empty strings, and entries past the
    // fourth are ignored.
    const auto bindFields = [&supplier](Sql& sql) {
        sql.bind("nazev", supplierText(supplier.name)).bind("id", supplier.id);
        for (int line = 0; line < 4; ++line)
            sql.bind(QStringLiteral("adresa%1").arg(line + 1), supplierText(supplier.address.value(line)));
    };
    // Another workstation may take the number a moment earlier: its key refuses ours.
    Database::Expecting duplicate(db, SqlFailure::DuplicateKey);
    const bool saved = db.transaction([&] {
        // Set again inside the body, so that a verdict could not survive from an earlier run if
        // the body were run more than once.
        outcome = SupplierSaved::Failed;
        if (!previousId) {
            // The names are compared here and not in the WHERE clause, so that SameSupplierName()
            // alone decides what counts as equal. An edit skips this check and may take a name
            // that another supplier has.
            const auto names = db.select(Sql("SELECT nazev FROM dodavatele"));
            if (!names)
                return false;
            for (const Row& row : *names) {
                if (SameSupplierName(row.value(0).toString(), supplier.name)) {
                    outcome = SupplierSaved::DuplicateName;
                    return false;
                }
            }
            Sql insert(
                "INSERT INTO dodavatele (nazev, adresa1, adresa2, adresa3, adresa4, ID) "
                "VALUES (:nazev, :adresa1, :adresa2, :adresa3, :adresa4, :id)");
            bindFields(insert);
            return db.execute(insert).has_value();
        }
        Sql update(
            "UPDATE dodavatele SET nazev = :nazev, adresa1 = :adresa1, adresa2 = :adresa2, "
            "adresa3 = :adresa3, adresa4 = :adresa4, ID = :id WHERE ID = :previous");
        bindFields(update);
        const auto updated = db.execute(update.bind("previous", *previousId));
        if (!updated)
            return false;
        // The update succeeded but matched no row, so the number the dialog was opened with no
        // longer exists.
        if (*updated == 0) {
            outcome = SupplierSaved::Gone;
            return false;
        }
        // With the number unchanged, the rows that name the supplier are still right and need no
        // update.
        if (supplier.id == *previousId)
            return true;
        QStringList followers;
        for (const StoreTable& store : StoreTables())
            followers.append(QLatin1String(store.table));
        for (const char* table : kSupplierFollowers)
            followers.append(QLatin1String(table));
        // Changing 11 to 12 rewrites `dodavatel` from 11 to 12 in each table. One failed update
        // returns false and abandons the whole change, the supplier's own row included.
        for (const QString& table : followers) {
            if (!db.execute(Sql(QStringLiteral("UPDATE %1 SET dodavatel = :id WHERE dodavatel = :previous")
                                    .arg(table))
                                .bind("id", supplier.id)
                                .bind("previous", *previousId)))
                return false;
        }
        return true;
    });
    if (saved)
        return SupplierSaved::Saved;
    // DuplicateName and Gone abandon the work without a failed statement, so the database's last
    // failure is consulted just when no other verdict was set.
    if (outcome == SupplierSaved::Failed && db.lastFailure() == SqlFailure::DuplicateKey)
        return SupplierSaved::DuplicateNumber;
    return outcome;
}

std::optional<bool> SupplierInUse(Database& db, int id) {
    QStringList tables;
    for (const StoreTable& store : StoreTables())
        tables.append(QLatin1String(store.table));
    for (const char* table : kSupplierKeepers)
        tables.append(QLatin1String(table));
    for (const QString& table : tables) {
        const auto named = supplierNamedIn(db, table, id);
        // Ends at the first table that fails or names the supplier, handing on nullopt or true as
        // it is. A supplier named only in `odpisy` gets through to false.
        if (!named || *named)
            return named;
    }
    return false;
}

SupplierDeleted DeleteSupplier(Session& session, int id) {
    SupplierDeleted outcome = SupplierDeleted::Failed;
    const bool deleted = session.db.transaction([&] {
        outcome = SupplierDeleted::Failed;
        const auto inUse = SupplierInUse(session.db, id);
        if (!inUse)
            return false;
        if (*inUse) {
            outcome = SupplierDeleted::InUse;
            return false;
        }
        // A delete that matches no row still has a value, so a supplier already removed elsewhere
        // is reported as Deleted.
        return session.db.execute(Sql("DELETE FROM dodavatele WHERE ID = :id").bind("id", id)).has_value();
    });
    return deleted ? SupplierDeleted::Deleted : outcome;
}

}  // namespace karmo
