/*
 * Runs the form that writes and sends one message to a client. RunMailMessage fills in the texts
 * and the recipient and shows the form; OKClick checks the input, sends it and keeps subject and
 * text in a file, from which FormShow fills the next message. The form closes as accepted only
 * after a successful send, and sent() tells the caller so.
 */
#include "core/mail/mail_message_dialog.h"

#include <QDir>
#include <QFile>
#include <QMenu>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/mail/mail_settings_dialog.h"
#include "core/mail/send_mail.h"

namespace karmo {

TfMailMsg::TfMailMsg(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setEnterKey(EnterKey::NextField);
    // The two insertions live in the memo's own context menu, above the usual editing commands.
    addAction(ui.miVlozKlienta);
    addAction(ui.miVlozZvire);
    connect(ui.miVlozKlienta, &QAction::triggered, this, &TfMailMsg::miVlozKlientaClick);
    connect(ui.miVlozZvire, &QAction::triggered, this, &TfMailMsg::miVlozZvireClick);
    // Qt emits this signal only while the memo's context menu policy is Qt::CustomContextMenu.
    connect(ui.Memo1, &QWidget::customContextMenuRequested, this, &TfMailMsg::showMemoMenu);
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfMailMsg::OKClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &TfMailMsg::CancelClick);
    connect(ui.MailSetBitBtn, &QPushButton::clicked, this, &TfMailMsg::MailSetBitBtnClick);
    // When no settings can be read, settings_ keeps its initial value and CheckMailInput judges it
    // on OK.
    if (std::optional<TSMTPrecord> settings = ReadSmtpSettings(session_.paths))
        settings_ = *settings;
}

QString TfMailMsg::lastMessageFile() const {
    return session_.paths.file(QStringLiteral("temp/MailMsg.txt"));
}

void TfMailMsg::firstShow() {
    FormShow();
}

// The file holds the subject on its first line and the text after it: "Visit\nHello" has lineEnd
// 5, so left(5) is the subject and mid(6) the text. Without a break, left(-1) returns everything
// as the subject. With no file the fields stay untouched, and the recipient is never changed here.
void TfMailMsg::FormShow() {
    sent_ = false;
    QFile file(lastMessageFile());
    if (file.open(QIODevice::ReadOnly)) {
        QString text = QString::fromUtf8(file.readAll());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const qsizetype lineEnd = text.indexOf(u'\n');
        ui.Edit2->setText(text.left(lineEnd));
        ui.Memo1->setPlainText(lineEnd < 0 ? QString() : text.mid(lineEnd + 1));
    }
    ui.Edit1->setFocus();
}

void TfMailMsg::OKClick() {
    const QString subject = ui.Edit2->text();
    const QString text = ui.Memo1->toPlainText();
    // The first problem found is reported and the focus goes to the field it concerns; nothing is
    // sent.
    if (const auto problem = CheckMailInput(settings_, ui.Edit1->text(), subject, text)) {
        session_.ui.message(Severity::Warning, problem->message);
        switch (problem->field) {
            case MailField::Settings:
                ui.MailSetBitBtn->setFocus();
                break;
            case MailField::Recipient:
                ui.Edit1->setFocus();
                break;
            case MailField::Subject:
                ui.Edit2->setFocus();
                break;
            case MailField::Text:
                ui.Memo1->setFocus();
                break;
        }
        return;
    }
    // A failed send leaves the form open with its contents, so the user can try again.
    if (!SendMail(session_, settings_, ui.Edit1->text(), subject, text, CounterText))
        return;
    // The next message starts from this one.
    QDir().mkpath(session_.paths.tempFolder());
    // The layout must match what FormShow reads. The mail has already gone out, so a failure to
    // keep it is only logged and the form still closes as sent.
    QFile file(lastMessageFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write((subject + u'\n' + text).toUtf8()) < 0)
        qWarning("The sent message could not be kept in %s.", qPrintable(lastMessageFile()));
    sent_ = true;
    accept();
}

void TfMailMsg::CancelClick() {
    reject();
}

void TfMailMsg::MailSetBitBtnClick() {
    if (RunMailSettings(session_, this)) {
        if (std::optional<TSMTPrecord> settings = ReadSmtpSettings(session_.paths))
            settings_ = *settings;
    }
    ui.Memo1->setFocus();
}

// textCursor() returns a copy, so it is set back to move the visible caret behind the inserted
// text. Selected text is replaced.
void TfMailMsg::insertAtCaret(const QString& text) {
    QTextCursor cursor = ui.Memo1->textCursor();
    cursor.insertText(text + u' ');
    ui.Memo1->setTextCursor(cursor);
}

void TfMailMsg::miVlozKlientaClick() {
    insertAtCaret(ClientText);
}

void TfMailMsg::miVlozZvireClick() {
    insertAtCaret(AnimalText);
}

// The caller owns the standard menu, hence the unique_ptr. Each insertion goes before the same
// first action, which gives the order client, animal, separator, editing commands.
void TfMailMsg::showMemoMenu(const QPoint& position) {
    std::unique_ptr<QMenu> menu(ui.Memo1->createStandardContextMenu());
    QAction* first = menu->actions().value(0);
    menu->insertAction(first, ui.miVlozKlienta);
    menu->insertAction(first, ui.miVlozZvire);
    menu->insertSeparator(first);
    menu->exec(ui.Memo1->mapToGlobal(position));
}

// The texts and the counter are set before the form runs, because its insertions and SendMail read
// them.
bool RunMailMessage(Session& session, const MailAddressee& to, QWidget* parent) {
    TfMailMsg dialog(session, parent);
    dialog.ClientText = to.clientText;
    dialog.AnimalText = to.animalText;
    dialog.CounterText = to.counter;
    dialog.FormShow();
    dialog.setRecipient(to.address);
    session.ui.runModal(dialog);
    return dialog.sent();
}

}  // namespace karmo
