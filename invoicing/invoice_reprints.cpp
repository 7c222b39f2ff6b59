/*
 * Turns invoices read back from the journal into a laid-out report, for one document or for each
 * invoice of a period. MakeInvoiceReprint picks the member class and fills its public fields,
 * which must be set before document() runs because the reading depends on them. document() reads
 * everything first and only then adds bands in print order: a head, the visits, a summary. The
 * three flags in member_ choose the variant in each helper, so the member classes hold no layout
 * of their own. Horizontal positions are measured against the content width w, while a running y
 * gives the next free line in the band being filled.
 */
#include "invoicing/invoice_reprints.h"

#include <algorithm>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/grid/rows_model.h"
#include "core/report/stamp.h"
#include "core/routines/routines.h"
#include "core/settings/practice_settings.h"
#include "invoicing/invoice_layouts.h"
#include "invoicing/invoice_layouts_blocks.h"
#include "invoicing/invoice_layouts_style.h"
#include "invoicing/payment_rules.h"

namespace karmo {

namespace {

// The columns of the visit lines: date and time, delivery note, animal, rate caption, amount.
constexpr double kRpDateX = 0, kRpDateW = 32, kRpNoteX = 33, kRpNoteW = 20, kRpAnimalX = 54, kRpAnimalW = 52,
                 kRpCaptionX = 107, kRpAmountX = 160;
// The summary: payment and dates at the left, the recap and the amounts at the right.
constexpr double kRpLeftW = 102, kRpRecapX = 105, kRpAmountCaptionX = 125, kRpAmountCaptionW = 38,
                 kRpAmountW = 27;
// The stamp area at the lower right of the summary.
constexpr double kRpStampW = 53, kRpStampH = 21;

// "%9.2f" with the decimal comma.
QString rpNine(double x) {
    // FormatTwoDecimals already pads to eight characters, so this adds one more blank in front:
    // 12.5 becomes "12,50" behind four blanks. A text longer than nine characters is kept whole,
    // not cut.
    return FormatTwoDecimals(x).rightJustified(9);
}

// A stored value in its shortest text ("0,4", "-0,25").
QString rpPlain(double x) {
    return InvoiceRateText(x);
}

// Works from the stored payment word. The answer selects the caption of the paid amount, the
// caption of the second date and the bold variable symbol, so these agree within a document.
bool rpTransfer(const StoredInvoice& d) {
    return PaymentFormOfWord(d.paymentForm) == kTransferPayment;
}

// The caption of the amount paid: what the client owes by transfer, or what he paid.
QString rpPaidCaption(const StoredInvoice& d) {
    return rpTransfer(d) ? QStringLiteral("celk. k úhradě") : QStringLiteral("zaplaceno");
}

// Gives the constructors of the member classes one common signature, so that MakeInvoiceReprint
// can keep them in a table of function pointers.
template <typename Member>
std::unique_ptr<InvoiceReprint> rpMake(Session& session) {
    // The session is passed on by reference and kept that way in the base class, so it must
    // outlive the reprint.
    return std::make_unique<Member>(session);
}

}  // namespace

// Puts the name together from the three flags. A simple period reprint for a VAT payer gives
// "TfrepFak" + "DPH" + "1" + "CS"; note that the digit is 0 for detailed and 1 for simple.
QString InvoiceReprintName(const InvoiceReprintMember& m) {
    const QString name = QStringLiteral("TfrepFak") + (m.vatPayer ? QStringLiteral("DPH") : QString()) +
                         (m.detailed ? u'0' : u'1');
    if (!m.period)
        return name + u'C';
    // The non-payer's simple period member has always been spelt with a small "c".
    return name + (!m.vatPayer && !m.detailed ? QStringLiteral("cS") : QStringLiteral("CS"));
}

InvoiceReprint::InvoiceReprint(Session& session, InvoiceReprintMember member)
    : session_(session), member_(member) {}

// The inherited interface has no way to report a failure, so a failed read or an unknown number
// comes back as an empty document. A caller that must tell these from a printable result uses
// document() instead.
ReportDocument InvoiceReprint::build(const ReportProgress& progress) {
    return document(progress).value_or(ReportDocument{});
}

// All reading ends before the first band is made, so a failed statement returns nothing at all and
// not a report cut short.
std::optional<ReportDocument> InvoiceReprint::document(const ReportProgress& progress) {
    QList<StoredInvoice> invoices;
    if (member_.period) {
        // A period's invoices with their visits and lines take a while to read.
        session_.ui.setBusy(true);
        auto read = ReadStoredInvoices(session_, PeriodFrom, PeriodTo);
        // Cleared before the result is tested, since the early return below would otherwise leave
        // the interface busy after a failed read.
        session_.ui.setBusy(false);
        if (!read)
            return std::nullopt;
        invoices = std::move(*read);
    } else {
        auto read = ReadStoredInvoice(session_, DocNumber);
        if (!read)
            return std::nullopt;
        // The outer optional was tested above for a failed statement; an empty inner one means
        // that the statement ran and found no row. Only this second case gives the message here.
        if (!*read) {
            session_.ui.message(Severity::Information, tr("Doklad nenalezen. Byl smazán."));
            return std::nullopt;
        }
        invoices.append(std::move(**read));
    }

    Report report;
    const double w = report.contentWidth();
    // Only a period can arrive here with an empty list, because the single-document branch has
    // either returned or appended its invoice. The page setup is still handed over, so the caller
    // gets a valid result that differs from the nothing returned on failure.
    if (invoices.isEmpty()) {
        ReportDocument none;
        none.setup = report.pageSetup();
        return none;
    }
    if (member_.period) {
        // Each invoice on pages of its own, its headings in its head, its summary after its visits.
        for (const StoredInvoice& d : invoices) {
            // The head is a band like the others here, not the report title, because it occurs
            // once per invoice. The new page applies to the first invoice as well.
            ReportBand head = headBand(d, w);
            head.setStartsNewPage(true);
            report.addBand(std::move(head));
            addVisits(report, d, w);
            report.addBand(summaryBand(d, w));
            // The argument is the total, not the position: with three invoices the callback
            // receives 3 three times and has to count the calls itself.
            if (progress)
                progress(int(invoices.size()));
        }
        // A dot after the last invoice closes the print.
        ReportBand closing(ReportBandKind::Summary, kInvoiceLine, QStringLiteral("konec"));
        closing.addText({0, 0, 10, kInvoiceLine}, QStringLiteral("."), kInvoiceNormal);
        report.addBand(std::move(closing));
        return report.layout();
    }

    const StoredInvoice& d = invoices.first();
    report.addTitle(headBand(d, w));
    // The height of 5.5 leaves room for the rule that addVisitHeadings draws at 5. headBand moves
    // on by the same 5.5 when it carries the headings, so the two have to change together.
    ReportBand headings(ReportBandKind::ColumnHeader, 5.5, QStringLiteral("columns"));
    if (member_.detailed)
        AddInvoiceItemHeadings(headings, 0, member_.vatPayer, QStringLiteral("položka"), w);
    else
        addVisitHeadings(headings, 0, w);
    report.setColumnHeader(std::move(headings));
    addVisits(report, d, w);
    report.addBand(summaryBand(d, w));
    // A period's print has already returned above, so this footer and its workstation setting
    // concern single documents only.
    if (session_.Workstation.PrintImprintOnReceipt)
        report.setPageFooter(InvoicePageFooter(session_, w));
    if (progress)
        progress(1);
    return report.layout();
}

// Builds the head with a height of 0 at first, because the practice and payer blocks decide how
// far down it reaches. AddInvoiceHead returns the y from which the rule and, for a period, the
// headings continue.
ReportBand InvoiceReprint::headBand(const StoredInvoice& d, double w) const {
    QString title = InvoiceTitle(session_, PaymentFormOfWord(d.paymentForm));
    // Three conditions must hold: a single document, the practice's setting, and a case stored
    // with the invoice. Without the last one the title would end in a caption with nothing after
    // it.
    if (!member_.period && CaseIdentOnDocuments && !d.caseIdent.isEmpty())
        title += QStringLiteral(" k případu: ") + d.caseIdent;
    ReportBand band(member_.period ? ReportBandKind::GroupHeader : ReportBandKind::Title, 0,
                    QStringLiteral("doklad"));
    double y = AddInvoiceHead(band, session_,
                              {.title = title,
                               .number = d.number,
                               .paymentForm = PaymentFormOfWord(d.paymentForm),
                               .payerLines = d.payerLines},
                              w);
    y += 1;
    band.addLine({0, y}, {w, y});
    y += 1;
    // A period's invoices carry their column headings in their head.
    if (member_.period) {
        if (member_.detailed)
            AddInvoiceItemHeadings(band, y, member_.vatPayer, QStringLiteral("položka"), w);
        else
            addVisitHeadings(band, y, w);
        y += 5.5;
    }
    // Has to come after the last step of y, or the band would be shorter than its content.
    band.setHeight(y);
    return band;
}

// Draws the headings at a given y so that the same code serves a column header band of its own (y
// = 0) and the lower part of a period's head. The columns use the constants that addVisits uses
// for the values.
void InvoiceReprint::addVisitHeadings(ReportBand& band, double y, double w) const {
    band.addText({kRpDateX, y + 0.5, kRpDateW, 4}, QStringLiteral("datum návštěvy"), kInvoiceHeading);
    band.addText({kRpNoteX, y + 0.5, kRpNoteW, 4}, QStringLiteral("dodací list"), kInvoiceHeading);
    band.addText({kRpAnimalX, y + 0.5, kRpAnimalW, 4}, QStringLiteral("pacient"), kInvoiceHeading);
    // The box starts 20 to the left of the amount column and is 20 wider, so its right edge stays
    // at w: (160 - 20) + (w - 160 + 20) = w. The longer caption thus gets room and still lines up
    // with the right-aligned amounts.
    band.addText({kRpAmountX - 20, y + 0.5, w - kRpAmountX + 20, 4},
                 member_.vatPayer ? QStringLiteral("základ") : QStringLiteral("celkem za návštěvu"),
                 kInvoiceHeading, Qt::AlignRight);
    band.addLine({0, y + 5}, {w, y + 5});
}

// Adds the visits in one of three forms: a detailed visit with its item lines, a single line with
// the visit's total for a non-payer, or one or two rate lines for a VAT payer. The first two end
// with their own continue.
void InvoiceReprint::addVisits(Report& report, const StoredInvoice& d, double w) const {
    const double amountW = w - kRpAmountX;
    for (const StoredInvoiceVisit& v : d.visits) {
        ReportBand line(ReportBandKind::Detail, kInvoiceLine + 0.5, QStringLiteral("navsteva"));
        line.addText({kRpDateX, 0.25, kRpDateW, kInvoiceLine}, ListFieldText(v.at),
                     member_.detailed ? kInvoiceBold : kInvoiceNormal)
            .name = QStringLiteral("datum");
        // The patient text starts in the delivery note's column and runs to the right edge, so a
        // detailed print shows no delivery note.
        if (member_.detailed) {
            // The visit, then its lines in the order they were loaded; a line whose visit does not
            // carry the number prints under none.
            line.addText({kRpNoteX, 0.25, w - kRpNoteX, kInvoiceLine}, v.patientText, kInvoiceBold).name =
                QStringLiteral("pacient");
            report.addBand(std::move(line));
            // The whole item list is searched for each visit, since the items are stored per
            // invoice and linked by visitId alone. A visit without items still prints its own
            // line.
            for (const DraftItem& item : d.items) {
                if (item.visitId == v.id)
                    report.addBand(InvoiceItemBand(item, member_.vatPayer, w));
            }
            // The band was moved into the report above, so the code for the simple form must not
            // touch it again.
            continue;
        }
        line.addText({kRpNoteX, 0.25, kRpNoteW, kInvoiceLine}, v.deliveryNote, kInvoiceNormal).name =
            QStringLiteral("dodak");
        line.addText({kRpAnimalX, 0.25, kRpAnimalW, kInvoiceLine}, v.patientText, kInvoiceNormal).name =
            QStringLiteral("pacient");
        if (!member_.vatPayer) {
            // On a single document the caption column stays empty, because only the period form
            // prints this wording.
            if (member_.period)
                line.addText({kRpCaptionX, 0.25, kRpAmountX - kRpCaptionX, kInvoiceLine},
                             QStringLiteral("za veterinární ošetření"), kInvoiceNormal);
            line.addText({kRpAmountX, 0.25, amountW, kInvoiceLine}, InvoiceMoney(v.total), kInvoiceNormal,
                         Qt::AlignRight)
                .name = QStringLiteral("zaklad");
            report.addBand(std::move(line));
            continue;
        }
        // A VAT payer's visit: a line per rate, the second only when it holds something.
        const InvoiceRateCaptions captions =
            InvoiceRateLineCaptions(session_, d.reducedRate, d.standardRate, d.supply.date());
        // The order of the rates comes from InvoiceRateLineCaptions, and the amounts must follow
        // the same flag or they would stand beside the wrong rate. With standardFirst set, a
        // standard base of 100 and a reduced base of 40 print as 100,00 and then 40,00.
        const double first = captions.standardFirst ? v.standardBase : v.reducedBase;
        const double second = captions.standardFirst ? v.reducedBase : v.standardBase;
        line.addText({kRpCaptionX, 0.25, kRpAmountX - kRpCaptionX, kInvoiceLine}, captions.first,
                     kInvoiceNormal)
            .name = QStringLiteral("sazba");
        line.addText({kRpAmountX, 0.25, amountW, kInvoiceLine}, FormatTwoDecimals(first), kInvoiceNormal,
                     Qt::AlignRight)
            .name = QStringLiteral("zaklad");
        // The first rate line is added even when its amount is zero, because it also carries the
        // visit's date, delivery note and patient.
        report.addBand(std::move(line));
        if (InvoiceAmountShown(second)) {
            ReportBand next(ReportBandKind::Child, kInvoiceLine + 0.5, QStringLiteral("navsteva2"));
            next.addText({kRpCaptionX, 0.25, kRpAmountX - kRpCaptionX, kInvoiceLine}, captions.second,
                         kInvoiceNormal)
                .name = QStringLiteral("sazba1");
            next.addText({kRpAmountX, 0.25, amountW, kInvoiceLine}, FormatTwoDecimals(second), kInvoiceNormal,
                         Qt::AlignRight)
                .name = QStringLiteral("zaklad1");
            report.addBand(std::move(next));
        }
    }
}

// Fills two columns from the same top, each with y as its own running position, then continues
// below the deeper one. The height is set last, when the optional parts are known.
ReportBand InvoiceReprint::summaryBand(const StoredInvoice& d, double w) const {
    const bool payer = member_.vatPayer;
    const bool period = member_.period;
    const bool transfer = rpTransfer(d);
    ReportBand band(period ? ReportBandKind::GroupFooter : ReportBandKind::Summary, 0,
                    QStringLiteral("souhrn"));
    band.addLine({0, 0.5}, {w, 0.5});
    const double top = 1.5;

    // ---- Left: payment, dates, issuer, notes ----
    double y = top;
    // Places a text without moving y, so code that calls it directly has to step down a line
    // itself.
    auto text = [&](const QRectF& rect, const QString& value, const QString& name,
                    const ReportFont& font = kInvoiceNormal) { band.addText(rect, value, font).name = name; };
    // The payment and the dates a line each, their values in the invoices' one column.
    const double valueColumn = InvoicePaymentValueColumn(payer);
    // Prints a caption and its value on one line and then moves y down. The caption's field is
    // named after the value's: "forma" gives "formaPopis".
    auto labelled = [&](const QString& caption, const QString& value, const QString& name,
                        const ReportFont& font = kInvoiceNormal) {
        text({0, y, valueColumn, kInvoiceLine}, caption, name + QStringLiteral("Popis"));
        text({valueColumn, y, kRpLeftW - valueColumn, kInvoiceLine}, value, name, font);
        y += kInvoiceLine;
    };
    labelled(QStringLiteral("Forma úhrady:"), d.paymentForm, QStringLiteral("forma"));
    // The number without its series letter.
    labelled(QStringLiteral("variabilní symbol:"), d.number.mid(1, 10), QStringLiteral("Lvs"),
             transfer ? kInvoiceBold : kInvoiceNormal);
    labelled(QStringLiteral("Datum vystavení:"), ListFieldText(d.issued), QStringLiteral("datum1"));
    // The same stored date has two meanings: the day a transfer falls due, or the day the money
    // was received for the other forms of payment.
    labelled(transfer ? QStringLiteral("Datum splatnosti:") : QStringLiteral("Datum přijetí platby:"),
             ListFieldText(d.due), QStringLiteral("datum2"));
    if (payer)
        labelled(QStringLiteral("Datum uskutečnění zdanitelného plnění:"), ListFieldText(d.supply),
                 QStringLiteral("datum3"));
    text({0, y, kRpLeftW, kInvoiceLine}, QStringLiteral("Doklad vystavil: ") + d.issuer,
         QStringLiteral("vystavil"));
    y += kInvoiceLine;
    text({0, y, kRpLeftW, kInvoiceLine},
         QStringLiteral("Pozn.: všechny cenové položky jsou kalkulovány v ") + QStringLiteral("Kč"),
         QStringLiteral("pozn"), kInvoiceSmall);
    y += kInvoiceLine;
    if (!payer) {
        text({0, y, kRpLeftW, kInvoiceLine}, InvoiceNonPayerSentence(session_), QStringLiteral("dphStatus"));
        y += kInvoiceLine;
    }
    // An empty attending text still takes up its line, so the left column keeps its height whether
    // or not a name is known.
    text({0, y, kRpLeftW, kInvoiceLine},
         d.attending.isEmpty() ? QString() : QStringLiteral("Ošetřující lékař: ") + d.attending,
         QStringLiteral("uzivatel"));
    y += kInvoiceLine;
    // Kept before y goes back to the top for the right column; both values are needed to find
    // where the shared part begins.
    const double leftBottom = y;

    // ---- Right: the recap or the total, then the amounts ----
    y = top;
    // The single documents follow each recap figure with a blank and lead the captions with one.
    const QString lead = period ? QString() : QStringLiteral(" ");
    // Only a VAT payer gets the recap, and y continues from the position it returns, so the
    // amounts below follow its last row.
    if (payer) {
        // The split the journal stored when the document was posted, whatever the lines hold now.
        const StoredVatSplit& s = d.split;
        // Each row holds base and tax, and the fourth holds the stored totals. These totals are
        // not summed from the rows above.
        const double rows[4][2] = {
            {s.zaklad0, s.dan0}, {s.zaklad5, s.dan5}, {s.zaklad22, s.dan22}, {s.zaklad, s.cdph}};
        y = AddInvoiceVatRecap(band, kRpRecapX, y, w, lead, d.reducedRate, d.standardRate, [&](int r, int c) {
            // The third column is calculated here and not stored: a base of 100 with a tax of 21
            // prints 121,00. The callback must be asked only for rows 0 to 3 and columns 0 to 2.
            const double values[] = {rows[r][0], rows[r][1], rows[r][0] + rows[r][1]};
            // The period's grand total goes without the blank.
            const QString after = period && r == 3 && c == 2 ? QString() : QStringLiteral(" ");
            return FormatTwoDecimals(values[c]) + after;
        });
    }
    // The right-hand counterpart of labelled: values are aligned to the right edge, and y moves
    // down with each call, so the order of the calls is the printed order.
    auto amount = [&](const QString& caption, const QString& value, const QString& name,
                      const ReportFont& font = kInvoiceNormal) {
        band.addText({kRpAmountCaptionX, y, kRpAmountCaptionW, kInvoiceLine}, caption, font).name =
            name + QStringLiteral("Popis");
        band.addText({w - kRpAmountW, y, kRpAmountW, kInvoiceLine}, value, font, Qt::AlignRight).name = name;
        y += kInvoiceLine;
    };
    // A non-payer has this total where the recap would stand. The detailed form takes the sum of
    // the item lines, the simple form the sum of the visits' stored totals.
    if (!payer)
        amount(QStringLiteral("celkem:"), FormatTwoDecimals(member_.detailed ? d.itemsTotal : d.visitsTotal),
               QStringLiteral("celkem"), kInvoiceBold);
    // The amounts as the journal stored them, each followed by a blank: "%9.2f" on a single
    // document, "%8.2f" on a period's; the rounding difference in its shortest text, except on a
    // payer's single documents and on the non-payer's simple one, which pad it like the others.
    auto money = [&](double x) { return (period ? FormatTwoDecimals(x) : rpNine(x)) + u' '; };
    // True for a period and for the non-payer's detailed document. A difference of 0.4 then prints
    // as "0,4" and a blank; otherwise it prints as "0,40" padded to nine characters and a blank.
    const bool plainHalire = period || (!payer && member_.detailed);
    amount(QStringLiteral("hal.vyrovnání:"), (plainHalire ? rpPlain(d.halire) : rpNine(d.halire)) + u' ',
           QStringLiteral("halire"));
    amount(QStringLiteral("k úhradě:"), money(d.toPay), QStringLiteral("kuhrade"));
    // Without an advance both lines are left out and the paid amount moves up. With 500 to pay and
    // an advance of 300, the second line shows the remaining 200; the difference is not limited at
    // zero.
    if (d.advance > 0) {
        amount(QStringLiteral("ze zálohy:"), money(d.advance), QStringLiteral("zezalohy"));
        amount(QStringLiteral("doplatek zálohy:"), FormatRoundedTenth(d.toPay - d.advance) + u' ',
               QStringLiteral("doplatek"));
    }
    amount(rpPaidCaption(d), money(d.paid), QStringLiteral("zaplaceno"), kInvoiceBold);

    // ---- Under both: the euro amount, the message, the stamp ----
    y = std::max(leftBottom, y) + 1;
    // A stored rate of 0 leaves the whole euro line out and also keeps EuroAmount from being
    // called with a zero rate.
    if (d.euroRate > 0) {
        band.addText({0, y, kRpAmountCaptionX - 2, kInvoiceLine},
                     InvoiceEuroSentence(PaymentFormOfWord(d.paymentForm), d.euroRate), kInvoiceNormal)
            .name = QStringLiteral("euroVeta");
        band.addText({kRpAmountCaptionX, y, kRpAmountCaptionW - 5, kInvoiceLine}, rpPaidCaption(d),
                     kInvoiceBold)
            .name = QStringLiteral("euroPopis");
        band.addText({kRpAmountCaptionX + kRpAmountCaptionW - 5, y, 5, kInvoiceLine}, QStringLiteral("€"),
                     kInvoiceBold)
            .name = QStringLiteral("euroZnak");
        // Converts the paid amount, not the amount to pay, which is why the line repeats the
        // caption of the paid amount.
        band.addText({w - kRpAmountW, y, kRpAmountW, kInvoiceLine},
                     rpNine(EuroAmount(d.paid, d.euroRate)) + u' ', kInvoiceBold, Qt::AlignRight)
            .name = QStringLiteral("eura");
        y += kInvoiceLine + 1;
    }
    // Message and stamp stand side by side from the same y, so the lowest point is tracked
    // separately and y stays where it is.
    double bottom = y;
    if (!d.message.isEmpty()) {
        QString message = d.message;
        // Windows line ends become single line feeds, the same break that separates the caption
        // from the message.
        message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // The width leaves out the stamp's 53 and a gap of 3 even when no stamp is printed, so the
        // message wraps the same way in both cases.
        band.addStretchText({0, y, w - kRpStampW - 3, kInvoiceLine},
                            QStringLiteral("Zpráva majiteli:") + u'\n' + message, kInvoiceBold)
            .name = QStringLiteral("zprava");
        // Counts the caption and one line of message, 2 x 4.5 = 9; a longer message depends on the
        // stretching text.
        bottom = y + 2 * kInvoiceLine;
    }
    if (StampOnPrint) {
        AddStampPicture(band, {w - kRpStampW, y, kRpStampW, kRpStampH}, session_.paths);
        // The maximum keeps whichever reaches lower. The stamp's 21 exceeds the 9 counted for a
        // message, so with a stamp the band ends below the picture.
        bottom = std::max(bottom, y + kRpStampH);
    }
    band.setHeight(bottom + 1);
    return band;
}

// Copies the whole request whatever the member is; document() later uses either the number or the
// two dates, depending on the period flag.
std::unique_ptr<InvoiceReprint> MakeInvoiceReprint(Session& session,
                                                   const invoicing::InvoiceReprintRequest& request) {
    using Make = std::unique_ptr<InvoiceReprint> (*)(Session&);
    // By [VAT payer][detailed][period].
    static constexpr Make members[2][2][2] = {
        {{rpMake<TfrepFak1C>, rpMake<TfrepFak1cS>}, {rpMake<TfrepFak0C>, rpMake<TfrepFak0CS>}},
        {{rpMake<TfrepFakDPH1C>, rpMake<TfrepFakDPH1CS>}, {rpMake<TfrepFakDPH0C>, rpMake<TfrepFakDPH0CS>}}};
    // The flags index the table as 0 or 1: a payer's simple period reprint is members[1][0][1],
    // TfrepFakDPH1CS. The table's order has to match the flags that each class passes to its base
    // constructor.
    auto reprint = members[request.vatPayer][request.detailed][request.period](session);
    reprint->DocNumber = request.docNumber;
    reprint->StampOnPrint = request.stamp;
    reprint->PeriodFrom = request.from;
    reprint->PeriodTo = request.to;
    reprint->CaseIdentOnDocuments = request.caseIdentOnDocuments;
    return reprint;
}

}  // namespace karmo
