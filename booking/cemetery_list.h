#pragma once

#include "core/dialogs/list_window.h"

class QPushButton;

namespace karmo {

struct CommandContext;

// "Obsazení hřbitova" (fHrbitov): the graves by section and grave, read a window at a time. "N",
// "O" (a double click, Enter) and "X" keep them through the grave dialog; "Export" writes the
// register as a spreadsheet in the list's current order; the picture button shows the cemetery's
// layout. A click on a column title moves it to the front and orders the list by it.
class TfHrbitov : public ListWindow {
    Q_OBJECT

  public:
    TfHrbitov(CommandContext& context, QWidget* parent = nullptr);

    void XLSBtnClick();
    void ObrazekBtnClick();
    void HelpBtnClick();

  protected:
    void retranslate() override;

  private:
    void setTexts();

    CommandContext& context_;
    QPushButton* xls_;
    QPushButton* picture_;
    QPushButton* help_;
};

}  // namespace karmo
