#pragma once

#include <QChar>
#include <QString>

// The typing rules of the numeric edit box, without a widget: what a key does to the text and the
// caret. The text keeps a fixed layout while the user types: an integer part (optionally led by
// "-") and, when there are decimals, the separator followed by exactly that many digits. Digits
// typed into the decimals overwrite, the separator key jumps to the decimals, the minus key toggles
// the sign, and no deletion empties the integer part or removes the separator.
namespace karmo {

// The text of the edit, the caret (the number of characters before it) and the selection.
struct NumericEditState {
    QString text;
    int caret = 0;
    int selectionStart = 0;
    int selectionLength = 0;  // 0: nothing selected

    bool operator==(const NumericEditState&) const = default;
};

struct NumericEditRules {
    // Backspace as a typed character.
    static constexpr QChar Backspace = QChar(u'\b');

    int decimals = 2;               // 0..9
    double minValue = 0;            // the minus key works only when this is below 0
    QChar separator = QChar(u'.');  // the workstation's decimal separator

    // Decimals outside 0..9 are brought to the nearest end.
    static int clampDecimals(int decimals);
    // The most digits the integer part takes: a typed number stays within the columns numbers
    // are kept in, a whole one within an INTEGER (nine digits), one with decimals within the
    // fifteen digits a DOUBLE PRECISION keeps exactly. Further digits are dropped as typed.
    int integerDigits() const;

    // A character typed at the keyboard (Backspace included). Keys that would break the layout
    // are dropped silently. A selection is deleted first, except by the separator, which only
    // collapses it.
    void typeCharacter(NumericEditState& state, QChar key) const;
    // The Delete key: the selection, or the character after the caret.
    void pressDelete(NumericEditState& state) const;
    // Removes the selected characters one by one as Backspace at the end of the selection would.
    void deleteSelection(NumericEditState& state) const;
    // Pasted text: the selection is deleted, then every printable character is typed in turn, so
    // letters, blanks and foreign separators drop out and digits land by the typing rules.
    void paste(NumericEditState& state, const QString& text) const;

    // The value in the layout: "0" or "0" + separator + `decimals` zeros as the pattern.
    QString format(double value) const;
    // The number of a text written with the separator; false in *ok (and 0) when it is none.
    double parse(const QString& text, bool* ok = nullptr) const;

  private:
    void deleteChar(NumericEditState& state, bool backspace) const;
};

}  // namespace karmo
