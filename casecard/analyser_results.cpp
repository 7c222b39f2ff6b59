/*
 * Turns an analyser's fixed-column text file into records, then into a readable listing or the
 * text for one patient or result. ParseAnalyserResults comes first: a line starting with RI or RO
 * opens a record and the lines after it belong to that record until the next header. One bad
 * header refuses the whole file, so a caller has to look at the error before using the records.
 * AnalyserListing and MatchAnalyserResults both skip calibration records and format result lines
 * through AnalyserLineText.
 */
#include "casecard/analyser_results.h"

#include <QByteArrayList>

#include "core/base/texts.h"
#include "core/routines/routines.h"
#include "core/routines/text_codec.h"

namespace karmo {

namespace {

const QLatin1String kAnalyserAssociated("Associated result:");
const QLatin1String kAnalyserNoRange("(00000-00000)");
// A header must reach the type letter; a line that ends inside the result id would give a
// part of an id that might match another one.
constexpr int kHeaderMinLength = 37;
constexpr int kResultIdFirst = 113;
constexpr int kResultIdLast = 119;

// Columns first..last (from 1) of the line; a short line gives what it has.
QString analyserColumns(const QString& line, int first, int last) {
    // Columns 23 to 24, for example, are mid(22, 2). A range wholly past the end gives an empty
    // string.
    return line.mid(first - 1, last - first + 1);
}

bool isAnalyserHeader(const QString& line) {
    return line.startsWith(QLatin1String("RI")) || line.startsWith(QLatin1String("RO"));
}

// A file that cannot be used gives no records at all, only the reason.
AnalyserFile analyserRefused(const QString& reason) {
    AnalyserFile file;
    file.error = reason;
    return file;
}

bool analyserTwoDigits(const QString& field) {
    return field.size() == 2 && field[0].isDigit() && field[1].isDigit();
}

}  // namespace

QString AnalyserRecord::dateText() const {
    // The century is fixed: year field "26" becomes 2026. dateTime() parses this same text, so the
    // two formats have to change together.
    return day + QLatin1Char('.') + month + QLatin1String(".20") + year + QLatin1Char(' ') + hour +
           QLatin1Char(':') + minute + QLatin1Char(':') + second;
}

QDateTime AnalyserRecord::dateTime() const {
    return QDateTime::fromString(dateText(), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

AnalyserFile ParseAnalyserResults(const QByteArray& bytes) {
    AnalyserFile file;
    // A zero byte does not occur in text of this encoding, so one is enough to refuse the file.
    if (bytes.contains('\0'))
        return analyserRefused(karmo::tr("Soubor výsledků není textový soubor."));
    QByteArrayList raw = bytes.split('\n');
    // A final line break leaves an empty piece after the split, which is not a line of the file.
    // Other blank lines are kept and counted.
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();
    int lineNo = 0;
    for (QByteArray bytesOfLine : raw) {
        ++lineNo;
        // The carriage return must go before the length checks; left on, it would make a header of
        // 118 characters pass as a full 119.
        if (bytesOfLine.endsWith('\r'))
            bytesOfLine.chop(1);
        // Windows-1250 uses one byte for each character, so the columns counted in the decoded
        // line match those of the file.
        const QString line = DecodeCp1250(bytesOfLine);
        if (!isAnalyserHeader(line)) {
            // Lines before the first header have no record to join and are kept apart for the
            // listing.
            if (file.records.isEmpty())
                file.leadingLines.append(line);
            else
                file.records.last().lines.append(line);
            continue;
        }
        // A header of 37 to 112 characters is accepted and simply has no result id; 113 to 118
        // would cut the id short and is refused; from 119 on the id is complete.
        const bool cutInResultId = line.size() >= kResultIdFirst && line.size() < kResultIdLast;
        if (line.size() < kHeaderMinLength || cutInResultId) {
            return analyserRefused(
                karmo::tr("Soubor výsledků je poškozen: hlavička výsledku na řádku %1 je neúplná.")
                    .arg(lineNo));
        }
        AnalyserRecord r;
        r.lineNo = lineNo;
        r.patientId = analyserColumns(line, 3, 22).trimmed();
        r.year = analyserColumns(line, 23, 24);
        r.month = analyserColumns(line, 25, 26);
        r.day = analyserColumns(line, 27, 28);
        r.hour = analyserColumns(line, 29, 30);
        r.minute = analyserColumns(line, 31, 32);
        r.second = analyserColumns(line, 33, 34);
        r.typeLetter = line.at(36);
        r.resultId = analyserColumns(line, kResultIdFirst, kResultIdLast).trimmed();
        // The marker stands for no result id. Clearing it keeps the record from being matched by
        // that text.
        if (r.resultId == QLatin1String("$EMPTY$"))
            r.resultId.clear();
        const bool digits = analyserTwoDigits(r.year) && analyserTwoDigits(r.month) &&
                            analyserTwoDigits(r.day) && analyserTwoDigits(r.hour) &&
                            analyserTwoDigits(r.minute) && analyserTwoDigits(r.second);
        // Each field must be two digits, and the whole must be a real date and time: 31.02. passes
        // the first test and fails the second. Calibration records are let through with any date,
        // since the listing and the matching skip them.
        if (!r.calibration() && (!digits || !r.dateTime().isValid())) {
            return analyserRefused(
                karmo::tr("Soubor výsledků je poškozen: hlavička výsledku na řádku %1 má neplatné datum.")
                    .arg(lineNo));
        }
        file.records.append(r);
    }
    return file;
}

QString AnalyserKnownTypeName(QChar letter) {
    static const struct {
        char letter;
        const char* name;
    } names[] = {
        {'A', "Catalyst Dx"},
        {'C', "VetTest Analyzer and VetStat Chemistry Results"},
        {'F', "LaserCyte Parameters Results"},
        {'G', "Buffy Coat Graph"},
        {'H', "Hematology Parameters Results"},
        {'L', "VetLyte Results"},
        {'N', "Notes Message"},
        {'P', "SNAPshot Dx"},
        {'R', "ProCyte Dx"},
        {'S', "Offline SNAP Messages"},
        {'T', "SNAP Reader Results"},
        {'U', "VetLab UA Results"},
        {'X', "Hematology Expert Text"},
        {'Y', "Buffy Coat Errors"},
        {'Z', "Coag Dx"},
    };
    // Letters are compared with their case, so a lower-case letter or a null QChar finds nothing
    // and gives an empty name.
    for (const auto& n : names)
        if (letter == QLatin1Char(n.letter))
            return QLatin1String(n.name);
    return {};
}

QString AnalyserResultTypeName(QChar letter) {
    const QString name = AnalyserKnownTypeName(letter);
    return name.isEmpty() ? karmo::tr("neznámý výsledek") : name;
}

// Compares the value with up to two ranges and gives a minus below or a plus above for each. A
// value equal to a limit gets no flag, and an empty limit is not tested. With 13 against
// (00005-00010) and second limits 4 and 12 the result is "++".
QString AnalyserRangeFlags(const QString& value, const QString& range) {
    if (range.isEmpty())
        return {};
    const double v = ParseFloatLenient(value);
    QString low, high;
    const qsizetype open = range.indexOf(QLatin1Char('('));
    const qsizetype close = range.indexOf(QLatin1Char(')'));
    // The bracketed range is split at its first dash; without a dash the whole inside is the lower
    // limit and there is no upper one.
    if (close >= 0) {
        const QString inner = range.mid(open + 1, close - open - 1);
        const qsizetype dash = inner.indexOf(QLatin1Char('-'));
        low = dash >= 0 ? inner.left(dash) : inner;
        high = dash >= 0 ? inner.mid(dash + 1) : QString();
    }
    // The second range has no brackets and is found by position: the first takes 13 characters,
    // then come 10 for the lower and 10 for the upper limit. The offsets hold only when the text
    // begins with the opening bracket.
    const QString low2 = range.mid(13, 10).trimmed();
    const QString high2 = range.mid(23, 10).trimmed();
    QString flag;
    if (!low.isEmpty() && v < ParseFloatLenient(low))
        flag = QStringLiteral("-");
    if (!high.isEmpty() && v > ParseFloatLenient(high))
        flag = QStringLiteral("+");
    // The second range appends its flag, while the first assigns, so the first range's flag stays
    // in front.
    if (!low2.isEmpty() && v < ParseFloatLenient(low2))
        flag += QLatin1Char('-');
    if (!high2.isEmpty() && v > ParseFloatLenient(high2))
        flag += QLatin1Char('+');
    return flag;
}

QString AnalyserLineText(const QString& line) {
    // The type letter is in column 20, after the 18 characters of the caption and one more. A line
    // too short for it passes a null QChar, which is shown as an unknown result.
    if (line.left(18) == kAnalyserAssociated)
        return kAnalyserAssociated + QLatin1Char(' ') +
               AnalyserResultTypeName(line.size() >= 20 ? line.at(19) : QChar());
    const QString name = analyserColumns(line, 1, 6).trimmed();
    const QString shown = analyserColumns(line, 7, 13).trimmed();
    QString unit = analyserColumns(line, 14, 20).trimmed();
    // A unit such as "?mol/L" is shown as "umol/L".
    unit.replace(QLatin1Char('?'), QLatin1Char('u'));
    const QString range = analyserColumns(line, 21, 33).trimmed();
    // A range of zeros means no range. Compared as it stands, it would mark any positive value as
    // too high.
    if (range == kAnalyserNoRange)
        return name + shown + QLatin1Char(' ') + unit;
    // The value is compared from column 8 but shown from column 7, so a character in column 7 is
    // displayed without entering the number. The flags get columns 21 to 53, which hold both
    // ranges.
    return name + shown + QLatin1Char(' ') + unit + QLatin1Char(' ') + range +
           AnalyserRangeFlags(analyserColumns(line, 8, 13).trimmed(),
                              analyserColumns(line, 21, 53).trimmed());
}

QStringList AnalyserListing(const AnalyserFile& file) {
    QStringList out;
    // An associated result is followed by a blank line to set it apart from the next one.
    const auto addLine = [&out](const QString& line) {
        out.append(AnalyserLineText(line));
        if (line.left(18) == kAnalyserAssociated)
            out.append(QString());
    };
    for (const QString& line : file.leadingLines)
        addLine(line);
    for (const AnalyserRecord& r : file.records) {
        if (r.calibration())
            continue;
        out.append(QString());
        // The ids are cut and then padded to 10 and 15 characters, so the captions after them line
        // up from record to record.
        out.append(karmo::tr("ID vyšetření: ") + PadRight(r.resultId.left(10), 10, QLatin1Char(' ')) +
                   karmo::tr("Pacient ID: ") + PadRight(r.patientId.left(15), 15, QLatin1Char(' ')) +
                   karmo::tr("Datum: ") + r.dateText());
        out.append(karmo::tr("Typ: ") + AnalyserResultTypeName(r.typeLetter));
        for (const QString& line : r.lines)
            addLine(line);
    }
    return out;
}

AnalyserMatch MatchAnalyserResults(const AnalyserFile& file, const QString& typed) {
    AnalyserMatch m;
    for (const AnalyserRecord& r : file.records) {
        if (r.calibration())
            continue;
        // The typed text is compared exactly, with no trimming here. A record without a result id
        // can match by patient id only.
        const bool byResultId = !r.resultId.isEmpty() && r.resultId == typed;
        if (!byResultId && r.patientId != typed)
            continue;
        // Several records may match: their lines are all collected in file order, while the name
        // and date are overwritten and end up as those of the last match. The result id takes
        // precedence over the patient id in choosing the name.
        m.found = true;
        m.name = byResultId ? QStringLiteral("VetLab ID:") + typed : QStringLiteral("VetTest-krev");
        m.dateText = r.dateText();
        m.dateTime = r.dateTime();
        for (const QString& line : r.lines)
            m.text += AnalyserLineText(line) + QStringLiteral("\r\n");
    }
    return m;
}

}  // namespace karmo
