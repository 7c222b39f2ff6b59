#pragma once

#include <QString>
#include <optional>

// The settings menu's corrections of the document-number series and their two related values: the
// last number issued of each series (after a cancelled document, at the start of a year), the
// format of the cash series, the last X-ray number and the preset material price of vaccinations.
// Each runs only for a user with the right of its menu item, whoever opens it; a counter stored
// makes the session load the next numbers again.
namespace karmo {

class Session;

// A typed counter: a whole number from 0 to 99 999 999 (leading zeros allowed); nothing otherwise.
std::optional<int> ParseSeriesCounter(const QString& typed);

// The echo of a refused entry: Zadáno: "<typed>".
QString TypedEcho(const QString& typed);

// "Formát čísla pokl. dokladu": "rrmmxxxx" (the cash series restarts every month) or "rrxxxxxx".
void FormatCislaUctenkyClick(Session& session);
// "Nastavení čísla pokl.dokladu": the cash series, or the D series for a text typed with a leading
// "D" (not with the institutions' fixed series).
void PoklDoklClick(Session& session);
// "Nastavení čísla platby převodem".
void CisloFakturyClick(Session& session);
// "Nastavení čísla platby kartou".
void CisloKartouClick(Session& session);
// "Nastavení čísla dodacího listu", through the delivery-note numbering.
void CDodacihoListuClick(Session& session);
// "Nastavení čísla RTG".
void CisloRTGClick(Session& session);
// "Cena PZT při vakcinaci".
void CenaPZTVakcinClick(Session& session);

// Whether the user may open "Nastavení číslování prodejek" (told when not).
bool MayNumberSalesSlips(Session& session);

// "Číslování prodejek": whether cash sales slips have their own series and, when they do, its last
// number as typed. A refused number is told and nothing is stored; otherwise both are stored in one
// unit of work. True when stored (the form then closes).
bool SaveSalesSlipNumbering(Session& session, bool ownSeries, const QString& typed);
// The last number of the sales slips' own series as the form shows it ("%.8d"); what the session
// holds when it cannot be read.
QString SalesSlipCounterText(Session& session);

}  // namespace karmo
