/*
 * Drives the drug booking form, from opening it to the rows it saves, and the commands that open
 * it and its neighbours. A row is filled by hand, from a stock card or from the code list; leaving
 * a field recomputes the row, and OK or Enter writes the rows to the leky table and lowers the
 * stock of a card that is written off. The form reads the patient, owner, visit and rights from
 * the session, so these have to be set before FormShow. Most tests call FormShow and the exit
 * handlers themselves, and the last ones open the form through the registry.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "items/drug_form.h"
#include "items/windows.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;
using testing::PressKey;

// Prepares a session with a current visit, full rights and a VAT payer, from which each test
// changes only what it is about.
class DrugFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        s().CurrentUser.UserId = testing::AdministratorId(s());
        s().CurrentUser.Rights = kAllUserRights;
        s().CurrentUser.PracticeVatPayer = true;
        s().VatSettings.ReducedRate = 12;
        s().VatSettings.StandardRate = 21;
        s().Settings.VatRateDrugs = 12;
        s().CurrentVisitId = testing::AddVisit(s());
        // The visit brings its own case, owner and patient; the session takes their ids from its
        // row so that all four belong together.
        const auto visit =
            t.db().selectFirst(Sql("SELECT pripad, Majitel, Pacient FROM navsteva WHERE id = :id")
                                   .bind("id", s().CurrentVisitId));
        s().CurrentCase.Id = (*visit)->value(0).toInt();
        s().CurrentOwner.Id = (*visit)->value(1).toInt();
        s().CurrentPatient.Id = (*visit)->value(2).toInt();
        s().CurrentPatient.Species = QStringLiteral("pes");
        s().CurrentOwner.Discount = 5;
        // The session keeps date and time as text in this format.
        s().CurrentVisitDate = QStringLiteral("04.03.2026");
        s().CurrentVisitTime = QStringLiteral("10:15:00");
    }
    Session& s() { return t.session(); }
    QString text(FormDriver& d, const QString& name) { return d.child<QLineEdit>(name)->text(); }

    testing::TestDatabase t;
};

// One form is shown twice under different conditions, so FormShow has to set each control both
// ways and not merely switch some on.
TEST_F(DrugFormTest, OpeningSetsTheControlsByPatientRightsAndPractice) {
    struct Case {
        // Species, rights and VAT payer are the input; the last four flags say which controls are
        // then usable.
        const char* what;
        QString species;
        int rights;
        bool vatPayer;
        bool herd, writeOff, discount, vat;
    };
    // Clearing the bits 0xC000 takes away the rights to write off and to give a discount, and
    // leaves the others.
    const Case cases[] = {
        {"everything", "chov", kAllUserRights, true, true, true, true, true},
        {"no herd, no rights, no VAT payer", "pes", kAllUserRights & ~0xC000, false, false, false, false,
         false},
    };
    TfLeky form(s());
    FormDriver d(form);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s().CurrentPatient.Species = c.species;
        s().CurrentUser.Rights = c.rights;
        s().CurrentUser.PracticeVatPayer = c.vatPayer;
        // Text left from an earlier showing has to be gone after FormShow.
        d.type("nazev3", "zbylo z minula");
        form.FormShow();
        EXPECT_EQ(text(d, "nazev3"), "");
        EXPECT_EQ(text(d, "dph10"), "12,00");
        // The discount box starts with the owner's own discount, 5.
        EXPECT_EQ(text(d, "EditS"), "5");
        EXPECT_EQ(d.child<QLineEdit>("kus1")->isEnabled(), c.herd);
        EXPECT_EQ(d.child<QCheckBox>("Odpis4")->isEnabled(), c.writeOff);
        EXPECT_EQ(d.child<QFrame>("Panel1")->isVisibleTo(&form), c.discount);
        EXPECT_EQ(d.child<QLineEdit>("dph1")->isEnabled(), c.vat);
        // The batch edits start hidden in both cases; the SarzeBtn button shows them, as a later
        // test does.
        EXPECT_FALSE(d.child<QLineEdit>("sarze1")->isVisibleTo(&form));
    }
    // Without the rights the commands refuse too.
    form.SlevaBtnClick();
    d.child<QCheckBox>("Odpis1")->setChecked(true);
    form.OdpisClick(1);
    // The handler takes the tick back as well as showing the message.
    EXPECT_FALSE(d.child<QCheckBox>("Odpis1")->isChecked());
    EXPECT_EQ(t.ui().messageTexts(),
              (QStringList{"Nemáte oprávnění pro tuto operaci!", "Nemáte oprávnění pro tuto operaci!"}));
}

TEST_F(DrugFormTest, RowsTypedByHandAreRecomputedDiscountedAndBookedByEnter) {
    TfLeky form(s());
    form.FormShow();
    FormDriver d(form);
    d.type("nazev1", "Vitamin");
    d.type("pocet1", "3");
    // The exit handlers are called directly after typing, because the recomputation hangs on
    // leaving the field.
    form.PocetExit(1);
    d.type("celkem1", "100");
    form.CelkemExit(1);
    // A typed total is turned back into a unit price: 100 / 3 gives 33,33. The total then follows
    // from the rounded price, 3 × 33.33 = 99.99, so that the two agree.
    EXPECT_EQ(text(d, "cena1"), "33,33");
    EXPECT_EQ(text(d, "celkem1"), "99,99");

    d.type("nazev2", "Mast");
    d.type("pocet2", "1");
    d.type("cena2", "200");
    form.CenaExit(2);
    d.type("EditS", "10");
    d.click("SlevaBtn");
    d.click("SlevaBtn");  // applies once
    // The 10 typed into EditS raises the price, 200 × 1.1 = 220. A second pass would have given
    // 242.
    EXPECT_EQ(text(d, "cena2"), "220,00");
    // 33.33 × 1.1 = 36.663, rounded to two decimals.
    EXPECT_EQ(text(d, "cena1"), "36,66");

    // Ticking Rp2 sets both the price and the VAT of the row to zero.
    d.child<QCheckBox>("Rp2")->click();
    EXPECT_EQ(text(d, "cena2"), "0,00");
    EXPECT_EQ(text(d, "dph2"), "0,00");

    d.click("SarzeBtn");
    EXPECT_TRUE(d.child<QLineEdit>("sarze1")->isVisibleTo(&form));
    d.type("sarze1", "L-77");

    // Enter in an edit of a row books the form and closes it, with no click on OK.
    EXPECT_TRUE(d.press("davka1", Qt::Key_Return));
    EXPECT_TRUE(d.closed());
    EXPECT_TRUE(form.Picked);
    // Ordering by cis gives the rows back in the order of the form.
    const auto rows =
        t.db().select(Sql("SELECT nazev, pocet, cena, celkem, recept, sarze, dph FROM leky ORDER BY cis"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2);
    EXPECT_EQ((*rows)[0].value("sarze").toString(), "L-77");
    // The saved total is count times rounded price, 3 × 36.66 = 109.98.
    EXPECT_DOUBLE_EQ((*rows)[0].value("celkem").toDouble(), 109.98);
    EXPECT_DOUBLE_EQ((*rows)[0].value("dph").toDouble(), 12);
    // The tick in Rp2 is stored as the letter A.
    EXPECT_EQ((*rows)[1].value("recept").toString(), "A");
    EXPECT_DOUBLE_EQ((*rows)[1].value("celkem").toDouble(), 0);
}

TEST_F(DrugFormTest, AStockCardPickFillsTheRowAndOkWritesItOff) {
    // The card has its own VAT of 21, unlike the drug rate of 12 in the settings, so the test can
    // tell which one reaches the row.
    const int card = testing::AddStockCard(s(), {.store = 0,
                                                 .name = "Amoxicilin",
                                                 .package = "tbl 10 ks",
                                                 .stock = 5,
                                                 .price = 40.004,
                                                 .vat = 21,
                                                 .salePrice = 60,
                                                 .withdrawal = 3,
                                                 .batch = "B7",
                                                 .group = 3,
                                                 .classId = 0});
    s().Settings.StockMovementLogBits = 0x1;
    TfLeky form(s());
    // The flag is only acted on in FormActivate, so it has to be set before that call.
    form.OpenStockOnShow = true;
    form.FormShow();
    FormDriver d(form);
    // The dosage is typed before the row has a name; the pick must fill the rest around it.
    d.type("davka1", "ráno");
    // The answers are queued in the order the dialogs appear: the stock register first, then the
    // count.
    AnswerNextModal(t.ui(), [](FormDriver& stock) {
        EXPECT_FALSE(stock.child<QWidget>("OKbtn")->isHidden());  // the register picks
        stock.selectRow("DBGrid1", 0);
        stock.click("OKbtn");
    });
    AnswerNextModal(t.ui(), [](FormDriver& count) {
        count.type("pocet", "2");
        count.click("OKBtn");
    });
    form.FormActivate();
    // The flag is used up, so activating the form again does not open the register a second time.
    EXPECT_FALSE(form.OpenStockOnShow);
    EXPECT_TRUE(t.ui().unexpected.isEmpty());
    EXPECT_EQ(text(d, "nazev1"), "Amoxicilin");
    EXPECT_EQ(text(d, "sarze1"), "B7");
    EXPECT_EQ(text(d, "davka1"), "ráno");
    // The row takes the sale price: 2 × 60 = 120.
    EXPECT_EQ(text(d, "celkem1"), "120,00");
    EXPECT_EQ(text(d, "dph1"), "21,00");
    // A row that comes from a stock card is ticked for write-off without any action by the user.
    EXPECT_TRUE(d.child<QCheckBox>("Odpis1")->isChecked());

    d.press(Qt::Key_Return);  // Enter books the rows, as OK does
    EXPECT_TRUE(form.Picked);
    const auto line = t.db().selectFirst(Sql("SELECT idsklad, nakup, jednotka, skupina FROM leky"));
    ASSERT_TRUE(line && *line);
    EXPECT_EQ((*line)->value(0).toInt(), card);
    // The purchase price of 40.004 is rounded when it is saved.
    EXPECT_DOUBLE_EQ((*line)->value(1).toDouble(), 40);
    EXPECT_EQ((*line)->value(2).toString(), "tbl 10 ks");
    const auto level = t.db().selectFirst(Sql("SELECT stav FROM sklad WHERE id = :id").bind("id", card));
    // Two of the five pieces were written off, which leaves 3.
    EXPECT_DOUBLE_EQ((*level)->value(0).toDouble(), 3);
}

// Calls BulkFillBookingLine directly with a card made up in memory, so no stock register is
// opened.
TEST_F(DrugFormTest, AStockCardFillsByCaseKindAndVatPayerWithTheWithdrawalRoundedToEven) {
    // Case kind, VAT payer and withdrawal are the input; the name, price, VAT and whole days are
    // what row 2 must then show.
    struct Case {
        const char* what;
        QString caseKind;
        bool vatPayer;
        double withdrawal;
        QString name;
        QString price, vat;
        int withdrawalDays;
    };
    // Halves go to the even neighbour: 2.5 days become 2 and 3.5 become 4. The state order also
    // takes the purchase price of 40 instead of the sale price of 60 and adds the batch to the
    // name, and without a VAT payer the rate is 0.
    const Case cases[] = {
        {"ambulant VAT payer", "", true, 2.5, "Amoxicilin", "60,00", "21,00", 2},
        {"state order, no VAT payer", "S", false, 3.5, "Amoxicilin č.š.:B7", "40,00", "0,00", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s().CurrentCase.Kind = c.caseKind;
        s().CurrentUser.PracticeVatPayer = c.vatPayer;
        TfLeky form(s());
        form.FormShow();
        FormDriver d(form);
        d.type("nazev1", "   ");  // a bulk fill takes blanks for a name
        // The sale and purchase prices differ so that the price in the row shows which of them was
        // used.
        PickedStockCard card;
        card.storeTable = QStringLiteral("sklad2");
        card.id = 5;
        card.name = QStringLiteral("Amoxicilin");
        card.batch = QStringLiteral("B7");
        card.salePrice = 60;
        card.purchasePrice = 40;
        card.vat = 21;
        card.stock = 10;
        card.withdrawal = c.withdrawal;
        AnswerNextModal(t.ui(), [](FormDriver& count) {
            count.type("pocet", "1");
            count.click("OKBtn");
        });
        EXPECT_EQ(BulkFillBookingLine(s(), form, true, card), BulkFillResult::Filled);
        // Row 1 holds blanks and counts as taken, so the card goes into row 2.
        EXPECT_EQ(text(d, "nazev2"), c.name);
        EXPECT_EQ(text(d, "cena2"), c.price);
        EXPECT_EQ(text(d, "dph2"), c.vat);
        EXPECT_EQ(form.rows().row(2).withdrawalDays, c.withdrawalDays);
        // The row remembers which stock table the card is from, as the id alone would not tell.
        EXPECT_EQ(form.rows().row(2).storeTable, "sklad2");
    }
}

// Here the blanks in row 1 do not block it, unlike in the bulk fill, and the pick overwrites them.
TEST_F(DrugFormTest, ACodeListPickAsksCountPriceAndVatAndFillsTheFirstFreeRow) {
    ASSERT_GT(testing::AddCodeListDrug(
                  s(), {.name = "Betadine", .drugKind = "9", .package = "lahev 100m", .group = 18}),
              0);
    TfLeky form(s());
    form.FormShow();
    FormDriver d(form);
    d.type("nazev1", "  ");  // the button takes blanks for a free row
    d.type("davka1", "zevně");
    // Enter on the grid takes the current drug, the only one in the list, and ends the list with
    // its own result.
    t.ui().modalRuns.push_back([](QDialog& dialog) {
        PressKey(*dialog.findChild<QTableView*>("DBGrid1"), Qt::Key_Return);
        return dialog.result();
    });
    // The VAT is left as the dialog offers it, which is why the row ends up with the drug rate of
    // 12.
    AnswerNextModal(t.ui(), [](FormDriver& values) {
        values.type("pocet", "2");
        values.type("cena", "80");
        values.click("OKBtn");
    });
    d.click("CiselnikBtn");
    EXPECT_TRUE(t.ui().unexpected.isEmpty());
    EXPECT_EQ(text(d, "nazev1"), "Betadine");
    EXPECT_EQ(text(d, "davka1"), "zevně");
    // 2 × 80 = 160, from the values typed in the dialog.
    EXPECT_EQ(text(d, "celkem1"), "160,00");
    EXPECT_EQ(text(d, "dph1"), "12,00");
    // A drug from the code list has no stock card, so write-off stays unticked and the card id
    // below is 0.
    EXPECT_FALSE(d.child<QCheckBox>("Odpis1")->isChecked());
    EXPECT_EQ(form.rows().row(1).group, 18);
    EXPECT_EQ(form.rows().row(1).unit, "lahev 100m");
    EXPECT_EQ(form.rows().row(1).cardId, 0);
}

TEST_F(DrugFormTest, ACountAboveTheCardsLevelIsRefusedWhenLeftAndOnlyAltAloneOpensThePicker) {
    const int card =
        testing::AddStockCard(s(), {.store = 0, .name = "Amoxicilin", .stock = 1, .salePrice = 10});
    // Turns on the check of the count against the level of the card, which is 1 here.
    s().Settings.TrackStock = true;
    TfLeky form(s());
    form.FormShow();
    FormDriver d(form);
    // The row is filled through fillLine to tie it to the card without going through the register
    // and its count dialog.
    StockBookingLine line;
    line.name = QStringLiteral("Amoxicilin");
    line.count = 1;
    line.price = 10;
    line.storeTable = QStringLiteral("sklad");
    line.cardId = card;
    form.fillLine(1, line);
    d.type("pocet1", "3");
    form.PocetExit(1);
    // Three are more than the one in stock: a message appears and the total keeps its old value, 1
    // × 10, instead of becoming 30.
    EXPECT_EQ(t.ui().messages.size(), 1);
    EXPECT_EQ(text(d, "celkem1"), "10,00");  // not recomputed
    d.type("pocet1", "1");
    // A count equal to the level is accepted.
    form.PocetExit(1);
    EXPECT_EQ(text(d, "celkem1"), "10,00");

    // Ctrl+Alt+S is no shortcut; Alt+S opens the stock register (closed here without a pick).
    d.press("nazev2", Qt::Key_S, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_TRUE(t.ui().unexpected.isEmpty());
    d.press("nazev2", Qt::Key_S, Qt::AltModifier);
    // A dialog without a queued answer is recorded by its object name and closed, which proves
    // that the shortcut opened the register.
    EXPECT_EQ(t.ui().unexpected, QStringList{"modal: fSklad"});
    EXPECT_EQ(text(d, "nazev2"), "");
}

TEST_F(DrugFormTest, AHerdAnimalIsPickedIntoItsRowsEdit) {
    // The patient is the herd itself, and both its id and the species "chov" are needed: the
    // species enables the edits for an animal, the id ties the animal to this herd.
    s().CurrentPatient.Id = testing::AddHerd(s());
    s().CurrentPatient.Species = QStringLiteral("chov");
    ASSERT_GT(
        testing::AddHerdAnimal(
            s(),
            {.herd = s().CurrentPatient.Id, .number = "12", .ident = "CZ 1234567890123", .animal = "kráva"}),
        0);
    TfLeky form(s());
    form.FormShow();
    FormDriver d(form);
    AnswerNextModal(t.ui(), [](FormDriver& list) {
        EXPECT_EQ(list.form().objectName(), "fPopisChovu");
        list.click("OKbtn");
    });
    // Alt+C opens the list of the herd for the row whose edit has the focus, here row 2.
    d.press("kus2", Qt::Key_C, Qt::AltModifier);
    // The number is padded to ten characters and the identification cut to ten, so "CZ
    // 1234567890123" becomes "CZ 1234567" and the text is 20 characters long.
    EXPECT_EQ(text(d, "kus2"), "12        CZ 1234567");
}

// Covers both ways in: commands run by name, and the booking window opened through the registry of
// the main window.
TEST_F(DrugFormTest, TheWindowsAreRegisteredForTheMenuAndTheCaseCard) {
    CommandRegistry registry;
    registry.addRegistered();
    testing::RecordingMainWindow main;
    main.registry.addRegistered();
    EXPECT_TRUE(main.registry.has(items::DrugBooking));
    EXPECT_TRUE(registry.hasCommand("CiselnikLeku"));
    EXPECT_TRUE(registry.hasCommand("Priplatky"));

    CommandContext context{s(), nullptr, main};
    // Without their rights the windows say so and do not open.
    s().CurrentUser.Rights = kAllUserRights & ~(1 | 0x18);
    for (const char* item : {"CiselnikLeku", "Priplatky"}) {
        SCOPED_TRACE(item);
        // Each command must give exactly one message, so the one from the previous round is
        // removed first.
        t.ui().messages.clear();
        // The command counts as run even though the window refused, since true only says that it
        // was found and handled.
        EXPECT_TRUE(registry.run(item, context));
        EXPECT_EQ(t.ui().messageTexts(), QStringList{"Nemáte oprávnění pro tuto operaci!"});
    }
    EXPECT_TRUE(t.ui().unexpected.isEmpty());  // nothing was shown

    // The drug form opens on the current visit and books into it.
    s().CurrentUser.Rights = kAllUserRights;
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        EXPECT_EQ(d.form().objectName(), "fLeky");
        d.type("nazev1", "Vitamin");
        d.type("pocet1", "1");
        d.click("OkBtn");
    });
    // The answer above fills one row and presses OK, so the result must report a booking.
    const auto result = main.registry.open(items::DrugBooking, context, {.visitId = s().CurrentVisitId});
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->booked);
    const auto booked = t.db().selectFirst(Sql("SELECT navsteva FROM leky"));
    ASSERT_TRUE(booked && *booked);
    // The saved row carries the id of the visit the form was opened for.
    EXPECT_EQ((*booked)->value(0).toInt(), s().CurrentVisitId);
}

// The kept drug form opened again while its first caller still waits for it: the second caller
// gets a form of its own with its own values, and the first form keeps its rows.
TEST_F(DrugFormTest, TheKeptFormOpenedAgainWhileInUseGivesTheSecondCallerItsOwnForm) {
    testing::RecordingMainWindow main;
    main.registry.addRegistered();
    CommandContext context{s(), nullptr, main};
    QWidget* outer = nullptr;
    QWidget* inner = nullptr;
    std::optional<items::BookingResult> innerResult;
    // This answer runs while the first open call is still waiting, and that is where the second
    // call is made.
    AnswerNextModal(t.ui(), [&](FormDriver& d) {
        outer = &d.form();
        d.type("nazev1", "Vitamin");
        // Queued only now, when the first form has already taken its own answer, so it goes to the
        // second form.
        AnswerNextModal(t.ui(), [&](FormDriver& second) {
            inner = &second.form();
            EXPECT_TRUE(second.child<QLineEdit>("nazev1")->text().isEmpty());
            // Escape leaves the second form without booking, so the two results differ.
            second.press(Qt::Key_Escape);
        });
        innerResult = main.registry.open(items::DrugBooking, context, {.visitId = s().CurrentVisitId});
        // The text typed before the second opening is still there, so the first form was neither
        // reset nor reused.
        EXPECT_EQ(d.child<QLineEdit>("nazev1")->text(), "Vitamin");
        d.type("pocet1", "1");
        d.click("OkBtn");
    });
    const auto outerResult = main.registry.open(items::DrugBooking, context, {.visitId = s().CurrentVisitId});
    // Two different windows were shown, one for each caller.
    EXPECT_NE(outer, inner);
    ASSERT_TRUE(innerResult);
    EXPECT_FALSE(innerResult->booked);
    ASSERT_TRUE(outerResult);
    EXPECT_TRUE(outerResult->booked);
    // A request for another visit than the current one opens nothing.
    EXPECT_FALSE(main.registry.open(items::DrugBooking, context, {.visitId = s().CurrentVisitId + 1}));
}

}  // namespace
}  // namespace karmo
