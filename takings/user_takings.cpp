/*
 * Puts together the statement of the logged-in user's takings as lines of text and writes it to a
 * file. UserTakingsLines runs the queries section by section and adds to one list;
 * WriteUserTakings shows the busy state around it and hands the list to TextReportFile. A failed
 * query ends the whole statement with nullopt, so a file is begun only when every section could be
 * read, whereas a section without rows keeps its heading and is no failure.
 */
#include "takings/user_takings.h"

#include <QLocale>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"
#include "sales/api.h"

namespace karmo {

namespace {

// Columns are read by position, so the indexes used below follow the order of each SELECT list and
// must change along with it. A NULL reads as an empty text.
QString utText(const Row& r, int column) {
    return r.value(column).toString();
}

// A missing or invalid date gives an empty text, which leaves the line shorter but does not stop
// the report.
QString utDateTime(const QVariant& v) {
    return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// A count of an item line as a number prints: no decimals it does not need.
QString utCount(const QVariant& v) {
    // Twelve significant digits hide the tiny remainders of doubles, and the application's locale
    // sets the decimal sign: 2 prints as "2", 1.5 as "1,5" under a Czech locale.
    return QLocale().toString(v.toDouble(), 'g', 12);
}

// An item line of a visit: its date, name, count and unit price.
QString utItemLine(const QString& lead, const Row& r) {
    // Expects the columns datum, nazev, pocet, cena in this order. The price is that of one unit
    // and is not multiplied by the count: two at 60 print as "2" and "60,00".
    return lead + utDateTime(r.value(0)) + u' ' + utText(r, 1) + u' ' + QStringLiteral(": ") +
           utCount(r.value(2)) + u' ' + u' ' + FormatTwoDecimals(r.value(3).toDouble());
}

}  // namespace

std::optional<QStringList> UserTakingsLines(Session& session) {
    Database& db = session.db;
    const int me = session.CurrentUser.UserId;
    QStringList lines;
    lines << QString() << tr("Kalkulace tržby pro ") + session.CurrentUser.UserName << QString(53, u'-')
          << QString();

    // Cash still to hand over: the cash desk's own reckoning of the user's outstanding takings.
    const std::optional<double> outstanding = OutstandingTakings(db, me);
    // Tests whether there is a value, not how large it is: an outstanding sum of 0 is a valid
    // result and is printed.
    if (!outstanding)
        return std::nullopt;
    // The time comes from the session's clock, so it can be fixed from outside and the line stays
    // predictable.
    lines << tr("Doplatek tržby k ") + session.clock.now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) +
                 QStringLiteral(": ") + FormatTwoDecimals(*outstanding);

    lines << tr("Předchozí tržby:");
    // The newest five come first, with the id deciding between hand-overs of the same time. Only
    // prijem is listed; what was paid out in the same row is not.
    const auto handedOver =
        db.select(Sql(QStringLiteral("SELECT FIRST 5 datum, prijem FROM pokladna "
                                     "WHERE trzba = 1 AND fromid = :me ORDER BY datum DESC, id DESC"))
                      .bind("me", me));
    if (!handedOver)
        return std::nullopt;
    for (const Row& r : *handedOver)
        lines << u' ' + utDateTime(r.value(0)) + QStringLiteral(": ") +
                     FormatTwoDecimals(r.value(1).toDouble());

    lines << tr("Nevyúčtované návštěvy (bez DPH):");
    double unbilled = 0;
    // A visit counts as unbilled when its document number is either empty or NULL. The inner joins
    // also require the owner, patient and case to exist, otherwise the visit is missing from both
    // the list and the total.
    const bool visits = db.forEachRow(
        Sql(QStringLiteral(
                "SELECT n.datum, n.c_celkem, m.prijmeni, m.jmeno, p.druh, p.rasa, p.jmeno, c.nazev "
                "FROM navsteva n JOIN majitel m ON m.id = n.majitel JOIN pacient p ON p.id = n.pacient "
                "JOIN pripady c ON c.id = n.pripad "
                "WHERE (n.doklad = '' OR n.doklad IS NULL) AND n.userID = :me ORDER BY n.datum DESC, n.id "
                "DESC"))
            .bind("me", me),
        [&](const Row& r) {
            const double total = r.value(1).toDouble();
            lines << u' ' + utDateTime(r.value(0)) + QStringLiteral(": ") + FormatTwoDecimals(total) + u' ' +
                         utText(r, 2) + u' ' + utText(r, 3) + u' ' + utText(r, 4) + u' ' + utText(r, 5) +
                         u' ' + utText(r, 6) + QStringLiteral(" - ") + utText(r, 7);
            // Adds the unrounded value, so the total is not the sum of the printed, rounded
            // amounts.
            unbilled += total;
            return true;
        });
    if (!visits)
        return std::nullopt;
    lines << tr("celkem: ") + FormatFixed(10, 2, unbilled);

    // What a client still owes on a document is what was to pay less the advance used and the
    // payment; a document settled from the client's credit owes nothing.
    lines << QString() << tr("Dlužníci:");
    // COALESCE matters here because one NULL amount would make the whole difference NULL and drop
    // the document. The limit of 0.005 keeps out remainders of floating point below half a
    // hundredth. For example 1000 - 100 - 850 leaves 50 and is listed, but only while the owner's
    // credit is negative.
    const bool debtors = db.forEachRow(
        Sql(QStringLiteral(
                "SELECT u.doklad, u.datum1, m.prijmeni, m.jmeno, m.ulice, m.cp, "
                "COALESCE(u.kuhrade, 0) - COALESCE(u.zaloha, 0) - COALESCE(u.uhrada, 0) AS dluh, m.kredit "
                "FROM uhrady u JOIN majitel m ON m.id = u.majitel "
                "WHERE COALESCE(u.kuhrade, 0) - COALESCE(u.zaloha, 0) - COALESCE(u.uhrada, 0) >= 0.005 "
                "AND m.kredit < 0 AND u.userID = :me ORDER BY u.datum1, u.doklad"))
            .bind("me", me),
        [&](const Row& r) {
            // PadRight cuts as well as fills, so a number longer than 10 characters and a name
            // with address longer than 35 are shortened, and the amounts stay in line. The credit
            // is negative by the condition above and is printed with its sign turned.
            lines << PadRight(utText(r, 0), 10, u' ') + u' ' +
                         r.value(1).toDate().toString(QStringLiteral("dd.MM.yyyy")) + u' ' +
                         PadRight(utText(r, 2) + u' ' + utText(r, 3) + QStringLiteral(", ") + utText(r, 4) +
                                      u' ' + utText(r, 5),
                                  35, u' ') +
                         tr("dluh: ") + FormatTwoDecimals(r.value(6).toDouble()) + u' ' +
                         tr("celk.dluh klienta: ") + FormatTwoDecimals(-r.value(7).toDouble());
            return true;
        });
    if (!debtors)
        return std::nullopt;

    lines << QString() << tr("Smazaná zaúčtování:");
    // Sorting by visit puts the removed lines of one visit next to each other, which the loop
    // below relies on to form its groups. The user decides which visits appear here; the lines
    // under them are read again by visit alone.
    const auto removed = db.select(
        Sql(QStringLiteral(
                "SELECT m.jmeno, m.prijmeni, p.id, c.nazev, d.navsteva FROM vykonydel d "
                "JOIN pripady c ON c.id = d.pripad JOIN majitel m ON m.id = d.majitel "
                "JOIN pacient p ON p.id = d.pacient WHERE d.userid = :me ORDER BY d.navsteva DESC, d.id"))
            .bind("me", me));
    if (!removed)
        return std::nullopt;
    // The flag is needed because a visit number of 0, also the result of a NULL, would equal the
    // initial value of previous and its group would be skipped.
    bool first = true;
    int previous = 0;
    for (const Row& r : *removed) {
        const int visit = r.value(4).toInt();
        if (!first && visit == previous)
            continue;
        first = false;
        previous = visit;
        // The query returns the first name before the surname, so the columns are taken in reverse
        // to print the surname first, as in the other sections.
        QString line = u' ' + utText(r, 1) + u' ' + utText(r, 0) + tr(" zvíře: ") + utText(r, 2) +
                       QStringLiteral(" - ") + utText(r, 3);
        const auto found =
            db.selectFirst(Sql(QStringLiteral("SELECT datum, c_celkem, doklad FROM navsteva WHERE id = :id"))
                               .bind("id", visit));
        // Two levels: the outer optional is empty when the query failed, the inner one when the
        // visit no longer exists. Only the first ends the report; in the second case the heading
        // goes without the visit's details.
        if (!found)
            return std::nullopt;
        if (*found) {
            const Row& v = **found;
            line += tr(" návštěva: ") + utDateTime(v.value(0)) + tr(" za ") +
                    FormatTwoDecimals(v.value(1).toDouble()) + tr(" doklad: ") + utText(v, 2);
        }
        lines << line;
        // The removed lines, then what the visit carries now.
        const struct {
            // The order of this table is the order in print. The key breaks ties between lines of
            // the same time and differs by table: id in vykonydel, cis in the others.
            const char* table;
            const char* key;
            const char* lead;
        } sources[] = {
            {"vykonydel", "id", " x "}, {"vykony", "cis", "  "}, {"leky", "cis", "  "}, {"pzt", "cis", "  "}};
        for (const auto& source : sources) {
            // Table and column names cannot be bound, so they are inserted from the constants
            // above, while the visit is bound as a value.
            const auto items = db.select(
                Sql(QStringLiteral(
                        "SELECT datum, nazev, pocet, cena FROM %1 WHERE navsteva = :id ORDER BY datum, %2")
                        .arg(QLatin1String(source.table), QLatin1String(source.key)))
                    .bind("id", visit));
            if (!items)
                return std::nullopt;
            for (const Row& item : *items)
                lines << utItemLine(QLatin1String(source.lead), item);
        }
    }
    return lines;
}

// Returns false when the lines could not be read, otherwise the result of finishing the file.
bool WriteUserTakings(Session& session) {
    session.ui.setBusy(true);
    const std::optional<QStringList> lines = UserTakingsLines(session);
    // Ends the busy state before the result is examined, so a failed query does not leave it
    // switched on.
    session.ui.setBusy(false);
    if (!lines)
        return false;
    TextReportFile file(session);
    file.addLines(*lines);
    return file.finish(tr("Kalkulace tržby byla uložena do souboru ") +
                       ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

}  // namespace karmo
