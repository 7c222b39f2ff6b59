/*
 * Follows a chip from the raw bytes of a reader to the animal shown in the card index. The first
 * tests check pure steps without a database: byte filtering, chip assembly by reader type and port
 * settings from an ini file. The fixture tests then search a test database, where typed answers
 * are queued before a search and the messages shown are compared after it. The last two go through
 * the port itself, once over a socat pseudo-terminal pair and once with a port that cannot be
 * opened.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "clients/card_index.h"
#include "clients/id_search.h"
#include "clients/rfid_reader.h"
#include "core/base/session.h"
#include "core/settings/ini_file.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using namespace testing;

// ASCII letters, digits, minus, point and plus survive. Blanks, CR LF, the control character, the
// underscore and the accented letters drop out, so the second sample shrinks to "ipAb".
TEST(RfidBytes, IdentifierCharactersAreKept) {
    EXPECT_EQ(KeepIdentifierCharacters(" 900 1150-0012.34+x\r\n"), "9001150-0012.34+x");
    EXPECT_EQ(KeepIdentifierCharacters(QString::fromUtf8("čip\tA_b\x01Ž")), "ipAb");
    EXPECT_EQ(KeepIdentifierCharacters(""), "");
}

// The length 22 is one NUL, 19 characters and CR LF. It must be passed, because a QByteArray made
// from a plain literal would end at the leading NUL. The literal is split so that the digits after
// \x00 are not taken into the escape.
TEST(RfidBytes, ReceivedBytesDropNulAndKeepTheRest) {
    // A DATAMARS reading as the reader sends it: blanks inside, NUL padding, CR LF at the end.
    const QByteArray recorded(
        "\x00"
        "985 120 000 123 456\r\n",
        22);
    EXPECT_EQ(ReceivedRfidCharacters(recorded), "985 120 000 123 456\r\n");
    EXPECT_EQ(ReceivedRfidCharacters(QByteArray("\x00\x00", 2)), "");
}

TEST(RfidBytes, ChipAssemblyByReaderType) {
    const struct {
        const char* type;
        const char* buffer;
        // No value means that nothing was read; an empty string is a reading that happens to be
        // empty. The two empty DATAMARS and IMAX rows and the empty TROVAN row keep these apart.
        std::optional<QString> chip;
    } cases[] = {
        {"DATAMARS", "985 120 000 123 456\r\n", QString("985120000123456")},
        {"INDEXEL",
         "\x02"
         "1234-AB\x03",
         QString("1234-AB")},
        {"IMAX", "LA 985.1\r", QString("LA985.1")},
        {"DATAMARS", "", std::nullopt},
        {"IMAX", "", std::nullopt},
        // A Trovan reader and an unknown type read nothing here: the buffer is taken as it stands.
        {"TROVAN", "00 06 BB 7A\r\n", QString("00 06 BB 7A\r\n")},
        {"TROVAN", "", QString("")},
        {"", "abc ", QString("abc ")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChipFromReading(c.type, c.buffer), c.chip) << c.type << " " << c.buffer;
}

TEST(RfidSettings, SectionReadOnlyForTheExactReaderNames) {
    QTemporaryDir dir;
    // Truncation lets each call replace the text of the call before, and the file is closed so
    // that the text is on disk when IniFile reads it.
    auto settingsFor = [&](const QString& text) {
        QFile file(dir.filePath("Karmo.ini"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        return ReadRfidPortSettings(IniFile(dir.filePath("Karmo.ini")));
    };
    // Default-constructed settings are what the reading returns when no reader section applies, so
    // the small-letter case below can be compared as a whole.
    const RfidPortSettings builtIn;
    EXPECT_EQ(builtIn.port, "COM2");
    EXPECT_EQ(builtIn.dataBits, QSerialPort::Data7);
    // Small letters: the reader type is DATAMARS, but the section is not read.
    EXPECT_EQ(settingsFor("[global]\nRFID=datamars\n[datamars]\nPort=/dev/ttyUSB0\n"), builtIn);

    // Parity is given in small letters and the flow control with a capital; both spellings are
    // accepted.
    const RfidPortSettings datamars = settingsFor(
        "[global]\nRFID=DATAMARS\n[DATAMARS]\nPort=/dev/ttyUSB0\nBaudRate=19200\nStopBits=2\nDataBits=7\n"
        "Parity=even\nFlowControl=Hardware\n");
    EXPECT_EQ(datamars.port, "/dev/ttyUSB0");
    EXPECT_EQ(datamars.baudRate, 19200);
    EXPECT_EQ(datamars.stopBits, QSerialPort::TwoStop);
    EXPECT_EQ(datamars.dataBits, QSerialPort::Data7);
    EXPECT_EQ(datamars.parity, QSerialPort::EvenParity);
    EXPECT_EQ(datamars.flowControl, QSerialPort::HardwareControl);

    // Defaults of a section, a custom rate and values that are not accepted.
    const RfidPortSettings imax =
        settingsFor("[global]\nRFID=iMAX\n[iMAX]\nBaudRate=Custom\nCustomBaudRate=4000\n");
    // The section has no Port, and the result is COM5, not the built-in COM2: a section that is
    // read brings defaults of its own. The data bits below show the same, 8 against the built-in
    // 7.
    EXPECT_EQ(imax.port, "COM5");
    EXPECT_EQ(imax.baudRate, 4000);
    EXPECT_EQ(imax.dataBits, QSerialPort::Data8);
    EXPECT_EQ(imax.parity, QSerialPort::NoParity);
    const RfidPortSettings odd = settingsFor(
        "[global]\nRFID=Trovan\n[Trovan]\nBaudRate=12345\nStopBits=3\nDataBits=9\nParity=x\nFlowControl=x\n");
    // An unlisted rate counts only through Custom with CustomBaudRate, as the 4000 above. Written
    // directly, 12345 falls back to 9600.
    EXPECT_EQ(odd.baudRate, 9600);
    EXPECT_EQ(odd.stopBits, QSerialPort::OneStop);
    EXPECT_EQ(odd.dataBits, QSerialPort::Data8);
    EXPECT_EQ(odd.parity, QSerialPort::NoParity);
    EXPECT_EQ(odd.flowControl, QSerialPort::NoFlowControl);
    EXPECT_TRUE(odd.dtr);
    EXPECT_FALSE(odd.rts);
}

// Beneš has two animals and Rex three cases, and the wanted case is the middle one, so a search
// that merely stops at the first or last row is caught. The index starts on Adámek, which means a
// successful search has to move it.
class IdentifierSearchTest : public ::testing::Test {
  protected:
    IdentifierSearchTest() : s(t.session()), index(s) {
        AddOwner(s, {.surname = "Adámek"});
        owner = AddOwner(s, {.surname = "Beneš"});
        AddPatient(s, {.owner = owner, .name = "Alík"});
        rex = AddPatient(s, {.owner = owner, .name = "Rex", .rfid = "985120000123456", .passport = "CZ-12"});
        // This life number has a blank inside, and typing it with the same blank must find Rex.
        EXPECT_TRUE(
            t.db().execute(Sql("UPDATE pacient SET zivcislo = 'CZ 123' WHERE id = :id").bind("id", rex)));
        AddCase(s, {.patient = rex, .name = "první"});
        pripad = AddCase(s, {.patient = rex, .name = "druhý", .ident = "2024/15"});
        AddCase(s, {.patient = rex, .name = "třetí"});
        EXPECT_TRUE(index.openOwners());
    }

    // The order of these members matters: the session belongs to the test database and the index
    // is built on the session, so each is constructed after what it uses and destroyed before it.
    TestDatabase t;
    Session& s;
    CardIndex index;
    int owner = 0, rex = 0, pripad = 0;
};

// Each row runs one successful and one failing search of the same kind. A null `found` stands for
// Rex's card number, which is known only once he has been inserted.
TEST_F(IdentifierSearchTest, EverySearchFindsAndLocatesOrTellsNotFound) {
    const struct {
        IdentifierKind kind;
        const char* found;
        const char* missing;
        const char* notFoundText;
    } cases[] = {
        {IdentifierKind::Chip, "985120000123456", "98512000012345678901", "Pacient v kartotéce nenalezen."},
        {IdentifierKind::CardNumber, nullptr, "999999", "Pacient v kartotéce nenalezen."},
        {IdentifierKind::CardNumber, nullptr, "12a", "Pacient v kartotéce nenalezen."},
        {IdentifierKind::LifeNumber, "CZ 123", "CZ 124", "Pacient v kartotéce nenalezen."},
        {IdentifierKind::Passport, "CZ-12", "CZ-13", "Zvíře s pasem CZ-13 v kartotéce nenalezeno."},
        {IdentifierKind::CaseIdent, "2024/15", "2024/16",
         "Případ s identifikátorem 2024/16 v kartotéce nenalezen."},
        // Longer than the column: not found, no failed statement.
        {IdentifierKind::Passport, "CZ-12", "CZ-1234567890123456",
         "Zvíře s pasem CZ-1234567890123456 v kartotéce nenalezeno."},
    };
    for (const auto& c : cases) {
        const QString found = c.found ? QString::fromUtf8(c.found) : QString::number(rex);
        // Going back to the first owner keeps the position left by the previous row from passing
        // as a find.
        ASSERT_TRUE(index.locateOwner(index.owners().first().value("id").toInt()));
        t.ui().inputs.push_back(found);
        EXPECT_EQ(SearchByTypedIdentifier(s, index, c.kind), SearchOutcome::Found) << found.toStdString();
        EXPECT_EQ(s.CurrentOwner.Id, owner);
        EXPECT_EQ(s.CurrentPatient.Id, rex);
        // Only the search by case identifier promises a particular case; the other kinds are
        // checked down to the patient.
        if (c.kind == IdentifierKind::CaseIdent) {
            EXPECT_EQ(s.CurrentCase.Id, pripad);
        }

        t.ui().messages.clear();
        t.ui().inputs.push_back(QString::fromUtf8(c.missing));
        EXPECT_EQ(SearchByTypedIdentifier(s, index, c.kind), SearchOutcome::NotFound) << c.missing;
        EXPECT_EQ(t.ui().messageTexts(), QStringList{QString::fromUtf8(c.notFoundText)});
        EXPECT_EQ(s.CurrentPatient.Id, rex);  // the card index stays where it was
    }
    EXPECT_TRUE(t.ui().unexpected.isEmpty());
}

TEST_F(IdentifierSearchTest, CancelAndBlankIdentifiersDoNothing) {
    // An empty optional in the queue is the user cancelling the input box, unlike the blank texts
    // further down, which were confirmed.
    t.ui().inputs.push_back(std::nullopt);
    EXPECT_EQ(SearchByTypedIdentifier(s, index, IdentifierKind::Passport), SearchOutcome::Cancelled);
    // Alík's chip, passport and life number are empty, and so is his case's identifier: a blank
    // must not find him.
    ASSERT_TRUE(
        t.db().execute(Sql("UPDATE pacient SET rfid = '', pas = '', zivcislo = '' WHERE jmeno = 'Alík'")));
    // The outer optional is empty when the statement fails, the inner one when no row matches;
    // both are opened here.
    const int alik =
        (*t.db().selectFirst(Sql("SELECT id FROM pacient WHERE jmeno = 'Alík'")))->value(0).toInt();
    ASSERT_TRUE(t.db().execute(
        Sql("UPDATE pripady SET ident = '' WHERE id = :id").bind("id", AddCase(s, {.patient = alik}))));
    for (IdentifierKind kind : {IdentifierKind::Chip, IdentifierKind::CardNumber, IdentifierKind::LifeNumber,
                                IdentifierKind::Passport, IdentifierKind::CaseIdent}) {
        for (const char* blank : {"", " ", "   ", "\t ", " \t\r\n"}) {
            // Starts as true, so the check below passes only if the search itself sets it to
            // false: a blank is no find, but no failure either.
            bool failed = true;
            EXPECT_FALSE(FindByIdentifier(s, kind, QString::fromUtf8(blank), &failed))
                << int(kind) << " '" << blank << "'";
            EXPECT_FALSE(failed);
            t.ui().inputs.push_back(QString::fromUtf8(blank));
            EXPECT_EQ(SearchByTypedIdentifier(s, index, kind), SearchOutcome::Cancelled) << int(kind);
        }
    }
    EXPECT_TRUE(t.ui().messages.isEmpty());
    EXPECT_EQ(s.CurrentOwner.Surname, "Adámek");
    // A reader that sends only blanks finds nothing and says so.
    EXPECT_EQ(SearchByChip(s, index, QStringLiteral("   ")), SearchOutcome::NotFound);
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"Pacient v kartotéce nenalezen."});
    EXPECT_EQ(s.CurrentOwner.Surname, "Adámek");
}

TEST_F(IdentifierSearchTest, TwoAnimalsWithOneChipLocateOne) {
    // The search may stop at either animal, so the test accepts both ids and checks the chip of
    // the one located.
    const int other = AddPatient(s, {.name = "Max", .rfid = "985120000123456"});
    ASSERT_TRUE(SearchByChip(s, index, "985120000123456") == SearchOutcome::Found);
    EXPECT_TRUE(s.CurrentPatient.Id == rex || s.CurrentPatient.Id == other);
    EXPECT_EQ(s.CurrentPatient.Rfid, "985120000123456");
}

// A pseudo-terminal pair: the reader opens one end, the test writes the reader's bytes into the
// other.
class PseudoTerminalPair {
  public:
    // socat makes the two links some time after it starts, hence the polling every 20 ms for up to
    // 5 seconds. Raw mode without echo passes CR LF and NUL through unchanged. Without socat the
    // links never appear and ready() stays false.
    PseudoTerminalPair() {
        readerEnd = dir.filePath("reader");
        deviceEnd = dir.filePath("device");
        const QString socat = QStandardPaths::findExecutable("socat");
        if (socat.isEmpty())
            return;
        process.start(socat, {"pty,raw,echo=0,link=" + readerEnd, "pty,raw,echo=0,link=" + deviceEnd});
        const QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired() && !(QFile::exists(readerEnd) && QFile::exists(deviceEnd)))
            QThread::msleep(20);
    }
    // Waiting up to 3 seconds lets socat end before the members go; the directory, declared first,
    // is removed last.
    ~PseudoTerminalPair() {
        process.terminate();
        process.waitForFinished(3000);
    }
    bool ready() const { return QFile::exists(readerEnd) && QFile::exists(deviceEnd); }

    QTemporaryDir dir;
    QProcess process;
    QString readerEnd, deviceEnd;
};

TEST_F(IdentifierSearchTest, ChipReadThroughASerialPortLocatesTheAnimal) {
    PseudoTerminalPair pty;
    ASSERT_TRUE(pty.ready()) << "socat could not make a pseudo-terminal pair";
    RfidPortSettings settings;
    settings.port = pty.readerEnd;
    RfidReader reader(s, settings);
    s.Workstation.RfidReaderType = "DATAMARS";
    // These letters would pass the identifier filter, so the exact chip expected below also proves
    // that old buffer contents are dropped before a reading.
    s.RfidChipBuffer = "left over";
    // The callback takes the place of the message box: it runs while the port is open, and the
    // chip is assembled from the buffer after it returns.
    const auto chip = ReadChipForLocation(s, reader, [&](const QString& message) {
        EXPECT_TRUE(message.endsWith("program přečte RFID z čtečky."));
        EXPECT_TRUE(reader.isOpen());
        QFile device(pty.deviceEnd);
        ASSERT_TRUE(device.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // The 23 bytes are 22 written characters and the literal's closing NUL. Both NULs are
        // dropped on receipt, so the buffer still ends with CR LF as the loop below expects.
        device.write(QByteArray("985 120 000\x00 123 456\r\n", 23));
        device.close();
        const QDeadlineTimer deadline(5000);
        // The received bytes reach the buffer through the event loop, so a plain sleep here would
        // wait in vain.
        while (!deadline.hasExpired() && !s.RfidChipBuffer.endsWith("\r\n"))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    });
    EXPECT_FALSE(reader.isOpen());
    ASSERT_EQ(chip, QString("985120000123456"));
    // The assembled chip replaces the raw characters in the buffer and stays there after the
    // reading.
    EXPECT_EQ(s.RfidChipBuffer, "985120000123456");
    EXPECT_EQ(SearchByChip(s, index, *chip), SearchOutcome::Found);
    EXPECT_EQ(s.CurrentPatient.Id, rex);

    // Nothing sent while the box is shown: nothing is located.
    t.ui().messages.clear();
    // The buffer still holds Rex's chip from the first reading, so an empty result shows that it
    // is not used again.
    EXPECT_EQ(ReadChipForLocation(s, reader, [](const QString&) {}), std::nullopt);
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"nic tam neni"});
}

TEST_F(IdentifierSearchTest, AReaderPortThatCannotBeOpenedEndsTheCommand) {
    RfidReader reader(s, RfidPortSettings{});  // COM2 does not exist here
    s.Workstation.RfidReaderType = "IMAX";
    bool waited = false;
    EXPECT_EQ(ReadChipForLocation(s, reader, [&](const QString&) { waited = true; }), std::nullopt);
    // The box must not ask for a chip when the port failed to open; one error message is all the
    // user gets.
    EXPECT_FALSE(waited);
    ASSERT_EQ(t.ui().messages.size(), 1);
    EXPECT_TRUE(t.ui().lastMessage().startsWith("Port COM2 nelze otevřít"));
    // A Trovan reader is not read here: the chip left by the last reading is searched.
    s.Workstation.RfidReaderType = "TROVAN";
    s.RfidChipBuffer.clear();
    // The result is an empty string inside the optional, not a missing value: for this type the
    // cleared buffer itself is the answer.
    EXPECT_EQ(ReadChipForLocation(s, reader, [&](const QString&) { waited = true; }), QString());
    EXPECT_FALSE(waited);
}

}  // namespace
}  // namespace karmo
