#pragma once

#include <QList>

#include "core/base/form_dialog.h"
#include "core/messages/alerts_store.h"
#include "core/messages/ui_alert_form.h"

namespace karmo {

class Session;

// The message form "Zpráva": a new message, a reply or a change of one's own message. Its context
// comes through the session: DialogId (0 new, the answered message for a reply, the changed
// message for a change; after a save the id of the last row written), DialogText (empty, a reply
// preset, or the recipient's name for a change); DialogOk becomes 1 when it saved.
class TfAlert : public UiFormDialog<Ui::TfAlert> {
    Q_OBJECT

  public:
    explicit TfAlert(Session& session, QWidget* parent = nullptr);

    // Set by the caller before FormShow.
    bool IsNew = false;

    // For a change, before FormShow: the message's date and time, sender, subject, answer request
    // (enabled only while it is not answered) and text.
    void setMessage(const AlertRow& row);
    // Prepares the form: the recipients ("všem ostatním" last for a new message) and, for a new
    // message, today, now, the sender and the reply preset.
    void FormShow();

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

    Session& session_;
    QList<AlertRecipient> recipients_;
    QString shownDate_;
    QString shownTime_;
};

}  // namespace karmo
