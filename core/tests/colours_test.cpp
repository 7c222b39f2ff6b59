#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include "core/base/colours.h"

namespace karmo {
namespace {

TEST(Colours, StoredValuesAndColoursConvertBothWays) {
    // Red in the lowest byte, then green, then blue.
    const struct {
        int value;
        QColor colour;
    } rgb[] = {
        {0x000000FF, QColor(255, 0, 0)},        {0x0000FF00, QColor(0, 255, 0)},
        {0x00FF0000, QColor(0, 0, 255)},        {0x00808080, QColor(128, 128, 128)},
        {0x00123456, QColor(0x56, 0x34, 0x12)}, {0, QColor(0, 0, 0)},
    };
    for (const auto& c : rgb) {
        EXPECT_EQ(NoteColour(c.value), c.colour) << c.value;
        EXPECT_EQ(NoteColourValue(c.colour), c.value) << c.value;
    }

    // A value with the top bit set names a system colour: its palette role.
    const QPalette palette = QGuiApplication::palette();
    const struct {
        int value;
        QColor colour;
    } system[] = {
        {kWindowTextColourValue, palette.color(QPalette::Active, QPalette::Text)},
        {kWindowColourValue, palette.color(QPalette::Active, QPalette::Base)},
        {kButtonFaceColourValue, palette.color(QPalette::Active, QPalette::Button)},
        {static_cast<int>(0x8000000Du), palette.color(QPalette::Active, QPalette::Highlight)},
        {static_cast<int>(0x8000000Eu), palette.color(QPalette::Active, QPalette::HighlightedText)},
        {static_cast<int>(0x80000012u), palette.color(QPalette::Active, QPalette::ButtonText)},
        {static_cast<int>(0x80000018u), palette.color(QPalette::Active, QPalette::ToolTipBase)},
        // An index without a role of its own: the window-text colour.
        {static_cast<int>(0x80000063u), palette.color(QPalette::Active, QPalette::Text)},
    };
    for (const auto& c : system)
        EXPECT_EQ(NoteColour(c.value), c.colour) << std::hex << c.value;

    // A system colour chosen again is stored as its RGB value.
    EXPECT_EQ(NoteColour(NoteColourValue(NoteColour(kWindowTextColourValue))),
              NoteColour(kWindowTextColourValue));
}

}  // namespace
}  // namespace karmo
