/*
 * Drives the stock register, the card editor and the stock class list through real windows on a
 * test database, then checks both what the windows show and what the tables hold. Cards are seeded
 * first, because the register reads them when it is shown. Answers to dialogs, input boxes and
 * questions are queued before the click or key that raises them, since that call returns only
 * after the dialog is closed. Session fields such as the store table and the user's rights are
 * shared with the open window, and the tests change them to alter what it shows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <tuple>

#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "core/users/user_rights.h"
#include "stock/cards/stock_card_editor_dialog.h"
#include "stock/cards/stock_class_list.h"
#include "stock/cards/stock_register_window.h"
#include "stock/tests/stock_test_support.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"

namespace karmo {
namespace {

using namespace stocktest;
using namespace testing;

class StockWindowsTest : public StockRegisterTest {};

TEST_F(StockWindowsTest, RegisterListsSearchesAndShowsColumnsByRights) {
    // The sale price of 100 with 21 % VAT is what the "sDPH" cell shows below as 121,00.
    card({.name = "Amoxicilin", .expiry = QDate(2027, 3, 1), .stock = 3, .vat = 21, .salePrice = 100},
         "8590000000017");
    card({.name = "Betadine", .stock = 0}, "8590000000024");
    card({.name = "Čípky", .stock = 1});
    // card() writes to the store the session has selected, so "Dexa" lands in sklad2. The store is
    // set back before the register opens, which is why it counts 3 cards and not 4.
    s.CurrentStoreTable = "sklad2";
    card({.name = "Dexa", .stock = 1});
    s.CurrentStoreTable = "sklad";

    TfSklad& w = shown();
    EXPECT_EQ(w.windowTitle(), "Přehled skladových karet: sklad 0");
    EXPECT_EQ(w.statusText(), " Počet záznamů: 3");
    EXPECT_EQ(w.cellText(0, "Exp1"), "01.03.2027");
    EXPECT_EQ(w.cellText(1, "Exp1"), "");  // no expiry
    EXPECT_EQ(w.cellText(0, "sDPH"), "121,00");
    FormDriver d(w);
    EXPECT_FALSE(d.child<QWidget>("NastaveniPanel")->isHidden());

    // Typing moves to the first name that begins with the text, ignoring case: "čí" finds "Čípky".
    TypeKeys(*d.child<QTableView>("DBGrid1"), "čí");
    EXPECT_EQ(current(), "Čípky");
    EXPECT_EQ(w.locateText(), "čí");
    // Twelve digits and more find the EAN and clear the search.
    d.press("DBGrid1", Qt::Key_Backspace);
    // One press for each of the two letters typed, so the digits that follow start from an empty
    // search text.
    d.press("DBGrid1", Qt::Key_Backspace);
    TypeKeys(*d.child<QTableView>("DBGrid1"), "8590000000024");
    EXPECT_EQ(current(), "Betadine");
    EXPECT_EQ(w.locateText(), "");

    // F1 asks for a scanned EAN.
    t.ui().inputs = {QString("8590000000017")};
    // The key opens the input box at once, so its answer has to be queued before the press.
    d.press("DBGrid1", Qt::Key_F1);
    EXPECT_EQ(current(), "Amoxicilin");
    EXPECT_EQ(d.child<QLabel>("LocateT")->text(), "");  // no name begins with it

    // Columns follow the rights and the VAT payer flag.
    struct Case {
        // The rights are a bit mask, and `hidden` lists the columns that must be gone under them.
        int rights;
        bool vatPayer;
        QStringList hidden;
    };
    // Without the VAT payer flag both VAT columns go, whatever the stock right. With no rights the
    // level goes too, while the sale price "Prodej" stays in all four cases.
    const Case cases[] = {
        {RightStock, true, {}},
        {RightStock, false, {"sDPH", "DPH"}},
        {RightShowStockLevel, true, {"MinStav", "Cena", "Rabat", "DPH"}},
        {0, true, {"Stav", "MinStav", "Cena", "Rabat", "DPH"}},
    };
    // The order counts as well as the content, since the lists are compared element by element. A
    // new grid column has to be added here at its place.
    const QStringList all = {"Nazev",   "Baleni",  "Prodej", "sDPH",  "Stav", "Exp1", "Sarze",  "Nazev_1",
                             "Ochrana", "MinStav", "Cena",   "Rabat", "DPH",  "Ean",  "KLASID", "NAVYK"};
    for (const Case& c : cases) {
        s.CurrentUser.Rights = c.rights;
        s.CurrentUser.PracticeVatPayer = c.vatPayer;
        // The session changes while the window is open, so the window is shown again to apply the
        // new rights to its columns and buttons.
        w.FormShow();
        QStringList expected = all;
        for (const QString& field : c.hidden)
            expected.removeAll(field);
        EXPECT_EQ(w.shownFields(), expected) << c.rights;
        // The button panel depends on the stock right alone; showing the level does not bring it
        // back.
        EXPECT_EQ(d.child<QWidget>("TlacitkaPanel")->isHidden(), !(c.rights & RightStock));
        EXPECT_EQ(w.contextMenu() != nullptr, false);
    }

    // F6 moves to the next store.
    s.CurrentUser.Rights = 0x3FFFFFF;
    // The loop ended with rights of 0, so they are raised first. Two presses go from sklad through
    // sklad1 to sklad2, where "Dexa" was seeded.
    d.press("DBGrid1", Qt::Key_F6);
    EXPECT_EQ(s.CurrentStoreTable, "sklad1");
    d.press("DBGrid1", Qt::Key_F6);
    EXPECT_EQ(w.windowTitle(), "Přehled skladových karet: sklad 2");
    EXPECT_EQ(current(), "Dexa");
}

// The numbers are padded to three digits so that name order equals number order. An EAN is "859"
// and ten digits, so card 131 has 8590000000131. Cards 0, 5, … 145 have no stock: 30 of 150, which
// leaves 120 for the filtered count.
TEST_F(StockWindowsTest, RegisterPagesALargeStoreAndCountsOnRequest) {
    // More cards than one window: "Karta 000" … "Karta 149", every fifth without stock.
    for (int i = 0; i < 150; ++i)
        card({.name = QStringLiteral("Karta %1").arg(i, 3, 10, QLatin1Char('0')),
              .stock = i % 5 == 0 ? 0.0 : 1.0},
             QStringLiteral("859%1").arg(i, 10, 10, QLatin1Char('0')));
    TfSklad& w = shown();
    FormDriver d(w);
    // The bound is loose on purpose of the check: it needs only a first window smaller than the
    // store, not a given size.
    EXPECT_LT(w.count(), 150);
    EXPECT_EQ(w.statusText(), " Počet záznamů: ?");
    // A label has no click() of its own, so the press is built by hand and sent to it. The same
    // event serves again for the second count below.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(d.child<QLabel>("CountLabel"), &press);
    EXPECT_EQ(w.statusText(), " Počet záznamů: 150");

    // The grid reads on as it scrolls, every card once in order.
    auto* grid = d.child<QTableView>("DBGrid1");
    // These are the calls a view makes when it scrolls near its end. The loop stops when the model
    // reports that nothing is left to read.
    while (grid->model()->canFetchMore({}))
        grid->model()->fetchMore({});
    // An ASSERT, because the loop after it reads 150 rows by index.
    ASSERT_EQ(w.count(), 150);
    for (int row = 0; row < 150; ++row)
        ASSERT_EQ(w.cellText(row, "Nazev"), QStringLiteral("Karta %1").arg(row, 3, 10, QLatin1Char('0')));

    // A typed name and a scanned EAN beyond the first window.
    w.FormShow();
    // Ten cards, 140 to 149, begin with this text, and the first of them in name order becomes
    // current.
    TypeKeys(*grid, "karta 14");
    EXPECT_EQ(current(), "Karta 140");
    EXPECT_EQ(w.locateText(), "karta 14");
    // "karta 14" has eight characters, so eight presses empty the search.
    for (int i = 0; i < 8; ++i)
        d.press("DBGrid1", Qt::Key_Backspace);
    t.ui().inputs = {QString("8590000000131")};
    d.press("DBGrid1", Qt::Key_F1);
    EXPECT_EQ(current(), "Karta 131");

    // Only cards in stock: the condition of every window.
    d.child<QCheckBox>("JenStavem")->click();
    // The total has to be asked for again under the filter: 150 cards less the 30 without stock.
    QApplication::sendEvent(d.child<QLabel>("CountLabel"), &press);
    EXPECT_EQ(w.statusText(), " Počet záznamů: 120");
    while (grid->model()->canFetchMore({}))
        grid->model()->fetchMore({});
    // The remaining windows were read just above, so this checks the condition on later windows as
    // well as the first.
    for (const Row& r : w.rows())
        EXPECT_GT(r.value("Stav").toDouble(), 0) << r.value("Nazev").toString().toStdString();
    t.ui().inputs = {QString("8590000000130")};  // no stock: not in the list
    d.press("DBGrid1", Qt::Key_F1);
    EXPECT_NE(current(), "Karta 130");
}

TEST_F(StockWindowsTest, RegisterDeletesACardWithItsJournalRow) {
    card({.name = "Amoxicilin", .stock = 1});
    const int id = card({.name = "Betadine", .stock = 2.5, .price = 40});
    card({.name = "Cefalexin", .stock = 1});
    TfSklad& w = shown();
    // The middle card of three is chosen, so that the card which becomes current after the
    // deletion can be told: the next one by name.
    w.locateId(id);
    t.ui().answers = {Answer::No};
    w.ZbtnClick();
    EXPECT_EQ(w.count(), 3);
    // The first attempt was answered No and left all 3 cards. Only this one removes the card.
    t.ui().answers = {Answer::Yes};
    w.ZbtnClick();
    EXPECT_EQ(t.ui().questions.last(), "Chcete opravdu smazat záznam?");
    EXPECT_EQ(w.count(), 2);
    EXPECT_EQ(current(), "Cefalexin");
    // The journal row outlives its card. It takes the whole level off, 2.5 with a change of -2.5,
    // so the card's journal ends at zero.
    EXPECT_EQ(movements(id), QList<Movement>({{4, "Betadine", 2.5, -2.5, ""}}));
}

// F5's panel shows every movement of the card, those of a user since deleted too (without a name);
// a journal that cannot be read is reported and no empty panel is shown in its place.
TEST_F(StockWindowsTest, TheMovementPanelShowsMovementsOfDeletedUsersAndSaysWhenItCannotRead) {
    const int id = card({.name = "Vetmedin 5 mg", .stock = 3});
    const int gone = testing::AddUser(s, {.name = "Odešlý"});
    const QDateTime at(QDate(2026, 3, 1), QTime(9, 0));
    journal({.card = id, .at = at, .kind = 0, .change = 5, .item = "Vetmedin 5 mg"});
    // One minute later than the receipt, so it is the latest movement and comes first in the
    // panel. The levels agree with the card: 5 - 2 = 3.
    const int byGone = journal(
        {.card = id, .at = at.addSecs(60), .kind = 14, .previous = 5, .change = -2, .item = "Vetmedin 5 mg"});
    // The movement is handed to the other user before that user is deleted, which leaves a userid
    // that matches no row in users.
    ASSERT_TRUE(
        db().execute(Sql("UPDATE pohyby SET userid = :u WHERE id = :id").bind("u", gone).bind("id", byGone)));
    ASSERT_TRUE(db().execute(Sql("DELETE FROM users WHERE id = :u").bind("u", gone)));

    TfSklad& w = shown();
    auto* panel = w.findChild<QWidget*>("PohybyGrid");
    FormDriver(w).press(Qt::Key_F5);
    EXPECT_FALSE(panel->isHidden());
    ASSERT_EQ(w.movementCount(), 2);
    EXPECT_EQ(w.movementTexts(0).mid(1, 3), QStringList({"Vetmedin 5 mg", "5", "-2"}));
    // Cell 6 holds the user's name. It is empty for the deleted user, and the row itself must
    // still be listed.
    EXPECT_EQ(w.movementTexts(0)[6], "");
    EXPECT_EQ(w.movementTexts(1)[6], s.CurrentUser.UserName);
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join('\n').toStdString();

    // The same key hides the panel again, so the next press is a fresh opening that has to read
    // the journal.
    FormDriver(w).press(Qt::Key_F5);
    EXPECT_TRUE(panel->isHidden());
    QString error;
    // Renaming a column makes the next read of the journal fail in the database itself.
    ASSERT_TRUE(db().executeRaw("ALTER TABLE pohyby ALTER COLUMN pozn TO pozn_x", &error))
        << error.toStdString();
    FormDriver(w).press(Qt::Key_F5);
    // The name is put back before the checks, so the table is whole again whatever they find.
    ASSERT_TRUE(db().executeRaw("ALTER TABLE pohyby ALTER COLUMN pozn_x TO pozn", &error))
        << error.toStdString();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(w.movementCount(), 0);
    // No message was waiting before the failed read, so the single one here belongs to it.
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages[0].severity, Severity::Error);
}

TEST_F(StockWindowsTest, EditorCreatesEditsAndWritesOffFromTheRegister) {
    // The write-off asks for a reason from this table, and this row is the one its dialog picks.
    ASSERT_TRUE(db().execute(Sql("INSERT INTO duvody (nazev) VALUES ('prošlá expirace')")));
    TfSklad& w = shown();

    // "N": a new card typed into the editor.
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        // A card not yet saved has nothing to write off, so the button is disabled.
        EXPECT_FALSE(d.child<QPushButton>("OdpisBtn")->isEnabled());
        // Opened without the program's windows, the drug code list cannot be offered.
        EXPECT_FALSE(d.child<QPushButton>("CisLekuBtn")->isEnabled());
        d.type("Edit1", "Vetmedin 5 mg");
        d.child<QComboBox>("ComboBox2")->setCurrentIndex(1);  // Bohemia Pharm
        d.type("Edit7", "10");
        d.type("Edit8", "100");
        d.type("Edit9", "30");
        // The signal is emitted by hand to finish the edit. The sale price then follows from price
        // and markup: 100 + 30 % = 130.
        d.child<TFnpNumericEdit>("Edit9")->editingFinished();
        EXPECT_EQ(d.child<TFnpNumericEdit>("Edit11")->value(), 130);
        d.click("UlozitBtn");
        EXPECT_TRUE(d.closed());
    });
    w.NbtnClick();
    ASSERT_EQ(current(), "Vetmedin 5 mg");
    const int id = w.currentRecord()->value("ID").toInt();
    EXPECT_EQ(w.currentRecord()->value("Nazev_1").toString(), "Bohemia Pharm");
    EXPECT_EQ(w.currentRecord()->value("DruhLeku").toString(), "1");  // HVLP

    // "O": a write-off of 4 for a reason, then the level typed down to 5.
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        // The write-off happens inside the open editor and the level field follows it, 10 - 4 = 6.
        // The 5 typed afterwards is a separate change of -1.
        d.click("OdpisBtn");
        EXPECT_EQ(d.child<TFnpNumericEdit>("Edit7")->value(), 6);
        d.type("Edit7", "5");
        d.click("UlozitBtn");
    });
    // The answers are queued in the order the dialogs come: the editor above, the count, then the
    // reason.
    AnswerCount(t.ui(), "4");
    AnswerNextModal(t.ui(), [](FormDriver& d) { d.click("Button1"); });  // the first reason
    w.OBtnClick();
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
    EXPECT_EQ(t.ui().lastMessage(), "Bylo odepsáno 4 jednotek.");
    EXPECT_EQ(w.currentRecord()->value("Stav").toDouble(), 5);
    // Each row starts at the level the one before it left: 0 + 10, 10 - 4, 6 - 1, which ends at
    // the card's 5. The write-off and the typed correction are booked as different kinds.
    EXPECT_EQ(movements(id), QList<Movement>({{0, "Vetmedin 5 mg", 0, 10, "manuální založení"},
                                              {14, "Vetmedin 5 mg", 10, -4, "odpis"},
                                              {3, "Vetmedin 5 mg", 6, -1, "zásoba: 6,00->5,00"}}));
    expectLevelMatchesJournal(id);
    EXPECT_EQ((*db().selectFirst(Sql("SELECT duvod FROM odpisy")))->value(0).toString(), "prošlá expirace");

    // F5 shows the movement panel: the card's journal, the latest first.
    FormDriver(w).press(Qt::Key_F5);
    // The newest row is the correction from 6 by -1. Its price is the 130,00 worked out in the
    // editor, not the 100 typed there.
    ASSERT_EQ(w.movementCount(), 3);
    const QStringList latest = w.movementTexts(0);
    EXPECT_EQ(latest.mid(1, 5),
              QStringList({"Vetmedin 5 mg", "6", "-1", "130,00", "oprava na skladové kartě"}));
    EXPECT_EQ(w.movementTexts(2)[5], "vytvoření nebo inicializace skladové karty");

    // A write-off above the level is refused while negative stock is not allowed.
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        d.click("OdpisBtn");
        d.click("StornoBtn");
    });
    // One more than the level of 5. The refusal comes before a reason is asked for, so no reason
    // dialog is queued.
    AnswerCount(t.ui(), "6");
    w.OBtnClick();
    EXPECT_EQ(t.ui().lastMessage(), "Nelze odepsat více jednotek, než je na skladové kartě.");
    EXPECT_EQ(w.currentRecord()->value("Stav").toDouble(), 5);

    // A new class applied to the lines already booked from the card, when the user agrees.
    int classId = 0;
    ASSERT_EQ(AddStockClass(s, "Kardiaka", &classId), StockClassChange::Done);
    const int visit = testing::AddVisit(s);
    // The question about booked items needs a line that was booked from this card, so one is added
    // to a visit.
    testing::AddDrugLine(s, {.visit = visit, .store = 0, .card = id});
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        d.child<QComboBox>("KategCmb")->setCurrentIndex(1);
        d.click("UlozitBtn");
    });
    t.ui().answers = {Answer::Yes};
    w.OBtnClick();
    EXPECT_EQ(
        t.ui().questions.last(),
        "Změnili jste kategorizaci skladové položky.\r\nChcete změnu aplikovat na již zaúčtované položky?");
    // Agreeing changes both places, the card and the line already booked from it.
    EXPECT_EQ(cardValue(id, "klasid").toInt(), classId);
    EXPECT_EQ((*db().selectFirst(Sql("SELECT klasid FROM leky")))->value(0).toInt(), classId);

    // "C": a copy is a new card from the current one.
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        EXPECT_EQ(d.child<QLabel>("lkarta")->text(), "");
        d.type("Edit1", "Vetmedin 5 mg kopie");
        d.click("UlozitBtn");
    });
    w.CBtnClick();
    EXPECT_EQ(current(), "Vetmedin 5 mg kopie");
    // The copy takes over the level and the supplier of its source. Only the name was typed.
    EXPECT_EQ(w.currentRecord()->value("Stav").toDouble(), 5);
    EXPECT_EQ(w.currentRecord()->value("Nazev_1").toString(), "Bohemia Pharm");
}

TEST_F(StockWindowsTest, ANewCardFromTheMenuIsFilledFromTheDrugCodeList) {
    // Two drugs, so that the pick in the list below has to be a real choice. AddCodeListDrug must
    // return an id above 0.
    for (const auto& [name, kind, ean] : {std::tuple{"Apoquel 16 mg", "1", "8590000000031"},
                                          std::tuple{"Vetmedin 5 mg", "6", "8590000000048"}})
        ASSERT_GT(testing::AddCodeListDrug(s, {.name = QString::fromUtf8(name),
                                               .drugKind = QString::fromLatin1(kind),
                                               .expiryPeriod = 24,
                                               .ean = QString::fromLatin1(ean),
                                               .package = "tbl 50"}),
                  0);
    const int edited = card({.name = "Betadine", .stock = 1});
    // The register is opened here with a main window in its context, and this is what makes the
    // code list button available.
    testing::RecordingMainWindow main;
    main.registry.addRegistered();
    CommandRegistry commands;
    commands.addRegistered();

    // The scripts are nested as the windows are: each one queues the answer to the next window
    // before the click that opens it.
    AnswerNextModal(t.ui(), [&](FormDriver& reg) {
        // "N": a new card offers the code list; the drug replaces name, package, expiry, EAN
        // and kind typed before it.
        AnswerNextModal(t.ui(), [&](FormDriver& d) {
            ASSERT_TRUE(d.child<QPushButton>("CisLekuBtn")->isEnabled());
            d.type("Edit1", "něco");
            d.type("Edit2", "krabička");
            d.type("Edit3", "01.02.2027");
            d.type("Edit4", "123");
            d.child<QComboBox>("ComboBox1")->setCurrentIndex(1);  // IVLP
            d.child<QComboBox>("ComboBox2")->setCurrentIndex(1);  // Bohemia Pharm
            AnswerNextModal(t.ui(), [](FormDriver& list) {
                // "v" moves past "Apoquel 16 mg" to "Vetmedin 5 mg", and Enter picks it and closes
                // the list.
                TypeKeys(*list.child<QTableView>("DBGrid1"), "v");
                list.press("DBGrid1", Qt::Key_Return);
                EXPECT_TRUE(list.closed());
            });
            d.click("CisLekuBtn");
            EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "Vetmedin 5 mg");
            // The typed package is cleared, and the list's "tbl 50" is not taken in its place. The
            // expiry is cleared in the same way.
            EXPECT_EQ(d.child<QLineEdit>("Edit2")->text(), "");
            EXPECT_EQ(d.child<QLineEdit>("Edit3")->text(), "");
            EXPECT_EQ(d.child<QLineEdit>("Edit4")->text(), "8590000000048");
            EXPECT_EQ(d.child<QComboBox>("ComboBox1")->currentText(), "VETERINARIA");
            d.click("UlozitBtn");
            EXPECT_TRUE(d.closed());
        });
        reg.click("Nbtn");
        // An edited card does not offer it.
        auto& w = static_cast<TfSklad&>(reg.form());
        // Moves off the card just created, so that the editor opens on one that existed before.
        ASSERT_TRUE(w.locateId(edited));
        AnswerNextModal(t.ui(),
                        [](FormDriver& d) { EXPECT_TRUE(d.child<QPushButton>("CisLekuBtn")->isHidden()); });
        w.OBtnClick();
    });
    CommandContext context{s, nullptr, main};
    // The register and all the scripts above run inside this call, so the saved card can be read
    // only after it.
    ASSERT_TRUE(commands.run("SkladoveKarty", context));
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();

    const auto saved = db().selectFirst(
        Sql("SELECT nazev, baleni, exp, ean, DruhLeku FROM sklad WHERE nazev = 'Vetmedin 5 mg'"));
    // The first test is that the query worked, the second that it found a row.
    ASSERT_TRUE(saved && *saved);
    EXPECT_EQ((*saved)->value(1).toString(), "");
    // An empty expiry is stored as 1 January 1900, not as NULL.
    EXPECT_EQ((*saved)->value(2).toDate(), QDate(1900, 1, 1));
    EXPECT_EQ((*saved)->value(3).toString(), "8590000000048");
    EXPECT_EQ((*saved)->value(4).toString(), "6");
}

TEST_F(StockWindowsTest, ClassListAddsRenamesAndDeletes) {
    TfCisSklKlas w(s);
    w.FormShow();
    // One name for each NewClick; the third repeats the first.
    t.ui().inputs = {QString("Krmiva"), QString("Léky"), QString("Krmiva")};
    w.NewClick();
    w.NewClick();
    w.NewClick();  // a duplicate: the existing class becomes current
    EXPECT_TRUE(w.ListChanged);
    EXPECT_EQ(t.ui().lastMessage(), "Skupina s tímto názvem již existuje!");
    EXPECT_EQ(w.count(), 2);
    EXPECT_EQ(w.currentRecord()->value("trida").toString(), "Krmiva");

    // The refused duplicate left "Krmiva" current, so that is the class being renamed.
    t.ui().inputs = {QString("Diety")};
    w.EditClick();
    EXPECT_EQ(w.currentRecord()->value("trida").toString(), "Diety");

    // The title click sorts by id, then name.
    w.TitleClick(1);
    // The name follows the id as the second sort key.
    EXPECT_EQ(w.orderBy(), "id,trida");

    t.ui().answers = {Answer::Yes};
    w.DeleteClick();
    EXPECT_EQ(w.count(), 1);
    // The renamed class was current and is the one deleted. value(0) yields an empty class if the
    // list is empty, so the check fails without a crash.
    EXPECT_EQ(LoadStockClasses(s).value(0).name, "Léky");
}

// A plain TEST: looking up a registered command needs neither a database nor a session.
TEST(StockCommands, TheRegisterIsOnTheStockMenu) {
    CommandRegistry registry;
    registry.addRegistered();
    EXPECT_TRUE(registry.hasCommand("SkladoveKarty"));
}

}  // namespace
}  // namespace karmo
