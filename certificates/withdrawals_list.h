#pragma once

#include <QStringList>
#include <optional>

#include "certificates/withdrawals.h"
#include "core/dialogs/list_window.h"

class QAction;
class QMenu;
class QSplitter;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace karmo {

struct CommandContext;

// "Ochranné doby zvířat chovu": the withdrawal records of the current herd by animal number and
// day, with the days until which meat and milk are withheld. Below them the drugs booked on the
// visit (only those with a withdrawal period, or all). "N" presets a new record from the animal
// picked in the herd description and the drug selected below; "Seznam" writes the herd's
// medication record of a period; "Přidat do lék. záznamu" (F3) gives a line for the visit's record.
class TfOchrany : public ListWindow {
    Q_OBJECT

  public:
    // `context` opens the herd description, the drug code list, the calendar and the period dialog.
    TfOchrany(CommandContext& context, QWidget* parent = nullptr);

    // Set by the caller: the visit whose drugs are listed; `ShowVisitDrugs` shows them.
    int VisitId = 0;
    bool ShowVisitDrugs = false;

    void FormShow();
    // The lines "Přidat do lék. záznamu" gave, in their order.
    const QStringList& recordLines() const { return recordLines_; }

    void NbtnClick();
    void SeznamBtnClick();
    void PridatDoZaznamuClick();
    void ZobrazitLecivaClick();
    // The drug panel's filter: all drugs of the visit, or only those with a withdrawal period.
    void setAllDrugs(bool all);
    void ZavritPanelClick();
    void HelpBtnClick();

    QTableView* drugGrid() const { return drugGrid_; }
    QWidget* drugPanel() const { return panel_; }
    QMenu* popupMenu() const { return popup_; }
    QMenu* drugMenu() const { return drugMenu_; }
    QAction* addToRecordAction() const { return addToRecord_; }
    QAction* showDrugsAction() const { return showDrugs_; }

  protected:
    void retranslate() override;
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    void setTexts();
    void loadDrugs();
    void updateActions();
    std::optional<QVariant> edit(const Withdrawal& record, bool isNew);

    CommandContext& context_;
    QStringList recordLines_;
    QList<VisitDrug> drugs_;
    bool allDrugs_ = false;
    QWidget* panel_;
    QTableView* drugGrid_;
    QStandardItemModel* drugModel_;
    QToolButton* closePanel_;
    QPushButton* list_;
    QPushButton* help_;
    QMenu* popup_;
    QAction* showDrugs_;
    QAction* addToRecord_;
    QMenu* drugMenu_;
    QAction* allDrugsAction_;
    QAction* withdrawalDrugsAction_;
};

// The record of the row of the withdrawal list.
Withdrawal WithdrawalOfRow(const QSqlRecord& row);

}  // namespace karmo
