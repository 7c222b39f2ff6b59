/*
 * Checks the documents the owners register can produce: the discount and category lists, the
 * filtered text and spreadsheet exports, the business card and the sheet of address labels. A test
 * first inserts owners, then either opens a TfMajitele window and presses its buttons through a
 * FormDriver or calls the report function directly. The result is read back from the temp folder
 * and compared, in several tests together with the messages and opened files recorded by the test
 * UI. The label tests use a derived fixture that also puts a template in place and queues the
 * answer to the question about the first label.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTableView>

#include "clients/owner_reports.h"
#include "clients/owners_list.h"
#include "core/grid/numeric_edit.h"
#include "core/output/spreadsheet_reader.h"
#include "core/settings/ini_file.h"
#include "testing/form_driver.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

class OwnerReportsTest : public ::testing::Test {
  protected:
    // Rating, category and second phone are set by an UPDATE once AddOwner has supplied the id.
    // Street, house number and postcode stay at the NewOwner defaults, which is where "Dlouhá 12
    // 602 00" in the expected lines comes from.
    int owner(const char* surname, const char* firstName, int rating, const char* category = "",
              const char* town = "Brno") {
        NewOwner o;
        o.surname = QString::fromUtf8(surname);
        o.firstName = QString::fromUtf8(firstName);
        o.town = QString::fromUtf8(town);
        o.phone = "541 000";
        const int id = AddOwner(t.session(), o);
        t.db().execute(Sql("UPDATE majitel SET bonita = :b, kateg = :k, tel2 = '602 111' WHERE id = :id")
                           .bind("b", rating)
                           .bind("k", QString::fromUtf8(category))
                           .bind("id", id));
        return id;
    }
    // Returns raw bytes, so a comparison also covers the encoding and the line ends. The name is
    // appended directly, which relies on tempFolder() ending in a separator.
    QByteArray report(const char* name = "sestava.txt") {
        return testing::ReadAll(t.paths().tempFolder() + QString::fromLatin1(name));
    }
    // The last line gets its CRLF too, and an empty string in the list stands for a blank line.
    static QByteArray lines(const QStringList& list) {
        QByteArray bytes;
        for (const QString& line : list)
            bytes += line.toUtf8() + "\r\n";
        return bytes;
    }

    TestDatabase t;
};

const QString kSeparator = "----------------------------------------------------------------------+-----+";

// The discount is 100 minus the rating: 85 gives 15%, 99 gives 1% and 0 gives 100%, while the
// owner rated 100 is left out. Owners are inserted out of order, so the surname order must come
// from the report.
TEST_F(OwnerReportsTest, TheDiscountListHoldsTheOwnersRatedBelowNormal) {
    owner("Zedník", "Petr", 85);
    owner("Adam", "Jiří", 0);
    owner("Normální", "Eva", 100);
    owner("Dlouhojmenný-Přespříliš", "Maxmilián", 99, "", "Horní Dolní nad Vltavou a Sázavou");
    TfMajitele list(t.session());
    list.FormShow();
    FormDriver d(list);
    d.click("VIPBtn");

    // Name and address are cut at 70 characters, here in the middle of "Vltavou", so the phones
    // are lost and the discount column stays aligned. Shorter texts are padded to the same 70.
    const QString longText =
        QString("Dlouhojmenný-Přespříliš Maxmilián  Dlouhá 12 602 00 Horní Dolní nad Vl");
    // Guards the literal itself: a miscounted text would otherwise look like an error in the
    // report.
    ASSERT_EQ(longText.size(), 70);
    EXPECT_EQ(
        report(),
        lines({"SEZNAM VIP", "", "majitel" + QString(64, ' ') + "sleva ", kSeparator,
               QString("Adam Jiří  Dlouhá 12 602 00 Brno 541 000 602 111").leftJustified(70) + " 100%",
               longText + "   1%",
               QString("Zedník Petr  Dlouhá 12 602 00 Brno 541 000 602 111").leftJustified(70) + "  15%"}));
    EXPECT_EQ(t.ui().lastMessage(),
              "Seznam VIP byl uložen do souboru " + QDir::toNativeSeparators(t.home() + "/temp/sestava.txt"));
    // The file is opened by its plain path, while the message above shows the path with native
    // separators.
    EXPECT_EQ(t.ui().openedFiles, QStringList{t.paths().tempFolder() + "sestava.txt"});
}

// Rows go by category first and surname second, so both B owners precede Adam with VIPKL. An empty
// category keeps an owner off the list, and a rating of 100 does not.
TEST_F(OwnerReportsTest, TheCategoryListHoldsTheOwnersWithACategoryByCategory) {
    owner("Zedník", "Petr", 100, "B");
    owner("Adam", "Jiří", 100, "VIPKL");
    owner("Bez", "Kategorie", 100, "");
    owner("Beran", "Ota", 100, "B");
    const auto list = OwnerCategoryListLines(t.session());
    ASSERT_TRUE(list);
    EXPECT_EQ(*list,
              (QStringList{
                  "SEZNAM KATEGORIÍ MAJITELŮ", "", "majitel" + QString(64, ' ') + "kateg.", kSeparator,
                  QString("Beran Ota  Dlouhá 12 602 00 Brno 541 000 602 111").leftJustified(70) + " B    ",
                  QString("Zedník Petr  Dlouhá 12 602 00 Brno 541 000 602 111").leftJustified(70) + " B    ",
                  QString("Adam Jiří  Dlouhá 12 602 00 Brno 541 000 602 111").leftJustified(70) + " VIPKL"}));
    // The writer must put out exactly the lines built above, so the layout is spelled out once and
    // the file is compared with that list.
    ASSERT_TRUE(WriteOwnerCategoryList(t.session()));
    EXPECT_EQ(report(), lines(*list));
    EXPECT_EQ(t.ui().lastMessage(),
              "Seznam byl uložen do souboru " + QDir::toNativeSeparators(t.home() + "/temp/sestava.txt"));
}

TEST_F(OwnerReportsTest, ExportsFollowTheListsFilterSortAndColumns) {
    owner("Zedník", "Petr", 100, "", "Brno");
    owner("Adam", "Jiří", 90, "", "Brno");
    owner("Beran", "Ota", 100, "", "Praha");
    t.db().execute(Sql("UPDATE majitel SET email = 'a@b.cz', tel2 = NULL WHERE prijmeni = 'Adam'"));
    TfMajitele list(t.session());
    list.FormShow();
    FormDriver d(list);
    // The condition carries the value to match, with its wildcard, next to the plain text "Brno".
    // It drops Beran from Praha in both exports.
    ASSERT_TRUE(list.applyFilter({{"OBEC", "like", QString("Brno%"), "s", "Brno"}}));
    list.TitleClick(1);  // first names first: Jiří, Petr

    d.click("ExportBtn");
    EXPECT_EQ(report(), lines({"F I L T R O V A N Ý  S E Z N A M  Z  K A R T O T É K Y", "",
                               "Adam Jiří Dlouhá 12, Brno, tel: 541 000, , a@b.cz",
                               "Zedník Petr Dlouhá 12, Brno, tel: 541 000, 602 111, "}));

    // Unlike the text export, which still prints the surname first, the spreadsheet takes its
    // column order from the grid, so the title click above puts "Jméno" before "Příjmení".
    d.click("XLSExportBtn");
    QString error;
    const auto sheets = ReadSpreadsheet(t.paths().tempFolder() + "sestava.xlsx", &error);
    ASSERT_TRUE(sheets) << error.toStdString();
    // Indexes start at 0: row 0 holds the heading, row 1 the column titles and rows 2 and 3 the
    // two owners, which makes the row count of 4 checked below.
    const SpreadsheetSheet& sheet = sheets->first();
    EXPECT_EQ(sheet.text(0, 0), "Seznam majitelů");
    const QStringList titles = {"Jméno", "Příjmení", "Titul", "Ulice", "č.p.", "PSČ", "Obec"};
    for (int c = 0; c < titles.size(); ++c)
        EXPECT_EQ(sheet.text(1, c), titles[c]) << c;
    EXPECT_EQ(sheet.columnCount, 20);
    EXPECT_EQ(sheet.text(1, 19), "ID");
    // These are the first nine columns, ending with the two phones. Adam's NULL phone reads back
    // as empty text.
    const QStringList adam = {"Jiří", "Adam", "", "Dlouhá", "12", "602 00", "Brno", "541 000", ""};
    const QStringList zednik = {"Petr", "Zedník", "", "Dlouhá", "12", "602 00", "Brno", "541 000", "602 111"};
    for (int c = 0; c < adam.size(); ++c) {
        EXPECT_EQ(sheet.text(2, c), adam[c]) << c;
        EXPECT_EQ(sheet.text(3, c), zednik[c]) << c;
    }
    EXPECT_EQ(sheet.text(2, 10), "a@b.cz");  // email
    EXPECT_EQ(sheet.text(2, 16), "90");      // bonita
    EXPECT_EQ(sheet.rowCount, 4);
    // Width in characters: the grid's pixels divided by 7.
    EXPECT_NEAR(sheet.columnWidth(0).value_or(0), 95 / 7, 0.75);
    // Both divisions are integer ones, giving 13 and 19, and the tolerance of 0.75 leaves room for
    // the exact 13.57 and 19.29. A missing width counts as 0 and fails.
    EXPECT_NEAR(sheet.columnWidth(1).value_or(0), 135 / 7, 0.75);
}

TEST_F(OwnerReportsTest, TheBusinessCardListsTheCurrentOwner) {
    const int id = owner("Zedník", "Petr", 100);
    t.db().execute(Sql("UPDATE majitel SET titul = 'Bc.', postadr = 'P.O.Box 1|Brno 2', ico = '123', dic = "
                       "'CZ123', email = 'p@z.cz', typ = 'dobrý', cdokladu = 'OP9', narozen = '1.1.1980' "
                       "WHERE id = :id")
                       .bind("id", id));
    // This owner has no postal address and serves the empty case at the end.
    const int bare = AddOwner(t.session(), NewOwner{});
    TfMajitele list(t.session());
    list.FormShow();
    FormDriver d(list);
    // The card is made for the current row, so the owner has to be located before the click.
    ASSERT_TRUE(list.locateId(id));
    d.click("VizitkaBtn");
    // The "|" stored in the postal address comes out as ", ", and the final empty string means the
    // card ends with a blank line.
    EXPECT_EQ(report(),
              lines({"Vizitka klienta", "Jméno:  Zedník Petr Bc.", "adresa: Dlouhá 12, 602 00 Brno",
                     "zasílací adresa: P.O.Box 1, Brno 2", "IČ: 123, DIČ: CZ123", "tel.:  541 000, 602 111",
                     "email: p@z.cz", "pozn.: dobrý", "doklad:OP9, nar.: 1.1.1980", ""}));
    EXPECT_TRUE(t.ui().messages.isEmpty());

    ASSERT_TRUE(list.locateId(bare));
    d.click("VizitkaBtn");
    // Index 3 is the postal address line. Its label stays, trailing space included, even when
    // there is no address.
    EXPECT_EQ(OwnerBusinessCardLines(*list.currentRecord())[3], "zasílací adresa: ");
}

class OwnerLabelsTest : public OwnerReportsTest {
  protected:
    // Runs before each label test. A fatal failure here keeps gtest from running the test body.
    void SetUp() override {
        QDir().mkpath(t.paths().templatesFolder() + "Stitky");
        ASSERT_TRUE(testing::WriteAll(t.paths().templatesFolder() + "Stitky/adresy.rtf",
                                      testing::FourLineLabelSheet()));
        setTemplate("adresy.rtf");
    }
    void setTemplate(const QString& name) {
        IniFile ini(t.paths().iniFile());
        ASSERT_TRUE(ini.writeString("settings", "Stitky", name));
    }
    // Queues the answer for the next modal dialog, so it must be called before the code that opens
    // it. A number is entered and confirmed with Button1; nullopt presses Button2 to cancel. The
    // value is captured by copy because the handler runs after this function has returned.
    void answerFirstLabel(std::optional<int> first) {
        t.ui().modalRuns.push_back([first](QDialog& d) {
            if (first)
                d.findChild<TFnpNumericEdit*>("pocet")->setValue(*first);
            d.findChild<QPushButton*>(first ? "Button1" : "Button2")->click();
            return d.result();
        });
    }
    // The filled slots of the written sheet, by slot number.
    QMap<int, QString> filled() {
        QMap<int, QString> found;
        const QStringList rows = QString::fromUtf8(report("sestava.rtf")).split("\r\n");
        // One line of the sheet is one slot, so line index 2 is slot 3. A slot joins its four
        // label lines with "/", which makes "///" an unused one.
        for (int i = 0; i < rows.size(); ++i) {
            if (!rows[i].isEmpty() && rows[i] != "///")
                found.insert(i + 1, rows[i]);
        }
        return found;
    }
    // The count may be at most 3, the number of names below. The first owner alone has a title, so
    // labels with and without one are both covered.
    QList<QSqlRecord> owners(int count) {
        QList<QSqlRecord> list;
        const char* names[] = {"Adam", "Beran", "Cibulka"};
        for (int i = 0; i < count; ++i) {
            NewOwner o;
            o.surname = names[i];
            o.title = i == 0 ? "Ing." : "";
            o.street = "Dlouha";  // plain letters: the sheet is RTF
            // AddOwner runs inside the bind argument, so the SELECT reads back the row it has just
            // inserted.
            list.append(
                *t.db()
                     .selectFirst(
                         Sql("SELECT * FROM majitel WHERE id = :id").bind("id", AddOwner(t.session(), o)))
                     .value_or(std::nullopt));
        }
        return list;
    }
};

TEST_F(OwnerLabelsTest, LabelsFillTheSlotsFromTheChosenFirstOne) {
    struct Case {
        int first;
        int owners;
        QMap<int, QString> expected;
    };
    // Two owners from slot 3 take 3 and 4. Three owners from slot 99 take 99 and 100, and the
    // third gets no label. With no owners the call still succeeds, and the slots of the previous
    // case must be gone from the sheet.
    const Case cases[] = {
        {3, 2, {{3, "Ing. Jan Adam/Dlouha 12/602 00  Brno/"}, {4, "Jan Beran/Dlouha 12/602 00  Brno/"}}},
        {99, 3, {{99, "Ing. Jan Adam/Dlouha 12/602 00  Brno/"}, {100, "Jan Beran/Dlouha 12/602 00  Brno/"}}},
        {1, 0, {}},
    };
    for (const Case& c : cases) {
        t.db().execute(Sql("DELETE FROM majitel"));
        const QList<QSqlRecord> selected = owners(c.owners);
        answerFirstLabel(c.first);
        EXPECT_TRUE(PrintOwnerLabels(t.session(), selected));
        EXPECT_EQ(filled(), c.expected) << c.first;
    }
    EXPECT_EQ(t.ui().openedFiles.last(), t.paths().tempFolder() + "sestava.rtf");

    // A cancelled question writes nothing.
    QFile::remove(t.paths().tempFolder() + "sestava.rtf");
    // The sheet of the earlier cases was deleted just above, so a file found afterwards could come
    // only from this call.
    answerFirstLabel(std::nullopt);
    EXPECT_FALSE(PrintOwnerLabels(t.session(), owners(1)));
    EXPECT_FALSE(QFileInfo::exists(t.paths().tempFolder() + "sestava.rtf"));
}

TEST_F(OwnerLabelsTest, TheSelectedRowsOfTheRegisterAreLabelled) {
    owners(3);
    TfMajitele list(t.session());
    list.FormShow();
    FormDriver d(list);
    // Row 2 is selected before row 0 is added to the selection, yet Adam gets slot 1 and Cibulka
    // slot 2: labels follow the order of the rows, not of the clicks. Beran in row 1 is skipped.
    list.grid()->selectRow(2);
    list.grid()->selectionModel()->select(list.grid()->model()->index(0, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    answerFirstLabel(1);
    d.click("Najdi");
    EXPECT_EQ(filled(), (QMap<int, QString>{{1, "Ing. Jan Adam/Dlouha 12/602 00  Brno/"},
                                            {2, "Jan Cibulka/Dlouha 12/602 00  Brno/"}}));
}

TEST_F(OwnerLabelsTest, AMissingTemplateIsReportedBeforeTheQuestion) {
    // A blank setting takes the shipped sheet (see LabelTemplatePath), so only a named file can be missing.
    setTemplate("neni.rtf");
    // No answer is queued in this test, so the call has to fail before it asks for the first
    // label.
    EXPECT_FALSE(PrintOwnerLabels(t.session(), owners(1)));
    EXPECT_EQ(t.ui().messageTexts(),
              QStringList{"Soubor šablony štítků " +
                          QDir::toNativeSeparators(t.paths().templatesFolder() + "Stitky/neni.rtf") +
                          " nenalezen!"});
    EXPECT_TRUE(t.ui().unexpected.isEmpty());
}

}  // namespace
}  // namespace karmo
