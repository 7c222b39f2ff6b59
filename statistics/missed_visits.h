#pragma once

#include <QCoreApplication>

#include "core/report/report_model.h"
#include "statistics/prints_menu.h"

// The planned next visits of a period that did not take place, to call the clients, and the
// visits of one owner in a period.
namespace karmo {

class MainWindowServices;
class Session;

// The planned next visits of the period whose case has no visit on the planned day, by the
// planned day (also run alone by the benchmarks).
Sql MissedVisitsStatement(const ListPeriod& period);
// The visits of the owner in the period, animal by animal.
Sql OwnerVisitsStatement(const ListPeriod& period, int ownerId);

// "Seznam nedostavených na návštěvu": the planned day, the owner, the animal and the case of each
// missed next visit.
class TfrepNeprisli : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepNeprisli)

  public:
    TfrepNeprisli(Session& session, const ListPeriod& period) : session_(session), period_(period) {}
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    ListPeriod period_;
};

struct OwnerVisitsTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::OwnerVisitsTexts)
};

// The visits of the owner selected in the card index (none selected: nothing listed) as the text
// file "sestava.txt", announced and opened. The status bar shows "hotovo: 0%" meanwhile and the
// user's name again at the end. False when the statement failed (reported; no file) or the file
// could not be written.
bool ExportOwnerVisits(Session& session, MainWindowServices& main, const ListPeriod& period);

}  // namespace karmo
