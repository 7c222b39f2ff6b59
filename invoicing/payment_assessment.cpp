/*
 * Adds up the draft's lines by kind and draws the result as a ruled form, twice on one sheet. Both
 * halves go into a single title band through the same drawing routine, with only the offset and
 * the caption differing, so their values cannot diverge. The draft is kept as a copy, while the
 * practice, owner, patient and user are read from the session when the report is built. The
 * table's height follows from its number of rows, and everything beneath it is placed from its
 * lower edge.
 */
#include "invoicing/payment_assessment.h"

#include <algorithm>
#include <tuple>

#include "core/base/session.h"
#include "core/routines/routines.h"
#include "invoicing/document_composer.h"

namespace karmo {

namespace {

// The room between the two halves of the sheet, for cutting it.
constexpr double kPaGap = 11;
// Height in millimetres of each box made by `text` in addHalf; `rule` uses it too, so values and
// their lines move together when it changes.
constexpr double kPaLine = 5;

// The formatter pads short figures with blanks; without them the alignment of the box alone places
// the figure.
QString paMoney(double amount) {
    return FormatTwoDecimals(amount).trimmed();
}

// For the kind amounts only. The totals go through paMoney, so the printed kind rows need not add
// up to the printed base to the cent.
QString paRoundedTenth(double amount) {
    return FormatRoundedTenth(amount).trimmed();
}

}  // namespace

AssessmentKindSums AssessmentKindSumsOf(const InvoiceDraft& draft) {
    AssessmentKindSums sums;
    for (const DraftItem& item : draft.items) {
        // Rounded per line, before adding, so that the sum agrees with the amounts a reader sees:
        // two lines of 10.004 give 10.00 + 10.00 = 20.00, not 20.008 printed as 20.01.
        const double total = ShownTwoDecimals(item.total);
        switch (item.kind.unicode()) {
            case u'U':
                sums.procedures += total;
                break;
            // The card-fee line made by ApplyPaymentRules has kind "M" and so is counted here as
            // well.
            case u'L':
            case u'M':
                sums.drugsAndMaterial += total;
                break;
            case u'H':
                sums.stabling += total;
                break;
            case u'C':
                sums.travel += total;
                break;
            // A line of another kind enters no sum. The totals at the foot of the table still come
            // from the draft's summary and amounts, not from these sums.
            default:
                break;
        }
    }
    return sums;
}

// Only a reference to the session is kept, so the session must outlive the form and still hold the
// same owner and patient when build runs.
TfrepPlatak::TfrepPlatak(const Session& session, InvoiceDraft draft, QString deliveryNote)
    : session_(session), draft_(std::move(draft)), deliveryNote_(std::move(deliveryNote)) {}

ReportDocument TfrepPlatak::build(const ReportProgress&) {
    ReportPageSetup setup;
    setup.orientation = QPageLayout::Landscape;
    Report report(setup);
    // A content width of 277, for instance, gives halves of 133: the first covers 0 to 133, the
    // second 144 to 277.
    const double half = (report.contentWidth() - kPaGap) / 2;
    // The height has to hold all that addHalf draws: with nine table rows the last caption ends at
    // 168.5. A further row adds 6, so two more would fit and a third would not.
    ReportBand sheet(ReportBandKind::Title, 185, QStringLiteral("sheet"));
    addHalf(sheet, 0, half, tr("Originál (doklad pro majitele)"));
    addHalf(sheet, half + kPaGap, half, tr("Kopie (doklad pro zakládání)"));
    report.addTitle(sheet);
    return report.layout();
}

// `text` and `rule` take positions relative to the half and add `x` themselves. Direct calls on
// the band must add `x` by hand, or the second half would be drawn over the first.
void TfrepPlatak::addHalf(ReportBand& band, double x, double w, const QString& caption) const {
    const ReportFont small{.size = 7};
    const ReportFont normal{.size = 9};
    const ReportFont bold{.size = 9, .bold = true};
    const tuser& practice = session_.CurrentUser;
    // Decided by the mode, not by the count: a document of another mode that holds a single visit
    // still prints a period, with the same date twice, and no number.
    const bool severalVisits = draft_.mode != DraftMode::Visit;
    auto text = [&](double left, double y, double width, const QString& value, const ReportFont& font,
                    const QString& name = {}, Qt::Alignment alignment = Qt::AlignLeft) {
        band.addText({x + left, y, width, kPaLine}, value, font, alignment).name = name;
    };
    // A handwriting line under a value.
    auto rule = [&](double left, double y, double width) {
        // Half a millimetre above the lower edge of the text box at the same `y`: a value at 21
        // gets its line at 25.5.
        band.addLine({x + left, y + kPaLine - 0.5}, {x + left + width, y + kPaLine - 0.5}, 0.1);
    };

    text(0, 0, w, caption, {.size = 8, .italic = true}, QStringLiteral("vyhotoveni"), Qt::AlignRight);
    text(0, 5, w, tr("PODKLAD PRO FAKTURACI"), {.size = 11, .bold = true}, QString(), Qt::AlignHCenter);

    // ---- Header box: the owner at the left, the practice at the right ----
    band.addBox({x, 11, w, 48});
    // Placed on the band directly because `text` fixes the height at kPaLine, too low for a 14
    // point title.
    band.addText({x + 2, 12, w - 4, 7}, tr("Platební výměr za veterinární činnost"),
                 {.size = 14, .italic = true})
        .name = QStringLiteral("nazev");
    const double labelW = 22, valueX = 24, valueW = 52;
    // The payer's lines come from the draft, but the VAT id from the session's current owner. A
    // row is drawn even when its value is empty, which leaves the label and a line to write on.
    const QList<std::tuple<QString, QString, QString>> owner = {
        {tr("Datum vystavení"), draft_.header.issued.toString(QStringLiteral("dd.MM.yyyy")),
         QStringLiteral("datum")},
        {tr("Majitel"), draft_.payerLines[0], QStringLiteral("majitel1")},
        {tr("Bydliště"), draft_.payerLines[1], QStringLiteral("majitel2")},
        {QString(), draft_.payerLines[2], QStringLiteral("majitel3")},
        {tr("DIČ"), session_.CurrentOwner.VatId, QStringLiteral("dic")},
        {tr("Série, číslo"), severalVisits ? QString() : deliveryNote_, QStringLiteral("cislo")}};
    // Six rows, 6 apart, run from 21 to 51; the last line lies at 55.5, inside the box that ends
    // at 59.
    double y = 21;
    for (const auto& [label, value, name] : owner) {
        text(2, y, labelW, label, small);
        // The element's name also chooses the font: renaming "majitel1" would take the bold from
        // the payer's first line.
        text(valueX, y, valueW, value, name == QStringLiteral("majitel1") ? bold : normal, name);
        rule(valueX, y, valueW);
        y += 6;
    }
    // The practice gets what the owner's columns leave: in a half 133 wide it starts at 79 and is
    // 52 wide.
    const double practiceX = valueX + valueW + 3, practiceW = w - practiceX - 2;
    text(practiceX, 21, practiceW, practice.PracticeName, bold, QStringLiteral("firma"));
    const QStringList address = {
        practice.PracticeStreet, practice.PracticeStreet2, practice.PracticeTown,
        tr("IČ: ") + practice.PracticeCompanyId + tr(", DIČ: ") + practice.PracticeVatId};
    // An empty address line keeps its place, so the lines below it do not move up.
    for (int n = 0; n < address.size(); ++n)
        text(practiceX, 26 + n * 4.5, practiceW, address[n], small, QStringLiteral("adresa%1").arg(n + 1));

    // ---- The period of a document of several visits, the patient ----
    QString period;
    if (severalVisits && !draft_.visits.isEmpty()) {
        // The visits need not be sorted by date. The check for an empty list above is required,
        // since both iterators are dereferenced.
        const auto [first, last] =
            std::minmax_element(draft_.visits.begin(), draft_.visits.end(),
                                [](const DraftVisit& a, const DraftVisit& b) { return a.at < b.at; });
        period = tr("účtované období: ") + first->at.toString(QStringLiteral("dd.MM.yyyy")) +
                 QStringLiteral(" - ") + last->at.toString(QStringLiteral("dd.MM.yyyy"));
    }
    text(0, 61, w, period, normal, QStringLiteral("obdobi"));
    text(0, 66, w, PatientLineOf(session_.CurrentPatient, QString()), bold, QStringLiteral("pacient"));

    // ---- The table: headings, the kind amounts, the totals ----
    struct Column {
        double left;
        double width;
        QString title;
    };
    const double moneyW = 26;
    // Each column starts where the one before it ends, and the fourth takes the remaining width:
    // in a half 133 wide it is 55 wide, from 52 to 107.
    const QList<Column> columns = {{0, 16, tr("Počet zvířat")},
                                   {16, 20, tr("Druh zvířat")},
                                   {36, 16, tr("Polož. sazeb.")},
                                   {52, w - 52 - moneyW, tr("Úkon")},
                                   {w - moneyW, moneyW, tr("Úhrada v Kč")}};
    const double top = 72, headH = 7, rowH = 6;
    const AssessmentKindSums sums = AssessmentKindSumsOf(draft_);
    // Only the caption depends on the institution mode; the amount beside it is the summary's VAT
    // in both cases.
    const QString vatCaption = session_.Settings.InstitutionMode != 0
                                   ? tr("Osvobozeno od DPH §35a Zák.č.588/1992")
                                   : tr("Částka DPH");
    // `total` chooses the bold font and the thicker line above the block of totals; `name` marks
    // the value, and with "Text" appended the caption.
    struct Row {
        QString caption;
        QString value;
        QString name;
        bool total = false;
    };
    // The drugs row has a caption but no amount, because drugs and material are summed together;
    // that sum is printed in both rows after it. The first row must not be a total, as the drawing
    // loop looks at the row before a total.
    const QList<Row> rows = {
        {tr("Úkony celkem"), paRoundedTenth(sums.procedures), QStringLiteral("ukony")},
        {tr("Léky"), QString(), QStringLiteral("leky")},
        {tr("Léky + materiál celkem"), paRoundedTenth(sums.drugsAndMaterial), QStringLiteral("lekyMaterial")},
        {tr("Náhrada za léčiva celkem (zaokrouhleno)"), paRoundedTenth(sums.drugsAndMaterial),
         QStringLiteral("nahrada")},
        {tr("Ustájení celkem"), paRoundedTenth(sums.stabling), QStringLiteral("ustajeni")},
        {tr("Ostatní poplatky  (cestovné)"), paRoundedTenth(sums.travel), QStringLiteral("cestovne")},
        {tr("Částka celkem bez DPH"), paMoney(draft_.summary.total.base), QStringLiteral("zaklad"), true},
        {vatCaption, paMoney(draft_.summary.total.vat), QStringLiteral("dph"), true},
        {tr("Celkem k úhradě"), paMoney(draft_.amounts.toPay), QStringLiteral("celkem"), true}};
    // 72 + 7 + 9 * 6 = 133 with the present rows.
    const double bottom = top + headH + rows.size() * rowH;
    band.addBox({x, top, w, bottom - top});
    for (const Column& c : columns) {
        band.addText({x + c.left + 0.5, top + 0.5, c.width - 1, headH - 1}, c.title, small, Qt::AlignHCenter)
            .wordWrap = true;
        if (c.left > 0)
            band.addLine({x + c.left, top}, {x + c.left, bottom}, 0.1);
    }
    // These indexes follow the order of `columns`. The first three columns are left blank under
    // their headings.
    const Column& action = columns[3];
    const Column& money = columns[4];
    for (int n = 0; n < rows.size(); ++n) {
        const Row& r = rows[n];
        const double rowTop = top + headH + n * rowH;
        // The row before is read only for a total, so index -1 is never used while the first row
        // is none. The thicker line thus appears once, above the base without VAT.
        band.addLine({x, rowTop}, {x + w, rowTop}, r.total && !rows[n - 1].total ? 0.3 : 0.1);
        text(action.left + 1, rowTop + 0.5, action.width - 2, r.caption, r.total ? bold : small,
             r.name + QStringLiteral("Text"));
        text(money.left + 1, rowTop + 0.5, money.width - 2, r.value, r.total ? bold : normal, r.name,
             Qt::AlignRight);
    }
    // Starts 20 further left to make room for the caption, yet keeps the right edge of the money
    // column.
    text(money.left - 20, bottom + 1, money.width + 20,
         tr("hal. vyrovnání:   ") + paMoney(draft_.amounts.halire), small, QStringLiteral("halire"),
         Qt::AlignRight);

    // ---- Payment box at the left, signatures at the right ----
    const double payTop = bottom + 8, payW = 70;
    band.addBox({x, payTop, payW, 26});
    text(2, payTop + 2, 30, tr("Zaplaceno hotově"), small);
    rule(32, payTop + 2, 26);
    text(60, payTop + 2, 8, tr("Kč"), small);
    text(2, payTop + 10, payW - 4, tr("Bude majitelem poukázáno na účet"), small);
    text(2, payTop + 15, 40, practice.BankAccount, normal, QStringLiteral("ucet"));
    rule(44, payTop + 15, 14);
    text(60, payTop + 15, 8, tr("Kč"), small);

    // The signatures take the width beside the payment box: from 76 on, 57 wide in a half of 133.
    const double signX = payW + 6, signW = w - signX;
    text(signX, payTop + 2, signW, practice.UserName, normal, QStringLiteral("uzivatel"), Qt::AlignHCenter);
    band.addLine({x + signX, payTop + 9}, {x + w, payTop + 9}, 0.1);
    text(signX, payTop + 9.5, signW, tr("Razítko a podpis pracovníka"), small, QString(), Qt::AlignHCenter);
    band.addLine({x + signX, payTop + 22}, {x + w, payTop + 22}, 0.1);
    text(signX, payTop + 22.5, signW, tr("Podpis majitele"), small, QString(), Qt::AlignHCenter);
}

}  // namespace karmo
