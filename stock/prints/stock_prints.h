#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "core/report/report_model.h"

// The printed reports of a store's cards: the inventory of the register's "P" and the stock state
// reports of the stock menu. Cards whose supplier is not in the register are printed with an
// empty supplier.
namespace karmo {

class Session;

// ---- The printed inventory ----

// Which cards the inventory lists.
enum class CardCondition { All, InStock };

struct InventoryCard {
    QString name, supplier, supplierCode, batch, expiry, stock, package, price, salePrice, vat, markup,
        unitsPerPackage;
};
struct InventoryVatSum {
    double rate = 0;
    double purchase = 0;  // stav x cena
    double sale = 0;      // stav x prodej
};
struct InventoryPrint {
    QString storeTable;
    QList<InventoryCard> cards;
    double purchaseTotal = 0;
    double saleTotal = 0;
    std::optional<QList<InventoryVatSum>> vatSums;  // for a VAT payer: every card of the store by rate
};

// The store's cards by name, expiry and id, with the totals; the VAT sums for a VAT payer.
// Nothing after a failed card statement (reported); a failed VAT statement (reported) leaves the
// sums empty.
std::optional<InventoryPrint> ReadInventoryPrint(Session& session, const QString& storeTable,
                                                 CardCondition condition);
// The text of the VAT summary under the totals.
QString InventoryVatSummaryText(const QList<InventoryVatSum>& sums);

// "Export skladových karet" of the current store.
class TfrepSkladExp : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepSkladExp)

  public:
    explicit TfrepSkladExp(Session& session) : session_(session) {}
    CardCondition StockCondition = CardCondition::All;
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
};

// ---- The stock state reports ----

// The selections of the stock state report (the stock menu's five items).
enum StockListKind {
    StockAll = 0,
    StockBelowMinimum = 1,
    StockByExpiry = 2,
    StockExpired = 3,
    StockNonZero = 4,
};

// The colour of a card's line: red, blue and green warn of the level or of the expiry.
QColor StockStateColour(int listKind, const QDate& expiry, double stock, double minStock, const QDate& today);

struct StockStateLine {
    QString name, supplierCode, supplier, expiry, minStock, stock, package;
    QColor color;
};
struct StockStatePrint {
    QString title;
    QString storeLabel;
    QList<StockStateLine> lines;
    std::optional<QString> value;  // "Na skladě je zásob za:" of the lists of all and of non-zero cards
};

// The selection of the store's cards; nothing after a failed statement (reported).
std::optional<StockStatePrint> ReadStockState(Session& session, const QString& storeTable, int listKind);
// The value of a store as it prints: blanks between thousands, two decimals and " Kč".
QString StockValueText(double value);

// The stock state report of the current store; nothing is printed when the selection is empty.
class TfrepSklStav : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepSklStav)

  public:
    explicit TfrepSklStav(Session& session) : session_(session) {}
    int ListKind = StockAll;
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
};

}  // namespace karmo
