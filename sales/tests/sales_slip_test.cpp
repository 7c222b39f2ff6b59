// The slip's arithmetic, its stock pick and its checks before posting.
#include "core/routines/routines.h"
#include "sales/tests/sales_test_support.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using salestest::SalesTest;
using testing::AnswerNextModal;
using testing::FormDriver;

// Runs the slip's calculations and checks directly on a SalesSlip value, with no slip window,
// against the fixture's settings and database. A test opens a slip, fills lines through typeLine,
// which runs SlipCountLeft and then SlipPriceLeft, and reads back the prices, breakdown and amount
// to pay that those calls left in the slip. Settings are changed before the slip is opened,
// because a new slip already carries values taken from them, such as the VAT rate of its lines.
// Replies to dialogs and questions are queued before the call that raises them, as that call
// returns only after it has its reply.
class SalesSlipTest : public SalesTest {
  protected:
    // Uses EXPECT_TRUE because the ASSERT macros of GoogleTest cannot stand in a function that
    // returns a value. A slip that fails to open is recorded as a failure, and the test goes on
    // with an empty slip instead of reading an empty optional.
    SalesSlip slip() {
        const std::optional<SalesSlip> opened = OpenSalesSlip(s);
        EXPECT_TRUE(opened.has_value());
        return opened.value_or(SalesSlip{});
    }

    // Queues the reply and returns at once, so call it before TakeSlipCard. The lambda runs later,
    // when the dialog opens, and therefore keeps its own copy of the count; a captured reference
    // could outlive the caller's string.
    void answerSlipCount(const QString& count) {
        AnswerNextModal(ui(), [count](FormDriver& d) {
            d.type("pocet", count);
            d.click("OKBtn");
        });
    }
};

// The fee goes onto prices above 0 while the slip is paid by card, and comes off again in cash.
TEST_F(SalesSlipTest, TheCardFeeGoesOnlyOntoPositivePricesAndComesOffInCash) {
    struct Case {
        double price;
        double byCard;
    };
    // At 3 % the price 99.99 becomes 102.9897, so 102.99 to the hundredth, while 0 and -50 stay as
    // they are. Taking the fee off must return exactly the starting price: 102.99 / 1.03 =
    // 99.9903, again 99.99.
    const Case cases[] = {{100, 103}, {99.99, 102.99}, {0, 0}, {-50, -50}};
    for (const Case& c : cases) {
        // The variable hides the method of the same name from its own initializer onwards, so the
        // call needs this->.
        SalesSlip slip = this->slip();
        typeLine(slip, 1, "krmivo", 1, c.price, 21);
        UhradaChange(s, slip, SlipPayment::Card);
        EXPECT_DOUBLE_EQ(slip.line(1).price, c.byCard) << c.price;
        // Changing the payment form also changes the proposed number to the card series, which
        // starts with K.
        EXPECT_EQ(slip.number, "K" + s.NextCardDocNo);
        UhradaChange(s, slip, SlipPayment::Cash);
        EXPECT_DOUBLE_EQ(slip.line(1).price, c.price) << c.price;

        // A price typed while paid by card carries the fee already, unless the fee never applies.
        SalesSlip typed = this->slip();
        // Here the form changes before the price is typed, so the typed 103 is taken as 100 plus
        // the fee and cash shows 100. If the fee were added to the typed price, cash would show
        // 103.
        UhradaChange(s, typed, SlipPayment::Card);
        typeLine(typed, 1, "krmivo", 1, c.byCard, 21);
        UhradaChange(s, typed, SlipPayment::Cash);
        EXPECT_DOUBLE_EQ(typed.line(1).price, c.price) << c.price;
    }
    // The fee changed on the slip prices at once; 0 takes it off.
    SalesSlip slip = this->slip();
    typeLine(slip, 1, "krmivo", 2, 100, 21);
    UhradaChange(s, slip, SlipPayment::Card);
    // Setting the fee leaves the lines alone until RecalculateSlip runs. The new fee replaces the
    // old one instead of going on top: the price shown is 103, and 5 % gives 100 * 1.05 = 105, not
    // 103 * 1.05 = 108.15.
    slip.fee = 5;
    RecalculateSlip(s, slip);
    EXPECT_DOUBLE_EQ(slip.line(1).price, 105);
    EXPECT_DOUBLE_EQ(slip.line(1).total, 210);
    slip.fee = 0;
    RecalculateSlip(s, slip);
    EXPECT_DOUBLE_EQ(slip.line(1).total, 200);
}

TEST_F(SalesSlipTest, EachRateHasItsColumnAndAnOffRateLineCountsNowhere) {
    SalesSlip slip = this->slip();
    // The base is 2 * 50 = 100 and its VAT 21. priceWithVat belongs to one unit, 50 * 1.21 = 60.5,
    // not to the whole line of 121.
    typeLine(slip, 1, "granule", 2, 50, 21);
    EXPECT_DOUBLE_EQ(slip.breakdown.standard.base, 100);
    EXPECT_DOUBLE_EQ(slip.breakdown.standard.vat, 21);
    EXPECT_DOUBLE_EQ(slip.breakdown.total.withVat, 121);
    EXPECT_DOUBLE_EQ(slip.toPay, 121);
    EXPECT_DOUBLE_EQ(slip.line(1).priceWithVat, 60.5);

    typeLine(slip, 2, "vitamíny", 1, 33.33, 10);
    typeLine(slip, 3, "obojek", 3, 10, 0);
    // The 1000 at 15 % must stay out of the total as well as out of the rate columns: the total
    // base is 30 + 33.33 + 100 = 163.33. With this line it would be 1163.33.
    typeLine(slip, 4, "šampon", 1, 1000, 15);  // neither of the practice's rates
    const SlipBreakdown& b = slip.breakdown;
    EXPECT_DOUBLE_EQ(b.zero.base, 30);
    EXPECT_DOUBLE_EQ(b.reduced.base, 33.33);
    EXPECT_DOUBLE_EQ(b.reduced.vat, 3.33);
    EXPECT_DOUBLE_EQ(b.reduced.withVat, 36.66);
    EXPECT_DOUBLE_EQ(b.total.base, 163.33);
    EXPECT_DOUBLE_EQ(b.total.vat, 24.33);
    EXPECT_DOUBLE_EQ(b.total.withVat, 187.66);
    // Cash rounds 187.66 to the nearest half, 187.5, and halire keeps the signed difference, 187.5
    // - 187.66 = -0.16.
    EXPECT_DOUBLE_EQ(slip.toPay, 187.5);
    EXPECT_DOUBLE_EQ(slip.halire, -0.16);
    // The column comes first, then the row counted from 1 in the order of the labels below: (2, 1)
    // is the VAT at rate zero and (3, 4) the total with VAT.
    EXPECT_EQ(SlipBreakdownCell(b, 2, 1), FormatRoundedUpTenth(0));
    EXPECT_EQ(SlipBreakdownCell(b, 3, 4), FormatTwoDecimals(187.66));
    EXPECT_EQ(SlipBreakdownLabels(10, 21),
              (QStringList{"nulová (0%)", "snížená (10%)", "základní (21%)", "Celkem"}));

    // A practice that charges no VAT: every line at 0, the whole total in the zero-rate base.
    nonPayer();
    // Opened only after nonPayer, because the rate a line starts with is set when the slip opens.
    // That rate is then passed to typeLine, so the 2 * 50 falls into the zero-rate base and
    // nothing is added to it.
    SalesSlip plain = this->slip();
    EXPECT_DOUBLE_EQ(plain.line(1).vat, 0);
    typeLine(plain, 1, "granule", 2, 50, plain.line(1).vat);
    EXPECT_DOUBLE_EQ(plain.breakdown.zero.base, 100);
    EXPECT_DOUBLE_EQ(plain.breakdown.total.withVat, 100);
}

// Every rule at its ties and on both sides of zero: cash to halves, card to tenths, whole crowns
// when the practice rounds bills so. A refund in cash rounds as the sale of the same amount.
TEST_F(SalesSlipTest, TheAmountToPayIsRoundedByThePaymentForm) {
    struct Case {
        double total;
        SlipPayment payment;
        bool crowns;
        double toPay;
    };
    const SlipPayment cash = SlipPayment::Cash, card = SlipPayment::Card;
    // Ties differ by rule. Cash halves go away from zero on both sides, so 120.25 gives 120.5 and
    // -120.25 gives -120.5. Card tenths and whole crowns send a negative tie upwards: -120.75
    // gives -120.7 and -120.50 gives -120, while 120.50 gives 121.
    const Case cases[] = {
        {120.74, cash, false, 120.5},   {120.75, cash, false, 121},     {120.25, cash, false, 120.5},
        {120.24, cash, false, 120},     {-120.74, cash, false, -120.5}, {-120.80, cash, false, -121},
        {-120.25, cash, false, -120.5}, {-120.24, cash, false, -120},   {120.74, card, false, 120.7},
        {120.75, card, false, 120.8},   {120.05, card, false, 120.1},   {-120.74, card, false, -120.7},
        {-120.75, card, false, -120.7}, {120.74, cash, true, 121},      {120.50, card, true, 121},
        {121.50, cash, true, 122},      {120.49, cash, true, 120},      {-120.50, cash, true, -120},
        {-120.60, cash, true, -121},
    };
    // With no VAT and no card fee the typed price is itself the total, so the rounding rule alone
    // decides toPay. With the 3 % fee left on, a switch to card could change the amount being
    // rounded.
    nonPayer();
    s.Settings.CardFeePercent = 0;
    for (const Case& c : cases) {
        s.Settings.RoundBillToCrowns = c.crowns;
        SalesSlip slip = this->slip();
        UhradaChange(s, slip, c.payment);
        typeLine(slip, 1, "krmivo", 1, c.total, 0);
        EXPECT_DOUBLE_EQ(slip.toPay, c.toPay)
            << c.total << (c.payment == card ? " card" : " cash") << (c.crowns ? " crowns" : "");
        // The difference of two doubles carries binary noise, so the expected value is rounded
        // too: 120.5 - 120.74 is meant to be -0.24.
        EXPECT_DOUBLE_EQ(slip.halire, RoundToHundredth(c.toPay - c.total)) << c.total;
    }
}

TEST_F(SalesSlipTest, TheCardAmountIsTheAmountToPayByCardInWholeCrowns) {
    SalesSlip slip = this->slip();
    typeLine(slip, 1, "krmivo", 1, 100, 0);
    EXPECT_EQ(slip.cardAmountText, FormatRoundedTenth(103) + " ");  // 100 + 3 % in cash
    // By card the line price already includes the fee, so the text must stay at 103. Adding the
    // fee once more would give 106.09.
    UhradaChange(s, slip, SlipPayment::Card);
    EXPECT_EQ(slip.cardAmountText, FormatRoundedTenth(103) + " ");
}

TEST_F(SalesSlipTest, TheEuroAmountFollowsTheLinesUntilThePaymentFormChanges) {
    // The rate comes from the config table, so it has to be there before PressSlipEuro reads it.
    ASSERT_TRUE(db().execute(Sql("UPDATE config SET kurs = 25")));
    SalesSlip slip = this->slip();
    typeLine(slip, 1, "krmivo", 1, 100, 21);
    ASSERT_TRUE(PressSlipEuro(s, slip));
    EXPECT_DOUBLE_EQ(slip.euroRate, 25);
    EXPECT_DOUBLE_EQ(slip.euro, 4.84);  // 121 / 25
    // Writing the count into the line recalculates nothing; SlipCountLeft does that and carries
    // the change through to the euro amount, 242 / 25 = 9.68.
    slip.line(1).count = 2;
    SlipCountLeft(s, slip, 1);
    EXPECT_DOUBLE_EQ(slip.euro, 9.68);

    // A rate typed becomes the practice's.
    ASSERT_TRUE(ChangeSlipEuroRate(s, slip, 24.2));
    EXPECT_DOUBLE_EQ(slip.euro, 10);
    EXPECT_DOUBLE_EQ(value("SELECT kurs FROM config").toDouble(), 24.2);
    EXPECT_FALSE(ChangeSlipEuroRate(s, slip, 0));
    EXPECT_DOUBLE_EQ(slip.euroRate, 24.2);
    EXPECT_EQ(SlipEuroHint(25), "Aktuální kurs = 25 Kč/Euro");

    // The slip is in cash already, yet the call still clears the rate and the amount. After that a
    // changed count must not bring the euro amount back.
    UhradaChange(s, slip, SlipPayment::Cash);
    EXPECT_DOUBLE_EQ(slip.euroRate, 0);
    EXPECT_DOUBLE_EQ(slip.euro, 0);
    slip.line(1).count = 3;
    SlipCountLeft(s, slip, 1);
    EXPECT_DOUBLE_EQ(slip.euro, 0);
}

TEST_F(SalesSlipTest, ACountAboveTheLevelIsRefusedAskedOrLetThroughByTheStockSettings) {
    struct Case {
        double level;
        double count;
        bool track;
        bool cardMayGoNegative;
        bool noWarnings;
        SlipStockCheck check;
    };
    // A count within the level passes at once. Above it, a practice that tracks stock refuses
    // unless the card itself may go negative; where the excess is allowed, the user is asked, or
    // not even that when warnings are off.
    const Case cases[] = {
        {5, 5, true, false, false, SlipStockCheck::Enough},   // exactly the level
        {5, 6, true, false, false, SlipStockCheck::Refused},  // even when the practice allows negatives
        {5, 6, true, true, false, SlipStockCheck::Ask},
        {5, 6, true, true, true, SlipStockCheck::Enough},
        {5, 6, false, false, false, SlipStockCheck::Ask},
        {5, 6, false, false, true, SlipStockCheck::Enough},
        {-1, 0.5, false, false, false, SlipStockCheck::Ask},
    };
    for (const Case& c : cases) {
        PracticeSettings settings;
        settings.TrackStock = c.track;
        settings.NoStockWarnings = c.noWarnings;
        // On in every case, to show that the practice-wide setting does not override the card: the
        // second case is still refused.
        settings.AllowNegativeStock = true;
        EXPECT_EQ(CheckSlipStock(settings, c.level, c.cardMayGoNegative, c.count), c.check)
            << c.level << " " << c.count << " " << c.track << c.cardMayGoNegative << c.noWarnings;
    }
}

TEST_F(SalesSlipTest, APickedCardFillsItsLineOnlyWhenTheCountPasses) {
    const int id = card("Frontline", 5, 200, 10, 9);
    const stock::StockCardPick frontline = pick(id, 9);
    SalesSlip slip = this->slip();

    answerSlipCount("0");  // Storno or 0
    EXPECT_FALSE(TakeSlipCard(s, slip, 2, frontline));

    // The card was made without permission to go negative, so 6 from a level of 5 is refused with
    // a message and no question. With tracking off the same count leads to the question instead.
    s.Settings.TrackStock = true;
    answerSlipCount("6");
    EXPECT_FALSE(TakeSlipCard(s, slip, 2, frontline));
    EXPECT_EQ(ui().lastMessage(),
              "V režimu sledování stavu množství na skladových kartách\r\n"
              "nelze vyskladnit větší množství než je na skladové kartě!");

    s.Settings.TrackStock = false;
    answerSlipCount("6");
    ui().answers = {Answer::No};
    EXPECT_FALSE(TakeSlipCard(s, slip, 2, frontline));
    EXPECT_EQ(ui().questions.last(),
              "Vyskladňujete větší množství než je na skladové kartě.\r\n"
              "Na skladové kartě je 5 jednotek.\r\nMám pokračovat?");
    // After a No the line must be as it was, with no name and nothing added to the amount to pay.
    EXPECT_TRUE(slip.line(2).name.isEmpty());
    EXPECT_DOUBLE_EQ(slip.toPay, 0);

    answerSlipCount("6");
    ui().answers = {Answer::Yes};
    ASSERT_TRUE(TakeSlipCard(s, slip, 2, frontline));
    // The line takes the card's store table, id, purchase price and class along with the visible
    // values. The purchase price is 100 because the fixture sets it to half the sale price; 6 *
    // 200 = 1200, and 10 % VAT makes 1320 to pay.
    const SlipLine& line = slip.line(2);
    EXPECT_EQ(line.name, "Frontline");
    EXPECT_DOUBLE_EQ(line.count, 6);
    EXPECT_DOUBLE_EQ(line.price, 200);
    EXPECT_DOUBLE_EQ(line.vat, 10);
    EXPECT_DOUBLE_EQ(line.total, 1200);
    EXPECT_EQ(line.storeTable, "skladp");
    EXPECT_EQ(line.cardId, id);
    EXPECT_DOUBLE_EQ(line.purchasePrice, 100);
    EXPECT_EQ(line.classId, 4);
    EXPECT_DOUBLE_EQ(slip.toPay, 1320);

    // A practice that charges no VAT sells the card at 0.
    nonPayer();
    SalesSlip plain = this->slip();
    answerSlipCount("1");
    ASSERT_TRUE(TakeSlipCard(s, plain, 1, frontline));
    EXPECT_DOUBLE_EQ(plain.line(1).vat, 0);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

TEST_F(SalesSlipTest, TheChecksRefuseInTheirOrderWithTheirMessages) {
    using Focus = SlipCheckOutcome::Focus;
    const int id = card("Frontline", 5, 200);
    testing::AddDocument(s, {.number = "P99000001", .kind = "P"});

    // A typed number in use; a proposed one is taken afresh when posting, so it is never refused.
    SalesSlip slip = this->slip();
    typeLine(slip, 1, "krmivo", 1, 100, 21);
    // Equal numbers mark the number as proposed, so the check passes although P99000001 is taken.
    // Once the two differ, the number counts as typed and the same P99000001 is refused.
    slip.proposedNumber = slip.number = "P99000001";
    EXPECT_TRUE(CheckSlipBeforePosting(s, slip).passed);
    slip.number = "P99000001";
    slip.proposedNumber = "P99000002";
    SlipCheckOutcome outcome = CheckSlipBeforePosting(s, slip);
    EXPECT_FALSE(outcome.passed);
    EXPECT_EQ(outcome.focus, Focus::Number);
    EXPECT_EQ(ui().lastMessage(),
              "Doklad s číslem P99000001 už existuje.\r\n"
              "Opravte nebo zavřete okno a vystavte doklad znovu!");
    slip.number = slip.proposedNumber;

    // A line that leaves its card but has no name.
    answerSlipCount("1");
    ASSERT_TRUE(TakeSlipCard(s, slip, 3, pick(id)));
    // A name made only of spaces counts as missing. The line is emptied afterwards, card link
    // included, or this check would stop the slip before the later ones.
    slip.line(3).name = "   ";
    outcome = CheckSlipBeforePosting(s, slip);
    EXPECT_EQ(outcome.focus, Focus::LineName);
    EXPECT_EQ(outcome.line, 3);
    EXPECT_EQ(ui().lastMessage(), "Položka na řádku 3 nemá název.\r\nDoplňte název nebo řádek vymažte.");
    slip.line(3) = SlipLine{};

    // Nothing to pay.
    SalesSlip empty = this->slip();
    empty.line(1).name = "dárek";
    outcome = CheckSlipBeforePosting(s, empty);
    EXPECT_FALSE(outcome.passed);
    EXPECT_EQ(ui().lastMessage(), "Nulová částka k úhradě!");

    // A VAT payer is asked about a line at rate 0, and stopped on No.
    typeLine(slip, 2, "obojek", 1, 50, 0);
    ui().answers = {Answer::No};
    EXPECT_FALSE(CheckSlipBeforePosting(s, slip).passed);
    EXPECT_EQ(ui().questions.last(), "Vykázána položka s nulovou sazbou DPH.\r\nJste si jist(a)?");

    // Rates outside the practice's are refused while they are monitored.
    typeLine(slip, 4, "šampon", 1, 50, 15);
    ui().answers = {Answer::Yes};
    EXPECT_TRUE(CheckSlipBeforePosting(s, slip).passed);
    s.Settings.MonitorVat = true;
    ui().answers = {Answer::Yes};
    outcome = CheckSlipBeforePosting(s, slip);
    EXPECT_EQ(outcome.focus, Focus::LineVat);
    EXPECT_EQ(outcome.line, 4);
    EXPECT_TRUE(ui().lastMessage().endsWith("% neni platná sazba daně!")) << ui().lastMessage().toStdString();

    // A practice that charges no VAT is asked nothing about rates.
    nonPayer();
    SalesSlip plain = this->slip();
    typeLine(plain, 1, "obojek", 1, 50, 0);
    // MonitorVat is still on at this point, since nonPayer does not reset it. The number of
    // questions must stay the same, which shows that the line at rate 0 raised none.
    const int questions = int(ui().questions.size());
    EXPECT_TRUE(CheckSlipBeforePosting(s, plain).passed);
    EXPECT_EQ(ui().questions.size(), questions);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

TEST_F(SalesSlipTest, ThePayerBoxAndThePatientLineFollowTheCardIndex) {
    tmajitel o;
    o.Title = "Ing.";
    o.FirstName = "Petr";
    o.Surname = "Dvořák";
    o.Street = "Dlouhá";
    o.HouseNo = "5";
    o.Town = "Brno";
    o.VatId = "CZ123";
    o.Phones = "603111222";
    // The box has six lines, and a missing value leaves its place empty instead of moving the tax
    // line or the phone up. The second argument prints the IČ label even without a number, and the
    // third can leave out the phone.
    EXPECT_EQ(SlipPayerLines(o, false),
              (QStringList{"Ing. Petr Dvořák", "Dlouhá 5", "Brno", "", "   DIČ: CZ123", "tel.:603111222"}));
    EXPECT_EQ(SlipPayerLines(o, true, false).mid(4), (QStringList{"IČ:    DIČ: CZ123", ""}));
    EXPECT_EQ(SlipPayerLines(o, true, true)[5], "tel.:603111222");
    // The two notes take the place of the name and push the street and town down one line each,
    // into the place that was empty before. The post code goes in front of the town.
    o.Note1 = "Farma Dvůr";
    o.Note2 = "hospodářský dvůr";
    o.PostCode = "60200";
    EXPECT_EQ(SlipPayerLines(o, false).mid(0, 4),
              (QStringList{"Farma Dvůr", "hospodářský dvůr", "Dlouhá 5", "60200  Brno"}));

    tpacient dog;
    dog.Species = "pes";
    dog.Name = "Bety";
    dog.Sex = "fena";
    EXPECT_EQ(SlipPatientLine(dog), "pes, Bety, fena");
    // The species "chov" selects another layout, in which the breed is printed as the farm and the
    // name as the stable. For the dog above, the unset breed is left out with no stray comma.
    tpacient herd;
    herd.Species = "chov";
    herd.Breed = "Lhota";
    herd.Name = "A2";
    EXPECT_EQ(SlipPatientLine(herd), "Farma: Lhota  Stáj: A2");
}

}  // namespace
}  // namespace karmo
