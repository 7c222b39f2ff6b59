/*
 * Lists the cases opened in a period, as fixed-width text or as a spreadsheet, and the log of
 * changed and cancelled items as a spreadsheet. The two case lists share one statement, whose
 * columns are read by position, and the same helpers for title, animal and owner, so a change
 * there shows in both. The item log reads its columns by name and writes its cells itself, because
 * it mixes texts with numbers. The handlers ask for the period and export nothing without one.
 */
#include "statistics/case_lists.h"

#include "core/base/interaction.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/output/output_files.h"
#include "core/output/spreadsheet_writer.h"
#include "core/plugin/commands.h"
#include "core/routines/routines.h"
#include "core/users/user_rights.h"
#include "statistics/prints_menu.h"

namespace karmo {

namespace {

// Serves the item log, whose statement gives an alias to each column name that would otherwise
// occur twice.
QString caseListField(const Row& row, const char* name) {
    return row.value(QLatin1String(name)).toString();
}

// A null date becomes an empty cell. The format can be replaced because the item log also shows
// the time, while the default gives the day alone.
QString caseListDate(const Row& row, const char* name, const QString& format = QStringLiteral("dd.MM.yyyy")) {
    const QVariant value = row.value(QLatin1String(name));
    return value.isNull() ? QString() : value.toDateTime().toString(format);
}

// The columns of CaseListStatement by position: a list of a year reads tens of thousands of rows,
// and a lookup by name compares every column's name for each value.
enum CaseListColumn {
    // The values count up from 0 in the order of the SELECT: kCaseIdent is 0 for c.ident and
    // kAnimalChip is 15 for p.rfid. A column added in the middle of the statement needs its entry
    // at the same place here, otherwise the later names read the wrong values without any error.
    kCaseIdent,
    kCaseType,
    kCaseOpened,
    kCaseName,
    kOwnerSurname,
    kOwnerFirstName,
    kOwnerStreet,
    kOwnerHouseNo,
    kOwnerPostCode,
    kOwnerTown,
    kAnimalName,
    kAnimalSex,
    kAnimalBirth,
    kAnimalSpecies,
    kAnimalBreed,
    kAnimalChip
};

QString caseListAt(const Row& row, CaseListColumn column) {
    return row.value(int(column)).toString();
}

// The counterpart of caseListDate for reading by position, with the same empty text for a null
// date.
QString caseListDateAt(const Row& row, CaseListColumn column) {
    const QVariant value = row.value(int(column));
    return value.isNull() ? QString() : value.toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
}

// The animal: name, sex, birth date, species and breed joined by blanks.
QString caseListAnimal(const Row& row) {
    // A missing part still leaves its blank: an animal "Rex", "M", without a birth date, of
    // species "pes" starts as "Rex M  pes" with two blanks.
    return caseListAt(row, kAnimalName) + u' ' + caseListAt(row, kAnimalSex) + u' ' +
           caseListDateAt(row, kAnimalBirth) + u' ' + caseListAt(row, kAnimalSpecies) + u' ' +
           caseListAt(row, kAnimalBreed);
}

// The owner: surname, first name, street and house number, postcode and town.
QString caseListOwner(const Row& row) {
    // The commas and blanks are fixed, so an owner without an address still shows them.
    return caseListAt(row, kOwnerSurname) + u' ' + caseListAt(row, kOwnerFirstName) + QStringLiteral(", ") +
           caseListAt(row, kOwnerStreet) + u' ' + caseListAt(row, kOwnerHouseNo) + QStringLiteral(", ") +
           caseListAt(row, kOwnerPostCode) + u' ' + caseListAt(row, kOwnerTown);
}

QString caseListTitle(const ListPeriod& period) {
    return CaseListTexts::tr("Seznam případů za období ") + period.fileText();
}

}  // namespace

// A case is chosen by its opening date, with both ends of the period included. The inner joins
// drop a case whose owner or animal row is missing. Cases sharing an ident are ordered by opening
// date and then by id, so the list comes out in the same order each time.
Sql CaseListStatement(const ListPeriod& period) {
    // The lists read the columns by position (CaseListColumn).
    return ListPeriodSql(period, QStringLiteral(
        "SELECT c.ident, c.typ, c.otevreno, c.nazev, m.prijmeni, m.jmeno, m.ulice, m.cp, m.psc, m.obec, "
        "p.jmeno AS pjmeno, p.pohlavi, p.dt_nar, p.druh, p.rasa, p.rfid "
        "FROM pripady c JOIN majitel m ON c.majitel = m.id JOIN pacient p ON c.pacient = p.id "
        "WHERE c.otevreno >= :od AND c.otevreno <= :do ORDER BY c.ident, c.otevreno, c.id"));
}

// An entry appears only if its owner, animal, case and user all still have a row. Four of the
// tables supply a jmeno or a nazev, hence the aliases: nazev is the item's and dg the case's,
// while jmeno is the owner's, pjmeno the animal's and provedl the user's.
Sql ItemLogStatement(const ListPeriod& period) {
    return ListPeriodSql(period, QStringLiteral(
        "SELECT d.datum, d.datumrel, d.typ, d.pohyb, d.nazev, d.puvstav, d.newstav, d.puvcena, d.newcena, "
        "d.dph, "
        "d.celkem, d.pripad, d.navsteva, p.rfid, p.druh, p.rasa, p.jmeno AS pjmeno, m.prijmeni, m.jmeno, "
        "m.obec, "
        "c.nazev AS dg, c.ident, u.jmeno AS provedl "
        "FROM polozkydel d JOIN majitel m ON d.majitel = m.id JOIN pacient p ON d.pacient = p.id "
        "JOIN pripady c ON d.pripad = c.id JOIN users u ON d.userid = u.id "
        "WHERE d.datum >= :od AND d.datum <= :do ORDER BY d.datum"));
}

// Collects the whole text in memory. A period without cases still gives the six heading lines,
// whereas a failed read gives nothing, so the caller can tell the two apart.
std::optional<QStringList> CaseListTextLines(Session& session, const ListPeriod& period) {
    // The headings and the ruler are drawn for the column widths used in the rows below; a changed
    // width has to be changed in all three.
    QStringList lines{
        session.CurrentUser.PracticeName,
        QString(),
        caseListTitle(period),
        QString(),
        CaseListTexts::tr("identifikace t otevřen    diagnóza                                 pacient     "
                          "                                       majitel"),
        QStringLiteral("------------+-+----------+----------------------------------------+----------"
                       "----------------------------------------+------------------------------------"
                       "--------------|")};
    const bool ok = session.db.forEachRow(CaseListStatement(period), [&](const Row& row) {
        // With each text within its width, the columns start at characters 0, 13, 15, 26, 67 and
        // 118. The opening date needs no padding: the WHERE condition excludes a null date, and
        // dd.MM.yyyy gives ten characters.
        lines << PadRight(caseListAt(row, kCaseIdent), 12, u' ') + u' ' +
                     PadRight(caseListAt(row, kCaseType), 1, u' ') + u' ' + caseListDateAt(row, kCaseOpened) +
                     u' ' + PadRight(caseListAt(row, kCaseName), 40, u' ') + u' ' +
                     PadRight(caseListAnimal(row), 50, u' ') + u' ' + PadRight(caseListOwner(row), 50, u' ');
        return true;
    });
    // Lines read before the failure are dropped, so a shortened list is not taken for a complete
    // one.
    if (!ok)
        return std::nullopt;
    return lines;
}

bool ExportCaseListText(Session& session, const ListPeriod& period) {
    session.ui.setBusy(true);
    const std::optional<QStringList> lines = CaseListTextLines(session, period);
    // The busy state ends before the result is looked at, so it is reset after a failed read too
    // and is off while OpenTextList works.
    session.ui.setBusy(false);
    return OpenTextList(session, lines);
}

bool ExportCaseListSpreadsheet(Session& session, const ListPeriod& period) {
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    StartListSheet(sheet, caseListTitle(period),
                   {{CaseListTexts::tr("identifikace"), 10},
                    {CaseListTexts::tr("typ"), 2},
                    {CaseListTexts::tr("otevřen"), 8},
                    {CaseListTexts::tr("diagnóza"), 20},
                    {CaseListTexts::tr("pacient"), 40},
                    {CaseListTexts::tr("majitel"), 40},
                    {CaseListTexts::tr("RFID"), 8}});
    sheet.setLandscape(true);
    // Returns seven texts in the order of the headings above. The chip number is in this version
    // only; the text list has no column for it.
    return FinishListSheet(session, file, CaseListStatement(period), [](const Row& row) {
        return QStringList{
            caseListAt(row, kCaseIdent), caseListAt(row, kCaseType), caseListDateAt(row, kCaseOpened),
            caseListAt(row, kCaseName),  caseListAnimal(row),        caseListOwner(row),
            caseListAt(row, kAnimalChip)};
    });
}

// Writes its rows directly and not through FinishListSheet with a list of texts, since amounts and
// ids have to be numeric cells for the formats given with the headings to apply.
bool ExportItemLog(Session& session, const ListPeriod& period) {
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    const QString twoDecimals = QStringLiteral("0.00");
    const QString whole = QStringLiteral("0");
    StartListSheet(sheet,
                   CaseListTexts::tr("Seznam opravených a zrušených zaúčtovaných položek za období ") +
                       period.fileText(),
                   {{CaseListTexts::tr("provedeno"), 12},
                    {CaseListTexts::tr("vztaženo k"), 12},
                    {CaseListTexts::tr("typ pol."), 2},
                    {CaseListTexts::tr("operace"), 6},
                    {CaseListTexts::tr("provedl"), 20},
                    {CaseListTexts::tr("název položky"), 25},
                    {CaseListTexts::tr("pův.stav"), 6},
                    {CaseListTexts::tr("nový stav"), 6},
                    {CaseListTexts::tr("pův.cena"), 8, twoDecimals},
                    {CaseListTexts::tr("nová cena"), 8, twoDecimals},
                    {CaseListTexts::tr("%DPH"), 5, twoDecimals},
                    {CaseListTexts::tr("celkem"), 8, twoDecimals},
                    {CaseListTexts::tr("RFID"), 10},
                    {CaseListTexts::tr("pacient"), 30},
                    {CaseListTexts::tr("klient"), 30},
                    {CaseListTexts::tr("ident případu"), 8},
                    {CaseListTexts::tr("diagnosa"), 20},
                    {CaseListTexts::tr("případ.id"), 7, whole},
                    {CaseListTexts::tr("návštěva.id"), 7, whole}});
    sheet.setLandscape(true);
    const QString stamp = QStringLiteral("dd.MM.yyyy hh:mm");
    int r = kListSheetFirstRow;
    const bool ok = session.db.forEachRow(ItemLogStatement(period), [&](const Row& row) {
        sheet.writeText(r, 0, caseListDate(row, "datum", stamp));
        sheet.writeText(r, 1, caseListDate(row, "datumrel", stamp));
        sheet.writeText(r, 2, caseListField(row, "typ"));
        // Only the value 2 is shown as a correction; any other value, and also a null, which
        // converts to 0, is shown as a cancellation.
        sheet.writeText(
            r, 3,
            row.value("pohyb").toInt() == 2 ? CaseListTexts::tr("oprava") : CaseListTexts::tr("zrušení"));
        sheet.writeText(r, 4, caseListField(row, "provedl"));
        sheet.writeText(r, 5, caseListField(row, "nazev"));
        // The six amounts fill columns 6 to 11, so their order in the loop must follow the
        // headings from "pův.stav" to "celkem". A null amount is written as 0.
        int c = 6;
        for (const char* amount : {"puvstav", "newstav", "puvcena", "newcena", "dph", "celkem"})
            sheet.writeNumber(r, c++, row.value(QLatin1String(amount)).toDouble());
        // Continues with fixed numbers right after the amounts; another amount in the loop would
        // move into this column unless the numbers from here on are raised.
        sheet.writeText(r, 12, caseListField(row, "rfid"));
        sheet.writeText(r, 13,
                        caseListField(row, "pjmeno") + QStringLiteral(", ") + caseListField(row, "druh") +
                            u' ' + caseListField(row, "rasa"));
        sheet.writeText(r, 14,
                        caseListField(row, "prijmeni") + u' ' + caseListField(row, "jmeno") +
                            QStringLiteral(", ") + caseListField(row, "obec"));
        sheet.writeText(r, 15, caseListField(row, "ident"));
        sheet.writeText(r, 16, caseListField(row, "dg"));
        // The ids of the case and the visit are written as numbers and shown without decimals
        // through the "0" format of their columns.
        sheet.writeNumber(r, 17, row.value("pripad").toDouble());
        sheet.writeNumber(r, 18, row.value("navsteva").toDouble());
        ++r;
        return true;
    });
    // Leaves before finish, so a log that was read only in part is not completed as a report.
    if (!ok)
        return false;
    return file.finish();
}

void PripadyTextClick(CommandContext& c) {
    if (const std::optional<ListPeriod> period = AskListPeriod(c))
        ExportCaseListText(c.session, *period);
}

void PripadyExcelClick(CommandContext& c) {
    if (const std::optional<ListPeriod> period = AskListPeriod(c))
        ExportCaseListSpreadsheet(c.session, *period);
}

void LogyPolozekClick(CommandContext& c) {
    // The accounting right is checked before the period is asked, so a user without it is not led
    // through a question that would come to nothing.
    if (!MayRunList(c.session, RightAccounting))
        return;
    if (const std::optional<ListPeriod> period = AskListPeriod(c))
        ExportItemLog(c.session, *period);
}

// The registered name is what counts for finding a command, and it need not match the handler, as
// "miLogyPolozek" for LogyPolozekClick shows.
KARMO_REGISTER_COMMANDS(Subsystem::Statistics, [](SubsystemCommands& r) {
    r.add("PripadyText", PripadyTextClick);
    r.add("PripadyExcel", PripadyExcelClick);
    r.add("miLogyPolozek", LogyPolozekClick);
});

}  // namespace karmo
