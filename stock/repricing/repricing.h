#pragma once

#include <QString>

// Repricing the sale prices of a store's cards by a mark-up, from the register's context menu.
// Prices change, levels do not: no journal row is written.
namespace karmo {

class Session;

enum class RepricingCommand {
    All,            // "Přecenit všechny karty": mark-up + p on every card
    NotFixed,       // "Přecenit všechny nefixní karty": the same on cards without a fixed price
    Single,         // "Přecenit jednotlivě": the same on one card, fixed price or not
    UniformMarkup,  // "Jednotný rabat": mark-up p on every card
};

struct Repricing {
    RepricingCommand command = RepricingCommand::All;
    // The percentage as typed (two decimals). The calculation takes it as a 32-bit float, as the
    // practice's prices have always been computed, so that a price on a half rounds the same way.
    double percent = 0;
    bool roundToCrowns = false;  // "Zaokrouhlovat na koruny": whole crowns, else tenths
    int cardId = 0;              // Single
};

// The new sale price from the raw value: whole crowns (halves to even) or RoundToTenth.
double RepricedSalePrice(double raw, bool roundToCrowns);
// The mark-up in hundredths of a percent that makes `purchase` into `sale` (halves to even);
// `purchase` must not be 0.
double MarkupOf(double sale, double purchase);

// Reprices the cards of the store table the command names, in one unit of work: every card or
// none. A percentage of 0 changes nothing. True when done (also when nothing was to do); false
// after a failed statement (reported), with the store as it was.
bool RepriceCards(Session& session, const QString& storeTable, const Repricing& repricing);

}  // namespace karmo
