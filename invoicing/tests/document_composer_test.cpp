/*
 * Runs the billing composer against a small practice in a test database and compares the drafts it
 * builds with exact numbers, dates and printed texts. The fixture tests send a request through
 * DocumentComposition::open, which either gives a composition or stops after a message, and then
 * read the result from draft(). The choose calls rework that same draft, so their order matters
 * within a test, and the stored rows are compared before and after. The last three tests leave the
 * fixture out: one asks which fields may change under a session's rights, and the other two call
 * the date and amount functions on plain headers and drafts.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "invoicing/document_composer.h"
#include "invoicing/payment_rules.h"
#include "invoicing/tests/composer_test_support.h"
#include "invoicing/tests/draft_test_support.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AddDocument;
using testing::AddHerd;
using testing::AddOwner;
using testing::AddServiceLine;
using testing::AddVisit;

// The reduced rate comes before the standard one. Under these rates 100 of reduced base costs 112
// and 1000 of standard base costs 1210.
const VatRegime kComposerRegime{true, 12, 21};

// The leading colons are needed: inside karmo a bare testing means the project's own namespace,
// where ComposerPractice lives, and not GoogleTest's. The session s and the ids such as owner,
// first and caseId come from that base. Protected inheritance is enough, since every TEST_F body
// is a member of a derived class.
class DocumentComposerTest : public ::testing::Test, protected testing::ComposerPractice {
  protected:
    // Returns a copy of the first line with that name, so the result stays valid after the draft
    // is recomputed. A missing line is reported as a non-fatal failure and an empty item comes
    // back, so the checks after it still run and may fail as well.
    DraftItem lineNamed(const InvoiceDraft& d, const QString& name) {
        for (const DraftItem& item : d.items) {
            if (item.name == name)
                return item;
        }
        ADD_FAILURE() << "no line " << name.toStdString();
        return {};
    }
};

TEST_F(DocumentComposerTest, AVisitOpensWithTheNextNumberOfThePaymentFormTodaysDatesAndItsLines) {
    s.Settings.DefaultPaymentForm = kTransferPayment;
    // Emptied on purpose: the check further down that it is filled again shows that opening
    // fetched the next number, not that it was left over from the set-up.
    s.NextInvoiceNo.clear();
    invoicing::ComposeRequest request = visitRequest(first);
    request.nextVisit = QDateTime(QDate(2026, 3, 20), QTime(14, 30));
    request.caseIdent = "P-7";
    const auto c = DocumentComposition::open(s, request);
    ASSERT_TRUE(c);
    const InvoiceDraft& d = c->draft();
    EXPECT_TRUE(c->isNew());
    // The composer loads the numbers itself.
    EXPECT_FALSE(s.NextInvoiceNo.isEmpty());
    // The draft's number is a letter for the payment form followed by the next number of that
    // form's own series: F for a transfer here, K with NextCardDocNo when a card is chosen in a
    // later test.
    EXPECT_EQ(d.header.number, "F" + s.NextInvoiceNo);
    EXPECT_EQ(d.header.issued, QDate(2026, 3, 15));
    EXPECT_EQ(d.header.issuedTime, QTime(10, 30));
    // Fourteen days after the issue date: 15 March plus 14 is 29 March.
    EXPECT_EQ(d.header.due, QDate(2026, 3, 29));
    EXPECT_EQ(d.header.taxableSupply, QDate(2026, 3, 15));
    EXPECT_EQ(d.header.nextVisit, "20.03.2026 14:30");
    EXPECT_EQ(d.header.caseIdent, "P-7");
    EXPECT_DOUBLE_EQ(d.header.cardFeePercent, 2);
    EXPECT_EQ(d.regime, kComposerRegime);
    EXPECT_EQ(names(d.items), QStringList({"vyšetření", "Amoxicilin tbl.", "obvaz"}));
    // The bases are 1000 and 200 at 21 % and 100 at 12 %: 1200 * 1.21 + 100 * 1.12 = 1452 + 112 =
    // 1564. A new document starts as fully paid, so the paid amount is the same.
    EXPECT_DOUBLE_EQ(d.amounts.toPay, 1564);
    EXPECT_DOUBLE_EQ(d.amounts.zaplaceno, 1564);

    struct Case {
        QDateTime next;
        const char* text;
    };
    // A time of midnight counts as no time given, so just the date is printed. An invalid date and
    // time gives an empty text.
    for (const Case& n : {Case{QDateTime(QDate(2026, 4, 1), QTime(0, 0)), "01.04.2026"}, Case{{}, ""}})
        EXPECT_EQ(NextVisitText(n.next), n.text);
}

TEST_F(DocumentComposerTest, TheOwnersPayerBlockCreditAndOpenAdvances) {
    // Fills each column that feeds the payer block, so that the title, the second name line, the
    // tax numbers and the phones all show up in it. The negative credit checks that a debt is
    // carried over with its sign.
    exec(QStringLiteral(
             "UPDATE majitel SET titul = 'Ing.', dodatek2 = 'středisko Lhota', ICO = '12345678', "
             "DIC = 'CZ12345678', tel1 = '777 111', tel2 = '546 222', fax = '546 333', kredit = -50 "
             "WHERE id = %1")
             .arg(owner));
    const int other = AddOwner(s);
    // Two advances held, one returned, and another owner's.
    const QDate held(1899, 12, 30);
    struct Advance {
        int owner;
        double amount;
        QDate returned;
    };
    // An advance is open while its return date is 30 December 1899, the value that stands for no
    // date here. The sum is therefore 300 + 200 = 500: the 100 has a real return date and the 999
    // belongs to the other owner.
    for (const Advance& a : {Advance{owner, 300, held}, Advance{owner, 200, held},
                             Advance{owner, 100, QDate(2026, 3, 1)}, Advance{other, 999, held}})
        ASSERT_TRUE(db().execute(Sql("INSERT INTO zalohy (majitel, zaloha, vracena) VALUES (:m, :z, :v)")
                                     .bind("m", a.owner)
                                     .bind("z", a.amount)
                                     .bind("v", QDateTime(a.returned, QTime(0, 0)))));
    const auto c = DocumentComposition::open(s, visitRequest(first));
    ASSERT_TRUE(c);
    // The six places are compared as a whole, including the double space after the postcode and
    // the three spaces between the two tax numbers, so a change of spacing fails here too.
    const std::array<QString, 6> expected = {"Ing. Petr Dvořák",
                                             "středisko Lhota",
                                             "Dlouhá 12",
                                             "602 00  Brno",
                                             "IČ: 12345678   DIČ: CZ12345678",
                                             "tel.:777 111, 546 222, fax: 546 333"};
    EXPECT_EQ(c->draft().payerLines, expected);
    EXPECT_DOUBLE_EQ(c->account().credit, -50);
    EXPECT_DOUBLE_EQ(c->account().advances, 500);

    struct Phones {
        const char *tel1, *tel2, *fax, *text;
    };
    // The separators appear just between parts that are present: a fax alone has no comma before
    // it, and three empty values give an empty text.
    for (const Phones& p : {Phones{"777", "", "", "777"}, Phones{"777", "888", "", "777, 888"},
                            Phones{"", "", "555", "fax: 555"}, Phones{"", "", "", ""}})
        EXPECT_EQ(OwnerPhoneText(p.tel1, p.tel2, p.fax), p.text);
    struct Colour {
        double credit;
        Qt::GlobalColor colour;
    };
    // The sign decides the colour, and exactly zero is a case of its own: it is neither a debt nor
    // a credit.
    for (const Colour& k : {Colour{-50, Qt::red}, Colour{0, Qt::black}, Colour{0.5, Qt::darkGreen}})
        EXPECT_EQ(CreditColour(k.credit), k.colour) << k.credit;
}

TEST_F(DocumentComposerTest, AStatePaidDocumentIsAddressedToTheAdministrationOrSaysItWasDeleted) {
    setAdministration(
        1, {"Krajská veterinární správa", "pro Jihomoravský kraj", "Palackého 174", "612 00 Brno"});
    invoicing::ComposeRequest request = visitRequest(first);
    request.statePays = true;
    auto c = DocumentComposition::open(s, request);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->draft().header.statePayerId, 1);
    EXPECT_EQ(c->draft().payerLines,
              (std::array<QString, 6>{"Krajská veterinární správa", "pro Jihomoravský kraj", "Palackého 174",
                                      "612 00 Brno", "", ""}));

    // The administration is handed over with its lines, and the draft takes both the id and the
    // text from it. Row 2 is not set up in this test.
    c->choosePayer({.id = 2, .lines = {"KVS Praha", "Slezská 7", "", "120 56 Praha 2"}});
    EXPECT_EQ(c->draft().header.statePayerId, 2);
    EXPECT_EQ(c->draft().payerLines[0], "KVS Praha");

    // The address is read when a document is opened, so the same request has to be opened again to
    // notice the missing row. Opening still succeeds then, with the notice in the first payer line
    // and the other five empty.
    exec("DELETE FROM ovs WHERE id = 1");
    c = DocumentComposition::open(s, request);
    ASSERT_TRUE(c);
    EXPECT_EQ(
        c->draft().payerLines,
        (std::array<QString, 6>{"fakturační adresa veterinární správy byla smazána!", "", "", "", "", ""}));
}

TEST_F(DocumentComposerTest, ThePatientLineNamesTheAnimalOrTheHerdAndTheDiagnosisWhenThePracticePrintsIt) {
    execOn("UPDATE pripady SET nazev = 'otitis' WHERE id = :id", caseId);
    exec(QStringLiteral("UPDATE pacient SET pohlavi = 'fena' WHERE id = %1").arg(patient));
    const int herd = AddHerd(s, {.owner = owner});
    struct Case {
        const char* what;
        invoicing::ComposeMode mode;
        int patientId;
        quint32 bits;
        const char* line;
    };
    // The value 2 in ConfigBits turns the printing of the diagnosis on, and 0 leaves it off. Even
    // when it is on, a document over a period leaves the diagnosis out, and a herd gets the farm
    // and stable line in place of the animal's.
    const Case cases[] = {
        {"the diagnosis printed", invoicing::ComposeMode::Visit, patient, 2u,
         "Pacient: pes, bígl, Bety, fena, dg. otitis"},
        {"a case's document too", invoicing::ComposeMode::Case, patient, 2u,
         "Pacient: pes, bígl, Bety, fena, dg. otitis"},
        {"not printed", invoicing::ComposeMode::Visit, patient, 0u, "Pacient: pes, bígl, Bety, fena"},
        {"never over a period", invoicing::ComposeMode::OwnerPeriod, patient, 2u,
         "Pacient: pes, bígl, Bety, fena"},
        {"a herd", invoicing::ComposeMode::Visit, herd, 2u, "Farma: Farma Dolní Lhota  Stáj: Stáj u lesa"},
    };
    for (const Case& k : cases) {
        s.Settings.ConfigBits = k.bits;
        invoicing::ComposeRequest request =
            k.mode == invoicing::ComposeMode::Case ? caseRequest() : visitRequest(first);
        // Both helpers set a mode of their own. For the period case the visit request is turned
        // into a period one here, so the mode must be set after the helper has run.
        request.mode = k.mode;
        request.patientId = k.patientId;
        // A period needs its two ends. The upper one is the last second of 31 March, so that
        // visits during that day still fall inside.
        if (k.mode == invoicing::ComposeMode::OwnerPeriod) {
            request.from = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
            request.to = QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59));
        }
        const auto c = DocumentComposition::open(s, request);
        ASSERT_TRUE(c) << k.what;
        EXPECT_EQ(c->draft().patientLine, k.line) << k.what;
    }
}

TEST_F(DocumentComposerTest, AStoredDocumentShowsItsOwnRatesAmountsPayerAndMessage) {
    // Billed under a regime of 10 % and 20 % that today's agenda no longer has.
    const int billed =
        AddVisit(s, {.caseId = caseId, .at = QDateTime(QDate(2026, 3, 5), QTime(8, 0)), .total = 1100});
    AddServiceLine(s, {.visit = billed, .price = 1000, .vat = 20});
    testing::AddDrugLine(s, {.visit = billed, .price = 100, .vat = 10});
    const int id =
        AddDocument(s, {.number = "K26000005", .paymentForm = "kartou", .visit = billed, .total = 1310});
    // The amounts fit together: 1000 at 20 % and 100 at 10 % make 1200 + 110 = 1310, and the
    // advance of 100 leaves 1210 paid. The base of 1100 equals the total of the billed visit,
    // which is why the document opens as a visit's.
    exec(QStringLiteral("UPDATE uhrady SET DPHL = 10, DPHH = 20, zaklad = 1100, halire = 0.4, zaloha = 100, "
                        "uhrada = 1210, kurs = 25, datum1 = '2026-03-05', datum2 = '2026-03-19', "
                        "datum3 = '2026-03-04', cas = '2026-03-05 08:41:17' WHERE id = %1")
             .arg(id));
    // The line break is built in SQL as a carriage return and a line feed. The message must come
    // back split at that pair, with neither character left in the two lines.
    exec(
        QStringLiteral("INSERT INTO uhradytext (iduhrady, text) VALUES (%1, 'Děkujeme.' || ascii_char(13) || "
                       "ascii_char(10) || 'Další řádek')")
            .arg(id));

    // Set apart from the stored 20 so that a composer writing the document's rates into the
    // session would be caught after opening.
    s.VatSettings.StandardRate = 21;
    auto c = DocumentComposition::open(s, visitRequest(billed, "K26000005"));
    ASSERT_TRUE(c);
    // The document's regime is its own; the practice's stays.
    EXPECT_EQ(s.VatSettings.StandardRate, 21);
    InvoiceDraft d = c->draft();
    EXPECT_FALSE(c->isNew());
    EXPECT_EQ(d.mode, DraftMode::Visit);
    EXPECT_EQ(d.regime, (VatRegime{true, 10, 20}));
    EXPECT_DOUBLE_EQ(d.summary.standard.vat, 200);
    EXPECT_DOUBLE_EQ(d.summary.reduced.vat, 10);
    EXPECT_EQ(d.header.number, "K26000005");
    EXPECT_EQ(d.header.paymentForm, kCardPayment);
    EXPECT_EQ(d.header.issued, QDate(2026, 3, 5));
    EXPECT_EQ(d.header.due, QDate(2026, 3, 19));
    EXPECT_EQ(d.header.taxableSupply, QDate(2026, 3, 4));
    // The stored time is 08:41:17. The seconds are dropped, as the header keeps hours and minutes.
    EXPECT_EQ(d.header.issuedTime, QTime(8, 41));
    EXPECT_DOUBLE_EQ(d.header.exchangeRate, 25);
    EXPECT_DOUBLE_EQ(d.amounts.toPay, 1310);
    EXPECT_DOUBLE_EQ(d.amounts.halire, 0.4);
    EXPECT_DOUBLE_EQ(d.amounts.fromAdvance, 100);
    EXPECT_DOUBLE_EQ(d.amounts.doplatek, 1210);
    EXPECT_DOUBLE_EQ(d.amounts.zaplaceno, 1210);
    EXPECT_EQ(d.header.message, QStringList({"Děkujeme.", "Další řádek"}));
    EXPECT_EQ(d.payerLines[0], "Petr Dvořák");
    // Paid by card, yet no fee line: the stored lines are shown as they are.
    EXPECT_EQ(names(d.items), QStringList({"vyšetření", "Amoxicilin tbl."}));

    // A base other than the visit's total: the document charged every visit that carries its
    // number, and a state-paid one names its administration.
    setAdministration(2, {"KVS Praha", "Slezská 7", "", "120 56 Praha 2"});
    // Both the visit and its service lines have to carry the number for the second visit to count
    // as part of this document.
    exec(QStringLiteral("UPDATE navsteva SET doklad = 'K26000005' WHERE id = %1").arg(second));
    exec(QStringLiteral("UPDATE vykony SET doklad = 'K26000005' WHERE navsteva = %1").arg(second));
    // The billed visit's 1100 and the second visit's 500 make the new base of 1600. As this
    // differs from the 1100 of the visit that was asked for, the draft becomes a period one and
    // gains the line of the second visit.
    exec(
        QStringLiteral("UPDATE uhrady SET zaklad = 1600, platistat = '1', platce = 2 WHERE id = %1").arg(id));
    c = DocumentComposition::open(s, visitRequest(billed, "K26000005"));
    ASSERT_TRUE(c);
    d = c->draft();
    EXPECT_EQ(d.mode, DraftMode::OwnerPeriod);
    EXPECT_EQ(d.documentNumber, "K26000005");
    EXPECT_EQ(names(d.items), QStringList({"ošetření", "vyšetření", "Amoxicilin tbl."}));
    EXPECT_EQ(d.header.statePayerId, 2);
    EXPECT_EQ(d.payerLines[0], "KVS Praha");
}

TEST_F(DocumentComposerTest, AnOpeningThatStopsGivesNoDocumentAfterItsMessage) {
    const int lastYear =
        AddVisit(s, {.caseId = caseId, .at = QDateTime(QDate(2025, 11, 3), QTime(9, 0)), .total = 1});
    struct Case {
        const char* what;
        std::function<void()> prepare;
        invoicing::ComposeRequest request;
        const char* message;
    };
    // The requests are built here, before any prepare step runs. The case that drops the table
    // must stay last: the table is not restored, so a case after it would open against the damaged
    // database.
    const Case cases[] = {
        {"a stored number without its journal row", [] {}, visitRequest(first, "H26000099"),
         "Nelze vystavit duplikát účtenky.\rChybí doklad o úhradě!"},
        {"no agenda for the year of the visit", [] {}, visitRequest(lastYear),
         "Pro zdaňovací rok 2025 neni nastavena účetní agenda!"},
        {"a failed read", [this] { exec("DROP TABLE zalohy"); }, visitRequest(first),
         "Some error in SQL command."},
    };
    for (const Case& k : cases) {
        k.prepare();
        // Cleared after prepare and before opening, so the message checked below can come just
        // from the opening of this case.
        ui().messages.clear();
        EXPECT_FALSE(DocumentComposition::open(s, k.request)) << k.what;
        EXPECT_TRUE(ui().lastMessage().contains(k.message, Qt::CaseInsensitive))
            << k.what << ": " << ui().lastMessage().toStdString();
    }
}

TEST_F(DocumentComposerTest, TheOwnersBonusAndDrugDiscountNeedTheRightOfClientDiscounts) {
    exec(QStringLiteral("UPDATE majitel SET bonita = 90, sleva = -5 WHERE id = %1").arg(owner));
    struct Case {
        int rights;
        double coefficient;
        QStringList message;
    };
    // A bonus of 90 becomes the coefficient 0.9, a 10 % discount on work, so the examination falls
    // from 1000 to 900. The -5 is announced as 5 % off drugs. Bit 14 is the right to client
    // discounts: without it the same owner gets the coefficient 1 and no message.
    const Case cases[] = {
        {kAllUserRights,
         0.9,
         {"Klientovi byla poskytnuta 10% sleva na úkony.", "Klientovi byla poskytnuta 5% sleva na léčiva."}},
        {kAllUserRights & ~(1 << 14), 1, {}},
    };
    for (const Case& k : cases) {
        s.CurrentUser.Rights = k.rights;
        const auto c = DocumentComposition::open(s, visitRequest(first));
        ASSERT_TRUE(c);
        EXPECT_DOUBLE_EQ(c->draft().header.coefficient, k.coefficient);
        EXPECT_DOUBLE_EQ(lineNamed(c->draft(), "vyšetření").unitPrice, 1000 * k.coefficient);
        EXPECT_EQ(c->draft().header.message, k.message);
    }
}

TEST_F(DocumentComposerTest, PaymentFormCardFeeForeignClientAndCoefficientChangeOnlyTheDraft) {
    // The exemption text is read from this file in the templates folder. The folder is created
    // first, and the file is closed before the text is read so that its content has reached the
    // disk.
    const QString zahr = s.paths.templatesFolder() + "ZahrText.txt";
    ASSERT_TRUE(QDir().mkpath(s.paths.templatesFolder()));
    QFile file(zahr);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Osvobozeno od daně.\n");
    file.close();
    // Taken before the composition is opened, so the comparison at the end covers the opening as
    // well as every choice made on the draft.
    const QStringList before = storedRows();

    auto c = DocumentComposition::open(s, caseRequest());
    ASSERT_TRUE(c);
    EXPECT_EQ(names(c->draft().items), QStringList({"vyšetření", "obvaz", "Amoxicilin tbl.", "ošetření"}));
    c->choosePaymentForm(s, kCardPayment);
    EXPECT_EQ(c->draft().header.number, "K" + s.NextCardDocNo);
    // 2 % of the bases of the document, on the visit the charging started from.
    DraftItem fee = lineNamed(c->draft(), "poplatek kartou");
    // The bases of the whole case are 1000 + 200 + 100 + 500 = 1800, and 2 % of that is 36. With 3
    // % it is 54, not 36 + 54 or 3 % of 1836: the old fee line is replaced and does not count
    // towards its own base.
    EXPECT_DOUBLE_EQ(fee.total, 36);
    EXPECT_EQ(fee.visitId, first);
    c->chooseCardFeePercent(s, 3);
    EXPECT_DOUBLE_EQ(lineNamed(c->draft(), "poplatek kartou").total, 54);
    c->choosePaymentForm(s, kCashPayment);
    // Changing to cash removes the fee line again and leaves the four lines of the case.
    EXPECT_EQ(c->draft().items.size(), 4);

    c->chooseForeignClient(s, true, true, ForeignClientText(s.paths));
    for (const DraftItem& item : c->draft().items)
        EXPECT_EQ(item.vatRate, 0) << item.name.toStdString();
    // With all rates at zero the amount to pay is the plain sum of the bases. The file's closing
    // line break does not produce an empty second line in the message.
    EXPECT_DOUBLE_EQ(c->draft().amounts.toPay, 1800);
    EXPECT_EQ(c->draft().header.message, QStringList({"Osvobozeno od daně."}));
    c->chooseForeignClient(s, false, false, std::nullopt);
    // Going back must restore the rate of each line, not one rate for all: 1700 * 1.21 + 100 *
    // 1.12 = 2057 + 112 = 2169.
    EXPECT_DOUBLE_EQ(c->draft().summary.standard.base, 1700);
    EXPECT_DOUBLE_EQ(c->draft().amounts.toPay, 2169);

    ASSERT_TRUE(c->chooseCoefficient(s, 1.2));
    // The coefficient applies to work and leaves drugs alone: 1000 * 1.2 = 1200, while the drug
    // stays at 100.
    EXPECT_DOUBLE_EQ(lineNamed(c->draft(), "vyšetření").unitPrice, 1200);
    EXPECT_DOUBLE_EQ(lineNamed(c->draft(), "Amoxicilin tbl.").unitPrice, 100);
    EXPECT_EQ(before, storedRows());
}

TEST(DocumentComposerFields, TheRightsAndTheInstitutionModeDecideWhatANewDocumentLetsChange) {
    testing::TestDatabase t;
    Session& s = t.session();
    struct Case {
        const char* what;
        int rights;
        int institution;
        double credit;
        bool isNew;
        ComposerFields fields;
    };
    const int all = kAllUserRights;
    // Bit 23 frees the number, bit 14 the coefficient and bit 17 the dates. The advance needs the
    // institution mode together with a credit above zero, so 0.5 is enough and 0 is not. A stored
    // document is locked whatever the rights. Rights of -1 mean read-only although every bit of
    // that number is set, so this value has to be told apart before single bits are tested.
    const Case cases[] = {
        {"every right", all, 0, 100, true, {true, true, true, false}},
        {"no number", all & ~(1 << 23), 0, 0, true, {false, true, true, false}},
        {"no coefficient", all & ~(1 << 14), 0, 0, true, {true, false, true, false}},
        {"no dates", all & ~(1 << 17), 0, 0, true, {true, true, false, false}},
        {"the advance in the institution mode with credit", all, 1, 0.5, true, {true, true, true, true}},
        {"no advance without credit", all, 1, 0, true, {true, true, true, false}},
        {"a stored document", all, 1, 100, false, {false, false, false, false}},
        {"a read-only account", -1, 0, 0, true, {false, false, false, false}},
    };
    for (const Case& k : cases) {
        s.CurrentUser.Rights = k.rights;
        s.Settings.InstitutionMode = quint8(k.institution);
        const ComposerFields f = EditableFields(s, k.isNew, k.credit);
        EXPECT_EQ(f.number, k.fields.number) << k.what;
        EXPECT_EQ(f.coefficient, k.fields.coefficient) << k.what;
        EXPECT_EQ(f.dates, k.fields.dates) << k.what;
        EXPECT_EQ(f.advance, k.fields.advance) << k.what;
    }
}

TEST(DocumentComposerDates, TheDueDateKeepsItsDaysAndTheStepsMoveByADayAnHourOrAMinute) {
    const QDate today(2026, 3, 15);
    const auto header = [](QDate issued, QDate due, QDate supply) {
        DraftHeader h;
        h.issued = issued;
        h.due = due;
        h.taxableSupply = supply;
        return h;
    };
    const DraftHeader start = header(QDate(2026, 3, 10), QDate(2026, 3, 24), QDate(2026, 3, 10));
    struct Case {
        const char* what;
        std::function<void(DraftHeader&)> change;
        DraftHeader expected;
    };
    // The start has 14 days between issue and due. Typing the issue date keeps those days, so 12
    // March gives 26 March, but leaves the supply date alone, while stepping it moves all three
    // dates. Thirty days from 10 March end on 9 April. Typing or stepping the due date, or
    // stepping the supply date, moves that date alone.
    const Case cases[] = {
        {"issue typed", [](DraftHeader& h) { TypeIssueDate(h, QDate(2026, 3, 12)); },
         header(QDate(2026, 3, 12), QDate(2026, 3, 26), QDate(2026, 3, 10))},
        {"due typed", [](DraftHeader& h) { TypeDueDate(h, QDate(2026, 3, 20)); },
         header(QDate(2026, 3, 10), QDate(2026, 3, 20), QDate(2026, 3, 10))},
        {"days changed", [](DraftHeader& h) { SetDueDays(h, 30); },
         header(QDate(2026, 3, 10), QDate(2026, 4, 9), QDate(2026, 3, 10))},
        {"issue up", [&](DraftHeader& h) { StepIssueDate(h, 1, today); },
         header(QDate(2026, 3, 11), QDate(2026, 3, 25), QDate(2026, 3, 11))},
        {"empty issue starts today",
         [&](DraftHeader& h) {
             // With no issue date there is nothing to step from, so the step down gives today and
             // not yesterday. The number of due days is unknown as well, and the due and supply
             // dates become today too.
             h.issued = {};
             StepIssueDate(h, -1, today);
         },
         header(today, today, today)},
        {"due down", [&](DraftHeader& h) { StepDueDate(h, -1, today); },
         header(QDate(2026, 3, 10), QDate(2026, 3, 23), QDate(2026, 3, 10))},
        {"supply up alone", [&](DraftHeader& h) { StepSupplyDate(h, 1, today); },
         header(QDate(2026, 3, 10), QDate(2026, 3, 24), QDate(2026, 3, 11))},
    };
    for (const Case& k : cases) {
        // A fresh copy for each case, because the functions change the header in place.
        DraftHeader h = start;
        k.change(h);
        EXPECT_EQ(h.issued, k.expected.issued) << k.what;
        EXPECT_EQ(h.due, k.expected.due) << k.what;
        EXPECT_EQ(h.taxableSupply, k.expected.taxableSupply) << k.what;
    }

    const QTime now(10, 30, 45);
    // The second argument chooses what moves: 0 and 1 step the hour, 3 the minute. An hour past
    // 23:50 wraps to 0:50, and a minute before 8:00 borrows from the hour. An empty time takes the
    // current one without its seconds and is not stepped, so it gives 10:30 and not 10:31.
    EXPECT_EQ(StepIssueTime(QTime(23, 50), 0, 1, now), QTime(0, 50));
    EXPECT_EQ(StepIssueTime(QTime(23, 50), 1, -1, now), QTime(22, 50));
    EXPECT_EQ(StepIssueTime(QTime(8, 0), 3, -1, now), QTime(7, 59));
    EXPECT_EQ(StepIssueTime(QTime(), 3, 1, now), QTime(10, 30));
}

TEST(DocumentComposerAmounts, TheAdvanceAndThePaidAmountAreCheckedAgainstCreditAmountAndWhatIsLeft) {
    const auto draft = [](int form, bool billed) {
        InvoiceDraft d;
        d.billed = billed;
        d.header.paymentForm = form;
        d.amounts = {.toPay = 1000, .doplatek = 1000, .zaplaceno = 1000};
        return d;
    };
    struct Advance {
        double typed, credit;
        const char* refusal;
        double doplatek;
    };
    // The advance is checked against the credit and against the amount to pay, and a refusal
    // leaves the draft as it was. An accepted one is rounded to two decimals, so 300.004 counts as
    // 300 and leaves 700, which also becomes the paid amount.
    for (const Advance& a : {Advance{600, 500.04, "Záloha nemůže být větší než kredit!", 1000},
                             Advance{1000.01, 2000, "Záloha nemůže být větší jak částka k úhradě!", 1000},
                             Advance{300.004, 500, "", 700}}) {
        InvoiceDraft d = draft(kCashPayment, false);
        const auto refused = TakeFromAdvance(d, a.typed, a.credit);
        // No value means the entry was accepted. The empty text stands in for it so that accepted
        // and refused entries share one comparison.
        EXPECT_EQ(refused.value_or(""), a.refusal) << a.typed;
        EXPECT_DOUBLE_EQ(d.amounts.doplatek, a.doplatek) << a.typed;
        EXPECT_DOUBLE_EQ(d.amounts.zaplaceno, a.doplatek) << a.typed;
    }

    struct Paid {
        const char* what;
        int form;
        bool billed;
        double advance, typed;
        const char* refusal;
        double paid;
        int messageLines;
    };
    // Cash is rounded to the nearest half before the check: 1000.3 becomes 1000.5 and is refused,
    // and 950.2 becomes 950. A transfer is rounded to two decimals, so 999.996 counts as paid in
    // full. Once an advance is taken, the limit is the 700 that is left, and the refusal has
    // another wording. A part payment adds two message lines, but not to a document already
    // billed.
    const Paid cases[] = {
        {"cash to half crowns, above the amount", kCashPayment, false, 0, 1000.3,
         "Částka zaplaceno nemůže být větší jak částka k úhradě!", 1000, 0},
        {"above what is left after the advance", kTransferPayment, false, 300, 800,
         "Částka zaplaceno nemůže být větší jak doplatek!", 700, 0},
        {"in part", kCashPayment, false, 0, 950.2, "", 950, 2},
        {"in full", kTransferPayment, false, 0, 999.996, "", 1000, 0},
        {"a stored document tells nothing", kCashPayment, true, 0, 950, "", 950, 0},
    };
    for (const Paid& k : cases) {
        InvoiceDraft d = draft(k.form, k.billed);
        // The advance goes first because it sets what is left, which the paid amount is then
        // measured against. An advance of 0 is accepted and changes nothing.
        ASSERT_FALSE(TakeFromAdvance(d, k.advance, 1000));
        const auto refused = SetPaidAmount(d, k.typed);
        EXPECT_EQ(refused.value_or(""), k.refusal) << k.what;
        EXPECT_DOUBLE_EQ(d.amounts.zaplaceno, k.paid) << k.what;
        EXPECT_EQ(d.header.message.size(), k.messageLines) << k.what;
    }
    // The rest is 1000 - 950 = 50, printed with a decimal comma and padded with spaces in front,
    // so the run of spaces in the expected text is part of the check.
    InvoiceDraft d = draft(kCashPayment, false);
    ASSERT_FALSE(SetPaidAmount(d, 950));
    EXPECT_EQ(
        d.header.message,
        QStringList({"Doklad nebyl uhrazen v plné výši. Zbývá doplatit    50,00 Kč.",
                     "Plátce svým podpisem potvrzuje, že vyúčtovaná cena za veterinární ošetření odpovídá "
                     "dohodě stran a zavazuje se tuto uhradit."}));
}

}  // namespace
}  // namespace karmo
