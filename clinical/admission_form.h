#pragma once

#include <optional>

#include "clinical/admission.h"
#include "clinical/ui_admission_form.h"
#include "clinical/windows.h"
#include "core/base/form_dialog.h"

namespace karmo {

struct CommandContext;
class Session;

// "Příjem pacienta" (fZvPrijem): an animal of a practice that admits animals. New (IsNew) it
// records the animal for the owner, and with AdmitToHospital admits it in one step: the open
// hospital case, its first visit with the record's headings, the first weighing and the
// appointment for the examination. Not new ("Karta pacienta") it changes the animal's details.
// The age in weeks and the birth date follow each other. "Uložit" (Enter) saves and closes;
// "Storno" and Esc close without writing.
class TfZvPrijem : public UiFormDialog<Ui::TfZvPrijem> {
    Q_OBJECT

  public:
    TfZvPrijem(CommandContext& context, const clinical::AdmissionRequest& request, QWidget* parent = nullptr);

    // Shows the form for the request; what it saved, nothing when it was closed without saving.
    static std::optional<AdmissionSaved> run(CommandContext& context,
                                             const clinical::AdmissionRequest& request);

    bool IsNew = true;
    bool AdmitToHospital = false;

    void FormShow();
    void OkBtnClick();
    // Leaving a changed birth date or age sets the other one; a birth date that is no date is
    // refused (false).
    bool Edit6Exit();
    void StariTExit();
    void PlemenaBtnClick();
    void FarmyBtnClick();
    void UmisteniBtnClick();
    void reloadBreeds();

    const std::optional<AdmissionSaved>& saved() const { return saved_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fillLists();
    void applyVisibility();
    void editCodeList(const QString& caption, const QString& table, QComboBox* combo);
    void pickCalendarDate(QLineEdit* edit);
    AdmissionInput input() const;
    void focusField(AdmissionField field);

    CommandContext& context_;
    Session& session_;
    clinical::AdmissionRequest request_;
    QString shownNumber_;  // the patient number's text as shown, to tell an untouched one
    std::optional<AdmissionSaved> saved_;
};

}  // namespace karmo
