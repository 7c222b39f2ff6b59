/*
 * Builds plain-text lists and one spreadsheet about posted documents and about cases sent in by
 * referrers. The text lists share one pattern: `dcHead` starts them, a statement is read through
 * `session.db`, and each row becomes a line of fixed-width cells set under the separator. The
 * referrer calculation reads two statements and joins them in memory by case id, while the
 * referrer statistics leave the grouping to the database. A failed statement yields an empty
 * optional, or false from the spreadsheet, so callers can tell it from a period without rows.
 */
#include "takings/document_checks.h"

#include <QHash>

#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

QString dcPad(const QString& text, int length) {
    return PadRight(text, length, u' ');
}

// A posting time as the lists print it; blanks of its width when there is none.
QString dcMoment(const QVariant& value) {
    const QDateTime moment = value.toDateTime();
    return moment.isValid() ? moment.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : QString(19, u' ');
}

// An invalid date gives an empty text, because `QDate::toString` returns one.
QString dcDay(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// A NULL column comes out as an empty text, so callers can join and pad fields without testing
// them.
QString dcField(const Row& row, const char* name) {
    return row.value(QLatin1String(name)).toString();
}

// The head of the document lists: an empty line, the title, a rule, an empty line, the column
// titles and their separator.
QStringList dcHead(const QString& title, const QString& columns, const QString& separator) {
    return {QString(), title, QString(45, u'-'), QString(), columns, separator};
}

// Binds a half-open range, so the statement must compare with `>= :od` and `< :do`. For 1 March to
// 31 March it binds 1 March 00:00 and 1 April 00:00: a visit on 31 March at 23:59 still counts,
// one at midnight on 1 April does not.
void dcBindPeriod(Sql& sql, const QDate& from, const QDate& to) {
    sql.bind("od", from.startOfDay()).bind("do", to.addDays(1).startOfDay());
}

// The sums of one referred case's visits in the period.
struct DcCaseSums {
    // The order of the fields matters: `ReferrerCalculationLines` fills the struct by position
    // from the sums row.
    int visits = 0;
    // `materials` holds the sum of `C_PZT`, which the calculation prints as "ostatní" and the
    // spreadsheet heads "materiál".
    double total = 0, drugs = 0, services = 0, materials = 0;
};

}  // namespace

// Lists the documents of the session's current owner, newest first. The head is built before the
// statement runs but is returned only if it succeeds; an owner without documents gets the head
// alone.
std::optional<QStringList> OwnerDocumentLines(Session& session) {
    const tmajitel& o = session.CurrentOwner;
    QString owner = o.Title + u' ' + o.FirstName + u' ' + o.Surname + QStringLiteral(", ") + o.Street + u' ' +
                    o.HouseNo + QStringLiteral(", ") + o.Town;
    // An owner without a title, or without a first name too, leaves blanks at the front of the
    // joined text. Only these leading blanks are removed, not those between later empty parts.
    while (!owner.isEmpty() && owner.front() == u' ')
        owner.remove(0, 1);
    QStringList lines = dcHead(
        tr("Seznam dokladů: ") + owner,
        tr("doklad       typ zaúčtováno          forma    pacient              k uhrade uhrada   zaúčtoval"),
        QStringLiteral(
            "------------+---+-------------------+--------+--------------------+--------+--------+--------------------|"));
    // The inner joins list a document only when its patient and its posting user both have a row.
    // `d.id` as the last sort key keeps the order fixed among documents with the same day and
    // number.
    Sql sql(QStringLiteral(
        "SELECT d.doklad, d.typ, d.cas, d.forma, d.kuhrade, d.uhrada, p.druh, p.rasa, p.jmeno AS pjmeno, "
        "u.jmeno AS ujmeno FROM uhrady d JOIN pacient p ON p.id = d.pacient JOIN users u ON u.id = d.userID "
        "WHERE d.majitel = :majitel ORDER BY d.datum1 DESC, d.doklad DESC, d.id DESC"));
    sql.bind("majitel", o.Id);
    const auto rows = session.db.select(sql);
    if (!rows)
        return std::nullopt;
    // The cells must follow the separator's widths. The number takes 12 characters, then two
    // blanks, one character of type and two blanks make 17, just as "------------+---+" does, so
    // the posting time starts under its own dashes. Changing a width here means changing the
    // heading and separator too.
    for (const Row& r : *rows)
        lines << dcPad(dcField(r, "doklad"), 12) + QStringLiteral("  ") + dcPad(dcField(r, "typ"), 1) +
                     QStringLiteral("  ") + dcMoment(r.value("cas")) + u' ' + dcPad(dcField(r, "forma"), 8) + u' ' +
                     dcPad(dcField(r, "druh") + u' ' + dcField(r, "rasa") + u' ' + dcField(r, "pjmeno"), 20) +
                     u' ' + FormatTwoDecimals(r.value("kuhrade").toDouble()) + u' ' +
                     FormatTwoDecimals(r.value("uhrada").toDouble()) + u' ' + dcPad(dcField(r, "ujmeno"), 20);
    return lines;
}

// Takes documents whose zero-rate base is above zero; a base that is zero, negative or NULL stays
// out. The whole table is searched with no period, oldest day first.
Sql ZeroRateDocumentsStatement() {
    return Sql(QStringLiteral(
        "SELECT d.doklad, d.typ, d.cas, d.forma, d.uhrada, m.prijmeni, m.jmeno AS mjmeno, p.druh, p.rasa, "
        "p.jmeno AS pjmeno, u.jmeno AS ujmeno FROM uhrady d JOIN majitel m ON m.id = d.majitel "
        "JOIN pacient p ON p.id = d.pacient JOIN users u ON u.id = d.userID "
        "WHERE d.zaklad0 > 0 ORDER BY d.datum1, d.doklad, d.id"));
}

// Lays out the rows of `ZeroRateDocumentsStatement` like the owner's list, with a column for the
// owner added and only the paid amount shown.
std::optional<QStringList> ZeroRateDocumentLines(Session& session) {
    QStringList lines = dcHead(
        tr("Seznam dokladů s vykázanou nulovou sazbou DPH"),
        tr("doklad       typ zaúčtováno          forma    majitel              pacient            uhrada s DPH   "
           "zaúčtoval"),
        QStringLiteral("------------+---+-------------------+--------+--------------------+--------------------+"
                       "--------+--------------------|"));
    const auto rows = session.db.select(ZeroRateDocumentsStatement());
    if (!rows)
        return std::nullopt;
    for (const Row& r : *rows)
        lines << dcPad(dcField(r, "doklad"), 12) + QStringLiteral("  ") + dcPad(dcField(r, "typ"), 1) +
                     QStringLiteral("  ") + dcMoment(r.value("cas")) + u' ' + dcPad(dcField(r, "forma"), 8) + u' ' +
                     dcPad(dcField(r, "prijmeni") + u' ' + dcField(r, "mjmeno"), 20) + u' ' +
                     dcPad(dcField(r, "druh") + u' ' + dcField(r, "rasa") + u' ' + dcField(r, "pjmeno"), 20) +
                     u' ' + FormatTwoDecimals(r.value("uhrada").toDouble()) + u' ' + dcPad(dcField(r, "ujmeno"), 20);
    // The closing remark depends on the user's practice being a VAT payer: it either states that
    // no such document exists or tells the reader to check those listed. For other practices the
    // list ends with its last row, or with the head when there are none.
    if (session.CurrentUser.PracticeVatPayer) {
        lines << QStringLiteral(" ");
        if (rows->isEmpty())
            lines << tr(" Žádný doklad neni zaúčtován s nulovou sazbou DPH.");
        else
            lines << tr("Doklady kromě zahraničních fakturací bez DPH a příspěvků na státní zakázku")
                  << tr("jsou zřejmě špatně zaúčtovány. Zkontrolujte je, popř. zrušte jejich zaúčtováni,")
                  << tr("opravte sazbu DPH a zaúčtujte s datem, časem a číslem původního dokladu.");
    }
    return lines;
}

// Returns an empty optional only when the statement failed. A number that matches nothing is a
// normal answer and gives the "nenalezen" text.
std::optional<QString> DocumentLookupText(Session& session, const QString& number) {
    Sql sql(QStringLiteral(
        "SELECT d.datum1, d.uhrada, d.forma, m.jmeno, m.prijmeni, m.ulice, m.cp, m.obec, p.druh, p.rasa "
        "FROM uhrady d JOIN majitel m ON m.id = d.majitel JOIN pacient p ON p.id = d.pacient "
        "WHERE d.doklad = :doklad"));
    sql.bind("doklad", number);
    const auto row = session.db.selectFirst(sql);
    if (!row)
        return std::nullopt;
    // The outer optional tells whether the statement ran, the inner one whether it found a row,
    // hence the two tests before the double dereference.
    if (!*row)
        return tr("Doklad ") + number + tr(" nenalezen.");
    const Row& r = **row;
    const QStringList lines = {
        tr("Doklad: ") + number,
        tr("vystaven: ") + dcDay(r.value("datum1").toDate()),
        tr("na částku: ") + FormatRoundedTenth(r.value("uhrada").toDouble()),
        tr("s platbou: ") + dcField(r, "forma"),
        tr("klientovi: ") + dcField(r, "jmeno") + u' ' + dcField(r, "prijmeni") + QStringLiteral(", ") +
            dcField(r, "ulice") + u' ' + dcField(r, "cp") + QStringLiteral(", ") + dcField(r, "obec"),
        tr("na pacienta: ") + dcField(r, "druh") + u' ' + dcField(r, "rasa"),
        tr("Podrobnosti popř. duplikát naleznete v seznamu dokladů za období"),
        tr("zahrnujícím datum vystavení dokladu."),
    };
    return lines.join(QStringLiteral("\r\n"));
}

// One row per referred case with at least one visit in the period. `EXISTS` keeps a case with five
// visits from appearing five times, as a join would make it. The condition on `referent` drops
// NULL as well as empty text. `ReferrerCalculationLines` relies on the sorting by referrer.
Sql ReferrerCasesStatement(const QDate& from, const QDate& to) {
    Sql sql(QStringLiteral(
        "SELECT c.id, c.referent, c.nazev, c.uzavreno, m.prijmeni, m.jmeno AS mjmeno, p.druh, p.rasa, "
        "p.pohlavi, p.dt_nar FROM pripady c JOIN majitel m ON m.id = c.majitel JOIN pacient p ON p.id = c.pacient "
        "WHERE c.referent <> '' AND EXISTS (SELECT 1 FROM navsteva n WHERE n.pripad = c.id "
        "AND n.Datum >= :od AND n.Datum < :do) ORDER BY c.referent, c.id"));
    dcBindPeriod(sql, from, to);
    return sql;
}

// The visit count and sums per case, under the same period and referrer conditions as
// `ReferrerCasesStatement`. `COALESCE` turns a sum over nothing but NULLs into 0.
Sql ReferrerCaseSumsStatement(const QDate& from, const QDate& to) {
    Sql sql(QStringLiteral(
        "SELECT n.pripad, COUNT(n.id) AS pocet, COALESCE(SUM(n.C_celkem), 0) AS celkem, "
        "COALESCE(SUM(n.C_leky), 0) AS leky, COALESCE(SUM(n.C_vykony), 0) AS vykony, "
        "COALESCE(SUM(n.C_PZT), 0) AS pzt FROM navsteva n JOIN pripady c ON c.id = n.pripad "
        "WHERE c.referent <> '' AND n.Datum >= :od AND n.Datum < :do GROUP BY n.pripad"));
    dcBindPeriod(sql, from, to);
    return sql;
}

// Walks the cases in referrer order and detects groups by comparing neighbouring rows: a change of
// referrer opens a group with its name, and the group's last case closes it with the totals. Two
// cases of 100 and 250 are numbered 1 and 2 and give "celkem" 350; the next referrer starts again
// from 1 and zero.
std::optional<QStringList> ReferrerCalculationLines(Session& session, const QDate& from, const QDate& to) {
    QStringList lines = {
        QString(),
        tr("Kalkulace referentů za období ") + dcDay(from) + QStringLiteral(" - ") + dcDay(to),
        QString(53, u'-'),
        QString(),
        tr("referent"),
        tr("č.  dg.                       majitel              pacient                                návštěv "
           "uzavřeno"),
        QStringLiteral("---+-------------------------+--------------------+----------------------------------------+"
                       "---+----------|"),
    };
    const auto cases = session.db.select(ReferrerCasesStatement(from, to));
    if (!cases)
        return std::nullopt;
    const auto sums = session.db.select(ReferrerCaseSumsStatement(from, to));
    if (!sums)
        return std::nullopt;
    // Keyed by case id so that the loop below finds the sums whatever order the second statement
    // returned them in.
    QHash<int, DcCaseSums> sumsOf;
    for (const Row& r : *sums)
        sumsOf.insert(r.value("pripad").toInt(),
                      {r.value("pocet").toInt(), r.value("celkem").toDouble(), r.value("leky").toDouble(),
                       r.value("vykony").toDouble(), r.value("pzt").toDouble()});

    DcCaseSums totals;
    int number = 0;
    for (qsizetype i = 0; i < cases->size(); ++i) {
        const Row& r = cases->at(i);
        const QString referrer = dcField(r, "referent");
        // Testing `i == 0` first keeps `at(i - 1)` from being reached on the first row.
        if (i == 0 || referrer != dcField(cases->at(i - 1), "referent")) {
            lines << referrer;
            number = 1;
            totals = {};
        }
        // Stays empty when the case has no entry in the sums; the line then shows a blank count
        // and the totals are unchanged.
        QString count;
        const auto found = sumsOf.constFind(r.value("id").toInt());
        if (found != sumsOf.constEnd()) {
            count = QString::number(found->visits);
            totals.total += found->total;
            totals.drugs += found->drugs;
            totals.services += found->services;
            totals.materials += found->materials;
        }
        // Only the year of birth is printed; without a valid date the cell ends after the sex.
        const QDateTime born = r.value("dt_nar").toDateTime();
        lines << QString::asprintf("%3d", number) + u' ' + dcPad(dcField(r, "nazev"), 25) + u' ' +
                     dcPad(dcField(r, "prijmeni") + u' ' + dcField(r, "mjmeno"), 20) + u' ' +
                     dcPad(dcField(r, "druh") + u' ' + dcField(r, "rasa") + u' ' + dcField(r, "pohlavi") + u' ' +
                               (born.isValid() ? born.toString(QStringLiteral("yyyy")) : QString()),
                           40) +
                     u' ' + PadLeft(count, 3, u' ') + u' ' + PadLeft(dcField(r, "uzavreno"), 10, u' ');
        ++number;
        // The end-of-list test must come first: it closes the last group and keeps `at(i + 1)`
        // within the list.
        if (i + 1 == cases->size() || dcField(cases->at(i + 1), "referent") != referrer) {
            lines << tr("celkem: ") + FormatRoundedTenth(totals.total) + tr("  léky: ") +
                         FormatRoundedTenth(totals.drugs) + tr("  úkony: ") + FormatRoundedTenth(totals.services) +
                         tr("  ostatní: ") + FormatRoundedTenth(totals.materials)
                  << QStringLiteral(" ");
        }
    }
    if (session.CurrentUser.PracticeVatPayer)
        lines << QStringLiteral(" ") << tr(" Kalkulace je v cenách bez DPH.");
    return lines;
}

// Groups by referrer in the database, one row each, so no case-by-case reading is needed.
Sql ReferrerStatisticsStatement(const QDate& from, const QDate& to) {
    // A client is counted once per referrer, however many of his cases and visits it sent.
    Sql sql(QStringLiteral(
        "SELECT c.referent, COUNT(DISTINCT c.majitel) AS klienti, COUNT(n.id) AS navstevy, "
        "COALESCE(SUM(n.C_celkem), 0) AS celkem, COALESCE(SUM(n.C_leky), 0) AS leky, "
        "COALESCE(SUM(n.C_vykony), 0) AS vykony, COALESCE(SUM(n.C_PZT), 0) AS pzt "
        "FROM navsteva n JOIN pripady c ON c.id = n.pripad "
        "WHERE c.referent <> '' AND n.Datum >= :od AND n.Datum < :do GROUP BY c.referent ORDER BY c.referent"));
    dcBindPeriod(sql, from, to);
    return sql;
}

// Writes one row per referrer below a title and a heading row. When the statement fails it returns
// false before `finish()` is called; otherwise the result is that of `finish()`.
bool WriteReferrerStatistics(Session& session, const QDate& from, const QDate& to) {
    SpreadsheetReportFile file(session);
    const auto rows = session.db.select(ReferrerStatisticsStatement(from, to));
    if (!rows)
        return false;
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setColumnFont(0, 20, QStringLiteral("Arial"), 8);
    const double widths[] = {30, 7, 7, 9, 9, 9, 9};
    // Columns 1 and 2 hold counts and get a whole-number format, columns 3 to 6 hold sums with two
    // decimals; column 0 is text and is given no number format.
    for (int c = 0; c < 7; ++c) {
        sheet.setColumnWidth(c, widths[c]);
        if (c > 0)
            sheet.setColumnNumberFormat(c, c < 3 ? QStringLiteral("0") : QStringLiteral("0.00"));
    }
    sheet.writeText(0, 0, tr("Statistika referentů za období: ") + dcDay(from) + QStringLiteral(" - ") + dcDay(to),
                    {.fontSize = 9, .bold = true});
    const QStringList heads = {tr("referent"), tr("klienti"), tr("návštěvy"), tr("celkem"),
                               tr("léky"),     tr("úkony"),   tr("materiál")};
    for (int c = 0; c < heads.size(); ++c)
        sheet.writeText(1, c, heads[c],
                        {.align = c == 0 ? SheetAlign::General : SheetAlign::Right, .bottomBorder = true});
    // Row 0 is the title and row 1 the headings, so data starts at row 2.
    int row = 2;
    for (const Row& r : *rows) {
        sheet.writeText(row, 0, dcField(r, "referent"));
        sheet.writeNumber(row, 1, r.value("klienti").toInt());
        sheet.writeNumber(row, 2, r.value("navstevy").toInt());
        int column = 3;
        // The order of these names must match `heads` from index 3 on, since the column simply
        // counts up: "celkem" goes to 3 and "pzt" to 6.
        for (const char* sum : {"celkem", "leky", "vykony", "pzt"})
            sheet.writeNumber(row, column++, r.value(QLatin1String(sum)).toDouble());
        ++row;
    }
    return file.finish();
}

}  // namespace karmo
