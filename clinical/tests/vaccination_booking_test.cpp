/*
 * Tests the booking of a vaccination or deworming package, which writes to many tables in one go:
 * the treatment row, the lines for acts, drugs and material, the stock card with its journal, the
 * visit's record and totals, and the animal's rabies tag. Each test builds a package from price
 * list and stock rows, fills a VaccinationBooking, calls BookVaccinationPackage and compares the
 * tables with the returned outcome. The others cover stock that is too short, a database failure
 * in the middle, and input that must be refused. A booking that does not succeed has to leave the
 * tables as they were.
 */
#include <gtest/gtest.h>

#include "casecard/api.h"
#include "clinical/tests/vaccination_test_support.h"
#include "clinical/vaccination_booking.h"

namespace karmo {
namespace {

using vaccinationtest::VaccinationTest;

// The date and time expected in the booked rows; the tests that compare it leave the date of
// booking() as it comes.
const QDateTime kBookedAt(QDate(2024, 3, 12), QTime(10, 30));

class VaccinationBookingTest : public VaccinationTest {
  protected:
    // In the order acts, drugs, material and their sum, for example 600, 300, 45 and 945.
    QList<double> visitTotals() {
        const Row r =
            rows("SELECT c_vykony, c_leky, c_pzt, c_celkem FROM navsteva WHERE id = :id", visit).value(0);
        return {r.value(0).toDouble(), r.value(1).toDouble(), r.value(2).toDouble(), r.value(3).toDouble()};
    }
    // Gives the visit totals that no stored line supports. Adding to them instead of recomputing
    // would show: 10 + 600 would make 610 for the acts where 600 is expected.
    void staleTotals() {
        ASSERT_TRUE(db().execute(
            Sql("UPDATE navsteva SET c_vykony = 10, c_leky = 20, c_pzt = 30, c_celkem = 60 WHERE id = :id")
                .bind("id", visit)));
    }
    // (card, change, previous level) of the journal rows of the vaccination bookings, in order.
    QList<QVariantList> vaccinationJournal() {
        return table("SELECT idsklad, zmena, oldstav FROM pohyby WHERE pohyb = 12 ORDER BY id");
    }
    // Makes updates of the given table raise an error until the trigger is dropped. Inserts are
    // not affected, so rows can still be added to the table. Works once in a test, because the
    // exception and the trigger have fixed names.
    void failOn(const char* tableName) {
        QString error;
        ASSERT_TRUE(db().executeRaw("CREATE EXCEPTION vaccination_test_stop 'stop'", &error))
            << error.toStdString();
        ASSERT_TRUE(
            db().executeRaw(QStringLiteral("CREATE TRIGGER vaccination_test_stop FOR %1 BEFORE UPDATE AS "
                                           "BEGIN EXCEPTION vaccination_test_stop; END")
                                .arg(QLatin1String(tableName)),
                            &error))
            << error.toStdString();
    }
};

TEST_F(VaccinationBookingTest, AVaccinationWritesItsRowLinesStockJournalRecordTotalsAndTag) {
    staleTotals();
    const int act = testing::AddPriceListService(s, {.name = "očkování", .price = 300, .vat = 21});
    // Purchase and sale price, stock, batch and the other values differ from each other, so a
    // value copied into the wrong column of the drug line is noticed.
    const int card = stockCard({.name = "Nobivac DHPPi",
                                .package = "ampule 1ml x 10",
                                .stock = 10,
                                .price = 90,
                                .vat = 12,
                                .salePrice = 150,
                                .withdrawal = 3,
                                .batch = "A1",
                                .group = 3,
                                .classId = 2});
    const int package = testing::AddPackage(s, {.name = "Psinka a vzteklina",
                                                .kind = "V",
                                                .invitationCategory = 2,
                                                .protectionMonths = 12,
                                                .services = {{.id = act, .name = "očkování"}},
                                                .drugs = {{.id = card, .name = "Nobivac DHPPi"}}});
    VaccinationBooking b = booking(package);
    // The number is used for amounts and stock, the text for the wording of the visit record; a
    // test that changes one sets the other to match.
    b.count = 2;
    b.countText = "2";
    b.materialPrice = 45;
    // The leading blanks must be gone both in the animal's row and in the returned tag.
    b.rabiesTag = "  24-0815";
    b.record = "kašel";

    const VaccinationBooked booked = BookVaccinationPackage(s, b);

    ASSERT_EQ(booked.outcome, BookingOutcome::Booked);
    // The row takes the package's name and invitation category 2. The due date is stored at
    // midnight, while the vaccination itself keeps its time of day.
    EXPECT_EQ(
        table("SELECT pripad, navsteva, pacient, datum, exp, popis, pozvat, katpozv FROM ockovani"),
        (QList<QVariantList>{{caseId, visit, patient, kBookedAt, QDateTime(QDate(2025, 3, 12), QTime(0, 0)),
                              "Psinka a vzteklina", 1, 2}}));
    // The act is billed by the count: 2 times 300 gives 600.
    EXPECT_EQ(table("SELECT nazev, pocet, cena, dph, celkem, doklad, datum, navsteva FROM vykony"),
              (QList<QVariantList>{{"očkování", 2, 300.0, 21.0, 600.0, "", kBookedAt, visit}}));
    // Sold at 150 each, 300 in total, with the purchase price of 90 kept beside it. The unit is
    // the package text up to its " x 10", and the last column records that 2 units were taken from
    // the card.
    EXPECT_EQ(
        table("SELECT nazev, pocet, cena, dph, celkem, recept, skupina, jednotka, sarze, nakup, ochrana, "
              "sklad, idsklad, klasid, odepsano FROM leky"),
        (QList<QVariantList>{{"Nobivac DHPPi", 2.0, 150.0, 12.0, 300.0, "N", 3, "ampule 1ml", "A1", 90.0, 3.0,
                              0, card, 2, 2.0}}));
    // The material price is one line of count 1, not multiplied by the 2 vaccinations, and it
    // belongs to no stock card.
    EXPECT_EQ(table("SELECT nazev, pocet, cena, dph, celkem, nakup, sklad, idsklad, odepsano FROM pzt"),
              (QList<QVariantList>{{"spotřební materiál", 1.0, 45.0, 21.0, 45.0, 0.0, 0, 0, 0.0}}));
    EXPECT_EQ(stockLevel(card), 8);
    // The journal keeps the level before the change, so 10 and -2 explain the 8 now on the card.
    EXPECT_EQ(
        table("SELECT idsklad, zmena, oldstav, cena, majitel, pacient, pripad, navsteva, pozn FROM pohyby"),
        (QList<QVariantList>{
            {card, -2.0, 10.0, 150.0, owner, patient, caseId, visit, "Dvořák Petr: pes bígl Bety"}}));
    // The totals follow the stored lines, not the sums the visit held.
    EXPECT_EQ(visitTotals(), (QList<double>{600, 300, 45, 945}));
    // The text typed by the user is kept and the booking is added on a new line, with "2x" taken
    // from the count text.
    EXPECT_EQ(value("SELECT zaznam FROM navsteva WHERE id = :id", visit).toString(),
              "kašel\r\nvakcinace: Psinka a vzteklina 2x");
    EXPECT_EQ(booked.record, "kašel\r\nvakcinace: Psinka a vzteklina 2x");
    EXPECT_EQ(value("SELECT LYSS FROM pacient WHERE id = :id", patient).toString(), "24-0815");
    EXPECT_TRUE(booked.tagStored);
    EXPECT_EQ(booked.rabiesTag, "24-0815");
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_F(VaccinationBookingTest, ADewormingOfANonPayerBooksItsActOnceAndADrugSlotAsMaterial) {
    // A practice that pays no VAT must get rate 0 on the act and the drug although both are set up
    // with 21.
    s.CurrentUser.PracticeVatPayer = false;
    // An existing tag makes it visible if the deworming were to store the tag passed in below.
    ASSERT_TRUE(db().execute(Sql("UPDATE pacient SET LYSS = 'staré' WHERE id = :id").bind("id", patient)));
    const int act = testing::AddPriceListService(s, {.name = "odčervení", .price = 80, .vat = 21});
    const int card =
        stockCard({.name = "Drontal", .stock = 5, .price = 4, .vat = 21, .salePrice = 10, .classId = 7});
    const int package =
        testing::AddPackage(s, {.name = "Drontal tbl.",
                                .kind = "O",
                                .services = {{.id = act, .name = "odčervení"}},
                                .drugs = {{.id = card, .name = "Drontal", .count = 2, .asMaterial = true}}});
    VaccinationBooking b = booking(package);
    b.deworming = true;
    b.count = 1.5;
    b.countText = "1,50";
    b.materialPrice = 20;
    // The blank form of the date field, with its dots only, counts as no date.
    b.revaccinationText = "  .  .    ";
    b.rabiesTag = "25-1";

    const VaccinationBooked booked = BookVaccinationPackage(s, b);

    ASSERT_EQ(booked.outcome, BookingOutcome::Booked);
    EXPECT_EQ(count("ockovani"), 0);
    EXPECT_EQ(table("SELECT pripad, navsteva, pacient, datum, popis FROM odcerveni"),
              (QList<QVariantList>{{caseId, visit, patient, kBookedAt, "Drontal tbl."}}));
    // Count 1 and total 80 although the booking's count is 1.5: for a deworming the count applies
    // to the drug and not to the act.
    EXPECT_EQ(table("SELECT nazev, pocet, dph, celkem FROM vykony"),
              (QList<QVariantList>{{"odčervení", 1, 0.0, 80.0}}));
    EXPECT_EQ(count("leky"), 0);
    // The drug line comes first and takes 0 as its VAT rate; the separate material line keeps 21
    // even here.
    EXPECT_EQ(
        table("SELECT nazev, pocet, cena, dph, celkem, nakup, sklad, idsklad, klasid, odepsano FROM pzt "
              "ORDER BY cis"),
        (QList<QVariantList>{{"Drontal", 3.0, 10.0, 0.0, 30.0, 4.0, 0, card, 7, 3.0},
                             {"spotřební materiál", 1.0, 20.0, 21.0, 20.0, 0.0, 0, 0, 0, 0.0}}));
    EXPECT_EQ(stockLevel(card), 2);
    EXPECT_EQ(vaccinationJournal(), (QList<QVariantList>{{card, -3.0, 5.0}}));
    // Recomputed from the lines: the slot booked as material counts among the materials.
    EXPECT_EQ(visitTotals(), (QList<double>{80, 0, 50, 130}));
    // With nothing typed the entry still starts with a line break, and for a deworming no count
    // follows the name.
    EXPECT_EQ(value("SELECT zaznam FROM navsteva WHERE id = :id", visit).toString(),
              "\r\nodčervení: Drontal tbl.");
    EXPECT_EQ(value("SELECT LYSS FROM pacient WHERE id = :id", patient).toString(), "staré");
    EXPECT_FALSE(booked.tagStored);
}

TEST_F(VaccinationBookingTest, ALineKeepsWhatItsCardLostAndDeletingItGivesBackExactlyThat) {
    // Without the warning the booking goes ahead on a card that holds less than is billed.
    s.Settings.NoStockWarnings = true;
    const int card = stockCard({.name = "Rabisin", .stock = 1, .salePrice = 100});
    VaccinationBooking b = booking(vaccinePackage("Vzteklina", card, "Rabisin"));
    b.count = 2;
    b.countText = "2";

    ASSERT_EQ(BookVaccinationPackage(s, b).outcome, BookingOutcome::Booked);
    // The card may not go below zero: it lost 1 of the 2 units billed.
    EXPECT_EQ(stockLevel(card), 0);
    // The two columns must differ here: the customer pays for 2 units, but 1 was written off, and
    // only the latter may be returned on deletion.
    EXPECT_EQ(table("SELECT pocet, odepsano FROM leky"), (QList<QVariantList>{{2.0, 1.0}}));
    EXPECT_EQ(vaccinationJournal(), (QList<QVariantList>{{card, -1.0, 1.0}}));

    const auto lines = ReadItemLines(s, ItemKind::Drug, visit);
    ASSERT_TRUE(lines && lines->size() == 1);
    ASSERT_TRUE(DeleteItemLine(s, lines->first(), false));
    // Back at 1; returning the billed 2 units would create one that never existed.
    EXPECT_EQ(stockLevel(card), 1);
    // The journal must cancel out as well, so the deletion has to write its own movement of +1.
    EXPECT_EQ(value("SELECT SUM(zmena) FROM pohyby WHERE idsklad = :id", card).toDouble(), 0);
}

TEST_F(VaccinationBookingTest, AShortSlotTakesTheEarliestExpiringCardOfItsNameWithEnoughStock) {
    // Expires first but holds 1 unit, too few for the 2 needed, so the search has to go past it.
    const int shortCard =
        stockCard({.name = "Biocan", .expiry = QDate(2024, 6, 1), .stock = 1, .salePrice = 10});
    const int later = stockCard({.name = "Biocan", .expiry = QDate(2025, 6, 1), .stock = 5, .salePrice = 10});
    const int earlier =
        stockCard({.name = "Biocan", .expiry = QDate(2024, 9, 1), .stock = 5, .salePrice = 10});
    // Would win on both expiry and stock if names were compared without regard to case.
    stockCard({.name = "BIOCAN", .expiry = QDate(2024, 7, 1), .stock = 9, .salePrice = 10});  // another name
    const int package = vaccinePackage("Psinka", shortCard, "Biocan");
    VaccinationBooking b = booking(package);
    b.count = 2;
    b.countText = "2";

    const VaccinationBooked booked = BookVaccinationPackage(s, b);

    ASSERT_EQ(booked.outcome, BookingOutcome::Booked);
    // Tells the caller that another card than the one in the package was used.
    EXPECT_TRUE(booked.slotReplaced);
    EXPECT_EQ(stockLevel(earlier), 3);
    EXPECT_EQ(stockLevel(shortCard), 1);
    EXPECT_EQ(stockLevel(later), 5);
    EXPECT_EQ(table("SELECT idsklad FROM leky"), (QList<QVariantList>{{earlier}}));
    // Afterwards the slot holds the card of its name with stock that expires first.
    EXPECT_EQ(value("SELECT lek1 FROM cis_ukonu WHERE id = :id", package).toInt(), shortCard);
    // The user is not asked, since a namesake covered the amount.
    EXPECT_TRUE(ui().questions.isEmpty());
}

// A slot whose card and namesakes cannot cover it: tracked stock refuses, otherwise the user decides.
struct ShortageCase {
    // Also the name of the test instance, so it may hold only letters, digits and underscores.
    const char* name;
    bool trackStock;
    bool noWarnings;
    Answer answer;  // to the question, when it is asked
    BookingOutcome outcome;
    double level;  // of the card afterwards
    int questions;
    const char* message;  // the end of the one message shown, or "" for none
};

// Adds the table of cases to the vaccination fixture; each case runs as a test with a database
// state of its own.
class VaccinationShortageTest : public VaccinationTest, public ::testing::WithParamInterface<ShortageCase> {};

TEST_P(VaccinationShortageTest, ATooShortCardIsRefusedAskedOrBooked) {
    const ShortageCase& c = GetParam();
    s.Settings.TrackStock = c.trackStock;
    s.Settings.NoStockWarnings = c.noWarnings;
    // Queued for each case, even where no question may come; the number of questions checked below
    // shows whether it was used.
    ui().answers.push_back(c.answer);
    const int card = stockCard({.name = "Versican", .stock = 1, .salePrice = 100});
    VaccinationBooking b = booking(vaccinePackage("Lepto", card, "Versican"));
    // Two units against a stock of 1, with no other card of that name to fall back on.
    b.count = 2;
    b.countText = "2";

    EXPECT_EQ(BookVaccinationPackage(s, b).outcome, c.outcome);

    EXPECT_EQ(stockLevel(card), c.level);
    EXPECT_EQ(ui().questions.size(), c.questions);
    if (QString(c.message).isEmpty()) {
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().lastMessage().toStdString();
    } else {
        ASSERT_EQ(ui().messages.size(), 1);
        // Compares the end alone, so the start of the message may vary.
        EXPECT_TRUE(ui().lastMessage().endsWith(c.message)) << ui().lastMessage().toStdString();
    }
    const bool booked = c.outcome == BookingOutcome::Booked;
    // The treatment, its drug line and the stock movement must appear together or not at all.
    EXPECT_EQ(count("ockovani"), booked ? 1 : 0);
    EXPECT_EQ(count("leky"), booked ? 1 : 0);
    EXPECT_EQ(count("pohyby"), booked ? 1 : 0);
}

// The first case queues Yes although no question is expected: tracked stock must refuse without
// leaving the choice to the user. The two booked cases both end at level 0, because the card gives
// what it has and does not go negative.
INSTANTIATE_TEST_SUITE_P(
    Cases, VaccinationShortageTest,
    ::testing::Values(ShortageCase{"TrackedStockRefuses", true, false, Answer::Yes, BookingOutcome::Refused,
                                   1, 0, "nelze vyskladnit větší množství než je na skladové kartě!"},
                      ShortageCase{"NoToTheQuestionBooksNothing", false, false, Answer::No,
                                   BookingOutcome::Refused, 1, 1, ""},
                      ShortageCase{"YesToTheQuestionHoldsTheCardAtZero", false, false, Answer::Yes,
                                   BookingOutcome::Booked, 0, 1, ""},
                      ShortageCase{"NoWarningsBooksWithoutAsking", false, true, Answer::None,
                                   BookingOutcome::Booked, 0, 0, ""}),
    [](const ::testing::TestParamInfo<ShortageCase>& info) { return std::string(info.param.name); });

TEST_F(VaccinationBookingTest, AFailureAtTheLastStepLeavesNothingBookedAndTheNextPressBooksOnce) {
    const int act = testing::AddPriceListService(s, {.name = "očkování", .price = 300, .vat = 21});
    // One unit is exactly enough for this booking, which empties the card and so makes the change
    // of slots necessary.
    const int emptied =
        stockCard({.name = "Rabisin", .expiry = QDate(2024, 6, 1), .stock = 1, .salePrice = 100});
    // The namesake with stock, to which the slots should move once the first card is empty.
    const int next =
        stockCard({.name = "Rabisin", .expiry = QDate(2025, 1, 1), .stock = 5, .salePrice = 100});
    const int package = testing::AddPackage(s, {.name = "Vzteklina",
                                                .kind = "V",
                                                .services = {{.id = act, .name = "očkování"}},
                                                .drugs = {{.id = emptied, .name = "Rabisin"}}});
    // Another package of the store holds the same card in another slot; a package of store 1 holds
    // a card of its own store under the same number.
    const int other =
        testing::AddPackage(s, {.name = "Kombinace",
                                .kind = "O",
                                .drugs = {{.id = 0, .name = ""}, {.id = emptied, .name = "Rabisin"}}});
    const int otherStore = testing::AddPackage(
        s, {.name = "Vzteklina 1", .kind = "V", .drugs = {{.id = emptied, .name = "X"}}, .store = "sklad1"});
    VaccinationBooking b = booking(package);
    b.materialPrice = 45;
    b.rabiesTag = "24-77";
    b.record = "kašel";
    // The last step, re-pointing the emptied card's slots, fails.
    failOn("cis_ukonu");

    EXPECT_EQ(BookVaccinationPackage(s, b).outcome, BookingOutcome::Failed);
    EXPECT_FALSE(ui().messages.isEmpty());  // reported
    // One table for each kind of row the booking inserts; a leftover in any of them would be
    // doubled by the next attempt.
    for (const char* t : {"ockovani", "vykony", "leky", "pzt", "pohyby"})
        EXPECT_EQ(count(t), 0) << t;
    EXPECT_EQ(stockLevel(emptied), 1);
    EXPECT_EQ(value("SELECT zaznam FROM navsteva WHERE id = :id", visit).toString(), "");
    EXPECT_TRUE(value("SELECT LYSS FROM pacient WHERE id = :id", patient).toString().isEmpty());

    QString error;
    ASSERT_TRUE(db().executeRaw("DROP TRIGGER vaccination_test_stop", &error)) << error.toStdString();
    // The same booking object is used again, so the failed attempt must not have changed it in a
    // way that matters here.
    const VaccinationBooked booked = BookVaccinationPackage(s, b);
    ASSERT_EQ(booked.outcome, BookingOutcome::Booked);
    for (const char* t : {"ockovani", "vykony", "leky", "pzt", "pohyby"})
        EXPECT_EQ(count(t), 1) << t;
    // This booking leaves the count text as it came, so the name is followed by a blank without a
    // count.
    EXPECT_EQ(value("SELECT zaznam FROM navsteva WHERE id = :id", visit).toString(),
              "kašel\r\nvakcinace: Vzteklina ");
    EXPECT_EQ(stockLevel(emptied), 0);
    // The emptied card's slots follow the card of its name that still has stock, in this store only.
    EXPECT_EQ(value("SELECT lek1 FROM cis_ukonu WHERE id = :id", package).toInt(), next);
    EXPECT_EQ(value("SELECT lek2 FROM cis_ukonu WHERE id = :id", other).toInt(), next);
    // Card numbers are counted within a store, so the same number in another store is a different
    // card and must stay.
    EXPECT_EQ(value("SELECT lek1 FROM cis_ukonu WHERE id = :id", otherStore).toInt(), emptied);
}

TEST_F(VaccinationBookingTest, TheRabiesTagIsStoredWithoutLeadingBlanksUnlessLeftAtItsPresetOrEmptied) {
    struct TagCase {
        QString typed;
        QString stored;
    };
    // Ten units cover the four bookings below, so none of them fails for lack of stock.
    const int card = stockCard({.name = "Rabisin", .stock = 10, .salePrice = 100});
    const int package = vaccinePackage("Vzteklina", card, "Rabisin");
    // The cases build on one another, because the animal's row is kept between them: the second
    // and third must leave the tag of the first in place, and the fourth replaces it. "24-" is the
    // preset the field starts with.
    for (const TagCase& c : {TagCase{"  24-0815", "24-0815"}, TagCase{"24-", "24-0815"},
                             TagCase{"", "24-0815"}, TagCase{" 24-9", "24-9"}}) {
        VaccinationBooking b = booking(package);
        b.rabiesTag = c.typed;
        ASSERT_EQ(BookVaccinationPackage(s, b).outcome, BookingOutcome::Booked) << c.typed.toStdString();
        EXPECT_EQ(value("SELECT LYSS FROM pacient WHERE id = :id", patient).toString(), c.stored)
            << c.typed.toStdString();
    }
}

TEST_F(VaccinationBookingTest, BadDatesAndAReadOnlyAccountBookNothing) {
    const int card = stockCard({.name = "Rabisin", .stock = 10, .salePrice = 100});
    const int package = vaccinePackage("Vzteklina", card, "Rabisin");
    struct DateCase {
        QString date, time, due;
        BookingField field;
    };
    // Each case spoils one of the three fields and leaves the other two valid, so the reported
    // field can come from that one alone. The second shows that the treatment date may not be left
    // blank, unlike the revaccination date.
    for (const DateCase& c : {DateCase{"31.02.2024", "10:30", "12.03.2025", BookingField::Date},
                              DateCase{"  .  .    ", "10:30", "12.03.2025", BookingField::Date},
                              DateCase{"12.03.2024", "25:00", "12.03.2025", BookingField::Time},
                              DateCase{"12.03.2024", "10:30", "12.13.2025", BookingField::Revaccination}}) {
        VaccinationBooking b = booking(package);
        b.dateText = c.date;
        b.timeText = c.time;
        b.revaccinationText = c.due;
        const VaccinationBooked booked = BookVaccinationPackage(s, b);
        EXPECT_EQ(booked.outcome, BookingOutcome::Refused);
        EXPECT_EQ(booked.field, c.field) << c.date.toStdString();
    }
    // One message for each refused booking, so none of the errors was reported twice or passed
    // over.
    EXPECT_EQ(ui().messages.size(), 4);

    s.ReadOnlyUser = true;
    EXPECT_EQ(BookVaccinationPackage(s, booking(package)).outcome, BookingOutcome::Refused);
    // Covers the four bad dates as well as the user without write access: none of the five
    // attempts left a row or touched the stock.
    EXPECT_EQ(count("ockovani"), 0);
    EXPECT_EQ(stockLevel(card), 10);
    // An empty revaccination date books a vaccination without one.
    s.ReadOnlyUser = false;
    VaccinationBooking b = booking(package);
    // The same blank date form that is refused as a treatment date is accepted here.
    b.revaccinationText = "  .  .    ";
    ASSERT_EQ(BookVaccinationPackage(s, b).outcome, BookingOutcome::Booked);
    // The missing date must be stored as null, not as some default day that could be taken for a
    // due date.
    EXPECT_TRUE(value("SELECT exp FROM ockovani").isNull());
}

}  // namespace
}  // namespace karmo
