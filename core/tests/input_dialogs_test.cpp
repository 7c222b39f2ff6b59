/*
 * Runs the small modal input and message dialogs without a user and checks what each function
 * returns for every way of leaving it. A test first queues a script with answer(), then calls the
 * function that opens the dialog; the script receives a FormDriver, finds controls by object name,
 * types, clicks and checks what is displayed. The outcome reaches the test as a return value, an
 * in-out argument or the fields of a reused form. How a cancel is reported differs between the
 * functions, so the tables of scripts and expected results are the contract their callers rely on.
 */
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/count_price_vat_dialog.h"
#include "core/dialogs/formatted_message_dialog.h"
#include "core/dialogs/text_box_dialog.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <functional>

#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/grid/numeric_edit.h"
#include "testing/fixed_clock.h"
#include "testing/form_driver.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

using testing::FormDriver;
using Script = std::function<void(FormDriver&)>;

// The fixture supplies the session the dialogs take: a scripted interaction in place of the user,
// and a clock fixed at 15 March 2025 so that date defaults are predictable.
class InputDialogsTest : public ::testing::Test {
  protected:
    // Queues a scripted run of the next dialog.
    void answer(Script script) { testing::AnswerNextModal(ui, std::move(script)); }

    Database db;
    testing::ScriptedInteraction ui;
    testing::FixedClock clock{QDateTime(QDate(2025, 3, 15), QTime(10, 30))};
    Paths paths{QDir::tempPath()};
    // Declared last because it is built from the four members above, which C++ initialises in
    // order of declaration.
    Session session{db, ui, clock, paths};
};

// The scripts shared by the tables are tied to control names: some dialogs have OKBtn and
// StornoBtn, others Button1 and Button2, and kEsc needs a "pocet" field to send its key to.
const Script kOk = [](FormDriver& d) { d.click("OKBtn"); };
const Script kStorno = [](FormDriver& d) { d.click("StornoBtn"); };
const Script kEsc = [](FormDriver& d) { d.press("pocet", Qt::Key_Escape); };
// Does nothing, so the dialog ends without a button or a key. That is a third outcome, which the
// functions treat differently from one another.
const Script kClosed = [](FormDriver&) {};
const Script kButton1 = [](FormDriver& d) { d.click("Button1"); };
const Script kButton2 = [](FormDriver& d) { d.click("Button2"); };

TEST_F(InputDialogsTest, CountDependsOnHowTheDialogCloses) {
    // A cancel gives 0, whereas closing by other means keeps the initial 2. Decimals are typed
    // with a comma.
    const std::pair<Script, double> cases[] = {
        {[](FormDriver& d) {
             d.type("pocet", "5,5");
             d.click("OKBtn");
         },
         5.5},
        {kOk, 2},
        {kStorno, 0},
        {kEsc, 0},
        {kClosed, 2},  // the window closed otherwise: the initial value
    };
    for (const auto& [script, expected] : cases) {
        // The script has to be queued before the call, since the dialog runs and finishes inside
        // AskCount.
        answer(script);
        EXPECT_EQ(AskCount(session, 1, 2), expected);
    }
    EXPECT_TRUE(ui.unexpected.isEmpty());
}

TEST_F(InputDialogsTest, CountUpAndDownArrows) {
    // Starting at 0.5, the first Down is refused; two Ups give 1.5 and 2.5, and the last Down
    // returns to 1.5.
    answer([](FormDriver& d) {
        auto* pocet = d.child<TFnpNumericEdit>("pocet");
        EXPECT_EQ(pocet->text(), "0,500");
        d.press("pocet", Qt::Key_Down);  // below 1: no step down
        EXPECT_EQ(pocet->value(), 0.5);
        d.press("pocet", Qt::Key_Up);
        d.press("pocet", Qt::Key_Up);
        d.press("pocet", Qt::Key_Down);
        d.click("OKBtn");
    });
    EXPECT_EQ(AskCount(session, 3, 0.5), 1.5);
}

TEST_F(InputDialogsTest, CountWithStockShowsTheStockAndAllowsMinusBelowAZeroMinimum) {
    answer([](FormDriver& d) {
        EXPECT_EQ(d.child<QLabel>("Label1")->text(), "Kolik jednotek převést");
        EXPECT_EQ(d.child<QLabel>("Label2")->text(), "stav na skl. kartě: 12,5");
        // A minus typed after the digits turns the number negative, so "3-" is -3; it is accepted
        // because the minimum is -12.5.
        d.type("pocet", "3-");
        d.click("OKBtn");
    });
    EXPECT_EQ(AskCountWithStock(session, false, "Kolik jednotek převést", 2, 12.5, -12.5, 1), -3);

    answer([](FormDriver& d) {
        EXPECT_EQ(d.child<QLabel>("Label2")->text(), "zadejte počet:");
        d.type("pocet", "3-");  // minimum 0: no minus
        d.click("OKBtn");
    });
    // Just the minus is refused: the 3 typed before it stays and is returned.
    EXPECT_EQ(AskCountWithStock(session, true, "Vakcína", 0, 12.5, 0, 1), 3);
}

TEST_F(InputDialogsTest, NumberIsNeverNegativeAndMinusOneWhenCancelled) {
    // Since a typed minus is ignored and "25-" gives 25, -1 cannot be an entered number and can
    // stand for a cancel. Closing the window counts as a cancel here, unlike in AskCount.
    const std::pair<Script, double> cases[] = {
        {[](FormDriver& d) {
             EXPECT_EQ(d.child<TFnpNumericEdit>("pocet")->text(), "1,500");
             EXPECT_EQ(d.child<QLabel>("Prompt")->text(), "Zadejte kurs přepočtu Eura");
             EXPECT_TRUE(d.child<QLabel>("LProc")->isHidden());
             d.type("pocet", "25-");
             d.click("Button1");
         },
         25},
        {[](FormDriver& d) { d.press("pocet", Qt::Key_Return); }, 1.5},  // Enter = OK
        {kButton2, -1},
        {kEsc, -1},
        {kClosed, -1},
    };
    for (const auto& [script, expected] : cases) {
        answer(script);
        EXPECT_EQ(AskNumber(session, "Přepočet měny", "Zadejte kurs přepočtu Eura", 3, 1.5), expected);
    }
}

TEST_F(InputDialogsTest, PercentGoesNegativeAndKeepsTheInitialValueWhenCancelled) {
    answer([](FormDriver& d) {
        EXPECT_FALSE(d.child<QLabel>("LProc")->isHidden());
        d.type("pocet", "100-");
        d.click("Button1");
    });
    EXPECT_EQ(AskPercent(session, "Zadejte koef. přepočtu cen v %", "Nová cena = stará cena + ", 7), -100);
    answer(kButton2);
    // Negative percentages are valid, so no number is left over to mean cancelled. The caller gets
    // the initial 7 back and cannot tell this from confirming it unchanged.
    EXPECT_EQ(AskPercent(session, "Zadejte koef. přepočtu cen v %", "Nová cena = stará cena + ", 7), 7);
}

TEST_F(InputDialogsTest, IntegerIsCutToAWholeNumber) {
    int value = 1;
    answer([](FormDriver& d) {
        EXPECT_EQ(d.child<TFnpNumericEdit>("pocet")->text(), "1");
        // setText puts in a fraction directly, without going through key input. The result is cut,
        // not rounded: 7,9 gives 7.
        d.child<TFnpNumericEdit>("pocet")->setText("7,9");
        d.click("Button1");
    });
    EXPECT_TRUE(AskInteger(session, "Počet", "Zadejte počet", value));
    EXPECT_EQ(value, 7);
    answer([](FormDriver& d) {
        d.type("pocet", "12");
        d.click("Button2");
    });
    // On a cancel the typed 12 is dropped and the caller's variable keeps the 7 from the first
    // run.
    EXPECT_FALSE(AskInteger(session, "Počet", "Zadejte počet", value));
    EXPECT_EQ(value, 7);
}

TEST_F(InputDialogsTest, ChoiceGivesTheIndexAndTheText) {
    const QStringList items = {"vzteklina", "psinkový komp.", "ostatní"};
    struct Case {
        Script script;
        QStringList items;
        std::optional<Choice> choice;
    };
    // Returns a script that owns a copy of the text, because it runs later, inside the dialog.
    // setEditText changes the edit line and not the selected item, so the expected index 1 for
    // "psinkový komp." has to come from matching the text against the list.
    const auto typed = [](const QString& text) {
        return [text](FormDriver& d) {
            d.child<QComboBox>("ComboBox1")->setEditText(text);
            d.click("Button1");
        };
    };
    const Case cases[] = {
        {kButton1, items, Choice{0, "vzteklina"}},  // the first is preselected
        {[](FormDriver& d) {
             d.child<QComboBox>("ComboBox1")->setCurrentIndex(2);
             d.click("Button1");
         },
         items, Choice{2, "ostatní"}},
        {typed("psinkový komp."), items, Choice{1, "psinkový komp."}},
        {typed("kočky"), items, Choice{-1, "kočky"}},  // typed, not in the list
        {kButton2, items, std::nullopt},
        {kClosed, items, std::nullopt},
        {kButton1, {}, Choice{-1, ""}},
    };
    for (const Case& c : cases) {
        answer(c.script);
        const auto choice =
            AskChoice(session, "Seznam kategorií vakcínací", "Vyberte/zadejte kategorii", c.items);
        // Must stop the test on a mismatch: the comparisons below dereference c.choice after
        // testing only the returned one.
        ASSERT_EQ(choice.has_value(), c.choice.has_value());
        if (choice) {
            EXPECT_EQ(choice->index, c.choice->index);
            EXPECT_EQ(choice->text, c.choice->text);
        }
    }
}

TEST_F(InputDialogsTest, MonthOffersTheCurrentMonthAndNoLaterYear) {
    answer([](FormDriver& d) {
        auto* rok = d.child<QSpinBox>("SpRok");
        auto* mes = d.child<QSpinBox>("SpMes");
        EXPECT_EQ(rok->value(), 2025);
        EXPECT_EQ(mes->value(), 3);
        // The numeric field exists in this dialog too, but is hidden while a month is asked.
        EXPECT_TRUE(d.child<QWidget>("pocet")->isHidden());
        // The spin box limits the value to its maximum, the year of the fixed clock, so 2026 falls
        // back to 2025.
        rok->setValue(2026);
        EXPECT_EQ(rok->value(), 2025);
        rok->setValue(2024);
        mes->setValue(11);
        d.click("Button1");
    });
    // The chosen month comes back as the date of its first day; a cancel gives an invalid QDate.
    EXPECT_EQ(AskMonth(session, "Volba období", "Vyberte měsíc:"), QDate(2024, 11, 1));
    answer(kButton2);
    EXPECT_FALSE(AskMonth(session, "Volba období", "Vyberte měsíc:").isValid());
}

TEST_F(InputDialogsTest, AmbulantOrHospitalTellsAChoiceFromClosing) {
    // The empty string is a real answer, the one of the first button, so callers must compare with
    // "x" to notice that nothing was chosen.
    const std::pair<Script, QString> cases[] = {
        {kButton1, ""},
        {kButton2, "H"},
        {[](FormDriver& d) {
             d.press(Qt::Key_Return);  // Enter picks nothing here
             EXPECT_FALSE(d.closed());
             d.press(Qt::Key_Escape);
             EXPECT_TRUE(d.closed());
         },
         "x"},
        {kClosed, "x"},
    };
    for (const auto& [script, expected] : cases) {
        // Wraps each script so that the button captions are checked while the dialog is open,
        // before the script closes it.
        answer([script](FormDriver& d) {
            EXPECT_EQ(d.child<QAbstractButton>("Button1")->text(), "&AMBULATNÍ");
            EXPECT_EQ(d.child<QAbstractButton>("Button2")->text(), "&HOSPITALIZACE");
            script(d);
        });
        EXPECT_EQ(AskAmbulantOrHospital(session, "Typ případu", "Zvolte typ případu"), expected);
    }
}

TEST_F(InputDialogsTest, PasswordReturnsTheTypedTextEvenWhenCancelled) {
    QString text = "ab";
    answer([](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Heslo pro přístup k pokladně");
        EXPECT_EQ(d.child<QLabel>("Label1")->text(), "Zadejte heslo");
        auto* edit = d.child<QLineEdit>("edit1");
        EXPECT_EQ(edit->displayText(), "**");
        // Moves the cursor to the end without selecting, so the keys are added after "ab" instead
        // of replacing it. With the limit of 3 only the 'c' fits, which gives "abc".
        edit->end(false);
        testing::TypeKeys(*edit, "cdef");  // at most 3 characters
        d.click("StornoBtn");
    });
    // The text is changed although the result is false, so a caller has to test the result before
    // using it.
    EXPECT_FALSE(InputPassword(ui, "Heslo pro přístup k pokladně", "Zadejte heslo", u'*', text, 3));
    EXPECT_EQ(text, "abc");

    // A null password character asks plain text.
    text = "1234";
    answer([](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("edit1")->displayText(), "1234");
        d.click("OKBtn");
    });
    EXPECT_TRUE(
        InputPassword(ui, "Identifikace výsledku", "Zadejte id výsledku/pacienta", QChar(), text, 15));
    EXPECT_EQ(text, "1234");
}

TEST_F(InputDialogsTest, CountPriceVatIsReusedAndShowsVatOnlyToAPayer) {
    // One form serves both calls, which shows that values and visibility are set anew at each
    // asking and not just at construction.
    TfPocet1 fPocet1(session);
    session.CurrentUser.PracticeVatPayer = true;
    answer([](FormDriver& d) {
        EXPECT_FALSE(d.child<QWidget>("dph")->isHidden());
        EXPECT_EQ(d.child<TFnpNumericEdit>("dph")->value(), 21);
        EXPECT_EQ(d.child<TFnpNumericEdit>("pocet")->text(), "1,000");
        d.child<TFnpNumericEdit>("pocet")->setValue(2);
        d.child<TFnpNumericEdit>("cena")->setValue(150.5);
        d.click("OKBtn");
    });
    EXPECT_TRUE(AskCountPriceVat(fPocet1, 21));
    EXPECT_EQ(fPocet1.pocet(), 2);
    EXPECT_EQ(fPocet1.cena(), 150.5);
    EXPECT_EQ(fPocet1.dph(), 21);

    // Switched while the form exists: the VAT field must follow the user's current setting the
    // next time the dialog is asked.
    session.CurrentUser.PracticeVatPayer = false;
    answer([](FormDriver& d) {
        EXPECT_TRUE(d.child<QWidget>("dph")->isHidden());
        EXPECT_EQ(d.child<TFnpNumericEdit>("pocet")->value(), 1);  // preset again
        EXPECT_EQ(d.child<TFnpNumericEdit>("cena")->value(), 0);
        d.click("StornoBtn");
    });
    EXPECT_FALSE(AskCountPriceVat(fPocet1, 21));
    // For a practice that pays no VAT the rate is 0, even though 21 was passed in.
    EXPECT_EQ(fPocet1.dph(), 0);
}

TEST_F(InputDialogsTest, FormMessageKeepsColumnsInAFixedPitchFont) {
    answer([](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Seznam aktivních uživatelů");
        EXPECT_EQ(d.form().width(), 540);
        auto* label = d.child<QLabel>("Label1");
        // The CR LF of the argument arrives in the label as a plain LF.
        EXPECT_EQ(label->text(), "Novák   1\nDvořák 12");
        EXPECT_EQ(label->font().pointSize(), 10);
        EXPECT_TRUE(label->font().fixedPitch());
        d.press(Qt::Key_Escape);
        EXPECT_TRUE(d.closed());
    });
    ShowFormMessage(ui, "Seznam aktivních uživatelů", "Novák   1\r\nDvořák 12", 10, 540);
    EXPECT_TRUE(ui.unexpected.isEmpty());
}

// The 20 pixels apply only once the window would reach the screen edge. At x = 700 it would end at
// 900 of 800, so it moves to 800 - 200 - 20 = 580; x = 600 ends exactly at 800 and moves as well,
// while 599 ends at 799 and stays. Vertically 550 + 100 exceeds 600, which gives 600 - 100 - 20 =
// 480.
TEST(FormMessagePositionTest, StaysTwentyPixelsInsideTheScreen) {
    const QSize screen(800, 600);
    const QSize window(200, 100);
    EXPECT_EQ(FormMessagePosition({100, 50}, window, screen), QPoint(100, 50));
    EXPECT_EQ(FormMessagePosition({700, 50}, window, screen), QPoint(580, 50));
    EXPECT_EQ(FormMessagePosition({600, 50}, window, screen), QPoint(580, 50));  // touching the edge
    EXPECT_EQ(FormMessagePosition({599, 499}, window, screen), QPoint(599, 499));
    EXPECT_EQ(FormMessagePosition({100, 550}, window, screen), QPoint(100, 480));
}

TEST_F(InputDialogsTest, FormMessageAtIsPlacedNearThePointAsWideAsTheText) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    answer([&](FormDriver& d) {
        // The requested left edge, 10 pixels from the right side of the screen, leaves no room for
        // the window, so it is moved in from the right; the top of 40 is kept.
        EXPECT_EQ(d.form().pos(), QPoint(screen.width() - d.form().width() - 20, 40));
        EXPECT_GT(d.form().width(),
                  QFontMetrics(d.child<QLabel>("Label1")->font()).horizontalAdvance(" Kotec: 12"));
    });
    ShowFormMessageAt(ui, "Detail", "\r\n Kotec: 12\r\n Počet: 1", 8, 40, screen.width() - 10);
}

TEST_F(InputDialogsTest, TimedMessageClosesItselfOnceShown) {
    // Set inside the script and checked after the call, so the test also fails if the script did
    // not run.
    bool wasOpen = false;
    bool closedItself = false;
    answer([&](FormDriver& d) {
        QWidget& message = d.form();
        EXPECT_EQ(message.windowTitle(), "Zpráva");
        EXPECT_EQ(d.child<QLabel>("Label1")->text(), "Text poznámky byl zkopírován do schránky.");
        // The script shows the window itself and notes that it was visible. Without that, a window
        // that had not been opened would pass for one that closed.
        message.show();
        wasOpen = message.isVisible();
        QElapsedTimer waited;
        waited.start();
        // The closing needs events to be processed, so the loop keeps handling them. The limit of
        // 5 seconds turns a message that stays open into a failed check instead of a hanging test.
        while (message.isVisible() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        closedItself = !message.isVisible();
    });
    ShowTimedMessage(ui, "Zpráva", "Text poznámky byl zkopírován do schránky.", 30);
    EXPECT_TRUE(wasOpen);
    EXPECT_TRUE(closedItself);
}

}  // namespace
}  // namespace karmo
