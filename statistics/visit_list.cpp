/*
 * Builds the statements behind the visit list and turns its rows into the texts and flags shown.
 * VisitListQuery describes the paged rows, while VisitListTotalsStatement groups the same period
 * and filter for ReadVisitListTotals. Both append filterCondition, so the list and its totals
 * follow one rule. The ListedVisit functions read their fields by the names and aliases that the
 * paged query selects.
 */
#include "statistics/visit_list.h"

#include "core/base/session.h"

namespace karmo {

namespace {

// The text is appended to a finished condition and needs the table pacient joined as p. A NULL
// species meets neither comparison, so such a visit appears only under All.
QString filterCondition(VisitFilter filter) {
    switch (filter) {
        case VisitFilter::Herds:
            return QStringLiteral(" AND p.druh = 'chov'");
        case VisitFilter::Others:
            return QStringLiteral(" AND p.druh <> 'chov'");
        case VisitFilter::All:
            break;
    }
    return QString();
}

QString visitText(const QSqlRecord& row, const char* name) {
    return row.value(QLatin1String(name)).toString();
}

}  // namespace

ListRowsQuery VisitListQuery(const ListPeriod& period, VisitFilter filter) {
    ListRowsQuery q;
    q.list = QStringLiteral("fNavstevy");
    q.paging = ListPaging{
        .columns = QStringLiteral(
            "n.id, n.datum, n.majitel, n.pacient, n.pripad, n.c_celkem, n.c_vykony, n.c_leky, n.c_pzt, "
            "n.c_dph, "
            "n.doklad, m.prijmeni, m.jmeno, m.titul, p.druh, p.rasa, p.pohlavi, p.jmeno AS pjmeno, "
            "c.nazev AS dg"),
        .from =
            QStringLiteral("navsteva n JOIN majitel m ON n.majitel = m.id JOIN pacient p ON n.pacient = p.id "
                           "JOIN pripady c ON n.pripad = c.id"),
        .id = QStringLiteral("n.id"),
        .window = 100};
    q.condition = QStringLiteral("n.datum >= :od AND n.datum <= :do") + filterCondition(filter);
    q.values = {{QStringLiteral("od"), period.start()}, {QStringLiteral("do"), period.end()}};
    q.order = {QStringLiteral("n.datum")};
    q.idField = QStringLiteral("id");
    return q;
}

// The animal is joined only when the filter tests its species, so without a filter a visit whose
// animal is missing is counted too.
Sql VisitListTotalsStatement(const ListPeriod& period, VisitFilter filter) {
    const QString join =
        filter == VisitFilter::All ? QString() : QStringLiteral(" JOIN pacient p ON n.pacient = p.id");
    // A NULL and an empty document both give 0, so at most two rows come back.
    return ListPeriodSql(period, QStringLiteral("SELECT IIF(COALESCE(n.doklad, '') = '', 0, 1) AS billed, COUNT(*) AS visits, "
                           "COALESCE(SUM(n.c_celkem), 0) AS total FROM navsteva n") +
            join + QStringLiteral(" WHERE n.datum >= :od AND n.datum <= :do") + filterCondition(filter) +
            QStringLiteral(" GROUP BY 1"));
}

std::optional<VisitListTotals> ReadVisitListTotals(Session& session, const ListPeriod& period,
                                                   VisitFilter filter) {
    const std::optional<Rows> rows = session.db.select(VisitListTotalsStatement(period, filter));
    if (!rows)
        return std::nullopt;
    VisitListTotals totals;
    for (const Row& r : *rows) {
        // The rows (0, 3 visits, 450) and (1, 5 visits, 2000) give count 8, unbilled 450 and
        // billed 2000. A group that is absent leaves its sum at 0.
        totals.count += r.value("visits").toInt();
        (r.value("billed").toInt() == 1 ? totals.billed : totals.unbilled) += r.value("total").toDouble();
    }
    return totals;
}

ListedVisit ListedVisitOf(const QSqlRecord& row) {
    return {row.value("id").toInt(), row.value("majitel").toInt(), row.value("pacient").toInt(),
            row.value("pripad").toInt()};
}

QString ListedVisitOwner(const QSqlRecord& row) {
    QString owner = visitText(row, "prijmeni") + u' ' + visitText(row, "jmeno") + u' ' + visitText(row, "titul");
    // An empty surname leaves a blank in front; blanks inside or at the end stay.
    qsizetype i = 0;
    while (i < owner.size() && owner.at(i) == u' ')
        ++i;
    return owner.mid(i);
}

QString ListedVisitPatient(const QSqlRecord& row) {
    return visitText(row, "druh") + QStringLiteral(", ") + visitText(row, "rasa") + QStringLiteral(", ") +
           visitText(row, "pohlavi") + QStringLiteral(", ") + visitText(row, "pjmeno");
}

bool ListedVisitUnbilled(const QSqlRecord& row) {
    // A negative total counts as unbilled too.
    return visitText(row, "doklad").isEmpty() && row.value("c_celkem").toDouble() != 0;
}

QString ListedVisitDate(const QSqlRecord& row) {
    return row.value("datum").toDateTime().toString(QStringLiteral("dd.MM.yyyy  hh:mm"));
}

}  // namespace karmo
