#pragma once

#include <QSqlRecord>
#include <QString>
#include <optional>

class QWidget;

#include "stock/windows.h"

namespace karmo {

class Session;
class WindowHost;

// The card a pick hands back: its store and the columns the booking forms use.
using PickedStockCard = stock::StockCardPick;

// A row of the register's list as a picked card.
PickedStockCard PickedStockCardFromRecord(const QSqlRecord& record, const QString& storeTable);

// One line of a booking form as a bulk pick fills it.
struct StockBookingLine {
    QString name;
    QString batch;  // drug form only
    double count = 0;
    double price = 0;
    double vat = 0;
    double total = 0;
    bool prescribed = false;  // drug form only
    bool writeOff = true;
    QString storeTable;  // at most 7 characters
    int cardId = 0;
    int drugGroup = 0;  // drug form only
    QString package;    // drug form only, at most 10 characters
    double purchasePrice = 0;
    int withdrawalDays = 0;  // drug form only
    int classId = 0;
};

// What a form that books drugs or materials from stock offers the register, so that a bulk pick
// can fill its next free line itself. The drug and material booking forms implement it.
class StockBookingForm {
  public:
    virtual ~StockBookingForm() = default;
    // The number of item lines (numbered 1..lineCount()).
    virtual int lineCount() const = 0;
    // Whether line `n` has no name yet.
    virtual bool lineIsFree(int n) const = 0;
    virtual void fillLine(int n, const StockBookingLine& line) = 0;
    // The lines changed: the form shows them again.
    virtual void linesChanged() = 0;
};

// How a bulk pick ended.
enum class BulkFillResult {
    Filled,      // a line was filled
    FilledLast,  // the form's last line was filled: the register closes
    NoFreeLine,  // every line is taken: nothing happened
    Cancelled,   // the count was not given, or the question was answered No
    Refused,     // the stock does not allow the count
};

// Fills the first free line of `target` with the picked card (the drug form when `drugForm`):
// asks the count, checks the stock (refuses when the stock is tracked and the card may not go
// below zero, asks unless the warnings are off), prices a state-order case's drug at the purchase
// price with the batch in its name, and books VAT 0 for a practice that is not a VAT payer. The
// number of the line filled in `line` (0 for none). Changes no stock.
BulkFillResult BulkFillBookingLine(Session& session, StockBookingForm& target, bool drugForm,
                                   const PickedStockCard& card, int* line = nullptr);

// Opens the stock register to pick with `request`: the register `host` keeps (or one of its own
// while the kept one waits for another caller), or without a host one for this pick only. The
// picked card; nothing when none was picked or a bulk pick filled the request's form itself.
std::optional<PickedStockCard> PickFromStockRegister(WindowHost* host, Session& session, QWidget* parent,
                                                     const stock::StockPickRequest& request);

}  // namespace karmo
