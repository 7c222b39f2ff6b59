/*
 * Tests the state laboratory request from its smallest helpers up to the printed sheet. Helpers
 * for boxes, fonts and costs are checked by value; then requests are saved, read, edited in the
 * form and printed, and the results are compared with the zadanky row or with the named elements
 * of a report document. The form and the stored row both lead to the same print values, which
 * StateLabRequestPrint turns into a document. Session data such as the practice, the owner and the
 * current patient feed the sheet, so tests change them before building a new print.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "core/grid/numeric_edit.h"
#include "core/report/preview_form.h"
#include "core/settings/ini_file.h"
#include "lab/state_lab.h"
#include "lab/state_lab_request_dialog.h"
#include "lab/state_lab_request_report.h"
#include "lab/tests/lab_support.h"
#include "lab/windows.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using namespace testing;

// A locale with a decimal point for the scope of a test.
class SlPointLocale {
  public:
    // The initializer runs before the body, so the old default is kept before it is replaced.
    SlPointLocale() : previous_(QLocale()) { QLocale::setDefault(QLocale::c()); }
    // The default locale belongs to the whole process; left changed, it would alter number
    // formatting in the tests that run afterwards.
    ~SlPointLocale() { QLocale::setDefault(previous_); }

  private:
    QLocale previous_;
};

TEST(StateLabSheet, BoxesChoicesAndTheCost) {
    struct Boxes {
        QStringList got;
        QStringList expected;
    };
    // Number 0 means none and gives blank boxes, while 7 is padded to 0007. Longer input is cut
    // from the right, so 12345 fills four boxes with 1234. Text is stripped of leading spaces
    // first and padded with blanks at the end.
    const Boxes boxes[] = {
        {RegistrationNumberBoxes(0), {" ", " ", " ", " "}},
        {RegistrationNumberBoxes(7), {"0", "0", "0", "7"}},
        {RegistrationNumberBoxes(1234), {"1", "2", "3", "4"}},
        {RegistrationNumberBoxes(12345), {"1", "2", "3", "4"}},
        {LeadingBoxes("  ABC1234", 5), {"A", "B", "C", "1", "2"}},
        {LeadingBoxes("61234", 6), {"6", "1", "2", "3", "4", " "}},
        {LeadingBoxes("", 2), {" ", " "}},
    };
    for (const Boxes& b : boxes)
        EXPECT_EQ(b.got, b.expected) << b.expected.join("").toStdString();

    const ReportFont plain{.size = 9};
    // The arguments are the base font, the chosen index and the index of the text to print. Equal
    // indexes give bold, different ones strike the text out, and a choice of -1 leaves each text
    // plain.
    EXPECT_TRUE(StateLabChoiceFont(plain, 1, 1).bold);
    EXPECT_FALSE(StateLabChoiceFont(plain, 1, 1).strikeOut);
    EXPECT_TRUE(StateLabChoiceFont(plain, 1, 0).strikeOut);
    EXPECT_FALSE(StateLabChoiceFont(plain, 1, 0).bold);
    EXPECT_FALSE(StateLabChoiceFont(plain, -1, 0).bold || StateLabChoiceFont(plain, -1, 0).strikeOut);

    tmajitel o;
    o.Surname = "Dvořák";
    o.FirstName = "Petr";
    o.Title = "Ing.";
    EXPECT_EQ(StateLabOwnerName(o), "Dvořák Petr Ing.");
    // With both names empty the title stands alone, so the parts are joined without stray spaces.
    o.Surname.clear();
    o.FirstName.clear();
    EXPECT_EQ(StateLabOwnerName(o), "Ing.");

    // The cost of a stored request: rounded to tenths, eight wide, a decimal comma in any locale.
    {
        SlPointLocale point;
        // 1234.56 rounds to 1234.6 and is written with two decimals as 1234,60. That is seven
        // characters, so one space in front makes eight. The point locale set above must not turn
        // the comma into a point.
        EXPECT_EQ(StateLabCostText(1234.56), " 1234,60");
    }
    EXPECT_EQ(StateLabCostText(0), "    0,00");
}

// Shares one practice, user, case and visit among the tests that need a database. The visit's
// date, 10.03.2026, differs from the 15.03.2026 that the form uses by default, so the origin of a
// printed or stored date can be seen.
class StateLabRequestTest : public ::testing::Test, protected PracticeFixture {
  protected:
    StateLabRequestTest() : PracticeFixture({.visitAt = QDateTime(QDate(2026, 3, 10), QTime(8, 15))}) {
        main.registry.addRegistered();
        // The sheet prints the practice and the user from the session. The registration number 42
        // is shorter than its four boxes, which makes the padding visible as 0042.
        SetSheetPractice(s);
        s.CurrentUser.PracticeCompanyId = "12345678";
        s.CurrentUser.PracticeVatId = "CZ12345678";
        s.CurrentUser.PracticeFax = "544 111 222";
        s.CurrentUser.UserRegNo = 42;
    }
    // The value is filled when the form was saved and empty when it was cancelled. The id 0 opens
    // a new request.
    std::optional<lab::StoredRow> open(int id, std::function<void(FormDriver&)> script) {
        AnswerNextModal(ui(), std::move(script));
        return c.windows.open(lab::VetLabRequest, c, {.id = id});
    }
    Row request(int id) {
        const Rows found = rows("SELECT * FROM zadanky WHERE id = :id", id);
        return found.isEmpty() ? Row() : found.first();
    }
    // Counts requests of all kinds, so it also shows whether an edit added a row instead of
    // updating one.
    int count() { return value("SELECT COUNT(*) FROM zadanky").toInt(); }
    static QString focused(FormDriver& d) { return FocusedName(d); }
    // Must be called before the click that prints, as the preview opens inside that click; the
    // document is then found in seen.
    void answerPreview(std::optional<ReportDocument>& seen) { AnswerPreview(ui(), seen); }
    static QString text(const ReportDocument& doc, const QString& name) { return ElementText(doc, name); }
    // The boxes of a group are elements named with a suffix counted from 1, such as svu.1 to
    // svu.4. Joined into one string, a blank box stays visible as a space.
    static QString boxes(const ReportDocument& doc, const QString& name, int count) {
        QString all;
        for (int i = 1; i <= count; ++i)
            all += text(doc, name + "." + QString::number(i));
        return all;
    }
};

TEST_F(StateLabRequestTest, ASavedRequestReadsBackEveryColumnItWritesQuotesIncluded) {
    const int lab = AddLaboratory(s, "SVÚ Jihlava");
    StateLabRequest q;
    q.number = 20260003;
    q.labId = lab;
    // Bit 0 stands for the first examination and bit 14 for the fifteenth, so the mask is 1 +
    // 16384 = 16385.
    q.masks = {1 | 1 << 14, 0, 0, 0};
    q.jine = R"(Pozn. "A")";
    q.plati = 1;
    q.material = R"(Jiné "B")";
    q.zpplatby = 2;
    q.cena = 1250.5;
    q.misto = R"(Lhota "C")";
    q.datum = QDate(2026, 3, 9);
    q.text = "Krev \"EDTA\"\r\n2 vzorky";
    q.anamnesa = R"(Kašel "týden")";
    const RequestSaveResult saved = SaveStateLabRequest(s, StateLabKind::Request, q);
    ASSERT_EQ(saved.outcome, RequestSave::Saved);
    const Row z = request(saved.id);
    EXPECT_EQ(z.value("pripad").toInt(), caseId);
    EXPECT_EQ(z.value("navsteva").toInt(), visit);
    EXPECT_EQ(z.value("kod").toString(), "ŽÁDANKA O VETERINÁRNÍ LABORATORNÍ VYŠETŘENÍ");
    EXPECT_EQ(z.value("typ").toInt(), 3);
    // A new row gets -1 in this column and not 0, unlike the numeric columns in the list that
    // follows.
    EXPECT_EQ(z.value("duvod").toInt(), -1);
    for (const char* zero : {"vysetreni1", "vysetreni2", "vysetreni3", "vysetreni4", "vysetreni5", "bse", "poslat"})
        EXPECT_EQ(z.value(zero).toInt(), 0) << zero;
    for (const char* empty : {"platce", "ovs", "poslats"})
        EXPECT_EQ(z.value(empty).toString(), "") << empty;
    EXPECT_EQ(z.value("datum").toDateTime(), QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
    // Apart from the id nothing is added to what was saved, so the columns that this kind does not
    // use must read back as the defaults of StateLabRequest.
    StateLabRequest expected = q;
    expected.id = saved.id;
    auto read = ReadStateLabRequest(s, saved.id);
    ASSERT_TRUE(read && read->has_value());
    EXPECT_EQ(**read, expected);

    // An edit rewrites the columns of its kind and leaves the others.
    ASSERT_TRUE(db().execute(Sql("UPDATE zadanky SET vysetreni1 = 5, vysetreni4 = 6, duvod = 3, platce = 'P', "
                                 "bse = 1, poslat = 9, ovs = 'O', poslats = 'S', pripad = 77 WHERE id = :id")
                                 .bind("id", saved.id)));
    StateLabRequest edit = expected;
    edit.number = 20260004;
    edit.masks = {2, 0, 0, 0};
    edit.plati = -1;
    edit.zpplatby = -1;
    edit.jine = "";
    edit.material = "x";
    edit.cena = 0;
    edit.misto = "Brno";
    edit.datum = QDate(2026, 3, 11);
    edit.text = "t";
    edit.anamnesa = "a";
    ASSERT_EQ(SaveStateLabRequest(s, StateLabKind::Request, edit).outcome, RequestSave::Saved);
    read = ReadStateLabRequest(s, saved.id);
    ASSERT_TRUE(read && read->has_value());
    StateLabRequest kept = edit;
    // The first mask comes from the edit. The second one, 5, is what the statement above put in
    // vysetreni1, so the masks follow the columns vysetreni0 onwards.
    kept.masks = {2, 5, 0, 0};
    kept.duvod = 3;
    kept.platce = "P";
    kept.bse = 1;
    kept.poslat = 9;
    kept.ovs = "O";
    kept.poslats = "S";
    EXPECT_EQ(**read, kept);
    const Row after = request(saved.id);
    // vysetreni4 is not among the four masks, so it has to be checked in the row itself.
    EXPECT_EQ(after.value("vysetreni4").toInt(), 6);
    // An edit does not move the request to the case now open; the 77 set above stays.
    EXPECT_EQ(after.value("pripad").toInt(), 77);

    // A request deleted meanwhile is missing, a number of another request (of any kind) is refused.
    AddLabRequest(s, 20260010, 2);
    edit.number = 20260010;
    EXPECT_EQ(SaveStateLabRequest(s, StateLabKind::Request, edit).outcome, RequestSave::NumberUsed);
    // The request's own number is put back first; with the used one, the save could be refused as
    // NumberUsed before the missing row is noticed.
    edit.number = 20260004;
    ASSERT_TRUE(db().execute(Sql("DELETE FROM zadanky WHERE id = :id").bind("id", saved.id)));
    EXPECT_EQ(SaveStateLabRequest(s, StateLabKind::Request, edit).outcome, RequestSave::Missing);
    read = ReadStateLabRequest(s, saved.id);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->has_value());
}

TEST_F(StateLabRequestTest, TheFormWritesANewRequestWithItsPresetsAndClosesAfterTheSave) {
    const int lab = AddLaboratory(s, "SVÚ Jihlava");
    // Added second but listed first, as the check of the current text below shows. Index 1 is
    // therefore the laboratory from Jihlava, whose id the saved request must carry.
    AddLaboratory(s, "Alfa");
    ASSERT_TRUE(IniFile(t.paths().iniFile()).writeString("settings", "misto", "Lhota"));
    AddLabRequest(s, 20251234, 0);  // last year's: the new year's first number is proposed
    const auto saved = open(0, [&](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Žádanka o veterinární laboratorní vyšetření");
        EXPECT_EQ(d.child<QComboBox>("ComboBox1")->currentText(), "Alfa");
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "20260001");
        EXPECT_TRUE(d.child<QRadioButton>("Plati0")->isChecked());
        // The payer has a preset but the way of billing has none, so a request may be saved with
        // no way chosen.
        for (const char* way : {"uctuje0", "uctuje1", "uctuje2"})
            EXPECT_FALSE(d.child<QRadioButton>(way)->isChecked()) << way;
        EXPECT_EQ(d.child<QLineEdit>("misto")->text(), "Lhota");
        EXPECT_EQ(d.child<QLineEdit>("datum")->text(), "15.03.2026");
        EXPECT_EQ(d.child<TFnpNumericEdit>("cena")->value(), 0);
        EXPECT_EQ(focused(d), "ComboBox1");
        d.child<QComboBox>("ComboBox1")->setCurrentIndex(1);
        d.child<QRadioButton>("Plati1")->setChecked(true);
        d.child<QRadioButton>("uctuje1")->setChecked(true);
        d.child<QCheckBox>("V2")->setChecked(true);
        d.child<QCheckBox>("V15")->setChecked(true);
        d.child<QPlainTextEdit>("Memo1")->setPlainText(R"(Krev "EDTA")");
        d.child<QPlainTextEdit>("Memo2")->setPlainText(R"(Kašel "týden")");
        // Longer than the column takes: the 300 characters are cut to 255 without a message.
        d.child<QPlainTextEdit>("Memo3")->setPlainText(QString(300, u'n'));
        d.type("jine", R"(Sérologie "X")");
        d.type("misto", R"(Lhota "u Brna")");
        d.child<TFnpNumericEdit>("cena")->setValue(350.25);
        // F1 must not close the form or lose what was entered, as the save that follows shows.
        d.press("Memo1", Qt::Key_F1);
        EXPECT_FALSE(d.closed());
        d.click("UlozitBtn");
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(saved);
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join("; ").toStdString();
    const auto read = ReadStateLabRequest(s, saved->id);
    ASSERT_TRUE(read && read->has_value());
    const StateLabRequest& r = **read;
    EXPECT_EQ(r.number, 20260001);
    EXPECT_EQ(r.labId, lab);
    EXPECT_EQ(r.plati, 1);
    EXPECT_EQ(r.zpplatby, 1);
    // Box V2 is bit 1, which is 2, and box V15 is bit 14, so box n always maps to bit n - 1.
    EXPECT_EQ(r.masks[0], 2 | 1 << 14);
    EXPECT_EQ(r.text, R"(Krev "EDTA")");
    EXPECT_EQ(r.anamnesa, R"(Kašel "týden")");
    // The names of fields and columns cross here: Memo3 is stored in jine, while the line edit
    // called jine is stored in material.
    EXPECT_EQ(r.jine, QString(255, u'n'));
    EXPECT_EQ(r.material, R"(Sérologie "X")");
    EXPECT_EQ(r.misto, R"(Lhota "u Brna")");
    EXPECT_DOUBLE_EQ(r.cena, 350.25);
    EXPECT_EQ(r.datum, QDate(2026, 3, 15));
}

TEST_F(StateLabRequestTest, AStoredRequestLoadsItsValuesKeepsItsNumberAndDropsBitsAboveTheSheet) {
    AddLaboratory(s, "Alfa");
    const int other = AddLabRequest(s, 20260020, 1);
    // No laboratory has the id 999, so the form opens with nothing selected instead of falling
    // back to the first laboratory in the list.
    const int id = AddLabRequest(s, 20260021, 3, 999);  // its laboratory is gone
    // The sheet has bits 0 to 14. Bit 3 is on it, while bits 15 and 20 lie above and have no check
    // box.
    ASSERT_TRUE(db().execute(Sql("UPDATE zadanky SET vysetreni0 = :m, plati = 0, zpplatby = 2, cena = 99.5, "
                                 "misto = 'Brno', material = 'M', jine = 'N', text = 'T', anamnesa = 'A', "
                                 "datum = :d WHERE id = :id")
                                 .bind("m", 1 << 3 | 1 << 15 | 1 << 20)
                                 .bind("d", QDateTime(QDate(2026, 2, 1), QTime(0, 0)))
                                 .bind("id", id)));
    (void)other;
    const auto saved = open(id, [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "20260021");
        EXPECT_EQ(d.child<QComboBox>("ComboBox1")->currentIndex(), -1);
        EXPECT_TRUE(d.child<QRadioButton>("Plati0")->isChecked());
        EXPECT_TRUE(d.child<QRadioButton>("uctuje2")->isChecked());
        EXPECT_EQ(d.child<TFnpNumericEdit>("cena")->value(), 99.5);
        EXPECT_EQ(d.child<QLineEdit>("misto")->text(), "Brno");
        EXPECT_EQ(d.child<QLineEdit>("jine")->text(), "M");
        EXPECT_EQ(d.child<QPlainTextEdit>("Memo3")->toPlainText(), "N");
        EXPECT_EQ(d.child<QPlainTextEdit>("Memo1")->toPlainText(), "T");
        EXPECT_EQ(d.child<QPlainTextEdit>("Memo2")->toPlainText(), "A");
        EXPECT_EQ(d.child<QLineEdit>("datum")->text(), "01.02.2026");
        // Only V4 is checked, for bit 3; the two higher bits must not light up some other box.
        for (int i = 1; i <= 15; ++i)
            EXPECT_EQ(d.child<QCheckBox>(QString("V%1").arg(i))->isChecked(), i == 4) << i;
        // No laboratory: nothing is written over the request.
        d.click("UlozitBtn");
        EXPECT_EQ(ui().messageTexts(), QStringList{"Vyberte laboratoř."});
        EXPECT_FALSE(d.closed());
        d.child<QComboBox>("ComboBox1")->setCurrentIndex(0);
        // Another request's number, of another kind, is refused; its own passes.
        d.type("cislo", "20260020");
        d.click("UlozitBtn");
        EXPECT_EQ(ui().messageTexts().last(), "Toto číslo žádanky již bylo použito.\r\nZvolte jiné (další).");
        EXPECT_EQ(focused(d), "cislo");
        // The row being edited is left out of the check for used numbers; otherwise no stored
        // request could be saved again unchanged.
        d.type("cislo", "20260021");
        d.click("UlozitBtn");
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->id, id);
    // Still the two requests set up at the start, so the save updated the row.
    EXPECT_EQ(count(), 2);
    const Row z = request(id);
    // The save rebuilds the mask from the fifteen boxes, which is how the bits 15 and 20 disappear
    // and 8 remains.
    EXPECT_EQ(z.value("vysetreni0").toInt(), 1 << 3);
    EXPECT_EQ(z.value("cena").toDouble(), 99.5);
    EXPECT_EQ(z.value("lab_id").toInt(), value("SELECT id FROM laby").toInt());

    // An edit of a request deleted meanwhile keeps the form open and says so.
    ui().messages.clear();
    const auto gone = open(id, [&](FormDriver& d) {
        // Deleted once the form has loaded it, so the loss is found by the save and not by the
        // opening.
        ASSERT_TRUE(db().execute(Sql("DELETE FROM zadanky WHERE id = :id").bind("id", id)));
        d.click("UlozitBtn");
        EXPECT_EQ(ui().messageTexts(), QStringList{"Záznam již v databázi neexistuje."});
        EXPECT_FALSE(d.closed());
        d.click("CancelBtn");
    });
    // The form was left by Cancel, so no stored row is returned.
    EXPECT_FALSE(gone);
}

TEST_F(StateLabRequestTest, WithNoLaboratoryDefinedTheRequestIsSavedWithoutOne) {
    s.Settings.ConfigBits = 1;  // new requests are dated by the visit
    const auto saved = open(0, [&](FormDriver& d) {
        // The notice is itself an item of the list, so the form has something selected and does
        // not ask for a laboratory as it does when a stored one has vanished. It is saved as id 0.
        EXPECT_EQ(d.child<QComboBox>("ComboBox1")->currentText(), "Neni nadefinovaná žádná laboratoř!");
        EXPECT_EQ(d.child<QLineEdit>("datum")->text(), "10.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("misto")->text(), "");  // no Karmo.ini
        d.click("UlozitBtn");
    });
    ASSERT_TRUE(saved);
    EXPECT_EQ(request(saved->id).value("lab_id").toInt(), 0);
    // The stored request prints with an empty laboratory block and code boxes, and loads again.
    const auto values = StoredStateLabRequestPrint(s, saved->id);
    ASSERT_TRUE(values);
    StateLabRequestPrint print(s, *values);
    const ReportDocument doc = print.build({});
    EXPECT_EQ(text(doc, "Llab1") + text(doc, "Llab2") + text(doc, "Llab3") + text(doc, "Llab4"), "");
    // Without a laboratory its four code boxes stay blank and are not filled with zeros.
    EXPECT_EQ(boxes(doc, "svu", 4), "    ");
    open(saved->id, [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), QString::number(values->number.toInt()));
        // A stored id of 0 selects the notice again, whereas an id of a deleted laboratory gives
        // -1.
        EXPECT_EQ(d.child<QComboBox>("ComboBox1")->currentIndex(), 0);
        d.click("CancelBtn");
    });
}

TEST_F(StateLabRequestTest, TheSheetPrintsChoicesExaminationsAndEveryBoxGroup) {
    // The spaces before the name test the trimming: the sheet prints it without them. Code 12 is
    // shorter than three digits, which the box check below relies on.
    const int lab = AddLaboratory(s, "  SVÚ Jihlava", 12, "Rantířovská 93", "586 05 Jihlava", "tel. 567");
    s.CurrentOwner.Title = "Ing.";
    s.CurrentOwner.CompanyId = "1234567890";
    StateLabRequestPrintValues v;
    v.labId = lab;
    v.number = "20260003";
    v.samples = "Krev";
    v.anamnesis = "Kašel";
    v.note = "Spěchá";
    v.cost = "350,25";
    v.place = "Lhota";
    v.other = "Sérologie";
    v.date = "09.03.2026";
    // Bit 15 is one above the last examination, so it must leave no trace on the sheet.
    v.testMask = 1 | 1 << 14 | 1 << 15;

    // The payer's and the billing's texts: chosen bold, others struck out, none chosen plain.
    struct Choice {
        int paidBy;
        int paymentWay;
    };
    // The pairs cover each way of billing, both payers and the case with nothing chosen. The payer
    // and the billing vary separately, so one cannot influence the other unnoticed.
    for (const Choice& choice : {Choice{0, 2}, Choice{1, 0}, Choice{-1, -1}, Choice{0, 1}}) {
        SCOPED_TRACE(QString("%1 %2").arg(choice.paidBy).arg(choice.paymentWay).toStdString());
        v.paidBy = choice.paidBy;
        v.paymentWay = choice.paymentWay;
        StateLabRequestPrint print(s, v);
        const ReportDocument doc = print.build({});
        for (int i = 0; i < 2; ++i) {
            const ReportElement* e = doc.find(QString("Lplati%1").arg(i));
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->font.bold, choice.paidBy == i);
            // Struck out only if something else was chosen; at -1 the first condition fails and
            // the text stays plain.
            EXPECT_EQ(e->font.strikeOut, choice.paidBy >= 0 && choice.paidBy != i);
        }
        for (int i = 0; i < 3; ++i) {
            const ReportElement* e = doc.find(QString("Luctuje%1").arg(i));
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->font.bold, choice.paymentWay == i);
            EXPECT_EQ(e->font.strikeOut, choice.paymentWay >= 0 && choice.paymentWay != i);
        }
    }

    // v still holds the last pair of the loop, payer 0 and billing 1. The texts checked next are
    // the same whichever choice is made, as a choice changes just the font.
    StateLabRequestPrint print(s, v);
    const ReportDocument doc = print.build({});
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(text(doc, "Lplati0"), "Státní zakázka *)");
    EXPECT_EQ(text(doc, "Luctuje2"), "fakturou *)");
    // Asked examinations bold with "    X", the others struck out; bits above the sheet not printed.
    for (int i = 1; i <= 15; ++i) {
        const ReportElement* e = doc.find(QString("Lv%1").arg(i));
        ASSERT_NE(e, nullptr) << i;
        const bool asked = i == 1 || i == 15;
        // The list of examinations counts from 0 and the elements from 1, hence i - 1. An
        // examination asked for gets the mark after its text.
        EXPECT_EQ(e->text, StateLabExaminations()[i - 1] + (asked ? "    X" : "")) << i;
        EXPECT_EQ(e->font.bold, asked) << i;
        EXPECT_EQ(e->font.strikeOut, !asked) << i;
    }
    EXPECT_EQ(doc.find("Lv16"), nullptr);
    EXPECT_EQ(text(doc, "Lcislo"), "20260003");
    EXPECT_EQ(text(doc, "Lcena"), "350,25");
    EXPECT_EQ(text(doc, "Lmisto"), "Lhota");
    EXPECT_EQ(text(doc, "Ldatum"), "09.03.2026");
    EXPECT_EQ(text(doc, "Ljine"), "Sérologie");
    EXPECT_EQ(text(doc, "vzorky"), "Krev");
    EXPECT_EQ(text(doc, "anamnesa"), "Kašel");
    EXPECT_EQ(text(doc, "poznamka"), "Spěchá");
    EXPECT_EQ(text(doc, "Ldoktor1"), "Veterina Lhota");
    EXPECT_EQ(text(doc, "Ldoktor2"), "Hlavní 1");
    EXPECT_EQ(text(doc, "Ldoktor3"), "budova B Lhota");
    EXPECT_EQ(text(doc, "Lico") + "|" + text(doc, "Ldic") + "|" + text(doc, "Ltel") + "|" + text(doc, "Lfax"),
              "12345678|CZ12345678|777 111 222|544 111 222");
    EXPECT_EQ(text(doc, "Llab1"), "SVÚ Jihlava");
    EXPECT_EQ(text(doc, "Llab2"), "Rantířovská 93");
    EXPECT_EQ(text(doc, "Llab4"), "tel. 567");
    EXPECT_EQ(text(doc, "chovatel1"), "Dvořák Petr Ing.");
    EXPECT_EQ(text(doc, "chovatel2"), "Dlouhá 12");
    EXPECT_EQ(text(doc, "chovatel3"), "Brno");
    EXPECT_EQ(text(doc, "chovatel4"), "602 00");
    EXPECT_EQ(text(doc, "Tiraz"), "Karmo");
    // The boxes: the vet's registration number, the testing laboratory, the owner's company id
    // (its first 8 characters, the ninth box empty); a dog has no herd row.
    EXPECT_EQ(boxes(doc, "r", 4), "0042");
    // Code 12 is padded to three digits and leaves the fourth box blank. A code of four digits,
    // tried at the end with 1234, fills all four.
    EXPECT_EQ(boxes(doc, "svu", 4), "012 ");
    EXPECT_EQ(boxes(doc, "i", 9), "12345678 ");
    EXPECT_EQ(boxes(doc, "s", 5), "     ");
    EXPECT_EQ(boxes(doc, "k", 6), "      ");
    EXPECT_EQ(text(doc, "chovatel5") + text(doc, "chovatel6"), "");

    // A herd: its stable and cadastral area with their codes; a registration number 0 prints
    // blank boxes; laboratory numbers 0 and from 1000.
    const int herd = AddHerd(s, {.owner = owner, .stableCode = "ABC1234"});
    ASSERT_TRUE(db().execute(
        Sql("UPDATE chovy SET jmenoKU = 'Lhota u Brna', kodKU = '61234' WHERE pacient = :p").bind("p", herd)));
    // The sheet takes the animal from the session, so making the herd current is enough to bring
    // in its stable and area.
    s.CurrentPatient.Id = herd;
    s.CurrentUser.UserRegNo = 0;
    ASSERT_TRUE(db().execute(Sql("UPDATE laby SET cSVU = 0 WHERE id = :id").bind("id", lab)));
    StateLabRequestPrint herdPrint(s, v);
    const ReportDocument herdDoc = herdPrint.build({});
    EXPECT_EQ(boxes(herdDoc, "r", 4), "    ");
    EXPECT_EQ(boxes(herdDoc, "svu", 4), "    ");
    // The stable code ABC1234 has seven characters and five boxes, so its last two are dropped;
    // the area code has five characters for six boxes and leaves one blank.
    EXPECT_EQ(boxes(herdDoc, "s", 5), "ABC12");
    EXPECT_EQ(boxes(herdDoc, "k", 6), "61234 ");
    EXPECT_EQ(text(herdDoc, "chovatel5"), "Stáj u lesa");
    EXPECT_EQ(text(herdDoc, "chovatel6"), "Lhota u Brna");
    ASSERT_TRUE(db().execute(Sql("UPDATE laby SET cSVU = 1234 WHERE id = :id").bind("id", lab)));
    StateLabRequestPrint bigCode(s, v);
    EXPECT_EQ(boxes(bigCode.build({}), "svu", 4), "1234");
}

TEST_F(StateLabRequestTest, TheFormPrintsWhatItShowsAndTheCaseCardTheStoredRow) {
    const int lab = AddLaboratory(s, "SVÚ Jihlava", 5);
    std::optional<ReportDocument> shown;
    open(0, [&](FormDriver& d) {
        d.child<QCheckBox>("V5")->setChecked(true);
        d.child<TFnpNumericEdit>("cena")->setValue(1234.56);
        d.type("jine", "Sérologie");
        // The click on TiskBtn opens the preview modally, so its answer must be waiting before the
        // click.
        answerPreview(shown);
        d.click("TiskBtn");
        EXPECT_FALSE(d.closed());
        // The cost as the edit shows it.
        ASSERT_TRUE(shown);
        // The form prints the text of the edit itself. A stored request goes through
        // StateLabCostText instead, which rounds to tenths, so the two routes may show different
        // text for the same cost.
        EXPECT_EQ(text(*shown, "Lcena"), d.child<TFnpNumericEdit>("cena")->text());
        EXPECT_EQ(text(*shown, "Lv5"), "- antibiogram    X");
        EXPECT_EQ(text(*shown, "Ljine"), "Sérologie");
        EXPECT_EQ(text(*shown, "Lcislo"), "20260001");
        EXPECT_EQ(text(*shown, "Ldatum"), "15.03.2026");
        ASSERT_NE(shown->find("Lplati0"), nullptr);
        // The payer is preset to 0, so its text must not be struck out although the user chose
        // nothing.
        EXPECT_FALSE(shown->find("Lplati0")->font.strikeOut);
        d.click("CancelBtn");
    });
    // Printing from the form does not save the request, and it was then cancelled.
    EXPECT_EQ(count(), 0);

    const int id = AddLabRequest(s, 20260030, 3, lab);
    // 16 is bit 4, the fifth examination, the same one that the form printed above.
    ASSERT_TRUE(db().execute(Sql("UPDATE zadanky SET vysetreni0 = 16, cena = 1234.56, plati = 1, zpplatby = -1, "
                                 "misto = 'Lhota', material = 'M', jine = 'N', text = 'T', anamnesa = 'A', "
                                 "datum = :d WHERE id = :id")
                                 .bind("d", QDateTime(QDate(2026, 2, 1), QTime(9, 0)))
                                 .bind("id", id)));
    const auto values = StoredStateLabRequestPrint(s, id);
    ASSERT_TRUE(values);
    StateLabRequestPrintValues expected;
    expected.labId = lab;
    expected.number = "20260030";
    expected.paidBy = 1;
    expected.samples = "T";
    expected.anamnesis = "A";
    // The crossing of names continues in print: the column jine becomes the note and material
    // becomes the other examination.
    expected.note = "N";
    expected.cost = " 1234,60";
    expected.paymentWay = -1;
    expected.place = "Lhota";
    expected.other = "M";
    expected.date = "01.02.2026";
    expected.testMask = 16;
    EXPECT_EQ(*values, expected);
}

}  // namespace
}  // namespace karmo
