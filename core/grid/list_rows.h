#pragma once

#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "core/db/database.h"
#include "core/grid/keyset_reader.h"

namespace karmo {

// How a list over a table that grows with the practice is read: a window of rows at a time by key
// (the keyset reader), extended as the user scrolls, never read or counted whole. The key is the
// list's current order followed by the row's id. Where an index on exactly those columns ending
// with the id (and the same index descending for scrolling up) lets the engine walk the order, each
// window is read by key; in any other order the engine would sort the whole table for every window,
// so the reading walks an index of the leading column alone a few groups of equal values at a time
// (core/grid/list_lead_groups.h), or, with no such index, sorts the list once and keeps the order of
// the rows' ids (see ListRows::keepsOrder()).
struct ListPaging {
    QString columns;                    // the select list: only what the list shows and needs
    QString from;                       // "majitel", or the joined tables ("majitel, pacient")
    QString id = QStringLiteral("id");  // the row's id as the statement names it ("pacient.id")
    // A list of parents with their children (owners with their animals): while the list is ordered
    // by the parent's columns only, the window reads parents by their key and each parent's
    // children in the order of their id, so a window never splits a parent. The condition joins the
    // two tables. Ordered by a child's column, the window pages the joined rows.
    QString parentTable;  // "majitel"; empty for a list of one table's rows
    QString parentId;     // "majitel.id"
    QString childTable;   // "pacient"
    QString parentLink;   // the child's column that holds its parent's id: "pacient.majitel"
    // False for a list of children with their parents' columns (animals with their owners' names
    // and towns): its window pages the joined rows in any order, the join declared for `readApart`.
    bool pagesOnParent = true;
    // Whether a sort in the program reads the child's table and the parent's each on its own and
    // joins them itself (core/grid/list_read_apart.h), where the engine would join them row by
    // row: for children about as many as their parents (animals and owners), never for a few
    // children of many parents, whose every parent it would read.
    bool readApart = false;
    int window = 100;  // rows (parents for a list of parents) read at a time
    // Whether the id names one row of `from` whatever the condition: one table, or a table with
    // tables joined to it by JOIN … ON on their keys. A reading that sorts the list once then reads
    // a window's rows by their ids alone, the condition having picked them when it sorted, so that
    // no window makes the engine test the whole list's condition again. Not so (the default): the
    // condition joins the tables or picks among the rows of an id, and each window keeps it. A list
    // of parents always keeps it: it picks the parents' children.
    bool idNamesRow = false;
    // The engine's plan for reading every row of a list of joined tables at once, as the program
    // sorts it after a click on a column no index walks: "PLAN HASH (MAJITEL NATURAL, PACIENT
    // NATURAL)" reads each table once, where the engine's own choice, the join along the ids,
    // reads a page for nearly every row. Empty: the engine chooses. A list ordered by its parents'
    // columns reads its parents alone, each once.
    QString wholeReadPlan;

    bool operator==(const ListPaging&) const = default;
};

// What a list reads: either a statement read whole (a small code list) or, with `paging`, a large
// list read a window at a time. Texts are fixed texts of the list's code; values are bound.
struct ListRowsQuery {
    QString list;                            // the list's name, for the whole-list guard
    QString select;                          // "SELECT … FROM …" of a list read whole
    std::optional<ListPaging> paging;        // set: the list pages
    QString condition;                       // with :placeholders, or empty
    QList<QPair<QString, QVariant>> values;  // the condition's values
    QStringList order;                       // the ORDER BY expressions, first the leading one
    QString idField = QStringLiteral("id");  // the field of a row that holds its id

    bool operator==(const ListRowsQuery&) const = default;

    // The whole statement in the list's order (exports, prints and whatever asks for every row).
    Sql whole() const;
    // " WHERE (condition) AND more", or what of it there is (empty for neither).
    QString where(const QString& more = QString()) const;
    // Binds the condition's values to a statement built with where().
    Sql& bindValues(Sql& sql) const;
};

// The rows of a list as its grid shows them: a window of a large list, or every row of a small one.
// Reading never touches the window: read…() gives the rows, add() takes them, so a model can
// announce the change around it.
class ListRows {
  public:
    enum class Direction { Forward, Backward };
    // Rows read beyond an end of the window, in the list's order.
    struct Extension {
        Direction direction = Direction::Forward;
        Rows rows;
        bool reachesEnd = true;
        Rows parents;    // a list of parents: the parents read
        int places = 0;  // a list that keeps its order: the places of the order read
    };

    // The reading of a list: by key where the engine walks an index in the list's order, else by
    // groups of its leading values where it walks an index of that column, else by the order kept
    // (the engine's plans of the statements decide, asked once a process).
    static std::unique_ptr<ListRows> make(Database& db, ListRowsQuery query);
    virtual ~ListRows() = default;

    const ListRowsQuery& query() const { return query_; }
    bool paged() const { return query_.paging.has_value(); }
    const Rows& rows() const { return rows_; }
    bool startReached() const { return startReached_; }
    bool endReached() const { return endReached_; }
    // The position of the row with this id in the window, -1 when it is not there.
    int indexOfId(const QVariant& id) const;

    // Each opening replaces the window; false when the statement failed (reported; empty window).
    virtual bool openAtStart() = 0;
    // The window from the first row whose leading order column is not before `prefix`; nullopt
    // when the statement failed, false when the list cannot (read whole: search the rows instead).
    // A reading that keeps its order opens at the first row whose leading value begins with a text
    // `prefix` (as ListValueBegins), or is not before another value, and gives false, window kept,
    // when there is none.
    virtual std::optional<bool> openAtPrefix(const QVariant& prefix) = 0;
    // The window around the row with this id; false, window kept, when the list has no such row;
    // nullopt when a statement failed.
    virtual std::optional<bool> openAtId(const QVariant& id) = 0;
    // The next rows beyond an end; nullopt when the statement failed (an end already reached gives
    // no rows).
    virtual std::optional<Extension> readMore(Direction direction) = 0;
    virtual void add(const Extension& extension) = 0;
    // How many rows the list has; a read of every row for a large list (only when the user asks).
    virtual std::optional<int> count() = 0;

    // Whether the reading keeps the order of the list's rows: an order the engine can read only by
    // sorting is sorted once, by the first opening, into the ids of the rows (of the parents, for a
    // list of parents) with their values of the leading order column; each window is then read by
    // the ids at its places, and a typed text or a located row is found among those kept, so that
    // no further window sorts the table again. Rows added since are not seen until the list is read
    // anew, rows gone since are left out.
    virtual bool keepsOrder() const { return false; }
    // A new reading of the same list sharing the order this one keeps (nothing read yet); null for
    // a reading that keeps none (make() a new one).
    virtual std::unique_ptr<ListRows> again() const { return nullptr; }
    // The window from the first row in the list's order whose value of the leading order column
    // satisfies `matches`; false, window kept, when no row does or the reading keeps no order;
    // nullopt when a statement failed.
    virtual std::optional<bool> openAtLeading(const std::function<bool(const QVariant&)>& matches);

  protected:
    ListRows(Database& db, ListRowsQuery query) : db_(db), query_(std::move(query)) {}
    // The rows (parents, for a list of parents) a paged list reads at a time.
    int window() const { return query_.paging ? std::max(query_.paging->window, 1) : 1; }
    void setWindow(Rows rows, bool startReached, bool endReached);
    void addRows(const Extension& extension);

    Database& db_;
    ListRowsQuery query_;
    Rows rows_;
    bool startReached_ = true;
    bool endReached_ = true;
};

// The keyset query of a flat paged list in this order (the key's values are read from fields
// KEY1…, KEYID added to the select list).
KeysetQuery ListKeysetQuery(const ListRowsQuery& query);
// Whether a list of parents with their children pages on the parent in its current order.
bool ListPagesOnParent(const ListRowsQuery& query);
// The keyset query of the parents of such a list (those with a child in the list; the parent's id
// in the field PARENTID), and the statement of the children of the parents a statement of that
// query reads, each row with its parent's id in PARENTID. The list's `from` of such a list is one
// joined table (its tables joined by JOIN … ON, not listed with commas).
KeysetQuery ListParentKeysetQuery(const ListRowsQuery& query);
Sql ListChildrenQuery(const ListRowsQuery& query, const Sql& parents);

// Whether the engine reads the windows of the list in its order by walking an index, forward and
// backward (its plans of the first window and of the window above a row sort nothing). Asked of
// the engine once a process for each statement; true when the engine cannot tell (the reading
// then reports the statement's failure).
bool ListOrderWalksIndex(Database& db, const ListRowsQuery& query);
// The statement that sorts a list once for a reading that keeps its order: the ids of its rows
// (KEYID; a list paged on its parents: the parents', PARENTID) with the value of the leading order
// column (KEY1), every row in the list's order.
Sql ListKeptOrderQuery(const ListRowsQuery& query);
// The same rows unsorted, each with the values of every order column before the id (KEY1, KEY2,
// …), for the program to sort where it orders them as the engine does (EngineOrderOfTerms); the
// joined rows of a list not paged on its parents read by its ListPaging::wholeReadPlan.
Sql ListKeyValuesQuery(const ListRowsQuery& query);
// The statement of the rows of a window of such a reading: the rows with these ids (a list of
// parents: the rows of these parents, with PARENTID), in no particular order; without the list's
// condition where the id names a row (ListPaging::idNamesRow). It names as many ids
// as the list's window holds (the last one repeated), so that one statement, kept prepared, reads
// every window of a list; at most kRowsOfIds.
Sql ListRowsOfIdsQuery(const ListRowsQuery& query, const QList<qint64>& ids);
inline constexpr int kRowsOfIds = 500;
// Whether a value, as a list shows it (a text as it is, others as ListFieldText), begins with the
// typed text, ignoring case.
bool ListValueBegins(const QVariant& value, const QString& text);

// The fields (names and types) a list's statement gives, read without its rows: the statement of
// a list read whole, or the select list of a paged one. An empty record when the statement fails
// (not reported: the caller then offers no types).
QSqlRecord ListFieldLayout(Database& db, const QString& select, const std::optional<ListPaging>& paging);
// Deletes the row of `table` whose `idField` holds `id`; false when the statement failed
// (reported). Table and field are fixed texts of the list's code.
bool DeleteListRow(Database& db, const QString& table, const QString& idField, const QVariant& id);

}  // namespace karmo
