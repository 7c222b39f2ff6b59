#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

namespace karmo {

class Interaction;

// Messages of a text: "fFmtDialog" (pre-formatted text) and "fZprava" (self-closing). Each runs
// through ui.runModal, so a test answers it with a script.
// Pre-formatted text (columns kept by a fixed-pitch font of `fontSize` points) in a window
// `width` pixels wide; Esc closes it.
void ShowFormMessage(Interaction& ui, const QString& caption, const QString& text, int fontSize, int width);
// The same window sized to the text and placed at `left`, `top` of the screen, or moved to 20
// pixels inside its right or bottom border when it would not fit there.
void ShowFormMessageAt(Interaction& ui, const QString& caption, const QString& text, int fontSize, int top,
                       int left);
// Where ShowFormMessageAt puts a window of `window` size asked at `at` on a screen of `screen` size.
QPoint FormMessagePosition(const QPoint& at, const QSize& window, const QSize& screen);
// A message that closes itself after `milliseconds` (or by the user before that); the program waits
// for it without blocking its event loop.
void ShowTimedMessage(Interaction& ui, const QString& caption, const QString& text, int milliseconds);

}  // namespace karmo
