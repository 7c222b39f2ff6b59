/*
 * Checks that texts follow a change of language while the windows are open. Instead of a real
 * translation a translator is installed that puts "EN " before each text it is asked for, so a
 * text that was never looked up, or not looked up again, shows by the missing mark. The first test
 * switches several forms there and back; the second builds a report with only one translation
 * context marked.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTranslator>

#include "core/report/preview_form.h"
#include "core/report/printer_select_dialog.h"
#include "core/users/password_change_dialog.h"
#include "core/users/user_accounts.h"
#include "core/users/user_card_dialog.h"
#include "core/users/users_list.h"
#include "core/users/users_report.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

// A "language" that marks every text (or every text of one context), so a test sees which texts
// follow a switch.
class MarkingTranslator : public QTranslator {
  public:
    explicit MarkingTranslator(QByteArray onlyContext = {}) : onlyContext_(std::move(onlyContext)) {}

    // No translation file is loaded, so the base class would call itself empty, and Qt sends no
    // language change when an empty translator is installed.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override {
        // A null string means "not found here": Qt then falls back to the source text, so texts of
        // other contexts stay Czech.
        if (!onlyContext_.isEmpty() && onlyContext_ != context)
            return QString();
        return QStringLiteral("EN ") + QString::fromUtf8(sourceText);
    }

  private:
    QByteArray onlyContext_;
};

// Switches every window to the marking language and back, as the language switch does.
class LanguageSwitch {
  public:
    explicit LanguageSwitch(QByteArray onlyContext = {}) : translator_(std::move(onlyContext)) {}
    void toMarked() {
        // Installing only posts the change to the windows; sending the posted events at once lets
        // a test read the new texts without an event loop.
        QCoreApplication::installTranslator(&translator_);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    void toCzech() {
        QCoreApplication::removeTranslator(&translator_);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    // Takes the marks away even when a test ends early, so that they do not reach the tests after
    // it. Removing a translator that is already removed does nothing.
    ~LanguageSwitch() { toCzech(); }

  private:
    MarkingTranslator translator_;
};

template <typename T>
T* child(QWidget& form, const char* name) {
    // Searches the whole tree of children by object name, so renaming a widget in a form means
    // changing its name here as well.
    T* found = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Texts a form sets while it runs (a user's name in the title, a page number, a hint that depends
// on the record) follow the switch too, and switching back does not add them twice.
TEST(FormLanguage, RunTimeTextsFollowTheSwitchBackAndForth) {
    testing::TestDatabase t;
    Session& s = t.session();
    int attempts = 0;
    // The title of the password form and the account read for the card both depend on the user
    // logged in here.
    ASSERT_EQ(LogInWithPassword(s, testing::kAdminPassword, attempts), PasswordEntry::Accepted);

    TfHesloZmena passwordChange(s);
    TfUzivatel card(s);
    card.setAccount(*ReadUserAccount(t.db(), s.CurrentUser.UserId));
    // The card of an existing user shows the hint "(beze změny)" in its password field, one of the
    // texts checked below.
    card.IsNew = false;
    card.FormShow();
    // Chooses an entry, so the test also sees that the choice is kept when the texts of the list
    // change.
    child<QComboBox>(card, "SkladCombo")->setCurrentIndex(kUserShopStore);
    UsersList users(s);
    ASSERT_TRUE(users.open());
    TfrmSelectPrinter printer(t.ui());
    printer.FormShow();
    TPrevForm preview(s);
    ReportDocument document;
    // Three pages give the preview its "1. z 3".
    document.pages.resize(3);
    preview.setDocument(document);
    preview.ShowPageNumber();

    struct Text {
        const char* what;
        // A function, because the text must be read afresh after each switch.
        std::function<QString()> read;
        QString czech;
        QString marked;
    };
    // The marks show how a text is put together. The title has one, before the whole text, so the
    // user's name is filled in after the lookup. The page number has two, as " Strana " and ". z "
    // are looked up separately around the 1. The printer's status is taken from the label while it
    // is still Czech, not written out here.
    const Text texts[] = {
        {"password change title", [&] { return passwordChange.windowTitle(); },
         "Změna uživatele Administrátor", "EN Změna uživatele Administrátor"},
        {"card password hint", [&] { return child<QLineEdit>(card, "Edit2")->placeholderText(); },
         "(beze změny)", "EN (beze změny)"},
        {"card store", [&] { return child<QComboBox>(card, "SkladCombo")->currentText(); }, "prodejna",
         "EN prodejna"},
        {"card right", [&] { return child<QCheckBox>(card, "BitB")->text(); }, "změna posl.          dokladů",
         "EN změna posl.          dokladů"},
        {"list column",
         [&] {
             return child<QTableView>(users, "UsersGrid")->model()->headerData(0, Qt::Horizontal).toString();
         },
         "Jméno", "EN Jméno"},
        {"list button", [&] { return child<QPushButton>(users, "Novy")->text(); }, "Přidat", "EN Přidat"},
        {"printer status", [&] { return child<QLabel>(printer, "StatusLbl")->text(); },
         printer.findChild<QLabel*>("StatusLbl")->text(),
         "EN " + printer.findChild<QLabel*>("StatusLbl")->text()},
        {"preview title", [&] { return preview.windowTitle(); }, "Náhled", "EN Náhled"},
        {"preview page", [&] { return child<QLabel>(preview, "EStr")->text(); }, " Strana 1. z 3",
         "EN  Strana 1EN . z 3"},
    };

    // Declared after the forms, so it is destroyed before them and its last switch still finds
    // them alive.
    LanguageSwitch language;
    language.toMarked();
    for (const Text& text : texts)
        EXPECT_EQ(text.read(), text.marked) << text.what;
    language.toCzech();
    for (const Text& text : texts)
        EXPECT_EQ(text.read(), text.czech) << text.what;
}

// Every text of the users' report is looked up in the context lupdate files it under, the column
// titles too.
TEST(ReportLanguage, TheUsersReportTextsAreLookedUpWhereTheTranslationHasThem) {
    testing::TestDatabase t;
    LanguageSwitch language("karmo::UsersReport");
    // Must come before build, which looks the texts up as it makes the report; one already built
    // would keep its Czech texts.
    language.toMarked();
    const QStringList texts = UsersReport(t.session()).build({}).texts();
    for (const char* text :
         {"EN Seznam uživatelů", "EN jméno", "EN reg. číslo", "EN Počet uživatelů: 1", "EN Strana: 1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << "\n"
                                                             << texts.join(QLatin1Char('|')).toStdString();
}

}  // namespace
}  // namespace karmo
