#include "core/db/prepared_reads.h"

#include <iberror.h>

#include <QDateTime>
#include <QSqlField>
#include <QVariant>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core/db/database.h"
#include "core/db/firebird_status.h"
#include "core/db/firebird_values.h"

namespace karmo {

namespace {

constexpr unsigned short kDialect = SQL_DIALECT_V6;

// The engine's text of a failure, as the driver words it, so that a failure reads (and is told
// apart: conflicts, duplicates, a lost connection) the same whichever of the two ran the statement.
QSqlError engineError(const ISC_STATUS* status, const char* what) {
    return QSqlError(QString::fromLatin1(what), FirebirdStatusText(status, QLatin1StringView(" - ")),
                     QSqlError::StatementError, QString::number(isc_sqlcode(status)));
}

// What select() says of a statement that is not a SELECT, before it runs: Qt's driver would hand
// the one row of an INSERT, UPDATE or DELETE ... RETURNING (or of EXECUTE PROCEDURE) out again at
// every fetch, for ever.
QSqlError notASelect() {
    return QSqlError(
        QStringLiteral("Not a SELECT"),
        QStringLiteral("The statement is not a SELECT, and only a SELECT's rows are read here: "
                       "an INSERT, UPDATE or DELETE ... RETURNING runs through executeReturning."),
        QSqlError::StatementError);
}

// Whether a failure is what a kept statement meets when a column it reads was changed since it was
// prepared: its place keeps the old type and width, and a value that no longer fits it (a longer
// text, a larger number, a text where a number was) is refused as it is fetched. The same codes
// come from a statement's own conversions, so they tell of a change only together with the tables'
// formats (PreparedReads::formatsChanged).
bool tellsOfChangedColumn(const ISC_STATUS* status) {
    for (int i = 0; i < ISC_STATUS_LENGTH - 1 && status[i] != isc_arg_end;) {
        if (status[i] == isc_arg_gds &&
            (status[i + 1] == isc_string_truncation || status[i + 1] == isc_numeric_out_of_range ||
             status[i + 1] == isc_convert_error))
            return true;
        i += status[i] == isc_arg_cstring ? 3 : 2;
    }
    return false;
}

int baseType(const XSQLVAR& v) {
    return v.sqltype & ~1;
}

// The type of a column's values, as the driver gives it.
QMetaType columnType(const XSQLVAR& v) {
    const bool scaled = v.sqlscale < 0;
    switch (baseType(v)) {
        case SQL_TEXT:
        case SQL_VARYING:
            return QMetaType::fromType<QString>();
        case SQL_SHORT:
        case SQL_LONG:
            return scaled ? QMetaType::fromType<double>() : QMetaType::fromType<int>();
        case SQL_INT64:
            return scaled ? QMetaType::fromType<double>() : QMetaType::fromType<qlonglong>();
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return QMetaType::fromType<double>();
        case SQL_TIMESTAMP:
            return QMetaType::fromType<QDateTime>();
        case SQL_TYPE_DATE:
            return QMetaType::fromType<QDate>();
        case SQL_TYPE_TIME:
            return QMetaType::fromType<QTime>();
        case SQL_BLOB:
            return QMetaType::fromType<QByteArray>();
        case SQL_BOOLEAN:
            return QMetaType::fromType<bool>();
        default:
            return QMetaType();
    }
}

// The bytes a value of the column takes in the row buffer.
int valueSize(const XSQLVAR& v) {
    return baseType(v) == SQL_VARYING ? v.sqllen + int(sizeof(short)) : v.sqllen;
}

bool readableParameter(int type) {
    switch (type) {
        case SQL_TEXT:
        case SQL_VARYING:
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_TIMESTAMP:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_BOOLEAN:
        case SQL_NULL:
            return true;
        default:
            return false;  // blobs and arrays are written through the driver
    }
}

// Lays the described values out in one buffer, each at an offset aligned for any of its types,
// and points the descriptions at their places and null indicators.
void placeValues(XSQLDA* da, std::vector<char>& data, std::vector<short>& nulls) {
    std::vector<size_t> offsets(size_t(da->sqld));
    size_t size = 0;
    for (int i = 0; i < da->sqld; ++i) {
        offsets[size_t(i)] = size;
        size += (size_t(qMax(valueSize(da->sqlvar[i]), 1)) + 7) & ~size_t(7);
    }
    data.assign(qMax<size_t>(size, 8), 0);
    nulls.assign(size_t(qMax<int>(da->sqld, 1)), 0);
    for (int i = 0; i < da->sqld; ++i) {
        da->sqlvar[i].sqldata = data.data() + offsets[size_t(i)];
        da->sqlvar[i].sqlind = &nulls[size_t(i)];
    }
}

// The UTF-8 of `text`, cut to at most `limit` bytes at a character's boundary, as the driver cuts
// a value longer than its place (short of splitting a character); the engine refuses a text with
// more characters than its column holds.
QByteArray utf8Within(const QString& text, int limit) {
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= limit)
        return bytes;
    int end = limit;
    while (end > 0 && (uchar(bytes.at(end)) & 0xC0) == 0x80)
        --end;
    bytes.truncate(end);
    return bytes;
}

// Whether the driver binds `value` as NULL: besides an empty QVariant, the null-like values of Qt's
// types (which QVariant::isNull() no longer counts as null).
bool boundAsNull(const QVariant& value) {
    if (value.isNull())
        return true;
    switch (value.typeId()) {
        case QMetaType::QString:
            return value.toString().isNull();
        case QMetaType::QByteArray:
            return value.toByteArray().isNull();
        case QMetaType::QDate:
            return !value.toDate().isValid();
        case QMetaType::QTime:
            return !value.toTime().isValid();
        case QMetaType::QDateTime:
            return !value.toDateTime().isValid();
        default:
            return false;
    }
}

// The value bound last to `name`; a name never bound is NULL.
QVariant boundValue(const Sql& sql, const QString& name) {
    QVariant value;
    for (const auto& [bound, boundValue] : sql.values()) {
        if (bound == name)
            value = boundValue;
    }
    return value;
}

bool isIntegral(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
    }
}

bool isUnsigned(const QVariant& value) {
    return value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong ||
           value.typeId() == QMetaType::UInt;
}

// `units` of a place with `decimals` decimal places, written out exactly.
QString placeNumber(qint64 units, int decimals) {
    const quint64 magnitude = units < 0 ? quint64(-(units + 1)) + 1 : quint64(units);
    QString text = QString::number(magnitude);
    if (decimals > 0) {
        text = text.rightJustified(decimals + 1, QLatin1Char('0'));
        text.insert(text.size() - decimals, QLatin1Char('.'));
    }
    return units < 0 ? QLatin1Char('-') + text : text;
}

// Why `value` does not fit the place `v` called `name`: a whole or scaled number beyond what the
// place holds, which would be wrapped round into another number. Empty when it fits, and for any
// other place or value (a text that is no number goes in as the driver puts it).
QString refusal(const XSQLVAR& v, const QString& name, const QVariant& value) {
    int bits = 0;
    switch (v.sqltype & ~1) {
        case SQL_SHORT:
            bits = 16;
            break;
        case SQL_LONG:
            bits = 32;
            break;
        case SQL_INT64:
            bits = 64;
            break;
        default:
            return {};
    }
    if (boundAsNull(value))
        return {};
    const int decimals = -qMin<int>(v.sqlscale, 0);
    const qint64 highest = bits == 64 ? std::numeric_limits<qint64>::max() : (qint64(1) << (bits - 1)) - 1;
    bool fits = true;
    if (isIntegral(value) && decimals == 0) {
        // Compared whole: a double would round the largest of them.
        if (isUnsigned(value)) {
            fits = value.toULongLong() <= quint64(highest);
        } else {
            const qlonglong n = value.toLongLong();
            fits = n >= -highest - 1 && n <= highest;
        }
    } else {
        bool number = isIntegral(value);
        const double given = !number             ? value.toDouble(&number)
                             : isUnsigned(value) ? double(value.toULongLong())
                                                 : double(value.toLongLong());
        if (!number)
            return {};
        // As the value is put: in the place's units, rounded.
        const double units = std::floor(0.5 + given * std::pow(10.0, decimals));
        const double limit = std::ldexp(1.0, bits - 1);
        fits = std::isfinite(units) && units >= -limit && units < limit;
    }
    if (fits)
        return {};
    return QStringLiteral(
               "numeric value is out of range: %1 does not fit the place :%2, which holds %3 to %4")
        .arg(value.toString(), name, placeNumber(-highest - 1, decimals), placeNumber(highest, decimals));
}

// A value the statement's places cannot take, as the engine's own refusal would read.
QSqlError valueRefused(const QString& why) {
    return QSqlError(QStringLiteral("Unable to execute query"), why, QSqlError::StatementError,
                     QStringLiteral("-802"));
}

}  // namespace

PositionalText ToPositional(const QString& text) {
    PositionalText result;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    auto nameChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? n : close + 1;
            out += QStringView(text).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('-') && i + 1 < n && text.at(i + 1) == QLatin1Char('-')) {
            const qsizetype close = text.indexOf(QLatin1Char('\n'), i);
            const qsizetype end = close < 0 ? n : close;
            out += QStringView(text).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('*')) {
            const qsizetype close = text.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype end = close < 0 ? n : close + 2;
            out += QStringView(text).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char(':') && (i == 0 || text.at(i - 1) != QLatin1Char(':')) && i + 1 < n &&
                   nameChar(text.at(i + 1))) {
            qsizetype end = i + 1;
            while (end < n && nameChar(text.at(end)))
                ++end;
            result.names << text.mid(i + 1, end - i - 1);
            out += QLatin1Char('?');
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    result.text = out.toUtf8();
    return result;
}

// Room for `count` column descriptions.
struct PreparedReads::Descriptions {
    std::vector<char> storage;
    void make(int count) {
        count = qMax(count, 1);
        storage.assign(XSQLDA_LENGTH(count), 0);
        da()->version = SQLDA_VERSION1;
        da()->sqln = short(count);
    }
    XSQLDA* da() { return reinterpret_cast<XSQLDA*>(storage.data()); }
};

struct PreparedReads::Statement {
    QString text;
    isc_stmt_handle handle = 0;
    QStringList names;  // the value of each place, by its name
    Descriptions in;
    Descriptions out;
    std::vector<char> inData;
    std::vector<short> inNulls;
    std::vector<char> outData;
    std::vector<short> outNulls;
    QSqlRecord layout;

    void drop(bool release) {
        if (handle && release) {
            ISC_STATUS_ARRAY status{};
            isc_dsql_free_statement(status, &handle, DSQL_drop);
        }
        handle = 0;
    }
};

// The places of a statement the driver runs: each one's name and description.
struct PreparedReads::Places {
    QStringList names;
    std::vector<XSQLVAR> described;
};

namespace {

// What tells that the tables have changed: every change of a table's columns (one added, dropped,
// widened or given another type) raises its format number, and adding or dropping a table changes
// their count.
const char kFormatsSql[] = "SELECT COUNT(*), COALESCE(SUM(RDB$FORMAT), 0) FROM RDB$RELATIONS";

void clearRows(ReadRows rows) {
    if (rows.records)
        rows.records->clear();
    if (rows.fields)
        rows.fields->clear();
}

}  // namespace

PreparedReads::PreparedReads(int capacity) : capacity_(qMax(capacity, 1)) {}

PreparedReads::~PreparedReads() {
    clear();
}

void PreparedReads::clear(bool attachmentAlive) {
    for (auto& statement : entries_)
        statement->drop(attachmentAlive);
    entries_.clear();
    byText_.clear();
    places_.clear();
    if (formatsHandle_ && attachmentAlive) {
        ISC_STATUS_ARRAY status{};
        isc_dsql_free_statement(status, &formatsHandle_, DSQL_drop);
    }
    formatsHandle_ = 0;
    formats_.clear();
    formatsChecked_ = false;
}

void PreparedReads::forget(Statement* statement) {
    const auto found = byText_.find(statement->text);
    if (found == byText_.end())
        return;
    const Entries::iterator entry = found.value();
    byText_.erase(found);
    (*entry)->drop(true);
    entries_.erase(entry);
}

QByteArray PreparedReads::formats(isc_db_handle attachment, isc_tr_handle transaction) {
    ISC_STATUS_ARRAY status{};
    auto failed = [&] {
        if (formatsHandle_)
            isc_dsql_free_statement(status, &formatsHandle_, DSQL_drop);
        formatsHandle_ = 0;
        return QByteArray();
    };
    if (!formatsHandle_) {
        isc_dsql_allocate_statement(status, &attachment, &formatsHandle_);
        if (FirebirdStatusFailed(status)) {
            formatsHandle_ = 0;
            return {};
        }
        isc_dsql_prepare(status, &transaction, &formatsHandle_, 0, kFormatsSql, kDialect, nullptr);
        if (FirebirdStatusFailed(status))
            return failed();
    }
    ISC_INT64 values[2] = {};
    short nulls[2] = {};
    Descriptions out;
    out.make(2);
    out.da()->sqld = 2;
    for (int i = 0; i < 2; ++i) {
        XSQLVAR& v = out.da()->sqlvar[i];
        v.sqltype = SQL_INT64 | 1;
        v.sqlscale = 0;
        v.sqllen = sizeof(ISC_INT64);
        v.sqldata = reinterpret_cast<char*>(&values[i]);
        v.sqlind = &nulls[i];
    }
    // One row, fetched with the execution itself.
    isc_dsql_execute2(status, &transaction, &formatsHandle_, kDialect, nullptr, out.da());
    if (FirebirdStatusFailed(status))
        return failed();
    return QByteArray(reinterpret_cast<const char*>(values), sizeof values);
}

void PreparedReads::checkFormats(isc_db_handle attachment, isc_tr_handle transaction) {
    formatsChecked_ = true;
    const QByteArray now = formats(attachment, transaction);
    if (!now.isEmpty() && now == formats_)
        return;
    // Prepared against other tables than there are now (or tables not known to be the same).
    forgetStatements();
    formats_ = now;
}

bool PreparedReads::formatsChanged(isc_db_handle attachment, isc_tr_handle transaction) {
    const QByteArray now = formats(attachment, transaction);
    if (now.isEmpty() || now == formats_)
        return false;
    forgetStatements();
    formats_ = now;
    return true;
}

void PreparedReads::forgetStatements() {
    for (auto& statement : entries_)
        statement->drop(true);
    entries_.clear();
    byText_.clear();
    places_.clear();
}

PreparedReads::Statement* PreparedReads::statementFor(isc_db_handle attachment, isc_tr_handle transaction,
                                                      const QString& text, QSqlError* error, bool* fresh) {
    if (fresh)
        *fresh = false;
    if (!formatsChecked_ && (formats_.isEmpty() || byText_.contains(text)))
        checkFormats(attachment, transaction);
    if (const auto found = byText_.constFind(text); found != byText_.constEnd()) {
        entries_.splice(entries_.begin(), entries_, found.value());
        return entries_.front().get();
    }
    if (const auto found = notHandled_.constFind(text); found != notHandled_.constEnd()) {
        if (!found.value() && error)
            *error = notASelect();
        return nullptr;
    }
    if (notHandled_.size() > 4 * capacity_)
        notHandled_.clear();
    if (fresh)
        *fresh = true;

    auto statement = std::make_unique<Statement>();
    statement->text = text;
    const PositionalText positional = ToPositional(text);
    statement->names = positional.names;
    ISC_STATUS_ARRAY status{};
    auto refused = [&](const char* what) {
        if (error)
            *error = engineError(status, what);
        statement->drop(true);
        return nullptr;
    };
    isc_dsql_allocate_statement(status, &attachment, &statement->handle);
    if (FirebirdStatusFailed(status))
        return refused("Could not allocate statement");
    statement->out.make(16);
    isc_dsql_prepare(status, &transaction, &statement->handle, 0, positional.text.constData(), kDialect,
                     statement->out.da());
    if (FirebirdStatusFailed(status))
        return refused("Could not prepare statement");

    auto leaveToDriver = [&] {
        notHandled_.insert(text, true);
        statement->drop(true);
        return nullptr;
    };
    const char item = isc_info_sql_stmt_type;
    char answer[16] = {};
    isc_dsql_sql_info(status, &statement->handle, 1, &item, sizeof answer, answer);
    if (FirebirdStatusFailed(status) || answer[0] != isc_info_sql_stmt_type)
        return leaveToDriver();
    const short length = short(isc_vax_integer(answer + 1, 2));
    switch (isc_vax_integer(answer + 3, length)) {
        case isc_info_sql_stmt_select:
            break;
        case isc_info_sql_stmt_select_for_upd:  // a read that locks its rows
            return leaveToDriver();
        default:
            notHandled_.insert(text, false);
            if (error)
                *error = notASelect();
            statement->drop(true);
            return nullptr;
    }

    XSQLDA* out = statement->out.da();
    if (out->sqld > out->sqln) {
        statement->out.make(out->sqld);
        out = statement->out.da();
        isc_dsql_describe(status, &statement->handle, kDialect, out);
        if (FirebirdStatusFailed(status))
            return refused("Could not describe statement");
    }
    for (int i = 0; i < out->sqld; ++i) {
        const XSQLVAR& v = out->sqlvar[i];
        const QMetaType type = columnType(v);
        if (!type.isValid())
            return leaveToDriver();
        QSqlField field(QString::fromUtf8(v.aliasname, v.aliasname_length).simplified(), type,
                        QString::fromUtf8(v.relname, v.relname_length));
        field.setLength(v.sqllen);
        field.setPrecision(qAbs(v.sqlscale));
        field.setRequiredStatus((v.sqltype & 1) ? QSqlField::Optional : QSqlField::Required);
        field.setValue(QVariant(type));
        statement->layout.append(field);
    }
    placeValues(out, statement->outData, statement->outNulls);

    statement->in.make(qMax(int(statement->names.size()), 1));
    XSQLDA* in = statement->in.da();
    isc_dsql_describe_bind(status, &statement->handle, kDialect, in);
    if (FirebirdStatusFailed(status))
        return refused("Could not describe input statement");
    if (in->sqld > in->sqln) {
        statement->in.make(in->sqld);
        in = statement->in.da();
        isc_dsql_describe_bind(status, &statement->handle, kDialect, in);
        if (FirebirdStatusFailed(status))
            return refused("Could not describe input statement");
    }
    if (in->sqld != statement->names.size())
        return leaveToDriver();
    for (int i = 0; i < in->sqld; ++i) {
        XSQLVAR& v = in->sqlvar[i];
        if (!readableParameter(baseType(v)))
            return leaveToDriver();
        // Texts go as VARCHARs of their own length, which the engine fits to the place; every
        // place may be NULL.
        if (baseType(v) == SQL_TEXT)
            v.sqltype = SQL_VARYING;
        v.sqltype |= 1;
    }
    placeValues(in, statement->inData, statement->inNulls);

    if (int(entries_.size()) >= capacity_) {
        entries_.back()->drop(true);
        byText_.remove(entries_.back()->text);
        entries_.pop_back();
    }
    entries_.push_front(std::move(statement));
    byText_.insert(text, entries_.begin());
    return entries_.front().get();
}

void PreparedReads::prepare(isc_db_handle attachment, isc_tr_handle transaction, const QString& text) {
    statementFor(attachment, transaction, text, nullptr);
}

QString PreparedReads::refusedValue(isc_db_handle attachment, isc_tr_handle transaction, const Sql& sql) {
    if (sql.values().isEmpty())
        return {};
    auto found = places_.constFind(sql.text());
    if (found == places_.constEnd()) {
        // Described once: prepared through the client API and dropped again.
        ISC_STATUS_ARRAY status{};
        isc_stmt_handle handle = 0;
        isc_dsql_allocate_statement(status, &attachment, &handle);
        if (FirebirdStatusFailed(status))
            return {};
        const PositionalText positional = ToPositional(sql.text());
        auto places = std::make_shared<Places>();
        Descriptions in;
        in.make(qMax(int(positional.names.size()), 1));
        isc_dsql_prepare(status, &transaction, &handle, 0, positional.text.constData(), kDialect, nullptr);
        if (!FirebirdStatusFailed(status))
            isc_dsql_describe_bind(status, &handle, kDialect, in.da());
        const bool described = !FirebirdStatusFailed(status);
        ISC_STATUS_ARRAY freeing{};
        isc_dsql_free_statement(freeing, &handle, DSQL_drop);
        // The engine's failure is the driver's to report.
        if (!described)
            return {};
        // Places the names do not match (more than were described) are not checked.
        if (in.da()->sqld == positional.names.size() && in.da()->sqld <= in.da()->sqln) {
            places->names = positional.names;
            places->described.assign(in.da()->sqlvar, in.da()->sqlvar + in.da()->sqld);
        }
        if (places_.size() > 4 * capacity_)
            places_.clear();
        found = places_.insert(sql.text(), std::move(places));
    }
    const Places& places = **found;
    for (qsizetype i = 0; i < places.names.size(); ++i) {
        const QString why =
            refusal(places.described[size_t(i)], places.names.at(i), boundValue(sql, places.names.at(i)));
        if (!why.isEmpty())
            return why;
    }
    return {};
}

namespace {

// Puts one value into its place, converted as the driver converts it for a place of that type.
void putValue(XSQLVAR& v, const QVariant& value) {
    if (boundAsNull(value)) {
        *v.sqlind = -1;
        return;
    }
    *v.sqlind = 0;
    char* data = v.sqldata;
    auto scaled = [&] { return std::floor(0.5 + value.toDouble() * std::pow(10.0, double(-v.sqlscale))); };
    auto put = [data](auto n) { std::memcpy(data, &n, sizeof n); };
    switch (baseType(v)) {
        case SQL_SHORT:
            put(v.sqlscale < 0 ? short(scaled()) : short(value.toInt()));
            break;
        case SQL_LONG:
            put(v.sqlscale < 0 ? qint32(scaled()) : qint32(value.toInt()));
            break;
        case SQL_INT64:
            put(v.sqlscale < 0 ? qint64(scaled()) : qint64(value.toLongLong()));
            break;
        case SQL_FLOAT:
            put(float(value.toDouble()));
            break;
        case SQL_DOUBLE:
            put(value.toDouble());
            break;
        case SQL_TIMESTAMP: {
            const QDateTime at = value.toDateTime();
            put(ISC_TIMESTAMP{FirebirdDate(at.date()), FirebirdTime(at.time())});
            break;
        }
        case SQL_TYPE_DATE:
            put(FirebirdDate(value.toDate()));
            break;
        case SQL_TYPE_TIME:
            put(FirebirdTime(value.toTime()));
            break;
        case SQL_VARYING: {
            const QByteArray bytes = utf8Within(value.toString(), v.sqllen);
            const short length = short(bytes.size());
            std::memcpy(data, &length, sizeof length);
            std::memcpy(data + sizeof length, bytes.constData(), size_t(bytes.size()));
            break;
        }
        case SQL_BOOLEAN:
            *data = value.toBool() ? FB_TRUE : FB_FALSE;
            break;
        default:  // SQL_NULL: only whether the value is given counts
            break;
    }
}

}  // namespace

PreparedReads::Outcome PreparedReads::select(isc_db_handle attachment, isc_tr_handle transaction,
                                             const Sql& sql, ReadRows rows, QSqlError* error) {
    clearRows(rows);
    for (bool again = false;; again = true) {
        QSqlError prepareError;
        bool fresh = false;
        Statement* statement = statementFor(attachment, transaction, sql.text(), &prepareError, &fresh);
        if (!statement) {
            if (!prepareError.isValid())
                return Outcome::NotHandled;
            *error = prepareError;
            return Outcome::Failed;
        }
        XSQLDA* in = statement->in.da();
        for (int i = 0; i < in->sqld; ++i) {
            const QString& name = statement->names.at(i);
            const QVariant value = boundValue(sql, name);
            if (const QString why = refusal(in->sqlvar[i], name, value); !why.isEmpty()) {
                *error = valueRefused(why);
                return Outcome::Failed;
            }
            putValue(in->sqlvar[i], value);
        }
        bool changedColumn = false;
        const Outcome outcome = run(attachment, transaction, *statement, rows, error, &changedColumn);
        // A statement kept from before may have been prepared against a table another connection
        // has changed since, and then fails on a value that no longer fits its place: prepared anew,
        // it runs once more before its failure counts. Any other failure is its own and is reported
        // as it is: the read has run, with whatever it did (a sequence stepped, a procedure's
        // writes), and runs no second time.
        if (outcome == Outcome::Read || fresh || again || !changedColumn ||
            !formatsChanged(attachment, transaction))
            return outcome;
    }
}

PreparedReads::Outcome PreparedReads::run(isc_db_handle attachment, isc_tr_handle transaction,
                                          Statement& statement, ReadRows rows, QSqlError* error,
                                          bool* changedColumn) {
    ISC_STATUS_ARRAY status{};
    auto failed = [&](const char* what) {
        *error = engineError(status, what);
        *changedColumn = tellsOfChangedColumn(status);
        clearRows(rows);
        forget(&statement);
        return Outcome::Failed;
    };
    XSQLDA* in = statement.in.da();
    isc_dsql_execute(status, &transaction, &statement.handle, kDialect, in->sqld > 0 ? in : nullptr);
    if (FirebirdStatusFailed(status))
        return failed("Unable to execute query");

    XSQLDA* out = statement.out.da();
    const int columns = out->sqld;
    // A NULL is the layout's value: a null of the column's type.
    QList<QVariant> nulls;
    if (rows.fields) {
        rows.fields->assign(size_t(columns), {});
        for (int i = 0; i < columns; ++i)
            nulls << statement.layout.value(i);
    }
    ISC_STATUS fetched = 0;
    while ((fetched = isc_dsql_fetch(status, &statement.handle, kDialect, out)) == 0) {
        std::optional<QSqlRecord> row;
        if (rows.records)
            row.emplace(statement.layout);
        for (int i = 0; i < columns; ++i) {
            const XSQLVAR& v = out->sqlvar[i];
            QVariant value;
            if ((v.sqltype & 1) && *v.sqlind) {
                if (rows.records)
                    continue;
                value = nulls.at(i);
            } else if (baseType(v) != SQL_BLOB) {
                value = FirebirdColumnValue(v);
            } else {
                ISC_QUAD id;
                std::memcpy(&id, v.sqldata, sizeof id);
                QByteArray bytes;
                if (!ReadFirebirdBlob(&attachment, &transaction, id, &bytes, status))
                    return failed("Unable to read BLOB");
                value = bytes;
            }
            if (row)
                row->setValue(i, value);
            else
                (*rows.fields)[size_t(i)] << value;
        }
        if (row)
            rows.records->append(*row);
    }
    if (fetched != 100)
        return failed("Could not fetch next item");
    isc_dsql_free_statement(status, &statement.handle, DSQL_close);
    if (FirebirdStatusFailed(status))
        return failed("Unable to close statement");
    return Outcome::Read;
}

}  // namespace karmo
