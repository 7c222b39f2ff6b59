// The detail of the three invoice kinds: the item rows, the visit amounts and the breakdown.
#include <QDate>
#include <algorithm>
#include <utility>

#include "core/base/session.h"
#include "invoicing/invoice_layouts.h"
#include "invoicing/invoice_layouts_blocks.h"
#include "invoicing/invoice_layouts_style.h"

namespace karmo {

namespace {

// ---- Amounts of a visit -----------------------------------------------------------------------

// A visit's amounts by item kind.
struct IkKinds {
    // Takes the lines of kind 'L'; ikAdd alone decides which field a kind letter feeds, and a
    // visit without lines leaves all four at zero.
    double drugs = 0;
    double procedures = 0;
    // The catch-all: a line whose kind is not 'L', 'U' or 'C' lands here, so no amount is lost
    // from the sum.
    double other = 0;
    double travel = 0;

    // Adds the amounts as held, before InvoiceMoney formats them, so the printed sum can differ in
    // the last digit from the sum of the four printed figures.
    double sum() const { return drugs + procedures + other + travel; }
    // Accumulates field by field; ikRunningSums uses it to fold visits, and for a VAT payer both
    // rates, into one row of column totals.
    void add(const IkKinds& k) {
        drugs += k.drugs;
        procedures += k.procedures;
        other += k.other;
        travel += k.travel;
    }
};

// A visit's amounts at the reduced rate, at the standard rate, and over all its lines.
struct IkVisitAmounts {
    // This and the standard amounts are parts of `all`. Together they fall short of it when a
    // visit has a line at neither rate.
    IkKinds reduced;
    IkKinds standard;
    // What a non-payer's layouts print; a VAT payer's visit lines print the two rate parts
    // instead.
    IkKinds all;
};

// What a line adds to its visit. The visit amounts are the layout's own figures: with a
// coefficient other than 1 a procedure counts at its unit price rounded to tenths (the simple
// layouts price travel so too), so they may differ from the document's hundredths by the rounding.
// Everything else counts by its line total as composed.
double ikLineAmount(const DraftItem& line, double coefficient, bool travelAtTenths) {
    // A procedure is repriced in both layouts that use this; travel follows only where the caller
    // passes true, which the simple layout does and the breakdown does not.
    const bool repriced = line.kind == u'U' || (travelAtTenths && line.kind == u'C');
    // With coefficient 1.2, a procedure of count 3 at 12.34 gives 3 * 12.3 = 36.90, where the
    // unrounded price would give 37.02. At coefficient 1 the composed total is used as it stands.
    if (coefficient != 1 && repriced)
        return line.count * RoundToTenth(line.unitPrice);
    return line.total;
}

// Adds one line's amount to the field of its kind. The amount comes in ready from ikLineAmount, so
// the same figure can go both into the rate's part and into the whole.
void ikAdd(IkKinds& kinds, QChar kind, double amount) {
    if (kind == u'L')
        kinds.drugs += amount;
    else if (kind == u'U')
        kinds.procedures += amount;
    else if (kind == u'C')
        kinds.travel += amount;
    else
        kinds.other += amount;
}

// Every line of the visit counts, the prescribed drugs too, which the document charges nowhere;
// only a line at exactly one of the regime's two rates counts under that rate.
IkVisitAmounts ikVisitAmounts(const DraftVisit& visit, double coefficient, const VatRegime& regime,
                              bool travelAtTenths) {
    // Each field starts at zero, so a visit with no lines yields zero amounts rather than
    // undefined ones.
    IkVisitAmounts a;
    for (const DraftItem& line : visit.lines) {
        // Computed once per line and used for both additions below, which keeps the rate parts
        // consistent with the whole.
        const double amount = ikLineAmount(line, coefficient, travelAtTenths);
        ikAdd(a.all, line.kind, amount);
        // The rates are compared as exact doubles, so a line must carry the very value of the
        // regime. With rates 5 and 22, a line at 0 goes into `all` and nowhere else. Should the
        // two rates be equal, the line counts as reduced, since that test comes first.
        if (line.vatRate == regime.ReducedRate)
            ikAdd(a.reduced, line.kind, amount);
        else if (line.vatRate == regime.StandardRate)
            ikAdd(a.standard, line.kind, amount);
    }
    return a;
}

// The rate line of a VAT payer's visit: its caption and amounts.
struct IkRateLine {
    // Comes complete from InvoiceRateLineCaptions, rate included; the layouts print it unchanged.
    QString caption;
    // Kept by kind: the simple layout prints just the sum, the breakdown layout each kind in its
    // column.
    IkKinds amounts;
};

// The two rate lines of a visit in print order.
std::pair<IkRateLine, IkRateLine> ikRateLines(const IkVisitAmounts& a, const Session& session,
                                              const InvoiceDraft& draft) {
    // The captions depend on the date of taxable supply in the document's header, not on the
    // visit's own date, so every visit of one document has its rate lines in the same order.
    const InvoiceRateCaptions captions = InvoiceRateLineCaptions(
        session, draft.regime.ReducedRate, draft.regime.StandardRate, draft.header.taxableSupply);
    // The flag is what ties captions to amounts: the captions arrive already in print order, so
    // the amounts have to be swapped to match. A supply on 30 April 2004 pairs the first caption
    // with the reduced amounts, one on 1 May 2004 with the standard amounts.
    if (captions.standardFirst)
        return {{captions.first, a.standard}, {captions.second, a.reduced}};
    return {{captions.first, a.reduced}, {captions.second, a.standard}};
}

// Drops the time of the visit; an invalid date-time gives an empty text.
QString ikVisitDate(const QDateTime& at) {
    return at.toString(QStringLiteral("dd.MM.yyyy"));
}

// The animal of a visit of a collective document: species, breed and name, and the chip as
// ", RFID: ". The draft writes the chip as its grid shows it (" ,RFID:" or " RFID:").
QString ikVisitAnimal(const DraftVisit& visit) {
    // Rewrites just the chip marker: "pes Rek ,RFID:123" becomes "pes Rek, RFID: 123".
    QString text = visit.patientText;
    // The spelling with the comma is tried first and the first one found ends the search, so at
    // most one marker is rewritten.
    for (const QString& chip : {QStringLiteral(" ,RFID:"), QStringLiteral(" RFID:")}) {
        // Searching from the end leaves an earlier occurrence of the same characters untouched as
        // part of the animal's text.
        const qsizetype at = text.lastIndexOf(chip);
        if (at >= 0)
            return text.left(at) + QStringLiteral(", RFID: ") + text.mid(at + chip.size());
    }
    // A text with neither marker, as for an animal without a chip, prints as it is.
    return text;
}

// The columns of the visit lines.
constexpr double kIkDateX = 0, kIkDateW = 24, kIkNoteX = 25, kIkNoteW = 20, kIkAfterNoteX = 46;

// Starts a visit's line with the date and delivery note, the part the simple and breakdown layouts
// share; the caller adds its own fields to the right, from kIkAfterNoteX on.
ReportBand ikVisitBand(const DraftVisit& visit, ReportBandKind kind, const QString& name) {
    // The extra 0.5 of height leaves 0.25 free above and below the text, which is why the fields
    // start at 0.25.
    ReportBand band(kind, kInvoiceLine + 0.5, name);
    band.addText({kIkDateX, 0.25, kIkDateW, kInvoiceLine}, ikVisitDate(visit.at), kInvoiceNormal).name =
        QStringLiteral("datum");
    band.addText({kIkNoteX, 0.25, kIkNoteW, kInvoiceLine}, visit.deliveryNote, kInvoiceNormal).name =
        QStringLiteral("dodak");
    return band;
}

// The default height fits what the layouts draw into it: headings from 0.5 to 4.5 and the rule at
// 5. Moving either down needs a taller band.
ReportBand ikHeadingBand(double height = 5.5) {
    return ReportBand(ReportBandKind::ColumnHeader, height, QStringLiteral("columns"));
}

// ---- The item grid ------------------------------------------------------------------------------

// The columns of the item rows.
constexpr double kIkNameW = 90;
// A VAT payer's columns. With the widths 16, 20, 20 and 12 used where they are drawn, each ends 2
// before the next begins, for example 90 + 16 = 106 before 108. The last one takes the rest of the
// width. The widths stand as plain numbers both in the headings and in the item rows, so change
// them in both places.
constexpr double kIkPayerCountX = 90, kIkPayerPriceX = 108, kIkPayerNetX = 130, kIkPayerRateX = 152,
                 kIkPayerGrossX = 166;
// A non-payer's columns, drawn 18, 25 and 25 wide, so the last ends at 175. The detailed layout's
// total uses the price and total positions too, to stand under its column.
constexpr double kIkCountX = 100, kIkPriceX = 122, kIkTotalX = 150;

// A group of a collective document's item rows: one date and animal as the grid shows them.
struct IkGroup {
    // Points into the draft's item list, as do the entries of `items`, so a group is usable only
    // while that list lives unchanged.
    const DraftItem* first = nullptr;
    // Includes the row `first` points to, in the order of the draft.
    QList<const DraftItem*> items;
};

// The grid rows by the date and animal they carry, each group where its first row stands and with
// every row of its date and animal, so that no row prints twice even when the rows of one visit
// do not stand together.
QList<IkGroup> ikGroups(const QList<DraftItem>& items) {
    // Groups keep the order of their first rows. Rows A, B, A of two animals on one date give the
    // group A with rows 1 and 3, then B with row 2.
    QList<IkGroup> groups;
    for (const DraftItem& item : items) {
        auto same = [&](const IkGroup& g) {
            // The displayed texts decide, not the date-time value: rows whose date and animal read
            // the same share a group even if they come from different visits.
            return g.first->dateText == item.dateText && g.first->patientText == item.patientText;
        };
        auto found = std::find_if(groups.begin(), groups.end(), same);
        if (found == groups.end()) {
            // Appending may move the list's storage and invalidate `found`, so the iterator is
            // taken anew on the next line. The new group's `items` starts empty.
            groups.append(IkGroup{&item, {}});
            found = std::prev(groups.end());
        }
        // Runs for a new group and a found one alike, which is how the first row gets into its own
        // group.
        found->items.append(&item);
    }
    return groups;
}

// The date of a group's heading: the day, and the time when there is one.
QString ikGroupDate(const DraftItem& item) {
    // Without a usable date-time the heading falls back on the text the row carries, so it is not
    // left blank by a failed format.
    if (!item.at.isValid())
        return item.dateText;
    // Midnight stands for "no time given", so a row at exactly 00:00 shows the day alone; one at
    // 00:00:30 still prints with "00:00".
    return item.at.time() == QTime(0, 0) ? item.at.toString(QStringLiteral("dd.MM.yyyy"))
                                         : item.at.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

}  // namespace

// ---- The rate lines of a VAT payer's visit ------------------------------------------------------

InvoiceRateCaptions InvoiceRateLineCaptions(const Session& session, double reducedRate, double standardRate,
                                            const QDate& taxableSupply) {
    // Both captions end in the rate of the document, whichever period applies; only the words
    // before it and the order change.
    const QString reduced = InvoiceRateText(reducedRate) + QStringLiteral("% DPH");
    const QString standard = InvoiceRateText(standardRate) + QStringLiteral("% DPH");
    // The comparison is strict, so 1 May 2004 itself already belongs to the newer order. An
    // invalid date sorts before every valid one and takes this branch as well.
    if (taxableSupply < QDate(2004, 5, 1))
        return {QStringLiteral("veterinární služby - ") + reduced,
                QStringLiteral("ostatní doplňkové prodeje - ") + standard, false};
    // The practice's texts are joined straight to the rate, with nothing put between, so any space
    // or dash has to be part of the setting.
    return {session.VatSettings.StandardRateText + standard, session.VatSettings.ReducedRateText + reduced,
            true};
}

// Compares the printed texts instead of the numbers, so a remainder such as 0.004 from adding
// doubles, which prints like zero, does not bring out a line of "0,00". A negative amount that
// prints differently from zero still counts as shown.
bool InvoiceAmountShown(double amount) {
    return InvoiceMoney(amount) != InvoiceMoney(0);
}

// ---- Detailed (0) ---------------------------------------------------------------------------------

DetailedInvoiceLayout::DetailedInvoiceLayout(const Session& session, InvoiceDraft draft,
                                             InvoiceLayoutVariant variant, InvoiceLayoutOptions options)
    : InvoiceLayout(session, std::move(draft), InvoiceLayoutKind::Detailed, variant, std::move(options)) {}

// Depends on the variant alone, not on the draft's contents: true for a collective document of a
// non-payer, false for the other three combinations.
bool DetailedInvoiceLayout::headingsWithDetailsOnly() const {
    return !variant_.vatPayer && variant_.collective;
}

ReportBand DetailedInvoiceLayout::columnHeader() const {
    ReportBand band = ikHeadingBand();
    // The setting replaces just the heading above the names; the figure headings stay. The period
    // text has to fit the name column, 90 wide.
    const QString first = configBit(2) ? QStringLiteral("Vyúčtování za období: ") + draft_.visitsText
                                       : QStringLiteral("položka");
    AddInvoiceItemHeadings(band, 0, variant_.vatPayer, first, width_);
    return band;
}

// Draws relative to `y`, so the headings can also go into a band that holds other things. It takes
// 5 below `y`, and the band must be at least that high. The columns are those of InvoiceItemBand,
// so both need the same `vatPayer` and `width`.
void AddInvoiceItemHeadings(ReportBand& band, double y, bool vatPayer, const QString& first, double width) {
    band.addText({0, y + 0.5, kIkNameW, 4}, first, kInvoiceHeading).name = QStringLiteral("hlavicka");
    if (vatPayer) {
        band.addText({kIkPayerCountX, y + 0.5, 16, 4}, QStringLiteral("počet"), kInvoiceHeading,
                     Qt::AlignRight);
        band.addText({kIkPayerPriceX, y + 0.5, 20, 4}, QStringLiteral("cena/jedn."), kInvoiceHeading,
                     Qt::AlignRight);
        band.addText({kIkPayerNetX, y + 0.5, 20, 4}, QStringLiteral("bez DPH"), kInvoiceHeading,
                     Qt::AlignRight);
        band.addText({kIkPayerRateX, y + 0.5, 12, 4}, QStringLiteral("DPH%"), kInvoiceHeading,
                     Qt::AlignRight);
        // Stretches to the right edge, so `width` has to exceed 166 for the column to exist.
        band.addText({kIkPayerGrossX, y + 0.5, width - kIkPayerGrossX, 4}, QStringLiteral("celk. vč. DPH"),
                     kInvoiceHeading, Qt::AlignRight);
    } else {
        // These three columns do not depend on `width`; only the rule below reaches the right
        // edge.
        band.addText({kIkCountX, y + 0.5, 18, 4}, QStringLiteral("počet"), kInvoiceHeading, Qt::AlignRight);
        band.addText({kIkPriceX, y + 0.5, 25, 4}, QStringLiteral("cena/jedn."), kInvoiceHeading,
                     Qt::AlignRight);
        band.addText({kIkTotalX, y + 0.5, 25, 4}, QStringLiteral("celkem"), kInvoiceHeading, Qt::AlignRight);
    }
    // Half a unit below the heading texts, which end at y + 4.5.
    band.addLine({0, y + 5}, {width, y + 5});
}

ReportBand InvoiceItemBand(const DraftItem& item, bool vatPayer, double width) {
    // One text line high with no margin, so consecutive rows print tightly under each other.
    ReportBand band(ReportBandKind::Detail, kInvoiceLine, QStringLiteral("polozka"));
    // The row as the grid shows it; a row whose base or rate is no number prints empty.
    const QString base = ItemColumnText(item, 4);
    // Columns of the row's text: 0 the name, 1 the count, 2 the unit price, 3 the rate, 4 the
    // base, which a non-payer's row prints as its line total.
    const QString rate = ItemColumnText(item, 3);
    // Both texts are checked for a non-payer as well, whose row prints no rate.
    const bool readable = IsNumberText(base) && IsNumberText(rate);
    // Blanks every cell of an unreadable row, the name included, while the fields themselves are
    // still added. Trimming keeps padding from shifting the right-aligned figures.
    auto cell = [&](int column) { return readable ? ItemColumnText(item, column).trimmed() : QString(); };
    band.addText({0, 0, kIkNameW - 1, kInvoiceLine}, cell(0), kInvoiceNormal).name = QStringLiteral("nazev");
    if (vatPayer) {
        // Derived from the texts of the two printed cells, so the row can be checked by hand: a
        // base of 100 at rate 22 gives 100 * (22 / 100 + 1) = 122. The check of `readable` comes
        // first so that only number texts are parsed.
        const QString gross =
            readable ? FormatRoundedHundredth(ParseFloatLenient(base) * (ParseFloatLenient(rate) / 100 + 1))
                           .trimmed()
                     : QString();
        band.addText({kIkPayerCountX, 0, 16, kInvoiceLine}, cell(1), kInvoiceNormal, Qt::AlignRight).name =
            QStringLiteral("pocet");
        band.addText({kIkPayerPriceX, 0, 20, kInvoiceLine}, cell(2), kInvoiceNormal, Qt::AlignRight).name =
            QStringLiteral("cena");
        band.addText({kIkPayerNetX, 0, 20, kInvoiceLine}, cell(4), kInvoiceNormal, Qt::AlignRight).name =
            QStringLiteral("bezDPH");
        band.addText({kIkPayerRateX, 0, 12, kInvoiceLine}, cell(3), kInvoiceNormal, Qt::AlignRight).name =
            QStringLiteral("sazba");
        band.addText({kIkPayerGrossX, 0, width - kIkPayerGrossX, kInvoiceLine}, gross, kInvoiceNormal,
                     Qt::AlignRight)
            .name = QStringLiteral("sDPH");
    } else {
        band.addText({kIkCountX, 0, 18, kInvoiceLine}, cell(1), kInvoiceNormal, Qt::AlignRight).name =
            QStringLiteral("pocet");
        band.addText({kIkPriceX, 0, 25, kInvoiceLine}, cell(2), kInvoiceNormal, Qt::AlignRight).name =
            QStringLiteral("cena");
        band.addText({kIkTotalX, 0, 25, kInvoiceLine}, cell(4), kInvoiceNormal, Qt::AlignRight).name =
            QStringLiteral("castka");
    }
    return band;
}

// Emits the rows straight from the draft's items, not from its visits: in draft order for a single
// document, regrouped by ikGroups for a collective one.
void DetailedInvoiceLayout::addDetails(Report& report, const ReportProgress& progress) const {
    const int total = int(draft_.items.size());
    // Used by both paths below, so progress is reported once per item row and group headings do
    // not count. The callback gets the same total each time, not the position, and is skipped when
    // none was passed.
    auto addItem = [&](const DraftItem& item) {
        report.addBand(InvoiceItemBand(item, variant_.vatPayer, width_));
        if (progress)
            progress(total);
    };
    // A single document needs no group headings, so its rows keep the draft's order.
    if (!variant_.collective) {
        for (const DraftItem& item : draft_.items)
            addItem(item);
        return;
    }
    // The VAT payer's groups name the case shown in the case card, on every group.
    const QString diagnosis = variant_.vatPayer && options_.caseCardShown
                                  ? QStringLiteral("Dg.: ") + session_.CurrentCase.Name
                                  : QString();
    // The groups hold pointers into draft_.items, which stays unchanged for the whole loop, so
    // they remain valid until the last row is added.
    for (const IkGroup& group : ikGroups(draft_.items)) {
        // The text starts at 1 within the taller band, which sets each group off from the rows
        // above it.
        ReportBand heading(ReportBandKind::GroupHeader, kInvoiceLine + 1.5, QStringLiteral("skupina"));
        heading.addText({0, 1, 35, kInvoiceLine}, ikGroupDate(*group.first), kInvoiceBold).name =
            QStringLiteral("Datum");
        // The date ends at 35, the animal at 136, where a VAT payer's diagnosis begins, so the
        // three do not overlap.
        heading.addText({36, 1, 100, kInvoiceLine}, group.first->patientText, kInvoiceBold).name =
            QStringLiteral("Lpacient");
        // The field is present for every VAT payer's group and is merely empty when no case card
        // is shown.
        if (variant_.vatPayer)
            heading.addText({136, 1, width_ - 136, kInvoiceLine}, diagnosis, kInvoiceNormal, Qt::AlignRight)
                .name = QStringLiteral("Ldg");
        // The heading has to go in before its rows, since the order of adding is the order of the
        // detail.
        report.addBand(heading);
        for (const DraftItem* item : group.items)
            addItem(*item);
    }
}

// Closes the rows with a rule and returns how far down the summary band is used, so that further
// content can go below. A VAT payer gets no total here and the result is just under the rule.
double DetailedInvoiceLayout::addTotals(ReportBand& summary) const {
    summary.addLine({0, 0.5}, {width_, 0.5});
    if (variant_.vatPayer)
        return 1;
    // Caption and amount reuse the price and total columns, ending at 147 and 175, so the total
    // stands directly under the line totals.
    summary.addText({kIkPriceX, 1.5, 25, kInvoiceLine}, QStringLiteral("celkem:"), kInvoiceBold,
                    Qt::AlignRight);
    // Taken from the draft's summary, not added up from the printed rows.
    summary
        .addText({kIkTotalX, 1.5, 25, kInvoiceLine}, InvoiceMoney(draft_.summary.total.withVat), kInvoiceBold,
                 Qt::AlignRight)
        .name = QStringLiteral("celkem");
    return 1.5 + kInvoiceLine;
}

// ---- Simple (1) -----------------------------------------------------------------------------------

namespace {
// The animal takes 46 to 101 of a collective document's line; amounts run from 160 to the right
// edge.
constexpr double kIkSimpleAnimalW = 55, kIkSimpleAmountX = 160;
}

SimpleInvoiceLayout::SimpleInvoiceLayout(const Session& session, InvoiceDraft draft,
                                         InvoiceLayoutVariant variant, InvoiceLayoutOptions options)
    : InvoiceLayout(session, std::move(draft), InvoiceLayoutKind::Simple, variant, std::move(options)) {}

ReportBand SimpleInvoiceLayout::columnHeader() const {
    // The positions repeat those of addDetails and ikVisitBand, so a column moved in one has to be
    // moved in the others.
    ReportBand band = ikHeadingBand();
    band.addText({kIkDateX, 0.5, kIkDateW, 4}, QStringLiteral("datum návštěvy"), kInvoiceHeading);
    band.addText({kIkNoteX, 0.5, kIkNoteW, 4}, QStringLiteral("dodací list"), kInvoiceHeading);
    // The same condition adds the animal to the visit lines; the two must agree or the heading
    // stands over the wrong text.
    if (variant_.collective)
        band.addText({kIkAfterNoteX, 0.5, kIkSimpleAnimalW, 4}, QStringLiteral("pacient"), kInvoiceHeading);
    band.addText({kIkSimpleAmountX, 0.5, width_ - kIkSimpleAmountX, 4},
                 variant_.vatPayer ? QStringLiteral("základ") : QStringLiteral("celkem za návštěvu"),
                 kInvoiceHeading, Qt::AlignRight);
    band.addLine({0, 5}, {width_, 5});
    return band;
}

void SimpleInvoiceLayout::addDetails(Report& report, const ReportProgress& progress) const {
    // The caption moves right to make room for the animal: 46 + 55 + 1 = 102 in a collective
    // document, else 46. Its width, the rest up to 160, is then 58 or 114.
    const double captionX = variant_.collective ? kIkAfterNoteX + kIkSimpleAnimalW + 1 : kIkAfterNoteX;
    const double amountW = width_ - kIkSimpleAmountX;
    const int total = int(draft_.visits.size());
    for (const DraftVisit& visit : draft_.visits) {
        // Passing true prices travel at tenths too. With a coefficient other than 1, a travel line
        // of count 10 at 4.56 counts as 46.00 here and by its composed total in the breakdown
        // layout.
        const IkVisitAmounts a = ikVisitAmounts(visit, draft_.header.coefficient, draft_.regime, true);
        ReportBand line = ikVisitBand(visit, ReportBandKind::Detail, QStringLiteral("navsteva"));
        if (variant_.collective)
            line.addText({kIkAfterNoteX, 0.25, kIkSimpleAnimalW, kInvoiceLine}, ikVisitAnimal(visit),
                         kInvoiceNormal)
                .name = QStringLiteral("LPacient");
        // One line with the amount over all rates; a non-payer's document does not split the
        // visit.
        if (!variant_.vatPayer) {
            line.addText({captionX, 0.25, kIkSimpleAmountX - captionX, kInvoiceLine},
                         QStringLiteral("za veterinární ošetření"), kInvoiceNormal);
            line.addText({kIkSimpleAmountX, 0.25, amountW, kInvoiceLine}, InvoiceMoney(a.all.sum()),
                         kInvoiceNormal, Qt::AlignRight)
                .name = QStringLiteral("zaklad");
            report.addBand(line);
        } else {
            // The first rate line prints even at "0,00", because it carries the visit's date and
            // delivery note; a visit with amounts at the second rate alone still gets both lines.
            const auto [first, second] = ikRateLines(a, session_, draft_);
            line.addText({captionX, 0.25, kIkSimpleAmountX - captionX, kInvoiceLine}, first.caption,
                         kInvoiceNormal)
                .name = QStringLiteral("sazba");
            line.addText({kIkSimpleAmountX, 0.25, amountW, kInvoiceLine}, InvoiceMoney(first.amounts.sum()),
                         kInvoiceNormal, Qt::AlignRight)
                .name = QStringLiteral("zaklad");
            report.addBand(line);
            if (InvoiceAmountShown(second.amounts.sum())) {
                // A child band continues the visit's line above it, so it repeats neither the date
                // nor the animal.
                ReportBand next(ReportBandKind::Child, kInvoiceLine + 0.5, QStringLiteral("navsteva2"));
                next.addText({captionX, 0.25, kIkSimpleAmountX - captionX, kInvoiceLine}, second.caption,
                             kInvoiceNormal)
                    .name = QStringLiteral("sazba1");
                next.addText({kIkSimpleAmountX, 0.25, amountW, kInvoiceLine},
                             InvoiceMoney(second.amounts.sum()), kInvoiceNormal, Qt::AlignRight)
                    .name = QStringLiteral("zaklad1");
                report.addBand(next);
            }
        }
        // Once per visit, however many bands it took, to match the total counted in visits.
        if (progress)
            progress(total);
    }
}

double SimpleInvoiceLayout::addTotals(ReportBand& summary) const {
    summary.addLine({0, 0.5}, {width_, 0.5});
    if (variant_.vatPayer)
        return 1;
    // Occupies 130 to 160, directly left of the amount column.
    summary.addText({kIkSimpleAmountX - 30, 1.5, 30, kInvoiceLine}, QStringLiteral("celkem:"), kInvoiceBold);
    // The document's total, which can differ from the sum of the visit amounts above: those count
    // repriced lines and the prescribed drugs too.
    summary
        .addText({kIkSimpleAmountX, 1.5, width_ - kIkSimpleAmountX, kInvoiceLine},
                 InvoiceMoney(draft_.summary.total.withVat), kInvoiceBold, Qt::AlignRight)
        .name = QStringLiteral("celkem");
    return 1.5 + kInvoiceLine;
}

// ---- With breakdown (2) ---------------------------------------------------------------------------

namespace {
// The four kind columns and the visit's sum.
constexpr double kIkKindX = 100, kIkKindW = 18;
// 100 + 4 * 18 = 172: the kinds start at 100, 118, 136 and 154, and the sum takes what remains of
// the width.
constexpr double kIkSumX = kIkKindX + 4 * kIkKindW;

// The running totals of the kind columns over the visits: for a VAT payer of the lines at the two
// rates, otherwise of every line.
IkKinds ikRunningSums(const InvoiceDraft& draft, bool vatPayer) {
    // Computes each visit as addDetails does, with travel not repriced, so that the totals row
    // matches the columns above it.
    IkKinds sums;
    for (const DraftVisit& visit : draft.visits) {
        const IkVisitAmounts a = ikVisitAmounts(visit, draft.header.coefficient, draft.regime, false);
        // A VAT payer's line at neither rate appears in no rate line, so it must stay out of the
        // totals as well; adding `all` here would bring it in.
        if (vatPayer) {
            sums.add(a.reduced);
            sums.add(a.standard);
        } else {
            sums.add(a.all);
        }
    }
    return sums;
}
}  // namespace

BreakdownInvoiceLayout::BreakdownInvoiceLayout(const Session& session, InvoiceDraft draft,
                                               InvoiceLayoutVariant variant, InvoiceLayoutOptions options)
    : InvoiceLayout(session, std::move(draft), InvoiceLayoutKind::Breakdown, variant, std::move(options)) {}

// With the setting on, a travel amount that would print as zero leaves its cell blank; otherwise
// it prints like the other kinds. Used for the visit lines and the totals row alike.
QString BreakdownInvoiceLayout::travelText(double amount) const {
    return configBit(4) && !InvoiceAmountShown(amount) ? QString() : InvoiceMoney(amount);
}

// Tests the same running total that addTotals prints, so the heading and the total of the travel
// column disappear together. With the setting off the visits are not summed at all.
bool BreakdownInvoiceLayout::travelHeadingShown() const {
    return !configBit(4) || InvoiceAmountShown(ikRunningSums(draft_, variant_.vatPayer).travel);
}

ReportBand BreakdownInvoiceLayout::columnHeader() const {
    ReportBand band = ikHeadingBand();
    band.addText({kIkDateX, 0.5, kIkDateW, 4}, QStringLiteral("datum návštěvy"), kInvoiceHeading);
    band.addText({kIkNoteX, 0.5, kIkNoteW, 4}, QStringLiteral("dodací list"), kInvoiceHeading);
    // Stands over the column of the rate captions, between the delivery note and the first kind.
    if (variant_.vatPayer)
        band.addText({kIkAfterNoteX, 0.5, kIkKindX - kIkAfterNoteX, 4}, QStringLiteral("ZÁKLADY:"),
                     kInvoiceHeading);
    // The order must match the values in addAmounts and addTotals, since the column is found by
    // index alone. A hidden travel heading is an empty text, so the other columns keep their
    // places.
    const QString kinds[] = {QStringLiteral("LÉKY"), QStringLiteral("ÚKONY"), QStringLiteral("OSTATNÍ"),
                             travelHeadingShown() ? QStringLiteral("CESTOVNÉ") : QString()};
    for (int n = 0; n < 4; ++n)
        band.addText({kIkKindX + n * kIkKindW, 0.5, kIkKindW, 4}, kinds[n], kInvoiceHeading, Qt::AlignRight)
            .name = QStringLiteral("hlavicka%1").arg(n + 1);
    band.addText({kIkSumX, 0.5, width_ - kIkSumX, 4}, QStringLiteral("CELKEM"), kInvoiceHeading,
                 Qt::AlignRight);
    band.addLine({0, 5}, {width_, 5});
    return band;
}

void BreakdownInvoiceLayout::addDetails(Report& report, const ReportProgress& progress) const {
    const double sumW = width_ - kIkSumX;
    // A line of the four kind amounts and their sum; `prefix` names them L0x/zaklad or L1x/zaklad1.
    auto addAmounts = [&](ReportBand& band, const IkKinds& k, bool second) {
        // Travel is left out of the loop because its cell goes through travelText and may be
        // blank; it is added after it as the fourth column, at 100 + 3 * 18 = 154.
        const double values[] = {k.drugs, k.procedures, k.other};
        const QString prefix = second ? QStringLiteral("L1") : QStringLiteral("L0");
        for (int n = 0; n < 3; ++n)
            band.addText({kIkKindX + n * kIkKindW, 0.25, kIkKindW, kInvoiceLine}, InvoiceMoney(values[n]),
                         kInvoiceNormal, Qt::AlignRight)
                .name = prefix + QString::number(n + 1);
        band.addText({kIkKindX + 3 * kIkKindW, 0.25, kIkKindW, kInvoiceLine}, travelText(k.travel),
                     kInvoiceNormal, Qt::AlignRight)
            .name = prefix + QStringLiteral("4");
        // Includes travel even when its cell is blank, which changes nothing visible since such an
        // amount prints as zero.
        band.addText({kIkSumX, 0.25, sumW, kInvoiceLine}, InvoiceMoney(k.sum()), kInvoiceNormal,
                     Qt::AlignRight)
            .name = second ? QStringLiteral("zaklad1") : QStringLiteral("zaklad");
    };
    // One narrower than the space before the first kind column, which keeps a long caption clear
    // of the amounts.
    auto addCaption = [&](ReportBand& band, const QString& caption, const QString& name) {
        band.addText({kIkAfterNoteX, 0.25, kIkKindX - kIkAfterNoteX - 1, kInvoiceLine}, caption,
                     kInvoiceNormal)
            .name = name;
    };

    const int total = int(draft_.visits.size());
    for (const DraftVisit& visit : draft_.visits) {
        // Travel counts by its composed total here; ikRunningSums passes the same flag, and the
        // two have to be changed together.
        const IkVisitAmounts a = ikVisitAmounts(visit, draft_.header.coefficient, draft_.regime, false);
        ReportBand line = ikVisitBand(visit, ReportBandKind::Detail, QStringLiteral("navsteva"));
        // A collective document names the animal on a line of its own above the amounts.
        if (variant_.collective) {
            line.addText({kIkAfterNoteX, 0.25, width_ - kIkAfterNoteX, kInvoiceLine}, ikVisitAnimal(visit),
                         kInvoiceNormal)
                .name = QStringLiteral("LPacient");
            report.addBand(line);
            // From here `line` is the child band under the animal's line, so the code below fills
            // the band for the amounts without knowing whether the document is collective. In a
            // single document it is still the band with the date.
            line = ReportBand(ReportBandKind::Child, kInvoiceLine + 0.5, QStringLiteral("navsteva1"));
        }
        if (!variant_.vatPayer) {
            addCaption(line, QStringLiteral("za veterinární ošetření"), QStringLiteral("sazba"));
            addAmounts(line, a.all, false);
            report.addBand(line);
        } else {
            // As in the simple layout, the first rate line prints whatever its amount, since the
            // visit's first amount line must exist; the second depends on its sum, not on its
            // single kinds.
            const auto [first, second] = ikRateLines(a, session_, draft_);
            addCaption(line, first.caption, QStringLiteral("sazba"));
            addAmounts(line, first.amounts, false);
            report.addBand(line);
            if (InvoiceAmountShown(second.amounts.sum())) {
                ReportBand next(ReportBandKind::Child, kInvoiceLine + 0.5, QStringLiteral("navsteva2"));
                addCaption(next, second.caption, QStringLiteral("sazba1"));
                addAmounts(next, second.amounts, true);
                report.addBand(next);
            }
        }
        if (progress)
            progress(total);
    }
}

double BreakdownInvoiceLayout::addTotals(ReportBand& summary) const {
    // The sums are recomputed from the visits, so this does not depend on addDetails having run.
    const IkKinds sums = ikRunningSums(draft_, variant_.vatPayer);
    summary.addLine({0, 0.5}, {width_, 0.5});
    summary.addText({kIkAfterNoteX, 1.5, kIkKindX - kIkAfterNoteX, kInvoiceLine},
                    variant_.vatPayer ? QStringLiteral("celkem:") : QStringLiteral("Celkem:"), kInvoiceBold);
    // Same order as the headings; travel goes through travelText so that it is blanked by the same
    // rule as in the visit lines.
    const QString values[] = {InvoiceMoney(sums.drugs), InvoiceMoney(sums.procedures),
                              InvoiceMoney(sums.other), travelText(sums.travel)};
    for (int n = 0; n < 4; ++n)
        summary
            .addText({kIkKindX + n * kIkKindW, 1.5, kIkKindW, kInvoiceLine}, values[n], kInvoiceBold,
                     Qt::AlignRight)
            .name = QStringLiteral("S%1").arg(n + 1);
    // Under "CELKEM" the document's own total: a VAT payer's base, a non-payer's amount.
    const double document = variant_.vatPayer ? draft_.summary.total.base : draft_.summary.total.withVat;
    // Not the sum of S1 to S4: those come from the visit amounts, with procedures repriced at
    // tenths when the coefficient is not 1, while this is the figure of the document itself, so
    // the row may not add up exactly.
    summary
        .addText({kIkSumX, 1.5, width_ - kIkSumX, kInvoiceLine}, InvoiceMoney(document), kInvoiceBold,
                 Qt::AlignRight)
        .name = QStringLiteral("S5");
    // The bottom of the totals row, the same for both kinds of practice, as the row prints for a
    // VAT payer here too.
    return 1.5 + kInvoiceLine;
}

}  // namespace karmo
