#pragma once

#include <QList>
#include <optional>

#include "core/base/form_dialog.h"
#include "lab/laboratories.h"
#include "lab/state_lab.h"
#include "lab/state_lab_request_report.h"
#include "lab/ui_state_lab_request_dialog.h"

class QButtonGroup;

namespace karmo {

class Session;

// ---- The choices of the state laboratory's forms -------------------------------------------------
// A payer or billing choice is a group of radio buttons whose index is stored; -1 is none chosen.

// The index of the checked button of the group; -1 when none is.
int StateLabChoiceIndex(const QButtonGroup& group);
// Checks the button of that index; -1 (or an index the group lacks) leaves none checked.
void SetStateLabChoiceIndex(QButtonGroup& group, int index);

// The request to a state veterinary laboratory "Žádanka o veterinární laboratorní vyšetření"
// (kind 3): laboratory, number, payer, samples, anamnesis and note, the examinations asked for,
// a further examination, the estimated cost and the billing, place and date. "Uložit" saves and
// closes; "Tisk" previews the sheet as the form shows it, saved or not; "Šablona" writes a
// separate result of the visit.
class TfVetLabVys : public UiFormDialog<Ui::TfVetLabVys> {
    Q_OBJECT

  public:
    explicit TfVetLabVys(Session& session, QWidget* parent = nullptr);

    // Set by the caller before FormShow: 0 writes a new request, else the stored request's id.
    int RequestId = 0;
    // The saved request's id after a save.
    std::optional<int> SavedId;

    // Prepares the form; false when it cannot be shown (the request is gone: said; a statement
    // failed: reported).
    bool FormShow();

    void UlozitBtnClick();
    void TiskBtnClick();
    void VysledekBtnClick();
    void LabyBtnClick();
    void HelpBtnClick();

    // The request as the form holds it (the stored columns it does not show as loaded).
    StateLabRequest request() const;
    // The sheet as the form shows it.
    StateLabRequestPrintValues printValues() const;

  private:
    int testMask() const;

    Session& session_;
    QList<LabChoice> labs_;
    QButtonGroup* payer_;
    QButtonGroup* billing_;
    StateLabRequest loaded_;
};

}  // namespace karmo
