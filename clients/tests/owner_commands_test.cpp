/*
 * Opens the owner register and the owner card the way the rest of the program does, by command
 * name or through the windows of a CommandContext, and checks what comes back. Dialogs do not wait
 * for a user: a test queues an answer first, and the next modal dialog runs it. The results are
 * then read from the returned value, the database and the calls recorded by the main window. The
 * last test also drives the event loop by hand, because the register is built ahead and freed
 * there.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include "clients/owners_list.h"
#include "clients/windows.h"
#include "core/plugin/commands.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AddOwner;
using testing::FormDriver;

// Members are constructed in the order of declaration, so the context comes last: it takes the
// session of t and the main window.
class OwnerCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registry.addRegistered();
        main.registry.addRegistered();
    }

    testing::TestDatabase t;
    CommandRegistry registry;
    testing::RecordingMainWindow main;
    CommandContext context{t.session(), nullptr, main};
};

TEST_F(OwnerCommandsTest, TheRegisterOpensForMaintenanceAndTheCardIndexIsReadAfterwards) {
    AddOwner(t.session());
    QString opened;
    // The starting values are wrong ones, so a dialog that never ran fails the checks below. For a
    // dialog of another class picking turns false, but rows stays at -1 and gives it away.
    bool picking = true;
    int rows = -1;
    t.ui().modalRuns.push_back([&](QDialog& dialog) {
        opened = dialog.objectName();
        auto* list = qobject_cast<TfMajitele*>(&dialog);
        picking = list && list->PickMode;
        rows = list ? list->count() : -1;
        // Zero while the dialog is open and one after the command: the card index is read again
        // once the register has closed.
        EXPECT_EQ(main.count("refreshCardIndex"), 0);
        dialog.reject();
        return dialog.result();
    });
    EXPECT_TRUE(registry.run("RegistrMajitelu", context));
    EXPECT_EQ(opened, "fMajitele");
    EXPECT_FALSE(picking);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(main.count("refreshCardIndex"), 1);
}

TEST_F(OwnerCommandsTest, OtherWindowsPickAnOwnerAndOpenHisCard) {
    const int id = AddOwner(t.session());
    // Nothing is selected by hand, so the button picks the row the register opened on, here the
    // single owner.
    testing::AnswerNextModal(t.ui(), [](FormDriver& d) { d.click("VybratBtn"); });
    const auto picked = context.windows.open(clients::OwnerRegister, context);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->ownerId, id);
    EXPECT_EQ(picked->text, "Jan Novák, Dlouhá 12, 602 00 Brno");

    // Closed without a pick: nothing.
    testing::AnswerNextModal(t.ui(), [](FormDriver& d) { d.click("ZpetBtn"); });
    EXPECT_FALSE(context.windows.open(clients::OwnerRegister, context));

    testing::AnswerNextModal(t.ui(), [](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("Edit2")->text(), "Novák");
        d.type("Edit9", "603 000 000");
        d.click("Ulozit");
    });
    // A saved card gives back the id of its owner.
    EXPECT_EQ(context.windows.open(clients::OwnerCard, context, {id}), id);
    const auto row = t.db().selectFirst(Sql("SELECT tel1 FROM majitel WHERE id = :id").bind("id", id));
    // The outer value tells that the query ran, the inner one that it found a row.
    ASSERT_TRUE(row && *row);
    EXPECT_EQ((*row)->value("tel1").toString(), "603 000 000");

    // Storno saves nothing and gives nothing back.
    testing::AnswerNextModal(t.ui(), [](FormDriver& d) { d.click("Storno"); });
    EXPECT_FALSE(context.windows.open(clients::OwnerCard, context, {id}));

    // Owner 0 opens the card for a new owner.
    testing::AnswerNextModal(t.ui(), [](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("Edit2")->text(), "");
        d.type("Edit2", "Nový");
        d.click("Ulozit");
    });
    const auto created = context.windows.open(clients::OwnerCard, context, {0});
    ASSERT_TRUE(created);
    EXPECT_GT(*created, id);
    EXPECT_EQ(t.db()
                  .selectFirst(Sql("SELECT prijmeni FROM majitel WHERE id = :id").bind("id", *created))
                  .value()
                  ->value("prijmeni")
                  .toString(),
              "Nový");
}

// With the main window there, the register is built while the program is idle and the next
// opening gets it; it opens as a new one would, whatever the opening before did with its own (a
// column moved to the front, letters typed, picking), and the one used is freed.
TEST_F(OwnerCommandsTest, TheRegisterBuiltAheadOpensAsANewOneWould) {
    AddOwner(t.session(), {.surname = "Novák", .town = "Brno"});
    AddOwner(t.session(), {.surname = "Adámek", .town = "Zlín"});
    QWidget window;
    testing::RecordingMainWindowWithOwner program{&window};
    program.registry.addRegistered();
    CommandContext opener{t.session(), &window, program};
    // Deferred deletes are sent explicitly, since processEvents does not deliver them when no
    // event loop is running. They go first, so a used register is gone before the idle work runs.
    const auto idle = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    const auto firstTitle = [](FormDriver& d) {
        return d.child<QTableView>("DBGrid1")->model()->headerData(0, Qt::Horizontal).toString();
    };

    // A QPointer turns null when its widget is destroyed, which is how the test sees that the
    // register was freed.
    QPointer<QWidget> first;
    testing::AnswerNextModal(t.ui(), [&](FormDriver& d) {
        first = &d.form();
        // The cast to a reference throws if another form was opened, so the lines below can rely
        // on the class.
        auto& list = dynamic_cast<TfMajitele&>(d.form());
        list.TitleClick(6);  // Obec
        ASSERT_EQ(firstTitle(d), "Obec");
        testing::TypeKeys(*list.grid(), "zl");
        EXPECT_EQ(list.locateText(), "zl");
        d.click("ZpetBtn");
    });
    EXPECT_TRUE(registry.run("RegistrMajitelu", opener));
    ASSERT_NE(first, nullptr);
    idle();
    EXPECT_EQ(first, nullptr);
    // The first register is already gone, so the one found under the window must be the one built
    // ahead.
    const QPointer<TfMajitele> ready = window.findChild<TfMajitele*>();
    ASSERT_NE(ready, nullptr);
    EXPECT_FALSE(ready->isVisible());

    // Picking gets the ready one, as the first opening left nothing of its own in it.
    testing::AnswerNextModal(t.ui(), [&](FormDriver& d) {
        EXPECT_EQ(&d.form(), ready.data());
        EXPECT_EQ(firstTitle(d), "Příjmení");
        auto& list = dynamic_cast<TfMajitele&>(d.form());
        EXPECT_EQ(list.locateText(), "");
        // Adámek comes first by surname. An order by town left from the first opening would put
        // Novák of Brno before him.
        EXPECT_EQ(list.cellText(0, 0), "Adámek");
        // isVisibleTo asks whether the button would show with its form, so the answer does not
        // depend on the form being on screen.
        EXPECT_FALSE(d.child<QPushButton>("Najdi")->isVisibleTo(&d.form()));
        d.click("VybratBtn");
    });
    const auto picked = opener.windows.open(clients::OwnerRegister, opener);
    ASSERT_TRUE(picked);
    // The first row was Adámek, whose town ends the text.
    EXPECT_TRUE(picked->text.endsWith("Zlín")) << picked->text.toStdString();
    idle();
    EXPECT_EQ(ready, nullptr);

    // The next one is for maintenance again.
    testing::AnswerNextModal(t.ui(), [&](FormDriver& d) {
        // The opening before this one was for picking, so the mode must not carry over.
        EXPECT_FALSE(dynamic_cast<TfMajitele&>(d.form()).PickMode);
        EXPECT_TRUE(d.child<QPushButton>("Najdi")->isVisibleTo(&d.form()));
        d.click("ZpetBtn");
    });
    EXPECT_TRUE(registry.run("RegistrMajitelu", opener));
    // Lets the pending work finish while the window and the program still exist.
    idle();
}

}  // namespace
}  // namespace karmo
