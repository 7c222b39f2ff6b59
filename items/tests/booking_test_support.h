#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>

#include "testing/practice_fixture.h"

namespace karmo::bookingtest {

// A VAT payer's practice whose stores journal their movements, with the session on a visit of
// Jan Novák's dog Rex on 14.03.2026 at 09:30:15.
class BookingTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    BookingTest()
        : PracticeFixture({.owner = {},
                           .patient = {.breed = QStringLiteral("bígl")},
                           .visitAt = QDateTime(QDate(2026, 3, 14), QTime(9, 30, 15))}) {}

    void SetUp() override {
        s.CurrentUser.PracticeVatPayer = true;
        s.VatSettings.ReducedRate = 12;
        s.VatSettings.StandardRate = 21;
        s.VatSettings.MonitoredRate = 21;
        s.Settings.VatRateServices = 21;
        s.Settings.VatRateMaterials = 21;
        s.Settings.StockMovementLogBits = 0x1F;
        s.CurrentStoreTable = QStringLiteral("sklad");
    }

    int card(testing::NewStockCard c) { return testing::AddStockCard(s, c); }
    double level(int id, const QString& table = QStringLiteral("sklad")) {
        const QVariant stav = value(QStringLiteral("SELECT stav FROM %1 WHERE id = :id").arg(table), id);
        return stav.isValid() ? stav.toDouble() : -1;
    }
};

}  // namespace karmo::bookingtest
