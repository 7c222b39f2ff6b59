/*
 * Decides what the case card may show and charge, then carries a visit onward. PriceRules is the
 * gate: ChargeRequest asks it again before it looks at the locks in ZamkyPr and at the attending
 * vet, and only then fills the composer's request. Queueing, storing the payer and printing
 * delivery notes are separate steps that write through the session's database. Most of them take
 * the owner, patient and case from the session's current records, so these must belong to the
 * visit passed in. A failed read or write comes back as nullopt or false, and the step ends there.
 */
#include "casecard/charging.h"

#include "casecard/case_card.h"
#include "casecard/options.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/plugin/commands.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "invoicing/api.h"

namespace karmo {

namespace {

const QString kChargeLineBreak = QStringLiteral("\r\n");
// The workplace of the appointment book that stands for the cash desk.
constexpr int kCashDeskWorkplace = 11;

// Takes the first column of each row, so the query must select the address first. An empty list
// means that nobody else holds a lock, while nullopt means the query failed; callers have to keep
// the two apart.
std::optional<QStringList> lockAddresses(Session& session, const Sql& sql) {
    const auto rows = session.db.select(sql);
    if (!rows)
        return std::nullopt;
    QStringList addresses;
    for (const Row& row : *rows)
        addresses.append(row.value(0).toString());
    return addresses;
}

}  // namespace

// Works only from the rights, the practice's option, today's date and the visit, and changes
// nothing. For example, a user with RightBilling alone and an unbilled visit of today with charge
// 1 gets prices and deliveryNote (if it has no note yet), but neither caseTotal nor caseCharge.
// The same visit seen tomorrow gives that user nothing.
CardPriceRules PriceRules(const Session& session, const CardVisit* visit, bool noUnchargedVisitInCase) {
    const bool all = HasRight(session, RightAccounting) || HasRight(session, RightAllPrices);
    // Who may only charge sees the prices of today's visits until they are billed.
    const bool billingToday = visit && HasRight(session, RightBilling) &&
                              visit->at.date() == session.clock.today() && !visit->billed();
    CardPriceRules rules;
    rules.prices = all || billingToday;
    rules.caseTotal = all;
    // Also stands in for the null check: without a visit this is false, and the conditions below
    // stop before they dereference the pointer. Only the value 1 counts as charged.
    const bool charged = visit && visit->charge == 1;
    rules.receipt = rules.prices && charged && (!UctenkaJenVyuctovane(session) || visit->billed());
    // The shown visit's own charge mark plays no part here, but a single visit marked not to be
    // charged anywhere in the case blocks it.
    rules.caseCharge = visit && all && noUnchargedVisitInCase;
    rules.deliveryNote = rules.prices && charged && visit->deliveryNote.trimmed().isEmpty();
    return rules;
}

// The workstation's own address is left out, so a card open on this computer does not block its
// own charging.
std::optional<QStringList> VisitHeldBy(Session& session, int visitId) {
    return lockAddresses(session,
                         Sql("SELECT IPaddress FROM ZamkyPr WHERE navsteva = :id AND IPaddress <> :ip "
                             "ORDER BY IPaddress")
                             .bind("id", visitId)
                             .bind("ip", session.Workstation.ClientIp));
}

std::optional<QStringList> CaseHeldBy(Session& session, int caseId) {
    return lockAddresses(session, Sql("SELECT IPaddress FROM ZamkyPr WHERE pripad = :id AND IPaddress <> :ip "
                                      "ORDER BY IPaddress")
                                      .bind("id", caseId)
                                      .bind("ip", session.Workstation.ClientIp));
}

// The checks run from the cheapest on: rights first, then the lock query, then the attending vet.
// A refusal by the price rules returns without a message; the lock and vet refusals show a
// warning.
std::optional<invoicing::ComposeRequest> ChargeRequest(Session& session, const CardVisit* visit,
                                                       invoicing::ComposeMode mode, int payer,
                                                       bool noUnchargedVisitInCase) {
    Session& s = session;
    const bool wholeCase = mode == invoicing::ComposeMode::Case;
    const CardPriceRules rules = PriceRules(s, visit, noUnchargedVisitInCase);
    // The null test has to come first, because everything below reads the visit. The mode then
    // picks which rule counts, so a user may pass for the visit and still be refused for the case.
    if (!visit || !(wholeCase ? rules.caseCharge : rules.receipt))
        return std::nullopt;

    if (VisitLockingOn(s)) {
        // A lock that cannot be read refuses as a held one does.
        const auto holders = wholeCase ? CaseHeldBy(s, s.CurrentCase.Id) : VisitHeldBy(s, visit->id);
        if (!holders)
            return std::nullopt;
        if (!holders->isEmpty()) {
            const QString addresses = holders->join(QStringLiteral(", "));
            s.ui.message(
                Severity::Warning,
                wholeCase ? tr("Pro doúčtování smí být karta případu otevřena jen na aktuálním počítači.") +
                                kChargeLineBreak + tr("Zavřete nejprve kartu případu na klientech ") +
                                addresses + tr(" a operaci opakujte.")
                          : tr("Pro účtování smí být navštěva otevřena jen na aktuálním počítači.") +
                                kChargeLineBreak + tr("Zavřete nejprve návštěvu na klientech ") + addresses +
                                tr(" a operaci opakujte."));
            return std::nullopt;
        }
    }

    // Only the shown visit's vet is compared, in Case mode too.
    if (UctujeOsetrujici(s) && visit->userId != s.CurrentUser.UserId) {
        s.ui.message(Severity::Warning, tr("Ošetřující lékař ") + GetUserNameById(s, visit->userId) +
                                            tr(" je rozdílný od přihlášeného uživatele ") +
                                            s.CurrentUser.UserName + QStringLiteral("!") + kChargeLineBreak +
                                            tr("Zavřete kartu případu a otevřete ho jako ošetřující lékař!"));
        return std::nullopt;
    }

    invoicing::ComposeRequest request;
    request.mode = mode;
    request.ownerId = s.CurrentOwner.Id;
    request.patientId = s.CurrentPatient.Id;
    request.caseId = s.CurrentCase.Id;
    request.visitId = visit->id;
    // A billed visit shows its own document.
    if (!wholeCase)
        request.billedNumber = visit->document.trimmed();
    request.nextVisit = visit->nextVisit;
    if (IdentNaDokladu(s))
        request.caseIdent = s.CurrentCase.Ident;
    // Both conditions are needed: payer 1 on a case of kind "S" gives false, and so does payer 0
    // on a case of another kind.
    request.statePays = s.CurrentCase.Kind == QStringLiteral("S") && payer == 0;
    return request;
}

bool QueueForCashDesk(Session& session, int visitId) {
    if (visitId <= 0)
        return false;
    Session& s = session;
    // The clock is read once, so the date and the time come from the same moment even around
    // midnight. 14:37:52 is stored as 14:37:00.
    const QDateTime now = s.clock.now();
    // To the minute, as the appointment book shows its rows.
    const QDateTime at(now.date(), QTime(now.time().hour(), now.time().minute()));
    return s.db
        .execute(
            Sql("INSERT INTO schedule (datum, nacas, pracoviste, text, majitel, pacient, pripad, navsteva, "
                "ceka) VALUES (:datum, 0, :pracoviste, :text, :majitel, :pacient, :pripad, :navsteva, 1)")
                .bind("datum", at)
                .bind("pracoviste", kCashDeskWorkplace)
                .bind("text", QStringLiteral("pokladna: ") + s.CurrentOwner.Surname)
                .bind("majitel", s.CurrentOwner.Id)
                .bind("pacient", s.CurrentPatient.Id)
                .bind("pripad", s.CurrentCase.Id)
                .bind("navsteva", visitId))
        .has_value();
}

// Compares with the weight in the passed visit, not with a fresh read. A missing weight counts as
// 0, so payer 0 on such a visit returns false and writes nothing.
std::optional<bool> SaveStatePayer(Session& session, const CardVisit& visit, int payer) {
    if (int(visit.weight.value_or(0)) == payer)
        return false;
    const auto updated = session.db.execute(
        Sql("UPDATE navsteva SET Vaha = :vaha WHERE id = :id").bind("vaha", payer).bind("id", visit.id));
    if (!updated)
        return std::nullopt;
    return true;
}

// The order matters: count the notes, propose a number, let the user change it, check it, print,
// and only then offer to store. Each stop before the printing window returns a result gives false,
// and no visit has been given a number by then.
bool PrintDeliveryNotes(CommandContext& context, int caseId, int visitId) {
    Session& s = context.session;
    const bool wholeCase = visitId == 0;
    int count = 1;
    if (wholeCase) {
        // Counts the visits that would get a note, taking NULL and an empty string alike as none.
        // With three such visits the number check below is asked about 3 notes, not 1.
        const auto row = s.db.selectFirst(
            Sql("SELECT COUNT(*) FROM navsteva WHERE pripad = :id AND COALESCE(dodak, '') = '' AND "
                "COALESCE(doklad, '') = ''")
                .bind("id", caseId));
        if (!row)
            return false;
        count = *row ? (*row)->value(0).toInt() : 0;
    }
    const auto proposed = ProposeDeliveryNoteNumber(s);
    if (!proposed)
        return false;
    // The session holds the proposal first and the checked number later. If the user cancels the
    // input, the proposal stays there.
    s.NextDeliveryNoteNo = *proposed;
    const auto typed = s.ui.inputText(tr("Nastavení čísla dodacího listu"), QString(), *proposed);
    if (!typed)
        return false;
    // Every number the notes would get must be free before anything is printed.
    const auto first = CheckDeliveryNoteNumber(s, *typed, count);
    if (!first)
        return false;
    s.NextDeliveryNoteNo = DeliveryNoteNumberText(*first);

    invoicing::DeliveryNotesRequest request;
    request.visitId = visitId;
    request.caseId = caseId;
    request.firstNumber = *first;
    // Keeps the last two digits only: a setting of 203 gives 3 copies.
    request.copies = s.Workstation.PrintCopies % 100;
    // Only the notes of several visits name the case.
    if (wholeCase && IdentNaDokladu(s))
        request.caseIdent = s.CurrentCase.Ident;
    const auto printed = context.windows.open(invoicing::VisitDeliveryNotes, context, request);
    if (!printed)
        return false;
    // Without printed notes there are no numbers to store, so the question is skipped. The result
    // is still true, and the caller reads its visits again.
    if (printed->printed.isEmpty())
        return true;
    const QString question =
        wholeCase ? tr("Uložit čísla dodacích listů?") : tr("Uložit číslo dodacího listu?");
    // Answering No leaves the visits without numbers although the notes are on paper; the result
    // is true either way.
    if (s.ui.ask(question, {Answer::Yes, Answer::No}) == Answer::Yes)
        StoreDeliveryNotes(s, printed->printed);
    return true;
}

}  // namespace karmo
