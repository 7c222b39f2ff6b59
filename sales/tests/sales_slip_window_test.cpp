// The slip window from the main menu's "Prodejka", driven as its user drives it.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "core/users/user_rights.h"
#include "invoicing/windows.h"
#include "items/windows.h"
#include "sales/sales_slip_window.h"
#include "sales/tests/sales_test_support.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using salestest::SalesTest;
using testing::AnswerNextModal;
using testing::FormDriver;

class SalesSlipWindowTest : public SalesTest {
  protected:
    SalesSlipWindowTest() {
        commands.addRegistered();
        // The stock register and the code list hand back what the test chose; the change
        // calculator records what it was given.
        testing::registerWindow(main.registry, stock::StockRegister,
                                [this](CommandContext&, const stock::StockPickRequest& r) {
                                    pickRequests.append(r);
                                    return pickedCard;
                                });
        testing::registerWindow(main.registry, items::DrugCodeList, [](CommandContext&, const Nothing&) {
            return std::optional<items::CodeListPick>(items::CodeListPick{7, "Milbemax", {}, {}});
        });
        testing::registerWindow(main.registry, invoicing::PaymentCalculator,
                                [this](CommandContext&, const invoicing::PaymentCalculatorRequest& r) {
                                    calculator.append(r.toPay);
                                    return std::optional<Nothing>(Nothing{});
                                });
    }

    bool runProdejka() { return commands.run("Prodejka", c); }

    // The user leaves the edit.
    static void leaveSlipEdit(FormDriver& d, const QString& edit) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(d.child<QWidget>(edit), &out);
    }
    // Reads the number held by the edit, not its text, so the checks do not depend on decimal
    // commas or padding.
    static double shown(FormDriver& d, const QString& edit) {
        return d.child<TFnpNumericEdit>(edit)->value();
    }
    void answerSlipWindowCount(const QString& count) {
        AnswerNextModal(ui(), [count](FormDriver& d) {
            d.type("pocet", count);
            d.click("OKBtn");
        });
    }

    CommandRegistry commands;
    // Empty until a test sets it, in which case the register hands back no card.
    std::optional<stock::StockCardPick> pickedCard;
    QList<stock::StockPickRequest> pickRequests;
    QList<double> calculator;
};

TEST_F(SalesSlipWindowTest, TheMenuItemRefusesWithoutAClientAnAnimalOrTheShopsRight) {
    struct Case {
        int owner;
        int patient;
        int rights;
        QString message;
    };
    // The checks run in this order: with neither client nor animal the message is about the
    // client. The last case has both and lacks only RightShop, so nothing but the missing right
    // can refuse it.
    const Case cases[] = {
        {0, 0, kAllUserRights, "Vložte nejdříve majitele do kartotéky."},
        {owner, 0, kAllUserRights, "Založte nejdříve pacientovi aktuálního majitele kartu."},
        {owner, patient, kAllUserRights & ~RightShop, "Nemáte oprávnění pro tuto operaci!"},
    };
    for (const Case& r : cases) {
        s.CurrentOwner.Id = r.owner;
        s.CurrentPatient.Id = r.patient;
        s.CurrentUser.Rights = r.rights;
        ui().messages.clear();
        // The command reports true even when it refuses, so the refusal shows in the messages
        // alone. They are cleared before each run to leave exactly one.
        ASSERT_TRUE(runProdejka());
        EXPECT_EQ(ui().messageTexts(), QStringList{r.message});
    }
    // The loop ends with the shop right taken away; without this reset the runs below would stop
    // at that refusal.
    selectPatient(patient);
    s.CurrentUser.Rights = kAllUserRights;

    // With visit authorisation a cancelled user switch opens nothing and says nothing.
    s.Settings.VisitAuthorisation = true;
    QStringList shown;
    // The queued function stands for the user who cancels the switch. The list must then hold this
    // one dialog, which shows that the slip window did not open after it.
    ui().modalRuns.push_back([&shown](QDialog& d) {
        shown << d.objectName();
        return int(QDialog::Rejected);
    });
    ui().messages.clear();
    ASSERT_TRUE(runProdejka());
    EXPECT_EQ(shown, QStringList{"fZmenaHesla"});
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().lastMessage().toStdString();
    s.Settings.VisitAuthorisation = false;

    // A practice that sells from its shop sells from it while the slip is open.
    s.Settings.SlipsFromSeparateStore = true;
    // Starts from another store so that both the switch and the return can be seen. The value has
    // to be noted while the dialog is open, because the command sets the old table back when it
    // ends.
    s.CurrentStoreTable = "sklad1";
    QString during;
    ui().modalRuns.push_back([this, &during](QDialog& d) {
        during = s.CurrentStoreTable;
        EXPECT_EQ(d.windowTitle(), "Prodejka:  Novák");
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(runProdejka());
    EXPECT_EQ(during, "skladp");
    EXPECT_EQ(s.CurrentStoreTable, "sklad1");
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

TEST_F(SalesSlipWindowTest, ASlipIsFilledWithItsKeysPostedAndPrinted) {
    const int frontline = card("Frontline", 5, 200, 10);
    pickedCard = pick(frontline);
    // Set at the end of the handler and checked after the command. A failed ASSERT inside the
    // lambda leaves only the lambda, so the flag also shows whether the handler got as far as
    // printing.
    bool closed = false;
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "H26000001");
        EXPECT_EQ(d.child<QLabel>("majitel1")->text(), "Petr Dvořák");
        EXPECT_EQ(d.child<QLabel>("pacient")->text(), "pes, bígl, Bety");

        // Alt+S in the first name: a card from the register, its count asked.
        answerSlipWindowCount("2");
        EXPECT_TRUE(d.press("nazev1", Qt::Key_S, Qt::AltModifier));
        ASSERT_EQ(pickRequests.size(), 1);
        EXPECT_TRUE(pickRequests[0].allowStoreChange);
        EXPECT_FALSE(pickRequests[0].bulkPick);
        EXPECT_EQ(d.child<QLineEdit>("nazev1")->text(), "Frontline");
        EXPECT_EQ(shown(d, "pocet1"), 2);
        EXPECT_EQ(shown(d, "cena1"), 200);
        EXPECT_EQ(shown(d, "dph1"), 10);
        // This edit holds the price of one unit with VAT, 200 * 1.1 = 220, not the 440 of the
        // whole line.
        EXPECT_EQ(shown(d, "sDPH1"), 220);
        EXPECT_EQ(d.form().focusWidget(), d.child<QWidget>("nazev2"));

        // Alt+C in the second: a drug of the code list with its count, price and rate asked.
        AnswerNextModal(ui(), [](FormDriver& v) {
            v.type("pocet", "1");
            v.type("cena", "50");
            v.type("dph", "21");
            v.click("OKBtn");
        });
        EXPECT_TRUE(d.press("nazev2", Qt::Key_C, Qt::AltModifier));
        EXPECT_EQ(d.child<QLineEdit>("nazev2")->text(), "Milbemax");
        EXPECT_EQ(shown(d, "sDPH2"), 60.5);

        // A third line typed, its price given with VAT.
        EXPECT_TRUE(d.press("nazev3", Qt::Key_Up));
        EXPECT_EQ(d.form().focusWidget(), d.child<QWidget>("nazev2"));
        EXPECT_TRUE(d.press("nazev2", Qt::Key_Down));
        EXPECT_EQ(d.form().focusWidget(), d.child<QWidget>("nazev3"));
        d.type("nazev3", "obojek");
        d.type("pocet3", "1");
        leaveSlipEdit(d, "pocet3");
        // Here the calculation runs backwards: leaving the price with VAT works out the price
        // without it, 121 / 1.21 = 100, at the 21 % the line starts with.
        d.type("sDPH3", "121");
        leaveSlipEdit(d, "sDPH3");
        EXPECT_EQ(shown(d, "cena3"), 100);
        // The last row holds the total with VAT: 440 + 60.5 + 121 = 621.5. That is already a
        // multiple of a half, so the cash rounding leaves the amount to pay the same.
        EXPECT_EQ(d.child<QTableWidget>("dane")->item(3, 3)->text().trimmed(), "621,50");
        EXPECT_EQ(shown(d, "celkem"), 621.5);

        // F5 opens the change calculator in cash only; by card the fee goes onto the prices.
        EXPECT_TRUE(d.press("nazev4", Qt::Key_F5));
        EXPECT_EQ(calculator, QList<double>{621.5});
        // Index 1 is the card and 0 is cash. The change brings the K number, shows the fee and
        // raises 200 to 206; F5 then adds no second entry to the calculator's list.
        d.child<QComboBox>("Uhrada")->setCurrentIndex(1);
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "K26000001");
        EXPECT_FALSE(d.child<QWidget>("Prirazka")->isHidden());
        EXPECT_EQ(shown(d, "cena1"), 206);
        d.press("nazev4", Qt::Key_F5);
        EXPECT_EQ(calculator.size(), 1);
        // Back to cash before posting, so the payment is stored under the H number and for 621.5,
        // without the fee.
        d.child<QComboBox>("Uhrada")->setCurrentIndex(0);
        EXPECT_EQ(shown(d, "cena1"), 200);
        EXPECT_TRUE(d.child<QWidget>("Prirazka")->isHidden());

        // "Tisk" posts the slip, then prints it: without a printer into a PDF file.
        d.click("TiskBtn");
        closed = d.closed();
    });
    ASSERT_TRUE(runProdejka());
    EXPECT_TRUE(closed);
    EXPECT_EQ(value("SELECT doklad FROM uhrady").toString(), "H26000001");
    EXPECT_DOUBLE_EQ(value("SELECT kuhrade FROM uhrady").toDouble(), 621.5);
    EXPECT_EQ(rows("SELECT nazev FROM prodejky").size(), 3);
    // Only the first line came from a stock card, so posting takes its count of 2 from the level
    // of 5. The code list drug and the typed line have no card to reduce.
    EXPECT_DOUBLE_EQ(level(frontline), 3);
    const QString pdf = s.paths.tempFolder() + "prodejka.pdf";
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    ASSERT_EQ(ui().openedFiles.size(), 1);
    EXPECT_TRUE(ui().openedFiles[0].endsWith("/prodejka.pdf")) << ui().openedFiles[0].toStdString();
    EXPECT_TRUE(ui().lastMessage().startsWith("Prodejka byla uložena do souboru "))
        << ui().lastMessage().toStdString();
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

TEST_F(SalesSlipWindowTest, ThePreviewOffersThePostingAndAFailedPostingKeepsTheSlipOpen) {
    QString error;
    // The exception has to exist before the trigger that names it. The trigger then makes each
    // insert into uhrady fail, so the posting fails in the database after the slip has passed its
    // own checks.
    ASSERT_TRUE(db().executeRaw("CREATE EXCEPTION slip_window_refused 'refused'", &error))
        << error.toStdString();
    ASSERT_TRUE(
        db().executeRaw("CREATE TRIGGER slip_window_refuses FOR uhrady BEFORE INSERT AS BEGIN "
                        "EXCEPTION slip_window_refused; END",
                        &error))
        << error.toStdString();
    QStringList previewed;
    AnswerNextModal(ui(), [&](FormDriver& d) {
        d.click("ZauctovatBtn");  // nothing to pay
        EXPECT_EQ(ui().lastMessage(), "Nulová částka k úhradě!");
        EXPECT_FALSE(d.closed());

        AnswerNextModal(ui(), [](FormDriver& v) {
            v.type("pocet", "1");
            v.type("cena", "100");
            v.type("dph", "21");
            v.click("OKBtn");
        });
        d.press("nazev1", Qt::Key_C, Qt::AltModifier);
        ASSERT_EQ(shown(d, "celkem"), 121);

        // Previewed and posted: the database refuses, the slip stays open to be posted again.
        ui().modalRuns.push_back([&previewed](QDialog& preview) {
            previewed << preview.objectName();
            return int(QDialog::Rejected);
        });
        ui().answers = {Answer::Yes};
        d.click("NahledBtn");
        EXPECT_EQ(ui().questions.last(), "Zaúčtovat prodejku?");
        EXPECT_FALSE(d.closed());
        // The button must be usable again after the failure, since the same window is used for the
        // second attempt.
        EXPECT_TRUE(d.child<QPushButton>("ZauctovatBtn")->isEnabled());

        QString dropError;
        // The trigger goes while the slip is still open, so the next click posts the same slip
        // with nothing retyped.
        EXPECT_TRUE(db().executeRaw("DROP TRIGGER slip_window_refuses", &dropError))
            << dropError.toStdString();
        d.click("ZauctovatBtn");
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(runProdejka());
    EXPECT_EQ(previewed, QStringList{"PrevForm"});
    // One payment and one line after two attempts: the refused posting left no rows behind that
    // the second one would double.
    EXPECT_EQ(rows("SELECT doklad FROM uhrady").size(), 1);
    EXPECT_EQ(rows("SELECT nazev FROM prodejky").size(), 1);

    // A preview answered No closes the slip without posting it.
    AnswerNextModal(ui(), [&](FormDriver& d) {
        AnswerNextModal(ui(), [](FormDriver& v) {
            v.type("pocet", "1");
            v.type("cena", "100");
            v.type("dph", "21");
            v.click("OKBtn");
        });
        d.press("nazev1", Qt::Key_C, Qt::AltModifier);
        ui().modalRuns.push_back([](QDialog&) { return int(QDialog::Rejected); });
        // With No the window closes as well, but the number of payments stays at the one from the
        // first slip.
        ui().answers = {Answer::No};
        d.click("NahledBtn");
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(runProdejka());
    EXPECT_EQ(rows("SELECT doklad FROM uhrady").size(), 1);
}

TEST_F(SalesSlipWindowTest, TheLayoutFollowsTheVatStatusAndTheUsersRights) {
    struct Case {
        bool payer;
        int rights;
    };
    // The case without VAT has to come last, because nonPayer changes the shared settings and
    // nothing in the loop sets them back.
    const Case cases[] = {
        {true, kAllUserRights},
        {true, RightShop},
        {false, kAllUserRights},
    };
    for (const Case& r : cases) {
        if (!r.payer)
            nonPayer();
        s.CurrentUser.Rights = r.rights;
        // Built after the settings and rights are in place and opened by calling FormShow
        // directly, so the menu command and its checks play no part.
        TfProdejkaDPH form(s);
        ASSERT_TRUE(form.FormShow());
        FormDriver d(form);
        const bool all = r.rights == kAllUserRights;
        SCOPED_TRACE(QString("payer %1 rights %2").arg(r.payer).arg(r.rights).toStdString());
        EXPECT_EQ(d.child<QWidget>("dph1")->isEnabled(), r.payer);
        // isHidden asks about the widget's own state. isVisible would also depend on the window
        // being on screen. The price with VAT and celkem1 are opposites: a payer sees the first, a
        // practice without VAT the second.
        EXPECT_EQ(d.child<QWidget>("sDPH1")->isHidden(), !r.payer);
        EXPECT_EQ(d.child<QWidget>("celkem1")->isHidden(), r.payer);
        EXPECT_EQ(d.child<QWidget>("dane")->isHidden(), !r.payer);
        EXPECT_EQ(d.child<QWidget>("Datum3")->isHidden(), !r.payer);
        EXPECT_EQ(d.child<QWidget>("cislo")->isEnabled(), all);
        EXPECT_EQ(d.child<QWidget>("NahledBtn")->isEnabled(), all);
        EXPECT_EQ(d.child<QWidget>("Datum1")->isEnabled(), all);
        EXPECT_EQ(d.child<QWidget>("SpinButton1")->isHidden(), !all);
        // A new slip starts in cash and without euros, so the fee, the euro amount and the rate
        // button are hidden whatever the VAT status or rights.
        EXPECT_TRUE(d.child<QWidget>("Prirazka")->isHidden());
        EXPECT_TRUE(d.child<QWidget>("Eura")->isHidden());
        EXPECT_TRUE(d.child<QWidget>("KursBtn")->isHidden());
        EXPECT_EQ(d.child<TFnpNumericEdit>("dph1")->value(), r.payer ? 21 : 0);
    }
}

}  // namespace
}  // namespace karmo
