/*
 * Checks the case card on a test database, first the functions that make its texts, then the
 * window itself. A window test adds rows, lets runCard open the card and run a script on its
 * widgets, and reads the stored columns back with value() once the card has closed. Checks inside
 * the script therefore see what the card shows, checks after it see what was saved; a click on
 * ChancelBtn closes the card and saves it. The card runs as a modal dialog, so answers to its
 * questions and to further windows must be queued before the step that brings them up.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextCursor>

#include "booking/windows.h"
#include "casecard/card_extensions.h"
#include "casecard/case_card.h"
#include "casecard/case_card_reads.h"
#include "casecard/case_card_window.h"
#include "casecard/tests/case_card_fixture.h"
#include "casecard/weights_window.h"
#include "clinical/windows.h"
#include "core/help/help_window.h"
#include "core/routines/routines.h"
#include "core/users/user_rights.h"

namespace karmo {
namespace {

using namespace testing;

// GoogleTest builds a new object for each test, so the rows, settings and registered windows of
// one test do not reach the next through the fixture.
class CaseCardTest : public ::testing::Test, protected CaseCardFixture {
  protected:
    // The diagnosis list of the clinical records, as a fake that picks `diagnosisAnswer` (nothing:
    // closed without a pick).
    QStringList diagnosisRequests;
    // Read when the fake window is called, not when it is registered, so a test can change the
    // answer at any time before the click.
    std::optional<QString> diagnosisAnswer = QStringLiteral("otitis externa");
    CaseCardTest() {
        registerWindow(main.registry, clinical::DiagnosisPick,
                       [this](CommandContext&, const clinical::DiagnosisPickRequest& request) {
                           // Keeps the name the card passed in, so that a test can check both that
                           // the list was asked for and with which diagnosis.
                           diagnosisRequests << request.current;
                           if (!diagnosisAnswer)
                               return std::optional<clinical::DiagnosisPickResult>();
                           return std::optional<clinical::DiagnosisPickResult>(
                               clinical::DiagnosisPickResult{*diagnosisAnswer});
                       });
    }
    // A moment in March 2026, the month in which the tests with fixed days take place.
    QDateTime at(int day, int hour, int minute = 0, int second = 0) {
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute, second));
    }
    // Books the patient for the visit on 20 March; a nonzero `waiting` makes it an entry of the
    // waiting room, which is stored with ceka 1. A failed ASSERT leaves this helper and not the
    // calling test.
    void addBooking(int visit, int waiting) {
        ASSERT_GT(
            AddScheduleEntry(
                s,
                {.at = at(20, 0), .text = "x", .patient = patient, .visit = visit, .waiting = waiting != 0}),
            0);
    }
    // Every change of the appointment book fails from now on.
    void breakSchedule() {
        QString error;
        // The exception has to exist before the trigger that raises it can be created.
        ASSERT_TRUE(t.db().executeRaw("CREATE EXCEPTION schedule_broken 'broken'", &error))
            << error.toStdString();
        // The trigger fires per row and not on inserts. A statement that touches no booking still
        // succeeds, so a test needs a booking in place before it can see a failure.
        ASSERT_TRUE(
            t.db().executeRaw("CREATE TRIGGER schedule_broken FOR schedule BEFORE UPDATE OR DELETE AS "
                              "BEGIN EXCEPTION schedule_broken; END",
                              &error))
            << error.toStdString();
    }
};

// The first five digits switch the headings in the order of the first expected text, the sixth
// adds an empty line after each. "001010" gives the third and the fifth heading with single line
// ends. A 2 stands for a heading that appears with one visit and is left out with two, as the two
// rows with "020001" show. "0001" is filled up to "000111".
TEST(CaseCardTexts, RecordHeadingsFollowThePracticePresets) {
    const struct {
        QString presets;
        int visits;
        QString expected;
    } cases[] = {
        // A value shorter than six characters counts as filled up with "1".
        {"", 1,
         "TRIAS  teplota:  puls:  dech:\r\n\r\nANAMNÉZA\r\n\r\nKLINICKÉ VYŠETŘENÍ\r\n\r\nDIAGNÓZA: "
         "otitis\r\n\r\nTERAPIE\r\n\r\n"},
        {"111110", 1,
         "TRIAS  teplota:  puls:  dech:\r\nANAMNÉZA\r\nKLINICKÉ VYŠETŘENÍ\r\nDIAGNÓZA: "
         "otitis\r\nTERAPIE\r\n"},
        {"020001", 1, "ANAMNÉZA\r\n\r\n"},
        {"020001", 2, ""},
        {"0001", 3, "DIAGNÓZA: otitis\r\n\r\nTERAPIE\r\n\r\n"},
        {"001010", 1, "KLINICKÉ VYŠETŘENÍ\r\nTERAPIE\r\n"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(RecordHeadings(k.presets, "otitis", k.visits), k.expected) << k.presets.toStdString();
}

// Whether the record was edited is decided with line ends put aside: "a\nb" against "a\r\nb"
// counts as untouched and comes back as read. An edited text loses single and double quotes alike
// and gets CR LF throughout, so that "a\nb \"c\"\n" becomes "a\r\nb c\r\n".
TEST(CaseCardTexts, OnlyAnEditedRecordLosesItsQuotes) {
    const struct {
        const char* edited;
        const char* asRead;
        const char* saved;
    } cases[] = {
        {"pes \"Rex\" v pořádku", "pes \"Rex\" v pořádku", "pes \"Rex\" v pořádku"},  // untouched
        {"pes \"Rex\" kulhá", "pes \"Rex\"", "pes Rex kulhá"},
        {"it's 'ok'", "", "its ok"},
        {"", "text", ""},
        // The editor ends its lines with "\n"; a record is stored with CR LF, an untouched one
        // (old data with bare line ends too) as it was read.
        {"a\nb", "a\r\nb", "a\r\nb"},
        {"a\nb", "a\nb", "a\nb"},
        {"a\nb \"c\"\n", "a\nb", "a\r\nb c\r\n"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(RecordToSave(QString::fromUtf8(k.edited), QString::fromUtf8(k.asRead)),
                  QString::fromUtf8(k.saved))
            << k.edited;
}

// The limit is 23:59:59 of the planned day, and that second already counts as missed. The planned
// hour plays no part: a visit at 23:59:58 is in time although 14:00 was agreed. Without a planned
// date nothing is missed, however late the visit.
TEST(CaseCardTexts, AMissedVisitIsOneWhoseWholeDayPassedBeforeTheVisit) {
    const QDateTime planned(QDate(2026, 5, 10), QTime(14, 0));
    const struct {
        QDateTime planned, visit;
        bool missed;
    } cases[] = {
        {planned, QDateTime(QDate(2026, 5, 10), QTime(23, 59, 58)), false},
        {planned, QDateTime(QDate(2026, 5, 10), QTime(23, 59, 59)), true},
        {planned, QDateTime(QDate(2026, 5, 11), QTime(8, 0)), true},
        {QDateTime(), QDateTime(QDate(2026, 6, 11), QTime(8, 0)), false},
    };
    // The day and month in the line have no leading zeros, unlike the dates the card shows
    // elsewhere.
    for (const auto& k : cases)
        EXPECT_EQ(MissedVisitLine(k.planned, k.visit),
                  k.missed ? QStringLiteral("NEPŘIŠEL NA NAVŠTĚVU DNE 10.5.2026\r\n") : QString())
            << k.visit.toString().toStdString();
}

TEST_F(CaseCardTest, TheHeaderAndTheWeightFollowTheCaseKind) {
    // The case of the empty kind shows the weight field and hides the payment box, the case of
    // kind "S" the other way round. The kind is appended to the identifier so that the two cases
    // do not share one.
    for (const QString& kind : {QStringLiteral(""), QStringLiteral("S")}) {
        const int caseId = AddCase(s, {.patient = patient,
                                       .name = "otitis",
                                       .kind = kind,
                                       .referent = "MVDr. Malý",
                                       .ident = "2026/0001" + kind});
        AddVisit(s, {.caseId = caseId, .at = at(2, 9), .record = "hotovo"});
        EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
            EXPECT_EQ(d.child<QLabel>("LOwner")->text(), "Dvořák Petr Ing.");
            EXPECT_EQ(d.child<QLabel>("LAddress")->text(), "Dlouhá 12, 602 00 Brno");
            EXPECT_EQ(d.child<QLabel>("LPatient")->text(), "pes, bígl, Bety");
            EXPECT_EQ(d.child<QLineEdit>("Lpripad")->text(), "otitis");
            EXPECT_EQ(d.child<QLineEdit>("Lid")->text(), "2026/0001" + kind);
            EXPECT_EQ(d.child<QComboBox>("cmbReferent")->currentText(), "MVDr. Malý");
            // isVisibleTo asks whether the widget would show if the form did, so the answer does
            // not depend on the form being on the screen.
            EXPECT_EQ(d.child<QWidget>("eVaha")->isVisibleTo(&d.form()), kind.isEmpty());
            EXPECT_EQ(d.child<QWidget>("cmbPlaceno")->isVisibleTo(&d.form()), !kind.isEmpty());
            d.click("ChancelBtn");
        }));
    }
}

TEST_F(CaseCardTest, TheOwnersMarksAreReadForTheHeaderAndAMissingOwnerHasNone) {
    ASSERT_TRUE(
        t.db().execute(Sql("UPDATE majitel SET kredit = -150.5, typ = 'VIP', barva = 255 WHERE id = :id")
                           .bind("id", owner)));
    // Two levels of optional: the outer one is empty when the read failed, the inner one when
    // there is no such owner. A caller has to test both before it uses the marks.
    const auto marks = ReadOwnerMarks(s, owner);
    ASSERT_TRUE(marks && marks->has_value());
    EXPECT_DOUBLE_EQ((*marks)->credit, -150.5);
    EXPECT_EQ((*marks)->type, "VIP");
    EXPECT_EQ((*marks)->color, 255u);
    // An id far above the existing one, so no row matches. The read itself succeeds, which is why
    // the outer optional is set and the inner one is empty.
    const auto missing = ReadOwnerMarks(s, owner + 1000);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->has_value());

    const int caseId = AddCase(s, {.patient = patient, .name = "otitis"});
    AddVisit(s, {.caseId = caseId, .at = at(2, 9)});
    EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
        // The header gives the sign of the credit and not its amount: -150.5 shows the same text
        // as -1.
        EXPECT_EQ(d.child<QLabel>("LCredit")->text(), CreditSign(-1));
        EXPECT_EQ(d.child<QLabel>("LClientType")->text(), "VIP");
        // The stored colour is BGR: 255 is red.
        EXPECT_TRUE(d.child<QLabel>("LClientType")->styleSheet().contains("#ff0000"));
        d.click("ChancelBtn");
    }));
}

TEST_F(CaseCardTest, AnEmptyRecordGetsTheMissedVisitTheHeadingsAndTheOlderWeight) {
    // The 2 in second place drops ANAMNÉZA because this is the second visit, the two ones bring
    // the examination and the diagnosis, and the final 0 keeps the headings on consecutive lines.
    s.Settings.MedicalReportPresets = QStringLiteral("021100");
    const int caseId = AddCase(s, {.patient = patient, .name = "otitis"});
    const int older = AddVisit(s, {.caseId = caseId, .at = at(2, 9), .weight = 7.5, .record = "první"});
    // Planned for 5 March while the next visit came on the 9th, so the 5th counts as missed.
    ASSERT_TRUE(t.db().execute(
        Sql("UPDATE navsteva SET NextVisit = :d WHERE id = :id").bind("d", at(5, 0)).bind("id", older)));
    // Added without a record and without a weight, the two things the card fills in when it opens.
    const int newest = AddVisit(s, {.caseId = caseId, .at = at(9, 10)});
    EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
        EXPECT_EQ(d.child<QPlainTextEdit>("MemoZaznam")->toPlainText(),
                  "NEPŘIŠEL NA NAVŠTĚVU DNE 5.3.2026\nKLINICKÉ VYŠETŘENÍ\nDIAGNÓZA: otitis\n");
        d.click("ChancelBtn");
    }));
    // Nobody typed anything, yet the prepared text is stored on closing. The editor showed it with
    // bare line feeds; the column gets CR LF.
    EXPECT_EQ(value("SELECT zaznam FROM navsteva WHERE id = :id", newest).toString(),
              "NEPŘIŠEL NA NAVŠTĚVU DNE 5.3.2026\r\nKLINICKÉ VYŠETŘENÍ\r\nDIAGNÓZA: otitis\r\n");
    // The new visit takes over the 7.5 of the older one.
    EXPECT_DOUBLE_EQ(value("SELECT Vaha FROM navsteva WHERE id = :id", newest).toDouble(), 7.5);
    // A record that has text stays as it is.
    EXPECT_EQ(value("SELECT zaznam FROM navsteva WHERE id = :id", older).toString(), "první");
}

TEST_F(CaseCardTest, TheCardOpensOnTheGivenVisitElseTheNewestAndMakesItCurrent) {
    const int caseId = AddCase(s, {.patient = patient});
    const int first = AddVisit(s, {.caseId = caseId, .at = at(1, 9, 5), .record = "a"});
    const int second = AddVisit(s, {.caseId = caseId, .at = at(3, 14, 20, 30), .record = "b"});
    // A visit outside this case. Given to the card, it must be passed over for the case's newest
    // visit, just as 0 is.
    const int elsewhere = AddVisit(s, {});
    const struct {
        int given, expected;
        QString date, time;
    } cases[] = {{first, first, "01.03.2026", "09:05:00"},
                 {elsewhere, second, "03.03.2026", "14:20:30"},
                 {0, second, "03.03.2026", "14:20:30"}};
    for (const auto& k : cases) {
        EXPECT_TRUE(runCard(caseId, k.given, [&](FormDriver& d) {
            // The session carries the id, date and time of the visit the card stands on, for other
            // windows to work with. The strings are checked whole, since the seconds must survive
            // too: 14:20:30 and not 14:20.
            EXPECT_EQ(s.CurrentVisitId, k.expected);
            EXPECT_EQ(s.CurrentVisitDate, k.date);
            EXPECT_EQ(s.CurrentVisitTime, k.time);
            d.click("ChancelBtn");
        }));
        EXPECT_EQ(s.CurrentVisitId, 0);  // closing the card ends the current visit
    }
}

TEST_F(CaseCardTest, TheLockFollowsTheSelectedVisitAndOtherWorkstationsSeeIt) {
    s.Settings.VisitLocksOn = true;
    const int caseId = AddCase(s, {.patient = patient});
    const int older = AddVisit(s, {.caseId = caseId, .at = at(1, 9), .record = "a"});
    const int newest = AddVisit(s, {.caseId = caseId, .at = at(3, 9), .record = "b"});
    // A row this workstation left behind when it stopped without closing its card.
    ASSERT_TRUE(t.db().execute(
        Sql("INSERT INTO ZamkyPr (navsteva, IPaddress) VALUES (:id, '10.0.0.1')").bind("id", older)));

    // A second connection stands for another workstation. It sees committed rows only, so a lock
    // found through it has really been published while the card is still open.
    Database other;
    ASSERT_TRUE(other.open(t.paths().dataFolder(), DatabaseLogin{}));
    // Gives one text per lock: visit, address, user name, and 1 or 0 for whether the lock names
    // this case.
    auto locks = [&] {
        QStringList seen;
        const Rows rows =
            other.select(Sql("SELECT navsteva, IPaddress, username, pripad FROM ZamkyPr")).value_or(Rows());
        for (const Row& r : rows)
            seen.append(QStringLiteral("%1 %2 %3 %4")
                            .arg(r.value(0).toInt())
                            .arg(r.value(1).toString(), r.value(2).toString())
                            .arg(r.value(3).toInt() == caseId));
        return seen;
    };
    const QString user = s.CurrentUser.UserName;
    EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
        EXPECT_EQ(locks(), QStringList{QStringLiteral("%1 10.0.0.1 %2 1").arg(newest).arg(user)});
        // The grid lists the newest visit first, so row 1 is the older one. The move must give up
        // the first lock and take the second; two entries in the list would mean that the old one
        // was left behind.
        d.child<QTableWidget>("NavstevyGrid")->setCurrentCell(1, 0);
        EXPECT_EQ(locks(), QStringList{QStringLiteral("%1 10.0.0.1 %2 1").arg(older).arg(user)});
        d.click("ChancelBtn");
    }));
    EXPECT_EQ(locks(), QStringList());

    // Another workstation holds the newest visit: the record cannot be edited there.
    ASSERT_TRUE(other.execute(
        Sql("INSERT INTO ZamkyPr (navsteva, IPaddress, username) VALUES (:id, '10.0.0.2', 'Eva')")
            .bind("id", newest)));
    EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
        EXPECT_FALSE(d.child<QPlainTextEdit>("MemoZaznam")->isEnabled());
        EXPECT_TRUE(d.child<QLineEdit>("LZamek")->isVisibleTo(&d.form()));
        EXPECT_EQ(d.child<QLineEdit>("LZamek")->text(), "Zamčeno: Eva (10.0.0.2)");
        // The older visit is free, so moving to it must make the record editable again and take
        // the notice away.
        d.child<QTableWidget>("NavstevyGrid")->setCurrentCell(1, 0);
        EXPECT_TRUE(d.child<QPlainTextEdit>("MemoZaznam")->isEnabled());
        EXPECT_FALSE(d.child<QLineEdit>("LZamek")->isVisibleTo(&d.form()));
        d.click("ChancelBtn");
    }));
    // The foreign lock outlives the opening, the move and the closing of this card, while the
    // card's own lock is gone.
    EXPECT_EQ(locks(), QStringList{QStringLiteral("%1 10.0.0.2 Eva 0").arg(newest)});
}

// With no visit to stand on, the card makes 0 the current visit and takes the date from the test's
// clock. Locking still works then and writes one row for visit 0.
TEST_F(CaseCardTest, ACaseWithoutVisitsLocksVisitZeroAndLockingOffWritesNoLock) {
    const int caseId = AddCase(s, {.patient = patient});
    for (const bool locking : {false, true}) {
        // Set before the card opens, since the lock is taken on opening.
        s.Settings.VisitLocksOn = locking;
        EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver&) {
            EXPECT_EQ(s.CurrentVisitId, 0);
            EXPECT_EQ(s.CurrentVisitDate, t.clock().today().toString("dd.MM.yyyy"));
            EXPECT_EQ(value("SELECT count(*) FROM ZamkyPr WHERE navsteva = :id", 0).toInt(), locking ? 1 : 0);
        }));
    }
}

TEST_F(CaseCardTest, ALockThatCannotBeTakenKeepsTheCardClosed) {
    s.Settings.VisitLocksOn = true;
    const int caseId = AddCase(s, {.patient = patient});
    AddVisit(s, {.caseId = caseId});
    QString error;
    ASSERT_TRUE(t.db().executeRaw("CREATE EXCEPTION lock_broken 'broken'", &error));
    // Makes every insert into the lock table fail, which stands for a lock that cannot be written.
    ASSERT_TRUE(t.db().executeRaw(
        "CREATE TRIGGER lock_broken FOR ZamkyPr BEFORE INSERT AS BEGIN EXCEPTION lock_broken; END", &error));
    // False means that the script never ran: the card gave up before it was shown. runCard then
    // drops the queued script so that it cannot answer a later window.
    EXPECT_FALSE(runCard(caseId, 0, [](FormDriver&) {}));
    EXPECT_FALSE(t.ui().messages.isEmpty());
}

TEST_F(CaseCardTest, ASaveWritesOnlyTheChangedColumnsAndKeepsAnotherWorkstationsChanges) {
    const int caseId = AddCase(s, {.patient = patient});
    // The quotes in the record matter: an untouched record has to come back with them, an edited
    // one without.
    const int visit =
        AddVisit(s, {.caseId = caseId, .at = at(3, 9), .weight = 4, .record = "pes \"Bety\" kulhá"});
    const int vet = AddUser(s, {.name = "MVDr. Eva"});
    Database other;
    ASSERT_TRUE(other.open(t.paths().dataFolder(), DatabaseLogin{}));
    // This happens while the card still holds the old weight of 4. If closing wrote back all it
    // had read, the weight would return to 4 and the new vet would be lost.
    EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
        // Another workstation changes the attending vet and the weight after the card read them.
        ASSERT_TRUE(other.execute(Sql("UPDATE navsteva SET userID = :vet, Vaha = 6 WHERE id = :id")
                                      .bind("vet", vet)
                                      .bind("id", visit)));
        auto* assessment = d.child<QComboBox>("cmbHodnoceni");
        assessment->setCurrentIndex(4);
        // Qt sends activated for a choice made by the user and not for setCurrentIndex, so the
        // test has to send it itself.
        emit assessment->activated(4);
        d.click("ChancelBtn");
    }));
    // selectFirst tells a failed read from a missing row; the star here takes off the first level
    // and the one below the second.
    const auto row = *t.db().selectFirst(
        Sql("SELECT userID, Vaha, hodnoceni, zaznam FROM navsteva WHERE id = :id").bind("id", visit));
    EXPECT_EQ((*row).value("userID").toInt(), vet);
    EXPECT_DOUBLE_EQ((*row).value("Vaha").toDouble(), 6);
    EXPECT_EQ((*row).value("hodnoceni").toInt(), 4);
    EXPECT_EQ((*row).value("zaznam").toString(), "pes \"Bety\" kulhá");  // unchanged, so not rewritten

    // The record typed on the card loses its quotes; the other columns stay.
    EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
        // Now the record really differs from what was read, so both kinds of quotes are removed on
        // saving.
        d.child<QPlainTextEdit>("MemoZaznam")->setPlainText("pes 'Bety' \"kulhá\"");
        d.click("ChancelBtn");
    }));
    EXPECT_EQ(value("SELECT zaznam FROM navsteva WHERE id = :id", visit).toString(), "pes Bety kulhá");
    EXPECT_EQ(value("SELECT userID FROM navsteva WHERE id = :id", visit).toInt(), vet);
    EXPECT_DOUBLE_EQ(value("SELECT Vaha FROM navsteva WHERE id = :id", visit).toDouble(), 6);
}

TEST_F(CaseCardTest, DeathMarkingRemovesTheBookingsTogetherOrNotAtAll) {
    const int caseId = AddCase(s, {.patient = patient});
    const int visit = AddVisit(s, {.caseId = caseId, .record = "x"});
    // One ordinary booking and one in the waiting room, because the death of the patient has to
    // remove both.
    addBooking(visit, 0);
    addBooking(visit, 1);
    // Queued before the card opens; the choice of assessment 2 asks the question that this
    // answers.
    t.ui().answers.push_back(Answer::Yes);
    EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
        auto* assessment = d.child<QComboBox>("cmbHodnoceni");
        assessment->setCurrentIndex(2);
        emit assessment->activated(2);
        d.click("ChancelBtn");
    }));
    EXPECT_EQ(value("SELECT dead FROM pacient WHERE id = :id", patient).toInt(), 1);
    EXPECT_EQ(value("SELECT count(*) FROM schedule WHERE pacient = :id", patient).toInt(), 0);
    EXPECT_EQ(main.count("refreshCardIndex"), 1);

    // A patient already dead is not asked about again.
    const int before = int(t.ui().questions.size());
    EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
        emit d.child<QComboBox>("cmbHodnoceni")->activated(3);
        d.click("ChancelBtn");
    }));
    EXPECT_EQ(t.ui().questions.size(), before);

    const int living = AddPatient(s, {.owner = owner});
    // The trigger needs a row to fire on. Without this booking the marking would succeed and the
    // test would prove nothing.
    ASSERT_GT(AddScheduleEntry(s, {.at = at(20, 0), .patient = living}), 0);
    breakSchedule();
    // The removal of the booking fails, and the mark on the patient has to be undone with it. That
    // dead is still 0 shows that both changes belong to one transaction.
    EXPECT_FALSE(MarkPatientDead(s, living));
    EXPECT_EQ(value("SELECT dead FROM pacient WHERE id = :id", living).toInt(), 0);
    EXPECT_EQ(value("SELECT count(*) FROM schedule WHERE pacient = :id", living).toInt(), 1);
}

TEST_F(CaseCardTest, TheNextVisitMovesOrDeletesTheBookingTogetherOrNotAtAll) {
    const int caseId = AddCase(s, {.patient = patient});
    const int visit = AddVisit(s, {.caseId = caseId, .record = "x"});
    addBooking(visit, 0);
    addBooking(visit, 1);
    // Gives each booking of the visit as its ceka value and day, such as "0 24.03.2026", with the
    // ordinary booking ahead of the one in the waiting room.
    auto bookings = [&] {
        QStringList seen;
        const Rows rows =
            t.db()
                .select(Sql("SELECT ceka, datum FROM schedule WHERE navsteva = :id ORDER BY ceka")
                            .bind("id", visit))
                .value_or(Rows());
        for (const Row& r : rows)
            seen.append(r.value(0).toString() + " " + r.value(1).toDateTime().toString("dd.MM.yyyy"));
        return seen;
    };
    // A day off only warns.
    ASSERT_TRUE(t.db().execute(
        Sql("INSERT INTO dnyvolna (rok, hodnota) VALUES (2026, :d)").bind("d", QDate(2026, 3, 24))));
    EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
        d.type("Datum", "24.03.2026");
        d.click("ChancelBtn");
    }));
    EXPECT_EQ(t.ui().lastMessage(), "Tento den je nastaven jako den volna!");
    EXPECT_EQ(value("SELECT NextVisit FROM navsteva WHERE id = :id", visit).toDateTime(), at(24, 0));
    // Only the ordinary booking follows the new date; the entry in the waiting room stays on the
    // 20th.
    EXPECT_EQ(bookings(), (QStringList{"0 24.03.2026", "1 20.03.2026"}));
    EXPECT_EQ(main.count("refreshAppointments"), 1);

    EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "24.03.2026");
        // Emptying the date clears the planned visit and deletes the ordinary booking. The entry
        // in the waiting room is kept here as well.
        d.type("Datum", "");
        d.click("ChancelBtn");
    }));
    EXPECT_TRUE(value("SELECT NextVisit FROM navsteva WHERE id = :id", visit).isNull());
    EXPECT_EQ(bookings(), QStringList{"1 20.03.2026"});

    // Puts back the booking that was just deleted, so that the trigger has a row to fire on when
    // the date is saved.
    addBooking(visit, 0);
    breakSchedule();
    // Moving the booking fails, so the planned date must not be stored either: NextVisit stays
    // null and both bookings keep their day.
    EXPECT_FALSE(SaveNextVisit(s, visit, QDate(2026, 4, 1)));
    EXPECT_TRUE(value("SELECT NextVisit FROM navsteva WHERE id = :id", visit).isNull());
    EXPECT_EQ(bookings(), (QStringList{"0 20.03.2026", "1 20.03.2026"}));
}

TEST_F(CaseCardTest, ACaseIdentifierIsRefusedWhenAnotherCaseHasIt) {
    AddCase(s, {.patient = patient, .ident = "2026/0007"});
    // A second case without an identifier, so that emptying the field below shows that an empty
    // identifier may occur more than once.
    AddCase(s, {.patient = patient});
    const int caseId = AddCase(s, {.patient = patient, .ident = "2026/0001"});
    AddVisit(s, {.caseId = caseId, .record = "x"});
    // The rows build on each other, as they work on the same case: the refused number leaves
    // "2026/0001", the next row empties it, and the last one sets "2026/0008".
    const struct {
        QString typed, stored;
        bool refused;
    } cases[] = {{"2026/0007", "2026/0001", true}, {"", "", false}, {"2026/0008", "2026/0008", false}};
    for (const auto& k : cases) {
        // Without this the refusal of the first round would still be the last message in the later
        // ones.
        t.ui().messages.clear();
        EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
            d.type("Lid", k.typed);
            d.click("ChancelBtn");
        }));
        EXPECT_EQ(value("SELECT ident FROM pripady WHERE id = :id", caseId).toString(), k.stored);
        EXPECT_EQ(
            t.ui().lastMessage(),
            k.refused ? QStringLiteral("Tento identifikátor je již použit.\r\nPoužijte jiný!") : QString());
    }
}

TEST_F(CaseCardTest, TheCaseIsRenamedClosedAndOpenedFromTheCard) {
    const int caseId = AddCase(s, {.patient = patient, .kind = "H"});
    AddVisit(s, {.caseId = caseId, .at = at(1, 9), .record = "a"});
    // The question mark stands where the diagnosis belongs. Renaming the case must replace the
    // rest of that line and leave the line below it alone.
    const int newest = AddVisit(s, {.caseId = caseId, .at = at(4, 9), .record = "DIAGNÓZA: ?\nTERAPIE"});
    EXPECT_TRUE(runCard(caseId, newest, [&](FormDriver& d) {
        d.type("Lpripad", "otitis");
        // The new name is taken over when editing ends, so the signal is sent before the record is
        // checked.
        emit d.child<QLineEdit>("Lpripad")->editingFinished();
        EXPECT_EQ(d.child<QPlainTextEdit>("MemoZaznam")->toPlainText(), "DIAGNÓZA: otitis\nTERAPIE");
        // Selects the older visit before closing the case, because the closing date is that of the
        // selected visit: 1 March and not the 4th.
        d.child<QTableWidget>("NavstevyGrid")->setCurrentCell(1, 0);
        d.child<QCheckBox>("Uzavrit")->setChecked(true);
        EXPECT_FALSE(d.child<QCheckBox>("Uzavrit")->isVisibleTo(&d.form()));
        EXPECT_EQ(d.child<QLabel>("LUzavreno")->text(), "Případ uzavřen 01.03.2026");
        d.click("ChancelBtn");
    }));
    EXPECT_EQ(value("SELECT nazev FROM pripady WHERE id = :id", caseId).toString(), "otitis");
    // Renaming to "otitis" leaves the kind "H" as it was; compare the name typed further down,
    // which changes it.
    EXPECT_EQ(value("SELECT typ FROM pripady WHERE id = :id", caseId).toString(), "H");
    EXPECT_EQ(value("SELECT uzavreno FROM pripady WHERE id = :id", caseId).toString(), "01.03.2026");
    // The changed record belongs to the newest visit, although the card stood on the older one
    // when it closed. Moving between visits must not lose the text.
    EXPECT_EQ(value("SELECT zaznam FROM navsteva WHERE id = :id", newest).toString(),
              "DIAGNÓZA: otitis\r\nTERAPIE");

    EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
        // Reopening clears both the closed flag and the closing date.
        d.click("OtevriBtn");
        // This name also turns the kind of the case into "V".
        d.type("Lpripad", "vakcínace a odčervení");
        d.click("ChancelBtn");
    }));
    EXPECT_EQ(value("SELECT zavreno FROM pripady WHERE id = :id", caseId).toInt(), 0);
    EXPECT_EQ(value("SELECT uzavreno FROM pripady WHERE id = :id", caseId).toString(), "");
    EXPECT_EQ(value("SELECT typ FROM pripady WHERE id = :id", caseId).toString(), "V");
}

TEST_F(CaseCardTest, AMandatoryReferringVetKeepsTheCardOpen) {
    // Set before the card opens. The first click must leave the card open with a message, and
    // after the vet is filled in the same click closes it.
    setOption("ReferentPovinny", 1);
    const int caseId = AddCase(s, {.patient = patient});
    AddVisit(s, {.caseId = caseId, .record = "x"});
    EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
        d.click("ChancelBtn");
        EXPECT_FALSE(d.closed());
        EXPECT_EQ(t.ui().lastMessage(), "Zadejte referujícího lékaře!");
        // Typed as free text rather than picked from the list, so a name that the list does not
        // hold is accepted and stored.
        d.child<QComboBox>("cmbReferent")->setEditText("MVDr. Malý");
        d.click("ChancelBtn");
        EXPECT_TRUE(d.closed());
    }));
    EXPECT_EQ(value("SELECT referent FROM pripady WHERE id = :id", caseId).toString(), "MVDr. Malý");
}

// The diagnosis button works because the constructor registered a fake list for it. The recorded
// request at the end shows that the click really reached that list.
TEST_F(CaseCardTest, ButtonsOfOtherSubsystemsWorkOnlyWhenASubsystemFilledThem) {
    const int caseId = AddCase(s, {.patient = patient});
    AddVisit(s, {.caseId = caseId, .record = "x"});
    EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
        EXPECT_TRUE(d.child<QPushButton>("DGBtn")->isEnabled());
        d.click("DGBtn");
        // Nobody registered the appointment form: neither "Objednat" nor the waiting room.
        EXPECT_FALSE(d.child<QPushButton>("OrderBtn")->isEnabled());
        EXPECT_FALSE(qobject_cast<TfKartaPripadu*>(&d.form())->visitMenuItems().waitingRoom);
        EXPECT_TRUE(d.child<QWidget>("TabSheet4")->isEnabled());  // filled by the laboratory side
        d.click("ChancelBtn");
    }));
    EXPECT_EQ(diagnosisRequests.size(), 1);
}

TEST_F(CaseCardTest, ASecondFillingOfAButtonOrATabIsRefusedAndTheFirstStays) {
    // A registry of the test's own, so what the program has already filled in elsewhere does not
    // affect the results here.
    CaseCardExtensions r;
    QStringList ran;
    EXPECT_TRUE(r.setButtonAction("ChovBtn", [&](CommandContext&, CaseCardView&) { ran << "button 1"; }));
    EXPECT_FALSE(r.setButtonAction("ChovBtn", [&](CommandContext&, CaseCardView&) { ran << "button 2"; }));
    EXPECT_TRUE(
        r.setTabPage("HotelPanel", [&](CommandContext&, CaseCardView&, QWidget*) { ran << "tab 1"; }));
    EXPECT_FALSE(
        r.setTabPage("HotelPanel", [&](CommandContext&, CaseCardView&, QWidget*) { ran << "tab 2"; }));
    // An empty action fills nothing.
    EXPECT_FALSE(r.setButtonAction("EkgBtn", CaseCardExtensions::ButtonAction()));
    // A refused action leaves no entry, so callers get a null pointer and have to test for it.
    EXPECT_EQ(r.buttonAction("EkgBtn"), nullptr);

    const int caseId = AddCase(s, {.patient = patient});
    AddVisit(s, {.caseId = caseId, .record = "x"});
    // The actions take a command context and a view of the card, which exist only while a card is
    // open; so they are run from within the script.
    EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
        auto* card = qobject_cast<TfKartaPripadu*>(&d.form());
        ASSERT_TRUE(r.buttonAction("ChovBtn") && r.tabPage("HotelPanel"));
        (*r.buttonAction("ChovBtn"))(card->context(), *card);
        (*r.tabPage("HotelPanel"))(card->context(), *card, nullptr);
        d.click("ChancelBtn");
    }));
    // The refused second actions did not run, and the first ones ran once each.
    EXPECT_EQ(ran, (QStringList{"button 1", "tab 1"}));
}

TEST_F(CaseCardTest, TheAppointmentFormGetsTheNextVisitOrTheWaitingRoomOfTheSelectedVisit) {
    const int caseId = AddCase(s, {.patient = patient});
    const int older = AddVisit(s, {.caseId = caseId, .at = at(9, 9), .record = "x"});
    const int newer = AddVisit(s, {.caseId = caseId, .at = at(10, 9), .record = "x"});
    QStringList requests;
    registerWindow(
        main.registry, booking::Appointment, [&](CommandContext&, const booking::AppointmentRequest& r) {
            // Records the kind, the visit and the day of a request. A request without a day has an
            // invalid date, which formats as empty text, so its entry ends in a space.
            requests << QString("%1 %2 %3").arg(int(r.kind)).arg(r.visitId).arg(r.day.toString("dd.MM.yyyy"));
            return std::optional<booking::BookedAppointment>(booking::BookedAppointment{});
        });
    EXPECT_TRUE(runCard(caseId, newer, [&](FormDriver& d) {
        auto* card = qobject_cast<TfKartaPripadu*>(&d.form());
        ASSERT_TRUE(d.child<QPushButton>("OrderBtn")->isEnabled());
        // The date typed on the card is handed to the appointment form as the wanted day.
        d.type("Datum", "24.03.2026");
        d.click("OrderBtn");
        // The older visit goes back to the waiting room: no day.
        d.child<QTableWidget>("NavstevyGrid")->selectRow(1);
        ASSERT_TRUE(card->visitMenuItems().waitingRoom);
        // Called directly, in place of a click in the menu; the line above has made sure that the
        // menu offers it.
        card->OdlozitNavstevuClick();
        d.click("ChancelBtn");
    }));
    // Kind 3 comes from the order button with the newer visit and its date, kind 4 from the
    // waiting room with the older visit and no date.
    EXPECT_EQ(requests, (QStringList{QString("3 %1 24.03.2026").arg(newer), QString("4 %1 ").arg(older)}));
}

TEST_F(CaseCardTest, PricesShowByRightsAndForABillingUserOnlyOnTodaysUnbilledVisit) {
    const int caseId = AddCase(s, {.patient = patient});
    // The visits are placed around the test's clock, because the rule for a billing user depends
    // on which day is today.
    const QDateTime now = t.clock().now();
    const int today = AddVisit(s, {.caseId = caseId, .at = now, .record = "x", .total = 300});
    const int yesterday = AddVisit(s, {.caseId = caseId, .at = now.addDays(-1), .record = "x"});
    // Like the visit of today except for its document, so it shows that billing alone takes the
    // price away from a billing user.
    const int billed =
        AddVisit(s, {.caseId = caseId, .at = now.addSecs(-60), .record = "x", .document = "H26000001"});
    // The first flag is for the price of the visit, the second for the total of the case. The
    // right to bill shows the visit's price on today's visit without a document and no case total.
    // The right to all prices and the accounting right show both, even on an older or a billed
    // visit, and the right to treat alone shows neither.
    const struct {
        int rights, visit;
        bool shown, caseTotal;
    } cases[] = {
        {RightTreat | RightBilling, today, true, false},
        {RightTreat | RightBilling, yesterday, false, false},
        {RightTreat | RightBilling, billed, false, false},
        {RightTreat | RightAllPrices, yesterday, true, true},
        {RightTreat | RightAccounting, billed, true, true},
        {RightTreat, today, false, false},
    };
    for (const auto& k : cases) {
        // The rights are changed before the card opens, so each round needs a card of its own.
        s.CurrentUser.Rights = k.rights;
        EXPECT_TRUE(runCard(caseId, k.visit, [&](FormDriver& d) {
            EXPECT_EQ(d.child<QLabel>("LC4")->isVisibleTo(&d.form()), k.shown) << k.rights << " " << k.visit;
            EXPECT_EQ(d.child<QLabel>("LCelk")->isVisibleTo(&d.form()), k.caseTotal)
                << k.rights << " " << k.visit;
            d.click("ChancelBtn");
        }));
    }
}

TEST_F(CaseCardTest, WithAdmissionsClosingAnOpenCaseOffersTheNextVisitOnTheFollowingDay) {
    s.Settings.AdmissionMode = true;
    const int caseId = AddCase(s, {.patient = patient});
    const int visit = AddVisit(s, {.caseId = caseId, .at = at(9, 10), .record = "x"});
    // The refusal has to come first: it leaves the next visit empty, so the second closing asks
    // again. Yes then stores 10 March at midnight, the day after the visit on the 9th.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        t.ui().answers.push_back(answer);
        EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) { d.click("ChancelBtn"); }));
        EXPECT_EQ(value("SELECT NextVisit FROM navsteva WHERE id = :id", visit).toDateTime(),
                  answer == Answer::Yes ? at(10, 0) : QDateTime());
    }
    // With the next visit set nothing is asked.
    const int asked = int(t.ui().questions.size());
    EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) { d.click("ChancelBtn"); }));
    EXPECT_EQ(t.ui().questions.size(), asked);
}

TEST_F(CaseCardTest, WithWeighingsTheWeightCaptionOpensTheWeighingList) {
    setOption("VahaVazenim", 1);
    const int caseId = AddCase(s, {.patient = patient});
    AddVisit(s, {.caseId = caseId, .record = "x"});
    // One weighing, so that the list is expected to have exactly one row.
    AddWeighing(s, patient, at(1, 0), 8.5);
    bool listed = false;
    EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
        EXPECT_FALSE(d.child<QWidget>("eVaha")->isVisibleTo(&d.form()));
        // Queued before the double click, as the list opens as a modal window and the sending of
        // the event does not return until it closes.
        AnswerNextModal(t.ui(), [&](FormDriver& w) {
            listed = w.child<QTableView>("DBGrid1")->model()->rowCount() == 1;
            w.click("CancelBtn");
        });
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(d.child<QLabel>("LHmotnost"), &click);
        d.click("ChancelBtn");
    }));
    // `listed` is set inside the script of the list, so it also fails if the list never opened.
    EXPECT_TRUE(listed);
}

TEST_F(CaseCardTest, APickedDiagnosisNamesTheCaseAndGoesIntoTheRecord) {
    s.Settings.MedicalReportPresets = QStringLiteral("000100");
    // Each round gets a case named "kulhání". The heading is prepared with that name on opening,
    // and a different pick has to change the name of the case and the heading together.
    const struct {
        std::optional<QString> picked;  // nothing: the list was closed without a pick
        const char* name;
        const char* record;
    } cases[] = {
        {QStringLiteral("otitis externa"), "otitis externa", "DIAGNÓZA: otitis externa\r\n"},
        // The name the case has already, or no pick: the case and the record stay as they were.
        {QStringLiteral("kulhání"), "kulhání", "DIAGNÓZA: kulhání\r\n"},
        {std::nullopt, "kulhání", "DIAGNÓZA: kulhání\r\n"},
    };
    for (const auto& k : cases) {
        diagnosisAnswer = k.picked;
        // Emptied for each round, so the check below proves that the list was asked for once in
        // this round.
        diagnosisRequests.clear();
        const int caseId = AddCase(s, {.patient = patient, .name = "kulhání"});
        const int visit = AddVisit(s, {.caseId = caseId});
        EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
            d.click("DGBtn");
            // The user goes on writing the record.
            EXPECT_EQ(d.form().focusWidget(), d.child<QPlainTextEdit>("MemoZaznam"));
            d.click("ChancelBtn");
        }));
        // The list is given the name the case has at the moment, whatever is picked afterwards.
        EXPECT_EQ(diagnosisRequests, QStringList{"kulhání"});
        EXPECT_EQ(value("SELECT nazev FROM pripady WHERE id = :id", caseId).toString(), k.name);
        EXPECT_EQ(value("SELECT zaznam FROM navsteva WHERE id = :id", visit).toString(), k.record);
    }
}

TEST_F(CaseCardTest, TheDiagnosisHeadingEndsItsLineAndTheCaretWaitsBelowIt) {
    // With "000111" the headings are "DIAGNÓZA: kulhání", an empty line, "TERAPIE" and another
    // empty line. The caret waits on the first empty line, so the typed text fills it and
    // "TERAPIE" follows directly below.
    const struct {
        QString presets;
        bool pickDiagnosis;
        const char* stored;  // after "bez nálezu" was typed at the caret
    } cases[] = {
        // Without any heading the picked diagnosis brings its own line.
        {"000000", true, "DIAGNÓZA: otitis externa\r\nbez nálezu"},
        {"000111", false, "DIAGNÓZA: kulhání\r\nbez nálezu\r\nTERAPIE\r\n\r\n"},
        {"000100", false, "DIAGNÓZA: kulhání\r\nbez nálezu"},
        // Without a diagnosis heading the caret waits after the last heading.
        {"100000", false, "TRIAS  teplota:  puls:  dech:\r\nbez nálezu"},
    };
    for (const auto& k : cases) {
        s.Settings.MedicalReportPresets = k.presets;
        const int caseId = AddCase(s, {.patient = patient, .name = "kulhání"});
        const int visit = AddVisit(s, {.caseId = caseId});
        EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
            if (k.pickDiagnosis)
                d.click("DGBtn");
            // insertPlainText writes at the text cursor of the editor, so the stored record shows
            // where the card had left the caret.
            d.child<QPlainTextEdit>("MemoZaznam")->insertPlainText("bez nálezu");
            d.click("ChancelBtn");
        }));
        EXPECT_EQ(value("SELECT zaznam FROM navsteva WHERE id = :id", visit).toString(), k.stored)
            << k.presets.toStdString();
    }
}

TEST_F(CaseCardTest, TextTemplatesGoIntoTheRecordAtItsCaretByCtrlTOrThePopUpMenu) {
    // Two groups of notes: the record offers those of group "A", and the one in group "P" must
    // stay out of the list.
    const struct {
        const char* group;
        const char* name;
        const char* text;
    } notes[] = {{"A", "Kůže", "kůže bez nálezu"}, {"P", "Nákup", "krmivo"}};
    for (const auto& n : notes)
        ASSERT_TRUE(t.db().execute(Sql("INSERT INTO notes (typ, nazev, text) VALUES (:t, :n, :x)")
                                       .bind("t", QString::fromUtf8(n.group))
                                       .bind("n", QString::fromUtf8(n.name))
                                       .bind("x", QString::fromUtf8(n.text))));
    const int caseId = AddCase(s, {.patient = patient});
    const int visit = AddVisit(s, {.caseId = caseId, .record = "Stav: ."});
    // Prepares the answer for one opening of the list, so it has to be called again before each
    // key or menu command.
    const auto pickTheTemplate = [&] {
        AnswerNextModal(t.ui(), [](FormDriver& notes) {
            // The record's templates only.
            EXPECT_EQ(notes.child<QTableView>("DBGrid1")->model()->rowCount(), 1);
            notes.press("DBGrid1", Qt::Key_Return);
        });
    };
    EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
        auto* memo = d.child<QPlainTextEdit>("MemoZaznam");
        QTextCursor caret = memo->textCursor();
        // Six characters in, after "Stav: " and before the full stop, so the test can tell an
        // insertion at the caret from one at the end.
        caret.setPosition(6);
        memo->setTextCursor(caret);
        pickTheTemplate();
        EXPECT_TRUE(d.press("MemoZaznam", Qt::Key_T, Qt::ControlModifier));
        EXPECT_EQ(memo->toPlainText(), "Stav: kůže bez nálezu.");
        pickTheTemplate();
        // The caret stands behind the text just inserted, so the second copy follows the first
        // without a gap.
        d.form().findChild<QAction*>("miNotes")->trigger();
        EXPECT_EQ(memo->toPlainText(), "Stav: kůže bez nálezukůže bez nálezu.");
        // Closed without a pick: nothing goes in.
        AnswerNextModal(t.ui(), [](FormDriver& notes) { notes.click("BitBtn1"); });
        d.press("MemoZaznam", Qt::Key_T, Qt::ControlModifier);
        EXPECT_EQ(memo->toPlainText(), "Stav: kůže bez nálezukůže bez nálezu.");
        d.click("ChancelBtn");
    }));
    // No prepared answer is left over, which means that the list opened all three times.
    EXPECT_TRUE(t.ui().modalRuns.empty());
    EXPECT_EQ(value("SELECT zaznam FROM navsteva WHERE id = :id", visit).toString(),
              "Stav: kůže bez nálezukůže bez nálezu.");
}

TEST_F(CaseCardTest, TheHelpButtonOpensTheHelpAtTheCardsPage) {
    const int caseId = AddCase(s, {.patient = patient});
    AddVisit(s, {.caseId = caseId, .record = "x"});
    EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
        d.click("HelpBtn");
        HelpWindow* help = HelpWindow::find();
        ASSERT_NE(help, nullptr);
        // Only the end of the address is compared, because the folder in front of it depends on
        // where the program runs.
        EXPECT_TRUE(help->currentPage().toString().endsWith("/doc/pages/case_card.html"))
            << help->currentPage().toString().toStdString();
        EXPECT_TRUE(help->notice().isEmpty());
        // The help window does not close with the card by itself here, so it is removed before
        // another test could find it.
        delete help;
        d.click("ChancelBtn");
    }));
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST_F(CaseCardTest, AReloadAfterOutsideChangesShowsTheNewTotalsOnTheSameVisit) {
    const int caseId = AddCase(s, {.patient = patient});
    const QDateTime now = t.clock().now();
    const int older = AddVisit(s, {.caseId = caseId, .at = now.addDays(-1), .record = "x", .total = 10});
    AddVisit(s, {.caseId = caseId, .at = now, .record = "y", .total = 20});
    EXPECT_TRUE(runCard(caseId, older, [&](FormDriver& d) {
        auto& card = static_cast<TfKartaPripadu&>(d.form());
        QList<int> selected;
        // Connected after the card has opened, so the selection made on opening is not counted and
        // the list holds what the reload sent.
        QObject::connect(&card, &TfKartaPripadu::visitSelected, [&](int id) { selected << id; });
        // Changes the stored total behind the card's back. Until the reload the card knows nothing
        // of it; afterwards 123.5 and the 20 of the other visit make 143,50.
        ASSERT_TRUE(
            t.db().execute(Sql("UPDATE navsteva SET C_celkem = 123.5 WHERE id = :id").bind("id", older)));
        card.reloadVisits();
        // The case total adds the stored totals of all its visits.
        EXPECT_EQ(d.child<QLabel>("LCelk")->text(), "143,50 ");
        // The reload announces the visit once, although it is the same as before, so that
        // listeners read its data again.
        EXPECT_EQ(selected, QList<int>{older});
        EXPECT_EQ(s.CurrentVisitId, older);
        d.click("ChancelBtn");
    }));
}

TEST_F(CaseCardTest, AnOpeningReadsOneSnapshotInOneTransactionAndARefreshTheNewData) {
    const int caseId = AddCase(s, {.patient = patient});
    const int visit = AddVisit(s, {.caseId = caseId, .at = t.clock().now(), .record = "x", .total = 300});
    AddServiceLine(s, {.visit = visit, .price = 300, .total = 300});
    // Another workstation books more on the visit while the card opens: after the card read the
    // visits (with their stored totals) and before it reads the visit's sums.
    Database other;
    ASSERT_TRUE(other.open(t.paths().dataFolder(), DatabaseLogin{})) << other.lastOpenError().toStdString();
    bool booked = false;
    // The observer is told of each statement, which lets the test place the foreign booking
    // exactly between two reads of the opening. The flag keeps it from booking again on a later
    // read.
    t.db().setStatementObserver([&](const Sql& sql) {
        if (booked || sql.text() != QLatin1String(casecard::kVisitTotalsSql))
            return;
        booked = true;
        ASSERT_TRUE(
            other.execute(Sql("UPDATE vykony SET celkem = 800 WHERE navsteva = :v").bind("v", visit)));
        // The line and the stored total of the visit are raised together. If the opening saw the
        // new data halfway, the visit would show 800 and the case 300.
        ASSERT_TRUE(other.execute(Sql("UPDATE navsteva SET C_celkem = 800 WHERE id = :v").bind("v", visit)));
    });
    // Called apart from the window's opening, in place of runCard, so that the transactions it may
    // begin are not counted.
    openCase(caseId, visit);
    const quint64 begun = t.db().transactionsBegun();
    bool shown = false;
    AnswerNextModal(t.ui(), [&](FormDriver& d) {
        shown = true;
        t.db().setStatementObserver({});
        EXPECT_TRUE(booked);
        EXPECT_EQ(t.db().transactionsBegun() - begun, 1u);
        // The visit's sum and the case's total agree: both as they were when the opening began.
        EXPECT_EQ(d.child<QLabel>("LC1")->text(), "300,00 ");
        EXPECT_EQ(d.child<QLabel>("LCelk")->text(), "300,00 ");
        // The reload begins a new transaction and therefore sees the 800 that was committed in the
        // meantime.
        static_cast<TfKartaPripadu&>(d.form()).reloadVisits();
        EXPECT_EQ(d.child<QLabel>("LC1")->text(), "800,00 ");
        EXPECT_EQ(d.child<QLabel>("LCelk")->text(), "800,00 ");
        d.click("ChancelBtn");
    });
    c.windows.open(casecard::CaseCard, c);
    EXPECT_TRUE(shown);
}

TEST_F(CaseCardTest, AMoveToAnotherVisitReadsInOneTransaction) {
    const int caseId = AddCase(s, {.patient = patient});
    const QDateTime now = t.clock().now();
    const int older = AddVisit(s, {.caseId = caseId, .at = now.addDays(-1), .record = "x", .total = 10});
    AddServiceLine(s, {.visit = older, .price = 10, .total = 10});
    const int newest = AddVisit(s, {.caseId = caseId, .at = now, .record = "y", .total = 20});
    AddServiceLine(s, {.visit = newest, .price = 20, .total = 20});
    EXPECT_TRUE(runCard(caseId, newest, [&](FormDriver& d) {
        auto* visits = d.child<QTableWidget>("NavstevyGrid");
        // The card opens on the newest visit in row 0, so the first move has to go to row 1;
        // setting the row it already stands on would change nothing.
        const struct {
            int row;
            int visit;
            const char* services;
        } moves[] = {{1, older, "10,00 "}, {0, newest, "20,00 "}};
        for (const auto& move : moves) {
            int statements = 0;
            // Counts the statements of this one move. More than one must be seen, or a single
            // transaction would prove nothing.
            t.db().setStatementObserver([&](const Sql&) { ++statements; });
            const quint64 begun = t.db().transactionsBegun();
            visits->setCurrentCell(move.row, 0);
            t.db().setStatementObserver({});
            EXPECT_EQ(s.CurrentVisitId, move.visit);
            // Several reads, all of them in one snapshot.
            EXPECT_GT(statements, 1) << move.row;
            EXPECT_EQ(t.db().transactionsBegun() - begun, 1u) << move.row;
            EXPECT_EQ(d.child<QLabel>("LC1")->text(), move.services);
        }
        d.click("ChancelBtn");
    }));
}

TEST_F(CaseCardTest, AnotherSubsystemsTabReadsWhenItIsFirstShownWhatIsThereThen) {
    const int caseId = AddCase(s, {.patient = patient});
    const int visit = AddVisit(s, {.caseId = caseId, .at = t.clock().now(), .record = "x"});
    // Collects the statements from before the opening, so that a tab read too early would be
    // noticed.
    QStringList statements;
    t.db().setStatementObserver([&](const Sql& sql) { statements << sql.text(); });
    const struct {
        const char* tab;
        const char* statement;  // one of what the tab reads
    } tabs[] = {{"TabSheet2", casecard::kVisitServiceLinesSql},
                {"TabSheet3", casecard::kCaseReportsSql},
                {"TabSheet4", casecard::kCaseLabRequestsSql}};
    EXPECT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
        for (const auto& tab : tabs)
            EXPECT_FALSE(statements.contains(QLatin1String(tab.statement))) << tab.tab;
        // findChild is asked directly since the widget is expected to be missing: the grid comes
        // into being when its tab is first shown.
        EXPECT_EQ(d.form().findChild<QTableView*>("DBGrid6"), nullptr);  // the reports' grid
        // A report written after the card opened is there when its tab is first shown.
        ASSERT_TRUE(t.db().execute(Sql("INSERT INTO zpravy (pripad, navsteva, duvod, datum, text) "
                                       "VALUES (:c, :v, 'kontrola', :dt, 'text')")
                                       .bind("c", caseId)
                                       .bind("v", visit)
                                       .bind("dt", QDate(2026, 3, 15))));
        auto* pages = d.child<QTabWidget>("PageControl");
        for (const auto& tab : tabs) {
            // Emptied before each tab, so a statement found afterwards was caused by showing this
            // tab.
            statements.clear();
            pages->setCurrentWidget(d.child<QWidget>(tab.tab));
            EXPECT_TRUE(statements.contains(QLatin1String(tab.statement))) << tab.tab;
        }
        auto* reports = d.form().findChild<QTableView*>("DBGrid6");
        ASSERT_NE(reports, nullptr);
        ASSERT_EQ(reports->model()->rowCount(), 1);
        EXPECT_EQ(reports->model()->index(0, 0).data().toString(), "kontrola");
        // Shown again, a tab is not read again.
        statements.clear();
        // Goes away and back, since selecting the tab that is already shown would not count as
        // showing it again.
        pages->setCurrentWidget(d.child<QWidget>("TabSheet1"));
        pages->setCurrentWidget(d.child<QWidget>("TabSheet3"));
        EXPECT_FALSE(statements.contains(QLatin1String(casecard::kCaseReportsSql)));
        d.click("ChancelBtn");
    }));
    // The observer writes to a list local to this test, so it must be taken off before the list
    // goes away.
    t.db().setStatementObserver({});
}

}  // namespace
}  // namespace karmo
