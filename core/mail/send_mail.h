#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace karmo {

class Session;
struct TSMTPrecord;

// The field of the compose form a refused input sends the user back to.
enum class MailField { Settings, Recipient, Subject, Text };

struct MailInputProblem {
    QString message;
    MailField field;
};

// The checks before any connection is made, in the order the user meets them: e-mail set up at
// all, a recipient, a recipient that is one plain address (an at sign; no line break, comma,
// semicolon or blank, which would add recipients or headers), a subject, a text.
std::optional<MailInputProblem> CheckMailInput(const TSMTPrecord& settings, const QString& recipient,
                                               const QString& subject, const QString& text);

// One plain-text message as it goes to the server: UTF-8 throughout, the sender name and the
// subject as encoded words, the text in base64 with CR LF line ends.
QByteArray ComposeMailMessage(const TSMTPrecord& settings, const QString& recipient, const QString& subject,
                              const QString& text, const QDateTime& date);

// Delivers a composed message to the server of the settings; empty when it was accepted, else
// the reason (never a password). STARTTLS is used whenever the server offers it; port 465 speaks
// TLS from the first byte.
QString TransmitMail(const TSMTPrecord& settings, const QString& recipient, const QByteArray& message);

// Sends one message under the busy cursor and tells the user how it went: "E-mail <counter>
// <recipient> byl odeslán." or the reason of the failure. True when the server accepted it.
bool SendMail(Session& session, const TSMTPrecord& settings, const QString& recipient, const QString& subject,
              const QString& text, const QString& counter);

}  // namespace karmo
