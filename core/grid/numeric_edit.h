#pragma once

#include <QLineEdit>

namespace karmo {

struct NumericEditRules;
struct NumericEditState;

// The one-line edit box for numbers (prices, counts, percentages, rates, years). It keeps its
// text in a fixed layout while the user types — an integer part and, with decimals, the
// workstation's decimal separator followed by exactly `decimals` digits — by the rules of
// NumericEditRules, which also keep a typed number within what a number column holds. Enter and
// Esc go on to the dialog (its default and cancel buttons).
//
// The text is the only source of the value; textChanged() is the change notification.
class TFnpNumericEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int Decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double Value READ value WRITE setValue)

  public:
    // Right-aligned, 2 decimals, both bounds 0, showing 0 in the layout ("0,00").
    explicit TFnpNumericEdit(QWidget* parent = nullptr);

    int decimals() const { return decimals_; }
    // Brought into 0..9; the text is rendered again with the new number of decimals.
    void setDecimals(int decimals);

    // The bounds only decide the two signals below; typing is not limited by them, except that
    // the minus key works only when minValue is below 0. Setting them renders nothing.
    double minValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }
    double maxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }

    // The number in the text; 0 when the text is not a number (a form set it so).
    double value() const;
    // Renders the value in the layout; the text changes only when the rendering differs.
    void setValue(double value);

  signals:
    // After every change of the text that leaves the value within minValue..maxValue (with both
    // bounds 0 only for the value 0).
    void validChange();
    // On leaving the box with a value outside the bounds; equal bounds mean no bounds.
    void invalidEntry();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    NumericEditRules rules() const;
    NumericEditState state() const;
    // Shows the state the rules produced; a changed text counts as the user's edit.
    void applyState(const NumericEditState& next);
    void cutSelection();
    void pasteText(const QString& pasted);
    void deleteSelectedText();
    void checkValidChange();

    int decimals_ = 2;
    double minValue_ = 0;
    double maxValue_ = 0;
};

}  // namespace karmo
