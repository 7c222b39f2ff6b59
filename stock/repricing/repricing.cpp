/*
 * Recalculates sale prices and mark-ups from the purchase prices of a store's cards. RepriceCards
 * picks the cards by command, rpcReprice works out each pair of values, and the updates share one
 * transaction with the read.
 */
#include "stock/repricing/repricing.h"

#include <cmath>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "core/routines/store_tables.h"

namespace karmo {

namespace {

// The store table as SQL may name it: only a name of the fixed list.
QString rpcTable(const QString& storeTable) {
    // A table name cannot be bound as a parameter, so only names from the list reach the SQL; an
    // unknown one falls back to "sklad".
    const StoreTable* store = FindStoreTable(storeTable);
    return QString::fromLatin1(store ? store->table : "sklad");
}

struct RpcPrices {
    double sale = 0;
    double markup = 0;
};

RpcPrices rpcReprice(const Repricing& r, float percent, double purchase, double markup) {
    const bool uniform = r.command == RepricingCommand::UniformMarkup;
    // With purchase 80, mark-up 25 and 5 percent the factor is 1.3 and the price 104; a uniform 10
    // percent ignores the 25 and gives 88.
    const double factor = uniform ? percent / 100.0 + 1 : (percent + markup) / 100.0 + 1;
    RpcPrices p;
    p.sale = RepricedSalePrice(purchase * factor, r.roundToCrowns);
    // The mark-up follows the rounded price: 10.25 plus 10 percent becomes 11 crowns, hence 7.32.
    // A zero purchase price cannot be divided by, so the percentage is stored directly.
    if (purchase != 0)
        p.markup = MarkupOf(p.sale, purchase);
    else
        p.markup = uniform ? double(percent) : markup + percent;
    return p;
}

}  // namespace

double RepricedSalePrice(double raw, bool roundToCrowns) {
    return roundToCrowns ? RoundToDecimals(0, raw) : RoundToTenth(raw);
}

double MarkupOf(double sale, double purchase) {
    return RoundToDecimals(0, (sale / purchase - 1) * 10000) / 100;
}

bool RepriceCards(Session& session, const QString& storeTable, const Repricing& r) {
    const float percent = float(r.percent);
    if (percent == 0)
        return true;
    const QString table = rpcTable(storeTable);
    QString where;
    if (r.command == RepricingCommand::NotFixed)
        where = QStringLiteral(" WHERE COALESCE(FixniCena, 0) = 0");
    else if (r.command == RepricingCommand::Single)
        where = QStringLiteral(" WHERE id = :id");
    return session.db.transaction([&] {
        Sql read(QStringLiteral("SELECT id, cena, rabat FROM %1%2").arg(table, where));
        if (r.command == RepricingCommand::Single)
            read.bind("id", r.cardId);
        const auto cards = session.db.select(read);
        if (!cards)
            return false;
        const QString update =
            QStringLiteral("UPDATE %1 SET prodej = :prodej, rabat = :rabat WHERE id = :id").arg(table);
        for (const Row& card : *cards) {
            const RpcPrices p = rpcReprice(r, percent, card.value(1).toDouble(), card.value(2).toDouble());
            // Returning false undoes the cards already updated.
            if (!session.db.execute(
                    Sql(update).bind("prodej", p.sale).bind("rabat", p.markup).bind("id", card.value(0))))
                return false;
        }
        return true;
    });
}

}  // namespace karmo
