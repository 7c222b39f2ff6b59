/*
 * Carries out the popup's actions on one row of the appointment book. Each takes the rows as the
 * book last read them plus an index, checks that the row suits the action, and where needed moves
 * the card index to the row's owner, patient and case before opening a window. Rows are deleted
 * last, after the window or question has succeeded, except where creating a visit removes the row
 * itself. The returned id is worked out from the list passed in, without reading the book again.
 */
#include "booking/appointment_actions.h"

#include "casecard/api.h"
#include "clients/windows.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/plugin/commands.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "takings/windows.h"

namespace karmo {

namespace {

// The grid gives -1 when it has no current row, so each action calls this before touching
// rows[index].
bool validIndex(const QList<AppointmentRow>& rows, int index) {
    return index >= 0 && index < rows.size();
}

// Deletes the row and keeps the book's place: the row after it.
std::optional<int> deleteKeepingPlace(Session& s, const QList<AppointmentRow>& rows, int index) {
    // After a failed delete nothing is returned, and the book is not read again.
    if (!DeleteAppointment(s.db, rows[index].id))
        return std::nullopt;
    return IdAfterDelete(rows, index);
}

// Anything other than Yes counts as a refusal.
bool yes(Session& s, const QString& question, Severity severity = Severity::Question) {
    return s.ui.ask(question, {Answer::Yes, Answer::No}, severity) == Answer::Yes;
}

// Resets StartedFromAppointment however the create-visit action ends.
class FromAppointment {
  public:
    explicit FromAppointment(Session& s) : s_(s) { s_.StartedFromAppointment = true; }
    ~FromAppointment() { s_.StartedFromAppointment = false; }
    // Not copyable, since the destructor of a copy would clear the flag while the action is still
    // running.
    FromAppointment(const FromAppointment&) = delete;
    FromAppointment& operator=(const FromAppointment&) = delete;

  private:
    Session& s_;
};

}  // namespace

bool LocateAppointmentInCardIndex(CommandContext& c, const AppointmentRow& row) {
    Session& s = c.session;
    // The session's current records are compared with the row after the move, because a true
    // result alone does not prove that the wanted owner, patient and case were reached.
    if (!c.main.moveCardIndexTo(row.majitel, row.pacient, row.pripad) || s.CurrentOwner.Id != row.majitel) {
        s.ui.message(Severity::Error, tr("Majitel v kartotéce nenalezen!"));
        return false;
    }
    if (s.CurrentPatient.Id != row.pacient) {
        s.ui.message(Severity::Error, tr("Pacient v kartotéce nenalezen!"));
        return false;
    }
    // A row without a case is accepted whatever case is selected.
    if (row.pripad > 0 && s.CurrentCase.Id != row.pripad) {
        s.ui.message(Severity::Error, tr("Případ v kartotéce nenalezen!"));
        return false;
    }
    return true;
}

std::optional<int> CancelAppointment(CommandContext& c, const QList<AppointmentRow>& rows, int index) {
    Session& s = c.session;
    // Cash-desk rows are refused here; MarkAppointmentPaid and CollectiveInvoiceFromAppointment
    // handle those.
    if (!validIndex(rows, index) || rows[index].pracoviste == kCashDeskWorkplace)
        return std::nullopt;
    if (!yes(s, tr("Chcete opravdu smazat vybranou objednávku?"), Severity::Information))
        return std::nullopt;
    return deleteKeepingPlace(s, rows, index);
}

std::optional<int> FindAppointmentOwner(CommandContext& c, const QList<AppointmentRow>& rows, int index) {
    Session& s = c.session;
    if (!validIndex(rows, index))
        return std::nullopt;
    const AppointmentRow& row = rows[index];
    // Without a patient there is nothing to locate, so an owner card is opened for a new owner (id
    // 0) and the card index moves to the one saved.
    if (row.pacient <= 0) {
        const auto saved = c.windows.open(clients::OwnerCard, c, {.ownerId = 0});
        if (!saved)
            return std::nullopt;
        c.main.moveCardIndexTo(*saved);
        // Either answer reads the book again at its place.
        if (yes(s, tr("Chcete smazat vybranou objednávku?")) && DeleteAppointment(s.db, row.id))
            return IdAfterDelete(rows, index);
        // Also reached when the delete failed: the row still exists and the book stays on it.
        return row.id;
    }
    if (!LocateAppointmentInCardIndex(c, row))
        return std::nullopt;
    // Here a refusal returns nothing, as neither the row nor the owner's records changed.
    if (!yes(s, tr("Chcete smazat vybranou objednávku?")))
        return std::nullopt;
    return deleteKeepingPlace(s, rows, index);
}

std::optional<int> CreateVisitFromAppointment(CommandContext& c, const QList<AppointmentRow>& rows,
                                              int index) {
    Session& s = c.session;
    if (!validIndex(rows, index))
        return std::nullopt;
    const AppointmentRow& row = rows[index];
    // Repeats the popup's conditions, so the action is refused silently even when called from
    // elsewhere.
    if (!HasRight(s, RightTreat) || row.pacient <= 0 || row.pracoviste == kCashDeskWorkplace)
        return std::nullopt;
    if (!LocateAppointmentInCardIndex(c, row))
        return std::nullopt;
    if (row.ceka) {
        // The waiting visit is reopened; the row goes once the case card was shown.
        s.CurrentVisitId = row.navsteva;
        // Works on the visit id set just above, so the assignment must come first. If the card is
        // not shown, the row stays in the book.
        if (!KartaPripBtnClick(c))
            return std::nullopt;
        return deleteKeepingPlace(s, rows, index);
    }
    // The new case or visit removes the appointment in its own unit of work.
    FromAppointment fromAppointment(s);
    // A row with pripad 0 starts a new case, one with a case adds a visit to it. The row's id goes
    // along so that the callee can remove the appointment; fromAppointment keeps the flag set
    // until this function returns.
    const bool shown = row.pripad < 1 ? NovyPripBtnClick(c, row.id) : NavstevaBtnClick(c, row.id);
    if (!shown)
        return std::nullopt;
    // No delete here, the row is already gone; only the next place is computed.
    return IdAfterDelete(rows, index);
}

std::optional<int> MarkAppointmentPaid(CommandContext& c, const QList<AppointmentRow>& rows, int index) {
    // The reverse of the test in CancelAppointment: only cash-desk rows may go without a question.
    if (!validIndex(rows, index) || rows[index].pracoviste != kCashDeskWorkplace)
        return std::nullopt;
    return deleteKeepingPlace(c.session, rows, index);
}

std::optional<int> CollectiveInvoiceFromAppointment(CommandContext& c, const QList<AppointmentRow>& rows,
                                                    int index) {
    Session& s = c.session;
    if (!validIndex(rows, index) || rows[index].pracoviste != kCashDeskWorkplace)
        return std::nullopt;
    // Unlike the missing right to treat, this refusal is announced to the user.
    if (!HasRight(s, RightBilling)) {
        s.ui.message(Severity::Error, tr("Nemáte nastaveno oprávnění účtovat!"));
        return std::nullopt;
    }
    const AppointmentRow& row = rows[index];
    if (!LocateAppointmentInCardIndex(c, row))
        return std::nullopt;
    const QDate today = s.clock.today();
    if (!c.windows.open(takings::CollectiveInvoice, c,
                        {.ownerId = row.majitel, .from = QDate(today.year(), 1, 1), .to = today}))
        return std::nullopt;
    // Asked only after the invoice window gave a result, so closing it without one keeps the
    // payment note. Answering No keeps it too.
    if (!yes(s, tr("Smazat poznámku o výzvě k placení z diáře objednávek?")))
        return std::nullopt;
    return deleteKeepingPlace(s, rows, index);
}

}  // namespace karmo
