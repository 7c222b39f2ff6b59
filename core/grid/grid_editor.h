#pragma once

#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <functional>

#include "core/grid/grid_model.h"

class QToolButton;

namespace karmo {

class TDataGridInplaceEdit;

// What an in-place editor asks of the grid whose cell it edits (TFDataGrid).
class InplaceEditHost {
  public:
    // The grid's cells and column descriptions.
    virtual DataGridModel& dataModel() = 0;
    // The edit mask of a cell.
    virtual QString getEditMask(int col, int row) const = 0;
    // Where the date letters of a date column take today from.
    virtual QDate today() const = 0;
    // The ellipsis button or Ctrl+Enter in the editor.
    virtual void editButtonClick() = 0;
    // A user edit of the cell was committed (also when it was rejected and restored).
    virtual void userChanged(int col, int row) = 0;
    // Whether the key runs a row operation of the grid.
    virtual bool isRowKeyAllowed(int key, Qt::KeyboardModifiers modifiers) const = 0;
    // A navigation or row key the editor hands over: the edit is committed, then the grid acts
    // on it.
    virtual void keyFromEditor(QKeyEvent* event) = 0;
    // Every other key the editor receives, before it acts on it; true when the grid consumed it.
    virtual bool keyDown(int key, Qt::KeyboardModifiers modifiers) = 0;

  protected:
    ~InplaceEditHost() = default;
};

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

// The in-place editor of a grid cell. It follows the cell's column: an ellipsis button
// that raises the grid's OnEditButtonClick, or a pick-list button with its drop-down list; a
// read-only pick list (LimitToList) picks items by their first letter; the text length, the
// edit mask and, for number columns, the characters typed are limited. A changed text is
// converted by the column's format when it is committed; one that does not convert is replaced
// by the cell's previous text with a beep. Either way the grid's OnUserChanged follows.
class TDataGridInplaceEdit : public QLineEdit {
    Q_OBJECT

  public:
    enum EditStyle { esSimple, esEllipsis, esPickList };

    TDataGridInplaceEdit(InplaceEditHost& grid, int col, int row, QWidget* parent);

    // Fills the editor for its cell: style, read-only state, text, mask, length.
    void updateContents();
    // Whether updateContents ran.
    bool filled() const { return filled_; }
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
    TColumn* column() const;
    void setEditStyle(EditStyle style);
    void buttonClicked();
    bool acceptsCharacter(QChar c) const;
    void takeItem(const QString& item);

    InplaceEditHost& grid_;
    int col_;
    int row_;
    EditStyle editStyle_ = esSimple;
    QToolButton* button_ = nullptr;
    TPopupListbox* pickList_ = nullptr;
    bool listVisible_ = false;
    QString savedText_;
    bool filled_ = false;
};

}  // namespace karmo
