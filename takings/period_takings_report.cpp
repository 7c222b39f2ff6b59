/*
 * Lays out the sums of a PeriodTakings as a printed summary, in a long form with the VAT split and
 * a short one without it. Both build methods work alike: they start a Report, add the title band,
 * fill summary bands with texts at fixed positions, add them in the order they are to be printed,
 * and finally turn the report into a document. The database is not touched here; the figures come
 * from the copy the form was constructed with, and the few totals are added up on the spot.
 * Positions are given inside a band, so moving a line may also mean changing the height of its
 * band.
 */
#include "takings/period_takings_report.h"

#include "core/base/session.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

const ReportFont kText{.size = 9};
const ReportFont kBold{.size = 9, .bold = true};
const ReportFont kHeading{.size = 10, .bold = true};
const ReportFont kSmall{.size = 7};

QString periodText(const QDate& from, const QDate& to) {
    const QString format = QStringLiteral("dd.MM.yyyy");
    return from.toString(format) + QStringLiteral(" - ") + to.toString(format);
}

// The title band of both forms: the practice, the caption and the period.
ReportBand titleBand(const Session& session, const QDate& from, const QDate& to, double width,
                     const QString& caption) {
    ReportBand title(ReportBandKind::Title, 16, QStringLiteral("title"));
    // addText hands back the text it added, which is how the name can be set in the same
    // statement.
    title
        .addText({0, 0, width, 5},
                 session.CurrentUser.PracticeName + QStringLiteral(" IČ:") + session.CurrentUser.PracticeCompanyId,
                 kHeading)
        .name = QStringLiteral("licence");
    title.addText({0, 7, 45, 5}, caption, kHeading);
    // The period begins at 45, exactly where the box of the caption ends; a wider caption needs
    // both changed.
    title.addText({45, 7, 60, 5}, periodText(from, to), kHeading).name = QStringLiteral("obdobi");
    return title;
}

// A caption and its amount ("%8.2f") on one line, with an optional remark after it.
void amountLine(ReportBand& band, double y, const QString& caption, double amount, const QString& name,
                const QString& remark = {}, double captionX = 5) {
    // The caption's width shrinks as it is indented, so that it always ends at 55, where the
    // amounts begin: captionX 5 gives a width of 50. The amounts are aligned to the right edge at
    // 80, and the remark starts just past it.
    band.addText({captionX, y, 55 - captionX, 4}, caption, kText);
    band.addText({55, y, 25, 4}, FormatTwoDecimals(amount), kText, Qt::AlignRight).name = name;
    if (!remark.isEmpty())
        band.addText({83, y, 100, 4}, remark, kSmall);
}

// "Tržba v Kč" and "Tržba v Euro" with the euros in brackets ("%9.2f").
void currencyLines(ReportBand& band, double y, const PeriodTakings& t, const QString& crownsCaption,
                   const QString& eurosCaption) {
    // Takes two lines, at y and y + 5, so the band needs room down to y + 9.
    band.addText({10, y, 45, 4}, crownsCaption, kText);
    band.addText({55, y, 25, 4}, FormatFixed(9, 2, t.crowns), kText, Qt::AlignRight).name = QStringLiteral("QRLkc");
    band.addText({10, y + 5, 45, 4}, eurosCaption, kText);
    band.addText({55, y + 5, 25, 4}, FormatFixed(9, 2, t.euroCrowns), kText, Qt::AlignRight).name =
        QStringLiteral("QRLeuro");
    // Trimmed because the padding to nine characters would otherwise stand between the bracket and
    // the number.
    band.addText({83, y + 5, 60, 4},
                 u'(' + FormatFixed(9, 2, t.euros).trimmed() + QStringLiteral(" EUR)"), kText)
        .name = QStringLiteral("QRLeuro1");
}

// Used by the VAT form only; the short form prints the imprint inside its note band. The page
// caption ends at width - 16, just before the box of the number.
ReportBand imprintFooter(const Session& session, double width, const QString& pageCaption) {
    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    footer.addText({30, 1.5, width - 60, 4}, session.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    footer.addText({width - 30, 1.5, 14, 4}, pageCaption, {.size = 7}, Qt::AlignRight);
    footer.addPageNumber({width - 15, 1.5, 15, 4}, QStringLiteral("%1"), {.size = 7}, Qt::AlignRight).name =
        QStringLiteral("strana");
    return footer;
}

}  // namespace

ReportDocument TfrepTrzbaDPH::build(const ReportProgress&) {
    const PeriodTakings& t = takings_;
    Report report;
    const double width = report.contentWidth();
    report.addTitle(titleBand(session_, from_, to_, width, tr("Tržba za období:")));

    // The lines are 5 apart and 4 high: the last one at 21 ends at 25, inside the height of 27. A
    // further line needs a taller band.
    ReportBand payments(ReportBandKind::Summary, 27, QStringLiteral("payments"));
    payments.addText({0, 1, 80, 4}, tr("Přehled plateb:"), kBold);
    amountLine(payments, 6, tr("celkem k úhradě:"), t.toPay, QStringLiteral("cKUhrade"));
    amountLine(payments, 11, tr("platby ze zálohy:"), t.advances, QStringLiteral("cZaloha"),
               tr("(nezahrnuje se do tržeb)"));
    amountLine(payments, 16, tr("nedoplatky:"), t.unpaid, QStringLiteral("cNedopl"),
               tr("(nezahrnuje se do tržeb, mimo DPH)"));
    amountLine(payments, 21, tr("halířové vyrovnání:"), t.rounding, QStringLiteral("cHalire"), tr("(0% DPH)"));
    report.addBand(payments);

    ReportBand takings(ReportBandKind::Summary, 43, QStringLiteral("takings"));
    takings.addText({0, 1, 80, 4}, tr("Přehled tržeb:"), kBold);
    amountLine(takings, 6, tr("přijaté úhrady:"), t.received, QStringLiteral("cUhrada"));
    amountLine(takings, 11, tr("stvrzenky:"), t.receipts, QStringLiteral("cStvrze"), tr("(mimo DPH)"));
    takings.addLine({5, 16}, {80, 16});
    takings.addText({5, 17, 50, 4}, tr("Tržby celkem:"), kBold);
    // Receipts and the other kinds split the paid amounts by typ, so a document counts in exactly
    // one of them: receipts of 300 and 1200 received give 1500. The crowns and euroCrowns below
    // split the same payments by kurs, which is why they can be printed as parts of this total.
    takings.addText({55, 17, 25, 4}, FormatTwoDecimals(t.receipts + t.received), kBold, Qt::AlignRight).name =
        QStringLiteral("cCelkem0");
    takings.addText({5, 22, 50, 4}, tr("z toho:"), kText);
    currencyLines(takings, 27, t, tr("Tržba v Kč: "), tr("Tržba v Euro: "));
    takings.addText({0, 38, 100, 4}, tr("příspěvky na st.zakázku a zahraniční fakturace: "), kText);
    // The caption is too long for the usual column, so this amount stands at 100 instead of 55.
    takings.addText({100, 38, 25, 4}, FormatFixed(9, 2, t.contributions), kText, Qt::AlignRight).name =
        QStringLiteral("cPrispevky");
    takings.addText({128, 38, 30, 4}, tr("(0% DPH)"), kSmall);
    report.addBand(takings);

    // The VAT split: the rounding goes into the zero rate, the receipts less the unpaid rests stay
    // outside VAT.
    struct VatRow {
        // The caption of the rate is only marked for translation in the table and is translated
        // when the row is drawn; name stays as it is and goes into the names of the cells.
        const char* rate;
        const char* name;
        double base, vat;
        bool outsideVat;
    };
    // Goes below zero when more is unpaid than the receipts brought in: 300 - 500 gives -200, and
    // the row prints it as such.
    const double outside = t.receipts - t.unpaid;
    // The last row adds up the four above it. With bases of 100, 200 and 1000, rounding 1 and 150
    // outside VAT its base is 1451; with VAT of 0, 24 and 210 its tax is 234 and its total 1685. A
    // new row has to be added to these sums too.
    const VatRow rows[] = {
        {QT_TR_NOOP("nulová"), "nulova", t.base0 + t.rounding, t.vat0, false},
        {QT_TR_NOOP("snížená"), "snizena", t.base5, t.vat5, false},
        {QT_TR_NOOP("základní"), "zakladni", t.base22, t.vat22, false},
        {QT_TR_NOOP("mimo DPH"), "mimo", outside, 0, true},
        {QT_TR_NOOP("CELKEM"), "celkem", t.base0 + t.base5 + t.base22 + t.rounding + outside,
         t.vat0 + t.vat5 + t.vat22, false},
    };
    // The height follows the number of rows: five give 35, which is where the last row, at 31 and
    // 4 high, ends.
    ReportBand vat(ReportBandKind::Summary, 10 + 5 * int(std::size(rows)), QStringLiteral("vat"));
    vat.addText({0, 1, 80, 4}, tr("Rozúčtování DPH"), kBold);
    const double x[] = {5, 35, 65, 95};
    const QString heads[] = {tr("sazba"), tr("základ"), tr("částka DPH"), tr("celkem")};
    for (int c = 0; c < 4; ++c)
        vat.addText({x[c], 6, 28, 4}, heads[c], kBold, c == 0 ? Qt::AlignLeft : Qt::AlignRight);
    // The trailing space matches the one in the "- " printed for the row outside VAT, so the
    // right-aligned cells of a column end alike.
    auto cell = [](double amount) { return FormatTwoDecimals(amount) + u' '; };
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const VatRow& r = rows[i];
        const double y = 11 + 5 * i;
        // Makes names such as "dph_snizena_zaklad", so that a cell can be told by its rate and
        // column.
        const QString prefix = QStringLiteral("dph_") + QLatin1String(r.name) + u'_';
        // The bold caption is chosen by position, so CELKEM has to remain the fifth row or this
        // index has to move with it.
        vat.addText({x[0], y, 28, 4}, tr(r.rate), i == 4 ? kBold : kText).name = prefix + QStringLiteral("sazba");
        vat.addText({x[1], y, 28, 4}, cell(r.base), kText, Qt::AlignRight).name = prefix + QStringLiteral("zaklad");
        // The row outside VAT shows a dash rather than a zero tax, and its total is the base
        // alone.
        vat.addText({x[2], y, 28, 4}, r.outsideVat ? QStringLiteral("- ") : cell(r.vat), kText, Qt::AlignRight)
            .name = prefix + QStringLiteral("dan");
        vat.addText({x[3], y, 28, 4}, cell(r.outsideVat ? r.base : r.base + r.vat), kText, Qt::AlignRight).name =
            prefix + QStringLiteral("celkem");
    }
    report.addBand(vat);

    ReportBand note(ReportBandKind::Summary, 18, QStringLiteral("note"));
    note.addStretchText({0, 1, width, 4},
                        tr("Utrženou hotovostí za období se rozumí součet všech příjmů z dokladů s formou úhrady "
                           "v hotovosti nebo kartouv zadaném období a jejich rozúčtování. V nulové sazbě DPH je "
                           "zahrnut součet haléřových vyrovnání a příspěvků na státní zakázku a zahraniční "
                           "fakturace bez DPH. Mimo DPH je zahrnut rozdíl součtu stvrzenek (doplatků) a součtu "
                           "nedoplatků. "),
                        kSmall)
        .name = QStringLiteral("poznamka");
    // Matches the condition on forma in the query, which leaves out the documents paid by
    // transfer.
    note.addText({0, 13, width, 4}, tr("Sestava nezahrnuje doklady s formou úhrady bankovním převodem!"), kBold)
        .name = QStringLiteral("prevody");
    report.addBand(note);
    report.setPageFooter(imprintFooter(session_, width, tr("Strana:")));
    // The report is given up to layout here, so nothing may be added to it afterwards.
    return std::move(report).layout();
}

ReportDocument TfrepTrzba::build(const ReportProgress&) {
    const PeriodTakings& t = takings_;
    Report report;
    const double width = report.contentWidth();
    report.addTitle(titleBand(session_, from_, to_, width, tr("Tržba za období:")));

    ReportBand sums(ReportBandKind::Summary, 20, QStringLiteral("sums"));
    sums.addText({0, 1, 60, 4}, tr("Součet tržeb:"), kBold);
    const double x[] = {40, 70, 100};
    // The heads read as an equation, with the signs set in the gaps of 5 between the columns. The
    // three figures under them are printed as they were read; none is worked out from the others.
    sums.addText({x[0], 6, 25, 4}, tr("k úhradě"), kText, Qt::AlignRight);
    sums.addText({x[0] + 25, 6, 5, 4}, QStringLiteral("="), kText, Qt::AlignHCenter);
    sums.addText({x[1], 6, 25, 4}, tr("přijato"), kText, Qt::AlignRight);
    sums.addText({x[1] + 25, 6, 5, 4}, QStringLiteral("+"), kText, Qt::AlignHCenter);
    sums.addText({x[2], 6, 25, 4}, tr("nedopl."), kText, Qt::AlignRight);
    // Runs to 125, the right edge of the last column.
    sums.addLine({0, 11}, {x[2] + 25, 11});
    sums.addText({0, 12, 40, 4}, tr("Celkem:"), kBold);
    sums.addText({x[0], 12, 25, 4}, FormatTwoDecimals(t.toPay), kBold, Qt::AlignRight).name =
        QStringLiteral("ckuhrade");
    sums.addText({x[1], 12, 25, 4}, FormatTwoDecimals(t.received), kBold, Qt::AlignRight).name =
        QStringLiteral("cUhrada");
    sums.addText({x[2], 12, 25, 4}, FormatTwoDecimals(t.unpaid), kBold, Qt::AlignRight).name =
        QStringLiteral("cNedopl");
    report.addBand(sums);

    ReportBand currencies(ReportBandKind::Summary, 12, QStringLiteral("currencies"));
    currencyLines(currencies, 1, t, tr("Tržba v Kč: "), tr("Tržba v Euro: "));
    report.addBand(currencies);

    ReportBand note(ReportBandKind::Summary, 18, QStringLiteral("note"));
    note.addText({0, 1, width, 4}, tr("Do účetnictví se zahrnuje položka přijato"), kText).name =
        QStringLiteral("ucetnictvi");
    note.addText({0, 6, width, 4}, tr("Sestava nezahrnuje doklady s formou úhrady bankovním převodem!"), kBold)
        .name = QStringLiteral("prevody");
    // Part of the last band and not a page footer, so it follows the notes wherever they end on
    // the page.
    note.addText({0, 12, width, 4}, session_.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    report.addBand(note);
    return std::move(report).layout();
}

}  // namespace karmo
