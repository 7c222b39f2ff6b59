#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The takings of a period: what the documents paid in cash or by card brought in, with the VAT
// split by rate, the part paid in euros and the practice's contributions to state orders. Read as
// the report "Kniha příjmů" prints it (period_takings_report.h).
namespace karmo {

class Session;
class Sql;

// The sums over the period's documents that were not paid by bank transfer.
struct PeriodTakings {
    double toPay = 0;      // kuhrade of every document
    double receipts = 0;   // uhrada of the receipts ("S")
    double advances = 0;   // zaloha of every document
    double received = 0;   // uhrada of every other kind (invoices, sales slips)
    double unpaid = 0;     // kuhrade - uhrada of the invoices ("F")
    double rounding = 0;   // halire
    double base0 = 0, base5 = 0, base22 = 0;  // zaklad0, zaklad5, zaklad22
    double vat0 = 0, vat5 = 0, vat22 = 0;     // dan0, dan5, dan22
    double crowns = 0;         // uhrada of the documents paid in crowns (kurs 0)
    double euroCrowns = 0;     // uhrada of the documents paid in euros (kurs above 0)
    double euros = 0;          // their euros: each document's uhrada / its own kurs
    double contributions = 0;  // zaklad0: contributions to state orders and foreign invoicing

    bool operator==(const PeriodTakings&) const = default;
};

// The documents issued from..to (both days whole) and not paid by bank transfer; with `prefix`
// only those whose number begins with it (one number series). The D series stays out when the
// practice keeps it out of the books (config.GE as it stands now), and with separate workplaces
// only the documents of the user's workplace count. A document without an exchange rate counts
// as paid in crowns. Nothing after a failed statement (reported).
std::optional<PeriodTakings> ReadPeriodTakings(Session& session, const QDate& from, const QDate& to,
                                               const QString& prefix = {});

// The one statement of ReadPeriodTakings, given whether the D series is left out; for the
// benchmarks that run it alone.
Sql PeriodTakingsStatement(const Session& session, const QDate& from, const QDate& to, const QString& prefix,
                           bool leaveOutDSeries);

}  // namespace karmo
