#include "core/grid/numeric_edit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLocale>

#include "core/grid/numeric_edit_model.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

// States are written as the text with "|" at the caret, or with "[" and "]" around the selection
// (the caret at its end): "12.|34", "1[2.3]4".
NumericEditState parseState(const QString& written) {
    NumericEditState s;
    int selectionFrom = -1;
    for (const QChar ch : written) {
        if (ch == u'|') {
            s.caret = s.text.size();
        } else if (ch == u'[') {
            selectionFrom = s.text.size();
        } else if (ch == u']') {
            s.selectionStart = selectionFrom;
            s.selectionLength = s.text.size() - selectionFrom;
            s.caret = s.text.size();
        } else {
            s.text += ch;
        }
    }
    if (s.selectionLength == 0)
        s.selectionStart = s.caret;
    return s;
}

QString writeState(const NumericEditState& s) {
    QString written = s.text;
    if (s.selectionLength > 0) {
        written.insert(s.selectionStart + s.selectionLength, u']');
        written.insert(s.selectionStart, u'[');
    } else {
        written.insert(s.caret, u'|');
    }
    return written;
}

// Keys: characters as typed, "\b" Backspace, "\x7f" the Delete key.
QString press(const NumericEditRules& rules, const QString& before, const QString& keys) {
    NumericEditState s = parseState(before);
    for (const QChar key : keys) {
        if (key == u'\x7f')
            rules.pressDelete(s);
        else
            rules.typeCharacter(s, key);
    }
    return writeState(s);
}

NumericEditRules rulesOf(int decimals, double minValue = 0, QChar separator = u'.') {
    NumericEditRules r;
    r.decimals = decimals;
    r.minValue = minValue;
    r.separator = separator;
    return r;
}

struct KeyCase {
    int decimals;
    double minValue;
    const char* before;
    const char* keys;
    const char* after;
};

void checkCases(std::initializer_list<KeyCase> cases) {
    for (const KeyCase& c : cases) {
        const QString after =
            press(rulesOf(c.decimals, c.minValue), QString::fromUtf8(c.before), QString::fromUtf8(c.keys));
        EXPECT_EQ(after.toStdString(), c.after)
            << c.before << " + \"" << c.keys << "\" with " << c.decimals << " decimals";
    }
}

TEST(NumericEditRulesTest, DigitsFillTheIntegerPartAndOverwriteTheDecimals) {
    checkCases({
        {2, 0, "|0.00", "5", "5|.00"},      // the zero gives way
        {2, 0, "|0.00", "57", "57|.00"},    // then digits insert before the separator
        {2, 0, "|0.00", "0", "|0.00"},      // no leading zero
        {2, 0, "1|2.34", "7", "17|2.34"},   // inside the integer part
        {2, 0, "|12.34", "9", "9|12.34"},   //
        {2, 0, "12.|34", "9", "12.9|4"},    // overwrite in the decimals
        {2, 0, "12.|34", "999", "12.99|"},  // and nothing behind the last one
        {2, 0, "12.34|", "5", "12.34|"},    //
        {0, 0, "|0", "7", "7|"},            //
        {0, 0, "5|", "0", "50|"},           // no decimals: digits go on at the end
        {3, 0, "0|.000", "4", "4|.000"},
    });
}

// A typed number stays within what the program's number columns hold: a whole number within an
// INTEGER, a number with decimals within the fifteen digits a DOUBLE PRECISION keeps exactly.
TEST(NumericEditRulesTest, DigitsBeyondWhatAColumnHoldsAreDropped) {
    checkCases({
        {0, 0, "123456789|", "1", "123456789|"},
        {0, 0, "|123456789", "1", "|123456789"},
        {0, -1, "-12345678|9", "7", "-12345678|9"},
        {2, 0, "123456789|.00", "5", "123456789|.00"},
        {2, 0, "123456789|.00", ".99", "123456789.99|"},  // the decimals still take their digits
        {7, 0, "12345678|.0000000", "9", "12345678|.0000000"},
        {9, 0, "123456|.000000000", "7", "123456|.000000000"},
        {9, 0, "12345|.000000000", "6", "123456|.000000000"},
        {2, 0, "|0.00", "9876543210", "987654321|.00"},
    });
    NumericEditState s = parseState("|0");
    rulesOf(0).paste(s, "30000000000");
    EXPECT_EQ(writeState(s).toStdString(), "300000000|");
}

TEST(NumericEditRulesTest, OtherCharactersAreDroppedWithoutATrace) {
    checkCases({
        {2, 0, "5|.00", "a", "5|.00"},
        {2, 0, "5|.00", " ", "5|.00"},
        {2, 0, "5|.00", ",", "5|.00"},  // a foreign separator
        {2, 0, "5|.00", "+", "5|.00"},
        {0, 0, "5|", ".", "5|"},  // no decimals, no separator
    });
}

TEST(NumericEditRulesTest, SeparatorJumpsToTheFirstDecimal) {
    checkCases({
        {2, 0, "12.34|", ".", "12.|34"},
        {2, 0, "|12.34", ".", "12.|34"},
        {2, 0, "12.34|", ".9", "12.9|4"},
        {3, 0, "7|.000", ".5", "7.5|00"},
        // The separator keeps a selection's text and only ends the selection.
        {2, 0, "1[2.3]4", ".", "12.|34"},
    });
}

TEST(NumericEditRulesTest, MinusTogglesTheSignOnlyBelowAZeroMinimum) {
    checkCases({
        {2, 0, "3.00|", "-", "3.00|"},
        {2, -100, "3.00|", "-", "-3.00|"},
        {2, -100, "3.00|", "--", "3.00|"},
        {2, -100, "|0.00", "-5", "-5|.00"},  // the caret steps behind the minus; 5 replaces the 0
        {2, -1, "-|0.00", "7", "-7|.00"},
        {0, -1, "-0|", "4", "-4|"},
        {0, -1, "|0", "-", "-|0"},
    });
}

TEST(NumericEditRulesTest, BackspaceAndDeleteKeepTheLayout) {
    checkCases({
        {2, 0, "12.|34", "\b", "12|.34"},     // the separator stays; the caret goes before it
        {2, 0, "12|.34", "\x7f", "12.|34"},   // and after it
        {2, 0, "12.3|4", "\b", "12.|40"},     // the decimals move left, a zero comes in
        {2, 0, "12.|34", "\x7f", "12.|40"},   //
        {2, 0, "5|.00", "\b", "0|.00"},       // the integer part never empties
        {2, 0, "|5.00", "\x7f", "0|.00"},     //
        {2, -1, "-5|.00", "\b", "-|0.00"},    // nor after a minus
        {2, -1, "-|5.00", "\x7f", "-|0.00"},  //
        {2, -1, "|-5.00", "\x7f", "|5.00"},   // the minus goes like any integer character
        {2, 0, "12|.34", "\b", "1|.34"},      //
        {2, 0, "|12.34", "\b", "|12.34"},     // nothing before the caret
        {2, 0, "12.34|", "\x7f", "12.34|"},   // nothing after it
        {0, 0, "7|", "\b", "0|"},             //
        {0, -1, "-5|", "\b", "-|0"},          //
        {0, 0, "12|", "\b", "1|"},
    });
}

TEST(NumericEditRulesTest, SelectionIsDeletedBeforeTheKey) {
    checkCases({
        {2, 0, "[12.34]", "7", "7|.00"},
        {2, 0, "[12.34]", "\x7f", "0|.00"},
        {2, 0, "1[2.3]4", "\x7f", "1|.40"},
        {2, 0, "1[2].34", "\b", "1|.34"},  // only the selection goes
        {2, -1, "[12.34]", "-", "-0|.00"},
        {2, 0, "[12.34]", "x", "0|.00"},  // even a key that is dropped afterwards
    });
}

TEST(NumericEditRulesTest, PasteTypesEveryCharacterByTheRules) {
    struct PasteCase {
        QChar separator;
        const char* before;
        const char* pasted;
        const char* after;
    };
    const PasteCase cases[] = {
        {u'.', "|0.00", "12,5 Kč", "125|.00"},  // the comma is no separator here
        {u',', "|0,00", "12,5 Kč", "12,5|0"},   // here it jumps to the decimals
        {u',', "[12,34]", "7", "7|,00"},
        {u',', "|0,00", "5\r\n", "5|,00"},  // a line break does not confirm anything
    };
    for (const PasteCase& c : cases) {
        NumericEditState s = parseState(QString::fromUtf8(c.before));
        rulesOf(2, 0, c.separator).paste(s, QString::fromUtf8(c.pasted));
        EXPECT_EQ(writeState(s).toStdString(), c.after) << c.pasted;
    }
}

TEST(NumericEditRulesTest, FormatsAndParsesWithTheWorkstationSeparator) {
    EXPECT_EQ(rulesOf(2, 0, u',').format(0), "0,00");
    EXPECT_EQ(rulesOf(2, 0, u'.').format(0), "0.00");
    EXPECT_EQ(rulesOf(0).format(1234567), "1234567");  // no group separator
    EXPECT_EQ(rulesOf(3, 0, u',').format(-2.5), "-2,500");
    EXPECT_EQ(rulesOf(2).format(-0.001), "0.00");  // no minus on a zero
    EXPECT_EQ(rulesOf(2).format(3.14159), "3.14");

    bool ok = false;
    EXPECT_DOUBLE_EQ(rulesOf(2, 0, u',').parse("-12,5", &ok), -12.5);
    EXPECT_TRUE(ok);
    rulesOf(2, 0, u',').parse("12.5", &ok);
    EXPECT_FALSE(ok);
    rulesOf(2).parse("", &ok);
    EXPECT_FALSE(ok);

    EXPECT_EQ(NumericEditRules::clampDecimals(12), 9);
    EXPECT_EQ(NumericEditRules::clampDecimals(-1), 0);
}

// ---- The control -----------------------------------------------------------------------------

using testing::PressKey;
using testing::TypeKeys;

TEST(NumericEditControlTest, TypingIntoTheControlKeepsTheLayout) {
    TFnpNumericEdit edit;
    EXPECT_EQ(edit.text(), "0,00");  // tests run on a Czech workstation
    EXPECT_EQ(edit.value(), 0);
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    int changes = 0;
    QObject::connect(&edit, &QLineEdit::textChanged, [&] { ++changes; });
    edit.setMinValue(-1000);
    edit.setMaxValue(1000);

    PressKey(edit, Qt::Key_Home);
    TypeKeys(edit, "57,9x");
    EXPECT_EQ(edit.text(), "57,90");
    EXPECT_EQ(edit.cursorPosition(), 4);
    PressKey(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "57,00");
    PressKey(edit, Qt::Key_Home);
    PressKey(edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), "7,00");
    TypeKeys(edit, "-");
    EXPECT_EQ(edit.value(), -7);
    EXPECT_TRUE(edit.isModified());

    // Undo and Enter do not touch the text; Enter goes on to the dialog.
    PressKey(edit, Qt::Key_Z, Qt::ControlModifier, "\x1a");
    EXPECT_FALSE(PressKey(edit, Qt::Key_Return, Qt::NoModifier, "\r"));
    EXPECT_EQ(edit.text(), "-7,00");

    // Paste types the clipboard; the change notification keeps working afterwards.
    QGuiApplication::clipboard()->setText("12,5 Kč");
    edit.selectAll();
    PressKey(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "12,50");
    const int afterPaste = changes;
    TypeKeys(edit, "-");
    EXPECT_EQ(changes, afterPaste + 1);

    edit.setValue(3.14159);
    EXPECT_EQ(edit.text(), "3,14");
    edit.setDecimals(12);
    EXPECT_EQ(edit.decimals(), 9);
    EXPECT_EQ(edit.text(), "3,140000000");
    edit.setDecimals(-1);
    EXPECT_EQ(edit.text(), "3");
}

TEST(NumericEditControlTest, BoundsDecideTheSignals) {
    TFnpNumericEdit edit;
    int valid = 0;
    int invalid = 0;
    QObject::connect(&edit, &TFnpNumericEdit::validChange, [&] { ++valid; });
    QObject::connect(&edit, &TFnpNumericEdit::invalidEntry, [&] { ++invalid; });
    const auto leave = [&] {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&edit, &out);
    };

    // Both bounds 0: no bounds on leaving, and a valid change only at 0.
    edit.setValue(5);
    leave();
    EXPECT_EQ(valid, 0);
    EXPECT_EQ(invalid, 0);
    edit.setValue(0);
    EXPECT_EQ(valid, 1);

    edit.setMinValue(1);
    edit.setMaxValue(10);
    edit.setValue(20);
    leave();
    EXPECT_EQ(invalid, 1);
    edit.setValue(10);
    EXPECT_EQ(valid, 2);
    leave();
    EXPECT_EQ(invalid, 1);
    // Switching to another window is no leaving of the box.
    edit.setValue(0);
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(&edit, &away);
    EXPECT_EQ(invalid, 1);
}

}  // namespace
}  // namespace karmo
