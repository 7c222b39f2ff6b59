#pragma once

#include <QDialog>

#include "core/base/form_dialog.h"
#include "statistics/prints_menu.h"
#include "statistics/ui_visit_list_window.h"
#include "statistics/visit_list.h"

class QLabel;

namespace karmo {

class MainWindowServices;
class Session;

// "Seznam návštěv za období": the visits of a period, keyed and paged by date, with the billed and
// unbilled totals and the herd filter for a user with the accounting right; "Vybrat" opens a
// visit's case card. Long-lived (fNavstevy): each showing starts over on the period given.
class TfNavstevy : public UiFormDialog<Ui::TfNavstevy> {
    Q_OBJECT

  public:
    TfNavstevy(Session& session, MainWindowServices& main, QWidget* parent = nullptr);

    // Prepares a showing on the period: caption, the filter "vše", the list, the totals and what
    // the user's rights show.
    void FormShow(const ListPeriod& period);
    void RadioGroup1Click(int index);
    void DBGrid1DblClick();

    const Rows& rows() const;
    const VisitListTotals& totals() const { return totals_; }
    VisitFilter filter() const { return filter_; }
    QTableView* grid() const { return ui.DBGrid1; }
    int count() const { return int(rows().size()); }
    int currentRow() const;
    void setCurrentRow(int row);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    class Model;

    // Reads the list in `filter` (positioned on `visitId` when given); false when it failed.
    bool openList(VisitFilter filter, int visitId = 0);
    void computeTotals();
    void checkFilter(VisitFilter filter);

    Session& session_;
    MainWindowServices& main_;
    ListPeriod period_;
    VisitFilter filter_ = VisitFilter::All;
    VisitListTotals totals_;
    bool accounting_ = false;
    Model* model_ = nullptr;
    QLabel* countLabel_ = nullptr;
};

}  // namespace karmo
