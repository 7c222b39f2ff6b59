/*
 * Drives the list of bite protocols, the report over a period and the menu commands that open
 * both. The fixture stores four protocols with different owners, injured people and dates, and the
 * tests work on them through the list's grid and buttons. Where a test changes the table directly,
 * the list has to be shown again to read it anew. The main window is a recorder: calls such as
 * moveCardIndexTo are logged, and editing goes on once a test supplies a handler that moves the
 * session.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "clinical/bite_protocols.h"
#include "clinical/bite_protocols_list.h"
#include "clinical/tests/bite_support.h"
#include "core/plugin/commands.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using namespace testing;

class BiteProtocolListTest : public ::testing::Test, protected PracticeFixture {
  protected:
    struct Listed {
        int owner = 0, patient = 0, caseId = 0, visit = 0, protocol = 0;
    };

    BiteProtocolListTest() {
        s.CurrentUser.PracticeName = "Veterina U Lípy";
        s.CurrentUser.PracticeCompanyId = "12345678";
        dvorak.owner = owner;
        dvorak.patient = patient;
        dvorak.caseId = caseId;
        dvorak.visit = visit;
        // The fixture's own visit must still be current here, since the row takes its links from
        // the session; listed() below moves the session to the visit it adds and leaves it there.
        dvorak.protocol = AddBiteProtocolRow(s, BiteProtocolOf("Marie", "10.02.2024", "11.02.2024"));
        bila = listed("Bílá", "kočka", "perská", "Anna", "05.01.2024");
        cerny = listed("Černý", "pes", "bígl", "Zdeněk", "03.03.2024");
        zeleny = listed("Zelený", "pes", "jezevčík", "Karel", "01.02.2024");
    }

    // A protocol of a new owner's new animal, issued at a visit of its own case.
    Listed listed(const QString& surname, const QString& species, const QString& breed,
                  const QString& injured, const QString& injuryDate) {
        Listed l;
        l.owner = AddOwner(s, {.surname = surname, .firstName = "Jan"});
        l.patient = AddPatient(s, {.owner = l.owner, .species = species, .breed = breed});
        l.caseId = AddCase(s, {.patient = l.patient});
        l.visit = AddVisit(s, {.caseId = l.caseId});
        selectVisit(l.visit);
        l.protocol = AddBiteProtocolRow(s, BiteProtocolOf(injured, injuryDate, injuryDate));
        return l;
    }

    // Cuts each text at its first space: "Dvořák Petr" gives "Dvořák" and "pes, bígl" gives
    // "pes,", while a date stays whole.
    QStringList firstColumn(TfPokousani& list) {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row)
            texts << list.cellText(row, 0).section(u' ', 0, 0);
        return texts;
    }

    Listed dvorak, bila, cerny, zeleny;
};

TEST_F(BiteProtocolListTest, TypedTextSearchesTheFirstColumnAndATitleClickReorders) {
    TfPokousani list(c);
    list.FormShow();
    // Czech order puts Č between B and D; by character code it would come after Z.
    EXPECT_EQ(firstColumn(list), QStringList({"Bílá", "Černý", "Dvořák", "Zelený"}));
    EXPECT_EQ(list.cellText(1, 2), "pes, bígl, , , Rex");
    EXPECT_EQ(list.statusText(), " Počet záznamů: 4");
    EXPECT_FALSE(list.newButton()->isEnabled());
    EXPECT_FALSE(list.findChild<QPushButton*>("ExportBtn")->isEnabled());

    TypeKeys(*list.grid(), "dv");
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(list.locateText(), "dv");

    // The animal in front: ordered by species, breed, colour, sex and name, then by the owner.
    list.TitleClick(2);
    // The clicked column moves to the front and the others keep their order behind it. The typed
    // search is dropped, as it applied to the column that was first before.
    EXPECT_EQ(list.columnFields().mid(0, 3), QStringList({"PacientC", "MajitelC", "pokousany"}));
    EXPECT_TRUE(list.locateText().isEmpty());
    EXPECT_EQ(firstColumn(list), QStringList({"kočka,", "pes,", "pes,", "pes,"}));
    EXPECT_EQ(list.cellText(3, 0), "pes, jezevčík, , , Rex");
    // The search ignores case and runs across the commas of the composed text, so this finds the
    // jezevčík in the last row. Four backspaces then cut the seven characters to "PES".
    TypeKeys(*list.grid(), "PES, JE");
    EXPECT_EQ(list.currentRow(), 3);
    PressKey(*list.grid(), Qt::Key_Backspace);
    PressKey(*list.grid(), Qt::Key_Backspace);
    PressKey(*list.grid(), Qt::Key_Backspace);
    PressKey(*list.grid(), Qt::Key_Backspace);
    EXPECT_EQ(list.locateText(), "PES");
    EXPECT_EQ(list.currentRow(), 1);  // the species alone: its first animal

    // The injury date in front of the initial order.
    list.FormShow();
    list.TitleClick(3);
    EXPECT_EQ(list.columnFields().mid(0, 4), QStringList({"poranen", "MajitelC", "pokousany", "PacientC"}));
    EXPECT_EQ(list.orderBy(),
              "protokoly.poranen,majitel.prijmeni,majitel.jmeno,majitel.titul,protokoly.pokousany");
    // Sorted as dates and not as the text shown: 05.01.2024 comes before 01.02.2024.
    EXPECT_EQ(firstColumn(list), QStringList({"05.01.2024", "01.02.2024", "10.02.2024", "03.03.2024"}));
    TypeKeys(*list.grid(), "10.");
    EXPECT_EQ(list.currentRow(), 2);
}

// The protocol window works with the current owner and case, so the card index must first move to
// those of the row. If the move fails, the window stays closed.
TEST_F(BiteProtocolListTest, EditingMovesTheCardIndexToTheProtocolFirst) {
    TfPokousani list(c);
    list.FormShow();
    list.setCurrentRow(1);
    // The card index is not there to move: the protocol stays closed.
    PressKey(*list.grid(), Qt::Key_Return);
    EXPECT_EQ(main.callsOf("moveCardIndexTo"),
              QStringList{QString("%1 %2 %3").arg(cerny.owner).arg(cerny.patient).arg(cerny.caseId)});
    EXPECT_TRUE(ui().unexpected.isEmpty());

    // Stands in for a move that succeeds: it makes the case current and reports true, which lets
    // the editing go on.
    main.onMoveCardIndex = [this](int, int, int caseToOpen) {
        selectCase(caseToOpen);
        return true;
    };
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_TRUE(d.child<QLineEdit>("PopisMajitele")->text().startsWith("Černý Jan"));
        EXPECT_EQ(d.child<QLineEdit>("Pokousany")->text(), "Zdeněk");
        d.type("Pokousany", "Zdeněk Malý");
        d.click("UlozitBtn");
    });
    list.editButton()->click();
    EXPECT_EQ(s.CurrentCase.Id, cerny.caseId);
    EXPECT_EQ(s.CurrentVisitId, cerny.visit);
    // After the save the list still stands on the edited row and shows the new name, with no
    // further FormShow here.
    EXPECT_EQ(list.currentRecord()->value("id").toInt(), cerny.protocol);
    EXPECT_EQ(list.cellText(1, 1), "Zdeněk Malý");
    EXPECT_EQ(value("SELECT pripad FROM protokoly WHERE id = :id", cerny.protocol).toInt(), cerny.caseId);
}

// The grid's menu item and the delete button differ in their question and in the row made current
// after the last one is deleted, so the two cannot share one expectation.
TEST_F(BiteProtocolListTest, EachDeleteKeepsItsOwnRowAfterwards) {
    TfPokousani list(c);
    list.FormShow();
    auto* remove = list.grid()->findChild<QAction*>("OdstranitProtokol");
    ASSERT_TRUE(remove);

    // The grid's item after the last row starts over at the first.
    ui().answers = {Answer::Yes};
    list.setCurrentRow(3);
    remove->trigger();
    EXPECT_EQ(firstColumn(list), QStringList({"Bílá", "Černý", "Dvořák"}));
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(ui().questions.last(), "Jste si jist(a), že chcete smazat vybraný záznam?");

    // "X" after the last row goes to the new last one, otherwise to the row that followed.
    ui().answers = {Answer::Yes, Answer::Yes, Answer::No};
    list.setCurrentRow(2);
    list.deleteButton()->click();
    EXPECT_EQ(firstColumn(list), QStringList({"Bílá", "Černý"}));
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(ui().questions.last(), "Chcete opravdu smazat protokol?");
    list.setCurrentRow(0);
    list.deleteButton()->click();
    EXPECT_EQ(firstColumn(list), QStringList({"Černý"}));
    EXPECT_EQ(list.currentRow(), 0);
    list.deleteButton()->click();  // No
    EXPECT_EQ(list.count(), 1);

    // A read-only user deletes nothing.
    s.ReadOnlyUser = true;
    // With Yes waiting, the row survives because of the missing right and not because the question
    // was declined.
    ui().answers = {Answer::Yes};
    list.deleteButton()->click();
    EXPECT_EQ(ui().lastMessage(), "Nemáte oprávnění pro tuto operaci!");
    EXPECT_EQ(value("SELECT count(*) FROM protokoly").toInt(), 1);

    // An empty list asks nothing.
    s.ReadOnlyUser = false;
    ASSERT_TRUE(db().execute(Sql("DELETE FROM protokoly")));
    list.FormShow();
    // Taken before the four attempts below, none of which may ask, since there is no row to act
    // on.
    const int asked = int(ui().questions.size());
    list.deleteButton()->click();
    remove->trigger();
    list.editButton()->click();
    PressKey(*list.grid(), Qt::Key_Return);
    EXPECT_EQ(ui().questions.size(), asked);
    EXPECT_TRUE(main.callsOf("moveCardIndexTo").isEmpty());
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

TEST_F(BiteProtocolListTest, ThePeriodReportTakesTheLastDayWhole) {
    const auto examined = [&](int protocol, QDate on) {
        ASSERT_TRUE(db().execute(
            Sql("UPDATE protokoly SET datum1 = :d WHERE id = :id").bind("d", on).bind("id", protocol)));
    };
    // The dates sit on both sides of each boundary: 29 February and 1 April fall outside March, 1
    // and 31 March inside, which leaves two rows.
    examined(bila.protocol, QDate(2024, 2, 29));
    examined(cerny.protocol, QDate(2024, 3, 31));
    examined(dvorak.protocol, QDate(2024, 3, 1));
    examined(zeleny.protocol, QDate(2024, 4, 1));
    s.ReportImprint = "Karmo";

    const ReportDocument march = BitePeriodReport(s, "01.03.2024", "31.03.2024").build({});
    ASSERT_EQ(march.pageCount(), 1);
    QStringList dates;
    for (const ReportElement& e : march.pages[0].elements)
        if (e.name == "date")
            dates << e.text;
    EXPECT_EQ(dates, QStringList({"01.03.2024", "31.03.2024"}));
    EXPECT_EQ(NamedText(march, "owner"), "Dvořák Petr , Dlouhá 12, 602 00 Brno");
    EXPECT_EQ(NamedText(march, "practice"), "Veterina U Lípy IČ:12345678");
    EXPECT_EQ(NamedText(march, "period"), "od 01.03.2024 do 31.03.2024");
    EXPECT_EQ(NamedText(march, "count"), "2");
    EXPECT_TRUE(march.texts().contains("Strana: 1"));

    // A period without examinations still prints its title, headings and a total of 0.
    const ReportDocument empty = BitePeriodReport(s, "01.01.2023", "31.12.2023").build({});
    EXPECT_TRUE(empty.texts().contains("Seznam vyšetření na vzteklinu"));
    EXPECT_TRUE(empty.texts().contains("majitel/chovatel"));
    EXPECT_TRUE(empty.texts().contains("Celkem vyšetřeno zvířat:"));
    EXPECT_EQ(NamedText(empty, "count"), "0");
}

TEST_F(BiteProtocolListTest, TheMenuItemsOpenTheListAndPrintAPeriod) {
    CommandRegistry registry;
    registry.addRegistered();
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.form().objectName(), "fPokousani");
        EXPECT_EQ(d.child<QLabel>("CountLabel")->text(), " Počet záznamů: 4");
        d.click("TiskBtn");  // runs the menu item of the period report
        d.press("DBGrid1", Qt::Key_F1);
        EXPECT_EQ(ShownHelpPage(), "pages/bite_protocols.html");
    });
    EXPECT_TRUE(registry.run("Pokousani", c));
    // The list hands the command to the main window, which just logs it in this test, so the
    // report itself is run from the registry below.
    EXPECT_EQ(main.callsOf("runCommand"), QStringList{"PokousaniTisk"});

    ReportDocument printed;
    AnswerNextModal(ui(), [&](FormDriver& d) {
        d.type("Edit1", "01.01.2024");
        d.type("Edit2", "31.01.2024");
        d.click("OKBtn");
    });
    CatchPreview(ui(), printed);
    EXPECT_TRUE(registry.run("PokousaniTisk", c));
    EXPECT_EQ(NamedText(printed, "period"), "od 01.01.2024 do 31.01.2024");
    // listed() uses the injury date as the examination date too, so Anna's 05.01.2024 falls in
    // January while the other three examinations are later.
    EXPECT_EQ(NamedText(printed, "count"), "1");
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join(", ").toStdString();
}

}  // namespace
}  // namespace karmo
