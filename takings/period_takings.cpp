/*
 * Sums the cash and card documents of a period in one aggregate query and copies its single row
 * into a PeriodTakings. ReadPeriodTakings first learns whether the D series is left out, has
 * PeriodTakingsStatement build the query and then runs it; a step that fails gives nothing rather
 * than partial sums. The optional conditions and their bound values are added separately, so the
 * two places have to test the same thing.
 */
#include "takings/period_takings.h"

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/accounting_filters.h"

namespace karmo {

namespace {

// Every sum in one pass over the period's rows; a column left empty counts as 0.
const char* const kTakingsSums =
    "SELECT COALESCE(SUM(COALESCE(kuhrade, 0)), 0) AS kuhrade,"
    " COALESCE(SUM(IIF(typ = 'S', COALESCE(uhrada, 0), 0)), 0) AS stvrzenky,"
    " COALESCE(SUM(COALESCE(zaloha, 0)), 0) AS zaloha,"
    " COALESCE(SUM(IIF(typ = 'S', 0, COALESCE(uhrada, 0))), 0) AS prijato,"
    " COALESCE(SUM(IIF(typ = 'F', COALESCE(kuhrade, 0) - COALESCE(uhrada, 0), 0)), 0) AS nedoplatky,"
    " COALESCE(SUM(COALESCE(halire, 0)), 0) AS halire,"
    " COALESCE(SUM(COALESCE(zaklad0, 0)), 0) AS zaklad0,"
    " COALESCE(SUM(COALESCE(zaklad5, 0)), 0) AS zaklad5,"
    " COALESCE(SUM(COALESCE(zaklad22, 0)), 0) AS zaklad22,"
    " COALESCE(SUM(COALESCE(dan0, 0)), 0) AS dan0,"
    " COALESCE(SUM(COALESCE(dan5, 0)), 0) AS dan5,"
    " COALESCE(SUM(COALESCE(dan22, 0)), 0) AS dan22,"
    " COALESCE(SUM(IIF(COALESCE(kurs, 0) > 0, 0, COALESCE(uhrada, 0))), 0) AS kc,"
    " COALESCE(SUM(IIF(COALESCE(kurs, 0) > 0, COALESCE(uhrada, 0), 0)), 0) AS eurokc,"
    " COALESCE(SUM(IIF(COALESCE(kurs, 0) > 0, COALESCE(uhrada, 0) / kurs, 0)), 0) AS eura "
    "FROM uhrady WHERE datum1 >= :od AND datum1 < :do AND forma <> 'převodem'";

}  // namespace

Sql PeriodTakingsStatement(const Session& session, const QDate& from, const QDate& to, const QString& prefix,
                           bool leaveOutDSeries) {
    // The fixed text ends inside its WHERE clause, so whatever is appended from here on has to
    // continue that clause.
    const WorkplaceUserFilter workplace(session);
    QString text = QString::fromUtf8(kTakingsSums) + workplace.condition(QStringLiteral("userID"));
    // STARTING WITH takes the typed text as it stands: "%" or "_" in it match only themselves.
    if (!prefix.isEmpty())
        text += QStringLiteral(" AND doklad STARTING WITH :prefix");
    if (leaveOutDSeries)
        text += QStringLiteral(" AND GE = 0");
    Sql sql(text);
    // The end is exclusive: for a period up to 31 January the bound is 1 February 00:00, so a
    // document of 31 January 23:59 counts and one of midnight does not.
    sql.bind("od", from.startOfDay()).bind("do", to.addDays(1).startOfDay());
    workplace.bind(sql);
    if (!prefix.isEmpty())
        sql.bind("prefix", prefix);
    return sql;
}

std::optional<PeriodTakings> ReadPeriodTakings(Session& session, const QDate& from, const QDate& to,
                                               const QString& prefix) {
    const std::optional<bool> leaveOutDSeries = ReadDSeriesLeftOut(session);
    if (!leaveOutDSeries)
        return std::nullopt;
    const Sql sql = PeriodTakingsStatement(session, from, to, prefix, *leaveOutDSeries);
    const auto row = session.db.selectFirst(sql);
    // An aggregate without GROUP BY returns a row even for a period without documents, with zeros
    // from the outer COALESCE. A missing row therefore does not mean empty takings.
    if (!row || !*row)
        return std::nullopt;
    const Row& r = **row;
    // Fields are found by the aliases of kTakingsSums; an alias renamed there has to be renamed
    // below too.
    auto v = [&r](const char* field) { return r.value(QLatin1String(field)).toDouble(); };
    PeriodTakings t;
    t.toPay = v("kuhrade");
    t.receipts = v("stvrzenky");
    t.advances = v("zaloha");
    t.received = v("prijato");
    t.unpaid = v("nedoplatky");
    t.rounding = v("halire");
    t.base0 = v("zaklad0");
    t.base5 = v("zaklad5");
    t.base22 = v("zaklad22");
    t.vat0 = v("dan0");
    t.vat5 = v("dan5");
    t.vat22 = v("dan22");
    // Documents of 500 at kurs 25 and 520 at kurs 26 add nothing to the crowns, 1020 to euroCrowns
    // and 20 + 20 = 40 to the euros.
    t.crowns = v("kc");
    t.euroCrowns = v("eurokc");
    t.euros = v("eura");
    t.contributions = t.base0;
    return t;
}

}  // namespace karmo
