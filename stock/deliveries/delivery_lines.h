#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "stock/deliveries/delivery_files.h"

namespace karmo {

class Session;

// One line of the delivery window: what was delivered of one item, the card it goes onto and what
// will be loaded now. The window's grid shows it as 23 columns (DeliveryColumn).
struct DeliveryLine {
    QString name;                         // "Název dodávky"
    QString cardName;                     // "Název skl.karty": the matched card; empty = a new card
    int unitsPerPackage = 1;              // "Balení ks."
    double stockPackages = 0;             // "Stav bal.": the packages on every matched card
    double delivered = 0;                 // "Dodávka": delivered and not loaded yet
    double toLoad = 0;                    // "Načíst": to load now
    QDate expiry{1900, 1, 1};             // "Expirace"; 1.1.1900 = none
    QString batch;                        // "Šarže"
    QString bonus = QStringLiteral("n");  // "Bonus": "a" keeps the card's price, "n" takes the delivery's
    double unitPrice = 0;                 // "Jedn.cena"
    double packagePrice = 0;              // "Cena bal."
    double vat = 0;                       // "DPH", percent
    QString supplierCode;                 // "Kód dodavatele"
    QString package;                      // "Balení"
    QString drugKind;                     // "Druh léku"; "?" not stated
    double withdrawal = 0;                // "Ochrana (měsíce)", the card's `ochrana`
    QString pdk;                          // "PDK"
    QString ean;                          // "EAN"
    QString registrationCode;             // "Kód registrace"
    QString operationCode;                // "Oper. kód"
    double packagePriceWithVat = 0;       // "Cena bal. s DPH"
    double deliveredInFile = 0;           // packages as read from the file
    int postedCardId = 0;                 // the card the line was posted to; 0 before posting
    int filePosition = 0;                 // the item's line or record in the file

    bool operator==(const DeliveryLine&) const = default;
};

// The grid columns of a line, counted from 1 as the grid counts them after its fixed column.
enum DeliveryColumn : int {
    DcName = 1,
    DcCardName,
    DcUnits,
    DcStock,
    DcDelivered,
    DcToLoad,
    DcExpiry,
    DcBatch,
    DcBonus,
    DcUnitPrice,
    DcPackagePrice,
    DcVat,
    DcSupplierCode,
    DcPackage,
    DcDrugKind,
    DcWithdrawal,
    DcPdk,
    DcEan,
    DcRegistrationCode,
    DcOperationCode,
    DcPackagePriceWithVat,
    DcDeliveredInFile,
    DcCardId,
    DcLast = DcCardId
};

// The texts of a line's cells, column 1 first. Numbers are in their general form with the
// workstation's decimal separator, the expiry "d.M.yyyy".
QStringList DeliveryLineCells(const DeliveryLine& line);
// The cells of the one empty line a cleared grid shows.
QStringList BlankDeliveryCells();

// Whether the user may enter a cell of the line: never the columns the delivery decides (name,
// stock, delivered, unit price, VAT, supplier's code, price with VAT, the last two); the expiry
// only while expiries are being corrected; the units and the package data of a new card only on
// a line without a card.
bool DeliveryCellEnterable(const DeliveryLine& line, int column, bool correctingExpiries);

// A cell the user typed into, given the cell's new text: the line takes the value and what follows
// from it (the unit price and the price with VAT after the units or the package price). A "Bonus"
// other than "a" or "n" becomes "n" and gives the message to show; units below 1 and texts that
// are no value of the column leave the line as it was.
std::optional<QString> ApplyDeliveryCellEdit(DeliveryLine& line, int column, const QString& text,
                                             bool vatPayer);

// "Inicializační dodávka": switched on, every line with nothing delivered offers 1 package to
// create its card; switched off, every line gets back what its file delivered.
void SetInitialDelivery(QList<DeliveryLine>& lines, bool on);
// A delivery of lines that together deliver nothing (a file that only describes goods, or one
// posted completely) offers the initial delivery.
bool OffersInitialDelivery(const QList<DeliveryLine>& lines);

// How the expiry column shows an expiry against today.
enum class DeliveryExpiryColour {
    Normal,     // later, or none
    Expired,    // red: today is after it
    TwoMonths,  // blue: less than two calendar months ahead
    FiveMonths  // green: less than five months ahead
};
DeliveryExpiryColour DeliveryExpiryColourOf(const QDate& expiry, const QDate& today);

// ---- Reading a delivery file into lines ------------------------------------------------------

// A delivery file read and matched to the cards of a store.
struct DeliveryListing {
    QString supplierLabel;  // the supplier number as the window shows it
    int supplier = 0;       // the supplier of the whole delivery, the key of `dodavatele`
    QString supplierName;
    QString document;  // the supplier's delivery-note number
    QList<DeliveryLine> lines;
    QStringList leftOut;  // the items not listed, with the reason
};

// Reads the delivery file `path` (a .dbf as dBASE, any other as a DOD) and matches each item to
// the cards of `storeTable` with the same supplier's code and supplier: the card of the item's
// batch when `config.SledovatSarze` tracks batches, else an exhausted card, else the last; the
// first card without batch tracking. `remaining`, when the store was changed under a listed
// delivery, gives each line's packages not loaded yet, which the lines keep. Shows why when the
// file cannot be read or its supplier is unknown (nullopt, nothing listed) and names the items it
// had to leave out. Reads only: nothing is written.
std::optional<DeliveryListing> ReadDelivery(Session& session, const QString& path, const QString& storeTable,
                                            const QList<DeliveryLine>* remaining = nullptr);

// A fixed-width text delivery turned into "temp/dodavka.DOD" of the home folder, whose path it
// gives; nullopt after the message when it cannot be read or written.
std::optional<QString> ConvertTextDeliveryFile(Session& session, const QString& path);

// ---- The overview ("&Tisk") ------------------------------------------------------------------

// The lines of the overview of a listed delivery, dated `today`.
QStringList DeliveryOverviewLines(const QString& storeText, const QString& supplierName,
                                  const QList<DeliveryLine>& lines, const QDate& today);
// Writes the overview as "temp/sestava.txt", says where and opens it. False when it could not be
// written (shown).
bool WriteDeliveryOverview(Session& session, const QString& storeText, const QString& supplierName,
                           const QList<DeliveryLine>& lines);

}  // namespace karmo
