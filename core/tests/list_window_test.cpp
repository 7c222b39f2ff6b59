/*
 * Runs a ListWindow over the users table and checks sorting, typed search, deletion, picking,
 * editing, filtering and row looks through its public calls and simulated keys. SetUp inserts five
 * users beside the administrator already in the test database, so an unfiltered list starts with
 * six rows. A test builds or alters a ListDefinition, passes it to show(), which replaces the
 * window, and then reads the outcome through names(), current() and the window itself. The
 * database lives for the whole test, so inserts, deletions and recorded questions carry over from
 * one show() to the next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <utility>

#include "core/dialogs/list_window.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

// sendEvent delivers the key synchronously, so the window has already handled it when this returns
// and a test can check the result on its next line.
void press(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &event);
}

// The key code comes from the upper-case letter while the event text keeps the case as given, so
// "nOv" arrives as the keys N, O, V with the texts "n", "O", "v".
void type(QWidget* target, const QString& text) {
    for (const QChar c : text)
        press(target, Qt::Key(c.toUpper().unicode()), QString(c));
}

// The users of the practice as a list declares them: name, active flag and store, archived
// users last.
ListDefinition usersList() {
    ListDefinition list;
    list.objectName = "fUsers";
    list.caption = "Uživatelé";
    // archiv is read without being a column: the initial order and the row look of a later test
    // need it. The id is what idOf, the editors and locateId work with.
    list.select = "SELECT id, jmeno, aktivni, sklad, archiv FROM users";
    list.initialOrder = {"archiv", "jmeno"};
    list.columns = {
        {"jmeno", "Jméno", 160, Qt::AlignLeft, {}, "jmeno", {}},
        {"aktivni", "Aktivní", 50, Qt::AlignHCenter, {}, "aktivni", {}},
        {"sklad", "Sklad", 50, Qt::AlignHCenter, {}, "sklad", {}},
    };
    list.deleteTable = "users";
    // The text a picked row hands to the caller; the pick test finds it in picked()->text.
    list.pickText = [](const QSqlRecord& r) { return r.value("jmeno").toString(); };
    return list;
}

class ListWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Name, store and archived flag. The stores differ enough to give each sort one expected
        // order: with the administrator, three users have store 0 and one each has 1, 2 and 3.
        for (const auto& [name, store, archived] :
             {std::tuple{"Novák", 1, 0}, std::tuple{"Adámek", 2, 0}, std::tuple{"Černá", 0, 0},
              std::tuple{"Nováková", 3, 0}, std::tuple{"Bývalý", 0, 1}}) {
            ASSERT_TRUE(t.db().execute(Sql("INSERT INTO users (jmeno, sklad, archiv) VALUES (:j, :s, :a)")
                                           .bind("j", QString(name))
                                           .bind("s", store)
                                           .bind("a", archived)));
        }
    }

    // The definition is taken by value and moved into the window, so a caller can go on changing
    // its own copy. PickMode has to be set before FormShow, which opens the list.
    void show(ListDefinition definition = usersList(), bool pick = false) {
        window = std::make_unique<ListWindow>(t.session(), std::move(definition));
        window->PickMode = pick;
        window->FormShow();
    }

    // The names in the order shown. The column is looked up by field because a title click can
    // move it: after a sort by store, jmeno is at index 1 instead of 0.
    QStringList names() {
        QStringList list;
        for (int row = 0; row < window->count(); ++row)
            list.append(window->cellText(row, window->columnFields().indexOf("jmeno")));
        return list;
    }
    QString current() {
        return window->currentRecord() ? window->currentRecord()->value("jmeno").toString() : "";
    }
    // The name must exist in users: the result is dereferenced without a check, so asking for a
    // deleted or renamed user is not allowed.
    int idOf(const QString& name) {
        return (*t.db().selectFirst(Sql("SELECT id FROM users WHERE jmeno = :j").bind("j", name)))
            ->value(0)
            .toInt();
    }

    // Declared before the window so that it is destroyed after it; the window is built on this
    // database's session.
    TestDatabase t;
    std::unique_ptr<ListWindow> window;
};

TEST_F(ListWindowTest, CountsAndSortsByTheClickedColumn) {
    show();
    EXPECT_EQ(names(), QStringList({"Adámek", "Administrátor", "Černá", "Novák", "Nováková", "Bývalý"}));
    EXPECT_EQ(window->statusText(), " Počet záznamů: 6");
    EXPECT_EQ(current(), "Adámek");

    // Leaves a search in progress, so that the empty locateText after the title click shows that
    // sorting ended it.
    type(window->grid(), "no");
    window->TitleClick(2);  // "Sklad" to the front
    EXPECT_EQ(window->columnFields(), QStringList({"sklad", "jmeno", "aktivni"}));
    EXPECT_EQ(window->orderBy(), "sklad,jmeno,aktivni");
    // The order is now store, then name, and archiv no longer takes part. Bývalý therefore moves
    // from the end to the second place, among the three users with store 0.
    EXPECT_EQ(names(), QStringList({"Administrátor", "Bývalý", "Černá", "Novák", "Adámek", "Nováková"}));
    EXPECT_EQ(window->locateText(), "");

    // The search now runs in the sort column.
    type(window->grid(), "2");
    EXPECT_EQ(current(), "Adámek");

    // Sorting by column keeps the columns and searches the clicked one.
    ListDefinition byColumn = usersList();
    byColumn.sort = ListSort::ByColumn;
    show(byColumn);
    window->TitleClick(2);
    EXPECT_EQ(window->columnFields(), QStringList({"jmeno", "aktivni", "sklad"}));
    // Here the clicked column goes in front of jmeno in the order only; the columns themselves
    // stay where they were, unlike in the default sort above.
    EXPECT_EQ(window->orderBy(), "sklad,jmeno");
    EXPECT_EQ(window->sortTitle(), "Sklad");
    type(window->grid(), "3");
    EXPECT_EQ(current(), "Nováková");
}

// The search ignores case but keeps the text as typed. "nOv" and "nOvák" fit both Novák and
// Nováková, and the first of them stays current; only the added "o" leaves Nováková as the single
// match.
TEST_F(ListWindowTest, TypedLettersSearchTheFirstColumn) {
    show();
    type(window->grid(), "nOv");
    EXPECT_EQ(current(), "Novák");
    EXPECT_EQ(window->locateLabel()->text(), "nOv");
    type(window->grid(), "á");
    EXPECT_EQ(current(), "Novák");
    type(window->grid(), "k");
    EXPECT_EQ(current(), "Novák");
    type(window->grid(), "o");
    EXPECT_EQ(current(), "Nováková");
    press(window->grid(), Qt::Key_Backspace);
    EXPECT_EQ(window->locateText(), "nOvák");
    // Moving to a row that does not fit ends the search.
    window->setCurrentRow(0);
    EXPECT_EQ(window->locateText(), "");
    EXPECT_EQ(window->locateLabel()->text(), "");
}

TEST_F(ListWindowTest, DeleteAsksAndKeepsTheNextRowCurrent) {
    show();
    window->setCurrentRow(names().indexOf("Černá"));
    // The queued answer is given to the question that ZBtnClick asks, so it has to be set before
    // the click.
    t.ui().answers = {Answer::No};
    window->ZBtnClick();
    EXPECT_EQ(window->count(), 6);
    EXPECT_EQ(t.ui().questions, QStringList{"Chcete záznam opravdu smazat?"});

    t.ui().answers = {Answer::Yes};
    window->ZBtnClick();
    EXPECT_EQ(names(), QStringList({"Adámek", "Administrátor", "Novák", "Nováková", "Bývalý"}));
    // Novák followed Černá in the list, so he takes over as the current row.
    EXPECT_EQ(current(), "Novák");
    EXPECT_EQ(window->statusText(), " Počet záznamů: 5");

    // Row 4 is Bývalý, the last of five. With no next row to move to, the list goes to its first
    // row, Adámek, and not to the one before.
    window->setCurrentRow(4);
    t.ui().answers = {Answer::Yes};
    window->ZBtnClick();
    EXPECT_EQ(current(), "Adámek");
    EXPECT_FALSE(t.db().selectFirst(Sql("SELECT id FROM users WHERE jmeno = 'Bývalý'"))->has_value());

    // A list's own check refuses before the question.
    ListDefinition guarded = usersList();
    // show() puts the list on its first row, Adámek, which is the one this check refuses.
    guarded.canDelete = [](ListWindow&, const QSqlRecord& r) {
        return r.value("jmeno").toString() != "Adámek";
    };
    show(guarded);
    window->ZBtnClick();
    // Three questions come from the earlier clicks, one answered No and two answered Yes; the
    // refused deletion adds none. The count of four is the six users less the two deleted.
    EXPECT_EQ(t.ui().questions.size(), 3);
    EXPECT_EQ(window->count(), 4);
}

TEST_F(ListWindowTest, PickReturnsTheRowToTheCaller) {
    show(usersList(), true);
    // The window is not on the screen here, so isVisible would be false in any case; isVisibleTo
    // asks whether the button would show if the window did.
    EXPECT_TRUE(window->pickButton()->isVisibleTo(window.get()));
    type(window->grid(), "čer");
    press(window->grid(), Qt::Key_Return);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    ASSERT_TRUE(window->picked());
    EXPECT_EQ(window->picked()->intId(), idOf("Černá"));
    EXPECT_EQ(window->picked()->record.value("jmeno").toString(), "Černá");
    EXPECT_EQ(window->picked()->text, "Černá");

    // Shown again, the list has picked nothing; without rows "Vybrat" closes without a pick.
    ListDefinition empty = usersList();
    // The condition matches nobody, and its value is bound by name through values.
    empty.where = "jmeno = :nobody";
    empty.values = {{"nobody", QString("nikdo")}};
    show(empty, true);
    EXPECT_FALSE(window->picked());
    EXPECT_EQ(window->statusText(), " Počet záznamů: 0");
    window->VybratBtnClick();
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_FALSE(window->picked());

    show();
    EXPECT_FALSE(window->pickButton()->isVisibleTo(window.get()));
    // Rejected is 0, which is also a dialog's initial result. Starting from 42 proves that Escape
    // really set it.
    window->setResult(42);
    press(window->grid(), Qt::Key_Escape);
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

TEST_F(ListWindowTest, EditorsThatSaveBringTheListBackOnTheirRow) {
    ListDefinition list = usersList();
    // An editor answers with the id of the saved row, which the list then makes current, or with
    // nullopt when nothing was saved.
    list.onNew = [this](ListWindow&) -> std::optional<QVariant> {
        const auto id =
            t.db().insertReturningId(Sql("INSERT INTO users (jmeno) VALUES ('Zelený') RETURNING id"));
        if (!id)
            return std::nullopt;
        return QVariant(*id);
    };
    // The editor of a row: saves under another name, or is cancelled.
    QList<int> editedIds;
    bool cancel = false;
    list.onEdit = [&](ListWindow&, const QSqlRecord& r) -> std::optional<QVariant> {
        editedIds.append(r.value("id").toInt());
        if (cancel)
            return std::nullopt;
        EXPECT_TRUE(
            t.db().execute(Sql("UPDATE users SET jmeno = 'Žák' WHERE id = :id").bind("id", r.value("id"))));
        return r.value("id");
    };
    show(list);
    window->NBtnClick();
    EXPECT_EQ(current(), "Zelený");
    EXPECT_EQ(window->count(), 7);

    // Saved under another name, the row is read again and stays current; cancelled, it stays too.
    window->setCurrentRow(0);
    // The id is read before the edit, because afterwards no user is called Adámek and idOf would
    // find no row.
    const int adamek = idOf("Adámek");
    window->DBGrid1DblClick();
    // The new name sorts far from row 0, so the list must have found the row again by the returned
    // id and not by its position.
    EXPECT_EQ(current(), "Žák");
    cancel = true;
    press(window->grid(), Qt::Key_Enter);
    EXPECT_EQ(current(), "Žák");
    // The double click and Enter each ran the editor once, both on the same user. Outside pick
    // mode Enter edits, while in the pick test Return picks.
    EXPECT_EQ(editedIds, QList<int>({adamek, adamek}));
}

TEST_F(ListWindowTest, AnEditorRunWhilePickingIsNoPick) {
    // "O" on a row while picking, the editor saved or cancelled, then "Zavřít": nothing picked.
    ListDefinition list = usersList();
    bool save = true;
    // Stands in for the editor without touching the data; save decides between the answer of a
    // saved row and that of a cancelled one.
    list.onEdit = [&](ListWindow&, const QSqlRecord& r) -> std::optional<QVariant> {
        if (!save)
            return std::nullopt;
        return r.value("id");
    };
    show(list, true);
    for (bool saved : {true, false}) {
        save = saved;
        window->setCurrentRow(1);
        window->OBtnClick();
        EXPECT_FALSE(window->picked()) << saved;
    }
    window->ZpetClick();
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_FALSE(window->picked());
}

TEST_F(ListWindowTest, FilterIsBoundAndSurvivesASort) {
    // Pasted into the SQL, these quotes would end the literal and make the condition true for
    // every row. Bound as a value, the text matches only the user who has exactly this name.
    const QString hostile = "x' OR 'a'='a";
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO users (jmeno, sklad) VALUES (:j, 1)").bind("j", hostile)));
    show();
    const QList<FilterRow> rows = window->filterRows();
    // One filter row for each declared column, in column order: the name is text compared with
    // "like", the store an integer.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].op, "like");
    EXPECT_EQ(rows[0].type, "s");
    EXPECT_EQ(rows[2].column, "sklad");
    EXPECT_EQ(rows[2].type, "i");

    ASSERT_TRUE(window->applyFilter({{"jmeno", "=", hostile, "s", hostile}}));
    EXPECT_EQ(names(), QStringList{hostile});

    // The new filter replaces the previous one. Were the two combined, Novák would be missing from
    // the names below.
    ASSERT_TRUE(window->applyFilter({{"sklad", "=", qint64(1), "i", "1"}}));
    window->TitleClick(1);
    EXPECT_EQ(names(), QStringList({"Novák", hostile}));
    ASSERT_TRUE(window->resetFilter());
    EXPECT_EQ(window->count(), 7);
    // Resetting the filter brings back all seven rows but leaves the sort by the clicked column in
    // place.
    EXPECT_EQ(window->columnFields().first(), "aktivni");

    // A condition on a column the list does not offer changes nothing.
    EXPECT_FALSE(window->applyFilter({{"heslo", "=", QString("x"), "s", "x"}}));
    EXPECT_EQ(window->count(), 7);
}

// The grid keeps what a row shows for the row; a refresh, a new reading or rows added above must
// show each row as its data now is.
TEST_F(ListWindowTest, ARowLooksAsItsDataIsAfterARefresh) {
    // Both properties depend on the record alone, so a test can work out the expected look of any
    // row from its data.
    const auto archivedGray = [](const QSqlRecord& r, bool, ListRowLook& look) {
        look.text = r.value("archiv").toInt() == 1 ? QColor(Qt::gray) : QColor(Qt::black);
        look.font.setItalic(r.value("sklad").toInt() == 0);
    };
    ListDefinition whole = usersList();
    whole.rowLook = archivedGray;
    ListDefinition paged = whole;
    // A window of 2 makes this list hold only part of the table at a time, which leaves rows above
    // for extendUp to read.
    paged.paging = ListPaging{.columns = "id, jmeno, aktivni, sklad, archiv", .from = "users", .window = 2};
    paged.initialOrder = {"jmeno"};
    paged.sort = ListSort::None;

    for (const auto& [list, definition] : {std::pair{"whole", whole}, std::pair{"paged", paged}}) {
        SCOPED_TRACE(list);
        // The pass over the first list leaves Novák archived and without a store, so each pass
        // first puts him back to black, upright and store 1.
        ASSERT_TRUE(t.db().execute(Sql("UPDATE users SET archiv = 0, sklad = 1 WHERE jmeno = 'Novák'")));
        show(definition);
        window->show();
        ASSERT_TRUE(window->locateId(idOf("Novák")));
        QAbstractItemModel* model = window->grid()->model();
        const auto colour = [&](int row) {
            return model->index(row, 0).data(Qt::ForegroundRole).value<QColor>();
        };
        const auto italic = [&](int row) {
            return model->index(row, 0).data(Qt::FontRole).value<QFont>().italic();
        };
        // Searches only the rows now loaded and gives -1 for a name that is not among them, so
        // locateId has to bring the row in first.
        const auto rowOf = [&](const QString& name) {
            for (int row = 0; row < window->count(); ++row)
                if (window->rows()[row].value("jmeno").toString() == name)
                    return row;
            return -1;
        };
        const int sklad = window->columnFields().indexOf("sklad");
        // Every row shown once, as a paint asks.
        const auto paint = [&] {
            for (int row = 0; row < window->count(); ++row) {
                (void)window->cellText(row, sklad);
                (void)colour(row);
                (void)italic(row);
            }
        };
        // Asking for every row once lets the grid keep the old looks; without it the checks after
        // the update could not catch a stale one.
        paint();
        EXPECT_EQ(colour(rowOf("Novák")), QColor(Qt::black));
        EXPECT_FALSE(italic(rowOf("Novák")));
        EXPECT_EQ(window->cellText(rowOf("Novák"), sklad), "1");

        // Changes all three things checked at once: archived turns the text gray, and store 0
        // makes it italic and the cell "0".
        ASSERT_TRUE(t.db().execute(Sql("UPDATE users SET archiv = 1, sklad = 0 WHERE jmeno = 'Novák'")));
        ASSERT_TRUE(window->openList());
        // In the whole list, archiving moves Novák behind the active users, so his row has to be
        // found again after the reading.
        ASSERT_TRUE(window->locateId(idOf("Novák")));
        EXPECT_EQ(colour(rowOf("Novák")), QColor(Qt::gray));
        EXPECT_TRUE(italic(rowOf("Novák")));
        EXPECT_EQ(window->cellText(rowOf("Novák"), sklad), "0");

        // Rows read above the window move the rows shown down with what they show.
        paint();
        // Reads upwards until the start is reached. A failed reading counts as 0 rows and also
        // ends the loop, so it cannot run forever.
        while (!window->startReached() && window->extendUp().value_or(0) > 0) {
        }
        // Each row is compared with its own record, so a look left at its old row number after the
        // shift would show up here.
        for (int row = 0; row < window->count(); ++row) {
            const QSqlRecord& r = window->rows()[row];
            EXPECT_EQ(colour(row), r.value("archiv").toInt() == 1 ? QColor(Qt::gray) : QColor(Qt::black))
                << r.value("jmeno").toString().toStdString();
            EXPECT_EQ(italic(row), r.value("sklad").toInt() == 0)
                << r.value("jmeno").toString().toStdString();
            EXPECT_EQ(window->cellText(row, sklad), r.value("sklad").toString());
        }
        window->hide();
    }
}

}  // namespace
}  // namespace karmo
