/*
 * These tests drive the list of boarded animals end to end against a practice database: they
 * insert stays, open the list window, and compare its cells, its text and spreadsheet exports, the
 * card and case commands, and the query plans behind it. Each test writes its rows first and then
 * calls FormShow, since the list shows what the database holds when it is read. The fixture
 * supplies the database, session and recorded dialogs, and its helpers read the export files back
 * from the temp folder. Column positions in the assertions depend on the sort in force, because a
 * clicked column moves to the front.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

#include "booking/pet_hotel.h"
#include "booking/pet_hotel_list.h"
#include "casecard/windows.h"
#include "clients/windows.h"
#include "core/db/statement_plan.h"
#include "core/grid/keyset_reader.h"
#include "core/output/spreadsheet_reader.h"
#include "core/users/user_rights.h"
#include "testing/form_driver.h"
#include "testing/list_outputs.h"
#include "testing/practice_fixture.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

class PetHotelTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    // The practice is set up without a visit. The registered commands are loaded because one test
    // opens the window through its menu item's name, not by constructing the form.
    PetHotelTest() : PracticeFixture(testing::PracticeSetup{.withVisit = false}) { commands.addRegistered(); }

    // A test names just the fields it cares about and the defaults fill in the rest. Designated
    // initializers must follow declaration order, so reordering these fields breaks the callers.
    struct Stay {
        QString surname = QStringLiteral("Novák");
        QString firstName = QStringLiteral("Jan");
        QString title{};
        QString phone{};
        QString name = QStringLiteral("Rex");
        QString breed = QStringLiteral("bígl");
        QString sex = QStringLiteral("pes");
        QString colour{};
        QString chip{};
        QDate born{2020, 4, 1};
        QDate from{2026, 3, 10};
        QDate to{2026, 3, 20};
        QString place{};
        // 30.12.1899 00:00 is the stored empty date and means the animal has not been handed back.
        // Any test that wants a finished stay must override it, otherwise the stay counts as
        // current.
        QDateTime returned{QDate(1899, 12, 30), QTime(0, 0)};
    };
    // A boarding stay of a new animal of a new owner; its case's id in *caseOut.
    int addStay(const Stay& st, int* caseOut = nullptr) {
        // The inserts run in this order because each needs the id before it: the patient takes the
        // owner, the case takes the patient, and the stay takes all three.
        const int o = testing::AddOwner(
            s, {.surname = st.surname, .firstName = st.firstName, .title = st.title, .phone = st.phone});
        const int p = testing::AddPatient(s, {.owner = o,
                                              .name = st.name,
                                              .breed = st.breed,
                                              .sex = st.sex,
                                              .birthDate = st.born,
                                              .rfid = st.chip,
                                              .colour = st.colour});
        const int k = testing::AddCase(s, {.patient = p, .kind = QStringLiteral("A")});
        if (caseOut)
            *caseOut = k;
        const auto id = db().insertReturningId(
            Sql("INSERT INTO hotel (pripad, majitel, pacient, prichod, odchod, umisteni, vraceno) "
                "VALUES (:k, :o, :p, :od, :do, :u, :v) RETURNING id")
                .bind("k", k)
                .bind("o", o)
                .bind("p", p)
                .bind("od", QDateTime(st.from, QTime(0, 0)))
                .bind("do", QDateTime(st.to, QTime(0, 0)))
                .bind("u", st.place)
                .bind("v", st.returned));
        // EXPECT is used because ASSERT cannot return from a function that yields a value. A
        // failed insert is therefore recorded as a test failure and the caller goes on with id 0.
        EXPECT_TRUE(id);
        return id ? int(*id) : 0;
    }
    static QStringList column(const ListWindow& list, int position) {
        return testing::ColumnTexts(list, position);
    }
    QByteArray tempFile(const QString& name) { return testing::ReadAll(t.paths().tempFolder() + name); }
    QStringList sheetRow(const SpreadsheetSheet& sheet, int row, int columns) {
        return testing::SheetRowTexts(sheet, row, columns);
    }
    std::optional<SpreadsheetSheet> sheet() {
        return testing::FirstSheet(t.paths().tempFolder() + "sestava.xlsx");
    }

    CommandRegistry commands;
};

// Only the stays not handed back are listed, by arrival; "Vráceno" shows the empty date; after a
// click on "Plemeno" the list, its text export and its spreadsheet follow breed, arrival, departure.
TEST_F(PetHotelTest, TheListShowsTheBoardedAnimalsAndBothExportsFollowItsOrder) {
    // The leading space in the surname is deliberate input: the list and the text export show
    // "Černý" without it, while the spreadsheet keeps " Černý Jan ".
    addStay({.surname = " Černý",
             .phone = "604111222",
             .name = "Alík",
             .breed = "kříženec",
             .colour = "černá",
             .chip = "203001",
             .born = QDate(2021, 2, 3),
             .from = QDate(2026, 3, 1),
             .to = QDate(2026, 3, 8),
             .place = "kotec Č"});
    addStay({.surname = "Bílý",
             .title = "Ing.",
             .name = "Bety",
             .breed = "bígl",
             .sex = "fena",
             .from = QDate(2026, 3, 5),
             .to = QDate(2026, 3, 6),
             .place = "A1"});
    // This stay has the earliest arrival, so it would head the list if its return date did not
    // exclude it. The counts of two below depend on that.
    addStay(
        {.name = "Doma", .from = QDate(2026, 2, 1), .returned = QDateTime(QDate(2026, 2, 5), QTime(10, 0))});

    TfHotel list(c);
    list.FormShow();
    EXPECT_EQ(list.windowTitle(), "SEZNAM UBYTOVANÝCH ZVÍŘAT");
    EXPECT_EQ(column(list, 10), QStringList({"Alík", "Bety"}));
    EXPECT_EQ(column(list, 2), QStringList({"30.12.1899 00:00", "30.12.1899 00:00"}));
    // Missing parts leave their separators behind: without a title there is a space before the
    // comma, and without a phone "tel:" is followed directly by the comma.
    EXPECT_EQ(column(list, 11), QStringList({"Černý Jan , tel:604111222,", "Bílý Jan Ing., tel:,"}));
    EXPECT_EQ(list.statusText(), " Počet záznamů: 2");

    // Breed order reverses the arrival order: Alík came on 1 March and Bety on 5 March, but "bígl"
    // sorts before "kříženec". Breed sits at position 6 before the click and at position 0 after
    // it.
    list.TitleClick(6);
    EXPECT_EQ(list.orderBy(), "pacient.rasa,hotel.prichod,hotel.odchod");
    EXPECT_EQ(column(list, 0), QStringList({"bígl", "kříženec"}));

    list.ExportBtnClick();
    const QString separator =
        QString(15, '-') + '+' + QString(10, '-') + '+' + QString(10, '-') + '+' + QString(75, '-');
    // The owner's line is indented to start under the animal column: 15 + 1 + 10 + 1 + 10 + 1 =
    // 38, the three columns before it with their dividers.
    const QString blanks(38, ' ');
    // The text export treats gaps differently from the list: an owner without a phone loses the
    // whole ", tel:" part, the title is not printed, and a missing colour still leaves the space
    // before it. Each stay ends with a line holding one space.
    EXPECT_EQ(QString::fromUtf8(tempFile("sestava.txt")),
              "SEZNAM UBYTOVANÝCH ZVÍŘAT\r\n\r\numístění        příchod    odchod     zvíře\r\n" + separator +
                  "\r\n"
                  "A1              05.03.2026 06.03.2026 bígl Bety fena nar.01.04.2020 \r\n" +
                  blanks + "majitel: Bílý Jan\r\n \r\n" +
                  "kotec Č         01.03.2026 08.03.2026 kříženec Alík pes nar.03.02.2021 černá\r\n" +
                  blanks + "majitel: Černý Jan, tel: 604111222\r\n \r\n");
    EXPECT_TRUE(ui().lastMessage().startsWith("Seznam byl uložen do souboru "))
        << ui().lastMessage().toStdString();
    EXPECT_EQ(ui().openedFiles.size(), 1);

    list.XLSBtnClick();
    auto x = sheet();
    ASSERT_TRUE(x);
    // Both departures, 6 and 8 March, lie before the date in this title, yet both animals are
    // exported. The return date decides who is listed, not the planned departure.
    EXPECT_EQ(x->text(0, 0), "Seznam ubytovaných pacientů k 15.03.2026");
    EXPECT_EQ(sheetRow(*x, 1, 11), QStringList({"Umístění", "Příchod", "Odchod", "RFID", "Druh", "Plemeno",
                                                "Pohlaví", "Barva", "Jméno", "Narozen", "Majitel"}));
    // The two similar columns differ in source: the fifth is the species, which addStay does not
    // set, and the seventh is the sex taken from the stay.
    EXPECT_EQ(sheetRow(*x, 2, 11), QStringList({"A1", "05.03.2026", "06.03.2026", "", "pes", "bígl", "fena",
                                                "", "Bety", "01.04.2020", "Bílý Jan Ing."}));
    EXPECT_EQ(sheetRow(*x, 3, 11),
              QStringList({"kotec Č", "01.03.2026", "08.03.2026", "203001", "pes", "kříženec", "pes", "černá",
                           "Alík", "03.02.2021", " Černý Jan "}));
    // An entirely blank row after the two stays shows that the returned animal did not reach the
    // spreadsheet either.
    EXPECT_EQ(sheetRow(*x, 4, 11), QStringList(11, QString()));
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

// Every column sorts by its fixed expression, the owner by his surname, and every order reads the
// stays not handed back along the index on `vraceno`, never the practice's past stays.
TEST_F(PetHotelTest, EachColumnSortsByItsFixedExpressionAlongTheIndexOfCurrentStays) {
    // Both stays share the default arrival and departure, and Zeman is inserted first, so Adam can
    // lead the list only through the sort by surname.
    addStay({.surname = "Zeman", .place = "B"});
    addStay({.surname = "Adam", .place = "A"});
    const struct {
        int position;  // in the list's first order
        const char* order;
    } cases[] = {
        {11, "majitel.prijmeni,hotel.prichod,hotel.odchod"},
        {3, "hotel.umisteni,hotel.prichod,hotel.odchod"},
        {9, "pacient.dt_nar,hotel.prichod,hotel.odchod"},
        {2, "hotel.vraceno,hotel.prichod,hotel.odchod"},
    };
    for (const auto& k : cases) {
        // Each case gets a new list, since a click rearranges the columns and the positions in the
        // table hold only for the initial arrangement.
        TfHotel list(c);
        list.FormShow();
        list.TitleClick(k.position);
        EXPECT_EQ(list.orderBy(), k.order);
        EXPECT_EQ(list.count(), 2);
        if (k.position == 11) {
            EXPECT_TRUE(list.cellText(0, 0).startsWith("Adam"));
        }
        // The statement is rebuilt from the hotel list's own paging, condition and values plus the
        // order the click produced, so the plan checked is for that order.
        ListRowsQuery q;
        q.paging = HotelPaging();
        q.condition = HotelCondition();
        q.values = HotelValues();
        q.order = list.order();
        const KeysetQuery keyset = ListKeysetQuery(q);
        // Both the opening page and a page continuing from a key are checked, as their conditions
        // differ. StatementPlan receives just the statement's text, so the made-up key values are
        // not bound when the plan is read.
        for (const Sql& sql : {keyset.first(100),
                               keyset.range({QVariant("x"), QVariant(), QVariant(), 7}, true, false, 100)}) {
            QString error;
            const auto plan = StatementPlan(db(), sql.text(), &error);
            ASSERT_TRUE(plan) << error.toStdString();
            EXPECT_TRUE(plan->contains("HOTEL INDEX (HOTEL_VRACENO)"))
                << k.order << ": " << plan->toStdString();
            // In a Firebird plan NATURAL means a table read from end to end. The check covers
            // every table in the statement, so a joined table without a usable index fails it too.
            EXPECT_FALSE(plan->contains("NATURAL")) << k.order << ": " << plan->toStdString();
        }
    }
    EXPECT_TRUE(HotelSortExpression("SPACIENT").isEmpty());
}

// "Otevřít kartu zvířete" moves the card index to the stay's owner and animal and opens the card; a
// saved card reads the card index and the list again. "Otevřít případ" moves it to the stay's case
// and opens the case card on no visit; without the right to treat, or on an empty list, nothing.
TEST_F(PetHotelTest, TheCardAndTheCaseOpenWithTheCardIndexMoved) {
    int caseOf = 0;
    const int stay = addStay({.name = "Alík"}, &caseOf);
    // addStay returns only the stay's id, so the owner and animal are read back from the stored
    // row for comparison with what the commands pass on.
    const int ownerOf = value("SELECT majitel FROM hotel WHERE id = :id", stay).toInt();
    const int animal = value("SELECT pacient FROM hotel WHERE id = :id", stay).toInt();
    main.onMoveCardIndex = [&](int, int, int k) {
        if (k)
            selectCase(k);
        return true;
    };
    QList<clients::PatientCardRequest> cards;
    // Answering true reports the card as saved, which is what leads to the single refreshCardIndex
    // expected below.
    registerWindow(main.registry, clients::PatientCard,
                   [&](CommandContext&, const clients::PatientCardRequest& r) {
                       cards << r;
                       return std::optional<bool>(true);
                   });
    int opened = 0;
    // The visit is checked inside the handler because what matters is the session's state at the
    // moment the case card opens.
    registerWindow(main.registry, casecard::CaseCard, [&](CommandContext& cc, const Nothing&) {
        opened = cc.session.CurrentCase.Id;
        EXPECT_EQ(cc.session.CurrentVisitId, 0);
        return std::optional<Nothing>(Nothing{});
    });

    TfHotel list(c);
    list.FormShow();
    list.OtevritKartuClick();
    EXPECT_EQ(main.callsOf("moveCardIndexTo"), QStringList{QString("%1 %2 0").arg(ownerOf).arg(animal)});
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0].ownerId, ownerOf);
    EXPECT_EQ(cards[0].patientId, animal);
    EXPECT_EQ(main.count("refreshCardIndex"), 1);
    // Reading the list again after the save must leave the cursor on the same stay.
    EXPECT_EQ(list.currentRecord()->value("ID").toInt(), stay);

    // The visit is set to a non-zero number first, so the 0 seen by the case card handler shows
    // that the command cleared it.
    s.CurrentVisitId = 99;
    list.OtevritPripadClick();
    EXPECT_EQ(main.callsOf("moveCardIndexTo").last(),
              QString("%1 %2 %3").arg(ownerOf).arg(animal).arg(caseOf));
    EXPECT_EQ(opened, caseOf);

    s.CurrentUser.Rights = kAllUserRights & ~RightTreat;
    // The earlier opening left the case's id here; it is reset so that a 0 afterwards means no
    // card was opened.
    opened = 0;
    list.OtevritPripadClick();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(main.callsOf("moveCardIndexTo").size(), 2);

    s.CurrentUser.Rights = kAllUserRights;
    // The rights are restored before the list is emptied, so the empty list is the only reason
    // left for the commands to do nothing. With no WHERE, the update hands back every stay.
    ASSERT_TRUE(db().execute(
        Sql("UPDATE hotel SET vraceno = :v").bind("v", QDateTime(QDate(2026, 3, 15), QTime(9, 0)))));
    list.FormShow();
    EXPECT_EQ(list.count(), 0);
    list.OtevritPripadClick();
    list.OtevritKartuClick();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(main.callsOf("moveCardIndexTo").size(), 2);
}

// The popup menu offers both commands; the window opens from its menu item, answers the keys
// and closes with Esc.
TEST_F(PetHotelTest, TheWindowOpensFromItsMenuItemAndAnswersTheKeys) {
    addStay({.name = "Alík", .place = "Beta"});
    addStay({.name = "Bety", .place = "Alfa"});
    bool shown = false;
    // The answer is registered before the command runs, because a modal window holds up the caller
    // until it closes. The flag catches the case where no window appeared and the checks inside
    // never ran.
    AnswerNextModal(ui(), [&](FormDriver& d) {
        shown = true;
        auto& list = static_cast<TfHotel&>(d.form());
        QStringList items;
        for (QAction* a : list.popupMenu()->actions())
            items << a->text();
        EXPECT_EQ(items, QStringList({"Otevřít kartu zvířete", "Otevřít případ"}));
        auto* grid = d.child<QTableView>("DBGrid1");
        // Emitting the header's signal tests its connection to the sort as well. Beta was inserted
        // first, so Alfa on top comes from sorting by place.
        grid->horizontalHeader()->sectionClicked(3);
        EXPECT_EQ(list.cellText(0, 0), "Alfa");
        // The lowercase "b" finds "Beta", so the search ignores case, and it works on the column
        // just sorted.
        PressKey(*grid, Qt::Key_B, Qt::NoModifier, "b");
        EXPECT_EQ(list.locateText(), "b");
        EXPECT_EQ(list.cellText(list.currentRow(), 0), "Beta");
        // A letter no row begins with keeps the list where it was.
        PressKey(*grid, Qt::Key_X, Qt::NoModifier, "x");
        EXPECT_EQ(list.cellText(list.currentRow(), 0), "Beta");
        PressKey(*grid, Qt::Key_Escape);
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(commands.run("miUbytovani", c));
    EXPECT_TRUE(shown);
}

// A failing statement of either export is reported and writes no file.
TEST_F(PetHotelTest, AFailedExportIsReportedAndWritesNothing) {
    addStay({.name = "Alík"});
    TfHotel list(c);
    list.FormShow();
    // The query is taken while the list still works. The rename then removes a column the exports
    // rely on, so the failure comes from the database while they run.
    const Sql rows = list.query();
    QString error;
    ASSERT_TRUE(db().executeRaw("ALTER TABLE hotel ALTER COLUMN umisteni TO umisteni_stare", &error))
        << error.toStdString();
    EXPECT_FALSE(ExportHotelText(s, rows));
    EXPECT_FALSE(ExportHotelSpreadsheet(s, rows));
    EXPECT_FALSE(QFile::exists(t.paths().tempFolder() + "sestava.txt"));
    EXPECT_FALSE(QFile::exists(t.paths().tempFolder() + "sestava.xlsx"));
    // Two messages for two failed exports: each one reports its own failure.
    ASSERT_EQ(ui().messages.size(), 2);
    EXPECT_TRUE(ui().openedFiles.isEmpty());
}

}  // namespace
}  // namespace karmo
