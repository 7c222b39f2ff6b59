#include "core/grid/keyset_reader.h"

#include <algorithm>

namespace karmo {

namespace {

// The placeholder of the key's column at `index`: :ks1, :ks2, …, and :ksid for the id.
QString keyParam(int index, int size) {
    return index == size - 1 ? QStringLiteral("ksid") : QStringLiteral("ks") + QString::number(index + 1);
}

// A row's field of a column named in the statement ("m.prijmeni" is the field "prijmeni").
QString fieldName(const QString& column) {
    const qsizetype dot = column.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? column : column.mid(dot + 1);
}

QString rows(int count) {
    return QStringLiteral(" ROWS ") + QString::number(std::max(count, 0));
}

}  // namespace

// ---- KeysetQuery -------------------------------------------------------------------------------

QString KeysetQuery::where(const QString& more) const {
    if (condition.isEmpty())
        return more.isEmpty() ? QString() : QStringLiteral(" WHERE ") + more;
    const QString fixed = QStringLiteral("(") + condition + QStringLiteral(")");
    return QStringLiteral(" WHERE ") + fixed + (more.isEmpty() ? QString() : QStringLiteral(" AND ") + more);
}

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

Sql KeysetQuery::fromPrefix(const QVariant& prefix, int count) const {
    const QString param = keyParam(0, static_cast<int>(key.size()));
    return withValues(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from +
                      where(key.first() + QStringLiteral(" >= :") + param) + QStringLiteral(" ORDER BY ") +
                      key.join(QStringLiteral(", ")) + rows(count))
        .bind(param, prefix);
}

Sql KeysetQuery::range(const KeysetKey& at, bool forward, bool inclusive, int count) const {
    // Beyond the key in the list's order: a later value of a column, or the same value and beyond
    // in the columns after it. Empty values (NULL) sort first. The leading range lets the engine
    // start its walk of the index at the key; the rest of the condition only drops the rows with
    // the key's leading value that lie before the key.
    const int size = static_cast<int>(key.size());
    auto beyond = [forward](const QString& column, const QString& param, bool isNull) {
        if (forward)
            return isNull ? column + QStringLiteral(" IS NOT NULL") : column + QStringLiteral(" > :") + param;
        return isNull ? QStringLiteral("1 = 0")
                      : QStringLiteral("(") + column + QStringLiteral(" < :") + param +
                            QStringLiteral(" OR ") + column + QStringLiteral(" IS NULL)");
    };
    auto same = [](const QString& column, const QString& param, bool isNull) {
        return isNull ? column + QStringLiteral(" IS NULL") : column + QStringLiteral(" = :") + param;
    };
    const QString idCompare = forward ? (inclusive ? QStringLiteral(">=") : QStringLiteral(">"))
                                      : (inclusive ? QStringLiteral("<=") : QStringLiteral("<"));
    QString condition =
        key.last() + QLatin1Char(' ') + idCompare + QStringLiteral(" :") + keyParam(size - 1, size);
    for (int i = size - 2; i >= 0; --i) {
        const bool isNull = at.value(i).isNull();
        condition = QStringLiteral("(") + beyond(key.at(i), keyParam(i, size), isNull) +
                    QStringLiteral(" OR (") + same(key.at(i), keyParam(i, size), isNull) +
                    QStringLiteral(" AND ") + condition + QStringLiteral("))");
    }
    QString lead;
    if (size > 1 && !at.value(0).isNull())
        lead = key.first() + (forward ? QStringLiteral(" >= :") : QStringLiteral(" <= :")) +
               keyParam(0, size) + QStringLiteral(" AND ");
    QStringList order = key;
    if (!forward) {
        for (QString& column : order)
            column += QStringLiteral(" DESC");
    }
    Sql sql = withValues(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from +
                         where(lead + condition) + QStringLiteral(" ORDER BY ") +
                         order.join(QStringLiteral(", ")) + rows(count));
    for (int i = 0; i < size; ++i) {
        if (!at.value(i).isNull())
            sql.bind(keyParam(i, size), at.value(i));
    }
    return sql;
}

Sql KeysetQuery::beforeEmptyLead(int count) const {
    QStringList order = key.mid(1);
    for (QString& column : order)
        column += QStringLiteral(" DESC");
    return withValues(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from +
                      where(key.first() + QStringLiteral(" IS NULL")) + QStringLiteral(" ORDER BY ") +
                      order.join(QStringLiteral(", ")) + rows(count));
}

Sql KeysetQuery::keyOfId(const QVariant& id) const {
    const QString param = keyParam(static_cast<int>(key.size()) - 1, static_cast<int>(key.size()));
    QStringList read = key;
    if (keyFields.size() == key.size()) {
        for (int i = 0; i < read.size(); ++i)
            read[i] += QStringLiteral(" AS ") + keyFields.at(i);
    }
    return withValues(QStringLiteral("SELECT ") + read.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                      from + where(key.last() + QStringLiteral(" = :") + param))
        .bind(param, id);
}

Sql KeysetQuery::count() const {
    return withValues(QStringLiteral("SELECT COUNT(*) FROM ") + from + where(QString()));
}

KeysetKey KeysetQuery::keyOf(const Row& row) const {
    KeysetKey values;
    values.reserve(key.size());
    if (keyFields.size() == key.size()) {
        for (const QString& field : keyFields)
            values << row.value(field);
        return values;
    }
    for (const QString& column : key)
        values << row.value(fieldName(column));
    return values;
}

// ---- KeysetReader ------------------------------------------------------------------------------

KeysetReader::KeysetReader(Database& db, KeysetQuery query) : db_(db), query_(std::move(query)) {}

std::optional<Rows> KeysetReader::readFirst(int count) {
    return db_.select(query_.first(count));
}

std::optional<Rows> KeysetReader::readFromPrefix(const QVariant& prefix, int count) {
    return db_.select(query_.fromPrefix(prefix, count));
}

std::optional<Rows> KeysetReader::readRange(Direction direction, const KeysetKey& key, bool inclusive,
                                            int count) {
    const bool forward = direction == Direction::Forward;
    auto rows = db_.select(query_.range(key, forward, inclusive, count));
    if (!rows || forward || query_.key.size() < 2 || key.value(0).isNull() || rows->size() >= count)
        return rows;
    // The rows with an empty leading column come first in the list; the range above cannot reach them.
    auto empty = db_.select(query_.beforeEmptyLead(count - static_cast<int>(rows->size())));
    if (!empty)
        return std::nullopt;
    rows->append(*empty);
    return rows;
}

std::optional<std::optional<KeysetKey>> KeysetReader::readKeyOfId(const QVariant& id) {
    const auto row = db_.selectFirst(query_.keyOfId(id));
    if (!row)
        return std::nullopt;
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

bool KeysetReader::openAtStart(int count) {
    auto rows = readFirst(count);
    if (!rows) {
        setWindow({}, true, true);
        return false;
    }
    const bool end = rows->size() < count;
    setWindow(std::move(*rows), true, end);
    return true;
}

bool KeysetReader::openAtPrefix(const QVariant& prefix, int count) {
    auto rows = readFromPrefix(prefix, count);
    if (!rows) {
        setWindow({}, true, true);
        return false;
    }
    const bool end = rows->size() < count;
    setWindow(std::move(*rows), false, end);
    return true;
}

bool KeysetReader::openAtKey(const KeysetKey& key, int count) {
    auto rows = readRange(Direction::Forward, key, true, count);
    if (!rows) {
        setWindow({}, true, true);
        return false;
    }
    const bool end = rows->size() < count;
    setWindow(std::move(*rows), false, end);
    return true;
}

bool KeysetReader::openAtId(const QVariant& id, int count) {
    const auto key = readKeyOfId(id);
    if (!key || !*key)
        return false;
    return openAtKey(**key, count);
}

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
