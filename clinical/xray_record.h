#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace karmo {

class Session;

// One record of the practice's X-ray book (table skiagrafie): an exposure series of one animal
// under its picture number. Texts are as the record form holds them; the finding is stored with
// CR LF line ends.
struct XrayEntry {
    qint64 number = 0;  // id, the picture number
    int study = 0;      // studie, the imaging examination; 0 = none
    QDate date;
    int ownerId = 0;
    int patientId = 0;
    int caseId = 0;  // 0: the record belongs to no case (stored as null)
    QString diagnosis;
    QString region;
    QString finding;
    int count = 1;
    QString machine, film, grid;
    double kv = 0, mas = 0, ma = 0, focus = 0;
    QString screen;
    QString present;
    int performedBy = 0;  // users.id
};

// The record as stored; an empty inner optional when there is no such record, nullopt when the
// statement failed (reported).
std::optional<std::optional<XrayEntry>> ReadXrayEntry(Session& session, qint64 number);

// The last picture number issued (config.skiagraf); nullopt when the statement failed (reported).
std::optional<qint64> LastXrayNumber(Session& session);
// The practice's last imaging examination number when it is 1 or more, else 0; nullopt on failure.
std::optional<int> CurrentStudyNumber(Session& session);

// Whether the book holds a picture of this number: then "Snímek s číslem <n> už existuje." and
// "Opravte!" on the next line were shown. False also when the statement failed (reported).
bool IsXrayNumberUsed(Session& session, qint64 number);

enum class XraySaveResult { Saved, Duplicate, Failed };

// A new record, and with it the practice's counter when the number saved is the proposed one and
// the counter still stands just below it (another workstation may have moved it): one unit of work.
// A number another record holds (found by the key) shows the duplicate message and writes nothing;
// any other failure was reported.
XraySaveResult InsertXrayEntry(Session& session, const XrayEntry& entry, qint64 proposedNumber);
// The record that had the number `number` takes the values of `entry` (its number too; owner,
// patient and case stay). A number another record holds shows the duplicate message.
XraySaveResult UpdateXrayEntry(Session& session, qint64 number, const XrayEntry& entry);

// The three choices of what a new record hands to the visit's record.
struct XrayTransferChoice {
    bool number = true;
    bool region = true;
    bool finding = true;
};
// The packed text the record gives the case card (positions from 1): the number flag (1), the
// picture number (2-11) and the examination number (12-21) as typed and filled with blanks, the
// region flag (22), the region filled to 30 (23-52), the finding flag (53) and the finding from 54.
// The case card's XraySummaryText reads it back.
QString XrayTransferText(const XrayTransferChoice& choice, const QString& number, const QString& study,
                         const QString& region, const QString& finding);

// The owner line of the record: surname, first name, street with house number and town.
QString XrayOwnerLine(const QString& surname, const QString& firstName, const QString& street,
                      const QString& houseNo, const QString& town);
// The patient line: species, breed, name and ", nar." with the birth date.
QString XrayPatientLine(const QString& species, const QString& breed, const QString& name,
                        const QString& birthDate);
// Both lines of the owner and patient of a stored record; nullopt when the statement failed.
std::optional<QPair<QString, QString>> XrayAnimalLines(Session& session, int ownerId, int patientId);

// The users the record can name as the one who took the pictures, in table order.
struct XrayUser {
    int id = 0;
    QString name;
};
std::optional<QList<XrayUser>> XrayUsers(Session& session);

// The items of one of the record's four text lists (machines, films, grids, screens) and the
// entries of one of its four number lists as "%8.2f"; nullopt when the statement failed.
enum class XrayTextList { Machines, Films, Grids, Screens };
enum class XrayNumberList { Kv, Mas, Ma, Focus };
QString XrayListTable(XrayTextList list);
QString XrayListTable(XrayNumberList list);
std::optional<QStringList> XrayListItems(Session& session, XrayTextList list);
std::optional<QStringList> XrayNumberItems(Session& session, XrayNumberList list);
// The regions of the practice's list in their order (by name).
std::optional<QStringList> XrayRegionNames(Session& session);

// The caption of exposure parameter 1..3 (config.rtg1..3).
QString XrayParameterCaption(const Session& session, int parameter);
// Stores a new caption of parameter 1..3, cut to 3 characters; the caption stored, nullopt when the
// statement failed (reported).
std::optional<QString> RenameXrayParameter(Session& session, int parameter, const QString& caption);

// The finding with the picked regions as its first line ("Snímkované krajiny: " and the names).
QString FindingWithRegions(const QString& finding, const QString& regions);

// What the exposure protocol shows: the texts of the form as they stand.
struct XrayProtocolTexts {
    QString ownerLine, patientLine;
    QString number, count, date, region, finding, machine, film, grid;
    QString parameters[3];
    QString captions[3];
    QString focus;
    QString screen, present, doctor;
};
// The placeholders of Sablony/RTGzaznam.rtf with their values, in the order they are filled.
QList<QPair<QString, QString>> XrayProtocolValues(const Session& session, const XrayProtocolTexts& texts);
// Sablony/RTGzaznam.rtf filled (values escaped for RTF) into temp/sestava.rtf, which is then
// opened; a missing template only shows "Soubor šablony <path> nenalezen!". True when written.
bool WriteXrayProtocol(Session& session, const XrayProtocolTexts& texts);

}  // namespace karmo
