/*
 * Exports the case list as text and as a spreadsheet, and the log of changed items as a
 * spreadsheet, then compares the files with what was put into the database. Cases and visits come
 * from the shared helpers, while log entries are inserted by SQL, which lets a test refer to users
 * or cases that do not exist. The text list is compared as one whole block of bytes, the
 * spreadsheets cell by cell. The last test breaks the query to see what is left behind when an
 * export fails.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/base/session.h"
#include "core/output/spreadsheet_reader.h"
#include "core/users/user_rights.h"
#include "statistics/case_lists.h"
#include "statistics/prints_menu.h"
#include "testing/list_outputs.h"
#include "testing/practice_fixture.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

using namespace testing;

const ListPeriod kCaseMarch{QDate(2026, 3, 1), QDate(2026, 3, 31)};

class CaseListsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    CaseListsTest() : PracticeFixture({.withVisit = false}) {
        s.CurrentUser.PracticeName = "Veterina Brno";
        s.CurrentUser.Rights = kAllUserRights;
        bety = AddPatient(s, {.owner = owner,
                              .name = "Bety",
                              .species = "pes",
                              .breed = "bígl",
                              .sex = "fena",
                              .birthDate = QDate(2020, 5, 4),
                              .rfid = "203098100012345"});
    }
    QString tempFile(const QString& name) const { return t.paths().tempFolder() + name; }
    SpreadsheetSheet sheet() const { return FirstSheet(tempFile("sestava.xlsx")).value_or(SpreadsheetSheet{}); }
    int addCase(const QString& ident, const QDate& opened, const QString& name, const QString& kind = {}) {
        return AddCase(s, {.patient = bety, .name = name, .kind = kind, .opened = opened, .ident = ident});
    }
    // Varies just what the list selects, sorts or names by: time, operation, user, case, visit and
    // item. States, prices, VAT and the related time of 2 March 9:15 are fixed, so the number
    // columns can be checked against constants.
    void addLogEntry(const QDateTime& at, int pohyb, int user, int caseId, int visitId, const QString& name) {
        db().execute(
            Sql("INSERT INTO polozkydel (datum, datumrel, typ, pohyb, userid, nazev, puvstav, newstav, "
                "puvcena, newcena, dph, celkem, majitel, pacient, pripad, navsteva) VALUES (:d, :dr, 'L', "
                ":p, :u, :n, 2, 1, 120.5, 100, 21, 100, :m, :pac, :c, :v)")
                .bind("d", at)
                .bind("dr", QDateTime(QDate(2026, 3, 2), QTime(9, 15)))
                .bind("p", pohyb)
                .bind("u", user)
                .bind("n", name)
                .bind("m", owner)
                .bind("pac", bety)
                .bind("c", caseId)
                .bind("v", visitId));
    }

    int bety = 0;
};

// Entered out of order: the case without an identifier sorts first, then the two A001 cases by
// opening day, 2 March before 20 March, then A002. A000 would come second by its identifier, so
// its absence is due to the date alone.
TEST_F(CaseListsTest, CaseListTextAndSpreadsheetListEveryCaseByIdentifierThenOpening) {
    addCase("A002", QDate(2026, 3, 5), "Otitis externa");
    addCase("", QDate(2026, 3, 10), "Gastritis", "H");
    addCase("A001", QDate(2026, 3, 20), "Kontrola");
    // Longer than the text list's column of 40 characters, where it is cut after "diagn"; the
    // following columns must stay aligned.
    addCase("A001", QDate(2026, 3, 2), "Dermatitida s velmi dlouhým názvem diagnózy nad 40");
    addCase("A000", QDate(2026, 4, 1), "Mimo období");

    ASSERT_TRUE(ExportCaseListText(s, kCaseMarch));
    QFile file(tempFile("sestava.txt"));
    // Opened without text mode, so the CR LF line ends are compared as written.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Both columns are 50 characters wide: 35 + 15 blanks for the owner, 29 + 21 for the animal.
    // The width is counted in characters, not in UTF-8 bytes, or names with accents would shift
    // the line. This local text hides the fixture's owner id for the rest of the test.
    const QString owner = "Dvořák Petr, Dlouhá 12, 602 00 Brno" + QString(15, u' ');
    const QString animal = "Bety fena 04.05.2020 pes bígl" + QString(21, u' ');
    const QByteArray expected =
        QString(
            "Veterina Brno\r\n"
            "\r\n"
            "Seznam případů za období 01.03.2026 - 31.03.2026\r\n"
            "\r\n"
            "identifikace t otevřen    diagnóza                                 pacient                     "
            "                       majitel\r\n"
            "------------+-+----------+----------------------------------------+-----------------------------"
            "-"
            "--------------------+--------------------------------------------------|\r\n"
            "             H 10.03.2026 Gastritis                                " +
            animal + " " + owner +
            "\r\n"
            "A001           02.03.2026 Dermatitida s velmi dlouhým názvem diagn " +
            animal + " " + owner +
            "\r\n"
            "A001           20.03.2026 Kontrola                                 " +
            animal + " " + owner +
            "\r\n"
            "A002           05.03.2026 Otitis externa                           " +
            animal + " " + owner + "\r\n")
            .toUtf8();
    EXPECT_EQ(file.readAll(), expected);
    // No message: the file opens at once.
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(ui().openedFiles, QStringList{tempFile("sestava.txt")});

    ASSERT_TRUE(ExportCaseListSpreadsheet(s, kCaseMarch));
    const SpreadsheetSheet sh = sheet();
    EXPECT_EQ(sh.text(0, 0), "Seznam případů za období 01.03.2026 - 31.03.2026");
    const QStringList headers{"identifikace", "typ", "otevřen", "diagnóza", "pacient", "majitel", "RFID"};
    for (int c = 0; c < headers.size(); ++c)
        EXPECT_EQ(sh.text(1, c), headers[c]);
    // Title, headers and the four cases opened in March, in the same order as in the text list.
    EXPECT_EQ(sh.rowCount, 6);
    const QStringList first{"",
                            "H",
                            "10.03.2026",
                            "Gastritis",
                            "Bety fena 04.05.2020 pes bígl",
                            "Dvořák Petr, Dlouhá 12, 602 00 Brno",
                            "203098100012345"};
    for (int c = 0; c < first.size(); ++c)
        EXPECT_EQ(sh.text(2, c), first[c]) << c;
    EXPECT_EQ(sh.value(3, 0), QVariant("A001"));  // a text cell
    EXPECT_EQ(sh.text(5, 3), "Otitis externa");
    EXPECT_EQ(sh.columnWidth(4), 40);
    EXPECT_EQ(ui().lastMessage(),
              "Sestava byla uložena do souboru " + QDir::toNativeSeparators(tempFile("sestava.xlsx")));
}

// An entry is listed when its time lies in the period and its user, case and other related rows
// are all found. Of five entries two remain, sorted by time, so Metacam of 3 March precedes
// Amoxicilin of 4 March although it was added later. Operation 2 is printed as "oprava", 3 as
// "zrušení".
TEST_F(CaseListsTest, ItemLogListsEntriesWithAllTheirRowsAndNamesTheOperation) {
    const int caseId = addCase("B7", QDate(2026, 3, 1), "Otitis");
    const int visitId = AddVisit(s, {.caseId = caseId, .at = QDateTime(QDate(2026, 3, 2), QTime(9, 15))});
    const int vet = AddUser(s, {.name = "MVDr. Malá"});
    addLogEntry(QDateTime(QDate(2026, 3, 4), QTime(11, 5)), 3, vet, caseId, visitId, "Amoxicilin");
    addLogEntry(QDateTime(QDate(2026, 3, 3), QTime(16, 40)), 2, vet, caseId, visitId, "Metacam");
    // User 9999 does not exist, and neither does case 99999 in the next entry; both fall in March,
    // so the missing rows alone keep them out.
    addLogEntry(QDateTime(QDate(2026, 3, 5), QTime(8, 0)), 2, 9999, caseId, visitId, "bez uživatele");
    addLogEntry(QDateTime(QDate(2026, 3, 6), QTime(8, 0)), 2, vet, 99999, visitId, "bez případu");
    addLogEntry(QDateTime(QDate(2026, 4, 1), QTime(0, 0)), 2, vet, caseId, visitId, "duben");

    ASSERT_TRUE(ExportItemLog(s, kCaseMarch));
    const SpreadsheetSheet sh = sheet();
    EXPECT_EQ(sh.text(0, 0),
              "Seznam opravených a zrušených zaúčtovaných položek za období 01.03.2026 - 31.03.2026");
    const QStringList headers{"provedeno",     "vztaženo k", "typ pol.",  "operace",    "provedl",
                              "název položky", "pův.stav",   "nový stav", "pův.cena",   "nová cena",
                              "%DPH",          "celkem",     "RFID",      "pacient",    "klient",
                              "ident případu", "diagnosa",   "případ.id", "návštěva.id"};
    for (int c = 0; c < headers.size(); ++c)
        EXPECT_EQ(sh.text(1, c), headers[c]);
    ASSERT_EQ(sh.rowCount, 4);  // the two entries of the period whose rows all exist
    const QStringList texts{"03.03.2026 16:40", "02.03.2026 09:15", "L", "oprava", "MVDr. Malá", "Metacam"};
    for (int c = 0; c < texts.size(); ++c)
        EXPECT_EQ(sh.text(2, c), texts[c]) << c;
    // Columns 6 to 11 in order: old and new state, old and new price, VAT rate and total, as
    // addLogEntry stores them.
    const double numbers[] = {2, 1, 120.5, 100, 21, 100};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(sh.value(2, 6 + c), QVariant(numbers[c])) << c;
    EXPECT_EQ(sh.text(2, 12), "203098100012345");
    EXPECT_EQ(sh.text(2, 13), "Bety, pes bígl");
    EXPECT_EQ(sh.text(2, 14), "Dvořák Petr, Brno");
    EXPECT_EQ(sh.text(2, 15), "B7");
    EXPECT_EQ(sh.text(2, 16), "Otitis");
    // The ids are numeric cells, which are read back as double, so the integers are converted
    // before comparing.
    EXPECT_EQ(sh.value(2, 17), QVariant(double(caseId)));
    EXPECT_EQ(sh.value(2, 18), QVariant(double(visitId)));
    EXPECT_EQ(sh.text(3, 3), "zrušení");
    EXPECT_EQ(sh.text(3, 5), "Amoxicilin");

    // Nothing journalled: the title and the headers alone.
    ASSERT_TRUE(ExportItemLog(s, {QDate(2025, 1, 1), QDate(2025, 1, 31)}));
    EXPECT_EQ(sheet().rowCount, 2);
}

// With its table gone the query fails. The export must then return false, report a single error
// and leave no file that could be taken for a finished list.
TEST_F(CaseListsTest, FailingListWritesNoFile) {
    db().executeRaw("DROP TABLE polozkydel", nullptr);
    EXPECT_FALSE(ExportItemLog(s, kCaseMarch));
    EXPECT_FALSE(QFile::exists(tempFile("sestava.xlsx")));
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages[0].severity, Severity::Error);
    // The busy state has to be ended on the failing path too, or the user interface would go on
    // showing it.
    EXPECT_EQ(ui().busyDepth, 0);
}

}  // namespace
}  // namespace karmo
