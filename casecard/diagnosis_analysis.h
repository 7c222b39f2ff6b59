#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/db/database.h"

namespace karmo {

class Session;

// One case of the analysis with its owner, its animal and what is computed for it.
struct AnalysisCase {
    int id = 0, ownerId = 0, patientId = 0;
    QString name;      // the main diagnosis, pripady.nazev
    QDateTime opened;  // otevreno
    QString closed;    // uzavreno as stored; empty while open
    int organs = 0;
    QString ident, kind, referent;
    // The owner.
    QString surname, firstName, title, street, houseNo, postCode, town, companyId, vatId;
    // The animal.
    QString species, breed, animalName, sex, colour, rfid, tattoo, rabiesTag, warning;
    QDate born;
    // Computed.
    int treatmentDays = 0;
    int visits = 0;
    QString outcome;  // of the latest visit; empty without visits

    QString ownerText() const;    // "surname first title"
    QString patientText() const;  // "species, breed, sex, name"
};

// The outcome of a visit as the analysis names it; empty for an unknown value.
QString AnalysisOutcomeText(int outcome);
// Days of treatment: from the opening to the closing day (or to today while open, or when the
// closing day cannot be read), counting both ends; a time of day of the opening counts against it.
int TreatmentDays(const QDateTime& opened, const QString& closed, const QDate& today);

// Which cases of the period the list shows.
struct AnalysisFilter {
    enum class Kind { Name, Organs };
    Kind kind = Kind::Name;
    QString name;        // the whole name (exact) or its beginning
    bool exact = false;  // "přesný název"
    int organMask = 0;   // every bit of it must be set in the case's organ systems
};

// The diagnosis names of the cases opened in the period, in order; empty on failure.
QStringList AnalysisDiagnoses(Session& session, const QDate& from, const QDate& to);
// The rows of the cases opened in the period (both days included) that pass the filter, by id,
// each with its days of treatment, visits and outcome added; nullopt when the statement failed
// (reported).
std::optional<Rows> ReadAnalysisCaseRows(Session& session, const QDate& from, const QDate& to,
                                         const AnalysisFilter& filter);
// The case of one of those rows.
AnalysisCase AnalysisCaseOf(const Row& row);
// The cases opened in the period (both days included) that pass the filter, by id; nullopt when
// the statement failed (reported).
std::optional<QList<AnalysisCase>> ReadAnalysisCases(Session& session, const QDate& from, const QDate& to,
                                                     const AnalysisFilter& filter);

// The documentation of a case's treatment as RTF (Arial; bold headings), its visits in date
// order with drugs, vaccinations and results; nullopt when the visits could not be read (reported).
std::optional<QByteArray> CaseDocumentationRtf(Session& session, const AnalysisCase& c);
// The lines of the list of drugs applied in the case; nullopt on failure (reported).
std::optional<QStringList> CaseDrugListLines(Session& session, const AnalysisCase& c);
// Writes the spreadsheet of the cases of the name filter to temp/ and opens it; `filterText` is
// the combo text the title names. False when nothing was written.
bool ExportAnalysisCases(Session& session, const QDate& from, const QDate& to, const QString& filterText,
                         bool exact, const QString& fileName = QStringLiteral("sestava.xlsx"));

// Makes the case, its owner and its animal current as the card index would select them, for
// when the card index cannot show that owner.
void MakeAnalysisCaseCurrent(Session& session, const AnalysisCase& c);

}  // namespace karmo
