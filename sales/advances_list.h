#pragma once

#include "core/dialogs/list_window.h"

class QComboBox;
class QPushButton;

namespace karmo {

struct CommandContext;

// "Seznam vybraných vratných záloh": the advances of a calendar year (or of all years), newest
// first, read a window at a time. A click on a column title brings the column to the front and
// orders by the first three columns; typed letters find the first advance whose first column
// begins with them. Returned advances are drawn in silver. "Vráceno" returns the selected advance,
// "Příjemka" and "Vrácenka" print the confirmations of receipt and of return.
class TfZalohy : public ListWindow {
    Q_OBJECT

  public:
    explicit TfZalohy(CommandContext& context);

    CommandContext& context() { return context_; }
    QComboBox* yearList() const { return years_; }
    // Shows the year chosen in the list.
    void ComboBox1Change();
    void VracenoBtnClick();
    void PrijemkaBtnClick();
    void VracenkaBtnClick();
    void HelpBtnClick();

  protected:
    void retranslate() override;

  private:
    void setTexts();
    // "O", "X" and "Příjemka" need an advance; "Vráceno" a held one, "Vrácenka" a returned one.
    void enableButtons();

    CommandContext& context_;
    QComboBox* years_;
    QPushButton* returned_;
    QPushButton* receipt_;
    QPushButton* returnNote_;
};

}  // namespace karmo
