#pragma once

#include <QCoreApplication>
#include <QSqlRecord>
#include <QString>
#include <optional>

#include "core/grid/list_rows.h"
#include "statistics/prints_menu.h"

// The visits of a period as the visit list reads, totals and colours them. No widget here.
namespace karmo {

class Session;

// The filter of the list: every visit, the visits of herds (species "chov") or of other animals.
enum class VisitFilter { All = 0, Herds = 1, Others = 2 };

// The visits of the period with their owner, animal and case in the order of date and id (read
// by the index navsteva_seznam), a window at a time.
ListRowsQuery VisitListQuery(const ListPeriod& period, VisitFilter filter);

// The totals under the list: the number of visits and the sums of the billed and the unbilled
// visits. They are read without the owners and cases, so a visit whose owner or case is gone
// counts here though the list does not show it.
struct VisitListTotals {
    int count = 0;
    double billed = 0;
    double unbilled = 0;
    double total() const { return billed + unbilled; }
};
// The one grouped statement of the totals: per billed (1) or not (0) the visits and their sum.
Sql VisitListTotalsStatement(const ListPeriod& period, VisitFilter filter);
// Read by that statement; nullopt when it failed (reported).
std::optional<VisitListTotals> ReadVisitListTotals(Session& session, const ListPeriod& period,
                                                   VisitFilter filter);

struct VisitListTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::VisitListTexts)
};

// A listed visit's identities, for opening its case card.
struct ListedVisit {
    int id = 0;
    int owner = 0;
    int patient = 0;
    int caseId = 0;
};
ListedVisit ListedVisitOf(const QSqlRecord& row);
// "Majitel": surname, first name and title, leading blanks removed.
QString ListedVisitOwner(const QSqlRecord& row);
// "Pacient": species, breed, sex and name.
QString ListedVisitPatient(const QSqlRecord& row);
// A visit without a document whose total is not 0: shown red to a user with the accounting right.
bool ListedVisitUnbilled(const QSqlRecord& row);
// "dd.mm.yyyy  hh:mm" (two blanks).
QString ListedVisitDate(const QSqlRecord& row);

}  // namespace karmo
