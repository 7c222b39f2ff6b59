/*
 * Drives the service and material booking forms as a user would and checks what reaches the
 * database: booked lines, card levels and the stock journal. Some tests open a form through the
 * registry, which runs it as a modal window; others build the form, call FormShow and use its
 * methods directly. AnswerNextModal queues a script for a coming modal window, so it has to be
 * called before the step that opens the window, and a script may queue another one for a window
 * opened from inside it. Replies to questions are put into t.ui().answers beforehand, and the
 * texts asked collect in t.ui().questions.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

#include "core/dialogs/list_window.h"
#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "core/users/user_rights.h"
#include "items/booking_line_grid.h"
#include "items/material_booking_form.h"
#include "items/procedure_calculation.h"
#include "items/service_booking_form.h"
#include "items/tests/booking_test_support.h"
#include "items/windows.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"

namespace karmo {
namespace {

using bookingtest::BookingTest;
using testing::AnswerNextModal;
using testing::FormDriver;

// Queues the reply to the count window that follows a pick. Call it after queuing the reply to the
// pick's own list, since the list opens first. The count is typed text with a decimal comma, as in
// 2,5.
void answerCount(testing::ScriptedInteraction& ui, const QString& count) {
    AnswerNextModal(ui, [count](FormDriver& d) {
        d.type("pocet", count);
        d.click("OKBtn");
    });
}

class BookingFormsTest : public BookingTest {
  protected:
    void SetUp() override {
        BookingTest::SetUp();
        // open looks the forms up in this registry, so they are added before a test body runs.
        main.registry.addRegistered();
    }
    // Opens the form on the session's visit; what it answered.
    std::optional<items::BookingResult> open(
        const WindowId<items::BookingRequest, items::BookingResult>& form,
        items::BookingRequest request = {}) {
        // A request that names no visit takes the session's. When the session has none either, the
        // id stays 0, which NoVisitOpensNoForm relies on.
        if (request.visitId == 0)
            request.visitId = s.CurrentVisitId;
        CommandContext context{s, nullptr, main};
        return main.registry.open(form, context, request);
    }
};

TEST_F(BookingFormsTest, ServiceFormBooksTypedLinesAndAContributionOnTheVisit) {
    s.CurrentCase.Kind = "S";
    // The whole script runs inside open further down, while the form is modal; the database is
    // read after the form has closed.
    AnswerNextModal(t.ui(), [this](FormDriver& d) {
        EXPECT_FALSE(d.child<QWidget>("kod1")->isHidden());  // a state order shows the codes
        EXPECT_FALSE(d.child<QWidget>("PrispevekBtn")->isHidden());
        EXPECT_FALSE(d.child<QWidget>("kus1")->isEnabled());
        EXPECT_EQ(d.child<TFnpNumericEdit>("dph1")->value(), 21);
        d.type("nazev1", "vyšetření");
        d.type("kod1", "V01");
        d.type("pocet1", "3");
        d.type("cena1", "120");
        // Queued from within the outer script because the amount window opens at the click on
        // PrispevekBtn.
        AnswerNextModal(t.ui(), [](FormDriver& amount) {
            amount.type("pocet", "150");
            amount.click("Button1");
        });
        d.click("PrispevekBtn");
        EXPECT_EQ(d.child<QLineEdit>("nazev2")->text(), "příspěvek dle §67-70 zák.č.166/1999 Sb.");
        EXPECT_EQ(d.child<TFnpNumericEdit>("cena2")->value(), -150);
        t.ui().answers = {Answer::Yes};  // the contribution has rate 0
        d.click("OkBtn");
    });
    ASSERT_TRUE(open(items::ServiceBooking));
    EXPECT_EQ(t.ui().questions,
              QList<QString>({"Vykázána položka s nulovou sazbou DPH.\r\nChcete jí zaúčtovat?"}));
    const Rows r = rows("SELECT navsteva, nazev, kod, pocet, cena, dph, celkem FROM vykony ORDER BY cis");
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].value("navsteva").toInt(), visit);
    EXPECT_EQ(r[0].value("kod").toString(), "V01");
    EXPECT_EQ(r[0].value("pocet").toInt(), 3);
    EXPECT_DOUBLE_EQ(r[0].value("celkem").toDouble(), 360);  // OK computes every total
    EXPECT_DOUBLE_EQ(r[0].value("dph").toDouble(), 21);
    EXPECT_DOUBLE_EQ(r[1].value("celkem").toDouble(), -150);
    EXPECT_DOUBLE_EQ(r[1].value("dph").toDouble(), 0);
}

// Unlike the test before, this one does not set the case kind to S, and the codes and the
// contribution button stay hidden. The line is booked with rate 0, yet the question about a zero
// rate must not come, because it concerns VAT payers.
TEST_F(BookingFormsTest, ServiceFormOfANonPayerBooksRateZeroAndAsksNothing) {
    s.CurrentUser.PracticeVatPayer = false;
    TfVykony form(s);
    form.FormShow();
    FormDriver d(form);
    EXPECT_TRUE(d.child<QWidget>("kod1")->isHidden());
    EXPECT_TRUE(d.child<QWidget>("PrispevekBtn")->isHidden());
    EXPECT_FALSE(d.child<QWidget>("dph1")->isEnabled());
    d.type("nazev1", "vyšetření");
    d.type("pocet1", "1");
    d.type("cena1", "200");
    d.press(Qt::Key_Return);  // Enter books the lines, as OK does
    EXPECT_TRUE(form.Picked);
    EXPECT_TRUE(t.ui().questions.isEmpty());
    const Rows r = rows("SELECT dph, celkem FROM vykony");
    ASSERT_EQ(r.size(), 1);
    EXPECT_DOUBLE_EQ(r[0].value("dph").toDouble(), 0);
    EXPECT_DOUBLE_EQ(r[0].value("celkem").toDouble(), 200);
}

// Three OKs on one form: a No to the rate question, a failure in the database, and a success.
// Picked stays false until the lines are really booked, and the typed lines survive the first two
// attempts.
TEST_F(BookingFormsTest, ServiceFormStaysOpenAfterANoAndBooksOnceAfterAFailure) {
    s.Settings.MonitorVat = true;
    TfVykony form(s);
    form.FormShow();
    FormDriver d(form);
    d.type("nazev1", "vyšetření");
    d.type("pocet1", "1");
    // With MonitorVat on, a rate of 12 differs from the expected 21 and brings up the question at
    // each OK, so each attempt needs its own answer.
    d.type("dph1", "12");
    t.ui().answers = {Answer::No};
    form.OKClick();
    EXPECT_EQ(t.ui().questions,
              QList<QString>({"Vykázána položka s jinou sazbou DPH než 21%.\r\nChcete jí zaúčtovat?"}));
    EXPECT_FALSE(form.Picked);
    EXPECT_TRUE(rows("SELECT cis FROM vykony").isEmpty());

    // A line the database refuses books no line at all.
    ASSERT_TRUE(db().execute(Sql("CREATE EXCEPTION line_refused 'refused'")));
    // The trigger refuses the second line by its name while the first would pass, so an empty
    // table after OK shows that the first insert was undone too.
    ASSERT_TRUE(
        db().execute(Sql("CREATE TRIGGER vykony_refuse FOR vykony BEFORE INSERT AS BEGIN "
                         "IF (NEW.nazev = 'odběr krve') THEN EXCEPTION line_refused; END")));
    form.grid().row(2).name->setText("odběr krve");
    t.ui().answers = {Answer::Yes};
    form.OKClick();
    EXPECT_FALSE(form.Picked);
    EXPECT_TRUE(rows("SELECT cis FROM vykony").isEmpty());
    // The new name gets past the trigger. Exactly two rows afterwards show that the failed attempt
    // left nothing behind to be doubled.
    form.grid().row(2).name->setText("odběr moči");
    t.ui().answers = {Answer::Yes};
    form.OKClick();
    EXPECT_TRUE(form.Picked);
    EXPECT_EQ(rows("SELECT cis FROM vykony").size(), 2);
}

// The user leaves the edit.
void leave(FormDriver& d, const QString& edit) {
    // sendEvent delivers the event before it returns, so a test can read the recomputed fields on
    // its next line.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(d.child<QWidget>(edit), &out);
}

TEST_F(BookingFormsTest, LeavingTheEditsOfALineComputesItsTotalOrItsPrice) {
    TfVykony form(s);
    form.FormShow();
    FormDriver d(form);
    d.type("pocet1", "3");
    leave(d, "pocet1");
    d.type("cena1", "12,5");
    leave(d, "cena1");
    EXPECT_EQ(d.child<TFnpNumericEdit>("celkem1")->value(), 37.5);
    // A typed total works backwards: 100 / 3 gives a price rounded to 33.33, and the total then
    // follows the price as 3 x 33.33 = 99.99.
    d.type("celkem1", "100");
    leave(d, "celkem1");
    EXPECT_EQ(d.child<TFnpNumericEdit>("cena1")->value(), 33.33);
    EXPECT_EQ(d.child<TFnpNumericEdit>("celkem1")->value(), 99.99);
    // A total only passed through is left alone.
    d.child<TFnpNumericEdit>("celkem1")->setValue(50);
    // setValue is not typing, so leaving the edit does not recompute the price; otherwise it would
    // become 50 / 3 = 16.67.
    leave(d, "celkem1");
    EXPECT_EQ(d.child<TFnpNumericEdit>("cena1")->value(), 33.33);

    // A rate the practice does not have is said and kept.
    d.type("dph1", "17");
    leave(d, "dph1");
    EXPECT_EQ(t.ui().lastMessage(), "17% neni platná sazba daně!");
    EXPECT_EQ(d.child<TFnpNumericEdit>("dph1")->value(), 17);
}

TEST_F(BookingFormsTest, MaterialFormPicksAStockCardAndWritesItOffAtOk) {
    // The purchase price has three decimals to show the rounding: 4.555 is booked as 4.56. The
    // sale price 8 is the one the line is charged with.
    const int gauze =
        card({.name = "Obvaz", .stock = 10, .price = 4.555, .vat = 21, .salePrice = 8, .classId = 3});
    AnswerNextModal(t.ui(), [this](FormDriver& d) {
        EXPECT_TRUE(d.child<QCheckBox>("Odpis1")->isEnabled());
        AnswerNextModal(t.ui(), [](FormDriver& stock) {
            stock.selectRow("DBGrid1", 0);
            stock.click("OKbtn");
        });
        // The stock window is answered first and the count window second, in the order in which
        // the click on SkladBtn opens them.
        answerCount(t.ui(), "2,5");
        d.click("SkladBtn");
        EXPECT_EQ(d.child<QLineEdit>("nazev1")->text(), "Obvaz");
        EXPECT_TRUE(d.child<QCheckBox>("Odpis1")->isChecked());
        // The total is there without leaving any edit: 2.5 x 8 = 20.
        EXPECT_EQ(d.child<TFnpNumericEdit>("celkem1")->value(), 20);
        d.type("nazev2", "náplast");
        d.type("pocet2", "1");
        d.type("cena2", "15");
        d.press(Qt::Key_Return);  // Enter books the lines, as OK does
    });
    ASSERT_TRUE(open(items::MaterialBooking));
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
    const Rows r = rows("SELECT nazev, pocet, celkem, nakup, sklad, idsklad, klasid FROM pzt ORDER BY cis");
    ASSERT_EQ(r.size(), 2);
    EXPECT_DOUBLE_EQ(r[0].value("pocet").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(r[0].value("nakup").toDouble(), 4.56);
    EXPECT_EQ(r[0].value("idsklad").toInt(), gauze);
    EXPECT_EQ(r[0].value("klasid").toInt(), 3);
    EXPECT_EQ(r[1].value("nazev").toString(), "náplast");
    // A line typed by hand is tied to no card, so its card id is 0 and it takes nothing off the
    // stock.
    EXPECT_EQ(r[1].value("idsklad").toInt(), 0);
    // 10 - 2.5 = 7.5. The single journal row below belongs to this write-off; the typed line adds
    // none.
    EXPECT_DOUBLE_EQ(level(gauze), 7.5);
    EXPECT_EQ(rows("SELECT id FROM pohyby WHERE pohyb = 11").size(), 1);
}

// Store 1 lives in the table sklad1. The test follows it from the session through the form's line
// to the booked row and the journal, where it is kept as the number 1.
TEST_F(BookingFormsTest, AdmissionModeStartsTheStockButtonInStoreOne) {
    s.Settings.AdmissionMode = true;
    const int gauze = card({.store = 1, .name = "Gáza", .stock = 5, .salePrice = 2});
    TfPZTy form(s);
    form.FormShow();
    AnswerNextModal(t.ui(), [](FormDriver& stock) {
        stock.selectRow("DBGrid1", 0);
        stock.click("OKbtn");
    });
    answerCount(t.ui(), "1");
    FormDriver(form).click("SkladBtn");
    EXPECT_EQ(s.CurrentStoreTable, "sklad1");
    EXPECT_EQ(form.grid().line(1).storeTable, "sklad1");
    EXPECT_EQ(form.grid().line(1).cardId, gauze);
    t.ui().answers = {Answer::Yes};  // the card has rate 0
    form.OKClick();
    ASSERT_TRUE(form.Picked);
    // 5 - 1 = 4, read from sklad1. A write-off that went to the wrong store table would leave 5
    // here.
    EXPECT_DOUBLE_EQ(level(gauze, "sklad1"), 4);
    EXPECT_EQ(rows("SELECT sklad FROM pzt").value(0).value(0).toInt(), 1);
    EXPECT_EQ(rows("SELECT sklad FROM pohyby").value(0).value(0).toInt(), 1);
}

// Walks one form through three OKs: a No to the count question, a refusal by the stock check, and
// a booking once the write-off is unticked.
TEST_F(BookingFormsTest, MaterialFormAsksItsQuestionsAndRefusesAShortCardAtOk) {
    const int gauze = card({.name = "Obvaz", .stock = 2, .salePrice = 8});
    TfPZTy form(s);
    form.FormShow();
    BookingLine l;
    l.name = "Obvaz";
    l.count = 3;
    l.price = 8;
    l.vat = 21;
    l.writeOff = true;
    l.storeTable = "sklad";
    l.cardId = gauze;
    form.grid().setLine(1, l);
    form.grid().row(2).name->setText("   ");  // a name of blanks has count 0

    t.ui().answers = {Answer::No};
    form.OKClick();
    EXPECT_EQ(t.ui().questions,
              QList<QString>({"Vykázána položka(y) v nulovém počtu.\r\nChcete jí(e) zaúčtovat?"}));

    // With stock tracking on, 3 out of 2 is refused with a message instead of a question, even
    // though the count question was answered with Yes.
    s.Settings.TrackStock = true;
    t.ui().answers = {Answer::Yes};
    form.OKClick();
    EXPECT_FALSE(form.Picked);
    EXPECT_EQ(t.ui().lastMessage(),
              "V režimu sledování stavu množství na skladových kartách\r\n"
              "nelze vyskladnit větší množství než je na skladové kartě!");

    // Unticked, the line takes nothing off the card and needs no check.
    form.grid().row(1).writeOff->setChecked(false);
    t.ui().answers = {Answer::Yes};
    // The line still knows its card, but without the tick the booked row gets card id 0 and the
    // level stays 2.
    form.OKClick();
    EXPECT_TRUE(form.Picked);
    EXPECT_DOUBLE_EQ(level(gauze), 2);
    const Rows r = rows("SELECT idsklad FROM pzt");
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value("idsklad").toInt(), 0);
}

// The kind of item passed to fillLine decides about the card: a stock item brings its store table,
// card id and tick, and a price-list item clears all three.
TEST_F(BookingFormsTest, BulkFillsFromTheRegisterAndThePriceListKeepTheirOwnCardTies) {
    TfPZTy form(s);
    form.FormShow();
    StockBookingLine fromStock;
    fromStock.name = "Obvaz";
    fromStock.count = 1;
    fromStock.storeTable = "sklad2";
    fromStock.cardId = 5;
    fromStock.writeOff = true;
    form.fillLine(1, fromStock);
    EXPECT_FALSE(form.lineIsFree(1));
    EXPECT_TRUE(form.grid().row(1).writeOff->isChecked());
    EXPECT_EQ(form.grid().line(1).cardId, 5);

    // A price-list item that lands on a line once tied to a card is tied to none.
    form.grid().row(1).name->clear();
    PriceListBookingLine fromList;
    fromList.name = "Náplast";
    fromList.count = 2;
    form.fillLine(1, fromList);
    // If card 5 stayed on the line, booking Náplast could take its 2 pieces off the card of Obvaz.
    EXPECT_EQ(form.grid().line(1).cardId, 0);
    EXPECT_TRUE(form.grid().line(1).storeTable.isEmpty());
    EXPECT_FALSE(form.grid().row(1).writeOff->isChecked());
    EXPECT_EQ(form.grid().line(1).name, "Náplast");
}

// Use this just before a step that opens a ListWindow: static_cast does not check the type of the
// window. It takes row 0, so the wanted item has to be first in the list.
void pickFirstRow(testing::ScriptedInteraction& ui) {
    AnswerNextModal(ui, [](FormDriver& list) {
        static_cast<ListWindow&>(list.form()).setCurrentRow(0);
        list.click("VybratBtn");
    });
}

TEST_F(BookingFormsTest, PriceListPicksFillTheFirstFreeLine) {
    ASSERT_GT(testing::AddPriceListService(s, {.name = "Kastrace", .code = "K1", .price = 800, .vat = 15}),
              0);
    ASSERT_GT(testing::AddPriceListMaterial(s, {.name = "Náplast", .price = 12.5, .vat = 21}), 0);

    TfVykony services(s);
    services.FormShow();
    FormDriver d(services);
    d.type("nazev1", "vyšetření");
    pickFirstRow(t.ui());
    answerCount(t.ui(), "2");
    d.press("nazev3", Qt::Key_C, Qt::AltModifier);
    const BookingLine picked = services.grid().line(2);
    EXPECT_EQ(picked.name, "Kastrace");
    EXPECT_EQ(picked.code, "K1");  // kept also while the code column is hidden
    EXPECT_EQ(picked.count, 2);
    // 2 x 800 = 1600; the rate of 15 comes from the price list and not from the form's usual 21.
    EXPECT_EQ(picked.total, 1600);
    EXPECT_EQ(picked.vat, 15);

    // A line freed of a stock card's item loses the card when a price-list item takes it.
    TfPZTy materials(s);
    materials.FormShow();
    BookingLine tied;
    // A name of blanks leaves the line free for a pick while its card fields are still set, which
    // is the state this part needs.
    tied.name = "  ";
    tied.writeOff = true;
    tied.storeTable = "sklad";
    tied.cardId = 4;
    tied.classId = 2;
    materials.grid().setLine(1, tied);
    pickFirstRow(t.ui());
    answerCount(t.ui(), "0,5");
    FormDriver(materials).click("CiselnikBtn");
    const BookingLine m = materials.grid().line(1);
    EXPECT_EQ(m.name, "Náplast");
    EXPECT_EQ(m.count, 0.5);
    // 0.5 x 12.5 = 6.25.
    EXPECT_EQ(m.total, 6.25);
    EXPECT_EQ(m.cardId, 0);
    EXPECT_FALSE(m.writeOff);
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
}

TEST_F(BookingFormsTest, LeavingACountChecksTheCardOfAWrittenOffLine) {
    const int gauze = card({.name = "Obvaz", .stock = 2, .salePrice = 8});
    // Takes one right away and keeps the others, so the disabled box can be put down to that
    // right.
    s.CurrentUser.Rights = kAllUserRights & ~RightChangeWriteOff;
    TfPZTy form(s);
    form.FormShow();
    // Without the right the boxes cannot be changed, but show and keep what the pick set.
    EXPECT_FALSE(form.grid().row(1).writeOff->isEnabled());
    BookingLine l;
    l.name = "Obvaz";
    l.count = 1;
    l.price = 8;
    l.vat = 21;
    l.writeOff = true;
    l.storeTable = "sklad";
    l.cardId = gauze;
    form.grid().setLine(1, l);
    // setValue changes the count without leaving the edit; countLeft then runs the check directly.
    // 3 is more than the 2 on the card, and as stock tracking is not switched on the user is asked
    // instead of refused.
    form.grid().row(1).count->setValue(3);
    t.ui().answers = {Answer::No};
    form.countLeft(1);
    EXPECT_EQ(form.grid().row(1).total->value(), 0);  // refused: the total stays
    t.ui().answers = {Answer::Yes};
    form.countLeft(1);
    // After the Yes the total is computed as 3 x 8 = 24.
    EXPECT_EQ(form.grid().row(1).total->value(), 24);
    EXPECT_EQ(t.ui().questions.size(), 2);

    t.ui().answers = {Answer::Yes};  // asked again at OK
    form.OKClick();
    ASSERT_TRUE(form.Picked);
    // 2 - 3 would be -1, but the level is held at 0.
    EXPECT_DOUBLE_EQ(level(gauze), 0);  // the card follows the write-off rules of the stock
}

TEST_F(BookingFormsTest, HerdAnimalIsPickedIntoItsLine) {
    s.CurrentPatient.Id = testing::AddHerd(s);
    // A herd patient makes the animal field usable; in the first test of the service form the same
    // field is disabled.
    s.CurrentPatient.Species = "chov";
    ASSERT_GT(
        testing::AddHerdAnimal(
            s, {.herd = s.CurrentPatient.Id, .number = "4", .ident = "CZ400012345678", .animal = "kráva"}),
        0);

    TfVykony form(s);
    form.FormShow();
    FormDriver d(form);
    EXPECT_TRUE(d.child<QWidget>("kus2")->isEnabled());
    AnswerNextModal(t.ui(), [](FormDriver& list) { list.click("OKbtn"); });
    d.press("kus2", Qt::Key_C, Qt::AltModifier);
    // The number 4 is padded to 10 characters and followed by the first 10 of the identification,
    // 20 in all. Closing the next list with StornoBtn must leave this text as it is.
    EXPECT_EQ(d.child<QLineEdit>("kus2")->text(), "4         CZ40001234");
    AnswerNextModal(t.ui(), [](FormDriver& list) { list.click("StornoBtn"); });
    d.press("kus2", Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(d.child<QLineEdit>("kus2")->text(), "4         CZ40001234");
}

TEST_F(BookingFormsTest, EmptyLinesBookNothingAndFullLinesTakeNothingMore) {
    TfPZTy materials(s);
    materials.FormShow();
    materials.OKClick();
    // An OK without any named line still closes the form as picked; there is just nothing to write
    // or to ask.
    EXPECT_TRUE(materials.Picked);
    EXPECT_TRUE(rows("SELECT cis FROM pzt").isEmpty());
    EXPECT_TRUE(t.ui().questions.isEmpty());

    s.CurrentCase.Kind = "S";
    TfVykony services(s);
    services.FormShow();
    // A name is enough to make a line taken, so the contribution finds no free line and must not
    // overwrite one.
    for (int n = 1; n <= BookingGrid::kLines; ++n)
        services.grid().row(n).name->setText(QStringLiteral("úkon %1").arg(n));
    AnswerNextModal(t.ui(), [](FormDriver& amount) {
        amount.type("pocet", "150");
        amount.click("Button1");
    });
    services.PrispevekBtnClick();
    for (int n = 1; n <= BookingGrid::kLines; ++n)
        EXPECT_EQ(services.grid().line(n).name, QStringLiteral("úkon %1").arg(n));
}

// open passes the visit id 0 on, and the empty result means that no form was shown. An opened
// window without a queued reply would appear in unexpected.
TEST_F(BookingFormsTest, NoVisitOpensNoForm) {
    s.CurrentVisitId = 0;
    EXPECT_FALSE(open(items::ServiceBooking));
    EXPECT_FALSE(open(items::MaterialBooking));
    EXPECT_TRUE(t.ui().unexpected.isEmpty());
}

// Each opening shows exactly what its request gives: two calculations in a row, each with its own
// lines and quantity, then a plain opening with none of them.
TEST_F(BookingFormsTest, EachOpeningOfAFormStartsWithTheCalculationOfItsOwnRequest) {
    const auto service = [this](const char* name) {
        return testing::AddPriceListService(s, {.name = QString::fromUtf8(name), .price = 100, .vat = 21});
    };
    const auto calculationOf = [this](const char* name, int serviceId) {
        return testing::AddCalculation(s, {.name = QString::fromUtf8(name), .services = {serviceId}});
    };
    const int castration = calculationOf("Kastrace", service("vyšetření"));
    const int vaccination = calculationOf("Očkování", service("aplikace vakcíny"));
    ASSERT_GT(castration, 0);
    ASSERT_GT(vaccination, 0);
    struct Case {
        std::optional<items::CalculationPick> calculation;
        QString line;
        double count;
    };
    // The package count multiplies the service: 2 packages give a count of 2. The plain opening
    // comes last, so lines left over from the earlier ones would show up in it.
    const Case cases[] = {
        {items::CalculationPick{.calculationId = castration, .packageCount = 2}, "vyšetření", 2},
        {items::CalculationPick{.calculationId = vaccination, .packageCount = 3}, "aplikace vakcíny", 3},
        {std::nullopt, "", 0},
    };
    for (const Case& c : cases) {
        QString shownLine;
        // No case expects -1, so a script that did not run is noticed.
        double shownCount = -1;
        AnswerNextModal(t.ui(), [&](FormDriver& d) {
            shownLine = d.child<QLineEdit>("nazev1")->text();
            shownCount = d.child<QLineEdit>("pocet1")->text().toDouble();
            d.press(Qt::Key_Escape);
        });
        // A form closed with Escape still gives a result; an empty one would mean that it was not
        // opened.
        EXPECT_TRUE(open(items::ServiceBooking, {.calculation = c.calculation}));
        EXPECT_EQ(shownLine, c.line);
        EXPECT_EQ(shownCount, c.count) << c.line.toStdString();
    }
}

}  // namespace
}  // namespace karmo
