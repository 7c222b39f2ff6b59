#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace karmo {

// What the readers of table files from outside (dBASE, Paradox) share. Such a file may be damaged
// or made up, so nothing in it is trusted: every length, count and offset is checked against the
// file before it is used, and a file that does not hold together is refused as a whole with a
// Czech message that says what is wrong.

// A file's bytes, seen only through reads that are checked against its size.
class TableFileBytes {
  public:
    explicit TableFileBytes(const QByteArray& bytes)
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

// A field of a table file's record.
struct TableFileField {
    QString name;
    quint8 type = 0;
    int width = 0;
    int offset = 0;  // from the start of the record
};

// The largest reference file read; the national files are a few megabytes.
inline constexpr qint64 kMaxReferenceFileSize = 256LL * 1024 * 1024;

// A translated text of the readers' messages.
QString TableFileText(const char* text);

// Text of a file's code page (an iconv name); Windows-1250 when the code page is unknown here.
// The blanks on the right are dropped.
QString DecodeTableFileText(const QByteArray& bytes, const QByteArray& codePage);
// The bytes of a text field: up to its first NUL, never past its width.
QByteArray TableFieldBytes(const uchar* data, int width);

// The indexes in `fields` of `columns` (compared ignoring case); nullopt, with `problem` set, when
// one is missing.
std::optional<QList<int>> WantedTableFields(const QList<TableFileField>& fields, const QStringList& columns,
                                            QString* problem);
// Every field must lie inside its record; false, with `problem` set, when one does not.
bool TableFieldsFitRecord(const QList<TableFileField>& fields, int recordSize, QString* problem);
// "the header claims more records than the file holds".
QString TableCountBeyondFile(qint64 claimed, qint64 held);

// Reads a whole file, refusing one above `maxSize` (`tooLarge` says why, with %1 the file's and %2
// the limit's megabytes).
std::optional<QByteArray> ReadTableFile(const QString& path, qint64 maxSize, const char* tooLarge,
                                        QString* problem);
// The reference file `path` is read whole (up to kMaxReferenceFileSize).
std::optional<QByteArray> ReadReferenceFile(const QString& path, QString* problem);
// "The file … cannot be loaded: problem."
QString TableFileRefusal(const QString& path, const QString& problem);

}  // namespace karmo
