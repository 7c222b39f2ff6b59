#pragma once

#include <ibase.h>

#include <QString>

namespace karmo {

// The engine's text of a status vector returned by the Firebird client API, its messages joined by
// `separator` (one line each by default).
QString FirebirdStatusText(const ISC_STATUS* status, QLatin1StringView separator = QLatin1StringView("\n"));
// Whether a status vector reports an error.
inline bool FirebirdStatusFailed(const ISC_STATUS* status) {
    return status[0] == 1 && status[1] != 0;
}

}  // namespace karmo
