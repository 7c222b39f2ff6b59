/*
 * Produces two lists from the visits in navsteva: a printed report of planned next visits whose
 * case had no visit on that day, and a text file with one owner's visits in a period. Each has a
 * function that makes its SQL and a consumer that runs it. The report reads the full result before
 * it builds a band per row, while the text export writes a line as each row arrives. Filtering and
 * sorting are left to the SQL, and the text export depends on that order to separate the animals.
 */
#include "statistics/missed_visits.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"
#include "statistics/period_lists.h"

namespace karmo {

namespace {

using namespace list_fonts;

// An SQL NULL comes back as an empty string. QSqlRecord finds the first column of a given name,
// which is why the statements rename the animal's and the user's jmeno to pjmeno and ujmeno.
QString missedField(const QSqlRecord& row, const char* name) {
    return row.value(QLatin1String(name)).toString();
}

}  // namespace

// The planned time is cut to midnight and compared as a half-open day: for NextVisit 14.3. 15:30,
// a visit of the same case from 14.3. 00:00 up to, but not including, 15.3. 00:00 removes the row.
// Comparing with the planned time itself would miss a client who came earlier that day. The inner
// joins drop a visit that has no matching owner, animal or case.
Sql MissedVisitsStatement(const ListPeriod& period) {
    // The check that a visit of the case took place on the planned day is part of the statement:
    // one pass, and a planned visit is never printed on a check that failed.
    return ListPeriodSql(
        period,
        QStringLiteral(
            "SELECT n.pripad, n.NextVisit, m.prijmeni, m.jmeno, m.titul, m.ulice, m.cp, m.psc, m.obec, "
            "p.druh, "
            "p.rasa, p.barva, p.pohlavi, p.jmeno AS pjmeno, c.nazev AS dg "
            "FROM navsteva n JOIN majitel m ON n.majitel = m.id JOIN pacient p ON n.pacient = p.id "
            "JOIN pripady c ON n.pripad = c.id "
            "WHERE n.NextVisit >= :od AND n.NextVisit <= :do AND NOT EXISTS (SELECT 1 FROM navsteva v "
            "WHERE v.pripad = n.pripad AND v.Datum >= CAST(CAST(n.NextVisit AS DATE) AS TIMESTAMP) "
            "AND v.Datum < DATEADD(1 DAY TO CAST(CAST(n.NextVisit AS DATE) AS TIMESTAMP))) "
            "ORDER BY n.NextVisit, n.id"));
}

// Sorting by n.pacient first keeps the visits of one animal together, which ExportOwnerVisits
// needs for its blank lines; n.id settles visits with the same time. Both ends of the period are
// included.
Sql OwnerVisitsStatement(const ListPeriod& period, int ownerId) {
    Sql sql(QStringLiteral(
        "SELECT p.druh, p.rasa, p.jmeno AS pjmeno, n.pacient, n.Datum, n.c_vykony, n.c_leky, n.c_pzt, "
        "n.c_celkem, "
        "n.doklad, n.dodak, u.jmeno AS ujmeno FROM navsteva n JOIN pacient p ON n.pacient = p.id "
        "JOIN users u ON n.userID = u.id "
        "WHERE n.Datum >= :od AND n.Datum <= :do AND n.majitel = :majitel ORDER BY n.pacient, n.Datum, "
        "n.id"));
    sql.bind("od", period.start()).bind("do", period.end()).bind("majitel", ownerId);
    return sql;
}

// ---- TfrepNeprisli ----

ReportDocument TfrepNeprisli::build(const ReportProgress& progress) {
    Report report;
    const double width = report.contentWidth();
    report.addTitle(ListTitleBand(width, tr("Seznam nedostavených na návštěvu"), period_));
    const double x[] = {0, 20, 95, 150};
    ReportBand columns(ReportBandKind::ColumnHeader, 6, QStringLiteral("columns"));
    const QString captions[] = {tr("datum"), tr("majitel"), tr("pacient"), tr("pacient")};
    // A caption reaches to the start of the next column and the last one to the page width, so
    // moving a position in x resizes its neighbour too.
    for (int i = 0; i < 4; ++i)
        columns.addText({x[i], 0, (i < 3 ? x[i + 1] : width) - x[i], 4}, captions[i], kText).name =
            QStringLiteral("sloupec");
    columns.addLine({0, 5}, {width, 5});
    report.setColumnHeader(columns);

    session_.ui.setBusy(true);
    const std::optional<Rows> rows = session_.db.select(MissedVisitsStatement(period_));
    session_.ui.setBusy(false);
    if (rows) {
        for (const Row& r : *rows) {
            ReportBand detail(ReportBandKind::Detail, 4.5, QStringLiteral("visit"));
            detail
                .addText({x[0], 0, x[1] - x[0], 4},
                         r.value("NextVisit").toDate().toString(QStringLiteral("dd.MM.yyyy")), kDetail)
                .name = QStringLiteral("datum");
            // One unit less than the column, so that a long owner does not touch the animal: 95 -
            // 20 - 1 = 74.
            detail.addText({x[1], 0, x[2] - x[1] - 1, 4}, ListOwnerText(r), kDetail).name =
                QStringLiteral("majitel");
            detail
                .addText({x[2], 0, x[3] - x[2] - 1, 4},
                         missedField(r, "druh") + QStringLiteral(", ") + missedField(r, "rasa") +
                             QStringLiteral(", ") + missedField(r, "barva") + QStringLiteral(", ") +
                             missedField(r, "pohlavi") + QStringLiteral(", ") + missedField(r, "pjmeno"),
                         kDetail)
                .name = QStringLiteral("pacient");
            detail.addText({x[3], 0, width - x[3], 4}, missedField(r, "dg"), kDetail).name =
                QStringLiteral("pripad");
            report.addBand(detail);
            // The rows are all in memory by now, so the true total can be given with each one.
            if (progress)
                progress(int(rows->size()));
        }
    }
    return FinishListReport(report, session_, width);
}

// ---- The owner's visits ----

bool ExportOwnerVisits(Session& session, MainWindowServices& main, const ListPeriod& period) {
    ListStatusProgress progress(main, 0);
    progress.start();
    const tmajitel& owner = session.CurrentOwner;
    TextReportFile file(session);
    // The rows below are put together by hand and must follow these widths and this order. The
    // date format fills its 16 places exactly, and the nine columns with eight single spaces make
    // 140 + 8 = 148 characters when each text fits.
    const QList<TextColumn> columns{
        {OwnerVisitsTexts::tr("zvíře"), 30},       {OwnerVisitsTexts::tr("datum návštěvy"), 16},
        {OwnerVisitsTexts::tr("úkony"), 10, true}, {OwnerVisitsTexts::tr("leky"), 10, true},
        {OwnerVisitsTexts::tr("PZT"), 10, true},   {OwnerVisitsTexts::tr("celkem"), 10, true},
        {OwnerVisitsTexts::tr("doklad"), 12},      {OwnerVisitsTexts::tr("dod.list"), 12},
        {OwnerVisitsTexts::tr("ošetřil"), 30}};
    QStringList titles;
    for (const TextColumn& c : columns)
        titles << (c.alignRight ? PadLeft(c.title, c.width, u' ') : PadRight(c.title, c.width, u' '));
    QString header = titles.join(u' ');
    // The last title is padded to its column's 30 places; the padding is cut off the end of the
    // heading.
    while (header.endsWith(u' '))
        header.chop(1);
    StartTextList(session, file,
                  {OwnerVisitsTexts::tr("Seznam návštěv pro ") + owner.Surname + u' ' + owner.FirstName +
                       u' ' + owner.Town + u' ' + owner.Street + u' ' + owner.HouseNo,
                   OwnerVisitsTexts::tr("za období: ") + period.fileText(), QString(), header,
                   TextColumnSeparator(columns) + u'|'});
    session.ui.setBusy(true);
    std::optional<QString> animal;
    // With nobody selected the owner's id is 0 and nothing is listed.
    const bool ok = session.db.forEachRow(OwnerVisitsStatement(period, owner.Id), [&](const Row& r) {
        // The full description is compared, not the one padded for the column. For the first row
        // `animal` is still empty, so no blank line follows the heading.
        const QString text =
            missedField(r, "druh") + u' ' + missedField(r, "rasa") + u' ' + missedField(r, "pjmeno");
        // Two animals of the same description run together.
        if (animal && *animal != text)
            file.addLine();
        animal = text;
        QStringList amounts;
        // The order has to match the four amount columns above: úkony, leky, PZT, celkem.
        for (const char* name : {"c_vykony", "c_leky", "c_pzt", "c_celkem"})
            amounts << FormatFixed(10, 2, r.value(QLatin1String(name)).toDouble());
        file.addLine(PadRight(text, 30, u' ') + u' ' +
                     r.value("Datum").toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")) + u' ' +
                     amounts.join(u' ') + u' ' + PadRight(missedField(r, "doklad"), 12, u' ') + u' ' +
                     PadRight(missedField(r, "dodak"), 12, u' ') + u' ' +
                     PadRight(missedField(r, "ujmeno"), 30, u' '));
        return true;
    });
    session.ui.setBusy(false);
    // Placed before the check of `ok`, so that the user's name returns to the status bar after a
    // failed statement as well.
    progress.restoreUser();
    if (!ok)
        return false;
    return file.finish(OwnerVisitsTexts::tr("Seznam návštěv byl uložen do souboru ") +
                       ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

}  // namespace karmo
