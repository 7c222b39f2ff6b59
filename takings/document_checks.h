#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The accountant's checks of the issued documents and the income of referred cases: the list of
// one owner's documents, the documents posted with a base at the zero VAT rate, a document found
// by its number, and what the cases sent by each referring veterinarian brought in, as a detailed
// text and as a spreadsheet. The lists leave out a document without a patient (a collective
// invoice of several animals): they name each document's patient.
namespace karmo {

class Session;
class Sql;

// "Seznam dokladů majitele": the text of the current owner's documents, newest first. Nothing
// after a failed statement (reported).
std::optional<QStringList> OwnerDocumentLines(Session& session);

// "Kontrola dokladů": the text of every document with a base at the zero rate; a VAT payer's
// ends with the remark that such documents are probably posted wrongly (or that there is none).
std::optional<QStringList> ZeroRateDocumentLines(Session& session);

// The message of "Dohledání dokladu dle čísla" for the number as typed: the document's issue day,
// amount, payment form, client and patient, or that it was not found. Nothing after a failed
// statement (reported).
std::optional<QString> DocumentLookupText(Session& session, const QString& number);

// "Kalkulace referentů": the cases of each referring veterinarian with a visit from..to (both
// days whole), by referrer and case, each with the number and the sums of its visits in the
// period, and the referrer's totals. Nothing after a failed statement (reported).
std::optional<QStringList> ReferrerCalculationLines(Session& session, const QDate& from, const QDate& to);

// The statistics of the referrers as the spreadsheet "sestava.xlsx" in temp/, announced and
// opened: per referrer the clients (each owner once), the visits from..to and their sums. False,
// with no file written, when the visits could not be read (reported).
bool WriteReferrerStatistics(Session& session, const QDate& from, const QDate& to);

// The statements run alone, for the benchmarks.
Sql ZeroRateDocumentsStatement();
Sql ReferrerCasesStatement(const QDate& from, const QDate& to);
Sql ReferrerCaseSumsStatement(const QDate& from, const QDate& to);
Sql ReferrerStatisticsStatement(const QDate& from, const QDate& to);

}  // namespace karmo
