#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>

#include "certificates/certificate.h"
#include "core/report/report_model.h"

namespace karmo {

class Paths;
class Session;

// ---- The print of the certificate of the current type -----------------------------------------

// The template of the print range: the first page ("1.strana") or all pages ("vše"), in Sablony/.
QString CertificateTemplateName(bool allPages);

// The placeholders of the certificate template with their values, in the order they are filled.
QList<QPair<QString, QString>> CertificateTemplateValues(const Certificate& certificate);

// A value as RTF text in the template's code page: "\", "{" and "}" escaped and every character
// outside ASCII as \'xx of its Windows-1250 byte (\uN? for one that code page lacks).
QString EscapeRtfCp1250(const QString& value);

// The template route: fills the template of the range with the certificate as it stands, writes
// temp/sestava.rtf and opens it. A missing template shows "Soubor šablony nenalezen!" and writes
// nothing. False when nothing was opened.
bool PrintCertificateTemplate(Session& session, const Certificate& certificate, bool allPages);

// The official layout "TfrepOsvedceni2": page 1 with parts I and II, with all pages also page 2
// with the list of the first 20 animals, parts III and IV and the transport. Values of boxes are
// written one character per box. With the stamp, the practice's stamp picture stands above the
// vet's signature on page 1.
class CertificateReport : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepOsvedceni2)

  public:
    CertificateReport(const Paths& paths, Certificate certificate);

    bool AllPages = false;
    bool StampOnPrint = false;

    ReportDocument build(const ReportProgress& progress) override;

  private:
    ReportBand firstPage() const;
    ReportBand secondPage() const;

    const Paths& paths_;
    Certificate c_;
};

// The emblem of page 1.
QImage CertificateEmblem();

}  // namespace karmo
