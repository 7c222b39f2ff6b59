/*
 * Produces three spreadsheets from the bite protocols of a period. Each export runs its own
 * statement: the plain list passes its rows through FinishListSheet, the notification copies a
 * template sheet cell by cell and then writes over and below it, and the examination list writes
 * its rows and totals itself. The click handlers settle the user's right and the period first and
 * do nothing without them. An export that fails to read its data returns false before the report
 * file is finished.
 */
#include "statistics/bite_lists.h"

#include <QDir>
#include <QFileInfo>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/grid/rows_model.h"
#include "core/output/output_files.h"
#include "core/output/shipped_templates.h"
#include "core/output/spreadsheet_reader.h"
#include "core/output/spreadsheet_writer.h"
#include "core/plugin/commands.h"
#include "statistics/prints_menu.h"

namespace karmo {

namespace {

// Reads a column by the name or alias given in the statement; a null comes out as an empty string.
QString biteField(const Row& row, const char* name) {
    return row.value(QLatin1String(name)).toString();
}

// A date as the field shows it ("d.M.yyyy", with the time when it is not midnight).
QString biteDate(const Row& row, const char* name) {
    return ListFieldText(row.value(QLatin1String(name)));
}

const QString kBiteGeneral = QStringLiteral("General");

}  // namespace

// Both ends of the period are included. The inner joins leave out a protocol whose owner or animal
// row is missing. Owner and animal both have a column jmeno, so the aliases mjmeno and pjmeno keep
// them apart for the lookup by name, and b.id settles the order of protocols that agree in date
// and owner.
Sql BiteListStatement(const ListPeriod& period) {
    Sql sql(QStringLiteral(
        "SELECT b.datum1, b.ockovano, b.pokousany, b.poranen, b.misto, b.katastr, m.prijmeni, m.jmeno AS mjmeno, "
        "m.titul, m.ulice, m.cp, m.psc, m.obec, p.druh, p.rasa, p.pohlavi, p.barva, p.jmeno AS pjmeno "
        "FROM protokoly b JOIN majitel m ON b.majitel = m.id JOIN pacient p ON b.pacient = p.id "
        "WHERE b.datum1 >= :od AND b.datum1 <= :do ORDER BY b.datum1, m.prijmeni, m.jmeno, b.id"));
    sql.bind("od", period.from).bind("do", period.to);
    return sql;
}

// Joins only the animal, since the notification shows nothing of the owner; a protocol without an
// owner row therefore still appears here, unlike in the two lists.
Sql BiteNotificationStatement(const ListPeriod& period) {
    Sql sql(QStringLiteral(
        "SELECT b.datum1, b.ockovano, b.poranen, p.druh, p.rasa, p.pohlavi "
        "FROM protokoly b JOIN pacient p ON b.pacient = p.id "
        "WHERE b.datum1 >= :od AND b.datum1 <= :do ORDER BY b.datum1, b.id"));
    sql.bind("od", period.from).bind("do", period.to);
    return sql;
}

// The cells are picked by name, so the order of the columns here is free, but the aliases must
// stay as ExportBiteExaminations asks for them.
Sql BiteExaminationStatement(const ListPeriod& period) {
    Sql sql(QStringLiteral(
        "SELECT b.datum1, b.ockovano, b.poranen, b.misto, b.katastr, p.druh, p.rasa, p.pohlavi, "
        "p.jmeno AS pjmeno, p.dt_nar, p.barva, m.titul, m.jmeno AS mjmeno, m.prijmeni, m.ulice, m.cp, m.obec "
        "FROM protokoly b JOIN pacient p ON b.pacient = p.id JOIN majitel m ON b.majitel = m.id "
        "WHERE b.datum1 >= :od AND b.datum1 <= :do ORDER BY b.datum1, b.id"));
    sql.bind("od", period.from).bind("do", period.to);
    return sql;
}

// Only the end of the period is bound, so the totals can exceed the number of rows listed above
// them. Three protocols for two animals give 3 and 2, as DISTINCT counts an animal once. The
// caller reads the two counts by position, so their order matters.
Sql BiteExaminationCountStatement(const ListPeriod& period) {
    Sql sql(QStringLiteral("SELECT COUNT(id), COUNT(DISTINCT pacient) FROM protokoly WHERE datum1 <= :do"));
    sql.bind("do", period.to);
    return sql;
}

bool ExportBiteList(Session& session, const ListPeriod& period) {
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    // These eleven headings fix the columns; the row function below has to return its texts in the
    // same order and number.
    StartListSheet(sheet, BiteListTexts::tr("Seznam pokousaných ") + period.fileText(),
                   {{BiteListTexts::tr("datum"), 8},
                    {BiteListTexts::tr("majitel/chovatel"), 40},
                    {BiteListTexts::tr("pacient"), 10},
                    {BiteListTexts::tr("plemeno"), 20},
                    {BiteListTexts::tr("pohlaví"), 10},
                    {BiteListTexts::tr("barva+jméno"), 20},
                    {BiteListTexts::tr("očkován"), 8},
                    {BiteListTexts::tr("pokousaný"), 40},
                    {BiteListTexts::tr("poraněn"), 8},
                    {BiteListTexts::tr("místo pokousání"), 20},
                    {BiteListTexts::tr("katastr"), 10}});
    return FinishListSheet(session, file, BiteListStatement(period), [](const Row& row) {
        // An empty surname or colour would leave its joining blank at the front of the cell, as in
        // " Rex" for an animal without a colour, which is why the two joined texts go through
        // ListLeftTrimmed. Separators further inside stay even when the parts around them are
        // empty.
        return QStringList{
            biteDate(row, "datum1"),
            ListLeftTrimmed(biteField(row, "prijmeni") + u' ' + biteField(row, "mjmeno") + u' ' +
                            biteField(row, "titul") + QStringLiteral(", ") + biteField(row, "ulice") + u' ' +
                            biteField(row, "cp") + QStringLiteral(", ") + biteField(row, "psc") + u' ' +
                            biteField(row, "obec")),
            biteField(row, "druh"),
            biteField(row, "rasa"),
            biteField(row, "pohlavi"),
            ListLeftTrimmed(biteField(row, "barva") + u' ' + biteField(row, "pjmeno")),
            biteField(row, "ockovano"),
            biteField(row, "pokousany"),
            biteDate(row, "poranen"),
            biteField(row, "misto"),
            biteField(row, "katastr")};
    });
}

QString BiteNotificationTemplatePath(const Session& session) {
    return session.paths.templatesFolder() + QStringLiteral("HL_Pokousani.xls");
}

// The shipped template is offered first and the file looked for afterwards, so the answer depends
// only on whether the file is there now. A failure has already been shown to the user when this
// returns false.
bool BiteNotificationTemplateReady(Session& session) {
    const QString path = BiteNotificationTemplatePath(session);
    ProvideShippedTemplate(session.paths.templatesFolder(), path);
    if (QFileInfo(path).isFile())
        return true;
    session.ui.message(Severity::Information, BiteListTexts::tr("Soubor šablony hlášenky ") +
                                                  QDir::toNativeSeparators(path) + BiteListTexts::tr(" nenalezen!"));
    return false;
}

// Works in three layers: the template's first sheet is copied, the user's data and the period are
// put into the form, and the protocols follow below it as source data. Column widths are applied
// only up to column 255, so a range from 10 to 16383 sets columns 10 to 255.
bool ExportBiteNotification(Session& session, const ListPeriod& period) {
    QString error;
    const auto sheets = ReadSpreadsheet(BiteNotificationTemplatePath(session), &error);
    // Two failures are told apart: without a result the reader's own error is shown, while a
    // workbook that was read but holds no sheet gets its own message.
    if (!sheets || sheets->isEmpty()) {
        session.ui.message(Severity::Error, sheets ? BiteListTexts::tr("Šablona hlášenky nemá žádný list.") : error);
        return false;
    }
    // This refers into sheets, which must therefore live until the copying is done.
    const SpreadsheetSheet& form = sheets->first();
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    // The template's cells and column widths are taken over as they stand; its formatting is not.
    for (const SheetColumnWidth& width : form.columnWidths)
        for (int c = width.first; c <= width.last && c < 256; ++c)
            sheet.setColumnWidth(c, width.width);
    for (const auto& [at, value] : form.cells) {
        // A cell with a formula is written as that formula and not as its stored value, so it can
        // still react to what the user enters. Numbers stay numbers; every other value is written
        // as text.
        const auto formula = form.formulas.find(at);
        if (formula != form.formulas.end())
            sheet.writeFormula(at.first, at.second, formula->second);
        else if (value.typeId() == QMetaType::Double)
            sheet.writeNumber(at.first, at.second, value.toDouble());
        else
            sheet.writeText(at.first, at.second, form.text(at.first, at.second));
    }
    // The user's data are written after the template's cells, so where both use the same position
    // the filled-in value comes last. The row and column numbers belong to the layout of the
    // template and have to change with it.
    const tuser& user = session.CurrentUser;
    for (int r : {6, 7, 8})
        sheet.writeText(r, 1, user.UserName);
    sheet.writeNumber(9, 1, user.PracticeRegNo);
    sheet.writeText(11, 1, period.fileText(QStringLiteral("-")));
    // Tells the user to complete the form's table from the rows below, then delete those rows and
    // save the file under a unique name.
    sheet.writeText(39, 0,
                    BiteListTexts::tr("DOPLŇTE TABULKU DLE NÁSLEDUJÍCÍCH PODKLADŮ A PAK JE SMAŽTE A SOUBOR ULOŽTE "
                                      "POD UNIKÁTNÍM JMÉNEM."));
    // Column 3 is left out, and the row writer below skips it too; the two sets of column numbers
    // must stay the same.
    const QList<QPair<int, QString>> headers{{0, BiteListTexts::tr("datum")},    {1, BiteListTexts::tr("druh")},
                                             {2, BiteListTexts::tr("rasa")},     {4, BiteListTexts::tr("pohlavi")},
                                             {5, BiteListTexts::tr("ockovano")}, {6, BiteListTexts::tr("poranen")}};
    for (const auto& [column, text] : headers)
        sheet.writeText(41, column, text);
    // The protocols start directly under the headings of row 41 and take one row each, however
    // many there are.
    int r = 42;
    const bool ok = session.db.forEachRow(BiteNotificationStatement(period), [&](const Row& row) {
        sheet.writeText(r, 0, biteDate(row, "datum1"));
        sheet.writeText(r, 1, biteField(row, "druh"));
        sheet.writeText(r, 2, biteField(row, "rasa"));
        sheet.writeText(r, 4, biteField(row, "pohlavi"));
        sheet.writeText(r, 5, biteField(row, "ockovano"));
        sheet.writeText(r, 6, biteDate(row, "poranen"));
        ++r;
        return true;
    });
    // Rows may already have been written when the read fails; leaving here keeps such a partial
    // notification from being finished.
    if (!ok)
        return false;
    return file.finish();
}

bool ExportBiteExaminations(Session& session, const ListPeriod& period) {
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    StartListSheet(sheet, BiteListTexts::tr("Seznam vyšetření na vzteklinu za období ") + period.fileText(QStringLiteral("-")),
                   {{BiteListTexts::tr("datum"), 10},
                    {BiteListTexts::tr("druh"), 10},
                    {BiteListTexts::tr("rasa"), 12},
                    {BiteListTexts::tr("pohlavi"), 10},
                    {BiteListTexts::tr("Jmeno"), 12},
                    {BiteListTexts::tr("dat.nar."), 10},
                    {BiteListTexts::tr("barva"), 10},
                    {BiteListTexts::tr("místo"), 15},
                    {BiteListTexts::tr("katastr"), 6},
                    {BiteListTexts::tr("ockovano"), 10},
                    {BiteListTexts::tr("poranen"), 20},
                    {BiteListTexts::tr("majitel"), 30}});
    // The protocols of a period are few: read whole, so the last row can carry the closing border.
    const std::optional<Rows> rows = session.db.select(BiteExaminationStatement(period));
    if (!rows)
        return false;
    // Both queries are done before the first row is written, so a failure of either ends the
    // export without a half-filled list.
    const std::optional<Rows> counts = session.db.select(BiteExaminationCountStatement(period));
    if (!counts)
        return false;
    int r = kListSheetFirstRow;
    for (const Row& row : *rows) {
        const QStringList cells{
            biteDate(row, "datum1"),
            biteField(row, "druh"),
            biteField(row, "rasa"),
            biteField(row, "pohlavi"),
            biteField(row, "pjmeno"),
            biteDate(row, "dt_nar"),
            biteField(row, "barva"),
            biteField(row, "misto"),
            biteField(row, "katastr"),
            biteField(row, "ockovano"),
            biteDate(row, "poranen"),
            biteField(row, "titul") + u' ' + biteField(row, "mjmeno") + u' ' + biteField(row, "prijmeni") +
                QStringLiteral(", ") + biteField(row, "ulice") + u' ' + biteField(row, "cp") + QStringLiteral("  ") +
                biteField(row, "obec")};
        // True for the final row only: with three protocols that is kListSheetFirstRow + 2. With
        // none the loop does not run and the totals take the first row.
        const bool last = r == kListSheetFirstRow + rows->size() - 1;
        for (int c = 0; c < cells.size(); ++c)
            sheet.writeText(r, c, cells[c], {.bottomBorder = last});
        ++r;
    }
    // A COUNT without grouping gives one row even for an empty table; should no row arrive, the
    // empty Row makes both totals 0.
    const Row total = counts->isEmpty() ? Row() : counts->first();
    // After the loop r stands one below the last protocol, so the totals follow the closing border
    // directly.
    sheet.writeText(r, 0, BiteListTexts::tr("Celkem vyšetření: ") + QString::number(total.value(0).toInt()));
    sheet.writeText(r + 1, 0, BiteListTexts::tr("Vyšetřeno  pacientů: ") + QString::number(total.value(1).toInt()));
    return file.finish();
}

void PokousaniExcelClick(CommandContext& c) {
    if (const std::optional<ListPeriod> period = AskListPeriodWithRight(c, 0))
        ExportBiteList(c.session, *period);
}

// The right and the period are checked in separate steps here, so that the template check fits
// between them. The order of the conditions matters: a user without the right does not cause the
// template to be put into the templates folder.
void PokousaniHlasClick(CommandContext& c) {
    // The missing template is told before the period is asked.
    if (!MayRunList(c.session, 0) || !BiteNotificationTemplateReady(c.session))
        return;
    if (const std::optional<ListPeriod> period = AskListPeriod(c))
        ExportBiteNotification(c.session, *period);
}

void PokousaniSeznamClick(CommandContext& c) {
    if (const std::optional<ListPeriod> period = AskListPeriodWithRight(c, 0))
        ExportBiteExaminations(c.session, *period);
}

// The strings are the keys under which the commands are found, so they have to stay as they are
// even if a handler is renamed.
KARMO_REGISTER_COMMANDS(Subsystem::Statistics, [](SubsystemCommands& r) {
    r.add("PokousaniExcel", PokousaniExcelClick);
    r.add("pokousani_hlas", PokousaniHlasClick);
    r.add("pokousani_seznam", PokousaniSeznamClick);
});

}  // namespace karmo
