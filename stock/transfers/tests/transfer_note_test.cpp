#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "stock/transfers/tests/transfer_support.h"
#include "stock/transfers/transfer_note.h"
#include "stock/transfers/transfer_note_window.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;
using transfertest::ReadOnlyFolder;
using transfertest::TransferTest;

const QString kShortage = "Na skladě již není dostatek zboží pro požadovaný převod.";

class TransferNoteTest : public TransferTest {
  protected:
    void SetUp() override {
        TransferTest::SetUp();
        betadine = cardIn("sklad", {.name = "Betadine", .stock = 10, .price = 4.5, .batch = "B1"});
        amoxicilin = cardIn("sklad1", {.name = "Amoxicilin", .stock = 4, .price = 2.25, .batch = "A7"}, 10);
    }
    // The files of the home folder (a temporary file left behind would show here).
    QStringList homeFiles() const {
        return QDir(t.home()).entryList({"*.db*", ".*.db*"}, QDir::Files | QDir::Hidden, QDir::Name);
    }
    // A note of 3 Betadine from store 0 and all 4 Amoxicilin from store 1.
    void noteOfTwoStores() {
        ASSERT_EQ(AddToTransferNote(s, "sklad", betadine, 3), TransferAddOutcome::Added);
        ASSERT_EQ(AddToTransferNote(s, "sklad1", amoxicilin, 4), TransferAddOutcome::Added);
    }
    int betadine = 0;
    int amoxicilin = 0;
};

// The amount is checked against the card, a card is on the note once, and each workstation has its
// own note.
TEST_F(TransferNoteTest, AddingRefusesNothingTooMuchAndACardTwice) {
    EXPECT_EQ(AddToTransferNote(s, "sklad", betadine, 0), TransferAddOutcome::NoAmount);
    EXPECT_EQ(AddToTransferNote(s, "sklad", betadine, 11), TransferAddOutcome::AboveLevel);
    EXPECT_EQ(AddToTransferNote(s, "sklad", betadine, 10), TransferAddOutcome::Added);
    EXPECT_EQ(AddToTransferNote(s, "sklad", betadine, 1), TransferAddOutcome::AlreadyOnNote);
    EXPECT_EQ(TransferAddMessage(TransferAddOutcome::AlreadyOnNote),
              "Zboží s tímto kódem je již v převodce!");
    EXPECT_EQ(TransferAddMessage(TransferAddOutcome::AboveLevel),
              "Nemůžete převést více, než je na skladové kartě!");
    EXPECT_TRUE(ui().messages.isEmpty());

    s.Workstation.ClientIp = "10.0.0.2";
    EXPECT_EQ(AddToTransferNote(s, "sklad1", amoxicilin, 1), TransferAddOutcome::Added);
    ASSERT_TRUE(ClearTransferNote(s));
    EXPECT_TRUE(TransferNoteLines(s)->isEmpty());
    s.Workstation.ClientIp = "10.0.0.1";
    EXPECT_EQ(*TransferNoteLines(s), (QList<TransferNoteLine>{{0, betadine, "Betadine", "", 10}}));
}

// "Uložit": both stores' cards lowered, journalled with one related date and the batch, and the file
// holding the lines by name; a file of the chosen name is replaced and no temporary file stays.
TEST_F(TransferNoteTest, SavingLowersTheCardsJournalsThemAndWritesTheFile) {
    noteOfTwoStores();
    testing::WriteAll(file("P202601151030.db"), "an older file of that name");

    const TransferNoteSave saved = SaveTransferNote(s, file("P202601151030.db"));
    ASSERT_EQ(saved.outcome, TransferNoteSave::Outcome::Saved);
    EXPECT_EQ(saved.message,
              "Objednávka byla uložena do souboru " + QDir::toNativeSeparators(file("P202601151030.db")));
    EXPECT_EQ(level(betadine), 7);
    EXPECT_EQ(level(amoxicilin, "sklad1"), 0);
    EXPECT_EQ(transferJournal(),
              QStringList({QString("Amoxicilin|1|%1|4|-4|2.25|A7|15.01.2026 10:30:15").arg(amoxicilin),
                           QString("Betadine|0|%1|10|-3|4.5|B1|15.01.2026 10:30:15").arg(betadine)}));
    QString error;
    const auto rows = ReadStockTransferFile(file("P202601151030.db"), &error);
    ASSERT_TRUE(rows) << error.toStdString();
    ASSERT_EQ(rows->size(), 2);
    EXPECT_EQ((*rows)[0].id, 1);
    EXPECT_EQ((*rows)[0].name, "Amoxicilin");
    EXPECT_EQ((*rows)[0].store, 1);
    EXPECT_EQ((*rows)[0].amount, 4);
    EXPECT_EQ((*rows)[0].delivered, 4);
    EXPECT_EQ((*rows)[0].unitsPerPackage, 10);
    EXPECT_EQ((*rows)[1].id, 2);
    EXPECT_EQ((*rows)[1].name, "Betadine");
    EXPECT_EQ((*rows)[1].cardId, betadine);
    EXPECT_EQ((*rows)[1].batch, "B1");
    EXPECT_EQ((*rows)[1].price, 4.5);
    EXPECT_EQ(homeFiles(), QStringList({"P202601151030.db"}));
    // The note stays until the window is opened again.
    EXPECT_EQ(TransferNoteLines(s)->size(), 2);
}

// A card lowered elsewhere after it was put on the note: the save names it and writes nothing. A
// statement failing on the second card rolls the first back too and leaves no file.
TEST_F(TransferNoteTest, AShortageOrAFailureLeavesNoFileAndNoChange) {
    noteOfTwoStores();
    ASSERT_TRUE(db().execute(Sql("UPDATE sklad SET stav = 2 WHERE id = :id").bind("id", betadine)));
    TransferNoteSave saved = SaveTransferNote(s, file("P.db"));
    EXPECT_EQ(saved.outcome, TransferNoteSave::Outcome::Shortage);
    EXPECT_EQ(saved.message, "Betadine\r\n" + kShortage);

    ASSERT_TRUE(db().execute(Sql("UPDATE sklad SET stav = 10 WHERE id = :id").bind("id", betadine)));
    QString error;
    ASSERT_TRUE(db().executeRaw("CREATE EXCEPTION injected_failure 'injected'", &error))
        << error.toStdString();
    ASSERT_TRUE(
        db().executeRaw("CREATE TRIGGER injected_failure FOR pohyby BEFORE INSERT AS BEGIN "
                        "IF (NEW.polozka = 'Betadine') THEN EXCEPTION injected_failure; END",
                        &error))
        << error.toStdString();
    saved = SaveTransferNote(s, file("P.db"));
    EXPECT_EQ(saved.outcome, TransferNoteSave::Outcome::Failed);
    EXPECT_TRUE(ui().lastMessage().contains("injected")) << ui().lastMessage().toStdString();

    EXPECT_EQ(level(betadine), 10);
    EXPECT_EQ(level(amoxicilin, "sklad1"), 4);
    EXPECT_TRUE(transferJournal().isEmpty());
    EXPECT_TRUE(homeFiles().isEmpty());
}

// A card without units per package (0 or none at all) could be lowered here but never loaded by the
// receiving store: the save refuses the note naming the card, and the cards, the journal and the
// file stay as they were.
TEST_F(TransferNoteTest, ALineWithoutUnitsPerPackageIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        QVariant units;
    };
    const Case cases[] = {{"no units", 0}, {"units missing", QVariant()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ClearTransferNote(s));
        ASSERT_TRUE(db().execute(
            Sql("UPDATE sklad1 SET pocjedn = :p WHERE id = :id").bind("p", c.units).bind("id", amoxicilin)));
        noteOfTwoStores();
        testing::WriteAll(file("P.db"), "a file of that name");

        const TransferNoteSave saved = SaveTransferNote(s, file("P.db"));
        EXPECT_EQ(saved.outcome, TransferNoteSave::Outcome::NoUnitsPerPackage);
        EXPECT_EQ(saved.message,
                  QString("Skladová karta Amoxicilin (sklad 1, karta č. %1) nemá zadaný počet jednotek v "
                          "balení. Převodku nelze uložit.\r\nOpravte kartu a vložte ji do převodky znovu.")
                      .arg(amoxicilin));
        EXPECT_EQ(level(betadine), 10);
        EXPECT_EQ(level(amoxicilin, "sklad1"), 4);
        EXPECT_TRUE(transferJournal().isEmpty());
        EXPECT_EQ(testing::ReadAll(file("P.db")), "a file of that name");
        EXPECT_EQ(homeFiles(), QStringList({"P.db"}));
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join('\n').toStdString();
    }

    // Once the card has them and is put on the note again, the note is saved.
    ASSERT_TRUE(db().execute(Sql("UPDATE sklad1 SET pocjedn = 10 WHERE id = :id").bind("id", amoxicilin)));
    ASSERT_TRUE(ClearTransferNote(s));
    noteOfTwoStores();
    EXPECT_EQ(SaveTransferNote(s, file("P.db")).outcome, TransferNoteSave::Outcome::Saved);
    EXPECT_EQ(level(amoxicilin, "sklad1"), 0);
}

// A program ended after a save committed but before its file took its name leaves the whole file
// under a hidden temporary name. The next opening of the window finishes it under its name and says
// so, once; the cards stay lowered once.
TEST_F(TransferNoteTest, AFileLeftUnderItsTemporaryNameIsFinishedAtTheNextOpening) {
    noteOfTwoStores();
    const QString path = file("P202601151030.db");
    SaveTransferNote(s, path, [] { return false; });
    EXPECT_EQ(level(betadine), 7);
    ASSERT_EQ(homeFiles().size(), 1);
    EXPECT_TRUE(homeFiles()[0].startsWith(".P202601151030.db.")) << homeFiles()[0].toStdString();

    t.clock().set(QDateTime(QDate(2026, 1, 15), QTime(11, 0)));
    TfPrevodka window(s);
    window.FormShow();
    EXPECT_EQ(ui().messageTexts(),
              QStringList({"Převodka uložená 15.01.2026 10:30:15 nebyla dokončena: její soubor zůstal pod "
                           "dočasným názvem. Nyní byl uložen do souboru " +
                           QDir::toNativeSeparators(path) + "."}));
    EXPECT_EQ(homeFiles(), QStringList({"P202601151030.db"}));
    QString error;
    const auto rows = ReadStockTransferFile(path, &error);
    ASSERT_TRUE(rows) << error.toStdString();
    ASSERT_EQ(rows->size(), 2);
    EXPECT_EQ((*rows)[1].name, "Betadine");
    EXPECT_EQ((*rows)[1].amount, 3);
    EXPECT_EQ(level(betadine), 7);
    EXPECT_EQ(transferJournal().size(), 2);

    TfPrevodka again(s);
    again.FormShow();
    EXPECT_EQ(ui().messages.size(), 1);
}

// Two programs on one workstation (two users of one terminal server, one address and host name):
// a save of one that has committed but not yet named its file is left to it by the other's
// opening; once that program has ended, the next opening on the workstation finishes it.
TEST_F(TransferNoteTest, AnUnfinishedFileOfAnotherRunningProgramIsLeftToIt) {
    Database otherConnection;
    ASSERT_TRUE(otherConnection.open(t.paths().dataFolder(), DatabaseLogin{}));
    Session other(otherConnection, ui(), t.clock(), t.paths());
    other.Workstation = s.Workstation;
    other.Settings = s.Settings;
    ASSERT_EQ(TransferNoteStation(other), TransferNoteStation(s));
    ASSERT_EQ(AddToTransferNote(other, "sklad", betadine, 3), TransferAddOutcome::Added);
    const QString path = file("P202601151030.db");
    SaveTransferNote(other, path, [] { return false; });
    ASSERT_EQ(homeFiles().size(), 1);
    const QStringList saving = homeFiles();

    TfPrevodka window(s);
    window.FormShow();
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join('\n').toStdString();
    EXPECT_EQ(homeFiles(), saving);

    otherConnection.close();
    FinishTransferFiles(s);
    EXPECT_EQ(ui().messageTexts(),
              QStringList({"Převodka uložená 15.01.2026 10:30:15 nebyla dokončena: její soubor zůstal pod "
                           "dočasným názvem. Nyní byl uložen do souboru " +
                           QDir::toNativeSeparators(path) + "."}));
    EXPECT_EQ(homeFiles(), QStringList({"P202601151030.db"}));
    EXPECT_EQ(level(betadine), 7);
}

// What a later opening finds of a file left under its temporary name: one renamed before the program
// ended is only cleared; one that is gone is named in a warning, once; one that cannot be renamed
// now is named in a warning and finished by an opening that can.
TEST_F(TransferNoteTest, AnUnfinishedFileRenamedGoneOrStuckIsClearedOrToldUntilFinished) {
    enum class Then { Renamed, Gone, Stuck };
    const std::pair<const char*, Then> cases[] = {
        {"renamed", Then::Renamed}, {"gone", Then::Gone}, {"stuck", Then::Stuck}};
    for (const auto& [what, then] : cases) {
        SCOPED_TRACE(what);
        ui().messages.clear();
        QDir(t.home()).mkdir(what);
        const QString path = file(QString("%1/P.db").arg(what));
        ASSERT_TRUE(ClearTransferNote(s));
        ASSERT_EQ(AddToTransferNote(s, "sklad", betadine, 1), TransferAddOutcome::Added);
        SaveTransferNote(s, path, [] { return false; });
        const QStringList left = QDir(file(what)).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(left.size(), 1);
        const QString temp = file(QString("%1/%2").arg(what, left[0]));
        QStringList told;
        switch (then) {
            case Then::Renamed:
                ASSERT_TRUE(QFile::rename(temp, path));
                break;
            case Then::Gone:
                ASSERT_TRUE(QFile::remove(temp));
                told << "Převodka uložená 15.01.2026 10:30:15 nebyla dokončena a její soubor " +
                            QDir::toNativeSeparators(temp) +
                            " nebyl nalezen. Zboží převodky již bylo ze skladu odepsáno.";
                break;
            case Then::Stuck: {
                ReadOnlyFolder readOnly(file(what));
                FinishTransferFiles(s);
                told << "Převodka uložená 15.01.2026 10:30:15 nebyla dokončena: soubor " +
                            QDir::toNativeSeparators(temp) + " nelze přejmenovat na " +
                            QDir::toNativeSeparators(path) + ". Přejmenujte jej ručně.";
                EXPECT_EQ(ui().messageTexts(), told);
                told << "Převodka uložená 15.01.2026 10:30:15 nebyla dokončena: její soubor zůstal pod "
                        "dočasným názvem. Nyní byl uložen do souboru " +
                            QDir::toNativeSeparators(path) + ".";
                break;
            }
        }
        FinishTransferFiles(s);
        FinishTransferFiles(s);
        EXPECT_EQ(ui().messageTexts(), told);
        EXPECT_EQ(QDir(file(what)).entryList(QDir::Files | QDir::Hidden),
                  then == Then::Gone ? QStringList() : QStringList({"P.db"}));
    }
}

TEST_F(TransferNoteTest, TheSavedNoteIsListedByteForByte) {
    s.CurrentUser.PracticeName = "Veterina Bílá Hora";
    noteOfTwoStores();
    ASSERT_EQ(SaveTransferNote(s, file("P202601151030.db")).outcome, TransferNoteSave::Outcome::Saved);
    QString error;
    const auto lines = TransferNoteReportLines(s, file("P202601151030.db"), "sklad1", &error);
    ASSERT_TRUE(lines) << error.toStdString();
    const QString modified =
        QFileInfo(file("P202601151030.db")).lastModified().toString("dd.MM.yyyy hh:mm:ss");
    EXPECT_EQ(
        *lines,
        QStringList({"Veterina Bílá Hora", "",
                     "Seznam převodky P202601151030.db ze skladu: sklad 1 na externí sklad z " + modified, "",
                     "Položka                                  šarže                expirace   převod "
                     "jedn.cena skl.karta",
                     "----------------------------------------+--------------------+----------+------+-----"
                     "----+---------|",
                     QString("Amoxicilin").leftJustified(40) + " " + QString("A7").leftJustified(20) +
                         " 01.01.1900      4      2.25 " + QString::number(amoxicilin).rightJustified(9),
                     QString("Betadine").leftJustified(40) + " " + QString("B1").leftJustified(20) +
                         " 01.01.1900      3      4.50 " + QString::number(betadine).rightJustified(9)}));
}

// The window through its keys: a prefix and Enter put a card on the note with the amount typed,
// Delete takes it off, "Uložit" saves, "Export/Tisk" opens the list.
TEST_F(TransferNoteTest, TheWindowBuildsSavesAndListsANote) {
    cardIn("sklad", {.name = "Bez stavu", .stock = 0});
    TfPrevodka window(s);
    window.FormShow();
    EXPECT_EQ(window.cardCount(), 1);  // the card without stock is not offered
    EXPECT_EQ(window.storePanel(), "sklad 0");
    EXPECT_EQ(window.countPanel(), " Počet záznamů: 1");
    auto* cards = window.findChild<QTableView*>("DBGrid1");
    auto* note = window.findChild<QTableView*>("DBGrid2");

    TypeKeys(*cards, "bet");
    EXPECT_EQ(window.locateText(), "bet");
    AnswerNextModal(ui(), [](FormDriver& d) {
        d.type("pocet", "3");
        d.click("Button1");
    });
    PressKey(*cards, Qt::Key_Return);
    ASSERT_EQ(window.noteLines().size(), 1);
    EXPECT_EQ(window.noteLines()[0].amount, 3);
    EXPECT_EQ(window.findChild<QLabel*>("NoteCount")->text(), " Počet záznamů: 1");
    EXPECT_EQ(window.locateText(), "");

    window.setCurrentLine(0);
    PressKey(*note, Qt::Key_Delete);
    EXPECT_TRUE(window.noteLines().isEmpty());

    AnswerNextModal(ui(), [](FormDriver& d) {
        d.type("pocet", "11");
        d.click("Button1");
    });
    PressKey(*cards, Qt::Key_Return);
    EXPECT_EQ(ui().lastMessage(), "Nemůžete převést více, než je na skladové kartě!");
    AnswerNextModal(ui(), [](FormDriver& d) {
        d.type("pocet", "2");
        d.click("Button1");
    });
    PressKey(*cards, Qt::Key_Return);

    ui().fileNames.push_back(file("P1.db"));
    window.findChild<QPushButton*>("SaveBtn")->click();
    EXPECT_EQ(ui().lastMessage(),
              "Objednávka byla uložena do souboru " + QDir::toNativeSeparators(file("P1.db")));
    EXPECT_EQ(window.LastTransferFile, file("P1.db"));
    EXPECT_FALSE(window.findChild<QPushButton*>("SaveBtn")->isEnabled());
    EXPECT_EQ(level(betadine), 8);

    window.findChild<QPushButton*>("PrintBtn")->click();
    ASSERT_EQ(ui().openedFiles.size(), 1);
    EXPECT_TRUE(ui().openedFiles[0].endsWith("temp/sestava.txt"));
}

}  // namespace
}  // namespace karmo
