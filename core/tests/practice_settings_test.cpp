#include <gtest/gtest.h>

#include "core/settings/practice_settings.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

class PracticeSettingsTest : public ::testing::Test {
  protected:
    TestDatabase t;
    Session& s = t.session();
    bool update(const QString& assignments) {
        // Test fixture text, not user input.
        return t.db().executeRaw("UPDATE config SET " + assignments, nullptr);
    }
};

TEST_F(PracticeSettingsTest, ReadsTextIntegerRealAndFlagColumns) {
    ASSERT_TRUE(
        update("Firma = 'Veterina Brno', ICO = '12345678', regcislo = 321, DPH = 1, rabat = 12.5, "
               "multi = 1, NaKoruny = 2, binsets = 264, Pohyby = 5, typ_ucet = 3, FormatRady = 'rrxxxxxx'"));
    EXPECT_EQ(LoadPracticeSettings(s), SettingsLoad::Loaded);
    EXPECT_EQ(s.CurrentUser.PracticeName, "Veterina Brno");
    EXPECT_EQ(s.CurrentUser.PracticeCompanyId, "12345678");
    EXPECT_EQ(s.CurrentUser.PracticeRegNo, 321);
    EXPECT_TRUE(s.CurrentUser.PracticeVatPayer);
    EXPECT_TRUE(s.VatSettings.VatPayer);
    EXPECT_DOUBLE_EQ(s.Settings.DrugRebate, 12.5);
    EXPECT_TRUE(s.Settings.BulkPickEnabled);
    EXPECT_FALSE(s.Settings.RoundBillToCrowns);  // only 1 switches an option on
    EXPECT_TRUE(s.Settings.configBit(3));
    EXPECT_TRUE(s.Settings.configBit(8));
    EXPECT_FALSE(s.Settings.configBit(0));
    EXPECT_EQ(s.Settings.StockMovementLogBits, 5u);
    EXPECT_EQ(s.Settings.ReceiptType, 3);
    EXPECT_EQ(s.Settings.CashNumberFormat, "rrxxxxxx");
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST_F(PracticeSettingsTest, VatMonitoringAndRateTexts) {
    struct Case {
        int sledujDph;
        bool monitor;
        float monitoredRate;
    } cases[] = {{0, false, 21}, {1, true, 21}, {2, true, 12}};
    for (const Case& c : cases) {
        ASSERT_TRUE(update(QString("DPHlow = 12, DPHhigh = 21, SledujDPH = %1, TDPHL = '%2'")
                               .arg(c.sledujDph)
                               .arg(QString(40, QChar('x')))));
        ASSERT_EQ(LoadPracticeSettings(s), SettingsLoad::Loaded);
        EXPECT_EQ(s.Settings.MonitorVat, c.monitor) << c.sledujDph;
        EXPECT_FLOAT_EQ(s.VatSettings.MonitoredRate, c.monitoredRate) << c.sledujDph;
        EXPECT_EQ(s.VatSettings.ReducedRateText.size(), 30);
    }
}

TEST_F(PracticeSettingsTest, InvitationsCountOnlyBitZero) {
    ASSERT_TRUE(update("pozvanky = 2"));
    ASSERT_EQ(LoadPracticeSettings(s), SettingsLoad::Loaded);
    EXPECT_FALSE(s.Settings.invitationsOn());
    ASSERT_TRUE(update("pozvanky = 3"));
    ASSERT_EQ(LoadPracticeSettings(s), SettingsLoad::Loaded);
    EXPECT_TRUE(s.Settings.invitationsOn());
}

TEST_F(PracticeSettingsTest, NullsAndMissingColumnsReadAsEmptyAndZero) {
    s.CurrentUser.PracticeName = "stale";
    s.Settings.DrugRebate = 9;
    s.Settings.PerWorkplaceIdentity = true;
    ASSERT_TRUE(update("Firma = NULL, rabat = NULL"));
    // A database made before the column existed.
    ASSERT_TRUE(t.db().executeRaw("ALTER TABLE config DROP Pobocky", nullptr));
    // A column another subsystem registered lands in the extras.
    RegisterConfigColumn("kurs_test_only", ConfigColumn::Kind::Real);
    ASSERT_EQ(LoadPracticeSettings(s), SettingsLoad::Loaded);
    EXPECT_EQ(s.CurrentUser.PracticeName, "");
    EXPECT_EQ(s.Settings.DrugRebate, 0);
    EXPECT_FALSE(s.Settings.PerWorkplaceIdentity);
    EXPECT_EQ(s.Settings.extra.value("kurs_test_only").toDouble(), 0.0);
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST_F(PracticeSettingsTest, EmptyTableEndsTheProgram) {
    ASSERT_TRUE(t.db().execute(Sql("DELETE FROM config")));
    EXPECT_EQ(LoadPracticeSettings(s), SettingsLoad::Empty);
    EXPECT_EQ(t.ui().lastMessage(), "Poškozený konfigurační soubor\r\nAplikace bude ukončena.");
    EXPECT_TRUE(t.ui().terminated);
    EXPECT_TRUE(s.TerminationRequested);
}

TEST_F(PracticeSettingsTest, FailingStatementIsReportedAndKeepsValues) {
    s.Settings.DrugRebate = 7;
    t.db().close();
    EXPECT_EQ(LoadPracticeSettings(s), SettingsLoad::Failed);
    EXPECT_EQ(s.Settings.DrugRebate, 7);
    ASSERT_EQ(t.ui().messages.size(), 1);
    EXPECT_TRUE(t.ui().lastMessage().startsWith("Some error in SQL command.\rSELECT * FROM config\r\n"));
    EXPECT_FALSE(t.ui().terminated);
}

TEST_F(PracticeSettingsTest, WorkplaceIdentityComesFromItsBlockOnly) {
    ASSERT_TRUE(update("Firma = 'Hlavní', DPH = 1, Pobocky = 1"));
    ASSERT_TRUE(t.db().executeRaw("UPDATE config2 SET Firma = 'Pobočka Jih', regcislo = 77", nullptr));
    ASSERT_EQ(LoadPracticeSettings(s), SettingsLoad::Loaded);
    s.CurrentUser.WorkplaceNo = 2;
    EXPECT_EQ(LoadWorkplaceIdentity(s), SettingsLoad::Loaded);
    EXPECT_EQ(s.CurrentUser.PracticeName, "Pobočka Jih");
    EXPECT_EQ(s.CurrentUser.PracticeRegNo, 77);
    EXPECT_TRUE(s.CurrentUser.PracticeVatPayer);  // not part of the block

    // A workplace number outside 1..9 never reaches the SQL text.
    s.CurrentUser.WorkplaceNo = 12;
    EXPECT_EQ(LoadWorkplaceIdentity(s), SettingsLoad::Failed);
    EXPECT_EQ(t.ui().messages.size(), 1);

    s.CurrentUser.WorkplaceNo = 3;
    ASSERT_TRUE(t.db().execute(Sql("DELETE FROM config3")));
    EXPECT_EQ(LoadWorkplaceIdentity(s), SettingsLoad::Empty);
    EXPECT_TRUE(t.ui().terminated);
}

}  // namespace
}  // namespace karmo
