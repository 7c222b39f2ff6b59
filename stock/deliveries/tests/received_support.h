/*
 * Writes rows straight into the dodavky table, so that a test can start from received items of
 * known content, and reads them back by id. A test fills a ReceivedItem, hands it to receivedItem
 * and keeps the returned id for its later checks.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "stock/deliveries/tests/delivery_test_support.h"

namespace karmo::receivedtest {

// One item of a received delivery, as the goods-in writes it.
struct ReceivedItem {
    QString note = QStringLiteral("DL1");
    QDateTime at;
    int store = 0;
    int supplier = 11;
    QString name;
    double packages = 1;
    int units = 1;
    double price = 0;     // a package, without VAT
    double priceVat = 0;  // a package, with VAT
    double vat = 21;
    int card = 0;
    QString batch{};
    // Stands for no expiry; a card that takes a receipt without an expiry ends up with the same
    // date.
    QDate expiry{1900, 1, 1};
    QString remark{};
};

class ReceivedTest : public deliverytest::DeliveryTest {
  protected:
    // The supplier code is built from the name, so "Amoxicilin" is stored with "K-Amoxi", and the
    // packaging text is the same for each row. A null batch or remark is swapped for an empty
    // string, because Qt tells a null string from an empty one and the bound value would differ.
    int receivedItem(const ReceivedItem& r) {
        const auto id =
            db().insertReturningId(Sql("INSERT INTO dodavky (datum, sklad, dodavatel, koddod, nazev, exp, "
                                       "sarze, dodavka, cena, cenasdph, dph,"
                                       " baleni, doklad, skladid, pocjedn, pozn) VALUES (:datum, :sklad, "
                                       ":dodavatel, :koddod, :nazev, :exp,"
                                       " :sarze, :dodavka, :cena, :cenasdph, :dph, :baleni, :doklad, "
                                       ":skladid, :pocjedn, :pozn) RETURNING id")
                                       .bind("datum", r.at)
                                       .bind("sklad", r.store)
                                       .bind("dodavatel", r.supplier)
                                       .bind("koddod", QStringLiteral("K-") + r.name.left(5))
                                       .bind("nazev", r.name)
                                       .bind("exp", QDateTime(r.expiry, QTime(0, 0)))
                                       .bind("sarze", r.batch.isNull() ? QStringLiteral("") : r.batch)
                                       .bind("dodavka", r.packages)
                                       .bind("cena", r.price)
                                       .bind("cenasdph", r.priceVat)
                                       .bind("dph", r.vat)
                                       .bind("baleni", QStringLiteral("bal"))
                                       .bind("doklad", r.note)
                                       .bind("skladid", r.card)
                                       .bind("pocjedn", r.units)
                                       .bind("pozn", r.remark.isNull() ? QStringLiteral("") : r.remark));
        // A failed insert fails the test without stopping it; the caller then goes on with id 0.
        EXPECT_TRUE(id);
        return id ? int(*id) : 0;
    }

    // Counting gives 0 for an id that is gone, so a deleted row reads as false.
    bool itemExists(int id) { return value("SELECT COUNT(*) FROM dodavky WHERE id = :id", id).toInt() == 1; }
    double itemPackages(int id) { return value("SELECT dodavka FROM dodavky WHERE id = :id", id).toDouble(); }
};

// A receipt time of March 2026.
inline QDateTime ReceivedOn(int day, int hour = 8, int minute = 0, int second = 0) {
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute, second));
}

}  // namespace karmo::receivedtest
