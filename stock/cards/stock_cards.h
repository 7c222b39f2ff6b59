#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/db/database.h"
#include "core/grid/list_rows.h"

namespace karmo {

class Session;

// ---- The register's list ----------------------------------------------------------------------

// The cards of a store as the register lists them, with the columns it shows and its picks hand
// on, and the name of the supplier (Nazev_1), also when the supplier is unknown; with
// `onlyInStock` only cards with a level above 0. Ordered by name, cards with stock first, expiry
// and id. `storeTable` must be one of StoreTables(); any other name gives the store "sklad".
ListRowsQuery StockCardRowsQuery(const QString& storeTable, bool onlyInStock);
// The register's whole statement in its order (what asks for every card).
Sql StockCardListQuery(const QString& storeTable, bool onlyInStock);

// The register's walk of a store by key (name, id): how far a window of cards reaches.
KeysetQuery StockCardKeysetQuery(const QString& storeTable, bool onlyInStock);

// The register's rows, a window at a time. The store table is walked by its index on (nazev, id)
// (sklad_poradi); a window always holds whole groups of cards of one name, which the engine orders
// among themselves as the register lists them (stock first, expiry, id), so the order stays the
// register's although no index can hold it (IsStav runs against the other columns).
// `window`: the cards a window reads (0: the list's own).
std::unique_ptr<ListRows> StockCardRows(Database& db, const QString& storeTable, bool onlyInStock,
                                        int window = 0);

// A search text of 12 digits or more is an EAN: it finds the card with exactly that EAN; any
// other text searches the names.
bool IsEanSearchText(const QString& text);
// The id of the first card of the register's list with exactly this EAN: nullopt when the
// statement failed, an empty inner optional when there is none.
std::optional<std::optional<int>> FindStockCardByEan(Database& db, const QString& storeTable,
                                                     bool onlyInStock, const QString& ean);

// "dd.mm.yyyy" of an expiry; empty for none (NULL or 01.01.1900).
QString ExpiryText(const QVariant& expiry);
// The date that stands for no expiry on the cards.
QDate NoExpiryDate();

// The journal of a card of the store `storeNumber`, the latest first: DATUM, POLOZKA, OLDSTAV,
// ZMENA, CENA, POHYB, JMENO (who made it; empty for a user since deleted), POZN. nullopt when the
// statement failed (reported).
std::optional<Rows> StockCardMovements(Database& db, int storeNumber, int cardId);

// ---- Deleting a card --------------------------------------------------------------------------

// Whether a procedure package books from the card (whatever store the package names); nullopt
// when the statement failed (reported).
std::optional<bool> StockCardInPackages(Session& session, int cardId);
// Why the card may not be deleted (a package or a procedure calculation refers to it), as the
// message to show; nullopt when it may be. A failed statement refuses with an empty text.
std::optional<QString> StockCardDeleteRefusal(Session& session, int cardId);
// Deletes the card and journals the stock that went with it, in one unit of work: the level the
// card held. Nothing when a statement failed (reported) or the card is gone already.
std::optional<double> DeleteStockCard(Session& session, const QString& storeTable, int cardId);

// ---- The card editor --------------------------------------------------------------------------

// What the editor holds of a card.
struct StockCardFields {
    QString name;
    QString package;                         // baleni
    QString drugKind = QStringLiteral("?");  // DruhLeku: "1", "2", "3", "6", "9", "?" none
    int group = 0;                           // skupina
    int supplier = -1;                       // dodavatel, -1 none
    QDate expiry;                            // invalid: none (stored 01.01.1900)
    QString ean;
    QString supplierCode;  // koddod
    QString batch;         // sarze
    QString dosage;        // davkovani
    bool habitForming = false;
    int classId = 0;
    bool mayGoNegative = false;  // MinusOdpis
    double level = 0;            // stav
    double price = 0;            // cena: purchase price of a unit
    double rebate = 0;           // rabat, percent
    double salePrice = 0;        // prodej, without VAT
    bool fixedPrice = false;
    double vat = 0;
    double minStock = 0;
    double withdrawal = 0;  // ochrana, days
    int packagesToOrder = 1;
    int unitsPerPackage = 1;

    bool operator==(const StockCardFields&) const = default;
};

// The card as stored; nullopt when it is not there or the statement failed.
std::optional<StockCardFields> LoadStockCard(Session& session, const QString& storeTable, int cardId);
// The columns of a store table that hold the card's fields (all but its id, category and level),
// with their values as a card of these fields stores them.
QList<QPair<QString, QVariant>> StockCardColumnValues(const StockCardFields& card);

// A supplier the editor offers.
struct StockSupplier {
    int id = 0;
    QString name;
    bool operator==(const StockSupplier&) const = default;
};
// The suppliers ordered by name; empty when the statement failed (reported).
QList<StockSupplier> LoadStockSuppliers(Database& db);
// The reasons of a write-off the user chooses from, in their order; empty when the statement
// failed (reported).
QStringList LoadWriteOffReasons(Database& db);

// What a save finds wrong before it writes anything, in the order it checks.
enum class StockCardProblem {
    None,
    NoName,          // "Zadejte název skladové položky!"
    NoSupplier,      // "Dodavatel musí být zadán!"
    NegativeLevel,   // "Záporný stav na skladové kartě není povolen!"
    UnitsOutOfRange  // "Zadejte počet jednotek v rozsahu 1 až 10000."
};
StockCardProblem CheckStockCard(const Session& session, const StockCardFields& card);
QString StockCardProblemText(StockCardProblem problem);

// Saves a new card (a copy too) or an edited one in one unit of work with its journal rows.
// `shown` is the card as the editor opened it (for a new card its defaults). An edited card gets
// only its changed columns; its level moves by the change the user typed, so postings made
// meanwhile elsewhere stay. Returns the card's id; nullopt when a statement failed (reported) or
// the edited card is gone.
std::optional<int> SaveStockCard(Session& session, const QString& storeTable, int cardId,
                                 const StockCardFields& shown, const StockCardFields& edited);
// Sets the class on the drugs, materials and sales-slip lines already booked from the card.
bool ApplyClassToBookedLines(Session& session, const QString& storeTable, int cardId, int classId);

// Whether `quantity` may be taken from a card holding `level`: up to the level, or any quantity
// when the practice or the card allows negative stock.
bool MayTakeFromCard(const Session& session, double level, double quantity, bool cardMayGoNegative);

// Writes `count` off the card for a reason: a row in `odpisy` with the editor's values (`card`)
// and the level before, the level lowered, a journal row; one unit of work. The new level;
// nullopt when a statement failed (reported) or the card is gone.
std::optional<double> WriteOffStockCard(Session& session, const QString& storeTable, int cardId,
                                        const StockCardFields& card, double count, const QString& reason);
// Books `quantity` onto (positive) or off (negative) the card to or from a store kept outside
// this database, with its journal row; one unit of work. The new level, nullopt on a failure.
std::optional<double> TransferStockExternally(Session& session, const QString& storeTable, int cardId,
                                              const StockCardFields& card, double quantity);

// ---- Prices of a card -------------------------------------------------------------------------

// The price fields of the editor and what leaving each one recomputes.
struct CardPrices {
    double purchase = 0;  // of a unit
    double rebate = 0;    // percent added to the purchase price
    double sale = 0;      // without VAT
    double vat = 0;
    double saleWithVat = 0;
    bool fixed = false;  // the sale price stays when the purchase price or the rebate changes

    // The purchase price or the rebate was left.
    void purchaseOrRebateChanged();
    // The sale price was left.
    void saleChanged();
    // The price with VAT was left.
    void saleWithVatChanged();
    // The VAT rate was left.
    void vatChanged();
    // The purchase price was of a package of `units`: it becomes that of a unit.
    void divideByUnits(int units, bool vatPayer);
};

// ---- Practice-wide stock switches -------------------------------------------------------------

// Each stores the switch in `config` and in the session; on a failure (reported) the session
// keeps its old value and false comes back.
bool SetTrackStock(Session& session, bool on);
bool SetNoStockWarnings(Session& session, bool on);
bool SetTrackBatches(Session& session, bool on);
// Switched off, also zeroes the negative levels of the current store, each with its journal row,
// in the same unit of work.
bool SetAllowNegativeStock(Session& session, bool on);

}  // namespace karmo
