#pragma once

#include <QChar>
#include <QString>

namespace karmo {

class Interaction;

// The box "fBox" runs through ui.runModal, so a test answers it with a script.
// A one-line text in the box "fBox": `text` is the preset and receives what is in the edit however
// the box closes; `passwordChar` masks it (a null character shows it plainly); `maxLength` 1..255
// limits it (0: no limit). True after OK or Enter.
bool InputPassword(Interaction& ui, const QString& caption, const QString& prompt, QChar passwordChar,
                   QString& text, int maxLength);
}  // namespace karmo
