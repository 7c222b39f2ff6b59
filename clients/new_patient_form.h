#pragma once

#include "clients/new_patient.h"
#include "clients/ui_new_patient_form.h"
#include "clients/windows.h"
#include "core/base/form_dialog.h"

namespace karmo {

struct CommandContext;
struct RfidButtonPort;

// The new patient card "fNovyPac": one animal, or with the species "chov" a herd, of the owner
// the opener names (Edit1 and OwnerIdText). A save gives the new patient's id (savedPatientId())
// and closes the card.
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
    // The id of the patient the save made; nothing until then.
    std::optional<int> savedPatientId() const { return saved_; }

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
    std::optional<int> saved_;
};

// Opens the new patient card for the owner of the request; the new patient's id, nothing when none
// was saved.
std::optional<int> OpenNewPatientCard(CommandContext& context, const clients::NewPatientRequest& request);

}  // namespace karmo
