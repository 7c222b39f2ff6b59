/*
 * Reads and writes certificates in `osvedceni` with their animal lines, and queries the records
 * around them: vaccinations, dewormings and the herd description. The column lists of each type
 * drive both loading and saving, so a column is read, put into the UPDATE and bound from one
 * place. Loading finds a certificate by id, while saving finds it by year and number and then
 * looks up the id for the animal lines. Functions that read whole lists return nothing on a failed
 * statement, which keeps a failure apart from an empty result; the two that work line by line
 * collect the failed identifications and go on.
 */
#include "certificates/older_certificate.h"

#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

namespace {

QStringList ocColumns(std::initializer_list<int> numbers) {
    QStringList columns;
    for (int n : numbers)
        columns << QStringLiteral("P%1").arg(n);
    return columns;
}

// An invalid time becomes a null of the date-time type, so the column is bound as NULL and not as
// an invalid value.
QVariant ocTimestamp(const QDateTime& at) {
    return at.isValid() ? QVariant(at) : QVariant(QMetaType(QMetaType::QDateTime));
}

// Rows count from 0 and columns from 1: 'A' with row 0 gives "A1", 'C' with row 8 gives "C9".
QString ocHealthColumn(QChar cell, int row) {
    return QString(cell) + QString::number(row + 1);
}

// The end of a withdrawal as a message names it: the day, and the time when there is one.
QString ocExpiryText(const QDateTime& at) {
    // Midnight counts as "no time": an end at 00:00 reads "05.03.2024", one at half past two in
    // the afternoon "05.03.2024 14:30:00".
    if (at.time() == QTime(0, 0))
        return at.date().toString(QStringLiteral("dd.MM.yyyy"));
    return at.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

}  // namespace

const QStringList& OlderCertificateTextColumns(CertificateType type) {
    // Type 0 has P33, P35 and P36 beyond the columns of type 1. P40 is in neither list because
    // loading and saving convert it separately.
    static const QStringList type0 =
        ocColumns({1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 13, 14, 15, 16, 17, 18,
                   19, 20, 21, 24, 25, 26, 27, 30, 32, 33, 34, 35, 36, 37, 38, 39});
    static const QStringList type1 = ocColumns({1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 13, 14, 15, 16, 17,
                                                18, 19, 20, 21, 24, 25, 26, 27, 30, 32, 34, 37, 38, 39});
    return type == CertificateType::Older0 ? type0 : type1;
}

const QStringList& OlderCertificateNumberColumns(CertificateType type) {
    static const QStringList type0 = ocColumns({9, 12, 22, 23, 29, 31});
    // P22 is left out because SaveOlderCertificate sets it to a fixed 0 for this type; listed here
    // as well, it would stand twice in the UPDATE.
    static const QStringList type1 = ocColumns({9, 12, 23, 29, 31});
    return type == CertificateType::Older0 ? type0 : type1;
}

bool OlderCertificateWritesDates(CertificateType type) {
    return type == CertificateType::Older1;
}

std::optional<std::optional<OlderCertificate>> LoadOlderCertificate(Session& session, int id) {
    const auto row = session.db.selectFirst(Sql("SELECT * FROM osvedceni WHERE id = :id").bind("id", id));
    if (!row)
        return std::nullopt;
    if (!*row)
        return std::optional<OlderCertificate>();
    const Row& r = **row;
    OlderCertificate c;
    // The type has to be known before the loops below, since it selects the columns they read. A
    // value that gives no type is read as type 0.
    c.type = CertificateTypeOf(r.value(QStringLiteral("typ"))).value_or(CertificateType::Older0);
    c.id = id;
    c.year = r.value(QStringLiteral("rok")).toInt();
    c.number = r.value(QStringLiteral("cislo")).toInt();
    c.issued = r.value(QStringLiteral("datum")).toDateTime();
    c.validUntil = r.value(QStringLiteral("platnost")).toDateTime();
    for (const QString& column : OlderCertificateTextColumns(c.type))
        c.texts[column] = r.value(column).toString();
    for (const QString& column : OlderCertificateNumberColumns(c.type))
        c.numbers[column] = r.value(column).toInt();
    c.vetRegNo = VetRegNoText(r.value(QStringLiteral("P40")).toInt());
    for (int n = 0; n < kHealthCheckRows; ++n)
        c.checks.append({r.value(ocHealthColumn(u'A', n)).toString(),
                         r.value(ocHealthColumn(u'B', n)).toString(),
                         r.value(ocHealthColumn(u'C', n)).toString()});

    const auto lines = session.db.select(
        Sql("SELECT A, B, C, D, E FROM osvzvirata WHERE OSV = :id ORDER BY id").bind("id", id));
    // Without its animal lines the certificate is not returned at all; a partly loaded one could
    // be saved back and lose them.
    if (!lines)
        return std::nullopt;
    for (const Row& line : *lines) {
        CertificateAnimal a;
        // The values are taken by position, so the order of the SELECT list above matters.
        a.id = line.value(0).toString();
        a.age = line.value(1).toString();
        a.sex = line.value(2).toString();
        a.pregnancy = line.value(3).toString();
        a.note = line.value(4).toString();
        c.animals.append(a);
    }
    return std::optional<OlderCertificate>(c);
}

CertificateSaved SaveOlderCertificate(Session& session, OlderCertificate& certificate) {
    Database& db = session.db;
    const CertificateType type = certificate.type;
    QList<CertificateAnimalRow> animals;
    // The limit counts lines by position, so a line without an identification also uses up one of
    // the places.
    for (int n = 0; n < certificate.animals.size() && n < kCertificateAnimalLines; ++n) {
        const CertificateAnimal& a = certificate.animals.at(n);
        animals.append({a.id, a.age, a.sex, a.pregnancy, a.note});
    }
    // Writes the certificate's row and returns its id, or nothing on failure. The SET list and the
    // binds are built in separate passes, so each condition and column list used for one has to be
    // used in the same way for the other.
    const auto writeRow = [&](CertificateSaved& outcome) -> std::optional<int> {
        QStringList sets;
        if (OlderCertificateWritesDates(type))
            sets << QStringLiteral("datum = :datum") << QStringLiteral("platnost = :platnost");
        for (const QString& column : OlderCertificateTextColumns(type))
            sets << column + QStringLiteral(" = :") + column;
        for (const QString& column : OlderCertificateNumberColumns(type))
            sets << column + QStringLiteral(" = :") + column;
        // A constant in the statement text, so it has no matching bind below.
        if (type == CertificateType::Older1)
            sets << QStringLiteral("P22 = 0");
        sets << QStringLiteral("P40 = :P40");
        for (const QChar cell : {u'A', u'B', u'C'}) {
            for (int n = 0; n < kHealthCheckRows; ++n)
                sets << ocHealthColumn(cell, n) + QStringLiteral(" = :") + ocHealthColumn(cell, n);
        }
        Sql update(QStringLiteral("UPDATE osvedceni SET ") + sets.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE rok = :rok AND cislo = :cislo"));
        if (OlderCertificateWritesDates(type))
            update.bind("datum", ocTimestamp(certificate.issued))
                .bind("platnost", ocTimestamp(certificate.validUntil));
        for (const QString& column : OlderCertificateTextColumns(type))
            update.bind(column, certificate.text(column));
        for (const QString& column : OlderCertificateNumberColumns(type))
            update.bind(column, certificate.numberOf(column));
        for (int n = 0; n < kHealthCheckRows; ++n) {
            // Missing checks are written as empty texts: every placeholder gets a value, and old
            // contents of the row are overwritten.
            const HealthCheck check =
                n < certificate.checks.size() ? certificate.checks.at(n) : HealthCheck{};
            update.bind(ocHealthColumn(u'A', n), check.check)
                .bind(ocHealthColumn(u'B', n), check.done)
                .bind(ocHealthColumn(u'C', n), check.result);
        }
        // The number loses its leading zeros here, "0042" is saved as 42, and loading restores the
        // text form. Text that is not a number is saved as 0.
        update.bind("P40", certificate.vetRegNo.trimmed().toInt());
        update.bind("rok", certificate.year).bind("cislo", certificate.number);
        if (!UpdateCertificateRow(db, update, outcome))
            return std::nullopt;
        // The update addressed the row by year and number, so its id is read back here for the
        // caller.
        const auto id = db.selectFirst(Sql("SELECT id FROM osvedceni WHERE rok = :rok AND cislo = :cislo")
                                           .bind("rok", certificate.year)
                                           .bind("cislo", certificate.number));
        // Covers both a failed statement and a row that was not found.
        if (!id || !*id)
            return std::nullopt;
        return (**id).value(0).toInt();
    };
    return SaveCertificateRows(db, certificate.id, writeRow, animals);
}

std::optional<QStringList> HealthPickItems(Session& session, HealthPickKind kind, int patient) {
    // A table name cannot be a bound parameter, so it is put into the statement text; it comes
    // from these two literals alone.
    const QString table =
        kind == HealthPickKind::Vaccination ? QStringLiteral("ockovani") : QStringLiteral("odcerveni");
    QStringList items;
    const bool ok = session.db.forEachRow(
        Sql(QStringLiteral("SELECT popis, datum FROM %1 WHERE pacient = :pacient ORDER BY datum DESC")
                .arg(table))
            .bind("pacient", patient),
        [&items](const Row& row) {
            // HealthPickCells takes this text apart again, so the separator and the ten-character
            // date have to match on both sides.
            items << row.value(0).toString() + QStringLiteral(": ") +
                         row.value(1).toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
            return true;
        });
    if (!ok)
        return std::nullopt;
    // Added after the records, so a patient without any still gets one item to choose.
    items << QStringLiteral(" ");
    return items;
}

QPair<QString, QString> HealthPickCells(const QString& item) {
    // In "Rabies: 05.03.2024" the separator is at 6: the check is "Rabies" and the date the ten
    // characters from position 8. Text without a separator gives two empty cells.
    const qsizetype at = item.indexOf(QStringLiteral(": "));
    if (item.trimmed().isEmpty() || at < 0)
        return {};
    return {item.left(at).left(kHealthCheckWidth), item.mid(at + 2, kHealthCheckDateWidth)};
}

std::optional<QList<CertifiableAnimal>> HerdDescriptionAnimals(Session& session, int patient) {
    QList<CertifiableAnimal> herd;
    const bool ok = session.db.forEachRow(
        Sql("SELECT ident, zvire, sex, brezost, poznamka, vek, exp, preparat FROM chovypopis"
            " WHERE pacient = :pacient ORDER BY ident")
            .bind("pacient", patient),
        [&herd](const Row& row) {
            // Columns 5, 6 and 7 are read below by position as `vek`, `exp` and `preparat`, so new
            // columns belong at the end of the SELECT.
            CertifiableAnimal a = CertifiableAnimalOfRow(row);
            a.age = row.value(5).toString();
            const QDateTime until = row.value(6).toDateTime();
            // The animal is in its withdrawal period up to the day its `exp` falls on.
            if (until.isValid())
                a.withdrawal.meatUntil = until.date();
            a.withdrawal.drug = row.value(7).toString();
            a.expiry = until;
            herd.append(std::move(a));
            return true;
        });
    if (!ok)
        return std::nullopt;
    return herd;
}

WithdrawalCheck CheckListedExpiry(Session& session, int patient, const QList<CertificateAnimal>& lines,
                                  const QDate& today) {
    WithdrawalCheck check;
    for (const CertificateAnimal& line : lines) {
        if (line.id.isEmpty())
            continue;
        // The comparison starts at midnight of `today`: with today 05.03., an `exp` of 05.03.
        // 00:00 is still running, while one of 04.03. 23:59 is over.
        const auto row = session.db.selectFirst(Sql("SELECT preparat, exp FROM chovypopis WHERE pacient = "
                                                    ":pacient AND ident = :ident AND exp >= :today")
                                                    .bind("pacient", patient)
                                                    .bind("ident", line.id)
                                                    .bind("today", QDateTime(today, QTime(0, 0))));
        // A failed query is recorded by name, so it is not mistaken for an animal without a
        // withdrawal. An animal with no matching row goes into neither list.
        if (!row)
            check.failed << line.id;
        else if (*row)
            check.running.append({line.id, (**row).value(0).toString() + QStringLiteral(" do ") +
                                               ocExpiryText((**row).value(1).toDateTime())});
    }
    return check;
}

HerdRemoval DeleteListedFromHerd(Session& session, int patient, const QList<CertificateAnimal>& lines) {
    HerdRemoval removal;
    for (const CertificateAnimal& line : lines) {
        if (line.id.isEmpty())
            continue;
        const auto deleted =
            session.db.execute(Sql("DELETE FROM chovypopis WHERE pacient = :pacient AND ident = :ident")
                                   .bind("pacient", patient)
                                   .bind("ident", line.id));
        // Finding nothing counts as failed: an identification listed twice is removed by its first
        // line and named as failed by its second. `removed` counts lines, not deleted rows.
        if (!deleted || *deleted == 0)
            removal.failed << line.id;
        else
            ++removal.removed;
    }
    return removal;
}

}  // namespace karmo
