#include "clients/postcodes_reference_files.h"

#include <iconv.h>
// pxlib declares its functions without C linkage for C++.
extern "C" {
#include <paradox.h>
}
#include <shapefil.h>

#include <QFile>
#include <cstdlib>
#include <memory>

#include "core/routines/text_codec.h"

namespace karmo {

namespace {

// Text of a file's code page; Windows-1250 when the code page is unknown here.
QString decodeReferenceText(const QByteArray& bytes, const QByteArray& codePage) {
    QString text;
    iconv_t cd = codePage.isEmpty() ? iconv_t(-1) : iconv_open("UTF-8", codePage.constData());
    if (cd == iconv_t(-1)) {
        text = DecodeCp1250(bytes);
    } else {
        QByteArray in = bytes;
        QByteArray out(in.size() * 4 + 4, '\0');
        char* inPtr = in.data();
        size_t inLeft = static_cast<size_t>(in.size());
        char* outPtr = out.data();
        size_t outLeft = static_cast<size_t>(out.size());
        while (inLeft > 0) {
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
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// The iconv name of a dBASE file's code page mark (the language driver byte or a .cpg file).
QByteArray dbfCodePage(DBFHandle dbf) {
    const char* mark = DBFGetCodePage(dbf);
    if (!mark)
        return {};
    const QByteArray text = QByteArray(mark).trimmed().toUpper();
    if (text == "LDID/100")
        return "CP852";
    if (text == "LDID/200")
        return "CP1250";
    if (text.startsWith("LDID/"))
        return {};
    bool number = false;
    text.toInt(&number);
    return number ? "CP" + text : text;
}

struct DbfCloser {
    void operator()(DBFInfo* dbf) const { DBFClose(dbf); }
};

QString missingReferenceColumn(const QString& path, const QString& column) {
    return QStringLiteral("%1: no column %2").arg(path, column);
}

}  // namespace

std::optional<QList<QStringList>> ReadDbfRows(const QString& path, const QStringList& columns,
                                              QString* error) {
    if (!QFile::exists(path)) {
        *error = QStringLiteral("%1: no such file").arg(path);
        return std::nullopt;
    }
    std::unique_ptr<DBFInfo, DbfCloser> dbf(DBFOpen(QFile::encodeName(path).constData(), "rb"));
    if (!dbf) {
        *error = QStringLiteral("%1: not a dBASE file").arg(path);
        return std::nullopt;
    }
    QList<int> fields;
    for (const QString& column : columns) {
        const int field = DBFGetFieldIndex(dbf.get(), column.toLatin1().constData());
        if (field < 0) {
            *error = missingReferenceColumn(path, column);
            return std::nullopt;
        }
        fields.append(field);
    }
    const QByteArray codePage = dbfCodePage(dbf.get());
    QList<QStringList> rows;
    const int count = DBFGetRecordCount(dbf.get());
    for (int record = 0; record < count; ++record) {
        if (DBFIsRecordDeleted(dbf.get(), record))
            continue;
        QStringList values;
        for (const int field : fields) {
            const char* value = DBFReadStringAttribute(dbf.get(), record, field);
            values.append(value ? decodeReferenceText(QByteArray(value), codePage) : QString());
        }
        rows.append(values);
    }
    return rows;
}

namespace {

void collectParadoxError(pxdoc_t*, int, const char* message, void* data) {
    auto* text = static_cast<QString*>(data);
    if (text->isEmpty())
        *text = QString::fromLocal8Bit(message);
}

// Owns a table handle: closes the file when it was opened, then frees the handle.
struct ParadoxTable {
    pxdoc_t* doc = nullptr;
    bool opened = false;
    ~ParadoxTable() {
        if (opened)
            PX_close(doc);
        if (doc)
            PX_delete(doc);
    }
};

QString paradoxValue(pxdoc_t* doc, const pxfield_t& field, char* data, const QByteArray& codePage) {
    switch (field.px_ftype) {
        case pxfAlpha: {
            char* value = nullptr;
            if (PX_get_data_alpha(doc, data, field.px_flen, &value) <= 0 || !value)
                return {};
            const QString text = decodeReferenceText(QByteArray(value), codePage);
            doc->free(doc, value);
            return text;
        }
        case pxfShort: {
            short value = 0;
            return PX_get_data_short(doc, data, field.px_flen, &value) > 0 ? QString::number(value)
                                                                           : QString();
        }
        case pxfLong:
        case pxfAutoInc: {
            long value = 0;
            return PX_get_data_long(doc, data, field.px_flen, &value) > 0 ? QString::number(value)
                                                                          : QString();
        }
        case pxfNumber: {
            double value = 0;
            return PX_get_data_double(doc, data, field.px_flen, &value) > 0 ? QString::number(value, 'g', 15)
                                                                            : QString();
        }
        default:
            return {};
    }
}

}  // namespace

std::optional<QList<QStringList>> ReadParadoxRows(const QString& path, const QStringList& columns,
                                                  QString* error) {
    static const bool booted = [] {
        PX_boot();
        return true;
    }();
    Q_UNUSED(booted);
    if (!QFile::exists(path)) {
        *error = QStringLiteral("%1: no such file").arg(path);
        return std::nullopt;
    }
    QString libraryError;
    ParadoxTable table;
    table.doc = PX_new2(collectParadoxError, nullptr, nullptr, nullptr);
    if (!table.doc) {
        *error = QStringLiteral("%1: cannot be read").arg(path);
        return std::nullopt;
    }
    pxdoc_t* doc = table.doc;
    doc->errorhandler_user_data = &libraryError;
    if (PX_open_file(doc, QFile::encodeName(path).constData()) < 0) {
        *error = QStringLiteral("%1: not a Paradox table %2").arg(path, libraryError);
        return std::nullopt;
    }
    table.opened = true;
    const int fieldCount = PX_get_num_fields(doc);
    pxfield_t* fields = PX_get_fields(doc);
    QList<int> offsets;
    int offset = 0;
    for (int i = 0; i < fieldCount; ++i) {
        offsets.append(offset);
        offset += fields[i].px_flen;
    }
    QList<int> wanted;
    for (const QString& column : columns) {
        int found = -1;
        for (int i = 0; i < fieldCount && found < 0; ++i) {
            if (QString::fromLatin1(fields[i].px_fname).compare(column, Qt::CaseInsensitive) == 0)
                found = i;
        }
        if (found < 0) {
            *error = missingReferenceColumn(path, column);
            return std::nullopt;
        }
        wanted.append(found);
    }
    const int codePageNumber = doc->px_head->px_doscodepage;
    const QByteArray codePage = codePageNumber > 0 ? "CP" + QByteArray::number(codePageNumber) : QByteArray();
    QByteArray record(doc->px_head->px_recordsize, '\0');
    QList<QStringList> rows;
    const int count = PX_get_num_records(doc);
    for (int recno = 0; recno < count; ++recno) {
        if (!PX_get_record(doc, recno, record.data())) {
            *error = QStringLiteral("%1: record %2 cannot be read %3").arg(path).arg(recno).arg(libraryError);
            return std::nullopt;
        }
        QStringList values;
        for (const int i : wanted)
            values.append(paradoxValue(doc, fields[i], record.data() + offsets[i], codePage));
        rows.append(values);
    }
    return rows;
}

}  // namespace karmo
