#include <gtest/gtest.h>

#include <QDir>
#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "stock/movements/movement_journal.h"
#include "stock/tests/stock_test_support.h"
#include "testing/form_driver.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using stocktest::AnswerPeriod;
using stocktest::Movement;
using stocktest::SheetRows;
using stocktest::StockRegisterTest;
using testing::AnswerNextModal;
using testing::FormDriver;

QDateTime movedAt(int day, int month, int hour, int minute = 0) {
    return QDateTime(QDate(2026, month, day), QTime(hour, minute));
}

// The bytes of a text report of these lines.
QByteArray journalReportBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += (line + QStringLiteral("\r\n")).toUtf8();
    return bytes;
}

class MovementJournalTest : public StockRegisterTest {
  protected:
    void SetUp() override {
        StockRegisterTest::SetUp();
        s.CurrentUser.PracticeName = "Veterina Brno";
        user = value("SELECT jmeno FROM users WHERE id = :id", s.CurrentUser.UserId).toString();
        // Two cards of one name and a third card; a row of another store and one after March.
        amoxicilin1 = card({.name = "Amoxicilin", .package = "tbl", .stock = 3.5});
        amoxicilin2 = card({.name = "Amoxicilin", .package = "tbl", .stock = 10});
        betadine = card({.name = "Betadine", .package = "lahev", .stock = 4});
        journal({.card = amoxicilin1,
                 .at = movedAt(1, 3, 8),
                 .kind = 0,
                 .change = 5,
                 .price = 10,
                 .item = "Amoxicilin",
                 .note = "manuální založení"});
        journal({.card = amoxicilin2,
                 .at = movedAt(2, 3, 9, 15),
                 .kind = 2,
                 .change = 10,
                 .price = 10.5,
                 .item = "Amoxicilin",
                 .document = "DL-1",
                 .note = "příjem",
                 .related = movedAt(1, 3, 12)});
        journal({.card = amoxicilin1,
                 .at = movedAt(3, 3, 10),
                 .kind = 10,
                 .previous = 5,
                 .change = -1.5,
                 .price = 12,
                 .item = "Amoxicilin",
                 .document = "P00000012"});
        journal({.card = betadine,
                 .at = movedAt(4, 3, 11, 30),
                 .kind = 21,
                 .previous = 3,
                 .change = 1,
                 .price = 4,
                 .item = "Betadine",
                 .writeOff = 0});
        journal({.store = 1,
                 .card = amoxicilin1,
                 .at = movedAt(5, 3, 8),
                 .kind = 2,
                 .change = 7,
                 .item = "Amoxicilin"});
        journal({.card = amoxicilin1,
                 .at = movedAt(1, 4, 0),
                 .kind = 10,
                 .previous = 3.5,
                 .change = -1,
                 .item = "Amoxicilin"});
    }
    QString line(int card, const QString& when, const QString& amounts, const QString& rest) {
        return QString::asprintf("%9d", card) + " " + when + " " + amounts + rest;
    }
    QString path() { return t.paths().tempFolder() + "sestava.txt"; }

    QString user;
    int amoxicilin1 = 0;
    int amoxicilin2 = 0;
    int betadine = 0;
};

const QString kHeader1 =
    " karta    datum změny      pův.stav      změna   pohyb    doklad    odp       uživatel       datum "
    "relace     poznámka";
const QString kHeaderAll =
    "  karta   datum změny      pův.stav      změna   pohyb    doklad    odp       uživatel       "
    "datum relace     poznámka";
const QString kSeparatorLine =
    "---------+----------------+----------+----------+-----+------------+---+---------------"
    "-----+----------------+--------->";

// Both text reports, byte for byte: the one card lists every card of its name card by card and
// sums them; all cards go item by item (a kind above 20 too); an empty period keeps the frame.
TEST_F(MovementJournalTest, TheTextReportsListTheJournalOfThePeriod) {
    const QString u = user.leftJustified(20, ' ');
    const QStringList amoxicilinRows{
        line(amoxicilin1, "01.03.2026 08:00", "      0,00       5,00",
             "   0   " + QString(12, ' ') + "  1  " + u + " 01.03.2026 08:00 manuální založení"),
        line(amoxicilin1, "03.03.2026 10:00", "      5,00      -1,50",
             "  10   P00000012     1  " + u + " 03.03.2026 10:00 "),
        line(amoxicilin2, "02.03.2026 09:15", "      0,00      10,00",
             "   2   DL-1          1  " + u + " 01.03.2026 12:00 příjem")};
    const QStringList legend = MovementLegendLines();
    ASSERT_EQ(legend.size(), 22);
    EXPECT_EQ(legend.first(), "pohyby: 0: vytvoření nebo inicializace skladové karty (datum inicializace)");

    ASSERT_TRUE(ExportCardMovements(s, "sklad", "Amoxicilin", "tbl", QDate(2026, 3, 1), QDate(2026, 3, 31)));
    EXPECT_EQ(testing::ReadAll(path()),
              journalReportBytes(
                  QStringList{"Veterina Brno", "", "Pohyby na skladové kartě Amoxicilin na skladě sklad 0",
                              "za období: 01.03.2026 - 31.03.2026", "", kHeader1, kSeparatorLine} +
                  amoxicilinRows +
                  QStringList{QString(119, '-') + ">", "Celkem pohyby na kartě Amoxicilin",
                              "na skladě sklad 0: 13,50 tbl", ""} +
                  legend));
    EXPECT_EQ(ui().messageTexts(),
              QStringList{"Seznam pohybů byl uložen do souboru " + QDir::toNativeSeparators(path())});
    EXPECT_EQ(ui().openedFiles, QStringList{path()});

    ASSERT_TRUE(ExportStoreMovements(s, "sklad", QDate(2026, 3, 1), QDate(2026, 3, 31)));
    EXPECT_EQ(testing::ReadAll(path()),
              journalReportBytes(
                  QStringList{"Veterina Brno", "",
                              "Pohyby na skladových kartách za období: 01.03.2026 - 31.03.2026", "",
                              kHeaderAll, kSeparatorLine, "Amoxicilin"} +
                  amoxicilinRows +
                  QStringList{"", "Betadine",
                              line(betadine, "04.03.2026 11:30", "      3,00       1,00",
                                   "  21   " + QString(12, ' ') + "  0  " + u + " 04.03.2026 11:30 "),
                              QString(119, '-') + ">", ""} +
                  legend));

    // A period without movements.
    const auto empty =
        CardMovementReportLines(s, "sklad", "Amoxicilin", "tbl", QDate(2026, 2, 1), QDate(2026, 2, 28));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->mid(5, 6),
              (QStringList{kHeader1, kSeparatorLine, QString(119, '-') + ">",
                           "Celkem pohyby na kartě Amoxicilin", "na skladě sklad 0: 0,00 tbl", ""}));
}

// The summary adds each card's movements of the period by group of kinds, quantity and value; a
// kind above 20 counts in no group.
TEST_F(MovementJournalTest, TheSummaryAddsUpEachCardByGroupOfKinds) {
    journal({.card = amoxicilin1,
             .at = movedAt(6, 3, 8),
             .kind = 5,
             .previous = 3.5,
             .change = 2,
             .price = 12,
             .item = "Amoxicilin"});
    journal({.card = amoxicilin1,
             .at = movedAt(6, 3, 9),
             .kind = 14,
             .previous = 5.5,
             .change = -1,
             .price = 10,
             .item = "Amoxicilin"});
    journal({.card = amoxicilin1,
             .at = movedAt(6, 3, 10),
             .kind = 17,
             .previous = 4.5,
             .change = 3,
             .price = 10,
             .item = "Amoxicilin"});
    journal({.card = amoxicilin1,
             .at = movedAt(6, 3, 11),
             .kind = 3,
             .previous = 7.5,
             .change = -0.5,
             .price = 10,
             .item = "Amoxicilin"});
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    TfSklad& w = shown();
    w.contextMenu()->findChild<QAction*>("SumarizacePohybu")->trigger();
    ASSERT_EQ(ui().openedFiles.size(), 1);
    EXPECT_EQ(SheetRows(ui().openedFiles.first()),
              (QList<QStringList>{{"Sumarizace pohybů za období 01.03.2026 - 31.03.2026"},
                                  {"Položka", "Prodeje", "Prodeje", "Nákupy", "Nákupy", "Převody", "Převody",
                                   "Odpisy", "Odpisy", "Opravy", "Opravy"},
                                  {"", "ks", "cena", "ks", "cena", "ks", "cena", "ks", "cena", "ks", "cena"},
                                  {"Amoxicilin", "0.5", "6", "5", "50", "3", "30", "-1", "-10", "-0.5", "-5"},
                                  {"Amoxicilin", "0", "0", "10", "105", "0", "0", "0", "0", "0", "0"},
                                  {"Betadine", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}}));

    // Without movements in the period only the headings.
    AnswerPeriod(ui(), "01.02.2026", "28.02.2026");
    w.SumarizacePohybuClick();
    EXPECT_EQ(SheetRows(ui().openedFiles.last()).size(), 3);
}

// Each initialisation deletes the journal up to the day and opens it again with the level the
// card had: from the card when nothing is left, from the oldest remaining row otherwise, not at
// all when a kind-0 row opens it. A card of a habit-forming substance keeps its whole journal.
TEST_F(MovementJournalTest, InitialisationsOpenTheJournalWithTheLevelOfTheDay) {
    const QDate day(2026, 3, 2);
    // Betadine: nothing left after 2 March, so the card's level opens it.
    EXPECT_EQ(InitialiseCardJournal(s, "sklad", betadine, QDate(2026, 3, 31)), JournalInitialisation::Done);
    EXPECT_EQ(movements(betadine), (QList<Movement>{{0, "Betadine", 4, 0, "INICIALIZACE"}}));
    EXPECT_EQ(value("SELECT datum FROM pohyby WHERE idsklad = :id AND sklad = 0", betadine).toDateTime(),
              QDateTime(QDate(2026, 4, 1), QTime(0, 0)));

    // Amoxicilin 1: its sale of 3 March remains and opens it with the level before it.
    EXPECT_EQ(InitialiseCardJournal(s, "sklad", amoxicilin1, day), JournalInitialisation::Done);
    EXPECT_EQ(movements(amoxicilin1), (QList<Movement>{{10, "Amoxicilin", 5, -1.5, ""},
                                                       {10, "Amoxicilin", 3.5, -1, ""},
                                                       {0, "Amoxicilin", 5, 0, "INICIALIZACE"}}));
    // … and a second initialisation finds the journal opened.
    EXPECT_EQ(InitialiseCardJournal(s, "sklad", amoxicilin1, day), JournalInitialisation::Done);
    EXPECT_EQ(movements(amoxicilin1).size(), 3);
    // The other store's row of the same card id stays.
    EXPECT_EQ(movements(amoxicilin1, 1).size(), 1);

    // A habit-forming card is refused alone and kept by the store-wide run.
    ASSERT_TRUE(db().execute(Sql("UPDATE sklad SET navyk = 1 WHERE id = :id").bind("id", amoxicilin2)));
    EXPECT_EQ(InitialiseCardJournal(s, "sklad", amoxicilin2, day), JournalInitialisation::HabitForming);
    ASSERT_TRUE(InitialiseStoreJournal(s, "sklad", QDate(2026, 3, 3)));
    EXPECT_EQ(movements(amoxicilin2), (QList<Movement>{{2, "Amoxicilin", 0, 10, "příjem"}}));
    EXPECT_EQ(movements(amoxicilin1),
              (QList<Movement>{{10, "Amoxicilin", 3.5, -1, ""}, {0, "Amoxicilin", 3.5, 0, "INICIALIZACE"}}));
    EXPECT_EQ(movements(betadine), (QList<Movement>{{0, "Betadine", 4, 0, "INICIALIZACE"}}));
    EXPECT_EQ(movements(amoxicilin1, 1).size(), 1);
}

// From the register: the question, the day preset to 31 December of the year 800 days back, and
// the message; the store-wide run's message; a store-wide run that fails changes nothing.
TEST_F(MovementJournalTest, TheRegisterAsksTheDayAndReports) {
    t.clock().set(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    EXPECT_EQ(InitialisationDayPreset(QDate(2026, 3, 15)), QDate(2024, 12, 31));
    EXPECT_EQ(InitialisationDayPreset(QDate(2026, 3, 10)), QDate(2023, 12, 31));
    TfSklad& w = shown();
    FormDriver d(w);
    d.selectRow("DBGrid1", 2);  // Betadine
    ASSERT_EQ(current(), "Betadine");
    ui().answers = {Answer::Yes};
    QString preset;
    AnswerNextModal(ui(), [&](FormDriver& date) {
        preset = date.child<QLineEdit>("Datum")->text() + " " + date.child<QLineEdit>("cas")->text();
        EXPECT_EQ(date.form().windowTitle(), "Smazat do");
        date.type("Datum", "31.03.2026");
        date.click("OKBtn");
    });
    w.contextMenu()->findChild<QAction*>("InicializacePohybu0")->trigger();
    EXPECT_EQ(preset, "31.12.2024 23:59");
    EXPECT_EQ(ui().questions.size(), 1);
    EXPECT_TRUE(
        ui().questions.first().endsWith("Chcete opravdu inicializovat pohyby na vybrané skladové kartě?"));
    EXPECT_EQ(ui().lastMessage(), "Inicializace skladové karty byla provedena.");
    EXPECT_EQ(movements(betadine), (QList<Movement>{{0, "Betadine", 4, 0, "INICIALIZACE"}}));

    // Answered No: nothing is asked further.
    ui().answers = {Answer::No};
    w.InicializacePohybu1Click();
    EXPECT_EQ(movements(amoxicilin1).size(), 3);

    ASSERT_TRUE(db().execute(
        Sql("ALTER TABLE pohyby ADD CONSTRAINT pohyby_bez_otevreni CHECK (pozn <> 'INICIALIZACE')")));
    ui().answers = {Answer::Yes};
    AnswerNextModal(ui(), [](FormDriver& date) {
        date.type("Datum", "31.03.2026");
        date.click("OKBtn");
    });
    w.InicializacePohybu1Click();
    EXPECT_NE(ui().lastMessage(), "Inicializace skladových karet byla provedena.");
    EXPECT_EQ(movements(amoxicilin1).size(), 3);
    EXPECT_EQ(movements(amoxicilin2).size(), 1);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

}  // namespace
}  // namespace karmo
