#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace karmo {

class Session;
class WindowHost;

// The two price lists a visit is booked from.
enum class PriceListKind {
    Services,   // cis_vykonu
    Materials,  // cis_pzt
};

// A price-list row as a single pick hands it back.
struct PickedPriceListRow {
    int id = 0;
    QString name;  // nazev
    QString code;  // kod (services only)
    double price = 0;
    double vat = 0;  // the row's rate as stored; the caller decides what a non-payer books
};

// One line of a booking form as a bulk pick fills it.
struct PriceListBookingLine {
    QString name;
    QString code;  // services only
    double count = 0;
    double price = 0;
    double vat = 0;  // 0 when the practice is no VAT payer
    double total = 0;
};

// What a booking form offers the price list, so that a bulk pick can fill its next free line
// itself. The service and material booking forms implement it.
class PriceListBookingForm {
  public:
    virtual ~PriceListBookingForm() = default;
    // The number of lines (numbered 1..lineCount()).
    virtual int lineCount() const = 0;
    // Whether line `n` has no name; a name of blanks counts as one.
    virtual bool lineIsFree(int n) const = 0;
    // Fills line `n`; a material line also loses its write-off tick and its stock-card values.
    virtual void fillLine(int n, const PriceListBookingLine& line) = 0;
    // The lines changed: the form shows them again.
    virtual void linesChanged() = 0;
};

// Opens the price list to pick from: the one `host` keeps (or one of its own while the kept one is
// in use), without a host one for this pick only. With `bulkTarget` and the practice's bulk-pick switch on,
// every pick goes into the target's next free line (the list closes itself after the last line)
// and nothing is returned. Otherwise the row the user chose, none when the list was closed
// without a pick. `showAll` lists every service whatever the case's kind (package editor,
// calculations, cost estimate).
std::optional<PickedPriceListRow> PickFromPriceList(Session& session, WindowHost* host, PriceListKind kind,
                                                    PriceListBookingForm* bulkTarget = nullptr,
                                                    bool showAll = false);

}  // namespace karmo
