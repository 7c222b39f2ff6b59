#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace karmo {

class Session;
struct StockBookingLine;

// One row of the drug dispensing form: what its controls show and the values it carries unseen
// from the stock card or code-list entry it was filled from. Numbers hold what the edits show:
// the count at 3 decimals, the prices, the total and the VAT rate at 2.
struct DrugRow {
    // Shown.
    QString name;
    QString batch;
    QString dosage;
    double count = 0;
    double price = 0;
    double total = 0;
    double vat = 0;
    QString herdAnimal;
    bool prescribed = false;  // Rp: prescribed, not sold
    bool writeOff = false;    // Odpis: the count leaves the row's stock card

    // Hidden.
    int group = 0;       // skupina
    QString unit;        // baleni, at most 10 characters
    QString storeTable;  // the store table of the card, at most 7 characters
    int cardId = 0;      // 0 = not tied to a stock card
    double purchasePrice = 0;
    int withdrawalDays = 0;  // ochrana
    int classId = 0;         // skladklas.id

    // What the discount started from, while the shown price is discounted.
    double undiscountedPrice = 0;
    bool discounted = false;

    // The row gives a drug line: its name holds more than blanks.
    bool filled() const { return !name.trimmed().isEmpty(); }
    bool fromStock() const { return cardId > 0; }
};

// The ten rows of the drug dispensing form and their arithmetic.
class DrugRows {
  public:
    static constexpr int kCount = 10;

    // Row n, numbered 1..10.
    DrugRow& row(int n) { return rows_[n - 1]; }
    const DrugRow& row(int n) const { return rows_[n - 1]; }

    // Every row emptied: no texts, numbers 0, boxes unticked, the VAT rate `vatRate`.
    void clear(double vatRate);

    // Row recomputation when an edit is left. The count: total := count x price (kept at the
    // total's 2 decimals). The price: total := count x price rounded to hundredths. A changed
    // total: price := total / count and total := price x count, each rounded to hundredths; with a
    // count of 0 no price can be derived and the total goes back to count x price.
    void countLeft(int n);
    void priceLeft(int n);
    void totalChanged(int n);

    // Ticking Rp clears price, VAT rate and total and unticks the write-off; unticking restores
    // nothing.
    void setPrescribed(int n, bool prescribed);
    // A write-off box changed: every row ticked for write-off loses its Rp tick.
    void setWriteOff(int n, bool writeOff);

    // A discount (negative) or surcharge of `percent` on every row. It applies once to the price
    // the row had before any discount: pressing again with the same percentage changes nothing,
    // another percentage replaces the earlier one, and a row priced after the last press is
    // discounted at the next one.
    void applyDiscount(double percent);

    // The first row whose name is empty, 0 for none. With `blanksAreFree` a name of blanks only
    // also counts as empty.
    int firstFreeRow(bool blanksAreFree) const;

    // Fills row n from a stock card or a code-list entry: the visible values given, the hidden
    // values of the line, the dosage and herd animal of the row kept. The purchase price is
    // rounded to hundredths; a line without a card keeps no stock values.
    void fill(int n, const StockBookingLine& line);

  private:
    std::array<DrugRow, kCount> rows_{};
};

// Whether `count` may be taken from the card `cardId` of the store table `storeTable`. A count of
// 0 always may. A card that is not found, or a table that is not a store, counts as a card at
// level 0 that may not go below zero. Above the level: refused with a message when the stock is
// tracked and the card may not go negative, allowed when stock warnings are off, else asked.
// A failed reading is reported and refuses.
bool CheckCardStock(Session& session, const QString& storeTable, int cardId, double count);

// The outcome of booking the rows.
enum class DrugSaveResult {
    Saved,         // every filled row was booked (also when none was filled)
    Declined,      // a question was answered No
    StockRefused,  // a stock row's count was refused; refusedRow names it
    Failed,        // a statement failed (reported): nothing was booked, no level changed
};

struct DrugSaveOutcome {
    DrugSaveResult result = DrugSaveResult::Saved;
    int refusedRow = 0;
};

// Books the filled rows as drug lines of the session's current visit: asks about a zero VAT rate,
// another VAT rate than the monitored one (for a VAT payer) and zero counts, checks the stock of
// every stock row and sets each total to count x price; then, in one unit of work, inserts one
// `leky` row per filled row and, for each stock row ticked for write-off, lowers its card and
// journals the movement as dispensed in a visit. A failure books nothing.
DrugSaveOutcome SaveDrugRows(Session& session, DrugRows& rows);

// How the outside drug database program is started for a drug: its registration code after a
// comma, or the comma alone for a drug without one.
QStringList DrugDatabaseArguments(const QString& registrationCode);

}  // namespace karmo
