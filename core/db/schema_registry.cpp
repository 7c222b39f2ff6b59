#include "core/db/schema_registry.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "core/base/texts.h"
#include "core/db/console_access.h"
#include "core/db/database.h"

namespace karmo {

namespace {

QString key(const QString& name) {
    return name.trimmed().toUpper();
}

// Names of the objects the database already has, upper-cased, from a system-table query.
std::optional<QSet<QString>> existingNames(Database& db, const QString& statement) {
    auto rows = db.select(Sql(statement));
    if (!rows)
        return std::nullopt;
    QSet<QString> names;
    for (const Row& row : *rows) {
        QString name;
        for (int i = 0; i < row.count(); ++i) {
            if (i)
                name += QLatin1Char('.');
            name += row.value(i).toString().trimmed().toUpper();
        }
        names.insert(name);
    }
    return names;
}

// Runs one statement of the schema; a failure goes to `problems` with the engine's reason.
bool run(Database& db, const QString& ddl, QStringList& problems) {
    QString error;
    if (db.executeRaw(ddl, &error))
        return true;
    problems << ddl.section(QLatin1Char('\n'), 0, 0) + QStringLiteral(": ") + error;
    return false;
}

// The keys that occur more than once in the columns of a unique index about to be built, at most
// a few of them, as "value (n×)" with the columns of a key joined by " / ". Keys with an empty
// column never collide in a unique index.
std::optional<QStringList> repeatedKeys(Database& db, const schema::Index& index) {
    QStringList columns;
    for (const QString& column : index.columns.split(QLatin1Char(','), Qt::SkipEmptyParts))
        columns << column.trimmed();
    QStringList filled;
    for (const QString& column : columns)
        filled << column + QStringLiteral(" IS NOT NULL");
    const QString list = columns.join(QStringLiteral(", "));
    // The names come from the registered schema.
    auto rows = db.select(Sql(QStringLiteral("SELECT FIRST 5 %1, COUNT(*) FROM %2 WHERE %3 GROUP BY %1 "
                                             "HAVING COUNT(*) > 1 ORDER BY %1")
                                  .arg(list, index.table, filled.join(QStringLiteral(" AND ")))));
    if (!rows)
        return std::nullopt;
    QStringList keys;
    for (const Row& row : *rows) {
        QStringList values;
        for (int i = 0; i < columns.size(); ++i)
            values << row.value(i).toString();
        keys << QStringLiteral("%1 (%2×)")
                    .arg(values.join(QStringLiteral(" / ")))
                    .arg(row.value(columns.size()).toInt());
    }
    return keys;
}

QString repeatedKeysProblem(const schema::Index& index, const QStringList& keys) {
    return tr("Jedinečný index ") + index.name + QStringLiteral(" (") + index.table + QStringLiteral(": ") +
           index.columns + QStringLiteral(") ") + tr("nelze vytvořit, tyto hodnoty se v tabulce opakují: ") +
           keys.join(QStringLiteral(", "));
}

// The type and width of a text column as the schema declares it ("VARCHAR(14) COLLATE ..."); nullopt
// for any other column.
struct DeclaredText {
    QString type;
    int width = 0;
};
std::optional<DeclaredText> declaredText(const QString& definition) {
    static const QRegularExpression text(QStringLiteral(R"(^\s*(VARCHAR|CHAR)\s*\(\s*(\d+)\s*\))"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = text.match(definition);
    if (!match.hasMatch())
        return std::nullopt;
    return DeclaredText{match.captured(1).toUpper(), match.captured(2).toInt()};
}

// The width in characters of every text column of the practice's tables, by "TABLE.COLUMN".
std::optional<QHash<QString, int>> textWidths(Database& db) {
    auto rows = db.select(Sql(QStringLiteral(
        "select f.rdb$relation_name, f.rdb$field_name, coalesce(t.rdb$character_length, t.rdb$field_length) "
        "from rdb$relation_fields f join rdb$relations r on r.rdb$relation_name = f.rdb$relation_name "
        "join rdb$fields t on t.rdb$field_name = f.rdb$field_source "
        "where coalesce(r.rdb$system_flag, 0) = 0 and r.rdb$view_blr is null and t.rdb$field_type in (14, "
        "37)")));
    if (!rows)
        return std::nullopt;
    QHash<QString, int> widths;
    for (const Row& row : *rows)
        widths.insert(key(row.value(0).toString()) + QLatin1Char('.') + key(row.value(1).toString()),
                      row.value(2).toInt());
    return widths;
}

// The columns of primary, unique and foreign keys, by "TABLE.COLUMN": the engine changes no type
// of theirs.
std::optional<QSet<QString>> keyColumns(Database& db) {
    return existingNames(db, QStringLiteral("select c.rdb$relation_name, s.rdb$field_name "
                                            "from rdb$relation_constraints c join rdb$index_segments s "
                                            "on s.rdb$index_name = c.rdb$index_name "
                                            "where c.rdb$constraint_type in ('PRIMARY KEY', 'UNIQUE', "
                                            "'FOREIGN KEY')"));
}

QString createTableStatement(const schema::Table& table) {
    QStringList parts;
    for (const auto& column : table.columns)
        parts << column.name + QLatin1Char(' ') + column.definition;
    if (!table.primaryKey.isEmpty())
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(table.primaryKey);
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(table.name, parts.join(QStringLiteral(",\n  ")));
}

}  // namespace

SchemaRegistry& SchemaRegistry::global() {
    static SchemaRegistry registry;
    return registry;
}

void SchemaRegistry::addCollation(schema::Object collation) {
    collations_.append(std::move(collation));
}

void SchemaRegistry::addTable(schema::Table table) {
    const QString name = key(table.name);
    if (const auto it = tableIndex_.constFind(name); it != tableIndex_.cend()) {
        addColumns(table.name, table.columns);
        schema::Table& existing = tables_[*it];
        if (existing.primaryKey.isEmpty())
            existing.primaryKey = table.primaryKey;
        return;
    }
    QSet<QString> columns;
    for (const auto& column : table.columns)
        columns.insert(key(column.name));
    tableIndex_.insert(name, tables_.size());
    columnKeys_.append(std::move(columns));
    tables_.append(std::move(table));
}

void SchemaRegistry::addColumns(const QString& tableName, const QList<schema::Column>& columns) {
    const auto it = tableIndex_.constFind(key(tableName));
    if (it == tableIndex_.cend()) {
        addTable(schema::Table{tableName, columns, {}, schema::Store::Shared});
        return;
    }
    schema::Table& existing = tables_[*it];
    QSet<QString>& present = columnKeys_[*it];
    for (const auto& column : columns) {
        const QString name = key(column.name);
        if (present.contains(name))
            continue;
        present.insert(name);
        existing.columns.append(column);
    }
}

void SchemaRegistry::addGenerator(const QString& name) {
    if (!generators_.contains(name, Qt::CaseInsensitive))
        generators_.append(name);
}

void SchemaRegistry::addProcedure(schema::Object procedure) {
    procedures_.append(std::move(procedure));
}
void SchemaRegistry::addIndex(schema::Index index) {
    indexes_.append(std::move(index));
}
void SchemaRegistry::addSeed(schema::Seed seed) {
    seeds_.append(std::move(seed));
}

bool SchemaRegistry::hasTable(const QString& name) const {
    return table(name) != nullptr;
}

const schema::Table* SchemaRegistry::table(const QString& name) const {
    const auto it = tableIndex_.constFind(key(name));
    return it == tableIndex_.cend() ? nullptr : &tables_[*it];
}

QStringList SchemaRegistry::sharedTableNames() const {
    QStringList names;
    for (const auto& t : tables_)
        if (t.store == schema::Store::Shared)
            names << t.name;
    return names;
}

bool SchemaRegistry::ensure(Database& db, QStringList* problems) const {
    // Whatever cannot be created is listed and the rest goes on, so that one old row that breaks
    // an index does not keep the newer tables from the database.
    QStringList found;
    auto finish = [&] {
        if (problems)
            *problems = found;
        return found.isEmpty();
    };
    auto collations = existingNames(db, QStringLiteral("select rdb$collation_name from rdb$collations"));
    if (!collations)
        return false;
    for (const auto& c : collations_)
        if (!collations->contains(key(c.name)))
            run(db, c.ddl, found);

    auto relations = existingNames(
        db,
        QStringLiteral("select rdb$relation_name from rdb$relations where coalesce(rdb$system_flag, 0) = 0"));
    auto fields = existingNames(db, QStringLiteral("select f.rdb$relation_name, f.rdb$field_name "
                                                   "from rdb$relation_fields f join rdb$relations r "
                                                   "on r.rdb$relation_name = f.rdb$relation_name "
                                                   "where coalesce(r.rdb$system_flag, 0) = 0"));
    auto widths = textWidths(db);
    if (!relations || !fields || !widths)
        return false;
    std::optional<QSet<QString>> keys;  // read only when a column is to be widened
    for (const auto& table : tables_) {
        if (table.store != schema::Store::Shared)
            continue;
        if (!relations->contains(key(table.name))) {
            if (run(db, createTableStatement(table), found) && !table.fill.isEmpty())
                run(db, table.fill, found);
            continue;
        }
        for (const auto& column : table.columns) {
            const QString name = key(table.name) + QLatin1Char('.') + key(column.name);
            if (!fields->contains(name)) {
                run(db,
                    QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                        .arg(table.name, column.name, column.definition),
                    found);
                continue;
            }
            // A text column an older build made narrower is widened, so that every value this build
            // may write fits; a wider one is left as it is. The engine keeps the column's collation
            // and its rows, and the indexes and views over it follow.
            const auto declared = declaredText(column.definition);
            const auto held = widths->constFind(name);
            if (!declared || held == widths->cend() || *held >= declared->width)
                continue;
            if (!keys && !(keys = keyColumns(db)))
                return false;
            if (keys->contains(name)) {
                qWarning(
                    "The column %s.%s stays %d characters wide, narrower than the %d this version "
                    "declares: a key constraint uses it and the engine changes no key column.",
                    qPrintable(table.name), qPrintable(column.name), *held, declared->width);
                continue;
            }
            run(db,
                QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3(%4)")
                    .arg(table.name, column.name, declared->type)
                    .arg(declared->width),
                found);
        }
    }

    auto generators = existingNames(db, QStringLiteral("select rdb$generator_name from rdb$generators"));
    if (!generators)
        return false;
    for (const auto& g : generators_)
        if (!generators->contains(key(g)))
            run(db, QStringLiteral("CREATE SEQUENCE %1").arg(g), found);

    auto procedures = existingNames(db, QStringLiteral("select rdb$procedure_name from rdb$procedures"));
    if (!procedures)
        return false;
    for (const auto& p : procedures_)
        if (!procedures->contains(key(p.name)))
            run(db, p.ddl, found);

    auto indexes = existingNames(db, QStringLiteral("select rdb$index_name from rdb$indices"));
    if (!indexes)
        return false;
    for (const auto& i : indexes_) {
        if (indexes->contains(key(i.name)))
            continue;
        // A unique index over repeated values would fail only as it is committed; the values are
        // what the practice has to mend, so they are named instead.
        if (i.unique) {
            const auto keys = repeatedKeys(db, i);
            if (!keys)
                return false;
            if (!keys->isEmpty()) {
                found << repeatedKeysProblem(i, *keys);
                continue;
            }
        }
        run(db,
            QStringLiteral("CREATE %1%2INDEX %3 ON %4 %5(%6)")
                .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(),
                     i.descending ? QStringLiteral("DESCENDING ") : QString(), i.name, i.table,
                     i.computed ? QStringLiteral("COMPUTED BY ") : QString(), i.columns),
            found);
    }

    // The console's role follows the tables: new ones are granted, new secrets kept from it.
    EnsureConsoleAccess(db, secretColumns_, &found);
    return finish();
}

void SchemaRegistry::addSecretColumn(const QString& table, const QString& column) {
    QStringList& columns = secretColumns_[key(table)];
    if (!columns.contains(key(column)))
        columns << key(column);
}

bool SchemaRegistry::ensureLocal(QSqlDatabase& local, QString* error) const {
    auto exec = [&](const QString& statement, QSqlQuery& query) {
        if (query.exec(statement))
            return true;
        if (error)
            *error = query.lastError().text() + QStringLiteral("\n") + statement;
        return false;
    };
    for (const auto& table : tables_) {
        if (table.store != schema::Store::Local)
            continue;
        QSqlQuery query(local);
        if (!exec(QStringLiteral("PRAGMA table_info(%1)").arg(table.name), query))
            return false;
        QSet<QString> present;
        while (query.next())
            present.insert(key(query.value(1).toString()));
        query.finish();
        if (present.isEmpty()) {
            if (!exec(createTableStatement(table), query))
                return false;
            continue;
        }
        for (const auto& column : table.columns) {
            if (present.contains(key(column.name)))
                continue;
            if (!exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                          .arg(table.name, column.name, column.definition),
                      query))
                return false;
        }
    }
    return true;
}

bool SchemaRegistry::seed(Database& db) const {
    for (const auto& s : seeds_)
        if (!s(db))
            return false;
    return true;
}

}  // namespace karmo
