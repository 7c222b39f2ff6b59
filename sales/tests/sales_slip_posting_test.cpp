// Posting a slip: its journal row, its lines, the write-offs with their movements and its number, all
// or nothing.
#include "sales/sales_slip_posting.h"
#include "core/routines/numbering.h"
#include "sales/tests/sales_test_support.h"
#include "testing/form_driver.h"
#include "testing/language_scope.h"

namespace karmo {
namespace {

using salestest::SalesTest;
using testing::AnswerNextModal;
using testing::FormDriver;

// Posts slips against the test database and reads back what they left: the journal in uhrady, the
// slip lines in prodejky, the stock movements in pohyby, the card levels and the last numbers in
// rady. A test opens a slip, chooses its payment form if it matters, fills lines from stock or
// from the code list, and calls PostSalesSlip. That call changes the slip as well as the database,
// so the tests look at its number and posted flag too. The helpers queue the answers to the
// windows beforehand, because those windows run inside the call under test.
class SalesSlipPostingTest : public SalesTest {
  protected:
    // Falls back to a blank slip when opening fails: the expectation records the failure, and the
    // empty optional is never dereferenced.
    SalesSlip open() {
        const std::optional<SalesSlip> opened = OpenSalesSlip(s);
        EXPECT_TRUE(opened.has_value());
        return opened.value_or(SalesSlip{});
    }

    // Takes `count` of the card onto line n, saying Yes to a count above its level.
    void take(SalesSlip& slip, int n, int id, double count, int store = 0) {
        // The driver has to be queued before TakeSlipCard, which asks for the count in a modal
        // window and comes back only after that window has closed.
        AnswerNextModal(ui(), [count](FormDriver& d) {
            d.type("pocet", QString::number(count));
            d.click("OKBtn");
        });
        ui().answers.push_back(Answer::Yes);
        // A failed ASSERT leaves only this helper, so the calling test would go on without the
        // line.
        ASSERT_TRUE(TakeSlipCard(s, slip, n, pick(id, store)));
        // A count within the level leaves the Yes unused, and it would then answer some later
        // question of the test.
        ui().answers.clear();
    }

    int count(const QString& table) { return value("SELECT COUNT(*) FROM " + table).toInt(); }
    // Reads the last number a series has given out, stored without its letter prefix: P26000001 is
    // 26000001. A failed query and a missing row both give a null QVariant, which toInt() turns
    // into 0.
    QVariant series(const QString& name) {
        const auto row = db().selectFirst(Sql("SELECT posledni FROM rady WHERE rada = :r").bind("r", name));
        return row && *row ? (*row)->value(0) : QVariant();
    }
};

TEST_F(SalesSlipPostingTest, ASlipIsStoredWithItsJournalRowItsLinesAndTheirMovements) {
    s.Settings.SalesSlipNumbering = true;
    const int frontline = card("Frontline", 5, 200, 10);
    const int shampoo = card("Šampon", 2, 100, 21, 9);  // asked for 3, it has 2: held at 0
    ASSERT_TRUE(db().execute(Sql("UPDATE config SET kurs = 25")));

    // Two card lines and one from the code list: 2 x 200 at 10 % and 3 x 100 + 1 x 50.33 at 21 %.
    // The bases are 400 and 350.33, the taxes 40 and 73.57, together 863.90.
    SalesSlip slip = open();
    take(slip, 1, frontline, 2);
    take(slip, 2, shampoo, 3, 9);
    FillSlipLineFromCodeList(s, slip, 4, "Milbemax", 1, 50.33, 21);
    // Due and taxable dates differ from the day of issue, the 15th, so that a mix-up among datum1,
    // datum2 and datum3 would show.
    slip.due = QDate(2026, 3, 20);
    slip.taxable = QDate(2026, 3, 14);
    // Puts the slip into euros, which is why the journal row below must carry the rate 25 in kurs.
    // The amount to pay stays in crowns.
    ASSERT_TRUE(PressSlipEuro(s, slip));
    ASSERT_DOUBLE_EQ(slip.toPay, 864);  // 863.90 in cash

    // The result is an optional number, empty when nothing was posted; the slip receives the same
    // number.
    const auto number = PostSalesSlip(s, slip);
    ASSERT_EQ(number, "P26000001");
    EXPECT_EQ(slip.number, "P26000001");
    EXPECT_EQ(series("CProdej").toInt(), 26000001);

    const Rows journal = rows("SELECT * FROM uhrady");
    ASSERT_EQ(journal.size(), 1);
    const Row& u = journal[0];
    // The C++ type of each expected value selects its comparison in the loop below, so a column
    // that holds fractions needs a double here, 0.0 and not 0. The rounding in halire is the
    // amount to pay less the exact total: 864 - 863.90 = 0.1.
    const QList<std::pair<const char*, QVariant>> columns = {
        {"doklad", "P26000001"},
        {"forma", "hotově"},
        {"datum1", QDateTime(QDate(2026, 3, 15), QTime(0, 0))},
        {"datum2", QDateTime(QDate(2026, 3, 20), QTime(0, 0))},
        {"datum3", QDateTime(QDate(2026, 3, 14), QTime(0, 0))},
        {"typ", "P"},
        {"obtiz", 0.0},
        {"zaloha", 0.0},
        {"kuhrade", 864.0},
        {"zaklad", 750.33},
        {"cdph", 113.57},
        {"uhrada", 864.0},
        {"halire", 0.1},
        {"majitel", owner},
        {"pacient", patient},
        {"zaklad0", 0.0},
        {"zaklad5", 400.0},
        {"zaklad22", 350.33},
        {"dan0", 0.0},
        {"dan5", 40.0},
        {"dan22", 73.57},
        {"DPHL", 10.0},
        {"DPHH", 21.0},
        {"platistat", "0"},
        {"userID", s.CurrentUser.UserId},
        {"uhrazeno", 1},
        {"sleva", 0},
        {"GE", 0},
        {"platce", 0},
        {"kurs", 25.0},
        {"cas", QDateTime(QDate(2026, 3, 15), QTime(10, 30))},
    };
    // Doubles are compared with a tolerance, dates as QDateTime, and the rest as text, so that the
    // integer type the driver returns for a column makes no difference.
    for (const auto& [column, expected] : columns) {
        const QVariant stored = u.value(column);
        if (expected.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(stored.toDouble(), expected.toDouble()) << column;
        else if (expected.typeId() == QMetaType::QDateTime)
            EXPECT_EQ(stored.toDateTime(), expected.toDateTime()) << column;
        else
            EXPECT_EQ(stored.toString(), expected.toString()) << column;
    }

    // One row per present line; what each card really lost, nothing for a line of no card.
    const Rows lines = rows("SELECT * FROM prodejky ORDER BY nazev");
    ASSERT_EQ(lines.size(), 3);
    struct Line {
        QString name;
        double count, price, purchase, vat;
        int store, card, classId;
        double writtenOff;
    };
    // The rows stand in the order of the query, by name. count is what was sold and writtenOff
    // what the stock could give: the shampoo sells 3 but loses only the 2 it had. Milbemax comes
    // from the code list, so its store, card, class, purchase price and write-off are all 0.
    const Line expected[] = {{"Frontline", 2, 200, 100, 10, 0, frontline, 4, 2},
                             {"Milbemax", 1, 50.33, 0, 21, 0, 0, 0, 0},
                             {"Šampon", 3, 100, 50, 21, 9, shampoo, 4, 2}};
    for (int i = 0; i < 3; ++i) {
        const Row& r = lines[i];
        const Line& e = expected[i];
        EXPECT_EQ(r.value("nazev").toString(), e.name);
        EXPECT_EQ(r.value("doklad").toString(), "P26000001");
        EXPECT_EQ(r.value("majitel").toInt(), owner);
        EXPECT_EQ(r.value("pacient").toInt(), patient);
        EXPECT_EQ(r.value("datum").toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
        EXPECT_DOUBLE_EQ(r.value("pocet").toDouble(), e.count) << e.name.toStdString();
        EXPECT_DOUBLE_EQ(r.value("cena").toDouble(), e.price) << e.name.toStdString();
        EXPECT_DOUBLE_EQ(r.value("nakup").toDouble(), e.purchase) << e.name.toStdString();
        EXPECT_DOUBLE_EQ(r.value("dph").toDouble(), e.vat) << e.name.toStdString();
        EXPECT_EQ(r.value("sklad").toInt(), e.store) << e.name.toStdString();
        EXPECT_EQ(r.value("idsklad").toInt(), e.card) << e.name.toStdString();
        EXPECT_EQ(r.value("klasid").toInt(), e.classId) << e.name.toStdString();
        EXPECT_EQ(r.value("userID").toInt(), s.CurrentUser.UserId);
        EXPECT_DOUBLE_EQ(r.value("odepsano").toDouble(), e.writtenOff) << e.name.toStdString();
    }

    // The movements add up to the levels.
    const Rows movements = rows(
        "SELECT sklad, idsklad, oldstav, zmena, cena, pohyb, doklad, odpisOK, majitel, pacient, pripad, "
        "navsteva, polozka, pozn, datumrel FROM pohyby ORDER BY sklad");
    // Two movements for three lines, since a line without a card moves no stock.
    ASSERT_EQ(movements.size(), 2);
    EXPECT_DOUBLE_EQ(level(frontline), 3);
    EXPECT_DOUBLE_EQ(level(shampoo, 9), 0);
    const struct {
        int store, card;
        double previous, change, price;
        QString item;
    } moved[] = {{0, frontline, 5, -2, 200, "Frontline"}, {9, shampoo, 2, -2, 100, "Šampon"}};
    // Previous level plus change must give the level checked above: 5 - 2 = 3 and 2 - 2 = 0. The
    // change is negative because the goods leave the store, and it follows what was written off,
    // not the count sold.
    for (int i = 0; i < 2; ++i) {
        const Row& m = movements[i];
        EXPECT_EQ(m.value("sklad").toInt(), moved[i].store);
        EXPECT_EQ(m.value("idsklad").toInt(), moved[i].card);
        EXPECT_DOUBLE_EQ(m.value("oldstav").toDouble(), moved[i].previous);
        EXPECT_DOUBLE_EQ(m.value("zmena").toDouble(), moved[i].change);
        EXPECT_DOUBLE_EQ(m.value("cena").toDouble(), moved[i].price);
        EXPECT_EQ(m.value("polozka").toString(), moved[i].item);
        EXPECT_EQ(m.value("pohyb").toInt(), 10);
        EXPECT_EQ(m.value("doklad").toString(), "P26000001");
        EXPECT_EQ(m.value("odpisOK").toInt(), 1);
        EXPECT_EQ(m.value("majitel").toInt(), owner);
        EXPECT_EQ(m.value("pacient").toInt(), patient);
        EXPECT_EQ(m.value("pripad").toInt(), 0);
        EXPECT_EQ(m.value("navsteva").toInt(), 0);
        EXPECT_EQ(m.value("pozn").toString(), "Dvořák Petr: pes bígl Bety");
        EXPECT_EQ(m.value("datumrel").toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
    }

    // A slip posts once.
    EXPECT_FALSE(PostSalesSlip(s, slip));
    EXPECT_EQ(count("uhrady"), 1);
    // Covers the second attempt as well: a slip already posted is turned down without a message.
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().lastMessage().toStdString();
}

TEST_F(SalesSlipPostingTest, TheNumberIsTakenFromTheSeriesOfThePaymentFormWhenPosting) {
    struct Case {
        SlipPayment payment;
        bool slipSeries;
        bool institution;
        QString number;
        const char* column;
    };
    // The order of the cases counts. The second and the fourth draw on the same series CPokl, so
    // the fourth gets ...02 although its number has a longer prefix.
    const Case cases[] = {
        {SlipPayment::Cash, true, false, "P26000001", "CProdej"},
        {SlipPayment::Cash, false, false, "H26000001", "CPokl"},
        {SlipPayment::Card, true, false, "K26000001", "CKartou"},
        {SlipPayment::Cash, false, true, "H6726000002", "CPokl"},
    };
    const int frontline = card("Frontline", 100, 100);
    for (const Case& c : cases) {
        s.Settings.SalesSlipNumbering = c.slipSeries;
        s.Settings.InstitutionMode = c.institution ? 1 : 0;
        SalesSlip slip = open();
        UhradaChange(s, slip, c.payment);
        // The payment form is set before the card is taken, and the card case depends on it: the
        // price of 100 is stored as 103.
        take(slip, 1, frontline, 1);
        EXPECT_EQ(PostSalesSlip(s, slip), c.number);
        // The last eight characters are the part the series keeps: both H26000001 and H6726000002
        // lose their prefix this way.
        EXPECT_EQ(series(c.column).toString(), c.number.right(8)) << c.column;
    }
    // Paid by card, the prices carry the fee in the lines and the movements.
    EXPECT_DOUBLE_EQ(value("SELECT cena FROM prodejky WHERE doklad = 'K26000001'").toDouble(), 103);
    EXPECT_DOUBLE_EQ(value("SELECT cena FROM pohyby WHERE doklad = 'K26000001'").toDouble(), 103);
    EXPECT_EQ(value("SELECT forma FROM uhrady WHERE doklad = 'K26000001'").toString(), "kartou");
    // Back to plain cash numbering, so that the next slip draws on CPokl with the short prefix.
    s.Settings.InstitutionMode = 0;
    s.Settings.SalesSlipNumbering = false;

    // The number proposed at opening was taken by another workstation meanwhile: the next one.
    SalesSlip slip = open();
    // The cases above used up 26000001 and 26000002 of this series. Opening a slip only proposes
    // the number; the reservation on the next line is what takes it.
    ASSERT_EQ(slip.number, "H26000003");
    ASSERT_EQ(ReserveDocumentNumber(s, CashDocumentKind), "H26000003");
    take(slip, 1, frontline, 1);
    EXPECT_EQ(PostSalesSlip(s, slip), "H26000004");
    EXPECT_EQ(slip.number, "H26000004");

    // A typed number is posted as typed and raises its series; one in use is refused.
    SalesSlip typed = open();
    UhradaChange(s, typed, SlipPayment::Card);
    take(typed, 1, frontline, 1);
    typed.number = "K26000050";
    EXPECT_EQ(PostSalesSlip(s, typed), "K26000050");
    // The series jumps from 26000001 straight to the typed number, so later proposals cannot run
    // into it.
    EXPECT_EQ(series("CKartou").toInt(), 26000050);
    SalesSlip again = open();
    UhradaChange(s, again, SlipPayment::Card);
    take(again, 1, frontline, 1);
    again.number = "K26000050";
    // Read after the card was taken onto the line, so the comparison below isolates what the
    // refused posting does to the stock.
    const double before = level(frontline);
    EXPECT_FALSE(PostSalesSlip(s, again));
    EXPECT_EQ(ui().lastMessage(),
              "Doklad s číslem K26000050 už existuje.\r\n"
              "Opravte nebo zavřete okno a vystavte doklad znovu!");
    // Four cases, the renumbered slip and the typed one make six; the refused slip adds nothing.
    EXPECT_EQ(count("uhrady"), 6);
    EXPECT_DOUBLE_EQ(level(frontline), before);
    EXPECT_FALSE(again.posted);
}

// Whatever step fails, the slip stores nothing, keeps its number and can be posted again.
TEST_F(SalesSlipPostingTest, AFailureAtAnyStepStoresNothingAndTheSlipCanBePostedAgain) {
    s.Settings.SalesSlipNumbering = true;
    const int frontline = card("Frontline", 5, 200, 10);
    SalesSlip slip = open();
    take(slip, 1, frontline, 2);
    FillSlipLineFromCodeList(s, slip, 2, "Milbemax", 1, 50, 21);
    QString error;
    ASSERT_TRUE(db().executeRaw("CREATE EXCEPTION slip_step_refused 'refused'", &error))
        << error.toStdString();

    // A table and the statement on it that a trigger will refuse, one for each kind of write the
    // posting makes.
    struct Step {
        const char* table;
        const char* event;
    };
    const Step steps[] = {{"rady", "UPDATE"},
                          {"sklad", "UPDATE"},
                          {"pohyby", "INSERT"},
                          {"uhrady", "INSERT"},
                          {"prodejky", "INSERT"}};
    for (const Step& step : steps) {
        // Names cannot be bound as parameters in a CREATE TRIGGER, so the statement is put
        // together as text from the fixed table above.
        const QString trigger = QStringLiteral("slip_refuses_%1").arg(step.table);
        ASSERT_TRUE(db().executeRaw(QStringLiteral("CREATE TRIGGER %1 FOR %2 BEFORE %3 AS BEGIN "
                                                   "EXCEPTION slip_step_refused; END")
                                        .arg(trigger, step.table, step.event),
                                    &error))
            << error.toStdString();
        ui().messages.clear();
        // The same slip is tried in every round, so anything a failed round left behind in it
        // would show in the next one.
        EXPECT_FALSE(PostSalesSlip(s, slip)) << step.table;
        EXPECT_FALSE(ui().messages.isEmpty()) << step.table;  // the failed statement was reported
        EXPECT_EQ(count("uhrady"), 0) << step.table;
        EXPECT_EQ(count("prodejky"), 0) << step.table;
        EXPECT_EQ(count("pohyby"), 0) << step.table;
        EXPECT_DOUBLE_EQ(level(frontline), 5) << step.table;
        // The number must be given back with the rest: a series that stayed raised would leave a
        // gap and change the number of the next attempt.
        EXPECT_EQ(series("CProdej").toInt(), 0) << step.table;
        EXPECT_FALSE(slip.posted);
        EXPECT_EQ(slip.number, "P26000001");
        // Dropped before the next round so that just one step fails at a time, and so that the
        // final posting below can succeed. An ASSERT, because a trigger left in place would spoil
        // the checks after it.
        ASSERT_TRUE(db().executeRaw("DROP TRIGGER " + trigger, &error)) << error.toStdString();
    }

    // A card that has gone since it was picked.
    const int gone = card("Advantage", 5, 150, 10);
    // The card must still exist while it is picked; it is deleted afterwards so that only the
    // posting finds it gone.
    SalesSlip missing = open();
    take(missing, 1, gone, 1);
    ASSERT_TRUE(db().execute(Sql("DELETE FROM sklad WHERE id = :id").bind("id", gone)));
    ui().messages.clear();
    EXPECT_FALSE(PostSalesSlip(s, missing));
    EXPECT_EQ(ui().messageTexts(),
              QStringList{"Skladová karta položky Advantage už neexistuje.\r\nProdejka nebyla zaúčtována."});
    EXPECT_EQ(count("uhrady"), 0);
    EXPECT_EQ(count("pohyby"), 0);

    // After five refused attempts and another slip's failure the first slip still gets its
    // original number. Its two lines are stored, and only the card line lowers the stock, 5 - 2 =
    // 3.
    EXPECT_EQ(PostSalesSlip(s, slip), "P26000001");
    EXPECT_EQ(count("prodejky"), 2);
    EXPECT_DOUBLE_EQ(level(frontline), 3);
}

// The payment form goes into the journal in Czech whatever the interface speaks, so that the
// lists of documents by payment form find the slip.
TEST_F(SalesSlipPostingTest, ThePaymentFormIsStoredInCzechUnderTheEnglishInterface) {
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement and the
    // test would run in Czech.
    const testing::EnglishForAWhile english;
    for (const SlipPayment payment : {SlipPayment::Card, SlipPayment::Cash}) {
        SalesSlip slip = open();
        UhradaChange(s, slip, payment);
        FillSlipLineFromCodeList(s, slip, 1, "Milbemax", 1, 50, 21);
        const auto number = PostSalesSlip(s, slip);
        ASSERT_TRUE(number);
        EXPECT_EQ(value("SELECT forma FROM uhrady WHERE doklad = '" + *number + "'").toString(),
                  SlipPaymentWord(payment));
    }
    // Still under the English interface, as the scope object lives to the end of the test. The
    // literals pin the words down, since the loop compares the database only with the same
    // function that may have written them.
    EXPECT_EQ(SlipPaymentWord(SlipPayment::Cash), "hotově");
    EXPECT_EQ(SlipPaymentWord(SlipPayment::Card), "kartou");
}

// Covers a negative total. The exact -120.74 is rounded to -120.5, and the rounding keeps its own
// sign: -120.5 - (-120.74) = +0.24. The whole amount goes to the base without tax, zaklad0.
TEST_F(SalesSlipPostingTest, ANonPayersRefundIsPostedWithItsSignsWithoutRates) {
    nonPayer();
    SalesSlip slip = open();
    FillSlipLineFromCodeList(s, slip, 1, "vrácené krmivo", 1, -120.74, 0);
    ASSERT_DOUBLE_EQ(slip.toPay, -120.5);
    // The check made before posting must let a negative amount through as well.
    ASSERT_TRUE(CheckSlipBeforePosting(s, slip).passed);
    ASSERT_TRUE(PostSalesSlip(s, slip));
    const Rows r = rows(
        "SELECT kuhrade, halire, zaklad, zaklad0, zaklad5, zaklad22, cdph, DPHL, DPHH, kurs "
        "FROM uhrady");
    ASSERT_EQ(r.size(), 1);
    EXPECT_DOUBLE_EQ(r[0].value("kuhrade").toDouble(), -120.5);
    EXPECT_DOUBLE_EQ(r[0].value("halire").toDouble(), 0.24);
    EXPECT_DOUBLE_EQ(r[0].value("zaklad").toDouble(), -120.74);
    EXPECT_DOUBLE_EQ(r[0].value("zaklad0").toDouble(), -120.74);
    // No VAT rates for a non-payer, and no euro rate because the slip was never put into euros.
    for (const char* zero : {"zaklad5", "zaklad22", "cdph", "DPHL", "DPHH", "kurs"})
        EXPECT_DOUBLE_EQ(r[0].value(zero).toDouble(), 0) << zero;
}

}  // namespace
}  // namespace karmo
