/*
 * Follows owners from their database rows to the three outputs of the mailing list. An owner's
 * record is turned into a six-line address, addresses become entries of a stored list, and the
 * entries end in a text file, in mail dialogs or on printed labels. The tests go through the list
 * class alone, through the panel beside the owner list, and through the mail and label functions.
 * They share a fixture whose test database also records messages and holds a queue of answers for
 * modal dialogs, which has to be filled before the call that opens the dialog.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

#include "clients/mailing_list.h"
#include "clients/owners_list.h"
#include "core/grid/numeric_edit.h"
#include "core/mail/mail_message_dialog.h"
#include "core/routines/text_codec.h"
#include "core/settings/ini_file.h"
#include "testing/form_driver.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

class MailingListTest : public ::testing::Test {
  protected:
    // Only surname, e-mail and title are set here, so the first name, street and town in the
    // expected addresses come from the row builder's defaults. A null postal leaves the column as
    // the builder wrote it, which differs from passing blank text.
    int owner(const char* surname, const char* email = "", const char* postal = nullptr,
              const char* title = "") {
        NewOwner o;
        o.surname = QString::fromUtf8(surname);
        o.email = QString::fromUtf8(email);
        o.title = QString::fromUtf8(title);
        const int id = AddOwner(t.session(), o);
        if (postal) {
            EXPECT_TRUE(t.db().execute(Sql("UPDATE majitel SET postadr = :p WHERE id = :id")
                                           .bind("p", QString::fromUtf8(postal))
                                           .bind("id", id)));
        }
        return id;
    }
    // An id without a row gives an empty record.
    QSqlRecord row(int id) {
        return t.db()
            .selectFirst(Sql("SELECT * FROM majitel WHERE id = :id").bind("id", id))
            ->value_or(QSqlRecord());
    }
    static QStringList firstLines(const QList<MailingEntry>& entries) {
        QStringList lines;
        for (const MailingEntry& e : entries)
            lines.append(e.address.lines[0]);
        return lines;
    }

    TestDatabase t;
};

TEST_F(MailingListTest, AnOwnersAddressComesFromHisPostalAddressOrHisNameAndAddress) {
    struct Case {
        const char* postal;
        const char* title;
        QStringList lines;
    };
    // The postal text is cut at the bars and brought to exactly six lines: one part is padded with
    // five empty lines, and of eight parts the last two are dropped. Spaces around a part stay, as
    // in " P.O.Box 5 ", but a text of spaces alone counts as no postal address and falls back to
    // name and address.
    const Case cases[] = {
        {"Firma s.r.o.| P.O.Box 5 |602 00 Brno",
         "",
         {"Firma s.r.o.", " P.O.Box 5 ", "602 00 Brno", "", "", ""}},
        {"Jen jeden řádek", "", {"Jen jeden řádek", "", "", "", "", ""}},
        {"1|2|3|4|5|6|7|8", "", {"1", "2", "3", "4", "5", "6"}},
        {"   ", "", {"Jan Novák", "Dlouhá 12", "602 00 Brno", "", "", ""}},
        {nullptr, "Ing.", {"Ing. Jan Novák", "Dlouhá 12", "602 00 Brno", "", "", ""}},
    };
    for (const Case& c : cases) {
        const MailingAddress address =
            MailingAddressOf(row(owner("Novák", "jan@example.cz", c.postal, c.title)));
        EXPECT_EQ(address.lines, c.lines) << (c.postal ? c.postal : "none");
        EXPECT_EQ(address.email, "jan@example.cz");
    }
    MailingAddress address;
    // The gaps sit between filled lines to show that empty ones are skipped when joining and leave
    // no doubled commas.
    address.lines = {"Jan Novák", "", "Dlouhá 12", "", "602 00 Brno", ""};
    EXPECT_EQ(MailingNameText(address), "Jan Novák, Dlouhá 12, 602 00 Brno");
}

TEST_F(MailingListTest, TheLocalTableKeepsValuesAsDataAndRemovesByEntry) {
    MailingAddress quoted;
    // The second line contains a quote, comma and quote in a row, which would shift the fields if
    // values were pasted into quoted text.
    quoted.lines = {"O\"Brien 'Jana'", "a\", \"b", "", "", "", ""};
    quoted.email = "x\"@example.cz";
    MailingAddress same = quoted;
    // Same lines but no e-mail, so the surviving entry can be told apart by more than its id.
    same.email.clear();
    {
        MailingList list(t.session());
        ASSERT_TRUE(list.clear());
        const auto first = list.add(quoted);
        const auto second = list.add(same);
        ASSERT_TRUE(first && second);
        // Two entries with the same first line: only the chosen one goes.
        ASSERT_TRUE(list.remove(*first));
        const auto entries = list.entries();
        ASSERT_TRUE(entries);
        ASSERT_EQ(entries->size(), 1);
        EXPECT_EQ(entries->first().id, *second);
        EXPECT_EQ(entries->first().address.lines, quoted.lines);
        EXPECT_TRUE(entries->first().address.email.isEmpty());
    }
    // The list outlasts the window and the program run.
    MailingList again(t.session());
    // Nothing cleared the list in between, so the one remaining entry must come from storage and
    // not from the first object.
    EXPECT_EQ(again.entries()->size(), 1);
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST_F(MailingListTest, ThePanelBesideTheOwnerListCollectsOwnersAndExportsThem) {
    for (const char* surname : {"Adámek", "Beran", "Cibulka", "Dvořák", "Eliáš"})
        owner(surname);
    {
        // A leftover entry makes the later check for an empty panel meaningful: without it the
        // list would be empty even if showing the panel cleared nothing.
        MailingList earlier(t.session());
        MailingAddress left;
        left.lines = {"Zbylý z minula", "", "", "", "", ""};
        ASSERT_TRUE(earlier.add(left));
    }
    TfMajitele owners(t.session());
    owners.FormShow();
    owners.show();
    auto* panel = owners.findChild<MailingListPanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isHidden());
    auto action = [&owners](const char* name) { return owners.findChild<QAction*>(name); };
    EXPECT_FALSE(action("miDoSeznamu")->isEnabled());

    // Showing the panel starts an empty list.
    action("miSeznam")->trigger();
    EXPECT_FALSE(panel->isHidden());
    EXPECT_TRUE(action("miDoSeznamu")->isEnabled());
    EXPECT_TRUE(panel->entries().isEmpty());
    EXPECT_GE(owners.width(), 900);

    // Insert three times: three consecutive owners; a double click adds the same owner again.
    owners.setCurrentRow(0);
    for (int i = 0; i < 3; ++i)
        action("miDoSeznamu")->trigger();
    EXPECT_EQ(owners.currentRow(), 3);
    // The position is in viewport coordinates because the mouse event is sent to the viewport, not
    // to the grid itself.
    const QPoint cell = owners.grid()->visualRect(owners.grid()->model()->index(3, 0)).center();
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, cell, owners.grid()->viewport()->mapToGlobal(cell),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(owners.grid()->viewport(), &doubleClick);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return adds the current owner just as the double click did, and neither moves the row. Three
    // inserts, one double click and one Return make the five entries below, with Dvořák twice.
    QCoreApplication::sendEvent(owners.grid(), &enter);
    EXPECT_EQ(owners.currentRow(), 3);
    EXPECT_EQ(firstLines(panel->entries()),
              (QStringList{"Jan Adámek", "Jan Beran", "Jan Cibulka", "Jan Dvořák", "Jan Dvořák"}));
    EXPECT_EQ(panel->findChild<QLabel*>("Pocet")->text(), "5");

    // Delete takes the current entry and moves to the one that followed, or to the last.
    panel->setCurrentEntry(1);
    panel->findChild<QAction*>("miSmazat")->trigger();
    EXPECT_EQ(firstLines(panel->entries()),
              (QStringList{"Jan Adámek", "Jan Cibulka", "Jan Dvořák", "Jan Dvořák"}));
    EXPECT_EQ(panel->currentEntry(), 1);
    // Index 3 is the last of four, so nothing follows it and the current entry falls back to 2.
    panel->setCurrentEntry(3);
    panel->miSmazatClick();
    EXPECT_EQ(panel->currentEntry(), 2);

    // All owners of the list as it is filtered.
    ASSERT_TRUE(owners.applyFilter({{"PRIJMENI", "like", QString("E%"), "s", "E"}}));
    action("miVseDoSeznamu")->trigger();
    EXPECT_EQ(firstLines(panel->entries()),
              (QStringList{"Jan Adámek", "Jan Cibulka", "Jan Dvořák", "Jan Eliáš"}));

    FormDriver d(owners);
    d.click("ExpBtn");
    // A title, a blank line, then one line per entry with its filled address lines joined by
    // commas. The file is compared as bytes, which fixes the code page, the CRLF line ends and the
    // one after the last line.
    const QStringList expected = {"V Y B R A N Ý  S E Z N A M  Z  K A R T O T É K Y",
                                  "",
                                  "Jan Adámek, Dlouhá 12, 602 00 Brno",
                                  "Jan Cibulka, Dlouhá 12, 602 00 Brno",
                                  "Jan Dvořák, Dlouhá 12, 602 00 Brno",
                                  "Jan Eliáš, Dlouhá 12, 602 00 Brno"};
    EXPECT_EQ(testing::ReadAll(t.paths().tempFolder() + "sestava.txt"),
              EncodeCp1250(expected.join("\r\n") + "\r\n"));
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"Seznam byl uložen do souboru " +
                                                 QDir::toNativeSeparators(t.home() + "/temp/sestava.txt")});

    // A clicked title moves its column to the front; the entries stay in their order.
    QHeaderView* titles = panel->grid()->horizontalHeader();
    // The signal is emitted directly, so no mouse position is needed. Section 6 goes to visual
    // place 0 and section 0 is pushed to 1, while the logical indexes stay as they were.
    Q_EMIT titles->sectionClicked(6);
    EXPECT_EQ(titles->visualIndex(6), 0);
    EXPECT_EQ(titles->visualIndex(0), 1);
    EXPECT_EQ(firstLines(panel->entries()),
              (QStringList{"Jan Adámek", "Jan Cibulka", "Jan Dvořák", "Jan Eliáš"}));

    // Closing and showing again empties it.
    panel->findChild<QAction*>("miZavrit")->trigger();
    EXPECT_TRUE(panel->isHidden());
    action("miSeznam")->trigger();
    EXPECT_TRUE(panel->entries().isEmpty());
}

// The panel watches the owner grid for as long as both live; while the register is torn down its
// grid still sends events (hidden, children removed), and the sanitizer run catches a watcher that
// then looks at the register.
TEST_F(MailingListTest, TheRegisterGoesWithItsPanelShownClosedOrOpen) {
    owner("Adámek");
    for (const bool closed : {true, false}) {
        // Allocated by hand so that the moment of destruction is the explicit delete, once after
        // closing and once with the panel still open.
        auto* owners = new TfMajitele(t.session());
        owners->FormShow();
        owners->show();
        owners->findChild<QAction*>("miSeznam")->trigger();
        ASSERT_TRUE(owners->findChild<MailingListPanel*>()->isVisible());
        if (closed) {
            // The driver lives in its own block, so it is gone before the form it refers to is
            // deleted.
            FormDriver d(*owners);
            d.click("ZpetBtn");
            EXPECT_TRUE(d.closed());
        }
        delete owners;
    }
}

TEST_F(MailingListTest, OneMailPerAddressCountsEveryEntry) {
    const char* emails[] = {"a@example.cz", "", "c@example.cz", "d@example.cz", ""};
    const char* surnames[] = {"Adámek", "Beran", "Cibulka", "Dvořák", "Eliáš"};
    MailingList list(t.session());
    ASSERT_TRUE(list.clear());
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(list.add(MailingAddressOf(row(owner(surnames[i], emails[i])))));
    QStringList shown;
    // One answer for each of the three entries with an e-mail. The two without one open no dialog
    // but still count in the numbering, hence 1/5, 3/5 and 4/5.
    for (int i = 0; i < 3; ++i) {
        t.ui().modalRuns.push_back([&shown](QDialog& dialog) {
            // Casting to a reference throws if another kind of dialog opens, so a wrong dialog
            // cannot pass unnoticed.
            auto& mail = dynamic_cast<TfMailMsg&>(dialog);
            shown.append(mail.CounterText + u' ' + dialog.findChild<QLineEdit*>("Edit1")->text() + u' ' +
                         mail.ClientText + u'|' + mail.AnimalText);
            return int(QDialog::Rejected);
        });
    }
    // The result counts the addresses offered: it is 3 although every dialog was rejected.
    EXPECT_EQ(SendMailingListMail(t.session(), *list.entries(), nullptr), 3);
    EXPECT_EQ(shown, (QStringList{"1/5 a@example.cz Jan Adámek, Dlouhá 12, 602 00 Brno|",
                                  "3/5 c@example.cz Jan Cibulka, Dlouhá 12, 602 00 Brno|",
                                  "4/5 d@example.cz Jan Dvořák, Dlouhá 12, 602 00 Brno|"}));
    EXPECT_TRUE(t.ui().modalRuns.empty());
}

TEST_F(MailingListTest, LabelsHaveSixLinesFromTheChosenFirstLabel) {
    QString text;
    // One template row per label, with six placeholders separated by slashes, so an unfilled label
    // reads as five bare slashes. The number has at least two digits: slot 1 gives "<stitek01a>"
    // and slot 100 gives "<stitek100a>".
    for (int slot = 1; slot <= 100; ++slot)
        text += QString("<stitek%1a>/<stitek%1b>/<stitek%1c>/<stitek%1d>/<stitek%1e>/<stitek%1f>\n")
                    .arg(slot, 2, 10, QChar('0'));
    QDir().mkpath(t.paths().templatesFolder() + "Stitky");
    ASSERT_TRUE(testing::WriteAll(t.paths().templatesFolder() + "Stitky/adresy.rtf", text.toUtf8()));
    ASSERT_TRUE(IniFile(t.paths().iniFile()).writeString("settings", "Stitky", "adresy.rtf"));

    QList<MailingEntry> entries;
    // The second address starts with a space, which the printed row B1/B2 no longer has.
    for (const char* postal : {"A1|A2|A3|A4|A5|A6", " B1|B2", "C1|C2|C3"}) {
        MailingEntry e;
        e.address.lines = QString(postal).split('|');
        // Entries built by hand must get the six lines that an address made from an owner's row
        // has.
        while (e.address.lines.size() < 6)
            e.address.lines.append(QString());
        entries.append(e);
    }
    t.ui().modalRuns.push_back([](QDialog& d) {
        // Starting at label 2 leaves the first one blank, so the three entries land in rows[1] to
        // rows[3] and rows[4] is blank again.
        d.findChild<TFnpNumericEdit*>("pocet")->setValue(2);
        d.findChild<QPushButton*>("Button1")->click();
        return d.result();
    });
    ASSERT_TRUE(PrintMailingLabels(t.session(), entries));
    const QStringList rows =
        QString::fromUtf8(testing::ReadAll(t.paths().tempFolder() + "sestava.rtf")).split("\r\n");
    EXPECT_EQ(rows[0], "/////");
    EXPECT_EQ(rows[1], "A1/A2/A3/A4/A5/A6");
    EXPECT_EQ(rows[2], "B1/B2////");
    EXPECT_EQ(rows[3], "C1/C2/C3///");
    EXPECT_EQ(rows[4], "/////");
    // Index 99 is slot 100, which shows that the three-digit placeholders are emptied too.
    EXPECT_EQ(rows[99], "/////");
}

}  // namespace
}  // namespace karmo
