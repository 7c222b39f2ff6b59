/*
 * Turns a compose request into a draft document and keeps that draft consistent while the user
 * edits it. DocumentComposition::open reads the facts about visit, owner, patient and case,
 * settles the VAT regime, then either builds the lines of a new document or restores a stored one
 * from its journal row, and finally adds payer and patient. The composition holds two drafts:
 * base_ is the source, and show() derives shown_ from it again after a change of payment choice.
 * An edit that has to outlive the next show() must therefore reach base_ as well as shown_. The
 * free functions for dates and amounts work on whatever header or draft they are given; an amount
 * they refuse comes back as a message for the user.
 */
#include "invoicing/document_composer.h"

#include <QSqlRecord>
#include <cstdlib>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/numbering.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "invoicing/administrations.h"
#include "invoicing/delivery_notes.h"
#include "invoicing/draft_builders.h"
#include "invoicing/payment_rules.h"

namespace karmo {

namespace {

// The rights are bit masks, not indexes: right 14 is passed to HasRight as 1 << 14 = 16384.
constexpr int kCoefficientRight = 1 << 14;
constexpr int kDatesRight = 1 << 17;
constexpr int kNumberRight = 1 << 23;

// The right of the diagnosis on the document (ConfigBits).
constexpr int kDiagnosisBit = 1;

// `zalohy.vracena` of an advance the practice still holds.
const QDateTime kNotReturned(QDate(1899, 12, 30), QTime(0, 0));

// Used for the printed next visit and also for the supply date that open hands as text to
// ReadAccountingAgenda, so a change here reaches the VAT lookup too.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// The owner columns a payer block is made of.
const QString kPayerColumns = QStringLiteral(
    "m.dodatek1, m.titul, m.jmeno, m.prijmeni, m.dodatek2, m.ulice, m.cp, m.psc, m.obec, m.ICO, m.DIC, "
    "m.tel1, m.tel2, m.fax");

// QStringList::value gives an empty string past the end, so a shorter list is padded with empty
// lines and anything after the sixth is dropped.
std::array<QString, 6> sixLines(const QStringList& lines) {
    std::array<QString, 6> out;
    for (int i = 0; i < 6; ++i)
        out[i] = lines.value(i);
    return out;
}

QDate orToday(const QDate& date, const QDate& today) {
    return date.isValid() ? date : today;
}

// The time of issue as the document keeps it: hours and minutes.
QTime wholeMinutes(const QTime& time) {
    // Seconds are dropped: 14:35:48 becomes 14:35:00. An invalid time has hour and minute -1 and
    // so stays invalid.
    return QTime(time.hour(), time.minute());
}

// The two lines a document paid in part adds to the message.
QStringList underpaymentLines(double left) {
    return {tr("Doklad nebyl uhrazen v plné výši. Zbývá doplatit ") + FormatRoundedTenth(left) + tr(" Kč."),
            tr("Plátce svým podpisem potvrzuje, že vyúčtovaná cena za veterinární ošetření odpovídá "
               "dohodě stran a zavazuje se tuto uhradit.")};
}

}  // namespace

// ---- What the composer shows beside the document ------------------------------------------------

Qt::GlobalColor CreditColour(double credit) {
    if (credit > 0)
        return Qt::darkGreen;
    if (credit < 0)
        return Qt::red;
    return Qt::black;
}

QString DocumentTitle(const Session& session) {
    return session.Settings.ReceiptTitle != 0 ? tr("Platební výměr za veterinární ošetření (daňový doklad)")
                                              : tr("Faktura za veterinární ošetření (daňový doklad)");
}

QString NextVisitText(const QDateTime& nextVisit) {
    if (!nextVisit.isValid())
        return {};
    QString text = nextVisit.date().toString(kDateFormat);
    if (nextVisit.time() != QTime(0, 0))
        text += u' ' + nextVisit.time().toString(QStringLiteral("hh:mm"));
    return text;
}

// ---- Payer and patient --------------------------------------------------------------------------

tmajitel PayerOfRow(const QSqlRecord& r) {
    // Columns are found by name, so their order in the query does not matter. A column the row
    // lacks gives an invalid value, which reads as empty text instead of failing.
    const auto text = [&r](const char* column) { return r.value(QLatin1String(column)).toString(); };
    tmajitel o;
    o.Note1 = text("dodatek1");
    o.Title = text("titul");
    o.FirstName = text("jmeno");
    o.Surname = text("prijmeni");
    o.Note2 = text("dodatek2");
    o.Street = text("ulice");
    o.HouseNo = text("cp");
    o.PostCode = text("psc");
    o.Town = text("obec");
    o.CompanyId = text("ICO");
    o.VatId = text("DIC");
    o.Phones = OwnerPhoneText(text("tel1"), text("tel2"), text("fax"));
    return o;
}

std::array<QString, 6> OwnerPayerLines(const tmajitel& owner) {
    // The delivery notes address their customer by the same rules.
    return sixLines(DeliveryNoteCustomerLines(owner));
}

std::optional<std::array<QString, 6>> AdministrationPayerLines(Session& session, int administrationId) {
    // selectFirst answers on two levels, here and in the reads below: an empty outer optional is a
    // failed statement, an empty inner one is a statement that found no row.
    const auto row = session.db.selectFirst(
        Sql(AdministrationListSelect() + QStringLiteral(" WHERE id = :id")).bind("id", administrationId));
    if (!row)
        return std::nullopt;
    // A deleted administration does not stop the opening; the notice takes the first payer line
    // and the other five stay empty.
    if (!*row)
        return sixLines({tr("fakturační adresa veterinární správy byla smazána!")});
    return PickedAdministrationLines(AdministrationPickOf(**row));
}

std::array<QString, 6> PickedAdministrationLines(const invoicing::AdministrationPick& pick) {
    // At most four address lines are taken, so the last two of the six stay empty even if the pick
    // holds more.
    return sixLines(pick.lines.mid(0, 4));
}

QString PatientLineOf(const tpacient& patient, const QString& diagnosis) {
    // A herd is worded by the delivery notes' function, and the diagnosis is left out of its line.
    if (patient.Species == QStringLiteral("chov"))
        return DeliveryNotePatientLine(patient, QString());
    // Empty parts leave no stray comma: species "pes", no breed, name "Rex", no sex and diagnosis
    // "otitis" give "Pacient: pes, Rex, dg. otitis".
    QString line = tr("Pacient: ") + patient.Species;
    for (const QString& part : {patient.Breed, patient.Name, patient.Sex}) {
        if (!part.isEmpty())
            line += QStringLiteral(", ") + part;
    }
    if (!diagnosis.isEmpty())
        line += tr(", dg. ") + diagnosis;
    return line;
}

// ---- Rights -------------------------------------------------------------------------------------

ComposerFields EditableFields(const Session& session, bool newDocument, double credit) {
    if (!newDocument)
        return {};
    // The first three fields follow the user's rights; the advance follows the practice's mode and
    // the owner's credit, whatever the rights.
    return {.number = HasRight(session, kNumberRight),
            .coefficient = HasRight(session, kCoefficientRight),
            .dates = HasRight(session, kDatesRight),
            .advance = session.Settings.InstitutionMode != 0 && credit > 0};
}

// ---- Dates --------------------------------------------------------------------------------------

void TypeIssueDate(DraftHeader& h, const QDate& issued) {
    // The distance has to be measured before the issue date is overwritten. Issued on the 1st and
    // due on the 15th is 14 days, so typing the 10th moves the due date to the 24th. The supply
    // date stays, unlike in StepIssueDate.
    const int days = DueDays(h.issued, h.due);
    h.issued = issued;
    h.due = issued.addDays(days);
}

void TypeDueDate(DraftHeader& h, const QDate& due) {
    // No day count is written here: the next move of the issue date measures the new distance from
    // the two dates.
    h.due = due;
}

void SetDueDays(DraftHeader& h, int days) {
    // Without a valid issue date the result is an invalid due date, since addDays on an invalid
    // date stays invalid.
    h.due = h.issued.addDays(days);
}

void StepIssueDate(DraftHeader& h, int days, const QDate& today) {
    // Taken from the old pair of dates, before the next line changes one of them.
    const int dueDays = DueDays(h.issued, h.due);
    // An empty date becomes today itself; the step is not added on top.
    h.issued = h.issued.isValid() ? h.issued.addDays(days) : today;
    h.due = h.issued.addDays(dueDays);
    // The supply date is overwritten even if it was set to a different day before.
    h.taxableSupply = h.issued;
}

void StepDueDate(DraftHeader& h, int days, const QDate& today) {
    h.due = h.due.isValid() ? h.due.addDays(days) : today;
}

void StepSupplyDate(DraftHeader& h, int days, const QDate& today) {
    h.taxableSupply = h.taxableSupply.isValid() ? h.taxableSupply.addDays(days) : today;
}

QTime StepIssueTime(const QTime& time, int caret, int direction, const QTime& now) {
    // An empty time takes the current one as it is, without applying the direction.
    if (!time.isValid())
        return wholeMinutes(now);
    const int unit = caret < 2 ? 3600 : 60;
    // addSecs wraps at midnight: 23:30 stepped an hour on gives 00:30, and the issue date does not
    // move with it.
    return wholeMinutes(time.addSecs(direction * unit));
}

// ---- Amounts ------------------------------------------------------------------------------------

std::optional<QString> TakeFromAdvance(InvoiceDraft& draft, double typed, double credit) {
    // Rounding comes before the checks, so the value compared is the value stored. Both checks
    // come before the first write, so a refusal leaves the draft as it was.
    const double advance = RoundToHundredth(typed);
    DraftAmounts& a = draft.amounts;
    // The limit is the credit in tenths: a credit of 120.44 counts as 120.4.
    if (advance > RoundToTenth(credit))
        return tr("Záloha nemůže být větší než kredit!");
    if (advance > a.toPay)
        return tr("Záloha nemůže být větší jak částka k úhradě!");
    // With 500 to pay and 120 taken, 380 is left and the paid amount is set to the same 380. This
    // replaces a paid amount entered earlier, so the advance has to be entered first.
    a.fromAdvance = advance;
    a.doplatek = RoundToDecimals(2, a.toPay - advance);
    a.zaplaceno = a.doplatek;
    return std::nullopt;
}

double RoundPaidAmount(double paid, int paymentForm) {
    // In cash 101.40 becomes 101.50; with another payment form it stays 101.40.
    return paymentForm == kCashPayment ? RoundToHalf(paid) : RoundToHundredth(paid);
}

std::optional<QString> SetPaidAmount(InvoiceDraft& draft, double typed) {
    // The limits below apply to the rounded amount: 380.30 typed in cash counts as 380.50 and is
    // refused when 380 is left to pay.
    const double paid = RoundPaidAmount(typed, draft.header.paymentForm);
    DraftAmounts& a = draft.amounts;
    if (paid > a.toPay)
        return tr("Částka zaplaceno nemůže být větší jak částka k úhradě!");
    if (paid > a.doplatek)
        return tr("Částka zaplaceno nemůže být větší jak doplatek!");
    a.zaplaceno = paid;
    // With 380 left and 300 paid, the message names the missing 80; doplatek itself stays 380. A
    // stored document already carries its message, so nothing is added to it.
    if (!draft.billed && paid < a.doplatek)
        draft.header.message.append(underpaymentLines(a.doplatek - paid));
    return std::nullopt;
}

// ---- The composition ----------------------------------------------------------------------------

namespace {

// What the opening reads besides the document: the visit, the owner and the patient.
struct OpeningFacts {
    // Stays invalid when the request has no visit or its row is not found; supplyDateOf then falls
    // back to today.
    QDate visitDate;
    // readStored compares this with the base of the stored document to tell whether it charged
    // more than this visit.
    double visitTotal = 0;
    ComposerAccount account;
    tmajitel owner;
    tpacient patient;
    QString diagnosis;
    bool stateOrder = false;  // the case is a state order (its kind "S")
};

// Gives nothing only when a statement fails. A row that is not found is no error: its facts keep
// their defaults and the opening goes on.
std::optional<OpeningFacts> readFacts(Session& session, const invoicing::ComposeRequest& request) {
    OpeningFacts f;
    if (request.visitId > 0) {
        const auto visit = session.db.selectFirst(
            Sql("SELECT datum, c_celkem FROM navsteva WHERE id = :id").bind("id", request.visitId));
        if (!visit)
            return std::nullopt;
        if (*visit) {
            f.visitDate = (*visit)->value("datum").toDate();
            f.visitTotal = (*visit)->value("c_celkem").toDouble();
        }
    }

    const auto owner =
        session.db.selectFirst(Sql(QStringLiteral("SELECT m.kredit, m.bonita, m.sleva, ") + kPayerColumns +
                                   QStringLiteral(" FROM majitel m WHERE m.id = :id"))
                                   .bind("id", request.ownerId));
    if (!owner)
        return std::nullopt;
    if (*owner) {
        const Row& r = **owner;
        f.account.credit = r.value("kredit").toDouble();
        // A missing percentage means the normal price. Read through toInt it would become 0, and
        // open would price the procedures at nothing.
        f.account.bonita = r.value("bonita").isNull() ? 100 : r.value("bonita").toInt();
        f.account.drugDiscount = r.value("sleva").toInt();
        f.owner = PayerOfRow(r);
    }
    // An advance counts as still held when vracena equals the marker date exactly, so the constant
    // must match what the table stores.
    const auto advances = session.db.selectFirst(
        Sql("SELECT SUM(zaloha) FROM zalohy WHERE majitel = :majitel AND vracena = :vracena")
            .bind("majitel", request.ownerId)
            .bind("vracena", kNotReturned));
    if (!advances)
        return std::nullopt;
    if (*advances)
        f.account.advances = (*advances)->value(0).toDouble();

    if (request.patientId > 0) {
        const auto patient =
            session.db.selectFirst(Sql("SELECT druh, rasa, jmeno, pohlavi FROM pacient WHERE id = :id")
                                       .bind("id", request.patientId));
        if (!patient)
            return std::nullopt;
        if (*patient) {
            f.patient.Id = request.patientId;
            f.patient.Species = (*patient)->value("druh").toString();
            f.patient.Breed = (*patient)->value("rasa").toString();
            f.patient.Name = (*patient)->value("jmeno").toString();
            f.patient.Sex = (*patient)->value("pohlavi").toString();
        }
    }
    // The case name is the diagnosis of a visit's or a case's document, when the practice prints it;
    // the case's kind says whether the document is a state order's.
    if (request.mode != invoicing::ComposeMode::OwnerPeriod && request.caseId > 0) {
        const auto pripad = session.db.selectFirst(
            Sql("SELECT nazev, typ FROM pripady WHERE id = :id").bind("id", request.caseId));
        if (!pripad)
            return std::nullopt;
        if (*pripad) {
            // The setting governs the diagnosis alone; the state order below is read in either
            // case.
            if (session.Settings.configBit(kDiagnosisBit))
                f.diagnosis = (*pripad)->value("nazev").toString();
            f.stateOrder = (*pripad)->value("typ").toString() == QStringLiteral("S");
        }
    }
    return f;
}

// The supply date whose VAT regime the document is composed under.
QDate supplyDateOf(const invoicing::ComposeRequest& request, const OpeningFacts& f, const QDate& today) {
    // This date selects the VAT regime only. The taxableSupply of a new document is set separately
    // in open, to today.
    switch (request.mode) {
        case invoicing::ComposeMode::Visit:
            return orToday(f.visitDate, today);
        case invoicing::ComposeMode::Case:
            return today;
        case invoicing::ComposeMode::OwnerPeriod:
            return orToday(request.to.date(), today);
    }
    return today;
}

std::optional<InvoiceDraft> buildNew(Session& session, const invoicing::ComposeRequest& request,
                                     const VatRegime& regime) {
    // Lines are first built at coefficient 1; open applies the owner's bonus afterwards through
    // chooseCoefficient.
    switch (request.mode) {
        case invoicing::ComposeMode::Visit:
            return BuildVisitItems(session, request.visitId, 1, regime);
        case invoicing::ComposeMode::Case:
            return BuildCaseItems(session, request.caseId, QString(), 1, regime);
        case invoicing::ComposeMode::OwnerPeriod:
            return BuildOwnerPeriodItems(session, request.ownerId, QString(), request.from, request.to, 1,
                                         regime);
    }
    // Reached for a mode that no case names; the empty result then stops the opening.
    return std::nullopt;
}

// The stored document of the request's number with its lines; nothing when it cannot be shown
// (told).
std::optional<InvoiceDraft> readStored(Session& session, const invoicing::ComposeRequest& request,
                                       const OpeningFacts& facts) {
    // The owner comes from the journal row, not from the request. The inner join also means that a
    // row whose owner is gone counts as not found and ends in the message below.
    const auto row = session.db.selectFirst(
        Sql(QStringLiteral("SELECT u.id, u.majitel, u.zaklad, u.halire, u.zaloha, u.kuhrade, u.uhrada, "
                           "u.datum1, u.datum2, u.datum3, u.cas, u.forma, u.platistat, u.platce, u.kurs, "
                           "u.DPHL, u.DPHH, ") +
            kPayerColumns +
            QStringLiteral(" FROM uhrady u JOIN majitel m ON m.id = u.majitel WHERE u.doklad = :doklad"))
            .bind("doklad", request.billedNumber));
    if (!row)
        return std::nullopt;
    if (!*row) {
        session.ui.message(Severity::Error,
                           tr("Nelze vystavit duplikát účtenky.") + u'\r' + tr("Chybí doklad o úhradě!"));
        return std::nullopt;
    }
    const Row& r = **row;
    // The document is rebuilt under the rates it was stored with, not under the regime open read
    // from the agendas. The first member of the regime is true as soon as either rate is nonzero.
    const double reduced = r.value("DPHL").toDouble();
    const double standard = r.value("DPHH").toDouble();
    const VatRegime stored{reduced != 0 || standard != 0, reduced, standard};

    // A base other than the visit's total: the document charged several visits, all carrying its
    // number.
    const bool severalVisits = qAbs(r.value("zaklad").toDouble() - facts.visitTotal) >= 0.005;
    // The visits are sought by the document's number with no date bounds, since the request does
    // not say which period was charged.
    std::optional<InvoiceDraft> d =
        severalVisits ? BuildOwnerPeriodItems(session, r.value("majitel").toInt(), request.billedNumber,
                                              std::nullopt, std::nullopt, 1, stored)
                      : BuildVisitItems(session, request.visitId, 1, stored);
    if (!d)
        return std::nullopt;
    // This flag makes show() leave the draft alone instead of applying the payment rules, and
    // makes isNew() false.
    d->billed = true;
    d->documentNumber = request.billedNumber;

    DraftHeader& h = d->header;
    h.number = request.billedNumber;
    h.issued = r.value("datum1").toDate();
    h.due = r.value("datum2").toDate();
    h.taxableSupply = r.value("datum3").toDate();
    h.issuedTime = wholeMinutes(r.value("cas").toDateTime().time());
    h.paymentForm = PaymentFormOfWord(r.value("forma").toString());
    h.exchangeRate = r.value("kurs").toDouble();
    if (r.value("platistat").toString() == QStringLiteral("1")) {
        // The payer lines are not filled here: open reads them from the administration once it
        // sees an id above 0.
        h.statePayerId = r.value("platce").toInt();
    } else {
        // Zero keeps open from replacing the owner's lines set next.
        h.statePayerId = 0;
        d->payerLines = OwnerPayerLines(PayerOfRow(r));
    }

    DraftAmounts& a = d->amounts;
    // The journal's figures replace whatever the builder worked out from the lines, so the
    // document shows the amounts it was issued with.
    a.halire = r.value("halire").toDouble();
    a.fromAdvance = r.value("zaloha").toDouble();
    a.toPay = r.value("kuhrade").toDouble();
    a.zaplaceno = r.value("uhrada").toDouble();
    // The journal query has no column for this, so it is derived: 500 to pay less an advance of
    // 120 leaves 380.
    a.doplatek = RoundToDecimals(2, a.toPay - a.fromAdvance);

    const auto message = session.db.selectFirst(
        Sql("SELECT text FROM uhradytext WHERE iduhrady = :id").bind("id", r.value("id").toInt()));
    if (!message)
        return std::nullopt;
    // A document without a stored message is normal and keeps the message as built.
    if (*message)
        AddToMessage(*d, (*message)->value(0).toString());
    return d;
}

}  // namespace

std::optional<DocumentComposition> DocumentComposition::open(Session& session,
                                                             const invoicing::ComposeRequest& request) {
    // A billed number counts only in the Visit mode; in the other modes the request opens a new
    // document.
    const bool stored = request.mode == invoicing::ComposeMode::Visit && !request.billedNumber.isEmpty();
    const QDate today = session.clock.today();
    const auto facts = readFacts(session, request);
    if (!facts)
        return std::nullopt;
    const QString supply = supplyDateOf(request, *facts, today).toString(kDateFormat);
    // One day is passed twice, as both date arguments. The regime is read for a stored document as
    // well, so a failure here stops that opening too, although its lines use the journal's rates.
    const auto regime = ReadAccountingAgenda(session, supply, supply);
    if (!regime)
        return std::nullopt;
    // The numbers must be loaded before ChoosePaymentForm below gives the draft the number of its
    // form. A stored document keeps its own number and needs none.
    if (!stored && !LoadNextDocumentNumbers(session))
        return std::nullopt;

    std::optional<InvoiceDraft> draft;
    if (stored) {
        draft = readStored(session, request, *facts);
    } else {
        draft = buildNew(session, request, *regime);
        if (draft) {
            draft->billed = false;
            DraftHeader& h = draft->header;
            // The dates, rounding and card fee are set before ChoosePaymentForm, which completes
            // the number, due date and amounts of the draft.
            h.issued = today;
            h.issuedTime = wholeMinutes(session.clock.now().time());
            h.taxableSupply = today;
            h.roundToCrowns = session.Settings.RoundBillToCrowns;
            h.cardFeePercent = session.Settings.CardFeePercent;
            // A state-paid document starts with the administration of id 1, whose address is read
            // further down; choosePayer can replace it.
            h.statePayerId = request.statePays ? 1 : 0;
            // A default form outside the range from kCashPayment to kCardPayment is moved to the
            // nearer end.
            ChoosePaymentForm(session, *draft,
                              qBound(kCashPayment, session.Settings.DefaultPaymentForm, kCardPayment));
            if (!request.statePays)
                draft->payerLines = OwnerPayerLines(facts->owner);
        }
    }
    if (!draft)
        return std::nullopt;
    draft->currentVisitId = request.visitId;
    draft->header.caseIdent = request.caseIdent;
    draft->header.nextVisit = NextVisitText(request.nextVisit);
    draft->patientLine = PatientLineOf(facts->patient, facts->diagnosis);
    // Covers new and stored documents alike, because both have settled statePayerId by now.
    if (draft->header.statePayerId > 0) {
        const auto lines = AdministrationPayerLines(session, draft->header.statePayerId);
        if (!lines)
            return std::nullopt;
        draft->payerLines = *lines;
    }

    DocumentComposition c;
    c.account_ = facts->account;
    c.request_ = request;
    c.stateOrder_ = facts->stateOrder;
    c.base_ = std::move(*draft);
    // Bonus and discount text apply only when the user opening the document holds the coefficient
    // right. This must follow the filling of base_, which chooseCoefficient rebuilds: a bonita of
    // 90 becomes a coefficient of 0.9.
    if (!stored && HasRight(session, kCoefficientRight)) {
        // The owner's bonus prices the procedures; his drug discount is told in the message.
        if (c.account_.bonita != 100 && !c.chooseCoefficient(session, c.account_.bonita / 100.0))
            return std::nullopt;
        // A discount is stored as a negative percentage, so -15 is told as 15%. Zero and positive
        // values add no line.
        if (c.account_.drugDiscount < 0)
            c.base_.header.message.append(tr("Klientovi byla poskytnuta ") +
                                          QString::number(std::abs(c.account_.drugDiscount)) +
                                          tr("% sleva na léčiva."));
    }
    // Needed even after chooseCoefficient, which has already shown the draft, because the discount
    // text was added to base_ since then.
    c.show(session);
    // Taken after show(), so that the snapshot is the header the user first sees; later edits do
    // not touch it.
    c.opened_ = c.shown_.header;
    return c;
}

DocumentPostingRequest DocumentComposition::postingRequest() const {
    // The posting gets shown_, which carries the payment rules and the paid amount, not base_.
    return {.draft = shown_,
            .ownerId = request_.ownerId,
            .patientId = request_.patientId,
            .stateOrder = stateOrder_,
            .statePays = request_.statePays,
            .opened = opened_};
}

void DocumentComposition::noteDeliveryNote(int visitId, const QString& number) {
    // Both drafts are marked: shown_ for the present display, base_ so that the next show() does
    // not lose the number.
    for (InvoiceDraft* d : {&base_, &shown_}) {
        for (DraftVisit& v : d->visits) {
            if (v.id == visitId)
                v.deliveryNote = number;
        }
    }
}

void DocumentComposition::show(const Session& session) {
    // The whole of shown_ is replaced, so a value kept there alone, such as a typed paid amount,
    // is worked out anew. Starting from base_ each time keeps the rules from being applied on top
    // of their own result.
    shown_ = base_.billed ? base_ : ApplyPaymentRules(session, base_, base_.header.withoutVat);
}

void DocumentComposition::choosePaymentForm(const Session& session, int paymentForm) {
    ChoosePaymentForm(session, base_, paymentForm);
    show(session);
}

void DocumentComposition::chooseRoundToCrowns(const Session& session, bool roundToCrowns) {
    ChooseRoundToCrowns(session, base_, roundToCrowns);
    show(session);
}

void DocumentComposition::chooseCardFeePercent(const Session& session, double percent) {
    // Returning early also spares a typed paid amount, which show() would replace.
    if (percent == base_.header.cardFeePercent)
        return;
    base_.header.cardFeePercent = percent;
    show(session);
}

bool DocumentComposition::chooseCoefficient(Session& session, double coefficient) {
    // The result is built aside and moved into base_ only on success, which keeps the composition
    // intact after a failed read.
    auto rebuilt = RebuildWithCoefficient(session, base_, coefficient);
    if (!rebuilt)
        return false;
    base_ = std::move(*rebuilt);
    show(session);
    return true;
}

bool DocumentComposition::asksWithoutVat(const Session& session) const {
    return isNew() && session.CurrentUser.PracticeVatPayer;
}

void DocumentComposition::chooseForeignClient(const Session& session, bool checked, bool withoutVat,
                                              const std::optional<QString>& text) {
    // Compared before the edit below overwrites the old value; afterwards the two would be equal
    // and the lines would keep their former VAT.
    const bool rebuild = withoutVat != base_.header.withoutVat;
    editHeader([&](DraftHeader& h) {
        h.foreignClient = checked;
        h.withoutVat = withoutVat;
    });
    if (text) {
        AddToMessage(base_, *text);
        // Copied over instead of added a second time, so both drafts end with the same message.
        shown_.header.message = base_.header.message;
    }
    // Without a change of VAT the amounts stay valid, and skipping show() keeps a typed paid
    // amount.
    if (rebuild)
        show(session);
}

void DocumentComposition::choosePayer(const invoicing::AdministrationPick& pick) {
    // The payer lines lie outside the header, so editHeader does not reach them and both drafts
    // are set here.
    base_.payerLines = shown_.payerLines = PickedAdministrationLines(pick);
    editHeader([&](DraftHeader& h) { h.statePayerId = pick.id; });
}

std::optional<QString> DocumentComposition::takeFromAdvance(double typed) {
    // Checked against shown_, whose amount to pay already includes the payment rules. Only the
    // accepted advance goes back to base_; doplatek and zaplaceno change in shown_ alone.
    auto refused = TakeFromAdvance(shown_, typed, account_.credit);
    if (!refused)
        base_.amounts.fromAdvance = shown_.amounts.fromAdvance;
    return refused;
}

std::optional<QString> DocumentComposition::setPaid(double typed) {
    auto refused = SetPaidAmount(shown_, typed);
    // The underpayment text was added to shown_; without this copy the next show() would drop it.
    if (!refused)
        base_.header.message = shown_.header.message;
    return refused;
}

}  // namespace karmo
