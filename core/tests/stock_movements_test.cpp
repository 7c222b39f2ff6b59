#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "core/db/sql_error.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

class StockTest : public ::testing::Test {
  protected:
    TestDatabase t;
    Session& s = t.session();

    void addCard(const QString& table, int id, const QString& name, double level, int minusOdpis = 0) {
        ASSERT_NE(FindStoreTable(table), nullptr);
        ASSERT_TRUE(t.db().execute(Sql(QStringLiteral("INSERT INTO %1 (id, nazev, stav, IsStav, MinusOdpis) "
                                                      "VALUES (:id, :nazev, :stav, :isStav, :minus)")
                                           .arg(table))
                                       .bind("id", id)
                                       .bind("nazev", name)
                                       .bind("stav", level)
                                       .bind("isStav", level > 0 ? 1 : 0)
                                       .bind("minus", minusOdpis)));
    }
    Row card(const QString& table, int id) {
        auto row = t.db().selectFirst(
            Sql(QStringLiteral("SELECT stav, IsStav FROM %1 WHERE id = :id").arg(table)).bind("id", id));
        return row && *row ? **row : Row();
    }
    double level(const QString& table, int id) { return card(table, id).value("stav").toDouble(); }
    Rows journal() { return *t.db().select(Sql("SELECT * FROM pohyby ORDER BY id")); }
};

// While negative stock is not allowed a taking stops at zero, and a card at or below zero gives
// nothing more; what a posting returns or receives is added as it is, onto a card below zero too.
// The journal row keeps the change applied.
TEST_F(StockTest, PostingHoldsATakingAtZeroAndAddsWhatComesBackUnlessNegativeStockIsAllowed) {
    struct Case {
        double level, taken, returned;
        bool practiceAllows;
        int cardAllows;
        double expected;
    } cases[] = {
        {5, 7, 0, false, 0, 0},   {5, 7, 0, false, 1, -2},
        {5, 7, 0, true, 0, -2},   {5, 5, 0, false, 0, 0},
        {5, 5, 0, true, 0, 0},    {5, 2, 0, false, 0, 3},
        {5, 0, 2, false, 0, 7},   {2.5, 1, 0.25, false, 0, 1.75},
        {-2, 0, 1, false, 0, -1},                            // a return onto a card below zero is added
        {-2, 0, 1, false, 1, -1}, {1, 3, 0, false, 2, 0},    // only MinusOdpis = 1 allows
        {-5, 0, 2, false, 0, -3}, {-5, 0, 2, true, 0, -3},   // a cancelled sale
        {-4, 0, 1, false, 0, -3}, {-3, 0, 2, false, 0, -1},  // deliveries
        {-2, 0, 5, false, 0, 3},                             // up above zero
        {-5, 2, 0, false, 0, -5}, {0, 2, 0, false, 0, 0},    // nothing to take: nothing taken
        {-5, 2, 0, true, 0, -7},  {-5, 2, 0, false, 1, -7},
        {-8, 2, 5, false, 0, -3},  // a correction: the return added, the new count takes nothing
        {-8, 2, 5, true, 0, -5},  {-1, 3, 5, false, 0, 1},  // the return makes 4, of which 3 go
        {1, 3, 1, false, 0, 0},   {1, 2, 0, false, 0, 0},   // a booking short of stock takes what is there
    };
    s.Settings.StockMovementLogBits = 1;
    int id = 0;
    for (const Case& c : cases) {
        ++id;
        SCOPED_TRACE(id);
        addCard("sklad", id, QStringLiteral("karta %1").arg(id), c.level, c.cardAllows);
        s.Settings.AllowNegativeStock = c.practiceAllows;
        StockMovement movement;
        movement.itemName = QStringLiteral("karta %1").arg(id);
        movement.kind = StockMovementKind::SalesSlipCancelled;
        auto posting = PostStockMovement(s, 0, id, {}, c.taken, c.returned, movement);
        ASSERT_TRUE(posting);
        EXPECT_TRUE(posting->posted);
        EXPECT_EQ(posting->cardId, id);
        EXPECT_DOUBLE_EQ(posting->previousLevel, c.level);
        EXPECT_DOUBLE_EQ(posting->newLevel, c.expected);
        EXPECT_DOUBLE_EQ(posting->appliedChange(), c.expected - c.level);
        const Row row = card("sklad", id);
        EXPECT_DOUBLE_EQ(row.value("stav").toDouble(), c.expected);
        EXPECT_EQ(row.value("IsStav").toInt(), c.expected > 0 ? 1 : 0);
        const Row journalled = journal().last();
        EXPECT_EQ(journalled.value("idsklad").toInt(), id);
        EXPECT_DOUBLE_EQ(journalled.value("oldstav").toDouble(), c.level);
        EXPECT_DOUBLE_EQ(journalled.value("zmena").toDouble(), c.expected - c.level);
    }
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST_F(StockTest, EachPostingKeepsThreeDecimals) {
    addCard("sklad2", 7, "Sérum", 1);
    const double expected[] = {0.667, 0.334, 0.001};
    for (double e : expected) {
        auto posting = AdjustCardStockInTable(s, "sklad2", 7, 0.3333, 0);
        ASSERT_TRUE(posting && posting->posted);
        EXPECT_DOUBLE_EQ(posting->newLevel, e);
    }
    EXPECT_EQ(card("sklad2", 7).value("IsStav").toInt(), 1);
}

TEST_F(StockTest, CardsAreFoundByIdElseByExactNameWithTheHighestLevel) {
    addCard("skladp", 1, "Paralen", 2);
    addCard("skladp", 2, "Paralen", 8);
    addCard("skladp", 3, "PARALEN", 50);
    addCard("sklad", 4, "Paralen", 100);  // another store

    // Card 0 and an id no card has fall back to the name.
    for (int id : {0, 99}) {
        auto posting = AdjustCardStock(s, 9, id, "Paralen", 1, 0);
        ASSERT_TRUE(posting && posting->posted);
        EXPECT_EQ(posting->cardId, 2);
    }
    EXPECT_DOUBLE_EQ(level("skladp", 2), 6);
    EXPECT_DOUBLE_EQ(level("skladp", 3), 50);
    EXPECT_DOUBLE_EQ(level("sklad", 4), 100);

    // Found by id, the name is not looked at.
    auto byId = AdjustCardStock(s, 9, 1, "PARALEN", 1, 0);
    ASSERT_TRUE(byId && byId->posted);
    EXPECT_EQ(byId->cardId, 1);

    // The name lookup is for AdjustCardStock only.
    auto inTable = AdjustCardStockInTable(s, "skladp", 0, 1, 0);
    ASSERT_TRUE(inTable);
    EXPECT_FALSE(inTable->posted);
    EXPECT_DOUBLE_EQ(level("skladp", 2), 6);
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST_F(StockTest, StoreNumbersChooseTheirTables) {
    const std::pair<int, const char*> stores[] = {{0, "sklad"},  {1, "sklad1"}, {2, "sklad2"},
                                                  {3, "sklad3"}, {9, "skladp"}, {4, "sklad"}};
    int id = 10;
    for (const auto& [number, table] : stores) {
        addCard(table, ++id, "Vakcína", 10);
        auto posting = AdjustCardStock(s, number, id, {}, 1, 0);
        ASSERT_TRUE(posting && posting->posted) << number;
        EXPECT_DOUBLE_EQ(level(table, id), 9) << number;
    }
}

TEST_F(StockTest, UnknownCardsChangeNothing) {
    addCard("sklad", 1, "Amoxicilin", 4);
    auto posting = AdjustCardStock(s, 0, 55, "Amoxicilin 500", 1, 0);
    ASSERT_TRUE(posting);
    EXPECT_FALSE(posting->posted);
    EXPECT_EQ(posting->cardId, 0);
    EXPECT_DOUBLE_EQ(posting->previousLevel, kNoCardLevel);
    EXPECT_DOUBLE_EQ(posting->appliedChange(), 0);
    EXPECT_DOUBLE_EQ(level("sklad", 1), 4);
    EXPECT_TRUE(t.ui().messages.isEmpty());

    // A name longer than any card's finds none.
    auto longName = AdjustCardStock(s, 0, 0, QString(80, QChar('A')), 1, 0);
    ASSERT_TRUE(longName);
    EXPECT_FALSE(longName->posted);
    EXPECT_TRUE(t.ui().messages.isEmpty()) << t.ui().lastMessage().toStdString();

    // A posting without a name is by the card's id alone: an id no card has posts nothing, not
    // even onto a card without a name.
    addCard("sklad", 2, "", 6);
    for (const QString& noName : {QString(), QStringLiteral("")}) {
        auto byIdAlone = PostStockMovement(s, 0, 55, noName, 0, 3, StockMovement{});
        ASSERT_TRUE(byIdAlone);
        EXPECT_FALSE(byIdAlone->posted);
        ASSERT_TRUE(t.db().transaction([&] {
            byIdAlone = AdjustCardStock(s, 0, 55, noName, 1, 0);
            return byIdAlone.has_value();
        }));
        EXPECT_FALSE(byIdAlone->posted);
    }
    EXPECT_DOUBLE_EQ(level("sklad", 2), 6);
    EXPECT_TRUE(t.ui().messages.isEmpty()) << t.ui().lastMessage().toStdString();

    // A table name outside the store list never reaches SQL as a name.
    EXPECT_FALSE(AdjustCardStockInTable(s, "sklad; DELETE FROM sklad", 1, 1, 0));
    EXPECT_FALSE(AdjustCardStockInTable(s, "users", 1, 1, 0));
    EXPECT_EQ(t.ui().messages.size(), 2);
    EXPECT_DOUBLE_EQ(level("sklad", 1), 4);
}

TEST_F(StockTest, JournalledStoresFollowTheLogBits) {
    struct Case {
        quint32 bits;
        int store;
        bool written;
    } cases[] = {
        {5, 2, true},   {5, 0, true}, {5, 1, false}, {5, 9, false}, {16, 9, true},
        {15, 9, false}, {0, 7, true}, {0, 4, true},  {0, 0, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(t.db().execute(Sql("DELETE FROM pohyby")));
        s.Settings.StockMovementLogBits = c.bits;
        StockMovement m;
        m.storeNumber = c.store;
        m.kind = StockMovementKind::VisitDispensed;
        EXPECT_TRUE(WriteStockMovement(s, m));
        EXPECT_EQ(journal().size(), c.written ? 1 : 0) << c.bits << " " << c.store;
    }
}

TEST_F(StockTest, JournalRowCarriesTheMovement) {
    s.Settings.StockMovementLogBits = 31;
    s.CurrentUser.UserId = 3;
    t.clock().set(QDateTime(QDate(2026, 4, 2), QTime(8, 15, 30)));
    const QDateTime visit(QDate(2026, 3, 30), QTime(16, 5, 0));

    StockMovement m;
    m.relatedDate = visit;
    m.itemName = "Tablety \"Forte\" 'N'";
    m.storeNumber = 9;
    m.cardId = 12;
    m.previousLevel = 4.5;
    m.change = -1.25;
    m.unitPrice = 38.9;
    m.kind = StockMovementKind::SalesSlip;
    m.ownerId = 21;
    m.patientId = 22;
    m.caseId = 23;
    m.visitId = 24;
    m.documentNumber = "P00000017";
    m.posted = false;
    m.note = QString(60, QChar(u'ž'));
    ASSERT_TRUE(WriteStockMovement(s, m));

    m.kind = StockMovementKind::CardInitialised;
    m.documentNumber.clear();
    m.note.clear();
    ASSERT_TRUE(WriteStockMovement(s, m));

    const Rows rows = journal();
    ASSERT_EQ(rows.size(), 2);
    const Row& r = rows[0];
    EXPECT_EQ(r.value("datum").toDateTime(), QDateTime(QDate(2026, 4, 2), QTime(8, 15, 30)));
    EXPECT_EQ(r.value("datumrel").toDateTime(), visit);
    EXPECT_EQ(r.value("polozka").toString(), "Tablety Forte N");
    EXPECT_EQ(r.value("sklad").toInt(), 9);
    EXPECT_EQ(r.value("idsklad").toInt(), 12);
    EXPECT_DOUBLE_EQ(r.value("oldstav").toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(r.value("zmena").toDouble(), -1.25);
    EXPECT_DOUBLE_EQ(r.value("cena").toDouble(), 38.9);
    EXPECT_EQ(r.value("userid").toInt(), 3);
    EXPECT_EQ(r.value("pohyb").toInt(), 10);
    EXPECT_EQ(r.value("majitel").toInt(), 21);
    EXPECT_EQ(r.value("pacient").toInt(), 22);
    EXPECT_EQ(r.value("pripad").toInt(), 23);
    EXPECT_EQ(r.value("navsteva").toInt(), 24);
    EXPECT_EQ(r.value("doklad").toString(), "P00000017");
    EXPECT_EQ(r.value("odpisOK").toInt(), 0);
    EXPECT_EQ(r.value("pozn").toString(), QString(50, QChar(u'ž')));

    // A card's initialisation is dated by its related date; empty texts stay empty, not NULL.
    EXPECT_EQ(rows[1].value("datum").toDateTime(), visit);
    EXPECT_FALSE(rows[1].value("doklad").isNull());
    EXPECT_EQ(rows[1].value("doklad").toString(), "");
    EXPECT_FALSE(rows[1].value("pozn").isNull());
    EXPECT_EQ(StockMovementKindText(rows[0].value("pohyb").toInt()), "účtování na prodejku");
}

// How callers post: the card and its journal row in one transaction, the journal taking the
// change that was applied.
bool postAndJournal(Session& s, int store, int cardId, const QString& name, double taken, double returned,
                    const QString& documentNumber = {}) {
    return s.db.transaction([&] {
        auto posting = AdjustCardStock(s, store, cardId, name, taken, returned);
        if (!posting)
            return false;
        StockMovement m;
        m.itemName = name;
        m.storeNumber = store;
        m.cardId = cardId;
        m.kind = StockMovementKind::VisitDispensed;
        m.documentNumber = documentNumber;
        m.takePosting(*posting, returned - taken);
        return WriteStockMovement(s, m);
    });
}

TEST_F(StockTest, TheJournalOfACardSumsToItsLevel) {
    s.Settings.StockMovementLogBits = 1;
    addCard("sklad", 1, "Obvaz", 2);
    const std::pair<double, double> postings[] = {{0.5, 0}, {3, 0}, {0, 1.2}, {4, 0}, {0, 0.333}};
    for (const auto& [taken, returned] : postings)
        ASSERT_TRUE(postAndJournal(s, 0, 1, "Obvaz", taken, returned));
    const double sum = t.db().select(Sql("SELECT SUM(zmena) FROM pohyby"))->first().value(0).toDouble();
    EXPECT_NEAR(2 + sum, level("sklad", 1), 1e-9);
    EXPECT_DOUBLE_EQ(level("sklad", 1), 0.333);
    const Rows rows = journal();
    EXPECT_DOUBLE_EQ(rows[1].value("zmena").toDouble(), -1.5);  // 3 asked, 1.5 there
    EXPECT_DOUBLE_EQ(rows[1].value("oldstav").toDouble(), 1.5);

    // A card that is not found is journalled with the change asked for, flag 0 and level -9999.
    ASSERT_TRUE(postAndJournal(s, 0, 77, "Neznámá položka", 2, 0));
    const Row missing = journal().last();
    EXPECT_DOUBLE_EQ(missing.value("zmena").toDouble(), -2);
    EXPECT_DOUBLE_EQ(missing.value("oldstav").toDouble(), kNoCardLevel);
    EXPECT_EQ(missing.value("odpisOK").toInt(), 0);
}

TEST_F(StockTest, AFailingJournalRowTakesThePostingBackWithIt) {
    s.Settings.StockMovementLogBits = 1;
    addCard("sklad", 1, "Obvaz", 5);
    // The document number is longer than the journal holds, so the insert fails.
    EXPECT_FALSE(postAndJournal(s, 0, 1, "Obvaz", 2, 0, "P000000170000000"));
    EXPECT_DOUBLE_EQ(level("sklad", 1), 5);
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(t.ui().messages.size(), 1);
}

TEST_F(StockTest, PostingAMovementChangesTheLevelOnlyWithItsJournalRow) {
    s.Settings.StockMovementLogBits = 1;
    addCard("sklad", 1, "Obvaz", 5);
    addCard("sklad", 2, "Obvaz", 9);
    StockMovement m;
    m.itemName = "Obvaz";
    m.kind = StockMovementKind::SalesSlip;
    m.documentNumber = "P26000001";

    // Found by name: the journal names the card that was posted, with the change applied to it.
    auto posting = PostStockMovement(s, 0, 0, "Obvaz", 12, 0, m);
    ASSERT_TRUE(posting && posting->posted);
    EXPECT_EQ(posting->cardId, 2);
    Rows rows = journal();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("idsklad").toInt(), 2);
    EXPECT_EQ(rows[0].value("sklad").toInt(), 0);
    EXPECT_DOUBLE_EQ(rows[0].value("oldstav").toDouble(), 9);
    EXPECT_DOUBLE_EQ(rows[0].value("zmena").toDouble(), -9);
    EXPECT_EQ(rows[0].value("odpisOK").toInt(), 1);
    EXPECT_EQ(rows[0].value("doklad").toString(), "P26000001");

    // A card that is not there: journalled with the change asked for.
    posting = PostStockMovement(s, 0, 77, "Gáza", 2, 0, m);
    ASSERT_TRUE(posting);
    EXPECT_FALSE(posting->posted);
    rows = journal();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].value("idsklad").toInt(), 77);
    EXPECT_DOUBLE_EQ(rows[1].value("zmena").toDouble(), -2);
    EXPECT_EQ(rows[1].value("odpisOK").toInt(), 0);

    // A journal row that cannot be written takes the level back with it.
    m.documentNumber = "P000000170000000";
    EXPECT_FALSE(PostStockMovement(s, 0, 1, "Obvaz", 2, 0, m));
    EXPECT_DOUBLE_EQ(level("sklad", 1), 5);
    EXPECT_EQ(journal().size(), 2);
    EXPECT_EQ(t.ui().messages.size(), 1);
}

class TwoWorkstationsTest : public StockTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(other.open(t.paths().dataFolder(), DatabaseLogin{}));
        InstallSqlErrorReporting(os);
        s.Settings.StockMovementLogBits = 1;
        os.Settings = s.Settings;
        addCard("sklad", 1, "Obvaz", 10);
    }
    Database other;
    Session os{other, t.ui(), t.clock(), t.paths()};
};

TEST_F(TwoWorkstationsTest, PostingsToOneCardAtOnceLoseNoUpdate) {
    // Both workstations see 10 on the card (as a booking form does before it posts) ...
    auto seenHere = t.db().selectFirst(Sql("SELECT stav FROM sklad WHERE id = 1"));
    auto seenThere = other.selectFirst(Sql("SELECT stav FROM sklad WHERE id = 1"));
    ASSERT_DOUBLE_EQ((**seenHere).value(0).toDouble(), 10);
    ASSERT_DOUBLE_EQ((**seenThere).value(0).toDouble(), 10);
    // ... then both post; the second posting starts from the level the first left.
    auto here = AdjustCardStock(s, 0, 1, "Obvaz", 3, 0);
    auto there = AdjustCardStock(os, 0, 1, "Obvaz", 4, 0);
    ASSERT_TRUE(here && there);
    EXPECT_DOUBLE_EQ(here->previousLevel, 10);
    EXPECT_DOUBLE_EQ(there->previousLevel, 7);
    EXPECT_DOUBLE_EQ(level("sklad", 1), 3);

    // Interleaved with their journal rows, in each workstation's own transaction.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(postAndJournal(s, 0, 1, "Obvaz", 0.5, 0));
        ASSERT_TRUE(postAndJournal(os, 0, 1, "Obvaz", 0.25, 0));
    }
    EXPECT_DOUBLE_EQ(level("sklad", 1), 0.75);
    double expected = 3;
    for (const Row& r : journal()) {
        EXPECT_DOUBLE_EQ(r.value("oldstav").toDouble(), expected);
        expected += r.value("zmena").toDouble();
    }
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST_F(TwoWorkstationsTest, AUnitOfWorkOlderThanAnotherPostingIsRunAgainFromItsLevel) {
    int attempts = 0;
    const bool committed = other.transaction([&] {
        ++attempts;
        // The other workstation posts after this unit of work began.
        if (attempts == 1) {
            EXPECT_TRUE(postAndJournal(s, 0, 1, "Obvaz", 3, 0));
        }
        return postAndJournal(os, 0, 1, "Obvaz", 4, 0);
    });
    EXPECT_TRUE(committed);
    EXPECT_EQ(attempts, 2);
    EXPECT_TRUE(t.ui().messages.isEmpty()) << t.ui().lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(level("sklad", 1), 3);
    ASSERT_EQ(journal().size(), 2);
    EXPECT_DOUBLE_EQ(journal()[1].value("oldstav").toDouble(), 7);
}

TEST_F(TwoWorkstationsTest, APostingWaitsForTheOtherWorkstationsUnitOfWork) {
    std::promise<void> locked, released;
    std::future<void> lockedNow = locked.get_future();
    std::shared_future<void> releasedNow = released.get_future().share();
    const QString folder = t.paths().dataFolder();
    bool otherPosted = false;
    // The other workstation holds the card inside its unit of work, here in a thread of its own.
    std::thread otherWorkstation([&] {
        Database db;
        testing::ScriptedInteraction ui;
        testing::FixedClock clock;
        Session session(db, ui, clock, t.paths());
        session.Settings = s.Settings;
        InstallSqlErrorReporting(session);
        if (!db.open(folder, DatabaseLogin{})) {
            locked.set_value();
            return;
        }
        otherPosted = db.transaction([&] {
            const bool posted = PostStockMovement(session, 0, 1, "Obvaz", 3, 0, StockMovement{}).has_value();
            locked.set_value();
            releasedNow.wait();
            return posted;
        });
    });
    lockedNow.wait();
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        released.set_value();
    });
    // This posting waits until the other unit of work has ended, then starts from the level it left.
    StockMovement m;
    m.itemName = "Obvaz";
    auto posting = PostStockMovement(s, 0, 1, "Obvaz", 4, 0, m);
    release.join();
    otherWorkstation.join();
    EXPECT_TRUE(otherPosted);
    ASSERT_TRUE(posting);
    EXPECT_DOUBLE_EQ(posting->previousLevel, 7);
    EXPECT_DOUBLE_EQ(level("sklad", 1), 3);
    EXPECT_EQ(journal().size(), 2);
    EXPECT_TRUE(t.ui().messages.isEmpty()) << t.ui().lastMessage().toStdString();
}

}  // namespace
}  // namespace karmo
