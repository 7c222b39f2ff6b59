#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace karmo {

class Session;
struct Choice;

// What one source (drug lines of visits, material lines of visits, sales-slip lines) gave of one
// item or class in a period.
struct SoldFigures {
    double purchase = 0;     // P: purchase without VAT
    double sale = 0;         // S: sale without VAT
    double purchaseVat = 0;  // PV
    double saleVat = 0;      // SV
    double quantity = 0;
};

// A sold item (or a class) with its figures from the three sources, in that order.
struct SoldItem {
    QString name;
    std::array<SoldFigures, 3> sources{};
};

// The lines of drugs, materials and sales slips of every store in the period, by item name: names
// that differ in letter case only are one item, under the form the drug lines (else the material
// lines) give it. Ordered by name regardless of letter case. Nothing after a failed statement
// (reported).
std::optional<QList<SoldItem>> SoldItems(Session& session, const QDate& from, const QDate& to);
// The same summed over the names a choice among them covers: a picked name, or the names that
// begin with a typed text ("*" for any text).
std::optional<SoldItem> SoldItemsMatching(Session& session, const Choice& choice, const QDate& from,
                                          const QDate& to);

// The three source lines, the line of dashes and the total line of an item or class.
QStringList SoldItemLines(const SoldItem& item);
// The head of the text statements: practice, title, period, header and separator.
QStringList SoldItemsHead(Session& session, const QString& title, const QDate& from, const QDate& to);

// Shows a statement's progress ("hotovo: 0%" .. "hotovo: 100%"); an empty text gives the panel
// back to the user's name.
using StatusText = std::function<void(const QString&)>;

// "Prodané léky", text file: temp/sestava.txt, announced and opened. False when it was not made.
bool WriteSoldItemsText(Session& session, const QDate& from, const QDate& to, const StatusText& status);
// "Prodané léky", spreadsheet: temp/sestava.xlsx, announced and opened. False when it was not made:
// then nothing is announced and nothing opened.
bool WriteSoldItemsSheet(Session& session, const QDate& from, const QDate& to, const StatusText& status);
// "Prodaný lék": one item picked among those sold in the period, or the items whose names begin
// with a typed text. False when cancelled or not made.
bool WriteSoldItemText(Session& session, const QDate& from, const QDate& to);

}  // namespace karmo
