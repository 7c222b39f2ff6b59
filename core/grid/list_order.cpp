#include "core/grid/list_order.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlField>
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

// A column of a table as a term names it: "majitel.jmeno", "z.datum", "jmeno" (the column's name
// in capture 1); an expression or a quoted name is not.
const QRegularExpression& plainColumn() {
    static const QRegularExpression column(
        QStringLiteral("^(?:[A-Za-z_][A-Za-z0-9_$]*\\.)?([A-Za-z_][A-Za-z0-9_$]*)$"));
    return column;
}

// The engine's order of one column of a table: nullopt for one the program cannot order so.
std::optional<EngineValueOrder> columnOrder(Database& db, const QString& table, const QString& column) {
    Sql sql(QStringLiteral(
        "SELECT f.RDB$FIELD_TYPE AS field_type, TRIM(s.RDB$CHARACTER_SET_NAME) AS charset, "
        "TRIM(c.RDB$COLLATION_NAME) AS collation "
        "FROM RDB$RELATION_FIELDS r JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
        "LEFT JOIN RDB$CHARACTER_SETS s ON s.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID "
        "LEFT JOIN RDB$COLLATIONS c ON c.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID "
        "AND c.RDB$COLLATION_ID = COALESCE(r.RDB$COLLATION_ID, f.RDB$COLLATION_ID, 0) "
        "WHERE r.RDB$RELATION_NAME = :relation AND r.RDB$FIELD_NAME = :field"));
    sql.bind("relation", table.toUpper()).bind("field", column.toUpper());
    const auto row = db.selectFirst(sql);
    if (!row || !*row)
        return std::nullopt;
    enum : int {
        Short = 7,
        Integer = 8,
        Float = 10,
        Date = 12,
        Time = 13,
        Char = 14,
        BigInt = 16,
        Boolean = 23,
        Double = 27,
        Timestamp = 35,
        VarChar = 37
    };
    switch ((*row)->value(QStringLiteral("field_type")).toInt()) {
        case Short:
        case Integer:
        case BigInt:
        case Float:
        case Double:
        case Date:
        case Time:
        case Timestamp:
        case Boolean:
            return EngineValueOrder::Value;
        case Char:
        case VarChar: {
            const QString charset = (*row)->value(QStringLiteral("charset")).toString();
            const QString collation = (*row)->value(QStringLiteral("collation")).toString();
            if (charset != QLatin1String("UTF8"))
                return std::nullopt;
            if (collation == QLatin1String("UTF8"))
                return EngineValueOrder::CodePoints;
            // The database's own collations (core/schema.cpp): the engine sorts the case-blind
            // one by the same Czech order with case as the other, on its sort keys.
            if (collation == QLatin1String("CS_CZ_CI") || collation == QLatin1String("CS_CZ_CS"))
                return EngineValueOrder::Czech;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

std::optional<QList<EngineValueOrder>> readOrderOfTerms(Database& db, const QString& from,
                                                        const QStringList& columns) {
    // The table of each column as the engine resolves it, whatever alias the statement gives it.
    QString error;
    const auto record = db.describe(Sql(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                        QStringLiteral(" FROM ") + from + QStringLiteral(" WHERE 1 = 0")),
                                    &error);
    if (!record || record->count() != columns.size())
        return std::nullopt;
    QList<EngineValueOrder> orders;
    for (int i = 0; i < columns.size(); ++i) {
        const QString name = plainColumn().match(columns.at(i)).captured(1);
        const QString table = record->field(i).tableName();
        if (name.isEmpty() || table.isEmpty())
            return std::nullopt;
        const auto order = columnOrder(db, table, name);
        if (!order)
            return std::nullopt;
        orders << *order;
    }
    return orders;
}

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

using Keys = std::vector<qint64>;
constexpr qint64 kEmpty = std::numeric_limits<qint64>::min();

// The ranks of `count` values in the order `compare` gives (<0, 0, >0): 1 for the first, equal
// values one rank.
template <class Compare>
std::vector<qint64> ranksInOrder(qsizetype count, const Compare& compare) {
    std::vector<int> sorted(static_cast<size_t>(count));
    std::iota(sorted.begin(), sorted.end(), 0);
    std::sort(sorted.begin(), sorted.end(), [&compare](int a, int b) { return compare(a, b) < 0; });
    std::vector<qint64> rank(sorted.size());
    qint64 current = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i == 0 || compare(sorted[i - 1], sorted[i]) != 0)
            ++current;
        rank[size_t(sorted[i])] = current;
    }
    return rank;
}

// The Czech collation keys of texts, made on several threads when they are many (a column of
// names nearly all different): a collator makes about a million keys a second.
std::vector<std::optional<QCollatorSortKey>> czechSortKeys(const QList<QString>& texts) {
    std::vector<std::optional<QCollatorSortKey>> keys(size_t(texts.size()));
    auto make = [&texts, &keys](qsizetype from, qsizetype to) {
        QCollator collator{QLocale(QLocale::Czech, QLocale::Czechia)};
        collator.setCaseSensitivity(Qt::CaseSensitive);
        collator.setNumericMode(false);
        collator.setIgnorePunctuation(false);
        for (qsizetype i = from; i < to; ++i)
            keys[size_t(i)] = collator.sortKey(texts.at(i));
    };
    constexpr qsizetype kPerThread = 20000;
    const auto threads = std::clamp<qsizetype>(texts.size() / kPerThread, 1,
                                               std::max(1, int(std::thread::hardware_concurrency())));
    const qsizetype share = (texts.size() + threads - 1) / threads;
    std::vector<std::thread> helpers;
    for (qsizetype t = 1; t < threads; ++t)
        helpers.emplace_back(make, std::min(texts.size(), t * share),
                             std::min(texts.size(), (t + 1) * share));
    make(0, std::min(texts.size(), share));
    for (std::thread& helper : helpers)
        helper.join();
    return keys;
}

// The texts of a field as ranks in the engine's order (equal texts one rank, empty values first):
// the distinct texts are few beside the rows (names, towns, breeds), and only they are compared.
std::optional<Keys> textKeys(const Rows& rows, int field, EngineValueOrder order) {
    QHash<QString, int> distinct;
    QList<QString> texts;
    std::vector<int> ofRow(size_t(rows.size()), -1);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariant value = rows.at(i).value(field);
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
    std::vector<qint64> rank;
    if (order == EngineValueOrder::Czech) {
        const auto sortKeys = czechSortKeys(texts);
        rank = ranksInOrder(texts.size(), [&sortKeys](int a, int b) {
            return sortKeys[size_t(a)]->compare(*sortKeys[size_t(b)]);
        });
    } else {
        QList<QByteArray> utf8;
        utf8.reserve(texts.size());
        for (const QString& text : texts)
            utf8 << text.toUtf8();
        rank = ranksInOrder(texts.size(),
                            [&utf8](int a, int b) { return comparePadded(utf8.at(a), utf8.at(b)); });
    }
    Keys keys(size_t(rows.size()), kEmpty);
    for (size_t i = 0; i < ofRow.size(); ++i) {
        if (ofRow[i] >= 0)
            keys[i] = rank[size_t(ofRow[i])];
    }
    return keys;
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

std::optional<Keys> valueKeys(const Rows& rows, int field) {
    Keys keys(size_t(rows.size()), kEmpty);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariant value = rows.at(i).value(field);
        if (value.isNull())
            continue;
        const auto key = valueKey(value);
        if (!key)
            return std::nullopt;
        keys[size_t(i)] = *key;
    }
    return keys;
}

}  // namespace

std::optional<QList<EngineValueOrder>> EngineOrderOfTerms(Database& db, const QString& from,
                                                          const QStringList& terms) {
    if (terms.isEmpty())
        return QList<EngineValueOrder>();
    QStringList columns;
    for (const QString& term : terms)
        columns << ParseKeysetTerm(term).column;
    static QMutex mutex;
    static QHash<QString, std::optional<QList<EngineValueOrder>>> known;
    const QString name = db.location().displayName() + u'\n' + from + u'\n' + columns.join(u'\n');
    {
        const QMutexLocker lock(&mutex);
        if (const auto it = known.constFind(name); it != known.cend())
            return *it;
    }
    for (const QString& column : columns) {
        if (!plainColumn().match(column).hasMatch())
            return std::nullopt;
    }
    const auto orders = readOrderOfTerms(db, from, columns);
    const QMutexLocker lock(&mutex);
    known.insert(name, orders);
    return orders;
}

std::optional<QList<int>> EngineSortedPlaces(const Rows& rows, const QList<EngineValueOrder>& orders,
                                             const QList<bool>& descending, bool idDescending) {
    std::vector<Keys> keys;
    keys.reserve(size_t(orders.size()));
    for (int term = 0; term < orders.size(); ++term) {
        auto column = orders.at(term) == EngineValueOrder::Value ? valueKeys(rows, term + 1)
                                                                 : textKeys(rows, term + 1, orders.at(term));
        if (!column)
            return std::nullopt;
        keys.push_back(std::move(*column));
    }
    const auto ids = valueKeys(rows, 0);
    if (!ids)
        return std::nullopt;
    std::vector<int> places(size_t(rows.size()));
    std::iota(places.begin(), places.end(), 0);
    std::sort(places.begin(), places.end(), [&](int a, int b) {
        for (size_t term = 0; term < keys.size(); ++term) {
            const qint64 ka = keys[term][size_t(a)];
            const qint64 kb = keys[term][size_t(b)];
            if (ka != kb)
                return descending.value(qsizetype(term)) ? ka > kb : ka < kb;
        }
        const qint64 ia = (*ids)[size_t(a)];
        const qint64 ib = (*ids)[size_t(b)];
        return idDescending ? ia > ib : ia < ib;
    });
    return QList<int>(places.begin(), places.end());
}

}  // namespace karmo
