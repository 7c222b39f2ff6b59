/*
 * Stores bite protocols, exports them as three different spreadsheets and checks the cells read
 * back from sestava.xlsx. The list and the examinations are built from an empty sheet, while the
 * notification is filled into a copy of a template that must itself stay unchanged. The exports
 * share one output file, so each result has to be read before the next export replaces it. The
 * last test runs them through their menu commands, where a period dialog comes first and its
 * answer must be queued beforehand.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>

#include "core/base/session.h"
#include "core/output/spreadsheet_reader.h"
#include "core/plugin/commands.h"
#include "statistics/bite_lists.h"
#include "statistics/prints_menu.h"
#include "testing/form_driver.h"
#include "testing/list_outputs.h"
#include "testing/practice_fixture.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

using namespace testing;

const ListPeriod kBiteMarch{QDate(2026, 3, 1), QDate(2026, 3, 31)};

class BiteListsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    BiteListsTest() : PracticeFixture({.withVisit = false}) {
        s.CurrentUser.UserName = "MVDr. Malá";
        s.CurrentUser.PracticeRegNo = 4711;
        db().execute(Sql("UPDATE majitel SET titul = 'Ing.' WHERE id = :id").bind("id", owner));
        // Completes the fixture's own animal, since colour, sex and birth date are printed; Max is
        // left without a colour to show the other case.
        db().execute(Sql("UPDATE pacient SET pohlavi = 'fena', barva = 'černá', dt_nar = :d WHERE id = :id")
                         .bind("d", QDateTime(QDate(2020, 5, 4), QTime(0, 0)))
                         .bind("id", patient));
        // Adamová is added after the fixture's owner but sorts before Dvořák, so order by name
        // differs from order of entry. The missing title and post code show what the address lines
        // do with empty parts.
        const int other = AddOwner(s, {.surname = "Adamová", .firstName = "Eva", .street = "Krátká", .houseNo = "3",
                                       .postCode = "", .town = "Tišnov"});
        max = AddPatient(s, {.owner = other, .name = "Max", .species = "pes", .breed = "kříženec", .sex = "pes",
                             .birthDate = QDate(2018, 2, 1)});
    }
    // Takes the owner from the animal's own row, so the two cannot disagree; an unknown animal id
    // would select no row and insert nothing. Leaving out the injury date stores a typed NULL,
    // which the lists must show as an empty cell.
    void protocol(int animal, const QDate& day, const QString& bitten, const QDate& injured = {}) {
        ASSERT_TRUE(db().execute(
            Sql("INSERT INTO protokoly (majitel, pacient, datum1, ockovano, pokousany, poranen, misto, katastr) "
                "SELECT majitel, id, :d, '1.2.2026', :b, :p, 'zahrada', 'Brno' FROM pacient WHERE id = :id")
                .bind("d", day)
                .bind("b", bitten)
                .bind("p", injured.isValid() ? QVariant(injured) : QVariant(QMetaType(QMetaType::QDate)))
                .bind("id", animal)));
    }
    QString tempFile(const QString& name) const { return t.paths().tempFolder() + name; }
    SpreadsheetSheet sheet() const { return FirstSheet(tempFile("sestava.xlsx")).value_or(SpreadsheetSheet{}); }
    static QStringList row(const SpreadsheetSheet& sh, int r, int columns) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << sh.text(r, c);
        return cells;
    }
    // Serves one dialog, so it has to be called again before each command that asks for the
    // period.
    void answerPeriod() {
        AnswerNextModal(ui(), [](FormDriver& d) {
            d.type("Edit1", "01.03.2026");
            d.type("Edit2", "31.03.2026");
            d.click("OKBtn");
        });
    }

    int max = 0;
};

// The protocols are entered out of order on purpose. Two share 12 March and are then told apart by
// owner, Adamová before Dvořák; 31 March comes last although it was entered first, and 1 April is
// left out.
TEST_F(BiteListsTest, TheSpreadsheetListHasAProtocolARowByDateThenOwner) {
    protocol(patient, QDate(2026, 3, 31), "Jana Horká", QDate(2026, 3, 30));  // the last day counts
    protocol(patient, QDate(2026, 3, 12), "Karel Malý");
    protocol(max, QDate(2026, 3, 12), "Petr Veselý", QDate(2026, 3, 11));
    protocol(max, QDate(2026, 4, 1), "mimo období");

    ASSERT_TRUE(ExportBiteList(s, kBiteMarch));
    const SpreadsheetSheet sh = sheet();
    EXPECT_EQ(sh.text(0, 0), "Seznam pokousaných 01.03.2026 - 31.03.2026");
    EXPECT_EQ(row(sh, 1, 11), (QStringList{"datum", "majitel/chovatel", "pacient", "plemeno", "pohlaví", "barva+jméno",
                                           "očkován", "pokousaný", "poraněn", "místo pokousání", "katastr"}));
    const double widths[] = {8, 40, 10, 20, 10, 20, 8, 40, 8, 20, 10};
    for (int c = 0; c < 11; ++c)
        EXPECT_EQ(sh.columnWidth(c), widths[c]) << c;
    ASSERT_EQ(sh.rowCount, 5);
    // Empty parts leave their separators behind: no title gives the blank before the first comma,
    // no post code the double blank before the town. The colour is different, as its absence
    // leaves the name Max without a leading blank.
    EXPECT_EQ(row(sh, 2, 11), (QStringList{"12.3.2026", "Adamová Eva , Krátká 3,  Tišnov", "pes", "kříženec", "pes",
                                           "Max", "1.2.2026", "Petr Veselý", "11.3.2026", "zahrada", "Brno"}));
    EXPECT_EQ(row(sh, 3, 11),
              (QStringList{"12.3.2026", "Dvořák Petr Ing., Dlouhá 12, 602 00 Brno", "pes", "bígl", "fena",
                           "černá Bety", "1.2.2026", "Karel Malý", "", "zahrada", "Brno"}));
    EXPECT_EQ(sh.text(4, 0), "31.3.2026");
    EXPECT_EQ(sh.text(4, 7), "Jana Horká");
    EXPECT_EQ(ui().lastMessage(),
              "Sestava byla uložena do souboru " + QDir::toNativeSeparators(tempFile("sestava.xlsx")));
}

TEST_F(BiteListsTest, TheNotificationFillsTheTemplatesSheetAndLeavesTheTemplateAsItIs) {
    protocol(patient, QDate(2026, 3, 20), "Jana Horká", QDate(2026, 3, 19));
    protocol(max, QDate(2026, 3, 2), "Petr Veselý");
    protocol(max, QDate(2026, 2, 28), "únor");
    // Has to come before the file is opened, because it is what puts the template in the home
    // folder.
    ASSERT_TRUE(BiteNotificationTemplateReady(s));  // the shipped template, given to the home folder
    QFile templateFile(BiteNotificationTemplatePath(s));
    ASSERT_TRUE(templateFile.open(QIODevice::ReadOnly));
    // Kept for the comparison at the end, which proves that the export wrote to a copy.
    const QByteArray templateBytes = templateFile.readAll();
    templateFile.close();

    // Running twice also shows that rows do not pile up: a second run that appended to the first
    // result would exceed 44 rows.
    for (int run = 0; run < 2; ++run) {  // the second run overwrites the first
        ASSERT_TRUE(ExportBiteNotification(s, kBiteMarch));
        const SpreadsheetSheet sh = sheet();
        EXPECT_EQ(sh.text(0, 0), "Hlášení o poranění člověka zvířetem");  // the template's own cells
        EXPECT_EQ(sh.text(6, 0), "Hlásí:");
        EXPECT_EQ(sh.text(13, 5), "Očkováno proti vzteklině");
        // The same user name fills three rows of the head.
        for (int r : {6, 7, 8})
            EXPECT_EQ(sh.text(r, 1), "MVDr. Malá") << r;
        EXPECT_EQ(sh.value(9, 1), QVariant(4711.0));  // a number
        EXPECT_EQ(sh.text(11, 1), "01.03.2026-31.03.2026");
        EXPECT_EQ(sh.text(39, 0),
                  "DOPLŇTE TABULKU DLE NÁSLEDUJÍCÍCH PODKLADŮ A PAK JE SMAŽTE A SOUBOR ULOŽTE POD UNIKÁTNÍM JMÉNEM.");
        EXPECT_EQ(row(sh, 41, 7), (QStringList{"datum", "druh", "rasa", "", "pohlavi", "ockovano", "poranen"}));
        EXPECT_EQ(row(sh, 42, 7), (QStringList{"2.3.2026", "pes", "kříženec", "", "pes", "1.2.2026", ""}));
        EXPECT_EQ(row(sh, 43, 7), (QStringList{"20.3.2026", "pes", "bígl", "", "fena", "1.2.2026", "19.3.2026"}));
        // The table's headers are in row 41 and the protocols start below them, so two protocols
        // make 42 + 2 = 44 rows and an empty period leaves 42.
        EXPECT_EQ(sh.rowCount, 44);
    }
    ASSERT_TRUE(templateFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(templateFile.readAll(), templateBytes);

    // An empty period: the head cells, A40 and row 42 only.
    ASSERT_TRUE(ExportBiteNotification(s, {QDate(2025, 1, 1), QDate(2025, 1, 31)}));
    const SpreadsheetSheet empty = sheet();
    EXPECT_EQ(empty.rowCount, 42);
    EXPECT_EQ(empty.text(11, 1), "01.01.2025-31.01.2025");
}

// The listed rows and the counts follow different limits: rows need a date within the period,
// counts take in all protocols up to its end. For March that is 2 rows but 3 examinations, of 2
// different animals. The later period lists nothing and counts 4, still of 2 animals.
TEST_F(BiteListsTest, TheExaminationListCountsEveryExaminationUpToTheEndOfThePeriod) {
    protocol(max, QDate(2025, 11, 3), "loni");  // before the period: only counted
    protocol(max, QDate(2026, 3, 4), "Petr Veselý", QDate(2026, 3, 3));
    protocol(patient, QDate(2026, 3, 31), "Jana Horká");
    protocol(patient, QDate(2026, 4, 2), "duben");  // after the period: neither listed nor counted

    ASSERT_TRUE(ExportBiteExaminations(s, kBiteMarch));
    SpreadsheetSheet sh = sheet();
    EXPECT_EQ(sh.text(0, 0), "Seznam vyšetření na vzteklinu za období 01.03.2026-31.03.2026");
    EXPECT_EQ(row(sh, 1, 12), (QStringList{"datum", "druh", "rasa", "pohlavi", "Jmeno", "dat.nar.", "barva", "místo",
                                           "katastr", "ockovano", "poranen", "majitel"}));
    // This list puts the title before the name, so an empty one leaves a leading blank, and it
    // prints no post code even for the owner who has one.
    EXPECT_EQ(row(sh, 2, 12), (QStringList{"4.3.2026", "pes", "kříženec", "pes", "Max", "1.2.2018", "", "zahrada",
                                           "Brno", "1.2.2026", "3.3.2026", " Eva Adamová, Krátká 3  Tišnov"}));
    EXPECT_EQ(row(sh, 3, 12), (QStringList{"31.3.2026", "pes", "bígl", "fena", "Bety", "4.5.2020", "černá", "zahrada",
                                           "Brno", "1.2.2026", "", "Ing. Petr Dvořák, Dlouhá 12  Brno"}));
    EXPECT_EQ(sh.text(4, 0), "Celkem vyšetření: 3");  // two of Max count twice
    EXPECT_EQ(sh.text(5, 0), "Vyšetřeno  pacientů: 2");
    EXPECT_EQ(sh.rowCount, 6);

    // A period without protocols: the counts follow the header row, counting all earlier ones.
    ASSERT_TRUE(ExportBiteExaminations(s, {QDate(2026, 4, 10), QDate(2026, 4, 30)}));
    sh = sheet();
    EXPECT_EQ(sh.text(2, 0), "Celkem vyšetření: 4");
    EXPECT_EQ(sh.text(3, 0), "Vyšetřeno  pacientů: 2");
    EXPECT_EQ(sh.rowCount, 4);
}

TEST_F(BiteListsTest, TheMenuItemsAskThePeriodAndAMissingTemplateIsToldFirst) {
    protocol(patient, QDate(2026, 3, 20), "Jana Horká");
    CommandRegistry registry;
    registry.addRegistered();
    for (const char* item : {"PokousaniExcel", "pokousani_seznam", "pokousani_hlas"}) {
        // Removed before each command, so the file found afterwards must come from that command
        // and not from the one before.
        QFile::remove(tempFile("sestava.xlsx"));
        answerPeriod();
        ASSERT_TRUE(registry.run(item, c)) << item;
        EXPECT_TRUE(QFile::exists(tempFile("sestava.xlsx"))) << item;
    }
    // No scripted dialog is left over: each of the three commands used up its own answer.
    EXPECT_TRUE(ui().modalRuns.empty());
    EXPECT_TRUE(ui().unexpected.isEmpty());

    // A template that cannot be read: its message, no period dialog and nothing written.
    QFile::remove(tempFile("sestava.xlsx"));
    ASSERT_TRUE(QFile::remove(BiteNotificationTemplatePath(s)));
    // Deleting the file alone would not do, since the command can fetch the shipped template
    // again. A folder of the same name blocks that path and cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(BiteNotificationTemplatePath(s)));  // a folder in the template's place
    // No period answer is queued here, so a dialog shown before the template check would not go
    // unnoticed.
    ASSERT_TRUE(registry.run("pokousani_hlas", c));
    EXPECT_EQ(ui().lastMessage(), "Soubor šablony hlášenky " +
                                      QDir::toNativeSeparators(BiteNotificationTemplatePath(s)) + " nenalezen!");
    EXPECT_TRUE(ui().unexpected.isEmpty());
    EXPECT_FALSE(QFile::exists(tempFile("sestava.xlsx")));
}

}  // namespace
}  // namespace karmo
