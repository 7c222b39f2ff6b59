#pragma once

#include <QPixmap>
#include <QPointer>
#include <QTableView>
#include <functional>

#include "core/grid/grid_editor.h"
#include "core/grid/grid_model.h"

namespace karmo {

class Clock;
class DataGridDelegate;

// ---- The grid --------------------------------------------------------------------------------

// The string grid with typed columns. Cells are edited in a TDataGridInplaceEdit that follows
// the cell's column (format, mask, length, pick list, button). The grid adds keyboard row
// operations (see TDataGridOption) and the events forms hook into.
class TFDataGrid : public QTableView, public InplaceEditHost {
    Q_OBJECT

  public:
    explicit TFDataGrid(QWidget* parent = nullptr);
    ~TFDataGrid() override;

    DataGridModel& dataModel() override { return *model_; }
    const DataGridModel& dataModel() const { return *model_; }
    TDataGridColumns& columns() { return model_->columns(); }

    QString cell(int col, int row) const { return model_->cell(col, row); }
    void setCell(int col, int row, const QString& text) { model_->setCell(col, row, text); }
    QStringList rowCells(int row) const { return model_->rowCells(row); }
    void setRowCells(int row, const QStringList& cells) { model_->setRowCells(row, cells); }

    int rowCount() const { return model_->gridRowCount(); }
    void setRowCount(int count);
    int colCount() const { return model_->gridColCount(); }
    void setColCount(int count);
    int fixedRows() const { return model_->fixedRows(); }
    void setFixedRows(int count);
    int fixedCols() const { return model_->fixedCols(); }
    void setFixedCols(int count) { model_->setFixedCols(count); }

    // The current cell (Col, Row); -1 when there is none.
    int col() const;
    int row() const;
    void setCol(int col) { setCurrentCell(col, row()); }
    void setRow(int row) { setCurrentCell(col(), row); }
    void setCurrentCell(int col, int row);
    int selectedIndex() const { return col(); }
    void setSelectedIndex(int col) { setCol(col); }

    TGridOptions options() const { return model_->options(); }
    void setOptions(TGridOptions options);
    TDataGridOptions dataGridOptions() const { return model_->dataGridOptions(); }
    void setDataGridOptions(TDataGridOptions options) { model_->setDataGridOptions(options); }
    int rowCountMin() const { return model_->rowCountMin(); }
    void setRowCountMin(int count) { model_->setRowCountMin(count); }

    int colWidth(int col) const { return columnWidth(col); }
    void setColWidth(int col, int width) { setColumnWidth(col, width); }
    void setDefaultRowHeight(int height);

    // A picture tiled behind the cells (not scrolled with them); a null picture turns it off.
    QPixmap bgImage() const { return bgImage_; }
    void setBGImage(const QPixmap& picture);
    bool defaultDrawing() const { return defaultDrawing_; }
    void setDefaultDrawing(bool on) { defaultDrawing_ = on; }
    static QString version() { return QStringLiteral("2.0"); }

    // Where the date letters of a date column take today from; the system clock when unset.
    void setClock(const Clock* clock) { clock_ = clock; }
    QDate today() const override;

    // Row operations with their events (BeforeInsert / BeforeDelete first).
    void appendRow();
    void insertRow(int row);
    void deleteRow(int row);
    // Whether the key runs a row operation under the grid's DataGridOptions.
    bool isRowKeyAllowed(int key, Qt::KeyboardModifiers modifiers) const override;

    // Raises OnEditButtonClick (the ellipsis button, Ctrl+Enter in the editor).
    void editButtonClick() override;
    // The edit mask of a cell: its column's, as OnGetEditMask leaves it.
    QString getEditMask(int col, int row) const override;

    // Opens the in-place editor on the current cell; false when the cell cannot be edited.
    bool showEditor();
    // A value still being typed reaches its cell (commit and conversion), and the editor closes.
    void commitEditor();
    // The open in-place editor, or nullptr.
    TDataGridInplaceEdit* inplaceEditor() const;

    // Events. Each may be left empty.
    std::function<void()> OnEditButtonClick;
    std::function<void(int col, int row, QString& mask)> OnGetEditMask;
    // After a user edit of the cell was committed (also when it was rejected and restored).
    std::function<void(int col, int row)> OnUserChanged;
    std::function<void()> BeforeInsert;
    std::function<void()> BeforeDelete;
    // May the cursor go to the cell? Unset: every non-fixed cell.
    std::function<bool(int col, int row)> OnSelectCell;
    // Every key the grid or its editor receives, before they act on it; setting the key to 0
    // consumes it.
    std::function<void(int& key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
    // Drawing a cell: after the default drawing, or alone without it.
    std::function<void(QPainter& painter, int col, int row, const QRect& rect, bool selected)> OnDrawCell;

  protected:
    // Runs after the row count was raised to RowCountMin.
    virtual void RowCountMinChanged() {}

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollContentsBy(int dx, int dy) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

  private:
    friend class DataGridDelegate;
    bool canSelect(const QModelIndex& index) const;
    // InplaceEditHost
    void keyFromEditor(QKeyEvent* event) override;
    void userChanged(int col, int row) override;
    bool keyDown(int key, Qt::KeyboardModifiers modifiers) override;
    void applyOptions();
    void applyHeader();

    DataGridModel* model_;
    DataGridDelegate* delegate_;
    QPointer<TDataGridInplaceEdit> editor_;
    const Clock* clock_ = nullptr;
    QPixmap bgImage_;
    bool defaultDrawing_ = true;
};

}  // namespace karmo
