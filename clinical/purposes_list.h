#pragma once

#include "core/dialogs/list_window.h"

class QPushButton;

namespace karmo {

class Session;

// "Čiselník účelů lékařských zpráv" (fUcely): the purposes of medical reports by their order
// number. "N" proposes the order number after the last row, "O" (a double click, Enter) edits the
// selected purpose in TfUcel, "X" deletes it after the question. Typed letters find a text.
class TfUcely : public ListWindow {
    Q_OBJECT

  public:
    TfUcely(Session& session, QWidget* parent = nullptr);

    void HelpBtnClick();

  protected:
    void retranslate() override;

  private:
    QPushButton* help_;
};

}  // namespace karmo
