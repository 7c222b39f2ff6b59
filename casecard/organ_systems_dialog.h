#pragma once

#include <QList>

#include "casecard/organ_systems.h"
#include "casecard/ui_organ_systems_dialog.h"
#include "core/base/form_dialog.h"

namespace karmo {

class Session;

// The classification of a case into organ systems: mode 2 edits CurrentCase's mask and saves it,
// mode 1 only picks a mask (for a search) and writes nothing.
class TfOrgany : public UiFormDialog<Ui::TfOrgany> {
    Q_OBJECT

  public:
    explicit TfOrgany(Session& session, QWidget* parent = nullptr);

    int OrganMode = 2;
    int OrganMask = 0;   // in: the mask shown; out: the mask of the marked rows after OK
    bool saved = false;  // after OK: the marks were taken (and, in mode 2, stored)

    void FormShow();

  protected:
    void retranslate() override;

  private:
    void markChanged(int row, int column);
    void okClicked();
    QList<bool> marks() const;

    Session& session_;
    QList<OrganSystem> rows_;
};

}  // namespace karmo
