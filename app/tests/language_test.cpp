/*
 * Checks that Qt's standard button texts follow SwitchLanguage in both directions.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPushButton>

#include "app/language.h"

namespace karmo {
namespace {

// A new box for each call, so the text is that of the language now in force.
QString cancelText() {
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

TEST(Language, QtsOwnButtonsSpeakTheProgramsLanguage) {
    // The destructor restores Czech even when an ASSERT leaves the test early.
    struct BackToCzech {
        ~BackToCzech() { SwitchLanguage(Language::Czech); }
    } backToCzech;
    ASSERT_TRUE(SwitchLanguage(Language::Czech));
    EXPECT_EQ(cancelText(), "Zrušit");
    ASSERT_TRUE(SwitchLanguage(Language::English));
    EXPECT_EQ(cancelText().remove('&'), "Cancel");
    ASSERT_TRUE(SwitchLanguage(Language::Czech));
    EXPECT_EQ(cancelText(), "Zrušit");
}

}  // namespace
}  // namespace karmo
