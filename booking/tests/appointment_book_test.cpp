/*
 * Checks the appointment book from the day's query up to the panel: row order, cell look, popup
 * items, the actions on a row and moving between days. The tests write rows into `schedule`, read
 * the day back and pass an action the list with a row index, so the sort order decides which
 * appointment it hits. Answers to questions are set beforehand, and windows are replaced by
 * registered functions. An action that was refused or failed is checked with EXPECT_FALSE, a
 * finished one by the id to stand on next, where 0 means the first row.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

#include "booking/appointment_actions.h"
#include "booking/appointment_book.h"
#include "booking/appointment_book_panel.h"
#include "casecard/windows.h"
#include "clients/windows.h"
#include "core/base/colours.h"
#include "core/users/user_rights.h"
#include "takings/windows.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using testing::registerWindow;

// The practice with its owner, patient, case and visit, the session `s` and the context `c` come
// from `PracticeFixture`; this class adds the bookings and a card index that searches the
// database.
class AppointmentBookTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    // The panel test expects 15.03.2026 without passing a day, and the invoice test expects it as
    // the end of the period, so this date must stay equal to the fixture's today.
    const QDate day{2026, 3, 15};

    // Writes one row straight into the table, past the book's own code. The defaults make a timed
    // booking outside the card index. `onTime` false sets `nacas` to 0: the row keeps its `datum`
    // but counts as having no time. A failed insert fails the test and gives 0.
    int book(const QDateTime& at, int workplace, const QString& text, int owner = 0, int patient = 0,
             int caseId = 0, int visitId = 0, bool waiting = false, bool onTime = true) {
        const auto id =
            db().insertReturningId(Sql("INSERT INTO schedule (datum, nacas, pracoviste, text, majitel, "
                                       "pacient, pripad, navsteva, ceka) "
                                       "VALUES (:d, :n, :p, :t, :o, :pa, :c, :v, :w) RETURNING id")
                                       .bind("d", at)
                                       .bind("n", onTime ? 1 : 0)
                                       .bind("p", workplace)
                                       .bind("t", text)
                                       .bind("o", owner)
                                       .bind("pa", patient)
                                       .bind("c", caseId)
                                       .bind("v", visitId)
                                       .bind("w", waiting ? 1 : 0));
        EXPECT_TRUE(id);
        return id ? int(*id) : 0;
    }
    QDateTime at(int h, int m, int dayOffset = 0) const {
        return QDateTime(day.addDays(dayOffset), QTime(h, m));
    }
    // Reads the table anew at each call, so indexes taken from an earlier list may no longer fit.
    // A failed query gives an empty list and shows up as missing rows.
    QList<AppointmentRow> dayRows() {
        return ReadAppointmentDay(db(), day).value_or(QList<AppointmentRow>());
    }
    QStringList texts(const QList<AppointmentRow>& rows) {
        QStringList list;
        for (const AppointmentRow& r : rows)
            list << r.text;
        return list;
    }
    int scheduleCount() { return value("SELECT COUNT(*) FROM schedule").toInt(); }
    // The card index finds what the practice holds, as the main window's service does.
    void cardIndexFindsRows() {
        // Only a missing owner makes the move fail. With a missing patient or case it still
        // returns true, so an action has to look at the session's current patient and case to
        // notice that they were not found.
        main.onMoveCardIndex = [this](int o, int p, int c) {
            if (value("SELECT COUNT(*) FROM majitel WHERE id = :id", o).toInt() == 0)
                return false;
            s.CurrentOwner.Id = o;
            if (value("SELECT COUNT(*) FROM pacient WHERE id = :id", p).toInt() > 0) {
                selectPatient(p);
                // A case that does not exist is not selected, and nothing reports it here.
                if (c > 0 && value("SELECT COUNT(*) FROM pripady WHERE id = :id", c).toInt() > 0)
                    selectCase(c);
            } else {
                // Cleared so that a patient selected earlier is not taken for the one asked for.
                s.CurrentPatient = {};
                s.CurrentCase = {};
            }
            return true;
        };
    }
};

// Eight rows are written and six belong to the day. The two timed ones lead, then the untimed ones
// follow by `datum`: 00:00, twice 07:00 and 10:00. The two at 07:00 tie and keep the order of
// their ids.
TEST_F(AppointmentBookTest, TheDayQueryReadsOneDayTimedFirstThenByDateAndId) {
    book(QDateTime(day, QTime(0, 0)), 1, "day start", 0, 0, 0, 0, false, false);
    book(at(9, 0), 1, "nine");
    book(at(8, 0), 2, "eight");
    book(at(10, 0), 11, "cash desk", owner, patient, caseId, visit, true, false);
    book(at(7, 0), 1, "day booking", 0, 0, 0, 0, false, false);
    book(at(7, 0), 1, "day booking 2", 0, 0, 0, 0, false, false);
    // The two edges of the day: midnight of the next day and 23:59 of the day before both stay
    // out, while 00:00 of the day itself, the first row booked, is in.
    book(QDateTime(day.addDays(1), QTime(0, 0)), 1, "next day");
    book(QDateTime(day.addDays(-1), QTime(23, 59)), 1, "day before");
    EXPECT_EQ(texts(dayRows()),
              (QStringList{"eight", "nine", "day start", "day booking", "day booking 2", "cash desk"}));
    const auto rows = dayRows();
    EXPECT_EQ(rows[0].cas1(), "08:00");
    // Row 2 is "day start", booked without a time, so its time text is empty although `datum`
    // holds 00:00.
    EXPECT_EQ(rows[2].cas1(), "");
}

TEST_F(AppointmentBookTest, ThePlaceAfterADeleteIsTheNextRowOrTheFirst) {
    const int a = book(at(8, 0), 1, "a");
    const int b = book(at(9, 0), 1, "b");
    const int c3 = book(at(10, 0), 1, "c");
    const auto rows = dayRows();
    // The next id is worked out from the list as it was before the delete: index 0 gives the id at
    // index 1, and the last index has no follower and gives 0.
    EXPECT_EQ(IdAfterDelete(rows, 0), b);
    EXPECT_EQ(IdAfterDelete(rows, 1), c3);
    EXPECT_EQ(IdAfterDelete(rows, 2), 0);
    EXPECT_EQ(RowOfAppointment(rows, c3), 2);
    EXPECT_EQ(RowOfAppointment(rows, 0), 0);  // the last row deleted: the first row
    // An empty list has no first row to fall back on, so the result is -1 and not 0.
    EXPECT_EQ(RowOfAppointment({}, a), -1);
}

// The expected look lists the text colour, then italic, then bold. A colour that is not set leaves
// the cell to the grid.
TEST_F(AppointmentBookTest, TheDrawingRuleAsData) {
    std::array<int, 11> colours{};
    // Colour numbers hold red in the lowest byte, the reverse of the usual RGB notation: 0x0000FF
    // is expected as QColor(255, 0, 0).
    colours[1] = 0x0000FF;  // red
    colours[2] = 0xFF0000;  // blue
    colours[3] = kWindowTextColourValue;
    const struct {
        int workplace, owner;
        bool waiting, selected;
        AppointmentCellLook look;
    } cases[] = {
        {1, 5, false, false, {QColor(255, 0, 0), false, false}},
        {2, 0, false, false, {QColor(0, 0, 255), true, false}},  // without owner: italic
        {3, 5, false, false, {NoteColour(kWindowTextColourValue), false, false}},
        {11, 5, true, false, {QColor(Qt::red), false, true}},   // the cash desk: red and bold
        {2, 0, true, false, {QColor(0, 0, 255), false, true}},  // waiting: bold only
        {12, 5, false, false, {std::nullopt, false, false}},    // outside 1..11: the grid's colour
        {0, 5, false, false, {std::nullopt, false, false}},
        {1, 5, false, true, {QColor(Qt::white), false, false}},
    };
    for (const auto& c : cases) {
        AppointmentRow row;
        row.pracoviste = c.workplace;
        row.majitel = c.owner;
        row.ceka = c.waiting;
        EXPECT_EQ(OrderGridCellLook(row, colours, c.selected), c.look) << c.workplace << " " << c.owner;
    }
}

// The rows differ in how far their links reach: none, a patient, a case, a visit, and a visit at
// the cash desk. Those links choose the captions for finding and creating, while the rights and
// the card index selection switch items on and off.
TEST_F(AppointmentBookTest, ThePopupOverRowsOfEveryKindWithAndWithoutRights) {
    AppointmentRow outside{.id = 1, .pracoviste = 2};
    AppointmentRow newCase{.id = 2, .pracoviste = 1, .majitel = 5, .pacient = 6};
    AppointmentRow nextVisit{.id = 3, .pracoviste = 1, .majitel = 5, .pacient = 6, .pripad = 7};
    AppointmentRow waiting{
        .id = 4, .pracoviste = 3, .majitel = 5, .pacient = 6, .pripad = 7, .navsteva = 8, .ceka = true};
    AppointmentRow cashDesk{
        .id = 5, .pracoviste = 11, .majitel = 5, .pacient = 6, .pripad = 7, .navsteva = 8, .ceka = true};
    // `withCases` and `dead` differ only in the third field, the patient's death, so a difference
    // between their results comes from that field alone.
    const CardIndexSelection withCases{5, 6, false, true};
    const CardIndexSelection none{};
    const CardIndexSelection dead{5, 6, true, true};
    // One character for each item, in the order of the array: "001000000" means that only the
    // third item is enabled.
    auto enabled = [](const std::array<OrderItemState, kOrderItemCount>& items) {
        QString bits;
        for (const auto& i : items)
            bits += i.enabled ? u'1' : u'0';
        return bits;
    };
    const struct {
        const AppointmentRow* row;
        CardIndexSelection selection;
        bool treat, invoice;
        QString enabled, find, create;
    } cases[] = {
        {nullptr, none, true, true, "001000000", "Založit kartu majitele", "Vytvořit případ/návštěvu "},
        {nullptr, withCases, true, true, "111000000", "Založit kartu majitele", "Vytvořit případ/návštěvu "},
        {nullptr, dead, true, true, "001000000", "Založit kartu majitele", "Vytvořit případ/návštěvu "},
        {&outside, none, true, true, "001111000", "Založit kartu majitele", "Vytvořit případ/návštěvu "},
        {&newCase, none, true, true, "001111100", "Najít pacienta", "Vytvořit pripad a návštěvu"},
        {&newCase, none, false, true, "001111000", "Najít pacienta", "Vytvořit pripad a návštěvu"},
        {&nextVisit, none, true, true, "001111100", "Najít případ", "Vytvořit návštěvu"},
        {&waiting, none, true, true, "001111100", "Najít případ", "Otevřít návštěvu"},
        {&cashDesk, withCases, true, true, "111001011", "Najít případ", "Otevřít návštěvu"},
        {&cashDesk, none, true, false, "001001010", "Najít případ", "Otevřít návštěvu"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const auto items = PopupMenu2Items(c.row, c.selection, c.treat, c.invoice);
        EXPECT_EQ(enabled(items), c.enabled) << "case " << n;
        EXPECT_EQ(items[miOrder5].caption, c.find) << "case " << n;
        EXPECT_EQ(items[miOrder6].caption, c.create) << "case " << n;
        ++n;
    }
    // The caption is there even when no row is chosen and the item is disabled.
    EXPECT_EQ(PopupMenu2Items(nullptr, none, true, true)[miOrder7].caption, "Zaplaceno");
}

// The three patients share one owner, so only the patient can make the results differ. `lonely` is
// alive without a case; `deadOne` is dead and has none either.
TEST_F(AppointmentBookTest, TheCardIndexSelectionReadsDeathAndCases) {
    const int lonely = testing::AddPatient(s, {.owner = owner, .name = "Mourek"});
    const int deadOne = testing::AddPatient(s, {.owner = owner, .name = "Alík", .dead = true});
    const struct {
        int patient;
        bool dead, cases;
    } cases[] = {{patient, false, true}, {lonely, false, false}, {deadOne, true, false}};
    for (const auto& c : cases) {
        selectPatient(c.patient);
        const CardIndexSelection sel = ReadCardIndexSelection(s);
        EXPECT_EQ(sel.patientDead, c.dead);
        EXPECT_EQ(sel.patientHasCases, c.cases);
        EXPECT_EQ(sel.ownerId, owner);
    }
}

// The list changes with each delete, so it is read again before the next group of indexes is used.
TEST_F(AppointmentBookTest, CancelPaidAndNotFoundMessagesOfTheActions) {
    cardIndexFindsRows();
    const int a = book(at(8, 0), 1, "a", owner, patient, caseId);
    // Booked at 09:00 but without a time, so it sorts behind the timed rows: the list is a, gone,
    // lostCase, b.
    const int b = book(at(9, 0), 11, "pokladna: Dvořák", owner, patient, caseId, visit, true, false);
    const int gone = book(at(10, 0), 1, "lost owner", 999999, 5);
    const int lostCase = book(at(11, 0), 1, "lost case", owner, patient, 999999);
    auto rows = dayRows();

    // "Zrušit objednávku": No keeps the row, Yes deletes it and stands on the next one.
    ui().answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(CancelAppointment(c, rows, 0));
    // The refused first call left the table as it was, so the same list still fits. Row 0 is
    // deleted, and the id that stood at index 1 comes back.
    EXPECT_EQ(CancelAppointment(c, rows, 0), gone);
    EXPECT_EQ(ui().questions.last(), "Chcete opravdu smazat vybranou objednávku?");
    EXPECT_EQ(value("SELECT COUNT(*) FROM schedule WHERE id = :id", a).toInt(), 0);

    // "Zaplaceno" deletes a cash-desk row without a question; an appointment is not a cash-desk row.
    rows = dayRows();
    ASSERT_EQ(rows.size(), 3);
    // The list is now gone, lostCase, b. Index 1 is an appointment and is refused; index 2 is the
    // cash-desk row, and as it was the last one the result is 0.
    EXPECT_FALSE(MarkAppointmentPaid(c, rows, 1));
    EXPECT_EQ(MarkAppointmentPaid(c, rows, 2), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM schedule WHERE id = :id", b).toInt(), 0);
    // Still the two questions of the cancelling above, so marking as paid asked nothing.
    EXPECT_EQ(ui().questions.size(), 2);

    // The owner, patient or case the card index cannot find ends the action with its message.
    rows = dayRows();
    // Yes is ready for both calls, so a delete question asked by mistake would remove a row and
    // show in the count of 2 below.
    ui().answers = {Answer::Yes, Answer::Yes};
    // Row 0 fails in the move itself, as owner 999999 does not exist. For row 1 the move succeeds,
    // and only the case is missing afterwards.
    EXPECT_FALSE(FindAppointmentOwner(c, rows, 0));
    EXPECT_FALSE(FindAppointmentOwner(c, rows, 1));
    EXPECT_EQ(ui().messageTexts(),
              (QStringList{"Majitel v kartotéce nenalezen!", "Případ v kartotéce nenalezen!"}));
    EXPECT_EQ(scheduleCount(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM schedule WHERE id = :id", lostCase).toInt(), 1);

    // Found: the card index stands on the row's owner, patient and case; Yes deletes the row.
    const int found = book(at(12, 0), 1, "found", owner, patient, caseId);
    rows = dayRows();
    ui().messages.clear();
    // At 12:00 the new row sorts last, at index 2, so after its delete the place is 0.
    EXPECT_EQ(FindAppointmentOwner(c, rows, 2), 0);
    EXPECT_EQ(main.callsOf("moveCardIndexTo").last(),
              QString("%1 %2 %3").arg(owner).arg(patient).arg(caseId));
    EXPECT_EQ(s.CurrentCase.Id, caseId);
    EXPECT_EQ(value("SELECT COUNT(*) FROM schedule WHERE id = :id", found).toInt(), 0);
}

// A booking without an owner leads to the owner card, whose result is the id of the owner to move
// to. The registered window returns the fixture's owner at once.
TEST_F(AppointmentBookTest, ANewOwnerFromABookingOutsideTheCardIndex) {
    cardIndexFindsRows();
    const int a = book(at(8, 0), 1, "Nový klient");
    const int b = book(at(9, 0), 1, "b");
    registerWindow(main.registry, clients::OwnerCard, [&](CommandContext&, const clients::OwnerCardRequest&) {
        return std::optional<int>(owner);
    });
    // No is not a failure here: the owner has been dealt with and the booking stays, so the action
    // returns the booking's own id. When cancelling, No gives no result.
    ui().answers = {Answer::No, Answer::Yes};
    EXPECT_EQ(FindAppointmentOwner(c, dayRows(), 0), a);  // kept, the book stands on it
    EXPECT_EQ(FindAppointmentOwner(c, dayRows(), 0), b);
    // A new owner has no patient or case yet, so both calls ask the card index for 0 in their
    // places.
    EXPECT_EQ(main.callsOf("moveCardIndexTo"),
              (QStringList{QString("%1 0 0").arg(owner), QString("%1 0 0").arg(owner)}));
    EXPECT_EQ(scheduleCount(), 1);
}

TEST_F(AppointmentBookTest, CreatingAVisitFromAnAppointmentRemovesItWithTheVisit) {
    cardIndexFindsRows();
    int cardShown = 0;
    // Returning `Nothing{}` reports the card as shown; `std::nullopt` would report that it was
    // not.
    registerWindow(main.registry, casecard::CaseCard, [&](CommandContext&, const Nothing&) {
        ++cardShown;
        return std::optional<Nothing>(Nothing{});
    });
    const int appointment = book(at(8, 0), 1, "next visit", owner, patient, caseId);
    // Counted before the action, so the test does not depend on how many visits the fixture has
    // already made.
    const int visitsBefore = value("SELECT COUNT(*) FROM navsteva WHERE pripad = :id", caseId).toInt();
    ui().answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_EQ(CreateVisitFromAppointment(c, dayRows(), 0), 0);
    EXPECT_EQ(cardShown, 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM navsteva WHERE pripad = :id", caseId).toInt(), visitsBefore + 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM schedule WHERE id = :id", appointment).toInt(), 0);
    // The mark in the session must not outlive the action, or later work would still count as
    // begun from an appointment.
    EXPECT_FALSE(s.StartedFromAppointment);

    // A new-case appointment of a patient the card index cannot find changes nothing.
    const int lost = book(at(9, 0), 1, "lost", owner, 999999);
    EXPECT_FALSE(CreateVisitFromAppointment(c, dayRows(), 0));
    EXPECT_EQ(ui().lastMessage(), "Pacient v kartotéce nenalezen!");
    EXPECT_EQ(value("SELECT COUNT(*) FROM schedule WHERE id = :id", lost).toInt(), 1);

    // Without the right to treat nothing is offered or done.
    s.CurrentUser.Rights = RightSettings;
    const int caseCount = value("SELECT COUNT(*) FROM pripady").toInt();
    book(at(10, 0), 1, "new case", owner, patient);
    // The list is now "lost" at 09:00 and "new case" at 10:00, so index 1 is the booking with a
    // patient that exists.
    EXPECT_FALSE(CreateVisitFromAppointment(c, dayRows(), 1));
    EXPECT_EQ(value("SELECT COUNT(*) FROM pripady").toInt(), caseCount);
}

TEST_F(AppointmentBookTest, AWaitingRowGoesOnlyAfterTheCaseCardWasShown) {
    cardIndexFindsRows();
    // Captured by reference, so changing it between the calls changes what the registered window
    // answers.
    bool show = false;
    registerWindow(main.registry, casecard::CaseCard, [&](CommandContext& cc, const Nothing&) {
        // Runs inside the action and proves that the row's visit is already current when the card
        // opens.
        EXPECT_EQ(cc.session.CurrentVisitId, visit);
        return show ? std::optional<Nothing>(Nothing{}) : std::nullopt;
    });
    const int waiting = book(at(8, 0), 3, "Dvořák, pes ČEKÁ", owner, patient, caseId, visit, true);
    // Cleared so that the check in the window cannot pass on a visit left current by the fixture.
    s.CurrentVisitId = 0;
    EXPECT_FALSE(CreateVisitFromAppointment(c, dayRows(), 0));
    EXPECT_EQ(value("SELECT COUNT(*) FROM schedule WHERE id = :id", waiting).toInt(), 1);
    show = true;
    // The same row again: the first attempt kept it because the card was not shown, and this one
    // removes it.
    EXPECT_EQ(CreateVisitFromAppointment(c, dayRows(), 0), 0);
    EXPECT_EQ(scheduleCount(), 0);
}

TEST_F(AppointmentBookTest, TheCollectiveInvoiceOfACashDeskRow) {
    cardIndexFindsRows();
    book(at(8, 0), 11, "pokladna: Dvořák", owner, patient, caseId, visit, true, false);
    // Stays empty until the window is asked for, so it shows both whether the request was made and
    // what it held.
    std::optional<takings::CollectiveInvoiceRequest> asked;
    registerWindow(main.registry, takings::CollectiveInvoice,
                   [&](CommandContext&, const takings::CollectiveInvoiceRequest& r) {
                       asked = r;
                       return std::optional<Nothing>(Nothing{});
                   });
    // The right to treat alone is not enough. The refusal comes before the window opens, so
    // `asked` is still empty.
    s.CurrentUser.Rights = RightTreat;
    EXPECT_FALSE(CollectiveInvoiceFromAppointment(c, dayRows(), 0));
    EXPECT_EQ(ui().lastMessage(), "Nemáte nastaveno oprávnění účtovat!");
    EXPECT_FALSE(asked);

    s.CurrentUser.Rights = RightTreat | RightBilling;
    ui().answers = {Answer::No};
    // The window has run, but No keeps the row, and the action gives no result.
    EXPECT_FALSE(CollectiveInvoiceFromAppointment(c, dayRows(), 0));
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->ownerId, owner);
    // The period runs from 1 January to 15 March 2026.
    EXPECT_EQ(asked->from, QDate(2026, 1, 1));
    EXPECT_EQ(asked->to, QDate(2026, 3, 15));
    EXPECT_EQ(ui().questions.last(), "Smazat poznámku o výzvě k placení z diáře objednávek?");
    EXPECT_EQ(scheduleCount(), 1);
    ui().answers = {Answer::Yes};
    EXPECT_EQ(CollectiveInvoiceFromAppointment(c, dayRows(), 0), 0);
    EXPECT_EQ(scheduleCount(), 0);
}

// Drives the panel through its own slots and reads the widgets by object name, so renaming
// "OrderGrid", "TableStatusBar" or "DatumPlanu" breaks the test.
TEST_F(AppointmentBookTest, ThePanelShowsTheDayNavigatesAndKeepsItsPlaceAfterADelete) {
    AppointmentBookPanel panel(c, nullptr);
    testing::FormDriver d(panel);
    auto* grid = d.child<QTableView>("OrderGrid");
    ASSERT_TRUE(panel.open());
    EXPECT_EQ(d.child<QLabel>("TableStatusBar")->text(), " Počet záznamů: 0");
    EXPECT_EQ(panel.topBarPart()->findChild<QLineEdit*>("DatumPlanu")->text(), "15.03.2026");

    // An empty day offers only the bookings.
    panel.PopupMenu2Popup();
    for (int tag = 3; tag < kOrderItemCount; ++tag)
        EXPECT_FALSE(panel.popup()->actions()[tag]->isEnabled()) << tag;

    book(at(8, 0), 1, "a");
    const int b = book(at(9, 0), 2, "b");
    book(at(10, 0), 3, "c");
    // The rows were written directly into the table, so the panel shows them only after it has
    // read the day again.
    panel.refresh();
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(d.child<QLabel>("TableStatusBar")->text(), " Počet záznamů: 3");
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "08:00");

    // "Zrušit objednávku" on the middle row stands on the row after it.
    grid->setCurrentIndex(grid->model()->index(1, 2));
    // Stops the test if another row is selected, because the delete that follows acts on the
    // selection.
    ASSERT_EQ(panel.selectedId(), b);
    ui().answers = {Answer::Yes};
    panel.miOrderClick(miOrder4);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(panel.selectedRow()->text, "c");
    // Deleting the last row stands on the first.
    ui().answers = {Answer::Yes};
    // No row is chosen again: the panel stands on "c" after the first delete, so this one removes
    // "c" and leaves only "a".
    panel.miOrderClick(miOrder4);
    EXPECT_EQ(panel.selectedRow()->text, "a");

    // "<" on 1 March of a leap year, ">" on 31 December.
    panel.showDay(QDate(2028, 3, 1));
    panel.YesterdayBtnClick();
    EXPECT_EQ(panel.day(), QDate(2028, 2, 29));
    panel.showDay(QDate(2026, 12, 31));
    panel.TomorrowBtnClick();
    EXPECT_EQ(panel.day(), QDate(2027, 1, 1));
    EXPECT_EQ(panel.topBarPart()->findChild<QLineEdit*>("DatumPlanu")->text(), "01.01.2027");
}

}  // namespace
}  // namespace karmo
