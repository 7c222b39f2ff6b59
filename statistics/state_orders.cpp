/*
 * Collects the state-order visits of a period from the database and lays them out as
 * confirmations, each herd starting on a page of its own. ReadStateOrders runs the visit statement
 * first and builds the herds from it, then runs the line statement once for each of the three
 * kinds and hangs the lines on their visits through an index by visit id. TfrepStZakazky::build
 * turns that tree into report bands and takes each herd's footer amounts from StateOrderHerdSums.
 * The breederPaid flag set while reading steers both ends: it keeps a visit out of the sums and
 * its prices off the page.
 */
#include "statistics/state_orders.h"

#include <QHash>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/routines/routines.h"
#include "statistics/period_lists.h"

namespace karmo {

namespace {

using namespace list_fonts;

// Fixed notation with two decimals and a dot, whatever the locale: 1234.5 gives 1234.50, without a
// thousands separator.
QString soAmount(double value) {
    return QString::number(value, 'f', 2);
}

// Up to ten significant digits and no trailing zeros, so whole and broken counts both read
// naturally: 2.0 gives 2 and 0.25 gives 0.25. From 1e10 upwards the text would turn to exponent
// form.
QString soCount(double value) {
    return QString::number(value, 'g', 10);
}

// The columns of the visit's lines: code, name, count, price, total, VAT percent.
const double kSoX[] = {0, 22, 112, 127, 149, 172};
// Index i means the same column here and in kSoX, and build relies on the order when it hides
// columns 3, 4 and 5. A start plus its width must not pass the next start: the price ends at 127 +
// 20 = 147 and the total begins at 149.
const double kSoW[] = {22, 90, 15, 20, 22, 15};

}  // namespace

StateOrderSums StateOrderHerdSums(const StateOrderHerd& herd) {
    StateOrderSums sums;
    for (const StateOrderVisit& v : herd.visits) {
        // The prices of such a visit are not printed either, so the footer agrees with the amounts
        // the reader can add up on the page.
        if (v.breederPaid)
            continue;
        // The lists are visited through pointers, because an initializer list of the lists
        // themselves would hold copies of them.
        for (const QList<StateOrderLine>* lines : {&v.procedures, &v.drugs, &v.materials})
            for (const StateOrderLine& l : *lines) {
                sums.total += l.total;
                // The rate is a percentage and belongs to the line, so tax is added line by line:
                // a total of 200 at 21 gives 200 * 1.21 = 242. Nothing is rounded here; build
                // rounds the finished sum.
                sums.withVat += l.total * (1 + l.vat / 100);
            }
    }
    return sums;
}

Sql StateOrderVisitsStatement(const ListPeriod& period) {
    return ListPeriodSql(period, QStringLiteral(
        "SELECT n.datum, n.id, n.zaznam, n.vaha, m.titul, m.jmeno, m.prijmeni, m.ulice, m.cp, m.psc, m.obec, "
        "m.ico, m.dic, p.majitel, c.pacient, c.farma, c.staj, c.kodstaj, c.kodKU, c.jmenoKU, c.druh1, c.pocet1, "
        "c.druh2, c.pocet2, c.druh3, c.pocet3, c.druh4, c.pocet4, u.jmeno AS ujmeno "
        "FROM navsteva n JOIN pripady p ON n.pripad = p.id JOIN users u ON n.userid = u.id "
        "JOIN majitel m ON p.majitel = m.id JOIN chovy c ON p.pacient = c.pacient "
        "WHERE p.typ = 'S' AND n.datum >= :od AND n.datum <= :do "
        "ORDER BY m.prijmeni, c.farma, c.staj, c.pacient, n.datum, n.id"));
}

// The kind indexes the table array unchecked, so it must be 0, 1 or 2. Drugs and materials select
// an empty kod, which gives the three statements the same columns and lets one reader serve them
// all. Within a visit the lines follow l.cis.
Sql StateOrderLinesStatement(int kind, const ListPeriod& period) {
    static const char* const tables[] = {"vykony", "leky", "pzt"};
    return ListPeriodSql(period, QStringLiteral("SELECT l.navsteva, ") +
            (kind == 0 ? QStringLiteral("l.kod") : QStringLiteral("'' AS kod")) +
            QStringLiteral(", l.nazev, l.pocet, l.cena, l.celkem, l.dph FROM ") + QLatin1String(tables[kind]) +
            QStringLiteral(" l JOIN navsteva n ON l.navsteva = n.id JOIN pripady p ON n.pripad = p.id "
                           "WHERE p.typ = 'S' AND n.datum >= :od AND n.datum <= :do ORDER BY l.navsteva, l.cis"));
}

std::optional<QList<StateOrderHerd>> ReadStateOrders(Session& session, const ListPeriod& period) {
    QList<StateOrderHerd> herds;
    // Indexes are kept instead of pointers, because both lists grow while the visits are read and
    // may move their elements.
    QHash<int, QPair<int, int>> where;  // visit id -> herd index, visit index
    const bool ok = session.db.forEachRow(StateOrderVisitsStatement(period), [&](const Row& r) {
        const int patient = r.value("pacient").toInt();
        // A change of patient opens a new herd; only the last herd is compared, so the rows of a
        // herd must arrive together. Patients 5, 5, 9 give two herds with two visits and one; the
        // order 5, 9, 5 would give three.
        if (herds.isEmpty() || herds.last().herd.patient != patient) {
            StateOrderHerd h;
            h.herd.owner = r.value("majitel").toInt();
            h.herd.patient = patient;
            h.herd.farm = r.value("farma").toString();
            h.herd.stable = r.value("staj").toString();
            h.herd.stableCode = r.value("kodstaj").toString();
            h.herd.areaCode = r.value("kodKU").toString();
            h.herd.areaName = r.value("jmenoKU").toString();
            for (int i = 0; i < 4; ++i) {
                // The columns are numbered from 1 and the arrays from 0: i = 0 reads druh1 and
                // pocet1, i = 3 reads druh4 and pocet4.
                h.herd.species[i] = r.value(QStringLiteral("druh%1").arg(i + 1)).toString();
                h.herd.counts[i] = r.value(QStringLiteral("pocet%1").arg(i + 1)).toInt();
            }
            h.herd.ownerText = ListOwnerText(r);
            h.title = r.value("titul").toString();
            h.firstName = r.value("jmeno").toString();
            h.surname = r.value("prijmeni").toString();
            h.street = r.value("ulice").toString();
            h.houseNo = r.value("cp").toString();
            h.postCode = r.value("psc").toString();
            h.town = r.value("obec").toString();
            h.companyId = r.value("ico").toString();
            h.vatId = r.value("dic").toString();
            herds.append(h);
        }
        StateOrderVisit v;
        v.id = r.value("id").toInt();
        v.at = r.value("datum").toDateTime();
        v.record = r.value("zaznam").toString();
        v.breederPaid = r.value("vaha").toDouble() != 0;
        v.user = r.value("ujmeno").toString();
        // The position is noted after the append, hence the size less one on both levels: the
        // first visit of the third herd is stored as {2, 0}.
        herds.last().visits.append(v);
        where.insert(v.id, {int(herds.size()) - 1, int(herds.last().visits.size()) - 1});
        return true;
    });
    // Only a failed statement gives nullopt. A period without visits gives an empty list, so
    // callers have to tell the two apart.
    if (!ok)
        return std::nullopt;
    // The numbers must keep the meaning they have in StateOrderLinesStatement: 0 procedures, 1
    // drugs, 2 materials. The visits have to be complete by now, as the lines are placed through
    // their stored positions.
    for (int kind = 0; kind < 3; ++kind) {
        const bool linesOk = session.db.forEachRow(StateOrderLinesStatement(kind, period), [&](const Row& r) {
            const auto at = where.constFind(r.value("navsteva").toInt());
            // A line of a state-order visit whose herd record is missing belongs to no page.
            if (at == where.constEnd())
                return true;
            // Both steps yield references into the tree, so the line lands in the stored visit and
            // not in a copy. No herd or visit is added any more, which keeps the indexes valid.
            StateOrderVisit& v = herds[at->first].visits[at->second];
            QList<StateOrderLine>& lines = kind == 0 ? v.procedures : kind == 1 ? v.drugs : v.materials;
            // The values fill StateOrderLine by position: code, name, count, price, total, VAT.
            // The last four are all doubles, so a swapped pair would compile and print under the
            // wrong captions.
            lines.append({r.value("kod").toString(), r.value("nazev").toString(), r.value("pocet").toDouble(),
                          r.value("cena").toDouble(), r.value("celkem").toDouble(), r.value("dph").toDouble()});
            return true;
        });
        // One failed kind discards everything read so far, including the kinds that succeeded.
        if (!linesOk)
            return std::nullopt;
    }
    return herds;
}

// ---- TfrepStZakazky ----

ReportDocument TfrepStZakazky::build(const ReportProgress& progress) {
    Report report;
    const double width = report.contentWidth();
    const tuser& u = session_.CurrentUser;
    const bool vatPayer = u.PracticeVatPayer;
    // Counted over all herds beforehand, because the progress callback is given this total at each
    // visit and not a running number: twelve visits make twelve calls with 12.
    int visitCount = 0;
    for (const StateOrderHerd& h : herds_)
        visitCount += int(h.visits.size());

    for (const StateOrderHerd& h : herds_) {
        // The height has to hold the lowest row of the page head: the fourth species line starts
        // at 79 + 4 * 3 = 91 and ends at 95. A further row would need a taller band.
        ReportBand page(ReportBandKind::GroupHeader, 96, QStringLiteral("herd"));
        page.setStartsNewPage(true);
        page.addText({0, 0, width, 6}, tr("Potvrzení o provedených veterinárních akcích pro státní zakázku"), kTitle,
                     Qt::AlignHCenter)
            .name = QStringLiteral("titulek");
        page.addText({0, 7, width, 5}, period_.label(), kBold, Qt::AlignHCenter).name = QStringLiteral("obdobi");
        page.addText({0, 13, 15, 4}, tr("číslo:"), kText);
        page.addText({15, 13, 60, 4}, QString(), kText).name = QStringLiteral("cislo");

        page.addText({0, 19, 90, 3.5}, tr("Veterinární zařízení"), kSmall);
        page.addText({0, 23, 90, 4.5}, u.PracticeName, kBold).name = QStringLiteral("praxe");
        page.addText({0, 28, 90, 4}, u.PracticeStreet, kText);
        page.addText({0, 32, 90, 4}, u.PracticeStreet2, kText);
        page.addText({0, 36, 90, 4}, u.PracticeTown, kText);
        const QString practiceLabels[] = {tr("IČ:"), tr("DIČ:"), tr("Tel:"), tr("Fax:")};
        const QString practiceValues[] = {u.PracticeCompanyId, u.PracticeVatId, u.PracticePhone, u.PracticeFax};
        // Labels and values are paired by index. The rows start at 41, 45, 49 and 53 and end at
        // 57, clear of the farm line at 60.
        for (int i = 0; i < 4; ++i) {
            page.addText({0, 41 + 4.0 * i, 12, 4}, practiceLabels[i], kText);
            page.addText({12, 41 + 4.0 * i, 78, 4}, practiceValues[i], kText);
        }

        page.addText({100, 19, 90, 3.5}, tr("Chovatel"), kSmall);
        page.addBox({100, 23, width - 100, 22});
        // Without a title an empty first name would leave the joining space in front of the
        // surname, so this form is trimmed on the left.
        const QString name = h.title.isEmpty() ? ListLeftTrimmed(h.firstName + u' ' + h.surname)
                                               : h.title + u' ' + h.firstName + u' ' + h.surname;
        QString ids;
        // The VAT id is printed only behind a company id; without a company id the fourth line of
        // the box stays empty.
        if (!h.companyId.isEmpty()) {
            ids = tr("IČ: ") + h.companyId;
            if (!h.vatId.isEmpty())
                ids += tr("   DIČ: ") + h.vatId;
        }
        // Exactly four lines, to match the loop below. Without a post code the town stands alone,
        // so it does not start with the two separating spaces.
        const QString breeder[] = {
            name, h.street + u' ' + h.houseNo,
            h.postCode.isEmpty() ? h.town : h.postCode + QStringLiteral("  ") + h.town, ids};
        // The lines start at 24, 29, 34 and 39 and the last ends at 43.5, inside the box, which
        // reaches from 23 to 45.
        for (int i = 0; i < 4; ++i)
            page.addText({102, 24 + 5.0 * i, width - 104, 4.5}, breeder[i], i == 0 ? kBold : kText).name =
                QStringLiteral("chovatel%1").arg(i + 1);

        page.addText({0, 60, 18, 4}, tr("farma:"), kText);
        page.addText({18, 60, 120, 4}, h.herd.farm, kBold).name = QStringLiteral("farma");
        page.addText({0, 65, 18, 4}, tr("stáj:"), kText);
        page.addText({18, 65, 120, 4}, h.herd.stableCode + QStringLiteral("   ") + h.herd.stable, kText).name =
            QStringLiteral("staj");
        page.addText({0, 70, 18, 4}, tr("k.ú.:"), kText);
        page.addText({18, 70, 120, 4}, h.herd.areaCode + QStringLiteral("   ") + h.herd.areaName, kText).name =
            QStringLiteral("ku");
        page.addText({0, 75, 18, 4}, tr("zvířata:"), kText);
        page.addText({70, 75, 25, 4}, tr("Celk.počet:"), kText, Qt::AlignRight);
        for (int i = 0; i < 4; ++i) {
            page.addText({18, 79 + 4.0 * i, 50, 4}, h.herd.species[i], kText).name =
                QStringLiteral("druh%1").arg(i + 1);
            // A count of 0 prints as blank, so an unused species slot leaves no stray zero on the
            // page.
            page.addText({70, 79 + 4.0 * i, 25, 4}, h.herd.counts[i] ? QString::number(h.herd.counts[i]) : QString(),
                         kText, Qt::AlignRight)
                .name = QStringLiteral("pocet%1").arg(i + 1);
        }
        report.addBand(page);

        for (const StateOrderVisit& v : h.visits) {
            // A breeder pays for his own visits: the office sees what was done, not its prices.
            const bool priced = !v.breederPaid;
            // The VAT column needs both conditions. A breeder-paid visit shows code, name and
            // count only, even when the practice pays VAT.
            const bool showVat = priced && vatPayer;
            ReportBand visit(ReportBandKind::Detail, 11, QStringLiteral("visit"));
            visit.addLine({0, 0.5}, {width, 0.5});
            visit.addText({0, 1, 25, 4.5}, v.at.toString(QStringLiteral("dd.MM.yyyy")), kBold).name =
                QStringLiteral("datum");
            visit.addText({30, 1, 20, 4.5}, tr("pracovník:"), kText);
            visit.addText({50, 1, 70, 4.5}, v.user, kBold).name = QStringLiteral("pracovnik");
            visit.addText({130, 1, width - 130, 4.5},
                          v.breederPaid ? tr("Placeno chovatelem") : tr("Placeno státem"), kBold, Qt::AlignRight)
                .name = QStringLiteral("platce");
            const QString captions[] = {tr("kód úkonu"), tr("název"), tr("počet"), tr("cena"), tr("celkem"), tr("DPH%")};
            for (int i = 0; i < 6; ++i) {
                // Columns 3 and 4 are price and total, column 5 the VAT rate. The tests must match
                // those in addLines, or a caption would stand over an empty column.
                if ((i == 3 || i == 4) && !priced)
                    continue;
                if (i == 5 && !showVat)
                    continue;
                // Code and name are set left, count and VAT centred, price and total right, the
                // same way as the cells of the lines below.
                visit.addText({kSoX[i], 6, kSoW[i], 4}, captions[i], kSmall,
                              i >= 2 ? (i == 2 || i == 5 ? Qt::AlignHCenter : Qt::AlignRight) : Qt::AlignLeft)
                    .name = QStringLiteral("popisek");
            }
            report.addBand(visit);

            // Captures priced and showVat of the current visit by reference, so it is defined
            // inside the visit loop and used only there. The kind becomes the name of each line's
            // band.
            const auto addLines = [&](const QList<StateOrderLine>& lines, const QString& kind) {
                for (const StateOrderLine& l : lines) {
                    ReportBand line(ReportBandKind::Child, 4, kind);
                    line.addText({kSoX[0], 0, kSoW[0], 4}, l.code, kDetail).name = QStringLiteral("l_kod");
                    line.addText({kSoX[1], 0, kSoW[1], 4}, l.name, kDetail).name = QStringLiteral("l_nazev");
                    line.addText({kSoX[2], 0, kSoW[2], 4}, soCount(l.count), kDetail, Qt::AlignHCenter).name =
                        QStringLiteral("l_pocet");
                    if (priced) {
                        line.addText({kSoX[3], 0, kSoW[3], 4}, soAmount(l.price), kDetail, Qt::AlignRight).name =
                            QStringLiteral("l_cena");
                        line.addText({kSoX[4], 0, kSoW[4], 4}, soAmount(l.total), kDetail, Qt::AlignRight).name =
                            QStringLiteral("l_celkem");
                    }
                    if (showVat)
                        line.addText({kSoX[5], 0, kSoW[5], 4}, soCount(l.vat), kDetail, Qt::AlignHCenter).name =
                            QStringLiteral("l_dph");
                    report.addBand(line);
                }
            };
            addLines(v.procedures, QStringLiteral("procedure"));
            if (!v.drugs.isEmpty()) {
                ReportBand header(ReportBandKind::Child, 5, QStringLiteral("drugHeader"));
                header.addText({kSoX[1], 0.5, kSoW[1], 4}, tr("Aplikované léky a použitý materiál"), kSmall);
                header.addText({kSoX[2], 0.5, kSoW[2], 4}, tr("počet"), kSmall, Qt::AlignHCenter);
                // The repeated captions obey the same two conditions as the lines under them.
                if (priced) {
                    header.addText({kSoX[3], 0.5, kSoW[3], 4}, tr("cena"), kSmall, Qt::AlignRight);
                    header.addText({kSoX[4], 0.5, kSoW[4], 4}, tr("celkem"), kSmall, Qt::AlignRight);
                }
                if (showVat)
                    header.addText({kSoX[5], 0.5, kSoW[5], 4}, tr("DPH%"), kSmall, Qt::AlignHCenter);
                report.addBand(header);
            }
            addLines(v.drugs, QStringLiteral("drug"));
            addLines(v.materials, QStringLiteral("material"));
            ReportBand record(ReportBandKind::Child, 5, QStringLiteral("record"));
            // The record is free text of any length, so it gets a stretching field where the other
            // cells have a fixed height.
            record.addStretchText({0, 0.5, width, 4}, v.record, kDetail).name = QStringLiteral("zaznam");
            report.addBand(record);
            // The callback may be empty, and calling an empty one would fail.
            if (progress)
                progress(visitCount);
        }

        const StateOrderSums sums = StateOrderHerdSums(h);
        // A herd whose visits were all paid by the breeder, or whose lines add up to nothing, gets
        // no footer at all.
        if (sums.total > 0) {
            // The first row ends at 1.5 + 4.5 = 6 and the VAT row at 6 + 4.5 = 10.5, hence the two
            // heights.
            ReportBand footer(ReportBandKind::GroupFooter, vatPayer ? 11 : 6.5, QStringLiteral("herdFooter"));
            footer.addLine({kSoX[3], 0.5}, {width, 0.5});
            footer.addText({kSoX[1], 1.5, 80, 4.5}, tr("Celkem:"), kBold, Qt::AlignRight);
            // The field spans the price and total columns, 149 + 22 - 127 = 44 wide, so the sum
            // ends at the right edge of the line totals and has room for a longer number.
            footer.addText({kSoX[3], 1.5, kSoX[4] + kSoW[4] - kSoX[3], 4.5}, soAmount(sums.total),
                           kBold, Qt::AlignRight)
                .name = QStringLiteral("celkem");
            if (vatPayer) {
                // Rounding happens once, on the herd's sum. The total without VAT above is only
                // formatted to two decimals.
                footer.addText({kSoX[1], 6, 80, 4.5}, tr("Celkem vč. daně:"), kBold, Qt::AlignRight);
                footer
                    .addText({kSoX[3], 6, kSoX[4] + kSoW[4] - kSoX[3], 4.5},
                             soAmount(RoundToTenth(sums.withVat)), kBold, Qt::AlignRight)
                    .name = QStringLiteral("celkemDph");
            }
            report.addBand(footer);
        }
    }
    report.addBand(ReportBand(ReportBandKind::Summary, 1, QStringLiteral("summary")));
    report.setPageFooter(ListPageFooterUndated(session_, width));
    // The layout call consumes the report, so the last band and the page footer must be set before
    // it.
    return std::move(report).layout();
}

}  // namespace karmo
