/*
 * Reads what users brought in over a period and lays it out as a text table or a spreadsheet. The
 * statement builders make the SQL, the Read functions run it and fill plain structures, and the
 * two output functions work from the users' sums. The list and the summary come from separate
 * statements, so their conditions on kind and period must stay alike for the totals to agree.
 * Amounts travel as an array of four in the order of the SELECT; the margin comes from another
 * table, travels beside them and takes its column just before output.
 */
#include "takings/income_calculations.h"

#include <QHash>

#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// The columns of the list statements, by position: the user, the date, the owner, the animal, the
// detail and the four amounts.
enum IncomeListColumn {
    // Positions count from 0, so the amounts take 9 to 12. Both SELECTs of IncomeListStatement
    // must keep these thirteen columns in this order; a column added to one has to be added to the
    // other and here.
    IlUser,
    IlUserName,
    IlDate,
    IlSurname,
    IlFirstName,
    IlSpecies,
    IlBreed,
    IlAnimalName,
    IlDetail,
    IlAmount0,
};

QString incomePeriodDay(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// An amount of the summary: "%10.2f" without its blanks, filled on the left to `width`.
QString incomeAmount(double x, int width = 12) {
    // The blanks of the ten-wide format go first, so that the column's width is decided by `width`
    // alone: 1234.5 becomes "1234.50" and gets five blanks in front to fill 12.
    return PadLeft(FormatFixed(10, 2, x).trimmed(), width, u' ');
}

QString incomeName(const QString& name) {
    return PadRight(name, 30, u' ');
}

QString incomeRule() {
    // 99 is the length of a line of averages: 30 for the name, 8 for the share, 1 for the percent
    // sign and five amounts of 12. Lines of sums have no percent sign and are one shorter.
    return QString(99, u'-');
}

// The amounts of a user's line (or of the totals) in the order of the summary's columns: visits
// show the margin after the drugs, slips after everything.
QList<double> incomeColumns(IncomeSource source, const std::array<double, 4>& s, double margin) {
    // Sums of 100, 50, 20 and 170 with a margin of 30 come out as 100, 30, 50, 20, 170 for visits.
    // The heads in IncomeSummaryLines follow the same order and must change with it.
    if (source == IncomeSource::Visits)
        return {s[0], margin, s[1], s[2], s[3]};
    return {s[0], s[1], s[2], s[3], margin};
}

}  // namespace

Sql IncomeListStatement(const Session& session, IncomeSource source, const QDate& from, const QDate& to,
                        bool ownOnly) {
    // The owner, the animal and the case only describe the row: a row whose record is gone is
    // still counted, as it is in the summary.
    QString text;
    if (source == IncomeSource::Visits) {
        // The join to users is an inner one here as in UserIncomeStatement, so a row whose user is
        // gone drops out of the list and the summary alike.
        text = QStringLiteral(
            "SELECT n.userID, u.jmeno AS uzivatel, n.Datum, m.prijmeni, m.jmeno AS mjmeno, p.druh, p.rasa, "
            "p.jmeno AS pjmeno, c.nazev, n.C_leky, n.C_vykony, n.C_PZT, n.C_celkem "
            "FROM navsteva n JOIN users u ON u.id = n.userID "
            "LEFT JOIN majitel m ON m.id = n.Majitel LEFT JOIN pacient p ON p.id = n.Pacient "
            "LEFT JOIN pripady c ON c.id = n.pripad "
            "WHERE n.Datum >= :od AND n.Datum < :do");
        if (ownOnly)
            text += QStringLiteral(" AND n.userID = :uzivatel");
        // The user has to come first in the order, because ReadIncomeList starts a group whenever
        // the user id changes; rows of one user that were not adjacent would give him several
        // groups.
        text += QStringLiteral(" ORDER BY n.userID, n.Datum, n.id");
    } else {
        text = QStringLiteral(
            "SELECT d.userID, u.jmeno AS uzivatel, d.datum1, m.prijmeni, m.jmeno AS mjmeno, p.druh, p.rasa, "
            "p.jmeno AS pjmeno, d.forma, d.zaklad, d.cdph, d.kuhrade, d.uhrada "
            "FROM uhrady d JOIN users u ON u.id = d.userID "
            "LEFT JOIN majitel m ON m.id = d.majitel LEFT JOIN pacient p ON p.id = d.pacient "
            "WHERE d.typ = 'P' AND d.datum1 >= :od AND d.datum1 < :do "
            "ORDER BY d.userID, d.datum1, d.doklad, d.id");
    }
    Sql sql(text);
    // The upper bound is the midnight after the last day and is itself excluded, so a time late on
    // that day still counts: 1 to 31 March reads from 1 March 00:00 up to, but not including, 1
    // April 00:00.
    sql.bind("od", from.startOfDay()).bind("do", to.addDays(1).startOfDay());
    // Repeats the condition that added the placeholder above; the two must change together, so
    // that the value is bound exactly when the text asks for it. For slips `ownOnly` has no
    // effect.
    if (source == IncomeSource::Visits && ownOnly)
        sql.bind("uzivatel", session.CurrentUser.UserId);
    return sql;
}

std::optional<IncomeList> ReadIncomeList(Session& session, IncomeSource source, const QDate& from,
                                         const QDate& to, bool ownOnly) {
    IncomeList list;
    const bool ok =
        session.db.forEachRow(IncomeListStatement(session, source, from, to, ownOnly), [&list](const Row& r) {
            const int user = r.value(IlUser).toInt();
            // Comparing with the last group is enough because the rows arrive sorted by user id.
            if (list.users.isEmpty() || list.users.last().userId != user)
                list.users.append({user, r.value(IlUserName).toString(), {}, {}});
            // Taken after the append, which may move the list's elements, and used for this row
            // alone.
            IncomeUserGroup& group = list.users.last();
            IncomeRow row;
            row.date = r.value(IlDate).toDate();
            // One known part is enough to build the name. With both missing the field stays empty
            // instead of holding a lone blank.
            if (!r.isNull(IlSurname) || !r.isNull(IlFirstName))
                row.owner = r.value(IlSurname).toString() + u' ' + r.value(IlFirstName).toString();
            if (!r.isNull(IlSpecies) || !r.isNull(IlAnimalName))
                row.animal = r.value(IlSpecies).toString() + u' ' + r.value(IlBreed).toString() + u' ' +
                             r.value(IlAnimalName).toString();
            row.detail = r.value(IlDetail).toString();
            for (int i = 0; i < 4; ++i) {
                // The row, its user's group and the whole list are summed in one pass, so the
                // three levels agree without a second query.
                row.amounts[i] = r.value(IlAmount0 + i).toDouble();
                group.totals[i] += row.amounts[i];
                list.totals[i] += row.amounts[i];
            }
            group.rows.append(row);
            ++list.rowCount;
            return true;
        });
    // A failure partway drops the groups collected so far; a partial list would look like a
    // complete one.
    if (!ok)
        return std::nullopt;
    return list;
}

// Grouping by the id as well as the name keeps two users of the same name on separate lines.
// COALESCE turns the sum of a column holding nothing but NULLs into 0.
Sql UserIncomeStatement(IncomeSource source, const QDate& from, const QDate& to) {
    Sql sql(source == IncomeSource::Visits
                ? QStringLiteral(
                      "SELECT u.jmeno, n.userID, COUNT(n.id) AS poc, COALESCE(SUM(n.C_leky), 0) AS s1, "
                      "COALESCE(SUM(n.C_vykony), 0) AS s2, COALESCE(SUM(n.C_PZT), 0) AS s3, "
                      "COALESCE(SUM(n.C_celkem), 0) AS s4 FROM navsteva n JOIN users u ON u.id = n.userID "
                      "WHERE n.Datum >= :od AND n.Datum < :do GROUP BY u.jmeno, n.userID "
                      "ORDER BY u.jmeno, n.userID")
                : QStringLiteral(
                      "SELECT u.jmeno, d.userID, COUNT(d.doklad) AS poc, COALESCE(SUM(d.zaklad), 0) AS s1, "
                      "COALESCE(SUM(d.cdph), 0) AS s2, COALESCE(SUM(d.kuhrade), 0) AS s3, "
                      "COALESCE(SUM(d.uhrada), 0) AS s4 FROM uhrady d JOIN users u ON u.id = d.userID "
                      "WHERE d.typ = 'P' AND d.datum1 >= :od AND d.datum1 < :do GROUP BY u.jmeno, d.userID "
                      "ORDER BY u.jmeno, d.userID"));
    sql.bind("od", from.startOfDay()).bind("do", to.addDays(1).startOfDay());
    return sql;
}

// Works on the drug or slip lines alone, by their own user and date, without a join to the visits
// or payments. A line of 3 pieces sold at 50 and bought at 40 adds 3 × (50 − 40) = 30.
Sql UserMarginStatement(IncomeSource source, const QDate& from, const QDate& to) {
    Sql sql(QStringLiteral("SELECT userID, SUM(pocet * (cena - nakup)) AS marze FROM %1 "
                           "WHERE datum >= :od AND datum < :do GROUP BY userID")
                .arg(source == IncomeSource::Visits ? QStringLiteral("leky") : QStringLiteral("prodejky")));
    sql.bind("od", from.startOfDay()).bind("do", to.addDays(1).startOfDay());
    return sql;
}

std::optional<QList<UserIncome>> ReadUserIncome(Session& session, IncomeSource source, const QDate& from,
                                                const QDate& to) {
    const auto sums = session.db.select(UserIncomeStatement(source, from, to));
    if (!sums)
        return std::nullopt;
    const auto margins = session.db.select(UserMarginStatement(source, from, to));
    if (!margins)
        return std::nullopt;
    // The margins are matched by user id, since the two statements group different tables and need
    // not return the same users.
    QHash<int, double> marginOf;
    for (const Row& r : *margins)
        marginOf.insert(r.value(0).toInt(), r.value(1).toDouble());
    QList<UserIncome> users;
    for (const Row& r : *sums) {
        UserIncome u;
        u.name = r.value(0).toString();
        u.userId = r.value(1).toInt();
        u.count = r.value(2).toInt();
        for (int i = 0; i < 4; ++i)
            u.sums[i] = r.value(3 + i).toDouble();
        // A user without drug or slip lines gets a margin of 0. One who has a margin but no visit
        // or slip in the period gets no line, as the lines follow `sums`.
        u.margin = marginOf.value(u.userId);
        users.append(u);
    }
    return users;
}

QStringList IncomeSummaryLines(IncomeSource source, const QDate& from, const QDate& to,
                               const QList<UserIncome>& users, bool vatPayer) {
    const bool visits = source == IncomeSource::Visits;
    QStringList lines;
    lines << (visits ? tr("Přehled kalkulace příjmů z návštěv od ") : tr("Přehled kalkulace příjmů z prodejek od ")) +
                 incomePeriodDay(from) + tr(" do ") + incomePeriodDay(to)
          << QString();
    const QStringList heads =
        visits ? QStringList{tr("léky"), tr("marže léků"), tr("úkony"), tr("materiál"), tr("celkem")}
               : QStringList{tr("základ daně"), tr("DPH"), tr("k úhradě"), tr("úhrada"), tr("marže")};
    QString head = incomeName(tr("Uživatel")) + PadLeft(visits ? tr("návštěvy") : tr("prodejky"), 8, u' ');
    for (const QString& h : heads)
        head += PadLeft(h, 12, u' ');
    lines << head;

    int count = 0;
    std::array<double, 4> totals{};
    double margin = 0;
    for (const UserIncome& u : users) {
        QString line = incomeName(u.name) + PadLeft(QString::number(u.count), 8, u' ');
        for (double x : incomeColumns(source, u.sums, u.margin))
            line += incomeAmount(x);
        lines << line;
        count += u.count;
        // Totals add the unrounded values, not the printed ones, so they can differ by a hundredth
        // from the sum of the column as shown.
        for (int i = 0; i < 4; ++i)
            totals[i] += u.sums[i];
        margin += u.margin;
    }
    lines << incomeRule();
    QString total = incomeName(tr("celkem")) + PadLeft(QString::number(count), 8, u' ');
    for (double x : incomeColumns(source, totals, margin))
        total += incomeAmount(x);
    lines << total;

    lines << QString() << (visits ? tr("průměry na jednu návštěvu:") : tr("průměry na jednu prodejku:"));
    // With nothing in the period the shares and averages would divide by zero, so just their
    // heading is printed.
    if (count != 0) {
        for (const UserIncome& u : users) {
            // The factor 100.0 makes the division a floating one: 3 visits of 12 give 25.00, where
            // whole numbers would lose the fraction of other shares.
            QString line = incomeName(u.name) +
                           PadLeft(FormatFixed(4, 2, u.count * 100.0 / count).trimmed(), 8, u' ') + u'%';
            for (int i = 0; i < 4; ++i) {
                // The divisor is the user's own count, while the closing line divides the totals
                // by the overall count; that line is therefore not the mean of the lines above it.
                line += incomeAmount(u.sums[i] / u.count);
                // A margin per visit would need the visits of the drug lines; it is left out.
                if (visits && i == 0)
                    line += PadLeft(QStringLiteral("---"), 12, u' ');
            }
            lines << line;
        }
        lines << incomeRule();
        QString average = incomeName(tr("celkem")) + PadLeft(FormatFixed(5, 2, 100), 8, u' ') + u'%';
        for (double x : incomeColumns(source, totals, margin))
            average += incomeAmount(x / count);
        lines << average;
    }
    if (visits && vatPayer)
        lines << QString() << tr("Veškeré kalkulace jsou v cenách bez DPH.");
    return lines;
}

bool WriteVisitIncomeSpreadsheet(Session& session, const QDate& from, const QDate& to) {
    SpreadsheetReportFile file(session);
    const auto users = ReadUserIncome(session, IncomeSource::Visits, from, to);
    if (!users)
        return false;
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setColumnFont(0, 20, QStringLiteral("Arial"), 8);
    sheet.setColumnWidth(0, 25);
    sheet.setColumnWidth(1, 8);
    // Columns 2 to 6 hold the five amounts, with the margin in column 3 behind the drugs.
    for (int c = 2; c <= 6; ++c) {
        sheet.setColumnWidth(c, 10);
        sheet.setColumnNumberFormat(c, QStringLiteral("0.00"));
    }
    sheet.writeText(0, 0,
                    tr("Přehled kalkulace příjmů z návštěv za období ") + incomePeriodDay(from) +
                        QStringLiteral(" - ") + incomePeriodDay(to),
                    {.fontSize = 9, .bold = true});
    const QStringList heads = {tr("uživatel"),   tr("návštěvy"), tr("léky"),    tr("marže léků"),
                               tr("úkony"),      tr("materiál"), tr("celkem")};
    for (int c = 0; c < heads.size(); ++c)
        sheet.writeText(1, c, heads[c],
                        {.align = c == 0 ? SheetAlign::General : SheetAlign::Right, .bottomBorder = true});

    // Rows 0 and 1 hold the title and the heads. With three users their lines take rows 2 to 4,
    // the totals row 5, the heading of the averages row 7 and the users' averages rows 8 to 10.
    int row = 2;
    int count = 0;
    std::array<double, 4> totals{};
    double margin = 0;
    // Places the margin second, as incomeColumns does for visits, so the users' sums, the totals
    // and the overall averages share one column order.
    auto amounts = [&sheet](int r, const std::array<double, 4>& s, double m, const SheetCellStyle& style) {
        const double values[] = {s[0], m, s[1], s[2], s[3]};
        for (int c = 0; c < 5; ++c)
            sheet.writeNumber(r, 2 + c, values[c], style);
    };
    for (const UserIncome& u : *users) {
        sheet.writeText(row, 0, u.name);
        sheet.writeNumber(row, 1, u.count);
        // Rounded for the cell alone; the total below adds the raw margins. Two margins of 1.004
        // show as 1.00 each and total 2.008.
        amounts(row, u.sums, RoundToHundredth(u.margin), {});
        count += u.count;
        for (int i = 0; i < 4; ++i)
            totals[i] += u.sums[i];
        margin += u.margin;
        ++row;
    }
    const SheetCellStyle top{.topBorder = true};
    sheet.writeText(row, 0, tr("celkem"), top);
    sheet.writeNumber(row, 1, count, top);
    amounts(row, totals, margin, top);
    row += 2;
    const SheetCellStyle bottom{.bottomBorder = true};
    // Empty texts carry the border across the seven columns; the first two cells are then written
    // again with their headings.
    for (int c = 0; c <= 6; ++c)
        sheet.writeText(row, c, QString(), bottom);
    sheet.writeText(row, 0, tr("průměry na jednu návštěvu:"), bottom);
    sheet.writeText(row, 1, QStringLiteral("%"), bottom);
    ++row;
    if (count > 0) {
        for (const UserIncome& u : *users) {
            sheet.writeText(row, 0, u.name);
            sheet.writeNumber(row, 1, u.count * 100.0 / count);
            sheet.writeNumber(row, 2, u.sums[0] / u.count);
            // Starts at 1 and writes to columns 4 to 6. Column 3 stays empty, because a user's
            // margin per visit is not given, as in the text summary.
            for (int i = 1; i < 4; ++i)
                sheet.writeNumber(row, 3 + i, u.sums[i] / u.count);
            ++row;
        }
        sheet.writeText(row, 0, tr("celkem"), top);
        sheet.writeNumber(row, 1, 100, top);
        std::array<double, 4> averages{};
        for (int i = 0; i < 4; ++i)
            averages[i] = totals[i] / count;
        amounts(row, averages, margin / count, top);
        ++row;
        if (session.CurrentUser.PracticeVatPayer)
            sheet.writeText(row, 0, tr("Veškeré kalkulace jsou v cenách bez DPH."));
    }
    return file.finish();
}

}  // namespace karmo
