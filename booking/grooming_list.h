#pragma once

#include "core/dialogs/list_window.h"

class QPushButton;

namespace karmo {

struct CommandContext;

// "Objednávky stříhání" (fStrihani): every grooming, newest first, read a window at a time. "N",
// "O" (a double click, Enter) and "X" keep them through the grooming dialog. A click on a stored
// column's title moves it to the front and orders the list by it; the owner's and the animal's
// texts do not sort.
class TfStrihani : public ListWindow {
    Q_OBJECT

  public:
    TfStrihani(CommandContext& context, QWidget* parent = nullptr);

    void HelpBtnClick();

  protected:
    void retranslate() override;

  private:
    void setTexts();

    CommandContext& context_;
    QPushButton* help_;
};

}  // namespace karmo
