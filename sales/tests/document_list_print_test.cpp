/*
 * Checks the printed list of sales documents for a period, from rows in the database to the texts
 * on the painted report. The fixture writes five documents over two days; a test names the period,
 * has the list read and painted in one step, and compares the painted texts by the name of their
 * field. The expectations cover the order of the documents, the sums by payment form, the cash
 * split into crowns and euros, and the limit to a user's own documents.
 */
#include <gtest/gtest.h>

#include "core/base/session.h"
#include "sales/document_list_print.h"
#include "sales/tests/sales_reports_support.h"

namespace karmo {
namespace {

using namespace testing;

class DocumentListPrintTest : public ::testing::Test, protected DeliveryNotesFixture {
  protected:
    DocumentListPrintTest() {
        const QDateTime tenth(QDate(2026, 3, 10), QTime(9, 0));
        const QDateTime eleventh = tenth.addDays(1);
        AddDocument(s,
                    {.number = "H26000001", .kind = "S", .issued = tenth, .patient = patient, .total = 100});
        AddDocument(
            s,
            {.number = "K26000001", .paymentForm = "kartou", .issued = tenth, .owner = owner, .total = 50});
        const int euros =
            AddDocument(s, {.number = "H26000002", .issued = eleventh, .owner = owner, .total = 250});
        // With a rate of 25 the 250 crowns count as 10,00 EUR. EXPECT is used because a fatal
        // ASSERT returns a void expression, which a constructor does not allow.
        EXPECT_TRUE(db().execute(Sql("UPDATE uhrady SET kurs = 25 WHERE id = :id").bind("id", euros)));
        const int state = AddDocument(
            s, {.number = "F26000001", .paymentForm = "převodem", .issued = eleventh, .total = 300});
        // The payer 77 has no address to be found, so the list prints a notice in the payer's
        // place.
        EXPECT_TRUE(db().execute(
            Sql("UPDATE uhrady SET platistat = '1', platce = 77 WHERE id = :id").bind("id", state)));
        AddDocument(s, {.number = "H26000003",
                        .issued = eleventh,
                        .owner = owner,
                        .total = 40,
                        .user = AddUser(s, {.name = "Jiný"})});
    }

    // A failed read is reported and yields an empty report, so the optional is never dereferenced
    // without a value.
    ReportDocument printed(const QDate& from, const QDate& to) {
        const auto list = ReadDocumentListPrint(s, from, to);
        EXPECT_TRUE(list);
        return list ? PaintDocumentListPrint(s, *list) : ReportDocument{};
    }
};

// Builds one entry of a sum line: the form padded to 10 characters, a colon, the amount
// right-aligned in 12, an optional note in brackets and six spaces. Entries are simply joined, so
// those trailing spaces separate them.
QString PaidText(const QString& form, const QString& amount, const QString& note = {}) {
    return form.leftJustified(10) + ':' + amount.rightJustified(12) +
           (note.isEmpty() ? "" : " (" + note + ")") + QString(6, ' ');
}

// The paid sums of each day by payment form under the day, over a period of several days; the
// recapitulation of the period with the cash in crowns and in euros. A document paid in euros
// shows its payment in euros.
TEST_F(DocumentListPrintTest, DayFootersAndTheRecapitulation) {
    const ReportDocument list = printed(QDate(2026, 3, 10), QDate(2026, 3, 11));
    EXPECT_EQ(NamedTexts(list, "obdobi"), QStringList{"od 10.03.2026 do 11.03.2026"});
    EXPECT_EQ(NamedTexts(list, "den"), QStringList({"10.03.2026", "11.03.2026"}));
    EXPECT_EQ(NamedTexts(list, "doklad"),
              QStringList({"H26000001", "K26000001", "F26000001", "H26000002", "H26000003"}));
    // Cash on the second day is 250 + 40 = 290, with the euro payment counted in crowns; the
    // unpaid transfer adds 0,00 and not its total of 300.
    EXPECT_EQ(NamedTexts(list, "zaDen"),
              QStringList({PaidText("hotově", "100,00") + PaidText("kartou", "50,00"),
                           PaidText("hotově", "290,00") + PaidText("převodem", "0,00")}));
    // Cash of 390 splits into 100 + 40 = 140 crowns and 250 / 25 = 10 euros.
    EXPECT_EQ(NamedTexts(list, "rekapitulace"),
              QStringList{PaidText("hotově", "390,00", "140,00 Kč, 10,00 EUR") + PaidText("kartou", "50,00") +
                          PaidText("převodem", "0,00")});
    EXPECT_EQ(NamedTexts(list, "mena"), QStringList({"Kč", "Kč", "Kč", "E", "Kč"}));
    const QStringList texts = list.texts();
    EXPECT_EQ(texts.mid(texts.indexOf("H26000002"), 8),
              QStringList({"H26000002", "F", "Dvořák Petr", "0,00", "250,00", "0,00", "250,00", "10,00"}));
    EXPECT_EQ(NamedTexts(list, "platce").value(2), "adresa vet.správy nenalezena");
    EXPECT_EQ(NamedTexts(list, "pacient").value(0), "pes bígl Bety");
    EXPECT_EQ(NamedTexts(list, "pacient").value(1), "") << "a document of the owner alone";

    // One day: no day footer.
    EXPECT_TRUE(NamedTexts(printed(QDate(2026, 3, 11), QDate(2026, 3, 11)), "zaDen").isEmpty());
}

TEST_F(DocumentListPrintTest, WithoutTheAccountingRightOnlyOwnDocuments) {
    // Clearing this bit hides H26000003, which another user issued, so its 40 crowns also leave
    // the cash sum.
    s.CurrentUser.Rights &= ~8;
    const ReportDocument list = printed(QDate(2026, 3, 11), QDate(2026, 3, 11));
    EXPECT_EQ(NamedTexts(list, "doklad"), QStringList({"F26000001", "H26000002"}));
    EXPECT_EQ(NamedTexts(list, "rekapitulace"),
              QStringList{PaidText("hotově", "250,00", "0,00 Kč, 10,00 EUR") + PaidText("převodem", "0,00")});
}

}  // namespace
}  // namespace karmo
