#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "core/db/database.h"

// Results that outside laboratories send as XML files in the DASTA format: every patient section
// (`ip`) of a file becomes one plain result text with the animal, the client, the birth date, the
// sex and the date as the file writes them. The results of the last imported file are kept in the
// workstation's table Vantor until the next import replaces them.
namespace karmo {

class Session;

// One patient section of a file.
struct DastaResult {
    int id = 0;  // 1, 2, 3 ... in the order of the sections
    QString zvire;
    QString klient;
    QString datnar;
    QString sex;
    QString datum;
    QString vysledek;  // one line per result item, each ended by CR LF

    friend bool operator==(const DastaResult&, const DastaResult&) = default;
};

struct DastaFile {
    QList<DastaResult> results;
    // Why the file cannot be read (not well-formed XML, not readable in its declared encoding),
    // and the line where that was found; empty when it was read.
    QString error;
    qint64 errorLine = 0;
    bool ok() const { return error.isEmpty(); }
};

// Reads the bytes of a DASTA file in the encoding its XML declaration names (UTF-8 without one).
DastaFile ParseDasta(const QByteArray& bytes);

// The text with every CR LF pair removed; a lone CR or LF stays.
QString RemoveLineBreaks(const QString& text);

// The line of one result item by its type character: for "1" to "9" the name, value, limits and
// unit with a flag "+" or "-" when a limit reads as a number other than 0; for "F" the name and
// value; for "R" the free text; nothing for any other type. Ends with CR LF.
QString DastaItemLine(QChar type, const QString& name, const QString& value, const QString& lower,
                      const QString& upper, const QString& unit, const QString& freeText);

// The results of the last import, in the workstation's table Vantor (reached through a connection
// of its own). A failing statement is reported with its text.
class DastaResults {
  public:
    explicit DastaResults(Session& session);
    ~DastaResults();
    DastaResults(const DastaResults&) = delete;
    DastaResults& operator=(const DastaResults&) = delete;

    // Every row (id, zvire, klient, datnar, sex, datum) in the order of id; nullopt on failure.
    std::optional<Rows> list();
    // The result text of the row; empty when there is none; nullopt on failure.
    std::optional<QString> text(int id);
    // Replaces the rows by these in one transaction; on failure the previous rows stay.
    bool replace(const QList<DastaResult>& results);

  private:
    bool ensureOpen();

    Session& session_;
    QString connection_;
    bool tried_ = false;
    bool open_ = false;
};

// Reads the file and replaces the stored results by its sections. A file that cannot be read or
// parsed is named in a message with the line and the stored results stay. The number of results
// stored; nullopt when nothing was stored.
std::optional<int> ImportDastaFile(Session& session, const QString& path);

}  // namespace karmo
