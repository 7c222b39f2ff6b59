/*
 * Exercises the logbook of vehicles and their trips from its arithmetic up to its windows, with
 * real rows saved, queried and compared in a database. A shared fixture saves one vehicle, and
 * helpers add trips directly and read back the odometer pairs, so a test can set up rows without a
 * dialog and then check what a dialog or window made of them. Exports are saved to a temporary
 * file and read back, while printed reports are checked as lists of texts. Answers to modal
 * dialogs, questions and text prompts must be queued before the click or key press that opens
 * them, because that call returns only once they are dealt with.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "core/grid/numeric_edit.h"
#include "core/output/spreadsheet_reader.h"
#include "core/output/spreadsheet_writer.h"
#include "core/dialogs/code_list_store.h"
#include "core/users/user_rights.h"
#include "staff/logbook.h"
#include "staff/logbook_report.h"
#include "staff/logbook_window.h"
#include "staff/staff_list_model.h"
#include "staff/trip_dialog.h"
#include "staff/vehicle_dialog.h"
#include "staff/windows.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;

// The day comes before the month, as in Czech dates: tripAt(5, 3, 8, 0) is 5 March at 08:00. The
// default year is the one the fixture's clock stands in, so trips land in the year the logbook
// window opens with.
QDateTime tripAt(int day, int month, int hour, int minute, int year = 2026) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// The worksheet part of an .xlsx file, for its formulas.
QByteArray logbookSheetXml(const QString& path) {
    // An archive that cannot be opened and a missing sheet part both give an empty array, so
    // callers see no error code.
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return {};
    QByteArray bytes;
    if (zip_file_t* file = zip_fopen(zip, "xl/worksheets/sheet1.xml", 0)) {
        char buffer[4096];
        zip_int64_t n = 0;
        // zip_fread returns 0 at the end of the part and a negative number on an error, and both
        // end the loop. The part may be longer than the buffer, so the pieces are appended.
        while ((n = zip_fread(file, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, int(n));
        zip_fclose(file);
    }
    zip_close(zip);
    return bytes;
}

// A practice with the Škoda, the clock on Sunday 15 March 2026 10:30.
class LogbookTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    // The practice is made a VAT payer before the vehicle is saved, because saving for a non-payer
    // stores VAT 0 and the vehicle dialog test expects 21 back. Registration of the windows comes
    // first of all that needs it: the test of rights opens the logbook through the registry.
    LogbookTest() {
        s.CurrentUser.PracticeName = QStringLiteral("Veterina Jih");
        s.CurrentUser.Rights = kAllUserRights;
        s.CurrentUser.PracticeVatPayer = true;
        main.registry.addRegistered();
        // Id 0 asks for a new record. The values after it are plate, type, engine capacity,
        // consumption, rate per kilometre and VAT rate.
        car = *SaveVehicle(s, {0, "1J2 3456", "Škoda Octavia", 1600, 6.5, 8, 21});
    }
    // Saves a trip without passing through the trip dialog and returns its id. No odometer
    // readings are set, so a trip starts with 0 and 0 until a recount. Vehicle 0 stands for the
    // fixture's own car, which a default argument could not name as a member.
    int trip(const QDateTime& at, int business, int personal, const QString& destination = QStringLiteral("Jihlava"),
             int vehicle = 0) {
        LogbookTrip t;
        t.vehicleId = vehicle ? vehicle : car;
        t.datum = at;
        t.smer = destination;
        t.ucel = QStringLiteral("návštěva");
        t.kmsluz = business;
        t.kmsoukr = personal;
        return *SaveTrip(s, t);
    }
    // Start and end readings of the fixture's car over all years, ordered by time and then by id.
    // That is the order the recount is expected to chain in, so each pair should begin where the
    // previous one ended.
    QList<std::pair<int, int>> readings() {
        QList<std::pair<int, int>> list;
        for (const Row& row : rows("SELECT stav1, stav2 FROM knihajizd WHERE vuz = :id ORDER BY datum, id", car))
            list.append({row.value(0).toInt(), row.value(1).toInt()});
        return list;
    }
    // Filled by the constructor; trip() falls back to it and readings() is limited to it.
    int car = 0;
};

// These functions need no database, so this test does without the fixture.
TEST(LogbookArithmetic, DestinationsAndOdometerHelp) {
    struct Case {
        const char* text;
        const char* destination;
        int km;
        bool found;
    };
    // A distance counts only as a number between an opening and a later closing parenthesis. What
    // follows the closing one is dropped, so "Brno  ( 12 ) x" gives "Brno" and 12. In the other
    // cases the text comes back whole with 0 km and found false, which tells a missing distance
    // from a written one.
    const Case cases[] = {
        {"Jihlava (30)", "Jihlava", 30, true},
        {"Brno  ( 12 ) x", "Brno", 12, true},
        {"Praha", "Praha", 0, false},
        {"Tábor )20(", "Tábor )20(", 0, false},
        {"Písek (dvacet)", "Písek (dvacet)", 0, false},
        {"(7)", "", 7, true},
        {"Kolín (5", "Kolín (5", 0, false},
    };
    for (const Case& c : cases) {
        const DestinationDistance d = ParseDestination(QString::fromUtf8(c.text));
        EXPECT_EQ(d.destination, QString::fromUtf8(c.destination)) << c.text;
        EXPECT_EQ(d.kilometres, c.km) << c.text;
        EXPECT_EQ(d.found, c.found) << c.text;
    }
    EXPECT_EQ(BusinessFromReadings(12000, 12045), 45);
    // A reading of 0 means not filled in, at either end, so there is no result rather than a
    // difference of 12045.
    EXPECT_EQ(BusinessFromReadings(0, 12045), std::nullopt);
    EXPECT_EQ(BusinessFromReadings(12000, 0), std::nullopt);
    // Business and private kilometres both move the odometer: 12000 + 45 + 5 = 12050.
    EXPECT_EQ(EndFromKilometres(12000, 45, 5), 12050);
    EXPECT_EQ(EndFromKilometres(0, 45, 5), std::nullopt);
}

TEST_F(LogbookTest, VehiclesAreCheckedSavedAndDeletedWithTheirTrips) {
    struct Case {
        LogbookVehicle vehicle;
        bool vatPayer;
        VehicleCheck check;
    };
    // Each refused row spoils a single field, so the expected result names exactly that field. The
    // plate and the type are spoiled with a blank, which must count as missing. The last two rows
    // hold the same vehicle and differ only in whether the practice pays VAT.
    const Case cases[] = {
        {{0, "A", " ", 1, 1, 1, 1}, true, VehicleCheck::NoType},
        {{0, " ", "T", 1, 1, 1, 1}, true, VehicleCheck::NoPlate},
        {{0, "A", "T", 0, 1, 1, 1}, true, VehicleCheck::NoCapacity},
        {{0, "A", "T", 1, 0, 1, 1}, true, VehicleCheck::NoConsumption},
        {{0, "A", "T", 1, 1, 0, 1}, true, VehicleCheck::NoRate},
        {{0, "A", "T", 1, 1, 1, 0}, true, VehicleCheck::NoVat},
        {{0, "A", "T", 1, 1, 1, 0}, false, VehicleCheck::Ok},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckVehicle(c.vehicle, c.vatPayer), c.check) << int(c.check);
    EXPECT_EQ(VehicleCheckMessage(VehicleCheck::NoVat), "Zadejte sazbu DPH pro účtování!");

    // A practice that is not a VAT payer stores VAT 0.
    s.CurrentUser.PracticeVatPayer = false;
    // The VAT of 21 passed here must not reach the table.
    const int van = *SaveVehicle(s, {0, "2B3 4567", "Ford Transit", 2200, 9.5, 10, 21});
    EXPECT_EQ(value("SELECT DPH FROM vozidla WHERE id = :id", van).toDouble(), 0);
    EXPECT_EQ(value("SELECT cenaPHM FROM vozidla WHERE id = :id", van).toDouble(), 0);

    // One trip for each vehicle, so that after the delete the single remaining row, checked by its
    // vuz, shows that only the deleted vehicle's trips went with it.
    trip(tripAt(1, 3, 8, 0), 10, 0);
    trip(tripAt(2, 3, 8, 0), 10, 0, "Brno", van);
    ASSERT_TRUE(DeleteVehicle(s, car));
    EXPECT_EQ(value("SELECT COUNT(*) FROM vozidla").toInt(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM knihajizd").toInt(), 1);
    EXPECT_EQ(value("SELECT vuz FROM knihajizd").toInt(), van);
}

// The trips are saved out of date order, so the expected chain appears only if the recount sorts
// by time and not by id.
TEST_F(LogbookTest, TheRecountChainsAYearAndAFailureLeavesItUnchanged) {
    // With no trips yet in the year there is no reading to build on, and the proposal is 0.
    EXPECT_EQ(*ProposedStartReading(db(), car, 2026), 0);
    trip(tripAt(31, 12, 23, 59, 2025), 99, 0);  // another year
    trip(tripAt(5, 3, 8, 0), 0, 20);
    trip(tripAt(1, 3, 8, 0), 30, 0);
    trip(tripAt(2, 3, 8, 0), 10, 5);
    trip(tripAt(5, 3, 8, 0), 7, 0);  // the same moment: after the earlier id
    // From 12000 the chain runs +30 = 12030, +10+5 = 12045, +20 = 12065, +7 = 12072. Private
    // kilometres count as well, and the trip of 2025 keeps its zeros.
    ASSERT_TRUE(RecountReadings(s, car, 2026, 12000));
    EXPECT_EQ(readings(), (QList<std::pair<int, int>>{{0, 0}, {12000, 12030}, {12030, 12045}, {12045, 12065},
                                                      {12065, 12072}}));
    EXPECT_EQ(*ProposedStartReading(db(), car, 2026), 12000);

    // A reading beyond the column's range fails the second update: the year stays as it was.
    ASSERT_TRUE(db().execute(Sql("UPDATE knihajizd SET kmsluz = 2147483000 WHERE datum = '01.03.2026 08:00'")));
    // The first trip would end at 1000 + 2147483000 = 2147484000, above the 32-bit maximum of
    // 2147483647. The expected readings below still start at 12000, so no row may keep a value
    // from the failed run.
    EXPECT_FALSE(RecountReadings(s, car, 2026, 1000));
    EXPECT_EQ(ui().lastMessage(), "Stav tachometru přesahuje největší možnou hodnotu, stavy nebyly přepočítány.");
    EXPECT_EQ(readings(), (QList<std::pair<int, int>>{{0, 0}, {12000, 12030}, {12030, 12045}, {12045, 12065},
                                                      {12065, 12072}}));

    ASSERT_TRUE(ZeroReadings(s, car, 2026));
    EXPECT_EQ(readings(), (QList<std::pair<int, int>>{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}));
}

TEST_F(LogbookTest, TheExportWritesItsCellsAndSums) {
    trip(tripAt(1, 3, 8, 0), 30, 0, "Jihlava");
    trip(tripAt(2, 3, 9, 30), 10, 5, "Brno");
    trip(tripAt(1, 4, 9, 30), 1, 1, "Praha");  // after the period
    // Two layers are unwrapped: the result of the read and, inside it, the vehicle that was found.
    const LogbookVehicle vehicle = **ReadVehicle(db(), car);
    QTemporaryDir dir;
    QString error;

    SpreadsheetWriter sheet;
    ASSERT_TRUE(FillLogbookSheet(s, sheet, vehicle, QDate(2026, 3, 1), QDate(2026, 3, 31)));
    const QString path = dir.filePath("sestava.xlsx");
    ASSERT_TRUE(sheet.save(path, &error)) << error.toStdString();
    const auto book = ReadSpreadsheet(path, &error);
    ASSERT_TRUE(book) << error.toStdString();
    const SpreadsheetSheet& s1 = book->first();
    // Rows and columns count from 0 here, so the two trips in rows 3 and 4 are sheet rows 4 and 5.
    // The total row lists four cells only, because its sums are formulas and are checked in the
    // sheet's XML below. Numbers are expected back as doubles.
    const QList<QList<QVariant>> expected = {
        {"KNIHA JÍZD ZA OBDOBÍ 01.03.2026 - 31.03.2026", {}, {}, {}, {}, "Veterina Jih"},
        {"vozidlo: Škoda Octavia", {}, {}, {}, {}, {}},
        {"datum", "směr cesty", "poč.stav km", "kon.stav km", "ujeto služebně", "ujeto soukromě"},
        {"01.03.2026", "Jihlava", 0.0, 0.0, 30.0, 0.0},
        {"02.03.2026", "Brno", 0.0, 0.0, 10.0, 5.0},
        {"CELKEM:", {}, {}, {}},
    };
    for (int row = 0; row < expected.size(); ++row)
        for (int column = 0; column < expected[row].size(); ++column)
            EXPECT_EQ(s1.value(row, column), expected[row][column]) << row << "," << column;
    EXPECT_EQ(s1.columnWidth(1), 35.0);
    const QByteArray xml = logbookSheetXml(path);
    // Column E holds the business and F the private kilometres. The range must cover the trip rows
    // alone, without the heading in row 3.
    EXPECT_TRUE(xml.contains("<f>SUM(E4:E5)</f>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<f>SUM(F4:F5)</f>"));

    // A period without trips: the heading rows and a total of 0 without formulas.
    SpreadsheetWriter empty;
    ASSERT_TRUE(FillLogbookSheet(s, empty, vehicle, QDate(2026, 5, 1), QDate(2026, 5, 31)));
    const QString emptyPath = dir.filePath("empty.xlsx");
    ASSERT_TRUE(empty.save(emptyPath, &error));
    const SpreadsheetSheet s2 = ReadSpreadsheet(emptyPath, &error)->first();
    // Two title rows, the column headings and the total. A sum over no rows would have no valid
    // range, so plain zeros stand in its place.
    EXPECT_EQ(s2.rowCount, 4);
    EXPECT_EQ(s2.value(3, 0), QVariant("CELKEM:"));
    EXPECT_EQ(s2.value(3, 4), QVariant(0.0));
    EXPECT_EQ(s2.value(3, 5), QVariant(0.0));
    EXPECT_FALSE(logbookSheetXml(emptyPath).contains("<f>"));
}

// The later trip is saved first, so the print has to order by date itself. The trip of 1 April
// lies one day after the period and must stay out of both the list and the sum.
TEST_F(LogbookTest, TheLogbookPrintListsThePeriodsTripsWithTheBusinessSum) {
    s.CurrentUser.PracticeStreet = QStringLiteral("Hlavní 1");
    s.CurrentUser.PracticeCompanyId = QStringLiteral("12345678");
    trip(tripAt(2, 3, 9, 30), 10, 5, "Brno");
    trip(tripAt(1, 3, 8, 0), 30, 0, "Jihlava");
    trip(tripAt(1, 4, 8, 0), 99, 0, "Praha");
    TfRepJizdy report(s, car, QDate(2026, 3, 1), QDate(2026, 3, 31));
    const ReportDocument document = report.build();
    ASSERT_EQ(document.pageCount(), 1);
    const QStringList texts = document.texts();
    // Gives the text that follows a label in the report's order, or an empty string when the label
    // is missing or last, so a missing label fails the comparison instead of reading past the end.
    const auto after = [&texts](const QString& text) {
        const int i = int(texts.indexOf(text));
        return i >= 0 && i + 1 < texts.size() ? texts.at(i + 1) : QString();
    };
    EXPECT_EQ(document.find("titul")->text, "Kniha jízd od 01.03.2026 do 31.03.2026");
    EXPECT_TRUE(texts.contains("Veterina Jih"));
    EXPECT_TRUE(texts.contains("IČ: 12345678"));
    EXPECT_EQ(after("typ vozidla:"), "Škoda Octavia");
    EXPECT_EQ(after("obsah válců:"), "1600 ccm");
    EXPECT_EQ(after("pr.spotreba:"), "6,5 l/100km");
    const int first = int(texts.indexOf("Jihlava"));
    const int second = int(texts.indexOf("Brno"));
    ASSERT_GT(first, 0);
    EXPECT_LT(first, second);
    // The destination is the third text of a trip's row, so the row starts two before it: number,
    // date, destination, purpose, both readings, business and private kilometres.
    EXPECT_EQ(texts.mid(first - 2, 8),
              (QStringList{"1", "01.03.2026", "Jihlava", "návštěva", "0", "0", "30", "0"}));
    EXPECT_FALSE(texts.contains("Praha"));
    // Business kilometres only: 30 + 10 = 40, without the private 5.
    EXPECT_EQ(document.find("celkem")->text, "40");

    // A period without trips still builds a document, with its column headings and a sum of 0.
    TfRepJizdy none(s, car, QDate(2026, 6, 1), QDate(2026, 6, 30));
    const ReportDocument empty = none.build();
    EXPECT_TRUE(empty.texts().contains("poznámka"));
    EXPECT_EQ(empty.find("celkem")->text, "0");
}

TEST_F(LogbookTest, TheTripDialogHelpsWithKilometresAndChecksItsSave) {
    ASSERT_TRUE(SaveCodeList(db(), "smery", 0, {"Jihlava (30)", "Brno"}));
    TfJizda dialog(c, {.vehicleId = car, .date = "15.03.2026", .time = "10:30"}, nullptr);
    FormDriver d(dialog);
    // The dialog is never shown here, so no real focus change occurs and the event is sent by
    // hand. sendEvent passes it through the event filters before it returns, so the result can be
    // checked on the next line.
    auto leave = [](QWidget* w) {
        QFocusEvent left(QEvent::FocusOut);
        QApplication::sendEvent(w, &left);
    };
    auto* start = d.child<TFnpNumericEdit>("Edit2");
    auto* end = d.child<TFnpNumericEdit>("Edit3");
    auto* business = d.child<TFnpNumericEdit>("Edit4");
    auto* personal = d.child<TFnpNumericEdit>("Edit5");
    auto* destination = d.child<QComboBox>("ComboBox1");
    EXPECT_EQ(destination->count(), 2);
    EXPECT_EQ(destination->currentText(), "");

    // The destination and the kilometres are both missing, and the destination is the one
    // reported, so it is checked first.
    d.click("UlozitBtn");
    EXPECT_EQ(ui().lastMessage(), "Zadejte směr cesty!");
    // Picking "Jihlava (30)" gives 30 km; leaving the box keeps the name alone.
    destination->setCurrentIndex(0);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it.
    emit destination->activated(0);
    EXPECT_EQ(business->value(), 30);
    leave(destination->lineEdit());
    EXPECT_EQ(destination->currentText(), "Jihlava");
    EXPECT_EQ(business->value(), 30);
    // A destination without a distance zeroes the business kilometres when the box is left.
    destination->setEditText("Praha");
    leave(destination->lineEdit());
    EXPECT_EQ(business->value(), 0);
    d.click("UlozitBtn");
    EXPECT_EQ(ui().lastMessage(), "Zadejte počet služebně popř. soukromě ujetých km!");

    // The odometer help: end 12045 gives 45 on business, private 5 then gives the end 12050.
    start->setValue(12000);
    end->setValue(12045);
    // The help runs when the end reading is left, not when it is set: 12045 - 12000 = 45.
    leave(end);
    EXPECT_EQ(business->value(), 45);
    personal->setValue(5);
    // Leaving the private kilometres starts no calculation; the end is worked out when the
    // business box is left: 12000 + 45 + 5 = 12050.
    leave(business);
    EXPECT_EQ(end->value(), 12050);
    d.child<QComboBox>("ComboBox2")->setEditText("nákup");
    d.click("UlozitBtn");
    ASSERT_TRUE(dialog.saved());
    // The row is read back from the database, so the checks cover what was stored and not what the
    // dialog still shows.
    const LogbookTrip saved = TripOf(rows("SELECT * FROM knihajizd WHERE id = :id", dialog.saved()->id).first());
    EXPECT_EQ(saved.vehicleId, car);
    EXPECT_EQ(saved.datum, tripAt(15, 3, 10, 30));
    EXPECT_EQ(saved.smer, "Praha");
    EXPECT_EQ(saved.ucel, "nákup");
    EXPECT_EQ(std::make_tuple(saved.stav1, saved.stav2, saved.kmsluz, saved.kmsoukr),
              std::make_tuple(12000, 12050, 45, 5));
    EXPECT_EQ(saved.vykon, 0);

    // A start of 0 turns the help off.
    TfJizda other(c, {.vehicleId = car, .date = "15.03.2026", .time = "10:30"}, nullptr);
    FormDriver o(other);
    // With the start at 0, leaving the end must not turn 500 into business kilometres, and leaving
    // the business box with 20 must not replace the 500.
    o.child<TFnpNumericEdit>("Edit3")->setValue(500);
    leave(o.child<QWidget>("Edit3"));
    EXPECT_EQ(o.child<TFnpNumericEdit>("Edit4")->value(), 0);
    o.child<TFnpNumericEdit>("Edit4")->setValue(20);
    leave(o.child<QWidget>("Edit4"));
    EXPECT_EQ(o.child<TFnpNumericEdit>("Edit3")->value(), 500);
    // The destination is empty too, yet the message is about the date, so the date is checked
    // before it.
    o.type("Datum", "");
    o.click("UlozitBtn");
    EXPECT_EQ(ui().lastMessage(), "Zadejte datum cesty!");
}

TEST_F(LogbookTest, TheVehicleDialogAsksTheVatRateOfAVatPayerOnly) {
    // Must be set before the dialog is built, as the VAT field is expected to be hidden as soon as
    // the dialog exists.
    s.CurrentUser.PracticeVatPayer = false;
    TfVozidlo dialog(s, {}, nullptr);
    FormDriver d(dialog);
    EXPECT_TRUE(d.child<QWidget>("Edit6")->isHidden());
    EXPECT_EQ(d.child<QLabel>("LSazbaJedn")->text(), "Kč/km");
    d.type("Edit2", "Dacia Duster");
    // The capacity, consumption and rate are still empty as well; the plate is reported ahead of
    // them.
    d.click("UlozitBtn");
    EXPECT_EQ(ui().lastMessage(), "Zadejte SPZ vozidla!");
    d.type("Edit1", "3C4 5678");
    d.child<TFnpNumericEdit>("Edit3")->setValue(1500);
    d.child<TFnpNumericEdit>("Edit4")->setValue(6.2);
    d.click("UlozitBtn");
    EXPECT_EQ(ui().lastMessage(), "Zadejte kilometrovou sazbu pro účtování!");
    d.child<TFnpNumericEdit>("Edit5")->setValue(7.5);
    // Return in the form saves like the button.
    d.press(Qt::Key_Return);
    ASSERT_TRUE(dialog.saved());
    const LogbookVehicle v = **ReadVehicle(db(), dialog.saved()->id);
    EXPECT_EQ(v.typ, "Dacia Duster");
    EXPECT_EQ(v.spotreba, 6.2);
    EXPECT_EQ(v.sazba, 7.5);
    EXPECT_EQ(v.dph, 0);

    // Correcting: the values come back, a VAT payer is asked the rate.
    s.CurrentUser.PracticeVatPayer = true;
    // A request with an id loads that vehicle. Its 21 is still stored, since changing the
    // practice's VAT status does not touch saved rows.
    TfVozidlo edit(s, {.id = car}, nullptr);
    FormDriver e(edit);
    EXPECT_FALSE(e.child<QWidget>("Edit6")->isHidden());
    EXPECT_EQ(e.child<QLineEdit>("Edit2")->text(), "Škoda Octavia");
    EXPECT_EQ(e.child<TFnpNumericEdit>("Edit6")->value(), 21);
    e.child<TFnpNumericEdit>("Edit6")->setValue(0);
    e.click("UlozitBtn");
    EXPECT_EQ(ui().lastMessage(), "Zadejte sazbu DPH pro účtování!");
    EXPECT_FALSE(edit.saved());
}

TEST_F(LogbookTest, TheWindowListsAYearOfAVehicleAndWorksItsTrips) {
    trip(tripAt(1, 3, 8, 0), 30, 0, "Jihlava");
    const int second = trip(tripAt(2, 3, 9, 30), 10, 5, "Brno");
    trip(tripAt(31, 12, 23, 59, 2025), 5, 0, "Silvestr");
    TfKnihaJizd window(c, nullptr);
    FormDriver d(window);
    auto* model = window.model();
    EXPECT_EQ(d.child<QComboBox>("RokBox")->currentText(), "2026");
    EXPECT_EQ(d.child<QComboBox>("ComboBox1")->currentText(), "Škoda Octavia")
        << d.child<QComboBox>("ComboBox1")->count() << " " << window.vehicleId() << " " << car;
    // The trip of 31 December 2025 belongs to another year and is not listed.
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(window.currentRow(), 1);  // the latest trip
    EXPECT_EQ(model->cellText(1, 0), "02.03 09:30");
    EXPECT_EQ(model->cellText(1, 1), "Brno");
    EXPECT_EQ(model->cellText(1, 6), "5");
    EXPECT_TRUE(d.child<QPushButton>("ExportBtn")->isEnabled());
    EXPECT_TRUE(d.child<QWidget>("ImportBtn")->isHidden());

    // The year 2025 holds its 31 December 23:59 trip.
    d.child<QComboBox>("RokBox")->setCurrentText("2025");
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->cellText(0, 1), "Silvestr");
    d.child<QComboBox>("RokBox")->setCurrentText("2026");

    // The date locator moves to the first trip of the day.
    d.child<QLineEdit>("Datum")->setText("1.3.2026");
    EXPECT_EQ(window.currentRow(), 0);
    // One step up moves the date by a day, and the grid follows to the trip of 2 March.
    d.click("SpinButtonUp");
    EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "2.3.2026");
    EXPECT_EQ(window.currentRow(), 1);
    // Choosing a row by hand empties the locator, so it does not show a date that no longer
    // matches the row.
    d.selectRow("DBGrid1", 0);
    EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "");

    // N in the grid: a new trip preset from the current one with "relativní data".
    d.child<QCheckBox>("RelData")->setChecked(true);
    // The values expected in the dialog are those of the selected trip, 1 March 08:00, and not the
    // clock's 15 March 10:30.
    AnswerNextModal(ui(), [](FormDriver& e) {
        EXPECT_EQ(e.child<QLineEdit>("Datum")->text(), "01.03.2026");
        EXPECT_EQ(e.child<QLineEdit>("cas")->text(), "08:00");
        e.child<QComboBox>("ComboBox1")->setEditText("Třebíč");
        e.child<TFnpNumericEdit>("Edit5")->setValue(12);
        // At 12:00 the new trip falls between the two others, which moves the Brno trip from row 1
        // to row 2 for the steps below.
        e.type("cas", "12:00");
        e.click("UlozitBtn");
    });
    d.press("DBGrid1", Qt::Key_N);
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->cellText(window.currentRow(), 1), "Třebíč");

    // O corrects the current trip with its values.
    d.selectRow("DBGrid1", 2);
    AnswerNextModal(ui(), [](FormDriver& e) {
        EXPECT_EQ(e.child<QComboBox>("ComboBox1")->currentText(), "Brno");
        EXPECT_EQ(e.child<TFnpNumericEdit>("Edit5")->value(), 5);
        e.child<QComboBox>("ComboBox2")->setEditText("očkování");
        e.click("UlozitBtn");
    });
    d.press("DBGrid1", Qt::Key_O);
    EXPECT_EQ(value("SELECT ucel FROM knihajizd WHERE id = :id", second).toString(), "očkování");

    // Stavy km: the proposal, a refused text, then the recount from 100.
    ui().inputs.push_back(QStringLiteral("sto"));
    d.click("StavyBtn");
    EXPECT_EQ(ui().lastMessage(), "Zadejte stav tachometru jako celé číslo!");
    ui().inputs.push_back(QStringLiteral("100"));
    // From 100 the chain is +30 = 130, the new trip's private 12 = 142, then 10 + 5 = 157. The
    // first pair is the trip of 2025, which the recount of 2026 leaves alone.
    d.click("StavyBtn");
    EXPECT_EQ(readings(), (QList<std::pair<int, int>>{{0, 0}, {100, 130}, {130, 142}, {142, 157}}));
    EXPECT_EQ(model->cellText(2, 4), "157");

    // Nuluj stavy asks first.
    ui().answers.push_back(Answer::No);
    d.click("NulujBtn");
    EXPECT_EQ(ui().questions.last(), "Chcete opravdu vynulovat stavy tachometru vozidla za zvolený rok?");
    // After No the readings must stand as the recount left them.
    EXPECT_EQ(value("SELECT stav2 FROM knihajizd WHERE id = :id", second).toInt(), 157);
    ui().answers.push_back(Answer::Yes);
    d.click("NulujBtn");
    EXPECT_EQ(value("SELECT stav2 FROM knihajizd WHERE id = :id", second).toInt(), 0);

    // X deletes the current trip after the question.
    d.selectRow("DBGrid1", 2);
    ui().answers.push_back(Answer::Yes);
    d.press("DBGrid1", Qt::Key_X);
    EXPECT_EQ(ui().questions.last(), "Chcete opravdu smazat záznam z knihy jízd?");
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM knihajizd WHERE id = :id", second).toInt(), 0);
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

TEST_F(LogbookTest, VehiclesComeAndGoInTheWindow) {
    // Removes the fixture's vehicle, so that the window opens with an empty list and its trip and
    // delete buttons disabled.
    ASSERT_TRUE(DeleteVehicle(s, car));
    TfKnihaJizd window(c, nullptr);
    FormDriver d(window);
    EXPECT_EQ(d.child<QComboBox>("ComboBox1")->count(), 0);
    EXPECT_FALSE(d.child<QPushButton>("Nbtn")->isEnabled());
    EXPECT_FALSE(d.child<QPushButton>("XAutoBtn")->isEnabled());
    EXPECT_EQ(d.child<QLabel>("StatusBar1")->text(), "  0 záznamů");

    // The first vehicle is chosen and its list opened.
    s.CurrentUser.PracticeVatPayer = false;
    AnswerNextModal(ui(), [](FormDriver& e) {
        e.type("Edit2", "Dacia");
        e.type("Edit1", "1A1 1111");
        e.child<TFnpNumericEdit>("Edit3")->setValue(1500);
        e.child<TFnpNumericEdit>("Edit4")->setValue(6);
        e.child<TFnpNumericEdit>("Edit5")->setValue(7);
        e.click("UlozitBtn");
    });
    d.click("NAuto");
    EXPECT_EQ(d.child<QComboBox>("ComboBox1")->currentText(), "Dacia");
    EXPECT_TRUE(d.child<QPushButton>("Nbtn")->isEnabled());
    EXPECT_EQ(d.child<QLabel>("StatusBar1")->text(), " Počet záznamů: ?");
    // Saved behind the window's back: the box learns of it only when it is refilled after the
    // correction below, which is why two entries are expected there.
    const int zetor = *SaveVehicle(s, {0, "2A2 2222", "Zetor", 4000, 12, 10, 0});
    trip(tripAt(1, 3, 8, 0), 10, 0, "Pole", zetor);
    // Correcting a vehicle refills the box and keeps the vehicle chosen.
    AnswerNextModal(ui(), [](FormDriver& e) {
        EXPECT_EQ(e.child<QLineEdit>("Edit2")->text(), "Dacia");
        e.click("UlozitBtn");
    });
    d.click("OAuto");
    ASSERT_EQ(d.child<QComboBox>("ComboBox1")->count(), 2);
    EXPECT_EQ(d.child<QComboBox>("ComboBox1")->currentText(), "Dacia");
    // Index 1 is the Zetor, the only vehicle with a trip, so one row shows that the list follows
    // the box.
    d.child<QComboBox>("ComboBox1")->setCurrentIndex(1);
    EXPECT_EQ(window.model()->rowCount(), 1);

    // Deleting the last vehicle of the list chooses the one before it; the only one empties the box.
    ui().answers.push_back(Answer::Yes);
    d.click("XAutoBtn");
    EXPECT_EQ(ui().questions.last(), "Chcete opravdu smazat vozidlo a jeho knihu jízd?");
    EXPECT_EQ(d.child<QComboBox>("ComboBox1")->currentText(), "Dacia");
    // Only the Zetor had a trip, so deleting it empties the whole table.
    EXPECT_EQ(value("SELECT COUNT(*) FROM knihajizd").toInt(), 0);
    ui().answers.push_back(Answer::Yes);
    d.click("XAutoBtn");
    EXPECT_EQ(d.child<QComboBox>("ComboBox1")->count(), 0);
    EXPECT_EQ(window.model()->rowCount(), 0);
    EXPECT_FALSE(d.child<QPushButton>("Nbtn")->isEnabled());
}

TEST_F(LogbookTest, TheLogbookOpensOnlyWithItsRightWhoeverAsks) {
    s.CurrentUser.Rights = RightTreat;
    ASSERT_TRUE(main.registry.has(staff::Logbook));
    // The call returns true although the window is refused, so the refusal is read from the
    // message and from the absence of a modal run.
    EXPECT_TRUE(main.registry.open(staff::Logbook, c, {}));
    EXPECT_EQ(ui().lastMessage(), "Nemáte oprávnění pro tuto operaci!");
    EXPECT_TRUE(ui().modalRuns.empty());

    s.CurrentUser.Rights = RightTreat | RightLogbook;
    bool shown = false;
    // The callback runs inside the open call below, while the captured local still exists. Escape
    // closes the window so that the call can return.
    AnswerNextModal(ui(), [&shown](FormDriver& e) {
        shown = e.form().objectName() == "TfKnihaJizd";
        e.press(Qt::Key_Escape);
    });
    main.registry.open(staff::Logbook, c, {});
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace karmo
