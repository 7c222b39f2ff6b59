#pragma once

#include <ibase.h>

#include <QByteArray>
#include <QDate>
#include <QTime>
#include <QVariant>

namespace karmo {

// The value of one column of a row fetched through the Firebird client API, the column not NULL:
// texts as QString (a CHAR with the padding the engine gives it), whole numbers as int (qlonglong
// for a BIGINT), scaled numbers and floating ones as double, dates, times and timestamps as Qt's
// (a timestamp in local time), a boolean as bool. Blobs and arrays are read otherwise: for them,
// and for a type this program never reads, an invalid QVariant.
QVariant FirebirdColumnValue(const XSQLVAR& column);

// Has the C library read the machine's time zone once for the whole run. With TZ unset it looks
// at /etc/localtime again for every local time it converts: a system call for each timestamp a
// statement gives (a second in every 300,000). TZ=":/etc/localtime" names the same zone, read
// once; a TZ already set is kept. Call it first in main(), before any other thread runs.
void ReadLocalTimeZoneOnce();

// A date and a time of day as the client API takes them in a statement's values.
ISC_DATE FirebirdDate(const QDate& date);
ISC_TIME FirebirdTime(const QTime& time);

// The whole of blob `id`, read in `transaction`; false when the engine refused (`status` says why).
bool ReadFirebirdBlob(isc_db_handle* attachment, isc_tr_handle* transaction, ISC_QUAD id, QByteArray* bytes,
                      ISC_STATUS* status);

}  // namespace karmo
