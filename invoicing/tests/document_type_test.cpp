/*
 * Drives the document type dialog with simulated clicks and keys, then compares the config row and
 * the session's settings with what was entered. The row may change between opening and saving, so
 * a save has to apply the user's changes to the stored values instead of writing back what the
 * dialog showed. Closing without saving, or a save that fails, must leave both the row and the
 * session as they were.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "core/base/session.h"
#include "core/grid/numeric_edit.h"
#include "invoicing/document_type_dialog.h"
#include "invoicing/document_type_settings.h"
#include "testing/form_driver.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::FormDriver;

class DocumentTypeTest : public ::testing::Test {
  protected:
    void exec(const char* sql) { ASSERT_TRUE(t.db().executeRaw(sql, nullptr)) << sql; }
    // The column name is put into the SQL text, as a name cannot be bound as a parameter.
    QVariant config(const char* column) {
        const auto row = t.db().selectFirst(Sql(QStringLiteral("SELECT %1 FROM config").arg(column)));
        return row && *row ? (*row)->value(0) : QVariant();
    }

    testing::TestDatabase t;
    Session& s = t.session();
};

TEST_F(DocumentTypeTest, TheFourBitsChangeInTheStoredValueAndOtherColumnsOnlyWhenEdited) {
    // Sets the row and the session alike, so that the dialog opens on the values stored.
    exec(
        "UPDATE config SET binsets = 2, nazev_ucet = 0, typ_ucet = 0, FormaUhrady = 0, prirazka = 0, "
        "pritext = 'poplatek'");
    s.Settings.ConfigBits = 2;  // the diagnosis shown
    s.Settings.CardFeeText = "poplatek";
    TfTypUctenky dialog(s);
    dialog.FormShow();
    FormDriver d(dialog);
    EXPECT_TRUE(d.child<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_TRUE(d.child<QRadioButton>("nazev0")->isChecked());

    // Another workstation sets bit 8 (column order) and changes the fee text meanwhile.
    exec("UPDATE config SET binsets = binsets + 256, pritext = 'karta'");
    d.child<QCheckBox>("CheckBox1")->click();  // off: - 2
    d.child<QCheckBox>("CheckBox2")->click();  // on: + 4
    d.child<QCheckBox>("CheckBox4")->click();  // on: + 32
    d.child<QRadioButton>("nazev1")->click();
    d.child<QRadioButton>("typ2")->click();
    d.child<QComboBox>("uhrada")->setCurrentIndex(2);
    // The decimal comma is part of the test: the stored value must be 2.5.
    d.type("Prirazka", "2,5");
    d.press("Edit1", Qt::Key_Return);  // Enter anywhere saves
    EXPECT_TRUE(d.closed());

    // At the save the row holds 2 + 256 = 258; less 2, plus 4 and 32, that is 292. Writing back
    // the bits shown at opening would lose the 256.
    EXPECT_EQ(config("binsets").toInt(), 256 + 4 + 32);
    EXPECT_DOUBLE_EQ(config("prirazka").toDouble(), 2.5);
    // The fee text was not edited here, so the other workstation's value stays.
    EXPECT_EQ(config("pritext").toString(), "karta");
    EXPECT_EQ(config("nazev_ucet").toInt(), 1);
    EXPECT_EQ(config("typ_ucet").toInt(), 2);
    EXPECT_EQ(config("FormaUhrady").toInt(), 2);
    EXPECT_EQ(s.Settings.ConfigBits, 256u + 4 + 32);
    EXPECT_DOUBLE_EQ(s.Settings.CardFeePercent, 2.5);
    EXPECT_EQ(s.Settings.ReceiptTitle, 1);
    EXPECT_EQ(s.Settings.ReceiptType, 2);
    EXPECT_EQ(s.Settings.DefaultPaymentForm, 2);
}

TEST_F(DocumentTypeTest, EscOrStornoCloseUnsavedAndAFailedSaveKeepsTheSessionAndTheDialog) {
    for (const bool escape : {true, false}) {
        TfTypUctenky dialog(s);
        dialog.FormShow();
        FormDriver d(dialog);
        d.child<QCheckBox>("CheckBox3")->click();
        if (escape)
            d.press(Qt::Key_Escape);
        else
            d.click("StornoBtn");
        EXPECT_TRUE(d.closed());
        EXPECT_EQ(config("binsets").toInt(), 0);
    }

    // With the column gone, a save that includes the fee text must fail.
    exec("ALTER TABLE config DROP pritext");
    TfTypUctenky dialog(s);
    dialog.FormShow();
    FormDriver d(dialog);
    d.child<QCheckBox>("CheckBox3")->click();
    // Only edited columns are saved, so without this edit the missing column would not be touched
    // and the save could succeed.
    d.type("Edit1", "karta");
    d.click("OkBtn");
    EXPECT_FALSE(d.closed());
    EXPECT_FALSE(t.ui().messages.isEmpty());  // reported
    EXPECT_EQ(s.Settings.ConfigBits, 0u);
    // The checkbox bit belongs to the same save and must not be stored when the text fails.
    EXPECT_EQ(config("binsets").toInt(), 0);
    EXPECT_TRUE(s.Settings.CardFeeText.isEmpty());
}

}  // namespace
}  // namespace karmo
