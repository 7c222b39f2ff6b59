/*
 * Keeps a settings file in memory as lines, each with its raw bytes, its decoded text and its own
 * line ending. Searches go by the text, while saving joins the bytes, so lines that a write does
 * not touch go back exactly as they were read. A write reads the file again first, changes or adds
 * lines and then replaces the whole file. Reads use the lines of the last load.
 */
#include "core/settings/ini_file.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtGlobal>

#include "core/routines/text_codec.h"

namespace karmo {

namespace {

const QByteArray kUtf8ByteOrderMark("\xEF\xBB\xBF");

// The name of a section header line "[name]"; null when the line is no header.
QString sectionNameOf(const QString& text) {
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return {};
    // The name ends at the first ']' and what follows is ignored: "[Global] x" gives "Global".
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return {};
    const QString name = trimmed.mid(1, close - 1).trimmed();
    // "[]" is a header with an empty name. It must not come back null, since callers take null to
    // mean an ordinary line, and the section before it would then run on.
    return name.isNull() ? QString(QLatin1String("")) : name;
}

// The key of a "key=value" line; empty for comments, headers and lines without a key.
QString keyOf(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('[')))
        return {};
    // The first '=' ends the key, so "a = b=c" has the key "a" and the rest is its value.
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals < 0)
        return {};
    return text.left(equals).trimmed();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool holdsLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {
    reload();
}

bool IniFile::exists() const {
    return QFileInfo(path_).isFile();
}

// The old state is dropped before the file is opened, so after a failure there are no lines and
// reads give their defaults. A missing file also returns false; callers who need the difference
// ask exists().
bool IniFile::reload() {
    lines_.clear();
    byteOrderMark_ = false;
    encoding_ = Encoding::Utf8;
    damage_.clear();
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    // The mark is taken off so that a header on the first line still starts with '['; save() puts
    // it back.
    if (bytes.startsWith(kUtf8ByteOrderMark)) {
        byteOrderMark_ = true;
        bytes.remove(0, kUtf8ByteOrderMark.size());
    }
    // One invalid sequence makes the whole file Windows-1250. A file of plain ASCII is valid
    // UTF-8, so accented letters added later are written as UTF-8.
    if (!QByteArrayView(bytes).isValidUtf8())
        encoding_ = Encoding::Windows1250;
    if (bytes.contains('\0'))
        damage_ = QStringLiteral("it holds zero bytes");
    // Both encodings keep ASCII as it is, so the lines can be split before they are decoded.
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        Line line;
        if (newline < 0) {
            line.bytes = bytes.mid(start);
            start = bytes.size();
        } else {
            // The first test keeps the look at the byte before the newline within this line; for
            // an empty first line that index would be -1.
            const bool crlf = newline > start && bytes.at(newline - 1) == '\r';
            line.bytes = bytes.mid(start, (crlf ? newline - 1 : newline) - start);
            line.ending = crlf ? QByteArray("\r\n") : QByteArray("\n");
            start = newline + 1;
        }
        line.text = decode(line.bytes);
        // Only the first damage is kept. The line is not appended yet, hence the + 1 for a number
        // counted from 1.
        if (damage_.isEmpty() && line.text.trimmed().startsWith(QLatin1Char('[')) &&
            sectionNameOf(line.text).isNull()) {
            damage_ =
                QStringLiteral("line %1 opens a section header without closing it").arg(lines_.size() + 1);
        }
        lines_.append(line);
    }
    return true;
}

QByteArray IniFile::encode(const QString& text) const {
    return encoding_ == Encoding::Utf8 ? text.toUtf8() : EncodeCp1250(text);
}

QString IniFile::decode(const QByteArray& bytes) const {
    return encoding_ == Encoding::Utf8 ? QString::fromUtf8(bytes) : DecodeCp1250(bytes);
}

bool IniFile::canHold(const QString& text) const {
    // A character the file's encoding lacks does not survive the way there and back, so the texts
    // differ.
    return decode(encode(text)) == text;
}

IniFile::Position IniFile::find(const QString& section, const QString& key) const {
    Position position;
    for (int i = 0; i < lines_.size(); ++i) {
        const QString name = sectionNameOf(lines_[i].text);
        if (!name.isNull()) {
            if (position.sectionLine >= 0)
                break;  // only the first section of that name counts
            if (sameName(name, section))
                position.sectionLine = i;
            continue;
        }
        // An empty key finds only the section. Without that test it would match comments and blank
        // lines, whose key is empty too. Of duplicate keys the first counts.
        if (position.sectionLine >= 0 && !key.isEmpty() && sameName(keyOf(lines_[i].text), key)) {
            position.keyLine = i;
            break;
        }
    }
    return position;
}

int IniFile::sectionEnd(int sectionLine) const {
    int end = sectionLine + 1;
    // The result is the line of the next header, or the number of lines for the last section: a
    // header at 0 followed by two keys and a header at 3 gives 3.
    while (end < lines_.size() && sectionNameOf(lines_[end].text).isNull())
        ++end;
    return end;
}

QByteArray IniFile::newLineEnding() const {
    // The first line that has an ending decides for the added lines.
    for (const Line& line : lines_) {
        if (!line.ending.isEmpty())
            return line.ending;
    }
    return QByteArray("\n");
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    const Position position = find(section, key);
    if (position.keyLine < 0)
        return defaultValue;
    const QString& text = lines_[position.keyLine].text;
    // Blanks around a value are not part of it, as in hand-edited "RFID = Trovan".
    return text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed();
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    // A missing key reads as empty text, which is no number, so it gives the default just as
    // "12px" does.
    const int value = readString(section, key).trimmed().toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    // A name or value the line format cannot carry would not read back as written.
    if (keyOf(key + QLatin1Char('=')) != key.trimmed() || key.trimmed().isEmpty() ||
        key.contains(QLatin1Char('=')) || section.trimmed().isEmpty() || section.contains(QLatin1Char(']')) ||
        holdsLineBreak(section) || holdsLineBreak(key) || holdsLineBreak(value)) {
        return false;
    }
    // Reading again keeps changes made to the file since the last load. A missing file passes and
    // is created by the save; one that exists but cannot be read stops here, or the save would
    // replace it with the new lines alone.
    if (!reload() && exists())
        return false;
    if (!damage_.isEmpty()) {
        // Whatever a write made of such a file, it could lose what the file holds.
        qWarning(
            "The settings file %s cannot be parsed (%s): it is left as it is and [%s] %s is not written.",
            qPrintable(path_), qPrintable(damage_), qPrintable(section), qPrintable(key));
        return false;
    }
    // This has to follow the reload, which settles the encoding.
    if (!canHold(section) || !canHold(key) || !canHold(value))
        return false;

    const Position position = find(section, key);
    if (position.keyLine >= 0) {
        Line& line = lines_[position.keyLine];
        line.text = line.text.left(line.text.indexOf(QLatin1Char('=')) + 1) + value;
        // The '=' is looked up separately in the bytes because a letter may take several of them.
        // What stands before it is kept: "RFID = Trovan" set to "X" becomes "RFID =X".
        line.bytes = line.bytes.left(line.bytes.indexOf('=') + 1) + encode(value);
        return save();
    }

    const QByteArray ending = newLineEnding();
    QList<Line> added;
    int insertAt = lines_.size();
    if (position.sectionLine >= 0) {
        insertAt = sectionEnd(position.sectionLine);
        // New keys go before the blank lines that part the section from the next one. With a
        // header at 0, a key at 1, a blank line at 2 and a header at 3, insertAt goes from 3 to 2.
        while (insertAt > position.sectionLine + 1 && lines_[insertAt - 1].text.trimmed().isEmpty())
            --insertAt;
    } else {
        const QString header = QLatin1Char('[') + section + QLatin1Char(']');
        added.append({header, encode(header), ending});
    }
    const QString keyLine = key + QLatin1Char('=') + value;
    added.append({keyLine, encode(keyLine), ending});
    // A last line without a line break gets one before the new lines; the file keeps ending
    // without one.
    if (insertAt > 0 && lines_[insertAt - 1].ending.isEmpty()) {
        lines_[insertAt - 1].ending = ending;
        added.last().ending.clear();
    }
    for (int i = 0; i < added.size(); ++i)
        lines_.insert(insertAt + i, added[i]);
    return save();
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value) {
    return writeString(section, key, QString::number(value));
}

bool IniFile::save() const {
    QByteArray bytes;
    if (byteOrderMark_)
        bytes += kUtf8ByteOrderMark;
    for (const Line& line : lines_) {
        bytes += line.bytes;
        bytes += line.ending;
    }
    // QSaveFile writes to a temporary file and puts it in place only on commit(), so a failed
    // write leaves the old settings whole.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace karmo
