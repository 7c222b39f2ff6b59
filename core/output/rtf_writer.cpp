#include "core/output/rtf_writer.h"

#include <QRegularExpression>

#include "core/output/document_template.h"

namespace karmo {

RtfWriter::RtfWriter(int halfPoints)
    : body_(QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 "
                              "Arial;}}\r\n\\uc1\\pard\\f0\\fs") +
            QByteArray::number(halfPoints) + ' ') {}

void RtfWriter::setSize(int halfPoints) {
    body_ += QByteArrayLiteral("\\fs") + QByteArray::number(halfPoints) + ' ';
}

void RtfWriter::line(const QString& text, bool bold) {
    // EscapeRtf leaves nothing outside ASCII.
    const QByteArray escaped = EscapeRtf(text).toLatin1();
    body_ += bold ? QByteArrayLiteral("{\\b ") + escaped + QByteArrayLiteral("}\\par\r\n")
                  : escaped + QByteArrayLiteral("\\par\r\n");
}

void RtfWriter::lines(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    for (const QString& l : text.split(lineBreak))
        line(l);
}

QByteArray RtfWriter::document() const {
    return body_ + QByteArrayLiteral("}\r\n");
}

}  // namespace karmo
