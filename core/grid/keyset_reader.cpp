/*
 * Pages through a long sorted list by key values instead of row offsets: each read continues from
 * the key of a known row, so its place does not depend on how many rows precede it. KeysetQuery
 * turns its columns, source, condition and sort key into SELECT statements with named values, and
 * KeysetReader runs them and keeps a window of consecutive rows in list order. KeysetComparisons
 * has to fill in the engine's value orders first, which the reader's constructor does. An open
 * call then sets the window, extend grows it from the key of its edge row, and the drop calls
 * shorten it. Two flags record whether the window is known to touch the start or the end of the
 * list.
 */
#include "core/grid/keyset_reader.h"

#include <algorithm>

namespace karmo {

namespace {

// The placeholder of the key's column at `index`: :ks1, :ks2, …, and :ksid for the id.
QString keyParam(int index, int size) {
    return index == size - 1 ? QStringLiteral("ksid") : QStringLiteral("ks") + QString::number(index + 1);
}

// A row's field of a key term ("m.prijmeni" is the field "prijmeni", so is "m.prijmeni DESC").
QString fieldName(const QString& term) {
    const QString column = ParseKeysetTerm(term).column;
    const qsizetype dot = column.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? column : column.mid(dot + 1);
}

// The term read the other way round.
QString reversedTerm(const QString& term) {
    const KeysetTerm t = ParseKeysetTerm(term);
    return t.descending ? t.column : t.column + QStringLiteral(" DESC");
}

// A negative count becomes 0, so the clause stays valid and asks for no rows.
QString rows(int count) {
    return QStringLiteral(" ROWS ") + QString::number(std::max(count, 0));
}

}  // namespace

// Both tests together mean strictly less than the value. A row whose column is NULL passes
// neither.
QString KeysetBefore(const QString& column, const QString& param) {
    return column + QStringLiteral(" <= :") + param + QStringLiteral(" AND ") + column +
           QStringLiteral(" <> :") + param;
}

// Trimming comes first so that trailing spaces cannot hide the suffix. "m.nazev desc " gives the
// column "m.nazev" and descending; a term without a suffix is ascending.
KeysetTerm ParseKeysetTerm(const QString& term) {
    const QString text = term.trimmed();
    if (text.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive))
        return {text.chopped(5).trimmed(), true};
    if (text.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive))
        return {text.chopped(4).trimmed(), false};
    return {text, false};
}

// ---- KeysetQuery -------------------------------------------------------------------------------

QString KeysetQuery::where(const QString& more) const {
    // The query's own condition goes into parentheses because an OR inside it would otherwise bind
    // more loosely than the AND that follows. `more` is added as it stands, so a caller that
    // passes an OR must bracket it.
    if (condition.isEmpty())
        return more.isEmpty() ? QString() : QStringLiteral(" WHERE ") + more;
    const QString fixed = QStringLiteral("(") + condition + QStringLiteral(")");
    return QStringLiteral(" WHERE ") + fixed + (more.isEmpty() ? QString() : QStringLiteral(" AND ") + more);
}

// Binds the values of the query's own condition; the callers add theirs afterwards. The names ks1,
// ks2 and so on, ksid and ksbegin belong to the statements built here, so `values` must use
// others.
Sql KeysetQuery::withValues(const QString& text) const {
    Sql sql(text);
    for (const auto& [name, value] : values)
        sql.bind(name, value);
    return sql;
}

Sql KeysetQuery::first(int count) const {
    return withValues(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from +
                      where(QString()) + QStringLiteral(" ORDER BY ") + key.join(QStringLiteral(", ")) +
                      rows(count));
}

// Starts at the first row whose leading value is at or beyond the prefix in list order; only the
// leading column is tested. Rows with an empty leading value fail the comparison and are not
// returned. The key must have at least one term.
Sql KeysetQuery::fromPrefix(const QVariant& prefix, int count) const {
    const QString param = keyParam(0, static_cast<int>(key.size()));
    const KeysetTerm lead = ParseKeysetTerm(key.first());
    return withValues(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from +
                      where(lead.column +
                            (lead.descending ? QStringLiteral(" <= :") : QStringLiteral(" >= :")) + param) +
                      QStringLiteral(" ORDER BY ") + key.join(QStringLiteral(", ")) + rows(count))
        .bind(param, prefix);
}

Sql KeysetQuery::range(const KeysetKey& at, bool forward, bool inclusive, int count) const {
    // Beyond the key in the list's order: a later value of a column, or the same value and beyond
    // in the columns after it. Empty values (NULL) sort first in an ascending column and last in a
    // descending one. The leading range lets the engine start its walk of the index at the key;
    // the rest of the condition only drops the rows with the key's leading value that lie before
    // the key.
    const int size = static_cast<int>(key.size());
    // The key must not be empty, and its last term must be the id. Values missing from `at` count
    // as NULL.
    QList<KeysetTerm> terms;
    for (const QString& term : key)
        terms << ParseKeysetTerm(term);
    // Whether the reading goes towards the larger values of the term.
    auto upward = [forward](const KeysetTerm& term) { return forward != term.descending; };
    // A term's values are compared as the engine orders them (`orders`); emptiness is the
    // column's own.
    auto comparedAs = [this](int i, const QString& column) {
        // With a case-blind comparison, values that differ only in case would count as the same,
        // and the next column would decide between them although the sort had already separated
        // them. A term without a known order is compared by its plain column.
        return orders.value(i) == std::optional(EngineValueOrder::CzechCaseBlind)
                   ? column + QStringLiteral(" COLLATE ") + QLatin1String(kCzechWithCase)
                   : column;
    };
    // NULL is the lowest value here. Going up from NULL, every non-empty value lies beyond; going
    // down from it, nothing does, hence the condition that is never true. Going down from a real
    // value, the smaller values and the NULLs both lie beyond.
    auto beyond = [&](int i, const QString& column, const QString& param, bool isNull, bool up) {
        if (up)
            return isNull ? column + QStringLiteral(" IS NOT NULL")
                          : comparedAs(i, column) + QStringLiteral(" > :") + param;
        return isNull ? QStringLiteral("1 = 0")
                      : QStringLiteral("(") + comparedAs(i, column) + QStringLiteral(" < :") + param +
                            QStringLiteral(" OR ") + column + QStringLiteral(" IS NULL)");
    };
    // An equals sign never matches NULL in SQL, so an empty key value needs its own test.
    auto same = [&](int i, const QString& column, const QString& param, bool isNull) {
        return isNull ? column + QStringLiteral(" IS NULL")
                      : comparedAs(i, column) + QStringLiteral(" = :") + param;
    };
    // Only the id comparison changes with `inclusive`, because the id is what tells the key's own
    // row from others with the same values. It has no NULL form, so the key must carry a real id.
    const KeysetTerm& id = terms.last();
    const QString idCompare = upward(id) ? (inclusive ? QStringLiteral(">=") : QStringLiteral(">"))
                                         : (inclusive ? QStringLiteral("<=") : QStringLiteral("<"));
    QString condition =
        id.column + QLatin1Char(' ') + idCompare + QStringLiteral(" :") + keyParam(size - 1, size);
    // Builds from the id outwards. For the key nazev, mesto, id read forward past ("Brno", NULL,
    // 17), it starts with id > :ksid, becomes (mesto IS NOT NULL OR (mesto IS NULL AND id >
    // :ksid)), and ends as (nazev > :ks1 OR (nazev = :ks1 AND that)). The outer parentheses let
    // the leading range be joined with AND.
    for (int i = size - 2; i >= 0; --i) {
        const bool isNull = at.value(i).isNull();
        const QString& column = terms.at(i).column;
        condition = QStringLiteral("(") + beyond(i, column, keyParam(i, size), isNull, upward(terms.at(i))) +
                    QStringLiteral(" OR (") + same(i, column, keyParam(i, size), isNull) +
                    QStringLiteral(" AND ") + condition + QStringLiteral("))");
    }
    QString lead;
    // Left out for a NULL leading value, since a comparison with NULL would reject every row, and
    // for a key of the id alone, whose condition is already a plain range. When reading downward
    // this range also shuts out the rows with an empty leading value, which readRange fetches
    // through emptyLead.
    if (size > 1 && !at.value(0).isNull())
        lead = terms.first().column +
               (upward(terms.first()) ? QStringLiteral(" >= :") : QStringLiteral(" <= :")) +
               keyParam(0, size) + QStringLiteral(" AND ");
    QStringList order = key;
    // Reading backward turns every term round so that the row limit keeps the rows nearest the
    // key. They arrive nearest first, and extend puts them back into list order.
    if (!forward) {
        for (QString& term : order)
            term = reversedTerm(term);
    }
    Sql sql = withValues(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from +
                         where(lead + condition) + QStringLiteral(" ORDER BY ") +
                         order.join(QStringLiteral(", ")) + rows(count));
    // A NULL value was written as IS NULL, IS NOT NULL or a constant, so its placeholder does not
    // occur in the text and must not be bound.
    for (int i = 0; i < size; ++i) {
        if (!at.value(i).isNull())
            sql.bind(keyParam(i, size), at.value(i));
    }
    return sql;
}

// The leading column is NULL in all these rows, so the sort starts with the second term. The key
// therefore needs at least two terms, which readRange checks before calling.
Sql KeysetQuery::emptyLead(bool forward, int count) const {
    QStringList order = key.mid(1);
    if (!forward) {
        for (QString& term : order)
            term = reversedTerm(term);
    }
    return withValues(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from +
                      where(ParseKeysetTerm(key.first()).column + QStringLiteral(" IS NULL")) +
                      QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")) + rows(count));
}

QString KeysetQuery::keySelectList() const {
    QStringList read;
    for (const QString& term : key)
        read << ParseKeysetTerm(term).column;
    // The aliases apply only when there is exactly one field name per term. keyOf makes the same
    // test, and the two must agree or the values would be looked up under the wrong names.
    if (keyFields.size() == key.size()) {
        for (int i = 0; i < read.size(); ++i)
            read[i] += QStringLiteral(" AS ") + keyFields.at(i);
    }
    return read.join(QStringLiteral(", "));
}

Sql KeysetQuery::keyOfId(const QVariant& id) const {
    const QString param = keyParam(static_cast<int>(key.size()) - 1, static_cast<int>(key.size()));
    return withValues(QStringLiteral("SELECT ") + keySelectList() + QStringLiteral(" FROM ") + from +
                      where(ParseKeysetTerm(key.last()).column + QStringLiteral(" = :") + param))
        .bind(param, id);
}

Sql KeysetQuery::count() const {
    return withValues(QStringLiteral("SELECT COUNT(*) FROM ") + from + where(QString()));
}

KeysetKey KeysetQuery::keyOf(const Row& row) const {
    KeysetKey values;
    values.reserve(key.size());
    // Explicit field names are needed when terms share a name after the dot: "m.nazev" and
    // "o.nazev" would both be looked up as "nazev" below.
    if (keyFields.size() == key.size()) {
        for (const QString& field : keyFields)
            values << row.value(field);
        return values;
    }
    for (const QString& column : key)
        values << row.value(fieldName(column));
    return values;
}

KeysetQuery KeysetComparisons(Database& db, KeysetQuery query) {
    QStringList columns;
    for (const QString& term : query.key)
        columns << ParseKeysetTerm(term).column;
    // One order per key term in the same sequence, because range and beginning look them up by the
    // term's position.
    query.orders = EngineOrderOfColumns(db, query.from, columns);
    return query;
}

std::optional<KeysetBeginsWith> KeysetBeginsWithTest(const QString& column,
                                                     const std::optional<EngineValueOrder>& order,
                                                     const QString& param, const QString& text) {
    if (!order)
        return std::nullopt;
    switch (*order) {
        case EngineValueOrder::CzechCaseBlind:
            // Along the column's index.
            return KeysetBeginsWith{column + QStringLiteral(" STARTING WITH :") + param, {text}};
        case EngineValueOrder::Czech:
            return KeysetBeginsWith{column + QStringLiteral(" COLLATE CS_CZ_CI STARTING WITH :") + param,
                                    {text}};
        case EngineValueOrder::CodePoints: {
            // This order distinguishes case, so the usual spellings are tried one by one: "brno"
            // gives "brno", "BRNO" and "Brno" once the duplicate is gone. Other mixtures such as
            // "bRNO" are found only if typed that way.
            QStringList forms = {text, text.toUpper(), text.toLower(),
                                 text.left(1).toUpper() + text.mid(1).toLower()};
            forms.removeDuplicates();
            return KeysetBeginsWith{column + QStringLiteral(" STARTING WITH :") + param, forms};
        }
        case EngineValueOrder::Value:
            break;
    }
    return std::nullopt;
}

// Comparing UTF-8 bytes gives code point order, which QString's own UTF-16 comparison does not
// give for characters beyond the basic plane. Equal values are not before each other in either
// direction.
bool KeysetLeadBefore(const QVariant& a, const QVariant& b, bool descending) {
    const QByteArray x = a.toString().toUtf8();
    const QByteArray y = b.toString().toUtf8();
    return descending ? y < x : x < y;
}

// One statement per spelling, each returning the key of its first match in list order. The list is
// empty when the key is the id alone or the leading column's order allows no such test.
QList<Sql> KeysetQuery::beginning(const QString& text) const {
    if (key.size() < 2)
        return {};
    const auto test = KeysetBeginsWithTest(ParseKeysetTerm(key.first()).column, orders.value(0),
                                           QStringLiteral("ksbegin"), text);
    if (!test)
        return {};
    QList<Sql> statements;
    for (const QString& form : test->texts)
        statements << withValues(QStringLiteral("SELECT ") + keySelectList() + QStringLiteral(" FROM ") +
                                 from + where(test->condition) + QStringLiteral(" ORDER BY ") +
                                 key.join(QStringLiteral(", ")) + rows(1))
                          .bind("ksbegin", form);
    return statements;
}

// ---- KeysetReader ------------------------------------------------------------------------------

KeysetReader::KeysetReader(Database& db, KeysetQuery query)
    : db_(db), query_(KeysetComparisons(db, std::move(query))) {}

namespace {

// The statement is noted after it has run, whether or not it succeeded, and `ran` may be null.
std::optional<Rows> selectNoting(Database& db, Sql sql, QList<Sql>* ran) {
    auto rows = db.select(sql);
    if (ran)
        ran->append(std::move(sql));
    return rows;
}

}  // namespace

std::optional<Rows> KeysetReader::readFirst(int count, QList<Sql>* ran) {
    return selectNoting(db_, query_.first(count), ran);
}

std::optional<Rows> KeysetReader::readFromPrefix(const QVariant& prefix, int count, QList<Sql>* ran) {
    return selectNoting(db_, query_.fromPrefix(prefix, count), ran);
}

std::optional<Rows> KeysetReader::readRange(Direction direction, const KeysetKey& key, bool inclusive,
                                            int count, QList<Sql>* ran) {
    const bool forward = direction == Direction::Forward;
    auto rows = selectNoting(db_, query_.range(key, forward, inclusive, count), ran);
    // The rows with an empty leading column lie before the start of an ascending column and after
    // the end of a descending one; the range above cannot reach them.
    const bool towardsEmpty = forward == ParseKeysetTerm(query_.key.value(0)).descending;
    // The second read is needed only when the first came back short. With 50 rows wanted and 30
    // found, emptyLead is asked for 20. A key whose leading value is already NULL needs none, as
    // range then works within the empty rows itself.
    if (!rows || !towardsEmpty || query_.key.size() < 2 || key.value(0).isNull() || rows->size() >= count)
        return rows;
    auto empty = selectNoting(db_, query_.emptyLead(forward, count - static_cast<int>(rows->size())), ran);
    // The rows already read are given up too, because callers would take a short result for the
    // end of the list.
    if (!empty)
        return std::nullopt;
    rows->append(*empty);
    return rows;
}

std::optional<std::optional<KeysetKey>> KeysetReader::readKeyOfId(const QVariant& id) {
    return readKey(query_.keyOfId(id));
}

// Each spelling yields at most one key, and the one that comes first in list order wins. When no
// statement can be built, the result is "nothing found", not a failure.
std::optional<std::optional<KeysetKey>> KeysetReader::readKeyBeginning(const QString& text) {
    const bool descending = ParseKeysetTerm(query_.key.value(0)).descending;
    std::optional<KeysetKey> first;
    for (const Sql& statement : query_.beginning(text)) {
        const auto key = readKey(statement);
        if (!key)
            return std::nullopt;
        if (*key && (!first || KeysetLeadBefore((*key)->value(0), first->value(0), descending)))
            first = *key;
    }
    return first;
}

std::optional<std::optional<KeysetKey>> KeysetReader::readKey(const Sql& statement) {
    const auto row = db_.selectFirst(statement);
    if (!row)
        return std::nullopt;
    // The outer optional is empty when the read failed, the inner one when no row matched.
    // Returning a bare nullopt here would report a missing row as a failure.
    if (!*row)
        return std::optional<KeysetKey>();
    return std::optional<KeysetKey>(query_.keyOf(**row));
}

std::optional<int> KeysetReader::count() {
    const auto row = db_.selectFirst(query_.count());
    if (!row)
        return std::nullopt;
    return *row ? (*row)->value(0).toInt() : 0;
}

void KeysetReader::setWindow(Rows rows, bool startReached, bool endReached) {
    rows_ = std::move(rows);
    startReached_ = startReached;
    endReached_ = endReached;
}

bool KeysetReader::openWindow(std::optional<Rows> rows, bool startReached, int count) {
    if (!rows) {
        // After a failed read the window is empty with both ends marked as reached, so extend
        // returns 0 without querying.
        setWindow({}, true, true);
        return false;
    }
    // Only a short read proves the end. If 50 rows are asked for and exactly 50 arrive, the end
    // stays open until a later extend comes back short.
    const bool end = rows->size() < count;
    setWindow(std::move(*rows), startReached, end);
    return true;
}

bool KeysetReader::openAtStart(int count) {
    return openWindow(readFirst(count), true, count);
}

// The start is left open even if no row precedes the prefix; the first backward extend finds that
// out.
bool KeysetReader::openAtPrefix(const QVariant& prefix, int count) {
    return openWindow(readFromPrefix(prefix, count), false, count);
}

bool KeysetReader::openAtKey(const KeysetKey& key, int count) {
    return openWindow(readRange(Direction::Forward, key, true, count), false, count);
}

// An id that is not found, or a failed lookup, leaves the current window as it was. A failure in
// the second read, inside openAtKey, empties it.
bool KeysetReader::openAtId(const QVariant& id, int count) {
    const auto key = readKeyOfId(id);
    if (!key || !*key)
        return false;
    return openAtKey(**key, count);
}

// Returns the number of rows added, 0 when that end is already reached or the window is empty, and
// nullopt when the read failed, in which case window and flags stay unchanged. The window's rows
// must contain the key fields, since the edge row supplies the key to continue from.
std::optional<int> KeysetReader::extend(Direction direction, int count) {
    const bool forward = direction == Direction::Forward;
    if (rows_.isEmpty() || (forward ? endReached_ : startReached_))
        return 0;
    auto rows = readRange(direction, query_.keyOf(forward ? rows_.last() : rows_.first()), false, count);
    if (!rows)
        return std::nullopt;
    const int added = static_cast<int>(rows->size());
    if (forward) {
        endReached_ = added < count;
        rows_.append(*rows);
    } else {
        startReached_ = added < count;
        std::reverse(rows->begin(), rows->end());
        rows_ = *rows + rows_;
    }
    return added;
}

// Dropping rows means the list has rows before the window again, so the start flag is cleared;
// with nothing dropped it keeps its value. Dropping the whole window leaves no edge row, and
// extend then adds nothing until the window is opened anew.
void KeysetReader::dropFirst(int n) {
    n = std::clamp(n, 0, static_cast<int>(rows_.size()));
    if (n == 0)
        return;
    rows_.remove(0, n);
    startReached_ = false;
}

void KeysetReader::dropLast(int n) {
    n = std::clamp(n, 0, static_cast<int>(rows_.size()));
    if (n == 0)
        return;
    rows_.remove(rows_.size() - n, n);
    endReached_ = false;
}

}  // namespace karmo
