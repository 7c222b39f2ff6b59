#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/store_tables.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo::bookingtest {

// A VAT payer's practice whose stores journal their movements, logged in as the administrator,
// with the session on a visit of Jan Novák's dog Rex.
class BookingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Session& s = t.session();
        s.CurrentUser.UserId = testing::AdministratorId(s);
        s.CurrentUser.Rights = 0x3FFFFFF;
        s.CurrentUser.PracticeVatPayer = true;
        s.VatSettings.ReducedRate = 12;
        s.VatSettings.StandardRate = 21;
        s.VatSettings.MonitoredRate = 21;
        s.Settings.VatRateServices = 21;
        s.Settings.VatRateMaterials = 21;
        s.Settings.StockMovementLogBits = 0x1F;
        s.CurrentStoreTable = QStringLiteral("sklad");

        const QDateTime at(QDate(2026, 3, 14), QTime(9, 30, 15));
        visit = testing::AddVisit(s, {.at = at});
        const auto row = t.db().selectFirst(
            Sql("SELECT pripad, majitel, pacient FROM navsteva WHERE id = :id").bind("id", visit));
        ASSERT_TRUE(row && *row);
        s.CurrentVisitId = visit;
        s.CurrentCase.Id = (*row)->value(0).toInt();
        s.CurrentOwner.Id = (*row)->value(1).toInt();
        s.CurrentPatient.Id = (*row)->value(2).toInt();
        s.CurrentOwner.Surname = QStringLiteral("Novák");
        s.CurrentOwner.FirstName = QStringLiteral("Jan");
        s.CurrentPatient.Species = QStringLiteral("pes");
        s.CurrentPatient.Breed = QStringLiteral("bígl");
        s.CurrentPatient.Name = QStringLiteral("Rex");
        s.CurrentVisitDate = QStringLiteral("14.03.2026");
        s.CurrentVisitTime = QStringLiteral("09:30:15");
    }

    Session& s() { return t.session(); }
    Database& db() { return t.db(); }

    int card(testing::NewStockCard c) { return testing::AddStockCard(s(), c); }
    double level(int id, const QString& table = QStringLiteral("sklad")) {
        const auto row = db().selectFirst(
            Sql(QStringLiteral("SELECT stav FROM %1 WHERE id = :id").arg(table)).bind("id", id));
        return row && *row ? (*row)->value(0).toDouble() : -1;
    }
    Rows rows(const QString& sql) { return db().select(Sql(sql)).value_or(Rows()); }

    testing::TestDatabase t;
    int visit = 0;
};

}  // namespace karmo::bookingtest
