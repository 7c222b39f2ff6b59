#pragma once

#include <QCoreApplication>

#include "certificates/older_certificate.h"
#include "core/report/report_model.h"

namespace karmo {

// ---- The print of the type-1 certificate ---------------------------------------------------------
//
// The official form "VETERINÁRNÍ  OSVĚDČENÍ K PŘEMÍSTĚNÍ ZVÍŘETE (I.-IV.)" of the certificate as
// its form shows it, saved or not: page 1 with parts I and II and the health checks; with all pages
// also page 2 with the first 20 animal lines (identification, sex, note), the empty parts III and IV
// and the transport. Boxed values are written one character per box.
class Certificate1Report : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepOsvedceni)

  public:
    Certificate1Report(OlderCertificate certificate, bool allPages);

    ReportDocument build(const ReportProgress& progress) override;

  private:
    ReportBand firstPage() const;
    ReportBand secondPage() const;

    OlderCertificate c_;
    bool allPages_;
};

}  // namespace karmo
