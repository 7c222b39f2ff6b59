#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "core/base/paths.h"
#include "core/grid/data_grid.h"
#include "core/grid/numeric_edit.h"
#include "invoicing/document_composer_dialog.h"
#include "invoicing/tests/composer_test_support.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;

class DocumentComposerDialogTest : public ::testing::Test, protected testing::ComposerPractice {
  protected:
    DocumentComposerDialogTest() {
        testing::registerWindow(main.registry, invoicing::DocumentComposer,
                                [](CommandContext& context, const invoicing::ComposeRequest& request) {
                                    return OpenDocumentComposer(context, request);
                                });
        testing::registerWindow(main.registry, invoicing::PaymentCalculator,
                                [this](CommandContext&, const invoicing::PaymentCalculatorRequest& request) {
                                    calculator.append(request);
                                    return std::optional<Nothing>(Nothing{});
                                });
    }

    // Opens the composer through its typed name, `script` driving it while it is shown; whether it
    // was shown, and what it gave back.
    std::optional<invoicing::ComposeResult> compose(const invoicing::ComposeRequest& request,
                                                    const std::function<void(FormDriver&)>& script) {
        shown = false;
        AnswerNextModal(ui(), [&](FormDriver& d) {
            shown = true;
            script(d);
        });
        return c.windows.open(invoicing::DocumentComposer, c, request);
    }

    static TfFakturaDPH& composer(FormDriver& d) { return dynamic_cast<TfFakturaDPH&>(d.form()); }

    // The user leaves the control.
    static void leaveControl(FormDriver& d, const QString& name) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(d.child<QWidget>(name), &out);
    }

    static QStringList gridColumn(FormDriver& d, const QString& grid, int column) {
        auto* g = d.child<TFDataGrid>(grid);
        QStringList cells;
        for (int row = 1; row < g->rowCount(); ++row)
            cells << g->cell(column, row).trimmed();
        return cells;
    }

    QList<invoicing::PaymentCalculatorRequest> calculator;
    bool shown = false;
};

TEST_F(DocumentComposerDialogTest, OpensThroughItsRequestShowsTheDocumentAndEscClosesIt) {
    s.CurrentUser.UserName = "MVDr. Malá";
    s.CurrentUser.PracticeName = "Veterina Lhota";
    s.CurrentUser.PracticeCompanyId = "87654321";
    exec(QStringLiteral("UPDATE majitel SET kredit = -50 WHERE id = %1").arg(owner));
    invoicing::ComposeRequest request = visitRequest(first);
    request.nextVisit = QDateTime(QDate(2026, 3, 20), QTime(14, 30));
    const auto result = compose(request, [this](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Sestavení dokladu:  MVDr. Malá");
        EXPECT_EQ(d.child<QLabel>("Nazev")->text(), "Faktura za veterinární ošetření (daňový doklad)");
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "H" + s.NextCashDocNo);
        EXPECT_EQ(d.child<QLabel>("user1")->text(), "Veterina Lhota");
        EXPECT_EQ(d.child<QLabel>("Lico")->text(), "IČ: 87654321");
        EXPECT_EQ(d.child<QLabel>("majitel1")->text(), "Petr Dvořák");
        EXPECT_EQ(d.child<QLabel>("pacient")->text(), "Pacient: pes, bígl, Bety");
        EXPECT_EQ(d.child<QLabel>("kredit")->text(), "  -50,00");
        EXPECT_EQ(d.child<QLabel>("kredit")->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_TRUE(d.child<QLabel>("zaloha")->isHidden());
        EXPECT_EQ(gridColumn(d, "polozky", 0), QStringList({"vyšetření", "Amoxicilin tbl.", "obvaz"}));
        EXPECT_EQ(d.child<TFDataGrid>("polozky")->cell(4, 0), "celkem bez DPH");
        EXPECT_FALSE(d.child<TFDataGrid>("dane")->isHidden());
        EXPECT_EQ(gridColumn(d, "dane", 3).last(), "1564,00");
        EXPECT_EQ(d.child<TFnpNumericEdit>("Edit2")->text(), "1564,00");
        EXPECT_EQ(d.child<QLineEdit>("Datum1")->text(), "15.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("Datum4")->text(), "20.03.2026 14:30");
        EXPECT_EQ(d.child<QLineEdit>("Navstevy")->text(), "02.03.2026");
        for (const char* command :
             {"NahledBtn", "TiskBtn", "ZauctovatBtn", "DodakBtn", "PlatakBtn", "SoupisBtn"})
            EXPECT_FALSE(d.child<QPushButton>(command)->isEnabled()) << command;
        // Enter runs the print command only, and it is off.
        d.press("uhrada", Qt::Key_Return);
        EXPECT_FALSE(d.closed());
        d.press("uhrada", Qt::Key_Escape);
        EXPECT_TRUE(d.closed());
    });
    EXPECT_TRUE(shown);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->postedNumber.isEmpty());
}

TEST_F(DocumentComposerDialogTest, PaymentFormCardFeeAndForeignClientRefillTheControlsAndWriteNothing) {
    ASSERT_TRUE(QDir().mkpath(s.paths.templatesFolder()));
    QFile zahr(s.paths.templatesFolder() + "ZahrText.txt");
    ASSERT_TRUE(zahr.open(QIODevice::WriteOnly));
    zahr.write("Osvobozeno od daně.\r\n");
    zahr.close();
    const QStringList before = storedRows();
    compose(caseRequest(), [this](FormDriver& d) {
        d.child<QComboBox>("uhrada")->setCurrentIndex(2);
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "K" + s.NextCardDocNo);
        EXPECT_FALSE(d.child<TFnpNumericEdit>("Prirazka")->isHidden());
        EXPECT_TRUE(d.child<QLabel>("Lkartou")->isHidden());
        EXPECT_EQ(gridColumn(d, "polozky", 0),
                  QStringList({"vyšetření", "obvaz", "poplatek kartou", "Amoxicilin tbl.", "ošetření"}));
        d.type("Prirazka", "3");
        leaveControl(d, "Prirazka");
        EXPECT_EQ(gridColumn(d, "polozky", 4).at(2), "54,00");

        d.child<QComboBox>("uhrada")->setCurrentIndex(0);
        EXPECT_EQ(gridColumn(d, "polozky", 0).size(), 4);
        EXPECT_FALSE(d.child<QLabel>("Lkartou")->isHidden());
        // 2169 with a fee of 3 %.
        EXPECT_EQ(d.child<QLabel>("Lkartou")->text(), "kartou:  2234,10");

        ui().answers = {Answer::Yes};
        d.child<QCheckBox>("ChkZahr")->click();
        EXPECT_EQ(ui().questions.value(0), "Fakturovat bez DPH?");
        EXPECT_TRUE(d.child<QLabel>("Label20")->font().bold());
        EXPECT_EQ(gridColumn(d, "polozky", 3), QStringList({"0", "0", "0", "0"}));
        EXPECT_EQ(d.child<TFnpNumericEdit>("Edit2")->text(), "1800,00");
        EXPECT_EQ(d.child<QPlainTextEdit>("Memo1")->toPlainText(), "Osvobozeno od daně.");
        d.child<QCheckBox>("ChkZahr")->click();
        EXPECT_FALSE(d.child<QLabel>("Label20")->font().bold());
        EXPECT_EQ(d.child<TFnpNumericEdit>("Edit2")->text(), "2169,00");
        d.click("StornoBtn");
        EXPECT_TRUE(d.closed());
    });
    EXPECT_EQ(before, storedRows());
}

TEST_F(DocumentComposerDialogTest, KeysOpenTheCalculatorGiveTheDNumberAndStepTheDates) {
    ASSERT_TRUE(db().execute(Sql("UPDATE config SET kurs = 25")));
    testing::AddDocument(s, {.number = "H26009999"});
    compose(visitRequest(first), [this](FormDriver& d) {
        d.press("zaplaceno", Qt::Key_F5);
        d.child<QToolButton>("EuroBtn")->click();
        EXPECT_FALSE(d.child<TFnpNumericEdit>("Eura")->isHidden());
        EXPECT_EQ(d.child<TFnpNumericEdit>("Eura")->text(), "62,56");
        d.press(Qt::Key_F5);
        // By transfer F5 opens nothing.
        d.child<QComboBox>("uhrada")->setCurrentIndex(1);
        EXPECT_TRUE(d.child<TFnpNumericEdit>("Eura")->isHidden());
        d.press(Qt::Key_F5);

        d.press("cislo", Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "F" + s.NextInvoiceNo);
        d.press("cislo", Qt::Key_F9, Qt::ControlModifier);
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "D" + s.NextAccountingDocNo);
        EXPECT_EQ(composer(d).draft().header.number, "D" + s.NextAccountingDocNo);
        d.type("cislo", "H26009999");
        leaveControl(d, "cislo");
        EXPECT_TRUE(ui().lastMessage().startsWith("Doklad s číslem H26009999 už existuje."));

        // The due date keeps its 14 days.
        d.press("Datum1", Qt::Key_Up);
        EXPECT_EQ(d.child<QLineEdit>("Datum1")->text(), "16.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("Datum2")->text(), "30.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("Datum3")->text(), "16.03.2026");
        d.click("SpinButton2Down");
        EXPECT_EQ(d.child<QSpinBox>("Splatnost")->value(), 13);
        d.child<QSpinBox>("Splatnost")->setValue(20);
        EXPECT_EQ(d.child<QLineEdit>("Datum2")->text(), "05.04.2026");
        d.type("Datum1", "01042026");
        leaveControl(d, "Datum1");
        EXPECT_EQ(d.child<QLineEdit>("Datum2")->text(), "21.04.2026");
        d.type("Datum1", "32132026");
        leaveControl(d, "Datum1");
        EXPECT_EQ(ui().lastMessage(), "Nesprávný formát data (dd.mm.yyyy)");
        EXPECT_EQ(composer(d).draft().header.issued, QDate(2026, 4, 1));
        d.child<QLineEdit>("cas")->setCursorPosition(0);
        d.press("cas", Qt::Key_Down);
        EXPECT_EQ(d.child<QLineEdit>("cas")->text(), "09:30");
        d.press(Qt::Key_Escape);
    });
    ASSERT_EQ(calculator.size(), 2);
    EXPECT_DOUBLE_EQ(calculator[0].toPay, 1564);
    EXPECT_DOUBLE_EQ(calculator[0].euroAmount, 0);
    EXPECT_DOUBLE_EQ(calculator[1].euroAmount, 62.56);
    EXPECT_DOUBLE_EQ(calculator[1].exchangeRate, 25);
}

TEST_F(DocumentComposerDialogTest, RightsAndAStoredDocumentDisableTheirControls) {
    s.CurrentUser.Rights = kAllUserRights & ~((1 << 14) | (1 << 17) | (1 << 23));
    compose(visitRequest(first), [](FormDriver& d) {
        for (const char* control : {"cislo", "Edit3", "Datum1", "Datum2", "Datum3", "cas", "edit1"})
            EXPECT_FALSE(d.child<QWidget>(control)->isEnabled()) << control;
        EXPECT_TRUE(d.child<QWidget>("SpinButton1")->isHidden());
        EXPECT_TRUE(d.child<QComboBox>("uhrada")->isEnabled());
        EXPECT_TRUE(d.child<TFnpNumericEdit>("zaplaceno")->isEnabled());
        d.press(Qt::Key_Escape);
    });

    s.CurrentUser.Rights = kAllUserRights;
    const int id = testing::AddDocument(s, {.number = "H26000042", .visit = second, .total = 605});
    exec(QStringLiteral("UPDATE uhrady SET DPHL = 12, DPHH = 21, zaklad = 500, kurs = 24.2 WHERE id = %1")
             .arg(id));
    compose(visitRequest(second, "H26000042"), [](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "H26000042");
        for (const char* control : {"cislo", "uhrada", "Edit3", "Datum1", "zaplaceno", "ChkZahr", "KursBtn"})
            EXPECT_FALSE(d.child<QWidget>(control)->isEnabled()) << control;
        for (const char* control : {"ChkRound", "EuroBtn", "Lkartou", "Prirazka", "SpinButton1"})
            EXPECT_TRUE(d.child<QWidget>(control)->isHidden()) << control;
        EXPECT_TRUE(d.child<QPlainTextEdit>("Memo1")->isReadOnly());
        EXPECT_EQ(d.child<TFnpNumericEdit>("Eura")->text(), "25,00");
        d.press(Qt::Key_Escape);
    });
}

TEST_F(DocumentComposerDialogTest, AnOpeningThatStopsShowsNoWindow) {
    const int lastYear = testing::AddVisit(
        s, {.caseId = caseId, .at = QDateTime(QDate(2025, 11, 3), QTime(9, 0)), .total = 1});
    const auto result = compose(visitRequest(lastYear), [](FormDriver&) {});
    EXPECT_FALSE(result);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(ui().lastMessage().startsWith("Pro zdaňovací rok 2025 neni nastavena účetní agenda!"));
    ui().modalRuns.clear();
}

TEST_F(DocumentComposerDialogTest, ThePayerOfAStatePaidDocumentIsPickedFromTheAdministrations) {
    setAdministration(1, {"KVS Brno", "Palackého 174", "", "612 00 Brno"});
    invoicing::ComposeRequest request = visitRequest(first);
    request.statePays = true;
    compose(request, [](FormDriver& d) {
        EXPECT_EQ(d.child<QLabel>("majitel1")->text(), "KVS Brno");
        EXPECT_TRUE(d.child<QLabel>("kredit")->isHidden());
        EXPECT_FALSE(d.child<QPushButton>("PlatceBtn")->isHidden());
        // No list of administrations to pick from.
        EXPECT_FALSE(d.child<QPushButton>("PlatceBtn")->isEnabled());
        d.press(Qt::Key_Escape);
    });
    testing::registerWindow(
        main.registry, invoicing::AdministrationList, [](CommandContext&, const Nothing&) {
            const invoicing::AdministrationPick pick{.id = 2, .lines = {"KVS Praha", "Slezská 7", "", ""}};
            return std::optional(pick);
        });
    compose(request, [](FormDriver& d) {
        d.click("PlatceBtn");
        EXPECT_EQ(d.child<QLabel>("majitel1")->text(), "KVS Praha");
        EXPECT_EQ(composer(d).draft().header.statePayerId, 2);
        d.press(Qt::Key_Escape);
    });
}

TEST_F(DocumentComposerDialogTest, TheAdvanceAndThePaidAmountAreCheckedWhenLeft) {
    s.Settings.InstitutionMode = 1;
    exec(QStringLiteral("UPDATE majitel SET kredit = 500 WHERE id = %1").arg(owner));
    compose(visitRequest(first), [this](FormDriver& d) {
        ASSERT_TRUE(d.child<TFnpNumericEdit>("edit1")->isEnabled());
        d.type("edit1", "600");
        leaveControl(d, "edit1");
        EXPECT_EQ(ui().lastMessage(), "Záloha nemůže být větší než kredit!");
        EXPECT_EQ(d.child<TFnpNumericEdit>("edit1")->text(), "600,00");
        d.type("edit1", "300");
        leaveControl(d, "edit1");
        EXPECT_EQ(d.child<TFnpNumericEdit>("doplatek")->text(), "1264,00");
        d.type("zaplaceno", "1300");
        leaveControl(d, "zaplaceno");
        EXPECT_EQ(ui().lastMessage(), "Částka zaplaceno nemůže být větší jak doplatek!");
        d.type("zaplaceno", "1000");
        leaveControl(d, "zaplaceno");
        EXPECT_TRUE(d.child<QPlainTextEdit>("Memo1")->toPlainText().startsWith(
            "Doklad nebyl uhrazen v plné výši. Zbývá doplatit   264,00 Kč.\n"));
        EXPECT_DOUBLE_EQ(composer(d).draft().amounts.zaplaceno, 1000);
        d.press(Qt::Key_Escape);
    });
}

}  // namespace
}  // namespace karmo
