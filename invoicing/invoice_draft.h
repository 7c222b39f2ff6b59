#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <optional>

#include "core/routines/numbering.h"

// The document being composed, without a widget: what the composer shows, what the layouts print
// and what the posting adds up and marks. The builders (draft_builders.h) fill its lines, its VAT
// summary and its amounts from the database; the composer fills its header and payer lines.
namespace karmo {

// Which visits the document covers.
enum class DraftMode {
    Visit,        // one visit
    Case,         // the unbilled visits of a case
    OwnerPeriod,  // an owner's visits of a period, or the visits carrying a stored number
};

// The table an item line was read from.
enum class ItemSource { Services, Drugs, Materials };
// "vykony", "leky" or "pzt".
QString ItemSourceTable(ItemSource source);

// One line of the document (a row of the composer's item grid).
struct DraftItem {
    QString name;
    double count = 0;
    double unitPrice = 0;  // without VAT
    double vatRate = 0;    // percent
    double total = 0;      // without VAT
    // "U" procedure, "C" travel, "L" drug, "M" material, "H" hospitalisation or stabling.
    QChar kind;
    QString batch;        // a drug's `sarze`
    QString patientText;  // several-visit documents only
    QDateTime at;         // the date the line is grouped by (several-visit documents only)
    QString dateText;     // `at` as the grid shows it
    QString unit;         // the line's `kus`
    ItemSource source = ItemSource::Services;
    int rowId = 0;  // `cis` of the row; 0 for a line of the draft only (the card fee)
    int visitId = 0;
    // A prescribed drug (`leky.recept` "A"): kept with its visit, never in the grid or the sums.
    bool prescription = false;
    // A VAT payer's line at a rate that is neither 0 nor one of the regime's two rates: shown,
    // added to no sum, and refused by the commands that print or post.
    bool rateOutsideRegime = false;
};

// The text of a grid column of the line (0 name, 1 count, 2 unit price, 3 rate, 4 total, 5 kind,
// 6 batch, 7 patient, 8 date, 9 unit); empty for another column.
QString ItemColumnText(const DraftItem& item, int column);

// A visit the document covers, with what the layouts print beyond the grid.
struct DraftVisit {
    int id = 0;
    QDateTime at;
    QString deliveryNote;  // `dodak`
    int userId = 0;
    QString userName;  // the attending user
    int patientId = 0;
    QString patientText;
    // Every line of the visit in the order procedures, drugs, materials; prescribed drugs flagged.
    QList<DraftItem> lines;
};

// One row of the VAT summary.
struct VatSummaryRow {
    QString label;
    double base = 0;
    double vat = 0;
    double withVat = 0;
};

struct VatSummary {
    VatSummaryRow zero;      // "nulová (0%)"
    VatSummaryRow reduced;   // "snížená (<rate>%)"
    VatSummaryRow standard;  // "základní (<rate>%)"
    VatSummaryRow total;     // "Celkem"
};

// The header of the document as the composer sets it.
struct DraftHeader {
    QString number;  // with its series letter; a stored document's own number
    QDate issued;
    QTime issuedTime;
    QDate due;
    QDate taxableSupply;
    int paymentForm = 0;  // 0 "hotově", 1 "převodem", 2 "kartou"
    double coefficient = 1;
    bool roundToCrowns = false;
    bool foreignClient = false;
    double cardFeePercent = 0;
    double exchangeRate = 0;
    int statePayerId = 0;  // 0: the owner pays
    QString caseIdent;
    QStringList message;  // the lines of the message to the owner
    // A foreign client's document billed without VAT: every line at rate 0.
    bool withoutVat = false;
    // The next visit as printed after "Příští návštěva: "; empty when none.
    QString nextVisit;
};

inline constexpr int kCashPayment = 0;
inline constexpr int kTransferPayment = 1;
inline constexpr int kCardPayment = 2;

struct DraftAmounts {
    double toPay = 0;        // the rounded total
    double halire = 0;       // rounding difference: toPay − the total including VAT
    double fromAdvance = 0;  // taken from the owner's credit
    double doplatek = 0;     // left to pay: toPay − fromAdvance
    double zaplaceno = 0;    // paid now
};

struct InvoiceDraft {
    DraftMode mode = DraftMode::Visit;
    bool billed = false;  // shows a stored document
    // What the lines were selected by: the visit, the case, or the owner with the period (none
    // for a stored number), and the document number (empty: the unbilled work).
    int visitId = 0;
    int caseId = 0;
    int ownerId = 0;
    std::optional<QDateTime> periodFrom;
    std::optional<QDateTime> periodTo;
    QString documentNumber;
    // The visit the charging started from (the case card's visit): a card fee goes on it when the
    // document covers it. 0: the session's current visit.
    int currentVisitId = 0;

    VatRegime regime;  // the regime of the document's date
    DraftHeader header;
    std::array<QString, 6> payerLines;
    QString patientLine;

    QString visitsText;     // the visit date, or the first and last dates joined by " - "
    QString attendingText;  // the attending users joined by ", "
    QList<DraftVisit> visits;
    QList<DraftItem> items;  // the grid, in print order
    VatSummary summary;
    DraftAmounts amounts;
};

// An amount as the grid and the summary show it (two decimals), read back: figures computed from
// shown amounts agree with the printed cells to the cent.
double ShownTwoDecimals(double amount);

// The VAT summary of the draft's lines (prescriptions aside) under its regime, and the lines'
// rate flags. For a VAT payer a line goes into the base of its rate: 0, the reduced or the standard
// rate; a line at another rate is flagged and goes into no base. For a non-payer every line goes
// into the zero-rate base. The VAT of a rate is RoundToHundredth(base × rate / 100).
void UpdateVatSummary(InvoiceDraft& draft);

// The amount to pay of a total including VAT: to whole crowns (total + 0.001, halves to even)
// when the document is rounded to crowns, else to hundredths by transfer and card and to half
// crowns in cash.
double AmountToPay(double totalWithVat, int paymentForm, bool roundToCrowns);

// The amounts of the draft from its summary, payment form, rounding and advance: the amount to pay,
// halire from the total as the summary shows it (two decimals), doplatek = amount − advance and
// zaplaceno = doplatek.
void UpdateDraftAmounts(InvoiceDraft& draft);

// The message line of a coefficient below 1 ("Klientovi byla poskytnuta 10% sleva na úkony.");
// nothing for 1 and above.
std::optional<QString> ServiceDiscountLine(double coefficient);

// The exchange sorts of the grid rows. They swap rows as the composer always has, so rows with
// equal keys end in the order that prints.
// Ascending by the lines' dates.
void SortItemsByDate(QList<DraftItem>& items);
// Rows first..last descending by the text of a grid column, compared case-insensitively in Czech.
void SortItemRowsByColumn(QList<DraftItem>& items, int column, int first, int last);
// By date, then each run of rows of one date and patient by kind: procedures, materials, drugs,
// hospitalisation, travel.
void GroupItemsByVisit(QList<DraftItem>& items);

}  // namespace karmo
