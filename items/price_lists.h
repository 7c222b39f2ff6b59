#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "items/price_list_pick.h"

namespace karmo {

class Session;
class WindowHost;

// What the service and the material price lists differ in; everything else they share.
struct PriceListTraits {
    PriceListKind kind;
    QString table;  // a fixed table name
    bool hasCode;   // the services' "kod"
    // Decimals of the count a bulk pick asks.
    int countDecimals;
    // The context menu and its commands need the accounting right and the maintenance mode; the
    // material list offers its menu to every user.
    bool menuNeedsRights;
    // A title click's order survives the next showing (the materials keep it while the program runs).
    bool keepOrderOnShow;
    int helpTopic;
};
const PriceListTraits& PriceListTraitsOf(PriceListKind kind);

// One row of a price list as the editor writes it.
struct PriceListRow {
    QString name;
    QString code;  // services only
    double price = 0;
    double vat = 0;
    QString type;
    QString note;
};

// The price with VAT a list shows: RoundToHundredth(price × (1 + rate / 100)).
double PriceWithVat(double price, double vat);
// The price without VAT that gives `withVat` at `vat`.
double PriceWithoutVat(double withVat, double vat);

// Inserts a row (its id back) or changes the row `id` (the same id back); none when the
// statement failed (reported).
std::optional<int> SavePriceListRow(Session& session, PriceListKind kind, const PriceListRow& row,
                                    std::optional<int> id);

// The price after repricing by `percent`: to tenths, or to whole crowns with halves to the even crown.
double RepricedPrice(double price, double percent, bool wholeCrowns);
// Reprices every row of the list in one transaction; false (nothing changed) on a failure.
bool RepriceAll(Session& session, PriceListKind kind, double percent, bool wholeCrowns);
// Reprices the row `id`.
bool RepriceOne(Session& session, PriceListKind kind, int id, double percent, bool wholeCrowns);

// The lines of the services' text price list; none when the statement failed (reported).
std::optional<QStringList> ServicePriceListLines(Session& session);
// Writes the services' text price list, announces and opens it.
bool ExportServicePriceListText(Session& session);
// Builds, saves, announces and opens the list's spreadsheet.
bool ExportPriceListSpreadsheet(Session& session, PriceListKind kind);

// The lines of the report of billed services deleted or corrected in the period (whole days).
std::optional<QStringList> DeletedServicesReportLines(Session& session, const QDate& from, const QDate& to);
// Deletes the log of deleted and corrected services before `before`.
bool InitialiseDeletedServices(Session& session, const QDateTime& before);

// Fills the booking form's first free line from the row with a count asked; the line filled, 0
// when none was free or the count was 0.
int BulkPickIntoBookingForm(Session& session, PriceListKind kind, PriceListBookingForm& form,
                            const PickedPriceListRow& row);

}  // namespace karmo
