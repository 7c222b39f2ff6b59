#include "core/output/spreadsheet_writer.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QHash>
#include <QTemporaryFile>
#include <algorithm>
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

}  // namespace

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

    // The cells come in row order, so the library may write each row out as it goes instead of
    // collecting a sheet of hundreds of thousands of cells a second time (its strings then stand in
    // their cells rather than in a shared table).
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(QFile::encodeName(partial).constData(), &options);
    if (!workbook) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(partial);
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
        if (cell.kind == SheetCellKind::Formula)
            worksheet_write_formula(sheet, lxw_row_t(row), lxw_col_t(cell.column), cell.text, format);
        else if (cell.kind == SheetCellKind::Text)
            worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(cell.column), cell.text, format);
        else
            worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(cell.column), cell.number, format);
    };

    if (spill_ && !spill_->forEach(writeCell)) {
        workbook_close(workbook);
        QFile::remove(partial);
        if (error)
            *error = QStringLiteral("cannot read back the temporary cells of %1").arg(path);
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
                SheetPutUtf8(text.data(), cell.text);
            }
            writeCell(row, view);
        }
    }

    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) {
        QFile::remove(partial);
        if (error)
            *error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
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

}  // namespace karmo
