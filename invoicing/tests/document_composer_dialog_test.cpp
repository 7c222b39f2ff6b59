/*
 * Drives the document composer window the way a user would and checks what it shows, prints,
 * previews and stores. Each test opens the window through compose(), whose script works the
 * controls while the window is up. Dialogs and questions that a command raises are answered from
 * queues, so previews, printer dialogs, answers and inputs have to be queued before the click or
 * key that needs them. What leaves the window is caught on the way: printed and previewed
 * documents and calculator requests go into lists of the fixture, and postings are read back from
 * the test database. The session is shared by the window and the test, which is how expected
 * document numbers are built.
 */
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
#include "core/plugin/window_host.h"
#include "core/report/preview_form.h"
#include "core/routines/numbering.h"
#include "invoicing/document_composer_dialog.h"
#include "invoicing/tests/composer_test_support.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;

// Fixture that joins the practice data of ComposerPractice with the window plumbing: it registers
// the windows, scripts the modal ones and keeps whatever they hand out. The lists start empty for
// each test, as gtest builds a new fixture object every time.
class DocumentComposerDialogTest : public ::testing::Test, protected testing::ComposerPractice {
  protected:
    // Both windows must be registered before a test opens the composer, because compose() reaches
    // it by its typed name and not by a direct call.
    DocumentComposerDialogTest() {
        testing::registerWindow(main.registry, invoicing::DocumentComposer,
                                [](CommandContext& context, const invoicing::ComposeRequest& request) {
                                    // The real opening function runs here, so the checks it makes
                                    // before showing a window are tested too.
                                    return OpenDocumentComposer(context, request);
                                });
        // The calculator is replaced by a recorder: it keeps the request and at once gives back an
        // engaged result, so F5 in the composer returns without a second window to script.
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
        // Reset on every call, since one test may open the composer several times; an opening that
        // stops early then leaves it false whatever the previous opening did.
        shown = false;
        // Queued before the open call, because the script has to run inside that call, while the
        // window is up. Its captures refer to this call's arguments and stay valid for that time.
        AnswerNextModal(ui(), [&](FormDriver& d) {
            shown = true;
            script(d);
        });
        return c.windows.open(invoicing::DocumentComposer, c, request);
    }

    // Reaches the draft behind the controls, so a test can tell a value that is merely displayed
    // from one the document really took over. The reference cast throws std::bad_cast if the
    // current form is another window.
    static TfFakturaDPH& composer(FormDriver& d) { return dynamic_cast<TfFakturaDPH&>(d.form()); }

    // The installed printers the composer offers from now on; what it prints is kept in `prints`
    // with the number of journal rows at that moment.
    void usePrinters(const QStringList& printers) {
        // The hooks are set on the instance the host keeps under this name, created here if there
        // is none yet. Call this before compose(), because the print button's state is already
        // checked when the window has opened.
        TfFakturaDPH& kept = c.host.keep<TfFakturaDPH>(
            "TfFakturaDPH", [this](QWidget* owner) { return new TfFakturaDPH(s, owner); });
        // The list is captured by value, since the hook is called long after the caller's argument
        // is gone.
        kept.Printing.installed = [printers] { return printers; };
        kept.Printing.print = [this](const ReportDocument& document, const QString&,
                                     const PrintChoice& choice) {
            // The journal is counted at the moment of printing, not afterwards; a count of 1 for a
            // new document proves that the posting came before the print.
            prints.append({document, choice.copies, value("SELECT COUNT(*) FROM uhrady").toInt()});
            // Reports a successful print, so the composer goes on as after a real one.
            return true;
        };
    }

    // Answers the next preview window: its document goes to `previews`.
    void answerPreview() {
        AnswerNextModal(
            ui(), [this](FormDriver& d) { previews.append(dynamic_cast<TPrevForm&>(d.form()).document()); });
    }
    // Answers the next printer dialog, shown as the program shows it, with OK or Storno.
    void answerPrinterDialog(bool ok) {
        AnswerNextModal(ui(), [ok](FormDriver& d) {
            d.form().show();
            d.click(ok ? "BitBtn1" : "BitBtn2");
        });
    }

    // The text of the first element of that name in the document.
    static QString named(const ReportDocument& document, const QString& name) {
        const ReportElement* e = document.find(name);
        return e ? e->text : QStringLiteral("<none>");
    }
    // Collects across pages in page order, repeats included, where named() gives a single text. A
    // document that prints its number twice gives two equal entries.
    static QStringList namedAll(const ReportDocument& document, const QString& name) {
        QStringList texts;
        for (const ReportPage& page : document.pages)
            for (const ReportElement& e : page.elements)
                if (e.name == name)
                    texts << e.text;
        return texts;
    }

    // The journal as one string per row, oldest first: document number, payment form, amount due,
    // amount paid and the uhrazeno value, joined by bars. A cash document of 1564 with 1000 paid
    // reads "H...|hotově|1564|1000|1". Comparing the whole list also catches rows that should not
    // be there.
    QStringList journal() {
        QStringList out;
        for (const Row& r : rows("SELECT doklad, forma, kuhrade, uhrada, uhrazeno FROM uhrady ORDER BY id")) {
            QStringList values;
            for (int i = 0; i < r.count(); ++i)
                values << r.value(i).toString();
            out << values.join(u'|');
        }
        return out;
    }

    // One call of the print hook: the document, the copies chosen in the printer dialog and the
    // number of journal rows when it was called.
    struct Print {
        ReportDocument document;
        int copies = 0;
        int journalRows = 0;
    };
    QList<Print> prints;
    QList<ReportDocument> previews;

    // The user leaves the control.
    static void leaveControl(FormDriver& d, const QString& name) {
        // The composer checks and recalculates when a field loses focus, so a test that types a
        // value has to call this before it looks at the effect. The event is sent, not posted: its
        // handling is finished when sendEvent returns, and the expectations can follow directly.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(d.child<QWidget>(name), &out);
    }

    // Starts at row 1 because row 0 holds the column titles; cells are addressed column first.
    // Padding is trimmed, so numbers aligned with spaces compare as plain text.
    static QStringList gridColumn(FormDriver& d, const QString& grid, int column) {
        auto* g = d.child<TFDataGrid>(grid);
        QStringList cells;
        for (int row = 1; row < g->rowCount(); ++row)
            cells << g->cell(column, row).trimmed();
        return cells;
    }

    // Requests in the order in which the calculator was opened; an F5 that opens nothing adds no
    // entry.
    QList<invoicing::PaymentCalculatorRequest> calculator;
    // Whether the latest compose() reached its script, which tells an opening that was refused
    // from one that was closed by the user.
    bool shown = false;
};

// Covers the state right after opening: texts taken from the session and the request, totals,
// dates and enabled commands. Closing with Esc still gives a result; it is the posted number in it
// that stays empty.
TEST_F(DocumentComposerDialogTest, OpensThroughItsRequestShowsTheDocumentAndEscClosesIt) {
    s.CurrentUser.UserName = "MVDr. Malá";
    s.CurrentUser.PracticeName = "Veterina Lhota";
    s.CurrentUser.PracticeCompanyId = "87654321";
    // A negative credit makes the label red, which is checked below together with its text.
    execOn("UPDATE majitel SET kredit = -50 WHERE id = :id", owner);
    invoicing::ComposeRequest request = visitRequest(first);
    request.nextVisit = QDateTime(QDate(2026, 3, 20), QTime(14, 30));
    // An empty printer list, set before the opening, is what turns the print button off and leaves
    // Enter without effect.
    usePrinters({});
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
        // Row 0 is the title row, which gridColumn() skips, so the title is read from the cell
        // directly.
        EXPECT_EQ(d.child<TFDataGrid>("polozky")->cell(4, 0), "celkem bez DPH");
        EXPECT_FALSE(d.child<TFDataGrid>("dane")->isHidden());
        // The last row of the tax grid is the total; with VAT it has to equal the amount to pay,
        // 1564.
        EXPECT_EQ(gridColumn(d, "dane", 3).last(), "1564,00");
        EXPECT_EQ(d.child<TFnpNumericEdit>("Edit2")->text(), "1564,00");
        EXPECT_EQ(d.child<QLineEdit>("Datum1")->text(), "15.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("Datum4")->text(), "20.03.2026 14:30");
        EXPECT_EQ(d.child<QLineEdit>("Navstevy")->text(), "02.03.2026");
        for (const char* command : {"NahledBtn", "ZauctovatBtn", "DodakBtn", "PlatakBtn", "SoupisBtn"})
            EXPECT_TRUE(d.child<QPushButton>(command)->isEnabled()) << command;
        // Enter runs the print command only, and without a printer it is off.
        EXPECT_FALSE(d.child<QPushButton>("TiskBtn")->isEnabled());
        d.press("uhrada", Qt::Key_Return);
        EXPECT_FALSE(d.closed());
        d.press("uhrada", Qt::Key_Escape);
        EXPECT_TRUE(d.closed());
    });
    EXPECT_TRUE(shown);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->postedNumber.isEmpty());
}

// Changes of payment form, card fee and foreign client recalculate the draft and refill the
// controls again and again, yet the stored rows must be the same at the end as before the window
// opened.
TEST_F(DocumentComposerDialogTest, PaymentFormCardFeeAndForeignClientRefillTheControlsAndWriteNothing) {
    // The text for a foreign client comes from a file in the templates folder, so it has to exist
    // before the box is ticked. It is written with a line break at its end, and the memo is
    // expected without it.
    ASSERT_TRUE(QDir().mkpath(s.paths.templatesFolder()));
    QFile zahr(s.paths.templatesFolder() + "ZahrText.txt");
    ASSERT_TRUE(zahr.open(QIODevice::WriteOnly));
    zahr.write("Osvobozeno od daně.\r\n");
    zahr.close();
    const QStringList before = storedRows();
    compose(caseRequest(), [this](FormDriver& d) {
        // The index selects the payment form and with it the number series: 2 is by card with
        // prefix K, while 0 is cash and 1 is by transfer.
        d.child<QComboBox>("uhrada")->setCurrentIndex(2);
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "K" + s.NextCardDocNo);
        EXPECT_FALSE(d.child<TFnpNumericEdit>("Prirazka")->isHidden());
        EXPECT_TRUE(d.child<QLabel>("Lkartou")->isHidden());
        EXPECT_EQ(gridColumn(d, "polozky", 0),
                  QStringList({"vyšetření", "obvaz", "poplatek kartou", "Amoxicilin tbl.", "ošetření"}));
        d.type("Prirazka", "3");
        leaveControl(d, "Prirazka");
        // The fee is taken from the total without VAT: 3 % of 1800 is 54,00. It is a line of its
        // own in the grid, the third one, hence index 2.
        EXPECT_EQ(gridColumn(d, "polozky", 4).at(2), "54,00");

        // Back in cash the fee line goes, five lines becoming four, but the percentage is kept:
        // the label now tells what the card would cost. 2169 times 1.03 is 2234.07, shown as
        // 2234,10.
        d.child<QComboBox>("uhrada")->setCurrentIndex(0);
        EXPECT_EQ(gridColumn(d, "polozky", 0).size(), 4);
        EXPECT_FALSE(d.child<QLabel>("Lkartou")->isHidden());
        // 2169 with a fee of 3 %.
        EXPECT_EQ(d.child<QLabel>("Lkartou")->text(), "kartou:  2234,10");

        // The question is asked while the click is handled, so its answer has to be waiting
        // already.
        ui().answers = {Answer::Yes};
        d.child<QCheckBox>("ChkZahr")->click();
        EXPECT_EQ(ui().questions.value(0), "Fakturovat bez DPH?");
        EXPECT_TRUE(d.child<QLabel>("Label20")->font().bold());
        // Without VAT every line drops to rate 0 and the total falls from 2169 to the base of
        // 1800; unticking the box must bring back the rates and the 2169.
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

// Follows the keys through one window, so the steps build on each other: the payment form decides
// what F5 does, and each date step starts from the dates the previous one left.
TEST_F(DocumentComposerDialogTest, KeysOpenTheCalculatorGiveTheDNumberAndStepTheDates) {
    // At a rate of 25 the 1564 to pay are 62,56 euros, the value expected in the field and in the
    // second calculator request.
    ASSERT_TRUE(db().execute(Sql("UPDATE config SET kurs = 25")));
    // Takes the number in advance, so that typing it below meets an existing document.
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

        // The two shortcuts differ by Shift alone: with it the field holds the invoice number with
        // prefix F, without it the accounting document number with prefix D.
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
        // Moving the issue date by a day takes Datum3 along and moves the due date by the same
        // step: 16 March plus 14 days is 30 March.
        EXPECT_EQ(d.child<QLineEdit>("Datum1")->text(), "16.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("Datum2")->text(), "30.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("Datum3")->text(), "16.03.2026");
        d.click("SpinButton2Down");
        EXPECT_EQ(d.child<QSpinBox>("Splatnost")->value(), 13);
        // The number of days drives the due date, counted from the issue date: 16 March plus 20
        // days is 5 April. The next step shows that the 20 days are kept when the issue date
        // changes: 1 April gives 21 April.
        d.child<QSpinBox>("Splatnost")->setValue(20);
        EXPECT_EQ(d.child<QLineEdit>("Datum2")->text(), "05.04.2026");
        d.type("Datum1", "01042026");
        leaveControl(d, "Datum1");
        EXPECT_EQ(d.child<QLineEdit>("Datum2")->text(), "21.04.2026");
        // Day 32 of month 13 is refused with a message, and the draft keeps the last valid date, 1
        // April.
        d.type("Datum1", "32132026");
        leaveControl(d, "Datum1");
        EXPECT_EQ(ui().lastMessage(), "Nesprávný formát data (dd.mm.yyyy)");
        EXPECT_EQ(composer(d).draft().header.issued, QDate(2026, 4, 1));
        // The cursor picks the part of the time that the arrow keys step. At position 0 it is the
        // hour, so Down takes off one hour and leaves the minutes at 30.
        d.child<QLineEdit>("cas")->setCursorPosition(0);
        d.press("cas", Qt::Key_Down);
        EXPECT_EQ(d.child<QLineEdit>("cas")->text(), "09:30");
        d.press(Qt::Key_Escape);
    });
    // Three presses of F5 but two requests: the third was made with payment by transfer. The first
    // has no euro amount because the euro field was not open yet.
    ASSERT_EQ(calculator.size(), 2);
    EXPECT_DOUBLE_EQ(calculator[0].toPay, 1564);
    EXPECT_DOUBLE_EQ(calculator[0].euroAmount, 0);
    EXPECT_DOUBLE_EQ(calculator[1].euroAmount, 62.56);
    EXPECT_DOUBLE_EQ(calculator[1].exchangeRate, 25);
}

// Two separate reasons for disabled controls: missing user rights on a new document, and a
// document that is already stored.
TEST_F(DocumentComposerDialogTest, RightsAndAStoredDocumentDisableTheirControls) {
    // Clears three rights and leaves the others, so that the payment form and the paid amount can
    // be shown to stay editable.
    s.CurrentUser.Rights = kAllUserRights & ~((1 << 14) | (1 << 17) | (1 << 23));
    compose(visitRequest(first), [](FormDriver& d) {
        for (const char* control : {"cislo", "Edit3", "Datum1", "Datum2", "Datum3", "cas", "edit1"})
            EXPECT_FALSE(d.child<QWidget>(control)->isEnabled()) << control;
        EXPECT_TRUE(d.child<QWidget>("SpinButton1")->isHidden());
        EXPECT_TRUE(d.child<QComboBox>("uhrada")->isEnabled());
        EXPECT_TRUE(d.child<TFnpNumericEdit>("zaplaceno")->isEnabled());
        d.press(Qt::Key_Escape);
    });

    // Full rights again, so whatever is disabled from here on is due to the stored document and
    // not to the user.
    s.CurrentUser.Rights = kAllUserRights;
    const int id = testing::AddDocument(s, {.number = "H26000042", .visit = second, .total = 605});
    // The row gets a rate of its own, different from a round one: 605 divided by 24.2 is exactly
    // 25,00, which proves that the euro amount is worked out with the rate stored on the document.
    execOn("UPDATE uhrady SET DPHL = 12, DPHH = 21, zaklad = 500, kurs = 24.2 WHERE id = :id", id);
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

// A visit from a year without an accounting agenda stops the opening before the window is shown.
// The result is then empty, unlike after Esc, where there is one without a number.
TEST_F(DocumentComposerDialogTest, AnOpeningThatStopsShowsNoWindow) {
    const int lastYear = testing::AddVisit(
        s, {.caseId = caseId, .at = QDateTime(QDate(2025, 11, 3), QTime(9, 0)), .total = 1});
    const auto result = compose(visitRequest(lastYear), [](FormDriver&) {});
    EXPECT_FALSE(result);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(ui().lastMessage().startsWith("Pro zdaňovací rok 2025 neni nastavena účetní agenda!"));
    // The script queued by compose() was not used, as no window came up; it is dropped so that
    // nothing waits for a later dialog.
    ui().modalRuns.clear();
}

// The same request is opened twice, first without and then with a registered list of
// administrations, because the button for choosing the payer depends on that window being
// available.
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
    // Stands in for the list window and picks at once, so the click below returns with
    // administration 2. Its first line replaces the payer's name, and its id must reach the draft
    // as well.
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

// The steps follow one calculation: 1564 less an advance of 300 leaves 1264 to pay, and 1000 paid
// of that leaves 264. A value above its limit is met with a message when the field is left.
TEST_F(DocumentComposerDialogTest, TheAdvanceAndThePaidAmountAreCheckedWhenLeft) {
    s.Settings.InstitutionMode = 1;
    execOn("UPDATE majitel SET kredit = 500 WHERE id = :id", owner);
    compose(visitRequest(first), [this](FormDriver& d) {
        ASSERT_TRUE(d.child<TFnpNumericEdit>("edit1")->isEnabled());
        d.type("edit1", "600");
        leaveControl(d, "edit1");
        EXPECT_EQ(ui().lastMessage(), "Záloha nemůže být větší než kredit!");
        // The refused advance stays in the field as typed, so the user can correct it; it is not
        // cut down to the credit of 500.
        EXPECT_EQ(d.child<TFnpNumericEdit>("edit1")->text(), "600,00");
        d.type("edit1", "300");
        leaveControl(d, "edit1");
        EXPECT_EQ(d.child<TFnpNumericEdit>("doplatek")->text(), "1264,00");
        // 1300 is below the document's total but above the 1264 left after the advance, so this
        // shows which of the two is the limit.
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

// ---- The commands that preview, print and post ----

TEST_F(DocumentComposerDialogTest, ThePreviewOffersThePostingAndANoWritesNothing) {
    s.Workstation.PrintCopies = 203;
    const QStringList before = storedRows();
    auto result = compose(visitRequest(first), [this](FormDriver& d) {
        answerPreview();
        // A single answer is queued, as a document paid in full leads to one question, the
        // posting.
        ui().answers = {Answer::No};
        d.click("NahledBtn");
        // Paid in full: no promissory note; the posting is offered and declined.
        EXPECT_EQ(ui().questions, QStringList{"Zaúčtovat fakturu?"});
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->postedNumber.isEmpty());
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(named(previews[0], "nadpis"), "Faktura za veterinární ošetření (daňový doklad)");
    EXPECT_EQ(named(previews[0], "cislo"), "H" + s.NextCashDocNo);
    EXPECT_EQ(before, storedRows());
    EXPECT_TRUE(journal().isEmpty());

    // Paid in part: the note of the rest, then the posting.
    ASSERT_TRUE(db().execute(Sql("UPDATE config SET spldluh = 10")));
    // The list of questions grows over the whole test; it is emptied so that the second half can
    // compare it exactly.
    ui().questions.clear();
    result = compose(visitRequest(first), [this](FormDriver& d) {
        d.type("zaplaceno", "1000");
        leaveControl(d, "zaplaceno");
        answerPreview();
        // In the order of the questions: print the note of the debt, then post the document.
        ui().answers = {Answer::Yes, Answer::Yes};
        // Two inputs are asked for on the way to the note. The first is left without a value, the
        // second is printed as the debtor's fifth line.
        ui().inputs = {std::nullopt, QString("r.č.: 700101/1234")};
        // The second preview is for the note of the debt, after that of the document itself. With
        // the one from the first half this makes three.
        answerPreview();
        d.click("NahledBtn");
        EXPECT_EQ(ui().questions, QStringList({"Vytisknout dlužní úpis?", "Zaúčtovat fakturu?"}));
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(result);
    // The number the composer proposed at its opening.
    const QString proposed = "H" + s.NextCashDocNo;
    // Posting does not move the number held in the session, so the proposed number can still be
    // built from it after the window has closed.
    EXPECT_EQ(result->postedNumber, proposed);
    ASSERT_EQ(previews.size(), 3);
    EXPECT_EQ(named(previews[2], "nadpis"), "Uznání dluhu");
    EXPECT_EQ(named(previews[2], "castka"), "564,00");
    // The date is the issue date plus the 10 days set in config: 15 March becomes 25 March. The
    // amount above it is 1564 less 1000.
    EXPECT_EQ(named(previews[2], "text4"), "Dlužnou částku se zavazuji splatit věřiteli do 25.03.2026");
    EXPECT_EQ(named(previews[2], "majitel5"), "r.č.: 700101/1234");
    EXPECT_EQ(journal(), QStringList{proposed + "|hotově|1564|1000|1"});
    EXPECT_EQ(value("SELECT doklad FROM navsteva WHERE id = :id", first).toString(), proposed);
}

// Three attempts to print: cancelled in the printer dialog, refused by the database, and
// successful. The last two happen in the same window, which has to stay usable after the failure.
TEST_F(DocumentComposerDialogTest, PrintingPostsFirstAndPrintsOnlyWhatWasPosted) {
    usePrinters({"Laser"});
    s.Workstation.PrintCopies = 203;
    // A cancelled printer dialog prints and posts nothing; the note of the unpaid rest is still
    // offered and the window closes.
    compose(visitRequest(first), [this](FormDriver& d) {
        ASSERT_TRUE(d.child<QPushButton>("TiskBtn")->isEnabled());
        d.type("zaplaceno", "1000");
        leaveControl(d, "zaplaceno");
        answerPrinterDialog(false);
        ui().answers = {Answer::No};
        d.press("uhrada", Qt::Key_Return);
        EXPECT_EQ(ui().questions, QStringList{"Vytisknout dlužní úpis?"});
        EXPECT_TRUE(d.closed());
    });
    EXPECT_TRUE(prints.isEmpty());
    EXPECT_TRUE(journal().isEmpty());

    // A posting that fails prints nothing, offers no note and keeps the window open; the next
    // attempt posts, then prints with the dialog's copies under the number the posting took (another
    // workstation took the proposed one meanwhile).
    QString error;
    ASSERT_TRUE(db().executeRaw("CREATE EXCEPTION composer_refused 'refused'", &error))
        << error.toStdString();
    // The trigger makes each insert into the journal fail, so the posting breaks in the database
    // itself, after the printer dialog has been confirmed.
    ASSERT_TRUE(
        db().executeRaw("CREATE TRIGGER composer_refuses FOR uhrady BEFORE INSERT AS BEGIN "
                        "EXCEPTION composer_refused; END",
                        &error))
        << error.toStdString();
    ui().questions.clear();
    const auto result = compose(visitRequest(first), [&](FormDriver& d) {
        d.type("zaplaceno", "1000");
        leaveControl(d, "zaplaceno");
        answerPrinterDialog(true);
        d.press("uhrada", Qt::Key_Return);
        EXPECT_FALSE(d.closed());
        EXPECT_TRUE(prints.isEmpty());
        EXPECT_TRUE(ui().questions.isEmpty());
        // Removed while the window is still open, so that the next click repeats the posting from
        // the same draft.
        EXPECT_TRUE(db().executeRaw("DROP TRIGGER composer_refuses", &error)) << error.toStdString();
        // Plays the other workstation: it takes the number the window has proposed, and the
        // posting below has to move on to the next one.
        EXPECT_EQ(ReserveDocumentNumber(s, CashDocumentKind), "H" + s.NextCashDocNo);

        answerPrinterDialog(true);
        ui().answers = {Answer::No};
        d.click("TiskBtn");
        EXPECT_EQ(ui().questions, QStringList{"Vytisknout dlužní úpis?"});
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(result);
    const QString posted = "H" + QString::number(s.NextCashDocNo.toInt() + 1);
    EXPECT_EQ(result->postedNumber, posted);
    EXPECT_TRUE(ui().messageTexts().contains(
        "Navržené číslo mezitím použila jiná stanice, doklad byl zaúčtován pod číslem " + posted + "."));
    ASSERT_EQ(prints.size(), 1);
    EXPECT_EQ(prints[0].journalRows, 1);
    EXPECT_EQ(prints[0].copies, 2);
    // The number on paper is the one actually posted, so the document has to be built for printing
    // after the posting and not from the number first proposed.
    EXPECT_EQ(named(prints[0].document, "cislo"), posted);
    EXPECT_EQ(s.PrinterChoice.Copies, 2);
    EXPECT_EQ(journal(), QStringList{posted + "|hotově|1564|1000|1"});
}

// Follows a posting by transfer through the tables it touches: the journal, both visits of the
// case, their services and the number series.
TEST_F(DocumentComposerDialogTest, PostingThroughTheDialogWritesTheJournalRowAndGivesTheNumberBack) {
    testing::AddDocument(s, {.number = "F26009999"});
    const auto result = compose(caseRequest(), [this](FormDriver& d) {
        d.child<QComboBox>("uhrada")->setCurrentIndex(1);
        // A number another document holds is refused before anything is written.
        d.type("cislo", "F26009999");
        d.click("ZauctovatBtn");
        EXPECT_TRUE(ui().lastMessage().startsWith("Doklad s číslem F26009999 už existuje."));
        EXPECT_FALSE(d.closed());
        d.type("cislo", "F" + s.NextInvoiceNo);
        d.click("ZauctovatBtn");
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(result);
    const QString number = "F" + s.NextInvoiceNo;
    EXPECT_EQ(result->postedNumber, number);
    ASSERT_EQ(journal().size(), 2);
    // By transfer the row is written with uhrazeno 0, although the whole 2169 stands as paid; the
    // cash rows in the other tests have 1.
    EXPECT_EQ(journal().last(), number + "|převodem|2169|2169|0");
    for (int visitId : {first, second})
        EXPECT_EQ(value("SELECT doklad FROM navsteva WHERE id = :id", visitId).toString(), number);
    EXPECT_EQ(value("SELECT COUNT(*) FROM vykony WHERE COALESCE(doklad, '') <> ''").toInt(), 2);
    // The series must stand at the number just used, or the next invoice would be offered the same
    // one again.
    EXPECT_EQ(value("SELECT posledni FROM rady WHERE rada = 'CFakt'").toInt(), s.NextInvoiceNo.toInt());
}

// A stored document can be opened again and again for preview or print. The journal at the end
// still holds its one original row, so neither way wrote a second one.
TEST_F(DocumentComposerDialogTest, AStoredDocumentIsPreviewedAndPrintedButNeverPosted) {
    usePrinters({"Laser"});
    testing::AddDocument(s, {.number = "H26000042", .visit = second, .total = 605});
    // Gives the stored row its rates and base to match its total: 500 at 21 % is 605.
    exec(QStringLiteral("UPDATE uhrady SET DPHL = 12, DPHH = 21, zaklad = 500 WHERE doklad = 'H26000042'"));
    const auto result = compose(visitRequest(second, "H26000042"), [this](FormDriver& d) {
        EXPECT_FALSE(d.child<QPushButton>("ZauctovatBtn")->isEnabled());
        answerPreview();
        d.click("NahledBtn");
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(result);
    compose(visitRequest(second, "H26000042"), [this](FormDriver& d) {
        answerPrinterDialog(true);
        d.press("uhrada", Qt::Key_Return);
        EXPECT_TRUE(d.closed());
    });
    EXPECT_TRUE(result->postedNumber.isEmpty());
    // No number check and no question: the stored document is shown as it is.
    EXPECT_TRUE(ui().questions.isEmpty());
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().lastMessage().toStdString();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(named(previews[0], "cislo"), "H26000042");
    ASSERT_EQ(prints.size(), 1);
    EXPECT_EQ(named(prints[0].document, "cislo"), "H26000042");
    EXPECT_EQ(journal(), QStringList{"H26000042|hotově|605|605|1"});
}

// A rate of 15 % has no place among the document's rates, so both commands stop with the name of
// the line. No preview or answer is queued, because the check has to come before either is needed.
TEST_F(DocumentComposerDialogTest, ALineAtARateTheRegimeDoesNotKnowIsRefusedByName) {
    testing::AddMaterialLine(s, {.visit = first, .name = "náplast", .price = 10, .vat = 15});
    compose(visitRequest(first), [this](FormDriver& d) {
        for (const char* command : {"NahledBtn", "ZauctovatBtn"}) {
            d.click(command);
            EXPECT_EQ(ui().lastMessage(), "náplast: 15% neni platná sazba daně!") << command;
            EXPECT_FALSE(d.closed()) << command;
        }
        d.press(Qt::Key_Escape);
    });
    EXPECT_TRUE(previews.isEmpty());
    EXPECT_TRUE(journal().isEmpty());
}

// Follows the number of the delivery note through three cases: a visit that has one, a visit that
// gets one here, and a case of two visits that cannot have a common one.
TEST_F(DocumentComposerDialogTest, TheItemListDeliveryNoteAndAssessmentPrintTheVisitsNoteNumber) {
    s.Workstation.PrintCopies = 203;
    // Sets the series to 15, which makes 00000016 the next number and lets the test see whether a
    // command used one up.
    exec("UPDATE rady SET posledni = 15 WHERE rada = 'CDodak'");
    ASSERT_TRUE(
        db().execute(Sql("UPDATE navsteva SET dodak = '00000012' WHERE id = :id").bind("id", second)));
    // The assessment of a visit with its note asks again whether to store it: the series stays.
    compose(visitRequest(second), [this](FormDriver& d) {
        answerPreview();
        ui().answers = {Answer::Yes};
        d.click("PlatakBtn");
        EXPECT_EQ(ui().questions, QStringList{"Uložit číslo dodacího listu?"});
        EXPECT_TRUE(d.closed());
    });
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(namedAll(previews[0], "cislo"), QStringList({"00000012", "00000012"}));
    // Storing the number the visit already has, 12, must not touch the series: it neither takes 16
    // nor falls back to 12.
    EXPECT_EQ(value("SELECT posledni FROM rady WHERE rada = 'CDodak'").toInt(), 15);
    EXPECT_EQ(value("SELECT dodak FROM navsteva WHERE id = :id", second).toString(), "00000012");

    // A visit without a note: the item list, then the note under the next number, stored.
    ui().questions.clear();
    compose(visitRequest(first), [this](FormDriver& d) {
        answerPreview();
        d.click("SoupisBtn");
        EXPECT_FALSE(d.closed());
        // The answer to the prompt for the note's number, here the next one of the series.
        ui().inputs = {QString("00000016")};
        answerPreview();
        ui().answers = {Answer::Yes};
        d.click("DodakBtn");
        EXPECT_EQ(ui().questions, QStringList{"Uložit číslo dodacího listu?"});
        EXPECT_FALSE(d.closed());
        // The visit has its note now: the assessment prints it without asking for a number.
        answerPreview();
        ui().answers = {Answer::No};
        d.click("PlatakBtn");
        EXPECT_TRUE(d.closed());
    });
    ASSERT_EQ(previews.size(), 4);
    // The item list carries the proposed document number, while the two papers after it carry the
    // number of the note.
    EXPECT_EQ(named(previews[1], "cislo"), "H" + s.NextCashDocNo);
    EXPECT_EQ(named(previews[2], "cislo"), "00000016");
    EXPECT_EQ(named(previews[3], "cislo"), "00000016");
    EXPECT_EQ(value("SELECT dodak FROM navsteva WHERE id = :id", first).toString(), "00000016");
    // Moved by one although two papers were printed: the assessment used the number stored with
    // the visit.
    EXPECT_EQ(value("SELECT posledni FROM rady WHERE rada = 'CDodak'").toInt(), 16);

    // Several visits: no note, an assessment of the period that leaves the window open.
    compose(caseRequest(), [this](FormDriver& d) {
        EXPECT_FALSE(d.child<QPushButton>("DodakBtn")->isEnabled());
        answerPreview();
        d.click("PlatakBtn");
        EXPECT_FALSE(d.closed());
        d.press(Qt::Key_Escape);
    });
    ASSERT_EQ(previews.size(), 5);
    EXPECT_EQ(named(previews[4], "cislo"), "");
    EXPECT_EQ(named(previews[4], "obdobi"), "účtované období: 02.03.2026 - 03.03.2026");
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

}  // namespace
}  // namespace karmo
