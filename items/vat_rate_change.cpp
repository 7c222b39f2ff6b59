/*
 * Replaces one VAT rate by another in a single table, after checking the table name and the
 * practice's VAT status.
 */
#include "items/vat_rate_change.h"

#include <QStringList>

#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

// Ignores case, so callers must lower the name themselves before using it.
bool IsVatRateTable(const QString& table) {
    static const QStringList tables = {QStringLiteral("cis_vykonu"), QStringLiteral("cis_pzt"),
                                       QStringLiteral("sklad"),      QStringLiteral("sklad1"),
                                       QStringLiteral("sklad2"),     QStringLiteral("sklad3"),
                                       QStringLiteral("skladp")};
    return tables.contains(table.toLower());
}

std::optional<int> ReplaceVatRate(Session& session, const QString& table, double oldRate, double newRate) {
    // Only a table of the fixed list gets into the statement; the practice must pay VAT.
    if (!IsVatRateTable(table) || !session.CurrentUser.PracticeVatPayer)
        return std::nullopt;
    // Equality leaves 21.5 alone when 21 is replaced. No matching row still counts as a run,
    // unlike the nullopt of a refusal.
    return session.db.execute(
        Sql(QStringLiteral("UPDATE %1 SET dph = :nova WHERE dph = :puvodni").arg(table.toLower()))
            .bind("nova", newRate)
            .bind("puvodni", oldRate));
}

}  // namespace karmo
