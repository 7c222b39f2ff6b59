#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "clients/herd_animals.h"
#include "clients/herd_animals_form.h"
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

// The windows other parts of the program open by name, and the pick the forms use.
class HerdAndPatientWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override { registry.addRegistered(); }

    testing::TestDatabase t;
    testing::RecordingMainWindow main;
    CommandRegistry registry;
};

TEST_F(HerdAndPatientWindowsTest, NewPatientCardOpensForTheCurrentOwnerAndSaves) {
    const int owner = testing::AddOwner(t.session());
    t.session().CurrentOwner.Id = owner;
    t.session().CurrentOwner.Surname = "Novák";
    t.session().CurrentOwner.FirstName = "Jan";
    AnswerNextModal(t.ui(), [](FormDriver& card) {
        EXPECT_EQ(card.child<QLineEdit>("Edit1")->text(), "Novák Jan");
        card.type("Edit4", "Azor");
        card.type("Edit5", "01022019");
        card.child<QComboBox>("ComboBox1")->setEditText("pes");
        card.click("Ulozit");
    });
    CommandContext context{t.session(), nullptr, main};
    ASSERT_TRUE(registry.run("TfNovyPac", context));
    EXPECT_TRUE(t.session().DialogOk);
    const auto row = t.db().selectFirst(
        Sql("SELECT majitel, jmeno FROM pacient WHERE id = :id").bind("id", t.session().DialogId));
    ASSERT_TRUE(row && *row);
    EXPECT_EQ((*row)->value("majitel").toInt(), owner);
    EXPECT_EQ((*row)->value("jmeno").toString(), "Azor");
}

TEST_F(HerdAndPatientWindowsTest, HerdDescriptionOpensByNameAndPicksForItsCaller) {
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
    EXPECT_TRUE(registry.run("TfPopisChovu", context));
    EXPECT_FALSE(t.session().DialogOk);

    AnswerNextModal(t.ui(), [](FormDriver& list) { list.click("OKbtn"); });
    EXPECT_EQ(OpenHerdDescription(context, true), QString("4").leftJustified(10) +
                                                      QString("CZ4").leftJustified(20) +
                                                      QString("kráva").leftJustified(20));
}

}  // namespace
}  // namespace karmo
