/*
 * Produces a text ranking of clients by the amounts due from them in a period. The statement does
 * the grouping, summing and ordering, and ClientRankingLines pads each row into fixed columns
 * below a heading, reporting its progress in percent.
 */
#include "takings/client_ranking.h"

#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

// Both days count in full, from the start of the first to the end of the last. Clients are told
// apart by name and address, the grouped columns. ORDER BY 6 means the sixth selected column, the
// amount due, so inserting a column before it would change the ranking.
Sql ClientRankingStatement(const QDate& from, const QDate& to) {
    return Sql(QStringLiteral(
                   "SELECT m.prijmeni, m.jmeno, m.ulice, m.cp, m.obec, COALESCE(SUM(u.kuhrade), 0) AS sum0, "
                   "COALESCE(SUM(u.uhrada), 0) AS sum1 FROM uhrady u JOIN majitel m ON m.id = u.majitel "
                   "WHERE u.datum1 >= :od AND u.datum1 <= :do "
                   "GROUP BY m.prijmeni, m.jmeno, m.ulice, m.cp, m.obec ORDER BY 6 DESC"))
        .bind("od", from.startOfDay())
        .bind("do", EndOfDay(to));
}

std::optional<QStringList> ClientRankingLines(Session& session, const QDate& from, const QDate& to,
                                              const std::function<void(int)>& progress) {
    const QString dateFormat = QStringLiteral("dd.MM.yyyy");
    QStringList lines;
    lines << session.CurrentUser.PracticeName << QString() << tr("Kalkulace klientů dle výše tržeb")
          << tr("za období: ") + from.toString(dateFormat) + QStringLiteral(" - ") + to.toString(dateFormat)
          << QString() << tr("klient                                               k úhradě   uhrazeno")
          << QStringLiteral("--------------------------------------------------+----------+----------|");
    // A failed statement discards the heading already built and returns nothing, whereas a period
    // without documents returns the heading alone.
    const auto rows = session.db.select(ClientRankingStatement(from, to));
    if (!rows)
        return std::nullopt;
    int number = 0;
    for (const Row& r : *rows) {
        // The client takes 50 characters and each amount 10 with a space before it, to stand under
        // the rule's sections.
        lines << PadRight(r.value(0).toString() + u' ' + r.value(1).toString() + QStringLiteral(", ") +
                              r.value(2).toString() + u' ' + r.value(3).toString() + QStringLiteral(", ") +
                              r.value(4).toString(),
                          50, u' ') +
                     u' ' + FormatFixed(10, 2, r.value(5).toDouble()) + u' ' +
                     FormatFixed(10, 2, r.value(6).toDouble());
        ++number;
        // Integer percent of the rows done: with three rows 33, 66 and 100. The divisor cannot be
        // 0, since the loop runs only when there are rows.
        if (progress)
            progress(number * 100 / int(rows->size()));
    }
    return lines;
}

}  // namespace karmo
