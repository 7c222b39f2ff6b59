/*
 * Drives the stock register window, its card editor and the class list through keystrokes and
 * scripted dialog answers, then checks the grid, the database and the movement journal. The
 * session behind s() is shared state: rights, settings and the current store are set there, and a
 * following FormShow makes the window take them up. Answers to dialogs, questions and input boxes
 * have to be queued before the key or click that opens them, in the order they will appear. Cards
 * come from the fixture's card(), while bookings land in a small in-memory form, so a test can
 * look at exactly what the register filled in.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "stock/stock_card_editor.h"
#include "stock/stock_classes.h"
#include "stock/stock_register.h"
#include "stock/tests/stock_test_support.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using stocktest::Movement;
using stocktest::StockTest;
using testing::AnswerNextModal;
using testing::FormDriver;
using testing::TypeKeys;

// A booking form of ten lines that records what the register fills in.
class TestBookingForm : public StockBookingForm {
  public:
    // Zero-based storage for lines that the interface numbers from 1, so line n sits at index n -
    // 1.
    QList<StockBookingLine> lines = QList<StockBookingLine>(10);
    int changes = 0;

    int lineCount() const override { return 10; }
    // An empty name is the only sign of a free line, so a line counts as taken as soon as fillLine
    // stores a named card in it.
    bool lineIsFree(int n) const override { return lines[n - 1].name.isEmpty(); }
    void fillLine(int n, const StockBookingLine& line) override { lines[n - 1] = line; }
    void linesChanged() override { ++changes; }
    // Occupies the first `count` lines, which makes count + 1 the next free one. The count must
    // not exceed 10, the size of the list.
    void takeLines(int count) {
        for (int n = 0; n < count; ++n)
            lines[n].name = QStringLiteral("obsazeno");
    }
};

void answerCount(testing::ScriptedInteraction& ui, const QString& count) {
    // The lambda keeps its own copy of the count because it runs when the dialog opens, after this
    // function has returned.
    AnswerNextModal(ui, [count](FormDriver& d) {
        d.type("pocet", count);
        d.click("OKBtn");
    });
}

class StockWindowsTest : public StockTest {
  protected:
    // PickMode, Request and the cleared stock filter are set before FormShow so that the first
    // listing already obeys them. A second call replaces the window, which leaves references from
    // the earlier call dangling.
    TfSklad& shown(bool pickMode = false) {
        window = std::make_unique<TfSklad>(s());
        window->PickMode = pickMode;
        window->Request = {.allowStoreChange = true};
        window->findChild<QCheckBox*>("JenStavem")->setChecked(false);
        window->FormShow();
        return *window;
    }
    QString current() {
        const auto r = window->currentRecord();
        return r ? r->value("Nazev").toString() : QString();
    }
    std::unique_ptr<TfSklad> window;
};

TEST_F(StockWindowsTest, RegisterListsSearchesAndShowsColumnsByRights) {
    card({.name = "Amoxicilin", .expiry = QDate(2027, 3, 1), .stock = 3, .vat = 21, .salePrice = 100},
         "8590000000017");
    card({.name = "Betadine", .stock = 0}, "8590000000024");
    card({.name = "Čípky", .stock = 1});
    // card() takes the store from the session, so switching the table puts Dexa into store 2. The
    // switch back has to come before the register is shown.
    s().CurrentStoreTable = "sklad2";
    card({.name = "Dexa", .stock = 1});
    s().CurrentStoreTable = "sklad";

    TfSklad& w = shown();
    EXPECT_EQ(w.windowTitle(), "Přehled skladových karet: sklad 0");
    // Betadine counts although its stock is 0, because shown() clears the stock filter; Dexa
    // belongs to another store and does not.
    EXPECT_EQ(w.statusText(), " Počet záznamů: 3");
    EXPECT_EQ(w.cellText(0, "Exp1"), "01.03.2027");
    EXPECT_EQ(w.cellText(1, "Exp1"), "");  // no expiry
    // The sale price of 100 with 21 % VAT: 100 * 1.21 = 121.
    EXPECT_EQ(w.cellText(0, "sDPH"), "121,00");
    FormDriver d(w);
    EXPECT_FALSE(d.child<QWidget>("NastaveniPanel")->isHidden());

    // Lower-case typing finds the capitalised name, accents included.
    TypeKeys(*d.child<QTableView>("DBGrid1"), "čí");
    EXPECT_EQ(current(), "Čípky");
    EXPECT_EQ(w.locateText(), "čí");
    // Twelve digits and more find the EAN and clear the search.
    d.press("DBGrid1", Qt::Key_Backspace);
    // The second of two presses, one for each typed letter, so that the digits below start a new
    // search.
    d.press("DBGrid1", Qt::Key_Backspace);
    TypeKeys(*d.child<QTableView>("DBGrid1"), "8590000000024");
    EXPECT_EQ(current(), "Betadine");
    EXPECT_EQ(w.locateText(), "");

    // F1 asks for a scanned EAN.
    t.ui().inputs = {QString("8590000000017")};
    d.press("DBGrid1", Qt::Key_F1);
    EXPECT_EQ(current(), "Amoxicilin");
    EXPECT_EQ(d.child<QLabel>("LocateT")->text(), "");  // no name begins with it

    // Columns follow the rights and the VAT payer flag.
    struct Case {
        int rights;
        bool vatPayer;
        // Fields taken out of the full column list for this combination of rights and VAT flag.
        QStringList hidden;
    };
    // Without VAT payer status both VAT columns go, even with the stock right. The right to see
    // levels keeps Stav but not the minimum, the cost or the rebate, and with no rights Stav goes
    // too.
    const Case cases[] = {
        {RightStock, true, {}},
        {RightStock, false, {"sDPH", "DPH"}},
        {RightShowStockLevel, true, {"MinStav", "Cena", "Rabat", "DPH"}},
        {0, true, {"Stav", "MinStav", "Cena", "Rabat", "DPH"}},
    };
    // The order matters too, since the list is compared with shownFields() element by element.
    const QStringList all = {"Nazev",   "Baleni",  "Prodej", "sDPH",  "Stav", "Exp1", "Sarze",  "Nazev_1",
                             "Ochrana", "MinStav", "Cena",   "Rabat", "DPH",  "Ean",  "KLASID", "NAVYK"};
    for (const Case& c : cases) {
        s().CurrentUser.Rights = c.rights;
        s().CurrentUser.PracticeVatPayer = c.vatPayer;
        // The same window is shown again for each case, so columns hidden by one case must come
        // back in the next.
        w.FormShow();
        QStringList expected = all;
        for (const QString& field : c.hidden)
            expected.removeAll(field);
        EXPECT_EQ(w.shownFields(), expected) << c.rights;
        EXPECT_EQ(d.child<QWidget>("TlacitkaPanel")->isHidden(), !(c.rights & RightStock));
        EXPECT_EQ(w.contextMenu() != nullptr, false);
    }

    // F6 moves to the next store.
    s().CurrentUser.Rights = 0x3FFFFFF;
    // The last case left the rights at 0, hence the reset above. Stepping works here because
    // shown() allows the store change in its request; two presses lead from sklad over sklad1 to
    // sklad2, where Dexa is.
    d.press("DBGrid1", Qt::Key_F6);
    EXPECT_EQ(s().CurrentStoreTable, "sklad1");
    d.press("DBGrid1", Qt::Key_F6);
    EXPECT_EQ(w.windowTitle(), "Přehled skladových karet: sklad 2");
    EXPECT_EQ(current(), "Dexa");
}

// Names are padded to three digits so that alphabetical order equals numeric order. The EAN is 859
// and the number padded to ten digits, so card 131 has 8590000000131. Every fifth card is empty,
// which is 30 of 150 and leaves 120 in stock.
TEST_F(StockWindowsTest, RegisterPagesALargeStoreAndCountsOnRequest) {
    // More cards than one window: "Karta 000" … "Karta 149", every fifth without stock.
    for (int i = 0; i < 150; ++i)
        card({.name = QStringLiteral("Karta %1").arg(i, 3, 10, QLatin1Char('0')),
              .stock = i % 5 == 0 ? 0.0 : 1.0},
             QStringLiteral("859%1").arg(i, 10, 10, QLatin1Char('0')));
    TfSklad& w = shown();
    FormDriver d(w);
    EXPECT_LT(w.count(), 150);
    // With only part of the cards loaded the total is unknown, and the label shows a question mark
    // until it is clicked.
    EXPECT_EQ(w.statusText(), " Počet záznamů: ?");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers the press before it returns, so the counted total can be read on the next
    // line.
    QApplication::sendEvent(d.child<QLabel>("CountLabel"), &press);
    EXPECT_EQ(w.statusText(), " Počet záznamů: 150");

    // The grid reads on as it scrolls, every card once in order.
    auto* grid = d.child<QTableView>("DBGrid1");
    // Reads window after window until the model reports the end, as scrolling down would.
    while (grid->model()->canFetchMore({}))
        grid->model()->fetchMore({});
    // An assertion that stops the test, because the loop below reads rows up to 149.
    ASSERT_EQ(w.count(), 150);
    for (int row = 0; row < 150; ++row)
        ASSERT_EQ(w.cellText(row, "Nazev"), QStringLiteral("Karta %1").arg(row, 3, 10, QLatin1Char('0')));

    // A typed name and a scanned EAN beyond the first window.
    w.FormShow();
    // Karta 140 is the first of the ten names beginning with the typed text.
    TypeKeys(*grid, "karta 14");
    EXPECT_EQ(current(), "Karta 140");
    EXPECT_EQ(w.locateText(), "karta 14");
    // One press for each of the eight characters of "karta 14", the space included.
    for (int i = 0; i < 8; ++i)
        d.press("DBGrid1", Qt::Key_Backspace);
    t.ui().inputs = {QString("8590000000131")};
    d.press("DBGrid1", Qt::Key_F1);
    EXPECT_EQ(current(), "Karta 131");

    // Only cards in stock: the condition of every window.
    d.child<QCheckBox>("JenStavem")->click();
    // The filter changes the total, so it is asked for again: 150 - 30 = 120.
    QApplication::sendEvent(d.child<QLabel>("CountLabel"), &press);
    EXPECT_EQ(w.statusText(), " Počet záznamů: 120");
    // Everything is loaded first so that the check below covers later windows as well as the
    // first.
    while (grid->model()->canFetchMore({}))
        grid->model()->fetchMore({});
    for (const Row& r : w.rows())
        EXPECT_GT(r.value("Stav").toDouble(), 0) << r.value("Nazev").toString().toStdString();
    t.ui().inputs = {QString("8590000000130")};  // no stock: not in the list
    d.press("DBGrid1", Qt::Key_F1);
    // 130 is divisible by 5, so the filter leaves this card out and its EAN must not select it.
    EXPECT_NE(current(), "Karta 130");
}

TEST_F(StockWindowsTest, RegisterDeletesACardWithItsJournalRow) {
    card({.name = "Amoxicilin", .stock = 1});
    const int id = card({.name = "Betadine", .stock = 2.5, .price = 40});
    card({.name = "Cefalexin", .stock = 1});
    TfSklad& w = shown();
    // Deleting acts on the current record, so the middle card is selected first; this also shows
    // where the selection goes afterwards.
    w.locateId(id);
    t.ui().answers = {Answer::No};
    w.ZbtnClick();
    // Answering No leaves all three cards in the list.
    EXPECT_EQ(w.count(), 3);
    t.ui().answers = {Answer::Yes};
    w.ZbtnClick();
    EXPECT_EQ(t.ui().questions.last(), "Chcete opravdu smazat záznam?");
    EXPECT_EQ(w.count(), 2);
    // The selection moves on to the card that followed the deleted one.
    EXPECT_EQ(current(), "Cefalexin");
    // The journal outlives the card: its last row takes the remaining 2.5 off, bringing the level
    // to zero. It is the only row because the fixture adds cards without journalling them.
    EXPECT_EQ(movements(id), QList<Movement>({{4, "Betadine", 2.5, -2.5, ""}}));
}

TEST_F(StockWindowsTest, EditorCreatesEditsAndWritesOffFromTheRegister) {
    // The write-off below asks for a reason, and this row gives that dialog something to offer.
    ASSERT_TRUE(db().execute(Sql("INSERT INTO duvody (nazev) VALUES ('prošlá expirace')")));
    TfSklad& w = shown();

    // "N": a new card typed into the editor.
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        // A card that has not been saved yet cannot be written off.
        EXPECT_FALSE(d.child<QPushButton>("OdpisBtn")->isEnabled());
        d.type("Edit1", "Vetmedin 5 mg");
        d.child<QComboBox>("ComboBox2")->setCurrentIndex(1);  // Bohemia Pharm
        d.type("Edit7", "10");
        d.type("Edit8", "100");
        d.type("Edit9", "30");
        // The signal is raised by hand so that the sale price is worked out before it is read: 100
        // and 30 give 130.
        d.child<TFnpNumericEdit>("Edit9")->editingFinished();
        EXPECT_EQ(d.child<TFnpNumericEdit>("Edit11")->value(), 130);
        d.click("UlozitBtn");
        EXPECT_TRUE(d.closed());
    });
    w.NbtnClick();
    ASSERT_EQ(current(), "Vetmedin 5 mg");
    const int id = w.currentRecord()->value("ID").toInt();
    EXPECT_EQ(w.currentRecord()->value("Nazev_1").toString(), "Bohemia Pharm");
    // The kind was never chosen in the editor, so this is its default.
    EXPECT_EQ(w.currentRecord()->value("DruhLeku").toString(), "1");  // HVLP

    // "O": a write-off of 4 for a reason, then the level typed down to 5.
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        // This click opens the count dialog and then the reason dialog, whose answers are queued
        // further down. When it returns, the level field shows 10 - 4 = 6.
        d.click("OdpisBtn");
        EXPECT_EQ(d.child<TFnpNumericEdit>("Edit7")->value(), 6);
        // Differs from the 6 left by the write-off, so saving adds a correction row of -1.
        d.type("Edit7", "5");
        d.click("UlozitBtn");
    });
    answerCount(t.ui(), "4");
    AnswerNextModal(t.ui(), [](FormDriver& d) { d.click("Button1"); });  // the first reason
    w.OBtnClick();
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
    EXPECT_EQ(t.ui().lastMessage(), "Bylo odepsáno 4 jednotek.");
    EXPECT_EQ(w.currentRecord()->value("Stav").toDouble(), 5);
    // Each row starts from the level the one before it left: 0 + 10 = 10, 10 - 4 = 6, 6 - 1 = 5.
    EXPECT_EQ(movements(id), QList<Movement>({{0, "Vetmedin 5 mg", 0, 10, "manuální založení"},
                                              {14, "Vetmedin 5 mg", 10, -4, "odpis"},
                                              {3, "Vetmedin 5 mg", 6, -1, "zásoba: 6,00->5,00"}}));
    // Holds because this card was created through the editor, which journals the opening level; a
    // card from card() has no such row.
    expectLevelMatchesJournal(id);
    // The reason is kept in odpisy, as the journal note only says that it was a write-off.
    EXPECT_EQ((*db().selectFirst(Sql("SELECT duvod FROM odpisy")))->value(0).toString(), "prošlá expirace");

    // The movement panel lists the card's journal, the latest first.
    w.ZobrazitPohybyClick();
    ASSERT_EQ(w.movementCount(), 3);
    const QStringList latest = w.movementTexts(0);
    // Cell 0 is left out of the comparison. The last cell puts the movement kind into words, here
    // kind 3.
    EXPECT_EQ(latest.mid(1, 5),
              QStringList({"Vetmedin 5 mg", "6", "-1", "130,00", "oprava na skladové kartě"}));
    EXPECT_EQ(w.movementTexts(2)[5], "vytvoření nebo inicializace skladové karty");

    // A write-off above the level is refused while negative stock is not allowed.
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        d.click("OdpisBtn");
        // The level is 5, so 6 is refused before a reason is asked for, and no third answer is
        // queued. The editor is then cancelled.
        d.click("StornoBtn");
    });
    answerCount(t.ui(), "6");
    w.OBtnClick();
    EXPECT_EQ(t.ui().lastMessage(), "Nelze odepsat více jednotek, než je na skladové kartě.");
    EXPECT_EQ(w.currentRecord()->value("Stav").toDouble(), 5);

    // A new class applied to the lines already booked from the card, when the user agrees.
    int classId = 0;
    ASSERT_EQ(AddStockClass(s(), "Kardiaka", &classId), StockClassChange::Done);
    const int visit = testing::AddVisit(s());
    // The line is booked before the class changes, so that there is something for the question to
    // apply to.
    testing::AddDrugLine(s(), {.visit = visit, .store = 0, .card = id});
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        d.child<QComboBox>("KategCmb")->setCurrentIndex(1);
        d.click("UlozitBtn");
    });
    t.ui().answers = {Answer::Yes};
    w.OBtnClick();
    EXPECT_EQ(
        t.ui().questions.last(),
        "Změnili jste kategorizaci skladové položky.\r\nChcete změnu aplikovat na již zaúčtované položky?");
    EXPECT_EQ(cardValue(id, "klasid").toInt(), classId);
    // After Yes, both the card and the line booked earlier carry the new class.
    EXPECT_EQ((*db().selectFirst(Sql("SELECT klasid FROM leky")))->value(0).toInt(), classId);

    // "C": a copy is a new card from the current one.
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        EXPECT_EQ(d.child<QLabel>("lkarta")->text(), "");
        d.type("Edit1", "Vetmedin 5 mg kopie");
        d.click("UlozitBtn");
    });
    w.CBtnClick();
    EXPECT_EQ(current(), "Vetmedin 5 mg kopie");
    // The copy takes over the level and the supplier; only the name was retyped.
    EXPECT_EQ(w.currentRecord()->value("Stav").toDouble(), 5);
    EXPECT_EQ(w.currentRecord()->value("Nazev_1").toString(), "Bohemia Pharm");
}

TEST_F(StockWindowsTest, PickerHandsBackTheCardOrFillsBookingLines) {
    // The stock of 2 is the limit for the bulk cases below, and the differing prices 8 and 10 show
    // which one a booking line received.
    const int id =
        card({.name = "Amoxicilin", .stock = 2, .price = 8, .vat = 21, .salePrice = 10, .batch = "A1"});
    TfSklad& w = shown(true);
    FormDriver d(w);
    EXPECT_TRUE(d.child<QWidget>("NastaveniPanel")->isHidden());
    d.press("DBGrid1", Qt::Key_Return);
    EXPECT_TRUE(w.Picked);
    EXPECT_TRUE(d.closed());
    EXPECT_EQ(w.pickedCard()->id, id);
    EXPECT_EQ(w.pickedCard()->storeTable, "sklad");

    // Enter on an empty list does nothing; a picker opened without the store change stays put.
    w.Request = {};
    s().CurrentStoreTable = "sklad3";
    // Showing the window again also resets Picked, which was still true from the pick above.
    w.FormShow();
    FormDriver empty(w);
    empty.press("DBGrid1", Qt::Key_Return);
    empty.press("DBGrid1", Qt::Key_F6);
    EXPECT_FALSE(w.Picked);
    EXPECT_FALSE(empty.closed());
    EXPECT_EQ(s().CurrentStoreTable, "sklad3");
    s().CurrentStoreTable = "sklad";

    // Bulk: the stock check table.
    struct Case {
        const char* what;
        bool track, cardMayGoNegative, noWarnings;
        QString count;
        // Unset means that no question may be asked at all.
        std::optional<Answer> answer;
        bool filled;
    };
    // The card holds 2, so 2 fits and 3 is one too many. Tracking refuses outright unless the card
    // may go negative, which turns the refusal into a question. Without tracking it is also a
    // question, and switching warnings off drops it. A count of 0 books nothing.
    const Case cases[] = {
        {"within the stock", true, false, false, "2", {}, true},
        {"tracked: refused", true, false, false, "3", {}, false},
        {"card may go negative: asked, yes", true, true, false, "3", Answer::Yes, true},
        {"asked, no", false, false, false, "3", Answer::No, false},
        {"no warnings: no question", false, false, true, "3", {}, true},
        {"count cancelled", false, false, false, "0", {}, false},
    };
    for (const Case& c : cases) {
        // Written to the card before FormShow, which lists the cards afresh.
        ASSERT_TRUE(
            db().execute(Sql("UPDATE sklad SET MinusOdpis = :m").bind("m", c.cardMayGoNegative ? 1 : 0)));
        s().Settings.TrackStock = c.track;
        s().Settings.NoStockWarnings = c.noWarnings;
        TestBookingForm form;
        w.Request = {.bulkPick = true, .bulkTarget = &form};
        w.FormShow();
        // The logs grow over the whole test, so they are emptied for the counts per case below.
        t.ui().questions.clear();
        t.ui().messages.clear();
        answerCount(t.ui(), c.count);
        if (c.answer)
            t.ui().answers = {*c.answer};
        w.DBGrid1DblClick();
        EXPECT_EQ(!form.lines[0].name.isEmpty(), c.filled) << c.what;
        EXPECT_EQ(t.ui().questions.size(), c.answer ? 1 : 0) << c.what;
        // The expected message hangs on the word "refused" in the case text, so rewording that
        // text changes the check.
        EXPECT_EQ(t.ui().messages.size(), QString(c.what).contains("refused") ? 1 : 0) << c.what;
        EXPECT_FALSE(w.Picked) << c.what;
    }
    EXPECT_TRUE(t.ui().unexpected.isEmpty());

    // Lines: the next free one; the tenth closes the register; ten taken: nothing.
    s().Settings.TrackStock = false;
    s().Settings.NoStockWarnings = true;
    struct LineCase {
        int taken;
        bool drugForm, stateOrder, vatPayer;
        // Counted from 1; 0 means that no line is filled.
        int line;
        bool closes;
    };
    // Nine taken lines leave the tenth, and filling it closes the register. With ten taken nothing
    // is filled and the register stays open.
    const LineCase lineCases[] = {
        {0, true, false, true, 1, false},
        {9, false, false, true, 10, true},
        {10, false, false, true, 0, false},
        {3, true, true, false, 4, false},
    };
    for (const LineCase& c : lineCases) {
        TestBookingForm form;
        form.takeLines(c.taken);
        s().CurrentCase.Kind = c.stateOrder ? "S" : "";
        s().CurrentUser.PracticeVatPayer = c.vatPayer;
        w.Request = {.bulkPick = true, .fillDrugForm = c.drugForm, .bulkTarget = &form};
        w.FormShow();
        FormDriver bulk(w);
        // A full form opens no count dialog, and an answer queued for it would be left over for
        // the next case.
        if (c.line > 0)
            answerCount(t.ui(), "1,5");
        bulk.press("DBGrid1", Qt::Key_Return);
        EXPECT_EQ(bulk.closed(), c.closes) << c.taken;
        if (c.line == 0) {
            EXPECT_EQ(form.changes, 0);
            continue;
        }
        const StockBookingLine& l = form.lines[c.line - 1];
        EXPECT_EQ(l.cardId, id);
        // The count was typed with a decimal comma.
        EXPECT_EQ(l.count, 1.5);
        EXPECT_EQ(l.storeTable, "sklad");
        EXPECT_TRUE(l.writeOff);
        EXPECT_EQ(l.vat, c.vatPayer ? 21 : 0);
        // A state order appends the batch to the name and books at 8 instead of the sale price 10,
        // giving a total of 12 instead of 15.
        EXPECT_EQ(l.name, c.stateOrder ? "Amoxicilin č.š.:A1" : "Amoxicilin");
        EXPECT_EQ(l.price, c.stateOrder ? 8 : 10);
        EXPECT_EQ(l.total, l.price * 1.5);
        // The batch has its own field only when the drug form is being filled.
        EXPECT_EQ(l.batch, c.drugForm ? "A1" : "");
    }
    EXPECT_TRUE(t.ui().unexpected.isEmpty());
}

TEST_F(StockWindowsTest, ClassListAddsRenamesAndDeletes) {
    TfCisSklKlas w(s());
    w.FormShow();
    // Each NewClick takes one name from the front, so the third call meets the existing Krmiva.
    t.ui().inputs = {QString("Krmiva"), QString("Léky"), QString("Krmiva")};
    w.NewClick();
    w.NewClick();
    w.NewClick();  // a duplicate: the existing class becomes current
    EXPECT_TRUE(w.ListChanged);
    EXPECT_EQ(t.ui().lastMessage(), "Skupina s tímto názvem již existuje!");
    EXPECT_EQ(w.count(), 2);
    EXPECT_EQ(w.currentRecord()->value("trida").toString(), "Krmiva");

    t.ui().inputs = {QString("Diety")};
    // Renames Krmiva, which the refused duplicate had made current.
    w.EditClick();
    EXPECT_EQ(w.currentRecord()->value("trida").toString(), "Diety");

    // The title click sorts by id, then name.
    w.TitleClick(1);
    EXPECT_EQ(w.orderBy(), "id,trida");

    t.ui().answers = {Answer::Yes};
    // The renamed class is still current after the sort, so Léky is the one that remains.
    w.DeleteClick();
    EXPECT_EQ(w.count(), 1);
    EXPECT_EQ(LoadStockClasses(s()).value(0).name, "Léky");
}

// The registry starts empty, and addRegistered has to bring in the register's command under this
// exact name.
TEST(StockCommands, TheRegisterIsOnTheStockMenu) {
    CommandRegistry registry;
    registry.addRegistered();
    EXPECT_TRUE(registry.hasCommand("SkladoveKarty"));
}

}  // namespace
}  // namespace karmo
