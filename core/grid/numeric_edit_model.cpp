/*
 * Applies one key, deletion or paste at a time to a NumericEditState, and converts between such a
 * text and a double. Typing and pasting go through typeCharacter(), while Backspace, Delete and
 * the removal of a selection all end in deleteChar(). Positions are counted back from the end of
 * the text by `decimals`, so the text must already be in the layout of the same rules, as format()
 * renders it.
 */
#include "core/grid/numeric_edit_model.h"

#include <QLocale>
#include <algorithm>

namespace karmo {

namespace {

constexpr QChar kMinus = QChar(u'-');
constexpr QChar kZero = QChar(u'0');

// QChar::isDigit() would also accept the digits of other scripts, which have no place in this
// layout.
bool isAsciiDigit(QChar c) {
    return c >= QChar(u'0') && c <= QChar(u'9');
}

void collapseSelectionAtCaret(NumericEditState& s) {
    s.caret = std::clamp(s.caret, 0, int(s.text.size()));
    s.selectionStart = s.caret;
    s.selectionLength = 0;
}

}  // namespace

int NumericEditRules::clampDecimals(int decimals) {
    return std::clamp(decimals, 0, 9);
}

// The smaller limit wins: 2 decimals allow min(9, 13) = 9 digits, 9 decimals only min(9, 6) = 6.
int NumericEditRules::integerDigits() const {
    return std::min(9, 15 - clampDecimals(decimals));
}

void NumericEditRules::typeCharacter(NumericEditState& s, QChar key) const {
    int& c = s.caret;
    c = std::clamp(c, 0, int(s.text.size()));
    const bool hadSelection = s.selectionLength > 0;

    if (key == separator) {
        if (hadSelection)
            c = s.selectionStart;
        collapseSelectionAtCaret(s);
    } else if (hadSelection) {
        deleteSelection(s);
    }

    // Read after the selection is gone, because deleting it may have taken the minus along.
    const bool hadMinus = s.text.contains(kMinus);

    if (key != Backspace && key != kMinus && key != separator && !isAsciiDigit(key))
        return;
    // No leading zero.
    if (key == kZero && c == 0)
        return;
    if (key == separator && decimals == 0)
        return;

    // Handled before the end-of-text check below, so the sign can be toggled with the caret behind
    // the last decimal. The caret moves with its digit: "12,00" with caret 1 becomes "-12,00" with
    // caret 2.
    if (key == kMinus) {
        if (minValue < 0) {
            if (s.text.contains(kMinus)) {
                s.text.remove(0, 1);
                c = std::max(0, c - 1);
            } else {
                s.text.prepend(kMinus);
                ++c;
            }
        }
        collapseSelectionAtCaret(s);
        return;
    }

    // Behind the last decimal there is nothing to type into.
    if (c == s.text.size() && decimals > 0 && key != Backspace && key != separator)
        return;

    if (key == separator) {
        // The first decimal: in "12,50" the caret goes to 5 - 2 = 3, just behind the separator.
        c = std::max(0, int(s.text.size()) - decimals);
        collapseSelectionAtCaret(s);
        return;
    }

    // A digit must not land in front of the sign.
    if (hadMinus && c == 0)
        c = 1;

    if (key == Backspace) {
        // A selection was the whole of what Backspace deletes.
        if (!hadSelection)
            deleteChar(s, true);
        collapseSelectionAtCaret(s);
        return;
    }

    const int len = s.text.size();
    const QString digit(key);
    const bool zeroAfterMinus = len > 1 && s.text[1] == kZero && hadMinus;
    // A lone zero is a placeholder that the first digit replaces: 5 typed into "0,00" at caret 1
    // gives "5,00", not "05,00".
    const bool leadingZero = len > 0 && s.text[0] == kZero;
    // A digit more in the integer part only while the number stays within its column.
    const bool integerFull = len - (hadMinus ? 1 : 0) - (decimals > 0 ? decimals + 1 : 0) >= integerDigits();
    if (decimals > 0) {
        if (c <= 2 && zeroAfterMinus) {
            s.text = kMinus + digit + s.text.mid(2);
            c = 2;
        } else if (c <= 1 && leadingZero) {
            s.text = digit + s.text.mid(1);
            c = 1;
        } else if (c >= len - decimals) {
            // The end-of-text check above keeps c below len, so the index is valid.
            s.text[c] = key;  // overwrite in the decimals
            ++c;
        } else if (!integerFull) {
            s.text.insert(c, key);
            ++c;
        }
    } else {
        if (c <= 2 && zeroAfterMinus) {
            s.text = kMinus + digit;
            c = 2;
        } else if (c <= 1 && leadingZero) {
            s.text = digit;
            c = 1;
        } else if (!integerFull) {
            s.text.insert(c, key);
            ++c;
        }
    }
    collapseSelectionAtCaret(s);
}

void NumericEditRules::pressDelete(NumericEditState& s) const {
    if (s.selectionLength > 0)
        deleteSelection(s);
    else
        deleteChar(s, false);
    collapseSelectionAtCaret(s);
}

void NumericEditRules::deleteSelection(NumericEditState& s) const {
    if (s.selectionLength <= 0)
        return;
    const int count = s.selectionLength;
    // Starts at the end and steps back. With all of "123,45" selected, six steps zero both
    // decimals, pass the separator, remove 3 and 2 and turn 1 into 0, leaving "0,00" with the
    // caret at 1.
    s.caret = std::clamp(s.selectionStart + count, 0, int(s.text.size()));
    s.selectionLength = 0;
    for (int i = 0; i < count; ++i)
        deleteChar(s, true);
    collapseSelectionAtCaret(s);
}

// "1 234,5" pasted over a fully selected "0,00" gives "1234,50": the blank is dropped and the
// comma moves the caret to the decimals.
void NumericEditRules::paste(NumericEditState& s, const QString& text) const {
    deleteSelection(s);
    for (const QChar ch : text) {
        // Line breaks, tabs and the like are no keys here: Enter would otherwise confirm the
        // dialog in the middle of a paste.
        if (ch.isPrint())
            typeCharacter(s, ch);
    }
}

void NumericEditRules::deleteChar(NumericEditState& s, bool backspace) const {
    int& c = s.caret;
    const int len = s.text.size();
    const int p = backspace ? c : c + 1;  // 1-based position of the character to delete
    if (p <= 0 || p > len)
        return;
    if (decimals > 0) {
        // The 1-based position of the separator, 3 in "12,50".
        const int separatorAt = len - decimals;
        if (p > separatorAt) {
            // A decimal digit: the following decimals move one place left.
            s.text.remove(p - 1, 1);
            s.text.append(kZero);
            c = p - 1;
        } else if (p == separatorAt) {
            // The separator stays and the caret only steps over it, to the left for Backspace and
            // to the right for Delete.
            c = backspace ? separatorAt - 1 : separatorAt;
        } else if (p == 2 && separatorAt == 3 && s.text.contains(kMinus)) {
            // The last integer digit after a minus becomes 0. The caret stays before that zero,
            // where the next digit still replaces it.
            s.text = QStringLiteral("-0") + s.text.mid(2);
            c = 1;
        } else if (p == 1 && separatorAt == 2) {
            s.text = kZero + s.text.mid(1);
            c = 1;
        } else {
            s.text.remove(p - 1, 1);
            c = p - 1;
        }
    } else {
        if (p == 2 && len == 2 && s.text.contains(kMinus)) {
            s.text = QStringLiteral("-0");
            c = 1;
        } else if (p == 1 && len == 1) {
            s.text = QString(kZero);
            c = 1;
        } else {
            s.text.remove(p - 1, 1);
            c = p - 1;
        }
    }
}

QString NumericEditRules::format(double value) const {
    const int d = clampDecimals(decimals);
    QString text = QString::number(value, 'f', d);  // C locale: "-", ".", no grouping
    // A value that rounds to zero loses its sign: -0.001 with 2 decimals is shown as zero, not as
    // minus zero.
    if (text.startsWith(kMinus) &&
        std::all_of(text.begin() + 1, text.end(), [](QChar ch) { return ch == kZero || ch == u'.'; }))
        text.remove(0, 1);
    if (d > 0)
        text.replace(QChar(u'.'), separator);
    return text;
}

double NumericEditRules::parse(const QString& text, bool* ok) const {
    QString t = text.trimmed();
    bool valid = !t.isEmpty();
    if (valid && separator != QChar(u'.')) {
        // A point is no decimal separator on this workstation.
        valid = !t.contains(QChar(u'.'));
        t.replace(separator, QChar(u'.'));
    }
    double value = 0;
    if (valid) {
        QLocale c = QLocale::c();
        // Without this the C locale would read "1,234" as 1234.
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        value = c.toDouble(t, &valid);
        // A failed conversion need not return 0; an overflow gives infinity.
        if (!valid)
            value = 0;
    }
    if (ok)
        *ok = valid;
    return value;
}

}  // namespace karmo
