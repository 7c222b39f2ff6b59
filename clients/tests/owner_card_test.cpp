/*
 * Checks the owner card from the typed text to the stored row: inserting, editing, validation,
 * user rights, the note colour and the postcode pick. The tests fill the card's edits through a
 * form driver, save, and read the row back from the database. An edit must write just what the
 * user changed, so several tests alter the row or the rights between opening the card and saving
 * it. One test calls the save function without a window to see the reported focus and owner id
 * directly.
 */
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "clients/owner_card_form.h"
#include "core/grid/numeric_edit.h"
#include "core/users/user_rights.h"
#include "testing/form_driver.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AddOwner;
using testing::FormDriver;
using testing::TestDatabase;

class OwnerCardTest : public ::testing::Test {
  protected:
    // The query result is nested: the first value_or turns a failed query into no row, the second
    // turns no row into an empty record. Such a record reads as 0 and "", so a test that expects
    // those values should also check the id.
    QSqlRecord owner(int id) {
        return t.db()
            .selectFirst(Sql("SELECT * FROM majitel WHERE id = :id").bind("id", id))
            .value_or(std::nullopt)
            .value_or(QSqlRecord());
    }
    int ownerCount() {
        return t.db()
            .selectFirst(Sql("SELECT COUNT(*) FROM majitel"))
            .value_or(std::nullopt)
            ->value(0)
            .toInt();
    }
    // The card for the owner `id`, filled from his row as the register opens it.
    std::unique_ptr<TfMajitel> editCard(int id) {
        auto card = std::make_unique<TfMajitel>(t.session());
        card->IsNew = false;
        // The row is loaded before FormShow, the order in which the card is used here for an
        // existing owner.
        card->fillFromRow(owner(id));
        card->FormShow();
        return card;
    }

    TestDatabase t;
};

TEST_F(OwnerCardTest, NewOwnerIsInsertedWithEveryColumnAndRegisteredToday) {
    // Credit and payment rating need these rights; without them the save keeps the defaults, as
    // the next test shows.
    t.session().CurrentUser.Rights = RightAccounting | RightClientDiscounts;
    TfMajitel card(t.session());
    card.IsNew = true;
    card.FormShow();
    FormDriver d(card);
    // The date comes from the test clock, the same source as the stored registration date checked
    // below.
    EXPECT_EQ(d.child<QLabel>("evidence")->text(), t.clock().today().toString("d.M.yyyy"));
    const QList<std::pair<const char*, const char*>> typed = {
        {"Edit2", "Čermák"},   {"Edit3", "Šimon"},       {"Edit4", "MVDr."},     {"Edit5", "Husova"},
        {"Edit6", "7a"},       {"Edit7", "602 00"},      {"Edit8", "Brno"},      {"Edit9", "541 111 222"},
        {"Edit10", "541 333"}, {"Edit12", "platí včas"}, {"Edit13", "12345678"}, {"Edit14", "CZ12345678"},
        {"Edit15", "777 888"}, {"Edit17", "CZ123"},      {"Edit18", "s@c.cz"},   {"Edit19", "Jihomoravský"},
        {"Edit20", "VIP"},     {"Edit22", "OP 1234"},    {"Edit23", "1.2.1970"}, {"Edit24", "Firma s.r.o."},
        {"Edit25", "pobočka"}, {"Edit26", "ČR"},         {"Edit27", "500 Kč"}};
    // The same pairs serve twice, for typing here and for checking the columns after the save.
    // Edit27 is not shown under the default settings, yet its text has to be stored too.
    for (const auto& [edit, text] : typed)
        d.type(edit, QString::fromUtf8(text));
    // Enter in the postal address starts a line; it does not save.
    d.press("Memo1", Qt::Key_Return);
    EXPECT_FALSE(d.closed());
    d.child<QPlainTextEdit>("Memo1")->setPlainText("P.O.Box 5\nHusova 7\n602 00 Brno");
    // Unlocks the credit edit, which must be done before a changed amount counts.
    d.click("ChKreditBtn");
    d.child<TFnpNumericEdit>("Edit11")->setValue(150.5);
    d.child<TFnpNumericEdit>("Edit16")->setValue(90);
    d.child<TFnpNumericEdit>("Edit21")->setValue(-5);
    d.click("Ulozit");

    ASSERT_TRUE(d.closed());
    ASSERT_TRUE(card.savedOwnerId());
    const QSqlRecord row = owner(*card.savedOwnerId());
    for (const auto& [edit, text] : typed) {
        // Maps each edit to its column. An edit left out of the map would give an empty column
        // name, whose value cannot equal the typed text, so the omission shows up as a failure.
        static const QHash<QString, QString> columns = {
            {"Edit2", "prijmeni"},  {"Edit3", "jmeno"},     {"Edit4", "titul"},    {"Edit5", "ulice"},
            {"Edit6", "cp"},        {"Edit7", "psc"},       {"Edit8", "obec"},     {"Edit9", "tel1"},
            {"Edit10", "fax"},      {"Edit12", "typ"},      {"Edit13", "ico"},     {"Edit14", "dic"},
            {"Edit15", "tel2"},     {"Edit17", "chovatel"}, {"Edit18", "email"},   {"Edit19", "okres"},
            {"Edit20", "kateg"},    {"Edit22", "cdokladu"}, {"Edit23", "narozen"}, {"Edit24", "dodatek1"},
            {"Edit25", "dodatek2"}, {"Edit26", "stat"},     {"Edit27", "neuhrady"}};
        EXPECT_EQ(row.value(columns.value(edit)).toString(), QString::fromUtf8(text)) << edit;
    }
    // The save itself derives the uppercase copies of both names, accented letters included.
    EXPECT_EQ(row.value("sprijmeni").toString(), "ČERMÁK");
    EXPECT_EQ(row.value("sjmeno").toString(), "ŠIMON");
    // The three lines of the address are stored as one text with "|" between them, and loading
    // turns the bars back into line breaks.
    EXPECT_EQ(row.value("postadr").toString(), "P.O.Box 5|Husova 7|602 00 Brno");
    EXPECT_DOUBLE_EQ(row.value("kredit").toDouble(), 150.5);
    EXPECT_EQ(row.value("bonita").toInt(), 90);
    EXPECT_EQ(row.value("sleva").toInt(), -5);
    // No colour was picked, so the default text colour is stored.
    EXPECT_EQ(row.value("barva").toInt(), kWindowTextColourValue);
    // The registration is stored as midnight of the day, without the time of the save.
    EXPECT_EQ(row.value("evidovan").toDateTime(), t.clock().today().startOfDay());

    // Shown again, the postal address is on its three lines.
    auto again = editCard(*card.savedOwnerId());
    EXPECT_EQ(again->findChild<QPlainTextEdit*>("Memo1")->toPlainText(), "P.O.Box 5\nHusova 7\n602 00 Brno");
}

TEST_F(OwnerCardTest, ANewOwnerWithoutRightsGetsTheDefaults) {
    TfMajitel card(t.session());
    card.IsNew = true;
    card.FormShow();
    FormDriver d(card);
    EXPECT_FALSE(d.child<QPushButton>("ChKreditBtn")->isEnabled());
    EXPECT_FALSE(d.child<TFnpNumericEdit>("Edit16")->isEnabled());
    EXPECT_FALSE(d.child<TFnpNumericEdit>("Edit11")->isEnabled());
    // isVisibleTo asks whether the edit would show if the card did, so the answer does not depend
    // on the card being on screen.
    EXPECT_FALSE(d.child<QLineEdit>("Edit27")->isVisibleTo(&card));  // unpaid note: only when shown
    d.type("Edit2", "Malá");
    // Set behind the disabled edits' backs: the save still keeps the defaults.
    d.child<TFnpNumericEdit>("Edit11")->setValue(99);
    // setValue from code works on a disabled edit, so the values do reach the save, which has to
    // drop them: the rating stays 100 and the credit 0.
    d.child<TFnpNumericEdit>("Edit16")->setValue(50);
    d.click("Ulozit");
    ASSERT_TRUE(card.savedOwnerId());
    const QSqlRecord row = owner(*card.savedOwnerId());
    // A row that was not found would read as discount 0 and credit 0 and pass those checks, so the
    // id is compared first.
    EXPECT_EQ(row.value("id").toInt(), *card.savedOwnerId())
        << t.ui().messageTexts().join("\n").toStdString();
    EXPECT_EQ(row.value("bonita").toInt(), 100);
    EXPECT_EQ(row.value("sleva").toInt(), 0);
    EXPECT_DOUBLE_EQ(row.value("kredit").toDouble(), 0);
    EXPECT_EQ(row.value("barva").toInt(), kWindowTextColourValue);

    // The setting has to be in place before the card is built and shown.
    t.session().Settings.ShowOwnerDebts = true;
    TfMajitel debts(t.session());
    debts.FormShow();
    EXPECT_TRUE(debts.findChild<QLineEdit*>("Edit27")->isVisibleTo(&debts));
}

TEST_F(OwnerCardTest, TheNoteColourIsStoredAsBlueGreenRed) {
    struct Case {
        QColor chosen;
        int stored;
    };
    // Red is the lowest byte and blue the highest: QColor(1, 2, 3) is stored as 3 * 65536 + 2 *
    // 256 + 1 = 197121, which is 0x030201.
    const Case cases[] = {
        {QColor(255, 0, 0), 0x0000ff}, {QColor(0, 0, 255), 0xff0000}, {QColor(1, 2, 3), 0x030201}};
    for (const Case& c : cases) {
        // IsNew is not set here, and such a card saves as a new owner.
        TfMajitel card(t.session());
        card.FormShow();
        FormDriver d(card);
        d.type("Edit2", "Barevný");
        // Queued before the click on the colour button, since that click waits until the dialog is
        // finished.
        t.ui().modalRuns.push_back([&c](QDialog& dialog) {
            static_cast<QColorDialog&>(dialog).setCurrentColor(c.chosen);
            dialog.accept();
            return dialog.result();
        });
        d.click("SpeedButton2");
        // The note takes the chosen colour at once, before anything is saved.
        EXPECT_EQ(d.child<QLineEdit>("Edit12")->palette().color(QPalette::Text), c.chosen);
        d.click("Ulozit");
        ASSERT_TRUE(card.savedOwnerId());
        EXPECT_EQ(owner(*card.savedOwnerId()).value("barva").toInt(), c.stored);
        // NoteColour is the inverse of the stored form, so the value read back must give the
        // picked colour again.
        EXPECT_EQ(NoteColour(c.stored), c.chosen);
    }
}

TEST_F(OwnerCardTest, ValidationStopsTheSaveWithItsMessage) {
    struct Case {
        bool requireEmail;
        QString surname;
        QString email;
        QString message;  // empty: saved
    };
    const Case cases[] = {
        {false, "", "a@b.cz", "Příjmení musí být zadáno."},
        {true, "Novák", "", "E-mail musí být zadán."},
        {true, "Novák", "novak.cz", "Neplatný e-mail"},
        {true, "Novák", "x", ""},  // an owner without e-mail
        {true, "Novák", "n@b.cz", ""},
        {false, "Novák", "", ""},
    };
    for (const Case& c : cases) {
        t.ui().messages.clear();
        // The requirement is set before the card is built. With it on, an empty e-mail and one
        // without "@" are refused, while "x" passes as the mark for an owner who has none.
        t.session().Settings.RequireOwnerEmail = c.requireEmail;
        const int before = ownerCount();
        TfMajitel card(t.session());
        card.FormShow();
        FormDriver d(card);
        d.type("Edit2", c.surname);
        d.type("Edit18", c.email);
        d.click("Ulozit");
        if (c.message.isEmpty()) {
            EXPECT_TRUE(d.closed()) << c.email.toStdString();
            EXPECT_EQ(ownerCount(), before + 1);
            EXPECT_TRUE(t.ui().messages.isEmpty());
        } else {
            // After a refusal the card stays open, has no saved id and has added no row, so the
            // user can correct the entry and save again.
            EXPECT_FALSE(d.closed()) << c.message.toStdString();
            EXPECT_FALSE(card.savedOwnerId());
            EXPECT_EQ(ownerCount(), before);
            EXPECT_EQ(t.ui().messageTexts(), QStringList{c.message});
            // A widget that is not on screen cannot hold the focus, so the focus counts only while
            // the card is visible. The next test checks it through the value the save returns.
            EXPECT_TRUE(d.child<QLineEdit>(c.surname.isEmpty() ? "Edit2" : "Edit18")->hasFocus() ||
                        !card.isVisible());
        }
    }
}

TEST_F(OwnerCardTest, TheSaveRefusesWithItsFocusAndWritesOnlyWhatPasses) {
    const auto values = [](const QString& surname, const QString& email) {
        OwnerValues v;
        v.insert("prijmeni", surname);
        v.insert("email", email);
        return v;
    };
    t.session().Settings.RequireOwnerEmail = true;
    const int before = ownerCount();
    struct Case {
        QString surname;
        QString email;
        OwnerCardFocus focus;
        QString message;
    };
    const Case refused[] = {
        {"", "a@b.cz", OwnerCardFocus::Surname, "Příjmení musí být zadáno."},
        {"Novák", "", OwnerCardFocus::Email, "E-mail musí být zadán."},
        {"Novák", "novak.cz", OwnerCardFocus::Email, "Neplatný e-mail"},
    };
    for (const Case& c : refused) {
        t.ui().messages.clear();
        // Id 0 with no loaded values stands for a new owner.
        const OwnerCardSave save = SaveOwnerCard(t.session(), 0, {}, values(c.surname, c.email), false);
        EXPECT_FALSE(save.ownerId) << c.message.toStdString();
        EXPECT_EQ(save.focus, c.focus) << c.message.toStdString();
        EXPECT_EQ(t.ui().messageTexts(), QStringList{c.message});
    }
    EXPECT_EQ(ownerCount(), before);

    // A new owner is inserted; the same values saved as an edit of him give his id and change nothing.
    const OwnerCardSave inserted = SaveOwnerCard(t.session(), 0, {}, values("Novák", "x"), false);
    ASSERT_TRUE(inserted.ownerId);
    EXPECT_EQ(owner(*inserted.ownerId).value("sprijmeni").toString(), "NOVÁK");
    // The values as loaded are kept beside the edited copy, because the save compares the two to
    // find what changed. Here that is the first name alone.
    const OwnerValues loaded = OwnerValuesFromRow(owner(*inserted.ownerId));
    OwnerValues edited = loaded;
    edited.insert("jmeno", "Petr");
    // An edit returns the id it was given, and the count below grows by one in total, for the
    // insert.
    EXPECT_EQ(SaveOwnerCard(t.session(), *inserted.ownerId, loaded, edited, false).ownerId, inserted.ownerId);
    EXPECT_EQ(owner(*inserted.ownerId).value("jmeno").toString(), "Petr");
    EXPECT_EQ(ownerCount(), before + 1);

    // A read-only user saves nothing and is told nothing.
    t.ui().messages.clear();
    t.session().ReadOnlyUser = true;
    // Surname and e-mail would both pass, so the missing id comes from the read-only user alone.
    // Focus None sets this apart from a refused entry.
    const OwnerCardSave readOnly = SaveOwnerCard(t.session(), 0, {}, values("Dvořák", "x"), false);
    EXPECT_FALSE(readOnly.ownerId);
    EXPECT_EQ(readOnly.focus, OwnerCardFocus::None);
    EXPECT_TRUE(t.ui().messages.isEmpty());
    EXPECT_EQ(ownerCount(), before + 1);
}

TEST_F(OwnerCardTest, AnEditWritesOnlyTheChangedColumnsAndLeavesACreditPostedMeanwhile) {
    testing::NewOwner o;
    o.credit = 100;
    const int id = AddOwner(t.session(), o);
    // A date in the past shows whether an edit leaves the registration alone; a reset to today, as
    // for a new owner, would be noticed.
    t.db().execute(
        Sql("UPDATE majitel SET evidovan = :d WHERE id = :id").bind("d", QDate(2020, 5, 1)).bind("id", id));
    t.session().CurrentUser.Rights = RightAccounting | RightClientDiscounts;

    auto card = editCard(id);
    FormDriver d(*card);
    EXPECT_EQ(card->windowTitle(), QString("Karta majitele č.: %1").arg(id));
    // Another workstation posts a receipt and changes the phone while the card is open.
    Database other;
    ASSERT_TRUE(other.open(t.paths().dataFolder(), DatabaseLogin{}));
    // The card has already loaded credit 100 when this change is made. The transaction completes
    // before the save, so the card's old values meet a newer row.
    ASSERT_TRUE(other.transaction([&] {
        return other
            .execute(Sql("UPDATE majitel SET kredit = 350, tel1 = '999' WHERE id = :id").bind("id", id))
            .has_value();
    }));
    d.type("Edit3", "Petr");
    d.click("Ulozit");
    ASSERT_EQ(card->savedOwnerId(), id) << t.ui().messageTexts().join("\n").toStdString();
    QSqlRecord row = owner(id);
    EXPECT_EQ(row.value("jmeno").toString(), "Petr");
    EXPECT_EQ(row.value("sjmeno").toString(), "PETR");
    // The card still held 100 and the old phone number. Writing back every edit would have undone
    // the posted receipt; as just the first name differs from what was loaded, 350 and 999
    // survive.
    EXPECT_DOUBLE_EQ(row.value("kredit").toDouble(), 350);
    EXPECT_EQ(row.value("tel1").toString(), "999");
    EXPECT_EQ(row.value("evidovan").toDateTime().date(), QDate(2020, 5, 1));

    // Unlocked but unchanged, the credit is still not written, even when the edit shows it rounded.
    t.db().execute(Sql("UPDATE majitel SET kredit = 400.125 WHERE id = :id").bind("id", id));
    card = editCard(id);
    FormDriver d2(*card);
    d2.click("ChKreditBtn");
    EXPECT_TRUE(d2.child<TFnpNumericEdit>("Edit11")->isEnabled());
    // The row changes once more under the open card. If the rounded amount on screen were compared
    // with the stored 400.125, it would count as changed and overwrite the 450.
    t.db().execute(Sql("UPDATE majitel SET kredit = 450 WHERE id = :id").bind("id", id));
    d2.click("Ulozit");
    EXPECT_DOUBLE_EQ(owner(id).value("kredit").toDouble(), 450);

    // Unlocked and changed by a user with the accounting right, it is.
    card = editCard(id);
    FormDriver d3(*card);
    d3.click("ChKreditBtn");
    d3.child<TFnpNumericEdit>("Edit11")->setValue(20);
    d3.click("Ulozit");
    EXPECT_DOUBLE_EQ(owner(id).value("kredit").toDouble(), 20);
}

TEST_F(OwnerCardTest, RightsAreCheckedAgainWhenTheCardSaves) {
    const int id = AddOwner(t.session());
    t.session().CurrentUser.Rights = RightAccounting | RightClientDiscounts;
    auto card = editCard(id);
    FormDriver d(*card);
    d.click("ChKreditBtn");
    d.child<TFnpNumericEdit>("Edit11")->setValue(70);
    d.child<TFnpNumericEdit>("Edit16")->setValue(80);
    d.type("Edit9", "123");
    // The rights are taken away before the save.
    t.session().CurrentUser.Rights = 0;
    d.click("Ulozit");
    QSqlRecord row = owner(id);
    // The missing rights do not stop the whole save: the phone number is written, while credit and
    // rating keep their old values 0 and 100.
    EXPECT_EQ(row.value("tel1").toString(), "123");
    EXPECT_DOUBLE_EQ(row.value("kredit").toDouble(), 0);
    EXPECT_EQ(row.value("bonita").toInt(), 100);

    // A read-only user cannot save at all.
    t.session().ReadOnlyUser = true;
    // -1 sets every bit of the rights, so the read-only flag is the one thing left that can
    // disable the buttons.
    t.session().CurrentUser.Rights = -1;
    card = editCard(id);
    FormDriver r(*card);
    EXPECT_FALSE(r.child<QPushButton>("Ulozit")->isEnabled());
    EXPECT_FALSE(r.child<QPushButton>("PSCBtn")->isEnabled());
    r.type("Edit9", "456");
    // The handler is called directly because the disabled button would not react to a click; the
    // save has to refuse by itself.
    card->UlozitClick();
    EXPECT_EQ(owner(id).value("tel1").toString(), "123");
    EXPECT_FALSE(card->savedOwnerId());
}

TEST_F(OwnerCardTest, APostcodePickFillsPostcodeAndTownButNotTheDistrict) {
    struct Case {
        QString text;
        QString postcode, town;
    };
    // The picked text has fixed widths: 5 characters of postcode, 45 of place name, 45 that are
    // blank here and 25 of district. "Brno" therefore needs 41 blanks after it and "Brno-město"
    // 15.
    const QString pad = QString(45, ' ');
    const Case cases[] = {
        {"60200" + QString("Brno") + QString(41, ' ') + pad + "Brno-město" + QString(15, ' '), "602 00",
         "Brno"},
        // The town is the place name's first 35 characters.
        {"12345" + QString(40, 'a') + QString(5, ' ') + pad + QString(25, ' '), "123 45", QString(35, 'a')},
    };
    for (const Case& c : cases) {
        // The postcode gets a space after its third digit, so "60200" becomes "602 00", and the
        // blanks after the town are cut off.
        const auto picked = ParsePostcodePick(c.text);
        ASSERT_TRUE(picked);
        EXPECT_EQ(picked->postcode, c.postcode);
        EXPECT_EQ(picked->town, c.town);
    }
    EXPECT_FALSE(ParsePostcodePick(QString()));

    ASSERT_TRUE(
        t.db().execute(Sql("INSERT INTO psc (nazev, psc, posta, kodokresu, okres) "
                           "VALUES ('Kuřim', '66434', 'Kuřim', '3703', 'Brno-venkov')")));
    TfMajitel card(t.session());
    card.FormShow();
    FormDriver d(card);
    // The answer must be queued before the click below, which runs the picker until a row is
    // chosen.
    testing::AnswerNextModal(t.ui(), [](FormDriver& picker) { picker.click("VybratBtn"); });
    d.click("PSCBtn");
    EXPECT_EQ(d.child<QLineEdit>("Edit7")->text(), "664 34");
    EXPECT_EQ(d.child<QLineEdit>("Edit8")->text(), "Kuřim");
    // The chosen row does have the district "Brno-venkov", so the empty edit shows that the pick
    // leaves it out on purpose.
    EXPECT_EQ(d.child<QLineEdit>("Edit19")->text(), "");
    // A pick is no save of the card.
    EXPECT_FALSE(card.savedOwnerId());
}

}  // namespace
}  // namespace karmo
