/*
 * Tests the commands that create a case or a visit, the ones that change a case's date or kind,
 * and the list of hospital days without a visit. A command works on the patient and case selected
 * in the session, passes a chain of checks and questions, writes its rows and then opens the case
 * card. Answers, inputs and handlers for dialogs are queued beforehand, in the order in which the
 * command will ask. The fixture records which windows were opened and which case and visit were
 * current at that moment. The clock stands at 15 March 2026, 10:30, so dates and times can be
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <functional>

#include "casecard/case_commands.h"
#include "casecard/new_case.h"
#include "casecard/tests/case_test_support.h"
#include "casecard/windows.h"
#include "core/users/user_accounts.h"
#include "core/users/user_rights.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using namespace testing;

const QString kNoPatient =
    QStringLiteral("Pro založení případu musíte vybrat nejdříve pacienta,\r\nkterému případ zakládáte!");

// Types a date and a time into the date dialog and confirms it.
void answerDateDialog(ScriptedInteraction& ui, const QString& caption, const QString& date,
                      const QString& time) {
    // The handler runs later, when the dialog opens, so it captures by value. References to the
    // caller's temporary texts would be dangling by then.
    AnswerNextModal(ui, [=](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), caption);
        d.type("Datum", date);
        d.type("cas", time);
        d.click("OKBtn");
    });
}

class NewCaseTest : public ::testing::Test, protected CaseCommandsFixture {};

// Runs a table of situations in which the command must stop. Each entry names what to arrange,
// which command to call, and the complete lists of messages and questions expected. Two empty
// lists mean that it stops without a word of its own.
TEST_F(NewCaseTest, EveryPreCheckStopsTheCommandWithItsMessage) {
    // Eva has the stock right alone. She can log in with her password, but she may not treat.
    const int eva = AddUser(s, {.name = "Eva", .password = "eva", .rights = RightStock});
    // This is the one case the patient has throughout, and it is not closed. It triggers the
    // warning about an unclosed case, and the count of 1 after each entry proves that no case was
    // added.
    const int openCase = AddCase(s, {.patient = patient});
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void(CommandContext&)> command;
        QStringList messages;
        QStringList questions;
    } cases[] = {
        {"no patient for a case",
         [&] { selectPatient(0); },
         [](CommandContext& c) { NovyPripBtnClick(c); },
         {kNoPatient},
         {}},
        {"no patient for a state order", [&] { selectPatient(0); }, &NovaStZakBtnClick, {kNoPatient}, {}},
        {"no case for a visit",
         [] {},
         [](CommandContext& c) { NavstevaBtnClick(c); },
         {"Založte nejdříve případ!"},
         {}},
        {"no case for the case card",
         [] {},
         &KartaPripBtnClick,
         {"Kartu případu musíte nejdříve založit!"},
         {}},
        {"no right to treat",
         [&] { s.CurrentUser.Rights = RightStock; },
         [](CommandContext& c) { NovyPripBtnClick(c); },
         {},
         {}},
        {"read-only account",
         [&] { s.ReadOnlyUser = true; },
         [](CommandContext& c) { NovyPripBtnClick(c); },
         {},
         {}},
        {"e-mail box cancelled",
         [&] {
             // std::nullopt stands for an input box that was cancelled. The next entry confirms
             // the box with an empty text instead; both stop the command silently, while a text
             // without @ brings a message.
             s.Settings.RequireOwnerEmail = true;
             s.CurrentOwner.Email.clear();
             t.ui().inputs.push_back(std::nullopt);
         },
         [](CommandContext& c) { NovyPripBtnClick(c); },
         {},
         {}},
        {"empty e-mail",
         [&] {
             s.Settings.RequireOwnerEmail = true;
             s.CurrentOwner.Email.clear();
             t.ui().inputs.push_back(QString());
         },
         [](CommandContext& c) { NovyPripBtnClick(c); },
         {},
         {}},
        {"e-mail without @",
         [&] {
             s.Settings.RequireOwnerEmail = true;
             s.CurrentOwner.Email.clear();
             t.ui().inputs.push_back(QStringLiteral("petr.example.cz"));
         },
         [](CommandContext& c) { NovyPripBtnClick(c); },
         {"Neplatný e-mail"},
         {}},
        {"user switch left",
         [&] {
             // The setting asks for a login before the case is created. Leaving that dialog stops
             // the command with no message.
             s.Settings.VisitAuthorisation = true;
             AnswerNextModal(t.ui(), [](FormDriver& d) { d.click("StornoBtn"); });
         },
         [](CommandContext& c) { NovyPripBtnClick(c); },
         {},
         {}},
        {"switched to a user who may not treat",
         [&] {
             // Here the login succeeds and the right is checked afterwards, for the user who has
             // just logged in. Only a password is typed, and it leads to Eva.
             s.Settings.VisitAuthorisation = true;
             AnswerNextModal(t.ui(), [](FormDriver& d) {
                 d.type("heslo", "eva");
                 d.click("OkBtn");
             });
         },
         [](CommandContext& c) { NovyPripBtnClick(c); },
         {"Nemáte oprávnění ordinovat!"},
         {}},
        {"unclosed case not confirmed",
         [&] {
             // Bit 3 of ConfigBits, the value 8, turns on the warning about an unclosed case. The
             // other entries leave it off and are not asked, although the same open case exists.
             s.Settings.ConfigBits = 1u << 3;
             t.ui().answers.push_back(Answer::No);
         },
         [](CommandContext& c) { NovyPripBtnClick(c); },
         {},
         {"Tento pacient má neuzavřený případ!\r\nOpravdu si přejete založit nový případ?"}},
        {"case kind question closed",
         [&] {
             s.Settings.AskCaseKind = 1;
             AnswerNextModal(t.ui(), [](FormDriver& d) { d.press(Qt::Key_Escape); });
         },
         [](CommandContext& c) { NovyPripBtnClick(c); },
         {},
         {}},
        {"case date left",
         [&] {
             s.Settings.AskCaseDate = true;
             AnswerNextModal(t.ui(), [](FormDriver& d) { d.click("StornoBtn"); });
         },
         [](CommandContext& c) { NovyPripBtnClick(c); },
         {},
         {}},
        {"second visit that day not confirmed",
         [&] {
             // The added visit falls on the current day at 10:30, as the expected question says.
             // This question needs no setting; a visit on the same day is enough.
             AddVisit(s, {.caseId = openCase});
             t.ui().answers.push_back(Answer::No);
         },
         [](CommandContext& c) { NovyPripBtnClick(c); },
         {},
         {"K tomuto datu/dnes již byla vybranému pacientovi založena navštěva/případ v 10:30\r\nChcete "
          "opravdu vytvořit další?"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        int attempts = 0;
        // An earlier entry may have changed the rights, the user, the account mode or the
        // settings, so all of them are put back here. This must come before arrange(), which then
        // changes just what its entry is about.
        LogInWithPassword(s, kAdminPassword, attempts);
        s.ReadOnlyUser = false;
        s.Settings = {};
        selectPatient(patient);
        t.ui().messages.clear();
        t.ui().questions.clear();
        k.arrange();
        k.command(c);
        EXPECT_EQ(t.ui().messageTexts(), k.messages);
        EXPECT_EQ(t.ui().questions, k.questions);
        // A dialog or question for which nothing was queued is noted as unexpected, so this
        // catches a check that asks more than it should.
        EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join(", ").toStdString();
        EXPECT_EQ(casesOfPatient().size(), 1);
        EXPECT_TRUE(opened.isEmpty());
        // Leaves no visit behind, so the question about a second visit cannot appear in an entry
        // that follows, whatever the order of the table.
        ASSERT_TRUE(t.db().execute(Sql("DELETE FROM navsteva")));
    }
    // Confirms that the account was really created, since one entry above depends on its password.
    EXPECT_NE(eva, 0);
    // The warning leans to not creating the case: Enter answers No.
    EXPECT_EQ(t.ui().questionDefaults.value(
                  "Tento pacient má neuzavřený případ!\r\nOpravdu si přejete založit nový případ?"),
              Answer::No);
}

TEST_F(NewCaseTest, ANewCaseGetsItsRowAndFirstVisitAndOpensTheCaseCard) {
    s.CurrentUser.PracticeVatPayer = true;
    NovyPripBtnClick(c);

    const Rows cases = casesOfPatient();
    ASSERT_EQ(cases.size(), 1);
    const Row& pripad = cases[0];
    EXPECT_EQ(pripad.value("majitel").toInt(), owner);
    EXPECT_EQ(pripad.value("nazev").toString(), "");
    // The case stores just the day, at midnight, while its first visit below keeps the time 10:30
    // as well.
    EXPECT_EQ(pripad.value("otevreno").toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
    EXPECT_EQ(pripad.value("zavreno").toInt(), 0);
    EXPECT_EQ(pripad.value("typ").toString(), "");
    EXPECT_EQ(pripad.value("organy").toInt(), 0);
    EXPECT_EQ(pripad.value("ident").toString(), "");
    EXPECT_EQ(pripad.value("uzavreno").toString(), "");

    const int caseId = pripad.value("id").toInt();
    const Rows visits = visitsOfCase(caseId);
    ASSERT_EQ(visits.size(), 1);
    const Row& v = visits[0];
    EXPECT_EQ(v.value("Majitel").toInt(), owner);
    EXPECT_EQ(v.value("Pacient").toInt(), patient);
    EXPECT_EQ(v.value("Datum").toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
    EXPECT_EQ(v.value("zaznam").toString(), "");
    EXPECT_EQ(v.value("hodnoceni").toInt(), 1);
    for (const char* total : {"C_vykony", "C_leky", "C_PZT", "C_celkem"})
        EXPECT_EQ(v.value(total).toDouble(), 0) << total;
    // The four totals above start at 0, but C_dph is expected as 1, with PracticeVatPayer switched
    // on before the command.
    EXPECT_EQ(v.value("C_dph").toDouble(), 1);
    // The weight of a new visit is NULL and not 0, so a missing weighing cannot be taken for a
    // measured value.
    EXPECT_TRUE(v.value("Vaha").isNull());
    EXPECT_EQ(v.value("doklad").toString(), "");
    EXPECT_EQ(v.value("dodak").toString(), "");
    EXPECT_EQ(v.value("charge").toInt(), 1);
    EXPECT_EQ(v.value("userID").toInt(), s.CurrentUser.UserId);

    EXPECT_EQ(opened, QStringList({"TfKartaPripadu"}));
    EXPECT_EQ(caseAtOpen, caseId);
    // A new case opens the card with visit 0 although its first visit already exists.
    // NavstevaBtnClick differs here and passes the id of the new visit.
    EXPECT_EQ(visitAtOpen, 0);
    EXPECT_EQ(s.CurrentCase.Opened, "15.03.2026");
    EXPECT_EQ(s.CurrentVisitDate, "15.03.2026");
    EXPECT_EQ(s.CurrentVisitTime, "10:30:00");
    EXPECT_GE(main.count("refreshCardIndex"), 1);
}

TEST_F(NewCaseTest, TheAskedKindAndDateMakeTheCaseAndTheFirstVisit) {
    s.Settings.AskCaseKind = 1;
    s.Settings.AskCaseDate = true;
    // The handlers are used in the order they are queued: the question about the kind comes first,
    // the date dialog second. Button2 gives the kind "H".
    AnswerNextModal(t.ui(), [](FormDriver& d) { d.click("Button2"); });
    answerDateDialog(t.ui(), "Datum otevření případu", "02.03.2026", "08:15");
    NovyPripBtnClick(c);

    const Rows cases = casesOfPatient();
    ASSERT_EQ(cases.size(), 1);
    EXPECT_EQ(cases[0].value("typ").toString(), "H");
    EXPECT_EQ(cases[0].value("otevreno").toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    const Rows visits = visitsOfCase(cases[0].value("id").toInt());
    ASSERT_EQ(visits.size(), 1);
    // The typed time goes to the visit alone. The case opened on the same day is stored with
    // midnight.
    EXPECT_EQ(visits[0].value("Datum").toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(8, 15)));
    EXPECT_EQ(s.CurrentVisitTime, "08:15:00");
}

TEST_F(NewCaseTest, AConfirmedWarningOrAnXEmailLetTheCaseBeCreated) {
    AddCase(s, {.patient = patient, .kind = "H"});
    s.Settings.ConfigBits = 1u << 3;
    s.Settings.RequireOwnerEmail = true;
    s.CurrentOwner.Email.clear();
    // A plain "x" passes although it has no @, and it is stored as the owner's e-mail both in the
    // database and in the session.
    t.ui().inputs.push_back(QStringLiteral("x"));
    t.ui().answers.push_back(Answer::Yes);
    NovyPripBtnClick(c);
    EXPECT_EQ(casesOfPatient().size(), 2);
    EXPECT_EQ(rows("SELECT email FROM majitel WHERE id = :id", owner)[0].value("email").toString(), "x");
    EXPECT_EQ(s.CurrentOwner.Email, "x");
}

TEST_F(NewCaseTest, AHerdCaseIsNamedAfterTheYearAndMonthOfItsDate) {
    const int herd = AddHerd(s, {.owner = owner});
    // Without the date question the name follows the clock, March 2026. With it the name follows
    // the typed date, so 05.11.2025 gives 2025/11 and not the current month.
    struct Case {
        bool askDate;
        QString expected;
    } cases[] = {{false, "Veterinární činnosti 2026/03"}, {true, "Veterinární činnosti 2025/11"}};
    for (const Case& k : cases) {
        selectPatient(herd);
        s.Settings.AskCaseDate = k.askDate;
        if (k.askDate)
            answerDateDialog(t.ui(), "Datum otevření případu", "05.11.2025", "09:00");
        NovyPripBtnClick(c);
        const Rows cases = rows("SELECT nazev FROM pripady WHERE pacient = :id ORDER BY id DESC", herd);
        ASSERT_FALSE(cases.isEmpty());
        EXPECT_EQ(cases[0].value("nazev").toString(), k.expected);
        // The next round must start without visits, so that nothing but the date dialog can be
        // asked.
        ASSERT_TRUE(t.db().execute(Sql("DELETE FROM navsteva")));
    }
    // The name depends on the species text: "chov" gets one, with the month padded to two digits,
    // and "kočka" gets an empty name.
    EXPECT_EQ(NewCaseName("chov", QDate(2009, 3, 1)), "Veterinární činnosti 2009/03");
    EXPECT_EQ(NewCaseName("kočka", QDate(2009, 3, 1)), "");
}

TEST_F(NewCaseTest, TheYearlyIdentifierFollowsTheNewestNumberedCase) {
    // The number runs on over the turn of the year: 2025/0041 is followed by 2026/0042, not by
    // 2026/0001. Cases with an empty or differently formed identifier are passed over, so
    // 2025/0010 followed by ABC-12 still gives 2026/0011. With no numbered case at all the new one
    // stays without a number.
    struct Case {
        const char* what;
        QStringList earlier;  // identifiers of earlier cases, oldest first
        QString expected;
    } cases[] = {
        {"no numbered case", {"", ""}, ""},
        {"across a year boundary", {"2025/0041"}, "2026/0042"},
        {"after a state-order case", {"2026/0007", ""}, "2026/0008"},
        {"after an identifier of another form", {"2025/0010", "ABC-12"}, "2026/0011"},
        {"beyond four digits", {"2025/12345"}, "2026/12346"},
    };
    s.Settings.YearlyCaseIdent = true;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Both tables are emptied so that the identifiers of the previous entry cannot be picked
        // up as the newest, and no earlier visit raises a question.
        ASSERT_TRUE(t.db().execute(Sql("DELETE FROM pripady")));
        ASSERT_TRUE(t.db().execute(Sql("DELETE FROM navsteva")));
        // A case without an identifier stands for a state-order case.
        for (const QString& ident : k.earlier)
            AddCase(s, {.patient = patient, .kind = ident.isEmpty() ? "S" : "", .ident = ident});
        NovyPripBtnClick(c);
        const Rows cases = casesOfPatient();
        ASSERT_EQ(cases.size(), k.earlier.size() + 1);
        EXPECT_EQ(cases.last().value("ident").toString(), k.expected);
        EXPECT_EQ(s.CurrentCase.Ident, k.expected);
    }
}

// The year is replaced by the given one and the number grows by one, padded to at least four
// digits. 0999 becomes 1000, and 9999 becomes 10000 with a fifth digit. A number part with a
// letter in it, or an empty text, gives an empty result.
TEST_F(NewCaseTest, TheFollowingIdentifierKeepsCountingAndNeedsTheForm) {
    EXPECT_EQ(FollowingCaseIdent("2008/0041", 2009), "2009/0042");
    EXPECT_EQ(FollowingCaseIdent("2009/0999", 2009), "2009/1000");
    EXPECT_EQ(FollowingCaseIdent("2009/9999", 2010), "2010/10000");
    EXPECT_EQ(FollowingCaseIdent("2009/00x1", 2010), "");
    EXPECT_EQ(FollowingCaseIdent("", 2010), "");
}

TEST_F(NewCaseTest, AStateOrderAsksNothingButTheUserAndNeverNumbersTheCase) {
    // With this identifier present an ordinary new case would become 2026/0004, so the empty
    // identifier below shows that a state order skips the numbering.
    AddCase(s, {.patient = patient, .ident = "2026/0003"});
    s.Settings.YearlyCaseIdent = true;
    // These settings make NovyPripBtnClick ask for an e-mail, a confirmation and a kind. Nothing
    // is queued to answer them, so a state order that asked would be caught as unexpected.
    s.Settings.RequireOwnerEmail = true;
    s.Settings.ConfigBits = 1u << 3;
    s.Settings.AskCaseKind = 1;
    s.CurrentOwner.Email.clear();
    NovaStZakBtnClick(c);
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join(", ").toStdString();
    EXPECT_TRUE(t.ui().questions.isEmpty());
    const Rows cases = casesOfPatient();
    ASSERT_EQ(cases.size(), 2);
    EXPECT_EQ(cases[1].value("typ").toString(), "S");
    EXPECT_EQ(cases[1].value("nazev").toString(), "Státní zakázka");
    EXPECT_EQ(cases[1].value("ident").toString(), "");
    EXPECT_EQ(visitsOfCase(cases[1].value("id").toInt()).size(), 1);
    EXPECT_EQ(opened, QStringList({"TfKartaPripadu"}));
    EXPECT_EQ(visitAtOpen, 0);
}

TEST_F(NewCaseTest, ANewVisitOpensTheCaseCardOnItsOwnId) {
    const int caseId = AddCase(s, {.patient = patient, .opened = QDate(2026, 3, 1)});
    // The earlier visit lies on 1 March and the new one on 14 March, so no question about a second
    // visit on the same day comes up and no answer is queued.
    AddVisit(s, {.caseId = caseId, .at = QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
    selectPatient(patient, caseId);
    s.Settings.AskVisitDate = true;
    answerDateDialog(t.ui(), "Datum návštěvy", "14.03.2026", "16:45");
    NavstevaBtnClick(c);

    const Rows visits = visitsOfCase(caseId);
    ASSERT_EQ(visits.size(), 2);
    EXPECT_EQ(visits[1].value("Datum").toDateTime(), QDateTime(QDate(2026, 3, 14), QTime(16, 45)));
    EXPECT_EQ(visits[1].value("hodnoceni").toInt(), 1);
    // The card must open on the visit just created and not on 0, as it does for a new case.
    EXPECT_EQ(visitAtOpen, visits[1].value("id").toInt());
    EXPECT_EQ(s.CurrentVisitId, visits[1].value("id").toInt());
    EXPECT_EQ(caseAtOpen, caseId);
}

TEST_F(NewCaseTest, ACaseOrVisitStartedFromAnAppointmentRemovesIt) {
    const auto appointment = [&] {
        return AddScheduleEntry(s, {.text = "kontrola", .owner = owner, .patient = patient});
    };
    const auto appointmentExists = [&](int id) {
        return !rows("SELECT id FROM schedule WHERE id = :id", id).isEmpty();
    };

    // The two appointments are equal except for their ids. Finding the second one still there
    // proves that the removal goes by id and not by owner, patient or text.
    const int forCase = appointment();
    const int kept = appointment();
    s.StartedFromAppointment = true;
    NovyPripBtnClick(c, forCase);
    EXPECT_FALSE(appointmentExists(forCase));
    EXPECT_TRUE(appointmentExists(kept));
    // The flag is cleared by the command. Left set, it would carry over to the next case or visit,
    // which may have nothing to do with an appointment; that is why it is set again below.
    EXPECT_FALSE(s.StartedFromAppointment);

    const int forVisit = appointment();
    // The visit needs a selected case, and the one created by the first command is the patient's
    // only case.
    selectPatient(patient, casesOfPatient()[0].value("id").toInt());
    s.StartedFromAppointment = true;
    t.ui().answers.push_back(Answer::Yes);  // a second visit that day
    NavstevaBtnClick(c, forVisit);
    EXPECT_FALSE(appointmentExists(forVisit));
    EXPECT_TRUE(appointmentExists(kept));
    EXPECT_FALSE(s.StartedFromAppointment);
}

TEST_F(NewCaseTest, AFailingAppointmentRemovalCreatesNothingAndOpensNoCard) {
    const int appointment = AddScheduleEntry(s, {.owner = owner, .patient = patient});
    // The trigger makes the database refuse to delete from schedule, so the removal of the
    // appointment fails while inserts still work.
    ASSERT_TRUE(t.db().execute(Sql("CREATE EXCEPTION appointment_kept 'kept'")));
    ASSERT_TRUE(
        t.db().execute(Sql("CREATE TRIGGER appointment_keeper FOR schedule BEFORE DELETE AS BEGIN EXCEPTION "
                           "appointment_kept; END")));
    const int caseId = AddCase(s, {.patient = patient});

    NovyPripBtnClick(c, appointment);
    // The one case is the one added above. The case and the removal of its appointment stand or
    // fall together, so a failed removal must leave no new case behind; the same holds for the
    // visit below.
    EXPECT_EQ(casesOfPatient().size(), 1);
    selectPatient(patient, caseId);
    NavstevaBtnClick(c, appointment);
    EXPECT_TRUE(visitsOfCase(caseId).isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(t.ui().messages.size(), 2);  // each failure reported
}

// The commands are looked up by the name of their button. The test checks just that the names and
// the card window are known after addRegistered(); nothing is run.
TEST_F(NewCaseTest, TheCaseButtonsAreRegisteredAsCommands) {
    CommandRegistry registry;
    registry.addRegistered();
    for (const char* button : {"NovyPripBtn", "NavstevaBtn", "KartaPripBtn", "NovaStZakBtn"})
        EXPECT_TRUE(registry.hasCommand(button)) << button;
    WindowRegistry windows;
    windows.addRegistered();
    EXPECT_TRUE(windows.has(casecard::CaseCard));
}

TEST_F(NewCaseTest, TheOpeningDateChangesThroughTheDateDialog) {
    const int caseId = AddCase(s, {.patient = patient, .opened = QDate(2026, 3, 10)});
    selectPatient(patient, caseId);
    // The dialog starts from the stored opening day with the time 00:00. Only the date is typed,
    // so the time stays at midnight in the row.
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Datum otevření případu");
        EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "10.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("cas")->text(), "00:00");
        d.type("Datum", "08.03.2026");
        d.click("OKBtn");
    });
    ChDatumPripaduClick(c);
    EXPECT_EQ(rows("SELECT otevreno FROM pripady WHERE id = :id", caseId)[0].value("otevreno").toDateTime(),
              QDateTime(QDate(2026, 3, 8), QTime(0, 0)));
    EXPECT_EQ(s.CurrentCase.Opened, "08.03.2026");
    EXPECT_EQ(main.count("refreshCardIndex"), 1);

    // Leaving the dialog must keep the date set by the first run.
    AnswerNextModal(t.ui(), [](FormDriver& d) { d.click("StornoBtn"); });
    ChDatumPripaduClick(c);
    EXPECT_EQ(s.CurrentCase.Opened, "08.03.2026");
}

TEST_F(NewCaseTest, TheMarksToggleTheCaseKind) {
    const int caseId = AddCase(s, {.patient = patient});
    // A mark sets its own kind, replaces a different one, and clears the kind when it is already
    // set: "H" with the vaccination mark gives "V", and "V" with the same mark gives an empty
    // kind.
    struct Case {
        QString before;
        void (*command)(CommandContext&);
        QString after;
    } cases[] = {
        {"", &VakcinaceSignClick, "V"}, {"V", &VakcinaceSignClick, ""}, {"H", &VakcinaceSignClick, "V"},
        {"", &HospitalizaceClick, "H"}, {"H", &HospitalizaceClick, ""}, {"A", &HospitalizaceClick, "H"},
        {"", &miHotelClick, "A"},       {"A", &miHotelClick, ""},       {"S", &miHotelClick, "A"},
    };
    for (const Case& k : cases) {
        // The row is changed before the case is selected, so that the command starts from the kind
        // given in the table.
        ASSERT_TRUE(t.db().execute(
            Sql("UPDATE pripady SET typ = :typ WHERE id = :id").bind("typ", k.before).bind("id", caseId)));
        selectPatient(patient, caseId);
        k.command(c);
        EXPECT_EQ(rows("SELECT typ FROM pripady WHERE id = :id", caseId)[0].value("typ").toString(), k.after)
            << k.before.toStdString();
        EXPECT_EQ(s.CurrentCase.Kind, k.after);
    }
    // The last entry of the table left the kind "A". Without the right to treat the mark must
    // change nothing, so "A" is still there instead of "V".
    s.CurrentUser.Rights = RightStock;
    selectPatient(patient, caseId);
    VakcinaceSignClick(c);
    EXPECT_EQ(rows("SELECT typ FROM pripady WHERE id = :id", caseId)[0].value("typ").toString(), "A");
}

TEST_F(NewCaseTest, UnbilledHospitalDaysListTheDaysWithoutAVisit) {
    const QDate today = s.clock.today();  // 15.03.2026
    const auto day = [&](int back) { return today.addDays(-back).toString("dd.MM.yyyy"); };
    // Creates a hospital case for the same patient, with its opening counted in days back from the
    // clock. The entries call it while the table is being built, so all the cases exist at once
    // and are told apart by id.
    const auto hospitalCase = [&](int openedDaysAgo, QList<QDateTime> visits, QDate closed = {}) {
        const int id = AddCase(
            s, {.patient = patient, .kind = "H", .opened = today.addDays(-openedDaysAgo), .closed = closed});
        for (const QDateTime& at : visits)
            AddVisit(s, {.caseId = id, .at = at});
        return id;
    };
    // A day counts as missing when the case has no visit on it, from the opening up to today or to
    // the closing day. Opened three days back, on 12 March, without visits, the list is 12, 13 and
    // 14 March, plus the 15th when today is not excluded. Opened on 10 March and closed on the
    // 11th, it holds those two days. Each day is followed by ", ", the last one too.
    struct Case {
        const char* what;
        int caseId;
        int openedDaysAgo;
        QDate closed;
        bool excludeToday;
        QString expected;
    } cases[] = {
        {"opened today with a visit today", hospitalCase(0, {s.clock.now()}), 0, {}, false, ""},
        {"three days without visits, today excluded",
         hospitalCase(3, {}),
         3,
         {},
         true,
         day(3) + ", " + day(2) + ", " + day(1) + ", "},
        {"three days without visits and today",
         hospitalCase(3, {}),
         3,
         {},
         false,
         day(3) + ", " + day(2) + ", " + day(1) + ", " + day(0) + ", "},
        {"two visits on one day count once",
         hospitalCase(
             2, {QDateTime(today.addDays(-2), QTime(8, 0)), QDateTime(today.addDays(-2), QTime(18, 0))}),
         2,
         {},
         false,
         day(1) + ", " + day(0) + ", "},
        {"a closed case ends on its closing day", hospitalCase(5, {}, today.addDays(-4)), 5,
         today.addDays(-4), false, day(5) + ", " + day(4) + ", "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(UnbilledHospitalDays(s, k.caseId, day(k.openedDaysAgo),
                                       k.closed.isValid() ? k.closed.toString("dd.MM.yyyy") : QString(),
                                       k.excludeToday),
                  k.expected);
    }

    // The list stops growing once it reaches 220 characters: 19 days of 12 characters, then "...".
    const int longCase = hospitalCase(40, {});
    QString expected;
    // Counts from 40 down to 22, which is 19 days. After 18 days the text has 216 characters and
    // still grows; the 19th brings it to 228, past the limit, and the dots follow.
    for (int back = 40; back > 21; --back)
        expected += day(back) + ", ";
    expected += "...";
    EXPECT_EQ(UnbilledHospitalDays(s, longCase, day(40), QString(), true), expected);
}

TEST_F(NewCaseTest, ANewVisitInAHospitalCaseReportsItsUnbilledDaysUnlessAdmissionsAreOn) {
    const int caseId = AddCase(s, {.patient = patient, .kind = "H", .opened = QDate(2026, 3, 13)});
    // The case was opened on 13 March and has no visits, so the 13th and 14th are missing. Today
    // is not reported, being the day of the visit that is just being added. In the second round
    // the first round's visit is there, which brings the question answered by Yes.
    for (const bool admission : {false, true}) {
        selectPatient(patient, caseId);
        s.Settings.AdmissionMode = admission;
        t.ui().messages.clear();
        t.ui().answers.push_back(Answer::Yes);  // the second visit today, when asked
        NavstevaBtnClick(c);
        EXPECT_EQ(t.ui().messageTexts(),
                  admission
                      ? QStringList()
                      : QStringList(
                            {"V případu jsou nezaúčtované dny hospitalizace:\r\n13.03.2026, 14.03.2026, "}));
    }
}

TEST_F(NewCaseTest, TheCaseCardOpensOnTheSelectedCaseReadAgain) {
    const int caseId =
        AddCase(s, {.patient = patient, .name = "Otitis", .kind = "H", .opened = QDate(2026, 3, 15)});
    AddVisit(s, {.caseId = caseId});
    selectPatient(patient, caseId);
    // The name is changed after the case was selected, so the session still holds the old one.
    // Finding the new name below proves that the command reads the case again before it opens the
    // card.
    ASSERT_TRUE(
        t.db().execute(Sql("UPDATE pripady SET nazev = 'Otitis externa' WHERE id = :id").bind("id", caseId)));
    // An arbitrary id. The command passes the current visit on to the card as it is, without
    // choosing one itself.
    s.CurrentVisitId = 77;
    KartaPripBtnClick(c);
    EXPECT_TRUE(t.ui().messages.isEmpty());  // opened today: no day is missing yet
    EXPECT_EQ(opened, QStringList({"TfKartaPripadu"}));
    EXPECT_EQ(s.CurrentCase.Name, "Otitis externa");
    EXPECT_EQ(visitAtOpen, 77);

    // Whoever logs in for the visit needs the right to treat.
    AddUser(s, {.name = "Eva", .password = "eva", .rights = RightStock});
    s.Settings.VisitAuthorisation = true;
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        d.type("heslo", "eva");
        d.click("OkBtn");
    });
    KartaPripBtnClick(c);
    EXPECT_EQ(t.ui().messageTexts(), QStringList({"Nemáte oprávnění ordinovat!"}));
    // Still the one card from the first call: the login went through, which afterLogin shows, but
    // the right was checked after it and stopped the second opening.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(main.count("afterLogin"), 1);
}

TEST_F(NewCaseTest, ThePopupEnablesTheCaseItemsByCaseAndRights) {
    // No case is selected yet, so the items that act on a case must all be off. The hotel item
    // does not depend on that and stays on.
    CasePopupItems items = PopupMenu1Popup(s, 0);
    EXPECT_FALSE(items.changeOpening || items.vaccination || items.hospital || items.deleteCase ||
                 items.mergeCases);
    EXPECT_TRUE(items.hotel);

    s.CurrentCase.Id = AddCase(s, {.patient = patient});
    // Merging needs more than a selected case: it is on when the second argument is 2 and off when
    // it is 1. The other items here do not need the higher value.
    items = PopupMenu1Popup(s, 2);
    EXPECT_TRUE(items.changeOpening && items.vaccination && items.hospital && items.deleteCase &&
                items.mergeCases);
    EXPECT_FALSE(PopupMenu1Popup(s, 1).mergeCases);

    // Takes away a single right. Deleting and merging both depend on it, while changing the
    // opening date does not.
    s.CurrentUser.Rights = kAllUserRights & ~RightCancelCaseOrVisit;
    items = PopupMenu1Popup(s, 2);
    EXPECT_TRUE(items.changeOpening);
    EXPECT_FALSE(items.deleteCase || items.mergeCases);
}

}  // namespace
}  // namespace karmo
