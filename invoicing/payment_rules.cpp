/*
 * Fits a composed draft to its payment form and keeps the database out of it. Choosing a form
 * resets the header's number, due date, rate and advance; ApplyPaymentRules then rebuilds the
 * lines and amounts. A draft holds its lines twice, in the document's list and under each visit,
 * so the helpers here change both. The session supplies numbers, settings and the current visit
 * and is only read.
 */
#include "invoicing/payment_rules.h"

#include <QRegularExpression>
#include <algorithm>

#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/grid/rows_model.h"
#include "core/output/document_template.h"
#include "core/routines/routines.h"
#include "core/settings/practice_settings.h"

namespace karmo {

namespace {

constexpr int kTransferDueDays = 14;

// The fee must leave both lists, or a second run would keep an outdated fee in one of them.
void removeCardFee(InvoiceDraft& d) {
    d.items.removeIf(IsCardFeeLine);
    for (DraftVisit& v : d.visits)
        v.lines.removeIf(IsCardFeeLine);
}

// Overwrites the rates in the draft; going back to billing with VAT needs the lines with their
// stored rates again.
void billWithoutVat(InvoiceDraft& d) {
    for (DraftItem& item : d.items)
        item.vatRate = 0;
    for (DraftVisit& v : d.visits) {
        for (DraftItem& line : v.lines)
            line.vatRate = 0;
    }
}

void recompute(InvoiceDraft& d) {
    UpdateVatSummary(d);
    UpdateDraftAmounts(d);
}

// The visit the charging started from.
int currentVisitOf(const Session& session, const InvoiceDraft& d) {
    return d.currentVisitId != 0 ? d.currentVisitId : session.CurrentVisitId;
}

// The visit the fee is booked on: the current visit when the document covers it, else its last.
const DraftVisit* feeVisit(const Session& session, const InvoiceDraft& d) {
    // The result points into the draft's visits, or is null when there are none; it is valid only
    // while that list is left unchanged.
    const int current = currentVisitOf(session, d);
    for (const DraftVisit& v : d.visits) {
        if (v.id == current)
            return &v;
    }
    return d.visits.isEmpty() ? nullptr : &d.visits.last();
}

// A document of one visit lists the fee last, after the visit's materials. A document of several
// visits lists each visit's lines together, procedures and materials before drugs, stays and
// travel: the fee goes after the visit's last procedure or material.
void placeCardFee(InvoiceDraft& d, const DraftItem& fee) {
    // The end of the list serves one-visit documents, and also a visit that has no line in the
    // list.
    qsizetype at = d.items.size();
    if (d.mode != DraftMode::Visit) {
        // With lines U, L of visit 7 followed by U, M, L of visit 8, a fee on visit 8 gets
        // afterLast = 4 and lands between its M and L. A visit without procedures or materials
        // gets the fee before its first line.
        qsizetype first = -1, afterLast = -1;
        for (qsizetype i = 0; i < d.items.size(); ++i) {
            const DraftItem& item = d.items.at(i);
            if (item.visitId != fee.visitId)
                continue;
            if (first < 0)
                first = i;
            if (item.kind == u'U' || item.kind == u'M')
                afterLast = i + 1;
        }
        if (afterLast >= 0)
            at = afterLast;
        else if (first >= 0)
            at = first;
    }
    d.items.insert(at, fee);
    // Under the visit the fee goes last, wherever it stands in the document's list. A fee whose
    // visit is not in the draft stays in that list only.
    for (DraftVisit& v : d.visits) {
        if (v.id == fee.visitId)
            v.lines.append(fee);
    }
}

}  // namespace

QString PaymentSeriesLetter(int paymentForm) {
    switch (paymentForm) {
        case kCashPayment:
            return QStringLiteral("H");
        case kTransferPayment:
            return QStringLiteral("F");
        case kCardPayment:
            return QStringLiteral("K");
        default:
            return {};
    }
}

QString PaymentFormWord(int paymentForm) {
    switch (paymentForm) {
        case kCashPayment:
            return QStringLiteral("hotově");
        case kTransferPayment:
            return QStringLiteral("převodem");
        case kCardPayment:
            return QStringLiteral("kartou");
        default:
            return {};
    }
}

int PaymentFormOfWord(const QString& word) {
    // Compares with the words PaymentFormWord gives, so writing and reading stay in step.
    // Surrounding blanks are ignored, upper and lower case are not.
    for (const int form : {kCashPayment, kTransferPayment, kCardPayment}) {
        if (word.trimmed() == PaymentFormWord(form))
            return form;
    }
    return kCashPayment;
}

// Reads the session's next number without using it up: repeated calls give the same number until
// the session's value changes.
QString ProposedDocumentNumber(const Session& session, int paymentForm) {
    switch (paymentForm) {
        case kCashPayment:
            return PaymentSeriesLetter(paymentForm) + session.NextCashDocNo;
        case kTransferPayment:
            return PaymentSeriesLetter(paymentForm) + session.NextInvoiceNo;
        case kCardPayment:
            return PaymentSeriesLetter(paymentForm) + session.NextCardDocNo;
        default:
            return {};
    }
}

QString AccountingDocumentNumber(const Session& session) {
    return QStringLiteral("D") + session.NextAccountingDocNo;
}

QDate ProposedDueDate(int paymentForm, const QDate& issued) {
    return paymentForm == kTransferPayment ? issued.addDays(kTransferDueDays) : issued;
}

int DueDays(const QDate& issued, const QDate& due) {
    // An invalid date gives 0, the same result as a document due on its day of issue.
    if (!issued.isValid() || !due.isValid())
        return 0;
    return int(issued.daysTo(due));
}

// Replaces a number or due date typed before, and counts the due date from `h.issued`, which must
// therefore be set first. The lines and amounts to pay are not recomputed here.
void ChoosePaymentForm(const Session& session, InvoiceDraft& draft, int paymentForm) {
    DraftHeader& h = draft.header;
    h.paymentForm = paymentForm;
    h.number = ProposedDocumentNumber(session, paymentForm);
    h.due = ProposedDueDate(paymentForm, h.issued);
    h.exchangeRate = 0;
    draft.amounts.fromAdvance = 0;
}

void ChooseRoundToCrowns(const Session& session, InvoiceDraft& draft, bool roundToCrowns) {
    draft.header.roundToCrowns = roundToCrowns;
    ChoosePaymentForm(session, draft, draft.header.paymentForm);
}

// A stored line must therefore never carry row id 0: removeCardFee would drop it as a fee.
bool IsCardFeeLine(const DraftItem& item) {
    return item.rowId == 0;
}

// 2 % of 1234.50 is 24.69, so the fee is 24.70.
double CardFee(double base, double percent) {
    return RoundToTenth(base * percent / 100);
}

double CardPaymentAmount(double toPay, double percent, bool roundToCrowns) {
    const double amount = toPay * (1 + percent / 100);
    // The addition lifts exact halves: 250 with 1.8 % is 254.50 and becomes 255, where rounding
    // halves to even would give 254.
    return roundToCrowns ? RoundToDecimals(0, amount + 0.001) : amount;
}

double CardFeeBase(const Session& session, const InvoiceDraft& draft) {
    if (session.CurrentUser.PracticeVatPayer)
        return ShownTwoDecimals(draft.summary.total.base);
    return draft.amounts.toPay;
}

InvoiceDraft ApplyPaymentRules(const Session& session, InvoiceDraft draft, bool withoutVat) {
    removeCardFee(draft);
    if (withoutVat)
        billWithoutVat(draft);
    // The fee's base is read from the summary or the amounts, so both must first reflect the
    // removed fee and the changed rates. Otherwise a repeated call would charge a fee on the old
    // fee.
    recompute(draft);
    const double percent = draft.header.cardFeePercent;
    if (draft.header.paymentForm != kCardPayment || !(percent > 0))
        return draft;

    DraftItem fee;
    fee.name = session.Settings.CardFeeText;
    fee.count = 1;
    fee.unitPrice = CardFee(CardFeeBase(session, draft), percent);
    fee.total = fee.unitPrice;
    fee.vatRate = withoutVat ? 0 : session.Settings.VatRateMaterials;
    fee.kind = u'M';
    fee.source = ItemSource::Materials;
    fee.rowId = 0;
    // What is needed is copied from the visit before placeCardFee changes the draft.
    if (const DraftVisit* visit = feeVisit(session, draft)) {
        fee.visitId = visit->id;
        fee.at = visit->at;
        if (draft.mode != DraftMode::Visit) {
            fee.patientText = visit->patientText;
            fee.dateText = ListFieldText(visit->at);
        }
    } else {
        // Without visits the fee still gets a visit id: the draft's current visit, or the
        // session's when the draft names none.
        fee.visitId = currentVisitOf(session, draft);
    }
    placeCardFee(draft, fee);
    // A second time, so that the VAT summary and the amount to pay include the fee.
    recompute(draft);
    return draft;
}

std::optional<QString> ForeignClientText(const Paths& paths) {
    const QString folder = paths.templatesFolder();
    const auto file =
        DocumentTemplate::load(folder + QStringLiteral("ZahrText.txt"), folder, QStringLiteral("txt"));
    if (!file)
        return std::nullopt;
    return file->text();
}

void AddToMessage(InvoiceDraft& draft, const QString& text) {
    // "\r\n" comes first in the pattern so that it counts as one break, not two. "A\r\nB\r\n"
    // splits into A, B and an empty piece, which is dropped below; an empty text adds no line at
    // all.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    draft.header.message.append(lines);
}


QString EuroRateHint(double rate) {
    return tr("Aktuální kurs = ") + FormatThreeDecimals(rate) + tr(" Kč/Euro");
}

}  // namespace karmo
