#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QImage>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/report/preview_form.h"
#include "core/report/stamp.h"
#include "core/routines/numbering.h"
#include "core/routines/routines.h"
#include "invoicing/delivery_notes.h"
#include "invoicing/document_composer.h"
#include "invoicing/document_posting.h"
#include "invoicing/draft_builders.h"
#include "invoicing/invoice_reprints.h"
#include "invoicing/payment_rules.h"
#include "invoicing/tests/composer_test_support.h"
#include "invoicing/windows.h"

namespace karmo {
namespace {

using testing::AddCase;
using testing::AddDocument;
using testing::AddDrugLine;
using testing::AddOwner;
using testing::AddPatient;
using testing::AddServiceLine;
using testing::AddUser;
using testing::AddVisit;

const VatRegime kRpPayer{true, 12, 21};
const QDate kRpIssued(2026, 3, 15);

struct RpMember {
    bool vatPayer;
    bool detailed;
    bool period;
    const char* name;
};
const RpMember kRpMembers[] = {
    {true, true, false, "TfrepFakDPH0C"}, {true, false, false, "TfrepFakDPH1C"},
    {true, true, true, "TfrepFakDPH0CS"}, {true, false, true, "TfrepFakDPH1CS"},
    {false, true, false, "TfrepFak0C"},   {false, false, false, "TfrepFak1C"},
    {false, true, true, "TfrepFak0CS"},   {false, false, true, "TfrepFak1cS"},
};

// The texts of the elements of that name in print order, on one page (1-based) or on all (0).
QStringList RpNamed(const ReportDocument& doc, const QString& name, int page = 0) {
    QStringList texts;
    for (int p = 0; p < doc.pageCount(); ++p) {
        if (page != 0 && p + 1 != page)
            continue;
        for (const ReportElement& e : doc.pages.at(p).elements)
            if (e.name == name)
                texts << e.text;
    }
    return texts;
}

// The text of the one element of that name; "<0>" when there is none, "<n>" when there are n.
QString RpOne(const ReportDocument& doc, const QString& name, int page = 0) {
    const QStringList texts = RpNamed(doc, name, page);
    return texts.size() == 1 ? texts.first() : QStringLiteral("<%1>").arg(texts.size());
}

// The practice of the composer's tests with the two visits of its dog's case posted as one invoice:
// at 12 % a drug (100) of the first visit, at 21 % its examination (1000) and bandage (200) and the
// second visit's treatment (500). The journal stores bases 100 and 1700, VAT 12 and 357.
class InvoiceReprintTest : public ::testing::Test, protected testing::ComposerPractice {
  protected:
    InvoiceReprintTest() {
        s.CurrentUser.PracticeName = "Veterina Brno";
        s.CurrentUser.BankAccount = "19-2000145399/0800";
        s.ReportImprint = "Karmo 2026";
        s.Workstation.PrintImprintOnReceipt = true;
        s.VatSettings.ReducedRateText = "snížená sazba - ";
        s.VatSettings.StandardRateText = "základní sazba - ";
        vet = value("SELECT jmeno FROM users WHERE id = :id", s.CurrentUser.UserId).toString();
    }

    // Posts the draft as the composer does, issued and supplied on `issued`; `number` replaces the
    // number the payment form proposes.
    QString post(std::optional<InvoiceDraft> built, int paymentForm = kTransferPayment,
                 const QDate& issued = kRpIssued, const QString& number = {}, int ownerId = 0) {
        EXPECT_TRUE(built && LoadNextDocumentNumbers(s));
        InvoiceDraft d = built.value_or(InvoiceDraft{});
        d.header.issued = issued;
        d.header.issuedTime = QTime(10, 30);
        d.header.taxableSupply = issued;
        ChoosePaymentForm(s, d, paymentForm);
        if (!number.isEmpty())
            d.header.number = number;
        d = ApplyPaymentRules(s, d, false);
        const DocumentPostingResult posted = PostDocument(
            s, {.draft = d, .ownerId = ownerId ? ownerId : owner, .patientId = patient, .opened = d.header});
        EXPECT_TRUE(posted.posted()) << ui().lastMessage().toStdString();
        return posted.number;
    }
    QString postCase(int paymentForm = kTransferPayment, const QString& number = {}) {
        return post(BuildCaseItems(s, caseId, {}, 1, kRpPayer), paymentForm, kRpIssued, number);
    }

    // Sets columns of the stored journal row (a statement without values, written by the test).
    void stored(const QString& number, const QString& assignments) {
        exec(QStringLiteral("UPDATE uhrady SET %1 WHERE doklad = '%2'").arg(assignments, number));
    }

    // The document under another number: its journal row, visits and lines.
    void renumber(const QString& from, const QString& to) {
        for (const char* table : {"uhrady", "navsteva", "vykony", "leky", "pzt"})
            exec(QStringLiteral("UPDATE %1 SET doklad = '%2' WHERE doklad = '%3'").arg(table, to, from));
    }

    std::optional<ReportDocument> reprint(const RpMember& m, const QString& number, bool stamp = false,
                                          const QDate& from = {2026, 3, 1}, const QDate& to = kRpIssued) {
        return MakeInvoiceReprint(s, {.docNumber = number,
                                      .period = m.period,
                                      .from = from,
                                      .to = to,
                                      .vatPayer = m.vatPayer,
                                      .detailed = m.detailed,
                                      .stamp = stamp,
                                      .caseIdentOnDocuments = caseIdent})
            ->document();
    }
    ReportDocument page(const RpMember& m, const QString& number) {
        const auto doc = reprint(m, number);
        EXPECT_TRUE(doc && doc->pageCount() > 0) << m.name;
        return doc.value_or(ReportDocument{});
    }

    QString vet;
    bool caseIdent = false;
};

const RpMember& RpByName(const char* name) {
    for (const RpMember& m : kRpMembers)
        if (QLatin1String(m.name) == QLatin1String(name))
            return m;
    return kRpMembers[0];
}

// ---- What is printed at all ---------------------------------------------------------------------

// A number the journal does not hold is told and gives no page; a period without invoices gives no
// page and no message. The request names each member.
TEST_F(InvoiceReprintTest, ANumberNotInTheJournalAndAnEmptyPeriodPrintNothing) {
    AddDocument(s, {.number = "S26000001", .kind = "S", .issued = QDateTime(QDate(2026, 3, 2), QTime(9, 0))});
    for (const RpMember& m : kRpMembers) {
        SCOPED_TRACE(m.name);
        ui().messages.clear();
        EXPECT_EQ(MakeInvoiceReprint(s, {.period = m.period, .vatPayer = m.vatPayer, .detailed = m.detailed})
                      ->name(),
                  m.name);
        const auto doc = reprint(m, "F99999999");
        if (m.period) {
            ASSERT_TRUE(doc);
            EXPECT_EQ(doc->pageCount(), 0);
            EXPECT_TRUE(ui().messages.isEmpty());
        } else {
            EXPECT_FALSE(doc);
            EXPECT_EQ(ui().messageTexts(), QStringList{"Doklad nenalezen. Byl smazán."});
        }
    }
}

// A statement that fails is reported and no page is printed.
TEST_F(InvoiceReprintTest, AFailedVisitStatementGivesNoPage) {
    const QString number = postCase();
    // The column goes, and with it the indexes that hold it.
    for (const Row& index :
         rows("SELECT TRIM(s.RDB$INDEX_NAME) FROM RDB$INDEX_SEGMENTS s JOIN RDB$INDICES i "
              "ON i.RDB$INDEX_NAME = s.RDB$INDEX_NAME WHERE i.RDB$RELATION_NAME = 'NAVSTEVA' "
              "AND s.RDB$FIELD_NAME = 'DODAK'"))
        exec("DROP INDEX " + index.value(0).toString());
    exec("ALTER TABLE navsteva DROP dodak");
    for (const RpMember& m : kRpMembers) {
        SCOPED_TRACE(m.name);
        ui().messages.clear();
        EXPECT_FALSE(reprint(m, number));
        EXPECT_EQ(ui().messages.size(), 1);
    }
}

// The list of issued documents opens a reprint through its window: previewed when there is a page,
// nothing shown otherwise.
TEST_F(InvoiceReprintTest, OpenedThroughItsWindow) {
    main.registry.addRegistered();
    const QString number = postCase();
    std::optional<ReportDocument> shown;
    ui().modalRuns.push_back([&](QDialog& dialog) {
        if (auto* preview = qobject_cast<TPrevForm*>(&dialog))
            shown = preview->document();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(c.windows.open(invoicing::StoredInvoiceReprint, c, {.docNumber = number, .vatPayer = true}));
    ASSERT_TRUE(shown);
    EXPECT_EQ(RpOne(*shown, "cislo"), number);
    EXPECT_FALSE(c.windows.open(invoicing::StoredInvoiceReprint, c, {.docNumber = "F99999999"}));
    EXPECT_FALSE(c.windows.open(invoicing::StoredInvoiceReprint, c,
                                {.period = true, .from = {2026, 4, 1}, .to = {2026, 4, 30}}));
    EXPECT_EQ(ui().modalRuns.size(), 0u);
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

// ---- The head and the summary's texts -----------------------------------------------------------

TEST_F(InvoiceReprintTest, TitlesVariableSymbolAndTheTextsOfThePaymentForm) {
    const QString number = postCase();
    exec("UPDATE uhrady SET pid = '2026/17'");
    struct Case {
        const char* member;
        int receiptTitle;
        int institution;
        const char* forma;
        const char* doklad;
        bool caseIdent;
        const char* title;
        const char* vs;
        bool vsBold;
        const char* paidCaption;
        const char* dueCaption;
        bool bank;
        const char* status;  // the non-payer's sentence; "<0>" for a VAT payer
    };
    const Case cases[] = {
        {"TfrepFakDPH0C", 0, 0, "převodem", "F26000001", false,
         "Faktura za veterinární ošetření (daňový doklad)", "26000001", true, "celk. k úhradě",
         "Datum splatnosti:", true, "<0>"},
        {"TfrepFakDPH1C", 1, 0, "hotově", "H26000002", true,
         "Platební výměr za veterinární ošetření (daňový doklad) k případu: 2026/17", "26000002", false,
         "zaplaceno", "Datum přijetí platby:", false, "<0>"},
        {"TfrepFakDPH0C", 0, 1, "převodem", "F6712345678", false,
         "Podklad pro fakturaci (neslouží jako daňový doklad)", "6712345678", true, "celk. k úhradě",
         "Datum splatnosti:", true, "<0>"},
        {"TfrepFak0C", 0, 1, "kartou", "K6700000003", false,
         "Faktura za veterinární ošetření (daňový doklad)", "6700000003", false, "zaplaceno",
         "Datum přijetí platby:", true,
         "Osvobozeno od DPH §57 Zák.č.235/2004Sb. Datum zdaň.plnění je shodné s datem vystavení."},
        {"TfrepFak1C", 1, 0, "převodem", "F26000004", false,
         "Platební výměr za veterinární ošetření (daňový doklad)", "26000004", true, "celk. k úhradě",
         "Datum splatnosti:", true, "Poskytovatel služeb neni plátce DPH"},
        // A period never names the case.
        {"TfrepFakDPH0CS", 0, 0, "převodem", "F26000005", true,
         "Faktura za veterinární ošetření (daňový doklad)", "26000005", true, "celk. k úhradě",
         "Datum splatnosti:", true, "<0>"},
    };
    QString current = number;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.member);
        s.Settings.ReceiptTitle = k.receiptTitle;
        s.Settings.InstitutionMode = k.institution;
        caseIdent = k.caseIdent;
        renumber(current, k.doklad);
        stored(k.doklad, QStringLiteral("forma = '%1'").arg(k.forma));
        current = k.doklad;
        const RpMember& m = RpByName(k.member);
        const ReportDocument doc = page(m, current);
        EXPECT_EQ(RpOne(doc, "nadpis"), k.title);
        EXPECT_EQ(RpOne(doc, "cislo"), k.doklad);
        EXPECT_EQ(RpOne(doc, "forma"), k.forma);
        EXPECT_EQ(RpOne(doc, "Lvs"), k.vs);
        const ReportElement* vs = doc.find("Lvs");
        ASSERT_TRUE(vs);
        EXPECT_EQ(vs->font.bold, k.vsBold);
        EXPECT_EQ(RpOne(doc, "zaplacenoPopis"), k.paidCaption);
        EXPECT_EQ(RpOne(doc, "datum2Popis"), k.dueCaption);
        EXPECT_EQ(RpNamed(doc, "banka").size(), k.bank ? 1 : 0);
        EXPECT_EQ(RpOne(doc, "dphStatus"), k.status);
        EXPECT_EQ(RpOne(doc, "datum1"), "15.3.2026");
        // Only a VAT payer prints the supply date and the recap.
        EXPECT_EQ(RpNamed(doc, "datum3").size(), m.vatPayer ? 1 : 0);
        EXPECT_EQ(RpNamed(doc, "dane43").size(), m.vatPayer ? 1 : 0);
        EXPECT_EQ(RpOne(doc, "vystavil"), "Doklad vystavil: " + vet);
        // An institution names no vets.
        EXPECT_EQ(RpOne(doc, "uzivatel"), k.institution ? QString() : "Ošetřující lékař: " + vet);
    }
}

// The payment values and dates of every member stand in one column, each on its own line beside its
// caption, and each caption ends clearly before it (a caption almost touching its value reads as
// one word).
TEST_F(InvoiceReprintTest, SummaryValuesStandInOneColumnClearOfTheirCaptions) {
    const double gap = 2;
    const QString number = postCase();
    for (const char* forma : {"převodem", "hotově"}) {
        stored(number, QStringLiteral("forma = '%1'").arg(forma));
        for (const RpMember& m : kRpMembers) {
            const ReportDocument doc = page(m, number);
            QStringList names{"forma", "Lvs", "datum1", "datum2"};
            if (m.vatPayer)
                names << "datum3";
            const ReportElement* first = doc.find(names.first());
            ASSERT_TRUE(first) << m.name;
            double above = first->rect.top() - 1;
            for (const QString& name : names) {
                SCOPED_TRACE(::testing::Message() << m.name << " " << forma << " " << name.toStdString());
                const ReportElement* caption = doc.find(name + "Popis");
                const ReportElement* value = doc.find(name);
                ASSERT_TRUE(caption && value);
                EXPECT_DOUBLE_EQ(value->rect.left(), first->rect.left());
                EXPECT_GE(value->rect.left() - caption->rect.left(),
                          ReportTextWidth(caption->text, caption->font) + gap);
                EXPECT_DOUBLE_EQ(value->rect.top(), caption->rect.top());
                EXPECT_GT(value->rect.top(), above);
                above = value->rect.top();
            }
        }
    }
}

// The recap prints the split the journal stored, whatever the lines hold now; the amounts are the
// stored ones in each member's format, the advance and the euro lines only when there are any.
TEST_F(InvoiceReprintTest, TheStoredSplitAndAmountsInEachMembersFormat) {
    const QString number = postCase();
    exec("UPDATE vykony SET celkem = 1, dph = 0");
    exec("UPDATE leky SET celkem = 1, dph = 21");
    const QStringList single{" nulová (0%)",    "    0,00 ", "    0,00 ", "    0,00 ",
                             " snížená (12%)",  "  100,00 ", "   12,00 ", "  112,00 ",
                             " základní (21%)", " 1700,00 ", "  357,00 ", " 2057,00 ",
                             " celkem",         " 1800,00 ", "  369,00 ", " 2169,00 "};
    auto recap = [](const ReportDocument& doc) {
        QStringList texts;
        for (int r = 1; r <= 4; ++r) {
            texts << RpOne(doc, QStringLiteral("dane%1").arg(r));
            for (int c = 1; c <= 3; ++c)
                texts << RpOne(doc, QStringLiteral("dane%1%2").arg(r).arg(c));
        }
        return texts;
    };
    EXPECT_EQ(recap(page(RpByName("TfrepFakDPH0C"), number)), single);
    EXPECT_EQ(recap(page(RpByName("TfrepFakDPH1C"), number)), single);
    QStringList period = single;
    for (int i : {0, 4, 8, 12})
        period[i] = period[i].mid(1);
    period[15] = " 2169,00";
    EXPECT_EQ(recap(page(RpByName("TfrepFakDPH1CS"), number)), period);

    // Without an advance and a euro rate neither prints.
    ReportDocument doc = page(RpByName("TfrepFakDPH0C"), number);
    EXPECT_EQ(RpOne(doc, "kuhrade"), "  2169,00 ");
    for (const char* absent : {"zezalohy", "doplatek", "euroVeta", "eura", "euroZnak"})
        EXPECT_EQ(RpOne(doc, absent), "<0>") << absent;

    stored(number, "zaloha = 1000, kuhrade = 1234.56, uhrada = 1000, halire = 0.4, kurs = 25.5");
    struct Case {
        const char* member;
        const char* halire;
        const char* money;  // kuhrade, and the advance and paid amount alike
    };
    const Case cases[] = {
        {"TfrepFakDPH0C", "     0,40 ", "  1234,56 "}, {"TfrepFakDPH1C", "     0,40 ", "  1234,56 "},
        {"TfrepFakDPH0CS", "0,4 ", " 1234,56 "},       {"TfrepFak0C", "0,4 ", "  1234,56 "},
        {"TfrepFak1C", "     0,40 ", "  1234,56 "},    {"TfrepFak1cS", "0,4 ", " 1234,56 "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.member);
        doc = page(RpByName(k.member), number);
        const bool period = RpByName(k.member).period;
        EXPECT_EQ(RpOne(doc, "halire"), k.halire);
        EXPECT_EQ(RpOne(doc, "kuhrade"), k.money);
        EXPECT_EQ(RpOne(doc, "zezalohy"), period ? " 1000,00 " : "  1000,00 ");
        EXPECT_EQ(RpOne(doc, "zaplaceno"), period ? " 1000,00 " : "  1000,00 ");
        EXPECT_EQ(RpOne(doc, "doplatek"), "  234,60 ");
        EXPECT_EQ(RpOne(doc, "euroVeta"),
                  "Doklad bude uhrazen v měně Euro kursovým přepočtem   25,500 Kč/1 Euro.");
        EXPECT_EQ(RpOne(doc, "euroPopis") + RpOne(doc, "euroZnak") + RpOne(doc, "eura"),
                  "celk. k úhradě€    39,22 ");
    }
}

// ---- The lines ------------------------------------------------------------------------------------

// The detailed layouts list each visit's billed lines under it: services, drugs, materials, each in
// the order they were booked; a prescription never, and a line whose visit does not carry the
// number under no visit.
TEST_F(InvoiceReprintTest, ItemLinesUnderTheirVisits) {
    AddDrugLine(s, {.visit = first, .name = "Rimadyl", .price = 300, .vat = 12, .prescribed = true});
    AddServiceLine(s, {.visit = first, .name = "odběr krve", .price = 99.99, .vat = 21});
    exec(QStringLiteral("UPDATE pacient SET rfid = '203' WHERE id = %1").arg(patient));
    const QString number = postCase();
    const int stray = AddVisit(s, {.caseId = caseId, .at = QDateTime(QDate(2026, 3, 4), QTime(9, 0))});
    AddServiceLine(s, {.visit = stray, .name = "zbloudilá", .price = 10, .document = number});

    auto sequence = [](const ReportDocument& doc) {
        QStringList out;
        for (const ReportPage& p : doc.pages)
            for (const ReportElement& e : p.elements)
                if (e.name == "datum" || e.name == "pacient" || e.name == "nazev")
                    out << e.text;
        return out;
    };
    const QStringList expected{"2.3.2026 9:00:00", "pes bígl Bety, RFID: 203", "vyšetření",
                               "odběr krve",       "Amoxicilin tbl.",          "obvaz",
                               "3.3.2026 9:00:00", "pes bígl Bety, RFID: 203", "ošetření"};
    const ReportDocument payer = page(RpByName("TfrepFakDPH0C"), number);
    EXPECT_EQ(sequence(payer), expected);
    // The total with VAT from the base and rate as printed.
    EXPECT_EQ(RpNamed(payer, "sDPH"), (QStringList{"1210,00", "120,99", "112,00", "242,00", "605,00"}));
    EXPECT_EQ(RpNamed(payer, "sazba"), (QStringList{"21", "21", "12", "21", "21"}));

    const ReportDocument nonPayer = page(RpByName("TfrepFak0C"), number);
    EXPECT_EQ(sequence(nonPayer), expected);
    EXPECT_EQ(RpNamed(nonPayer, "sazba").size() + RpNamed(nonPayer, "sDPH").size(), 0);
    EXPECT_EQ(RpNamed(nonPayer, "castka"), (QStringList{"1000,00", "99,99", "100,00", "200,00", "500,00"}));
    // Every line the number carries counts, whatever its rate.
    EXPECT_EQ(RpOne(nonPayer, "celkem"), " 1909,99");

    // The period member prints the same lines under the same visits.
    EXPECT_EQ(sequence(page(RpByName("TfrepFak0CS"), number)), expected);
}

// A VAT payer's simple layouts: per visit a line per rate by the document's rates, in the order its
// supply date gives, the second only when it holds something. A non-payer's: every visit that
// carries the number with its total.
TEST_F(InvoiceReprintTest, SimpleLinesByTheDocumentsRatesAndSupplyDate) {
    const QString number = postCase();
    struct Case {
        const char* supply;
        QStringList captions;  // first lines, then second lines
        QStringList amounts;
    };
    const Case cases[] = {
        {"2004-04-30",
         {"veterinární služby - 12% DPH", "veterinární služby - 12% DPH",
          "ostatní doplňkové prodeje - 21% DPH", "ostatní doplňkové prodeje - 21% DPH"},
         {"  100,00", "    0,00", " 1200,00", "  500,00"}},
        {"2004-05-01",
         {"základní sazba - 21% DPH", "základní sazba - 21% DPH", "snížená sazba - 12% DPH"},
         {" 1200,00", "  500,00", "  100,00"}},
    };
    for (const RpMember* m : {&RpByName("TfrepFakDPH1C"), &RpByName("TfrepFakDPH1CS")}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(m->name) + " " + k.supply);
            stored(number, QStringLiteral("datum3 = '%1'").arg(k.supply));
            const ReportDocument doc = page(*m, number);
            EXPECT_EQ(RpNamed(doc, "sazba") + RpNamed(doc, "sazba1"), k.captions);
            EXPECT_EQ(RpNamed(doc, "zaklad") + RpNamed(doc, "zaklad1"), k.amounts);
            EXPECT_EQ(RpNamed(doc, "datum"), (QStringList{"2.3.2026 9:00:00", "3.3.2026 9:00:00"}));
        }
    }

    // A visit without a total is listed too; only visits with a total name their vet.
    const int other = AddUser(s, {.name = "MVDr. Černá"});
    AddVisit(s, {.caseId = caseId,
                 .at = QDateTime(QDate(2026, 3, 4), QTime(9, 0)),
                 .user = other,
                 .document = number});
    exec("UPDATE navsteva SET dodak = '00000007' WHERE c_celkem = 500");
    for (const char* name : {"TfrepFak1C", "TfrepFak1cS"}) {
        SCOPED_TRACE(name);
        const ReportDocument doc = page(RpByName(name), number);
        EXPECT_EQ(RpNamed(doc, "zaklad"), (QStringList{"1300,00", "500,00", "0,00"}));
        EXPECT_EQ(RpNamed(doc, "dodak"), (QStringList{"", "00000007", ""}));
        EXPECT_EQ(RpOne(doc, "celkem"), " 1800,00");
        EXPECT_EQ(RpOne(doc, "uzivatel"), "Ošetřující lékař: " + vet);
    }
    exec("UPDATE navsteva SET c_celkem = 10 WHERE c_celkem = 0");
    EXPECT_EQ(RpOne(page(RpByName("TfrepFak1C"), number), "uzivatel"),
              "Ošetřující lékař: " + vet + ", MVDr. Černá");
}

// ---- The payer --------------------------------------------------------------------------------------

// One phone line for the client wherever a document shows it: the reprint, the stored document
// opened again, the delivery note and the payer block of an owner taken from the session.
TEST_F(InvoiceReprintTest, ThePhoneLineOfTheClient) {
    struct Case {
        const char *tel1, *tel2, *fax, *line;
    };
    const Case cases[] = {
        {"777", "602", "", "tel.:777, 602"},
        {"777", "", "", "tel.:777"},
        {"", "602", "543", "tel.:602, fax: 543"},
        {"777", "602", "543", "tel.:777, 602, fax: 543"},
        {"", "", "543", "fax: 543"},
        {"", "", "", ""},
    };
    const QString number = postCase();
    // Printed only where the practice wants it.
    exec(QStringLiteral("UPDATE majitel SET tel1 = '777', fax = '543' WHERE id = %1").arg(owner));
    EXPECT_EQ(RpOne(page(RpByName("TfrepFakDPH0C"), number), "majitel6"), "");
    s.Settings.ConfigBits = 1u << 5;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        ASSERT_TRUE(db().execute(Sql("UPDATE majitel SET tel1 = :t1, tel2 = :t2, fax = :fax WHERE id = :id")
                                     .bind("t1", k.tel1)
                                     .bind("t2", k.tel2)
                                     .bind("fax", k.fax)
                                     .bind("id", owner)));
        EXPECT_EQ(PayerPhoneLine(OwnerPhoneText(k.tel1, k.tel2, k.fax)), k.line);
        EXPECT_EQ(RpOne(page(RpByName("TfrepFakDPH0C"), number), "majitel6"), k.line);
        const auto stored = DocumentComposition::open(s, visitRequest(first, number));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->draft().payerLines[5], k.line);
        tmajitel current;
        current.Surname = QStringLiteral("Dvořák");
        current.Phones = OwnerPhoneText(k.tel1, k.tel2, k.fax);
        EXPECT_EQ(OwnerPayerLines(current)[5], k.line);
        EXPECT_EQ(DeliveryNoteCustomerLines(current).value(5), k.line);
    }
}

// A state-paid document prints the administration's four lines; a payer since deleted says so.
TEST_F(InvoiceReprintTest, StatePayerAndDeletedPayer) {
    const QString number = postCase();
    setAdministration(7, {"KVS Praha", "Na Kocínce 1", "160 00 Praha 6", "IČ: 00018562"});
    stored(number, "platistat = '1', platce = 7");
    s.Settings.ConfigBits = 1u << 5;
    ReportDocument doc = page(RpByName("TfrepFak1C"), number);
    QStringList lines;
    for (int n = 1; n <= 6; ++n)
        lines << RpOne(doc, QStringLiteral("majitel%1").arg(n));
    EXPECT_EQ(lines, (QStringList{"KVS Praha", "Na Kocínce 1", "160 00 Praha 6", "IČ: 00018562", "", ""}));
    exec("DELETE FROM ovs WHERE id = 7");
    doc = page(RpByName("TfrepFakDPH0CS"), number);
    EXPECT_EQ(RpOne(doc, "majitel1") + "|" + RpOne(doc, "majitel2"),
              "fakturační adresa veterinární správy byla smazána!|");
}

// ---- A period ---------------------------------------------------------------------------------------

// Every invoice of the period in the order of the numbers, each from a new page with its own client
// and its own euro lines; one issued on the last day is in, one the day after and a receipt are not.
TEST_F(InvoiceReprintTest, APeriodOfSeveralInvoices) {
    const QString early = postCase();  // issued on the last day, 15.3.
    const int other = AddOwner(s, {.surname = "Horák", .firstName = "Karel"});
    const int cat = AddPatient(s, {.owner = other, .name = "Micka", .species = "kočka"});
    const int catCase = AddCase(s, {.patient = cat});
    auto catVisit = [&](int day) {
        const int v = AddVisit(s, {.caseId = catCase,
                                   .at = QDateTime(QDate(2026, 3, day), QTime(8, 0)),
                                   .services = 400,
                                   .total = 400});
        AddServiceLine(s, {.visit = v, .name = "kastrace", .price = 400, .vat = 21});
        return v;
    };
    const QString later =
        post(BuildVisitItems(s, catVisit(1), 1, kRpPayer), kCashPayment, QDate(2026, 3, 1), {}, other);
    stored(later, "kurs = 25");
    post(BuildVisitItems(s, catVisit(16), 1, kRpPayer), kCashPayment, QDate(2026, 3, 16), {}, other);
    AddDocument(s,
                {.number = "S26000009", .kind = "S", .issued = QDateTime(QDate(2026, 3, 10), QTime(9, 0))});
    ASSERT_TRUE(early < later);

    for (const RpMember& m : kRpMembers) {
        if (!m.period)
            continue;
        SCOPED_TRACE(m.name);
        const auto doc = reprint(m, {}, false, QDate(2026, 3, 1), kRpIssued);
        ASSERT_TRUE(doc);
        ASSERT_EQ(doc->pageCount(), 2);
        EXPECT_EQ(RpOne(*doc, "cislo", 1) + " " + RpOne(*doc, "cislo", 2), early + " " + later);
        EXPECT_EQ(RpOne(*doc, "majitel1", 1) + ", " + RpOne(*doc, "majitel1", 2), "Petr Dvořák, Karel Horák");
        EXPECT_EQ(RpNamed(*doc, "euroVeta", 1).size(), 0);
        EXPECT_EQ(RpOne(*doc, "euroVeta", 2),
                  "Doklad byl uhrazen v měně Euro kursovým přepočtem   25,000 Kč/1 Euro.");
        // No page footer; a dot closes the print.
        EXPECT_EQ(RpNamed(*doc, "tiraz").size() + RpNamed(*doc, "strana").size(), 0);
        EXPECT_EQ(doc->pages.last().texts().last(), ".");
    }
}

// ---- Stamp and footer -------------------------------------------------------------------------------

TEST_F(InvoiceReprintTest, StampByRequestAndFooterByTheImprintSwitch) {
    const QString number = postCase();
    auto stamps = [&](const RpMember& m, bool requested) {
        const auto doc = reprint(m, number, requested);
        int count = 0;
        for (const ReportPage& p : doc.value_or(ReportDocument{}).pages)
            for (const ReportElement& e : p.elements)
                count += e.kind == ReportElement::Kind::Picture;
        return count;
    };
    const RpMember& single = RpByName("TfrepFak1C");
    const RpMember& period = RpByName("TfrepFakDPH0CS");
    // Requested but missing: no picture and no message.
    EXPECT_EQ(stamps(single, true), 0);
    ASSERT_TRUE(QDir().mkpath(s.paths.templatesFolder()));
    QImage stamp(40, 20, QImage::Format_RGB32);
    stamp.fill(Qt::blue);
    ASSERT_TRUE(stamp.save(StampPicturePath(s.paths), "JPG"));
    EXPECT_EQ(stamps(single, true), 1);
    EXPECT_EQ(stamps(period, true), 1);
    EXPECT_EQ(stamps(single, false), 0);
    EXPECT_TRUE(ui().messages.isEmpty());

    ReportDocument doc = page(single, number);
    EXPECT_EQ(RpOne(doc, "tiraz") + " / " + RpOne(doc, "strana"), "Karmo 2026 / Strana: 1");
    s.Workstation.PrintImprintOnReceipt = false;
    doc = page(single, number);
    EXPECT_EQ(RpOne(doc, "tiraz") + RpOne(doc, "strana"), "<0><0>");
}

}  // namespace
}  // namespace karmo
