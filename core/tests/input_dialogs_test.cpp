#include "core/dialogs/input_dialogs.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <functional>

#include "core/db/database.h"
#include "core/grid/numeric_edit.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "testing/fixed_clock.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

using Script = std::function<void(QDialog&)>;

template <class T>
T* child(QDialog& dialog, const char* name) {
    T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void click(QDialog& dialog, const char* name) {
    child<QAbstractButton>(dialog, name)->click();
}

void sendKey(QWidget* widget, int key, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &event);
}

// Types into the numeric edit `pocet` of the dialog, replacing its text.
void typeNumber(QDialog& dialog, const QString& keys) {
    auto* edit = child<TFnpNumericEdit>(dialog, "pocet");
    edit->selectAll();
    for (const QChar ch : keys) {
        const int key = ch == u'-'   ? Qt::Key_Minus
                        : ch == u',' ? Qt::Key_Comma
                                     : Qt::Key_0 + (ch.unicode() - u'0');
        sendKey(edit, key, QString(ch));
    }
}

class InputDialogsTest : public ::testing::Test {
  protected:
    // Queues a scripted run of the next dialog.
    void answer(Script script) {
        ui.modalRuns.push_back([script](QDialog& d) {
            script(d);
            return d.result();
        });
    }

    Database db;
    testing::ScriptedInteraction ui;
    testing::FixedClock clock{QDateTime(QDate(2025, 3, 15), QTime(10, 30))};
    Paths paths{QDir::tempPath()};
    Session session{db, ui, clock, paths};
};

const Script kOk = [](QDialog& d) { click(d, "OKBtn"); };
const Script kStorno = [](QDialog& d) { click(d, "StornoBtn"); };
const Script kEsc = [](QDialog& d) { sendKey(child<QWidget>(d, "pocet"), Qt::Key_Escape); };
const Script kClosed = [](QDialog&) {};
const Script kButton1 = [](QDialog& d) { click(d, "Button1"); };
const Script kButton2 = [](QDialog& d) { click(d, "Button2"); };

TEST_F(InputDialogsTest, CountDependsOnHowTheDialogCloses) {
    const std::pair<Script, double> cases[] = {
        {[](QDialog& d) {
             typeNumber(d, "5,5");
             click(d, "OKBtn");
         },
         5.5},
        {kOk, 2},
        {kStorno, 0},
        {kEsc, 0},
        {kClosed, 2},  // the window closed otherwise: the initial value
    };
    for (const auto& [script, expected] : cases) {
        answer(script);
        EXPECT_EQ(AskCount(session, 1, 2), expected);
    }
    EXPECT_TRUE(ui.unexpected.isEmpty());
}

TEST_F(InputDialogsTest, CountUpAndDownArrows) {
    answer([](QDialog& d) {
        auto* pocet = child<TFnpNumericEdit>(d, "pocet");
        EXPECT_EQ(pocet->text(), "0,500");
        sendKey(pocet, Qt::Key_Down);  // below 1: no step down
        EXPECT_EQ(pocet->value(), 0.5);
        sendKey(pocet, Qt::Key_Up);
        sendKey(pocet, Qt::Key_Up);
        sendKey(pocet, Qt::Key_Down);
        click(d, "OKBtn");
    });
    EXPECT_EQ(AskCount(session, 3, 0.5), 1.5);
}

TEST_F(InputDialogsTest, CountWithStockShowsTheStockAndAllowsMinusBelowAZeroMinimum) {
    answer([](QDialog& d) {
        EXPECT_EQ(child<QLabel>(d, "Label1")->text(), "Kolik jednotek převést");
        EXPECT_EQ(child<QLabel>(d, "Label2")->text(), "stav na skl. kartě: 12,5");
        typeNumber(d, "3-");
        click(d, "OKBtn");
    });
    EXPECT_EQ(AskCountWithStock(session, false, "Kolik jednotek převést", 2, 12.5, -12.5, 1), -3);

    answer([](QDialog& d) {
        EXPECT_EQ(child<QLabel>(d, "Label2")->text(), "zadejte počet:");
        typeNumber(d, "3-");  // minimum 0: no minus
        click(d, "OKBtn");
    });
    EXPECT_EQ(AskCountWithStock(session, true, "Vakcína", 0, 12.5, 0, 1), 3);
}

TEST_F(InputDialogsTest, NumberIsNeverNegativeAndMinusOneWhenCancelled) {
    const std::pair<Script, double> cases[] = {
        {[](QDialog& d) {
             EXPECT_EQ(child<TFnpNumericEdit>(d, "pocet")->text(), "1,500");
             EXPECT_EQ(child<QLabel>(d, "Prompt")->text(), "Zadejte kurs přepočtu Eura");
             EXPECT_TRUE(child<QLabel>(d, "LProc")->isHidden());
             typeNumber(d, "25-");
             click(d, "Button1");
         },
         25},
        {[](QDialog& d) { sendKey(child<QWidget>(d, "pocet"), Qt::Key_Return, "\r"); }, 1.5},  // Enter = OK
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
    answer([](QDialog& d) {
        EXPECT_FALSE(child<QLabel>(d, "LProc")->isHidden());
        typeNumber(d, "100-");
        click(d, "Button1");
    });
    EXPECT_EQ(AskPercent(session, "Zadejte koef. přepočtu cen v %", "Nová cena = stará cena + ", 7), -100);
    answer(kButton2);
    EXPECT_EQ(AskPercent(session, "Zadejte koef. přepočtu cen v %", "Nová cena = stará cena + ", 7), 7);
}

TEST_F(InputDialogsTest, IntegerIsCutToAWholeNumber) {
    int value = 1;
    answer([](QDialog& d) {
        EXPECT_EQ(child<TFnpNumericEdit>(d, "pocet")->text(), "1");
        child<TFnpNumericEdit>(d, "pocet")->setText("7,9");
        click(d, "Button1");
    });
    EXPECT_TRUE(AskInteger(session, "Počet", "Zadejte počet", value));
    EXPECT_EQ(value, 7);
    answer([](QDialog& d) {
        typeNumber(d, "12");
        click(d, "Button2");
    });
    EXPECT_FALSE(AskInteger(session, "Počet", "Zadejte počet", value));
    EXPECT_EQ(value, 7);
}

TEST_F(InputDialogsTest, ChoiceGivesTheIndexAndTheText) {
    const QStringList items = {"vzteklina", "psinkový komp.", "ostatní"};
    struct Case {
        Script script;
        QStringList items;
        int index;
        QString text;
    };
    const auto typed = [](const QString& text) {
        return [text](QDialog& d) {
            child<QComboBox>(d, "ComboBox1")->setEditText(text);
            click(d, "Button1");
        };
    };
    const Case cases[] = {
        {kButton1, items, 0, "vzteklina"},  // the first is preselected
        {[](QDialog& d) {
             child<QComboBox>(d, "ComboBox1")->setCurrentIndex(2);
             click(d, "Button1");
         },
         items, 2, "ostatní"},
        {typed("psinkový komp."), items, 1, "psinkový komp."},
        {typed("kočky"), items, -1, "kočky"},  // typed, not in the list
        {kButton2, items, -2, ""},
        {kButton1, {}, -1, ""},
    };
    for (const Case& c : cases) {
        session.DialogText = "z minula";
        answer(c.script);
        EXPECT_EQ(AskChoice(session, "Seznam kategorií vakcínací", "Vyberte/zadejte kategorii", c.items),
                  c.index);
        EXPECT_EQ(session.DialogText, c.text);
    }
}

TEST_F(InputDialogsTest, MonthOffersTheCurrentMonthAndNoLaterYear) {
    answer([](QDialog& d) {
        auto* rok = child<QSpinBox>(d, "SpRok");
        auto* mes = child<QSpinBox>(d, "SpMes");
        EXPECT_EQ(rok->value(), 2025);
        EXPECT_EQ(mes->value(), 3);
        EXPECT_TRUE(child<QWidget>(d, "pocet")->isHidden());
        rok->setValue(2026);
        EXPECT_EQ(rok->value(), 2025);
        rok->setValue(2024);
        mes->setValue(11);
        click(d, "Button1");
    });
    EXPECT_EQ(AskMonth(session, "Volba období", "Vyberte měsíc:"), QDate(2024, 11, 1));
    answer(kButton2);
    EXPECT_FALSE(AskMonth(session, "Volba období", "Vyberte měsíc:").isValid());
}

TEST_F(InputDialogsTest, AmbulantOrHospitalTellsAChoiceFromClosing) {
    const std::pair<Script, QString> cases[] = {
        {kButton1, ""},
        {kButton2, "H"},
        {[](QDialog& d) {
             bool closed = false;
             QObject::connect(&d, &QDialog::finished, [&] { closed = true; });
             sendKey(&d, Qt::Key_Return, "\r");  // Enter picks nothing here
             EXPECT_FALSE(closed);
             sendKey(&d, Qt::Key_Escape);
             EXPECT_TRUE(closed);
         },
         "x"},
        {kClosed, "x"},
    };
    for (const auto& [script, expected] : cases) {
        answer([script](QDialog& d) {
            EXPECT_EQ(child<QAbstractButton>(d, "Button1")->text(), "&AMBULATNÍ");
            EXPECT_EQ(child<QAbstractButton>(d, "Button2")->text(), "&HOSPITALIZACE");
            script(d);
        });
        EXPECT_EQ(AskAmbulantOrHospital(session, "Typ případu", "Zvolte typ případu"), expected);
    }
}

TEST_F(InputDialogsTest, PasswordReturnsTheTypedTextEvenWhenCancelled) {
    QString text = "ab";
    answer([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Heslo pro přístup k pokladně");
        EXPECT_EQ(child<QLabel>(d, "Label1")->text(), "Zadejte heslo");
        auto* edit = child<QLineEdit>(d, "edit1");
        EXPECT_EQ(edit->displayText(), "**");
        edit->end(false);
        edit->insert("cdef");  // at most 3 characters
        click(d, "StornoBtn");
    });
    EXPECT_FALSE(InputPassword(ui, "Heslo pro přístup k pokladně", "Zadejte heslo", u'*', text, 3));
    EXPECT_EQ(text, "abc");

    // A null password character asks plain text.
    text = "1234";
    answer([](QDialog& d) {
        EXPECT_EQ(child<QLineEdit>(d, "edit1")->displayText(), "1234");
        click(d, "OKBtn");
    });
    EXPECT_TRUE(
        InputPassword(ui, "Identifikace výsledku", "Zadejte id výsledku/pacienta", QChar(), text, 15));
    EXPECT_EQ(text, "1234");
}

TEST_F(InputDialogsTest, CountPriceVatIsReusedAndShowsVatOnlyToAPayer) {
    TfPocet1 fPocet1(session);
    session.CurrentUser.PracticeVatPayer = true;
    answer([](QDialog& d) {
        EXPECT_FALSE(child<QWidget>(d, "dph")->isHidden());
        EXPECT_EQ(child<TFnpNumericEdit>(d, "dph")->value(), 21);
        EXPECT_EQ(child<TFnpNumericEdit>(d, "pocet")->text(), "1,000");
        child<TFnpNumericEdit>(d, "pocet")->setValue(2);
        child<TFnpNumericEdit>(d, "cena")->setValue(150.5);
        click(d, "OKBtn");
    });
    EXPECT_TRUE(AskCountPriceVat(fPocet1, 21));
    EXPECT_EQ(fPocet1.pocet(), 2);
    EXPECT_EQ(fPocet1.cena(), 150.5);
    EXPECT_EQ(fPocet1.dph(), 21);

    session.CurrentUser.PracticeVatPayer = false;
    answer([](QDialog& d) {
        EXPECT_TRUE(child<QWidget>(d, "dph")->isHidden());
        EXPECT_EQ(child<TFnpNumericEdit>(d, "pocet")->value(), 1);  // preset again
        EXPECT_EQ(child<TFnpNumericEdit>(d, "cena")->value(), 0);
        click(d, "StornoBtn");
    });
    EXPECT_FALSE(AskCountPriceVat(fPocet1, 21));
    EXPECT_EQ(fPocet1.dph(), 0);
}

TEST_F(InputDialogsTest, FormMessageKeepsColumnsInAFixedPitchFont) {
    answer([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Seznam aktivních uživatelů");
        EXPECT_EQ(d.width(), 540);
        auto* label = child<QLabel>(d, "Label1");
        EXPECT_EQ(label->text(), "Novák   1\nDvořák 12");
        EXPECT_EQ(label->font().pointSize(), 10);
        EXPECT_TRUE(label->font().fixedPitch());
        bool closed = false;
        QObject::connect(&d, &QDialog::finished, [&] { closed = true; });
        sendKey(&d, Qt::Key_Escape);
        EXPECT_TRUE(closed);
    });
    ShowFormMessage(ui, "Seznam aktivních uživatelů", "Novák   1\r\nDvořák 12", 10, 540);
    EXPECT_TRUE(ui.unexpected.isEmpty());
}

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
    answer([&](QDialog& d) {
        EXPECT_EQ(d.pos(), QPoint(screen.width() - d.width() - 20, 40));
        EXPECT_GT(d.width(),
                  QFontMetrics(child<QLabel>(d, "Label1")->font()).horizontalAdvance(" Kotec: 12"));
    });
    ShowFormMessageAt(ui, "Detail", "\r\n Kotec: 12\r\n Počet: 1", 8, 40, screen.width() - 10);
}

TEST_F(InputDialogsTest, TimedMessageClosesItselfOnceShown) {
    bool wasOpen = false;
    bool closedItself = false;
    ui.modalRuns.push_back([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Zpráva");
        EXPECT_EQ(child<QLabel>(d, "Label1")->text(), "Text poznámky byl zkopírován do schránky.");
        d.show();
        wasOpen = d.isVisible();
        QElapsedTimer waited;
        waited.start();
        while (d.isVisible() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        closedItself = !d.isVisible();
        return d.result();
    });
    ShowTimedMessage(ui, "Zpráva", "Text poznámky byl zkopírován do schránky.", 30);
    EXPECT_TRUE(wasOpen);
    EXPECT_TRUE(closedItself);
}

}  // namespace
}  // namespace karmo
