#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// An imaging examination ordered from the PACS: the request row (kind 10), the image row that
// carries the study's identifier for the viewer, and the request file the PACS takes from its
// folder. The file follows the line structure of the GDT device interface: a three-digit length
// (the length digits, the four field digits and the content, without the CR LF), the field and the
// content, Windows-1250 with CR LF.
namespace karmo {

class Paths;
class Session;

// The workstation's [jivex] settings of Karmo.ini: the proposed prefix and the folder of the
// request files; both empty without the file.
struct JivexSettings {
    QString prefix;
    QString folder;
};
JivexSettings ReadJivexSettings(const Paths& paths);
// Remembers the chosen folder in [jivex] savepath, only when Karmo.ini exists.
void SaveJivexFolder(const Paths& paths, const QString& folder);

// The values of one request file.
struct PacsRequestValues {
    QString prefix;  // one letter or digit
    int patientId = 0;
    QString animalName;
    QString caseIdent;  // sent unchanged
    QString sex;        // "M", "F" or "O"
    int requestNumber = 0;
    QString birthDate;  // as the patient record holds it
    QString chip;       // sent unchanged
    QString ownerSurname;
    QString ownerFirstName;
    QString ownerTitle;
    QString species;
    QString breed;
};

// The request file's bytes, its second line holding the length of the whole file.
QByteArray PacsRequestFile(const PacsRequestValues& values);

// The prefix names the file: one ASCII letter or digit.
bool IsValidPacsPrefix(const QString& prefix);

// The examination kinds of the form, their index is stored ("RTG" … "VIDEO").
QStringList ImagingTypeNames();

// An order as the form holds it.
struct ImagingOrderInput {
    QString prefix;
    int number = 0;
    int type = -1;  // -1 none chosen
    QString description;
    QDateTime at;
    QString sex;     // empty when none chosen
    QString folder;  // where the PACS takes its requests
    QString caseIdent;
};

// Which field a refused order sends the focus to.
enum class ImagingOrderField { Prefix, Number, Sex, Description, Folder };
struct ImagingOrderRefusal {
    QString message;
    ImagingOrderField field;
};
// The checks of an order in their order; nullopt when it may be sent.
std::optional<ImagingOrderRefusal> CheckImagingOrder(const ImagingOrderInput& order);

// "Toto číslo již existuje. Zadejte jiné (o jedna větší)!"
QString ImagingNumberUsedText();

// The request file's path in the order's folder.
QString PacsRequestPath(const ImagingOrderInput& order);

enum class ImagingOrderOutcome {
    Sent,
    NumberUsed,  // another request has the number
    FileFailed,  // the file could not be written (said); nothing stays
    Failed,      // a statement failed (reported); nothing stays
};
struct ImagingOrderResult {
    ImagingOrderOutcome outcome = ImagingOrderOutcome::Failed;
    int requestId = 0;
};
// Sends a checked order of the session's patient, case and visit as one unit: the request row, the
// image row and the file, written under a temporary name and renamed before the commit; a failure
// anywhere leaves no row and no file.
ImagingOrderResult SendImagingOrder(Session& session, const ImagingOrderInput& order);

// A stored order as the form shows it: nullopt when the statement failed (reported), an empty
// inner optional when the request is gone.
struct StoredImagingOrder {
    QString prefix;
    int number = 0;
    QDateTime at;
    int type = -1;
    QString description;
};
std::optional<std::optional<StoredImagingOrder>> ReadImagingOrder(Session& session, int id);

}  // namespace karmo
