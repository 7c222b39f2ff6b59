/*
 * Reads the animals a certificate can list from the herd table, turns them into certificate lines,
 * and checks or updates the herd for the animals listed. PresentHerdAnimals gives the herd that
 * InsertAllAnimals and InsertAnimal copy from; the later check and removal work from the
 * identifications in the lines alone. A database failure comes back as an empty optional or as an
 * identification in a failed list.
 */
#include "certificates/certificate_animals.h"

#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

CertifiableAnimal CertifiableAnimalOfRow(const QSqlRecord& row) {
    CertifiableAnimal a;
    a.ident = row.value(0).toString();
    a.animal = row.value(1).toString();
    a.sex = row.value(2).toString();
    a.pregnancy = row.value(3).toString();
    a.note = row.value(4).toString();
    return a;
}

std::optional<QList<CertifiableAnimal>> PresentHerdAnimals(Session& session, int patient, const QDate& today) {
    const auto withdrawals = RunningWithdrawals(session, patient, today);
    if (!withdrawals)
        return std::nullopt;
    QList<CertifiableAnimal> herd;
    const bool ok = session.db.forEachRow(
        Sql("SELECT ident, zvire, sex, brezost, poznamka, dtnar FROM chovypopis"
            " WHERE pacient = :pacient AND vyrazeno IS NULL ORDER BY ident")
            .bind("pacient", patient),
        [&herd, &withdrawals](const Row& row) {
            // Columns 0 to 4 are read there by position and dtnar is column 5 below, so the select
            // list must keep its order.
            CertifiableAnimal a = CertifiableAnimalOfRow(row);
            const QDateTime born = row.value(5).toDateTime();
            if (born.isValid())
                a.age = QStringLiteral("nar. ") + born.date().toString(QStringLiteral("yyyy/MM"));
            a.withdrawal = withdrawals->value(a.ident);
            herd.append(std::move(a));
            return true;
        });
    if (!ok)
        return std::nullopt;
    return herd;
}

namespace {

CertificateAnimal caLine(const CertifiableAnimal& a) {
    return {a.ident, a.sex, a.note, a.age, a.pregnancy};
}

// An animal outside its withdrawal goes in without a question. One inside needs a yes, and an
// empty function counts as no.
bool caMayInsert(const CertifiableAnimal& a, const QDate& issued, const WithdrawalQuestion& ask) {
    return !a.withdrawal.covers(issued) || (ask && ask(a));
}

}  // namespace

QList<CertificateAnimal> InsertAllAnimals(const QList<CertifiableAnimal>& herd, const QDate& issued,
                                          const WithdrawalQuestion& ask) {
    QList<CertificateAnimal> lines(kCertificateAnimalLines);
    if (!issued.isValid())
        return lines;
    int next = 0;
    for (const CertifiableAnimal& a : herd) {
        // Tested before caMayInsert, so nobody is asked about an animal that no longer fits.
        if (next >= kCertificateAnimalLines)
            break;
        if (caMayInsert(a, issued, ask))
            lines[next++] = caLine(a);
    }
    return lines;
}

bool InsertAnimal(QList<CertificateAnimal>& lines, int line, const CertifiableAnimal& animal, const QDate& issued,
                  const WithdrawalQuestion& ask) {
    if (!issued.isValid() || line < 0 || line >= kCertificateAnimalLines)
        return false;
    if (!caMayInsert(animal, issued, ask))
        return false;
    // The list may come with its empty tail cut off; padding it first keeps lines[line] in range.
    while (lines.size() < kCertificateAnimalLines)
        lines.append(CertificateAnimal{});
    lines[line] = caLine(animal);
    return true;
}

WithdrawalCheck CheckListedWithdrawals(Session& session, int patient, const QList<CertificateAnimal>& lines,
                                       const QDate& today) {
    WithdrawalCheck check;
    for (const CertificateAnimal& line : lines) {
        if (line.id.isEmpty())
            continue;
        // Two optionals in one: an empty outer one means the check failed, an empty inner one that
        // no withdrawal is running.
        const auto drug = WithdrawalDrugOn(session, patient, line.id, today);
        if (!drug)
            check.failed << line.id;
        else if (*drug)
            check.running.append({line.id, **drug});
    }
    return check;
}

HerdRemoval RemoveListedFromHerd(Session& session, int patient, const QList<CertificateAnimal>& lines,
                                 const QDate& issued) {
    HerdRemoval removal;
    for (const CertificateAnimal& line : lines) {
        if (line.id.isEmpty())
            continue;
        const auto updated = session.db.execute(
            Sql("UPDATE chovypopis SET vyrazeno = :vyrazeno WHERE pacient = :pacient AND ident = :ident")
                .bind("vyrazeno", QDateTime(issued, QTime(0, 0)))
                .bind("pacient", patient)
                .bind("ident", line.id));
        // An update that matched no row counts as a failure, just like one that could not run.
        if (!updated || *updated == 0)
            removal.failed << line.id;
        else
            ++removal.removed;
    }
    return removal;
}

}  // namespace karmo
