// The confirmations: the print the case card opens for the consent, the euthanasia and the death,
// and the main menu's owner's statement.
#include "clinical/consent_report.h"
#include "clinical/windows.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/report/preview_form.h"

namespace karmo {

namespace {

// From the case card: the consent with the current visit's record, the other two with the stamp
// when the card asks for it.
std::optional<Nothing> ccConsentPrint(CommandContext& c, const clinical::ConsentRequest& r) {
    ConsentReport report(c.session);
    switch (r.form) {
        case clinical::ConsentForm::Consent: {
            report.ConsentKind = QStringLiteral("R");
            report.PrintVisitRecord = true;
            const auto record = VisitRecordLines(c.session, c.session.CurrentVisitId);
            if (!record)
                return std::nullopt;
            report.Zaznam = *record;
            break;
        }
        case clinical::ConsentForm::Euthanasia:
            report.ConsentKind = QStringLiteral("E");
            break;
        case clinical::ConsentForm::Death:
            report.ConsentKind = QStringLiteral("U");
            break;
    }
    report.StampOnPrint = r.stamp;
    PreviewReport(c.session, report);
    return Nothing{};
}

// "Revers" of the main menu: the owner's statement alone, without a record or a stamp.
void ccRevers(CommandContext& c) {
    ConsentReport report(c.session);
    report.ConsentKind = QStringLiteral("R");
    PreviewReport(c.session, report);
}

}  // namespace

KARMO_REGISTER_WINDOWS(Subsystem::Clinical,
                       [](SubsystemWindows& w) { w.add(clinical::ConsentPrint, ccConsentPrint); });

// The statistics menu tags the statement as its own item.
KARMO_REGISTER_COMMANDS(Subsystem::Statistics, [](SubsystemCommands& r) { r.add("Revers", ccRevers); });

}  // namespace karmo
