#include "core/db/console_access.h"

#include <QHash>
#include <QSet>

#include "core/db/database.h"

namespace karmo {

namespace {

// Firebird's codes of grantee and object kinds in RDB$USER_PRIVILEGES.
constexpr int kObjectRelation = 0;
constexpr int kObjectView = 1;
constexpr int kObjectProcedure = 5;
constexpr int kObjectGenerator = 14;
constexpr int kGranteeUser = 8;
constexpr int kGranteeRole = 13;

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

}  // namespace

QString ConsoleViewName(const QString& table) {
    return table.trimmed().toUpper() + QStringLiteral("_BEZ_HESLA");
}

bool EnsureConsoleAccess(Database& db, const SecretColumns& secrets, QStringList* problems,
                         ConsoleViews makeViews) {
    Setup setup(db, problems);
    const QString role = QString::fromLatin1(kConsoleRole);
    const QString user = QString::fromLatin1(kConsoleUser);

    const auto roles =
        setup.select(Sql("SELECT COUNT(*) FROM rdb$roles WHERE rdb$role_name = :r").bind("r", role));
    if (!roles)
        return false;
    if (roles->first().value(0).toInt() == 0)
        setup.run(QStringLiteral("CREATE ROLE %1").arg(role));
    const auto member =
        setup.select(Sql("SELECT COUNT(*) FROM rdb$user_privileges WHERE rdb$relation_name = :r "
                         "AND rdb$user = :u AND rdb$privilege = 'M'")
                         .bind("r", role)
                         .bind("u", user));
    if (!member)
        return false;
    if (member->first().value(0).toInt() == 0)
        setup.run(QStringLiteral("GRANT %1 TO USER %2").arg(role, user));

    // The views of the tables with secrets follow their tables' columns.
    QSet<QString> secretTables;
    QSet<QString> views;
    for (auto it = secrets.cbegin(); it != secrets.cend(); ++it) {
        const QString table = it.key().toUpper();
        secretTables.insert(table);
        const QStringList columns = relationColumns(setup, table);
        if (columns.isEmpty())
            continue;
        QStringList shown;
        for (const QString& column : columns)
            if (!it.value().contains(column, Qt::CaseInsensitive))
                shown << column;
        const QString view = ConsoleViewName(table);
        views.insert(view);
        if (makeViews == ConsoleViews::Left || shown.isEmpty() || relationColumns(setup, view) == shown)
            continue;
        QStringList list;
        for (const QString& column : shown)
            list << quoted(column);
        setup.run(QStringLiteral("CREATE OR ALTER VIEW %1 (%2) AS SELECT %2 FROM %3")
                      .arg(quoted(view), list.join(QStringLiteral(", ")), quoted(table)));
    }

    // What is built on a table with secrets could hand them on: views, procedures and triggers of
    // the program's that read such a table are not granted either (the console's own views above
    // excepted).
    QSet<QString> barred = secretTables;
    for (const QString& table : secretTables) {
        const auto rows = setup.select(
            Sql("SELECT DISTINCT rdb$dependent_name FROM rdb$dependencies WHERE rdb$depended_on_name = :t")
                .bind("t", table));
        if (!rows)
            return false;
        for (const Row& row : *rows)
            if (!views.contains(name(row.value(0))))
                barred.insert(name(row.value(0)));
    }

    // What the role, its user and everybody hold now.
    // Objects are told apart by kind as well: a table and a sequence may share a name.
    const auto objectKey = [](int type, const QString& object) {
        const QChar kind = type == kObjectProcedure ? u'P' : type == kObjectGenerator ? u'G' : u'R';
        return QString(kind) + QLatin1Char(':') + object;
    };
    QHash<QString, QSet<QChar>> held;  // object -> privileges of the role
    QSet<QString> heldByOthers;        // objects the console's user or PUBLIC was given
    const auto privileges = setup.select(
        Sql("SELECT rdb$relation_name, rdb$privilege, rdb$user, rdb$user_type, rdb$object_type "
            "FROM rdb$user_privileges "
            "WHERE rdb$user IN (:r, :u, 'PUBLIC') AND rdb$object_type IN (:rel, :view, :proc, :gen)")
            .bind("r", role)
            .bind("u", user)
            .bind("rel", kObjectRelation)
            .bind("view", kObjectView)
            .bind("proc", kObjectProcedure)
            .bind("gen", kObjectGenerator));
    if (!privileges)
        return false;
    for (const Row& row : *privileges) {
        const QString object = objectKey(row.value(4).toInt(), name(row.value(0)));
        const QString privilege = name(row.value(1));
        if (privilege.isEmpty())
            continue;
        if (row.value(3).toInt() == kGranteeRole && name(row.value(2)) == role)
            held[object].insert(privilege.at(0));
        else if (row.value(3).toInt() == kGranteeUser)
            heldByOthers.insert(object + QLatin1Char('.') + name(row.value(2)));
    }

    const auto relations =
        setup.select(Sql("SELECT rdb$relation_name, rdb$owner_name FROM rdb$relations WHERE "
                         "COALESCE(rdb$system_flag, 0) = 0"));
    if (!relations)
        return false;
    for (const Row& row : *relations) {
        const QString relation = name(row.value(0));
        const QString key = objectKey(kObjectRelation, relation);
        // What the console made itself it owns.
        if (name(row.value(1)) == user)
            continue;
        if (barred.contains(relation)) {
            if (held.contains(key))
                setup.run(QStringLiteral("REVOKE ALL ON %1 FROM ROLE %2").arg(quoted(relation), role));
            for (const QString& grantee : {user, QStringLiteral("PUBLIC")})
                if (heldByOthers.contains(key + QLatin1Char('.') + grantee))
                    setup.run(QStringLiteral("REVOKE ALL ON %1 FROM %2").arg(quoted(relation), grantee));
            continue;
        }
        const QSet<QChar> has = held.value(key);
        if (!has.contains(u'S') || !has.contains(u'I') || !has.contains(u'U') || !has.contains(u'D'))
            setup.run(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO ROLE %2")
                          .arg(quoted(relation), role));
    }

    const auto generators = setup.select(
        Sql("SELECT rdb$generator_name FROM rdb$generators WHERE COALESCE(rdb$system_flag, 0) = 0"));
    if (!generators)
        return false;
    for (const Row& row : *generators) {
        const QString generator = name(row.value(0));
        if (!held.value(objectKey(kObjectGenerator, generator)).contains(u'G'))
            setup.run(QStringLiteral("GRANT USAGE ON SEQUENCE %1 TO ROLE %2").arg(quoted(generator), role));
    }

    const auto procedures =
        setup.select(Sql("SELECT rdb$procedure_name, rdb$owner_name FROM rdb$procedures WHERE "
                         "COALESCE(rdb$system_flag, 0) = 0 AND rdb$package_name IS NULL"));
    if (!procedures)
        return false;
    for (const Row& row : *procedures) {
        const QString procedure = name(row.value(0));
        if (name(row.value(1)) == user)
            continue;
        const QSet<QChar> has = held.value(objectKey(kObjectProcedure, procedure));
        if (barred.contains(procedure)) {
            if (has.contains(u'X'))
                setup.run(QStringLiteral("REVOKE EXECUTE ON PROCEDURE %1 FROM ROLE %2")
                              .arg(quoted(procedure), role));
            continue;
        }
        if (!has.contains(u'X'))
            setup.run(
                QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO ROLE %2").arg(quoted(procedure), role));
    }
    return setup.ok();
}

}  // namespace karmo
