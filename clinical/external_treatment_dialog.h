#pragma once

#include "clinical/ui_external_treatment_dialog.h"
#include "core/base/form_dialog.h"

namespace karmo {

struct CommandContext;
class Session;

// A vaccination (or a deworming) the patient received elsewhere: recorded without a case or visit,
// so that the patient's record lists it and a vaccination is taken into the invitations.
class TfExVakcinace : public UiFormDialog<Ui::TfExVakcinace> {
    Q_OBJECT

  public:
    TfExVakcinace(CommandContext& context, QWidget* parent = nullptr);

    // Set by the caller before FormShow.
    bool Vaccination = true;
    int PatientId = 0;

    void FormShow();
    // "Uložit": true when the row was written and the dialog closed.
    bool OkBtnClick();
    void CiselnikBtnClick();
    // Leaving the date (or the due date) after a change checks it; a valid vaccination date
    // proposes the due date a year later.
    void DatumExit();
    void Datum1Exit();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void retranslate() override;

  private:
    void showTexts();
    void step(QLineEdit* edit, int days);
    void pickDay(QLineEdit* edit);
    // Keeps the focus in an edit whose text was refused on leaving it.
    void keepFocus(QLineEdit* edit);

    CommandContext& context_;
    Session& session_;
};

}  // namespace karmo
