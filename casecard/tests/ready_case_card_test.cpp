#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>
#include <functional>
#include <memory>

#include "casecard/case_card_reads.h"
#include "casecard/ready_case_card.h"
#include "casecard/tests/case_card_fixture.h"
#include "core/grid/rows_model.h"
#include "testing/language_scope.h"

namespace karmo {
namespace {

using namespace testing;

class ReadyCaseCardTest : public ::testing::Test, protected CaseCardFixture {
  protected:
    QWidget window;
    // The window host has the main window for owner: the card is built ahead beside it.
    RecordingMainWindowWithOwner program{&window};
    CommandContext opener{s, &window, program};

    ReadyCaseCardTest() {
        registerWindow(program.registry, casecard::CaseCard,
                       [](CommandContext& context, const Nothing&) { return OpenCaseCard(context); });
    }

    // What the event loop does once the program waits for the user.
    static void idle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Opens the card on the case from the main window, as the card index does, and lets `script`
    // work on it: the card that was shown (nullptr: none).
    QWidget* open(int caseId, const std::function<void(FormDriver&)>& script) {
        openCase(caseId);
        QWidget* shown = nullptr;
        AnswerNextModal(t.ui(), [&](FormDriver& d) {
            shown = &d.form();
            script(d);
            d.click("ChancelBtn");
        });
        opener.windows.open(casecard::CaseCard, opener);
        return shown;
    }

    static QStringList visitDates(FormDriver& d) {
        QStringList dates;
        auto* grid = d.child<QTableWidget>("NavstevyGrid");
        for (int r = 0; r < grid->rowCount(); ++r)
            dates << grid->item(r, 0)->text();
        return dates;
    }
    static QStringList resultNames(FormDriver& d) {
        const auto* rows = dynamic_cast<const RowsModel*>(d.child<QTableView>("VysledkyGrid")->model());
        QStringList names;
        for (int r = 0; rows && r < rows->rowCount(); ++r)
            names << rows->row(r).value("nazev").toString();
        return names;
    }
};

// The card built ahead shows the case it is opened on and nothing of the case the card before it
// showed: its header, visits, record and the results under them are the second case's.
TEST_F(ReadyCaseCardTest, ACardBuiltAheadShowsTheCaseAskedForAndNothingOfTheOneBefore) {
    const int other = AddPatient(s, {.owner = AddOwner(s, {.surname = "Malá", .firstName = "Jana"}),
                                     .name = "Micka",
                                     .species = "kočka"});
    const int first = AddCase(s, {.patient = patient, .name = "otitis"});
    const int firstVisit = AddVisit(
        s, {.caseId = first, .at = QDateTime(QDate(2026, 3, 2), QTime(9, 0)), .record = "ucho vlevo"});
    AddVisit(s,
             {.caseId = first, .at = QDateTime(QDate(2026, 3, 5), QTime(9, 0)), .record = "kontrola ucha"});
    AddResult(s, {.visit = firstVisit, .name = "Cytologie ucha", .text = "koky"});
    const int second = AddCase(s, {.patient = other, .name = "gastritis"});
    const int secondVisit = AddVisit(
        s, {.caseId = second, .at = QDateTime(QDate(2026, 3, 9), QTime(10, 30)), .record = "zvracení"});
    AddResult(s, {.visit = secondVisit, .name = "Biochemie", .text = "ALT 80"});

    // The card index is up, the program idle: the first card is built, and building it reads nothing.
    PrepareCaseCardWhenIdle(opener);
    QStringList readAtIdle;
    db().setStatementObserver([&](const Sql& sql) { readAtIdle << sql.text(); });
    idle();
    db().setStatementObserver({});
    EXPECT_EQ(readAtIdle, QStringList());
    QPointer<QWidget> ready = ReadyCaseCard(opener);
    ASSERT_NE(ready, nullptr);

    QWidget* shown = open(first, [&](FormDriver& d) {
        EXPECT_EQ(d.child<QPlainTextEdit>("MemoZaznam")->toPlainText(), "kontrola ucha");
        EXPECT_EQ(resultNames(d), QStringList{"Cytologie ucha"});
    });
    EXPECT_EQ(shown, ready.data());
    EXPECT_EQ(shown->parentWidget(), &window);

    idle();
    ready = ReadyCaseCard(opener);
    ASSERT_NE(ready, nullptr);
    shown = open(second, [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLabel>("LOwner")->text(), "Malá Jana");
        EXPECT_TRUE(d.child<QLabel>("LPatient")->text().contains("Micka"));
        EXPECT_EQ(d.child<QLineEdit>("Lpripad")->text(), "gastritis");
        EXPECT_EQ(visitDates(d), QStringList{"09.03.2026 10:30"});
        EXPECT_EQ(d.child<QPlainTextEdit>("MemoZaznam")->toPlainText(), "zvracení");
        EXPECT_EQ(resultNames(d), QStringList{"Biochemie"});
        EXPECT_EQ(d.child<QPlainTextEdit>("Vysledek")->toPlainText(), "ALT 80");
        EXPECT_EQ(s.CurrentVisitId, secondVisit);
    });
    EXPECT_EQ(shown, ready.data());
}

// The statements an opening runs were prepared when the first card was built, on either tab the
// card opens on; preparing them ran none of them (no statement at idle: the other tests).
TEST_F(ReadyCaseCardTest, WhatAnOpeningReadsWasPreparedWhileTheProgramWasIdle) {
    const int caseId = AddCase(s, {.patient = patient});
    const int visit = AddVisit(s, {.caseId = caseId, .record = "kontrola"});
    AddResult(s, {.visit = visit, .name = "Biochemie", .text = "ALT 80"});
    QStringList prepared;
    for (const char* sql : casecard::kCardOpeningReads)
        prepared << QString::fromLatin1(sql);
    for (const int billAtOnce : {0, 1}) {
        SCOPED_TRACE(billAtOnce);
        s.Settings.BillAtOnce = billAtOnce;
        PrepareCaseCardWhenIdle(opener);
        const quint64 before = db().transactionsBegun();
        idle();
        // Prepared in one read transaction, once for the user and the database.
        EXPECT_EQ(db().transactionsBegun() - before, billAtOnce == 0 ? 1u : 0u);
        openCase(caseId);
        QStringList read;
        db().setStatementObserver([&](const Sql& sql) { read << sql.text(); });
        AnswerNextModal(t.ui(), [&](FormDriver& d) {
            db().setStatementObserver({});
            d.click("ChancelBtn");
        });
        opener.windows.open(casecard::CaseCard, opener);
        EXPECT_FALSE(read.isEmpty());
        for (const QString& sql : read)
            EXPECT_TRUE(prepared.contains(sql)) << sql.toStdString();
        idle();
    }
}

// Each opening gets a card of its own, also when the second comes before the program was idle
// again; the card used is freed, never shown again.
TEST_F(ReadyCaseCardTest, TwoOpeningsInARowEachGetAFreshCard) {
    const int caseId = AddCase(s, {.patient = patient});
    AddVisit(s, {.caseId = caseId, .record = "x"});
    PrepareCaseCardWhenIdle(opener);
    idle();

    const QPointer<QWidget> first = open(caseId, [](FormDriver&) {});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ReadyCaseCard(opener), nullptr);
    const QPointer<QWidget> second = open(caseId, [&](FormDriver& d) { EXPECT_NE(&d.form(), first.data()); });
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);

    idle();
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    const QPointer<QWidget> ready = ReadyCaseCard(opener);
    ASSERT_NE(ready, nullptr);
    const QPointer<QWidget> third = open(caseId, [](FormDriver&) {});
    EXPECT_EQ(third, ready);
    idle();
    EXPECT_EQ(ready, nullptr);
}

// A card built for another user, or before the language changed, is not the one an opening gets:
// it is gone, and the card shown is one built for the session as it is now.
TEST_F(ReadyCaseCardTest, ACardBuiltBeforeTheUserOrTheLanguageChangedIsNotUsed) {
    const int caseId = AddCase(s, {.patient = patient});
    AddVisit(s, {.caseId = caseId, .record = "x"});
    const int nurse = AddUser(s, {.name = "Sestra"});
    std::unique_ptr<EnglishForAWhile> english;
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"another user logged in",
         [&] {
             s.CurrentUser.UserId = nurse;
             s.CurrentUser.UserName = "Sestra";
         }},
        {"the language switched", [&] { english = std::make_unique<EnglishForAWhile>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        PrepareCaseCardWhenIdle(opener);
        idle();
        const QPointer<QWidget> before = ReadyCaseCard(opener);
        ASSERT_NE(before, nullptr);
        c.apply();
        idle();
        QWidget* shown = open(caseId, [](FormDriver&) {});
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown, before.data());
        idle();
        EXPECT_EQ(before, nullptr);
        english.reset();
        idle();
    }
}

}  // namespace
}  // namespace karmo
