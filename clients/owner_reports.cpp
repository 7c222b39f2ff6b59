/*
 * Turns owner rows into text lists, a spreadsheet, a business card and address labels. The two
 * fixed lists share one builder that runs a statement and formats the rows, while the filtered
 * export and the spreadsheet walk the rows of a query handed in by the caller. Text reports end in
 * one common writer, whose message argument decides how the saved file is presented. The functions
 * that return lines touch no file, so the text can be had without writing it. A failed read ends a
 * report before its file is saved.
 */
#include "clients/owner_reports.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <functional>

#include "core/base/interaction.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/list_window.h"
#include "core/output/document_template.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// Gives the free functions here a tr() of their own. The class name is the translation context, so
// renaming it would detach the texts already translated under it.
class OwnerReportTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::OwnerReportTexts)
};

// A null column and a name the record does not hold both come out as empty text, so a misspelt
// column shows up as a gap in the report and not as an error.
QString field(const QSqlRecord& row, const char* name) {
    return row.value(QString::fromLatin1(name)).toString();
}

// Removes blanks from the front only; inner and trailing ones stay. Joined fields start with a
// blank when the first one is empty: an empty title before a first name gives one blank to drop. A
// text of blanks alone becomes empty.
QString dropLeadingBlanks(const QString& text) {
    qsizetype blanks = 0;
    while (blanks < text.size() && text[blanks] == u' ')
        ++blanks;
    return text.mid(blanks);
}

// Drawn to the width of a list line: 70 dashes under the owner text, a plus where the line has its
// dividing blank, then five dashes for the right column.
const QString kListSeparator = QString(70, u'-') + u'+' + QString(5, u'-') + u'+';

// Puts the four heading lines before the rows and lets `right` supply the text after the owner's
// 70 characters. A statement that finds no owner still yields the heading lines; nullopt is kept
// for a failed read.
std::optional<QStringList> fixedList(Session& session, const QString& title, const QString& heading,
                                     const Sql& sql, const std::function<QString(const QSqlRecord&)>& right) {
    const auto rows = session.db.select(sql);
    if (!rows)
        return std::nullopt;
    // The word "majitel" has 7 characters and 64 blanks follow, so the right heading starts after
    // 71 characters, exactly where a row's right column starts (70 of owner text and one blank).
    QStringList lines = {title, QString(), QStringLiteral("majitel") + QString(64, u' ') + heading,
                         kListSeparator};
    for (const QSqlRecord& row : *rows)
        lines.append(OwnerListText(row) + u' ' + right(row));
    return lines;
}

// With an empty message the file is saved and opened at once; with any other the ending is left to
// finish(), which gets the message. The result is that of the last step taken.
bool writeTextReport(Session& session, const QStringList& lines, const QString& message) {
    TextReportFile file(session);
    file.addLines(lines);
    if (message.isEmpty()) {
        if (!file.save())
            return false;
        return ShellOpen(session, file.path());
    }
    return file.finish(message);
}

}  // namespace

QString OwnerListText(const QSqlRecord& row) {
    // Joining keeps empty parts, so the nine fields are parted by eight blanks whatever they hold,
    // and an owner without a title has two blanks before the street.
    const QStringList parts = {field(row, "prijmeni"), field(row, "jmeno"), field(row, "titul"),
                               field(row, "ulice"),    field(row, "cp"),    field(row, "psc"),
                               field(row, "obec"),     field(row, "tel1"),  field(row, "tel2")};
    return PadRight(parts.join(u' '), 70, u' ');
}

// An owner whose rating is null is not listed, because a comparison with null is not true in SQL.
std::optional<QStringList> OwnerDiscountListLines(Session& session) {
    return fixedList(session, OwnerReportTexts::tr("SEZNAM VIP"), QStringLiteral("sleva "),
                     Sql(QStringLiteral("SELECT * FROM majitel WHERE bonita < 100 ORDER BY prijmeni, jmeno")),
                     [](const QSqlRecord& row) {
                         // The number is set right in three places: a rating of 85 gives 100 - 85
                         // = 15, written as a blank and "15%", so the percent signs stand under
                         // each other.
                         return QStringLiteral("%1%").arg(100 - row.value(QStringLiteral("bonita")).toInt(),
                                                          3);
                     });
}

// Sorting by category first keeps owners of one category together. The category is brought to five
// characters, the width of the separator's last part.
std::optional<QStringList> OwnerCategoryListLines(Session& session) {
    return fixedList(
        session, OwnerReportTexts::tr("SEZNAM KATEGORIÍ MAJITELŮ"), QStringLiteral("kateg."),
        Sql(QStringLiteral("SELECT * FROM majitel WHERE kateg <> '' ORDER BY kateg, prijmeni, jmeno")),
        [](const QSqlRecord& row) { return PadRight(field(row, "kateg"), 5, u' '); });
}

bool WriteOwnerDiscountList(Session& session) {
    // An empty optional stops here through the && below, so no report file is written after a
    // failed read.
    const auto lines = OwnerDiscountListLines(session);
    return lines && writeTextReport(session, *lines,
                                    OwnerReportTexts::tr("Seznam VIP byl uložen do souboru ") +
                                        ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

bool WriteOwnerCategoryList(Session& session) {
    const auto lines = OwnerCategoryListLines(session);
    return lines && writeTextReport(session, *lines,
                                    OwnerReportTexts::tr("Seznam byl uložen do souboru ") +
                                        ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

bool WriteOwnerTextExport(Session& session, const Sql& query) {
    QStringList lines = {OwnerReportTexts::tr("F I L T R O V A N Ý  S E Z N A M  Z  K A R T O T É K Y"),
                         QString()};
    // Every owner of the list: read one at a time, only the lines kept.
    if (!session.db.forEachRow(query, [&](const QSqlRecord& row) {
            // Blanks are dropped from the name and address only. The punctuation is fixed, so an
            // owner without telephones and email still ends in ", tel: , , ", which keeps the
            // order of the contacts readable.
            lines.append(dropLeadingBlanks(field(row, "prijmeni") + u' ' + field(row, "jmeno") + u' ' +
                                           field(row, "ulice") + u' ' + field(row, "cp") +
                                           QStringLiteral(", ") + field(row, "obec")) +
                         QStringLiteral(", tel: ") + field(row, "tel1") + QStringLiteral(", ") +
                         field(row, "tel2") + QStringLiteral(", ") + field(row, "email"));
            return true;
        }))
        return false;
    return writeTextReport(session, lines,
                           OwnerReportTexts::tr("Seznam byl uložen do souboru ") +
                               ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

// Lays the sheet out as the heading in row 0, the column titles in row 1 and the owners from row 2
// on. The order of `columns` is the order of the sheet's columns.
bool WriteOwnerSpreadsheet(Session& session, const Sql& query, const QList<OwnerSheetColumn>& columns) {
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setLandscape(true);
    sheet.setMargins(0.2, 0.2, 0.2, 0.4);
    sheet.setColumnFont(0, 30, QStringLiteral("Arial"), 8);
    SheetCellStyle titleStyle;
    titleStyle.bottomBorder = true;
    for (int c = 0; c < columns.size(); ++c) {
        sheet.setColumnNumberFormat(c, QStringLiteral("General"));
        // Converts grid pixels to sheet width by whole division: 135 pixels give 19, 36 give 5.
        sheet.setColumnWidth(c, columns[c].width / 7);
        sheet.writeText(1, c, columns[c].title, titleStyle);
    }
    SheetCellStyle heading;
    heading.fontSize = 9;
    heading.bold = true;
    sheet.writeText(0, 0, OwnerReportTexts::tr("Seznam majitelů"), heading);
    int r = 0;
    const bool read = session.db.forEachRow(query, [&](const QSqlRecord& row) {
        // Values are looked up by field name, not by position, so the query may return its columns
        // in another order; QSqlRecord ignores case in names.
        for (int c = 0; c < columns.size(); ++c)
            sheet.writeText(r + 2, c, ListFieldText(row.value(columns[c].field)));
        // Counts owners written, so the first goes to row 0 + 2 and the next to row 3.
        ++r;
        return true;
    });
    // After a failed read finish() is not called, so a half-filled sheet is not saved.
    return read && file.finish();
}

// Labels are printed even where their field is empty. The postal address is stored with its parts
// divided by bars, so "A|B" is printed as "A, B".
QStringList OwnerBusinessCardLines(const QSqlRecord& row) {
    return {
        OwnerReportTexts::tr("Vizitka klienta"),
        OwnerReportTexts::tr("Jméno:  ") + field(row, "prijmeni") + u' ' + field(row, "jmeno") + u' ' +
            field(row, "titul"),
        OwnerReportTexts::tr("adresa: ") + field(row, "ulice") + u' ' + field(row, "cp") +
            QStringLiteral(", ") + field(row, "psc") + u' ' + field(row, "obec"),
        OwnerReportTexts::tr("zasílací adresa: ") + field(row, "postadr").replace(u'|', QStringLiteral(", ")),
        OwnerReportTexts::tr("IČ: ") + field(row, "ico") + OwnerReportTexts::tr(", DIČ: ") +
            field(row, "dic"),
        OwnerReportTexts::tr("tel.:  ") + field(row, "tel1") + QStringLiteral(", ") + field(row, "tel2"),
        OwnerReportTexts::tr("email: ") + field(row, "email"),
        OwnerReportTexts::tr("pozn.: ") + field(row, "typ"),
        OwnerReportTexts::tr("doklad:") + field(row, "cdokladu") + OwnerReportTexts::tr(", nar.: ") +
            field(row, "narozen"),
        QString()};
}

bool WriteOwnerBusinessCard(Session& session, const QSqlRecord& row) {
    session.ui.setBusy(true);
    const QStringList lines = OwnerBusinessCardLines(row);
    // Busy is switched off before the file is written and opened, so it covers the building of the
    // lines only.
    session.ui.setBusy(false);
    return writeTextReport(session, lines, QString());
}

// Gives four entries for any owner, empty fields included, so labels keep the same height.
QStringList OwnerLabelLines(const QSqlRecord& row) {
    return {
        dropLeadingBlanks(field(row, "titul") + u' ' + field(row, "jmeno") + u' ' + field(row, "prijmeni")),
        dropLeadingBlanks(field(row, "ulice") + u' ' + field(row, "cp")),
        dropLeadingBlanks(field(row, "psc") + QStringLiteral("  ") + field(row, "obec")), QString()};
}

bool PrintOwnerLabels(Session& session, const QList<QSqlRecord>& owners) {
    // Without a template the user is not asked for the first label at all.
    const QString path = LabelTemplatePath(session);
    // PrintLabels is still called, with no labels, so that the missing template is reported there
    // and its result returned.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return PrintLabels(session, 1, {});
    // Offered as the starting value of the question; the number left in it is where printing
    // begins.
    int first = 1;
    if (!AskInteger(session, QString(), OwnerReportTexts::tr("Zadejte pořadové číslo prvního štítku"), first))
        return false;
    QList<QStringList> labels;
    for (const QSqlRecord& row : owners)
        labels.append(OwnerLabelLines(row));
    return PrintLabels(session, first, labels);
}

}  // namespace karmo
