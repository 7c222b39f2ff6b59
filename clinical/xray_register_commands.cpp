// The practice's X-ray book from the main menu ("Kniha RTG") and the radiological certificates the
// case card prints.
#include "clinical/windows.h"
#include "clinical/xray_certificate_report.h"
#include "clinical/xray_register_list.h"
#include "core/base/help.h"
#include "core/plugin/openers.h"
#include "core/report/preview_form.h"

namespace karmo {

namespace {

// The breeding station is kept until the program ends, as the certificate's last one.
std::optional<Nothing> xcBreedingCertificate(CommandContext& c,
                                             const clinical::BreedingCertificateRequest& r) {
    TfrepDKK report(c.session);
    report.CertificateKind = int(r.kind);
    report.AssessorBlock = r.assessment;
    report.BreedingStation = r.station;
    PreviewReport(c.session, report);
    return Nothing{};
}

}  // namespace

KARMO_REGISTER_OPENERS(Subsystem::Clinical, {
                                                {"KnihaRTG",
                                                 "TfSkiagrafie",
                                                 Opener::Life::PerUse,
                                                 {},
                                                 [](CommandContext& c) {
                                                     TfSkiagrafie list(c, c.parent);
                                                     list.FormShow();
                                                     ShowCentredModal(c, list);
                                                     return false;
                                                 },
                                                 {}},
                                            });

KARMO_REGISTER_WINDOWS(Subsystem::Clinical, [](SubsystemWindows& w) {
    w.add(clinical::BreedingCertificate, xcBreedingCertificate);
});

}  // namespace karmo
