/*
 * Runs the commands of the settings menu through the command registry and checks that each change
 * reaches every place that holds it. A setting lives in the session and either in the config
 * table, shared by all workstations, or in this workstation's Karmo.ini. The session is not
 * reloaded between steps, so a test that sets a starting value sets it on both sides where both
 * matter. The tick of an item and the stored value are compared after each run, also when the
 * write fails.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "core/settings/ini_file.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/test_database.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;
using testing::TestDatabase;

// The registry is filled in the constructor, so a test can run an item by its menu name at once.
class SettingsMenuTest : public ::testing::Test {
  protected:
    SettingsMenuTest() { commands.addRegistered(); }

    bool run(const QString& item) {
        CommandContext context{s, nullptr, services};
        return commands.run(item, context);
    }
    // An item without a tick state reads as unticked.
    bool ticked(const QString& item) { return commands.checked(item, s).value_or(false); }
    // A failed query gives an invalid QVariant, which toInt turns into 0.
    QVariant column(const QString& name) {
        // The column name comes from the cases of the test.
        const auto row = t.db().selectFirst(Sql("SELECT " + name + " FROM config"));
        return row && *row ? (*row)->value(0) : QVariant();
    }
    // There is no WHERE, so the assignments reach every row of config. They change the database
    // alone; the session keeps what it had.
    void update(const QString& assignments) {
        ASSERT_TRUE(t.db().executeRaw("UPDATE config SET " + assignments, nullptr));
    }
    void writeIni(const QByteArray& text) { ASSERT_TRUE(testing::WriteAll(t.paths().iniFile(), text)); }
    // A new IniFile is made for each reading, so the answer comes from the file and not from the
    // session.
    QString iniValue(const QString& key) {
        return IniFile(t.paths().iniFile()).readString(QStringLiteral("settings"), key);
    }

    // Must stay above s: members are initialised in the order of their declaration, and s refers
    // into t.
    TestDatabase t;
    Session& s = t.session();
    CommandRegistry commands;
    testing::RecordingMainWindow services;
};

TEST_F(SettingsMenuTest, EachSwitchWritesItsColumnAndTicksWhatItStored) {
    struct Case {
        const char* item;
        const char* column;
        int stored;  // the column after ticking; unticking writes the other value
    } cases[] = {
        {"HromadneVybery", "multi", 1},      {"DatumPripadu", "DatPripadu", 1},
        {"DatumNavstevy", "DatNavstevy", 1}, {"AutorizaceNavstev", "Autorizace", 1},
        {"UcetNaKoruny", "NaKoruny", 1},     {"ProdejkySklad", "ProdSklad", 1},
        {"UzivSklad", "SkladUser", 1},       {"SledovatPrichody", "SledujDoch", 1},
        {"HnedUctovat", "HnedUcto", 1},      {"miVyzvaAmbHosp", "AmbHosp", 1},
        {"ZamekNavstevy", "PripadZamek", 1}, {"ZamekUzivatele", "UsersZamek", 0},
    };
    // Every switch starts unticked, the concurrent login starts with the lock set.
    update("UsersZamek = 1");
    // The lock is set in the session as well as in the table. Its item is the inverse of its
    // column: ticking ZamekUzivatele writes 0 and unticking writes 1.
    s.Settings.UsersLock = 1;
    // Two runs bring each item back to unticked, so both directions of the switch are covered.
    for (const Case& c : cases) {
        ASSERT_FALSE(ticked(c.item)) << c.item;
        ASSERT_TRUE(run(c.item)) << c.item;
        EXPECT_TRUE(ticked(c.item)) << c.item;
        EXPECT_EQ(column(c.column).toInt(), c.stored) << c.item;
        ASSERT_TRUE(run(c.item)) << c.item;
        EXPECT_FALSE(ticked(c.item)) << c.item;
        // Gives the opposite of the ticked value: 0 where ticking stores 1, and 1 where it stores
        // 0.
        EXPECT_EQ(column(c.column).toInt(), 1 - c.stored) << c.item;
    }
    EXPECT_TRUE(t.ui().messages.isEmpty()) << t.ui().messageTexts().join("; ").toStdString();
}

TEST_F(SettingsMenuTest, BitSwitchesChangeOnlyTheirBitKeepingAnotherWorkstations) {
    struct Case {
        const char* item;
        int bit;
    } cases[] = {
        {"miNeuzavrenePripady", 8}, {"miLogPolozek", 64}, {"miSledovatTrias", 128}, {"miRazeni", 256}};
    for (const Case& c : cases) {
        // Loaded with no bit set; meanwhile another workstation set bits 0 and 1.
        s.Settings.ConfigBits = 0;
        update("binsets = 3");
        ASSERT_TRUE(run(c.item));
        EXPECT_TRUE(ticked(c.item)) << c.item;
        // The bit is changed in the value the table holds now, not in the one the session loaded:
        // for bit 8 the table goes from 3 to 11, while the session, which started at 0, holds 8.
        EXPECT_EQ(column("binsets").toInt(), 3 | c.bit) << c.item;
        EXPECT_EQ(s.Settings.ConfigBits, quint32(c.bit)) << c.item;
        // The other way round, with a foreign 16 beside the item's bit: 8 | 16 is 24, and
        // unticking must leave 16.
        update(QString("binsets = %1").arg(c.bit | 16));
        ASSERT_TRUE(run(c.item));
        EXPECT_FALSE(ticked(c.item)) << c.item;
        EXPECT_EQ(column("binsets").toInt(), 16) << c.item;
    }
}

TEST_F(SettingsMenuTest, InvitationsChangeBitZeroAndKeepTheOthers) {
    // Bit 1 is set on both sides and must survive: ticking makes 2 into 3, and unticking makes it
    // 2 again.
    update("pozvanky = 2");
    s.Settings.Invitations = 2;
    ASSERT_TRUE(run("TiskPozvanky"));
    EXPECT_EQ(column("pozvanky").toInt(), 3);
    EXPECT_TRUE(ticked("TiskPozvanky"));
    ASSERT_TRUE(run("TiskPozvanky"));
    EXPECT_EQ(column("pozvanky").toInt(), 2);
    EXPECT_FALSE(ticked("TiskPozvanky"));
}

TEST_F(SettingsMenuTest, AFailedWriteIsReportedAndKeepsTheOldTickAndValue) {
    // Without their columns the updates of all three items must fail, one for each way of storing:
    // a plain column, binsets and pozvanky.
    ASSERT_TRUE(t.db().executeRaw("ALTER TABLE config DROP multi", nullptr));
    ASSERT_TRUE(t.db().executeRaw("ALTER TABLE config DROP binsets", nullptr));
    ASSERT_TRUE(t.db().executeRaw("ALTER TABLE config DROP pozvanky", nullptr));
    // 128 is the bit of miSledovatTrias, so that item starts ticked and the other two unticked; a
    // failure has to preserve either state.
    s.Settings.ConfigBits = 128;
    for (const char* item : {"HromadneVybery", "miSledovatTrias", "TiskPozvanky"}) {
        const bool before = ticked(item);
        const qsizetype reported = t.ui().messages.size();
        // True even though the write fails: the failure is told by a message, not by the result.
        ASSERT_TRUE(run(item));
        EXPECT_EQ(ticked(item), before) << item;
        EXPECT_GT(t.ui().messages.size(), reported) << item;
    }
    EXPECT_FALSE(s.Settings.BulkPickEnabled);
    EXPECT_EQ(s.Settings.ConfigBits, 128u);
    EXPECT_EQ(s.Settings.Invitations, 0);

    // A Karmo.ini that cannot be written back keeps the workstation's values as they were.
    writeIni("[settings\nTiskTiraze=0\n");
    // The section header in the file just written lacks its closing bracket.
    ASSERT_TRUE(run("TiskTiraz"));
    EXPECT_FALSE(ticked("TiskTiraz"));
    EXPECT_FALSE(s.Workstation.PrintImprintOnReceipt);
    EXPECT_TRUE(t.ui().lastMessage().contains("Karmo.ini")) << t.ui().lastMessage().toStdString();
    // The typed 3 would make this 103; the failed write must leave 101.
    s.Workstation.PrintCopies = 101;
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        d.child<TFnpNumericEdit>("pocet")->setText("3");
        d.click("Button1");
    });
    ASSERT_TRUE(run("miKopieDL"));
    EXPECT_EQ(s.Workstation.PrintCopies, 101);
    EXPECT_TRUE(t.ui().lastMessage().contains("Karmo.ini")) << t.ui().lastMessage().toStdString();
}

TEST_F(SettingsMenuTest, WorkstationSwitchesAreKeptInKarmoIniCreatedWhenMissing) {
    ASSERT_TRUE(run("TiskTiraz"));
    ASSERT_TRUE(run("VyzvaArchivace"));
    EXPECT_TRUE(s.Workstation.PrintImprintOnReceipt);
    EXPECT_TRUE(s.Workstation.ArchiveReminder);
    EXPECT_EQ(iniValue("TiskTiraze"), "1");
    EXPECT_EQ(iniValue("Archivovat"), "1");

    writeIni("[settings]\r\nTiskTiraze=1\r\n");
    // Both items are still ticked in the session, so this run unticks them. The file no longer has
    // an Archivovat key, and the write has to add it with 0.
    ASSERT_TRUE(run("TiskTiraz"));
    ASSERT_TRUE(run("VyzvaArchivace"));
    EXPECT_FALSE(ticked("TiskTiraz"));
    EXPECT_FALSE(ticked("VyzvaArchivace"));
    EXPECT_EQ(iniValue("TiskTiraze"), "0");
    EXPECT_EQ(iniValue("Archivovat"), "0");
}

TEST_F(SettingsMenuTest, CopyCountsReplaceTheirPartOfPrintCopies) {
    writeIni("[settings]\r\nkopie=203\r\n");
    // Two numbers share one value: the hundreds are the copies of invoices and the units those of
    // delivery notes, so 203 means two and three.
    s.Workstation.PrintCopies = 203;
    // The typed text and the button are captured by value, because the inner callback runs later,
    // when the form opens.
    const auto answer = [this](const QString& typed, const char* button) {
        AnswerNextModal(t.ui(), [typed, button](FormDriver& d) {
            d.child<TFnpNumericEdit>("pocet")->setText(typed);
            d.click(button);
        });
    };
    struct Case {
        const char* item;
        QString typed;
        const char* button;
        // The whole of PrintCopies after the case. The cases build on one another, 203 to 204 to
        // 104, so their order matters.
        int copies;
    } cases[] = {
        {"miKopieDL", "4", "Button1", 204},  // delivery notes: the units
        {"miKopieFA", "1", "Button1", 104},  // invoices: the hundreds
        {"miKopieDL", "0", "Button1", 104},  // no copies at all is no answer
        {"miKopieFA", "5", "Button2", 104},  // Storno
    };
    for (const Case& c : cases) {
        // Emptying the key first makes sure that the number read below was written by this run.
        writeIni("[settings]\r\nkopie=\r\n");
        answer(c.typed, c.button);
        ASSERT_TRUE(run(c.item));
        EXPECT_EQ(s.Workstation.PrintCopies, c.copies) << c.item << " " << c.typed.toStdString();
        // Written also after a cancel.
        EXPECT_EQ(iniValue("kopie"), QString::number(c.copies)) << c.item;
    }
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
}

TEST_F(SettingsMenuTest, LabelTemplateIsStoredByItsFileNameAlone) {
    writeIni("[settings]\r\nStitky=stare.rtf\r\n");
    // The chosen path lies in a subfolder of the templates; the ini file must get the last part
    // alone.
    t.ui().fileNames.push_back(t.paths().templatesFolder() + "Stitky/stitky 3x8.rtf");
    ASSERT_TRUE(run("SablonaStitku"));
    EXPECT_EQ(iniValue("Stitky"), "stitky 3x8.rtf");

    // A cancelled choice keeps the template stored before.
    t.ui().fileNames.push_back(std::nullopt);
    ASSERT_TRUE(run("SablonaStitku"));
    EXPECT_EQ(iniValue("Stitky"), "stitky 3x8.rtf");
}

TEST_F(SettingsMenuTest, SwitchesThatGovernTheMenusAndLayouts) {
    ASSERT_TRUE(run("UzivSklad"));
    EXPECT_EQ(services.calls, QStringList{"applyUserRights"});
    services.calls.clear();

    // Turning the column order off stores the layouts while the option still allows it.
    s.Settings.ConfigBits = 256;
    update("binsets = 256");
    bool orderAllowedWhileStoring = false;
    // Reads the option at the moment of the call. 256 is bit 8; if the command cleared it before
    // storing the layouts, this would record false.
    services.onStorePanelLayouts = [&] { orderAllowedWhileStoring = s.Settings.configBit(8); };
    ASSERT_TRUE(run("miRazeni"));
    EXPECT_EQ(services.calls, QStringList{"storePanelLayouts"});
    EXPECT_TRUE(orderAllowedWhileStoring);
    EXPECT_FALSE(s.Settings.configBit(8));
    services.calls.clear();
    // Turning the order on again must not store the layouts.
    ASSERT_TRUE(run("miRazeni"));
    EXPECT_TRUE(services.calls.isEmpty());
}

}  // namespace
}  // namespace karmo
