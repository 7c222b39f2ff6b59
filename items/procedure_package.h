#pragma once

#include <QString>
#include <array>
#include <optional>

namespace karmo {

class Database;
class Session;
struct BookingVisit;

// A row of `cis_ukonu`: what a package books and how much of it, never a price. Slot ids of 0 are
// empty slots.
struct ProcedurePackage {
    int id = 0;
    QString name{};
    QString type = QStringLiteral(" ");  // "V" vaccination, "O" deworming, "S" other, " " none
    int invitationCategory = 0;          // katpozv
    int protectionMonths = 0;            // ochrana
    std::array<int, 3> serviceIds{};
    std::array<QString, 3> serviceNames{};
    std::array<int, 6> drugIds{};  // cards of the store table `store`
    std::array<QString, 6> drugNames{};
    std::array<double, 6> drugQuantities{};
    std::array<bool, 6> drugAsMaterial{};  // booked as a material line instead of a drug line
    std::array<int, 2> materialIds{};
    std::array<QString, 2> materialNames{};
    std::array<double, 2> materialQuantities{};
    QString store = QStringLiteral("sklad");

    bool operator==(const ProcedurePackage&) const = default;
};

// The package `id`; nullopt when it is not found or the read failed (reported).
std::optional<ProcedurePackage> LoadProcedurePackage(Database& db, int id);

// The three counts of the package list: each service is booked `services` times, every drug
// slot's quantity is multiplied by `drugs` and every material slot's by `materials`.
struct PackageCounts {
    double services = 1;   // poc, a whole number
    double drugs = 1;      // mn
    double materials = 1;  // pzt
};

// The package handed to the cost estimate as one fixed-position text: the three service ids, the
// six drug ids ("%.6d" each), the six drug quantities ("%8.2f" each), the two material ids, their
// two quantities, the three counts and then the package's name.
QString PackageContentsText(const ProcedurePackage& package, const PackageCounts& counts);

enum class PackageApplyResult {
    Applied,
    Refused,  // the user was told or said No; nothing was booked
    Failed,   // a statement failed (reported); nothing was booked
};

// The stock test before a package is booked from the store table `table`, each drug slot's
// quantity multiplied by `multiplier`: a short card is replaced in the package (at once, in the
// database and in `package`, so that a later use starts from it) by the card of exactly the same
// name with enough stock that expires first; otherwise the stock settings decide whether the user
// is stopped, asked or not. Applied when every slot may be issued.
PackageApplyResult CheckPackageStock(Session& session, const QString& table, ProcedurePackage& package,
                                     double multiplier);

// The card of the store table `table` named exactly `name` that has stock and expires first: its
// id, 0 when no card of that name has stock; nullopt when the statement failed (reported).
std::optional<int> EarliestCardWithStock(Database& db, const QString& table, const QString& name);

// Every drug slot of the packages of the store `table` that holds the card `oldCardId` is pointed
// at `newCardId`. Card ids of different stores are unrelated, so the packages of other stores keep
// theirs. False when a statement failed (reported).
bool RepointPackagesOfStore(Database& db, const QString& table, int oldCardId, int newCardId);

// After a booking: each drug slot of the package is pointed at the card of its name that still has
// stock and expires first, when that is another card; with `everyPackage` every package of the
// store that held the slot's card follows it. False when a statement failed (reported).
bool RepointToEarliestStock(Database& db, const QString& table, const ProcedurePackage& package,
                            bool everyPackage);

// A drug slot booked onto a visit from its stock card: what the line copies from the card and what
// the card really lost for it (odepsano), so that deleting the line gives back exactly that.
struct PackageCardLine {
    int cardId = 0;
    int store = 0;  // StoreNumber of the card
    QString name;
    double quantity = 0;
    double price = 0;     // the card's sale price of a unit
    double vat = 0;       // the rate booked
    double purchase = 0;  // the card's purchase price of a unit
    int group = 0;        // skupina
    QString unit;         // baleni, at most 10 characters
    QString batch;        // sarze
    int withdrawal = 0;   // ochrana
    int classId = 0;      // klasid
    double writtenOff = 0;
    bool asMaterial = false;  // a material line (pzt) instead of a drug line (leky)
};

// Inserts the slot's line on the visit, in the caller's unit of work: its `cis`, nullopt on failure
// (reported).
std::optional<qint64> InsertPackageCardLine(Session& session, const BookingVisit& visit,
                                            const PackageCardLine& line);

// Books the package onto the session's current visit from the current store: first every drug
// slot is tested against its card's stock (a short card is replaced in the package by the card of
// the same name with enough stock that expires first; otherwise the stock settings decide whether
// the user is stopped, asked or not); then the service, drug and material lines, the stock issues
// and their journal rows, the raised visit totals, the package's drug slots pointed at the card of
// their name that still has stock and expires first, and the clamping of the issued cards that
// may not go below zero (each given back what it lacks, at most what the package took off it), all
// in one unit of work.
PackageApplyResult ApplyProcedurePackage(Session& session, int packageId, const PackageCounts& counts);

// A line price of the package editor from a quantity and the unit price the slot was picked at.
// The unit price is kept with the slot, so a quantity changed from 0 never has to be divided by.
inline double PackageLinePrice(double quantity, double unitPrice) {
    return quantity * unitPrice;
}

// Why the package cannot be saved (its name without leading blanks is empty, or it holds no
// service and no drug), empty when it can.
QString PackageSaveRefusal(const ProcedurePackage& package);

// The package as it is saved: the name without leading blanks, every drug or material slot without
// an id emptied (no name, quantity 0, a drug also not booked as material).
ProcedurePackage PackageForSave(ProcedurePackage package);

// Saves the package into the store `storeTable`: inserts it when `original` is unset and returns
// the new id; otherwise writes only the columns that differ from `original` (the row as the
// editor read it), so a slot re-pointed meanwhile by applying the package is kept when the editor
// did not change it. nullopt when a statement failed (reported).
std::optional<int> SaveProcedurePackage(Session& session, const ProcedurePackage& package,
                                        const std::optional<ProcedurePackage>& original,
                                        const QString& storeTable);

}  // namespace karmo
