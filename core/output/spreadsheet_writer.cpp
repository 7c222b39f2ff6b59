#include "core/output/spreadsheet_writer.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QHash>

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
    return qHashMulti(seed, f.fontName, f.fontSize, f.bold, int(f.align), f.top, f.bottom, f.numberFormat, f.color, f.strikeOut);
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

}  // namespace

SpreadsheetWriter::SpreadsheetWriter() = default;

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

void SpreadsheetWriter::writeText(int row, int column, const QString& text, const SheetCellStyle& style) {
    Cell& cell = cells_[{row, column}];
    cell.isText = true;
    cell.text = text.left(kMaxCellText);
    cell.style = style;
}

void SpreadsheetWriter::writeNumber(int row, int column, double value, const SheetCellStyle& style) {
    Cell& cell = cells_[{row, column}];
    cell.isText = false;
    cell.number = value;
    cell.style = style;
}

void SpreadsheetWriter::writeFormula(int row, int column, const QString& formula, const SheetCellStyle& style) {
    Cell& cell = cells_[{row, column}];
    cell.isText = false;
    cell.isFormula = true;
    cell.text = formula;
    cell.style = style;
}

bool SpreadsheetWriter::save(const QString& path, QString* error) const {
    // The workbook is written beside its final name and moved there only when complete, so a
    // failure never leaves a half-written file for the viewer to open.
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);

    // The cells are kept in row order, so the library may write each row out as it goes instead of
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

    for (const auto& [position, cell] : cells_) {
        const auto [row, column] = position;
        EffectiveFormat f = columnFormat(column);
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
            worksheet_write_formula(sheet, lxw_row_t(row), lxw_col_t(column),
                                    (QStringLiteral("=") + cell.text).toUtf8().constData(), format);
        else if (cell.isText)
            worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), cell.text.toUtf8().constData(),
                                   format);
        else
            worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), cell.number, format);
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
