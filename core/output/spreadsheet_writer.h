#pragma once

#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace karmo {

enum class SheetAlign { General, Left, Center, Right };

// How one cell looks. Unset values come from the cell's column (font, size, number format), then
// from its row (alignment), then from the sheet's defaults (Arial 10, General).
struct SheetCellStyle {
    double fontSize = 0;  // points; 0 = the column's
    bool bold = false;
    SheetAlign align = SheetAlign::General;  // General = the row's alignment
    bool topBorder = false;                  // thin
    bool bottomBorder = false;               // thin
    QString numberFormat = {};               // empty = the column's ("General" or "0.00", ...)
    unsigned fontColor = 0;                  // 0xRRGGBB; 0 = automatic (black)
    bool strikeOut = false;
};

// One worksheet saved as an .xlsx workbook (libxlsxwriter). Rows and columns count from 0. Writing
// a cell twice keeps the last value. Cells may come in any order; when they come row by row, as a
// long list writes them, all but the latest rows are moved out of memory into a temporary file, so
// a sheet of millions of cells takes little memory.
class SpreadsheetWriter {
  public:
    SpreadsheetWriter();

    void setLandscape(bool landscape) { landscape_ = landscape; }
    // Page margins in inches.
    void setMargins(double left, double right, double top, double bottom);

    // The font of every cell of the columns first..last that does not set its own size.
    void setColumnFont(int first, int last, const QString& name, double size);
    // The page of the practice's report sheets: portrait or landscape, narrow margins (0.2" at the
    // sides and the top, 0.4" at the bottom), Arial 8 in the first 21 columns.
    void setReportPage(bool landscape);
    // Width in characters, as a spreadsheet program shows it.
    void setColumnWidth(int column, double width);
    void setColumnNumberFormat(int column, const QString& format);
    void setRowAlignment(int row, SheetAlign align);

    void writeText(int row, int column, const QString& text, const SheetCellStyle& style = {});
    void writeNumber(int row, int column, double value, const SheetCellStyle& style = {});
    // A formula without its "=" ("SUM(E4:E9)"); the spreadsheet program computes its value.
    void writeFormula(int row, int column, const QString& formula, const SheetCellStyle& style = {});
    // The name of the one sheet ("List1" unless set).
    void setSheetName(const QString& name) { sheetName_ = name; }

    // Writes the workbook with its one sheet (named "List1" unless set). On failure `error` says why and no
    // complete file is left under `path`.
    bool save(const QString& path, QString* error) const;

  private:
    struct Column {
        QString fontName;
        double fontSize = 0;
        std::optional<double> width;
        QString numberFormat;
    };
    struct Cell {
        int column = 0;
        bool isText = true;
        bool isFormula = false;
        QString text;
        double number = 0;
        SheetCellStyle style;
    };
    using Row = std::vector<Cell>;  // by column
    class Spill;
    class RowsXml;

    Cell& cellAt(int row, int column);
    bool writeWorkbook(const QString& file, RowsXml* xml, QString* error) const;
    void spillOldRows();
    void takeBackSpill();

    bool landscape_ = false;
    QString sheetName_ = QStringLiteral("List1");
    double margins_[4] = {0.7, 0.7, 0.75, 0.75};  // left, right, top, bottom
    std::map<int, Column> columns_;
    std::map<int, SheetAlign> rowAlign_;
    // Rows not yet moved to the spill file; every spilled row lies above all of them.
    std::map<int, Row> rows_;
    std::unique_ptr<Spill> spill_;
    int spilledThrough_ = -1;    // the last row spilled
    bool keepInMemory_ = false;  // a write went back to a spilled row: nothing is spilled any more
    bool spillLost_ = false;     // spilled cells could not be read back

  public:
    ~SpreadsheetWriter();
    SpreadsheetWriter(SpreadsheetWriter&&) noexcept;
    SpreadsheetWriter& operator=(SpreadsheetWriter&&) noexcept;
};

}  // namespace karmo
