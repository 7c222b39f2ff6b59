/*
 * Checks how bytes from a serial analyser become the fields of a result form, from pure functions
 * up to a real port. SerialAnalyserRecord is given everything received so far and answers nothing
 * until the record is complete, and each analyser has its own sign of completeness: a length, a
 * word or an end character. ReadAnalyserPort turns Karmo.ini into port settings or a reason why
 * there are none. The transfer tests join both in TfVysledek: a socat process links two
 * pseudo-terminals, the test writes into one end, and the form reads the other while the test runs
 * the event loop.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <ostream>

#include "core/routines/text_codec.h"
#include "core/settings/ini_file.h"
#include "lab/analysers.h"
#include "lab/result_dialog.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/test_files.h"

namespace karmo {

// GoogleTest finds this by argument-dependent lookup in the namespace of AnalyserFields, so it
// must stay outside the unnamed namespace below. A missing value prints as "-", and line ends are
// escaped so that a differing text can be compared on one line.
void PrintTo(const AnalyserFields& f, std::ostream* os) {
    *os << "{date " << f.date.value_or("-").toStdString() << ", time " << f.time.value_or("-").toStdString()
        << ", name " << f.name.value_or("-").toStdString() << ", text \""
        << QString(f.text).replace("\r", "\\r").replace("\n", "\\n").toStdString() << "\", "
        << (f.replaceText ? "replace" : "append") << (f.clearTemplate ? ", clear template" : "") << "}";
}

namespace {

using namespace testing;

// An ARKRAY record as the analyser prints it: fields at fixed places of `length` characters.
QByteArray ArkrayRecord(int length = 330, const QString& date = "2009/11/14", const QString& time = "09:35") {
    // Starts from blanks, so whatever `put` does not write stays blank and the fields keep their
    // places.
    QString r(length, u' ');
    // Positions count from 1 and become an index by subtracting 1. The text overwrites as many
    // characters as it has, so the length stays the same inside the record.
    auto put = [&r](int position, const QString& text) { r.replace(position - 1, text.size(), text); };
    put(1, "\x02No.0012");
    put(34, date);
    put(45, time);
    put(55, "ID:");
    put(65, "Rex 12");
    const QStringList lines = {"GLU  norm", "BIL  neg", "KET  neg",  "SG   1.020", "BLD  +  10 ery/µl",
                               "pH   6.0",  "PRO  ++",  "URO  norm", "NIT  neg",   "LEU  neg"};
    // The fields lie 25 characters apart, except that 203 + 25 would be 228 and the seventh starts
    // at 230. The two characters between them belong to no field.
    const int positions[] = {78, 103, 128, 153, 178, 203, 230, 255, 280, 305};
    for (int i = 0; i < 10; ++i)
        put(positions[i], lines[i]);
    put(228, "##");  // between the sixth and seventh field: never read
    // A field written across the end would lengthen the string, so a short record is cut back to
    // the length asked for.
    r.truncate(length);
    // Windows-1250 has one byte per character, so the length in bytes equals the length in
    // characters. In UTF-8 the "µ" would take two bytes and shift the fields after it.
    return EncodeCp1250(r);
}

const QString kArkrayText =
    "GLU  norm\r\nBIL  neg\r\nKET  neg\r\nSG   1.020\r\nBLD  +  10 ery/µl\r\npH   6.0\r\nPRO  ++\r\n"
    "URO  norm\r\nNIT  neg\r\nLEU  neg\r\n";

// Raw bytes as they come from the port: \xb5 is "µ" in Windows-1250. The blank after it also ends
// the hexadecimal escape.
const QByteArray kHm5Record =
    "ABAXIS VetScan HM5\r\n"
    "Test date: 2009-11-14\r\n"
    "Test time: 09:35:12\r\n"
    "Patient ID: Rex\r\n"
    "Param   Result   Unit\r\n"
    "WBC     10.2     10^9/l\r\n"
    "HGB     \xb5 15.1   g/dl\r\n"
    "Flags: none\r\n";

// Eight heading lines come first, with the date as the third, so results begin on the ninth. Two
// closing lines follow, the last being just the end character, so with `resultLines` 0 nothing
// lies between heading and closing.
QByteArray Vs2Record(const QString& dateLine, int resultLines) {
    QStringList lines = {"VetScan VS2",
                         "Comprehensive Profile",
                         dateLine,
                         "Sample: Rex",
                         "Rotor lot 1234",
                         "Serial 55",
                         "",
                         "Test          Result"};
    // Each result line is 15 + 15 = 30 characters, the name filled from the right and the value
    // from the left.
    for (int i = 0; i < resultLines; ++i)
        lines << QStringLiteral("%1%2").arg(QString("ALB%1").arg(i).leftJustified(15, u' '),
                                            QString("%1 g/dL").arg(i + 2).rightJustified(15, u' '));
    lines << "QC OK"
          << "\x1a";
    return EncodeCp1250(lines.join("\r\n"));
}

// Takes the values in the order in which AnalyserFields declares them, so a change of that order
// must be made here too.
AnalyserFields Fields(std::optional<QString> date, std::optional<QString> time, std::optional<QString> name,
                      QString text, bool replace, bool clear) {
    return {std::move(date), std::move(time), std::move(name), std::move(text), replace, clear};
}

// The length set up as DataLen is the one sign of a complete ARKRAY record. 329 and 331 characters
// both give nothing, and a length of 0 never completes.
TEST(AnalyserRecords, ArkrayCompletesAtExactlyItsLength) {
    const AnalyserFields full =
        Fields("14.11.2009", "09:35", QString(" moč: Rex 12"), kArkrayText, true, false);
    // A damaged date loses just its bad part: "2009/1x/14" keeps day and year and leaves the month
    // as two blanks. The time without its colon loses both parts. In the record of 120 characters
    // the fields that begin after the end give empty lines, so the text still has a line for each
    // field.
    struct Case {
        const char* what;
        QByteArray received;
        int dataLength;
        std::optional<AnalyserFields> expected;
    } cases[] = {
        {"the whole record", ArkrayRecord(), 330, full},
        {"one character short", ArkrayRecord().left(329), 330, std::nullopt},
        {"a 331st character in the same read", ArkrayRecord() + "\r", 330, std::nullopt},
        {"no length set up", ArkrayRecord(), 0, std::nullopt},
        {"letters in the date and a broken time", ArkrayRecord(330, "2009/1x/14", "0935 "), 330,
         Fields("14.  .2009", "  :  ", QString(" moč: Rex 12"), kArkrayText, true, false)},
        {"a shorter record as set up", ArkrayRecord(120), 120,
         Fields("14.11.2009", "09:35", QString(" moč: Rex 12"),
                "GLU  norm\r\nBIL  neg\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n", true, false)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SerialAnalyserRecord(Analyser::Arkray, c.received, c.dataLength), c.expected) << c.what;

    // Read after read, the record is complete only with its last character.
    const QByteArray record = ArkrayRecord();
    QByteArray received;
    // Pieces of 37 make the buffer grow to 296 characters and then, with the last 34, to 330. The
    // whole buffer is passed each time, so the function needs no memory of earlier reads.
    for (int at = 0; at < record.size(); at += 37) {
        received += record.mid(at, 37);
        const auto fields = SerialAnalyserRecord(Analyser::Arkray, received, 330);
        EXPECT_EQ(fields.has_value(), received.size() == 330) << received.size();
    }
    EXPECT_EQ(SerialAnalyserRecord(Analyser::Arkray, received, 330), full);
}

// An HM5 record is complete once "Flags:" has arrived, whatever follows. The copied text runs from
// "Param" up to that word and leaves both headings and flags out.
TEST(AnalyserRecords, Hm5CopiesFromParamToFlagsAndReadsDigitsOfDateAndTime) {
    const QString copied = "Param   Result   Unit\r\nWBC     10.2     10^9/l\r\nHGB     µ 15.1   g/dl\r\n";
    const AnalyserFields full =
        Fields("14.11.2009", "09:35", QString("hematologie HM5"), copied, false, true);
    // The expected fields are the same as for CR LF, so the copied text gets CR LF ends whichever
    // line ends the analyser sends.
    QByteArray lf = kHm5Record;
    lf.replace("\r\n", "\n");
    // Digits are taken in order as four of year, two of month and two of day, without looking at
    // the separators. "14.11.2009" gives 14112009, that is year 1411, month 20 and day 09, and the
    // result is "09.20.1411".
    QByteArray dayFirst = kHm5Record;
    dayFirst.replace("2009-11-14", "14.11.2009");
    // A line that is there but has too few digits gives blanks between the separators. In the last
    // case of the table the lines are absent altogether, and date and time have no value at all.
    QByteArray garbled = kHm5Record;
    garbled.replace("2009-11-14", "??").replace("09:35:12", "9");
    struct Case {
        const char* what;
        QByteArray received;
        std::optional<AnalyserFields> expected;
    } cases[] = {
        {"CR LF lines", kHm5Record, full},
        {"LF lines", lf, full},
        {"complete as soon as \"Flags:\" is there", kHm5Record.left(kHm5Record.indexOf("Flags:") + 6), full},
        {"more after the record", kHm5Record + "Printed by HM5\r\n", full},
        {"no \"Flags:\" yet", kHm5Record.left(kHm5Record.indexOf("Flags:") + 5), std::nullopt},
        {"a date written day first is read as year, month, day", dayFirst,
         Fields("09.20.1411", "09:35", QString("hematologie HM5"), copied, false, true)},
        {"no digits in the date, one in the time", garbled,
         Fields("  .  .    ", "  :  ", QString("hematologie HM5"), copied, false, true)},
        {"nothing but the end",
         "Flags:", Fields(std::nullopt, std::nullopt, QString("hematologie HM5"), "", false, true)},
    };
    // The length is 0 here, which would keep an ARKRAY record from ever completing. The HM5 does
    // not depend on it.
    for (const Case& c : cases)
        EXPECT_EQ(SerialAnalyserRecord(Analyser::AbaxisHm5, c.received, 0), c.expected) << c.what;

    // A record read in many pieces completes with the piece that brings "Flags:".
    QByteArray received;
    // split takes the line feeds away, so each is put back while the buffer is still shorter than
    // the record. The record ends with a line feed and the last piece is therefore empty. It gets
    // none, and the buffer ends up equal to the record.
    for (const QByteArray& piece : kHm5Record.split('\n')) {
        received += piece + (received.size() + piece.size() < kHm5Record.size() ? "\n" : "");
        EXPECT_EQ(SerialAnalyserRecord(Analyser::AbaxisHm5, received, 0).has_value(), received.contains("Flags:"));
    }
}

TEST(AnalyserRecords, Vs2ReadsLineThreeAndTheLinesFromNineToTheLastTwo) {
    // The day, month and year stand at the start of the line and the time begins at character 26,
    // after the padding to 25.
    const QString dateLine = QString("14 Nov 2009").leftJustified(25, u' ') + "09:35";
    // Characters 1 to 14, then 16 to 30 without their leading blanks.
    QString threeLines;
    // For "ALB0" the line keeps 14 characters of the name, drops the 15th, and adds "2 g/dL" with
    // its leading blanks removed.
    for (int i = 0; i < 3; ++i)
        threeLines +=
            QString("ALB%1").arg(i).leftJustified(14, u' ') + QString("%1 g/dL").arg(i + 2) + "\r\n";
    // The end character completes the record, even when the lines before it are too few. With
    // three lines the date is still read. With fewer, date and time have no value. Month names are
    // compared with regard to case, so "nov" leaves the month blank.
    struct Case {
        const char* what;
        QByteArray received;
        std::optional<AnalyserFields> expected;
    } cases[] = {
        {"three result lines", Vs2Record(dateLine, 3),
         Fields("14.11.2009", "09:35", QString("biochemie VS2"), threeLines, false, true)},
        {"no result lines", Vs2Record(dateLine, 0),
         Fields("14.11.2009", "09:35", QString("biochemie VS2"), "", false, true)},
        {"a month not in the table", Vs2Record(QString(dateLine).replace("Nov", "nov"), 0),
         Fields("14.  .2009", "09:35", QString("biochemie VS2"), "", false, true)},
        {"exactly three lines", EncodeCp1250("VS2\r\nProfile\r\n" + dateLine + "\x1a"),
         Fields("14.11.2009", "09:35", QString("biochemie VS2"), "", false, true)},
        {"fewer than three lines", "VS2\r\n\x1a",
         Fields(std::nullopt, std::nullopt, QString("biochemie VS2"), "", false, true)},
        {"no end character yet", Vs2Record(dateLine, 3).chopped(1), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SerialAnalyserRecord(Analyser::AbaxisVs2, c.received, 0), c.expected) << c.what;
}

// An empty line in the middle counts, while the line end after the last line does not open
// another. This matters where lines are found by number: the seventh line of Vs2Record is empty,
// and the results would start one line too early without it.
TEST(AnalyserRecords, LinesEndAtCrLfALoneCrOrALoneLf) {
    EXPECT_EQ(AnalyserLines("a\r\nb\rc\nd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(AnalyserLines("a\r\n\r\nb\r\n"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(AnalyserLines(""), QStringList{});
}

// Each analyser reads its own section, and a missing section or empty port means it is not set up.
// Values that are missing or not accepted fall back one by one, so a bad baud rate does not spoil
// a good port.
TEST(AnalyserPorts, KarmoIniSetsUpEachAnalyserOverThePortsSettings) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Karmo.ini");
    const AnalyserPortSettings preset;  // 9600 8N1, as the form's port starts
    // A port number counts from 1 in this list: port=2 is /dev/ttyUSB0. A number past the end,
    // such as 3, becomes "COM3", a path is taken as written, and 0 or a name like COM1 is refused.
    const QStringList devices = {"/dev/ttyS0", "/dev/ttyUSB0"};
    // Without a BaudRate the ARKRAY gets 2400 while the others keep the 9600 of the preset. Parity
    // 1 is even and 2 is odd. DataLen counts for the ARKRAY alone, so the 99 given to the VS2
    // leaves 0. Section and key names match in either case of letters.
    struct Case {
        const char* ini;
        Analyser analyser;
        AnalyserSetUp outcome;
        AnalyserPortSettings expected;
    } cases[] = {
        {"", Analyser::Arkray, AnalyserSetUp::NotSetUp, preset},
        {"[ARKRAY]\r\nport=\r\n", Analyser::Arkray, AnalyserSetUp::NotSetUp, preset},
        {"[ABAXIS_HM5]\r\nport=1\r\n", Analyser::Arkray, AnalyserSetUp::NotSetUp, preset},
        {"[ARKRAY]\r\nport=2\r\nDataLen=330\r\n",
         Analyser::Arkray,
         AnalyserSetUp::Ready,
         {"/dev/ttyUSB0", 2400, QSerialPort::Data8, QSerialPort::NoParity, QSerialPort::OneStop, 330}},
        {"[arkray]\r\nPORT=/dev/pts/7\r\nBaudRate=19200\r\nDataBits=7\r\nParity=1\r\nStopBits=2\r\n",
         Analyser::Arkray,
         AnalyserSetUp::Ready,
         {"/dev/pts/7", 19200, QSerialPort::Data7, QSerialPort::EvenParity, QSerialPort::TwoStop, 0}},
        {"[ABAXIS_VS2]\r\nport=1\r\nBaudRate=12345\r\nDataBits=9\r\nParity=3\r\nStopBits=3\r\nDataLen=99\r\n",
         Analyser::AbaxisVs2,
         AnalyserSetUp::Ready,
         {"/dev/ttyS0", 9600, QSerialPort::Data8, QSerialPort::NoParity, QSerialPort::OneStop, 0}},
        {"[ABAXIS_HM5]\r\nport=1\r\nBaudRate=fast\r\nParity=2\r\nStopBits=1.5\r\n",
         Analyser::AbaxisHm5,
         AnalyserSetUp::Ready,
         {"/dev/ttyS0", 9600, QSerialPort::Data8, QSerialPort::OddParity, QSerialPort::OneAndHalfStop, 0}},
        {"[ARKRAY]\r\nport=3\r\n",
         Analyser::Arkray,
         AnalyserSetUp::Ready,
         {"COM3", 2400, QSerialPort::Data8, QSerialPort::NoParity, QSerialPort::OneStop, 0}},
        {"[ARKRAY]\r\nport=COM1\r\n", Analyser::Arkray, AnalyserSetUp::Refused, preset},
        {"[ARKRAY]\r\nport=0\r\n", Analyser::Arkray, AnalyserSetUp::Refused, preset},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteAll(path, c.ini));
        // Opened after the file is written, as every case replaces the contents of the same path.
        const IniFile ini(path);
        const AnalyserPortChoice choice = ReadAnalyserPort(ini, c.analyser, preset, devices);
        EXPECT_EQ(choice.outcome, c.outcome) << c.ini;
        // The settings are compared for a ready port alone. For the other outcomes the `expected`
        // column is not looked at.
        if (choice.outcome == AnalyserSetUp::Ready) {
            EXPECT_TRUE(choice.settings == c.expected)
                << c.ini << " -> " << choice.settings.portName.toStdString() << " "
                << choice.settings.baudRate;
        }
    }
}

// A pseudo-terminal pair: the analyser writes into one end, the program reads the other.
class PseudoTerminals {
  public:
    // Starts socat and waits up to five seconds for both links, since they appear some time after
    // the process starts. Without socat it returns at once and ready() stays false, which the test
    // has to check before sending.
    PseudoTerminals() {
        programEnd = dir.filePath("program");
        analyserEnd = dir.filePath("analyser");
        const QString socat = QStandardPaths::findExecutable("socat");
        if (socat.isEmpty())
            return;
        process.start(socat, {"pty,raw,echo=0,link=" + programEnd, "pty,raw,echo=0,link=" + analyserEnd});
        const QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired() && !ready())
            QThread::msleep(20);
    }
    // Ends socat before the members go. `process` is declared after `dir` and so is also destroyed
    // first, which leaves the folder with the links to be removed last.
    ~PseudoTerminals() {
        process.terminate();
        process.waitForFinished(3000);
    }
    // QFile::exists follows a link to its target, so a link whose terminal is gone does not count.
    bool ready() const { return QFile::exists(programEnd) && QFile::exists(analyserEnd); }
    // Unbuffered, so the bytes reach the terminal with the write and not at some later flush. A
    // failed open ends this helper but not the calling test.
    void send(const QByteArray& bytes) {
        QFile device(analyserEnd);
        ASSERT_TRUE(device.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        device.write(bytes);
        device.close();
    }

    QTemporaryDir dir;
    QProcess process;
    QString programEnd, analyserEnd;
};

class AnalyserTransferTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // Runs the event loop while it waits, because the port's data reaches the form through events
    // and nothing else runs them in a test. The condition is asked once more at the end, so a
    // change made in the last round still counts.
    static bool waitFor(const std::function<bool()>& done) {
        const QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired() && !done())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
};

// One form takes two transfers in a row, first from the ARKRAY and then from the HM5, to show that
// the port can be opened again and that replacing and adding text differ by analyser.
TEST_F(AnalyserTransferTest, ARecordSentIntoThePortFillsTheResultAndClosesIt) {
    PseudoTerminals pty;
    ASSERT_TRUE(pty.ready()) << "socat could not make a pseudo-terminal pair";
    IniFile ini(t.paths().iniFile());
    ASSERT_TRUE(ini.writeString("ARKRAY", "port", pty.programEnd));
    ASSERT_TRUE(ini.writeString("ARKRAY", "BaudRate", "9600"));
    ASSERT_TRUE(ini.writeString("ARKRAY", "DataLen", "330"));
    ASSERT_TRUE(ini.writeString("ABAXIS_HM5", "port", pty.programEnd));

    TfVysledek form(s);
    form.IsNew = true;
    ASSERT_TRUE(form.FormShow());
    FormDriver d(form);
    auto* transfer = d.child<QPushButton>("PrenosBtn");
    auto* memo = d.child<QPlainTextEdit>("Sablona");
    memo->setPlainText("přepíše se");

    // ARKRAY: waiting with the port open, the record in two pieces replaces the text.
    d.click("PrenosBtn");
    EXPECT_EQ(transfer->text(), "Načíst");
    // The button is disabled while the form waits, so a second transfer cannot be started over the
    // first.
    EXPECT_FALSE(transfer->isEnabled());
    EXPECT_EQ(form.transfer().state(), AnalyserTransfer::State::Waiting);
    const QByteArray record = ArkrayRecord();
    pty.send(record.left(200));
    // Waits for the first 200 bytes before sending the rest. Otherwise both pieces could arrive in
    // one read and the check of the unfinished state would prove nothing.
    ASSERT_TRUE(waitFor([&] { return form.transfer().received().size() >= 200; }));
    EXPECT_EQ(form.transfer().state(), AnalyserTransfer::State::Waiting);
    pty.send(record.mid(200));
    ASSERT_TRUE(waitFor([&] { return form.transfer().state() == AnalyserTransfer::State::Idle; }));
    EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "14.11.2009");
    EXPECT_EQ(d.child<QLineEdit>("cas")->text(), "09:35");
    // The blank before "moč" is part of the name the ARKRAY record gives.
    EXPECT_EQ(d.child<QLineEdit>("popis")->text(), " moč: Rex 12");
    EXPECT_EQ(memo->toPlainText(), QString(kArkrayText).replace("\r\n", "\n"));
    EXPECT_EQ(transfer->text(), "Přenos");
    EXPECT_TRUE(transfer->isEnabled());

    // The port is closed: what the analyser sends now is not read.
    pty.send("late");
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    // The buffer still holds the finished record, without the late bytes, so it is not emptied
    // when the transfer ends.
    EXPECT_EQ(form.transfer().received(), record);

    // HM5 adds its lines after the text already there and empties the template choice.
    d.child<QRadioButton>("Analyzator1")->setChecked(true);
    d.click("PrenosBtn");
    ASSERT_EQ(form.transfer().state(), AnalyserTransfer::State::Waiting);
    pty.send(kHm5Record);
    ASSERT_TRUE(waitFor([&] { return form.transfer().state() == AnalyserTransfer::State::Idle; }));
    // The earlier ARKRAY text stays in front, since HM5 fields come with `replaceText` false.
    EXPECT_TRUE(
        memo->toPlainText().startsWith(QString(kArkrayText).replace("\r\n", "\n") + "Param   Result"));
    EXPECT_EQ(d.child<QLineEdit>("popis")->text(), "hematologie HM5");
    EXPECT_EQ(d.child<QComboBox>("cmbTyp")->currentIndex(), -1);

    d.click("OkBtn");
    ASSERT_TRUE(d.closed());
    // The memo works with single line feeds, but the saved row has CR LF again, and the "µ" has
    // survived the way from its Windows-1250 byte to the database.
    EXPECT_TRUE(value("SELECT text FROM vysledky WHERE id = :id", *form.SavedId)
                    .toString()
                    .endsWith("WBC     10.2     10^9/l\r\nHGB     µ 15.1   g/dl\r\n"));
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join("; ").toStdString();
}

// Goes through the ways a transfer can fail to start, and checks that each leaves the form idle
// and ready for another try.
TEST_F(AnalyserTransferTest, AMissingOrRefusedSetUpIsSaidAndNothingOpens) {
    TfVysledek form(s);
    ASSERT_TRUE(form.FormShow());
    FormDriver d(form);
    // Without Karmo.ini the button does nothing.
    d.click("PrenosBtn");
    EXPECT_TRUE(ui().messages.isEmpty());
    IniFile ini(t.paths().iniFile());
    // "jedna" is neither a number nor a path, so the port is refused. The ARKRAY has no section at
    // all, which gives the other message, and the order of the two clicks fixes the order of the
    // messages.
    ASSERT_TRUE(ini.writeString("ABAXIS_VS2", "port", "jedna"));
    d.child<QRadioButton>("Analyzator2")->setChecked(true);
    d.click("PrenosBtn");
    d.child<QRadioButton>("Analyzator0")->setChecked(true);
    d.click("PrenosBtn");
    ASSERT_EQ(ui().messages.size(), 2);
    EXPECT_EQ(ui().messages[0].text, "Analyzátor neni správně nastaven v inicializačním souboru");
    EXPECT_EQ(ui().messages[1].text, "Analyzátor neni nastaven v inicializačním souboru");
    // A path is accepted by the set-up without asking whether it exists, so this failure comes
    // from opening the port. The change takes effect in the form already shown, so the ini file is
    // read at the click.
    ini.writeString("ARKRAY", "port", QDir(t.home()).filePath("neni-port"));
    d.click("PrenosBtn");
    ASSERT_EQ(ui().messages.size(), 3);
    EXPECT_TRUE(
        ui().lastMessage().startsWith("Port " + QDir(t.home()).filePath("neni-port") + " nelze otevřít"));
    // After a failed opening the state and the button's text are back where they started, not left
    // at waiting.
    EXPECT_EQ(form.transfer().state(), AnalyserTransfer::State::Idle);
    EXPECT_EQ(d.child<QPushButton>("PrenosBtn")->text(), "Přenos");
}

}  // namespace
}  // namespace karmo
