#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/db/database.h"

// The purchase order being put together on this workstation: the suppliers it can go to, the
// cards of the current store that a supplier delivers (grouped into articles), and the order's
// lines in the work table `objednavka`. Each workstation keeps its own lines there, so opening the
// order on one workstation never empties the order another is working on.
namespace karmo {

class Session;

struct SupplierName {
    int id = 0;
    QString name;
};

// Every supplier of the register, by name.
std::optional<QList<SupplierName>> SuppliersByName(Database& db);

// One article of a supplier in a store: the cards of one name and supplier code with the same
// minimum and pack values make one article whatever their batches; `stock` is their summed level.
// Levels and the minimum are in units, `minOrder` in packs, `unitsPerPack` units per pack.
struct OrderCard {
    QString name;
    QString code;  // the supplier's code of the article (koddod)
    double minStock = 0;
    double stock = 0;
    int unitsPerPack = 0;
    int minOrder = 0;
    bool mayGoNegative = false;  // MinusOdpis

    bool belowMinimum() const { return minStock > stock; }
    // The level in packs; none when the article has no pack size.
    std::optional<double> packCount() const;
    // Only an article with a supplier code can be ordered: the order is keyed by it.
    bool orderable() const { return !code.trimmed().isEmpty(); }
};

// The articles of the supplier in the store table, ordered by name, as rows with the fields
// nazev, koddod, minstav, pocjedn, minobjed, MinusOdpis and suma (the summed level); nullopt when
// the statement failed (reported). An unknown store table lists nothing.
std::optional<Rows> OrderCardRows(Session& session, const QString& storeTable, int supplierId);
OrderCard OrderCardOf(const Row& row);
// The level in packs as the card list shows it: at most three decimals, none when the article
// has no pack size.
QString OrderPackCountText(const OrderCard& card);

// The packs an article below its minimum is ordered in: the smallest `minOrder` + i (i = 0 … 100)
// that, with the level, reaches the minimum, the level and the minimum taken as whole units;
// `minOrder` + 100 when none does (an article without a pack size).
int PacksToOrder(double minStock, double stock, int unitsPerPack, int minOrder);

// A line of the order: the packs ordered of an article.
struct OrderLine {
    QString name;
    QString code;
    int packs = 0;

    bool operator==(const OrderLine&) const = default;
};

// What keys this workstation's lines: its address from Karmo.ini, else its host name.
QString OrderWorkstation(const Session& session);

// Empties this workstation's order; false when the statement failed (reported).
bool ClearOrder(Session& session);
// This workstation's lines ordered by name and code, as rows with the fields NAZEV, KODDOD and
// POCET, or as lines; nullopt when the statement failed (reported).
std::optional<Rows> OrderLineRows(Session& session);
OrderLine OrderLineOf(const Row& row);
std::optional<QList<OrderLine>> ReadOrder(Session& session);

enum class OrderLineAdded { Added, Duplicate, Failed };
// Adds an article with its supplier code trimmed; a code the order holds already is refused.
OrderLineAdded AddOrderLine(Session& session, const QString& name, const QString& code, int packs);
// Adds, in one unit of work, every orderable article of the supplier in the store that fell below
// its minimum, with PacksToOrder packs; an article whose code the order holds already is left out.
// The number of lines added; nullopt when a statement failed (reported; nothing is added).
std::optional<int> OrderBelowMinimum(Session& session, const QString& storeTable, int supplierId);
// Sets the packs of the line with this code; deletes the line. False when the statement failed.
bool SetOrderLinePacks(Session& session, const QString& code, int packs);
bool DeleteOrderLine(Session& session, const QString& code);

}  // namespace karmo
