#pragma once

#include <QList>
#include <optional>

#include "core/base/form_dialog.h"
#include "lab/laboratories.h"
#include "lab/request_dialog.h"
#include "lab/state_lab.h"
#include "lab/state_lab_request_report.h"
#include "lab/ui_state_lab_request_dialog.h"

class QButtonGroup;
class QComboBox;

namespace karmo {

class Session;

// ---- The choices of the state laboratory's forms -------------------------------------------------
// A payer or billing choice is a group of radio buttons whose index is stored; -1 is none chosen.

// The index of the checked button of the group; -1 when none is.
int StateLabChoiceIndex(const QButtonGroup& group);
// Checks the button of that index; -1 (or an index the group lacks) leaves none checked.
void SetStateLabChoiceIndex(QButtonGroup& group, int index);

// What the forms of both kinds open: a number proposed (the series read), the laboratories filled
// into the choice, then the request (OpenStateLabRequest), a stored one's laboratory chosen;
// nothing when it cannot be shown (the request is gone: said; a statement failed: reported).
std::optional<StateLabRequest> OpenStateLabForm(Session& session, StateLabKind kind, int requestId,
                                                QComboBox* labChoice, QList<LabChoice>& labs);
// The "•••" beside the laboratory choice: the list maintained, the laboratories read again.
void MaintainStateLabChoice(Session& session, QWidget* form, QComboBox* labChoice, QList<LabChoice>& labs);
// "Šablona": the separate result, dated by the request's date and the visit's or the present time.
void WriteStateLabResult(Session& session, QWidget* form, const QString& dateText);
// The help page of both forms.
void ShowStateLabHelp(Session& session);

// The forms of both kinds on one base: the request they edit and the id they saved, the number and
// date fields, the laboratory choice with its "•••", the save, the separate result and the help.
template <class Ui>
class StateLabFormDialog : public UiFormDialog<Ui> {
  public:
    // Set by the caller before FormShow: 0 writes a new request, else the stored request's id.
    int RequestId = 0;
    // The saved request's id after a save.
    std::optional<int> SavedId;

    // The request as the form holds it.
    virtual StateLabRequest request() const = 0;

    void VysledekBtnClick() { WriteStateLabResult(session_, this, this->ui.datum->text()); }
    void LabyBtnClick() { MaintainStateLabChoice(session_, this, this->ui.ComboBox1, labs_); }
    void HelpBtnClick() { ShowStateLabHelp(session_); }

  protected:
    StateLabFormDialog(Session& session, StateLabKind kind, QWidget* parent)
        : UiFormDialog<Ui>(parent), session_(session), kind_(kind) {
        this->setEnterKey(FormDialog::EnterKey::Ignored);
        SetUpRequestNumber(this->ui.cislo);
        SetUpRequestDate(session_, this->ui.datum, this->ui.SpinButton1Up, this->ui.SpinButton1Down);
    }

    // Opens the request (OpenStateLabForm) and shows its number; false when it cannot be shown.
    bool openRequest() {
        SavedId.reset();
        const auto opened = OpenStateLabForm(session_, kind_, RequestId, this->ui.ComboBox1, labs_);
        if (!opened)
            return false;
        loaded_ = *opened;
        this->ui.cislo->setText(QString::number(loaded_.number));
        return true;
    }
    // "Uložit": a laboratory chosen (else `noLab` said) and a valid date, the request saved, the
    // form closed.
    void saveRequest(const QString& noLab) {
        if (!CheckRequestLab(session_, this->ui.ComboBox1, noLab) ||
            !CheckRequestDate(session_, this->ui.datum))
            return;
        const RequestSaveResult saved = SaveStateLabRequest(session_, kind_, request());
        if (!RequestSaved(session_, saved, this->ui.cislo))
            return;
        SavedId = saved.id;
        this->accept();
    }

    Session& session_;
    const StateLabKind kind_;
    QList<LabChoice> labs_;
    StateLabRequest loaded_;
};

// The request to a state veterinary laboratory "Žádanka o veterinární laboratorní vyšetření"
// (kind 3): laboratory, number, payer, samples, anamnesis and note, the examinations asked for,
// a further examination, the estimated cost and the billing, place and date. "Uložit" saves and
// closes; "Tisk" previews the sheet as the form shows it, saved or not; "Šablona" writes a
// separate result of the visit.
class TfVetLabVys : public StateLabFormDialog<Ui::TfVetLabVys> {
    Q_OBJECT

  public:
    explicit TfVetLabVys(Session& session, QWidget* parent = nullptr);

    // Prepares the form; false when it cannot be shown (the request is gone: said; a statement
    // failed: reported).
    bool FormShow();

    void UlozitBtnClick() { saveRequest(tr("Vyberte laboratoř.")); }
    void TiskBtnClick();

    // The request as the form holds it (the stored columns it does not show as loaded).
    StateLabRequest request() const override;
    // The sheet as the form shows it.
    StateLabRequestPrintValues printValues() const;

  private:
    int testMask() const;

    QButtonGroup* payer_;
    QButtonGroup* billing_;
};

}  // namespace karmo
