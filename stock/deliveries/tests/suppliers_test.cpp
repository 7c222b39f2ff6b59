/*
 * Checks the rules for saving, renumbering and deleting suppliers, first through the functions
 * that work on the database and then through the list window and its dialog. The supplier number
 * is the key that cards, deliveries, invoices and write-offs refer to, so a change of number has
 * to reach those rows, and a supplier that a card, delivery or invoice names cannot be deleted.
 * The functions report by their outcome, and the windows turn that into messages and questions.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "stock/deliveries/suppliers.h"
#include "stock/deliveries/suppliers_list.h"
#include "stock/tests/stock_test_support.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using namespace testing;

// Suppliers 11 "Alfa Vet", 12 "Bohemia Pharm" and 13 "Čeněk Vet".
class SuppliersTest : public stocktest::StockTest {
  protected:
    // The base class sets up first, since adding the supplier needs its database. The name of
    // supplier 13 has letters with diacritics on purpose, for the comparison of names.
    void SetUp() override {
        StockTest::SetUp();
        ASSERT_EQ(testing::AddSupplier(s, 13, QStringLiteral("Čeněk Vet")), 13);
    }
    // A number that no supplier has gives an empty name, which the tests use as the sign that the
    // row is absent.
    QString supplierName(int id) {
        return value("SELECT nazev FROM dodavatele WHERE ID = :id", id).toString();
    }
    int named(const QString& sql, int supplier) { return value(sql, supplier).toInt(); }
};

TEST_F(SuppliersTest, ANewSupplierNeedsANameOfItsOwnAndANumberOfItsOwn) {
    struct Case {
        QString name;
        int id;
        SupplierSaved outcome;
    };
    // Letters a to z compare as capitals; letters with diacritics as they are.
    const Case cases[] = {
        {"ALFA VET", 20, SupplierSaved::DuplicateName},
        {"bohemia pharm", 21, SupplierSaved::DuplicateName},
        {"Čeněk vet", 22, SupplierSaved::DuplicateName},
        {"čeněk vet", 23, SupplierSaved::Saved},
        {"ČENĚK VET", 24, SupplierSaved::Saved},
        {"Delta", 12, SupplierSaved::DuplicateNumber},
        {"Delta", 25, SupplierSaved::Saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const SupplierFields supplier{c.id, c.name, {"Hlavní 1", "Brno"}};
        // No old number means a new supplier; with an old number the same call changes that
        // supplier.
        EXPECT_EQ(SaveSupplier(s, supplier, std::nullopt), c.outcome);
        const bool saved = c.outcome == SupplierSaved::Saved;
        // Checks both ways at once: a saved supplier must be found with its name and second
        // address line, and a refused one must not, even where its number belongs to somebody
        // else.
        EXPECT_EQ(supplierName(c.id) == c.name, saved);
        EXPECT_EQ(value("SELECT adresa2 FROM dodavatele WHERE ID = :id", c.id).toString() == "Brno", saved);
    }
    EXPECT_EQ(supplierName(12), "Bohemia Pharm");
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join('\n').toStdString();
    // Blanks alone count as empty, and a filled second address line does not make up for a missing
    // first one.
    EXPECT_EQ(CheckSupplier({1, "  ", {"Brno"}}), SupplierProblem::NoName);
    EXPECT_EQ(CheckSupplier({1, "Delta", {" ", "Brno"}}), SupplierProblem::NoAddress);
}

TEST_F(SuppliersTest, ARenumberedSupplierTakesEveryRowThatNamesItAlong) {
    // One card for supplier 11 in each store, so that a store table left out of the renumbering
    // fails by name below.
    for (const StoreTable& store : StoreTables())
        testing::AddStockCard(s, {.store = store.number, .name = "Amoxicilin", .supplier = 11});
    // Belongs to supplier 12 and must keep that number: it shows that the renumbering picks rows
    // by supplier and not whole tables.
    const int other = testing::AddStockCard(s, {.store = 2, .name = "Betadine", .supplier = 12});
    for (const char* sql : {"INSERT INTO dodavky (dodavatel, doklad) VALUES (:id, 'DL1')",
                            "INSERT INTO pfaktury (dodavatel, cfaktury) VALUES (:id, 'F1')",
                            "INSERT INTO odpisy (dodavatel, nazev) VALUES (:id, 'Amoxicilin')"})
        ASSERT_TRUE(db().execute(Sql(sql).bind("id", 11)));

    // The last argument is the number the supplier has now and the first field the one it gets, so
    // 11 becomes 77 and the name and address change in the same call.
    EXPECT_EQ(SaveSupplier(s, {77, "Alfa Vet a.s.", {"Hlavní 1"}}, 11), SupplierSaved::Saved);
    EXPECT_EQ(supplierName(77), "Alfa Vet a.s.");
    EXPECT_TRUE(supplierName(11).isEmpty());
    for (const StoreTable& store : StoreTables())
        EXPECT_EQ(named(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE dodavatel = :id")
                            .arg(QLatin1String(store.table)),
                        77),
                  1)
            << store.table;
    for (const char* table : {"dodavky", "pfaktury", "odpisy"})
        EXPECT_EQ(
            named(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE dodavatel = :id").arg(QLatin1String(table)),
                  77),
            1)
            << table;
    EXPECT_EQ(value("SELECT dodavatel FROM sklad2 WHERE id = :id", other).toInt(), 12);

    // A number another supplier has changes nothing at all.
    EXPECT_EQ(SaveSupplier(s, {12, "Alfa", {"Jiná 2"}}, 77), SupplierSaved::DuplicateNumber);
    EXPECT_EQ(supplierName(77), "Alfa Vet a.s.");
    EXPECT_EQ(named("SELECT COUNT(*) FROM dodavky WHERE dodavatel = :id", 77), 1);
    EXPECT_EQ(named("SELECT COUNT(*) FROM sklad3 WHERE dodavatel = :id", 77), 1);
    // A supplier deleted meanwhile is not written again.
    EXPECT_EQ(SaveSupplier(s, {78, "Nikdo", {"Nikde"}}, 55), SupplierSaved::Gone);
    EXPECT_TRUE(supplierName(78).isEmpty());
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join('\n').toStdString();
}

TEST_F(SuppliersTest, ASupplierNamedByACardADeliveryOrAnInvoiceStays) {
    struct Case {
        const char* reference;
        int supplier;
    };
    // Each reference gets a supplier of its own, so each table has to block the deletion by
    // itself.
    const Case cases[] = {
        {"INSERT INTO sklad2 (nazev, dodavatel) VALUES ('Amoxicilin', :id)", 40},
        {"INSERT INTO skladp (nazev, dodavatel) VALUES ('Amoxicilin', :id)", 41},
        {"INSERT INTO dodavky (dodavatel, doklad) VALUES (:id, 'DL1')", 42},
        {"INSERT INTO pfaktury (dodavatel, cfaktury) VALUES (:id, 'F1')", 43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        ASSERT_EQ(testing::AddSupplier(s, c.supplier, QStringLiteral("Dodavatel %1").arg(c.supplier)),
                  c.supplier);
        ASSERT_TRUE(db().execute(Sql(c.reference).bind("id", c.supplier)));
        EXPECT_EQ(SupplierInUse(db(), c.supplier), true);
        EXPECT_EQ(DeleteSupplier(s, c.supplier), SupplierDeleted::InUse);
        EXPECT_FALSE(supplierName(c.supplier).isEmpty());
    }
    // Supplier 13 is named by no row, which shows that the refusals above came from the
    // references.
    EXPECT_EQ(SupplierInUse(db(), 13), false);
    EXPECT_EQ(DeleteSupplier(s, 13), SupplierDeleted::Deleted);
    EXPECT_TRUE(supplierName(13).isEmpty());
}

class SupplierWindowsTest : public SuppliersTest {
  protected:
    QStringList supplierNames(TfDodavatele& list) {
        QStringList shown;
        for (int row = 0; row < list.count(); ++row)
            shown.append(list.cellText(row, 0));
        return shown;
    }
    // Gives name and number together, as in "Bayer 5", so one comparison checks both; without a
    // current record the result is empty.
    QString currentSupplier(TfDodavatele& list) {
        const auto record = list.currentRecord();
        return record ? record->value("nazev").toString() + " " + record->value("ID").toString() : QString();
    }
};

TEST_F(SupplierWindowsTest, TheListAddsEditsAndDeletesThroughItsDialog) {
    // This card serves twice: its supplier number must follow the change from 11 to 15, and it
    // later keeps that supplier from being deleted.
    testing::AddStockCard(s, {.store = 3, .name = "Amoxicilin", .supplier = 11});
    TfDodavatele list(s);
    list.FormShow();
    EXPECT_EQ(list.windowTitle(), "Seznam dodavatelů");
    EXPECT_EQ(supplierNames(list), (QStringList{"Alfa Vet", "Bohemia Pharm", "Čeněk Vet"}));
    EXPECT_EQ(list.cellText(0, 1), "11");
    EXPECT_EQ(list.statusText(), " Počet záznamů: 3");

    // "N": the name and the first address line are required; Enter saves.
    AnswerNextModal(ui(), [](FormDriver& d) {
        // The form is still empty, so the first click asks for the name; once that is filled, the
        // second asks for the address. The dialog stays open after both.
        d.click("UlozitBtn");
        d.type("Edit1", "Bayer");
        d.click("UlozitBtn");
        EXPECT_FALSE(d.closed());
        d.type("Edit2", "Siemensova 2");
        d.type("Edit6", "5");
        d.press("Edit6", Qt::Key_Return);
        EXPECT_TRUE(d.closed());
    });
    list.newButton()->click();
    EXPECT_EQ(ui().messageTexts(), (QStringList{"Zadejte název dodavatele!", "Zadejte adresu dodavatele!"}));
    // The new supplier is current after the dialog closes, found by its place in the order of
    // names and not at the end.
    EXPECT_EQ(currentSupplier(list), "Bayer 5");
    // Cleared so that the next comparison sees only messages of the next step.
    ui().messages.clear();

    // Enter on the grid edits; a number another supplier has is refused in the dialog.
    TypeKeys(*list.grid(), "al");
    ASSERT_EQ(currentSupplier(list), "Alfa Vet 11");
    AnswerNextModal(ui(), [](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "Alfa Vet");
        EXPECT_EQ(d.child<TFnpNumericEdit>("Edit6")->value(), 11);
        d.type("Edit2", "Nová 3");
        // Number 12 belongs to "Bohemia Pharm". The refusal keeps the dialog open with its other
        // entries, so only the number has to be typed again.
        d.type("Edit6", "12");
        d.press("Edit6", Qt::Key_Return);
        EXPECT_FALSE(d.closed());
        d.type("Edit6", "15");
        d.press("Edit6", Qt::Key_Return);
        EXPECT_TRUE(d.closed());
    });
    PressKey(*list.grid(), Qt::Key_Return);
    EXPECT_EQ(ui().messageTexts(), QStringList{"Kód dodavatele musí být jednoznačný!"});
    EXPECT_EQ(currentSupplier(list), "Alfa Vet 15");
    EXPECT_EQ(value("SELECT dodavatel FROM sklad3 WHERE nazev = 'Amoxicilin'").toInt(), 15);
    ui().messages.clear();

    // "X": a supplier of a card is refused before any question; another goes after Yes, and the
    // supplier that followed it becomes current.
    list.deleteButton()->click();
    EXPECT_EQ(ui().messageTexts(),
              QStringList{"Dodavatele nelze smazat\r\nneboť ve skladu jsou na něj reference!"});
    EXPECT_TRUE(ui().questions.isEmpty());
    // The second row by name is "Bayer", which no card, delivery or invoice refers to.
    list.setCurrentRow(1);
    ASSERT_EQ(currentSupplier(list), "Bayer 5");
    ui().answers = {Answer::Yes};
    list.deleteButton()->click();
    EXPECT_EQ(ui().questions, QStringList{"Chcete opravdu smazat záznam?"});
    EXPECT_EQ(supplierNames(list), (QStringList{"Alfa Vet", "Bohemia Pharm", "Čeněk Vet"}));
    // The row below moved up into the place of the deleted one.
    EXPECT_EQ(currentSupplier(list), "Bohemia Pharm 12");
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

TEST_F(SupplierWindowsTest, TheMenuItemOpensTheList) {
    CommandRegistry registry;
    registry.addRegistered();
    ASSERT_TRUE(registry.hasCommand("Dodavatele"));
    QStringList shown;
    // The script runs while the command has its dialog open and must close it, here with Esc. The
    // cast holds only as long as this command opens a TfDodavatele. The names are copied out
    // because the window is gone when they are compared.
    ui().modalRuns.push_back([&](QDialog& d) {
        auto& list = static_cast<TfDodavatele&>(d);
        shown = supplierNames(list);
        // Opened from the menu, the list is for upkeep and offers nothing to pick. The button is
        // tested relative to the list, so the answer does not depend on the window being on
        // screen.
        EXPECT_FALSE(list.pickButton()->isVisibleTo(&list));
        PressKey(*list.grid(), Qt::Key_Escape);
        return d.result();
    });
    EXPECT_TRUE(registry.run("Dodavatele", c));
    EXPECT_EQ(shown, (QStringList{"Alfa Vet", "Bohemia Pharm", "Čeněk Vet"}));
}

}  // namespace
}  // namespace karmo
