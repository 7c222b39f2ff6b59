/*
 * Reads the drugs of a visit marked for prescription and lays them out as a printable document.
 * build() takes paper, header and footer from the shared prescription sheet code, then adds one
 * detail band per drug and has the report model lay out the pages. The drugs are read anew on each
 * build, so the document shows what the table holds at that moment.
 */
#include "clinical/prescription_report.h"

#include "casecard/api.h"
#include "clinical/prescription_sheet.h"
#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

std::optional<QList<PrescribedDrug>> ReadPrescribedDrugs(Session& session, int visitId) {
    const auto rows = session.db.select(
        Sql("SELECT nazev, pocet, davkovani FROM leky WHERE navsteva = :visit AND recept = 'A' ORDER BY cis")
            .bind("visit", visitId));
    if (!rows)
        return std::nullopt;
    QList<PrescribedDrug> drugs;
    for (const Row& row : *rows)
        drugs.append({row.value("nazev").toString(), row.value("pocet").toDouble(),
                      row.value("davkovani").toString()});
    return drugs;
}

PrescriptionReport::PrescriptionReport(Session& session, int visitId, bool stamp)
    : session_(session), visitId_(visitId), stamp_(stamp) {}

ReportDocument PrescriptionReport::build(const ReportProgress& progress) {
    Report report(PrescriptionPageSetup(InvitationLayout(session_.paths)));
    report.setPageHeader(PrescriptionSheet::header(session_, true));
    report.setPageFooter(PrescriptionSheet::footer(session_, stamp_));

    // A failed read is treated like an empty list: the document then has no drug bands.
    const QList<PrescribedDrug> drugs =
        ReadPrescribedDrugs(session_, visitId_).value_or(QList<PrescribedDrug>());
    const double w = kPrescriptionWidth;
    const ReportFont mark{.size = 11, .bold = true, .italic = true};
    const ReportFont text{.size = 9};
    for (int n = 1; n <= drugs.size(); ++n) {
        if (progress)
            progress(int(drugs.size()));
        const PrescribedDrug& drug = drugs[n - 1];
        // Two bands take 48 mm of the 66 mm that a 148 mm sheet leaves after 10 mm of margins, the
        // 42 mm header and the 30 mm footer; a third would need 72 mm.
        ReportBand line(ReportBandKind::Detail, 24, QStringLiteral("Drug"));
        // Two lines a sheet: the third, fifth ... begin the next one.
        line.setStartsNewPage(n % 2 == 1 && n > 1);
        line.addText({0, 1, 10, 5}, QStringLiteral("RP."), mark);
        line.addText({12, 1, w - 12, 4}, drug.name, text).name = QStringLiteral("Name");
        line.addText({12, 5.5, w - 12, 4}, PrescriptionQuantity(drug.count), text).name =
            QStringLiteral("Count");
        line.addText({0, 11, 10, 5}, QStringLiteral("D.S."), mark);
        line.addText({12, 11, w - 12, 4}, drug.dosage, text).name = QStringLiteral("Dosage");
        line.addLine({0, 22}, {w, 22});
        report.addBand(std::move(line));
    }
    return report.layout();
}

}  // namespace karmo
