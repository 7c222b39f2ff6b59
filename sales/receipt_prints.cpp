/*
 * Lays out cash-desk receipts for printing, either the one open in the window or all of a period
 * read back from the journal. Both ways first reduce their source to a ReceiptPrint, a set of
 * ready texts plus the euro rate, and hand it to addReceiptBands, which draws the head, the
 * purpose and the amounts as three successive bands. ReceiptCaptions carries the wording that
 * differs between the two. The practice's details come from the session's current user in both,
 * even when another user issued the stored receipt.
 */
#include "sales/receipt_prints.h"

#include <QLocale>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "sales/receipt.h"
#include "sales/report_texts.h"
#include "sales/sales_slip.h"

namespace karmo {

namespace {

const ReportFont kReceiptSmall{.size = 7};
const ReportFont kReceiptNormal{.size = 10};
const ReportFont kReceiptBold{.size = 10, .bold = true};
const ReportFont kReceiptName{.size = 12, .bold = true};
const ReportFont kReceiptHeading{.size = 16, .bold = true};

// What tells the receipt of the window from the receipts of a period printed again.
struct ReceiptCaptions {
    QString heading;
    QString date;
    QString amount;
    // False for the receipts of a period, whose query does not read the payment form.
    bool paymentForm = true;
};

// Digits only, so the date reads the same in every interface language; an invalid date gives an
// empty text.
QString receiptDateText(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// One receipt: the recipient and the payer, the purpose, the amounts and the signature, in bands
// of the flow; `newPage` starts a page for it.
void addReceiptBands(Report& report, const tuser& practice, const ReceiptPrint& p, const ReceiptCaptions& c,
                     bool newPage) {
    // Items on the right are placed from this width, while those on the left have fixed positions;
    // a narrower page brings the two closer together.
    const double width = report.contentWidth();

    ReportBand head(ReportBandKind::GroupHeader, 56, QStringLiteral("receipt"));
    head.setStartsNewPage(newPage);
    head.addText({0, 0, 110, 8}, c.heading, kReceiptHeading).name = QStringLiteral("nadpis");
    head.addText({width - 62, 1.5, 14, 5}, TfrepStvrzenka::tr("číslo:"), kReceiptNormal);
    head.addText({width - 48, 0, 48, 8}, p.Lcislo, kReceiptHeading, Qt::AlignRight).name =
        QStringLiteral("cislo");

    head.addText({0, 12, 90, 3.5}, TfrepStvrzenka::tr("Příjemce (veterinární zařízení)"), kReceiptSmall);
    head.addText({0, 15.5, 95, 6}, practice.PracticeName, kReceiptName).name = QStringLiteral("firma");
    head.addText({0, 22, 95, 5}, practice.PracticeStreet, kReceiptNormal);
    head.addText({0, 27, 95, 5}, practice.PracticeStreet2, kReceiptNormal);
    head.addText({0, 32, 95, 5}, practice.PracticeTown, kReceiptNormal);
    // The captions are only marked for translation here and translated by tr() in the loop below.
    // The context named in the macro must stay that of TfrepStvrzenka, or the lookup would not
    // find them.
    const struct {
        const char* caption;
        QString value;
        double x, y;
    } identity[] = {
        {QT_TRANSLATE_NOOP("karmo::TfrepStvrzenka", "IČ:"), practice.PracticeCompanyId, 0, 37},
        {QT_TRANSLATE_NOOP("karmo::TfrepStvrzenka", "DIČ:"), practice.PracticeVatId, 45, 37},
        {QT_TRANSLATE_NOOP("karmo::TfrepStvrzenka", "Tel:"), practice.PracticePhone, 0, 42},
        {QT_TRANSLATE_NOOP("karmo::TfrepStvrzenka", "Fax:"), practice.PracticeFax, 45, 42},
        {QT_TRANSLATE_NOOP("karmo::TfrepStvrzenka", "Ord.doba:"), practice.OfficeHours, 0, 47},
    };
    for (const auto& field : identity) {
        head.addText({field.x, field.y, 16, 5}, TfrepStvrzenka::tr(field.caption), kReceiptNormal);
        // A value starts 16 after its caption. In the left column 29 takes it to 45, just where
        // the right column begins. The office hours have no neighbour and may run to 95, the width
        // of the address lines. Their row is recognised by its position 0, 47, so moving it in the
        // table means changing this condition too.
        head.addText({field.x + 16, field.y, field.x == 0 && field.y == 47 ? 79.0 : 29.0, 5}, field.value,
                     kReceiptNormal);
    }

    const double boxX = 100;
    head.addText({boxX, 12, 40, 3.5}, TfrepStvrzenka::tr("Plátce"), kReceiptSmall);
    head.addBox({boxX, 15.5, width - boxX, 29});
    // Six lines are always placed; value(n) gives an empty text beyond the end of the list, as
    // with the four lines of a stored receipt. The sixth starts at 16.5 + 5 * 4.5 = 39 and ends at
    // 43.5, inside the box that ends at 44.5.
    for (int n = 0; n < 6; ++n)
        head.addText({boxX + 2, 16.5 + n * 4.5, width - boxX - 4, 4.5}, p.Lmajitel.value(n),
                     n == 0 ? kReceiptBold : kReceiptNormal)
            .name = QStringLiteral("platce%1").arg(n + 1);
    report.addBand(head);

    // The purpose grows with its lines; the amounts come below it.
    ReportBand purpose(ReportBandKind::Detail, 14, QStringLiteral("purpose"));
    purpose.addText({0, 1, 60, 5}, TfrepStvrzenka::tr("Účel platby"), kReceiptBold);
    // The text is kept with CR LF line ends; a single LF is left for each line break before the
    // text is laid out.
    QString text = p.ucel;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    purpose.addStretchText({0, 7, width, 5}, text, kReceiptNormal).name = QStringLiteral("ucel");
    report.addBand(purpose);

    // A band of its own, so that its fixed positions count from the end of the purpose, however
    // long that has grown.
    ReportBand amounts(ReportBandKind::Detail, 48, QStringLiteral("amounts"));
    amounts.addText({0, 4, 60, 5}, c.date, kReceiptNormal);
    amounts.addText({60, 4, 30, 5}, p.Ldatum, kReceiptNormal).name = QStringLiteral("datum");
    amounts.addText({100, 4, 40, 5}, c.amount, kReceiptNormal, Qt::AlignRight).name =
        QStringLiteral("prijato");
    amounts.addText({140, 4, 35, 5}, p.Lcastka, kReceiptBold, Qt::AlignRight).name = QStringLiteral("castka");
    amounts.addText({176, 4, width - 176, 5}, QLocale().currencySymbol(), kReceiptBold);
    if (c.paymentForm) {
        amounts.addText({0, 10, 60, 5}, TfrepStvrzenka::tr("Forma úhrady:"), kReceiptNormal);
        amounts.addText({60, 10, 40, 5}, p.Lforma, kReceiptNormal).name = QStringLiteral("forma");
    }
    // The rate alone decides on the euro amount, its sign and the conversion sentence. A receipt
    // without conversion has the rate 0 and prints none of them.
    if (p.EuroRate > 0) {
        amounts.addText({140, 10, 35, 5}, p.QRLte1, kReceiptBold, Qt::AlignRight).name =
            QStringLiteral("eura");
        amounts.addText({176, 10, width - 176, 5}, QStringLiteral("€"), kReceiptBold);
        amounts
            .addText({0, 17, width, 5},
                     TfrepStvrzenka::tr("Doklad byl uhrazen v měně Euro kursovým přepočtem ") +
                         FormatThreeDecimals(p.EuroRate) + TfrepStvrzenka::tr(" Kč/1 Euro."),
                     kReceiptNormal)
            .name = QStringLiteral("euroText");
    }
    // The issuer's name, the line and the caption below it share one block, 70 wide, at the right
    // edge.
    amounts.addText({width - 70, 31, 70, 5}, p.prijal, kReceiptNormal, Qt::AlignHCenter).name =
        QStringLiteral("prijal");
    amounts.addLine({width - 70, 36.5}, {width, 36.5});
    amounts.addText({width - 70, 37.5, 70, 4}, TfrepStvrzenka::tr("razítko a podpis"), kReceiptSmall,
                    Qt::AlignHCenter);
    report.addBand(amounts);
}

// The payer of a stored receipt, without the alternative address lines and the phones: the name,
// the street, the town and the company line.
QStringList storedReceiptPayer(const Row& r) {
    // Rebuilds an owner from the columns of the row so that SlipPayerLines composes the lines just
    // as for the receipt in the window. When the owner's record is gone the joined columns are
    // NULL and the fields stay empty.
    tmajitel o;
    o.Title = r.value("titul").toString();
    o.FirstName = r.value("jmeno").toString();
    o.Surname = r.value("prijmeni").toString();
    o.Street = r.value("ulice").toString();
    o.HouseNo = r.value("cp").toString();
    o.PostCode = r.value("psc").toString();
    o.Town = r.value("obec").toString();
    o.CompanyId = r.value("ICO").toString();
    o.VatId = r.value("DIC").toString();
    const QStringList lines = SlipPayerLines(o, false);
    // Index 3 is left out and the company line moves up into its place, so no gap shows in the
    // box.
    return {lines.value(0), lines.value(1), lines.value(2), lines.value(4)};
}

}  // namespace

// Takes the euro amount as the window holds it instead of converting again, so the print agrees
// with the screen. Without withEuro the euro fields keep their defaults.
ReceiptPrint ReceiptPrintOf(const Receipt& r, bool withEuro) {
    ReceiptPrint p;
    p.Lmajitel = SlipPayerLines(r.owner, false);
    p.Lcislo = r.number;
    p.ucel = r.text;
    p.Ldatum = receiptDateText(r.date);
    p.Lforma = ReceiptPaymentText(r.payment);
    p.Lcastka = SlipEditText(r.amount);
    p.prijal = r.issuer;
    if (withEuro) {
        p.QRLte1 = SlipEditText(r.euro);
        p.EuroRate = r.euroRate;
    }
    return p;
}

// ---- One receipt ----

TfrepStvrzenka::TfrepStvrzenka(const Session& session, ReceiptPrint print)
    : session_(session), print_(std::move(print)) {}

ReportDocument TfrepStvrzenka::build(const ReportProgress&) {
    Report report;
    // The single receipt needs no page start of its own, and its progress is not reported.
    addReceiptBands(report, session_.CurrentUser, print_,
                    {tr("Stvrzenka"), tr("Datum vystavení/přijetí platby:"), tr("Přijato:"), true}, false);
    return report.layout();
}

// ---- The receipts of a period ----

TfrepStvrzenky::TfrepStvrzenky(Session& session, const QDate& from, const QDate& to)
    : session_(session), from_(from), to_(to) {}

ReportDocument TfrepStvrzenky::build(const ReportProgress& progress) {
    // The upper bound is exclusive, so the end of the period must come from PeriodUntil and not
    // from the bare date. The LEFT JOINs keep a receipt whose owner or issuer has been deleted;
    // its payer lines or signature name are then blank. The order is by document number, not by
    // date.
    const auto rows = session_.db.select(
        Sql("SELECT u.doklad, u.pozn, u.datum1, u.uhrada, u.kurs, m.titul, m.jmeno, m.prijmeni, m.ulice,"
            " m.cp, m.psc, m.obec, m.ICO, m.DIC, us.jmeno AS vystavil FROM uhrady u"
            " LEFT JOIN majitel m ON m.id = u.majitel LEFT JOIN users us ON us.id = u.userID"
            " WHERE u.typ = 'S' AND u.datum1 >= :od AND u.datum1 < :do ORDER BY u.doklad")
            .bind("od", PeriodStart(from_))
            .bind("do", PeriodUntil(to_)));
    // A failed query gives an empty document; a period without receipts goes on to lay out a
    // report without bands.
    if (!rows)
        return ReportDocument{};
    const ReceiptCaptions captions{tr("Pokladní stvrzenka"), tr("Datum vystavení:"),
                                   tr("Přijato v hotovosti:"), false};
    Report report;
    bool first = true;
    for (const Row& r : *rows) {
        // The callback may be empty. It is given the total number of rows at each receipt, not the
        // position reached.
        if (progress)
            progress(int(rows->size()));
        ReceiptPrint p;
        p.Lmajitel = storedReceiptPayer(r);
        p.Lcislo = r.value("doklad").toString();
        p.ucel = r.value("pozn").toString();
        p.Ldatum = receiptDateText(r.value("datum1").toDate());
        const double amount = r.value("uhrada").toDouble();
        p.Lcastka = RateText(amount);
        p.prijal = r.value("vystavil").toString();
        p.EuroRate = r.value("kurs").toDouble();
        // The journal row stores the rate but no euro amount, so it is worked out again: 1000 at a
        // rate of 25 gives 40. The test also keeps a receipt without conversion from dividing by
        // 0.
        if (p.EuroRate != 0)
            p.QRLte1 = AmountText(RoundToHundredth(amount / p.EuroRate), 9) + QStringLiteral(" ");
        // Each receipt after the first starts a page; the first uses the page the report opens
        // with.
        addReceiptBands(report, session_.CurrentUser, p, captions, !first);
        first = false;
    }
    return report.layout();
}

}  // namespace karmo
