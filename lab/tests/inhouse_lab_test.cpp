/*
 * Drives the in-house laboratory request form through a real database and compares the rows it
 * leaves in zadanky and in the sheet tables JOPLAB01 (biochemistry) and JOPLAB02 (haematology). A
 * ticked box becomes a bit in one of three masks; the masks are stored both on the request and on
 * its sheet, and they later decide which result rows are marked, shown and priced. The form tests
 * queue a script, open the modal window and check the database once it has returned. The result
 * tests skip the form and pass sheet rows or bare masks straight to the functions that build the
 * result tables.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/grid/data_grid.h"
#include "lab/inhouse_lab.h"
#include "lab/tests/inhouse_lab_support.h"
#include "lab/tests/lab_support.h"
#include "lab/windows.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using namespace testing;

// Stands for "no date yet" in a sheet's date columns: a new sheet holds this moment in dpredal,
// dvyset and duvolnil, so "not released" has to be recognised by this value and not by a null.
const QDateTime kEmptyDate(QDate(1899, 12, 30), QTime(0, 0));

// A number as the result tab shows it, with the workstation's decimal separator.
QString shown(double value) {
    // QString::number always writes a point, whatever the locale, so the separator has to be
    // swapped afterwards: 12.5 becomes "12,5" where the decimal separator is a comma.
    return QString::number(value).replace(u'.', QLocale().decimalPoint());
}

// The box number gives the bit, counted from the start of its mask: B01 to B20 fill bits 0 to 19
// of the first mask, B21 to B39 bits 0 to 18 of the second, H01 to H25 bits 0 to 24 of the third.
// B32 is therefore bit 32 - 21 = 11 and B39 bit 18. Unknown names such as X01 add nothing and
// raise no error.
TEST(InhouseBoxes, EachBoxIsOneBitOfItsMaskAndTheGroupBoxesSetTheirRows) {
    struct Case {
        QStringList ticked;
        SheetMasks masks;
    };
    const Case cases[] = {
        {{"B01"}, {1, 0, 0}},
        {{"B20"}, {1 << 19, 0, 0}},
        {{"B21"}, {0, 1, 0}},
        {{"B32", "B39"}, {0, (1 << 11) | (1 << 18), 0}},
        {{"H01"}, {0, 0, 1}},
        {{"H16"}, {0, 0, 1 << 15}},
        {{"H25"}, {0, 0, 1 << 24}},
        {{"B05", "H03"}, {1 << 4, 0, 1 << 2}},
        {{"H0", "H00", "X01"}, {0, 0, 0}},  // group boxes are not stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticked.join(',').toStdString());
        const QSet<QString> ticked(c.ticked.begin(), c.ticked.end());
        EXPECT_EQ(MasksOfBoxes(ticked), c.masks);
    }
    QSet<QString> all;
    for (const TestBox& box : BiochemistryBoxes() + HaematologyBoxes())
        all.insert(box.name);
    // A set drops duplicates, so reaching 64 names shows that no name occurs twice across the two
    // lists. Together with the full masks below, this leaves exactly one box for each bit.
    EXPECT_EQ(all.size(), 39 + 25);
    EXPECT_EQ(MasksOfBoxes(all), (SheetMasks{(1 << 20) - 1, (1 << 19) - 1, (1 << 25) - 1}));

    // H0 covers the first eight haematology boxes and H00 the next eight. An ordinary box has no
    // members, so an empty list is how a caller tells it from a group box.
    EXPECT_EQ(GroupBoxMembers("H0"), (QStringList{"H01", "H02", "H03", "H04", "H05", "H06", "H07", "H08"}));
    EXPECT_EQ(GroupBoxMembers("H00"), (QStringList{"H09", "H10", "H11", "H12", "H13", "H14", "H15", "H16"}));
    EXPECT_TRUE(GroupBoxMembers("H23").isEmpty());
    // Texts carry "#" in place of the micro sign, and each occurrence is replaced, not just the
    // first.
    EXPECT_EQ(ExpandMicroSign("#mol/l (#g)"), QString::fromUtf8("µmol/l (µg)"));
    EXPECT_EQ(ExpandMicroSign(""), "");
}

// Fixture for the form tests: a patient, case and visit from PracticeFixture, the registered
// windows, and a second user, nurse, who differs from the logged-in user so that the sampler and
// the requester cannot be confused in the stored rows.
class InhouseLabTest : public ::testing::Test, protected PracticeFixture {
  protected:
    InhouseLabTest() : PracticeFixture({.visitAt = QDateTime(QDate(2026, 3, 10), QTime(8, 15))}) {
        main.registry.addRegistered();
        nurse = AddUser(s, {.name = "Nováková"});
    }

    // The script is queued before the window opens because open() returns only after the modal
    // form has closed; the script runs in between. The result is empty when the form was left
    // without saving, and otherwise holds the id of the saved request. An id of 0 opens a new
    // request.
    std::optional<lab::StoredRow> open(int id, std::function<void(FormDriver&)> script) {
        AnswerNextModal(ui(), std::move(script));
        return c.windows.open(lab::JoplaboRequest, c, {.id = id});
    }
    // The table name is pasted into the SQL, since a name cannot be bound, while the id is bound.
    // An unknown id gives an empty Row, which callers check before reading columns.
    Row row(const QString& table, int id) {
        const Rows found = rows(QStringLiteral("SELECT * FROM %1 WHERE id = :id").arg(table), id);
        return found.isEmpty() ? Row() : found.first();
    }
    int count(const QString& table) { return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
    static QString focused(FormDriver& d) { return FocusedName(d); }
    // Fills the head with values that differ from one another, so swapped columns would show: the
    // list positions 1, 2 and 3 are stored as misto, ucel and vzorek. The sampler is looked up by
    // the user id kept as item data, not by position. Date and time are typed separately and
    // stored as one moment, and the note contains double quotes to show that they survive the
    // write.
    static void fillHead(FormDriver& d, int sampler) {
        d.child<QComboBox>("ComboBox3")->setCurrentIndex(1);
        d.child<QComboBox>("ComboBox4")->setCurrentIndex(2);
        d.child<QComboBox>("ComboBox5")->setCurrentIndex(3);
        d.child<QDoubleSpinBox>("objem")->setValue(1.5);
        auto* samplers = d.child<QComboBox>("ComboBox6");
        samplers->setCurrentIndex(samplers->findData(sampler));
        d.child<QLineEdit>("Datum1")->setText("05.03.2026");
        d.child<QLineEdit>("cas")->setText("08:45");
        d.child<QLineEdit>("pozn")->setText(R"(Hladovka "12 h")");
    }
    // Asks the tab bar and not the page: a page that isn't current is hidden even when its tab can
    // be clicked, so the page's own visibility would give the wrong answer.
    static bool tabShown(FormDriver& d, const char* tab) {
        auto* tabs = d.child<QTabWidget>("PageControl1");
        return tabs->isTabVisible(tabs->indexOf(d.child<QWidget>(tab)));
    }

    int nurse = 0;
};

// The tab showing at the time of saving picks the sheet table, the request kind (4 or 5) and the
// title. Everything else is the same for both, so one script runs for both cases.
TEST_F(InhouseLabTest, ANewRequestWritesItsSheetAndItsRequestOnTheSheetOfTheTabShowing) {
    const int lab = AddLaboratory(s, "Alfa");
    struct Case {
        const char* tab;
        const char* table;
        int kind;
        const char* title;
        int results;
    };
    const Case cases[] = {{"TabBiochemie", "JOPLAB01", 4, "CKL BIOCHEMICKÉ VYŠETŘENÍ", 41},
                          {"TabHematologie", "JOPLAB02", 5, "CKL HEMATOLOGICKÉ VYŠETŘENÍ", 34}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.table);
        QString number;
        const auto saved = open(0, [&](FormDriver& d) {
            EXPECT_EQ(d.child<QComboBox>("ComboBox1")->currentData().toInt(), s.CurrentUser.UserId);
            EXPECT_EQ(d.child<QLineEdit>("Ident")->text(), s.CurrentCase.Ident);
            // The form proposes the request number itself. It is kept here because it must come
            // back as cislo on the request and as stitek on the sheet.
            number = d.child<QLineEdit>("cislo")->text();
            // Boxes of both tabs go into the masks, whichever sheet is written.
            d.child<QCheckBox>("B01")->setChecked(true);
            d.child<QCheckBox>("B21")->setChecked(true);
            d.child<QCheckBox>("H03")->setChecked(true);
            fillHead(d, nurse);
            d.child<QTabWidget>("PageControl1")->setCurrentWidget(d.child<QWidget>(k.tab));
            d.click("SaveBtn");
            EXPECT_TRUE(d.closed());
        });
        ASSERT_TRUE(saved);
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join("; ").toStdString();
        const Row z = row("zadanky", saved->id);
        ASSERT_FALSE(z.isEmpty());
        // vysetreni5 holds the id of the sheet row and is the link from the request to its sheet;
        // typ tells which of the two tables that id belongs to.
        const int sheetId = z.value("vysetreni5").toInt();
        const Row sheet = row(k.table, sheetId);
        ASSERT_FALSE(sheet.isEmpty());

        EXPECT_EQ(z.value("pripad").toInt(), caseId);
        EXPECT_EQ(z.value("navsteva").toInt(), visit);
        EXPECT_EQ(z.value("kod").toString(), k.title);
        EXPECT_EQ(z.value("lab_id").toInt(), lab);
        EXPECT_EQ(z.value("cislo").toString(), number);
        EXPECT_EQ(z.value("typ").toInt(), k.kind);
        // B01 and B21 are each bit 0 of their masks, giving 1 and 1; H03 is bit 2, giving 4. The
        // same three numbers must appear as o1, o2 and o3 on the sheet.
        EXPECT_EQ(z.value("vysetreni0").toInt(), 1);
        EXPECT_EQ(z.value("vysetreni1").toInt(), 1);
        EXPECT_EQ(z.value("vysetreni2").toInt(), 4);
        EXPECT_EQ(z.value("vysetreni3").toInt(), 0);
        EXPECT_EQ(z.value("vysetreni4").toInt(), 0);
        EXPECT_EQ(z.value("datum").toDateTime(), QDateTime(QDate(2026, 3, 5), QTime(8, 45)));

        EXPECT_TRUE(z.value("datum").isValid());
        EXPECT_EQ(sheet.value("stitek").toString(), number);
        EXPECT_EQ(sheet.value("pacient").toInt(), patient);
        EXPECT_EQ(sheet.value("pripad").toInt(), caseId);
        EXPECT_EQ(sheet.value("navsteva").toInt(), visit);
        EXPECT_EQ(sheet.value("dodber").toDateTime(), QDateTime(QDate(2026, 3, 5), QTime(8, 45)));
        EXPECT_EQ(sheet.value("zadal").toInt(), s.CurrentUser.UserId);
        EXPECT_EQ(sheet.value("misto").toInt(), 1);
        EXPECT_EQ(sheet.value("ucel").toInt(), 2);
        EXPECT_EQ(sheet.value("vzorek").toInt(), 3);
        EXPECT_DOUBLE_EQ(sheet.value("objem").toDouble(), 1.5);
        EXPECT_EQ(sheet.value("odebral").toInt(), nurse);
        // The sheet has not yet been handed over, examined or released, and each of these steps is
        // stored as the empty date.
        for (const char* date : {"dpredal", "dvyset", "duvolnil"})
            EXPECT_EQ(sheet.value(date).toDateTime(), kEmptyDate) << date;
        EXPECT_EQ(sheet.value("pozn").toString(), R"(Hladovka "12 h")");
        EXPECT_DOUBLE_EQ(sheet.value("cena").toDouble(), 0);
        EXPECT_TRUE(sheet.value("datum").toDateTime().isValid());
        EXPECT_TRUE(sheet.value("zmena").toDateTime().isValid());
        EXPECT_EQ(sheet.value("o1").toInt(), 1);
        EXPECT_EQ(sheet.value("o2").toInt(), 1);
        EXPECT_EQ(sheet.value("o3").toInt(), 4);
        // Width 2 with a "0" fill gives the column names h01, h02 and so on up to h41 or h34. A
        // result not yet measured counts as 0.
        for (int n = 1; n <= k.results; ++n)
            EXPECT_EQ(sheet.value(QStringLiteral("h%1").arg(n, 2, 10, QLatin1Char('0'))).toDouble(), 0) << n;
        if (k.kind == 5) {
            EXPECT_EQ(sheet.value("morfologie").toString(), "");
        }
    }
    // One row in each table after two saves: ticking boxes of both tabs did not create a second
    // sheet in the other table.
    EXPECT_EQ(count("JOPLAB01"), 1);
    EXPECT_EQ(count("JOPLAB02"), 1);
}

// The faults are set up together and mended one at a time, so each click must report the next
// check in line: laboratory, request number, volume, requester, sampler. A check moved forward or
// back would show the wrong message.
TEST_F(InhouseLabTest, TheSaveChecksComeInTheirOrderAndSaveNothingUntilAllPass) {
    AddLaboratory(s, "Alfa");
    AddLabRequest(s, 20269999);
    const auto saved = open(0, [&](FormDriver& d) {
        // One refused save: the form stays open, exactly one message appears and the focus goes to
        // the field to correct. Messages are cleared first so that an earlier refusal isn't
        // counted again.
        const auto refuse = [&](const QString& message, const QString& focus) {
            ui().messages.clear();
            d.click("SaveBtn");
            EXPECT_FALSE(d.closed());
            EXPECT_EQ(ui().messageTexts(), QStringList{message});
            EXPECT_EQ(focused(d), focus);
        };
        d.child<QComboBox>("ComboBox2")->setCurrentIndex(-1);
        // This number belongs to the request added above. The volume is left as the form opened
        // with it, and that starting value is what the volume check refuses.
        d.child<QLineEdit>("cislo")->setText("20269999");
        d.child<QComboBox>("ComboBox1")->setCurrentIndex(-1);
        d.child<QComboBox>("ComboBox6")->setCurrentIndex(-1);
        refuse("Vyberte laboratoř.", "ComboBox2");
        d.child<QComboBox>("ComboBox2")->setCurrentIndex(0);
        refuse("Toto číslo žádanky již bylo použito.\r\nZvolte jiné (další).", "cislo");
        d.child<QLineEdit>("cislo")->setText("20260500");
        refuse("Zadejte objem vzorku!", "objem");
        d.child<QDoubleSpinBox>("objem")->setValue(0.25);
        refuse("Vyberte žadatele.", "ComboBox1");
        d.child<QComboBox>("ComboBox1")->setCurrentIndex(0);
        refuse("Vyberte, kdo vzorek odebral.", "ComboBox6");
        // Four corrections have been made by now, yet no sheet row exists: writing starts after
        // the last check has passed.
        EXPECT_EQ(count("JOPLAB01"), 0);
        d.child<QComboBox>("ComboBox6")->setCurrentIndex(0);
        ui().messages.clear();
        d.click("SaveBtn");
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(saved);
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join("; ").toStdString();
    EXPECT_EQ(value("SELECT cislo FROM zadanky WHERE id = :id", saved->id).toInt(), 20260500);
    EXPECT_EQ(count("JOPLAB01"), 1);
}

// The sheet and its request are written as one unit. If the request cannot be stored, the sheet
// must not stay behind as a row that nothing points to.
TEST_F(InhouseLabTest, AFailingRequestInsertLeavesNeitherRowAndTheFormOpen) {
    QString error;
    // Makes the database reject requests of kind 4, the kind written from the biochemistry tab.
    // The sheet insert itself is not blocked, so an empty JOPLAB01 shows that the sheet was held
    // back or undone along with the request.
    ASSERT_TRUE(db().executeRaw("ALTER TABLE zadanky ADD CONSTRAINT ckl_blocked CHECK (typ <> 4)", &error))
        << error.toStdString();
    const auto saved = open(0, [&](FormDriver& d) {
        d.child<QCheckBox>("B02")->setChecked(true);
        fillHead(d, nurse);
        d.click("SaveBtn");
        // The form stays open after the failure, so what was typed is still there. Escape then
        // leaves it without a result.
        EXPECT_FALSE(d.closed());
        d.press(Qt::Key_Escape);
    });
    EXPECT_FALSE(saved);
    EXPECT_FALSE(ui().messages.isEmpty());  // the failing statement was reported
    EXPECT_EQ(count("JOPLAB01"), 0);
    EXPECT_EQ(count("zadanky"), 0);
}

// For a stored request the kind decides the sheet, not the tab showing. Both haematology tabs, the
// order and the results, must update the same JOPLAB02 row and leave the kind, the link and the
// laboratory as they were.
TEST_F(InhouseLabTest, AStoredRequestWritesItsOwnSheetFromEitherTab) {
    const int lab = AddLaboratory(s, "Alfa");
    for (const char* showing : {"TabHematologie", "TabVysledekH"}) {
        SCOPED_TRACE(showing);
        // o3 = 1 means H01 is ordered. The result h01 = 7.5 is there to be preserved: saving the
        // order must not reset it to 0.
        const int sheetId = AddInhouseSheet(s, "JOPLAB02", {{"o3", 1}, {"h01", 7.5}});
        const int id = AddInhouseRequest(s, 5, sheetId, 20260100 + sheetId, lab);
        const QDateTime created = row("JOPLAB02", sheetId).value("datum").toDateTime();
        const auto saved = open(id, [&](FormDriver& d) {
            // The laboratory can be chosen for a new request only; once stored, it is shown but
            // locked.
            EXPECT_FALSE(d.child<QComboBox>("ComboBox2")->isEnabled());
            EXPECT_EQ(d.child<QComboBox>("ComboBox2")->currentText(), "Alfa");
            EXPECT_TRUE(d.child<QCheckBox>("H01")->isChecked());
            EXPECT_FALSE(d.child<QCheckBox>("H02")->isChecked());
            d.child<QCheckBox>("H02")->setChecked(true);
            d.child<QCheckBox>("B03")->setChecked(true);
            // Both the old and the new number are built from the sheet id, so the two passes of
            // the loop don't run into the check for numbers already in use.
            d.child<QLineEdit>("cislo")->setText(QString::number(20260200 + sheetId));
            fillHead(d, nurse);
            d.child<QTabWidget>("PageControl1")->setCurrentWidget(d.child<QWidget>(showing));
            d.click("SaveBtn");
            EXPECT_TRUE(d.closed());
        });
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->id, id);
        const Row sheet = row("JOPLAB02", sheetId);
        EXPECT_EQ(sheet.value("stitek").toString(), QString::number(20260200 + sheetId));
        EXPECT_EQ(sheet.value("dodber").toDateTime(), QDateTime(QDate(2026, 3, 5), QTime(8, 45)));
        EXPECT_EQ(sheet.value("misto").toInt(), 1);
        EXPECT_EQ(sheet.value("ucel").toInt(), 2);
        EXPECT_EQ(sheet.value("vzorek").toInt(), 3);
        EXPECT_DOUBLE_EQ(sheet.value("objem").toDouble(), 1.5);
        EXPECT_EQ(sheet.value("odebral").toInt(), nurse);
        EXPECT_EQ(sheet.value("pozn").toString(), R"(Hladovka "12 h")");
        // B03 is bit 2, so o1 is 4. H02 joins the stored H01, so o3 is 1 + 2 = 3.
        EXPECT_EQ(sheet.value("o1").toInt(), 4);
        EXPECT_EQ(sheet.value("o3").toInt(), 3);
        // What the laboratory and the creation wrote stays.
        EXPECT_EQ(sheet.value("datum").toDateTime(), created);
        EXPECT_DOUBLE_EQ(sheet.value("h01").toDouble(), 7.5);
        const Row z = row("zadanky", id);
        EXPECT_EQ(z.value("cislo").toInt(), 20260200 + sheetId);
        EXPECT_EQ(z.value("vysetreni0").toInt(), 4);
        EXPECT_EQ(z.value("vysetreni2").toInt(), 3);
        EXPECT_EQ(z.value("vysetreni5").toInt(), sheetId);
        EXPECT_EQ(z.value("lab_id").toInt(), lab);
        EXPECT_EQ(z.value("typ").toInt(), 5);
    }
    // B03 was ticked in both passes, but it only changes a mask on the haematology sheet; no
    // biochemistry sheet is created for it.
    EXPECT_EQ(count("JOPLAB01"), 0);
}

// Walks through the three states of a request. A new one offers both order tabs and no results; a
// stored one shows only the tabs of its kind; a released one opens on its results and accepts
// nothing but a changed note.
TEST_F(InhouseLabTest, NewStoredAndReleasedRequestsShowTheirTabsAndButtons) {
    AddLaboratory(s, "Alfa");
    open(0, [&](FormDriver& d) {
        EXPECT_TRUE(tabShown(d, "TabBiochemie"));
        EXPECT_TRUE(tabShown(d, "TabHematologie"));
        EXPECT_FALSE(tabShown(d, "TabVysledekB"));
        EXPECT_FALSE(tabShown(d, "TabVysledekH"));
        EXPECT_EQ(d.child<QTabWidget>("PageControl1")->currentWidget()->objectName(), "TabBiochemie");
        // isVisibleTo asks whether the button would show if the form did, so the answer doesn't
        // depend on the form being on screen.
        EXPECT_FALSE(d.child<QPushButton>("UlozPoznBtn")->isVisibleTo(&d.form()));
        EXPECT_TRUE(d.child<QPushButton>("SaveBtn")->isEnabled());
        EXPECT_EQ(focused(d), "ComboBox2");
        // The group boxes set their rows; a plain box only itself.
        auto* h0 = d.child<QCheckBox>("H0");
        // click() sends the clicked signal as a user would, while setChecked() sends only the
        // toggled one. The second click further down clears the group's rows again.
        h0->click();
        for (const char* box : {"H01", "H04", "H08"})
            EXPECT_TRUE(d.child<QCheckBox>(box)->isChecked()) << box;
        EXPECT_FALSE(d.child<QCheckBox>("H09")->isChecked());
        d.child<QCheckBox>("H00")->click();
        EXPECT_TRUE(d.child<QCheckBox>("H16")->isChecked());
        EXPECT_FALSE(d.child<QCheckBox>("H17")->isChecked());
        h0->click();
        EXPECT_FALSE(d.child<QCheckBox>("H01")->isChecked());
        d.child<QCheckBox>("H23")->click();
        EXPECT_FALSE(d.child<QCheckBox>("H24")->isChecked());
        d.press(Qt::Key_Escape);
    });

    // o1 = 3 orders B01 and B02. The result 61.5 is stored although the sheet isn't released, so
    // the grid has to hide it.
    const int stored = AddInhouseSheet(s, "JOPLAB01", {{"o1", 3}, {"h01", 61.5}, {"pozn", "první"}});
    const int storedId = AddInhouseRequest(s, 4, stored, 20260001);
    open(storedId, [&](FormDriver& d) {
        EXPECT_TRUE(tabShown(d, "TabBiochemie"));
        EXPECT_TRUE(tabShown(d, "TabVysledekB"));
        EXPECT_FALSE(tabShown(d, "TabHematologie"));
        EXPECT_FALSE(tabShown(d, "TabVysledekH"));
        EXPECT_EQ(d.child<QTabWidget>("PageControl1")->currentWidget()->objectName(), "TabBiochemie");
        EXPECT_TRUE(d.child<QPushButton>("UlozPoznBtn")->isVisibleTo(&d.form()));
        EXPECT_TRUE(d.child<QPushButton>("SaveBtn")->isEnabled());
        EXPECT_EQ(d.child<QLineEdit>("uvolneno")->text(), "");
        EXPECT_EQ(d.child<QLineEdit>("Datum1")->text(), "01.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("cas")->text(), "08:30");
        // Marks before release, no results.
        auto* grid = d.child<TFDataGrid>("GridB1");
        // cell() takes the column first, then the row: column 0 is the test's name, 1 its mark and
        // 2 its result, with the first test in row 1.
        EXPECT_EQ(grid->cell(0, 1), "Celková bílkovina (TP)");
        EXPECT_EQ(grid->cell(1, 1), "X");
        EXPECT_EQ(grid->cell(2, 1), "");
        // The total is padded to eight characters with two decimals and stays at zero until the
        // release, even though a result is stored.
        EXPECT_EQ(d.child<QLabel>("CenaB")->text(), "    0" + QString(QLocale().decimalPoint()) + "00");
        EXPECT_EQ(focused(d), "ComboBox1");
        d.press(Qt::Key_Escape);
    });

    // A real moment in duvolnil is what makes the sheet released.
    const int released = AddInhouseSheet(
        s, "JOPLAB02",
        {{"o3", 1}, {"h01", 12.5}, {"pozn", "stará"}, {"duvolnil", QDateTime(QDate(2026, 3, 2), QTime(14, 5))}});
    const int releasedId = AddInhouseRequest(s, 5, released, 20260002);
    const auto saved = open(releasedId, [&](FormDriver& d) {
        EXPECT_EQ(d.child<QTabWidget>("PageControl1")->currentWidget()->objectName(), "TabVysledekH");
        EXPECT_EQ(d.child<QLineEdit>("uvolneno")->text(), "02.03.2026 14:05");
        EXPECT_FALSE(d.child<QPushButton>("SaveBtn")->isEnabled());
        EXPECT_EQ(d.child<TFDataGrid>("GridH1")->cell(2, 1), shown(12.5));
        d.child<QLineEdit>("pozn")->setText(R"(nová "poznámka")");
        // The changed volume must not be stored: this button writes the note alone, and objem
        // still reads 2.5 at the end.
        d.child<QDoubleSpinBox>("objem")->setValue(9);
        d.click("UlozPoznBtn");
        EXPECT_EQ(ui().messageTexts(), QStringList{"Poznámka byla změněna v databázi."});
        EXPECT_FALSE(d.closed());
        d.click("CancelBtn");
    });
    // Storing the note doesn't count as saving the request, so the window returns no row after
    // Cancel.
    EXPECT_FALSE(saved);
    const Row sheet = row("JOPLAB02", released);
    EXPECT_EQ(sheet.value("pozn").toString(), R"(nová "poznámka")");
    EXPECT_DOUBLE_EQ(sheet.value("objem").toDouble(), 2.5);
}

// No laboratory exists here, so the id 999 matches none and the box shows no selection. A full
// save is refused for that reason, while the note can still be stored because it doesn't go
// through the save checks.
TEST_F(InhouseLabTest, ARequestWhoseLaboratoryIsGoneAsksForOneButKeepsItsNote) {
    const int sheetId = AddInhouseSheet(s, "JOPLAB01", {{"o1", 1}});
    const int id = AddInhouseRequest(s, 4, sheetId, 20260003, 999);
    const auto saved = open(id, [&](FormDriver& d) {
        EXPECT_EQ(d.child<QComboBox>("ComboBox2")->currentIndex(), -1);
        d.click("SaveBtn");
        d.child<QLineEdit>("pozn")->setText("jen poznámka");
        d.click("UlozPoznBtn");
        d.press(Qt::Key_Escape);
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(ui().messageTexts(), (QStringList{"Vyberte laboratoř.", "Poznámka byla změněna v databázi."}));
    EXPECT_EQ(row("JOPLAB01", sheetId).value("pozn").toString(), "jen poznámka");
}

// ---- The result tabs -----------------------------------------------------------------------------

struct ExpectedRow {
    // tabulka and radek are the table number and the row within it, counted from 1; the result
    // definitions are stored under the same pair.
    int tabulka;
    int radek;
    // The n of the sheet column h<n> with the row's first result, or 0 when the row has none.
    int column;
    // The n of the second result, or 0 for a row with a single value.
    int column2;
};

// Spells out the layout independently of the code under test. Biochemistry has 24 + 4 + 6 + 7 = 41
// rows, one for each of h01 to h41. Haematology has 25 rows: in table 12, row r pairs h(8+r) with
// h(15+r), so row 1 shows h09 and h16; table 13 pairs h23 with h24, and its second row has only a
// second value, h25.
QList<ExpectedRow> expectedRows(InhouseSheet sheet) {
    QList<ExpectedRow> rows;
    // Adds rows whose columns run on without a gap: add(2, 4, 25) ties rows 1 to 4 of table 2 to
    // h25 to h28.
    const auto add = [&](int tabulka, int count, int firstColumn) {
        for (int r = 1; r <= count; ++r)
            rows.append({tabulka, r, firstColumn + r - 1, 0});
    };
    if (sheet == InhouseSheet::Biochemistry) {
        add(1, 24, 1);
        add(2, 4, 25);
        add(3, 6, 29);
        add(4, 7, 35);
    } else {
        add(11, 8, 1);
        for (int r = 1; r <= 7; ++r)
            rows.append({12, r, 8 + r, 15 + r});
        rows.append({13, 1, 23, 24});
        rows.append({13, 2, 0, 25});
        add(14, 4, 26);
        add(15, 2, 30);
        add(16, 2, 32);
    }
    return rows;
}

// Fixture for the result tables: defines units, ranges and prices, stores sheets and finds single
// rows in what comes back.
class ResultSheetTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // Every table's rows with a unit naming them ("#" for the micro sign), a range and a price.
    void defineRows(InhouseSheet sheet) {
        // All values derive from the row's place, so a mixed-up row shows at once. Table 12, row 3
        // gets the unit "#u1203#", the range 3 to 13.5 and the price 1203.
        for (const ExpectedRow& e : expectedRows(sheet))
            AddResultDefinition(s, e.tabulka, e.radek, QStringLiteral("#u%1#").arg(e.tabulka * 100 + e.radek),
                                e.radek, e.radek + 10.5, e.tabulka * 100 + e.radek);
    }
    // A sheet with every test ordered and each value h<n> = n + 0.25.
    Row fullSheet(InhouseSheet sheet, bool released) {
        QHash<QString, QVariant> values = {{"o1", (1 << 20) - 1}, {"o2", (1 << 19) - 1}, {"o3", (1 << 25) - 1}};
        for (int n = 1; n <= (sheet == InhouseSheet::Biochemistry ? 41 : 34); ++n)
            values[QStringLiteral("h%1").arg(n, 2, 10, QLatin1Char('0'))] = n + 0.25;
        if (sheet == InhouseSheet::Haematology)
            values["morfologie"] = "anizocytóza";
        if (released)
            values["duvolnil"] = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
        const QString table = sheet == InhouseSheet::Biochemistry ? "JOPLAB01" : "JOPLAB02";
        const int id = AddInhouseSheet(s, table, values);
        return rows(QStringLiteral("SELECT * FROM %1 WHERE id = :id").arg(table), id).value(0);
    }
    // radek counts from 1 and the list from 0, hence the - 1. An unknown table or row gives
    // nullptr. The pointer leads into the sheet passed in and is valid only as long as that sheet
    // lives.
    static const ResultRow* find(const ResultSheet& sheet, int tabulka, int radek) {
        for (const ResultTable& t : sheet.tables)
            if (t.tabulka == tabulka)
                return radek >= 1 && radek <= t.rows.size() ? &t.rows[radek - 1] : nullptr;
        return nullptr;
    }
};

// Marks, units, ranges and prices appear whether or not the sheet is released; results, total and
// morphology text must wait for the release.
TEST_F(ResultSheetTest, EveryRowShowsItsMarkResultsUnitRangeAndPriceOnceReleased) {
    for (InhouseSheet sheet : {InhouseSheet::Biochemistry, InhouseSheet::Haematology}) {
        defineRows(sheet);
        for (bool released : {false, true}) {
            SCOPED_TRACE(std::string(sheet == InhouseSheet::Biochemistry ? "B" : "H") + (released ? " released" : ""));
            const auto result = ReadResultSheet(s, sheet, fullSheet(sheet, released));
            ASSERT_TRUE(result);
            int rowsSeen = 0;
            double total = 0;
            for (const ResultTable& t : result->tables)
                rowsSeen += int(t.rows.size());
            // The loop below looks up expected rows only, so a surplus row would go unnoticed
            // without this count.
            EXPECT_EQ(rowsSeen, expectedRows(sheet).size());
            for (const ExpectedRow& e : expectedRows(sheet)) {
                SCOPED_TRACE(e.tabulka * 100 + e.radek);
                const ResultRow* r = find(*result, e.tabulka, e.radek);
                ASSERT_NE(r, nullptr);
                EXPECT_EQ(r->mark, "X");
                // An empty text is expected before the release and also, at any time, where the
                // row has no such value.
                EXPECT_EQ(r->value, released && e.column ? shown(e.column + 0.25) : QString());
                EXPECT_EQ(r->value2, released && e.column2 ? shown(e.column2 + 0.25) : QString());
                EXPECT_EQ(r->unit, QStringLiteral("µu%1µ").arg(e.tabulka * 100 + e.radek));
                EXPECT_EQ(r->min, shown(e.radek));
                EXPECT_EQ(r->max, shown(e.radek + 10.5));
                EXPECT_EQ(r->price, shown(e.tabulka * 100 + e.radek));
                total += e.tabulka * 100 + e.radek;
            }
            // A row adds its price once, even with two results. For the full biochemistry sheet
            // the tables add 2700 + 810 + 1821 + 2828 = 8159.
            EXPECT_DOUBLE_EQ(result->total, released ? total : 0);
            EXPECT_EQ(result->morphology, released && sheet == InhouseSheet::Haematology ? "anizocytóza" : "");
            // Bit 15 is set in o3 of both sheets, but only the haematology sheet takes it as an
            // order for morphology, and it does so before the release too.
            EXPECT_EQ(result->morphologyOrdered, sheet == InhouseSheet::Haematology);
        }
    }
    EXPECT_EQ(find(*ReadResultSheet(s, InhouseSheet::Biochemistry, fullSheet(InhouseSheet::Biochemistry, false)), 3, 4)
                  ->name,
              "Celkový CO2 (TCO2)");
}

// Boxes and rows don't match one to one. B21 marks three rows and H23 marks two, whereas H17 marks
// row 1 of table 13 and not row 2. Bits belonging to the other sheet are ignored, even when all of
// them are set, as with -1.
TEST_F(ResultSheetTest, OneBoxMarksItsRowsAndNoOther) {
    struct Case {
        InhouseSheet sheet;
        SheetMasks masks;
        QList<std::pair<int, int>> marked;
    };
    const Case cases[] = {
        {InhouseSheet::Biochemistry, {0, 1, 0}, {{1, 21}, {1, 22}, {1, 23}}},
        {InhouseSheet::Biochemistry, {0, 1 << 9, 0}, {{3, 4}}},
        {InhouseSheet::Biochemistry, {1 << 19, 1 << 18, 1 << 22}, {{1, 20}, {4, 7}}},
        {InhouseSheet::Haematology, {0, 0, 1 << 22}, {{15, 1}, {15, 2}}},
        {InhouseSheet::Haematology, {0, 0, 1 << 16}, {{13, 1}}},
        {InhouseSheet::Haematology, {0, 0, 1 << 15}, {}},  // the morphology has no row
        {InhouseSheet::Haematology, {-1, -1, 1 << 24}, {{16, 2}}},
    };
    for (const Case& c : cases) {
        const ResultSheet result = EmptyResultSheet(c.sheet, c.masks);
        QList<std::pair<int, int>> marked;
        for (const ResultTable& t : result.tables)
            for (int i = 0; i < t.rows.size(); ++i)
                if (t.rows[i].mark == "X")
                    marked.append({t.tabulka, i + 1});
        EXPECT_EQ(marked, c.marked);
        EXPECT_EQ(result.morphologyOrdered, c.sheet == InhouseSheet::Haematology && (c.masks[2] & (1 << 15)));
    }
}

// A row counts towards the total when it is ordered, has a result other than 0 and has a price;
// the rows below each lack one of these or meet all three.
TEST_F(ResultSheetTest, TheTotalCountsOrderedRowsWithAResultAtTheirPrice) {
    AddResultDefinition(s, 1, 1, "g/l", 50, 80, 100);
    AddResultDefinition(s, 1, 2, "g/l", 20, 40, 20.5);
    AddResultDefinition(s, 1, 3, "#mol/l", 0, 5, 7);
    AddResultDefinition(s, 12, 1, "", 0, 1, 30);
    AddResultDefinition(s, 12, 2, "", 0, 1, 40);
    // Row 1 ordered with the result 0, row 2 ordered with a result, row 3 with a result but not
    // ordered, row 4 ordered with a result but no price defined.
    const int biochemistry = AddInhouseSheet(s, "JOPLAB01",
                                             {{"o1", 0b1011},
                                              {"h01", 0},
                                              {"h02", 31.5},
                                              {"h03", 4},
                                              {"h04", 88},
                                              {"duvolnil", QDateTime(QDate(2026, 3, 2), QTime(10, 0))}});
    auto result =
        ReadResultSheet(s, InhouseSheet::Biochemistry, rows("SELECT * FROM JOPLAB01 WHERE id = :id", biochemistry)[0]);
    ASSERT_TRUE(result);
    EXPECT_DOUBLE_EQ(result->total, 20.5);
    // Five characters for the number and three spaces make eight; 1234.5 needs seven and gets one
    // space.
    EXPECT_EQ(ResultTotalText(result->total), "   20" + QString(QLocale().decimalPoint()) + "50");
    EXPECT_EQ(ResultTotalText(1234.5).size(), 8);

    // A row of two values counts when either is a result.
    const int haematology = AddInhouseSheet(
        s, "JOPLAB02",
        {{"o3", 0b11 << 8}, {"h09", 0}, {"h16", 2}, {"h10", 0}, {"h17", 0}, {"duvolnil", QDateTime(QDate(2026, 3, 2), QTime(10, 0))}});
    result =
        ReadResultSheet(s, InhouseSheet::Haematology, rows("SELECT * FROM JOPLAB02 WHERE id = :id", haematology)[0]);
    ASSERT_TRUE(result);
    EXPECT_DOUBLE_EQ(result->total, 30);
}

}  // namespace
}  // namespace karmo
