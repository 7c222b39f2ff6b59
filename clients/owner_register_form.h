#pragma once

#include "clients/card_merge_dialog.h"
#include "clients/owner_change.h"
#include "clients/owner_merge_dialog.h"
#include "clients/patient_register.h"
#include "clients/ui_owner_register_form.h"
#include "core/base/form_dialog.h"
#include "core/db/database.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace karmo {

class Session;
struct CommandContext;

// "Registr pacientů": finds an animal and passes it to a new owner picked from the owner list,
// alone (the simple change) or with its whole history (the complete change). Several animals can
// be moved in one opening; OwnerChanged tells whether any change was made.
class TfRegistr : public UiFormDialog<Ui::TfRegistr> {
    Q_OBJECT

  public:
    TfRegistr(Session& session, QWidget* parent, OwnerPicker pickOwner);

    bool OwnerChanged = false;

    QTableView* DBGrid1() const { return ui.DBGrid1; }
    QLabel* OldMajitel() const { return ui.OldMajitel; }
    QLabel* NewMajitel() const { return ui.NewMajitel; }
    QLabel* NewID() const { return ui.NewID; }

    void FormShow();
    void DBGrid1Find();
    void DBGrid1All();
    void DataSource1DataChange();
    void NewMajitelBtnClick();
    void ZmenaClick();
    void ChBtnClick();
    void HelpBtnClick();

  private:
    bool openList(const PatientRegisterFilter& filter);
    // The change, given the patient, the owner its row shows and the picked one.
    void runChange(OwnerChangeResult (*change)(Session&, const OwnerChange&), const QString& question);

    Session& session_;
    OwnerPicker pickOwner_;
    PatientRegisterFilter filter_;
    RowsModel* rows_ = nullptr;
};

// The register as the menu opens it; true when an owner was changed.
bool RunPatientRegister(CommandContext& context);

}  // namespace karmo
