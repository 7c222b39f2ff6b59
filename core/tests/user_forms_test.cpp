#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "core/users/login_dialog.h"
#include "core/users/password_change_dialog.h"
#include "core/users/user_accounts.h"
#include "core/users/user_card_dialog.h"
#include "core/users/user_switch_dialog.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

// Sends a key to a control; a key the control leaves alone travels up to the form, as typed.
void press(QWidget* target, int key) {
    ASSERT_NE(target, nullptr);
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

QWidget* child(QDialog& form, const char* name) {
    return form.findChild<QWidget*>(QString::fromLatin1(name));
}

// The dialogs of the users: Enter is the OK button wherever the focus is (even on Storno); Esc
// leaves, through Storno's own handler where it has one. The forms are shown: Enter presses only a
// visible default button.
TEST(UserDialogKeys, EnterIsOkFromAnyControlAndEscLeaves) {
    struct Case {
        const char* form;
        std::function<std::unique_ptr<QDialog>(Session&)> make;
        const char* edit;  // typed into before Enter
        const char* storno;
        QString okRefusal;   // the message of OK with what was typed
        QStringList escape;  // the messages of Esc
    };
    const Case cases[] = {
        {"fHeslo",
         [](Session& s) {
             auto d = std::make_unique<TfHeslo>(s);
             d->FormShow();
             return d;
         },
         "edit2",
         "Cancel",
         "Nesprávné heslo.",
         {"Aplikace ukončena uživatelem."}},
        {"fZmenaHesla",
         [](Session& s) {
             auto d = std::make_unique<TfZmenaHesla>(s);
             d->AllowCancel = true;
             d->FormShow();
             return d;
         },
         "heslo",
         "StornoBtn",
         "Nesprávné heslo.",
         {}},
        {"fHesloZmena",
         [](Session& s) {
             auto d = std::make_unique<TfHesloZmena>(s);
             d->FormShow();
             return d;
         },
         "Edit1",
         "StornoBtn",
         "Nová hesla nejsou shodná!",
         {}},
        {"fUzivatel",
         [](Session& s) {
             auto d = std::make_unique<TfUzivatel>(s);
             d->FormShow();
             return d;
         },
         "Edit6",
         "StornoBtn",
         "Zadejte jméno uživatele!",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        testing::TestDatabase t;
        std::unique_ptr<QDialog> form = c.make(t.session());
        form->show();
        bool closed = false;
        QObject::connect(form.get(), &QDialog::finished, [&] { closed = true; });

        qobject_cast<QLineEdit*>(child(*form, c.edit))->setText(QStringLiteral("nic"));
        press(child(*form, c.storno), Qt::Key_Return);
        EXPECT_FALSE(closed);
        EXPECT_EQ(t.ui().messageTexts(), QStringList{c.okRefusal});

        t.ui().messages.clear();
        press(child(*form, c.edit), Qt::Key_Escape);
        EXPECT_TRUE(closed);
        EXPECT_EQ(form->result(), QDialog::Rejected);
        EXPECT_EQ(t.ui().messageTexts(), c.escape);
    }
}

TEST(UserDialogKeys, EnterInAnyFieldSavesTheUserCard) {
    testing::TestDatabase t;
    TfUzivatel card(t.session());
    card.FormShow();
    card.show();
    qobject_cast<QLineEdit*>(child(card, "Edit3"))->setText(QStringLiteral("Cyril"));
    qobject_cast<QLineEdit*>(child(card, "Edit2"))->setText(QStringLiteral("cyril"));
    press(child(card, "nDokl"), Qt::Key_Enter);
    EXPECT_EQ(card.result(), QDialog::Accepted);
    ASSERT_TRUE(card.savedId());
    EXPECT_EQ(ReadUserAccount(t.db(), *card.savedId())->name, QStringLiteral("Cyril"));
}

}  // namespace
}  // namespace karmo
