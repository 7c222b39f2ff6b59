#include "core/db/database.h"

#include <ibase.h>

#include <QAtomicInt>
#include <QDir>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <utility>

#include "core/base/paths.h"

namespace karmo {

namespace {

QAtomicInt connectionCounter;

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

QString statusText(const ISC_STATUS* status) {
    QString text;
    char buffer[1024];
    const ISC_STATUS* vector = status;
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QString::fromUtf8(buffer);
    }
    return text;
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
    : connectionName_(QStringLiteral("karmo-%1").arg(connectionCounter.fetchAndAddRelaxed(1))) {}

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
    QSqlDatabase db = QSqlDatabase::contains(connectionName_)
                          ? QSqlDatabase::database(connectionName_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName_);
    if (!db.isValid()) {
        lastOpenError_ = QStringLiteral("The Firebird driver (QIBASE) is not available.");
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
        return false;
    }
    if (!db.open()) {
        lastOpenError_ = engineMessage(db.lastError());
        return false;
    }
    return true;
}

void Database::close() {
    if (QSqlDatabase::contains(connectionName_)) {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isOpen())
            db.close();
    }
    transactionDepth_ = 0;
    rollbackRequested_ = false;
}

bool Database::isOpen() const {
    return connection().isOpen();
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
    if (status[0] == 1 && status[1]) {
        if (error)
            *error = statusText(status);
        return false;
    }
    isc_detach_database(status, &db);
    return true;
}

bool Database::prepareAndRun(QSqlQuery& query, const Sql& sql, QString* error) {
    if (!isOpen()) {
        if (error)
            *error = QStringLiteral("The database is not connected.");
        return false;
    }
    query.setForwardOnly(true);
    if (!query.prepare(sql.text())) {
        if (error)
            *error = engineMessage(query.lastError());
        return false;
    }
    for (const auto& [name, value] : sql.values())
        query.bindValue(QLatin1Char(':') + name, value);
    if (!query.exec()) {
        if (error)
            *error = engineMessage(query.lastError());
        return false;
    }
    return true;
}

void Database::reportFailure(const QString& sql, const QString& message) {
    if (reporter_)
        reporter_(sql, message);
}

std::optional<Rows> Database::select(const Sql& sql) {
    Rows rows;
    QString error;
    {
        QSqlQuery query(connection());
        if (!prepareAndRun(query, sql, &error)) {
            query.finish();
            reportFailure(sql.text(), error);
            return std::nullopt;
        }
        while (query.next())
            rows.append(query.record());
        if (query.lastError().isValid()) {
            error = engineMessage(query.lastError());
            query.finish();
            reportFailure(sql.text(), error);
            return std::nullopt;
        }
        // Finishing the query commits its own transaction in autocommit mode.
        query.finish();
    }
    return rows;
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
    QString error;
    int affected = 0;
    {
        QSqlQuery query(connection());
        if (!prepareAndRun(query, sql, &error)) {
            query.finish();
            reportFailure(sql.text(), error);
            return std::nullopt;
        }
        affected = query.numRowsAffected();
        query.finish();
    }
    return affected;
}

std::optional<qint64> Database::insertReturningId(const Sql& sql) {
    QString error;
    std::optional<qint64> id;
    {
        QSqlQuery query(connection());
        if (!prepareAndRun(query, sql, &error)) {
            query.finish();
            reportFailure(sql.text(), error);
            return std::nullopt;
        }
        // A RETURNING statement yields exactly one row; the driver would keep repeating it.
        if (query.next())
            id = query.value(0).toLongLong();
        query.finish();
    }
    if (!id)
        reportFailure(sql.text(), QStringLiteral("The statement returned no id."));
    return id;
}

void Database::runAfterTransaction(std::function<void()> fn) {
    if (transactionDepth_ > 0)
        afterTransaction_.append(std::move(fn));
    else
        fn();
}

void Database::endTransaction() {
    transactionDepth_ = 0;
    rollbackRequested_ = false;
    const auto pending = std::exchange(afterTransaction_, {});
    for (const auto& fn : pending)
        fn();
}

bool Database::transaction(const std::function<bool()>& work) {
    if (transactionDepth_ > 0) {
        ++transactionDepth_;
        bool ok = false;
        try {
            ok = work();
        } catch (...) {
            --transactionDepth_;
            rollbackRequested_ = true;
            throw;
        }
        --transactionDepth_;
        if (!ok)
            rollbackRequested_ = true;
        return ok;
    }
    QSqlDatabase db = connection();
    if (!db.isOpen() || !db.transaction()) {
        reportFailure(QStringLiteral("SET TRANSACTION"), engineMessage(db.lastError()));
        return false;
    }
    transactionDepth_ = 1;
    rollbackRequested_ = false;
    bool ok = false;
    try {
        ok = work();
    } catch (...) {
        db.rollback();
        endTransaction();
        throw;
    }
    if (ok && !rollbackRequested_) {
        if (db.commit()) {
            endTransaction();
            return true;
        }
        const QString message = engineMessage(db.lastError());
        db.rollback();
        endTransaction();
        reportFailure(QStringLiteral("COMMIT"), message);
        return false;
    }
    db.rollback();
    endTransaction();
    return false;
}

bool Database::executeRaw(const QString& text, QString* error) {
    if (!isOpen()) {
        if (error)
            *error = QStringLiteral("The database is not connected.");
        return false;
    }
    QSqlQuery query(connection());
    // exec() with the text itself does no placeholder parsing: a colon stays a colon.
    if (!query.exec(text)) {
        if (error)
            *error = engineMessage(query.lastError());
        query.finish();
        return false;
    }
    query.finish();
    return true;
}

bool Database::executeQuietly(const Sql& sql, QString* error) {
    QSqlQuery query(connection());
    const bool ok = prepareAndRun(query, sql, error);
    query.finish();
    return ok;
}

std::optional<QSqlRecord> Database::describe(const Sql& sql, QString* error) {
    QSqlQuery query(connection());
    if (!prepareAndRun(query, sql, error)) {
        query.finish();
        return std::nullopt;
    }
    QSqlRecord record = query.record();
    query.finish();
    return record;
}

QSqlQueryModel* Database::queryModel(const Sql& sql, QObject* parent) {
    QString error;
    QSqlQuery query(connection());
    if (!isOpen()) {
        reportFailure(sql.text(), QStringLiteral("The database is not connected."));
        return nullptr;
    }
    if (!query.prepare(sql.text())) {
        reportFailure(sql.text(), engineMessage(query.lastError()));
        return nullptr;
    }
    for (const auto& [name, value] : sql.values())
        query.bindValue(QLatin1Char(':') + name, value);
    if (!query.exec()) {
        reportFailure(sql.text(), engineMessage(query.lastError()));
        return nullptr;
    }
    auto* model = new QSqlQueryModel(parent);
    model->setQuery(std::move(query));
    while (model->canFetchMore())
        model->fetchMore();
    return model;
}

}  // namespace karmo
