#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "core/base/session.h"

#include "core/base/form_dialog.h"
#include "core/db/database.h"
#include "core/dialogs/ui_list_window.h"
#include "core/grid/filter_builder.h"
#include "core/grid/list_rows.h"
#include "core/grid/rows_model.h"
#include "core/mail/mail_addressee.h"

class QHBoxLayout;
class QKeyEvent;
class QPushButton;

namespace karmo {

class ListWindow;
class Session;

// One column of a list window.
struct ListColumn {
    QString field;  // the result field shown (as the list's statement names it)
    QString title;
    int width = 0;  // pixels; 0 leaves the grid's default
    Qt::Alignment alignment = Qt::AlignLeft;
    // What ORDER BY uses for the column; empty: the field. A fixed text of the list; several
    // terms are separated by commas ("m.prijmeni, m.jmeno"), a term may end with DESC.
    QString sortExpression;
    // What a filter condition on the column compares (for example "majitel.jmeno"); empty: the
    // column gets no row in the filter builder. A fixed text of the list.
    QString filterExpression;
    // The cell text of a row; unset: the field's value (dates "d.M.yyyy", numbers with the
    // workstation's decimal separator).
    std::function<QString(const QSqlRecord&)> text;
    // Whether a click on the title sorts by the column (ListSort::ColumnToFront: moves it to the
    // front), and the ORDER BY it then gives (the columns of an index before the id, fixed texts of
    // the list): for ListSort::ByColumn, empty: the column, then the first one; for
    // ListSort::ColumnToFront the order while the column is first, empty: the first three columns.
    bool sortable = true;
    QStringList sortOrder;
    // A paged list searched in this column: the value a typed text moves the window to (its
    // rows from the first not before that value); unset: the text itself. An invalid value
    // leaves the window where it is and searches the rows read (a number half typed).
    std::function<QVariant(const QString&)> searchValue;
};

// How a click on a column title sorts.
enum class ListSort {
    None,
    // The clicked column moves to the front (the others keep their order); the list is ordered by
    // the first three columns and searched in the first.
    ColumnToFront,
    // The columns stay; the list is ordered by the clicked column, then the first one, and
    // searched in the clicked column.
    ByColumn,
};

// A button of a list's own, put into the button row at `index` (it never takes Enter from the grid).
QPushButton* AddListButton(QHBoxLayout* layout, int index, const QString& name, const QString& text,
                           const QString& toolTip);

// The search text of a list after a key: Backspace takes the last letter off, a printable letter
// typed without Ctrl or Alt is added; none when the key is neither.
std::optional<QString> TypeAheadText(const QString& text, const QKeyEvent& event);

// How a row is drawn: the text colour and font, preset to the grid's.
struct ListRowLook {
    QColor text;
    QFont font;
};

// What a list declares: its query, columns, order, commands and pick result. Table, column and
// expression texts are fixed texts of the declaring code; values are bound.
struct ListDefinition {
    QString objectName;  // the window's object name ("fPlemena")
    QString caption;
    QString select;  // the statement's "select … from …", without where and order by
    // Set for a list that grows with the practice (`select` is then unused): the list pages.
    std::optional<ListPaging> paging;
    QString where;                           // a fixed condition with :placeholders, or empty
    QList<QPair<QString, QVariant>> values;  // the values of `where`
    QStringList initialOrder;                // the sort expressions when the window opens
    QList<ListColumn> columns;
    ListSort sort = ListSort::ColumnToFront;
    // The column typed letters search while no title click chose one (ListSort::None, and
    // ListSort::ByColumn until the first click).
    int searchColumn = 0;
    // The row a search text leads to, -1 for none; unset: the first row whose search column
    // starts with the text, ignoring case.
    std::function<int(ListWindow&, const QString& text)> findRow;
    QString idField = QStringLiteral("id");  // the key field of a row

    // "N": runs the record editor for a new row; it gives back the saved row's id (nothing when it
    // was cancelled or failed), and the list then reopens on that row. Unset: no "N".
    std::function<std::optional<QVariant>(ListWindow&)> onNew;
    // "O", and a double click or Enter outside picking: the same for the current row. Unset: no "O".
    std::function<std::optional<QVariant>(ListWindow&, const QSqlRecord&)> onEdit;
    // "X" deletes the current row from this table by its id, after the question. Empty: no "X".
    QString deleteTable;
    QString deleteQuestion;  // empty: "Chcete záznam opravdu smazat?"
    // Checks before the question; false refuses (the check shows its own message).
    std::function<bool(ListWindow&, const QSqlRecord&)> canDelete;
    // The text a pick gives back with the row (ListPick::text).
    std::function<QString(const QSqlRecord&)> pickText;
    // A pick (double click, Enter or "Vybrat" while picking) that the list handles itself, e.g. by
    // filling the caller's next line; true when it did: the search text is then emptied and the
    // window stays open unless the function closed it. Unset or false: the usual pick that closes
    // the window.
    std::function<bool(ListWindow&, const QSqlRecord&)> onPick;
    // Showing the window again keeps the order of the last title click (the columns go back).
    bool keepOrderOnShow = false;
    // "e-mail": composes a message to the client of the current row (none: an empty addressee),
    // who is given by this function. Unset: no "e-mail".
    std::function<MailAddressee(const std::optional<QSqlRecord>&)> mailTo;
    // Colours and font of a row; `highlighted` is the selected row while the grid has the focus.
    std::function<void(const QSqlRecord&, bool highlighted, ListRowLook&)> rowLook;
    // A search text that names a row by a key of its own rather than by the start of the search
    // column (a scanned EAN): the id of the row it names, an invalid id when no row has it. The list
    // moves to that row and empties the search text; an unknown key leaves it where it was. Nothing:
    // the text is searched as usual.
    std::function<std::optional<QVariant>(ListWindow&, const QString& text)> searchKey;
    // A paged list that reads its windows its own way (with the query of its current order and
    // condition); unset: the keyset reader of `paging`.
    std::function<std::unique_ptr<ListRows>(ListWindow&, const ListRowsQuery&)> readRows;
    // A list reopened at a row reads the rows before it too, so that the row is seen among them.
    bool readBeforeRow = false;
};

// A list's definition in the language in force: its caption, column titles and delete question
// through tr(). The window asks for it once to open, and again at every language switch to take
// the texts from it (the rest of the first definition stays), so the list's texts follow the switch
// while it is open.
using ListDeclaration = std::function<ListDefinition()>;

// A row picked from a list window: its id (the list's key field), the whole row, and the text
// the list gives with it (ListDefinition::pickText).
struct ListPick {
    QVariant id;
    QSqlRecord record;
    QString text;
    int intId() const { return id.toInt(); }
};

// A list window: the rows of a query in a grid with the record count in the status bar, sorting
// by a click on a column title, a prefix search of typed letters (shown in LocateT), "N", "O",
// "X" with the delete question, and, opened for picking (PickMode), a double click, Enter or
// "Vybrat" that gives the row back (picked()). Esc closes. The
// window's frame (grid, search text, buttons, record count) is laid out in list_window.ui.
class ListWindow : public UiFormDialog<Ui::ListWindow> {
    Q_OBJECT

  public:
    // A list whose texts never change (texts that are not translated).
    ListWindow(Session& session, ListDefinition definition, QWidget* parent = nullptr);
    // A list declared in the current language: its texts follow a language switch.
    ListWindow(Session& session, ListDeclaration declare, QWidget* parent = nullptr);
    ~ListWindow() override;

    // Set by the caller before showing: true to pick a row.
    bool PickMode = false;

    const ListDefinition& definition() const { return definition_; }
    Session& session() { return session_; }

    // Shows the list: nothing picked, empty search, the initial order.
    void FormShow();
    // The row picked by a double click, Enter or "Vybrat" while picking; nothing until then.
    const std::optional<ListPick>& picked() const { return picked_; }
    // Reads the rows again with the current order and filter, from the list's start; false when the
    // statement failed (reported; the list is then empty). A paged list reads its first window.
    bool openList();
    // The row with this id becomes current (a paged list reads the window around it); false when
    // it is not in the list.
    bool locateId(const QVariant& id);
    // Reads the rows again around the row with this id, which becomes current (the list from its
    // start when the row is gone); false when a statement failed.
    bool reopenAt(const QVariant& id);

    // The rows read so far (a paged list: its window) and how many they are.
    int count() const;
    const QList<QSqlRecord>& rows() const;
    // Whether the rows read reach the list's first and last row (always, for a list read whole).
    bool startReached() const;
    bool endReached() const;
    // Reads the next window below the rows read or above them, as scrolling does; the number of
    // rows added (0 at an end), nullopt when the statement failed.
    std::optional<int> extendDown();
    std::optional<int> extendUp();
    // The number of rows of the list: known for a list read whole, counted for a paged one when the
    // user asks (a click on the count); nothing until then.
    std::optional<int> recordCount() const { return recordCount_; }
    void countRecords();
    // The statement of every row of the list in its current order and filter (reports, exports and
    // whatever the user asked all rows for).
    Sql query() const;
    // What the list reads in its current order and filter (for a command that asks the database
    // about rows of the list beyond those read).
    ListRowsQuery rowsQuery() const;
    int currentRow() const;
    void setCurrentRow(int row);
    std::optional<QSqlRecord> currentRecord() const;
    // The shown text of a cell (row, column position in the current order).
    QString cellText(int row, int column) const;
    // The fields of the columns in their current order.
    QStringList columnFields() const;
    // The ORDER BY list in use.
    QString orderBy() const;
    QStringList order() const { return order_; }
    // The title of the column the list is sorted and searched by (ListSort::ByColumn).
    QString sortTitle() const;
    QString locateText() const;
    // Searches as if `text` had been typed as the whole search text.
    void locate(const QString& text);
    // Where typed letters lead in a paged list whose order begins with their column: the window is
    // read anew from the first row whose leading order value is not before `anchor` (what `text`
    // stands for in that order), and the first row read whose search column starts with `text` is
    // given; when none does, the list goes back to the row it was on and -1 is given. A list read
    // whole is only searched.
    int reopenAtPrefix(const QVariant& anchor, const QString& text);
    // Where typed letters lead in a list whose reading keeps its order (ListRows::keepsOrder()):
    // the window opened at the first row in the list's order whose value of the leading order
    // column satisfies `matches`, and that row's position; -1 when no row does (the list stays).
    // Nothing for a list that keeps no order (the caller asks the database).
    std::optional<int> locateLeading(const std::function<bool(const QVariant&)>& matches);
    QString statusText() const;

    // Commands.
    void NBtnClick();
    void OBtnClick();
    void ZBtnClick();
    void VybratBtnClick();
    void ZpetClick();
    void DBGrid1DblClick();
    void EmailBtnClick();
    // A click on the title of the column at this position.
    void TitleClick(int position);
    // The window's keys (key preview): Backspace shortens the search, Enter is the double-click
    // action, Esc closes, other characters extend the search.
    bool FormKeyPress(QKeyEvent* event);

    // Filtering: the builder's rows for the columns with a filter expression, the conditions
    // applied (mapped through the columns' filter expressions, values bound), the filter
    // dropped. openList() follows; false when it failed or a condition named no filterable column.
    QList<FilterRow> filterRows();
    bool applyFilter(const QList<FilterCondition>& conditions);
    bool resetFilter();
    // Runs the filter builder and applies what it returns.
    bool openFilter();
    // Replaces the list's fixed condition (a list narrowing its rows by a switch of its own); the
    // filter stays. openList() follows.
    bool setWhere(const QString& where);
    // The same with new values of the condition's placeholders.
    bool setWhere(const QString& where, const QList<QPair<QString, QVariant>>& values);
    // How a large list is read from its next opening on, with its condition and the condition's
    // values (a list that pages on different parents by the column it is sorted by).
    void setPaging(const ListPaging& paging, const QString& where,
                   const QList<QPair<QString, QVariant>>& values);

    QTableView* grid() const { return ui.DBGrid1; }
    QLabel* locateLabel() const { return ui.LocateT; }
    QStatusBar* statusBar() const { return ui.TableStatusBar; }
    QPushButton* newButton() const { return ui.NBtn; }
    QPushButton* editButton() const { return ui.OBtn; }
    QPushButton* deleteButton() const { return ui.ZBtn; }
    QPushButton* pickButton() const { return ui.VybratBtn; }
    QPushButton* closeButton() const { return ui.ZpetBtn; }
    // Where a list adds its own buttons (before "Vybrat" and "Zavřít").
    QHBoxLayout* buttonLayout() const { return ui.buttons; }

  protected:
    void retranslate() override;
    void firstShow() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    class Model;
    class RowDelegate;
    void applyColumnWidths();
    // Takes the caption, the column titles and the delete question of the declaration again.
    void declareTextsAgain();
    void locatePrefix();
    // The first row read whose search column starts with `text`, ignoring case; -1 for none.
    int firstRowStartingWith(const QString& text) const;
    void currentChanged();
    void afterEditor(const std::optional<QVariant>& saved);
    int searchColumn() const;
    QVariant idOf(int row) const;
    // Replaces the rows by a new reading opened by `open`; false when it failed.
    // With `onlyWhenFound`, a reading that found nothing (or failed) leaves the list as it was.
    // `sameRows`: the list only moves about the rows it has read (a located row, typed letters), so
    // the new reading shares the order the last one keeps instead of sorting again.
    bool reopen(const std::function<std::optional<bool>(ListRows&)>& open, bool onlyWhenFound = false,
                bool sameRows = false);
    bool reopenAround(const QVariant& id, bool sameRows);
    void showCount();

    Session& session_;
    ListDeclaration declare_;
    ListDefinition definition_;
    QList<ListColumn> columns_;  // in their current order
    std::unique_ptr<ListRows> rows_;
    std::optional<int> recordCount_;
    std::optional<SqlCondition> filter_;
    QStringList order_;
    int sortColumn_ = 0;  // ListSort::ByColumn
    bool opened_ = false;
    std::optional<ListPick> picked_;
    bool prepared_ = false;
    QString locate_;
    bool locating_ = false;  // a typed search is moving the list: the search text stays

    Model* model_;
    QLabel* countLabel_;
};

}  // namespace karmo
