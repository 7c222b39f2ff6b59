#include "core/output/spreadsheet_reader.h"

#include <freexl.h>
#include <zip.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTime>
#include <QXmlStreamReader>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "core/base/texts.h"

namespace karmo {

QVariant SpreadsheetSheet::value(int row, int column) const {
    const auto it = cells.find({row, column});
    return it == cells.end() ? QVariant() : it->second;
}

QString SpreadsheetSheet::text(int row, int column) const {
    const QVariant v = value(row, column);
    switch (v.typeId()) {
        case QMetaType::Double:
            return QString::number(v.toDouble(), 'g', 15);
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        case QMetaType::QDateTime:
            return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        case QMetaType::QTime:
            return v.toTime().toString(QStringLiteral("hh:mm:ss"));
        default:
            return v.toString();
    }
}

std::optional<double> SpreadsheetSheet::columnWidth(int column) const {
    for (auto it = columnWidths.crbegin(); it != columnWidths.crend(); ++it) {
        if (it->first <= column && column <= it->last)
            return it->width;
    }
    return std::nullopt;
}

QString SpreadsheetSheet::formula(int row, int column) const {
    const auto it = formulas.find({row, column});
    return it == formulas.end() ? QString() : it->second;
}

namespace {

// The largest sheet a spreadsheet program has (rows and columns of an .xlsx sheet).
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

quint16 U16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 U32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

void Store(SpreadsheetSheet& sheet, int row, int column, const QVariant& value) {
    if (!value.isValid())
        return;
    sheet.cells[{row, column}] = value;
    sheet.rowCount = std::max(sheet.rowCount, row + 1);
    sheet.columnCount = std::max(sheet.columnCount, column + 1);
}

// ---- .xls ---------------------------------------------------------------------------------------

// An .xls workbook is a stream "Workbook" (or "Book" in older ones) in an OLE2 compound file: a
// 512-byte header, then sectors chained through an allocation table (FAT). freexl trusts those
// tables and reads beyond its buffers on some damaged files, and it allocates every cell a sheet
// declares. The checks below cost a read of the file and keep such files from it.

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr int kMiniSectorSize = 64;

// The sectors of a chain from `start` to its end mark; nullopt when it reaches past the `count`
// sectors there are or past the table, or runs in a loop (then it outgrows `count`).
std::optional<QList<quint32>> Chain(const QList<quint32>& table, quint32 start, quint32 count) {
    QList<quint32> chain;
    for (quint32 sector = start; sector != kEndOfChain; sector = table[sector]) {
        if (sector >= count || sector >= quint32(table.size()) || quint32(chain.size()) >= count)
            return std::nullopt;
        chain.append(sector);
    }
    return chain;
}

// The workbook stream of a compound file; nullopt with `problem` set when the file does not hold
// together.
std::optional<QByteArray> ReadWorkbookStream(QFile& file, QString& problem) {
    const auto fail = [&problem](const char* text) -> std::optional<QByteArray> {
        problem = tr("Soubor není čitelný sešit .xls: ") + tr(text);
        return std::nullopt;
    };
    const char* const kHeader = QT_TRANSLATE_NOOP("karmo", "hlavička souboru je poškozená.");
    const char* const kTable =
        QT_TRANSLATE_NOOP("karmo", "tabulka přidělení sektorů neodpovídá velikosti souboru.");
    const char* const kDirectory = QT_TRANSLATE_NOOP("karmo", "adresář souboru je poškozený.");
    const char* const kStream = QT_TRANSLATE_NOOP("karmo", "data sešitu jsou poškozená.");

    const QByteArray header = file.read(512);
    if (header.size() < 512 || U16(header, 0x1C) != 0xFFFE || U16(header, 0x20) != 6 ||
        U32(header, 0x38) != 4096)
        return fail(kHeader);
    const quint16 major = U16(header, 0x1A);
    const quint16 shift = U16(header, 0x1E);
    if (!(major == 3 && shift == 9) && !(major == 4 && shift == 12))
        return fail(kHeader);
    const qint64 sectorSize = qint64(1) << shift;
    const int entriesPerSector = int(sectorSize / 4);
    // Sector n starts at (n + 1) * sectorSize; a last sector cut short reads as zeros.
    const quint32 sectorCount = quint32(std::min<qint64>((file.size() - 1) / sectorSize, 0xFFFFFFF0));
    const auto sector = [&file, sectorSize](quint32 n) {
        QByteArray bytes;
        if (file.seek(qint64(n + 1) * sectorSize))
            bytes = file.read(sectorSize);
        bytes.append(QByteArray(sectorSize - bytes.size(), '\0'));
        return bytes;
    };
    const auto table = [&](const QList<quint32>& sectors) {
        QList<quint32> entries;
        for (const quint32 s : sectors) {
            const QByteArray bytes = sector(s);
            for (int i = 0; i < entriesPerSector; ++i)
                entries.append(U32(bytes, 4 * i));
        }
        return entries;
    };

    // The FAT's sectors: the first 109 are listed in the header, the rest in a chain of DIFAT
    // sectors, each ending with the next one's number.
    const quint32 fatSectorCount = U32(header, 0x2C);
    if (fatSectorCount == 0 || fatSectorCount > sectorCount)
        return fail(kTable);
    QList<quint32> fatSectors;
    for (int i = 0; i < 109 && quint32(fatSectors.size()) < fatSectorCount; ++i)
        fatSectors.append(U32(header, 0x4C + 4 * i));
    quint32 difat = U32(header, 0x44);
    for (quint32 read = 0; quint32(fatSectors.size()) < fatSectorCount; ++read) {
        if (read >= U32(header, 0x48) || difat >= sectorCount)
            return fail(kTable);
        const QByteArray bytes = sector(difat);
        for (int i = 0; i < entriesPerSector - 1 && quint32(fatSectors.size()) < fatSectorCount; ++i)
            fatSectors.append(U32(bytes, 4 * i));
        difat = U32(bytes, sectorSize - 4);
    }
    if (std::any_of(fatSectors.cbegin(), fatSectors.cend(),
                    [sectorCount](quint32 s) { return s >= sectorCount; }))
        return fail(kTable);
    const QList<quint32> fat = table(fatSectors);

    // The directory: 128-byte entries, the root first.
    const auto directorySectors = Chain(fat, U32(header, 0x30), sectorCount);
    if (!directorySectors || directorySectors->isEmpty())
        return fail(kDirectory);
    QByteArray directory;
    for (const quint32 s : *directorySectors)
        directory += sector(s);
    if (directory.at(0x42) != 5)
        return fail(kDirectory);
    qsizetype workbook = -1;
    for (qsizetype entry = 0; entry + 128 <= directory.size() && workbook < 0; entry += 128) {
        const int nameBytes = U16(directory, entry + 0x40);
        if (directory.at(entry + 0x42) != 2 || nameBytes < 2 || nameBytes > 64)
            continue;
        QString name;
        for (int i = 0; i + 2 < nameBytes; i += 2)
            name += QChar(U16(directory, entry + i));
        if (name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0)
            workbook = entry;
    }
    if (workbook < 0)
        return fail(QT_TRANSLATE_NOOP("karmo", "chybí v něm list sešitu."));

    // The stream: in sectors of its own, or when shorter than 4096 bytes in 64-byte pieces of the
    // root's mini stream, chained through the mini allocation table.
    const quint32 start = U32(directory, workbook + 0x74);
    const quint64 length = major == 3 ? U32(directory, workbook + 0x78)
                                      : qFromLittleEndian<quint64>(directory.constData() + workbook + 0x78);
    if (length > quint64(file.size()))
        return fail(kStream);
    QByteArray stream;
    if (length >= 4096) {
        const auto chain = Chain(fat, start, sectorCount);
        if (!chain || quint64(chain->size()) * quint64(sectorSize) < length)
            return fail(kStream);
        for (const quint32 s : *chain)
            stream += sector(s);
    } else {
        const auto rootSectors = Chain(fat, U32(directory, 0x74), sectorCount);
        const auto miniFatSectors = Chain(fat, U32(header, 0x3C), sectorCount);
        if (!rootSectors || !miniFatSectors)
            return fail(kStream);
        QByteArray miniStream;
        for (const quint32 s : *rootSectors)
            miniStream += sector(s);
        miniStream.truncate(qsizetype(std::min<quint64>(quint64(miniStream.size()), U32(directory, 0x78))));
        const auto chain = Chain(table(*miniFatSectors), start, quint32(miniStream.size() / kMiniSectorSize));
        if (!chain || quint64(chain->size()) * kMiniSectorSize < length)
            return fail(kStream);
        for (const quint32 m : *chain)
            stream += miniStream.mid(qsizetype(m) * kMiniSectorSize, kMiniSectorSize);
    }
    stream.truncate(qsizetype(length));
    return stream;
}

// freexl sets aside room for every cell of the area a sheet's DIMENSIONS record declares. A sheet
// may declare more than its cell records fill, within a small allowance and a fill of one in
// sixteen; beyond that the declared area is no account of the file. Empty when every sheet
// keeps to it.
QString SheetAreaProblem(const QByteArray& stream) {
    constexpr qint64 kAllowance = 65536;
    constexpr qint64 kFill = 16;
    int sheet = 0;
    bool inSheet = false;
    qint64 rows = 0;
    qint64 columns = 0;
    qint64 cells = 0;
    const auto excessive = [&] { return inSheet && rows * columns > std::max(kAllowance, kFill * cells); };
    const auto problem = [&] {
        return tr("Sešit .xls nelze načíst: %1. list udává %2 řádků a %3 sloupců, ale obsahuje jen %4 buněk.")
            .arg(sheet)
            .arg(rows)
            .arg(columns)
            .arg(cells);
    };
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 id = U16(stream, at);
        const quint16 length = U16(stream, at + 2);
        const qsizetype data = at + 4;
        if (data + length > stream.size())
            break;
        switch (id) {
            case 0x0809:  // BOF: a substream begins; 0x0010 is a worksheet
                if (excessive())
                    return problem();
                inSheet = length >= 4 && U16(stream, data + 2) == 0x0010;
                sheet += inSheet ? 1 : 0;
                rows = columns = cells = 0;
                break;
            case 0x000A:  // EOF
                if (excessive())
                    return problem();
                inSheet = false;
                break;
            case 0x002F:  // FILEPASS: the rest is encrypted, and freexl refuses it
                return {};
            case 0x0200:  // DIMENSIONS: the last row and column + 1, 32-bit rows since BIFF8
                if (length >= 14) {
                    rows = U32(stream, data + 4);
                    columns = U16(stream, data + 10);
                } else if (length >= 10) {
                    rows = U16(stream, data + 2);
                    columns = U16(stream, data + 6);
                }
                break;
            case 0x00BD:  // MULRK and MULBLANK: a run of cells of one row
            case 0x00BE:
                if (length >= 6)
                    cells += std::max(0, U16(stream, data + length - 2) - U16(stream, data + 2) + 1);
                break;
            case 0x0006:  // FORMULA, RSTRING, LABELSST, BLANK, NUMBER, LABEL, BOOLERR, RK
            case 0x00D6:
            case 0x00FD:
            case 0x0201:
            case 0x0203:
            case 0x0204:
            case 0x0205:
            case 0x027E:
                ++cells;
                break;
            default:
                break;
        }
        at = data + length;
    }
    return excessive() ? problem() : QString();
}

std::optional<QList<SpreadsheetSheet>> ReadXls(const QString& path, QString* error) {
    {
        QFile file(path);
        QString problem;
        if (!file.open(QIODevice::ReadOnly)) {
            problem = file.errorString();
        } else if (const auto stream = ReadWorkbookStream(file, problem)) {
            problem = SheetAreaProblem(*stream);
        }
        if (!problem.isEmpty()) {
            if (error)
                *error = problem;
            return std::nullopt;
        }
    }
    const void* handle = nullptr;
    int rc = freexl_open(QFile::encodeName(path).constData(), &handle);
    if (rc != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        if (error)
            *error = tr("Soubor není čitelný sešit .xls (chyba %1).").arg(rc);
        return std::nullopt;
    }
    unsigned int sheetCount = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount);

    QList<SpreadsheetSheet> sheets;
    for (unsigned int s = 0; s < sheetCount; ++s) {
        SpreadsheetSheet sheet;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(s), &name) == FREEXL_OK && name)
            sheet.name = QString::fromUtf8(name);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(s)) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
            sheets.append(sheet);
            continue;
        }
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
                    continue;
                QVariant value;
                switch (cell.type) {
                    case FREEXL_CELL_INT:
                        value = double(cell.value.int_value);
                        break;
                    case FREEXL_CELL_DOUBLE:
                        value = cell.value.double_value;
                        break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                        value = QString::fromUtf8(cell.value.text_value);
                        break;
                    case FREEXL_CELL_DATE:
                        value = QDate::fromString(QString::fromLatin1(cell.value.text_value), Qt::ISODate);
                        break;
                    case FREEXL_CELL_DATETIME:
                        value = QDateTime::fromString(QString::fromLatin1(cell.value.text_value),
                                                      QStringLiteral("yyyy-MM-dd hh:mm:ss"));
                        break;
                    case FREEXL_CELL_TIME:
                        value = QTime::fromString(QString::fromLatin1(cell.value.text_value),
                                                  QStringLiteral("hh:mm:ss"));
                        break;
                    default:
                        break;
                }
                Store(sheet, int(r), int(c), value);
            }
        }
        sheets.append(sheet);
    }
    freexl_close(handle);
    return sheets;
}

// ---- .xlsx --------------------------------------------------------------------------------------

class ZipArchive {
  public:
    explicit ZipArchive(const QString& path) {
        int error = 0;
        zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    }
    ~ZipArchive() {
        if (zip_)
            zip_discard(zip_);
    }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool isOpen() const { return zip_ != nullptr; }

    // A part as far as it really goes, whatever size the archive declares for it; nullopt when
    // it is missing, cannot be read or unpacks to more than kMaxPartSize.
    std::optional<QByteArray> read(const QString& name) const {
        const QByteArray entry = name.toUtf8();
        const zip_int64_t index = zip_name_locate(zip_, entry.constData(), ZIP_FL_NOCASE);
        if (index < 0)
            return std::nullopt;
        zip_file_t* file = zip_fopen_index(zip_, zip_uint64_t(index), 0);
        if (!file)
            return std::nullopt;
        QByteArray data;
        char buffer[65536];
        zip_int64_t got = 0;
        while ((got = zip_fread(file, buffer, sizeof buffer)) > 0) {
            if (data.size() + got > kMaxPartSize) {
                oversized_ = name;
                break;
            }
            data.append(buffer, qsizetype(got));
        }
        zip_fclose(file);
        if (got != 0)
            return std::nullopt;
        return data;
    }

    // The part that unpacked to more than kMaxPartSize; empty when none did.
    const QString& oversized() const { return oversized_; }

  private:
    static constexpr qsizetype kMaxPartSize = qsizetype(256) * 1024 * 1024;

    zip_t* zip_ = nullptr;
    mutable QString oversized_;
};

// "AB12" -> row 11, column 27; nullopt unless it names a cell a sheet can have.
std::optional<std::pair<int, int>> ParseCellReference(QStringView ref) {
    qsizetype i = 0;
    int column = 0;
    for (; i < ref.size() && i < 3 && ref[i].isLetter() && ref[i].unicode() < 128; ++i)
        column = column * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    const QStringView digits = ref.mid(i);
    if (i == 0 || column > kMaxColumns || digits.isEmpty() || digits.size() > 7 ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int row = digits.toInt();
    if (row < 1 || row > kMaxRows)
        return std::nullopt;
    return std::make_pair(row - 1, column - 1);
}

enum class DateKind { None, Date, Time, DateTime };

DateKind DateKindOfFormat(int id, const QString& code) {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return DateKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || (id >= 45 && id <= 47))
        return DateKind::Time;
    if (id == 22)
        return DateKind::DateTime;
    if (code.isEmpty())
        return DateKind::None;
    // Quoted texts, escaped characters and bracketed parts (colours, locales) say nothing about
    // the kind; elapsed-time brackets ([h], [mm]) do.
    QString bare = code;
    bare.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\\\.|_.|\\*.")));
    bare.remove(QRegularExpression(QStringLiteral("\\[(?![hHmMsS]+\\])[^\\]]*\\]")));
    bare = bare.toLower();
    const bool time = bare.contains(QLatin1Char('h')) || bare.contains(QLatin1Char('s'));
    const bool date = bare.contains(QLatin1Char('d')) || bare.contains(QLatin1Char('y')) ||
                      (!time && bare.contains(QLatin1Char('m')));
    if (date && time)
        return DateKind::DateTime;
    if (date)
        return DateKind::Date;
    if (time)
        return DateKind::Time;
    return DateKind::None;
}

QVariant DateValue(double serial, DateKind kind, bool date1904) {
    // Serial day numbers count from 30.12.1899 (the 1900 system, which counts a 29.2.1900 that
    // never was) or from 1.1.1904.
    QDate epoch = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    if (!date1904 && serial < 61)
        epoch = QDate(1899, 12, 31);
    const double days = std::floor(serial);
    const qint64 ms = std::llround((serial - days) * 86400000.0);
    const QDate date = epoch.addDays(qint64(days));
    const QTime time = QTime(0, 0).addMSecs(int(std::min<qint64>(ms, 86399999)));
    switch (kind) {
        case DateKind::Date:
            return date;
        case DateKind::Time:
            return time;
        case DateKind::DateTime:
            return QDateTime(date, time);
        case DateKind::None:
            break;
    }
    return serial;
}

// The text of a <si> or <is> element: its <t> runs, phonetic runs left out.
QString ReadRichText(QXmlStreamReader& xml) {
    QString text;
    const QString end = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                xml.skipCurrentElement();
            else if (xml.name() == QLatin1String("t"))
                text += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == end) {
            break;
        }
    }
    return text;
}

QList<QString> ReadSharedStrings(const QByteArray& data) {
    QList<QString> strings;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings.append(ReadRichText(xml));
    }
    return strings;
}

QList<DateKind> ReadStyleKinds(const QByteArray& data) {
    QHash<int, QString> codes;
    QList<DateKind> kinds;
    QXmlStreamReader xml(data);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("numFmt")) {
                codes.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                             xml.attributes().value(QLatin1String("formatCode")).toString());
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                kinds.append(DateKindOfFormat(id, codes.value(id)));
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    return kinds;
}

double ShownColumnWidth(double stored) {
    // The stored width carries the cell padding (5 pixels of a 7-pixel digit) on top of the
    // characters the user sees.
    const double shown = (stored * 7.0 - 5.0) / 7.0;
    return std::max(0.0, std::round(shown * 100.0) / 100.0);
}

// Reads a worksheet part into `sheet`; the reason when a row or cell lies outside the largest
// sheet there is, empty otherwise.
QString ReadWorksheet(const QByteArray& data, const QList<QString>& strings,
                      const QList<DateKind>& styleKinds, bool date1904, SpreadsheetSheet& sheet) {
    const auto outside = [&sheet](const QString& what) {
        return tr("List „%1“ je poškozený: %2 leží mimo list, který má nejvýše 1 048 576 řádků a 16 384 "
                  "sloupců.")
            .arg(sheet.name, what);
    };
    QXmlStreamReader xml(data);
    int currentRow = -1;
    int nextColumn = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("col")) {
            const auto a = xml.attributes();
            if (!a.hasAttribute(QLatin1String("width")))
                continue;
            const int first = a.value(QLatin1String("min")).toInt();
            const int last = std::min(a.value(QLatin1String("max")).toInt(), kMaxColumns);
            if (first >= 1 && first <= last)
                sheet.columnWidths.append(
                    {first - 1, last - 1, ShownColumnWidth(a.value(QLatin1String("width")).toDouble())});
        } else if (name == QLatin1String("row")) {
            const auto r = xml.attributes().value(QLatin1String("r"));
            if (r.isEmpty()) {
                if (currentRow + 1 >= kMaxRows)
                    return outside(tr("řádek %1").arg(currentRow + 2));
                ++currentRow;
            } else {
                bool ok = false;
                const int number = r.toInt(&ok);
                if (!ok || number < 1 || number > kMaxRows)
                    return outside(tr("řádek %1").arg(r.toString()));
                currentRow = number - 1;
            }
            nextColumn = 0;
        } else if (name == QLatin1String("c")) {
            const auto a = xml.attributes();
            int row = currentRow;
            int column = nextColumn;
            if (a.hasAttribute(QLatin1String("r"))) {
                const auto reference = a.value(QLatin1String("r"));
                const auto cell = ParseCellReference(reference);
                if (!cell)
                    return outside(tr("buňka %1").arg(reference.toString()));
                std::tie(row, column) = *cell;
            } else if (column >= kMaxColumns) {
                return outside(tr("buňka za sloupcem XFD v řádku %1").arg(row + 1));
            }
            nextColumn = column + 1;
            const QString type = a.value(QLatin1String("t")).toString();
            const int style = a.value(QLatin1String("s")).toInt();
            QString raw;
            bool hasRaw = false;
            QString inlineText;
            bool hasInline = false;
            QString formula;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement()) {
                    if (xml.name() == QLatin1String("f")) {
                        formula = xml.readElementText();
                    } else if (xml.name() == QLatin1String("v")) {
                        raw = xml.readElementText();
                        hasRaw = true;
                    } else if (xml.name() == QLatin1String("is")) {
                        inlineText = ReadRichText(xml);
                        hasInline = true;
                    } else {
                        xml.skipCurrentElement();
                    }
                } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                    break;
                }
            }
            if (row < 0)
                continue;
            if (!formula.isEmpty())
                sheet.formulas[{row, column}] = formula;
            QVariant value;
            if (type == QLatin1String("s")) {
                const int index = raw.toInt();
                if (hasRaw && index >= 0 && index < strings.size())
                    value = strings[index];
            } else if (type == QLatin1String("inlineStr")) {
                if (hasInline)
                    value = inlineText;
            } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
                if (hasRaw)
                    value = raw;
            } else if (type == QLatin1String("b")) {
                if (hasRaw)
                    value = double(raw.toInt());
            } else if (hasRaw) {
                bool ok = false;
                const double number = raw.toDouble(&ok);
                if (ok) {
                    const DateKind kind =
                        style >= 0 && style < styleKinds.size() ? styleKinds[style] : DateKind::None;
                    value = kind == DateKind::None ? QVariant(number) : DateValue(number, kind, date1904);
                }
            }
            Store(sheet, row, column, value);
        }
    }
    return {};
}

std::optional<QList<SpreadsheetSheet>> ReadXlsx(const QString& path, QString* error) {
    auto fail = [error](const QString& why) -> std::optional<QList<SpreadsheetSheet>> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    ZipArchive zip(path);
    const auto tooLarge = [&zip] {
        return tr("Sešit nelze načíst: jeho část %1 je po rozbalení větší než 256 MB.").arg(zip.oversized());
    };
    if (!zip.isOpen())
        return fail(tr("Soubor není čitelný sešit .xlsx."));
    const auto workbook = zip.read(QStringLiteral("xl/workbook.xml"));
    if (!zip.oversized().isEmpty())
        return fail(tooLarge());
    if (!workbook)
        return fail(tr("V sešitu chybí část xl/workbook.xml."));

    QHash<QString, QString> targets;  // relationship id -> part name
    if (const auto rels = zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"))) {
        QXmlStreamReader xml(*rels);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
                QString target = xml.attributes().value(QLatin1String("Target")).toString();
                target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
                targets.insert(xml.attributes().value(QLatin1String("Id")).toString(), target);
            }
        }
    }
    const QList<QString> strings =
        ReadSharedStrings(zip.read(QStringLiteral("xl/sharedStrings.xml")).value_or(QByteArray()));
    const QList<DateKind> styleKinds =
        ReadStyleKinds(zip.read(QStringLiteral("xl/styles.xml")).value_or(QByteArray()));
    if (!zip.oversized().isEmpty())
        return fail(tooLarge());

    QList<SpreadsheetSheet> sheets;
    bool date1904 = false;
    QList<QString> parts;
    QXmlStreamReader xml(*workbook);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("workbookPr")) {
            const auto v = xml.attributes().value(QLatin1String("date1904"));
            date1904 = v == QLatin1String("1") || v == QLatin1String("true");
        } else if (xml.name() == QLatin1String("sheet")) {
            SpreadsheetSheet sheet;
            sheet.name = xml.attributes().value(QLatin1String("name")).toString();
            QString id;
            for (const auto& attribute : xml.attributes())
                if (attribute.name() == QLatin1String("id"))
                    id = attribute.value().toString();
            sheets.append(sheet);
            parts.append(targets.value(id));
        }
    }
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        const auto data = parts[i].isEmpty() ? std::nullopt : zip.read(parts[i]);
        if (!zip.oversized().isEmpty())
            return fail(tooLarge());
        if (!data)
            return fail(tr("V sešitu chybí list „%1“.").arg(sheets[i].name));
        const QString problem = ReadWorksheet(*data, strings, styleKinds, date1904, sheets[i]);
        if (!problem.isEmpty())
            return fail(problem);
    }
    return sheets;
}

}  // namespace

std::optional<QList<SpreadsheetSheet>> ReadSpreadsheet(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray magic = file.read(8);
    file.close();
    if (magic.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return ReadXls(path, error);
    if (magic.startsWith("PK"))
        return ReadXlsx(path, error);
    if (error)
        *error = tr("Soubor není sešit .xls ani .xlsx.");
    return std::nullopt;
}

}  // namespace karmo
