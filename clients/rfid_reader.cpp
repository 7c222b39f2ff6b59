/*
 * Reads the serial port settings of a chip reader from the ini file, runs the port and gathers
 * what it sends in session.RfidChipBuffer. RfidReader appends bytes when they arrive and once more
 * when it closes, and never clears the buffer itself. ReadChipForLocation makes one whole reading
 * of it: close, clear, open, wait, close, then filter the text. Types that do not read on request
 * skip the port there and use what the buffer already holds.
 */
#include "clients/rfid_reader.h"

#include <QCoreApplication>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/settings/ini_file.h"

namespace karmo {

namespace {

QString rfidText(const char* text) {
    return QCoreApplication::translate("karmo::RfidReader", text);
}

}  // namespace

// Compares with plain ASCII ranges, so accented letters, blanks and control characters all drop
// out: "AB 12-3" with a line end becomes "AB12-3".
QString KeepIdentifierCharacters(const QString& text) {
    QString kept;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'+' || u == u'-' || u == u'.' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ||
            (u >= u'a' && u <= u'z'))
            kept += c;
    }
    return kept;
}

RfidPortSettings ReadRfidPortSettings(const IniFile& ini) {
    RfidPortSettings s;
    const QString type = ini.readString(QStringLiteral("global"), QStringLiteral("RFID"));
    // Only these exact spellings name a section of port settings.
    static const QStringList sections{"Trovan", "DATAMARS", "Indexel", "iMAX"};
    // The comparison minds the case: "Trovan" is found, "TROVAN" is not and gets the defaults of
    // RfidPortSettings.
    if (!sections.contains(type))
        return s;
    // Trimming lets a value such as "9600" with blanks around it match the exact comparisons
    // below.
    auto read = [&](const char* key, const char* fallback) {
        return ini.readString(type, QLatin1String(key), QLatin1String(fallback)).trimmed();
    };
    s.port = read("Port", "COM5");

    const QString baud = read("BaudRate", "9600");
    static const QStringList rates{"110",   "300",   "600",   "1200",  "2400",   "4800",   "9600",  "14400",
                                   "19200", "38400", "56000", "57600", "115200", "128000", "256000"};
    // A custom rate is taken as the number in the file, without the list; any other rate must be
    // on it, so "9601" falls back to 9600.
    if (baud.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0)
        s.baudRate = ini.readInteger(type, QStringLiteral("CustomBaudRate"), 9600);
    else
        s.baudRate = rates.contains(baud) ? baud.toInt() : 9600;

    // An unknown value is not reported but takes the last choice: "3" gives one stop bit, and data
    // bits of "9" give eight.
    const QString stop = read("StopBits", "1");
    s.stopBits = stop == QLatin1String("1.5") ? QSerialPort::OneAndHalfStop
                 : stop == QLatin1String("2") ? QSerialPort::TwoStop
                                              : QSerialPort::OneStop;

    const QString data = read("DataBits", "8");
    s.dataBits = data == QLatin1String("5")   ? QSerialPort::Data5
                 : data == QLatin1String("6") ? QSerialPort::Data6
                 : data == QLatin1String("7") ? QSerialPort::Data7
                                              : QSerialPort::Data8;

    // Lower case makes "Even" and "EVEN" the same; whatever matches nothing means no parity.
    const QString parity = read("Parity", "None").toLower();
    s.parity = parity == QLatin1String("odd")     ? QSerialPort::OddParity
               : parity == QLatin1String("even")  ? QSerialPort::EvenParity
               : parity == QLatin1String("mark")  ? QSerialPort::MarkParity
               : parity == QLatin1String("space") ? QSerialPort::SpaceParity
                                                  : QSerialPort::NoParity;

    const QString flow = read("FlowControl", "None").toLower();
    // These two lines are set for every kind of flow control, but open() applies them only when it
    // is not hardware control.
    s.dtr = true;
    s.rts = false;
    if (flow == QLatin1String("hardware")) {
        s.flowControl = QSerialPort::HardwareControl;
    } else if (flow == QLatin1String("software")) {
        s.flowControl = QSerialPort::SoftwareControl;
    } else {
        // "None", "Custom" and anything else: no flow control, DTR on and RTS off.
        s.flowControl = QSerialPort::NoFlowControl;
    }
    return s;
}

QString ReceivedRfidCharacters(const QByteArray& bytes) {
    // Zero bytes are dropped, and Latin-1 maps each remaining byte to one character, so a reading
    // cut anywhere between two arrivals joins up unchanged.
    QByteArray kept = bytes;
    kept.removeIf([](char c) { return c == '\0'; });
    return QString::fromLatin1(kept);
}

// Expects the type in upper case. TROVAN is absent, so for it ReadChipForLocation never opens the
// port.
bool RfidTypeReadsOnRequest(const QString& readerType) {
    return readerType == QLatin1String("DATAMARS") || readerType == QLatin1String("INDEXEL") ||
           readerType == QLatin1String("IMAX");
}

// For TROVAN the buffer comes back as it is, even when empty. For DATAMARS an empty buffer gives
// nothing, and "12 3" gives "123".
std::optional<QString> ChipFromReading(const QString& readerType, const QString& buffer) {
    if (!RfidTypeReadsOnRequest(readerType))
        return buffer;
    if (buffer.isEmpty())
        return std::nullopt;
    return KeepIdentifierCharacters(buffer);
}

RfidReader::RfidReader(Session& session, RfidPortSettings settings, QObject* parent)
    : QObject(parent), session_(session), settings_(std::move(settings)) {
    port_.setObjectName(QStringLiteral("ComPort1"));
    connect(&port_, &QSerialPort::readyRead, this, &RfidReader::readAvailable);
}

bool RfidReader::open(QString* error) {
    // An open port keeps its settings and what it has received; a caller that wants a new start
    // closes it first.
    if (port_.isOpen())
        return true;
    port_.setPortName(settings_.port);
    if (!port_.open(QIODevice::ReadWrite)) {
        // The caller may pass null when it does not need the reason.
        if (error)
            *error = port_.errorString();
        return false;
    }
    port_.setBaudRate(settings_.baudRate);
    port_.setDataBits(settings_.dataBits);
    port_.setParity(settings_.parity);
    port_.setStopBits(settings_.stopBits);
    port_.setFlowControl(settings_.flowControl);
    // Not every port has modem lines (a pseudo-terminal has none); the reading goes on without them.
    if (settings_.flowControl != QSerialPort::HardwareControl) {
        // With hardware flow control the driver handles RTS itself, so it must not be set by hand.
        port_.setDataTerminalReady(settings_.dtr);
        port_.setRequestToSend(settings_.rts);
    }
    // Drops the errors left by settings the port did not accept, so they are not mistaken for
    // errors of the reading; the open still counts as successful.
    port_.clearError();
    return true;
}

void RfidReader::close() {
    if (port_.isOpen()) {
        // Bytes may be waiting whose readyRead has not been handled yet, and closing would discard
        // them. The readers of the buffer count on this, since they look at it right after
        // closing.
        readAvailable();
        port_.close();
    }
}

void RfidReader::readAvailable() {
    // Appends, since one chip number may arrive in pieces: "12" and then "34" give "1234".
    // Starting from an empty buffer is up to the caller.
    session_.RfidChipBuffer += ReceivedRfidCharacters(port_.readAll());
}

std::optional<QString> ReadChipForLocation(
    Session& session, RfidReader& reader, const std::function<void(const QString& message)>& waitForReading) {
    const QString type = session.Workstation.RfidReaderType;
    if (RfidTypeReadsOnRequest(type)) {
        // Closing may still add old bytes to the buffer, so it has to come before the clearing.
        reader.close();
        session.RfidChipBuffer.clear();
        QString error;
        if (!reader.open(&error)) {
            session.ui.message(Severity::Error,
                               rfidText(QT_TRANSLATE_NOOP("karmo::RfidReader", "Port %1 nelze otevřít: %2"))
                                   .arg(reader.settings().port, error));
            return std::nullopt;
        }
        const QString lineEnd = QStringLiteral("\r\n");
        QString message = rfidText(QT_TRANSLATE_NOOP(
                              "karmo::RfidReader",
                              "Byla-li čtečka správně nastavena a připojena před spuštěním lokalizace,")) +
                          lineEnd;
        if (type == QLatin1String("IMAX"))
            message += rfidText(QT_TRANSLATE_NOOP("karmo::RfidReader",
                                                  "přečtěte v tento okamžik čtečkou čip a klikněte na OK.")) +
                       lineEnd +
                       rfidText(QT_TRANSLATE_NOOP("karmo::RfidReader", "Program pak přečte RFID z čtečky."));
        else
            message += rfidText(QT_TRANSLATE_NOOP("karmo::RfidReader", "program přečte RFID z čtečky."));
        // The port is open during this call, and the characters of the chip are expected while it
        // lasts.
        waitForReading(message);
        reader.close();
        // Tested after the close, which has taken in the last bytes. It also means that
        // ChipFromReading gets no empty buffer for these types.
        if (session.RfidChipBuffer.isEmpty()) {
            session.ui.message(Severity::Information,
                               rfidText(QT_TRANSLATE_NOOP("karmo::RfidReader", "nic tam neni")));
            return std::nullopt;
        }
    }
    const auto chip = ChipFromReading(type, session.RfidChipBuffer);
    // The filtered text replaces the raw one, so later users of the buffer see the same number
    // that is returned.
    if (chip)
        session.RfidChipBuffer = *chip;
    return chip;
}

}  // namespace karmo
