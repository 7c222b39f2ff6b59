/*
 * Checks the charging of veterinary visits and cases at two levels: by calling ChargeRequest
 * directly and by clicking the buttons of a running case card. The windows behind the buttons are
 * fakes put into main.registry; they record the request they get and return a prepared result, so
 * a test reads the requests once runCard has returned. A request draws on the visit row in the
 * database as well as on the session s, which is why tests change rows by SQL and then read the
 * visit or open the case again. Replies to dialogs are queued in t.ui() before the click that
 * needs them. The delivery note tests extend the same fixture with a numbering series and a fake
 * that numbers the visits still open.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "casecard/case_card.h"
#include "casecard/charging.h"
#include "casecard/tests/case_card_fixture.h"
#include "certificates/windows.h"
#include "clients/windows.h"
#include "core/users/user_rights.h"
#include "invoicing/api.h"
#include "invoicing/windows.h"

namespace karmo {
namespace {

using namespace testing;

// Petr Dvořák's dog Bety with the case "26/7" and its visit of Monday 2 March 2026 at 10:15; today
// is 15 March 2026.
class ChargingTest : public ::testing::Test, protected CaseCardFixture {
  protected:
    int caseId = 0;
    int visitId = 0;
    // Gets every request that reaches the composer fake, including those closed without posting.
    QList<invoicing::ComposeRequest> composed;
    // Empty means the composer is closed without posting. The fake reads it at each call, so a
    // test can change it between two clicks.
    QString posted;  // what the composer posts

    ChargingTest() {
        caseId = AddCase(s, {.patient = patient, .name = "otitis", .ident = "26/7"});
        visitId =
            AddVisit(s, {.caseId = caseId, .at = QDateTime(QDate(2026, 3, 2), QTime(10, 15)), .record = "x"});
        // Loads the case into the session. A test that later changes the case row by SQL has to
        // call this again before the session shows the change.
        openCase(caseId, visitId);
    }

    // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
    // failure recorded. Being a void function also lets constructors use it, where an ASSERT of
    // their own would not compile.
    void run(const Sql& sql) { ASSERT_TRUE(db().execute(sql)) << sql.text().toStdString(); }
    // All locks carry the same user, 2, and differ only in address and visit, so whatever tells an
    // own lock from a foreign one in these tests is the address.
    void lockBy(const QString& address, int visit) {
        run(Sql("INSERT INTO ZamkyPr (navsteva, IPaddress, username, userID, pripad, majitel, pacient) "
                "VALUES (:v, :ip, 'Kolega', 2, :c, :m, :p)")
                .bind("v", visit)
                .bind("ip", address)
                .bind("c", caseId)
                .bind("m", owner)
                .bind("p", patient));
    }
    // Reads the visits from the database at each call, so a value written by SQL just before is in
    // the result. A failed read counts as an empty list and ends in the failure below.
    CardVisit cardVisit(int id) {
        for (const CardVisit& v : ReadCardVisits(s, caseId).value_or(QList<CardVisit>())) {
            if (v.id == id)
                return v;
        }
        // ADD_FAILURE is used because the function returns a value and an ASSERT would not compile
        // here. The caller goes on with an empty visit.
        ADD_FAILURE() << "no visit " << id;
        return {};
    }
    // The request as one line: mode, billed number, next visit, case identifier, payer.
    static QString described(const invoicing::ComposeRequest& r) {
        // Empty parts stay visible between the bars and a missing next visit becomes "-", so a
        // case request without number or identifier reads "case |  | - |  | state".
        return QStringList{r.mode == invoicing::ComposeMode::Visit ? "visit" : "case", r.billedNumber,
                           r.nextVisit.isValid() ? r.nextVisit.toString("dd.MM.yyyy hh:mm") : "-",
                           r.caseIdent, r.statePays ? "state" : "keeper"}
            .join(" | ");
    }
    // Left out of the constructor on purpose of order: a card opened before this call has no
    // composer, and its charging buttons are expected to be disabled.
    void registerComposer() {
        registerWindow(main.registry, invoicing::DocumentComposer,
                       [this](CommandContext&, const invoicing::ComposeRequest& r) {
                           composed << r;
                           // Only doklad is written here. The card has to read the visit again to
                           // learn the number.
                           if (!posted.isEmpty()) {
                               // The posting numbers the visit and its lines.
                               EXPECT_TRUE(db().execute(Sql("UPDATE navsteva SET doklad = :d WHERE id = :id")
                                                            .bind("d", posted)
                                                            .bind("id", r.visitId)));
                           }
                           // Closing without posting is a result with an empty number, not an
                           // empty optional.
                           return std::optional<invoicing::ComposeResult>(invoicing::ComposeResult{posted});
                       });
    }
};

// The state pays only when the case kind is "S" and the payer is 0: kind "S" with payer 1 gives
// the keeper, and so does an empty kind with payer 0.
TEST_F(ChargingTest, TheComposerGetsTheVisitOrTheCaseWithItsOwnNumberNextVisitAndPayer) {
    const struct {
        invoicing::ComposeMode mode;
        QString document;
        QDateTime next;
        bool identOnDocuments;
        QString kind;
        int payer;
        QString expected;
    } cases[] = {
        {invoicing::ComposeMode::Visit, "", QDateTime(QDate(2025, 3, 5), QTime(0, 0)), false, "", 0,
         "visit |  | 05.03.2025 00:00 |  | keeper"},
        // A billed visit shows its own document; the next visit keeps its time.
        {invoicing::ComposeMode::Visit, "H26000012", QDateTime(QDate(2025, 3, 5), QTime(14, 30)), true, "", 0,
         "visit | H26000012 | 05.03.2025 14:30 | 26/7 | keeper"},
        // The case charges its unbilled visits: no visit's number goes with it.
        {invoicing::ComposeMode::Case, "H26000012", QDateTime(), false, "S", 0, "case |  | - |  | state"},
        {invoicing::ComposeMode::Visit, "", QDateTime(), false, "S", 1, "visit |  | - |  | keeper"},
    };
    for (const auto& k : cases) {
        // Each round overwrites both columns, so nothing is carried over from the row before. An
        // invalid date is bound as a null of the date and time type, which stores NULL.
        run(Sql("UPDATE navsteva SET doklad = :d, NextVisit = :n WHERE id = :id")
                .bind("d", k.document)
                .bind("n", k.next.isValid() ? QVariant(k.next) : QVariant(QMetaType(QMetaType::QDateTime)))
                .bind("id", visitId));
        setOption("IdentNaDokladu", k.identOnDocuments ? 1 : 0);
        // Set in the session only; the case row keeps its kind. The expected payer therefore shows
        // that the request takes the kind from CurrentCase.
        s.CurrentCase.Kind = k.kind;
        // Has to follow the UPDATE, otherwise the request would be built from the previous round's
        // document and next visit.
        const CardVisit v = cardVisit(visitId);
        const auto request = ChargeRequest(s, &v, k.mode, k.payer, true);
        ASSERT_TRUE(request) << k.expected.toStdString();
        EXPECT_EQ(described(*request), k.expected);
        EXPECT_EQ(QList<int>({request->ownerId, request->patientId, request->caseId, request->visitId}),
                  QList<int>({owner, patient, caseId, visitId}));
    }
    // The messages are not cleared between rounds, so this covers all four requests.
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST_F(ChargingTest, AVisitOrCaseHeldByOtherWorkstationsIsNotChargedAndTheyAreNamed) {
    s.Settings.VisitLocksOn = true;
    // A second visit of the same case, so that a lock on it concerns the case but not the visit
    // being charged.
    const int other = AddVisit(s, {.caseId = caseId, .at = QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
    lockBy("10.0.0.1", visitId);  // this workstation's own card
    // Address 3 is inserted before address 2, while the message is expected to name them in
    // ascending order.
    lockBy("10.0.0.3", visitId);
    lockBy("10.0.0.2", visitId);
    lockBy("10.0.0.4", other);
    const CardVisit v = cardVisit(visitId);
    EXPECT_FALSE(ChargeRequest(s, &v, invoicing::ComposeMode::Visit, 1, true));
    EXPECT_EQ(t.ui().lastMessage(),
              "Pro účtování smí být navštěva otevřena jen na aktuálním počítači.\r\nZavřete nejprve návštěvu "
              "na klientech 10.0.0.2, 10.0.0.3 a operaci opakujte.");
    EXPECT_FALSE(ChargeRequest(s, &v, invoicing::ComposeMode::Case, 1, true));
    EXPECT_EQ(t.ui().lastMessage(),
              "Pro doúčtování smí být karta případu otevřena jen na aktuálním počítači.\r\nZavřete nejprve "
              "kartu případu na klientech 10.0.0.2, 10.0.0.3, 10.0.0.4 a operaci opakujte.");

    // Without locking the rows mean nothing.
    s.Settings.VisitLocksOn = false;
    // The lock rows are still in the table and the call is the one refused above; only the setting
    // differs.
    EXPECT_TRUE(ChargeRequest(s, &v, invoicing::ComposeMode::Case, 1, true));

    // A lock that cannot be read refuses as a held one does, and says why.
    s.Settings.VisitLocksOn = true;
    QString error;
    ASSERT_TRUE(db().executeRaw("DROP TABLE ZamkyPr", &error)) << error.toStdString();
    // Drops the two refusals from above, so that the count below covers the failed read alone.
    t.ui().messages.clear();
    EXPECT_FALSE(ChargeRequest(s, &v, invoicing::ComposeMode::Visit, 1, true));
    ASSERT_EQ(t.ui().messages.size(), 1);
    EXPECT_EQ(t.ui().messages.first().severity, Severity::Error);
}

TEST_F(ChargingTest, ChargingIsRefusedWithoutAVisitTheRightsOrAsAnotherVet) {
    const int colleague = AddUser(s, {.name = "MVDr. Malá"});
    const struct {
        const char* what;
        int rights;
        int vet;  // 0: the logged-in user
        bool attendingOnly;
        bool withVisit;
        invoicing::ComposeMode mode;
        QString message;  // empty: refused without a word
    } cases[] = {
        {"no visit", kAllUserRights, 0, false, false, invoicing::ComposeMode::Visit, ""},
        {"billing right, visit not today", RightBilling, 0, false, true, invoicing::ComposeMode::Visit, ""},
        {"billing right, the case", RightBilling, 0, false, true, invoicing::ComposeMode::Case, ""},
        {"another vet's visit", kAllUserRights, colleague, true, true, invoicing::ComposeMode::Case,
         "Ošetřující lékař MVDr. Malá je rozdílný od přihlášeného uživatele %1!\r\nZavřete kartu případu a "
         "otevřete ho jako ošetřující lékař!"},
    };
    // The rows run in order on one visit and session. The last one leaves all rights and the
    // attending-vet option switched on, and the check after the loop relies on both.
    for (const auto& k : cases) {
        run(Sql("UPDATE navsteva SET userID = :u WHERE id = :id")
                .bind("u", k.vet ? k.vet : s.CurrentUser.UserId)
                .bind("id", visitId));
        setOption("UctujeOsetrujici", k.attendingOnly ? 1 : 0);
        s.CurrentUser.Rights = k.rights;
        t.ui().messages.clear();
        // Read after the UPDATE, so the visit carries the vet of this row.
        const CardVisit v = cardVisit(visitId);
        EXPECT_FALSE(ChargeRequest(s, k.withVisit ? &v : nullptr, k.mode, 1, true)) << k.what;
        // For a silent refusal the last message must be empty, which works because the messages
        // were cleared in this round. Where the text has a %1, the name of the logged-in user is
        // filled in.
        EXPECT_EQ(t.ui().lastMessage(),
                  k.message.contains("%1") ? k.message.arg(s.CurrentUser.UserName) : k.message)
            << k.what;
    }
    // The attending vet himself charges.
    run(Sql("UPDATE navsteva SET userID = :u WHERE id = :id")
            .bind("u", s.CurrentUser.UserId)
            .bind("id", visitId));
    const CardVisit v = cardVisit(visitId);
    // The option still demands the attending vet, and the visit now belongs to the logged-in user,
    // so only the change of vet turns the refusal into a request.
    EXPECT_TRUE(ChargeRequest(s, &v, invoicing::ComposeMode::Visit, 1, true));
}

TEST_F(ChargingTest, UctenkaOnTheCardOpensTheComposerAndShowsThePostedVisitBilled) {
    // Without the composer there is nothing to charge with.
    EXPECT_TRUE(runCard(caseId, visitId, [&](FormDriver& d) {
        EXPECT_FALSE(d.child<QPushButton>("UctenkaBtn")->isEnabled());
        EXPECT_FALSE(d.child<QPushButton>("DouctovaniBtn")->isEnabled());
        d.click("ChancelBtn");
    }));
    // The window is looked for when a card opens, so the card run below finds its buttons enabled.
    registerComposer();
    AddServiceLine(s, {.visit = visitId, .price = 300});
    EXPECT_TRUE(runCard(caseId, visitId, [&](FormDriver& d) {
        ASSERT_TRUE(d.child<QPushButton>("UctenkaBtn")->isEnabled());
        ASSERT_TRUE(d.child<QPushButton>("DouctovaniBtn")->isEnabled());
        // Closed without posting: the card stays as it was.
        d.click("DouctovaniBtn");
        // The card index is refreshed only after a posting; a composer closed with an empty number
        // leaves the count at 0.
        EXPECT_EQ(main.count("refreshCardIndex"), 0);
        // Takes effect for the clicks that follow, because the fake reads the member when it is
        // called.
        posted = "H26000042";
        d.click("UctenkaBtn");
        EXPECT_EQ(main.count("refreshCardIndex"), 1);
        // The card read the visit again: the next charge shows its document.
        d.click("UctenkaBtn");
        d.click("ChancelBtn");
    }));
    // Three clicks, three requests: the case closed without posting, the visit before its posting,
    // and the visit once billed.
    ASSERT_EQ(composed.size(), 3);
    EXPECT_EQ(described(composed[0]), "case |  | - |  | keeper");
    EXPECT_EQ(described(composed[1]), "visit |  | - |  | keeper");
    EXPECT_EQ(described(composed[2]), "visit | H26000042 | - |  | keeper");
    // The composer fake writes only doklad, so the total of the single line priced 300 was not
    // stored by it.
    EXPECT_DOUBLE_EQ(value("SELECT C_celkem FROM navsteva WHERE id = :id", visitId).toDouble(), 300);
}

TEST_F(ChargingTest, ThePayerOfAStateOrderVisitIsStoredAndGoesToTheComposer) {
    run(Sql("UPDATE pripady SET typ = 'S' WHERE id = :id").bind("id", caseId));
    run(Sql("UPDATE navsteva SET Vaha = 0 WHERE id = :id").bind("id", visitId));
    // The constructor opened the case before its kind was changed, so it is opened again to bring
    // "S" into the session.
    openCase(caseId, visitId);
    registerComposer();
    EXPECT_TRUE(runCard(caseId, visitId, [&](FormDriver& d) {
        auto* payer = d.child<QComboBox>("cmbPlaceno");
        EXPECT_FALSE(payer->isHidden());
        EXPECT_FALSE(d.child<QPushButton>("StZakazkaBtn")->isHidden());
        // Charged before the payer is changed, to catch the stored 0, for which the state pays.
        d.click("UctenkaBtn");
        payer->setCurrentIndex(1);
        // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the test
        // emits it itself to reach the card's handler.
        emit payer->activated(1);
        // Checked while the card is still open: the choice is stored at once and does not wait for
        // closing.
        EXPECT_EQ(value("SELECT Vaha FROM navsteva WHERE id = :id", visitId).toInt(), 1);
        d.click("UctenkaBtn");
        d.click("ChancelBtn");
    }));
    ASSERT_EQ(composed.size(), 2);
    EXPECT_TRUE(composed[0].statePays);
    EXPECT_FALSE(composed[1].statePays);
    // The card shows the stored choice when it opens again; closing it changes nothing.
    EXPECT_TRUE(runCard(caseId, visitId, [&](FormDriver& d) {
        EXPECT_EQ(d.child<QComboBox>("cmbPlaceno")->currentIndex(), 1);
        d.click("ChancelBtn");
    }));
    EXPECT_EQ(value("SELECT Vaha FROM navsteva WHERE id = :id", visitId).toInt(), 1);
}

TEST_F(ChargingTest, PokladnaQueuesTheVisitForTheCashDesk) {
    // The 42 seconds are there to be dropped: the queued row must hold 10:30 exactly.
    t.clock().set(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 42)));
    EXPECT_TRUE(runCard(caseId, visitId, [&](FormDriver& d) {
        ASSERT_TRUE(d.child<QPushButton>("PokladnaBtn")->isEnabled());
        d.click("PokladnaBtn");
        d.click("ChancelBtn");
    }));
    const Rows queued = rows(
        "SELECT datum, nacas, pracoviste, text, majitel, pacient, pripad, navsteva, ceka "
        "FROM schedule");
    ASSERT_EQ(queued.size(), 1);
    const Row& r = queued.first();
    EXPECT_EQ(r.value("datum").toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
    EXPECT_EQ(r.value("text").toString(), "pokladna: Dvořák");
    EXPECT_EQ(QList<int>({r.value("nacas").toInt(), r.value("pracoviste").toInt(), r.value("majitel").toInt(),
                          r.value("pacient").toInt(), r.value("pripad").toInt(), r.value("navsteva").toInt(),
                          r.value("ceka").toInt()}),
              QList<int>({0, 11, owner, patient, caseId, visitId, 1}));
    // One queued visit refreshes the appointments once.
    EXPECT_EQ(main.count("refreshAppointments"), 1);

    // A case without a visit has nothing to queue.
    const int empty = AddCase(s, {.patient = patient});
    // Visit id 0 stands for no visit. Every button that needs one must be disabled, the charging
    // of the whole case included.
    EXPECT_TRUE(runCard(empty, 0, [&](FormDriver& d) {
        EXPECT_FALSE(d.child<QPushButton>("PokladnaBtn")->isEnabled());
        EXPECT_FALSE(d.child<QPushButton>("UctenkaBtn")->isEnabled());
        EXPECT_FALSE(d.child<QPushButton>("DouctovaniBtn")->isEnabled());
        EXPECT_FALSE(d.child<QPushButton>("DodakBtn")->isEnabled());
        d.click("ChancelBtn");
    }));
    // Called directly because the disabled button cannot reach it. Id 0 is refused, and the count
    // below shows that no row was added to the one from before.
    EXPECT_FALSE(QueueForCashDesk(s, 0));
    EXPECT_EQ(value("SELECT COUNT(*) FROM schedule").toInt(), 1);
}

// The notes of the card are numbered from the typed number in the order of their visits; a number
// a visit holds is refused before anything is printed.
class DeliveryNotesFromTheCardTest : public ChargingTest {
  protected:
    QList<invoicing::DeliveryNotesRequest> printed;

    // The base constructor has already run, so the case and its first visit exist. With 124 as the
    // last number used, the next free note is 125.
    DeliveryNotesFromTheCardTest() {
        run(Sql("UPDATE rady SET posledni = 124 WHERE rada = 'CDodak'"));
        registerWindow(main.registry, invoicing::VisitDeliveryNotes,
                       [this](CommandContext&, const invoicing::DeliveryNotesRequest& r) {
                           printed << r;
                           // Collects the visits the notes are for: those of the case with neither
                           // a note nor a document, oldest first. A request with visit id 0 takes
                           // them all, any other id only that visit.
                           QList<int> visits;
                           for (const Row& row : this->rows(
                                    "SELECT id FROM navsteva WHERE pripad = :id AND COALESCE(dodak, '') = '' "
                                    "AND COALESCE(doklad, '') = '' ORDER BY datum",
                                    caseId)) {
                               if (r.visitId == 0 || r.visitId == row.value(0).toInt())
                                   visits << row.value(0).toInt();
                           }
                           // The numbers come from the real NumberDeliveryNotes, so three visits
                           // from 125 get 125, 126 and 127. They are only handed back to the card
                           // here; a user who answers No leaves the visit without a number.
                           return std::optional<invoicing::DeliveryNotesResult>(
                               invoicing::DeliveryNotesResult{NumberDeliveryNotes(r.firstNumber, visits)});
                       });
    }
    // A NULL note reads as an empty string, so a visit never numbered compares equal to "".
    QString note(int visit) { return value("SELECT dodak FROM navsteva WHERE id = :id", visit).toString(); }
};

TEST_F(DeliveryNotesFromTheCardTest, DodaciListyNumberTheCaseVisitsInDateOrder) {
    // Created after the fixture's visit but dated a day before it, so numbering by id would give a
    // different order than numbering by date.
    const int earlier = AddVisit(s, {.caseId = caseId, .at = QDateTime(QDate(2026, 3, 1), QTime(8, 0))});
    const int later = AddVisit(s, {.caseId = caseId, .at = QDateTime(QDate(2026, 3, 5), QTime(8, 0))});
    // The oldest visit of all. If billed visits were numbered too, it would take 125 and shift the
    // others.
    const int billed = AddVisit(
        s, {.caseId = caseId, .at = QDateTime(QDate(2026, 2, 1), QTime(8, 0)), .document = "H26000001"});
    setOption("IdentNaDokladu", 1);
    s.Workstation.PrintCopies = 203;
    // The reply to the number prompt and the answer to the question whether to store are queued
    // first, because both dialogs come up during the click.
    t.ui().inputs.push_back("125");
    t.ui().answers.push_back(Answer::Yes);
    EXPECT_TRUE(runCard(caseId, later, [&](FormDriver& d) {
        d.click("DodListyBtn");
        // The visit shown has its note now.
        EXPECT_FALSE(d.child<QPushButton>("DodakBtn")->isEnabled());
        d.click("ChancelBtn");
    }));
    ASSERT_EQ(printed.size(), 1);
    // Id 0 asks for the whole case, although the card was showing the latest visit.
    EXPECT_EQ(printed[0].visitId, 0);
    EXPECT_EQ(printed[0].caseId, caseId);
    EXPECT_EQ(printed[0].firstNumber, 125);
    // The workstation setting of 203 reaches the request as 3 copies.
    EXPECT_EQ(printed[0].copies, 3);
    EXPECT_EQ(printed[0].caseIdent, "26/7");
    EXPECT_EQ(t.ui().questions, QList<QString>{"Uložit čísla dodacích listů?"});
    EXPECT_EQ(QStringList({note(earlier), note(visitId), note(later), note(billed)}),
              QStringList({"00000125", "00000126", "00000127", ""}));
    // The series moves to the last number given out, from 124 to 127 for three notes.
    EXPECT_EQ(value("SELECT posledni FROM rady WHERE rada = 'CDodak'").toInt(), 127);
}

TEST_F(DeliveryNotesFromTheCardTest, DodakRefusesABadOrUsedNumberAndStoresOnlyOnYes) {
    const int numbered = AddVisit(s, {.caseId = caseId, .at = QDateTime(QDate(2026, 2, 1), QTime(8, 0))});
    // Notes are stored with eight digits, so the typed "100" has to be padded to "00000100" before
    // it can be found as used.
    run(Sql("UPDATE navsteva SET dodak = '00000100' WHERE id = :id").bind("id", numbered));
    const struct {
        QString typed;
        Answer save;
        int prints;
        QString message;
        QString stored;
    } cases[] = {
        {"12a", Answer::None, 0, "Číslo dodacího listu musí být celé čislo", ""},
        {"100", Answer::None, 0, "Číslo dodacího listu 00000100 už má jiná návštěva.", ""},
        {"130", Answer::No, 1, "", ""},
        {"130", Answer::Yes, 1, "", "00000130"},
    };
    // The order of the rows matters: the visit must stay without a note until the last one, since
    // DodakBtn is disabled once it has one. The same 130 can be typed again after No because
    // nothing was stored.
    for (const auto& k : cases) {
        printed.clear();
        t.ui().messages.clear();
        t.ui().inputs.push_back(k.typed);
        // A refused number never gets as far as the question, so no answer is queued; one left
        // over would be taken by a later round.
        if (k.save != Answer::None)
            t.ui().answers.push_back(k.save);
        EXPECT_TRUE(runCard(caseId, visitId, [&](FormDriver& d) {
            d.click("DodakBtn");
            d.click("ChancelBtn");
        }));
        EXPECT_EQ(printed.size(), k.prints) << k.typed.toStdString();
        EXPECT_EQ(t.ui().lastMessage(), k.message) << k.typed.toStdString();
        EXPECT_EQ(note(visitId), k.stored) << k.typed.toStdString();
    }
    // The list is emptied at the start of each round, so this is the print of the last row alone.
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].visitId, visitId);
    EXPECT_EQ(printed[0].caseIdent, "");
    // The series follows the typed number, jumping from 124 to 130, and does not just count one
    // further.
    EXPECT_EQ(value("SELECT posledni FROM rady WHERE rada = 'CDodak'").toInt(), 130);
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join(", ").toStdString();
}

TEST_F(ChargingTest, TheStateOrderStatementIsPrintedForThePeriodChosen) {
    run(Sql("UPDATE pripady SET typ = 'S' WHERE id = :id").bind("id", caseId));
    // Opens the case again so that the session knows the kind written above.
    openCase(caseId, visitId);
    QList<invoicing::StateOrderStatementRequest> statements;
    // The fake holds references to locals of this test, so it may be called only while the test
    // body runs.
    registerWindow(main.registry, invoicing::StateOrderStatement,
                   [&](CommandContext&, const invoicing::StateOrderStatementRequest& r) {
                       statements << r;
                       return std::optional<Nothing>(Nothing{});
                   });
    EXPECT_TRUE(runCard(caseId, visitId, [&](FormDriver& d) {
        // Has to be set up before the click: the click opens the period dialog and does not return
        // until it is closed.
        AnswerNextModal(t.ui(), [](FormDriver& period) {
            period.type("Edit1", "01.03.2026");
            period.type("Edit2", "31.03.2026");
            period.click("OKBtn");
        });
        d.click("StZakazkaBtn");
        // Cancelled, the period prints nothing.
        AnswerNextModal(t.ui(), [](FormDriver& period) { period.click("StornoBtn"); });
        d.click("StZakazkaBtn");
        d.click("ChancelBtn");
    }));
    // Two clicks but one statement, because the cancelled period stops before the statement
    // window.
    ASSERT_EQ(statements.size(), 1);
    EXPECT_EQ(statements[0].caseId, caseId);
    EXPECT_EQ(statements[0].from, QDate(2026, 3, 1));
    EXPECT_EQ(statements[0].to, QDate(2026, 3, 31));
}

TEST_F(ChargingTest, TheHerdButtonsOpenTheHerdDescriptionAndAddWithdrawalLinesToTheRecord) {
    const int herd = AddHerd(s, {.owner = owner});
    // The herd has a case and visit of its own, since the fixture's belong to the dog. Their ids
    // are passed to runCard in place of caseId and visitId.
    const int herdCase = AddCase(s, {.patient = herd});
    const int herdVisit = AddVisit(s, {.caseId = herdCase, .record = "prohlídka"});
    QList<clients::HerdDescriptionRequest> described;
    QList<certificates::WithdrawalPeriodsRequest> periods;
    // Without their windows the buttons stay disabled.
    EXPECT_TRUE(runCard(herdCase, herdVisit, [&](FormDriver& d) {
        EXPECT_FALSE(d.child<QPushButton>("ChovBtn")->isEnabled());
        EXPECT_FALSE(d.child<QPushButton>("OchranaBtn")->isEnabled());
        d.click("ChancelBtn");
    }));
    registerWindow(main.registry, clients::HerdDescription,
                   [&](CommandContext&, const clients::HerdDescriptionRequest& r) {
                       described << r;
                       return std::optional<QString>(QString());
                   });
    registerWindow(main.registry, certificates::WithdrawalPeriods,
                   [&](CommandContext&, const certificates::WithdrawalPeriodsRequest& r) {
                       periods << r;
                       // The one line returned here is what the card must append to the record, on
                       // a new line after the existing text.
                       return std::optional<certificates::WithdrawalPeriodsResult>(
                           certificates::WithdrawalPeriodsResult{{"12 CZ0001 Amoxicilin"}});
                   });
    EXPECT_TRUE(runCard(herdCase, herdVisit, [&](FormDriver& d) {
        EXPECT_FALSE(d.child<QPushButton>("ChovBtn")->isHidden());
        d.click("ChovBtn");
        d.click("OchranaBtn");
        // The text box separates lines with a plain \n, while the stored record checked below uses
        // \r\n.
        EXPECT_EQ(d.child<QPlainTextEdit>("MemoZaznam")->toPlainText(), "prohlídka\n12 CZ0001 Amoxicilin");
        d.click("ChancelBtn");
    }));
    ASSERT_EQ(described.size(), 1);
    EXPECT_FALSE(described[0].pick);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(
        periods,
        (QList<certificates::WithdrawalPeriodsRequest>{{.visitId = herdVisit, .showVisitDrugs = true}}));
    // The added line is in the database although the card was left through ChancelBtn.
    EXPECT_EQ(value("SELECT zaznam FROM navsteva WHERE id = :id", herdVisit).toString(),
              "prohlídka\r\n12 CZ0001 Amoxicilin");
}

}  // namespace
}  // namespace karmo
