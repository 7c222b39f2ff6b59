/*
 * Runs the exports of the registry lists against a test database and compares the files they write
 * with the expected content. Each test fills animals, cases or visits, calls an Export function or
 * its menu command, and reads the result back from the temp folder: four lists as text in
 * sestava.txt, the cases by identifier as a spreadsheet in sestava.xlsx. The text lists share one
 * file name, so a test has to read one list before it exports the next. The fixture's scripted
 * interaction stands in for the user: period dialogs are answered from a queue filled beforehand,
 * and messages and opened files are recorded for checking.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>

#include "core/base/session.h"
#include "core/output/spreadsheet_reader.h"
#include "core/plugin/commands.h"
#include "statistics/prints_menu.h"
#include "statistics/registry_lists.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

using namespace testing;

// Both ends belong to the period, and the last day counts to its end: 31 March 23:30 is inside, 1
// April 0:00 is not.
const ListPeriod kRegMarch{QDate(2026, 3, 1), QDate(2026, 3, 31)};

// Pads with spaces on the right and, because of the last argument, also cuts what is longer, so
// the result has exactly `width` characters. "pes bígl Max pes" has 16 characters and gets 24
// spaces at width 40.
QString regPad(const QString& text, int width) {
    return text.leftJustified(width, u' ', true);
}

// Bety is added before Max, while the tests give Max the lower tag or the earlier date. A list
// that merely kept the order of insertion would therefore fail.
class RegistryListsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    RegistryListsTest() : PracticeFixture({.withVisit = false}) {
        s.CurrentUser.PracticeName = "Veterina Brno";
        bety = animal("Bety", "fena", QDate(2020, 5, 4));
        max = animal("Max", "pes", QDate(2019, 1, 2));
    }
    // An ownerId of 0 stands for the fixture's own owner. Species and breed are the same for all,
    // so the list lines of two animals differ only in name, sex and birth date.
    int animal(const QString& name, const QString& sex, const QDate& born, int ownerId = 0) {
        return AddPatient(s, {.owner = ownerId ? ownerId : owner,
                              .name = name,
                              .species = "pes",
                              .breed = "bígl",
                              .sex = sex,
                              .birthDate = born});
    }
    // A column name cannot be bound as a parameter, so it is put into the text of the statement;
    // value and id are bound. A failed ASSERT here leaves only this helper, and the calling test
    // goes on.
    void set(int id, const char* column, const QVariant& value) {
        ASSERT_TRUE(db().execute(Sql(QStringLiteral("UPDATE pacient SET %1 = :v WHERE id = :id").arg(column))
                                     .bind("v", value)
                                     .bind("id", id)));
    }
    // The name is appended without a separator, so the temp folder's path has to end with one.
    QString tempFile(const QString& name) const { return t.paths().tempFolder() + name; }
    // Gives the raw bytes, without text mode, so that the comparison also covers the CR LF line
    // ends. A file that is missing or cannot be opened gives an empty array, and the comparison
    // fails instead of the test crashing.
    QByteArray text() const {
        QFile file(tempFile("sestava.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Every line, the last one included, ends with CR LF: {"a", "", "b"} becomes "a\r\n\r\nb\r\n".
    // An empty string in the list thus stands for a blank line.
    static QByteArray lines(const QStringList& l) { return (l.join("\r\n") + "\r\n").toUtf8(); }
    // Has to be called before the command that opens the period dialog, since that command runs
    // the dialog to its end. One call answers one dialog.
    void answerPeriod(const QString& from, const QString& to) {
        AnswerNextModal(ui(), [from, to](FormDriver& d) {
            d.type("Edit1", from);
            d.type("Edit2", to);
            d.click("OKBtn");
        });
    }

    int bety = 0, max = 0;
};

// L-0003 has to come before L-0012 although its animal was added later.
TEST_F(RegistryListsTest, RabiesTagsListEveryAnimalWithATagByTagWithoutPeriod) {
    set(bety, "lyss", "L-0012");
    set(max, "lyss", "L-0003");
    set(max, "dead", 1);  // dead animals stay on the list
    // NULL and an empty string are different values to the database, so a condition that excludes
    // only one of them would let Ben or Rita into the list.
    const int other = animal("Ben", "pes", QDate(2021, 1, 1));
    set(other, "lyss", QVariant(QMetaType(QMetaType::QString)));  // no tag at all
    set(animal("Rita", "fena", QDate(2021, 1, 1)), "lyss", "");     // an empty tag

    ASSERT_TRUE(ExportRabiesTagList(s));
    // The owner's column is 50 characters wide and this text has 26, so 24 spaces follow before
    // the column separator.
    const QString owner = regPad("Dvořák Petr Dlouhá 12 Brno", 50);
    EXPECT_EQ(text(),
              lines({"", "Seznam vydaných lysetek",
                     "lysetka      majitel                                            pacient",
                     "------------+--------------------------------------------------+----------------------------"
                     "------------|",
                     "L-0003       " + owner + " " + regPad("pes bígl Max pes", 40),
                     "L-0012       " + owner + " " + regPad("pes bígl Bety fena", 40), "",
                     "aktualizace k 15.3.2026"}));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(ui().openedFiles, QStringList{tempFile("sestava.txt")});
}

// The lines come by date of issue, not by passport number: CZ-0002 of 2 March stands before
// CZ-0001 of 31 March. Bety has both a chip and a tattoo, and the shared column shows the chip.
TEST_F(RegistryListsTest, PassportsAndChipsListTheAnimalsOfThePeriodWithTheirOwners) {
    set(bety, "pas", "CZ-0001");
    set(bety, "vydan", QDateTime(QDate(2026, 3, 31), QTime(23, 30)));  // the last day counts
    set(bety, "rfid", "203098100012345");
    set(bety, "tetovani", "T-77");
    set(max, "pas", "CZ-0002");
    set(max, "vydan", QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    set(max, "tetovani", "T-88");  // no chip: the tattoo shows
    // Midnight of 1 April is the first moment outside the period, half an hour after Bety's
    // passport, which is still inside.
    const int ben = animal("Ben", "pes", QDate(2021, 1, 1));
    set(ben, "pas", "CZ-0003");
    set(ben, "vydan", QDateTime(QDate(2026, 4, 1), QTime(0, 0)));  // after the period
    const int rita = animal("Rita", "fena", QDate(2021, 1, 1));
    set(rita, "vydan", QDateTime(QDate(2026, 3, 5), QTime(0, 0)));  // a date but no passport

    ASSERT_TRUE(ExportPassportList(s, kRegMarch));
    const QString ownerLine = "   majitel: Dvořák Petr Dlouhá 12 Brno";
    EXPECT_EQ(text(),
              lines({"Seznam vydaných pasů", "za období: 01.03.2026 - 31.03.2026",
                     "č.pasu         vydán      RFID/tetování    zvíře",
                     "--------------+----------+----------------+---------------------------------------->",
                     "CZ-0002        02.03.2026 T-88             pes bígl Max pes, nar.2.1.2019", ownerLine,
                     "CZ-0001        31.03.2026 203098100012345  pes bígl Bety fena, nar.4.5.2020", ownerLine, "",
                     "celkem: 2",
                     "Poznámka: Zvířata s vydaným pasem jsou ta, která mají vyplněn údaj \"vydal jsem\" na kartě "
                     "zvířete.",
                     "aktualizace k 15.3.2026"}));

    // The chipped animals by their chipping date alone, the chip empty or not.
    set(max, "cipovan", QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    set(rita, "cipovan", QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    set(rita, "rfid", "985000000000001");
    set(ben, "cipovan", QDateTime(QDate(2026, 2, 28), QTime(23, 59)));
    // Overwrites the passport list in sestava.txt. Bety has a chip but no chipping date and is
    // left out; Max has a date but no chip and is listed with a blank column, as this list does
    // not fall back to the tattoo. Ben's 28 February 23:59 is one minute too early.
    ASSERT_TRUE(ExportChippedList(s, kRegMarch));
    EXPECT_EQ(text(), lines({"Seznam čipovaných zvířat", "za období: 01.03.2026 - 31.03.2026",
                             "čipováno   RFID             zvíře",
                             "----------+----------------+----------------------------------------------->",
                             "01.03.2026 985000000000001  pes bígl Rita fena, nar.1.1.2021", ownerLine,
                             "10.03.2026                  pes bígl Max pes, nar.2.1.2019", ownerLine, "",
                             "celkem: 2",
                             "Poznámka: Čipovaná zvířata jsou ta, která mají vyplněn údaj \"čipoval jsem\" na kartě "
                             "zvířete.",
                             "aktualizace k 15.3.2026"}));
}

// The list goes by visits, not by animals. A judgement of 2 is printed as exitus and 3 as
// euthanasia; a visit judged 1 is left out.
TEST_F(RegistryListsTest, DeathsListEveryVisitJudgedExitusOrEuthanasiaAndCountBoth) {
    const int maxCase = AddCase(s, {.patient = max, .name = "Selhání ledvin", .opened = QDate(2026, 3, 1)});
    const int betyCase = AddCase(s, {.patient = bety, .name = "Tumor", .opened = QDate(2026, 3, 1)});
    // Adds the visit first and then sets its judgement by a statement of its own. The ASSERT
    // leaves only the lambda, not the test.
    const auto visitOn = [&](int caseId, const QDateTime& at, int outcome) {
        const int v = AddVisit(s, {.caseId = caseId, .at = at});
        ASSERT_TRUE(db().execute(Sql("UPDATE navsteva SET hodnoceni = :h WHERE id = :id").bind("h", outcome).bind("id", v)));
    };
    // The later visit is added first, so the ascending dates in the list have to come from the
    // export's own sorting.
    visitOn(maxCase, QDateTime(QDate(2026, 3, 20), QTime(9, 0)), 2);
    visitOn(maxCase, QDateTime(QDate(2026, 3, 3), QTime(9, 0)), 2);  // judged twice: listed twice
    visitOn(betyCase, QDateTime(QDate(2026, 3, 31), QTime(23, 0)), 3);
    visitOn(betyCase, QDateTime(QDate(2026, 3, 10), QTime(9, 0)), 1);  // healed
    visitOn(betyCase, QDateTime(QDate(2026, 4, 1), QTime(9, 0)), 3);   // after the period
    // The title is printed before the owner's name here, while the spreadsheet of cases puts it
    // after the name.
    db().execute(Sql("UPDATE majitel SET titul = 'Ing.' WHERE id = :id").bind("id", owner));

    ASSERT_TRUE(ExportDeathList(s, kRegMarch));
    const QString ownerLine = "   majitel: Ing. Dvořák Petr Dlouhá 12 Brno";
    const QString maxText = " pes bígl Max pes nar.:2.1.2019, ID:" + QString::number(max);
    // The closing counts are of lines: Max's two visits make two exitus although he is one animal,
    // and Bety's single visit inside the period makes one euthanasia.
    EXPECT_EQ(text(),
              lines({"Seznam exitů a eutanasií", "za období: 01.03.2026 - 31.03.2026",
                     "datum      typ umrtí diagnóza                            zvíře",
                     "----------+---------+-----------------------------------+----------------------------------->",
                     "03.03.2026 exitus    " + regPad("Selhání ledvin", 35) + maxText, ownerLine,
                     "20.03.2026 exitus    " + regPad("Selhání ledvin", 35) + maxText, ownerLine,
                     "31.03.2026 eutanasie " + regPad("Tumor", 35) + " pes bígl Bety fena nar.:4.5.2020, ID:" +
                         QString::number(bety),
                     ownerLine, "", "exitů:     2", "eutanasií: 1", "",
                     "Poznámka: Exity a eutanasie jsou ta zvířata, která mají návštěvu zhodnocenou jako exitus "
                     "resp. eutanasie.",
                     "Aktualizace k 15.3.2026"}));
}

TEST_F(RegistryListsTest, AnEmptyPeriodGivesTheHeadAndTheClosingLinesOnly) {
    // The passport's date, 15 March, lies between the two dates, so an export that silently
    // swapped a reversed period would list it and fail the test.
    const ListPeriod empty{QDate(2026, 3, 31), QDate(2026, 3, 1)};  // a start after the end
    set(bety, "pas", "CZ-1");
    set(bety, "vydan", QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
    ASSERT_TRUE(ExportPassportList(s, empty));
    EXPECT_TRUE(text().contains("----->\r\n\r\ncelkem: 0\r\n"));
    ASSERT_TRUE(ExportDeathList(s, empty));
    EXPECT_TRUE(text().contains("----->\r\n\r\nexitů:     0\r\neutanasií: 0\r\n"));
    ASSERT_TRUE(ExportIdentCaseList(s, empty));
    const auto sheets = ReadSpreadsheet(tempFile("sestava.xlsx"), nullptr);
    ASSERT_TRUE(sheets && !sheets->isEmpty());
    // The title and the column headers remain, without any row of data.
    EXPECT_EQ(sheets->first().rowCount, 2);
}

// Rows are sorted by opening date and then by identifier: K-3 of 2 March comes first, then K-1 and
// K-2, both of 9 March. K-2 is added before K-1 so that insertion order cannot pass for sorting.
TEST_F(RegistryListsTest, CasesByIdentifierAreASpreadsheetOfTheCasesThatCarryOne) {
    db().execute(Sql("UPDATE majitel SET titul = 'Ing.', tel1 = '777 111 222', tel2 = '' WHERE id = :id")
                     .bind("id", owner));
    set(bety, "barva", "černá");
    AddCase(s, {.patient = bety, .name = "Otitis", .kind = "A", .opened = QDate(2026, 3, 9), .ident = "K-2"});
    AddCase(s, {.patient = max, .name = "Kontrola", .opened = QDate(2026, 3, 9), .ident = "K-1"});
    AddCase(s, {.patient = max, .name = "Bez identifikátoru", .opened = QDate(2026, 3, 5)});
    AddCase(s, {.patient = max, .name = "Duben", .opened = QDate(2026, 4, 1), .ident = "K-9"});
    const int closed = AddCase(
        s, {.patient = bety, .name = "Zlomenina", .opened = QDate(2026, 3, 2), .closed = QDate(2026, 3, 12), .ident = "K-3"});
    (void)closed;

    ASSERT_TRUE(ExportIdentCaseList(s, kRegMarch));
    QString error;
    const auto sheets = ReadSpreadsheet(tempFile("sestava.xlsx"), &error);
    ASSERT_TRUE(sheets && !sheets->isEmpty()) << error.toStdString();
    const SpreadsheetSheet& sh = sheets->first();
    EXPECT_EQ(sh.text(0, 0), "Seznam případů dle identifikátorů za období 01.03.2026 - 31.03.2026");
    const QStringList headers{"identifikátor", "otevřeno", "uzavřeno",     "diagnóza",      "typ",           "jméno zvířete",
                              "pohlaví",       "plemeno",  "barva",        "jméno klienta", "adresa klienta"};
    // Compared for exact equality, which is sound here because small whole numbers have an exact
    // double value.
    const double widths[] = {9, 8, 8, 20, 2, 20, 20, 20, 20, 20, 30};
    for (int c = 0; c < headers.size(); ++c) {
        EXPECT_EQ(sh.text(1, c), headers[c]);
        EXPECT_EQ(sh.columnWidth(c), widths[c]) << c;
    }
    // Title, headers and three cases; the case without an identifier and the one opened on 1 April
    // are missing. It is an ASSERT because the loop below reads rows 2 to 4.
    ASSERT_EQ(sh.rowCount, 5);
    const QString address = "Dlouhá 12, 602 00 Brno, tel.:777 111 222, ";  // ", " also without a mobile
    const QList<QStringList> expected{
        {"K-3", "02.03.2026", "12.03.2026", "Zlomenina", "", "Bety", "fena", "bígl", "černá", "Dvořák Petr Ing.", address},
        {"K-1", "09.03.2026", "", "Kontrola", "", "Max", "pes", "bígl", "", "Dvořák Petr Ing.", address},
        {"K-2", "09.03.2026", "", "Otitis", "A", "Bety", "fena", "bígl", "černá", "Dvořák Petr Ing.", address}};
    for (int r = 0; r < expected.size(); ++r)
        for (int c = 0; c < expected[r].size(); ++c)
            EXPECT_EQ(sh.text(2 + r, c), expected[r][c]) << r << "/" << c;
    EXPECT_EQ(ui().lastMessage(),
              "Sestava byla uložena do souboru " + QDir::toNativeSeparators(tempFile("sestava.xlsx")));
}

TEST_F(RegistryListsTest, TheRegisterMenuItemsAskThePeriodAndStopAtAFailedRead) {
    set(bety, "lyss", "L-1");
    set(bety, "pas", "CZ-1");
    set(bety, "vydan", QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
    CommandRegistry registry;
    registry.addRegistered();
    // No answer is queued for this command, so a dialog opened by it would show up in the check of
    // unexpected windows below.
    ASSERT_TRUE(registry.run("SeznamLysetek", c));  // no period dialog
    EXPECT_TRUE(text().contains("L-1 "));
    answerPeriod("01.03.2026", "31.03.2026");
    ASSERT_TRUE(registry.run("SeznamPasu", c));
    EXPECT_TRUE(text().contains("CZ-1 "));
    for (const char* item : {"miSeznamRFID", "SeznamExitu", "miSeznamIdentu"}) {
        answerPeriod("01.03.2026", "31.03.2026");
        ASSERT_TRUE(registry.run(item, c)) << item;
    }
    // One tag list, one passport list and the three items of the loop.
    EXPECT_EQ(ui().openedFiles.size(), 5);
    EXPECT_TRUE(ui().unexpected.isEmpty());

    // A cancelled period writes nothing; a failed statement is reported and opens nothing.
    QFile::remove(tempFile("sestava.txt"));
    // Pushed straight into the queue because the dialog is only to be rejected, with no field
    // filled in. The command still returns true, so only the missing file tells that nothing was
    // exported.
    ui().modalRuns.push_back([](QDialog&) { return int(QDialog::Rejected); });
    ASSERT_TRUE(registry.run("SeznamPasu", c));
    EXPECT_FALSE(QFile::exists(tempFile("sestava.txt")));
    // Without the column the select of the tag list cannot run. The file was removed above, so its
    // absence afterwards shows that the failed export did not create it either.
    ASSERT_TRUE(db().execute(Sql("ALTER TABLE pacient DROP LYSS")));
    const qsizetype opened = ui().openedFiles.size();
    EXPECT_FALSE(ExportRabiesTagList(s));
    EXPECT_FALSE(QFile::exists(tempFile("sestava.txt")));
    EXPECT_EQ(ui().openedFiles.size(), opened);
    EXPECT_FALSE(ui().messages.isEmpty());
}

}  // namespace
}  // namespace karmo
