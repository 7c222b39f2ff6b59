/*
 * These helpers carry a list from the question to the output: the right and the period, then the
 * item pattern, the statement and a report, text file or workbook. The asking steps return an
 * optional, and an empty one means the command should end. A ListPeriod supplies the values of :od
 * and :do, while an ItemPattern supplies a condition and the bind that belongs to it. The period
 * itself is kept in the dialog, so it can be read again without asking. The output helpers add the
 * shared heads, footers and saving around content that the list provides.
 */
#include "statistics/prints_menu.h"

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/output/spreadsheet_writer.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"

namespace karmo {

namespace {

// Serves shown text only; the statements receive QDateTime values, so their comparisons do not
// depend on this format.
const QString kListDateFormat = QStringLiteral("dd.MM.yyyy");

// A typed prefix as a LIKE pattern: its own wildcards and the escape character are taken
// literally, then "%" for whatever follows.
QString likePrefix(const QString& text) {
    // For example, "5%_a" becomes "5\%\_a%". The backslash must be escaped as well, because
    // condition() declares it as the escape character.
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar ch : text) {
        if (ch == u'\\' || ch == u'%' || ch == u'_')
            escaped += u'\\';
        escaped += ch;
    }
    return escaped + u'%';
}

}  // namespace

QDateTime ListPeriod::start() const {
    return QDateTime(from, QTime(0, 0));
}

// The statements compare with "<=", so the bound has to lie at the end of the last day. Midnight
// at its start would drop the records made later that day.
QDateTime ListPeriod::end() const {
    return EndOfDay(to);
}

QString ListPeriod::label() const {
    return PrintsMenuTexts::tr("od ") + from.toString(kListDateFormat) + PrintsMenuTexts::tr(" do ") + to.toString(kListDateFormat);
}

QString ListPeriod::fileText(const QString& separator) const {
    return from.toString(kListDateFormat) + separator + to.toString(kListDateFormat);
}

std::optional<ListPeriod> AskListPeriod(CommandContext& c) {
    if (!c.host.dialogs(c.session).fObdobi().run())
        return std::nullopt;
    return LastListPeriod(c);
}

ListPeriod LastListPeriod(CommandContext& c) {
    // The dialog holds its dates as text. AskListPeriod reads them through here after OK, so both
    // functions convert them in the same way.
    const TfObdobi& dialog = c.host.dialogs(c.session).fObdobi();
    return ListPeriod{DateFromText(dialog.edit1()), DateFromText(dialog.edit2())};
}

Sql ListPeriodSql(const ListPeriod& period, const QString& text) {
    // Both names are bound for each list, without the colon that they carry in `text`, so `text`
    // has to contain :od and :do.
    Sql sql(text);
    sql.bind("od", period.start()).bind("do", period.end());
    return sql;
}

// Only the plain space counts: tabs and trailing spaces stay. A text made of spaces alone becomes
// empty.
QString ListLeftTrimmed(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    return text.mid(i);
}

bool MayRunList(const Session& session, int rightMask) {
    // A mask of 0 marks a list that needs no right, so the user's rights are not consulted.
    return rightMask == 0 || HasRight(session, rightMask);
}

std::optional<ListPeriod> AskListPeriodWithRight(CommandContext& c, int rightMask) {
    // Checked first, so a user without the right does not see the dialog. The caller gets the same
    // nullopt for a missing right and for a cancel.
    if (!MayRunList(c.session, rightMask))
        return std::nullopt;
    return AskListPeriod(c);
}

// No text is special here: a picked "*" selects the item named "*", whereas typed() reads it as
// every name.
ItemPattern ItemPattern::picked(const QString& name) {
    return {Kind::Exact, name};
}

ItemPattern ItemPattern::typed(const QString& text) {
    // Only a lone "*" means every name. In "ab*" the star stays an ordinary character of the
    // prefix, since likePrefix() does not turn it into a wildcard.
    const QString prefix = text == QStringLiteral("*") ? QString() : text;
    return {prefix.isEmpty() ? Kind::All : Kind::Prefix, prefix};
}

QString ItemPattern::shown() const {
    return kind == Kind::Exact ? text : text + u'%';
}

// Use it together with bind() and the same placeholder name. For All neither of them mentions the
// placeholder, and "1=1" lets the caller join the condition with AND in all cases.
QString ItemPattern::condition(const QString& column, const QString& placeholder) const {
    switch (kind) {
        case Kind::All:
            return QStringLiteral("1=1");
        case Kind::Prefix:
            return column + QStringLiteral(" LIKE :") + placeholder + QStringLiteral(" ESCAPE '\\'");
        case Kind::Exact:
            break;
    }
    return column + QStringLiteral(" = :") + placeholder;
}

Sql& ItemPattern::bind(Sql& sql, const QString& placeholder) const {
    switch (kind) {
        case Kind::All:
            return sql;
        case Kind::Prefix:
            // Escaping happens only on binding, so `text` stays as typed and shown() prints it
            // without backslashes.
            return sql.bind(placeholder, likePrefix(text));
        case Kind::Exact:
            break;
    }
    return sql.bind(placeholder, text);
}

std::optional<QStringList> ReadPeriodItemNames(Session& session, ListItemSource source,
                                               const ListPeriod& period) {
    // Fixed statements, one per source: nothing of the user's reaches the SQL text.
    QString text;
    switch (source) {
        case ListItemSource::Vaccines:
            text = QStringLiteral("SELECT DISTINCT popis FROM ockovani WHERE datum >= :od AND datum <= :do "
                                  "ORDER BY popis");
            break;
        case ListItemSource::Products:
            text = QStringLiteral("SELECT DISTINCT nazev FROM leky WHERE datum >= :od AND datum <= :do "
                                  "ORDER BY nazev");
            break;
        case ListItemSource::Procedures:
            text = QStringLiteral("SELECT DISTINCT nazev FROM vykony WHERE datum >= :od AND datum <= :do "
                                  "ORDER BY nazev");
            break;
        case ListItemSource::Materials:
            text = QStringLiteral("SELECT DISTINCT nazev FROM pzt WHERE datum >= :od AND datum <= :do "
                                  "ORDER BY nazev");
            break;
    }
    Sql sql(text);
    sql.bind("od", period.start()).bind("do", period.end());
    const std::optional<Rows> rows = session.db.select(sql);
    if (!rows)
        return std::nullopt;
    QStringList names;
    names.reserve(rows->size());
    // Read by position, because the name column is "popis" for vaccines and "nazev" for the other
    // sources.
    for (const Row& row : *rows)
        names << row.value(0).toString();
    return names;
}

std::optional<ItemPattern> AskItemPattern(Session& session, ListItemSource source, const ListPeriod& period) {
    session.ui.setBusy(true);
    const std::optional<QStringList> names = ReadPeriodItemNames(session, source, period);
    // The busy state ends before the dialog opens, and also when the read failed.
    session.ui.setBusy(false);
    if (!names)
        return std::nullopt;
    QString caption, prompt;
    switch (source) {
        case ListItemSource::Vaccines:
            caption = PrintsMenuTexts::tr("Seznam provedených vakcínací");
            prompt = PrintsMenuTexts::tr("Vyberte/zadejte vakcínu");
            break;
        case ListItemSource::Products:
            caption = PrintsMenuTexts::tr("Seznam aplikovaných přípravků");
            prompt = PrintsMenuTexts::tr("Vyberte/zadejte přípravek");
            break;
        case ListItemSource::Procedures:
            caption = PrintsMenuTexts::tr("Seznam provedených úkonů");
            prompt = PrintsMenuTexts::tr("Vyberte/zadejte úkon");
            break;
        case ListItemSource::Materials:
            caption = PrintsMenuTexts::tr("Seznam vykázaných materiálů");
            prompt = PrintsMenuTexts::tr("Vyberte/zadejte položku");
            break;
    }
    // A period without records still opens the dialog with an empty list, and a name can be typed
    // there.
    const std::optional<Choice> choice = AskChoice(session, caption, prompt, *names);
    if (!choice)
        return std::nullopt;
    // An index of 0 or more means a name from the list, a negative one a typed text. Picking "A
    // 5%" selects that item alone, while typing "A 5%" also selects "A 5% forte".
    if (choice->index >= 0)
        return ItemPattern::picked(choice->text);
    return ItemPattern::typed(choice->text);
}

ReportBand ListTitleBand(double width, const QString& title, const std::optional<ListPeriod>& period) {
    // The title takes 6 units of height and the period line runs from 7 to 12, so 14 leaves a gap
    // of 2 below it. Without a period 9 is enough.
    ReportBand band(ReportBandKind::Title, period ? 14 : 9, QStringLiteral("title"));
    band.addText({0, 0, width, 6}, title, list_fonts::kTitle, Qt::AlignHCenter).name =
        QStringLiteral("titulek");
    if (period)
        band.addText({0, 7, width, 5}, period->label(), list_fonts::kBold, Qt::AlignHCenter).name =
            QStringLiteral("obdobi");
    return band;
}

// The parts are placed from both edges. At a width of 190 the time takes 0 to 60, the imprint 60
// to 150, the page label 150 to 174 and the number 175 to 190. The width must exceed 100, or no
// room is left for the imprint.
ReportBand ListPageFooter(const Session& session, double width) {
    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    footer
        .addText(
            {0, 1.5, 60, 4},
            PrintsMenuTexts::tr("Vytištěno:") + u' ' + session.clock.now().toString(QStringLiteral("dd.MM.yyyy hh:mm")),
            list_fonts::kSmall)
        .name = QStringLiteral("vytisteno");
    footer.addText({60, 1.5, width - 100, 4}, session.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    footer.addText({width - 40, 1.5, 24, 4}, PrintsMenuTexts::tr("Strana:"), list_fonts::kSmall, Qt::AlignRight);
    footer.addPageNumber({width - 15, 1.5, 15, 4}, QStringLiteral("%1"), list_fonts::kSmall, Qt::AlignRight)
        .name = QStringLiteral("strana");
    return footer;
}

ReportDocument FinishListReport(Report& report, const Session& session, double width) {
    report.addBand(ReportBand(ReportBandKind::Summary, 1, QStringLiteral("summary")));
    report.setPageFooter(ListPageFooter(session, width));
    // The layout comes last and takes the report as an rvalue, so the caller must have added its
    // bands before this call and should not use the report afterwards.
    return std::move(report).layout();
}

ReportBand ListPageFooterUndated(const Session& session, double width) {
    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    // With no time on the left, the margins of 40 on both sides put the imprint in the middle of
    // the page: at a width of 190 it runs from 40 to 150.
    footer.addText({40, 1.5, width - 80, 4}, session.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    footer.addText({width - 40, 1.5, 24, 4}, PrintsMenuTexts::tr("Strana:"), list_fonts::kSmall,
                   Qt::AlignRight);
    footer.addPageNumber({width - 15, 1.5, 15, 4}, QStringLiteral("%1"), list_fonts::kSmall, Qt::AlignRight)
        .name = QStringLiteral("strana");
    return footer;
}

void PreviewListReport(CommandContext& c, ReportForm& report, const QString& caption) {
    TPrevForm preview(c.session, c.parent);
    // The preview receives the address of the caller's report, which must therefore live until
    // runModal() returns.
    preview.setReport(&report, true);
    preview.setWindowTitle(caption);
    c.session.ui.runModal(preview);
}

QString ListAmount(double value) {
    // The decimal separator is a point and thousands are not grouped, whatever the locale: 1234.5
    // gives "1234.50".
    return QString::number(value, 'f', 2);
}

void StartTextList(const Session& session, TextReportFile& file, const QStringList& lines) {
    file.addLine(session.CurrentUser.PracticeName);
    file.addLine();
    file.addLines(lines);
}

bool OpenTextList(Session& session, const std::optional<QStringList>& lines) {
    // Only a missing list stops here; a present but empty one is still saved and opened.
    if (!lines)
        return false;
    TextReportFile file(session);
    file.addLines(*lines);
    if (!file.save())
        return false;
    ShellOpen(session, file.path());
    return true;
}

// The sheet's head should be written by StartListSheet() beforehand, because only records are
// added here. They are written as the statement delivers them, without being collected first. A
// statement without rows still gives a saved workbook.
bool FinishListSheet(Session& session, SpreadsheetReportFile& file, const Sql& sql,
                     const std::function<QStringList(const Row& row)>& cells) {
    SpreadsheetWriter& sheet = file.sheet();
    int r = kListSheetFirstRow;
    const bool ok = session.db.forEachRow(sql, [&](const Row& row) {
        const QStringList texts = cells(row);
        for (int c = 0; c < texts.size(); ++c)
            sheet.writeText(r, c, texts[c]);
        ++r;
        // Returning true asks forEachRow for the next row.
        return true;
    });
    if (!ok)
        return false;  // the workbook is dropped unsaved
    return file.finish();
}

void StartListSheet(SpreadsheetWriter& sheet, const QString& title, const QList<ListSheetColumn>& columns) {
    sheet.setLandscape(false);
    sheet.setMargins(0.2, 0.2, 0.2, 0.4);
    sheet.setColumnFont(0, 20, QStringLiteral("Arial"), 8);
    // Settings for whole columns come before the texts. The title and header cells then name
    // "General" themselves, so that a column format such as "0.00" is meant for the records only.
    for (int c = 0; c < columns.size(); ++c) {
        sheet.setColumnWidth(c, columns[c].width);
        sheet.setColumnNumberFormat(c, columns[c].numberFormat);
    }
    sheet.writeText(0, 0, title, {.fontSize = 9, .bold = true, .numberFormat = QStringLiteral("General")});
    for (int c = 0; c < columns.size(); ++c)
        sheet.writeText(1, c, columns[c].title,
                        {.align = columns[c].alignRight ? SheetAlign::Right : SheetAlign::General,
                         .bottomBorder = true,
                         .numberFormat = QStringLiteral("General")});
}

ListStatusProgress::ListStatusProgress(MainWindowServices& main, int total) : main_(main), total_(total) {}

void ListStatusProgress::start() {
    // Matches the 0 % shown on the next line, so step() does not write the same text again for the
    // first rows.
    shown_ = 0;
    main_.showStatusText(PrintsMenuTexts::tr("hotovo: 0%"));
}

void ListStatusProgress::step(int done) {
    // Integer division rounds down: of 300 rows, rows 1 and 2 give 0 % and row 3 gives 1 %. A
    // total of 0 counts as finished, which also avoids dividing by zero.
    const int percent = total_ > 0 ? done * 100 / total_ : 100;
    // The status bar is touched only when the whole percentage changes, so a steady count over 300
    // rows updates it 100 times instead of 300.
    if (percent == shown_)
        return;
    shown_ = percent;
    main_.showStatusText(PrintsMenuTexts::tr("hotovo: ") + QString::number(percent) + u'%');
}

void ListStatusProgress::restoreUser() {
    // shown_ keeps the last percentage, so another run with this object has to begin with start().
    main_.showStatusText(QString());
}

}  // namespace karmo
