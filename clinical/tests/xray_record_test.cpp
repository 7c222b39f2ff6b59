/*
 * Checks a single X-ray record from the proposed number to the printed protocol: saving, changing,
 * the packed text handed to the case card, the RTF output and the dialog that ties them together.
 * A number is proposed as the stored counter plus one, and the proposal is passed along when the
 * entry is saved. The counter moves on if that very number was saved and the counter still stands
 * where it stood at the proposal. The later tests run the dialog through queued scripts and
 * compare its result with the stored row.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "casecard/api.h"
#include "clinical/tests/xray_support.h"
#include "clinical/windows.h"
#include "clinical/xray_record.h"
#include "clinical/xray_record_dialog.h"
#include "core/base/paths.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using namespace testing;

class XrayRecordTest : public ::testing::Test, protected XrayFixture {
  protected:
    // The check before saving and the refusal by the key have to show the same text, so both are
    // compared with this one.
    QString duplicateMessage(qint64 number) {
        return QStringLiteral("Snímek s číslem %1 už existuje.\r\nOpravte!").arg(number);
    }
};

TEST_F(XrayRecordTest, TheCounterFollowsOnlyTheProposedNumberFromWhereItStood) {
    // The proposal is 42 in every case. Saving 42 with the counter at 41 moves it to 42. Saving 50
    // leaves 41, since the proposed number is still free. With the counter already at 45, writing
    // 42 would set it back and offer used numbers again, so 45 stays.
    const struct {
        const char* name;
        qint64 saved;
        qint64 counterAtSave;  // another workstation may have moved it since the proposal
        qint64 counterAfter;
    } cases[] = {
        {"the proposed number", 42, 41, 42},
        {"a number typed instead", 50, 41, 41},
        {"the counter moved meanwhile", 42, 45, 45},
    };
    for (const auto& k : cases) {
        // The first and the third case both save 42, so the number has to be free again in each
        // round.
        ASSERT_TRUE(db().execute(Sql("DELETE FROM skiagrafie")));
        setXrayCounter(41);
        EXPECT_EQ(LastXrayNumber(s).value_or(0) + 1, 42) << k.name;
        // Moving the counter between the proposal and the save plays the part of the other
        // workstation.
        setXrayCounter(k.counterAtSave);
        EXPECT_EQ(InsertXrayEntry(s, xray(k.saved), 42), XraySaveResult::Saved) << k.name;
        EXPECT_EQ(xrayCounter(), k.counterAfter) << k.name;
    }
}

TEST_F(XrayRecordTest, ATakenNumberIsRefusedByThePreCheckAndByTheKeyAndWritesNothing) {
    setXrayCounter(41);
    addXray(xray(42, QStringLiteral("lebka")));
    // The check shows its message itself, and does so for a taken number but not for a free one.
    EXPECT_FALSE(IsXrayNumberUsed(s, 43));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_TRUE(IsXrayNumberUsed(s, 42));
    EXPECT_EQ(ui().lastMessage(), duplicateMessage(42));

    // Saved meanwhile by another workstation: the key refuses it, the counter stays.
    ui().messages.clear();
    // Proposed number and counter fit together here (42 and 41), so the counter stays at 41 for no
    // other reason than the refused insert.
    EXPECT_EQ(InsertXrayEntry(s, xray(42, QStringLiteral("pánev")), 42), XraySaveResult::Duplicate);
    EXPECT_EQ(ui().messageTexts(), QStringList{duplicateMessage(42)});
    EXPECT_EQ(xrayCounter(), 41);
    EXPECT_EQ(value("SELECT krajina FROM skiagrafie WHERE id = 42").toString(), "lebka");
    EXPECT_EQ(xrayCount(), 1);
    // An edit that moves a record onto a taken number.
    addXray(xray(7));
    // The second argument is the number the record has now, the entry carries the new one. After
    // the refusal the record is still found under 7.
    EXPECT_EQ(UpdateXrayEntry(s, 7, xray(42)), XraySaveResult::Duplicate);
    EXPECT_EQ(value("SELECT COUNT(*) FROM skiagrafie WHERE id = 7").toInt(), 1);
}

TEST_F(XrayRecordTest, ARecordIsStoredAndChangedWithEveryValue) {
    // Quotation marks and line breaks are in the text on purpose: they have to come back
    // unchanged.
    XrayEntry e =
        xray(12, QStringLiteral("hrudník \"ventrodorsálně\""), QStringLiteral("bez nálezu\r\nsrdce ok"));
    e.study = 7;
    e.diagnosis = QStringLiteral("kašel");
    e.count = 2;
    e.machine = QStringLiteral("Siemens");
    e.film = QStringLiteral("24x30");
    e.grid = QStringLiteral("mřížka");
    e.kv = 70.5;
    e.mas = 12;
    e.ma = 200;
    e.focus = 100;
    e.screen = QStringLiteral("zelená");
    e.present = QStringLiteral("Dvořák Petr");
    // Case 0 is stored as NULL, not as the number 0.
    e.caseId = 0;  // made without a case
    ASSERT_EQ(InsertXrayEntry(s, e, 13), XraySaveResult::Saved);
    EXPECT_TRUE(value("SELECT pripad FROM skiagrafie WHERE id = 12").isNull());
    const auto read = ReadXrayEntry(s, 12);
    // The result is nested: the outer level tells whether the read succeeded, the inner one
    // whether there is such a record. Both are checked before `**read` takes the entry.
    ASSERT_TRUE(read && *read);
    const XrayEntry& r = **read;
    EXPECT_EQ(r.region, e.region);
    EXPECT_EQ(r.finding, e.finding);
    EXPECT_EQ(r.date, QDate(2026, 3, 10));
    EXPECT_EQ(QList<double>({r.kv, r.mas, r.ma, r.focus}), QList<double>({70.5, 12, 200, 100}));
    EXPECT_EQ(QStringList({r.diagnosis, r.machine, r.film, r.grid, r.screen, r.present}),
              QStringList({"kašel", "Siemens", "24x30", "mřížka", "zelená", "Dvořák Petr"}));
    EXPECT_EQ(QList<int>({r.study, r.count, r.ownerId, r.patientId, r.performedBy}),
              QList<int>({7, 2, owner, patient, s.CurrentUser.UserId}));

    // The edit moves the number; owner, patient and case stay.
    XrayEntry changed = r;
    changed.number = 15;
    changed.region = QStringLiteral("pánev");
    // Owner and case are changed in the entry to show that an update ignores them: the row keeps
    // its owner and its NULL case.
    changed.ownerId = 999;
    changed.caseId = caseId;
    EXPECT_EQ(UpdateXrayEntry(s, 12, changed), XraySaveResult::Saved);
    EXPECT_EQ(value("SELECT COUNT(*) FROM skiagrafie WHERE id = 12").toInt(), 0);
    EXPECT_EQ(value("SELECT krajina FROM skiagrafie WHERE id = 15").toString(), "pánev");
    EXPECT_EQ(value("SELECT majitel FROM skiagrafie WHERE id = 15").toInt(), owner);
    EXPECT_TRUE(value("SELECT pripad FROM skiagrafie WHERE id = 15").isNull());
}

TEST_F(XrayRecordTest, TheTransferTextIsPackedByPositionAndTheCaseCardReadsItBack) {
    const QString finding = QStringLiteral("Snímkované krajiny: hrudník\r\nbez nálezu");
    // The layout is one flag, 10 characters of number, 10 of study, one flag, 30 of region, one
    // flag, then the finding. That makes 1 + 10 + 10 + 1 + 30 + 1 = 53 characters before the
    // finding, and both sides have to keep to these widths.
    const auto packed = [&](const char* flags, const QString& study) {
        return flags[0] + QStringLiteral("123").leftJustified(10) + study.leftJustified(10) + flags[1] +
               QStringLiteral("hrudník").leftJustified(30) + flags[2] + finding;
    };
    // The flags stand for number, region and finding. An unchosen part is still written into its
    // field, and its flag 0 keeps it out of the summary. Study "0" stands for none and is left out
    // too, while "45" adds its own label after the number.
    const struct {
        XrayTransferChoice choice;
        const char* flags;
        const char* study;
        QString summary;
    } cases[] = {
        {{true, true, true}, "111", "45", "RTG snímek: č. 123, č.vyš. 45  hrudník\nNález: " + finding},
        {{true, false, false}, "100", "0", "RTG snímek: č. 123"},
        {{false, true, false}, "010", "0", "RTG snímek:   hrudník"},
        {{false, false, false}, "000", "0", ""},
    };
    for (const auto& k : cases) {
        const QString text = XrayTransferText(k.choice, "123", k.study, "hrudník", finding);
        EXPECT_EQ(text, packed(k.flags, k.study));
        EXPECT_EQ(text.size(), 53 + finding.size());
        EXPECT_EQ(XraySummaryText(text), k.summary);
    }
    // A region of 30 letters fills its field; the finding starts at position 54.
    const QString region = QStringLiteral("příčný řez žeber ventrodorsáln");
    // Guards the example itself: with fewer letters the field would be padded and the full width
    // would not be exercised.
    ASSERT_EQ(region.size(), 30);
    EXPECT_EQ(XraySummaryText(XrayTransferText({false, true, true}, "1", "0", region, "x")),
              "RTG snímek:   " + region + "\nNález: x");
}

TEST_F(XrayRecordTest, TheProtocolFillsTheTemplateWithTheValuesEscapedForRtf) {
    // QFile creates a file but not its folder, so the folder has to be there first.
    QDir().mkpath(s.paths.templatesFolder());
    QFile templ(s.paths.templatesFolder() + "RTGzaznam.rtf");
    ASSERT_TRUE(templ.open(QIODevice::WriteOnly));
    templ.write("{\\rtf1 <firma>|<rtgmajitel>|<rtgcislo>|<rtgkrajina>|<rtgnalez>|<rtgparam>|<doktor>}\r\n");
    // Closing flushes the template to disk before the protocol reads it.
    templ.close();
    s.CurrentUser.PracticeName = "Veterina";
    s.CurrentUser.PracticeStreet = "Hlavní 1";
    s.CurrentUser.PracticeStreet2 = "Brno";
    XrayProtocolTexts t;
    t.ownerLine = "Dvořák Petr";
    t.number = "42";
    // Braces and the backslash are control characters in RTF. Left as they are, they would break
    // the group structure of the document.
    t.region = "hlava {levá} \\ bok";
    t.finding = "řádek 1\r\nřádek 2";
    t.parameters[0] = "70,00";
    t.parameters[1] = "12,50";
    // A zero parameter is printed like the others, as "0,00 mA".
    t.parameters[2] = "0,00";
    t.captions[0] = "kV";
    t.captions[1] = "mAs";
    t.captions[2] = "mA";
    t.focus = "100,00";
    t.doctor = "MVDr. Šťastný";
    ASSERT_TRUE(WriteXrayProtocol(s, t));
    QFile out(s.paths.tempFolder() + "sestava.rtf");
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), QByteArray("{\\rtf1 Veterina, Hlavn\\u237? 1, Brno|Dvo\\u345?\\u225?k "
                                        "Petr|42|hlava \\{lev\\u225?\\} \\\\ bok|"
                                        "\\u345?\\u225?dek 1\\line \\u345?\\u225?dek 2|70,00 kV, 12,50 mAs, "
                                        "0,00 mA, \\tab Ohniskov\\u225? "
                                        "vzd\\u225?lenost: 100,00 cm|MVDr. \\u352?\\u357?astn\\u253?}\r\n"));
    EXPECT_EQ(ui().openedFiles, QStringList{s.paths.tempFolder() + "sestava.rtf"});
}

TEST_F(XrayRecordTest, ANewHomeFolderGetsTheShippedProtocol) {
    XrayProtocolTexts t;
    t.number = "42";
    // No template is written into the folder here, so the protocol has to bring its own.
    ASSERT_TRUE(WriteXrayProtocol(s, t));
    QFile out(s.paths.tempFolder() + "sestava.rtf");
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray filled = out.readAll();
    EXPECT_TRUE(filled.contains("42"));
    // Fields left empty in `t` must also replace their placeholders, otherwise the raw marks would
    // be printed.
    EXPECT_FALSE(filled.contains("<rtg"));
}

TEST_F(XrayRecordTest, RenamingAParameterStoresItsFirstThreeLetters) {
    // The return value is the cut text, so a caller can show exactly what was stored.
    EXPECT_EQ(RenameXrayParameter(s, 1, "kVolt"), "kVo");
    EXPECT_EQ(value("SELECT rtg1 FROM config").toString(), "kVo");
    EXPECT_EQ(XrayParameterCaption(s, 1), "kVo");
}

// The record opened from the case card's "&RTG", driven by its keys.
TEST_F(XrayRecordTest, ANewRecordOfTheCaseIsProposedSavedAndHandedToTheVisit) {
    setXrayCounter(41);
    ASSERT_TRUE(db().execute(Sql("INSERT INTO RTGpristroje (nazev) VALUES ('Siemens')")));
    ASSERT_TRUE(db().execute(Sql("INSERT INTO RTGkv (hodnota) VALUES (70)")));
    ASSERT_TRUE(db().execute(Sql("INSERT INTO RTGkv (hodnota) VALUES (80.5)")));
    // The name of 40 letters is longer than the field that takes it over: the form shows the first
    // 30.
    ASSERT_TRUE(db().execute(
        Sql("UPDATE pripady SET nazev = :n WHERE id = :id").bind("n", QString(40, u'x')).bind("id", caseId)));
    selectVisit(visit);
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "42");
        EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "15.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("Edit2")->text(), QString(30, u'x'));
        EXPECT_EQ(d.child<QComboBox>("ComboBox1")->currentText(), "Siemens");
        EXPECT_EQ(d.child<QComboBox>("Edit4")->currentText(), "70,00");
        // List entries are padded on the left, while the chosen value is shown without the
        // padding. A parameter with no stored values, such as Edit5, starts at "0,00".
        EXPECT_EQ(d.child<QComboBox>("Edit4")->itemText(1), "   80,50");
        EXPECT_EQ(d.child<QComboBox>("Edit5")->currentText(), "0,00");
        // isVisibleTo tells whether the widget would show inside the form, whatever the state of
        // the form itself.
        EXPECT_FALSE(d.child<QPushButton>("PacientiBtn")->isVisibleTo(&d.form()));
        EXPECT_TRUE(d.child<QWidget>("GrPrenest")->isVisibleTo(&d.form()));
        // Down in a parameter takes the next value; beyond the list it stays.
        d.press("Edit4", Qt::Key_Down);
        // The list holds 70 and 80.5, so the second Down has nowhere to go and 80,50 stays.
        d.press("Edit4", Qt::Key_Down);
        EXPECT_EQ(d.child<QComboBox>("Edit4")->currentText(), "80,50");
        // Up in the date adds one day, and the stored record is later expected on the 16th.
        d.press("Datum", Qt::Key_Up);
        EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "16.03.2026");
        // No region: refused.
        d.click("OkBtn");
        EXPECT_EQ(ui().lastMessage(), "Zadejte snímkovanou krajinu!");
        d.child<QComboBox>("Edit3")->setEditText("hrudník");
        d.child<QPlainTextEdit>("Memo")->setPlainText("bez nálezu\nsrdce ok");
        // This clears the region's flag. The packed text still carries the region in its field,
        // with 0 in front of it.
        d.child<QCheckBox>("chk1")->setChecked(false);
        // Return in this field saves and closes the form like its OK button.
        d.press("Edit8", Qt::Key_Return);
    });
    const auto summary = c.windows.open(clinical::XrayRecord, c);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->pictureNumber, 42);
    // The study is "0" because none was given, and the line break typed as \n is handed over and
    // stored as CRLF.
    EXPECT_EQ(summary->summary, "1" + QStringLiteral("42").leftJustified(10) +
                                    QStringLiteral("0").leftJustified(10) + "0" +
                                    QStringLiteral("hrudník").leftJustified(30) + "1bez nálezu\r\nsrdce ok");
    EXPECT_EQ(xrayCounter(), 42);
    const auto stored = ReadXrayEntry(s, 42);
    ASSERT_TRUE(stored && *stored);
    EXPECT_EQ((*stored)->caseId, caseId);
    EXPECT_EQ((*stored)->date, QDate(2026, 3, 16));
    EXPECT_EQ((*stored)->kv, 80.5);
    EXPECT_EQ((*stored)->finding, "bez nálezu\r\nsrdce ok");
    // Nobody typed this value: the form proposes the owner as the person present.
    EXPECT_EQ((*stored)->present, "Dvořák Petr");
}

// Another workstation deleted the record: opening it and saving into it both say so and write
// nothing; a read-only account saves nothing.
TEST_F(XrayRecordTest, AGoneRecordOrAReadOnlyAccountSavesNothing) {
    ASSERT_EQ(InsertXrayEntry(s, xray(12), 13), XraySaveResult::Saved);
    XrayEntry changed = xray(14);
    // An update that finds no row must not turn into an insert, so the count stays at one.
    EXPECT_EQ(UpdateXrayEntry(s, 99, changed), XraySaveResult::Failed);
    EXPECT_EQ(ui().lastMessage(), "Záznam již v databázi neexistuje.");
    EXPECT_EQ(value("SELECT COUNT(*) FROM skiagrafie").toInt(), 1);

    // The dialog below reports the same sentence, so the earlier message has to go for the check
    // to prove anything.
    ui().messages.clear();
    TfSkiagraf gone(c, nullptr);
    gone.IsNew = false;
    gone.DialogId = 99;
    // No script is queued, as the run is expected to end before the form is shown.
    EXPECT_FALSE(gone.run());
    EXPECT_EQ(ui().lastMessage(), "Záznam již v databázi neexistuje.");

    s.ReadOnlyUser = true;
    TfSkiagraf record(c, nullptr);
    record.IsNew = false;
    record.DialogId = 12;
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_FALSE(d.child<QPushButton>("OkBtn")->isEnabled());
        d.child<QComboBox>("Edit3")->setEditText("pánev");
        // Return does not pass through the disabled button. The form has to refuse the save itself
        // and stay open until Escape.
        d.press("Edit8", Qt::Key_Return);
        EXPECT_FALSE(d.closed());
        d.press(Qt::Key_Escape);
    });
    EXPECT_FALSE(record.run());
    EXPECT_NE(value("SELECT krajina FROM skiagrafie WHERE id = 12").toString(), "pánev");
}

TEST_F(XrayRecordTest, CancellingTheRecordWritesNothing) {
    setXrayCounter(41);
    AnswerNextModal(ui(), [&](FormDriver& d) {
        d.child<QComboBox>("Edit3")->setEditText("hrudník");
        d.press(Qt::Key_Escape);
    });
    EXPECT_FALSE(c.windows.open(clinical::XrayRecord, c));
    EXPECT_EQ(xrayCount(), 0);
    // Proposing 42 does not use it up: the counter moves with a save, not with the opening of the
    // form.
    EXPECT_EQ(xrayCounter(), 41);
}

}  // namespace
}  // namespace karmo
