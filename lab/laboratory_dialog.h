#pragma once

#include <optional>

#include "core/base/form_dialog.h"
#include "lab/laboratories.h"
#include "lab/ui_laboratory_dialog.h"

namespace karmo {

class Session;

// The record editor of one laboratory "Laboratoř": a new one (LabId 0) or the laboratory LabId,
// whose values the caller put in (showLaboratory). A save gives the saved row's id (SavedId) and
// closes the editor; a refused or failed save keeps it open. Enter saves, Esc closes.
class TfLab : public UiFormDialog<Ui::TfLab> {
    Q_OBJECT

  public:
    explicit TfLab(Session& session, QWidget* parent = nullptr);

    int LabId = 0;
    std::optional<int> SavedId;

    void showLaboratory(const Laboratory& lab);
    // Prepares a showing; run() shows the editor modally after it and gives the saved row's id.
    void FormShow();
    std::optional<int> run();
    void OkBtnClick();

  private:
    Session& session_;
};

}  // namespace karmo
