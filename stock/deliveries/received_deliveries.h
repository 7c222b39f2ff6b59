#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/grid/list_rows.h"

namespace karmo {

class Session;

// ---- The list of received deliveries ----------------------------------------------------------
//
// One row per delivery: the items (`dodavky`) of one delivery-note number, receipt time, store and
// supplier. A delivery is read as its first item (the lowest id), so that the list pages by key
// like any large list; its totals are summed over its items by the same statement.

struct DeliveryPeriod {
    QDate from;
    QDate to;
};

// What the list reads, a window at a time. The supplier's name is NAZEV, the totals CELKEM and
// CELKEMSDPH.
ListPaging ReceivedDeliveriesPaging();
// The list's condition for the period, and for one supplier when `supplier` is set; its values.
QString ReceivedDeliveriesCondition(bool oneSupplier);
QList<QPair<QString, QVariant>> ReceivedDeliveriesValues(const DeliveryPeriod& period,
                                                         std::optional<int> supplier);
// The order the list opens in: by receipt time, then delivery-note number.
QStringList ReceivedDeliveriesInitialOrder();
// The orders an index serves (each followed by the id): the initial one and those a click on one
// title gives while the columns stand as the window opens them, where the order holds columns of
// the deliveries only.
QList<QStringList> ReceivedDeliveriesIndexedOrders();

// A delivery of the list.
struct ReceivedDelivery {
    QString noteNo;
    QDateTime receivedAt;
    int store = 0;
    int supplier = 0;
    QString supplierName;
};
ReceivedDelivery ReceivedDeliveryOf(const QSqlRecord& row);

// The suppliers the filter offers, by name: id and name. Nothing when the statement failed.
std::optional<QList<QPair<int, QString>>> ReceivedDeliverySuppliers(Session& session);
// The list's row of a delivery after its items were changed: the first item of a delivery with
// this number and receipt time; an invalid id when there is none any more, nothing on failure.
std::optional<QVariant> ReceivedDeliveryRowId(Session& session, const QString& noteNo,
                                              const QDateTime& receivedAt);

// ---- Copies -----------------------------------------------------------------------------------

// The text copy of one delivery (its lines after the practice's name), nothing on failure.
std::optional<QStringList> DeliveryCopyLines(Session& session, const ReceivedDelivery& delivery);
// "Duplikát": the copy written to temp/sestava.txt, said and opened.
bool WriteDeliveryCopy(Session& session, const ReceivedDelivery& delivery);
// "Duplikáty": every delivery of the list (its period, supplier and order), read as one statement.
std::optional<QStringList> DeliveryCopiesLines(Session& session, const DeliveryPeriod& period,
                                               std::optional<int> supplier, const QStringList& order);
bool WriteDeliveryCopies(Session& session, const DeliveryPeriod& period, std::optional<int> supplier,
                         const QStringList& order);
// "export duplikátu" and "export duplikátů": the same as spreadsheets (temp/sestava.xlsx).
bool ExportDeliveryCopy(Session& session, const ReceivedDelivery& delivery);
bool ExportDeliveryCopies(Session& session, const DeliveryPeriod& period, std::optional<int> supplier,
                          const QStringList& order);

// ---- Deliveries of one item ("Statistika") ----------------------------------------------------

// The names of the items delivered in the period, by name; nothing on failure.
std::optional<QStringList> DeliveredItemNames(Session& session, const DeliveryPeriod& period);
// What the user chose: everything (`all`), a name of the list, or a typed beginning of names.
struct ItemChoice {
    bool all = false;
    QString pattern;  // the name, or the typed text followed by "%"
};
// The statement's lines: the practice's name, an empty line and, when something was delivered,
// the list with its totals. Nothing on failure.
std::optional<QStringList> ItemDeliveriesLines(Session& session, const DeliveryPeriod& period,
                                               const ItemChoice& choice);
bool WriteItemDeliveries(Session& session, const DeliveryPeriod& period, const ItemChoice& choice);

}  // namespace karmo
