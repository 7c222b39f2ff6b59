#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/report/report_model.h"

namespace karmo {

class Session;

// The examinations of the state laboratory's request, top to bottom as on the form and the sheet:
// bit n of `vysetreni0` is the examination n (0 to 14).
const QStringList& StateLabExaminations();
// The examinations the request keeps: bits 0 to 14.
constexpr int kStateLabExaminationMask = (1 << 15) - 1;

// What the printed request shows besides the practice, the vet, the owner and the herd.
struct StateLabRequestPrintValues {
    int labId = 0;
    QString number;  // Lcislo
    int paidBy = -1;  // payer index, -1 none
    QString samples;  // vzorky
    QString anamnesis;
    QString note;  // poznamka
    QString cost;  // Lcena
    int paymentWay = -1;  // billing index, -1 none
    QString place;  // Lmisto
    QString other;  // Ljine, the further examination
    QString date;   // Ldatum
    int testMask = 0;

    friend bool operator==(const StateLabRequestPrintValues&, const StateLabRequestPrintValues&) = default;
};
// The stored request of that id as the case card prints it (the cost through FormatRoundedTenth
// with a decimal comma); nullopt when it could not be read (reported) or is gone (said).
std::optional<StateLabRequestPrintValues> StoredStateLabRequestPrint(Session& session, int id);

// The request "ŽÁDANKA O VETERINÁRNÍ LABORATORNÍ VYŠETŘENÍ" (TfrepLabVetVys) on one A4 page: the
// payer and billing choices printed bold or struck out, the sending practice with the vet's
// registration number in boxes, the laboratory's address and testing-laboratory number, the owner
// with the company id in boxes, the herd's stable and cadastral area with their codes in boxes,
// samples, anamnesis and note, the examinations asked for ("    X" and bold) or struck out, the
// cost, place and date.
class StateLabRequestPrint : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepLabVetVys)

  public:
    StateLabRequestPrint(Session& session, StateLabRequestPrintValues values);
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    StateLabRequestPrintValues values_;
};

}  // namespace karmo
