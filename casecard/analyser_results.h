#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The results file of the laboratory station: fixed-column text lines, columns counted in bytes
// from 1. A record starts with a header line ("RI" or "RO"); every following line up to the next
// header belongs to it. Reading is pure: bytes in, records out, nothing touches the database.
namespace karmo {

struct AnalyserRecord {
    int lineNo = 0;                // of the header, from 1
    QString patientId;             // columns 3-22, trimmed
    QString year, month, day;      // columns 23-28, two digits each as they stand (year within 2000-2099)
    QString hour, minute, second;  // columns 29-34
    QChar typeLetter;              // column 37
    QString resultId;              // columns 113-119, trimmed; empty for "$EMPTY$"
    QStringList lines;             // the record's lines after the header, as read
    // A calibration record ("CalRod"): ignored by the listing and the matching.
    bool calibration() const { return patientId == QLatin1String("CalRod"); }
    // day.month.20year hour:minute:second
    QString dateText() const;
    QDateTime dateTime() const;
};

struct AnalyserFile {
    QStringList leadingLines;  // lines before the first header
    QList<AnalyserRecord> records;
    // Empty when the file was read; else why it cannot be used (a truncated or malformed header,
    // a binary file), and then nothing of it may be stored.
    QString error;
};

// Reads the file's bytes (single-byte text, Windows-1250; CR LF or LF line ends).
AnalyserFile ParseAnalyserResults(const QByteArray& bytes);

// The name the station gives a result type letter; empty for a letter it does not write.
QString AnalyserKnownTypeName(QChar letter);
// The name of a result type letter; "neznámý výsledek" for any letter not in the table.
QString AnalyserResultTypeName(QChar letter);
// The flags of a value against its range: `value` is columns 8-13, `range` columns 21-53 without
// surrounding blanks. "-" below the range, "+" above it, then the same against the second limits.
QString AnalyserRangeFlags(const QString& value, const QString& range);
// A record line as the user reads it: "GLU5.6 mmol/L (3.9-6.1)" with the range flags, or the
// associated result's type name.
QString AnalyserLineText(const QString& line);

// The readable listing of the whole file (the lines of temp/vysledek.txt).
QStringList AnalyserListing(const AnalyserFile& file);

// The records whose station result id or patient identifier equals `typed`, calibration records
// left out; with several matches the texts follow one another and the last one's name and date
// count.
struct AnalyserMatch {
    bool found = false;
    QString name;  // "VetLab ID:" + typed, or "VetTest-krev" for a patient identifier match
    QString dateText;
    QDateTime dateTime;
    QString text;  // every line's text followed by CR LF, as results texts are stored
};
AnalyserMatch MatchAnalyserResults(const AnalyserFile& file, const QString& typed);

}  // namespace karmo
