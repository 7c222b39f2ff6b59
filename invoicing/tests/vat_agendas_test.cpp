/*
 * Checks the history of VAT agendas from the functions that store it up to the two windows that
 * edit it. Rows go in through SaveVatAgenda and come back through ReadAccountingAgenda as the
 * regime in force over a range of dates, so a test can see both the stored row and its effect. The
 * window tests click and type through FormDriver, and the reply to a dialog or question is queued
 * before the click that raises it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTableView>

#include "core/base/session.h"
#include "core/grid/numeric_edit.h"
#include "core/routines/numbering.h"
#include "invoicing/vat_agendas.h"
#include "invoicing/vat_rate_dialog.h"
#include "invoicing/vat_settings_dialog.h"
#include "testing/form_driver.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;

class VatAgendasTest : public ::testing::Test {
  protected:
    VatAgendasTest() { s.CurrentUser.Rights = 16; }

    // The id 0 makes SaveVatAgenda insert. A gtest ASSERT cannot stand in a function that returns
    // a value, so a refusal is only recorded here and an empty agenda goes back to the caller.
    VatAgenda stored(int year, int month, bool payer, double standard, double reduced) {
        const auto saved = SaveVatAgenda(s, {0, year, month, payer, standard, reduced});
        EXPECT_TRUE(saved) << t.ui().messageTexts().join("; ").toStdString();
        return saved.value_or(VatAgenda{});
    }
    // VatRegime takes the reduced rate before the standard one, the reverse of VatAgenda: a
    // payer's row saved with 21, 12 is expected back as {true, 12, 21}.
    std::optional<VatRegime> regime(const char* from, const char* to) {
        return ReadAccountingAgenda(s, from, to);
    }
    int count() {
        const auto row = t.db().selectFirst(Sql("SELECT COUNT(*) FROM agendy"));
        return (*row)->value(0).toInt();
    }

    testing::TestDatabase t;
    Session& s = t.session();
};

TEST_F(VatAgendasTest, TheHistoryIsReadBackAsTheRegimeOfEachPeriod) {
    stored(2024, 1, true, 21, 12);
    VatAgenda july = stored(2024, 7, false, 21, 12);
    // With an id of 0 the save below would insert a second row instead of editing this one.
    ASSERT_NE(july.id, 0);
    EXPECT_EQ(regime("01.03.2024", "30.06.2024"), (VatRegime{true, 12, 21}));
    EXPECT_EQ(regime("01.07.2024", "31.12.2024"), (VatRegime{false, 12, 21}));

    // An edit moves the change to May and takes new rates; the year stays whatever is asked.
    july.fromMonth = 5;
    july.year = 2030;
    july.standardRate = 23;
    const auto edited = SaveVatAgenda(s, july);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->id, july.id);
    EXPECT_EQ(regime("01.05.2024", "31.05.2024"), (VatRegime{false, 12, 23}));
    EXPECT_EQ(regime("01.04.2024", "30.04.2024"), (VatRegime{true, 12, 21}));
    // Had the edit moved the row to 2030, this range would find a regime.
    EXPECT_FALSE(regime("01.01.2030", "31.01.2030"));

    // Only the row deleted goes: January of the same year stays in force for the whole year.
    ASSERT_TRUE(DeleteVatAgenda(s, july.id));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(regime("01.01.2024", "31.12.2024"), (VatRegime{true, 12, 21}));
}

TEST_F(VatAgendasTest, ADuplicateMonthAndValuesOutsideTheBoundsAreRefused) {
    const VatAgenda january = stored(2024, 1, true, 21, 12);
    const VatAgenda march = stored(2024, 3, true, 21, 10);
    struct Case {
        VatAgenda row;
        const char* message;
    };
    // The first case inserts a second March, the next moves March onto January by its id. The
    // others step just outside a bound: year 1997, months 0 and 13, rates 100.5 and -1.
    const Case cases[] = {
        {{0, 2024, 3, false, 0, 0}, "Pro tento rok a měsíc už účetní agenda existuje."},
        {{march.id, 2024, 1, true, 21, 10}, "Pro tento rok a měsíc už účetní agenda existuje."},
        {{0, 1997, 1, true, 21, 12}, "Účetní rok musí být v rozmezí 1998 až 9999."},
        {{0, 2025, 0, true, 21, 12}, "Měsíc změny musí být v rozmezí 1 až 12."},
        {{0, 2025, 13, true, 21, 12}, "Měsíc změny musí být v rozmezí 1 až 12."},
        {{0, 2025, 1, true, 100.5, 12}, "Sazba daně musí být v rozmezí 0 až 100 %."},
        {{0, 2025, 1, true, 21, -1}, "Sazba daně musí být v rozmezí 0 až 100 %."},
    };
    for (const Case& c : cases) {
        t.ui().messages.clear();
        EXPECT_FALSE(SaveVatAgenda(s, c.row)) << c.message;
        EXPECT_EQ(t.ui().messageTexts(), QStringList{c.message});
    }
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(regime("01.01.2024", "28.02.2024"), (VatRegime{true, 12, 21}));
    // The reduced rate of 10 shows that the refused move of March to January changed nothing.
    EXPECT_EQ(regime("01.03.2024", "31.03.2024"), (VatRegime{true, 10, 21}));
    (void)january;
}

TEST_F(VatAgendasTest, ANewRowStartsThisYearInJanuaryWithThePracticesStateAndRates) {
    s.CurrentUser.PracticeVatPayer = true;
    s.VatSettings.StandardRate = 21;
    s.VatSettings.ReducedRate = 12;
    TfDPH window(s);
    window.FormShow();
    FormDriver d(window);
    QStringList presets;
    // Queued before the click on Nbtn, which runs the dialog to its end. The presets are read
    // before OkBtn saves them.
    AnswerNextModal(t.ui(), [&presets](FormDriver& r) {
        presets << r.child<TFnpNumericEdit>("edit1")->text() << r.child<TFnpNumericEdit>("Edit4")->text()
                << QString::number(r.child<QCheckBox>("platce")->isChecked())
                << QString::number(r.child<TFnpNumericEdit>("edit2")->value())
                << QString::number(r.child<TFnpNumericEdit>("edit3")->value());
        r.click("OkBtn");
    });
    d.click("Nbtn");
    EXPECT_EQ(presets, (QStringList{"2026", "1", "1", "21", "12"}));
    // The expected row borrows its id from the selection, so the comparison covers the other
    // fields only.
    EXPECT_EQ(window.selectedAgenda(), (VatAgenda{window.selectedAgenda()->id, 2026, 1, true, 21, 12}));
    EXPECT_EQ(regime("01.03.2026", "31.03.2026"), (VatRegime{true, 12, 21}));
}

// The rows are stored out of order to prove the sorting: the list must show May 2024, January
// 2024, January 2023.
TEST_F(VatAgendasTest, TheListEditsAndDeletesTheSelectedRowOnly) {
    stored(2023, 1, false, 21, 15);
    const VatAgenda may = stored(2024, 5, true, 21, 15);
    stored(2024, 1, false, 21, 15);
    TfDPH window(s);
    window.FormShow();
    FormDriver d(window);
    auto* grid = d.child<QTableView>("DBGrid1");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "plátce");  // newest first
    EXPECT_EQ(grid->model()->index(1, 2).data().toString(), "neplátce");
    ASSERT_EQ(window.selectedAgenda()->id, may.id);

    // "O": the year cannot change; the month and a rate do.
    bool yearEnabled = true;
    AnswerNextModal(t.ui(), [&yearEnabled](FormDriver& r) {
        yearEnabled = r.child<QWidget>("edit1")->isEnabled();
        r.type("Edit4", "6");
        r.type("edit3", "10");
        r.press("edit3", Qt::Key_Return);
    });
    d.click("Obtn");
    EXPECT_FALSE(yearEnabled);
    EXPECT_EQ(window.selectedAgenda(), (VatAgenda{may.id, 2024, 6, true, 21, 10}));

    // "X" asks, deletes the selected row only and stands on the row that followed.
    t.ui().answers.push_back(Answer::No);
    d.click("Zbtn");
    EXPECT_EQ(count(), 3);
    t.ui().answers.push_back(Answer::Yes);
    d.click("Zbtn");
    // Index 1 is the second question, the one answered Yes. QList::value gives an empty text if it
    // was never asked, so the check fails without a crash.
    EXPECT_EQ(t.ui().questions.value(1), "Chcete záznam opravdu smazat?");
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(window.selectedAgenda(), (VatAgenda{window.selectedAgenda()->id, 2024, 1, false, 21, 15}));
    // The last row deleted: the list stands on its first row.
    grid->selectRow(1);
    // Row 1 is January 2023 by now, so once it is gone only January 2024 is left to stand on.
    t.ui().answers.push_back(Answer::Yes);
    d.click("Zbtn");
    EXPECT_EQ(window.selectedAgenda()->year, 2024);
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
}

TEST_F(VatAgendasTest, EqualRatesAreWarnedOfButSaved) {
    TfSazbaDPH dialog(s, VatAgenda{0, 2025, 1, true, 21, 0});
    FormDriver d(dialog);
    d.type("edit3", "21");
    // The exit handler is called directly with the edit just typed in; both rates are 21 by now.
    dialog.SazbyExit(d.child<QWidget>("edit3"));
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"Sazby daně nesmí být shodné!"});
    d.click("OkBtn");
    EXPECT_TRUE(d.closed());
    EXPECT_EQ(dialog.saved()->standardRate, 21);
    EXPECT_EQ(dialog.saved()->reducedRate, 21);

    // A refused save keeps the dialog open and gives nothing back.
    TfSazbaDPH again(s, std::nullopt);
    FormDriver a(again);
    // Only the year is typed, which is not enough for the save to pass.
    a.type("edit1", "2025");
    a.click("OkBtn");
    EXPECT_FALSE(a.closed());
    EXPECT_FALSE(again.saved());
    a.press(Qt::Key_Escape);
    EXPECT_TRUE(a.closed());
}

}  // namespace
}  // namespace karmo
