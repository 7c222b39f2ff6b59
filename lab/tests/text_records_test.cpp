/*
 * Tests how text reports and text requests are numbered, stored and edited. Numbering is checked
 * first as a plain calculation and then against the database, including a clash with a second
 * connection. The other tests open the dialog that both kinds share through the window registry,
 * with a script queued beforehand that types and clicks while the dialog runs. Afterwards they
 * compare the messages shown and the stored row with what was entered.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "core/db/database_setup.h"
#include "core/help/help_window.h"
#include "core/notes/notes_form.h"
#include "core/notes/notes_store.h"
#include "core/plugin/commands.h"
#include "lab/requests.h"
#include "lab/tests/lab_support.h"
#include "lab/text_records.h"
#include "lab/windows.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using namespace testing;

// Compared with the whole message, line break included, so a change of wording in the program has
// to be repeated here.
const QString kNumberUsed = "Toto číslo žádanky již bylo použito.\r\nZvolte jiné (další).";
const QString kGone = "Záznam již v databázi neexistuje.";

class TextRecordsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // The visit is on 10 March while the tests' current day is 15 March. The gap shows whether a
    // new record was dated by the visit or by the day.
    TextRecordsTest() : PracticeFixture({.visitAt = QDateTime(QDate(2026, 3, 10), QTime(8, 15))}) {
        main.registry.addRegistered();
    }

    // Opens the report or request dialog as the case card does and lets `script` work on it.
    std::optional<lab::StoredRow> open(lab::TextKind kind, int id, std::function<void(FormDriver&)> script) {
        // The script has to be queued before the window opens, because `open` returns after the
        // dialog has closed. An id of 0 starts a new record. The result is empty when nothing was
        // saved, for example after "StornoBtn".
        AnswerNextModal(ui(), std::move(script));
        return c.windows.open(lab::TextRecord, c, {.kind = kind, .id = id});
    }
    static void typeText(FormDriver& d, const QString& text) {
        // At the text's end, Enter between the lines.
        auto* memo = d.child<QPlainTextEdit>("Memo1");
        // Typing on an existing record therefore appends: ` "ok"` typed after `zdráv` gives `zdráv
        // "ok"`.
        memo->moveCursor(QTextCursor::End);
        const QStringList lines = text.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                PressKey(*memo, Qt::Key_Return);
            TypeKeys(*memo, lines[i]);
        }
    }
    // The table name is put into the SQL text because a name cannot be a bound parameter; the id
    // is bound. A missing row gives an empty `Row`, so the caller's value checks fail instead of
    // reading past the list.
    Row row(const QString& table, int id) {
        const Rows found = rows(QStringLiteral("SELECT * FROM %1 WHERE id = :id").arg(table), id);
        return found.isEmpty() ? Row() : found.first();
    }
};

TEST(RequestNumbers, TheProposalFollowsTheHighestNumberWithinTheYear) {
    struct Case {
        std::optional<qint64> highest;
        int proposed;
    };
    // A number is the year followed by a four-digit serial. 20260041 is followed by 20260042, but
    // 20269999 + 1 would be 20270000, a number of the next year, so the proposal falls back to
    // 20260001.
    const Case cases[] = {
        {std::nullopt, 20260001},  // the first request ever
        {20250412, 20260001},      // the highest is of an earlier year
        {20260041, 20260042},
        {20269999, 20260001},  // past the serial's four digits: the year's first, which is taken
        {7, 20260001},         // a number typed without its year
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProposedRequestNumber(c.highest, 2026), c.proposed) << c.highest.value_or(-1);
}

TEST_F(TextRecordsTest, TheSeriesIsSharedByEveryKindAndAUsedNumberIsRefused) {
    EXPECT_EQ(ProposeRequestNumber(s), 20260001);
    AddLabRequest(s, 20250999, 1);
    // The stored 20250999 belongs to the year before and does not move the proposal.
    EXPECT_EQ(ProposeRequestNumber(s), 20260001);
    // A request of another kind, and the text request's proposal still moves on to 20260008.
    const int structured = AddLabRequest(s, 20260007, 2);
    EXPECT_EQ(ProposeRequestNumber(s), 20260008);

    const int lab = AddLaboratory(s, "Alfa");
    TextRequestValues request{0, 20260007, "moč", lab, QDate(2026, 3, 15), "vyšetření"};
    // The proposal is just a suggestion, so saving has to check the number again. Here it is held
    // by a request of a different kind.
    EXPECT_EQ(SaveTextRequest(s, request).outcome, RequestSave::NumberUsed);
    request.number = 20260008;
    const RequestSaveResult saved = SaveTextRequest(s, request);
    // An assert, because the steps below go on with the id of this saved row.
    ASSERT_EQ(saved.outcome, RequestSave::Saved);
    // Keeping its own number is no conflict; a free number renumbers it; another's is refused.
    request.id = saved.id;
    EXPECT_EQ(SaveTextRequest(s, request).outcome, RequestSave::Saved);
    request.number = 20260020;
    EXPECT_EQ(SaveTextRequest(s, request).outcome, RequestSave::Saved);
    EXPECT_EQ(value("SELECT cislo FROM zadanky WHERE id = :id", saved.id).toInt(), 20260020);
    request.number = 20260007;
    EXPECT_EQ(SaveTextRequest(s, request).outcome, RequestSave::NumberUsed);
    // The refused save must leave the number's owner as it was.
    EXPECT_EQ(value("SELECT cislo FROM zadanky WHERE id = :id", structured).toInt(), 20260007);

    // Another workstation stores the number between the check and the insert: the series' key
    // refuses it, and the user hears only that the number is used.
    Database other;
    // A second connection to the same data folder plays the other workstation.
    ASSERT_TRUE(other.open(t.paths().dataFolder(), DatabaseLogin{}));
    // The callback runs once the number has been found free. It first stores 20260031 through the
    // other connection and then tries its own insert, which the key refuses although the two rows
    // differ in `typ`. The empty result has to come back as `NumberUsed`, not as a general
    // failure.
    const RequestSaveResult keyed = SaveNumberedRequest(s, 20260031, 0, [&]() -> std::optional<int> {
        EXPECT_TRUE(other.execute(Sql("INSERT INTO zadanky (cislo, typ) VALUES (20260031, 3)")));
        const auto id =
            s.db.insertReturningId(Sql("INSERT INTO zadanky (cislo, typ) VALUES (20260031, 0) RETURNING id"));
        return id ? std::optional<int>(int(*id)) : std::nullopt;
    });
    EXPECT_EQ(keyed.outcome, RequestSave::NumberUsed);
    // The database's own error must not reach the user. The clash is reported through the outcome
    // alone.
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join(" | ").toStdString();
    // One row means that the other workstation's request stayed and the refused insert left
    // nothing.
    EXPECT_EQ(value("SELECT COUNT(*) FROM zadanky WHERE cislo = 20260031").toInt(), 1);
}

TEST_F(TextRecordsTest, ANewAndAnEditedReportKeepEveryCharacter) {
    // The row with id 2 goes in first. The preselected purpose below is the one with id 1, so the
    // list follows neither the order of insertion nor the alphabet.
    ASSERT_TRUE(db().execute(Sql("INSERT INTO ucely (id, text) VALUES (2, 'Kontrola')")));
    ASSERT_TRUE(db().execute(Sql("INSERT INTO ucely (id, text) VALUES (1, 'Pro \"pojišťovnu\"')")));
    const auto stored = open(lab::TextKind::Report, 0, [&](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Lékařská zpráva");
        // Both kinds use the same form, and a report hides the fields that belong to a request.
        // `isVisibleTo` asks about the field's own state within the form, whether or not the form
        // is on screen.
        EXPECT_FALSE(d.child<QLineEdit>("Edit1")->isVisibleTo(&d.form()));
        EXPECT_FALSE(d.child<QComboBox>("ComboBox2")->isVisibleTo(&d.form()));
        auto* purposes = d.child<QComboBox>("ComboBox1");
        ASSERT_EQ(purposes->count(), 2);
        EXPECT_EQ(purposes->currentText(), "Pro \"pojišťovnu\"");
        // A new report is dated today, even when requests are dated by the visit.
        EXPECT_EQ(d.child<QLineEdit>("datum")->text(), "15.03.2026");
        // The text is still empty, so OK must show a message and keep the dialog open.
        d.click("OkBtn");
        EXPECT_FALSE(d.closed());
        // A purpose of its own, cut at 80 characters as it is typed.
        purposes->lineEdit()->selectAll();
        // `Pro "soud" ` has 11 characters, so 69 of the 90 typed x's fit into the 80. The stored
        // purpose is compared with just that.
        TypeKeys(*purposes->lineEdit(), "Pro \"soud\" " + QString(90, u'x'));
        EXPECT_EQ(purposes->currentText().size(), 80);
        typeText(d, "Pes \"Bety\"\nzdráv");
        // F1 in the text opens the help page and must leave the dialog open. The page itself is
        // checked after the dialog has closed.
        d.press("Memo1", Qt::Key_F1);
        EXPECT_FALSE(d.closed());
        d.click("OkBtn");
        EXPECT_TRUE(d.closed());
    });
    ASSERT_NE(HelpWindow::find(), nullptr);
    EXPECT_TRUE(HelpWindow::find()->currentPage().toString().endsWith("pages/text_record.html"));
    EXPECT_EQ(ui().messageTexts(), QStringList{"Zadejte text zprávy."});
    ASSERT_TRUE(stored);
    Row r = row("zpravy", stored->id);
    EXPECT_EQ(r.value("pripad").toInt(), caseId);
    EXPECT_EQ(r.value("navsteva").toInt(), visit);
    EXPECT_EQ(r.value("duvod").toString(), "Pro \"soud\" " + QString(69, u'x'));
    EXPECT_EQ(r.value("datum").toDate(), QDate(2026, 3, 15));
    // The editor separates lines by \n, the database keeps \r\n. The edit below sees \n again, so
    // the conversion works in both directions.
    EXPECT_EQ(r.value("text").toString(), "Pes \"Bety\"\r\nzdráv");

    // An edit changes the text and the date; the purpose stays.
    const auto edited = open(lab::TextKind::Report, stored->id, [&](FormDriver& d) {
        auto* purpose = d.child<QComboBox>("ComboBox1");
        EXPECT_FALSE(purpose->isEnabled());
        EXPECT_EQ(purpose->currentText(), r.value("duvod").toString());
        EXPECT_EQ(d.child<QPlainTextEdit>("Memo1")->toPlainText(), "Pes \"Bety\"\nzdráv");
        // Each Down key takes one day off, so two of them turn 15 March into the 13 March expected
        // in the row.
        d.press("datum", Qt::Key_Down);
        d.press("datum", Qt::Key_Down);
        typeText(d, " \"ok\"");
        d.click("OkBtn");
    });
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->id, stored->id);
    r = row("zpravy", stored->id);
    EXPECT_EQ(r.value("datum").toDate(), QDate(2026, 3, 13));
    EXPECT_EQ(r.value("text").toString(), "Pes \"Bety\"\r\nzdráv \"ok\"");
    EXPECT_EQ(r.value("duvod").toString(), "Pro \"soud\" " + QString(69, u'x'));
}

TEST_F(TextRecordsTest, ANewAndAnEditedRequestKeepEveryCharacter) {
    AddLaboratory(s, "Alfa");
    const int beta = AddLaboratory(s, "Beta");
    s.Settings.ConfigBits = 1;  // new requests dated by the visit
    const auto stored = open(lab::TextKind::Request, 0, [&](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Žádanka o vyšetření");
        EXPECT_FALSE(d.child<QComboBox>("ComboBox1")->isVisibleTo(&d.form()));
        EXPECT_TRUE(d.child<QPushButton>("HelpBtn")->isVisibleTo(&d.form()));
        EXPECT_TRUE(d.child<QPushButton>("VysledekBtn")->isEnabled());
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "20260001");
        EXPECT_EQ(d.child<QLineEdit>("datum")->text(), "10.03.2026");
        auto* labs = d.child<QComboBox>("ComboBox2");
        EXPECT_EQ(labs->currentText(), "Alfa");
        // Purpose and text are both missing, but one message at a time is shown, the purpose
        // first. The second OK, with the purpose filled in, then complains about the text.
        d.click("OkBtn");
        d.type("Edit1", "Moč \"ranní\"");
        labs->setCurrentIndex(1);
        d.click("OkBtn");
        typeText(d, "Prosím o \"vyšetření\"\nděkuji");
        d.type("cislo", "123456789");  // eight digits at most
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "12345678");
        // A free number other than the proposed 20260001 is accepted, even though it leaves a gap
        // in the series.
        d.type("cislo", "20260005");
        d.click("OkBtn");
        EXPECT_TRUE(d.closed());
    });
    EXPECT_EQ(ui().messageTexts(), (QStringList{"Zadejte účel žádanky.", "Zadejte text žádanky."}));
    ASSERT_TRUE(stored);
    Row r = row("zadanky", stored->id);
    EXPECT_EQ(r.value("pripad").toInt(), caseId);
    EXPECT_EQ(r.value("navsteva").toInt(), visit);
    EXPECT_EQ(r.value("cislo").toInt(), 20260005);
    EXPECT_EQ(r.value("kod").toString(), "Moč \"ranní\"");
    EXPECT_EQ(r.value("lab_id").toInt(), beta);
    EXPECT_EQ(r.value("typ").toInt(), 0);
    // The visit's date is taken without its time of 8:15; the request is stored at midnight.
    EXPECT_EQ(r.value("datum").toDateTime(), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    EXPECT_EQ(r.value("text").toString(), "Prosím o \"vyšetření\"\r\nděkuji");
    // Columns with no field in this dialog are checked too: these read as -1, those in the next
    // two loops as 0 and as empty text.
    for (const char* column : {"duvod", "plati", "zpplatby"})
        EXPECT_EQ(r.value(column).toInt(), -1) << column;
    for (const char* column : {"vysetreni0", "vysetreni4", "vysetreni5", "bse", "poslat"})
        EXPECT_EQ(r.value(column).toInt(), 0) << column;
    for (const char* column : {"jine", "platce", "material", "ovs", "poslats", "misto"})
        EXPECT_EQ(r.value(column).toString(), "") << column;

    // An edit: a number another request has is refused and the dialog stays; its own is fine.
    AddLabRequest(s, 20260009, 2);
    // Clears the two messages from the first dialog, so that the list below holds those of the
    // edit alone.
    ui().messages.clear();
    const auto edited = open(lab::TextKind::Request, stored->id, [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "Moč \"ranní\"");
        EXPECT_EQ(d.child<QComboBox>("ComboBox2")->currentText(), "Beta");
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "20260005");
        d.type("cislo", "20260009");
        d.click("OkBtn");
        EXPECT_FALSE(d.closed());
        d.type("cislo", "20260005");
        d.type("Edit1", "Krev \"EDTA\"");
        d.child<QComboBox>("ComboBox2")->setCurrentIndex(0);
        d.click("OkBtn");
        EXPECT_TRUE(d.closed());
    });
    EXPECT_EQ(ui().messageTexts(), QStringList{kNumberUsed});
    ASSERT_TRUE(edited);
    r = row("zadanky", stored->id);
    EXPECT_EQ(r.value("kod").toString(), "Krev \"EDTA\"");
    EXPECT_EQ(r.value("lab_id").toInt(), value("SELECT id FROM laby WHERE nazev = 'Alfa'").toInt());
    EXPECT_EQ(r.value("cislo").toInt(), 20260005);
}

TEST_F(TextRecordsTest, ARequestWhoseLaboratoryIsGoneAsksForOne) {
    // No laboratory has the id 999, so the stored reference leads nowhere.
    const int request = AddLabRequest(s, 20260003, 0, 999, "moč");
    AddLaboratory(s, "Alfa");
    // With number, purpose and text in place, the laboratory is the one thing missing and its
    // message the one expected.
    ASSERT_TRUE(db().execute(Sql("UPDATE zadanky SET text = 'x' WHERE id = :id").bind("id", request)));
    const auto saved = open(lab::TextKind::Request, request, [&](FormDriver& d) {
        // Nothing is selected, although "Alfa" could be offered. Choosing it silently would let OK
        // move the request to another laboratory without the user noticing.
        EXPECT_EQ(d.child<QComboBox>("ComboBox2")->currentIndex(), -1);
        d.click("OkBtn");
        EXPECT_FALSE(d.closed());
        d.child<QComboBox>("ComboBox2")->setCurrentIndex(0);
        d.click("OkBtn");
    });
    EXPECT_EQ(ui().messageTexts(), QStringList{"Vyberte laboratoř."});
    EXPECT_TRUE(saved);
}

TEST_F(TextRecordsTest, AnEditOfARowDeletedMeanwhileSaysSoAndStaysOpen) {
    for (const lab::TextKind kind : {lab::TextKind::Report, lab::TextKind::Request}) {
        ui().messages.clear();
        const bool report = kind == lab::TextKind::Report;
        const int lab = AddLaboratory(s, "Alfa");
        const int id = report ? int(db().insertReturningId(Sql("INSERT INTO zpravy (pripad, navsteva, duvod, "
                                                               "datum, text) VALUES (:c, :v, 'kontrola', "
                                                               "CURRENT_DATE, 'text') RETURNING id")
                                                               .bind("c", caseId)
                                                               .bind("v", visit))
                                        .value_or(0))
                              : AddLabRequest(s, 20260100 + lab, 0, lab, "moč");
        const auto saved = open(kind, id, [&](FormDriver& d) {
            typeText(d, "doplněno");
            // The row disappears while the dialog is open, as if another workstation had deleted
            // it.
            ASSERT_TRUE(db().execute(
                Sql(report ? "DELETE FROM zpravy WHERE id = :id" : "DELETE FROM zadanky WHERE id = :id")
                    .bind("id", id)));
            d.click("OkBtn");
            // The dialog stays open after the failed save, so the typed text is still there; the
            // script has to cancel it itself.
            EXPECT_FALSE(d.closed());
            d.click("StornoBtn");
        });
        EXPECT_FALSE(saved) << report;
        EXPECT_EQ(ui().messageTexts(), QStringList{kGone}) << report;
        // Opening a row that is already gone says the same and shows nothing.
        ui().messages.clear();
        // Calls the registry directly and not the `open` helper, as no dialog may appear and a
        // queued script would be left over for the next one.
        EXPECT_FALSE(c.windows.open(lab::TextRecord, c, {.kind = kind, .id = id}));
        EXPECT_EQ(ui().messageTexts(), QStringList{kGone});
    }
}

TEST_F(TextRecordsTest, ATemplateGoesInAtTheCaretAndReplacesNoSelection) {
    const auto note = AddNote(s, {}, QString(), "Vyšetření");
    ASSERT_TRUE(note);
    // The template's trailing space separates it from "konec" after the insertion.
    ASSERT_TRUE(SaveNoteText(db(), *note, "ŠABLONA "));
    // The case card's own templates are another group.
    ASSERT_TRUE(AddNote(s, {}, kNoteGroupTemplates, "Jiná"));
    open(lab::TextKind::Report, 0, [&](FormDriver& d) {
        auto* memo = d.child<QPlainTextEdit>("Memo1");
        memo->setPlainText("Začátek konec");
        QTextCursor cursor = memo->textCursor();
        // "Začátek " takes 8 characters, so 8 is just before "konec" and 13 just after it.
        cursor.setPosition(8);
        cursor.setPosition(13, QTextCursor::KeepAnchor);  // "konec" selected
        memo->setTextCursor(cursor);
        // The button opens the list of templates as a second modal window inside the first, so its
        // answer has to be queued before the click.
        AnswerNextModal(ui(), [](FormDriver& notes) {
            auto& list = static_cast<TfNotes&>(notes.form());
            // A single entry means that the list leaves out the template of the other group added
            // above.
            EXPECT_EQ(list.notes().size(), 1);
            list.OKbtnClick();
        });
        d.click("BitBtn1");
        // The template goes in at 8, where the selection starts, and the selected word stays.
        // Inserted at 13 it would give "Začátek konecŠABLONA ".
        EXPECT_EQ(memo->toPlainText(), "Začátek ŠABLONA konec");
        // Closing the list without a pick inserts nothing.
        AnswerNextModal(ui(), [](FormDriver& notes) { static_cast<QDialog&>(notes.form()).reject(); });
        d.click("BitBtn1");
        EXPECT_EQ(memo->toPlainText(), "Začátek ŠABLONA konec");
        d.click("StornoBtn");
    });
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

}  // namespace
}  // namespace karmo
