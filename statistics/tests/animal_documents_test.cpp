/*
 * Fills document templates for the selected animal and compares the written file byte by byte. A
 * template from the templates folder has its placeholders in angle brackets replaced, the result
 * goes to the temp folder, and the scripted user interface records which file was opened. The
 * prescription keeps its template's name, while the passport request is written as sestava.rtf.
 * The tests reach the code both directly and through the menu commands, where questions and
 * dialogs need their answers queued before the command runs.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>

#include "core/settings/ini_file.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "items/windows.h"
#include "statistics/animal_documents.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/scripted_interaction.h"
#include "testing/typed_windows.h"

namespace karmo {
namespace {

using namespace testing;

class AnimalDocumentsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // The registration number 12 must come out padded to four digits, as 0012. The templates
    // folder is made here because opening a file for writing does not create missing folders.
    AnimalDocumentsTest() {
        s.CurrentUser.UserName = "MVDr. Malá";
        s.CurrentUser.UserRegNo = 12;
        selectPatient(patient);
        QDir().mkpath(t.paths().templatesFolder());
    }
    // Replaces a template of the same name, so a test can change its template midway. A failed
    // ASSERT leaves this helper but not the calling test.
    void writeTemplate(const QString& name, const QByteArray& text) {
        QFile file(t.paths().templatesFolder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Gives an empty array for a missing file as well as for an empty one; the tests use this to
    // see that nothing was written.
    QByteArray temp(const QString& name) const {
        QFile file(t.paths().tempFolder() + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void setExtension(const QString& extension) {
        ASSERT_TRUE(IniFile(t.paths().iniFile()).writeString("settings", "sablony", extension));
    }
};

TEST_F(AnimalDocumentsTest, PrescriptionFillsLineOneEscapedForRtfAndEmptiesTheOtherLines) {
    // Placeholders are numbered by prescription line, and just line one gets values. The name
    // doktor10 begins like doktor1, so it also shows that the whole placeholder is matched: it
    // must end up empty, not as the doctor's name with something left over.
    writeTemplate("Recept.rtf",
                  "{\\rtf1 <majitel1>|<pacient1>|<lek1>|<pocet1>|<davka1>|<datum1>|<doktor1>|<regcislo1>|<hash1>"
                  "|<lek2>|<pocet5>|<doktor10>}");
    // The filled document ends its last line with CR LF.
    ASSERT_TRUE(WritePrescription(s, "Amoxicilin {forte} 50\\ mg", 2));
    EXPECT_EQ(temp("Recept.rtf"),
              "{\\rtf1 Petr Dvo\\u345?\\u225?k, Dlouh\\u225? 12, Brno|pes, b\\u237?gl, , Bety|"
              "Amoxicilin \\{forte\\} 50\\\\ mg|Exp.orig.No II (duas)|D.S.  |15.3.2026|MVDr. Mal\\u225?|0012|#"
              "|||}\r\n");
    EXPECT_EQ(ui().openedFiles, QStringList{t.paths().tempFolder() + "Recept.rtf"});
    EXPECT_TRUE(ui().messages.isEmpty());

    // The count words: Roman numerals with the Latin word up to 12, the number beyond.
    writeTemplate("Recept.rtf", "<pocet1>");
    // The edges of the wording: 4 and 9 with their subtractive numerals, 12 as the last with a
    // Latin word, 13 as the first without, and 0, which has no numeral.
    const QList<std::pair<int, QString>> counts{{1, "I (unam)"},       {3, "III (tres)"}, {4, "IV (quattuor)"},
                                                {9, "IX (nonem)"},     {12, "XII (duodecim)"},
                                                {13, "13"},            {0, "0"}};
    for (const auto& [count, words] : counts) {
        ASSERT_TRUE(WritePrescription(s, "Metacam", count));
        EXPECT_EQ(temp("Recept.rtf"), ("Exp.orig.No " + words + "\r\n").toUtf8()) << count;
    }
}

TEST_F(AnimalDocumentsTest, PrescriptionFromTheMenuPicksTheDrugAndAsksTheCountOrGoesOnWithoutOne) {
    // An RTF template: its values are escaped as RTF.
    writeTemplate("Recept.rtf", "{\\rtf1 <lek1>|<pocet1>|<pacient1>}");
    CommandRegistry registry;
    registry.addRegistered();

    // No drug list to pick from: the question, and No ends it.
    ui().answers.push_back(Answer::No);
    // The command returns true even though No ends it, so the outcome has to be read from the
    // question and the missing file.
    ASSERT_TRUE(registry.run("Recept", c));
    EXPECT_EQ(ui().questions,
              QStringList{"Nebyl vybrán žádný lék pro předpis.\r\nChcete pokračovat v sestavování receptu?"});
    EXPECT_TRUE(temp("Recept.rtf").isEmpty());
    // Yes: an empty drug and the count 0, for the animal selected in the card index.
    ui().answers.push_back(Answer::Yes);
    ASSERT_TRUE(registry.run("Recept", c));
    EXPECT_EQ(temp("Recept.rtf"), "{\\rtf1 |Exp.orig.No 0|pes, b\\u237?gl, , Bety}\r\n");

    // From here on the drug list exists and answers with a pick, so the question of the earlier
    // runs no longer comes up. Registering it sooner would spoil those runs.
    registerWindow(main.registry, items::DrugCodeList, [](CommandContext&, const Nothing&) {
        return std::optional<items::CodeListPick>(items::CodeListPick{.id = 7, .name = "Metacam 1,5 mg/ml"});
    });
    AnswerNextModal(ui(), [](FormDriver& d) {
        d.type("pocet", "3");
        d.click("Button1");
    });
    ASSERT_TRUE(registry.run("Recept", c));
    EXPECT_EQ(temp("Recept.rtf"), "{\\rtf1 Metacam 1,5 mg/ml|Exp.orig.No III (tres)|pes, b\\u237?gl, , Bety}\r\n");
    // Cancelling the count ends it with nothing written.
    QFile::remove(t.paths().tempFolder() + "Recept.rtf");
    ui().modalRuns.push_back([](QDialog&) { return int(QDialog::Rejected); });
    ASSERT_TRUE(registry.run("Recept", c));
    EXPECT_TRUE(temp("Recept.rtf").isEmpty());
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

TEST_F(AnimalDocumentsTest, PassportRequestFillsItsTemplateWithTodayAndTheAnimal) {
    writeTemplate("ZadostPasu.rtf", "{\\rtf1 <freetext>|<majitel>}");
    CommandRegistry registry;
    registry.addRegistered();
    ASSERT_TRUE(registry.run("ZadostPasu", c));
    EXPECT_EQ(temp("sestava.rtf"), "{\\rtf1 15.03.2026|Petr Dvo\\u345?\\u225?k, Dlouh\\u225? 12, 602 00  Brno}\r\n");
    EXPECT_EQ(ui().openedFiles, QStringList{t.paths().tempFolder() + "sestava.rtf"});

    // A new home folder gets the shipped request, filled all the same.
    QFile::remove(t.paths().templatesFolder() + "ZadostPasu.rtf");
    // Called with the user's template deleted, so it can succeed only by falling back on the
    // shipped one.
    ASSERT_TRUE(WritePassportRequest(s));
    EXPECT_TRUE(temp("sestava.rtf").startsWith("{\\rtf1"));
    EXPECT_FALSE(temp("sestava.rtf").contains("<freetext>"));
}

TEST_F(AnimalDocumentsTest, AMissingTemplateOrAnExtensionThatWouldRunTheFileWritesNothing) {
    setExtension("txt");  // no template of that kind ships
    EXPECT_FALSE(WritePrescription(s, "Metacam", 1));
    EXPECT_EQ(ui().lastMessage(), "Soubor šablony receptu " +
                                      QDir::toNativeSeparators(t.paths().templatesFolder() + "Recept.txt") +
                                      " nenalezen!");
    EXPECT_FALSE(WritePassportRequest(s));
    EXPECT_EQ(ui().lastMessage(), "Soubor šablony " +
                                      QDir::toNativeSeparators(t.paths().templatesFolder() + "ZadostPasu.txt") +
                                      " nenalezen!");

    // The templates do exist this time, so the refusal comes from the extension and not from a
    // missing file. A filled document is opened right after writing, and opening a file of these
    // kinds would run it.
    for (const char* extension : {"bat", "exe", "sh"}) {
        setExtension(extension);
        writeTemplate(QString("Recept.") + extension, "<lek1>");
        writeTemplate(QString("ZadostPasu.") + extension, "<freetext>");
        EXPECT_FALSE(WritePrescription(s, "Metacam", 1));
        EXPECT_EQ(ui().lastMessage(), QString("Nepodporovaná přípona šablon: ") + extension);
        EXPECT_FALSE(WritePassportRequest(s));
        EXPECT_EQ(ui().lastMessage(), QString("Nepodporovaná přípona šablon: ") + extension);
        // The menu item refuses before it asks for a drug.
        CommandRegistry registry;
        registry.addRegistered();
        ASSERT_TRUE(registry.run("Recept", c));
        // No drug list is registered here, so going on to the drug would have raised the question
        // about the missing one.
        EXPECT_TRUE(ui().questions.isEmpty());
    }
    // Looks at the whole folder, which catches a file written under whatever name.
    EXPECT_TRUE(QDir(t.paths().tempFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(ui().openedFiles.isEmpty());
}

}  // namespace
}  // namespace karmo
