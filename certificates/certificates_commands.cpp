// The main menu's certificate list and address code lists, and the certificate the case card
// opens for its animal.
#include "certificates/certificate0_form.h"
#include "certificates/certificate1_form.h"
#include "certificates/certificate_form.h"
#include "certificates/certificates_list.h"
#include "certificates/places_list.h"
#include "certificates/windows.h"
#include "certificates/withdrawals_list.h"
#include "core/plugin/openers.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// Shared by both place lists; `kind` alone tells them apart. The result is false whether the right
// was missing or the window was shown, so it says nothing about the outcome.
bool showPlaces(CommandContext& c, QChar kind) {
    if (!HasRight(c.session, RightCodeLists))
        return false;
    TfCisUmisteni list(c.session, kind, &c, c.parent);
    list.PickMode = false;
    // PickMode is set before FormShow() so that the list is filled with its mode already known.
    // The window is a local object and ends with this function, hence the modal call.
    list.FormShow();
    ShowCentredModal(c, list);
    return false;
}

}  // namespace

// Three menu entries over two window classes: the destination and origin lists are both
// TfCisUmisteni. The place lists check their right before opening; the certificate list opens
// without a check here and tests the right for each change instead.
KARMO_REGISTER_OPENERS(Subsystem::Certificates,
                       {
                           {"SeznamOsvedceni",
                            "TfOsvedceniS",
                            Opener::Life::PerUse,
                            {},
                            [](CommandContext& c) {
                                // The context is passed on because the list opens the patient
                                // picker and the older forms through it; without it, new and edit
                                // stay disabled.
                                TfOsvedceniS list(c.session, &c, c.parent);
                                list.FormShow();
                                ShowCentredModal(c, list);
                                return false;
                            },
                            {}},
                           {"CiselnikUmisteni",
                            "TfCisUmisteni",
                            Opener::Life::PerUse,
                            {},
                            [](CommandContext& c) { return showPlaces(c, PlaceKind::Destination); },
                            {}},
                           {"CiselnikMistPuvodu",
                            "TfCisUmisteni",
                            Opener::Life::PerUse,
                            {},
                            [](CommandContext& c) { return showPlaces(c, PlaceKind::Origin); },
                            {}},
                       });

// Other code reaches these windows by their key, not by their class. TfOsvedceniS::canOpen asks
// whether the two older types are registered, so removing one of those entries disables editing
// for its rows.
KARMO_REGISTER_WINDOWS(Subsystem::Certificates, [](SubsystemWindows& w) {
    w.add(certificates::HealthCertificate, [](CommandContext& c, const Nothing&) -> std::optional<Nothing> {
        TfOsvedceni2 form(c.session, &c, c.parent);
        form.EditMode = QStringLiteral("novy");
        form.run();
        // The form's result is not passed on: the caller gets the same answer whether or not a
        // certificate was saved.
        return Nothing{};
    });
    // The stored certificates of the two older types, opened from the certificate list.
    w.add(certificates::CertificateType0,
          [](CommandContext& c, const certificates::OlderCertificateRequest& r) -> std::optional<bool> {
              TfOsvedceni0 form(c.session, &c, c.parent);
              form.CertificateId = r.certificateId;
              // The form returns an optional, here reduced to whether it holds a value. The
              // certificate list already knows the id and needs only that answer.
              return form.run().has_value();
          });
    w.add(certificates::CertificateType1,
          [](CommandContext& c, const certificates::OlderCertificateRequest& r) -> std::optional<bool> {
              TfOsvedceni1 form(c.session, &c, c.parent);
              form.CertificateId = r.certificateId;
              return form.run().has_value();
          });
    // The herd's withdrawal records from the case card: the lines added to the visit's record go
    // back to the card, which appends them and saves the visit.
    w.add(certificates::WithdrawalPeriods,
          [](CommandContext& c, const certificates::WithdrawalPeriodsRequest& r)
              -> std::optional<certificates::WithdrawalPeriodsResult> {
              TfOchrany list(c, c.parent);
              // The visit and the drug switch are set before FormShow(), which prepares the list
              // from them.
              list.VisitId = r.visitId;
              list.ShowVisitDrugs = r.showVisitDrugs;
              list.FormShow();
              ShowCentredModal(c, list);
              // Read after the modal call has returned and while `list` still exists; the lines
              // are handed over as they stand then, even when there are none.
              return certificates::WithdrawalPeriodsResult{list.recordLines()};
          });
});

}  // namespace karmo
