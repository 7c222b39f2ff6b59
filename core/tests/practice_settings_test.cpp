/*
 * Checks how the practice's settings are read from the config table into the session, together
 * with options that other subsystems register and the identity of a single workplace. The tests
 * change the table by SQL, load it and compare the session's fields. Loading has three outcomes:
 * Loaded, Empty when the table has no row, which ends the program, and Failed, which leaves the
 * program running. The general settings are loaded before a workplace's identity, which replaces
 * only a part of them.
 */
#include <gtest/gtest.h>

#include "core/plugin/options.h"
#include "core/settings/practice_settings.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

// Options as another subsystem declares them; their columns are in every test database.
KARMO_REGISTER_OPTION(double, TestOnlyRate, "kurs_test_only", "DOUBLE PRECISION", 0.0);
// Each registration gives a function of that name which reads the option from a session in its own
// type, here TestOnlyCaption(s) with a QString. The last argument is the default, used for the
// column of a new database as well as before loading.
KARMO_REGISTER_OPTION(QString, TestOnlyCaption, "caption_test_only", "VARCHAR(3)", "kV");
KARMO_REGISTER_OPTION(bool, TestOnlySwitch, "switch_test_only", "INTEGER", false);

using testing::TestDatabase;

class PracticeSettingsTest : public ::testing::Test {
  protected:
    TestDatabase t;
    Session& s = t.session();
    // There is no condition, so the change reaches every row of config. The result is false when
    // the statement fails, for instance on a misspelt column.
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
    // The one column DPH sets both flags, so they agree after a loading.
    EXPECT_TRUE(s.VatSettings.VatPayer);
    EXPECT_DOUBLE_EQ(s.Settings.DrugRebate, 12.5);
    EXPECT_TRUE(s.Settings.BulkPickEnabled);
    EXPECT_FALSE(s.Settings.RoundBillToCrowns);  // only 1 switches an option on
    // binsets is a sum of bits: 264 is 256 + 8, so bits 8 and 3 are set and bit 0 is not.
    EXPECT_TRUE(s.Settings.configBit(3));
    EXPECT_TRUE(s.Settings.configBit(8));
    EXPECT_FALSE(s.Settings.configBit(0));
    EXPECT_EQ(s.Settings.StockMovementLogBits, 5u);
    EXPECT_EQ(s.Settings.ReceiptType, 3);
    EXPECT_EQ(s.Settings.CashNumberFormat, "rrxxxxxx");
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST_F(PracticeSettingsTest, VatMonitoringAndRateTexts) {
    // SledujDPH chooses the rate as well as the switch: 1 watches the higher rate, 21, and 2 the
    // reduced one, 12. With 0 nothing is watched, but the rate is still filled with the higher
    // one.
    struct Case {
        int sledujDph;
        bool monitor;
        float monitoredRate;
    } cases[] = {{0, false, 21}, {1, true, 21}, {2, true, 12}};
    for (const Case& c : cases) {
        // The text for the reduced rate is given 40 characters and must come back cut to 30.
        ASSERT_TRUE(update(QString("DPHlow = 12, DPHhigh = 21, SledujDPH = %1, TDPHL = '%2'")
                               .arg(c.sledujDph)
                               .arg(QString(40, QChar('x')))));
        ASSERT_EQ(LoadPracticeSettings(s), SettingsLoad::Loaded);
        EXPECT_EQ(s.Settings.MonitorVat, c.monitor) << c.sledujDph;
        EXPECT_FLOAT_EQ(s.VatSettings.MonitoredRate, c.monitoredRate) << c.sledujDph;
        EXPECT_EQ(s.VatSettings.ReducedRateText.size(), 30);
    }
}

// The value 2 is binary 10 with bit 0 clear, so invitations stay off; 3 is binary 11 and turns
// them on. Testing for a value other than zero would get the first case wrong.
TEST_F(PracticeSettingsTest, InvitationsCountOnlyBitZero) {
    ASSERT_TRUE(update("pozvanky = 2"));
    ASSERT_EQ(LoadPracticeSettings(s), SettingsLoad::Loaded);
    EXPECT_FALSE(s.Settings.invitationsOn());
    ASSERT_TRUE(update("pozvanky = 3"));
    ASSERT_EQ(LoadPracticeSettings(s), SettingsLoad::Loaded);
    EXPECT_TRUE(s.Settings.invitationsOn());
}

TEST_F(PracticeSettingsTest, NullsAndMissingColumnsReadAsEmptyAndZero) {
    // These leftovers differ from what is expected, so the empty and zero results below show that
    // loading overwrites the fields and does not skip them.
    s.CurrentUser.PracticeName = "stale";
    s.Settings.DrugRebate = 9;
    s.Settings.PerWorkplaceIdentity = true;
    ASSERT_TRUE(update("Firma = NULL, rabat = NULL"));
    // A database made before the column existed.
    ASSERT_TRUE(t.db().executeRaw("ALTER TABLE config DROP Pobocky", nullptr));
    // An option another subsystem declared, its column missing too.
    ASSERT_TRUE(update("kurs_test_only = 3.5"));
    ASSERT_EQ(LoadPracticeSettings(s), SettingsLoad::Loaded);
    // The option has to hold 3.5 first, so that the 0.0 after its column is dropped is a return to
    // the declared default and not a value that was never changed.
    ASSERT_EQ(TestOnlyRate(s), 3.5);
    ASSERT_TRUE(t.db().executeRaw("ALTER TABLE config DROP kurs_test_only", nullptr));
    ASSERT_EQ(LoadPracticeSettings(s), SettingsLoad::Loaded);
    EXPECT_EQ(s.CurrentUser.PracticeName, "");
    EXPECT_EQ(s.Settings.DrugRebate, 0);
    EXPECT_FALSE(s.Settings.PerWorkplaceIdentity);
    EXPECT_EQ(TestOnlyRate(s), 0.0);
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST_F(PracticeSettingsTest, SubsystemOptionHasItsColumnAndReadsTyped) {
    // Before any loading, and in a new database, an option holds its declared default.
    EXPECT_EQ(TestOnlyCaption(s), "kV");
    // The table is read directly here, to see that the new column itself got the default and not
    // only the option in the session.
    auto row = t.db().selectFirst(Sql("SELECT caption_test_only, switch_test_only FROM config"));
    ASSERT_TRUE(row && *row);
    EXPECT_EQ((*row)->value(0).toString(), "kV");
    EXPECT_EQ((*row)->value(1).toInt(), 0);

    // A NULL caption falls back to its declared default "kV", unlike the practice's name, which
    // reads as empty when it is NULL.
    struct Case {
        const char* assignments;
        QString caption;
        bool on;
    } cases[] = {
        {"caption_test_only = 'mAs', switch_test_only = 1", "mAs", true},
        {"caption_test_only = NULL, switch_test_only = 2", "kV", false},  // only 1 switches it on
        {"caption_test_only = '', switch_test_only = NULL", "", false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(update(c.assignments));
        ASSERT_EQ(LoadPracticeSettings(s), SettingsLoad::Loaded);
        EXPECT_EQ(TestOnlyCaption(s), c.caption) << c.assignments;
        EXPECT_EQ(TestOnlySwitch(s), c.on) << c.assignments;
    }
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST_F(PracticeSettingsTest, EmptyTableEndsTheProgram) {
    // The statement that reads the settings still works, but it finds no row, and that alone is
    // enough to end the program.
    ASSERT_TRUE(t.db().execute(Sql("DELETE FROM config")));
    EXPECT_EQ(LoadPracticeSettings(s), SettingsLoad::Empty);
    EXPECT_EQ(t.ui().lastMessage(), "Poškozený konfigurační soubor\r\nAplikace bude ukončena.");
    EXPECT_TRUE(t.ui().terminated);
    // The session's flag is set besides the call to the interaction, so code that knows only the
    // session can see that the program is ending.
    EXPECT_TRUE(s.TerminationRequested);
}

TEST_F(PracticeSettingsTest, FailingStatementIsReportedAndKeepsValues) {
    s.Settings.DrugRebate = 7;
    // A closed database makes the SELECT fail. Unlike an empty table, this is reported once, keeps
    // the values already in the session and lets the program go on.
    t.db().close();
    EXPECT_EQ(LoadPracticeSettings(s), SettingsLoad::Failed);
    EXPECT_EQ(s.Settings.DrugRebate, 7);
    ASSERT_EQ(t.ui().messages.size(), 1);
    EXPECT_TRUE(t.ui().lastMessage().startsWith("Some error in SQL command.\rSELECT * FROM config\r\n"));
    EXPECT_FALSE(t.ui().terminated);
}

TEST_F(PracticeSettingsTest, WorkplaceIdentityComesFromItsBlockOnly) {
    ASSERT_TRUE(update("Firma = 'Hlavní', DPH = 1, Pobocky = 1"));
    // The number of the workplace is part of the table's name: config2 belongs to workplace 2,
    // which is chosen below.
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
    // The refused number is reported by one message, the first in this test, as both loadings
    // before it were silent.
    EXPECT_EQ(t.ui().messages.size(), 1);

    // The number 3 is within the range, so this time the statement runs, and it is the emptied
    // config3 that ends the program.
    s.CurrentUser.WorkplaceNo = 3;
    ASSERT_TRUE(t.db().execute(Sql("DELETE FROM config3")));
    EXPECT_EQ(LoadWorkplaceIdentity(s), SettingsLoad::Empty);
    EXPECT_TRUE(t.ui().terminated);
}

}  // namespace
}  // namespace karmo
