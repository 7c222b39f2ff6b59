/*
 * Turns the entries of a counter sale into prices, VAT sums and an amount to pay, and decides
 * whether the slip may be posted. OpenSalesSlip loads the next document numbers and NewSalesSlip
 * builds the slip from the session. The functions for edits, stock cards and the code list then
 * change one line and end in RecalculateSlip, which derives the rest from the lines, the fee and
 * the payment form. The SalesSlip passed by reference is the state they share. A changed line
 * needs its total set before that recalculation. CheckSlipBeforePosting and the text functions
 * read the slip without changing it.
 */
#include "sales/sales_slip.h"

#include <QCoreApplication>
#include <QLocale>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/count_dialog.h"
#include "core/routines/numbering.h"
#include "core/routines/routines.h"
#include "core/routines/vat_rates.h"
#include "core/settings/practice_settings.h"
#include "stock/windows.h"

namespace karmo {

namespace {

const QString kSlipCrLf = QStringLiteral("\r\n");

// What a two-decimal edit shows of a value, read back: the slip computes with what the user sees.
double slipShown(double x) {
    return QString::number(x, 'f', 2).toDouble() + 0.0;
}

// A rate or a level as a plain number with the interface's decimal separator ("21", "9,5").
QString slipPlainNumber(double x) {
    return FloatToSqlText(x).replace(u'.', QLocale().decimalPoint());
}

// The total of a line: what its edits multiply to, as its total edit shows it.
void slipLineTotal(SlipLine& line) {
    // The product is rounded once, after multiplying: 0.25 at 33.33 is 8.3325 and becomes 8.33.
    line.total = slipShown(line.count * line.price);
}

// The price without the card fee of a price typed while the slip is paid by card. The fee goes
// only onto prices above 0, so only those carry it.
double slipBasePrice(const SalesSlip& slip, double price) {
    // Undoes the factor RecalculateSlip puts on: with a fee of 2 percent a typed 102 gives 102 /
    // 1.02 = 100.
    if (slip.feeShown() && price > 0)
        return RoundToHundredth(price / (slip.fee / 100 + 1));
    return price;
}

void slipClearLine(SlipLine& line, double vat) {
    // The assignment resets the whole line, so the rate has to be set after it.
    line = SlipLine{};
    line.vat = vat;
}

}  // namespace

QString SlipPaymentWord(SlipPayment payment) {
    return payment == SlipPayment::Card ? QStringLiteral("kartou") : QStringLiteral("hotově");
}

QString SlipPaymentText(SlipPayment payment) {
    return payment == SlipPayment::Card ? tr("kartou") : tr("hotově");
}

// ---- Opening -------------------------------------------------------------------------------------

QString ProposedSlipNumber(const Session& session, SlipPayment payment) {
    // The card form is tested first, so the practice's own sales-slip series matters to cash slips
    // alone.
    if (payment == SlipPayment::Card)
        return QStringLiteral("K") + session.NextCardDocNo;
    if (session.Settings.SalesSlipNumbering)
        return QStringLiteral("P") + session.NextSalesSlipNo;
    return QStringLiteral("H") + session.NextCashDocNo;
}

// Takes the document numbers as the session holds them, so they must be loaded before the call, as
// OpenSalesSlip does.
SalesSlip NewSalesSlip(const Session& session) {
    SalesSlip slip;
    slip.owner = session.CurrentOwner;
    slip.patient = session.CurrentPatient;
    slip.issuer = session.CurrentUser.UserName;
    // The two flags come from different settings and may differ. vatPayer decides the rates of the
    // lines and the VAT checks, regimePayer whether the posting writes the two rates to the
    // journal.
    slip.vatPayer = session.CurrentUser.PracticeVatPayer;
    slip.regimePayer = session.VatSettings.VatPayer;
    slip.reducedRate = session.VatSettings.ReducedRate;
    slip.standardRate = session.VatSettings.StandardRate;
    slip.payment = SlipPayment::Cash;
    slip.number = ProposedSlipNumber(session, slip.payment);
    // Equal numbers mean that nothing was typed; numberTyped() compares the two, and the posting
    // then takes a fresh number.
    slip.proposedNumber = slip.number;
    // The clock is read once, so the date and the time belong to the same moment even around
    // midnight. The time is kept to whole seconds.
    const QDateTime now = session.clock.now();
    slip.issued = slip.due = slip.taxable = now.date();
    slip.time = QTime(now.time().hour(), now.time().minute(), now.time().second());
    // A practice that charges no VAT sells at rate 0: its lines belong to the zero-rate base.
    const double vat = slip.vatPayer ? session.Settings.VatRateDrugs : 0;
    for (SlipLine& line : slip.lines)
        slipClearLine(line, vat);
    slip.fee = session.Settings.CardFeePercent;
    RecalculateSlip(session, slip);
    return slip;
}

std::optional<SalesSlip> OpenSalesSlip(Session& session) {
    if (!LoadNextDocumentNumbers(session))
        return std::nullopt;
    return NewSalesSlip(session);
}

// ---- The arithmetic --------------------------------------------------------------------------------

double SlipAmountToPay(double totalWithVat, SlipPayment payment, bool roundToCrowns) {
    // The practice's rounding to crowns comes before the payment form and so holds for cash and
    // card alike. Adding 0.0 turns a negative zero into a plain one.
    if (roundToCrowns)
        return RoundToDecimals(0, totalWithVat + 0.01) + 0.0;  // an exact half goes up
    if (payment == SlipPayment::Card)
        return RoundToTenth(totalWithVat);
    // RoundToHalf cuts towards zero; a refund rounds as the sale of the same amount does.
    return totalWithVat < 0 ? -RoundToHalf(-totalWithVat) : RoundToHalf(totalWithVat);
}

// Works in two passes: first the prices of the lines, then their totals and the sums by rate. It
// can run repeatedly, because the fee is put on basePrice and not on a price that already carries
// it.
void RecalculateSlip(const Session& session, SalesSlip& slip) {
    const bool fee = slip.feeShown() && slip.fee > 0;
    for (SlipLine& line : slip.lines) {
        // Without a fee the price falls back to basePrice, which is how a return to cash takes the
        // fee off. With a fee of 2 percent a basePrice of 100 becomes 102, while a price of 0 or
        // below stays as it is.
        if (!fee)
            line.price = line.basePrice;
        else if (line.price > 0)
            line.price = RoundToHundredth((slip.fee / 100 + 1) * line.basePrice);
        line.priceWithVat = RoundToHundredth((line.vat / 100 + 1) * line.price);
    }

    double zero = 0, reduced = 0, standard = 0;
    for (SlipLine& line : slip.lines) {
        // A line whose total is 0 is passed over, even if its count and price have just been
        // filled in. That is why the functions that change a line compute its total before they
        // call here.
        if (line.total == 0)
            continue;
        slipLineTotal(line);
        // Rate 0 is tested first, so a line at 0 goes to the zero base even when one of the slip's
        // two rates is 0. Rates are compared exactly and must be the same number as the slip's.
        if (line.vat == 0)
            zero += line.total;
        else if (line.vat == slip.reducedRate)
            reduced += line.total;
        else if (line.vat == slip.standardRate)
            standard += line.total;
    }
    if (slip.reducedRate == 0 && slip.standardRate == 0)
        reduced = standard = 0;
    // VAT is taken from the sum of a rate and not line by line. Three lines of 1.02 at 21 percent
    // give 3.06 and a VAT of 0.64, where three rounded amounts of 0.21 would give 0.63.
    const double reducedVat = RoundToHundredth(slip.reducedRate * reduced / 100);
    const double standardVat = RoundToHundredth(standard * slip.standardRate / 100);

    SlipBreakdown& b = slip.breakdown;
    // slipShown clears the binary residue of the additions, so that the later comparison of the
    // amount with 0 works on clean hundredths.
    b.zero = {slipShown(zero), 0, slipShown(zero)};
    b.reduced = {slipShown(reduced), slipShown(reducedVat), slipShown(reduced + reducedVat)};
    b.standard = {slipShown(standard), slipShown(standardVat), slipShown(standard + standardVat)};
    b.total = {slipShown(zero + reduced + standard), slipShown(reducedVat + standardVat),
               slipShown(zero + reduced + standard + reducedVat + standardVat)};

    // The order matters: the rounding difference, the card amount and the euros below are derived
    // from toPay. Rounded to crowns, a total of 121.34 gives 121 to pay and a difference of -0.34.
    slip.toPay = SlipAmountToPay(b.total.withVat, slip.payment, session.Settings.RoundBillToCrowns);
    slip.halire = slipShown(slip.toPay - b.total.withVat);
    // By card the prices already carry the fee, so toPay is shown as it is. In cash the fee is
    // added here for display, rounded to whole crowns: 150 with a fee of 2 percent shows 153.
    if (slip.feeShown())
        slip.cardAmountText = FormatRoundedTenth(slip.toPay) + QStringLiteral(" ");
    else
        slip.cardAmountText =
            FormatRoundedTenth(RoundToDecimals(0, (slip.fee / 100 + 1) * slip.toPay)) + QStringLiteral(" ");
    // The euro amount follows the lines while a rate is set, so that it never prints stale.
    if (slip.euroRate > 0)
        slip.euro = RoundToHundredth(slip.toPay / slip.euroRate);
}

void UhradaChange(const Session& session, SalesSlip& slip, SlipPayment payment) {
    // Clearing the rate first keeps RecalculateSlip below from converting the new amount.
    ReleaseSlipEuro(slip);
    slip.payment = payment;
    // A number the user typed is replaced too, and since both fields get the proposal the slip
    // counts as not typed again.
    slip.number = ProposedSlipNumber(session, payment);
    slip.proposedNumber = slip.number;
    RecalculateSlip(session, slip);
}

// The line number n must be from 1 to 10, here and in the other functions that take one, because
// slip.line does not check it.
void SlipCountLeft(const Session& session, SalesSlip& slip, int n) {
    SlipLine& line = slip.line(n);
    line.count = slipShown(line.count);
    // When the count goes from 0 to 3 at a price of 50, this lifts the total from 0 to 150,
    // without which the recalculation would pass the line over.
    slipLineTotal(line);
    RecalculateSlip(session, slip);
}

void SlipPriceLeft(const Session& session, SalesSlip& slip, int n) {
    SlipLine& line = slip.line(n);
    line.price = RoundToHundredth(line.price);
    slipLineTotal(line);
    // RecalculateSlip writes the price anew from basePrice, so without this step the typed price
    // would be lost to the old one.
    line.basePrice = slipBasePrice(slip, line.price);
    RecalculateSlip(session, slip);
}

void SlipPriceWithVatLeft(const Session& session, SalesSlip& slip, int n) {
    SlipLine& line = slip.line(n);
    // A price of 121 with VAT at 21 percent gives 100. The price with VAT is then computed back
    // from the rounded price and may move by a hundredth: 10.00 gives 8.26, which comes back as
    // 9.99.
    line.price = RoundToHundredth(line.priceWithVat / (line.vat / 100 + 1));
    SlipPriceLeft(session, slip, n);
}

void FillSlipLineFromCard(const Session& session, SalesSlip& slip, int n, const stock::StockCardPick& card,
                          double count) {
    SlipLine& line = slip.line(n);
    line.name = card.name.left(55);
    line.count = slipShown(count);
    line.price = slipShown(card.salePrice);
    line.vat = slip.vatPayer ? card.vat : 0;
    // This total is still without the card fee. It has to be other than 0 for RecalculateSlip to
    // take the line up: 2 at 100 give 200 here and, by card with a fee of 2 percent, 204
    // afterwards.
    slipLineTotal(line);
    line.storeTable = card.storeTable;
    line.cardId = card.id;
    line.purchasePrice = card.purchasePrice;
    // The card's sale price counts as a price without the fee; the recalculation adds the fee when
    // the slip is paid by card.
    line.basePrice = line.price;
    line.classId = card.classId;
    RecalculateSlip(session, slip);
}

void FillSlipLineFromCodeList(const Session& session, SalesSlip& slip, int n, const QString& name,
                              double count, double price, double vat) {
    SlipLine& line = slip.line(n);
    line.name = name.left(55);
    line.count = slipShown(count);
    line.price = slipShown(price);
    line.vat = slip.vatPayer ? vat : 0;
    slipLineTotal(line);
    // The line may have held a stock card before. Clearing its card data keeps the posting from
    // taking this drug off that card.
    line.storeTable.clear();
    line.cardId = 0;
    line.purchasePrice = 0;
    line.basePrice = line.price;
    line.classId = 0;
    RecalculateSlip(session, slip);
}

// ---- Picking from a stock card -----------------------------------------------------------------------

SlipStockCheck CheckSlipStock(const PracticeSettings& settings, double level, bool mayGoNegative,
                              double count) {
    // A level equal to the count is enough: 5 on the card cover a count of 5.
    if (level >= count)
        return SlipStockCheck::Enough;
    // Tested before the warnings setting, so switching the warnings off does not lift the refusal.
    if (settings.TrackStock && !mayGoNegative)
        return SlipStockCheck::Refused;
    if (settings.NoStockWarnings)
        return SlipStockCheck::Enough;
    return SlipStockCheck::Ask;
}

bool TakeSlipCard(Session& session, SalesSlip& slip, int n, const stock::StockCardPick& card) {
    // The slip stays untouched until the line is filled at the end, so each early return leaves
    // line n as it was.
    const double count = AskCount(session, 3, 1);
    if (count == 0)
        return false;
    switch (CheckSlipStock(session.Settings, card.stock, card.mayGoNegative, count)) {
        case SlipStockCheck::Enough:
            break;
        case SlipStockCheck::Refused:
            session.ui.message(Severity::Warning,
                               tr("V režimu sledování stavu množství na skladových kartách") + kSlipCrLf +
                                   tr("nelze vyskladnit větší množství než je na skladové kartě!"));
            return false;
        case SlipStockCheck::Ask: {
            const QString question = tr("Vyskladňujete větší množství než je na skladové kartě.") +
                                     kSlipCrLf + tr("Na skladové kartě je ") + FloatToSqlText(card.stock) +
                                     tr(" jednotek.") + kSlipCrLf + tr("Mám pokračovat?");
            if (session.ui.ask(question, {Answer::Yes, Answer::No}) != Answer::Yes)
                return false;
            break;
        }
    }
    FillSlipLineFromCard(session, slip, n, card, count);
    return true;
}

// ---- Euro ----------------------------------------------------------------------------------------------

bool PressSlipEuro(Session& session, SalesSlip& slip) {
    const std::optional<double> rate = ReadEuroRate(session);
    if (!rate)
        return false;
    // Both values are set after the rate has been read, so a failed read changes nothing. From
    // here on RecalculateSlip keeps the euros up to date, since the rate is above 0.
    slip.euroRate = *rate;
    slip.euro = EuroAmount(slip.toPay, slip.euroRate);
    return true;
}

void ReleaseSlipEuro(SalesSlip& slip) {
    slip.euroRate = 0;
    slip.euro = 0;
}

bool ChangeSlipEuroRate(Session& session, SalesSlip& slip, double rate) {
    // Written as a negation so that a NaN is turned away as well.
    if (!(rate > 0))
        return false;
    // The slip is converted before the rate is stored, so it shows the new amount even when
    // storing fails.
    slip.euroRate = rate;
    slip.euro = EuroAmount(slip.toPay, rate);
    return SaveEuroRate(session, rate);
}

QString SlipEuroHint(double rate) {
    return tr("Aktuální kurs = ") + slipPlainNumber(rate) + tr(" Kč/Euro");
}

// ---- The checks before posting ---------------------------------------------------------------------

SlipCheckOutcome CheckSlipBeforePosting(Session& session, const SalesSlip& slip) {
    using Focus = SlipCheckOutcome::Focus;
    // A proposed number is taken afresh when the slip is posted; only a typed one can be in use.
    if (slip.numberTyped() &&
        (slip.number.trimmed().isEmpty() || IsDocumentNumberUsed(session, slip.number))) {
        // The condition above tests for a blank number before the lookup, so a blank one is not
        // searched for in the journal.
        if (slip.number.trimmed().isEmpty())
            session.ui.message(Severity::Warning, tr("Zadejte číslo dokladu."));
        return {false, Focus::Number, 0};
    }
    // A line that would leave its card or count in the sums must be stored and printed too.
    for (int n = 1; n <= SalesSlip::kLines; ++n) {
        const SlipLine& line = slip.line(n);
        // A negative total counts as well, so a nameless refund line is stopped too.
        if (!line.present() && (line.fromCard() || line.total != 0)) {
            session.ui.message(Severity::Warning, tr("Položka na řádku ") + QString::number(n) +
                                                      tr(" nemá název.") + kSlipCrLf +
                                                      tr("Doplňte název nebo řádek vymažte."));
            return {false, Focus::LineName, n};
        }
    }
    // This is the rounded amount, so a small sale can end here: 0.30 rounded to crowns is 0. A
    // negative amount passes.
    if (slip.toPay == 0) {
        session.ui.message(Severity::Warning, tr("Nulová částka k úhradě!"));
        return {false, Focus::None, 0};
    }
    if (slip.vatPayer) {
        for (const SlipLine& line : slip.lines) {
            if (line.present() && line.vat == 0) {
                if (session.ui.ask(
                        tr("Vykázána položka s nulovou sazbou DPH.") + kSlipCrLf + tr("Jste si jist(a)?"),
                        {Answer::Yes, Answer::No}) != Answer::Yes)
                    return {false, Focus::None, 0};
                // One confirmation covers the slip, however many lines are at rate 0.
                break;
            }
        }
        if (session.Settings.MonitorVat) {
            for (int n = 1; n <= SalesSlip::kLines; ++n) {
                const SlipLine& line = slip.line(n);
                // True from RejectInvalidVatRate means the rate was refused, and n tells the
                // window which line to go to.
                if (line.present() && RejectInvalidVatRate(session, line.vat))
                    return {false, Focus::LineVat, n};
            }
        }
    }
    return {true, Focus::None, 0};
}

// ---- What the window and the prints show ------------------------------------------------------------

QStringList SlipPayerLines(const tmajitel& o, bool print, bool printPhones) {
    // The result has six lines in either form: one for the name, three for the address, then the
    // company and the phones. Empty strings hold the places of missing parts, so a caller can rely
    // on the positions.
    QStringList lines;
    if (!o.Note1.isEmpty())
        lines << o.Note1;
    else if (!o.Title.isEmpty())
        lines << o.Title + QStringLiteral(" ") + o.FirstName + QStringLiteral(" ") + o.Surname;
    else
        lines << (o.FirstName + QStringLiteral(" ") + o.Surname).trimmed();
    const QString street = o.Street + QStringLiteral(" ") + o.HouseNo;
    const QString town = o.PostCode.isEmpty() ? o.Town : o.PostCode + QStringLiteral("  ") + o.Town;
    // Without Note2 the blank goes after the town, which keeps the company line fifth in both
    // cases.
    if (!o.Note2.isEmpty())
        lines << o.Note2 << street << town;
    else
        lines << street << town << QString();
    if (print) {
        lines << tr("IČ: ") + o.CompanyId + tr("   DIČ: ") + o.VatId;
        lines << (printPhones ? PayerPhoneLine(o.Phones) : QString());
    } else {
        QString company = o.CompanyId.isEmpty() ? QString() : tr("IČ: ") + o.CompanyId;
        if (!o.VatId.isEmpty())
            company += tr("   DIČ: ") + o.VatId;
        lines << company;
        lines << PayerPhoneLine(o.Phones);
    }
    return lines;
}

QString SlipPatientLine(const tpacient& p) {
    // For this species the breed field holds the farm and the name field the stable.
    if (p.Species == QStringLiteral("chov"))
        return tr("Farma: ") + p.Breed + tr("  Stáj: ") + p.Name;
    QString line = p.Species;
    for (const QString& part : {p.Breed, p.Name, p.Sex}) {
        // The comma comes with the part, so an empty breed leaves no gap between the species and
        // the name.
        if (!part.isEmpty())
            line += QStringLiteral(", ") + part;
    }
    return line;
}

QStringList SlipBreakdownLabels(double reducedRate, double standardRate) {
    // The order matches rows 1 to 4 of SlipBreakdownCell; change both together.
    return {tr("nulová (0%)"), tr("snížená (") + slipPlainNumber(reducedRate) + QStringLiteral("%)"),
            tr("základní (") + slipPlainNumber(standardRate) + QStringLiteral("%)"), tr("Celkem")};
}

QString SlipBreakdownCell(const SlipBreakdown& b, int column, int row) {
    // The zero rate carries no VAT; the cell shows it as the program always has.
    if (column == 2 && row == 1)
        return FormatRoundedUpTenth(0);
    const SlipVatRow* rows[] = {&b.zero, &b.reduced, &b.standard, &b.total};
    // Must stay ahead of the array access, which row 0 would take to index -1. A row or column
    // outside the table gives an empty text.
    if (row < 1 || row > 4)
        return {};
    const SlipVatRow& r = *rows[row - 1];
    switch (column) {
        case 1:
            return FormatTwoDecimals(r.base);
        case 2:
            return FormatTwoDecimals(r.vat);
        case 3:
            return FormatTwoDecimals(r.withVat);
        default:
            return {};
    }
}

QString SlipEditText(double value) {
    // Uses the same two decimals as slipShown, so an edit shows the very value the slip computes
    // with.
    return QString::number(value, 'f', 2).replace(u'.', QLocale().decimalPoint());
}

}  // namespace karmo
