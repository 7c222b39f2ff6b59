#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include "clinical/vaccination_booking.h"
#include "testing/practice_fixture.h"

namespace karmo::vaccinationtest {

// A VAT payer's practice whose stores journal their movements, with the session on a visit of Petr
// Dvořák's dog Bety on 12.03.2024 at 10:30, booking from the store `sklad`.
class VaccinationTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    VaccinationTest() : PracticeFixture({.visitAt = QDateTime(QDate(2024, 3, 12), QTime(10, 30))}) {}

    void SetUp() override {
        s.CurrentUser.PracticeVatPayer = true;
        s.Settings.VatRateMaterials = 21;
        s.Settings.StockMovementLogBits = 0x1F;
        s.Settings.VaccineMaterialPrice = 45;
        s.CurrentStoreTable = QStringLiteral("sklad");
    }

    int stockCard(const testing::NewStockCard& card) { return testing::AddStockCard(s, card); }
    double stockLevel(int id) {
        return value(QStringLiteral("SELECT stav FROM sklad WHERE id = :id"), id).toDouble();
    }
    // A vaccination package of the store `sklad` holding one drug slot of `card` (quantity 1).
    int vaccinePackage(const QString& name, int card, const QString& cardName, int months = 12) {
        return testing::AddPackage(s, {.name = name,
                                       .kind = QStringLiteral("V"),
                                       .protectionMonths = months,
                                       .drugs = {{.id = card, .name = cardName}}});
    }
    // What the form books by default: one vaccination on the visit's day and time, due a year later.
    VaccinationBooking booking(int package) const {
        VaccinationBooking b;
        b.packageId = package;
        b.count = 1;
        b.countText = QStringLiteral("1");
        b.dateText = QStringLiteral("12.03.2024");
        b.timeText = QStringLiteral("10:30");
        b.revaccinationText = QStringLiteral("12.03.2025");
        return b;
    }
    // Every row of a statement as lists of values.
    QList<QVariantList> table(const QString& sql, int id = 0) {
        QList<QVariantList> out;
        for (const Row& r : rows(sql, id)) {
            QVariantList values;
            for (int i = 0; i < r.count(); ++i)
                values.append(r.value(i));
            out.append(values);
        }
        return out;
    }
    int count(const QString& table) {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }
};

}  // namespace karmo::vaccinationtest
