#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;
class QSqlError;
class QSqlQuery;
class QSqlQueryModel;

namespace karmo {

class PreparedReads;

// One SQL statement with its values. Values are always bound (`:name` placeholders); SQL text
// never contains user input. A table or column name may be composed into the text only when it
// comes from a fixed list in the code.
class Sql {
  public:
    explicit Sql(QString text) : text_(std::move(text)) {}

    // `name` with or without its colon: "id" and ":id" bind the placeholder :id alike (a name
    // that matched no placeholder would leave it NULL without any error).
    Sql& bind(const QString& name, const QVariant& value) {
        values_.append({name.startsWith(QLatin1Char(':')) ? name.mid(1) : name, value});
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
// The values of a read's rows a column at a time, each column's values in the rows' order, without
// the columns' names: what a read of hundreds of thousands of rows for a sort takes, with no
// record made for each row.
using FieldValues = std::vector<QList<QVariant>>;
// Where a read puts its rows: whole records, or each column's values.
struct ReadRows {
    Rows* records = nullptr;
    FieldValues* fields = nullptr;
};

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

// Why a database could not be opened, from the engine's error codes.
enum class OpenFailure {
    None,
    DriverMissing,      // Qt's Firebird driver is not installed
    FileMissing,        // no such database file (embedded)
    NotADatabase,       // the file is not a Firebird database
    OtherVersion,       // a database of another Firebird version
    Damaged,            // the file is a database, but damaged or cut short
    FileAccess,         // the file cannot be opened (rights, a missing folder on the server)
    Login,              // the user or the password is not defined on the server
    ServerUnreachable,  // no connection to the server
    ShutDown,           // the database or the server is shut down
    Other,
};

// What made a statement fail, for the callers that handle one kind themselves.
enum class SqlFailure {
    None,
    Conflict,        // another connection changed the same row since this unit of work began
    DuplicateKey,    // a primary key or unique index refused the value
    ConnectionLost,  // the connection is gone (network, server or database shut down)
    NotConnected,    // no database is open
    Other,
};

// The one way to SQL. Owns the connection (the program's `Karmo_db`). Every failing statement is
// handed to the error reporter (ReportSqlError) and the caller gets a failure back. A bound number
// too large for its place (3e9 for an INTEGER, 30,000,000 for a NUMERIC(9,2)) fails the statement
// so, before it runs: the driver would wrap it round into another number.
//
// Every statement commits unless it runs inside a unit of work (`transaction`). A statement
// outside one is a unit of its own: its commit is checked (a commit can fail after the statement
// itself ran, for example when a unique index is built over repeated values), and it is run again
// when it met another connection's change.
//
// Units of work and other workstations: a unit waits for another connection that holds a row it
// changes; when that connection commits, the unit's own view of the data is out of date and the
// engine refuses the change ("update conflicts with concurrent update"). The outermost unit is
// then rolled back and, after a short random pause, run again from its start (at most 100 times
// within 30 seconds); only a conflict that outlasts that is reported. So a unit of work must not talk to the
// user, nor change anything outside the database that it cannot do again: it may run more than once. Ask
// before, tell after.
class Database {
  public:
    using ErrorReporter = std::function<void(const QString& sql, const QString& message)>;
    using ConnectionLostHandler = std::function<void(const QString& message)>;

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Closes any open connection and opens the database of the data folder. On failure the
    // connection stays closed and lastOpenError() (the engine's text) and lastOpenFailure() tell
    // why; nothing is shown.
    bool open(const QString& dataFolder, const DatabaseLogin& login);
    void close();
    // Open and not lost.
    bool isOpen() const;
    QString lastOpenError() const { return lastOpenError_; }
    OpenFailure lastOpenFailure() const { return lastOpenFailure_; }
    const DatabaseLocation& location() const { return location_; }

    // Creates a new, empty database file through the Firebird client API (Qt's driver cannot).
    static bool create(const QString& dataFolder, const DatabaseLogin& login, QString* error);
    // Writes into the database's header how many of its pages the engine keeps in memory; the
    // engine sizes its cache by it whenever it opens the database anew, the server as much as an
    // embedded workstation. Only the database's owner or an administrator may.
    static bool setPageBuffers(const QString& dataFolder, const DatabaseLogin& login, int pages,
                               QString* error);
    // How many pages the engine keeps in memory for the open database now; nullopt on failure.
    std::optional<int> pageBuffers();

    void setErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }
    // Called once when the connection is found lost, with the engine's message. From then on
    // every statement fails without a report until the connection is back: the next unit of work
    // started after a pause (a restarted server, a network back) attaches again with the same
    // login, and the restored handler says so once. A unit of work the loss cut off was rolled
    // back by the server; nothing committed is lost.
    void setConnectionLostHandler(ConnectionLostHandler handler) { lostHandler_ = std::move(handler); }
    void setConnectionRestoredHandler(std::function<void()> handler) {
        restoredHandler_ = std::move(handler);
    }
    // The least time between two attempts to attach again (milliseconds).
    void setReconnectPause(int milliseconds) { reconnectPauseMs_ = milliseconds; }
    bool connectionLost() const { return lost_; }

    // A SELECT; nullopt on failure.
    std::optional<Rows> select(const Sql& sql);
    // A SELECT read a column at a time (FieldValues); nullopt on failure.
    std::optional<FieldValues> selectFields(const Sql& sql);
    // A SELECT read a row at a time, for whatever wants every row of a large list (exports,
    // prints) without holding them all: `fn` sees each row in turn (the record is reused: copy what
    // is kept) and returns false to stop. False on failure (reported).
    bool forEachRow(const Sql& sql, const std::function<bool(const Row&)>& fn);
    // The first row of a SELECT: nullopt on failure, an empty inner optional when no row came.
    std::optional<std::optional<Row>> selectFirst(const Sql& sql);
    // INSERT, UPDATE, DELETE, DDL: the number of rows affected, nullopt on failure.
    std::optional<int> execute(const Sql& sql);
    // INSERT, UPDATE or DELETE ... RETURNING of at most one row: the row, an empty record when the
    // statement touched none; nullopt on failure.
    std::optional<Row> executeReturning(const Sql& sql);
    // INSERT ... RETURNING id: the new id, nullopt on failure.
    std::optional<qint64> insertReturningId(const Sql& sql);

    // Runs `work` as one unit: commits when it returns true, rolls back otherwise (also when it
    // throws). A unit started inside another joins the outer one. The outermost unit is run again
    // after a conflict with another connection (see above): `work` may be called more than once.
    bool transaction(const std::function<bool()>& work);
    bool inTransaction() const { return depth_ > 0; }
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

    // Prepares the statements without running them, in one read-only transaction, reporting
    // nothing, and keeps them for their first run (see below). For a window built ahead while the
    // program is idle.
    void prepareAhead(const QStringList& texts);
    // A SELECT (select, selectFirst) is prepared once and kept by the connection for its next runs,
    // in whatever transaction they come: the last 64 kept. A change of the schema through this
    // connection forgets them all (a statement prepared before it would not see a column added);
    // one made by another connection is found before they run again (core/db/prepared_reads.h).
    // How many are kept now, for the tests.
    int keptStatements() const;
    // Forgets them: the next run of each prepares it again (what a benchmark compares them with).
    void forgetKeptStatements() { forgetStatements(true); }

    // A read-only model of a SELECT for grids and list windows; nullptr on failure.
    QSqlQueryModel* queryModel(const Sql& sql, QObject* parent);

    // What made the last statement fail (None after a success).
    SqlFailure lastFailure() const { return lastFailure_; }

    // While one lives, failures of `kind` are not reported: its creator tells the user itself
    // (after asking lastFailure()).
    class Expecting {
      public:
        Expecting(Database& db, SqlFailure kind);
        ~Expecting();
        Expecting(const Expecting&) = delete;
        Expecting& operator=(const Expecting&) = delete;

      private:
        Database& db_;
        SqlFailure previous_;
    };

    // The reads of one window's open or refresh. While a scope lives, the reads of this connection
    // (select, selectFirst, describe, queryModel) run in one snapshot transaction, begun by the
    // first of them: they agree with each other whatever other workstations commit meanwhile, and
    // the open costs one transaction instead of one per statement. The transaction ends (commits;
    // it changed nothing) with the outermost scope, so that it never holds back the engine's
    // garbage collection: a scope lives for an open or a refresh, never for a window's life.
    // Scopes nest: an inner one joins the outer one. Inside a unit of work a scope does nothing
    // (the reads see the unit). A write while a scope lives stays a unit of its own, with its
    // commit and retries: the scope's transaction ends before it, and the reads after it begin a
    // new snapshot that sees it.
    //
    // The scope's transaction is a read-only snapshot (core/db/transaction_parameters.h): the
    // statement methods let only reads join it, and the engine refuses a write in it anyway.
    class ReadScope {
      public:
        explicit ReadScope(Database& db);
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

      private:
        Database& db_;
    };
    bool inReadScope() const { return readDepth_ > 0; }
    // Called with every statement the statement methods are about to run, for the tests and
    // benchmarks that watch what a window reads (none by default).
    void setStatementObserver(std::function<void(const Sql&)> observer) { observer_ = std::move(observer); }
    // How many transactions this connection has begun: units of work, statements run on their
    // own, read scopes. A benchmark or a test compares it before and after a window's open.
    quint64 transactionsBegun() const { return transactionsBegun_; }

    // Hands a failure found outside the statement methods (schema work, scripts) to the reporter.
    void reportFailure(const QString& sql, const QString& message);

    QSqlDatabase connection() const;
    const QString& connectionName() const { return connectionName_; }

  private:
    struct Failure {
        SqlFailure kind = SqlFailure::None;
        QString sql;
        QString message;
    };
    using Body = std::function<bool(QSqlQuery& query)>;

    enum class Access { Read, Write };
    // `rows`, given for a SELECT, receives its rows when the connection's kept statement reads
    // them; `body` reads them otherwise.
    bool statement(const Sql& sql, bool raw, bool report, const Body& body, QString* error,
                   Access access = Access::Write, ReadRows rows = {});
    bool runStatement(const Sql& sql, bool raw, bool report, const Body& body, QString* error, ReadRows rows);
    bool runUnit(const std::function<bool()>& work, const QString& beginLabel, const QString& commitLabel,
                 bool report, QString* error);
    Failure classify(const QString& sql, const QSqlError& error) const;
    bool attachmentAlive() const;
    void failed(const Failure& failure, bool report);
    void markLost(const QString& message);
    void endTransaction();
    // Begins the read scope's transaction unless it is running; false (reported) when it cannot.
    bool beginRead(const QString& label, bool report, QString* error);
    // Ends the read scope's transaction, if one runs.
    void endRead();

    QString connectionName_;
    DatabaseLocation location_;
    QString lastOpenError_;
    OpenFailure lastOpenFailure_ = OpenFailure::None;
    ErrorReporter reporter_;
    ConnectionLostHandler lostHandler_;
    std::function<void()> restoredHandler_;
    bool lost_ = false;
    QString lostMessage_;
    int reconnectPauseMs_ = 3000;
    QElapsedTimer sinceReconnect_;
    // Attaches again after a lost connection, not more often than the pause; true when it did.
    bool reconnect();
    int depth_ = 0;
    bool rollbackRequested_ = false;
    std::optional<Failure> conflict_;  // dooms the current attempt of the outermost unit
    SqlFailure lastFailure_ = SqlFailure::None;
    SqlFailure expected_ = SqlFailure::None;
    QList<std::function<void()>> afterTransaction_;
    int readDepth_ = 0;
    bool readOpen_ = false;  // the read scope's transaction is running
    quint64 transactionsBegun_ = 0;
    std::function<void(const Sql&)> observer_;
    std::unique_ptr<PreparedReads> reads_;
    // The client API's handle of the transaction the driver runs now (a unit of work's or a read
    // scope's), zero when none runs: the kept statements run in it.
    quint64 driverTransaction_ = 0;
    // Begins the driver's transaction, learning its handle; `readOnly` for a read scope's.
    bool beginDriverTransaction(QSqlDatabase& db, bool readOnly);
    // Rolls back the driver's transaction, if it holds one, so that it can begin another.
    void endDriverTransaction(QSqlDatabase& db);
    // Forgets the kept statements; `attachmentAlive` false when the server dropped them already.
    void forgetStatements(bool attachmentAlive);
};

}  // namespace karmo
