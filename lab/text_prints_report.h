#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>

#include "core/report/report_model.h"

namespace karmo {

class Session;

// What the printed medical report shows besides the practice, the owner and the animal.
struct ReportPrintValues {
    QString date;  // "Datum: " and the date
    QString purpose;
    QString text;
    bool stamp = false;
};
// The stored report of that id as the case card prints it; nullopt when it could not be read
// (reported) or is gone (said).
std::optional<ReportPrintValues> StoredReportPrint(Session& session, int id, bool stamp);

// The medical report (TfTiskZpravy) under the practice's letterhead: the practice's address and
// ids, the case identifier at the top right when documents carry it, "LÉKAŘSKÁ ZPRÁVA", the
// owner, address and patient lines, the purpose, the text flowing over as many pages as it needs,
// then the date, the stamp frame (with the practice's stamp picture when asked and present) and
// "razítko a podpis".
class MedicalReportPrint : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfTiskZpravy)

  public:
    MedicalReportPrint(Session& session, ReportPrintValues values);
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    ReportPrintValues values_;
};

// What the printed free-text request shows besides the owner and the animal.
struct RequestPrintValues {
    int labId = 0;   // the addressed laboratory
    QString number;  // the request number
    QString date;    // "Datum: " and the date
    QString purpose;
    QString text;
    bool stamp = false;
};
std::optional<RequestPrintValues> StoredRequestPrint(Session& session, int id, bool stamp);

// The free-text request (TfTiskZadanky): the medical report's layout addressed to the laboratory
// (its name and address lines instead of the practice's; "Laboratoř nenalezena." when it is gone),
// "číslo:" with the request number at the top right, "ŽÁDANKA", and the owner's company and VAT ids.
class TextRequestPrint : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfTiskZadanky)

  public:
    TextRequestPrint(Session& session, RequestPrintValues values);
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    RequestPrintValues values_;
};

// The microbiology request (TfrepMikroBio): a fixed form pre-filled with the vet, the owner, the
// animal and the case identifier; the rest is filled by hand and by the laboratory.
class MicrobiologyRequestPrint : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepMikroBio)

  public:
    explicit MicrobiologyRequestPrint(Session& session);
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
};

}  // namespace karmo
