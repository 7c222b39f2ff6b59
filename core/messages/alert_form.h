#pragma once

#include <QList>
#include <optional>

#include "core/base/form_dialog.h"
#include "core/messages/alerts_store.h"
#include "core/messages/ui_alert_form.h"

namespace karmo {

class Session;

// What the message form is opened for: a new message, a reply to the message `answered` with its
// preset recipient, subject and text, or a change of one's own message `changed` (as the list
// shows it: its id, date and time, sender, recipient, subject, state and text).
struct AlertRequest {
    int answered = 0;
    std::optional<ReplyParts> reply;
    std::optional<AlertRow> changed;
};

// The message form "Zpráva": a new message, a reply or a change of one's own message, as its
// request says. After a save savedId() is the id of the last row written.
class TfAlert : public UiFormDialog<Ui::TfAlert> {
    Q_OBJECT

  public:
    explicit TfAlert(Session& session, const AlertRequest& request = {}, QWidget* parent = nullptr);

    // Runs the form modally for the request: the id of the last row written, none when nothing
    // was saved.
    static std::optional<int> run(Session& session, QWidget* parent, const AlertRequest& request);

    // Prepares the form: the recipients ("všem ostatním" last for a new message) and, for a new
    // message, today, now, the sender and the reply preset; for a change the message as it is.
    void FormShow();
    std::optional<int> savedId() const { return savedId_; }

    void OKbtnClick();
    void KalendarBtnClick();
    // The spin buttons and the Up and Down keys: the date by a day; the time by an hour while the
    // cursor stands in the hours, else by a minute.
    void stepDate(int days);
    void stepTime(int direction);

  protected:
    void retranslate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Leaving a changed date or time that is no date or time puts the focus back.
    void checkDateOnLeave();
    void checkTimeOnLeave();
    void selectRecipient(const QString& name);
    // A change: the message's date and time, sender, subject, answer request (enabled only while
    // it is not answered) and text.
    void showMessage(const AlertRow& row);

    Session& session_;
    const AlertRequest request_;
    std::optional<int> savedId_;
    QList<AlertRecipient> recipients_;
    QString shownDate_;
    QString shownTime_;
};

}  // namespace karmo
