#pragma once

#include <QColor>

namespace karmo {

// Colours are stored as the values the practice's older workstations wrote: red in the lowest
// byte, then green, then blue (0x00BBGGRR); a value with the top bit set names a system colour by
// its index in the low byte (0x80000008 = the window-text colour). These two functions are the only
// conversion between such a value and a QColor.

// System colour values the forms store or draw with.
inline constexpr int kWindowColourValue = static_cast<int>(0x80000005u);      // window background
inline constexpr int kWindowTextColourValue = static_cast<int>(0x80000008u);  // window text
inline constexpr int kButtonFaceColourValue = static_cast<int>(0x8000000Fu);  // button face

// A stored colour value as a colour: RGB from 0x00BBGGRR, a system colour from the palette role
// that stands for it (the window-text colour for an index without one).
QColor NoteColour(int value);
// A chosen colour as the stored 0x00BBGGRR value.
int NoteColourValue(const QColor& colour);

}  // namespace karmo
