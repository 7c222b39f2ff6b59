#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/base/session.h"
#include "core/output/output_files.h"
#include "core/output/spreadsheet_reader.h"
#include "core/plugin/commands.h"
#include "takings/document_books.h"
#include "takings/takings_menu.h"
#include "takings/tests/takings_support.h"

namespace karmo {
namespace {

using namespace testing;

// The documents of 10 and 11 March 2026 with their lines:
//   H26000001 an invoice of Rex with a drug, two services and a material, supplied on the 10th;
//   H26000002 a collective invoice (no patient) of a service, supplied on 9 March;
//   H26000003 a receipt;
//   K26000001 a sales slip paid by card, two lines, its buyer's dog Bety;
//   H26000004 a state-paid invoice with a rounding difference of 0.40 and nothing at 0 %;
//   D26000001 an invoice of the D series;
//   H26000005 an invoice of a user of another workplace;
//   K26000002 a sales slip paid in cash without a patient;
// and one of 12 March, outside the period.
class DocumentBooksTest : public ::testing::Test, protected PracticeFixture {
  protected:
    DocumentBooksTest() : PracticeFixture({.withVisit = false}) {
        s.CurrentUser.PracticeName = "Veterina Brno";
        s.CurrentUser.PracticeCompanyId = "12345678";
        s.CurrentUser.PracticeVatPayer = true;
        s.ReportImprint = "Karmo";
        s.CurrentUser.UserId = AdministratorId(s);
        s.CurrentUser.WorkplaceNo = 1;
        const int other = AddUser(s, {.name = "Jiný", .workplaceNo = 2});
        const int novak = AddOwner(s, {.surname = "Novák", .firstName = "Jan"});
        const int rex = AddPatient(s, {.owner = novak, .name = "Rex", .species = "pes", .breed = "bígl"});
        const int bety =
            AddPatient(s, {.owner = novak, .name = "Bety", .species = "kočka", .breed = "perská"});
        const QDate tenth(2026, 3, 10), eleventh(2026, 3, 11);

        const int visit =
            AddVisit(s, {.caseId = AddCase(s, {.patient = rex}), .at = QDateTime(tenth, QTime(9, 0))});
        AddDrugLine(
            s, {.visit = visit, .name = "Amoxicilin", .count = 2, .price = 60, .vat = 12, .unit = "tbl"});
        AddServiceLine(s, {.visit = visit, .name = "vyšetření", .count = 1, .price = 300, .vat = 21});
        AddServiceLine(s, {.visit = visit, .name = "očkování", .count = 1, .price = 250.5, .vat = 21});
        AddMaterialLine(s, {.visit = visit, .name = "obvaz", .count = 1, .price = 50, .vat = 21});
        journal({.number = "H26000001", .issued = tenth, .visit = visit}, {.toPay = 805,
                                                                           .paid = 805,
                                                                           .base5 = 120,
                                                                           .base22 = 600.5,
                                                                           .vat5 = 14.4,
                                                                           .vat22 = 126.11,
                                                                           .rounding = -0.01});

        const int second =
            AddVisit(s, {.caseId = AddCase(s, {.patient = bety}), .at = QDateTime(tenth, QTime(10, 0))});
        AddServiceLine(s, {.visit = second, .name = "kastrace", .count = 1, .price = 1000, .vat = 21});
        journal({.number = "H26000002", .issued = tenth, .owner = novak},
                {.toPay = 1210, .paid = 1210, .base22 = 1000, .vat22 = 210, .supplied = QDate(2026, 3, 9)});
        execute(Sql("UPDATE vykony SET doklad = 'H26000002' WHERE navsteva = :v").bind("v", second));

        journal({.number = "H26000003", .kind = "S", .issued = tenth, .owner = novak},
                {.toPay = 500, .paid = 500});
        journal({.number = "K26000001", .kind = "P", .form = "kartou", .issued = eleventh, .patient = bety},
                {.toPay = 102, .paid = 102, .base5 = 91, .vat5 = 10.92, .rounding = 0.08});
        slipLine("K26000001", "Granule", 2, 45.5, 12);
        journal(
            {.number = "H26000004", .issued = eleventh, .patient = rex, .note = "Státní zakázka KVS Brno"},
            {.toPay = 121, .paid = 121, .base22 = 99.67, .vat22 = 20.93, .rounding = 0.40});
        journal({.number = "D26000001", .issued = eleventh, .patient = rex},
                {.toPay = 80, .paid = 80, .base22 = 66.12, .vat22 = 13.88});
        journal({.number = "H26000005", .issued = eleventh, .patient = rex, .user = other},
                {.toPay = 50, .paid = 50, .base0 = 50});
        journal({.number = "K26000002", .kind = "P", .issued = eleventh, .owner = novak},
                {.toPay = 10, .paid = 10, .base22 = 8.26, .vat22 = 1.74});
        slipLine("K26000002", "Obojek", 1, 8.26, 21);
        journal({.number = "H26000006", .issued = QDate(2026, 3, 12), .patient = rex},
                {.toPay = 9999, .paid = 9999});
    }

    struct Doc {
        QString number, kind = "F", form = "hotově";
        QDate issued;
        int visit = 0, patient = 0, owner = 0;
        QString note{};
        int user = 0;
    };
    struct Amounts {
        double toPay = 0, paid = 0, base0 = 0, base5 = 0, base22 = 0, vat5 = 0, vat22 = 0, rounding = 0;
        QDate supplied{};
    };
    void journal(const Doc& d, const Amounts& a) {
        const int id = AddDocument(s, {.number = d.number,
                                       .kind = d.kind,
                                       .paymentForm = d.form,
                                       .issued = QDateTime(d.issued, QTime(8, 0)),
                                       .visit = d.visit,
                                       .patient = d.patient,
                                       .owner = d.owner,
                                       .total = a.toPay,
                                       .user = d.user});
        execute(Sql("UPDATE uhrady SET datum3 = :d3, pozn = :pozn, uhrada = :u, halire = :h, zaklad0 = :z0, "
                    "zaklad5 = :z5, zaklad22 = :z22, dan0 = 0, dan5 = :d5, dan22 = :d22 WHERE id = :id")
                    .bind("d3", QDateTime(a.supplied.isValid() ? a.supplied : d.issued, QTime(0, 0)))
                    .bind("pozn", d.note)
                    .bind("u", a.paid)
                    .bind("h", a.rounding)
                    .bind("z0", a.base0)
                    .bind("z5", a.base5)
                    .bind("z22", a.base22)
                    .bind("d5", a.vat5)
                    .bind("d22", a.vat22)
                    .bind("id", id));
    }
    void slipLine(const QString& number, const QString& name, double count, double price, double rate) {
        execute(Sql("INSERT INTO prodejky (doklad, datum, nazev, pocet, cena, nakup, dph, userID) "
                    "VALUES (:d, :t, :n, :p, :c, 0, :r, 1)")
                    .bind("d", number)
                    .bind("t", QDateTime(QDate(2026, 3, 11), QTime(8, 0)))
                    .bind("n", name)
                    .bind("p", count)
                    .bind("c", price)
                    .bind("r", rate));
    }
    void execute(const Sql& sql) { ASSERT_TRUE(db().execute(sql)); }

    static QStringList texts(const ReportDocument& doc, const QStringList& names) {
        QStringList all;
        for (const QString& name : names)
            all += ElementTexts(doc, name);
        return all;
    }
};

// The book of visits: the documents by day, each with the sums of its kinds of items, a receipt
// without, a collective invoice "více pacientů", a slip's lines as its other items; the days' and
// the period's sums; the D series left out when the practice says so, and only the workplace's
// documents with separate workplaces.
TEST_F(DocumentBooksTest, TheBookOfVisits) {
    execute(Sql("UPDATE config SET GE = 1"));
    s.Settings.PerWorkplaceIdentity = true;
    AnswerPeriod(ui(), "10.03.2026", "11.03.2026");
    std::optional<ReportDocument> shown;
    CapturePreview(ui(), shown);
    KnihaNavstevClick(c);
    ASSERT_TRUE(shown);
    const ReportDocument& book = *shown;
    EXPECT_EQ(ElementTexts(book, "titul"), QStringList{"Kniha návštěv pro Veterina Brno IČ:12345678"});
    EXPECT_EQ(ElementTexts(book, "obdobi"), QStringList{"od 10.03.2026 do 11.03.2026"});
    EXPECT_EQ(ElementTexts(book, "den"), (QStringList{"10.03.2026", "11.03.2026"}));
    EXPECT_EQ(ElementTexts(book, "doklad"),
              (QStringList{"H26000001", "H26000002", "H26000003", "H26000004", "K26000001", "K26000002"}));
    EXPECT_EQ(ElementTexts(book, "typ"), (QStringList{"F", "F", "S", "F", "P", "P"}));
    EXPECT_EQ(ElementTexts(book, "chovatel").first(), "Novák Jan");
    EXPECT_EQ(ElementTexts(book, "zvire"),
              (QStringList{"pes bígl Rex", "více pacientů", "více pacientů", "pes bígl Rex",
                           "kočka perská Bety", "více pacientů"}));
    // léky, úkony, ostatní, celkem of each document
    const QStringList sums = texts(book, {"leky", "ukony", "ostatni", "celkem"});
    EXPECT_EQ(sums, (QStringList{"120,00", "",        "",     "",     "",      "",         // léky
                                 "550,50", "1000,00", "",     "",     "",      "",         // úkony
                                 "50,00",  "",        "",     "",     "91,00", "8,26",     // ostatní
                                 "720,50", "1000,00", "0,00", "0,00", "91,00", "8,26"}));  // celkem
    EXPECT_EQ(texts(book, {"den_leky", "den_ukony", "den_ostatni", "den_celkem"}),
              (QStringList{"120,00", "0,00", "1550,50", "0,00", "50,00", "99,26", "1720,50", "99,26"}));
    EXPECT_EQ(texts(book, {"celkem_leky", "celkem_ukony", "celkem_ostatni", "celkem_celkem"}),
              (QStringList{"120,00", "1550,50", "149,26", "1819,76"}));
    EXPECT_EQ(ElementTexts(book, "bezDPH"), QStringList{"Kalkulováno bez DPH"});
    EXPECT_EQ(ElementTexts(book, "tiraz").first(), "Karmo");

    // Without the filters the D series and the other workplace's invoice are there too.
    execute(Sql("UPDATE config SET GE = 0"));
    s.Settings.PerWorkplaceIdentity = false;
    const auto all = ReadVisitBook(s, QDate(2026, 3, 10), QDate(2026, 3, 11));
    ASSERT_TRUE(all);
    QStringList numbers;
    for (const VisitBookDay& day : all->days)
        for (const VisitBookDocument& d : day.documents)
            numbers << d.number;
    EXPECT_EQ(numbers, (QStringList{"H26000001", "H26000002", "H26000003", "D26000001", "H26000004",
                                    "H26000005", "K26000001", "K26000002"}));
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

// The VAT records: invoices and slips by taxable-supply date, the office as the payer of a
// state-paid document, the rounding in the zero-rate base, the totals and the recapitulation; then
// the item spreadsheet of the same documents, cell by cell.
TEST_F(DocumentBooksTest, TheVatRecordsAndTheirItems) {
    execute(Sql("UPDATE config SET GE = 1"));
    s.Settings.PerWorkplaceIdentity = true;
    AnswerPeriod(ui(), "10.03.2026", "11.03.2026");
    std::optional<ReportDocument> shown;
    CapturePreview(ui(), shown);
    ui().answers.push_back(Answer::Yes);
    ZaznamyDPHClick(c);
    ASSERT_TRUE(shown);
    const ReportDocument& vat = *shown;
    EXPECT_EQ(ElementTexts(vat, "titul"),
              QStringList{"Záznamová povinnost DPH pro: Veterina Brno IČ:12345678"});
    EXPECT_EQ(ElementTexts(vat, "doklad"), (QStringList{"H26000001", "H26000004", "K26000001", "K26000002"}));
    EXPECT_EQ(ElementTexts(vat, "datum3"),
              (QStringList{"10.03.2026", "11.03.2026", "11.03.2026", "11.03.2026"}));
    EXPECT_EQ(ElementTexts(vat, "typ"), (QStringList{"F", "F", "P", "P"}));
    EXPECT_EQ(ElementTexts(vat, "platce"), (QStringList{"Novák Jan", "KVS Brno", "Novák Jan", "Novák Jan"}));
    EXPECT_EQ(texts(vat, {"kuhrade", "z0", "zaklad5", "zaklad22", "dan5", "dan22"}),
              (QStringList{"805,00", "121,00", "102,00", "10,00",    // k úhradě
                           "-0,01",  "0,40",   "0,08",   "0,00",     // 0 % with the rounding
                           "120,00", "0,00",   "91,00",  "0,00",     // reduced base
                           "600,50", "99,67",  "0,00",   "8,26",     // standard base
                           "14,40",  "0,00",   "10,92",  "0,00",     // reduced VAT
                           "126,11", "20,93",  "0,00",   "1,74"}));  // standard VAT
    EXPECT_EQ(texts(vat, {"celkem_kuhrade", "celkem_z0", "celkem_zaklad5", "celkem_zaklad22", "celkem_dan5",
                          "celkem_dan22"}),
              (QStringList{"1038,00", "0,47", "211,00", "708,43", "25,32", "148,78"}));
    QStringList recap;
    for (const char* row : {"0", "snizena", "zakladni", "celkem"})
        for (const char* column : {"sazba", "zaklad", "dan", "celkem"})
            recap += ElementTexts(vat, QStringLiteral("dph_%1_%2").arg(row, column));
    EXPECT_EQ(recap, (QStringList{"0%", "0,47", "0,00", "0,47",              //
                                  "snížená", "211,00", "25,32", "236,32",    //
                                  "základní", "708,43", "148,78", "857,21",  //
                                  "CELKEM", "919,90", "174,10", "1094,00"}));
    EXPECT_EQ(ElementTexts(vat, "legenda"), QStringList{"typ dokladu: F=faktura, P=prodejka"});

    // The items: drugs, services and other lines of each invoice, the lines of each slip.
    EXPECT_EQ(ui().lastMessage(), ReportSavedMessage(s.paths, "sestava.xlsx"));
    QString error;
    const auto sheets = ReadSpreadsheet(QDir(s.paths.tempFolder()).filePath("sestava.xlsx"), &error);
    ASSERT_TRUE(sheets) << error.toStdString();
    const SpreadsheetSheet& sheet = sheets->first();
    EXPECT_EQ(sheet.text(0, 0), "Seznam položek dokladů za období 10.03.2026 - 11.03.2026");
    QStringList heads;
    for (int c = 0; c < 9; ++c)
        heads << sheet.text(1, c);
    EXPECT_EQ(heads, (QStringList{"doklad", "typ", "datum", "položka", "počet", "cena/jedn.", "celkem",
                                  "DPH%", "jednotka"}));
    QList<QStringList> rows;
    for (int r = 2; r < sheet.rowCount; ++r) {
        QStringList row;
        for (int c = 0; c < 9; ++c)
            row << sheet.text(r, c);
        rows << row;
    }
    const QList<QStringList> expected = {
        {"H26000001", "F", "10.03.2026", "Amoxicilin", "2", "60", "120", "12", "tbl"},
        {"H26000001", "F", "10.03.2026", "vyšetření", "1", "300", "300", "21", ""},
        {"H26000001", "F", "10.03.2026", "očkování", "1", "250.5", "250.5", "21", ""},
        {"H26000001", "F", "10.03.2026", "obvaz", "1", "50", "50", "21", ""},
        {"K26000001", "P", "11.03.2026", "Granule", "2", "45.5", "91", "12", ""},
        {"K26000002", "P", "11.03.2026", "Obojek", "1", "8.26", "8.26", "21", ""},
        {"Položky jsou řazeny v pořadí léky dle dokladu, úkony dle dokladu, pzt dle dokladu.", "", "", "", "",
         "", "", "", ""},
        {"Pro snadnější orientaci/kontrolu jednotlivých dokladů je setřiďte dle sloupců doklad a DPH.", "",
         "", "", "", "", "", "", ""},
    };
    // The state-paid invoice has no lines of its own.
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

// A cancelled period still brings the question of the items, for the period the dialog holds; No
// writes nothing.
TEST_F(DocumentBooksTest, TheItemsAfterACancelledPeriod) {
    AnswerNextModal(ui(), [](FormDriver& d) {
        d.type("Edit1", "11.03.2026");
        d.type("Edit2", "11.03.2026");
        d.click("StornoBtn");
    });
    ui().answers.push_back(Answer::Yes);
    ZaznamyDPHClick(c);
    const QString path = QDir(s.paths.tempFolder()).filePath("sestava.xlsx");
    QString error;
    const auto sheets = ReadSpreadsheet(path, &error);
    ASSERT_TRUE(sheets) << error.toStdString();
    EXPECT_EQ(sheets->first().text(0, 0), "Seznam položek dokladů za období 11.03.2026 - 11.03.2026");
    // The first document of that day with lines.
    EXPECT_EQ(sheets->first().text(2, 0), "K26000001");

    ASSERT_TRUE(QFile::remove(path));
    AnswerPeriod(ui(), "10.03.2026", "11.03.2026");
    std::optional<ReportDocument> shown;
    CapturePreview(ui(), shown);
    ui().answers.push_back(Answer::No);
    ZaznamyDPHClick(c);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

// The sales-slip book of a VAT payer's period: the slips by payment form, each group with its
// totals, the rounding of both groups in the zero-rate base, the rate rows captioned with the
// period's rates; a period of no VAT payer shows nothing and leaves the VAT settings as they were.
TEST_F(DocumentBooksTest, TheSalesSlipBook) {
    SetAgenda(db(), 2026, true);
    AnswerPeriod(ui(), "10.03.2026", "11.03.2026");
    std::optional<ReportDocument> shown;
    CapturePreview(ui(), shown);
    ProdejkyDPHClick(c);
    ASSERT_TRUE(shown);
    const ReportDocument& book = *shown;
    EXPECT_EQ(ElementTexts(book, "titul"), QStringList{"Seznam prodejek pro Veterina Brno IČ:12345678"});
    EXPECT_EQ(ElementTexts(book, "forma"), (QStringList{"hotově", "kartou"}));
    EXPECT_EQ(ElementTexts(book, "doklad"), (QStringList{"K26000002", "K26000001"}));
    EXPECT_EQ(ElementTexts(book, "zvire"), (QStringList{"", "kočka perská Bety"}));
    EXPECT_EQ(texts(book, {"kuhrade", "zaklad5", "zaklad22", "dan5", "dan22", "uhrada1", "halire"}),
              (QStringList{"10,00", "102,00", "0,00", "91,00", "8,26", "0,00", "0,00", "10,92", "1,74",
                           "0,00", "10,00", "102,00", "0,00", "0,08"}));
    EXPECT_EQ(texts(book, {"forma_kuhrade", "forma_halire"}),
              (QStringList{"10,00", "102,00", "0,00", "0,08"}));
    EXPECT_EQ(texts(book, {"celkem_kuhrade", "celkem_uhrada1", "celkem_halire"}),
              (QStringList{"112,00", "112,00", "0,08"}));
    QStringList recap;
    for (const char* row : {"0", "snizena", "zakladni", "celkem"})
        for (const char* column : {"sazba", "zaklad", "dan", "celkem"})
            recap += ElementTexts(book, QStringLiteral("dph_%1_%2").arg(row, column));
    EXPECT_EQ(recap, (QStringList{"0%", "0,08", "0,00", "0,08",       //
                                  "12%", "91,00", "10,92", "101,92",  //
                                  "21%", "8,26", "1,74", "10,00",     //
                                  "CELKEM", "99,34", "12,66", "112,00"}));

    // No VAT payer in the period: nothing, and the settings as before.
    ASSERT_TRUE(db().execute(Sql("UPDATE agendy SET platce = 0")));
    const VatSettingsRecord before = s.VatSettings;
    shown.reset();
    AnswerPeriod(ui(), "10.03.2026", "11.03.2026");
    ProdejkyDPHClick(c);
    EXPECT_FALSE(shown);
    EXPECT_EQ(s.VatSettings.VatPayer, before.VatPayer);
    EXPECT_EQ(s.VatSettings.StandardRate, before.StandardRate);
    EXPECT_TRUE(ui().modalRuns.empty());
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

// A failing read shows no book: the D-series setting, the users of the workplace, the documents;
// and the item spreadsheet opens no file when its statement fails.
TEST_F(DocumentBooksTest, AFailingReadShowsNoBook) {
    SetAgenda(db(), 2026, true);
    struct Case {
        const char* what;
        QStringList breakIt, mendIt;
        bool workplaces;
    };
    const Case cases[] = {
        {"the D-series setting",
         {"ALTER TABLE config ALTER COLUMN GE TO GE_X"},
         {"ALTER TABLE config ALTER COLUMN GE_X TO GE"},
         false},
        {"the users of the workplace",
         {"ALTER TABLE users ALTER COLUMN cfg TO cfg_x"},
         {"ALTER TABLE users ALTER COLUMN cfg_x TO cfg"},
         true},
        // The books' own statements: the visit book's sums of other items, the amounts of the others.
        {"the documents",
         {"ALTER TABLE pzt ALTER COLUMN celkem TO celkem_x",
          "ALTER TABLE uhrady ALTER COLUMN halire TO halire_x"},
         {"ALTER TABLE pzt ALTER COLUMN celkem_x TO celkem",
          "ALTER TABLE uhrady ALTER COLUMN halire_x TO halire"},
         false},
    };
    for (const Case& k : cases) {
        QString error;
        for (const QString& ddl : k.breakIt)
            ASSERT_TRUE(db().executeRaw(ddl, &error)) << error.toStdString();
        s.Settings.PerWorkplaceIdentity = k.workplaces;
        for (void (*handler)(CommandContext&) : {&KnihaNavstevClick, &ProdejkyDPHClick, &ZaznamyDPHClick}) {
            const qsizetype before = ui().messages.size();
            AnswerPeriod(ui(), "10.03.2026", "11.03.2026");
            if (handler == &ZaznamyDPHClick)
                ui().answers.push_back(Answer::No);
            handler(c);
            EXPECT_GT(ui().messages.size(), before) << k.what << ": nothing reported";
        }
        // No preview ran: it would have found no script.
        EXPECT_TRUE(ui().unexpected.isEmpty()) << k.what;
        EXPECT_TRUE(ui().modalRuns.empty()) << k.what;
        for (const QString& ddl : k.mendIt)
            ASSERT_TRUE(db().executeRaw(ddl, &error)) << error.toStdString();
    }

    QString error;
    ASSERT_TRUE(db().executeRaw("ALTER TABLE pzt ALTER COLUMN celkem TO celkem_x", &error))
        << error.toStdString();
    EXPECT_FALSE(DocumentItemsSpreadsheet(s, QDate(2026, 3, 10), QDate(2026, 3, 11)));
    EXPECT_FALSE(QFile::exists(QDir(s.paths.tempFolder()).filePath("sestava.xlsx")));
    EXPECT_TRUE(ui().openedFiles.isEmpty());
}

}  // namespace
}  // namespace karmo
