/*
 * Checks invoices from the database rows up to the finished report elements. The fixture fills the
 * session with practice data and adds an owner, a dog and a case; its helpers add visits and
 * lines, let the draft builders read them back, complete the header and build the layout into a
 * ReportDocument. Tests then look elements up by name and compare their texts, so the element
 * names are part of what is tested. The settings that tests change take effect at printing, so one
 * draft can be printed again under other settings. Its amounts do not follow by themselves: after
 * a new payment form or advance, UpdateDraftAmounts must run before the printed figures can be
 * checked.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <cmath>
#include <limits>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/report/stamp.h"
#include "invoicing/draft_builders.h"
#include "invoicing/invoice_layouts.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using testing::AddCase;
using testing::AddDrugLine;
using testing::AddMaterialLine;
using testing::AddOwner;
using testing::AddPatient;
using testing::AddServiceLine;
using testing::AddVisit;
using IlKind = InvoiceLayoutKind;

// The tests add their lines at these two rates or at 0, so each amount of a payer falls into one
// of the three rate rows of the VAT recap.
const VatRegime kIlPayer{true, 12, 21};
const VatRegime kIlNonPayer{};
// Issue date, default taxable supply and default visit day are this one date, which is why
// "02.03.2026" is expected in several places. A supply in 2026 also lies after the switch of May
// 2004, so by default the standard rate line comes first.
const QDate kIlIssued(2026, 3, 2);
const QDateTime kIlVisitAt(kIlIssued, QTime(10, 0));

// The texts of the elements of that name, in print order.
QStringList IlNamed(const ReportDocument& doc, const QString& name) {
    // An element with an empty text still adds an entry, so the size of the list counts the
    // elements and a blank one can be told from an absent one.
    QStringList texts;
    for (const ReportPage& page : doc.pages)
        for (const ReportElement& e : page.elements)
            if (e.name == name)
                texts << e.text;
    return texts;
}

// The text of the one element of that name; "<0>" when there is none, "<n>" when there are n.
QString IlOne(const ReportDocument& doc, const QString& name) {
    const QStringList texts = IlNamed(doc, name);
    // The bracketed count keeps an absent element apart from one printed blank. Tests that join
    // several results rely on it: a joined "" proves that each element is there and empty, while
    // "<0><0>" proves that both are absent.
    return texts.size() == 1 ? texts.first() : QStringLiteral("<%1>").arg(texts.size());
}

// A practice with every field of its block, a dog with its case, and the drafts the composer would
// print: the lines come from the database through the builders, the header as the composer sets it.
class InvoiceLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A reference, so the assignments below change the session's own user; a copy would leave
        // the printed practice block empty.
        tuser& p = s().CurrentUser;
        p.PracticeName = "Veterina Brno";
        p.PracticeStreet = "Dlouhá 1";
        p.PracticeStreet2 = "areál B";
        p.PracticeTown = "602 00 Brno";
        p.PracticeCompanyId = "12345678";
        p.PracticeVatId = "CZ12345678";
        p.PracticeNote = "Zapsáno u KVL";
        p.PracticeBic = "KOMBCZPP";
        p.PracticeIban = "CZ6508000000192000145399";
        p.BankAccount = "19-2000145399/0800";
        p.UserName = "Eva Malá";
        // These captions end in a separator because the layout puts the rate after them: "základní
        // sazba - " prints as "základní sazba - 21% DPH".
        s().VatSettings.ReducedRateText = "snížená sazba - ";
        s().VatSettings.StandardRateText = "základní sazba - ";
        s().ReportImprint = "Karmo 2026";
        // On for the whole fixture, so the footer is there unless a test turns it off.
        s().Workstation.PrintImprintOnReceipt = true;

        owner = AddOwner(s());
        dog = AddPatient(s(), {.owner = owner,
                               .name = "Rex",
                               .species = "pes",
                               .breed = "labrador",
                               .sex = "fena",
                               .rfid = "203"});
        dogCase = AddCase(s(), {.patient = dog, .name = "otitis"});
        // The session's current owner, patient and case repeat the rows just added, ids and texts
        // alike, so both sources agree whichever one a layout reads. A text changed here has to
        // change in its row above too.
        s().CurrentOwner.Id = owner;
        s().CurrentPatient = {.OwnerId = owner,
                              .Id = dog,
                              .Species = "pes",
                              .Breed = "labrador",
                              .Name = "Rex",
                              .Sex = "fena",
                              .Rfid = "203"};
        s().CurrentCase = {.Id = dogCase, .Name = "otitis"};
    }

    Session& s() { return t.session(); }

    // A caseId of 0 means the dog's case. The total of 100 is only stored with the visit; the
    // expected amounts come from the lines, so a visit with a single line of 300 prints 300,00.
    int visit(const QDateTime& at = kIlVisitAt, int caseId = 0, const QString& deliveryNote = {}) {
        const int v = AddVisit(s(), {.caseId = caseId ? caseId : dogCase, .at = at, .total = 100});
        // Stores the delivery note that the layouts print as "dodak"; a visit without one prints
        // an empty text there. The check is an EXPECT because GoogleTest's ASSERT macros cannot be
        // used in a function that returns a value.
        EXPECT_TRUE(s().db.execute(
            Sql("UPDATE navsteva SET dodak = :d WHERE id = :id").bind("d", deliveryNote).bind("id", v)));
        return v;
    }

    // Every kind of line at every rate: at 12 % a procedure (100) and a drug (120,50) with a
    // prescribed one (200); at 21 % a procedure (300), travel (120) and material (50); at 0 % a
    // procedure (40).
    void everyLine(int v) {
        // The sums used by the tests follow from these lines. The document's base is 40 at 0 %,
        // 100 + 120,50 = 220,50 at 12 % and 300 + 120 + 50 = 470 at 21 %, together 730,50. A
        // non-payer's visit line also counts the prescribed 200 and so reaches 930,50.
        AddServiceLine(s(), {.visit = v, .name = "Vyšetření", .price = 300, .vat = 21});
        AddServiceLine(s(), {.visit = v, .name = "Injekce", .price = 100, .vat = 12});
        // Added as a service like the others, yet its 2 x 60 = 120 is expected in the travel
        // column L04 and not among the procedures in L02. The call marks it as travel in no other
        // way than by its name, so renaming it can move the amount.
        AddServiceLine(s(), {.visit = v, .name = "cestovné 10 km", .count = 2, .price = 60, .vat = 21});
        AddServiceLine(s(), {.visit = v, .name = "Potvrzení", .price = 40, .vat = 0});
        AddDrugLine(s(), {.visit = v, .name = "Amoxicilin", .count = 2, .price = 60.25, .vat = 12});
        // The prescribed drug separates two kinds of sums: it counts in the visit amounts (drugs
        // 120,50 + 200 = 320,50), but is left out of the document's totals and of the printed item
        // rows.
        AddDrugLine(s(), {.visit = v, .name = "Rimadyl", .price = 200, .vat = 12, .prescribed = true});
        AddMaterialLine(s(), {.visit = v, .name = "obvaz", .price = 50, .vat = 21});
    }

    // The header and payer lines the composer sets, and the amounts they give.
    static InvoiceDraft composed(InvoiceDraft d, int paymentForm = kTransferPayment,
                                 const QDate& supply = kIlIssued) {
        // The letter before the digits depends on the payment form; the variable symbol is
        // expected without it, so F26000012 gives 26000012.
        d.header.number = paymentForm == kCashPayment ? "H26000012" : "F26000012";
        d.header.issued = kIlIssued;
        // Only a transfer gets a later due date, 02.03.2026 + 14 days = 16.03.2026. Other forms
        // are due on the day of issue.
        d.header.due = paymentForm == kTransferPayment ? kIlIssued.addDays(14) : kIlIssued;
        d.header.taxableSupply = supply;
        d.header.paymentForm = paymentForm;
        // The position of a line decides which of the elements majitel1 to majitel6 shows it. The
        // empty fourth line keeps the company id fifth and the phones sixth.
        d.payerLines = {"Jan Novák", "Dlouhá 12", "602 00  Brno", "", "IČ: 87654321", "tel.:777 111 222"};
        // Has to come after the payment form is set, because the amounts depend on it: the same
        // lines give 855,66 to pay by transfer and 855,50 in cash.
        UpdateDraftAmounts(d);
        // The draft came in by value, so tests can compose one base again and again for other
        // payment forms or dates and leave the base as it was.
        return d;
    }

    InvoiceDraft visitDraft(int v, const VatRegime& regime, int paymentForm = kTransferPayment,
                            const QDate& supply = kIlIssued, double coefficient = 1) {
        // Reads the lines of this one visit. A payer and a non-payer draft can therefore be made
        // in the same test, each from its own new visit in the same case, without mixing their
        // sums.
        auto d = BuildVisitItems(s(), v, coefficient, regime);
        EXPECT_TRUE(d);
        // If the builder gave no draft, the check above has already failed the test, and an empty
        // draft lets it run on without reading an empty optional.
        return composed(d.value_or(InvoiceDraft{}), paymentForm, supply);
    }

    // The payer's visit of every line, delivery note 00000007.
    InvoiceDraft payerDraft(int paymentForm = kTransferPayment, const QDate& supply = kIlIssued) {
        // Each call adds another visit with a full set of lines to the dog's case. A test that
        // builds a draft over the whole case has to count those visits in.
        const int v = visit(kIlVisitAt, 0, "00000007");
        everyLine(v);
        return visitDraft(v, kIlPayer, paymentForm, supply);
    }

    InvoiceDraft nonPayerDraft(int paymentForm = kCashPayment) {
        const int v = visit(kIlVisitAt, 0, "00000007");
        everyLine(v);
        return visitDraft(v, kIlNonPayer, paymentForm);
    }

    ReportDocument print(IlKind kind, const InvoiceDraft& draft, InvoiceLayoutOptions options = {},
                         std::optional<InvoiceLayoutVariant> variant = std::nullopt) {
        // Without a variant the layout chooses its own from the draft's mode and regime. Passing
        // one forces a combination the draft itself would not give, such as a collective document
        // from a single visit.
        auto layout = variant ? MakeInvoiceLayout(s(), draft, kind, *variant, options)
                              : MakeInvoiceLayout(s(), draft, kind, options);
        return layout->build();
    }

    // GoogleTest creates a new fixture object for each test, so the rows and settings of one test
    // do not reach the next. The member is constructed before SetUp runs, which needs its session.
    testing::TestDatabase t;
    int owner = 0;
    int dog = 0;
    int dogCase = 0;
};

// ---- Choice and names ----------------------------------------------------------------------------

TEST(InvoiceLayoutChoice, TheComposersModeAndRegimeChooseTheMemberOfEachKind) {
    struct Case {
        IlKind kind;
        DraftMode mode;
        bool payer;
        const char* name;
    };
    // The expected names show the scheme: the kind gives the digit (Detailed 0, Simple 1,
    // Breakdown 2), a VAT payer adds "DPH" before it and a collective document "M" after it.
    // Simple for an owner's period of a payer is thus TfrepFakturaDPH1M.
    const Case cases[] = {
        {IlKind::Simple, DraftMode::Visit, true, "TfrepFakturaDPH1"},
        {IlKind::Simple, DraftMode::Case, false, "TfrepFaktura1"},
        {IlKind::Simple, DraftMode::OwnerPeriod, true, "TfrepFakturaDPH1M"},
        {IlKind::Breakdown, DraftMode::Case, true, "TfrepFakturaDPH2"},
        {IlKind::Breakdown, DraftMode::OwnerPeriod, false, "TfrepFaktura2M"},
        {IlKind::Detailed, DraftMode::Visit, false, "TfrepFaktura0"},
        // The detailed kind is collective for a case's visits too.
        {IlKind::Detailed, DraftMode::Case, true, "TfrepFakturaDPH0M"},
        {IlKind::Detailed, DraftMode::OwnerPeriod, false, "TfrepFaktura0M"},
    };
    for (const Case& c : cases) {
        // The choice needs only the mode and the regime, so a draft without lines is enough and
        // the test does without the fixture and its database.
        InvoiceDraft d;
        d.mode = c.mode;
        d.regime.VatPayer = c.payer;
        EXPECT_EQ(InvoiceLayoutName(c.kind, InvoiceLayoutVariantOf(c.kind, d)), c.name);
    }
}

// ---- Title, practice block, payer box, patient line -----------------------------------------------

TEST_F(InvoiceLayoutTest, TitleFollowsTheSettingsThePaymentFormAndTheCaseIdentifier) {
    struct Case {
        int receiptTitle;
        int paymentForm;
        int institution;
        QString caseIdent;
        QString title;
    };
    const QString invoice = "Faktura za veterinární ošetření (daňový doklad)";
    const QString assessment = "Platební výměr za veterinární ošetření (daňový doklad)";
    const QString basis = "Podklad pro fakturaci (neslouží jako daňový doklad)";
    // The rows fix the precedence. Institution mode with a transfer gives the basis for invoicing
    // even where ReceiptTitle 1 would give the assessment; with cash the mode does not change the
    // title. A case identifier is appended to whichever title was chosen.
    const Case cases[] = {
        {0, kTransferPayment, 0, "", invoice},
        {1, kCashPayment, 0, "", assessment},
        {1, kTransferPayment, 1, "", basis},
        {0, kCashPayment, 1, "2026/15", invoice + " k případu: 2026/15"},
        {1, kTransferPayment, 1, "2026/15", basis + " k případu: 2026/15"},
    };
    const InvoiceDraft base = payerDraft();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        s().Settings.ReceiptTitle = c.receiptTitle;
        s().Settings.InstitutionMode = c.institution;
        // Composed anew for each row, because the payment form also changes the document number,
        // which is compared below.
        InvoiceDraft d = composed(base, c.paymentForm);
        d.header.caseIdent = c.caseIdent;
        for (const IlKind kind : {IlKind::Detailed, IlKind::Simple, IlKind::Breakdown}) {
            const ReportDocument doc = print(kind, d);
            EXPECT_EQ(IlOne(doc, "nadpis"), c.title);
            EXPECT_EQ(IlOne(doc, "cislo"), d.header.number);
        }
    }
}

TEST_F(InvoiceLayoutTest, PracticeBlockBankLineAndPayerBox) {
    const InvoiceDraft transfer = payerDraft();
    ReportDocument doc = print(IlKind::Simple, transfer);
    EXPECT_EQ(IlOne(doc, "firma"), "Veterina Brno");
    EXPECT_EQ(IlOne(doc, "ulice2"), "areál B");
    EXPECT_EQ(IlOne(doc, "dic"), "CZ12345678");
    EXPECT_EQ(IlOne(doc, "kos"), "Zapsáno u KVL");
    EXPECT_EQ(IlOne(doc, "banka"), "Č.účtu: 19-2000145399/0800");
    // The sixth payer line, the client's phones, only where the practice prints it.
    EXPECT_EQ(IlNamed(doc, "majitel1") + IlNamed(doc, "majitel5") + IlNamed(doc, "majitel6"),
              (QStringList{"Jan Novák", "IČ: 87654321", ""}));
    // Bit 5 lets the phones print in the sixth payer line, which was there but blank before. The
    // IBAN form of the bank line comes from the option passed to this print and not from the
    // settings.
    s().Settings.ConfigBits = 1u << 5;
    doc = print(IlKind::Simple, transfer, {.PrintBicIban = true});
    EXPECT_EQ(IlOne(doc, "banka"), "BIC: KOMBCZPP, IBAN: CZ6508000000192000145399");
    EXPECT_EQ(IlOne(doc, "majitel6"), "tel.:777 111 222");
    // Cash names no account.
    EXPECT_EQ(IlOne(print(IlKind::Simple, composed(transfer, kCashPayment), {.PrintBicIban = true}), "banka"),
              "<0>");
}

TEST_F(InvoiceLayoutTest, PatientLineWithTheDiagnosisOnlyOnDocumentsOfOneAnimal) {
    const InvoiceDraft d = payerDraft();
    const QString animal = "Pacient: pes, labrador, Rex, fena, RFID: 203";
    EXPECT_EQ(IlOne(print(IlKind::Breakdown, d), "pacient"), animal);
    // Bit 1 adds the diagnosis to the patient line, here the name of the dog's case.
    s().Settings.ConfigBits = 1u << 1;
    EXPECT_EQ(IlOne(print(IlKind::Breakdown, d), "pacient"), animal + ", dg. otitis");
    // The draft still holds one animal; the forced collective variant alone removes the patient
    // line, and it does so for each of the three kinds, even with the diagnosis switched on.
    for (const IlKind kind : {IlKind::Detailed, IlKind::Simple, IlKind::Breakdown})
        EXPECT_EQ(IlOne(print(kind, d, {}, InvoiceLayoutVariant{true, true}), "pacient"), "<0>");
}

// ---- Summary -------------------------------------------------------------------------------------

TEST_F(InvoiceLayoutTest, SummaryTextsFollowThePaymentForm) {
    const InvoiceDraft base = payerDraft();
    {
        SCOPED_TRACE("převodem, advance, euro");
        InvoiceDraft d = composed(base, kTransferPayment);
        d.header.exchangeRate = 25.5;
        d.amounts.fromAdvance = 100;
        // The advance was set after composing, so the amounts are worked out again: 855,66 -
        // 100,00 = 755,66. Without this call the remainder would still be that of a document
        // without an advance.
        UpdateDraftAmounts(d);
        const ReportDocument doc = print(IlKind::Breakdown, d, {.nextVisit = "16.03.2026 10:00"});
        EXPECT_EQ(IlOne(doc, "forma"), "převodem");
        EXPECT_EQ(IlOne(doc, "vs"), "26000012");
        EXPECT_TRUE(doc.find("vs")->font.bold);
        EXPECT_EQ(IlOne(doc, "datum2Popis") + IlOne(doc, "datum2"), "Datum splatnosti:16.03.2026");
        EXPECT_EQ(IlOne(doc, "datum3"), "02.03.2026");
        EXPECT_EQ(IlOne(doc, "vystavil"), "Doklad vystavil: Eva Malá");
        EXPECT_EQ(IlOne(doc, "pozn"), "Pozn.: všechny cenové položky jsou kalkulovány v Kč");
        EXPECT_EQ(IlOne(doc, "pristi"), "Příští návštěva: 16.03.2026 10:00");
        // In order: the rounding, which is 0,00 for a transfer, the amount due, the part taken
        // from the advance, the remainder and the final amount. The last two agree because nothing
        // is rounded.
        EXPECT_EQ(IlNamed(doc, "halire") + IlNamed(doc, "kuhrade") + IlNamed(doc, "zezalohy") +
                      IlNamed(doc, "doplatek") + IlNamed(doc, "zaplaceno"),
                  (QStringList{"0,00", "855,66", "100,00", "755,66", "755,66"}));
        EXPECT_EQ(IlOne(doc, "zaplacenoPopis"), "celk. k úhradě");
        EXPECT_EQ(IlOne(doc, "euroVeta"),
                  "Doklad bude uhrazen v měně Euro kursovým přepočtem   25,500 Kč/1 Euro.");
        // The euro amount starts from what is left after the advance: 755,66 / 25,5 = 29,63.
        // Starting from the full 855,66 would give 33,56.
        EXPECT_EQ(IlOne(doc, "euroPopis") + IlOne(doc, "euroZnak") + IlOne(doc, "eura"),
                  "celk. k úhradě€29,63");
    }
    {
        SCOPED_TRACE("hotově, no advance, no euro");
        const ReportDocument doc = print(IlKind::Breakdown, composed(base, kCashPayment));
        EXPECT_FALSE(doc.find("vs")->font.bold);
        EXPECT_EQ(IlOne(doc, "datum2Popis"), "Datum přijetí platby:");
        // A cash total is rounded, from 855,66 to 855,50, and the caption says the sum is paid and
        // not that it is due.
        EXPECT_EQ(IlOne(doc, "zaplacenoPopis") + IlOne(doc, "zaplaceno"), "zaplaceno855,50");
        // Without an advance, an exchange rate or a next visit these elements are left out
        // altogether; "<0>" would not match if they were merely printed blank.
        for (const char* absent : {"zezalohy", "doplatek", "euroVeta", "eura", "pristi"})
            EXPECT_EQ(IlOne(doc, absent), "<0>") << absent;
        InvoiceDraft paidInEuro = composed(base, kCashPayment);
        paidInEuro.header.exchangeRate = 25;
        EXPECT_EQ(IlOne(print(IlKind::Breakdown, paidInEuro), "euroVeta"),
                  "Doklad byl uhrazen v měně Euro kursovým přepočtem   25,000 Kč/1 Euro.");
    }
    // The simple and detailed kinds end their captions with a colon.
    InvoiceDraft d = composed(base);
    // Set without working out the amounts again, since only the captions are read below. The
    // advance is needed for the caption of the remainder to appear.
    d.amounts.fromAdvance = 100;
    const ReportDocument simple = print(IlKind::Simple, d);
    EXPECT_EQ(IlOne(simple, "kuhradePopis") + IlOne(simple, "doplatekPopis"), "k úhradě:doplatek zálohy:");
}

// Each caption of the summary's left column (one for every kind) holds its text at its font, and its
// value begins after it ("Datum přijetí platby:" with a cash payment, the taxable supply's long
// caption of a payer).
TEST_F(InvoiceLayoutTest, SummaryCaptionsHoldTheirTextsAndTheirValuesFollow) {
    const InvoiceDraft base = payerDraft();
    for (const int paymentForm : {kTransferPayment, kCashPayment}) {
        const ReportDocument doc = print(IlKind::Breakdown, composed(base, paymentForm));
        for (const QString name : {"forma", "vs", "datum1", "datum2", "datum3"}) {
            SCOPED_TRACE(::testing::Message() << paymentForm << " " << name.toStdString());
            const ReportElement* caption = doc.find(name + "Popis");
            const ReportElement* value = doc.find(name);
            ASSERT_TRUE(caption && value);
            // Compares with the measured width of the text in the caption's own font, so a longer
            // caption or a larger font fails here before it is cut off on paper.
            EXPECT_GE(caption->rect.width(), ReportTextWidth(caption->text, caption->font));
            EXPECT_GE(value->rect.left(), caption->rect.right());
            EXPECT_EQ(value->rect.top(), caption->rect.top());
        }
    }
}

// The payment values and dates of every layout stand in one column, and each caption ends clearly
// before it (a caption almost touching its value reads as one word).
TEST_F(InvoiceLayoutTest, SummaryValuesStandInOneColumnClearOfTheirCaptions) {
    // The least free space between caption and value, in the same units as the element rectangles.
    const double gap = 2;
    const InvoiceDraft payer = payerDraft();
    const InvoiceDraft nonPayer = nonPayerDraft();
    for (const InvoiceDraft* base : {&payer, &nonPayer})
        for (const int paymentForm : {kTransferPayment, kCashPayment})
            for (const IlKind kind : {IlKind::Detailed, IlKind::Simple, IlKind::Breakdown}) {
                const ReportDocument doc = print(kind, composed(*base, paymentForm));
                QStringList names{"forma", "vs", "datum1", "datum2"};
                // Only a payer's document has the date of taxable supply, so for a non-payer there
                // is no such element to look up.
                if (base == &payer)
                    names << "datum3";
                const ReportElement* first = doc.find(names.first());
                ASSERT_TRUE(first);
                for (const QString& name : names) {
                    SCOPED_TRACE(::testing::Message()
                                 << (base == &payer ? "payer " : "non-payer ") << paymentForm << " "
                                 << int(kind) << " " << name.toStdString());
                    const ReportElement* caption = doc.find(name + "Popis");
                    const ReportElement* value = doc.find(name);
                    ASSERT_TRUE(caption && value);
                    EXPECT_DOUBLE_EQ(value->rect.left(), first->rect.left());
                    // Measures from the caption's left edge by the width of its text and not by
                    // its rectangle, which may be wider than the text and would hide or exaggerate
                    // the real gap.
                    EXPECT_GE(value->rect.left() - caption->rect.left(),
                              ReportTextWidth(caption->text, caption->font) + gap);
                }
            }
}

TEST_F(InvoiceLayoutTest, VatRecapIsTheDraftsSummary) {
    const ReportDocument doc = print(IlKind::Simple, payerDraft());
    QStringList recap;
    // Row r has its caption in "dane" + r and its base, VAT and total in columns 1 to 3, so
    // "dane23" is the total at the reduced rate: 220,50 + 26,46 = 246,96. Row 4 adds up the three
    // above it.
    for (int r = 1; r <= 4; ++r) {
        recap << IlOne(doc, QStringLiteral("dane%1").arg(r));
        for (int c = 1; c <= 3; ++c)
            recap << IlOne(doc, QStringLiteral("dane%1%2").arg(r).arg(c));
    }
    // The prescribed drug is in no sum of the document.
    EXPECT_EQ(recap, (QStringList{"nulová (0%)", "40,00", "0,00", "40,00",        //
                                  "snížená (12%)", "220,50", "26,46", "246,96",   //
                                  "základní (21%)", "470,00", "98,70", "568,70",  //
                                  "celkem", "730,50", "125,16", "855,66"}));
    EXPECT_EQ(IlOne(print(IlKind::Simple, nonPayerDraft()), "dane11"), "<0>");
}

// ---- Visit lines of a VAT payer ------------------------------------------------------------------

// Each visit counts every line at the two rates, the prescribed drug too; the 0 % line counts
// nowhere. Until April 2004 the reduced rate comes first as the veterinary services, from May 2004
// the standard rate with the practice's own captions.
TEST_F(InvoiceLayoutTest, RateLinesChangeOrderOnTheFirstOfMay2004) {
    struct Case {
        QDate supply;
        QStringList breakdown;  // caption, L01..L04, zaklad; caption, L11..L14, zaklad1
        QStringList simple;     // caption, zaklad; caption, zaklad1
    };
    // The columns are drugs, procedures, material and travel, then their sum. Reduced is 120,50 +
    // 200 prescribed = 320,50 plus 100, giving 420,50; standard is 300 + 50 + 120 = 470. The 40 at
    // 0 % is in neither.
    const QStringList reduced{"320,50", "100,00", "0,00", "0,00", "420,50"};
    const QStringList standard{"0,00", "300,00", "50,00", "120,00", "470,00"};
    const Case cases[] = {
        {QDate(2004, 4, 30),
         QStringList{"veterinární služby - 12% DPH"} + reduced +
             QStringList{"ostatní doplňkové prodeje - 21% DPH"} + standard,
         {"veterinární služby - 12% DPH", "420,50", "ostatní doplňkové prodeje - 21% DPH", "470,00"}},
        {QDate(2004, 5, 1),
         QStringList{"základní sazba - 21% DPH"} + standard + QStringList{"snížená sazba - 12% DPH"} +
             reduced,
         {"základní sazba - 21% DPH", "470,00", "snížená sazba - 12% DPH", "420,50"}},
    };
    const InvoiceDraft base = payerDraft();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.supply.toString().toStdString());
        // Only the date of taxable supply differs between the rows, while visit and issue stay in
        // 2026. So it is this date that decides the order and the captions.
        const InvoiceDraft d = composed(base, kTransferPayment, c.supply);
        const ReportDocument breakdown = print(IlKind::Breakdown, d);
        QStringList printed;
        for (const char* name :
             {"sazba", "L01", "L02", "L03", "L04", "zaklad", "sazba1", "L11", "L12", "L13", "L14", "zaklad1"})
            printed << IlOne(breakdown, name);
        EXPECT_EQ(printed, c.breakdown);
        EXPECT_EQ(IlOne(breakdown, "datum") + " " + IlOne(breakdown, "dodak"), "02.03.2026 00000007");
        const ReportDocument simple = print(IlKind::Simple, d);
        EXPECT_EQ((QStringList{IlOne(simple, "sazba"), IlOne(simple, "zaklad"), IlOne(simple, "sazba1"),
                               IlOne(simple, "zaklad1")}),
                  c.simple);
    }
}

// The first line prints even at 0,00; the second only when it is not 0,00.
TEST_F(InvoiceLayoutTest, TheSecondRateLineOnlyWhenItIsNotZero) {
    struct Case {
        double rate;
        QStringList sums;  // zaklad, zaklad1 of the simple layout
    };
    // In 2026 the first line is the standard rate. A line of 300 at 12 % leaves it at 0,00 and
    // fills the second; at 21 % it fills the first, and the second is not printed, which is why
    // that list has one entry.
    const Case cases[] = {{12, {"0,00", "300,00"}}, {21, {"300,00"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        const int v = visit();
        AddServiceLine(s(), {.visit = v, .price = 300, .vat = c.rate});
        const ReportDocument doc = print(IlKind::Simple, visitDraft(v, kIlPayer));
        EXPECT_EQ(IlNamed(doc, "zaklad") + IlNamed(doc, "zaklad1"), c.sums);
    }
}

// With a coefficient the visit amounts price a procedure at tenths, the document at hundredths.
TEST_F(InvoiceLayoutTest, ACoefficientPricesTheVisitAmountsAtTenths) {
    struct Case {
        double price;
        QString gridPrice;
        QString visitAmount;
    };
    // With the coefficient 1,1, 123,41 becomes 135,751: 135,75 at hundredths but 135,80 at tenths.
    // 123,45 becomes 135,795, which gives 135,80 both ways, so only the first row can tell the two
    // roundings apart.
    const Case cases[] = {{123.41, "135,75", "135,80"}, {123.45, "135,80", "135,80"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        const int v = visit();
        AddServiceLine(s(), {.visit = v, .price = c.price, .vat = 21});
        const InvoiceDraft d = visitDraft(v, kIlPayer, kTransferPayment, kIlIssued, 1.1);
        EXPECT_EQ(IlOne(print(IlKind::Detailed, d), "cena"), c.gridPrice);
        EXPECT_EQ(IlOne(print(IlKind::Simple, d), "zaklad"), c.visitAmount);
        EXPECT_EQ(IlOne(print(IlKind::Breakdown, d), "L02"), c.visitAmount);
    }
}

// The column totals run over the visits of a case; the travel column and its heading go blank
// where the practice hides travel and there is none.
TEST_F(InvoiceLayoutTest, BreakdownRunningSumsAndTheHiddenTravel) {
    everyLine(visit(kIlVisitAt));
    const int second = visit(kIlVisitAt.addDays(1));
    AddServiceLine(s(), {.visit = second, .name = "Kontrola", .price = 200, .vat = 21});
    auto d = BuildCaseItems(s(), dogCase, {}, 1, kIlPayer);
    ASSERT_TRUE(d);
    const InvoiceDraft both = composed(*d);

    s().Settings.ConfigBits = 1u << 4;
    ReportDocument doc = print(IlKind::Breakdown, both);
    // Unlike the detailed kind, the breakdown of a case is not collective: the pair means payer
    // and not collective.
    EXPECT_EQ(InvoiceLayoutVariantOf(IlKind::Breakdown, both), (InvoiceLayoutVariant{true, false}));
    EXPECT_EQ(IlNamed(doc, "datum"), (QStringList{"02.03.2026", "03.03.2026"}));
    // The second visit has no travel and its cell is blank instead of 0,00, while the heading
    // stays because the first visit has some.
    EXPECT_EQ(IlNamed(doc, "L04"), (QStringList{"120,00", ""}));
    EXPECT_EQ(IlOne(doc, "hlavicka4"), "CESTOVNÉ");
    // S1 to S4 add up the visit columns: procedures are 300 + 100 + 200 = 600, without the 40 at 0
    // %. S5 does not add up S1 to S4, which would give 1 090,50; it is the document's base, 730,50
    // of the first visit + 200 of the second.
    QStringList sums;
    for (int n = 1; n <= 5; ++n)
        sums << IlOne(doc, QStringLiteral("S%1").arg(n));
    // Under CELKEM the document's base, which leaves out the prescribed drug.
    EXPECT_EQ(sums, (QStringList{"320,50", "600,00", "50,00", "120,00", "930,50"}));

    auto withoutTravel = BuildVisitItems(s(), second, 1, kIlPayer);
    ASSERT_TRUE(withoutTravel);
    doc = print(IlKind::Breakdown, composed(*withoutTravel));
    // The joined text is empty only if all three elements exist and are blank; an absent one would
    // add "<0>".
    EXPECT_EQ(IlOne(doc, "hlavicka4") + IlOne(doc, "L04") + IlOne(doc, "S4"), "");
    s().Settings.ConfigBits = 0;
    doc = print(IlKind::Breakdown, composed(*withoutTravel));
    EXPECT_EQ(IlOne(doc, "hlavicka4") + " " + IlOne(doc, "L04") + " " + IlOne(doc, "S4"),
              "CESTOVNÉ 0,00 0,00");
}

// ---- Item rows -----------------------------------------------------------------------------------

TEST_F(InvoiceLayoutTest, DetailedRowsWithTheirTotalsWithVat) {
    // The amounts are worked out before the figure is spoilt below, so only the printing of the
    // row is tested. Index 1 is "Injekce", the second procedure added.
    InvoiceDraft d = payerDraft();
    // A row whose figures cannot be read prints empty and the next one goes on.
    d.items[1].total = std::numeric_limits<double>::quiet_NaN();
    ReportDocument doc = print(IlKind::Detailed, d);
    EXPECT_EQ(IlOne(doc, "hlavicka"), "položka");
    // The blank row keeps its place, and the prescribed "Rimadyl" has no row at all. Procedures
    // come first in the order they were added, then drugs, then material.
    EXPECT_EQ(IlNamed(doc, "nazev"),
              (QStringList{"Vyšetření", "", "cestovné 10 km", "Potvrzení", "Amoxicilin", "obvaz"}));
    EXPECT_EQ(IlNamed(doc, "pocet"), (QStringList{"1,000", "", "2,000", "1,000", "2,000", "1,000"}));
    EXPECT_EQ(IlNamed(doc, "sazba"), (QStringList{"21", "", "21", "0", "12", "21"}));
    // Each total is the row's base raised by its own rate: 300 x 1,21 = 363,00 and 120,50 x 1,12 =
    // 134,96, while the line at 0 % stays at 40,00.
    EXPECT_EQ(IlNamed(doc, "sDPH"), (QStringList{"363,00", "", "145,20", "40,00", "134,96", "60,50"}));

    // Bit 2 turns the plain column heading into one that names the billed period, which for a
    // single visit is one date.
    s().Settings.ConfigBits = 1u << 2;
    doc = print(IlKind::Detailed, nonPayerDraft());
    EXPECT_EQ(IlOne(doc, "hlavicka"), "Vyúčtování za období: 02.03.2026");
    EXPECT_EQ(IlNamed(doc, "castka"),
              (QStringList{"300,00", "100,00", "120,00", "40,00", "120,50", "50,00"}));
    EXPECT_EQ(IlOne(doc, "celkem"), "730,50");
    EXPECT_EQ(IlOne(doc, "sDPH"), "<0>");
}

// ---- Non-payers ----------------------------------------------------------------------------------

// One line per visit over every line whatever its rate; the summary totals are the document's.
TEST_F(InvoiceLayoutTest, NonPayerVisitLines) {
    const InvoiceDraft d = nonPayerDraft();
    ReportDocument doc = print(IlKind::Breakdown, d);
    QStringList line;
    // A non-payer's one line takes in the 0 % procedure too, so L02 is 300 + 100 + 40 = 440. The
    // line's 930,50 holds the prescribed 200 that S5, the document's total of 730,50, leaves out.
    for (const char* name : {"sazba", "L01", "L02", "L03", "L04", "zaklad", "S5"})
        line << IlOne(doc, name);
    EXPECT_EQ(line, (QStringList{"za veterinární ošetření", "320,50", "440,00", "50,00", "120,00", "930,50",
                                 "730,50"}));
    EXPECT_EQ(IlOne(doc, "sazba1"), "<0>");
    doc = print(IlKind::Simple, d);
    EXPECT_EQ(IlOne(doc, "zaklad") + " " + IlOne(doc, "celkem"), "930,50 730,50");
    EXPECT_EQ(IlOne(doc, "datum3"), "<0>");
}

TEST_F(InvoiceLayoutTest, NonPayerTextsAndTheInstitutionsSignatureBand) {
    struct Case {
        int institution;
        int paymentForm;
        QString status;
        QString paid;
        QString received;  // the signature band's caption; "<0>" without the band
        int clauseLines;
        bool vets;
        QString note;
    };
    const QString exempt =
        "Osvobozeno od DPH §57 Zák.č.235/2004Sb. Datum zdaň.plnění je shodné s datem vystavení.";
    const QString notPayer = "Poskytovatel služeb neni plátce DPH";
    // Institution mode changes the status text, adds the signature band and drops the list of
    // vets. The payment form then picks the captions: cash has its own wording and loses the
    // practice note, and only a transfer carries the penalty clause.
    const Case cases[] = {
        {0, kCashPayment, notPayer, "zaplaceno:", "<0>", 0, true, "Zapsáno u KVL"},
        {0, kTransferPayment, notPayer, "celk. k úhradě:", "<0>", 0, true, "Zapsáno u KVL"},
        {1, kCashPayment, exempt, "přijato v hotovosti:", "Hotovost přijal:", 0, false, "<0>"},
        {1, kTransferPayment, exempt, "celk. k úhradě:", "Doklad přijal:", 4, false, "Zapsáno u KVL"},
        {1, kCardPayment, exempt, "zaplaceno:", "Doklad přijal:", 0, false, "Zapsáno u KVL"},
    };
    const InvoiceDraft base = nonPayerDraft();
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.institution).arg(c.paymentForm).toStdString());
        s().Settings.InstitutionMode = c.institution;
        InvoiceDraft d = composed(base, c.paymentForm);
        // The euro line prints only with an exchange rate; it is set here so that its caption can
        // be compared with the one of the crown amount.
        d.header.exchangeRate = 25;
        const ReportDocument doc = print(IlKind::Simple, d);
        EXPECT_EQ(IlOne(doc, "dphStatus"), c.status);
        EXPECT_EQ(IlOne(doc, "zaplacenoPopis"), c.paid);
        EXPECT_EQ(IlOne(doc, "euroPopis"), c.paid);
        EXPECT_EQ(IlOne(doc, "prijal"), c.received);
        // Looks at the first and the fourth element of the clause, one each, so 2 stands for a
        // printed clause and 0 for none.
        EXPECT_EQ(IlNamed(doc, "pokuta1").size() + IlNamed(doc, "pokuta4").size(), c.clauseLines ? 2 : 0);
        EXPECT_EQ(IlOne(doc, "osetruji") != "<0>", c.vets);
        EXPECT_EQ(IlOne(doc, "kos"), c.note);
    }
    // A VAT payer prints no status line and no signature band, whatever the mode.
    s().Settings.InstitutionMode = 1;
    const ReportDocument payer = print(IlKind::Simple, payerDraft(kCashPayment));
    EXPECT_EQ(IlOne(payer, "dphStatus") + IlOne(payer, "prijal"), "<0><0>");
}

// A non-payer's simple or breakdown invoice without lines has its column headings on its first
// page, under the title and above the summary, as an invoice with lines has.
TEST_F(InvoiceLayoutTest, AnEmptyNonPayerInvoiceHasItsHeadingsOnItsFirstPage) {
    // Built by hand and not from a visit, since the case under test is a draft whose list of
    // visits is empty.
    InvoiceDraft empty;
    empty.mode = DraftMode::Visit;
    empty.regime = kIlNonPayer;
    const InvoiceDraft d = composed(empty, kCashPayment);
    ASSERT_TRUE(d.visits.isEmpty());
    for (const IlKind kind : {IlKind::Simple, IlKind::Breakdown}) {
        SCOPED_TRACE(int(kind));
        const ReportDocument doc = print(kind, d);
        // Fatal on purpose: the first page is read right below and must exist.
        ASSERT_GE(doc.pageCount(), 1);
        QList<ReportBandKind> bands;
        for (const ReportPlacedBand& band : doc.pages[0].bands)
            bands << band.kind;
        // Only the first three bands are compared, so bands after the summary, such as the footer,
        // do not matter. A page with fewer bands gives a shorter list and fails the comparison.
        EXPECT_EQ(bands.mid(0, 3), (QList<ReportBandKind>{ReportBandKind::Title, ReportBandKind::ColumnHeader,
                                                          ReportBandKind::Summary}));
        const QStringList texts = doc.pages[0].texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("datum návštěvy")));
        EXPECT_TRUE(texts.contains(QStringLiteral("dodací list")));
        EXPECT_TRUE(texts.contains(kind == IlKind::Simple ? QStringLiteral("celkem za návštěvu")
                                                          : QStringLiteral("CELKEM")));
    }
}

// ---- Collective documents ------------------------------------------------------------------------

class CollectiveInvoiceLayoutTest : public InvoiceLayoutTest {
  protected:
    // The owner's dog twice at 10:00 and a cat at 10:00 of the same day.
    void SetUp() override {
        // Has to run first: it creates the owner that gets the cat and the dog's case that takes
        // two of the visits.
        InvoiceLayoutTest::SetUp();
        const int cat =
            AddPatient(s(), {.owner = owner, .name = "Micka", .species = "kočka", .breed = "evropská"});
        const int catCase = AddCase(s(), {.patient = cat});
        const int first = visit(kIlVisitAt, dogCase, "00000007");
        AddServiceLine(s(), {.visit = first, .name = "Vyšetření", .price = 300, .vat = 21});
        AddDrugLine(s(), {.visit = first, .name = "Amoxicilin", .count = 2, .price = 60.25, .vat = 12});
        // Added between the dog's two visits and at the same time, so neither the time nor the
        // order of adding puts the dog's visits next to each other in the printed documents.
        const int catVisit = visit(kIlVisitAt, catCase);
        AddMaterialLine(s(), {.visit = catVisit, .name = "obvaz", .price = 50, .vat = 21});
        const int again = visit(kIlVisitAt, dogCase, "00000008");
        AddServiceLine(s(), {.visit = again, .name = "Injekce", .price = 100, .vat = 12});
    }

    InvoiceDraft ownerDraft(const VatRegime& regime) {
        // The period runs from the first to the last second of the day, so the visits at 10:00 lie
        // inside it.
        auto d = BuildOwnerPeriodItems(s(), owner, {}, QDateTime(kIlIssued, QTime(0, 0)),
                                       QDateTime(kIlIssued, QTime(23, 59, 59)), 1, regime);
        EXPECT_TRUE(d);
        return composed(d.value_or(InvoiceDraft{}));
    }
};

TEST_F(CollectiveInvoiceLayoutTest, VisitLinesNameTheAnimalOfEachVisit) {
    const InvoiceDraft d = ownerDraft(kIlPayer);
    const QStringList animals{"pes labrador Rex, RFID: 203", "pes labrador Rex, RFID: 203",
                              "kočka evropská Micka"};
    ReportDocument doc = print(IlKind::Simple, d);
    EXPECT_EQ(IlOne(doc, "pacient"), "<0>");
    EXPECT_EQ(IlNamed(doc, "LPacient"), animals);
    // The delivery notes show which visit is which: the dog's two come together and the cat's,
    // which has none, comes last.
    EXPECT_EQ(IlNamed(doc, "dodak"), (QStringList{"00000007", "00000008", ""}));
    // The list goes by element and not by visit: first the standard rate of the three visits, then
    // the reduced rate of those that have one. The dog's first visit is 300,00 and 120,50, its
    // second 0,00 and 100,00; the cat's has only 50,00.
    EXPECT_EQ(IlNamed(doc, "zaklad") + IlNamed(doc, "zaklad1"),
              (QStringList{"300,00", "0,00", "50,00", "120,50", "100,00"}));
    doc = print(IlKind::Breakdown, ownerDraft(kIlNonPayer));
    EXPECT_EQ(IlNamed(doc, "LPacient"), animals);
    EXPECT_EQ(IlNamed(doc, "zaklad"), (QStringList{"420,50", "100,00", "50,00"}));
}

// Layout 0 groups the grid rows by date and animal; a VAT payer's groups name the case of the case
// card while the card is shown.
TEST_F(CollectiveInvoiceLayoutTest, DetailedGroupsByDateAndAnimal) {
    const InvoiceDraft d = ownerDraft(kIlPayer);
    ReportDocument doc = print(IlKind::Detailed, d, {.caseCardShown = true});
    // Three visits make two groups, because the dog's two share both time and animal. The names
    // "Datum" and "Lpacient" differ in case from "datum" and "LPacient" of the visit lines, and
    // the lookup is case-sensitive.
    EXPECT_EQ(IlNamed(doc, "Datum"), (QStringList{"02.03.2026 10:00", "02.03.2026 10:00"}));
    EXPECT_EQ(IlNamed(doc, "Lpacient"), (QStringList{"pes labrador Rex ,RFID:203", "kočka evropská Micka"}));
    // The cat's group shows the dog's diagnosis as well: the text comes from the session's current
    // case and not from the case of the group.
    EXPECT_EQ(IlNamed(doc, "Ldg"), (QStringList{"Dg.: otitis", "Dg.: otitis"}));
    // Inside the dog's group the rows of both visits are merged with procedures before drugs, so
    // "Injekce" of the second visit stands before "Amoxicilin" of the first.
    EXPECT_EQ(IlNamed(doc, "nazev"), (QStringList{"Vyšetření", "Injekce", "Amoxicilin", "obvaz"}));
    // With the card hidden a payer's groups keep the element but leave it blank; a non-payer's
    // layout, checked below, does not have it.
    EXPECT_EQ(IlNamed(print(IlKind::Detailed, d), "Ldg"), (QStringList{"", ""}));
    doc = print(IlKind::Detailed, ownerDraft(kIlNonPayer), {.caseCardShown = true});
    EXPECT_EQ(IlNamed(doc, "Lpacient").size(), 2);
    EXPECT_EQ(IlOne(doc, "Ldg"), "<0>");
}

// ---- The item list "Soupis" ----------------------------------------------------------------------

TEST_F(InvoiceLayoutTest, ItemListOfADocument) {
    // Institution mode would give a non-payer's full document its signature band, so the checks
    // below show that the item list omits the band even then.
    s().Settings.InstitutionMode = 1;
    const InvoiceDraft d = payerDraft();
    ReportDocument doc = print(IlKind::Detailed, d, {.FullDocument = false});
    EXPECT_EQ(IlOne(doc, "cislo"), "F26000012");
    EXPECT_EQ(IlOne(doc, "dodavatel"),
              "Dodavatel:Veterina Brno, Dlouhá 1, areál B 602 00 Brno, IČ: 12345678");
    // Takes the name and address from the payer lines and stops before the company id and the
    // phones; the text ends with a comma and a space.
    EXPECT_EQ(IlOne(doc, "odberatel"), "Odběratel:Jan Novák, Dlouhá 12, 602 00  Brno, ");
    EXPECT_EQ(IlOne(doc, "pacient"), "Pacient: pes, labrador, Rex, fena, RFID: 203");
    EXPECT_EQ(IlNamed(doc, "nazev").size(), 6);
    EXPECT_EQ(IlOne(doc, "vystavil") + " " + IlOne(doc, "vs") + " " + IlOne(doc, "celkem"),
              "Vystavil: Eva Malá 26000012 855,66");
    for (const char* absent : {"nadpis", "firma", "majitel1", "dane11", "forma", "euroVeta", "prijal"})
        EXPECT_EQ(IlOne(doc, absent), "<0>") << absent;

    // Composed again to turn the cash draft into a transfer, so the total stays at 730,50 without
    // cash rounding. The forced collective variant replaces the one patient line with a group
    // line.
    doc = print(IlKind::Detailed, composed(nonPayerDraft()), {.FullDocument = false},
                InvoiceLayoutVariant{false, true});
    EXPECT_EQ(IlOne(doc, "pacient") + IlOne(doc, "vs") + IlOne(doc, "prijal") + IlOne(doc, "dphStatus"),
              "<0><0><0><0>");
    EXPECT_EQ(IlNamed(doc, "Lpacient").size(), 1);
    EXPECT_EQ(IlOne(doc, "celkem"), "730,50");
}

// ---- Stamp and footer ----------------------------------------------------------------------------

TEST_F(InvoiceLayoutTest, StampPresentAbsentAndNotRequested) {
    const InvoiceDraft d = payerDraft();
    // Collects the size of each picture on all pages, so an empty list means no stamp and a single
    // entry means it was printed once.
    auto stamps = [&](bool requested) {
        const ReportDocument doc = print(IlKind::Simple, d, {.StampOnPrint = requested});
        QList<QSizeF> sizes;
        for (const ReportPage& page : doc.pages)
            for (const ReportElement& e : page.elements)
                if (e.kind == ReportElement::Kind::Picture)
                    sizes << e.rect.size();
        return sizes;
    };
    // The option is on but there is no picture file yet: the document prints without a stamp, and
    // the last check of the test confirms that the user gets no message about it.
    EXPECT_TRUE(stamps(true).isEmpty());
    // QImage::save does not create folders, so the one for the stamp has to exist first.
    ASSERT_TRUE(QDir().mkpath(s().paths.templatesFolder()));
    QImage stamp(40, 20, QImage::Format_RGB32);
    stamp.fill(Qt::blue);
    ASSERT_TRUE(stamp.save(StampPicturePath(s().paths), "JPG"));
    // The expected size is that of the element, 53 x 21, and not the 40 x 20 pixels of the image.
    EXPECT_EQ(stamps(true), (QList<QSizeF>{{53, 21}}));
    EXPECT_TRUE(stamps(false).isEmpty());
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST_F(InvoiceLayoutTest, TheFooterFollowsTheImprintSwitch) {
    const InvoiceDraft d = payerDraft();
    ReportDocument doc = print(IlKind::Breakdown, d);
    EXPECT_EQ(IlOne(doc, "tiraz") + " / " + IlOne(doc, "strana"), "Karmo 2026 / Strana: 1");
    s().Workstation.PrintImprintOnReceipt = false;
    doc = print(IlKind::Breakdown, d);
    // The one switch governs both elements: with the imprint off, the page number goes too.
    EXPECT_EQ(IlOne(doc, "tiraz") + IlOne(doc, "strana"), "<0><0>");
}

}  // namespace
}  // namespace karmo
