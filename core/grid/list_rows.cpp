#include "core/grid/list_rows.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <algorithm>

#include "core/db/statement_plan.h"
#include "core/grid/list_lead_groups.h"
#include "core/grid/list_order.h"
#include "core/grid/list_read_apart.h"
#include "core/grid/list_rows_parts.h"
#include "core/grid/list_size_guard.h"
#include "core/grid/rows_model.h"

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

KeysetQuery ListPagingKeyset(const ListRowsQuery& query) {
    return ListPagesOnParent(query) ? ListParentKeysetQuery(query) : ListKeysetQuery(query);
}

std::optional<QVariant> ListParentOfRow(Database& db, const ListRowsQuery& query, const QVariant& id) {
    const ListPaging& paging = *query.paging;
    Sql sql(QStringLiteral("SELECT ") + paging.parentId + QStringLiteral(" AS PARENTID FROM ") + paging.from +
            query.where(paging.id + QStringLiteral(" = :lsid")));
    query.bindValues(sql).bind("lsid", id);
    const auto parent = db.selectFirst(sql);
    if (!parent)
        return std::nullopt;
    return *parent ? (*parent)->value(QStringLiteral("PARENTID")) : QVariant();
}

// A parent-keyed list pages on its parent while it is ordered by the parent's columns only.
bool ListPagesOnParent(const ListRowsQuery& query) {
    const ListPaging& paging = *query.paging;
    if (paging.parentTable.isEmpty() || !paging.pagesOnParent)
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
            QStringLiteral(" AS PARENTID FROM (") + parents.text() +
            QStringLiteral(") lsparents LEFT JOIN (") + paging.from + QStringLiteral(") ON ") + link +
            QStringLiteral(" = lsparents.PARENTID") +
            query.where(paging.id + QStringLiteral(" IS NOT NULL")));
    for (const auto& [name, value] : parents.values())
        sql.bind(name, value);
    for (const auto& [name, value] : query.values)
        sql.bind(name, value);
    return sql;
}

namespace {

// Whether a typed value opens the list at the first row whose leading value begins with it,
// capitals aside: a text, in a leading column of text. Another opens at the first row not before
// the value.
bool opensWhereBeginning(const KeysetQuery& keyset, const QVariant& prefix) {
    return prefix.typeId() == QMetaType::QString && !keyset.beginning(prefix.toString()).isEmpty();
}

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
        if (opensWhereBeginning(reader_.query(), prefix)) {
            const auto key = reader_.readKeyBeginning(prefix.toString());
            if (!key)
                return std::nullopt;
            if (!*key)
                return false;  // nothing begins so: the window stays
            const bool ok = reader_.openAtKey(**key, window());
            takeReader();
            return ok ? std::optional<bool>(true) : std::nullopt;
        }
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
        std::optional<Rows> parents;
        if (opensWhereBeginning(parents_.query(), prefix)) {
            const auto key = parents_.readKeyBeginning(prefix.toString());
            if (!key)
                return std::nullopt;
            if (!*key)
                return false;  // nothing begins so: the window stays
            parents = parents_.readRange(KeysetReader::Direction::Forward, **key, true, window(), &ran);
        } else {
            parents = parents_.readFromPrefix(prefix, window(), &ran);
        }
        return take(std::move(parents), ran, false) ? std::optional<bool>(true) : std::nullopt;
    }
    std::optional<bool> openAtId(const QVariant& id) override {
        const Database::ReadScope reads(db_);
        const auto parent = ListParentOfRow(db_, query_, id);
        if (!parent)
            return std::nullopt;
        if (parent->isNull())
            return false;
        const auto key = parents_.readKeyOfId(*parent);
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

// The order of a list's rows as the engine sorted it once: place by place the id of the row (of
// the parent, for a list paged on its parents) and its value of the leading order column.
struct KeptListOrder {
    QList<qint64> ids;
    QVariantList leads;
};

// A large list read in an order the engine cannot walk by an index: sorted once into the ids of
// its rows, which the windows are then read by (ListRows::keepsOrder()). A list of parents keeps
// its parents' order and reads the rows of the parents of a window, each parent's in the order of
// their id, so that a window never splits a parent.
class KeptOrderListRows : public KeptOrderReading {
  public:
    KeptOrderListRows(Database& db, ListRowsQuery query, std::shared_ptr<const KeptListOrder> kept = nullptr)
        : KeptOrderReading(db, std::move(query)),
          parents_(ListPagesOnParent(query_)),
          descending_(ParseKeysetTerm(ListPagingKeyset(query_).key.value(0)).descending),
          kept_(std::move(kept)) {}

    bool keepsOrder() const override { return true; }
    std::unique_ptr<ListRows> again() const override {
        return std::make_unique<KeptOrderListRows>(db_, query_, kept_);
    }

    bool openAtStart() override {
        const Database::ReadScope reads(db_);
        return keep() && openAt(0);
    }
    std::optional<bool> openAtPrefix(const QVariant& prefix) override {
        if (prefix.typeId() == QMetaType::QString) {
            const QString text = prefix.toString();
            return openAtLeading([&text](const QVariant& lead) { return ListValueBegins(lead, text); });
        }
        // A value of the column's type: the first row not before it; empty values lie before the
        // start of an ascending order and after the end of a descending one.
        const bool descending = descending_;
        return openAtLeading([&prefix, descending](const QVariant& lead) {
            if (lead.isNull())
                return false;
            const QPartialOrdering order = QVariant::compare(lead, prefix);
            if (order == QPartialOrdering::Unordered)
                return false;
            return descending ? order != QPartialOrdering::Greater : order != QPartialOrdering::Less;
        });
    }
    std::optional<bool> openAtLeading(const std::function<bool(const QVariant&)>& matches) override {
        const Database::ReadScope reads(db_);
        if (!keep())
            return std::nullopt;
        const QVariantList& leads = kept_->leads;
        const auto found = std::find_if(leads.begin(), leads.end(), matches);
        return openFound(found == leads.end() ? -1 : int(found - leads.begin()));
    }
    std::optional<bool> openAtId(const QVariant& id) override {
        const Database::ReadScope reads(db_);
        if (!keep())
            return std::nullopt;
        QVariant keyed = id;
        if (parents_) {
            const auto parent = ListParentOfRow(db_, query_, id);
            if (!parent)
                return std::nullopt;
            keyed = *parent;
        }
        bool isId = false;
        const qint64 value = keyed.toLongLong(&isId);
        return openFound(isId ? int(kept_->ids.indexOf(value)) : -1);
    }
    std::optional<Extension> readMore(Direction direction) override {
        const bool forward = direction == Direction::Forward;
        if (!kept_ || (forward ? endReached_ : startReached_))
            return Extension{direction, {}, true, {}, 0};
        const int from = forward ? end_ : std::max(0, begin_ - window());
        const int to = forward ? std::min(size(), end_ + window()) : begin_;
        const Database::ReadScope reads(db_);
        auto rows = rowsAt(from, to);
        if (!rows)
            return std::nullopt;
        return Extension{direction, std::move(*rows), forward ? to == size() : from == 0, {}, to - from};
    }
    void add(const Extension& extension) override {
        if (extension.direction == Direction::Forward)
            end_ += extension.places;
        else
            begin_ -= extension.places;
        addRows(extension);
    }
    std::optional<int> count() override {
        // The rows of a list of parents are more than the parents kept.
        if (kept_ && !parents_)
            return int(kept_->ids.size());
        return KeysetReader(db_, ListKeysetQuery(query_)).count();
    }

    bool takeWindow(const Rows& rows, const QList<qint64>& after, const QList<qint64>& before,
                    Direction direction) override {
        {
            const Database::ReadScope reads(db_);
            if (!keep())
                return false;
        }
        const QString keyField = parents_ ? QStringLiteral("PARENTID") : query_.idField;
        const auto placeOfRow = [&](const Row& row) { return placeOf(row.value(keyField).toLongLong()); };
        int from = -1;
        int to = -1;
        for (const Row& row : rows) {
            if ((from = placeOfRow(row)) >= 0)
                break;
        }
        for (auto row = rows.crbegin(); from >= 0 && row != rows.crend(); ++row) {
            if ((to = placeOfRow(*row) + 1) > 0)
                break;
        }
        if (from < 0) {
            for (const qint64 id : after) {
                if ((from = placeOf(id)) >= 0)
                    break;
            }
            for (auto id = before.crbegin(); from < 0 && id != before.crend(); ++id) {
                if (const int place = placeOf(*id); place >= 0)
                    from = place + 1;
            }
            if (from < 0)
                from = direction == Direction::Forward ? 0 : size();
            to = from;
        }
        begin_ = from;
        end_ = to;
        setWindow(rows, begin_ == 0, end_ == size());
        return true;
    }

  private:
    int size() const { return kept_ ? int(kept_->ids.size()) : 0; }
    // The place of an id in the kept order, -1 when it is not kept.
    int placeOf(qint64 id) const { return int(kept_->ids.indexOf(id)); }

    // Sorts the list into its kept order unless this reading shares one; false when the statement
    // failed (reported).
    bool keep() {
        if (kept_)
            return true;
        // The program sorts the rows where it can order every term as the engine does: the engine
        // would sort every row on long collation keys, the program sorts the distinct texts.
        SortFields fields;
        std::optional<QList<int>> places;
        const KeysetQuery keyset = ListPagingKeyset(query_);
        const QStringList terms = keyset.key.mid(0, keyset.key.size() - 1);
        if (const auto orders = EngineOrderOfTerms(db_, keyset.from, terms)) {
            auto apart = ReadListKeyValuesApart(db_, query_, terms);
            if (!apart)
                return false;
            if (*apart) {
                fields = std::move(**apart);
            } else {
                auto read = db_.selectFields(ListKeyValuesQuery(query_));
                if (!read)
                    return false;
                fields = SortFieldsOf(std::move(*read));
            }
            QList<bool> descending;
            for (const QString& term : terms)
                descending << ParseKeysetTerm(term).descending;
            places = EngineSortedPlaces(fields, *orders, descending,
                                        ParseKeysetTerm(keyset.key.last()).descending);
        }
        if (!places) {
            auto read = db_.selectFields(ListKeptOrderQuery(query_));
            if (!read)
                return false;
            fields = SortFieldsOf(std::move(*read));
        }
        const SortField& ids = fields[0];
        const SortField& leads = fields.size() > 1 ? fields[1] : fields[0];
        auto order = std::make_shared<KeptListOrder>();
        order->ids.reserve(ids.rows());
        order->leads.reserve(ids.rows());
        for (qsizetype place = 0; place < ids.rows(); ++place) {
            const qsizetype at = places ? places->at(place) : place;
            order->ids << ids.ofRow(at).toLongLong();
            // The leading values repeat (a town, a surname) and come one after another in the
            // order: each run of them keeps one text.
            const QVariant& lead = leads.ofRow(at);
            const bool repeated = !order->leads.isEmpty() && order->leads.constLast() == lead &&
                                  order->leads.constLast().isNull() == lead.isNull();
            order->leads << (repeated ? QVariant(order->leads.constLast()) : lead);
        }
        kept_ = std::move(order);
        return true;
    }

    // The window at `place` (-1: no such row, the window kept).
    std::optional<bool> openFound(int place) {
        if (place < 0)
            return false;
        return openAt(place) ? std::optional<bool>(true) : std::nullopt;
    }

    bool openAt(int place) {
        const int to = std::min(size(), place + window());
        auto rows = rowsAt(place, to);
        if (!rows) {
            begin_ = end_ = 0;
            setWindow({}, true, true);
            return false;
        }
        begin_ = place;
        end_ = to;
        setWindow(std::move(*rows), place == 0, to == size());
        return true;
    }

    // The rows at the places [from, to) of the kept order, in that order (rows gone since are left
    // out); nullopt when a statement failed.
    std::optional<Rows> rowsAt(int from, int to) {
        return ListRowsOfIds(db_, query_, kept_->ids.mid(from, to - from));
    }

    bool parents_;
    bool descending_;
    std::shared_ptr<const KeptListOrder> kept_;
    int begin_ = 0;  // the places of the window: [begin_, end_)
    int end_ = 0;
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
    if (paging && ListPagesOnParent(*this)) {
        // As the windows show it: the parents in the order's terms then by their id, so that two
        // parents alike in those terms keep their children apart, each parent's by their id.
        text = QStringLiteral("SELECT ") + paging->columns + QStringLiteral(" FROM ") + paging->from;
        order = orderBeforeIds(order, {paging->parentId, paging->id});
        order << paging->parentId << paging->id;
    } else if (paging) {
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

std::optional<Rows> ListRowsOfIds(Database& db, const ListRowsQuery& query, const QList<qint64>& ids) {
    QHash<qint64, int> place;
    place.reserve(ids.size());
    for (int i = 0; i < ids.size(); ++i)
        place.insert(ids.at(i), i);
    Rows rows;
    const int chunk = std::clamp(query.paging->window, 1, kRowsOfIds);
    for (qsizetype at = 0; at < ids.size(); at += chunk) {
        const auto read = db.select(ListRowsOfIdsQuery(query, ids.mid(at, chunk)));
        if (!read)
            return std::nullopt;
        rows.append(*read);
    }
    const bool parents = ListPagesOnParent(query);
    const QString keyField = parents ? QStringLiteral("PARENTID") : query.idField;
    const QString idField = query.idField;
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        const int pa = place.value(a.value(keyField).toLongLong());
        const int pb = place.value(b.value(keyField).toLongLong());
        if (pa != pb || !parents)
            return pa < pb;
        return a.value(idField).toLongLong() < b.value(idField).toLongLong();
    });
    return rows;
}

std::unique_ptr<KeptOrderReading> MakeKeptOrderListRows(Database& db, ListRowsQuery query) {
    return std::make_unique<KeptOrderListRows>(db, std::move(query));
}

std::unique_ptr<ListRows> ListRows::make(Database& db, ListRowsQuery query) {
    if (!query.paging)
        return std::make_unique<WholeListRows>(db, std::move(query));
    if (!ListOrderWalksIndex(db, query)) {
        if (ListLeadWalksIndex(db, query))
            return MakeLeadGroupListRows(db, std::move(query));
        return std::make_unique<KeptOrderListRows>(db, std::move(query));
    }
    if (ListPagesOnParent(query))
        return std::make_unique<ParentKeysetListRows>(db, std::move(query));
    return std::make_unique<KeysetListRows>(db, std::move(query));
}

std::optional<bool> ListRows::openAtLeading(const std::function<bool(const QVariant&)>&) {
    return false;
}

bool ListOrderWalksIndex(Database& db, const ListRowsQuery& query) {
    // The statements as the reader runs them.
    const KeysetQuery keyset = KeysetComparisons(db, ListPagingKeyset(query));
    const int window = std::max(query.paging->window, 1);
    // Only whether a key value is empty shapes the statement, not the value.
    const KeysetKey key(keyset.key.size(), QVariant(QStringLiteral("x")));
    const QStringList statements = {keyset.first(window).text(),
                                    keyset.range(key, false, false, window).text()};
    return ListStatementsSortNothing(db, statements).value_or(true);
}

std::optional<bool> ListStatementsSortNothing(Database& db, const QStringList& statements) {
    static QMutex mutex;
    static QHash<QString, bool> known;
    const QString name = db.location().displayName() + u'\n' + statements.join(u'\n');
    {
        const QMutexLocker lock(&mutex);
        if (const auto it = known.constFind(name); it != known.cend())
            return *it;
    }
    static const QRegularExpression sort(QStringLiteral("\\bSORT\\s*\\("));
    bool walks = true;
    for (const QString& statement : statements) {
        const auto plan = StatementPlan(db, statement);
        if (!plan)
            return std::nullopt;
        walks = walks && !sort.match(*plan).hasMatch();
    }
    const QMutexLocker lock(&mutex);
    known.insert(name, walks);
    return walks;
}

namespace {

// The ids of a list's rows (its parents' for a list paged on them) with values of its order: the
// leading one (`every`: each one before the id, KEY1…), sorted by the engine or not. Parents are
// read once each, those with a child in the list found along the children's index on their parent:
// joined to their children, the many parents with several would come once for each.
Sql keptOrderQuery(const ListRowsQuery& query, bool every, bool sorted) {
    const bool parents = ListPagesOnParent(query);
    const KeysetQuery keyset = ListPagingKeyset(query);
    const QString& plan = query.paging->wholeReadPlan;
    const bool planned = !sorted && !parents && !plan.isEmpty();
    QString text = QStringLiteral("SELECT ") + ParseKeysetTerm(keyset.key.last()).column +
                   (parents ? QStringLiteral(" AS PARENTID") : QStringLiteral(" AS KEYID"));
    const qsizetype values = every ? std::max<qsizetype>(keyset.key.size() - 1, 1) : 1;
    for (qsizetype i = 0; i < values; ++i)
        text += QStringLiteral(", ") + ParseKeysetTerm(keyset.key.at(i)).column + QStringLiteral(" AS KEY") +
                QString::number(i + 1);
    text += QStringLiteral(" FROM ") + keyset.from;
    if (!keyset.condition.isEmpty())
        text += QStringLiteral(" WHERE ") + keyset.condition;
    if (sorted)
        text += QStringLiteral(" ORDER BY ") + keyset.key.join(QStringLiteral(", "));
    if (planned)
        text += u' ' + plan;
    Sql sql(text);
    for (const auto& [name, value] : keyset.values)
        sql.bind(name, value);
    return sql;
}

}  // namespace

Sql ListKeptOrderQuery(const ListRowsQuery& query) {
    return keptOrderQuery(query, false, true);
}

Sql ListKeyValuesQuery(const ListRowsQuery& query) {
    return keptOrderQuery(query, true, false);
}

Sql ListRowsOfIdsQuery(const ListRowsQuery& query, const QList<qint64>& ids) {
    const ListPaging& paging = *query.paging;
    const bool parents = ListPagesOnParent(query);
    const qsizetype places = std::max(ids.size(), qsizetype(std::clamp(paging.window, 1, kRowsOfIds)));
    QStringList names;
    for (qsizetype i = 0; i < places; ++i)
        names << QStringLiteral(":lsk") + QString::number(i);
    const QString link = !parents                      ? paging.id
                         : paging.parentLink.isEmpty() ? paging.parentId
                                                       : paging.parentLink;
    const QString ofIds = link + QStringLiteral(" IN (") + names.join(QStringLiteral(", ")) + u')';
    // Tested again, a condition on an indexed column has the engine walk that index over the whole
    // list for every window; the ids alone name the rows the sorting picked.
    const bool byIdsAlone = paging.idNamesRow && !parents;
    Sql sql(QStringLiteral("SELECT ") + paging.columns +
            (parents ? QStringLiteral(", ") + paging.parentId + QStringLiteral(" AS PARENTID") : QString()) +
            QStringLiteral(" FROM ") + paging.from +
            (byIdsAlone ? QStringLiteral(" WHERE ") + ofIds : query.where(ofIds)));
    if (!byIdsAlone)
        query.bindValues(sql);
    for (qsizetype i = 0; i < places; ++i)
        sql.bind(QStringLiteral("lsk") + QString::number(i), ids.value(i, ids.isEmpty() ? 0 : ids.last()));
    return sql;
}

bool ListValueBegins(const QVariant& value, const QString& text) {
    if (value.isNull())
        return false;
    const QString shown = value.typeId() == QMetaType::QString ? value.toString() : ListFieldText(value);
    return shown.startsWith(text, Qt::CaseInsensitive);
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
