/*
 * Turns the chosen columns of a dBASE file into rows of text, or refuses the whole file when its
 * header, fields and size do not agree. ReadDbfRows fetches the bytes and the code page companion
 * and adds the path to a refusal, while ReadDbfTable works on bytes alone. The header is checked
 * first, then the fields, then the record count; the loop over the records relies on all of these
 * checks, so their order must be kept.
 */
#include "clients/postcodes_reference_files.h"

#include <QFile>
#include <QFileInfo>

namespace karmo {

namespace {

QString notDbase() {
    return TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "není to soubor dBASE"));
}

// The iconv name of a dBASE file's code page mark: its language driver ("LDID/200") or the text of
// its .cpg file.
QByteArray dbfCodePage(const QByteArray& mark) {
    // After trimming and raising the case, "cp1250" with a line end is "CP1250", a bare "1250"
    // gains the prefix and becomes the same, and other names pass through. A language driver other
    // than the two listed gives an empty name, as if there were no mark.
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

constexpr int kDbfHeader = 32;
constexpr int kDbfFieldDescriptor = 32;

std::optional<QList<TableFileField>> dbfFields(const TableFileBytes& file, int headerLength,
                                               QString* problem) {
    QList<TableFileField> fields;
    int offset = 1;  // the deletion mark comes first
    // A descriptor is read only when it lies wholly inside the header: with a length of 97 they
    // start at 32 and 64, and one at 96 would end at 128. The 0x0D mark can end the list earlier.
    for (qint64 at = kDbfHeader; at + kDbfFieldDescriptor <= headerLength; at += kDbfFieldDescriptor) {
        if (file.byte(at) == 0x0D)
            break;
        TableFileField field;
        QByteArray name = TableFieldBytes(file.at(at), 11);
        while (name.endsWith(' '))
            name.chop(1);
        field.name = QString::fromLatin1(name);
        // The type decides how the width is read: in a text field the bytes 44 and 1 give 44 + 1 *
        // 256 = 300.
        field.type = file.byte(at + 11);
        // Text fields keep a width above 255 in the byte of decimals.
        field.width = field.type == 'C' ? file.byte(at + 16) + file.byte(at + 17) * 256 : file.byte(at + 16);
        // Offsets are summed from the widths: fields of 30 and 5 bytes start at 1 and 31, and a
        // third would start at 36.
        field.offset = offset;
        offset += field.width;
        fields.append(field);
    }
    if (fields.isEmpty()) {
        *problem = TableFileText(QT_TRANSLATE_NOOP("karmo::ReferenceFiles", "soubor nemá žádná pole"));
        return std::nullopt;
    }
    return fields;
}

}  // namespace

std::optional<QList<QStringList>> ReadDbfTable(const QByteArray& bytes, const QStringList& columns,
                                               const QByteArray& codePageFile, QString* problem) {
    const TableFileBytes file(bytes);
    // Must come before the first header value is read, since those reads reach into the first 32
    // bytes.
    if (!file.holds(0, kDbfHeader + 1)) {
        *problem = notDbase();
        return std::nullopt;
    }
    const quint32 claimed = file.le32(4);
    const int headerLength = file.le16(8);
    const int recordLength = file.le16(10);
    // A record length of 0 would make the division below fail and leave no room for the deletion
    // mark.
    if (headerLength < kDbfHeader + 1 || !file.holds(0, headerLength) || recordLength < 1) {
        *problem = notDbase();
        return std::nullopt;
    }
    const auto fields = dbfFields(file, headerLength, problem);
    if (!fields || !TableFieldsFitRecord(*fields, recordLength, problem))
        return std::nullopt;
    // Counts the whole records behind the header: 1000 bytes with a header of 200 and records of
    // 50 hold 16. A claim of 17 is refused; with a smaller claim the rest is ignored.
    const qint64 held = (file.size() - headerLength) / recordLength;
    if (claimed > held) {
        *problem = TableCountBeyondFile(claimed, held);
        return std::nullopt;
    }
    const auto wanted = WantedTableFields(*fields, columns, problem);
    if (!wanted)
        return std::nullopt;
    // The header's own mark wins over the .cpg text: 200 becomes "LDID/200" and so CP1250. Only 0
    // lets the companion decide.
    const quint8 languageDriver = file.byte(29);
    const QByteArray codePage =
        dbfCodePage(languageDriver != 0 ? "LDID/" + QByteArray::number(languageDriver) : codePageFile);

    QList<QStringList> rows;
    // The count has been held against the file's size by now, so a damaged header cannot reserve
    // room for records that are not there.
    rows.reserve(static_cast<qsizetype>(claimed));
    for (qint64 record = 0; record < claimed; ++record) {
        const uchar* data = file.at(headerLength + record * recordLength);
        if (data[0] == '*')
            continue;
        QStringList values;
        for (const int i : *wanted) {
            const TableFileField& field = (*fields)[i];
            // Numbers stand right in their field; values lose the blanks on their left too.
            QByteArray text = TableFieldBytes(data + field.offset, field.width);
            qsizetype blanks = 0;
            while (blanks < text.size() && text[blanks] == ' ')
                ++blanks;
            values.append(DecodeTableFileText(text.mid(blanks), codePage));
        }
        rows.append(values);
    }
    return rows;
}

std::optional<QList<QStringList>> ReadDbfRows(const QString& path, const QStringList& columns,
                                              QString* error) {
    QString problem;
    const auto bytes = ReadReferenceFile(path, &problem);
    if (!bytes) {
        *error = TableFileRefusal(path, problem);
        return std::nullopt;
    }
    // A file without a language driver may name its code page in a .cpg file beside it.
    QByteArray codePageFile;
    const QFileInfo info(path);
    // The second spelling is tried only while nothing has been read. Just the last suffix is
    // replaced, so "obce.1.dbf" looks for "obce.1.cpg", and at most 100 bytes of its first line
    // are taken.
    for (const char* suffix : {".cpg", ".CPG"}) {
        QFile cpg(info.path() + u'/' + info.completeBaseName() + QLatin1String(suffix));
        if (codePageFile.isEmpty() && cpg.open(QIODevice::ReadOnly))
            codePageFile = cpg.readLine(100);
    }
    auto rows = ReadDbfTable(*bytes, columns, codePageFile, &problem);
    if (!rows)
        *error = TableFileRefusal(path, problem);
    return rows;
}

}  // namespace karmo
