/*
 * Works out what a booking starts with, whether an entry may be saved and how it is written to
 * `schedule`. PresetAppointment fills the entry from the session's current owner, patient and case
 * or from a stored row, CheckAppointmentEntry passes or refuses what the user made of it, and
 * SaveAppointment writes it in one transaction with the visit's NextVisit. The save does not run
 * the check itself, so callers have to check first. Date and time travel between the steps as
 * text, and the save turns them back into a moment.
 */
#include "booking/appointment.h"

#include "booking/options.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// Serves for writing and for parsing: entryOf produces this text, entryMoment and the non-working
// day lookup read it back. A change must also suit ValidateDateText and the dd.mm.rrrr named in
// the error message.
const QString kAppointmentDateFormat = QStringLiteral("dd.MM.yyyy");
const QString kAppointmentTimeFormat = QStringLiteral("hh:mm");

// The suffix of a waiting-room text, stored in Czech whatever the interface language.
const QString kWaitingSuffix = QStringLiteral(" ČEKÁ");

// Builds the text from the session's current records, not from the setup. Each kind uses only the
// parts it has: a new case has no case name yet, so that text stops at the species.
QString presetText(Session& s, BookingKind kind) {
    const tmajitel& owner = s.CurrentOwner;
    const tpacient& patient = s.CurrentPatient;
    const QString caseName = s.CurrentCase.Name;
    // Tested before the switch, so chip and name replace the owner's text for every kind, Outside
    // included.
    if (ObjednavkaCip(s)) {
        const QString text = patient.Rfid + QStringLiteral(", ") + patient.Name;
        return kind == BookingKind::WaitingRoom ? text + kWaitingSuffix : text;
    }
    switch (kind) {
        case BookingKind::NextVisitInCase:
            return owner.Surname + QStringLiteral(", ") + patient.Species + QStringLiteral(", ") + caseName;
        case BookingKind::NewCase:
            return owner.Surname + QStringLiteral(", ") + patient.Species;
        case BookingKind::FromCaseCard:
            // Without a first name the initial would leave a stray " .," behind the surname, so
            // that case is built apart. With surname S and first name Jan the other branch gives
            // "S J.,species breed, case".
            if (owner.FirstName.isEmpty())
                return owner.Surname + QStringLiteral(", ") + patient.Species + u' ' + patient.Breed +
                       QStringLiteral(", ") + caseName;
            return owner.Surname + u' ' + owner.FirstName.left(1) + QStringLiteral(".,") + patient.Species +
                   u' ' + patient.Breed + QStringLiteral(", ") + caseName;
        case BookingKind::WaitingRoom:
            return owner.Surname + QStringLiteral(", ") + patient.Species + kWaitingSuffix;
        // Nothing in the card index belongs to this booking, so the text starts empty and the user
        // has to type one before the check passes.
        case BookingKind::Outside:
            break;
    }
    return {};
}

AppointmentEntry entryOf(const AppointmentRow& row) {
    AppointmentEntry e;
    e.date = row.datum.date().toString(kAppointmentDateFormat);
    e.onTime = row.nacas;
    // A row not booked for a time shows midnight whatever time datum holds; entryMoment ignores
    // this text again while onTime is false.
    e.time = row.nacas ? row.datum.toString(kAppointmentTimeFormat) : QStringLiteral("00:00");
    e.text = row.text;
    // Keeps the entry within the ten bookable workplaces: 7 stays 7, while 0 and the cash desk's
    // 11 become 1.
    e.workplace = row.pracoviste >= 1 && row.pracoviste <= 10 ? row.pracoviste : 1;
    return e;
}

// The visit's appointment (not its waiting row).
Sql visitAppointment(int visitId) {
    // AppointmentFromRecord needs these columns by name, and SaveAppointment takes the id by
    // position, so id must stay first. The order makes selectFirst pick the lowest id if a visit
    // has several rows.
    return Sql("SELECT id, datum, nacas, pracoviste, text, majitel, pacient, pripad, navsteva, ceka "
               "FROM schedule WHERE navsteva = :v AND ceka <> 1 ORDER BY id")
        .bind("v", visitId);
}

QDateTime entryMoment(const AppointmentEntry& e) {
    const QDate day = QDate::fromString(e.date, kAppointmentDateFormat);
    // The format wants two hour digits, so a short time is padded from the left: "8:30" becomes
    // "08:30" before parsing.
    const QTime time =
        e.onTime ? QTime::fromString(e.time.trimmed().rightJustified(5, u'0'), kAppointmentTimeFormat) : QTime(0, 0);
    // A time that cannot be read turns into midnight. An unreadable date has no such fallback and
    // gives an invalid QDateTime, which is why the date must have passed the check.
    return QDateTime(day, time.isValid() ? time : QTime(0, 0));
}

}  // namespace

std::optional<AppointmentPresets> PresetAppointment(Session& s, const AppointmentSetup& setup) {
    AppointmentPresets p;
    const QDateTime now = s.clock.now();
    AppointmentEntry& e = p.entry;
    // The change of a stored row returns before the switch: setup.kind plays no part and the
    // session stays untouched.
    if (!setup.isNew && setup.selected) {
        e = entryOf(*setup.selected);
        // The text of a row tied to an owner is locked; only a row outside the card index may be
        // reworded.
        p.textEditable = setup.selected->majitel <= 0;
        e.text = e.text.left(kAppointmentTextLength);
        return p;
    }
    e.workplace = 1;
    e.text = presetText(s, setup.kind);
    switch (setup.kind) {
        case BookingKind::Outside:
            // The date is the day shown in the book, the time only a suggestion: with onTime false
            // it is saved as 00:00 unless the user switches the time on.
            e.date = setup.shownDay.toString(kAppointmentDateFormat);
            e.time = now.toString(kAppointmentTimeFormat);
            e.onTime = false;
            break;
        case BookingKind::NextVisitInCase:
        case BookingKind::NewCase:
            e.date = now.date().toString(kAppointmentDateFormat);
            e.time = now.toString(kAppointmentTimeFormat);
            e.onTime = true;
            // Takes effect as soon as the presets are built, not at the save.
            s.CurrentVisitId = 0;
            break;
        case BookingKind::FromCaseCard: {
            e.date = (setup.cardDay.isValid() ? setup.cardDay : now.date()).toString(kAppointmentDateFormat);
            e.time = QStringLiteral("00:00");
            e.onTime = false;
            if (setup.visitId > 0) {
                // Two levels of result: the outer one is empty when the read failed, the inner one
                // when the visit has no appointment yet. Only the failure ends the preset.
                const auto found = s.db.selectFirst(visitAppointment(setup.visitId));
                if (!found)
                    return std::nullopt;
                // The stored row replaces the whole preset, text included, so an earlier rewording
                // is kept.
                if (*found)
                    e = entryOf(AppointmentFromRecord(**found));
            }
            break;
        }
        case BookingKind::WaitingRoom:
            e.date = now.date().toString(kAppointmentDateFormat);
            e.time = now.toString(kAppointmentTimeFormat);
            e.onTime = true;
            break;
    }
    // Cut here as in the save, so the dialog shows the text that will be stored.
    e.text = e.text.left(kAppointmentTextLength);
    return p;
}

std::optional<QSet<QDate>> ReadNonWorkingDays(Database& db) {
    QSet<QDate> days;
    // A failed read yields nothing instead of an empty set, which would look like a practice
    // without non-working days.
    if (!db.forEachRow(Sql("SELECT hodnota FROM dnyvolna"), [&](const Row& r) {
            days.insert(r.value(0).toDate());
            return true;
        }))
        return std::nullopt;
    return days;
}

// Stops at the first refusal, in the order date, time, text. The date has to be valid before it
// can be looked up among the days.
AppointmentField CheckAppointmentEntry(Session& s, const AppointmentEntry& entry, const QSet<QDate>& days) {
    if (!ValidateDateText(s.ui, entry.date)) {
        s.ui.message(Severity::Error, tr("Neplatné datum (dd.mm.rrrr)"));
        return AppointmentField::Date;
    }
    // The question appears only for a listed day. Any answer but Yes sends the user back to the
    // date.
    if (days.contains(QDate::fromString(entry.date, kAppointmentDateFormat)) &&
        s.ui.ask(tr("Tento den je nastaven jako den volna!") + QStringLiteral("\r\n") +
                     tr("Přejete si přesto objednat?"),
                 {Answer::Yes, Answer::No}) != Answer::Yes)
        return AppointmentField::Date;
    // The time is not examined for a whole-day booking, because entryMoment does not use it then.
    if (entry.onTime && !ValidateTimeText(s.ui, entry.time)) {
        s.ui.message(Severity::Error, tr("Neplatný formát času (hh:mm)"));
        return AppointmentField::Time;
    }
    if (entry.text.trimmed().isEmpty()) {
        s.ui.message(Severity::Error, tr("Zadejte text objednávky!"));
        return AppointmentField::Text;
    }
    return AppointmentField::None;
}

std::optional<SavedAppointment> SaveAppointment(Session& s, const AppointmentSetup& setup,
                                                const AppointmentEntry& entry) {
    // Moment, text and workplace are brought into range before the transaction, so the update and
    // the insert write the same values.
    const QDateTime at = entryMoment(entry);
    const QString text = entry.text.left(kAppointmentTextLength);
    const int workplace = entry.workplace >= 1 && entry.workplace <= 10 ? entry.workplace : 1;
    SavedAppointment saved;
    const bool done = s.db.transaction([&] {
        // Starts each run of the body from an empty result, so nothing is left over if the body
        // should run again.
        saved = {};
        int rowId = 0;
        int visitOfRow = 0;
        // Finds the row to change. For the case card it is read afresh under the lock, because the
        // presets may be older than another workstation's save.
        if (setup.kind == BookingKind::FromCaseCard && setup.visitId > 0) {
            // Serialised on the visit: a second workstation waits here, then finds this row.
            if (!s.db.select(Sql("SELECT id FROM navsteva WHERE id = :v WITH LOCK").bind("v", setup.visitId)))
                return false;
            const auto found = s.db.selectFirst(visitAppointment(setup.visitId));
            if (!found)
                return false;
            if (*found)
                rowId = (**found).value(0).toInt();
            visitOfRow = setup.visitId;
        } else if (!setup.isNew && setup.selected) {
            rowId = setup.selected->id;
            // Changing a row in the book also moves the date of the visit it belongs to, if it has
            // one.
            visitOfRow = setup.selected->navsteva;
        }
        if (rowId > 0) {
            // Only when, where and the text change; the links to owner, patient, case and visit
            // stay as they were.
            if (!s.db.execute(Sql("UPDATE schedule SET datum = :d, nacas = :n, pracoviste = :p, text = :t "
                                  "WHERE id = :id")
                                  .bind("d", at)
                                  .bind("n", entry.onTime ? 1 : 0)
                                  .bind("p", workplace)
                                  .bind("t", text)
                                  .bind("id", rowId)))
                return false;
            saved.changedRow = true;
        } else {
            // Zero stands for no link. An Outside row keeps all five at zero, and its majitel of 0
            // later makes the text editable and the book's row italic.
            int owner = 0, patient = 0, caseId = 0, visit = 0, waiting = 0;
            switch (setup.kind) {
                case BookingKind::Outside:
                    break;
                case BookingKind::NextVisitInCase:
                    owner = s.CurrentOwner.Id, patient = s.CurrentPatient.Id, caseId = s.CurrentCase.Id;
                    break;
                case BookingKind::NewCase:
                    owner = s.CurrentOwner.Id, patient = s.CurrentPatient.Id;
                    break;
                case BookingKind::FromCaseCard:
                case BookingKind::WaitingRoom:
                    owner = s.CurrentOwner.Id, patient = s.CurrentPatient.Id, caseId = s.CurrentCase.Id;
                    visit = setup.visitId;
                    waiting = setup.kind == BookingKind::WaitingRoom ? 1 : 0;
                    break;
            }
            const auto id =
                s.db.insertReturningId(Sql("INSERT INTO schedule (datum, nacas, pracoviste, text, majitel, "
                                           "pacient, pripad, navsteva, "
                                           "ceka) VALUES (:d, :n, :p, :t, :o, :pa, :c, :v, :w) RETURNING id")
                                           .bind("d", at)
                                           .bind("n", entry.onTime ? 1 : 0)
                                           .bind("p", workplace)
                                           .bind("t", text)
                                           .bind("o", owner)
                                           .bind("pa", patient)
                                           .bind("c", caseId)
                                           .bind("v", visit)
                                           .bind("w", waiting));
            if (!id)
                return false;
            rowId = int(*id);
        }
        saved.rowId = rowId;
        // visitOfRow is set for a visit's next appointment or a changed row that has a visit. A
        // new waiting row stores its visit but leaves this at 0, so NextVisit is not overwritten
        // with today.
        if (visitOfRow > 0) {
            if (!s.db.execute(Sql("UPDATE navsteva SET NextVisit = :d WHERE id = :id")
                                  .bind("d", at)
                                  .bind("id", visitOfRow)))
                return false;
            saved.nextVisit = at;
        }
        return true;
    });
    if (!done)
        return std::nullopt;
    // A changed row may have left the shown day or moved within it, so the book is read again in
    // either case. A new row matters only on the shown day: one booked for the 12th while the book
    // shows the 10th gives false.
    saved.reopenBook = saved.changedRow || at.date() == setup.shownDay;
    return saved;
}

}  // namespace karmo
