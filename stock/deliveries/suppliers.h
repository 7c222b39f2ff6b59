#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The suppliers of the stores (`dodavatele`). A supplier is known by the number the user types,
// its company ID; the store cards, the delivery log `dodavky`, the received invoices `pfaktury`
// and the write-offs `odpisy` name it by that number in their column `dodavatel`.
namespace karmo {

class Database;
class Session;

// The statement the supplier list reads whole (a short code list), without its order.
QString SupplierListSelect();

// A supplier as its dialog edits it.
struct SupplierFields {
    int id = 0;  // the supplier's number (IČ)
    QString name;
    QStringList address;  // up to four lines; the first is required

    bool operator==(const SupplierFields&) const = default;
};

// What a save finds wrong before it writes anything, in the order it checks.
enum class SupplierProblem {
    None,
    NoName,     // the name is empty after trimming
    NoAddress,  // the first address line is empty after trimming
};
SupplierProblem CheckSupplier(const SupplierFields& supplier);

// Two supplier names are the same when they are equal with the letters a to z taken as capitals;
// letters with diacritics compare as they are.
bool SameSupplierName(const QString& a, const QString& b);

enum class SupplierSaved {
    Saved,
    DuplicateName,    // a new supplier whose name the list holds already
    DuplicateNumber,  // another supplier has that number
    Gone,             // the edited supplier is no longer there
    Failed,           // a statement failed (reported)
};

// Saves a new supplier (`previousId` unset) or the supplier `previousId`. A changed number is
// carried, in the same unit of work, to every row that names the supplier: the cards of the five
// stores, the delivery log, the received invoices and the write-offs. Nothing is written unless
// all of it is.
SupplierSaved SaveSupplier(Session& session, const SupplierFields& supplier, std::optional<int> previousId);

// Whether a store card, a delivery log row or a received invoice names the supplier; nullopt
// when a statement failed (reported).
std::optional<bool> SupplierInUse(Database& db, int id);

enum class SupplierDeleted { Deleted, InUse, Failed };
// Deletes the supplier unless something names it (SupplierInUse), checked in the same unit of
// work as the delete, so that a card given the supplier meanwhile keeps it.
SupplierDeleted DeleteSupplier(Session& session, int id);

}  // namespace karmo
