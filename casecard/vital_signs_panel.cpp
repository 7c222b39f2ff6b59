/*
 * Puts three vital-sign edits on the case card and opens the list window from the card's button.
 * Selecting a visit loads its row into the edits; leaving an edit writes changed values back to
 * that row, or creates the row if the visit has none. visitId_ and rowId_ carry the target from
 * the first step to the second. After the list window has changed a row of the current visit, the
 * edits are loaded again.
 */
#include "casecard/vital_signs_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "casecard/card_extensions.h"
#include "casecard/case_card_window.h"
#include "casecard/vital_signs_window.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/grid/numeric_edit.h"
#include "core/routines/routines.h"

namespace karmo {

VitalSignsPanel::VitalSignsPanel(Session& session, CaseCardView* card, QWidget* parent)
    : QWidget(parent), session_(session), card_(card) {
    ui.setupUi(this);
    t1_ = ui.T1;
    t2_ = ui.T2;
    t3_ = ui.T3;
    labels_ = {ui.LabelT, ui.Label45, ui.Label46};
    for (TFnpNumericEdit* e : {t1_, t2_, t3_})
        connect(e, &QLineEdit::editingFinished, this, &VitalSignsPanel::SaveTrias);
}

void VitalSignsPanel::visitSelected(int visitId) {
    const bool on = VitalSignsOn(session_);
    for (QLabel* l : labels_)
        l->setVisible(on);
    for (TFnpNumericEdit* e : {t1_, t2_, t3_})
        e->setVisible(on);
    if (card_)
        if (auto* button = card_->widget()->findChild<QPushButton*>(QStringLiteral("TriasyBtn")))
            button->setEnabled(on);
    visitId_ = visitId;
    // Zero stands for a visit without a row, so the next save inserts one; keeping the previous id
    // would send this visit's values to another visit's row.
    rowId_ = 0;
    VitalSigns shown;
    if (on && visitId != 0) {
        const auto row = ReadVisitVitalSigns(session_, session_.CurrentCase.Id, visitId);
        if (row && *row) {
            shown = **row;
            rowId_ = shown.id;
        }
    }
    t1_->setValue(shown.temperature);
    t2_->setValue(shown.pulse);
    t3_->setValue(shown.respiration);
    // Read back from the edits, not from the row, so that SaveTrias compares values of the same
    // form.
    shown_[0] = t1_->value();
    shown_[1] = t2_->value();
    shown_[2] = t3_->value();
}

void VitalSignsPanel::SaveTrias() {
    Session& s = session_;
    if (!VitalSignsOn(s) || visitId_ == 0)
        return;
    const double t = t1_->value(), p = t2_->value(), d = t3_->value();
    // Merely passing through the edits of a visit without a row writes nothing, so no row of three
    // zeros arises.
    if (t == shown_[0] && p == shown_[1] && d == shown_[2])
        return;
    const QDateTime at = DateTimeFromText(s.CurrentVisitDate + QLatin1Char(' ') + s.CurrentVisitTime);
    const auto id =
        SaveCardVitalSigns(s, rowId_, s.CurrentCase.Id, visitId_, s.CurrentPatient.Id, at, t, int(p), int(d));
    // Remembers a newly inserted row, so leaving the next edit updates it instead of inserting a
    // second one for the visit.
    if (id)
        rowId_ = *id;
}

namespace {

// Built with the card; it reads the signs of each visit the card shows, so there is nothing
// more to fill.
void buildTriasPanel(CommandContext& c, CaseCardView& card, QWidget* page) {
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new VitalSignsPanel(c.session, &card, page);
    layout->addWidget(panel);
    card.whenVisitSelected(panel, [panel](int visitId) { panel->visitSelected(visitId); });
}

void openVitalSigns(CommandContext& c, CaseCardView& card) {
    Session& s = c.session;
    TfTriasy window(s, card.widget());
    window.FormShow();
    s.ui.runModal(window);
    if (!window.visitSignsChanged())
        return;
    // The reload also renews rowId_: if the row was deleted in the window, the panel would
    // otherwise go on addressing the old id.
    if (auto* panel = card.widget()->findChild<VitalSignsPanel*>())
        panel->visitSelected(s.CurrentVisitId);
}

}  // namespace

KARMO_REGISTER_CASE_CARD_EXTENSIONS([](CaseCardExtensions& r) {
    r.setTabPage(QStringLiteral("TriasPanel"), buildTriasPanel,
                 [](CommandContext&, CaseCardView&, QWidget*) {});
    r.setButtonAction(QStringLiteral("TriasyBtn"), openVitalSigns);
});

}  // namespace karmo
