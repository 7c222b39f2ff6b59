#include "testing/form_driver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

#include "core/grid/numeric_edit.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

using testing::FormDriver;

// A small form: a name edit of five characters, a number edit taking digits, a numeric edit and
// an OK button that accepts.
struct Form : QDialog {
    QLineEdit* name = new QLineEdit(this);
    QLineEdit* number = new QLineEdit(this);
    TFnpNumericEdit* amount = new TFnpNumericEdit(this);
    QPushButton* ok = new QPushButton(this);

    Form() {
        setObjectName("fPokus");
        name->setObjectName("Jmeno");
        name->setMaxLength(5);
        number->setObjectName("Cislo");
        number->setValidator(new QIntValidator(0, 99999, number));
        amount->setObjectName("Castka");
        ok->setObjectName("OKBtn");
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
};

TEST(FormDriverTest, AMissingWidgetFailsTheTestNamingTheFormAndAStandInKeepsItRunning) {
    Form form;
    FormDriver driver(form);
    QLineEdit* missing = nullptr;
    EXPECT_NONFATAL_FAILURE(missing = driver.child<QLineEdit>("Prijmeni"),
                            "The form fPokus (QDialog) has no QLineEdit named \"Prijmeni\"");
    ASSERT_NE(missing, nullptr);
    missing->setText("nikam");  // a stand-in, not a widget of the form
    EXPECT_NE(missing->parent(), &form);

    // The type counts as well as the name.
    EXPECT_NONFATAL_FAILURE(driver.child<QPushButton>("Jmeno"), "has no QPushButton named \"Jmeno\"");
    EXPECT_NONFATAL_FAILURE(driver.click("Storno"), "has no button named \"Storno\"");
    EXPECT_NONFATAL_FAILURE(driver.type("Prijmeni", "x"), "has no QLineEdit named \"Prijmeni\"");
    EXPECT_EQ(driver.child<QLineEdit>("Jmeno"), form.name);
}

TEST(FormDriverTest, TypingReplacesTheTextKeyByKeyAsTheUserDoes) {
    Form form;
    FormDriver driver(form);
    int edits = 0;
    QObject::connect(form.name, &QLineEdit::textEdited, [&] { ++edits; });
    form.name->setText("abc");

    driver.type("Jmeno", "Barbora");
    EXPECT_EQ(form.name->text(), "Barbo");  // no more than the edit takes
    EXPECT_TRUE(form.name->isModified());
    EXPECT_EQ(edits, 5);
    driver.type("Jmeno", "");
    EXPECT_EQ(form.name->text(), "");

    driver.type("Cislo", "12a3");  // the validator refuses the letter
    EXPECT_EQ(form.number->text(), "123");
    driver.type("Castka", "12,5");  // through the numeric edit's own key handling
    EXPECT_DOUBLE_EQ(form.amount->value(), 12.5);
    EXPECT_EQ(form.amount->text(), "12,50");
}

TEST(FormDriverTest, AnsweredModalReturnsTheResultTheScriptLeaves) {
    testing::ScriptedInteraction ui;
    Form form;
    form.setResult(QDialog::Accepted);  // left from an earlier showing of a long-lived form

    bool closed = true;
    testing::AnswerNextModal(ui, [&](FormDriver& f) { closed = f.closed(); });
    EXPECT_EQ(ui.runModal(form), QDialog::Rejected);
    EXPECT_FALSE(closed);

    testing::AnswerNextModal(ui, [&](FormDriver& f) {
        EXPECT_FALSE(f.press("Jmeno", Qt::Key_F5));  // neither the edit nor the dialog takes it
        f.click("OKBtn");
        closed = f.closed();
    });
    EXPECT_EQ(ui.runModal(form), QDialog::Accepted);
    EXPECT_TRUE(closed);

    testing::AnswerNextModal(ui, [&](FormDriver& f) {
        f.press("Jmeno", Qt::Key_Escape);  // an edit leaves Esc to its dialog, which closes
        closed = f.closed();
    });
    EXPECT_EQ(ui.runModal(form), QDialog::Rejected);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(ui.unexpected.isEmpty());
}

}  // namespace
}  // namespace karmo
