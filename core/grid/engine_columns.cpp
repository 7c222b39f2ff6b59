#include "core/grid/engine_columns.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>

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
            // The database's own collations (core/schema.cpp).
            if (collation == QLatin1String(kCzechWithCase))
                return EngineValueOrder::Czech;
            if (collation == QLatin1String("CS_CZ_CI"))
                return EngineValueOrder::CzechCaseBlind;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// Nullopt when the statement cannot be described (no connection yet): nothing is then known, and
// nothing kept.
std::optional<QList<std::optional<EngineValueOrder>>> readOrderOfColumns(Database& db, const QString& from,
                                                                         const QStringList& columns) {
    QList<std::optional<EngineValueOrder>> orders(columns.size());
    // The table of each column as the engine resolves it, whatever alias the statement gives it.
    QString error;
    const auto record = db.describe(Sql(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                        QStringLiteral(" FROM ") + from + QStringLiteral(" WHERE 1 = 0")),
                                    &error);
    if (!record) {
        // A column the tables do not have (a statement read over part of a list's tables): each
        // column on its own, the others known.
        if (columns.size() == 1 || !db.isOpen())
            return std::nullopt;
        for (int i = 0; i < columns.size(); ++i) {
            if (const auto one = readOrderOfColumns(db, from, {columns.at(i)}))
                orders[i] = one->value(0);
        }
        return orders;
    }
    if (record->count() != columns.size())
        return orders;
    for (int i = 0; i < columns.size(); ++i) {
        const QString name = plainColumn().match(columns.at(i).trimmed()).captured(1);
        const QString table = record->field(i).tableName();
        if (!name.isEmpty() && !table.isEmpty())
            orders[i] = columnOrder(db, table, name);
    }
    return orders;
}

}  // namespace

QList<std::optional<EngineValueOrder>> EngineOrderOfColumns(Database& db, const QString& from,
                                                            const QStringList& columns) {
    if (columns.isEmpty())
        return {};
    static QMutex mutex;
    static QHash<QString, QList<std::optional<EngineValueOrder>>> known;
    const QString name = db.location().displayName() + u'\n' + from + u'\n' + columns.join(u'\n');
    {
        const QMutexLocker lock(&mutex);
        if (const auto it = known.constFind(name); it != known.cend())
            return *it;
    }
    const auto orders = readOrderOfColumns(db, from, columns);
    if (!orders)
        return QList<std::optional<EngineValueOrder>>(columns.size());
    const QMutexLocker lock(&mutex);
    known.insert(name, *orders);
    return *orders;
}

}  // namespace karmo
