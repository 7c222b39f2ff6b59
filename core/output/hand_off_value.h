#pragma once

#include <QString>

namespace karmo {

// A value as it goes into a file that an outside program reads line by line or field by field (the
// PACS request, the worklist, the ECG files, the registry request and the chip registration files,
// the stock transfer file, the order files). Every line break and every other control character
// becomes one blank (a CR LF pair one blank), so that no stored value, whatever imports, older
// databases or the SQL console put into it, can start a line, a key or a field of its own. Then the
// value is cut to `length` characters when the field has a length (never inside a surrogate pair).
// An ordinary value passes unchanged.
QString HandOffValue(const QString& value, qsizetype length = -1);

}  // namespace karmo
