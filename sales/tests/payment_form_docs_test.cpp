/*
 * Checks the list of documents paid in a given form over a period, from the journal rows to the
 * painted report. The fixture's constructor writes one set of documents that the tests share as a
 * starting point; each test then changes options, config or the VAT regime and compares the
 * report's texts by element name. Two tests read and paint directly, without and with VAT, while
 * the last one starts from the menu command, answers the period dialog and catches the preview.
 * The expected sums follow from the amounts in the constructor, so a change there moves totals in
 * several tests.
 */
#include <gtest/gtest.h>

#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "sales/payment_form_docs.h"
#include "sales/tests/sales_reports_support.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using namespace testing;

// The documents of 10 and 11 March 2026: five paid in cash by the administrator (one of them of
// the D series, one paid in euros, one state-paid for several patients), one in cash by a user of
// another workplace, one by card.
class PaymentFormDocsTest : public ::testing::Test, protected DeliveryNotesFixture {
  protected:
    // Rows are given in the field order of Doc: after the user come to pay, paid, advance,
    // rounding, the three bases and the two VAT amounts. Checks here are EXPECT, because the fatal
    // ASSERT macros cannot be used in a constructor.
    PaymentFormDocsTest() {
        const QDate tenth(2026, 3, 10), eleventh(2026, 3, 11);
        // The one document with an advance and an underpayment: 1000 to pay less 200 advance and
        // 700 paid leaves the arrears of 100 that the lists expect.
        journal({"H26000001", "F", "hotově", tenth, patient, 0, 1000, 700, 200, 0.2, 0, 300, 400, 36, 84});
        // Kind S has its 500 expected in the receipts column, prijem, and 0 in uhrada1; the other
        // kinds used here go the other way round.
        journal({"H26000002", "S", "hotově", tenth, 0, 0, 500, 500}, "Doplatek");
        journal({"D26000001", "F", "hotově", eleventh, patient, 0, 80, 80, 0, 0, 0, 0, 66.12, 0, 13.88});
        const int euros = journal(
            {"H26000003", "P", "hotově", eleventh, 0, 0, 121, 121, 0, 0, 0, 0, 100, 0, 21}, "Prodejka");
        // The rate is set afterwards because journal() does not write it. It turns the 121 into
        // 4.84 EUR and moves the amount from the crown takings to the euro takings.
        EXPECT_TRUE(db().execute(Sql("UPDATE uhrady SET kurs = 25 WHERE id = :id").bind("id", euros)));
        // The note carries the payer: the text after "Státní zakázka" is printed in place of the
        // owner's name. The 250 is entered as a base at 0 %, so it reaches that row of the VAT
        // table.
        journal({"H26000004", "F", "hotově", eleventh, 0, 0, 250, 250, 0, 0, 250}, "Státní zakázka KVS Brno");
        // It has neither a note nor a patient, so its patient column is expected empty. Its user's
        // workplace 2 takes it out of the list once UdajePracoviste is on.
        journal({"H26000005", "P", "hotově", eleventh, 0, AddUser(s, {.name = "Jiný", .workplaceNo = 2}), 50,
                 50});
        journal({"K26000001", "F", "kartou", tenth, patient, 0, 300, 300, 0, 0, 0, 0, 247.93, 0, 52.07});
        EXPECT_TRUE(db().execute(Sql("UPDATE uhrady SET pid = 'PID7' WHERE doklad = 'H26000001'")));
        // The session's workplace counts only with UdajePracoviste on; the first list is read
        // without it and still shows the document of workplace 2.
        s.CurrentUser.WorkplaceNo = 1;
    }

    struct Doc {
        QString number, kind, form;
        QDate issued;
        int patient = 0;  // 0: a document of the owner alone
        int user = 0;
        double toPay = 0, paid = 0, advance = 0, rounding = 0, base0 = 0, base5 = 0, base22 = 0, vat5 = 0,
               vat22 = 0;
    };
    // Stores the document first and then overwrites its amounts by id, since the helper takes only
    // a total. Returns the id so that a caller can change further columns.
    int journal(const Doc& d, const QString& note = {}) {
        const int id = AddDocument(s, {.number = d.number,
                                       .kind = d.kind,
                                       .paymentForm = d.form,
                                       .issued = QDateTime(d.issued, QTime(9, 0)),
                                       .patient = d.patient,
                                       .owner = d.patient ? 0 : owner,
                                       .total = d.toPay,
                                       .user = d.user});
        EXPECT_TRUE(db().execute(Sql("UPDATE uhrady SET kuhrade = :k, uhrada = :u, zaloha = :z, halire = :h, "
                                     "zaklad0 = :z0, zaklad5 = :z5, zaklad22 = :z22, dan0 = 0, dan5 = :d5, "
                                     "dan22 = :d22, pozn = :pozn WHERE id = :id")
                                     .bind("k", d.toPay)
                                     .bind("u", d.paid)
                                     .bind("z", d.advance)
                                     .bind("h", d.rounding)
                                     .bind("z0", d.base0)
                                     .bind("z5", d.base5)
                                     .bind("z22", d.base22)
                                     .bind("d5", d.vat5)
                                     .bind("d22", d.vat22)
                                     .bind("pozn", note)
                                     .bind("id", id)));
        return id;
    }

    // A failed read is reported and gives an empty document, so the caller's comparisons fail
    // instead of reading an absent result.
    ReportDocument printed(int filter, bool withVat, const QDate& to = QDate(2026, 3, 11)) {
        const auto list = ReadPaymentFormDocuments(s, QDate(2026, 3, 10), to, filter, withVat);
        EXPECT_TRUE(list);
        return list ? PaintPaymentFormDocuments(s, *list) : ReportDocument{};
    }
};

// Without VAT: the columns of each kind, the payer of a state-paid document after one blank, the
// patient or purpose, the day and the report sums; the D series and every workplace are listed.
TEST_F(PaymentFormDocsTest, TheListWithoutVatByKindDayAndPeriod) {
    setOption("IdentNaDokladu", 1);
    const ReportDocument list = printed(PaymentCash, false);
    EXPECT_EQ(NamedTexts(list, "titulek"),
              QStringList{"Seznam dokladů s platbou hotově pro: Veterina Brno IČ:12345678"});
    EXPECT_EQ(NamedTexts(list, "obdobi"), QStringList{"od 10.03.2026 do 11.03.2026"});
    EXPECT_EQ(NamedTexts(list, "den"), QStringList({"10.03.2026", "11.03.2026"}));
    // Documents go by day and then by number, so D26000001 opens the 11th although H26000001 and
    // H26000002 stand before it.
    EXPECT_EQ(NamedTexts(list, "doklad"),
              QStringList({"H26000001", "H26000002", "D26000001", "H26000003", "H26000004", "H26000005"}));
    EXPECT_EQ(NamedTexts(list, "platce"), QStringList({"Dvořák Petr", "Dvořák Petr", "Dvořák Petr",
                                                       "Dvořák Petr", " KVS Brno", "Dvořák Petr"}));
    // A patient is described with the identifier in front if there is one; without a patient,
    // kinds S and P show their note, while the state-paid F document shows the fixed phrase.
    EXPECT_EQ(NamedTexts(list, "pacient"), QStringList({"PID7 pes bígl Bety", "Doplatek", "pes bígl Bety",
                                                        "Prodejka", "více pacientů nebo návštěv", ""}));
    EXPECT_EQ(NamedTexts(list, "prijem"), QStringList({"0,00", "500,00", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(NamedTexts(list, "uhrada1"),
              QStringList({"700,00", "0,00", "80,00", "121,00", "250,00", "50,00"}));
    EXPECT_EQ(NamedTexts(list, "nedoplatek"),
              QStringList({"100,00", "0,00", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(NamedTexts(list, "den_prijem"), QStringList({"  500,00", "    0,00"}));
    // Day sums add the column above: 80 + 121 + 250 + 50 = 501 for the 11th. The 500 of the 10th
    // is left to den_prijem.
    EXPECT_EQ(NamedTexts(list, "den_uhrada1"), QStringList({"  700,00", "  501,00"}));
    EXPECT_EQ(NamedTexts(list, "den_halire"), QStringList({" 0,20", " 0,00"}));
    // The amount to pay is summed over all kinds, the 500 of kind S included: 1000 + 500 + 80 +
    // 121 + 250 + 50 = 2001.
    EXPECT_EQ(NamedTexts(list, "celkem_kuhrade"), QStringList{"2001,00"});
    EXPECT_EQ(NamedTexts(list, "celkem_zaloha"), QStringList{"200,00"});
    EXPECT_EQ(NamedTexts(list, "celkem_nedoplatek"), QStringList{"100,00"});
    EXPECT_TRUE(NamedTexts(list, "trzbaKc").isEmpty());

    // A period without documents of the form: the heading and sums of 0.
    const ReportDocument empty = printed(PaymentTransfer, false);
    // No document of the fixture is paid by transfer.
    EXPECT_TRUE(NamedTexts(empty, "doklad").isEmpty());
    EXPECT_EQ(NamedTexts(empty, "celkem_prijem"), QStringList{"0,00"});
}

// With VAT: the D series left out when config.GE says so, the workplace's documents only, the
// state payer without the blank, the advance under the number, the case identifier under the
// payer; the takings of the cash list and the VAT table with the period's rounding in the 0% base.
TEST_F(PaymentFormDocsTest, TheListWithVatItsTakingsAndTheVatTable) {
    setOption("IdentNaDokladu", 1);
    setOption("UdajePracoviste", 1);
    ASSERT_TRUE(db().execute(Sql("UPDATE config SET GE = 1")));
    const ReportDocument list = printed(PaymentCash, true);
    EXPECT_EQ(NamedTexts(list, "doklad"), QStringList({"H26000001", "H26000002", "H26000003", "H26000004"}));
    // value() gives an empty string past the end, so a list that is too short fails the comparison
    // instead of stopping the test.
    EXPECT_EQ(NamedTexts(list, "platce").value(3), "KVS Brno");
    EXPECT_EQ(NamedTexts(list, "zeZalohy"), QStringList{"ze zálohy: 200,00"});
    EXPECT_EQ(NamedTexts(list, "pid"), QStringList{"PID7"});
    EXPECT_EQ(NamedTexts(list, "prispevek"), QStringList({"0,00", "0,00", "0,00", "250,00"}));
    EXPECT_EQ(NamedTexts(list, "den_zaloha"), QStringList({"  200,00", "    0,00"}));
    EXPECT_EQ(NamedTexts(list, "den_dan22"), QStringList({"   84,00", "   21,00"}));
    EXPECT_EQ(NamedTexts(list, "celkem_dan22"), QStringList{"105,00"});
    // 700 + 500 + 250 = 1450: the 121 paid in euros is kept apart, and its equivalent is 121 / 25
    // = 4.84. The nearness to the table's 1450.20 below is a coincidence, as that is a sum of
    // bases.
    EXPECT_EQ(NamedTexts(list, "trzbaKc"), QStringList{"  1450,00"});
    EXPECT_EQ(NamedTexts(list, "trzbaEuro"), QStringList{"   121,00"});
    EXPECT_EQ(NamedTexts(list, "trzbaEur"), QStringList{"(4,84 EUR)"});
    const QStringList vatTable =
        NamedTexts(list, "dph_0_sazba") + NamedTexts(list, "dph_0_zaklad") + NamedTexts(list, "dph_0_dan") +
        NamedTexts(list, "dph_0_celkem") + NamedTexts(list, "dph_snizena_zaklad") +
        NamedTexts(list, "dph_snizena_celkem") + NamedTexts(list, "dph_zakladni_zaklad") +
        NamedTexts(list, "dph_zakladni_dan") + NamedTexts(list, "dph_mimo_zaklad") +
        NamedTexts(list, "dph_mimo_dan") + NamedTexts(list, "dph_mimo_celkem") +
        NamedTexts(list, "dph_celkem_zaklad") + NamedTexts(list, "dph_celkem_dan") +
        NamedTexts(list, "dph_celkem_celkem");
    // The 0 % base is 250 + 0.20 of rounding. The basic rate has 400 + 100 = 500 with 84 + 21 =
    // 105 of VAT, the reduced one 300 with 36. With the 400 outside VAT the bases make 1450.20,
    // and 141 of VAT brings them to 1591.20.
    EXPECT_EQ(vatTable, QStringList({"0%", "  250,20 ", "    0,00 ", "  250,20 ", "  300,00 ", "  336,00 ",
                                     "  500,00 ", "  105,00 ", "  400,00 ", "- ", "  400,00 ", " 1450,20 ",
                                     "  141,00 ", " 1591,20 "}));

    // Without the switch the D series is listed; the card list has no takings.
    ASSERT_TRUE(db().execute(Sql("UPDATE config SET GE = 0")));
    // Back in the list, the D document takes third place, before H26000003 of the same day.
    EXPECT_EQ(NamedTexts(printed(PaymentCash, true), "doklad").value(2), "D26000001");
    const ReportDocument card = printed(PaymentCard, true);
    EXPECT_EQ(NamedTexts(card, "doklad"), QStringList{"K26000001"});
    EXPECT_TRUE(NamedTexts(card, "trzbaKc").isEmpty());
    EXPECT_EQ(NamedTexts(card, "dph_zakladni_celkem"), QStringList{"  300,00 "});
}

// The accounting menu's items ask the period, check it and list it with or without VAT by the
// regime of the period.
TEST_F(PaymentFormDocsTest, TheMenuItemsListByTheRegimeOfThePeriod) {
    CommandRegistry registry;
    registry.addRegistered();
    struct Case {
        int payer;
        const char* item;
        QString title;
        bool withVatColumns;
    };
    const Case cases[] = {
        {1, "PlatbyKartou", "Seznam dokladů s platbou kartou pro: Veterina Brno IČ:12345678", true},
        {0, "PlatbyPrevodem", "Seznam dokladů s platbou převodem pro: Veterina Brno IČ:12345678", false},
        {1, "PlatbyHotove", "Seznam dokladů s platbou hotově pro: Veterina Brno IČ:12345678", true},
    };
    for (const Case& c : cases) {
        // The regimes are cleared so that the row inserted next, valid from the first month of
        // 2026, is the only one that can decide the case.
        ASSERT_TRUE(db().execute(Sql("DELETE FROM agendy")));
        ASSERT_TRUE(db().execute(
            Sql("INSERT INTO agendy (rok, od, platce, dph_L, dph_H) VALUES (2026, 1, :p, 12, 21)")
                .bind("p", c.payer)));
        // Both the dialog's answers and the preview capture must be in place before the command
        // runs, because it shows the dialog and the preview before it returns.
        AnswerNextModal(ui(), [](FormDriver& d) {
            d.type("Edit1", "10.03.2026");
            d.type("Edit2", "11.03.2026");
            d.click("OKBtn");
        });
        ShownPreview shown;
        CaptureNextPreview(ui(), shown);
        // this->c is the fixture's member, hidden here by the loop's case.
        ASSERT_TRUE(registry.run(c.item, this->c));
        ASSERT_TRUE(shown.document) << c.item;
        EXPECT_EQ(NamedTexts(*shown.document, "titulek"), QStringList{c.title});
        // The VAT table's total row tells the two layouts apart, even for a list without
        // documents.
        EXPECT_EQ(!NamedTexts(*shown.document, "dph_celkem_celkem").isEmpty(), c.withVatColumns);
    }
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

}  // namespace
}  // namespace karmo
