/*
 * Checks the booking rules that the forms rest on: line totals, which lines are free or booked,
 * the VAT questions, the stock decision, and the writing of service and material lines. The pure
 * rules are tested with plain values, while the others use BookingTest, which brings a session, a
 * scripted user and a database. Booking a set of lines is one unit: the tests read the booked
 * rows, the card levels and the journal together, after failures as well as after successes. Lines
 * are built in memory and handed over, so no form is opened here.
 */
#include <gtest/gtest.h>

#include "items/booking_line.h"
#include "items/booking_line_grid.h"
#include "items/material_booking_form.h"
#include "items/service_booking_form.h"
#include "items/tests/booking_test_support.h"

namespace karmo {
namespace {

using bookingtest::BookingTest;

// Sets the fields most rules look at. Price, total and the card fields keep their defaults and
// nothing is computed, so a test fills in whatever else it compares.
BookingLine named(const QString& name, double vat, double count = 1) {
    BookingLine l;
    l.name = name;
    l.vat = vat;
    l.count = count;
    return l;
}

TEST(BookingLineTest, TotalsAndTypedTotals) {
    EXPECT_DOUBLE_EQ(LineTotal(3, 12.5), 37.5);
    // Counts may be fractions: 0.125 x 80 = 10. The next check keeps the sign of a negative price,
    // which contribution lines need.
    EXPECT_DOUBLE_EQ(LineTotal(0.125, 80), 10);
    EXPECT_DOUBLE_EQ(LineTotal(1, -150), -150);

    struct Case {
        double count, price, typed;
        double price2, total2;
    };
    // The typed total replaces the old price: 10 / 4 = 2.5 takes the place of 7, and 1 / 0.125 =
    // 8. With a count of 0 there is nothing to divide by, so the price 12 is kept.
    for (const Case& c : {
             Case{3, 0, 100, 33.33, 99.99},  // the price is rounded, the total follows it
             Case{4, 7, 10, 2.5, 10}, Case{0.125, 0, 1, 8, 1},
             Case{0, 12, 100, 12, 0},  // no count: the price stays, the total is 0
         }) {
        BookingLine l;
        l.count = c.count;
        l.price = c.price;
        ApplyTypedTotal(l, c.typed);
        EXPECT_DOUBLE_EQ(l.price, c.price2) << c.count << " " << c.typed;
        EXPECT_DOUBLE_EQ(l.total, c.total2) << c.count << " " << c.typed;
    }
}

TEST(BookingLineTest, LinesAreFreeForPickersAndBookedByOkByTheirNames) {
    // Pickers trim both ends, OK removes leading blanks only; a name of blanks counts as a name
    // for the count question.
    EXPECT_TRUE(named("", 0).isFree());
    EXPECT_TRUE(named("   ", 0).isFree());
    // The same name of blanks is free for a picker and also not booked, while blanks before a real
    // name do not stop the booking.
    EXPECT_FALSE(named("   ", 0).isBooked());
    EXPECT_TRUE(named("  obvaz", 0).isBooked());
    EXPECT_FALSE(named("obvaz", 0).isFree());
    // The line of blanks brings up the count question although OK will not book it; a line with an
    // empty name and count 0 does not.
    EXPECT_TRUE(HasZeroCountLine({named("obvaz", 21, 1), named("   ", 21, 0)}));
    EXPECT_FALSE(HasZeroCountLine({named("obvaz", 21, 1), named("", 21, 0)}));
}

TEST_F(BookingTest, VatQuestionsDependOnThePayerTheMonitorAndTheBookedLines) {
    // expected holds zeroRate first and otherRate second. The first question needs just a VAT
    // payer; the second needs the monitor as well.
    struct Case {
        bool payer, monitor;
        QList<BookingLine> lines;
        VatQuestions expected;
    };
    const QList<Case> cases = {
        {true, false, {named("a", 21), named("b", 12)}, {false, false}},
        {true, false, {named("a", 21), named("b", 0)}, {true, false}},
        {true, true, {named("a", 0)}, {true, false}},  // rate 0 is no other rate
        {true, true, {named("a", 12)}, {false, true}},
        {true, true, {named("a", 21)}, {false, false}},
        {true, true, {named("a", 0), named("b", 15)}, {true, true}},
        {true, true, {named("", 0), named("   ", 15)}, {false, false}},  // lines OK does not book
        {false, true, {named("a", 0), named("b", 15)}, {false, false}},
    };
    for (const Case& c : cases) {
        // The session is shared by all cases, so both switches are set anew for each one and
        // nothing carries over from the case before.
        s.CurrentUser.PracticeVatPayer = c.payer;
        s.Settings.MonitorVat = c.monitor;
        const VatQuestions q = FindVatQuestions(s, c.lines);
        EXPECT_EQ(q.zeroRate, c.expected.zeroRate) << c.payer << c.monitor << c.lines.size();
        EXPECT_EQ(q.otherRate, c.expected.otherRate) << c.payer << c.monitor << c.lines.size();
    }

    // Each question at most once, in order, and a No ends the questions.
    s.CurrentUser.PracticeVatPayer = true;
    // The second text is a beginning: the usual rate and a percent sign are added to it, giving
    // "jiná než 21%." before the line break and the closing question.
    const VatQuestionTexts texts{"nula.", "jiná než ", "zaúčtovat?"};
    // Two lines with rate 0 and one with 15 give two questions, not three, because a question
    // covers all its lines.
    const QList<BookingLine> lines = {named("a", 0), named("b", 0), named("c", 15)};
    t.ui().answers = {Answer::Yes, Answer::Yes};
    EXPECT_TRUE(ConfirmVatRates(s, lines, texts));
    EXPECT_EQ(t.ui().questions, QList<QString>({"nula.\r\nzaúčtovat?", "jiná než 21%.\r\nzaúčtovat?"}));
    // The questions collect over the whole test, so they are cleared before the second count.
    t.ui().questions.clear();
    // One answer is enough: the No to the zero rate ends the asking, and the question about the
    // rate of 15 does not come.
    t.ui().answers = {Answer::No};
    EXPECT_FALSE(ConfirmVatRates(s, lines, texts));
    EXPECT_EQ(t.ui().questions.size(), 1);
}

// The cases follow the order of the decision. A count of 0 or one within the level passes. Above
// the level, tracking refuses unless the card may go negative; what is left is asked, or allowed
// when the warnings are off.
TEST(BookingStockTest, DecisionTable) {
    using D = StockCountDecision;
    struct Case {
        double count, level;
        bool track, cardNegative, noWarnings;
        D expected;
    };
    for (const Case& c : {
             Case{0, -5, true, false, false, D::Allowed},  // a count of 0 always passes
             Case{2, 2, true, false, false, D::Allowed},   // not above the level
             Case{1.5, 2, false, false, false, D::Allowed},
             Case{3, 2, true, false, false, D::Refused},
             Case{3, 2, true, false, true, D::Refused},  // the warnings switch does not lift a refusal
             Case{3, 2, true, true, false, D::Ask},
             Case{3, 2, true, true, true, D::Allowed},
             Case{3, 2, false, false, false, D::Ask},
             Case{3, 2, false, false, true, D::Allowed},
             Case{0.001, 0, false, true, false, D::Ask},
         }) {
        EXPECT_EQ(DecideStockCount(c.count, c.level, c.track, c.cardNegative, c.noWarnings), c.expected)
            << c.count << " " << c.level << " " << c.track << c.cardNegative << c.noWarnings;
    }
}

TEST_F(BookingTest, StockCheckReadsTheCardAndTellsTheUser) {
    const int id = card({.name = "Obvaz", .stock = 2});
    s.Settings.TrackStock = true;
    // Taking exactly what the card holds is allowed: 2 out of 2 passes, 3 does not.
    EXPECT_TRUE(CheckStockForLine(s, "sklad", id, 2));
    EXPECT_FALSE(CheckStockForLine(s, "sklad", id, 3));
    EXPECT_EQ(t.ui().lastMessage(),
              "V režimu sledování stavu množství na skladových kartách\r\n"
              "nelze vyskladnit větší množství než je na skladové kartě!");
    // A card that is not there holds nothing; an unknown store names no card.
    EXPECT_FALSE(CheckStockForLine(s, "sklad", id + 100, 1));
    EXPECT_FALSE(CheckStockForLine(s, "pacient", id, 1));

    s.Settings.TrackStock = false;
    // With tracking off the same excess becomes a question. 2.5 is more than 2, so both calls ask,
    // and the answer is what the check returns.
    t.ui().answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(CheckStockForLine(s, "sklad", id, 2.5));
    EXPECT_TRUE(CheckStockForLine(s, "sklad", id, 2.5));
    EXPECT_EQ(t.ui().questions.last(),
              "Vyskladňujete větší množství než je na skladové kartě.\r\n"
              "Na skladové kartě je 2 jednotek.\r\nMám pokračovat?");
}

// Books three kinds of line side by side: one written off its card, one tied to a card but not
// ticked, and one typed by hand. The booked rows, both cards and the journal must tell them apart.
TEST_F(BookingTest, MaterialLinesAreBookedWithTheirWriteOffsAndJournal) {
    const int gauze = card({.name = "Obvaz", .stock = 10, .price = 4.5, .salePrice = 8, .classId = 3});
    const int syringe = card({.store = 2, .name = "Stříkačka", .stock = 5, .price = 1, .salePrice = 3});

    BookingLine fromCard = named("Obvaz", 21, 2.5);
    fromCard.price = 8;
    fromCard.total = 20;
    fromCard.writeOff = true;
    fromCard.storeTable = "sklad";
    fromCard.cardId = gauze;
    fromCard.purchasePrice = 4.5;
    fromCard.classId = 3;
    // writeOff keeps its default, so the card is left alone. The purchase price and class 7 are
    // still booked, and the class can come from the line alone, since the card was made without
    // one.
    BookingLine notWrittenOff = named("Stříkačka", 21, 1);
    notWrittenOff.price = 3;
    notWrittenOff.total = 3;
    notWrittenOff.storeTable = "sklad2";
    notWrittenOff.cardId = syringe;
    notWrittenOff.purchasePrice = 1;
    notWrittenOff.classId = 7;
    BookingLine typed = named(" náplast", 12, 1);
    typed.price = 15;
    typed.total = 15;
    typed.herdAnimal = "12";
    typed.classId = 9;  // a line without a card has no class

    // The line with the empty name is skipped, so four lines give three rows, and the lines after
    // it are still booked.
    ASSERT_TRUE(BookMaterialLines(s, BookingVisit::fromSession(s),
                                  {fromCard, named("", 21, 0), notWrittenOff, typed}));

    const Rows pzt = rows(
        "SELECT pripad, navsteva, majitel, pacient, datum, nazev, pocet, cena, dph, celkem, "
        "doklad, userID, nakup, sklad, idsklad, kus, klasid FROM pzt ORDER BY cis");
    ASSERT_EQ(pzt.size(), 3);
    const Row& r = pzt[0];
    EXPECT_EQ(r.value("pripad").toInt(), s.CurrentCase.Id);
    EXPECT_EQ(r.value("navsteva").toInt(), visit);
    EXPECT_EQ(r.value("majitel").toInt(), s.CurrentOwner.Id);
    EXPECT_EQ(r.value("pacient").toInt(), s.CurrentPatient.Id);
    EXPECT_EQ(r.value("datum").toDateTime(), QDateTime(QDate(2026, 3, 14), QTime(9, 30, 15)));
    EXPECT_EQ(r.value("userID").toInt(), s.CurrentUser.UserId);
    EXPECT_EQ(r.value("doklad").toString(), "");
    struct Expected {
        QString name;
        double count, price, vat, total, purchase;
        int store, card, classId;
        QString animal;
    };
    // The rows are matched by position, so this list has to keep the order in which the lines were
    // passed, without the skipped one.
    const QList<Expected> expected = {
        {"Obvaz", 2.5, 8, 21, 20, 4.5, 0, gauze, 3, ""},
        // Not written off: the row names no card, so nothing is ever returned to it.
        {"Stříkačka", 1, 3, 21, 3, 1, 0, 0, 7, ""},
        {" náplast", 1, 15, 12, 15, 0, 0, 0, 0, "12"},
    };
    for (int i = 0; i < expected.size(); ++i) {
        const Row& row = pzt[i];
        const Expected& e = expected[i];
        EXPECT_EQ(row.value("nazev").toString(), e.name);
        EXPECT_DOUBLE_EQ(row.value("pocet").toDouble(), e.count) << e.name.toStdString();
        EXPECT_DOUBLE_EQ(row.value("cena").toDouble(), e.price) << e.name.toStdString();
        EXPECT_DOUBLE_EQ(row.value("dph").toDouble(), e.vat) << e.name.toStdString();
        EXPECT_DOUBLE_EQ(row.value("celkem").toDouble(), e.total) << e.name.toStdString();
        EXPECT_DOUBLE_EQ(row.value("nakup").toDouble(), e.purchase) << e.name.toStdString();
        EXPECT_EQ(row.value("sklad").toInt(), e.store) << e.name.toStdString();
        EXPECT_EQ(row.value("idsklad").toInt(), e.card) << e.name.toStdString();
        EXPECT_EQ(row.value("klasid").toInt(), e.classId) << e.name.toStdString();
        EXPECT_EQ(row.value("kus").toString(), e.animal) << e.name.toStdString();
    }

    // 10 - 2.5 = 7.5 on the ticked line's card; the other card keeps its 5.
    EXPECT_DOUBLE_EQ(level(gauze), 7.5);
    EXPECT_DOUBLE_EQ(level(syringe, "sklad2"), 5);
    const Rows journal = rows(
        "SELECT pohyb, polozka, sklad, idsklad, oldstav, zmena, cena, majitel, pacient, "
        "pripad, navsteva, datumrel, odpisOK, pozn FROM pohyby ORDER BY id");
    // One row, because neither the unticked line nor the typed one moves any stock.
    ASSERT_EQ(journal.size(), 1);
    const Row& m = journal[0];
    EXPECT_EQ(m.value("pohyb").toInt(), 11);
    EXPECT_EQ(m.value("polozka").toString(), "Obvaz");
    EXPECT_EQ(m.value("sklad").toInt(), 0);
    EXPECT_EQ(m.value("idsklad").toInt(), gauze);
    // The journal keeps the level before the change and the change with its sign: 10 and -2.5 lead
    // to the 7.5 on the card. The price beside them is the line's sale price 8, not the purchase
    // price 4.5.
    EXPECT_DOUBLE_EQ(m.value("oldstav").toDouble(), 10);
    EXPECT_DOUBLE_EQ(m.value("zmena").toDouble(), -2.5);
    EXPECT_DOUBLE_EQ(m.value("cena").toDouble(), 8);
    EXPECT_EQ(m.value("majitel").toInt(), s.CurrentOwner.Id);
    EXPECT_EQ(m.value("pacient").toInt(), s.CurrentPatient.Id);
    EXPECT_EQ(m.value("pripad").toInt(), s.CurrentCase.Id);
    EXPECT_EQ(m.value("navsteva").toInt(), visit);
    EXPECT_EQ(m.value("datumrel").toDateTime(), QDateTime(QDate(2026, 3, 14), QTime(9, 30, 15)));
    EXPECT_EQ(m.value("odpisOK").toInt(), 1);
    EXPECT_EQ(m.value("pozn").toString(), "Novák Jan: pes bígl Rex");
}

// Each line keeps what its card really lost, so that deleting it later gives back only that.
TEST_F(BookingTest, EachMaterialLineKeepsWhatItsCardLost) {
    const int full = card({.name = "Obvaz", .stock = 10});
    // Holds less than its line will ask for, so the count of the line and the amount taken off the
    // card differ.
    const int short_ = card({.name = "Vata", .stock = 2});
    const int untouched = card({.name = "Náplast", .stock = 5});
    auto fromCard = [](const QString& name, int cardId, double count, bool writeOff) {
        BookingLine line = named(name, 21, count);
        line.writeOff = writeOff;
        line.storeTable = "sklad";
        line.cardId = cardId;
        return line;
    };
    ASSERT_TRUE(BookMaterialLines(
        s, BookingVisit::fromSession(s),
        {fromCard("Obvaz", full, 2.5, true), fromCard("Vata", short_, 3, true),  // an over-count held at 0
         fromCard("Náplast", untouched, 1, false), named("gáza", 21, 2)}));
    const Rows pzt = rows("SELECT odepsano FROM pzt ORDER BY cis");
    // The second line asks for 3 but its card has just 2 to give, so 2 is kept. Returning 3 later
    // would put a piece on the card that it did not have.
    const double expected[] = {2.5, 2, 0, 0};
    ASSERT_EQ(pzt.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // A NULL would read as 0 and pass the comparison for the last two lines, so it is ruled
        // out first.
        EXPECT_FALSE(pzt[i].value("odepsano").isNull()) << i;
        EXPECT_DOUBLE_EQ(pzt[i].value("odepsano").toDouble(), expected[i]) << i;
    }
    EXPECT_DOUBLE_EQ(level(short_), 0);
}

// The tick alone does not name a card. The line is booked with card id 0, and the movement is
// still written to the journal.
TEST_F(BookingTest, ATickedLineWithoutACardChangesNoCardAndIsJournalledAsSuch) {
    const int other = card({.name = "", .stock = 4});  // a card without a name is never found by it
    BookingLine typed = named("vata", 21, 2);
    typed.writeOff = true;
    ASSERT_TRUE(BookMaterialLines(s, BookingVisit::fromSession(s), {typed}));
    EXPECT_DOUBLE_EQ(level(other), 4);
    const Rows pzt = rows("SELECT sklad, idsklad FROM pzt");
    ASSERT_EQ(pzt.size(), 1);
    EXPECT_EQ(pzt[0].value("idsklad").toInt(), 0);
    const Rows journal = rows("SELECT idsklad, oldstav, zmena FROM pohyby");
    ASSERT_EQ(journal.size(), 1);
    EXPECT_EQ(journal[0].value("idsklad").toInt(), 0);
    // There is no card whose level could be read, so the old level is written as -9999, while the
    // change is the line's own count, -2.
    EXPECT_DOUBLE_EQ(journal[0].value("oldstav").toDouble(), -9999);
    EXPECT_DOUBLE_EQ(journal[0].value("zmena").toDouble(), -2);
}

TEST_F(BookingTest, AFailingLineBooksNothingAndTheNextOkBooksEachLineOnce) {
    const int gauze = card({.name = "Obvaz", .stock = 10, .salePrice = 8});
    BookingLine first = named("Obvaz", 21, 2);
    first.writeOff = true;
    first.storeTable = "sklad";
    first.cardId = gauze;
    BookingLine failing = named("náplast", 21, 1);
    failing.herdAnimal = QString(21, QLatin1Char('x'));  // longer than the column

    // The good line comes first, so its row, its write-off and its journal entry are already under
    // way when the second line fails. All of them must be undone.
    EXPECT_FALSE(BookMaterialLines(s, BookingVisit::fromSession(s), {first, failing}));
    EXPECT_TRUE(rows("SELECT cis FROM pzt").isEmpty());
    EXPECT_TRUE(rows("SELECT id FROM pohyby").isEmpty());
    EXPECT_DOUBLE_EQ(level(gauze), 10);
    EXPECT_FALSE(t.ui().messages.isEmpty());  // the failure was reported

    // The same lines are booked again with a text that fits the column, as when the user corrects
    // the form and presses OK once more.
    failing.herdAnimal = "12";
    ASSERT_TRUE(BookMaterialLines(s, BookingVisit::fromSession(s), {first, failing}));
    EXPECT_EQ(rows("SELECT cis FROM pzt").size(), 2);
    EXPECT_EQ(rows("SELECT id FROM pohyby").size(), 1);
    // 10 - 2 = 8. If the failed attempt had also counted, the card would stand at 6.
    EXPECT_DOUBLE_EQ(level(gauze), 8);

    BookingLine service = named("vyšetření", 21, 1);
    // 56 characters do not fit the name column, so the service lines fail at their second line
    // too, and the valid first one must not remain.
    BookingLine tooLong = named(QString(56, QLatin1Char('v')), 21, 1);
    EXPECT_FALSE(BookServiceLines(s, BookingVisit::fromSession(s), {service, tooLong}));
    EXPECT_TRUE(rows("SELECT cis FROM vykony").isEmpty());
}

TEST_F(BookingTest, ServiceLinesAreBookedWithTheirValues) {
    BookingLine exam = named("  vyšetření", 21, 2);
    exam.code = "V01";
    exam.price = 150;
    exam.total = 300;
    exam.herdAnimal = "7         CZ7";
    // The contribution is an ordinary line with a fixed name, a count of 1 and a negative price;
    // it has no code and its rate is 0.
    BookingLine contribution = named(ContributionLineName(), 0, 1);
    contribution.price = -150;
    contribution.total = -150;
    // The line of blanks between the two is not booked, which leaves two rows.
    ASSERT_TRUE(BookServiceLines(s, BookingVisit::fromSession(s), {exam, named("  ", 21), contribution}));

    const Rows r = rows(
        "SELECT pripad, navsteva, majitel, pacient, datum, nazev, kod, pocet, cena, dph, celkem, "
        "doklad, userID, kus FROM vykony ORDER BY cis");
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].value("pripad").toInt(), s.CurrentCase.Id);
    EXPECT_EQ(r[0].value("navsteva").toInt(), visit);
    EXPECT_EQ(r[0].value("majitel").toInt(), s.CurrentOwner.Id);
    EXPECT_EQ(r[0].value("pacient").toInt(), s.CurrentPatient.Id);
    EXPECT_EQ(r[0].value("datum").toDateTime(), QDateTime(QDate(2026, 3, 14), QTime(9, 30, 15)));
    // The leading blanks matter when deciding whether the line is booked, but they are not removed
    // from the stored name.
    EXPECT_EQ(r[0].value("nazev").toString(), "  vyšetření");
    EXPECT_EQ(r[0].value("kod").toString(), "V01");
    EXPECT_EQ(r[0].value("pocet").toInt(), 2);
    EXPECT_DOUBLE_EQ(r[0].value("cena").toDouble(), 150);
    EXPECT_DOUBLE_EQ(r[0].value("dph").toDouble(), 21);
    EXPECT_DOUBLE_EQ(r[0].value("celkem").toDouble(), 300);
    EXPECT_EQ(r[0].value("doklad").toString(), "");
    EXPECT_EQ(r[0].value("userID").toInt(), s.CurrentUser.UserId);
    EXPECT_EQ(r[0].value("kus").toString(), "7         CZ7");
    EXPECT_EQ(r[1].value("nazev").toString(), "příspěvek dle §67-70 zák.č.166/1999 Sb.");
    EXPECT_EQ(r[1].value("kod").toString(), "");
    EXPECT_DOUBLE_EQ(r[1].value("celkem").toDouble(), -150);
    EXPECT_DOUBLE_EQ(r[1].value("dph").toDouble(), 0);
}

}  // namespace
}  // namespace karmo
