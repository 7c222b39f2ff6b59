#include "core/grid/list_order.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <numeric>
#include <thread>
#include <vector>

#include "core/grid/keyset_reader.h"

namespace karmo {

namespace {

// A text as the engine compares it: trailing spaces do not count.
QString withoutTrailingSpaces(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return end == text.size() ? text : text.left(end);
}

// UTF-8 texts (neither ending in a space) in the order of their code points, the shorter padded
// with spaces as the engine pads it: <0, 0 or >0.
int comparePadded(const QByteArray& a, const QByteArray& b) {
    const qsizetype common = std::min(a.size(), b.size());
    if (const int c = std::memcmp(a.constData(), b.constData(), size_t(common)); c != 0)
        return c;
    const QByteArray& longer = a.size() > b.size() ? a : b;
    const int sign = a.size() > b.size() ? 1 : -1;
    for (qsizetype i = common; i < longer.size(); ++i) {
        const auto ch = uchar(longer.at(i));
        if (ch != ' ')
            return ch < ' ' ? -sign : sign;
    }
    return 0;
}

// Each row's rank in one term: 0 for an empty value, then 1, 2, … in the engine's order (equal
// values one rank), and the highest rank given.
struct TermRanks {
    std::vector<quint32> ofRow;
    quint32 highest = 0;
};

// [0, count) cut into shares of at least `perThread` items, one for each thread the machine has
// at most: the bounds of the shares, the first 0 and the last `count`.
std::vector<qsizetype> shareBounds(qsizetype count, qsizetype perThread) {
    const auto shares =
        std::clamp<qsizetype>(count / perThread, 1, std::max(1, int(std::thread::hardware_concurrency())));
    const qsizetype share = std::max<qsizetype>(1, (count + shares - 1) / shares);
    std::vector<qsizetype> bounds{0};
    do
        bounds.push_back(std::min(count, bounds.back() + share));
    while (bounds.back() < count);
    return bounds;
}

// Runs `work(from, to)` for each share, the shares on threads of their own.
template <class Work>
void inShares(const std::vector<qsizetype>& bounds, const Work& work) {
    std::vector<std::thread> helpers;
    for (size_t i = 1; i + 1 < bounds.size(); ++i)
        helpers.emplace_back(work, bounds[i], bounds[i + 1]);
    work(bounds[0], bounds[1]);
    for (std::thread& helper : helpers)
        helper.join();
}

// std::sort on several threads for a large range: the shares are sorted at once, then merged two
// by two. The order of equal elements is not kept.
template <class T, class Less>
void sortInShares(std::vector<T>& items, const Less& less) {
    std::vector<qsizetype> runs = shareBounds(qsizetype(items.size()), 50000);
    inShares(runs, [&](qsizetype from, qsizetype to) {
        std::sort(items.begin() + from, items.begin() + to, less);
    });
    while (runs.size() > 2) {
        std::vector<qsizetype> merged{0};
        std::vector<std::thread> merges;
        for (size_t run = 0; run + 1 < runs.size(); run += 2) {
            if (run + 2 >= runs.size()) {
                merged.push_back(runs[run + 1]);  // the odd run waits for the next round
                continue;
            }
            const auto from = items.begin() + runs[run];
            const auto middle = items.begin() + runs[run + 1];
            const auto to = items.begin() + runs[run + 2];
            merges.emplace_back([from, middle, to, &less] { std::inplace_merge(from, middle, to, less); });
            merged.push_back(runs[run + 2]);
        }
        for (std::thread& merge : merges)
            merge.join();
        runs = std::move(merged);
    }
}

// The ranks of `count` values in the order `compare` gives (<0, 0, >0): 1 for the first, equal
// values one rank.
template <class Compare>
std::vector<quint32> ranksInOrder(qsizetype count, const Compare& compare, quint32* highest) {
    std::vector<int> sorted(static_cast<size_t>(count));
    std::iota(sorted.begin(), sorted.end(), 0);
    sortInShares(sorted, [&compare](int a, int b) { return compare(a, b) < 0; });
    std::vector<quint32> rank(sorted.size());
    quint32 current = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i == 0 || compare(sorted[i - 1], sorted[i]) != 0)
            ++current;
        rank[size_t(sorted[i])] = current;
    }
    *highest = current;
    return rank;
}

// The Czech collation keys of texts, made on several threads when they are many (a column of
// names nearly all different): a collator makes about a million keys a second.
std::vector<std::optional<QCollatorSortKey>> czechSortKeys(const QList<QString>& texts) {
    std::vector<std::optional<QCollatorSortKey>> keys(size_t(texts.size()));
    inShares(shareBounds(texts.size(), 20000), [&texts, &keys](qsizetype from, qsizetype to) {
        QCollator collator{QLocale(QLocale::Czech, QLocale::Czechia)};
        collator.setCaseSensitivity(Qt::CaseSensitive);
        collator.setNumericMode(false);
        collator.setIgnorePunctuation(false);
        for (qsizetype i = from; i < to; ++i)
            keys[size_t(i)] = collator.sortKey(texts.at(i));
    });
    return keys;
}

// A field's ranks for each of its rows, from the ranks of its values.
TermRanks ranksOfRows(TermRanks ofValues, const SortField& field) {
    if (!field.rowAt)
        return ofValues;
    TermRanks ranks;
    ranks.highest = ofValues.highest;
    ranks.ofRow.resize(field.rowAt->size());
    for (size_t row = 0; row < ranks.ofRow.size(); ++row)
        ranks.ofRow[row] = ofValues.ofRow[size_t((*field.rowAt)[row])];
    return ranks;
}

// The texts of a field as ranks in the engine's order: the distinct texts are few beside the rows
// (names, towns, breeds), and only they are compared.
std::optional<TermRanks> textRanks(const QList<QVariant>& values, EngineValueOrder order) {
    QHash<QString, int> distinct;
    distinct.reserve(values.size());
    QList<QString> texts;
    std::vector<int> ofRow(size_t(values.size()), -1);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        if (value.isNull())
            continue;
        if (value.typeId() != QMetaType::QString)
            return std::nullopt;
        const QString text = withoutTrailingSpaces(value.toString());
        auto found = distinct.constFind(text);
        if (found == distinct.cend()) {
            found = distinct.insert(text, int(texts.size()));
            texts << text;
        }
        ofRow[size_t(i)] = *found;
    }
    TermRanks ranks;
    std::vector<quint32> rank;
    if (order != EngineValueOrder::CodePoints) {
        const auto sortKeys = czechSortKeys(texts);
        rank = ranksInOrder(
            texts.size(),
            [&sortKeys](int a, int b) { return sortKeys[size_t(a)]->compare(*sortKeys[size_t(b)]); },
            &ranks.highest);
    } else {
        QList<QByteArray> utf8;
        utf8.reserve(texts.size());
        for (const QString& text : texts)
            utf8 << text.toUtf8();
        rank = ranksInOrder(
            texts.size(), [&utf8](int a, int b) { return comparePadded(utf8.at(a), utf8.at(b)); },
            &ranks.highest);
    }
    ranks.ofRow.assign(size_t(values.size()), 0);
    for (size_t i = 0; i < ofRow.size(); ++i) {
        if (ofRow[i] >= 0)
            ranks.ofRow[i] = rank[size_t(ofRow[i])];
    }
    return ranks;
}

// A value as a whole number in its order; nullopt for a type the order does not know.
std::optional<qint64> valueKey(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::LongLong:
        case QMetaType::Long:
            return value.toLongLong();
        case QMetaType::Bool:
            return value.toBool() ? 1 : 0;
        case QMetaType::Float:
        case QMetaType::Double: {
            const double number = value.toDouble();
            // The bits of a double ordered as whole numbers: negative ones reversed; -0 is 0.
            auto bits = std::bit_cast<quint64>(number == 0 ? 0.0 : number);
            constexpr quint64 sign = quint64(1) << 63;
            bits = (bits & sign) ? ~bits : (bits | sign);
            return qint64(bits ^ sign);
        }
        case QMetaType::QDate:
            return value.toDate().toJulianDay();
        case QMetaType::QTime:
            return value.toTime().msecsSinceStartOfDay();
        case QMetaType::QDateTime: {
            // The engine's timestamps have no zone: ordered as the date and time they show.
            const QDateTime at = value.toDateTime();
            return at.date().toJulianDay() * 86'400'000 + at.time().msecsSinceStartOfDay();
        }
        default:
            return std::nullopt;
    }
}

// The values of a field as ranks in their order.
std::optional<TermRanks> valueRanks(const QList<QVariant>& values) {
    std::vector<std::pair<qint64, int>> keys;  // value, row
    keys.reserve(size_t(values.size()));
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        if (value.isNull())
            continue;
        const auto key = valueKey(value);
        if (!key)
            return std::nullopt;
        keys.emplace_back(*key, int(i));
    }
    sortInShares(keys, std::less<>());
    TermRanks ranks;
    ranks.ofRow.assign(size_t(values.size()), 0);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i == 0 || keys[i - 1].first != keys[i].first)
            ++ranks.highest;
        ranks.ofRow[size_t(keys[i].second)] = ranks.highest;
    }
    return ranks;
}

// A term's ranks turned so that ascending ranks give its direction: a descending term has its
// values the other way round and the empty ones last, as the engine sorts it.
void turnDescending(TermRanks& term) {
    for (quint32& rank : term.ofRow)
        rank = rank == 0 ? term.highest : term.highest - rank;
}

}  // namespace

std::optional<QList<EngineValueOrder>> EngineOrderOfTerms(Database& db, const QString& from,
                                                          const QStringList& terms) {
    QStringList columns;
    for (const QString& term : terms)
        columns << ParseKeysetTerm(term).column;
    QList<EngineValueOrder> orders;
    for (const std::optional<EngineValueOrder>& order : EngineOrderOfColumns(db, from, columns)) {
        if (!order)
            return std::nullopt;
        orders << *order;
    }
    return orders;
}

SortFields SortFieldsOf(FieldValues values) {
    SortFields fields;
    fields.reserve(values.size());
    for (QList<QVariant>& field : values)
        fields.push_back({std::move(field), nullptr});
    return fields;
}

std::optional<QList<int>> EngineSortedPlaces(const SortFields& fields, const QList<EngineValueOrder>& orders,
                                             const QList<bool>& descending, bool idDescending) {
    if (fields.size() < size_t(orders.size()) + 1)
        return std::nullopt;
    const size_t count = size_t(fields[0].rows());
    // Every term and the id as ranks, each sorted ascending; the terms at once, each on a thread
    // of its own.
    std::vector<std::optional<TermRanks>> ranked(size_t(orders.size()) + 1);
    auto rank = [&](qsizetype from, qsizetype to) {
        for (qsizetype term = from; term < to; ++term) {
            const bool id = term == orders.size();
            const SortField& field = fields[size_t(id ? 0 : term + 1)];
            if (size_t(field.rows()) != count)
                continue;
            auto ranks = id || orders.at(term) == EngineValueOrder::Value
                             ? valueRanks(field.values)
                             : textRanks(field.values, orders.at(term));
            if (!ranks)
                continue;
            if (id ? idDescending : descending.value(term))
                turnDescending(*ranks);
            ranked[size_t(term)] = ranksOfRows(std::move(*ranks), field);
        }
    };
    std::vector<qsizetype> eachTerm(ranked.size() + 1);
    std::iota(eachTerm.begin(), eachTerm.end(), 0);
    inShares(eachTerm, rank);
    std::vector<TermRanks> terms;
    terms.reserve(ranked.size());
    for (std::optional<TermRanks>& ranks : ranked) {
        if (!ranks)
            return std::nullopt;
        terms.push_back(std::move(*ranks));
    }
    std::vector<int> places(count);
    std::iota(places.begin(), places.end(), 0);
    int bits = 0;
    for (const TermRanks& term : terms)
        bits += std::bit_width(term.highest);
    if (bits > 128) {
        sortInShares(places, [&terms](int a, int b) {
            for (const TermRanks& term : terms) {
                if (term.ofRow[size_t(a)] != term.ofRow[size_t(b)])
                    return term.ofRow[size_t(a)] < term.ofRow[size_t(b)];
            }
            return false;
        });
        return QList<int>(places.begin(), places.end());
    }
    // The ranks of a row side by side in one number, the first term highest: the rows are then
    // sorted on that number alone.
    struct Packed {
        unsigned __int128 key = 0;
        int place = 0;
        bool operator<(const Packed& other) const { return key < other.key; }
    };
    std::vector<Packed> packed(count);
    for (size_t row = 0; row < count; ++row) {
        packed[row].place = int(row);
        for (const TermRanks& term : terms)
            packed[row].key = (packed[row].key << std::bit_width(term.highest)) | term.ofRow[row];
    }
    sortInShares(packed, std::less<>());
    for (size_t row = 0; row < count; ++row)
        places[row] = packed[row].place;
    return QList<int>(places.begin(), places.end());
}

}  // namespace karmo
