#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace karmo {

class Database;
class Session;

// alerts.stav
enum AlertState { AlertPlain = 0, AlertAnswerRequested = 1, AlertAnswered = 2 };

// The two views of the message list.
enum class AlertView { Received = 0, Sent = 1 };

// One message with its recipient's name.
struct AlertRow {
    int id = 0;
    QDateTime datum;
    int forId = 0;
    QString fromUser;
    int stav = AlertPlain;
    bool read = false;  // cteno
    QString predmet;
    QString vzkaz;
    QString recipient;  // users.jmeno of forID
};

// A user a message can be sent to.
struct AlertRecipient {
    int id = 0;
    QString name;
};

// What the message form saves.
struct AlertDraft {
    QDateTime datum;      // the day and minute the sender gave
    int recipientId = 0;  // ignored when toAllOthers
    bool toAllOthers = false;
    QString fromUser;
    bool answerRequested = false;  // "Vzkaz s doručenkou"
    QString subject;
    QString text;
};

// The active users, ordered by name; nothing when the statement failed (reported).
std::optional<QList<AlertRecipient>> ReadAlertRecipients(Database& db);

// Whether the list may show every user's messages: only a user who holds the settings right now.
bool MayShowAllAlerts(const Session& session);
// The messages of the view for the logged-in user (received: addressed to him; sent: written
// under his name), or every message when `showAll` and MayShowAllAlerts hold; newest first.
// Nothing when the statement failed (reported).
std::optional<QList<AlertRow>> ReadAlerts(Session& session, AlertView view, bool showAll);
std::optional<int> CountAlerts(Session& session, AlertView view, bool showAll);

// Sends a new message: one row for the chosen recipient, or with toAllOthers one row for every
// recipient of `recipients` but the sender (the logged-in user). A reply (`answeredId` above 0)
// marks the answered message answered. All in one unit of work: a failure leaves nothing. The id
// of the last row written, nothing when the save failed (reported).
std::optional<int> SendAlert(Session& session, const AlertDraft& draft,
                             const QList<AlertRecipient>& recipients, int answeredId);
// Changes a message the sender wrote. The answer request is written only while `stateEditable`
// (an answered message keeps its state).
bool ChangeAlert(Session& session, int id, const AlertDraft& draft, bool stateEditable);
bool MarkAlertRead(Database& db, int id);
bool DeleteAlert(Database& db, int id);

// What the logged-in user may do with a row of the view.
struct AlertActions {
    bool change = false;  // his own sent message, still unread
    bool remove = false;  // his own sent message, or a plain message to him
    bool reply = false;   // a message to him
};
AlertActions AlertActionsFor(const Session& session, AlertView view, const AlertRow& row);
// Viewing a received message addressed to the user marks it read.
bool MarksReadWhenViewed(const Session& session, AlertView view, const AlertRow& row);

// What a reply starts from: the answered message's sender, "Re:" and its subject, and the quoted
// text if any.
struct ReplyParts {
    QString recipient;
    QString subject;
    QString text;
};

// The date and time as the list shows them and the sender types them.
QString AlertDateText(const QDateTime& datum);

// The lines of the printed message.
QStringList AlertPrintLines(const AlertRow& row);
// Writes the message to temp/Vzkaz.txt and opens it with its program.
bool PrintAlert(Session& session, const AlertRow& row);

}  // namespace karmo
