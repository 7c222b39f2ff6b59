/*
 * Turns the records of a period into three printed lists (unbilled visits, vaccinations, drug
 * applications) and a spreadsheet of the drug applications. A statement function supplies sorted
 * rows, and each consumer starts a new group whenever the sort key changes, so the ORDER BY
 * clauses and the grouping code must be changed together. The reports set title, footer and any
 * column header first, then switch to laying out as added, and only then pass bands on from
 * forRows. If the read fails they return an empty document. The printed drug list and the
 * spreadsheet share one statement, the former reading it by position and the latter by name.
 */
#include "statistics/period_lists.h"

#include <QStringBuilder>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/output/output_files.h"
#include "core/output/spreadsheet_writer.h"

namespace karmo {

namespace {

using namespace list_fonts;

// A lookup by name for the lists that don't use column positions. An SQL NULL gives an empty
// string, and letter case in the name does not matter to QSqlRecord.
QString listField(const QSqlRecord& row, const char* name) {
    return row.value(QLatin1String(name)).toString();
}

// The columns of kOwnerColumns, counted from the first of them.
enum class OwnerColumn {
    // The order must stay that of kOwnerColumns, since the value is added to the position of the
    // first owner column. That list ends with p.dead, which has no entry here and is read by name
    // in the spreadsheet.
    Surname,
    FirstName,
    Title,
    Street,
    HouseNumber,
    Postcode,
    Town,
    Species,
    Breed,
    Colour,
    Sex,
    AnimalName,
    Rfid
};

// The columns of DrugApplicationsStatement and VaccinationsStatement, read by position: a year's
// list reads a hundred thousand rows, and a lookup by name compares the names of the row's columns
// for every value. The owner's columns follow the list's own.
enum DrugColumn {
    // Must match the SELECT of DrugApplicationsStatement: seven columns of its own, 0 to 6, then
    // the owner's from 7. A column added before kOwnerColumns there needs an entry here before
    // kDrugOwner.
    kDrugName,
    kDrugDate,
    kDrugCount,
    kDrugUnit,
    kDrugBatch,
    kDrugHerdAnimal,
    kDrugCase,
    kDrugOwner
};
// Two columns of the list's own, so the owner's begin at 2 and the town, for example, is column 2
// + 6 = 8.
enum VaccinationColumn { kVaccine, kVaccinationDate, kVaccinationOwner };

// The owner and animal fields of a row read by position, kOwnerColumns beginning at `first`.
struct OwnerFields {
    // Only a reference to the row is held, so an OwnerFields must not outlive the callback that
    // received the row.
    const QSqlRecord& row;
    int first;
    QString operator()(OwnerColumn column) const { return row.value(first + int(column)).toString(); }
};

// The owner's line (ListOwnerText) from the fields `field` gives, made in one piece.
template <class Field>
QString ownerLine(const Field& field) {
    using enum OwnerColumn;
    // The separators are put in whether or not a field is filled: without a title, the name is
    // followed by a space, then the comma.
    const QLatin1StringView comma(", ");
    return ListLeftTrimmed(field(Surname) % u' ' % field(FirstName) % u' ' % field(Title) % comma %
                           field(Street) % u' ' % field(HouseNumber) % comma % field(Postcode) % u' ' %
                           field(Town));
}

// The animal: species, breed, colour, sex and name, then `more`.
QString animalText(const OwnerFields& field, const QString& more = {}) {
    using enum OwnerColumn;
    // Empty fields keep their commas, so an animal with no colour recorded shows two commas in a
    // row, and the name is always the fifth part.
    const QLatin1StringView comma(", ");
    return field(Species) % comma % field(Breed) % comma % field(Colour) % comma % field(Sex) % comma %
           field(AnimalName) % more;
}

// A group header that repeats nothing of the detail: the group's name.
ReportBand groupHeader(double width, const QString& text, const ReportFont& font, const QString& name) {
    ReportBand band(ReportBandKind::GroupHeader, 6, QStringLiteral("group"));
    band.addText({0, 1, width, 4.5}, text, font).name = name;
    return band;
}

// The owner and animal of a list's row, in the order of OwnerColumn.
const QString kOwnerColumns = QStringLiteral(
    "m.prijmeni, m.jmeno, m.titul, m.ulice, m.cp, m.psc, m.obec, p.druh, p.rasa, p.barva, p.pohlavi, "
    "p.jmeno AS pjmeno, p.rfid, p.dead");

// Hands each row of the report's statement to `fn` as the statement delivers it, so that the
// report's layout thread lays out the bands while the rest is fetched; the progress counts the
// rows without a total, which is known only after the last one. False when the statement failed,
// also after some rows (reported): the report then shows nothing, as its pages would pass for the
// whole period's.
bool forRows(Session& session, const Sql& sql, const ReportProgress& progress,
             const std::function<void(const Row&)>& fn) {
    // The callback always returns true: `fn` has no means of stopping the read early, and only the
    // database can make the result false.
    return session.db.forEachRow(sql, [&](const Row& row) {
        fn(row);
        // A report may be built without a progress callback, and calling an empty std::function
        // would throw.
        if (progress)
            progress(kReportTotalUnknown);
        return true;
    });
}

}  // namespace

QString ListOwnerText(const QSqlRecord& row) {
    // Indexed by OwnerColumn, from Surname to Town. ownerLine asks for no field beyond Town; if it
    // did, this array would have to grow with it, or the index would run past its end.
    static const char* const names[] = {"prijmeni", "jmeno", "titul", "ulice", "cp", "psc", "obec"};
    return ownerLine([&row](OwnerColumn column) { return listField(row, names[int(column)]); });
}

// A visit counts as unbilled when its doklad is NULL or empty. Visits with a zero total are left
// out, and so are those with a NULL total, because a comparison with NULL is not true in SQL.
// Sorting by userID before the date lets TfrepNeUcet total each user in a single pass.
Sql UnbilledVisitsStatement(const ListPeriod& period) {
    return ListPeriodSql(period, QStringLiteral(
        "SELECT n.datum, n.userID, n.c_leky, n.c_vykony, n.c_pzt, n.c_celkem, m.prijmeni, m.jmeno, p.druh, "
        "p.rasa, p.jmeno AS pjmeno, c.nazev AS dg, u.jmeno AS ujmeno "
        "FROM navsteva n JOIN majitel m ON n.majitel = m.id JOIN pacient p ON n.pacient = p.id "
        "JOIN pripady c ON n.pripad = c.id JOIN users u ON n.userID = u.id "
        "WHERE (n.doklad IS NULL OR n.doklad = '') AND n.datum >= :od AND n.datum <= :do AND n.c_celkem <> 0 "
        "ORDER BY n.userID, n.datum"));
}

Sql VaccinationsStatement(const ListPeriod& period, const ItemPattern& pattern) {
    // The owner is found through the animal.
    Sql sql(QStringLiteral("SELECT o.popis, o.datum, ") + kOwnerColumns +
            QStringLiteral(
                " FROM ockovani o JOIN pacient p ON o.pacient = p.id JOIN majitel m ON p.majitel = m.id "
                "WHERE ") +
            pattern.condition(QStringLiteral("o.popis")) +
            QStringLiteral(" AND o.datum >= :od AND o.datum <= :do ORDER BY o.popis, o.datum"));
    // The condition's text went into the SQL above and its values go in here; the two calls have
    // to use the same pattern.
    pattern.bind(sql);
    sql.bind("od", period.start()).bind("do", period.end());
    return sql;
}

// The owner is joined through the application's own l.majitel, unlike the vaccinations, which go
// through the animal. The inner joins leave out an application without a matching owner, animal or
// case. Sorting by l.nazev first is what keeps the groups of TfrepLeky whole.
Sql DrugApplicationsStatement(const ListPeriod& period, const ItemPattern& pattern) {
    Sql sql(
        QStringLiteral("SELECT l.nazev, l.datum, l.pocet, l.jednotka, l.sarze, l.kus, c.ident, ") +
        kOwnerColumns +
        QStringLiteral(" FROM leky l JOIN majitel m ON l.majitel = m.id JOIN pacient p ON l.pacient = p.id "
                       "JOIN pripady c ON l.pripad = c.id WHERE ") +
        pattern.condition(QStringLiteral("l.nazev")) +
        QStringLiteral(" AND l.datum >= :od AND l.datum <= :do ORDER BY l.nazev, l.datum"));
    pattern.bind(sql);
    sql.bind("od", period.start()).bind("do", period.end());
    return sql;
}

// ---- TfrepNeUcet ----

ReportDocument TfrepNeUcet::build(const ReportProgress& progress) {
    Report report;
    const double width = report.contentWidth();
    ReportBand title(ReportBandKind::Title, 24, QStringLiteral("title"));
    title.addText({0, 0, width, 6}, tr("Seznam nevyúčtovaných návštěv"), kTitle, Qt::AlignHCenter).name =
        QStringLiteral("titulek");
    title.addText({0, 7, width, 4}, tr("pro"), kSmall, Qt::AlignHCenter);
    title
        .addText({0, 11, width, 5},
                 session_.CurrentUser.PracticeName + tr(" IČ:") + session_.CurrentUser.PracticeCompanyId,
                 kBold, Qt::AlignHCenter)
        .name = QStringLiteral("licence");
    title.addText({0, 17, width, 5}, period_.label(), kBold, Qt::AlignHCenter).name =
        QStringLiteral("obdobi");
    report.addTitle(title);
    report.setPageFooter(ListPageFooter(session_, width));
    // Called once the title and footer are set and before the first band is added, as the layout
    // runs while rows are still arriving.
    report.layOutAsAdded();

    // Columns: date, owner, animal, diagnosis, drugs, procedures, other, total.
    const double x[] = {0, 27, 62, 102, 130, 147, 164, 181};
    // The amount columns are 17 apart, so a width of 16 leaves a gap of 1 between right-aligned
    // figures.
    const double amountWidth = 16;
    // The amounts' names are made once: every line of a year's list names its four amounts.
    using AmountNames = std::array<QString, 4>;
    const auto amountNames = [](const QString& prefix) {
        // The order drugs, procedures, other, total is shared by these names, the captions,
        // `values` and both arrays of sums. They are linked by index alone, so a change of order
        // must be made in all of them.
        static const char* const fields[] = {"leky", "vykony", "pzt", "celkem"};
        AmountNames names;
        for (int i = 0; i < 4; ++i)
            names[i] = prefix + QLatin1String(fields[i]);
        return names;
    };
    const AmountNames visitAmounts = amountNames(QStringLiteral("v_"));
    const AmountNames userAmounts = amountNames(QStringLiteral("u_"));
    const AmountNames sumAmounts = amountNames(QStringLiteral("s_"));
    const auto amounts = [&](ReportBand& band, double y, const double(&values)[4], const ReportFont& font,
                             const AmountNames& names) {
        for (int i = 0; i < 4; ++i)
            band.addText({x[4 + i], y, amountWidth, 4}, ListAmount(values[i]), font, Qt::AlignRight).name =
                names[i];
    };

    const Sql sql = UnbilledVisitsStatement(period_);

    double userSums[4] = {0, 0, 0, 0};
    double totals[4] = {0, 0, 0, 0};
    // Empty until the first row, so that even a userID of 0 opens a group and no footer is printed
    // ahead of the first header.
    std::optional<int> user;
    // Prints the sums of the user just finished, then clears them for the next one; `totals` is
    // left alone. It must run before the next user's header is added, or the footer would land in
    // the wrong group.
    const auto closeUser = [&] {
        ReportBand footer(ReportBandKind::GroupFooter, 6, QStringLiteral("userFooter"));
        footer.addLine({x[4], 0.5}, {width, 0.5});
        footer.addText({x[3], 1, x[4] - x[3], 4}, tr("Uživatel celkem:"), kText);
        amounts(footer, 1, userSums, kText, userAmounts);
        report.addBand(std::move(footer));
        std::fill(std::begin(userSums), std::end(userSums), 0.0);
    };
    session_.ui.setBusy(true);
    const bool read = forRows(session_, sql, progress, [&](const Row& r) {
        const int rowUser = r.value("userID").toInt();
        // For the user ids 3, 3, 5 the bands are: header 3, two visits, footer 3, header 5, one
        // visit. The footer of 5 has no following row to trigger it and is added after the read.
        if (user != rowUser) {
            if (user)
                closeUser();
            user = rowUser;
            ReportBand header(ReportBandKind::GroupHeader, 11, QStringLiteral("user"));
            header.addText({0, 1, width, 4.5}, listField(r, "ujmeno"), kBold).name =
                QStringLiteral("uzivatel");
            const QString captions[] = {tr("datum"), tr("přijmout od"), tr("pacient"), tr("dg"),
                                        tr("léky"),  tr("úkony"),       tr("ostatní"), tr("celkem")};
            // The four text captions stretch to the next column, while the amounts have the fixed
            // width and the right alignment of the figures below them.
            for (int i = 0; i < 8; ++i)
                header.addText({x[i], 6, i < 4 ? x[i + 1] - x[i] : amountWidth, 4}, captions[i], kText,
                               i < 4 ? Qt::AlignLeft : Qt::AlignRight);
            header.addLine({0, 10.5}, {width, 10.5});
            report.addBand(std::move(header));
        }
        const double values[4] = {r.value("c_leky").toDouble(), r.value("c_vykony").toDouble(),
                                  r.value("c_pzt").toDouble(), r.value("c_celkem").toDouble()};
        ReportBand detail(ReportBandKind::Detail, 4.5, QStringLiteral("visit"));
        // Room for the eight texts of the line: four descriptive ones and four amounts.
        detail.reserve(8);
        detail.addText({x[0], 0, x[1] - x[0], 4},
                       r.value("datum").toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")), kDetail);
        detail
            .addText({x[1], 0, x[2] - x[1], 4}, listField(r, "prijmeni") + u' ' + listField(r, "jmeno"),
                     kDetail)
            .name = QStringLiteral("majitel");
        detail.addText({x[2], 0, x[3] - x[2], 4},
                       listField(r, "druh") + u' ' + listField(r, "rasa") + u' ' + listField(r, "pjmeno"),
                       kDetail);
        detail.addText({x[3], 0, x[4] - x[3], 4}, listField(r, "dg"), kDetail);
        amounts(detail, 0, values, kDetail, visitAmounts);
        report.addBand(std::move(detail));
        // The total column is added up from c_celkem by itself and not computed from the other
        // three amounts.
        for (int i = 0; i < 4; ++i) {
            userSums[i] += values[i];
            totals[i] += values[i];
        }
    });
    session_.ui.setBusy(false);
    if (!read)
        return {};
    // Closes the last user's group. With no rows there is none to close, and the summary below
    // then shows zero totals.
    if (user)
        closeUser();

    ReportBand summary(ReportBandKind::Summary, 7, QStringLiteral("summary"));
    summary.addLine({0, 0.5}, {width, 0.5});
    summary.addText({x[3], 1.5, x[4] - x[3], 4}, tr("Celkem:"), kBold);
    amounts(summary, 1.5, totals, kBold, sumAmounts);
    report.addBand(std::move(summary));
    return std::move(report).layout();
}

// ---- TfrepVakcina ----

ReportDocument TfrepVakcina::build(const ReportProgress& progress) {
    Report report;
    const double width = report.contentWidth();
    report.addTitle(ListTitleBand(width, tr("Seznam vakcinací: ") + ItemPattern.shown(), period_));
    const double x[] = {0, 12, 32, 110};
    ReportBand columns(ReportBandKind::ColumnHeader, 6, QStringLiteral("columns"));
    const QString captions[] = {tr("číslo"), tr("datum"), tr("majitel"), tr("pacient")};
    for (int i = 0; i < 4; ++i)
        columns.addText({x[i], 0, (i < 3 ? x[i + 1] : width) - x[i], 4}, captions[i], kText,
                        i == 0 ? Qt::AlignRight : Qt::AlignLeft);
    columns.addLine({0, 5}, {width, 5});
    report.setColumnHeader(columns);
    report.setPageFooter(ListPageFooter(session_, width));
    report.layOutAsAdded();

    // `ItemPattern` is a member of the report here and hides the type of the same name.
    const Sql sql = VaccinationsStatement(period_, ItemPattern);

    std::optional<QString> group;
    int number = 0;
    session_.ui.setBusy(true);
    const bool read = forRows(session_, sql, progress, [&](const Row& r) {
        const QString name = r.value(kVaccine).toString();
        // The optional differs from any name at first, so the first row opens a group even if its
        // name is empty. The numbering starts again at 1 for each vaccine; the statement leaves
        // the order of equal dates open, so a number is only a place in this list.
        if (group != name) {
            group = name;
            number = 0;
            report.addBand(groupHeader(width, name, kBold, QStringLiteral("vakcina")));
        }
        ++number;
        ReportBand detail(ReportBandKind::Detail, 4, QStringLiteral("vaccination"));
        detail.reserve(4);
        // The number ends 2 units before the date: its box runs from 0 to 10 and the date starts
        // at 12.
        detail.addText({x[0], 0, x[1] - x[0] - 2, 4}, QString::number(number), kDetail, Qt::AlignRight).name =
            QStringLiteral("cislo");
        detail
            .addText({x[1], 0, x[2] - x[1], 4},
                     r.value(kVaccinationDate).toDate().toString(QStringLiteral("dd.MM.yyyy")), kDetail)
            .name = QStringLiteral("datum");
        const OwnerFields owner{r, kVaccinationOwner};
        detail.addText({x[2], 0, x[3] - x[2], 4}, ownerLine(owner), kDetail).name = QStringLiteral("majitel");
        detail.addText({x[3], 0, width - x[3], 4}, animalText(owner), kDetail).name =
            QStringLiteral("pacient");
        report.addBand(std::move(detail));
    });
    session_.ui.setBusy(false);
    if (!read)
        return {};
    // This band has no text and is added regardless of whether any rows came.
    report.addBand(ReportBand(ReportBandKind::Summary, 1, QStringLiteral("summary")));
    return std::move(report).layout();
}

// ---- TfrepLeky ----

ReportDocument TfrepLeky::build(const ReportProgress& progress) {
    Report report;
    const double width = report.contentWidth();
    report.addTitle(ListTitleBand(width, tr("Seznam aplikací přípravku: ") + ItemPattern.shown(), period_));
    // Two lines of captions for the two lines of each application: date, count and unit above,
    // owner, animal and case 4.5 lower. The positions are repeated as plain numbers in the detail
    // band and have to be changed in both places.
    ReportBand columns(ReportBandKind::ColumnHeader, 10, QStringLiteral("columns"));
    columns.addText({0, 0, 10, 4}, tr("číslo"), kText, Qt::AlignRight);
    columns.addText({12, 0, 20, 4}, tr("datum"), kText);
    columns.addText({32, 0, 15, 4}, tr("počet"), kText, Qt::AlignRight);
    columns.addText({52, 0, 20, 4}, tr("jednotka"), kText);
    columns.addText({12, 4.5, 90, 4}, tr("majitel"), kText);
    columns.addText({102, 4.5, 60, 4}, tr("pacient"), kText);
    columns.addText({width - 25, 4.5, 25, 4}, tr("případ"), kText, Qt::AlignRight);
    columns.addLine({0, 9.5}, {width, 9.5});
    report.setColumnHeader(columns);
    report.setPageFooter(ListPageFooter(session_, width));
    report.layOutAsAdded();

    const Sql sql = DrugApplicationsStatement(period_, ItemPattern);

    // The texts every line repeats, made once.
    const QString batch = tr("č.š.:") + u' ';
    const QString herdAnimal = tr("zvíře chovu: ");
    const QString rfid = tr(", RFID:");
    std::optional<QString> group;
    int number = 0;
    session_.ui.setBusy(true);
    const bool read = forRows(session_, sql, progress, [&](const Row& r) {
        const QString name = r.value(kDrugName).toString();
        // Works as in TfrepVakcina: a change of name prints the group header and restarts the
        // numbering, which relies on rows of equal name being adjacent.
        if (group != name) {
            group = name;
            number = 0;
            report.addBand(groupHeader(width, name, kBold, QStringLiteral("pripravek")));
        }
        ++number;
        const OwnerFields owner{r, kDrugOwner};
        ReportBand detail(ReportBandKind::Detail, 8.5, QStringLiteral("application"));
        // Ten texts at most, counting the herd animal, which is optional.
        detail.reserve(10);
        detail.addText({0, 0, 10, 4}, QString::number(number), kDetail, Qt::AlignRight).name =
            QStringLiteral("cislo");
        detail
            .addText({12, 0, 20, 4}, r.value(kDrugDate).toDate().toString(QStringLiteral("dd.MM.yyyy")),
                     kDetail)
            .name = QStringLiteral("datum");
        // QString::number keeps up to six significant digits and drops trailing zeros, so 2.50
        // prints as 2.5 and 2.00 as 2. The spreadsheet rounds the same count to whole units, so
        // the two outputs can differ.
        detail
            .addText({32, 0, 15, 4}, QString::number(r.value(kDrugCount).toDouble()), kDetail, Qt::AlignRight)
            .name = QStringLiteral("pocet");
        detail.addText({48, 0, 4, 4}, QStringLiteral("x"), kDetail);
        detail.addText({52, 0, 20, 4}, r.value(kDrugUnit).toString(), kDetail).name =
            QStringLiteral("jednotka");
        detail.addText({75, 0, 55, 4}, batch + r.value(kDrugBatch).toString(), kDetail).name =
            QStringLiteral("sarze");
        const QString herd = r.value(kDrugHerdAnimal).toString();
        // Printed only when filled; otherwise the label would stand alone at the end of the line.
        if (!herd.isEmpty())
            detail.addText({130, 0, width - 130, 4}, herdAnimal + herd, kDetail, Qt::AlignRight).name =
                QStringLiteral("kus");
        detail.addText({12, 4.5, 90, 4}, ownerLine(owner), kSmall).name = QStringLiteral("majitel");
        // Starting at 102 with a width of width - 130, the text ends at width - 28, which leaves 3
        // units before the case at width - 25. The RFID label appears even when the animal has no
        // number.
        detail.addText({102, 4.5, width - 130, 4}, animalText(owner, rfid % owner(OwnerColumn::Rfid)), kSmall)
            .name = QStringLiteral("pacient");
        detail.addText({width - 25, 4.5, 25, 4}, r.value(kDrugCase).toString(), kSmall, Qt::AlignRight).name =
            QStringLiteral("ident");
        report.addBand(std::move(detail));
    });
    session_.ui.setBusy(false);
    if (!read)
        return {};
    report.addBand(ReportBand(ReportBandKind::Summary, 1, QStringLiteral("summary")));
    return std::move(report).layout();
}

// ---- The drug applications as a spreadsheet ----

bool ExportDrugApplications(Session& session, const ListPeriod& period, const ItemPattern& pattern) {
    const Sql sql = DrugApplicationsStatement(period, pattern);

    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    // Widths, headings and the column numbers used in the row callback belong together by index,
    // and the loops count nine of each.
    const double widths[] = {25, 8, 5, 5, 12, 15, 25, 25, 12};
    const QString heads[] = {DrugApplicationTexts::tr("název"),    DrugApplicationTexts::tr("datum"),
                             DrugApplicationTexts::tr("počet"),    DrugApplicationTexts::tr("jednotka"),
                             DrugApplicationTexts::tr("šarže"),    DrugApplicationTexts::tr("kus"),
                             DrugApplicationTexts::tr("chovatel"), DrugApplicationTexts::tr("zvíře"),
                             DrugApplicationTexts::tr("případ")};
    QList<ListSheetColumn> columns;
    for (int i = 0; i < 9; ++i)
        columns.append({heads[i], widths[i]});
    StartListSheet(sheet,
                   DrugApplicationTexts::tr("Seznam aplikací přípravku: ") + pattern.shown() +
                       DrugApplicationTexts::tr(" za období: ") + period.fileText(),
                   columns);
    // Always the next free row: it moves on after each record and, once the read is over, is the
    // row of the totals.
    int row = kListSheetFirstRow;
    double total = 0;
    const bool ok = session.db.forEachRow(sql, [&](const Row& r) {
        // Whole units, halves to the even neighbour.
        const double count = std::nearbyint(r.value("pocet").toDouble());
        sheet.writeText(row, 0, listField(r, "nazev"));
        sheet.writeText(row, 1, r.value("datum").toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
        sheet.writeNumber(row, 2, count);
        sheet.writeText(row, 3, listField(r, "jednotka"));
        sheet.writeText(row, 4, listField(r, "sarze"));
        sheet.writeText(row, 5, listField(r, "kus"));
        // The owner of a dead animal is struck through.
        sheet.writeText(row, 6, ListOwnerText(r), {.strikeOut = r.value("dead").toInt() != 0});
        sheet.writeText(row, 7,
                        listField(r, "druh") + QStringLiteral(", ") + listField(r, "rasa") +
                            QStringLiteral(", ") + listField(r, "pjmeno") +
                            DrugApplicationTexts::tr(", RFID:") + listField(r, "rfid"));
        sheet.writeText(row, 8, listField(r, "ident"));
        // Adds the rounded count, so that the total agrees with the figures in the column: two
        // applications of 0.6 show as 1 and 1 and add up to 2, not 1.2.
        total += count;
        ++row;
        return true;
    });
    // Leaves before the totals and before finish, so a list cut short by an error is not completed
    // as if it were whole.
    if (!ok)
        return false;
    // The top border is drawn across all nine cells first; the label and the total are then
    // written to cells 0 and 2 with the same border, so the line above the totals has no gaps.
    for (int c = 0; c < 9; ++c)
        sheet.writeText(row, c, QString(), {.topBorder = true});
    sheet.writeText(row, 0, DrugApplicationTexts::tr("Celkem:"), {.topBorder = true});
    sheet.writeNumber(row, 2, total, {.topBorder = true});
    return file.finish();
}

}  // namespace karmo
