#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace karmo {

class Database;
class Session;
class Sql;

// ---- The certificate of the current type ------------------------------------------------------
//
// What the form of the current certificate type shows and saves, as the table keeps it: the text
// items by their column (`P1`, …, `D6`), the numbers and bit sets decoded.

// One animal line of a certificate: identification, sex and note; the older types also keep the
// animal's age and pregnancy.
struct CertificateAnimal {
    QString id;
    QString sex;
    QString note;
    QString age{};
    QString pregnancy{};
    bool operator==(const CertificateAnimal&) const = default;
};

struct Certificate {
    int id = 0;  // 0 until the first save
    int year = 0;
    int number = 0;
    QDateTime issued;      // datum
    QDateTime validUntil;  // platnost
    // The text columns the form writes (CertificateTextColumns), by name.
    QMap<QString, QString> texts;
    int purposes = 0;  // P9, CertificatePurposeBit
    int count = 0;     // P12
    // P23: true for the answer "ne".
    bool noClinicalSignsNo = false;
    bool withdrawalNo = false;
    bool notifiableDiseaseNo = false;
    // P29: the illness's days, stored negative for a chronic one.
    bool chronic = false;
    int illnessDays = 0;
    int withdrawalDays = 0;  // P31
    // P21: the destination's country prefix (2 characters) followed by its number.
    QString destinationPrefix;
    QString destinationNumber;
    QString vetRegNo;  // P40 as four digits
    QList<CertificateAnimal> animals;

    QString text(const QString& column) const { return texts.value(column); }
};

// The text columns of `osvedceni` the form writes, in the order it writes them.
const QStringList& CertificateTextColumns();

// The stored values of the encoded items.
int CertificateAnswerBits(const Certificate& c);
int CertificateIllnessValue(const Certificate& c);
QString CertificateDestinationRegNo(const Certificate& c);
// P40 as the four digits the form shows ("0042"); the stored number of four digits typed.
QString VetRegNoText(int regNo);

// A new certificate of the current owner and patient, filled as the form opens it: the next
// number of the year, valid three days from now, the keeper from the owner (his title, district
// and breeder number read from his row), the place of origin from the herd record, the animal, the
// vet's registration number and the place of issue from Karmo.ini. Nothing when a statement
// failed (reported).
std::optional<Certificate> NewCertificate(Session& session);

// The certificate `id` with its animal lines: nothing when the statement failed (reported), an
// empty inner optional when there is no such certificate.
std::optional<std::optional<Certificate>> LoadCertificate(Session& session, int id);

enum class CertificateSaved {
    Saved,
    NumberTaken,  // another certificate of the year has its number: nothing was saved
    Gone,         // the certificate was deleted meanwhile
    Failed,       // a statement failed (reported)
};
// Saves the certificate as one unit of work: a new one (id 0) is inserted with its year, number,
// type 2 and the current owner and patient, which the later saves never change; every item is
// written, and the animal lines are written anew, those without an identification left out. A
// saved new certificate gets its id.
CertificateSaved SaveCertificate(Session& session, Certificate& certificate);

// ---- What the saves of every certificate type share -----------------------------------------------

// An animal line as stored: the identification (A), then the columns B to E.
using CertificateAnimalRow = std::array<QString, 5>;

// Saves a certificate as one unit of work: `writeRow` writes its row and gives its id (nothing after
// a failure, `outcome` then saying why when it is not Failed); then its animal lines are written
// anew, those without an identification left out. The certificate's id is set when it was saved.
CertificateSaved SaveCertificateRows(
    Database& db, int& certificateId,
    const std::function<std::optional<int>(CertificateSaved& outcome)>& writeRow,
    const QList<CertificateAnimalRow>& animals);
// Runs the certificate's update: false when it failed or found no row (`outcome` then Gone).
bool UpdateCertificateRow(Database& db, const Sql& update, CertificateSaved& outcome);

}  // namespace karmo
