#pragma once

#include "clients/new_patient.h"
#include "clients/ui_new_patient_form.h"
#include "core/base/form_dialog.h"

namespace karmo {

struct CommandContext;
struct RfidButtonPort;

// The new patient card "fNovyPac": one animal, or with the species "chov" a herd, of the owner
// the opener names (Edit1 and OwnerIdText). A save leaves DialogOk 1 and the new patient's id in
// DialogId and closes the card.
class TfNovyPac : public UiFormDialog<Ui::TfNovyPac> {
    Q_OBJECT

  public:
    explicit TfNovyPac(Session& session, QWidget* parent = nullptr);

    QString OwnerIdText;
    // The owner's name, set by the opener.
    QLineEdit* Edit1() const { return ui.Edit1; }

    // The chip button works with this reader port (without one it does nothing).
    void setRfidPort(const RfidButtonPort& port);

    // What the edits hold, as the save takes it.
    NewPatientInput input() const;

    void FormShow();
    void UlozitClick();
    void StornoClick();
    void ComboBox1Change();
    void PlemenaBtnClick();
    void KatastrBtnClick();
    void PSCBtnClick();
    void Memo1Exit();
    void KalendarBtnClick();
    void HelpBtnClick();

  protected:
    void firstShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showInput(const NewPatientInput& in);

    Session& session_;
    bool prepared_ = false;
};

// Opens the new patient card for the card index's current owner; the new patient's id, 0 when
// none was saved.
int OpenNewPatientCard(CommandContext& context);

}  // namespace karmo
