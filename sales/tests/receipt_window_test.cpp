// The receipt window from the accounting menu's "Stvrzenka" and "Upomínka", driven as its user
// drives it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "core/users/user_rights.h"
#include "sales/receipt_window.h"
#include "sales/tests/sales_reports_support.h"
#include "sales/tests/sales_test_support.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using salestest::SalesTest;
using testing::AnswerNextModal;
using testing::FormDriver;

class ReceiptWindowTest : public SalesTest {
  protected:
    ReceiptWindowTest() { commands.addRegistered(); }

    bool run(const char* item) { return commands.run(item, c); }
    double credit() { return value("SELECT kredit FROM majitel WHERE id = :id", owner).toDouble(); }
    static double amountShown(FormDriver& d, const QString& edit) {
        return d.child<TFnpNumericEdit>(edit)->value();
    }

    CommandRegistry commands;
};

TEST_F(ReceiptWindowTest, TheMenuItemsOpenTheWindowInTheirModes) {
    ASSERT_TRUE(db().execute(Sql("UPDATE majitel SET kredit = -320.5 WHERE id = :id").bind("id", owner)));
    AnswerNextModal(ui(), [](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Stvrzenka");
        EXPECT_EQ(d.child<QLabel>("Lnadpis")->text(), "Pokladní stvrzenka");
        EXPECT_EQ(d.child<QLabel>("Lcastka")->text(), "Přijato");
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "H26000001");
        EXPECT_TRUE(d.child<QLineEdit>("cislo")->isEnabled());
        EXPECT_EQ(d.child<QLabel>("majitel1")->text(), "Petr Dvořák");
        EXPECT_EQ(d.child<QLabel>("kredit")->text(), "  -320,50");
        EXPECT_EQ(d.child<QLabel>("Label7")->text(), "Novák");
        EXPECT_FALSE(d.child<QWidget>("EuroBtn")->isHidden());
        EXPECT_TRUE(d.child<QWidget>("Eura")->isHidden());
        EXPECT_TRUE(d.child<QWidget>("UhradaBtn")->isEnabled());
        EXPECT_EQ(d.form().focusWidget(), d.child<QWidget>("Memo1"));
        d.press(Qt::Key_Escape);
    });
    ASSERT_TRUE(run("Stvrzenka"));

    AnswerNextModal(ui(), [](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Upomínka");
        EXPECT_EQ(d.child<QLabel>("Lcastka")->text(), "Dlužná částka:");
        EXPECT_EQ(amountShown(d, "castka"), 320.5);
        EXPECT_FALSE(d.child<QLineEdit>("cislo")->isEnabled());
        EXPECT_FALSE(d.child<QWidget>("UhradaBtn")->isEnabled());
        EXPECT_TRUE(d.child<QWidget>("EuroBtn")->isHidden());
        EXPECT_TRUE(d.child<QPlainTextEdit>("Memo1")->toPlainText().endsWith("\nUčiňte tak neprodleně."));
        d.click("ZavritBtn");
    });
    ASSERT_TRUE(run("Upominka"));
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();

    // Without the right to change numbers the number stays as proposed; without the accounting
    // right there is no preview.
    s.CurrentUser.Rights = kAllUserRights & ~RightChangeDocumentNumber & ~RightAccounting;
    AnswerNextModal(ui(), [](FormDriver& d) {
        EXPECT_FALSE(d.child<QLineEdit>("cislo")->isEnabled());
        EXPECT_FALSE(d.child<QWidget>("NahledBtn")->isEnabled());
        d.press(Qt::Key_Escape);
    });
    ASSERT_TRUE(run("Stvrzenka"));
    s.CurrentUser.Rights = kAllUserRights;

    // With visit authorisation whoever takes the money logs in first; a reminder needs nobody.
    s.Settings.VisitAuthorisation = true;
    QStringList shown;
    ui().modalRuns.push_back([&shown](QDialog& d) {
        shown << d.objectName();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(run("Stvrzenka"));
    ui().modalRuns.push_back([&shown](QDialog& d) {
        shown << d.objectName();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(run("Upominka"));
    EXPECT_EQ(shown, (QStringList{"fZmenaHesla", "fStvrzenka"}));
    s.Settings.VisitAuthorisation = false;

    // An empty card index has nobody to write to.
    selectPatient(0);
    ui().messages.clear();
    ASSERT_TRUE(run("Upominka"));
    EXPECT_EQ(ui().messageTexts(), QStringList{"Vložte nejdříve majitele do kartotéky."});
}

// The purpose from its button, the amount typed and converted, the preview posted on Yes: the card
// index shows the client again, and the window issues no second receipt.
TEST_F(ReceiptWindowTest, AReceiptIsPreviewedPostedOnceAndTheCardIndexFollows) {
    ASSERT_TRUE(db().execute(Sql("UPDATE config SET kurs = 25")));
    testing::ShownPreview preview;
    AnswerNextModal(ui(), [&](FormDriver& d) {
        d.click("UhradaBtn");
        EXPECT_EQ(d.child<QPlainTextEdit>("Memo1")->toPlainText(), "Částečná úhrada za veterinární ošetření");
        d.type("castka", "1500");

        // By card or by transfer the number follows and there are no euros.
        d.child<QComboBox>("Uhrada")->setCurrentIndex(2);
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "F26000001");
        EXPECT_TRUE(d.child<QWidget>("EuroBtn")->isHidden());
        d.child<QComboBox>("Uhrada")->setCurrentIndex(0);
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "H26000001");

        // In euros; the amount in euros follows the amount.
        d.child<QToolButton>("EuroBtn")->click();
        EXPECT_FALSE(d.child<QWidget>("Eura")->isHidden());
        EXPECT_FALSE(d.child<QWidget>("KursBtn")->isHidden());
        EXPECT_EQ(amountShown(d, "Eura"), 60);
        d.type("castka", "1000");
        EXPECT_EQ(amountShown(d, "Eura"), 40);

        // The arrows step the time by the hour before the colon, by the minute after it.
        d.child<QLineEdit>("cas")->setText("09:45");
        d.child<QLineEdit>("cas")->setCursorPosition(0);
        d.press("cas", Qt::Key_Up);
        EXPECT_EQ(d.child<QLineEdit>("cas")->text(), "10:45");
        d.child<QLineEdit>("cas")->setCursorPosition(4);
        d.press("cas", Qt::Key_Down);
        EXPECT_EQ(d.child<QLineEdit>("cas")->text(), "10:44");

        testing::CaptureNextPreview(ui(), preview);
        ui().answers.push_back(Answer::Yes);
        d.click("NahledBtn");
        EXPECT_EQ(ui().questions.last(), "Zaúčtovat stvrzenku?");
        EXPECT_FALSE(d.closed());
        EXPECT_EQ(d.child<QLabel>("kredit")->text(), "  1000,00");

        // The window has issued its receipt.
        ui().messages.clear();
        d.click("TiskBtn");
        EXPECT_EQ(ui().messageTexts(), QStringList{"Doklad s číslem H26000001 už existuje.\r\n"
                                                   "Opravte nebo zavřete okno a vystavte doklad znovu!"});
        EXPECT_FALSE(d.closed());
        d.press(Qt::Key_Escape);
    });
    ASSERT_TRUE(run("Stvrzenka"));
    ASSERT_TRUE(preview.document);
    const ReportDocument& shown = *preview.document;
    EXPECT_EQ(shown.find("castka")->text, "1000,00");
    EXPECT_EQ(shown.find("eura")->text, "40,00");
    ASSERT_NE(shown.find("euroText"), nullptr);
    EXPECT_EQ(shown.find("ucel")->text, "Částečná úhrada za veterinární ošetření");

    EXPECT_EQ(main.callsOf("moveCardIndexTo"), QStringList{QString("%1 %2 0").arg(owner).arg(patient)});
    EXPECT_EQ(rows("SELECT id FROM uhrady").size(), 1);
    EXPECT_DOUBLE_EQ(value("SELECT uhrada FROM uhrady").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(value("SELECT kurs FROM uhrady").toDouble(), 25);
    EXPECT_EQ(value("SELECT cas FROM uhrady").toDateTime().time(), QTime(10, 44));
    EXPECT_DOUBLE_EQ(credit(), 1000);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

// "Tisk" posts first and prints only what was posted: nothing to pay, or a posting the database
// refuses, keeps the window open; a posted receipt is printed and the window closes.
TEST_F(ReceiptWindowTest, PrintPostsFirstAndAFailureKeepsTheWindowOpen) {
    QString error;
    ASSERT_TRUE(db().executeRaw("CREATE EXCEPTION receipt_window_refused 'refused'", &error))
        << error.toStdString();
    ASSERT_TRUE(
        db().executeRaw("CREATE TRIGGER receipt_window_refuses FOR uhrady BEFORE INSERT AS BEGIN "
                        "EXCEPTION receipt_window_refused; END",
                        &error))
        << error.toStdString();
    AnswerNextModal(ui(), [&](FormDriver& d) {
        d.click("TiskBtn");
        EXPECT_EQ(ui().lastMessage(), "Nulová částka k úhradě!");
        EXPECT_FALSE(d.closed());
        ui().modalRuns.push_back([](QDialog&) { return int(QDialog::Rejected); });
        ui().answers.push_back(Answer::Yes);
        ui().messages.clear();
        d.click("NahledBtn");
        EXPECT_EQ(ui().messageTexts(), QStringList{"Nulová částka k úhradě!"});

        d.type("castka", "200");
        ui().messages.clear();
        d.click("TiskBtn");
        EXPECT_FALSE(ui().messages.isEmpty());  // the refused statement was reported
        EXPECT_FALSE(d.closed());
        EXPECT_TRUE(ui().openedFiles.isEmpty());

        QString dropError;
        EXPECT_TRUE(db().executeRaw("DROP TRIGGER receipt_window_refuses", &dropError))
            << dropError.toStdString();
        d.click("TiskBtn");
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(run("Stvrzenka"));
    EXPECT_EQ(value("SELECT doklad FROM uhrady").toString(), "H26000001");
    EXPECT_DOUBLE_EQ(credit(), 200);
    // Without a printer the receipt is kept as a PDF file and opened.
    QFile file(s.paths.tempFolder() + "stvrzenka.pdf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    ASSERT_EQ(ui().openedFiles.size(), 1);
    EXPECT_TRUE(ui().lastMessage().startsWith("Stvrzenka byla uložena do souboru "))
        << ui().lastMessage().toStdString();
}

// The reminder is previewed with its letter and printed; it posts nothing.
TEST_F(ReceiptWindowTest, TheReminderIsPreviewedAndPrintedWithoutPosting) {
    ASSERT_TRUE(db().execute(Sql("UPDATE majitel SET kredit = -80 WHERE id = :id").bind("id", owner)));
    testing::ShownPreview preview;
    AnswerNextModal(ui(), [&](FormDriver& d) {
        d.type("castka", "75");
        testing::CaptureNextPreview(ui(), preview);
        d.click("NahledBtn");
        EXPECT_FALSE(d.closed());
        d.click("TiskBtn");
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(run("Upominka"));
    ASSERT_TRUE(preview.document);
    EXPECT_TRUE(preview.document->find("Poznamka")->text.endsWith("\nDlužná částka: 75,00 Kč"));
    EXPECT_TRUE(ui().questions.isEmpty());
    EXPECT_EQ(value("SELECT COUNT(*) FROM uhrady").toInt(), 0);
    EXPECT_DOUBLE_EQ(credit(), -80);
    ASSERT_EQ(ui().openedFiles.size(), 1);
    EXPECT_TRUE(ui().openedFiles[0].endsWith("/upominka.pdf")) << ui().openedFiles[0].toStdString();
}

}  // namespace
}  // namespace karmo
