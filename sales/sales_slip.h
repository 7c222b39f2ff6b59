#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <optional>

#include "core/base/session.h"

// The sales slip of a counter sale, without a widget: up to ten item lines priced with VAT, the
// card fee, the VAT breakdown, the amount to pay with its rounding and the amount in euros. The
// slip window shows it, the posting stores it and the two print layouts print it; a stored slip
// read back from its tables fills the same model for a reprint.
namespace karmo {

namespace stock {
struct StockCardPick;
}

// The payment form of a slip: the index of the window's drop-down list.
enum class SlipPayment : int { Cash = 0, Card = 1 };

// The word the journal stores for a payment form, whatever the interface's language ("hotově",
// "kartou"), so that the document lists find the slip by it.
QString SlipPaymentWord(SlipPayment payment);
// The payment form as the window and the prints show it, in the interface's language.
QString SlipPaymentText(SlipPayment payment);

// One item line. The numbers hold what the window's two-decimal edits show.
struct SlipLine {
    QString name;  // at most 55 characters
    double count = 0;
    double price = 0;  // unit price without VAT; with the card fee while the slip is paid by card
    double vat = 0;    // percent
    double priceWithVat = 0;
    double total = 0;  // line total without VAT

    // Carried unseen from the stock card the line was picked from.
    int cardId = 0;      // 0: the line is not taken off a card
    QString storeTable;  // the card's store table
    double purchasePrice = 0;
    double basePrice = 0;  // the unit price without the card fee
    int classId = 0;

    // The line is printed and stored when its name holds more than blanks.
    bool present() const { return !name.trimmed().isEmpty(); }
    // The line is taken off its stock card.
    bool fromCard() const { return cardId >= 1; }
};

// One row of the VAT breakdown: base, VAT and both together.
struct SlipVatRow {
    double base = 0;
    double vat = 0;
    double withVat = 0;
};

// The VAT breakdown as the window's grid shows it (every value at two decimals).
struct SlipBreakdown {
    SlipVatRow zero;
    SlipVatRow reduced;
    SlipVatRow standard;
    SlipVatRow total;
};

struct SalesSlip {
    static constexpr int kLines = 10;

    // Who and under which regime, fixed when the slip opens.
    tmajitel owner;
    tpacient patient;
    QString issuer;            // the logged-in user's name
    bool vatPayer = false;     // the practice charges VAT: the layout of the window and the print
    bool regimePayer = false;  // the VAT regime in force is a payer's: the rates go to the journal
    double reducedRate = 0;
    double standardRate = 0;

    QString number;          // the document number shown
    QString proposedNumber;  // the next number of the series the slip proposed; another was typed
    SlipPayment payment = SlipPayment::Cash;
    QDate issued;   // Datum1
    QDate due;      // Datum2
    QDate taxable;  // Datum3
    QTime time;     // cas
    std::array<SlipLine, kLines> lines{};
    double fee = 0;  // the card-payment fee in percent

    SlipBreakdown breakdown;
    double toPay = 0;        // celkem
    double halire = 0;       // the rounding difference
    QString cardAmountText;  // Lkartou: the amount to pay by card
    double euroRate = 0;     // crowns per euro; 0 = no conversion
    double euro = 0;         // the amount to pay in euros
    bool posted = false;     // a slip is posted once

    // Line n, numbered 1..10.
    SlipLine& line(int n) { return lines[n - 1]; }
    const SlipLine& line(int n) const { return lines[n - 1]; }
    // The card fee applies: the slip is paid by card.
    bool feeShown() const { return payment == SlipPayment::Card; }
    // The number was typed over the proposed one.
    bool numberTyped() const { return number != proposedNumber; }
};

// ---- Opening -------------------------------------------------------------------------------------

// A new slip for the session's current owner and patient: the next number of its series as
// LoadNextDocumentNumbers left it, empty lines at the drugs' VAT rate (0 for a practice that is
// not a VAT payer), cash, today and now, the practice's card fee, no euro conversion.
SalesSlip NewSalesSlip(const Session& session);

// Loads the next numbers of the series and gives a new slip; nothing when they cannot be read
// (reported).
std::optional<SalesSlip> OpenSalesSlip(Session& session);

// The number a payment form proposes: "P" + the next sales-slip number with the practice's own
// series of sales slips, else "H" + the next cash number; "K" + the next card number by card.
QString ProposedSlipNumber(const Session& session, SlipPayment payment);

// ---- The arithmetic --------------------------------------------------------------------------------

// Recomputes everything derived from the lines, the fee and the payment form: the prices with the
// fee (by card only, on lines priced above 0), the prices with VAT, the line totals, the VAT
// breakdown (a line at a rate that is neither 0 nor one of the two rates counts in no sum), the
// amount to pay rounded by the payment form (to whole crowns when the practice rounds bills so;
// else by card to tenths, in cash to halves, a negative amount as its opposite is), the rounding
// difference, the card amount and, while a rate is set, the amount in euros.
void RecalculateSlip(const Session& session, SalesSlip& slip);

// Another payment form chosen: no euro conversion, the number that form proposes, the fee on or
// off, everything recomputed.
void UhradaChange(const Session& session, SalesSlip& slip, SlipPayment payment);

// The amount to pay of a total with VAT by the payment form and the practice's rounding.
double SlipAmountToPay(double totalWithVat, SlipPayment payment, bool roundToCrowns);

// A line's edit left. The count: the total follows it. The price (rounded to hundredths): the
// total follows it, and so does the price without the fee while the slip is paid by card. The
// price with VAT: the price is derived from it, then as for the price. Each recomputes the slip.
void SlipCountLeft(const Session& session, SalesSlip& slip, int n);
void SlipPriceLeft(const Session& session, SalesSlip& slip, int n);
void SlipPriceWithVatLeft(const Session& session, SalesSlip& slip, int n);

// Fills line n with a picked stock card and its count (the card's sale price, its VAT rate for a
// VAT payer, else 0, its store, id, purchase price and class) and recomputes the slip.
void FillSlipLineFromCard(const Session& session, SalesSlip& slip, int n, const stock::StockCardPick& card,
                          double count);
// Fills line n with a drug of the code list and the count, price and rate asked for it (a line of
// no card) and recomputes the slip.
void FillSlipLineFromCodeList(const Session& session, SalesSlip& slip, int n, const QString& name,
                              double count, double price, double vat);

// ---- Picking from a stock card -----------------------------------------------------------------------

// What a count above a card's level meets.
enum class SlipStockCheck {
    Enough,   // the card has the count, or the warnings are off
    Refused,  // the stock is tracked and the card may not go below zero
    Ask,      // the user decides
};
SlipStockCheck CheckSlipStock(const PracticeSettings& settings, double level, bool mayGoNegative,
                              double count);

// Takes a picked card onto line n: asks the count (0 or Storno stops), refuses or asks about a
// count above the card's level, fills the line. True when the line was filled.
bool TakeSlipCard(Session& session, SalesSlip& slip, int n, const stock::StockCardPick& card);

// ---- Euro ----------------------------------------------------------------------------------------------

// The euro button pressed: the practice's rate as it is now (another workstation may have set it)
// and the amount in euros. False after a failed statement (reported): the slip is unchanged.
bool PressSlipEuro(Session& session, SalesSlip& slip);
// The euro button released: no conversion.
void ReleaseSlipEuro(SalesSlip& slip);
// A new rate above 0 typed: it converts the slip and becomes the practice's rate. False when the
// rate is not above 0 (nothing changes) or could not be stored (reported; the slip keeps it).
bool ChangeSlipEuroRate(Session& session, SalesSlip& slip, double rate);
// The hint of the euro amount: "Aktuální kurs = " + the rate + " Kč/Euro".
QString SlipEuroHint(double rate);

// ---- The checks before posting ---------------------------------------------------------------------

// Where the user is sent when a check refuses the slip.
struct SlipCheckOutcome {
    enum class Focus { None, Number, LineName, LineVat };
    bool passed = false;
    Focus focus = Focus::None;
    int line = 0;  // for LineName and LineVat
};

// The checks shared by posting, preview and print, in order: a typed number already in the
// journal; a line without a name that would be written off or summed; an amount to pay of 0; for a
// VAT payer a present line at rate 0 (asked) and, while the rates are monitored, a present line at
// a rate that is none of the practice's. Each refusal has told the user why.
SlipCheckOutcome CheckSlipBeforePosting(Session& session, const SalesSlip& slip);

// ---- What the window and the prints show ------------------------------------------------------------

// The six lines of the payer box of an owner. The window writes the company line only with what
// the owner has and the phones when there are any; a print writes "IČ: " and "   DIČ: " always and
// the phones only when asked (`printPhones`, ConfigBits bit 5).
QStringList SlipPayerLines(const tmajitel& owner, bool print, bool printPhones = false);
// The patient as the slip names it: species, breed, name and sex, or the farm and stable of a herd.
QString SlipPatientLine(const tpacient& patient);
// The labels of the breakdown's rows: "nulová (0%)", "snížená (rate%)", "základní (rate%)", "Celkem".
QStringList SlipBreakdownLabels(double reducedRate, double standardRate);
// A cell of the breakdown as the grid and the print show it: column 1 bases, 2 VAT, 3 with VAT;
// rows 1 zero rate, 2 reduced, 3 standard, 4 total.
QString SlipBreakdownCell(const SlipBreakdown& breakdown, int column, int row);
// A number as a two-decimal edit shows it.
QString SlipEditText(double value);

}  // namespace karmo
