/*
 * Checks the booking of a visit's drug rows against a test database. A test fills the rows as a
 * stock pick or a typist would, calls SaveDrugRows and then reads back three places that must
 * agree: the lines in leky, the levels on the store cards and the movements in pohyby. A save
 * passes through its questions and the stock check before anything is written, and a failure while
 * writing must undo all of it. CheckCardStock, which decides whether a count may leave a card, is
 * also tested on its own.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/store_tables.h"
#include "items/drug_rows.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AddStockCard;
using testing::NewStockCard;

// A VAT-paying practice whose store 0 journals its movements and store 1 does not, on a visit of
// Jan Novák's dog Rex.
class DrugBookingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Session& s = t.session();
        s.CurrentUser.UserId = testing::AdministratorId(s);
        s.CurrentUser.Rights = kAllUserRights;
        s.CurrentUser.PracticeVatPayer = true;
        s.VatSettings.ReducedRate = 12;
        s.VatSettings.StandardRate = 21;
        s.VatSettings.MonitoredRate = 21;
        // Only the lowest bit is set, which makes store 0 journal its movements and leaves store 1
        // without a journal.
        s.Settings.StockMovementLogBits = 0x1;
        s.CurrentVisitId = testing::AddVisit(s, {.at = QDateTime(QDate(2026, 3, 4), QTime(9, 30))});
        // The case, owner and patient ids are read back from the visit that was just added, so the
        // session points at the same records as the visit row.
        const auto visit = t.db().selectFirst(
            Sql("SELECT pripad, Majitel, Pacient FROM navsteva WHERE id = :id").bind("id", s.CurrentVisitId));
        // The outer value tells whether the query ran, the inner one whether it found a row. A
        // fatal failure in SetUp keeps the test body from running with ids that were never set.
        ASSERT_TRUE(visit && *visit);
        s.CurrentCase.Id = (*visit)->value(0).toInt();
        s.CurrentOwner.Id = (*visit)->value(1).toInt();
        s.CurrentPatient.Id = (*visit)->value(2).toInt();
        s.CurrentOwner.Surname = QStringLiteral("Novák");
        s.CurrentOwner.FirstName = QStringLiteral("Jan");
        s.CurrentPatient.Species = QStringLiteral("pes");
        s.CurrentPatient.Breed = QStringLiteral("bígl");
        s.CurrentPatient.Name = QStringLiteral("Rex");
        // Date and time are session texts that must match the visit added above; the first test
        // expects 04.03.2026 09:30 as the date of its booked line.
        s.CurrentVisitDate = QStringLiteral("04.03.2026");
        s.CurrentVisitTime = QStringLiteral("09:30:00");
        rows.clear(21);
    }

    Session& s() { return t.session(); }

    // Row n as a stock pick leaves it.
    void stockRow(int n, const QString& table, int card, double count, double price, bool writeOff = true) {
        DrugRow& r = rows.row(n);
        r.name = QStringLiteral("Karta %1").arg(card);
        r.count = count;
        r.price = price;
        r.vat = 21;
        r.storeTable = table;
        r.cardId = card;
        r.writeOff = writeOff;
        r.group = 3;
        r.unit = QStringLiteral("tbl");
        r.batch = QStringLiteral("B1");
        // These values differ from each other and from the price, so a value written to the wrong
        // column shows up when the line is read back.
        r.purchasePrice = 7.5;
        r.withdrawalDays = 4;
        r.classId = 2;
    }
    // Sets no store, card or write-off tick, so on cleared rows it makes a line that is charged
    // but moves no stock.
    void handRow(int n, const QString& name, double count, double price, double vat = 21) {
        DrugRow& r = rows.row(n);
        r.name = name;
        r.count = count;
        r.price = price;
        r.vat = vat;
    }

    // Gives -1 when the query fails or the card is missing, so that an expected level of 0 cannot
    // be met by a card that is not there.
    double level(const QString& table, int card) {
        const auto row = t.db().selectFirst(
            Sql(QStringLiteral("SELECT stav FROM %1 WHERE id = :id").arg(table)).bind("id", card));
        return row && *row ? (*row)->value(0).toDouble() : -1;
    }
    // Ordered by cis, because the tests address the booked lines by position and expect them in
    // the order of the rows.
    Rows lines() {
        return t.db()
            .select(Sql(
                "SELECT nazev, davkovani, pocet, cena, dph, celkem, recept, userID, skupina, jednotka, sarze,"
                " doklad, nakup, ochrana, sklad, idsklad, kus, klasid, datum, pripad, navsteva, majitel,"
                " pacient FROM leky ORDER BY cis"))
            .value_or(Rows{});
    }
    Rows journal() {
        return t.db()
            .select(
                Sql("SELECT sklad, idsklad, oldstav, zmena, pohyb, polozka, cena, navsteva, pozn FROM pohyby"
                    " ORDER BY id"))
            .value_or(Rows{});
    }

    testing::TestDatabase t;
    DrugRows rows;
};

TEST_F(DrugBookingTest, OkBooksTheLinesWritesOffTheTickedCardsAndJournalsOnlyJournalledStores) {
    // Each card covers one outcome: card0 is written off and journalled, card1 is written off in a
    // store without a journal, and `kept` is booked without a write-off.
    const int card0 = AddStockCard(s(), {.store = 0, .name = "Amoxicilin", .stock = 10});
    const int card1 = AddStockCard(s(), {.store = 1, .name = "Betadine", .stock = 5});
    const int kept = AddStockCard(s(), {.store = 0, .name = "Cefalexin", .stock = 4});
    stockRow(1, "sklad", card0, 2, 100);
    handRow(2, "  Vitamin \"B\"", 1.5, 10);
    rows.row(2).dosage = QStringLiteral("1x denně");
    rows.row(2).herdAnimal = QStringLiteral("kráva 12");
    stockRow(3, "sklad1", card1, 1, 50);
    stockRow(4, "sklad", kept, 1, 30, false);
    rows.row(4).prescribed = true;
    handRow(5, "   ", 1, 1);  // blanks only: not a line
    rows.row(5).name = QStringLiteral("   ");

    const DrugSaveOutcome outcome = SaveDrugRows(s(), rows);

    ASSERT_EQ(outcome.result, DrugSaveResult::Saved);
    // All rates are 21, no count is zero and each ticked count is within its card's level, so
    // there is nothing to ask about.
    EXPECT_TRUE(t.ui().questions.isEmpty());
    const Rows booked = lines();
    // Five rows were filled in, but the one with a name of blanks is not booked.
    ASSERT_EQ(booked.size(), 4);
    const Row& first = booked[0];
    EXPECT_EQ(first.value("nazev").toString(), "Karta " + QString::number(card0));
    EXPECT_DOUBLE_EQ(first.value("celkem").toDouble(), 200);
    EXPECT_EQ(first.value("recept").toString(), "N");
    EXPECT_EQ(first.value("sklad").toInt(), 0);
    EXPECT_EQ(first.value("idsklad").toInt(), card0);
    EXPECT_DOUBLE_EQ(first.value("nakup").toDouble(), 7.5);
    EXPECT_EQ(first.value("ochrana").toInt(), 4);
    EXPECT_EQ(first.value("klasid").toInt(), 2);
    EXPECT_EQ(first.value("jednotka").toString(), "tbl");
    EXPECT_EQ(first.value("doklad").toString(), "");
    EXPECT_EQ(first.value("datum").toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(9, 30)));
    EXPECT_EQ(first.value("navsteva").toInt(), s().CurrentVisitId);
    EXPECT_EQ(first.value("pripad").toInt(), s().CurrentCase.Id);
    EXPECT_EQ(first.value("userID").toInt(), s().CurrentUser.UserId);
    const Row& typed = booked[1];
    EXPECT_EQ(typed.value("nazev").toString(), "  Vitamin \"B\"");  // as typed
    EXPECT_EQ(typed.value("davkovani").toString(), "1x denně");
    EXPECT_EQ(typed.value("kus").toString(), "kráva 12");
    EXPECT_DOUBLE_EQ(typed.value("celkem").toDouble(), 15);
    // Adds the three columns up as a short way to say that a typed line has no store, no card and
    // no class.
    EXPECT_EQ(typed.value("sklad").toInt() + typed.value("idsklad").toInt() + typed.value("klasid").toInt(),
              0);
    EXPECT_EQ(booked[2].value("sklad").toInt(), 1);
    // A prescribed row is stored as A, the others as N, as checked on the first line.
    EXPECT_EQ(booked[3].value("recept").toString(), "A");

    EXPECT_DOUBLE_EQ(level("sklad", card0), 8);
    // The level drops from 5 to 4 even though store 1 keeps no journal: the journal setting does
    // not decide whether stock moves.
    EXPECT_DOUBLE_EQ(level("sklad1", card1), 4);
    EXPECT_DOUBLE_EQ(level("sklad", kept), 4);  // not ticked for write-off
    const Rows moved = journal();
    ASSERT_EQ(moved.size(), 1);  // store 1 is not journalled
    EXPECT_EQ(moved[0].value("idsklad").toInt(), card0);
    // The journal holds the level before the movement and a signed change, so 10 and -2 lead to
    // the 8 found on the card.
    EXPECT_DOUBLE_EQ(moved[0].value("oldstav").toDouble(), 10);
    EXPECT_DOUBLE_EQ(moved[0].value("zmena").toDouble(), -2);
    EXPECT_EQ(moved[0].value("pohyb").toInt(), 11);
    // This is the price of one unit, not the line total of 200 or the purchase price of 7.5.
    EXPECT_DOUBLE_EQ(moved[0].value("cena").toDouble(), 100);
    EXPECT_EQ(moved[0].value("navsteva").toInt(), s().CurrentVisitId);
    // The note is put together from the session's owner and patient: surname, first name, then
    // species, breed and name.
    EXPECT_EQ(moved[0].value("pozn").toString(), "Novák Jan: pes bígl Rex");
}

TEST_F(DrugBookingTest, AWriteOffHeldAtZeroJournalsTheChangeTheCardTook) {
    const int card = AddStockCard(s(), {.store = 0, .name = "Amoxicilin", .stock = 1});
    // With this setting a count above the level goes through without a question, which is what
    // lets 3 be booked from a card holding 1.
    s().Settings.NoStockWarnings = true;
    stockRow(1, "sklad", card, 3, 10);
    ASSERT_EQ(SaveDrugRows(s(), rows).result, DrugSaveResult::Saved);
    EXPECT_DOUBLE_EQ(level("sklad", card), 0);
    ASSERT_EQ(journal().size(), 1);
    // The card could lose only 1 before it reached 0, so the journal must say -1 and not -3.
    // Otherwise the old level plus the change would not give the new level.
    EXPECT_DOUBLE_EQ(journal()[0].value("zmena").toDouble(), -1);
}

// Each line keeps what its card really lost, so that deleting it later gives back only that.
TEST_F(DrugBookingTest, EachLineKeepsWhatItsCardLost) {
    s().Settings.NoStockWarnings = true;
    const int full = AddStockCard(s(), {.store = 0, .name = "Amoxicilin", .stock = 10});
    const int short_ = AddStockCard(s(), {.store = 0, .name = "Cefalexin", .stock = 2});
    const int untouched = AddStockCard(s(), {.store = 0, .name = "Betadine", .stock = 5});
    stockRow(1, "sklad", full, 2.5, 10);
    stockRow(2, "sklad", short_, 3, 10);  // an over-count held at 0
    stockRow(3, "sklad", untouched, 1, 10, false);
    handRow(4, "Vitamin B", 2, 10);
    ASSERT_EQ(SaveDrugRows(s(), rows).result, DrugSaveResult::Saved);
    const Rows booked = t.db().select(Sql("SELECT pocet, odepsano FROM leky ORDER BY cis")).value_or(Rows{});
    // In row order: 2.5 is fully covered by 10; of 3 only the 2 in stock were taken; the unticked
    // card lost nothing; the typed line has no card.
    const double expected[] = {2.5, 2, 0, 0};
    ASSERT_EQ(booked.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // A null would also read as 0 and slip through the comparison below, so the column is
        // first checked to hold a value.
        EXPECT_FALSE(booked[i].value("odepsano").isNull()) << i;
        EXPECT_DOUBLE_EQ(booked[i].value("odepsano").toDouble(), expected[i]) << i;
    }
    EXPECT_DOUBLE_EQ(level("sklad", short_), 0);
}

TEST_F(DrugBookingTest, AFailureBooksNothingAndChangesNoLevel) {
    struct Case {
        const char* what;
        // Each case damages only row 3, after two good rows have been set, so a save that kept its
        // earlier work would leave lines or a lowered level behind.
        void (*breakRow3)(DrugRows&);
    };
    const Case cases[] = {
        // The name does not fit the column.
        {"insert", [](DrugRows& r) { r.row(3).name = QString(101, u'x'); }},
        // The write-off of a card in a table that is no store.
        {"write-off",
         [](DrugRows& r) {
             // No such table exists, so the line itself is acceptable and it is the write-off that
             // fails.
             r.row(3).storeTable = QStringLiteral("skladx");
             r.row(3).cardId = 1;
             r.row(3).writeOff = true;
         }},
    };
    // An unknown store counts as level 0, so without this setting the count of 1 would raise a
    // question before the write-off is reached.
    s().Settings.NoStockWarnings = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh card with a level of 10, so its result does not depend on the
        // case before.
        const int card = AddStockCard(s(), {.store = 0, .name = "Amoxicilin", .stock = 10});
        rows.clear(21);
        stockRow(1, "sklad", card, 2, 100);
        handRow(2, "Vitamin", 1, 10);
        handRow(3, "Třetí", 1, 10);
        c.breakRow3(rows);
        EXPECT_EQ(SaveDrugRows(s(), rows).result, DrugSaveResult::Failed);
        EXPECT_TRUE(lines().isEmpty());
        EXPECT_TRUE(journal().isEmpty());
        // Row 1 alone would have taken 2 from this card; a level of 10 shows that its write-off
        // was undone together with the lines.
        EXPECT_DOUBLE_EQ(level("sklad", card), 10);
        EXPECT_FALSE(t.ui().messages.isEmpty());  // reported
        // Cleared so that the next case has to report its own failure.
        t.ui().messages.clear();
    }
}

TEST_F(DrugBookingTest, TheQuestionsBeforeBookingFireForTheirRowsAndNoStops) {
    struct Case {
        const char* what;
        bool vatPayer;
        bool monitor;
        void (*setRows)(DrugRows&);
        QStringList questionStarts;  // asked, in order, all answered Yes
    };
    const QString zeroVat = QStringLiteral("Vykázána položka s nulovou sazbou DPH.\r\nChcete jí zaúčtovat?");
    const QString otherVat =
        QStringLiteral("Vykázána položka s jinou sazbou DPH než 21%.\r\nChcete jí zaúčtovat?");
    const QString zeroCount =
        QStringLiteral("Vykázána položka(y) v nulovém počtu.\r\nChcete jí(e) zaúčtovat?");
    const Case cases[] = {
        {"two zero rates ask once",
         true,
         false,
         [](DrugRows& r) {
             // Two rows break the same rule, but the question concerns the whole booking and is
             // asked once.
             r.row(1).vat = 0;
             r.row(2).vat = 0;
         },
         {zeroVat}},
        {"a prescribed zero rate asks nothing",
         true,
         true,
         [](DrugRows& r) {
             // Rate monitoring is on as well, and a prescribed row still raises neither of the two
             // rate questions.
             r.row(1).vat = 0;
             r.row(1).prescribed = true;
         },
         {}},
        {"not a VAT payer is never asked about rates",
         false,
         true,
         [](DrugRows& r) {
             r.row(1).vat = 0;
             r.row(2).vat = 12;
         },
         {}},
        {"another rate only while monitored", true, true, [](DrugRows& r) { r.row(2).vat = 12; }, {otherVat}},
        {"a monitored zero rate asks only the zero question",
         true,
         true,
         [](DrugRows& r) { r.row(2).vat = 0; },
         {zeroVat}},
        {"zero count, also on a name of blanks",
         true,
         false,
         [](DrugRows& r) {
             // This row raises the question although it is never booked: the run answered with Yes
             // still ends with two lines.
             r.row(3).name = QStringLiteral("  ");
             r.row(3).count = 0;
         },
         {zeroCount}},
        {"all three in order",
         true,
         true,
         [](DrugRows& r) {
             // Row 2 breaks two rules at once. The questions come by kind and not by row: zero
             // rate, other rate, zero count.
             r.row(1).vat = 0;
             r.row(2).vat = 12;
             r.row(2).count = 0;
         },
         {zeroVat, otherVat, zeroCount}},
    };
    for (const Case& c : cases) {
        // `no` is the index of the question answered with No. The last round, where it equals the
        // number of questions, answers all with Yes, so three questions take four rounds and a
        // case without questions takes one.
        for (int no = 0; no <= c.questionStarts.size(); ++no) {
            SCOPED_TRACE(QStringLiteral("%1, No to question %2").arg(c.what).arg(no + 1).toStdString());
            // An earlier round may have saved its lines, and the line count below must cover this
            // round only.
            ASSERT_TRUE(t.db().execute(Sql("DELETE FROM leky")));
            s().CurrentUser.PracticeVatPayer = c.vatPayer;
            s().Settings.MonitorVat = c.monitor;
            rows.clear(21);
            handRow(1, "První", 1, 10);
            handRow(2, "Druhý", 1, 10);
            c.setRows(rows);
            t.ui().questions.clear();
            for (int q = 0; q < c.questionStarts.size(); ++q)
                t.ui().answers.push_back(q == no ? Answer::No : Answer::Yes);
            const bool declined = no < c.questionStarts.size();
            EXPECT_EQ(SaveDrugRows(s(), rows).result,
                      declined ? DrugSaveResult::Declined : DrugSaveResult::Saved);
            // Asking stops at the first No. With `no` at 1 in the last case, the first two
            // questions are asked and the zero-count question is not.
            EXPECT_EQ(t.ui().questions, c.questionStarts.mid(0, declined ? no + 1 : no));
            EXPECT_EQ(lines().size(), declined ? 0 : 2);
            // A No leaves the answers queued behind it unused, and they would otherwise be given
            // in the next round.
            t.ui().answers.clear();
        }
    }
}

// A count within the level passes silently. Above it, a tracked card is refused outright unless it
// may go negative, in which case the user decides; without tracking the user is asked too, unless
// warnings are switched off.
TEST_F(DrugBookingTest, CheckCardStockDecides) {
    const int low = AddStockCard(s(), {.store = 0, .name = "Nízký", .stock = 2});
    // Has the same level of 2 as the other card, because the expected question quotes that number.
    const int negative =
        AddStockCard(s(), {.store = 0, .name = "Do mínusu", .stock = 2, .mayGoNegative = true});
    const QString refusal = QStringLiteral(
        "V režimu sledování stavu množství na skladových kartách\r\nnelze vyskladnit větší množství než je "
        "na "
        "skladové kartě!");
    const QString question = QStringLiteral(
        "Vyskladňujete větší množství než je na skladové kartě.\r\nNa skladové kartě je 2 jednotek.\r\nMám "
        "pokračovat?");
    struct Case {
        const char* what;
        QString table;
        int card;
        double count;
        bool track, noWarnings;
        Answer answer;  // None: no question expected
        bool allowed;
        bool refusalShown;
    };
    // A missing card counts as level 0, which explains its two cases: a count of 0 does not exceed
    // that and passes, a count of 1 does and is refused. The pacient case names a real table that
    // is no store and is treated the same way.
    const Case cases[] = {
        {"count 0 of a missing card", "sklad", 999, 0, true, false, Answer::None, true, false},
        {"within the level", "sklad", low, 2, true, false, Answer::None, true, false},
        {"tracked, may not go negative", "sklad", low, 3, true, false, Answer::None, false, true},
        {"tracked, may go negative, Yes", "sklad", negative, 3, true, false, Answer::Yes, true, false},
        {"tracked, may go negative, No", "sklad", negative, 3, true, false, Answer::No, false, false},
        {"untracked, no warnings", "sklad", low, 3, false, true, Answer::None, true, false},
        {"untracked, warned, Yes", "sklad", low, 3, false, false, Answer::Yes, true, false},
        {"missing card counts as level 0", "sklad", 999, 1, true, false, Answer::None, false, true},
        {"no store table counts as level 0", "pacient", low, 1, true, false, Answer::None, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s().Settings.TrackStock = c.track;
        s().Settings.NoStockWarnings = c.noWarnings;
        t.ui().questions.clear();
        t.ui().messages.clear();
        // An answer is queued only where a question is expected. The exact comparison of both
        // lists below also catches a question or message that should not have appeared.
        if (c.answer != Answer::None)
            t.ui().answers.push_back(c.answer);
        EXPECT_EQ(CheckCardStock(s(), c.table, c.card, c.count), c.allowed);
        EXPECT_EQ(t.ui().questions, c.answer == Answer::None ? QStringList{} : QStringList{question});
        EXPECT_EQ(t.ui().messageTexts(), c.refusalShown ? QStringList{refusal} : QStringList{});
    }
}

// Row 1 could be booked by itself, so an empty leky shows that the stock check covers the rows
// before the first line is written.
TEST_F(DrugBookingTest, ARefusedStockRowStopsBeforeAnythingIsBooked) {
    const int card = AddStockCard(s(), {.store = 0, .name = "Amoxicilin", .stock = 1});
    s().Settings.TrackStock = true;
    handRow(1, "Vitamin", 1, 10);
    stockRow(2, "sklad", card, 2, 10);
    const DrugSaveOutcome outcome = SaveDrugRows(s(), rows);
    EXPECT_EQ(outcome.result, DrugSaveResult::StockRefused);
    // Rows are counted from 1, so this names the stock row and not the typed one above it.
    EXPECT_EQ(outcome.refusedRow, 2);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_DOUBLE_EQ(level("sklad", card), 1);
}

}  // namespace
}  // namespace karmo
