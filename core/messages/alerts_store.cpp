/*
 * Reads and writes the alerts table and decides what the logged-in user may do with a message.
 * ReadAlerts() and CountAlerts() share alertFilter(), so both apply the same condition for a view.
 * AlertActionsFor() and MarksReadWhenViewed() only judge a row that has already been read; the
 * caller then runs the matching statement. Database failures come back as an empty optional or
 * false, which callers must keep apart from an empty list or a count of 0.
 */
#include "core/messages/alerts_store.h"

#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// The filter of a view as a fixed condition with its one value; none when every message is shown.
struct AlertFilter {
    // Fixed SQL text with the placeholder :who; the user's id or name goes in only as a bound
    // value.
    QString condition;
    QVariant value;
};

// The right is checked here again, so showAll without it falls back to the user's own messages.
// Received messages are matched by user id, but sent ones by user name, because the table keeps
// the sender as a name.
std::optional<AlertFilter> alertFilter(const Session& session, AlertView view, bool showAll) {
    if (showAll && MayShowAllAlerts(session))
        return std::nullopt;
    if (view == AlertView::Received)
        return AlertFilter{QStringLiteral("alerts.forID = :who"), session.CurrentUser.UserId};
    return AlertFilter{QStringLiteral("alerts.FromUser = :who"), session.CurrentUser.UserName};
}

// A new message starts unread (cteno 0). RETURNING id hands back the key of the new row, which
// SendAlert() reports to its caller.
Sql insertAlert(const AlertDraft& draft, int recipientId) {
    return Sql("INSERT INTO alerts (datum, timed, forID, FromUser, stav, cteno, predmet, vzkaz) "
               "VALUES (:datum, 0, :forID, :fromUser, :stav, 0, :predmet, :vzkaz) RETURNING id")
        .bind("datum", draft.datum)
        .bind("forID", recipientId)
        .bind("fromUser", draft.fromUser)
        .bind("stav", draft.answerRequested ? AlertAnswerRequested : AlertPlain)
        .bind("predmet", draft.subject)
        .bind("vzkaz", draft.text);
}

}  // namespace

// Users with the same name are ordered by id, so their order stays the same from one read to the
// next.
std::optional<QList<AlertRecipient>> ReadAlertRecipients(Database& db) {
    const auto rows = db.select(Sql("SELECT jmeno, id FROM users WHERE aktivni = 1 ORDER BY jmeno, id"));
    if (!rows)
        return std::nullopt;
    QList<AlertRecipient> recipients;
    for (const Row& row : *rows)
        recipients.append({row.value("id").toInt(), row.value("jmeno").toString()});
    return recipients;
}

bool MayShowAllAlerts(const Session& session) {
    return HasRight(session, RightSettings);
}

std::optional<QList<AlertRow>> ReadAlerts(Session& session, AlertView view, bool showAll) {
    const auto filter = alertFilter(session, view, showAll);
    // The join supplies the recipient's name. Messages with the same datum are ordered by id,
    // highest first.
    Sql sql(QStringLiteral("SELECT alerts.id, alerts.datum, alerts.forID, alerts.FromUser, alerts.stav, "
                           "alerts.cteno, alerts.predmet, alerts.vzkaz, users.jmeno "
                           "FROM alerts JOIN users ON alerts.forID = users.id ") +
            (filter ? QStringLiteral("WHERE ") + filter->condition + QLatin1Char(' ') : QString()) +
            QStringLiteral("ORDER BY alerts.datum DESC, alerts.id DESC"));
    // Bound only when there is a filter, since without one the statement has no :who.
    if (filter)
        sql.bind("who", filter->value);
    const auto rows = session.db.select(sql);
    if (!rows)
        return std::nullopt;
    QList<AlertRow> alerts;
    for (const Row& row : *rows) {
        AlertRow a;
        a.id = row.value("id").toInt();
        a.datum = row.value("datum").toDateTime();
        a.forId = row.value("forID").toInt();
        a.fromUser = row.value("FromUser").toString();
        a.stav = row.value("stav").toInt();
        a.read = row.value("cteno").toInt() != 0;
        a.predmet = row.value("predmet").toString();
        a.vzkaz = row.value("vzkaz").toString();
        a.recipient = row.value("jmeno").toString();
        alerts.append(a);
    }
    return alerts;
}

std::optional<int> CountAlerts(Session& session, AlertView view, bool showAll) {
    const auto filter = alertFilter(session, view, showAll);
    Sql sql(QStringLiteral("SELECT COUNT(id) FROM alerts") +
            (filter ? QStringLiteral(" WHERE ") + filter->condition : QString()));
    if (filter)
        sql.bind("who", filter->value);
    const auto row = session.db.selectFirst(sql);
    if (!row)
        return std::nullopt;
    // The outer optional tells a failed statement from one that ran; the inner one tells whether
    // there was a row.
    return *row ? (*row)->value(0).toInt() : 0;
}

std::optional<int> SendAlert(Session& session, const AlertDraft& draft,
                             const QList<AlertRecipient>& recipients, int answeredId) {
    int lastId = 0;
    const bool saved = session.db.transaction([&] {
        lastId = 0;
        QList<int> targets;
        // With recipients 1, 2 and 3 and user 2 logged in, messages go to 1 and 3, and the id of
        // the message to 3 is returned. If the user is the only recipient, nothing is inserted and
        // the result is 0.
        if (draft.toAllOthers) {
            for (const AlertRecipient& r : recipients) {
                if (r.id != session.CurrentUser.UserId)
                    targets << r.id;
            }
        } else {
            targets << draft.recipientId;
        }
        for (int target : targets) {
            const auto id = session.db.insertReturningId(insertAlert(draft, target));
            // Returning false makes the whole transaction fail, so the messages already inserted
            // for earlier recipients are not kept.
            if (!id)
                return false;
            lastId = static_cast<int>(*id);
        }
        // A message sent to all others does not mark the answered one, even when answeredId is
        // set.
        if (!draft.toAllOthers && answeredId > 0 &&
            !session.db.execute(Sql("UPDATE alerts SET stav = :stav WHERE id = :id")
                                    .bind("stav", AlertAnswered)
                                    .bind("id", answeredId)))
            return false;
        return true;
    });
    if (!saved)
        return std::nullopt;
    return lastId;
}

// The sender and the read mark are left alone. recipientId is written whatever toAllOthers says,
// so the draft has to name one recipient.
bool ChangeAlert(Session& session, int id, const AlertDraft& draft, bool stateEditable) {
    Sql sql(stateEditable ? QStringLiteral("UPDATE alerts SET datum = :datum, forID = :forID, stav = :stav, "
                                           "predmet = :predmet, vzkaz = :vzkaz WHERE id = :id")
                          : QStringLiteral("UPDATE alerts SET datum = :datum, forID = :forID, "
                                           "predmet = :predmet, vzkaz = :vzkaz WHERE id = :id"));
    sql.bind("datum", draft.datum).bind("forID", draft.recipientId);
    // stav may be bound only when the chosen statement contains :stav, so this condition has to
    // follow the one above.
    if (stateEditable)
        sql.bind("stav", draft.answerRequested ? AlertAnswerRequested : AlertPlain);
    sql.bind("predmet", draft.subject).bind("vzkaz", draft.text).bind("id", id);
    return session.db.execute(sql).has_value();
}

bool MarkAlertRead(Database& db, int id) {
    return db.execute(Sql("UPDATE alerts SET cteno = 1 WHERE id = :id").bind("id", id)).has_value();
}

bool DeleteAlert(Database& db, int id) {
    return db.execute(Sql("DELETE FROM alerts WHERE id = :id").bind("id", id)).has_value();
}

// Take an unread message from A to B. In the sent view A may change or delete it, and once B has
// read it, only delete it. In the received view B may reply, but may delete it only while its
// state is plain, not while an answer is requested or after one was given. With all messages
// shown, rows that belong to other users allow nothing.
AlertActions AlertActionsFor(const Session& session, AlertView view, const AlertRow& row) {
    AlertActions actions;
    const bool own = row.fromUser == session.CurrentUser.UserName;
    const bool toMe = row.forId == session.CurrentUser.UserId;
    if (view == AlertView::Sent) {
        actions.change = own && !row.read;
        actions.remove = own;
    } else {
        actions.remove = toMe && row.stav == AlertPlain;
        actions.reply = toMe;
    }
    return actions;
}

// The recipient check matters when all messages are shown: looking at another user's message must
// not mark it read for him.
bool MarksReadWhenViewed(const Session& session, AlertView view, const AlertRow& row) {
    return view == AlertView::Received && row.forId == session.CurrentUser.UserId && !row.read;
}

// The hours run from 00 to 23, so 5 March 2024 at 9:07 gives "05.03.2024 09:07". An invalid date
// gives an empty string.
QString AlertDateText(const QDateTime& datum) {
    return datum.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

QStringList AlertPrintLines(const AlertRow& row) {
    QString text = row.vzkaz;
    // Without this, lines ending in \r\n would keep a \r after the split. "a\r\nb" becomes the two
    // lines "a" and "b", and blank lines stay.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines{tr("Vzkaz pro ") + row.recipient + tr("  od ") + row.fromUser,
                      tr("Datum: ") + AlertDateText(row.datum), QString(), tr("vzkaz:"), QString()};
    lines << text.split(QLatin1Char('\n'));
    return lines;
}

bool PrintAlert(Session& session, const AlertRow& row) {
    TextReportFile file(session, QStringLiteral("Vzkaz.txt"));
    file.addLines(AlertPrintLines(row));
    // The file is opened only once it has been saved; true means that both steps succeeded.
    if (!file.save())
        return false;
    return ShellOpen(session, file.path());
}

}  // namespace karmo
