#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// The documents the case card fills itself: the practice's own forms and value templates of
// Sablony/, the prescription and the rabies-antibody request, the case documentation as RTF and
// the visit's record text as a text file. Filled documents go to temp/ and open with their program.
namespace karmo {

class DocumentTemplate;
class Session;

constexpr int kUserFormButtons = 15;
constexpr int kValueTemplateItems = 7;

// The practice's forms of Sablony/Forms/ with the template extension, in name order, at most 15:
// the names without their last four characters (the point and a three-letter extension).
QStringList UserFormNames(const Session& session);
// The value templates Sablony/*.xls, at most 7, named the same way.
QStringList ValueTemplateNames(const Session& session);

// Fills the form `name` of Sablony/Forms/ from the session. A form whose name holds
// "Hospitalizace" first asks the day of admission (cancelled: today at 00:00).
bool FillUserForm(Session& session, const QString& name, QWidget* parent);

// ---- Prescription -------------------------------------------------------------------------------

struct PrescriptionLine {
    QString name;
    double quantity = 0;
    QString dosage;
};

// "Exp.orig.No " + the Roman numeral with its Latin word for whole quantities 1 to 12, else the
// quantity as text.
QString PrescriptionQuantity(double quantity);
// Fills the slots 1, 2, ... of the prescription form with the lines, then empties the slots up to
// 10 that no line filled.
void FillPrescriptionSlots(DocumentTemplate& form, const Session& session,
                           const QList<PrescriptionLine>& lines, const QDate& today);
// The prescribed drugs of the current visit on Sablony/Recept.<extension>.
bool PrintPrescription(Session& session);

// ---- Rabies-antibody request --------------------------------------------------------------------

// The drug line chosen for the request: name, date given, batch and expiry, each as shown.
struct VaccinationChoice {
    QString vaccine, given, batch, expiry;
};
// "X" placeholders of the species ticks: <x0> dog, <x1> cat, <x2> any other.
void FillRabiesAntibodyValues(DocumentTemplate& form, const Session& session,
                              const VaccinationChoice& vaccination, const QString& samplingDate,
                              const QDate& chipped);
// Sablony/Antirabisin.<extension> for the current patient: asks which drug line was the
// vaccination, dates the sampling by the visit or today as the practice option says.
bool PrintRabiesAntibodyRequest(Session& session);

// ---- Case documentation -------------------------------------------------------------------------

// The documentation of the case as an RTF document; nullopt when the visits could not be read
// (reported).
std::optional<QByteArray> CaseCardDocumentationRtf(Session& session, int caseId, const QString& caseName,
                                                   const QString& caseIdent);
// Writes temp/Dokumentace.rtf for the current case, tells where and opens it.
bool ExportCaseCardDocumentation(Session& session);

// The visit's record text as temp/sestava.txt, opened.
bool WriteRecordTextFile(Session& session, const QString& record);

// ---- Dating of new requests ---------------------------------------------------------------------

// Sets (by the visit) or clears (today) bit 0 of config.binsets, leaving the other bits as they
// are stored; the session's copy follows. false when the update failed (reported).
bool StoreRequestDating(Session& session, bool byVisit);

}  // namespace karmo
