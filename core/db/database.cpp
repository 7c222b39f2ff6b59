#include "core/db/database.h"

#include <ibase.h>
#include <iberror.h>

#include <QAtomicInt>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <chrono>
#include <thread>
#include <utility>

#include "core/base/paths.h"
#include "core/db/firebird_status.h"
#include "core/db/prepared_reads.h"
#include "core/db/transaction_parameters.h"

namespace karmo {

namespace {

QAtomicInt connectionCounter;

// How often, and for how long, the outermost unit of work is run again after conflicts. Each new
// attempt first waits for the connection that holds the row, so this bounds the turns a posting
// may lose to other workstations, not the time it waits for them.
constexpr int kMaxAttempts = 100;
constexpr qint64 kRetryWindowMs = 30000;

const QString kNotConnected = QStringLiteral("The database is not connected.");

QString engineMessage(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return text;
}

QString quotedLiteral(const QString& value) {
    QString escaped = value;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// The error codes of a status vector, in order.
QList<ISC_STATUS> errorCodes(const ISC_STATUS* status) {
    QList<ISC_STATUS> codes;
    for (int i = 0; i < ISC_STATUS_LENGTH - 1 && status[i] != isc_arg_end;) {
        switch (status[i]) {
            case isc_arg_gds:
                codes << status[i + 1];
                i += 2;
                break;
            case isc_arg_cstring:
                i += 3;
                break;
            default:
                i += 2;
                break;
        }
    }
    return codes;
}

// Qt gives the engine's SQLCODE and its messages, not its error codes; the SQLCODE and the
// message texts (which the engine does not translate) tell these two kinds apart.
bool isConflict(const QSqlError& error) {
    if (error.nativeErrorCode() == QLatin1String("-913"))  // deadlock, update conflict
        return true;
    const QString text = error.databaseText();
    for (const char* sign : {"update conflicts with concurrent update", "deadlock",
                             "lock conflict on no wait", "lock time-out on wait"}) {
        if (text.contains(QLatin1String(sign), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The client API's handle of the connection's attachment, zero when it has none.
isc_db_handle attachmentOf(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver())
        return 0;
    const QVariant handle = db.driver()->handle();
    if (handle.metaType() != QMetaType::fromType<isc_db_handle>())
        return 0;
    return *static_cast<const isc_db_handle*>(handle.constData());
}

// Whether a statement changes the schema, after which statements prepared before it may read
// other columns than a new preparation would.
bool changesSchema(const QString& text) {
    const QString start = text.trimmed().left(9).toUpper();
    for (const char* word : {"CREATE", "ALTER", "DROP", "RECREATE"}) {
        if (start.startsWith(QLatin1String(word)))
            return true;
    }
    return false;
}

bool isDuplicate(const QSqlError& error) {
    return error.nativeErrorCode() == QLatin1String("-803");
}

// The attachment parameters of a login, as the driver gives them.
QByteArray loginParameters(const DatabaseLocation& location, const DatabaseLogin& login) {
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    auto add = [&](char item, const QByteArray& value) {
        dpb.append(item);
        dpb.append(char(qMin<qsizetype>(value.size(), 255)));
        dpb.append(value.left(255));
    };
    add(isc_dpb_user_name, login.user.toUtf8());
    if (!location.embedded())
        add(isc_dpb_password, login.password.toUtf8());
    add(isc_dpb_lc_ctype, login.charset.isEmpty() ? QByteArrayLiteral("UTF8") : login.charset.toUtf8());
    return dpb;
}

// Attaches once more through the client API to learn the engine's error codes for a failed open;
// Qt's driver keeps only the text.
OpenFailure diagnoseOpen(const DatabaseLocation& location, const DatabaseLogin& login) {
    const QByteArray dpb = loginParameters(location, login);
    const QByteArray path = location.displayName().toLocal8Bit();

    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    isc_attach_database(status, 0, path.constData(), &handle, short(dpb.size()), dpb.constData());
    if (!FirebirdStatusFailed(status)) {
        ISC_STATUS_ARRAY ignored{};
        isc_detach_database(ignored, &handle);
        return OpenFailure::Other;
    }
    const QList<ISC_STATUS> codes = errorCodes(status);
    auto has = [&](ISC_STATUS code) { return codes.contains(code); };
    if (has(isc_bad_db_format))
        return OpenFailure::NotADatabase;
    if (has(isc_wrong_ods))
        return OpenFailure::OtherVersion;
    if (has(isc_db_corrupt) || has(isc_bad_checksum))
        return OpenFailure::Damaged;
    // A Firebird 3 server answers an unknown user or a wrong password with either code, the
    // second ("Error occurred during login") when its authentication plugins gave no verdict.
    if (has(isc_login) || has(isc_login_error))
        return OpenFailure::Login;
    if (has(isc_shutdown) || has(isc_shutdown_timeout))
        return OpenFailure::ShutDown;
    if (has(isc_network_error) || has(isc_net_read_err) || has(isc_net_write_err) || has(isc_conn_lost) ||
        has(isc_unavailable))
        return OpenFailure::ServerUnreachable;
    if (has(isc_io_error)) {
        // Opening failed: missing or forbidden; reading failed: shorter than a database header.
        return has(isc_io_open_err) ? OpenFailure::FileAccess : OpenFailure::Damaged;
    }
    return OpenFailure::Other;
}

}  // namespace

DatabaseLocation DatabaseLocation::fromDataFolder(const QString& dataFolder) {
    QString folder = dataFolder;
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    DatabaseLocation location;
    // "host:/path/" names a server; a single letter before the colon is a Windows drive.
    const int colon = folder.indexOf(QLatin1Char(':'));
    if (colon > 1) {
        location.host = folder.left(colon);
        location.file = folder.mid(colon + 1) + QLatin1String(Paths::kDatabaseFileName);
    } else {
        location.file = folder + QLatin1String(Paths::kDatabaseFileName);
    }
    return location;
}

QString DatabaseLocation::displayName() const {
    return embedded() ? file : host + QLatin1Char(':') + file;
}

Database::Database()
    : connectionName_(QStringLiteral("karmo-%1").arg(connectionCounter.fetchAndAddRelaxed(1))),
      reads_(std::make_unique<PreparedReads>(64)) {}

Database::~Database() {
    close();
    QSqlDatabase::removeDatabase(connectionName_);
}

QSqlDatabase Database::connection() const {
    return QSqlDatabase::database(connectionName_, false);
}

bool Database::open(const QString& dataFolder, const DatabaseLogin& login) {
    close();
    location_ = DatabaseLocation::fromDataFolder(dataFolder);
    lastOpenError_.clear();
    lastOpenFailure_ = OpenFailure::None;
    QSqlDatabase db = QSqlDatabase::contains(connectionName_)
                          ? QSqlDatabase::database(connectionName_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName_);
    if (!db.isValid()) {
        lastOpenError_ = QStringLiteral("The Firebird driver (QIBASE) is not available.");
        lastOpenFailure_ = OpenFailure::DriverMissing;
        return false;
    }
    db.setHostName(location_.host);
    db.setDatabaseName(location_.file);
    db.setUserName(login.user);
    db.setPassword(location_.embedded() ? QString() : login.password);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=%1")
                             .arg(login.charset.isEmpty() ? QStringLiteral("UTF8") : login.charset));
    if (location_.embedded() && !QFileInfo::exists(location_.file)) {
        lastOpenError_ = QStringLiteral("The database file does not exist.");
        lastOpenFailure_ = OpenFailure::FileMissing;
        return false;
    }
    if (!db.open()) {
        lastOpenError_ = engineMessage(db.lastError());
        lastOpenFailure_ = diagnoseOpen(location_, login);
        return false;
    }
    return true;
}

void Database::close() {
    // Closing rolls back whatever the driver's transaction held; a read scope has nothing in it.
    readOpen_ = false;
    if (QSqlDatabase::contains(connectionName_)) {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        forgetStatements(!lost_ && db.isOpen());
        endDriverTransaction(db);
        if (db.isOpen())
            db.close();
    } else {
        forgetStatements(false);
    }
    driverTransaction_ = 0;
    depth_ = 0;
    rollbackRequested_ = false;
    conflict_.reset();
    lost_ = false;
    lostMessage_.clear();
    sinceReconnect_.invalidate();
}

bool Database::isOpen() const {
    return !lost_ && connection().isOpen();
}

bool Database::create(const QString& dataFolder, const DatabaseLogin& login, QString* error) {
    const DatabaseLocation location = DatabaseLocation::fromDataFolder(dataFolder);
    if (location.embedded()) {
        if (QFileInfo::exists(location.file)) {
            if (error)
                *error = QStringLiteral("The database file already exists.");
            return false;
        }
        QDir().mkpath(QFileInfo(location.file).absolutePath());
    }
    QString statement = QStringLiteral("CREATE DATABASE %1 USER %2")
                            .arg(quotedLiteral(location.displayName()), quotedLiteral(login.user));
    if (!location.embedded())
        statement += QStringLiteral(" PASSWORD %1").arg(quotedLiteral(login.password));
    statement += QStringLiteral(" PAGE_SIZE 16384 DEFAULT CHARACTER SET UTF8");
    const QByteArray utf8 = statement.toUtf8();

    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    isc_dsql_execute_immediate(status, &db, &tr, 0, utf8.constData(), SQL_DIALECT_V6, nullptr);
    if (FirebirdStatusFailed(status)) {
        if (error)
            *error = FirebirdStatusText(status);
        return false;
    }
    isc_detach_database(status, &db);
    return true;
}

bool Database::setPageBuffers(const QString& dataFolder, const DatabaseLogin& login, int pages,
                              QString* error) {
    const DatabaseLocation location = DatabaseLocation::fromDataFolder(dataFolder);
    QByteArray dpb = loginParameters(location, login);
    dpb.append(char(isc_dpb_set_page_buffers));
    dpb.append(char(4));
    for (int shift = 0; shift < 32; shift += 8)
        dpb.append(char((quint32(pages) >> shift) & 0xFF));
    const QByteArray path = location.displayName().toLocal8Bit();

    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    isc_attach_database(status, 0, path.constData(), &handle, short(dpb.size()), dpb.constData());
    if (FirebirdStatusFailed(status)) {
        if (error)
            *error = FirebirdStatusText(status);
        return false;
    }
    isc_detach_database(status, &handle);
    return true;
}

std::optional<int> Database::pageBuffers() {
    const auto row = selectFirst(Sql("SELECT MON$PAGE_BUFFERS AS pages FROM MON$DATABASE"));
    if (!row || !*row)
        return std::nullopt;
    return (*row)->value(QStringLiteral("pages")).toInt();
}

// ---- Failures ------------------------------------------------------------------------------------

bool Database::attachmentAlive() const {
    const QSqlDatabase db = connection();
    if (!db.isOpen() || !db.driver())
        return false;
    if (db.driver()->handle().metaType() != QMetaType::fromType<isc_db_handle>())
        return true;  // nothing to ask: take it as alive
    isc_db_handle attachment = attachmentOf(db);
    if (!attachment)
        return false;
    const char items[] = {isc_info_attachment_id, isc_info_end};
    char answer[32];
    ISC_STATUS_ARRAY status{};
    isc_database_info(status, &attachment, short(sizeof items), items, short(sizeof answer), answer);
    return !FirebirdStatusFailed(status);
}

Database::Failure Database::classify(const QString& sql, const QSqlError& error) const {
    Failure failure{SqlFailure::Other, sql, engineMessage(error)};
    if (isConflict(error))
        failure.kind = SqlFailure::Conflict;
    else if (isDuplicate(error))
        failure.kind = SqlFailure::DuplicateKey;
    else if (!attachmentAlive())
        failure.kind = SqlFailure::ConnectionLost;
    return failure;
}

void Database::failed(const Failure& failure, bool report) {
    lastFailure_ = failure.kind;
    switch (failure.kind) {
        case SqlFailure::ConnectionLost:
            markLost(failure.message);
            return;
        case SqlFailure::Conflict:
            if (depth_ > 0) {
                // The attempt is doomed: the unit is rolled back and run again, quietly.
                if (!conflict_)
                    conflict_ = failure;
                return;
            }
            break;
        default:
            break;
    }
    if (report && failure.kind != expected_)
        reportFailure(failure.sql, failure.message);
}

bool Database::reconnect() {
    if (!lost_ || depth_ > 0)
        return false;
    if (sinceReconnect_.isValid() && sinceReconnect_.elapsed() < reconnectPauseMs_)
        return false;
    sinceReconnect_.start();
    // The connection keeps its server, file and login: closing drops the dead attachment.
    QSqlDatabase db = connection();
    if (!db.isValid())
        return false;
    forgetStatements(false);
    endDriverTransaction(db);
    db.close();
    if (!db.open())
        return false;
    lost_ = false;
    lostMessage_.clear();
    lastFailure_ = SqlFailure::None;
    if (restoredHandler_)
        restoredHandler_();
    return true;
}

void Database::markLost(const QString& message) {
    if (lost_)
        return;
    lost_ = true;
    lostMessage_ = message;
    forgetStatements(false);
    // The server has ended the transaction with the attachment; the driver still holds its handle,
    // and would refuse to begin another on the attachment made next.
    if (readOpen_) {
        readOpen_ = false;
        QSqlDatabase db = connection();
        endDriverTransaction(db);
    }
    driverTransaction_ = 0;
    sinceReconnect_.start();
    if (lostHandler_)
        runAfterTransaction([handler = lostHandler_, message] { handler(message); });
}

void Database::reportFailure(const QString& sql, const QString& message) {
    if (reporter_)
        reporter_(sql, message);
}

Database::Expecting::Expecting(Database& db, SqlFailure kind) : db_(db), previous_(db.expected_) {
    db.expected_ = kind;
}

Database::Expecting::~Expecting() {
    db_.expected_ = previous_;
}

// ---- Statements ----------------------------------------------------------------------------------

bool Database::statement(const Sql& sql, bool raw, bool report, const Body& body, QString* error,
                         Access access, ReadRows rows) {
    if (access == Access::Write && changesSchema(sql.text()))
        forgetStatements(true);
    if (depth_ > 0)
        return runStatement(sql, raw, report, body, error, rows);
    if (access == Access::Read && readDepth_ > 0) {
        if (!beginRead(sql.text(), report, error))
            return false;
        return runStatement(sql, raw, report, body, error, rows);
    }
    // A unit of its own, so that its commit is checked and a conflict runs it again.
    return runUnit([&] { return runStatement(sql, raw, report, body, error, rows); }, sql.text(), sql.text(),
                   report, error);
}

bool Database::runStatement(const Sql& sql, bool raw, bool report, const Body& body, QString* error,
                            ReadRows rows) {
    lastFailure_ = SqlFailure::None;
    auto fail = [&](const Failure& failure) {
        if (error)
            *error = failure.message;
        failed(failure, report);
        return false;
    };
    if (lost_)
        return fail({SqlFailure::ConnectionLost, sql.text(), lostMessage_});
    if (conflict_)
        return fail(*conflict_);
    if (!connection().isOpen())
        return fail({SqlFailure::NotConnected, sql.text(), kNotConnected});
    if (observer_)
        observer_(sql);

    if ((rows.records || rows.fields) && !raw && driverTransaction_) {
        QSqlError refused;
        switch (reads_->select(attachmentOf(connection()), isc_tr_handle(driverTransaction_), sql, rows,
                               &refused)) {
            case PreparedReads::Outcome::Read:
                return true;
            case PreparedReads::Outcome::Failed:
                return fail(classify(sql.text(), refused));
            case PreparedReads::Outcome::NotHandled:
                break;
        }
    }

    // The driver would wrap a number too large for its place round into another one.
    if (!raw && driverTransaction_) {
        const QString refused =
            reads_->refusedValue(attachmentOf(connection()), isc_tr_handle(driverTransaction_), sql);
        if (!refused.isEmpty())
            return fail({SqlFailure::Other, sql.text(), refused});
    }

    QSqlQuery query(connection());
    query.setForwardOnly(true);
    bool ok = false;
    if (raw) {
        // exec() with the text itself does no placeholder parsing: a colon stays a colon.
        ok = query.exec(sql.text());
    } else if (query.prepare(sql.text())) {
        for (const auto& [name, value] : sql.values())
            query.bindValue(QLatin1Char(':') + name, value);
        ok = query.exec();
    }
    // The driver answers true from exec() when its own commit of the statement failed.
    ok = ok && !query.lastError().isValid() && body(query);
    if (ok)
        return true;
    const Failure failure = classify(sql.text(), query.lastError());
    query.finish();
    return fail(failure);
}

bool Database::runUnit(const std::function<bool()>& work, const QString& beginLabel,
                       const QString& commitLabel, bool report, QString* error) {
    // The driver holds one transaction at a time: a write made while a window reads ends the
    // reads' snapshot first (the reads after it see the write).
    endRead();
    QElapsedTimer elapsed;
    elapsed.start();
    for (int attempt = 1;; ++attempt) {
        if (lost_)
            reconnect();
        QSqlDatabase db = connection();
        if (lost_ || !db.isOpen()) {
            const Failure failure = lost_ ? Failure{SqlFailure::ConnectionLost, beginLabel, lostMessage_}
                                          : Failure{SqlFailure::NotConnected, beginLabel, kNotConnected};
            if (error)
                *error = failure.message;
            failed(failure, report);
            endTransaction();
            return false;
        }
        if (!beginDriverTransaction(db, false)) {
            const Failure failure = classify(beginLabel, db.lastError());
            if (error)
                *error = failure.message;
            failed(failure, report);
            endTransaction();
            return false;
        }
        ++transactionsBegun_;
        depth_ = 1;
        rollbackRequested_ = false;
        conflict_.reset();
        bool ok = false;
        try {
            ok = work();
        } catch (...) {
            db.rollback();
            driverTransaction_ = 0;
            endTransaction();
            throw;
        }
        std::optional<Failure> failure;
        if (ok && !rollbackRequested_ && !conflict_ && !lost_) {
            const bool committed = db.commit();
            driverTransaction_ = 0;
            if (committed) {
                endTransaction();
                lastFailure_ = SqlFailure::None;
                return true;
            }
            failure = classify(commitLabel, db.lastError());
        }
        // After a failed commit the driver has already dropped its handle of the transaction, so
        // this rollback cannot reach it; the one failing commit the schema could meet, a unique
        // index over repeated values, is checked before the index is built.
        db.rollback();
        driverTransaction_ = 0;
        depth_ = 0;
        if (conflict_)
            failure = std::exchange(conflict_, std::nullopt);
        if (failure && failure->kind == SqlFailure::Conflict && !lost_ && attempt < kMaxAttempts &&
            elapsed.elapsed() < kRetryWindowMs) {
            // Let the workstations that met here pick different moments for their next try.
            const int pause = 1 + QRandomGenerator::global()->bounded(qMin(10 * attempt, 200));
            std::this_thread::sleep_for(std::chrono::milliseconds(pause));
            continue;
        }
        if (failure) {
            if (error)
                *error = failure->message;
            failed(*failure, report);
        }
        endTransaction();
        return false;
    }
}

void Database::runAfterTransaction(std::function<void()> fn) {
    if (depth_ > 0)
        afterTransaction_.append(std::move(fn));
    else
        fn();
}

bool Database::beginDriverTransaction(QSqlDatabase& db, bool readOnly) {
    const BegunTransaction begun;
    std::optional<ReadOnlyTransactionRequest> readOnlyRequest;
    if (readOnly)
        readOnlyRequest.emplace();
    if (!db.transaction())
        return false;
    driverTransaction_ = begun.handle();
    reads_->transactionBegun();
    return true;
}

void Database::endDriverTransaction(QSqlDatabase& db) {
    // The driver forgets its handle even when the engine can no longer be told.
    if (db.isOpen())
        db.rollback();
    driverTransaction_ = 0;
}

void Database::forgetStatements(bool attachmentAlive) {
    reads_->clear(attachmentAlive);
}

int Database::keptStatements() const {
    return reads_->size();
}

void Database::endTransaction() {
    depth_ = 0;
    rollbackRequested_ = false;
    conflict_.reset();
    const auto pending = std::exchange(afterTransaction_, {});
    for (const auto& fn : pending)
        fn();
}

bool Database::beginRead(const QString& label, bool report, QString* error) {
    if (readOpen_)
        return true;
    if (lost_)
        reconnect();
    QSqlDatabase db = connection();
    // Without a connection the statement itself fails as it would outside a scope.
    if (lost_ || !db.isOpen())
        return true;
    if (!beginDriverTransaction(db, true)) {
        const Failure failure = classify(label, db.lastError());
        if (error)
            *error = failure.message;
        failed(failure, report);
        return false;
    }
    ++transactionsBegun_;
    readOpen_ = true;
    return true;
}

void Database::endRead() {
    if (!readOpen_)
        return;
    readOpen_ = false;
    driverTransaction_ = 0;
    QSqlDatabase db = connection();
    // Nothing was written in it: a commit that fails loses nothing, and the rollback frees it.
    if (db.isOpen() && !db.commit())
        db.rollback();
}

Database::ReadScope::ReadScope(Database& db) : db_(db) {
    ++db_.readDepth_;
}

Database::ReadScope::~ReadScope() {
    if (--db_.readDepth_ == 0)
        db_.endRead();
}

bool Database::transaction(const std::function<bool()>& work) {
    if (depth_ > 0) {
        ++depth_;
        bool ok = false;
        try {
            ok = work();
        } catch (...) {
            --depth_;
            rollbackRequested_ = true;
            throw;
        }
        --depth_;
        if (!ok)
            rollbackRequested_ = true;
        return ok;
    }
    return runUnit(work, QStringLiteral("SET TRANSACTION"), QStringLiteral("COMMIT"), true, nullptr);
}

std::optional<Rows> Database::select(const Sql& sql) {
    Rows rows;
    const bool ok = statement(
        sql, false, true,
        [&](QSqlQuery& query) {
            rows.clear();
            // Every row shares the first row's field names and descriptions; the driver's record()
            // would make them anew for each row (a few hundred bytes a field).
            QSqlRecord layout;
            while (query.next()) {
                if (rows.isEmpty())
                    layout = query.record();
                QSqlRecord row = layout;
                for (int i = 0; i < layout.count(); ++i)
                    row.setValue(i, query.value(i));
                rows.append(row);
            }
            return !query.lastError().isValid();
        },
        // A read that locks its rows is a write: it needs a unit of its own, with its retries.
        nullptr,
        sql.text().contains(QLatin1String("WITH LOCK"), Qt::CaseInsensitive) ? Access::Write : Access::Read,
        ReadRows{.records = &rows});
    if (!ok)
        return std::nullopt;
    return rows;
}

std::optional<FieldValues> Database::selectFields(const Sql& sql) {
    FieldValues fields;
    const bool ok = statement(
        sql, false, true,
        [&](QSqlQuery& query) {
            fields.assign(size_t(query.record().count()), {});
            while (query.next()) {
                for (size_t i = 0; i < fields.size(); ++i)
                    fields[i] << query.value(int(i));
            }
            return !query.lastError().isValid();
        },
        nullptr, Access::Read, ReadRows{.fields = &fields});
    if (!ok)
        return std::nullopt;
    return fields;
}

bool Database::forEachRow(const Sql& sql, const std::function<bool(const Row&)>& fn) {
    return statement(
        sql, false, true,
        [&](QSqlQuery& query) {
            // One record reused: only the row being handled is held.
            QSqlRecord row;
            bool first = true;
            while (query.next()) {
                if (first)
                    row = query.record();
                else
                    for (int i = 0; i < row.count(); ++i)
                        row.setValue(i, query.value(i));
                first = false;
                if (!fn(row))
                    return true;
            }
            return !query.lastError().isValid();
        },
        // A unit of its own even in a read scope: `fn` may write while the rows are read, and
        // its writes join the unit instead of ending the transaction the rows come from.
        nullptr);
}

std::optional<std::optional<Row>> Database::selectFirst(const Sql& sql) {
    auto rows = select(sql);
    if (!rows)
        return std::nullopt;
    if (rows->isEmpty())
        return std::optional<Row>{};
    return std::optional<Row>{rows->first()};
}

std::optional<int> Database::execute(const Sql& sql) {
    int affected = 0;
    const bool ok = statement(
        sql, false, true,
        [&](QSqlQuery& query) {
            affected = query.numRowsAffected();
            return true;
        },
        nullptr);
    if (!ok)
        return std::nullopt;
    return affected;
}

std::optional<Row> Database::executeReturning(const Sql& sql) {
    Row row;
    const bool ok = statement(
        sql, false, true,
        [&](QSqlQuery& query) {
            // The driver would hand the one row out again on every fetch.
            row = query.next() ? query.record() : Row();
            return !query.lastError().isValid();
        },
        nullptr);
    if (!ok)
        return std::nullopt;
    return row;
}

std::optional<qint64> Database::insertReturningId(const Sql& sql) {
    const std::optional<Row> row = executeReturning(sql);
    if (!row)
        return std::nullopt;
    if (row->isEmpty() || row->value(0).isNull()) {
        lastFailure_ = SqlFailure::Other;
        reportFailure(sql.text(), QStringLiteral("The statement returned no id."));
        return std::nullopt;
    }
    return row->value(0).toLongLong();
}

bool Database::executeRaw(const QString& text, QString* error) {
    return statement(
        Sql(text), true, false, [](QSqlQuery&) { return true; }, error);
}

bool Database::executeQuietly(const Sql& sql, QString* error) {
    return statement(
        sql, false, false, [](QSqlQuery&) { return true; }, error);
}

std::optional<QSqlRecord> Database::describe(const Sql& sql, QString* error) {
    QSqlRecord record;
    const bool ok = statement(
        sql, false, false,
        [&](QSqlQuery& query) {
            record = query.record();
            return true;
        },
        error, Access::Read);
    if (!ok)
        return std::nullopt;
    return record;
}

void Database::prepareAhead(const QStringList& texts) {
    if (lost_ || texts.isEmpty() || !connection().isOpen())
        return;
    const ReadScope reads(*this);
    if (depth_ == 0 && !beginRead(texts.first(), false, nullptr))
        return;
    if (!driverTransaction_)
        return;
    for (const QString& text : texts)
        reads_->prepare(attachmentOf(connection()), isc_tr_handle(driverTransaction_), text);
}

QSqlQueryModel* Database::queryModel(const Sql& sql, QObject* parent) {
    lastFailure_ = SqlFailure::None;
    if (lost_) {
        lastFailure_ = SqlFailure::ConnectionLost;
        return nullptr;
    }
    if (!connection().isOpen()) {
        failed({SqlFailure::NotConnected, sql.text(), kNotConnected}, true);
        return nullptr;
    }
    if (depth_ == 0 && readDepth_ > 0 && !beginRead(sql.text(), true, nullptr))
        return nullptr;
    QSqlQuery query(connection());
    bool ok = query.prepare(sql.text());
    if (ok) {
        for (const auto& [name, value] : sql.values())
            query.bindValue(QLatin1Char(':') + name, value);
        ok = query.exec() && !query.lastError().isValid();
    }
    if (!ok) {
        failed(classify(sql.text(), query.lastError()), true);
        return nullptr;
    }
    auto* model = new QSqlQueryModel(parent);
    model->setQuery(std::move(query));
    while (model->canFetchMore())
        model->fetchMore();
    return model;
}

}  // namespace karmo
