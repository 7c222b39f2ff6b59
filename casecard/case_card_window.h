#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "casecard/ui_case_card_window.h"
#include "core/base/form_dialog.h"

namespace karmo {

class Session;

// One visit of a case as the case card lists it.
struct CaseCardVisit {
    int id = 0;
    QDateTime at;
    int userId = 0;
    QString userName;
    double weight = 0;
    double total = 0;
    QString record;
};

// The visits of the case, oldest first; empty when it has none or the statement failed (reported).
QList<CaseCardVisit> ReadCaseVisits(Session& session, int caseId);

// Makes the visit at `index` of `visits` the current visit: CurrentVisitId, CurrentVisitDate,
// CurrentVisitTime and the visit fields of CurrentCase. An index outside the list (a case without
// visits) gives visit 0 at today's date and the time of now.
void SelectCaseVisit(Session& session, const QList<CaseCardVisit>& visits, int index);

// The index of the visit the case card opens on: CurrentVisitId when it is a visit of the list,
// else the first; -1 for an empty list.
int CaseCardStartIndex(const Session& session, const QList<CaseCardVisit>& visits);

// The case card of CurrentCase: its owner, patient and visits, read only. Opening it selects the
// visit CurrentVisitId (else the case's first) and makes it the current visit; moving in the list
// changes the current visit.
class TfKartaPripadu : public UiFormDialog<Ui::TfKartaPripadu> {
    Q_OBJECT

  public:
    explicit TfKartaPripadu(Session& session, QWidget* parent = nullptr);

    void FormShow();
    const QList<CaseCardVisit>& visits() const { return visits_; }

  private:
    void visitChanged();

    Session& session_;
    QList<CaseCardVisit> visits_;
};

}  // namespace karmo
