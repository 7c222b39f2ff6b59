#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "certificates/certificate.h"
#include "certificates/withdrawals.h"

class QSqlRecord;

namespace karmo {

class Session;

// ---- The animal list of a certificate and the herd it is filled from ---------------------------

inline constexpr int kCertificateAnimalLines = 30;

// An animal still present in the herd, with its running withdrawal.
struct CertifiableAnimal {
    QString ident;
    QString animal;  // zvire
    QString sex;
    QString pregnancy;  // brezost
    QString note;       // poznamka
    QString age;        // "nar. yyyy/mm", empty without a birth date
    RunningWithdrawal withdrawal;
    QDateTime expiry;  // the herd description's own withdrawal end, as the oldest certificate shows it
};

// The animal of a herd description row that begins with ident, zvire, sex, brezost and poznamka.
CertifiableAnimal CertifiableAnimalOfRow(const QSqlRecord& row);

// The present animals of the herd by identification, with the withdrawals running on `today`:
// two statements, whatever the size of the herd. Nothing when one failed (reported).
std::optional<QList<CertifiableAnimal>> PresentHerdAnimals(Session& session, int patient, const QDate& today);

// Asked before an animal in a withdrawal period goes into the list: true to put it in.
using WithdrawalQuestion = std::function<bool(const CertifiableAnimal&)>;

// "Vložit všechna zvířata": the 30 lines emptied, then filled from the first animal on; an animal in
// a withdrawal period on the day of issue only when `ask` says so. An invalid day of issue leaves
// the lines empty.
QList<CertificateAnimal> InsertAllAnimals(const QList<CertifiableAnimal>& herd, const QDate& issued,
                                          const WithdrawalQuestion& ask);
// One animal into line `line` (0-based), overwriting it; false when the day of issue is not a
// date or the question was answered No (the lines stay).
bool InsertAnimal(QList<CertificateAnimal>& lines, int line, const CertifiableAnimal& animal, const QDate& issued,
                  const WithdrawalQuestion& ask);

// "Kontrola ochranných dob": for each listed animal the drug of a withdrawal running on `today`.
struct WithdrawalCheck {
    QList<QPair<QString, QString>> running;  // identification, drug
    QStringList failed;                      // identifications whose check failed
};
WithdrawalCheck CheckListedWithdrawals(Session& session, int patient, const QList<CertificateAnimal>& lines,
                                       const QDate& today);

// "Vyřadit osvědčovaná zvířata z chovu": each listed animal leaves the herd on the day of issue.
// The identifications whose update failed or found no present animal are named.
struct HerdRemoval {
    int removed = 0;
    QStringList failed;
};
HerdRemoval RemoveListedFromHerd(Session& session, int patient, const QList<CertificateAnimal>& lines,
                                 const QDate& issued);

}  // namespace karmo
