/*
 * Prints a period's documents of one payment form, day by day, as a plain list or as a wider one
 * with VAT bases, taxes and a recapitulation. Both report forms go through one builder, which
 * reads the journal with a single statement into days, documents and running sums, and then hands
 * the result to the painter its VAT flag selects. The painters only lay out what the reader
 * computed, apart from the VAT table, which is derived from the period's totals. The filter must
 * be brought into range before it is used, because it indexes the tables of form names and titles.
 */
#include "sales/payment_form_docs.h"

#include "casecard/api.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "sales/options.h"
#include "sales/report_texts.h"

namespace karmo {

namespace {

// The payment forms as the journal stores them, by the filter.
const char* const kPfdForms[] = {"hotově", "převodem", "kartou"};
// The beginning of the note of a state-paid document.
const QString kPfdStateOrder = QStringLiteral("Státní zakázka");

QString pfdField(const Row& row, const char* field) {
    return row.value(QLatin1String(field)).toString();
}

// A value outside the range from PaymentCash to PaymentCard falls back to cash. The result is used
// as an array index, so a new payment form needs an entry in kPfdForms and in the titles as well.
int pfdFilter(int filter) {
    return filter >= PaymentCash && filter <= PaymentCard ? filter : PaymentCash;
}

// Whether the D series stays out of the lists with VAT, as `config` says now; a failure
// (reported) keeps it in.
bool pfdLeaveOutDSeries(Session& session) {
    const auto row = session.db.selectFirst(Sql(QStringLiteral("SELECT GE FROM config")));
    // The first test is for a failed statement, the second for a table without a row; both give
    // false, and so does a NULL, which reads as 0.
    return row && *row && (**row).value(0).toInt() == 1;
}

}  // namespace

// Walks the rows once, turning each into a document, opening a new day when the date changes and
// adding the amounts to the day and to the period in the same step. Returns nothing when the main
// statement fails; a period without documents is a valid list with no days.
std::optional<PaymentFormList> ReadPaymentFormDocuments(Session& session, const QDate& from, const QDate& to,
                                                        int filter, bool withVat,
                                                        const ReportProgress& progress) {
    filter = pfdFilter(filter);
    const bool ownWorkplace = UdajePracoviste(session);
    // The configuration is read only for the list with VAT; the plain list takes in all series.
    const bool leaveOutDSeries = withVat && pfdLeaveOutDSeries(session);
    // One statement for the period's documents with their owners and patients.
    QString conditions;
    // Narrows the list to the current user's documents and those of users with the same workplace
    // number. The two parameters exist only in this branch, so the binding further down must stay
    // under the same condition.
    if (ownWorkplace)
        conditions += QStringLiteral(
            " AND (u.userID = :uzivatel OR u.userID IN (SELECT id FROM users WHERE cfg = :cfg))");
    if (leaveOutDSeries)
        conditions += QStringLiteral(" AND u.GE = 0");
    Sql sql(QStringLiteral(
                "SELECT u.doklad, u.typ, u.datum1, u.pozn, u.pacient, u.pid, u.kuhrade, u.uhrada, "
                "u.zaloha, u.halire, u.kurs, u.zaklad0, u.zaklad5, u.zaklad22, u.dan0, u.dan5, u.dan22, "
                "m.prijmeni, m.jmeno, p.id AS pacid, p.druh, p.rasa, p.jmeno AS pjmeno "
                "FROM uhrady u LEFT JOIN majitel m ON m.id = u.majitel "
                "LEFT JOIN pacient p ON p.id = u.pacient "
                "WHERE u.datum1 >= :od AND u.datum1 < :do AND u.forma = :forma%1 "
                "ORDER BY u.datum1, u.doklad")
                .arg(conditions));
    // The upper bound is exclusive (the statement compares with "<"), so documents carrying a time
    // on the last day are still found. Form names contain Czech letters and are decoded as UTF-8
    // to match the stored text.
    sql.bind("od", PeriodStart(from))
        .bind("do", PeriodUntil(to))
        .bind("forma", QString::fromUtf8(kPfdForms[filter]));
    if (ownWorkplace)
        sql.bind("uzivatel", session.CurrentUser.UserId).bind("cfg", session.CurrentUser.WorkplaceNo);
    const auto rows = session.db.select(sql);
    if (!rows)
        return std::nullopt;

    const bool caseIdent = IdentNaDokladu(session);
    PaymentFormList list;
    list.filter = filter;
    list.withVat = withVat;
    list.from = from;
    list.to = to;
    for (const Row& row : *rows) {
        PaymentFormDocument d;
        d.number = pfdField(row, "doklad");
        d.kind = pfdField(row, "typ");
        // The note has two uses: the purpose of a document that is not an invoice, and the payer
        // of a state-paid one. The marker is 14 characters long, so "Státní zakázka ABC" gives the
        // payer "ABC" in the list with VAT, where the character after the marker is cut too, and "
        // ABC" in the plain one.
        const QString note = pfdField(row, "pozn");
        const bool invoice = d.kind == QLatin1String("F");
        const bool receipt = d.kind == QLatin1String("S");
        // The patient of an invoice, the purpose of any other document.
        if (!invoice) {
            d.patient = note;
        } else if (row.value("pacient").isNull() || row.value("pacient").toInt() == 0) {
            d.patient = TfrepDoklady::tr("více pacientů nebo návštěv");
        } else if (!row.value("pacid").isNull()) {
            // The id is set and the joined row exists. When the patient's row is gone, the join
            // yields a NULL pacid, neither branch applies and the column stays empty.
            d.patient = pfdField(row, "druh") + u' ' + pfdField(row, "rasa") + u' ' + pfdField(row, "pjmeno");
        }
        // A state-paid document is paid by the administration its note names.
        if (note.left(14) == kPfdStateOrder)
            d.payer = note.mid(withVat ? 15 : 14);
        else
            d.payer = pfdField(row, "prijmeni") + u' ' + pfdField(row, "jmeno");
        const QString pid = pfdField(row, "pid");
        // The list with VAT has a place of its own for this text on the second line of a document;
        // the plain one has none, so it goes in front of the patient or purpose.
        if (caseIdent && !pid.isEmpty()) {
            if (withVat)
                d.pid = pid;
            else
                d.patient = pid + u' ' + d.patient;
        }
        const double toPay = row.value("kuhrade").toDouble();
        const double paid = row.value("uhrada").toDouble();
        const double advance = row.value("zaloha").toDouble();
        PaymentFormAmounts& a = d.amounts;
        // The paid amount lands in exactly one of two columns: PfPrijem for a receipt, PfUhrada1
        // for anything else. That is why the plain list can tell its reader to add the two columns
        // for the books without counting a payment twice.
        a[PfPrijem] = receipt ? paid : 0;
        a[PfKuhrade] = toPay;
        a[PfZaloha] = advance;
        a[PfUhrada1] = receipt ? 0 : paid;
        // Only an invoice can leave something owing: 1000 to pay with 700 paid and 200 from an
        // advance leaves 100. An overpaid one gives a negative amount, which lowers the sums.
        a[PfNedoplatek] = invoice ? toPay - paid - advance : 0;
        a[PfHalire] = row.value("halire").toDouble();
        // Filled from the same column as PfZaklad0. The list with VAT prints this one as its
        // zero-rate column, while the VAT table takes the other, so adding both would double the
        // base.
        a[PfPrispevek] = row.value("zaklad0").toDouble();
        a[PfZaklad0] = row.value("zaklad0").toDouble();
        a[PfZaklad5] = row.value("zaklad5").toDouble();
        a[PfZaklad22] = row.value("zaklad22").toDouble();
        a[PfDan0] = row.value("dan0").toDouble();
        a[PfDan5] = row.value("dan5").toDouble();
        a[PfDan22] = row.value("dan22").toDouble();

        const QDate day = row.value("datum1").toDate();
        // Comparing with the last day alone is enough because the statement orders by date;
        // without that order one date could open several groups. The new day starts with no
        // documents and zero sums.
        if (list.days.isEmpty() || list.days.last().date != day)
            list.days.append({day, {}, {}});
        PaymentFormDay& current = list.days.last();
        current.documents.append(d);
        // The day's and the period's sums grow from the same unrounded values, over all the
        // amounts, including those a given list does not print.
        for (int i = 0; i < PfAmountCount; ++i) {
            current.sums[i] += a[i];
            list.totals[i] += a[i];
        }
        // The cash takings: documents in crowns, and those in euros in crowns and in euros.
        if (withVat && filter == PaymentCash) {
            // A rate above zero marks a payment in euros: 2500 crowns paid at a rate of 25 add
            // 2500 to euroCrowns and 100 to euros. Zero, or a NULL that reads as zero, means
            // crowns. Receipts count here too, since the raw paid amount is used.
            const double rate = row.value("kurs").toDouble();
            if (rate > 0) {
                list.euroCrowns += paid;
                list.euros += paid / rate;
            } else if (rate == 0) {
                list.crowns += paid;
            }
        }
        // Called once per document, each time with the number of rows in the whole result.
        if (progress)
            progress(int(rows->size()));
    }
    return list;
}

namespace {

const ReportFont kPfdText{.size = 7};
const ReportFont kPfdBold{.size = 7, .bold = true};
const ReportFont kPfdSmall{.size = 6};
const ReportFont kPfdSmallBold{.size = 6, .bold = true};

QString pfdDay(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// "%5.2f"
QString pfdHalire(double x) {
    return AmountText(x, 5);
}

struct PfdColumn {
    double x, width;
};

// Shared by both lists. The titles are marked for translation under TfrepDoklady and must be
// looked up through that class, even when the list with VAT is being printed. The filter indexes
// them directly, so it must already be in range.
void pfdTitle(Report& report, const Session& session, const PaymentFormList& list, double width) {
    static const char* const titles[] = {
        QT_TRANSLATE_NOOP("karmo::TfrepDoklady", "Seznam dokladů s platbou hotově pro: "),
        QT_TRANSLATE_NOOP("karmo::TfrepDoklady", "Seznam dokladů s platbou převodem pro: "),
        QT_TRANSLATE_NOOP("karmo::TfrepDoklady", "Seznam dokladů s platbou kartou pro: ")};
    ReportBand title(ReportBandKind::Title, 11, QStringLiteral("title"));
    title
        .addText({0, 0, width, 5},
                 TfrepDoklady::tr(titles[list.filter]) + session.CurrentUser.PracticeName +
                     TfrepDoklady::tr(" IČ:") + session.CurrentUser.PracticeCompanyId,
                 {.size = 10, .bold = true})
        .name = QStringLiteral("titulek");
    title
        .addText({0, 5, width, 5},
                 TfrepDoklady::tr("od ") + pfdDay(list.from) + TfrepDoklady::tr(" do ") + pfdDay(list.to),
                 {.size = 10, .bold = true})
        .name = QStringLiteral("obdobi");
    report.addTitle(title);
}

// Sets an amount flush right in its column at the height y of the band. The returned element
// belongs to the band and lets a caller adjust it further.
ReportElement& pfdAmount(ReportBand& band, const PfdColumn& c, double y, const QString& text,
                         const ReportFont& font, const QString& name) {
    ReportElement& e = band.addText({c.x, y, c.width, 4}, text, font, Qt::AlignRight);
    e.name = name;
    return e;
}

// The amounts of the list without VAT, in their column order, with their element names.
struct PfdAmountColumn {
    // One entry drives the document rows, the day sums and, in the plain list, the period sums, so
    // an amount cannot drift out of its column between them. The name is used bare in a row and
    // with the prefix "den_" or "celkem_" in the sums.
    PaymentFormAmount amount;
    PfdColumn column;
    const char* name;
};
// The columns adjoin: each x is the previous x plus width, from 110, where the patient column ends
// (62 + 48), to 190. The headings are a separate list matched by index, so both must be reordered
// together.
constexpr PfdAmountColumn kPfdPlainAmounts[] = {
    {PfPrijem, {110, 15}, "prijem"},         {PfKuhrade, {125, 15}, "kuhrade"},
    {PfZaloha, {140, 14}, "zaloha"},         {PfUhrada1, {154, 14}, "uhrada1"},
    {PfNedoplatek, {168, 12}, "nedoplatek"}, {PfHalire, {180, 10}, "halire"},
};
constexpr PfdColumn kPfdNumber{0, 18}, kPfdKind{18, 6}, kPfdPayer{24, 38}, kPfdPatient{62, 48};

// The column headings are set once as the report's column header; each day then adds its heading,
// its documents and its sums, and the period's summary with the notes closes the report. With no
// days only the title, headings and a summary of zeros remain.
ReportDocument pfdPaintPlain(const Session& session, const PaymentFormList& list) {
    Report report;
    const double width = report.contentWidth();
    pfdTitle(report, session, list, width);

    ReportBand columns(ReportBandKind::ColumnHeader, 6, QStringLiteral("columns"));
    columns.addText({kPfdNumber.x, 0, kPfdNumber.width, 4}, TfrepDoklady::tr("doklad"), kPfdText);
    columns.addText({kPfdKind.x, 0, kPfdKind.width, 4}, TfrepDoklady::tr("typ"), kPfdText, Qt::AlignHCenter);
    columns.addText({kPfdPayer.x, 0, kPfdPayer.width, 4}, TfrepDoklady::tr("přijato od"), kPfdText);
    columns.addText({kPfdPatient.x, 0, kPfdPatient.width, 4}, TfrepDoklady::tr("pacient / účel platby"),
                    kPfdText);
    const QStringList titles{TfrepDoklady::tr("zálohy+dopl."), TfrepDoklady::tr("k úhradě"),
                             TfrepDoklady::tr("ze zálohy"),    TfrepDoklady::tr("přijato"),
                             TfrepDoklady::tr("nedopl."),      TfrepDoklady::tr("hal.")};
    for (int i = 0; i < titles.size(); ++i)
        columns.addText({kPfdPlainAmounts[i].column.x, 0, kPfdPlainAmounts[i].column.width, 4}, titles[i],
                        kPfdText, Qt::AlignRight);
    columns.addLine({0, 5}, {width, 5});
    report.setColumnHeader(columns);

    for (const PaymentFormDay& day : list.days) {
        ReportBand head(ReportBandKind::GroupHeader, 5, QStringLiteral("day"));
        head.addText({0, 0.5, 30, 4}, pfdDay(day.date), {.size = 8, .bold = true}).name =
            QStringLiteral("den");
        report.addBand(head);
        for (const PaymentFormDocument& d : day.documents) {
            ReportBand row(ReportBandKind::Detail, 4, QStringLiteral("document"));
            row.addText({kPfdNumber.x, 0, kPfdNumber.width, 4}, d.number, kPfdText).name =
                QStringLiteral("doklad");
            row.addText({kPfdKind.x, 0, kPfdKind.width, 4}, d.kind, kPfdText, Qt::AlignHCenter).name =
                QStringLiteral("typ");
            row.addText({kPfdPayer.x, 0, kPfdPayer.width, 4}, d.payer, kPfdText).name =
                QStringLiteral("platce");
            row.addText({kPfdPatient.x, 0, kPfdPatient.width, 4}, d.patient, kPfdText).name =
                QStringLiteral("pacient");
            // The amounts come ready from the reader; for a sales slip or a receipt the
            // outstanding column is therefore zero.
            for (const PfdAmountColumn& c : kPfdPlainAmounts)
                pfdAmount(row, c.column, 0, MoneyText(d.amounts[c.amount]), kPfdText, QLatin1String(c.name));
            report.addBand(row);
        }
        ReportBand foot(ReportBandKind::GroupFooter, 5.5, QStringLiteral("dayTotal"));
        foot.addLine({kPfdPlainAmounts[0].column.x, 0.3}, {width, 0.3});
        foot.addText({kPfdPayer.x, 1, 40, 4}, TfrepDoklady::tr("Celkem za den:"), kPfdBold);
        // The rounding sum is formatted to a width of 5 instead of 8, since its column is the
        // narrowest, 10 against 12 to 15 for the others.
        for (const PfdAmountColumn& c : kPfdPlainAmounts)
            pfdAmount(
                foot, c.column, 1,
                c.amount == PfHalire ? pfdHalire(day.sums[c.amount]) : AmountText(day.sums[c.amount], 8),
                kPfdText, QStringLiteral("den_") + QLatin1String(c.name));
        report.addBand(foot);
    }

    ReportBand summary(ReportBandKind::Summary, 28, QStringLiteral("summary"));
    summary.addLine({0, 1}, {width, 1});
    summary.addText({kPfdPayer.x, 2, 40, 4}, TfrepDoklady::tr("Celkem:"), kPfdBold);
    for (const PfdAmountColumn& c : kPfdPlainAmounts)
        pfdAmount(summary, c.column, 2, MoneyText(list.totals[c.amount]), kPfdBold,
                  QStringLiteral("celkem_") + QLatin1String(c.name));
    summary.addText({0, 8, width, 4}, TfrepDoklady::tr("typ dokladu: F=faktura, S=stvrzenka, P=prodejka"),
                    kPfdText);
    summary
        .addText({0, 14, width, 4},
                 TfrepDoklady::tr("Do účetnictví se zahrnuje součet sloupců \"zálohy+dopl.\" + \"přijato\""),
                 kPfdText)
        .name = QStringLiteral("poznamka");
    summary.addStretchText(
        {0, 18, width, 4},
        TfrepDoklady::tr("Pro doklady s platbou převodem reprezentuje sloupec \"přijato\" vystavenou "
                         "částku k úhradě nebo doplatku pro platbu bankovním převodem."),
        kPfdText);
    summary.addStretchText(
        {0, 22.5, width, 4},
        TfrepDoklady::tr("Pro doklady s platbou kartou reprezentují sloupce \"zálohy+dopl.\" a \"přijato\" "
                         "částku zaplacenou bankovní kartou."),
        kPfdText);
    report.addBand(summary);
    report.setPageFooter(ImprintPageFooter(session.ReportImprint, width));
    return report.layout();
}

// The list with VAT: its amount columns in the order of the detail line.
constexpr PfdAmountColumn kPfdVatAmounts[] = {
    {PfKuhrade, {51, 13}, "kuhrade"},        {PfPrijem, {64, 13}, "prijem"},
    {PfPrispevek, {77, 13}, "prispevek"},    {PfZaklad5, {90, 13}, "zaklad5"},
    {PfZaklad22, {103, 13}, "zaklad22"},     {PfDan5, {116, 12}, "dan5"},
    {PfDan22, {128, 12}, "dan22"},           {PfUhrada1, {140, 14}, "uhrada1"},
    {PfNedoplatek, {154, 13}, "nedoplatek"}, {PfHalire, {167, 11}, "halire"},
};
// The payer ends at 51, where the first amount starts. The patient has no column here, as it is
// printed on the second line of a document.
constexpr PfdColumn kPfdVatNumber{0, 16}, kPfdVatKind{16, 5}, kPfdVatPayer{21, 30};

// Lays out the same days as the plain list, but with two lines per document, and closes with a
// recapitulation, the takings for cash only, the VAT table and a note. Each closing block is a
// band of its own, added in the order it should be printed.
ReportDocument pfdPaintVat(const Session& session, const PaymentFormList& list) {
    Report report;
    const double width = report.contentWidth();
    pfdTitle(report, session, list, width);

    for (const PaymentFormDay& day : list.days) {
        // The column headings are part of the day's heading here, so they are repeated for every
        // day, and the band is 13 high to hold the date and two lines of headings.
        ReportBand head(ReportBandKind::GroupHeader, 13, QStringLiteral("day"));
        head.addText({0, 0.5, 30, 4}, pfdDay(day.date), {.size = 8, .bold = true}).name =
            QStringLiteral("den");
        // Places a heading over its column; y is 4.5 for the upper line and 8 for the lower.
        auto title = [&](const PfdColumn& c, double y, const QString& text,
                         Qt::Alignment align = Qt::AlignRight) {
            head.addText({c.x, y, c.width, 3.5}, text, kPfdSmall, align);
        };
        title(kPfdVatNumber, 8, TfrepDokladyDPH::tr("doklad"), Qt::AlignLeft);
        title(kPfdVatKind, 8, TfrepDokladyDPH::tr("typ"), Qt::AlignHCenter);
        title(kPfdVatPayer, 8, TfrepDokladyDPH::tr("přijato od"), Qt::AlignLeft);
        head.addText({kPfdVatPayer.x, 4.5, 60, 3.5}, TfrepDokladyDPH::tr("pacient/účel platby"), kPfdSmall);
        // From here on the headings address kPfdVatAmounts by position, so inserting or moving an
        // entry there means renumbering these calls.
        title(kPfdVatAmounts[0].column, 8, TfrepDokladyDPH::tr("k úhradě"));
        title(kPfdVatAmounts[1].column, 8, TfrepDokladyDPH::tr("stvrzenky"));
        title(kPfdVatAmounts[2].column, 4.5, TfrepDokladyDPH::tr("přísp. na SZ"));
        title(kPfdVatAmounts[2].column, 8, TfrepDokladyDPH::tr("0% DPH"));
        // Spans the two base columns, 13 + 13 = 26, with the reduced and the standard rate named
        // beneath; the tax heading below does the same over 12 + 12 = 24.
        head.addText({kPfdVatAmounts[3].column.x, 4.5, 26, 3.5}, TfrepDokladyDPH::tr("základ DPH"), kPfdSmall,
                     Qt::AlignHCenter);
        title(kPfdVatAmounts[3].column, 8, TfrepDokladyDPH::tr("sníž.s."));
        title(kPfdVatAmounts[4].column, 8, TfrepDokladyDPH::tr("zákl.s."));
        head.addText({kPfdVatAmounts[5].column.x, 4.5, 24, 3.5}, TfrepDokladyDPH::tr("částka DPH"), kPfdSmall,
                     Qt::AlignHCenter);
        title(kPfdVatAmounts[5].column, 8, TfrepDokladyDPH::tr("sníž.s."));
        title(kPfdVatAmounts[6].column, 8, TfrepDokladyDPH::tr("zákl.s."));
        title(kPfdVatAmounts[7].column, 8, TfrepDokladyDPH::tr("přijato"));
        title(kPfdVatAmounts[8].column, 8, TfrepDokladyDPH::tr("nedopl."));
        title(kPfdVatAmounts[9].column, 8, TfrepDokladyDPH::tr("halíře"));
        head.addLine({0, 12}, {width, 12});
        report.addBand(head);

        for (const PaymentFormDocument& d : day.documents) {
            ReportBand row(ReportBandKind::Detail, 7, QStringLiteral("document"));
            row.addText({kPfdVatNumber.x, 0, kPfdVatNumber.width, 3.5}, d.number, kPfdSmall).name =
                QStringLiteral("doklad");
            row.addText({kPfdVatKind.x, 0, kPfdVatKind.width, 3.5}, d.kind, kPfdSmall, Qt::AlignHCenter)
                .name = QStringLiteral("typ");
            row.addText({kPfdVatPayer.x, 0, kPfdVatPayer.width, 3.5}, d.payer, kPfdSmall).name =
                QStringLiteral("platce");
            for (const PfdAmountColumn& c : kPfdVatAmounts)
                pfdAmount(row, c.column, 0, MoneyText(d.amounts[c.amount]), kPfdSmall, QLatin1String(c.name));
            // The advance has no column in this list, so it is written out under the document
            // number, and only when there is one. The day's sum of advances stands at the left of
            // the day's footer.
            if (d.amounts[PfZaloha] != 0)
                row.addText(
                       {kPfdVatNumber.x, 3.5, 21, 3.5},
                       TfrepDokladyDPH::tr("ze zálohy: ") + FormatTwoDecimals(d.amounts[PfZaloha]).trimmed(),
                       kPfdSmall)
                    .name = QStringLiteral("zeZalohy");
            row.addText({kPfdVatPayer.x, 3.5, 100, 3.5}, d.patient, kPfdSmall).name =
                QStringLiteral("pacient");
            if (!d.pid.isEmpty())
                row.addText({130, 3.5, width - 130, 3.5}, d.pid, kPfdSmall).name = QStringLiteral("pid");
            report.addBand(row);
        }

        ReportBand foot(ReportBandKind::GroupFooter, 6, QStringLiteral("dayTotal"));
        foot.addLine({0, 0.3}, {width, 0.3});
        foot.addText({kPfdVatNumber.x, 1, 14, 3.5}, TfrepDokladyDPH::tr("ze záloh:"), kPfdSmall);
        foot.addText({14, 1, 14, 3.5}, AmountText(day.sums[PfZaloha], 8), kPfdSmall, Qt::AlignRight).name =
            QStringLiteral("den_zaloha");
        // The label starts at 21 + 8 = 29, clear of the advances, which end at 28, and runs to 51,
        // where the first amount column begins.
        foot.addText({kPfdVatPayer.x + 8, 1, 22, 3.5}, TfrepDokladyDPH::tr("Celkem za den:"), kPfdSmallBold);
        for (const PfdAmountColumn& c : kPfdVatAmounts)
            pfdAmount(
                foot, c.column, 1,
                c.amount == PfHalire ? pfdHalire(day.sums[c.amount]) : AmountText(day.sums[c.amount], 8),
                kPfdSmall, QStringLiteral("den_") + QLatin1String(c.name));
        report.addBand(foot);
    }

    // The recapitulation: the period's totals, the cash takings, the VAT by rate.
    const PaymentFormAmounts& t = list.totals;
    ReportBand summary(ReportBandKind::Summary, 22, QStringLiteral("summary"));
    summary.addLine({0, 1}, {width, 1});
    summary.addText({0, 2, 40, 4}, TfrepDokladyDPH::tr("REKAPITULACE:"), {.size = 8, .bold = true});
    // The captions are only marked for translation here and translated when printed, so the
    // context in each mark must remain the class whose tr() is called below.
    struct Total {
        PaymentFormAmount amount;
        const char* caption;
        const char* name;
    };
    const Total totals[] = {
        {PfZaloha, QT_TRANSLATE_NOOP("karmo::TfrepDokladyDPH", "ze zálohy"), "zaloha"},
        {PfKuhrade, QT_TRANSLATE_NOOP("karmo::TfrepDokladyDPH", "k úhradě"), "kuhrade"},
        {PfPrijem, QT_TRANSLATE_NOOP("karmo::TfrepDokladyDPH", "stvrzenky"), "prijem"},
        {PfPrispevek, QT_TRANSLATE_NOOP("karmo::TfrepDokladyDPH", "příspěvky na st.zak."), "prispevek"},
        {PfZaklad5, QT_TRANSLATE_NOOP("karmo::TfrepDokladyDPH", "základ sníž.sazba"), "zaklad5"},
        {PfZaklad22, QT_TRANSLATE_NOOP("karmo::TfrepDokladyDPH", "základ zákl.sazba"), "zaklad22"},
        {PfDan5, QT_TRANSLATE_NOOP("karmo::TfrepDokladyDPH", "suma DPH sníž.sazba"), "dan5"},
        {PfDan22, QT_TRANSLATE_NOOP("karmo::TfrepDokladyDPH", "suma DPH zákl.sazba"), "dan22"},
        {PfUhrada1, QT_TRANSLATE_NOOP("karmo::TfrepDokladyDPH", "přijato"), "uhrada1"},
        {PfNedoplatek, QT_TRANSLATE_NOOP("karmo::TfrepDokladyDPH", "nedopl."), "nedoplatek"},
        {PfHalire, QT_TRANSLATE_NOOP("karmo::TfrepDokladyDPH", "halíře"), "halire"},
    };
    // Shares the width left beside the 12 wide label equally among the entries: a width of 188
    // would give (188 - 12) / 11 = 16, with the third column at 12 + 2 × 16 = 44. Adding an entry
    // narrows them all.
    const double step = (width - 12) / int(std::size(totals));
    summary.addText({0, 12, 12, 4}, TfrepDokladyDPH::tr("Celkem:"), kPfdSmallBold);
    for (int i = 0; i < int(std::size(totals)); ++i) {
        // The caption may need more than one line in so narrow a column, so its text stretches.
        summary.addStretchText({12 + i * step, 7, step, 3.5}, TfrepDokladyDPH::tr(totals[i].caption),
                               kPfdSmall, Qt::AlignRight);
        summary
            .addText({12 + i * step, 12, step, 3.5}, MoneyText(t[totals[i].amount]), kPfdSmallBold,
                     Qt::AlignRight)
            .name = QStringLiteral("celkem_") + QLatin1String(totals[i].name);
    }
    summary.addText({0, 17, width, 4}, TfrepDokladyDPH::tr("typ dokladu: F=faktura, S=stvrzenka, P=prodejka"),
                    kPfdText);
    report.addBand(summary);

    // The reader gathers the takings only for cash, so for the other forms this block would show
    // zeros.
    if (list.filter == PaymentCash) {
        ReportBand takings(ReportBandKind::Summary, 10, QStringLiteral("takings"));
        takings.addText({0, 0.5, 25, 4}, TfrepDokladyDPH::tr("Tržba v Kč: "), kPfdBold);
        takings.addText({25, 0.5, 20, 4}, AmountText(list.crowns, 9), kPfdBold, Qt::AlignRight).name =
            QStringLiteral("trzbaKc");
        takings.addText({0, 5, 25, 4}, TfrepDokladyDPH::tr("Tržba v Euro: "), kPfdBold);
        takings.addText({25, 5, 20, 4}, AmountText(list.euroCrowns, 9), kPfdBold, Qt::AlignRight).name =
            QStringLiteral("trzbaEuro");
        takings
            .addText({47, 5, 40, 4},
                     u'(' + AmountText(list.euros, 9).trimmed() + TfrepDokladyDPH::tr(" EUR)"), kPfdBold)
            .name = QStringLiteral("trzbaEur");
        report.addBand(takings);
    }

    // The VAT by rate; the rounding of the period goes into the zero rate's base.
    struct VatRow {
        // A row whose outsideVat is set shows a dash instead of a tax, and its total is the base
        // alone. The name becomes the middle part of the element names, as in
        // "dph_snizena_zaklad".
        const char* rate;
        double base, vat;
        bool outsideVat;
        const char* name;
    };
    // Receipts bring in money that carries no VAT in this table, and what invoices still owe is
    // taken off again: receipts of 500 and 300 outstanding give 200. The result is negative when
    // more is owed than was received.
    const double outside = t[PfPrijem] - t[PfNedoplatek];
    // The last row must repeat the terms of the rows above it. With a zero-rate base of 1000,
    // rounding of -0.40, a standard base of 2000 taxed 420 and 200 outside VAT, its base is
    // 3199.60, its tax 420 and its total 3619.60.
    const VatRow vatRows[] = {
        {QT_TRANSLATE_NOOP("karmo::TfrepDokladyDPH", "0%"), t[PfZaklad0] + t[PfHalire], t[PfDan0], false,
         "0"},
        {QT_TRANSLATE_NOOP("karmo::TfrepDokladyDPH", "snížená"), t[PfZaklad5], t[PfDan5], false, "snizena"},
        {QT_TRANSLATE_NOOP("karmo::TfrepDokladyDPH", "základní"), t[PfZaklad22], t[PfDan22], false,
         "zakladni"},
        {QT_TRANSLATE_NOOP("karmo::TfrepDokladyDPH", "mimo DPH"), outside, 0, true, "mimo"},
        {QT_TRANSLATE_NOOP("karmo::TfrepDokladyDPH", "CELKEM"),
         t[PfZaklad0] + t[PfHalire] + t[PfZaklad5] + t[PfZaklad22] + outside,
         t[PfDan0] + t[PfDan5] + t[PfDan22], false, "celkem"},
    };
    // The trailing blank keeps the figures off the right edge; the dash of the row outside VAT
    // carries the same blank so that it lines up with them.
    auto cell = [](double x) { return AmountText(x, 8) + u' '; };
    ReportBand vat(ReportBandKind::Summary, 5 + 4 * int(std::size(vatRows)) + 2, QStringLiteral("vat"));
    vat.addText({0, 0.5, 60, 4}, TfrepDokladyDPH::tr("Rozúčtování DPH"), kPfdBold);
    const double x[] = {0, 25, 50, 75};
    const QStringList heads{TfrepDokladyDPH::tr("sazba"), TfrepDokladyDPH::tr("základ"),
                            TfrepDokladyDPH::tr("částka DPH"), TfrepDokladyDPH::tr("celkem")};
    for (int c = 0; c < 4; ++c)
        vat.addText({x[c], 5, 25, 4}, heads[c], kPfdText, c == 0 ? Qt::AlignLeft : Qt::AlignRight);
    for (int r = 0; r < int(std::size(vatRows)); ++r) {
        // The rows start at 9, under the headings, and follow 4 apart, so the third one is at 9 +
        // 4 × 2 = 17.
        const VatRow& v = vatRows[r];
        const double y = 9 + 4 * r;
        const QString prefix = QStringLiteral("dph_") + QLatin1String(v.name) + u'_';
        vat.addText({x[0], y, 25, 4}, TfrepDokladyDPH::tr(v.rate), kPfdText).name =
            prefix + QStringLiteral("sazba");
        vat.addText({x[1], y, 25, 4}, cell(v.base), kPfdText, Qt::AlignRight).name =
            prefix + QStringLiteral("zaklad");
        vat.addText({x[2], y, 25, 4}, v.outsideVat ? QStringLiteral("- ") : cell(v.vat), kPfdText,
                    Qt::AlignRight)
            .name = prefix + QStringLiteral("dan");
        vat.addText({x[3], y, 25, 4}, cell(v.outsideVat ? v.base : v.base + v.vat), kPfdText, Qt::AlignRight)
            .name = prefix + QStringLiteral("celkem");
    }
    report.addBand(vat);

    ReportBand note(ReportBandKind::Summary, 9, QStringLiteral("note"));
    note.addStretchText(
            {0, 1, width, 4},
            TfrepDokladyDPH::tr(
                "V nulové sazbě DPH je zahrnut součet haléřových vyrovnání, příspěvků na státní "
                "zakázku a zahraniční fakturace bez DPH. Mimo DPH je zahrnut rozdíl součtu stvrzenek "
                "(doplatků) a součtu nedoplatků."),
            kPfdText)
        .name = QStringLiteral("poznamka");
    report.addBand(note);
    report.setPageFooter(ImprintPageFooter(session.ReportImprint, width));
    return report.layout();
}

// The common path of both report forms: it reads under the busy state, replaces a failed reading
// with an empty list and paints. The caller therefore gets a document in either case.
ReportDocument pfdBuild(Session& session, const QDate& from, const QDate& to, int filter, bool withVat,
                        const ReportProgress& progress) {
    session.ui.setBusy(true);
    auto list = ReadPaymentFormDocuments(session, from, to, filter, withVat, progress);
    session.ui.setBusy(false);
    if (!list) {
        // The failure was reported; the list prints its heading and empty sums.
        list = PaymentFormList{};
        // The painters need these fields even without documents: the filter picks the title and
        // decides on the takings, withVat picks the painter and the dates fill the heading. The
        // filter is put in range again because the reader's corrected copy was lost with the
        // failure.
        list->filter = pfdFilter(filter);
        list->withVat = withVat;
        list->from = from;
        list->to = to;
    }
    return PaintPaymentFormDocuments(session, *list);
}

}  // namespace

// The flag must be the one the list was read with, since it also decided the excluded series,
// where the case identification went and whether takings were gathered.
ReportDocument PaintPaymentFormDocuments(const Session& session, const PaymentFormList& list) {
    return list.withVat ? pfdPaintVat(session, list) : pfdPaintPlain(session, list);
}

ReportDocument TfrepDoklady::build(const ReportProgress& progress) {
    return pfdBuild(session_, from_, to_, PaymentFormFilter, false, progress);
}

ReportDocument TfrepDokladyDPH::build(const ReportProgress& progress) {
    return pfdBuild(session_, from_, to_, PaymentFormFilter, true, progress);
}

}  // namespace karmo
