#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QFont>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace karmo {

class DataGridModel;
class TDataGridColumns;

// The data of a data grid without its widget: the column descriptions, the cells and the
// options. The grid (data_grid.h) and its in-place editor (grid_editor.h) both build on it.

// The value format of a grid column: what a committed edit is converted to and how a display
// mask is applied.
enum TColumnFormat { cfString, cfInteger, cfNumber, cfDate };

// The button of a column's in-place editor: cbsAuto shows the pick-list button when the column
// has a pick list and may be edited.
enum TColumnButtonStyle { cbsAuto, cbsEllipsis, cbsNone };

// The row operations the keyboard may run (Down or Tab past the end, Ctrl+Insert, Ctrl+Delete).
enum TDataGridOption { dgoAppendRow = 0x1, dgoInsertRow = 0x2, dgoDeleteRow = 0x4 };
Q_DECLARE_FLAGS(TDataGridOptions, TDataGridOption)

// The string grid's own options.
enum TGridOption {
    goFixedVertLine = 0x1,
    goFixedHorzLine = 0x2,
    goVertLine = 0x4,
    goHorzLine = 0x8,
    goColSizing = 0x10,
    goEditing = 0x20,
    goAlwaysShowEditor = 0x40,
    goRowSelect = 0x80,
    goTabs = 0x100,
};
Q_DECLARE_FLAGS(TGridOptions, TGridOption)

// ---- Cell texts by format --------------------------------------------------------------------

// The text a committed edit leaves in a cell of the format, or nullopt when it does not convert:
// cfString keeps the text; cfInteger the integer value as decimal digits ("007" -> "7");
// cfNumber the number (decimal comma or point) in its general form with the workstation's
// separator ("12.50" -> "12,5" on a Czech workstation); cfDate today when the first letter is
// one of N, T, H, J, D (any case), otherwise the date of a "d.M.yyyy" text, written "d.M.yyyy".
// An empty text stays empty.
std::optional<QString> ConvertCellText(TColumnFormat format, const QString& text, const QDate& today);

// The cell text as a display mask shows it: cfInteger takes a printf pattern with one integer
// ("%d", "%.4d"), cfNumber a number pattern ("0.00", "#,##0.0"), cfDate a date pattern
// ("dd.mm.yyyy", "d.m.yy"); cfString and texts that do not convert are shown unchanged.
QString ApplyDisplayMask(TColumnFormat format, const QString& mask, const QString& text);

// ---- Column objects --------------------------------------------------------------------------

class TColumn;

// The title of a grid column: caption, alignment and font shown in the fixed rows. Unassigned
// values follow their defaults (no caption, left, the grid's font).
class TColumnTitle {
  public:
    explicit TColumnTitle(TColumn& column) : column_(column) {}

    QString caption() const { return caption_.value_or(QString()); }
    void setCaption(const QString& caption);
    Qt::Alignment alignment() const { return alignment_.value_or(Qt::AlignLeft); }
    void setAlignment(Qt::Alignment alignment);
    QFont font() const;
    void setFont(const QFont& font);

    bool captionAssigned() const { return caption_.has_value(); }
    bool alignmentAssigned() const { return alignment_.has_value(); }
    bool fontAssigned() const { return font_.has_value(); }

    // Takes over what the source's column assigned; the rest stays.
    void assign(const TColumnTitle& source);
    // Forgets every assigned value.
    void restoreDefaults();

  private:
    TColumn& column_;
    std::optional<QString> caption_;
    std::optional<Qt::Alignment> alignment_;
    std::optional<QFont> font_;
};

// One grid column's description. Colour, font, alignment and read-only follow the grid's defaults
// until they are assigned (colour: the grid's base colour, font: the grid's font, alignment: left,
// read-only: true exactly when the grid is not editable).
class TColumn {
  public:
    TColumn(TDataGridColumns& collection, int internalCol);
    TColumn(const TColumn&) = delete;
    TColumn& operator=(const TColumn&) = delete;

    QColor color() const;
    void setColor(const QColor& color);
    QFont font() const;
    void setFont(const QFont& font);
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    bool readOnly() const;
    void setReadOnly(bool readOnly);

    bool limitToList() const { return limitToList_; }
    void setLimitToList(bool limit);
    // Qt's input-mask syntax (QLineEdit::setInputMask).
    QString editMask() const { return editMask_; }
    void setEditMask(const QString& mask);
    int maxLength() const { return maxLength_; }  // 0: no limit
    void setMaxLength(int length);
    TColumnFormat format() const { return format_; }
    // A different format also clears the display mask.
    void setFormat(TColumnFormat format);
    QString displayMask() const { return displayMask_; }
    void setDisplayMask(const QString& mask);
    QStringList pickList() const { return pickList_; }
    void setPickList(const QStringList& items);
    QMenu* popupMenu() const { return popupMenu_; }
    void setPopupMenu(QMenu* menu);
    int dropDownRows() const { return dropDownRows_; }
    void setDropDownRows(int rows);
    TColumnButtonStyle buttonStyle() const { return buttonStyle_; }
    void setButtonStyle(TColumnButtonStyle style);

    TColumnTitle& title() { return title_; }
    const TColumnTitle& title() const { return title_; }

    // The column's index when it was created.
    int internalCol() const { return internalCol_; }

    bool colorAssigned() const { return color_.has_value(); }
    bool fontAssigned() const { return font_.has_value(); }
    bool alignmentAssigned() const { return alignment_.has_value(); }
    bool readOnlyAssigned() const { return readOnly_.has_value(); }

    // Takes over the source's assigned colour, font, alignment and read-only flag, its title,
    // drop-down rows, button style, pick list and popup menu (not masks, length, limit or format).
    void assign(const TColumn& source);
    // Forgets the assigned values, the pick list and the button style.
    void restoreDefaults();

    TDataGridColumns& collection() const { return collection_; }

  private:
    void changed();

    TDataGridColumns& collection_;
    std::optional<QColor> color_;
    std::optional<QFont> font_;
    std::optional<Qt::Alignment> alignment_;
    std::optional<bool> readOnly_;
    bool limitToList_ = false;
    QString editMask_;
    int maxLength_ = 0;
    TColumnFormat format_ = cfString;
    QString displayMask_;
    TColumnTitle title_;
    QStringList pickList_;
    QPointer<QMenu> popupMenu_;
    int dropDownRows_ = 7;
    TColumnButtonStyle buttonStyle_ = cbsAuto;
    int internalCol_;

    friend class TColumnTitle;
};

// The column objects of a grid: always exactly one per grid column. Adding one widens the grid;
// changing the grid's column count adds or drops column objects at the end.
class TDataGridColumns {
  public:
    explicit TDataGridColumns(DataGridModel& grid) : grid_(grid) {}

    int count() const { return static_cast<int>(items_.size()); }
    // The column object of a grid column; nullptr beyond the collection.
    TColumn* items(int index) const;
    TColumn* operator[](int index) const { return items(index); }
    // A new column object at the end; the grid gets one column more.
    TColumn* add();

    DataGridModel& grid() const { return grid_; }

  private:
    friend class DataGridModel;
    void resize(int count);

    DataGridModel& grid_;
    std::vector<std::unique_ptr<TColumn>> items_;
};

// ---- The data -------------------------------------------------------------------------------

// The cells, sizes, options and column objects of a data grid, usable without a widget. Rows and
// columns are counted as the grid counts them: the fixed rows and columns come first. Towards Qt
// views the first fixed row is the horizontal header and the model's rows are the grid's rows
// below it.
class DataGridModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit DataGridModel(QObject* parent = nullptr);
    ~DataGridModel() override;

    int gridRowCount() const { return rowCount_; }
    void setGridRowCount(int count);
    int gridColCount() const { return colCount_; }
    void setGridColCount(int count);
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int count);
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int count);

    // Empty text for a cell outside the grid; writes outside the grid are ignored.
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    QStringList rowCells(int row) const;
    void setRowCells(int row, const QStringList& cells);

    TDataGridColumns& columns() { return columns_; }
    const TDataGridColumns& columns() const { return columns_; }
    // The column object of a grid column, nullptr beyond the collection.
    TColumn* column(int col) const { return columns_.items(col); }

    TGridOptions options() const { return options_; }
    void setOptions(TGridOptions options);
    TDataGridOptions dataGridOptions() const { return dataGridOptions_; }
    void setDataGridOptions(TDataGridOptions options) { dataGridOptions_ = options; }
    int rowCountMin() const { return rowCountMin_; }
    // Negative values count as 0; a positive minimum raises the row count to it.
    void setRowCountMin(int count);

    // What unassigned column and title settings follow.
    QFont defaultFont() const { return defaultFont_; }
    void setDefaultFont(const QFont& font);
    QColor defaultColor() const { return defaultColor_; }
    void setDefaultColor(const QColor& color);
    QColor fixedColor() const { return fixedColor_; }
    void setFixedColor(const QColor& color);

    // The rows below the header that a view shows are the grid's rows from this one on.
    int headerRows() const { return fixedRows_ > 0 ? 1 : 0; }
    int gridRowOf(const QModelIndex& index) const { return index.row() + headerRows(); }
    QModelIndex indexOf(int col, int row) const;
    bool isFixedCell(int col, int row) const { return col < fixedCols_ || row < fixedRows_; }

    // Row operations without the grid's events: a new empty row at the end; a new empty row at
    // `row` with the rows from there moving down; the row removed with the rows below moving up,
    // or only its editable cells emptied when it is the last data row or the row count is at
    // its minimum.
    void appendGridRow();
    void insertGridRow(int row);
    void deleteGridRow(int row);
    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  Q_SIGNALS:
    // The row count changed to meet the minimum (the grid's RowCountMinChanged follows it).
    void rowCountMinChanged();

  private:
    friend class TColumn;
    friend class TColumnTitle;
    friend class TDataGridColumns;
    void columnChanged(const TColumn* column);
    void columnAdded();
    QString shownText(int col, int row) const;

    int rowCount_ = 5;
    int colCount_ = 5;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    std::vector<QStringList> cells_;  // by row, each of colCount_ texts
    TDataGridColumns columns_;
    TGridOptions options_;
    TDataGridOptions dataGridOptions_;
    int rowCountMin_ = 0;
    QFont defaultFont_;
    QColor defaultColor_;
    QColor fixedColor_;
    bool syncing_ = false;
};

}  // namespace karmo

Q_DECLARE_OPERATORS_FOR_FLAGS(karmo::TDataGridOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(karmo::TGridOptions)
