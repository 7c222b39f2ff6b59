/*
 * Checks the about box in two steps: first the functions that build its texts, with fixed input,
 * then the box itself, opened through its menu command. The second test compares the labels with
 * those same functions, so it shows that the box uses them, while the exact wording is pinned by
 * the first.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QSysInfo>

#include "core/base/program_icon.h"
#include "core/dialogs/about_dialog.h"
#include "core/plugin/commands.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;

TEST(AboutBox, BuildDatabaseAndSystemTexts) {
    const QList<QPair<QString, QString>> builds = {
        {"5.0", "Verze 5.0, sestavení: 5.0.0.0"},
        {"5.0.3.117", "Verze 5.0, sestavení: 5.0.3.117"},
        {"", "Verze 5.0, sestavení: 0.0.0.0"},
    };
    for (const auto& [version, text] : builds)
        EXPECT_EQ(AboutBuildText(version), text) << version.toStdString();
    EXPECT_EQ(AboutDatabaseText(), "FIREBIRD/SQL");
    // The system name is the same throughout, so only the architecture decides between 32-bit and
    // 64-bit.
    const QList<QPair<QString, QString>> systems = {
        {"x86_64", "Debian GNU/Linux 13 (trixie) (64-bit)"},
        {"arm64", "Debian GNU/Linux 13 (trixie) (64-bit)"},
        {"i386", "Debian GNU/Linux 13 (trixie) (32-bit)"},
    };
    for (const auto& [architecture, text] : systems)
        EXPECT_EQ(AboutSystemText("Debian GNU/Linux 13 (trixie)", architecture), text);
}

TEST(AboutBox, MenuItemShowsTheBoxAndOkClosesIt) {
    testing::TestDatabase t;
    CommandRegistry registry;
    registry.addRegistered();
    testing::RecordingMainWindow services;
    CommandContext context{t.session(), nullptr, services};
    bool closedByOk = false;
    // Set up before the command runs, because the modal box holds up run() until it is closed.
    AnswerNextModal(t.ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "O programu");
        EXPECT_EQ(d.child<QLabel>("Label3")->text(), AboutBuildText(KARMO_VERSION));
        EXPECT_EQ(d.child<QLabel>("Label13")->text(), "FIREBIRD/SQL");
        // The program's own icon, between the database and the system, as the box fills them.
        const QImage picture = d.child<QLabel>("ImageGIF")->pixmap().toImage();
        // Two null images would compare equal, so the picture must exist before the comparison
        // means anything. A failure leaves the lambda before the click, and `closedByOk` stays
        // false.
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture, ProgramIcon().pixmap(96, 96).toImage());
        auto* layout = d.form().layout();
        EXPECT_EQ(layout->indexOf(d.child<QLabel>("ImageGIF")),
                  layout->indexOf(d.child<QLabel>("Label13")) + 1);
        EXPECT_EQ(d.child<QLabel>("L_OS")->text(),
                  AboutSystemText(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture()));
        d.click("OKBtn");
        closedByOk = d.closed();
    });
    EXPECT_TRUE(registry.run("Oprogramu", context));
    // Also fails when the box never appeared, since only the lambda can set the flag.
    EXPECT_TRUE(closedByOk);
}

}  // namespace
}  // namespace karmo
