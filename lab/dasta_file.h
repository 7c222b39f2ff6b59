#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The reading of a DASTA result file: every patient section (`ip`) becomes one plain result text
// with the animal, the client, the birth date, the sex and the date as the file writes them. The
// file comes from outside, so it is read whole before anything is stored, and a file that cannot be
// read is refused with the line where that was found. Nothing here touches the database.
namespace karmo {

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
    // Why the file cannot be read (not well-formed XML, not readable in its declared encoding, not
    // a DASTA file, no patient section in it), and the line where that was found; empty when it
    // was read.
    QString error;
    qint64 errorLine = 0;
    bool ok() const { return error.isEmpty(); }
    // How far the reading came, also in a file it refused: the patient sections it began and the
    // result items it ended.
    qint64 sectionsBegun = 0;
    qint64 itemsRead = 0;
};

// Reads the bytes of a DASTA file in the encoding its XML declaration names (UTF-8 without one).
// Its root element is `dasta` and it holds at least one patient section; result items outside a
// patient section belong to no result.
DastaFile ParseDasta(const QByteArray& bytes);

// The text with every CR LF pair removed; a lone CR or LF stays.
QString RemoveLineBreaks(const QString& text);

// The line of one result item by its type character: for "1" to "9" the name, value, limits and
// unit with a flag "+" or "-" when a limit reads as a number other than 0; for "F" the name and
// value; for "R" the free text; nothing for any other type. Ends with CR LF.
QString DastaItemLine(QChar type, const QString& name, const QString& value, const QString& lower,
                      const QString& upper, const QString& unit, const QString& freeText);

}  // namespace karmo
