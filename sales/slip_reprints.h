#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "core/report/report_model.h"
#include "sales/sales_slip.h"
#include "sales/sales_slip_prints.h"

// Posted sales slips printed again from what the database holds: one slip by its number, or every
// slip of a period one to a page. They print in the layouts of a new slip, fed from the slip's
// journal row (with its owner, patient and issuing user, each left empty when gone) and its stored
// lines: the payer's layout takes its VAT table from the row, the non-payer's adds up the lines.
namespace karmo {

class Session;

// A posted slip read back: the slip model and what its print says beyond it.
struct StoredSlip {
    SalesSlip slip;
    SalesSlipReport::Reprint print;
};

// The slip `number` with its lines; `patientText` is printed as given when it begins with "Farma",
// else after "Pacient: ". An empty inner value when the journal has no such number; nullopt after a
// failed statement (reported).
std::optional<std::optional<StoredSlip>> ReadStoredSlip(Session& session, const QString& number,
                                                        const QString& patientText, bool withVat);
// Every slip whose issue date lies in the period from..to (whole days), in the order of their
// numbers, each with its own patient line; nullopt after a failed statement (reported).
std::optional<QList<StoredSlip>> ReadStoredSlipsOfPeriod(Session& session, const QDate& from, const QDate& to,
                                                         bool withVat, const ReportProgress& progress = {});

// One stored slip (rProdejkaC, rProdejkaDPHc), by DocNumber; a number the journal does not hold is
// told ("Doklad nenalezen. Byl smazán.") and prints nothing.
class SlipReprint : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::SlipReprint)

  public:
    QString DocNumber;
    QString PatientText;

    ReportDocument build(const ReportProgress& progress) override;
    ReportDocument document() { return build({}); }

  protected:
    SlipReprint(Session& session, bool withVat) : session_(session), withVat_(withVat) {}

  private:
    Session& session_;
    bool withVat_;
};

// The layout of a practice that is not a VAT payer.
class TfrepProdejkaC : public SlipReprint {
  public:
    explicit TfrepProdejkaC(Session& session) : SlipReprint(session, false) {}
};

// The VAT payer's layout with the VAT table of the row.
class TfrepProdejkaDPHc : public SlipReprint {
  public:
    explicit TfrepProdejkaDPHc(Session& session) : SlipReprint(session, true) {}
};

// Every slip of a period, each on its own pages without a page footer (rProdejkaCS,
// rProdejkaDPHcS); an empty period gives an empty page.
class SlipPeriodReprint : public ReportForm {
  public:
    ReportDocument build(const ReportProgress& progress) override;
    ReportDocument document() { return build({}); }

  protected:
    SlipPeriodReprint(Session& session, const QDate& from, const QDate& to, bool withVat)
        : session_(session), from_(from), to_(to), withVat_(withVat) {}

  private:
    Session& session_;
    QDate from_;
    QDate to_;
    bool withVat_;
};

class TfrepProdejkaCS : public SlipPeriodReprint {
  public:
    TfrepProdejkaCS(Session& session, const QDate& from, const QDate& to)
        : SlipPeriodReprint(session, from, to, false) {}
};

class TfrepProdejkaDPHcS : public SlipPeriodReprint {
  public:
    TfrepProdejkaDPHcS(Session& session, const QDate& from, const QDate& to)
        : SlipPeriodReprint(session, from, to, true) {}
};

}  // namespace karmo
