/*
 * Follows a procedure calculation from its stored row to its use: loading, the availability check,
 * the items shown in its slots, the pick from the list and the editor. Tests write calculations
 * through the save function or the row builder, run the function or form under test and then
 * compare its result or read the database again. Where a call opens a modal dialog, the handler
 * that answers it is queued first, since the call does not return until the dialog is closed.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "items/procedure_calculation.h"
#include "items/procedure_calculation_editor_dialog.h"
#include "items/procedure_calculation_list.h"
#include "items/slot_items.h"
#include "items/tests/booking_test_support.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"

namespace karmo {
namespace {

using bookingtest::BookingTest;
using testing::AnswerNextModal;
using testing::FormDriver;

class CalculationTest : public BookingTest {
  protected:
    int service(double price = 100) {
        return testing::AddPriceListService(s, {.name = "vyšetření", .price = price, .vat = 21});
    }
    // A failed save gives 0. The store is handed over apart from the calculation, so a test can
    // place one in another store without touching `c`.
    int save(ProcedureCalculation c, const QString& store = "sklad") {
        return SaveProcedureCalculation(s, c, store).value_or(0);
    }
};

// Other subsystems' tests build calculations with the row builder: what it writes is what the
// calculation's reader loads, slot by slot.
TEST_F(CalculationTest, TheRowBuilderWritesTheSlotsTheReaderLoads) {
    const int id = testing::AddCalculation(s, {.name = "Kastrace",
                                               .services = {4, 5},
                                               .drugs = {7},
                                               .materials = {8},
                                               .stockMaterials = {9},
                                               .store = "sklad2"});
    ProcedureCalculation expected{.id = id, .name = "Kastrace", .store = "sklad2"};
    expected.serviceIds[0] = 4;
    expected.serviceIds[1] = 5;
    expected.drugIds[0] = 7;
    // Both kinds of material share one slot list: price-list materials come first with their flag
    // set, and stock materials follow with the flag left false, here 8 in slot 0 and 9 in slot 1.
    expected.materialIds[0] = 8;
    expected.materialFromPriceList[0] = true;
    expected.materialIds[1] = 9;
    EXPECT_EQ(LoadProcedureCalculation(db(), id), expected);
}

// Empty slots are passed over, and a single failing item is enough to make the whole calculation
// unavailable: in {inStock, 0, 0, empty} the last drug decides.
TEST_F(CalculationTest, ACalculationIsAvailableWhenEveryStockItemHasStockAndEveryServiceExists) {
    const int inStock = card({.name = "A", .stock = 2, .salePrice = 10});
    const int empty = card({.name = "B", .stock = 0, .salePrice = 10});
    const int existing = service();
    const struct {
        const char* what;
        ProcedureCalculation c;
        bool available;
    } cases[] = {
        {"drug in stock", {.drugIds = {0, inStock}}, true},
        {"drug without stock", {.drugIds = {inStock, 0, 0, empty}}, false},
        {"existing service", {.serviceIds = {existing}}, true},
        {"removed service", {.serviceIds = {existing, existing + 100}}, false},
        {"stock material without stock", {.materialIds = {empty}}, false},
        {"price-list material is never tested",
         {.materialIds = {12345}, .materialFromPriceList = {true}},
         true},
    };
    // The store is an argument of its own, because the card ids in a calculation mean nothing
    // without the table they belong to. Material 12345 exists nowhere and still passes, as its
    // price-list flag exempts it.
    for (const auto& c : cases)
        EXPECT_EQ(CalculationAvailable(db(), c.c, "sklad"), c.available) << c.what;
}

TEST_F(CalculationTest, ASlotShowsItsItemAsItStandsNowAndNothingForOneThatIsGone) {
    const int inStock = card({.name = "Vakcína", .stock = 2, .salePrice = 40});
    const int empty = card({.name = "Obvaz", .stock = 0, .salePrice = 5});
    const int exam = service(120);
    // A service has no stock level and is expected as in stock. The last case uses a real table
    // that is not a store, so an existing card id must still give nothing.
    const struct {
        const char* what;
        SlotSource source;
        int id;
        QString store;
        std::optional<SlotItem> item;
    } cases[] = {
        {"card with stock", SlotSource::StoreCards, inStock, "sklad",
         SlotItem{inStock, "Vakcína", 40, true, false}},
        {"card without stock", SlotSource::StoreCards, empty, "sklad",
         SlotItem{empty, "Obvaz", 5, false, false}},
        {"service", SlotSource::Services, exam, "", SlotItem{exam, "vyšetření", 120, true, true}},
        {"gone service", SlotSource::Services, exam + 100, "", std::nullopt},
        {"card of a store that is none of ours", SlotSource::StoreCards, inStock, "cis_pzt", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto item = ReadSlotItem(db(), c.source, c.id, c.store);
        // The assertion has to come before the fields are read: it ends the test when only one
        // side holds an item, and the `continue` below handles the case where both are empty.
        ASSERT_EQ(item.has_value(), c.item.has_value()) << c.what;
        if (!item)
            continue;
        EXPECT_EQ(item->id, c.item->id) << c.what;
        EXPECT_EQ(item->name, c.item->name) << c.what;
        EXPECT_EQ(item->price, c.item->price) << c.what;
        EXPECT_EQ(item->inStock, c.item->inStock) << c.what;
        EXPECT_EQ(item->fromPriceList, c.item->fromPriceList) << c.what;
    }
}

// The result is a sum of bits: 1 for drugs, 2 for services and 4 for materials. Drugs with
// materials give 1 + 4 = 5. One non-zero id in any slot sets the bit, even in the tenth.
TEST(CalculationPartsTest, PartsNameTheKindsTheCalculationHolds) {
    EXPECT_EQ(CalculationParts({.serviceIds = {0, 0, 4}}), 2);
    EXPECT_EQ(CalculationParts({.drugIds = {0, 3}, .materialIds = {0, 0, 0, 0, 0, 0, 0, 0, 0, 8}}), 5);
    EXPECT_EQ(CalculationParts({}), 0);
}

TEST_F(CalculationTest, APickHandsOverTheFlatQuantitiesAndDrawsUnavailableRowsInSilver) {
    const int empty = card({.name = "B", .stock = 0, .salePrice = 10});
    const int id = save({.name = "Kastrace", .serviceIds = {service()}, .drugIds = {empty}});
    // Saved in another store, so the list opened for sklad must show one row, not two.
    save({.name = "Jiný sklad", .serviceIds = {service()}}, "sklad1");
    AnswerNextModal(t.ui(), [id](FormDriver& d) {
        auto& list = static_cast<TfUkonyE&>(d.form());
        ASSERT_EQ(list.count(), 1);
        // The look starts out black, so silver can only come from the row's own rule, which
        // applies here because the calculation's drug has no stock.
        ListRowLook look;
        look.text = Qt::black;
        list.definition().rowLook(list.rows()[0], false, look);
        EXPECT_EQ(look.text, QColor(0xC0, 0xC0, 0xC0));
        // A quantity field is disabled until its box is ticked, so each box is set before its
        // field is typed into.
        EXPECT_FALSE(d.child<QWidget>("mn")->isEnabled());
        d.child<QCheckBox>("ChB2")->setChecked(true);
        d.type("poc", "2");
        d.child<QCheckBox>("ChB1")->setChecked(true);
        d.type("mn", "1,5");
        d.child<QCheckBox>("ChB1")->setChecked(false);  // unchecked: none given
        d.child<QCheckBox>("ChB3")->setChecked(true);
        d.type("pzt", "3");
        d.click("VybratBtn");
        EXPECT_TRUE(d.closed());
        EXPECT_EQ(list.currentRecord()->value("id").toInt(), id);
    });
    testing::RecordingMainWindow main;
    // The registry has to be filled before the list command can be opened through it.
    main.registry.addRegistered();
    CommandContext context{s, nullptr, main};
    const auto picked = main.registry.open(items::CalculationList, context);

    ASSERT_TRUE(picked);
    // The typed 1,5 is dropped because its box was cleared again, leaving 0. Parts is 3, that is 2
    // for the service plus 1 for the drug; the fee of 3 is handed over although the calculation
    // holds no material.
    EXPECT_EQ(
        *picked,
        (items::CalculationPick{
            .calculationId = id, .drugMultiplier = 0, .packageCount = 2, .materialFee = 3, .parts = 3}));
}

TEST_F(CalculationTest, TheEditorKeepsTheIdOfADeletedCardAndSavesIntoTheCurrentStore) {
    const int drug = card({.name = "Vakcína", .stock = 0, .salePrice = 40});
    const int existing = service(100);
    const int id = save({.name = "Očkování", .serviceIds = {existing}, .drugIds = {0, drug}});
    // The card is removed only after the save, so the stored calculation now holds an id that
    // leads to no row.
    ASSERT_TRUE(db().execute(Sql("DELETE FROM sklad WHERE id = :id").bind("id", drug)));
    TfUkonE form(s);
    // FormShow() loads the calculation, so the mode and the id must be set before it runs.
    form.IsNew = false;
    form.CalculationId = id;
    form.FormShow();
    FormDriver d(form);
    EXPECT_EQ(d.child<QLineEdit>("editU0")->text(), "vyšetření");
    // The gone card shows as blank and adds nothing to the total, but its slot must keep the id.
    // Saving from the visible text would lose it, which the check on drugIds[1] below would catch.
    EXPECT_EQ(d.child<QLineEdit>("editL1")->text(), "");
    EXPECT_EQ(d.child<TFnpNumericEdit>("celk")->value(), 100);
    // Fills the last material slot; the total must follow at once, 100 + 15 = 115.
    form.fillSlot(form.slot(TfUkonE::SlotKind::Material, 9), 77, "obvaz", 15, true, true);
    EXPECT_EQ(d.child<TFnpNumericEdit>("celk")->value(), 115);
    d.click("OKbtn");

    ASSERT_EQ(form.SavedId, id);
    const ProcedureCalculation saved = *LoadProcedureCalculation(db(), id);
    EXPECT_EQ(saved.drugIds[1], drug);
    EXPECT_EQ(saved.materialIds[9], 77);
    EXPECT_TRUE(saved.materialFromPriceList[9]);
    EXPECT_EQ(saved.store, "sklad");
}

// Opening a card from the editor's stock pick and cancelling it must not change which calculation
// the editor saves.
TEST_F(CalculationTest, TheEditorSavesItsOwnCalculationAfterACardWasOpenedFromTheStockPick) {
    ASSERT_GT(card({.name = "Vakcína", .stock = 5, .salePrice = 40}), 0);
    // Two calculations exist so that a save under the wrong id shows up twice: in the name that
    // changed and in the one that did not.
    const int first = save({.name = "První", .serviceIds = {service()}});
    const int second = save({.name = "Druhá", .serviceIds = {service()}});
    ASSERT_NE(first, second);
    TfUkonE form(s);
    form.IsNew = false;
    form.CalculationId = second;
    form.FormShow();
    FormDriver d(form);
    form.slot(TfUkonE::SlotKind::Drug, 0).name->setFocus();
    // Two dialogs are nested here. The inner handler is queued inside the outer one, just before
    // the click that opens the card, so that it answers the card editor and not the stock list.
    AnswerNextModal(t.ui(), [&](FormDriver& stock) {
        stock.selectRow("DBGrid1", 0);  // the one card
        AnswerNextModal(t.ui(), [](FormDriver& editor) { editor.click("StornoBtn"); });
        stock.click("OBtn");
        stock.click("StornoBtn");
    });
    form.pickFromStock();
    d.type("Edit1", "Druhá opravená");
    d.click("OKbtn");

    EXPECT_EQ(form.SavedId, second);
    EXPECT_EQ(LoadProcedureCalculation(db(), second)->name, "Druhá opravená");
    EXPECT_EQ(LoadProcedureCalculation(db(), first)->name, "První");
}

// A name alone is not enough. The refusal must leave the form open, show exactly one message and
// write no row to cis_ukony.
TEST_F(CalculationTest, TheEditorRefusesACalculationWithoutItems) {
    TfUkonE form(s);
    form.IsNew = true;
    form.FormShow();
    FormDriver d(form);
    d.type("Edit1", "Nic");
    d.click("OKbtn");
    EXPECT_FALSE(d.closed());
    ASSERT_EQ(t.ui().messages.size(), 1);
    EXPECT_TRUE(t.ui().messages[0].text.endsWith("To nemá smysl."));
    EXPECT_TRUE(rows("SELECT * FROM cis_ukony").isEmpty());
}

}  // namespace
}  // namespace karmo
