#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "items/procedure_calculation.h"
#include "items/procedure_calculation_editor.h"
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
        return int(
            db().insertReturningId(Sql("INSERT INTO cis_vykonu (nazev, cena, dph) VALUES ('vyšetření', "
                                       ":c, 21) RETURNING id")
                                       .bind("c", price))
                .value_or(0));
    }
    int save(ProcedureCalculation c, const QString& store = "sklad") {
        return SaveProcedureCalculation(s(), c, store).value_or(0);
    }
};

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
    for (const auto& c : cases)
        EXPECT_EQ(CalculationAvailable(db(), c.c, "sklad"), c.available) << c.what;
}

TEST(CalculationPartsTest, PartsNameTheKindsTheCalculationHolds) {
    EXPECT_EQ(CalculationParts({.serviceIds = {0, 0, 4}}), 2);
    EXPECT_EQ(CalculationParts({.drugIds = {0, 3}, .materialIds = {0, 0, 0, 0, 0, 0, 0, 0, 0, 8}}), 5);
    EXPECT_EQ(CalculationParts({}), 0);
}

TEST_F(CalculationTest, APickHandsOverTheFlatQuantitiesAndDrawsUnavailableRowsInSilver) {
    const int empty = card({.name = "B", .stock = 0, .salePrice = 10});
    const int id = save({.name = "Kastrace", .serviceIds = {service()}, .drugIds = {empty}});
    save({.name = "Jiný sklad", .serviceIds = {service()}}, "sklad1");
    AnswerNextModal(t.ui(), [id](FormDriver& d) {
        auto& list = static_cast<TfUkonyE&>(d.form());
        ASSERT_EQ(list.count(), 1);
        ListRowLook look;
        look.text = Qt::black;
        list.definition().rowLook(list.rows()[0], false, look);
        EXPECT_EQ(look.text, QColor(0xC0, 0xC0, 0xC0));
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
    CommandRegistry registry;
    registry.addRegistered();
    testing::RecordingMainWindow main;
    CommandContext context{s(), nullptr, main};
    EXPECT_TRUE(registry.run("TfUkonyE", context));

    EXPECT_EQ(s().DialogId, id);
    EXPECT_EQ(s().PackageSelection.DrugMultiplier, 0);
    EXPECT_EQ(s().PackageSelection.PackageCount, 2);
    EXPECT_EQ(s().PackageSelection.MaterialFee, 3);
    EXPECT_EQ(s().PackageSelection.Parts, 3);
}

TEST_F(CalculationTest, TheEditorKeepsTheIdOfADeletedCardAndSavesIntoTheCurrentStore) {
    const int drug = card({.name = "Vakcína", .stock = 0, .salePrice = 40});
    const int existing = service(100);
    const int id = save({.name = "Očkování", .serviceIds = {existing}, .drugIds = {0, drug}});
    ASSERT_TRUE(db().execute(Sql("DELETE FROM sklad WHERE id = :id").bind("id", drug)));
    s().DialogId = id;
    TfUkonE form(s());
    form.IsNew = false;
    form.FormShow();
    FormDriver d(form);
    EXPECT_EQ(d.child<QLineEdit>("editU0")->text(), "vyšetření");
    EXPECT_EQ(d.child<QLineEdit>("editL1")->text(), "");
    EXPECT_EQ(d.child<TFnpNumericEdit>("celk")->value(), 100);
    form.fillSlot(form.slot(TfUkonE::SlotKind::Material, 9), 77, "obvaz", 15, true, true);
    EXPECT_EQ(d.child<TFnpNumericEdit>("celk")->value(), 115);
    d.click("OKbtn");

    ASSERT_TRUE(s().DialogOk);
    const ProcedureCalculation saved = *LoadProcedureCalculation(db(), id);
    EXPECT_EQ(saved.drugIds[1], drug);
    EXPECT_EQ(saved.materialIds[9], 77);
    EXPECT_TRUE(saved.materialFromPriceList[9]);
    EXPECT_EQ(saved.store, "sklad");
}

TEST_F(CalculationTest, TheEditorRefusesACalculationWithoutItems) {
    TfUkonE form(s());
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
