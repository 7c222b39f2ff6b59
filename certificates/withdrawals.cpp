/*
 * Stores withdrawal records in the ochrana table and answers questions about them: which drugs of
 * a visit could start one, what a medication record of a period contains and which withdrawals
 * still run. NewWithdrawal only presets a record in memory; SaveWithdrawal is the one that checks
 * it and writes it. The lookups return an empty optional when the query fails, which is kept apart
 * from an empty result. The two running-withdrawal lookups share WithdrawalEndSql, so they agree
 * on when a period is over.
 */
#include "certificates/withdrawals.h"

#include <cmath>

#include "certificates/certificates.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// Removes blanks at the end only; those inside and in front stay, so "CZ 4711   " gives "CZ 4711".
QString wdTrimmedRight(QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

QString wdDayText(const QDate& day) {
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

// Inserts when the id is 0 and updates otherwise. The record is changed in place: its texts lose
// their leading blanks even when it is then refused, and an insert fills in the id.
WithdrawalSaved SaveWithdrawal(Session& session, Withdrawal& r) {
    // This comes before the checks so that a text of blanks alone counts as missing: "  " becomes
    // empty and gives NoNumber.
    for (QString* text : {&r.number, &r.ident, &r.animal, &r.drug, &r.unit})
        *text = RemoveLeadingBlanks(*text);
    if (r.number.isEmpty())
        return WithdrawalSaved::NoNumber;
    if (r.ident.isEmpty())
        return WithdrawalSaved::NoIdent;
    if (r.drug.isEmpty())
        return WithdrawalSaved::NoDrug;
    if (!r.date.isValid())
        return WithdrawalSaved::NoDate;
    // Binds what the insert and the update have in common. The patient belongs only to the insert
    // and the id only to the update, so they are bound separately, and an update cannot move a
    // record to another herd.
    const auto bindAll = [&r](Sql& sql) -> Sql& {
        return sql.bind("cislo", r.number)
            .bind("ident", r.ident)
            .bind("datum", r.date)
            .bind("preparat", r.drug)
            .bind("davka", r.dose)
            .bind("jedn", r.unit)
            .bind("maso", r.meatDays)
            .bind("mleko", r.milkDays)
            .bind("zvire", r.animal);
    };
    if (r.id == 0) {
        Sql insert(
            "INSERT INTO ochrana (pacient, cislo, ident, datum, preparat, davka, jedn, maso, mleko, zvire)"
            " VALUES (:pacient, :cislo, :ident, :datum, :preparat, :davka, :jedn, :maso, :mleko, :zvire)"
            " RETURNING id");
        insert.bind("pacient", r.patient);
        const auto id = session.db.insertReturningId(bindAll(insert));
        if (!id)
            return WithdrawalSaved::Failed;
        r.id = static_cast<int>(*id);
        return WithdrawalSaved::Saved;
    }
    Sql update(
        "UPDATE ochrana SET cislo = :cislo, ident = :ident, datum = :datum, preparat = :preparat,"
        " davka = :davka, jedn = :jedn, maso = :maso, mleko = :mleko, zvire = :zvire WHERE id = :id");
    update.bind("id", r.id);
    const auto updated = session.db.execute(bindAll(update));
    if (!updated)
        return WithdrawalSaved::Failed;
    // An update that succeeds but reaches no row means the record was deleted in the meantime.
    return *updated == 0 ? WithdrawalSaved::Gone : WithdrawalSaved::Saved;
}

// With withdrawalOnly the condition ochrana > 0 also drops lines where the period is null. A visit
// without matching drugs gives an empty list, not an empty optional.
std::optional<QList<VisitDrug>> VisitDrugs(Session& session, int visitId, bool withdrawalOnly) {
    const auto rows = session.db.select(
        Sql(withdrawalOnly ? "SELECT datum, nazev, pocet, jednotka, ochrana FROM leky"
                             " WHERE navsteva = :navsteva AND ochrana > 0 ORDER BY nazev"
                           : "SELECT datum, nazev, pocet, jednotka, ochrana FROM leky"
                             " WHERE navsteva = :navsteva ORDER BY nazev")
            .bind("navsteva", visitId));
    if (!rows)
        return std::nullopt;
    QList<VisitDrug> drugs;
    for (const Row& row : *rows)
        drugs.append({row.value(QStringLiteral("datum")).toDate(), row.value(QStringLiteral("nazev")).toString(),
                      row.value(QStringLiteral("pocet")).toDouble(), row.value(QStringLiteral("jednotka")).toString(),
                      row.value(QStringLiteral("ochrana")).toDouble()});
    return drugs;
}

// Cuts the picked text by position: 10 characters of number, 20 of identification, 20 of animal. A
// shorter or empty pick is no error, as mid then gives what is there or an empty text.
Withdrawal NewWithdrawal(int patient, const QString& herdPick, const std::optional<VisitDrug>& drug,
                         const QDate& today) {
    Withdrawal r;
    r.patient = patient;
    r.number = wdTrimmedRight(herdPick.mid(0, 10));
    r.ident = wdTrimmedRight(herdPick.mid(10, 20));
    r.animal = wdTrimmedRight(herdPick.mid(30, 20));
    r.dose = 1;
    if (!drug) {
        r.date = today;
        return r;
    }
    r.drug = drug->name;
    r.unit = drug->unit;
    r.date = drug->date;
    // A drug line has one period, perhaps with a fraction, while the record has whole days for
    // meat and milk. It is rounded to the nearest day and used for both, so 27.6 gives 28 and 28.
    r.meatDays = r.milkDays = static_cast<int>(std::lround(drug->withdrawalDays));
    return r;
}

QString WithdrawalRecordLine(const Withdrawal& r) {
    return r.animal + u' ' + r.ident + u' ' + r.drug;
}

// Gives one finished text line per record. Both ends of the period belong to it, and the sorting
// by day, drug and identification keeps the output the same from run to run.
std::optional<QStringList> MedicationRecordRows(Session& session, int patient, const QDate& from, const QDate& to) {
    const auto rows = session.db.select(
        Sql("SELECT datum, preparat, davka, jedn, ident, zvire, maso, mleko FROM ochrana"
            " WHERE pacient = :pacient AND datum >= :od AND datum <= :do ORDER BY datum, preparat, ident")
            .bind("pacient", patient)
            .bind("od", from)
            .bind("do", to));
    if (!rows)
        return std::nullopt;
    QStringList lines;
    for (const Row& row : *rows) {
        const auto text = [&row](const char* column) { return row.value(QLatin1String(column)).toString(); };
        // A fixed decimal comma: the file reads the same on every workstation.
        const QString dose =
            QString::asprintf("%5.2f", row.value(QStringLiteral("davka")).toDouble()).replace(u'.', u',');
        // The widths must match the heading and the dashes in MedicationRecordLines: 10 for the
        // day, 30, 5 for the dose, 8, 12, 12, 10 and 10, with one blank between them. A dose of
        // 2.5 becomes " 2,50".
        lines << QStringList{wdDayText(row.value(QStringLiteral("datum")).toDate()),
                             PadRight(text("preparat"), 30, u' '),
                             dose,
                             PadRight(text("jedn"), 8, u' '),
                             PadRight(text("ident"), 12, u' '),
                             PadRight(text("zvire"), 12, u' '),
                             PadLeft(text("maso"), 10, u' '),
                             PadLeft(text("mleko"), 10, u' ')}
                     .join(u' ');
    }
    return lines;
}

QStringList MedicationRecordLines(Session& session, const QDate& from, const QDate& to, const QStringList& rows) {
    const tmajitel& o = session.CurrentOwner;
    const tpacient& p = session.CurrentPatient;
    QString owner;
    // Each part brings its own blank in front, so the line starts with a blank, and an empty part
    // leaves two blanks together. The herd line below is built the same way.
    for (const QString& part : {o.Surname, o.FirstName, o.Street, o.HouseNo, o.PostCode, o.Town})
        owner += u' ' + part;
    QString herd;
    for (const QString& part : {p.Species, p.Breed, p.Name})
        herd += u' ' + part;
    QStringList lines{session.CurrentUser.PracticeName,
                      QString(),
                      QStringLiteral("Záznam o použití léčivých přípravků v chovu:"),
                      owner,
                      herd,
                      QStringLiteral("za období: ") + wdDayText(from) + QStringLiteral(" - ") + wdDayText(to),
                      QString(),
                      QStringLiteral("datum      název přípravku                dávka jednotka identifikace "
                                     "zvíře        ochr. maso ochr.mléko"),
                      QStringLiteral("----------+------------------------------+-----+--------+------------+-"
                                     "-----------+----------+----------")};
    // The rows go in as they are, so they should come from MedicationRecordRows for the same
    // period as the one printed in the heading.
    lines << rows;
    return lines;
}

// The end is the day of application plus the longer of the two periods: 1 March with 20 and 2 days
// gives 21 March. COALESCE is needed because MAXVALUE gives null as soon as one of its arguments
// is null.
QString WithdrawalEndSql() {
    return QStringLiteral("DATEADD(MAXVALUE(COALESCE(maso, 0), COALESCE(mleko, 0)) DAY TO datum)");
}

// Returns one entry per identification that has a running record. Going through the records by
// rising id lets a later one overwrite the ends and the drug of an earlier one.
std::optional<QHash<QString, RunningWithdrawal>> RunningWithdrawals(Session& session, int patient,
                                                                    const QDate& today) {
    // Only the records still running matter; in the order written, so the newest decides.
    QHash<QString, RunningWithdrawal> running;
    const bool ok = session.db.forEachRow(
        Sql("SELECT ident, datum, maso, mleko, preparat FROM ochrana WHERE pacient = :pacient AND "
            + WithdrawalEndSql() + " >= :dnes ORDER BY id")
            .bind("pacient", patient)
            .bind("dnes", today),
        [&running, &today](const Row& row) {
            // The columns are read by position, so their order in the SELECT must stay in step
            // with these indexes.
            const QDate applied = row.value(1).toDate();
            const QDate meat = WithdrawalEnd(applied, row.value(2).toInt());
            const QDate milk = WithdrawalEnd(applied, row.value(3).toInt());
            const QString drug = row.value(4).toString().left(30);
            // Creates the entry at the first record of an animal. It cannot stay empty, because
            // the query lets a row through only when at least one of its two periods reaches
            // today.
            RunningWithdrawal& r = running[row.value(0).toString()];
            // Each period is checked again by itself, as the query looked only at the longer one.
            // With 0 meat and 10 milk days from 10 March, on 15 March only the milk end is set,
            // and a meat end from an older record is kept.
            if (meat >= today) {
                r.meatUntil = meat;
                r.drug = drug;
            }
            if (milk >= today) {
                r.milkUntil = milk;
                r.drug = drug;
            }
            return true;
        });
    if (!ok)
        return std::nullopt;
    return running;
}

// The outer optional is empty when the query failed, the inner one when the animal has no running
// withdrawal on that day.
std::optional<std::optional<QString>> WithdrawalDrugOn(Session& session, int patient, const QString& ident, const QDate& today) {
    const auto row = session.db.selectFirst(
        Sql("SELECT preparat FROM ochrana WHERE pacient = :pacient AND ident = :ident AND " + WithdrawalEndSql()
            + " >= :dnes")
            .bind("pacient", patient)
            .bind("ident", ident)
            .bind("dnes", today));
    if (!row)
        return std::nullopt;
    // The typed empty optional becomes the inner value; std::nullopt here would read as a failed
    // query.
    if (!*row)
        return std::optional<QString>();
    return std::optional<QString>((**row).value(0).toString());
}

}  // namespace karmo
