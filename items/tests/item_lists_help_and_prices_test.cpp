/*
 * Opens item lists through the command registry by the name of their menu item and checks what the
 * user sees there. Each list is modal, so its checks are handed to AnswerNextModal before
 * registry.run. They run while the list is open and end with Escape, which closes it and lets run
 * return. Both tests take their session, main window and command context from the fixture.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "core/base/session.h"
#include "core/db/database_setup.h"
#include "core/help/help_window.h"
#include "core/plugin/commands.h"
#include "core/users/user_rights.h"
#include "items/price_list_window.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;

class ItemListsTest : public ::testing::Test {
  protected:
    void SetUp() override { s.CurrentUser.Rights = kAllUserRights; }
    // A help window left open by a failed assertion would otherwise be found by the next test.
    // Deleting a null pointer does nothing.
    void TearDown() override { delete HelpWindow::find(); }

    testing::TestDatabase t;
    Session& s = t.session();
    QWidget mainWindow;
    testing::RecordingMainWindow main;
    // Declared last because it is built from s, mainWindow and main, and members are initialised
    // in the order of declaration.
    CommandContext context{s, &mainWindow, main};
};

// The package list from its menu item: F1 and its help button open the help at the package page,
// and the list keeps the focus on its grid.
TEST_F(ItemListsTest, ThePackageListOpensTheHelpAtItsPage) {
    CommandRegistry registry;
    registry.addRegistered();
    // Shows that the callback ran; its checks prove nothing if no list was opened.
    bool opened = false;
    AnswerNextModal(t.ui(), [&](FormDriver& d) {
        opened = true;
        for (bool byKey : {true, false}) {
            SCOPED_TRACE(byKey ? "F1" : "help button");
            if (byKey)
                EXPECT_TRUE(d.press(Qt::Key_F1));
            else
                d.click("HelpBtn");
            HelpWindow* help = HelpWindow::find();
            ASSERT_NE(help, nullptr);
            EXPECT_TRUE(help->currentPage().toString().endsWith("/doc/pages/package_apply.html"))
                << help->currentPage().toString().toStdString();
            EXPECT_TRUE(help->notice().isEmpty());
            // Deleted so that the second round finds the window its own click opened, not the one
            // from F1.
            delete help;
        }
        EXPECT_FALSE(d.closed());
        d.press("DBGrid1", Qt::Key_Escape);
    });
    ASSERT_TRUE(registry.run("PreddefUkony", context));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

// The price lists write their prices as the totals are written: a decimal comma, no thousands
// separator.
TEST_F(ItemListsTest, ThePriceListsWritePricesAsTheTotalsAre) {
    s.CurrentUser.PracticeVatPayer = true;
    ASSERT_TRUE(
        t.db().execute(Sql("INSERT INTO cis_vykonu (nazev, kod, cena, dph, typ) "
                           "VALUES ('Kastrace', 'K2', 1250, 21, 'S')")));
    ASSERT_TRUE(
        t.db().execute(Sql("INSERT INTO cis_pzt (nazev, cena, dph, typ) VALUES ('Obvaz', 12.5, 10.5, '')")));
    CommandRegistry registry;
    registry.addRegistered();
    // The third cell is computed: 1250 × 1.21 = 1512.50, and 12.5 × 1.105 = 13.8125 is shown as
    // 13,81.
    const struct {
        const char* item;
        QStringList cells;  // price, VAT, price with VAT
    } lists[] = {{"CiselnikUkonu", {"1250,00", "21,00", "1512,50"}},
                 {"CiselnikPZT", {"12,50", "10,50", "13,81"}}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.item);
        QStringList cells;
        AnswerNextModal(t.ui(), [&](FormDriver& d) {
            auto& w = static_cast<PriceListWindow&>(d.form());
            const QAbstractItemModel* model = w.grid()->model();
            // Looking the columns up by title gives the cells in this order wherever the columns
            // stand. A missing column leaves the list short and fails the comparison.
            for (const char* title : {"Cena", "DPH%", "Cena s DPH"}) {
                for (int c = 0; c < model->columnCount(); ++c)
                    if (model->headerData(c, Qt::Horizontal).toString() == QLatin1String(title))
                        cells << w.cellText(0, c);
            }
            d.press("DBGrid1", Qt::Key_Escape);
        });
        ASSERT_TRUE(registry.run(list.item, context));
        EXPECT_EQ(cells, list.cells);
    }
}

}  // namespace
}  // namespace karmo
