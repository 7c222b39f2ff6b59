/*
 * Keeps a shared XML list of ordered studies on disk by treating it as lines of text, with no XML
 * parser. Adding an entry takes the lock, decodes the file to lines, drops the closing tag and an
 * older block of the same study, appends the new block and the tag, then encodes and replaces the
 * file; listing decodes without the lock. Everything rests on the fixed layout: two head lines,
 * then 15-line blocks in the order WorklistEntryLines writes them, so the offsets used in adding
 * and listing must change together with it.
 */
#include "lab/imaging_worklist.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include "core/base/paths.h"
#include "core/base/texts.h"
#include "core/output/hand_off_value.h"
#include "core/routines/routines.h"
#include "core/settings/ini_file.h"

namespace karmo {

namespace {

// Must equal the number of lines WorklistEntryLines returns: replacing an entry removes this many
// lines and the listing steps by it.
constexpr int kWorklistEntryLines = 15;
constexpr int kWorklistLockWaitMs = 15000;

const QString kWorklistDeclaration = QStringLiteral(R"(<?xml version="1.0" encoding="utf-16"?>)");
const QString kWorklistOpen = QStringLiteral("<DATASETS>");
const QString kWorklistClose = QStringLiteral("</DATASETS>");

// The four characters XML marks: & < > and ".
QString worklistEscape(const QString& value) {
    return value.toHtmlEscaped();
}

// Undoes worklistEscape. The ampersand is restored last: a typed "&lt;" is stored as "&amp;lt;"
// and must come back as "&lt;", whereas restoring the ampersand first would turn it into "<".
QString worklistUnescape(const QString& value) {
    QString out = value;
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return out;
}

// The longest value of the worklist's attributes: DICOM's long strings and person names.
constexpr qsizetype kWorklistValueLength = 64;

// One attribute line; the value made single-line and cut to its length before it is escaped, so
// that it stays on its line and no cut falls inside an escape.
QString worklistAttribute(const char* tag, const char* name, const QString& value) {
    // The value is joined on after the placeholders are filled, so a percent sign followed by a
    // digit in a name is not taken for a placeholder.
    return QStringLiteral(R"(    <ATTRIBUTE TAG="%1" TEXT="%2">)")
               .arg(QLatin1String(tag), QLatin1String(name)) +
           worklistEscape(HandOffValue(value, kWorklistValueLength)) + QStringLiteral("</ATTRIBUTE>");
}

// Also the search key of AddWorklistEntry: because the whole line is compared, study 12 does not
// match study 123.
QString worklistAccessionLine(int accession) {
    return worklistAttribute("0008,0050", "AccessionNumber", QString::number(accession));
}

// The text between the first ">" and the first "</" of a line.
QString worklistValue(const QString& line) {
    // The opening tag holds no ">" of its own and those of the value are escaped, so the first one
    // ends the tag. A line without both marks, or with nothing between them, gives an empty text.
    const qsizetype open = line.indexOf(u'>');
    const qsizetype close = line.indexOf(QStringLiteral("</"));
    if (open < 0 || close < 0 || close <= open)
        return {};
    return worklistUnescape(line.mid(open + 1, close - open - 1));
}

QString worklistLockFailedText(const QString& path) {
    return tr("Worklist %1 je právě zapisován z jiného počítače. Zkuste to znovu.")
        .arg(QDir::toNativeSeparators(path));
}

// Reads the file's lines: an empty list when it does not exist.
std::optional<QStringList> readWorklist(const QString& path, QString* error) {
    QFile file(path);
    if (!file.exists())
        return QStringList();
    if (!file.open(QIODevice::ReadOnly)) {
        *error = tr("Soubor %1 nelze přečíst: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return std::nullopt;
    }
    const auto lines = DecodeWorklist(file.readAll());
    if (!lines)
        *error = WorklistMalformedText();
    return lines;
}

// The bytes go to a temporary file that takes the real name only in commit, so a failed or short
// write leaves the old worklist in place.
bool writeWorklist(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit())
        return true;
    *error = tr("Soubor %1 nelze zapsat: %2").arg(QDir::toNativeSeparators(path), out.errorString());
    return false;
}

}  // namespace

QString WorklistMalformedText() {
    return tr("Soubor worklistu má nesprávný formát.");
}

QStringList WorklistEntryLines(const WorklistEntry& e) {
    const QString yyyymmdd = QStringLiteral("yyyyMMdd");
    return {
        QStringLiteral("  <DATASET>"),
        worklistAccessionLine(e.accession),
        worklistAttribute("0008,0090", "Refering Physicians Name", RemoveDiacritics(e.performer)),
        QStringLiteral(R"(    <ATTRIBUTE TAG="0008,1030" TEXT="Study Description"></ATTRIBUTE>)"),
        worklistAttribute("0010,0010", "PatientName",
                          RemoveDiacritics(e.ownerSurname + u'^' + e.ownerFirstName)),
        worklistAttribute("0010,1001", "Other Patient Names", RemoveDiacritics(e.animalName)),
        worklistAttribute("0010,0020", "PatientID", QString::number(e.patientId)),
        worklistAttribute("0010,0030", "PatientBirthDate", e.birthDate.toString(yyyymmdd)),
        worklistAttribute("0019,10F0", "Druh", RemoveDiacritics(e.species)),
        worklistAttribute("0019,10F1", "Rasa", RemoveDiacritics(e.breed)),
        worklistAttribute("0019,10F2", "Barva", RemoveDiacritics(e.colour)),
        worklistAttribute("0019,10F3", "Pohlavi", RemoveDiacritics(e.sex)),
        worklistAttribute("0038,0020", "Admitting Date", e.admitted.toString(yyyymmdd)),
        worklistAttribute("0038,0021", "Admitting Time", e.admittingTime),
        QStringLiteral("  </DATASET>"),
    };
}

QByteArray EncodeWorklist(const QStringList& lines) {
    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + "\r\n";
    // Each byte of text gets a zero byte after it, so "A" becomes 41 00; ten bytes of text make 22
    // bytes of file with the mark.
    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + 2 * text.size());
    for (const char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// Takes the low byte of each unit after the mark. A file of only FF FE is valid and gives no
// lines, which is how an emptied worklist reads as a new one.
std::optional<QStringList> DecodeWorklist(const QByteArray& bytes) {
    if (bytes.size() < 2 || bytes.size() % 2 != 0 || quint8(bytes[0]) != 0xFF || quint8(bytes[1]) != 0xFE)
        return std::nullopt;
    QByteArray text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 2; i < bytes.size(); i += 2)
        text += bytes[i];
    // Lines end at CR LF, a lone CR or a lone LF; a final break makes no empty last line.
    QStringList lines;
    QByteArray line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines << QString::fromUtf8(line);
            line.clear();
            // CR LF counts as one break, so the LF is skipped; otherwise every line of such a file
            // would be followed by an empty one and the fixed offsets would miss.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.isEmpty())
        lines << QString::fromUtf8(line);
    return lines;
}

QString WorklistPath(const Paths& paths) {
    IniFile ini(paths.iniFile());
    if (ini.exists()) {
        const QString file = ini.readString(QStringLiteral("settings"), QStringLiteral("AgfaFile"));
        if (!file.trimmed().isEmpty())
            return file;
    }
    return paths.file(QStringLiteral("temp/worklist.xml"));
}

WorklistResult AddWorklistEntry(const QString& path, const WorklistEntry& entry) {
    // The folder must exist first, since the lock file is created in it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Held until the function returns, so another workstation taking the same lock cannot change
    // the file between the read and the write.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(kWorklistLockWaitMs))
        return {WorklistOutcome::FileFailed, worklistLockFailedText(path)};
    QString error;
    auto read = readWorklist(path, &error);
    if (!read)
        return {error == WorklistMalformedText() ? WorklistOutcome::Malformed : WorklistOutcome::FileFailed,
                error};
    QStringList lines = *read;
    if (lines.isEmpty()) {
        lines << kWorklistDeclaration << kWorklistOpen;
    } else {
        const qsizetype close = lines.indexOf(kWorklistClose);
        if (close < 0)
            return {WorklistOutcome::Malformed, WorklistMalformedText()};
        lines.resize(close);
        const qsizetype at = lines.indexOf(worklistAccessionLine(entry.accession));
        if (at >= 1) {
            const qsizetype first = at - 1;
            const qsizetype idLine = at + 5;
            if (idLine < lines.size() && worklistValue(lines[idLine]) != QString::number(entry.patientId))
                return {WorklistOutcome::OtherPatient,
                        tr("Toto číslo vyšetření je ve worklistu u jiného pacienta!")};
            lines.remove(first, std::min<qsizetype>(kWorklistEntryLines, lines.size() - first));
        }
    }
    lines << WorklistEntryLines(entry) << kWorklistClose;
    if (!writeWorklist(path, EncodeWorklist(lines), &error))
        return {WorklistOutcome::FileFailed, error};
    return {WorklistOutcome::Written, {}};
}

std::optional<QString> WorklistListing(const QString& path, QString* error) {
    const auto lines = readWorklist(path, error);
    if (!lines)
        return std::nullopt;
    if (lines->isEmpty())
        return tr("worklist je prázdný");
    QString text;
    const QStringList& l = *lines;
    for (qsizetype at = 3; at < l.size() - 2; at += kWorklistEntryLines) {
        const auto value = [&](int offset) {
            return at + offset < l.size() ? worklistValue(l[at + offset]) : QString();
        };
        text += PadRight(value(0), 8, u' ') + u' ' + PadRight(value(1), 22, u' ') + u' ' +
                PadRight(value(3).replace(u'^', u' '), 24, u' ') + u' ' + value(7) + u' ' + value(8) + u' ' +
                value(9) + u' ' + value(10) + QStringLiteral("\r\n");
    }
    return text;
}

// Needs no read, so it also resets a file that can no longer be decoded.
WorklistResult EmptyWorklist(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(kWorklistLockWaitMs))
        return {WorklistOutcome::FileFailed, worklistLockFailedText(path)};
    QString error;
    if (!writeWorklist(path, QByteArray("\xFF\xFE", 2), &error))
        return {WorklistOutcome::FileFailed, error};
    return {WorklistOutcome::Written, {}};
}

}  // namespace karmo
