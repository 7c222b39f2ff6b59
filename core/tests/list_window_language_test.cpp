#include <gtest/gtest.h>

#include <QLabel>
#include <QTableView>

#include "core/dialogs/list_window.h"
#include "core/plugin/commands.h"
#include "core/users/user_rights.h"
#include "testing/form_driver.h"
#include "testing/language_scope.h"
#include "testing/recording_main_window.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using namespace testing;

// What a list window shows that comes from its texts: the caption, the column titles in their
// current order and, where the list has one, the title it is sorted by.
struct ListTexts {
    QString caption;
    QStringList titles;
    QString sortedBy;

    bool operator==(const ListTexts&) const = default;
};

void PrintTo(const ListTexts& texts, std::ostream* out) {
    *out << (texts.caption + " | " + texts.titles.join(", ") + " | " + texts.sortedBy).toStdString();
}

ListTexts textsOf(FormDriver& d) {
    auto& list = static_cast<ListWindow&>(d.form());
    const auto* sortLabel = d.form().findChild<QLabel*>(QStringLiteral("trida"));
    return {list.windowTitle(), ColumnTitles(list.grid()->model()),
            sortLabel ? sortLabel->text() : QString()};
}

class ListWindowLanguageTest : public ::testing::Test {
  protected:
    ListWindowLanguageTest() {
        commands.addRegistered();
        t.session().CurrentUser.Rights = kAllUserRights;
    }

    TestDatabase t;
    CommandRegistry commands;
    RecordingMainWindow services;
};

// A list opened from its menu item takes its caption and titles from the language in force, and
// takes them again at a switch while it is open: over the rows it shows, in the order a title
// click left the columns in, and with the title it is sorted by.
TEST_F(ListWindowLanguageTest, AListOpenedFromItsMenuFollowsASwitchWhileOpen) {
    ASSERT_GT(
        AddPriceListService(t.session(), {.name = "Vakcinace psa", .code = "V1", .price = 250, .vat = 21}),
        0);
    struct Case {
        const char* item;
        int clickedTitle;  // a title clicked before the switch
        ListTexts czech;
        ListTexts english;
    } cases[] = {
        {"CiselnikUkonu",
         1,
         {"Seznam úkonů", {"Kód", "Název úkonu", "Cena", "DPH%", "Cena s DPH", "Poznámka", "Typ"}, {}},
         {"Procedure list",
          {"Code", "Procedure name", "Price", "VAT%", "Price incl. VAT", "Note", "Type"},
          {}}},
        {"miOVSky",
         0,
         {"Seznam veterinárních správ", {"název", "adresa 2.ř", "adresa 3.ř", "adresa 4.ř"}, "název"},
         {"Veterinary administrations",
          {"name", "address line 2", "address line 3", "address line 4"},
          "name"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        bool shown = false;
        AnswerNextModal(t.ui(), [&](FormDriver& d) {
            shown = true;
            auto& list = static_cast<ListWindow&>(d.form());
            list.TitleClick(c.clickedTitle);
            const int rows = list.count();
            const QStringList fields = list.columnFields();
            EXPECT_EQ(textsOf(d), c.czech);
            {
                EnglishForAWhile english;
                EXPECT_EQ(textsOf(d), c.english);
                EXPECT_EQ(list.count(), rows);
                EXPECT_EQ(list.columnFields(), fields);
            }
            EXPECT_EQ(textsOf(d), c.czech);
            d.press("DBGrid1", Qt::Key_Escape);
        });
        CommandContext context{t.session(), nullptr, services};
        ASSERT_TRUE(commands.run(c.item, context));
        EXPECT_TRUE(shown);
    }
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
}

}  // namespace
}  // namespace karmo
