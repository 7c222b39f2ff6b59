#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace karmo {

// A settings file in the ini format: the workstation's Karmo.ini, the workstation registry's file
// and credentials.ini. Section and key names are compared without regard to case; a value is the
// text after the first '=' of its line. When a section or a key occurs twice, the first one
// counts, for reading and for writing.
//
// The file is UTF-8, or Windows-1250 when it is not valid UTF-8 (files brought from older
// workstations); it is written back in the encoding it was read in.
//
// Writing changes only what it must: an existing key's line keeps its bytes up to the '=', a new
// key goes to the end of its section (before the section's trailing blank lines), a new section
// to the end of the file. Comments, blank lines, lines the file format does not know, the order
// and the line endings stay byte for byte as they were, so a file edited by hand survives. A file
// that cannot be parsed (a section header without its ']', zero bytes) is read as far as it goes
// but never written: each write is refused with a warning in the log.
class IniFile {
  public:
    explicit IniFile(QString path);

    const QString& path() const { return path_; }
    bool exists() const;
    // Reads the file again; false when it is missing or cannot be read (then it reads as empty).
    bool reload();

    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // A missing key, an empty value or text that is not a whole decimal number gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;

    // Each write first re-reads the file, so values written meanwhile through another IniFile on
    // the same path are kept, and then writes the whole file at once; the file is created when it
    // does not exist. False when the file cannot be read, parsed or written, or when a name or
    // value cannot be held by the format (line breaks, an empty name, a key with "=" or starting
    // like a comment or a header, a section with "]", a character the file's encoding lacks).
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);

  private:
    struct Line {
        QString text;
        QByteArray bytes;   // the line as the file holds it, without its ending
        QByteArray ending;  // "\r\n", "\n", or empty for a last line without one
    };
    struct Position {
        int sectionLine = -1;  // index of the section's header, -1 when the section is missing
        int keyLine = -1;      // index of the key's line, -1 when the key is missing
    };
    enum class Encoding { Utf8, Windows1250 };

    Position find(const QString& section, const QString& key) const;
    int sectionEnd(int sectionLine) const;
    QByteArray newLineEnding() const;
    QByteArray encode(const QString& text) const;
    QString decode(const QByteArray& bytes) const;
    bool canHold(const QString& text) const;
    bool save() const;

    QString path_;
    QList<Line> lines_;
    bool byteOrderMark_ = false;
    Encoding encoding_ = Encoding::Utf8;
    QString damage_;  // why the file cannot be parsed; empty when it can
};

}  // namespace karmo
