/*
 * Checks the transfer list and the issue list by filling the journal and the documents, triggering
 * the context menu and reading the files that were opened. Alongside each row that belongs in a
 * list stand rows that differ in one respect, such as kind, store, date or workplace, and have to
 * stay out. The period is queued as answers before the action that asks for it. The issue list
 * runs through a table of settings against the same data, so its expected rows are built once and
 * combined per case.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>

#include "core/base/session.h"
#include "core/output/output_files.h"
#include "stock/lists/transfer_issue_lists.h"
#include "stock/tests/stock_test_support.h"

namespace karmo {
namespace {

using stocktest::AnswerPeriod;
using stocktest::SheetRows;
using namespace testing;

// Reads the bytes as they are, so line ends stay CR LF, and decodes them as UTF-8 for the Czech
// headings.
QString tilTestFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

class TransferIssueListsTest : public stocktest::StockRegisterTest {
  protected:
    void SetUp() override {
        StockRegisterTest::SetUp();
        s.CurrentUser.PracticeName = "Veterina Brno";
        // Read from the database, because the last column of the transfer list is the name
        // belonging to the journal row's user id.
        userName = value("SELECT jmeno FROM users WHERE id = :id", s.CurrentUser.UserId).toString();
    }
    QString userName;
};

// The transfers to and from an outside store of the current store in the period, as text byte for
// byte and as a spreadsheet; a transfer without expiry shows 01.01.1900 in the text and nothing in
// the sheet.
TEST_F(TransferIssueListsTest, TheTransferListAsTextAndAsSheet) {
    const QDateTime out(QDate(2026, 3, 2), QTime(9, 15));
    const QDateTime in(QDate(2026, 3, 20), QTime(16, 40));
    // Within the period, of the right kind and store. The related date is a real expiry, so it
    // shows in both forms of the list.
    journal({.card = 7,
             .at = out,
             .kind = 19,
             .previous = 10,
             .change = -2,
             .price = 80,
             .item = "Amoxicilin",
             .note = "B1",
             .related = QDateTime(QDate(2027, 6, 30), QTime(0, 0))});
    // The counterpart with nothing optional filled in: the empty note must still take its 20
    // columns in the text, and the date 01.01.1900 is what the text and the sheet treat
    // differently.
    journal({.card = 12,
             .at = in,
             .kind = 19,
             .previous = 0,
             .change = 3.5,
             .price = 9.9,
             .item = "Betadine",
             .note = "",
             .related = QDateTime(QDate(1900, 1, 1), QTime(0, 0))});
    // Differs from the first row in its kind, 16 instead of 19, so it must not be listed.
    journal(
        {.card = 7, .at = in, .kind = 16, .previous = 8, .change = -1, .price = 80, .item = "Amoxicilin"});
    // Right kind and day, but it belongs to store 1 and not to the store shown.
    journal({.store = 1, .card = 3, .at = in, .kind = 19, .change = 1, .item = "Jinde"});
    // One month before `out`, that is 02.02.2026, and so ahead of the period.
    journal({.card = 7, .at = out.addMonths(-1), .kind = 19, .change = 1, .item = "Dříve"});

    TfSklad& w = shown();
    // The answers have to be waiting before the trigger, since the action asks for the period
    // while it runs.
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    w.contextMenu()->findChild<QAction*>("TXTsoubor")->trigger();
    ASSERT_EQ(ui().openedFiles.size(), 1);
    const QString crlf = "\r\n";
    // The text column for the name is exactly 20 wide: a shorter name is filled with blanks and a
    // longer one cut. The sheet below expects the whole name.
    const QString who = userName.leftJustified(20).left(20);
    EXPECT_EQ(
        tilTestFile(ui().openedFiles.last()),
        "Veterina Brno" + crlf + crlf +
            "Seznam převodů ze skladových karet za období: 01.03.2026 - 31.03.2026" + crlf + crlf +
            "položka                   karta  převedeno        pův.stav     změna    nák.cena        č.šarže "
            " "
            "     expirace   provedl" +
            crlf +
            "-------------------------+------+----------------+----------+----------+--------+---------------"
            "-----+----------+------->" +
            crlf + QString("Amoxicilin").leftJustified(25) +
            "      7 02.03.2026 09:15      10,00      -2,00    80,00 " + QString("B1").leftJustified(20) +
            " 30.06.2027 " + who + crlf + QString("Betadine").leftJustified(25) +
            "     12 20.03.2026 16:40       0,00       3,50     9,90 " + QString(20, ' ') + " 01.01.1900 " +
            who + crlf + QString(120, '-') + ">" + crlf);
    EXPECT_EQ(ui().lastMessage(),
              "Seznam převodů byl uložen do souboru " + ShownTempPath(s.paths, "sestava.txt"));

    // Queued again because the first action has used up the earlier answers.
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    w.contextMenu()->findChild<QAction*>("XLSsoubor")->trigger();
    ASSERT_EQ(ui().openedFiles.size(), 2);
    // The same two rows as cells: 3.5 instead of 3,50, and an empty expiry for Betadine where the
    // text had 01.01.1900.
    EXPECT_EQ(SheetRows(ui().openedFiles.last()),
              (QList<QStringList>{
                  {"Seznam převodů ze skladových karet za období: 01.03.2026 - 31.03.2026"},
                  {"položka", "skl.karta", "datum změny", "pův. stav", "změna", "nákup.cena", "č.šarže",
                   "expirace", "provedl"},
                  {"Amoxicilin", "7", "02.03.2026 09:15", "10", "-2", "80", "B1", "30.06.2027", userName},
                  {"Betadine", "12", "20.03.2026 16:40", "0", "3.5", "9.9", "", "", userName}}));
}

// "Seznam výdejek": the stock lines of the invoices and sales slips by taxable-supply day and
// number; lines not from stock and receipts stay out, an invoice of an owner who is gone has an
// empty customer, the D series follows config.GE and separate workplaces keep their documents.
TEST_F(TransferIssueListsTest, TheIssueListListsTheStockLinesOfTheDocuments) {
    const QDateTime day(QDate(2026, 3, 10), QTime(9, 0));
    const int v1 = AddVisit(s, {.caseId = AddCase(s, {.patient = patient}), .at = day});
    // Store 1 must come out as sklad1 in the store column. The total of 100 is the stored one, not
    // worked out by the list.
    AddDrugLine(s, {.visit = v1,
                    .name = "Amoxicilin",
                    .count = 2,
                    .price = 50,
                    .vat = 21,
                    .total = 100,
                    .store = 1,
                    .card = 7,
                    .unit = "tbl",
                    .purchasePrice = 40});
    AddDrugLine(s, {.visit = v1, .name = "Recept", .count = 1, .price = 10});  // not from stock
    // On the same document as the drug, to check that drugs come before materials. Materials have
    // no unit, so that cell is expected empty.
    AddMaterialLine(s, {.visit = v1,
                        .name = "Obvaz",
                        .count = 3,
                        .price = 5,
                        .total = 15,
                        .store = 0,
                        .card = 4,
                        .purchasePrice = 2});
    AddDocument(s, {.number = "F26000002", .issued = day, .visit = v1});
    // A slip line has no stored total: the list has to compute 2 * 120.5 = 241. Store 9 must
    // appear as skladp.
    ASSERT_TRUE(
        db().execute(Sql("INSERT INTO prodejky (doklad, majitel, pacient, datum, nazev, pocet, cena, nakup, "
                         "dph, sklad, idsklad, userID) VALUES ('P26000001', :m, :p, :d, 'Granule', 2, "
                         "120.5, 90, 12, 9, 33, 1)")
                         .bind("m", owner)
                         .bind("p", patient)
                         .bind("d", day.addDays(-1))));
    // Carries the number of the slip line above; the list joins lines to documents by that number.
    AddDocument(s, {.number = "P26000001", .kind = "P", .issued = day.addDays(-1), .owner = owner});
    // Neither an invoice nor a sales slip, so its kind keeps it out.
    AddDocument(s, {.number = "H26000001", .kind = "S", .issued = day, .owner = owner});
    // An invoice of an owner removed since, by a user of another workplace.
    const int gone = AddOwner(s, {.surname = "Pryč"});
    const int v2 =
        AddVisit(s, {.caseId = AddCase(s, {.patient = AddPatient(s, {.owner = gone})}), .at = day});
    AddDrugLine(s, {.visit = v2, .name = "Betadine", .count = 1, .price = 9.9, .card = 12, .unit = "ml"});
    // The user's workplace 2 is what removes this document in the last case, where workplace 1
    // lists its own.
    AddDocument(s,
                {.number = "F26000003", .issued = day, .visit = v2, .user = AddUser(s, {.workplaceNo = 2})});
    // Deleted only after the document exists, so the document points to an owner that can no
    // longer be found.
    ASSERT_TRUE(db().execute(Sql("DELETE FROM majitel WHERE id = :id").bind("id", gone)));
    // A document of the D series.
    const int v3 = AddVisit(s, {.caseId = AddCase(s, {.patient = patient}), .at = day});
    AddDrugLine(s, {.visit = v3, .name = "Dexa", .count = 1, .price = 20, .card = 15, .unit = "amp"});
    AddDocument(s, {.number = "D26000001", .issued = day, .visit = v3});

    const QStringList head{"doklad", "typ",      "datum", "položka", "počet",     "cena/jedn.", "celkem",
                           "DPH%",   "jednotka", "nákup", "sklad",   "skl.karta", "odběratel"};
    const QString customer = "Petr Dvořák, Dlouhá 12, 602 00 Brno";
    const QStringList slip{"P26000001", "P", "09.03.2026", "Granule", "2",  "120.5", "241",
                           "12",        "",  "90",         "skladp",  "33", customer};
    const QStringList drug{"F26000002", "F",   "10.03.2026", "Amoxicilin", "2", "50",    "100",
                           "21",        "tbl", "40",         "sklad1",     "7", customer};
    const QStringList material{"F26000002", "F", "10.03.2026", "Obvaz", "3", "5",     "15",
                               "0",         "",  "2",          "sklad", "4", customer};
    // Twelve cells instead of thirteen: the customer at the end of the row is empty, and SheetRows
    // returns no cell for it.
    const QStringList goneOwner{"F26000003", "F", "10.03.2026", "Betadine", "1",     "9.9",
                                "9.9",       "0", "ml",         "0",        "sklad", "12"};
    const QStringList dSeries{"D26000001", "F",   "10.03.2026", "Dexa",  "1",  "20",    "20",
                              "0",         "amp", "0",          "sklad", "15", customer};
    const QString title =
        "Seznam skladových položek dokladů (výdejů ze skladů) za období 01.03.2026 - 31.03.2026";

    struct Case {
        int ge;
        bool ownWorkplace;
        QList<QStringList> lines;
    };
    // The slip comes first because its day is the 9th. On the 10th the number decides, so
    // D26000001 stands before F26000002. Setting ge to 1 drops the D document, and limiting the
    // list to the own workplace also drops the one of the removed owner.
    const Case cases[] = {
        {0, false, {slip, dSeries, drug, material, goneOwner}},
        {1, false, {slip, drug, material, goneOwner}},
        {1, true, {slip, drug, material}},
    };
    // Has to differ from the 2 given to the other user, or the last case would not separate them.
    s.CurrentUser.WorkplaceNo = 1;
    TfSklad& w = shown();
    for (const Case& c : cases) {
        ASSERT_TRUE(db().execute(Sql("UPDATE config SET GE = :ge").bind("ge", c.ge)));
        setOption("UdajePracoviste", c.ownWorkplace ? 1 : 0);
        AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
        w.contextMenu()->findChild<QAction*>("miVydejky")->trigger();
        QList<QStringList> expected{{title}, head};
        expected += c.lines;
        expected.append({"Ceny jsou bez DPH."});
        // The setting is printed with a mismatch, since the three cases share this one check.
        EXPECT_EQ(SheetRows(ui().openedFiles.last()), expected) << c.ge << c.ownWorkplace;
    }

    // A period without documents; a practice that is not a VAT payer gets no note (the closing
    // border holds no text).
    s.CurrentUser.PracticeVatPayer = false;
    AnswerPeriod(ui(), "01.04.2026", "30.04.2026");
    w.miVydejkyClick();
    // Only the title and the headings are left: there is no line to list, and without the VAT note
    // the border row has no text.
    EXPECT_EQ(
        SheetRows(ui().openedFiles.last()),
        (QList<QStringList>{{"Seznam skladových položek dokladů (výdejů ze skladů) za období 01.04.2026 - "
                             "30.04.2026"},
                            head}));
}

}  // namespace
}  // namespace karmo
