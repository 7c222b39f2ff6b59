#include "core/output/spreadsheet_reader.h"

#include <freexl.h>
#include <zip.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTime>
#include <QXmlStreamReader>
#include <cmath>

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
    const auto it = columnWidths.find(column);
    if (it == columnWidths.end())
        return std::nullopt;
    return it->second;
}

namespace {

void Store(SpreadsheetSheet& sheet, int row, int column, const QVariant& value) {
    if (!value.isValid())
        return;
    sheet.cells[{row, column}] = value;
    sheet.rowCount = std::max(sheet.rowCount, row + 1);
    sheet.columnCount = std::max(sheet.columnCount, column + 1);
}

// ---- .xls ---------------------------------------------------------------------------------------

std::optional<QList<SpreadsheetSheet>> ReadXls(const QString& path, QString* error) {
    const void* handle = nullptr;
    int rc = freexl_open(QFile::encodeName(path).constData(), &handle);
    if (rc != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        if (error)
            *error = QStringLiteral("not a readable .xls workbook (%1)").arg(rc);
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

    std::optional<QByteArray> read(const QString& name) const {
        const QByteArray entry = name.toUtf8();
        const zip_int64_t index = zip_name_locate(zip_, entry.constData(), ZIP_FL_NOCASE);
        if (index < 0)
            return std::nullopt;
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip_, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return std::nullopt;
        zip_file_t* file = zip_fopen_index(zip_, zip_uint64_t(index), 0);
        if (!file)
            return std::nullopt;
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
        if (got != zip_int64_t(stat.size))
            return std::nullopt;
        return data;
    }

  private:
    zip_t* zip_ = nullptr;
};

// "AB12" -> row 11, column 27; -1 parts when the reference has none.
std::pair<int, int> ParseCellReference(QStringView ref) {
    int column = 0;
    int i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        column = column * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    bool ok = false;
    const int row = ref.mid(i).toInt(&ok);
    return {ok ? row - 1 : -1, column - 1};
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

void ReadWorksheet(const QByteArray& data, const QList<QString>& strings, const QList<DateKind>& styleKinds,
                   bool date1904, SpreadsheetSheet& sheet) {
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
            const double width = ShownColumnWidth(a.value(QLatin1String("width")).toDouble());
            const int first = a.value(QLatin1String("min")).toInt();
            const int last = std::min(a.value(QLatin1String("max")).toInt(), 16384);
            for (int c = first; c <= last && c >= 1; ++c)
                sheet.columnWidths[c - 1] = width;
        } else if (name == QLatin1String("row")) {
            const auto r = xml.attributes().value(QLatin1String("r"));
            currentRow = r.isEmpty() ? currentRow + 1 : r.toInt() - 1;
            nextColumn = 0;
        } else if (name == QLatin1String("c")) {
            const auto a = xml.attributes();
            int row = currentRow;
            int column = nextColumn;
            if (a.hasAttribute(QLatin1String("r"))) {
                const auto [r, c] = ParseCellReference(a.value(QLatin1String("r")));
                if (r >= 0)
                    row = r;
                if (c >= 0)
                    column = c;
            }
            nextColumn = column + 1;
            const QString type = a.value(QLatin1String("t")).toString();
            const int style = a.value(QLatin1String("s")).toInt();
            QString raw;
            bool hasRaw = false;
            QString inlineText;
            bool hasInline = false;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement()) {
                    if (xml.name() == QLatin1String("v")) {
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
}

std::optional<QList<SpreadsheetSheet>> ReadXlsx(const QString& path, QString* error) {
    auto fail = [error](const QString& why) -> std::optional<QList<SpreadsheetSheet>> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    ZipArchive zip(path);
    if (!zip.isOpen())
        return fail(QStringLiteral("not a readable .xlsx workbook"));
    const auto workbook = zip.read(QStringLiteral("xl/workbook.xml"));
    if (!workbook)
        return fail(QStringLiteral("the workbook has no xl/workbook.xml"));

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
        if (!data)
            return fail(QStringLiteral("sheet %1 is missing").arg(sheets[i].name));
        ReadWorksheet(*data, strings, styleKinds, date1904, sheets[i]);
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
        *error = QStringLiteral("not a spreadsheet workbook");
    return std::nullopt;
}

}  // namespace karmo
