/*
 * Checks how temperature, pulse and breathing rate are entered, corrected, charted and printed.
 * The case card's fields, the list window, the chart and the report all work on the rows of the
 * triasy table. The card edits only the row tied to its own visit, while the list shows the
 * measurements of the whole case, including those that belong to no visit. Because the list can
 * change or delete the card's row, the card has to reread it when the list closes. The tests emit
 * editingFinished themselves, since that signal is what makes the card save.
 */
#include <gtest/gtest.h>

#include <QChart>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QValueAxis>

#include "casecard/case_card_window.h"
#include "casecard/tests/case_card_fixture.h"
#include "casecard/vital_signs_window.h"
#include "core/grid/numeric_edit.h"
#include "core/grid/rows_model.h"

namespace karmo {
namespace {

using namespace testing;

class VitalSignsTest : public ::testing::Test, protected CaseCardFixture {
  protected:
    RecordingMainWindow tools;
    int caseId = 0, visit = 0, older = 0;

    void SetUp() override {
        // Bit 7 switches the vital signs on; the other configuration bits are left as they are.
        s.Settings.ConfigBits |= 1u << 7;
        caseId = AddCase(s, {.patient = patient, .name = "horečka"});
        older = AddVisit(s, {.caseId = caseId, .at = QDateTime(QDate(2026, 3, 9), QTime(8, 0))});
        // The visit time has seconds so that a test can tell whether a new measurement takes over
        // the exact time of the visit.
        visit = AddVisit(s, {.caseId = caseId, .at = QDateTime(QDate(2026, 3, 10), QTime(9, 15, 20))});
        openCase(caseId, visit);
    }
    // Stores a further measurement and returns its id for use with sign(). The parameter t is the
    // temperature and hides the fixture's member of that name.
    int addSigns(int visitId, const QDateTime& at, double t, int p, int d) {
        return *SaveCardVitalSigns(s, 0, caseId, visitId, patient, at, t, p, d);
    }
    QVariant sign(const char* column, int id) {
        return value(QStringLiteral("SELECT %1 FROM triasy WHERE id = :id").arg(column), id);
    }
    // Looks the row up by the visit rather than by its own id. The result is an invalid QVariant
    // while the visit has no measurement, which is how the tests see that nothing was written.
    QVariant visitSign(const char* column) {
        return value(QStringLiteral("SELECT %1 FROM triasy WHERE navsteva = :id").arg(column), visit);
    }
};

TEST_F(VitalSignsTest, TheCardWritesTheVisitRowOnlyWhenAValueChanged) {
    CommandContext cardContext{s, nullptr, tools};
    TfKartaPripadu card(cardContext);
    ASSERT_TRUE(card.FormShow());
    FormDriver d(card);
    EXPECT_TRUE(d.child<QPushButton>("TriasyBtn")->isEnabled());
    EXPECT_FALSE(d.child<QWidget>("T1")->isHidden());
    // Leaving the field without a change must not create an empty measurement row.
    emit d.child<TFnpNumericEdit>("T1")->editingFinished();
    EXPECT_FALSE(visitSign("id").isValid());

    // The value is typed with a decimal comma and stored as the number 38.6.
    d.type("T1", "38,6");
    emit d.child<TFnpNumericEdit>("T1")->editingFinished();
    const int row = visitSign("id").toInt();
    ASSERT_NE(row, 0);
    EXPECT_DOUBLE_EQ(sign("teplota", row).toDouble(), 38.6);
    // The row is dated with the visit's own time, 09:15:20, not with the moment of typing.
    EXPECT_EQ(sign("datum", row).toDateTime(), QDateTime(QDate(2026, 3, 10), QTime(9, 15, 20)));
    EXPECT_EQ(sign("pacient", row).toInt(), patient);

    d.type("T2", "90");
    emit d.child<TFnpNumericEdit>("T2")->editingFinished();
    EXPECT_EQ(sign("tep", row).toInt(), 90);
    // The pulse was written into the row the temperature had created, so the case still has a
    // single row.
    EXPECT_EQ(value("SELECT COUNT(*) FROM triasy WHERE pripad = :id", caseId).toInt(), 1);
    card.done(0);
}

TEST_F(VitalSignsTest, WithoutTheFeatureNothingIsShownReadOrWritten) {
    // A measurement exists on purpose: the 0 expected in the field below then proves that it was
    // not read, not that there was none.
    addSigns(visit, QDateTime(QDate(2026, 3, 10), QTime(9, 0)), 39, 80, 20);
    // The first round clears the bit. The second sets it again but gives the case the kind S,
    // which has to turn the feature off just the same.
    for (const auto& [bits, kind] : {std::pair<quint32, const char*>{0u, ""}, {1u << 7, "S"}}) {
        s.Settings.ConfigBits = bits;
        openCase(caseId, visit);
        // The kind has to be in place before the card is created and shown, because the card is
        // expected to follow it.
        s.CurrentCase.Kind = QString::fromLatin1(kind);
        CommandContext cardContext{s, nullptr, tools};
        TfKartaPripadu card(cardContext);
        ASSERT_TRUE(card.FormShow());
        FormDriver d(card);
        EXPECT_FALSE(d.child<QPushButton>("TriasyBtn")->isEnabled()) << kind;
        EXPECT_TRUE(d.child<QWidget>("T1")->isHidden()) << kind;
        EXPECT_TRUE(d.child<QLabel>("LabelT")->isHidden()) << kind;
        EXPECT_EQ(d.child<TFnpNumericEdit>("T1")->value(), 0) << kind;
        card.done(0);
    }
}

TEST_F(VitalSignsTest, TheListAddsCorrectsAndDeletesAndTellsTheCardAboutItsVisit) {
    const int mine = addSigns(visit, QDateTime(QDate(2026, 3, 10), QTime(9, 0)), 39.5, 100, 30);
    const int other = addSigns(older, QDateTime(QDate(2026, 3, 9), QTime(8, 0)), 38.5, 90, 25);
    CommandContext cardContext{s, nullptr, tools};
    TfKartaPripadu card(cardContext);
    ASSERT_TRUE(card.FormShow());
    FormDriver cardDriver(card);
    EXPECT_DOUBLE_EQ(cardDriver.child<TFnpNumericEdit>("T1")->value(), 39.5);

    // The list is modal, so everything done in it is queued here and runs only when TriasyBtn is
    // clicked further down.
    AnswerNextModal(t.ui(), [&](FormDriver& d) {
        auto* grid = d.child<QTableView>("DBGrid1");
        auto* rows = dynamic_cast<RowsModel*>(grid->model());
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->rowCount(), 2);
        // The rows are ordered by time: the one of 9 March comes first although it was added
        // second.
        EXPECT_EQ(rows->cellText(0, 0), "09.03.2026 08:00");
        EXPECT_EQ(rows->cellText(0, 1), "38,5");
        EXPECT_EQ(rows->cellText(0, 4), "9");

        // A new measurement belongs to no visit.
        AnswerNextModal(t.ui(), [&](FormDriver& e) {
            // Date and time are typed as bare digits; 11032026 and 0630 come back in the list as
            // 11.03.2026 06:30.
            e.type("Datum", "11032026");
            e.type("cas", "0630");
            e.child<TFnpNumericEdit>("Edit1")->setValue(37.9);
            e.child<TFnpNumericEdit>("Edit2")->setValue(70);
            e.child<TFnpNumericEdit>("Edit3")->setValue(18);
            e.click("OKButton");
            EXPECT_TRUE(e.closed());
        });
        d.click("NBtn");
        ASSERT_EQ(rows->rowCount(), 3);
        EXPECT_EQ(rows->cellText(2, 0), "11.03.2026 06:30");

        // Correcting another visit's row writes its time too and leaves the card alone.
        grid->selectRow(0);
        AnswerNextModal(t.ui(), [&](FormDriver& e) {
            EXPECT_EQ(e.child<QLineEdit>("Datum")->text(), "09.03.2026");
            // Only the time is retyped, so the date stays 9 March and the row moves from 08:00 to
            // 07:45.
            e.type("cas", "0745");
            e.child<TFnpNumericEdit>("Edit1")->setValue(38.1);
            e.click("OKButton");
        });
        d.click("OBtn");
        EXPECT_EQ(sign("datum", other).toDateTime(), QDateTime(QDate(2026, 3, 9), QTime(7, 45)));
        EXPECT_DOUBLE_EQ(sign("teplota", other).toDouble(), 38.1);

        // Deleting the card's visit row: the card rereads when the list closes.
        grid->selectRow(1);
        // The deletion asks for confirmation, so the answer has to be there before the click.
        t.ui().answers = {Answer::Yes};
        d.click("XBtn");
        EXPECT_EQ(rows->rowCount(), 2);
        d.click("ExitBtn");
    });
    // This click opens the list and returns after the queued steps have closed it, so the checks
    // that follow see the card after its reread.
    cardDriver.click("TriasyBtn");
    EXPECT_FALSE(sign("id", mine).isValid());
    EXPECT_EQ(cardDriver.child<TFnpNumericEdit>("T1")->value(), 0);

    // The next change inserts the visit's row anew.
    cardDriver.type("T3", "22");
    // The card must have forgotten the id of the deleted row; updating by that id would change
    // nothing and the 22 would be lost.
    emit cardDriver.child<TFnpNumericEdit>("T3")->editingFinished();
    EXPECT_EQ(visitSign("dech").toInt(), 22);
    card.done(0);
}

TEST_F(VitalSignsTest, TheChartShowsTheChosenSeriesOnTheChosenRange) {
    addSigns(visit, QDateTime(QDate(2026, 3, 10), QTime(9, 0)), 39.5, 100, 30);
    addSigns(older, QDateTime(QDate(2026, 3, 9), QTime(8, 0)), 38.5, 90, 25);
    TfTriasy window(s);
    window.FormShow();
    FormDriver d(window);
    // Collects the names of the visible series in chart order, so hidden series stay in the chart
    // and keep their index.
    const auto visible = [&] {
        QStringList names;
        for (QAbstractSeries* series : window.chart()->series())
            if (series->isVisible())
                names.append(series->name());
        return names;
    };
    EXPECT_EQ(visible(), (QStringList{"Teplota", "Tep", "Dech"}));
    auto* temperature = qobject_cast<QLineSeries*>(window.chart()->series()[0]);
    ASSERT_NE(temperature, nullptr);
    EXPECT_EQ(temperature->color(), QColor(Qt::red));
    // The points are in time order, so point 1 is the measurement of 10 March although it was
    // added first.
    EXPECT_EQ(temperature->at(1).y(), 39.5);
    EXPECT_EQ(qobject_cast<QLineSeries*>(window.chart()->series()[1])->color(), QColor(0, 128, 64));

    // Entry 2 leaves only the third series visible, and entry 3 brings all of them back.
    d.child<QComboBox>("ComboBox1")->setCurrentIndex(2);
    EXPECT_EQ(visible(), (QStringList{"Dech"}));
    d.child<QComboBox>("ComboBox1")->setCurrentIndex(3);
    EXPECT_EQ(visible().size(), 3);

    d.child<QSpinBox>("YMin")->setValue(30);
    d.child<QSpinBox>("YMax")->setValue(45);
    // The limits 30 and 45 are expected on the axis exactly as entered once this button has been
    // clicked.
    d.click("AutoRange");
    auto* axis = qobject_cast<QValueAxis*>(window.chart()->axes(Qt::Vertical).first());
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->min(), 30);
    EXPECT_EQ(axis->max(), 45);
    d.click("ZobrazitHodnoty");
    EXPECT_FALSE(qobject_cast<QLineSeries*>(window.chart()->series()[0])->pointLabelsVisible());
}

TEST_F(VitalSignsTest, ThePrintedRecordHasTheChartThePeopleAndOneLinePerMeasurement) {
    addSigns(visit, QDateTime(QDate(2026, 3, 10), QTime(9, 0)), 39.5, 100, 30);
    addSigns(older, QDateTime(QDate(2026, 3, 9), QTime(8, 0)), 38.5, 90, 25);
    s.CurrentPatient.Sex = QStringLiteral("fena");
    s.CurrentOwner.PostCode = QStringLiteral("11000");
    s.CurrentOwner.Town = QStringLiteral("Praha");
    s.CurrentOwner.Street = QStringLiteral("Dlouhá");
    s.CurrentOwner.HouseNo = QStringLiteral("5");
    s.CurrentOwner.CompanyId = QStringLiteral("123");
    s.ReportImprint = QStringLiteral("Karmo");
    VitalSignsReport report(s, {});
    int steps = 0;
    const ReportDocument doc = report.build([&](int) { ++steps; });
    ASSERT_EQ(doc.pageCount(), 1);
    // Progress is reported once per measurement, and there are two.
    EXPECT_EQ(steps, 2);
    const ReportElement* chart = doc.find("Chart");
    ASSERT_NE(chart, nullptr);
    EXPECT_FALSE(chart->image().isNull());
    EXPECT_EQ(doc.find("Patient")->text, QStringLiteral("Pacient: pes, bígl, Bety, fena"));
    // Two spaces separate the post code from the town. They belong to the post code and vanish
    // with it, as the last check below shows.
    EXPECT_EQ(doc.find("Owner")->text,
              QStringLiteral("Majitel: Ing. Petr Dvořák, Dlouhá 5, 11000  Praha, IČ: 123"));
    const QStringList texts = doc.pages[0].texts();
    const QStringList expected = {
        "Datum", "Teplota", "Tep", "Dech", "09.03.2026 08:00", "38,5", "90", "25", "10.03.2026 09:00",
        "39,5",  "100",     "30"};
    // The table is looked for from its first heading on: four headings, then four cells for each
    // of the two measurements, oldest first.
    const qsizetype at = texts.indexOf("Datum");
    ASSERT_GE(at, 0);
    EXPECT_EQ(texts.mid(at, expected.size()), expected);
    EXPECT_TRUE(texts.contains("Strana: 1"));
    EXPECT_TRUE(texts.contains("Karmo"));

    // For this species the line is worded for a farm: breed and name get other labels, and the sex
    // is left out.
    s.CurrentPatient.Species = QStringLiteral("chov");
    EXPECT_EQ(VitalSignsPatientLine(s), QStringLiteral("Farma: bígl  Stáj: Bety"));
    // Empty parts must leave no stray spaces or commas behind, and with no company id the line
    // ends with the VAT id instead.
    s.CurrentOwner.Title.clear();
    s.CurrentOwner.PostCode.clear();
    s.CurrentOwner.CompanyId.clear();
    s.CurrentOwner.VatId = QStringLiteral("CZ1");
    EXPECT_EQ(VitalSignsOwnerLine(s), QStringLiteral("Majitel: Petr Dvořák, Dlouhá 5, Praha, DIČ: CZ1"));
}

}  // namespace
}  // namespace karmo
