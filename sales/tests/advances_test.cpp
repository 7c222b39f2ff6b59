#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "clients/windows.h"
#include "core/db/statement_plan.h"
#include "core/grid/list_rows.h"
#include "core/plugin/commands.h"
#include "sales/advances.h"
#include "sales/advances_dialog.h"
#include "sales/advances_list.h"
#include "sales/tests/cash_desk_support.h"
#include "testing/form_driver.h"
#include "testing/typed_windows.h"

namespace karmo::cashdesk {
namespace {

using testing::AddOwner;
using testing::AddUser;
using testing::AnswerNextModal;
using testing::FormDriver;

class AdvancesTest : public CashDeskTest {
  protected:
    // An advance as the database holds it; `returned` unset: held.
    int advance(const QDateTime& at, int payer, double amount, int form = 0, int receiver = 0,
                const QDateTime& returned = {}, const QString& returner = {}) {
        const auto id = db().insertReturningId(
            Sql("INSERT INTO zalohy (datum, majitel, zaloha, vracena, forma, userid, vratil) "
                "VALUES (:d, :m, :z, :v, :f, :u, :r) RETURNING id")
                .bind("d", at)
                .bind("m", payer)
                .bind("z", amount)
                .bind("v", returned.isValid() ? returned : AdvanceHeldDate())
                .bind("f", form)
                .bind("u", receiver ? receiver : admin)
                .bind("r", returner));
        EXPECT_TRUE(id);
        return id ? int(*id) : 0;
    }

    QList<int> shownIds(const ListWindow& list) {
        QList<int> ids;
        for (const QSqlRecord& row : list.rows())
            ids << row.value("id").toInt();
        return ids;
    }

    QList<int> idsInOrder(const QString& orderBy, const QString& where = "z.datum >= '2000-01-01'") {
        QList<int> ids;
        for (const Row& r : rows("SELECT z.id FROM zalohy z LEFT JOIN majitel m ON m.id = z.majitel "
                                 "LEFT JOIN users u ON u.id = z.userid WHERE " +
                                 where + " ORDER BY " + orderBy))
            ids << r.value(0).toInt();
        return ids;
    }

    // The advance's stored columns: "dd.MM.yyyy hh:mm|majitel|zaloha|vracena|forma|userid|vratil".
    QString stored(int id) {
        const Rows r = rows(
            "SELECT datum, majitel, zaloha, vracena, forma, userid, vratil FROM zalohy WHERE id = :id", id);
        if (r.isEmpty())
            return "gone";
        return QString("%1|%2|%3|%4|%5|%6|%7")
            .arg(r[0].value(0).toDateTime().toString("dd.MM.yyyy hh:mm"))
            .arg(r[0].value(1).toInt())
            .arg(r[0].value(2).toDouble())
            .arg(r[0].value(3).toDateTime().toString("dd.MM.yyyy hh:mm"))
            .arg(r[0].value(4).toInt())
            .arg(r[0].value(5).toInt())
            .arg(r[0].value(6).toString());
    }
};

// The years from 2007 to this one and "vše", this one chosen; a year holds its advances to its
// last second, "vše" every advance from 2000 to 2100.
TEST_F(AdvancesTest, AYearShowsItsAdvancesAndVseAllOfThem) {
    EXPECT_EQ(AdvanceYears(QDate(2009, 6, 1)), (QStringList{"2007", "2008", "2009", "vše"}));
    const int before = advance(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)), owner, 1);
    const int first = advance(QDateTime(QDate(2026, 1, 1), QTime(0, 0)), owner, 2);
    const int last = advance(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), owner, 3);
    const int after = advance(QDateTime(QDate(2027, 1, 1), QTime(0, 0)), owner, 4);
    const int oldest = advance(QDateTime(QDate(2000, 1, 1), QTime(0, 0)), owner, 5);

    TfZalohy list(c);
    list.FormShow();
    FormDriver d(list);
    EXPECT_EQ(list.windowTitle(), "Seznam vybraných vratných záloh");
    auto* years = d.child<QComboBox>("ComboBox1");
    EXPECT_EQ(years->currentText(), "2026");
    EXPECT_EQ(years->itemText(0), "2007");
    EXPECT_EQ(years->itemText(years->count() - 1), "vše");
    EXPECT_EQ(shownIds(list), (QList<int>{last, first}));
    const struct {
        QString year;
        QList<int> ids;
    } cases[] = {{"vše", {after, last, first, before, oldest}}, {"2025", {before}}, {"2008", {}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.year.toStdString());
        years->setCurrentIndex(years->findText(k.year));
        list.ComboBox1Change();
        EXPECT_EQ(shownIds(list), k.ids);
        EXPECT_EQ(d.child<QPushButton>("OBtn")->isEnabled(), !k.ids.isEmpty());
        EXPECT_EQ(d.child<QPushButton>("PrijemkaBtn")->isEnabled(), !k.ids.isEmpty());
    }
}

// A click on each title brings its column to the front and orders by the first three columns (the
// payer by surname and first name, the date newest first); the list pages in that order both ways,
// an advance of a payer who is gone included; typed letters find the first advance of the first
// column, in the rows read and, beyond them, by the database alike.
TEST_F(AdvancesTest, EachColumnSortsPagesAndSearches) {
    const int anna = AddUser(s, {.name = "Anna"});
    const int cerny = AddOwner(s, {.surname = "Černý", .firstName = "Jan"});
    const int chalupa = AddOwner(s, {.surname = "Chalupa", .firstName = "Adam"});
    const int cermak = AddOwner(s, {.surname = "Čermák", .firstName = "Eva"});
    const int gone = AddOwner(s, {.surname = "Zmizelý"});
    const QDateTime day(QDate(2026, 2, 1), QTime(9, 0));
    const QDateTime back(QDate(2026, 3, 1), QTime(12, 0));
    QList<int> ids = {
        advance(day, cerny, 500, 0, anna),
        advance(day, cerny, 500, 1, admin, back, "Anna"),
        advance(day.addDays(1), chalupa, 99.5, 0),
        advance(day.addDays(-3), cermak, 1200, 1, anna),
        advance(day.addDays(2), owner, 500, 0, admin, back.addDays(1), "Pokladní"),
        advance(day.addSecs(60), gone, 10, 0),
        advance(day.addDays(5), chalupa, 10, 1, anna, back, "Anna"),
    };
    ASSERT_TRUE(db().execute(Sql("DELETE FROM majitel WHERE id = :id").bind("id", gone)));

    const struct {
        int column;  // clicked, in the first order
        QString order;
    } cases[] = {
        {0, "z.datum DESC, z.forma, m.prijmeni, m.jmeno, z.id"},
        {1, "z.forma, z.datum DESC, m.prijmeni, m.jmeno, z.id"},
        {2, "m.prijmeni, m.jmeno, z.datum DESC, z.forma, z.id"},
        {3, "z.zaloha, z.datum DESC, z.forma, z.id"},
        {4, "z.vracena, z.datum DESC, z.forma, z.id"},
        {5, "u.jmeno, z.datum DESC, z.forma, z.id"},
    };
    const QStringList fields = AdvanceColumnFields();
    const QStringList typed = {"01.02", "k", "č", "500", "01.03.2026", "an"};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.order.toStdString());
        TfZalohy list(c);
        list.FormShow();
        EXPECT_EQ(shownIds(list), idsInOrder("z.datum DESC, z.id DESC"));
        FormDriver d(list);
        list.TitleClick(k.column);
        const QList<int> expected = idsInOrder(k.order);
        ASSERT_EQ(expected.size(), ids.size());
        EXPECT_EQ(shownIds(list), expected);
        EXPECT_EQ(list.columnFields().value(0), fields[k.column]);

        // The same order read three rows at a time, forward from the start and backward from inside.
        ListRowsQuery query = list.rowsQuery();
        query.paging->window = 3;
        auto rows = ListRows::make(db(), query);
        ASSERT_TRUE(rows->openAtStart());
        while (!rows->endReached()) {
            const auto more = rows->readMore(ListRows::Direction::Forward);
            ASSERT_TRUE(more);
            rows->add(*more);
        }
        EXPECT_EQ(shownIds(list), expected);
        QList<int> paged;
        for (const Row& r : rows->rows())
            paged << r.value("id").toInt();
        EXPECT_EQ(paged, expected);
        ASSERT_TRUE(rows->openAtId(expected.at(5)).value_or(false));
        while (!rows->startReached()) {
            const auto more = rows->readMore(ListRows::Direction::Backward);
            ASSERT_TRUE(more);
            rows->add(*more);
        }
        paged.clear();
        for (const Row& r : rows->rows())
            paged << r.value("id").toInt();
        EXPECT_EQ(paged, expected);

        // Typed letters land on the first advance whose first column begins with them; the database
        // finds the same one.
        const QString text = typed[k.column];
        int first = -1;
        for (int row = 0; row < list.count() && first < 0; ++row)
            if (AdvanceMatches(list.rows().at(row), fields[k.column], text))
                first = list.rows().at(row).value("id").toInt();
        ASSERT_GE(first, 0) << text.toStdString();
        EXPECT_EQ(FirstAdvanceMatching(db(), list.rowsQuery(), fields[k.column], text), QVariant(first));
        list.setCurrentRow(list.count() - 1);
        for (const QChar ch : text)
            testing::PressKey(*list.grid(), ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        EXPECT_EQ(list.currentRecord()->value("id").toInt(), first);
        EXPECT_EQ(list.locateText(), text);
    }
    // The payment form: "K…" finds card, anything else cash.
    EXPECT_TRUE(AdvanceMatches(rows("SELECT * FROM zalohy WHERE id = :id", ids[1]).first(), "SFORMA", "Kar"));
    EXPECT_TRUE(AdvanceMatches(rows("SELECT * FROM zalohy WHERE id = :id", ids[0]).first(), "SFORMA", "x"));
    // Nothing begins so: the position stays.
    TfZalohy list(c);
    list.FormShow();
    list.setCurrentRow(2);
    testing::PressKey(*list.grid(), Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_EQ(list.currentRow(), 2);
}

// Ordered by the client, the advances are sorted once, by the title click: typed letters of a client
// beyond the first window land on his first advance in that order, and neither they nor the next
// window sort the advances again.
TEST_F(AdvancesTest, TypedClientLettersBeyondTheFirstWindowSortNothingAgain) {
    const int adamek = AddOwner(s, {.surname = "Adámek"});
    const int novak = AddOwner(s, {.surname = "Novák", .firstName = "Petr"});
    const int novotna = AddOwner(s, {.surname = "Novotná"});
    ASSERT_TRUE(db().transaction([&] {
        for (int i = 0; i < 130; ++i)
            advance(QDateTime(QDate(2026, 1, 1), QTime(8, 0)).addSecs(i * 600),
                    i % 13 == 3   ? novotna
                    : i % 13 == 7 ? novak
                                  : adamek,
                    100 + i);
        return true;
    }));
    TfZalohy list(c);
    list.FormShow();
    list.TitleClick(2);
    const QList<int> expected = idsInOrder("m.prijmeni, m.jmeno, z.datum DESC, z.forma, z.id");
    ASSERT_EQ(shownIds(list), expected.mid(0, list.count()));
    ASSERT_FALSE(list.endReached());

    QStringList ran;
    db().setStatementObserver([&](const Sql& sql) { ran << sql.text(); });
    testing::TypeKeys(*list.grid(), "nov");
    ASSERT_TRUE(list.currentRecord());
    EXPECT_EQ(list.currentRecord()->value("id").toInt(), expected.at(110));
    EXPECT_EQ(list.currentRecord()->value("klient").toInt(), novak);
    testing::TypeKeys(*list.grid(), "o");
    EXPECT_EQ(list.currentRecord()->value("klient").toInt(), novotna);
    while (!list.endReached())
        ASSERT_TRUE(list.extendDown());
    db().setStatementObserver({});
    EXPECT_EQ(shownIds(list), expected.mid(expected.size() - list.count()));
    for (const QString& statement : ran) {
        const auto plan = StatementPlan(db(), statement);
        ASSERT_TRUE(plan) << statement.toStdString();
        EXPECT_FALSE(plan->contains("SORT")) << plan->toStdString() << "\n" << statement.toStdString();
        // The rows are read by their ids alone: testing the year again would walk the date's index
        // over every advance for each window.
        EXPECT_FALSE(plan->contains("ZALOHY_DATUM")) << plan->toStdString() << "\n"
                                                     << statement.toStdString();
    }
}

// Every year, many advances: after a click on a title and a thousand rows paged down, typed letters
// land on the first advance in the list's order whose shown value begins with them, capitals
// aside, as they do straight after the click; letters nothing begins with leave the row where it is.
TEST_F(AdvancesTest, TypedLettersFarDownTheListLandOnTheFirstMatchingAdvance) {
    const int anna = AddUser(s, {.name = "Anna"});
    const QList<int> owners = {
        AddOwner(s, {.surname = "Němec", .firstName = "Petr"}),
        AddOwner(s, {.surname = "novák", .firstName = "Jan"}),
        AddOwner(s, {.surname = "Novák", .firstName = "Adam"}),
        AddOwner(s, {.surname = "NOVÁK", .firstName = "Eva"}),
        AddOwner(s, {.surname = "Chalupa", .firstName = "Ota"}),
        AddOwner(s, {.surname = "Adámek"}),
        AddOwner(s, {.surname = "Zeman"}),
    };
    const QDateTime start(QDate(2019, 1, 3), QTime(8, 0));
    ASSERT_TRUE(db().transaction([&] {
        for (int i = 0; i < 1300; ++i) {
            const QDateTime at = start.addSecs(qint64(i) * 86400 * 2 + i * 61);
            const bool returned = i % 3 == 0;
            advance(at, owners.at(i % owners.size()), 100 + (i % 17) * 50 + (i % 5 == 0 ? 0.5 : 0),
                    i % 4 == 1, i % 2 ? anna : admin, returned ? at.addDays(15) : QDateTime(),
                    returned ? "Anna" : "");
        }
        return true;
    }));
    const struct {
        int column;
        QString order;
        QStringList typed;
    } cases[] = {
        {2, "m.prijmeni, m.jmeno, z.datum DESC, z.forma, z.id", {"Nov", "ch", "ně", "zem", "x"}},
        {1, "z.forma, z.datum DESC, m.prijmeni, m.jmeno, z.id", {"kar", "hot"}},
        {3, "z.zaloha, z.datum DESC, z.forma, z.id", {"100", "0", "15", "9"}},
        {4, "z.vracena, z.datum DESC, z.forma, z.id", {"15.", "0", "3"}},
        {0, "z.datum DESC, z.forma, m.prijmeni, m.jmeno, z.id", {"15.", "03.01.2019", "2"}},
        {5, "u.jmeno, z.datum DESC, z.forma, z.id", {"an", "x"}},
    };
    // The list over every year, sorted by a click on the column's title.
    const auto openSorted = [](TfZalohy& list, int column) {
        list.FormShow();
        auto* years = FormDriver(list).child<QComboBox>("ComboBox1");
        years->setCurrentIndex(years->findText("vše"));
        list.ComboBox1Change();
        list.TitleClick(column);
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.order.toStdString());
        TfZalohy list(c);
        openSorted(list, k.column);
        // The list's own texts of its first column, in its order, read to its end once.
        const QList<int> expected = idsInOrder(k.order);
        while (!list.endReached())
            ASSERT_TRUE(list.extendDown());
        ASSERT_EQ(shownIds(list), expected);
        QStringList shown;
        for (int row = 0; row < list.count(); ++row)
            shown << list.cellText(row, 0);
        for (const QString& text : k.typed) {
            SCOPED_TRACE(text.toStdString());
            int first = -1;
            for (int row = 0; row < shown.size() && first < 0; ++row)
                if (shown.at(row).startsWith(text, Qt::CaseInsensitive))
                    first = row;
            for (const bool far : {false, true}) {
                SCOPED_TRACE(far ? "far down" : "after the click");
                TfZalohy again(c);
                openSorted(again, k.column);
                if (far) {
                    while (again.count() < 1000 && !again.endReached())
                        ASSERT_TRUE(again.extendDown());
                    again.setCurrentRow(again.count() - 1);
                }
                const QVariant before =
                    again.currentRecord() ? again.currentRecord()->value("id") : QVariant();
                testing::TypeKeys(*again.grid(), text);
                ASSERT_TRUE(again.currentRecord());
                if (first < 0)
                    EXPECT_EQ(again.currentRecord()->value("id"), before);
                else
                    EXPECT_EQ(again.currentRecord()->value("id").toInt(), expected.at(first))
                        << again.cellText(again.currentRow(), 0).toStdString() << " instead of "
                        << shown.at(first).toStdString();
            }
        }
    }
}

// "N" takes an advance from a payer picked in the owner register, refused without a payer or an
// amount; an edit keeps who received it; "Vráceno" returns it at the time given (a cancelled dialog
// returns nothing); "Nevrácena" and a save make it held again; "X" deletes it.
TEST_F(AdvancesTest, AnAdvanceIsReceivedEditedReturnedAndDeleted) {
    const int anna = AddUser(s, {.name = "Anna"});
    int picks = 0;
    testing::registerWindow(main.registry, clients::OwnerRegister,
                            [&](CommandContext&, const Nothing&) -> std::optional<clients::PickedOwner> {
                                ++picks;
                                return clients::PickedOwner{owner, "Petr Dvořák, Dlouhá 12, 602 00 Brno"};
                            });
    TfZalohy list(c);
    list.FormShow();
    FormDriver d(list);
    EXPECT_FALSE(d.child<QPushButton>("OBtn")->isEnabled());
    EXPECT_FALSE(d.child<QPushButton>("VracenoBtn")->isEnabled());

    AnswerNextModal(ui(), [&](FormDriver& e) {
        EXPECT_EQ(e.child<QLineEdit>("Datum")->text(), "15.03.2026");
        EXPECT_EQ(e.child<QLineEdit>("cas")->text(), "10:30");
        EXPECT_EQ(e.child<QLabel>("Label7")->text(), "Pokladní");
        EXPECT_EQ(e.child<QComboBox>("Uhrada")->currentText(), "hotově");
        EXPECT_TRUE(e.child<QGroupBox>("Panel1")->isHidden());
        e.type("castka", "123,45");
        e.press(Qt::Key_Return);
        EXPECT_EQ(ui().lastMessage(), "Vyberte plátce zálohy tlačítkem Adresář.");
        e.click("AdresarBtn");
        EXPECT_EQ(e.child<QLineEdit>("platce")->text(), "Petr Dvořák, Dlouhá 12, 602 00 Brno");
        e.type("castka", "0");
        e.press(Qt::Key_Return);
        EXPECT_EQ(ui().lastMessage(), "Zadejte výši zálohy.");
        e.type("castka", "123,45");
        e.press(Qt::Key_Return);
        EXPECT_TRUE(e.closed());
    });
    d.click("NBtn");
    EXPECT_EQ(picks, 1);
    ASSERT_EQ(list.count(), 1);
    const int id = list.currentRecord()->value("id").toInt();
    EXPECT_EQ(stored(id), QString("15.03.2026 10:30|%1|123.45|30.12.1899 00:00|0|%2|").arg(owner).arg(admin));
    EXPECT_EQ(list.cellText(0, 2), "Dvořák Petr, Dlouhá 12, Brno");
    EXPECT_EQ(list.cellText(0, 3), "123,45");
    EXPECT_TRUE(d.child<QPushButton>("VracenoBtn")->isEnabled());
    EXPECT_FALSE(d.child<QPushButton>("VracenkaBtn")->isEnabled());

    // Edited by Anna: the amount changes, who received it stays.
    s.CurrentUser.UserId = anna;
    s.CurrentUser.UserName = "Anna";
    AnswerNextModal(ui(), [](FormDriver& e) {
        EXPECT_EQ(e.child<QLineEdit>("platce")->text(), "Dvořák Petr, Dlouhá 12, Brno");
        EXPECT_EQ(e.child<QLabel>("Label7")->text(), "Pokladní");
        e.type("castka", "200");
        e.click("UlozitBtn");
    });
    d.press("DBGrid1", Qt::Key_Return);
    EXPECT_EQ(stored(id), QString("15.03.2026 10:30|%1|200|30.12.1899 00:00|0|%2|").arg(owner).arg(admin));

    // "Vráceno": cancelled, a wrong date, then returned.
    ui().inputs = {std::nullopt, QString("32.13.2026 09:15"), QString("16.03.2026 09:15")};
    d.click("VracenoBtn");
    d.click("VracenoBtn");
    EXPECT_EQ(ui().lastMessage(), "Nesprávný formát data (dd.mm.yyyy hh:ss)");
    EXPECT_EQ(stored(id), QString("15.03.2026 10:30|%1|200|30.12.1899 00:00|0|%2|").arg(owner).arg(admin));
    d.click("VracenoBtn");
    EXPECT_EQ(stored(id),
              QString("15.03.2026 10:30|%1|200|16.03.2026 09:15|0|%2|Anna").arg(owner).arg(admin));
    EXPECT_EQ(list.cellText(0, 4), "16.03.2026 09:15");
    EXPECT_FALSE(d.child<QPushButton>("VracenoBtn")->isEnabled());
    EXPECT_TRUE(d.child<QPushButton>("VracenkaBtn")->isEnabled());
    ListRowLook look{Qt::black, {}};
    list.definition().rowLook(*list.currentRecord(), true, look);
    EXPECT_EQ(look.text, QColor(192, 192, 192));

    // "Nevrácena" and a save: held again.
    AnswerNextModal(ui(), [](FormDriver& e) {
        EXPECT_FALSE(e.child<QGroupBox>("Panel1")->isHidden());
        EXPECT_EQ(e.child<QLineEdit>("Datum1")->text(), "16.03.2026");
        EXPECT_EQ(e.child<QLineEdit>("Cas1")->text(), "09:15");
        EXPECT_EQ(e.child<QLabel>("Label8")->text(), "Anna");
        e.click("NevracenaBtn");
        EXPECT_TRUE(e.child<QGroupBox>("Panel1")->isHidden());
        e.click("UlozitBtn");
    });
    d.click("OBtn");
    EXPECT_EQ(stored(id), QString("15.03.2026 10:30|%1|200|30.12.1899 00:00|0|%2|").arg(owner).arg(admin));
    EXPECT_TRUE(d.child<QPushButton>("VracenoBtn")->isEnabled());

    ui().answers = {Answer::Yes};
    d.click("ZBtn");
    EXPECT_EQ(stored(id), "gone");
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(ui().modalRuns.empty());
}

// "Příjemka" and "Vrácenka" fill their templates with the advance, every value escaped for RTF and
// the amount as received; the menu item opens the list; a new home folder prints on the shipped
// templates.
TEST_F(AdvancesTest, ConfirmationsAreFilledFromTheirTemplatesByteForByte) {
    const int payer = AddOwner(s, {.surname = "Černý",
                                   .firstName = "Jan",
                                   .title = "{Ing.}",
                                   .street = "Náměstí\\Svobody",
                                   .houseNo = "1",
                                   .town = "Brno"});
    const int held = advance(QDateTime(QDate(2026, 3, 2), QTime(8, 5)), payer, 123.45);
    const int returned = advance(QDateTime(QDate(2026, 3, 1), QTime(8, 0)), payer, 99.99, 1, admin,
                                 QDateTime(QDate(2026, 3, 10), QTime(14, 30)), "Vrátný {šéf}");

    CommandRegistry registry;
    registry.addRegistered();
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.form().objectName(), "fZalohy");
        auto& list = static_cast<TfZalohy&>(d.form());
        // Printed on the shipped template before the practice has its own.
        list.locateId(held);
        d.click("PrijemkaBtn");
        const QByteArray shipped = testing::ReadAll(t.paths().tempFolder() + "sestava.rtf");
        EXPECT_TRUE(shipped.startsWith("{\\rtf1"));
        EXPECT_TRUE(shipped.contains(
            "Klient: \\u268?ern\\u253? Jan \\{Ing.\\}, N\\u225?m\\u283?st\\u237?\\\\Svobody 1, Brno"));
        EXPECT_FALSE(shipped.contains('<'));

        const QByteArray form =
            "{\\rtf1\\ansi <klient>|<datum>|<forma>|<zaloha>|<prijal>|<vratil>|<vraceno>}\n";
        for (const char* name : {"ZalohaP.rtf", "ZalohaV.rtf"})
            ASSERT_TRUE(testing::WriteAll(t.paths().templatesFolder() + name, form));
        d.click("PrijemkaBtn");
        EXPECT_EQ(
            testing::ReadAll(t.paths().tempFolder() + "sestava.rtf"),
            "{\\rtf1\\ansi \\u268?ern\\u253? Jan \\{Ing.\\}, N\\u225?m\\u283?st\\u237?\\\\Svobody 1, Brno|"
            "02.03.2026 08:05|hotov\\u283?|  123,45|Pokladn\\u237?||30.12.1899 00:00}\r\n");
        EXPECT_FALSE(d.child<QPushButton>("VracenkaBtn")->isEnabled());
        list.locateId(returned);
        d.click("VracenkaBtn");
        EXPECT_EQ(
            testing::ReadAll(t.paths().tempFolder() + "sestava.rtf"),
            "{\\rtf1\\ansi \\u268?ern\\u253? Jan \\{Ing.\\}, N\\u225?m\\u283?st\\u237?\\\\Svobody 1, Brno|"
            "01.03.2026 08:00|kartou|   99,99|Pokladn\\u237?|Vr\\u225?tn\\u253? \\{\\u353?\\u233?f\\}|"
            "10.03.2026 14:30}\r\n");
        EXPECT_EQ(ui().openedFiles.size(), 3);
        d.click("ZpetBtn");
    });
    ASSERT_TRUE(registry.run("Zalohy", c));
    EXPECT_TRUE(ui().modalRuns.empty());
}

}  // namespace
}  // namespace karmo::cashdesk
