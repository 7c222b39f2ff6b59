/*
 * Checks what the invoice composer prints and asks around an invoice: the layout chosen for a
 * draft, the payment assessment sheet, the promissory note and the number of copies. The fixture
 * fills the session with a practice, an owner and an animal, and draft() supplies a billed
 * document to go with them. The reports are built in memory and their elements looked up by name,
 * so the tests depend on element names and exact texts, not on positions. Questions and inputs are
 * answered from queues set beforehand, which makes the order of the prompts part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/base/session.h"
#include "core/db/database.h"
#include "invoicing/composer_commands.h"
#include "invoicing/payment_assessment.h"
#include "invoicing/promissory_note.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

// The texts of the elements of that name, in print order.
QStringList CcNamed(const ReportDocument& doc, const QString& name) {
    // A name that no element carries gives an empty list, while an element printed without text
    // gives one empty string. Expectations such as QStringList{""} rely on that difference.
    QStringList texts;
    for (const ReportPage& page : doc.pages)
        for (const ReportElement& e : page.elements)
            if (e.name == name)
                texts << e.text;
    return texts;
}

// The one text both halves of the assessment print under that name; "<differ>" when they differ.
QString CcBothHalves(const ReportDocument& doc, const QString& name) {
    // A count other than two comes back as the count itself, e.g. "<0>" for a missing element, so
    // a failed comparison shows what went wrong and a missing line is not mistaken for an empty
    // one.
    const QStringList texts = CcNamed(doc, name);
    if (texts.size() != 2)
        return QStringLiteral("<%1>").arg(texts.size());
    return texts[0] == texts[1] ? texts[0] : QStringLiteral("<differ>");
}

// With a count of 1 the unit price equals the total, so a test states one amount per item. Fields
// not set here keep their defaults.
DraftItem CcItem(const QString& name, QChar kind, double total) {
    DraftItem item;
    item.name = name;
    item.kind = kind;
    item.count = 1;
    item.unitPrice = total;
    item.total = total;
    return item;
}

TEST(ComposerLayoutChoice, TheKindIsTheUsersChoiceAndTheMemberFollowsTheRegimeAndTheMode) {
    struct Case {
        int typUctu;
        bool vatPayer;
        DraftMode mode;
        const char* layout;
    };
    // The digit in the name is not typUctu itself: 0 gives 1, 1 gives 2 and 2 gives 0. "DPH"
    // appears for a VAT payer. The final M marks the collective variant, which kinds 0 and 1 use
    // for OwnerPeriod alone, while a Case still gets their plain layout.
    const Case cases[] = {
        {0, true, DraftMode::OwnerPeriod, "TfrepFakturaDPH1M"},
        {0, true, DraftMode::Visit, "TfrepFakturaDPH1"},
        {0, true, DraftMode::Case, "TfrepFakturaDPH1"},
        {0, false, DraftMode::OwnerPeriod, "TfrepFaktura1M"},
        {0, false, DraftMode::Case, "TfrepFaktura1"},
        {1, true, DraftMode::OwnerPeriod, "TfrepFakturaDPH2M"},
        {1, true, DraftMode::Case, "TfrepFakturaDPH2"},
        {1, false, DraftMode::OwnerPeriod, "TfrepFaktura2M"},
        {1, false, DraftMode::Visit, "TfrepFaktura2"},
        // The detailed layout is collective for every document of several visits.
        {2, true, DraftMode::Case, "TfrepFakturaDPH0M"},
        {2, true, DraftMode::OwnerPeriod, "TfrepFakturaDPH0M"},
        {2, true, DraftMode::Visit, "TfrepFakturaDPH0"},
        {2, false, DraftMode::Case, "TfrepFaktura0M"},
        {2, false, DraftMode::Visit, "TfrepFaktura0"},
    };
    for (const Case& c : cases) {
        InvoiceDraft draft;
        draft.mode = c.mode;
        draft.regime.VatPayer = c.vatPayer;
        // The streamed kind, regime and mode identify the failing row, since the loop goes on
        // after a mismatch.
        EXPECT_EQ(ChooseComposerLayout(c.typUctu, draft).name(), c.layout)
            << c.typUctu << " " << c.vatPayer << " " << int(c.mode);
    }
}

class ComposerPrintsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // These values exist in the session alone; no user or owner row is written for them. The
        // expected texts below repeat them literally, so a change here must be followed there.
        tuser& p = s().CurrentUser;
        p.PracticeName = "Veterina Brno";
        p.PracticeStreet = "Dlouhá 1";
        p.PracticeTown = "602 00 Brno";
        p.PracticeCompanyId = "12345678";
        p.PracticeVatId = "CZ12345678";
        p.PracticePhone = "541 000 111";
        p.BankAccount = "19-2000145399/0800";
        p.UserName = "Eva Malá";
        s().ReportImprint = "Karmo 2026";
        // The owner has neither a title nor a company id. The promissory note test counts on both
        // gaps and fills in the company id later.
        s().CurrentOwner = {.Id = 1,
                            .Surname = "Novák",
                            .FirstName = "Jan",
                            .Street = "Dlouhá",
                            .HouseNo = "12",
                            .PostCode = "602 00",
                            .Town = "Brno",
                            .VatId = "CZ7001011234"};
        s().CurrentPatient = {.Species = "pes", .Breed = "bígl", .Name = "Bety", .Sex = "fena"};
    }

    // Returns a reference, so a setting changed in the middle of a test applies to the next report
    // built.
    Session& s() { return t.session(); }

    // A document of one visit: procedures, travel, a drug, material and stabling.
    static InvoiceDraft draft() {
        InvoiceDraft d;
        d.mode = DraftMode::Visit;
        d.regime = {true, 12, 21};
        d.header.issued = QDate(2026, 3, 15);
        // The same name and address as CurrentOwner, including the two spaces after the post code.
        d.payerLines = {"Jan Novák", "Dlouhá 12", "602 00  Brno", "", "", ""};
        // The items add up to the summary's base: 300 + 100.04 + 120 + 60.25 + 50 + 400 = 1030.29,
        // and with 191.71 VAT to 1222. The odd hellers are there to show rounding: procedures of
        // 400.04 print as 400,00 and drugs with material, 110.25, as 110,30.
        d.items = {CcItem("vyšetření", u'U', 300),      CcItem("injekce", u'U', 100.04),
                   CcItem("cestovné 10 km", u'C', 120), CcItem("Amoxicilin", u'L', 60.25),
                   CcItem("obvaz", u'M', 50),           CcItem("ustájení 2 dny", u'H', 400)};
        d.summary.total = {"Celkem", 1030.29, 191.71, 1222.0};
        // The amount paid equals the rest to pay, so this draft leaves no debt until a test
        // replaces the amounts.
        d.amounts = {.toPay = 1222, .halire = 0, .fromAdvance = 0, .doplatek = 1222, .zaplaceno = 1222};
        // Two visits are listed even in Visit mode, where the period stays blank; switching the
        // mode to Case is enough to print 02.03.2026 - 03.03.2026.
        for (int day : {2, 3}) {
            DraftVisit v;
            v.id = day;
            v.at = QDateTime(QDate(2026, 3, day), QTime(9, 0));
            d.visits.append(v);
        }
        return d;
    }

    testing::TestDatabase t;
};

TEST_F(ComposerPrintsTest, TheAssessmentPrintsTheKindSumsAndTotalsTwiceOnALandscapeSheet) {
    const ReportDocument sheet = TfrepPlatak(s(), draft(), "00000012").build();
    ASSERT_EQ(sheet.pageCount(), 1);
    EXPECT_EQ(sheet.setup.orientation, QPageLayout::Landscape);
    EXPECT_EQ(CcNamed(sheet, "vyhotoveni"),
              QStringList({"Originál (doklad pro majitele)", "Kopie (doklad pro zakládání)"}));
    // Each pair is an element name and the text expected in both halves. An empty text means that
    // the element is present but blank, as with the separate drugs line, whose amount goes into
    // the joint drugs and material line.
    const std::pair<const char*, const char*> printed[] = {
        {"datum", "15.03.2026"},
        {"majitel1", "Jan Novák"},
        {"majitel3", "602 00  Brno"},
        {"dic", "CZ7001011234"},
        {"cislo", "00000012"},
        {"obdobi", ""},
        {"pacient", "Pacient: pes, bígl, Bety, fena"},
        {"firma", "Veterina Brno"},
        {"adresa4", "IČ: 12345678, DIČ: CZ12345678"},
        // Travel booked as a procedure, stabling as material: each under its own line.
        {"ukony", "400,00"},
        {"leky", ""},
        {"lekyMaterial", "110,30"},
        {"nahrada", "110,30"},
        {"ustajeni", "400,00"},
        {"cestovne", "120,00"},
        {"zaklad", "1030,29"},
        {"dphText", "Částka DPH"},
        {"dph", "191,71"},
        {"celkem", "1222,00"},
        {"halire", "hal. vyrovnání:   0,00"},
        {"ucet", "19-2000145399/0800"},
        {"uzivatel", "Eva Malá"},
    };
    for (const auto& [name, text] : printed)
        EXPECT_EQ(CcBothHalves(sheet, name), text) << name;

    // Several visits: no number, the period of the visits; the institution's VAT caption.
    InvoiceDraft several = draft();
    several.mode = DraftMode::Case;
    // Set only after the first sheet was built, which therefore carries the ordinary caption. The
    // mode changes the caption but leaves the VAT amount printed.
    s().Settings.InstitutionMode = 1;
    const ReportDocument caseSheet = TfrepPlatak(s(), several, QString()).build();
    EXPECT_EQ(CcBothHalves(caseSheet, "cislo"), "");
    EXPECT_EQ(CcBothHalves(caseSheet, "obdobi"), "účtované období: 02.03.2026 - 03.03.2026");
    EXPECT_EQ(CcBothHalves(caseSheet, "dphText"), "Osvobozeno od DPH §35a Zák.č.588/1992");
    EXPECT_EQ(CcBothHalves(caseSheet, "dph"), "191,71");
}

TEST_F(ComposerPrintsTest, ThePromissoryNoteIsOfferedForAnUnpaidRestWithItsDueDateAndIdentity) {
    // The number of days until the proposed due date, checked below as today plus 10.
    ASSERT_TRUE(s().db.execute(Sql("UPDATE config SET spldluh = 10")));
    InvoiceDraft d = draft();
    // Paid in full: nothing is asked.
    EXPECT_FALSE(AskPromissoryNote(s(), d));
    EXPECT_TRUE(t.ui().questions.isEmpty());

    // 1122 to pay less 998.56 paid leaves 123.44, which becomes 123.40.
    d.amounts = {.toPay = 1222, .fromAdvance = 100, .doplatek = 1122, .zaplaceno = 998.56};
    // One answer for each of the next two calls: the refusal yields no note, the consent goes on
    // to the inputs.
    t.ui().answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(AskPromissoryNote(s(), d));
    // A cancelled due date keeps the proposal; the amount owed is rounded to tenths.
    t.ui().inputs = {std::nullopt, QString("č.OP: 123456789")};
    const auto note = AskPromissoryNote(s(), d);
    // Must stop the test on failure, as the lines below dereference the note.
    ASSERT_TRUE(note);
    EXPECT_EQ(t.ui().questions, QStringList({"Vytisknout dlužní úpis?", "Vytisknout dlužní úpis?"}));
    // The amount is padded on the left to eight characters; the printed page shows it without the
    // padding.
    EXPECT_EQ(note->amount, "  123,40");
    EXPECT_EQ(note->dueDate, s().clock.today().addDays(10).toString("dd.MM.yyyy"));
    EXPECT_EQ(note->identity, "č.OP: 123456789");
    // Both queued inputs were used, so the identity was still asked for after the due date was
    // cancelled.
    EXPECT_TRUE(t.ui().inputs.empty());
}

TEST_F(ComposerPrintsTest, ThePromissoryNoteNamesTheDebtorAndPrintsThePracticesText) {
    const PromissoryNote note{.amount = "  123,40", .dueDate = "31.03.2026", .identity = "č.OP: 123456789"};
    const QString today = s().clock.today().toString("dd.MM.yyyy");
    ReportDocument page = TfrepDluhUpis(s(), note).build();
    ASSERT_EQ(page.pageCount(), 1);
    EXPECT_EQ(CcNamed(page, "nadpis"), QStringList{"Uznání dluhu"});
    EXPECT_EQ(CcNamed(page, "veritel1"), QStringList{"Veterina Brno"});
    EXPECT_EQ(CcNamed(page, "veritel7"), QStringList{"541 000 111"});
    EXPECT_EQ(CcNamed(page, "majitel1"), QStringList{"Jan Novák"});
    EXPECT_EQ(CcNamed(page, "majitel3"), QStringList{"602 00  Brno"});
    // The leading spaces are the gap after the company id, which stays even when the owner has
    // none.
    EXPECT_EQ(CcNamed(page, "majitel4"), QStringList{"   DIČ: CZ7001011234"});
    EXPECT_EQ(CcNamed(page, "majitel5"), QStringList{"č.OP: 123456789"});
    EXPECT_EQ(CcNamed(page, "text2"),
              QStringList{"Uvedenou částku věřiteli dlužím z důvodu nezaplacení nákladů za ošetření svého "
                          "zvířete dne " +
                          today});
    EXPECT_EQ(CcNamed(page, "text3"), QStringList{"Ošetření provedl Eva Malá"});
    EXPECT_EQ(CcNamed(page, "text4"),
              QStringList{"Dlužnou částku se zavazuji splatit věřiteli do 31.03.2026"});
    EXPECT_EQ(CcNamed(page, "castka"), QStringList{"123,40"});
    // Before the practice's text file is written, the element is still printed, with no text.
    EXPECT_EQ(CcNamed(page, "volnyText"), QStringList{""});
    EXPECT_EQ(CcNamed(page, "tiraz"), QStringList{"Karmo 2026"});
    EXPECT_TRUE(page.texts().contains("podpis dlužníka"));

    // Without a title and a first name the surname stands alone; without a post code the town.
    s().CurrentOwner.FirstName.clear();
    s().CurrentOwner.PostCode.clear();
    s().CurrentOwner.CompanyId = "87654321";
    // Opening a file for writing does not create its folder, so the folder has to exist first.
    ASSERT_TRUE(QDir().mkpath(s().paths.templatesFolder()));
    QFile text(s().paths.templatesFolder() + "TextNaUpis.txt");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Splatno v hotovosti.\r\nÚrok z prodlení 0,05 % denně.\r\n");
    // Closing flushes the buffered text to disk, so that the report built next can read it.
    text.close();
    // The earlier document keeps the texts it was built with; the changed owner and the new file
    // show only in a fresh one.
    page = TfrepDluhUpis(s(), note).build();
    EXPECT_EQ(CcNamed(page, "majitel1"), QStringList{"Novák"});
    EXPECT_EQ(CcNamed(page, "majitel3"), QStringList{"Brno"});
    EXPECT_EQ(CcNamed(page, "majitel4"), QStringList{"IČ: 87654321   DIČ: CZ7001011234"});
    EXPECT_EQ(CcNamed(page, "volnyText"),
              QStringList{"Splatno v hotovosti.\r\nÚrok z prodlení 0,05 % denně.\r\n"});
}

TEST_F(ComposerPrintsTest, TheCopiesOfAnInvoiceAndOfADeliveryNoteComeFromOneSetting) {
    // One number holds both counts: the hundreds are the invoice copies and the remainder the
    // delivery note copies, so 203 means 2 and 3.
    s().Workstation.PrintCopies = 203;
    EXPECT_EQ(InvoiceCopies(s()), 2);
    EXPECT_EQ(DeliveryNoteCopies(s()), 3);
    // A count of zero still prints one copy of either document.
    s().Workstation.PrintCopies = 0;
    EXPECT_EQ(InvoiceCopies(s()), 1);
    EXPECT_EQ(DeliveryNoteCopies(s()), 1);
}

}  // namespace
}  // namespace karmo
