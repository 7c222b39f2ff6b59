#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "sales/cost_estimate_item.h"

// The cost estimate of a procedure ("Kalkulace zákroku"): the items a veterinarian prices for the
// client before anything is booked, their totals without and with VAT and the total in euros.
// Nothing of it is stored; only the euro rate may be saved as the practice's rate.
namespace karmo {

class Session;
struct tmajitel;
struct tpacient;

// One row of the estimate's grid: its columns 1 to 6 as the grid shows them. A row without a name
// is free.
struct EstimateRow {
    QString name;
    QString count;  // a plain decimal number ("2.5"), or as typed in the item dialog
    QString price;  // unit price without VAT, "%8.2f"
    QString vat;    // the rate as a plain number; "0" for a practice that is no VAT payer
    QString total;  // without VAT, "%8.2f"
    QString totalWithVat;

    bool isFree() const { return name.isEmpty(); }
    // The six texts in the order of the grid's columns 1 to 6.
    QStringList cells() const { return {name, count, price, vat, total, totalWithVat}; }

    bool operator==(const EstimateRow&) const = default;
};

// The estimate as its window holds it. Row n of the grid (from 1) is rows[n - 1]; there is always
// at least one row.
struct CostEstimate {
    QString clientLabel;
    QString patientLabel;
    QString identityDocument;  // the client's identity document number (majitel.cdokladu)
    QString ownerBirthDate;    // the client's date of birth as its text (majitel.narozen)

    QList<EstimateRow> rows{EstimateRow{}};
    double suma = 0;         // total without VAT
    double celkem = 0;       // total with VAT
    bool euroShown = false;  // the euro toggle is pressed
    double euroRate = 0;     // crowns per euro; 0 = no conversion
    double euro = 0;         // celkem in euros

    // What the user typed: the procedure, the tolerance in percent and the attending vet.
    QString procedure;
    int tolerance = 10;
    QString doctor;

    EstimateRow& row(int n) { return rows[n - 1]; }
    const EstimateRow& row(int n) const { return rows[n - 1]; }
    int rowCount() const { return static_cast<int>(rows.size()); }
};

// The titles of the grid's columns 0 to 6: "č.", "Položka", "Počet", "Cena/jedn.", "DPH%",
// "Celkem", "Celk.vč.DPH".
QStringList EstimateColumnTitles();

// A new estimate for the session's client and patient: the labels of both, the client's identity
// document and birth date as the card index's owner row holds them, no items, totals of 0, a
// tolerance of 10 % and no euro conversion.
CostEstimate NewCostEstimate(Session& session);

// "Klient:": title, first name and surname (without a title the name without leading blanks),
// street and house number, town, then ", tel.:" and the phones when there are any and always
// ", doklad:" and the identity document number.
QString EstimateClientLabel(const tmajitel& owner, const QString& identityDocument);
// "Pacient:": species, then breed, name and sex each when given, always ", nar." and the birth
// date; a herd is "Farma: " + farm + "  Stáj: " + stable.
QString EstimatePatientLabel(const tpacient& patient);

// The names of the users not archived, ordered by name; nothing after a failed statement
// (reported).
std::optional<QStringList> EstimateUserNames(Session& session);

// The topmost free row; a row appended when none is free.
int NextFreeRow(CostEstimate& estimate);
// The totals of the rows from row 1 down to the first row whose totals are not numbers, and the
// amount in euros at the rate in force (0 without one).
void RecalculateEstimate(CostEstimate& estimate);
// Removes row n, the rows below moving up; the only row is emptied instead. Then recalculates.
void DeleteEstimateRow(CostEstimate& estimate, int n);

// The number of a grid cell, written with the decimal comma or point; nothing when the cell is no
// number (an empty cell included).
std::optional<double> EstimateCellNumber(const QString& cell);

// Fills the next free row with `count` of an item at `unitPrice` without VAT and the VAT rate
// `vat` (0 for a practice that is no VAT payer, whose total with VAT is its total), recalculates
// and gives the row.
int AddEstimateItem(Session& session, CostEstimate& estimate, const QString& name, double count,
                    double unitPrice, double vat);
// Writes the item of the item dialog into row n and recalculates.
void SetEstimateRowFromItem(CostEstimate& estimate, int n, const EstimateItem& item);
// The item of row n as the item dialog is preset to change it: the unit price with VAT is the
// total with VAT divided by the count. Nothing when a cell of it is no number (the user is told).
std::optional<EstimateItemValues> EstimateRowValues(Session& session, const CostEstimate& estimate, int n);

// ---- Packages -----------------------------------------------------------------------------------

// What a package adds to the estimate: lines read by id from a stock card of the current store, the
// service price list or the material price list, each with its count; an optional row of
// consumables at a fixed price; the package's name.
struct EstimatePackageLine {
    enum class Source { Card, Service, Material };
    Source source = Source::Card;
    int id = 0;
    double count = 0;

    bool operator==(const EstimatePackageLine&) const = default;
};
struct EstimatePackage {
    QList<EstimatePackageLine> lines;
    double materialPrice = 0;  // "spotřební materiál"; 0 = none
    QString name;

    bool operator==(const EstimatePackage&) const = default;
};

// A package of the package list as it hands it back (positions from 1): service ids 1-18 and
// stock-card ids 19-54 ("%.6d" each), drug quantities 55-102 ("%8.2f" each), material ids 103-114,
// material quantities 115-130, the number of services 131-138, the drug multiplier 139-146, the
// material multiplier 147-154, the name from 155. Services count the number of services, a drug
// slot multiplier × quantity, a material slot multiplier × quantity; slots without an id are
// left out. Nothing is read past the end of the text: a shorter text gives what it holds.
EstimatePackage ReadPackageContentsText(const QString& text);
// A vaccination or deworming package as its form hands it back: stock-card ids 1-36 and service
// ids 37-54 ("%.6d" each), the number of vaccinations n 55-62, the material price 63-70, drug
// quantities 71-118 ("%8.2f" each), the name from 119. Drug slots count n × quantity, services n.
// Read as the package list's text is.
EstimatePackage ReadVaccinationPackageText(const QString& text);

// Adds the package's lines that are found (a line whose card or price-list row is gone is left
// out), then its consumables; an empty procedure name becomes the package's name. Gives the last
// row added, 0 when none was; nothing after a failed statement (reported), the estimate then
// unchanged.
std::optional<int> AddEstimatePackage(Session& session, CostEstimate& estimate,
                                      const EstimatePackage& package);

// ---- Euro ---------------------------------------------------------------------------------------

// The euro button pressed: the practice's rate as it is now and the amount in euros. False after
// a failed statement (reported): the estimate is unchanged.
bool PressEstimateEuro(Session& session, CostEstimate& estimate);
// The euro button released: no conversion.
void ReleaseEstimateEuro(CostEstimate& estimate);
// A new rate above 0 typed: it converts the estimate and is saved as the practice's rate. False
// for a rate of 0 or less (nothing changes) and after a failed save (reported).
bool ChangeEstimateEuroRate(Session& session, CostEstimate& estimate, double rate);

// An amount of the estimate as its boxes show it: two decimals.
QString EstimateAmountText(double amount);

}  // namespace karmo
