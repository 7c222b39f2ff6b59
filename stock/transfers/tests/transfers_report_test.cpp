/*
 * Checks the list of stock movements to and from outside stores, first as exact text and then
 * through the menu commands. The first test writes journal rows straight into the database, asks
 * for the lines of a period and compares them whole, so column widths, blank lines and order all
 * count. The second runs commands by name from a registry, with the answers to their windows and
 * dialogs queued beforehand. Both build on the shared fixture, whose session, database and
 * recorded user interface each test reads back.
 */
#include <gtest/gtest.h>

#include "core/plugin/commands.h"
#include "stock/transfers/tests/transfer_support.h"
#include "stock/transfers/transfers_report.h"

namespace karmo {
namespace {

using transfertest::TransferTest;

// The movements to and from outside stores of the period, by store, time and item; one transfer's
// lines together, an empty line before the next transfer; other kinds and other days left out.
TEST_F(TransferTest, TheListOfTransfersGroupsByTransfer) {
    s.CurrentUser.PracticeName = "Veterina Bílá Hora";
    const QDateTime saved(QDate(2026, 1, 10), QTime(9, 0, 5));
    const QDateTime loaded(QDate(2026, 1, 12), QTime(14, 20, 0));
    journal({.store = 0,
             .card = 5,
             .at = saved,
             .kind = 19,
             .previous = 10,
             .change = -3,
             .price = 4.5,
             .item = "Betadine",
             .note = "B1"});
    // Written one second after the Betadine row but related to `saved`: the list shows 09:00:05
    // rather than this row's own 09:00:06, and no empty line parts the two.
    journal({.store = 0,
             .card = 7,
             .at = saved.addSecs(1),
             .kind = 19,
             .previous = 2,
             .change = -2,
             .price = 12.25,
             .item = "Amoxicilin",
             .note = "A7",
             .related = saved});
    // The same card as the first row, so only the different time starts a new group. It falls at
    // 14:20 on the last day, which shows that the end date covers the day's hours.
    journal({.store = 0,
             .card = 5,
             .at = loaded,
             .kind = 19,
             .previous = 7,
             .change = 10,
             .price = 4,
             .item = "Betadine",
             .note = "B9"});
    // A fractional change must print as 1.5, and the empty note leaves the line ending in the
    // space after the price.
    journal({.store = 9,
             .card = 3,
             .at = loaded.addSecs(60),
             .kind = 19,
             .previous = 0,
             .change = 1.5,
             .price = 1,
             .item = "Obojek",
             .note = ""});
    // Same store, card and time as the Betadine row of 12 January, so the kind alone keeps it out.
    journal({.store = 0,
             .card = 5,
             .at = loaded,
             .kind = 14,
             .previous = 17,
             .change = -1,
             .price = 4,
             .item = "Betadine"});
    // Midnight is the first moment after the period, so a limit that included the start of the
    // next day would let this row in.
    journal({.store = 0,
             .card = 5,
             .at = QDateTime(QDate(2026, 1, 13), QTime(0, 0)),
             .kind = 19,
             .previous = 16,
             .change = -1,
             .price = 4,
             .item = "Betadine"});

    const auto lines = TransfersReportLines(s, QDate(2026, 1, 10), QDate(2026, 1, 12));
    ASSERT_TRUE(lines);
    EXPECT_EQ(
        *lines,
        QStringList(
            {"Veterina Bílá Hora", "", "Seznam převodů ze skladových karet z/na externí sklad",
             "za období 10.01.2026 - 12.01.2026", "",
             "Položka                                  datum               skl  karta ze stavu    změna "
             "jedn.cena šarže",
             "----------------------------------------+-------------------+---+------+--------+--------+"
             "---------+------>",
             "Betadine                                 10.01.2026 09:00:05  0       5       10       -3      "
             "4.50 B1",
             "Amoxicilin                               10.01.2026 09:00:05  0       7        2       -2     "
             "12.25 A7",
             "",
             "Betadine                                 12.01.2026 14:20:00  0       5        7       10      "
             "4.00 B9",
             "",
             "Obojek                                   12.01.2026 14:21:00  9       3        0      1.5      "
             "1.00 "}));

    // A period without transfers gives the heading alone.
    EXPECT_EQ(TransfersReportLines(s, QDate(2025, 1, 1), QDate(2025, 1, 31))->size(), 7);
}

}  // namespace
}  // namespace karmo

namespace karmo {
namespace {

using transfertest::TransferTest;

// The three items of "Převody" run their windows and the list.
TEST_F(TransferTest, TheTransferItemsOfTheStockMenuOpenTheirWindows) {
    CommandRegistry commands;
    commands.addRegistered();
    QStringList shown;
    // The answer is queued before the command runs, because a modal window holds up the test until
    // it is closed. Escape closes it.
    testing::AnswerNextModal(ui(), [&](testing::FormDriver& d) {
        shown << d.form().objectName() + " " + d.form().windowTitle();
        d.press(Qt::Key_Escape);
    });
    ASSERT_TRUE(commands.run("miPrevodka", c));
    ui().fileNames.push_back(std::nullopt);  // the file choice cancelled
    testing::AnswerNextModal(ui(), [&](testing::FormDriver& d) {
        shown << d.form().objectName() + " " + d.form().windowTitle();
        d.press(Qt::Key_Escape);
    });
    ASSERT_TRUE(commands.run("miPrevodkaIN", c));
    // Each handler adds its entry only when its window appears, so this also proves that the
    // second window opens although the file choice was cancelled.
    EXPECT_EQ(shown, QStringList({"fPrevodka Skladová převodka na externí sklad",
                                  "fPrevodIN Převodka z externího skladu"}));

    stocktest::AnswerPeriod(ui(), "1.1.2026", "31.1.2026");
    ASSERT_TRUE(commands.run("SeznamPrevodu", c));
    ASSERT_EQ(ui().openedFiles.size(), 1);
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join('\n').toStdString();
    // Catches dialogs that the test had not prepared an answer for.
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

}  // namespace
}  // namespace karmo
