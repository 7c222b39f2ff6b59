/*
 * Checks the alerts code from the store functions up to the forms and the main window commands,
 * against a test database and a clock set by hand. Tests start from the fixture's users with Eva
 * logged in, write messages through SendAlert, the message form or plain SQL, and compare the rows
 * left in the table as short strings from stored(). Sender and recipient follow from the session's
 * current user, so a test changes sides with logIn() before it builds a draft or opens a form. In
 * these rows stav is 0 for a plain message, 1 for one that asks for an answer and 2 once it is
 * answered. Modal dialogs are handled by a callback registered before the click that opens them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "core/base/paths.h"
#include "core/messages/alert_form.h"
#include "core/messages/alerts_form.h"
#include "core/messages/alerts_store.h"
#include "core/messages/user_alerts.h"
#include "core/plugin/commands.h"
#include "core/users/user_rights.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using namespace testing;

// Shared ground for the message tests: a database with three active users and an inactive one, and
// helpers that send as the current user and read the result back as text.
class MessagesTest : public ::testing::Test {
  protected:
    TestDatabase t;
    // A reference into t, so t has to stay declared before it: members are initialized in order of
    // declaration.
    Session& s = t.session();
    int eva = 0, jan = 0, petr = 0;

    void SetUp() override {
        // Drafts and expected dates are built on this moment, and "today" in the tests means this
        // day until a test moves the clock.
        t.clock().set(QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
        eva = AddUser(s, {.name = "Eva", .rights = 0});
        jan = AddUser(s, {.name = "Jan", .rights = RightSettings});
        petr = AddUser(s, {.name = "Petr", .rights = 0});
        AddUser(s, {.name = "Bývalý", .active = false});
        logIn(eva, "Eva", 0);
    }
    // Overwrites the session's user and nothing else. The rights come from the argument, not from
    // the user's row, so Jan, stored with RightSettings, acts without that right when logged in
    // with 0.
    void logIn(int id, const QString& name, int rights) {
        s.CurrentUser.UserId = id;
        s.CurrentUser.UserName = name;
        s.CurrentUser.Rights = rights;
    }
    // Takes the sender's name from the session at the time of the call, so logIn() has to come
    // first. A recipient of 0 names nobody and goes together with toAllOthers.
    AlertDraft draft(int to, const QString& text = "Zavolejte panu Novákovi") {
        AlertDraft d;
        d.datum = QDateTime(QDate(2026, 3, 15), QTime(10, 30));
        d.recipientId = to;
        d.fromUser = s.CurrentUser.UserName;
        d.subject = "Telefon";
        d.text = text;
        return d;
    }
    // Sends through SendAlert with a freshly read recipient list. The argument answered is the id
    // of the message being replied to, 0 when the message is no reply. A failed send is recorded
    // as a test failure and gives 0, and the test runs on.
    int send(int to, const QString& text = "Zavolejte panu Novákovi", int answered = 0) {
        const auto recipients = ReadAlertRecipients(t.db());
        const auto id = SendAlert(s, draft(to, text), *recipients, answered);
        EXPECT_TRUE(id.has_value());
        return id.value_or(0);
    }
    // forID:FromUser:stav:cteno of every message, by id.
    QStringList stored() {
        QStringList rows;
        const auto all = t.db().select(Sql("SELECT forID, FromUser, stav, cteno FROM alerts ORDER BY id"));
        // A failed read counts as no rows, so a broken query shows up as a mismatch with the
        // expected list, but would pass where an empty table is expected.
        for (const Row& row : all.value_or(Rows()))
            rows << QString("%1:%2:%3:%4")
                        .arg(row.value(0).toInt())
                        .arg(row.value(1).toString())
                        .arg(row.value(2).toInt())
                        .arg(row.value(3).toInt());
        return rows;
    }
    // Builds one expected entry in the format of stored(); the order of the four values must stay
    // the same in both. With jan = 3, row(jan, "Eva", 1, 0) gives "3:Eva:1:0".
    QString row(int forId, const char* from, int stav, int read) {
        return QString("%1:%2:%3:%4").arg(forId).arg(from).arg(stav).arg(read);
    }
};

TEST_F(MessagesTest, OnlyTodaysUnreadMessagesLightTheButton) {
    // Changes just the session's id, which is what the forID of the inserted rows is matched
    // against.
    s.CurrentUser.UserId = 5;
    struct Case {
        QDateTime sent;
        int forId;
        int read;
        bool unread;
    } cases[] = {
        {{{2026, 3, 15}, {0, 0}}, 5, 0, true},   {{{2026, 3, 15}, {23, 59, 59}}, 5, 0, true},
        {{{2026, 3, 14}, {16, 0}}, 5, 0, false},  // yesterday's, still unread
        {{{2026, 3, 15}, {9, 0}}, 5, 1, false},  {{{2026, 3, 15}, {9, 0}}, 6, 0, false},
    };
    QWidget window;
    auto* unreadButton = new QWidget(&window);
    auto* noneButton = new QWidget(&window);
    // The table is emptied for each case, so the answer depends on a single row. The first two
    // cases are the edges of today: 23:59:59 is still ahead of the clock's 10:30 and counts all
    // the same, because the day decides, not the hour.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent.toString().toStdString());
        ASSERT_TRUE(t.db().execute(Sql("DELETE FROM alerts")));
        ASSERT_TRUE(t.db().execute(Sql("INSERT INTO alerts (datum, forID, cteno) VALUES (:d, :f, :r)")
                                       .bind("d", c.sent)
                                       .bind("f", c.forId)
                                       .bind("r", c.read)));
        EXPECT_EQ(HasUnreadAlerts(s), c.unread);
        UpdateAlertButtons(s, unreadButton, noneButton);
        // The window is never shown, so isVisible() would be false for both buttons. isHidden()
        // tells what was set on the button itself.
        EXPECT_EQ(unreadButton->isHidden(), !c.unread);
        EXPECT_EQ(noneButton->isHidden(), c.unread);
    }
}

TEST_F(MessagesTest, OneUserOrAllOtherActiveUsers) {
    send(jan);
    EXPECT_EQ(stored(), QStringList{row(jan, "Eva", 0, 0)});

    AlertDraft all = draft(0, "Porada v 15:00");
    all.toAllOthers = true;
    all.answerRequested = true;
    // One call writes a row for each recipient and returns the id of the last one, which is
    // compared with MAX(id) below.
    const auto lastId = SendAlert(s, all, *ReadAlertRecipients(t.db()), 0);
    ASSERT_TRUE(lastId);
    // Every active user but the sender, the inactive one left out.
    const int admin = testing::AdministratorId(s);
    QStringList expected{row(jan, "Eva", 0, 0)};
    const auto recipients = ReadAlertRecipients(t.db());
    // stored() sorts by id, so the expected rows have to be in the order in which SendAlert
    // inserts them, which is that of the recipient list. The requested answer makes their stav 1,
    // unlike the earlier message to Jan with 0.
    for (const auto& r : *recipients) {
        if (r.id != eva)
            expected << row(r.id, "Eva", 1, 0);
    }
    EXPECT_EQ(stored(), expected);
    // The message sent to Jan at the start plus the three rows of the one to all others.
    EXPECT_EQ(expected.size(), 4);  // Administrátor, Jan, Petr
    EXPECT_TRUE(expected.contains(row(admin, "Eva", 1, 0)));
    // Equal MIN and MAX show that the rows of both messages carry the draft's date and time.
    const auto newest = t.db().selectFirst(Sql("SELECT MAX(id), MIN(datum), MAX(datum) FROM alerts"));
    EXPECT_EQ((*newest)->value(0).toInt(), *lastId);
    EXPECT_EQ((*newest)->value(1).toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(10, 30)));

    // A failing row rolls back the whole message: no partial "all others", nothing to duplicate.
    all.subject = QString(51, 's');
    // Cleared so that the count below covers this send alone. The 51-character subject makes it
    // fail, and the user gets one report for the whole message, not one for each of the three
    // recipients.
    t.ui().messages.clear();
    EXPECT_FALSE(SendAlert(s, all, *ReadAlertRecipients(t.db()), 0));
    EXPECT_EQ(t.ui().messages.size(), 1);
    EXPECT_EQ(stored(), expected);
}

TEST_F(MessagesTest, ReplyMarksTheAnsweredMessageInTheSameSave) {
    AlertDraft asking = draft(jan);
    asking.answerRequested = true;
    const int question = *SendAlert(s, asking, *ReadAlertRecipients(t.db()), 0);

    // From here on draft() and send() write as Jan, the recipient of the question.
    logIn(jan, "Jan", 0);

    // A reply that fails leaves the question unanswered.
    AlertDraft failing = draft(eva, "Hotovo");
    failing.subject = QString(51, 'x');
    // The reply carries the question's id, so its insert and the marking of the question stand or
    // fall together. The question keeps stav 1 and no reply row is left behind.
    EXPECT_FALSE(SendAlert(s, failing, *ReadAlertRecipients(t.db()), question));
    EXPECT_EQ(stored(), QStringList{row(jan, "Eva", 1, 0)});

    send(eva, "Hotovo", question);
    // The question moves from stav 1 to 2, while the reply is a row of its own with stav 0. Both
    // are still unread, since nobody has opened them in a list.
    EXPECT_EQ(stored(), (QStringList{row(jan, "Eva", 2, 0), row(eva, "Jan", 0, 0)}));

    // Answered, the recipient can no longer delete it; the sender's change keeps the state.
    const auto received = ReadAlerts(s, AlertView::Received, false);
    ASSERT_EQ(received->size(), 1);
    EXPECT_FALSE(AlertActionsFor(s, AlertView::Received, received->first()).remove);
    logIn(eva, "Eva", 0);
    AlertDraft changed = draft(jan, "Nově");
    changed.answerRequested = false;
    // The last argument decides whether the change may touch the state. With false the answered
    // question stays at 2 although the draft asks for no answer; with true the same draft takes it
    // from 2 to 0.
    EXPECT_TRUE(ChangeAlert(s, question, changed, false));
    EXPECT_EQ(stored().first(), row(jan, "Eva", 2, 0));
    EXPECT_TRUE(ChangeAlert(s, question, changed, true));
    EXPECT_EQ(stored().first(), row(jan, "Eva", 0, 0));
}

// A table of the rules behind the list's buttons. In the Sent view the user must be the sender: he
// may delete the message, and change it while it is unread. In the Received view he must be the
// recipient: he may reply, and delete it only at stav 0.
TEST_F(MessagesTest, WhatTheUserMayDoWithAMessage) {
    AlertRow own;
    own.fromUser = "Eva";
    own.forId = jan;
    AlertRow toMe;
    toMe.fromUser = "Jan";
    toMe.forId = eva;
    // Each case holds its own copy of own or toMe, so setting stav and read in the loop does not
    // leak into the next case.
    struct Case {
        const char* what;
        AlertView view;
        AlertRow row;
        int stav;
        bool read;
        bool change, remove, reply;
    } cases[] = {
        {"own unread", AlertView::Sent, own, 0, false, true, true, false},
        {"own read", AlertView::Sent, own, 0, true, false, true, false},
        {"own answered", AlertView::Sent, own, 2, true, false, true, false},
        {"someone else's", AlertView::Sent, toMe, 0, false, false, false, false},
        {"to me, plain", AlertView::Received, toMe, 0, true, false, true, true},
        {"to me, asking", AlertView::Received, toMe, 1, true, false, false, true},
        {"to me, answered", AlertView::Received, toMe, 2, true, false, false, true},
        {"to another", AlertView::Received, own, 0, false, false, false, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.row.stav = c.stav;
        c.row.read = c.read;
        const AlertActions a = AlertActionsFor(s, c.view, c.row);
        EXPECT_EQ(a.change, c.change);
        EXPECT_EQ(a.remove, c.remove);
        EXPECT_EQ(a.reply, c.reply);
    }
}

TEST_F(MessagesTest, TomorrowsMessageIsListedAtOnceAndLightsTheButtonTomorrow) {
    AlertDraft reminder = draft(jan, "Objednat vakcíny");
    // Dated a day ahead of the clock. Below, the clock is moved to 7:00 of that day, an hour
    // before the message's own time, and the message already counts as unread: again the day
    // decides.
    reminder.datum = QDateTime(QDate(2026, 3, 16), QTime(8, 0));
    SendAlert(s, reminder, *ReadAlertRecipients(t.db()), 0);

    logIn(jan, "Jan", 0);
    EXPECT_EQ(ReadAlerts(s, AlertView::Received, false)->size(), 1);
    EXPECT_FALSE(HasUnreadAlerts(s));
    t.clock().set(QDateTime(QDate(2026, 3, 16), QTime(7, 0)));
    EXPECT_TRUE(HasUnreadAlerts(s));
}

TEST_F(MessagesTest, OnlyTheRecipientsViewingMarksAMessageRead) {
    send(jan);
    t.clock().set(QDateTime(QDate(2026, 3, 15), QTime(11, 0)));
    {
        // The inner scope ends the sender's list before the session is switched to Jan, so the
        // second list is built wholly under the recipient.
        TfAlerts list(s);  // the sender looks at his sent messages
        list.FormShow();
        FormDriver d(list);
        d.click("Odeslane");
        EXPECT_EQ(list.rows().size(), 1);
        // The message is Eva's own and still unread, so it may be changed.
        EXPECT_TRUE(d.child<QPushButton>("OBtn")->isEnabled());
    }
    EXPECT_EQ(stored(), QStringList{row(jan, "Eva", 0, 0)});

    logIn(jan, "Jan", 0);
    EXPECT_TRUE(HasUnreadAlerts(s));
    TfAlerts list(s);
    list.FormShow();
    FormDriver d(list);
    // Showing the form selects the message and puts its text in the memo, and that alone marks it
    // read for its recipient; no click is needed.
    EXPECT_EQ(d.child<QPlainTextEdit>("MemoV")->toPlainText(), "Zavolejte panu Novákovi");
    EXPECT_EQ(stored(), QStringList{row(jan, "Eva", 0, 1)});
    EXPECT_FALSE(HasUnreadAlerts(s));
    // The row held by the list has to follow the database, or the buttons would be set from an
    // outdated read flag.
    EXPECT_TRUE(list.currentAlert()->read);
    EXPECT_EQ(d.child<QLabel>("Label1")->text(), "Počet zpráv: 1");
    // Read by its recipient, the sender can no longer change it.
    logIn(eva, "Eva", 0);
    EXPECT_FALSE(AlertActionsFor(s, AlertView::Sent, ReadAlerts(s, AlertView::Sent, false)->first()).change);
}

TEST_F(MessagesTest, AllUsersMessagesOnlyWithTheSettingsRight) {
    send(jan);
    logIn(petr, "Petr", 0);
    send(eva, "Od Petra");
    // The last argument asks for the messages of all users. Without the right it is ignored rather
    // than refused: Petr has received nothing and gets 0 rows, and his Sent count is the one
    // message he wrote.
    EXPECT_EQ(ReadAlerts(s, AlertView::Received, true)->size(), 0);  // no right: his own view
    EXPECT_EQ(CountAlerts(s, AlertView::Sent, true), 1);
    TfAlerts list(s);
    list.FormShow();
    EXPECT_FALSE(FormDriver(list).child<QCheckBox>("ChkVse")->isEnabled());

    logIn(jan, "Jan", RightSettings);
    // Jan's session now carries the right, so the same call returns both messages, though one of
    // them went to Eva.
    EXPECT_EQ(ReadAlerts(s, AlertView::Received, true)->size(), 2);
    EXPECT_EQ(CountAlerts(s, AlertView::Received, true), 2);
    TfAlerts all(s);
    all.FormShow();
    FormDriver d(all);
    ASSERT_TRUE(d.child<QCheckBox>("ChkVse")->isEnabled());
    // Widening the view shows Eva's message to Jan as well, which must not count as Eva having
    // read it.
    d.click("ChkVse");
    EXPECT_EQ(all.rows().size(), 2);
    EXPECT_EQ(d.child<QLabel>("Label1")->text(), "Počet zpráv: 2");
    // Only the recipient's own message was marked read.
    EXPECT_EQ(stored(), (QStringList{row(jan, "Eva", 0, 1), row(eva, "Petr", 0, 0)}));
}

TEST_F(MessagesTest, MessageFormRefusesAnIncompleteMessage) {
    TfAlert form(s);
    form.FormShow();
    FormDriver d(form);
    auto* recipients = d.child<QComboBox>("ComboBox1");
    EXPECT_EQ(recipients->itemText(recipients->count() - 1), "všem ostatním");
    EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "15.03.2026");
    EXPECT_EQ(d.child<QLineEdit>("cas")->text(), "10:30");
    EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "Eva");

    d.type("Datum", "");
    // Saving stops at the first thing missing, in the order date, recipient, text. Each of the
    // three clicks therefore gives one message, and the next click gets one step further because
    // the field before it was filled in.
    d.click("OKbtn");
    d.type("Datum", "16.03.2026");
    d.click("OKbtn");
    recipients->setCurrentIndex(recipients->findText("Petr"));
    d.click("OKbtn");
    EXPECT_EQ(t.ui().messageTexts(),
              (QStringList{"Zadejte datum!", "Vyberte adresáta vzkazu!", "Zadejte text vzkazu!"}));
    EXPECT_FALSE(d.closed());
    EXPECT_TRUE(stored().isEmpty());

    d.child<QPlainTextEdit>("Memo1")->setPlainText("Zítra volno");
    d.press("Edit2", Qt::Key_Return);  // Enter outside the text saves
    EXPECT_TRUE(d.closed());
    ASSERT_TRUE(form.savedId());
    EXPECT_EQ(stored(), QStringList{row(petr, "Eva", 0, 0)});
    const auto saved = t.db().selectFirst(Sql("SELECT id, datum FROM alerts"));
    EXPECT_EQ((*saved)->value("id").toInt(), *form.savedId());
    // The date typed in and the time the form was opened with are joined: 16.03.2026 and 10:30.
    EXPECT_EQ((*saved)->value("datum").toDateTime(), QDateTime(QDate(2026, 3, 16), QTime(10, 30)));

    // A change offers no "všem ostatním" and selects the recipient by name.
    AlertRow shown;
    // Just the id and the recipient's name are set, so the selection in the changed form can come
    // from nothing but the name.
    shown.id = *form.savedId();
    shown.recipient = "Jan";
    TfAlert change(s, {.changed = shown});
    change.FormShow();
    auto* changeRecipients = FormDriver(change).child<QComboBox>("ComboBox1");
    EXPECT_EQ(changeRecipients->findText("všem ostatním"), -1);
    EXPECT_EQ(changeRecipients->currentText(), "Jan");
}

TEST_F(MessagesTest, DateAndTimeStepAndRefuseWhatIsNoDateOrTime) {
    TfAlert form(s);
    form.FormShow();
    FormDriver d(form);
    auto* date = d.child<QLineEdit>("Datum");
    auto* time = d.child<QLineEdit>("cas");
    d.press("Datum", Qt::Key_Up);
    EXPECT_EQ(date->text(), "16.03.2026");
    // Two steps back from the 16th, so the result also passes the day the form started with.
    d.click("DatumDown");
    d.click("DatumDown");
    EXPECT_EQ(date->text(), "14.03.2026");
    date->clear();
    d.click("DatumUp");  // an empty date becomes today
    EXPECT_EQ(date->text(), "15.03.2026");

    // The caret picks the part that is stepped. In "10:30" position 1 lies in the hours, giving
    // 11:30, and position 4 in the minutes, giving 11:29. The caret must stay where it was, or a
    // repeated key would step another part.
    time->setCursorPosition(1);  // in the hours
    d.press("cas", Qt::Key_Up);
    EXPECT_EQ(time->text(), "11:30");
    EXPECT_EQ(time->cursorPosition(), 1);
    time->setCursorPosition(4);
    d.press("cas", Qt::Key_Down);
    EXPECT_EQ(time->text(), "11:29");
    time->clear();
    d.click("casUp");  // an empty time becomes now
    EXPECT_EQ(time->text(), "10:30");

    date->setText("31.02.2026");
    // The check runs when the field loses focus. The event is sent directly, so the test does not
    // depend on a window that really has the focus.
    QFocusEvent leaveDate(QEvent::FocusOut);
    QApplication::sendEvent(date, &leaveDate);
    // A well-formed time with an hour that does not exist, just as 31.02.2026 above is a
    // well-formed date with a day that does not exist.
    time->setText("25:00");
    QFocusEvent leaveTime(QEvent::FocusOut);
    QApplication::sendEvent(time, &leaveTime);
    EXPECT_EQ(t.ui().messageTexts(), (QStringList{"Nesprávný formát data (dd.mm.yyyy)",
                                                  "Nesprávný formát casu (hh:mm) popř.(hh:mm:ss)"}));
}

TEST_F(MessagesTest, ListComposesRepliesAndPrints) {
    TfAlerts list(s);
    list.FormShow();
    FormDriver d(list);
    EXPECT_TRUE(list.windowTitle().endsWith("Eva"));
    d.click("Odeslane");
    // Registered before the click on NBtn, because that click does not return until the dialog has
    // closed.
    AnswerNextModal(t.ui(), [this](FormDriver& form) {
        auto* to = form.child<QComboBox>("ComboBox1");
        to->setCurrentIndex(to->findText("Jan"));
        form.type("Edit2", "Kontrola");
        form.child<QCheckBox>("CheckBox1")->setChecked(true);
        form.child<QPlainTextEdit>("Memo1")->setPlainText("Zkontrolujte prosím sklad.");
        form.click("OKbtn");
    });
    d.click("NBtn");
    ASSERT_EQ(list.rows().size(), 1);
    // The new message is current right after the save, without any selection by the test.
    EXPECT_EQ(list.currentAlert()->id, (*t.db().selectFirst(Sql("SELECT id FROM alerts")))->value(0).toInt());
    EXPECT_EQ(list.currentAlert()->predmet, "Kontrola");

    logIn(jan, "Jan", 0);
    TfAlerts received(s);
    received.FormShow();
    FormDriver r(received);
    // The form is not shown on screen, so visibility is asked relative to the form itself.
    EXPECT_TRUE(r.child<QLabel>("odpoved")->isVisibleTo(&received));
    EXPECT_FALSE(r.child<QPushButton>("ZBtn")->isEnabled());  // asks for an answer
    // Answers the question whether to include the original text, which is asked before the reply
    // form opens.
    t.ui().answers = {Answer::Yes};
    // The reply form opens with the recipient fixed to the sender of the message, the subject
    // prefixed with "Re:" and the original text in place, which the handler puts below its own
    // first line.
    AnswerNextModal(t.ui(), [](FormDriver& form) {
        EXPECT_FALSE(form.child<QComboBox>("ComboBox1")->isEnabled());
        EXPECT_EQ(form.child<QComboBox>("ComboBox1")->currentText(), "Eva");
        EXPECT_EQ(form.child<QLineEdit>("Edit2")->text(), "Re:Kontrola");
        auto* text = form.child<QPlainTextEdit>("Memo1");
        EXPECT_EQ(text->toPlainText(), "Zkontrolujte prosím sklad.");
        text->setPlainText("Hotovo.\n" + text->toPlainText());
        form.click("OKbtn");
    });
    r.click("RBtn");
    EXPECT_EQ(t.ui().questions.last(), "Zahrnout zprávu do odpovědi?");
    EXPECT_EQ(stored(), (QStringList{row(jan, "Eva", 2, 1), row(eva, "Jan", 0, 0)}));

    // Selects the question explicitly, so the printout does not rest on what the list made current
    // after the reply.
    received.locateId(received.rows().first().id);
    r.click("TiskBtn");
    const QString path = t.paths().tempFolder() + "Vzkaz.txt";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is compared whole, as UTF-8 with CRLF line ends and with the two spaces before
    // "od".
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              "Vzkaz pro Jan  od Eva\r\nDatum: 15.03.2026 10:30\r\n\r\nvzkaz:\r\n\r\nZkontrolujte prosím "
              "sklad.\r\n");
    EXPECT_EQ(t.ui().openedFiles, QStringList{path});
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join('\n').toStdString();
}

TEST_F(MessagesTest, SenderChangesHisUnreadMessageAndDeletesItFromTheList) {
    AlertDraft first = draft(jan, "první");
    // Dated 8:00, between the 10:30 of the second message and the 7:15 it is changed to below, so
    // that the change swaps the order of the two.
    first.datum = QDateTime(QDate(2026, 3, 15), QTime(8, 0));
    SendAlert(s, first, *ReadAlertRecipients(t.db()), 0);
    const int second = send(petr, "druhý");
    TfAlerts list(s);
    list.FormShow();
    FormDriver d(list);
    d.click("Odeslane");
    ASSERT_EQ(list.currentAlert()->id, second);  // newest first
    AnswerNextModal(t.ui(), [](FormDriver& form) {
        EXPECT_EQ(form.child<QComboBox>("ComboBox1")->currentText(), "Petr");
        EXPECT_EQ(form.child<QLineEdit>("cas")->text(), "10:30");
        EXPECT_EQ(form.child<QPlainTextEdit>("Memo1")->toPlainText(), "druhý");
        auto* to = form.child<QComboBox>("ComboBox1");
        to->setCurrentIndex(to->findText("Jan"));
        form.type("cas", "7:15");
        form.click("OKbtn");
    });
    d.click("OBtn");
    // Now dated 7:15, it is the older one and stays current.
    EXPECT_EQ(list.currentAlert()->id, second);
    EXPECT_EQ(list.currentAlert()->recipient, "Jan");
    // The list was sorted again after the change, and the current message was found by its id, not
    // by its position.
    EXPECT_EQ(list.rows().last().id, second);

    t.ui().answers = {Answer::Yes};
    d.click("ZBtn");
    EXPECT_EQ(t.ui().questions.last(), "Chcete opravdu smazat záznam?");
    ASSERT_EQ(list.rows().size(), 1);
    EXPECT_EQ(list.currentAlert()->vzkaz, "první");  // the last row, once the deleted one is gone
    EXPECT_EQ(stored(), QStringList{row(jan, "Eva", 0, 0)});
}

TEST_F(MessagesTest, MessageButtonsOpenTheListAndFollowItWhenItCloses) {
    send(jan);
    logIn(jan, "Jan", 0);
    QWidget mainWindow;
    auto* unread = new QWidget(&mainWindow);
    // The registry gets just the window, not the two pointers, so the buttons need the object
    // names that match the command names.
    unread->setObjectName("AtentABtn");
    auto* none = new QWidget(&mainWindow);
    none->setObjectName("AtentNBtn");
    UpdateAlertButtons(s, unread, none);
    ASSERT_FALSE(unread->isHidden());

    CommandRegistry registry;
    registry.addRegistered();
    testing::RecordingMainWindow services;
    CommandContext context{s, &mainWindow, services};
    // The handler has to close the list, since run() waits for it. Opening the list as Jan has
    // marked the message read by then.
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        EXPECT_EQ(d.form().objectName(), "fAlerts");
        d.click("BitBtn1");
    });
    EXPECT_TRUE(registry.run("AtentABtn", context));
    // Shows that the buttons are updated once the list closes: the test does not call
    // UpdateAlertButtons again.
    EXPECT_TRUE(unread->isHidden());  // the message was read in the list
    EXPECT_FALSE(none->isHidden());
    EXPECT_TRUE(registry.hasCommand("AtentNBtn"));
}

}  // namespace
}  // namespace karmo
