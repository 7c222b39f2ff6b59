#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QObject;
class QSqlQueryModel;

namespace karmo {

// One SQL statement with its values. Values are always bound (`:name` placeholders); SQL text
// never contains user input. A table or column name may be composed into the text only when it
// comes from a fixed list in the code.
class Sql {
  public:
    explicit Sql(QString text) : text_(std::move(text)) {}

    Sql& bind(const QString& name, const QVariant& value) {
        values_.append({name, value});
        return *this;
    }

    const QString& text() const { return text_; }
    const QList<QPair<QString, QVariant>>& values() const { return values_; }

  private:
    QString text_;
    QList<QPair<QString, QVariant>> values_;
};

using Row = QSqlRecord;  // field lookup by name ignores case
using Rows = QList<QSqlRecord>;

// Where the database lives: a data folder "host:/path/" reaches a Firebird server, any other
// folder holds karmo.gdb opened in-process (embedded).
struct DatabaseLocation {
    QString host;  // empty for an embedded database
    QString file;  // the database file, "<folder>karmo.gdb"

    static DatabaseLocation fromDataFolder(const QString& dataFolder);
    bool embedded() const { return host.isEmpty(); }
    // The text shown to users and in messages ("SERVER NAME").
    QString displayName() const;
};

// How this workstation logs in to the database server. An embedded database needs no password.
struct DatabaseLogin {
    QString user = QStringLiteral("ljyufy");
    QString password;
    QString charset = QStringLiteral("UTF8");
};

// The one way to SQL. Owns the connection (the program's `Karmo_db`). Every failing statement is
// handed to the error reporter (ReportSqlError) and the caller gets a failure back.
class Database {
  public:
    using ErrorReporter = std::function<void(const QString& sql, const QString& message)>;

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Closes any open connection and opens the database of the data folder. On failure the
    // connection stays closed and lastOpenError() tells why; nothing is shown.
    bool open(const QString& dataFolder, const DatabaseLogin& login);
    void close();
    bool isOpen() const;
    QString lastOpenError() const { return lastOpenError_; }
    const DatabaseLocation& location() const { return location_; }

    // Creates a new, empty database file through the Firebird client API (Qt's driver cannot).
    static bool create(const QString& dataFolder, const DatabaseLogin& login, QString* error);

    void setErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }

    // A SELECT (or a statement with RETURNING); nullopt on failure.
    std::optional<Rows> select(const Sql& sql);
    // The first row of a SELECT: nullopt on failure, an empty inner optional when no row came.
    std::optional<std::optional<Row>> selectFirst(const Sql& sql);
    // INSERT, UPDATE, DELETE, DDL: the number of rows affected, nullopt on failure.
    std::optional<int> execute(const Sql& sql);
    // INSERT ... RETURNING id: the new id, nullopt on failure.
    std::optional<qint64> insertReturningId(const Sql& sql);

    // Runs `work` as one unit: commits when it returns true, rolls back otherwise (also when it
    // throws). A unit started inside another joins the outer one.
    bool transaction(const std::function<bool()>& work);
    bool inTransaction() const { return transactionDepth_ > 0; }
    // Runs `fn` once the current unit of work has ended (committed or rolled back), or at once
    // when none is open. The error log uses it so that its rows survive a rollback.
    void runAfterTransaction(std::function<void()> fn);

    // Runs a statement exactly as written: no placeholders, no error report. For SQL scripts and
    // the error log itself. `error` receives the engine's message on failure.
    bool executeRaw(const QString& text, QString* error);
    // A statement with bound values that reports nothing on failure.
    bool executeQuietly(const Sql& sql, QString* error);

    // The column layout of a SELECT's result (also when it has no rows), reporting nothing.
    std::optional<QSqlRecord> describe(const Sql& sql, QString* error);

    // A read-only model of a SELECT for grids and list windows; nullptr on failure.
    QSqlQueryModel* queryModel(const Sql& sql, QObject* parent);

    // Hands a failure found outside the statement methods (schema work, scripts) to the reporter.
    void reportFailure(const QString& sql, const QString& message);

    QSqlDatabase connection() const;
    const QString& connectionName() const { return connectionName_; }

  private:
    bool prepareAndRun(class QSqlQuery& query, const Sql& sql, QString* error);

    QString connectionName_;
    DatabaseLocation location_;
    QString lastOpenError_;
    ErrorReporter reporter_;
    int transactionDepth_ = 0;
    bool rollbackRequested_ = false;
    QList<std::function<void()>> afterTransaction_;
    void endTransaction();
};

}  // namespace karmo
