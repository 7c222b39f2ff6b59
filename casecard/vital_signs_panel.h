#pragma once

#include <QList>
#include <QWidget>

#include "casecard/ui_vital_signs_panel.h"
#include "casecard/vital_signs.h"

class QLabel;

namespace karmo {

class CaseCardView;
class Session;
class TFnpNumericEdit;

// The three edits beside the visit's record on the case card.
class VitalSignsPanel : public QWidget {
    Q_OBJECT

  public:
    VitalSignsPanel(Session& session, CaseCardView* card, QWidget* parent);

    // Shows the row of the visit the card selected.
    void visitSelected(int visitId);
    // Leaving one of the edits.
    void SaveTrias();

  private:
    Ui::VitalSignsPanel ui;
    Session& session_;
    CaseCardView* card_;
    QList<QLabel*> labels_;
    TFnpNumericEdit* t1_;
    TFnpNumericEdit* t2_;
    TFnpNumericEdit* t3_;
    int visitId_ = 0;
    int rowId_ = 0;
    double shown_[3] = {0, 0, 0};
};

}  // namespace karmo
