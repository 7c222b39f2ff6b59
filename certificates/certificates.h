#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/grid/list_rows.h"

namespace karmo {

class Session;

// ---- Certificates of every type --------------------------------------------------------------
//
// A certificate is a row of `osvedceni` with its animal lines in `osvzvirata`. Three generations
// of the form share the table, told apart by `typ`; the user knows a certificate by its year and
// its number within the year, one series for all three.

enum class CertificateType {
    Older0 = 0,  // the oldest form; such rows may have an empty `typ`
    Older1 = 1,
    Current = 2,  // every new certificate
};
// The type of a row's `typ` (empty is type 0); nothing for a value no form knows.
std::optional<CertificateType> CertificateTypeOf(const QVariant& typ);

// The purposes of issue, the bits of `P9`.
enum CertificatePurposeBit : int {
    PurposeOtherHolding = 1 << 0,        // "do jiného hospodářství"
    PurposeWildBreeding = 1 << 1,        // "volně žijícího zvířete k chovu"
    PurposeFishStocking = 1 << 2,        // "ryb k zarybňování"
    PurposeExperimental = 1 << 3,        // "pokusného zvířete"
    PurposeGathering = 1 << 4,           // "na svod"
    PurposeZoo = 1 << 5,                 // "do zoologické zahrady"
    PurposeSlaughter = 1 << 6,           // "na jatky"
    PurposeCollectionCentre = 1 << 7,    // "do shromažďovacího střediska"
    PurposeEmergencySlaughter = 1 << 8,  // "na nutnou porážku"
};
inline constexpr int kCertificatePurposeCount = 9;
// The name of the purpose of bit `bit` (0 to 8).
QString CertificatePurposeName(int bit);
// The purpose a certificate is listed with: the name of its highest purpose bit, else its other
// purpose `P11`.
QString CertificatePurpose(int purposeBits, const QString& otherPurpose);

// The yes/no answers, the bits of `P23`; a bit is set for "ne".
enum CertificateAnswerBit : int {
    AnswerNoClinicalSigns = 1 << 0,    // "bez klinických příznaků onemocnění"
    AnswerWithdrawal = 1 << 2,         // "ochr. lhůta"
    AnswerNotifiableDisease = 1 << 4,  // "výskyt nákazy povinné hlášením"
};

// The text without any blank (postcodes, company ids, telephones and registration numbers taken
// from the owner, animal and herd records).
QString RemoveSpaces(const QString& text);
// The text without its leading blanks.
QString RemoveLeadingBlanks(const QString& text);

// ---- Numbering ---------------------------------------------------------------------------------

// The number proposed for a new certificate of `year`: one above the year's highest, 1 for a year
// without certificates. Not reserved: the unique key on year and number refuses a second one.
std::optional<int> ProposeCertificateNumber(Session& session, int year);
// Whether a certificate of `year` has the number `number`; nothing when the statement failed.
std::optional<bool> CertificateNumberTaken(Session& session, int year, int number);

// ---- The certificate list ----------------------------------------------------------------------

// What the list of a year reads, a window at a time, and its condition (the year is :rok).
ListPaging CertificateListPaging();
QString CertificateListCondition();
// The order a column of the list sorts by (its field as the grid names it: CISLO, P1, ucel, …);
// empty for a column the list does not know.
QString CertificateSortExpression(const QString& field);
// The fields of the list's columns as the window opens them.
QStringList CertificateListFields();
// The order the window opens in: by number (a year's numbers are unique), then keeper and date.
QStringList CertificateListInitialOrder();
// The orders an index serves: the initial one and each that a click on one title gives while
// the columns stand as the window opens them (the clicked column, then the first two others).
QList<QStringList> CertificateListIndexedOrders();
// The value a typed text moves the list sorted by `field` to; invalid while the text is none (a
// number half typed, a date not typed in full), when the rows read are searched instead.
QVariant CertificateSearchValue(const QString& field, const QString& text);

// Deletes the certificate and its animal lines in one unit of work; false when it failed
// (reported).
bool DeleteCertificate(Session& session, int certificateId);

// The year's list as the text report has it: the practice, the title, the header and one line per
// certificate of the year in number order, whatever the grid's order. Nothing on failure.
std::optional<QStringList> CertificateYearListLines(Session& session, int year);
// Writes it to temp/sestava.txt, says where and opens it.
bool WriteCertificateYearList(Session& session, int year);

}  // namespace karmo
