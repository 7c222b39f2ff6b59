#pragma once

#include <QList>

#include "clients/patient_card.h"
#include "clients/ui_patient_card_form.h"
#include "clients/windows.h"
#include "clinical/windows.h"
#include "core/base/form_dialog.h"
#include "core/grid/rows_model.h"
#include "core/plugin/commands.h"

namespace karmo {

struct RfidButtonPort;

// The patient card "fKartaPac": the data of an existing animal or herd with its vaccinations,
// dewormings, cases, results and images. changed() tells whether a save or a herd's conversion
// went through. Buttons of windows that no subsystem registered stay disabled.
class TfKartaPac : public UiFormDialog<Ui::TfKartaPac> {
    Q_OBJECT

  public:
    TfKartaPac(CommandContext& context, QWidget* parent = nullptr);

    // pacient.chov of the patient, set by fill().
    int HerdId = 0;

    // Fills the edits from the patient of the owner, as the openers do; false when the patient
    // could not be read.
    bool fill(int ownerId, int patientId);
    // The chip button works with this reader port (without one it does nothing).
    void setRfidPort(const RfidButtonPort& port);

    // What the edits hold, as the save takes it.
    PatientCardData input() const;
    // Whether a save or a herd's conversion went through since FormShow.
    bool changed() const { return changed_; }

    void FormShow();
    void UlozitClick();
    void StornoBtnClick();
    void XVakcinaBtnClick();
    void XCervyBtnClick();
    void EXvakcinaBtnClick();
    void ExCervyBtnClick();
    void ObrazkyGridDblClick();
    void LaboratorGridDblClick();
    void StatVysledekBtnClick(int which);
    void RTGBtnClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void NeChovBtnClick();
    void ChovBtnClick();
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
    void showData(const PatientCardData& d);
    void showHerdPanel(bool herd);
    void openHistory();
    void openVaccinations();
    void openDewormings();
    void openCases();
    void openResults();
    void openImages();
    void showResultText();
    // The row current in one of the history grids; an empty record when none is.
    static QSqlRecord currentRow(const QTableView* grid);
    static int selectedId(const QTableView* grid);

    CommandContext context_;
    Session& session_;
    int patientId_ = 0;
    int ownerId_ = 0;
    PatientCardData loaded_;
    bool prepared_ = false;
    bool changed_ = false;
    RowsModel* vaccinations_ = nullptr;
    RowsModel* dewormings_ = nullptr;
    RowsModel* cases_ = nullptr;
    RowsModel* results_ = nullptr;
    RowsModel* images_ = nullptr;
};

// Opens the patient card of the animal `patientId` of the owner `ownerId`; true when it saved a
// change, false when closed without one; nothing when the patient could not be read.
std::optional<bool> OpenPatientCard(CommandContext& context, const clients::PatientCardRequest& request);

}  // namespace karmo
