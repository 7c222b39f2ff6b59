/*
 * Builds the list of animals with their owners: its query, columns and search, its printed, text
 * and spreadsheet output, and the window that offers them. The list definition names the result
 * fields, and the row look, the e-mail text and the outputs read their values by those names, so
 * an alias changed in the query must change there too. AnimalListWindow holds the shared buttons
 * and leaves the condition, the report and the two exports to its subclass; TfSeznam fills them
 * with the free functions here. Printing and exporting run the list's query again and so take the
 * whole result, not just the rows on screen. Commands that need the card index stay disabled until
 * attach or setCardIndex supplies one.
 */
#include "clients/owner_animal_list.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <functional>

#include "clients/card_index.h"
#include "clients/card_index_panel.h"
#include "clients/list_reads.h"
#include "clients/owner_reports.h"
#include "clients/rfid_button.h"
#include "core/base/help.h"
#include "core/base/session.h"
#include "core/dialogs/list_window.h"
#include "core/output/output_files.h"
#include "core/output/spreadsheet_writer.h"
#include "core/plugin/openers.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// A null value reads as an empty text, which is what the isEmpty checks on telephones and e-mail
// below rely on. QSqlRecord finds a field by name ignoring case, so "PRIJMENI" fits however the
// database spells it.
QString animalListValue(const QSqlRecord& row, const char* field) {
    return row.value(QString::fromLatin1(field)).toString();
}

// The field is the name in the query's result, the expression the table column behind it. They
// differ where the query renames: JMENO_1 is shown, but pacient.jmeno is what a condition or an
// order must name. Without an expression the field name serves for both.
ListColumn animalListColumn(const char* field, const QString& title, int width,
                            const char* expression = nullptr) {
    const QString name = QString::fromLatin1(field);
    const QString column = expression ? QString::fromLatin1(expression) : name;
    return ListColumn{name, title, width, Qt::AlignLeft, column, column, {}};
}

}  // namespace

// Dead is tested before the highlight, so a dead animal's row stays grey even when highlighted.
// The strike-out is set apart from the colour, so an animal both dead and sold is grey and struck
// through. A null flag counts as 0.
void OwnerAnimalRowLook(const QSqlRecord& row, bool highlighted, ListRowLook& look) {
    if (row.value(QStringLiteral("DEAD")).toInt() == 1)
        look.text = Qt::gray;
    else
        look.text = highlighted ? Qt::white : Qt::black;
    look.font.setStrikeOut(row.value(QStringLiteral("PRODANO")).toInt() == 1);
}

// For example "nOVÁk" gives "nOVÁk", "NOVÁK", "novák" and "Novák", while "novák" gives three
// forms, because its lower-cased form equals the typed one. A number such as "123" gives one form,
// and an empty text gives one empty form.
QStringList OwnerAnimalCaseForms(const QString& text) {
    QStringList forms = {text, text.toUpper(), text.toLower()};
    if (!text.isEmpty())
        forms << text.left(1).toUpper() + text.mid(1).toLower();
    forms.removeDuplicates();
    return forms;
}

// The ways to find the row are tried from the cheapest on: the rows already read, the surname's
// search key, the kept values of a sorted list, the index of the order, and last a query of its
// own. Clicking a title moves that column to the front, so column 0 is the one the letters are
// meant for.
int OwnerAnimalPrefixRow(ListWindow& list, const QString& text) {
    if (text.isEmpty())
        return -1;
    // The first row read that begins so is the list's first when the rows read reach its start:
    // the names that begin with the letters need not follow one another ("nová" begins "Nováček"
    // and "novák", with "Novak" between them).
    for (int row = 0; list.startReached() && row < list.count(); ++row) {
        // This compares the text as the cell shows it. Once the start of the list is no longer
        // among the rows read, the loop does not run at all, since a match here might not be the
        // first.
        if (list.cellText(row, 0).startsWith(text, Qt::CaseInsensitive))
            return row;
    }
    // Elsewhere the database finds it. In the opening order the surname's upper-cased search key
    // leads: the window is read from the letters on by that key's index, as a typed prefix of any
    // list (asking for the first row that begins so would order every owner of the letter first).
    // In another order the table column behind the first column is searched, in the forms a name
    // is written in.
    const QString field = list.columnFields().value(0);
    // Both tests are needed: the order must lead with the search key and the first column must be
    // the surname, or the letters would be looked up in a column the user is not searching. The
    // isEmpty test comes first because first() must not be called on an empty list.
    const bool bySearchKey =
        !list.order().isEmpty() &&
        list.order().first().compare(QLatin1String("majitel.sprijmeni"), Qt::CaseInsensitive) == 0 &&
        field.compare(QLatin1String("PRIJMENI"), Qt::CaseInsensitive) == 0;
    // The search key is stored upper-cased, so the letters are converted for it, while the second
    // argument keeps them as typed. The answer is final: a -1 from here is returned without trying
    // the steps below.
    if (bySearchKey)
        return list.reopenAtPrefix(UpperCaseCzech(text), text);
    // A list sorted once in its order (one the engine cannot walk by an index) finds the row among
    // the kept values of its leading column, which is the first column's.
    if (const auto row = list.locateLeading([&text](const QVariant& v) { return ListValueBegins(v, text); }))
        return *row;
    // An order walked by an index (the town, the street) is read from the letters on, as the name
    // columns compare ignoring case.
    if (const int row = list.reopenAtPrefix(text, text); row >= 0)
        return row;
    // The first column's result name is turned into its table column, as JMENO_1 into
    // pacient.jmeno, because JMENO_1 exists only as a name in the result.
    QString expression;
    for (const ListColumn& column : list.definition().columns) {
        if (column.field.compare(field, Qt::CaseInsensitive) == 0)
            expression = column.sortExpression.isEmpty() ? column.field : column.sortExpression;
    }
    // Both a missing result and a null id mean there is no row to go to. The tests run in this
    // order because the id may be dereferenced only once it is known to exist, and locateId moves
    // the list only when it is reached.
    const auto id =
        FirstListRowStartingWith(list.session().db, list.rowsQuery(), expression, OwnerAnimalCaseForms(text));
    if (!id || id->isNull() || !list.locateId(*id))
        return -1;
    // locateId has moved the list, so the row is taken from its new position; row numbers from
    // before the move no longer apply.
    return list.currentRow();
}

// An unknown birth date reads as the zero date of the program's date arithmetic.
QString AnimalListBirthDate(const QSqlRecord& row) {
    // The result always has ten characters for years of four digits. OwnerAnimalTextLines depends
    // on this, as it puts the date into a ten-character column without padding it.
    const QDate date = row.value(QStringLiteral("DT_NAR")).toDate();
    return (date.isValid() ? date : QDate(1899, 12, 30)).toString(QStringLiteral("dd.MM.yyyy"));
}

// rowLines may give several lines for a row; they are added one after another, so the result is
// one flat list. With three lines per row, two rows make 4 + 6 = 10 lines, the first four being
// the title, a blank line, the header and the separator.
std::optional<QStringList> AnimalListTextLines(
    Session& session, const Sql& query, const QString& header, const QString& separator,
    const std::function<QStringList(const QSqlRecord&)>& rowLines) {
    QStringList lines = {AnimalListWindow::tr("F I L T R O V A N Ý  S E Z N A M  Z  K A R T O T É K Y"),
                         QString(), header, separator};
    // Every row of a large list: read one at a time, only the lines kept.
    if (!session.db.forEachRow(query, [&](const QSqlRecord& row) {
            lines.append(rowLines(row));
            // Returning true asks for the next row; the export has no reason to stop early.
            return true;
        }))
        return std::nullopt;
    return lines;
}

// The file name stands here twice, once for the file written and once for the path in the message,
// and the two must stay the same.
bool WriteAnimalListTextFile(Session& session, const QStringList& lines) {
    TextReportFile file(session, QStringLiteral("sestava.txt"), TextReportFile::Encoding::Cp1250);
    file.addLines(lines);
    return file.finish(AnimalListWindow::tr("Seznam byl uložen do souboru ") +
                       ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

// The returned function keeps the pointer, not a copy of the name, so the name must outlive it.
// The callers here pass string literals, which last as long as the program.
std::function<QString(const QSqlRecord&)> AnimalSheetField(const char* field) {
    return [field](const QSqlRecord& row) { return animalListValue(row, field); };
}

// Row 0 holds the title, row 1 the column titles, and the data start at row 2. The position of a
// column in `columns` is its column in the sheet, so reordering that list reorders the sheet.
bool WriteAnimalListSpreadsheet(Session& session, const Sql& query, const QString& title,
                                const QList<AnimalSheetColumn>& columns) {
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setReportPage(true);
    SheetCellStyle heading;
    heading.fontSize = 9;
    heading.bold = true;
    sheet.writeText(0, 0, title, heading);
    SheetCellStyle titles;
    titles.bottomBorder = true;
    for (int c = 0; c < columns.size(); ++c) {
        sheet.setColumnNumberFormat(c, QStringLiteral("General"));
        sheet.setColumnWidth(c, columns[c].width);
        sheet.writeText(1, c, columns[c].title, titles);
    }
    SheetCellStyle centred;
    centred.align = SheetAlign::Center;
    // Every row of a large list: read one at a time into the sheet.
    int r = 0;
    // r counts the data rows from 0, and the 2 added to it skips the title and the column titles:
    // the first animal goes to row 2, the second to row 3.
    const bool read = session.db.forEachRow(query, [&](const QSqlRecord& row) {
        for (int c = 0; c < columns.size(); ++c)
            sheet.writeText(r + 2, c, columns[c].value(row), columns[c].centred ? centred : SheetCellStyle());
        ++r;
        return true;
    });
    // After a failed read finish is not called, so a sheet with only part of the rows is not
    // saved.
    return read && file.finish();
}

// Positions and sizes are in millimetres. Unlike the exports, which read row by row, this takes
// all rows in memory, because the bands are laid out together at the end.
ReportDocument AnimalListReport(Session& session, const QList<QSqlRecord>& rows, double fontSize,
                                const QList<AnimalReportColumn>& columns, const QString& lineLabel,
                                const QString& lineName,
                                const std::function<QString(const QSqlRecord&)>& line) {
    Report report;
    const double width = report.contentWidth();
    ReportFont bold;
    bold.bold = true;
    bold.size = 12;
    ReportBand title(ReportBandKind::Title, 10);
    title.addText({0, 0, width, 7}, AnimalListWindow::tr("Filtrovaný seznam z kartotéky"), bold,
                  Qt::AlignHCenter);
    report.addTitle(title);

    ReportFont small;
    small.size = fontSize;
    // The running number takes the first 10 mm, so the callers' columns have to start at 10 or
    // further right, and the second line's label is aligned with the first of them.
    const double number = 0, label = 10;
    ReportBand header(ReportBandKind::ColumnHeader, 7);
    header.addText({number, 0, 10, 5}, AnimalListWindow::tr("č."), small);
    for (const AnimalReportColumn& column : columns) {
        // A column without a heading still prints its values; its caller puts the label into the
        // value itself, as the telephone column does with "tel:".
        if (!column.heading.isEmpty())
            header.addText({column.left, 0, column.width, 5}, column.heading, small);
    }
    header.addLine({0, 6}, {width, 6});
    report.setColumnHeader(header);

    for (int i = 0; i < rows.size(); ++i) {
        const QSqlRecord& row = rows[i];
        // The band is 10 mm high for two lines of 5 mm: the columns at 0 and the describing line
        // at 5. The label takes 15 mm from 10, so its text begins at 25 and runs to the right
        // edge.
        ReportBand detail(ReportBandKind::Detail, 10);
        detail.addText({number, 0, 10, 5}, QString::number(i + 1), small);
        for (const AnimalReportColumn& column : columns)
            detail.addText({column.left, 0, column.width, 5}, column.value(row), small);
        detail.addText({label, 5, 15, 5}, lineLabel, small);
        // The name is set on the text element before the band is added to the report, so that the
        // band goes in complete.
        detail.addText({label + 15, 5, width - label - 15, 5}, line(row), small).name = lineName;
        report.addBand(detail);
    }

    // With no rows the report still has its title, headings and this line, which then counts 0.
    ReportBand summary(ReportBandKind::Summary, 8);
    summary.addText({0, 2, 80, 5},
                    AnimalListWindow::tr("Celkem nalezeno záznamů:") + u' ' + QString::number(rows.size()),
                    small);
    report.addBand(summary);

    ReportFont footerFont;
    footerFont.size = 8;
    ReportBand footer(ReportBandKind::PageFooter, 7);
    footer.addLine({0, 0}, {width, 0});
    footer.addText({0, 1, 60, 5},
                   AnimalListWindow::tr("Sestaveno:") + u' ' +
                       session.clock.now().toString(QStringLiteral("d.M.yyyy hh:mm:ss")),
                   footerFont);
    // The three footer parts fill the width exactly: 60 for the time, width - 100 for the imprint
    // and 40 for the page number. With a width of 190 the imprint runs from 60 to 150 and the page
    // number from 150 to 190.
    footer.addText({60, 1, width - 100, 5}, session.ReportImprint, footerFont, Qt::AlignHCenter);
    footer.addPageNumber({width - 40, 1, 40, 5}, AnimalListWindow::tr("Strana:") + QStringLiteral(" %1"),
                         footerFont, Qt::AlignRight);
    report.setPageFooter(footer);
    return report.layout();
}

// The join condition is always there, so a further term can simply be appended with AND. In SQL a
// null `dead` does not satisfy `dead = 0`, so such an animal drops out with aliveOnly.
QString OwnerAnimalCondition(bool aliveOnly) {
    QString condition = QStringLiteral("majitel.id = pacient.majitel");
    if (aliveOnly)
        condition += QStringLiteral(" AND pacient.dead = 0");
    return condition;
}

// The join is an inner one, which is why an owner without animals has no row. The table names must
// agree throughout: the plan names MAJITEL and PACIENT as they stand in `from`, so giving the
// tables aliases there would need the same change in the plan, the links and the callers' columns.
ListPaging OwnerAnimalPaging(const QString& columns) {
    return ListPaging{.columns = columns,
                      .from = QStringLiteral("majitel JOIN pacient ON pacient.majitel = majitel.id"),
                      .id = QStringLiteral("pacient.id"),
                      .parentTable = QStringLiteral("majitel"),
                      .parentId = QStringLiteral("majitel.id"),
                      .childTable = QStringLiteral("pacient"),
                      .parentLink = QStringLiteral("pacient.majitel"),
                      .readApart = true,
                      .wholeReadPlan = QStringLiteral("PLAN HASH (MAJITEL NATURAL, PACIENT NATURAL)")};
}

// The query reads more than the columns show: DEAD and PRODANO serve the row look and the
// spreadsheet, and ID, the owner's key, serves the commands on the current row. Two names would
// clash without aliases, the owner's and the animal's `jmeno` and `id`, so the animal's become
// JMENO_1 and PACIENT_ID.
ListDefinition OwnerAnimalListDefinition() {
    ListDefinition d;
    d.objectName = QStringLiteral("fSeznam");
    d.caption = TfSeznam::tr("Seznam majitelů a jejich pacientů");
    // A window reads owners by their key (the index majitel_skey) and then their animals, so an
    // owner's animals always stand together. The surname's search key is read for typed letters.
    d.paging = OwnerAnimalPaging(QStringLiteral(
        "majitel.prijmeni, majitel.sprijmeni, majitel.jmeno, majitel.ulice, majitel.cp, majitel.obec, "
        "majitel.tel1, majitel.tel2, majitel.email, majitel.id, pacient.druh, pacient.rasa, "
        "pacient.jmeno AS jmeno_1, pacient.dt_nar, pacient.pohlavi, pacient.rfid, "
        "pacient.barva AS pbarva, pacient.dead, pacient.prodano, pacient.id AS pacient_id"));
    // The list starts with the living and the dead, as FormShow sets it too; the check box in the
    // window then switches between the two conditions.
    d.where = OwnerAnimalCondition(false);
    // The owner's id ends the order, so that exports and prints keep an owner's animals together
    // as the window does.
    d.initialOrder = {QStringLiteral("majitel.sprijmeni"), QStringLiteral("majitel.sjmeno"),
                      QStringLiteral("majitel.ulice"), QStringLiteral("majitel.id")};
    d.findRow = OwnerAnimalPrefixRow;
    d.columns = {
        animalListColumn("PRIJMENI", TfSeznam::tr("Příjmení"), 75, "majitel.prijmeni"),
        animalListColumn("JMENO", TfSeznam::tr("Jméno"), 60, "majitel.jmeno"),
        animalListColumn("ULICE", TfSeznam::tr("Ulice "), 97, "majitel.ulice"),
        animalListColumn("CP", TfSeznam::tr("č.p."), 19, "majitel.cp"),
        animalListColumn("OBEC", TfSeznam::tr("Obec"), 143, "majitel.obec"),
        animalListColumn("DRUH", TfSeznam::tr("Druh"), 57, "pacient.druh"),
        animalListColumn("RASA", TfSeznam::tr("Plemeno"), 115, "pacient.rasa"),
        animalListColumn("PBARVA", TfSeznam::tr("Barva"), 78, "pacient.barva"),
        animalListColumn("JMENO_1", TfSeznam::tr("Jméno pacienta"), 112, "pacient.jmeno"),
        animalListColumn("RFID", TfSeznam::tr("RFID"), 95, "pacient.rfid"),
        animalListColumn("DT_NAR", TfSeznam::tr("datum nar."), 74, "pacient.dt_nar"),
        animalListColumn("POHLAVI", TfSeznam::tr("Pohlaví"), 0, "pacient.pohlavi"),
        animalListColumn("TEL1", TfSeznam::tr("Telefon"), 76, "majitel.tel1"),
        animalListColumn("TEL2", TfSeznam::tr("Mobil"), 75, "majitel.tel2"),
        animalListColumn("EMAIL", TfSeznam::tr("Email"), 133, "majitel.email"),
    };
    d.sort = ListSort::ColumnToFront;
    // The animal's id identifies a row. The owner's would not, since it repeats for each of his
    // animals.
    d.idField = QStringLiteral("pacient_id");
    d.rowLook = OwnerAnimalRowLook;
    d.mailTo = OwnerAnimalMailAddressee;
    return d;
}

// Without a row the addressee comes back with nothing filled in. The telephones are added with
// their labels only when present, so the text has no empty "tel:"; the other parts are joined as
// they are, and an empty one leaves its separators behind.
MailAddressee OwnerAnimalMailAddressee(const std::optional<QSqlRecord>& row) {
    MailAddressee to;
    if (!row)
        return to;
    const QSqlRecord& r = *row;
    auto v = [&r](const char* field) { return animalListValue(r, field); };
    to.address = v("EMAIL");
    to.clientText = v("PRIJMENI") + u' ' + v("JMENO") + QStringLiteral(", ") + v("ULICE") + u' ' + v("CP") +
                    QStringLiteral(", ") + v("OBEC");
    if (!v("TEL1").isEmpty())
        to.clientText += TfSeznam::tr(", tel: ") + v("TEL1");
    if (!v("TEL2").isEmpty())
        to.clientText += TfSeznam::tr(", mobil: ") + v("TEL2");
    to.animalText = v("JMENO_1") + QStringLiteral(" - ") + v("DRUH") + u' ' + v("RASA") + u' ' + v("PBARVA") +
                    u' ' + v("POHLAVI") + TfSeznam::tr(", nar.:") + AnimalListBirthDate(r);
    return to;
}

// Empty fields keep their commas: a species "pes" with no breed and the colour "bílá" begins "pes,
// , bílá". The loop removes blanks a species begins with. The date goes through ListFieldText, so
// the zero date that AnimalListBirthDate puts in for an unknown one is not applied here.
QString OwnerAnimalReportLine(const QSqlRecord& row) {
    QString line = QStringList{animalListValue(row, "DRUH"), animalListValue(row, "RASA"),
                               animalListValue(row, "PBARVA"), animalListValue(row, "POHLAVI"),
                               animalListValue(row, "JMENO_1")}
                       .join(QStringLiteral(", ")) +
                   TfSeznam::tr(", nar.:") + ListFieldText(row.value(QStringLiteral("DT_NAR")));
    while (line.startsWith(u' '))
        line.remove(0, 1);
    return line;
}

// The columns join without gaps: 10 + 35 = 45, then 75, 115, 127 and 160, where the telephone
// takes the rest of the width. Widening one means moving all those to its right.
ReportDocument OwnerAnimalListReport(Session& session, const QList<QSqlRecord>& rows) {
    const double width = Report().contentWidth();
    const double phone = 160;
    const QList<AnimalReportColumn> columns = {
        {10, 35, TfSeznam::tr("příjmení"), AnimalSheetField("PRIJMENI")},
        {45, 30, TfSeznam::tr("jméno"), AnimalSheetField("JMENO")},
        {75, 40, TfSeznam::tr("ulice"), AnimalSheetField("ULICE")},
        {115, 12, TfSeznam::tr("č.p."), AnimalSheetField("CP")},
        {127, 33, TfSeznam::tr("obec"), AnimalSheetField("OBEC")},
        {phone, width - phone, QString(),
         [](const QSqlRecord& row) { return TfSeznam::tr("tel:") + u' ' + animalListValue(row, "TEL1"); }},
    };
    return AnimalListReport(session, rows, 9, columns, TfSeznam::tr("zvíře:"), QStringLiteral("animal"),
                            OwnerAnimalReportLine);
}

// The header, the separator and the padding in the row function describe the same columns, so a
// changed width has to be changed in all three.
std::optional<QStringList> OwnerAnimalTextLines(Session& session, const Sql& query) {
    return AnimalListTextLines(
        session, query,
        TfSeznam::tr("druh            plemeno              jmeno           pohlaví    narozen    barva"),
        QStringLiteral(
            "---------------+--------------------+---------------+----------+----------+---------------+"),
        [](const QSqlRecord& row) {
            auto v = [&row](const char* field) { return animalListValue(row, field); };
            // The widths are 15, 20, 15, 10, 10 and 15, the runs of dashes in the separator, and
            // each single blank between them stands under a plus sign.
            const QString animal = PadRight(v("DRUH"), 15, u' ') + u' ' + PadRight(v("RASA"), 20, u' ') +
                                   u' ' + PadRight(v("JMENO_1"), 15, u' ') + u' ' +
                                   PadRight(v("POHLAVI"), 10, u' ') + u' ' + AnimalListBirthDate(row) + u' ' +
                                   PadRight(v("PBARVA"), 15, u' ');
            QString owner = v("PRIJMENI") + u' ' + v("JMENO") + u' ' + v("ULICE") + u' ' + v("CP") +
                            QStringLiteral(", ") + v("OBEC");
            // An empty surname leaves the text starting with the blank meant to follow it. The
            // blanks are removed before " majitel: " is put in front, since that label begins with
            // a blank of its own.
            while (owner.startsWith(u' '))
                owner.remove(0, 1);
            owner = TfSeznam::tr(" majitel: ") + owner;
            if (!v("TEL1").isEmpty())
                owner += TfSeznam::tr(", tel: ") + v("TEL1");
            if (!v("TEL2").isEmpty())
                owner += TfSeznam::tr(", mobil: ") + v("TEL2");
            if (!v("EMAIL").isEmpty())
                owner += TfSeznam::tr(", mail: ") + v("EMAIL");
            // The last line holds one blank and sets the animals apart from each other.
            return QStringList{animal, owner, QStringLiteral(" ")};
        });
}

// When the query failed there are no lines, and the file is not begun.
bool WriteOwnerAnimalTextExport(Session& session, const Sql& query) {
    const auto lines = OwnerAnimalTextLines(session, query);
    return lines && WriteAnimalListTextFile(session, *lines);
}

bool WriteOwnerAnimalSpreadsheet(Session& session, const Sql& query) {
    // Like AnimalSheetField, this keeps the pointer to the name, so it too must be given a
    // literal. FormatFlagAN receives the raw value rather than its text.
    auto flag = [](const char* field) {
        return [field](const QSqlRecord& row) { return FormatFlagAN(row.value(QString::fromLatin1(field))); };
    };
    // The title "jméno" stands here twice, first for the owner and later for the animal; only the
    // fields JMENO and JMENO_1 tell them apart.
    const QList<AnimalSheetColumn> columns = {
        {TfSeznam::tr("příjmení"), 15, AnimalSheetField("PRIJMENI")},
        {TfSeznam::tr("jméno"), 15, AnimalSheetField("JMENO")},
        {TfSeznam::tr("ulice,č.p"), 20,
         [](const QSqlRecord& row) {
             // Street and house number share one column here, though the list on screen shows them
             // in two.
             return animalListValue(row, "ULICE") + u' ' + animalListValue(row, "CP");
         }},
        {TfSeznam::tr("obec"), 15, AnimalSheetField("OBEC")},
        {TfSeznam::tr("telefon"), 12, AnimalSheetField("TEL1")},
        {TfSeznam::tr("mobil"), 12, AnimalSheetField("TEL2")},
        {TfSeznam::tr("druh"), 10, AnimalSheetField("DRUH")},
        {TfSeznam::tr("email"), 20, AnimalSheetField("EMAIL")},
        {TfSeznam::tr("plemeno"), 15, AnimalSheetField("RASA")},
        {TfSeznam::tr("jméno"), 15, AnimalSheetField("JMENO_1")},
        {TfSeznam::tr("narozeno"), 8,
         [](const QSqlRecord& row) { return ListFieldText(row.value(QStringLiteral("DT_NAR"))); }},
        {TfSeznam::tr("pohlaví"), 10, AnimalSheetField("POHLAVI")},
        {TfSeznam::tr("RFID"), 13, AnimalSheetField("RFID")},
        {TfSeznam::tr("barva"), 10, AnimalSheetField("PBARVA")},
        // The flags stand centred under their titles.
        {TfSeznam::tr("exitus"), 5, flag("DEAD"), true},
        {TfSeznam::tr("prodáno"), 5, flag("PRODANO"), true},
    };
    return WriteAnimalListSpreadsheet(session, query, TfSeznam::tr("Seznam majitelů a jejich pacientů"),
                                      columns);
}

// The button texts and order made here are common to the lists built on this class. The
// constructor does not call condition(), which is pure virtual here and has no implementation
// until the subclass is constructed; FormShow applies it later.
AnimalListWindow::AnimalListWindow(Session& session, ListDeclaration declare, int helpTopic, QWidget* parent)
    : ListWindow(session, std::move(declare), parent), helpTopic_(helpTopic) {
    closeButton()->setToolTip(tr("zavře okno"));
    // The list only shows the register: new, edit and delete belong to the cards.
    newButton()->hide();
    editButton()->hide();
    deleteButton()->hide();

    QHBoxLayout* buttons = buttonLayout();
    // Hidden buttons keep their place in the layout, so the delete button still marks where the
    // row of new buttons starts. Each insertion raises `at` by one, which keeps the buttons in the
    // order written here.
    int at = buttons->indexOf(deleteButton()) + 1;
    auto* filtr = AddListButton(buttons, at++, QStringLiteral("FiltrBtn"), tr("Filtr"),
                                tr("zobrazí okno pro zadání kritéria výběru záznamů"));
    auto* nul = AddListButton(buttons, at++, QStringLiteral("NulBtn"), tr("Nulovat filtr"),
                              tr("vynuluje podmínky a zobrazí celý seznam"));
    alived_ = new QCheckBox(tr("jen živé"));
    alived_->setObjectName(QStringLiteral("Alived"));
    buttons->insertWidget(at++, alived_);
    rfid_ = new RfidButton;
    rfid_->setObjectName(QStringLiteral("RFIDBtn"));
    buttons->insertWidget(at++, rfid_);
    connect(rfid_, &RfidButton::chipRead, this, &AnimalListWindow::locateChip);
    auto* print = AddListButton(buttons, at++, QStringLiteral("PrintBtn"), tr("Tisk"), tr("tisk seznamu"));
    auto* exportText = AddListButton(buttons, at++, QStringLiteral("ExportBtn"), tr("Export"),
                                     tr("export seznamu do textového souboru"));
    auto* exportSheet = AddListButton(buttons, at++, QStringLiteral("XLSExportBtn"), tr("Export XLS"),
                                      tr("export seznamu do XLS souboru"));
    help_ = AddListButton(buttons, at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), tr("nápověda"));
    connect(filtr, &QPushButton::clicked, this, &AnimalListWindow::FiltrBtnClick);
    connect(nul, &QPushButton::clicked, this, &AnimalListWindow::NulBtnClick);
    // The signal is clicked, not toggled: it comes from the user's click and not from setChecked,
    // so FormShow can clear the box without setting off AlivedClick.
    connect(alived_, &QCheckBox::clicked, this, &AnimalListWindow::AlivedClick);
    connect(print, &QPushButton::clicked, this, &AnimalListWindow::PrintBtnClick);
    connect(exportText, &QPushButton::clicked, this, &AnimalListWindow::ExportBtnClick);
    connect(exportSheet, &QPushButton::clicked, this, &AnimalListWindow::XLSExportBtnClick);
    connect(help_, &QPushButton::clicked, this, &AnimalListWindow::HelpBtnClick);

    // With this policy the grid's context menu consists of the actions added to the grid, so a
    // subclass extends the menu by calling addAction.
    grid()->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The hint belongs to the title row, where a click sorts.
    grid()->horizontalHeader()->setToolTip(
        tr("parametr pro třídění a vyhledávání nastavíte kliknutím na záhlaví  požadovaného sloupce"));
}

// The place is looked up at each call. A button inserted there pushes the help button one further,
// so several added in turn stand in the order of the calls, with help still last.
int AnimalListWindow::ownButtonsAt() const {
    return buttonLayout()->indexOf(help_);
}

void AnimalListWindow::setRfidPort(const RfidButtonPort& port) {
    rfid_->setReader(session(), port);
}

// The window keeps the pointer without owning it, so the card index must outlive its use here or
// be taken away again with null.
void AnimalListWindow::setCardIndex(CardIndex* index) {
    cardIndex_ = index;
    commandsChanged();
}

// The context is copied; later changes to the caller's object do not reach the window.
void AnimalListWindow::setContext(const CommandContext& context) {
    context_.emplace(context);
    commandsChanged();
}

// The card index is found through the context's parent window. Without a parent or a panel in it
// the context is still kept, and the card index and the reader stay as they were. The commands are
// updated once, at the end, when everything is set.
void AnimalListWindow::attach(CommandContext& context) {
    context_.emplace(context);
    if (auto* panel = context.parent ? context.parent->findChild<CardIndexPanel*>() : nullptr) {
        cardIndex_ = &panel->cardIndex();
        setRfidPort(PortOf(panel->rfidReader()));
    }
    commandsChanged();
}

// An empty chip number is skipped, as every animal's chip would begin with it. Whether or not an
// animal is found, the focus goes back to the grid.
void AnimalListWindow::locateChip(const QString& chip) {
    // The chip's animal may lie beyond the rows read: the database finds the first in the list's
    // order and condition (by the chip's index), and the list opens there.
    if (!chip.isEmpty()) {
        const auto id = FirstListRowStartingWith(session().db, rowsQuery(), QStringLiteral("pacient.rfid"),
                                                 OwnerAnimalCaseForms(chip));
        if (id && !id->isNull())
            locateId(*id);
    }
    grid()->setFocus();
}

void AnimalListWindow::FormShow() {
    // Set before anything else, so that a later firstShow knows the list has been prepared and
    // leaves it alone.
    shown_ = true;
    alived_->setChecked(false);
    // The condition is set only when it differs, which spares a newly made list a change to the
    // condition it already has.
    if (definition().where != condition(false))
        setWhere(condition(false));
    ListWindow::FormShow();
}

void AnimalListWindow::firstShow() {
    // A caller that prepared the list itself is not overruled.
    if (!shown_)
        FormShow();
}

void AnimalListWindow::FiltrBtnClick() {
    openFilter();
}

void AnimalListWindow::NulBtnClick() {
    resetFilter();
}

// The fixed condition is built anew from the box each time, so switching back and forth adds
// nothing to it.
void AnimalListWindow::AlivedClick() {
    setWhere(condition(alived_->isChecked()));
}

// The whole list is read, not only the rows the window holds. A failed read counts as no rows, and
// the preview then shows a list with the count 0. The preview is a local object, so it has to run
// modally: it is gone when this method returns.
void AnimalListWindow::PrintBtnClick() {
    const auto rows = session().db.select(query());
    TPrevForm preview(session(), this);
    preview.setDocument(report(rows.value_or(Rows())));
    session().ui.runModal(preview);
    grid()->setFocus();
}

void AnimalListWindow::ExportBtnClick() {
    writeText();
    grid()->setFocus();
}

void AnimalListWindow::XLSExportBtnClick() {
    writeSpreadsheet();
    grid()->setFocus();
}

void AnimalListWindow::HelpBtnClick() {
    ShowHelp(session(), helpTopic_);
}

// The base constructor has finished by now, so the help button exists and ownButtonsAt gives the
// place before it.
TfSeznam::TfSeznam(Session& session, QWidget* parent)
    : AnimalListWindow(session, &OwnerAnimalListDefinition, 20, parent) {
    auto* card = AddListButton(buttonLayout(), ownButtonsAt(), QStringLiteral("VizitkaBtn"), tr("Vizitka"),
                               tr("export vizitky do textového souboru pro tisk"));
    connect(card, &QPushButton::clicked, this, &TfSeznam::VizitkaBtnClick);

    findOwner_ = new QAction(tr("Najít majitele v kartotéce"), this);
    findOwner_->setObjectName(QStringLiteral("miNajitmajitele"));
    // There is no card index yet at this point. commandsChanged enables the action once one is
    // set, and it needs this action to exist, so it must not be called before the action is
    // created.
    findOwner_->setEnabled(false);
    connect(findOwner_, &QAction::triggered, this, &TfSeznam::miNajitmajiteleClick);
    grid()->addAction(findOwner_);
}

void TfSeznam::commandsChanged() {
    findOwner_->setEnabled(cardIndex() != nullptr);
}

// ID in the row is the owner's key; the animal's is PACIENT_ID. Without a card index or a current
// row nothing happens.
void TfSeznam::miNajitmajiteleClick() {
    const auto row = currentRecord();
    if (cardIndex() && row)
        cardIndex()->locateOwner(row->value(QStringLiteral("ID")).toInt());
}

ReportDocument TfSeznam::report(const QList<QSqlRecord>& rows) {
    return OwnerAnimalListReport(session(), rows);
}

void TfSeznam::writeText() {
    WriteOwnerAnimalTextExport(session(), query());
}

void TfSeznam::writeSpreadsheet() {
    WriteOwnerAnimalSpreadsheet(session(), query());
}

// The row holds only the list's columns, so the owner's full record is read by his key for the
// card. Without a current row or a record nothing is written, and the focus returns to the grid in
// either case.
void TfSeznam::VizitkaBtnClick() {
    if (const auto row = currentRecord()) {
        if (const auto owner = OwnerRecord(session().db, row->value(QStringLiteral("ID"))))
            WriteOwnerBusinessCard(session(), *owner);
    }
    grid()->setFocus();
}

KARMO_REGISTER_OPENERS(Subsystem::Clients, {{"SeznamMaP",
                                             "TfSeznam",
                                             Opener::Life::PerUse,
                                             {},
                                             [](CommandContext& c) {
                                                 // attach gives the window the card index and the
                                                 // chip reader of the main window; without this call
                                                 // finding the owner would stay disabled. The inner
                                                 // function refers to the caller's context, which
                                                 // attach copies, so the window does not depend on it
                                                 // afterwards.
                                                 ShowPerUse<TfSeznam>(c, [&c](TfSeznam& w) { w.attach(c); });
                                                 return false;
                                             },
                                             {}}});

}  // namespace karmo
