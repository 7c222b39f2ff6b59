#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace karmo {

class Session;

// The current patient as the ECG programs and the DICOM viewer receive it.
struct EcgPatient {
    int patientId = 0;
    QString ownerSurname, ownerFirstName;
    QString species, breed, name;
    QString birthDate;  // as the card index holds it ("d.M.yyyy" or "dd.mm.yyyy")
    QString sex;
    QString userName;  // the logged-in user
};
EcgPatient EcgPatientOf(const Session& session);

// A command line of Karmo.ini split into the program and its own arguments (quotes group,
// nothing is interpreted by a shell).
QStringList SplitCommandLine(const QString& commandLine);

// The keys the Sitos program reads from the [run] section of its run.ini, in their order.
QList<QPair<QString, QString>> SitosRunKeys(const EcgPatient& p);
// run.ini (Windows-1250) with the [run] keys set: other sections and lines stay as they were, a
// missing key is added at the end of the section, a missing section at the end of the file.
QByteArray SitosRunIni(const QByteArray& existing, const EcgPatient& p);

// The arguments BTL gets after the program's own ones from [BTL] run:
// "/j", "surname·first_species·breed·name", "/r", the id as ten digits.
QStringList BtlArguments(const EcgPatient& p);

// The SEIVA patient file SECG0001.PDI (Windows-1250, CR LF); empty when the birth date cannot be
// read, so that no incomplete file is handed over.
QByteArray SeivaPatientFile(const EcgPatient& p);

// Hands the current patient to the ECG program named by Karmo.ini [global] EKG ("Sitos", "BTL",
// "SEIVA"); anything else, or no Karmo.ini, does nothing. The program is started with an
// argument list, never through a shell.
void StartEcgProgram(Session& session);

// Opens a DICOM study in the viewer of Karmo.ini [jivex] runview: the study id is glued to the
// last word of the command, as the viewer expects ("viewer.exe /id=" + "0000012"). Ids other than
// letters, digits, ".", "-" and "_" are refused.
bool OpenDicomStudy(Session& session, const QString& studyId);

}  // namespace karmo
