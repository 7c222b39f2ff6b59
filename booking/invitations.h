#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace karmo {

class Paths;
class Sql;
class Session;
class SpreadsheetWriter;
struct TSMTPrecord;

// ---- The due invitations ------------------------------------------------------------------------
// A vaccination whose protection runs out in a period, of an animal neither dead nor sold, with the
// owner to be invited (ockovani.pozvat = 1).

// A vaccination given to the same animal after the day of the invitation's vaccination, up to the end
// of today.
struct LaterVaccination {
    QDateTime datum;
    QString vaccine;  // popis
};

struct InvitationRow {
    int id = 0;  // ockovani.id
    int patientId = 0;
    QDateTime datum;  // the vaccination
    QDateTime exp;    // its protection runs out
    QString vaccine;  // popis
    // The owner.
    QString title, surname, firstName, street, houseNo, postCode, town, phone1, phone2, email, note;
    // The animal.
    QString species, breed, name, sex;
    QDate birthDate;
    // Every later vaccination, newest first; filled only when the selection asked for them.
    QList<LaterVaccination> later;
};

// Which later vaccination leaves an invitation out.
enum class LaterVaccinationTest {
    None,         // none does
    SameVaccine,  // one with the same vaccine
    AnyVaccine,   // any
};

// The order of the practice's lists: column `pozvanky` of config, bit 2 chronological, else
// alphabetical by surname. The invitation window is always chronological.
enum class InvitationOrder { ByExpiry, BySurname };

// The bits of config.pozvanky.
inline constexpr int kInvitationOfferBit = 1;
inline constexpr int kInvitationChronologicalBit = 2;
inline constexpr int kInvitationAlphabeticalBit = 4;

// The practice's order as stored; nullopt when the statement failed (reported).
std::optional<InvitationOrder> ReadInvitationOrder(Session& session);

struct InvitationSelection {
    QDate from, to;  // expiry dates; `to` counts to its end
    InvitationOrder order = InvitationOrder::ByExpiry;
    LaterVaccinationTest leaveOut = LaterVaccinationTest::None;
    bool withLater = false;  // fill InvitationRow::later
};

// The due invitations of the period, without those the test leaves out; nullopt after a failed
// statement (reported). The test is part of the selection, one statement for every row.
std::optional<QList<InvitationRow>> ReadInvitations(Session& session, const InvitationSelection& selection);
// Whether any invitation of the period is due (without a later-vaccination test); reads one row at
// most. nullopt after a failed statement (reported).
std::optional<bool> AnyInvitationDue(Session& session, const QDate& from, const QDate& to);
// The statements ReadInvitations runs: the selection, and the later vaccinations of the period's rows.
Sql InvitationStatement(const Session& session, const InvitationSelection& selection);
Sql LaterVaccinationsStatement(const Session& session, const InvitationSelection& selection);
// The invitations of the given vaccinations (the marked rows of the window), by expiry, still due or
// not; ids that are not vaccinations give nothing. The later vaccinations are not filled.
std::optional<QList<InvitationRow>> ReadInvitationsById(Session& session, const QList<int>& ids);

// ---- Texts of a row -----------------------------------------------------------------------------

// "prijmeni Jmeno, ulice cp, obec,  psc" as the lists show the owner.
QString InvitationOwnerText(const InvitationRow& row);
// "druh, rasa, jmeno, pohlavi".
QString InvitationAnimalText(const InvitationRow& row);
// The four address lines: title, first name and surname; street and number; town; postcode; each
// without leading blanks.
QStringList InvitationAddress(const InvitationRow& row);
// "dd.mm.yyyy vaccine" of each later vaccination, in the row's order.
QStringList LaterVaccinationTexts(const QList<LaterVaccination>& later);
// The later vaccinations with a vaccine other than the row's own (the printed list's red lines and
// the spreadsheet's extra rows).
QList<LaterVaccination> OtherVaccinesAfter(const InvitationRow& row);

// ---- Templates ----------------------------------------------------------------------------------

inline constexpr const char* kLetterTemplate = "TextPozvanky.txt";
inline constexpr const char* kCardTemplate = "TextPozvankyK.txt";
inline constexpr const char* kInvitationNoteTemplate = "TextNaPozvanky.txt";
inline constexpr const char* kInvitationMailAppendix = "PozvMail.txt";

// A text template of Sablony/ read whole: UTF-8, or Windows-1250 when the file is not valid UTF-8
// (the practices' old workstations wrote it so); empty when it is missing. A shipped template the
// home folder lacks is given to it first.
QString ReadInvitationText(const Paths& paths, const QString& name);
// The body template with the placeholders of the row filled in.
QString FillInvitationBody(QString text, const InvitationRow& row);

// ---- Workstation and practice settings ----------------------------------------------------------

// Karmo.ini [settings] pozvanky: 0 letter A4, 1 card A6, 2 card on A4 centred, 3 card on A4 to the
// left, 4 labels only. 0 without Karmo.ini.
inline constexpr int kLayoutLetter = 0;
inline constexpr int kLayoutCardA6 = 1;
inline constexpr int kLayoutCardCentred = 2;
inline constexpr int kLayoutCardLeft = 3;
inline constexpr int kLayoutLabels = 4;
int ReadInvitationLayout(const Paths& paths);
// Writes the layout, creating Karmo.ini when there is none; false when it cannot be written.
bool WriteInvitationLayout(const Paths& paths, int layout);
// Sets the order bits of config.pozvanky in one statement, leaving the start-up bit as stored; false
// after a failed statement (reported).
bool WriteInvitationOrder(Session& session, InvitationOrder order);

// Whether the user may change the invitations' format (the settings right); refused with a message.
bool MayChangeInvitationFormat(Session& session);

// ---- Marking ------------------------------------------------------------------------------------

// What a typed mark becomes: trimmed; "x" or "X" kept; anything else non-empty refused (nullopt),
// and the cell is then cleared.
std::optional<QString> CheckInvitationMark(const QString& typed);
bool IsInvitationMarked(const QString& cell);

// ---- E-mail -------------------------------------------------------------------------------------

struct InvitationMailRow {
    QString email;
    QString expiry;   // "Expirace" as the grid shows it
    QString animal;   // "Zvíře"
    QString vaccine;  // "Vakcína"
};

// The text of one invitation e-mail (CR LF between the lines).
QString InvitationMailText(const Session& session, const InvitationMailRow& row, const QString& appendix);

struct InvitationMailRun {
    int sent = 0;
    int withoutAddress = 0;
    int notSent = 0;   // after a failure: the failed one and those after it
    QString failure;   // the server's reason; empty when every message went
};
// Hands one composed message to the server: empty when accepted, else the reason.
using MailTransmitter = std::function<QString(const QString& recipient, const QByteArray& message)>;

// Sends every marked row that has an address ("@") one message, in order, until one fails.
InvitationMailRun SendInvitationMails(const Session& session, const TSMTPrecord& settings,
                                      const QList<InvitationMailRow>& rows, const QString& appendix,
                                      const MailTransmitter& transmit);
// "Odesláno e-mailů: N. Bez e-mailové adresy: M." and after a failure "Neodesláno: K." with the reason.
QString InvitationMailSummary(const InvitationMailRun& run);

// ---- Labels -------------------------------------------------------------------------------------

// Fills the workstation's label sheet with the address of each row from slot `firstSlot`, writes
// it to temp/ and opens it; the rows that found no slot are then told. False when the sheet is
// missing or could not be written.
bool PrintInvitationLabelRows(Session& session, const QList<InvitationRow>& rows, int firstSlot);
// The labels of the rows on the workstation's label sheet: a missing sheet is told; otherwise the first
// slot is asked for and the sheet filled, written, opened and the labels without a slot told.
void PrintInvitationLabels(Session& session, const QList<InvitationRow>& rows);
// How many of `count` labels from `firstSlot` find no slot of the sheet.
int LabelsWithoutSlot(int firstSlot, int count);

// ---- Spreadsheet --------------------------------------------------------------------------------

// The spreadsheet list of the period's invitations (rows with their later vaccinations).
void FillInvitationSpreadsheet(SpreadsheetWriter& sheet, const QList<InvitationRow>& rows, const QDate& from,
                               const QDate& to);

}  // namespace karmo
