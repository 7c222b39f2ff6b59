/*
 * Tests the herd order from its text helpers through the form to the database and the printed
 * report. The fixture sets up a practice with a patient and a visit, and the form tests queue a
 * script that drives the modal dialog while it is open. Orders travel as one request value: saved,
 * loaded into the form, saved from it and read back for comparison. The form's examination boxes
 * are held as bits of four masks, its ten free texts as one string with bars, and both appear
 * again as marks and texts in the print.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>

#include "core/grid/data_grid.h"
#include "core/grid/numeric_edit.h"
#include "core/report/preview_form.h"
#include "lab/herd_order.h"
#include "lab/herd_order_dialog.h"
#include "lab/herd_order_report.h"
#include "lab/state_lab.h"
#include "lab/tests/lab_support.h"
#include "lab/windows.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using namespace testing;

TEST(HerdOrderLists, FreeTextsAndTheSampleCells) {
    const QStringList ten = {"a", "", "c", "d", "", "", "g", "", "", "j"};
    // Each of the ten texts is followed by a bar, the last one too, so empty texts keep their
    // place: "a", "", "c" becomes "a||c|".
    EXPECT_EQ(HerdOrderFreeTexts(ten), "a||c|d|||g|||j|");
    EXPECT_EQ(SplitHerdOrderFreeTexts(HerdOrderFreeTexts(ten)), ten);
    // Missing pieces are empty; a stored "|" inside a text shifts the following ones.
    EXPECT_EQ(SplitHerdOrderFreeTexts("x|y"), QStringList({"x", "y", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(SplitHerdOrderFreeTexts("a|b|c|").mid(0, 3), QStringList({"a", "b", "c"}));
    EXPECT_EQ(SplitHerdOrderFreeTexts("").size(), 10);
    // The bar separates the stored texts and has no escape, so a text containing one is refused.
    EXPECT_FALSE(IsHerdOrderFreeTextValid("a|b"));
    EXPECT_TRUE(IsHerdOrderFreeTextValid("amoxicilin"));

    struct Case {
        HerdListAnimal animal;
        QStringList cells;
    };
    // The fifth cell is empty in each case, even where the animal carries a note such as "pozn.";
    // the note is only used when the identification is missing.
    const Case cases[] = {
        // A herd animal: its identification, kind, sex and birth month.
        {{"CZ123", "kráva", "samice", QDate(2021, 4, 7), "pozn."}, {"CZ123", "kráva", "samice", "nar. 04/2021", ""}},
        // Without identification the fifth column (the note, or a patient's name) stands in.
        {{"", "pes", "samec", QDate(2020, 12, 31), "Rex"}, {"Rex", "pes", "samec", "nar. 12/2020", ""}},
        // An unknown birth date reads as the calendar's day zero.
        {{"CZ9", "ovce", "", QDate(), ""}, {"CZ9", "ovce", "", "nar. 12/1899", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HerdSampleCells(c.animal), c.cells) << c.cells.join(",").toStdString();

    // The print's five columns: 50 lines each, every cell followed by CR LF; the fiftieth empty.
    QList<QStringList> rows;
    // 49 rows are what the list can hold, one fewer than the 50 lines of a printed column, so the
    // padding shows even with a full list.
    for (int i = 1; i <= 49; ++i)
        rows << QStringList{QString("id%1").arg(i), "k", "s", "nar. 01/2020", ""};
    const QStringList columns = HerdSampleColumnTexts(rows);
    ASSERT_EQ(columns.size(), 5);
    EXPECT_EQ(columns[0].count("\r\n"), 50);
    EXPECT_TRUE(columns[0].startsWith("id1\r\nid2\r\n"));
    EXPECT_TRUE(columns[0].endsWith("id49\r\n\r\n"));
    EXPECT_EQ(columns[4], QString("\r\n").repeated(50));
    // Without rows each column still has its 50 line ends, which keeps the columns the same
    // height.
    EXPECT_EQ(HerdSampleColumnTexts({}).value(2), QString("\r\n").repeated(50));
}

// Common ground for the form and print tests: it opens the order window under a script and turns
// report elements into short strings that can be compared at a glance.
class HerdOrderTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // The registration number 42 is shorter than the four boxes it is printed in, so the print
    // test can see it filled up to 0042.
    HerdOrderTest() : PracticeFixture({.visitAt = QDateTime(QDate(2026, 3, 10), QTime(8, 15))}) {
        main.registry.addRegistered();
        SetSheetPractice(s);
        s.CurrentUser.UserRegNo = 42;
    }
    // The script has to be queued before the window opens, because opening runs the dialog and
    // returns only after it has closed. Id 0 starts a new order. The result is empty when the
    // dialog was cancelled.
    std::optional<lab::StoredRow> open(int id, std::function<void(FormDriver&)> script) {
        AnswerNextModal(ui(), std::move(script));
        return c.windows.open(lab::VetLabOrder, c, {.id = id});
    }
    static QString focused(FormDriver& d) { return FocusedName(d); }
    void answerPreview(std::optional<ReportDocument>& seen) { AnswerPreview(ui(), seen); }
    // Page numbers count from 1 here: the list page is asked for as 2, although it is
    // doc.pages[1].
    static QString text(const ReportDocument& doc, const QString& name, int page = 0) {
        return ElementText(doc, name, page);
    }
    // Gives one place to each element from first to last, with "." for an empty one, so a wrong
    // mark shows by its position: p0 to p3 with only p3 marked reads "...x".
    static QString marks(const ReportDocument& doc, const QString& prefix, int first, int last) {
        QString all;
        for (int i = first; i <= last; ++i)
            all += text(doc, prefix + QString::number(i)).isEmpty() ? "." : text(doc, prefix + QString::number(i));
        return all;
    }
    // Joins the single character boxes name.1 to name.count. No placeholder is put in for an empty
    // text, so a blank box shows up only if the report puts a space there.
    static QString boxes(const ReportDocument& doc, const QString& name, int count) {
        QString all;
        for (int i = 1; i <= count; ++i)
            all += text(doc, name + "." + QString::number(i));
        return all;
    }
    // An order with its fields filled in, so that one lost on the way makes the comparison fail.
    // The double quotes and the line break are there because they must come back unchanged from
    // the database and the form.
    static StateLabRequest fullOrder(int labId) {
        StateLabRequest q;
        q.number = 20260005;
        q.labId = labId;
        q.masks = {kHerdOrderTestBits, kHerdOrderTestBits, kHerdOrderMaterialBits, kHerdOrderExtraBits};
        q.jine = HerdOrderFreeTexts({"amoxicilin", "2. řádek", "Q", "Chlamydie", "Fe", "Zn", "Cu", "Se", "pH", "ketony"});
        q.duvod = 8;
        q.plati = 3;
        q.platce = R"(Obec "Lhota")";
        q.material = R"(seno "balík")";
        q.bse = 1;
        q.zpplatby = 2;
        q.cena = 1250.5;
        // 15 is 1 + 2 + 4 + 8, all four recipient boxes.
        q.poslat = 15;
        q.ovs = R"(KVS "Brno")";
        q.poslats = "Ing. Novák";
        q.misto = "Lhota";
        q.datum = QDate(2026, 3, 9);
        q.text = "Krev \"EDTA\"\n20 vzorků";
        q.anamnesa = "Potraty";
        return q;
    }
};

TEST_F(HerdOrderTest, EveryFieldAndBitSurvivesASaveAndAReloadThroughTheForm) {
    const int lab = AddLaboratory(s, "SVÚ Jihlava");
    const StateLabRequest full = fullOrder(lab);
    // Each case is stored, loaded by the form, saved from it unchanged and read back.
    struct Case {
        const char* what;
        StateLabRequest order;
    };
    // For the radio groups -1 means that nothing is chosen, while 0 is the first choice. The
    // "single" case uses 0, so the two cannot be confused without a failure.
    StateLabRequest none = full;
    none.masks = {0, 0, 0, 0};
    none.jine = HerdOrderFreeTexts({});
    none.duvod = -1;
    none.plati = -1;
    none.zpplatby = -1;
    none.bse = 0;
    none.poslat = 0;
    none.cena = 0;
    StateLabRequest single = none;
    // One box in each mask: bit 23 is V24, bit 0 is b1, bit 11 is m12 and bit 5 of the last mask
    // is b28, mostly the upper ends of their ranges.
    single.masks = {1 << 23, 1 << 0, 1 << 11, 1 << 5};
    single.poslat = 2;
    single.duvod = 0;
    single.plati = 0;
    single.zpplatby = 0;
    StateLabRequest high = single;
    // The boxes reach up to bits 23, 23, 11 and 5. So 1 << 24 | 1 comes back as 1, -1 as the
    // lowest 24 bits, 1 << 12 | 2 as 2 and 1 << 6 | 4 as 4.
    high.masks = {1 << 24 | 1, -1, 1 << 12 | 2, 1 << 6 | 4};  // bits beyond the form are dropped
    const Case cases[] = {{"all", full}, {"none", none}, {"single", single}, {"high", high}};
    int number = 20260100;
    // This c hides the fixture's member of the same name within the loop; open() is a member
    // function and still uses the fixture's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StateLabRequest stored = c.order;
        // Each case needs a number of its own, since a number already used by another order is
        // refused.
        stored.number = ++number;
        const RequestSaveResult saved = SaveStateLabRequest(s, StateLabKind::HerdOrder, stored);
        ASSERT_EQ(saved.outcome, RequestSave::Saved);
        const auto again = open(saved.id, [&](FormDriver& d) {
            // The payer's field is shown only for payment choice 3, yet its text must survive in
            // the other cases too, where the field is hidden.
            EXPECT_EQ(d.child<QLineEdit>("platce")->isVisibleTo(&d.form()), stored.plati == 3);
            d.click("UlozitBtn");
            EXPECT_TRUE(d.closed());
        });
        ASSERT_TRUE(again);
        EXPECT_EQ(again->id, saved.id);
        // Only the id and the masks may differ from what was stored: the id is given by the save,
        // and the form gives back just the bits it has boxes for.
        StateLabRequest expected = stored;
        expected.id = saved.id;
        expected.masks = {stored.masks[0] & kHerdOrderTestBits, stored.masks[1] & kHerdOrderTestBits,
                          stored.masks[2] & kHerdOrderMaterialBits, stored.masks[3] & kHerdOrderExtraBits};
        const auto read = ReadStateLabRequest(s, saved.id);
        // The result has two levels, and both must hold a value before the order inside can be
        // compared.
        ASSERT_TRUE(read && read->has_value());
        EXPECT_EQ(**read, expected);
    }
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join("; ").toStdString();
}

// Ticks one box at a time and reads the request straight from the form. Two boxes sharing a bit,
// or one box setting two, would go unnoticed in a test that ticks them all together.
TEST_F(HerdOrderTest, EachBoxOfTheFormKeepsItsOwnBit) {
    TfObjVetVys form(s);
    ASSERT_TRUE(form.FormShow());
    // box, mask (0..3 the examination masks, 4 the recipients), bit
    struct Box {
        QString name;
        int mask;
        int bit;
    };
    QList<Box> all;
    for (int i = 1; i <= 24; ++i) {
        all << Box{QString("V%1").arg(i), 0, i - 1} << Box{QString("b%1").arg(i), 1, i - 1};
    }
    for (int i = 1; i <= 12; ++i)
        all << Box{QString("m%1").arg(i), 2, i - 1};
    // The last mask is shared by both groups of boxes: V25 and V26 take bits 0 and 1, b25 to b28
    // take bits 2 to 5, so b25 is 25 - 23 = 2.
    all << Box{"V25", 3, 0} << Box{"V26", 3, 1};
    for (int i = 25; i <= 28; ++i)
        all << Box{QString("b%1").arg(i), 3, i - 23};
    for (int i = 1; i <= 4; ++i)
        all << Box{QString("poslat%1").arg(i), 4, i - 1};
    for (const Box& b : all) {
        auto* box = form.findChild<QCheckBox*>(b.name);
        ASSERT_NE(box, nullptr) << b.name.toStdString();
        box->setChecked(true);
        const StateLabRequest r = form.request();
        const int got[] = {r.masks[0], r.masks[1], r.masks[2], r.masks[3], r.poslat};
        // The other four values must be 0 as well. For m3 the expected values are 0, 0, 4, 0, 0.
        for (int m = 0; m < 5; ++m)
            EXPECT_EQ(got[m], m == b.mask ? 1 << b.bit : 0) << b.name.toStdString() << " mask " << m;
        // The box is cleared again so that the next one starts from empty masks.
        box->setChecked(false);
    }
}

TEST_F(HerdOrderTest, ANewOrderWithItsPresetsRefusesAUsedNumberAndABarInAFreeText) {
    AddLaboratory(s, "SVÚ Jihlava");
    // Occupies 20260001, so the form must propose 20260002, and typing the first number again must
    // be refused.
    const int used = AddLabRequest(s, 20260001, 3);
    (void)used;
    const auto saved = open(0, [&](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Objednávka veterinárního vyšetření");
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "20260002");
        // The preset date is not the day of the visit, which the fixture puts on 10.03.2026.
        EXPECT_EQ(d.child<QLineEdit>("datum")->text(), "15.03.2026");
        EXPECT_FALSE(d.child<QCheckBox>("ChkBox")->isChecked());
        for (const char* radio : {"duvod0", "Plati0", "Plati3", "zpplatby0"})
            EXPECT_FALSE(d.child<QRadioButton>(radio)->isChecked()) << radio;
        EXPECT_FALSE(d.child<QLineEdit>("platce")->isVisibleTo(&d.form()));
        EXPECT_EQ(focused(d), "ComboBox1");
        d.child<QRadioButton>("Plati3")->setChecked(true);
        EXPECT_TRUE(d.child<QLineEdit>("platce")->isVisibleTo(&d.form()));
        d.type("platce", "obec");
        // The bar is dropped while typing and the rest of the text is kept, so it cannot reach the
        // stored string, where it would shift the texts after it.
        d.type("Edit3", "Chla|mydie");
        EXPECT_EQ(d.child<QLineEdit>("Edit3")->text(), "Chlamydie");
        d.child<QCheckBox>("V25")->setChecked(true);
        d.type("OVS", R"(KVS "Brno")");
        d.child<QPlainTextEdit>("Memo1")->setFocus();
        d.type("cislo", "20260001");
        d.click("UlozitBtn");
        // The refusal leaves the form open and puts the cursor into the number, so the user can
        // correct it without losing the other entries.
        EXPECT_EQ(ui().messageTexts(), QStringList{"Toto číslo žádanky již bylo použito.\r\nZvolte jiné (další)."});
        EXPECT_EQ(focused(d), "cislo");
        EXPECT_FALSE(d.closed());
        d.type("cislo", "20260002");
        d.press("Memo2", Qt::Key_F1);
        d.click("UlozitBtn");
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(saved);
    const auto read = ReadStateLabRequest(s, saved->id);
    ASSERT_TRUE(read && read->has_value());
    const StateLabRequest& r = **read;
    EXPECT_EQ(r.number, 20260002);
    EXPECT_EQ(r.plati, 3);
    EXPECT_EQ(r.platce, "obec");
    // Edit3 is the third text: two empty pieces come before it and seven after it, each with its
    // bar.
    EXPECT_EQ(r.jine, "||Chlamydie||||||||");
    EXPECT_EQ(r.masks[3], 1);
    EXPECT_EQ(r.ovs, R"(KVS "Brno")");
    EXPECT_EQ(r.duvod, -1);
    EXPECT_EQ(r.zpplatby, -1);
    EXPECT_EQ(r.datum, QDate(2026, 3, 15));
    // The row is read directly to check columns that the request value does not show, such as the
    // link to the case and the visit.
    const Rows row = rows("SELECT kod, typ, pripad, navsteva, vysetreni4, vysetreni5 FROM zadanky WHERE id = :id",
                          saved->id);
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0].value("kod").toString(), "OBJEDNÁVKA LABORATORNÍHO VYŠETŘENÍ");
    EXPECT_EQ(row[0].value("typ").toInt(), 1);
    EXPECT_EQ(row[0].value("pripad").toInt(), caseId);
    EXPECT_EQ(row[0].value("navsteva").toInt(), visit);
    // toInt() turns NULL into 0 as well, so either content of the two columns passes.
    EXPECT_EQ(row[0].value("vysetreni4").toInt() + row[0].value("vysetreni5").toInt(), 0);
}

TEST_F(HerdOrderTest, AnOrderWhoseLaboratoryIsGoneLoadsItsOwnValuesAndAsksForALaboratory) {
    AddLaboratory(s, "Alfa");
    // 999 is meant as the id of no laboratory; the list offers only "Alfa". The form must not
    // choose that one silently in its place.
    StateLabRequest q = fullOrder(999);
    const RequestSaveResult saved = SaveStateLabRequest(s, StateLabKind::HerdOrder, q);
    ASSERT_EQ(saved.outcome, RequestSave::Saved);
    const auto result = open(saved.id, [&](FormDriver& d) {
        EXPECT_EQ(d.child<QComboBox>("ComboBox1")->currentIndex(), -1);
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "20260005");
        EXPECT_TRUE(d.child<QRadioButton>("duvod8")->isChecked());
        EXPECT_TRUE(d.child<QRadioButton>("Plati3")->isChecked());
        EXPECT_TRUE(d.child<QRadioButton>("zpplatby2")->isChecked());
        EXPECT_EQ(d.child<QLineEdit>("platce")->text(), R"(Obec "Lhota")");
        EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "amoxicilin");
        EXPECT_EQ(d.child<QLineEdit>("Edit10")->text(), "ketony");
        EXPECT_TRUE(d.child<QCheckBox>("BSE")->isChecked());
        EXPECT_TRUE(d.child<QCheckBox>("b28")->isChecked());
        EXPECT_EQ(d.child<TFnpNumericEdit>("cena")->value(), 1250.5);
        EXPECT_EQ(d.child<QPlainTextEdit>("Memo2")->toPlainText(), "Potraty");
        EXPECT_EQ(d.child<QLineEdit>("datum")->text(), "09.03.2026");
        // Saving stops at the missing laboratory before anything is written, which the read after
        // the cancel confirms: the order still has laboratory 999.
        d.click("UlozitBtn");
        EXPECT_EQ(ui().messageTexts(), QStringList{"Vyberte laboratoř."});
        EXPECT_FALSE(d.closed());
        d.click("CancelBtn");
    });
    EXPECT_FALSE(result);
    const auto read = ReadStateLabRequest(s, saved.id);
    ASSERT_TRUE(read && read->has_value());
    EXPECT_EQ((*read)->labId, 999);

    // An order deleted meanwhile is not written again.
    ui().messages.clear();
    AddLaboratory(s, "Beta");
    open(saved.id, [&](FormDriver& d) {
        // A laboratory has to be chosen first, otherwise the save would stop at the earlier
        // message and never find out that the row is gone.
        d.child<QComboBox>("ComboBox1")->setCurrentIndex(0);
        // The order is deleted while its form is open. The save must then report it and keep the
        // form, and the final count of 0 shows that no new row was inserted.
        ASSERT_TRUE(db().execute(Sql("DELETE FROM zadanky WHERE id = :id").bind("id", saved.id)));
        d.click("UlozitBtn");
        EXPECT_EQ(ui().messageTexts(), QStringList{"Záznam již v databázi neexistuje."});
        EXPECT_FALSE(d.closed());
        d.click("CancelBtn");
    });
    EXPECT_EQ(value("SELECT COUNT(*) FROM zadanky").toInt(), 0);
}

TEST_F(HerdOrderTest, TheSampleListTakesTheHerdOrThePatient) {
    const int herd = AddHerd(s, {.owner = owner});
    // 52 animals present and one removed; identification order is not the insertion order.
    for (int i = 52; i >= 1; --i)
        AddHerdAnimal(s, {.herd = herd, .number = QString::number(i), .ident = QString("CZ%1").arg(i, 3, 10, QChar('0')),
                          .animal = "kráva", .sex = "samice"});
    // CZ000 would sort before all the others, so if removed animals were listed it would take the
    // first row.
    const int removed = AddHerdAnimal(s, {.herd = herd, .ident = "CZ000", .animal = "býk"});
    ASSERT_TRUE(db().execute(Sql("UPDATE chovypopis SET vyrazeno = CURRENT_TIMESTAMP WHERE id = :id").bind("id", removed)));
    // Only CZ002 gets a birth date. The first two sample rows then show an unknown date and a
    // known one next to each other.
    ASSERT_TRUE(db().execute(Sql("UPDATE chovypopis SET dtnar = :d WHERE pacient = :p AND ident = 'CZ002'")
                                 .bind("d", QDateTime(QDate(2022, 5, 3), QTime(0, 0)))
                                 .bind("p", herd)));
    selectPatient(herd);
    TfObjVetVys form(s);
    ASSERT_TRUE(form.FormShow());
    FormDriver d(form);
    auto* list = d.child<TFDataGrid>("zvirata");
    auto* herdList = d.child<TFDataGrid>("DBGrid1");
    // The 50 rows are a header and 49 lines for samples. cell() takes the column first, then the
    // row: row 1 is current and shows ">" in place of its number.
    EXPECT_EQ(list->rowCount(), 50);
    EXPECT_EQ(list->cell(0, 1), ">");
    EXPECT_EQ(list->cell(0, 2), "2");
    EXPECT_EQ(list->cell(0, 49), "49");
    EXPECT_EQ(herdList->rowCount(), 53);
    EXPECT_EQ(herdList->cell(0, 0), "identifikace zvířete");
    EXPECT_EQ(herdList->cell(0, 1), "CZ001");

    d.click("VzorkyBtn");
    EXPECT_EQ(d.child<QStackedWidget>("lower")->currentWidget()->objectName(), "panel");
    // The herd has 52 animals for 49 lines, so CZ050 to CZ052 are left out of the list.
    form.VsechnaClick();
    const QList<QStringList> rows = form.sampleRows();
    ASSERT_EQ(rows.size(), 49);
    EXPECT_EQ(rows[0], QStringList({"CZ001", "kráva", "samice", "nar. 12/1899", ""}));
    EXPECT_EQ(rows[1], QStringList({"CZ002", "kráva", "samice", "nar. 05/2022", ""}));
    EXPECT_EQ(rows[48][0], "CZ049");

    // One animal into the current row; the marker follows the row, neither grid moves on.
    list->setCurrentCell(2, 5);
    EXPECT_EQ(list->cell(0, 5), ">");
    EXPECT_EQ(list->cell(0, 1), "1");
    // Row 52 of the herd grid is CZ052, as row 0 is the header. F2 copies it into row 5 of the
    // sample list, and the focus moves to that list.
    herdList->setCurrentCell(0, 52);
    d.press("DBGrid1", Qt::Key_F2);
    EXPECT_EQ(list->cell(1, 5), "CZ052");
    EXPECT_EQ(list->row(), 5);
    EXPECT_EQ(herdList->row(), 52);
    EXPECT_EQ(focused(d), "zvirata");

    // F2 works from the sample list as well and again takes the current row of the herd grid, here
    // CZ003, into row 6; row 5 keeps its animal.
    herdList->setCurrentCell(0, 3);
    list->setCurrentCell(1, 6);
    d.press("zvirata", Qt::Key_F2);
    EXPECT_EQ(list->cell(1, 6), "CZ003");
    EXPECT_EQ(list->cell(1, 5), "CZ052");

    // All again: the list is emptied first.
    list->setCell(5, 49, "poznámka");
    form.VsechnaClick();
    EXPECT_EQ(list->cell(1, 5), "CZ005");
    EXPECT_EQ(list->cell(5, 49), "");

    // A patient that is not a herd: the patient alone, by chip number or by name.
    selectPatient(patient);
    ASSERT_TRUE(db().execute(Sql("UPDATE pacient SET rfid = '203098100123456', pohlavi = 'samec', "
                                 "dt_nar = :d WHERE id = :id")
                                 .bind("d", QDateTime(QDate(2019, 6, 1), QTime(0, 0)))
                                 .bind("id", patient)));
    // A new form is created after each change of the patient or of its data, so these checks do
    // not depend on an open form noticing the change.
    TfObjVetVys single(s);
    ASSERT_TRUE(single.FormShow());
    single.VsechnaClick();
    EXPECT_EQ(single.sampleRows()[0], QStringList({"203098100123456", "pes", "samec", "nar. 06/2019", ""}));
    EXPECT_EQ(single.sampleRows()[1], QStringList({"", "", "", "", ""}));
    // With the chip number gone, the name takes its place in the first column.
    ASSERT_TRUE(db().execute(Sql("UPDATE pacient SET rfid = '' WHERE id = :id").bind("id", patient)));
    TfObjVetVys named(s);
    ASSERT_TRUE(named.FormShow());
    named.JednotliveClick();
    EXPECT_EQ(named.sampleRows()[0][0], "Bety");
}

TEST_F(HerdOrderTest, ThePrintedOrderMarksEveryGroupAndFillsItsBoxes) {
    // The spaces before the laboratory's name, and the one before the code 61234 below, must not
    // appear in the print.
    const int lab = AddLaboratory(s, "  SVÚ Jihlava", 12, "Rantířovská 93", "586 05 Jihlava", "tel. 567");
    const int herd = AddHerd(s, {.owner = owner, .stableCode = "ABC1234"});
    ASSERT_TRUE(db().execute(Sql("UPDATE chovy SET kodKU = ' 61234' WHERE pacient = :p").bind("p", herd)));
    selectPatient(herd);
    s.CurrentPatient.Rfid = "CZ11";  // the herd's registration number, as the card index holds it
    HerdOrderPrintValues v;
    v.labId = lab;
    v.number = "20260005";
    v.paidBy = 3;
    v.reason = 8;
    v.paymentWay = 1;
    v.bse = 1;
    v.sendTo = 1 | 8;
    // The bits are spread over the printed marks: a1 and a24 from the first mask, Lb21 from the
    // second, Lm1 and Lm12 from the third, and a25 and Lb28 from the last.
    v.masks = {1 | 1 << 23, 1 << 20, 1 | 1 << 11, 1 | 1 << 5};
    v.freeTexts = HerdOrderFreeTexts({"amoxicilin", "", "", "Chlamydie", "Fe", "", "", "", "", "ketony"});
    v.payer = "obec";
    v.material = "seno";
    v.samples = "Krev";
    v.anamnesis = "Potraty";
    v.cost = "350,25";
    v.ovs = "KVS";
    v.otherPerson = "Novák";
    v.place = "Lhota";
    v.date = "09.03.2026";
    HerdOrderPrint print(s, v);
    const ReportDocument doc = print.build({});
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(marks(doc, "p", 0, 3), "...x");
    EXPECT_EQ(marks(doc, "d", 0, 8), "........x");
    EXPECT_EQ(marks(doc, "pl", 0, 2), ".x.");
    EXPECT_EQ(marks(doc, "Lposlat", 1, 4), "x..x");
    // Joined like this, the result only shows that exactly one of the two BSE marks is set. The
    // second print below separates them with a bar.
    EXPECT_EQ(text(doc, "bsea") + text(doc, "bsen"), "x");
    EXPECT_EQ(marks(doc, "a", 1, 26), "x......................xx.");
    EXPECT_EQ(marks(doc, "Lb", 1, 28), "....................x......x");
    EXPECT_EQ(marks(doc, "Lm", 1, 12), "x..........x");
    QStringList free;
    for (int i = 1; i <= 10; ++i)
        free << text(doc, QString("Ledit%1").arg(i));
    EXPECT_EQ(free, QStringList({"amoxicilin", "", "", "Chlamydie", "Fe", "", "", "", "", "ketony"}));
    // Numbers are fitted to their boxes: 42 is filled up with zeros on the left, and 12345 further
    // down keeps its first four digits. The five digit code gets a space in the sixth box.
    EXPECT_EQ(boxes(doc, "r", 4), "0042");
    EXPECT_EQ(boxes(doc, "s", 7), "ABC1234");
    EXPECT_EQ(boxes(doc, "k", 6), "61234 ");
    EXPECT_EQ(text(doc, "QRSVU"), "12");
    EXPECT_EQ(text(doc, "Llab1"), "SVÚ Jihlava");
    EXPECT_EQ(text(doc, "Llab3"), "586 05 Jihlava");
    EXPECT_EQ(text(doc, "Lfarma"), "Farma: Farma Dolní Lhota, reg.č.: CZ11");
    EXPECT_EQ(text(doc, "chovatel1"), "Dvořák Petr ");
    EXPECT_EQ(text(doc, "Ldoktor3"), "budova B Lhota");
    EXPECT_EQ(text(doc, "Ltel"), "777 111 222");
    for (const auto& [name, expected] : QList<std::pair<QString, QString>>{{"Lcislo", "20260005"},
                                                                           {"Lplatce", "obec"},
                                                                           {"Lmaterial", "seno"},
                                                                           {"vzorky", "Krev"},
                                                                           {"anamnesa", "Potraty"},
                                                                           {"Lcena", "350,25"},
                                                                           {"Lovs", "KVS"},
                                                                           {"LposlatS", "Novák"},
                                                                           {"Lmisto", "Lhota"},
                                                                           {"Ldatum", "09.03.2026"}})
        EXPECT_EQ(text(doc, name), expected) << name.toStdString();
    EXPECT_TRUE(doc.pages[0].texts().contains("OBJEDNÁVKA VETERINÁRNÍHO VYŠETŘENÍ"));
    // The list page from a stored order: numbered lines, empty columns.
    EXPECT_TRUE(doc.pages[1].texts().contains("Seznam vzorků"));
    EXPECT_EQ(text(doc, "QRMemo0.1", 2), "1");
    EXPECT_EQ(text(doc, "QRMemo0.50", 2), "50");
    // No sample columns were given to this print, so the second page has its line numbers and
    // nothing beside them.
    EXPECT_EQ(text(doc, "QRMemo1.1", 2), "");

    // No choice marks nothing; BSE other than 1 marks "ne"; no herd, no laboratory code.
    v.paidBy = v.reason = v.paymentWay = -1;
    v.bse = 2;
    ASSERT_TRUE(db().execute(Sql("UPDATE laby SET cSVU = 0 WHERE id = :id").bind("id", lab)));
    s.CurrentUser.UserRegNo = 12345;
    selectPatient(patient);
    HerdOrderPrint plain(s, v);
    const ReportDocument bare = plain.build({});
    // The three groups have 4 + 9 + 3 = 16 marks, and with -1 none of them is set.
    EXPECT_EQ(marks(bare, "p", 0, 3) + marks(bare, "d", 0, 8) + marks(bare, "pl", 0, 2), QString(16, '.'));
    EXPECT_EQ(text(bare, "bsea") + "|" + text(bare, "bsen"), "|x");
    EXPECT_EQ(text(bare, "QRSVU"), "");
    EXPECT_EQ(boxes(bare, "r", 4), "1234");
    // Blank boxes hold a space each, 7 + 6 = 13, and not an empty text.
    EXPECT_EQ(boxes(bare, "s", 7) + boxes(bare, "k", 6), QString(13, ' '));
    EXPECT_EQ(text(bare, "Lfarma"), "");

    // Into the pre-printed form: one page of values only.
    v.intoForm = true;
    HerdOrderPrint into(s, v);
    const ReportDocument values = into.build({});
    ASSERT_EQ(values.pageCount(), 1);
    // The paper already carries the captions and lines, so any element without a name, or one that
    // is not a text, would be printed over them.
    for (const ReportElement& e : values.pages[0].elements) {
        EXPECT_EQ(e.kind, ReportElement::Kind::Text);
        EXPECT_FALSE(e.name.isEmpty()) << e.text.toStdString();
    }
    EXPECT_EQ(text(values, "Lcislo"), "20260005");
    EXPECT_EQ(text(values, "Ledit10"), "ketony");
}

TEST_F(HerdOrderTest, TheFormPrintsItsSampleListAndTheCaseCardTheStoredOrder) {
    const int lab = AddLaboratory(s, "SVÚ Jihlava", 5);
    const int herd = AddHerd(s, {.owner = owner});
    for (int i = 1; i <= 3; ++i)
        AddHerdAnimal(s, {.herd = herd, .ident = QString("CZ%1").arg(i), .animal = "ovce", .sex = "samice"});
    selectPatient(herd);
    std::optional<ReportDocument> first;
    std::optional<ReportDocument> second;
    open(0, [&](FormDriver& d) {
        d.click("VzorkyBtn");
        // The cast is needed to call VsechnaClick directly; the driver knows the dialog only by
        // its base type.
        auto& form = static_cast<TfObjVetVys&>(d.form());
        form.VsechnaClick();
        d.child<TFnpNumericEdit>("cena")->setValue(99.5);
        d.type("Edit5", "Fe");
        d.child<QCheckBox>("b21")->setChecked(true);
        // An answer serves one preview, so another is queued before the second click. Printing
        // twice must give the same texts, which shows that the first print left the form's entries
        // alone.
        answerPreview(first);
        d.click("TiskBtn");
        answerPreview(second);
        d.click("TiskBtn");
        EXPECT_FALSE(d.closed());
        d.click("CancelBtn");
    });
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->pageCount(), 2);
    EXPECT_EQ(text(*first, "QRMemo1.1", 2), "CZ1");
    EXPECT_EQ(text(*first, "QRMemo2.3", 2), "ovce");
    EXPECT_EQ(text(*first, "QRMemo1.4", 2), "");
    EXPECT_EQ(text(*first, "QRMemo1.50", 2), "");
    EXPECT_EQ(text(*first, "Ledit5"), "Fe");
    EXPECT_EQ(text(*first, "Lb21"), "x");
    EXPECT_EQ(text(*first, "Lcislo"), "20260001");
    EXPECT_EQ(first->texts(), second->texts());
    // Printing works on the entries in the form and stores nothing, and after the cancel the table
    // is still empty.
    EXPECT_EQ(value("SELECT COUNT(*) FROM zadanky").toInt(), 0);

    // The stored order: the cost through the rounding of tenths, none when it is 0.
    StateLabRequest q = fullOrder(lab);
    q.cena = 0;
    const RequestSaveResult saved = SaveStateLabRequest(s, StateLabKind::HerdOrder, q);
    ASSERT_EQ(saved.outcome, RequestSave::Saved);
    const auto values = StoredHerdOrderPrint(s, saved.id);
    ASSERT_TRUE(values);
    EXPECT_FALSE(values->intoForm);
    EXPECT_EQ(values->cost, "");
    EXPECT_EQ(values->freeTexts, q.jine);
    EXPECT_EQ(values->date, "09.03.2026");
    EXPECT_EQ(values->masks, q.masks);
    // The sample list belongs to the open form. A print made from the stored order has no columns
    // to show, so its second page keeps empty lines.
    EXPECT_TRUE(values->sampleColumns.isEmpty());
    std::optional<ReportDocument> stored;
    answerPreview(stored);
    EXPECT_TRUE(c.windows.open(lab::VetLabOrderPrint, c, {.id = saved.id}));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->pageCount(), 2);
    EXPECT_EQ(text(*stored, "QRMemo1.1", 2), "");
    EXPECT_EQ(text(*stored, "Ledit4"), "Chlamydie");
}

}  // namespace
}  // namespace karmo
