/*
 * Passes the session's current patient to an external ECG program and opens DICOM studies in an
 * external viewer. StartEcgProgram copies the session's values into an EcgPatient, and the builder
 * functions turn that copy into file bytes or arguments without touching the disk or the session.
 * Where a program reads its data from a file, that file is written first and the program started
 * last, so that it finds the new patient there. Command lines from the ini file go through
 * SplitCommandLine, which yields the program first and its arguments after it.
 */
#include "casecard/ecg_handoff.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/output/hand_off_value.h"
#include "core/routines/routines.h"
#include "core/routines/text_codec.h"
#include "core/settings/ini_file.h"

namespace karmo {

namespace {

const QChar kMiddleDot(0x00B7);

// A blank inside a field becomes the same middle dot that BtlArguments puts between fields, so
// "border collie" goes out as "border·collie".
QString dotted(const QString& name) {
    QString s = HandOffValue(name);
    s.replace(QLatin1Char(' '), kMiddleDot);
    return s;
}

// Writes a whole file in place of the old one; false when it cannot.
bool writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The result of write needs no test here: QSaveFile remembers a write error, and commit then
    // returns false and leaves the old file in place.
    f.write(bytes);
    return f.commit();
}

// The folder part of a program path: everything up to its last "\" or "/".
QString folderOf(const QString& program) {
    // lastIndexOf gives -1 for an absent separator, so max picks the later one present and stays
    // -1 only when there is none. "C:\ecg\run.exe" gives "C:\ecg\", while "run.exe" gives an empty
    // folder.
    const qsizetype cut =
        std::max(program.lastIndexOf(QLatin1Char('\\')), program.lastIndexOf(QLatin1Char('/')));
    return cut < 0 ? QString() : program.left(cut + 1);
}

}  // namespace

EcgPatient EcgPatientOf(const Session& s) {
    EcgPatient p;
    p.patientId = s.CurrentPatient.Id;
    p.ownerSurname = s.CurrentOwner.Surname;
    p.ownerFirstName = s.CurrentOwner.FirstName;
    p.species = s.CurrentPatient.Species;
    p.breed = s.CurrentPatient.Breed;
    p.name = s.CurrentPatient.Name;
    p.birthDate = s.CurrentPatient.BirthDate;
    p.sex = s.CurrentPatient.Sex;
    p.userName = s.CurrentUser.UserName;
    return p;
}

// There is no escape for a quote, so an argument cannot contain one, and an unclosed quote runs to
// the end of the line. Blank input gives an empty list, which callers must rule out before taking
// the program from it.
QStringList SplitCommandLine(const QString& commandLine) {
    QStringList parts;
    QString word;
    bool quoted = false, inWord = false;
    for (const QChar c : commandLine) {
        // The quote itself is dropped but marks a word as begun: "" yields an empty argument
        // instead of nothing, and /p="a b" yields the single word /p=a b.
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord)
                parts.append(word);
            word.clear();
            inWord = false;
        } else {
            word.append(c);
            inWord = true;
        }
    }
    if (inWord)
        parts.append(word);
    return parts;
}

QList<QPair<QString, QString>> SitosRunKeys(const EcgPatient& p) {
    return {{QStringLiteral("ID"), QString::number(p.patientId)},
            {QStringLiteral("prijmeni"), HandOffValue(p.ownerSurname)},
            {QStringLiteral("jmeno"), HandOffValue(p.ownerFirstName)},
            {QStringLiteral("Druh"), HandOffValue(p.species)},
            {QStringLiteral("Plemeno"), HandOffValue(p.breed)},
            {QStringLiteral("JmenoZv"), HandOffValue(p.name)},
            {QStringLiteral("Narozen"), HandOffValue(p.birthDate)},
            {QStringLiteral("Vaha"), QString()},
            {QStringLiteral("Prohlizej"), QStringLiteral("A")}};
}

// Splits the file into lines, edits them and joins them again. The index section is the header,
// sectionEnd is one past the section's last line, and insertAt is where the next missing key goes;
// each insertion must move the last two along.
QByteArray SitosRunIni(const QByteArray& existing, const EcgPatient& p) {
    // Lines with their endings kept, so that the rest of the file stays byte for byte.
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < existing.size()) {
        const qsizetype nl = existing.indexOf('\n', start);
        // A last line without a newline runs to the end of the data and is kept without one.
        const qsizetype end = nl < 0 ? existing.size() : nl + 1;
        lines.append(existing.mid(start, end - start));
        start = end;
    }
    // Added lines follow the file's own style: CR LF if it occurs anywhere or if there is no
    // newline at all, as in an empty file, otherwise a bare LF.
    const QByteArray eol(existing.contains("\r\n") || !existing.contains('\n') ? "\r\n" : "\n");
    const auto body = [](const QByteArray& line) { return line.trimmed(); };
    const auto isSection = [&](const QByteArray& line) { return body(line).startsWith('['); };

    int section = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (body(lines[i]).compare("[run]", Qt::CaseInsensitive) == 0) {
            section = i;
            break;
        }
    if (section < 0) {
        // Without this ending the new header would be glued to the file's last line.
        if (!lines.isEmpty() && !lines.last().endsWith('\n'))
            lines.last().append(eol);
        lines.append("[run]" + eol);
        section = int(lines.size()) - 1;
    }
    int sectionEnd = section + 1;
    while (sectionEnd < lines.size() && !isSection(lines[sectionEnd]))
        ++sectionEnd;
    // New keys go after the section's last non-blank line.
    int insertAt = sectionEnd;
    // With "[run]", "ID=1", "" and "[x]" at 0 to 3, sectionEnd is 3 and insertAt moves back to 2,
    // so a new key lands before the blank line. It stops at section + 1, never above the header.
    while (insertAt > section + 1 && body(lines[insertAt - 1]).isEmpty())
        --insertAt;

    for (const auto& [key, value] : SitosRunKeys(p)) {
        const QByteArray keyBytes = key.toLatin1();
        const QByteArray line = keyBytes + '=' + EncodeCp1250(value);
        bool found = false;
        for (int i = section + 1; i < sectionEnd; ++i) {
            const QByteArray b = body(lines[i]);
            const qsizetype eq = b.indexOf('=');
            // The whole name left of "=" must match, ignoring case and blanks around it, so a line
            // such as ";ID=1" is not taken for ID.
            if (eq > 0 && b.left(eq).trimmed().compare(keyBytes, Qt::CaseInsensitive) == 0) {
                // A replaced line keeps its own ending, even in a file that mixes both kinds; only
                // a last line without one receives eol.
                QByteArray ending = eol;
                if (lines[i].endsWith("\r\n"))
                    ending = "\r\n";
                else if (lines[i].endsWith('\n'))
                    ending = "\n";
                lines[i] = line + ending;
                found = true;
                break;
            }
        }
        if (!found) {
            // The line before can be the unterminated end of the file, possibly the header itself,
            // and would otherwise run into the new key.
            if (insertAt > 0 && !lines[insertAt - 1].endsWith('\n'))
                lines[insertAt - 1].append(eol);
            lines.insert(insertAt, line + eol);
            ++insertAt;
            ++sectionEnd;
        }
    }
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l;
    return out;
}

// The names travel as one argument. Id 123 becomes "0000000123", filled with zeros on the left.
QStringList BtlArguments(const EcgPatient& p) {
    const QString names = dotted(p.ownerSurname) + kMiddleDot + dotted(p.ownerFirstName) + QLatin1Char('_') +
                          dotted(p.species) + kMiddleDot + dotted(p.breed) + kMiddleDot + dotted(p.name);
    return {QStringLiteral("/j"), names, QStringLiteral("/r"),
            QStringLiteral("%1").arg(p.patientId, 10, 10, QLatin1Char('0'))};
}

QByteArray SeivaPatientFile(const EcgPatient& p) {
    const QDate born = DateFromText(p.birthDate);
    if (!born.isValid())
        return {};
    QStringList lines;
    lines << QStringLiteral("|010 C4") << QStringLiteral("|110 ") + HandOffValue(p.ownerSurname)
          << QStringLiteral("|120 ") + HandOffValue(p.ownerFirstName)
          << QStringLiteral("|151 ") + born.toString(QStringLiteral("yyyy.MM.dd"));
    // Any other text in sex leaves the |152 line out altogether.
    if (p.sex == QStringLiteral("samice"))
        lines << QStringLiteral("|152 F");
    else if (p.sex == QStringLiteral("samec"))
        lines << QStringLiteral("|152 M");
    lines << QStringLiteral("|250 ") + QString::number(p.patientId)
          << QStringLiteral("|265 ") + HandOffValue(p.species)
          << QStringLiteral("|268 ") + HandOffValue(p.name)
          << QStringLiteral("|480 ") + HandOffValue(p.userName);
    QByteArray out;
    for (const QString& l : lines)
        out += EncodeCp1250(l) + "\r\n";
    return out;
}

// The kind is compared with exact case. An absent run.ini or an empty command ends the call
// silently, while a bad birth date or a failed write is reported and the program is not started.
void StartEcgProgram(Session& s) {
    IniFile ini(s.paths.iniFile());
    if (!ini.exists())
        return;
    const QString kind = ini.readString(QStringLiteral("global"), QStringLiteral("EKG"));
    const EcgPatient p = EcgPatientOf(s);
    if (kind == QStringLiteral("Sitos")) {
        const QDir folder(ini.readString(QStringLiteral("Sitos"), QStringLiteral("path")));
        QFile runIni(folder.filePath(QStringLiteral("run.ini")));
        if (!runIni.exists() || !runIni.open(QIODevice::ReadOnly))
            return;
        const QByteArray written = SitosRunIni(runIni.readAll(), p);
        // The file is closed before it is replaced, because Windows does not let a file be
        // replaced while it is held open this way.
        runIni.close();
        if (!writeWholeFile(runIni.fileName(), written)) {
            s.ui.message(Severity::Error, karmo::tr("Chyba při zápisu souboru %1").arg(runIni.fileName()));
            return;
        }
        StartProgram(s, folder.filePath(QStringLiteral("run.exe")), {});
    } else if (kind == QStringLiteral("BTL")) {
        QStringList command = SplitCommandLine(ini.readString(QStringLiteral("BTL"), QStringLiteral("run")));
        if (command.isEmpty())
            return;
        const QString program = command.takeFirst();
        StartProgram(s, program, command + BtlArguments(p));
    } else if (kind == QStringLiteral("SEIVA")) {
        QStringList command =
            SplitCommandLine(ini.readString(QStringLiteral("SEIVA"), QStringLiteral("run")));
        if (command.isEmpty())
            return;
        const QByteArray file = SeivaPatientFile(p);
        if (file.isEmpty()) {
            s.ui.message(Severity::Error, karmo::tr("Datum narození pacienta není platné datum."));
            return;
        }
        // The patient file goes into the program's own folder, so the path is taken from
        // command.first() before takeFirst removes it below.
        const QString path = QDir(folderOf(command.first())).filePath(QStringLiteral("SECG0001.PDI"));
        if (!writeWholeFile(path, file)) {
            s.ui.message(Severity::Error, karmo::tr("Chyba při zápisu souboru %1").arg(path));
            return;
        }
        const QString program = command.takeFirst();
        StartProgram(s, program, command);
    }
}

bool OpenDicomStudy(Session& s, const QString& studyId) {
    const QString runview =
        IniFile(s.paths.iniFile()).readString(QStringLiteral("jivex"), QStringLiteral("runview"));
    if (runview.isEmpty()) {
        s.ui.message(Severity::Warning, karmo::tr("Nastavte volání prohlížeče DICOMu ve Karmo.ini!"));
        return false;
    }
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9._-]+$"));
    if (!safe.match(studyId).hasMatch()) {
        s.ui.message(Severity::Error, karmo::tr("Neplatné číslo studie DICOM: %1").arg(studyId));
        return false;
    }
    // The id is glued to the command as it stands; as it holds no blank or quote it only ever
    // extends the last word.
    QStringList command = SplitCommandLine(runview + studyId);
    // The list has at least one word here, since the check above demands at least one character in
    // the id.
    const QString program = command.takeFirst();
    return StartProgram(s, program, command);
}

}  // namespace karmo
