#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <functional>

class QToolButton;

namespace karmo {

class TColumn;
class TDataGridInplaceEdit;
class TFDataGrid;

// The drop-down list of a pick-list cell. Typed letters search incrementally: letters typed
// within two seconds of each other form one prefix (at most 32 characters).
class TPopupListbox : public QListWidget {
    Q_OBJECT

  public:
    explicit TPopupListbox(TDataGridInplaceEdit& editor);

    QString SearchText;
    qint64 SearchTickCount = 0;
    // Milliseconds of a steady clock; tests replace it.
    std::function<qint64()> tickCount;

    // One typed character of the incremental search: selects the first item that starts with
    // the prefix, ignoring case.
    void searchKey(QChar c);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    TDataGridInplaceEdit& editor_;
};

// The in-place editor of a TFDataGrid cell. It follows the cell's column: an ellipsis button
// that raises the grid's OnEditButtonClick, or a pick-list button with its drop-down list; a
// read-only pick list (LimitToList) picks items by their first letter; the text length, the
// edit mask and, for number columns, the characters typed are limited. A changed text is
// converted by the column's format when it is committed; one that does not convert is replaced
// by the cell's previous text with a beep. Either way the grid's OnUserChanged follows.
class TDataGridInplaceEdit : public QLineEdit {
    Q_OBJECT

  public:
    enum EditStyle { esSimple, esEllipsis, esPickList };

    TDataGridInplaceEdit(TFDataGrid& grid, int col, int row, QWidget* parent);

    // Fills the editor for its cell: style, read-only state, text, mask, length.
    void updateContents();
    int col() const { return col_; }
    int row() const { return row_; }
    EditStyle editStyle() const { return editStyle_; }
    // The cell's text when the editor was filled.
    QString savedText() const { return savedText_; }
    QToolButton* button() const { return button_; }

    // The text goes into the cell, converted by the column's format.
    void commitCellText();

    TPopupListbox* activeList() const { return editStyle_ == esPickList ? pickList_ : nullptr; }
    bool listVisible() const { return listVisible_; }
    void dropDown();
    // Closes the list; with `accept` the selected item becomes the cell's text.
    void closeUp(bool accept);
    // The first pick-list item that starts with the letter (ignoring case) becomes the text.
    bool pickByFirstLetter(QChar letter);

    // A key before Qt's editor handling: true when the editor or the grid used it.
    bool handleKey(QKeyEvent* event);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    friend class TPopupListbox;
    friend class DataGridDelegate;
    TColumn* column() const;
    void setEditStyle(EditStyle style);
    void buttonClicked();
    bool acceptsCharacter(QChar c) const;
    void takeItem(const QString& item);

    TFDataGrid& grid_;
    int col_;
    int row_;
    EditStyle editStyle_ = esSimple;
    QToolButton* button_ = nullptr;
    TPopupListbox* pickList_ = nullptr;
    bool listVisible_ = false;
    QString savedText_;
    bool filled_ = false;
};

// Draws a TFDataGrid's cells with their column's settings and creates its in-place editors.
class DataGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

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
    TFDataGrid& grid_;
};

}  // namespace karmo
