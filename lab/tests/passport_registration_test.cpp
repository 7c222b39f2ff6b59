/*
 * Drives the passport registration window through its widgets and checks both what the user is
 * shown and the bytes that reach a local HTTP server. A script is queued before the window opens
 * and runs while the modal form is up: it types, clicks and reads widgets. A further answer has to
 * be queued before a click that raises the password box. The server hands back a canned reply, and
 * the request it recorded is examined once the form has closed. The settings file and the code
 * list are read by the form, so a test that needs them writes them first.
 */
#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/dialogs/date_time_edits.h"
#include "core/files/paradox_table.h"
#include "core/settings/ini_file.h"
#include "lab/tests/lab_support.h"
#include "lab/tests/registry_test_server.h"
#include "lab/windows.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

class PassportRegistrationTest : public ::testing::Test, protected PracticeFixture {
  protected:
    PassportRegistrationTest() { main.registry.addRegistered(); }

    // The values are chosen to set off particular rules. The ampersand in the name has to be
    // escaped in the XML, the breed is just the beginning of "bígl" so the list must find it by
    // prefix, and a chip without a tattoo satisfies the identification check.
    static lab::PassportRegistrationRequest animal() {
        lab::PassportRegistrationRequest r;
        r.name = "A&B";
        r.species = "kočka";
        r.breed = "bí";
        r.sex = "samice kastrát";
        r.birthDate = "05.03.2015";
        r.chip = "203098100";
        r.chipDate = "06.03.2015";
        r.passportNumber = "CZ1";
        r.passportValidUntil = "02.01.2036";
        return r;
    }
    // The script is queued first because the form runs modally inside the open call. When this
    // returns the script has finished, so scripts may capture a test's locals by reference.
    void open(const lab::PassportRegistrationRequest& r, std::function<void(FormDriver&)> script) {
        AnswerNextModal(ui(), std::move(script));
        EXPECT_TRUE(c.windows.open(lab::PassportRegistration, c, r));
    }
    // Call this before the click that raises the password box, since the box blocks that click
    // until it is answered. The password is captured by value because the script runs after this
    // function has returned. The title check makes a different dialog fail here.
    void answerPassword(const QString& password) {
        AnswerNextModal(ui(), [password](FormDriver& d) {
            EXPECT_EQ(d.form().windowTitle(), "Heslo pro přístup do registru KVL ČR");
            d.type("edit1", password);
            d.click("OKBtn");
        });
    }
    // "Registrovat" waits for the answer, the form staying usable meanwhile.
    static void waitForReply(FormDriver& d) {
        // Call this straight after the click. The disabled button shows that the request is under
        // way, and its return to enabled marks the reply as handled. qWaitFor keeps the event loop
        // running, so the result can arrive; 30 seconds is a ceiling, not a fixed delay.
        auto* ok = d.child<QPushButton>("OkBtn");
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_TRUE(QTest::qWaitFor([ok] { return ok->isEnabled(); }, 30000));
    }
    // Must run before the form opens. The number in a row picks the list: 1 for breeds, 2 for
    // towns, 3 for countries. The value and its code follow; countries have no code and are sent
    // by name.
    void writeCodeList() {
        const QList<ParadoxColumn> columns = PassportCodeColumns();
        const QString file = t.paths().file("data/local/CisPetPasu.DB");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        QString error;
        ASSERT_TRUE(WriteParadoxTable(file, columns,
                                      {{1, "bígl", "B17"},
                                       {1, "akita", "B01"},
                                       {1, "barzoj", "B05"},
                                       {2, "Brno", "582786"},
                                       {2, "Lhota", "500011"},
                                       {3, "Česká republika", ""},
                                       {3, "Německo", ""}},
                                      &error))
            << error.toStdString();
    }
};

TEST_F(PassportRegistrationTest, RegisteringPostsTheRequestAndShowsTheReply) {
    ASSERT_TRUE(IniFile(t.paths().iniFile()).writeString("settings", "PetpasLogin", "vet1"));
    writeCodeList();
    // HTTP succeeds here while the registry itself answers ERR, so the reply text is shown rather
    // than a transport error. The two error elements must give two separate lines.
    RegistryTestServer server(RegistryHttpReply(
        "200 OK", "<r><status>ERR</status><message>Chyba</message><error>a</error><error>b</error></r>"));
    open(animal(), [&](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Údaje pro registraci PETPASU");
        EXPECT_EQ(d.child<QLineEdit>("eLogin")->text(), "vet1");
        EXPECT_EQ(d.child<QLineEdit>("eServer")->text(), "");
        EXPECT_EQ(d.child<QLineEdit>("PEdit2")->text(), s.CurrentOwner.FirstName);
        EXPECT_EQ(d.child<QLineEdit>("PEdit5")->text(),
                  s.CurrentOwner.Street + u' ' + s.CurrentOwner.HouseNo);
        EXPECT_EQ(d.child<QLineEdit>("PEdit10")->text(), "A&B");
        EXPECT_EQ(d.child<QComboBox>("PComboBox5")->currentText(), "kočka");
        EXPECT_EQ(d.child<QComboBox>("PComboBox6")->currentText(), "samice kastrát");
        EXPECT_EQ(d.child<QComboBox>("PComboBox1")->currentText(), "Česká republika");
        // The two countries come from the rows numbered 3 in the written code list.
        EXPECT_EQ(d.child<QComboBox>("PComboBox1")->count(), 2);
        EXPECT_EQ(d.child<QLineEdit>("PEdit17")->text(), "02.01.2036");
        EXPECT_EQ(d.child<QComboBox>("PComboBox3")->currentText(), "levá strana krku");
        EXPECT_EQ(d.child<QComboBox>("PComboBox4")->currentText(), "ucho");
        EXPECT_EQ(d.form().focusWidget(), d.child<QLineEdit>("PEdit1"));
        EXPECT_TRUE(d.child<QWidget>("Panel1")->isHidden());

        // The breed list stands on the card's breed; typing searches from the start of the value.
        d.click("PlemenaBtn");
        EXPECT_FALSE(d.child<QWidget>("Panel1")->isHidden());
        auto* breeds = d.child<QListWidget>("DBGrid1");
        EXPECT_EQ(breeds->currentItem()->text(), "bígl");
        // Typed keys build up a search prefix that LocateT1 echoes, and the current row moves to a
        // value that begins with it.
        TypeKeys(*breeds, "a");
        EXPECT_EQ(d.child<QLabel>("LocateT1")->text(), "a");
        EXPECT_EQ(breeds->currentItem()->text(), "akita");
        // Backspace empties the prefix, so the next keys search for "BA" and not "aBA". Capitals
        // finding "barzoj" shows that letter case is ignored.
        d.press("DBGrid1", Qt::Key_Backspace);
        TypeKeys(*breeds, "BA");
        EXPECT_EQ(d.child<QLabel>("LocateT1")->text(), "BA");
        EXPECT_EQ(breeds->currentItem()->text(), "barzoj");
        TypeKeys(*breeds, "x");  // nothing begins so: the list stays
        EXPECT_EQ(breeds->currentItem()->text(), "barzoj");
        // The row is looked up by its text, so the test does not depend on how the list is sorted.
        d.selectRow("DBGrid1", breeds->row(breeds->findItems("bígl", Qt::MatchExactly).first()));
        EXPECT_EQ(d.child<QLabel>("LocateT1")->text(), "");  // no longer fits the chosen value
        // Return takes the current row into the breed field and closes the panel.
        d.press("DBGrid1", Qt::Key_Return);
        EXPECT_TRUE(d.child<QWidget>("Panel1")->isHidden());
        EXPECT_EQ(d.child<QLineEdit>("PEdit12")->text(), "bígl");

        // The town in other letter case is still sent by its code; a country not in the list by name.
        d.type("PEdit7", "BRNO");
        d.child<QComboBox>("PComboBox1")->setEditText("Rakousko");
        d.child<QComboBox>("PComboBox4")->setCurrentIndex(1);
        // The angle brackets must reach the server as T&lt;1&gt;, which the body check below looks
        // for.
        d.type("PEdit21", "T<1>");

        // Without a server nothing is sent.
        d.click("OkBtn");
        // The address is checked before the password is asked for: no answer is queued at this
        // point, and the message comes up at once.
        EXPECT_EQ(ui().lastMessage(), "Zadejte adresu serveru registru.");
        EXPECT_EQ(d.form().focusWidget(), d.child<QLineEdit>("eServer"));
        d.type("eServer", server.url());
        // Return in the address field stores the address in the settings file before any request
        // is made.
        d.press("eServer", Qt::Key_Return);
        EXPECT_EQ(IniFile(t.paths().iniFile()).readString("settings", "PetpasServer"), server.url());
        EXPECT_EQ(d.child<QLineEdit>("eServer")->toolTip(), server.url());

        // The ampersand shows whether the password is escaped in the XML, the é whether it is sent
        // as UTF-8.
        answerPassword("ta&jné");
        d.click("OkBtn");
        waitForReply(d);
        // An ERR reply leaves the form open with its values, and the print button still works
        // afterwards.
        EXPECT_EQ(ui().lastMessage(), "status: ERR\r\nmessage:Chyba\r\n\r\nchyba: a\r\nchyba: b\r\n");
        EXPECT_FALSE(d.closed());

        // The application for the passport, with the chip's position and date.
        d.click("Tisk1Btn");
        ASSERT_EQ(ui().openedFiles.size(), 1);
        const QString application = QString::fromLatin1(ReadAll(ui().openedFiles.last()));
        EXPECT_TRUE(application.contains("lev\\u225? strana krku, 06.03.2015")) << application.toStdString();
        EXPECT_FALSE(d.closed());

        d.press("PEdit1", Qt::Key_F1);
        d.click("StornoBtn");
        EXPECT_TRUE(d.closed());
    });
    // Read after the form has closed, when the exchange with the server is over.
    const QByteArray got = server.received();
    EXPECT_TRUE(got.startsWith("POST /cs/remote/remoteAction HTTP/1.1\r\n"));
    EXPECT_TRUE(got.contains("\r\nContent-Type: text/xml\r\n"));
    // The headers end at the first empty line; the 4 skips its two CR LF pairs.
    const QByteArray body = got.mid(got.indexOf("\r\n\r\n") + 4);
    EXPECT_TRUE(body.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"));
    // Indentation and line ends are part of each fragment, so a match covers a whole line. "BRNO"
    // has become 582786, "bígl" B17, "samice kastrát" 35 and the second tattoo position 6276. The
    // untouched tattoo date goes out as its blank mask.
    for (const char* line :
         {"  <username>vet1</username>\r\n", "  <password>ta&amp;jn\xC3\xA9</password>\r\n",
          "   <city>582786</city>\r\n", "     <another_state>Rakousko</another_state>\r\n",
          "   <identification type=\"rfid\">\r\n", "     <rfid_time>06.03.2015</rfid_time>\r\n",
          "     <tattoo_desc culture=\"cs\">T&lt;1&gt;</tattoo_desc>\r\n",
          "     <tattoo_position>6276</tattoo_position>\r\n",
          "     <tattoo_time>  .  .    </tattoo_time>\r\n", "   <species>kočka</species>\r\n",
          "   <gender>35</gender>\r\n", "   <name>A&amp;B</name>\r\n", "   <race>B17</race>\r\n"})
        EXPECT_TRUE(body.contains(line)) << line;
    EXPECT_LT(body.indexOf("type=\"rfid\""), body.indexOf("type=\"tattoo\""));
    // No file under the home folder holds the password.
    QDirIterator files(t.paths().home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // The walk includes hidden files and subfolders. Both spellings are searched: "jné" is the end
    // of the password in UTF-8, and "ta&amp;" is its beginning as escaped for the XML.
    while (files.hasNext()) {
        const QString path = files.next();
        const QByteArray bytes = ReadAll(path);
        EXPECT_FALSE(bytes.contains("jn\xC3\xA9") || bytes.contains("ta&amp;")) << path.toStdString();
    }
}

// Starts with no settings file and no code list, and with a species, sex and chip that leave the
// form incomplete. Each refused click must name one problem and put the focus on the field to
// correct; the sex is checked before the identification.
TEST_F(PassportRegistrationTest, TheChecksComeFirstAndNothingIsSavedWithoutKarmoIni) {
    ASSERT_FALSE(QFile::exists(t.paths().iniFile()));
    // The byte C4 opens a two-byte UTF-8 sequence, but "<" follows it, so the reply cannot be
    // decoded.
    RegistryTestServer server(RegistryHttpReply("200 OK", "<status>\xC4</status>"));
    lab::PassportRegistrationRequest r = animal();
    r.species = "morče";
    r.sex = "kastrát";
    r.chip.clear();
    open(r, [&](FormDriver& d) {
        // Without the registry's code list the form says so once and offers its own countries.
        EXPECT_EQ(ui().messageTexts().filter("CisPetPasu").size(), 1);
        // These two countries are the form's own, as there is no code list to read. The breed list
        // has no such substitute and stays empty.
        EXPECT_EQ(d.child<QComboBox>("PComboBox1")->count(), 2);
        EXPECT_EQ(d.child<QListWidget>("DBGrid1")->count(), 0);
        // "morče" and "kastrát" match no entry, so both boxes stand at -1. The species may stay
        // unselected and is sent empty, whereas a missing sex stops the registration.
        EXPECT_EQ(d.child<QComboBox>("PComboBox5")->currentIndex(), -1);
        EXPECT_EQ(d.child<QComboBox>("PComboBox6")->currentIndex(), -1);
        d.click("OkBtn");
        EXPECT_EQ(ui().lastMessage(), "Vyberte odpovídající pohlaví zvířete.");
        EXPECT_EQ(d.form().focusWidget(), d.child<QComboBox>("PComboBox6"));
        d.child<QComboBox>("PComboBox6")->setCurrentIndex(0);
        d.click("OkBtn");
        EXPECT_EQ(ui().lastMessage(),
                  "Alespoň jeden způsob identifikace zvířete musí být zadán - RFID nebo pomocí tetování");
        EXPECT_EQ(d.form().focusWidget(), d.child<QLineEdit>("PEdit18"));
        // A tattoo alone is enough to pass the identification check.
        d.type("PEdit21", "T1");
        d.type("eServer", server.url());
        d.press("eServer", Qt::Key_Return);

        // A cancelled password sends nothing and says nothing.
        AnswerNextModal(ui(), [](FormDriver& box) { box.click("StornoBtn"); });
        // Counted before the click, so a message caused by the cancelled password would show up as
        // a difference.
        const qsizetype messages = ui().messages.size();
        d.click("OkBtn");
        EXPECT_TRUE(d.child<QPushButton>("OkBtn")->isEnabled());
        EXPECT_EQ(ui().messages.size(), messages);

        // A reply that is not UTF-8 shows its items empty.
        answerPassword("x");
        d.click("OkBtn");
        waitForReply(d);
        EXPECT_EQ(ui().lastMessage(), "status: \r\nmessage:\r\n\r\n");
        d.press("PEdit1", Qt::Key_Escape);
        EXPECT_TRUE(d.closed());
    });
    // Return was pressed in the address field, yet no settings file may be created by it.
    EXPECT_FALSE(QFile::exists(t.paths().iniFile()));
    const QByteArray got = server.received();
    EXPECT_TRUE(got.contains("<identification type=\"tattoo\">"));
    EXPECT_FALSE(got.contains("<identification type=\"rfid\">"));
    EXPECT_TRUE(got.contains("   <species></species>\r\n"));
    // With no town list there is no code for Brno, so the city element stays empty and the name
    // moves to another_city. The country is in the form's own list and still goes out as state.
    EXPECT_TRUE(got.contains("   <city></city>\r\n   <another_city>Brno</another_city>\r\n"));
    EXPECT_TRUE(got.contains("     <state>Česká republika</state>\r\n"));
}

// Covers the two ways a request ends without a usable reply: an HTTP error, which must be
// reported, and closing the form during the wait, which must stay silent. The second server leaves
// the request unanswered, so the form is still sending when it is closed.
TEST_F(PassportRegistrationTest, AnErrorStatusIsShownAndClosingCancelsTheRequest) {
    RegistryTestServer failing(RegistryHttpReply("500 Internal Server Error", "boom"));
    RegistryTestServer silent({}, true);
    open(animal(), [&](FormDriver& d) {
        d.type("eServer", failing.url());
        answerPassword("x");
        d.click("OkBtn");
        waitForReply(d);
        EXPECT_EQ(ui().messages.last().severity, Severity::Error);
        EXPECT_TRUE(ui().lastMessage().contains("500")) << ui().lastMessage().toStdString();

        d.type("eServer", silent.url());
        answerPassword("x");
        d.click("OkBtn");
        EXPECT_FALSE(d.child<QPushButton>("OkBtn")->isEnabled());
        d.click("OkBtn");  // a second click while sending does nothing
        // Taken while the request is pending, so the comparison after closing catches a late
        // message.
        const qsizetype messages = ui().messages.size();
        QElapsedTimer timer;
        timer.start();
        d.click("StornoBtn");
        EXPECT_TRUE(d.closed());
        // The bound tells a cancelled request from one that keeps the form waiting for its reply.
        EXPECT_LT(timer.elapsed(), 10000);
        // Runs the event loop a little longer, so a result queued during closing would be
        // delivered and noticed.
        QTest::qWait(100);
        EXPECT_EQ(ui().messages.size(), messages);
    });
    // The second click had no password answer queued, so another box raised by it would have no
    // script to handle it.
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join(", ").toStdString();
}

// A read-only account is refused before a form is shown: the call returns false and no modal run
// is recorded. The open helper is not used because it expects success and would queue a script
// that never runs.
TEST_F(PassportRegistrationTest, TheReadOnlyAccountCannotOpenIt) {
    s.ReadOnlyUser = true;
    EXPECT_FALSE(c.windows.open(lab::PassportRegistration, c, animal()));
    EXPECT_TRUE(ui().modalRuns.empty());
}

}  // namespace
}  // namespace karmo
