#pragma once

#include <optional>

#include "clinical/diagnosis_codes.h"
#include "clinical/ui_diagnosis_dialog.h"
#include "core/base/form_dialog.h"

namespace karmo {

class Session;

// "Definice diagnózy": one diagnosis of the code list, new (IsNew) or the one the list shows
// with showDiagnosis. A save gives the saved row's id and closes the dialog; an empty name is
// refused with "Zadejte název diagnózy!" and the dialog stays open. ">" edits the group list.
class TfCis_DG : public UiFormDialog<Ui::TfCis_DG> {
    Q_OBJECT

  public:
    explicit TfCis_DG(Session& session, QWidget* parent = nullptr);

    bool IsNew = true;
    // Result: the saved row's id; nothing while nothing was saved.
    std::optional<int> SavedId;

    // The edited diagnosis's values; its group is selected when the list holds it.
    void showDiagnosis(const Diagnosis& diagnosis);
    // Prepares a showing; run() shows the dialog modally after it and gives the saved row's id.
    void FormShow();
    std::optional<int> run();
    void OkBtnClick();
    void SkupinyBtnClick();

  private:
    void fillGroups();

    Session& session_;
    Diagnosis shown_;
};

}  // namespace karmo
