#include "core/grid/list_lead_groups.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QVariantList>
#include <algorithm>

#include "core/grid/keyset_reader.h"
#include "core/grid/list_rows_parts.h"

namespace karmo {

namespace {

using Direction = ListRows::Direction;

// Where a range of leading values begins: with the empty values (which come first in an ascending
// order), after them, after a value or at it; or the empty values alone.
struct Lower {
    enum Kind { Everything, NotEmpty, After, From, Empty } kind = Everything;
    QVariant value;
};
// Where it ends: at the list's end, at a value or before it.
struct Upper {
    enum Kind { Everything, Through, Before } kind = Everything;
    QVariant value;
};

// Rows of the list in its order: place by place the row's id (the parent's, for a list of parents)
// and its leading value.
struct Places {
    QList<qint64> ids;
    QVariantList leads;

    qsizetype size() const { return ids.size(); }
    void append(const Places& more) {
        ids += more.ids;
        leads += more.leads;
    }
};

enum class Outcome { Read, Failed, TooLarge };

// The table a qualified column belongs to ("majitel.obec": majitel).
QString leadTable(const QString& column) {
    const qsizetype dot = column.lastIndexOf(u'.');
    return dot < 0 ? QString() : column.left(dot);
}

// Where the leading values are walked: the list's own statement, or, where they are its parents'
// in a list of children paged on their own, the parents that have a child in the list (the engine
// walks an index of a joined table only as the table it reads first).
KeysetQuery leadSource(const ListRowsQuery& query, const KeysetQuery& keyset) {
    const ListPaging& paging = *query.paging;
    const QString lead = ParseKeysetTerm(keyset.key.first()).column;
    if (ListPagesOnParent(query) || paging.parentTable.isEmpty() ||
        leadTable(lead).compare(paging.parentTable, Qt::CaseInsensitive) != 0)
        return keyset;
    return ListParentKeysetQuery(query);
}

// The leading values of the first `count` rows of `source` beyond a bound, nearest first: forward
// from `lower` (not Everything), or backward before `before`.
Sql leadsStatement(const KeysetQuery& source, const QString& lead, const Lower* lower, const QVariant* before,
                   int count) {
    QString range;
    QString order = lead;
    if (lower) {
        range = lower->kind == Lower::NotEmpty ? lead + QStringLiteral(" IS NOT NULL")
                : lower->kind == Lower::After  ? lead + QStringLiteral(" > :lslead")
                                               : lead + QStringLiteral(" >= :lslead");
    } else {
        range = KeysetBefore(lead, QStringLiteral("lslead"));
        order += QStringLiteral(" DESC");
    }
    Sql sql = source.withValues(QStringLiteral("SELECT ") + lead + QStringLiteral(" AS KEY1 FROM ") +
                                source.from + source.where(range) + QStringLiteral(" ORDER BY ") + order +
                                QStringLiteral(" ROWS ") + QString::number(count));
    if (lower && lower->kind != Lower::NotEmpty)
        sql.bind("lslead", lower->value);
    else if (before)
        sql.bind("lslead", *before);
    return sql;
}

class LeadGroupListRows : public ListRows {
  public:
    LeadGroupListRows(Database& db, ListRowsQuery query)
        : ListRows(db, std::move(query)),
          keyset_(ListPagingKeyset(query_)),
          source_(KeysetComparisons(db_, leadSource(query_, keyset_))),
          lead_(ParseKeysetTerm(keyset_.key.first()).column),
          parents_(ListPagesOnParent(query_)) {}

    bool keepsOrder() const override { return kept_ && kept_->keepsOrder(); }
    std::unique_ptr<ListRows> again() const override { return kept_ ? kept_->again() : nullptr; }

    bool openAtStart() override {
        const Database::ReadScope reads(db_);
        if (!kept_) {
            Places places;
            bool end = false;
            switch (readForward({}, places, end)) {
                case Outcome::Failed:
                    return failed();
                case Outcome::Read:
                    replace(std::move(places), true, end);
                    return openAt(0);
                case Outcome::TooLarge:
                    keepOrder();
                    break;
            }
        }
        const bool opened = kept_->openAtStart();
        takeKept();
        return opened;
    }

    std::optional<bool> openAtPrefix(const QVariant& prefix) override {
        const Database::ReadScope reads(db_);
        const bool typed = prefix.typeId() == QMetaType::QString;
        if (!kept_ && typed) {
            // A typed text finds a date or a number among the values as the list shows them, which
            // their order does not keep together: the list is sorted once to find it.
            const auto text = leadIsText();
            if (!text)
                return std::nullopt;
            if (!*text)
                keepOrder();
        }
        QVariant bound = prefix;
        if (!kept_ && typed) {
            // The first leading value that begins with the text, capitals aside, along the column's
            // index: the first row of its group is the first row that begins so, every value of
            // the group being that value but for capitals.
            const auto test = KeysetBeginsWithTest(lead_, source_.orders.value(0), QStringLiteral("lsbegin"),
                                                   prefix.toString());
            if (!test) {
                keepOrder();
            } else {
                std::optional<QVariant> first;
                for (const QString& form : test->texts) {
                    const auto row = db_.selectFirst(
                        source_
                            .withValues(QStringLiteral("SELECT ") + lead_ + QStringLiteral(" AS KEY1 FROM ") +
                                        source_.from + source_.where(test->condition) +
                                        QStringLiteral(" ORDER BY ") + lead_ + QStringLiteral(" ROWS 1"))
                            .bind("lsbegin", form));
                    if (!row)
                        return std::nullopt;
                    if (*row && (!first || KeysetLeadBefore((*row)->value(0), *first, false)))
                        first = (*row)->value(0);
                }
                if (!first)
                    return false;  // nothing begins so: the window stays
                bound = *first;
            }
        }
        if (!kept_) {
            // The first row not before the value.
            Places places;
            bool end = false;
            const Lower lower = bound.isNull() ? Lower{} : Lower{Lower::From, bound};
            const Outcome outcome = readForward(lower, places, end);
            if (outcome == Outcome::Failed)
                return std::nullopt;
            if (outcome == Outcome::Read) {
                replace(std::move(places), lower.kind == Lower::Everything, end);
                return openAt(0) ? std::optional<bool>(true) : std::nullopt;
            }
            keepOrder();
        }
        return takeKept(kept_->openAtPrefix(prefix));
    }

    std::optional<bool> openAtLeading(const std::function<bool(const QVariant&)>& matches) override {
        if (!kept_)
            return false;
        return takeKept(kept_->openAtLeading(matches));
    }

    std::optional<bool> openAtId(const QVariant& id) override {
        const Database::ReadScope reads(db_);
        if (kept_)
            return takeKept(kept_->openAtId(id));
        QVariant keyed = id;
        if (parents_) {
            const auto parent = ListParentOfRow(db_, query_, id);
            if (!parent)
                return std::nullopt;
            if (parent->isNull())
                return false;
            keyed = *parent;
        }
        const QString idColumn = ParseKeysetTerm(keyset_.key.last()).column;
        const auto row = db_.selectFirst(keyset_
                                             .withValues(QStringLiteral("SELECT ") + lead_ +
                                                         QStringLiteral(" AS KEY1 FROM ") + keyset_.from +
                                                         keyset_.where(idColumn + QStringLiteral(" = :lsid")))
                                             .bind("lsid", keyed));
        if (!row)
            return std::nullopt;
        if (!*row)
            return false;
        const QVariant lead = (*row)->value(0);
        // The row's group and the rows after it: the window opens at the row.
        Places places;
        bool end = false;
        const bool start = lead.isNull();
        Outcome outcome = Outcome::Read;
        if (start) {
            outcome = readForward({}, places, end);
        } else {
            outcome = readRange({Lower::From, lead}, {Upper::Through, lead}, places);
            if (outcome == Outcome::Read)
                outcome = readForward({Lower::After, lead}, places, end);
        }
        if (outcome == Outcome::TooLarge) {
            keepOrder();
            return openAtId(id);
        }
        if (outcome == Outcome::Failed)
            return std::nullopt;
        const qsizetype place = places.ids.indexOf(keyed.toLongLong());
        if (place < 0)
            return false;
        replace(std::move(places), start, end);
        return openAt(int(place)) ? std::optional<bool>(true) : std::nullopt;
    }

    std::optional<Extension> readMore(Direction direction) override {
        if (kept_)
            return kept_->readMore(direction);
        const bool forward = direction == Direction::Forward;
        if (rows_.isEmpty() || (forward ? endReached_ : startReached_))
            return Extension{direction, {}, true, {}, 0};
        const Database::ReadScope reads(db_);
        Outcome outcome = Outcome::Read;
        if (forward)
            outcome = extendForward(end_ + window());
        else if (begin_ < window() && !atStart_)
            outcome = extendBackward();
        if (outcome == Outcome::TooLarge) {
            if (!keepOrderFromWindow(direction))
                return std::nullopt;
            return kept_->readMore(direction);
        }
        if (outcome == Outcome::Failed)
            return std::nullopt;
        const int from = forward ? end_ : std::max(0, begin_ - window());
        const int to = forward ? std::min(size(), end_ + window()) : begin_;
        auto rows = ListRowsOfIds(db_, query_, places_.ids.mid(from, to - from));
        if (!rows)
            return std::nullopt;
        const bool reaches = forward ? atEnd_ && to == size() : atStart_ && from == 0;
        return Extension{direction, std::move(*rows), reaches, {}, to - from};
    }

    void add(const Extension& extension) override {
        if (kept_) {
            kept_->add(extension);
        } else if (extension.direction == Direction::Forward) {
            end_ += extension.places;
        } else {
            begin_ -= extension.places;
        }
        addRows(extension);
    }

    std::optional<int> count() override {
        return kept_ ? kept_->count() : KeysetReader(db_, ListKeysetQuery(query_)).count();
    }

  private:
    int size() const { return int(places_.size()); }

    // From here on the list is sorted once and its order kept: a group it meets is too large to
    // sort at a time, or a typed text looks for a value as the list shows it.
    void keepOrder() { kept_ = MakeKeptOrderListRows(db_, query_); }
    // The same where a window has been read: the kept order takes over the window the user has,
    // placed by the ids of its rows, so that it goes on from where the user is whatever another
    // workstation inserted or deleted in the window since it was read; where none of its rows is
    // left, next to the nearest of the groups read around it that is. False, the groups kept, when
    // the sort failed (reported).
    bool keepOrderFromWindow(Direction direction) {
        keepOrder();
        if (kept_->takeWindow(rows_, places_.ids.mid(end_), places_.ids.mid(0, begin_), direction))
            return true;
        kept_.reset();
        return false;
    }
    void takeKept() { setWindow(kept_->rows(), kept_->startReached(), kept_->endReached()); }
    // The window of the kept order's opening, unless it found nothing (its window then kept).
    std::optional<bool> takeKept(std::optional<bool> opened) {
        if (opened != std::optional<bool>(false))
            takeKept();
        return opened;
    }

    bool failed() {
        places_ = {};
        begin_ = end_ = 0;
        setWindow({}, true, true);
        return false;
    }

    void replace(Places places, bool atStart, bool atEnd) {
        places_ = std::move(places);
        atStart_ = atStart;
        atEnd_ = atEnd;
    }

    // The window at `place` of the rows read.
    bool openAt(int place) {
        // A group too large to sort at a time after the window is left to the next read, which
        // turns to the kept order.
        if (extendForward(place + window()) == Outcome::Failed)
            return failed();
        const int to = std::min(size(), place + window());
        auto rows = ListRowsOfIds(db_, query_, places_.ids.mid(place, to - place));
        if (!rows)
            return failed();
        begin_ = place;
        end_ = to;
        setWindow(std::move(*rows), atStart_ && place == 0, atEnd_ && to == size());
        return true;
    }

    // Reads on until the rows read reach `places` or the list's end.
    Outcome extendForward(int places) {
        while (size() < places && !atEnd_ && size() > 0) {
            const QVariant& last = places_.leads.constLast();
            Places more;
            bool end = false;
            const Lower lower = last.isNull() ? Lower{Lower::NotEmpty, {}} : Lower{Lower::After, last};
            if (const Outcome outcome = readForward(lower, more, end); outcome != Outcome::Read)
                return outcome;
            places_.append(more);
            atEnd_ = end || more.size() == 0;
        }
        return Outcome::Read;
    }

    // Reads the groups before the rows read.
    Outcome extendBackward() {
        const QVariant first = places_.leads.constFirst();
        Places before;
        bool start = first.isNull();  // the empty values come first
        if (!start) {
            if (const Outcome outcome = readBackward(first, before, start); outcome != Outcome::Read)
                return outcome;
        }
        before.append(places_);
        const int added = int(before.size() - places_.size());
        places_ = std::move(before);
        begin_ += added;
        end_ += added;
        atStart_ = start;
        return Outcome::Read;
    }

    // Whether the leading values are texts; nullopt when the statement cannot be described.
    std::optional<bool> leadIsText() {
        const Lower first{Lower::NotEmpty, {}};
        const auto record = db_.describe(leadsStatement(source_, lead_, &first, nullptr, 1), nullptr);
        if (!record || record->isEmpty())
            return std::nullopt;
        return record->field(0).metaType().id() == QMetaType::QString;
    }

    // Whether the group of `lead` (the empty values for a null one) is too large to sort at a time;
    // nullopt when the statement failed.
    std::optional<bool> tooLarge(const QVariant& lead) {
        const QString same =
            lead.isNull() ? lead_ + QStringLiteral(" IS NULL") : lead_ + QStringLiteral(" = :lslead");
        Sql sql = keyset_.withValues(QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST ") +
                                     QString::number(kLeadGroupRows + 1) + QStringLiteral(" 1 AS X FROM ") +
                                     keyset_.from + keyset_.where(same) + u')');
        if (!lead.isNull())
            sql.bind("lslead", lead);
        const auto row = db_.selectFirst(sql);
        if (!row || !*row)
            return std::nullopt;
        return (*row)->value(0).toInt() > kLeadGroupRows;
    }

    // The rows between two bounds, in the list's order, appended to `places`.
    Outcome readRange(const Lower& lower, const Upper& upper, Places& places) {
        QStringList range;
        switch (lower.kind) {
            case Lower::Everything:
                break;
            case Lower::Empty:
                range << lead_ + QStringLiteral(" IS NULL");
                break;
            case Lower::NotEmpty:
                range << lead_ + QStringLiteral(" IS NOT NULL");
                break;
            case Lower::After:
                range << lead_ + QStringLiteral(" > :lsfrom");
                break;
            case Lower::From:
                range << lead_ + QStringLiteral(" >= :lsfrom");
                break;
        }
        if (upper.kind == Upper::Through)
            range << lead_ + QStringLiteral(" <= :lsto");
        else if (upper.kind == Upper::Before)
            range << KeysetBefore(lead_, QStringLiteral("lsto"));
        Sql sql =
            keyset_.withValues(QStringLiteral("SELECT ") + ParseKeysetTerm(keyset_.key.last()).column +
                               QStringLiteral(" AS KEYID, ") + lead_ + QStringLiteral(" AS KEY1 FROM ") +
                               keyset_.from + keyset_.where(range.join(QStringLiteral(" AND "))) +
                               QStringLiteral(" ORDER BY ") + keyset_.key.join(QStringLiteral(", ")));
        if (lower.kind == Lower::After || lower.kind == Lower::From)
            sql.bind("lsfrom", lower.value);
        if (upper.kind != Upper::Everything)
            sql.bind("lsto", upper.value);
        const auto read = db_.selectFields(sql);
        if (!read)
            return Outcome::Failed;
        const FieldValues& fields = *read;
        for (qsizetype row = 0; row < fields[0].size(); ++row) {
            places.ids << fields[0].at(row).toLongLong();
            places.leads << fields[1].at(row);
        }
        return Outcome::Read;
    }

    // The rows with no leading value, appended to `places`.
    Outcome readEmpty(Places& places) {
        const auto large = tooLarge(QVariant());
        if (!large)
            return Outcome::Failed;
        if (*large)
            return Outcome::TooLarge;
        return readRange({Lower::Empty, {}}, {}, places);
    }

    // The rows from `lower` on, at least a window's worth ending with a whole group, or up to the
    // list's end (`end` set), appended to `places`.
    Outcome readForward(Lower lower, Places& places, bool& end) {
        if (lower.kind == Lower::Everything) {
            if (const Outcome empty = readEmpty(places); empty != Outcome::Read)
                return empty;
            lower = {Lower::NotEmpty, {}};
        }
        const auto leads = db_.selectFields(leadsStatement(source_, lead_, &lower, nullptr, window()));
        if (!leads)
            return Outcome::Failed;
        const QList<QVariant>& values = (*leads)[0];
        end = values.size() < window();
        Upper upper;
        if (!end) {
            upper = {Upper::Through, values.last()};
            const auto large = tooLarge(upper.value);
            if (!large)
                return Outcome::Failed;
            if (*large)
                return Outcome::TooLarge;
        }
        return readRange(lower, upper, places);
    }

    // The rows before the value `before`, at least a window's worth beginning with a whole group,
    // or from the list's start (`start` set), into `places`.
    Outcome readBackward(const QVariant& before, Places& places, bool& start) {
        const auto leads = db_.selectFields(leadsStatement(source_, lead_, nullptr, &before, window()));
        if (!leads)
            return Outcome::Failed;
        const QList<QVariant>& values = (*leads)[0];
        start = values.size() < window();
        if (!start) {
            const auto large = tooLarge(values.last());
            if (!large)
                return Outcome::Failed;
            if (*large)
                return Outcome::TooLarge;
            return readRange({Lower::From, values.last()}, {Upper::Before, before}, places);
        }
        if (const Outcome empty = readEmpty(places); empty != Outcome::Read)
            return empty;
        return readRange({Lower::NotEmpty, {}}, {Upper::Before, before}, places);
    }

    KeysetQuery keyset_;  // the list's rows (its parents, for a list paged on them) in its order
    KeysetQuery source_;  // where the leading values are walked
    QString lead_;
    bool parents_;
    Places places_;         // whole groups of rows, in the list's order
    bool atStart_ = false;  // whether they begin at the list's start
    bool atEnd_ = false;    // whether they reach its end
    int begin_ = 0;         // the places of the window: [begin_, end_)
    int end_ = 0;
    std::unique_ptr<KeptOrderReading>
        kept_;  // the reading that sorts the list once, when its first group is too large
};

}  // namespace

bool ListLeadWalksIndex(Database& db, const ListRowsQuery& query) {
    if (!query.paging)
        return false;
    const KeysetQuery keyset = ListPagingKeyset(query);
    if (keyset.key.size() < 2)
        return false;
    const KeysetTerm lead = ParseKeysetTerm(keyset.key.first());
    if (lead.descending ||
        lead.column.compare(ParseKeysetTerm(keyset.key.last()).column, Qt::CaseInsensitive) == 0)
        return false;
    const KeysetQuery source = leadSource(query, keyset);
    const int window = std::max(query.paging->window, 1);
    const Lower first{Lower::NotEmpty, {}};
    const Lower after{Lower::After, QStringLiteral("x")};
    const QVariant before(QStringLiteral("x"));
    const QStringList statements = {leadsStatement(source, lead.column, &first, nullptr, window).text(),
                                    leadsStatement(source, lead.column, &after, nullptr, window).text(),
                                    leadsStatement(source, lead.column, nullptr, &before, window).text()};
    return ListStatementsSortNothing(db, statements).value_or(false);
}

std::unique_ptr<ListRows> MakeLeadGroupListRows(Database& db, ListRowsQuery query) {
    return std::make_unique<LeadGroupListRows>(db, std::move(query));
}

}  // namespace karmo
