#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>

#include "clients/owners_list.h"
#include "core/plugin/commands.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AddOwner;
using testing::FormDriver;

class OwnerCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override { registry.addRegistered(); }

    testing::TestDatabase t;
    CommandRegistry registry;
    testing::RecordingMainWindow main;
    CommandContext context{t.session(), nullptr, main};
};

TEST_F(OwnerCommandsTest, TheRegisterOpensForMaintenanceAndTheCardIndexIsReadAfterwards) {
    AddOwner(t.session());
    QString opened;
    bool picking = true;
    int rows = -1;
    t.ui().modalRuns.push_back([&](QDialog& dialog) {
        opened = dialog.objectName();
        auto* list = qobject_cast<TfMajitele*>(&dialog);
        picking = list && list->PickMode;
        rows = list ? list->count() : -1;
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
    testing::AnswerNextModal(t.ui(), [](FormDriver& d) { d.click("VybratBtn"); });
    ASSERT_TRUE(registry.run("TfMajitele", context));
    EXPECT_TRUE(t.session().DialogOk);
    EXPECT_EQ(t.session().DialogId, id);
    EXPECT_EQ(t.session().DialogText, "Jan Novák, Dlouhá 12, 602 00 Brno");

    t.session().DialogOk = false;
    testing::AnswerNextModal(t.ui(), [](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("Edit2")->text(), "Novák");
        d.type("Edit9", "603 000 000");
        d.click("Ulozit");
    });
    ASSERT_TRUE(registry.run("TfMajitel", context));
    EXPECT_TRUE(t.session().DialogOk);
    EXPECT_EQ(t.session().DialogId, id);
    const auto row = t.db().selectFirst(Sql("SELECT tel1 FROM majitel WHERE id = :id").bind("id", id));
    ASSERT_TRUE(row && *row);
    EXPECT_EQ((*row)->value("tel1").toString(), "603 000 000");

    // DialogId 0 opens the card for a new owner.
    t.session().DialogOk = false;
    t.session().DialogId = 0;
    testing::AnswerNextModal(t.ui(), [](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("Edit2")->text(), "");
        d.type("Edit2", "Nový");
        d.click("Ulozit");
    });
    ASSERT_TRUE(registry.run("TfMajitel", context));
    EXPECT_TRUE(t.session().DialogOk);
    EXPECT_GT(t.session().DialogId, id);
}

}  // namespace
}  // namespace karmo
