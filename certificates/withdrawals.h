#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace karmo {

class Session;

// The help page of the withdrawal list and its record dialog.
inline constexpr int kWithdrawalsHelpTopic = 118;

// ---- Withdrawal periods of herd animals -------------------------------------------------------
//
// One row of `ochrana` per treated animal, drug and day: the meat of the animal is withheld until
// the day of application plus `maso` days, its milk until that day plus `mleko` days.

struct Withdrawal {
    int id = 0;
    int patient = 0;  // the herd; never changes after the insert
    QString number;   // cislo
    QString ident;
    QString animal;  // zvire, the kind in the herd description
    QDate date;      // datum, the day of application
    QString drug;    // preparat
    double dose = 0;
    QString unit;  // jedn
    int meatDays = 0;
    int milkDays = 0;
};

// The last day of a withdrawal of `days` days from the day of application.
inline QDate WithdrawalEnd(const QDate& applied, int days) {
    return applied.addDays(days);
}

enum class WithdrawalSaved {
    Saved,
    NoNumber,  // "Zadejte číslo zvířete!"
    NoIdent,   // "Zadejte identifikaci zvířete!"
    NoDrug,    // "Zadejte název léčiva!"
    NoDate,    // "Zadejte datum podání léčiva!"
    Gone,      // the edited row was deleted meanwhile
    Failed,    // a statement failed (reported)
};
// Saves the record: leading blanks are removed from the texts first (the record gets them so),
// the required fields are checked in the order the messages are given, then a new record (id 0)
// is inserted for its patient and gets its id, an existing one is updated without its patient.
WithdrawalSaved SaveWithdrawal(Session& session, Withdrawal& record);

// A drug booked on the visit, as the drug panel of the withdrawal list shows it.
struct VisitDrug {
    QDate date;
    QString name;
    double count = 0;
    QString unit;
    double withdrawalDays = 0;
};
// The drugs of the visit ordered by name; with `withdrawalOnly` only those with a withdrawal
// period. Nothing when the statement failed.
std::optional<QList<VisitDrug>> VisitDrugs(Session& session, int visitId, bool withdrawalOnly);

// A new record: the animal from the herd description's pick (number 1-10, identification 11-30,
// description 31-50, each trimmed on the right; empty when nothing was picked), dose 1, and the
// drug of the panel when there is one (its name, unit and day, its withdrawal period rounded to
// whole days for meat and milk), else today with no drug and no days.
Withdrawal NewWithdrawal(int patient, const QString& herdPick, const std::optional<VisitDrug>& drug,
                         const QDate& today);

// The line a record adds to the visit's record: description, identification and drug name.
QString WithdrawalRecordLine(const Withdrawal& record);

// The medication record of the herd over the days from..to (both whole): the lines of the text
// report after the period line. Nothing when the statement failed (reported).
std::optional<QStringList> MedicationRecordRows(Session& session, int patient, const QDate& from, const QDate& to);
// The whole text report: the head of the practice, owner and herd, then the rows.
QStringList MedicationRecordLines(Session& session, const QDate& from, const QDate& to, const QStringList& rows);

// The running withdrawals of the animals of a herd on `today`, by identification: the last day of
// the meat and of the milk withdrawal (invalid when none runs) and the drug (30 characters) of the
// newest record that set either. Read by one statement; nothing when it failed (reported).
struct RunningWithdrawal {
    QDate meatUntil;
    QDate milkUntil;
    QString drug;
    // Whether the animal is in a withdrawal period on `day`.
    bool covers(const QDate& day) const {
        return day.isValid() && ((meatUntil.isValid() && day <= meatUntil) || (milkUntil.isValid() && day <= milkUntil));
    }
};
std::optional<QHash<QString, RunningWithdrawal>> RunningWithdrawals(Session& session, int patient, const QDate& today);

// The last day of a record's withdrawal, of meat or milk, as SQL over `ochrana`. The statements
// that look for running withdrawals state exactly this expression, so that the index computed by it
// finds the few running records among a herd's years of them.
QString WithdrawalEndSql();

// The drug of a record of the animal whose withdrawal of meat or milk runs on `today`: the first the
// database finds; an empty inner optional when none runs, nothing when the statement failed
// (reported).
std::optional<std::optional<QString>> WithdrawalDrugOn(Session& session, int patient, const QString& ident, const QDate& today);

}  // namespace karmo
