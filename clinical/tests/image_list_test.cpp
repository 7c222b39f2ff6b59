/*
 * Checks the list of image records from its pure helpers (years offered, search values, sort
 * orders) up to the form itself: filtering, sorting, typing to search, opening a row and printing
 * labels. The form tests share one small set of rows inserted by the fixture's constructor, and
 * their expected rows follow from its dates and kinds. The default order is by date, and row
 * numbers used for selecting depend on it. Dialogs are answered by handlers queued before the call
 * that opens them.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

#include "clinical/image_records.h"
#include "clinical/image_records_list.h"
#include "clinical/tests/image_support.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

// The years end with the year of the date passed in, followed by "vše", so the newest year is the
// last but one entry. A date in 1999 leaves the range from 2000 empty and just "vše" remains.
TEST(ImageListYears, RunFrom2000ToThisYearThenAll) {
    const QStringList years = ImageListYears(QDate(2026, 3, 15));
    EXPECT_EQ(years.first(), QStringLiteral("2000"));
    EXPECT_EQ(years.at(years.size() - 2), QStringLiteral("2026"));
    EXPECT_EQ(years.last(), QStringLiteral("vše"));
    EXPECT_EQ(ImageListYears(QDate(1999, 12, 31)), QStringList{QStringLiteral("vše")});
}

// What is typed becomes a value comparable with the leading sort column. Kinds turn into their
// numbers in either letter case, with 0 for an unknown letter; an animal is reduced to its first
// word, since species leads that order; an unfinished date gives an invalid value instead of a
// guess.
TEST(ImageListSearch, TheTypedTextMovesTheListByItsFirstColumn) {
    const struct {
        const char* field;
        const char* typed;
        QVariant value;
    } cases[] = {
        {"typ1", "r", 0},
        {"typ1", "Foto", 1},
        {"typ1", "u", 2},
        {"typ1", "E", 3},
        {"typ1", "x", 0},
        {"zvire", "pes bígl", QStringLiteral("pes")},
        {"chovatel", "Nov", QStringLiteral("Nov")},
        {"NAZEV", "kyč", QStringLiteral("kyč")},
        {"DATUM", "01.03.2026", QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
        {"DATUM", "01.03", QVariant()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageListSearchValue(QString::fromUtf8(c.field), QString::fromUtf8(c.typed)), c.value)
            << c.field << " " << c.typed;
    // Each order the title click gives is the columns of an index, so that no window is a sort.
    EXPECT_EQ(ImageListOrder("typ1"), (QStringList{"obrazky.typ", "obrazky.datum"}));
    // The parent table is the one whose columns lead the order: owners for "chovatel", patients
    // for "zvire". It stays empty for a column of the image table itself.
    EXPECT_EQ(ImageListPaging("chovatel").parentTable, QStringLiteral("majitel"));
    EXPECT_EQ(ImageListPaging("zvire").parentTable, QStringLiteral("pacient"));
    EXPECT_TRUE(ImageListPaging("NAZEV").parentTable.isEmpty());
}

class ImageListTest : public ::testing::Test, protected PracticeFixture {
  protected:
    ImageListTest() {
        const int dvorak = patient;  // Dvořák Petr's bígl Bety
        const int novakova =
            AddOwner(s, {.surname = QStringLiteral("Nováková"), .firstName = QStringLiteral("Eva")});
        const int micka = AddPatient(s, {.owner = novakova,
                                         .name = QStringLiteral("Micka"),
                                         .species = QStringLiteral("kočka"),
                                         .breed = QStringLiteral("perská")});
        rtg = AddImage(s, {.patient = dvorak, .at = at(2026, 2, 1), .kind = 0, .description = "hrudník"});
        foto = AddImage(s, {.patient = micka, .at = at(2026, 1, 5), .kind = 1, .description = "kůže"});
        // Kind 4 has no text of its own in the list, so its kind cell is expected to be empty.
        video = AddImage(s, {.patient = dvorak, .at = at(2026, 3, 2), .kind = 4, .description = "chůze"});
        // A DICOM number is what makes this row an order. Its kind is 0 like the X-ray's, so both
        // count as "RTG" in the filter and differ when opened.
        order = AddImage(s, {.patient = micka,
                             .at = at(2026, 3, 1),
                             .kind = 0,
                             .description = "objednávka",
                             .dicom = QStringLiteral("0000012")});
        old = AddImage(s, {.patient = micka, .at = at(2025, 6, 1), .kind = 1, .description = "loňská"});
        // No patient has this id. The row falls within the year 2026, yet it must stay out of the
        // lists, which is why the tests expect four rows for that year and not five.
        AddImage(s, {.patient = 99999, .at = at(2026, 2, 2), .kind = 0, .description = "bez pacienta"});
    }
    static QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(10, 0)); }
    static QStringList column(TfObrazky& list, int position) {
        QStringList texts;
        for (int r = 0; r < list.count(); ++r)
            texts << list.cellText(r, position);
        return texts;
    }
    // Adds to the current selection without clearing it, so repeated calls accumulate rows.
    static void select(TfObrazky& list, const QList<int>& rowsToSelect) {
        for (int r : rowsToSelect)
            list.grid()->selectionModel()->select(list.grid()->model()->index(r, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    int rtg = 0, foto = 0, video = 0, order = 0, old = 0;
};

TEST_F(ImageListTest, TheYearAndKindChooseTheRowsAndVideosOnlyShowUnderAll) {
    TfObrazky list(s);
    list.FormShow();
    FormDriver d(list);
    EXPECT_EQ(d.child<QComboBox>("RokBox")->currentText(), QStringLiteral("2026"));
    EXPECT_EQ(d.child<QComboBox>("cmbTyp")->currentText(), QStringLiteral("vše"));
    // Ordered by date: 5 January, 1 February, 1 March, 2 March. The row of 2025 is left out by the
    // year.
    EXPECT_EQ(column(list, 4), (QStringList{"kůže", "hrudník", "objednávka", "chůze"}));
    EXPECT_EQ(column(list, 1), (QStringList{"FOTO", "RTG", "RTG", ""}));
    EXPECT_EQ(list.cellText(0, 2), QStringLiteral("Nováková Eva"));
    EXPECT_EQ(list.cellText(0, 3), QStringLiteral("kočka perská Micka"));

    d.child<QComboBox>("cmbTyp")->setCurrentText(QStringLiteral("FOTO"));
    EXPECT_EQ(column(list, 4), QStringList{"kůže"});
    // Changing one box keeps the other: the kind is still FOTO, so opening up the years adds just
    // the picture from 2025, which sorts first.
    d.child<QComboBox>("RokBox")->setCurrentText(QStringLiteral("vše"));
    EXPECT_EQ(column(list, 4), (QStringList{"loňská", "kůže"}));
    d.child<QComboBox>("cmbTyp")->setCurrentText(QStringLiteral("RTG"));
    EXPECT_EQ(column(list, 4), (QStringList{"hrudník", "objednávka"}));
}

TEST_F(ImageListTest, ATitleClickSortsAndSearchesByThatColumn) {
    TfObrazky list(s);
    list.FormShow();
    FormDriver d(list);
    // The clicked column moves to position 0, so later clicks find their column by field name
    // instead of a fixed number.
    list.ColumnTitleClick(2);  // chovatel
    EXPECT_EQ(list.columnFields().first(), QStringLiteral("chovatel"));
    EXPECT_EQ(list.orderBy(), QStringLiteral("majitel.prijmeni,majitel.jmeno"));
    EXPECT_EQ(column(list, 0), (QStringList{"Dvořák Petr", "Dvořák Petr", "Nováková Eva", "Nováková Eva"}));
    // Lower-case "nov" has to reach "Nováková", the first of her two rows, at index 2 after the
    // two of Dvořák.
    TypeKeys(*list.grid(), QStringLiteral("nov"));
    EXPECT_EQ(list.locateText(), QStringLiteral("nov"));
    EXPECT_EQ(list.currentRow(), 2);

    list.ColumnTitleClick(list.columnFields().indexOf(QStringLiteral("zvire")));
    EXPECT_EQ(list.orderBy(), QStringLiteral("pacient.druh,pacient.rasa,pacient.jmeno"));
    // A new sort column starts a new search; text typed for owners would make no sense against
    // animals.
    EXPECT_TRUE(list.locateText().isEmpty());
    EXPECT_EQ(list.cellText(0, 0), QStringLiteral("kočka perská Micka"));
    // The search goes by the species "pes" alone, as the helper cuts the text at the first space.
    // It lands on Bety because the dogs here are hers.
    TypeKeys(*list.grid(), QStringLiteral("pes b"));
    EXPECT_EQ(list.cellText(list.currentRow(), 0), QStringLiteral("pes bígl Bety"));

    list.ColumnTitleClick(list.columnFields().indexOf(QStringLiteral("typ1")));
    EXPECT_EQ(list.orderBy(), QStringLiteral("obrazky.typ,obrazky.datum"));
    EXPECT_EQ(column(list, 0), (QStringList{"RTG", "RTG", "FOTO", ""}));
    // Both X-rays have kind 0, so the date decides between them: 1 February comes before the order
    // of 1 March.
    EXPECT_EQ(list.cellText(0, list.columnFields().indexOf(QStringLiteral("NAZEV"))),
              QStringLiteral("hrudník"));
}

TEST_F(ImageListTest, AnOrderOpensTheViewerAndAPictureItsRecord) {
    TfObrazky list(s);
    list.FormShow();
    const int orderRow = column(list, 4).indexOf(QStringLiteral("objednávka"));
    list.setCurrentRow(orderRow);
    // With no viewer set in the ini file the double click ends in a message and starts nothing.
    list.DBGrid1DblClick();
    EXPECT_EQ(ui().lastMessage(), QStringLiteral("Nastavte volání prohlížeče DICOMu ve Karmo.ini!"));

    // Written while the list is already open, so the setting has to be read at the click. The
    // quoted path contains a space and must stay one program name; the DICOM number is joined to
    // "/study=" with its leading zeros.
    WriteAll(s.paths.iniFile(), "[jivex]\r\nrunview=\"/opt/dicom/view er\" /study=\r\n");
    list.DBGrid1DblClick();
    list.DBGrid1DblClick();
    EXPECT_EQ(ui().startedPrograms, (QList<QStringList>{{"/opt/dicom/view er", "/study=0000012"},
                                                        {"/opt/dicom/view er", "/study=0000012"}}));
    // Opening the order must not also open the record dialog; that is left to the picture's row
    // below.
    EXPECT_TRUE(ui().modalRuns.empty());
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join(u'\n').toStdString();

    // A picture's row opens its record with the row's values.
    QString shown;
    AnswerNextModal(ui(), [&](FormDriver& d) {
        shown = d.child<QLineEdit>("popis")->text();
        d.press(Qt::Key_Escape);
    });
    list.setCurrentRow(column(list, 4).indexOf(QStringLiteral("hrudník")));
    list.DBGrid1DblClick();
    EXPECT_EQ(shown, QStringLiteral("hrudník"));
}

TEST_F(ImageListTest, LabelsFillTheTemplateFromTheFirstPositionAndEmptyTheRest) {
    TfObrazky list(s);
    list.FormShow();
    // Any row selected when the list was shown would count as chosen, so the selection is emptied
    // to reach the message.
    list.grid()->clearSelection();
    list.TiskBtnClick();
    EXPECT_EQ(ui().lastMessage(), QStringLiteral("Není vybrán žádný záznam v tabulce!"));

    s.db.execute(Sql("UPDATE obrazky SET nazev = :n, datum = :d WHERE id = :id")
                     .bind("n", QStringLiteral("a{b}\\č"))
                     .bind("d", QDateTime(QDate(2026, 1, 5), QTime(0, 0)))
                     .bind("id", foto));
    // The update went straight to the database, so the list has to be read again before it can
    // print the new title.
    list.openList();
    QDir().mkpath(s.paths.templatesFolder() + "Stitky");
    WriteAll(s.paths.templatesFolder() + "Stitky/StitkyTmp.rtf",
             "{\\rtf1 [<stitek001i>|<stitek001m>|<stitek001p>]"
             "[<stitek002i>|<stitek002m>|<stitek002p>][<stitek003i>|<stitek003m>|<stitek003p>]"
             "[<stitek101i>]<stitek100p>}");
    select(list, {2, 0});  // taken in the list's order, whatever the order of the clicks
    // Starting at position 2 empties label 1, puts row 0 on label 2 and row 2 on label 3. Label
    // 100 is emptied as unused, while 101 lies beyond the numbers filled and keeps its
    // placeholder.
    AnswerNextModal(ui(), [](FormDriver& d) {
        d.type("pocet", QStringLiteral("2"));
        d.click("Button1");
    });
    list.TiskBtnClick();
    EXPECT_EQ(ui().openedFiles.value(0), s.paths.tempFolder() + "sestava.rtf");
    EXPECT_EQ(
        ReadAll(s.paths.tempFolder() + "sestava.rtf"),
        QByteArray(
            "{\\rtf1 [||]"
            "[5.1.2026 1 a\\{b\\}\\\\\\u269?|Nov\\u225?kov\\u225? Eva|ko\\u269?ka persk\\u225? Micka]"
            "[1.3.2026 10:00:00 0 objedn\\u225?vka|Nov\\u225?kov\\u225? Eva|ko\\u269?ka persk\\u225? Micka]"
            "[<stitek101i>]}\r\n"));

    // The shipped sheet, from position 29: its 30 positions take two rows, the third has no place.
    QFile::remove(s.paths.templatesFolder() + "Stitky/StitkyTmp.rtf");
    AnswerNextModal(ui(), [](FormDriver& d) {
        d.type("pocet", QStringLiteral("29"));
        d.click("Button1");
    });
    // Joins rows 0 and 2, still selected from the first print, which makes three. In list order
    // row 0 takes position 29 and row 1 takes position 30.
    select(list, {1});
    list.TiskBtnClick();
    const QString shipped = QString::fromUtf8(ReadAll(s.paths.tempFolder() + "sestava.rtf"));
    EXPECT_TRUE(shipped.contains(QStringLiteral("5.1.2026 1 a")));
    EXPECT_TRUE(shipped.contains(QStringLiteral("1.2.2026 10:00:00 0 hrudn\\u237?k")));
    EXPECT_FALSE(shipped.contains(QStringLiteral("<stitek")));
}

}  // namespace
}  // namespace karmo
