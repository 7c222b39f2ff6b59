/*
 * Reads what one document billed for each patient and paints it as a printable breakdown. The
 * reader lists the patients from the document's visits, then hangs the lines of three item tables
 * on them by patient id, summing as it goes, and sorts each patient's lines last. The painter
 * works only from that finished data and runs no query, so the sums it prints are the ones the
 * reader added up. The report form joins the two and prints just the heading with the document
 * number when the reading fails.
 */
#include "sales/item_breakdown.h"

#include <QHash>
#include <algorithm>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "sales/report_texts.h"

namespace karmo {

namespace {

QString ibField(const Row& row, const char* field) {
    return row.value(QString::fromLatin1(field)).toString();
}

// A herd prints its breed column as the farm and its name column as the stable. Any other patient
// starts with the species and adds only the fields that are filled: species "pes", no breed, name
// "Rek" and no sex or RFID give "Pacient: pes, Rek".
QString ibPatientLine(const Row& row) {
    if (IsHerdPatient(ibField(row, "druh")))
        return TfrepKalkulaceF::tr("Farma: ") + ibField(row, "rasa") + TfrepKalkulaceF::tr("  Stáj: ") +
               ibField(row, "jmeno");
    QString line = TfrepKalkulaceF::tr("Pacient: ") + ibField(row, "druh");
    for (const char* part : {"rasa", "jmeno", "pohlavi"}) {
        if (!ibField(row, part).isEmpty())
            line += QStringLiteral(", ") + ibField(row, part);
    }
    if (!ibField(row, "rfid").isEmpty())
        line += TfrepKalkulaceF::tr(", RFID: ") + ibField(row, "rfid");
    return line;
}

// Returns -1, 0 or 1, so that 0 can hand the decision to the other comparison. A null date sorts
// before the valid ones.
int ibCompareDates(const BreakdownLine& a, const BreakdownLine& b) {
    return a.date < b.date ? -1 : (b.date < a.date ? 1 : 0);
}

int ibCompareAnimals(const BreakdownLine& a, const BreakdownLine& b) {
    return a.herdAnimal.compare(b.herdAnimal, Qt::CaseInsensitive);
}

const ReportFont kIbText{.size = 8};

// The columns: x and width, from the left margin.
struct IbColumn {
    double x, width;
    Qt::Alignment alignment;
};
// Each x is the previous x plus the previous width (84 + 16 = 100), so widening one column means
// moving all that follow; the last ends at 190. Headings and cells are matched to these entries by
// index, so the three orders must change together.
const IbColumn kIbColumns[] = {
    {0, 18, Qt::AlignLeft},    {18, 66, Qt::AlignLeft},     {84, 16, Qt::AlignRight},
    {100, 18, Qt::AlignRight}, {118, 18, Qt::AlignRight},   {136, 10, Qt::AlignRight},
    {146, 20, Qt::AlignRight}, {166, 24, Qt::AlignHCenter},
};

}  // namespace

void OrderBreakdownLines(QList<BreakdownLine>& lines, bool byHerdAnimal) {
    // The sort has to be stable: lines equal in both keys then stay as they were read, drugs
    // before services before materials.
    std::stable_sort(lines.begin(), lines.end(),
                     [byHerdAnimal](const BreakdownLine& a, const BreakdownLine& b) {
                         // By date first, 1 March "B", 1 March "a" and 28 February "C" come out as
                         // C, a, B. The second key is asked only on a tie, and two lines equal in
                         // both give false either way, as a sort predicate must.
                         const int first = byHerdAnimal ? ibCompareAnimals(a, b) : ibCompareDates(a, b);
                         if (first != 0)
                             return first < 0;
                         return (byHerdAnimal ? ibCompareDates(a, b) : ibCompareAnimals(a, b)) < 0;
                     });
}

// A failure of any one of the four statements drops everything read so far, so a breakdown lacking
// a whole table cannot pass for a complete one.
std::optional<ItemBreakdownData> ReadItemBreakdown(Session& session, const QString& docNumber,
                                                   bool byHerdAnimal) {
    // A patient whose row is gone still has its items printed, under an empty line.
    const auto patients = session.db.select(
        Sql(QStringLiteral("SELECT DISTINCT n.Pacient, p.druh, p.rasa, p.jmeno, p.pohlavi, p.RFID "
                           "FROM navsteva n LEFT JOIN pacient p ON p.id = n.Pacient "
                           "WHERE n.doklad = :doc ORDER BY p.druh, p.rasa, p.jmeno"))
            .bind("doc", docNumber));
    if (!patients)
        return std::nullopt;

    ItemBreakdownData breakdown;
    breakdown.docNumber = docNumber;
    // Holds the patient's index in the list rather than a pointer, since appending patients may
    // move them in memory.
    QHash<int, int> position;
    for (const Row& row : *patients) {
        position.insert(row.value("Pacient").toInt(), int(breakdown.patients.size()));
        breakdown.patients.append({ibPatientLine(row), {}, 0, 0});
    }
    // Drugs, services and materials, each by date.
    for (const char* table : {"leky", "vykony", "pzt"}) {
        // A table name cannot be a bound parameter, so it is put into the text from the fixed list
        // above; the document number is bound.
        const auto rows = session.db.select(
            Sql(QStringLiteral("SELECT pacient, datum, nazev, pocet, cena, dph, celkem, kus FROM %1 "
                               "WHERE doklad = :doc ORDER BY pacient, datum, cis")
                    .arg(QLatin1String(table)))
                .bind("doc", docNumber));
        if (!rows)
            return std::nullopt;
        for (const Row& row : *rows) {
            // An item whose patient has no visit on this document has no group to go to: it is
            // neither printed nor summed. A patient without items stays in the list with zero
            // sums.
            const auto at = position.find(row.value("pacient").toInt());
            if (at == position.end())
                continue;
            BreakdownLine line;
            line.date = row.value("datum").toDate();
            line.name = ibField(row, "nazev");
            line.count = row.value("pocet").toDouble();
            line.unitPrice = row.value("cena").toDouble();
            line.vatRate = row.value("dph").toDouble();
            line.total = row.value("celkem").toDouble();
            // Rounded per line before summing, so the printed lines add up to the printed total:
            // three lines of 10.02 at 21 % give 3 × 12.12 = 36.36, while 30.06 taxed at once would
            // give 36.37.
            line.totalWithVat = RoundToHundredth(line.total * (1 + line.vatRate / 100));
            line.herdAnimal = ibField(row, "kus");
            BreakdownPatient& patient = breakdown.patients[at.value()];
            patient.lines.append(line);
            patient.total += line.total;
            patient.totalWithVat += line.totalWithVat;
        }
    }
    // Only now are all three tables in; each was ordered just within itself.
    for (BreakdownPatient& patient : breakdown.patients)
        OrderBreakdownLines(patient.lines, byHerdAnimal);
    return breakdown;
}

ReportDocument PaintItemBreakdown(const Session& session, const ItemBreakdownData& breakdown) {
    Report report;
    const double width = report.contentWidth();

    ReportBand title(ReportBandKind::Title, 16, QStringLiteral("title"));
    title.addText({0, 0, width, 7}, TfrepKalkulaceF::tr("Rozpis položek faktury na jednotlivá zvířata"),
                  {.size = 14, .bold = true});
    title.addText({0, 9, 30, 5}, TfrepKalkulaceF::tr("Číslo faktury:"), {.size = 10});
    title.addText({30, 9, 60, 5}, breakdown.docNumber, {.size = 10, .bold = true}).name =
        QStringLiteral("cislo");
    report.addTitle(title);

    const QStringList headings{TfrepKalkulaceF::tr("datum"),      TfrepKalkulaceF::tr("položka"),
                               TfrepKalkulaceF::tr("počet"),      TfrepKalkulaceF::tr("cena/jedn."),
                               TfrepKalkulaceF::tr("bez DPH"),    TfrepKalkulaceF::tr("DPH%"),
                               TfrepKalkulaceF::tr("celk.s DPH"), TfrepKalkulaceF::tr("zvíře chovu")};
    for (const BreakdownPatient& patient : breakdown.patients) {
        ReportBand head(ReportBandKind::GroupHeader, 11, QStringLiteral("patient"));
        head.addText({0, 1, width, 5}, patient.line, {.size = 9, .bold = true}).name =
            QStringLiteral("pacient");
        for (int i = 0; i < headings.size(); ++i)
            head.addText({kIbColumns[i].x, 6.5, kIbColumns[i].width, 4}, headings[i], kIbText,
                         kIbColumns[i].alignment);
        report.addBand(head);

        for (const BreakdownLine& line : patient.lines) {
            const QString cells[] = {line.date.toString(QStringLiteral("dd.MM.yyyy")),
                                     line.name,
                                     FormatThreeDecimals(line.count).trimmed(),
                                     MoneyText(line.unitPrice),
                                     MoneyText(line.total),
                                     RateText(line.vatRate),
                                     MoneyText(line.totalWithVat),
                                     line.herdAnimal};
            ReportBand row(ReportBandKind::Detail, 4, QStringLiteral("line"));
            for (int i = 0; i < 8; ++i)
                row.addText({kIbColumns[i].x, 0, kIbColumns[i].width, 4}, cells[i], kIbText,
                            kIbColumns[i].alignment)
                    .name = QStringLiteral("sloupec%1").arg(i + 1);
            report.addBand(row);
        }

        ReportBand foot(ReportBandKind::GroupFooter, 7, QStringLiteral("patientTotal"));
        foot.addLine({0, 0.5}, {width, 0.5});
        foot.addText({70, 1.5, 30, 4.5}, TfrepKalkulaceF::tr("Celkem   bez DPH:"), {.size = 8, .bold = true});
        // This box ends at 136, the right edge of the "bez DPH" column, and the one with VAT
        // covers 146 to 166, so both sums stand under the amounts they add up.
        foot.addText({100, 1.5, 36, 4.5}, AmountText(patient.total, 9), {.size = 8, .bold = true},
                     Qt::AlignRight)
            .name = QStringLiteral("bezDPH");
        foot.addText({138, 1.5, 10, 4.5}, TfrepKalkulaceF::tr("s DPH:"), {.size = 8, .bold = true});
        foot.addText({146, 1.5, 20, 4.5}, AmountText(patient.totalWithVat, 9), {.size = 8, .bold = true},
                     Qt::AlignRight)
            .name = QStringLiteral("sDPH");
        report.addBand(foot);
    }
    // The imprint and the page number close every page.
    report.setPageFooter(ImprintPageFooter(session.ReportImprint, width));
    return report.layout();
}

TfrepKalkulaceF::TfrepKalkulaceF(Session& session) : session_(session) {}

ReportDocument TfrepKalkulaceF::build(const ReportProgress&) {
    // Stands in for the data when the reading fails; it has no patients, so only the title and the
    // page footer are painted.
    ItemBreakdownData none;
    none.docNumber = DocNumber;
    return PaintItemBreakdown(session_, ReadItemBreakdown(session_, DocNumber, ByHerdAnimal).value_or(none));
}

}  // namespace karmo
