#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The DICOM worklist an imaging system reads: one XML file of studies, each a block of 15 lines.
// On disk: FF FE, then every byte of the UTF-8 text as one 16-bit little-endian unit (the values
// are plain ASCII, so it reads as UTF-16LE). Several workstations may share the file: every change
// reads, changes and writes it under a lock file beside it, through a temporary file renamed over it.
namespace karmo {

class Paths;

// One study of the worklist. Names, species, breed, colour, sex and the performer lose their
// diacritics when written.
struct WorklistEntry {
    int accession = 0;  // the study number
    QString performer;
    QString ownerSurname;
    QString ownerFirstName;
    QString animalName;
    int patientId = 0;
    QDate birthDate;
    QString species;
    QString breed;
    QString colour;
    QString sex;
    QDate admitted;
    QString admittingTime;  // "hh:mm:ss"
};

// The 15 lines of an entry (without line ends).
QStringList WorklistEntryLines(const WorklistEntry& entry);

// The file's bytes for these lines, each ended by CR LF.
QByteArray EncodeWorklist(const QStringList& lines);
// The lines of a file's bytes; nullopt when the bytes are not a worklist (no FF FE, odd length).
std::optional<QStringList> DecodeWorklist(const QByteArray& bytes);

// The worklist file: Karmo.ini [settings] AgfaFile when it holds more than blanks, else
// temp/worklist.xml; looked up anew by every operation.
QString WorklistPath(const Paths& paths);

enum class WorklistOutcome {
    Written,
    OtherPatient,  // the study number is another patient's entry
    Malformed,     // the file is not a worklist this program can extend; left untouched
    FileFailed,    // the file or its lock could not be read or written
};
struct WorklistResult {
    WorklistOutcome outcome = WorklistOutcome::FileFailed;
    QString error;  // the message to show when not written
};

// Adds the entry at the end, replacing the same patient's entry of the same study number.
WorklistResult AddWorklistEntry(const QString& path, const WorklistEntry& entry);
// The listing text: one line per entry, or "worklist je prázdný"; nullopt with `error` set when
// the file cannot be read or is not a worklist.
std::optional<QString> WorklistListing(const QString& path, QString* error);
// Leaves the file holding only FF FE.
WorklistResult EmptyWorklist(const QString& path);

// "Soubor worklistu má nesprávný formát."
QString WorklistMalformedText();

}  // namespace karmo
