/*
 * Runs the commands that create, open, re-date, mark and delete cases and add visits, all working
 * on the owner, patient and case held as current in the session. A creating command goes through
 * its refusals and questions first, and a refusal or a cancelled dialog ends it before any case or
 * visit is written. The chosen day and time travel through the session's CurrentVisitDate and
 * CurrentVisitTime into the creation request. After the write the session is pointed at the new
 * case or visit, the card index is refreshed, and only then is the case card opened, because the
 * card reads what to show from the session.
 */
#include "casecard/case_commands.h"

#include <QDateTime>

#include "casecard/case_deletion.h"
#include "casecard/new_case.h"
#include "casecard/windows.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_dialog.h"
#include "core/dialogs/count_dialog.h"
#include "core/plugin/commands.h"
#include "core/routines/routines.h"
#include "core/routines/visit_checks.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "core/users/user_switch_dialog.h"

namespace karmo {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The condition of the case buttons and of the case popup menu: the right to treat, not a
// read-only account.
bool mayWorkOnCases(const Session& s) {
    return HasRight(s, RightTreat) && !s.ReadOnlyUser;
}

// The appointment book sets StartedFromAppointment around its call; it ends with the command.
class AppointmentStartEnds {
  public:
    // It has to be a named local of the command: a temporary would be destroyed at once and clear
    // the flag before the work starts. Because the destructor does the clearing, every early
    // return of the command is covered too.
    explicit AppointmentStartEnds(Session& s) : s_(s) {}
    ~AppointmentStartEnds() { s_.StartedFromAppointment = false; }
    AppointmentStartEnds(const AppointmentStartEnds&) = delete;
    AppointmentStartEnds& operator=(const AppointmentStartEnds&) = delete;

  private:
    Session& s_;
};

// A practice that needs every client's e-mail asks for a missing one before a case or visit.
bool ownerEmailPresent(CommandContext& c) {
    Session& s = c.session;
    // An address made only of spaces counts as missing. A stored "x" does not, so a client
    // recorded as having no e-mail is not asked about again.
    if (!s.Settings.RequireOwnerEmail || !s.CurrentOwner.Email.trimmed().isEmpty())
        return true;
    const auto answer = s.ui.inputText(tr("Chybí e-mail klienta"), tr("Zadejte email:"));
    if (!answer || answer->isEmpty())
        return false;
    // "x" records that the client has none.
    if (!answer->contains(u'@') && *answer != QStringLiteral("x")) {
        s.ui.message(Severity::Warning, tr("Neplatný e-mail"));
        return false;
    }
    // The text is cut to 50 characters. The session's owner takes the new address only when the
    // update succeeded; otherwise it still counts as missing at the next check. The e-mail stays
    // stored even if a later step of the command is cancelled.
    const QString email = answer->left(50);
    if (s.db.execute(Sql("UPDATE majitel SET email = :email WHERE id = :id")
                         .bind("email", email)
                         .bind("id", s.CurrentOwner.Id)))
        s.CurrentOwner.Email = email;
    c.main.refreshCardIndex();
    return true;
}

// With visit authorisation on, whoever works on the case logs in first; then that user needs the
// right to treat.
bool authorisedToTreat(CommandContext& c) {
    Session& s = c.session;
    // The login must come before the check of the right: SwitchUser can change who is logged in,
    // so what mayWorkOnCases found for the previous user says nothing about the new one.
    if (s.Settings.VisitAuthorisation) {
        if (!SwitchUser(s))
            return false;
        c.main.afterLogin();
    }
    if (!HasRight(s, RightTreat)) {
        s.ui.message(Severity::Warning, tr("Nemáte oprávnění ordinovat!"));
        return false;
    }
    return true;
}

// Returns true when the command must stop, the opposite sense of the neighbouring checks, so
// callers join it with || to their own refusal.
bool noPatientRefused(Session& s) {
    if (s.CurrentPatient.Id > 0)
        return false;
    s.ui.message(Severity::Information, tr("Pro založení případu musíte vybrat nejdříve pacienta,") + kCrLf +
                                            tr("kterému případ zakládáte!"));
    return true;
}

// A date and time from the date dialog: the date "dd.mm.yyyy" and the time "hh:mm:ss"; nullopt
// when it was not confirmed.
std::optional<std::pair<QString, QString>> askDateAndTime(CommandContext& c, const QString& caption,
                                                          const QString& date, const QString& time) {
    Session& s = c.session;
    // The date dialog holds on to the calendar passed to it, so the calendar is declared first and
    // is destroyed last.
    TfKalendar calendar(s, c.parent);
    TfDatum dialog(s, calendar, c.parent);
    dialog.setWindowTitle(caption);
    dialog.setDatum(date);
    dialog.setCas(time);
    if (!dialog.run())
        return std::nullopt;
    // The dialog works in hours and minutes; the seconds are added here, so "14:30" becomes
    // "14:30:00", the same shape as the time taken from the clock.
    return std::make_pair(dialog.datum(), dialog.cas() + QStringLiteral(":00"));
}

// The day and time of a new case or visit: asked when the practice wants it, else now. Sets
// CurrentVisitDate and CurrentVisitTime; false when the dialog was left.
bool takeVisitDate(CommandContext& c, bool ask, const QString& caption) {
    Session& s = c.session;
    // The clock is read once, so that date and time belong to the same moment; two readings around
    // midnight could pair one day's date with the next day's time.
    const QDateTime now = s.clock.now();
    if (ask) {
        const auto chosen = askDateAndTime(c, caption, now.toString(QStringLiteral("dd.MM.yyyy")),
                                           now.toString(QStringLiteral("hh:mm")));
        if (!chosen)
            return false;
        s.CurrentVisitDate = chosen->first;
        s.CurrentVisitTime = chosen->second;
    } else {
        s.CurrentVisitDate = now.toString(QStringLiteral("dd.MM.yyyy"));
        s.CurrentVisitTime = now.toString(QStringLiteral("hh:mm:ss"));
    }
    return true;
}

// Open cases of the patient that are ambulant or hospital cases, for the warning before another.
bool unclosedCaseAccepted(Session& s) {
    // One row is enough, as only the existence of such a case matters. A null or blank kind counts
    // like an ambulant case, while an open case of a kind other than these and 'H' raises no
    // warning.
    const auto rows =
        s.db.select(Sql("SELECT FIRST 1 id FROM pripady WHERE pacient = :pacient AND zavreno = 0 "
                        "AND (typ IS NULL OR TRIM(typ) = '' OR typ = 'H')")
                        .bind("pacient", s.CurrentPatient.Id));
    if (!rows || rows->isEmpty())
        return true;
    return s.ui.ask(tr("Tento pacient má neuzavřený případ!") + kCrLf +
                        tr("Opravdu si přejete založit nový případ?"),
                    {Answer::Yes, Answer::No}, Severity::Warning, tr("Upozornění"),
                    Answer::No) == Answer::Yes;
}

bool openCaseCard(CommandContext& c) {
    return c.windows.open(casecard::CaseCard, c).has_value();
}

void reportOpenHospitalDays(Session& s, bool excludeToday) {
    // Only hospital cases are reported, and none while the practice works in admission mode. The
    // report informs and has no result, so the calling command goes on after it.
    if (s.CurrentCase.Kind == kCaseHospital && !s.Settings.AdmissionMode)
        ReportUnbilledHospitalDays(s, s.CurrentCase.Id, s.CurrentCase.Opened, s.CurrentCase.Closed,
                                   excludeToday);
}

// A new case (of a state order or not) is current with its first visit; the card index shows it.
bool showNewCase(CommandContext& c, const CreatedCase& created) {
    Session& s = c.session;
    // The new case has to replace the previous one in the session before the card opens. The visit
    // id is set to 0 because it may still name a visit of the case that was current before.
    LoadCurrentCase(s, created.caseId);
    s.CurrentVisitId = 0;
    c.main.refreshCardIndex();
    return openCaseCard(c);
}

void markCase(CommandContext& c, const QString& mark) {
    Session& s = c.session;
    if (!mayWorkOnCases(s) || s.CurrentCase.Id <= 0)
        return;
    // The new kind depends on both the present kind and the mark, so the session's kind must match
    // the stored one. It is therefore changed only after SetCaseKind succeeded; a stale value
    // would make the next click toggle from the wrong state.
    const QString kind = ToggledCaseKind(s.CurrentCase.Kind, mark);
    if (SetCaseKind(s, s.CurrentCase.Id, kind))
        s.CurrentCase.Kind = kind;
    c.main.refreshCardIndex();
}

}  // namespace

// Returns true only when the case card was opened. False therefore does not prove that nothing was
// created: the case may exist while its card could not be shown.
bool NovyPripBtnClick(CommandContext& c, int appointmentId) {
    Session& s = c.session;
    AppointmentStartEnds appointmentStart(s);
    if (!mayWorkOnCases(s) || noPatientRefused(s))
        return false;
    if (!ownerEmailPresent(c) || !authorisedToTreat(c))
        return false;
    if (s.Settings.configBit(3) && !unclosedCaseAccepted(s))
        return false;
    QString kind = kCaseAmbulant;
    // With AskCaseKind at 0 the case is ambulant without a question. Otherwise "x" is the answer
    // that abandons the command, and the first letter of any other answer becomes the kind.
    if (s.Settings.AskCaseKind != 0) {
        const QString answer = AskAmbulantOrHospital(s, tr("Typ případu"), tr("Zvolte typ případu"));
        if (answer == QStringLiteral("x"))
            return false;
        kind = answer.left(1);
    }
    if (!takeVisitDate(c, s.Settings.AskCaseDate, tr("Datum otevření případu")))
        return false;
    // This needs the day that takeVisitDate has just put in the session, so it cannot move up to
    // the other checks.
    if (!ConfirmAnotherVisitOnDay(s, s.CurrentVisitDate))
        return false;

    NewCaseRequest request;
    request.ownerId = s.CurrentOwner.Id;
    request.patientId = s.CurrentPatient.Id;
    request.kind = kind;
    // The opening date is set before the name, because NewCaseName builds the name from it.
    request.opened = DateFromText(s.CurrentVisitDate);
    request.name = NewCaseName(s.CurrentPatient.Species, request.opened);
    request.visitTime = s.CurrentVisitTime;
    request.yearlyIdent = s.Settings.YearlyCaseIdent;
    request.appointmentId = appointmentId;
    const auto created = CreateCase(s, request);
    if (!created)
        return false;
    return showNewCase(c, *created);
}

bool NavstevaBtnClick(CommandContext& c, int appointmentId) {
    Session& s = c.session;
    AppointmentStartEnds appointmentStart(s);
    if (!mayWorkOnCases(s))
        return false;
    if (s.CurrentCase.Id <= 0) {
        s.ui.message(Severity::Information, tr("Založte nejdříve případ!"));
        return false;
    }
    if (!ownerEmailPresent(c) || !authorisedToTreat(c))
        return false;
    // Today is left out of the report here, while KartaPripBtnClick, which adds no visit, includes
    // it.
    reportOpenHospitalDays(s, true);
    if (!takeVisitDate(c, s.Settings.AskVisitDate, tr("Datum návštěvy")))
        return false;
    if (!ConfirmAnotherVisitOnDay(s, s.CurrentVisitDate))
        return false;
    const auto visitId = CreateVisit(s, s.CurrentOwner.Id, s.CurrentPatient.Id, s.CurrentCase.Id,
                                     DateFromText(s.CurrentVisitDate), s.CurrentVisitTime, appointmentId);
    if (!visitId)
        return false;
    // Set before the card opens, so that the card starts on the visit just created and not on the
    // one selected earlier.
    s.CurrentVisitId = *visitId;
    c.main.refreshCardIndex();
    return openCaseCard(c);
}

// Shorter than NovyPripBtnClick: it asks for no e-mail or case kind and does not warn of an open
// case or another visit that day. The yearly numbering and the appointment are not set either, so
// the request keeps its defaults for them.
void NovaStZakBtnClick(CommandContext& c) {
    Session& s = c.session;
    if (!mayWorkOnCases(s) || noPatientRefused(s))
        return;
    if (!authorisedToTreat(c))
        return;
    if (!takeVisitDate(c, s.Settings.AskCaseDate, tr("Datum otevření případu")))
        return;
    NewCaseRequest request;
    request.ownerId = s.CurrentOwner.Id;
    request.patientId = s.CurrentPatient.Id;
    request.kind = kCaseStateOrder;
    request.name = QStringLiteral("Státní zakázka");  // data, stored in Czech
    request.opened = DateFromText(s.CurrentVisitDate);
    request.visitTime = s.CurrentVisitTime;
    const auto created = CreateCase(s, request);
    if (!created)
        return;
    showNewCase(c, *created);
}

bool KartaPripBtnClick(CommandContext& c) {
    Session& s = c.session;
    if (!mayWorkOnCases(s))
        return false;
    if (s.CurrentCase.Id <= 0) {
        s.ui.message(Severity::Information, tr("Kartu případu musíte nejdříve založit!"));
        return false;
    }
    if (!authorisedToTreat(c))
        return false;
    reportOpenHospitalDays(s, false);
    // The case card shows the case as it is now; the visit it opens on is CurrentVisitId when
    // that belongs to the case.
    if (!LoadCurrentCase(s, s.CurrentCase.Id))
        return false;
    return openCaseCard(c);
}

void ChDatumPripaduClick(CommandContext& c) {
    Session& s = c.session;
    if (!mayWorkOnCases(s) || s.CurrentCase.Id <= 0)
        return;
    // The dialog also asks for a time, but only the date is used, so "00:00" is just a filler.
    const auto chosen =
        askDateAndTime(c, tr("Datum otevření případu"), s.CurrentCase.Opened, QStringLiteral("00:00"));
    if (!chosen)
        return;
    const QDate opened = DateFromText(chosen->first);
    // A date that does not parse is not written. The session gets the date formatted anew from the
    // parsed value, so 5 March 2024 is kept as "05.03.2024" however it was typed.
    if (opened.isValid() && ChangeCaseOpening(s, s.CurrentCase.Id, opened))
        s.CurrentCase.Opened = opened.toString(QStringLiteral("dd.MM.yyyy"));
    c.main.refreshCardIndex();
}

void VakcinaceSignClick(CommandContext& c) {
    markCase(c, kCaseVaccination);
}

void HospitalizaceClick(CommandContext& c) {
    markCase(c, kCaseHospital);
}

void miHotelClick(CommandContext& c) {
    markCase(c, kCaseBoarding);
}

void SmazatPripadClick(CommandContext& c, bool ask) {
    Session& s = c.session;
    if (!mayWorkOnCases(s) || !HasRight(s, RightCancelCaseOrVisit) || s.CurrentCase.Id <= 0)
        return;
    const QString refusal = tr("Na případ jsou vázány vystavené účetní doklady.") + kCrLf +
                            tr("Pokud chcete kartu smazat, zrušte nejdříve jejich zaúčtování.");
    // Three outcomes: no value means the check itself failed and nothing is deleted, true refuses
    // with the message, false goes on.
    const auto billed = CaseHasBilledItems(s, s.CurrentCase.Id);
    if (!billed)
        return;
    if (*billed) {
        s.ui.message(Severity::Warning, refusal);
        return;
    }
    if (ask && s.ui.ask(tr("Chcete opravdu smazat vybraný případ, jeho návštěvy") + kCrLf +
                            tr("a jejich zaúčtování?"),
                        {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    // DeleteCase can still answer Billed although the check above passed, for instance when an
    // item was billed while the question was open; the same refusal is then shown.
    switch (DeleteCase(s, s.CurrentCase.Id)) {
        case CaseDeletionResult::Deleted:
            // The session must forget the deleted case and its visit before the refresh. With the
            // id back at 0, commands that need a case refuse instead of working on a deleted one.
            s.CurrentCase = {};
            s.CurrentVisitId = 0;
            c.main.refreshCardIndex();
            break;
        case CaseDeletionResult::Billed:
            s.ui.message(Severity::Warning, refusal);
            break;
        case CaseDeletionResult::Failed:
            break;
    }
}

CasePopupItems PopupMenu1Popup(const Session& session, int caseCount) {
    CasePopupItems items;
    const bool hasCase = session.CurrentCase.Id > 0;
    const bool mayCancel = HasRight(session, RightCancelCaseOrVisit);
    items.changeOpening = hasCase;
    items.vaccination = hasCase;
    items.hospital = hasCase;
    items.deleteCase = hasCase && mayCancel;
    // Merging depends on the number of cases and not on a selected one: with one case it is off,
    // with two it is on.
    items.mergeCases = mayCancel && caseCount > 1;
    return items;
}

// The case buttons of the card index run as items of the main window, under the rights of their
// buttons.
KARMO_REGISTER_COMMANDS(Subsystem::Clients, [](SubsystemCommands& r) {
    // The lambdas supply the call without an appointment, since a plain function pointer would
    // lose the default argument, and they drop the bool result.
    r.add(QStringLiteral("NovyPripBtn"), [](CommandContext& c) { NovyPripBtnClick(c); });
    r.add(QStringLiteral("NavstevaBtn"), [](CommandContext& c) { NavstevaBtnClick(c); });
    r.add(QStringLiteral("KartaPripBtn"), &KartaPripBtnClick);
    r.add(QStringLiteral("NovaStZakBtn"), &NovaStZakBtnClick);
});

}  // namespace karmo
