#pragma once

#include "core/base/form_dialog.h"
#include "core/mail/mail_addressee.h"
#include "core/mail/smtp_settings.h"
#include "core/mail/ui_mail_message_dialog.h"

namespace karmo {

class Session;

// One e-mail to one client. The form starts from the subject and text of the last message sent
// from this workstation (temp/MailMsg.txt), checks the input before any connection is made and
// closes only when the server accepted the message; a failure leaves it open with its input.
class TfMailMsg : public UiFormDialog<Ui::TfMailMsg> {
    Q_OBJECT

  public:
    // Reads the SMTP settings of the workstation.
    explicit TfMailMsg(Session& session, QWidget* parent = nullptr);

    // Set by the caller: the texts "vložit klienta" and "vložit zvíře" insert, and the counter the
    // confirmation shows ("1/1" for a single message). The caller puts the address into Edit1.
    QString ClientText;
    QString AnimalText;
    QString CounterText = QStringLiteral("1/1");
    void setRecipient(const QString& address) { ui.Edit1->setText(address); }

    void FormShow();
    // "Odeslat": the checks, then the message; the form closes when it was sent (sent() true).
    void OKClick();
    bool sent() const { return sent_; }
    void CancelClick();
    // Opens the SMTP settings; saved settings count for the next send.
    void MailSetBitBtnClick();
    void miVlozKlientaClick();
    void miVlozZvireClick();

  protected:
    void firstShow() override;

  private:
    void insertAtCaret(const QString& text);
    void showMemoMenu(const QPoint& position);
    QString lastMessageFile() const;

    Session& session_;
    TSMTPrecord settings_;
    bool sent_ = false;
};

// Opens the compose form for the addressee modally; true when the message was sent.
bool RunMailMessage(Session& session, const MailAddressee& to, QWidget* parent);

}  // namespace karmo
