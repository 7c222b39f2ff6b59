/*
 * Each fb_interpret call writes one message and moves the local pointer past it, until none is
 * left; the caller's vector stays unchanged.
 */
#include "core/db/firebird_status.h"

namespace karmo {

QString FirebirdStatusText(const ISC_STATUS* status, QLatin1StringView separator) {
    QString text;
    char buffer[1024];
    const ISC_STATUS* vector = status;
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0) {
        if (!text.isEmpty())
            text += separator;
        text += QString::fromUtf8(buffer);
    }
    return text;
}

}  // namespace karmo
