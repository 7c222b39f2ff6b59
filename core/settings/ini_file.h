#pragma once

#include <QList>
#include <QString>

namespace karmo {

// The workstation's settings file Karmo.ini (UTF-8 text). Section and key names are compared
// without regard to case; a value is the text after the first '=' of its line. When a section or
// a key occurs twice, the first one counts, for reading and for writing.
//
// Writing changes only what it must: an existing key's line keeps its spelling and everything up
// to the '=', a new key goes to the end of its section (before the section's trailing blank
// lines), a new section to the end of the file. Comments, blank lines, lines the file format does
// not know, the order and the line endings stay as they were, so a file edited by hand survives.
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
    // does not exist. False when the file cannot be read or written, or when a name or value
    // cannot be held by the format (line breaks, an empty name, a key with "=" or starting
    // like a comment or a header, a section with "]").
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);

  private:
    struct Line {
        QString text;
        QString ending;  // "\r\n", "\n", or empty for a last line without one
    };
    struct Position {
        int sectionLine = -1;  // index of the section's header, -1 when the section is missing
        int keyLine = -1;      // index of the key's line, -1 when the key is missing
    };

    Position find(const QString& section, const QString& key) const;
    int sectionEnd(int sectionLine) const;
    QString newLineEnding() const;
    bool save() const;

    QString path_;
    QList<Line> lines_;
    bool byteOrderMark_ = false;
};

}  // namespace karmo
