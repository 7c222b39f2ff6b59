/*
 * Runs HandOffValue over a table of texts with line breaks, control characters and length limits.
 */
#include <gtest/gtest.h>

#include "core/output/hand_off_value.h"

namespace karmo {
namespace {

TEST(HandOffValue, EveryLineBreakIsOneBlankAndTheValueIsCutToItsField) {
    // Takes two UTF-16 units, so a limit of 3 after "ab" would split it and drops it whole; 4
    // keeps it.
    const QString dog = QString::fromUcs4(U"\U0001F415");
    // CR LF together gives one blank, LF CR gives two.
    const struct {
        QString value;
        // -1 leaves the value uncut, 0 empties it.
        qsizetype length;
        QString expected;
    } cases[] = {
        {"Dvořák Petr, Hlavní 1", -1, "Dvořák Petr, Hlavní 1"},
        {"", 5, ""},
        {"Rex\r\n0163000R00000099", -1, "Rex 0163000R00000099"},
        {"a\rb\nc\r\n\r\nd", -1, "a b c  d"},
        {"a\n\rb", -1, "a  b"},
        {QString("a\tb\vc\fd") + QChar(0) + "e" + QChar(0x7F) + "f", -1, "a b c d e f"},
        {QString("a") + QChar(0x85) + "b" + QChar(0x2028) + "c" + QChar(0x2029) + "d", -1, "a b c d"},
        {"Labradorský retrívr", 8, "Labrador"},
        {"a\r\nb", 2, "a "},
        {"abc", 0, ""},
        {"ab" + dog, 3, "ab"},
        {"ab" + dog, 4, "ab" + dog},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HandOffValue(c.value, c.length), c.expected) << c.value.toStdString() << " " << c.length;
}

}  // namespace
}  // namespace karmo
