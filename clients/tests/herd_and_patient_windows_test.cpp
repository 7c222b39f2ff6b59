/*
 * Opens the new patient card and the herd description through the command context's windows and
 * checks what each call hands back to its caller. An open call runs its dialog to the end before
 * it returns, so the scripted answer has to be queued with AnswerNextModal beforehand. The fixture
 * fills the main window's registry before each test, and the session carries the current patient
 * to the herd window.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "clients/herd_animals.h"
#include "clients/herd_animals_form.h"
#include "clients/windows.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/plugin/commands.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/row_builders.h"
#include "testing/scripted_interaction.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;

// The windows other parts of the program open by their typed names, and the pick the forms use.
class HerdAndPatientWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override { main.registry.addRegistered(); }

    testing::TestDatabase t;
    testing::RecordingMainWindow main;
};

TEST_F(HerdAndPatientWindowsTest, NewPatientCardOpensForTheCurrentOwnerAndSaves) {
    const int owner = testing::AddOwner(t.session());
    AnswerNextModal(t.ui(), [](FormDriver& card) {
        EXPECT_EQ(card.child<QLineEdit>("Edit1")->text(), "Novák Jan");
        card.type("Edit4", "Azor");
        card.type("Edit5", "01022019");
        card.child<QComboBox>("ComboBox1")->setEditText("pes");
        card.click("Ulozit");
    });
    CommandContext context{t.session(), nullptr, main};
    const auto id = context.windows.open(clients::NewPatientCard, context, {owner, "Novák Jan"});
    ASSERT_TRUE(id);
    const auto row =
        t.db().selectFirst(Sql("SELECT majitel, jmeno FROM pacient WHERE id = :id").bind("id", *id));
    // The result is checked on two levels before it is read: that the query succeeded, and that it
    // found a row.
    ASSERT_TRUE(row && *row);
    EXPECT_EQ((*row)->value("majitel").toInt(), owner);
    EXPECT_EQ((*row)->value("jmeno").toString(), "Azor");
}

TEST_F(HerdAndPatientWindowsTest, HerdDescriptionOpensByItsTypedNameAndPicksForItsCaller) {
    // The open calls below pass nothing but the pick flag, so the herd reaches the window through
    // the session's current patient.
    t.session().CurrentPatient.Id = testing::AddHerd(t.session());
    HerdAnimal a;
    a.number = "4";
    a.ident = "CZ4";
    a.description = "kráva";
    ASSERT_GT(SaveHerdAnimal(t.session(), t.session().CurrentPatient.Id, a).id, 0);

    AnswerNextModal(t.ui(), [](FormDriver& list) {
        EXPECT_TRUE(list.child<QWidget>("OKbtn")->isHidden());
        list.click("StornoBtn");
    });
    CommandContext context{t.session(), nullptr, main};
    // Opened without picking, the call returns an empty string although the list was cancelled.
    // Opened to pick and cancelled, as next, it returns no value at all, so a caller can tell the
    // two apart.
    EXPECT_EQ(context.windows.open(clients::HerdDescription, context, {.pick = false}), QString());

    AnswerNextModal(t.ui(), [](FormDriver& list) { list.click("StornoBtn"); });
    EXPECT_FALSE(context.windows.open(clients::HerdDescription, context, {.pick = true}));

    AnswerNextModal(t.ui(), [](FormDriver& list) { list.click("OKbtn"); });
    EXPECT_EQ(context.windows.open(clients::HerdDescription, context, {.pick = true}),
              QString("4").leftJustified(10) + QString("CZ4").leftJustified(20) +
                  QString("kráva").leftJustified(20));
}

}  // namespace
}  // namespace karmo
