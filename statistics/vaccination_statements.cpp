/*
 * Queries the vaccination table for a period and turns the rows into two results: a printable
 * report of counts per vaccine with a summary by category, and a text file that lists single
 * vaccinations grouped by town. The report's build method runs both count statements itself and
 * carries on if either fails. The text file takes two steps: the user first picks a category and a
 * town, and the export then streams the matching rows into the file. A category travels through
 * the dialogs as its position in the list of names, and the SQL condition is chosen from that
 * number, so the two must stay in step.
 */
#include "statistics/vaccination_statements.h"

#include <array>

#include "core/base/interaction.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

using namespace list_fonts;

QString vaccField(const QSqlRecord& row, const char* name) {
    return row.value(QLatin1String(name)).toString();
}

// The condition of the category chosen in the town list: rabies and distemper include the
// vaccinations against both.
QString vaccCategoryCondition(int category) {
    // Index 2 takes the stored values 0, 1 and 2, so it is wider than the stored category 2 alone.
    // The entry for all categories has index 4 in the dialog and reaches the default branch, which
    // adds no condition and so also keeps rows with a null katpozv.
    switch (category) {
        case 0:
            return QStringLiteral(" AND (o.katpozv = 0 OR o.katpozv = 2)");
        case 1:
            return QStringLiteral(" AND (o.katpozv = 1 OR o.katpozv = 2)");
        case 2:
            return QStringLiteral(" AND o.katpozv < 3");
        case 3:
            return QStringLiteral(" AND o.katpozv = 3");
        default:
            return {};
    }
}

// A comparison with NULL is not true in SQL, so a plain comparison would drop owners whose town is
// null.
const QString kVaccTownColumn = QStringLiteral("COALESCE(m.obec, '')");

}  // namespace

// The order is binding: the report summary uses the position as the stored katpozv value, and the
// dialog result selects the SQL condition by it.
QStringList VaccinationCategoryNames() {
    return {VaccinationStatementTexts::tr("vzteklina"), VaccinationStatementTexts::tr("psinkový komp."),
            VaccinationStatementTexts::tr("vzteklina+psin.komp."), VaccinationStatementTexts::tr("ostatní")};
}

// COUNT on a column skips nulls, so vaccinations with a null popis form one group with the count
// 0.
Sql VaccineCountsStatement(const ListPeriod& period) {
    // Only what the practice gave at its own visits.
    return ListPeriodSql(period,
        QStringLiteral("SELECT popis, COUNT(popis) AS pocet FROM ockovani "
                       "WHERE datum >= :od AND datum <= :do AND pripad > 0 AND navsteva > 0 "
                       "GROUP BY popis ORDER BY popis"));
}

// Uses the same visit filter as the counts per vaccine, so both parts of the report draw on the
// same rows. The caller reads the columns by position: category first, then count.
Sql VaccinationCategoryCountsStatement(const ListPeriod& period) {
    return ListPeriodSql(period, QStringLiteral(
        "SELECT katpozv, COUNT(id) FROM ockovani "
        "WHERE datum >= :od AND datum <= :do AND pripad > 0 AND navsteva > 0 GROUP BY katpozv"));
}

// The category condition brings its own leading AND, so it can only follow an existing WHERE
// clause.
Sql VaccinationTownsStatement(const ListPeriod& period, int category) {
    return ListPeriodSql(period, QStringLiteral("SELECT DISTINCT m.obec FROM ockovani o JOIN pacient p ON o.pacient = p.id "
                           "JOIN majitel m ON p.majitel = m.id WHERE o.datum >= :od AND o.datum <= :do") +
            vaccCategoryCondition(category) + QStringLiteral(" ORDER BY 1"));
}

// Sorting by town first is what lets the export detect a new group by comparing neighbouring rows.
// The patient's name needs the alias pjmeno because the owner's column is also called jmeno.
Sql VaccinationsByTownStatement(const ListPeriod& period, int category, const ItemPattern& town) {
    Sql sql(QStringLiteral("SELECT m.prijmeni, m.jmeno, m.titul, m.ulice, m.cp, m.obec, p.druh, p.rasa, "
                           "p.jmeno AS pjmeno, p.RFID, p.LYSS, o.datum, o.popis FROM ockovani o "
                           "JOIN pacient p ON o.pacient = p.id JOIN majitel m ON p.majitel = m.id "
                           "WHERE o.datum >= :od AND o.datum <= :do") +
            vaccCategoryCondition(category) + QStringLiteral(" AND ") +
            town.condition(kVaccTownColumn, QStringLiteral("obec")) +
            QStringLiteral(" ORDER BY m.obec, m.prijmeni, m.jmeno, o.datum, o.id"));
    // The placeholder name must be the same one that was passed to the town condition above.
    town.bind(sql, QStringLiteral("obec"));
    sql.bind("od", period.start()).bind("do", period.end());
    return sql;
}

// ---- TfrepSkupVakcin ----

ReportDocument TfrepSkupVakcin::build(const ReportProgress&) {
    Report report;
    const double width = report.contentWidth();
    ReportBand title(ReportBandKind::Title, 14, QStringLiteral("title"));
    title.addText({0, 0, width, 6}, tr("Výkaz počtů vakcinací"), kTitle, Qt::AlignHCenter).name =
        QStringLiteral("titulek");
    title.addText({0, 7, width, 5}, period_.label(), kBold, Qt::AlignHCenter).name = QStringLiteral("obdobi");
    report.addTitle(title);
    ReportBand columns(ReportBandKind::ColumnHeader, 6, QStringLiteral("columns"));
    // The offsets and widths of these two headings are repeated in the detail bands; change them
    // together or the columns no longer line up.
    columns.addText({0, 0, 120, 4}, tr("Vakcinace"), kText).name = QStringLiteral("sloupec");
    columns.addText({130, 0, 30, 4}, tr("Počet"), kText, Qt::AlignRight).name = QStringLiteral("sloupec");
    columns.addLine({0, 5}, {width, 5});
    report.setColumnHeader(columns);

    session_.ui.setBusy(true);
    // If this query fails, the report is still produced, just without vaccine lines.
    if (const std::optional<Rows> rows = session_.db.select(VaccineCountsStatement(period_))) {
        for (const Row& r : *rows) {
            ReportBand detail(ReportBandKind::Detail, 4.5, QStringLiteral("vaccine"));
            detail.addText({0, 0, 120, 4}, vaccField(r, "popis"), kDetail).name = QStringLiteral("vakcina");
            detail
                .addText({130, 0, 30, 4}, QString::number(r.value("pocet").toLongLong()), kDetail,
                         Qt::AlignRight)
                .name = QStringLiteral("pocet");
            report.addBand(detail);
        }
    }
    // The summary by category; a failed statement leaves "-" in its place. Categories other than
    // 0 to 3 are not written by the system and count nowhere.
    QStringList lines{QStringLiteral("-")};
    if (const std::optional<Rows> rows = session_.db.select(VaccinationCategoryCountsStatement(period_))) {
        // The braces set all counters to zero, so a category without rows is printed as 0.
        std::array<long long, 4> counts{};
        for (const Row& r : *rows) {
            const QVariant category = r.value(0);
            // The null test is needed because toInt gives 0 for a null value, which would count
            // the row under the first category.
            if (!category.isNull() && category.toInt() >= 0 && category.toInt() <= 3)
                counts[category.toInt()] += r.value(1).toLongLong();
        }
        const QStringList names = VaccinationCategoryNames();
        lines = QStringList{QString(), tr("Souhrnný přehled:")};
        for (int i = 0; i < 4; ++i)
            lines << PadRight(u' ' + names[i], 22, u' ') + PadLeft(QString::number(counts[i]), 5, u' ');
    }
    session_.ui.setBusy(false);
    // Six lines give a height of 26, and the last one starts at 1 + 4 * 5 = 21 and ends at 25.
    // After a failed query the single line gives a height of 6.
    ReportBand summary(ReportBandKind::Summary, 4 * lines.size() + 2, QStringLiteral("summary"));
    // A fixed-pitch font is required, since the summary columns are aligned with spaces.
    const ReportFont courier{.family = QStringLiteral("Courier"), .size = 9};
    for (int i = 0; i < lines.size(); ++i)
        summary.addText({0, 1 + 4.0 * i, 120, 4}, lines[i], courier).name = QStringLiteral("souhrn");
    report.addBand(summary);
    report.setPageFooter(ListPageFooter(session_, width));
    // The layout consumes the report, so everything must be added before this point.
    return std::move(report).layout();
}

// ---- The vaccinations by town ----

std::optional<VaccinationTownChoice> AskVaccinationTown(Session& session, const ListPeriod& period) {
    const std::optional<Choice> category =
        AskChoice(session, VaccinationStatementTexts::tr("Seznam kategorií vakcínací"),
                  VaccinationStatementTexts::tr("Vyberte/zadejte kategorii"),
                  VaccinationCategoryNames() << VaccinationStatementTexts::tr("všechny"));
    // Only a category of the list goes on.
    if (!category || category->index < 0)
        return std::nullopt;
    // The busy state covers only the query and ends before the failure check, so neither the early
    // return nor the next dialog leaves it on.
    session.ui.setBusy(true);
    const std::optional<Rows> rows = session.db.select(VaccinationTownsStatement(period, category->index));
    session.ui.setBusy(false);
    if (!rows)
        return std::nullopt;
    QStringList towns;
    for (const Row& r : *rows)
        towns << r.value(0).toString();
    const std::optional<Choice> town =
        AskChoice(session, VaccinationStatementTexts::tr("Seznam obcí s provedením vakcínace"),
                  VaccinationStatementTexts::tr("Vyberte/zadejte obec"), towns);
    if (!town)
        return std::nullopt;
    // Unlike the category, a town need not come from the list: a negative index means the text was
    // typed, and it is then treated as a typed pattern.
    return VaccinationTownChoice{
        category->index, town->index >= 0 ? ItemPattern::picked(town->text) : ItemPattern::typed(town->text)};
}

// Returns false if the query, the saving or the opening of the file fails.
bool ExportVaccinationsByTown(Session& session, const ListPeriod& period,
                              const VaccinationTownChoice& choice) {
    TextReportFile file(session);
    const QList<TextColumn> columns{{VaccinationStatementTexts::tr("majitel"), 40},
                                    {VaccinationStatementTexts::tr("pacient"), 65},
                                    {VaccinationStatementTexts::tr("datum"), 10},
                                    {VaccinationStatementTexts::tr("vakcina"), 25}};
    QString titles = TextColumnTitles(columns);
    while (titles.endsWith(u' '))
        titles.chop(1);
    file.addLines({VaccinationStatementTexts::tr("Výkaz provedených vakcinací"),
                   VaccinationStatementTexts::tr("v období: ") + period.fileText(), QString(45, u'-'),
                   QString(), titles, TextColumnSeparator(columns) + u'|'});
    // Having no value marks the time before the first row, which an empty town name could not do,
    // as it can occur in the data.
    std::optional<QString> town;
    int count = 0;
    session.ui.setBusy(true);
    const bool ok = session.db.forEachRow(
        VaccinationsByTownStatement(period, choice.category, choice.town), [&](const Row& r) {
            const QString rowTown = vaccField(r, "obec");
            if (town != rowTown) {
                // A change of town closes the previous group first. With two rows for Brno and one
                // for Olomouc, the total 2 is written when the Olomouc row arrives, and the
                // counter starts again at 0.
                if (town) {
                    file.addLine(VaccinationStatementTexts::tr("celkem: ") + QString::number(count));
                    file.addLine(QStringLiteral(" "));
                }
                file.addLine(rowTown);
                town = rowTown;
                count = 0;
            }
            const QString owner =
                QStringList{vaccField(r, "prijmeni"), vaccField(r, "jmeno"), vaccField(r, "titul"),
                            vaccField(r, "ulice"), vaccField(r, "cp")}
                    .join(u' ');
            const QString animal = vaccField(r, "druh") + u' ' + vaccField(r, "rasa") + u' ' +
                                   vaccField(r, "pjmeno") + VaccinationStatementTexts::tr(" LYSS:") +
                                   vaccField(r, "LYSS") + u' ' + VaccinationStatementTexts::tr(" RFID:") +
                                   vaccField(r, "RFID");
            // The widths 40, 65, 10 and 25 repeat those of the column list above, and the date
            // format yields the 10 characters.
            file.addLine(PadRight(owner, 40, u' ') + u' ' + PadRight(animal, 65, u' ') + u' ' +
                         r.value("datum").toDate().toString(QStringLiteral("dd.MM.yyyy")) + u' ' +
                         PadRight(vaccField(r, "popis"), 25, u' '));
            ++count;
            return true;
        });
    session.ui.setBusy(false);
    // Leaving here skips the save, so a listing cut short by an error is not written out as if
    // complete.
    if (!ok)
        return false;
    // No later row closes the last group, so its total is added here. Without any rows this line
    // reports 0.
    file.addLine(VaccinationStatementTexts::tr("celkem: ") + QString::number(count));
    if (!file.save())
        return false;
    return ShellOpen(session, file.path());
}

}  // namespace karmo
