#include "core/grid/list_rows.h"

#include <QHash>
#include <algorithm>

#include "core/grid/list_size_guard.h"

namespace karmo {

namespace {

using Direction = ListRows::Direction;

// Whether an order term ("a", "a DESC") orders by the expression `b`.
bool sameExpression(const QString& a, const QString& b) {
    return ParseKeysetTerm(a).column.compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The order up to the first of these ids: what follows an id orders nothing.
QStringList orderBeforeIds(const QStringList& order, const QStringList& ids) {
    QStringList before;
    for (const QString& expression : order) {
        if (std::any_of(ids.begin(), ids.end(),
                        [&](const QString& id) { return sameExpression(expression, id); }))
            break;
        before << expression.trimmed();
    }
    return before;
}

// The id as the order names it, with its direction ("z.id DESC", so that an order descending
// throughout walks one index backward); the id ascending when the order does not name it.
QString idTerm(const QStringList& order, const QString& id) {
    for (const QString& expression : order) {
        if (sameExpression(expression, id))
            return expression.trimmed();
    }
    return id;
}

// The select list's additions that make a row carry its key: ", e AS KEY1, …".
QString keyColumns(const QStringList& key, const QStringList& fields) {
    QString text;
    for (int i = 0; i < key.size(); ++i)
        text +=
            QStringLiteral(", ") + ParseKeysetTerm(key.at(i)).column + QStringLiteral(" AS ") + fields.at(i);
    return text;
}

QStringList keyFieldNames(qsizetype size, const QString& idField) {
    QStringList fields;
    for (qsizetype i = 1; i < size; ++i)
        fields << QStringLiteral("KEY") + QString::number(i);
    fields << idField;
    return fields;
}

KeysetReader::Direction readerDirection(Direction direction) {
    return direction == Direction::Forward ? KeysetReader::Direction::Forward
                                           : KeysetReader::Direction::Backward;
}

}  // namespace

// A parent-keyed list pages on its parent while it is ordered by the parent's columns only.
bool ListPagesOnParent(const ListRowsQuery& query) {
    const ListPaging& paging = *query.paging;
    if (paging.parentTable.isEmpty())
        return false;
    const QString prefix = paging.parentTable + u'.';
    const QStringList order = orderBeforeIds(query.order, {paging.parentId, paging.id});
    return std::all_of(order.begin(), order.end(),
                       [&](const QString& e) { return e.startsWith(prefix, Qt::CaseInsensitive); });
}

KeysetQuery ListParentKeysetQuery(const ListRowsQuery& query) {
    const ListPaging& paging = *query.paging;
    QStringList key = orderBeforeIds(query.order, {paging.parentId, paging.id});
    key << paging.parentId;
    const QStringList fields = keyFieldNames(key.size(), QStringLiteral("PARENTID"));
    return {.columns = paging.parentId + QStringLiteral(" AS PARENTID") +
                       keyColumns(key.mid(0, key.size() - 1), fields.mid(0, fields.size() - 1)),
            .from = paging.parentTable,
            .condition =
                QStringLiteral("EXISTS (SELECT 1 FROM ") + paging.childTable + query.where(QString()) + u')',
            .values = query.values,
            .key = key,
            .keyFields = fields};
}

Sql ListChildrenQuery(const ListRowsQuery& query, const Sql& parents) {
    const ListPaging& paging = *query.paging;
    // The parents' own statement is read again as a derived table, and the children are joined
    // to it by their own index on the parent's id. A list of the parents' ids would cost the
    // engine more to prepare (about 90 µs an id: most of the reading of a window) than to run. The
    // outer join keeps the parents first, whatever index the list's condition offers the
    // optimizer on the children's side; the child's id that may not be empty drops the row of a
    // parent without a child, which the outer join would give.
    const QString link = paging.parentLink.isEmpty() ? paging.parentId : paging.parentLink;
    Sql sql(QStringLiteral("SELECT ") + paging.columns + QStringLiteral(", ") + paging.parentId +
            QStringLiteral(" AS PARENTID FROM (") + parents.text() + QStringLiteral(") lsparents LEFT JOIN (") +
            paging.from + QStringLiteral(") ON ") + link + QStringLiteral(" = lsparents.PARENTID") +
            query.where(paging.id + QStringLiteral(" IS NOT NULL")));
    for (const auto& [name, value] : parents.values())
        sql.bind(name, value);
    for (const auto& [name, value] : query.values)
        sql.bind(name, value);
    return sql;
}

namespace {

// A small list: the statement read whole.
class WholeListRows : public ListRows {
  public:
    WholeListRows(Database& db, ListRowsQuery query) : ListRows(db, std::move(query)) {}

    bool openAtStart() override {
        auto rows = db_.select(query_.whole());
        if (rows)
            CheckWholeListSize(query_.list, rows->size());
        setWindow(rows.value_or(Rows()), true, true);
        return rows.has_value();
    }
    std::optional<bool> openAtPrefix(const QVariant&) override { return false; }
    std::optional<bool> openAtId(const QVariant& id) override { return indexOfId(id) >= 0; }
    std::optional<Extension> readMore(Direction direction) override {
        return Extension{direction, {}, true, {}};
    }
    void add(const Extension&) override {}
    std::optional<int> count() override { return static_cast<int>(rows_.size()); }
};

// A large list of one table's rows, or of joined rows ordered by a child's column.
class KeysetListRows : public ListRows {
  public:
    KeysetListRows(Database& db, ListRowsQuery query)
        : ListRows(db, std::move(query)), reader_(db_, ListKeysetQuery(query_)) {}

    bool openAtStart() override {
        const bool ok = reader_.openAtStart(window());
        takeReader();
        return ok;
    }
    std::optional<bool> openAtPrefix(const QVariant& prefix) override {
        const bool ok = reader_.openAtPrefix(prefix, window());
        takeReader();
        return ok ? std::optional<bool>(true) : std::nullopt;
    }
    std::optional<bool> openAtId(const QVariant& id) override {
        const auto key = reader_.readKeyOfId(id);
        if (!key)
            return std::nullopt;
        if (!*key)
            return false;
        const bool ok = reader_.openAtKey(**key, window());
        takeReader();
        return ok ? std::optional<bool>(true) : std::nullopt;
    }
    std::optional<Extension> readMore(Direction direction) override {
        const bool forward = direction == Direction::Forward;
        if (rows_.isEmpty() || (forward ? endReached_ : startReached_))
            return Extension{direction, {}, true, {}};
        const KeysetKey edge = reader_.query().keyOf(forward ? rows_.last() : rows_.first());
        auto rows = reader_.readRange(readerDirection(direction), edge, false, window());
        if (!rows)
            return std::nullopt;
        const bool end = rows->size() < window();
        if (!forward)
            std::reverse(rows->begin(), rows->end());
        return Extension{direction, std::move(*rows), end, {}};
    }
    void add(const Extension& extension) override { addRows(extension); }
    std::optional<int> count() override { return reader_.count(); }

  private:
    void takeReader() { setWindow(reader_.rows(), reader_.startReached(), reader_.endReached()); }

    KeysetReader reader_;
};

// A large list of parents with their children, paged on the parent's key: a window holds whole
// parents, each with its children in the order of their id.
class ParentKeysetListRows : public ListRows {
  public:
    ParentKeysetListRows(Database& db, ListRowsQuery query)
        : ListRows(db, std::move(query)), parents_(db_, ListParentKeysetQuery(query_)) {}

    bool openAtStart() override {
        const Database::ReadScope reads(db_);
        QList<Sql> ran;
        auto parents = parents_.readFirst(window(), &ran);
        return take(std::move(parents), ran, true);
    }
    std::optional<bool> openAtPrefix(const QVariant& prefix) override {
        const Database::ReadScope reads(db_);
        QList<Sql> ran;
        auto parents = parents_.readFromPrefix(prefix, window(), &ran);
        return take(std::move(parents), ran, false) ? std::optional<bool>(true) : std::nullopt;
    }
    std::optional<bool> openAtId(const QVariant& id) override {
        const Database::ReadScope reads(db_);
        const ListPaging& paging = *query_.paging;
        Sql sql(QStringLiteral("SELECT ") + paging.parentId + QStringLiteral(" AS PARENTID FROM ") +
                paging.from + query_.where(paging.id + QStringLiteral(" = :lsid")));
        query_.bindValues(sql).bind("lsid", id);
        const auto parent = db_.selectFirst(sql);
        if (!parent)
            return std::nullopt;
        if (!*parent)
            return false;
        const auto key = parents_.readKeyOfId((*parent)->value(QStringLiteral("PARENTID")));
        if (!key)
            return std::nullopt;
        if (!*key)
            return false;
        QList<Sql> ran;
        auto parents = parents_.readRange(KeysetReader::Direction::Forward, **key, true, window(), &ran);
        return take(std::move(parents), ran, false) ? std::optional<bool>(true) : std::nullopt;
    }
    std::optional<Extension> readMore(Direction direction) override {
        const bool forward = direction == Direction::Forward;
        if (parentRows_.isEmpty() || (forward ? endReached_ : startReached_))
            return Extension{direction, {}, true, {}};
        const KeysetKey edge = parents_.query().keyOf(forward ? parentRows_.last() : parentRows_.first());
        const Database::ReadScope reads(db_);
        QList<Sql> ran;
        auto parents = parents_.readRange(readerDirection(direction), edge, false, window(), &ran);
        if (!parents)
            return std::nullopt;
        const bool end = parents->size() < window();
        if (!forward)
            std::reverse(parents->begin(), parents->end());
        auto children = childrenOf(*parents, ran);
        if (!children)
            return std::nullopt;
        return Extension{direction, std::move(*children), end, std::move(*parents)};
    }
    void add(const Extension& extension) override {
        if (extension.direction == Direction::Forward)
            parentRows_.append(extension.parents);
        else
            parentRows_ = extension.parents + parentRows_;
        addRows(extension);
    }
    std::optional<int> count() override { return KeysetReader(db_, ListKeysetQuery(query_)).count(); }

  private:
    // The rows of these parents, in the parents' order, each parent's by their id: the children
    // of the parents the statements `ran` read, run again in the read scope they were read in, so
    // that they read the same parents.
    std::optional<Rows> childrenOf(const Rows& parents, const QList<Sql>& ran) {
        QHash<qint64, int> position;
        for (const Row& parent : parents)
            position.insert(parent.value(QStringLiteral("PARENTID")).toLongLong(),
                            static_cast<int>(position.size()));
        Rows children;
        for (const Sql& parentStatement : ran) {
            const auto rows = db_.select(ListChildrenQuery(query_, parentStatement));
            if (!rows)
                return std::nullopt;
            children.append(*rows);
        }
        const QString idField = query_.idField;
        std::stable_sort(children.begin(), children.end(), [&](const Row& a, const Row& b) {
            const int pa = position.value(a.value(QStringLiteral("PARENTID")).toLongLong());
            const int pb = position.value(b.value(QStringLiteral("PARENTID")).toLongLong());
            if (pa != pb)
                return pa < pb;
            return a.value(idField).toLongLong() < b.value(idField).toLongLong();
        });
        return children;
    }

    // Opens the window on these parents (from the list's start when `atStart`).
    bool take(std::optional<Rows> parents, const QList<Sql>& ran, bool atStart) {
        auto children = parents ? childrenOf(*parents, ran) : std::nullopt;
        if (!children) {
            parentRows_.clear();
            setWindow({}, true, true);
            return false;
        }
        const bool end = parents->size() < window();
        parentRows_ = std::move(*parents);
        setWindow(std::move(*children), atStart, end);
        return true;
    }

    KeysetReader parents_;
    Rows parentRows_;
};

}  // namespace

QString ListRowsQuery::where(const QString& more) const {
    QStringList parts;
    if (!condition.isEmpty())
        parts << u'(' + condition + u')';
    if (!more.isEmpty())
        parts << more;
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

Sql& ListRowsQuery::bindValues(Sql& sql) const {
    for (const auto& [name, value] : values)
        sql.bind(name, value);
    return sql;
}

Sql ListRowsQuery::whole() const {
    QString text;
    QStringList order = this->order;
    if (paging) {
        text = QStringLiteral("SELECT ") + paging->columns + QStringLiteral(" FROM ") + paging->from;
        order = orderBeforeIds(order, {paging->id});
        order << idTerm(this->order, paging->id);
    } else {
        text = select;
    }
    if (!condition.isEmpty())
        text += QStringLiteral(" WHERE ") + condition;
    if (!order.isEmpty())
        text += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    Sql sql(text);
    for (const auto& [name, value] : values)
        sql.bind(name, value);
    return sql;
}

KeysetQuery ListKeysetQuery(const ListRowsQuery& query) {
    const ListPaging& paging = *query.paging;
    QStringList key = orderBeforeIds(query.order, {paging.id});
    key << idTerm(query.order, paging.id);
    const QStringList fields = keyFieldNames(key.size(), QStringLiteral("KEYID"));
    return {.columns = paging.columns + keyColumns(key, fields),
            .from = paging.from,
            .condition = query.condition,
            .values = query.values,
            .key = key,
            .keyFields = fields};
}

std::unique_ptr<ListRows> ListRows::make(Database& db, ListRowsQuery query) {
    if (!query.paging)
        return std::make_unique<WholeListRows>(db, std::move(query));
    if (ListPagesOnParent(query))
        return std::make_unique<ParentKeysetListRows>(db, std::move(query));
    return std::make_unique<KeysetListRows>(db, std::move(query));
}

int ListRows::indexOfId(const QVariant& id) const {
    for (int row = 0; row < rows_.size(); ++row) {
        const QVariant value = rows_[row].value(query_.idField);
        if (value == id || (!id.isNull() && value.toString() == id.toString()))
            return row;
    }
    return -1;
}

void ListRows::setWindow(Rows rows, bool startReached, bool endReached) {
    rows_ = std::move(rows);
    startReached_ = startReached;
    endReached_ = endReached;
}

void ListRows::addRows(const Extension& extension) {
    if (extension.direction == Direction::Forward) {
        rows_.append(extension.rows);
        endReached_ = extension.reachesEnd;
    } else {
        rows_ = extension.rows + rows_;
        startReached_ = extension.reachesEnd;
    }
}

QSqlRecord ListFieldLayout(Database& db, const QString& select, const std::optional<ListPaging>& paging) {
    QString error;
    const Sql statement(paging ? QStringLiteral("SELECT ") + paging->columns + QStringLiteral(" FROM ") +
                                     paging->from
                               : select);
    return db.describe(statement, &error).value_or(QSqlRecord());
}

bool DeleteListRow(Database& db, const QString& table, const QString& idField, const QVariant& id) {
    return db.execute(Sql(QStringLiteral("DELETE FROM %1 WHERE %2 = :id").arg(table, idField)).bind("id", id))
        .has_value();
}

}  // namespace karmo
