#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "casecard/ui_organ_systems.h"
#include "core/base/form_dialog.h"

namespace karmo {

class Session;

// One organ system (or subsystem) a case can be classified into; `bit` is its bit in
// pripady.organy. The rows come with the database.
struct OrganSystem {
    int id = 0;
    QString system;
    QString subsystem;
    int bit = 0;
};

// The organ systems in their order; the rows read before a failure (reported).
QList<OrganSystem> ReadOrganSystems(Session& session);
// A row is shown marked when all its bits are in the mask (a row of bit 0 always is).
inline bool OrganMarked(int bit, int mask) {
    return (bit & mask) == bit;
}
// The mask of the marked rows: the sum of their bits.
int OrganMaskOf(const QList<OrganSystem>& rows, const QList<bool>& marked);
// Writes the case's classification; false when the statement failed (reported).
bool SaveCaseOrgans(Session& session, int caseId, int mask);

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

  private:
    void markChanged(int row, int column);
    void okClicked();
    QList<bool> marks() const;

    Session& session_;
    QList<OrganSystem> rows_;
};

}  // namespace karmo
