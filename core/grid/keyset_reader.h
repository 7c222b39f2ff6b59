#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/db/database.h"
#include "core/grid/engine_columns.h"

namespace karmo {

// The values of a row's key columns, in the key's order (the id last).
using KeysetKey = QList<QVariant>;

// What a large list reads, a window at a time, by key (a keyset query): its columns, its tables,
// a fixed condition with its bound values, and its key. The key is the columns of one index in
// its order, ending with the id, so that the engine walks that index in order and stops after a
// window's rows: a range on the leading column lets it start at the anchor, the rest of the
// condition only drops the few rows before it. Reading backward wants the same index descending.
//
// Every text here is fixed in code (table and column names from fixed lists); the values come
// only as bound parameters. The key's placeholders are named :ks1, :ks2, … and the id's :ksid, so
// a condition must use other names.
struct KeysetQuery {
    QString columns;                         // "id, prijmeni, jmeno"
    QString from;                            // "majitel", or a join
    QString condition;                       // "archiv = :archiv", empty for every row
    QList<QPair<QString, QVariant>> values;  // the condition's values
    QStringList key;                         // "prijmeni", "jmeno", "id"
    // The fields of a row that hold the key's values, in the key's order; empty: the key columns'
    // names ("m.prijmeni" is read as "prijmeni"). Set when the key has expressions or columns the
    // select list names otherwise (they are then added to it as "column AS field").
    QStringList keyFields;
    // How the engine orders each key term, in the key's order (nullopt, or none given: not known;
    // see KeysetComparisons()). The engine orders a text of the case-blind Czech collation by its
    // capitals too but compares it without them, so that "after Novák" would leave out the NOVÁK
    // that ORDER BY puts after it: beyond a key, such a term is compared in the collation whose
    // comparisons agree with that order.
    QList<std::optional<EngineValueOrder>> orders;

    // The first `count` rows in the key's order.
    Sql first(int count) const;
    // The first `count` rows whose leading key column is not before `prefix` (those that begin
    // with a typed prefix follow one another from there).
    Sql fromPrefix(const QVariant& prefix, int count) const;
    // The statements of the key of the first row in the key's order whose leading value begins
    // with `text`, capitals aside (KeysetBeginsWithTest()), the earliest of their keys the first;
    // none when the leading term is not a text known to the query (`orders`).
    QList<Sql> beginning(const QString& text) const;
    // The rows after (`forward`) or before the key in the key's order, nearest first; `inclusive`
    // takes the key's own row. Towards the end where the empty values of the leading column lie
    // (before the start of an ascending column, after the end of a descending one) it cannot reach
    // those rows: emptyLead() reads them.
    Sql range(const KeysetKey& key, bool forward, bool inclusive, int count) const;
    // The rows whose leading key column is empty, nearest first when reading in that direction.
    Sql emptyLead(bool forward, int count) const;
    // The rows whose leading key column is empty, last first.
    Sql beforeEmptyLead(int count) const { return emptyLead(false, count); }
    // The key of the row with this id (by the id's index).
    Sql keyOfId(const QVariant& id) const;
    // How many rows the list has (a read of every row: only when the user asks).
    Sql count() const;

    // The key of a row read by these statements (a qualified column "m.prijmeni" is read as
    // "prijmeni").
    KeysetKey keyOf(const Row& row) const;

    // " WHERE (condition) AND more", or what of it there is, for a statement over `from`.
    QString where(const QString& more) const;
    // A statement with the condition's values bound.
    Sql withValues(const QString& text) const;

  private:
    QString keySelectList() const;
};

// The query with `orders` read from the engine's catalogue (once a process). The reader does this
// itself; whatever runs its statements without a reader (a benchmark) does it too.
KeysetQuery KeysetComparisons(Database& db, KeysetQuery query);

// The test that a column's value begins with a typed text, capitals aside, as the engine's
// case-blind Czech collation compares ("c" begins "Chalupa" too): the condition, naming the text
// :param, and the texts to bind there, a statement each. A text without a collation tells case
// apart and has no index for the test without it: the forms a text is written in are each looked
// for along its index, and the earliest leading value found is the first that begins so
// (KeysetLeadBefore()). Nullopt for a column that is not a text of a known order.
struct KeysetBeginsWith {
    QString condition;
    QStringList texts;
};
std::optional<KeysetBeginsWith> KeysetBeginsWithTest(const QString& column,
                                                     const std::optional<EngineValueOrder>& order,
                                                     const QString& param, const QString& text);
// Whether the leading value `a` comes before `b` in a key's order, for the values the forms of one
// typed text find (texts without a collation: by their code points).
bool KeysetLeadBefore(const QVariant& a, const QVariant& b, bool descending);

// A term of a key: its column, and whether the key orders it descending ("z.datum DESC"). The
// engine puts empty values (NULL) first in an ascending order and last in a descending one.
struct KeysetTerm {
    QString column;
    bool descending = false;
};
KeysetTerm ParseKeysetTerm(const QString& term);

// A window of a large list read by its keyset query: opened at the start, at a typed prefix or at
// a key, extended both ways as the user moves. It never reads or counts the whole list, except
// count() when the user asks for it.
class KeysetReader {
  public:
    enum class Direction { Forward, Backward };

    KeysetReader(Database& db, KeysetQuery query);

    const KeysetQuery& query() const { return query_; }

    // Reads without touching the window (nullopt when a statement failed; reported). The
    // statements run are added to `ran` when it is given.
    std::optional<Rows> readFirst(int count, QList<Sql>* ran = nullptr);
    std::optional<Rows> readFromPrefix(const QVariant& prefix, int count, QList<Sql>* ran = nullptr);
    // Nearest first; backward it takes the rows with an empty leading column too.
    std::optional<Rows> readRange(Direction direction, const KeysetKey& key, bool inclusive, int count,
                                  QList<Sql>* ran = nullptr);
    // The key of the row with this id: nullopt on failure, an empty inner optional when the list
    // has no such row.
    std::optional<std::optional<KeysetKey>> readKeyOfId(const QVariant& id);
    // The key a statement of the query reads (keyOfId()), as readKeyOfId() gives it.
    std::optional<std::optional<KeysetKey>> readKey(const Sql& statement);
    // The key of the first row whose leading value begins with `text` (KeysetQuery::beginning(),
    // which must give statements), as readKeyOfId() gives it.
    std::optional<std::optional<KeysetKey>> readKeyBeginning(const QString& text);
    std::optional<int> count();

    // The window: its rows in the list's order and whether they reach its first and last row.
    const Rows& rows() const { return rows_; }
    bool startReached() const { return startReached_; }
    bool endReached() const { return endReached_; }

    // Each opening replaces the window by `count` rows; false when the statement failed (the
    // window is then empty). At a prefix, the window starts at the first row not before it; at a
    // key, with the key's row; at an id, with its row (false, window kept, when there is none).
    bool openAtStart(int count);
    bool openAtPrefix(const QVariant& prefix, int count);
    bool openAtKey(const KeysetKey& key, int count);
    bool openAtId(const QVariant& id, int count);
    // Reads up to `count` rows beyond the window's end (Forward) or before its start (Backward)
    // and adds them there: the number added, nullopt when the statement failed. Nothing is read
    // beyond an end already reached.
    std::optional<int> extend(Direction direction, int count);
    // Drops rows from an end of the window, which then no longer reaches that end.
    void dropFirst(int n);
    void dropLast(int n);
    // Takes rows read by the caller as the window.
    void setWindow(Rows rows, bool startReached, bool endReached);

  private:
    // Takes rows just read as the window (an empty window after a failed read, false); the end is
    // reached when fewer than `count` came.
    bool openWindow(std::optional<Rows> rows, bool startReached, int count);

    Database& db_;
    KeysetQuery query_;
    Rows rows_;
    bool startReached_ = true;
    bool endReached_ = true;
};

}  // namespace karmo
