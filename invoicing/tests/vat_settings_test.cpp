/*
 * Drives the window of rebate, VAT rates and euro rate, and compares what was typed with the
 * config table and with the session, since a save has to reach both. One test goes through the
 * practice registration, which opens the same window by its registered name and then reprices
 * stock and services with the saved rates. The last fixture runs the menu items and checks the
 * user's right on both ways into the window.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>

#include "core/base/session.h"
#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "core/plugin/provided_windows.h"
#include "core/settings/registration_dialog.h"
#include "invoicing/vat_settings.h"
#include "invoicing/vat_settings_dialog.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;

// Starts each test from known values in config: a rebate of 10, rates of 21 and 12, monitoring off
// and a euro rate of 25.125. Whether the practice is a VAT payer is left to the test, which must
// set it before FormShow because it decides which edits are enabled.
class VatSettingsTest : public ::testing::Test {
  protected:
    VatSettingsTest() {
        s.CurrentUser.Rights = 16;
        exec(
            "UPDATE config SET rabat = 10, DPH_leky = 21, DPH_vykony = 21, DPH_pzt = 21, DPHhigh = 21, "
            "DPHlow = 12, SledujDPH = 0, TDPHL = 'snížená', TDPHH = 'základní', spldluh = 14, kurs = 25.125");
    }
    // gtest allows ASSERT only where the function returns void, so the constructor reaches it
    // through this helper. Called from a test body, a failure leaves the helper only and the body
    // runs on.
    void exec(const char* sql) { ASSERT_TRUE(t.db().executeRaw(sql, nullptr)) << sql; }
    QVariant config(const char* column) {
        // A column name cannot be bound as a parameter, so it is put into the text of the query.
        const auto row = t.db().selectFirst(Sql(QStringLiteral("SELECT %1 FROM config").arg(column)));
        return row && *row ? (*row)->value(0) : QVariant();
    }

    testing::TestDatabase t;
    Session& s = t.session();
};

TEST_F(VatSettingsTest, SavingWritesOnlyTheEditedColumnsAndTheSessionTakesThem) {
    s.CurrentUser.PracticeVatPayer = true;
    TfDPH window(s);
    window.FormShow();
    FormDriver d(window);
    // Proves that the window has loaded 25.125 before the other workstation changes it. A save
    // that wrote back every column would restore this value over 24.5.
    EXPECT_EQ(d.child<TFnpNumericEdit>("Edit10")->value(), 25.125);
    EXPECT_EQ(d.child<QLineEdit>("Edit7")->text(), "snížená");
    // The composer of another workstation stores a new euro rate meanwhile; it survives.
    exec("UPDATE config SET kurs = 24.5");
    d.type("edit1", "12,5");
    d.type("Edit5", "23");
    d.press("Edit8", Qt::Key_Return);  // Enter in any control saves
    EXPECT_TRUE(d.closed());
    EXPECT_DOUBLE_EQ(config("rabat").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(config("DPHhigh").toDouble(), 23);
    EXPECT_DOUBLE_EQ(config("kurs").toDouble(), 24.5);
    EXPECT_DOUBLE_EQ(s.Settings.DrugRebate, 12.5);
    EXPECT_DOUBLE_EQ(s.VatSettings.StandardRate, 23);
    // This text was not edited, yet the session must hold it after the save.
    EXPECT_EQ(s.VatSettings.ReducedRateText, "snížená");
}

TEST_F(VatSettingsTest, TheMonitoringIsStoredAsOffStandardOrReduced) {
    s.CurrentUser.PracticeVatPayer = true;
    struct Case {
        bool checked;
        int choice;
        int stored;
        double monitored;
    };
    // With rates of 21 and 12, choice 0 stores 1 and monitors 21, choice 1 stores 2 and monitors
    // 12. Unchecked, the choice is ignored: 0 is stored and the monitored rate is the standard 21.
    const Case cases[] = {{true, 0, 1, 21}, {true, 1, 2, 12}, {false, 1, 0, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TfDPH window(s);
        window.FormShow();
        FormDriver d(window);
        // A click toggles the box, so it is clicked only when its state differs from the one the
        // case wants.
        auto* box = d.child<QCheckBox>("SledujDPH");
        if (box->isChecked() != c.checked)
            box->click();
        if (c.checked)
            d.child<QComboBox>("ComboBox1")->setCurrentIndex(c.choice);
        else
            EXPECT_EQ(d.child<QComboBox>("ComboBox1")->currentIndex(), 0);  // unchecking resets the choice
        d.click("OKbutton");
        EXPECT_EQ(config("SledujDPH").toInt(), c.stored);
        EXPECT_EQ(s.Settings.MonitorVat, c.stored > 0);
        EXPECT_EQ(s.VatSettings.MonitoredRate, c.monitored);
        EXPECT_EQ(VatTrackingMode(c.checked, c.choice), c.stored);
    }
}

TEST_F(VatSettingsTest, ANonPayerEditsOnlyTheRebateTextsDaysAndEuroRate) {
    TfDPH window(s);
    window.FormShow();
    FormDriver d(window);
    // edit2 to edit4 hold the rates of drugs, services and materials, Edit5 and Edit6 the standard
    // and reduced rates.
    for (const char* name : {"edit2", "edit3", "edit4", "Edit5", "Edit6", "SledujDPH"})
        EXPECT_FALSE(d.child<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(d.child<QWidget>("Edit9")->isEnabled());
    EXPECT_TRUE(d.child<QComboBox>("ComboBox1")->isHidden());
    d.type("Edit9", "30");
    d.click("OKbutton");
    EXPECT_EQ(config("spldluh").toInt(), 30);
    // The save of the days leaves the rates of the disabled edits as they were.
    EXPECT_DOUBLE_EQ(config("DPH_leky").toDouble(), 21);
}

TEST_F(VatSettingsTest, EqualCurrentRatesAreWarnedOf) {
    s.CurrentUser.PracticeVatPayer = true;
    TfDPH window(s);
    window.FormShow();
    FormDriver d(window);
    // The standard rate loaded from config is 21, so this makes the two equal.
    d.type("Edit6", "21");
    window.SazbaExit(d.child<QWidget>("Edit6"));
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"Sazby daně nesmí být shodné!"});
}

// The practice registration switches to a VAT payer through this window: the rates typed here
// reprice the price lists and the store cards.
TEST_F(VatSettingsTest, TheRegistrationsVatSwitchRepricesWithTheRatesSavedHere) {
    exec("UPDATE config SET DPH = 0, DPH_leky = 0, DPH_vykony = 0, DPH_pzt = 0, DPHhigh = 0, DPHlow = 0");
    // The session keeps its own copy of the rates, so it is set to 0 together with config.
    s.Settings.VatRateDrugs = s.Settings.VatRateServices = s.Settings.VatRateMaterials = 0;
    testing::AddStockCard(s, {.store = 0, .price = 121, .vat = 0, .markup = 10});
    exec("INSERT INTO cis_vykonu (nazev, dph, cena) VALUES ('Vyšetření', 0, 300)");
    testing::RecordingMainWindow services;
    services.registry.addRegistered();
    ASSERT_TRUE(services.registry.has(VatSettingsWindow));
    CommandContext context{s, nullptr, services};

    TfRegistrace registration(s);
    registration.useContext(context);
    registration.FormShow();
    FormDriver r(registration);
    r.child<QCheckBox>("Platce")->click();
    // The answer and the input for the window are queued first, because the click on OKButton goes
    // through the question and the modal window before it returns.
    t.ui().answers.push_back(Answer::Yes);
    bool ratesOpen = false;
    AnswerNextModal(t.ui(), [&ratesOpen](FormDriver& d) {
        // Read while the window is open: the rates must be editable although the practice was no
        // payer until this switch.
        ratesOpen = d.child<QWidget>("edit2")->isEnabled();
        d.type("edit2", "21");
        d.type("edit3", "15");
        d.type("edit4", "12");
        d.click("OKbutton");
    });
    r.click("OKButton");
    EXPECT_TRUE(r.closed());
    EXPECT_TRUE(ratesOpen);
    EXPECT_EQ(
        t.ui().messageTexts(),
        (QStringList{"V následujícím nastavte sazby DPH a záznam změny do historie sazby DPH a uložte je!",
                     "Zkontrolujte popř. přeceňte všechny skladové karty, číselník úkonů a PZT!"}));
    // The old price of 121 is taken as including VAT: 121 / 1.21 = 100, and the markup of 10 %
    // gives a selling price of 110.
    const auto card = t.db().selectFirst(Sql("SELECT cena, prodej, dph FROM sklad"));
    EXPECT_DOUBLE_EQ((*card)->value(0).toDouble(), 100);
    EXPECT_DOUBLE_EQ((*card)->value(1).toDouble(), 110);
    EXPECT_DOUBLE_EQ((*card)->value(2).toDouble(), 21);
    const auto service = t.db().selectFirst(Sql("SELECT dph FROM cis_vykonu"));
    EXPECT_DOUBLE_EQ((*service)->value(0).toDouble(), 15);
    EXPECT_EQ(config("DPH").toInt(), 1);
    EXPECT_DOUBLE_EQ(config("DPH_pzt").toDouble(), 12);
    EXPECT_TRUE(s.CurrentUser.PracticeVatPayer);
}

class InvoicingSettingsMenuTest : public ::testing::Test {
  protected:
    InvoicingSettingsMenuTest() { commands.addRegistered(); }
    bool run(const QString& item) {
        CommandContext context{t.session(), nullptr, services};
        return commands.run(item, context);
    }

    testing::TestDatabase t;
    CommandRegistry commands;
    testing::RecordingMainWindow services;
};

TEST_F(InvoicingSettingsMenuTest, BothSettingsWindowsOpenOnlyWithTheRightToChangeSettings) {
    struct Case {
        const char* item;
        const char* window;
    } cases[] = {{"RabataDPH", "fDPH: Nastavení rabatu a DPH"},
                 {"TypUctenky", "fTypUctenky: Nastavení typu účtenky"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QStringList shown;
        // Notes which window was opened and closes it at once by returning Rejected.
        const auto record = [&shown](QDialog& d) {
            shown << d.objectName() + ": " + d.windowTitle();
            return int(QDialog::Rejected);
        };
        t.ui().messages.clear();
        // Every right of the mask but 16, so the refusal can come only from that one missing.
        t.session().CurrentUser.Rights = 0xFFFF & ~16;
        // Queued even though no window is expected, so that one opened by mistake would be noted
        // in shown.
        t.ui().modalRuns.push_back(record);
        // The command returns true when refused as well; only the message and the empty list tell
        // the two outcomes apart.
        ASSERT_TRUE(run(c.item));
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_EQ(t.ui().messageTexts(), QStringList{"Nemáte oprávnění pro tuto operaci!"});

        // The refused run left its handler unused; without this the queue would hold two.
        t.ui().modalRuns.clear();
        t.session().CurrentUser.Rights = 16;
        t.ui().modalRuns.push_back(record);
        ASSERT_TRUE(run(c.item));
        EXPECT_EQ(shown, QStringList{c.window});
    }
    // Opened by its name, as the practice registration does, the right is checked as well.
    t.session().CurrentUser.Rights = 0;
    CommandContext context{t.session(), nullptr, services};
    services.registry.addRegistered();
    t.ui().messages.clear();
    EXPECT_FALSE(services.registry.open(VatSettingsWindow, context));
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"Nemáte oprávnění pro tuto operaci!"});
}

}  // namespace
}  // namespace karmo
