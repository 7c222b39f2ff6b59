/*
 * Shared groundwork for readers of table files: a file is loaded whole under a size limit, its
 * field layout is matched against the columns asked for and the record length, and raw field bytes
 * become text. Failures come back as nullopt or false with a Czech phrase in `problem`, which is
 * written only on failure and must not be null then. TableFileRefusal wraps such a phrase into the
 * full sentence with the file's path. No state is kept between calls.
 */
#include "core/files/table_file.h"

#include <iconv.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstring>

#include "core/routines/text_codec.h"

namespace karmo {

// The lookup happens at run time, so a literal is found only if its QT_TRANSLATE_NOOP names this
// same context; without a translation the Czech source text comes back.
QString TableFileText(const char* text) {
    return QCoreApplication::translate("karmo::ReferenceFiles", text);
}

QString DecodeTableFileText(const QByteArray& bytes, const QByteArray& codePage) {
    QString text;
    // An empty name and one iconv rejects both end as iconv_t(-1), so one test covers the
    // fallback.
    iconv_t cd = codePage.isEmpty() ? iconv_t(-1) : iconv_open("UTF-8", codePage.constData());
    if (cd == iconv_t(-1)) {
        text = DecodeCp1250(bytes);
    } else {
        QByteArray in = bytes;
        // Four bytes is the longest UTF-8 sequence, so a single-byte code page fits even if each
        // byte becomes a character or a 3-byte replacement.
        QByteArray out(in.size() * 4 + 4, '\0');
        char* inPtr = in.data();
        size_t inLeft = static_cast<size_t>(in.size());
        char* outPtr = out.data();
        size_t outLeft = static_cast<size_t>(out.size());
        while (inLeft > 0) {
            // On failure iconv has already moved the pointers past what it converted, so `inPtr`
            // stands at the offending byte and the next round resumes after it.
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1)) {
                // An undecodable byte becomes a replacement character and is passed over.
                if (outLeft < 3)
                    break;
                *outPtr++ = '\xEF';
                *outPtr++ = '\xBF';
                *outPtr++ = '\xBD';
                outLeft -= 3;
                ++inPtr;
                --inLeft;
            }
        }
        iconv_close(cd);
        text = QString::fromUtf8(out.constData(), out.size() - static_cast<qsizetype>(outLeft));
    }
    // Only the right end is trimmed, so leading blanks survive and an all-blank field becomes
    // empty.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// `data` must have `width` readable bytes. With width 5, the bytes "AB", NUL, "xy" give "AB";
// without a NUL all 5 are copied.
QByteArray TableFieldBytes(const uchar* data, int width) {
    const void* nul = std::memchr(data, 0, static_cast<size_t>(width));
    const int length = nul ? static_cast<int>(static_cast<const uchar*>(nul) - data) : width;
    return QByteArray(reinterpret_cast<const char*>(data), length);
}

// The result follows the order of `columns`, not of the file; if field names repeat, the first
// match wins.
std::optional<QList<int>> WantedTableFields(const QList<TableFileField>& fields, const QStringList& columns,
                                            QString* problem) {
    QList<int> wanted;
    for (const QString& column : columns) {
        int found = -1;
        for (int i = 0; i < fields.size() && found < 0; ++i) {
            if (fields[i].name.compare(column, Qt::CaseInsensitive) == 0)
                found = i;
        }
        if (found < 0) {
            *problem = TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "chybí v něm sloupec %1"))
                           .arg(column);
            return std::nullopt;
        }
        wanted.append(found);
    }
    return wanted;
}

bool TableFieldsFitRecord(const QList<TableFileField>& fields, int recordSize, QString* problem) {
    for (const TableFileField& field : fields) {
        // A field may end exactly at the record's end: offset 8 and width 2 fit a record of 10 but
        // not of 9.
        if (field.offset + field.width > recordSize) {
            *problem =
                TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles",
                                                "pole %1 (%2 B od bajtu %3) přesahuje záznam o délce %4 B"))
                    .arg(field.name)
                    .arg(field.width)
                    .arg(field.offset)
                    .arg(recordSize);
            return false;
        }
    }
    return true;
}

QString TableCountBeyondFile(qint64 claimed, qint64 held) {
    return TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles",
                                           "záhlaví uvádí %1 záznamů, soubor jich obsahuje nejvýš %2"))
        .arg(claimed)
        .arg(held);
}

std::optional<QByteArray> ReadTableFile(const QString& path, qint64 maxSize, const char* tooLarge,
                                        QString* problem) {
    QFile file(path);
    if (!file.exists()) {
        *problem = TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "soubor neexistuje"));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "soubor nelze otevřít (%1)"))
                       .arg(file.errorString());
        return std::nullopt;
    }
    // A file of exactly `maxSize` bytes is still accepted.
    if (file.size() > maxSize) {
        *problem = TableFileText(tooLarge).arg(file.size() / (1024 * 1024)).arg(maxSize / (1024 * 1024));
        return std::nullopt;
    }
    QByteArray bytes = file.read(maxSize + 1);
    // A short read would otherwise pass for a complete file. An empty file passes and yields an
    // empty array, not nullopt.
    if (bytes.size() != file.size()) {
        *problem = TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "soubor nelze přečíst celý"));
        return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> ReadReferenceFile(const QString& path, QString* problem) {
    return ReadTableFile(
        path, kMaxReferenceFileSize,
        QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "soubor má %1 MB, číselník nemůže mít víc než %2 MB"),
        problem);
}

QString TableFileRefusal(const QString& path, const QString& problem) {
    // Both values go into one arg() call, so a "%2" inside the path is not taken for a
    // placeholder.
    return TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "Soubor „%1“ nelze načíst: %2."))
        .arg(QDir::toNativeSeparators(path), problem);
}

}  // namespace karmo
