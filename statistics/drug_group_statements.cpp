/*
 * Turns the drug lines of a period into printed reports: one sums the amounts per drug group, the
 * others list the applications of a single group. Each build follows the same path: it sets the
 * title and column heads, runs its statement through one shared reader, adds one detail band per
 * row and lays the pages out. The statements are free functions that take the period and ids as
 * values, so they need no report object. The two lists of one group depend on the group number and
 * name their caller sets before build, and one of them also on the owner and animal current in the
 * session.
 */
#include "statistics/drug_group_statements.h"

#include <QLocale>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/routines/drug_groups.h"
#include "statistics/period_lists.h"

namespace karmo {

namespace {

using namespace list_fonts;

// A NULL or a column that is not in the row reads as an empty string. In the texts joined below, a
// gap therefore still leaves its separators, as in "pes, , black".
QString drugGroupField(const QSqlRecord& row, const char* name) {
    return row.value(QLatin1String(name)).toString();
}

// A period report's statement read whole; the progress advances per row laid out. A failed
// statement (reported) leaves the report with its heads alone.
std::optional<Rows> drugGroupRows(Session& session, const Sql& sql) {
    // The busy state covers the query alone. The rows come back held in memory, so the layout that
    // follows no longer needs the database.
    session.ui.setBusy(true);
    std::optional<Rows> rows = session.db.select(sql);
    session.ui.setBusy(false);
    return rows;
}

// The column titles of a group statement, printed once before the first row.
ReportBand drugGroupColumns(double width, const QStringList& titles, const QList<double>& x,
                            const QList<bool>& right) {
    // The three lists run in parallel: title i starts at x[i] and takes its alignment from
    // right[i]. Both x and right must therefore have at least as many entries as titles.
    ReportBand band(ReportBandKind::ColumnHeader, 6, QStringLiteral("columns"));
    for (int i = 0; i < titles.size(); ++i) {
        // A box stops 2 short of the next column, and the last one runs to the right edge. With x
        // = {0, 12, 32, 110} the first title spans 0 to 10 and the last 110 to width.
        const double end = i + 1 < x.size() ? x[i + 1] - 2 : width;
        band.addText({x[i], 0, end - x[i], 4}, titles[i], kText, right[i] ? Qt::AlignRight : Qt::AlignLeft)
            .name = QStringLiteral("sloupec");
    }
    band.addLine({0, 5}, {width, 5});
    return band;
}

// The first two cells of an application: its number and its date.
void addNumberAndDate(ReportBand& detail, const QList<double>& x, int number, const Row& r) {
    // The number ends 2 before the date column, the same gap its title leaves, so that both
    // right-aligned texts meet at one edge. Reads x[0] to x[2], so a report using this helper
    // needs at least three columns.
    detail.addText({x[0], 0, x[1] - x[0] - 2, 4}, QString::number(number), kDetail, Qt::AlignRight).name =
        QStringLiteral("cislo");
    detail
        .addText({x[1], 0, x[2] - x[1], 4}, r.value("datum").toDate().toString(QStringLiteral("dd.MM.yyyy")),
                 kDetail)
        .name = QStringLiteral("datum");
}

}  // namespace

// GROUP BY 1 and ORDER BY 1 mean the first selected expression, the COALESCE, and not the raw
// column. Lines of 5 with NULL and 7 with 0 thus give a single row 0 with 12, which sorts before
// the positive group numbers. Both ends of the period are included.
Sql DrugConsumptionStatement(const ListPeriod& period) {
    // A line without a group (NULL or 0) counts in the one row of no group.
    return ListPeriodSql(
        period, QStringLiteral("SELECT COALESCE(skupina, 0) AS skupina, SUM(celkem) AS suma FROM leky "
                               "WHERE datum >= :od AND datum <= :do GROUP BY 1 ORDER BY 1"));
}

// The inner joins drop a line whose owner or animal record is gone, so this list can be shorter
// than the lines summed for the group. Owner and animal both have a column jmeno; the animal's is
// renamed pjmeno so that reading by name finds the right one.
Sql DrugGroupApplicationsStatement(const ListPeriod& period, int group) {
    Sql sql(QStringLiteral(
        "SELECT l.nazev, l.datum, l.sarze, l.pocet, l.jednotka, m.prijmeni, m.jmeno, m.titul, m.ulice, m.cp, "
        "m.psc, m.obec, p.druh, p.rasa, p.barva, p.pohlavi, p.jmeno AS pjmeno "
        "FROM leky l JOIN majitel m ON l.majitel = m.id JOIN pacient p ON l.pacient = p.id "
        "WHERE l.skupina = :skup AND l.datum >= :od AND l.datum <= :do ORDER BY l.nazev, l.datum"));
    sql.bind("skup", group).bind("od", period.start()).bind("do", period.end());
    return sql;
}

// Needs no joins, because the report prints the owner and the animal once in its title from the
// session's current records. Both ids must match, so a line booked to the same animal under
// another owner is not listed.
Sql DrugGroupPatientStatement(const ListPeriod& period, int group, int ownerId, int patientId) {
    Sql sql(
        QStringLiteral("SELECT nazev, datum, sarze, pocet, jednotka FROM leky "
                       "WHERE skupina = :skup AND datum >= :od AND datum <= :do "
                       "AND majitel = :majitel AND pacient = :pacient ORDER BY nazev, datum"));
    sql.bind("skup", group)
        .bind("od", period.start())
        .bind("do", period.end())
        .bind("majitel", ownerId)
        .bind("pacient", patientId);
    return sql;
}

// ---- TfrepSkupLeku ----

ReportDocument TfrepSkupLeku::build(const ReportProgress&) {
    // The progress callback is unused here: the result has at most one row per group number and is
    // short.
    Report report;
    const double width = report.contentWidth();
    report.addTitle(ListTitleBand(width, tr("Spotřeba léků dle skupin"), period_));
    ReportBand columns(ReportBandKind::ColumnHeader, 6, QStringLiteral("columns"));
    columns.addText({0, 0, 120, 4}, tr("Skupina léků"), kText).name = QStringLiteral("sloupec");
    // The amounts are placed from the right edge, so the title and the sums below share the box
    // from width - 60 to width. The currency symbol comes from the default locale and only labels
    // the column; the sums are not converted.
    columns
        .addText({width - 60, 0, 60, 4}, tr("Spotřeba v ") + QLocale().currencySymbol(), kText,
                 Qt::AlignRight)
        .name = QStringLiteral("sloupec");
    columns.addLine({0, 5}, {width, 5});
    report.setColumnHeader(columns);

    // A failed query skips just the detail rows. The summary and footer are still added, so the
    // document is laid out either way.
    if (const std::optional<Rows> rows = drugGroupRows(session_, DrugConsumptionStatement(period_))) {
        for (const Row& r : *rows) {
            const int group = r.value("skupina").toInt();
            ReportBand detail(ReportBandKind::Detail, 5, QStringLiteral("group"));
            // A number that is no group prints as the number, so that its amount is not lost.
            const QString name =
                group >= 0 && group <= kDrugGroupCount ? DrugGroupName(group) : QString::number(group);
            detail.addText({0, 0, 120, 4.5}, name, kText).name = QStringLiteral("skupina");
            detail
                .addText({width - 60, 0, 60, 4.5}, ListAmount(r.value("suma").toDouble()), kText,
                         Qt::AlignRight)
                .name = QStringLiteral("suma");
            report.addBand(detail);
        }
    }
    ReportBand summary(ReportBandKind::Summary, 5, QStringLiteral("summary"));
    summary.addText({0, 0, 10, 4}, QStringLiteral("."), kText);
    report.addBand(summary);
    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    // The boxes join without overlapping: the imprint covers 20 to width - 40, the page label
    // width - 40 to width - 16, and the number starts at width - 15.
    footer.addText({20, 1.5, width - 60, 4}, session_.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    footer.addText({width - 40, 1.5, 24, 4}, tr("Strana:"), kSmall, Qt::AlignRight);
    footer.addPageNumber({width - 15, 1.5, 15, 4}, QStringLiteral("%1"), kSmall, Qt::AlignRight).name =
        QStringLiteral("strana");
    report.setPageFooter(footer);
    // Laying out consumes the report, so every band and the footer must be in place before this
    // line.
    return std::move(report).layout();
}

// ---- TfrepSkupLekuD ----

ReportDocument TfrepSkupLekuD::build(const ReportProgress& progress) {
    // GroupNo chooses the rows and GroupName only appears in the title. Nothing here ties the two
    // together, so the caller has to set a matching pair.
    Report report;
    const double width = report.contentWidth();
    report.addTitle(ListTitleBand(width, tr("Seznam aplikací léčiv skupiny ") + GroupName, period_));
    // Owner and animal head the third and fourth columns but are printed on the second line of
    // each application. The drug text on the first line runs across both columns.
    const QList<double> x{0, 12, 32, 110};
    report.setColumnHeader(drugGroupColumns(width, {tr("číslo"), tr("datum"), tr("majitel"), tr("pacient")},
                                            x, {true, false, false, false}));

    if (const std::optional<Rows> rows =
            drugGroupRows(session_, DrugGroupApplicationsStatement(period_, GroupNo))) {
        // The number counts printed rows and is not stored anywhere, so the same application can
        // get another number when the period changes.
        int number = 0;
        for (const Row& r : *rows) {
            ++number;
            // Two lines of text, at 0 and at 4.5 and each 4 high, fill the 8.5 of the band. Moving
            // the second line down means raising this height too.
            ReportBand detail(ReportBandKind::Detail, 8.5, QStringLiteral("application"));
            addNumberAndDate(detail, x, number, r);
            // QString::number prints no trailing zeros and uses a decimal point whatever the
            // locale. A quantity of 2.0 with batch A12 and unit ml reads "name, č.š.A12, 2xml",
            // and 2.5 reads "2.5xml".
            detail
                .addText({x[2], 0, width - x[2], 4},
                         drugGroupField(r, "nazev") + tr(", č.š.") + drugGroupField(r, "sarze") +
                             QStringLiteral(", ") + QString::number(r.value("pocet").toDouble()) + u'x' +
                             drugGroupField(r, "jednotka"),
                         kDetail)
                .name = QStringLiteral("popis");
            detail.addText({x[2], 4.5, x[3] - x[2] - 2, 4}, ListOwnerText(r), kSmall).name =
                QStringLiteral("majitel");
            detail
                .addText({x[3], 4.5, width - x[3], 4},
                         drugGroupField(r, "druh") + QStringLiteral(", ") + drugGroupField(r, "rasa") +
                             QStringLiteral(", ") + drugGroupField(r, "barva") + QStringLiteral(", ") +
                             drugGroupField(r, "pohlavi") + QStringLiteral(", ") +
                             drugGroupField(r, "pjmeno"),
                         kSmall)
                .name = QStringLiteral("pacient");
            report.addBand(detail);
            // Called once per row with the total, not with the position; the receiver has to count
            // the calls itself. An empty callback must be skipped, since calling it would throw.
            if (progress)
                progress(int(rows->size()));
        }
    }
    return FinishListReport(report, session_, width);
}

// ---- TfrepSkupLekuP ----

ReportDocument TfrepSkupLekuP::build(const ReportProgress&) {
    Report report;
    const double width = report.contentWidth();
    // References, not copies: the title and the query read the same selection, so the heading
    // names the animal whose lines are listed.
    const tmajitel& owner = session_.CurrentOwner;
    const tpacient& patient = session_.CurrentPatient;
    ReportBand title = ListTitleBand(width, tr("Seznam aplikací léčiv skupiny ") + GroupName, period_);
    // The old height is kept before the band grows, because it is where the added lines start: the
    // owner at y, the animal at y + 5, both within the extra 10.
    const double y = title.height();
    title.setHeight(y + 10);
    title.addText({0, y, 20, 4}, tr("majitel:"), kText);
    title
        .addText({20, y, width - 20, 4},
                 ListLeftTrimmed(owner.Surname + u' ' + owner.FirstName + u' ' + owner.Title +
                                 QStringLiteral(", ") + owner.Street + u' ' + owner.HouseNo +
                                 QStringLiteral(", ") + owner.PostCode + u' ' + owner.Town),
                 kText)
        .name = QStringLiteral("majitel");
    title.addText({0, y + 5, 20, 4}, tr("pacient:"), kText);
    // A herd has no colour and no sex.
    const QStringList animal =
        patient.Species == QStringLiteral("chov")
            ? QStringList{patient.Species, patient.Breed, patient.Name}
            : QStringList{patient.Species, patient.Breed, patient.Colour, patient.Sex, patient.Name};
    title.addText({20, y + 5, width - 20, 4}, animal.join(QStringLiteral(", ")), kText).name =
        QStringLiteral("pacient");
    report.addTitle(title);
    // The cells below use the same positions, so a column moves together with its title. The
    // quantity, for example, spans 140 to 163 in both, right-aligned.
    const QList<double> x{0, 12, 32, 110, 140, 165};
    report.setColumnHeader(drugGroupColumns(
        width, {tr("číslo"), tr("datum"), tr("lék / preparát"), tr("šarže"), tr("množství"), tr("jednotka")},
        x, {true, false, false, false, true, false}));

    // With nobody selected in the card index the ids are 0 and nothing is listed.
    if (const std::optional<Rows> rows =
            drugGroupRows(session_, DrugGroupPatientStatement(period_, GroupNo, owner.Id, patient.Id))) {
        int number = 0;
        for (const Row& r : *rows) {
            ++number;
            ReportBand detail(ReportBandKind::Detail, 4.5, QStringLiteral("application"));
            addNumberAndDate(detail, x, number, r);
            detail.addText({x[2], 0, x[3] - x[2] - 2, 4}, drugGroupField(r, "nazev"), kDetail).name =
                QStringLiteral("lek");
            detail.addText({x[3], 0, x[4] - x[3] - 2, 4}, drugGroupField(r, "sarze"), kDetail).name =
                QStringLiteral("sarze");
            detail
                .addText({x[4], 0, x[5] - x[4] - 2, 4}, ListAmount(r.value("pocet").toDouble()), kDetail,
                         Qt::AlignRight)
                .name = QStringLiteral("mnozstvi");
            detail.addText({x[5], 0, width - x[5], 4}, drugGroupField(r, "jednotka"), kDetail).name =
                QStringLiteral("jednotka");
            report.addBand(detail);
        }
    }
    return FinishListReport(report, session_, width);
}

}  // namespace karmo
