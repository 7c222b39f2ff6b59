#pragma once

#include <QString>
#include <optional>

#include "core/base/clock.h"
#include "core/base/paths.h"
#include "core/base/qt_interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

// How large a generated practice is.
struct PracticeSize {
    int owners = 200000;
    int patients = 300000;
    int cases = 400000;
    int visits = 1000000;
    int stockCards = 0;  // cards in the first store table ("sklad")
    // Every other visit carries a delivery note (its id as eight digits, at a time of its day
    // between 8:00 and 18:00, a total and the VAT flag), and every other one of those is billed.
    bool deliveryNotes = false;
    // Every visit with its item lines: a procedure, a travel line, a drug given and a material,
    // billed under a number of the visit's own. Added to a practice generated without them.
    bool itemLines = false;
    // An accounting year for the accounting reports (GenerateAccountingYear): three item lines on
    // every visit, and the visits of this year billed in the journal; 0 for none. Added to a
    // practice generated without it.
    int accountingYear = 0;
};

// The owners, animals, cases and visits of `size` (and their lines when it asks for them) written
// into the empty practice database `db`; false with the engine's message in `error`.
bool GeneratePracticeRows(Database& db, const PracticeSize& size, QString* error);
// The number of rows in `table` (a name of the program's own); none with the reason in `error`.
std::optional<int> CountRows(Database& db, const char* table, QString* error);
// Rows up to `count` in `table` (a name of the program's own) by the EXECUTE BLOCK `block`, whose
// %1 is the number of rows there and %2 `count`: those there are kept.
bool GenerateUpTo(Database& db, const char* table, const QString& block, int count, QString* error);
// An EXECUTE BLOCK for GenerateUpTo that writes its rows over the practice's animals in turn: for
// each `i`, `p` the animal and `o` its owner, and `row` the statement that writes the row;
// `declarations` adds variables, `before` runs once before the rows.
QString OverAnimals(const QString& row, const QString& declarations = {}, const QString& before = {});
// The item lines of every visit of the practice in `db` (see PracticeSize::itemLines).
bool GenerateItemLines(Database& db, QString* error);
// The ward of a generated practice: every open hospital case beyond the first `open` closed, the
// patients of those left with a location and a patient number.
bool GenerateWard(Database& db, int open, QString* error);
// Write-offs of stock cards up to `count` in `odpisy` (those there are kept): over three years, of
// items from 15 drug names and 40 strengths, five reasons and the five stores.
bool GenerateWriteOffs(Database& db, int count, QString* error);
// `count` received invoices of 20 suppliers (ids 90001…90020, added when missing), issued evenly
// over the ten years up to 31.12.2026 (5,000 a year of 50,000), each with its VAT split; every
// third one not paid yet.
bool GenerateReceivedInvoices(Database& db, int count, QString* error);

// Suppliers 1 to `count` in `dodavatele` (those there are kept), and every card of the store "sklad"
// without a supplier given one of them, so that the lists of cards with a registered supplier (the
// transfer note's) hold every card.
bool GenerateStockSuppliers(Database& db, int count, QString* error);

// The cash book of a practice: `rows` entries over ten years from 1.1.2016 (one every ten minutes
// and a half), each numbered in its text, incomes with every fifth an expense and every tenth a
// takings row of the user 1.
bool GenerateCashBook(Database& db, int rows, QString* error);
// `count` client advances from 1.1.2007 to about 2026 (one every 102 minutes), paid by owners spread
// over the first `owners`, by card every seventh, received by the user 1; every other one returned
// a month after it was received.
bool GenerateAdvances(Database& db, int count, int owners, QString* error);
// Attached pictures up to `count` in `obrazky` (those there are kept): over twenty years from 2006,
// of the five kinds, spread over the practice's animals; every fiftieth an imaging order.
bool GenerateImages(Database& db, int count, QString* error);

// `count` X-ray records (those there are kept), one every 131 minutes from 1.1.2001: 100,000 over
// twenty-five years.
bool GenerateXrays(Database& db, int count, QString* error);

// `count` documents in the journal `uhrady` (those there are kept), over the years from 1.1.2022,
// 100,000 a year (one every 5 minutes 15 seconds): invoices, receipts and sales slips in turn, paid
// in cash, by transfer or by card, of owners spread over the first `owners` and patients over the
// first `patients`, issued by the user 1; the invoices and slips a VAT payer's, every fifth state
// paid by the administration 1. Each slip has two lines in `prodejky`.
bool GenerateJournalDocuments(Database& db, int count, int owners, int patients, QString* error);

// Received delivery items up to `count` in `dodavky` (those there are kept), eight to a delivery,
// a delivery every 210 minutes from 2006 on (400,000 items reach the end of 2025), of twenty
// suppliers (registered, ids 11 to 30) and the five stores.
bool GenerateReceivedDeliveries(Database& db, int count, QString* error);

// Certificates up to `count` in `osvedceni` (those there are kept), 4,000 a year from 2002 (100,000
// reach 2026), numbered from 1 in each year and issued two hours apart from its 1 January: keepers
// from 40 surnames and 16 first names, farms from 30 names, one purpose of the nine in turn and four
// species; every fiftieth of type 1.
bool GenerateCertificates(Database& db, int count, QString* error);
// Appointments up to `count` in `schedule` (those there are kept), one every ten minutes and a half
// from 1.1.2017 8:00 (500,000 reach ten years): every third for the day, every twentieth a waiting
// row, workplaces 1 to 10 in turn and the cash desk every fiftieth.
bool GenerateAppointments(Database& db, int count, QString* error);
// A vaccination of every animal in each of the `years` years up to `lastYear` (those there are kept
// when the table has rows already): on a day of the year spread by the animal, with one of five
// vaccines in turn, its protection running out a year later, the owner to be invited.
bool GenerateVaccinations(Database& db, int lastYear, int years, QString* error);
// The accounting year of a large practice, the data of the accounting reports: three item lines on
// every visit of the practice (a procedure of 1 to 3 pieces at 300 and 21 %, a drug at 120 and
// 12 %, a material at 50 and 21 %; 3,000,000 lines at 1,000,000 visits) with the visit's totals,
// and every visit of `year` billed by a document of its own in `uhrady` (about 120,000 at
// 1,000,000 visits over 3,000 days): nine invoices to a sales slip (with its line in `prodejky`)
// and a receipt, paid in cash, by card or (every seventh) by transfer, every twentieth in euros
// at 25 CZK, every fiftieth of the D series, rounded to whole crowns, issued by the users 1 to 6
// of three workplaces (2 to 6 added when missing). The visits of other years carry their
// lines unbilled.
bool GenerateAccountingYear(Database& db, int year, QString* error);
// Farm herds for the farm reports of a practice that has none: `herds` herd patients with their
// herd records, three to an owner (owners spread over the practice), each with a state-order case
// and a visit a month in `year` (every fourth paid by the breeder), each visit with a procedure of
// two pieces, a travel line, a drug and a material.
bool GenerateFarms(Database& db, int herds, int year, QString* error);
// Referring veterinarians on the cases of a practice that has none: every tenth case sent by one of
// 30 vets ("MVDr. Referent 1" to "MVDr. Referent 30"), the case's id deciding which.
bool GenerateReferrers(Database& db, QString* error);
// Debtors of a practice: every fortieth owner (by id) with a credit balance not below zero gets a
// debt of 100 to 999 crowns (majitel.kredit below zero); owners already in debt stay as they are.
bool GenerateDebtors(Database& db, QString* error);
// The register's marks on a practice that has none: every third animal chipped and every fifth
// given a passport on a day of the 3,000 days before 2024 (the animal's id deciding which),
// every seventh a rabies tag, and every 250th visit judged exitus or euthanasia in turn.
bool GenerateRegistryMarks(Database& db, QString* error);

// A large practice for the benchmarks, generated once into `folder` and kept there between runs
// (delete the folder to generate it anew). Owners have surnames from 40 stems and 15 endings (600
// of them, about 330 owners each at 200,000) and first names from 16; animals are spread over the
// owners, cats and dogs; cases and visits over the animals; stock cards carry drug names from 15
// words and an EAN each; half the visits carry delivery notes when asked for. Stock cards, delivery
// notes and item lines missing from a practice generated without them are added, so the
// benchmarks may share one folder.
struct GeneratedPractice {
    GeneratedPractice(const QString& folder, const PracticeSize& size);

    // $KARMO_BENCH_CACHE, or the temporary folder's `name`.
    static QString cacheFolder(const QString& name);

    Paths paths;
    Database db;
    QtInteraction ui;
    SystemClock clock;
    Session session;
    bool ready = false;  // the practice is open
};

}  // namespace karmo
