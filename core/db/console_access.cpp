#include "core/db/console_access.h"

#include <QDataStream>
#include <QHash>
#include <optional>

#include "core/base/texts.h"
#include "core/db/database.h"

namespace karmo {

namespace {

// Firebird's codes of object kinds in RDB$USER_PRIVILEGES and RDB$DEPENDENCIES, and of grantees.
constexpr int kObjectRelation = 0;
constexpr int kObjectView = 1;
constexpr int kObjectComputedField = 3;
constexpr int kObjectProcedure = 5;
constexpr int kObjectGenerator = 14;
constexpr int kObjectFunction = 15;
constexpr int kObjectPackage = 18;
constexpr int kGranteeUser = 8;
constexpr int kGranteeRole = 13;

// Procedures, functions and packages: code that may read anything through EXECUTE STATEMENT,
// which no dependency in the catalogue tells. The console runs none.
bool isCode(int objectType) {
    return objectType == kObjectProcedure || objectType == kObjectFunction || objectType == kObjectPackage;
}

QString name(const QVariant& value) {
    return value.toString().trimmed().toUpper();
}

// A catalogue name as an SQL identifier: names come from the catalogue, quoted so that any of them
// is taken as it stands.
QString quoted(const QString& identifier) {
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

class Setup {
  public:
    Setup(Database& db, QStringList* problems) : db_(db), problems_(problems) {}

    bool ok() const { return ok_; }

    std::optional<Rows> select(const Sql& sql) {
        auto rows = db_.select(sql);
        if (!rows)
            fail(sql.text(), QStringLiteral("the catalogue could not be read"));
        return rows;
    }
    void run(const QString& ddl) {
        QString error;
        if (!db_.executeRaw(ddl, &error))
            fail(ddl, error);
    }

  private:
    void fail(const QString& what, const QString& why) {
        ok_ = false;
        if (problems_)
            *problems_ << what + QStringLiteral(": ") + why;
    }

    Database& db_;
    QStringList* problems_;
    bool ok_ = true;
};

// The columns of a relation in their order, upper-cased; empty when it does not exist.
QStringList relationColumns(Setup& setup, const QString& relation) {
    QStringList columns;
    const auto rows =
        setup.select(Sql("SELECT rdb$field_name FROM rdb$relation_fields WHERE rdb$relation_name = "
                         ":r ORDER BY rdb$field_position")
                         .bind("r", relation));
    if (rows)
        for (const Row& row : *rows)
            columns << name(row.value(0));
    return columns;
}

// Whether `view` reads of `table` the columns `shown` and nothing else: exactly those columns in
// that order, each the table's column of its name, the table the one relation it reads, and no
// secret column used anywhere in it, not even in a condition.
bool viewReadsOnly(Setup& setup, const QString& view, const QString& table, const QStringList& shown,
                   const QStringList& secret) {
    if (relationColumns(setup, view) != shown)
        return false;
    const auto contexts = setup.select(
        Sql("SELECT rdb$view_context, rdb$relation_name FROM rdb$view_relations WHERE rdb$view_name = :v")
            .bind("v", view));
    if (!contexts || contexts->size() != 1 || name(contexts->first().value(1)) != table)
        return false;
    const int context = contexts->first().value(0).toInt();
    const auto fields =
        setup.select(Sql("SELECT rdb$field_name, rdb$base_field, rdb$view_context FROM rdb$relation_fields "
                         "WHERE rdb$relation_name = :v")
                         .bind("v", view));
    if (!fields)
        return false;
    for (const Row& field : *fields)
        if (field.value(2).isNull() || field.value(2).toInt() != context ||
            name(field.value(1)) != name(field.value(0)))
            return false;
    const auto uses = setup.select(
        Sql("SELECT rdb$depended_on_name, rdb$field_name FROM rdb$dependencies WHERE rdb$dependent_name = :v")
            .bind("v", view));
    if (!uses)
        return false;
    for (const Row& use : *uses)
        if (name(use.value(0)) != table || secret.contains(name(use.value(1))))
            return false;
    return true;
}

// The tables with secrets and everything built on them, however deep: views, procedures,
// functions and triggers that read them, tables with a computed column that does, and what is
// built on those in turn. The console's own views that read no secret (`trusted`) are not among
// them, nor is what is built on them. nullopt when the catalogue could not be read.
std::optional<QSet<QString>> barredObjects(Setup& setup, const QStringList& secretTables,
                                           const QSet<QString>& trusted) {
    QSet<QString> barred(secretTables.cbegin(), secretTables.cend());
    QStringList pending = secretTables;
    for (qsizetype i = 0; i < pending.size(); ++i) {
        const auto dependents =
            setup.select(Sql("SELECT DISTINCT rdb$dependent_name, rdb$dependent_type FROM rdb$dependencies "
                             "WHERE rdb$depended_on_name = :n")
                             .bind("n", pending[i]));
        if (!dependents)
            return std::nullopt;
        for (const Row& dependent : *dependents) {
            QStringList reached{name(dependent.value(0))};
            if (dependent.value(1).toInt() == kObjectComputedField) {
                // A computed column depends through its field; the tables that have it read it.
                const auto tables = setup.select(Sql("SELECT DISTINCT rdb$relation_name FROM "
                                                     "rdb$relation_fields WHERE rdb$field_source = :f")
                                                     .bind("f", reached.first()));
                if (!tables)
                    return std::nullopt;
                for (const Row& table : *tables)
                    reached << name(table.value(0));
            }
            for (const QString& object : reached) {
                if (trusted.contains(object) || barred.contains(object))
                    continue;
                barred.insert(object);
                pending << object;
            }
        }
    }
    return barred;
}

// A right held by the console's role, its user or PUBLIC.
struct Held {
    QString object;
    int objectType = 0;
    QChar privilege;
    QString grantee;
    int granteeType = 0;
    QString grantor;
};

std::optional<QList<Held>> consoleRights(Setup& setup) {
    const auto rows = setup.select(
        Sql("SELECT rdb$relation_name, rdb$object_type, rdb$privilege, rdb$user, rdb$user_type, rdb$grantor "
            "FROM rdb$user_privileges WHERE rdb$user IN (:r, :u, 'PUBLIC')")
            .bind("r", QString::fromLatin1(kConsoleRole))
            .bind("u", QString::fromLatin1(kConsoleUser)));
    if (!rows)
        return std::nullopt;
    QList<Held> rights;
    for (const Row& row : *rows) {
        const QString privilege = name(row.value(2));
        if (privilege.isEmpty())
            continue;
        rights.append({name(row.value(0)), row.value(1).toInt(), privilege.at(0), name(row.value(3)),
                       row.value(4).toInt(), name(row.value(5))});
    }
    return rights;
}

QString granteeClause(const Held& right) {
    if (right.granteeType == kGranteeRole)
        return QStringLiteral("ROLE ") + quoted(right.grantee);
    if (right.grantee == QLatin1String("PUBLIC"))
        return right.grantee;
    return QStringLiteral("USER ") + quoted(right.grantee);
}

// The statement that takes back every right of the grantee on the object given by the same
// grantor; empty for a kind of object there is none for.
QString revokeStatement(const Held& right) {
    QString what;
    switch (right.objectType) {
        case kObjectRelation:
        case kObjectView:
            what = QStringLiteral("ALL ON ");
            break;
        case kObjectProcedure:
            what = QStringLiteral("EXECUTE ON PROCEDURE ");
            break;
        case kObjectFunction:
            what = QStringLiteral("EXECUTE ON FUNCTION ");
            break;
        case kObjectPackage:
            what = QStringLiteral("EXECUTE ON PACKAGE ");
            break;
        case kObjectGenerator:
            what = QStringLiteral("USAGE ON SEQUENCE ");
            break;
        default:
            return {};
    }
    QString statement = QStringLiteral("REVOKE ") + what + quoted(right.object) + QStringLiteral(" FROM ") +
                        granteeClause(right);
    if (!right.grantor.isEmpty())
        statement += QStringLiteral(" GRANTED BY ") + quoted(right.grantor);
    return statement;
}

// The refresh of EnsureConsoleAccess; the barred objects, or nullopt when the catalogue could not
// be read.
std::optional<QSet<QString>> refresh(Setup& setup, const SecretColumns& secrets, ConsoleViews makeViews) {
    const QString role = QString::fromLatin1(kConsoleRole);
    const QString user = QString::fromLatin1(kConsoleUser);

    const auto roles =
        setup.select(Sql("SELECT COUNT(*) FROM rdb$roles WHERE rdb$role_name = :r").bind("r", role));
    if (!roles)
        return std::nullopt;
    if (roles->first().value(0).toInt() == 0)
        setup.run(QStringLiteral("CREATE ROLE %1").arg(role));
    const auto member =
        setup.select(Sql("SELECT COUNT(*) FROM rdb$user_privileges WHERE rdb$relation_name = :r "
                         "AND rdb$user = :u AND rdb$privilege = 'M'")
                         .bind("r", role)
                         .bind("u", user));
    if (!member)
        return std::nullopt;
    if (member->first().value(0).toInt() == 0)
        setup.run(QStringLiteral("GRANT %1 TO USER %2").arg(role, user));

    // The views of the tables with secrets follow their tables' columns and read nothing else.
    QStringList secretTables;
    QSet<QString> trusted;
    for (auto it = secrets.cbegin(); it != secrets.cend(); ++it) {
        const QString table = it.key().toUpper();
        secretTables << table;
        const QStringList columns = relationColumns(setup, table);
        if (columns.isEmpty())
            continue;
        QStringList shown;
        for (const QString& column : columns)
            if (!it.value().contains(column, Qt::CaseInsensitive))
                shown << column;
        const QString view = ConsoleViewName(table);
        bool readsOnly = !shown.isEmpty() && viewReadsOnly(setup, view, table, shown, it.value());
        if (!readsOnly && makeViews == ConsoleViews::Made && !shown.isEmpty()) {
            QStringList list;
            for (const QString& column : shown)
                list << quoted(column);
            setup.run(QStringLiteral("CREATE OR ALTER VIEW %1 (%2) AS SELECT %2 FROM %3")
                          .arg(quoted(view), list.join(QStringLiteral(", ")), quoted(table)));
            readsOnly = viewReadsOnly(setup, view, table, shown, it.value());
        }
        if (readsOnly)
            trusted.insert(view);
    }

    const std::optional<QSet<QString>> barred = barredObjects(setup, secretTables, trusted);
    if (!barred)
        return std::nullopt;

    // What the role, its user and everybody hold now; on a barred object or on code it is taken
    // back, whoever gave it. Objects are told apart by kind as well: a table and a sequence may
    // share a name.
    const auto rights = consoleRights(setup);
    if (!rights)
        return std::nullopt;
    const auto objectKey = [](int type, const QString& object) {
        const QChar kind = type == kObjectGenerator ? u'G' : u'R';
        return QString(kind) + QLatin1Char(':') + object;
    };
    QHash<QString, QSet<QChar>> held;  // object -> privileges of the role
    QSet<QString> revokes;
    for (const Held& right : *rights) {
        if (barred->contains(right.object) || isCode(right.objectType)) {
            revokes.insert(revokeStatement(right));
            continue;
        }
        if (right.granteeType == kGranteeRole && right.grantee == role)
            held[objectKey(right.objectType, right.object)].insert(right.privilege);
    }
    revokes.remove(QString());
    for (const QString& statement : revokes)
        setup.run(statement);

    const auto relations =
        setup.select(Sql("SELECT rdb$relation_name, rdb$owner_name FROM rdb$relations WHERE "
                         "COALESCE(rdb$system_flag, 0) = 0"));
    if (!relations)
        return std::nullopt;
    for (const Row& row : *relations) {
        const QString relation = name(row.value(0));
        // What the console's user owns it reads without a grant.
        if (name(row.value(1)) == user || barred->contains(relation))
            continue;
        const QSet<QChar> has = held.value(objectKey(kObjectRelation, relation));
        if (!has.contains(u'S') || !has.contains(u'I') || !has.contains(u'U') || !has.contains(u'D'))
            setup.run(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO ROLE %2")
                          .arg(quoted(relation), role));
    }

    const auto generators = setup.select(
        Sql("SELECT rdb$generator_name FROM rdb$generators WHERE COALESCE(rdb$system_flag, 0) = 0"));
    if (!generators)
        return std::nullopt;
    for (const Row& row : *generators) {
        const QString generator = name(row.value(0));
        if (!barred->contains(generator) &&
            !held.value(objectKey(kObjectGenerator, generator)).contains(u'G'))
            setup.run(QStringLiteral("GRANT USAGE ON SEQUENCE %1 TO ROLE %2").arg(quoted(generator), role));
    }
    // No procedure, function or package is granted: the program's schema has none.
    return barred;
}

// The console's views of the tables with secrets and those tables, as the catalogue holds them:
// name, id, owner, format and a view's compiled definition, which any change of what it reads
// changes. In the order of their names; nullopt when the catalogue could not be read.
std::optional<Rows> consoleViewRows(Database& db, const SecretColumns& secrets) {
    QStringList names;
    for (auto it = secrets.cbegin(); it != secrets.cend(); ++it)
        names << it.key().toUpper() << ConsoleViewName(it.key());
    if (names.isEmpty())
        return Rows();
    QStringList places;
    for (qsizetype i = 0; i < names.size(); ++i)
        places << QStringLiteral(":n%1").arg(i);
    Sql sql(QStringLiteral("SELECT rdb$relation_name, rdb$relation_id, rdb$owner_name, rdb$format, "
                           "rdb$view_blr FROM rdb$relations WHERE rdb$relation_name IN (%1) "
                           "ORDER BY rdb$relation_name")
                .arg(places.join(QStringLiteral(", "))));
    for (qsizetype i = 0; i < names.size(); ++i)
        sql.bind(QStringLiteral("n%1").arg(i), names[i]);
    return db.select(sql);
}

QByteArray stateOf(const Rows& views) {
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    for (const Row& row : views)
        for (int i = 0; i < row.count(); ++i)
            out << row.value(i);
    return state;
}

QString privilegeName(QChar privilege) {
    switch (privilege.unicode()) {
        case 'S':
            return QStringLiteral("SELECT");
        case 'I':
            return QStringLiteral("INSERT");
        case 'U':
            return QStringLiteral("UPDATE");
        case 'D':
            return QStringLiteral("DELETE");
        case 'R':
            return QStringLiteral("REFERENCES");
        case 'X':
            return QStringLiteral("EXECUTE");
        case 'G':
            return QStringLiteral("USAGE");
        default:
            return QString(privilege);
    }
}

}  // namespace

QString ConsoleViewName(const QString& table) {
    return table.trimmed().toUpper() + QStringLiteral("_BEZ_HESLA");
}

bool EnsureConsoleAccess(Database& db, const SecretColumns& secrets, QStringList* problems,
                         ConsoleViews makeViews) {
    Setup setup(db, problems);
    return refresh(setup, secrets, makeViews) && setup.ok();
}

std::optional<QByteArray> ConsoleViewsState(Database& db, const SecretColumns& secrets) {
    const std::optional<Rows> rows = consoleViewRows(db, secrets);
    if (!rows)
        return std::nullopt;
    return stateOf(*rows);
}

ConsoleAccessCheck PrepareConsoleAccess(Database& db, const SecretColumns& secrets) {
    ConsoleAccessCheck check;
    // What could not be created or granted only closes more to the console; what could not be
    // taken back shows below.
    Setup setup(db, nullptr);
    const std::optional<QSet<QString>> barred = refresh(setup, secrets, ConsoleViews::Made);
    const auto rights = barred ? consoleRights(setup) : std::nullopt;
    const QString user = QString::fromLatin1(kConsoleUser);
    // What the console's user owns, relations ('R') and code ('C').
    const auto owned =
        rights ? setup.select(
                     Sql("SELECT 'R', rdb$relation_name FROM rdb$relations WHERE rdb$owner_name = :u1 "
                         "UNION SELECT 'C', rdb$procedure_name FROM rdb$procedures WHERE "
                         "rdb$owner_name = :u2 AND rdb$package_name IS NULL "
                         "UNION SELECT 'C', rdb$function_name FROM rdb$functions WHERE "
                         "rdb$owner_name = :u3 AND rdb$package_name IS NULL "
                         "UNION SELECT 'C', rdb$package_name FROM rdb$packages WHERE rdb$owner_name = :u4")
                         .bind("u1", user)
                         .bind("u2", user)
                         .bind("u3", user)
                         .bind("u4", user))
               : std::nullopt;
    const auto views = owned ? consoleViewRows(db, secrets) : std::nullopt;
    if (!views) {
        check.leaks << tr("Nepodařilo se přečíst, k čemu má konzole v databázi práva.");
        return check;
    }
    check.barred = *barred;
    check.views = stateOf(*views);
    for (const Held& right : *rights) {
        if (!check.barred.contains(right.object) && !isCode(right.objectType))
            continue;
        const QString grantee = right.granteeType == kGranteeRole ? tr("Role %1").arg(right.grantee)
                                : right.grantee == QLatin1String("PUBLIC")
                                    ? right.grantee
                                    : tr("Uživatel %1").arg(right.grantee);
        check.leaks << tr("%1 má stále právo %2 k %3 (udělil je %4).")
                           .arg(grantee, privilegeName(right.privilege), right.object, right.grantor);
    }
    for (const Row& row : *owned) {
        const QString object = name(row.value(1));
        if (name(row.value(0)) == QLatin1String("C"))
            check.leaks << tr("%1 je kód databáze uživatele konzole %2, který jej spouští bez udělených "
                              "práv; konzole kód databáze nespouští.")
                               .arg(object, user);
        else if (check.barred.contains(object))
            check.leaks << tr("%1 čte hesla a patří uživateli konzole %2, který jej čte bez udělených práv.")
                               .arg(object, user);
    }
    check.leaks.removeDuplicates();

    QHash<QString, QString> owners;
    for (const Row& row : *views)
        owners.insert(name(row.value(0)), name(row.value(2)));
    for (auto it = secrets.cbegin(); it != secrets.cend(); ++it) {
        const QString table = it.key().toUpper();
        const QString view = ConsoleViewName(table);
        if (owners.contains(table) && owners.contains(view) && owners[view] != owners[table] &&
            !check.barred.contains(view))
            check.foreignViews.insert(table, {view, owners[view], owners[table]});
    }
    return check;
}

}  // namespace karmo
