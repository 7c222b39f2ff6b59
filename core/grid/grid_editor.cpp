/*
 * Edits one grid cell in place, with an optional button and drop-down list. updateContents loads
 * text, style and limits from the cell and its column; typed keys are filtered, and commitCellText
 * converts the text, writes it to the model and tells the grid. Qt's modified flag decides whether
 * there is anything to commit, so code that sets the text must mind it. The editor and its list
 * share listVisible_, which is cleared on each way of closing the list. Keys the editor does not
 * use itself are offered to the grid through handleKey.
 */
#include "core/grid/grid_editor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace karmo {

namespace {

// Counts from the first call, so only the difference of two readings means anything.
qint64 steadyMilliseconds() {
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

// The keys that leave the cell. Left, Right, Home and End are not among them.
bool isNavigationKey(int key) {
    switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
    }
}

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// ---- TPopupListbox --------------------------------------------------------------------------

TPopupListbox::TPopupListbox(TDataGridInplaceEdit& editor)
    : QListWidget(&editor), tickCount(steadyMilliseconds), editor_(editor) {
    // A popup window closes by itself on a click elsewhere; hideEvent then brings the editor's
    // flag up to date.
    setWindowFlags(Qt::Popup);
    setUniformItemSizes(true);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hide();
}

// Letters typed at most two seconds apart build one prefix: "n" and then "o" look for "no", while
// after a longer pause "o" starts anew. Without a match the current row stays, but the letter
// remains in the prefix until a pause or Backspace clears it.
void TPopupListbox::searchKey(QChar c) {
    const qint64 now = tickCount();
    if (now - SearchTickCount > 2000)
        SearchText.clear();
    SearchTickCount = now;
    if (SearchText.size() < 32)
        SearchText += c;
    for (int i = 0; i < count(); ++i) {
        if (item(i)->text().startsWith(SearchText, Qt::CaseInsensitive)) {
            setCurrentRow(i);
            return;
        }
    }
}

void TPopupListbox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if ((isEnter(key) || key == Qt::Key_Escape) && !(modifiers & Qt::AltModifier)) {
        SearchText.clear();
        editor_.closeUp(key != Qt::Key_Escape);
        return;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && (modifiers & Qt::AltModifier)) {
        editor_.closeUp(true);
        return;
    }
    if (key == Qt::Key_Backspace) {
        SearchText.clear();
        return;
    }
    // Printable characters, the space included, go to the prefix search and not to the list
    // widget's own handling. Plain arrows and paging keys fall through to the widget.
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        searchKey(text.at(0));
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TPopupListbox::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing the button inside the list takes the current item; releasing it outside closes the
    // list without a choice.
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        editor_.closeUp(rect().contains(event->position().toPoint()));
}

void TPopupListbox::hideEvent(QHideEvent* event) {
    // Closed from outside (a click elsewhere): nothing is taken.
    editor_.listVisible_ = false;
    QListWidget::hideEvent(event);
}

// ---- TDataGridInplaceEdit -------------------------------------------------------------------

TDataGridInplaceEdit::TDataGridInplaceEdit(InplaceEditHost& grid, int col, int row, QWidget* parent)
    : QLineEdit(parent), grid_(grid), col_(col), row_(row) {
    setObjectName(QStringLiteral("InplaceEdit"));
    setFrame(false);
    button_ = new QToolButton(this);
    button_->setObjectName(QStringLiteral("EditButton"));
    // The button must not take the focus: the editor closes its list when it loses it.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setCursor(Qt::ArrowCursor);
    button_->hide();
    connect(button_, &QToolButton::clicked, this, &TDataGridInplaceEdit::buttonClicked);
}

TColumn* TDataGridInplaceEdit::column() const {
    return grid_.dataModel().column(col_);
}

void TDataGridInplaceEdit::updateContents() {
    const TColumn* c = column();
    EditStyle style = esSimple;
    if (c) {
        switch (c->buttonStyle()) {
            case cbsEllipsis:
                style = esEllipsis;
                break;
            case cbsNone:
                style = esSimple;
                break;
            case cbsAuto:
                // An automatic button appears only where a choice can be stored: a read-only
                // column with a pick list gets a plain editor.
                style = !c->pickList().isEmpty() && !c->readOnly() ? esPickList : esSimple;
                break;
        }
    }
    setEditStyle(style);
    // The mask comes before the text, so that the text is laid out by this cell's mask.
    setInputMask(grid_.getEditMask(col_, row_));
    setText(grid_.dataModel().cell(col_, row_));
    // A limit of zero or less means 32767. Setting a limit cuts a text that is already longer, and
    // savedText_ below is then the cut one.
    setMaxLength(c && c->maxLength() > 0 ? c->maxLength() : 32767);
    if (c) {
        setAlignment((c->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        setFont(c->font());
    }
    savedText_ = text();
    setModified(false);
    filled_ = true;
}

void TDataGridInplaceEdit::setEditStyle(EditStyle style) {
    editStyle_ = style;
    // Created on first need and then kept; as a child of the editor it is deleted with it.
    if (style == esPickList && !pickList_) {
        pickList_ = new TPopupListbox(*this);
        pickList_->setObjectName(QStringLiteral("PickList"));
    }
    const TColumn* c = column();
    // A column limited to its list takes no free typing; its value comes from the list or from a
    // first letter in keyPressEvent.
    setReadOnly(c && (c->readOnly() || (style == esPickList && c->limitToList())));
    const int buttonWidth = style == esSimple ? 0 : this->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    button_->setVisible(style != esSimple);
    button_->setArrowType(style == esPickList ? Qt::DownArrow : Qt::NoArrow);
    button_->setText(style == esEllipsis ? QStringLiteral("…") : QString());
    // Keeps the text from running under the button.
    setTextMargins(0, 0, buttonWidth, 0);
    button_->setGeometry(width() - buttonWidth, 0, buttonWidth, height());
    update();
}

void TDataGridInplaceEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    // The plain style needs no exception here, as its button is hidden.
    const int buttonWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    button_->setGeometry(width() - buttonWidth, 0, buttonWidth, height());
}

void TDataGridInplaceEdit::buttonClicked() {
    if (editStyle_ == esEllipsis) {
        grid_.editButtonClick();
    } else if (editStyle_ == esPickList) {
        if (listVisible_)
            closeUp(false);
        else
            dropDown();
    }
}

void TDataGridInplaceEdit::commitCellText() {
    // Only a change by the user, or one marked so by takeItem, is written and reported.
    if (!isModified())
        return;
    const QString typed = text();
    const TColumn* c = column();
    // An empty text skips the conversion, so a cell can be cleared whatever its format.
    std::optional<QString> converted = typed;
    if (c && !typed.isEmpty())
        converted = ConvertCellText(c->format(), typed, grid_.today());
    if (!converted) {
        // A text that cannot be converted is replaced by the one loaded in updateContents, in the
        // editor and in the model; the grid is still told below.
        QApplication::beep();
        setText(savedText_);
        grid_.dataModel().setCell(col_, row_, savedText_);
    } else {
        if (*converted != typed)
            setText(*converted);
        grid_.dataModel().setCell(col_, row_, *converted);
    }
    // The editor closes after a commit; a second commit of the same edit would report it twice.
    setModified(false);
    grid_.userChanged(col_, row_);
}

// Looks at single characters only: "1-2" gets through in an integer column and is left to the
// conversion at commit.
bool TDataGridInplaceEdit::acceptsCharacter(QChar c) const {
    const TColumn* column = this->column();
    if (!column)
        return true;
    switch (column->format()) {
        case cfInteger:
            return c.isDigit() || c == u'-' || c == u'+';
        case cfNumber:
            return c.isDigit() || c == u'-' || c == u'+' || c == u',' || c == u'.' || c == u'e' || c == u'E';
        default:
            return true;
    }
}

// The item goes to the model at once. The flag is set last because setText clears it, and without
// it commitCellText would return before telling the grid.
void TDataGridInplaceEdit::takeItem(const QString& item) {
    setText(item);
    grid_.dataModel().setCell(col_, row_, item);
    setModified(true);
}

bool TDataGridInplaceEdit::pickByFirstLetter(QChar letter) {
    const TColumn* c = column();
    if (!c)
        return false;
    const QString key = QString(letter).toUpper();
    // The search starts from the top each time: with "Ano" and "Alfa" in the list, repeated "a"
    // keeps giving "Ano".
    for (const QString& item : c->pickList()) {
        if (!item.isEmpty() && QString(item.at(0)).toUpper() == key) {
            takeItem(item);
            return true;
        }
    }
    return false;
}

void TDataGridInplaceEdit::dropDown() {
    TPopupListbox* list = activeList();
    const TColumn* c = column();
    if (listVisible_ || !list || !c)
        return;
    list->clear();
    list->addItems(c->pickList());
    list->setFont(font());
    list->setPalette(palette());
    const int count = list->count();
    const int itemHeight = count > 0 ? list->sizeHintForRow(0) : fontMetrics().height();
    // With 12 items of 16 pixels, 8 rows allowed and a frame of 1, the list is 8 * 16 + 2 = 130
    // pixels high and scrolls.
    const int rows = qMin(count, c->dropDownRows());
    const int frame = 2 * list->frameWidth();
    const int height = rows * itemHeight + frame;

    // Opens on the item equal to the cell's text, otherwise on the first, so Enter straight after
    // opening may change the cell.
    const QList<QListWidgetItem*> same = list->findItems(text(), Qt::MatchExactly);
    if (!same.isEmpty())
        list->setCurrentItem(same.first());
    else if (count > 0)
        list->setCurrentRow(0);

    int width = qMax(this->width(), list->sizeHintForColumn(0) + frame);
    if (count > rows)
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QPoint topLeft = mapToGlobal(QPoint(0, this->height()));
    const QScreen* screen = this->screen();
    if (screen && topLeft.y() + height > screen->geometry().bottom() + 1)
        topLeft = mapToGlobal(QPoint(0, -height));
    list->setGeometry(QRect(topLeft, QSize(width, height)));
    list->SearchText.clear();
    listVisible_ = true;
    list->show();
}

void TDataGridInplaceEdit::closeUp(bool accept) {
    if (!listVisible_ || !pickList_)
        return;
    // Cleared before hiding, so that a focus change caused by it finds the list closed and does
    // not run this again.
    listVisible_ = false;
    const QListWidgetItem* item = pickList_->currentItem();
    // The text is copied while the item is at hand, as takeItem runs after the list is hidden.
    const QString picked = item ? item->text() : QString();
    pickList_->hide();
    if (accept && item)
        takeItem(picked);
    setFocus(Qt::PopupFocusReason);
}

// True means the key is used up. The order matters: an open list gets Enter and Escape before the
// grid can see them, and Alt with Up or Down must be caught before those keys count as navigation.
bool TDataGridInplaceEdit::handleKey(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (editStyle_ == esEllipsis && isEnter(key) &&
        (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        grid_.editButtonClick();
        return true;
    }
    if (editStyle_ == esPickList) {
        if ((isEnter(key) || key == Qt::Key_Escape) && !(modifiers & Qt::AltModifier) && listVisible_) {
            closeUp(key != Qt::Key_Escape);
            return true;
        }
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && (modifiers & Qt::AltModifier)) {
            if (listVisible_)
                closeUp(true);
            else
                dropDown();
            return true;
        }
    }
    if (isNavigationKey(key) || grid_.isRowKeyAllowed(key, modifiers)) {
        grid_.keyFromEditor(event);
        return true;
    }
    return grid_.keyDown(key, modifiers);
}

void TDataGridInplaceEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (!acceptsCharacter(typed.at(0))) {
            QApplication::beep();
            event->accept();
            return;
        }
        // A read-only editor with a list still reacts to typing by picking an item; without a
        // match the key goes on to the line edit.
        if (editStyle_ == esPickList && isReadOnly() && pickByFirstLetter(typed.at(0))) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TDataGridInplaceEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    // Where the text cannot be typed, a double click acts as the button; elsewhere it keeps its
    // usual meaning in a line edit.
    if (isReadOnly() && editStyle_ != esSimple && event->button() == Qt::LeftButton) {
        buttonClicked();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void TDataGridInplaceEdit::focusOutEvent(QFocusEvent* event) {
    // The list's own opening moves the focus for this reason; closing on it would shut the list at
    // once.
    if (event->reason() != Qt::PopupFocusReason)
        closeUp(false);
    QLineEdit::focusOutEvent(event);
}

}  // namespace karmo
