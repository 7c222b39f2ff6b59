/*
 * Checks the rules behind the vaccination forms without opening one: which stock card a package
 * slot points to, how a picked package becomes fixed-width text, how dates step and what an
 * external treatment writes. The database tests fill tables through helpers, call the function and
 * read the rows back with SQL; the text and date tests need no fixture and pass plain values. Two
 * effects reach beyond a return value: reading the list also rewrites emptied slots, and packing
 * takes its number format from the default locale, which the test swaps and restores.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "clinical/external_treatment.h"
#include "clinical/tests/vaccination_test_support.h"
#include "clinical/vaccination_packages.h"
#include "items/api.h"

namespace karmo {
namespace {

using vaccinationtest::VaccinationTest;

class VaccinationPackagesTest : public VaccinationTest {
  protected:
    // Reads the card id stored in drug slot n straight from the table, so a test sees what was
    // saved and not just what the list returned. The slot number becomes part of the column name,
    // as a column cannot be a bound parameter.
    int slot(int package, int n = 1) {
        return value(QStringLiteral("SELECT lek%1 FROM cis_ukonu WHERE id = :id").arg(n), package).toInt();
    }
};

TEST_F(VaccinationPackagesTest, OpeningTheListPointsEmptiedSlotsOfThisStoreAtTheEarliestCardWithStock) {
    // Three cards share one name: the first is empty, and of the two with stock the one expiring
    // on 1 March must win over the one expiring on 1 June, although it was created later.
    const int emptied = stockCard({.name = "Nobivac", .expiry = QDate(2024, 1, 1), .stock = 0});
    const int stocked = stockCard({.name = "Nobivac", .expiry = QDate(2024, 6, 1), .stock = 3});
    const int earliest = stockCard({.name = "Nobivac", .expiry = QDate(2024, 3, 1), .stock = 4});
    // This card expires before the expected one and has more stock, so it would be chosen if the
    // names were compared without regard to case.
    stockCard({.name = "NOBIVAC", .expiry = QDate(2024, 2, 1), .stock = 9});  // not the same name
    const int lonely = stockCard({.name = "Lonely", .stock = 0});
    const int act = testing::AddPriceListService(s, {.name = "očkování"});
    // Both service slots point to the same price-list entry but carry different names. The list is
    // expected to show "očkování, kontrola", so it uses the names kept in the package.
    const int moved = testing::AddPackage(
        s, {.name = "A vakcína",
            .kind = "V",
            .invitationCategory = 1,
            .services = {{.id = act, .name = "očkování"}, {.id = act, .name = "kontrola"}},
            .drugs = {{.id = emptied, .name = "Nobivac"}}});
    // The first drug slot is free and the emptied card sits in the second, which shows that later
    // slots are looked at too.
    const int follower = testing::AddPackage(s, {.name = "B vakcína",
                                                 .kind = "V",
                                                 .invitationCategory = 3,
                                                 .drugs = {{.id = 0}, {.id = emptied, .name = "Nobivac"}}});
    // This slot's card still has stock, so it stays, even though another card of the same name
    // expires sooner.
    const int leftAlone = testing::AddPackage(
        s, {.name = "C vakcína", .kind = "V", .drugs = {{.id = stocked, .name = "Nobivac"}}});
    // No other card has this name, so the slot keeps its empty card and the package is listed with
    // IsStav false.
    const int noNamesake = testing::AddPackage(s, {.name = "D vakcína",
                                                   .kind = "V",
                                                   .invitationCategory = 0,
                                                   .drugs = {{.id = lonely, .name = "Lonely"}}});
    // A package of another store is neither repointed nor listed, although its slot holds the same
    // emptied card.
    const int otherStore = testing::AddPackage(
        s,
        {.name = "E vakcína", .kind = "V", .drugs = {{.id = emptied, .name = "Nobivac"}}, .store = "sklad1"});
    testing::AddPackage(s, {.name = "F odčervení", .kind = "O"});

    const auto packages = ReadVaccinationPackages(s, false);

    ASSERT_TRUE(packages);
    EXPECT_EQ(slot(moved), earliest);
    EXPECT_EQ(slot(follower, 2), earliest);
    EXPECT_EQ(slot(leftAlone), stocked);
    EXPECT_EQ(slot(noNamesake), lonely);
    EXPECT_EQ(slot(otherStore), emptied);
    QList<QVariantList> shown;
    for (const Row& r : *packages)
        shown.append({r.value("nazev"), r.value("IsStav"), r.value("kat"), r.value("ukon")});
    // The first two packages show IsStav true because the flag is taken after their slots were
    // moved to the card with stock. The category codes 1, 3 and 0 turn into texts, and the package
    // with no category given reads like code 0. The deworming package is left out.
    EXPECT_EQ(shown, (QList<QVariantList>{{"A vakcína", true, "psink.komp.", "očkování, kontrola"},
                                          {"B vakcína", true, "ostatní", ""},
                                          {"C vakcína", true, "vzteklina", ""},
                                          {"D vakcína", false, "vzteklina", ""}}));
    EXPECT_TRUE(ui().messages.isEmpty());
}

// Six drug ids and three service ids of six digits fill 54 characters, eight numbers of eight
// characters fill the next 64, and the name starts at offset 118. Free slots are written as zeros,
// so that no later field shifts.
TEST(VaccinationPackageTextTest, PacksTheSlotsCountAndPriceAtFixedPositionsInTheWorkstationsNumberFormat) {
    ProcedurePackage p;
    p.name = "Rabisin a Nobivac";
    p.drugIds = {57, 0, 0, 0, 0, 999999};
    p.serviceIds = {12, 0, 345678};
    p.drugQuantities = {1, 0, 0, 0, 0, 2.5};
    const QString ids =
        "000057000000000000000000000000999999"
        "000012000000345678";
    struct FormatCase {
        QLocale locale;
        QString numbers;
    };
    // The numbers come in the order count, price and six drug quantities. Both locales give the
    // same widths, and only the decimal sign differs: 45.5 becomes "   45,50" or "   45.50".
    for (const FormatCase& c :
         {FormatCase{QLocale(QLocale::Czech, QLocale::Czechia),
                     "    2,00   45,50    1,00    0,00    0,00    0,00    0,00    2,50"},
          FormatCase{QLocale(QLocale::English, QLocale::UnitedStates),
                     "    2.00   45.50    1.00    0.00    0.00    0.00    0.00    2.50"}}) {
        // A default-constructed QLocale takes the default of that moment. It is put back right
        // after the packing, before the checks, because the setting is global to the process and
        // would leak into other tests.
        const QLocale previous;
        QLocale::setDefault(c.locale);
        const PackedPackage packed = PackVaccinationPackage(p, 2, 45.5);
        QLocale::setDefault(previous);
        EXPECT_TRUE(packed.refusal.isEmpty());
        EXPECT_EQ(packed.text, ids + c.numbers + "Rabisin a Nobivac") << c.locale.name().toStdString();
        EXPECT_EQ(packed.text.mid(54, 8), c.numbers.left(8));  // positions 55 to 62: the count
        EXPECT_EQ(packed.text.mid(118), "Rabisin a Nobivac");
    }
}

// A value that outgrows its field would push all later fields out of place, so the pick is refused
// with a message naming the value, and the text stays empty.
TEST(VaccinationPackageTextTest, AValueTooLargeForItsPositionsRefusesThePick) {
    struct TooLarge {
        int drugId;
        double count;
        double price;
        double quantity;
        const char* named;
    };
    // Each row breaks one limit: an id with seven digits, then count, price and quantity, which
    // need nine characters with two decimals, as in 100000.00. The price is matched by its whole
    // part, without the decimal sign.
    for (const TooLarge& c : {TooLarge{1000000, 1, 0, 1, "1000000"}, TooLarge{1, 100000, 0, 1, "100000"},
                              TooLarge{1, 1, 123456.5, 1, "123456"}, TooLarge{1, 1, 0, 100000, "100000"}}) {
        ProcedurePackage p;
        p.name = "Velký";
        p.drugIds[0] = c.drugId;
        p.drugQuantities[0] = c.quantity;
        const PackedPackage packed = PackVaccinationPackage(p, c.count, c.price);
        EXPECT_TRUE(packed.text.isEmpty()) << c.named;
        EXPECT_TRUE(packed.refusal.startsWith("Úkon nelze předat: hodnota ")) << packed.refusal.toStdString();
        EXPECT_TRUE(packed.refusal.contains(c.named)) << packed.refusal.toStdString();
    }
    // The upper edge still fits: 999999 fills six digits and 99999.99 fills eight characters
    // exactly.
    ProcedurePackage largest;
    largest.drugIds = {999999, 999999, 999999, 999999, 999999, 999999};
    largest.drugQuantities = {99999.99, 0, 0, 0, 0, 0};
    EXPECT_TRUE(PackVaccinationPackage(largest, 99999.99, 99999.99).refusal.isEmpty());
}

TEST(VaccinationDatesTest, TheSpinsMoveTheDatesAsTheirCaretOrStepSays) {
    const QDate today(2024, 3, 12);
    struct RevaccinationStep {
        QString text;
        int caret;
        int direction;
        QString result;
    };
    // The caret picks the unit: 3 and 4 move the month, 6 and beyond the year, and 0 the day. At
    // 5, just behind the month digits, the day moves as well: 01.01.2024 goes back to 31.12.2023.
    // A day the target month lacks is cut to its last one, so 31.01.2024 plus a month is
    // 29.02.2024. An empty mask gives today without a step, and an impossible date stays as typed.
    for (const RevaccinationStep& c : {RevaccinationStep{"31.01.2024", 7, 1, "31.01.2025"},
                                       RevaccinationStep{"31.01.2024", 10, -1, "31.01.2023"},
                                       RevaccinationStep{"31.01.2024", 3, 1, "29.02.2024"},
                                       RevaccinationStep{"31.03.2024", 4, -1, "29.02.2024"},
                                       RevaccinationStep{"31.01.2024", 0, 1, "01.02.2024"},
                                       RevaccinationStep{"01.01.2024", 5, -1, "31.12.2023"},
                                       RevaccinationStep{"29.02.2024", 6, 1, "28.02.2025"},
                                       RevaccinationStep{"  .  .    ", 3, 1, "12.03.2024"},
                                       RevaccinationStep{"31.02.2024", 0, 1, "31.02.2024"}})
        EXPECT_EQ(StepRevaccinationText(c.text, c.caret, c.direction, today), c.result)
            << c.text.toStdString() << " caret " << c.caret;

    struct ExternalStep {
        QString text;
        int days;
        QString result;
    };
    // These dates move by days, and the result is written without leading zeros, also when the
    // input had them. Empty text gives today, unstepped, and text that is no date is left alone.
    for (const ExternalStep& c :
         {ExternalStep{"31.1.2024", 1, "1.2.2024"}, ExternalStep{"01.03.2024", -1, "29.2.2024"},
          ExternalStep{"", 1, "12.3.2024"}, ExternalStep{"32.1.2024", 1, "32.1.2024"}})
        EXPECT_EQ(StepExternalDateText(c.text, c.days, today), c.result) << c.text.toStdString();

    EXPECT_EQ(ExternalDueDateText("31.01.2024"), "31.1.2025");
    // A year after 29 February falls on 28 February. Empty input gives an empty due date, not one
    // counted from today.
    EXPECT_EQ(ExternalDueDateText("29.2.2024"), "28.2.2025");
    EXPECT_EQ(ExternalDueDateText(""), "");
    // The preset is the two-digit year of the given day followed by a dash, ready for the number
    // to be typed behind it.
    EXPECT_EQ(RabiesTagPreset(today), "24-");
}

class ExternalTreatmentTest : public VaccinationTest {};

TEST_F(ExternalTreatmentTest, TheChecksComeInOrderWithTheirMessagesAndWriteNothing) {
    struct Check {
        bool vaccination;
        QString name, date, due;
        ExternalTreatmentField field;
        QString message;
    };
    // Blanks count as missing, and the first failing check decides: the first row lacks name, date
    // and due date, yet only the name is reported. The field returned tells the caller which input
    // is at fault.
    for (const Check& c :
         {Check{true, "  ", "", "", ExternalTreatmentField::Name, "Zadejte vakcinu!"},
          Check{false, "", "", "", ExternalTreatmentField::Name, "Zadejte název tablety!"},
          Check{true, "Rabisin", " ", "", ExternalTreatmentField::Date, "Zadejte datum aplikace!"},
          Check{true, "Rabisin", "1.2.2024", "", ExternalTreatmentField::Due, "Zadejte datum revakcinace!"},
          Check{true, "Rabisin", "30.2.2024", "1.2.2025", ExternalTreatmentField::Date,
                "Nesprávný formát data (dd.mm.yyyy)"},
          Check{true, "Rabisin", "1.2.2024", "x", ExternalTreatmentField::Due,
                "Nesprávný formát data (dd.mm.yyyy)"}}) {
        // Cleared on every pass, so that the comparison below proves this case gave exactly one
        // message.
        ui().messages.clear();
        const ExternalTreatmentSave saved = SaveExternalTreatment(s, {.patientId = patient,
                                                                      .vaccination = c.vaccination,
                                                                      .name = c.name,
                                                                      .dateText = c.date,
                                                                      .dueText = c.due});
        EXPECT_FALSE(saved.saved);
        EXPECT_EQ(saved.field, c.field) << c.message.toStdString();
        EXPECT_EQ(ui().messageTexts(), QStringList{c.message});
    }
    // The input here is complete, as deworming needs no due date, so the read-only account is what
    // stops the save.
    s.ReadOnlyUser = true;
    EXPECT_FALSE(
        SaveExternalTreatment(
            s, {.patientId = patient, .vaccination = false, .name = "Drontal", .dateText = "1.2.2024"})
            .saved);
    // Counted once at the end, over both tables, so a row left by any of the refused saves would
    // show.
    EXPECT_EQ(count("ockovani") + count("odcerveni"), 0);
}

TEST_F(ExternalTreatmentTest, ARecordWithoutCaseOrVisitKeepsTheInvitationCoding) {
    // The typed date gets its time of day from the clock, cut to whole seconds: 14:05:30.250 is
    // stored as 14:05:30.
    t.clock().set(QDateTime(QDate(2024, 3, 12), QTime(14, 5, 30, 250)));
    ASSERT_TRUE(SaveExternalTreatment(s, {.patientId = patient,
                                          .name = "Rabisin",
                                          .dateText = "31.1.2024",
                                          .dueText = "31.1.2025",
                                          .invite = true,
                                          .categoryChoice = 0})
                    .saved);
    // Differs from the first record in both invitation inputs: no invitation is stored as 0, and
    // choice 1 as category 3, while choice 0 above stays 0. The leading space of the name is kept
    // as given.
    ASSERT_TRUE(SaveExternalTreatment(s, {.patientId = patient,
                                          .name = " Biocan L",
                                          .dateText = "1.2.2024",
                                          .dueText = "1.2.2025",
                                          .invite = false,
                                          .categoryChoice = 1})
                    .saved);
    ASSERT_TRUE(
        SaveExternalTreatment(
            s, {.patientId = patient, .vaccination = false, .name = "Drontal", .dateText = "2.2.2024"})
            .saved);

    // COALESCE turns a missing case or visit into -1, so that NULL can be compared as a plain
    // number.
    EXPECT_EQ(
        table("SELECT COALESCE(pripad, -1), COALESCE(navsteva, -1), pacient, datum, popis, exp, pozvat, "
              "katpozv FROM ockovani ORDER BY id"),
        (QList<QVariantList>{{-1, -1, patient, QDateTime(QDate(2024, 1, 31), QTime(14, 5, 30)), "Rabisin",
                              QDateTime(QDate(2025, 1, 31), QTime(0, 0)), 1, 0},
                             {-1, -1, patient, QDateTime(QDate(2024, 2, 1), QTime(14, 5, 30)), " Biocan L",
                              QDateTime(QDate(2025, 2, 1), QTime(0, 0)), 0, 3}}));
    // Dewormings go to a table of their own; the two rows above are all that the vaccination table
    // may hold.
    EXPECT_EQ(
        table("SELECT COALESCE(pripad, -1), COALESCE(navsteva, -1), pacient, datum, popis FROM odcerveni"),
        (QList<QVariantList>{{-1, -1, patient, QDateTime(QDate(2024, 2, 2), QTime(14, 5, 30)), "Drontal"}}));
    EXPECT_TRUE(ui().messages.isEmpty());
}

}  // namespace
}  // namespace karmo
