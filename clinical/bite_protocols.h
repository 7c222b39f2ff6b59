#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include "core/report/report_model.h"

namespace karmo {

class Session;

// The list of bite protocols: each protocol with its owner and animal. The animal's name and
// colour are `jmeno_1` and `barva_1`. The table holds a few protocols a month, so the list reads
// it whole.
QString BiteProtocolListSelect();
// The list's order when it opens: the owner's surname, first name and title, then the injured
// person.
QStringList BiteProtocolListInitialOrder();

// The owner of a row: surname, first name, title, street, house number, postcode and town, with
// leading blanks removed.
QString BiteProtocolOwnerText(const QSqlRecord& row);
// The animal of a row: species, breed, colour, sex and name joined by ", ".
QString BiteProtocolAnimalText(const QSqlRecord& row);

// Where a typed search leads in the rows, -1 nowhere: searched in the owner's surname when
// `field` is the owner column "MajitelC"; in the species, or with "species, breed" typed in the
// species and breed, when it is the animal column "PacientC"; else in that field's value. Case is
// ignored; a value must begin with what was typed.
int FindBiteProtocolRow(const QList<QSqlRecord>& rows, const QString& field, const QString& text);

// The printed list of the rabies examinations of a period "TfrepPokousani": the protocols whose
// examination date lies in the period (the last day included whole), by date and owner, two lines
// each, and their count.
class BitePeriodReport : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepPokousani)

  public:
    BitePeriodReport(Session& session, QString from, QString to);

    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    QString from_;
    QString to_;
};

}  // namespace karmo
