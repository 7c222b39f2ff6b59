/*
 * Tests the named text templates for laboratory results at three levels: the rule for names, the
 * functions that change the table, and the window built on both. The window tests queue answers,
 * click, and compare the current row and memo with what the table holds. A second database
 * connection stands in for another workstation. The last test goes through the command registry
 * and on to the help page.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/help/help_window.h"
#include "core/plugin/commands.h"
#include "lab/result_templates.h"
#include "lab/result_templates_form.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using namespace testing;

// Reads the template table directly, so a check does not depend on what the window displays.
class ResultTemplatesTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // The order comes from the database's collation, which the expected lists show putting
    // "krevní" before "Krevní" and "Moč" before "MOČ".
    QStringList names() {
        QStringList found;
        for (const Row& r : rows("SELECT typ FROM typ_vysledku ORDER BY typ"))
            found << r.value(0).toString();
        return found;
    }
    QString stored(const QString& typ) {
        const auto row =
            db().selectFirst(Sql("SELECT sablona FROM typ_vysledku WHERE typ = :t").bind("t", typ));
        return row && *row ? (*row)->value(0).toString() : QStringLiteral("<none>");
    }
    // Delivers the event straight to the widget and returns once it is handled, so no real change
    // of focus is needed.
    static void leave(QWidget* widget) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(widget, &out);
    }
};

TEST(ResultTemplateNames, LeadingBlanksGoAndTheNameIsCutTo25) {
    EXPECT_EQ(ResultTemplateName("   Moč chemicky"), "Moč chemicky");
    // The cut counts characters, not bytes: "Krevní obraz s diferenciá" is exactly 25 with its
    // accented letters.
    EXPECT_EQ(ResultTemplateName("Krevní obraz s diferenciálem psa"), "Krevní obraz s diferenciá");
    // Only leading blanks are removed; those at the end stay part of the name.
    EXPECT_EQ(ResultTemplateName("Krev  "), "Krev  ");
    EXPECT_EQ(ResultTemplateName("    "), "");
}

TEST_F(ResultTemplatesTest, NewTextAndDeleteThroughTheList) {
    TfLabSablony form(s);
    form.FormShow();
    FormDriver d(form);
    auto* memo = d.child<QPlainTextEdit>("Sablona");
    EXPECT_EQ(form.windowTitle(), "Šablony laboratorních výsledků");

    // A long name with leading blanks is stored cut; an empty answer and Cancel add nothing.
    ui().inputs = {QString("  Krevní obraz s diferenciálem psa"), QString("   "), std::nullopt};
    d.click("Nbtn");
    d.click("Nbtn");
    d.click("Nbtn");
    EXPECT_EQ(names(), QStringList{"Krevní obraz s diferenciá"});
    EXPECT_EQ(form.currentTyp(), "Krevní obraz s diferenciá");
    EXPECT_EQ(ui().questions.size(), 0);

    // The duplicate check compares the cut name exactly; another letter case is another template.
    ui().inputs = {QString("Krevní obraz s diferenciálem kočky"), QString("krevní obraz s diferenciá")};
    d.click("Nbtn");
    EXPECT_EQ(ui().lastMessage(), "Vyšetření Krevní obraz s diferenciá už existuje.\r\nZadejte jiný název!");
    d.click("Nbtn");
    EXPECT_EQ(names(), (QStringList{"krevní obraz s diferenciá", "Krevní obraz s diferenciá"}));
    EXPECT_EQ(form.currentTyp(), "krevní obraz s diferenciá");

    // The text is written when the memo is left, with CR LF line ends and every character.
    memo->setPlainText("Ery=\nLeu=\n\"pozn.\" 'x'");
    // In Qt setPlainText clears the modified flag; setting it again makes the text count as typed
    // by the user.
    memo->document()->setModified(true);
    leave(memo);
    EXPECT_EQ(stored("krevní obraz s diferenciá"), "Ery=\r\nLeu=\r\n\"pozn.\" 'x'");
    EXPECT_EQ(stored("Krevní obraz s diferenciá"), "");
    EXPECT_EQ(form.currentTyp(), "krevní obraz s diferenciá");

    // Another row shows its own text; the first one's comes back from the table.
    d.selectRow("DBGrid1", 1);
    EXPECT_EQ(memo->toPlainText(), "");
    d.selectRow("DBGrid1", 0);
    EXPECT_EQ(memo->toPlainText(), "Ery=\nLeu=\n\"pozn.\" 'x'");

    // "No" keeps it; deleting the last row positions on the one the list starts with.
    d.selectRow("DBGrid1", 1);
    ui().answers = {Answer::No, Answer::Yes};
    d.click("Zbtn");
    EXPECT_EQ(names().size(), 2);
    d.click("Zbtn");
    EXPECT_EQ(ui().questions.last(), "Chcete opravdu smazat záznam?");
    EXPECT_EQ(names(), QStringList{"krevní obraz s diferenciá"});
    EXPECT_EQ(form.currentTyp(), "krevní obraz s diferenciá");
    EXPECT_EQ(memo->toPlainText(), "Ery=\nLeu=\n\"pozn.\" 'x'");

    // A text typed and then the window closed is kept.
    memo->setPlainText("Ery=\nLeu=\nTrom=");
    memo->document()->setModified(true);
    // No focus-out is sent here, so closing the window has to store the text by itself.
    d.press(Qt::Key_Escape);
    EXPECT_TRUE(d.closed());
    EXPECT_EQ(stored("krevní obraz s diferenciá"), "Ery=\r\nLeu=\r\nTrom=");
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

TEST_F(ResultTemplatesTest, ANameAddedMeanwhileElsewhereIsRefusedByTheKey) {
    Database other;
    ASSERT_TRUE(other.open(t.paths().dataFolder(), DatabaseLogin{}));
    // Taken before the other connection inserts, so this list lacks "Moč" and only the table's key
    // can refuse the name.
    const auto shown = ReadResultTemplates(s);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(other.execute(Sql("INSERT INTO typ_vysledku (typ, sablona) VALUES ('Moč', 'pH=')")));
    EXPECT_EQ(AddResultTemplate(s, "Moč", *shown), TemplateChange::Exists);
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join(" | ").toStdString();
    // Passes with the same outdated list, which shows that the key distinguishes letter case.
    EXPECT_EQ(AddResultTemplate(s, "MOČ", *shown), TemplateChange::Done);
    EXPECT_EQ(names(), (QStringList{"Moč", "MOČ"}));
    EXPECT_EQ(stored("Moč"), "pH=");

    // A template deleted elsewhere keeps nothing of a text written to it.
    ASSERT_TRUE(other.execute(Sql("DELETE FROM typ_vysledku WHERE typ = 'Moč'")));
    // Saving must not create the row again; the missing template is reported through the return
    // value.
    EXPECT_EQ(SaveResultTemplateText(s, "Moč", "pH=5"), TemplateChange::Missing);
    EXPECT_EQ(names(), QStringList{"MOČ"});
}

TEST_F(ResultTemplatesTest, WithoutTheCodeListRightTheTemplatesAreOnlyRead) {
    ASSERT_TRUE(db().execute(Sql("INSERT INTO typ_vysledku (typ, sablona) VALUES ('Moč', 'pH=')")));
    // Lowered before the window is built, so the memo is already read-only when first shown.
    s.CurrentUser.Rights = 0;
    TfLabSablony form(s);
    form.FormShow();
    FormDriver d(form);
    auto* memo = d.child<QPlainTextEdit>("Sablona");
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->toPlainText(), "pH=");
    // No name or answer is queued: both buttons must refuse before they ask for anything.
    d.click("Nbtn");
    d.click("Zbtn");
    EXPECT_EQ(ui().messageTexts(),
              (QStringList{"Nemáte oprávnění pro tuto operaci!", "Nemáte oprávnění pro tuto operaci!"}));
    EXPECT_TRUE(ui().questions.isEmpty());
    EXPECT_EQ(names(), QStringList{"Moč"});
}

TEST_F(ResultTemplatesTest, TheMenuItemOpensTheListAndF1ItsPage) {
    CommandRegistry registry;
    registry.addRegistered();
    bool shown = false;
    // Installed before the command runs, because run does not return until the modal window
    // closes. The final Escape closes it, and the flag proves that the lambda was reached.
    AnswerNextModal(ui(), [&](FormDriver& d) {
        shown = true;
        EXPECT_EQ(d.form().objectName(), "fLabSablony");
        d.press("DBGrid1", Qt::Key_F1);
        d.press(Qt::Key_Escape);
    });
    EXPECT_TRUE(registry.run("CiselnikVysledku", c));
    EXPECT_TRUE(shown);
    // Checked after the template window has closed, so the help window must outlive it; the
    // assertion also guards the dereference below.
    ASSERT_NE(HelpWindow::find(), nullptr);
    EXPECT_TRUE(HelpWindow::find()->currentPage().toString().endsWith("pages/result_templates.html"));
}

}  // namespace
}  // namespace karmo
