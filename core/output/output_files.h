#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/output/spreadsheet_writer.h"

namespace karmo {

class Session;

class Paths;

// Where an output file of the temp folder is, as the messages show it: its full path with the
// platform's separators. The home folder is wherever the practice put it, so a path relative to
// some other folder would send the user looking in the wrong place.
QString ShownTempPath(const Paths& paths, const QString& fileName);
// "Sestava byla uložena do souboru <home>/temp/<fileName>", the message most outputs end with.
QString ReportSavedMessage(const Paths& paths, const QString& fileName);

// Writes `bytes` to a file of the home folder's temp/ (created when missing), replacing the file
// as a whole: a failure leaves the old file or none, never a part. A failure is shown
// ("Chyba při zápisu souboru ...") and gives false.
bool WriteTempFile(Session& session, const QString& fileName, const QByteArray& bytes);

// A column of a fixed-width text list: texts are padded on the right, numbers on the left.
struct TextColumn {
    QString title;
    int width = 0;
    bool alignRight = false;
};

// The column titles padded to their widths, joined by one blank.
QString TextColumnTitles(const QList<TextColumn>& columns);
// For each column a run of "-" as wide as the column, the runs joined by "+".
QString TextColumnSeparator(const QList<TextColumn>& columns);
// The values padded (and cut) to their columns' widths, joined by one blank, so that each
// stands under its run of the separator. Missing values are empty.
QString TextColumnRow(const QList<TextColumn>& columns, const QStringList& values);

// A fixed-width text list or statement in temp/ (by default "sestava.txt"), rewritten as a
// whole by each run. Lines end with CR LF. People read it, so it is UTF-8; a file that an
// outside program reads is written in that program's code page (Windows-1250).
class TextReportFile {
  public:
    enum class Encoding { Utf8, Cp1250 };

    explicit TextReportFile(Session& session, QString fileName = QStringLiteral("sestava.txt"),
                            Encoding encoding = Encoding::Utf8);

    QString path() const;
    const QStringList& lines() const { return lines_; }

    void addLine(const QString& line = {});
    void addLines(const QStringList& lines);
    // The usual head of a list: an empty line, the title, 45 "-", an empty line, the column
    // titles and the separator.
    void addHeader(const QString& title, const QList<TextColumn>& columns);
    void addRow(const QList<TextColumn>& columns, const QStringList& values);

    // Writes the file; false (after the error box) when it cannot be written.
    bool save();
    // Writes the file, tells the user where it is with `message` and opens it with its program.
    bool finish(const QString& message);

  private:
    Session& session_;
    QString fileName_;
    Encoding encoding_;
    QStringList lines_;
};

// A spreadsheet list in temp/ (by default "sestava.xlsx"): one sheet, built while the wait
// cursor shows, then saved, announced and opened.
class SpreadsheetReportFile {
  public:
    explicit SpreadsheetReportFile(Session& session, QString fileName = QStringLiteral("sestava.xlsx"));
    ~SpreadsheetReportFile();
    SpreadsheetReportFile(const SpreadsheetReportFile&) = delete;
    SpreadsheetReportFile& operator=(const SpreadsheetReportFile&) = delete;

    QString path() const;
    SpreadsheetWriter& sheet() { return sheet_; }

    // Saves the workbook and ends the wait cursor; false (after the error box) on failure.
    bool save();
    // Saves, shows `message` (by default "Sestava byla uložena do souboru <home>/temp/sestava.xlsx")
    // and opens the file with its program.
    bool finish(const QString& message = {});

  private:
    void endBusy();

    Session& session_;
    QString fileName_;
    SpreadsheetWriter sheet_;
    bool busy_ = false;
};

}  // namespace karmo
