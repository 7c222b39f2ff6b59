#pragma once

#include <QByteArray>
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <optional>

// The laboratory analysers that send a result over a serial port of the workstation: the ARKRAY
// urine analyser and the ABAXIS haematology (HM5) and chemistry (VS2) analysers. What one record
// means for the result dialog is decided here from the bytes received so far, without a port, so
// that recorded transmissions test it.
namespace karmo {

class IniFile;

enum class Analyser { Arkray, AbaxisHm5, AbaxisVs2 };

// The name of the analyser's choice in the dialog, which is also its section of Karmo.ini:
// "ARKRAY", "ABAXIS_HM5", "ABAXIS_VS2".
QString AnalyserName(Analyser analyser);

// What a complete record changes in the result dialog. A field left empty stays as it was.
struct AnalyserFields {
    std::optional<QString> date;  // "dd.mm.yyyy"; a part that was not digits is blank, so it fails at saving
    std::optional<QString> time;  // "hh:mm", the same
    std::optional<QString> name;  // the result's name
    // The result lines, each ended by CR LF: they replace the text (ARKRAY) or are added after it.
    QString text;
    bool replaceText = false;
    // The template choice is emptied (the ABAXIS analysers), else left as it was.
    bool clearTemplate = false;

    friend bool operator==(const AnalyserFields&, const AnalyserFields&) = default;
};

// The record in the bytes received since the port opened (Windows-1250): nothing while it is not
// complete. An ARKRAY record is complete at exactly `dataLength` characters (more never completes
// it, nor does a length of 0); an HM5 record once "Flags:" has come; a VS2 record once the
// character 26 has come.
std::optional<AnalyserFields> SerialAnalyserRecord(Analyser analyser, const QByteArray& received, int dataLength);

// The text split into lines at CR LF, a lone CR or a lone LF; a final line end makes no empty last
// line.
QStringList AnalyserLines(const QString& text);

// ---- The port ------------------------------------------------------------------------------------

struct AnalyserPortSettings {
    QString portName;  // the device to open
    qint32 baudRate = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    int dataLength = 0;  // ARKRAY: the characters of one record

    friend bool operator==(const AnalyserPortSettings&, const AnalyserPortSettings&) = default;
};

enum class AnalyserSetUp {
    Ready,
    NotSetUp,  // no `port` in the analyser's section
    Refused,   // a `port` that names no serial device
};
struct AnalyserPortChoice {
    AnalyserSetUp outcome = AnalyserSetUp::NotSetUp;
    AnalyserPortSettings settings;
};

// The analyser's section of Karmo.ini over the port's settings as they are (`current`): a value
// outside its list (baud rate, data bits, parity 0 none / 1 even / 2 odd, stop bits "1", "1.5",
// "2") leaves that setting as it was; a missing key takes its default (2400 baud, 8 data bits, no
// parity, one stop bit). `serialDevices` are the workstation's serial devices in order: `port` n
// is the n-th of them ("COM" n on Windows), a full device path is taken as it is.
AnalyserPortChoice ReadAnalyserPort(const IniFile& ini, Analyser analyser,
                                    const AnalyserPortSettings& current, const QStringList& serialDevices);
// The workstation's serial devices in the order `port` counts them.
QStringList WorkstationSerialDevices();

}  // namespace karmo
