#include "core/output/hand_off_value.h"

namespace karmo {

namespace {

bool breaksTheLine(QChar c) {
    switch (c.category()) {
        case QChar::Other_Control:  // C0 and C1 controls and DEL: CR, LF, VT, FF, NEL, NUL, tab
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            return false;
    }
}

}  // namespace

QString HandOffValue(const QString& value, qsizetype length) {
    QString s;
    s.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (!breaksTheLine(c)) {
            s.append(c);
            continue;
        }
        if (c == u'\r' && i + 1 < value.size() && value.at(i + 1) == u'\n')
            ++i;
        s.append(u' ');
    }
    if (length >= 0 && s.size() > length) {
        qsizetype cut = length;
        if (cut > 0 && s.at(cut - 1).isHighSurrogate())
            --cut;
        s.truncate(cut);
    }
    return s;
}

}  // namespace karmo
