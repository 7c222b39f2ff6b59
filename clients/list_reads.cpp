/*
 * Builds and runs reads for lists: the first row of a list that starts with one of several
 * prefixes, and owner records by id. Failures come back as an empty optional. OwnerRecord alone
 * also uses that for a missing row.
 */
#include "clients/list_reads.h"

#include <QHash>
#include <algorithm>

namespace karmo {

// The list is taken by value, so the added test and values stay out of the caller's query. At
// least one prefix is needed.
Sql FirstListRowStartingWithSql(ListRowsQuery list, const QString& expression, const QStringList& prefixes) {
    QStringList tests;
    for (int i = 0; i < prefixes.size(); ++i) {
        tests << expression + QStringLiteral(" STARTING WITH :lsw") + QString::number(i);
        list.values.append({QStringLiteral("lsw") + QString::number(i), prefixes.at(i)});
    }
    const QString test = u'(' + tests.join(QStringLiteral(" OR ")) + u')';
    // The brackets keep an OR in either part from escaping the AND: condition c with two prefixes
    // gives "(c) AND (x STARTING WITH :lsw0 OR x STARTING WITH :lsw1)".
    list.condition =
        list.condition.isEmpty() ? test : u'(' + list.condition + QStringLiteral(") AND ") + test;
    const Sql whole = list.whole();
    Sql sql(whole.text() + QStringLiteral(" ROWS 1"));
    // Only the text was carried into the new statement, so the values must be bound again.
    for (const auto& [name, value] : whole.values())
        sql.bind(name, value);
    return sql;
}

std::optional<QVariant> FirstListRowStartingWith(Database& db, const ListRowsQuery& list,
                                                 const QString& expression, const QStringList& prefixes) {
    const auto row = db.selectFirst(FirstListRowStartingWithSql(list, expression, prefixes));
    if (!row)
        return std::nullopt;
    // A null value means that no row matched.
    return *row ? (*row)->value(list.idField) : QVariant();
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
    // 1,200 ids run as 500, 500 and 200; parameter names restart at id0 each time.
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
    // IN promises no order, so the records follow `ids`; unknown ids are left out and repeated
    // ones repeat.
    for (const QVariant& id : ids) {
        if (const auto it = byId.constFind(id.toLongLong()); it != byId.cend())
            records.append(*it);
    }
    return records;
}

}  // namespace karmo
