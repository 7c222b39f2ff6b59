/*
 * Checks how a practice's identity, VAT payer status and access password are saved, both through
 * the functions and through the registration dialog, against a test database. Most values live
 * twice, in the `config` row and in the session, and the tests look at both. A change of payer
 * status runs in a fixed order: BeginVatSwitch alters the session at once, the new rates are
 * entered, then SaveRegistration takes the returned VatSwitch, writes the identity and reprices
 * lists and store cards. If that save fails, database and session both go back to their state
 * before the switch.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include "core/plugin/commands.h"
#include "core/plugin/provided_windows.h"
#include "core/settings/registration_data.h"
#include "core/settings/registration_dialog.h"
#include "core/users/password.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;
using testing::TestDatabase;

class RegistrationDataTest : public ::testing::Test {
  protected:
    // ASSERT_TRUE leaves only this helper: a failed statement fails the test, but the test's body
    // still runs on.
    void exec(const QString& sql) { ASSERT_TRUE(t.db().executeRaw(sql, nullptr)) << sql.toStdString(); }
    // The rates a new VAT payer entered in the VAT settings: in `config` and in the session.
    void ratesSavedInVatSettings(Session& session) {
        // The payer flag `DPH` is left out on purpose of the rates: it is SaveRegistration that
        // has to write it.
        exec("UPDATE config SET DPH_leky = 21, DPH_vykony = 15, DPH_pzt = 12, DPHLOW = 12, DPHHIGH = 21");
        session.Settings.VatRateDrugs = 21;
        session.Settings.VatRateServices = 15;
        session.Settings.VatRateMaterials = 12;
        session.VatSettings.ReducedRate = 12;
        session.VatSettings.StandardRate = 21;
    }
    // The list is empty when the select fails as well as when it finds no row. Callers read it
    // with value(n), which then gives an invalid QVariant, so a missing row reads as 0 or an empty
    // text instead of going out of range.
    QList<QVariant> values(const QString& select) {
        // Statements of the test itself.
        const auto row = t.db().selectFirst(Sql(select));
        QList<QVariant> out;
        if (row && *row) {
            for (int i = 0; i < (*row)->count(); ++i)
                out << (*row)->value(i);
        }
        return out;
    }
    // One card in each store table, all at purchase price `cena` with `dph` and a markup of 10 %.
    void addCardsEverywhere(double cena, double dph) {
        // The sale price of 1 fits no calculation from price and markup (121 with 10 % would be
        // 133.1), so a card that still has it was not repriced.
        for (int store : {0, 1, 2, 3, 9})
            testing::AddStockCard(s,
                                  {.store = store, .price = cena, .vat = dph, .markup = 10, .salePrice = 1});
    }
    // Reads the first row only, and gives 0 when there is none. Table and column go into the text
    // because SQL cannot bind names as parameters.
    double price(const char* table, const char* column) {
        return values(QString("SELECT %1 FROM %2").arg(column, table)).value(0).toDouble();
    }

    // Must stay above `s`: members are initialised in the order of declaration, and `s` refers to
    // the session this object provides.
    TestDatabase t;
    Session& s = t.session();
};

// The values all differ, so two columns swapped in the saving or the loading show up in a
// comparison. vatPayer keeps its default; a test of the switch sets it itself.
PracticeIdentity sampleIdentity() {
    PracticeIdentity i;
    i.companyId = "12345678";
    i.name = "Veterina Brno";
    i.street = "Hlavní 1";
    i.street2 = "budova B";
    i.town = "Brno";
    i.vatId = "CZ12345678";
    i.phone = "777 123 456";
    i.fax = "541 000 000";
    i.officeHours = "Po-Pá 8-16";
    i.bankAccount = "123456789/0100";
    i.regNo = 42;
    i.note = "Zapsáno u KS Brno";
    i.email = "info@veterina.cz";
    i.web = "www.veterina.cz";
    i.bic = "KOMBCZPP";
    i.iban = "CZ6501000000000123456789";
    return i;
}

// The columns stand in the order of the list in expectedRow; a column added to one has to be added
// at the same place in the other. The text ends with a space so that a table name can be appended.
constexpr const char* kIdentitySelect =
    "SELECT ICO, Firma, Adresa, Adresa1, Obec, DIC, tel, fax, OrdDoba, cUctu, regcislo, KOS, email, www, "
    "BIC, IBAN FROM ";

QList<QVariant> expectedRow(const PracticeIdentity& i) {
    return {i.companyId,   i.name,        i.street, i.street2, i.town,  i.vatId, i.phone, i.fax,
            i.officeHours, i.bankAccount, i.regNo,  i.note,    i.email, i.web,   i.bic,   i.iban};
}

// Rows are compared as texts so that the number type the driver returns does not matter: 42 equals
// 42 whether it came as an int or a wider type.
QStringList texts(const QList<QVariant>& row) {
    QStringList out;
    for (const QVariant& v : row)
        out << v.toString();
    return out;
}

TEST_F(RegistrationDataTest, IdentityGoesToConfigAndToTheWorkplacesBlockWhenPerWorkplace) {
    const PracticeIdentity identity = sampleIdentity();
    ASSERT_TRUE(SaveRegistration(s, identity));
    EXPECT_EQ(texts(values(QString(kIdentitySelect) + "config")), texts(expectedRow(identity)));
    // With the identity shared, the block of a single workplace must not receive it.
    EXPECT_NE(values(QString(kIdentitySelect) + "config3").value(1).toString(), identity.name);
    EXPECT_TRUE(IdentityOf(s) == identity);

    // From here on workplace 3 has its own identity: the save goes to `config3` and to `config`
    // too, while `config2` of another workplace stays as it was.
    s.Settings.PerWorkplaceIdentity = true;
    s.CurrentUser.WorkplaceNo = 3;
    PracticeIdentity branch = identity;
    branch.name = "Veterina Brno - pobočka";
    ASSERT_TRUE(SaveRegistration(s, branch));
    EXPECT_EQ(texts(values(QString(kIdentitySelect) + "config3")), texts(expectedRow(branch)));
    EXPECT_EQ(values("SELECT Firma FROM config").value(0).toString(), branch.name);
    EXPECT_NE(values("SELECT Firma FROM config2").value(0).toString(), branch.name);
    EXPECT_EQ(s.CurrentUser.PracticeName, branch.name);
}

TEST_F(RegistrationDataTest, BecomingAVatPayerRepricesTheListsVehiclesAndStoreCards) {
    addCardsEverywhere(121, 0);
    exec("INSERT INTO cis_vykonu (nazev, dph, cena) VALUES ('Vyšetření', 0, 300)");
    exec("INSERT INTO cis_pzt (nazev, dph, cena) VALUES ('Obvaz', 0, 20)");
    exec("INSERT INTO vozidla (spz, DPH) VALUES ('1B2 3456', 0)");
    // Starting from the current identity leaves the payer status as the one difference, so the
    // repricing comes from it alone.
    PracticeIdentity identity = IdentityOf(s);
    identity.vatPayer = true;
    const VatSwitch vatSwitch = BeginVatSwitch(s, true);
    EXPECT_TRUE(s.CurrentUser.PracticeVatPayer);  // at once, for the VAT settings shown next
    // Belongs between the two calls: the save reprices with the rates entered after the switch
    // began.
    ratesSavedInVatSettings(s);
    ASSERT_TRUE(SaveRegistration(s, identity, vatSwitch));

    // The old price is taken as including VAT: 121 / 1.21 = 100, and the markup of 10 % then gives
    // a sale price of 110.
    for (const char* store : {"sklad", "sklad1", "skladp"}) {
        EXPECT_DOUBLE_EQ(price(store, "cena"), 100) << store;
        EXPECT_DOUBLE_EQ(price(store, "prodej"), 110) << store;
        EXPECT_DOUBLE_EQ(price(store, "dph"), 21) << store;
    }
    // These two stores are outside the switch: the cards keep the price of 121 and the sale price
    // of 1 they were added with.
    for (const char* store : {"sklad2", "sklad3"}) {
        EXPECT_DOUBLE_EQ(price(store, "cena"), 121) << store;
        EXPECT_DOUBLE_EQ(price(store, "prodej"), 1) << store;
    }
    // The lists get only a new rate, each its own (15 for `cis_vykonu`, 12 for `cis_pzt`); the
    // price of 300 is not recalculated.
    EXPECT_DOUBLE_EQ(price("cis_vykonu", "dph"), 15);
    EXPECT_DOUBLE_EQ(price("cis_vykonu", "cena"), 300);
    EXPECT_DOUBLE_EQ(price("cis_pzt", "dph"), 12);
    // Vehicles take the rate of services, 15, not the 21 of drugs.
    EXPECT_DOUBLE_EQ(price("vozidla", "DPH"), 15);
    EXPECT_EQ(texts(values("SELECT DPH, DPH_leky, DPH_vykony, DPH_pzt, DPHLOW, DPHHIGH FROM config")),
              QStringList({"1", "21", "15", "12", "12", "21"}));
    EXPECT_TRUE(s.CurrentUser.PracticeVatPayer);
    EXPECT_TRUE(s.VatSettings.VatPayer);
    EXPECT_DOUBLE_EQ(s.Settings.VatRateDrugs, 21);
    EXPECT_DOUBLE_EQ(s.Settings.VatRateServices, 15);
    EXPECT_DOUBLE_EQ(s.VatSettings.StandardRate, 21);
}

TEST_F(RegistrationDataTest, BecomingANonPayerAddsEachCardsOwnVatAndZeroesTheRates) {
    exec(
        "UPDATE config SET DPH = 1, DPH_leky = 21, DPH_vykony = 21, DPH_pzt = 21, DPHLOW = 12, DPHHIGH = 21");
    // The statement above changed only the database, so the session has to be made a payer by hand
    // to match it.
    s.CurrentUser.PracticeVatPayer = s.VatSettings.VatPayer = true;
    s.Settings.VatRateDrugs = s.Settings.VatRateServices = s.Settings.VatRateMaterials = 21;
    s.VatSettings.StandardRate = 21;
    testing::AddStockCard(s, {.store = 0, .price = 100, .vat = 21, .markup = 10});
    testing::AddStockCard(s, {.store = 1, .price = 100, .vat = 12, .markup = 0});
    exec("INSERT INTO vozidla (spz, DPH) VALUES ('1B2 3456', 21)");
    PracticeIdentity identity = IdentityOf(s);
    identity.vatPayer = false;
    const VatSwitch vatSwitch = BeginVatSwitch(s, false);
    EXPECT_DOUBLE_EQ(s.Settings.VatRateDrugs, 0);  // at once, for the VAT settings shown next
    EXPECT_DOUBLE_EQ(s.VatSettings.StandardRate, 0);
    ASSERT_TRUE(SaveRegistration(s, identity, vatSwitch));

    // VAT is added to the price, 100 * 1.21 = 121, and the markup of 10 % is put on top: 133.1.
    EXPECT_EQ(texts(values("SELECT cena, prodej, dph FROM sklad")), QStringList({"121", "133.1", "0"}));
    // This card's own rate of 12 counts, not the 21 set for drugs: 100 * 1.12 = 112, and with no
    // markup the sale price is the same.
    EXPECT_EQ(texts(values("SELECT cena, prodej, dph FROM sklad1")), QStringList({"112", "112", "0"}));
    EXPECT_DOUBLE_EQ(price("vozidla", "DPH"), 0);
    EXPECT_EQ(texts(values("SELECT DPH, DPH_leky, DPH_vykony, DPH_pzt, DPHLOW, DPHHIGH FROM config")),
              QStringList({"0", "0", "0", "0", "0", "0"}));
    EXPECT_FALSE(s.VatSettings.VatPayer);
    EXPECT_DOUBLE_EQ(s.Settings.VatRateDrugs, 0);
}

TEST_F(RegistrationDataTest, AFailedSwitchChangesNothingAndCanBeRepeated) {
    addCardsEverywhere(121, 0);
    exec("INSERT INTO cis_vykonu (nazev, dph, cena) VALUES ('Vyšetření', 0, 300)");
    // The identity is written last: its failure must undo the repricing before it.
    exec("ALTER TABLE config DROP IBAN");
    PracticeIdentity identity = sampleIdentity();
    identity.vatPayer = true;
    const VatSwitch first = BeginVatSwitch(s, true);
    ratesSavedInVatSettings(s);
    EXPECT_FALSE(SaveRegistration(s, identity, first));
    EXPECT_FALSE(t.ui().messages.isEmpty());
    EXPECT_DOUBLE_EQ(price("sklad", "cena"), 121);
    EXPECT_DOUBLE_EQ(price("cis_vykonu", "dph"), 0);
    EXPECT_EQ(values("SELECT DPH FROM config").value(0).toInt(), 0);
    // BeginVatSwitch had already made the session a payer, so the failed save has to take that
    // back along with the rates.
    EXPECT_FALSE(s.CurrentUser.PracticeVatPayer);
    EXPECT_FALSE(s.VatSettings.VatPayer);
    EXPECT_DOUBLE_EQ(s.Settings.VatRateDrugs, 0);  // the values before the switch are back
    EXPECT_NE(s.CurrentUser.PracticeName, identity.name);

    exec("ALTER TABLE config ADD IBAN VARCHAR(34)");
    // The switch is begun anew and the rates entered again, because the failure put the session
    // back to a non-payer with its old rates.
    const VatSwitch again = BeginVatSwitch(s, true);
    ratesSavedInVatSettings(s);
    ASSERT_TRUE(SaveRegistration(s, identity, again));
    EXPECT_DOUBLE_EQ(price("sklad", "cena"), 100);
    EXPECT_TRUE(s.CurrentUser.PracticeVatPayer);
}

TEST_F(RegistrationDataTest, AccessPasswordIsStoredAsAHashAndVerified) {
    EXPECT_EQ(IsAccessPassword(s, ""), true);  // none set: the empty password
    EXPECT_EQ(IsAccessPassword(s, "x"), false);
    ASSERT_TRUE(SetAccessPassword(s, "tajne"));
    // The session must hold the same hash as the row, since otherwise a check right after the
    // change could go by the old password.
    const QString stored = values("SELECT StrPok FROM config").value(0).toString();
    EXPECT_FALSE(stored.contains("tajne"));
    EXPECT_TRUE(VerifyPassword("tajne", stored));
    EXPECT_EQ(s.Settings.AccessPassword, stored);
    EXPECT_EQ(IsAccessPassword(s, "tajne"), true);
    // Case and a trailing space count, and the empty password no longer opens anything once
    // another one is set.
    for (const char* wrong : {"", "Tajne", "tajne "})
        EXPECT_EQ(IsAccessPassword(s, wrong), false) << wrong;
    // Setting an empty password brings back the state of none set, in which the empty one is
    // accepted again.
    ASSERT_TRUE(SetAccessPassword(s, ""));
    EXPECT_EQ(IsAccessPassword(s, ""), true);
}

// Prepares the answer to one password dialog before it opens, so calls must come in the order of
// the dialogs. The lambda runs after this function has returned and therefore holds copies;
// `button` is a pointer and has to outlive it, as a string literal does.
void typePassword(testing::ScriptedInteraction& ui, const QString& text, const char* button = "OKBtn") {
    AnswerNextModal(ui, [text, button](FormDriver& d) {
        d.type("edit1", text);
        d.click(button);
    });
}

TEST_F(RegistrationDataTest, PasswordButtonAsksTheRepetitionAndNeverShowsThePassword) {
    struct Case {
        const char* first;
        const char* repeated;  // nullptr: the repetition is cancelled
        bool changed;
    } cases[] = {{"pokladna", "pokladna", true}, {"nove", "nova", false}, {"nove", nullptr, false}};
    for (const Case& c : cases) {
        // Each case starts from a known password, so that a refused change can be told by
        // "puvodni" still being accepted.
        ASSERT_TRUE(SetAccessPassword(s, "puvodni"));
        typePassword(t.ui(), c.first);
        if (c.repeated)
            typePassword(t.ui(), c.repeated);
        else
            typePassword(t.ui(), "", "StornoBtn");
        EXPECT_EQ(ChangeAccessPassword(s), c.changed) << c.first;
        EXPECT_EQ(IsAccessPassword(s, c.changed ? c.first : "puvodni"), true) << c.first;
    }
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
}

TEST_F(RegistrationDataTest, DialogShowsAndSavesTheIdentity) {
    const PracticeIdentity identity = sampleIdentity();
    ASSERT_TRUE(SaveRegistration(s, identity));
    TfRegistrace dialog(s);
    dialog.FormShow();
    FormDriver d(dialog);
    EXPECT_EQ(d.child<QLineEdit>("Edit2")->text(), "Veterina Brno");
    // The number 42 is shown padded to four digits; the other way, the "0815" typed below is
    // stored as the number 815.
    EXPECT_EQ(d.child<QLineEdit>("Edit10")->text(), "0042");
    EXPECT_EQ(d.child<QTabWidget>("PageControl1")->currentIndex(), 0);
    EXPECT_FALSE(d.child<QCheckBox>("Platce")->isChecked());

    d.type("Edit2", "Veterina Olomouc");
    d.type("Edit10", "0815");
    d.click("OKButton");
    EXPECT_TRUE(d.closed());
    EXPECT_EQ(values("SELECT Firma, regcislo FROM config"), QList<QVariant>({"Veterina Olomouc", 815}));
    EXPECT_EQ(s.CurrentUser.PracticeName, "Veterina Olomouc");
    // The payer box was not touched, so OK saves without asking about the VAT switch.
    EXPECT_TRUE(t.ui().questions.isEmpty());
}

TEST_F(RegistrationDataTest, DialogClosedWithEscOrZavritSavesNothing) {
    for (const bool escape : {true, false}) {
        TfRegistrace dialog(s);
        dialog.FormShow();
        FormDriver d(dialog);
        // Both kinds of change are made, a text and the payer box, since leaving the dialog has to
        // drop both. The question about VAT belongs to OK and must not come up here.
        d.type("Edit2", "Neuloženo");
        d.child<QCheckBox>("Platce")->click();
        if (escape)
            d.press(Qt::Key_Escape);
        else
            d.click("CancelButton");
        EXPECT_TRUE(d.closed());
        EXPECT_NE(values("SELECT Firma FROM config").value(0).toString(), "Neuloženo");
        EXPECT_FALSE(s.CurrentUser.PracticeVatPayer);
    }
    EXPECT_TRUE(t.ui().questions.isEmpty());
}

TEST_F(RegistrationDataTest, DialogAsksBeforeTheVatSwitchThenOpensTheVatSettingsAndRepricesAtTheirRates) {
    testing::AddStockCard(s, {.store = 0, .price = 121, .markup = 0});
    testing::RecordingMainWindow services;
    // The VAT settings as their user saves them: the new rates in `config` and in the session.
    QStringList shownBefore;
    // Stands in for the real VAT settings window and runs inside the click on OK. It notes the
    // messages shown so far, which proves that the instruction came before the window, and that
    // the session was a payer by then.
    services.registry.add(VatSettingsWindow,
                          [&](CommandContext& c, const Nothing&) -> std::optional<Nothing> {
                              shownBefore = t.ui().messageTexts();
                              EXPECT_TRUE(c.session.CurrentUser.PracticeVatPayer);
                              ratesSavedInVatSettings(c.session);
                              return Nothing{};
                          });
    CommandContext context{s, nullptr, services};
    TfRegistrace dialog(s);
    dialog.useContext(context);
    dialog.FormShow();
    FormDriver d(dialog);
    EXPECT_EQ(dialog.findChild<QWidget*>("DphLeky"), nullptr);  // the rates are entered there, not here
    d.child<QCheckBox>("Platce")->click();

    // Answering No stops everything before it starts: the dialog stays open, no message appears,
    // and prices and session are unchanged.
    t.ui().answers.push_back(Answer::No);
    d.click("OKButton");
    EXPECT_FALSE(d.closed());
    EXPECT_DOUBLE_EQ(price("sklad", "cena"), 121);
    EXPECT_TRUE(t.ui().messages.isEmpty());
    EXPECT_FALSE(s.CurrentUser.PracticeVatPayer);

    // The payer box is still ticked from before, so a second OK is enough to get the question
    // again.
    t.ui().answers.push_back(Answer::Yes);
    d.click("OKButton");
    EXPECT_TRUE(d.closed());
    EXPECT_EQ(
        shownBefore,
        QStringList{"V následujícím nastavte sazby DPH a záznam změny do historie sazby DPH a uložte je!"});
    // 121 / 1.21 = 100 at the drug rate of 21, which the window's handler entered only during this
    // click; the repricing therefore runs after the window.
    EXPECT_DOUBLE_EQ(price("sklad", "cena"), 100);
    EXPECT_DOUBLE_EQ(price("sklad", "dph"), 21);
    EXPECT_TRUE(s.CurrentUser.PracticeVatPayer);
    // One question for each OK, the refused one included.
    EXPECT_EQ(t.ui().questions.size(), 2);
    EXPECT_EQ(t.ui().questions.value(0),
              "Změnil jste nastavení způsobu účtování (plátce/neplátce DPH).\r"
              "To mění chování programu při účetních operacích.\r"
              "Jste si vědom následků a chcete pokračovat?");
    EXPECT_EQ(t.ui().lastMessage(),
              "Zkontrolujte popř. přeceňte všechny skladové karty, číselník úkonů a PZT!");
}

TEST_F(RegistrationDataTest, DialogSwitchingToANonPayerTellsToZeroTheRatesAndAFailurePutsTheSwitchBack) {
    exec("UPDATE config SET DPH = 1, DPH_leky = 21");
    s.CurrentUser.PracticeVatPayer = s.VatSettings.VatPayer = true;
    s.Settings.VatRateDrugs = 21;
    testing::RecordingMainWindow services;
    int opened = 0;
    services.registry.add(VatSettingsWindow,
                          [&opened](CommandContext&, const Nothing&) -> std::optional<Nothing> {
                              // The handler changes no rates, so the zeros found at the end come
                              // from the switch itself and not from the window.
                              ++opened;
                              return Nothing{};
                          });
    CommandContext context{s, nullptr, services};
    exec("ALTER TABLE config DROP IBAN");
    TfRegistrace dialog(s);
    dialog.useContext(context);
    dialog.FormShow();
    FormDriver d(dialog);
    // The session is a payer, so the box starts ticked and this click clears it.
    d.child<QCheckBox>("Platce")->click();
    t.ui().answers.push_back(Answer::Yes);
    d.click("OKButton");
    // The dropped column makes the save fail only after the VAT settings were opened. The dialog
    // stays open with its entries, and the session is a payer with the rate of 21 again.
    EXPECT_FALSE(d.closed());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(t.ui().messages.value(0).text,
              "V následujícím vynulujte sazby DPH, přidejte záznam změny do historie sazby DPH a uložte je!");
    EXPECT_TRUE(s.CurrentUser.PracticeVatPayer);
    EXPECT_DOUBLE_EQ(s.Settings.VatRateDrugs, 21);

    // The next OK repeats the whole switch.
    exec("ALTER TABLE config ADD IBAN VARCHAR(34)");
    // The box is not clicked again: the dialog kept the cleared state, and as the session went
    // back to a payer, the two differ and the question returns.
    t.ui().answers.push_back(Answer::Yes);
    d.click("OKButton");
    EXPECT_TRUE(d.closed());
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(s.CurrentUser.PracticeVatPayer);
    EXPECT_EQ(values("SELECT DPH, DPH_leky FROM config"), QList<QVariant>({0, 0.0}));
}

}  // namespace
}  // namespace karmo
