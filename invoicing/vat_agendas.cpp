/*
 * Reads, checks and stores the VAT agendas, the rows of agendy that say from which month of a year
 * a payer state and a pair of rates apply. A row read from the table becomes a VatAgenda, is
 * edited by the caller and comes back to SaveVatAgenda, which inserts or updates it by its id.
 * Refusals are shown through session.ui and the caller gets an empty result.
 */
#include "invoicing/vat_agendas.h"

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"

namespace karmo {

namespace {

// The refusal of a value outside the bounds of its edit; empty when all are within them.
QString agendaOutOfBounds(const VatAgenda& a) {
    if (a.year < kAgendaFirstYear || a.year > kAgendaLastYear)
        return tr("Účetní rok musí být v rozmezí %1 až %2.").arg(kAgendaFirstYear).arg(kAgendaLastYear);
    if (a.fromMonth < 1 || a.fromMonth > 12)
        return tr("Měsíc změny musí být v rozmezí 1 až 12.");
    // Written as a negation so that NaN, which fails both comparisons, counts as outside.
    const auto outside = [](double rate) { return !(rate >= 0 && rate <= kAgendaMaxRate); };
    if (outside(a.standardRate) || outside(a.reducedRate))
        return tr("Sazba daně musí být v rozmezí 0 až 100 %.");
    return {};
}

// Shared by the lookup before the save and by the refusal of the unique index, so both read the
// same to the user.
QString agendaDuplicateMonthText() {
    return tr("Pro tento rok a měsíc už účetní agenda existuje.");
}

}  // namespace

// Newest change first; the id settles the order of equal months. Empty when the query fails, which
// differs from a list without rows.
std::optional<Rows> ReadVatAgendaRows(Session& session) {
    return session.db.select(
        Sql("SELECT id, rok, od, platce, dph_H, dph_L FROM agendy ORDER BY rok DESC, od DESC, id DESC"));
}

VatAgenda VatAgendaOf(const Row& row) {
    VatAgenda a;
    a.id = row.value("id").toInt();
    a.year = row.value("rok").toInt();
    a.fromMonth = row.value("od").toInt();
    a.payer = row.value("platce").toInt() == 1;
    a.standardRate = row.value("dph_H").toDouble();
    a.reducedRate = row.value("dph_L").toDouble();
    return a;
}

// The id stays at its default, since the row gets one only when SaveVatAgenda inserts it.
VatAgenda NewVatAgenda(const Session& session) {
    VatAgenda a;
    a.year = session.clock.today().year();
    a.fromMonth = 1;
    a.payer = session.CurrentUser.PracticeVatPayer;
    a.standardRate = session.VatSettings.StandardRate;
    a.reducedRate = session.VatSettings.ReducedRate;
    return a;
}

// Checks the bounds, then looks for another row of the same year and month, then writes. For an
// edited row the lookup uses the stored year: a 2024 row passed with year 2030 and month 5 is
// compared with May 2024. An id of 0 matches no stored row, so COALESCE falls back to the year
// given. The lookup leaves out the row's own id, so it can be saved with its month unchanged.
std::optional<VatAgenda> SaveVatAgenda(Session& session, const VatAgenda& agenda) {
    if (const QString refusal = agendaOutOfBounds(agenda); !refusal.isEmpty()) {
        session.ui.message(Severity::Warning, refusal);
        return std::nullopt;
    }
    Database& db = session.db;
    // An edited row keeps its stored year, whatever the value says.
    const auto taken =
        db.selectFirst(Sql("SELECT id FROM agendy WHERE od = :od AND id <> :id "
                           "AND rok = COALESCE((SELECT rok FROM agendy WHERE id = :self), :rok)")
                           .bind("od", agenda.fromMonth)
                           .bind("id", agenda.id)
                           .bind("self", agenda.id)
                           .bind("rok", agenda.year));
    // The outer optional is empty when the query failed, the inner one when the month is free.
    if (!taken)
        return std::nullopt;
    if (*taken) {
        session.ui.message(Severity::Warning, agendaDuplicateMonthText());
        return std::nullopt;
    }
    VatAgenda saved = agenda;
    // Another workstation may store the same month a moment earlier: its unique index refuses ours.
    Database::Expecting duplicate(db, SqlFailure::DuplicateKey);
    bool stored = false;
    if (agenda.id == 0) {
        const auto id = db.insertReturningId(
            Sql("INSERT INTO agendy (rok, od, platce, dph_H, dph_L) VALUES (:rok, :od, :platce, :h, :l) "
                "RETURNING id")
                .bind("rok", agenda.year)
                .bind("od", agenda.fromMonth)
                .bind("platce", agenda.payer ? 1 : 0)
                .bind("h", agenda.standardRate)
                .bind("l", agenda.reducedRate));
        if (id) {
            saved.id = int(*id);
            stored = true;
        }
    } else {
        stored = db.execute(Sql("UPDATE agendy SET od = :od, platce = :platce, dph_H = :h, dph_L = :l "
                                "WHERE id = :id")
                                .bind("od", agenda.fromMonth)
                                .bind("platce", agenda.payer ? 1 : 0)
                                .bind("h", agenda.standardRate)
                                .bind("l", agenda.reducedRate)
                                .bind("id", agenda.id))
                     .has_value();
    }
    if (!stored) {
        // Only a duplicate key gets its message here; after another failure the caller just
        // receives the empty result.
        if (db.lastFailure() == SqlFailure::DuplicateKey)
            session.ui.message(Severity::Warning, agendaDuplicateMonthText());
        return std::nullopt;
    }
    return saved;
}

bool DeleteVatAgenda(Session& session, int id) {
    return session.db.execute(Sql("DELETE FROM agendy WHERE id = :id").bind("id", id)).has_value();
}

// Only warns and returns true when it did; SaveVatAgenda does not compare the rates, so equal ones
// can still be stored. The comparison is exact, with no tolerance for rounding.
bool WarnOfEqualRates(Session& session, double standardRate, double reducedRate) {
    if (standardRate != reducedRate)
        return false;
    session.ui.message(Severity::Warning, tr("Sazby daně nesmí být shodné!"));
    return true;
}

}  // namespace karmo
