#pragma once

#include "core/base/form_dialog.h"
#include "lab/ui_imaging_worklist_dialog.h"

namespace karmo {

class Session;

// "Objednávka DICOM vyšetření" of the imaging system's worklist: puts the current patient's X-ray
// examination into the worklist file, lists the worklist and empties it.
class TfAgfa : public UiFormDialog<Ui::TfAgfa> {
    Q_OBJECT

  public:
    explicit TfAgfa(Session& session, QWidget* parent = nullptr);

    // Prepares the form; false when it cannot be shown (a statement failed: reported).
    bool FormShow();

    void WorkAddBtnClick();
    void WorkListBtnClick();
    void WorkDelBtnClick();
    void OpenBtnClick();
    void HelpBtnClick();

  private:
    Session& session_;
};

}  // namespace karmo
