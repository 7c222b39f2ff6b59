#pragma once

#include <QList>
#include <QString>

#include "casecard/services_by_user.h"
#include "casecard/ui_services_by_user_window.h"
#include "core/base/form_dialog.h"

namespace karmo {

class RowsModel;
class Session;

// The list of the visit's services by user.
class TfVykonyUsr : public UiFormDialog<Ui::TfVykonyUsr> {
    Q_OBJECT

  public:
    TfVykonyUsr(Session& session, QWidget* parent = nullptr);

    // Reads the list of CurrentVisitId as it is now.
    void FormShow();
    // "O": hands the selected line to a chosen user (accountants only).
    void ObtnClick();
    // Whether a line was handed to another user since FormShow.
    bool reassigned() const { return reassigned_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void openList(int locateCis);
    void locatePrefix();

    Session& session_;
    int visitId_ = 0;
    bool reassigned_ = false;
    RowsModel* model_ = nullptr;
    QList<UserServiceLine> lines_;  // the lines of the rows shown
    QString prefix_;
};

}  // namespace karmo
