#include "core/db/schema_registry.h"

#include <QCoreApplication>
#include <QCryptographicHash>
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

// The table that marks a database as ensured by a build: the fingerprint of that build's schema
// and the catalogue's signature right after.
constexpr const char* kEnsuredMarkTable = "SCHEMAOTISK";

// A summary of the catalogue that changes with any change of its user objects: every alteration
// of a table raises its format number, and adding or dropping an object changes a count or the
// length of the names counted.
const char* const kCatalogueSignatureSql =
    "SELECT "
    "(SELECT COUNT(*) || '/' || COALESCE(SUM(CHAR_LENGTH(TRIM(rdb$collation_name))), 0) FROM rdb$collations) "
    "|| ';' || "
    "(SELECT COUNT(*) || '/' || COALESCE(SUM(rdb$format), 0) || '/' || "
    "COALESCE(SUM(CHAR_LENGTH(TRIM(rdb$relation_name))), 0) "
    " FROM rdb$relations WHERE COALESCE(rdb$system_flag, 0) = 0) || ';' || "
    "(SELECT COUNT(*) || '/' || COALESCE(SUM(CHAR_LENGTH(TRIM(f.rdb$field_name))), 0) FROM "
    "rdb$relation_fields f "
    " JOIN rdb$relations r ON r.rdb$relation_name = f.rdb$relation_name "
    " WHERE COALESCE(r.rdb$system_flag, 0) = 0) || ';' || "
    "(SELECT COUNT(*) || '/' || COALESCE(SUM(CHAR_LENGTH(TRIM(rdb$generator_name))), 0) FROM rdb$generators) "
    "|| ';' || "
    "(SELECT COUNT(*) || '/' || COALESCE(SUM(CHAR_LENGTH(TRIM(rdb$procedure_name))), 0) FROM rdb$procedures) "
    "|| ';' || "
    "(SELECT COUNT(*) || '/' || COALESCE(SUM(CHAR_LENGTH(TRIM(rdb$index_name))), 0) || '/' || "
    " COALESCE(SUM(COALESCE(rdb$index_inactive, 0)), 0) FROM rdb$indices) || ';' || "
    "(SELECT COUNT(*) FROM rdb$user_privileges) AS signature, "
    "(SELECT COUNT(*) FROM rdb$relations WHERE rdb$relation_name = 'SCHEMAOTISK') AS marked "
    "FROM rdb$database";

struct CatalogueState {
    QString signature;
    bool marked = false;
};

std::optional<CatalogueState> catalogueState(Database& db) {
    const auto row = db.selectFirst(Sql(QString::fromLatin1(kCatalogueSignatureSql)));
    if (!row || !row->has_value())
        return std::nullopt;
    return CatalogueState{(*row)->value(0).toString(), (*row)->value(1).toInt() > 0};
}

// Whether the database carries the mark of this schema with the catalogue as it was marked;
// nothing when the catalogue could not be read (reported).
std::optional<bool> ensuredMarkMatches(Database& db, const QByteArray& program) {
    const auto state = catalogueState(db);
    if (!state)
        return std::nullopt;
    if (!state->marked || state->signature.isEmpty())
        return false;
    const auto mark = db.selectFirst(
        Sql(QStringLiteral("SELECT program, katalog FROM %1 WHERE id = 1").arg(kEnsuredMarkTable)));
    if (!mark)
        return std::nullopt;
    return mark->has_value() && (*mark)->value(0).toByteArray() == program &&
           (*mark)->value(1).toString() == state->signature;
}

// Marks the database as ensured by this schema, with the catalogue's signature after the work. A
// mark that cannot be written costs only the next opening the whole check: the schema is whole.
void markEnsured(Database& db, const QByteArray& program) {
    auto state = catalogueState(db);
    if (!state)
        return;
    if (!state->marked) {
        QString error;
        if (!db.executeRaw(QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL PRIMARY KEY, "
                                          "program VARCHAR(64), katalog VARCHAR(400))")
                               .arg(kEnsuredMarkTable),
                           &error)) {
            qWarning("The schema's mark could not be created: %s", qPrintable(error));
            return;
        }
        // The new table is part of the catalogue the mark describes.
        state = catalogueState(db);
        if (!state)
            return;
    }
    db.execute(Sql(QStringLiteral("UPDATE OR INSERT INTO %1 (id, program, katalog) "
                                  "VALUES (1, :program, :katalog) MATCHING (id)")
                       .arg(kEnsuredMarkTable))
                   .bind("program", QString::fromLatin1(program))
                   .bind("katalog", state->signature));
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

// A database this build has ensured keeps a mark of it: the fingerprint of the schema registered
// here and the catalogue's signature after the work. While both still match, an opening reads two
// rows instead of the whole catalogue; any change of the catalogue since (a table, column, index,
// generator, procedure, collation or grant added, dropped or altered, by hand or by another build)
// changes the signature, and the whole work runs again.
bool SchemaRegistry::ensure(Database& db, QStringList* problems) const {
    if (problems)
        problems->clear();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    auto add = [&hash](const QString& text) {
        hash.addData(text.toUtf8());
        hash.addData(QByteArrayView("\x1f", 1));
    };
    for (const auto& c : collations_)
        add(c.ddl);
    for (const auto& t : tables_) {
        if (t.store != schema::Store::Shared)
            continue;
        add(t.name);
        add(t.primaryKey);
        add(t.fill);
        for (const auto& column : t.columns) {
            add(column.name);
            add(column.definition);
        }
    }
    for (const auto& g : generators_)
        add(g);
    for (const auto& p : procedures_)
        add(p.ddl);
    for (const auto& i : indexes_)
        add(QStringLiteral("%1 %2 %3 %4%5%6")
                .arg(i.name, i.table, i.columns)
                .arg(int(i.unique))
                .arg(int(i.descending))
                .arg(int(i.computed)));
    for (auto it = secretColumns_.cbegin(); it != secretColumns_.cend(); ++it)
        add(it.key() + u':' + it.value().join(u','));
    const QByteArray program = hash.result().toHex();

    const std::optional<bool> marked = ensuredMarkMatches(db, program);
    if (!marked)
        return false;
    if (*marked)
        return true;
    // Whatever cannot be created is listed and the rest goes on, so that one old row that breaks
    // an index does not keep the newer tables from the database.
    QStringList found;
    const bool read = [&] {
        auto collations = existingNames(db, QStringLiteral("select rdb$collation_name from rdb$collations"));
        if (!collations)
            return false;
        for (const auto& c : collations_)
            if (!collations->contains(key(c.name)))
                run(db, c.ddl, found);

        auto relations = existingNames(
            db, QStringLiteral(
                    "select rdb$relation_name from rdb$relations where coalesce(rdb$system_flag, 0) = 0"));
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
        return true;
    }();
    if (problems)
        *problems = found;
    if (!read || !found.isEmpty())
        return false;
    // Marked only when nothing was left undone, so a failure is tried again at the next opening.
    markEnsured(db, program);
    return true;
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
