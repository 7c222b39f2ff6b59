#pragma once

#include <QCoreApplication>
#include <QSqlRecord>
#include <QString>

#include "core/report/report_model.h"

namespace karmo {

class Session;

// One examination result on an A4 page: the heading "Výsledek laboratorního testu", the owner and
// the animal, a rule, the result's name in bold, its text (wrapped, over as many pages as it
// needs) and its date at the end. A result that cannot be read prints the labels empty.
class TfrepVysledek : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepVysledek)

  public:
    TfrepVysledek(Session& session, int resultId);

    ReportDocument build(const ReportProgress& progress = {}) override;

    // The owner line: [title ] first name surname, street house number, then ", " postcode, two
    // blanks and town when there is a postcode, else a blank and the town.
    static QString ownerText(const QSqlRecord& row);
    // The animal line: species, breed, name, sex and ", nar." birth date, each when not empty; a
    // herd "Farma: <breed>  Stáj: <name>".
    static QString patientText(const QSqlRecord& row);

  private:
    Session& session_;
    int resultId_;
};

}  // namespace karmo
