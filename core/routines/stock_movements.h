#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace karmo {

class Session;
struct PracticeSettings;

// What moved goods on or off a stock card; the column `pohyb` of the movement journal `pohyby`.
enum class StockMovementKind : int {
    CardInitialised = 0,          // "vytvoření nebo inicializace skladové karty"
    DeliveryImported = 1,         // "dodávka na sklad z diskety"
    DeliveryFromCardList = 2,     // "dodávka na sklad ze seznamu skl. karet"
    CardCorrected = 3,            // "oprava na skladové kartě"
    CardDeleted = 4,              // "zrušení skladové karty"
    SalesSlipCancelled = 5,       // "zrušení zaúčtování prodejky"
    CaseDeleted = 6,              // "zrušení karty případu"
    VisitDeleted = 7,             // "zrušení návštevy"
    CaseCardDrugChanged = 8,      // "oprava nebo zrušení léku na kartě případu"
    CaseCardMaterialChanged = 9,  // "oprava nebo zrušení pzt na kartě případu"
    SalesSlip = 10,               // "účtování na prodejku"
    VisitDispensed = 11,          // "účtování ze skladu v rámci návštevy na kartu případu"
    Vaccination = 12,             // "účtování v rámci očkování"
    BulkBooking = 13,             // "účtování v rámci hromadného zaúčtování"
    WriteOff = 14,                // "odpis na skladové kartě"
    WriteOffReturned = 15,        // "vrácení odpisu na skladovou kartu"
    TransferOut = 16,             // "převod na jiný sklad"
    TransferIn = 17,              // "převod z jiného skladu"
    DeliveryCancelled = 18,       // "zrušení dodávky na sklad"
    ExternalTransfer = 19,        // "převod na/z externího skladu"
    DeliveryCorrected = 20,       // "oprava dodávky na sklad"
};

// The text the journal shows for a kind (the column `pohyb`); empty for a number outside 0..20.
QString StockMovementKindText(int kind);

// The previous level reported when no card was posted.
inline constexpr double kNoCardLevel = -9999;

// The outcome of posting a quantity to a stock card.
struct StockPosting {
    bool posted = false;  // a card was found and its level changed
    int cardId = 0;       // the card posted, 0 when none
    double previousLevel = kNoCardLevel;
    double newLevel = kNoCardLevel;

    // The change actually applied to the card: new level - previous level. It differs from
    // returned - taken when less was taken than asked. 0 when nothing was posted.
    double appliedChange() const { return posted ? newLevel - previousLevel : 0; }
};

// Posts a quantity to a card of the store `storeNumber` (0..3, 9 the shop; any other number the
// store `sklad`): the card `cardId` (an id of 0 finds nothing), or else the card named exactly
// `cardName`, the one with the highest level when several are; without a name (empty), the card of
// the id or none. The new level is the level + returned - taken, rounded to three decimals; while
// neither the practice (AllowNegativeStock) nor the card (MinusOdpis = 1) allows negative stock,
// what is taken is held to the stock the card holds after the return (none for a card at or below
// zero), so a taking stops at 0 and never raises a card below zero, while what is returned or
// received is always added. IsStav follows the new level. The card is changed by one statement, so
// postings from other workstations are never lost; a posting that meets another workstation's unit
// of work on the card waits for it and starts from the level it left.
//
// Runs in the caller's unit of work, or in one of its own. A card that is not found gives a
// StockPosting with `posted` false; a failing statement is reported and gives nullopt. A level
// goes with its journal row: post both with PostStockMovement, or call this and WriteStockMovement
// inside one unit of work (Database::transaction), taking the change from
// StockMovement::takePosting.
std::optional<StockPosting> AdjustCardStock(Session& session, int storeNumber, int cardId,
                                            const QString& cardName, double taken, double returned);
// The same on a store table named in StoreTables(), the card found by its id only. Any other
// table name is reported as a failed statement and gives nullopt.
std::optional<StockPosting> AdjustCardStockInTable(Session& session, const QString& storeTable, int cardId,
                                                   double taken, double returned);

// One row of the movement journal `pohyby`.
struct StockMovement {
    QDateTime relatedDate;  // datumrel: the visit, document or delivery the movement belongs to
    QString itemName;       // double quotes and apostrophes are left out
    int storeNumber = 0;
    int cardId = 0;
    double previousLevel = kNoCardLevel;  // the card's level before the posting
    double change = 0;                    // negative when goods leave the store
    double unitPrice = 0;
    StockMovementKind kind = StockMovementKind::CardInitialised;
    int ownerId = 0;
    int patientId = 0;
    int caseId = 0;
    int visitId = 0;
    QString documentNumber;  // empty when none
    bool posted = true;      // odpisOK: the card posting succeeded
    QString note;            // the first 50 characters are kept

    // Takes the previous level, the flag and the change from a posting: the change applied to the
    // card, so that the journal of a card sums to its level, or `requestedChange` when no card was
    // posted.
    void takePosting(const StockPosting& posting, double requestedChange);
};

// An item name as the journal keeps it (the column `polozka`): without double quotes and
// apostrophes.
QString StockMovementItemName(const QString& name);

// True when movements of the store are journalled: stores 0, 1, 2, 3 and 9 by bits 0 to 4 of
// StockMovementLogBits; any other store number always.
bool IsStockMovementJournalled(const PracticeSettings& settings, int storeNumber);

// Appends the movement to `pohyby` when its store is journalled, written now (a movement of kind
// CardInitialised is dated by its related date) by the logged-in user, in the caller's unit of
// work or as one statement of its own. Returns false only when the insert failed (reported); a
// store that is not journalled gives true.
bool WriteStockMovement(Session& session, const StockMovement& movement);

// Posts a quantity to a card (as AdjustCardStock) and journals it (as WriteStockMovement) in one
// unit of work, the caller's or one of its own, so that a level never changes without its journal
// row. `movement` gives what the caller knows of the movement; its store is `storeNumber`, its
// card the card posted (`cardId` when none was found), and its previous level, change and posted
// flag come from the posting (StockMovement::takePosting with returned - taken). nullopt when a
// statement failed (reported): then neither the card nor the journal changed.
std::optional<StockPosting> PostStockMovement(Session& session, int storeNumber, int cardId,
                                              const QString& cardName, double taken, double returned,
                                              StockMovement movement);

}  // namespace karmo
