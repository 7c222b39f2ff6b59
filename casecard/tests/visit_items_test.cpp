/*
 * These tests drive the booking, totalling, correcting and deleting of a visit's lines, which live
 * in the tables vykony (services), leky (drugs) and pzt (materials). The first ones call the
 * booking functions directly; the later ones mostly open the case card and work its items tab,
 * with stub booking forms put into the registry or the registered ones added. The session object s
 * carries the settings, the user and the current visit from one step to the next, so it has to be
 * set before the call under test. Answers to questions and dialogs are likewise queued before the
 * action that raises them. Results are checked mainly against the stored rows, and less often
 * against the labels and grids.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include "casecard/case_card_window.h"
#include "casecard/tests/case_card_fixture.h"
#include "casecard/visit_items.h"
#include "casecard/visit_items_page.h"
#include "core/routines/routines.h"
#include "core/routines/service_journal.h"
#include "core/routines/stock_movements.h"
#include "core/users/user_rights.h"
#include "items/api.h"
#include "items/windows.h"

namespace karmo {
namespace {

using namespace testing;

// A dog's case with one visit on Monday 2 March 2026 at 10:15, made the current one.
class VisitItemsTest : public ::testing::Test, protected CaseCardFixture {
  protected:
    // Ids of the rows the constructor inserts. The helpers lines() and stored() read this visit
    // only, so a test that works on another visit has to query it by its own id.
    int caseId = 0;
    int visit = 0;

    VisitItemsTest() {
        caseId = AddCase(s, {.patient = patient, .name = "otitis"});
        visit =
            AddVisit(s, {.caseId = caseId, .at = QDateTime(QDate(2026, 3, 2), QTime(10, 15)), .record = "x"});
        openCase(caseId, visit);
        // The session keeps the visit's date and time as text beside the row in navsteva. Both
        // must name the same moment, in the formats dd.MM.yyyy and hh:mm:ss; visitAt() changes
        // them together.
        s.CurrentVisitDate = "02.03.2026";
        s.CurrentVisitTime = "10:15:00";
        s.CurrentUser.PracticeVatPayer = true;
        s.Settings.VatRateServices = 21;
        s.Settings.VatRateMaterials = 12;
    }

    // Moves the visit to another moment in the row and in the session, so that code reading either
    // one sees the same time. A failing ASSERT here leaves only this helper: the session then
    // keeps the old time and the calling test runs on.
    void visitAt(const QDateTime& at) {
        ASSERT_TRUE(t.db().execute(
            Sql("UPDATE navsteva SET datum = :d WHERE id = :id").bind("d", at).bind("id", visit)));
        s.CurrentVisitDate = at.toString("dd.MM.yyyy");
        s.CurrentVisitTime = at.toString("hh:mm:ss");
    }
    // Adds one row of the surcharge table for the half hour beginning at slot. The single :w
    // parameter fills the six columns from Monday to Saturday, while Sunday and days off have
    // amounts of their own. The slot is stored as a time on 30 December 1899, so only its time
    // part carries meaning.
    void addSurcharge(const QTime& slot, const QString& name, double weekday, double sunday, double dayOff) {
        ASSERT_TRUE(t.db().execute(Sql("INSERT INTO priplatky (doba, nazev, po, ut, st, ct, pa, so, ne, sv) "
                                       "VALUES (:doba, :nazev, :w, :w, "
                                       ":w, :w, :w, :w, :ne, :sv)")
                                       .bind("doba", QDateTime(QDate(1899, 12, 30), slot))
                                       .bind("nazev", name)
                                       .bind("w", weekday)
                                       .bind("ne", sunday)
                                       .bind("sv", dayOff)));
    }
    // Returns name and total of the visit's lines in ascending cis, which lets tests compare whole
    // lists and take last() as the line with the highest number. A table name cannot be a bound
    // parameter, so it is joined into the SQL text; pass literals only.
    QList<QPair<QString, double>> lines(const char* table) {
        QList<QPair<QString, double>> out;
        const Rows rows =
            *t.db().select(Sql(QStringLiteral("SELECT nazev, celkem FROM ") + QLatin1String(table) +
                               QStringLiteral(" WHERE navsteva = :id ORDER BY cis"))
                               .bind("id", visit));
        for (const Row& r : rows)
            out.append({r.value("nazev").toString(), r.value("celkem").toDouble()});
        return out;
    }
    // Reads one total column straight from the visit's row, so a check sees what was written to
    // the database and not what a function returned. The column name becomes part of the SQL text,
    // as in lines().
    double stored(const char* column) {
        return value(QStringLiteral("SELECT ") + QLatin1String(column) +
                         QStringLiteral(" FROM navsteva WHERE id = :id"),
                     visit)
            .toDouble();
    }
};

// The C_ columns hold amounts without VAT, while withVat is worked out with each line's own rate.
// Here 200 at 21 % gives 242, 50 at 15 % gives 57.50 and 10 at 0 % stays 10, together 309.50,
// against 260 stored without VAT.
TEST_F(VisitItemsTest, TotalsAreSummedFromTheStoredLinesAndWrittenToTheVisit) {
    AddServiceLine(s, {.visit = visit, .price = 100, .vat = 21});
    AddServiceLine(s, {.visit = visit, .price = 100, .vat = 21});
    AddDrugLine(s, {.visit = visit, .price = 50, .vat = 15});
    AddMaterialLine(s, {.visit = visit, .price = 10, .vat = 0});
    // Another visit's lines stay out.
    AddServiceLine(s, {.visit = AddVisit(s, {.caseId = caseId}), .price = 999});
    const auto totals = StoreVisitTotals(s, visit);
    ASSERT_TRUE(totals);
    EXPECT_DOUBLE_EQ(totals->withVat, 309.5);
    EXPECT_DOUBLE_EQ(stored("C_vykony"), 200);
    EXPECT_DOUBLE_EQ(stored("C_leky"), 50);
    EXPECT_DOUBLE_EQ(stored("C_PZT"), 10);
    EXPECT_DOUBLE_EQ(stored("C_celkem"), 260);
    // An empty visit stores zeros.
    const int empty = AddVisit(s, {.caseId = caseId, .total = 77});
    // The visit was created with a total of 77, so reading 0 afterwards proves that the zero was
    // really written over an older value.
    ASSERT_TRUE(StoreVisitTotals(s, empty));
    EXPECT_DOUBLE_EQ(value("SELECT C_celkem FROM navsteva WHERE id = :id", empty).toDouble(), 0);
}

TEST_F(VisitItemsTest, TheSurchargeComesFromTheHalfHourOfTheVisitDayOrTheDayOff) {
    // No basic examination price is set in this test, so the surcharge is the only line expected
    // in each round.
    s.Settings.SurchargeMode = 2 | 4;  // obligatory, to services
    addSurcharge(QTime(8, 0), "ranní příplatek", 100, 150, 200);
    addSurcharge(QTime(8, 30), "pozdní příplatek", 110, 160, 210);
    // Tuesday 3 March becomes a day off. Its 8:00 case therefore expects the day-off amount 200
    // instead of the weekday amount 100 from the same row.
    ASSERT_TRUE(t.db().execute(
        Sql("INSERT INTO dnyvolna (rok, hodnota) VALUES (2026, :d)").bind("d", QDate(2026, 3, 3))));
    const struct {
        QDateTime at;
        QString name;
        double amount;
    } cases[] = {
        {QDateTime(QDate(2026, 3, 2), QTime(8, 29)), "ranní příplatek", 100},   // Monday
        {QDateTime(QDate(2026, 3, 2), QTime(8, 30)), "pozdní příplatek", 110},  // the next half hour
        {QDateTime(QDate(2026, 3, 2), QTime(8, 59)), "pozdní příplatek", 110},
        {QDateTime(QDate(2026, 3, 3), QTime(8, 0)), "ranní příplatek", 200},    // Tuesday, a day off
        {QDateTime(QDate(2026, 3, 8), QTime(8, 45)), "pozdní příplatek", 160},  // Sunday
    };
    for (const auto& k : cases) {
        // Each round has to start without lines, because the comparison below is with the complete
        // list and a surcharge left from the round before would break it.
        ASSERT_TRUE(t.db().execute(Sql("DELETE FROM vykony WHERE navsteva = :id").bind("id", visit)));
        visitAt(k.at);
        // The second argument says that the visit is empty, which is the condition for booking the
        // fees. The slot is found by rounding the visit time down to the half hour: 8:29 uses the
        // 8:00 row, 8:59 and 8:45 use the 8:30 row.
        ASSERT_TRUE(BookAutomaticFees(s, true));
        EXPECT_EQ(lines("vykony"), (QList<QPair<QString, double>>{{k.name, k.amount}}))
            << k.at.toString().toStdString();
    }
}

// The low two bits of SurchargeMode choose the billing: 0 books nothing, 1 asks for each amount, 2
// books without asking. Bit 4 sends the surcharge to the services instead of the materials; the
// basic fee is a service in either case.
TEST_F(VisitItemsTest, AutomaticFeesFollowTheBillingChoiceAndOnlyAnEmptyVisit) {
    s.Settings.BasicExamPrice = 300;
    // The slot from 10:00 covers the fixture's visit at 10:15, so the surcharge applies without
    // moving the visit.
    addSurcharge(QTime(10, 0), "příplatek", 100, 100, 100);
    using Lines = QList<QPair<QString, double>>;
    const struct {
        int mode;
        bool empty;
        // For mode 1, a missing answer stands for a cancelled question. A cancelled question and
        // an answer of 0 both book no line.
        std::optional<double> basicAnswer, surchargeAnswer;  // the questions of the optional choice
        Lines services, materials;
    } cases[] = {
        {2, true, {}, {}, {{"základní vyšetření", 300}}, {{"příplatek", 100}}},
        {2 | 4, true, {}, {}, {{"základní vyšetření", 300}, {"příplatek", 100}}, {}},
        {2, false, {}, {}, {}, {}},
        {0 | 4, true, {}, {}, {}, {}},  // not billed at all
        {1, true, 250.0, 80.0, {{"základní vyšetření", 250}}, {{"příplatek", 80}}},
        {1, true, std::nullopt, 0.0, {}, {}},  // cancelled, then 0
    };
    for (const auto& k : cases) {
        ASSERT_TRUE(t.db().execute(Sql("DELETE FROM vykony WHERE navsteva = :id").bind("id", visit)));
        ASSERT_TRUE(t.db().execute(Sql("DELETE FROM pzt WHERE navsteva = :id").bind("id", visit)));
        s.Settings.SurchargeMode = quint8(k.mode);
        // Only the asking mode gets answers, and they are queued in the order of the questions:
        // the basic fee first, then the surcharge. In the other modes nothing should be asked, so
        // nothing is queued.
        if (k.mode % 4 == 1) {
            answerNumber(k.basicAnswer);
            answerNumber(k.surchargeAnswer);
        }
        ASSERT_TRUE(BookAutomaticFees(s, k.empty));
        EXPECT_EQ(lines("vykony"), k.services) << k.mode;
        EXPECT_EQ(lines("pzt"), k.materials) << k.mode;
        EXPECT_TRUE(t.ui().modalRuns.empty());
        // The total is expected to follow the lines even when nothing is booked. The third case
        // comes after a round that ended at 400, its lines are removed by plain SQL, and C_celkem
        // must still read 0 after the call.
        EXPECT_DOUBLE_EQ(stored("C_celkem"), [&] {
            double sum = 0;
            for (const auto& l : k.services + k.materials)
                sum += l.second;
            return sum;
        }());
    }
}

// The visit is empty, so booking a flat fee of 500 brings the basic fee of 300 and the surcharge
// of 100 with it. That makes three lines and a total of 900.
TEST_F(VisitItemsTest, APracticeThatIsNoVatPayerBooksItsFeesWithoutVat) {
    s.CurrentUser.PracticeVatPayer = false;
    s.Settings.SurchargeMode = 2;
    s.Settings.BasicExamPrice = 300;
    addSurcharge(QTime(10, 0), "příplatek", 100, 100, 100);
    ASSERT_TRUE(BookFlatFee(s, 500));
    // Mode 2 without bit 4 puts the surcharge among the materials, so both tables have to be read.
    // UNION ALL matters: a plain UNION would merge the three equal rates into one row and the size
    // check would fail.
    const auto vat = *t.db().select(
        Sql("SELECT dph FROM vykony WHERE navsteva = :id UNION ALL SELECT dph FROM pzt WHERE navsteva = :id")
            .bind("id", visit));
    ASSERT_EQ(vat.size(), 3);
    for (const Row& r : vat)
        EXPECT_EQ(r.value(0).toDouble(), 0);
    EXPECT_DOUBLE_EQ(stored("C_celkem"), 900);
}

// The typed total includes VAT, whereas the fee is stored without it. The basic fee of 300 already
// makes 363 with VAT, which leaves 637 for the fee; 637 / 1.21 is 526.446, rounded to 526.45.
TEST_F(VisitItemsTest, FeeUpToATotalReachesTheTypedTotalWithTheAutomaticFeesIncluded) {
    s.Settings.SurchargeMode = 2 | 4;
    s.Settings.BasicExamPrice = 300;
    // Empty visit: the basic fee (363 with VAT) counts before the fee is computed.
    t.ui().answers.push_back(Answer::Yes);
    const FeeUpToTotal booked = BookFeeUpToTotal(s, 1000);
    ASSERT_EQ(booked.result, FeeUpToTotalResult::Booked);
    EXPECT_EQ(t.ui().questions.last(),
              "Chcete zaúčtovat " + FormatTwoDecimals(526.45).trimmed() + " za veterinární úkony?");
    // Rounding the fee to two decimals keeps the total from being exact: 526.45 with 21 % VAT is
    // 637.0045, so the sum can be 1000.0045. The tolerance of 0.005 just covers that.
    EXPECT_NEAR(ReadVisitTotals(s, visit)->withVat, 1000, 0.005);
    EXPECT_EQ(lines("vykony"),
              (QList<QPair<QString, double>>{{"základní vyšetření", 300}, {kFlatFeeName, 526.45}}));

    // Below the total reached: nothing; a No rolls back the automatic fees of an empty visit too.
    EXPECT_EQ(BookFeeUpToTotal(s, 900).result, FeeUpToTotalResult::TooLow);
    // Removing the lines makes the visit empty again. Only then does the next call have an
    // automatic fee to book, and so something to take back when the answer is No.
    ASSERT_TRUE(t.db().execute(Sql("DELETE FROM vykony WHERE navsteva = :id").bind("id", visit)));
    t.ui().answers.push_back(Answer::No);
    EXPECT_EQ(BookFeeUpToTotal(s, 1000).result, FeeUpToTotalResult::Declined);
    EXPECT_TRUE(lines("vykony").isEmpty());
}

// The contribution is stored as a negative service line without VAT, so it takes the same 120 off
// both totals: 500 becomes 380 and 605 becomes 485. At a rate of 21 % the second total would drop
// by 145.20 instead.
TEST_F(VisitItemsTest, TheContributionLowersTheVisitTotalWithoutVat) {
    AddServiceLine(s, {.visit = visit, .price = 500, .vat = 21});
    ASSERT_TRUE(BookContribution(s, 120));
    EXPECT_EQ(lines("vykony").last(), (QPair<QString, double>{kContributionName, -120}));
    EXPECT_DOUBLE_EQ(stored("C_vykony"), 380);
    EXPECT_DOUBLE_EQ(ReadVisitTotals(s, visit)->withVat, 605 - 120);
}

TEST_F(VisitItemsTest, DeletingALineReturnsItsStockAndJournalsItInOneUnit) {
    s.Settings.StockMovementLogBits = 0x1f;
    // Bit 6 switches on the item journal polozkydel. The failure below depends on it, because the
    // trigger fires only when a row is inserted there.
    s.Settings.ConfigBits = 1u << 6;
    const int card = AddStockCard(s, {.store = 0, .name = "Amoxicilin tbl.", .stock = 10});
    const int drug = AddDrugLine(s, {.visit = visit, .count = 3, .price = 20, .card = card});
    const int service = AddServiceLine(s, {.visit = visit, .name = "cestovné", .price = 200});
    // The trip log refers to the service line through its column vykon. This row is what
    // LineHasTrip finds and what the deletion of the service has to remove.
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO knihajizd (vykon) VALUES (:cis)").bind("cis", service)));
    // DeleteItemLine takes a line as it was read, not an id, so the line is looked up among the
    // visit's lines of that kind. If none matches, a default ItemLine comes back.
    auto line = [&](ItemKind kind, int cis) {
        const QList<ItemLine> read = *ReadItemLines(s, kind, visit);
        for (const ItemLine& l : read)
            if (l.cis == cis)
                return l;
        return ItemLine{};
    };
    // Both lines are read once, before anything is deleted. The same copy of the drug line then
    // serves for the failing attempt, the successful one and the repeated one.
    const ItemLine drugLine = line(ItemKind::Drug, drug);
    const ItemLine serviceLine = line(ItemKind::Service, service);

    // A failing journal leaves the line, the card and the other journals as they were.
    QString error;
    ASSERT_TRUE(t.db().executeRaw("CREATE EXCEPTION journal_broken 'broken'", &error));
    // The trigger makes the journal insert fail in the middle of the deletion. The checks after it
    // show that line, stock level and stock movement belong to one transaction: the level stays
    // 10, the line is still there and no movement is left behind.
    ASSERT_TRUE(t.db().executeRaw(
        "CREATE TRIGGER journal_broken FOR polozkydel BEFORE INSERT AS BEGIN EXCEPTION journal_broken; END",
        &error));
    EXPECT_FALSE(DeleteItemLine(s, drugLine, false));
    EXPECT_EQ(value("SELECT stav FROM sklad WHERE id = :id", card).toDouble(), 10);
    EXPECT_EQ(value("SELECT COUNT(*) FROM leky WHERE cis = :id", drug).toInt(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM pohyby WHERE idsklad = :id", card).toInt(), 0);
    // The trigger has to go before the next call, or the deletion that is meant to succeed would
    // fail on the same insert.
    ASSERT_TRUE(t.db().executeRaw("DROP TRIGGER journal_broken", &error));

    ASSERT_TRUE(DeleteItemLine(s, drugLine, false));
    EXPECT_EQ(value("SELECT stav FROM sklad WHERE id = :id", card).toDouble(), 13);
    const auto movement = *t.db().selectFirst(
        Sql("SELECT pohyb, zmena, oldstav, odpisOK, pozn FROM pohyby WHERE idsklad = :id").bind("id", card));
    ASSERT_TRUE(movement);
    EXPECT_EQ(movement->value("pohyb").toInt(), int(StockMovementKind::CaseCardDrugChanged));
    // The change is positive for stock coming back, and oldstav is the level before it: 10 and +3
    // give the 13 read from the card.
    EXPECT_EQ(movement->value("zmena").toDouble(), 3);
    EXPECT_EQ(movement->value("oldstav").toDouble(), 10);
    EXPECT_EQ(movement->value("pozn").toString(), "Dvořák Petr: pes bígl Bety");
    // A second deletion of the same line returns nothing again.
    EXPECT_FALSE(DeleteItemLine(s, drugLine, false));
    // The copy still carries the card and the count of 3, so a deletion that did not notice the
    // missing row would raise the level to 16.
    EXPECT_EQ(value("SELECT stav FROM sklad WHERE id = :id", card).toDouble(), 13);

    // LineHasTrip gives an optional, so the comparison is with an optional holding true; a bare
    // truth test would also accept a result of false. The third argument of the deletion then
    // takes the trip row away together with the line.
    ASSERT_EQ(LineHasTrip(s, serviceLine), std::optional<bool>(true));
    ASSERT_TRUE(DeleteItemLine(s, serviceLine, true));
    const auto logged = *t.db().selectFirst(
        Sql("SELECT nazev, pohyb, celkem, pozn, navsteva FROM vykonydel WHERE navsteva = :id")
            .bind("id", visit));
    ASSERT_TRUE(logged);
    EXPECT_EQ(logged->value("pohyb").toInt(), int(ServiceLogEvent::LineDeleted));
    EXPECT_EQ(logged->value("celkem").toDouble(), 200);
    EXPECT_EQ(logged->value("pozn").toString(), "otitis");
    EXPECT_EQ(value("SELECT COUNT(*) FROM knihajizd WHERE vykon = :id", service).toInt(), 0);
    // Sorting by typ puts the drug, L, before the service, U. Exactly two rows are expected, so
    // neither the failed attempt nor the repeated deletion may have left one.
    const auto items = *t.db().select(
        Sql("SELECT typ, pohyb, puvstav, newstav, puvcena FROM polozkydel WHERE navsteva = :id ORDER BY typ")
            .bind("id", visit));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].value("typ").toString(), "L");
    EXPECT_EQ(items[0].value("pohyb").toInt(), 3);
    // In this journal puvstav is the count on the line, here 3, and not the stock level of the
    // card, which was 10.
    EXPECT_EQ(items[0].value("puvstav").toDouble(), 3);
    EXPECT_EQ(items[0].value("puvcena").toDouble(), 20);
    EXPECT_EQ(items[1].value("typ").toString(), "U");
    EXPECT_DOUBLE_EQ(stored("C_celkem"), 0);
}

// A line gives back only what its booking took off the card: an over-count held at 0 returns what
// was there, a line booked before lines kept the amount returns its count, a line tied to a card
// but not written off returns nothing.
TEST_F(VisitItemsTest, DeletingALineReturnsOnlyWhatItsBookingTookOffTheCard) {
    s.Settings.StockMovementLogBits = 0x1f;
    const BookingVisit booking{.caseId = caseId,
                               .visitId = visit,
                               .ownerId = owner,
                               .patientId = patient,
                               .userId = s.CurrentUser.UserId,
                               .at = QDateTime(QDate(2026, 3, 2), QTime(10, 15)),
                               .animalNote = QString()};
    struct Case {
        const char* what;
        ItemKind kind;        // a material line is booked by its form, a drug line stored as given
        // A null makes the deletion fall back on the line's count, whereas a stored 0 means that
        // nothing was taken. The two must not be treated alike.
        QVariant keptAmount;  // drug lines: the amount kept, null for a line booked before it was
        double levelAfterDeletion;
    };
    const Case cases[] = {
        {"over-count held at 0", ItemKind::Material, QVariant(), 2},
        {"old line", ItemKind::Drug, QVariant(), 3},
        {"not written off", ItemKind::Drug, 0.0, 0},
    };
    for (const Case& c : cases) {
        const int card = AddStockCard(s, {.store = 0, .name = c.what, .stock = 2});
        int cis = 0;
        if (c.kind == ItemKind::Material) {
            BookingLine line;
            line.name = c.what;
            line.count = 3;
            line.writeOff = true;
            line.storeTable = "sklad";
            line.cardId = card;
            ASSERT_TRUE(BookMaterialLines(s, booking, {line}));
            // The booking is not asked for the new line's number, so it is looked up by card. The
            // card is created anew in each round, and so only this round's line can match.
            cis = value("SELECT MAX(cis) FROM pzt WHERE idsklad = :id", card).toInt();
        } else {
            cis = AddDrugLine(s, {.visit = visit, .name = c.what, .count = 3, .card = card});
            ASSERT_TRUE(t.db().execute(Sql("UPDATE leky SET odepsano = :a WHERE cis = :cis")
                                           .bind("a", c.keptAmount)
                                           .bind("cis", cis)));
        }
        // AddDrugLine leaves the stock level alone, so the card is set to 0 by hand. With every
        // round starting from 0, the level after the deletion equals the amount returned: 2 of the
        // 3 for the over-count, 3 for the old line, 0 for the last.
        ASSERT_TRUE(t.db().execute(Sql("UPDATE sklad SET stav = 0 WHERE id = :id").bind("id", card)));

        ItemLine deleted;
        const QList<ItemLine> read = *ReadItemLines(s, c.kind, visit);
        for (const ItemLine& l : read)
            if (l.cis == cis)
                deleted = l;
        ASSERT_TRUE(DeleteItemLine(s, deleted, false)) << c.what;
        EXPECT_DOUBLE_EQ(value("SELECT stav FROM sklad WHERE id = :id", card).toDouble(),
                         c.levelAfterDeletion)
            << c.what;
        // Limiting the query to two movement kinds keeps other movements of the card, such as one
        // from the booking itself, out of the count. A return of nothing must leave no row at all,
        // not a row with a change of 0.
        const auto returned = *t.db().select(
            Sql("SELECT zmena FROM pohyby WHERE idsklad = :id AND pohyb IN (8, 9)").bind("id", card));
        if (c.levelAfterDeletion == 0) {
            EXPECT_TRUE(returned.isEmpty()) << c.what;
        } else {
            ASSERT_EQ(returned.size(), 1) << c.what;
            EXPECT_DOUBLE_EQ(returned[0].value("zmena").toDouble(), c.levelAfterDeletion) << c.what;
        }
    }
}

TEST_F(VisitItemsTest, WithoutTheJournalSwitchNoItemChangeIsWrittenAndALineWithoutCardMovesNoStock) {
    // Stock logging is set as in the tests above, so the missing movement is due to the line
    // having no card. ConfigBits is left alone, and that keeps polozkydel empty.
    s.Settings.StockMovementLogBits = 0x1f;
    const int material = AddMaterialLine(s, {.visit = visit, .count = 2, .price = 30});
    ASSERT_TRUE(DeleteItemLine(s, ReadItemLines(s, ItemKind::Material, visit)->first(), false));
    EXPECT_EQ(value("SELECT COUNT(*) FROM pzt WHERE cis = :id", material).toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM polozkydel WHERE navsteva = :id", visit).toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM pohyby WHERE navsteva = :id", visit).toInt(), 0);
}

TEST_F(VisitItemsTest, ANoteOfTheItemJournalIsCutToFiftyCharacters) {
    // Two values change on the way into the row: the note of 60 characters is cut to 50, and the
    // time loses its seconds, so 10:15:42 is read back as 10:15:00.
    ASSERT_TRUE(LogItemChange(s, QDateTime(QDate(2026, 3, 2), QTime(10, 15, 42)), ItemKind::Material,
                              ItemLogEvent::LineCorrected, "obvaz", 1, 2, 10, 12, 21, 0, 24, owner, patient,
                              caseId, visit, "", QString(60, u'x')));
    const auto row = *t.db().selectFirst(Sql("SELECT pozn, datumrel, typ, pohyb FROM polozkydel"));
    EXPECT_EQ(row->value("pozn").toString(), QString(50, u'x'));
    EXPECT_EQ(row->value("datumrel").toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(10, 15)));
    EXPECT_EQ(row->value("typ").toString(), "M");
    EXPECT_EQ(row->value("pohyb").toInt(), 2);
}

// The tab on the card: a booking form of another subsystem writes lines, the card recomputes the
// stored totals from them with the automatic fee, shows them, and deletes a line.
TEST_F(VisitItemsTest, TheItemsTabBooksThroughTheFormsAndKeepsTheTotalsFromTheStoredLines) {
    s.Settings.SurchargeMode = 2 | 4;
    s.Settings.BasicExamPrice = 300;
    QList<items::BookingRequest> requests;
    // This stub stands in for the service booking form. It must be registered before the card is
    // opened, since the checks below expect a button to be enabled only where its form is known.
    main.registry.add(items::ServiceBooking, [&](CommandContext&, const items::BookingRequest& r) {
        requests << r;
        AddServiceLine(s, {.visit = r.visitId, .name = "očkování", .price = 450, .vat = 21});
        // The form rewrote the totals its own way; the card's recompute wins.
        EXPECT_TRUE(
            t.db().execute(Sql("UPDATE navsteva SET C_celkem = 1 WHERE id = :id").bind("id", r.visitId)));
        return std::optional<items::BookingResult>(items::BookingResult{.booked = true});
    });
    // The function passed to runCard works the window while it is open. It ends with ChancelBtn,
    // so the checks on stored values that follow run after the card has been left.
    EXPECT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
        auto* page = d.childOfType<VisitItemsPage>();
        ASSERT_TRUE(page);
        EXPECT_TRUE(d.child<QPushButton>("N_vykon")->isEnabled());
        EXPECT_FALSE(d.child<QPushButton>("N_lek")->isEnabled());  // nobody registered the drug form
        EXPECT_FALSE(d.child<QPushButton>("O_vykon")->isEnabled());
        EXPECT_FALSE(d.child<QPushButton>("KalkulaceBtn")->isEnabled());
        // One click gives two rows: the stub's line of 450 and the basic fee of 300, which the
        // card adds because the visit was empty. That makes 750 without VAT and 907.50 with 21 %,
        // although the stub had set the stored total to 1.
        d.click("N_vykon");
        EXPECT_EQ(d.child<QTableWidget>("VykonyGrid")->rowCount(), 2);
        // The totals as the panel writes them: not padded, a blank after each, two after LC4.
        EXPECT_EQ(d.child<QLabel>("LC1")->text(), "750,00 ");
        EXPECT_EQ(d.child<QLabel>("LC4")->text(), "750,00  ");
        EXPECT_EQ(d.child<QLabel>("LC5")->text(), "907,50 ");
        // The grid writes its prices as the totals below it are: "450,00".
        QStringList prices;
        for (int row = 0; row < 2; ++row)
            prices << d.child<QTableWidget>("VykonyGrid")->item(row, 4)->text();
        EXPECT_TRUE(prices.contains("450,00")) << prices.join(' ').toStdString();
        // The last line, the basic fee, is selected; X deletes it after the question.
        t.ui().answers.push_back(Answer::Yes);
        // The key acts on the selected row. Deleting the fee of 300 must also bring the label down
        // from 750 to 450, which shows that the totals are computed again after a deletion.
        typeChar(d.child<QTableWidget>("VykonyGrid"), u'x');
        EXPECT_EQ(d.child<QTableWidget>("VykonyGrid")->rowCount(), 1);
        EXPECT_EQ(d.child<QLabel>("LC4")->text(), "450,00  ");
        d.click("ChancelBtn");
    }));
    EXPECT_DOUBLE_EQ(stored("C_celkem"), 450);
    EXPECT_EQ(lines("vykony"), (QList<QPair<QString, double>>{{"očkování", 450}}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM vykonydel WHERE navsteva = :id", visit).toInt(), 1);
    // Comparing the whole list checks two things: the form was opened once, and its request
    // carried the visit id with its other fields at their defaults.
    EXPECT_EQ(requests, QList<items::BookingRequest>{{.visitId = visit}});
}

TEST_F(VisitItemsTest, AStoreSwitchOnTheCardReadsTheGridsAgainAndTheDrugFormBooksFromTheNewStore) {
    s.CurrentStoreTable = QStringLiteral("sklad");
    QStringList bookedFrom;
    // The store is noted at the moment the form opens and is read from the session, not from the
    // request. Switching the store on the card therefore has to change the session before N_lek is
    // clicked.
    main.registry.add(items::DrugBooking, [&](CommandContext& c, const items::BookingRequest&) {
        bookedFrom << c.session.CurrentStoreTable;
        return std::optional<items::BookingResult>(items::BookingResult{});
    });
    EXPECT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
        auto* drugs = d.child<QTableWidget>("LekyGrid");
        EXPECT_TRUE(d.child<QPushButton>("ZmenaSkladuBtn")->isEnabled());
        // A line booked meanwhile elsewhere shows once the grids are read again.
        AddDrugLine(s, {.visit = visit, .price = 40});
        // The line was written straight to the database, so the open grid does not show it yet.
        // Without this check, the single row after the switch would not prove that the grids were
        // read again.
        EXPECT_EQ(drugs->rowCount(), 0);
        d.click("ZmenaSkladuBtn");
        EXPECT_EQ(t.ui().lastMessage(), "Aktuální sklad:   1");
        EXPECT_EQ(drugs->rowCount(), 1);
        d.click("N_lek");
        d.click("ChancelBtn");
    }));
    EXPECT_EQ(s.CurrentStoreTable, "sklad1");
    EXPECT_EQ(bookedFrom, QStringList{"sklad1"});
}

TEST_F(VisitItemsTest, EachBookingFormLeavesTheVisitWithTotalsOfItsStoredLines) {
    const struct {
        const char* window;
        const char* button;
        const char* column;
    } cases[] = {
        {"TfLeky", "N_lek", "C_leky"}, {"TfPZTy", "N_pzt", "C_PZT"}, {"TfVykony", "N_vykon", "C_vykony"}};
    // Wraps a function that adds one line into a booking form reporting success. The inner lambda
    // copies add, because it stays in the registry after book has returned; a reference to the
    // parameter would dangle.
    const auto book = [&](std::function<void(int visit)> add) {
        return [add](CommandContext&, const items::BookingRequest& r) {
            add(r.visitId);
            return std::optional<items::BookingResult>(items::BookingResult{.booked = true});
        };
    };
    main.registry.add(items::DrugBooking, book([&](int v) { AddDrugLine(s, {.visit = v, .price = 40}); }));
    main.registry.add(items::MaterialBooking,
                      book([&](int v) { AddMaterialLine(s, {.visit = v, .price = 40}); }));
    main.registry.add(items::ServiceBooking,
                      book([&](int v) { AddServiceLine(s, {.visit = v, .price = 40}); }));
    // The rounds share one visit and nothing is deleted between them. Each round checks only the
    // column of its own kind, and the three lines of 40 add up to the 120 checked at the end.
    for (const auto& k : cases) {
        EXPECT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
            d.click(k.button);
            d.click("ChancelBtn");
        }));
        EXPECT_DOUBLE_EQ(stored(k.column), 40) << k.window;
    }
    EXPECT_DOUBLE_EQ(stored("C_celkem"), 120);
}

TEST_F(VisitItemsTest, ACorrectionByItsFormIsTotalledAndJournalled) {
    s.Settings.ConfigBits = 1u << 6;
    const int line = AddServiceLine(s, {.visit = visit, .name = "vyšetření", .count = 1, .price = 300});
    // The stub changes the row itself, from 1 × 300 to 2 × 250, and reports only that it did. The
    // old and new values in the journal must therefore come from the card, which has to know the
    // line as it was before the form opened.
    main.registry.add(items::ServiceCorrection, [&](CommandContext&, const items::LineCorrectionRequest& r) {
        // The correction form saves the line it was given and says so.
        EXPECT_TRUE(
            t.db().execute(Sql("UPDATE vykony SET pocet = 2, cena = 250, celkem = 500 WHERE cis = :cis")
                               .bind("cis", r.lineId)));
        return std::optional<items::LineCorrectionResult>(items::LineCorrectionResult{.corrected = true});
    });
    EXPECT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
        // The correction key works on the current row, so the line has to be selected first.
        d.child<QTableWidget>("VykonyGrid")->setCurrentCell(0, 0);
        typeChar(d.child<QTableWidget>("VykonyGrid"), u'o');
        EXPECT_EQ(d.child<QLabel>("LC1")->text(), "500,00 ");
        d.click("ChancelBtn");
    }));
    EXPECT_DOUBLE_EQ(stored("C_vykony"), 500);
    const auto journal =
        *t.db().selectFirst(Sql("SELECT pohyb, puvstav, newstav, puvcena, newcena, celkem FROM polozkydel"));
    ASSERT_TRUE(journal);
    EXPECT_EQ(journal->value("pohyb").toInt(), 2);
    EXPECT_EQ(journal->value("puvstav").toDouble(), 1);
    EXPECT_EQ(journal->value("newstav").toDouble(), 2);
    EXPECT_EQ(journal->value("puvcena").toDouble(), 300);
    EXPECT_EQ(journal->value("newcena").toDouble(), 250);
    // The corrected line keeps its cis: it is updated in place and not deleted and booked anew.
    EXPECT_EQ(value("SELECT COUNT(*) FROM vykony WHERE cis = :id", line).toInt(), 1);
}

TEST_F(VisitItemsTest, PricesOfTheLinesHideForAUserWhoSeesNoPrices) {
    AddServiceLine(s, {.visit = visit});
    for (const bool sees : {true, false}) {
        // The rights are changed before the card is opened, and a new card is opened for each
        // setting. RightTreat alone does not include seeing prices. The price column checked has a
        // different index in the two grids.
        s.CurrentUser.Rights = sees ? kAllUserRights : RightTreat;
        EXPECT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
            EXPECT_EQ(d.child<QTableWidget>("VykonyGrid")->isColumnHidden(5), !sees);
            EXPECT_EQ(d.child<QTableWidget>("LekyGrid")->isColumnHidden(4), !sees);
            d.click("ChancelBtn");
        }));
    }
}

TEST_F(VisitItemsTest, TheServicePopupListsTheServicesByUser) {
    AddServiceLine(s, {.visit = visit, .name = "očkování"});
    int listed = -1;
    EXPECT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
        // The script for the list window is queued before the action is triggered, because the
        // list opens as a modal dialog inside that call. The variable listed starts at -1, so an
        // action that was not found cannot pass for an empty list.
        AnswerNextModal(t.ui(), [&](FormDriver& w) {
            listed = w.child<QTableView>("DBGrid1")->model()->rowCount();
            w.click("StornoBtn");
        });
        auto* grid = d.child<QTableWidget>("VykonyGrid");
        for (QAction* action : grid->actions())
            if (action->objectName() == "miSeznamUkonu")
                action->trigger();
        d.click("ChancelBtn");
    }));
    EXPECT_EQ(listed, 1);
}

TEST_F(VisitItemsTest, WithoutAVisitOrOnABilledOneNothingIsBooked) {
    int opened = 0;
    // One counter serves the stubs for all booking forms and the calculation list, so opened
    // staying 0 proves that none of these windows was reached, whichever button was tried.
    const auto booking = [&](CommandContext&, const items::BookingRequest&) {
        ++opened;
        return std::optional<items::BookingResult>(items::BookingResult{.booked = true});
    };
    for (const auto& form : {items::DrugBooking, items::MaterialBooking, items::ServiceBooking})
        main.registry.add(form, booking);
    main.registry.add(items::CalculationList, [&](CommandContext&, const Nothing&) {
        ++opened;
        return std::optional<items::CalculationPick>();
    });
    const int emptyCase = AddCase(s, {.patient = patient});
    EXPECT_TRUE(runCard(emptyCase, 0, [&](FormDriver& d) {
        for (const char* button :
             {"N_lek", "S_lek", "N_pzt", "N_vykon", "P_vykon", "C_vykon", "KalkulaceBtn"})
            EXPECT_FALSE(d.child<QPushButton>(button)->isEnabled()) << button;
        auto* page = d.childOfType<VisitItemsPage>();
        // The buttons are disabled here, so the page's methods are called directly. They have to
        // refuse on their own when there is no visit.
        page->flatFee();
        page->bookNew(ItemKind::Service, false);
        d.click("ChancelBtn");
    }));
    EXPECT_EQ(opened, 0);
    // A line booked without a visit would carry visit number 0, so that is the number to look for.
    EXPECT_EQ(value("SELECT COUNT(*) FROM vykony WHERE navsteva = :id", 0).toInt(), 0);

    // A visit with a document number counts as billed. Here the buttons can be clicked, and the
    // refusal comes as a message before a form is opened or a flat fee booked.
    const int billed = AddVisit(s, {.caseId = caseId, .document = "H26000001"});
    EXPECT_TRUE(runCard(caseId, billed, [&](FormDriver& d) {
        d.click("P_vykon");
        d.click("N_vykon");
        d.click("ChancelBtn");
    }));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(t.ui().lastMessage(), "Návštěva již byla vyúčtována.\r\nZáznam nelze přidat!");
    EXPECT_EQ(value("SELECT COUNT(*) FROM vykony WHERE navsteva = :id", billed).toInt(), 0);
}

// The calculation list closed without a pick books nothing, even after a calculation was opened
// for editing and cancelled there: no line, no basic-examination fee.
TEST_F(VisitItemsTest, TheCalculationListClosedAfterAnEditWithoutAPickBooksNothing) {
    // The fee settings are on so that a basic examination fee booked by mistake would show up as a
    // line and in the total.
    s.Settings.SurchargeMode = 2 | 4;
    s.Settings.BasicExamPrice = 300;
    const int exam = AddPriceListService(s, {.name = "vyšetření", .price = 100, .vat = 21});
    ASSERT_TRUE(AddCalculation(s, {.name = "Kastrace", .services = {exam}}));
    main.registry.addRegistered();
    bool listed = false;
    bool edited = false;
    EXPECT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
        // The scripts are nested like the windows: the one for the editor is queued from within
        // the list's script, right before OBtn opens the editor. The two flags prove that both
        // ran; otherwise the empty result below would also hold if no window had opened.
        AnswerNextModal(t.ui(), [&](FormDriver& list) {
            listed = true;
            AnswerNextModal(t.ui(), [&](FormDriver& editor) {
                edited = true;
                editor.click("StornoBtn");
            });
            list.click("OBtn");
            list.click("ZpetBtn");
        });
        d.click("KalkulaceBtn");
        d.click("ChancelBtn");
    }));
    EXPECT_TRUE(listed);
    EXPECT_TRUE(edited);
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join(", ").toStdString();
    EXPECT_TRUE(lines("vykony").isEmpty());
    EXPECT_DOUBLE_EQ(stored("C_celkem"), 0);
}

// A package booked through the items' package list from cards short of stock, then its lines
// deleted on the case card: each card gets back what the booking took from it, no more.
TEST_F(VisitItemsTest, PackageLinesFromShortCardsGiveBackOnlyWhatTheyTookWhenDeleted) {
    s.Settings.NoStockWarnings = true;
    s.Settings.StockMovementLogBits = 0x1F;
    s.CurrentStoreTable = "sklad";
    const int held = AddStockCard(s, {.name = "Vakcína", .stock = 1, .salePrice = 50});
    const int empty = AddStockCard(s, {.name = "Obvaz", .stock = 0, .salePrice = 20});
    const int negative =
        AddStockCard(s, {.name = "Sérum", .stock = 1, .salePrice = 30, .mayGoNegative = true});
    ASSERT_TRUE(AddPackage(s, {.name = "Vakcinace",
                               .kind = "S",
                               .services = {{.id = 1, .name = "vyšetření"}},
                               .drugs = {{.id = held, .name = "Vakcína", .count = 3},
                                         {.id = empty, .name = "Obvaz", .count = 2, .asMaterial = true},
                                         {.id = negative, .name = "Sérum", .count = 3},
                                         {.id = held, .name = "Vakcína", .count = 1}}}));
    // The package goes to a visit of a new case, not to the fixture's visit, so the helpers
    // lines() and stored() do not cover it.
    const int visitId = AddVisit(s, {.caseId = AddCase(s, {.patient = patient})});
    selectVisit(visitId);
    const auto level = [&](int card) {
        return value("SELECT stav FROM sklad WHERE id = :id", card).toDouble();
    };

    main.registry.addRegistered();
    AnswerNextModal(t.ui(), [](FormDriver& d) { d.click("VybratBtn"); });
    ASSERT_TRUE(c.windows.open(items::PackageList, c, {visitId}));
    // The held card had 1 and stops at 0, though its two lines ask for 3 and 1. The card that may
    // go below zero had 1 and gives all 3, which leaves -2.
    EXPECT_EQ(level(held), 0);
    EXPECT_EQ(level(negative), -2);

    // The held card lost 1 for both its lines, the later line nothing; the empty card lost nothing;
    // a card that may go below zero lost the whole count.
    const auto kept = [&](const QString& table) {
        // Reads odepsano, the amount really taken from the card, for the whole table. No filter by
        // visit is needed because this test books lines for one visit only.
        QList<QPair<QString, double>> out;
        for (const Row& r : rows("SELECT nazev, odepsano FROM " + table + " ORDER BY cis"))
            out.append({r.value(0).toString(), r.value(1).toDouble()});
        return out;
    };
    EXPECT_EQ(kept("leky"), (QList<QPair<QString, double>>{{"Vakcína", 1}, {"Sérum", 3}, {"Vakcína", 0}}));
    EXPECT_EQ(kept("pzt"), (QList<QPair<QString, double>>{{"Obvaz", 0}}));

    // Drugs and materials are read and deleted kind by kind, since the package put the line marked
    // asMaterial into pzt. Inside the loop the local lines hides the fixture's helper of the same
    // name.
    for (const ItemKind kind : {ItemKind::Drug, ItemKind::Material}) {
        const auto lines = ReadItemLines(s, kind, visitId);
        ASSERT_TRUE(lines);
        for (const ItemLine& line : *lines)
            ASSERT_TRUE(DeleteItemLine(s, line, false)) << line.name.toStdString();
    }
    // Each card is back at the level it started from. Returning the counts instead would give the
    // held card 0 + 3 + 1 = 4 and the empty one 2.
    EXPECT_EQ(level(held), 1);
    EXPECT_EQ(level(empty), 0);
    EXPECT_EQ(level(negative), 1);
}

}  // namespace
}  // namespace karmo
