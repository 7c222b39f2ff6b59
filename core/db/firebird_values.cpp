/*
 * Converts between the raw memory of Firebird's client API and Qt's values. A fetched column is
 * told apart by its type code and copied out of the row buffer. Dates count from one shared day
 * zero and times from midnight, in both directions, so a valid value written reads back the same
 * to the millisecond. Blobs are read separately by their id, segment by segment.
 */
#include "core/db/firebird_values.h"

#include <QDateTime>
#include <QFileInfo>
#include <cmath>
#include <cstring>

namespace karmo {

namespace {

const QDate kEngineDayZero(1858, 11, 17);

template <typename T>
T read(const char* data) {
    T value{};
    std::memcpy(&value, data, sizeof value);
    return value;
}

// A whole number, or with its decimal places (as Qt's driver computes it, so that either reads
// the same double).
template <typename T>
QVariant number(const XSQLVAR& column) {
    // With a scale of -2, a stored 1234 reads as 12.34.
    const T raw = read<T>(column.sqldata);
    if (column.sqlscale < 0)
        return double(raw) * std::pow(10.0, double(column.sqlscale));
    if constexpr (sizeof(T) > sizeof(int))
        return qlonglong(raw);
    else
        return int(raw);
}

QTime timeOfDay(ISC_TIME time) {
    // The engine counts tenths of a millisecond: 15004 becomes 1500 ms, its last digit dropped.
    return QTime(0, 0).addMSecs(int(time / 10));
}

}  // namespace

QVariant FirebirdColumnValue(const XSQLVAR& column) {
    const char* data = column.sqldata;
    // The lowest bit only says whether the column may be NULL; masked off, both forms reach the
    // same case.
    switch (column.sqltype & ~1) {
        case SQL_VARYING:
            return QString::fromUtf8(data + sizeof(short), read<short>(data));
        case SQL_TEXT:
            return QString::fromUtf8(data, column.sqllen);
        case SQL_SHORT:
            return number<short>(column);
        case SQL_LONG:
            return number<ISC_LONG>(column);
        case SQL_INT64:
            return number<ISC_INT64>(column);
        case SQL_FLOAT:
            return double(read<float>(data));
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return read<double>(data);
        case SQL_TYPE_DATE:
            return kEngineDayZero.addDays(read<ISC_DATE>(data));
        case SQL_TYPE_TIME:
            return timeOfDay(read<ISC_TIME>(data));
        case SQL_TIMESTAMP: {
            const auto stamp = read<ISC_TIMESTAMP>(data);
            return QDateTime(kEngineDayZero.addDays(stamp.timestamp_date), timeOfDay(stamp.timestamp_time));
        }
        case SQL_BOOLEAN:
            return *data != FB_FALSE;
        default:
            return {};
    }
}

// Days before day zero come out negative. An invalid date gives 0, day zero itself, so a null must
// be sorted out before the call.
ISC_DATE FirebirdDate(const QDate& date) {
    return ISC_DATE(kEngineDayZero.daysTo(date));
}

ISC_TIME FirebirdTime(const QTime& time) {
    return ISC_TIME(QTime(0, 0).msecsTo(time) * 10);
}

bool ReadFirebirdBlob(isc_db_handle* attachment, isc_tr_handle* transaction, ISC_QUAD id, QByteArray* bytes,
                      ISC_STATUS* status) {
    constexpr unsigned short kSegment = 32 * 1024;
    bytes->clear();
    isc_blob_handle blob = 0;
    isc_open_blob2(status, attachment, transaction, &blob, &id, 0, nullptr);
    if (status[0] == 1 && status[1] != 0)
        return false;
    for (;;) {
        const qsizetype at = bytes->size();
        bytes->resize(at + kSegment);
        unsigned short length = 0;
        const ISC_STATUS got = isc_get_segment(status, &blob, &length, kSegment, bytes->data() + at);
        // Cut to the bytes received, so the next part follows without a gap: a 40,000-byte segment
        // arrives as 32,768 and then 7,232.
        bytes->resize(at + length);
        // A segment longer than the buffer comes in parts (isc_segment), the end as isc_segstr_eof.
        if (got != 0 && got != isc_segment)
            break;
    }
    const bool whole = status[1] == isc_segstr_eof;
    // Closed with a status vector of its own, so that a reading error stays in `status` for the
    // caller.
    ISC_STATUS_ARRAY closing{};
    isc_close_blob(closing, &blob);
    return whole;
}

void ReadLocalTimeZoneOnce() {
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
}

}  // namespace karmo
