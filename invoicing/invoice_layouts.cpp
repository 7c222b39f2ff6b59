/*
 * Builds the parts of a printed invoice that the three layout kinds share and hands out the right
 * layout object for a draft. A caller gets a layout from one of the two factories and calls
 * build(), which fixes the page width, then puts title, column headings, detail lines and summary
 * into a report in print order and lays it out. The detail lines, headings and column totals come
 * from the derived kinds through virtual calls; the bands around them are made here from the draft
 * and the session. Bands are placed by hand: a running y moves down as lines are added and ends as
 * the band's height.
 */
#include "invoicing/invoice_layouts.h"

#include "core/base/session.h"
#include "core/report/stamp.h"
#include "core/settings/practice_settings.h"
#include "invoicing/delivery_notes.h"
#include "invoicing/invoice_layouts_blocks.h"
#include "invoicing/invoice_layouts_style.h"
#include "invoicing/payment_rules.h"

namespace karmo {

namespace {

// Cash is the default branch, so a code other than transfer or card also prints as "hotově".
QString ilPaymentFormText(int paymentForm) {
    switch (paymentForm) {
        case kTransferPayment:
            return QStringLiteral("převodem");
        case kCardPayment:
            return QStringLiteral("kartou");
        default:
            return QStringLiteral("hotově");
    }
}

// Day and month keep their leading zeros: 5 March 2024 prints as "05.03.2024". An invalid date
// gives an empty string, so its caption then stands without a value.
QString ilDate(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// The variable symbol: the number without its series letter, at most ten characters.
QString ilVariableSymbol(const QString& number) {
    // "A2400123" gives "2400123". A number shorter than eleven characters gives whatever follows
    // its first one, and a number of one character or none gives an empty text.
    return number.mid(1, 10);
}

// The width a caption of the normal font takes, with room enough before its value that the two
// do not read as one word.
double ilCaptionWidth(const QString& caption) {
    return ReportTextWidth(caption, kInvoiceNormal) + 3;
}

// The captions of the summary's payment lines: the payment form, the variable symbol, the issue
// date, the due date of a transfer or the payment date of any other form; and a VAT payer's
// taxable supply date.
const QString kIlPaymentCaptions[] = {QStringLiteral("Forma úhrady:"), QStringLiteral("variabilní symbol:"),
                                      QStringLiteral("Datum vystavení:"), QStringLiteral("Datum splatnosti:"),
                                      QStringLiteral("Datum přijetí platby:")};
// Kept out of the array above because InvoicePaymentValueColumn measures that array for everyone,
// and this much longer caption must widen the column for a VAT payer alone.
const QString kIlSupplyCaption = QStringLiteral("Datum uskutečnění zdanitelného plnění:");

// Where the right-hand amounts of the summary stand.
constexpr double kIlAmountCaptionX = 125, kIlAmountCaptionW = 40, kIlAmountX = 165, kIlAmountW = 25;
// The stamp area at the lower right of the summary.
constexpr double kIlStampW = 53, kIlStampH = 21;

}  // namespace

// The digit is the enumerator's own value, so renumbering InvoiceLayoutKind would rename the
// layouts. A simple layout of a non-payer for one visit is "TfrepFaktura1"; the detailed one of a
// payer for several visits is "TfrepFakturaDPH0M".
QString InvoiceLayoutName(InvoiceLayoutKind kind, const InvoiceLayoutVariant& variant) {
    return QStringLiteral("TfrepFaktura") + (variant.vatPayer ? QStringLiteral("DPH") : QString()) +
           QString::number(int(kind)) + (variant.collective ? QStringLiteral("M") : QString());
}

// Takes the widest of the measured captions, gap included. Both the due date and the payment date
// caption are measured although a document prints one of them; measuring just the printed one
// would let the column shift with the payment form.
double InvoicePaymentValueColumn(bool vatPayer) {
    double column = 0;
    for (const QString& caption : kIlPaymentCaptions)
        column = std::max(column, ilCaptionWidth(caption));
    if (vatPayer)
        column = std::max(column, ilCaptionWidth(kIlSupplyCaption));
    return column;
}

// The same draft can be collective in one kind and not in another. A draft in Case mode is
// collective as Detailed, but as Simple or Breakdown it is not and so keeps its patient line in
// the title. A draft in OwnerPeriod mode is collective in all three kinds.
InvoiceLayoutVariant InvoiceLayoutVariantOf(InvoiceLayoutKind kind, const InvoiceDraft& draft) {
    const bool collective = draft.mode == DraftMode::OwnerPeriod ||
                            (kind == InvoiceLayoutKind::Detailed && draft.mode == DraftMode::Case);
    return {draft.regime.VatPayer, collective};
}

// Takes the variant as given and does not compare it with the draft, so a caller can print a draft
// as another member of the family. The draft is moved into the layout, which keeps its own
// constant copy.
std::unique_ptr<InvoiceLayout> MakeInvoiceLayout(const Session& session, InvoiceDraft draft,
                                                 InvoiceLayoutKind kind, InvoiceLayoutVariant variant,
                                                 InvoiceLayoutOptions options) {
    switch (kind) {
        case InvoiceLayoutKind::Detailed:
            return std::make_unique<DetailedInvoiceLayout>(session, std::move(draft), variant,
                                                           std::move(options));
        case InvoiceLayoutKind::Simple:
            return std::make_unique<SimpleInvoiceLayout>(session, std::move(draft), variant,
                                                         std::move(options));
        // Breakdown leaves the switch for the return below it, which also serves a value outside
        // the enumerators; the function therefore returns a layout on every path.
        case InvoiceLayoutKind::Breakdown:
            break;
    }
    return std::make_unique<BreakdownInvoiceLayout>(session, std::move(draft), variant, std::move(options));
}

std::unique_ptr<InvoiceLayout> MakeInvoiceLayout(const Session& session, InvoiceDraft draft,
                                                 InvoiceLayoutKind kind, InvoiceLayoutOptions options) {
    // The variant has to be worked out in a statement of its own, before the draft is moved.
    // Inside the call below, the order in which arguments are evaluated is not fixed, and the
    // draft might already be emptied when its mode and regime are read.
    const InvoiceLayoutVariant variant = InvoiceLayoutVariantOf(kind, draft);
    return MakeInvoiceLayout(session, std::move(draft), kind, variant, std::move(options));
}

// ---- The frame ------------------------------------------------------------------------------------

InvoiceLayout::InvoiceLayout(const Session& session, InvoiceDraft draft, InvoiceLayoutKind kind,
                             InvoiceLayoutVariant variant, InvoiceLayoutOptions options)
    : session_(session),
      draft_(std::move(draft)),
      kind_(kind),
      variant_(variant),
      options_(std::move(options)) {}

bool InvoiceLayout::configBit(int bit) const {
    return session_.Settings.configBit(bit);
}

// The report is local to the call, and the bands are made anew from the stored draft and the
// session each time. The session is held by reference, so it must outlive the layout, and a
// setting changed between two calls shows in the second result.
ReportDocument InvoiceLayout::build(const ReportProgress& progress) {
    Report report;
    // Must come before any band is made: the title, summary, signature and footer all place their
    // right-hand parts by width_, which is 0 until this line.
    width_ = report.contentWidth();
    report.addTitle(itemList() ? itemListTitleBand() : titleBand());
    report.setColumnHeader(columnHeader());
    // The two switches have opposite senses: by default a non-payer's headings stay off a page
    // that holds the summary alone, while a VAT payer's are repeated there. A derived kind can
    // override the choice.
    report.setColumnHeaderOnSummaryPages(!headingsWithDetailsOnly());
    addDetails(report, progress);
    if (itemList()) {
        // The item list ends with its short total line and skips both the full summary and the
        // signature band, whatever the institution setting.
        report.addBand(itemListSummaryBand());
    } else {
        report.addBand(summaryBand());
        // The signature band of an institution that is no VAT payer.
        if (!variant_.vatPayer && session_.Settings.InstitutionMode != 0)
            report.addBand(signatureBand());
    }
    if (session_.Workstation.PrintImprintOnReceipt)
        report.setPageFooter(InvoicePageFooter(session_, width_));
    return report.layout();
}

// Animal and case come from the session, not from the draft, so the patient and case the draft
// belongs to must be the current ones when build() runs. Title bands call this for documents that
// are not collective.
QString InvoiceLayout::patientLine() const {
    const tpacient& patient = session_.CurrentPatient;
    QString line = DeliveryNotePatientLine(patient, {});
    // The case's name as the diagnosis, where the practice prints it.
    const QString diagnosis = session_.CurrentCase.Name;
    // Three conditions must hold together: the species is not "chov", the current case has a name,
    // and configuration bit 1 is set. Otherwise the line ends after the patient's own text, with
    // no dangling "dg.".
    if (patient.Species != QStringLiteral("chov") && !diagnosis.isEmpty() && configBit(1))
        line += QStringLiteral(", dg. ") + diagnosis;
    return line;
}

// The institution's transfer is tested first and so wins over the ReceiptTitle setting. Its text
// says the paper is not a tax document; the other two titles both say that it is. An institution
// paid in cash or by card gets one of those two.
QString InvoiceTitle(const Session& session, int paymentForm) {
    if (paymentForm == kTransferPayment && session.Settings.InstitutionMode != 0)
        return QStringLiteral("Podklad pro fakturaci (neslouží jako daňový doklad)");
    return session.Settings.ReceiptTitle != 0
               ? QStringLiteral("Platební výměr za veterinární ošetření (daňový doklad)")
               : QStringLiteral("Faktura za veterinární ošetření (daňový doklad)");
}

// Draws the practice on the left and the payer's box on the right, and returns the y below the
// left column, where the caller continues. From the first practice line at 15 the column takes
// nine lines (four of name and address, company numbers, phones, office hours, bank, e-mail), then
// the note: y = 15 + 9 * kInvoiceLine + 3.5 in the ordinary case. The position of the payer's box
// does not enter the result.
double AddInvoiceHead(ReportBand& band, const Session& session, const InvoiceHead& head, double w) {
    const tuser& practice = session.CurrentUser;
    const bool cash = head.paymentForm == kCashPayment;
    const bool institution = session.Settings.InstitutionMode != 0;

    // A long title with the case identifier wraps to a second line.
    ReportElement& heading = band.addText({0, 0, 144, 10}, head.title, {.size = 11, .bold = true});
    heading.wordWrap = true;
    heading.name = QStringLiteral("nadpis");
    band.addText({146, 1, 11, 5}, QStringLiteral("číslo:"), kInvoiceNormal);
    // The box runs from 157 to w, so the right-aligned number ends at the right edge of the
    // content whatever its length.
    band.addText({157, 0, w - 157, 7}, head.number, {.size = 12, .bold = true}, Qt::AlignRight).name =
        QStringLiteral("cislo");

    // ---- The practice ----
    const double top = 11;
    band.addText({0, top, 90, 3.5}, QStringLiteral("Veterinární zařízení"), kInvoiceSmall);
    const QString lines[] = {practice.PracticeName, practice.PracticeStreet, practice.PracticeStreet2,
                             practice.PracticeTown};
    const QString names[] = {QStringLiteral("firma"), QStringLiteral("ulice"), QStringLiteral("ulice2"),
                             QStringLiteral("obec")};
    double y = top + 4;
    // An empty line, such as a missing second street line, is still added and still takes its
    // height. This keeps the lines below at the same place for every practice.
    for (int n = 0; n < 4; ++n) {
        band.addText({0, y, 95, kInvoiceLine}, lines[n], n == 0 ? kInvoiceBold : kInvoiceNormal).name =
            names[n];
        y += kInvoiceLine;
    }
    // Two captioned values side by side, at 0, 12, 45 and 55. The last one ends at 95, which
    // leaves 5 before the payer's box at 100. The lambda holds y by reference and moves it down
    // one line, so the calls must stay in print order.
    auto pair = [&](const QString& label1, const QString& value1, const QString& name1, const QString& label2,
                    const QString& value2, const QString& name2) {
        band.addText({0, y, 12, kInvoiceLine}, label1, kInvoiceNormal);
        band.addText({12, y, 33, kInvoiceLine}, value1, kInvoiceNormal).name = name1;
        band.addText({45, y, 10, kInvoiceLine}, label2, kInvoiceNormal);
        band.addText({55, y, 40, kInvoiceLine}, value2, kInvoiceNormal).name = name2;
        y += kInvoiceLine;
    };
    pair(QStringLiteral("IČ:"), practice.PracticeCompanyId, QStringLiteral("ico"), QStringLiteral("DIČ:"),
         practice.PracticeVatId, QStringLiteral("dic"));
    pair(QStringLiteral("Tel:"), practice.PracticePhone, QStringLiteral("tel"), QStringLiteral("Fax:"),
         practice.PracticeFax, QStringLiteral("fax"));
    band.addText({0, y, 18, kInvoiceLine}, QStringLiteral("Ord.doba:"), kInvoiceNormal);
    band.addText({18, y, 77, kInvoiceLine}, practice.OfficeHours, kInvoiceNormal).name =
        QStringLiteral("ordDoba");
    y += kInvoiceLine;
    // A bill paid in cash names no account.
    if (!cash) {
        // The + signs bind tighter than the ?:, so the whole "BIC: …, IBAN: …" text is one branch
        // and "Č.účtu: …" the other.
        const QString bank = head.printBicIban ? QStringLiteral("BIC: ") + practice.PracticeBic +
                                                     QStringLiteral(", IBAN: ") + practice.PracticeIban
                                               : QStringLiteral("Č.účtu: ") + practice.BankAccount;
        band.addText({0, y, 95, kInvoiceLine}, bank, kInvoiceNormal).name = QStringLiteral("banka");
    }
    // Stands outside the test for cash on purpose of layout: the bank line's space is kept even
    // when it is blank, and the e-mail line does not move with the payment form.
    y += kInvoiceLine;
    pair(QStringLiteral("Email:"), practice.PracticeEmail, QStringLiteral("email"), QStringLiteral("www:"),
         practice.PracticeWeb, QStringLiteral("www"));
    // For an institution that is no VAT payer the note is printed in the normal font, and in cash
    // it is left out together with its height, so the returned y is then smaller. In every other
    // case it is printed small, whatever the payment form.
    if (head.nonPayerInstitutionNote && institution) {
        if (!cash) {
            band.addText({0, y, w, kInvoiceLine}, practice.PracticeNote, kInvoiceNormal).name =
                QStringLiteral("kos");
            y += kInvoiceLine;
        }
    } else {
        band.addText({0, y, w, 3.5}, practice.PracticeNote, kInvoiceSmall).name = QStringLiteral("kos");
        y += 3.5;
    }

    // ---- The payer ----
    const double boxX = 100;
    band.addText({boxX, top, 40, 3.5}, QStringLiteral("Plátce"), kInvoiceSmall);
    // The box ends at 11 + 4 + 29 = 44. The practice note on the left side takes the full width w,
    // so its y has to stay below that edge if lines above it are removed or made lower.
    band.addBox({boxX, top + 4, w - boxX, 29});
    // payerLines is read at indexes 0 to 5 and must hold them. The condition groups as (n < 5 ||
    // bit 5) ? line : empty, so the setting decides about the sixth line alone. The first line, in
    // bold, starts at 16.
    for (int n = 0; n < 6; ++n) {
        // The sixth line holds the client's phone and fax, printed only where the practice wants.
        const QString line = n < 5 || session.Settings.configBit(5) ? head.payerLines[n] : QString();
        band.addText({boxX + 2, top + 5 + n * kInvoiceLine, w - boxX - 4, kInvoiceLine}, line,
                     n == 0 ? kInvoiceBold : kInvoiceNormal)
            .name = QStringLiteral("majitel%1").arg(n + 1);
    }
    return y;
}

// The head comes first because the patient line and the closing rule hang on the y it returns. The
// variant's non-payer flag is passed on as it is; whether the practice is an institution is tested
// in AddInvoiceHead.
ReportBand InvoiceLayout::titleBand() const {
    const DraftHeader& header = draft_.header;
    QString title = InvoiceTitle(session_, header.paymentForm);
    // The composer holds a case identifier only where the practice prints it.
    if (!header.caseIdent.isEmpty())
        title += QStringLiteral(" k případu: ") + header.caseIdent;
    ReportBand band(ReportBandKind::Title, 0, QStringLiteral("title"));
    double y = AddInvoiceHead(band, session_,
                              {.title = title,
                               .number = header.number,
                               .paymentForm = header.paymentForm,
                               .payerLines = draft_.payerLines,
                               .printBicIban = options_.PrintBicIban,
                               .nonPayerInstitutionNote = !variant_.vatPayer},
                              width_);

    // ---- The animal of a document of one visit or case ----
    y += 1;
    if (!variant_.collective) {
        band.addText({0, y, width_, kInvoiceLine}, patientLine(), kInvoiceNormal).name =
            QStringLiteral("pacient");
        y += kInvoiceLine;
    }
    band.addLine({0, y + 0.5}, {width_, y + 0.5});
    // Leaves 1 below the rule, which lies at y + 0.5, so that the column headings do not touch it.
    // The height can be set only here, once y has passed the optional patient line.
    band.setHeight(y + 1.5);
    return band;
}

// A compact replacement for titleBand() that does not go through AddInvoiceHead: supplier and
// customer take one line each, with no bank details, note or box.
ReportBand InvoiceLayout::itemListTitleBand() const {
    const tuser& practice = session_.CurrentUser;
    const double w = width_;
    ReportBand band(ReportBandKind::Title, 0, QStringLiteral("title"));
    band.addText({0, 0, 60, 6}, QStringLiteral("Rozpis položek k dokladu č.:"), {.size = 10});
    band.addText({60, 0, 60, 6}, draft_.header.number, {.size = 10, .bold = true}).name =
        QStringLiteral("cislo");
    band.addText({0, 7, w, kInvoiceLine},
                 QStringLiteral("Dodavatel:") + practice.PracticeName + QStringLiteral(", ") +
                     practice.PracticeStreet + QStringLiteral(", ") + practice.PracticeStreet2 + u' ' +
                     practice.PracticeTown + QStringLiteral(", IČ: ") + practice.PracticeCompanyId,
                 kInvoiceNormal)
        .name = QStringLiteral("dodavatel");
    // Four of the payer's lines are enough here; the fifth and the phone line stay out. The join
    // does not skip empty entries, so an empty line still leaves its comma.
    const QStringList customer{draft_.payerLines[0], draft_.payerLines[1], draft_.payerLines[2],
                               draft_.payerLines[3]};
    band.addText({0, 11.5, w, kInvoiceLine},
                 QStringLiteral("Odběratel:") + customer.join(QStringLiteral(", ")), kInvoiceNormal)
        .name = QStringLiteral("odberatel");
    double y = 16;
    if (!variant_.collective) {
        band.addText({0, y, w, kInvoiceLine}, patientLine(), kInvoiceNormal).name = QStringLiteral("pacient");
        y += kInvoiceLine;
    }
    band.addLine({0, y + 0.5}, {w, y + 0.5});
    band.setHeight(y + 1.5);
    return band;
}

// Works in three zones. Payment details on the left and amounts on the right both start at the
// same top, each moving the same y; everything after them starts below the longer of the two. The
// message and the stamp then stand side by side at the end, and the lower of them sets the height.
ReportBand InvoiceLayout::summaryBand() const {
    const DraftHeader& header = draft_.header;
    const DraftAmounts& amounts = draft_.amounts;
    const bool cash = header.paymentForm == kCashPayment;
    const bool transfer = header.paymentForm == kTransferPayment;
    const bool institution = session_.Settings.InstitutionMode != 0;
    const bool payer = variant_.vatPayer;
    const double w = width_;
    ReportBand band(ReportBandKind::Summary, 0, QStringLiteral("summary"));

    // The kind's own column totals go in first, because their depth decides where the rest begins.
    // When there are none, addTotals returns 0 and both columns start at 2.
    const double top = addTotals(band) + 2;

    // ---- Left: payment, dates, issuer ----
    double y = top;
    // A caption in a box `labelWidth` wide, wide enough for its text; its value follows it.
    auto labelled = [&](const QString& label, double labelWidth, const QString& value, const QString& name,
                        const ReportFont& font = kInvoiceNormal) {
        band.addText({0, y, labelWidth, kInvoiceLine}, label, kInvoiceNormal).name =
            name + QStringLiteral("Popis");
        // The value takes what the caption leaves of 100: with a caption width of 60 it runs from
        // 60 to 100. The left column so keeps clear of the VAT recap, which starts at 105.
        band.addText({labelWidth, y, 100 - labelWidth, kInvoiceLine}, value, font).name = name;
        y += kInvoiceLine;
    };
    const double valueColumn = InvoicePaymentValueColumn(payer);
    labelled(kIlPaymentCaptions[0], valueColumn, ilPaymentFormText(header.paymentForm),
             QStringLiteral("forma"));
    labelled(kIlPaymentCaptions[1], valueColumn, ilVariableSymbol(header.number), QStringLiteral("vs"),
             transfer ? kInvoiceBold : kInvoiceNormal);
    labelled(kIlPaymentCaptions[2], valueColumn, ilDate(header.issued), QStringLiteral("datum1"));
    // header.due carries two meanings: the due date for a transfer, the date the payment was
    // received for cash or card. The caption has to be chosen by the same test, or the date would
    // be read wrongly.
    labelled(transfer ? kIlPaymentCaptions[3] : kIlPaymentCaptions[4], valueColumn, ilDate(header.due),
             QStringLiteral("datum2"));
    if (payer)
        labelled(kIlSupplyCaption, valueColumn, ilDate(header.taxableSupply), QStringLiteral("datum3"));
    band.addText({0, y, 100, kInvoiceLine},
                 QStringLiteral("Doklad vystavil: ") + session_.CurrentUser.UserName, kInvoiceNormal)
        .name = QStringLiteral("vystavil");
    y += kInvoiceLine;
    band.addText({0, y, 100, kInvoiceLine},
                 QStringLiteral("Pozn.: všechny cenové položky jsou kalkulovány v ") + QStringLiteral("Kč"),
                 kInvoiceSmall)
        .name = QStringLiteral("pozn");
    y += kInvoiceLine;
    // Remembered because y goes back to the top for the right-hand column. For a VAT payer this is
    // one line lower, owing to the supply date.
    const double leftBottom = y;

    // ---- Right: the VAT recap of the composed document, then the amounts ----
    y = top;
    if (payer) {
        const VatSummary& s = draft_.summary;
        // The order must match the row labels in AddInvoiceVatRecap: zero, reduced, standard,
        // total. A swap here would print amounts beside the wrong rate. The cell function may hold
        // this array by reference because it is called only while AddInvoiceVatRecap runs.
        const VatSummaryRow* rows[] = {&s.zero, &s.reduced, &s.standard, &s.total};
        y = AddInvoiceVatRecap(band, 105, y, w, QString(), draft_.regime.ReducedRate,
                               draft_.regime.StandardRate, [&rows](int r, int c) {
                                   const double values[] = {rows[r]->base, rows[r]->vat, rows[r]->withVat};
                                   return InvoiceMoney(values[c]);
                               });
    }
    auto amount = [&](const QString& caption, const QString& value, const QString& name,
                      const ReportFont& font = kInvoiceNormal) {
        band.addText({kIlAmountCaptionX, y, kIlAmountCaptionW, kInvoiceLine}, caption, font).name =
            name + QStringLiteral("Popis");
        band.addText({kIlAmountX, y, kIlAmountW, kInvoiceLine}, value, font, Qt::AlignRight).name = name;
        y += kInvoiceLine;
    };
    // The simple and detailed layouts end their captions with a colon.
    const bool colon = kind_ != InvoiceLayoutKind::Breakdown;
    amount(QStringLiteral("hal.vyrovnání:"), InvoiceMoney(amounts.halire), QStringLiteral("halire"));
    amount(colon ? QStringLiteral("k úhradě:") : QStringLiteral("k úhradě"), InvoiceMoney(amounts.toPay),
           QStringLiteral("kuhrade"));
    // Without a drawn advance both lines are left out and take no space, so the paid amount moves
    // up by two lines.
    if (amounts.fromAdvance > 0) {
        amount(QStringLiteral("ze zálohy:"), InvoiceMoney(amounts.fromAdvance), QStringLiteral("zezalohy"));
        amount(colon ? QStringLiteral("doplatek zálohy:") : QStringLiteral("doplatek"),
               InvoiceMoney(amounts.doplatek), QStringLiteral("doplatek"));
    }
    // Chosen once because the euro line further down repeats it. A VAT payer's captions have no
    // colon and do not depend on the institution setting. For a non-payer, cash at an institution
    // gives "přijato v hotovosti:", while a card payment there gives "zaplaceno:" as it does
    // elsewhere.
    QString paidCaption;
    if (payer)
        paidCaption = transfer ? QStringLiteral("celk. k úhradě") : QStringLiteral("zaplaceno");
    else if (transfer)
        paidCaption = QStringLiteral("celk. k úhradě:");
    else if (cash && institution)
        paidCaption = QStringLiteral("přijato v hotovosti:");
    else
        paidCaption = QStringLiteral("zaplaceno:");
    amount(paidCaption, InvoiceMoney(amounts.zaplaceno), QStringLiteral("zaplaceno"), kInvoiceBold);

    // ---- Under both: the euro amount, the next visit, the vets, the VAT status, the message ----
    y = std::max(leftBottom, y) + 1;
    const double rate = header.exchangeRate;
    // A rate of 0 or less means no euro line at all, which also keeps such a rate out of the
    // conversion.
    if (rate > 0) {
        band.addText({0, y, kIlAmountCaptionX - 2, kInvoiceLine},
                     InvoiceEuroSentence(header.paymentForm, rate), kInvoiceNormal)
            .name = QStringLiteral("euroVeta");
        // The caption gives up 5 of its 40 to the euro sign: caption from 125 to 160, sign from
        // 160 to 165, amount from 165 to 190. The euro amount thus stands exactly under the crown
        // amounts, and the sentence on the left ends at 123.
        band.addText({kIlAmountCaptionX, y, kIlAmountCaptionW - 5, kInvoiceLine}, paidCaption, kInvoiceBold)
            .name = QStringLiteral("euroPopis");
        band.addText({kIlAmountCaptionX + kIlAmountCaptionW - 5, y, 5, kInvoiceLine}, QStringLiteral("€"),
                     kInvoiceBold)
            .name = QStringLiteral("euroZnak");
        band.addText({kIlAmountX, y, kIlAmountW, kInvoiceLine},
                     InvoiceMoney(EuroAmount(amounts.zaplaceno, rate)), kInvoiceBold, Qt::AlignRight)
            .name = QStringLiteral("eura");
        y += kInvoiceLine + 1;
    }
    if (!options_.nextVisit.isEmpty()) {
        band.addText({0, y, w, kInvoiceLine}, QStringLiteral("Příští návštěva: ") + options_.nextVisit,
                     kInvoiceNormal)
            .name = QStringLiteral("pristi");
        y += kInvoiceLine;
    }
    // An institution names no vets on its bills.
    if (!institution) {
        band.addText({0, y, w, kInvoiceLine}, QStringLiteral("Ošetřující lékaři: ") + draft_.attendingText,
                     kInvoiceNormal)
            .name = QStringLiteral("osetruji");
        y += kInvoiceLine;
    }
    if (!payer) {
        band.addText({0, y, w, kInvoiceLine}, InvoiceNonPayerSentence(session_), kInvoiceNormal).name =
            QStringLiteral("dphStatus");
        y += kInvoiceLine;
    }
    y += 1;
    // The message and the stamp both start at this y, so neither moves it; bottom follows
    // whichever reaches lower.
    double bottom = y;
    if (!header.message.isEmpty()) {
        // The stamp's width and a gap of 3 are kept free even when no stamp is printed, so the
        // message breaks its lines the same way with the stamp or without it.
        band.addStretchText({0, y, w - kIlStampW - 3, kInvoiceLine},
                            QStringLiteral("Zpráva majiteli:") + u'\n' + header.message.join(u'\n'),
                            kInvoiceNormal)
            .name = QStringLiteral("zprava");
        // The band's fixed height counts the heading and one line of message, whatever the number
        // of lines joined into the text.
        bottom = y + 2 * kInvoiceLine;
    }
    if (options_.StampOnPrint) {
        AddStampPicture(band, {w - kIlStampW, y, kIlStampW, kIlStampH}, session_.paths);
        // The maximum matters when both are printed: a plain assignment could cut the band back
        // above the end of the message.
        bottom = std::max(bottom, y + kIlStampH);
    }
    band.setHeight(bottom + 1);
    return band;
}

// Everything stands on one line at 2, so the height is a fixed 8 and no running y is needed.
ReportBand InvoiceLayout::itemListSummaryBand() const {
    ReportBand band(ReportBandKind::Summary, 8, QStringLiteral("summary"));
    band.addLine({0, 0.5}, {width_, 0.5});
    band.addText({0, 2, 80, kInvoiceLine}, QStringLiteral("Vystavil: ") + session_.CurrentUser.UserName,
                 kInvoiceNormal)
        .name = QStringLiteral("vystavil");
    if (variant_.vatPayer) {
        band.addText({80, 2, 28, kInvoiceLine}, QStringLiteral("variabilní symbol:"), kInvoiceNormal);
        band.addText({108, 2, 22, kInvoiceLine}, ilVariableSymbol(draft_.header.number), kInvoiceNormal)
            .name = QStringLiteral("vs");
    }
    band.addText({kIlAmountCaptionX, 2, kIlAmountCaptionW, kInvoiceLine}, QStringLiteral("celkem:"),
                 kInvoiceBold);
    // This is the total of the items with VAT, not the amount to pay: neither the rounding
    // (halire) nor a drawn advance enters it, so it can differ from the figure on the invoice
    // itself.
    band.addText({kIlAmountX, 2, kIlAmountW, kInvoiceLine}, InvoiceMoney(draft_.summary.total.withVat),
                 kInvoiceBold, Qt::AlignRight)
        .name = QStringLiteral("celkem");
    return band;
}

// build() adds this directly after the summary and decides whether it is wanted; the method itself
// tests nothing but the payment form. The height of 22 holds both the clause on the left and the
// signature on the right.
ReportBand InvoiceLayout::signatureBand() const {
    ReportBand band(ReportBandKind::Child, 22, QStringLiteral("signature"));
    const bool cash = draft_.header.paymentForm == kCashPayment;
    if (draft_.header.paymentForm == kTransferPayment) {
        const QString clause[] = {
            QStringLiteral("Shora uvedení účastnící si pro případ prodlení s úhradou účtované částky"),
            QStringLiteral("dle tohoto daňového dokladu sjednávají smluvní pokutu ve výši 0,05%"),
            QStringLiteral("z této částky za každý i započatý den prodlení."),
            QStringLiteral("Nárok na náhradu případné škody tím není dotčen.")};
        // The lines start at 2, 6, 10 and 14 and the last ends at 18, inside the band. Their right
        // edge at 115 stays clear of the signature, which begins at 125.
        for (int n = 0; n < 4; ++n)
            band.addText({0, 2 + n * 4.0, 115, 4}, clause[n], kInvoiceSmall).name =
                QStringLiteral("pokuta%1").arg(n + 1);
    }
    const double x = 125;
    band.addText({x, 2, width_ - x, kInvoiceLine},
                 cash ? QStringLiteral("Hotovost přijal:") : QStringLiteral("Doklad přijal:"), kInvoiceNormal)
        .name = QStringLiteral("prijal");
    band.addLine({x, 16}, {width_, 16});
    band.addText({x, 16.5, width_ - x, 4}, QStringLiteral("podpis, razítko"), kInvoiceSmall,
                 Qt::AlignHCenter);
    return band;
}

// Does not ask whether the practice is a VAT payer, so the caller has to, as the summary does. An
// institution gets the exemption clause, which also explains why its document shows no separate
// supply date.
QString InvoiceNonPayerSentence(const Session& session) {
    return session.Settings.InstitutionMode != 0
               ? QStringLiteral(
                     "Osvobozeno od DPH §57 Zák.č.235/2004Sb. Datum zdaň.plnění je shodné s datem "
                     "vystavení.")
               : QStringLiteral("Poskytovatel služeb neni plátce DPH");
}

// Cash alone is worded as already paid ("byl uhrazen"). Card and transfer share the future wording
// ("bude uhrazen").
QString InvoiceEuroSentence(int paymentForm, double rate) {
    return (paymentForm == kCashPayment
                ? QStringLiteral("Doklad byl uhrazen v měně Euro kursovým přepočtem ")
                : QStringLiteral("Doklad bude uhrazen v měně Euro kursovým přepočtem ")) +
           FormatThreeDecimals(rate) + QStringLiteral(" Kč/1 Euro.");
}

// The argument `width` is the right edge of the content, not the width of the table: the last
// column takes what remains after x + 65. With x = 105 and width = 190 the columns run 105–130,
// 130–150, 150–170 and 170–190. `lead` is put before the first heading and the row labels, not
// before the amount headings. The result is the y after one heading line, four rows and a gap of
// 1.
double AddInvoiceVatRecap(ReportBand& band, double x, double y, double width, const QString& lead,
                          double reducedRate, double standardRate,
                          const std::function<QString(int row, int column)>& cell) {
    const double w = width;
    const ReportFont underlined{.size = 8, .underline = true};
    band.addText({x, y, 25, kInvoiceLine}, lead + QStringLiteral("sazba daně"), underlined);
    band.addText({x + 25, y, 20, kInvoiceLine}, QStringLiteral("základ "), underlined, Qt::AlignRight);
    band.addText({x + 45, y, 20, kInvoiceLine}, QStringLiteral("výše DPH "), underlined, Qt::AlignRight);
    band.addText({x + 65, y, w - x - 65, kInvoiceLine}, QStringLiteral("včetně DPH "), underlined,
                 Qt::AlignRight);
    y += kInvoiceLine;
    // These labels fix the meaning of the row number given to `cell`: 0 zero rate, 1 reduced, 2
    // standard, 3 total. A caller's function must answer in the same order, with columns 0 base, 1
    // VAT and 2 amount with VAT.
    const QString labels[] = {
        lead + QStringLiteral("nulová (0%)"),
        lead + QStringLiteral("snížená (") + InvoiceRateText(reducedRate) + QStringLiteral("%)"),
        lead + QStringLiteral("základní (") + InvoiceRateText(standardRate) + QStringLiteral("%)"),
        lead + QStringLiteral("celkem")};
    const ReportFont recap{.size = 8};
    for (int r = 0; r < 4; ++r) {
        // Rules off the total from the three rates above it, across the whole table from x to the
        // right edge.
        if (r == 3)
            band.addLine({x, y + 0.2}, {w, y + 0.2});
        band.addText({x, y, 25, kInvoiceLine}, labels[r], recap).name = QStringLiteral("dane%1").arg(r + 1);
        // `cell` is called for twelve cells, row by row. Element names count from 1: the labels
        // are "dane1" to "dane4", and the cell of row 1, column 2 is "dane23".
        for (int c = 0; c < 3; ++c)
            band.addText({x + 25 + c * 20, y, c < 2 ? 20 : w - x - 65, kInvoiceLine}, cell(r, c), recap,
                         Qt::AlignRight)
                .name = QStringLiteral("dane%1%2").arg(r + 1).arg(c + 1);
        y += kInvoiceLine;
    }
    return y + 1;
}

// The imprint leaves 30 free on both sides although just the right side is used, by the page
// number. The equal margins keep the centred text in the middle of the page.
ReportBand InvoicePageFooter(const Session& session, double width) {
    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    footer.addText({30, 1.5, width - 60, 4}, session.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    footer.addPageNumber({width - 30, 1.5, 30, 4}, QStringLiteral("Strana: %1"), {.size = 7}, Qt::AlignRight)
        .name = QStringLiteral("strana");
    return footer;
}

}  // namespace karmo
