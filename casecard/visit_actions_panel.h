#pragma once

#include <QWidget>

#include "casecard/travel.h"
#include "casecard/ui_visit_actions_panel.h"
#include "core/plugin/commands.h"

class QLineEdit;

namespace karmo {

class Session;
class CaseCardView;
struct CardVisit;

// The lower part of the card's items tab: the travel of the visit (billed with a logbook trip, or
// only logged), the logbook, the next visit's date kept in step with the visit tab's, and the
// packages booked on the visit (vaccination, deworming, other packages). The travel box is filled
// when the card opens; without a vehicle it stays disabled.
class VisitActionsPanel : public QWidget {
    Q_OBJECT

  public:
    VisitActionsPanel(const CommandContext& context, CaseCardView& card, QWidget* parent = nullptr);

    // The buttons and edits; each checks again when it runs what enables it.
    void CestakBtnClick();   // "Zaúčtovat"
    void KJBtnClick();       // "Jen do KJ"
    void KnihaJBtnClick();   // "KJ"
    void VakcinaBtnClick();  // "Vakcinace"
    void CervyBtnClick();    // "Odčervení"
    void SkupBtnClick();     // "Skupina"
    void Datum1Change();     // typing or stepping the next visit's date
    bool Datum1Exit();       // leaving it: stored with the visit

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void prefill();
    void showVisit(int visitId);
    void updateButtons();
    const CardVisit* visit() const;
    Trip typedTrip() const;
    void vaccination(bool deworming);
    // After a window booked on the visit: the automatic fees of a visit that was empty, the stored
    // totals, and the card reads the visit and its lines again.
    void afterBooking(bool visitWasEmpty);
    // The visit tab's next-visit edit, which this one mirrors.
    QLineEdit* cardDate() const;

    Ui::VisitActionsPanel ui;
    Session& session_;
    CommandContext context_;
    CaseCardView& card_;
    int visitId_ = 0;
    bool hasVehicles_ = false;
    // Set while one date edit writes the other, so that neither writes back.
    bool mirroring_ = false;
};

}  // namespace karmo
