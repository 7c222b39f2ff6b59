/*
 * Builds four spreadsheet reports over a chosen period: the items of the current animal, diagnosis
 * statistics, procedures by user and treated animals. The click handlers check the rights or the
 * selected animal, ask for the period and call an Export function. Each export sets up its columns
 * through calcColumns, writes titles and headers, then fills rows from SQL results with a running
 * row index, and calls finish only after its queries have succeeded. Row and column indexes count
 * from 0, whereas formulas use the sheet's numbering from 1.
 */
#include "statistics/animal_calculations.h"

#include <QMap>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/output/output_files.h"
#include "core/output/spreadsheet_writer.h"
#include "core/plugin/commands.h"
#include "core/plugin/panels.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "statistics/prints_menu.h"

namespace karmo {

namespace {

// A null column comes out as empty text.
QString calcField(const Row& row, const char* name) {
    return row.value(QLatin1String(name)).toString();
}

// Dates go into the sheet as formatted text, not as date cells; a null date leaves the cell empty.
QString calcDate(const Row& row, const char* name, const QString& format = QStringLiteral("dd.MM.yyyy")) {
    const QVariant value = row.value(QLatin1String(name));
    return value.isNull() ? QString() : value.toDateTime().toString(format);
}

const SheetCellStyle kCalcHeader{.bottomBorder = true, .numberFormat = QStringLiteral("General")};
const SheetCellStyle kCalcHeaderRight{
    .align = SheetAlign::Right, .bottomBorder = true, .numberFormat = QStringLiteral("General")};
const SheetCellStyle kCalcTitle{.fontSize = 9, .bold = true, .numberFormat = QStringLiteral("General")};

// The page layout of the calculations: the list layout (Arial 8 in A to U), the columns' widths
// and formats; headers and titles are written by each calculation.
void calcColumns(SpreadsheetWriter& sheet, bool landscape, const QList<std::pair<double, QString>>& columns) {
    sheet.setLandscape(landscape);
    sheet.setMargins(0.2, 0.2, 0.2, 0.4);
    sheet.setColumnFont(0, 20, QStringLiteral("Arial"), 8);
    // The list is positional: its first entry describes column A, so its order must match the
    // column numbers used by the calling export.
    for (int c = 0; c < columns.size(); ++c) {
        sheet.setColumnWidth(c, columns[c].first);
        sheet.setColumnNumberFormat(c, columns[c].second);
    }
}

// A row of empty cells with a thin top border over `count` columns, unless a cell holds a value.
void calcTopBorder(SpreadsheetWriter& sheet, int row, int count) {
    // Every cell is written empty here, so the values of the same row go in after this call and
    // repeat topBorder themselves, as in ExportTreatedAnimals.
    for (int c = 0; c < count; ++c)
        sheet.writeText(row, c, QString(), {.topBorder = true});
}

const QString kTwo = QStringLiteral("0.00");
const QString kWhole = QStringLiteral("0");
const QString kGeneral = QStringLiteral("General");

// The item tables of a visit, in the order the animal calculation lists them; fixed names.
struct CalcItemTable {
    const char* table;
    bool roundTotal;  // procedures: the total rounded to hundredths
};
const CalcItemTable kCalcItemTables[] = {{"leky", false}, {"vykony", true}, {"pzt", false}};

}  // namespace

// ---- The items of the current animal ----

bool ExportAnimalItems(Session& session, const ListPeriod& period, const bool billedOnly) {
    // Owner and animal come from the session, so an animal has to be selected before the call;
    // KalkulZvireClick checks that.
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    calcColumns(sheet, false,
                {{8, kGeneral},
                 {25, kGeneral},
                 {6, kGeneral},
                 {8, kTwo},
                 {6, kGeneral},
                 {8, kTwo},
                 {8, kTwo},
                 {10, kGeneral},
                 {8, kGeneral}});
    const tmajitel& owner = session.CurrentOwner;
    const tpacient& animal = session.CurrentPatient;
    sheet.writeText(0, 0,
                    (billedOnly ? AnimalCalculationTexts::tr("Vyúčtované položky za období ")
                                : AnimalCalculationTexts::tr("Vykázané položky za období ")) +
                        period.fileText(),
                    kCalcTitle);
    sheet.writeText(1, 0,
                    AnimalCalculationTexts::tr("Klient: ") + owner.Surname + u' ' + owner.FirstName +
                        QStringLiteral(", ") + owner.Street + u' ' + owner.HouseNo + QStringLiteral(", ") +
                        owner.PostCode + u' ' + owner.Town,
                    kCalcTitle);
    sheet.writeText(2, 0,
                    AnimalCalculationTexts::tr("Pacient: ") + animal.Name + u' ' + animal.Sex + u' ' +
                        animal.BirthDate + u' ' + animal.Species + u' ' + animal.Breed,
                    kCalcTitle);
    const QStringList headers{AnimalCalculationTexts::tr("datum"),
                              AnimalCalculationTexts::tr("položka"),
                              AnimalCalculationTexts::tr("počet"),
                              AnimalCalculationTexts::tr("cena"),
                              AnimalCalculationTexts::tr("dph"),
                              AnimalCalculationTexts::tr("celkem"),
                              AnimalCalculationTexts::tr("celk.vč.DPH"),
                              AnimalCalculationTexts::tr("doklad"),
                              billedOnly ? AnimalCalculationTexts::tr("vystaven") : QString()};
    // Columns 2 to 6 hold numbers, so their headers are aligned to the right.
    for (int c = 0; c < headers.size(); ++c)
        sheet.writeText(3, c, headers[c], c >= 2 && c <= 6 ? kCalcHeaderRight : kCalcHeader);

    // Rows 0 to 2 hold the titles and row 3 the headers, so the first item lands in index 4, which
    // is sheet row 5.
    int r = 4;
    // The tables follow one another in the sheet, so the dates ascend within each table and not
    // over the whole list. All three must offer the columns selected below.
    for (const CalcItemTable& item : kCalcItemTables) {
        // A table name cannot be bound as a parameter, so it is put into the SQL text; it comes
        // only from the constants above.
        const QString t = QLatin1String(item.table);
        // The inner join makes the billed variant: an item whose doklad has no row in uhrady drops
        // out, and datum1 of that row fills the last column.
        Sql sql(billedOnly
                    ? QStringLiteral(
                          "SELECT i.datum, i.nazev, i.pocet, i.cena, i.dph, i.celkem, i.doklad, u.datum1 "
                          "FROM %1 i JOIN uhrady u ON i.doklad = u.doklad "
                          "WHERE i.pacient = :p AND i.datum >= :od AND i.datum <= :do ORDER BY i.datum")
                          .arg(t)
                    : QStringLiteral(
                          "SELECT i.datum, i.nazev, i.pocet, i.cena, i.dph, i.celkem, i.doklad FROM %1 i "
                          "WHERE i.pacient = :p AND i.datum >= :od AND i.datum <= :do ORDER BY i.datum")
                          .arg(t));
        sql.bind("p", animal.Id).bind("od", period.start()).bind("do", period.end());
        // The row index is captured by reference, so the next table continues below the last item
        // written here.
        const bool ok = session.db.forEachRow(sql, [&](const Row& row) {
            const double total = row.value("celkem").toDouble();
            const double vat = row.value("dph").toDouble();
            sheet.writeText(r, 0, calcDate(row, "datum"));
            sheet.writeText(r, 1, calcField(row, "nazev"));
            sheet.writeNumber(r, 2, row.value("pocet").toDouble());
            sheet.writeNumber(r, 3, row.value("cena").toDouble());
            sheet.writeNumber(r, 4, vat);
            sheet.writeNumber(r, 5, item.roundTotal ? RoundToHundredth(total) : total);
            // VAT is added to the unrounded total and the result is rounded once: 123.45 at 21
            // percent gives 149.3745, written as 149.37.
            sheet.writeNumber(r, 6, RoundToHundredth(total * (vat / 100 + 1)));
            sheet.writeText(r, 7, calcField(row, "doklad"));
            if (billedOnly)
                sheet.writeText(r, 8, calcDate(row, "datum1"));
            ++r;
            return true;
        });
        if (!ok)
            return false;
    }
    sheet.writeText(r, 0, AnimalCalculationTexts::tr("Celkem:"), {.topBorder = true});
    // The bordered empty cells come first, as the two totals are then written over columns 5 and
    // 6.
    for (int c = 1; c < 9; ++c)
        sheet.writeText(r, c, QString(), {.topBorder = true});
    // The total row's index equals the sheet number of the row above it. With three items in
    // indexes 4 to 6, r is 7 and the formula becomes SUM(F5:F7), placed in sheet row 8.
    if (r > 4) {
        const QString last = QString::number(r);  // the row number of the last item (rows count from 1)
        sheet.writeFormula(r, 5, QStringLiteral("SUM(F5:F") + last + u')', {.topBorder = true});
        sheet.writeFormula(r, 6, QStringLiteral("SUM(G5:G") + last + u')', {.topBorder = true});
    } else {
        // No items: a sum over no rows would cover the header and the total cell itself.
        sheet.writeNumber(r, 5, 0, {.topBorder = true});
        sheet.writeNumber(r, 6, 0, {.topBorder = true});
    }
    return file.finish();
}

// ---- Diagnosis statistics ----

Sql DiagnosisCasesStatement(const ListPeriod& period) {
    // The whole last day: an opening date that holds a time is still in its day.
    return ListPeriodSql(period, QStringLiteral(
        "SELECT nazev, COUNT(nazev) AS pocet FROM pripady WHERE otevreno >= :od AND otevreno <= :do "
        "GROUP BY nazev"));
}

// Grouping by name gives one row per name, which lets ExportDiagnosisStatistics keep the result in
// a map.
Sql DiagnosisVisitsStatement(const ListPeriod& period) {
    // The visits of the period of every case by its name, whenever the case was opened: one pass
    // instead of one per diagnosis.
    return ListPeriodSql(period,
        QStringLiteral("SELECT c.nazev, COUNT(n.id) AS pocet, SUM(n.c_celkem) AS celkem FROM navsteva n "
                       "JOIN pripady c ON c.id = n.pripad WHERE n.datum >= :od AND n.datum <= :do "
                       "AND c.nazev IS NOT NULL GROUP BY c.nazev"));
}

bool ExportDiagnosisStatistics(Session& session, const ListPeriod& period,
                               const CalculationProgress& progress) {
    // Rows come from the cases opened in the period, while visit counts and sums cover every case
    // of that name. A diagnosis that had visits but no case opened in the period is therefore not
    // listed.
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    calcColumns(sheet, true, {{25, kGeneral}, {8, kWhole}, {8, kWhole}, {10, kTwo}, {10, kTwo}});
    sheet.writeText(0, 0, AnimalCalculationTexts::tr("Statistika diagnóz za období ") + period.fileText(),
                    kCalcTitle);
    sheet.writeText(1, 0, AnimalCalculationTexts::tr("diagnóza"), kCalcHeader);
    const QStringList right{AnimalCalculationTexts::tr("počet"), AnimalCalculationTexts::tr("návštěvy"),
                            AnimalCalculationTexts::tr("celkem"), AnimalCalculationTexts::tr("na návštěvu")};
    for (int c = 0; c < right.size(); ++c)
        sheet.writeText(1, c + 1, right[c], kCalcHeaderRight);

    // Held in memory as a whole, because the rows are written only after the visits are known and
    // the progress needs their number.
    const std::optional<Rows> cases = session.db.select(DiagnosisCasesStatement(period));
    if (!cases)
        return false;
    struct Visits {
        int count = 0;
        double total = 0;
    };
    // Keyed by the diagnosis name, the only link between the two queries.
    QMap<QString, Visits> visits;
    const bool ok = session.db.forEachRow(DiagnosisVisitsStatement(period), [&](const Row& row) {
        visits.insert(row.value("nazev").toString(),
                      {row.value("pocet").toInt(), row.value("celkem").toDouble()});
        return true;
    });
    if (!ok)
        return false;
    int r = 2;
    int done = 0;
    for (const Row& row : *cases) {
        // A case without a name is counted by no case and matches no visit.
        const bool named = !row.value("nazev").isNull();
        // A name missing from the map gives a default Visits, so a diagnosis without visits shows
        // zeros.
        const Visits v = named ? visits.value(row.value("nazev").toString()) : Visits{};
        sheet.writeText(r, 0, calcField(row, "nazev"));
        sheet.writeNumber(r, 1, row.value("pocet").toDouble());
        sheet.writeNumber(r, 2, v.count);
        sheet.writeNumber(r, 3, v.total);
        // The test avoids a division by zero; 1000 over 3 visits gives 333.33.
        sheet.writeNumber(r, 4, v.count > 0 ? RoundToHundredth(v.total / v.count) : 0);
        ++r;
        // The callback may be empty. The count is raised after use, so four cases report 0, 25, 50
        // and 75; the division is reached only with at least one row.
        if (progress)
            progress(done++ * 100 / int(cases->size()));
    }
    return file.finish();
}

// ---- Procedures by user ----

bool ExportProceduresByUser(Session& session, const ListPeriod& period, const CalculationProgress& progress) {
    // Items are listed in blocks, one per visit, each under a heading that names the case and the
    // animal and carries the block's total. A table of totals per user follows.
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    calcColumns(sheet, false,
                {{12, kGeneral}, {25, kGeneral}, {6, kWhole}, {8, kTwo}, {8, kTwo}, {20, kGeneral}});
    sheet.writeText(0, 0,
                    AnimalCalculationTexts::tr("Kalkulace vyúčtovaných úkonů za období ") + period.fileText(),
                    kCalcTitle);
    sheet.writeText(1, 0, AnimalCalculationTexts::tr("datum"), kCalcHeader);
    sheet.writeText(1, 1, AnimalCalculationTexts::tr("název"), kCalcHeader);
    sheet.writeText(1, 2, AnimalCalculationTexts::tr("počet"), kCalcHeaderRight);
    sheet.writeText(1, 3, AnimalCalculationTexts::tr("cena"), kCalcHeaderRight);
    sheet.writeText(1, 4, AnimalCalculationTexts::tr("celkem"), kCalcHeaderRight);
    sheet.writeText(1, 5, AnimalCalculationTexts::tr("zapsal"), kCalcHeader);

    // The case and the animal of each block come with the items: a missing one is left out.
    Sql items(QStringLiteral(
        "SELECT v.datum, v.nazev, v.pocet, v.cena, v.celkem, v.navsteva, u.jmeno AS zapsal, c.id AS cid, "
        "c.nazev AS dg, p.id AS pid, p.druh, p.rasa, p.jmeno AS pjmeno FROM vykony v JOIN users u ON "
        "v.userid = u.id "
        "LEFT JOIN pripady c ON c.id = v.pripad LEFT JOIN pacient p ON p.id = v.pacient "
        "WHERE v.datum >= :od AND v.datum <= :do ORDER BY v.navsteva, v.cis"));
    // The query's order by visit is what the loop below relies on: a visit whose items were not
    // adjacent would be split into several blocks.
    items.bind("od", period.start()).bind("do", period.end());
    const std::optional<Rows> rows = session.db.select(items);
    if (!rows)
        return false;

    int r = 2;
    // -1 means that no block has been opened yet.
    int headingRow = -1;
    double blockSum = 0;
    QVariant visit;
    // A block's total is known only after its last item, so it is written back into the heading
    // row, in column 4 beside the heading text.
    const auto closeBlock = [&] {
        if (headingRow >= 0)
            sheet.writeText(headingRow, 4,
                            AnimalCalculationTexts::tr("Celkem: ") + FormatTwoDecimals(blockSum));
    };
    int done = 0;
    for (const Row& row : *rows) {
        // The first test opens a block for the first row, when visit holds nothing to compare
        // with.
        if (headingRow < 0 || row.value("navsteva") != visit) {
            // Must run before headingRow and blockSum change, as it writes the previous block's
            // sum into the previous heading.
            closeBlock();
            if (headingRow >= 0)
                ++r;  // an empty row before every block but the first
            visit = row.value("navsteva");
            blockSum = 0;
            // The heading takes the current row and the items start below it. With a heading in
            // row 2 and items in rows 3 and 4, the next block leaves row 5 empty and puts its
            // heading in row 6.
            headingRow = r++;
            QString heading;
            // The left joins give a null id where no case or animal matches, and that part of the
            // heading is skipped; with neither, the heading is empty.
            if (!row.value("cid").isNull())
                heading = ListLeftTrimmed(calcField(row, "dg") + QStringLiteral(" - "));
            if (!row.value("pid").isNull())
                heading +=
                    calcField(row, "druh") + u' ' + calcField(row, "rasa") + u' ' + calcField(row, "pjmeno");
            sheet.writeText(headingRow, 0, heading);
        }
        const double total = row.value("celkem").toDouble();
        // Adds up the unrounded values; the formatting to two decimals happens once, when the
        // block is closed.
        blockSum += total;
        sheet.writeText(r, 0, calcDate(row, "datum", QStringLiteral("dd.MM.yyyy hh:mm:ss")));
        sheet.writeText(r, 1, calcField(row, "nazev"));
        sheet.writeNumber(r, 2, row.value("pocet").toDouble());
        sheet.writeNumber(r, 3, row.value("cena").toDouble());
        sheet.writeNumber(r, 4, total);
        sheet.writeText(r, 5, calcField(row, "zapsal"));
        ++r;
        // Raised before use, unlike in the diagnosis statistics: four rows report 25, 50, 75 and
        // 100.
        if (progress)
            progress(++done * 100 / int(rows->size()));
    }
    // No later visit follows to close the last block. Without any rows headingRow is still -1 and
    // nothing is written.
    closeBlock();

    // The border takes a row of its own between the items and the users' totals.
    calcTopBorder(sheet, r++, 6);
    // The sums are computed by the database over the same period, independently of the blocks
    // above. The left join keeps a total whose user has no row, with an empty name.
    Sql users(QStringLiteral(
        "SELECT s.userid, s.celkem, u.jmeno FROM (SELECT userid, SUM(celkem) AS celkem FROM vykony "
        "WHERE datum >= :od AND datum <= :do GROUP BY userid) s "
        "LEFT JOIN users u ON u.id = s.userid ORDER BY s.userid"));
    users.bind("od", period.start()).bind("do", period.end());
    // The row index is not advanced, so the first user stands in the same row as this label and
    // the others below it.
    sheet.writeText(r, 0, AnimalCalculationTexts::tr("Celkem:"));
    const bool ok = session.db.forEachRow(users, [&](const Row& row) {
        sheet.writeText(r, 1, calcField(row, "jmeno"));
        sheet.writeNumber(r, 3, row.value("celkem").toDouble());
        ++r;
        return true;
    });
    if (!ok)
        return false;
    // After the loop r is the first free row, so the note leaves one empty row below the last
    // user.
    if (session.CurrentUser.PracticeVatPayer)
        sheet.writeText(r + 1, 0, AnimalCalculationTexts::tr("Veškeré kalkulace jsou v cenách bez DPH."));
    return file.finish();
}

// ---- Treated animals ----

namespace {

// Where TreatedAnimalsStatement's columns begin: the count of visits and the four sums (s.poc to
// s.s4), then the six texts written in the sheet's order (p.rfid to p.jmeno).
constexpr int kTreatedFirstNumber = 1;
// Both constants follow the SELECT list below, counted from 0: s.pacient is 0, s.poc 1, the sums 2
// to 5, p.rfid 6 and p.jmeno 11. A column moved there has to be moved here too.
constexpr int kTreatedFirstText = 6;

}  // namespace

// Visits are summed per animal before the join, so the animal's texts need no grouping. The left
// join keeps the sums of visits without a matching animal, with empty texts.
Sql TreatedAnimalsStatement(const ListPeriod& period) {
    // The list reads the columns by position: a year has an animal for every few visits.
    return ListPeriodSql(period, QStringLiteral(
        "SELECT s.pacient, s.poc, s.s1, s.s2, s.s3, s.s4, p.rfid, p.umisteni, p.druh, p.rasa, p.pohlavi, "
        "p.jmeno "
        "FROM (SELECT pacient, COUNT(id) AS poc, SUM(c_leky) AS s1, SUM(c_vykony) AS s2, SUM(c_pzt) AS s3, "
        "SUM(c_celkem) AS s4 FROM navsteva WHERE datum >= :od AND datum <= :do GROUP BY pacient) s "
        "LEFT JOIN pacient p ON p.id = s.pacient ORDER BY s.pacient"));
}

bool ExportTreatedAnimals(Session& session, const ListPeriod& period) {
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    // Eleven columns: six texts in 0 to 5, the visits in 6 and the four sums in 7 to 10. The
    // headers and both loops below depend on this split.
    calcColumns(sheet, false,
                {{10, kGeneral},
                 {7, kGeneral},
                 {7, kGeneral},
                 {10, kGeneral},
                 {7, kGeneral},
                 {8, kGeneral},
                 {7, kWhole},
                 {9, kTwo},
                 {9, kTwo},
                 {9, kTwo},
                 {9, kTwo}});
    sheet.writeText(0, 0,
                    AnimalCalculationTexts::tr("Přehled proléčených výloh na jednotlivá zvířata za období ") +
                        period.fileText(),
                    kCalcTitle);
    const QStringList headers{AnimalCalculationTexts::tr("RFID"),     AnimalCalculationTexts::tr("Umístění"),
                              AnimalCalculationTexts::tr("Druh"),     AnimalCalculationTexts::tr("Plemeno"),
                              AnimalCalculationTexts::tr("Pohlavi"),  AnimalCalculationTexts::tr("Jmeno"),
                              AnimalCalculationTexts::tr("návštěvy"), AnimalCalculationTexts::tr("léky"),
                              AnimalCalculationTexts::tr("úkony"),    AnimalCalculationTexts::tr("materiál"),
                              AnimalCalculationTexts::tr("celkem")};
    for (int c = 0; c < headers.size(); ++c)
        sheet.writeText(1, c, headers[c], c >= 6 ? kCalcHeaderRight : kCalcHeader);

    int r = 2;
    // Element 0 adds up the visits, the other four the amounts, in the order of the sheet's
    // columns.
    double sums[5] = {0, 0, 0, 0, 0};
    // By position: the animal's six texts, then the visits and the four sums.
    const bool ok = session.db.forEachRow(TreatedAnimalsStatement(period), [&](const Row& row) {
        for (int c = 0; c < 6; ++c)
            sheet.writeText(r, c, row.value(kTreatedFirstText + c).toString());
        // Query position 1 + i goes to sheet column 6 + i: the visits move from position 1 to
        // column 6, s.s4 from position 5 to column 10.
        for (int i = 0; i < 5; ++i) {
            const double value = row.value(kTreatedFirstNumber + i).toDouble();
            sums[i] += value;
            sheet.writeNumber(r, 6 + i, value);
        }
        ++r;
        return true;
    });
    if (!ok)
        return false;
    // Comes before the label and the sums, which are written over its empty cells in the same row.
    calcTopBorder(sheet, r, 11);
    sheet.writeText(r, 0, AnimalCalculationTexts::tr("celkem"), {.topBorder = true});
    // The totals are written as numbers and not as formulas, so an empty period gives zeros
    // without a case of its own.
    for (int i = 0; i < 5; ++i)
        sheet.writeNumber(r, 6 + i, sums[i], {.topBorder = true});
    if (session.CurrentUser.PracticeVatPayer)
        sheet.writeText(r + 1, 0, AnimalCalculationTexts::tr("Veškeré kalkulace jsou v cenách bez DPH."));
    return file.finish();
}

// ---- Handlers ----

void KalkulZvireClick(CommandContext& c, bool billedOnly) {
    // Id 0 means that no animal is selected; leaving here avoids asking for a period in vain.
    if (c.session.CurrentPatient.Id == 0)
        return;
    if (const std::optional<ListPeriod> period = AskListPeriod(c))
        ExportAnimalItems(c.session, *period, billedOnly);
}

void StatistikaDGClick(CommandContext& c) {
    // The right is passed along with the question for the period, so one empty result covers every
    // reason not to go on.
    const std::optional<ListPeriod> period = AskListPeriodWithRight(c, RightAccounting);
    if (!period)
        return;
    c.main.showGauge(0);
    // The callback holds c by reference, which works because the export calls it only while this
    // handler is still running.
    ExportDiagnosisStatistics(c.session, *period, [&c](int percent) { c.main.showGauge(percent); });
    // Reached after a failed export as well, since the result is not tested.
    c.main.showGauge(-1);
}

void UkonyUzivateleClick(CommandContext& c) {
    // Either right is enough; the handler leaves only when both are missing.
    if (!HasRight(c.session, RightAccounting) && !HasRight(c.session, RightIncomeCalculation))
        return;
    const std::optional<ListPeriod> period = AskListPeriod(c);
    if (!period)
        return;
    c.main.showGauge(0);
    ExportProceduresByUser(c.session, *period, [&c](int percent) { c.main.showGauge(percent); });
    c.main.showGauge(-1);
}

void ProlecenoZvirataClick(CommandContext& c) {
    if (!HasRight(c.session, RightAccounting) && !HasRight(c.session, RightIncomeCalculation))
        return;
    // No gauge is used here, as ExportTreatedAnimals takes no progress callback.
    if (const std::optional<ListPeriod> period = AskListPeriod(c))
        ExportTreatedAnimals(c.session, *period);
}

// Each name given here is the key under which the command is registered, so it has to stay in step
// with whatever invokes it.
KARMO_REGISTER_COMMANDS(Subsystem::Statistics, [](SubsystemCommands& r) {
    r.add("miStatistikaDG", StatistikaDGClick);
    r.add("miUkonyUzivatele", UkonyUzivateleClick);
    r.add("miProlecenoZvirata", ProlecenoZvirataClick);
});

// Both entries of the patient's popup share KalkulZvireClick; true limits the list to billed items
// and adds the column with their billing date.
KARMO_REGISTER_EXTENSION({Subsystem::Statistics, ExtensionPlace::PatientPopup, "KalkulZvire",
                          QT_TRANSLATE_NOOP("karmo::Tfmain", "Kalkulace vyúčtovaných položek"),
                          [](CommandContext& c) { KalkulZvireClick(c, true); }});
KARMO_REGISTER_EXTENSION({Subsystem::Statistics, ExtensionPlace::PatientPopup, "KalkulZvireVse",
                          QT_TRANSLATE_NOOP("karmo::Tfmain", "Kalkulace všech položek"),
                          [](CommandContext& c) { KalkulZvireClick(c, false); }});

}  // namespace karmo
