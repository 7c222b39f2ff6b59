#pragma once

#include <QList>
#include <QWidget>
#include <optional>

#include "casecard/ui_visit_items_page.h"
#include "casecard/visit_items.h"
#include "core/plugin/commands.h"
#include "core/plugin/windows.h"

class QTableWidget;

namespace karmo {

class Session;
class CaseCardView;

// The card's tab "Léky/Úkony/Ostatní": the drug, material and service lines of the visit the card
// shows, the buttons that book, correct and delete them, the fees and the calculation. After every
// change the visit's totals are recomputed from its stored lines and the card reads its visits
// again. While no visit is selected nothing can be booked or charged.
class VisitItemsPage : public QWidget {
    Q_OBJECT

  public:
    // On the case card `card`, opening the windows of other subsystems through `context`; without
    // a card (null) it shows the lines of the visits it is given and opens no other window.
    VisitItemsPage(Session& session, const CommandContext* context, CaseCardView* card,
                   QWidget* parent = nullptr);

    // Shows the lines of the visit (0: none) and what may be done on it.
    void showVisit(int visitId);

    // The buttons; each checks again when it runs what enables it.
    void bookNew(ItemKind kind, bool fromStock);  // N, and S of the drugs
    void correctLine(ItemKind kind);              // O
    void deleteLine(ItemKind kind);               // X
    void flatFee();                               // P
    void feeUpToTotal();                          // C
    void contribution();                          // SP
    void calculation();                           // "Kalkulace"
    void servicesByUser();                        // the service grid's pop-up
    void prescription();                          // "Rp": the prescription window
    void practicePrescription();                  // "Rp": the practice's own prescription form
    void compoundedMedicines();                   // "Mg"
    void recordToFile();                          // "Chorobopis"

    const QList<ItemLine>& lines(ItemKind kind) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The grids' column titles in the current language.
    void setColumnTitles();
    QTableWidget* grid(ItemKind kind) const;
    void fill(ItemKind kind);
    void updateButtons();
    const ItemLine* selectedLine(ItemKind kind) const;
    QString visitDocument() const;
    bool mayBook();
    // Recomputes the stored totals, lets the card read its visits again (which shows the lines
    // again) and selects the last line of `kind`.
    void afterChange(ItemKind kind);
    // The context the page opens the windows of other subsystems in; none without a card.
    std::optional<CommandContext> context() const { return context_; }
    template <typename Request, typename Result>
    bool windowThere(const WindowId<Request, Result>& id) const;

    Ui::VisitItemsPage ui;
    Session& session_;
    std::optional<CommandContext> context_;
    CaseCardView* card_;
    QAction* byUser_ = nullptr;
    int visitId_ = 0;
    QList<ItemLine> drugs_, materials_, services_;
};

}  // namespace karmo
