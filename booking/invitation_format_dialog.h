#pragma once

#include "booking/ui_invitation_format_dialog.h"
#include "core/base/form_dialog.h"

namespace karmo {

class Session;

// The invitations' format TfFormPozv ("Formát pozvánek"): the workstation's layout and the practice's
// order of the lists.
class TfFormPozv : public UiFormDialog<Ui::TfFormPozv> {
    Q_OBJECT

  public:
    TfFormPozv(Session& session, QWidget* parent);

    // Shows the stored layout and order; false when the order could not be read (reported).
    bool FormShow();
    int layout() const;
    void setLayout(int layout);
    // Stores the layout in Karmo.ini and the order in config, then closes; stays open after a
    // failure.
    void UlozitBtnClick();
    void ShowLayoutPicture();

  private:
    Session& session_;
};

}  // namespace karmo
