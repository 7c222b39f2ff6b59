/*
 * Checks the owners register window: its opening order, sorting by title click, filtering, search
 * by typed letters, row colours, picking and editing. The fixture inserts four owners, and most
 * tests then build a TfMajitele on the same session, call FormShow and act through the window's
 * methods or a FormDriver. PickMode is set before FormShow and decides whether Enter returns the
 * owner to a caller or opens the owner's card. Handlers for modal dialogs are queued before the
 * click or key that opens them.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlField>
#include <QStatusBar>
#include <QTableView>

#include "clients/owner_card_form.h"
#include "clients/owners_list.h"
#include "core/grid/data_grid.h"
#include "core/grid/filter_builder_dialog.h"
#include "testing/form_driver.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using namespace testing;

// Fields not passed in keep the NewOwner defaults, so these owners share house number 12 and
// postcode 602 00.
NewOwner person(const char* surname, const char* firstName, const char* street, const char* town) {
    NewOwner o;
    o.surname = QString::fromUtf8(surname);
    o.firstName = QString::fromUtf8(firstName);
    o.street = QString::fromUtf8(street);
    o.town = QString::fromUtf8(town);
    return o;
}

class OwnersListTest : public ::testing::Test {
  protected:
    // The two Nováks share a first name and differ in street and town, and the one from Zelená
    // goes in first. An order that ignored the street could therefore show up as a wrong sequence
    // of ids.
    void SetUp() override {
        novak2 = AddOwner(t.session(), person("Novák", "Jan", "Zelená", "Brno"));
        novak1 = AddOwner(t.session(), person("Novák", "Jan", "Alšova", "Praha"));
        adam = AddOwner(t.session(), person("Adámek", "Zdeněk", "Lipová", "Brno"));
        cerny = AddOwner(t.session(), person("Černý", "Aleš", "Dubová", "Ostrava"));
    }
    // Returns the ids in the order the window shows its rows, so one comparison checks both the
    // filter and the sorting.
    QList<int> ids(const ListWindow& list) {
        QList<int> result;
        for (const QSqlRecord& row : list.rows())
            result.append(row.value("id").toInt());
        return result;
    }

    TestDatabase t;
    int novak1 = 0, novak2 = 0, adam = 0, cerny = 0;
};

TEST_F(OwnersListTest, OpensOnEveryOwnerBySurnameFirstNameAndStreet) {
    TfMajitele list(t.session());
    list.FormShow();
    EXPECT_EQ(ids(list), (QList<int>{adam, cerny, novak1, novak2}));
    EXPECT_EQ(list.columnFields().mid(0, 5), (QStringList{"PRIJMENI", "JMENO", "TITUL", "ULICE", "CP"}));
    EXPECT_EQ(list.statusText(), " Počet záznamů: 4");
    EXPECT_EQ(list.selectedLabel()->text(), "Vybráno: 0");
    // isVisibleTo() asks whether the button would show if the window did, so the check does not
    // depend on the window being on screen.
    EXPECT_FALSE(list.pickButton()->isVisibleTo(&list));
}

TEST_F(OwnersListTest, ATitleClickMovesTheColumnToTheFrontAndTheFilterStays) {
    TfMajitele list(t.session());
    list.FormShow();
    // The argument is the column's present position, not a fixed number. That is why 4 means
    // "č.p." here and "Ulice" in the second click, after the columns have moved.
    list.TitleClick(4);  // "č.p."
    EXPECT_EQ(list.columnFields().mid(0, 7),
              (QStringList{"CP", "PRIJMENI", "JMENO", "TITUL", "ULICE", "PSC", "OBEC"}));
    // The order is made of the first three columns, so moving one to the front pushes the former
    // third key out.
    EXPECT_EQ(list.orderBy(), "CP,PRIJMENI,JMENO");

    ASSERT_TRUE(list.applyFilter({{"OBEC", "like", QString("Brno%"), "s", "Brno"}}));
    EXPECT_EQ(ids(list), (QList<int>{adam, novak2}));
    list.TitleClick(4);  // "Ulice" now stands fifth
    EXPECT_EQ(list.orderBy(), "ULICE,CP,PRIJMENI");
    EXPECT_EQ(ids(list), (QList<int>{adam, novak2}));  // Lipová, Zelená

    // The reset drops the condition and keeps the column order.
    ASSERT_TRUE(list.resetFilter());
    EXPECT_EQ(list.orderBy(), "ULICE,CP,PRIJMENI");
    // By street this is Alšova, Dubová, Lipová, Zelená.
    EXPECT_EQ(ids(list), (QList<int>{novak1, cerny, adam, novak2}));
}

TEST_F(OwnersListTest, TheFilterBuilderOffersEveryColumnAndItsConditionsAreBound) {
    // Two owners get the low rating but only Adámek also lives in Brno, so both conditions are
    // needed to arrive at a single row.
    ASSERT_TRUE(t.db().execute(
        Sql("UPDATE majitel SET bonita = 90 WHERE id IN (:a, :b)").bind("a", adam).bind("b", cerny)));
    TfMajitele list(t.session());
    list.FormShow();
    FormDriver d(list);
    t.ui().modalRuns.push_back([](QDialog& dialog) {
        // The cast to a reference throws if a different dialog opens, so the handler cannot go on
        // with the wrong form.
        auto& form = dynamic_cast<TfFiltr&>(dialog);
        TFDataGrid* grid = form.FiltrGrid;
        // A row holds title, operator, value, field and type. Row 1 is the first column of the
        // list; text starts with "like" and numbers with "=".
        EXPECT_EQ(grid->rowCells(1), QStringList({"Příjmení", "like", "", "PRIJMENI", "s"}));
        EXPECT_EQ(grid->rowCells(17), QStringList({"bonita", "=", "", "BONITA", "i"}));
        EXPECT_EQ(grid->rowCells(18), QStringList({"kredit", "=", "", "KREDIT", "f"}));
        EXPECT_EQ(grid->rowCells(20), QStringList({"ID", "=", "", "ID", "i"}));
        // setCell takes the column before the row: 2 is the value and 1 the operator. "Br" is
        // enough to find Brno, as text is matched from its beginning.
        grid->setCell(2, 7, "Br");  // the value of "Obec"
        grid->setCell(1, 17, "<");
        grid->setCell(2, 17, "100");
        form.OkBtnClick();
        return form.result();
    });
    d.click("FiltrBtn");
    EXPECT_EQ(ids(list), QList<int>{adam});

    // A quote in a value is a value, not SQL.
    ASSERT_TRUE(list.applyFilter({{"PRIJMENI", "like", QString("x' OR ''='%"), "s", "x"}}));
    EXPECT_EQ(list.count(), 0);
    d.click("NulBtn");
    EXPECT_EQ(list.count(), 4);
}

TEST_F(OwnersListTest, TypedLettersFindTheFirstOwnerInAnyCase) {
    TfMajitele list(t.session());
    list.FormShow();
    FormDriver d(list);
    for (QChar c : QString("nOV"))
        testing::TypeKeys(*list.grid(), QString(c));
    EXPECT_EQ(list.locateText(), "nOV");
    // Both Nováks fit the text, and the one from Alšova stands first in the list.
    EXPECT_EQ(list.currentRecord()->value("id").toInt(), novak1);
    // A row the text does not fit clears it.
    list.setCurrentRow(0);
    EXPECT_EQ(list.locateText(), "");
}

TEST_F(OwnersListTest, RowsAreColouredByCreditAndUnderlinedBelowANormalRating) {
    struct Case {
        double credit;
        int rating;
        bool highlighted;
        QColor colour;
        bool underlined;
    };
    // A negative credit is red with or without the highlight, a positive one turns from dark to
    // bright green, and zero goes from black to white. The underline depends on the rating alone:
    // 99 and 0 have it, 100 does not.
    const Case cases[] = {
        {-5, 100, false, Qt::red, false},
        {-5, 100, true, Qt::red, false},
        {10, 100, false, QColor(0, 128, 0), false},
        {10, 100, true, QColor(0, 255, 0), false},
        {0, 100, false, Qt::black, false},
        {0, 99, true, Qt::white, true},
        {0, 0, false, Qt::black, true},
    };
    for (const Case& c : cases) {
        QSqlRecord row;
        row.append(QSqlField("kredit", QMetaType(QMetaType::Double)));
        row.append(QSqlField("bonita", QMetaType(QMetaType::Int)));
        row.setValue("kredit", c.credit);
        row.setValue("bonita", c.rating);
        // Blue is not among the expected colours, so a row whose colour was left unset would fail.
        ListRowLook look{Qt::blue, QFont()};
        OwnersListRowLook(row, c.highlighted, look);
        EXPECT_EQ(look.text, c.colour) << c.credit << " " << c.highlighted;
        EXPECT_EQ(look.font.underline(), c.underlined) << c.rating;
    }
}

TEST_F(OwnersListTest, APickReturnsTheIdAndTheDescription) {
    NewOwner bare = person("Zvěřina", "Karel", "", "Kuřim");
    // Has to be cleared explicitly, or the default house number would appear in the description.
    bare.houseNo = "";
    bare.postCode = "664 34";
    const int zverina = AddOwner(t.session(), bare);
    ASSERT_TRUE(t.db().execute(Sql("UPDATE majitel SET titul = 'Ing.' WHERE id = :id").bind("id", adam)));

    struct Case {
        int id;
        QString text;
    };
    // The separators stay when street and house number are empty, which leaves "Zvěřina,  , 664
    // 34".
    const Case cases[] = {
        {adam, "Ing. Zdeněk Adámek, Lipová 12, 602 00 Brno"},
        {zverina, "Karel Zvěřina,  , 664 34 Kuřim"},
    };
    for (const Case& c : cases) {
        // A pick closes the window, so each case opens a new one.
        TfMajitele list(t.session());
        list.PickMode = true;
        list.FormShow();
        FormDriver d(list);
        ASSERT_TRUE(list.locateId(c.id));
        d.press("DBGrid1", Qt::Key_Return);
        EXPECT_TRUE(d.closed());
        ASSERT_TRUE(list.picked());
        EXPECT_EQ(list.picked()->intId(), c.id);
        EXPECT_EQ(list.picked()->text, c.text);
    }
}

TEST_F(OwnersListTest, AnEmptyRegisterClosesWithoutAPick) {
    ASSERT_TRUE(t.db().execute(Sql("DELETE FROM majitel")));
    TfMajitele list(t.session());
    list.PickMode = true;
    list.FormShow();
    FormDriver d(list);
    EXPECT_EQ(list.statusText(), " Počet záznamů: 0");
    // With no current row there is nothing to return: the button still closes the window, and
    // picked() stays empty.
    d.click("VybratBtn");
    EXPECT_TRUE(d.closed());
    EXPECT_FALSE(list.picked());
}

TEST_F(OwnersListTest, EnterEditsTheOwnerAndNewOwnersAreFoundInTheList) {
    TfMajitele list(t.session());
    list.FormShow();
    FormDriver d(list);
    EXPECT_TRUE(d.child<QPushButton>("Najdi")->isVisibleTo(&list));
    ASSERT_TRUE(list.locateId(cerny));
    // Edit2 holds the surname and Edit3 the first name. The old surname is checked first to show
    // that the card opened on the located owner.
    testing::AnswerNextModal(t.ui(), [](FormDriver& card) {
        EXPECT_EQ(card.child<QLineEdit>("Edit2")->text(), "Černý");
        card.type("Edit3", "Lukáš");
        card.click("Ulozit");
    });
    d.press("DBGrid1", Qt::Key_Return);
    EXPECT_EQ(list.currentRecord()->value("jmeno").toString(), "Lukáš");

    testing::AnswerNextModal(t.ui(), [](FormDriver& card) {
        card.type("Edit2", "Beneš");
        card.click("Ulozit");
    });
    d.click("NBtn");
    // After saving, the new owner is the current row, although Beneš sorts between Adámek and
    // Černý.
    EXPECT_EQ(list.currentRecord()->value("prijmeni").toString(), "Beneš");
    EXPECT_EQ(list.count(), 5);
}

TEST_F(OwnersListTest, PickingRegisterOffersNoLabelsAndSelectsOneRow) {
    TfMajitele list(t.session());
    list.PickMode = true;
    list.FormShow();
    FormDriver d(list);
    EXPECT_FALSE(d.child<QPushButton>("Najdi")->isVisibleTo(&list));
    EXPECT_EQ(list.grid()->selectionMode(), QAbstractItemView::SingleSelection);

    TfMajitele maintenance(t.session());
    maintenance.FormShow();
    EXPECT_EQ(maintenance.grid()->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Row 3 is selected first and row 1 added to it, but the records come back in row order:
    // Černý, then the Novák from Zelená.
    maintenance.grid()->selectRow(3);
    maintenance.grid()->selectionModel()->select(maintenance.grid()->model()->index(1, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QList<int> selected;
    for (const QSqlRecord& row : maintenance.selectedRecords())
        selected.append(row.value("id").toInt());
    EXPECT_EQ(selected, (QList<int>{cerny, novak2}));
    EXPECT_EQ(maintenance.selectedLabel()->text(), "Vybráno: 2");
}

}  // namespace
}  // namespace karmo
