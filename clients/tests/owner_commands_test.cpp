#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>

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
    EXPECT_EQ(context.windows.open(clients::OwnerCard, context, {id}), id);
    const auto row = t.db().selectFirst(Sql("SELECT tel1 FROM majitel WHERE id = :id").bind("id", id));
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

}  // namespace
}  // namespace karmo
