/*
 * Keeps the state of the receipt window apart from its widgets and writes the finished receipt to
 * the database. OpenReceipt fills a Receipt from the session; the change functions then edit it in
 * memory, keeping number in step with proposedNumber and the euro fields with the amount.
 * PostReceipt turns that state into one transaction over the owner's credit, the number series and
 * the journal, and copies the result back only after it has succeeded. A difference between number
 * and proposedNumber is the only sign of a typed number, so code that proposes a number must set
 * both.
 */
#include "sales/receipt.h"

#include <QDateTime>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/date_time_edits.h"
#include "core/routines/numbering.h"
#include "core/routines/routines.h"
#include "core/settings/practice_settings.h"
#include "sales/debt_reminder.h"
#include "sales/report_texts.h"

namespace karmo {

namespace {

const QString kReceiptCrLf = QStringLiteral("\r\n");
// What `pozn` of the journal holds.
constexpr int kReceiptTextLength = 255;

// The row carries its money in uhrada alone: kuhrade, the VAT bases and the VAT amounts are 0, and
// uhrazeno is 1 from the start. The number is a parameter because the receipt still holds its old
// one while the transaction runs.
Sql receiptJournalRow(const Session& session, const Receipt& r, const QString& number) {
    return Sql("INSERT INTO uhrady (doklad, forma, datum1, typ, obtiz, zaloha, zaklad, cdph, kuhrade, uhrada,"
               " majitel, pacient, zaklad0, zaklad5, zaklad22, dan0, dan5, dan22, DPHL, DPHH, halire, userID,"
               " uhrazeno, platistat, sleva, GE, platce, kurs, cas, pozn)"
               " VALUES (:doklad, :forma, :datum1, 'S', 0, 0, 0, 0, 0, :uhrada, :majitel, :pacient, 0, 0, 0,"
               " 0, 0, 0, 0, 0, 0, :userID, 1, '0', 0, 0, 0, :kurs, :cas, :pozn) RETURNING id")
        .bind("doklad", number)
        .bind("forma", ReceiptPaymentWord(r.payment))
        .bind("datum1", r.date.startOfDay())
        .bind("uhrada", r.amount)
        .bind("majitel", r.owner.Id)
        .bind("pacient", r.patientId)
        .bind("userID", session.CurrentUser.UserId)
        .bind("kurs", r.euroRate)
        .bind("cas", QDateTime(r.date, QTime(r.time.hour(), r.time.minute())))
        .bind("pozn", r.text);
}

}  // namespace

// The words stay outside tr(), unlike those of ReceiptPaymentText. Cash leaves the switch for the
// last return, so a value outside the enum ends as cash too.
QString ReceiptPaymentWord(ReceiptPayment payment) {
    switch (payment) {
        case ReceiptPayment::Card:
            return QStringLiteral("kartou");
        case ReceiptPayment::Transfer:
            return QStringLiteral("převodem");
        case ReceiptPayment::Cash:
            break;
    }
    return QStringLiteral("hotově");
}

QString ReceiptPaymentText(ReceiptPayment payment) {
    switch (payment) {
        case ReceiptPayment::Card:
            return tr("kartou");
        case ReceiptPayment::Transfer:
            return tr("převodem");
        case ReceiptPayment::Cash:
            break;
    }
    return tr("hotově");
}

// ---- Opening -------------------------------------------------------------------------------------

QString ProposedReceiptNumber(const Session& session, ReceiptPayment payment) {
    // Uses the numbers the session already holds and reads nothing, so they must have been loaded
    // before.
    switch (payment) {
        case ReceiptPayment::Card:
            return QStringLiteral("K") + session.NextCardDocNo;
        case ReceiptPayment::Transfer:
            return QStringLiteral("F") + session.NextInvoiceNo;
        case ReceiptPayment::Cash:
            break;
    }
    return QStringLiteral("H") + session.NextCashDocNo;
}

// Has to pair each form with the same series as ProposedReceiptNumber, or the posting would number
// the receipt in another series than the window showed.
int ReceiptNumberKind(ReceiptPayment payment) {
    switch (payment) {
        case ReceiptPayment::Card:
            return CardDocumentKind;
        case ReceiptPayment::Transfer:
            return TransferDocumentKind;
        case ReceiptPayment::Cash:
            break;
    }
    return CashDocumentKind;
}

Receipt OpenReceipt(Session& session, QChar letterKind) {
    Receipt r;
    r.reminder = letterKind != QLatin1Char('S');
    r.owner = session.CurrentOwner;
    r.patientId = session.CurrentPatient.Id;
    r.issuer = session.CurrentUser.UserName;
    const QDateTime now = session.clock.now();
    r.date = now.date();
    r.time = QTime(now.time().hour(), now.time().minute());
    r.payment = ReceiptPayment::Cash;

    // A reminder carries no number: it shows the cash number as it stands and reads no series.
    if (!r.reminder && !LoadNextDocumentNumbers(session))
        return r;
    // Both fields get the same text, so numberTyped() is false until the user edits the number.
    // After the early return above both are empty, which counts as not typed as well, and the
    // credit is still unread.
    r.number = r.proposedNumber = ProposedReceiptNumber(session, r.payment);

    const auto credit =
        session.db.selectFirst(Sql("SELECT kredit FROM majitel WHERE id = :id").bind("id", r.owner.Id));
    // Two levels of optional: the outer one is empty when the statement failed, and the credit
    // stays unread; the inner one is empty when the owner has no row, and the credit becomes 0. A
    // NULL kredit reads as 0 too.
    if (credit)
        r.credit = *credit ? (*credit)->value(0).toDouble() : 0.0;
    if (r.reminder) {
        // A credit of -350 gives an amount of 350; a credit of 120, or an unread one, gives 0.
        r.amount = r.credit && *r.credit < 0 ? -*r.credit : 0;
        r.text = ReminderLetterText();
    }
    return r;
}

QString PartPaymentPurpose() {
    return tr("Částečná úhrada za veterinární ošetření");
}

QString FinalPaymentPurpose() {
    return tr("Doplatek za veterinární ošetření");
}

void ReceiptPaymentChange(const Session& session, Receipt& receipt, ReceiptPayment payment) {
    ReleaseReceiptEuro(receipt);
    receipt.payment = payment;
    // Setting both numbers discards a number the user has typed: it belonged to the series of the
    // former payment form.
    receipt.number = ProposedReceiptNumber(session, payment);
    receipt.proposedNumber = receipt.number;
}

// With a rate of 25 an amount of 1000 gives 40 euros. Without a rate euro is left as it is, 0
// after a release.
void SetReceiptAmount(Receipt& receipt, double amount) {
    receipt.amount = amount;
    // The euro amount never lags behind the amount it converts.
    if (receipt.euroRate > 0)
        receipt.euro = RoundToHundredth(amount / receipt.euroRate);
}

QString ReceiptTextOf(const QString& typed) {
    QString text = typed;
    // CR LF must shrink to LF before lone CRs are replaced, or each pair would become two line
    // ends. "a\r\nb\rc" passes through "a\nb\nc" to "a\r\nb\r\nc". The cut comes last because a
    // line end counts as two characters of the limit.
    text.replace(kReceiptCrLf, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), kReceiptCrLf);
    text.truncate(kReceiptTextLength);
    // A line end is not cut in half.
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

QString StepReceiptTime(const QString& text, int caret, int direction, const QTime& now) {
    // The shared step moves the hours before position 2 and the minutes at 3.
    return StepTimeText(text, caret > 2 ? 3 : 0, direction, now).left(5);
}

// ---- Euro ----------------------------------------------------------------------------------------

bool PressReceiptEuro(Session& session, Receipt& receipt) {
    const std::optional<double> rate = ReadEuroRate(session);
    if (!rate)
        return false;
    receipt.euroRate = *rate;
    receipt.euro = EuroAmount(receipt.amount, receipt.euroRate);
    return true;
}

void ReleaseReceiptEuro(Receipt& receipt) {
    receipt.euroRate = 0;
    receipt.euro = 0;
}

bool ChangeReceiptEuroRate(Session& session, Receipt& receipt, double rate) {
    // Written as a negation so that a NaN is refused together with 0 and negative rates.
    if (!(rate > 0))
        return false;
    receipt.euroRate = rate;
    receipt.euro = EuroAmount(receipt.amount, rate);
    return SaveEuroRate(session, rate);
}

QString ReceiptEuroHint(double rate) {
    return tr("Aktuální kurs = ") + FormatThreeDecimals(rate) + tr(" Kč/Euro");
}

// ---- Posting -------------------------------------------------------------------------------------

bool ReceiptNumberFree(Session& session, const Receipt& receipt) {
    if (receipt.posted) {
        // Told as for any number in the journal: this window has issued its receipt.
        IsDocumentNumberUsed(session, receipt.number);
        return false;
    }
    // A proposed number passes without a query; only a typed one is looked up in the journal.
    if (!receipt.numberTyped())
        return true;
    if (receipt.number.trimmed().isEmpty()) {
        session.ui.message(Severity::Warning, tr("Zadejte číslo dokladu."));
        return false;
    }
    return !IsDocumentNumberUsed(session, receipt.number);
}

std::optional<QString> PostReceipt(Session& session, Receipt& receipt) {
    if (receipt.posted || receipt.reminder)
        return std::nullopt;
    // Refuses negative amounts and NaN as well as 0, before the database is touched.
    if (!(receipt.amount > 0)) {
        session.ui.message(Severity::Warning, tr("Nulová částka k úhradě!"));
        return std::nullopt;
    }
    const int kind = ReceiptNumberKind(receipt.payment);
    QString number;
    QString refusal;  // a unit of work does not talk to the user: told once it has ended

    const bool posted = session.db.transaction([&] {
        // The unit may run again after a conflict with another workstation: it starts afresh.
        refusal.clear();
        // The sum is made in the database, not from receipt.credit, which dates from the opening
        // of the window. COALESCE lets an owner with a NULL credit start from 0.
        const auto raised =
            session.db.execute(Sql("UPDATE majitel SET kredit = COALESCE(kredit, 0) + :castka WHERE id = :id")
                                   .bind("castka", receipt.amount)
                                   .bind("id", receipt.owner.Id));
        if (!raised)
            return false;
        // No row updated means that the owner was deleted while the window was open; returning
        // false gives up the whole unit.
        if (*raised != 1) {
            refusal = tr("Majitel už v kartotéce není.") + kReceiptCrLf + tr("Stvrzenka nebyla zaúčtována.");
            return false;
        }
        // The number as late as the row allows: the series stay locked until the unit ends.
        const auto taken = TakeDocumentNumber(
            session, kind, receipt.numberTyped() ? std::optional(receipt.number) : std::nullopt, refusal);
        if (!taken)
            return false;
        // Kept in a local until the unit has ended, so a failed or repeated run leaves the receipt
        // with the number it had.
        number = *taken;
        return InsertDocumentJournalRow(session, receiptJournalRow(session, receipt, number), number)
            .has_value();
    });

    if (!posted) {
        // An empty refusal means that a statement or the commit failed, not that a rule refused
        // the receipt.
        if (!refusal.isEmpty())
            session.ui.message(Severity::Warning, refusal);
        return std::nullopt;
    }
    receipt.number = number;
    // Makes numberTyped() false again, even when the posted number was typed.
    receipt.proposedNumber = number;
    receipt.posted = true;
    // Only the window's copy is raised, from -500 to -200 by a receipt of 300; the stored credit
    // is not read again. A credit that could not be read at opening stays unread.
    if (receipt.credit)
        *receipt.credit += receipt.amount;
    return number;
}

// ---- What the window shows ---------------------------------------------------------------------

QString ReceiptCreditText(const Receipt& receipt) {
    return receipt.credit ? AmountText(*receipt.credit, 9) : QString();
}

}  // namespace karmo
