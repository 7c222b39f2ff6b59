/*
 * Checks the functions behind the list of issued documents without opening its form. Rows written
 * by addJournal are read back through IssuedDocumentsQuery, whose scope decides on period, kind
 * and user, and the column functions then turn a joined row into text. The other functions sum,
 * mark, search or export the same journal, and their effect is read from the database, from the
 * returned text or from the written spreadsheet. The session s supplies the current user and his
 * rights, so a test sets these before the call that depends on them.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "core/output/spreadsheet_reader.h"
#include "core/users/rights_check.h"
#include "sales/issued_documents.h"
#include "sales/tests/issued_documents_support.h"

namespace karmo {
namespace {

using namespace testing;

class IssuedDocumentsTest : public ::testing::Test, protected IssuedDocumentsFixture {
  protected:
    // Returns the numbers in the order of the query, so comparing the lists checks the sorting
    // too. A failed query is reported by EXPECT_TRUE and then yields an empty list; without that
    // check it would pass for the "none for 0" case.
    QStringList listed(const IssuedDocumentsScope& scope) {
        const auto rows = db().select(IssuedDocumentsQuery(scope).whole());
        EXPECT_TRUE(rows);
        QStringList numbers;
        for (const Row& r : rows.value_or(Rows()))
            numbers << r.value("doklad").toString();
        return numbers;
    }
};

// Who sees what when the list opens: the accountant the period of everybody, a user in period mode
// his own documents of the period, a user with "smí účtovat" his last N documents of this year
// (none for N = 0), a user with neither right the sales slips of everybody in the period.
TEST_F(IssuedDocumentsTest, TheOpeningFollowsRightsAndMode) {
    const int other = AddUser(s, {.name = "Petr Novotný"});
    // loginUser makes the clerk the current user, but the id is also given to each of his
    // documents below, so that they are plainly told apart from the other user's.
    const int clerk = loginUser(RightBilling, 0);
    // Issued before the March period but in the current year, so it can appear only where the last
    // N documents are asked for.
    addJournal({.number = "H26000001", .issued = {2026, 1, 5}, .user = clerk});
    addJournal({.number = "H26000002", .issued = {2026, 3, 2}, .user = clerk});
    addJournal({.number = "P26000001", .kind = "P", .issued = {2026, 3, 3}, .user = other});
    addJournal({.number = "H26000003", .issued = {2026, 3, 4}, .user = other});
    addJournal({.number = "S26000001", .kind = "S", .issued = {2026, 3, 5}, .user = clerk});
    // The clock is fixed in March 2026, so this document belongs to last year and is left out even
    // when the limit of ten is not used up.
    addJournal({.number = "H25000009", .issued = {2025, 12, 30}, .user = clerk});
    // rights and limit go into the session and periodMode into the call; byPeriod, kindFilter and
    // numbers are the expected results. With limit 2, the clerk's three documents of 2026 are cut
    // to the latest two, still listed from older to newer. In the last case the limit of 5 has no
    // effect, and kind filter 3 leaves the other user's slip.
    struct Case {
        const char* name;
        int rights;
        int limit;
        bool periodMode;
        bool byPeriod;
        int kindFilter;
        QStringList numbers;
    } cases[] = {
        {"accountant", RightAccounting, 0, false, true, 0, {"H26000002", "P26000001", "H26000003", "S26000001"}},
        {"period mode", RightBilling, 0, true, true, 0, {"H26000002", "S26000001"}},
        {"last two", RightBilling, 2, false, false, 0, {"H26000002", "S26000001"}},
        {"last ten of the year", RightBilling, 10, false, false, 0, {"H26000001", "H26000002", "S26000001"}},
        {"none for 0", RightBilling, 0, false, false, 0, {}},
        {"neither right", RightChangeRecentDocuments, 5, false, false, 3, {"P26000001"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Set again for each case, because the plan takes the user, his rights and his limit from
        // the session and not from arguments.
        s.CurrentUser.UserId = clerk;
        s.CurrentUser.Rights = k.rights;
        s.CurrentUser.DocListLimit = k.limit;
        const IssuedDocumentsOpening o =
            PlanIssuedDocumentsOpening(s, QDate(2026, 3, 1), QDate(2026, 3, 31), k.periodMode);
        EXPECT_EQ(o.byPeriod, k.byPeriod);
        EXPECT_EQ(o.kindFilter, k.kindFilter);
        EXPECT_EQ(listed(o.scope), k.numbers);
    }
}

// The kind choice lists one kind of every user; the VAT regimes of a period leave receipts out.
TEST_F(IssuedDocumentsTest, KindsAndTheMixedPeriod) {
    addJournal({.number = "S26000001", .kind = "S", .issued = {2026, 3, 1}});
    // With a receipt alone there is no document whose regime counts, and such a period passes as
    // all payer.
    EXPECT_TRUE(ReadPeriodVatMix(s, QDate(2026, 3, 1), QDate(2026, 3, 31))->allPayer());
    addJournal({.number = "F26000001", .issued = {2026, 3, 2}, .reducedRate = 12, .standardRate = 21});
    const auto payer = ReadPeriodVatMix(s, QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_TRUE(payer->allPayer());
    EXPECT_FALSE(payer->mixed());
    // A slip without rates on the last day of the period. It makes March mixed, which shows that
    // the end date is included; the same question up to 30 March finds no mix.
    addJournal({.number = "P26000001", .kind = "P", .issued = {2026, 3, 31}});
    const auto mixed = ReadPeriodVatMix(s, QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_TRUE(mixed->mixed());
    EXPECT_FALSE(mixed->allPayer());
    EXPECT_FALSE(ReadPeriodVatMix(s, QDate(2026, 3, 1), QDate(2026, 3, 30))->mixed());

    const QDate from(2026, 3, 1), to(2026, 3, 31);
    // The filter numbers stand for 1 = F, 2 = S and 3 = P, while 0 sets no limit on the kind.
    EXPECT_EQ(listed({from, to, IssuedDocumentKindOfFilter(1)}), QStringList{"F26000001"});
    EXPECT_EQ(listed({from, to, IssuedDocumentKindOfFilter(2)}), QStringList{"S26000001"});
    EXPECT_EQ(listed({from, to, IssuedDocumentKindOfFilter(3)}), QStringList{"P26000001"});
    EXPECT_EQ(listed({from, to, IssuedDocumentKindOfFilter(0)}).size(), 3);
}

// The calculated columns come from the list's own joins: a state-paid document whose
// administration is gone, a herd, a document of several patients, euros.
TEST_F(IssuedDocumentsTest, TheCalculatedColumns) {
    // The herd's id goes into the same pacient column as an animal's id, and the patient text has
    // to tell the two apart.
    const int herd = AddHerd(s, {.owner = owner, .farm = "Lhota", .stable = "Kravín 2"});
    const int ovs = int(*db().insertReturningId(
        Sql("INSERT INTO ovs (a1, a2) VALUES ('KVS Brno', 'Hudcova 56') RETURNING id")));
    addJournal({.number = "F1", .toPay = 1234.5, .paid = 1234.5, .statePays = "1", .payer = ovs});
    // Only one administration was inserted, so ovs + 7 points to no row. The payer text then says
    // the address was not found and doesn't fall back to the owner.
    addJournal({.number = "F2", .patient = herd, .statePays = "1", .payer = ovs + 7});
    // Patient 0 is stored as NULL and gives an empty patient text. The rate of 25 makes the
    // currency E, while the documents with rate 0 show Kč.
    addJournal({.number = "F3", .patient = 0, .paid = 40, .rate = 25});
    const auto rows = db().select(IssuedDocumentsQuery({QDate(2026, 3, 1), QDate(2026, 3, 31)}).whole());
    ASSERT_EQ(rows->size(), 3);
    EXPECT_EQ(IssuedDocumentPayer(rows->at(0)), "KVS Brno Hudcova 56");
    EXPECT_EQ(IssuedDocumentPatient(rows->at(0)), "pes bígl Bety");
    EXPECT_EQ(IssuedDocumentAmount(rows->at(0), "kuhrade"), "  1234,50");
    EXPECT_EQ(IssuedDocumentCurrency(rows->at(0)), "Kč");
    EXPECT_EQ(IssuedDocumentPayer(rows->at(1)), "adresa vet.správy nenalezena");
    EXPECT_EQ(IssuedDocumentPatient(rows->at(1)), "Farma: Lhota  Stáj: Kravín 2");
    EXPECT_EQ(IssuedDocumentPayer(rows->at(2)), "Dvořák Petr");
    EXPECT_EQ(IssuedDocumentPatient(rows->at(2)), "");
    EXPECT_EQ(IssuedDocumentCurrency(rows->at(2)), "E");
}

// The sums by payment form of the chosen kind, then the crowns and euro documents of every kind,
// byte for byte.
TEST_F(IssuedDocumentsTest, TheSumsByPaymentForm) {
    addJournal({.number = "F1", .form = "převodem", .toPay = 1200, .paid = 0});
    addJournal({.number = "F2", .form = "hotově", .toPay = 300.5, .paid = 300.5});
    addJournal({.number = "F3", .form = "hotově", .toPay = 100, .paid = 100, .rate = 25});
    addJournal({.number = "P1", .kind = "P", .form = "kartou", .toPay = 99.9, .paid = 99.9});
    // Lies outside the period; if it were counted, the cash line would read 405,50.
    addJournal({.number = "F4", .form = "hotově", .issued = {2026, 4, 1}, .toPay = 5, .paid = 5});
    const QString invoices = *PaymentFormSumsText(s, QDate(2026, 3, 1), QDate(2026, 3, 31), "F");
    // The lines by form cover kind F and add crowns and euros together: 300.5 + 100 = 400,50 in
    // cash. The totals cover every kind but split the currencies: 1200 + 300.5 + 99.9 = 1600,40 in
    // crowns, with the slip P1 included, and 100,00 in euros.
    EXPECT_EQ(invoices.toStdString(),
              "Forma úhrady       k úhradě      úhrada\r\n"
              "hotově               400,50      400,50\r\n"
              "převodem            1200,00        0,00\r\n"
              "-----------------------------------------\r\n"
              "celkem Kč           1600,40      400,40\r\n"
              "celkem Euro          100,00      100,00\r\n");
    // An empty kind means all kinds, so the slip's card payment gets a line of its own.
    const QString all = *PaymentFormSumsText(s, QDate(2026, 3, 1), QDate(2026, 3, 31), "");
    EXPECT_TRUE(all.contains("kartou                99,90       99,90\r\n"));
}

// The paid flag is written as chosen, by id; "all paid" marks every document of the period of any
// kind and user; the case identifier keeps 12 characters.
TEST_F(IssuedDocumentsTest, PaidFlagsAndTheCaseIdentifier) {
    const int other = AddUser(s, {.name = "Petr Novotný"});
    const int a = addJournal({.number = "F1", .form = "převodem"});
    const int b = addJournal({.number = "P1", .kind = "P", .form = "kartou", .user = other});
    const int later = addJournal({.number = "F2", .form = "převodem", .issued = {2026, 4, 1}});
    auto paid = [this](int id) { return value("SELECT uhrazeno FROM uhrady WHERE id = :id", id).toInt(); };
    // Called twice on purpose: a toggle would be back at 0 after the second call.
    ASSERT_TRUE(SetIssuedDocumentPaid(s, a, true));
    ASSERT_TRUE(SetIssuedDocumentPaid(s, a, true));
    EXPECT_EQ(paid(a), 1) << "written as chosen, not toggled";
    ASSERT_TRUE(SetIssuedDocumentPaid(s, a, false));
    EXPECT_EQ(paid(a), 0);
    // Document b differs from a in both kind and user and is still marked, while the April
    // document keeps 0.
    ASSERT_TRUE(MarkPeriodDocumentsPaid(s, QDate(2026, 3, 1), QDate(2026, 3, 31)));
    EXPECT_EQ(paid(a), 1);
    EXPECT_EQ(paid(b), 1);
    EXPECT_EQ(paid(later), 0);
    // The identifier has 14 characters; the first 12 remain, so the final 89 is dropped.
    ASSERT_TRUE(SetIssuedDocumentCaseIdent(s, b, "2026/123456789"));
    EXPECT_EQ(value("SELECT pid FROM uhrady WHERE id = :id", b).toString(), "2026/1234567");
}

// A typed number finds its document in the list's order also far beyond the rows first read, and
// only within the list.
TEST_F(IssuedDocumentsTest, ATypedNumberFindsItsDocument) {
    // Twenty documents share a day, so number 300 falls on 16 March and the whole series stays
    // inside the searched month.
    ASSERT_TRUE(db().transaction([&] {
        for (int n = 1; n <= 300; ++n)
            addJournal({.number = QStringLiteral("F26%1").arg(n, 6, 10, QLatin1Char('0')),
                        .issued = QDate(2026, 3, 1).addDays(n / 20)});
        return true;
    }));
    const int april = addJournal({.number = "F26900001", .issued = {2026, 4, 2}});
    const ListRowsQuery march = IssuedDocumentsQuery({QDate(2026, 3, 1), QDate(2026, 3, 31)});
    // The prefix f2600029 fits the numbers 290 to 299, and the first of them in the list's order
    // wins, whatever the case of the typed letter.
    const auto found = FirstIssuedDocumentWithPrefix(db(), march, "f2600029");
    ASSERT_TRUE(found && found->isValid());
    EXPECT_EQ(value("SELECT doklad FROM uhrady WHERE id = :id", found->toInt()).toString(), "F26000290");
    // The April document has this prefix but lies outside the March list. An invalid value means
    // that nothing was found, as distinct from a failed query, which gives no value at all.
    EXPECT_FALSE(FirstIssuedDocumentWithPrefix(db(), march, "F269")->isValid());
    const auto inApril = FirstIssuedDocumentWithPrefix(
        db(), IssuedDocumentsQuery({QDate(2026, 3, 1), QDate(2026, 4, 30)}), "F269");
    EXPECT_EQ(inApril->toInt(), april);
}

// The export: a row per document of the period with its lines summed per table, cell by cell.
TEST_F(IssuedDocumentsTest, TheExport) {
    s.CurrentUser.PracticeVatPayer = true;
    s.CurrentUser.UserName = "Eva Malá";
    const int visit = AddVisit(s, {.caseId = AddCase(s, {.patient = patient})});
    // The lines are tied to the invoice by its number. Drugs give 2 × 60.125 = 120.25, services
    // 300 + 100 = 400 and material 50, together 570.25. The journal row itself has toPay 0, so the
    // exported sums can come only from the lines.
    AddDrugLine(s, {.visit = visit, .count = 2, .price = 60.125, .document = "F26000001"});
    AddServiceLine(s, {.visit = visit, .price = 300, .document = "F26000001"});
    AddServiceLine(s, {.visit = visit, .price = 100, .document = "F26000001"});
    AddMaterialLine(s, {.visit = visit, .price = 50, .document = "F26000001"});
    addJournal({.number = "F26000001", .issued = {2026, 3, 10}});
    addJournal({.number = "P26000001", .kind = "P", .issued = {2026, 3, 11}, .patient = 0});
    // The slip's goods are in prodejky and count as "ostatní": 2 × 150 + 1 × 80.5 = 380.5, with 0
    // for drugs and services.
    for (auto [name, count, price] : {std::tuple{"Obojek", 2.0, 150.0}, std::tuple{"Miska", 1.0, 80.5}})
        ASSERT_TRUE(db().execute(Sql("INSERT INTO prodejky (doklad, nazev, pocet, cena) VALUES "
                                     "('P26000001', :n, :p, :c)")
                                     .bind("n", QString(name))
                                     .bind("p", count)
                                     .bind("c", price)));
    addJournal({.number = "F26000099", .issued = {2026, 4, 1}});
    ASSERT_TRUE(ExportIssuedDocuments(s, QDate(2026, 3, 1), QDate(2026, 3, 31)));

    QString error;
    const auto sheets = ReadSpreadsheet(QDir(s.paths.tempFolder()).filePath("sestava.xlsx"), &error);
    ASSERT_TRUE(sheets) << error.toStdString();
    const SpreadsheetSheet& sheet = sheets->first();
    // Collects the ten columns of one row as text. Numbers arrive without padding or trailing
    // zeros, for example 400 and 570.25.
    auto row = [&sheet](int r) {
        QStringList cells;
        for (int c = 0; c < 10; ++c)
            cells << sheet.text(r, c);
        return cells;
    };
    EXPECT_EQ(sheet.text(0, 0), "Přehled vystavených dokladů za období 01.03.2026 - 31.03.2026");
    EXPECT_EQ(row(1), QStringList({"datum", "doklad", "typ", "majitel", "pacient", "léky", "úkony", "ostatní",
                                   "celkem", "vystavil"}));
    // The expected name is looked up by the user id stored with the documents, not taken from the
    // UserName set above.
    const QString administrator = GetUserNameById(s, s.CurrentUser.UserId);
    EXPECT_EQ(row(2), QStringList({"10.03.2026", "F26000001", "F", "Dvořák Petr, Dlouhá 12, Brno",
                                   QStringLiteral("pes bígl, Bety, , ID:%1").arg(patient), "120.25", "400", "50",
                                   "570.25", administrator}));
    EXPECT_EQ(row(3), QStringList({"11.03.2026", "P26000001", "P", "Dvořák Petr, Dlouhá 12, Brno", "více pacientů",
                                   "0", "0", "380.5", "380.5", administrator}));
    EXPECT_EQ(sheet.text(4, 0), "");
    EXPECT_EQ(sheet.text(5, 0), "Veškeré kalkulace jsou v cenách bez DPH.");
    // Title, headings, two documents, an empty row and the note make six; the April document would
    // have added a seventh.
    EXPECT_EQ(sheet.rowCount, 6);
    EXPECT_TRUE(ui().lastMessage().startsWith("Sestava byla uložena do souboru "));
    EXPECT_TRUE(ui().lastMessage().endsWith("sestava.xlsx"));
}

}  // namespace
}  // namespace karmo
