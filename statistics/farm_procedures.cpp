/*
 * Sums the procedures booked to each herd in a period and prints them herd by herd, with a total
 * for each stable and each owner. The reading step runs first and gathers everything into memory;
 * the report then only lays out the list it was given and runs no query of its own. The herds come
 * in the order of the shared herd query, which keeps an owner's herds together, and the owner
 * headings and totals depend on that order.
 */
#include "statistics/farm_procedures.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {
using namespace list_fonts;

// An amount as the practice's reports print it: two decimals with the locale's decimal comma.
QString farmAmount(double x) {
    return FormatTwoDecimals(x).trimmed();
}
}  // namespace

// Grouping by name alone merges lines of different prices. Two at 200 in total and three at 330 in
// total become one row with count 5 and sum 530.
Sql FarmProceduresStatement(int patient, const ListPeriod& period) {
    Sql sql(
        QStringLiteral("SELECT nazev, SUM(pocet) AS suma1, SUM(celkem) AS suma2 FROM vykony "
                       "WHERE pacient = :pacient AND datum >= :od AND datum <= :do GROUP BY nazev"));
    sql.bind("pacient", patient).bind("od", period.start()).bind("do", period.end());
    return sql;
}

std::optional<QList<FarmHerdProcedures>> ReadFarmProcedures(Session& session, const ListPeriod& period) {
    // The herds are read completely before the first procedure query, so no query runs inside
    // another one's row loop.
    const std::optional<QList<HerdRecord>> herds = ReadHerds(session);
    if (!herds)
        return std::nullopt;
    QList<FarmHerdProcedures> result;
    result.reserve(herds->size());
    for (const HerdRecord& h : *herds) {
        // The entry starts with an empty procedure list, which is what a herd without any lines in
        // the period keeps.
        FarmHerdProcedures entry{h, {}};
        const bool ok = session.db.forEachRow(FarmProceduresStatement(h.patient, period), [&](const Row& r) {
            entry.procedures.append(
                {r.value("nazev").toString(), r.value("suma1").toDouble(), r.value("suma2").toDouble()});
            return true;
        });
        // One failed herd discards those already read, so the caller gets either the complete list
        // or nothing.
        if (!ok)
            return std::nullopt;
        result.append(std::move(entry));
    }
    return result;
}

ReportDocument TfrepChovyKal1::build(const ReportProgress& progress) {
    if (herds_.isEmpty())
        return {};
    Report report;
    const double width = report.contentWidth();
    report.addTitle(ListTitleBand(width, tr("Kalkulace úkonů na farmách"), period_));

    // Empty until the first herd, so that one always opens a heading, even if its owner id were 0.
    std::optional<int> owner;
    double ownerTotal = 0;
    // Prints the running total and resets it for the next owner. It must run before the next
    // heading is added. For herds of 100 and 50 under one owner and 20 under the next, the footers
    // show 150 and 20.
    const auto closeOwner = [&] {
        ReportBand footer(ReportBandKind::GroupFooter, 7, QStringLiteral("ownerFooter"));
        footer.addText({90, 1.5, 60, 4.5}, tr("Celkem za farmu:"), kBold, Qt::AlignRight);
        footer.addText({width - 30, 1.5, 30, 4.5}, farmAmount(ownerTotal), kBold, Qt::AlignRight).name =
            QStringLiteral("farma_celkem");
        report.addBand(footer);
        ownerTotal = 0;
    };
    for (const FarmHerdProcedures& entry : herds_) {
        const HerdRecord& h = entry.herd;
        if (owner != h.owner) {
            if (owner)
                closeOwner();
            owner = h.owner;
            ReportBand header(ReportBandKind::GroupHeader, 7, QStringLiteral("owner"));
            header.addText({0, 1.5, width, 4.5}, h.ownerText, kBold).name = QStringLiteral("chovatel");
            // An owner's herds over several pages: each page says whose they are.
            header.setRepeatsOnNewPage(true);
            report.addBand(header);
        }
        ReportBand detail(ReportBandKind::Detail, kHerdBlockHeight, QStringLiteral("herd"));
        // With false, the line of a second species appears only where the herd has one.
        AddHerdBlock(detail, h, false);
        report.addBand(detail);
        if (progress)
            progress(int(herds_.size()));

        double stableTotal = 0;
        for (const FarmProcedure& p : entry.procedures) {
            ReportBand row(ReportBandKind::Child, 4, QStringLiteral("procedure"));
            row.addText({15, 0, 120, 4}, p.name, kDetail).name = QStringLiteral("u_nazev");
            // The count is printed as a whole number with halves rounded away from zero, so 2.5
            // shows as 3. The amount beside it keeps its decimals.
            row.addText({135, 0, 20, 4}, QString::number(qRound64(p.count)), kDetail, Qt::AlignRight).name =
                QStringLiteral("u_pocet");
            row.addText({width - 30, 0, 30, 4}, farmAmount(p.total), kDetail, Qt::AlignRight).name =
                QStringLiteral("u_suma");
            report.addBand(row);
            stableTotal += p.total;
        }
        // A herd without procedures gets no stable total; it adds 0 to the owner's.
        if (!entry.procedures.isEmpty()) {
            ReportBand footer(ReportBandKind::Child, 6, QStringLiteral("stableFooter"));
            footer.addLine({width - 60, 0.5}, {width, 0.5});
            footer.addText({90, 1, 60, 4}, tr("Celkem za stáj:"), kText, Qt::AlignRight);
            footer.addText({width - 30, 1, 30, 4}, farmAmount(stableTotal), kText, Qt::AlignRight).name =
                QStringLiteral("staj_celkem");
            report.addBand(footer);
        }
        ownerTotal += stableTotal;
    }
    // The loop closes an owner only when another one follows, so the last is closed here. The
    // early return for an empty list guarantees that there is one.
    closeOwner();
    report.addBand(ReportBand(ReportBandKind::Summary, 1, QStringLiteral("summary")));
    report.setPageFooter(ListPageFooterUndated(session_, width));
    return std::move(report).layout();
}

}  // namespace karmo
