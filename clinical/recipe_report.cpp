/*
 * Lays out one recipe as a prescription: page setup, header and footer come from the same helpers
 * as the practice's prescription sheet, and two bands carry the recipe and the dosage. build works
 * from the texts given to the constructor, so edits made afterwards do not reach the paper.
 */
#include "clinical/recipe_report.h"

#include "clinical/prescription_sheet.h"
#include "clinical/recipe_book.h"
#include "core/base/session.h"

namespace karmo {

RecipeReport::RecipeReport(Session& session, QString recipe, QString dosage)
    : session_(session), recipe_(std::move(recipe)), dosage_(std::move(dosage)) {}

ReportDocument RecipeReport::build(const ReportProgress& progress) {
    Report report(PrescriptionPageSetup(InvitationLayout(session_.paths)));
    report.setPageHeader(PrescriptionSheet::header(session_, false));
    report.setPageFooter(PrescriptionSheet::footer(session_, false));
    const double w = kPrescriptionWidth;
    const ReportFont mark{.size = 11, .bold = true, .italic = true};

    ReportBand detail(ReportBandKind::Detail, 8, QStringLiteral("Recipe"));
    detail.addText({0, 1, 10, 5}, QStringLiteral("RP."), mark);
    // The text starts at 12, clear of the mark that is 10 wide, and the width w - 12 ends it at
    // the right edge of the sheet.
    detail.addStretchText({12, 1.5, w - 12, 5}, WithLf(recipe_), {.size = 10}).name =
        QStringLiteral("RecipeText");
    report.addBand(std::move(detail));

    ReportBand child(ReportBandKind::Child, 8, QStringLiteral("Dosage"));
    child.addText({0, 1, 10, 5}, QStringLiteral("D.S."), mark);
    child.addStretchText({12, 1.5, w - 12, 5}, WithLf(dosage_), {.size = 10}).name =
        QStringLiteral("DosageText");
    report.addBand(std::move(child));
    if (progress)
        progress(1);
    return report.layout();
}

}  // namespace karmo
