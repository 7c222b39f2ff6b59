/*
 * Checks the reprint of delivery notes: which visits a request selects, how their lines and totals
 * are laid out, and what the customer, patient, vet and VAT-status lines say. Most tests book
 * visits through the shared fixture, then read the notes with a request and paint them; the
 * customer lines are built straight from a record without the database. A request has a scope, and
 * the scope decides whether the visit, the document number or the two dates are given with it.
 * Selection is checked on the data read, layout on the named texts of the painted report.
 */
#include <gtest/gtest.h>

#include "core/base/session.h"
#include "sales/delivery_note_prints.h"
#include "sales/tests/sales_reports_support.h"

namespace karmo {
namespace {

using namespace testing;
using sales::DeliveryNotePrintRequest;
using sales::DeliveryNoteScope;

// The fixture's session is shared by the read and the paint, so a test that changes a setting must
// do it before calling print.
class DeliveryNotePrintsTest : public ::testing::Test, protected DeliveryNotesFixture {
  protected:
    // The notes read and laid out; the test fails when they could not be read.
    ReportDocument print(const DeliveryNotePrintRequest& request, DeliveryNotePrintData* data = nullptr) {
        const auto read = ReadDeliveryNotePrint(s, request);
        EXPECT_TRUE(read);
        // Ends the call without dereferencing an empty result. An ASSERT is not possible here,
        // since it needs a function that returns nothing.
        if (!read)
            return {};
        if (data)
            *data = *read;
        return PaintDeliveryNotePrint(s, *read);
    }
};

// One visit whatever its number; a document's visits that carry a number; a period's, to the last
// second of its last day. The notes follow their numbers.
TEST_F(DeliveryNotePrintsTest, EachMemberSelectsItsVisits) {
    // Numbers and times disagree on purpose of the check: this 9:00 visit has number 3 and the
    // 11:00 one number 1, so sorting by time would give another order than the one expected.
    const int billed = noteVisit(QDateTime(QDate(2026, 3, 10), QTime(9, 0)), "00000003", "F26000001");
    const int open = noteVisit(QDateTime(QDate(2026, 3, 10), QTime(11, 0)), "00000001");
    const int lastSecond = noteVisit(QDateTime(QDate(2026, 3, 31), QTime(23, 59, 30)), "00000002");
    // Midnight of 1 April is the first moment past the period, thirty seconds after the visit
    // above, which must still be in.
    noteVisit(QDateTime(QDate(2026, 4, 1), QTime(0, 0)), "00000004");
    // On the same document as the first visit but before the period, so it is found by document
    // and not by dates.
    const int february = noteVisit(QDateTime(QDate(2026, 2, 28), QTime(23, 59)), "00000005", "F26000001");
    // Matches both the document and the period, yet having no number it is left out of both. Only
    // the request for this very visit prints it.
    const int unnoted = noteVisit(QDateTime(QDate(2026, 3, 12), QTime(8, 0)), "", "F26000001");

    struct Case {
        const char* what;
        DeliveryNotePrintRequest request;
        QList<QPair<QString, int>> notes;  // number, visit
    } cases[] = {
        {"one visit", {.scope = DeliveryNoteScope::Visit, .visitId = unnoted}, {{"", unnoted}}},
        {"document",
         {.scope = DeliveryNoteScope::Document, .docNumber = "F26000001"},
         {{"00000003", billed}, {"00000005", february}}},
        {"period",
         {.scope = DeliveryNoteScope::Period, .from = QDate(2026, 3, 1), .to = QDate(2026, 3, 31)},
         {{"00000001", open}, {"00000002", lastSecond}, {"00000003", billed}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeliveryNotePrintData data;
        const ReportDocument doc = print(c.request, &data);
        // Stops the test on a wrong count, because the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(data.notes.size(), c.notes.size());
        for (int i = 0; i < c.notes.size(); ++i) {
            EXPECT_EQ(data.notes[i].number, c.notes[i].first);
            EXPECT_EQ(data.notes[i].visits.first().id, c.notes[i].second);
        }
        // Each note on pages of its own.
        EXPECT_EQ(doc.pageCount(), c.notes.size());
        EXPECT_EQ(data.oneVisit, c.request.scope == DeliveryNoteScope::Visit);
    }
}

// A number that two visits carry is one note: one header, both visits' rows, totals over both.
// The VAT payer's lines run services, drugs, materials, each kind by rate; the non-payer's as
// booked, with one total and the VAT-status line. A drug's batch follows its name once.
TEST_F(DeliveryNotePrintsTest, LinesAndTotalsWithAndWithoutVat) {
    // Both visits carry number 10 and lie on different days, so they must merge into one note on
    // one page, headed by the date of the earlier one.
    const int first = noteVisit(QDateTime(QDate(2026, 3, 2), QTime(10, 0)), "00000010");
    const int second = noteVisit(QDateTime(QDate(2026, 3, 3), QTime(8, 15)), "00000010");
    AddServiceLine(s, {.visit = first, .name = "Vyšetření", .count = 2, .price = 100, .vat = 21});
    // The batch is not in the name, so it is appended: "Amoxicilin č.š.:B12".
    AddDrugLine(s, {.visit = first, .name = "Amoxicilin", .price = 10.33, .vat = 15, .batch = "B12"});
    // The name already holds a batch, X1. It is printed as it stands and the differing X2 of the
    // line is not added.
    AddDrugLine(s, {.visit = first, .name = "Ivomec č.š.:X1", .price = 100, .vat = 21, .batch = "X2"});
    // Booked last of the three drugs but at the lowest rate. With VAT it is printed first among
    // them, without VAT it keeps its place after Ivomec.
    AddDrugLine(s, {.visit = first, .name = "Betamox", .price = 20, .vat = 0});
    AddMaterialLine(s, {.visit = first, .name = "obvaz", .price = 50, .vat = 21});
    AddServiceLine(s, {.visit = second, .name = "Kontrola", .price = 100, .vat = 15});

    const DeliveryNotePrintRequest period{
        .scope = DeliveryNoteScope::Period, .from = QDate(2026, 3, 1), .to = QDate(2026, 3, 31)};
    const ReportDocument vat = print(period);
    ASSERT_EQ(vat.pageCount(), 1);
    EXPECT_EQ(NamedTexts(vat, "nadpis"), QStringList{"Dodací list za veterinární ošetření z 02.03.2026"});
    EXPECT_EQ(NamedTexts(vat, "datum"), QStringList({"02.03.26 10:00", "03.03.26 08:15"}));
    // Sorting stays within a visit: "Kontrola" is a service but comes last, since it belongs to
    // the second visit.
    EXPECT_EQ(NamedTexts(vat, "nazev"), QStringList({"Vyšetření", "Betamox", "Amoxicilin č.š.:B12",
                                                     "Ivomec č.š.:X1", "obvaz", "Kontrola"}));
    // 2 × 100 at 21 % is 242; 10.33 at 15 % is 11.8795, printed 11.88.
    EXPECT_EQ(NamedTexts(vat, "sDPH"),
              QStringList({"242,00", "20,00", "11,88", "121,00", "60,50", "115,00"}));
    // 200 + 10.33 + 100 + 20 + 50 from the first visit and 100 from the second make 480.33.
    EXPECT_EQ(NamedTexts(vat, "celkemBezDPH"), QStringList{"   480,33"});
    // The sum of the line totals above: 242 + 20 + 11.88 + 121 + 60.50 + 115 = 570.38.
    EXPECT_EQ(NamedTexts(vat, "celkemSDPH"), QStringList{"   570,38"});
    EXPECT_TRUE(vat.texts().contains("celkem s DPH"));
    EXPECT_TRUE(NamedTexts(vat, "dph").isEmpty());
    EXPECT_TRUE(NamedTexts(vat, "tiraz").isEmpty()) << "the notes of a period have no page footer";

    // Same period and same visits; only the VAT flag differs, so each difference from the first
    // print comes from that flag.
    DeliveryNotePrintRequest plain = period;
    plain.withVat = false;
    const ReportDocument nonPayer = print(plain);
    EXPECT_EQ(NamedTexts(nonPayer, "nazev"), QStringList({"Vyšetření", "Amoxicilin č.š.:B12",
                                                          "Ivomec č.š.:X1", "Betamox", "obvaz", "Kontrola"}));
    EXPECT_EQ(NamedTexts(nonPayer, "celkem"), QStringList{"   480,33"});
    EXPECT_EQ(NamedTexts(nonPayer, "dph"), QStringList{"Poskytovatel služeb neni plátce DPH"});
    EXPECT_FALSE(nonPayer.texts().contains("DPH%"));

    // One visit alone: its own totals, the single note's heading and page footer.
    const ReportDocument one = print({.scope = DeliveryNoteScope::Visit, .visitId = second});
    EXPECT_EQ(NamedTexts(one, "celkemBezDPH"), QStringList{"   100,00"});
    EXPECT_EQ(NamedTexts(one, "celkemSDPH"), QStringList{"   115,00"});
    EXPECT_TRUE(one.texts().contains("celk.s DPH"));
    EXPECT_EQ(NamedTexts(one, "tiraz"), QStringList{"Karmo"});
}

// The result has six lines in all four cases, with unused ones left empty, so a missing part does
// not shorten the list.
TEST_F(DeliveryNotePrintsTest, CustomerLinesOfTheOwner) {
    struct Case {
        const char* what;
        QSqlRecord owner;
        // A first note line replaces the person's name. A second one goes under the name and moves
        // street and town down by one, into the line that is otherwise empty. Ids and phones keep
        // the last two lines. A missing street still leaves the space before the house number, and
        // a tax id alone keeps the gap that would follow the company id.
        QStringList lines;
    } cases[] = {
        {"first note line, no phones",
         TextRecord({{"dodatek1", "Zahradnictví s.r.o."},
                     {"titul", "Ing."},
                     {"jmeno", "Jan"},
                     {"prijmeni", "Novák"},
                     {"ulice", "Dlouhá"},
                     {"cp", "12"},
                     {"psc", "602 00"},
                     {"obec", "Brno"}}),
         {"Zahradnictví s.r.o.", "Dlouhá 12", "602 00  Brno", "", "", ""}},
        {"second note line, ids, two phones and a fax",
         TextRecord({{"titul", "Ing."},
                     {"jmeno", "Jan"},
                     {"prijmeni", "Novák"},
                     {"dodatek2", "k rukám p. Malé"},
                     {"ulice", "Dlouhá"},
                     {"cp", "12"},
                     {"obec", "Brno"},
                     {"ICO", "12345678"},
                     {"DIC", "CZ12345678"},
                     {"tel1", "541 000"},
                     {"tel2", "777 111"},
                     {"fax", "541 001"}}),
         {"Ing. Jan Novák", "k rukám p. Malé", "Dlouhá 12", "Brno", "IČ: 12345678   DIČ: CZ12345678",
          "tel.:541 000, 777 111, fax: 541 001"}},
        {"two phones without a fax",
         TextRecord({{"prijmeni", "Novák"}, {"DIC", "CZ1"}, {"tel1", "541 000"}, {"tel2", "777 111"}}),
         {"Novák", " ", "", "", "   DIČ: CZ1", "tel.:541 000, 777 111"}},
        {"a fax alone",
         TextRecord({{"jmeno", "Jan"}, {"prijmeni", "Novák"}, {"fax", "541 001"}}),
         {"Jan Novák", " ", "", "", "", "fax: 541 001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReprintCustomerLines(c.owner), c.lines);
    }
}

// A herd's farm and stable with the herd column; the attending vet, left out by an institution and
// empty when the user is gone; the institution's VAT-status line.
TEST_F(DeliveryNotePrintsTest, PatientVetAndStatusLines) {
    // One note for a herd and one for a dog, so every list below has two entries in the order of
    // the note numbers.
    const int herd = AddHerd(s, {.owner = owner, .farm = "Farma Lhota", .stable = "Stáj 1"});
    const int herdCase = AddCase(s, {.patient = herd});
    const int cow = noteVisit(QDateTime(QDate(2026, 3, 2), QTime(10, 0)), "00000020", {}, 0, false, herdCase);
    AddServiceLine(s, {.visit = cow, .name = "Odběr krve", .price = 30, .herdAnimal = "CZ 123"});
    const int dog = noteVisit(QDateTime(QDate(2026, 3, 3), QTime(10, 0)), "00000021", {}, 0, false);
    // Sex and RFID are set here so that they appear at the end of the dog's patient line.
    ASSERT_TRUE(db().execute(
        Sql("UPDATE pacient SET pohlavi = 'fena', rfid = '203' WHERE id = :id").bind("id", patient)));
    // No user has this id, so the label of the vet is printed with no name after it.
    ASSERT_TRUE(db().execute(Sql("UPDATE navsteva SET userID = 9999 WHERE id = :id").bind("id", dog)));
    const QString vet = value("SELECT jmeno FROM users WHERE id = :id", AdministratorId(s)).toString();

    // Mode 1 drops the vet's line on both notes. Modes 1 and 2 share the exemption text, while
    // mode 0 prints the plain non-payer's one.
    struct Case {
        quint8 institution;
        QStringList vets;
        QString status;
    } cases[] = {
        {0, {"Ošetřující lékař: " + vet, "Ošetřující lékař: "}, "Poskytovatel služeb neni plátce DPH"},
        {1, {"", ""}, "Osvobozeno od DPH §35a Zák.č.588/1992"},
        {2, {"Ošetřující lékař: " + vet, "Ošetřující lékař: "}, "Osvobozeno od DPH §35a Zák.č.588/1992"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.institution));
        // Set before print, which reads and paints with this session. The value 2 of the last pass
        // stays in force for the print after the loop.
        s.Settings.InstitutionMode = c.institution;
        const ReportDocument doc = print({.scope = DeliveryNoteScope::Period,
                                          .from = QDate(2026, 3, 1),
                                          .to = QDate(2026, 3, 31),
                                          .withVat = false});
        EXPECT_EQ(NamedTexts(doc, "lekar"), c.vets);
        EXPECT_EQ(NamedTexts(doc, "dph"), QStringList(2, c.status));
    }
    const ReportDocument doc = print({.scope = DeliveryNoteScope::Period,
                                      .from = QDate(2026, 3, 1),
                                      .to = QDate(2026, 3, 31),
                                      .withVat = false});
    EXPECT_EQ(NamedTexts(doc, "pacient"),
              QStringList({"Farma: Farma Lhota  Stáj: Stáj 1", "Pacient: pes, bígl, Bety, fena, RFID:203"}));
    EXPECT_EQ(NamedTexts(doc, "zvireChovu").size(), 1) << "only the herd's note titles the herd column";
    // The animal's own mark is printed beside the herd's service; the dog's note adds no such
    // text.
    EXPECT_EQ(NamedTexts(doc, "kus"), QStringList{"CZ 123"});
}

}  // namespace
}  // namespace karmo
