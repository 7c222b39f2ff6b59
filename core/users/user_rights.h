#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace karmo {

class Session;

// The bits of a user account's rights mask (users.prava). The comment is the caption of the bit's
// check box on the user card. An account whose mask is -1 is read-only and holds no right at all.
enum UserRight : int {
    RightCodeLists = 1 << 0,               // "číselníky"
    RightStock = 1 << 1,                   // "sklad"
    RightTreat = 1 << 2,                   // "smí ordinovat"
    RightAccounting = 1 << 3,              // "účetnictví"
    RightSettings = 1 << 4,                // "nastavení"
    RightLogbook = 1 << 5,                 // "kniha jízd"
    RightAllPrices = 1 << 6,               // "zobrazit všechny ceny"
    RightBackup = 1 << 7,                  // "archivace"
    RightAuthorisationSetup = 1 << 8,      // "nastavení autorizace"
    RightShop = 1 << 9,                    // "prodejna"
    RightBilling = 1 << 10,                // "smí účtovat"
    RightChangeRecentDocuments = 1 << 11,  // "změna posl. dokladů"
    RightCashCalculation = 1 << 12,        // "kalkulace hotovosti"
    RightCancelCaseOrVisit = 1 << 13,      // "zrušení případu/návštěvy"
    RightClientDiscounts = 1 << 14,        // "bonifikace a slevy klientů"
    RightChangeWriteOff = 1 << 15,         // "změna odpisu ze skladu"
    RightShowStockLevel = 1 << 16,         // "zobrazit stav na skladě"
    RightChangePostingDates = 1 << 17,     // "změna dat zaúčtování"
    RightStockOrder = 1 << 18,             // "objednávka ze skladu"
    RightTrackAttendance = 1 << 19,        // "sledovat docházku"
    RightStockAdministration = 1 << 20,    // "administrace skladu"
    RightIncomeCalculation = 1 << 21,      // "kalkulace příjmů"
    RightVatCalculation = 1 << 22,         // "kalkulace DPH"
    RightChangeDocumentNumber = 1 << 23,   // "změna čísla úč.dokladu"
    RightChangeAttendingVet = 1 << 24,     // "změna ošetřujícího lékaře"
    RightChangeVisitDate = 1 << 25,        // "změna datumu návštěvy"
};

// The rights mask of a read-only ("student") account.
constexpr int kReadOnlyRights = -1;

// Everything the enabling of the main window depends on: the logged-in user's rights and the few
// practice and workstation options that switch whole features on or off.
struct RightsContext {
    bool loggedIn = false;
    int rights = 0;                 // tuser.Rights
    bool readOnly = false;          // ReadOnlyUser, or rights of -1
    int institutionMode = 0;        // InstitutionMode
    bool practiceVatPayer = false;  // tuser.PracticeVatPayer
    quint32 configBits = 0;         // ConfigBits
    bool networkDatabase = false;   // the workstation's NetworkDatabase
    bool admissionMode = false;     // AdmissionMode
    bool earNumberMode = false;     // EarNumberMode
    bool boardingServices = false;  // BoardingServices
    bool storePerUser = false;      // StorePerUser

    static RightsContext of(const Session& session);

    // True when every bit of the mask is set; a read-only account (and nobody before a login)
    // holds nothing, not even the empty mask.
    bool has(int mask) const;
    bool anyUser() const { return has(0); }
};

// What the rights make of one item or control of the main window. `visible` is set only for the
// items whose visibility depends on the rights; the others keep their designed visibility.
struct ItemAccess {
    bool enabled = true;
    std::optional<bool> visible;

    bool operator==(const ItemAccess&) const = default;
};

// The access of the main window's item or control named `name` (its object name). After a login
// an item the rules do not name keeps its designed, enabled state: it is reached only through its
// menu, whose own access counts. Before a login only the recovery commands may be used: changing
// the database, the database check, the end, the about box and the help.
ItemAccess UserRightsAccess(const QString& name, const RightsContext& context);

// The enabling of the main window after a login, a user switch or a database change: the access of
// every named item and control.
QHash<QString, ItemAccess> ApplyUserRights(const RightsContext& context, const QStringList& names);

// The controls outside the main menu whose access the rights decide: the card index's "Nový"
// buttons, its case buttons and the automatic popups of its grids, and the appointment menu button.
QStringList RightsControlledControls();

}  // namespace karmo
