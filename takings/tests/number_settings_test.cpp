/*
 * Tests the commands that set the last used number of each document series, the receipt number
 * format, the X-ray number and the vaccination material price. A test queues the user's answers or
 * a form script first, runs a command by its name through the registry, then compares the message,
 * the database row and often the session. Answers have to be queued before the run, because the
 * command asks for them while it runs. Several tests build on what their earlier steps stored, so
 * the order of steps and table rows matters.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <functional>

#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/users/user_rights.h"
#include "takings/number_settings.h"
#include "takings/tests/takings_support.h"
#include "takings/windows.h"

namespace karmo {
namespace {

using namespace testing;

// Every test gets a fresh fixture object, so counters changed in one test start again from the
// constructor's values in the next.
class NumberSettingsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // The checks here are EXPECT because GoogleTest's fatal ASSERT macros cannot be used in a
    // constructor.
    NumberSettingsTest() : PracticeFixture({.withVisit = false}) {
        for (const char* series : {"CPokl", "CDokl", "CFakt", "CKartou", "CProdej", "CDodak"})
            EXPECT_TRUE(db().execute(Sql("UPDATE rady SET posledni = 26000001 WHERE rada = :r").bind("r", series)));
        EXPECT_TRUE(db().execute(Sql("UPDATE config SET skiagraf = 120")));
        // Commands are run by name, so the registry has to be filled before the first run.
        registry.addRegistered();
    }
    // Reads the counter straight from the table, independent of the session, which holds the
    // following number: 26000100 here goes with 26000101 there.
    qint64 last(const char* series) {
        return value("SELECT posledni FROM rady WHERE rada = '" + QString(series) + "'").toLongLong();
    }
    CommandRegistry registry;
};

// Leading zeros and surrounding blanks are accepted and drop out, so "00000012" gives 12. The
// upper limit is 99999999; 100000000 has nine digits and gives no value. A sign is refused even
// when it is a plus, and so are an exponent and a trailing letter.
TEST_F(NumberSettingsTest, ACounterIsAWholeNumberOfAtMostEightDigits) {
    const struct {
        const char* typed;
        std::optional<int> counter;
    } cases[] = {
        {"26000012", 26000012}, {"00000012", 12}, {" 42 ", 42},          {"0", 0},
        {"99999999", 99999999}, {"100000000", {}}, {"-5", {}},           {"+5", {}},
        {"26/0001", {}},        {"", {}},          {"2600000l", {}},     {"1e5", {}},
    };
    // The comparison is between optionals, so a refused text is distinct from a counter of 0: "0"
    // must give 0 and "" must give nothing.
    for (const auto& k : cases)
        EXPECT_EQ(ParseSeriesCounter(k.typed), k.counter) << k.typed;
}

// Each setting stores into its own series what was typed, refuses anything else with the series'
// message and the echo, and loads the next numbers again.
TEST_F(NumberSettingsTest, EachCounterItsSeriesAndItsRefusal) {
    // Rows run in order against the same database. A refused row therefore expects the number
    // stored by the row before it: "D26/5" must leave CDokl at the 26000005 that "D26000005" put
    // there.
    const struct {
        const char* item;
        const char* typed;
        const char* series;
        qint64 stored;
        // Empty for an accepted number. The echo shows the text without its leading D: "D26/5" is
        // reported as "26/5".
        QString message;
    } cases[] = {
        {"PoklDokl", "26000010", "CPokl", 26000010, {}},
        {"PoklDokl", "D26000005", "CDokl", 26000005, {}},
        {"PoklDokl", "D26/5", "CDokl", 26000005,
         "Číslo pokladního dokladu smí obsahovat jen číslice!\r\nZadáno: \"26/5\""},
        {"CisloFaktury", "00000007", "CFakt", 7, {}},
        {"CisloFaktury", "-7", "CFakt", 7, "Číslo faktury smí obsahovat jen číslice!\r\nZadáno: \"-7\""},
        {"CisloKartou", "26000100", "CKartou", 26000100, {}},
        {"CisloKartou", "K26", "CKartou", 26000100,
         "Číslo platby kartou smí obsahovat jen číslice!\r\nZadáno: \"K26\""},
        {"CDodacihoListu", "00000077", "CDodak", 77, {}},
        {"CDodacihoListu", "123456789", "CDodak", 77,
         "Číslo dodacího listu smí obsahovat jen číslice!\r\nZadáno: \"123456789\""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.item) + " " + k.typed);
        // Without this, the refusal of an earlier row would still be the last message when an
        // accepted row expects none.
        ui().messages.clear();
        ui().inputs.push_back(QString(k.typed));
        ASSERT_TRUE(registry.run(k.item, c));
        EXPECT_EQ(last(k.series), k.stored);
        EXPECT_EQ(ui().lastMessage(), k.message);
    }
    // The two D rows went through the same command as the first row, so this shows that the prefix
    // sent them to CDokl and left CPokl alone.
    EXPECT_EQ(last("CPokl"), 26000010);
    // The session holds the next numbers, not what was typed.
    EXPECT_EQ(s.NextInvoiceNo, "26000001");  // "00000007" restarts with the year
    EXPECT_EQ(s.NextCardDocNo, "26000101");
    EXPECT_EQ(s.NextAccountingDocNo, "26000006");

    // The institutions' fixed series take no "D".
    s.Settings.InstitutionMode = 1;
    // The same form of number was accepted in the table above. Here it is refused whole, with the
    // D kept in the echo, and neither cash series moves.
    ui().inputs.push_back(QString("D26000009"));
    registry.run("PoklDokl", c);
    EXPECT_EQ(ui().lastMessage(), "Neplatný formát čísla pokladního dokladu (rrxxxxxx)!\r\nZadáno: \"D26000009\"");
    EXPECT_EQ(last("CDokl"), 26000005);
    EXPECT_EQ(last("CPokl"), 26000010);

    // Cancelled: nothing stored.
    ui().inputs.push_back(std::nullopt);
    // The queued nullopt stands for a cancelled prompt, unlike an empty text, which would be an
    // answer.
    registry.run("CisloKartou", c);
    EXPECT_EQ(last("CKartou"), 26000100);
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

// The format, the X-ray number and the rights each setting checks when it runs, whoever opens it.
TEST_F(NumberSettingsTest, FormatXrayAndRights) {
    // The format is case-sensitive: the capitals are refused and the same letters in lower case
    // are stored.
    ui().inputs.push_back(QString("RRMMXXXX"));
    registry.run("FormatCislaUctenky", c);
    EXPECT_EQ(ui().lastMessage(),
              "Neplatný formát čísla pokladního dokladu (rrmmxxxx / rrxxxxxx)!\r\nZadáno: \"RRMMXXXX\"");
    ui().inputs.push_back(QString("rrmmxxxx"));
    registry.run("FormatCislaUctenky", c);
    EXPECT_EQ(value("SELECT FormatRady FROM config").toString(), "rrmmxxxx");
    EXPECT_EQ(s.Settings.CashNumberFormat, "rrmmxxxx");

    ui().inputs.push_back(QString("-3"));
    registry.run("CisloRTG", c);
    EXPECT_EQ(ui().lastMessage(), "Nesprávný formát čísla snímku (celé kladné číslo).");
    // Leading zeros are dropped here too, so 300 is stored.
    ui().inputs.push_back(QString("00000300"));
    registry.run("CisloRTG", c);
    EXPECT_EQ(value("SELECT skiagraf FROM config").toInt(), 300);

    // A user who may only treat may set the X-ray number and nothing else; the documents list opens
    // the series through the same check.
    s.CurrentUser.Rights = RightTreat;
    ui().messages.clear();
    for (const char* item : {"PoklDokl", "CisloFaktury", "CisloKartou", "CDodacihoListu", "CisloProdejky",
                             "FormatCislaUctenky", "CenaPZTVakcin"}) {
        // The run returns true for a refused user as well, so the refusal shows only in the
        // message.
        ASSERT_TRUE(registry.run(item, c));
        EXPECT_EQ(ui().lastMessage(), "Nemáte oprávnění pro tuto operaci.") << item;
    }
    WindowRegistry windows;
    windows.addRegistered();
    ui().messages.clear();
    EXPECT_TRUE(windows.open(takings::NumberSeriesSetting, c, {.series = takings::NumberSeries::Card}));
    EXPECT_EQ(ui().lastMessage(), "Nemáte oprávnění pro tuto operaci.");
    // Queued only now, since the refused commands above must end before asking for anything.
    ui().inputs.push_back(QString("500"));
    registry.run("CisloRTG", c);
    EXPECT_EQ(value("SELECT skiagraf FROM config").toInt(), 500);
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

// "Cena PZT při vakcinaci": a new price is stored and held; a cancel or the same price changes
// nothing.
TEST_F(NumberSettingsTest, TheVaccinationMaterialPrice) {
    // Set only in the session, while the database column still holds 0. A stored 0 after
    // confirming the unchanged 15 thus proves that nothing was written.
    s.Settings.VaccineMaterialPrice = 15;
    const struct {
        std::function<void(FormDriver&)> script;
        double stored;
    } cases[] = {
        {[](FormDriver& d) { d.click("Button2"); }, 0},
        {[](FormDriver& d) { d.click("Button1"); }, 0},  // the same 15
        {[](FormDriver& d) {
             // The price is typed with a decimal comma and stored as 22.5.
             d.type("pocet", "22,5");
             d.click("Button1");
         },
         22.5},
    };
    for (const auto& k : cases) {
        AnswerNextModal(ui(), k.script);
        registry.run("CenaPZTVakcin", c);
        EXPECT_EQ(value("SELECT cenaPZT FROM config").toDouble(), k.stored);
    }
    EXPECT_EQ(s.Settings.VaccineMaterialPrice, 22.5);
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

// "Číslování prodejek": the number only with the box ticked, a wrong number told and the form kept
// open, a good one stored with the switch; unticked only the switch changes; Esc stores nothing.
TEST_F(NumberSettingsTest, TheSalesSlipNumberingForm) {
    // The script is registered before the command runs, because the form is modal and the run
    // returns only once it has closed.
    AnswerNextModal(ui(), [this](FormDriver& d) {
        auto* box = d.child<QCheckBox>("ChBox");
        auto* edit = d.child<QLineEdit>("Edit1");
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(edit->text(), "26000001");
        EXPECT_FALSE(edit->isEnabled());
        d.click("ChBox");
        EXPECT_TRUE(edit->isEnabled());
        d.type("Edit1", "26x");
        d.press("Edit1", Qt::Key_Return);
        EXPECT_FALSE(d.closed());
        EXPECT_EQ(ui().lastMessage(), "Neplatný formát čísla prodejky (rrxxxxxx)!\r\nZadáno: \"26x\"");
        // A refused number holds back the switch too, although the box is already ticked.
        EXPECT_EQ(value("SELECT CisProdejek FROM config").toInt(), 0);
        d.type("Edit1", "26000050");
        d.press("Edit1", Qt::Key_Return);
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(registry.run("CisloProdejky", c));
    EXPECT_EQ(value("SELECT CisProdejek FROM config").toInt(), 1);
    EXPECT_EQ(last("CProdej"), 26000050);
    EXPECT_TRUE(s.Settings.SalesSlipNumbering);
    EXPECT_EQ(s.NextSalesSlipNo, "26000051");

    // The box starts ticked now, so this click unticks it; the switch must still be 1 after Esc.
    AnswerNextModal(ui(), [](FormDriver& d) {
        d.click("ChBox");
        d.type("Edit1", "1");
        d.press(Qt::Key_Escape);
    });
    registry.run("CisloProdejky", c);
    EXPECT_EQ(value("SELECT CisProdejek FROM config").toInt(), 1);

    AnswerNextModal(ui(), [](FormDriver& d) {
        d.click("ChBox");
        d.click("OkBtn");
        EXPECT_TRUE(d.closed());
    });
    registry.run("CisloProdejky", c);
    EXPECT_EQ(value("SELECT CisProdejek FROM config").toInt(), 0);
    // Switching the numbering off keeps the counter, and the "1" typed before Esc never reached
    // it.
    EXPECT_EQ(last("CProdej"), 26000050);
    EXPECT_FALSE(s.Settings.SalesSlipNumbering);
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

}  // namespace
}  // namespace karmo
