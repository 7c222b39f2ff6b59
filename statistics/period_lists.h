#pragma once

#include <QCoreApplication>
#include <QSqlRecord>
#include <QString>

#include "core/report/report_model.h"
#include "statistics/prints_menu.h"

// The printed lists of a period: the unbilled visits per user, the vaccinations and the drug
// applications grouped by name, and the drug applications as a spreadsheet.
//
// The printed lists are laid out as their statement delivers the rows. A statement that fails,
// also after some rows, is reported and the list has no pages: part of a period's list is not
// shown as if it were the whole.
namespace karmo {

class Session;

// The owner as the lists print him: surname, first name, title, street, house number, postcode
// and town, leading blanks removed. Fields "prijmeni", "jmeno", "titul", "ulice", "cp", "psc",
// "obec" of the row.
QString ListOwnerText(const QSqlRecord& row);

// The statements of the lists, each in its order (also run alone by the benchmarks).
Sql UnbilledVisitsStatement(const ListPeriod& period);
Sql VaccinationsStatement(const ListPeriod& period, const ItemPattern& pattern);
Sql DrugApplicationsStatement(const ListPeriod& period, const ItemPattern& pattern);

// "Seznam nevyúčtovaných návštěv": the visits of the period with a total other than 0 and no
// document, grouped by the attending user, with the sums per user and in all.
class TfrepNeUcet : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepNeUcet)

  public:
    TfrepNeUcet(Session& session, const ListPeriod& period) : session_(session), period_(period) {}
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    ListPeriod period_;
};

// "Seznam vakcinací": the vaccinations of the period whose vaccine matches ItemPattern, grouped
// by vaccine, numbered from 1 in each group.
class TfrepVakcina : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepVakcina)

  public:
    TfrepVakcina(Session& session, const ListPeriod& period) : session_(session), period_(period) {}
    karmo::ItemPattern ItemPattern;
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    ListPeriod period_;
};

// "Seznam aplikací přípravku": the drug lines of the period whose product matches ItemPattern,
// grouped by product, each on two lines.
class TfrepLeky : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepLeky)

  public:
    TfrepLeky(Session& session, const ListPeriod& period) : session_(session), period_(period) {}
    karmo::ItemPattern ItemPattern;
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    ListPeriod period_;
};

struct DrugApplicationTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::DrugApplicationTexts)
};

// The drug applications of the period as the spreadsheet "sestava.xlsx": one row per line with
// its count rounded to a whole number (halves to even) and the total of the rounded counts; the
// owner of a dead animal struck through. False when the statement failed (reported; no file) or
// the file could not be written.
bool ExportDrugApplications(Session& session, const ListPeriod& period, const ItemPattern& pattern);

}  // namespace karmo
