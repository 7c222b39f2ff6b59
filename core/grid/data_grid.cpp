/*
 * Shows a DataGridModel as a table, edits its cells in place and adds rows from the keyboard. The
 * model holds the cells and options; the grid turns the options into view settings and asks the
 * form's handlers before it moves, inserts or deletes. The delegate paints the cells and creates
 * the editor, which it records in the grid's `editor_`; closeEditor clears that pointer again.
 * Keys the editor passes on come back through keyFromEditor into the grid's own key handling.
 * Handlers get grid row numbers, which gridRowOf works out from a model index.
 */
#include "core/grid/data_grid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QStyledItemDelegate>

#include "core/base/clock.h"

namespace karmo {

// Draws a TFDataGrid's cells with their column's settings and creates its in-place editors.
class DataGridDelegate : public QStyledItemDelegate {
  public:
    explicit DataGridDelegate(TFDataGrid& grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    // The delegate is the grid's child and is deleted with it, so a reference is enough.
    TFDataGrid& grid_;
};

// ---- TFDataGrid -----------------------------------------------------------------------------

TFDataGrid::TFDataGrid(QWidget* parent) : QTableView(parent) {
    model_ = new DataGridModel(this);
    model_->setDefaultFont(font());
    model_->setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing | goEditing);
    setModel(model_);
    delegate_ = new DataGridDelegate(*this);
    setItemDelegate(delegate_);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    setDefaultRowHeight(20);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Called through a lambda so that the virtual call reaches a derived grid's override.
    connect(model_, &DataGridModel::rowCountMinChanged, this, [this] { RowCountMinChanged(); });
    // The number of fixed rows decides whether the header shows, so it is looked at again after
    // each reset.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { applyHeader(); });
    // The options above went straight to the model; this brings the view in line with them.
    applyOptions();
    applyHeader();
}

TFDataGrid::~TFDataGrid() = default;

void TFDataGrid::setRowCount(int count) {
    model_->setGridRowCount(count);
}

void TFDataGrid::setColCount(int count) {
    model_->setGridColCount(count);
}

void TFDataGrid::setFixedRows(int count) {
    model_->setFixedRows(count);
}

// With no current cell this gives the first column after the fixed ones: with one fixed column, 1.
int TFDataGrid::col() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.column() : model_->fixedCols();
}

int TFDataGrid::row() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? model_->gridRowOf(index) : model_->fixedRows();
}

// A cell that is fixed, outside the grid or refused by OnSelectCell leaves the current cell as it
// was. setCol and setRow come through here too.
void TFDataGrid::setCurrentCell(int col, int row) {
    const QModelIndex index = model_->indexOf(col, row);
    if (!index.isValid() || !canSelect(index))
        return;
    setCurrentIndex(index);
}

// The model must have the options first, as applyOptions reads them back from it.
void TFDataGrid::setOptions(TGridOptions options) {
    model_->setOptions(options);
    applyOptions();
}

void TFDataGrid::applyOptions() {
    const TGridOptions o = model_->options();
    // The view has one switch for both directions, so either line option shows all the grid lines.
    setShowGrid(o & (goVertLine | goHorzLine));
    setSelectionBehavior((o & goRowSelect) ? SelectRows : SelectItems);
    // Row selection wins over editing: with goEditing and goRowSelect both set, no trigger opens
    // an editor.
    if ((o & goEditing) && !(o & goRowSelect)) {
        EditTriggers triggers = DoubleClicked | EditKeyPressed | AnyKeyPressed | SelectedClicked;
        if (o & goAlwaysShowEditor)
            triggers |= CurrentChanged;
        setEditTriggers(triggers);
    } else {
        setEditTriggers(NoEditTriggers);
    }
    horizontalHeader()->setSectionResizeMode((o & goColSizing) ? QHeaderView::Interactive
                                                               : QHeaderView::Fixed);
    setTabKeyNavigation(o & goTabs);
}

void TFDataGrid::applyHeader() {
    horizontalHeader()->setVisible(model_->fixedRows() > 0);
}

void TFDataGrid::setDefaultRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height);
    // The header stands for the fixed row, so it keeps the height of the other rows.
    horizontalHeader()->setFixedHeight(height);
}

void TFDataGrid::setBGImage(const QPixmap& picture) {
    bgImage_ = picture;
    QPalette p = viewport()->palette();
    // A null picture puts back the grid's own base brush, as the viewport's palette still holds
    // the old tiles.
    if (picture.isNull())
        p.setBrush(QPalette::Base, palette().brush(QPalette::Base));
    else
        p.setBrush(QPalette::Base, QBrush(picture));
    viewport()->setPalette(p);
    viewport()->update();
}

QDate TFDataGrid::today() const {
    return clock_ ? clock_->today() : QDate::currentDate();
}

// The current cell does not move here; in keyPressEvent the base class does that afterwards. The
// handler's answer is ignored, since the row already exists.
void TFDataGrid::appendRow() {
    if (BeforeInsert)
        BeforeInsert();
    model_->appendGridRow();
    // Forms that track the current row in their select-cell handler hear of the new row too.
    if (OnSelectCell)
        OnSelectCell(col(), rowCount() - 1);
}

void TFDataGrid::insertRow(int row) {
    if (BeforeInsert)
        BeforeInsert();
    model_->insertGridRow(row);
}

void TFDataGrid::deleteRow(int row) {
    if (BeforeDelete)
        BeforeDelete();
    // The editor was created for a row number, so its text is committed while that number still
    // means the same row.
    commitEditor();
    model_->deleteGridRow(row);
}

// Says whether a key means a row operation at the current cell. In a grid of 5 rows, Down appends
// only from row 4, and Tab only from the last column of row 4 without Shift. Insert and Delete
// need Ctrl but work on any current row.
bool TFDataGrid::isRowKeyAllowed(int key, Qt::KeyboardModifiers modifiers) const {
    const TDataGridOptions o = model_->dataGridOptions();
    const bool lastRow = row() == rowCount() - 1;
    const bool ctrl = modifiers & Qt::ControlModifier;
    switch (key) {
        case Qt::Key_Down:
            return lastRow && (o & dgoAppendRow);
        case Qt::Key_Tab:
            return !(modifiers & Qt::ShiftModifier) && lastRow && col() == colCount() - 1 &&
                   (o & dgoAppendRow);
        case Qt::Key_Insert:
            return ctrl && (o & dgoInsertRow);
        case Qt::Key_Delete:
            return ctrl && (o & dgoDeleteRow);
        default:
            return false;
    }
}

void TFDataGrid::editButtonClick() {
    if (OnEditButtonClick)
        OnEditButtonClick();
}

// A column without settings starts from an empty mask; the handler gets the mask by reference and
// may replace it.
QString TFDataGrid::getEditMask(int col, int row) const {
    const TColumn* c = model_->column(col);
    QString mask = c ? c->editMask() : QString();
    if (OnGetEditMask)
        OnGetEditMask(col, row, mask);
    return mask;
}

bool TFDataGrid::showEditor() {
    const QModelIndex index = currentIndex();
    if (!index.isValid() || !(model_->flags(index) & Qt::ItemIsEditable))
        return false;
    // An editor already open counts as success, and no second one is made over it.
    if (editor_)
        return true;
    // AllEditTriggers opens the editor whatever triggers applyOptions has set; the flags checked
    // above are what can refuse.
    return edit(index, AllEditTriggers, nullptr);
}

TDataGridInplaceEdit* TFDataGrid::inplaceEditor() const {
    return editor_;
}

void TFDataGrid::commitEditor() {
    if (!editor_)
        return;
    // closeEditor clears `editor_`, so the widget is kept in a local for both calls. commitData
    // reaches the editor's commitCellText through the delegate's setModelData.
    QWidget* editor = editor_;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Fixed cells are refused before the handler is asked, so OnSelectCell is not called for them from
// here. Clicks, cursor keys and setCurrentCell all depend on this answer.
bool TFDataGrid::canSelect(const QModelIndex& index) const {
    if (!index.isValid())
        return false;
    const int c = index.column();
    const int r = model_->gridRowOf(index);
    if (model_->isFixedCell(c, r))
        return false;
    return !OnSelectCell || OnSelectCell(c, r);
}

// The handler comes first and may set `key` to 0 to stop everything. Another value it puts there
// changes only which row operation is looked up, because the base class gets the original event.
void TFDataGrid::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (OnKeyDown) {
        OnKeyDown(key, modifiers);
        if (key == 0) {
            event->accept();
            return;
        }
    }
    if (isRowKeyAllowed(key, modifiers)) {
        // The typed value goes into its cell before rows are added or removed around it.
        commitEditor();
        switch (key) {
            case Qt::Key_Down:
            case Qt::Key_Tab:
                appendRow();
                break;  // the grid then moves into the new row
            // Insert and Delete are finished here and return, while Down and Tab go on to the base
            // class, which needs the appended row to move into.
            case Qt::Key_Insert:
                insertRow(row());
                event->accept();
                return;
            case Qt::Key_Delete:
                deleteRow(row());
                event->accept();
                return;
        }
    }
    QTableView::keyPressEvent(event);
}

// Closes the editor and replays its key on the grid as if it had been pressed there. Committing
// first lets the grid's handlers see the new cell value.
void TFDataGrid::keyFromEditor(QKeyEvent* event) {
    // The copy has an accepted flag of its own, which afterwards tells whether the grid took the
    // key.
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   static_cast<ushort>(event->count()));
    commitEditor();
    setFocus();
    QCoreApplication::sendEvent(this, &copy);
    // A Tab or Backtab the grid left alone moves the focus to the next or previous widget.
    if (!copy.isAccepted() && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab))
        focusNextPrevChild(event->key() == Qt::Key_Tab);
}

void TFDataGrid::userChanged(int col, int row) {
    if (OnUserChanged)
        OnUserChanged(col, row);
}

// The key is passed by value, so the editor learns only whether the handler consumed it.
bool TFDataGrid::keyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (!OnKeyDown)
        return false;
    OnKeyDown(key, modifiers);
    return key == 0;
}

void TFDataGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // A press on a refused cell is swallowed, so the current cell and the selection stay. A press
    // beside the cells has no valid index and goes to the base class.
    if (index.isValid() && !canSelect(index)) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void TFDataGrid::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    const TColumn* c = index.isValid() ? model_->column(index.column()) : nullptr;
    // A column's own menu replaces the usual handling; elsewhere the event goes on to the base
    // class.
    if (c && c->popupMenu()) {
        c->popupMenu()->popup(event->globalPos());
        event->accept();
        return;
    }
    QTableView::contextMenuEvent(event);
}

void TFDataGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    const TGridOptions o = model_->options();
    // The CurrentChanged trigger acts when the current cell changes, so focus coming back to the
    // same cell needs the editor opened here.
    if ((o & goEditing) && (o & goAlwaysShowEditor) && !editor_)
        showEditor();
}

void TFDataGrid::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        model_->setDefaultFont(font());
    QTableView::changeEvent(event);
}

QModelIndex TFDataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    // The handler is asked only about a real move. A refused target leaves the cursor where it is;
    // the cells beyond it are not tried.
    if (!next.isValid() || next == currentIndex() || canSelect(next))
        return next;
    return currentIndex();
}

void TFDataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Cleared before the base class runs, because the widget itself is deleted later and
    // showEditor would still take it for an open editor. The comparison keeps a newer editor from
    // being forgotten when an older one closes.
    if (editor == editor_)
        editor_ = nullptr;
    QTableView::closeEditor(editor, hint);
}

void TFDataGrid::scrollContentsBy(int dx, int dy) {
    // The base class shifts the pixels already painted, the picture's among them.
    QTableView::scrollContentsBy(dx, dy);
    // The background tiles stay where they are while the cells move.
    if (!bgImage_.isNull())
        viewport()->update();
}

// ---- DataGridDelegate -----------------------------------------------------------------------

DataGridDelegate::DataGridDelegate(TFDataGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

// Draws the background, then the text, then lets OnDrawCell paint over both. With default drawing
// off, the handler starts from an untouched cell.
void DataGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const DataGridModel& model = grid_.dataModel();
    const int col = index.column();
    const int row = model.gridRowOf(index);
    const bool fixed = model.isFixedCell(col, row);
    // Fixed cells keep their normal look even when the view reports them as selected.
    const bool selected = (option.state & QStyle::State_Selected) && !fixed;
    const bool transparent = !grid_.bgImage().isNull();
    const QPalette& palette = option.palette;

    painter->save();
    if (grid_.defaultDrawing()) {
        QColor text = palette.color(QPalette::Text);
        // Over a picture, ordinary cells get no fill so that the tiles show through; a selected
        // one is filled with the picture's inverted colours instead of the highlight.
        if (transparent && !fixed) {
            if (selected) {
                QImage inverted = grid_.bgImage().toImage();
                inverted.invertPixels();
                painter->fillRect(option.rect, QBrush(QPixmap::fromImage(inverted)));
                text = palette.color(QPalette::HighlightedText);
            }
        } else if (selected) {
            painter->fillRect(option.rect, palette.color(QPalette::Highlight));
            text = palette.color(QPalette::HighlightedText);
        } else {
            painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
        }
        painter->setFont(index.data(Qt::FontRole).value<QFont>());
        painter->setPen(text);
        const Qt::Alignment alignment = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        // The margins are 2 left, 2 above and 3 right: a cell of 100 by 20 leaves 95 by 18 for the
        // text.
        const QRect area = option.rect.adjusted(2, 2, -3, 0);
        painter->setClipRect(option.rect);
        painter->drawText(
            area,
            static_cast<int>((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop) | Qt::TextSingleLine,
            index.data(Qt::DisplayRole).toString());
    }
    // Undoes the clip, font and pen, so the handler gets the painter as the view passed it in. Its
    // own changes are undone in turn before the next cell.
    painter->restore();
    if (grid_.OnDrawCell) {
        painter->save();
        grid_.OnDrawCell(*painter, col, row, option.rect, selected);
        painter->restore();
    }
}

QWidget* DataGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    // The editor is bound to its column and grid row from the start, so later commits need no
    // index.
    auto* editor =
        new TDataGridInplaceEdit(grid_, index.column(), grid_.dataModel().gridRowOf(index), parent);
    grid_.editor_ = editor;
    return editor;
}

void DataGridDelegate::setEditorData(QWidget* editor, const QModelIndex&) const {
    // The editor is filled once, when it is placed on its cell; later changes of the cell (a
    // picked item written through) must not reset what is being typed.
    auto* inplace = qobject_cast<TDataGridInplaceEdit*>(editor);
    if (inplace && !inplace->filled())
        inplace->updateContents();
}

void DataGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const {
    // The editor writes to its cell itself, so the model and index passed in are not used.
    if (auto* inplace = qobject_cast<TDataGridInplaceEdit*>(editor))
        inplace->commitCellText();
}

void DataGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
    // The editor covers the whole cell, without the margins used for painted text.
    editor->setGeometry(option.rect);
}

bool DataGridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<TDataGridInplaceEdit*>(object);
    if (editor) {
        // The editor sees a key before the base class, which would otherwise act on Tab, Enter or
        // Escape itself. A key it handles stops here.
        if (event->type() == QEvent::KeyPress && editor->handleKey(static_cast<QKeyEvent*>(event)))
            return true;
        // The drop-down list takes the keyboard while it is open; the edit goes on.
        if (event->type() == QEvent::FocusOut &&
            (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason || editor->listVisible()))
            return false;
    }
    // Other events keep the usual handling, such as committing and closing the editor when it
    // loses the focus.
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace karmo
