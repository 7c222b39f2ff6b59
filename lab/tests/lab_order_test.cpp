/*
 * Checks the laboratory order from its data to its paper: the list of tests on the sheet, the text
 * template made from the ticked tests, the order form and the printed sheet. Six integer masks tie
 * these together: a test's column picks the mask, its bit the position inside it, and its box name
 * finds it again in the form and on the printout. The first two tests work on the masks alone, the
 * others on a practice fixture. Where the form is opened, a script queued beforehand plays the
 * user, and the rows of zadanky and vysledky read afterwards show what was stored.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include "core/report/preview_form.h"
#include "core/report/stamp.h"
#include "lab/lab_order.h"
#include "lab/lab_order_dialog.h"
#include "lab/lab_order_report.h"
#include "lab/tests/lab_support.h"
#include "lab/windows.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using namespace testing;

// Six masks with a single bit set: column 2 and bit 7 give {0, 0, 128, 0, 0, 0}, which is the box
// vys2_7 alone. The column indexes the masks unchecked, so it has to be 0 to 5.
LabOrderMasks loOnly(int column, int bit) {
    LabOrderMasks masks{0, 0, 0, 0, 0, 0};
    masks[size_t(column)] = 1 << bit;
    return masks;
}

// That no bit is used twice follows from counting. The used bits number 17 + 18 + 15 + 18 + 24 + 5
// = 97, there are 97 distinct box names, and together they fill the used masks exactly, so two
// tests on one bit would leave another bit unset. A test added to the sheet changes both the masks
// here and the 97.
TEST(LabOrderSheet, TheSheetHoldsEachBitOfTheSixMasksOnce) {
    // The bits each mask uses: vysetreni0 0-16, vysetreni1 0-17, vysetreni2 0-14, vysetreni3 0-17,
    // vysetreni4 0-23, vysetreni5 0-4.
    const LabOrderMasks used{(1 << 17) - 1, (1 << 18) - 1, (1 << 15) - 1, (1 << 18) - 1, (1 << 24) - 1, (1 << 5) - 1};
    QSet<QString> names;
    LabOrderMasks all{0, 0, 0, 0, 0, 0};
    for (const LabOrderTest& test : LabOrderTests()) {
        EXPECT_FALSE(names.contains(test.boxName())) << test.boxName().toStdString();
        names.insert(test.boxName());
        EXPECT_EQ(LabOrderMasksOf({test.boxName()}), loOnly(test.column, test.bit)) << test.caption.toStdString();
        all[size_t(test.column)] |= 1 << test.bit;
    }
    EXPECT_EQ(names.size(), 97);
    EXPECT_EQ(all, used);
    EXPECT_EQ(LabOrderMasksOf(names), used);
    // Names that are no test of the sheet add no bit. SabChk is a real check box of the form, the
    // one for the template result, so it must not leak into the masks.
    EXPECT_EQ(LabOrderMasksOf({"vys9_1", "SabChk"}), (LabOrderMasks{0, 0, 0, 0, 0, 0}));
}

// The template text is a function of the masks alone. A block's heading appears only when one of
// its tests is ordered, each line ends with CRLF, the last one too, and no bits give an empty
// string.
TEST(LabOrderSheet, TheTemplateTextIsWrittenBlockByBlock) {
    const QString bloodCount = "Krevní obraz\r\nHk.     = \r\nHb.     = \r\nErys.   = \r\nLeuk.   = \r\nLym.   = \r\n"
                               "Mon.   = \r\nGran.- neut. - seg.  = \r\n                    - tyč.  = \r\n"
                               "Gran.- eos.    = \r\nGran.- basof. = \r\nTrom.      = \r\nRetik.      = \r\n"
                               "Normob.  = \r\nSedim.     = \r\n";
    struct Case {
        const char* what;
        LabOrderMasks masks;
        QString text;
    };
    // The order of lines belongs to the template and not to the bit numbers. A block may also draw
    // on two masks: the basic urine case takes two bits of vysetreni4 and two of vysetreni5 and
    // puts all four lines under one heading. In the last case each bit lies above the used range
    // of its mask, for vysetreni5 bit 5 where 4 is the highest, and such bits are ignored.
    const Case cases[] = {
        {"nothing", {0, 0, 0, 0, 0, 0}, ""},
        {"ions", {1 | 1 << 7, 0, 0, 0, 0, 0}, "IONTY\r\nNatrium = \r\nLithium = \r\n"},
        {"ammonia after the liver's other lines", {0, 1 << 17 | 1, 0, 0, 0, 0},
         "JÁTRA\r\nBilirubin celkový = \r\nAmoniak = \r\n"},
        {"one cortisol sample", {0, 0, 1 << 12, 0, 0, 0}, "KORTIZOL\r\nvz.1 = \r\n"},
        {"the blood count alone", {0, 0, 0, 1 << 9, 0, 0}, bloodCount},
        {"APCR", {0, 0, 0, 1 << 17, 0, 0}, "MARKERY HYPERKOAGULACE\r\nAPCR = \r\n"},
        {"urine lines with two blanks", {0, 0, 0, 0, 1 << 8 | 1 << 18 | 1 << 6, 0},
         "MOČ KVANTITATIVNĚ\r\nGlukoza kvant. = \r\nMočovina  = \r\nKreatinin 1  = \r\n"},
        {"the basic urine block in its own order", {0, 0, 0, 0, 1 << 21 | 1 << 23, 1 << 2 | 1},
         "ZÁKLADNÍ VYŠETŘENÍ MOČI\r\nExkreční frakce Kalia = \r\nClearance kreatininu = \r\n"
         "Hamburger. sediment = \r\nMoč chemicky = \r\n"},
        {"blocks in the template's order", {1 << 13, 0, 0, 0, 0, 1 << 4},
         "METABOLISMUS GLUKÓZY\r\nGlukóza = \r\nHORMONY\r\nprogesteron = \r\n"},
        {"bits outside the sheet", {1 << 20, 1 << 30, 1 << 15, 1 << 18, 1 << 24, 1 << 5}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabOrderTemplateText(c.masks), c.text) << c.what;

    // Everything: each heading once, in the template's order, and a line per box (14 for the
    // blood count).
    LabOrderMasks all{(1 << 17) - 1, (1 << 18) - 1, (1 << 15) - 1, (1 << 18) - 1, (1 << 24) - 1, (1 << 5) - 1};
    const QStringList lines = LabOrderTemplateText(all).split("\r\n");
    // 20 headings, one line for each of the 96 boxes other than the blood count, the 14 lines of
    // the blood count, and the empty string that split leaves after the final CRLF: 131 in all.
    EXPECT_EQ(lines.size(), 20 + 96 + 14 + 1);
    EXPECT_EQ(lines.last(), "");
    // Starting at -1 makes one comparison check both presence and order: a missing heading gives
    // indexOf -1, which is not greater than any previous position.
    qsizetype previous = -1;
    for (const QString& heading : LabOrderBlockHeadings()) {
        const qsizetype at = lines.indexOf(heading);
        EXPECT_GT(at, previous) << heading.toStdString();
        previous = at;
    }
}

// The practice, owner and patient behind the form tests. The visit is on 10.03.2026 at 08:15 while
// the fixture's present is 15.03.2026 at 10:30, so a date in the form tells which of the two it
// was taken from.
class LabOrderFormTest : public ::testing::Test, protected PracticeFixture {
  protected:
    LabOrderFormTest() : PracticeFixture({.visitAt = QDateTime(QDate(2026, 3, 10), QTime(8, 15))}) {
        main.registry.addRegistered();
        SetSheetPractice(s);
        s.CurrentUser.PracticeCompanyId = "12345678";
        s.CurrentUser.PracticeVatId = "CZ12345678";
        s.CurrentUser.PracticeFax = "544 111 222";
        s.CurrentPatient.Species = "pes";
        s.CurrentPatient.Breed = "bígl";
        s.CurrentPatient.Name = "Bety";
        s.CurrentPatient.BirthDate = "12.05.2020";
        s.CurrentPatient.Sex = "fena";
    }
    // Opens the order form and lets the script act as its user; id 0 starts a new order, another
    // id loads a stored one. The script has to be queued first, because the call returns only
    // after the form has closed, so each script must also close it. The result is the saved row,
    // or nothing when the form was left without a save.
    std::optional<lab::StoredRow> open(int id, std::function<void(FormDriver&)> script) {
        AnswerNextModal(ui(), std::move(script));
        return c.windows.open(lab::LabOrder, c, {.id = id});
    }
    // The table name is put into the statement as text, since SQL cannot bind a name as a
    // parameter; the callers pass literals only.
    int count(const QString& table) { return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
    // An unknown id gives an empty Row, so first() is not reached on an empty list.
    Row request(int id) {
        const Rows found = rows("SELECT * FROM zadanky WHERE id = :id", id);
        return found.isEmpty() ? Row() : found.first();
    }
    static QString focused(FormDriver& d) { return FocusedName(d); }
    // Answers the next preview with its document.
    void answerPreview(std::optional<ReportDocument>& seen) { AnswerPreview(ui(), seen); }
    static QString text(const ReportDocument& doc, const QString& name) { return ElementText(doc, name); }
};

// One form serves all the tests in turn. As just one box may be ticked after each setBoxes, the
// call must clear the box of the round before as well as tick the new one; tickedMasks then has to
// read back the same masks.
TEST_F(LabOrderFormTest, EveryBoxOfTheFormIsItsBitOfTheSheetBothWays) {
    AddLaboratory(s, "Alfa");
    TfLaborator form(s);
    ASSERT_TRUE(form.FormShow());
    for (const LabOrderTest& test : LabOrderTests()) {
        SCOPED_TRACE(test.boxName().toStdString());
        const LabOrderMasks masks = loOnly(test.column, test.bit);
        form.setBoxes(masks);
        QStringList ticked;
        // The prefix keeps out SabChk, which is a check box too but stands for no test.
        for (const QCheckBox* box : form.findChildren<QCheckBox*>())
            if (box->isChecked() && box->objectName().startsWith("vys"))
                ticked << box->objectName();
        EXPECT_EQ(ticked, QStringList{test.boxName()});
        const auto* box = form.findChild<QCheckBox*>(test.boxName());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), test.caption);
        EXPECT_EQ(form.tickedMasks(), masks);
    }
}

// Three saves in one opened form. The first inserts the order, the next two update it, and a
// result is added by the first two only, as SabChk is unticked before the third. That leaves one
// row in zadanky and two in vysledky.
TEST_F(LabOrderFormTest, AFirstSaveMakesTheFormEditItsOrderAndEverySaveAddsATemplateResult) {
    const int lab = AddLaboratory(s, "Alfa");
    AddLaboratory(s, "Beta");
    int id = 0;
    const auto saved = open(0, [&](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Žádanka na laboratorní vyšetření");
        EXPECT_TRUE(d.child<QCheckBox>("SabChk")->isChecked());
        EXPECT_EQ(d.child<QComboBox>("ComboBox1")->currentText(), "Alfa");
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "20260001");
        // Dated now: the practice does not date new requests by the visit.
        EXPECT_EQ(d.child<QLineEdit>("datum")->text(), "15.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("cas")->text(), "10:30");
        EXPECT_EQ(d.child<QLabel>("L_Majitel")->text(), "Dvořák Petr, Dlouhá 12, 602 00 Brno");
        EXPECT_EQ(d.child<QLabel>("L_Pacient")->text(), "pes, bígl, Bety, 12.05.2020, fena");
        d.child<QCheckBox>("vys2_7")->setChecked(true);  // CK
        d.child<QCheckBox>("vys3_9")->setChecked(true);  // the blood count
        d.child<QLineEdit>("cas")->setText("09:05");
        d.click("OkBtn");
        ASSERT_EQ(ui().messageTexts(), QStringList{"Záznam byl úspěšně uložen."});
        EXPECT_FALSE(d.closed());
        // Read while the form is still open, right after the first save; at the end the same id
        // must come back from open(), which shows that the later saves inserted nothing.
        id = value("SELECT MAX(id) FROM zadanky").toInt();
        // The second save edits the order it saved, under its own number.
        d.child<QCheckBox>("vys0_0")->setChecked(true);
        d.click("OkBtn");
        EXPECT_EQ(ui().messageTexts(), (QStringList{"Záznam byl úspěšně uložen.", "Záznam byl úspěšně uložen."}));
        d.type("cislo", "20260077");
        d.child<QCheckBox>("SabChk")->setChecked(false);
        d.click("OkBtn");
        // Leaving by Escape after a save still counts as saved: open() hands back the row although
        // the last key was a cancel.
        d.press(Qt::Key_Escape);
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->id, id);
    EXPECT_EQ(count("zadanky"), 1);
    const Row z = request(id);
    EXPECT_EQ(z.value("pripad").toInt(), caseId);
    EXPECT_EQ(z.value("navsteva").toInt(), visit);
    EXPECT_EQ(z.value("cislo").toInt(), 20260077);
    EXPECT_EQ(z.value("kod").toString(), "Žádanka na lab. vyšetření");
    EXPECT_EQ(z.value("lab_id").toInt(), lab);
    EXPECT_EQ(z.value("typ").toInt(), 2);
    EXPECT_EQ(z.value("vysetreni0").toInt(), 1);
    EXPECT_EQ(z.value("vysetreni2").toInt(), 1 << 7);
    EXPECT_EQ(z.value("vysetreni3").toInt(), 1 << 9);
    for (const char* zero : {"vysetreni1", "vysetreni4", "vysetreni5", "bse", "cena", "poslat"})
        EXPECT_EQ(z.value(zero).toDouble(), 0) << zero;
    // These three hold -1 in an order from this form, unlike the fields above, which hold 0.
    for (const char* none : {"duvod", "plati", "zpplatby"})
        EXPECT_EQ(z.value(none).toInt(), -1) << none;
    for (const char* empty : {"jine", "platce", "material", "ovs", "poslats", "misto", "anamnesa", "text"})
        EXPECT_EQ(z.value(empty).toString(), "") << empty;
    // Date and time come from two separate fields: the date stayed as proposed, and the typed
    // 09:05 replaced the proposed 10:30.
    EXPECT_EQ(z.value("datum").toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(9, 5)));

    // Two saves with the template box ticked, two results tied to the order.
    const Rows results = rows("SELECT * FROM vysledky ORDER BY id");
    ASSERT_EQ(results.size(), 2);
    for (const Row& r : results) {
        EXPECT_EQ(r.value("zadanka").toInt(), id);
        EXPECT_EQ(r.value("pripad").toInt(), caseId);
        EXPECT_EQ(r.value("navsteva").toInt(), visit);
        EXPECT_EQ(r.value("pacient").toInt(), patient);
        EXPECT_EQ(r.value("nazev").toString(), "Žádanka na lab. vyšetření");
        EXPECT_EQ(r.value("datum").toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(9, 5)));
    }
    // Each result keeps the text of its own save. The first has CK and the blood count; the second
    // also has Natrium, ticked in between, and does not rewrite the first.
    EXPECT_EQ(results[0].value("text").toString(), LabOrderTemplateText({0, 0, 1 << 7, 1 << 9, 0, 0}));
    EXPECT_EQ(results[1].value("text").toString(), LabOrderTemplateText({1, 0, 1 << 7, 1 << 9, 0, 0}));
    EXPECT_TRUE(results[1].value("text").toString().startsWith("IONTY\r\nNatrium = \r\nMYOKARD\r\nCK = \r\n"));
}

TEST_F(LabOrderFormTest, ANewOrderWithNothingTickedAndNoLaboratoryDefined) {
    // With this setting a new order takes its date and time from the visit; the test before, which
    // leaves the setting alone, gets the present moment.
    s.Settings.ConfigBits = 1;
    const auto saved = open(0, [&](FormDriver& d) {
        EXPECT_EQ(d.child<QComboBox>("ComboBox1")->currentText(), "Neni nadefinovaná žádná laboratoř!");
        // Dated by the visit.
        EXPECT_EQ(d.child<QLineEdit>("datum")->text(), "10.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("cas")->text(), "08:15");
        d.click("OkBtn");
        d.click("StornoBtn");
    });
    ASSERT_TRUE(saved);
    const Row z = request(saved->id);
    // The placeholder entry counts as a choice and is stored as 0, so an order can be saved in a
    // practice without laboratories. An empty selection is another matter and is refused, as the
    // next test shows.
    EXPECT_EQ(z.value("lab_id").toInt(), 0);
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(z.value(QStringLiteral("vysetreni%1").arg(n)).toInt(), 0);
    // SabChk is ticked by default, so even an order without tests adds a result, with an empty
    // text.
    EXPECT_EQ(value("SELECT text FROM vysledky").toString(), "");
    EXPECT_EQ(count("vysledky"), 1);
}

TEST_F(LabOrderFormTest, AStoredOrderLoadsItsOwnValuesAlsoWhenItsLaboratoryIsGone) {
    AddLaboratory(s, "Alfa");
    // 999 is the id of no laboratory. The masks and a fixed date need the UPDATE below, as the
    // helper sets no masks and dates the row by the database clock.
    const int order = AddLabRequest(s, 20260042, 2, 999, "Žádanka na lab. vyšetření");
    ASSERT_TRUE(db().execute(Sql("UPDATE zadanky SET vysetreni2 = :m2, vysetreni4 = :m4, datum = :d WHERE id = :id")
                                 .bind("m2", 1 << 7)
                                 .bind("m4", 1 << 23)
                                 .bind("d", QDateTime(QDate(2026, 2, 3), QTime(14, 40)))
                                 .bind("id", order)));
    const auto saved = open(order, [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "20260042");
        EXPECT_EQ(d.child<QLineEdit>("datum")->text(), "03.02.2026");
        EXPECT_EQ(d.child<QLineEdit>("cas")->text(), "14:40");
        EXPECT_TRUE(d.child<QCheckBox>("vys2_7")->isChecked());  // CK
        EXPECT_TRUE(d.child<QCheckBox>("vys4_23")->isChecked());
        // The missing laboratory leaves the list with nothing selected instead of falling back to
        // Alfa; otherwise a plain save would quietly move the order to another laboratory.
        EXPECT_EQ(d.child<QComboBox>("ComboBox1")->currentIndex(), -1);
        // Nothing is written over the order until a laboratory is chosen, and nothing printed.
        d.click("OkBtn");
        EXPECT_EQ(ui().messageTexts(), QStringList{"Vyberte laboratoř!"});
        EXPECT_EQ(focused(d), "ComboBox1");
        d.click("TiskBtn");
        EXPECT_EQ(ui().messageTexts().last(), "Vyberte nejdříve laboratoř!");
        d.click("StornoBtn");
    });
    // Nothing was saved in this run, so nothing comes back, even though the form showed an
    // existing order.
    EXPECT_FALSE(saved);
    EXPECT_EQ(request(order).value("lab_id").toInt(), 999);
    EXPECT_EQ(count("vysledky"), 0);
}

TEST_F(LabOrderFormTest, ANumberAnotherRequestHasIsRefusedAndAGoneOrderIsSaid) {
    AddLaboratory(s, "Alfa");
    // Kind 3, whereas this form stores typ 2: a number is taken as soon as a request of any kind
    // has it.
    AddLabRequest(s, 20260005, 3);
    open(0, [&](FormDriver& d) {
        d.type("cislo", "20260005");
        d.click("OkBtn");
        EXPECT_EQ(ui().messageTexts(), QStringList{"Toto číslo žádanky již bylo použito.\r\nZvolte jiné (další)."});
        EXPECT_EQ(focused(d), "cislo");
        d.click("StornoBtn");
    });
    EXPECT_EQ(count("zadanky"), 1);
    EXPECT_EQ(count("vysledky"), 0);

    // An order another workstation deleted while the form was open.
    const int order = AddLabRequest(s, 20260006, 2);
    // Messages pile up over the whole test, so the refusal above has to go before the next exact
    // comparison.
    ui().messages.clear();
    open(order, [&](FormDriver& d) {
        ASSERT_TRUE(db().execute(Sql("DELETE FROM zadanky WHERE id = :id").bind("id", order)));
        // The order was stored with laboratory 0, and a save without a choice stops at the
        // laboratory check. Choosing one lets the save get as far as the deleted row.
        d.child<QComboBox>("ComboBox1")->setCurrentIndex(0);
        d.click("OkBtn");
        EXPECT_EQ(ui().messageTexts(), QStringList{"Záznam již v databázi neexistuje."});
        EXPECT_FALSE(d.closed());
        d.click("StornoBtn");
    });
    // The result depends on the order being written: when the update finds no row, no template
    // result is left behind pointing to a missing order.
    EXPECT_EQ(count("vysledky"), 0);
}

// Prints twice: from the open form with nothing ticked, then from values given directly, where the
// ordered tests must stand out and the blocks of laboratory, practice, owner and patient are
// filled.
TEST_F(LabOrderFormTest, ThePrintMarksTheOrderedTestsOfTheWholeSheet) {
    AddLaboratory(s, "Alfa");
    // Printed right after showing: the proposed number, the date, no mark.
    std::optional<ReportDocument> shown;
    open(0, [&](FormDriver& d) {
        // Queued from inside the script, when the form itself is already running, so that it meets
        // the preview. It casts the dialog to the preview class and would not suit another window.
        answerPreview(shown);
        d.click("TiskBtn");
        d.click("StornoBtn");
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->pageCount(), 1);
    EXPECT_EQ(text(*shown, "Lcislo"), "20260001");
    EXPECT_EQ(text(*shown, "Ldatum"), "15.03.2026");
    EXPECT_EQ(text(*shown, "Llab1"), "Alfa");
    // U+00D7, the multiplication sign, is the mark of an ordered test; joining the texts searches
    // the whole sheet at once.
    EXPECT_FALSE(shown->texts().join("|").contains(QChar(0x00D7)));
    int labels = 0;
    for (const LabOrderTest& test : LabOrderTests()) {
        const ReportElement* e = shown->find(test.boxName());
        ASSERT_NE(e, nullptr) << test.boxName().toStdString();
        EXPECT_EQ(e->text, LabOrderSheetLabel(test, false));
        EXPECT_FALSE(e->font.bold);
        ++labels;
    }
    EXPECT_EQ(labels, 97);
    for (const char* heading : {"    SÉRUM", "HEPATITIDY", "MOČ", "KVANTITATIVNĚ", "(odběr jako na KO)", "IONTY", "HORMONY"})
        EXPECT_TRUE(shown->texts().contains(heading)) << heading;

    // Ordered tests: the second character becomes the mark, the label bold.
    const int lab = AddLaboratory(s, "  Gama lab", 0, "Nádražní 5", "602 00 Brno", "tel. 5");
    s.CurrentOwner.CompanyId = "11223344";
    s.CurrentOwner.VatId = "CZ11223344";
    // The masks order vys0_0, vys0_13, vys2_7 and vys5_4, the four marked boxes of the table
    // below; the last value asks for no stamp.
    LabOrderSheetPrint print(s, {"20260009", "01.03.2026", lab, {1 | 1 << 13, 0, 1 << 7, 0, 0, 1 << 4}, false});
    const ReportDocument doc = print.build({});
    struct Mark {
        const char* box;
        QString text;
        bool bold;
    };
    // The mark replaces a blank and inserts nothing, so labels keep their length: "   Natrium"
    // becomes " × Natrium". The label of Glukóza has only two blanks in front, and there the mark
    // touches the name.
    const Mark marks[] = {{"vys0_0", QString(" ") + QChar(0x00D7) + " Natrium", true},
                          {"vys0_13", QString(" ") + QChar(0x00D7) + "Glukóza", true},
                          {"vys2_7", QString(" ") + QChar(0x00D7) + " CK", true},
                          {"vys5_4", QString(" ") + QChar(0x00D7) + " progesteron", true},
                          {"vys0_1", "   Kalium", false},
                          {"vys0_14", "   Fruktosamin", false}};
    for (const Mark& m : marks) {
        const ReportElement* e = doc.find(m.box);
        ASSERT_NE(e, nullptr) << m.box;
        EXPECT_EQ(e->text, m.text) << m.box;
        EXPECT_EQ(e->font.bold, m.bold) << m.box;
    }
    EXPECT_EQ(text(doc, "Llab1"), "Gama lab");
    EXPECT_EQ(text(doc, "Llab2"), "Nádražní 5");
    EXPECT_EQ(text(doc, "Llab4"), "tel. 5");
    EXPECT_EQ(text(doc, "Ldoktor1"), "Veterina Lhota");
    // One line joined from the second street line and the town.
    EXPECT_EQ(text(doc, "Ldoktor3"), "budova B Lhota");
    EXPECT_EQ(text(doc, "Lico"), "12345678");
    EXPECT_EQ(text(doc, "Ldic"), "CZ12345678");
    EXPECT_EQ(text(doc, "Ltel"), "777 111 222");
    EXPECT_EQ(text(doc, "Lfax"), "544 111 222");
    // The two numbers follow the address only when the owner has them; the next test sets none and
    // its line ends with the town.
    EXPECT_EQ(text(doc, "Lmajitel"), "Dvořák Petr, Dlouhá 12, 602 00 Brno, IČ: 11223344, DIČ: CZ11223344");
    EXPECT_EQ(text(doc, "Lpacient"), "pes, bígl, Bety, 12.05.2020, fena");
    EXPECT_EQ(text(doc, "Tiraz"), "Karmo");
}

// The way to paper without the form: the values are read from the stored row, then printed. The
// stamp needs both the request for it and the picture file, so the test builds the sheet with the
// file missing, with both, and with the request withdrawn.
TEST_F(LabOrderFormTest, AStoredOrderPrintsFromItsRowWithTheStampWhenThePracticeHasOne) {
    const int order = AddLabRequest(s, 20260011, 2, 12345);
    ASSERT_TRUE(db().execute(Sql("UPDATE zadanky SET vysetreni1 = 8, datum = :d WHERE id = :id")
                                 .bind("d", QDateTime(QDate(2026, 1, 7), QTime(7, 0)))
                                 .bind("id", order)));
    const auto values = StoredLabOrderPrint(s, order, true);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->number, "20260011");
    EXPECT_EQ(values->date, "07.01.2026");
    // The stored 8 is 1 << 3 in vysetreni1, that is the box vys1_3, whose mark is looked for
    // below.
    EXPECT_EQ(values->masks, (LabOrderMasks{0, 8, 0, 0, 0, 0}));
    // A removed laboratory leaves the block empty; no stamp picture, no stamp and no message.
    LabOrderSheetPrint stampless(s, *values);
    const ReportDocument without = stampless.build({});
    for (const char* line : {"Llab1", "Llab2", "Llab3", "Llab4"})
        EXPECT_EQ(text(without, line), "") << line;
    EXPECT_EQ(without.find("razitko"), nullptr);
    EXPECT_TRUE(text(without, "vys1_3").contains(QChar(0x00D7)));
    EXPECT_EQ(text(without, "Lmajitel"), "Dvořák Petr, Dlouhá 12, 602 00 Brno");

    // Saving an image does not create folders, so the one for the picture has to exist first.
    QDir().mkpath(t.paths().templatesFolder());
    QImage stamp(40, 20, QImage::Format_RGB32);
    stamp.fill(Qt::blue);
    ASSERT_TRUE(stamp.save(StampPicturePath(t.paths()), "JPG"));
    // A new print object from the same values; the only thing that changed is the file on the
    // disk.
    LabOrderSheetPrint stamped(s, *values);
    EXPECT_NE(stamped.build({}).find("razitko"), nullptr);
    LabOrderPrintValues unasked = *values;
    unasked.stamp = false;
    LabOrderSheetPrint plain(s, unasked);
    EXPECT_EQ(plain.build({}).find("razitko"), nullptr);
    EXPECT_TRUE(ui().messages.isEmpty());

    // An id without a row gives no values and tells the user. This comes after the check for no
    // messages, so the one found here belongs to this call.
    EXPECT_FALSE(StoredLabOrderPrint(s, order + 100, false));
    EXPECT_EQ(ui().messageTexts(), QStringList{"Záznam již v databázi neexistuje."});
}

}  // namespace
}  // namespace karmo
