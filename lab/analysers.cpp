/*
 * Turns the raw bytes of three analysers into the fields of the result dialog and reads the port
 * settings from the ini file. SerialAnalyserRecord() decodes everything received so far, asks
 * analyserRecordComplete() whether the record is whole and only then hands it to the layout
 * function of that analyser. Two layouts cut fixed columns, the HM5 one looks for line beginnings.
 * ReadAnalyserPort() is independent of this path, but the data length it reads decides when an
 * ARKRAY record is complete. No state is kept between calls.
 */
#include "lab/analysers.h"

#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>

#include "core/routines/text_codec.h"
#include "core/settings/ini_file.h"

namespace karmo {

namespace {

const QString kAnalyserLineEnd = QStringLiteral("\r\n");

// The characters from `position` (counted from 1) on, `length` of them; fewer at the text's end.
QString analyserField(const QString& text, int position, int length) {
    // The layouts count columns from 1 while mid() counts from 0: position 42 with length 2 reads
    // indexes 41 and 42.
    return text.mid(position - 1, length);
}

QString analyserTrimRight(QString text) {
    // Only blanks are cut; tabs and line ends stay.
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

QString analyserTrimLeft(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    return text.mid(start);
}

// A part of a date or time: its digits when it is `width` digits, else blanks, so that the text
// fails the date check at saving instead of passing as another date.
QString analyserDigits(const QString& part, int width) {
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    if (part.size() == width && digits.match(part).hasMatch())
        return part;
    // The blanks keep the width, so the separators stay in place: a day of "7" with month "05" and
    // year "2024" gives "  .05.2024".
    return QString(width, u' ');
}

QString analyserDate(const QString& day, const QString& month, const QString& year) {
    return analyserDigits(day, 2) + u'.' + analyserDigits(month, 2) + u'.' + analyserDigits(year, 4);
}

QString analyserTime(const QString& hour, const QString& minute) {
    return analyserDigits(hour, 2) + u':' + analyserDigits(minute, 2);
}

// Cuts the record by fixed columns. The date is sent year first: with 2024 at 34, 05 at 39 and 17
// at 42 the result is "17.05.2024".
AnalyserFields arkrayFields(const QString& record) {
    AnalyserFields f;
    f.date = analyserDate(analyserField(record, 42, 2), analyserField(record, 39, 2),
                          analyserField(record, 34, 4));
    const QString time = analyserField(record, 45, 5);
    // Needs five characters with a colon in the middle: "14:05" splits into "14" and "05".
    // Anything else passes empty parts, which analyserDigits() turns into "  :  ".
    f.time =
        time.size() == 5 && time[2] == u':' ? analyserTime(time.left(2), time.mid(3)) : analyserTime({}, {});
    // The stored name is Czech whatever the language of the program.
    f.name = QStringLiteral(" moč: ") + analyserTrimRight(analyserField(record, 65, 11));
    // The seventh field starts two characters later than the stride gives.
    static const int positions[] = {78, 103, 128, 153, 178, 203, 230, 255, 280, 305};
    // Each slot gives a line even when it is blank, so the text has ten lines for every record.
    for (int position : positions)
        f.text += analyserTrimRight(analyserField(record, position, 24)) + kAnalyserLineEnd;
    f.replaceText = true;
    return f;
}

// Works by line beginnings instead of columns, so the order and number of the other lines do not
// matter. A record without a date or time line leaves that field unset, unlike the blank date the
// ARKRAY layout gives.
AnalyserFields hm5Fields(const QString& record) {
    AnalyserFields f;
    f.name = QStringLiteral("hematologie HM5");
    f.clearTemplate = true;
    bool copying = false;
    for (const QString& line : AnalyserLines(record)) {
        if (line.startsWith(QLatin1String("Test date"))) {
            // Collecting the digits makes the separators irrelevant: "Test date: 2024-05-17"
            // becomes "20240517", from which year, month and day are cut as 0-3, 4-5 and 6-7.
            QString digits;
            for (QChar c : line)
                if (c >= u'0' && c <= u'9')
                    digits += c;
            f.date = analyserDate(digits.mid(6, 2), digits.mid(4, 2), digits.left(4));
        }
        if (line.startsWith(QLatin1String("Test time"))) {
            QString digits;
            for (QChar c : line)
                if (c >= u'0' && c <= u'9')
                    digits += c;
            // Only the first four digits count, so seconds are dropped: "14:05:33" gives "140533"
            // and then "14:05".
            f.time = analyserTime(digits.left(2), digits.mid(2, 2));
        }
        // The switches are set before the line is added, so the "Param" line itself is copied and
        // the "Flags" line is not.
        if (line.startsWith(QLatin1String("Param")))
            copying = true;
        if (line.startsWith(QLatin1String("Flags")))
            copying = false;
        if (copying)
            f.text += line + kAnalyserLineEnd;
    }
    return f;
}

AnalyserFields vs2Fields(const QString& record) {
    AnalyserFields f;
    f.name = QStringLiteral("biochemie VS2");
    f.clearTemplate = true;
    const QStringList lines = AnalyserLines(record);
    // Date and time stand in the third line; with fewer lines both stay unset.
    if (lines.size() >= 3) {
        const QString& line = lines[2];
        static const QStringList months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        // For a line beginning "17 May 2024" the month is read from columns 4 to 6, found at index
        // 4 and written as "05", giving "17.05.2024".
        const qsizetype month = months.indexOf(analyserField(line, 4, 3));
        // A month not in the table is left out of the date, which then fails at saving.
        f.date =
            analyserDate(analyserField(line, 1, 2),
                         month < 0 ? QString() : QStringLiteral("%1").arg(month + 1, 2, 10, QLatin1Char('0')),
                         analyserField(line, 8, 4));
        const QString time = analyserField(line, 26, 5);
        f.time = time.size() == 5 && time[2] == u':' ? analyserTime(time.left(2), time.mid(3))
                                                     : analyserTime({}, {});
    }
    // The results begin at the ninth line and the last two lines are left out: of 12 lines,
    // indexes 8 and 9 are copied. The size is signed, so a short record makes the bound small or
    // negative and the loop does not run. Column 15 between name and value is skipped.
    for (qsizetype n = 8; n < lines.size() - 2; ++n)
        f.text += analyserField(lines[n], 1, 14) + analyserTrimLeft(analyserField(lines[n], 16, 15)) +
                  kAnalyserLineEnd;
    return f;
}

// A whole number of the section: the default when the key is missing or empty, nothing when its
// text is not a number (the setting then stays as it was).
std::optional<int> analyserSetting(const IniFile& ini, const QString& section, const char* key,
                                   int defaultValue) {
    const QString text = ini.readString(section, QLatin1String(key)).trimmed();
    if (text.isEmpty())
        return defaultValue;
    bool ok = false;
    // A failed conversion also returns 0, so only the flag tells a written "0" from text that is
    // not a number.
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool analyserRecordComplete(Analyser analyser, const QString& record, int dataLength) {
    switch (analyser) {
        case Analyser::Arkray:
            // The length must be above 0, or a record would count as complete before its first
            // character.
            return dataLength > 0 && record.size() == dataLength;
        case Analyser::AbaxisHm5:
            // Nothing after this mark is needed, because hm5Fields() stops copying at the line
            // that starts with "Flags".
            return record.contains(QLatin1String("Flags:"));
        case Analyser::AbaxisVs2:
            return record.contains(QChar(26));
    }
    return false;
}

}  // namespace

// The strings are used as ini section names by ReadAnalyserPort(), so changing one cuts the
// analyser off from its existing settings.
QString AnalyserName(Analyser analyser) {
    switch (analyser) {
        case Analyser::Arkray:
            return QStringLiteral("ARKRAY");
        case Analyser::AbaxisHm5:
            return QStringLiteral("ABAXIS_HM5");
        case Analyser::AbaxisVs2:
            return QStringLiteral("ABAXIS_VS2");
    }
    return {};
}

// Empty lines in the middle are kept, which the VS2 layout relies on as it addresses lines by
// index: "a\r\n\r\nb\n" gives "a", "" and "b".
QStringList AnalyserLines(const QString& text) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines << line;
            line.clear();
            // Takes the LF of a CR LF pair along, which would otherwise add an empty line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

std::optional<AnalyserFields> SerialAnalyserRecord(Analyser analyser, const QByteArray& received, int dataLength) {
    // One byte is one character of the analyser's code page.
    const QString record = DecodeCp1250(received);
    // Called again on each arrival with all bytes so far, so an incomplete record is the usual
    // answer and not an error.
    if (!analyserRecordComplete(analyser, record, dataLength))
        return std::nullopt;
    switch (analyser) {
        case Analyser::Arkray:
            return arkrayFields(record);
        case Analyser::AbaxisHm5:
            return hm5Fields(record);
        case Analyser::AbaxisVs2:
            return vs2Fields(record);
    }
    return std::nullopt;
}

AnalyserPortChoice ReadAnalyserPort(const IniFile& ini, Analyser analyser,
                                    const AnalyserPortSettings& current, const QStringList& serialDevices) {
    const QString section = AnalyserName(analyser);
    AnalyserPortChoice choice;
    // Starting from the current values means that each setting below only has to be assigned when
    // its text is acceptable.
    choice.settings = current;
    const QString port = ini.readString(section, QStringLiteral("port")).trimmed();
    if (port.isEmpty())
        return choice;  // not set up
    if (port.contains(u'/')) {
        choice.settings.portName = port;
    } else {
        bool number = false;
        const int n = port.toInt(&number);
        // Device numbers start at 1, so "0" is refused, and so is a name such as "COM3", which is
        // not a number.
        if (!number || n < 1) {
            choice.outcome = AnalyserSetUp::Refused;
            return choice;
        }
#ifdef Q_OS_WIN
        choice.settings.portName = QStringLiteral("COM%1").arg(n);
#else
        // A device the workstation lacks keeps the name the user knows; opening it then fails.
        choice.settings.portName =
            n <= serialDevices.size() ? serialDevices[n - 1] : QStringLiteral("COM%1").arg(n);
#endif
    }
    AnalyserPortSettings& s = choice.settings;
    // The fallback 0 is not in the table of rates, so text that is not a number leaves the rate
    // alone, while a missing key gives 2400.
    const int baud = analyserSetting(ini, section, "BaudRate", 2400).value_or(0);
    static const int rates[] = {1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600};
    if (std::find(std::begin(rates), std::end(rates), baud) != std::end(rates))
        s.baudRate = baud;
    switch (analyserSetting(ini, section, "DataBits", 8).value_or(0)) {
        case 5:
            s.dataBits = QSerialPort::Data5;
            break;
        case 6:
            s.dataBits = QSerialPort::Data6;
            break;
        case 7:
            s.dataBits = QSerialPort::Data7;
            break;
        case 8:
            s.dataBits = QSerialPort::Data8;
            break;
        default:
            break;
    }
    // The fallback is -1 here because 0 is a valid choice, no parity; with 0 an unreadable value
    // would switch parity off.
    switch (analyserSetting(ini, section, "Parity", 0).value_or(-1)) {
        case 0:
            s.parity = QSerialPort::NoParity;
            break;
        case 1:
            s.parity = QSerialPort::EvenParity;
            break;
        case 2:
            s.parity = QSerialPort::OddParity;
            break;
        default:
            break;
    }
    // Read as text because "1.5" is not a whole number and analyserSetting() would reject it.
    const QString stop = ini.readString(section, QStringLiteral("StopBits"), QStringLiteral("1")).trimmed();
    if (stop == QLatin1String("1"))
        s.stopBits = QSerialPort::OneStop;
    else if (stop == QLatin1String("1.5"))
        s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == QLatin1String("2"))
        s.stopBits = QSerialPort::TwoStop;
    if (analyser == Analyser::Arkray)
        s.dataLength = analyserSetting(ini, section, "DataLen", 0).value_or(0);
    // Ready depends on the port name alone; rejected line settings do not turn it into a refusal.
    choice.outcome = AnalyserSetUp::Ready;
    return choice;
}

QStringList WorkstationSerialDevices() {
    QStringList devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices << info.systemLocation();
    // Sorting makes the numbers independent of the order of enumeration. The order is by text, so
    // a name ending in "S10" comes before one ending in "S2".
    std::sort(devices.begin(), devices.end());
    return devices;
}

}  // namespace karmo
