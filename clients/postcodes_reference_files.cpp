#include "clients/postcodes_reference_files.h"

#include <iconv.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <vector>

#include "core/routines/text_codec.h"

namespace karmo {

namespace {

QString referenceText(const char* text) {
    return QCoreApplication::translate("karmo::ReferenceFiles", text);
}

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

// The bytes of a text field: up to its first NUL, never past its width.
QByteArray fieldText(const uchar* data, int width) {
    const void* nul = std::memchr(data, 0, static_cast<size_t>(width));
    const int length = nul ? static_cast<int>(static_cast<const uchar*>(nul) - data) : width;
    return QByteArray(reinterpret_cast<const char*>(data), length);
}

// A file's bytes, seen only through reads that are checked against its size.
class Bytes {
  public:
    explicit Bytes(const QByteArray& bytes)
        : data_(reinterpret_cast<const uchar*>(bytes.constData())), size_(bytes.size()) {}
    qint64 size() const { return size_; }
    bool holds(qint64 offset, qint64 length) const {
        return offset >= 0 && length >= 0 && offset <= size_ && length <= size_ - offset;
    }
    // Callers check holds() first.
    const uchar* at(qint64 offset) const { return data_ + offset; }
    quint8 byte(qint64 offset) const { return data_[offset]; }
    quint16 le16(qint64 offset) const { return quint16(data_[offset] | data_[offset + 1] << 8); }
    quint32 le32(qint64 offset) const {
        return quint32(data_[offset]) | quint32(data_[offset + 1]) << 8 | quint32(data_[offset + 2]) << 16 |
               quint32(data_[offset + 3]) << 24;
    }

  private:
    const uchar* data_;
    qint64 size_;
};

struct Field {
    QString name;
    quint8 type = 0;
    int width = 0;
    int offset = 0;  // from the start of the record
};

// The indexes in `fields` of `columns` (compared ignoring case); nullopt, with `problem` set, when
// one is missing.
std::optional<QList<int>> wantedFields(const QList<Field>& fields, const QStringList& columns,
                                       QString* problem) {
    QList<int> wanted;
    for (const QString& column : columns) {
        int found = -1;
        for (int i = 0; i < fields.size() && found < 0; ++i) {
            if (fields[i].name.compare(column, Qt::CaseInsensitive) == 0)
                found = i;
        }
        if (found < 0) {
            *problem = referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "chybí v něm sloupec %1"))
                           .arg(column);
            return std::nullopt;
        }
        wanted.append(found);
    }
    return wanted;
}

// A field must lie inside its record.
bool fieldsFitRecord(const QList<Field>& fields, int recordSize, QString* problem) {
    for (const Field& field : fields) {
        if (field.offset + field.width > recordSize) {
            *problem =
                referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles",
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

QString notDbase() {
    return referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "není to soubor dBASE"));
}

QString notParadox() {
    return referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "není to tabulka Paradoxu"));
}

QString countBeyondFile(qint64 claimed, qint64 held) {
    return referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles",
                                           "záhlaví uvádí %1 záznamů, soubor jich obsahuje nejvýš %2"))
        .arg(claimed)
        .arg(held);
}

// The iconv name of a dBASE file's code page mark: its language driver ("LDID/200") or the text of
// its .cpg file.
QByteArray dbfCodePage(const QByteArray& mark) {
    const QByteArray text = mark.trimmed().toUpper();
    if (text.isEmpty())
        return {};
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

// ---- dBASE ---------------------------------------------------------------------------------------

constexpr int kDbfHeader = 32;
constexpr int kDbfFieldDescriptor = 32;

std::optional<QList<Field>> dbfFields(const Bytes& file, int headerLength, QString* problem) {
    QList<Field> fields;
    int offset = 1;  // the deletion mark comes first
    for (qint64 at = kDbfHeader; at + kDbfFieldDescriptor <= headerLength; at += kDbfFieldDescriptor) {
        if (file.byte(at) == 0x0D)
            break;
        Field field;
        QByteArray name = fieldText(file.at(at), 11);
        while (name.endsWith(' '))
            name.chop(1);
        field.name = QString::fromLatin1(name);
        field.type = file.byte(at + 11);
        // Text fields keep a width above 255 in the byte of decimals.
        field.width = field.type == 'C' ? file.byte(at + 16) + file.byte(at + 17) * 256 : file.byte(at + 16);
        field.offset = offset;
        offset += field.width;
        fields.append(field);
    }
    if (fields.isEmpty()) {
        *problem = referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "soubor nemá žádná pole"));
        return std::nullopt;
    }
    return fields;
}

// ---- Paradox -------------------------------------------------------------------------------------

constexpr int kPxHeader = 0x58;
constexpr int kPxDataHeader = 0x20;  // after the common header, in data files of version 4 and later
constexpr int kPxBlockHeader = 6;    // next block, previous block, offset of the last record
constexpr int kPxIndexedTable = 0;
constexpr int kPxTable = 2;
constexpr quint32 kPxEncryptionInDataHeader = 0xFF00FF00;

enum PxFieldType : quint8 {
    PxAlpha = 0x01,
    PxShort = 0x03,
    PxLong = 0x04,
    PxNumber = 0x06,
    PxAutoInc = 0x16,
    PxBcd = 0x17,
};

// A number of a Paradox record: stored big-endian with its sign bit inverted; all zero is blank.
// Negative numbers have the sign bit clear (integers) or every bit inverted (floating point).
std::optional<quint64> pxRawNumber(const uchar* data, int width, bool invertNegative) {
    quint64 value = 0;
    bool blank = true;
    for (int i = 0; i < width; ++i) {
        value = value << 8 | data[i];
        blank = blank && data[i] == 0;
    }
    if (blank)
        return std::nullopt;
    const quint64 sign = quint64(1) << (width * 8 - 1);
    if (value & sign)
        return value & ~sign;
    if (invertNegative)
        return ~value;
    return value | sign;
}

QString pxValue(const Field& field, const uchar* data, const QByteArray& codePage) {
    switch (field.type) {
        case PxAlpha:
            if (field.width == 0 || data[0] == 0)
                return {};
            return decodeReferenceText(fieldText(data, field.width), codePage);
        case PxShort:
            if (const auto raw = pxRawNumber(data, 2, false))
                return QString::number(static_cast<qint16>(*raw));
            return {};
        case PxLong:
        case PxAutoInc:
            if (const auto raw = pxRawNumber(data, 4, false))
                return QString::number(static_cast<qint32>(*raw));
            return {};
        case PxNumber:
            if (const auto raw = pxRawNumber(data, 8, true)) {
                double value = 0;
                const quint64 bits = *raw;
                std::memcpy(&value, &bits, sizeof value);
                return QString::number(value, 'g', 15);
            }
            return {};
        default:
            return {};
    }
}

// The width a field of a type that is read here must have.
int pxTypeWidth(quint8 type) {
    switch (type) {
        case PxShort:
            return 2;
        case PxLong:
        case PxAutoInc:
            return 4;
        case PxNumber:
            return 8;
        default:
            return 0;
    }
}

// Reads a whole file, refusing one too large to be a reference file.
std::optional<QByteArray> readReferenceFile(const QString& path, QString* problem) {
    QFile file(path);
    if (!file.exists()) {
        *problem = referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "soubor neexistuje"));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "soubor nelze otevřít (%1)"))
                       .arg(file.errorString());
        return std::nullopt;
    }
    if (file.size() > kMaxReferenceFileSize) {
        *problem = referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles",
                                                   "soubor má %1 MB, číselník nemůže mít víc než %2 MB"))
                       .arg(file.size() / (1024 * 1024))
                       .arg(kMaxReferenceFileSize / (1024 * 1024));
        return std::nullopt;
    }
    QByteArray bytes = file.read(kMaxReferenceFileSize + 1);
    if (bytes.size() != file.size()) {
        *problem = referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "soubor nelze přečíst celý"));
        return std::nullopt;
    }
    return bytes;
}

QString refusal(const QString& path, const QString& problem) {
    return referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "Soubor „%1“ nelze načíst: %2."))
        .arg(QDir::toNativeSeparators(path), problem);
}

}  // namespace

std::optional<QList<QStringList>> ReadDbfTable(const QByteArray& bytes, const QStringList& columns,
                                               const QByteArray& codePageFile, QString* problem) {
    const Bytes file(bytes);
    if (!file.holds(0, kDbfHeader + 1)) {
        *problem = notDbase();
        return std::nullopt;
    }
    const quint32 claimed = file.le32(4);
    const int headerLength = file.le16(8);
    const int recordLength = file.le16(10);
    if (headerLength < kDbfHeader + 1 || !file.holds(0, headerLength) || recordLength < 1) {
        *problem = notDbase();
        return std::nullopt;
    }
    const auto fields = dbfFields(file, headerLength, problem);
    if (!fields || !fieldsFitRecord(*fields, recordLength, problem))
        return std::nullopt;
    const qint64 held = (file.size() - headerLength) / recordLength;
    if (claimed > held) {
        *problem = countBeyondFile(claimed, held);
        return std::nullopt;
    }
    const auto wanted = wantedFields(*fields, columns, problem);
    if (!wanted)
        return std::nullopt;
    const quint8 languageDriver = file.byte(29);
    const QByteArray codePage =
        dbfCodePage(languageDriver != 0 ? "LDID/" + QByteArray::number(languageDriver) : codePageFile);

    QList<QStringList> rows;
    rows.reserve(static_cast<qsizetype>(claimed));
    for (qint64 record = 0; record < claimed; ++record) {
        const uchar* data = file.at(headerLength + record * recordLength);
        if (data[0] == '*')
            continue;
        QStringList values;
        for (const int i : *wanted) {
            const Field& field = (*fields)[i];
            // Numbers stand right in their field; values lose the blanks on their left too.
            QByteArray text = fieldText(data + field.offset, field.width);
            qsizetype blanks = 0;
            while (blanks < text.size() && text[blanks] == ' ')
                ++blanks;
            values.append(decodeReferenceText(text.mid(blanks), codePage));
        }
        rows.append(values);
    }
    return rows;
}

std::optional<QList<QStringList>> ReadParadoxTable(const QByteArray& bytes, const QStringList& columns,
                                                   QString* problem) {
    const Bytes file(bytes);
    if (!file.holds(0, kPxHeader)) {
        *problem = notParadox();
        return std::nullopt;
    }
    const int recordSize = file.le16(0x00);
    const int headerSize = file.le16(0x02);
    const quint8 fileType = file.byte(0x04);
    const quint8 blockKilobytes = file.byte(0x05);
    const quint32 claimed = file.le32(0x06);
    const int fileBlocks = file.le16(0x0C);
    const int firstBlock = file.le16(0x0E);
    const int fieldCount = static_cast<qint16>(file.le16(0x21));
    const quint8 version = file.byte(0x39);
    if ((fileType != kPxIndexedTable && fileType != kPxTable) || blockKilobytes < 1 || blockKilobytes > 32 ||
        version < 3 || version > 15) {
        *problem = notParadox();
        return std::nullopt;
    }
    if (headerSize < kPxHeader || !file.holds(0, headerSize)) {
        *problem =
            referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "záhlaví o délce %1 B přesahuje soubor"))
                .arg(headerSize);
        return std::nullopt;
    }
    const int blockSize = blockKilobytes * 1024;
    if (recordSize < 1 || recordSize > blockSize - kPxBlockHeader) {
        *problem = referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles",
                                                   "záznam o délce %1 B se nevejde do bloku o %2 B"))
                       .arg(recordSize)
                       .arg(blockSize);
        return std::nullopt;
    }
    if (fieldCount < 1) {
        *problem = referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "tabulka nemá žádná pole"));
        return std::nullopt;
    }
    // Versions 4 to 7 have a data header with the code page; 7 has longer table names. Then come
    // the field types and widths, a pointer to the table name and one to each field's name, the
    // table name, and the field names each ending with a NUL; all of it inside the header.
    const bool dataHeader = version >= 5 && version <= 12;
    const int tableNameLength = version == 12 ? 261 : 79;
    const qint64 types = dataHeader ? kPxHeader + kPxDataHeader : kPxHeader;
    qint64 names = types + 2LL * fieldCount + 4 + 4LL * fieldCount + tableNameLength;
    if (names > headerSize) {
        *problem =
            referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "popis %1 polí přesahuje záhlaví"))
                .arg(fieldCount);
        return std::nullopt;
    }
    quint32 encryption = file.le32(0x25);
    if (encryption == kPxEncryptionInDataHeader)
        encryption = dataHeader ? file.le32(kPxHeader + 0x04) : 0;
    if (encryption != 0) {
        *problem = referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "tabulka je chráněná heslem"));
        return std::nullopt;
    }
    const QByteArray codePage = [&]() -> QByteArray {
        const int number = dataHeader ? file.le16(kPxHeader + 0x12) : 0;
        return number > 0 ? "CP" + QByteArray::number(number) : QByteArray();
    }();

    QList<Field> fields;
    int offset = 0;
    for (int i = 0; i < fieldCount; ++i) {
        Field field;
        field.type = file.byte(types + 2 * i);
        field.width = field.type == PxBcd ? 17 : file.byte(types + 2 * i + 1);
        field.offset = offset;
        offset += field.width;
        const void* nul = std::memchr(file.at(names), 0, static_cast<size_t>(headerSize - names));
        if (!nul) {
            *problem =
                referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "popis %1 polí přesahuje záhlaví"))
                    .arg(fieldCount);
            return std::nullopt;
        }
        const qint64 end = static_cast<const uchar*>(nul) - file.at(0);
        field.name = QString::fromLatin1(reinterpret_cast<const char*>(file.at(names)), end - names);
        names = end + 1;
        fields.append(field);
    }
    if (!fieldsFitRecord(fields, recordSize, problem))
        return std::nullopt;
    const auto wanted = wantedFields(fields, columns, problem);
    if (!wanted)
        return std::nullopt;
    for (const int i : *wanted) {
        const int width = pxTypeWidth(fields[i].type);
        if (width != 0 && fields[i].width != width) {
            *problem = referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles",
                                                       "pole %1 má délku %2 B, jeho typ má %3 B"))
                           .arg(fields[i].name)
                           .arg(fields[i].width)
                           .arg(width);
            return std::nullopt;
        }
    }
    const qint64 held = (file.size() - headerSize) / recordSize;
    if (claimed > held) {
        *problem = countBeyondFile(claimed, held);
        return std::nullopt;
    }

    // The data blocks form a chain from the first; each block is visited once and must lie in the
    // file, so a damaged chain is refused instead of followed.
    std::vector<bool> visited(static_cast<size_t>(fileBlocks) + 1, false);
    std::vector<qint64> records;
    records.reserve(claimed);
    for (int block = firstBlock; block != 0;) {
        if (block > fileBlocks) {
            *problem =
                referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles",
                                                "seznam bloků odkazuje na blok %1, tabulka jich má %2"))
                    .arg(block)
                    .arg(fileBlocks);
            return std::nullopt;
        }
        if (visited[static_cast<size_t>(block)]) {
            *problem = referenceText(
                           QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "seznam bloků se zacyklí v bloku %1"))
                           .arg(block);
            return std::nullopt;
        }
        visited[static_cast<size_t>(block)] = true;
        const qint64 start = headerSize + qint64(block - 1) * blockSize;
        if (!file.holds(start, kPxBlockHeader)) {
            *problem =
                referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "blok %1 leží za koncem souboru"))
                    .arg(block);
            return std::nullopt;
        }
        const int lastRecord = static_cast<qint16>(file.le16(start + 4));
        const qint64 count = lastRecord < 0 ? 0 : lastRecord / recordSize + 1;
        if (kPxBlockHeader + count * recordSize > blockSize ||
            !file.holds(start + kPxBlockHeader, count * recordSize)) {
            *problem = referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles",
                                                       "blok %1 uvádí víc záznamů, než obsahuje"))
                           .arg(block);
            return std::nullopt;
        }
        for (qint64 r = 0; r < count && records.size() < claimed; ++r)
            records.push_back(start + kPxBlockHeader + r * recordSize);
        block = file.le16(start);
    }
    if (records.size() < claimed) {
        *problem = referenceText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles",
                                                   "záhlaví uvádí %1 záznamů, bloky jich obsahují %2"))
                       .arg(claimed)
                       .arg(records.size());
        return std::nullopt;
    }

    QList<QStringList> rows;
    rows.reserve(static_cast<qsizetype>(records.size()));
    for (const qint64 record : records) {
        QStringList values;
        for (const int i : *wanted)
            values.append(pxValue(fields[i], file.at(record + fields[i].offset), codePage));
        rows.append(values);
    }
    return rows;
}

std::optional<QList<QStringList>> ReadDbfRows(const QString& path, const QStringList& columns,
                                              QString* error) {
    QString problem;
    const auto bytes = readReferenceFile(path, &problem);
    if (!bytes) {
        *error = refusal(path, problem);
        return std::nullopt;
    }
    // A file without a language driver may name its code page in a .cpg file beside it.
    QByteArray codePageFile;
    const QFileInfo info(path);
    for (const char* suffix : {".cpg", ".CPG"}) {
        QFile cpg(info.path() + u'/' + info.completeBaseName() + QLatin1String(suffix));
        if (codePageFile.isEmpty() && cpg.open(QIODevice::ReadOnly))
            codePageFile = cpg.readLine(100);
    }
    auto rows = ReadDbfTable(*bytes, columns, codePageFile, &problem);
    if (!rows)
        *error = refusal(path, problem);
    return rows;
}

std::optional<QList<QStringList>> ReadParadoxRows(const QString& path, const QStringList& columns,
                                                  QString* error) {
    QString problem;
    const auto bytes = readReferenceFile(path, &problem);
    auto rows = bytes ? ReadParadoxTable(*bytes, columns, &problem) : std::nullopt;
    if (!rows)
        *error = refusal(path, problem);
    return rows;
}

}  // namespace karmo
