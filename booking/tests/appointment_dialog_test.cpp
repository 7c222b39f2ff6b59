/*
 * Checks how an appointment is booked, from the proposed values to the stored row.
 * PresetAppointment turns a setup and the session s into an entry, CheckAppointmentEntry validates
 * an entry and names the field to return to, and SaveAppointment writes the schedule row and, for
 * a case-card booking, the visit's NextVisit. The last test takes the same path through the
 * dialog, opened by a typed window request. The scripted ui() is shared state, so answers and
 * dialog handlers have to be queued before the call that uses them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "booking/appointment.h"
#include "booking/appointment_dialog.h"
#include "booking/windows.h"
#include "core/routines/routines.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

// Adds helpers for the two places where a booking is kept: the visit's rows in schedule and the
// NextVisit column of navsteva. The tests compare both, because a save has to move them together.
class AppointmentDialogTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    AppointmentDialogTest() {
        // The fixture's owner "Dvořák Petr" with the beagle "Bety" in a case "Otitis".
        db().execute(Sql("UPDATE pripady SET nazev = 'Otitis' WHERE id = :id").bind("id", caseId));
        // The visit is selected after the rename, since the preset texts take the case name from
        // s.CurrentCase, which should already read "Otitis".
        selectVisit(visit);
    }
    // A booking made from the case card while the book shows 15.03.2026. With the default null
    // cardDay the preset falls back to another date: the current one, or that of an appointment
    // the visit already has.
    AppointmentSetup kind3(const QDate& cardDay = {}) {
        return {.kind = BookingKind::FromCaseCard,
                .visitId = visit,
                .cardDay = cardDay,
                .shownDay = QDate(2026, 3, 15)};
    }
    // Counts the visit's schedule rows in one state: ceka 1 is a waiting-room row, ceka 0 a booked
    // appointment. A visit can have one of each.
    int appointments(int ceka) {
        return value("SELECT COUNT(*) FROM schedule WHERE navsteva = :id AND ceka = " + QString::number(ceka),
                     visit)
            .toInt();
    }
    // A NULL column comes back as an invalid QDateTime, which the tests read as "no next visit
    // set".
    QDateTime nextVisit() {
        return value("SELECT NextVisit FROM navsteva WHERE id = :id", visit).toDateTime();
    }
};

// The entry fields are date, timed flag, time, text and workplace. The book shows 16.03. and the
// clock stands at 15.03.2026 10:30, so the table tells the two sources apart: Outside takes the
// shown day, the other kinds the current one. With ObjednavkaCip on, owner and species give way to
// chip number and animal name.
TEST_F(AppointmentDialogTest, PresetsPerKindAndOption) {
    const struct {
        BookingKind kind;
        bool chip;
        AppointmentEntry entry;
    } cases[] = {
        {BookingKind::Outside, false, {"16.03.2026", false, "10:30", "", 1}},
        {BookingKind::NextVisitInCase, false, {"15.03.2026", true, "10:30", "Dvořák, pes, Otitis", 1}},
        {BookingKind::NewCase, false, {"15.03.2026", true, "10:30", "Dvořák, pes", 1}},
        {BookingKind::FromCaseCard, false, {"15.03.2026", false, "00:00", "Dvořák P.,pes bígl, Otitis", 1}},
        {BookingKind::WaitingRoom, false, {"15.03.2026", true, "10:30", "Dvořák, pes ČEKÁ", 1}},
        {BookingKind::NextVisitInCase, true, {"15.03.2026", true, "10:30", "203000000000001, Bety", 1}},
        {BookingKind::WaitingRoom, true, {"15.03.2026", true, "10:30", "203000000000001, Bety ČEKÁ", 1}},
    };
    for (const auto& c : cases) {
        setOption("ObjednavkaCip", c.chip ? 1 : 0);
        // Selected again for each case, because a NewCase preset resets s.CurrentVisitId to 0 and
        // would leave the following cases without their visit.
        selectVisit(visit);
        s.CurrentPatient.Rfid = "203000000000001";
        const auto p =
            PresetAppointment(s, {.kind = c.kind, .visitId = visit, .shownDay = QDate(2026, 3, 16)});
        ASSERT_TRUE(p);
        EXPECT_EQ(p->entry, c.entry) << int(c.kind) << " " << p->entry.text.toStdString();
        EXPECT_TRUE(p->textEditable);
    }
    // Kinds 1 and 2 are not about the visit open in the case card.
    EXPECT_EQ(s.CurrentVisitId, visit);
    // The result is dropped because the side effect is what counts. The loop ended with a
    // waiting-room preset, which kept the visit; this one has to clear it.
    PresetAppointment(s, {.kind = BookingKind::NewCase});
    EXPECT_EQ(s.CurrentVisitId, 0);

    // Without the owner's first name; a long text is cut to 60 characters.
    setOption("ObjednavkaCip", 0);
    // Brings the visit back after the reset above. Without a first name the initial goes too:
    // "Dvořák P.,pes" becomes "Dvořák, pes".
    selectVisit(visit);
    s.CurrentOwner.FirstName.clear();
    EXPECT_EQ(PresetAppointment(s, kind3(QDate(2026, 4, 2)))->entry.text, "Dvořák, pes bígl, Otitis");
    // A date given by the case card wins over the current date.
    EXPECT_EQ(PresetAppointment(s, kind3(QDate(2026, 4, 2)))->entry.date, "02.04.2026");
    // The part before the case name, "Dvořák, pes bígl, ", has 18 characters, so with 80 more the
    // text would reach 98 and has to be cut.
    s.CurrentCase.Name = QString(80, u'x');
    EXPECT_EQ(PresetAppointment(s, kind3())->entry.text.size(), kAppointmentTextLength);

    // A change: the row's values; its text is read-only when it has an owner.
    AppointmentRow row{.id = 5,
                       .datum = QDateTime(QDate(2026, 3, 20), QTime(9, 15)),
                       .nacas = true,
                       .pracoviste = 4,
                       .text = "kontrola",
                       .majitel = owner};
    const auto change = PresetAppointment(s, {.isNew = false, .selected = row});
    EXPECT_EQ(change->entry, (AppointmentEntry{"20.03.2026", true, "09:15", "kontrola", 4}));
    EXPECT_FALSE(change->textEditable);
    // Without an owner the text becomes editable, and without nacas the time shows as 00:00
    // although datum still holds 09:15.
    row.majitel = 0;
    row.nacas = false;
    EXPECT_EQ(PresetAppointment(s, {.isNew = false, .selected = row})->entry.time, "00:00");
    EXPECT_TRUE(PresetAppointment(s, {.isNew = false, .selected = row})->textEditable);
}

// Runs the checks on entries with one flaw each. The time "25:00" is refused when the timed flag
// is set and accepted when it is not, and a text of blanks counts as empty. A non-working day is
// not an error but a question: No returns to the date field, Yes lets the entry pass.
TEST_F(AppointmentDialogTest, TheSaveChecksWithTheirMessagesAndTheNonWorkingDay) {
    // The non-working days handed to the check; the 24th is the sole day that may raise the
    // question.
    const QSet<QDate> free{QDate(2026, 3, 24)};
    const struct {
        AppointmentEntry entry;
        std::deque<Answer> answers;
        AppointmentField field;
        QString last;
    } cases[] = {
        {{"32.03.2026", true, "10:00", "x", 1}, {}, AppointmentField::Date, "Neplatné datum (dd.mm.rrrr)"},
        {{"24.03.2026", true, "10:00", "x", 1}, {Answer::No}, AppointmentField::Date, ""},
        {{"24.03.2026", true, "10:00", "x", 1}, {Answer::Yes}, AppointmentField::None, ""},
        {{"25.03.2026", true, "25:00", "x", 1}, {}, AppointmentField::Time, "Neplatný formát času (hh:mm)"},
        {{"25.03.2026", false, "25:00", "x", 1}, {}, AppointmentField::None, ""},
        {{"25.03.2026", true, "10:00", "   ", 1}, {}, AppointmentField::Text, "Zadejte text objednávky!"},
    };
    for (const auto& c : cases) {
        // The cases share one ui(), so messages and questions of the previous case are cleared;
        // otherwise an expected empty message would find the old one.
        ui().messages.clear();
        ui().questions.clear();
        ui().answers = c.answers;
        EXPECT_EQ(CheckAppointmentEntry(s, c.entry, free), c.field) << c.entry.date.toStdString();
        EXPECT_EQ(ui().lastMessage(), c.last);
        EXPECT_EQ(ui().questions.size(), c.entry.date == "24.03.2026" ? 1 : 0);
    }
}

// Follows one visit through three saves: a waiting row, a first booking and a second booking that
// has to reuse the first one's row.
TEST_F(AppointmentDialogTest, KindThreeKeepsOneAppointmentOfTheVisitWithItsNextVisitDate) {
    // Only a waiting row: a new appointment beside it.
    AppointmentSetup waiting{.kind = BookingKind::WaitingRoom, .visitId = visit};
    ASSERT_TRUE(SaveAppointment(s, waiting, {"15.03.2026", true, "10:30", "Dvořák, pes ČEKÁ", 2}));
    EXPECT_EQ(appointments(1), 1);
    EXPECT_FALSE(nextVisit().isValid());

    // The entry is untimed, so its "11:00" is ignored and the next visit falls on 00:00. The text
    // of 70 characters is stored with 60.
    const auto first = SaveAppointment(s, kind3(), {"24.03.2026", false, "11:00", QString(70, u'a'), 3});
    ASSERT_TRUE(first);
    // False although the visit already has a row: a waiting row does not count as the appointment
    // to change.
    EXPECT_FALSE(first->changedRow);
    EXPECT_FALSE(first->reopenBook);  // another day than the book's
    EXPECT_EQ(appointments(0), 1);
    EXPECT_EQ(nextVisit(), QDateTime(QDate(2026, 3, 24), QTime(0, 0)));
    EXPECT_EQ(first->nextVisit, nextVisit());
    EXPECT_EQ(value("SELECT text FROM schedule WHERE id = :id", first->rowId).toString(), QString(60, u'a'));
    EXPECT_EQ(value("SELECT pracoviste FROM schedule WHERE id = :id", first->rowId).toInt(), 3);

    // The presets find it; a second save changes it and moves the visit's next visit with it.
    EXPECT_EQ(PresetAppointment(s, kind3())->entry.date, "24.03.2026");
    // The setup carries no row id, so the save itself finds the visit's booked row. The hour may
    // have one digit: "9:15" is stored as 09:15.
    const auto second = SaveAppointment(s, kind3(), {"25.03.2026", true, "9:15", "kontrola", 4});
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->changedRow);
    // The new day, the 25th, is not the shown 15th either; the book is reopened because an
    // existing row was changed.
    EXPECT_TRUE(second->reopenBook);
    EXPECT_EQ(second->rowId, first->rowId);
    EXPECT_EQ(appointments(0), 1);
    EXPECT_EQ(nextVisit(), QDateTime(QDate(2026, 3, 25), QTime(9, 15)));
    // The column order here has to match the expected list below, where the last two values are
    // ceka 0 and nacas 1.
    const Rows written = rows(
        "SELECT majitel, pacient, pripad, navsteva, ceka, nacas FROM schedule WHERE id = :id", first->rowId);
    ASSERT_EQ(written.size(), 1);
    QList<int> values;
    for (int i = 0; i < 6; ++i)
        values << written[0].value(i).toInt();
    EXPECT_EQ(values, (QList<int>{owner, patient, caseId, visit, 0, 1}));
}

TEST_F(AppointmentDialogTest, AChangedRowOfAVisitMovesItsNextVisitAndAFailureLeavesBoth) {
    const auto saved = SaveAppointment(s, kind3(), {"24.03.2026", true, "08:00", "kontrola", 1});
    ASSERT_TRUE(saved);
    // Id, owner and visit are enough here, since date, time, text and workplace are taken from the
    // entry.
    AppointmentRow row{.id = saved->rowId, .majitel = owner, .navsteva = visit};
    // The shown day is far from the old and the new date, so a true reopenBook can come from the
    // change alone.
    const auto changed = SaveAppointment(s, {.isNew = false, .shownDay = QDate(2026, 1, 1), .selected = row},
                                         {"26.03.2026", false, "08:00", "kontrola", 1});
    ASSERT_TRUE(changed);
    EXPECT_TRUE(changed->reopenBook);  // a change always reads the book again
    EXPECT_EQ(nextVisit(), QDateTime(QDate(2026, 3, 26), QTime(0, 0)));

    // The next-visit update fails (the column is gone): the row keeps its old date too.
    ASSERT_TRUE(db().executeRaw("ALTER TABLE navsteva ALTER COLUMN NextVisit TO NextVisitOld", nullptr));
    EXPECT_FALSE(
        SaveAppointment(s, {.isNew = false, .selected = row}, {"27.03.2026", false, "", "kontrola", 1}));
    // The refused save asked for the 27th. Finding the 26th shows that row and next visit are
    // written as one unit; a row committed on its own would already have moved.
    EXPECT_EQ(value("SELECT datum FROM schedule WHERE id = :id", row.id).toDateTime(),
              QDateTime(QDate(2026, 3, 26), QTime(0, 0)));
    EXPECT_FALSE(ui().messages.isEmpty());  // the failure was reported
}

// Books with Return, leaves with Escape and confirms with OKBtn. Each handler is queued before
// windows.open, which comes back after the dialog has closed.
TEST_F(AppointmentDialogTest, KindsThreeAndFourOpenThroughTheTypedRequestAsTheCaseCardOpensThem) {
    // The window has to be in the registry before open can find it by its typed key.
    main.registry.addRegistered();
    ASSERT_TRUE(main.registry.has(booking::Appointment));
    db().execute(Sql("INSERT INTO dnyvolna (rok, hodnota) VALUES (2026, :d)").bind("d", QDate(2026, 3, 24)));

    // Kind 3 from "objednávka další návštěvy": the date the card shows, a non-working day.
    ui().modalRuns.push_back([&](QDialog& dialog) {
        testing::FormDriver d(dialog);
        EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "24.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("Datum")->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(d.child<QLineEdit>("EditText")->text(), "Dvořák P.,pes bígl, Otitis");
        EXPECT_TRUE(d.child<QRadioButton>("prac1")->isChecked());
        d.type("Datum", "25.03.2026");
        // The red of the non-working day follows the typed date: the 25th is a working day, so the
        // text turns black at once.
        EXPECT_EQ(d.child<QLineEdit>("Datum")->palette().color(QPalette::Text), QColor(Qt::black));
        // Without the timed flag the typed 14:30 would be dropped and the next visit would be
        // stored at 00:00.
        d.child<QCheckBox>("NaCas")->setChecked(true);
        d.type("cas", "14:30");
        d.child<QRadioButton>("prac3")->setChecked(true);
        d.press(Qt::Key_Return);
        return dialog.result();
    });
    const auto booked = c.windows.open(
        booking::Appointment, c,
        {.kind = booking::AppointmentKind::NextVisit, .visitId = visit, .day = QDate(2026, 3, 24)});
    ASSERT_TRUE(booked);
    EXPECT_EQ(booked->nextVisit, QDateTime(QDate(2026, 3, 25), QTime(14, 30)));
    EXPECT_EQ(nextVisit(), booked->nextVisit);
    EXPECT_EQ(value("SELECT pracoviste FROM schedule WHERE navsteva = :id AND ceka = 0", visit).toInt(), 3);
    // One save refreshes the main window's appointments once.
    EXPECT_EQ(main.count("refreshAppointments"), 1);

    // Kind 4 from "Odložit návštěvu do čekárny"; Esc leaves without a row, OK writes the waiting row.
    ui().modalRuns.push_back([&](QDialog& dialog) {
        testing::FormDriver d(dialog);
        d.press(Qt::Key_Escape);
        return dialog.result();
    });
    // An empty result stands for a cancelled dialog. The later count of exactly one waiting row
    // also proves that Escape wrote nothing.
    EXPECT_FALSE(c.windows.open(booking::Appointment, c,
                                {.kind = booking::AppointmentKind::WaitingRoom, .visitId = visit}));
    ui().modalRuns.push_back([&](QDialog& dialog) {
        testing::FormDriver d(dialog);
        EXPECT_EQ(d.child<QLineEdit>("EditText")->text(), "Dvořák, pes ČEKÁ");
        d.click("OKBtn");
        return dialog.result();
    });
    const auto waiting = c.windows.open(booking::Appointment, c,
                                        {.kind = booking::AppointmentKind::WaitingRoom, .visitId = visit});
    ASSERT_TRUE(waiting);
    // A waiting row is no next visit, so the result carries no date, even though the visit has had
    // one since the first booking.
    EXPECT_FALSE(waiting->nextVisit.isValid());
    EXPECT_EQ(appointments(1), 1);
    EXPECT_EQ(value("SELECT datum FROM schedule WHERE navsteva = :id AND ceka = 1", visit).toDateTime(),
              QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join(", ").toStdString();
}

}  // namespace
}  // namespace karmo
