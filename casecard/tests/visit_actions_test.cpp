/*
 * Exercises what can be done from a visit on the case card: billing travel, logging a trip,
 * opening the vaccination and package windows and setting the next visit. Some tests call
 * ReadTravelPrefill and BillTravel directly, the others run the whole card through runCard, whose
 * script must close it with ChancelBtn. Both work on the session s, so the patient, visit and
 * settings have to be set before the call. Windows opened from the card are replaced by handlers
 * in main.registry, and the outcome is checked in the tables as well as on the card.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "casecard/case_card.h"
#include "casecard/tests/case_card_fixture.h"
#include "casecard/travel.h"
#include "clinical/windows.h"
#include "items/windows.h"
#include "staff/windows.h"

namespace karmo {
namespace {

using namespace testing;

// Petr Dvořák (of Brno) and his dog Bety with a case and its visit of Monday 2 March 2026 at
// 10:15; the workstation travels from Ivančice.
class VisitActionsTest : public ::testing::Test, protected CaseCardFixture {
  protected:
    int caseId = 0;
    int visitId = 0;

    // The visit is selected after it is added, since BillTravel is given no visit and books on the
    // one selected in the session.
    VisitActionsTest() {
        caseId = AddCase(s, {.patient = patient, .name = "otitis"});
        visitId =
            AddVisit(s, {.caseId = caseId, .at = QDateTime(QDate(2026, 3, 2), QTime(10, 15)), .record = "x"});
        selectVisit(visitId);
        s.Workstation.TravelOrigin = "Ivančice";
        s.Workstation.TravelPurposeText = "veterinární praxe";
    }

    // ASSERT_TRUE returns from this helper only. After a failed statement the test is marked as
    // failed but goes on with its next line.
    void run(const Sql& sql) { ASSERT_TRUE(db().execute(sql)) << sql.text().toStdString(); }
    // EXPECT_TRUE instead of ASSERT_TRUE, as a fatal assertion cannot be used in a function that
    // returns a value. A failed insert gives 0.
    int addVehicle(const QString& type, double rate, double vat) {
        const auto id = db().insertReturningId(
            Sql("INSERT INTO vozidla (typ, sazba, DPH) VALUES (:t, :s, :d) RETURNING id")
                .bind("t", type)
                .bind("s", rate)
                .bind("d", vat));
        EXPECT_TRUE(id);
        return id ? int(*id) : 0;
    }
    // The distance is one way; the prefilled kilometres count it there and back, so 12.5 becomes
    // 25.
    void placePatient(int id, const QString& place, double distance) {
        run(Sql("UPDATE pacient SET umisteni = :u, distance = :d WHERE id = :id")
                .bind("u", place)
                .bind("d", distance)
                .bind("id", id));
    }
    // Chooses the page by its widget, not by its index, so the order of the tabs does not matter
    // here.
    static void showItemsTab(FormDriver& d) {
        d.child<QTabWidget>("PageControl")->setCurrentWidget(d.child<QWidget>("TabSheet2"));
    }
};

TEST_F(VisitActionsTest, TravelIsPrefilledFromThePlaceOfTheAnimalOrHerdWithTheVehiclesByName) {
    placePatient(patient, "Lhota 5", 12.5);
    // Without a vehicle there is nothing to offer.
    const auto none = ReadTravelPrefill(s);
    ASSERT_TRUE(none);
    // The place and distance are already set, so the empty route and the 0 km come from the
    // missing vehicle alone.
    EXPECT_TRUE(none->vehicles.isEmpty());
    EXPECT_EQ(none->route, "");
    EXPECT_EQ(none->kilometres, 0);

    // Added before the Audi on purpose: in the expected list the Audi comes first, which the order
    // of insertion would not give.
    const int skoda = addVehicle("Škoda Octavia", 8.5, 21);
    const int audi = addVehicle("Audi A4", 12, 21);
    const int herd = AddHerd(s, {.owner = owner});
    placePatient(herd, "Lhota 5", 10);
    // The destination is the animal's place, else the owner's town, while a herd goes to its farm
    // even though it has a place of its own. The last route would be 56 characters long; cut to 50
    // it ends with the blank after "Lhota 5".
    const struct {
        const char* what;
        int patient;
        QString place;
        QString origin;
        QString route;
        int kilometres;
    } cases[] = {
        {"where the animal is kept", patient, "Lhota 5", "Ivančice", "Ivančice - Lhota 5 a zpět", 25},
        {"else the owner's town", patient, "", "Ivančice", "Ivančice - Brno a zpět", 25},
        {"a herd at its farm", herd, "Lhota 5", "Ivančice", "Ivančice - Farma Dolní Lhota a zpět", 20},
        {"cut to fifty", patient, "Lhota 5", "Veterinární ordinace MVDr. Petra Nováka",
         "Veterinární ordinace MVDr. Petra Nováka - Lhota 5 ", 25},
    };
    for (const auto& k : cases) {
        selectPatient(k.patient);
        // Only the animal is placed anew for each case. The herd keeps its distance of 10, hence
        // its 20 km.
        if (k.patient == patient)
            placePatient(patient, k.place, 12.5);
        s.Workstation.TravelOrigin = k.origin;
        const auto prefill = ReadTravelPrefill(s);
        ASSERT_TRUE(prefill) << k.what;
        EXPECT_EQ(prefill->route, k.route) << k.what;
        EXPECT_EQ(prefill->kilometres, k.kilometres) << k.what;
        EXPECT_EQ(prefill->vehicles,
                  (QList<Vehicle>{{audi, "Audi A4", 12, 21}, {skoda, "Škoda Octavia", 8.5, 21}}))
            << k.what;
    }
}

TEST_F(VisitActionsTest, TravelIsBilledWithItsTripAfterTheVatQuestions) {
    const int car = addVehicle("Škoda Octavia", 8.5, 21);
    s.VatSettings.MonitoredRate = 21;
    // A rate of 0 is asked about even with monitoring off; a rate other than the monitored 21 is
    // asked about with monitoring on. Without VAT the line gets 0 and no question is asked,
    // although the vehicle has 21.
    const struct {
        const char* what;
        bool vatPayer;
        double vehicleVat;
        bool monitor;
        Answer answer;  // None: no question
        QString question;
        double storedVat;  // -1: nothing booked
    } cases[] = {
        {"the monitored rate", true, 21, true, Answer::None, "", 21},
        {"rate 0, declined", true, 0, false, Answer::No,
         "Vykazujete položku s nulovou sazbou DPH.\r\nChcete jí zaúčtovat?", -1},
        {"rate 0, booked", true, 0, false, Answer::Yes,
         "Vykazujete položku s nulovou sazbou DPH.\r\nChcete jí zaúčtovat?", 0},
        {"another rate", true, 12, true, Answer::Yes,
         "Vykazujete položku s jinou sazbou DPH než 21%.\r\nChcete jí zaúčtovat?", 12},
        {"no VAT payer", false, 21, true, Answer::None, "", 0},
    };
    for (const auto& k : cases) {
        // Each case starts with both tables empty, otherwise the lines of the case before would
        // break the checks for exactly one line and one trip.
        run(Sql("DELETE FROM vykony"));
        run(Sql("DELETE FROM knihajizd"));
        s.CurrentUser.PracticeVatPayer = k.vatPayer;
        s.Settings.MonitorVat = k.monitor;
        t.ui().questions.clear();
        // An answer is queued only where a question is expected, so that none is left over for a
        // later case.
        if (k.answer != Answer::None)
            t.ui().answers.push_back(k.answer);
        const auto cis =
            BillTravel(s, {{car, "Škoda Octavia", 8.5, k.vehicleVat}, 24, "Ivančice - Lhota a zpět"});
        EXPECT_EQ(t.ui().questions, k.question.isEmpty() ? QList<QString>() : QList<QString>{k.question})
            << k.what;
        // A stored rate of 0 is still a booking, so the test is for -1 and not for zero.
        EXPECT_EQ(cis.has_value(), k.storedVat >= 0) << k.what;
        if (!cis) {
            // Counts are never negative, so a sum of 0 means that both tables are empty: declining
            // drops the trip together with the line.
            EXPECT_EQ(value("SELECT COUNT(*) FROM vykony").toInt() +
                          value("SELECT COUNT(*) FROM knihajizd").toInt(),
                      0)
                << k.what;
            continue;
        }
        const Rows line =
            rows("SELECT nazev, pocet, cena, dph, celkem, kod, doklad, navsteva, datum FROM vykony");
        ASSERT_EQ(line.size(), 1) << k.what;
        EXPECT_EQ(line[0].value("nazev").toString(), "cestovné");
        // The total is 24 km at 8.5, which is 204 whatever the VAT rate.
        EXPECT_EQ(QList<double>({line[0].value("pocet").toDouble(), line[0].value("cena").toDouble(),
                                 line[0].value("dph").toDouble(), line[0].value("celkem").toDouble()}),
                  QList<double>({24, 8.5, k.storedVat, 204}))
            << k.what;
        EXPECT_EQ(line[0].value("navsteva").toInt(), visitId);
        // Line and trip both carry the date and time of the visit, not the moment of billing.
        EXPECT_EQ(line[0].value("datum").toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(10, 15)));
        const Rows trip =
            rows("SELECT vuz, datum, smer, ucel, stav1, stav2, kmsluz, kmsoukr, vykon FROM knihajizd");
        ASSERT_EQ(trip.size(), 1) << k.what;
        EXPECT_EQ(trip[0].value("smer").toString(), "Ivančice - Lhota a zpět");
        EXPECT_EQ(trip[0].value("ucel").toString(), "veterinární praxe");
        EXPECT_EQ(trip[0].value("datum").toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(10, 15)));
        // The kilometres go to kmsluz, kmsoukr and both stav columns stay 0, and vykon holds the
        // number BillTravel returned, which ties the trip to its line.
        EXPECT_EQ(QList<int>({trip[0].value("vuz").toInt(), trip[0].value("kmsluz").toInt(),
                              trip[0].value("stav1").toInt(), trip[0].value("stav2").toInt(),
                              trip[0].value("kmsoukr").toInt(), trip[0].value("vykon").toInt()}),
                  QList<int>({car, 24, 0, 0, 0, *cis}))
            << k.what;
    }
}

TEST_F(VisitActionsTest, ATripThatCannotBeWrittenLeavesNoTravelLine) {
    const int car = addVehicle("Škoda Octavia", 8.5, 21);
    s.Settings.MonitorVat = false;
    QString error;
    // Makes the database itself refuse the trip: 1500 km breaks the limit of 1000, while nothing
    // is wrong with the travel line.
    ASSERT_TRUE(
        db().executeRaw("ALTER TABLE knihajizd ADD CONSTRAINT knihajizd_short CHECK (kmsluz < 1000)", &error))
        << error.toStdString();
    EXPECT_FALSE(BillTravel(s, {{car, "Škoda Octavia", 8.5, 21}, 1500, "Ivančice - Lhota a zpět"}));
    // Line and trip are stored together or not at all. A line left behind would bill a journey
    // missing from the logbook.
    EXPECT_EQ(value("SELECT COUNT(*) FROM vykony").toInt(), 0);
    ASSERT_FALSE(t.ui().messages.isEmpty());
    EXPECT_EQ(t.ui().messages.last().severity, Severity::Error);
}

TEST_F(VisitActionsTest, TheTravelPanelBillsTheTypedTripOnTheVisit) {
    // Without a vehicle the travel box is disabled.
    EXPECT_TRUE(runCard(caseId, visitId, [&](FormDriver& d) {
        EXPECT_FALSE(d.child<QGroupBox>("CestaBox")->isEnabled());
        EXPECT_FALSE(d.child<QPushButton>("KnihaJBtn")->isEnabled());
        d.click("ChancelBtn");
    }));
    // A distance of 12 gives the 24 km the card offers when it is opened again, now with a vehicle
    // to choose.
    placePatient(patient, "Lhota 5", 12);
    s.CurrentUser.PracticeVatPayer = false;
    const int car = addVehicle("Škoda Octavia", 8.5, 0);
    EXPECT_TRUE(runCard(caseId, visitId, [&](FormDriver& d) {
        showItemsTab(d);
        EXPECT_TRUE(d.child<QGroupBox>("CestaBox")->isEnabled());
        EXPECT_EQ(d.child<QComboBox>("ComboBox1")->currentText(), "Škoda Octavia");
        EXPECT_EQ(d.child<QLineEdit>("smer")->text(), "Ivančice - Lhota 5 a zpět");
        EXPECT_EQ(d.child<QLineEdit>("cesta")->text(), "24");
        // Logging without billing belongs to the state order.
        EXPECT_TRUE(d.child<QPushButton>("KJBtn")->isHidden());
        // Zero kilometres are refused with a message. The single row expected in the grid further
        // down shows that this first click booked nothing.
        d.type("cesta", "0");
        d.click("CestakBtn");
        EXPECT_EQ(t.ui().lastMessage(), "Zadejte počet ujetých kilometrů!");
        d.type("cesta", "30");
        d.type("smer", "Ivančice - Oslavany a zpět");
        d.click("CestakBtn");
        // The new line is also the selected one. Its total is 30 km at 8.5, that is 255.
        EXPECT_EQ(d.child<QTableWidget>("VykonyGrid")->rowCount(), 1);
        EXPECT_EQ(d.child<QTableWidget>("VykonyGrid")->currentRow(), 0);
        EXPECT_EQ(d.child<QLabel>("LC1")->text(), "255,00 ");
        d.click("ChancelBtn");
    }));
    // The visit's own total has to follow the booking, not just the label on the card.
    EXPECT_DOUBLE_EQ(value("SELECT C_celkem FROM navsteva WHERE id = :id", visitId).toDouble(), 255);
    EXPECT_EQ(value("SELECT smer FROM knihajizd WHERE vuz = :id", car).toString(),
              "Ivančice - Oslavany a zpět");

    // A billed visit takes no travel.
    run(Sql("UPDATE navsteva SET doklad = 'H26000001' WHERE id = :id").bind("id", visitId));
    // The card is opened anew, after the visit got its document number, and now both the button
    // and the kilometres are locked.
    EXPECT_TRUE(runCard(caseId, visitId, [&](FormDriver& d) {
        EXPECT_FALSE(d.child<QPushButton>("CestakBtn")->isEnabled());
        EXPECT_FALSE(d.child<QLineEdit>("cesta")->isEnabled());
        d.click("ChancelBtn");
    }));
}

TEST_F(VisitActionsTest, AStateOrderLogsATripOnlyAndTheLogbookOpensWhenThere) {
    // The type is changed before the case is opened again, so that the session and the card work
    // with the state order.
    run(Sql("UPDATE pripady SET typ = 'S' WHERE id = :id").bind("id", caseId));
    openCase(caseId, visitId);
    const int car = addVehicle("Škoda Octavia", 8.5, 21);
    // Declared outside the handler, which holds it by reference, so it must live until the card is
    // closed.
    int logbookOpened = 0;
    registerWindow(main.registry, staff::Logbook,
                   [&](CommandContext&, const Nothing&) {
                       ++logbookOpened;
                       return std::optional<Nothing>(Nothing{});
                   });
    EXPECT_TRUE(runCard(caseId, visitId, [&](FormDriver& d) {
        showItemsTab(d);
        EXPECT_FALSE(d.child<QPushButton>("KJBtn")->isHidden());
        d.type("cesta", "18");
        d.click("KJBtn");
        EXPECT_EQ(t.ui().lastMessage(), "Cestovné bylo zaneseno do knihy jízd.");
        d.click("KnihaJBtn");
        d.click("ChancelBtn");
    }));
    EXPECT_EQ(logbookOpened, 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM vykony").toInt(), 0);
    const Rows trip = rows("SELECT vuz, kmsluz, vykon FROM knihajizd");
    ASSERT_EQ(trip.size(), 1);
    // A vykon of 0 marks a trip without a travel line, in contrast to a billed trip, which holds
    // the number of its line.
    EXPECT_EQ(QList<int>({trip[0].value("vuz").toInt(), trip[0].value("kmsluz").toInt(),
                          trip[0].value("vykon").toInt()}),
              QList<int>({car, 18, 0}));
}

TEST_F(VisitActionsTest, VaccinationDewormingAndPackagesBookOnTheVisitThroughTheirWindows) {
    // Without their windows the buttons stay disabled.
    EXPECT_TRUE(runCard(caseId, visitId, [&](FormDriver& d) {
        for (const char* button : {"VakcinaBtn", "CervyBtn", "SkupBtn"})
            EXPECT_FALSE(d.child<QPushButton>(button)->isEnabled()) << button;
        d.click("ChancelBtn");
    }));
    // The handlers only note the requests here. They are compared after the card has closed.
    QList<clinical::VaccinationRequest> vaccinations;
    QList<int> packages;
    // Registered after the first card and before the second, so the difference between the two is
    // whether the windows exist.
    registerWindow(
        main.registry, clinical::Vaccination, [&](CommandContext&, const clinical::VaccinationRequest& r) {
            vaccinations << r;
            // The vaccination books its lines and stores the record with its line, as the window
            // does; the deworming is closed without a booking.
            if (r.deworming)
                return std::optional<clinical::VaccinationResult>(clinical::VaccinationResult{});
            AddServiceLine(s, {.visit = r.visitId, .name = "vakcinace", .price = 200});
            // Appends to the record it was handed, not to the one in the table. Text typed on the
            // card survives only if the card passes it on.
            EXPECT_TRUE(db().execute(Sql("UPDATE navsteva SET zaznam = :z WHERE id = :id")
                                         .bind("z", r.record + "\r\nvakcinace: Nobivac")
                                         .bind("id", r.visitId)));
            return std::optional<clinical::VaccinationResult>(clinical::VaccinationResult{.booked = true});
        });
    registerWindow(main.registry, items::PackageList, [&](CommandContext&, const items::PackageRequest& r) {
        packages << r.visitId;
        AddMaterialLine(s, {.visit = r.visitId, .price = 50});
        return std::optional<items::BookingResult>(items::BookingResult{.booked = true});
    });
    EXPECT_TRUE(runCard(caseId, visitId, [&](FormDriver& d) {
        showItemsTab(d);
        // What was typed into the record goes to the window with it.
        d.child<QPlainTextEdit>("MemoZaznam")->setPlainText("x\nkašel");
        // The edit must show the record the window has stored. A card that kept its old text could
        // write it back on closing and lose the vaccination.
        d.click("VakcinaBtn");
        EXPECT_EQ(d.child<QPlainTextEdit>("MemoZaznam")->toPlainText(), "x\nkašel\nvakcinace: Nobivac");
        EXPECT_EQ(d.child<QLabel>("LC1")->text(), "200,00 ");
        d.click("CervyBtn");
        d.click("SkupBtn");
        EXPECT_EQ(d.child<QLabel>("LC3")->text(), "50,00 ");
        d.click("ChancelBtn");
    }));
    ASSERT_EQ(vaccinations.size(), 2);
    // The edit separates lines with \n, but the request and the table use \r\n, so the text is
    // converted on the way out and back.
    EXPECT_EQ(vaccinations[0], (clinical::VaccinationRequest{visitId, "x\r\nkašel", false}));
    EXPECT_TRUE(vaccinations[1].deworming);
    EXPECT_EQ(packages, QList<int>{visitId});
    EXPECT_EQ(value("SELECT zaznam FROM navsteva WHERE id = :id", visitId).toString(),
              "x\r\nkašel\r\nvakcinace: Nobivac");
    // The service line of 200 and the material line of 50. The deworming adds nothing, as its
    // window returned before booking.
    EXPECT_DOUBLE_EQ(value("SELECT C_celkem FROM navsteva WHERE id = :id", visitId).toDouble(), 250);
}

TEST_F(VisitActionsTest, TheNextVisitOfTheItemsTabFollowsTheVisitTabAndIsStoredWithItsBooking) {
    // Makes 21 March a day off, one day after the date typed below, so that a single step up
    // reaches it.
    run(Sql("INSERT INTO dnyvolna (rok, hodnota) VALUES (2026, :d)").bind("d", QDate(2026, 3, 21)));
    // Two entries for the same visit, one an appointment and one waiting. Only the appointment
    // depends on the next visit.
    AddScheduleEntry(s, {.at = QDateTime(QDate(2026, 3, 10), QTime(9, 0)), .visit = visitId});
    AddScheduleEntry(s,
                     {.at = QDateTime(QDate(2026, 3, 2), QTime(11, 0)), .visit = visitId, .waiting = true});
    EXPECT_TRUE(runCard(caseId, visitId, [&](FormDriver& d) {
        showItemsTab(d);
        auto* mine = d.child<QLineEdit>("Datum1");
        auto* visitTab = d.child<QLineEdit>("Datum");
        d.type("Datum1", "20.03.2026");
        EXPECT_EQ(visitTab->text(), "20.03.2026");
        // Up moves it a day on, to a day off: both edits turn red.
        d.press("Datum1", Qt::Key_Up);
        // The step changes both edits, whichever of them has the focus, and the day off is shown
        // in both before anything is confirmed.
        EXPECT_EQ(mine->text(), "21.03.2026");
        EXPECT_EQ(visitTab->text(), "21.03.2026");
        EXPECT_TRUE(mine->styleSheet().contains("red"));
        EXPECT_TRUE(visitTab->styleSheet().contains("red"));
        d.press("Datum1", Qt::Key_Return);
        EXPECT_EQ(t.ui().lastMessage(), "Tento den je nastaven jako den volna!");
        // The appointments are refreshed once, on Return. Typing the date and stepping it up did
        // not cause a refresh.
        EXPECT_EQ(main.count("refreshAppointments"), 1);
        // What the visit tab shows, this one shows too.
        d.type("Datum", "25.03.2026");
        // The link works in this direction too, and the red goes away as soon as the date is no
        // longer a day off.
        EXPECT_EQ(mine->text(), "25.03.2026");
        EXPECT_FALSE(mine->styleSheet().contains("red"));
        d.type("Datum", "");
        d.click("ChancelBtn");
    }));
    // The emptied date went with the card's closing: no next visit, no booking, the cash desk stays.
    EXPECT_TRUE(value("SELECT NextVisit FROM navsteva WHERE id = :id", visitId).isNull());
    // The appointment of 10 March is removed with its date, while the waiting entry of the same
    // visit is left alone.
    EXPECT_EQ(value("SELECT COUNT(*) FROM schedule WHERE ceka = 0").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM schedule WHERE ceka = 1").toInt(), 1);
}

TEST_F(VisitActionsTest, TheNextVisitTypedOnTheItemsTabMovesTheBooking) {
    AddScheduleEntry(s, {.at = QDateTime(QDate(2026, 3, 10), QTime(9, 0)), .visit = visitId});
    EXPECT_TRUE(runCard(caseId, visitId, [&](FormDriver& d) {
        showItemsTab(d);
        // A day that February does not have. The check for NULL is made while the card is open,
        // because closing it stores the date as well.
        d.type("Datum1", "31.02.2026");
        d.press("Datum1", Qt::Key_Return);
        // Refused by the date check: nothing stored.
        EXPECT_TRUE(value("SELECT NextVisit FROM navsteva WHERE id = :id", visitId).isNull());
        d.type("Datum1", "20.03.2026");
        d.press("Datum1", Qt::Key_Return);
        EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "20.03.2026");
        d.click("ChancelBtn");
    }));
    EXPECT_EQ(value("SELECT NextVisit FROM navsteva WHERE id = :id", visitId).toDateTime(),
              QDateTime(QDate(2026, 3, 20), QTime(0, 0)));
    // The query needs no condition, as the test added one entry only. The appointment moves from
    // 10 March 9:00 to 20 March at midnight: the edit holds a day without a time, and the old hour
    // is not kept.
    EXPECT_EQ(value("SELECT datum FROM schedule").toDateTime(), QDateTime(QDate(2026, 3, 20), QTime(0, 0)));
}

}  // namespace
}  // namespace karmo
