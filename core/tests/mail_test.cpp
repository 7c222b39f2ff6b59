#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextCursor>

#include "core/dialogs/list_window.h"
#include "core/mail/mail_message_dialog.h"
#include "core/mail/mail_settings_dialog.h"
#include "core/mail/send_mail.h"
#include "core/mail/smtp_settings.h"
#include "core/settings/credentials.h"
#include "core/settings/ini_file.h"
#include "core/tests/smtp_test_server.h"
#include "testing/form_driver.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;
using testing::ReadAll;
using testing::SmtpTestServer;
using testing::TestDatabase;
using testing::WriteAll;

// The accented letter and the blank make a login fail if the password is recoded or cut on its way
// to the server. The bytes are UTF-8, so a comparison with a QString goes through fromUtf8.
constexpr const char* kSmtpSecret = "tajné-heslo 7";

// A message as the server received it: headers unfolded, by lower-case name, and the body.
struct ReceivedMail {
    // One value per name: a header that occurs twice keeps only its last value.
    QMap<QByteArray, QByteArray> headers;
    // Split at LF alone, so every line but the last still ends in CR.
    QByteArrayList headerLines;  // as sent, folded
    // Still in its transfer encoding; the tests decode the base64 themselves.
    QByteArray body;
};

// Needs the empty line that ends the headers: its position divides the message, and the body
// starts four bytes later, after both line ends.
ReceivedMail ParseReceivedMail(const QByteArray& message) {
    ReceivedMail mail;
    const qsizetype split = message.indexOf("\r\n\r\n");
    QByteArray head = message.left(split);
    // Taken before the unfolding below, since the line length can only be checked on the lines as
    // they were sent.
    mail.headerLines = head.split('\n');
    // A folded header continues on a line that starts with a blank, so "Subject: a\r\n b" becomes
    // "Subject: a b". A continuation that starts with a tab is not joined.
    head.replace("\r\n ", " ");
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Only the first colon divides name from value, so a time such as 10:30:00 stays whole.
        // The trim also takes off the CR left by the split at LF.
        mail.headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }
    mail.body = message.mid(split + 4);
    return mail;
}

// Decodes a header value with encoded words; each word must hold whole UTF-8 characters.
QString DecodeHeader(const QByteArray& value) {
    // Matches base64 words in UTF-8 only, with both markers in capitals. An encoded word of
    // another kind stays in the result as it is and fails the comparison.
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="));
    const QString text = QString::fromLatin1(value);
    QString decoded;
    qsizetype position = 0;
    bool afterWord = false;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        const QString gap = text.mid(position, match.capturedStart() - position);
        // White space between two encoded words only separates them and is dropped, while a gap
        // next to plain text is kept. "=?UTF-8?B?QQ==?= =?UTF-8?B?Qg==?=" therefore gives "AB",
        // not "A B".
        if (!(afterWord && gap.trimmed().isEmpty()))
            decoded += gap;
        // A new decoder for each word, so that the halves of a split character cannot join up
        // across words: the word that begins with the second half is invalid by itself and trips
        // the check below.
        QStringDecoder utf8(QStringDecoder::Utf8);
        decoded += utf8(QByteArray::fromBase64(match.captured(1).toLatin1()));
        EXPECT_FALSE(utf8.hasError()) << "a word splits a character: " << qPrintable(text);
        position = match.capturedEnd();
        afterWord = true;
    }
    // The rest after the last word, such as the address behind an encoded name; a value without
    // encoded words comes back whole.
    return decoded + text.mid(position);
}

// GoogleTest builds a new fixture, and with it a new TestDatabase, for each test. Within one test
// the files and the recorded messages stay until the test rewrites or clears them, which the loops
// over cases have to do themselves.
class MailTest : public ::testing::Test {
  protected:
    // Karmo.ini with an [SMTP] section of these lines, among other settings of the workstation.
    void writeIni(const QByteArray& smtpLines) {
        // The sections around [SMTP] let a test see that saving the mail settings leaves the
        // others alone. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(WriteAll(t.paths().iniFile(), "[global]\r\nRFID=\r\n\r\n[SMTP]\r\n" + smtpLines +
                                                      "\r\n[settings]\r\nkopie=1\r\n"));
    }
    // Settings that send to the server with the user "ordinace" and kSmtpSecret.
    void useServer(const SmtpTestServer& server, const QByteArray& authType = "atDefault") {
        // The port is the one the server object reports, so the server must exist before the
        // settings are written. The SASL account differs from the plain user, which lets the
        // server's record show which of the two was used.
        writeIni("smtphost=127.0.0.1\r\nsmtpport=" + QByteArray::number(server.port()) +
                 "\r\nsmtpfromaddr=ordinace@karmo.test\r\nsmtpfromname=Veterinární ordinace Žďár\r\n"
                 "smtpuser=ordinace\r\nsmtpauthtype=" +
                 authType + "\r\nsmtpausername=sasl-ordinace\r\n");
        // Both passwords are stored whatever the auth type is, so a login that picks the wrong
        // pair shows up at the server and not as a missing password.
        Credentials credentials(t.paths().credentialsFile());
        ASSERT_TRUE(credentials.setValue("SMTP", "smtppasswd", QString::fromUtf8(kSmtpSecret)));
        ASSERT_TRUE(credentials.setValue("SMTP", "smtpapassword", QStringLiteral("sasl-heslo")));
    }
    // Holds the last sent message, the subject on the first line and the text after it; the
    // compose form fills its fields from here.
    QString lastMessageFile() const { return t.paths().file(QStringLiteral("temp/MailMsg.txt")); }

    // Runs the compose form for the addressee; `script` drives it.
    bool compose(const MailAddressee& to, std::function<void(FormDriver&)> script) {
        // Queued first, because RunMailMessage comes back only after the form is done. The result
        // is true once a message was sent and false when the form ends without one.
        AnswerNextModal(t.ui(), std::move(script));
        return RunMailMessage(t.session(), to, nullptr);
    }

    // Supplies the session, the file paths, the clock and the UI that answers modal forms and
    // records messages.
    TestDatabase t;
};

// The account the server accepts. It has to match the user and the password that useServer writes,
// or each send with atDefault is refused at the login.
SmtpTestServer::Script LoginScript() {
    SmtpTestServer::Script script;
    script.user = "ordinace";
    script.password = kSmtpSecret;
    return script;
}

// The main path: a message typed in the compose form arrives as the user wrote it, with the
// sender, the recipient, the date of the session clock and the counter in the confirmation; the
// next form starts from it.
TEST_F(MailTest, ComposedMessageArrivesWithItsHeadersAndCzechText) {
    SmtpTestServer server(LoginScript());
    useServer(server);
    // Its 61 characters take more than 61 bytes in UTF-8, which base64 turns into over 80
    // characters. One encoded word may have 75 at most, so the subject has to be split, and the
    // run of accented letters at the end tests where.
    const QString subject = QStringLiteral("Očkování – připomínka termínu pro vašeho psa Žeryka ěščřžýáíé");
    // The empty line and the line with a leading dot are what SMTP's own framing could damage, as
    // a dot on a line by itself ends a message there.
    const QString text =
        QStringLiteral("Dobrý den,\nŽeryk má v pátek přeočkování.\n.tečka na začátku řádku\n\nS pozdravem");

    // Set from inside the script, so it stays false if the form never opened.
    bool closed = false;
    EXPECT_TRUE(
        compose({QStringLiteral(" klient@example.cz "), {}, {}, QStringLiteral("2/5")}, [&](FormDriver& f) {
            // The box shows the address with its outer blanks; the checks on RCPT TO and on the
            // confirmation below expect it without them.
            EXPECT_EQ(f.child<QLineEdit>("Edit1")->text(), QStringLiteral(" klient@example.cz "));
            f.type("Edit2", subject);
            f.child<QPlainTextEdit>("Memo1")->setPlainText(text);
            f.click("OkBtn");
            closed = f.closed();
        }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(t.ui().messageTexts(),
              QStringList{QStringLiteral("E-mail 2/5 klient@example.cz byl odeslán.")});
    // Back at zero, so each busy state begun during the send was also ended.
    EXPECT_EQ(t.ui().busyDepth, 0);

    const QStringList commands = server.commands();
    EXPECT_TRUE(commands.contains(QStringLiteral("user:ordinace")));
    EXPECT_TRUE(commands.contains(QStringLiteral("password:") + QString::fromUtf8(kSmtpSecret)));
    EXPECT_TRUE(commands.contains(QStringLiteral("MAIL FROM:<ordinace@karmo.test>")));
    EXPECT_TRUE(commands.contains(QStringLiteral("RCPT TO:<klient@example.cz>")));
    // An ASSERT, since first() below needs a message to be there.
    ASSERT_EQ(server.messages().size(), 1);

    const ReceivedMail mail = ParseReceivedMail(server.messages().first());
    EXPECT_EQ(DecodeHeader(mail.headers.value("subject")), subject);
    // Only the name needs encoding. The address follows as plain text and has to stay readable to
    // mail servers.
    EXPECT_EQ(DecodeHeader(mail.headers.value("from")),
              QStringLiteral("Veterinární ordinace Žďár <ordinace@karmo.test>"));
    EXPECT_EQ(mail.headers.value("to"), "klient@example.cz");
    // The comparison stops before the time zone, which depends on the machine that runs the test.
    EXPECT_TRUE(mail.headers.value("date").startsWith("15 Mar 2026 10:30:00 "))
        << mail.headers.value("date").data();
    EXPECT_TRUE(mail.headers.value("message-id").endsWith("@karmo.test>"));
    EXPECT_EQ(mail.headers.value("mime-version"), "1.0");
    EXPECT_EQ(mail.headers.value("content-type"), "text/plain; charset=UTF-8");
    EXPECT_EQ(mail.headers.value("content-transfer-encoding"), "base64");
    // 78 characters without the line end is the length the mail standard recommends. The trim
    // takes off the CR kept by the split.
    for (const QByteArray& line : mail.headerLines)
        EXPECT_LE(line.trimmed().size(), 78) << line.data();
    // fromBase64 skips characters outside its alphabet, so line ends within the encoded body do no
    // harm. The memo's LF must arrive as CRLF; the text is copied first because replace changes
    // the string in place.
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(mail.body)),
              QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));

    // The next message starts from this one.
    EXPECT_EQ(ReadAll(lastMessageFile()), (subject + u'\n' + text).toUtf8());
    // An empty addressee: subject and text come from the file but the address does not, so the
    // user starts in the address box. Escape sends nothing, hence the false result.
    EXPECT_FALSE(compose({}, [&](FormDriver& f) {
        EXPECT_EQ(f.child<QLineEdit>("Edit2")->text(), subject);
        EXPECT_EQ(f.child<QPlainTextEdit>("Memo1")->toPlainText(), text);
        EXPECT_EQ(f.form().focusWidget(), f.child<QLineEdit>("Edit1"));
        f.press(Qt::Key_Escape);
        EXPECT_TRUE(f.closed());
    }));
    EXPECT_EQ(server.messages().size(), 1);
}

// The login follows the settings' kind; a server that offers STARTTLS is asked for it before the
// login (this one refuses, so the message goes on in the clear as the server allows).
TEST_F(MailTest, LoginFollowsTheAuthTypeAndStartTlsIsAskedForWhenOffered) {
    struct Case {
        QByteArray authType;
        bool offerStartTls;
        QStringList login;  // the login as the server saw it, in order; empty: none
    };
    // The server records the password as it understood it after decoding, so this also checks the
    // encoding of the login.
    const QString password = QStringLiteral("password:") + QString::fromUtf8(kSmtpSecret);
    const Case cases[] = {
        {"atNone", false, {}},
        {"atDefault", false, {QStringLiteral("user:ordinace"), password}},
        {"atSASL",
         false,
         {QStringLiteral("AUTH LOGIN"), QStringLiteral("user:sasl-ordinace"),
          QStringLiteral("password:sasl-heslo")}},
        {"atDefault", true, {QStringLiteral("STARTTLS"), QStringLiteral("user:ordinace"), password}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.authType + (c.offerStartTls ? " STARTTLS" : "")).toStdString());
        SmtpTestServer::Script script = LoginScript();
        script.offerStartTls = c.offerStartTls;
        // The server has to accept the SASL account in this case, otherwise the login is refused
        // before the message goes out.
        if (c.authType == "atSASL") {
            script.user = "sasl-ordinace";
            script.password = "sasl-heslo";
        }
        SmtpTestServer server(script);
        useServer(server, c.authType);
        // Goes round the form: the settings are read back from the files and handed straight to
        // the sender. The result can be dereferenced at once because useServer has just written
        // Karmo.ini.
        const TSMTPrecord settings = *ReadSmtpSettings(t.paths());
        // An empty text means success, otherwise it is the reason for the failure. Comparing it as
        // a string makes the reason appear in the test output.
        EXPECT_EQ(TransmitMail(
                      settings, QStringLiteral("klient@example.cz"),
                      ComposeMailMessage(settings, QStringLiteral("klient@example.cz"),
                                         QStringLiteral("Předmět"), QStringLiteral("Text"), t.clock().now()))
                      .toStdString(),
                  "");
        QStringList login;
        for (const QString& command : server.commands()) {
            // Keeps only the login steps, in the order the server saw them. Since AUTH LOGIN is
            // kept as well, an atDefault case that used it would fail the comparison.
            if (command == QLatin1String("STARTTLS") || command == QLatin1String("AUTH LOGIN") ||
                command.startsWith(QLatin1String("user:")) || command.startsWith(QLatin1String("password:")))
                login.append(command);
        }
        EXPECT_EQ(login, c.login);
        // Each case has a server of its own, so the count starts at zero every time.
        EXPECT_EQ(server.messages().size(), 1);
    }
}

// A send that fails says why, claims nothing and leaves the form open with its input; the last
// message file stays as it was.
TEST_F(MailTest, FailedSendingLeavesTheFormOpenAndClaimsNothing) {
    struct Case {
        const char* name;
        std::function<void(SmtpTestServer::Script&)> script;
        // The word "closed" is a marker for this test and is not written to Karmo.ini; any other
        // text goes there as the port.
        QByteArray port;  // empty: the server's
        QString reason;   // the line after "E-mail se nepodařilo odeslat."
        // Whether the server should have seen commands; read only in cases where the server is
        // still running at the end.
        bool connects;
    };
    // The failures come at different stages: at the connection, at the login, at the recipient
    // and, for the bad port, before a connection is tried.
    const Case cases[] = {
        {"nobody listens",
         {},
         "closed",
         QStringLiteral("K serveru odchozí pošty 127.0.0.1 se nelze připojit."),
         true},
        {"wrong password",
         [](SmtpTestServer::Script& s) { s.password = "jiné"; },
         {},
         QStringLiteral("Server odchozí pošty odmítl přihlášení. Zkontrolujte název účtu a heslo."),
         true},
        {"recipient refused",
         [](SmtpTestServer::Script& s) { s.rcptReply = "550 5.1.1 No such user"; },
         {},
         QStringLiteral("Server odchozí pošty zprávu nepřijal."),
         true},
        {"port not a number",
         {},
         "25x",
         QStringLiteral("Port serveru odchozí pošty není platné číslo: 25x"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages pile up across the cases, and the check below expects exactly one from this
        // case.
        t.ui().messages.clear();
        SmtpTestServer::Script script = LoginScript();
        // A case without changes has an empty function here, and calling an empty std::function
        // throws.
        if (c.script)
            c.script(script);
        // On the heap so that one case can destroy the server before the send, while its port
        // stays in the settings.
        auto server = std::make_unique<SmtpTestServer>(script);
        // Must run before the server is destroyed, as it asks the server for its port.
        useServer(*server);
        if (c.port == "closed") {
            server.reset();  // its port is free again: the connection is refused
        } else if (!c.port.isEmpty()) {
            // Comes after useServer, which would otherwise write the valid port over it.
            ASSERT_TRUE(
                IniFile(t.paths().iniFile()).writeString("SMTP", "smtpport", QString::fromLatin1(c.port)));
        }
        // Known content to compare with afterwards. The form also opens with it, so the script has
        // to replace both the subject and the text.
        ASSERT_TRUE(WriteAll(lastMessageFile(), "Minulý předmět\nMinulý text"));

        EXPECT_FALSE(
            compose({QStringLiteral("klient@example.cz"), {}, {}, QStringLiteral("1/1")}, [&](FormDriver& f) {
                f.type("Edit2", QStringLiteral("Nový předmět"));
                f.child<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("Nový text"));
                f.click("OkBtn");
                EXPECT_FALSE(f.closed());
                EXPECT_EQ(f.child<QLineEdit>("Edit2")->text(), QStringLiteral("Nový předmět"));
                EXPECT_EQ(f.child<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("Nový text"));
            }));
        // An ASSERT, because the lines below read the first message.
        ASSERT_EQ(t.ui().messages.size(), 1);
        EXPECT_EQ(t.ui().messages[0].severity, Severity::Error);
        const QStringList lines = t.ui().messages[0].text.split(u'\n');
        EXPECT_EQ(lines.value(0), QStringLiteral("E-mail se nepodařilo odeslat."));
        // value() gives an empty string when there is no second line, so a short message fails the
        // comparison and does not crash. Lines after the second are not compared.
        EXPECT_EQ(lines.value(1), c.reason);
        // Searches the whole message, so the password may not turn up in the lines after the
        // reason either.
        EXPECT_FALSE(t.ui().messages[0].text.contains(QString::fromUtf8(kSmtpSecret)));
        EXPECT_EQ(t.ui().busyDepth, 0);
        EXPECT_EQ(ReadAll(lastMessageFile()), QStringLiteral("Minulý předmět\nMinulý text").toUtf8());
        if (server) {
            EXPECT_TRUE(server->messages().isEmpty());
            // For port "25x" the server must have seen no command at all: the number is checked
            // before connecting.
            EXPECT_EQ(server->commands().isEmpty(), !c.connects);
        }
    }
}

// The checks run in their order before any connection, each with its message and the field it
// sends the user to.
TEST_F(MailTest, ComposeChecksRefuseBeforeConnecting) {
    // One server for all cases; its record is still empty at the end only if none of them got as
    // far as a command.
    SmtpTestServer server(LoginScript());
    struct Case {
        // False removes Karmo.ini, true writes working settings.
        bool configured;
        QString recipient, subject, text;
        QString message;
        const char* focus;
    };
    const QString ok = QStringLiteral("klient@example.cz");
    // The second case breaks three rules at once and must report only the address, which fixes the
    // order of the checks. The first has good input, so only the missing settings can stop it. A
    // comma or a semicolon is refused because the form takes one recipient, and fields of white
    // space count as empty.
    const Case cases[] = {
        {false, ok, QStringLiteral("Předmět"), QStringLiteral("Text"),
         QStringLiteral("E-mailová komunikace není nastavena!"), "MailSetBitBtn"},
        {true, QStringLiteral("   "), QString(), QString(), QStringLiteral("Zadejte emailovou adresu."),
         "Edit1"},
        {true, QStringLiteral("klient.example.cz"), QStringLiteral("Předmět"), QStringLiteral("Text"),
         QStringLiteral("Neplatná emailová adresa."), "Edit1"},
        {true, QStringLiteral("a@example.cz, b@example.cz"), QStringLiteral("P"), QStringLiteral("T"),
         QStringLiteral("Neplatná emailová adresa."), "Edit1"},
        {true, QStringLiteral("a@example.cz;b@example.cz"), QStringLiteral("P"), QStringLiteral("T"),
         QStringLiteral("Neplatná emailová adresa."), "Edit1"},
        {true, QStringLiteral("jan novak@example.cz"), QStringLiteral("P"), QStringLiteral("T"),
         QStringLiteral("Neplatná emailová adresa."), "Edit1"},
        {true, ok, QStringLiteral("  "), QStringLiteral("Text"), QStringLiteral("Zadejte předmět zprávy."),
         "Edit2"},
        {true, ok, QStringLiteral("Předmět"), QStringLiteral(" \n\t "),
         QStringLiteral("Zadejte text zprávy."), "Memo1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " / " + c.recipient.toStdString());
        t.ui().messages.clear();
        // Written anew for each configured case, since the first case leaves no file behind.
        if (c.configured)
            useServer(server);
        else
            QFile::remove(t.paths().iniFile());
        EXPECT_FALSE(compose({c.recipient, {}, {}, QStringLiteral("1/1")}, [&](FormDriver& f) {
            f.type("Edit2", c.subject);
            f.child<QPlainTextEdit>("Memo1")->setPlainText(c.text);
            f.click("OkBtn");
            EXPECT_FALSE(f.closed());
            // The child is looked up without a type because the focus may land on a button, a line
            // edit or the memo.
            EXPECT_EQ(f.form().focusWidget(), f.child(c.focus));
        }));
        EXPECT_EQ(t.ui().messageTexts(), QStringList{c.message});
    }
    // Line breaks cannot come through the edit box; the check refuses them all the same.
    TSMTPrecord settings;
    // A host alone is enough to count as configured, so the checks get as far as the address.
    settings.Host = QStringLiteral("smtp.example.cz");
    // A line break in the address would start a new header line, as with the Bcc here. CR and LF
    // are also tried alone, since either could be taken for a line end.
    for (const char* recipient :
         {"a@example.cz\r\nBcc: b@example.cz", "a@example.cz\nb", "a@example.cz\rb"}) {
        const auto problem = CheckMailInput(settings, QString::fromLatin1(recipient), QStringLiteral("P"),
                                            QStringLiteral("T"));
        ASSERT_TRUE(problem.has_value()) << recipient;
        EXPECT_EQ(problem->message, QStringLiteral("Neplatná emailová adresa."));
    }
    EXPECT_TRUE(server.commands().isEmpty());
}

// "vložit klienta" and "vložit zvíře" put their text and a blank at the caret, over the selection.
TEST_F(MailTest, ClientAndAnimalGoInAtTheCaret) {
    // The result is ignored: the script only edits the text and sends nothing.
    compose(
        {QStringLiteral("klient@example.cz"), QStringLiteral("Novák Jan, Dlouhá 12, Brno"),
         QStringLiteral("Rex - pes"), QStringLiteral("1/1")},
        [](FormDriver& f) {
            auto* memo = f.child<QPlainTextEdit>("Memo1");
            memo->setPlainText(QStringLiteral("Klient: XX, zvíře: ."));
            QTextCursor cursor = memo->textCursor();
            // "Klient: " has 8 characters, so the selection from 8 to 10 covers exactly the two
            // letters to be replaced.
            cursor.setPosition(8);
            cursor.setPosition(10, QTextCursor::KeepAnchor);  // "XX"
            // textCursor() returns a copy, so the selection takes effect only when it is set back.
            memo->setTextCursor(cursor);
            f.child<QAction>("miVlozKlienta")->trigger();
            EXPECT_EQ(memo->toPlainText(), QStringLiteral("Klient: Novák Jan, Dlouhá 12, Brno , zvíře: ."));
            cursor = memo->textCursor();
            // Just before the final full stop. The position is worked out from the current text
            // because the first insertion made it longer.
            cursor.setPosition(int(memo->toPlainText().size()) - 1);
            memo->setTextCursor(cursor);
            f.child<QAction>("miVlozZvire")->trigger();
            EXPECT_EQ(memo->toPlainText(),
                      QStringLiteral("Klient: Novák Jan, Dlouhá 12, Brno , zvíře: Rex - pes ."));
            EXPECT_EQ(f.child<QAction>("miVlozKlienta")->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
            EXPECT_EQ(f.child<QAction>("miVlozZvire")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
        });
}

// The settings form shows [SMTP] and saves its keys there; the password goes to credentials.ini
// only, is never shown and changes only when one is typed.
TEST_F(MailTest, SettingsFormSavesItsKeysAndKeepsThePasswordOutOfKarmoIni) {
    // Each key the form shows has a value that differs from the one typed later. smtpausername is
    // not on the form and has to survive the save.
    writeIni(
        "smtphost=smtp.stary.cz\r\nsmtpport=587\r\nsmtpfromaddr=stara@karmo.test\r\nsmtpfromname=Stará\r\n"
        "smtpuser=stary\r\nsmtpauthtype=atSASL\r\nsmtpconfirm=1\r\nsmtpausername=sasl\r\n");
    ASSERT_TRUE(Credentials(t.paths().credentialsFile())
                    .setValue("SMTP", "smtppasswd", QStringLiteral("stare-heslo")));

    AnswerNextModal(t.ui(), [](FormDriver& f) {
        EXPECT_EQ(f.child<QLineEdit>("Edit3")->text(), QStringLiteral("smtp.stary.cz"));
        EXPECT_EQ(f.child<QLineEdit>("Edit6")->text(), QStringLiteral("587"));
        EXPECT_EQ(f.child<QLineEdit>("Edit1")->text(), QStringLiteral("stara@karmo.test"));
        EXPECT_EQ(f.child<QLineEdit>("Edit2")->text(), QStringLiteral("Stará"));
        EXPECT_EQ(f.child<QLineEdit>("Edit4")->text(), QStringLiteral("stary"));
        // Empty although a password is stored; on saving, an empty box means that the password is
        // unchanged.
        EXPECT_EQ(f.child<QLineEdit>("Edit5")->text(), QString());
        EXPECT_EQ(f.child<QLineEdit>("Edit5")->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(f.child<QRadioButton>("RadioButton3")->isChecked());
        EXPECT_TRUE(f.child<QCheckBox>("CheckBox1")->isChecked());
        f.type("Edit3", QStringLiteral("smtp.novy.cz"));
        f.type("Edit6", QStringLiteral("2525"));
        f.type("Edit1", QStringLiteral("nova@karmo.test"));
        f.type("Edit2", QStringLiteral("Nová Žďárská"));
        f.type("Edit4", QStringLiteral("novy"));
        f.type("Edit5", QStringLiteral("nové heslo"));
        // The three buttons stand for atNone, atDefault and atSASL in this order, so this moves
        // the setting from atSASL to atDefault.
        f.click("RadioButton2");
        // The box was checked, so the click clears it and smtpconfirm is saved as 0.
        f.click("CheckBox1");
        f.click("OkBtn");
        EXPECT_TRUE(f.closed());
    });
    EXPECT_TRUE(RunMailSettings(t.session(), nullptr));

    // Opened after the form has saved, so it reads what is in the file now.
    const IniFile ini(t.paths().iniFile());
    const QList<std::pair<const char*, QString>> expected = {
        {"smtphost", QStringLiteral("smtp.novy.cz")},
        {"smtpport", QStringLiteral("2525")},
        {"smtpfromaddr", QStringLiteral("nova@karmo.test")},
        {"smtpfromname", QStringLiteral("Nová Žďárská")},
        {"smtpuser", QStringLiteral("novy")},
        {"smtpauthtype", QStringLiteral("atDefault")},
        {"smtpconfirm", QStringLiteral("0")},
        {"smtpausername", QStringLiteral("sasl")},
        {"smtppasswd", QString()},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(ini.readString("SMTP", key), value) << key;
    // Both the old and the new password contain this word and the other settings do not, so one
    // search covers both.
    EXPECT_FALSE(ReadAll(t.paths().iniFile()).contains("heslo"));
    EXPECT_EQ(ini.readString("settings", "kopie"), QStringLiteral("1"));
    EXPECT_EQ(Credentials(t.paths().credentialsFile()).value("SMTP", "smtppasswd"),
              QStringLiteral("nové heslo"));

    // Saved again without typing a password: the stored one stays. An auth type the form does
    // not know shows as "bez autorizace".
    ASSERT_TRUE(
        IniFile(t.paths().iniFile()).writeString("SMTP", "smtpauthtype", QStringLiteral("atKerberos")));
    // The script types nothing in the password box and touches no radio button.
    AnswerNextModal(t.ui(), [](FormDriver& f) {
        EXPECT_TRUE(f.child<QRadioButton>("RadioButton1")->isChecked());
        f.click("OkBtn");
    });
    EXPECT_TRUE(RunMailSettings(t.session(), nullptr));
    EXPECT_EQ(Credentials(t.paths().credentialsFile()).value("SMTP", "smtppasswd"),
              QStringLiteral("nové heslo"));
    // Saving writes what the form shows, so the unknown type is replaced even though the user
    // changed nothing.
    EXPECT_EQ(IniFile(t.paths().iniFile()).readString("SMTP", "smtpauthtype"), QStringLiteral("atNone"));

    // Without Karmo.ini the form creates it with what was typed.
    QFile::remove(t.paths().iniFile());
    AnswerNextModal(t.ui(), [](FormDriver& f) {
        // With no file to read, the port starts at 25; it is saved below although only the host
        // was typed.
        EXPECT_EQ(f.child<QLineEdit>("Edit6")->text(), QStringLiteral("25"));
        f.type("Edit3", QStringLiteral("smtp.jiny.cz"));
        f.click("OkBtn");
    });
    EXPECT_TRUE(RunMailSettings(t.session(), nullptr));
    EXPECT_EQ(IniFile(t.paths().iniFile()).readString("SMTP", "smtphost"), QStringLiteral("smtp.jiny.cz"));
    EXPECT_EQ(IniFile(t.paths().iniFile()).readString("SMTP", "smtpport"), QStringLiteral("25"));
}

// Settings changed from the compose form count for its next send.
TEST_F(MailTest, SettingsChangedFromTheComposeFormCountForTheNextSend) {
    // Runs with the default script, as the settings of this test use no login.
    SmtpTestServer server;
    // The file is there but the host is empty, which also counts as not configured.
    writeIni("smtphost=\r\nsmtpauthtype=atNone\r\n");
    EXPECT_TRUE(
        compose({QStringLiteral("klient@example.cz"), {}, {}, QStringLiteral("1/1")}, [&](FormDriver& f) {
            f.type("Edit2", QStringLiteral("Předmět"));
            f.child<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("Text"));
            f.click("OkBtn");
            EXPECT_FALSE(f.closed());
            // The settings form opens while the compose form is still running, so its script is
            // queued from inside the outer one and before the button is clicked.
            AnswerNextModal(t.ui(), [&](FormDriver& settings) {
                settings.type("Edit3", QStringLiteral("127.0.0.1"));
                settings.type("Edit6", QString::number(server.port()));
                settings.type("Edit1", QStringLiteral("ordinace@karmo.test"));
                settings.click("OkBtn");
            });
            // Returns after the nested form was saved. The compose form stays open with its
            // subject and text, and the second OK below must read the settings again to find the
            // server.
            f.click("MailSetBitBtn");
            // Saved settings are no sent message.
            EXPECT_FALSE(dynamic_cast<TfMailMsg&>(f.form()).sent());
            EXPECT_EQ(f.form().focusWidget(), f.child("Memo1"));
            f.click("OkBtn");
            EXPECT_TRUE(f.closed());
        }));
    // Both messages come from one run of the form: the refusal first, then the confirmation.
    EXPECT_EQ(t.ui().messageTexts(),
              (QStringList{QStringLiteral("E-mailová komunikace není nastavena!"),
                           QStringLiteral("E-mail 1/1 klient@example.cz byl odeslán.")}));
    EXPECT_EQ(server.messages().size(), 1);
}

// A list that names its clients' addresses offers "e-mail": the compose form opens on the current
// row's owner and sends to him.
TEST_F(MailTest, ListSendsToTheOwnerOfTheCurrentRow) {
    SmtpTestServer server(LoginScript());
    useServer(server);
    // Ordered by surname, Adámek is row 0 and Černý row 1. Choosing row 1 shows that the current
    // row is used and not just the first.
    testing::AddOwner(t.session(),
                      {.surname = QStringLiteral("Adámek"), .email = QStringLiteral("adamek@example.cz")});
    testing::AddOwner(t.session(), {.surname = QStringLiteral("Černý"),
                                    .firstName = QStringLiteral("Petr"),
                                    .email = QStringLiteral("cerny@example.cz")});
    ListDefinition list;
    list.objectName = QStringLiteral("fMajitele");
    // mailTo reads its fields by name from the row, so the query has to select email, jmeno and
    // obec although the list shows only the surname.
    list.select = QStringLiteral("SELECT id, prijmeni, jmeno, obec, email FROM majitel");
    list.initialOrder = {QStringLiteral("prijmeni")};
    list.columns = {{QStringLiteral("prijmeni"), QStringLiteral("Příjmení"), 0, Qt::AlignLeft, {}, {}, {}}};
    // Without a current row there is no record, and the addressee stays empty.
    list.mailTo = [](const std::optional<QSqlRecord>& row) {
        MailAddressee to;
        if (row) {
            to.address = row->value("email").toString();
            to.clientText = row->value("prijmeni").toString() + u' ' + row->value("jmeno").toString() +
                            QStringLiteral(", ") + row->value("obec").toString();
        }
        return to;
    };
    ListWindow window(t.session(), list);
    window.FormShow();
    window.setCurrentRow(1);

    // Queued before the click, which opens the compose form and returns when it is done.
    AnswerNextModal(t.ui(), [](FormDriver& f) {
        EXPECT_EQ(f.child<QLineEdit>("Edit1")->text(), QStringLiteral("cerny@example.cz"));
        f.type("Edit2", QStringLiteral("Pozvánka"));
        f.child<QAction>("miVlozKlienta")->trigger();
        f.click("OkBtn");
    });
    FormDriver(window).click("EmailBtn");
    // mailTo sets no counter, and a single message is counted as 1/1.
    EXPECT_EQ(t.ui().lastMessage(), QStringLiteral("E-mail 1/1 cerny@example.cz byl odeslán."));
    ASSERT_EQ(server.messages().size(), 1);
    // The memo was empty, so the body is just the inserted client text with the blank that follows
    // it. Brno comes from the row builder's default, as the test sets no town.
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(ParseReceivedMail(server.messages().first()).body)),
              QStringLiteral("Černý Petr, Brno "));

    // A list that does not name addresses has no "e-mail".
    list.mailTo = {};
    // The button is not created at all, as opposed to being there but disabled.
    ListWindow plain(t.session(), list);
    EXPECT_EQ(plain.findChild<QPushButton*>(QStringLiteral("EmailBtn")), nullptr);
}

}  // namespace
}  // namespace karmo
