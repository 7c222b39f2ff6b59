/*
 * Checks procedure packages from their save rules up to the windows that edit and pick them. The
 * first tests call the rules on packages in memory; the later ones save, load and book through the
 * database behind the fixtures. Windows are built and driven directly with FormDriver or opened
 * modally, and a modal one needs its AnswerNextModal script queued before the call that opens it.
 * Services, drugs and materials sit in numbered slots, where id 0 marks an empty slot.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "items/procedure_package.h"
#include "items/procedure_package_editor_dialog.h"
#include "items/procedure_package_list.h"
#include "items/tests/booking_test_support.h"
#include "items/windows.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"

namespace karmo {
namespace {

using bookingtest::BookingTest;
using testing::AnswerNextModal;
using testing::FormDriver;

// The smallest package that passes the save rules once name is not blank: one service in slot 0.
// Tests clear that slot again when they need a package without services.
ProcedurePackage withService(const QString& name) {
    ProcedurePackage p;
    p.name = name;
    p.serviceIds[0] = 1;
    p.serviceNames[0] = "vyšetření";
    return p;
}

TEST(PackageSlotRulesTest, ASaveNeedsANameAndAServiceOrADrug) {
    ProcedurePackage materialsOnly = withService("Obvazy");
    materialsOnly.serviceIds[0] = 0;
    materialsOnly.serviceNames[0].clear();
    materialsOnly.materialIds[0] = 3;
    materialsOnly.materialNames[0] = "obvaz";
    // Still carries the material; only the drug is added, in the sixth and last slot, so a check
    // that stopped at an earlier slot would refuse this package.
    ProcedurePackage drugOnly = materialsOnly;
    drugOnly.drugIds[5] = 4;
    drugOnly.drugNames[5] = "Vakcína";
    const QString noName = "Zadejte název úkonu!";
    const QString pointless =
        "Pokoušíte se uložit definici úkonu bez lék.zákroku a bez léků!\r\nTo nemá smysl.";
    // An empty refusal means the package may be saved. Three blanks count as no name, while one
    // leading blank before a real name is no reason to refuse.
    const struct {
        ProcedurePackage package;
        QString refusal;
    } cases[] = {
        {withService(""), noName},       {withService("   "), noName},
        {materialsOnly, pointless},      {drugOnly, ""},
        {withService(" Vakcinace"), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PackageSaveRefusal(c.package), c.refusal) << c.package.name.toStdString();
}

TEST(PackageSlotRulesTest, ASlotWithoutAnIdIsSavedEmptyAndTheNameLosesItsLeadingBlanks) {
    ProcedurePackage p = withService("  Vakcinace ");
    // Slot 1 has a name, a quantity and the flag but no id, so all three must be dropped; slot 2
    // has id 9 and must come through untouched.
    p.drugNames[1] = "zbytek";
    p.drugQuantities[1] = 2;
    p.drugAsMaterial[1] = true;
    p.drugIds[2] = 9;
    p.drugNames[2] = "Vakcína";
    p.drugQuantities[2] = 3;
    p.drugAsMaterial[2] = true;
    p.materialNames[0] = "obvaz";
    p.materialQuantities[0] = 1;

    const ProcedurePackage saved = PackageForSave(p);

    // Starting from the input makes the comparison cover the untouched fields too: whatever is not
    // reset below has to be unchanged, such as the service and drug slot 2.
    ProcedurePackage expected = p;
    expected.name = "Vakcinace ";
    expected.drugNames[1].clear();
    expected.drugQuantities[1] = 0;
    expected.drugAsMaterial[1] = false;
    expected.materialNames[0].clear();
    expected.materialQuantities[0] = 0;
    EXPECT_EQ(saved, expected);
}

class PackageEditorTest : public BookingTest {
  protected:
    // Saves p as a new package, which is what nullopt in place of an opened one means, and returns
    // its id, or 0 when the save gives none.
    int saveNew(const ProcedurePackage& p, const QString& store = "sklad") {
        return SaveProcedurePackage(s, p, std::nullopt, store).value_or(0);
    }
};

// Other subsystems' tests build packages with the row builder: what it writes is what the
// package's reader loads, slot by slot.
TEST_F(PackageEditorTest, TheRowBuilderWritesTheSlotsTheReaderLoads) {
    const int id =
        testing::AddPackage(s, {.name = "Vakcinace",
                                .kind = "V",
                                .invitationCategory = 2,
                                .protectionMonths = 12,
                                .services = {{.id = 1, .name = "vyšetření"}},
                                .drugs = {{.id = 5, .name = "Vakcína", .count = 1},
                                          {.id = 6, .name = "Obvaz", .count = 2, .asMaterial = true}},
                                .materials = {{.id = 3, .name = "náplast", .count = 0.5}},
                                .store = "sklad1"});
    ProcedurePackage expected = withService("Vakcinace");
    expected.id = id;
    expected.type = "V";
    expected.invitationCategory = 2;
    expected.protectionMonths = 12;
    // The builder was given two drugs, so the other four slots must read back with id 0, an empty
    // name, quantity 0 and no flag.
    expected.drugIds = {5, 6, 0, 0, 0, 0};
    expected.drugNames = {"Vakcína", "Obvaz", "", "", "", ""};
    expected.drugQuantities = {1, 2, 0, 0, 0, 0};
    expected.drugAsMaterial = {false, true, false, false, false, false};
    expected.materialIds = {3, 0};
    expected.materialNames = {"náplast", ""};
    expected.materialQuantities = {0.5, 0};
    expected.store = "sklad1";
    EXPECT_EQ(LoadProcedurePackage(db(), id), expected);
}

TEST_F(PackageEditorTest, AnEditWritesOnlyItsChangesSoARepointedSlotSurvives) {
    ProcedurePackage p = withService("Vakcinace");
    p.drugIds[0] = 5;
    p.drugNames[0] = "Vakcína";
    p.drugQuantities[0] = 1;
    const int id = saveNew(p);
    const ProcedurePackage opened = *LoadProcedurePackage(db(), id);
    // Applying the package meanwhile points its drug at another card.
    ASSERT_TRUE(db().execute(Sql("UPDATE cis_ukonu SET lek1 = 8 WHERE id = :id").bind("id", id)));

    // edited still holds drug id 5, the same as opened, so the save sees a changed name only.
    // Writing every column would put 5 back over the 8.
    ProcedurePackage edited = opened;
    edited.name = "Vakcinace psa";
    ASSERT_EQ(SaveProcedurePackage(s, edited, opened, "sklad"), id);

    const ProcedurePackage now = *LoadProcedurePackage(db(), id);
    EXPECT_EQ(now.name, "Vakcinace psa");
    EXPECT_EQ(now.drugIds[0], 8);
}

TEST_F(PackageEditorTest, TheFormSavesAPickedPackageIntoTheCurrentStoreAndRepricesByQuantity) {
    s.CurrentStoreTable = "sklad2";
    const int drug = card({.store = 2, .name = "Vakcína", .stock = 5, .salePrice = 50});
    TfUkon form(s);
    form.IsNew = true;
    form.FormShow();
    FormDriver d(form);
    EXPECT_FALSE(d.child<QWidget>("PanelKatP")->isHidden());
    EXPECT_TRUE(d.child<QWidget>("PZTpanel")->isHidden());

    // Slots count from 0 but the widget names from 1: drug slot 0 is pocet1, EditLc1, IsPzt1 and
    // editL1.
    TfUkon::Slot& slot = form.slot(TfUkon::SlotKind::Drug, 0);
    form.fillSlot(slot, drug, "Vakcína", 50);
    // From 0 the price follows the unit price it was picked at; nothing is divided.
    for (const auto& [quantity, price] : {std::pair{"0", 0.0}, {"3", 150.0}, {"1", 50.0}}) {
        // quantityLeft is called directly in place of leaving the field, and it sets the price: 3
        // at 50 gives 150.
        d.type("pocet1", quantity);
        form.quantityLeft(slot);
        EXPECT_EQ(d.child<TFnpNumericEdit>("EditLc1")->value(), price) << quantity;
    }
    EXPECT_EQ(d.child<TFnpNumericEdit>("celk")->value(), 50);
    d.child<QCheckBox>("IsPzt1")->setChecked(true);
    // Leaving the first drug with no package name names the package after it.
    QFocusEvent out(QEvent::FocusOut);
    // sendEvent delivers the event at once, so the name can be checked on the next line without
    // the form having real focus.
    QCoreApplication::sendEvent(d.child<QLineEdit>("editL1"), &out);
    EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "Vakcína");
    d.click("OKbtn");

    ASSERT_TRUE(d.closed());
    ASSERT_TRUE(form.SavedId);
    const ProcedurePackage saved = *LoadProcedurePackage(db(), *form.SavedId);
    EXPECT_EQ(saved.name, "Vakcína");
    // Nothing above chose a type, so V is what a new package starts with.
    EXPECT_EQ(saved.type, "V");
    EXPECT_EQ(saved.store, "sklad2");
    EXPECT_EQ(saved.drugIds[0], drug);
    EXPECT_EQ(saved.drugQuantities[0], 1);
    EXPECT_TRUE(saved.drugAsMaterial[0]);
}

TEST_F(PackageEditorTest, TheFormRefusesAPackageWithoutServicesAndDrugs) {
    TfUkon form(s);
    form.IsNew = true;
    form.FormShow();
    FormDriver d(form);
    d.type("Edit1", "Prázdný");
    d.click("OKbtn");
    EXPECT_FALSE(d.closed());
    ASSERT_EQ(t.ui().messages.size(), 1);
    EXPECT_TRUE(t.ui().messages[0].text.endsWith("To nemá smysl."));
    EXPECT_TRUE(rows("SELECT * FROM cis_ukonu").isEmpty());
}

class PackageListTest : public BookingTest {
  protected:
    // The base SetUp runs first. Two registries are then filled: the fixture's own runs menu
    // commands by name, the one in main opens windows such as items::PackageList.
    void SetUp() override {
        BookingTest::SetUp();
        registry.addRegistered();
        main.registry.addRegistered();
    }
    bool open(const QString& command) {
        CommandContext context{s, nullptr, main};
        return registry.run(command, context);
    }
    CommandRegistry registry;
};

TEST_F(PackageListTest, TheCaseCardPicksAnOtherPackageOfTheCurrentStoreAndBooksIt) {
    const int drug = card({.name = "Vakcína", .stock = 10, .salePrice = 50});
    ProcedurePackage p = withService("Vakcinace");
    p.serviceIds[0] = 0;
    p.serviceNames[0].clear();
    p.drugIds[0] = drug;
    p.drugNames[0] = "Vakcína";
    p.drugQuantities[0] = 1;
    p.type = "S";
    ASSERT_TRUE(SaveProcedurePackage(s, p, std::nullopt, "sklad"));
    // Each save passes nullopt, so changing p and saving again adds another row. The list may show
    // neither this one, of type V, nor the next, in store sklad1.
    p.type = "V";
    p.name = "Jiný typ";
    ASSERT_TRUE(SaveProcedurePackage(s, p, std::nullopt, "sklad"));
    p.type = "S";
    p.name = "Jiný sklad";
    ASSERT_TRUE(SaveProcedurePackage(s, p, std::nullopt, "sklad1"));

    AnswerNextModal(t.ui(), [](FormDriver& d) {
        auto& list = static_cast<TfUkony&>(d.form());
        // A failed ASSERT leaves only this lambda; the test itself goes on after the window.
        ASSERT_EQ(list.count(), 1);
        EXPECT_EQ(list.currentRecord()->value("nazev").toString(), "Vakcinace");
        // Two packages of one drug each take 2 from the stock of 10, hence the level of 8 below.
        d.type("mn", "2");
        d.click("VybratBtn");
        EXPECT_TRUE(d.closed());
    });
    CommandContext context{s, nullptr, main};
    const auto booked = main.registry.open(items::PackageList, context, {s.CurrentVisitId});
    ASSERT_TRUE(booked);
    EXPECT_TRUE(booked->booked);
    EXPECT_EQ(level(drug), 8);
    EXPECT_EQ(rows("SELECT * FROM leky").size(), 1);
}

TEST_F(PackageListTest, TheMenuListMaintainsAllTypesAndOffersNoPick) {
    ProcedurePackage p = withService("Vakcinace");
    p.type = "V";
    ASSERT_TRUE(SaveProcedurePackage(s, p, std::nullopt, "sklad"));
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        auto& list = static_cast<TfUkony&>(d.form());
        // The package is of type V, which the case card's list leaves out, so a count of 1 shows
        // that no such type filter applies here.
        EXPECT_EQ(list.count(), 1);
        EXPECT_TRUE(d.child<QWidget>("VybratBtn")->isHidden());
        EXPECT_FALSE(d.child<QWidget>("NBtn")->isHidden());
        d.click("ZpetBtn");
    });
    EXPECT_TRUE(open("PreddefUkony"));
}

TEST_F(PackageListTest, TheCostEstimateGetsThePackageContents) {
    ProcedurePackage p = withService("Vakcinace");
    p.type = "S";
    const int id = *SaveProcedurePackage(s, p, std::nullopt, "sklad");
    // Driven directly, without a modal call, so PickedId and ContentsText can be read from the
    // object after the pick.
    TfUkony list(s, true, false);
    list.FormShow();
    FormDriver d(list);
    d.click("VybratBtn");
    EXPECT_EQ(list.PickedId, id);
    EXPECT_EQ(list.ContentsText, PackageContentsText(*LoadProcedurePackage(db(), id), {}));
    EXPECT_TRUE(rows("SELECT * FROM vykony").isEmpty());
}

}  // namespace
}  // namespace karmo
