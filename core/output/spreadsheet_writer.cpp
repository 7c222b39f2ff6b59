#include "core/output/spreadsheet_writer.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QHash>
#include <QTemporaryFile>
#include <algorithm>
#include <cstring>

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

template <typename T>
void SheetPut(QByteArray& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), qsizetype(sizeof value));
}

void SheetPutText(QByteArray& out, const QByteArray& utf8) {
    SheetPut(out, qint32(utf8.size()));
    out.append(utf8);
}

// Reads back what SheetPut wrote; `ok` turns false at the end of the data or on a short record.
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

    QByteArray text() {
        const qint32 size = get<qint32>();
        if (size < 0 || end_ - at_ < size) {
            ok_ = false;
            at_ = end_;
            return {};
        }
        QByteArray utf8(at_, size);
        at_ += size;
        return utf8;
    }

  private:
    const char* at_;
    const char* end_;
    bool ok_ = true;
};

}  // namespace

// The rows moved out of memory, in row and column order, as records in a temporary file (with the
// latest of them still in a buffer).
class SpreadsheetWriter::Spill {
  public:
    bool open() { return file_.open(); }

    void add(int row, const Cell& cell) {
        SheetPut(buffer_, qint32(row));
        SheetPut(buffer_, qint32(cell.column));
        // 0 a number, 1 a text, 2 a formula (kept as its text).
        SheetPut(buffer_, quint8(cell.isFormula ? 2 : cell.isText ? 1 : 0));
        if (cell.isText || cell.isFormula)
            SheetPutText(buffer_, cell.text.toUtf8());
        else
            SheetPut(buffer_, cell.number);
        const SheetCellStyle& st = cell.style;
        SheetPut(buffer_, st.fontSize);
        SheetPut(buffer_, quint8(st.bold));
        SheetPut(buffer_, quint8(st.align));
        SheetPut(buffer_, quint8(st.topBorder));
        SheetPut(buffer_, quint8(st.bottomBorder));
        SheetPutText(buffer_, st.numberFormat.toUtf8());
        SheetPut(buffer_, quint32(st.fontColor));
        SheetPut(buffer_, quint8(st.strikeOut));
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

    // Calls `each(row, cell, utf8Text)` for every spilled cell in order; false when the file
    // could not be written or read back whole.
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
            Cell cell;
            cell.column = in.get<qint32>();
            const quint8 kind = in.get<quint8>();
            cell.isText = kind == 1;
            cell.isFormula = kind == 2;
            QByteArray utf8;
            if (cell.isText || cell.isFormula)
                utf8 = in.text();
            else
                cell.number = in.get<double>();
            SheetCellStyle& st = cell.style;
            st.fontSize = in.get<double>();
            st.bold = in.get<quint8>() != 0;
            st.align = SheetAlign(in.get<quint8>());
            st.topBorder = in.get<quint8>() != 0;
            st.bottomBorder = in.get<quint8>() != 0;
            st.numberFormat = QString::fromUtf8(in.text());
            st.fontColor = in.get<quint32>();
            st.strikeOut = in.get<quint8>() != 0;
            if (!in.ok())
                break;
            each(row, cell, utf8);
        }
        file_.unmap(data);
        return in.ok();
    }

  private:
    QTemporaryFile file_;
    QByteArray buffer_;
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
    Row& cells = rows_[row];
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
        for (const Cell& cell : oldest->second)
            spill_->add(oldest->first, cell);
        spilledThrough_ = oldest->first;
        rows_.erase(oldest);
    }
}

// A write went back above the rows held: the spilled rows return to memory and stay there.
void SpreadsheetWriter::takeBackSpill() {
    std::unique_ptr<Spill> spill = std::move(spill_);
    keepInMemory_ = true;
    const bool whole = spill->forEach([this](int row, Cell& cell, const QByteArray& utf8) {
        if (cell.isText || cell.isFormula)
            cell.text = QString::fromUtf8(utf8);
        rows_[row].push_back(std::move(cell));
    });
    // Cells that could not be read back are lost: the workbook is not saved without them.
    spillLost_ = spillLost_ || !whole;
}

void SpreadsheetWriter::writeText(int row, int column, const QString& text, const SheetCellStyle& style) {
    Cell& cell = cellAt(row, column);
    cell.isText = true;
    cell.isFormula = false;
    cell.text = text.left(kMaxCellText);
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

    auto writeCell = [&](int row, const Cell& cell, const QByteArray& utf8) {
        EffectiveFormat f = columnFormat(cell.column);
        if (cell.style.fontSize > 0)
            f.fontSize = cell.style.fontSize;
        f.bold = cell.style.bold;
        f.align = cell.style.align;
        if (f.align == SheetAlign::General) {
            if (auto it = rowAlign_.find(row); it != rowAlign_.end())
                f.align = it->second;
        }
        f.top = cell.style.topBorder;
        f.bottom = cell.style.bottomBorder;
        f.color = cell.style.fontColor;
        f.strikeOut = cell.style.strikeOut;
        if (!cell.style.numberFormat.isEmpty())
            f.numberFormat = cell.style.numberFormat;
        lxw_format* format = formats.get(f);
        if (cell.isFormula)
            worksheet_write_formula(sheet, lxw_row_t(row), lxw_col_t(cell.column), utf8.constData(), format);
        else if (cell.isText)
            worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(cell.column), utf8.constData(), format);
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
    for (const auto& [row, cells] : rows_)
        for (const Cell& cell : cells)
            writeCell(row, cell, cell.isText || cell.isFormula ? cell.text.toUtf8() : QByteArray());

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
