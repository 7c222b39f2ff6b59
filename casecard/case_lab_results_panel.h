#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "casecard/ui_case_lab_results_panel.h"
#include "core/plugin/windows.h"
#include "lab/windows.h"

class QMenu;

namespace karmo {

class Session;
class CaseCardView;
class RowsModel;
struct CommandContext;

// The results under the visits: "Seznam dosav. vyšetření k případu".
class CaseLabResultsPage : public QWidget {
    Q_OBJECT

  public:
    // Empty until the first reload(): the page may be built before the case it shows is known.
    CaseLabResultsPage(CommandContext& context, CaseCardView* card, QWidget* parent);

    // Reads the case's results and selects the result `selectId`: for 0 the last, for one that is
    // not there the first.
    void reload(int selectId = -1);
    int selectedId() const;
    // What the result grid shows.
    const RowsModel& rows() const { return *model_; }

    ::Ui::CaseLabResultsPage ui;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Result {
        int id = 0;
        QString name, typ, text, file;
    };
    int currentRow() const;
    void rowChanged();
    void saveMemo();
    void openSelected();
    void newResult();
    void editResult();
    void deleteResult();
    void pickFromAnalyser(const WindowId<Nothing, lab::AnalyserPick>& analyser);
    void statistics(int item);

    CommandContext& context_;
    Session& session_;
    CaseCardView* card_;
    RowsModel* model_ = nullptr;
    QList<Result> results_;
    QMenu* statistics_ = nullptr;
    QMenu* analyser_ = nullptr;
};

}  // namespace karmo
