#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/report/report_model.h"

// What every list of the prints and accounting menus shares: the period asked first, the item
// picked or typed, the heads and page layouts of the printed, text and spreadsheet outputs and the
// progress in the main window's status bar. A list adds only its query, its columns and its sums.
namespace karmo {

struct CommandContext;
class MainWindowServices;
class Session;
class SpreadsheetWriter;

struct PrintsMenuTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::PrintsMenuTexts)
};

// ---- The period ----

// The period of a list: whole days from `from` to `to`. A start after the end gives empty lists.
struct ListPeriod {
    QDate from, to;
    // The bounds to bind: the first day at 00:00:00, the last at 23:59:59.
    QDateTime start() const;
    QDateTime end() const;
    // "od 01.03.2026 do 31.03.2026", the label under a report's title.
    QString label() const;
    // "01.03.2026 - 31.03.2026" (or with `separator`), the period in a file's title.
    QString fileText(const QString& separator = QStringLiteral(" - ")) const;
};

// The statement of a list of the period: `text` with :od and :do bound to its first and last moment.
Sql ListPeriodSql(const ListPeriod& period, const QString& text);

// The period dialog (fObdobi, which keeps the last period) centred on the main window: the period
// after OK, nothing after a cancel.
std::optional<ListPeriod> AskListPeriod(CommandContext& c);
// The period the dialog holds now (the last one confirmed).
ListPeriod LastListPeriod(CommandContext& c);

// Whether the user holds the right that enables the list's menu item. Checked again when the
// command runs, whoever calls it.
bool MayRunList(const Session& session, int rightMask);
// The start of most lists: the right checked, then the period asked; nothing when either fails.
std::optional<ListPeriod> AskListPeriodWithRight(CommandContext& c, int rightMask);

// The text without its leading spaces (a name put together from empty parts starts with them).
QString ListLeftTrimmed(const QString& text);

// ---- The item picked or typed ----

// Which names the item dialog offers: the vaccines given, the products applied, the procedures
// done or the materials booked in the period.
enum class ListItemSource { Vaccines, Products, Procedures, Materials };

// The selection of vaccines, products, procedures or materials by name. A name picked from the
// list selects exactly that name (a "%" or "_" in it is no wildcard); a typed text every name
// that starts with it; "*" or an empty typed text every name.
struct ItemPattern {
    enum class Kind { All, Prefix, Exact };
    Kind kind = Kind::All;
    QString text;  // the name picked or the prefix typed ("" for All)

    static ItemPattern picked(const QString& name);
    static ItemPattern typed(const QString& text);
    // As the title shows it: the picked name, or the prefix followed by "%" ("%" for every name).
    QString shown() const;
    // The condition on the name column (a fixed text of the caller), with the placeholder
    // `placeholder` bound by bind(); "1=1" for every name.
    QString condition(const QString& column, const QString& placeholder = QStringLiteral("popis")) const;
    Sql& bind(Sql& sql, const QString& placeholder = QStringLiteral("popis")) const;
};

// The distinct names of the period (vaccines of `ockovani`, products of `leky`, procedures of
// `vykony`, materials of `pzt`) in order; nullopt
// when the statement failed (reported).
std::optional<QStringList> ReadPeriodItemNames(Session& session, ListItemSource source, const ListPeriod& period);
// The item dialog over the period's names ("Seznam provedených vakcínací", "Seznam aplikovaných
// přípravků", "Seznam provedených úkonů", "Seznam vykázaných materiálů"): the selection, nothing after a cancel or a failed read of the names (reported).
std::optional<ItemPattern> AskItemPattern(Session& session, ListItemSource source, const ListPeriod& period);

// ---- Printed reports ----

// The fonts of the lists' reports.
namespace list_fonts {
inline const ReportFont kTitle{.size = 12, .bold = true};
inline const ReportFont kText{.size = 9};
inline const ReportFont kBold{.size = 9, .bold = true};
inline const ReportFont kDetail{.size = 8};
inline const ReportFont kSmall{.size = 7};
}  // namespace list_fonts

// The usual title band: the title (bold, 12 points) and, for a list of a period, the period label
// "obdobi" under it. Texts named "titulek" and "obdobi".
ReportBand ListTitleBand(double width, const QString& title, const std::optional<ListPeriod>& period);
// The page footer: the imprint "tiraz" centred, "Strana:" with the page number and "Vytištěno:"
// with the time of printing.
ReportBand ListPageFooter(const Session& session, double width);
// The end of a list's report: an empty summary band, the page footer (ListPageFooter) and the
// layout.
ReportDocument FinishListReport(Report& report, const Session& session, double width);
// Shows the report in the modal preview (with its progress gauge) and returns when it is closed.
void PreviewListReport(CommandContext& c, ReportForm& report, const QString& caption);
// The page footer of the herd prints: the imprint centred and "Strana:" with the page number, without
// the time of printing.
ReportBand ListPageFooterUndated(const Session& session, double width);
// An amount of a report column ("######0.00").
QString ListAmount(double value);

// ---- Text files ----

// The head of a fixed-width text list: the practice's name, an empty line, then `lines` (titles,
// headers, the separator) as given.
void StartTextList(const Session& session, TextReportFile& file, const QStringList& lines);

// Writes the lines to "sestava.txt" and opens it (the lists end without a message); false when
// there are no lines (a failed read) or the file could not be saved.
bool OpenTextList(Session& session, const std::optional<QStringList>& lines);

// ---- Spreadsheets ----

// A column of a spreadsheet list: its width in characters and its number format ("General", "0"
// or "0.00").
struct ListSheetColumn {
    QString title;
    double width = 10;
    QString numberFormat = QStringLiteral("General");
    bool alignRight = false;  // the header of an amount column
};
// The shared page layout (portrait, margins 0.2" and 0.4" at the bottom, Arial 8 in columns A to
// U), the columns' widths and formats, the title in A1 (9 points, bold) and the headers in row 2
// with a thin bottom border. Rows of records start at row index 2 (the third row).
void StartListSheet(SpreadsheetWriter& sheet, const QString& title, const QList<ListSheetColumn>& columns);
// The first row of records.
inline constexpr int kListSheetFirstRow = 2;
// A row of texts a record from the first row of records on, then the workbook saved and opened;
// false when the statement failed (the workbook is dropped unsaved) or the file was not saved.
bool FinishListSheet(Session& session, SpreadsheetReportFile& file, const Sql& sql,
                     const std::function<QStringList(const Row& row)>& cells);

// ---- Progress in the status bar ----

// The fifth panel of the main window's status bar while a long list runs: "hotovo: 0%" at the
// start, "hotovo: N%" as the rows pass, and the user's name back at the end where the list wants.
class ListStatusProgress {
  public:
    ListStatusProgress(MainWindowServices& main, int total);
    void start();
    void step(int done);
    void restoreUser();

  private:
    MainWindowServices& main_;
    int total_;
    int shown_ = -1;
};

}  // namespace karmo
