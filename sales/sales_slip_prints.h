#pragma once

#include <QCoreApplication>
#include <memory>
#include <optional>

#include "core/report/report_model.h"
#include "sales/sales_slip.h"

// The two printed layouts of a sales slip: for a practice that is a VAT payer with the rates and
// the VAT breakdown, for one that is not without them. Both print a slip model (the slip open in
// its window, or a stored slip read back) with the practice's identity of the session; they read
// nothing from the database.
namespace karmo {

class Session;

// What both layouts share: the title with the practice and the payer, the present lines in their
// order, the euro line and the page footer.
class SalesSlipReport : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(SalesSlipReport)

  public:
    SalesSlipReport(const Session& session, const SalesSlip& slip);

    ReportDocument build(const ReportProgress& progress) override;
    ReportDocument document() { return build({}); }

    // A stored slip printed again: the payer's lines and the patient line as its tables give them,
    // and the page footer only on a slip printed alone.
    struct Reprint {
        QStringList payer;
        QString patient;
        bool pageFooter = true;
    };
    void setReprint(Reprint reprint) { reprint_ = std::move(reprint); }

  protected:
    virtual void addColumnTitles(ReportBand& band) const = 0;
    virtual void addLine(ReportBand& band, const SlipLine& line) const = 0;
    // The summary band, its height set to what it holds.
    virtual void addSummary(ReportBand& band) const = 0;

    // "Přijato v hotovosti:" for cash, "Uhrazeno:" otherwise.
    QString paidLabel() const;
    // The left column of dates, payment form and issuer from `y` on; the y below it.
    double addPaymentAndDates(ReportBand& band, double y, bool taxableDate) const;

    const Session& session_;
    const SalesSlip& slip_;
    double width_ = 0;
    std::optional<Reprint> reprint_;
};

// The VAT payer's layout (rProdejkaDPH).
class TfrepProdejkaDPH : public SalesSlipReport {
  public:
    using SalesSlipReport::SalesSlipReport;

  protected:
    void addColumnTitles(ReportBand& band) const override;
    void addLine(ReportBand& band, const SlipLine& line) const override;
    void addSummary(ReportBand& band) const override;
};

// The layout of a practice that is not a VAT payer (rProdejka).
class TfrepProdejka : public SalesSlipReport {
  public:
    using SalesSlipReport::SalesSlipReport;

  protected:
    void addColumnTitles(ReportBand& band) const override;
    void addLine(ReportBand& band, const SlipLine& line) const override;
    void addSummary(ReportBand& band) const override;
};

// The layout of the slip's VAT status.
std::unique_ptr<SalesSlipReport> SalesSlipPrint(const Session& session, const SalesSlip& slip);

}  // namespace karmo
