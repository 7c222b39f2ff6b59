/*
 * Produces two lists for a period: the transfers of one store, as text or as a spreadsheet, and
 * the stock lines of invoices and sales slips, as a spreadsheet. Both forms of the transfer list
 * draw on the same query and title, so they show the same rows in the same order. The issue list
 * merges three line tables in one statement whose conditions depend on the workplace option and on
 * config.GE. In each export the statement runs before the report file is created, and a failure
 * ends the export there.
 */
#include "stock/lists/transfer_issue_lists.h"

#include <QDateTime>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"
#include "core/routines/store_tables.h"

namespace karmo {

namespace {

// The movement kind of a transfer to or from an outside store.
constexpr int kTilOutsideTransfer = 19;

QString tilDay(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// Pads to the column width but does not cut: -2 at width 10 becomes five blanks and -2,00, while a
// wider number keeps its digits and shifts the rest of the line.
QString tilAmount(double value, int width) {
    return FormatTwoDecimals(value).trimmed().rightJustified(width, u' ');
}

QString tilTitle(const QDate& from, const QDate& to) {
    return tr("Seznam převodů ze skladových karet za období: ") + tilDay(from) + QStringLiteral(" - ") +
           tilDay(to);
}

// The store's transfers of the period with who made them (a row of a user no longer in the
// register is listed with an empty name).
std::optional<Rows> tilTransfers(Session& session, const QString& storeTable, const QDate& from,
                                 const QDate& to) {
    // The journal is one table for all stores, so the store is chosen by number and not by table
    // name. An unknown table name falls back to number 0.
    const StoreTable* store = FindStoreTable(storeTable);
    // The period is half open: from the start of the first day to the start of the day after the
    // last. For 01.03. to 31.03. that is before 01.04. 00:00, so movements late on the 31st still
    // count. The id at the end of the sort order keeps otherwise equal rows in a fixed order.
    return session.db.select(
        Sql(QStringLiteral(
                "SELECT p.polozka, p.idsklad, p.datum, p.oldstav, p.zmena, p.cena, p.pozn, p.datumrel,"
                " u.jmeno FROM pohyby p LEFT JOIN users u ON u.id = p.userid"
                " WHERE p.datum >= :od AND p.datum < :do AND p.pohyb = :pohyb AND p.sklad = :sklad"
                " ORDER BY p.datum, p.polozka, p.idsklad, p.id"))
            .bind("od", from.startOfDay())
            .bind("do", to.addDays(1).startOfDay())
            .bind("pohyb", kTilOutsideTransfer)
            .bind("sklad", store ? store->number : 0));
}

// A related date that means something: after 01.01.1900 00:00.
bool tilHasExpiry(const QVariant& value) {
    return value.toDateTime() > QDateTime(QDate(1900, 1, 1), QTime(0, 0));
}

}  // namespace

// Gives six heading lines, one line per transfer and a closing border; without transfers just the
// headings and the border. The related date is printed as it is stored, 01.01.1900 included,
// whereas the sheet leaves that one blank.
std::optional<QStringList> TransferListLines(Session& session, const QString& storeTable, const QDate& from,
                                             const QDate& to) {
    const auto rows = tilTransfers(session, storeTable, from, to);
    if (!rows)
        return std::nullopt;
    // The ruler sets the widths for the rows below: 25, 6, 16, 10, 10, 8, 20 and 10. The 16 is the
    // length of a day and time such as 02.03.2026 09:15, which needs no padding.
    QStringList lines{
        session.CurrentUser.PracticeName,
        QString(),
        tilTitle(from, to),
        QString(),
        tr("položka                   karta  převedeno        pův.stav     změna    nák.cena        "
           "č.šarže       expirace   provedl"),
        QStringLiteral("-------------------------+------+----------------+----------+----------+------"
                       "--+--------------------+----------+------->")};
    for (const Row& r : *rows)
        lines.append(PadRight(r.value("polozka").toString(), 25, u' ') + u' ' +
                     QString::asprintf("%6d", r.value("idsklad").toInt()) + u' ' +
                     r.value("datum").toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")) + u' ' +
                     tilAmount(r.value("oldstav").toDouble(), 10) + u' ' +
                     tilAmount(r.value("zmena").toDouble(), 10) + u' ' +
                     tilAmount(r.value("cena").toDouble(), 8) + u' ' +
                     PadRight(r.value("pozn").toString(), 20, u' ') + u' ' +
                     r.value("datumrel").toDateTime().toString(QStringLiteral("dd.MM.yyyy")) + u' ' +
                     PadRight(r.value("jmeno").toString(), 20, u' '));
    lines.append(QString(120, u'-') + u'>');
    return lines;
}

bool ExportTransferListText(Session& session, const QString& storeTable, const QDate& from, const QDate& to) {
    session.ui.setBusy(true);
    const auto lines = TransferListLines(session, storeTable, from, to);
    // Cleared before the result is checked, so a failed statement does not leave the window busy.
    session.ui.setBusy(false);
    if (!lines)
        return false;
    TextReportFile file(session);
    file.addLines(*lines);
    return file.finish(tr("Seznam převodů byl uložen do souboru ") +
                       ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

bool ExportTransferListSheet(Session& session, const QString& storeTable, const QDate& from,
                             const QDate& to) {
    session.ui.setBusy(true);
    // Takes the rows straight from the query and not from the text lines, so amounts go into the
    // sheet as numbers.
    const auto rows = tilTransfers(session, storeTable, from, to);
    session.ui.setBusy(false);
    if (!rows)
        return false;
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setReportPage(false);
    // Widths, titles, the loop bound of 9 and the column numbers in the row writes belong
    // together; a new column needs all four changed.
    const double widths[] = {30, 6, 12, 7, 6, 8, 10, 8, 15};
    const char* const titles[] = {
        QT_TRANSLATE_NOOP("karmo", "položka"),     QT_TRANSLATE_NOOP("karmo", "skl.karta"),
        QT_TRANSLATE_NOOP("karmo", "datum změny"), QT_TRANSLATE_NOOP("karmo", "pův. stav"),
        QT_TRANSLATE_NOOP("karmo", "změna"),       QT_TRANSLATE_NOOP("karmo", "nákup.cena"),
        QT_TRANSLATE_NOOP("karmo", "č.šarže"),     QT_TRANSLATE_NOOP("karmo", "expirace"),
        QT_TRANSLATE_NOOP("karmo", "provedl")};
    for (int c = 0; c < 9; ++c) {
        sheet.setColumnWidth(c, widths[c]);
        sheet.setColumnNumberFormat(c, QStringLiteral("General"));
        // Columns 3 to 5 hold the previous stock, the change and the price, and their headings
        // stand right, over the numbers.
        sheet.writeText(
            1, c, tr(titles[c]),
            {.align = c >= 3 && c <= 5 ? SheetAlign::Right : SheetAlign::General, .bottomBorder = true});
    }
    sheet.writeText(0, 0, tilTitle(from, to), {.fontSize = 9, .bold = true});
    int row = 2;
    for (const Row& r : *rows) {
        sheet.writeText(row, 0, r.value("polozka").toString());
        sheet.writeNumber(row, 1, r.value("idsklad").toInt());
        // Written as text in a fixed pattern, so the cell does not depend on a date format of the
        // column, which is General.
        sheet.writeText(row, 2, r.value("datum").toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
        sheet.writeNumber(row, 3, r.value("oldstav").toDouble());
        sheet.writeNumber(row, 4, r.value("zmena").toDouble());
        sheet.writeNumber(row, 5, r.value("cena").toDouble());
        sheet.writeText(row, 6, r.value("pozn").toString());
        // The check needs the full date and time, while the cell shows the day alone.
        sheet.writeText(row, 7,
                        tilHasExpiry(r.value("datumrel")) ? tilDay(r.value("datumrel").toDate()) : QString());
        sheet.writeText(row, 8, r.value("jmeno").toString());
        ++row;
    }
    return file.finish();
}

namespace {

// The stock lines of the period's documents in one statement: drugs and materials of invoices,
// lines of sales slips, each with its document and the document's owner (empty when the owner is
// gone), by taxable-supply day, number, kind of line and line.
std::optional<Rows> tilIssueLines(Session& session, const QDate& from, const QDate& to, bool ownWorkplace,
                                  bool leaveOutDSeries) {
    // These conditions are added to all three branches of the union. The period goes by datum3 of
    // the document, not by the date of the line that the sheet shows, so the two can differ.
    QString documents = QStringLiteral(" AND u.datum3 >= :od AND u.datum3 < :do");
    // A document whose GE is null drops out as well, since the comparison with 0 is then not true.
    if (leaveOutDSeries)
        documents += QStringLiteral(" AND u.GE = 0");
    // Matches the user's own documents and those of users with the same workplace number. The two
    // placeholders exist only with this text, so they are bound under the same condition below.
    if (ownWorkplace)
        documents += QStringLiteral(
            " AND (u.userid = :uzivatel OR u.userid IN (SELECT id FROM users WHERE cfg = :cfg))");
    // These are result columns 1 to 11, and the final ORDER BY refers to columns by position. The
    // document number has the alias udoklad because the line brings its own doklad, which is the
    // one the sheet reads.
    const QString owner = QStringLiteral(
        "u.datum3, u.doklad AS udoklad, u.typ, m.id AS mid, m.titul, m.jmeno, m.prijmeni, m.ulice, m.cp, "
        "m.psc, "
        "m.obec, ");
    // Result columns 12 to 24. The gaps stand for what differs between the tables: the total, the
    // unit, the kind of line and the line number.
    const QString lines = QStringLiteral(
        "l.doklad, l.datum, l.nazev, l.pocet, l.cena, %1 AS celkem, l.dph, %2 AS jednotka, l.nakup, l.sklad, "
        "l.idsklad, %3 AS druhradku, %4 AS radek");
    // Builds the SELECT for one line table. The inner join needs a document for each line, the
    // left join keeps a document whose owner is gone, and idsklad > 0 leaves out lines without a
    // stock card. Table and kind are literals passed in just below, so they can be put into the
    // text directly.
    auto branch = [&](const char* table, const char* kind, const QString& columns) {
        return QStringLiteral("SELECT ") + owner + columns + QStringLiteral(" FROM uhrady u JOIN ") +
               QLatin1String(table) +
               QStringLiteral(
                   " l ON l.doklad = u.doklad LEFT JOIN majitel m ON m.id = u.majitel"
                   " WHERE u.typ = '") +
               QLatin1String(kind) + QStringLiteral("' AND l.idsklad > 0") + documents;
    };
    // A union needs matching columns in its branches, hence the typed empty unit for the two
    // tables that supply none. UNION ALL keeps equal lines, which UNION would fold into one. The
    // order is day, document number, kind (1 drugs, 2 materials, 3 slips), line number and name;
    // slip lines all have line number 0, so within a slip the name decides.
    Sql sql(branch("leky", "F", lines.arg("l.celkem", "l.jednotka", "1", "l.cis")) +
            QStringLiteral(" UNION ALL ") +
            branch("pzt", "F", lines.arg("l.celkem", "CAST('' AS VARCHAR(10))", "2", "l.cis")) +
            QStringLiteral(" UNION ALL ") +
            branch("prodejky", "P", lines.arg("l.pocet * l.cena", "CAST('' AS VARCHAR(10))", "3", "0")) +
            QStringLiteral(" ORDER BY 1, 2, 23, 24, 14"));
    // Each name is bound once although the condition stands in three branches. As in the transfer
    // list, the end is the start of the day after `to`.
    sql.bind("od", from.startOfDay()).bind("do", to.addDays(1).startOfDay());
    if (ownWorkplace)
        sql.bind("uzivatel", session.CurrentUser.UserId).bind("cfg", session.CurrentUser.WorkplaceNo);
    return session.db.select(sql);
}

// Joins title, names and address into one line, such as "Petr Dvořák, Dlouhá 12, 602 00 Brno". A
// null id means that the join found no owner; without that check the bare commas would be printed.
QString tilCustomer(const Row& r) {
    if (r.value("mid").isNull())
        return {};
    auto f = [&r](const char* field) { return r.value(QLatin1String(field)).toString(); };
    QString text = f("titul") + u' ' + f("jmeno") + u' ' + f("prijmeni") + QStringLiteral(", ") + f("ulice") +
                   u' ' + f("cp") + QStringLiteral(", ") + f("psc") + u' ' + f("obec");
    // An owner without a title starts with the blank that follows the title. Leading blanks alone
    // are removed; those inside the text stay.
    qsizetype n = 0;
    while (n < text.size() && text.at(n) == u' ')
        ++n;
    return text.mid(n);
}

}  // namespace

// Reads the two settings, fetches the lines and writes title, headings, one row per line and the
// closing row. A period without documents still gives a file.
bool ExportIssueList(Session& session, const QDate& from, const QDate& to) {
    // Workplaces that keep their own books list their own documents.
    const bool ownWorkplace =
        session.Settings.subsystemOptions.value(QStringLiteral("udajepracoviste")).toInt() == 1;
    // Whether the D series stays out is read as it stands now; a failure (reported) keeps it in.
    const auto ge = session.db.selectFirst(Sql(QStringLiteral("SELECT GE FROM config")));
    // Two levels of optional: the outer one is empty after a failed statement, the inner one when
    // config has no row. In both cases, and for a value other than 1, the series is listed.
    const bool leaveOutDSeries = ge && *ge && (**ge).value(0).toInt() == 1;
    session.ui.setBusy(true);
    const auto rows = tilIssueLines(session, from, to, ownWorkplace, leaveOutDSeries);
    session.ui.setBusy(false);
    if (!rows)
        return false;

    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setReportPage(false);
    struct Column {
        double width;
        bool money;
        const char* title;
    };
    // The order here is the column number used in the row writes below. The money flag decides
    // both the two-decimal format and the right-aligned heading, which is why the quantity and the
    // VAT rate have it too.
    const Column columns[] = {{8, false, QT_TRANSLATE_NOOP("karmo", "doklad")},
                              {2, false, QT_TRANSLATE_NOOP("karmo", "typ")},
                              {8, false, QT_TRANSLATE_NOOP("karmo", "datum")},
                              {36, false, QT_TRANSLATE_NOOP("karmo", "položka")},
                              {6, true, QT_TRANSLATE_NOOP("karmo", "počet")},
                              {10, true, QT_TRANSLATE_NOOP("karmo", "cena/jedn.")},
                              {10, true, QT_TRANSLATE_NOOP("karmo", "celkem")},
                              {6, true, QT_TRANSLATE_NOOP("karmo", "DPH%")},
                              {10, false, QT_TRANSLATE_NOOP("karmo", "jednotka")},
                              {10, true, QT_TRANSLATE_NOOP("karmo", "nákup")},
                              {6, false, QT_TRANSLATE_NOOP("karmo", "sklad")},
                              {6, false, QT_TRANSLATE_NOOP("karmo", "skl.karta")},
                              {20, false, QT_TRANSLATE_NOOP("karmo", "odběratel")}};
    const int count = int(std::size(columns));
    for (int c = 0; c < count; ++c) {
        sheet.setColumnWidth(c, columns[c].width);
        sheet.setColumnNumberFormat(c, columns[c].money ? QStringLiteral("0.00") : QStringLiteral("General"));
        sheet.writeText(
            1, c, tr(columns[c].title),
            {.align = columns[c].money ? SheetAlign::Right : SheetAlign::General, .bottomBorder = true});
    }
    sheet.writeText(0, 0,
                    tr("Seznam skladových položek dokladů (výdejů ze skladů) za období ") + tilDay(from) +
                        QStringLiteral(" - ") + tilDay(to),
                    {.fontSize = 9, .bold = true});
    int row = 2;
    for (const Row& r : *rows) {
        sheet.writeText(row, 0, r.value("doklad").toString());
        sheet.writeText(row, 1, r.value("typ").toString());
        sheet.writeText(row, 2, tilDay(r.value("datum").toDate()));
        sheet.writeText(row, 3, r.value("nazev").toString());
        sheet.writeNumber(row, 4, r.value("pocet").toDouble());
        sheet.writeNumber(row, 5, r.value("cena").toDouble());
        sheet.writeNumber(row, 6, r.value("celkem").toDouble());
        sheet.writeNumber(row, 7, r.value("dph").toDouble());
        sheet.writeText(row, 8, r.value("jednotka").toString());
        sheet.writeNumber(row, 9, r.value("nakup").toDouble());
        // The line stores the number of the store, the sheet shows its table name: 0 gives sklad,
        // 1 gives sklad1.
        sheet.writeText(row, 10, GetStoreTableName(r.value("sklad").toInt()));
        sheet.writeNumber(row, 11, r.value("idsklad").toInt());
        sheet.writeText(row, 12, tilCustomer(r));
        ++row;
    }
    // The closing border, with the note on prices for a VAT payer.
    for (int c = 0; c < count; ++c)
        sheet.writeText(row, c, QString(), {.topBorder = true});
    // Writes over the first cell of the border row just made, so the border has to be asked for
    // again along with the text.
    if (session.CurrentUser.PracticeVatPayer)
        sheet.writeText(row, 0, tr("Ceny jsou bez DPH."), {.topBorder = true});
    return file.finish();
}

}  // namespace karmo
