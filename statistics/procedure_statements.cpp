/*
 * Turns the booked procedures and materials of a period into a printed report, a spreadsheet or a
 * text list. The statement functions build the SQL and bind its values; the report class and the
 * exports run it and read the columns by alias, so an alias has to change in both places. Both
 * summaries divide by the same rounded count. The two use sheets share one writer, which adds the
 * case column for the procedures. An export reaches finish() only when its statement succeeded.
 */
#include "statistics/procedure_statements.h"

#include <QLocale>
#include <cmath>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/output/output_files.h"
#include "core/output/spreadsheet_writer.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

using namespace list_fonts;

// A null value and a column name the record lacks both come back as an empty string, so a
// misspelled alias shows as a blank cell, not as an error.
QString procField(const QSqlRecord& row, const char* name) {
    return row.value(QLatin1String(name)).toString();
}

// With a four-digit year this gives ten characters, such as 05.03.2024, the width of the date
// column in the text list, where the date goes in unpadded.
const QString kProcDateFormat = QStringLiteral("dd.MM.yyyy");

// The uses of procedures or materials as a spreadsheet: the same columns, the case only for the
// procedures.
bool exportUsesSheet(Session& session, const QString& title, const Sql& sql, bool withCase) {
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    QList<ListSheetColumn> columns{{ProcedureStatementTexts::tr("název"), 30},
                                   {ProcedureStatementTexts::tr("datum"), 10},
                                   {ProcedureStatementTexts::tr("počet"), 5, QStringLiteral("0")},
                                   {ProcedureStatementTexts::tr("chovatel"), 25},
                                   {ProcedureStatementTexts::tr("zvíře"), 25},
                                   {ProcedureStatementTexts::tr("RFID"), 12},
                                   {ProcedureStatementTexts::tr("exitus"), 5},
                                   {ProcedureStatementTexts::tr("email"), 20}};
    // The case goes last so that columns 0 to 7 stay the same with and without it. It needs a
    // statement that selects ident, which the one for the materials does not.
    if (withCase)
        columns.append({ProcedureStatementTexts::tr("případ"), 12});
    const int width = int(columns.size());
    StartListSheet(sheet, title, columns);
    int row = kListSheetFirstRow;
    double total = 0;
    const bool ok = session.db.forEachRow(sql, [&](const Row& r) {
        // Each count is rounded before it is added, so the total is the sum of the numbers shown:
        // 1.4 and 1.4 show as 1 and 1 and total 2, where rounding the raw sum 2.8 would give 3.
        const double count = StatementWholeCount(r.value("pocet"));
        // The rows of dead animals are struck out.
        const SheetCellStyle style{.strikeOut = r.value("dead").toInt() == 1};
        sheet.writeText(row, 0, procField(r, "nazev"), style);
        sheet.writeText(row, 1, r.value("datum").toDate().toString(kProcDateFormat), style);
        sheet.writeNumber(row, 2, count, style);
        sheet.writeText(row, 3, procField(r, "prijmeni") + u' ' + procField(r, "jmeno"), style);
        sheet.writeText(row, 4,
                        procField(r, "druh") + u' ' + procField(r, "rasa") + u' ' + procField(r, "pjmeno"),
                        style);
        sheet.writeText(row, 5, procField(r, "rfid"), style);
        sheet.writeText(row, 6, FormatFlagAN(r.value("dead")), style);
        sheet.writeText(row, 7, procField(r, "email"), style);
        if (withCase)
            sheet.writeText(row, 8, procField(r, "ident"), style);
        total += count;
        ++row;
        return true;
    });
    if (!ok)
        return false;
    // The row now stands just below the last data row, or on the first one when nothing was found.
    // Blank texts carry the line across all columns; the label and the total then go over columns
    // 0 and 2 and pass the border again.
    for (int c = 0; c < width; ++c)
        sheet.writeText(row, c, QString(), {.topBorder = true});
    sheet.writeText(row, 0, ProcedureStatementTexts::tr("Celkem:"), {.topBorder = true});
    sheet.writeNumber(row, 2, total, {.topBorder = true});
    return file.finish();
}

}  // namespace

// nearbyint follows the current floating-point rounding mode, so halves go to the even number only
// under the default one: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2. A text that is no number counts
// 0 too.
double StatementWholeCount(const QVariant& value) {
    return std::nearbyint(value.toDouble());
}

// Both end days belong to the period. A name booked under two codes gives two rows. The sum leaves
// here unrounded and the readers round it once per group, so three uses of 0.5 make 1.5 and become
// 2, not three zeros.
Sql ProcedureSummaryStatement(const ListPeriod& period) {
    return ListPeriodSql(period,
        QStringLiteral("SELECT nazev, kod, SUM(pocet) AS suma1, SUM(celkem) AS suma2 FROM vykony "
                       "WHERE datum >= :od AND datum <= :do GROUP BY nazev, kod ORDER BY nazev, kod"));
}

// The pattern gives its condition as SQL text and its value through bind(), and both calls must
// get the same parameter name. The joins are inner ones, so a use whose client, animal or case row
// is missing does not appear. The alias pjmeno keeps the animal's name apart from the client's
// jmeno.
Sql ProcedureUsesStatement(const ListPeriod& period, const ItemPattern& pattern) {
    Sql sql(QStringLiteral("SELECT v.nazev, v.datum, v.pocet, m.prijmeni, m.jmeno, m.email, p.druh, p.rasa, "
                           "p.jmeno AS pjmeno, p.dead, p.rfid, c.ident FROM vykony v "
                           "JOIN majitel m ON v.majitel = m.id JOIN pacient p ON v.pacient = p.id "
                           "JOIN pripady c ON v.pripad = c.id WHERE ") +
            pattern.condition(QStringLiteral("v.nazev"), QStringLiteral("nazev")) +
            QStringLiteral(" AND v.datum >= :od AND v.datum <= :do ORDER BY v.nazev, v.datum"));
    pattern.bind(sql, QStringLiteral("nazev"));
    sql.bind("od", period.start()).bind("do", period.end());
    return sql;
}

// Selects the same column names as the procedure statement apart from ident, so exportUsesSheet
// can read either result.
Sql MaterialUsesStatement(const ListPeriod& period, const ItemPattern& pattern) {
    Sql sql(QStringLiteral("SELECT z.nazev, z.datum, z.pocet, m.prijmeni, m.jmeno, m.email, p.druh, p.rasa, "
                           "p.jmeno AS pjmeno, p.dead, p.rfid FROM pzt z "
                           "JOIN majitel m ON z.majitel = m.id JOIN pacient p ON z.pacient = p.id WHERE ") +
            pattern.condition(QStringLiteral("z.nazev"), QStringLiteral("nazev")) +
            QStringLiteral(" AND z.datum >= :od AND z.datum <= :do ORDER BY z.nazev, z.datum"));
    pattern.bind(sql, QStringLiteral("nazev"));
    sql.bind("od", period.start()).bind("do", period.end());
    return sql;
}

// ---- TfrepSkupUkonu ----

ReportDocument TfrepSkupUkonu::build(const ReportProgress&) {
    Report report;
    const double width = report.contentWidth();
    report.addTitle(ListTitleBand(width, tr("Výkaz úkonů dle skupin"), period_));
    // Left edges of the five columns. The first four end 1 before the next edge, so the name
    // column spans 0 to 84 and neighbouring texts do not touch.
    const double x[] = {0, 85, 110, 130, 160};
    const double right = width;
    ReportBand columns(ReportBandKind::ColumnHeader, 6, QStringLiteral("columns"));
    const QString captions[] = {tr("Název úkonu"), tr("Kód"), tr("Počet"),
                                tr("Celkem ") + QLocale().currencySymbol(), tr("Průměrná cena")};
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignRight,
                                    Qt::AlignRight};
    for (int i = 0; i < 5; ++i)
        columns.addText({x[i], 0, (i < 4 ? x[i + 1] : right) - x[i] - 1, 4}, captions[i], kText, aligns[i])
            .name = QStringLiteral("sloupec");
    columns.addLine({0, 5}, {width, 5});
    report.setColumnHeader(columns);

    // Adds up the rounded group counts, so two groups of 2.5 add 2 each and the summary shows 4,
    // not 5.
    long long all = 0;
    // select() returns all rows at once, so the busy state can end before the bands are built.
    // After a failed statement the optional is empty and the report holds only its head, a count
    // of 0 and the footer.
    session_.ui.setBusy(true);
    const std::optional<Rows> rows = session_.db.select(ProcedureSummaryStatement(period_));
    session_.ui.setBusy(false);
    if (rows) {
        for (const Row& r : *rows) {
            const double sum = r.value("suma2").toDouble();
            const double count = StatementWholeCount(r.value("suma1"));
            // Stays for a group whose count rounds to 0, such as 0.4, which avoids the division by
            // zero. Otherwise the divisor is the rounded count: an amount of 100 for a count of
            // 2.5 is divided by 2 and gives 50.00.
            QString average = QStringLiteral("0.00");
            if (count >= 1) {
                average = QString::number(sum / count, 'f', 2);
                all += static_cast<long long>(count);
            }
            ReportBand detail(ReportBandKind::Detail, 4.5, QStringLiteral("procedure"));
            detail.addText({x[0], 0, x[1] - x[0] - 1, 4}, procField(r, "nazev"), kDetail).name =
                QStringLiteral("nazev");
            detail.addText({x[1], 0, x[2] - x[1] - 1, 4}, procField(r, "kod"), kDetail, Qt::AlignHCenter)
                .name = QStringLiteral("kod");
            detail
                .addText({x[2], 0, x[3] - x[2] - 1, 4}, QString::number(r.value("suma1").toDouble()), kDetail,
                         Qt::AlignRight)
                .name = QStringLiteral("pocet");
            detail.addText({x[3], 0, x[4] - x[3] - 1, 4}, ListAmount(sum), kDetail, Qt::AlignRight).name =
                QStringLiteral("suma");
            detail.addText({x[4], 0, right - x[4], 4}, average, kDetail, Qt::AlignRight).name =
                QStringLiteral("prumer");
            report.addBand(detail);
        }
    }
    ReportBand summary(ReportBandKind::Summary, 8, QStringLiteral("summary"));
    summary.addLine({0, 0.5}, {width, 0.5});
    summary.addText({0, 2, width, 5}, tr("Počet všech úkonů: ") + QString::number(all), kBold).name =
        QStringLiteral("pocetvsech");
    report.addBand(summary);
    report.setPageFooter(ListPageFooter(session_, width));
    // The report is given up to layout() as an rvalue, so all bands, the header and the footer
    // have to be set before this line and report must not be used after it.
    return std::move(report).layout();
}

// ---- Spreadsheets and the text list ----

bool ExportProcedureSummary(Session& session, const ListPeriod& period) {
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    StartListSheet(sheet, ProcedureStatementTexts::tr("Výkaz úkonů za období: ") + period.fileText(),
                   {{ProcedureStatementTexts::tr("název"), 30},
                    {ProcedureStatementTexts::tr("kód"), 10},
                    {ProcedureStatementTexts::tr("počet"), 7, QStringLiteral("0")},
                    {ProcedureStatementTexts::tr("celkem"), 7},
                    {ProcedureStatementTexts::tr("průměrná cena"), 7}});
    int row = kListSheetFirstRow;
    const bool ok = session.db.forEachRow(ProcedureSummaryStatement(period), [&](const Row& r) {
        const double count = StatementWholeCount(r.value("suma1"));
        const double sum = r.value("suma2").toDouble();
        sheet.writeText(row, 0, procField(r, "nazev"));
        sheet.writeText(row, 1, procField(r, "kod"));
        sheet.writeNumber(row, 2, count);
        sheet.writeNumber(row, 3, sum);
        // The count is whole here, so this test matches the report's count >= 1. An amount of 100
        // over 3 is written as 33.33.
        sheet.writeNumber(row, 4, count > 0 ? RoundToHundredth(sum / count) : 0);
        ++row;
        return true;
    });
    if (!ok)
        return false;
    return file.finish();
}

bool ExportProcedureUsesText(Session& session, const ListPeriod& period, const ItemPattern& pattern) {
    TextReportFile file(session);
    // These widths shape only the title and separator lines. The rows below pad with their own
    // figures of 30, 5, 25, 40 and 12, so a width has to change in both places.
    const QList<TextColumn> columns{
        {ProcedureStatementTexts::tr("název"), 30},   {ProcedureStatementTexts::tr("datum"), 10},
        {ProcedureStatementTexts::tr("počet"), 5},    {ProcedureStatementTexts::tr("chovatel"), 25},
        {ProcedureStatementTexts::tr("pacient"), 40}, {ProcedureStatementTexts::tr("případ"), 12}};
    QString titles = TextColumnTitles(columns);
    while (titles.endsWith(u' '))
        titles.chop(1);
    file.addLines({QString(), ProcedureStatementTexts::tr("Výkaz provedených úkonů: ") + pattern.shown(),
                   ProcedureStatementTexts::tr("v období: ") + period.fileText(), QString(45, u'-'),
                   QString(), titles, TextColumnSeparator(columns) + u'|'});
    int lines = 0;
    const bool ok = session.db.forEachRow(ProcedureUsesStatement(period, pattern), [&](const Row& r) {
        const QString chip = procField(r, "rfid");
        const QString animal =
            (chip.isEmpty() ? QString() : ProcedureStatementTexts::tr("RFID: ") + chip + u' ') +
            procField(r, "druh") + u' ' + procField(r, "rasa") + u' ' + procField(r, "pjmeno");
        file.addLine(PadRight(procField(r, "nazev"), 30, u' ') + u' ' +
                     r.value("datum").toDate().toString(kProcDateFormat) + u' ' +
                     PadLeft(procField(r, "pocet"), 5, u' ') + u' ' +
                     PadRight(procField(r, "prijmeni") + u' ' + procField(r, "jmeno"), 25, u' ') + u' ' +
                     PadRight(animal, 40, u' ') + u' ' + PadRight(procField(r, "ident"), 12, u' '));
        ++lines;
        return true;
    });
    if (!ok)
        return false;
    file.addLine();
    // This is the number of uses, not the sum of their counts: two uses with a count of 3 each
    // give 2 here, while the spreadsheet of the same uses totals 6.
    file.addLine(ProcedureStatementTexts::tr("Celkem: ") + QString::number(lines));
    return file.finish(ProcedureStatementTexts::tr("Seznam úkonů byl uložen do souboru ") +
                       ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

bool ExportProcedureUsesSheet(Session& session, const ListPeriod& period, const ItemPattern& pattern) {
    return exportUsesSheet(session,
                           ProcedureStatementTexts::tr("Výkaz provedených úkonů: ") + pattern.shown() +
                               ProcedureStatementTexts::tr(" za období: ") + period.fileText(),
                           ProcedureUsesStatement(period, pattern), true);
}

bool ExportMaterialUsesSheet(Session& session, const ListPeriod& period, const ItemPattern& pattern) {
    return exportUsesSheet(session,
                           ProcedureStatementTexts::tr("Výkaz položky materiálů: ") + pattern.shown() +
                               ProcedureStatementTexts::tr(" za období: ") + period.fileText(),
                           MaterialUsesStatement(period, pattern), false);
}

}  // namespace karmo
