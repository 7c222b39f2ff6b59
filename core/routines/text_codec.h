#pragma once

#include <QByteArray>
#include <QString>

namespace karmo {

// Windows-1250, the Central European code page of the files that outside programs read and
// write. Characters the code page cannot hold are written as '?'; bytes it leaves undefined are
// read as U+FFFD.
QByteArray EncodeCp1250(const QString& text);
QString DecodeCp1250(const QByteArray& bytes);

// A text file of the practice's own (a template, a letter): UTF-8, or Windows-1250 when its bytes
// are not valid UTF-8. A UTF-8 byte order mark is taken off before the code page is chosen, so it
// never reads as "ď»ż" and hides nothing that the text begins with; it is kept to be written back.
struct TextFile {
    QString text;
    bool cp1250 = false;
    bool byteOrderMark = false;
};
TextFile DecodeTextFile(const QByteArray& bytes);
// The bytes of `text` in the file's code page, after its byte order mark when it had one.
QByteArray EncodeTextFile(const TextFile& file, const QString& text);

}  // namespace karmo
