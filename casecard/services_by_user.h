#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "casecard/ui_services_by_user.h"
#include "core/base/form_dialog.h"

namespace karmo {

class Session;

// The service lines of a visit with the user who booked or performed each, summed per user, so that
// an accountant can hand a line to another user and the takings per user come out right. Lines
// whose user is no user of the program are not listed.
struct UserServiceLine {
    int cis = 0;
    QString name;
    int count = 0;
    double price = 0, vat = 0, total = 0;
    QString userName;
    QString document;
    QDateTime at;
    QString herdAnimal;
    QString code;
};
std::optional<QList<UserServiceLine>> ReadServicesByUser(Session& session, int visitId);

struct UserServiceSum {
    QString userName;
    double sum = 0;
};
std::optional<QList<UserServiceSum>> ServiceSumsByUser(Session& session, int visitId);

// Books the line to the user with that id.
bool ReassignService(Session& session, int cis, int userId);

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
    QList<UserServiceLine> lines_;
    QString prefix_;
};

}  // namespace karmo
