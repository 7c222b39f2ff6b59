#pragma once

#include <ibase.h>

#include <QString>

namespace karmo {

// The engine's text of a status vector returned by the Firebird client API, one line per message.
QString FirebirdStatusText(const ISC_STATUS* status);
// Whether a status vector reports an error.
inline bool FirebirdStatusFailed(const ISC_STATUS* status) {
    return status[0] == 1 && status[1] != 0;
}

}  // namespace karmo
