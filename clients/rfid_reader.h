#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <functional>
#include <optional>

namespace karmo {

class IniFile;
class Session;

// The characters of a chip number that count: "+", "-", ".", the digits and the ASCII letters, in
// their order; blanks, line ends, control characters and letters with diacritics are dropped.
QString KeepIdentifierCharacters(const QString& text);

// The reader's serial port set-up.
struct RfidPortSettings {
    QString port = QStringLiteral("COM2");
    qint32 baudRate = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data7;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
    bool dtr = true;
    bool rts = false;
    friend bool operator==(const RfidPortSettings&, const RfidPortSettings&) = default;
};

// The port set-up of the workstation's reader: the section of Karmo.ini named by [global] RFID
// when that value is exactly "Trovan", "DATAMARS", "Indexel" or "iMAX"; otherwise the built-in one.
RfidPortSettings ReadRfidPortSettings(const IniFile& ini);

// The characters a block of received bytes adds to the chip buffer (NUL bytes are discarded).
QString ReceivedRfidCharacters(const QByteArray& bytes);

// What a reading leaves as the chip number for the reader type (RfidReaderType, upper case): the
// reading readers (DATAMARS, INDEXEL, IMAX) give the identifier characters of the buffer, nothing
// when the buffer is empty; any other type uses the buffer as it stands (left by the two-click
// buttons of the cards).
std::optional<QString> ChipFromReading(const QString& readerType, const QString& buffer);

// Whether "Lokalizace RFID" reads the reader itself (DATAMARS, INDEXEL, IMAX).
bool RfidTypeReadsOnRequest(const QString& readerType);

// The workstation's RFID reader (the main window's ComPort1): closed except while reading; what
// arrives is appended to the session's RfidChipBuffer on the main thread.
class RfidReader : public QObject {
    Q_OBJECT

  public:
    RfidReader(Session& session, RfidPortSettings settings, QObject* parent = nullptr);

    const RfidPortSettings& settings() const { return settings_; }
    // Opens the port; false with the port's error text in `error` when it cannot be opened.
    bool open(QString* error);
    void close();
    bool isOpen() const { return port_.isOpen(); }

  private:
    void readAvailable();

    Session& session_;
    RfidPortSettings settings_;
    QSerialPort port_;
};

// "Lokalizace RFID": reads a chip (for the reading readers: empties the buffer, opens the port and
// lets the reader send while `waitForReading` shows its message, then closes the port) and returns
// the chip number to search; nothing when nothing was read (told to the user) or the port failed.
std::optional<QString> ReadChipForLocation(Session& session, RfidReader& reader,
                                           const std::function<void(const QString& message)>& waitForReading);

}  // namespace karmo
