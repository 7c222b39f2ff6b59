#include <gtest/gtest.h>

#include <QRegularExpression>

#include <QPair>
#include <QTableView>

#include "clients/list_reads.h"
#include "clients/owner_animal_list.h"
#include "clients/owners_list.h"
#include "clients/patient_owner_list.h"
#include "clients/patient_picker_list.h"
#include "core/db/statement_plan.h"
#include "core/grid/list_rows.h"
#include "testing/form_driver.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AddOwner;
using testing::AddPatient;
using testing::TestDatabase;

// The statements a keyed list reads its windows with, in its opening order: the first window, the
// window at a typed prefix, and the windows below and above a row.
struct WindowStatements {
    QString first, prefix, forward, backward;
};

WindowStatements statementsOf(const KeysetQuery& k) {
    KeysetKey key;
    for (qsizetype i = 0; i < k.key.size(); ++i)
        key << QVariant(QStringLiteral("x"));
    return {k.first(100).text(), k.fromPrefix(QStringLiteral("NOV"), 100).text(),
            k.range(key, true, false, 100).text(), k.range(key, false, false, 100).text()};
}

ListRowsQuery rowsQueryOf(const ListDefinition& d) {
    return {.list = d.objectName,
            .select = d.select,
            .paging = d.paging,
            .condition = d.where,
            .values = d.values,
            .order = d.initialOrder,
            .idField = d.idField};
}

// A list of owners with their animals reads its owners by their key: the owners that have an
// animal in the list, ordered by the list's owner columns and the owner's id.
KeysetQuery parentQueryOf(const ListDefinition& d) {
    return ListParentKeysetQuery(rowsQueryOf(d));
}

// Each large list of owners and animals reads a window in its opening order by walking an index
// on exactly its order (the same index descending upward): the engine sorts nothing, whatever the
// practice's size.
TEST(LargeListPlans, EveryKeyedListWalksTheIndexOfItsOpeningOrder) {
    TestDatabase t;
    TfMajitele owners(t.session());
    TfPacienti picker(t.session());
    struct Case {
        const char* name;
        KeysetQuery query;
        QString index, backwardIndex;
    };
    const Case cases[] = {
        {"owner register", ListKeysetQuery(rowsQueryOf(owners.definition())), "MAJITEL_SEZNAM",
         "MAJITEL_SEZNAM_ZPET"},
        {"patient picker", parentQueryOf(picker.definition()), "MAJITEL_PORADI", "MAJITEL_PORADI_ZPET"},
        {"owners with their animals", parentQueryOf(OwnerAnimalListDefinition()), "MAJITEL_SKEY",
         "MAJITEL_SKEY_ZPET"},
        {"animals with their owners", ListKeysetQuery(rowsQueryOf(PatientOwnerListDefinition())),
         "PACIENT_SEZNAM", "PACIENT_SEZNAM_ZPET"},
    };
    for (const Case& c : cases) {
        const WindowStatements s = statementsOf(c.query);
        for (const auto& [statement, index] : {QPair<QString, QString>{s.first, c.index},
                                               {s.prefix, c.index},
                                               {s.forward, c.index},
                                               {s.backward, c.backwardIndex}}) {
            QString error;
            const auto plan = StatementPlan(t.db(), statement, &error);
            ASSERT_TRUE(plan) << c.name << ": " << error.toStdString() << "\n" << statement.toStdString();
            const std::string shown = std::string(c.name) + ": " + plan->toStdString();
            EXPECT_FALSE(plan->contains(QLatin1String("SORT"))) << shown;
            EXPECT_TRUE(plan->contains(QStringLiteral("ORDER ") + index + u' ') ||
                        plan->contains(QStringLiteral("ORDER ") + index + u')') ||
                        plan->contains(QStringLiteral("ORDER ") + index + u','))
                << shown << " (wants " << index.toStdString() << ")";
        }
    }
}

// 130 owners, seven at a time of the same name (so that only the id tells them apart across a
// window's edge), from five towns in turn, each with one to three chipped animals; the last owner,
// Zedník, has the one chip beginning with 900.
class LargeListsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One unit of work: the rows are written at once.
        ASSERT_TRUE(t.db().transaction([this] {
            add();
            return true;
        }));
    }
    void add() {
        for (int i = 0; i < 130; ++i) {
            const bool last = i == 129;
            const int owner =
                AddOwner(s, {.surname = last ? QStringLiteral("Zedník")
                                             : "Majitel " + QString::number(i / 7).rightJustified(2, u'0'),
                             .firstName = QStringLiteral("Jan"),
                             .town = QStringList{"Brno", "Chrlice", "Adamov", "Čebín", "Blansko"}.at(i % 5)});
            for (int a = 0; a <= i % 3; ++a) {
                const int animal = AddPatient(
                    s, {.owner = owner,
                        .name = last ? QStringLiteral("Žofka")
                                     : "Zvíře " + QString::number(i).rightJustified(3, u'0'),
                        .rfid = last ? QStringLiteral("900ZZ123")
                                     : "100" + QString::number(i * 3 + a).rightJustified(12, u'0')});
                if (last)
                    chipped = animal;
            }
            if (last)
                zednik = owner;
        }
    }

    // The rows of a list in the picker's order: the owner's and the animal's id.
    QList<QPair<int, int>> expectedPickerRows() {
        const auto rows = t.db().select(
            Sql("SELECT m.id AS owner, p.id AS animal FROM majitel m JOIN pacient p ON p.majitel = m.id "
                "ORDER BY m.prijmeni, m.jmeno, m.id, p.id"));
        QList<QPair<int, int>> ids;
        for (const Row& r : rows.value())
            ids.append({r.value("owner").toInt(), r.value("animal").toInt()});
        return ids;
    }
    static QList<QPair<int, int>> pickerRows(const ListWindow& list) {
        QList<QPair<int, int>> ids;
        for (const QSqlRecord& r : list.rows())
            ids.append({r.value("majitel_1").toInt(), r.value("id_1").toInt()});
        return ids;
    }
    int animalsOf(int owner) {
        return t.db()
            .selectFirst(Sql("SELECT COUNT(*) AS n FROM pacient WHERE majitel = :o").bind("o", owner))
            .value()
            ->value("n")
            .toInt();
    }

    TestDatabase t;
    Session& s = t.session();
    int zednik = 0, chipped = 0;
};

// A chip is looked up by its index under the list's condition: only the few animals whose chip
// begins so are ordered.
TEST_F(LargeListsTest, AChipIsFoundByItsIndex) {
    // The engine chooses a join's order by what it knows of the indexes, as a practice's database
    // does.
    const auto indexes =
        t.db().select(Sql("SELECT TRIM(RDB$INDEX_NAME) AS name FROM RDB$INDICES "
                          "WHERE RDB$RELATION_NAME IN ('MAJITEL', 'PACIENT')"));
    for (const Row& index : indexes.value())
        ASSERT_TRUE(t.db().execute(Sql("SET STATISTICS INDEX " + index.value("name").toString())));
    struct Case {
        const char* name;
        ListDefinition list;
        QString field, index;
    };
    const Case cases[] = {
        {"chip, owners with their animals", OwnerAnimalListDefinition(), "pacient.rfid", "PACIENT_RFID"},
        {"chip, animals with their owners", PatientOwnerListDefinition(), "pacient.rfid", "PACIENT_RFID"},
    };
    for (const Case& c : cases) {
        const Sql sql = FirstListRowStartingWithSql(rowsQueryOf(c.list), c.field,
                                                    {QStringLiteral("900"), QStringLiteral("900a")});
        QString error;
        const auto plan = StatementPlan(t.db(), sql.text(), &error);
        ASSERT_TRUE(plan) << c.name << ": " << error.toStdString();
        const std::string shown = std::string(c.name) + ": " + plan->toStdString();
        EXPECT_FALSE(plan->contains(QLatin1String("NATURAL"))) << shown;
        EXPECT_TRUE(plan->contains(c.index)) << shown << " (wants " << c.index.toStdString() << ")";
    }
}

TEST_F(LargeListsTest, ThePickerReadsEveryAnimalOnceBothWaysAndNeverSplitsAnOwner) {
    const auto expected = expectedPickerRows();
    TfPacienti picker(s);
    picker.FormShow();
    ASSERT_FALSE(picker.endReached());
    // The first window ends with the whole of its last owner.
    const int lastOwner = pickerRows(picker).last().first;
    EXPECT_EQ(std::count_if(picker.rows().begin(), picker.rows().end(),
                            [&](const QSqlRecord& r) { return r.value("majitel_1").toInt() == lastOwner; }),
              animalsOf(lastOwner));
    while (!picker.endReached())
        ASSERT_TRUE(picker.extendDown());
    EXPECT_EQ(pickerRows(picker), expected);
    EXPECT_EQ(picker.statusText(), " Počet záznamů: ?");
    picker.countRecords();
    EXPECT_EQ(picker.statusText(), " Počet záznamů: " + QString::number(expected.size()));

    // Located at the last animal, the window opens on its owner and reads upward to the start.
    picker.FormShow();
    ASSERT_TRUE(picker.locateId(expected.last().second));
    EXPECT_EQ(picker.currentRecord()->value("id_1").toInt(), expected.last().second);
    ASSERT_FALSE(picker.startReached());
    while (!picker.startReached())
        ASSERT_TRUE(picker.extendUp());
    EXPECT_EQ(pickerRows(picker), expected);

    // Typed letters beyond the first window open it where they begin.
    picker.FormShow();
    testing::TypeKeys(*picker.grid(), "zed");
    ASSERT_TRUE(picker.currentRecord());
    EXPECT_EQ(picker.currentRecord()->value("majitel_1").toInt(), zednik);
}

TEST_F(LargeListsTest, AChipAndTypedLettersFindTheirRowBeyondTheFirstWindow) {
    TfSeznam owners(s);
    TfSeznam1 animals(s);
    for (AnimalListWindow* list :
         {static_cast<AnimalListWindow*>(&owners), static_cast<AnimalListWindow*>(&animals)}) {
        list->FormShow();
        const QString id = list->definition().idField;
        ASSERT_FALSE(list->endReached()) << list->objectName().toStdString();
        const auto holds = [&](int animal) {
            return std::any_of(list->rows().begin(), list->rows().end(),
                               [&](const QSqlRecord& r) { return r.value(id).toInt() == animal; });
        };
        ASSERT_FALSE(holds(chipped)) << list->objectName().toStdString();
        list->locateChip("900zz");
        ASSERT_TRUE(list->currentRecord()) << list->objectName().toStdString();
        EXPECT_EQ(list->currentRecord()->value(id).toInt(), chipped) << list->objectName().toStdString();
    }

    // The owners' surname leads both owner lists.
    TfMajitele registry(s);
    registry.FormShow();
    ASSERT_FALSE(registry.endReached());
    for (ListWindow* list : {static_cast<ListWindow*>(&owners), static_cast<ListWindow*>(&registry)}) {
        list->FormShow();
        testing::TypeKeys(*list->grid(), "zed");
        ASSERT_TRUE(list->currentRecord()) << list->objectName().toStdString();
        EXPECT_EQ(list->currentRecord()->value("prijmeni").toString(), "Zedník")
            << list->objectName().toStdString();
        EXPECT_EQ(list->locateText(), "zed");
    }
}

// Sorted by the town, an order no index walks, the owners with their animals are sorted once by the
// title click: the first window holds whole owners, every animal is read once in that order, and
// letters of a town beyond the first window find its first owner, none of it sorting again.
TEST_F(LargeListsTest, OwnersWithTheirAnimalsSortedByTownAreSortedOnlyByTheClick) {
    const auto rows =
        t.db().select(Sql("SELECT m.id AS owner, p.id AS animal FROM majitel m "
                          "JOIN pacient p ON p.majitel = m.id "
                          "ORDER BY m.obec, m.prijmeni, m.jmeno, m.id, p.id"));
    QList<QPair<int, int>> expected;
    for (const Row& r : rows.value())
        expected.append({r.value("owner").toInt(), r.value("animal").toInt()});
    const auto shown = [](const ListWindow& list) {
        QList<QPair<int, int>> ids;
        for (const QSqlRecord& r : list.rows())
            ids.append({r.value("id").toInt(), r.value("pacient_id").toInt()});
        return ids;
    };
    TfSeznam owners(s);
    owners.FormShow();
    owners.TitleClick(int(owners.columnFields().indexOf("OBEC")));
    ASSERT_EQ(owners.columnFields().value(0), "OBEC");
    ASSERT_FALSE(owners.endReached());
    const int lastOwner = shown(owners).last().first;
    EXPECT_EQ(std::count_if(owners.rows().begin(), owners.rows().end(),
                            [&](const QSqlRecord& r) { return r.value("id").toInt() == lastOwner; }),
              animalsOf(lastOwner));

    const int firstOfChrlice = t.db()
                                   .selectFirst(Sql("SELECT FIRST 1 id FROM majitel WHERE obec = 'Chrlice' "
                                                    "ORDER BY prijmeni, jmeno, id"))
                                   .value()
                                   ->value("id")
                                   .toInt();
    QStringList statements;
    t.db().setStatementObserver([&](const Sql& sql) { statements << sql.text(); });
    testing::TypeKeys(*owners.grid(), "chr");
    ASSERT_TRUE(owners.currentRecord());
    EXPECT_EQ(owners.currentRecord()->value("id").toInt(), firstOfChrlice);
    while (!owners.startReached())
        ASSERT_TRUE(owners.extendUp());
    while (!owners.endReached())
        ASSERT_TRUE(owners.extendDown());
    t.db().setStatementObserver({});
    EXPECT_EQ(shown(owners), expected);
    for (const QString& statement : statements) {
        QString error;
        const auto plan = StatementPlan(t.db(), statement, &error);
        ASSERT_TRUE(plan) << error.toStdString() << "\n" << statement.toStdString();
        EXPECT_FALSE(plan->contains(QLatin1String("SORT"))) << plan->toStdString();
    }
}

// Sorted by the animal's name, which an index of its own walks, the animals with their owners are
// read a few names at a time: letters of a name beyond the first window find its animal, and the
// list pages both ways over every animal once in the engine's order, no statement sorting more
// than the rows of the names it reads.
TEST_F(LargeListsTest, AnimalsSortedByTheirNameAreReadAFewNamesAtATime) {
    const auto rows = t.db().select(
        Sql("SELECT p.id FROM pacient p JOIN majitel m ON m.id = p.majitel WHERE p.druh <> 'chov' "
            "ORDER BY p.jmeno, p.druh, p.rasa, p.id"));
    QList<int> expected;
    for (const Row& r : rows.value())
        expected << r.value("id").toInt();
    const auto shown = [](const ListWindow& list) {
        QList<int> ids;
        for (const QSqlRecord& r : list.rows())
            ids << r.value("id").toInt();
        return ids;
    };
    TfSeznam1 animals(s);
    animals.FormShow();
    QStringList statements;
    t.db().setStatementObserver([&](const Sql& sql) { statements << sql.text(); });
    animals.TitleClick(int(animals.columnFields().indexOf("JMENO")));
    ASSERT_EQ(animals.columnFields().value(0), "JMENO");
    ASSERT_FALSE(animals.endReached());
    EXPECT_EQ(shown(animals), expected.mid(0, animals.rows().size()));
    testing::TypeKeys(*animals.grid(), "žo");
    ASSERT_TRUE(animals.currentRecord());
    EXPECT_EQ(animals.currentRecord()->value("id").toInt(), chipped);
    while (!animals.startReached())
        ASSERT_TRUE(animals.extendUp());
    while (!animals.endReached())
        ASSERT_TRUE(animals.extendDown());
    t.db().setStatementObserver({});
    EXPECT_EQ(shown(animals), expected);
    // Each statement reads rows by their ids, a few leading names, or the rows of a range of names;
    // or, once a process, what the catalogue says of the columns of the order.
    const QRegularExpression bounded(
        ":lsk0|ROWS \\d+$|pacient\\.jmeno (IS NULL|[<>=])|WHERE 1 = 0$|FROM RDB\\$RELATION_FIELDS ");
    for (const QString& statement : statements)
        EXPECT_TRUE(statement.contains(bounded)) << statement.toStdString();
}

// Letters typed in the opening order of the owners with their animals read the window from the
// letters on, walking the surname key's index: nothing typing runs orders the owners that begin
// so (at a practice's size, every owner of a letter).
TEST_F(LargeListsTest, TypedLettersReadTheOwnersWithTheirAnimalsByTheSurnameKey) {
    TfSeznam owners(s);
    owners.FormShow();
    ASSERT_FALSE(owners.endReached());
    QStringList statements;
    t.db().setStatementObserver([&](const Sql& sql) { statements << sql.text(); });
    testing::TypeKeys(*owners.grid(), "zed");
    t.db().setStatementObserver({});
    ASSERT_TRUE(owners.currentRecord());
    EXPECT_EQ(owners.currentRecord()->value("prijmeni").toString(), "Zedník");
    ASSERT_FALSE(statements.isEmpty());
    for (const QString& statement : statements) {
        QString error;
        const auto plan = StatementPlan(t.db(), statement, &error);
        ASSERT_TRUE(plan) << error.toStdString() << "\n" << statement.toStdString();
        EXPECT_FALSE(plan->contains(QLatin1String("SORT"))) << plan->toStdString();
    }
}

}  // namespace
}  // namespace karmo
