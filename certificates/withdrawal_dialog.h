#pragma once

#include <optional>

#include "certificates/ui_withdrawal_dialog.h"
#include "certificates/withdrawals.h"
#include "core/base/form_dialog.h"

namespace karmo {

class Session;
struct CommandContext;

// "Ochranná doba": one withdrawal record of a herd animal. The drug is typed or picked from the
// drug code list ("•••"); the day of application steps by a day with the arrows and comes from
// the calendar. "Uložit" (Enter) checks and saves; "Storno" and Esc close without saving.
class TfOchrana : public UiFormDialog<Ui::TfOchrana> {
    Q_OBJECT

  public:
    // `context` opens the drug code list and the calendar (none: their buttons stay disabled).
    TfOchrana(Session& session, CommandContext* context, QWidget* parent = nullptr);

    bool IsNew = true;

    // The record the dialog starts from (its id and patient are kept).
    void setRecord(const Withdrawal& record);
    Withdrawal record() const;

    void FormShow();
    // Shows the dialog modally: the saved record's id, nothing when closed without a save.
    std::optional<int> run();

    void OKbtnClick();
    void LekyBtnClick();
    void KalendarBtnClick();

  private:
    Session& session_;
    CommandContext* context_;
    int id_ = 0;
    int patient_ = 0;
    std::optional<int> saved_;
};

}  // namespace karmo
