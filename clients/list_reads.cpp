#include "clients/list_reads.h"

#include <QHash>
#include <algorithm>

namespace karmo {

Sql FirstListRowStartingWithSql(const Sql& list, const QString& idField, const QString& expression,
                                const QStringList& prefixes) {
    QStringList tests;
    for (int i = 0; i < prefixes.size(); ++i)
        tests << expression + QStringLiteral(" STARTING WITH :lsw") + QString::number(i);
    // The prefix test joins the list's condition, where the engine takes it to the expression's
    // index (a test outside the ordered statement would be made after reading every row); the
    // first of the few rows found in the list's order is the one.
    const QString text = list.text();
    const qsizetype orderAt = text.lastIndexOf(QLatin1String(" ORDER BY "), -1, Qt::CaseInsensitive);
    QString inner = orderAt >= 0 ? text.left(orderAt) : text;
    inner += (inner.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive) ? QStringLiteral(" AND (")
                                                                            : QStringLiteral(" WHERE (")) +
             tests.join(QStringLiteral(" OR ")) + u')';
    if (orderAt >= 0)
        inner += text.mid(orderAt);
    Sql sql(QStringLiteral("SELECT FIRST 1 l.") + idField + QStringLiteral(" AS LISTID FROM (") + inner +
            QStringLiteral(") l"));
    for (const auto& [name, value] : list.values())
        sql.bind(name, value);
    for (int i = 0; i < prefixes.size(); ++i)
        sql.bind(QStringLiteral("lsw") + QString::number(i), prefixes.at(i));
    return sql;
}

std::optional<QVariant> FirstListRowStartingWith(Database& db, const Sql& list, const QString& idField,
                                                 const QString& expression, const QStringList& prefixes) {
    const auto row = db.selectFirst(FirstListRowStartingWithSql(list, idField, expression, prefixes));
    if (!row)
        return std::nullopt;
    return *row ? (*row)->value(QStringLiteral("LISTID")) : QVariant();
}

std::optional<Row> OwnerRecord(Database& db, const QVariant& id) {
    const auto row =
        db.selectFirst(Sql(QStringLiteral("SELECT * FROM majitel WHERE id = :id")).bind("id", id));
    if (!row || !*row)
        return std::nullopt;
    return **row;
}

std::optional<Rows> OwnerRecords(Database& db, const QVariantList& ids) {
    QHash<qint64, Row> byId;
    // The engine takes at most 1,500 values in one IN list.
    constexpr qsizetype kChunk = 500;
    for (qsizetype at = 0; at < ids.size(); at += kChunk) {
        const qsizetype end = std::min(ids.size(), at + kChunk);
        QStringList params;
        for (qsizetype i = at; i < end; ++i)
            params << QStringLiteral(":id") + QString::number(i - at);
        Sql sql(QStringLiteral("SELECT * FROM majitel WHERE id IN (") + params.join(QStringLiteral(", ")) +
                u')');
        for (qsizetype i = at; i < end; ++i)
            sql.bind(QStringLiteral("id") + QString::number(i - at), ids.at(i));
        const auto rows = db.select(sql);
        if (!rows)
            return std::nullopt;
        for (const Row& row : *rows)
            byId.insert(row.value(QStringLiteral("id")).toLongLong(), row);
    }
    Rows records;
    for (const QVariant& id : ids) {
        if (const auto it = byId.constFind(id.toLongLong()); it != byId.cend())
            records.append(*it);
    }
    return records;
}

}  // namespace karmo
