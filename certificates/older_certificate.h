#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

#include "certificates/certificate.h"
#include "certificates/certificate_animals.h"
#include "certificates/certificates.h"

namespace karmo {

class Session;

// ---- Certificates of the older types 0 and 1 ---------------------------------------------------
//
// Rows of `osvedceni` issued on the two older forms are corrected and saved again, never created.
// Each type keeps its own items in the `P` columns (type 0 gives several of them another meaning
// than the current type), a table of nine health checks in `A1`..`C9`, and five columns per
// animal line: identification, age, sex, pregnancy and note.

// The help pages of the two forms.
inline constexpr int kCertificate0HelpTopic = 119;
inline constexpr int kCertificate1HelpTopic = 120;

inline constexpr int kHealthCheckRows = 9;
// The widths of a health check's cells: the check, when it was done, its result.
inline constexpr int kHealthCheckWidth = 40;
inline constexpr int kHealthCheckDateWidth = 10;

struct HealthCheck {
    QString check;   // A
    QString done;    // B
    QString result;  // C
    bool operator==(const HealthCheck&) const = default;
};

struct OlderCertificate {
    CertificateType type = CertificateType::Older0;
    int id = 0;
    int year = 0;
    int number = 0;
    QDateTime issued;              // datum: written back by type 1 only
    QDateTime validUntil;          // platnost: written back by type 1 only
    QMap<QString, QString> texts;  // the type's text columns (OlderCertificateTextColumns)
    QMap<QString, int> numbers;    // the type's whole-number columns (OlderCertificateNumberColumns)
    QList<HealthCheck> checks;     // kHealthCheckRows rows
    QString vetRegNo;              // P40 as its four digits
    QList<CertificateAnimal> animals;

    QString text(const QString& column) const { return texts.value(column); }
    int numberOf(const QString& column) const { return numbers.value(column); }
};

// The text columns a type writes, in the order it writes them.
const QStringList& OlderCertificateTextColumns(CertificateType type);
// The whole-number columns a type writes besides the vet's number P40 (P9, P12, P22, P23, P29,
// P31); type 1 writes P22 always as 0.
const QStringList& OlderCertificateNumberColumns(CertificateType type);
// Whether the type writes the date of issue and the validity back (type 1); type 0 only shows and
// prints them.
bool OlderCertificateWritesDates(CertificateType type);

// The answers of the yes/no lists, the bits of `P23` (set for "ne"). Type 0 has five, type 1 the
// three of the current type.
enum OlderAnswerBit : int {
    OlderAnswerNoClinicalSigns = 1,
    OlderAnswerDrugUse = 2,  // type 0: "použití léčiv ovlivňující další využití zvířete"
    OlderAnswerWithdrawal = 4,
    OlderAnswerKeeperUnaware = 8,  // type 0: "Chovatel neví o podání ovlivňujících přípravků"
    OlderAnswerNotifiableDisease = 16,
};

// The certificate `id` with its health checks and animal lines: nothing when a statement failed
// (reported), an empty inner optional when there is no such certificate.
std::optional<std::optional<OlderCertificate>> LoadOlderCertificate(Session& session, int id);

// Saves the certificate found by its year and number as one unit of work: the type's columns, the
// health checks, and the animal lines written anew (at most 30; those without an identification
// left out). The certificate gets the id of its row. Gone when no certificate has its year and
// number any more.
CertificateSaved SaveOlderCertificate(Session& session, OlderCertificate& certificate);

// ---- The vaccination and deworming pickers of the health checks --------------------------------

enum class HealthPickKind { Vaccination, Deworming };
// The items of the picker: one per vaccination (deworming) of the patient, newest first, as the
// description, ": " and the day "dd.mm.yyyy", then the blank item " ". Nothing when the statement
// failed (reported).
std::optional<QStringList> HealthPickItems(Session& session, HealthPickKind kind, int patient);
// What an item puts into the row of its button: the check (the text before the first ": ") and
// when it was done (the ten characters after it). The blank item empties both.
QPair<QString, QString> HealthPickCells(const QString& item);

// ---- The herd description as the type-0 certificate reads it -----------------------------------

// Every animal of the herd description by identification, its age from `vek` and its withdrawal
// from its own `exp` and `preparat`. Nothing when the statement failed (reported).
std::optional<QList<CertifiableAnimal>> HerdDescriptionAnimals(Session& session, int patient);
// "Kontrola ochranných dob" of type 0: for each listed animal whose `exp` is today or later its
// preparation and " do " its end.
WithdrawalCheck CheckListedExpiry(Session& session, int patient, const QList<CertificateAnimal>& lines,
                                  const QDate& today);
// "Smazat osvědčovaná zvířata z popisu chovu": the rows of the listed animals are deleted from the
// herd description. The identifications whose delete failed or found nothing are named.
HerdRemoval DeleteListedFromHerd(Session& session, int patient, const QList<CertificateAnimal>& lines);

}  // namespace karmo
