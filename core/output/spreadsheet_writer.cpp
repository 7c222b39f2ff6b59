#include "core/output/spreadsheet_writer.h"

#include <xlsxwriter.h>
#include <zip.h>

#include <QFile>
#include <QHash>
#include <QTemporaryFile>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace karmo {

namespace {

constexpr int kMaxCellText = 32767;  // the most a cell holds

uint8_t LxwAlign(SheetAlign align) {
    switch (align) {
        case SheetAlign::Left:
            return LXW_ALIGN_LEFT;
        case SheetAlign::Center:
            return LXW_ALIGN_CENTER;
        case SheetAlign::Right:
            return LXW_ALIGN_RIGHT;
        case SheetAlign::General:
            break;
    }
    return LXW_ALIGN_NONE;
}

struct EffectiveFormat {
    QString fontName;
    double fontSize = 10;
    bool bold = false;
    SheetAlign align = SheetAlign::General;
    bool top = false;
    bool bottom = false;
    QString numberFormat;
    unsigned color = 0;
    bool strikeOut = false;

    bool operator==(const EffectiveFormat&) const = default;
};

// Every cell looks its format up: the key is hashed from the fields, not spelled out as a text.
size_t qHash(const EffectiveFormat& f, size_t seed = 0) {
    return qHashMulti(seed, f.fontName, f.fontSize, f.bold, int(f.align), f.top, f.bottom, f.numberFormat,
                      f.color, f.strikeOut);
}

// The formats of one workbook, made once per distinct look.
class FormatCache {
  public:
    explicit FormatCache(lxw_workbook* workbook) : workbook_(workbook) {}

    lxw_format* get(const EffectiveFormat& f) {
        if (auto it = formats_.constFind(f); it != formats_.constEnd())
            return *it;
        lxw_format* format = workbook_add_format(workbook_);
        format_set_font_name(format, f.fontName.toUtf8().constData());
        format_set_font_size(format, f.fontSize);
        if (f.bold)
            format_set_bold(format);
        if (f.color != 0)
            format_set_font_color(format, lxw_color_t(f.color));
        if (f.strikeOut)
            format_set_font_strikeout(format);
        if (f.align != SheetAlign::General)
            format_set_align(format, LxwAlign(f.align));
        if (f.top)
            format_set_top(format, LXW_BORDER_THIN);
        if (f.bottom)
            format_set_bottom(format, LXW_BORDER_THIN);
        if (!f.numberFormat.isEmpty() &&
            f.numberFormat.compare(QLatin1String("General"), Qt::CaseInsensitive) != 0)
            format_set_num_format(format, f.numberFormat.toUtf8().constData());
        formats_.insert(f, format);
        return format;
    }

  private:
    lxw_workbook* workbook_;
    QHash<EffectiveFormat, lxw_format*> formats_;
};

const QString kDefaultFont = QStringLiteral("Arial");
constexpr double kDefaultFontSize = 10;

// Rows held in memory before the oldest are spilled, and how many of the latest stay.
constexpr size_t kSheetRowsHeld = 4096;
constexpr size_t kSheetRowsKept = 256;
constexpr qsizetype kSheetSpillBuffer = 1 << 20;
constexpr int kSheetColumns = 16384;  // the columns a sheet has

// Writes `text` as UTF-8 and a NUL at `out`, which has room for three bytes a unit and the NUL;
// gives the end. Text with a broken surrogate pair goes through Qt's conversion, so every text
// comes out as toUtf8() gives it.
char* SheetPutUtf8(char* out, QStringView text) {
    const char16_t* in = text.utf16();
    const char16_t* const end = in + text.size();
    char* const start = out;
    while (in < end) {
        const char16_t c = *in++;
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c < 0xD800 || c > 0xDFFF) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c < 0xDC00 && in < end && *in >= 0xDC00 && *in <= 0xDFFF) {
            const char32_t u = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*in++) - 0xDC00);
            *out++ = char(0xF0 | (u >> 18));
            *out++ = char(0x80 | ((u >> 12) & 0x3F));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        } else {
            const QByteArray utf8 = text.toUtf8();
            std::memcpy(start, utf8.constData(), size_t(utf8.size()));
            out = start + utf8.size();
            break;
        }
    }
    *out++ = '\0';
    return out;
}

// Appends to a byte buffer without a call per value: room is made once per record.
class SheetRecord {
  public:
    SheetRecord(QByteArray& out, qsizetype most) : out_(out), start_(out.size()) {
        out_.resize(start_ + most);
        at_ = out_.data() + start_;
    }
    ~SheetRecord() { out_.resize(at_ - out_.constData()); }
    SheetRecord(const SheetRecord&) = delete;
    SheetRecord& operator=(const SheetRecord&) = delete;

    template <typename T>
    void put(const T& value) {
        std::memcpy(at_, &value, sizeof value);
        at_ += sizeof value;
    }
    // Its size in bytes, the bytes and a NUL.
    void putText(QStringView text) {
        char* sizeAt = at_;
        at_ += sizeof(quint32);
        char* end = SheetPutUtf8(at_, text);
        const quint32 size = quint32(end - at_ - 1);
        std::memcpy(sizeAt, &size, sizeof size);
        at_ = end;
    }

  private:
    QByteArray& out_;
    qsizetype start_;
    char* at_ = nullptr;
};

// Reads back what SheetRecord wrote; `ok` turns false at the end of the data or on a short record.
class SheetSpillReader {
  public:
    SheetSpillReader(const char* data, qint64 size) : at_(data), end_(data + size) {}

    bool atEnd() const { return at_ == end_; }
    bool ok() const { return ok_; }

    template <typename T>
    T get() {
        T value{};
        if (end_ - at_ < qint64(sizeof value)) {
            ok_ = false;
            at_ = end_;
            return value;
        }
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return value;
    }

    // A text as putText wrote it, left where it lies (NUL-ended); `size` its bytes.
    const char* text(quint32* size) {
        *size = get<quint32>();
        if (!ok_ || end_ - at_ < qint64(*size) + 1 || at_[*size] != '\0') {
            ok_ = false;
            at_ = end_;
            *size = 0;
            return "";
        }
        const char* text = at_;
        at_ += *size + 1;
        return text;
    }

  private:
    const char* at_;
    const char* end_;
    bool ok_ = true;
};

// A cell as the workbook is written from it, wherever it was kept.
enum class SheetCellKind : quint8 { Number, Text, Formula };
struct SheetCellView {
    int column = 0;
    SheetCellKind kind = SheetCellKind::Number;
    quint32 style = 0;  // in the sheet's Styles
    double number = 0;
    const char* text = "";  // UTF-8, NUL-ended (a formula with its "=")
    quint32 textSize = 0;   // bytes before the NUL
};

bool SheetSameStyle(const SheetCellStyle& a, const SheetCellStyle& b) {
    return a.fontSize == b.fontSize && a.bold == b.bold && a.align == b.align && a.topBorder == b.topBorder &&
           a.bottomBorder == b.bottomBorder && a.fontColor == b.fontColor && a.strikeOut == b.strikeOut &&
           a.numberFormat == b.numberFormat;
}

// The worksheet's XML as the zip archive reads it: the library's head and tail around the rows.
struct SheetXmlPieces {
    QByteArray head;
    QFile* rows = nullptr;
    QByteArray tail;
    int piece = 0;
    qsizetype at = 0;
    zip_error_t error;
};

zip_int64_t SheetXmlSource(void* data, void* out, zip_uint64_t length, zip_source_cmd_t command) {
    auto* pieces = static_cast<SheetXmlPieces*>(data);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            pieces->piece = 0;
            pieces->at = 0;
            return pieces->rows->seek(0) ? 0 : (zip_error_set(&pieces->error, ZIP_ER_READ, 0), -1);
        case ZIP_SOURCE_READ: {
            char* to = static_cast<char*>(out);
            zip_uint64_t done = 0;
            while (done < length && pieces->piece < 3) {
                if (pieces->piece == 1) {
                    const qint64 read = pieces->rows->read(to + done, qint64(length - done));
                    if (read < 0) {
                        zip_error_set(&pieces->error, ZIP_ER_READ, 0);
                        return -1;
                    }
                    if (read == 0)
                        ++pieces->piece;
                    done += zip_uint64_t(read);
                    continue;
                }
                const QByteArray& bytes = pieces->piece == 0 ? pieces->head : pieces->tail;
                const qsizetype n = std::min<qsizetype>(bytes.size() - pieces->at, qsizetype(length - done));
                std::memcpy(to + done, bytes.constData() + pieces->at, size_t(n));
                done += zip_uint64_t(n);
                pieces->at += n;
                if (pieces->at == bytes.size()) {
                    ++pieces->piece;
                    pieces->at = 0;
                }
            }
            return zip_int64_t(done);
        }
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(out);
            zip_stat_init(st);
            st->size = zip_uint64_t(pieces->head.size() + pieces->rows->size() + pieces->tail.size());
            st->mtime = 315532800;  // as the library dates its parts: 1 January 1980
            st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&pieces->error, out, length);
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&pieces->error, ZIP_ER_INVAL, 0);
            return -1;
    }
}

enum class Repacked { Done, Failed, NotAsExpected };

// Copies the library's workbook `from` to `to` with its worksheet's rows taken from `rows`: every
// other part as the library compressed it, the worksheet compressed fast (a year's list is a
// hundred megabytes of XML). NotAsExpected when the library's worksheet has rows already or not
// the parts looked for; nothing is then written.
Repacked RepackWithRows(const QString& from, const QString& to, QFile& rows, const QByteArray& dimension,
                        QString* error) {
    int code = 0;
    zip_t* source = zip_open(QFile::encodeName(from).constData(), ZIP_RDONLY, &code);
    if (!source)
        return Repacked::NotAsExpected;
    const char* const sheetName = "xl/worksheets/sheet1.xml";
    const zip_int64_t sheetIndex = zip_name_locate(source, sheetName, 0);
    QByteArray sheet;
    if (sheetIndex >= 0) {
        zip_stat_t st;
        zip_file_t* file = nullptr;
        if (zip_stat_index(source, zip_uint64_t(sheetIndex), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
            st.size < (1u << 24) && (file = zip_fopen_index(source, zip_uint64_t(sheetIndex), 0))) {
            sheet.resize(qsizetype(st.size));
            if (zip_fread(file, sheet.data(), st.size) != zip_int64_t(st.size))
                sheet.clear();
            zip_fclose(file);
        }
    }
    const QByteArray emptyData = QByteArrayLiteral("<sheetData/>");
    const QByteArray dimensionStart = QByteArrayLiteral("<dimension ref=\"");
    const qsizetype dataAt = sheet.indexOf(emptyData);
    const qsizetype dimensionAt = sheet.indexOf(dimensionStart);
    const qsizetype dimensionEnd = dimensionAt < 0 ? -1 : sheet.indexOf("\"/>", dimensionAt);
    if (dataAt < 0 || dimensionAt < 0 || dimensionEnd < 0 || dimensionEnd > dataAt) {
        zip_discard(source);
        return Repacked::NotAsExpected;
    }
    SheetXmlPieces pieces;
    zip_error_init(&pieces.error);
    pieces.head = sheet.left(dataAt) + QByteArrayLiteral("<sheetData>");
    pieces.head.replace(dimensionAt + dimensionStart.size(),
                        dimensionEnd - dimensionAt - dimensionStart.size(), dimension);
    pieces.rows = &rows;
    pieces.tail = QByteArrayLiteral("</sheetData>") + sheet.mid(dataAt + emptyData.size());

    auto failed = [&](zip_t* target, const QString& why) {
        if (target)
            zip_discard(target);
        zip_discard(source);
        zip_error_fini(&pieces.error);
        QFile::remove(to);
        if (error)
            *error = why;
        return Repacked::Failed;
    };
    zip_t* target = zip_open(QFile::encodeName(to).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!target)
        return failed(nullptr, QStringLiteral("cannot create %1").arg(to));
    const zip_int64_t entries = zip_get_num_entries(source, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const char* name = zip_get_name(source, zip_uint64_t(i), 0);
        zip_source_t* part = i == sheetIndex
                                 ? zip_source_function(target, SheetXmlSource, &pieces)
                                 : zip_source_zip(target, source, zip_uint64_t(i), ZIP_FL_COMPRESSED, 0, -1);
        if (!name || !part)
            return failed(target, QStringLiteral("cannot write %1").arg(to));
        const zip_int64_t added = zip_file_add(target, name, part, ZIP_FL_ENC_UTF_8);
        if (added < 0) {
            zip_source_free(part);
            return failed(target, QStringLiteral("cannot write %1").arg(to));
        }
        if (i == sheetIndex && zip_set_file_compression(target, zip_uint64_t(added), ZIP_CM_DEFLATE, 1) != 0)
            return failed(target, QStringLiteral("cannot write %1").arg(to));
    }
    if (zip_close(target) != 0)
        return failed(target, QString::fromUtf8(zip_error_strerror(zip_get_error(target))));
    zip_discard(source);
    zip_error_fini(&pieces.error);
    return Repacked::Done;
}

}  // namespace

// The sheet's rows as the workbook's XML, written here rather than cell by cell through the
// library: the cells of a year's list are a good part of the time the list takes. The XML is the
// library's own for the same cells (inline strings, its escapes and number form).
class SpreadsheetWriter::RowsXml {
  public:
    explicit RowsXml(QFile& out) : out_(out) { buffer_.reserve(kBuffer + 4096); }

    // Cells come in row order and within a row in column order.
    void add(int row, const SheetCellView& cell, int xf) {
        const bool blank = cell.kind == SheetCellKind::Text && cell.textSize == 0;
        if (blank && xf == 0)
            return;  // the library writes no empty text without a format
        if (row != row_) {
            if (row_ >= 0)
                buffer_.append("</row>");
            row_ = row;
            buffer_.append("<row r=\"");
            appendNumber(row + 1);
            buffer_.append("\">");
        }
        lowest_ = lowest_ < 0 ? row : std::min(lowest_, row);
        highest_ = std::max(highest_, row);
        first_ = first_ < 0 ? cell.column : std::min(first_, cell.column);
        last_ = std::max(last_, cell.column);

        buffer_.append("<c r=\"");
        appendReference(row, cell.column);
        buffer_.append('"');
        if (xf != 0) {
            buffer_.append(" s=\"");
            appendNumber(xf);
            buffer_.append('"');
        }
        if (blank) {
            buffer_.append("/>");
        } else if (cell.kind == SheetCellKind::Number) {
            buffer_.append("><v>");
            // As the library writes it ("%.16G").
            char number[40];
            const auto [end, failed] =
                std::to_chars(number, number + sizeof number, cell.number, std::chars_format::general, 16);
            for (char* c = number; c < end; ++c)
                if (*c == 'e')
                    *c = 'E';
            buffer_.append(number, failed == std::errc() ? end - number : 0);
            buffer_.append("</v></c>");
        } else if (cell.kind == SheetCellKind::Formula) {
            buffer_.append("><f>");
            const char* formula = cell.text;
            quint32 size = cell.textSize;
            if (size > 0 && formula[0] == '=') {
                ++formula;
                --size;
            }
            appendEscaped(formula, size);
            buffer_.append("</f><v>0</v></c>");
        } else {
            const bool preserve = std::isspace(static_cast<unsigned char>(cell.text[0])) ||
                                  std::isspace(static_cast<unsigned char>(cell.text[cell.textSize - 1]));
            buffer_.append(preserve ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                                    : " t=\"inlineStr\"><is><t>");
            appendEscaped(cell.text, cell.textSize);
            buffer_.append("</t></is></c>");
        }
        if (buffer_.size() >= kBuffer)
            flush();
    }

    bool finish() {
        if (row_ >= 0)
            buffer_.append("</row>");
        flush();
        return ok_ && out_.flush();
    }

    // The used range as the library gives it in the sheet's dimension: the rows of the cells, the
    // columns of the cells and of the columns set (`setFirst`..`setLast`, -1 when none is).
    QByteArray dimension(int setFirst, int setLast) const {
        int first = first_, last = last_;
        if (setFirst >= 0) {
            first = first < 0 ? setFirst : std::min(first, setFirst);
            last = std::max(last, setLast);
        }
        char from[24], to[24];
        if (first < 0)
            return QByteArrayLiteral("A1");
        const int lowest = std::max(lowest_, 0), highest = std::max(highest_, 0);
        const QByteArray a(from, reference(lowest, first, from) - from);
        if (lowest == highest && first == last)
            return a;
        return a + ':' + QByteArray(to, reference(highest, last, to) - to);
    }

  private:
    static constexpr qsizetype kBuffer = 1 << 20;

    static char* reference(int row, int column, char* out) {
        char letters[8];
        int n = 0;
        for (int c = column + 1; c > 0; c = (c - 1) / 26)
            letters[n++] = char('A' + (c - 1) % 26);
        while (n > 0)
            *out++ = letters[--n];
        return std::to_chars(out, out + 12, row + 1).ptr;
    }
    void appendReference(int row, int column) {
        char out[24];
        buffer_.append(out, reference(row, column, out) - out);
    }
    void appendNumber(int value) {
        char out[12];
        buffer_.append(out, std::to_chars(out, out + sizeof out, value).ptr - out);
    }
    void appendEscaped(const char* text, quint32 size) {
        const char* run = text;
        const char* const end = text + size;
        for (const char* c = text; c < end; ++c) {
            const unsigned char u = static_cast<unsigned char>(*c);
            if (u != '&' && u != '<' && u != '>' && (u >= 0x20 || u == '\t' || u == '\n'))
                continue;
            buffer_.append(run, c - run);
            run = c + 1;
            if (u == '&') {
                buffer_.append("&amp;");
            } else if (u == '<') {
                buffer_.append("&lt;");
            } else if (u == '>') {
                buffer_.append("&gt;");
            } else {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "_x%04X_", unsigned(u));
                buffer_.append(escaped, 7);
            }
        }
        buffer_.append(run, end - run);
    }
    void flush() {
        if (buffer_.isEmpty())
            return;
        ok_ = ok_ && out_.write(buffer_) == buffer_.size();
        buffer_.clear();
    }

    QFile& out_;
    QByteArray buffer_;
    bool ok_ = true;
    int row_ = -1;
    int lowest_ = -1, highest_ = -1, first_ = -1, last_ = -1;
};

// The rows moved out of memory, in row and column order, as records in a temporary file (with the
// latest of them still in a buffer): per row its number and its count of cells, per cell its
// column, kind, style number and its number or text. Texts are kept as UTF-8 ended by a NUL, the
// form the workbook library takes, so saving hands them over where they lie.
class SpreadsheetWriter::Spill {
  public:
    // The distinct styles of a sheet's cells, each under a number: a spilled or written cell carries
    // the number instead of the style, and the format is worked out once per number.
    class Styles {
      public:
        quint32 index(const SheetCellStyle& style) {
            // A list writes most of its cells in one or two styles.
            if (SheetSameStyle(styles_[last_], style))
                return last_;
            auto [it, added] = indexes_.try_emplace(style, quint32(styles_.size()));
            if (added)
                styles_.push_back(style);
            last_ = it->second;
            return last_;
        }
        const SheetCellStyle& style(quint32 index) const { return styles_[index]; }
        quint32 count() const { return quint32(styles_.size()); }

      private:
        struct Hash {
            size_t operator()(const SheetCellStyle& s) const {
                return qHashMulti(0, s.fontSize, s.bold, int(s.align), s.topBorder, s.bottomBorder,
                                  s.numberFormat, s.fontColor, s.strikeOut);
            }
        };
        struct Equal {
            bool operator()(const SheetCellStyle& a, const SheetCellStyle& b) const {
                return SheetSameStyle(a, b);
            }
        };

        std::vector<SheetCellStyle> styles_{SheetCellStyle{}};  // 0 the default style
        std::unordered_map<SheetCellStyle, quint32, Hash, Equal> indexes_{{SheetCellStyle{}, 0}};
        quint32 last_ = 0;
    };

    bool open() { return file_.open(); }
    Styles& styles() { return styles_; }

    void add(int row, const std::vector<Cell>& cells) {
        qsizetype most = 8;
        for (const Cell& cell : cells)
            most += 18 + (cell.isText || cell.isFormula ? 3 * (cell.text.size() + 1) : 0);
        {
            SheetRecord out(buffer_, most);
            out.put(qint32(row));
            out.put(quint32(cells.size()));
            for (const Cell& cell : cells) {
                out.put(qint32(cell.column));
                const SheetCellKind kind = cell.isFormula ? SheetCellKind::Formula
                                           : cell.isText  ? SheetCellKind::Text
                                                          : SheetCellKind::Number;
                out.put(quint8(kind));
                out.put(styles_.index(cell.style));
                if (kind == SheetCellKind::Number)
                    out.put(cell.number);
                else
                    out.putText(cell.text);
            }
        }
        if (buffer_.size() >= kSheetSpillBuffer)
            flush();
    }

    bool flush() {
        if (!buffer_.isEmpty()) {
            ok_ = ok_ && file_.write(buffer_) == buffer_.size();
            buffer_.clear();
        }
        return ok_ && file_.flush();
    }

    // Calls `each(row, view)` for every spilled cell in order; false when the file could not be
    // written or read back whole.
    template <typename Each>
    bool forEach(Each&& each) {
        if (!flush())
            return false;
        const qint64 size = file_.size();
        if (size == 0)
            return true;
        uchar* data = file_.map(0, size);
        if (!data)
            return false;
        SheetSpillReader in(reinterpret_cast<const char*>(data), size);
        while (in.ok() && !in.atEnd()) {
            const int row = in.get<qint32>();
            const quint32 count = in.get<quint32>();
            for (quint32 i = 0; i < count && in.ok(); ++i) {
                SheetCellView cell;
                cell.column = in.get<qint32>();
                cell.kind = SheetCellKind(in.get<quint8>());
                cell.style = in.get<quint32>();
                if (cell.kind == SheetCellKind::Number)
                    cell.number = in.get<double>();
                else
                    cell.text = in.text(&cell.textSize);
                if (!in.ok() || cell.style >= styles_.count())
                    return unmapped(data, false);
                each(row, cell);
            }
        }
        return unmapped(data, in.ok());
    }

  private:
    bool unmapped(uchar* data, bool ok) {
        file_.unmap(data);
        return ok;
    }

    QTemporaryFile file_;
    QByteArray buffer_;
    Styles styles_;
    bool ok_ = true;
};

SpreadsheetWriter::SpreadsheetWriter() = default;
SpreadsheetWriter::~SpreadsheetWriter() = default;
SpreadsheetWriter::SpreadsheetWriter(SpreadsheetWriter&&) noexcept = default;
SpreadsheetWriter& SpreadsheetWriter::operator=(SpreadsheetWriter&&) noexcept = default;

void SpreadsheetWriter::setMargins(double left, double right, double top, double bottom) {
    margins_[0] = left;
    margins_[1] = right;
    margins_[2] = top;
    margins_[3] = bottom;
}

void SpreadsheetWriter::setColumnFont(int first, int last, const QString& name, double size) {
    for (int c = first; c <= last; ++c) {
        columns_[c].fontName = name;
        columns_[c].fontSize = size;
    }
}

void SpreadsheetWriter::setReportPage(bool landscape) {
    setLandscape(landscape);
    setMargins(0.2, 0.2, 0.2, 0.4);
    setColumnFont(0, 20, QStringLiteral("Arial"), 8);
}

void SpreadsheetWriter::setColumnWidth(int column, double width) {
    columns_[column].width = width;
}

void SpreadsheetWriter::setColumnNumberFormat(int column, const QString& format) {
    columns_[column].numberFormat = format;
}

void SpreadsheetWriter::setRowAlignment(int row, SheetAlign align) {
    rowAlign_[row] = align;
}

SpreadsheetWriter::Cell& SpreadsheetWriter::cellAt(int row, int column) {
    if (spill_ && row <= spilledThrough_)
        takeBackSpill();
    // A list writes a row's cells one after another: the newest row is the last one held.
    Row& cells = !rows_.empty() && rows_.rbegin()->first == row ? rows_.rbegin()->second : rows_[row];
    // Cells mostly come left to right.
    if (cells.empty() || cells.back().column < column) {
        cells.push_back(Cell{column});
        return cells.back();
    }
    auto at = std::lower_bound(cells.begin(), cells.end(), column,
                               [](const Cell& c, int col) { return c.column < col; });
    if (at == cells.end() || at->column != column)
        at = cells.insert(at, Cell{column});
    return *at;
}

// Moves the oldest rows out of memory once many are held, keeping the latest ones a list may still
// go back to (a group's sum written after its lines).
void SpreadsheetWriter::spillOldRows() {
    if (keepInMemory_ || rows_.size() <= kSheetRowsHeld)
        return;
    if (!spill_) {
        spill_ = std::make_unique<Spill>();
        if (!spill_->open()) {
            spill_.reset();
            keepInMemory_ = true;
            return;
        }
    }
    while (rows_.size() > kSheetRowsKept) {
        auto oldest = rows_.begin();
        spill_->add(oldest->first, oldest->second);
        spilledThrough_ = oldest->first;
        rows_.erase(oldest);
    }
}

// A write went back above the rows held: the spilled rows return to memory and stay there.
void SpreadsheetWriter::takeBackSpill() {
    std::unique_ptr<Spill> spill = std::move(spill_);
    keepInMemory_ = true;
    const Spill::Styles& styles = spill->styles();
    const bool whole = spill->forEach([&](int row, const SheetCellView& view) {
        Cell cell{view.column};
        cell.isText = view.kind == SheetCellKind::Text;
        cell.isFormula = view.kind == SheetCellKind::Formula;
        if (view.kind == SheetCellKind::Number)
            cell.number = view.number;
        else
            cell.text = QString::fromUtf8(view.text, qsizetype(view.textSize));
        cell.style = styles.style(view.style);
        rows_[row].push_back(std::move(cell));
    });
    // Cells that could not be read back are lost: the workbook is not saved without them.
    spillLost_ = spillLost_ || !whole;
}

void SpreadsheetWriter::writeText(int row, int column, const QString& text, const SheetCellStyle& style) {
    Cell& cell = cellAt(row, column);
    cell.isText = true;
    cell.isFormula = false;
    cell.text = text.size() > kMaxCellText ? text.left(kMaxCellText) : text;
    cell.number = 0;
    cell.style = style;
    spillOldRows();
}

void SpreadsheetWriter::writeNumber(int row, int column, double value, const SheetCellStyle& style) {
    Cell& cell = cellAt(row, column);
    cell.isText = false;
    cell.isFormula = false;
    cell.text.clear();
    cell.number = value;
    cell.style = style;
    spillOldRows();
}

void SpreadsheetWriter::writeFormula(int row, int column, const QString& formula,
                                     const SheetCellStyle& style) {
    Cell& cell = cellAt(row, column);
    cell.isText = false;
    cell.isFormula = true;
    cell.text = QLatin1Char('=') + formula;
    cell.number = 0;
    cell.style = style;
    spillOldRows();
}

bool SpreadsheetWriter::save(const QString& path, QString* error) const {
    // The workbook is written beside its final name and moved there only when complete, so a
    // failure never leaves a half-written file for the viewer to open.
    if (spillLost_) {
        if (error)
            *error = QStringLiteral("cannot read back the temporary cells of %1").arg(path);
        return false;
    }
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    // The library writes the workbook with its formats and an empty sheet, and the sheet's rows are
    // written beside it and put in when the workbook is packed again; should the library's sheet
    // not be as expected, the library writes the cells itself.
    QTemporaryFile rows;
    Repacked repacked = Repacked::NotAsExpected;
    if (rows.open()) {
        const QString library = path + QStringLiteral(".lib");
        RowsXml xml(rows);
        if (!writeWorkbook(library, &xml, error))
            return false;
        repacked = xml.finish()
                       ? RepackWithRows(library, partial, rows,
                                        xml.dimension(columns_.empty() ? -1 : columns_.begin()->first,
                                                      columns_.empty() ? -1 : columns_.rbegin()->first),
                                        error)
                       : Repacked::Failed;
        QFile::remove(library);
        if (repacked == Repacked::Failed) {
            if (error && error->isEmpty())
                *error = QStringLiteral("cannot write %1").arg(partial);
            return false;
        }
    }
    if (repacked == Repacked::NotAsExpected && !writeWorkbook(partial, nullptr, error))
        return false;
    if (QFile::exists(path) && !QFile::remove(path)) {
        QFile::remove(partial);
        if (error)
            *error = QStringLiteral("cannot replace %1").arg(path);
        return false;
    }
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        if (error)
            *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

// The workbook with its one sheet written to `file`; the cells go to `xml` when given, else through
// the library.
bool SpreadsheetWriter::writeWorkbook(const QString& file, RowsXml* xml, QString* error) const {
    QFile::remove(file);
    // The cells come in row order, so the library may write each row out as it goes instead of
    // collecting a sheet of hundreds of thousands of cells a second time (its strings then stand in
    // their cells rather than in a shared table).
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(QFile::encodeName(file).constData(), &options);
    if (!workbook) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(file);
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName_.toUtf8().constData());
    FormatCache formats(workbook);

    if (landscape_)
        worksheet_set_landscape(sheet);
    else
        worksheet_set_portrait(sheet);
    worksheet_set_margins(sheet, margins_[0], margins_[1], margins_[2], margins_[3]);

    auto columnFormat = [&](int column) {
        EffectiveFormat f;
        f.fontName = kDefaultFont;
        f.fontSize = kDefaultFontSize;
        if (auto it = columns_.find(column); it != columns_.end()) {
            if (!it->second.fontName.isEmpty())
                f.fontName = it->second.fontName;
            if (it->second.fontSize > 0)
                f.fontSize = it->second.fontSize;
            f.numberFormat = it->second.numberFormat;
        }
        return f;
    };

    for (const auto& [column, settings] : columns_) {
        const double width = settings.width.value_or(LXW_DEF_COL_WIDTH);
        worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), width,
                             formats.get(columnFormat(column)));
    }

    // A cell's format follows from its column, its style and, for a style without an alignment
    // of its own, its row's alignment: each such combination is worked out once. The library's
    // formats are still made in the order of the cells that first need them.
    Spill::Styles ownStyles;
    Spill::Styles& styles = spill_ ? spill_->styles() : ownStyles;
    std::vector<std::vector<lxw_format*>> byStyleAndColumn;
    std::unordered_map<quint64, lxw_format*> otherFormats;  // rows with an alignment, odd columns
    auto cellFormat = [&](int column, quint32 styleIndex, SheetAlign rowAlign) -> lxw_format* {
        const SheetCellStyle& style = styles.style(styleIndex);
        const bool ownAlign = style.align != SheetAlign::General || rowAlign == SheetAlign::General;
        lxw_format** slot = nullptr;
        if (ownAlign && column >= 0 && column < kSheetColumns) {
            if (styleIndex >= byStyleAndColumn.size())
                byStyleAndColumn.resize(size_t(styleIndex) + 1);
            std::vector<lxw_format*>& ofStyle = byStyleAndColumn[styleIndex];
            if (size_t(column) >= ofStyle.size())
                ofStyle.resize(size_t(column) + 1, nullptr);
            slot = &ofStyle[size_t(column)];
        } else {
            slot = &otherFormats[(quint64(styleIndex) << 34) | (quint64(quint32(column)) << 2) |
                                 quint64(ownAlign ? SheetAlign::General : rowAlign)];
        }
        if (*slot)
            return *slot;
        EffectiveFormat f = columnFormat(column);
        if (style.fontSize > 0)
            f.fontSize = style.fontSize;
        f.bold = style.bold;
        f.align = ownAlign ? style.align : rowAlign;
        f.top = style.topBorder;
        f.bottom = style.bottomBorder;
        f.color = style.fontColor;
        f.strikeOut = style.strikeOut;
        if (!style.numberFormat.isEmpty())
            f.numberFormat = style.numberFormat;
        *slot = formats.get(f);
        return *slot;
    };

    int alignRow = -1;
    SheetAlign rowAlign = SheetAlign::General;
    auto writeCell = [&](int row, const SheetCellView& cell) {
        if (row != alignRow) {
            alignRow = row;
            const auto it = rowAlign_.find(row);
            rowAlign = it == rowAlign_.end() ? SheetAlign::General : it->second;
        }
        lxw_format* format = cellFormat(cell.column, cell.style, rowAlign);
        if (xml)
            xml->add(row, cell, lxw_format_get_xf_index(format));
        else if (cell.kind == SheetCellKind::Formula)
            worksheet_write_formula(sheet, lxw_row_t(row), lxw_col_t(cell.column), cell.text, format);
        else if (cell.kind == SheetCellKind::Text)
            worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(cell.column), cell.text, format);
        else
            worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(cell.column), cell.number, format);
    };

    if (spill_ && !spill_->forEach(writeCell)) {
        workbook_close(workbook);
        QFile::remove(file);
        if (error)
            *error = QStringLiteral("cannot read back the temporary cells of %1").arg(file);
        return false;
    }
    QByteArray text;  // the UTF-8 of the cell at hand, its room reused
    for (const auto& [row, cells] : rows_) {
        for (const Cell& cell : cells) {
            SheetCellView view;
            view.column = cell.column;
            view.kind = cell.isFormula ? SheetCellKind::Formula
                        : cell.isText  ? SheetCellKind::Text
                                       : SheetCellKind::Number;
            view.style = styles.index(cell.style);
            if (view.kind == SheetCellKind::Number) {
                view.number = cell.number;
            } else {
                text.resize(3 * cell.text.size() + 1);
                view.text = text.constData();
                view.textSize = quint32(SheetPutUtf8(text.data(), cell.text) - text.constData() - 1);
            }
            writeCell(row, view);
        }
    }

    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) {
        QFile::remove(file);
        if (error)
            *error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    return true;
}

}  // namespace karmo
