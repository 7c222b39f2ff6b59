/*
 * Reads and writes Paradox tables in two ways. Its own reader checks the header, the fields and
 * the chain of blocks byte by byte, and ReadParadoxTable takes text values straight from the
 * offsets found. The typed functions leave the records to pxlib, but open an existing file with it
 * only after pxCheckedLayout has accepted the bytes. A written or changed table is read back
 * through the same checks before success is reported. A failure travels up as a text in `problem`,
 * which the functions that take a path turn into their `error`.
 */
#include "core/files/paradox_table.h"

// pxlib declares its functions without C linkage for C++.
extern "C" {
#include <paradox.h>
}

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "core/routines/text_codec.h"

namespace karmo {

namespace {

// The context has to equal the one in QT_TRANSLATE_NOOP at the places of use, otherwise no
// translation is found and the source text is shown.
QString paradoxText(const char* text) {
    return QCoreApplication::translate("karmo::ParadoxTable", text);
}

QString notParadox() {
    return TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "není to tabulka Paradoxu"));
}

// The part of the header present in every version; a shorter file is refused before a single value
// is read from it.
constexpr int kPxHeader = 0x58;
constexpr int kPxDataHeader = 0x20;  // after the common header, in data files of version 4 and later
constexpr int kPxBlockHeader = 6;    // next block, previous block, offset of the last record
constexpr int kPxIndexedTable = 0;
constexpr int kPxTable = 2;
// No encryption value of its own: at 0x25 it says that the real one stands in the data header.
constexpr quint32 kPxEncryptionInDataHeader = 0xFF00FF00;
constexpr quint8 kPxAutoInc = 0x16;
constexpr quint8 kPxBcd = 0x17;

// The largest transfer or exchange table read; such a file holds a few hundred rows.
constexpr qint64 kMaxExchangeTableSize = 64LL * 1024 * 1024;

// What the header of a table says, checked against the file.
struct PxLayout {
    QList<TableFileField> fields;
    int recordSize = 0;
    int blockSize = 0;
    int headerSize = 0;
    // The record count as the header states it, unproven until pxRecords has found that many in
    // the blocks.
    quint32 claimed = 0;
    // The highest block number the chain may name. Blocks are numbered from 1, and 0 ends the
    // chain.
    int fileBlocks = 0;
    int firstBlock = 0;
    QByteArray codePage;          // iconv name; empty when the header names none
    std::vector<qint64> records;  // offsets of the records, in the order of the chain of blocks
};

// The header and the fields of a table; nullopt, with `problem` set, when they do not hold together.
std::optional<PxLayout> pxHeader(const TableFileBytes& file, QString* problem) {
    if (!file.holds(0, kPxHeader)) {
        *problem = notParadox();
        return std::nullopt;
    }
    PxLayout layout;
    layout.recordSize = file.le16(0x00);
    layout.headerSize = file.le16(0x02);
    const quint8 fileType = file.byte(0x04);
    const quint8 blockKilobytes = file.byte(0x05);
    layout.claimed = file.le32(0x06);
    layout.fileBlocks = file.le16(0x0C);
    layout.firstBlock = file.le16(0x0E);
    // Taken as signed, so a stored 0xFFFF becomes -1 and is refused below along with 0.
    const int fieldCount = static_cast<qint16>(file.le16(0x21));
    const quint8 version = file.byte(0x39);
    // A file is recognised as a table by these three bytes alone, so each must lie in its range
    // before the rest of the header is believed.
    if ((fileType != kPxIndexedTable && fileType != kPxTable) || blockKilobytes < 1 || blockKilobytes > 32 ||
        version < 3 || version > 15) {
        *problem = notParadox();
        return std::nullopt;
    }
    if (layout.headerSize < kPxHeader || !file.holds(0, layout.headerSize)) {
        *problem =
            TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "záhlaví o délce %1 B přesahuje soubor"))
                .arg(layout.headerSize);
        return std::nullopt;
    }
    layout.blockSize = blockKilobytes * 1024;
    // A record has to fit whole into one block after the block's own header: a 2 KB block leaves
    // 2048 - 6 = 2042 bytes for it. The lower bound also keeps the later divisions by recordSize
    // from dividing by zero.
    if (layout.recordSize < 1 || layout.recordSize > layout.blockSize - kPxBlockHeader) {
        *problem = TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles",
                                                   "záznam o délce %1 B se nevejde do bloku o %2 B"))
                       .arg(layout.recordSize)
                       .arg(layout.blockSize);
        return std::nullopt;
    }
    if (fieldCount < 1) {
        *problem = TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "tabulka nemá žádná pole"));
        return std::nullopt;
    }
    // Versions 4 to 7 have a data header with the code page; 7 has longer table names. Then come
    // the field types and widths, a pointer to the table name and one to each field's name, the
    // table name, and the field names each ending with a NUL; all of it inside the header.
    const bool dataHeader = version >= 5 && version <= 12;
    // The version byte is a code and not the version's number: codes 5 to 12 carry the data
    // header, and 12 is version 7 with its longer table name.
    const int tableNameLength = version == 12 ? 261 : 79;
    const qint64 types = dataHeader ? kPxHeader + kPxDataHeader : kPxHeader;
    // Where the first field name starts. With version code 12 and three fields the types start at
    // 88 + 32 = 120, and the names at 120 + 6 + 4 + 12 + 261 = 403.
    qint64 names = types + 2LL * fieldCount + 4 + 4LL * fieldCount + tableNameLength;
    // Once this holds, the types and widths read below lie inside the header, and the length given
    // to memchr cannot start out negative.
    if (names > layout.headerSize) {
        *problem =
            TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "popis %1 polí přesahuje záhlaví"))
                .arg(fieldCount);
        return std::nullopt;
    }
    quint32 encryption = file.le32(0x25);
    // The marker without a data header leaves no place for a real value, so the table counts as
    // unencrypted.
    if (encryption == kPxEncryptionInDataHeader)
        encryption = dataHeader ? file.le32(kPxHeader + 0x04) : 0;
    if (encryption != 0) {
        *problem = TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "tabulka je chráněná heslem"));
        return std::nullopt;
    }
    // Without a data header, or with 0 in it, codePage stays empty; 1250 becomes "CP1250".
    const int codePage = dataHeader ? file.le16(kPxHeader + 0x12) : 0;
    if (codePage > 0)
        layout.codePage = "CP" + QByteArray::number(codePage);

    int offset = 0;
    for (int i = 0; i < fieldCount; ++i) {
        TableFileField field;
        field.type = file.byte(types + 2 * i);
        // A BCD field takes 17 bytes of the record whatever its width byte says; using that byte
        // would shift the offsets of all fields after it.
        field.width = field.type == kPxBcd ? 17 : file.byte(types + 2 * i + 1);
        field.offset = offset;
        offset += field.width;
        // The search ends with the header, so a name without its NUL is refused and cannot run on
        // into the data. A name that would start exactly at the header's end gives a search of
        // length 0, which finds nothing and is refused too.
        const void* nul = std::memchr(file.at(names), 0, static_cast<size_t>(layout.headerSize - names));
        if (!nul) {
            *problem =
                TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "popis %1 polí přesahuje záhlaví"))
                    .arg(fieldCount);
            return std::nullopt;
        }
        // Counted from the start of the file, like `names`, so the next name begins one byte after
        // this NUL.
        const qint64 end = static_cast<const uchar*>(nul) - file.at(0);
        field.name = QString::fromLatin1(reinterpret_cast<const char*>(file.at(names)), end - names);
        names = end + 1;
        layout.fields.append(field);
    }
    if (!TableFieldsFitRecord(layout.fields, layout.recordSize, problem))
        return std::nullopt;
    return layout;
}

// The width a field of a numeric type must have.
int pxTypeWidth(quint8 type) {
    // 0 stands for a type with no fixed width known here, such as Alpha; the callers then skip the
    // exact comparison.
    switch (type) {
        case quint8(ParadoxType::Short):
            return 2;
        case quint8(ParadoxType::Long):
        case kPxAutoInc:
            return 4;
        case quint8(ParadoxType::Number):
        case quint8(ParadoxType::Currency):
        case quint8(ParadoxType::Timestamp):
            return 8;
        default:
            return 0;
    }
}

// pxValueText reads 2, 4 or 8 bytes by the type without looking at the width, so a Number field
// declared 3 bytes wide would be read past its end. Only the wanted fields are tested: an odd
// field that nobody asked for does not stop the reading.
bool pxFieldWidthsMatchTypes(const PxLayout& layout, const QList<int>& wanted, QString* problem) {
    for (const int i : wanted) {
        const TableFileField& field = layout.fields[i];
        const int width = pxTypeWidth(field.type);
        if (width != 0 && field.width != width) {
            *problem = TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles",
                                                       "pole %1 má délku %2 B, jeho typ má %3 B"))
                           .arg(field.name)
                           .arg(field.width)
                           .arg(width);
            return false;
        }
    }
    return true;
}

// The records the header claims, found along the chain of data blocks: each block is visited once
// and must lie in the file, so a damaged chain is refused instead of followed.
bool pxRecords(const TableFileBytes& file, PxLayout& layout, QString* problem) {
    // The most records the file could hold by its size alone, tested before memory is reserved for
    // the claimed number. A file of 6144 bytes with a 2048-byte header and 100-byte records holds
    // at most 4096 / 100 = 40.
    const qint64 held = (file.size() - layout.headerSize) / layout.recordSize;
    if (layout.claimed > held) {
        *problem = TableCountBeyondFile(layout.claimed, held);
        return false;
    }
    // One more than the number of blocks, because they are numbered from 1 and index 0 stays
    // unused.
    std::vector<bool> visited(static_cast<size_t>(layout.fileBlocks) + 1, false);
    layout.records.clear();
    layout.records.reserve(layout.claimed);
    for (int block = layout.firstBlock; block != 0;) {
        if (block > layout.fileBlocks) {
            *problem =
                TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles",
                                                "seznam bloků odkazuje na blok %1, tabulka jich má %2"))
                    .arg(block)
                    .arg(layout.fileBlocks);
            return false;
        }
        if (visited[static_cast<size_t>(block)]) {
            *problem = TableFileText(
                           QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "seznam bloků se zacyklí v bloku %1"))
                           .arg(block);
            return false;
        }
        visited[static_cast<size_t>(block)] = true;
        // Block 1 follows the header directly: with a 2048-byte header and 4096-byte blocks, block
        // 3 starts at 2048 + 2 * 4096 = 10240.
        const qint64 start = layout.headerSize + qint64(block - 1) * layout.blockSize;
        if (!file.holds(start, kPxBlockHeader)) {
            *problem =
                TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "blok %1 leží za koncem souboru"))
                    .arg(block);
            return false;
        }
        // The block states the offset of its last record and not a count. With 100-byte records,
        // 300 means four records, 0 means one, and a negative value means an empty block.
        const int lastRecord = static_cast<qint16>(file.le16(start + 4));
        const qint64 count = lastRecord < 0 ? 0 : lastRecord / layout.recordSize + 1;
        // Both limits are needed: the records must stay within their block, so as not to run into
        // the next one, and within the file, which may end in the middle of its last block.
        if (kPxBlockHeader + count * layout.recordSize > layout.blockSize ||
            !file.holds(start + kPxBlockHeader, count * layout.recordSize)) {
            *problem = TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles",
                                                       "blok %1 uvádí víc záznamů, než obsahuje"))
                           .arg(block);
            return false;
        }
        // Records beyond the claimed number are left out, but the chain is followed to its end, so
        // a loop or a bad link behind them is still refused.
        for (qint64 r = 0; r < count && layout.records.size() < layout.claimed; ++r)
            layout.records.push_back(start + kPxBlockHeader + r * layout.recordSize);
        block = file.le16(start);
    }
    // The chain ended too early. After this test `records` holds exactly the claimed number of
    // offsets.
    if (layout.records.size() < layout.claimed) {
        *problem = TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles",
                                                   "záhlaví uvádí %1 záznamů, bloky jich obsahují %2"))
                       .arg(layout.claimed)
                       .arg(layout.records.size());
        return false;
    }
    return true;
}

// A number of a Paradox record as the checking reader decodes it: stored big-endian with its sign
// bit inverted; all zero is blank. Negative numbers have the sign bit clear (integers) or every bit
// inverted (floating point).
std::optional<quint64> pxRawNumber(const uchar* data, int width, bool invertNegative) {
    quint64 value = 0;
    bool blank = true;
    for (int i = 0; i < width; ++i) {
        value = value << 8 | data[i];
        blank = blank && data[i] == 0;
    }
    if (blank)
        return std::nullopt;
    // In two bytes, 80 05 has the sign bit set and gives 5. 7F FB has it clear; setting it gives
    // FFFB, which the caller's cast to qint16 turns into -5. A real zero is stored as 80 00, which
    // is why all zero bytes are free to mean a blank.
    const quint64 sign = quint64(1) << (width * 8 - 1);
    if (value & sign)
        return value & ~sign;
    // For doubles, -1.0 is BFF0 followed by zeros and is stored with every bit inverted, as 400F
    // followed by FF bytes. The complement covers all 64 bits, so this branch is right for a width
    // of 8 only, the one it is used with.
    if (invertNegative)
        return ~value;
    return value | sign;
}

QString pxValueText(const TableFileField& field, const uchar* data, const QByteArray& codePage) {
    switch (field.type) {
        case quint8(ParadoxType::Alpha):
            // The width is tested first, since a field of no bytes has no data[0] to look at. A
            // text that starts with NUL is a blank.
            if (field.width == 0 || data[0] == 0)
                return {};
            return DecodeTableFileText(TableFieldBytes(data, field.width), codePage);
        case quint8(ParadoxType::Short):
            if (const auto raw = pxRawNumber(data, 2, false))
                return QString::number(static_cast<qint16>(*raw));
            return {};
        case quint8(ParadoxType::Long):
        case kPxAutoInc:
            if (const auto raw = pxRawNumber(data, 4, false))
                return QString::number(static_cast<qint32>(*raw));
            return {};
        case quint8(ParadoxType::Number):
            if (const auto raw = pxRawNumber(data, 8, true)) {
                double value = 0;
                const quint64 bits = *raw;
                std::memcpy(&value, &bits, sizeof value);
                // Fifteen significant digits show a stored 0.1 as 0.1, without the tail of its
                // binary rounding.
                return QString::number(value, 'g', 15);
            }
            return {};
        // Types without a case above, Currency and Timestamp among them, give the same empty text
        // as a blank.
        default:
            return {};
    }
}

// ---- pxlib ---------------------------------------------------------------------------------------

void bootPxlib() {
    // The library is started once for the whole process, even when the first documents are created
    // on several threads.
    static std::once_flag once;
    std::call_once(once, [] { PX_boot(); });
}

// A pxlib document that keeps the library's last error message and is closed and freed with it.
class PxDocument {
  public:
    PxDocument() {
        bootPxlib();
        // The library gets `this` as the data of onError, so the object has to stay at one address
        // for as long as the document exists. The result can be null; users test get() before
        // going on.
        doc_ = PX_new3(&PxDocument::onError, nullptr, nullptr, nullptr, this);
    }
    ~PxDocument() {
        if (doc_) {
            if (open_)
                PX_close(doc_);
            PX_delete(doc_);
        }
    }
    // A copy would close and free the same document a second time, and the error callback would
    // still write to the first object.
    PxDocument(const PxDocument&) = delete;
    PxDocument& operator=(const PxDocument&) = delete;

    pxdoc_t* get() const { return doc_; }
    // To be called once PX_open_fp or PX_create_file has succeeded. Until then there is nothing to
    // close, and the destructor just frees the document.
    void opened() { open_ = true; }
    // Lets the caller close at a chosen moment, while the destructor still frees the document
    // later; clearing open_ keeps it from closing twice.
    void close() {
        if (open_)
            PX_close(doc_);
        open_ = false;
    }
    QString error() const { return error_.isEmpty() ? QStringLiteral("?") : error_; }
    // Frees memory pxlib allocated for a value it returned.
    void release(void* memory) const {
        // The memory goes back through the document's own function and not through the global
        // free. Null is accepted, so a caller need not test what it was given.
        if (memory)
            doc_->free(doc_, memory);
    }

  private:
    static void onError(pxdoc_t*, int, const char* message, void* data) {
        if (data && message)
            static_cast<PxDocument*>(data)->error_ = QString::fromLocal8Bit(message).trimmed();
    }

    pxdoc_t* doc_ = nullptr;
    bool open_ = false;
    QString error_;
};

// A stdio stream closed with its owner.
struct StdioFile {
    // Owned by this struct. It must outlive a document opened on it, so it is declared before the
    // PxDocument.
    FILE* file = nullptr;
    ~StdioFile() {
        if (file)
            std::fclose(file);
    }
};

// Days from 1 January of year 1 to `date`, as a Paradox timestamp counts them.
double pxTimestamp(const QDateTime& at) {
    const QDate date = at.date();
    const QTime time = at.time();
    const long sdn = PX_GregorianToSdn(date.year(), date.month(), date.day());
    const long base = PX_GregorianToSdn(1, 1, 1);
    const double day = double(sdn - base + 1);  // pxlib counts 1 January of year 1 as day 1
    // The result is in milliseconds: one second after midnight on 2 January of year 1 is day 2, so
    // 2 * 86400000 + 1000 = 172801000.
    return day * 86400000.0 + double(time.msecsSinceStartOfDay());
}

std::optional<QDateTime> pxDateTime(double milliseconds) {
    // NaN would pass both comparisons, so it needs its own test. The upper bound of 1e15 ms is
    // about 11.6 million days, which keeps the conversion to long and the calendar arithmetic in
    // range.
    if (!std::isfinite(milliseconds) || milliseconds < 0 || milliseconds > 1e15)
        return std::nullopt;
    const double days = std::floor(milliseconds / 86400000.0);
    const long base = PX_GregorianToSdn(1, 1, 1);
    int year = 0, month = 0, day = 0;
    // The reverse of pxTimestamp: day 1 has to land on `base` itself, hence the minus 1.
    PX_SdnToGregorian(long(days) + base - 1, &year, &month, &day);
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    const int ms = int(milliseconds - days * 86400000.0);
    // The bound keeps the remainder within one day, whose last millisecond is 86399999; QTime
    // would not take a larger number.
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(qBound(0, ms, 86399999)));
}

QString typeName(ParadoxType type) {
    switch (type) {
        case ParadoxType::Alpha:
            return QStringLiteral("A");
        case ParadoxType::Short:
            return QStringLiteral("S");
        case ParadoxType::Long:
            return QStringLiteral("I");
        case ParadoxType::Currency:
            return QStringLiteral("$");
        case ParadoxType::Number:
            return QStringLiteral("N");
        case ParadoxType::Timestamp:
            return QStringLiteral("@");
    }
    return {};
}

// The file's fields must be the columns: the same names in the same order, of the same types.
bool pxColumnsMatch(const PxLayout& layout, const QList<ParadoxColumn>& columns, QString* problem) {
    if (layout.fields.size() != columns.size()) {
        *problem = paradoxText(QT_TRANSLATE_NOOP("karmo::ParadoxTable", "tabulka má %1 sloupců místo %2"))
                       .arg(layout.fields.size())
                       .arg(columns.size());
        return false;
    }
    for (int i = 0; i < columns.size(); ++i) {
        const TableFileField& field = layout.fields[i];
        const ParadoxColumn& column = columns[i];
        // Names may differ in case, but position counts: pxReadRecords pairs column c with field
        // c.
        if (field.name.compare(column.name, Qt::CaseInsensitive) != 0) {
            *problem =
                paradoxText(QT_TRANSLATE_NOOP("karmo::ParadoxTable", "%1. sloupec se jmenuje %2 místo %3"))
                    .arg(i + 1)
                    .arg(field.name, column.name);
            return false;
        }
        if (field.type != quint8(column.type)) {
            *problem = paradoxText(QT_TRANSLATE_NOOP("karmo::ParadoxTable", "sloupec %1 není typu %2"))
                           .arg(column.name, typeName(column.type));
            return false;
        }
        // Numeric types need their exact width. Alpha has none, so a field of 1 byte or more
        // passes even when it differs from column.width; the length of its texts is tested value
        // by value in pxReadRecords.
        const int width = pxTypeWidth(field.type);
        if ((width != 0 && field.width != width) || (width == 0 && field.width < 1)) {
            *problem = TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles",
                                                       "pole %1 má délku %2 B, jeho typ má %3 B"))
                           .arg(field.name)
                           .arg(field.width)
                           .arg(width == 0 ? column.width : width);
            return false;
        }
    }
    return true;
}

// The layout of a table of exactly these columns, its records found; nullopt with `problem`.
std::optional<PxLayout> pxCheckedLayout(const QByteArray& bytes, const QList<ParadoxColumn>& columns,
                                        QString* problem) {
    const TableFileBytes file(bytes);
    auto layout = pxHeader(file, problem);
    if (!layout || !pxColumnsMatch(*layout, columns, problem))
        return std::nullopt;
    // pxlib reads every block the header counts: all of them must be in the file.
    const qint64 needed = layout->headerSize + qint64(layout->fileBlocks) * layout->blockSize;
    // A 2048-byte header with five 4096-byte blocks needs 22528 bytes. pxRecords looks only at
    // blocks on the chain, so a missing block outside it is noticed here alone. A file longer than
    // needed is accepted.
    if (file.size() < needed) {
        *problem = paradoxText(QT_TRANSLATE_NOOP("karmo::ParadoxTable",
                                                 "soubor je zkrácený: má %1 B, jeho bloky vyžadují %2 B"))
                       .arg(file.size())
                       .arg(needed);
        return std::nullopt;
    }
    if (!pxRecords(file, *layout, problem))
        return std::nullopt;
    return layout;
}

// The values of the records of a checked table, read by pxlib from `stream`.
std::optional<QList<QVariantList>> pxReadRecords(PxDocument& doc, const PxLayout& layout,
                                                 const QList<ParadoxColumn>& columns, QString* problem) {
    pxdoc_t* px = doc.get();
    const int count = PX_get_num_records(px);
    // The buffer size and the field offsets below come from our layout, while pxlib fills the
    // buffer. They fit together only if both readers agree on the count and the record size.
    if (count != int(layout.claimed) || PX_get_recordsize(px) != layout.recordSize) {
        *problem =
            paradoxText(QT_TRANSLATE_NOOP("karmo::ParadoxTable", "knihovna Paradoxu jej čte jinak (%1)"))
                .arg(doc.error());
        return std::nullopt;
    }
    std::vector<char> record(static_cast<size_t>(layout.recordSize));
    QList<QVariantList> rows;
    rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        if (!PX_get_record(px, r, record.data())) {
            *problem = paradoxText(QT_TRANSLATE_NOOP("karmo::ParadoxTable", "záznam %1 nelze přečíst (%2)"))
                           .arg(r + 1)
                           .arg(doc.error());
            return std::nullopt;
        }
        QVariantList values;
        values.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c) {
            const TableFileField& field = layout.fields[c];
            char* data = record.data() + field.offset;
            QVariant value;
            // What the getters return: below 0 an error, 0 a blank, above 0 a value. A blank
            // leaves `value` invalid, so it reaches the caller as a null QVariant. The error is
            // tested once, after the switch, for all types.
            int got = 0;
            switch (columns[c].type) {
                case ParadoxType::Alpha: {
                    char* text = nullptr;
                    got = PX_get_data_alpha(px, data, field.width, &text);
                    if (got > 0 && text) {
                        const QString decoded = DecodeTableFileText(QByteArray(text), layout.codePage);
                        // Measured in characters after decoding and against the caller's column,
                        // because the field in the file may be wider than the column asked for.
                        if (decoded.size() > columns[c].width) {
                            // This return leaves before the common release below, so the text is
                            // freed here.
                            doc.release(text);
                            *problem =
                                paradoxText(
                                    QT_TRANSLATE_NOOP("karmo::ParadoxTable",
                                                      "v %1. řádku je text ve sloupci %2 delší než %3 znaků"))
                                    .arg(r + 1)
                                    .arg(columns[c].name)
                                    .arg(columns[c].width);
                            return std::nullopt;
                        }
                        value = decoded;
                    }
                    doc.release(text);
                    break;
                }
                case ParadoxType::Short: {
                    short number = 0;
                    got = PX_get_data_short(px, data, field.width, &number);
                    if (got > 0)
                        value = int(number);
                    break;
                }
                case ParadoxType::Long: {
                    // pxlib writes through a pointer to long, so the variable has to be one. The
                    // field itself has 4 bytes, so the later cast to int loses nothing.
                    long number = 0;
                    got = PX_get_data_long(px, data, field.width, &number);
                    if (got > 0)
                        value = int(number);
                    break;
                }
                case ParadoxType::Number:
                case ParadoxType::Currency: {
                    double number = 0;
                    got = PX_get_data_double(px, data, field.width, &number);
                    if (got > 0) {
                        // Eight arbitrary bytes can also form an infinity or a NaN; such a record
                        // is refused and not passed on as a number.
                        if (!std::isfinite(number)) {
                            *problem = paradoxText(QT_TRANSLATE_NOOP("karmo::ParadoxTable",
                                                                     "v %1. řádku není ve sloupci %2 číslo"))
                                           .arg(r + 1)
                                           .arg(columns[c].name);
                            return std::nullopt;
                        }
                        value = number;
                    }
                    break;
                }
                case ParadoxType::Timestamp: {
                    double number = 0;
                    got = PX_get_data_double(px, data, field.width, &number);
                    if (got > 0) {
                        // The double is a count of milliseconds, which may lie outside the
                        // calendar even though the bytes were read without error. That refuses the
                        // whole table.
                        const auto at = pxDateTime(number);
                        if (!at) {
                            *problem = paradoxText(QT_TRANSLATE_NOOP("karmo::ParadoxTable",
                                                                     "v %1. řádku není ve sloupci %2 datum"))
                                           .arg(r + 1)
                                           .arg(columns[c].name);
                            return std::nullopt;
                        }
                        value = *at;
                    }
                    break;
                }
            }
            if (got < 0) {
                *problem =
                    paradoxText(QT_TRANSLATE_NOOP("karmo::ParadoxTable", "záznam %1 nelze přečíst (%2)"))
                        .arg(r + 1)
                        .arg(doc.error());
                return std::nullopt;
            }
            values.append(value);
        }
        rows.append(values);
    }
    return rows;
}

// Puts a value into its field of a record buffer; a null value leaves the field blank.
void pxPutValue(pxdoc_t* px, char* data, const ParadoxColumn& column, int width, const QVariant& value) {
    // Zero bytes are a blank in Paradox. In an update this also wipes the old value, so a shorter
    // text leaves no remains of a longer one behind it.
    std::memset(data, 0, static_cast<size_t>(width));
    if (value.isNull())
        return;
    switch (column.type) {
        case ParadoxType::Alpha: {
            // Windows-1250 uses one byte per character, so cutting to `width` bytes cannot split a
            // character. The encoding has to agree with the code page that WriteParadoxTable puts
            // in the header.
            QByteArray text = EncodeCp1250(value.toString()).left(width);
            // An empty text stays blank, just like a null.
            if (!text.isEmpty())
                PX_put_data_alpha(px, data, width, text.data());
            break;
        }
        case ParadoxType::Short:
            PX_put_data_short(px, data, width, static_cast<short>(value.toInt()));
            break;
        case ParadoxType::Long:
            PX_put_data_long(px, data, width, value.toInt());
            break;
        case ParadoxType::Number:
        case ParadoxType::Currency:
            PX_put_data_double(px, data, width, value.toDouble());
            break;
        case ParadoxType::Timestamp:
            PX_put_data_double(px, data, width, pxTimestamp(value.toDateTime()));
            break;
    }
}

// The width given in a column counts for Alpha only: a Timestamp takes 8 bytes whatever
// column.width says. Creating the file and filling the records both use this function, which keeps
// their offsets equal.
int columnWidth(const ParadoxColumn& column) {
    return column.type == ParadoxType::Alpha ? column.width : pxTypeWidth(quint8(column.type));
}

QString writeRefusal(const QString& path, const QString& problem) {
    return paradoxText(QT_TRANSLATE_NOOP("karmo::ParadoxTable", "Soubor „%1“ nelze zapsat: %2."))
        .arg(QDir::toNativeSeparators(path), problem);
}

std::optional<QByteArray> readExchangeTable(const QString& path, QString* problem) {
    return ReadTableFile(
        path, kMaxExchangeTableSize,
        QT_TRANSLATE_NOOP("karmo::ParadoxTable", "soubor má %1 MB, tabulka nemůže mít víc než %2 MB"),
        problem);
}

}  // namespace

// Needs no pxlib: the values are decoded from the checked offsets into text, one list for each
// record, in the order of `wanted`. The fields are settled before the records are located, because
// pxRecords fills layout->records only when the table is otherwise acceptable.
std::optional<QList<QStringList>> ReadParadoxTable(const QByteArray& bytes, const QStringList& columns,
                                                   QString* problem) {
    const TableFileBytes file(bytes);
    auto layout = pxHeader(file, problem);
    if (!layout)
        return std::nullopt;
    const auto wanted = WantedTableFields(layout->fields, columns, problem);
    if (!wanted || !pxFieldWidthsMatchTypes(*layout, *wanted, problem) || !pxRecords(file, *layout, problem))
        return std::nullopt;
    QList<QStringList> rows;
    rows.reserve(static_cast<qsizetype>(layout->records.size()));
    // The offsets follow the chain of blocks, so the rows come in table order even when the blocks
    // lie in the file in another order.
    for (const qint64 record : layout->records) {
        QStringList values;
        for (const int i : *wanted)
            values.append(
                pxValueText(layout->fields[i], file.at(record + layout->fields[i].offset), layout->codePage));
        rows.append(values);
    }
    return rows;
}

std::optional<QList<QStringList>> ReadParadoxRows(const QString& path, const QStringList& columns,
                                                  QString* error) {
    QString problem;
    const auto bytes = ReadReferenceFile(path, &problem);
    auto rows = bytes ? ReadParadoxTable(*bytes, columns, &problem) : std::nullopt;
    // `error` is written on failure only, and `problem` then holds the reason from whichever step
    // failed, the reading of the file or of the table.
    if (!rows)
        *error = TableFileRefusal(path, problem);
    return rows;
}

std::optional<QList<QVariantList>> ReadParadoxRecordBytes(const QByteArray& bytes,
                                                          const QList<ParadoxColumn>& columns,
                                                          QString* problem) {
    const auto layout = pxCheckedLayout(bytes, columns, problem);
    if (!layout)
        return std::nullopt;
    // pxlib reads the checked bytes from memory, never the file again.
    QByteArray copy = bytes;
    // The document uses the stream and the stream uses `copy`. They are declared in that
    // dependency order, so they are destroyed in the reverse one and none outlives what it reads
    // from. fmemopen takes a writable pointer, which the constant `bytes` cannot give.
    StdioFile stream{fmemopen(copy.data(), static_cast<size_t>(copy.size()), "rb")};
    PxDocument doc;
    if (!stream.file || !doc.get() || PX_open_fp(doc.get(), stream.file) < 0) {
        *problem =
            paradoxText(QT_TRANSLATE_NOOP("karmo::ParadoxTable", "knihovna Paradoxu jej nepřečetla (%1)"))
                .arg(doc.error());
        return std::nullopt;
    }
    doc.opened();
    auto rows = pxReadRecords(doc, *layout, columns, problem);
    doc.close();
    return rows;
}

std::optional<QList<QVariantList>> ReadParadoxRecords(const QString& path,
                                                      const QList<ParadoxColumn>& columns, QString* error) {
    QString problem;
    const auto bytes = readExchangeTable(path, &problem);
    auto rows = bytes ? ReadParadoxRecordBytes(*bytes, columns, &problem) : std::nullopt;
    if (!rows)
        *error = TableFileRefusal(path, problem);
    return rows;
}

bool WriteParadoxTable(const QString& path, const QList<ParadoxColumn>& columns,
                       const QList<QVariantList>& rows, QString* error) {
    {
        PxDocument doc;
        pxdoc_t* px = doc.get();
        if (!px) {
            *error = writeRefusal(path, doc.error());
            return false;
        }
        // The library keeps the field descriptions and frees them with the document.
        auto* fields = static_cast<pxfield_t*>(px->malloc(px, columns.size() * sizeof(pxfield_t), "fields"));
        // The sum of the widths, and so the length of one record: an Alpha of 20, a Long and a
        // Timestamp give 20 + 4 + 8 = 32 bytes.
        int recordSize = 0;
        for (int i = 0; i < columns.size(); ++i) {
            // The name is copied with the document's allocator because the library frees it later;
            // the Latin-1 buffer it is copied from ends with this statement.
            fields[i].px_fname = PX_strdup(px, columns[i].name.toLatin1().constData());
            fields[i].px_ftype = char(columns[i].type);
            fields[i].px_flen = columnWidth(columns[i]);
            fields[i].px_fdc = 0;
            recordSize += fields[i].px_flen;
        }
        // A table already at this path is replaced as a whole and not extended.
        QFile::remove(path);
        // Creates a table without a primary index, the file type pxHeader accepts as kPxTable.
        if (PX_create_file(px, fields, int(columns.size()), QFile::encodeName(path).constData(),
                           pxfFileTypNonIndexDB) < 0) {
            *error = writeRefusal(path, doc.error());
            return false;
        }
        doc.opened();
        // 79 bytes is the table name length that pxHeader reckons with for versions before 7.
        PX_set_parameter(px, "tablename", QFileInfo(path).completeBaseName().toLatin1().left(79).constData());
        // pxHeader finds this number on reading and makes "CP1250" of it, which lets the texts
        // from EncodeCp1250 decode to the same characters.
        PX_set_value(px, "codepage", 1250);
        // One buffer serves all rows. pxPutValue clears each field before filling it, so nothing
        // carries over from the row before.
        std::vector<char> record(static_cast<size_t>(recordSize));
        for (const QVariantList& row : rows) {
            int offset = 0;
            for (int c = 0; c < columns.size(); ++c) {
                const int width = columnWidth(columns[c]);
                // A row shorter than the columns is completed with blanks; values beyond the last
                // column are not used.
                pxPutValue(px, record.data() + offset, columns[c], width,
                           c < row.size() ? row[c] : QVariant());
                offset += width;
            }
            if (PX_put_record(px, record.data()) < 0) {
                *error = writeRefusal(path, doc.error());
                return false;
            }
        }
        // Closed before the check below, since written data can wait in buffers until then and the
        // file would be read back incomplete.
        doc.close();
    }
    // What was written is read back: a short write (a full disk) must not pass as a saved table.
    QString problem;
    // Reading back repeats the checks of the header, the columns and the chain. Beyond them, the
    // number of records is what is compared with `rows`.
    const auto back = ReadParadoxRecords(path, columns, &problem);
    if (!back || back->size() != rows.size()) {
        *error = writeRefusal(
            path, back ? paradoxText(QT_TRANSLATE_NOOP("karmo::ParadoxTable", "zapsané záznamy nesouhlasí"))
                       : problem);
        return false;
    }
    return true;
}

bool UpdateParadoxValue(const QString& path, const QList<ParadoxColumn>& columns, int record, int column,
                        const QVariant& value, QString* error) {
    QString problem;
    const auto bytes = readExchangeTable(path, &problem);
    // Only a file the reader takes is changed.
    const auto layout = bytes && ReadParadoxRecordBytes(*bytes, columns, &problem)
                            ? pxCheckedLayout(*bytes, columns, &problem)
                            : std::nullopt;
    // Without a layout, one of three steps has failed: reading the file, decoding all its records,
    // or laying it out again. Nothing has been written by then.
    if (!layout) {
        *error = TableFileRefusal(path, problem);
        return false;
    }
    // Both positions count from 0, while the message counts records from 1. The test comes before
    // the file is opened for writing, and it also protects the indexing of `fields` and `columns`
    // below.
    if (record < 0 || record >= int(layout->claimed) || column < 0 || column >= columns.size()) {
        *error = writeRefusal(
            path,
            paradoxText(QT_TRANSLATE_NOOP("karmo::ParadoxTable", "záznam %1 v něm není")).arg(record + 1));
        return false;
    }
    {
        // "r+b" opens the existing file for reading and writing without emptying it. The stream is
        // declared before the document, so it is still open when the document is destroyed.
        StdioFile stream{std::fopen(QFile::encodeName(path).constData(), "r+b")};
        PxDocument doc;
        if (!stream.file || !doc.get() || PX_open_fp(doc.get(), stream.file) < 0) {
            *error =
                writeRefusal(path, stream.file ? doc.error() : QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        doc.opened();
        std::vector<char> data(static_cast<size_t>(layout->recordSize));
        // The file is opened anew and may have changed since its bytes were checked, so the count
        // is compared again. The record is loaded whole because it is also written back whole.
        if (PX_get_num_records(doc.get()) != int(layout->claimed) ||
            !PX_get_record(doc.get(), record, data.data())) {
            *error = writeRefusal(path, doc.error());
            return false;
        }
        const TableFileField& field = layout->fields[column];
        // Replaces only this field's bytes, and the other fields go back as they were read. The
        // width is the file's own and not the column's, since an Alpha field may differ from
        // column.width.
        pxPutValue(doc.get(), data.data() + field.offset, columns[column], field.width, value);
        if (PX_put_recordn(doc.get(), data.data(), record) < 0) {
            *error = writeRefusal(path, doc.error());
            return false;
        }
        doc.close();
        // A full disk may show only when the buffered data leaves the stream. The fclose in
        // StdioFile drops its result, so the failure has to be caught here, after the document has
        // finished its writing.
        if (std::fflush(stream.file) != 0) {
            *error = writeRefusal(path, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
    }
    // The record is read back: the value must be there, and nothing else may have moved.
    const auto back = ReadParadoxRecords(path, columns, &problem);
    // Compares the value as the reader returns it with the one given, so a text cut to the field's
    // width, such as "abcdef" stored as "abc", is reported as a failure although the write itself
    // went through.
    if (!back || back->size() != int(layout->claimed) || (*back)[record][column] != value) {
        *error = writeRefusal(
            path, back ? paradoxText(QT_TRANSLATE_NOOP("karmo::ParadoxTable", "zapsaná hodnota nesouhlasí"))
                       : problem);
        return false;
    }
    return true;
}

}  // namespace karmo
