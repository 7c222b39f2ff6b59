#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include "core/routines/routines.h"
#include "stock/cards/stock_cards.h"
#include "stock/transfers/tests/transfer_support.h"
#include "stock/transfers/transfer_load.h"
#include "stock/transfers/transfer_load_window.h"

namespace karmo {
namespace {

using testing::PressKey;
using transfertest::IncomingRow;
using transfertest::ReadOnlyFolder;
using transfertest::TransferTest;

// Packages are the common measure: the purchase price is averaged over the packages of both, the
// card counting its packages as positive.
TEST(TransferLoadArithmetic, PricesAreAveragedByPackages) {
    struct Case {
        const char* what;
        TransferLoadCard card;
        double amount;
        int units;
        double price;
        std::optional<TransferLoadResult> result;
        TransferLoadProblem problem = TransferLoadProblem::None;
    };
    const TransferLoadCard card{.level = 10, .price = 4, .rebate = 25, .salePrice = 5, .unitsPerPackage = 5};
    TransferLoadCard empty = card;
    empty.level = 0;
    TransferLoadCard negative = card;
    negative.level = -10;
    TransferLoadCard fixed = card;
    fixed.fixedPrice = true;
    TransferLoadCard noUnits = card;
    noUnits.unitsPerPackage = 0;
    TransferLoadCard free = card;
    free.price = 0;
    const Case cases[] = {
        {"two packages of 10 onto two of 5", card, 20, 10, 3, TransferLoadResult{20, 5, 6.25, 25, 10}},
        {"onto an empty card of 5 a package", empty, 20, 10, 3, TransferLoadResult{10, 6, 7.5, 25, 10}},
        {"a negative card counts as positive", negative, 20, 10, 3, TransferLoadResult{0, 5, 6.25, 25, 10}},
        {"a fixed sale price stays, the margin follows", fixed, 20, 10, 3,
         TransferLoadResult{20, 5, 5, 0, 10}},
        {"half a package", card, 5, 10, 3, TransferLoadResult{12.5, 4.4, 5.5, 25, 2.5}},
        {"a card without units per package", noUnits, 20, 10, 3, std::nullopt,
         TransferLoadProblem::CardUnits},
        {"a row without units per package", card, 20, 0, 3, std::nullopt, TransferLoadProblem::RowUnits},
        {"a new price of 0", free, 20, 10, 0, std::nullopt, TransferLoadProblem::ZeroPrice},
    };
    for (const Case& c : cases) {
        TransferLoadProblem problem = TransferLoadProblem::None;
        EXPECT_EQ(ComputeTransferLoad(c.card, c.amount, c.units, c.price, &problem), c.result) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
    }
}

class TransferLoadTest : public TransferTest {
  protected:
    void SetUp() override {
        TransferTest::SetUp();
        betadine = cardIn("sklad",
                          {.name = "Betadine",
                           .stock = 10,
                           .price = 4,
                           .markup = 25,
                           .salePrice = 5,
                           .supplierCode = "K1",
                           .batch = "old"},
                          5);
        other = cardIn("sklad", {.name = "Jodisol", .stock = 1, .price = 2, .supplierCode = "K9"}, 1);
        rows = {IncomingRow(1, "Betadine", "K1", 20, 10, 3), IncomingRow(2, "Carprofen", "K2", 6, 2, 8),
                IncomingRow(3, "Apoquel", "K3", 4, 1, 50)};
        rows[2].supplier = 99;  // not registered here
        QString error;
        EXPECT_TRUE(WriteStockTransferFile(file("P.db"), rows, &error)) << error.toStdString();
    }
    QList<TransferFileEntry> entries(const QString& store = "sklad", const QString& path = {}) {
        const QString at = path.isEmpty() ? file("P.db") : path;
        QString error;
        const auto read = ReadStockTransferFile(at, &error);
        EXPECT_TRUE(read) << error.toStdString();
        return PairTransferRows(s, read.value_or(QList<StockTransferRow>()), store, at)
            .value_or(QList<TransferFileEntry>());
    }
    QList<double> fileAmounts(const QString& path = {}) {
        QString error;
        QList<double> amounts;
        for (const StockTransferRow& r : ReadStockTransferFile(path.isEmpty() ? file("P.db") : path, &error)
                                             .value_or(QList<StockTransferRow>()))
            amounts.append(r.amount);
        return amounts;
    }
    // F5 in the window: Carprofen onto Jodisol, chosen in the card list, the question answered Yes.
    void loadCarprofenOntoJodisol(TfPrevodIN& window) {
        window.setCurrentEntry(2);
        EXPECT_EQ(window.entries()[2].row.name, "Carprofen");
        for (int row = 0; row < window.cardCount(); ++row)
            if (window.cardName(row) == "Jodisol")
                window.setCurrentCard(row);
        ui().answers.push_back(Answer::Yes);
        PressKey(*window.findChild<QTableView*>("DBGrid2"), Qt::Key_F5);
    }
    int betadine = 0;
    int other = 0;
    QList<StockTransferRow> rows;
};

// Rows pair by supplier code and supplier, by batch too while batches are tracked, and against the
// store chosen.
TEST_F(TransferLoadTest, RowsPairWithTheCardsOfTheChosenStore) {
    const int sameBatch =
        cardIn("sklad", {.name = "Betadine", .stock = 0, .supplierCode = "K1", .batch = "B-K1"}, 5);
    QList<TransferFileEntry> e = entries();
    ASSERT_EQ(e.size(), 3);
    EXPECT_EQ(e[0].row.name, "Apoquel");  // by name
    EXPECT_EQ(e[0].pairedCard, 0);
    EXPECT_EQ(e[0].supplierName, "");
    EXPECT_EQ(e[1].row.name, "Betadine");
    EXPECT_EQ(e[1].pairedCard, betadine);
    EXPECT_EQ(e[1].supplierName, "Alfa Vet");
    EXPECT_EQ(e[1].salePriceWithVat, RoundToTenth(3.9 * 1.21));
    EXPECT_EQ(e[1].expiryText, "30.06.2027");
    EXPECT_EQ(e[2].pairedCard, 0);

    ASSERT_TRUE(SetTrackBatches(s, true));
    EXPECT_EQ(entries()[1].pairedCard, sameBatch);

    ASSERT_TRUE(SetTrackBatches(s, false));
    const int inStore1 = cardIn("sklad1", {.name = "Betadin", .stock = 0, .supplierCode = "K2"}, 2);
    e = entries("sklad1");
    EXPECT_EQ(e[1].pairedCard, 0);
    EXPECT_EQ(e[2].pairedCard, inStore1);
}

// "Uložit vše" loads the paired rows with their journal rows and marks them in the file; a second run
// loads nothing. A row whose card cannot take it stops the command before anything loads.
TEST_F(TransferLoadTest, LoadingAllLoadsEachPairedRowOnce) {
    ASSERT_TRUE(db().execute(Sql("UPDATE sklad SET pocjedn = 0 WHERE id = :id").bind("id", other)));
    rows.append(IncomingRow(4, "Jodisol", "K9", 3, 1, 2));
    QString error;
    ASSERT_TRUE(WriteStockTransferFile(file("P.db"), rows, &error));
    const QDateTime at(QDate(2026, 1, 15), QTime(10, 30, 15));

    TransferLoad load = LoadPairedTransferRows(s, file("P.db"), entries(), "sklad", at);
    EXPECT_EQ(load.outcome, TransferLoad::Outcome::Refused);
    EXPECT_EQ(load.message,
              "Položku Jodisol nelze načíst: skladová karta nemá zadaný počet jednotek v balení.");
    EXPECT_EQ(level(betadine), 10);
    EXPECT_EQ(fileAmounts(), QList<double>({20, 6, 4, 3}));

    ASSERT_TRUE(db().execute(Sql("UPDATE sklad SET pocjedn = 1 WHERE id = :id").bind("id", other)));
    load = LoadPairedTransferRows(s, file("P.db"), entries(), "sklad", at);
    ASSERT_EQ(load.outcome, TransferLoad::Outcome::Loaded) << load.message.toStdString();
    EXPECT_EQ(load.loaded, 2);
    EXPECT_EQ(level(betadine), 20);
    EXPECT_EQ(cardValue(betadine, "cena").toDouble(), 5);
    EXPECT_EQ(cardValue(betadine, "prodej").toDouble(), 6.25);
    EXPECT_EQ(cardValue(betadine, "sarze").toString(), "old");
    EXPECT_EQ(level(other), 4);
    EXPECT_EQ(transferJournal(),
              QStringList({QString("Betadine|0|%1|10|10|5|old|15.01.2026 10:30:15").arg(betadine),
                           QString("Jodisol|0|%1|1|3|2||15.01.2026 10:30:15").arg(other)}));
    EXPECT_EQ(fileAmounts(), QList<double>({0, 6, 4, 0}));

    // Read again, the loaded rows carry nothing; and rows shown before the load are not loaded again.
    const QList<TransferFileEntry> stale = [&] {
        QList<TransferFileEntry> e = entries();
        for (TransferFileEntry& entry : e)
            entry.row.amount = 20;
        return e;
    }();
    load = LoadPairedTransferRows(s, file("P.db"), stale, "sklad", at);
    EXPECT_EQ(load.outcome, TransferLoad::Outcome::Loaded);
    EXPECT_EQ(load.loaded, 0);
    EXPECT_EQ(level(betadine), 20);
    EXPECT_EQ(transferJournal().size(), 2);
}

// A program ended at any point of a load loses and doubles nothing: stopped before a row's unit
// commits, the row is loaded again by the next command; stopped after the commit but before the
// file's mark, the record keeps the row from loading again (even from a row shown before) and the
// next command writes the mark. Every unit ends on its card exactly once.
TEST_F(TransferLoadTest, ALoadEndedBetweenItsStepsIsFinishedOnceByTheNextCommand) {
    enum class Command { All, OntoCard, NewCard };
    struct Case {
        const char* what;
        Command command;
        TransferLoadStep step;
        int at;  // the how-manieth time the load passes the step
    };
    const Case cases[] = {
        {"save all, ended before the first row committed", Command::All, TransferLoadStep::Written, 1},
        {"save all, ended before the second row committed", Command::All, TransferLoadStep::Written, 2},
        {"save all, ended after the first row committed", Command::All, TransferLoadStep::Committed, 1},
        {"save all, ended after the second row committed", Command::All, TransferLoadStep::Committed, 2},
        {"F5, ended before the commit", Command::OntoCard, TransferLoadStep::Written, 1},
        {"F5, ended after the commit", Command::OntoCard, TransferLoadStep::Committed, 1},
        {"F6, ended before the commit", Command::NewCard, TransferLoadStep::Written, 1},
        {"F6, ended after the commit", Command::NewCard, TransferLoadStep::Committed, 1},
    };
    rows.append(IncomingRow(4, "Jodisol", "K9", 3, 1, 2));
    const QDateTime at(QDate(2026, 1, 15), QTime(10, 30, 15));
    const auto carprofenCards = [&] {
        return value("SELECT COUNT(*) FROM sklad WHERE nazev = 'Carprofen'").toInt();
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Another transfer each time: the same goods in other batches.
        ++n;
        for (StockTransferRow& r : rows)
            r.batch = QStringLiteral("B-%1-%2").arg(r.supplierCode).arg(n);
        QString error;
        ASSERT_TRUE(WriteStockTransferFile(file("P.db"), rows, &error)) << error.toStdString();
        const double betadineBefore = level(betadine);
        const double otherBefore = level(other);
        const int cardsBefore = carprofenCards();
        const int journalBefore = transferJournal().size();

        const QList<TransferFileEntry> shown = entries();
        const TransferFileEntry carprofen = *std::find_if(
            shown.begin(), shown.end(), [](const TransferFileEntry& e) { return e.row.name == "Carprofen"; });
        const auto run = [&](const QList<TransferFileEntry>& e, const TransferLoadStop& stop) {
            switch (c.command) {
                case Command::All:
                    return LoadPairedTransferRows(s, file("P.db"), e, "sklad", at, TransferCopies::Ask, stop);
                case Command::OntoCard:
                    return LoadTransferRowOntoCard(s, file("P.db"), carprofen, "sklad", other, at,
                                                   TransferCopies::Ask, stop);
                case Command::NewCard:
                    return CreateCardFromTransferRow(s, file("P.db"), carprofen, "sklad", at,
                                                     TransferCopies::Ask, stop);
            }
            return TransferLoad{};
        };
        int passed = 0;
        run(shown, [&](TransferLoadStep step) { return !(step == c.step && ++passed == c.at); });
        ASSERT_EQ(passed, c.at);

        // Started again: the rows shown before the end, then the file read anew.
        const TransferLoad again = run(shown, {});
        EXPECT_NE(again.outcome, TransferLoad::Outcome::Failed);
        EXPECT_NE(run(entries(), {}).outcome, TransferLoad::Outcome::Failed);

        switch (c.command) {
            case Command::All:
                EXPECT_EQ(level(betadine), betadineBefore + 10);
                EXPECT_EQ(level(other), otherBefore + 3);
                EXPECT_EQ(transferJournal().size(), journalBefore + 2);
                EXPECT_EQ(fileAmounts(), QList<double>({0, 6, 4, 0}));
                break;
            case Command::OntoCard:
                EXPECT_EQ(level(other), otherBefore + 3);
                EXPECT_EQ(transferJournal().size(), journalBefore + 1);
                EXPECT_EQ(fileAmounts(), QList<double>({20, 0, 4, 3}));
                break;
            case Command::NewCard:
                EXPECT_EQ(carprofenCards(), cardsBefore + 1);
                EXPECT_EQ(value("SELECT SUM(stav) FROM sklad WHERE nazev = 'Carprofen'").toDouble(),
                          6.0 * carprofenCards());
                EXPECT_EQ(transferJournal().size(), journalBefore + 1);
                EXPECT_EQ(fileAmounts(), QList<double>({20, 0, 4, 3}));
                break;
        }
        for (const TransferFileEntry& e : entries()) {
            const bool loaded = c.command == Command::All ? e.pairedCard > 0 : e.row.name == "Carprofen";
            EXPECT_EQ(e.row.amount == 0, loaded) << e.row.name.toStdString();
        }
    }
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join('\n').toStdString();
}

// The file's mark follows the record, never the other way: a row the file marks as loaded that this
// database has no record of was loaded elsewhere (or by a build that kept no record) and is not
// loaded here.
TEST_F(TransferLoadTest, ARowMarkedInTheFileWithoutARecordIsNotLoaded) {
    QString error;
    ASSERT_TRUE(SetTransferRowAmount(file("P.db"), 0, 0, &error)) << error.toStdString();
    const TransferLoad load = LoadPairedTransferRows(s, file("P.db"), entries(), "sklad",
                                                     QDateTime(QDate(2026, 1, 15), QTime(10, 30, 15)));
    EXPECT_EQ(load.outcome, TransferLoad::Outcome::Loaded);
    EXPECT_EQ(load.loaded, 0);
    EXPECT_EQ(level(betadine), 10);
    EXPECT_TRUE(transferJournal().isEmpty());
    // Its digest leaves the marks out: the file is the same file whatever is loaded of it.
    const auto read = ReadStockTransferFile(file("P.db"), &error);
    ASSERT_TRUE(read);
    EXPECT_EQ(TransferFileDigest(*read), TransferFileDigest(rows));
    QList<StockTransferRow> other = rows;
    other[1].delivered = 7;
    EXPECT_NE(TransferFileDigest(other), TransferFileDigest(rows));
}

// Two notes of the same goods sent a week apart differ by their file names only (a file carries no
// date or number). The second is not taken for the first: the user is told when and from which file
// those rows were loaded and chooses, No unless chosen. Each file then keeps its own record, so
// neither loads again, nor does a copy of either under its own name.
TEST_F(TransferLoadTest, ASecondNoteOfTheSameRowsAsksAndLoadsWhenChosen) {
    const QString first = file("P202601151030.db");
    const QString second = file("P202601220900.db");
    ASSERT_TRUE(QFile::copy(file("P.db"), first));
    ASSERT_TRUE(QFile::copy(file("P.db"), second));
    ui().fileNames.push_back(first);
    TfPrevodIN window(s);
    window.FormShow();
    auto* saveAll = window.findChild<QPushButton*>("SaveBtn");
    saveAll->click();
    EXPECT_EQ(level(betadine), 20);
    EXPECT_TRUE(ui().questions.isEmpty());

    window.openFile(second);
    ASSERT_EQ(window.entries()[1].row.name, "Betadine");
    EXPECT_EQ(window.entries()[1].row.amount, 20);
    ASSERT_TRUE(saveAll->isEnabled());
    const QString question =
        "Tyto položky již byly načteny ze souboru se stejným obsahem:\r\ndne 15.01.2026 "
        "10:30:15 ze souboru " +
        QDir::toNativeSeparators(first) +
        ": Betadine\r\nJe-li tento soubor kopií již načteného souboru, jejich "
        "opětovným načtením by se zboží na skladě zdvojilo.\r\nNačíst je přesto?";
    ui().answers.push_back(Answer::No);
    saveAll->click();
    ASSERT_EQ(ui().questions, QStringList({question}));
    EXPECT_EQ(ui().questionDefaults.value(question), Answer::No);
    EXPECT_EQ(level(betadine), 20);
    EXPECT_EQ(fileAmounts(second), QList<double>({20, 6, 4}));

    ui().answers.push_back(Answer::Yes);
    saveAll->click();
    EXPECT_EQ(ui().questions.size(), 2);
    EXPECT_EQ(ui().lastMessage(), "Načtení spárovatelných položek dodávky bylo dokončeno.");
    EXPECT_EQ(level(betadine), 30);
    EXPECT_EQ(fileAmounts(second), QList<double>({0, 6, 4}));
    EXPECT_EQ(transferJournal().size(), 2);

    // A file of either name is that file, in any folder (copied there with its time, as a move keeps
    // it): its loaded row carries nothing.
    QDir(t.home()).mkdir("copy");
    ASSERT_TRUE(QFile::copy(file("P.db"), file("copy/P202601151030.db")));
    {
        QFile copy(file("copy/P202601151030.db"));
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        ASSERT_TRUE(copy.setFileTime(QFileInfo(first).lastModified(), QFileDevice::FileModificationTime));
    }
    for (const QString& path : {first, second, file("copy/P202601151030.db")}) {
        window.openFile(path);
        EXPECT_EQ(window.entries()[1].row.amount, 0) << path.toStdString();
    }
    EXPECT_EQ(ui().questions.size(), 2);
}

// A branch sends the same standing order every week and saves each note under one name. Its file
// carries no date or number, but the time it was written, which marking its rows keeps, tells a new
// note from the file loaded before: that file, moved to another folder too, finishes a load a
// program ended before marking its last row, silently; a note written over it or beside it in
// another folder asks as a copy under another name does, and loads as the user chooses.
TEST_F(TransferLoadTest, ANoteUnderTheNameOfALoadedOneIsToldFromItByWhenItWasWritten) {
    enum class Then { Stays, Moved, WrittenOver, WrittenBeside };
    struct Case {
        const char* what;
        bool ended;  // the first load ended after the last row's commit, before its mark
        Then then;
    };
    const Case cases[] = {
        {"the file whose last mark was lost", true, Then::Stays},
        {"that file moved to another folder", true, Then::Moved},
        {"a new note written over the loaded file", false, Then::WrittenOver},
        {"a new note written over the file whose last mark was lost", true, Then::WrittenOver},
        {"a new note beside the loaded file in another folder", false, Then::WrittenBeside},
    };
    rows.append(IncomingRow(4, "Jodisol", "K9", 3, 1, 2));
    const QDateTime loadedAt(QDate(2026, 1, 8), QTime(9, 0));
    const auto note = [&](const QString& path, const QDateTime& written) {
        QString error;
        ASSERT_TRUE(WriteStockTransferFile(path, rows, &error)) << error.toStdString();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime));
    };
    const auto entriesOf = [&](const QString& path) { return entries("sklad", path); };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case other goods (batches), in its own folder.
        ++n;
        for (StockTransferRow& r : rows)
            r.batch = QStringLiteral("B-%1-%2").arg(r.supplierCode).arg(n);
        const QString folder = QStringLiteral("week%1").arg(n);
        ASSERT_TRUE(QDir(t.home()).mkpath(folder + "/moved"));
        const QString first = file(folder + "/prevod.db");
        note(first, QDateTime(QDate(2026, 1, 8), QTime(7, 45)));
        const double betadineBefore = level(betadine);
        const double jodisolBefore = level(other);
        int passed = 0;
        t.clock().set(loadedAt);
        LoadPairedTransferRows(s, first, entriesOf(first), "sklad", loadedAt, TransferCopies::Ask,
                               [&](TransferLoadStep step) {
                                   return !(c.ended && step == TransferLoadStep::Committed && ++passed == 2);
                               });
        t.clock().set(QDateTime(QDate(2026, 1, 15), QTime(10, 30, 15)));
        ASSERT_EQ(level(betadine), betadineBefore + 10);
        ASSERT_EQ(level(other), jodisolBefore + 3);
        ASSERT_EQ(fileAmounts(first), QList<double>({0, 6, 4, c.ended ? 3.0 : 0.0}));

        QString path = first;
        const QDateTime nextWeek(QDate(2026, 1, 15), QTime(7, 45));
        switch (c.then) {
            case Then::Stays:
                break;
            case Then::Moved:
                path = file(folder + "/moved/prevod.db");
                ASSERT_TRUE(QFile::rename(first, path));
                break;
            case Then::WrittenOver:
                note(first, nextWeek);
                break;
            case Then::WrittenBeside:
                path = file(folder + "/moved/prevod.db");
                note(path, nextWeek);
                break;
        }
        const bool newNote = c.then == Then::WrittenOver || c.then == Then::WrittenBeside;
        const QList<TransferFileEntry> shown = entriesOf(path);
        ASSERT_EQ(shown.size(), 4);
        EXPECT_EQ(shown[1].row.name, "Betadine");
        EXPECT_EQ(shown[1].row.amount, newNote ? 20 : 0);
        EXPECT_EQ(shown[3].row.name, "Jodisol");
        EXPECT_EQ(shown[3].row.amount, newNote ? 3 : 0);

        TransferLoad load = LoadPairedTransferRows(s, path, shown, "sklad", loadedAt);
        if (!newNote) {
            EXPECT_EQ(load.outcome, TransferLoad::Outcome::Loaded);
            EXPECT_EQ(load.loaded, 0);
            EXPECT_EQ(level(betadine), betadineBefore + 10);
            EXPECT_EQ(level(other), jodisolBefore + 3);
            EXPECT_EQ(fileAmounts(path), QList<double>({0, 6, 4, 0}));
            continue;
        }
        ASSERT_EQ(load.outcome, TransferLoad::Outcome::Copy);
        EXPECT_TRUE(load.message.contains("dne 08.01.2026 09:00:00 ze souboru " +
                                          QDir::toNativeSeparators(first) + ": Betadine, Jodisol\r\n"))
            << load.message.toStdString();
        load = LoadPairedTransferRows(s, path, shown, "sklad", loadedAt, TransferCopies::Skip);
        EXPECT_EQ(load.outcome, TransferLoad::Outcome::Loaded);
        EXPECT_EQ(load.loaded, 0);
        EXPECT_EQ(level(betadine), betadineBefore + 10);
        EXPECT_EQ(fileAmounts(path), QList<double>({20, 6, 4, 3}));
        load = LoadPairedTransferRows(s, path, shown, "sklad", loadedAt, TransferCopies::Load);
        EXPECT_EQ(load.loaded, 2);
        EXPECT_EQ(level(betadine), betadineBefore + 20);
        EXPECT_EQ(level(other), jodisolBefore + 6);
        EXPECT_EQ(fileAmounts(path), QList<double>({0, 6, 4, 0}));
        // Loaded, the new note is that file in turn.
        EXPECT_EQ(LoadPairedTransferRows(s, path, entriesOf(path), "sklad", loadedAt).loaded, 0);
    }
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join('\n').toStdString();
}

// After "Ne" to that question the window says how many rows it loaded, or that it loaded none, and
// which it left out.
TEST_F(TransferLoadTest, AfterNoTheWindowSaysWhatItLoaded) {
    rows.append(IncomingRow(4, "Jodisol", "K9", 3, 1, 2));
    QString error;
    ASSERT_TRUE(WriteStockTransferFile(file("P.db"), rows, &error)) << error.toStdString();
    const QString first = file("P202601151030.db");
    const QString second = file("P202601220900.db");
    ASSERT_TRUE(QFile::copy(file("P.db"), first));
    ASSERT_TRUE(QFile::copy(file("P.db"), second));
    const QList<TransferFileEntry> firstRows = entries("sklad", first);
    ASSERT_EQ(firstRows[1].row.name, "Betadine");
    ASSERT_EQ(LoadTransferRowOntoCard(s, first, firstRows[1], "sklad", betadine,
                                      QDateTime(QDate(2026, 1, 15), QTime(10, 30, 15)))
                  .outcome,
              TransferLoad::Outcome::Loaded);

    ui().fileNames.push_back(second);
    TfPrevodIN window(s);
    window.FormShow();
    auto* saveAll = window.findChild<QPushButton*>("SaveBtn");
    const QString leftOut =
        "\r\nPoložky již načtené ze souboru se stejným obsahem zůstaly nenačteny: Betadine.";
    ui().answers.push_back(Answer::No);
    saveAll->click();
    EXPECT_EQ(ui().questions.size(), 1);
    EXPECT_EQ(ui().lastMessage(), "Načteno položek: 1." + leftOut);
    EXPECT_EQ(level(other), 4);
    EXPECT_EQ(level(betadine), 20);

    ui().answers.push_back(Answer::No);
    saveAll->click();
    EXPECT_EQ(ui().questions.size(), 2);
    EXPECT_EQ(ui().lastMessage(), "Žádná položka nebyla načtena." + leftOut);
    EXPECT_EQ(level(betadine), 20);
}

// The titles of both grids' columns are whole.
TEST_F(TransferLoadTest, TheGridsShowTheirColumnTitlesWhole) {
    ui().fileNames.push_back(file("P.db"));
    TfPrevodIN window(s);
    window.resize(1250, 700);
    window.FormShow();
    for (const char* grid : {"DBGrid2", "DBGrid1"}) {
        const QHeaderView* header = window.findChild<QTableView*>(grid)->horizontalHeader();
        const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        ASSERT_GT(header->count(), 10) << grid;
        for (int i = 0; i < header->count(); ++i) {
            const QString title = header->model()->headerData(i, Qt::Horizontal).toString();
            EXPECT_GE(header->sectionSize(i), header->fontMetrics().horizontalAdvance(title) + margins)
                << grid << " " << title.toStdString();
        }
    }
}

// A row recorded before the record kept its file's name may have come from any file of that content:
// it is neither loaded again silently nor refused silently.
TEST_F(TransferLoadTest, ARowRecordedWithoutItsFileNameAsks) {
    ASSERT_TRUE(db().execute(
        Sql("INSERT INTO prevodnacteno (soubor, radek, polozka, mnozstvi, sklad, idsklad, datum) "
            "VALUES (:soubor, 0, 'Betadine', 10, 0, :card, :datum)")
            .bind("soubor", TransferFileDigest(rows))
            .bind("card", betadine)
            .bind("datum", QDateTime(QDate(2026, 1, 10), QTime(8, 0)))));
    ui().fileNames.push_back(file("P.db"));
    TfPrevodIN window(s);
    window.FormShow();
    ui().answers.push_back(Answer::No);
    window.findChild<QPushButton*>("SaveBtn")->click();
    ASSERT_EQ(ui().questions.size(), 1);
    EXPECT_TRUE(ui().questions[0].contains(
        "\r\ndne 10.01.2026 08:00:00 ze souboru, jehož název nebyl zaznamenán: Betadine\r\n"))
        << ui().questions[0].toStdString();
    EXPECT_EQ(level(betadine), 10);
}

// A file on a place that cannot be written (a CD, a share without write access): the database's
// record decides what is loaded, so every row not yet recorded loads; that the file cannot be marked
// is a warning naming it.
TEST_F(TransferLoadTest, AFileOnAReadOnlyPlaceLoadsWhatIsNotRecordedAndWarns) {
    QDir(t.home()).mkdir("cd");
    const QString path = file("cd/P.db");
    ASSERT_TRUE(QFile::copy(file("P.db"), path));
    ReadOnlyFolder readOnly(file("cd"));
    const QString warning =
        "\r\nNačtené položky proto v souboru nejsou označeny; databáze je eviduje jako "
        "načtené a znovu je nenačte.";
    ui().fileNames.push_back(path);
    TfPrevodIN window(s);
    window.FormShow();

    loadCarprofenOntoJodisol(window);
    ASSERT_EQ(ui().messages.size(), 2) << ui().messageTexts().join('\n').toStdString();
    EXPECT_EQ(ui().messages[0].text, "Načtení položky bylo dokončeno.");
    EXPECT_TRUE(ui().messages[1].text.contains(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(ui().messages[1].text.endsWith(warning)) << ui().messages[1].text.toStdString();
    EXPECT_EQ(level(other), 4);

    // The rest by "Uložit vše", Carprofen not again.
    window.findChild<QPushButton*>("SaveBtn")->click();
    ASSERT_EQ(ui().messages.size(), 4) << ui().messageTexts().join('\n').toStdString();
    EXPECT_EQ(ui().messages[2].text, "Načtení spárovatelných položek dodávky bylo dokončeno.");
    EXPECT_TRUE(ui().messages[3].text.endsWith(warning));
    EXPECT_EQ(level(betadine), 20);
    EXPECT_EQ(level(other), 4);
    EXPECT_EQ(transferJournal().size(), 2);
    EXPECT_EQ(fileAmounts(path), QList<double>({20, 6, 4}));
    for (const TransferFileEntry& e : window.entries())
        EXPECT_EQ(e.row.amount == 0, e.row.name != "Apoquel") << e.row.name.toStdString();
}

// A row is posted only onto the card it was paired with or chosen for: a card deleted before the
// load, or one gone under the posting itself (another workstation's change after the checks; here a
// trigger gives the card another id as the load updates it), refuses the row by its name. Its unit of
// work is rolled back, and no other card (not even one without a name) takes its goods.
TEST_F(TransferLoadTest, ARowWhoseCardIsGoneIsRefusedNamingTheRow) {
    const int nameless = cardIn("sklad", {.name = "", .stock = 5}, 1);
    const QList<TransferFileEntry> shown = entries();
    ASSERT_EQ(shown[1].pairedCard, betadine);
    const QDateTime at(QDate(2026, 1, 15), QTime(10, 30, 15));
    const std::pair<const char*, std::function<TransferLoad()>> commands[] = {
        {"save all", [&] { return LoadPairedTransferRows(s, file("P.db"), shown, "sklad", at); }},
        {"F5", [&] { return LoadTransferRowOntoCard(s, file("P.db"), shown[1], "sklad", betadine, at); }},
    };
    const auto refused = [&] {
        for (const auto& [what, run] : commands) {
            SCOPED_TRACE(what);
            const TransferLoad load = run();
            EXPECT_EQ(load.outcome, TransferLoad::Outcome::Refused);
            EXPECT_EQ(load.message, "Položku Betadine nelze načíst: skladová karta již neexistuje.");
            EXPECT_EQ(level(nameless), 5);
            EXPECT_TRUE(transferJournal().isEmpty());
            EXPECT_EQ(fileAmounts(), QList<double>({20, 6, 4}));
        }
    };
    {
        SCOPED_TRACE("gone under the posting");
        QString error;
        ASSERT_TRUE(
            db().executeRaw(QStringLiteral("CREATE TRIGGER transfer_card_moves FOR sklad BEFORE UPDATE "
                                           "AS BEGIN IF (OLD.id = %1) THEN NEW.id = OLD.id + 1000; END")
                                .arg(betadine),
                            &error))
            << error.toStdString();
        refused();
        ASSERT_TRUE(db().executeRaw("DROP TRIGGER transfer_card_moves", &error)) << error.toStdString();
        EXPECT_EQ(level(betadine), 10);
        EXPECT_EQ(value("SELECT COUNT(*) FROM prevodnacteno").toInt(), 0);
    }
    SCOPED_TRACE("deleted");
    ASSERT_TRUE(db().execute(Sql("DELETE FROM sklad WHERE id = :id").bind("id", betadine)));
    refused();
}

// The window: the file chosen at opening, F5 onto the selected card (taking the row's supplier code,
// batch and later expiry), F6 onto a new card (refused while the supplier is unknown here), "Uložit
// vše" for the rest, each row loaded once.
TEST_F(TransferLoadTest, TheWindowLoadsRowsByF5F6AndSaveAll) {
    ui().fileNames.push_back(file("P.db"));
    TfPrevodIN window(s);
    window.FormShow();
    EXPECT_EQ(window.TargetStoreTable, "sklad");
    ASSERT_EQ(window.entries().size(), 3);
    auto* fileRows = window.findChild<QTableView*>("DBGrid2");
    auto* saveAll = window.findChild<QPushButton*>("SaveBtn");
    EXPECT_TRUE(saveAll->isEnabled());

    loadCarprofenOntoJodisol(window);
    EXPECT_EQ(
        ui().questions.last(),
        "Načíst dodávku: Carprofen\r\nna vybranou skladovou kartu: Jodisol ?\r\nTato operace je nevratná!");
    EXPECT_EQ(ui().lastMessage(), "Načtení položky bylo dokončeno.");
    EXPECT_EQ(level(other), 4);  // 3 packages of 2, one unit a package on the card
    EXPECT_EQ(cardValue(other, "cena").toDouble(), 12.5);
    EXPECT_EQ(cardValue(other, "koddod").toString(), "K2");
    EXPECT_EQ(cardValue(other, "sarze").toString(), "B-K2");
    EXPECT_EQ(cardValue(other, "exp").toDate(), QDate(2027, 6, 30));
    const int questions = ui().questions.size();
    window.setCurrentEntry(2);
    PressKey(*fileRows, Qt::Key_F5);  // loaded: nothing is asked
    EXPECT_EQ(ui().questions.size(), questions);

    // Apoquel's supplier is not registered here: F6 refuses; registered, it creates the card.
    window.setCurrentEntry(0);
    PressKey(*fileRows, Qt::Key_F6);
    EXPECT_EQ(ui().lastMessage(),
              "Dodavatel z dodávky není v seznamu dodavatelů.\r\nPřidejte ho do seznamu a akci opakujte.");
    ASSERT_EQ(testing::AddSupplier(s, 99, "Zeta"), 99);
    window.SkladComboChange();
    window.setCurrentEntry(0);
    ui().answers.push_back(Answer::Yes);
    PressKey(*fileRows, Qt::Key_F6);
    EXPECT_EQ(ui().questions.last(), "Načíst dodávku: Apoquel\r\nna novou skladovou kartu?");
    EXPECT_EQ(ui().lastMessage(), "Vytvoření položky bylo dokončeno.");
    const auto created =
        db().selectFirst(Sql("SELECT id, stav, cena, dodavatel FROM sklad WHERE nazev = 'Apoquel'"));
    ASSERT_TRUE(created && *created);
    EXPECT_EQ((*created)->value(1).toDouble(), 4);
    EXPECT_EQ((*created)->value(2).toDouble(), 50);
    EXPECT_EQ((*created)->value(3).toInt(), 99);

    saveAll->click();
    EXPECT_EQ(ui().lastMessage(), "Načtení spárovatelných položek dodávky bylo dokončeno.");
    EXPECT_EQ(level(betadine), 20);
    EXPECT_FALSE(saveAll->isEnabled());  // every row loaded
    EXPECT_EQ(fileAmounts(), QList<double>({0, 0, 0}));
    EXPECT_EQ(transferJournal().size(), 3);
    // One related date for every load of the window.
    for (const QString& line : transferJournal())
        EXPECT_TRUE(line.endsWith("|15.01.2026 10:30:15")) << line.toStdString();
}

}  // namespace
}  // namespace karmo
