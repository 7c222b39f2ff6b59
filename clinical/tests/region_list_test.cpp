/*
 * Checks the list of X-rayed body regions, both as a code list the user maintains and as a picker
 * inside the X-ray record. The first tests use the list form directly, with the answers to its
 * questions queued in advance, and compare the table krajiny. The last one opens the X-ray record,
 * calls the list from it and follows the chosen names into the finding.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>

#include "clinical/region_codes.h"
#include "clinical/region_list.h"
#include "clinical/tests/xray_support.h"
#include "clinical/windows.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using namespace testing;

class RegionListTest : public ::testing::Test, protected XrayFixture {
  protected:
    // Sorted by id, so the names come in the order they were added, whereas the form lists them by
    // name.
    QStringList regions() {
        QStringList names;
        for (const Row& r : rows("SELECT krajina FROM krajiny ORDER BY id"))
            names.append(r.value(0).toString());
        return names;
    }
};

TEST_F(RegionListTest, RegionsAreAddedRenamedAndDeletedAndABlankAnswerChangesNothing) {
    AddRegion(s, "lebka");
    TfKrajiny list(s);
    list.FormShow();
    // One answer is used up by each click on the new button: the blank one adds no row, the second
    // adds the region that becomes current.
    ui().inputs = {QStringLiteral("   "), QStringLiteral("hrudník")};
    list.NBtnClick();
    list.NBtnClick();
    EXPECT_EQ(list.currentRecord()->value("krajina").toString(), "hrudník");
    ui().inputs = {QStringLiteral("hrudník DV")};
    list.OBtnClick();
    EXPECT_EQ(regions(), QStringList({"lebka", "hrudník DV"}));
    // Deleting the last row leaves the new last row current.
    AddRegion(s, "pánev");
    // AddRegion writes to the table past the form, so the list has to be read again before the new
    // row can be selected.
    list.openList();
    // Listed by name the rows are "hrudník DV", "lebka" and "pánev", so row 2 is the region just
    // added and "lebka" becomes the last one.
    list.setCurrentRow(2);
    ui().answers = {Answer::Yes};
    list.deleteButton()->click();
    EXPECT_EQ(ui().questions.last(), "Jste si jist(a), že chcete smazat vybraný záznam?");
    EXPECT_EQ(regions(), QStringList({"lebka", "hrudník DV"}));
    EXPECT_EQ(list.currentRecord()->value("krajina").toString(), "lebka");
    EXPECT_EQ(list.statusText(), " Počet záznamů: 2");
}

TEST_F(RegionListTest, RenamingARegionDeletedMeanwhileSaysSo) {
    AddRegion(s, "lebka");
    TfKrajiny list(s);
    list.FormShow();
    // Removes the row behind the form's back; the form still shows the region and lets the user
    // rename it. The update then finds nothing and must not bring the region back.
    ASSERT_TRUE(db().execute(Sql("DELETE FROM krajiny")));
    ui().inputs = {QStringLiteral("lebka DV")};
    list.OBtnClick();
    EXPECT_EQ(ui().messageTexts(), QStringList{"Záznam již v databázi neexistuje."});
    EXPECT_EQ(regions(), QStringList());
}

// "K" of the X-ray record: the regions picked go onto the finding's first line in the list's order.
TEST_F(RegionListTest, PickedRegionsOpenTheFindingInTheListsOrder) {
    // Added in reverse order of name, so a result in the order of storing would also be noticed.
    for (const char* name : {"pánev", "hrudník", "lebka"})
        AddRegion(s, name);
    AnswerNextModal(ui(), [&](FormDriver& record) {
        record.child<QPlainTextEdit>("Memo")->setPlainText("bez nálezu");
        // The record's combo box offers the same regions as the list.
        EXPECT_EQ(record.child<QComboBox>("Edit3")->count(), 3);
        // Has to be queued before the click on "KBtn", because that click does not return until
        // the list is closed.
        AnswerNextModal(ui(), [](FormDriver& d) {
            auto* grid = d.child<QTableView>("DBGrid1");
            auto* selection = grid->selectionModel();
            selection->clearSelection();
            // Selected lebka first, then hrudník: the list's order wins.
            selection->select(grid->model()->index(1, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
            selection->select(grid->model()->index(0, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
            d.click("VybratBtn");
        });
        // The regions are put on a line of their own above the finding, and the text already
        // written moves down unchanged.
        record.click("KBtn");
        EXPECT_EQ(record.child<QPlainTextEdit>("Memo")->toPlainText(),
                  "Snímkované krajiny: hrudník, lebka\nbez nálezu");
        // Closed with "Zavřít": the finding stays.
        AnswerNextModal(ui(), [](FormDriver& d) { d.click("ZpetBtn"); });
        record.click("KBtn");
        EXPECT_EQ(record.child<QPlainTextEdit>("Memo")->toPlainText(),
                  "Snímkované krajiny: hrudník, lebka\nbez nálezu");
        record.click("StornoBtn");
    });
    c.windows.open(clinical::XrayRecord, c);
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

}  // namespace
}  // namespace karmo
