#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <memory>

#include "booking/booking_calendar_print.h"
#include "booking/booking_calendar_window.h"
#include "booking/booking_edit_dialog.h"
#include "booking/kennel_booking.h"
#include "booking/kennel_list.h"
#include "booking/kennels.h"
#include "booking/windows.h"
#include "core/dialogs/formatted_message_dialog.h"
#include "core/grid/numeric_edit.h"
#include "core/report/preview_form.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;

// Monday 2 March 2026: the first shown day of most tests; its 21 days end on Sunday 22 March.
const QDate kFirst(2026, 3, 2);

class KennelBookingTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    KennelBookingTest() : PracticeFixture(testing::PracticeSetup{.withVisit = false}) {
        commands.addRegistered();
        main.registry.addRegistered();
    }
    CommandRegistry commands;

    int addKennel(const QString& number, const QString& category = QStringLiteral("A"), int colour = 0x00FF00) {
        const auto saved = SaveKennel(db(), {.number = number, .category = category, .colour = colour});
        EXPECT_TRUE(saved && saved->problem == KennelProblem::None) << number.toStdString();
        return saved ? saved->id : 0;
    }
    // A reservation written as another workstation would have written it, bypassing the checks.
    int addBooking(const QString& kennel, int fromDay, int toDay, const QString& client = QStringLiteral("Novák"),
                   bool present = false) {
        const auto id = db().insertReturningId(
            Sql("INSERT INTO hotelbook (cislo, mist, color, klient, zvire, adresa, datum1, datum2, pozn, stav) "
                "VALUES (:c, 1, 255, :k, 'pes', '', :od, :do, '', :s) RETURNING id")
                .bind("c", kennel)
                .bind("k", client)
                .bind("od", kFirst.addDays(fromDay))
                .bind("do", kFirst.addDays(toDay))
                .bind("s", present ? 1 : 0));
        EXPECT_TRUE(id);
        return id ? int(*id) : 0;
    }
    void addAnimal(int booking, const QString& species) {
        EXPECT_TRUE(SaveBookingAnimal(db(), {.bookingId = booking, .species = species}).value_or(0) > 0);
    }
    KennelGrid fill(const QDate& first = kFirst) {
        const auto kennels = ReadKennelRows(db());
        EXPECT_TRUE(kennels);
        KennelGrid grid(kennels.value_or(QList<KennelRow>()));
        EXPECT_TRUE(FillBookingGrid(db(), grid, first));
        return grid;
    }
    int count(const QString& sql, int id = 0) { return value(sql, id).toInt(); }
    // Kennels K01, K02, ... of one category.
    void addKennels(int count, const QString& category = QStringLiteral("A")) {
        for (int k = 1; k <= count; ++k)
            addKennel(QStringLiteral("K%1").arg(k, 2, 10, QLatin1Char('0')), category);
    }
    // The calendar as its menu item shows it, in a window of `size`.
    std::unique_ptr<TfBookCal> showCalendar(QSize size) {
        auto calendar = std::make_unique<TfBookCal>(c);
        calendar->FormShow();
        calendar->resize(size);
        calendar->show();
        return calendar;
    }
};

// Bars around the shown window: carried in, clamped at the last day, spans, the present mark,
// weekend headers, and what is left out.
TEST_F(KennelBookingTest, TheCellModelLaysOutTheBarsOfTheShownDays) {
    addKennel(QStringLiteral("K1"));
    addKennel(QStringLiteral("K2"));
    addKennel(QStringLiteral("K3"));
    addKennel(QStringLiteral("K0"));  // sorted first
    const int carried = addBooking(QStringLiteral("K1"), -3, 25, QStringLiteral("Dlouhý"));
    const int last = addBooking(QStringLiteral("K2"), 20, 22, QStringLiteral("Pozdní"));
    const int present = addBooking(QStringLiteral("K2"), 2, 4, QStringLiteral("Přítomný"), true);
    const int firstDay = addBooking(QStringLiteral("K3"), 0, 1, QStringLiteral("První"), true);
    addBooking(QStringLiteral("K3"), -5, -1);         // ended before the first day
    addBooking(QStringLiteral("K3"), 21, 23);         // starts after the last day
    addBooking(QStringLiteral("K9"), 0, 3);           // no such kennel
    const KennelGrid g = fill();

    ASSERT_EQ(g.rowCount(), 6);
    EXPECT_EQ(g.cell(0, 2).text, QStringLiteral("K0"));
    EXPECT_EQ(g.cell(0, 3).text, QStringLiteral("K1"));
    EXPECT_EQ(g.cell(0, 3).backColour, 0x00FF00);
    EXPECT_EQ(g.cell(2, 0).text, QStringLiteral("2.3."));
    EXPECT_EQ(g.cell(22, 0).text, QStringLiteral("22.3."));
    // Saturday 7 March: red on the weekend background, in the header and the free cells.
    EXPECT_EQ(g.cell(7, 0).fontColour, kRedColourValue);
    EXPECT_EQ(g.cell(7, 1).backColour, kInfoColourValue);
    EXPECT_EQ(g.cell(7, 2).backColour, kInfoColourValue);
    EXPECT_EQ(g.cell(6, 0).backColour, kButtonFaceColourValue);
    EXPECT_EQ(g.cell(6, 2).backColour, kWindowColourValue);

    const struct {
        int column, row, id, span;
        bool carriedIn;
    } bars[] = {
        {2, 3, carried, 21, true}, {22, 4, last, 1, false}, {4, 4, present, 3, false}, {2, 5, firstDay, 2, false},
    };
    for (const auto& b : bars) {
        SCOPED_TRACE(b.id);
        EXPECT_EQ(g.cell(b.column, b.row).bookingId, b.id);
        EXPECT_EQ(g.cell(b.column, b.row).span, b.span);
        EXPECT_EQ(g.cell(b.column, b.row).backColour, 255);
        EXPECT_EQ(g.carriedIn(b.column, b.row), b.carriedIn);
        EXPECT_EQ(g.spanStart(b.column + b.span - 1, b.row), QPoint(b.column, b.row));
        EXPECT_EQ(g.cell(b.column + b.span - 1, b.row).bookingId, b.id);
    }
    EXPECT_EQ(g.cell(1, 3).bookingId, carried);
    EXPECT_EQ(g.cell(1, 4).bookingId, 0);
    EXPECT_EQ(g.cell(22, 3).text, QString());  // inside the carried-in bar
    EXPECT_EQ(g.cell(2, 3).text, QStringLiteral("Dlouhý \npes \nPočet : 1"));
    EXPECT_EQ(g.cell(4, 4).text, QStringLiteral("@ Přítomný \npes \nPočet : 1"));
    for (int c = 2; c < kBookingColumns; ++c)
        EXPECT_EQ(g.cell(c, 2).bookingId, 0) << c;  // K0 and the reservation of no kennel

    // Free kennels per day (K0 always free), the present reservations of the first day.
    EXPECT_EQ(g.freeCounts()[0], 2);   // K1, K3 taken
    EXPECT_EQ(g.freeCounts()[2], 2);   // K1, K2 taken
    EXPECT_EQ(g.freeCounts()[5], 3);   // K1 only
    EXPECT_EQ(g.freeCounts()[20], 2);  // K1, K2
    EXPECT_EQ(g.presentCount(), 1);    // K2's present reservation starts later
}

TEST_F(KennelBookingTest, WithoutKennelsTheGridHasItsHeadersOnly) {
    const KennelGrid g = fill();
    EXPECT_EQ(g.rowCount(), kBookingHeaderRows);
    EXPECT_EQ(g.freeCounts(), QList<int>(kBookingDays, 0));
    EXPECT_EQ(g.presentCount(), 0);
    EXPECT_TRUE(g.tally.isEmpty());
}

// The species of the first shown day's reservations, letter case ignored, every species kept.
TEST_F(KennelBookingTest, TheTallyCountsTheAnimalsOfTheFirstDay) {
    addKennel(QStringLiteral("K1"));
    addKennel(QStringLiteral("K2"));
    const int a = addBooking(QStringLiteral("K1"), -2, 3);
    const int b = addBooking(QStringLiteral("K2"), 0, 0);
    const int later = addBooking(QStringLiteral("K2"), 1, 5);
    addAnimal(a, QStringLiteral("kočka"));
    addAnimal(a, QStringLiteral("pes - malý"));
    addAnimal(b, QStringLiteral("Kočka"));
    addAnimal(later, QStringLiteral("králík"));
    EXPECT_EQ(fill().tally, QStringLiteral("kočka: 2, pes - malý: 1"));

    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << QStringLiteral("druh %1").arg(i);
    many << QStringLiteral("DRUH 39");
    const QString tally = SpeciesTally(many);
    EXPECT_TRUE(tally.startsWith(QStringLiteral("druh 0: 1, druh 1: 1"))) << tally.toStdString();
    EXPECT_TRUE(tally.endsWith(QStringLiteral("druh 39: 2"))) << tally.toStdString();
}

// Which drops a bar of three days in K1 (4.–6.3., columns 4–6) may make.
TEST_F(KennelBookingTest, DropsAreAcceptedOnlyOntoFreeDaysOfTheBarsLength) {
    addKennel(QStringLiteral("K1"));
    addKennel(QStringLiteral("K2"));
    addKennel(QStringLiteral("K3"));
    const int moved = addBooking(QStringLiteral("K1"), 2, 4);
    addBooking(QStringLiteral("K2"), 7, 9);     // K2 from column 9
    addBooking(QStringLiteral("K3"), -1, 2);    // carried in
    addBooking(QStringLiteral("K3"), 15, 30);   // runs past the last shown day
    const KennelGrid g = fill();
    const QPoint origin(4, 2);
    ASSERT_EQ(g.cell(4, 2).bookingId, moved);

    const struct {
        QPoint target;
        bool accepted;
        const char* why;
    } drops[] = {
        {{6, 3}, true, "free days before another bar"},
        {{7, 3}, false, "another bar starts two days later"},
        {{9, 3}, false, "onto another bar"},
        {{11, 3}, false, "inside another bar"},
        {{13, 3}, true, "after another bar"},
        {{5, 2}, false, "onto itself"},
        {{3, 2}, true, "before itself, over its own first day"},
        {{2, 2}, true, "two days earlier"},
        {{20, 2}, true, "the last three shown days"},
        {{21, 2}, false, "past the last shown day"},
        {{4, 0}, false, "a header"},
        {{1, 3}, false, "a kennel cell"},
        {{4, 9}, false, "below the rows"},
    };
    for (const auto& d : drops)
        EXPECT_EQ(CanDropBooking(g, origin, d.target), d.accepted) << d.why;

    EXPECT_TRUE(CanDragBooking(g, origin));
    EXPECT_FALSE(CanDragBooking(g, {2, 4})) << "carried in";
    EXPECT_FALSE(CanDragBooking(g, {17, 4})) << "runs past the last day";
    EXPECT_FALSE(CanDragBooking(g, {8, 2})) << "a free cell";

    // An accepted drop writes the target's kennel and days for the bar's length.
    EXPECT_EQ(MoveBooking(db(), g, origin, {20, 3}), BookingWrite::Done);
    const Rows row = rows(QStringLiteral("SELECT cislo, datum1, datum2 FROM hotelbook WHERE id = :id"), moved);
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0].value(0).toString(), QStringLiteral("K2"));
    EXPECT_EQ(row[0].value(1).toDate(), QDate(2026, 3, 20));
    EXPECT_EQ(row[0].value(2).toDate(), QDate(2026, 3, 22));
}

// The grid is filled, then another workstation books the target days: the drop is refused by the
// check in the move's own unit and the reservation stays where it was.
TEST_F(KennelBookingTest, AMoveOntoDaysBookedMeanwhileIsRefused) {
    addKennel(QStringLiteral("K1"));
    addKennel(QStringLiteral("K2"));
    const int moved = addBooking(QStringLiteral("K1"), 2, 4);
    const KennelGrid g = fill();
    ASSERT_TRUE(CanDropBooking(g, {4, 2}, {10, 3}));
    addBooking(QStringLiteral("K2"), 10, 12);
    EXPECT_EQ(MoveBooking(db(), g, {4, 2}, {10, 3}), BookingWrite::Occupied);
    EXPECT_EQ(value(QStringLiteral("SELECT cislo FROM hotelbook WHERE id = :id"), moved).toString(),
              QStringLiteral("K1"));
    // Deleted meanwhile (and the days free again): nothing is written.
    db().execute(Sql("DELETE FROM hotelbook"));
    EXPECT_EQ(MoveBooking(db(), g, {4, 2}, {10, 3}), BookingWrite::Gone);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hotelbook")), 0);
}

// The popup commands: the detail, presence toggled twice, a delete with its animals.
TEST_F(KennelBookingTest, PopupCommandsActOnTheClickedReservation) {
    addKennel(QStringLiteral("K1"));
    const int id = addBooking(QStringLiteral("K1"), 0, 2, QStringLiteral("Novák"));
    const int other = addBooking(QStringLiteral("K1"), 5, 6);
    addAnimal(id, QStringLiteral("kočka"));
    addAnimal(other, QStringLiteral("pes - malý"));

    const auto read = ReadKennelBooking(db(), id);
    ASSERT_TRUE(read && *read);
    EXPECT_EQ(BookingDetailText(**read), QStringLiteral("\n Kotec: K1\n Počet: 1\n Klient: Novák\n Adresa: \n"
                                                        " Zvíře: pes\n rezervace: 02.03.2026 - 04.03.2026\n"
                                                        " Poznámka: "));

    for (const bool expected : {true, false}) {
        const bool wasPresent = fill().cell(2, 2).text.startsWith(QStringLiteral("@ "));
        ASSERT_TRUE(SetBookingPresence(db(), id, !wasPresent));
        const KennelGrid g = fill();
        EXPECT_EQ(g.cell(2, 2).text.startsWith(QStringLiteral("@ ")), expected);
        EXPECT_EQ(g.presentCount(), expected ? 1 : 0);
    }

    ASSERT_TRUE(DeleteKennelBooking(db(), id));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hotelbook WHERE id = :id"), id), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hotelanimal WHERE bookid = :id"), id), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hotelanimal WHERE bookid = :id"), other), 1);
    const auto gone = ReadKennelBooking(db(), id);
    ASSERT_TRUE(gone);
    EXPECT_FALSE(gone->has_value());
}

// The kennel's number is unique, kept while reservations use it, and such a kennel stays.
TEST_F(KennelBookingTest, KennelRulesGuardTheNumberTheReservationsUse) {
    const int k1 = addKennel(QStringLiteral("K1"));
    const int k2 = addKennel(QStringLiteral("K2"));
    const auto problem = [&](const KennelRow& k) {
        const auto saved = SaveKennel(db(), k);
        EXPECT_TRUE(saved);
        return saved ? saved->problem : KennelProblem::None;
    };
    EXPECT_EQ(problem({.number = QStringLiteral("")}), KennelProblem::NoNumber);
    EXPECT_EQ(problem({.number = QStringLiteral("K1")}), KennelProblem::Taken);
    EXPECT_EQ(problem({.id = k2, .number = QStringLiteral("K1")}), KennelProblem::Taken);
    EXPECT_EQ(problem({.id = k1, .number = QStringLiteral("K1"), .category = QStringLiteral("B")}),
              KennelProblem::None);
    EXPECT_EQ(problem({.id = k2, .number = QStringLiteral("K2b")}), KennelProblem::None);
    EXPECT_EQ(problem({.number = QStringLiteral("k1")}), KennelProblem::None) << "numbers are exact texts";
    EXPECT_EQ(KennelProblemText(KennelProblem::Taken), QStringLiteral("Toto číslo již existuje. Použijte jiné!"));

    addBooking(QStringLiteral("K1"), 0, 1);
    auto used = KennelInUse(db(), QStringLiteral("K1"));
    ASSERT_TRUE(used);
    EXPECT_TRUE(*used);
    EXPECT_EQ(problem({.id = k1, .number = QStringLiteral("K7")}), KennelProblem::NumberInUse);
    EXPECT_EQ(problem({.id = k1, .number = QStringLiteral("K1"), .places = 3, .colour = 0x123456,
                       .note = QStringLiteral("u okna")}),
              KennelProblem::None);
    const Rows kennel = rows(QStringLiteral("SELECT cislo, mist, color, pozn FROM kotce WHERE id = :id"), k1);
    ASSERT_EQ(kennel.size(), 1);
    EXPECT_EQ(kennel[0].value(0).toString(), QStringLiteral("K1"));
    EXPECT_EQ(kennel[0].value(1).toInt(), 3);
    EXPECT_EQ(kennel[0].value(2).toInt(), 0x123456);
    EXPECT_EQ(kennel[0].value(3).toString(), QStringLiteral("u okna"));

    EXPECT_EQ(DeleteKennel(db(), k1), KennelDelete::Referenced);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM kotce WHERE id = :id"), k1), 1);
    EXPECT_EQ(DeleteKennel(db(), k2), KennelDelete::Deleted);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM kotce WHERE id = :id"), k2), 0);
}

// The reservation dialog: "max.", its refusals, the insert and the columns a change writes.
TEST_F(KennelBookingTest, AReservationIsSavedOnlyIntoFreeDays) {
    addKennel(QStringLiteral("K1"));
    addBooking(QStringLiteral("K1"), 4, 6);  // the next reservation starts in four days
    const auto freeUntil = KennelFreeUntil(db(), QStringLiteral("K1"), kFirst, 0);
    ASSERT_TRUE(freeUntil);
    EXPECT_EQ(*freeUntil, kFirst.addDays(3));
    const auto none = KennelFreeUntil(db(), QStringLiteral("K1"), kFirst.addDays(7), 0);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->isValid());

    KennelBooking b{.kennel = QStringLiteral("K1"), .colour = 0x80FF80, .client = QStringLiteral("Nová"),
                    .address = QStringLiteral("Brno"), .from = kFirst, .to = kFirst.addDays(4),
                    .note = QStringLiteral("krmit 2x")};
    const struct {
        QString client;
        int toDay;
        BookingProblem problem;
    } refusals[] = {
        {QStringLiteral(""), 3, BookingProblem::NoClient},
        {QStringLiteral("Nová"), -1, BookingProblem::EndBeforeStart},
        {QStringLiteral("Nová"), 4, BookingProblem::NotFree},
    };
    for (const auto& r : refusals) {
        KennelBooking refused = b;
        refused.client = r.client;
        refused.to = kFirst.addDays(r.toDay);
        const auto saved = SaveKennelBooking(db(), refused, *freeUntil);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->problem, r.problem) << r.toDay;
    }
    EXPECT_EQ(BookingProblemText(BookingProblem::NotFree, *freeUntil),
              QStringLiteral("Kotec je volný poze do 05.03.2026!"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hotelbook")), 1);

    b.to = kFirst.addDays(3);
    const auto saved = SaveKennelBooking(db(), b, *freeUntil);
    ASSERT_TRUE(saved && saved->problem == BookingProblem::None && saved->id > 0);
    const Rows row = rows(QStringLiteral("SELECT cislo, mist, color, klient, zvire, adresa, datum1, datum2, pozn, "
                                         "stav FROM hotelbook WHERE id = :id"),
                          saved->id);
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0].value(0).toString(), QStringLiteral("K1"));
    EXPECT_EQ(row[0].value(1).toInt(), 1);
    EXPECT_EQ(row[0].value(2).toInt(), 0x80FF80);
    EXPECT_EQ(row[0].value(3).toString(), QStringLiteral("Nová"));
    EXPECT_EQ(row[0].value(4).toString(), QString());
    EXPECT_EQ(row[0].value(5).toString(), QStringLiteral("Brno"));
    EXPECT_EQ(row[0].value(6).toDate(), kFirst);
    EXPECT_EQ(row[0].value(7).toDate(), kFirst.addDays(3));
    EXPECT_EQ(row[0].value(8).toString(), QStringLiteral("krmit 2x"));
    EXPECT_EQ(row[0].value(9).toInt(), 0);

    // Moved meanwhile at another workstation: a change keeps the kennel and the start.
    addKennel(QStringLiteral("K2"));
    ASSERT_EQ(MoveBooking(db(), saved->id, QStringLiteral("K2"), kFirst.addDays(1), kFirst.addDays(4)),
              BookingWrite::Done);
    KennelBooking change = b;
    change.id = saved->id;
    change.client = QStringLiteral("Změněná");
    change.to = kFirst.addDays(5);
    change.present = true;
    const auto changed = SaveKennelBooking(db(), change, {});
    ASSERT_TRUE(changed && changed->problem == BookingProblem::None);
    const Rows after = rows(QStringLiteral("SELECT cislo, datum1, datum2, klient, stav FROM hotelbook WHERE id = :id"),
                            saved->id);
    EXPECT_EQ(after[0].value(0).toString(), QStringLiteral("K2"));
    EXPECT_EQ(after[0].value(1).toDate(), kFirst.addDays(1));
    EXPECT_EQ(after[0].value(2).toDate(), kFirst.addDays(5));
    EXPECT_EQ(after[0].value(3).toString(), QStringLiteral("Změněná"));
    EXPECT_EQ(after[0].value(4).toInt(), 1);

    // "max." read before another workstation booked the days: the save checks them again.
    addKennel(QStringLiteral("K3"));
    addBooking(QStringLiteral("K3"), 10, 12);
    KennelBooking late = b;
    late.kennel = QStringLiteral("K3");
    late.from = kFirst.addDays(8);
    late.to = kFirst.addDays(11);
    const auto clash = SaveKennelBooking(db(), late, {});
    ASSERT_TRUE(clash);
    EXPECT_EQ(clash->problem, BookingProblem::NotFree);
    EXPECT_EQ(clash->freeUntil, kFirst.addDays(9));

    EXPECT_TRUE(BookingColourRefused(kWhiteColourValue));
    EXPECT_TRUE(BookingColourRefused(kInfoColourValue));
    EXPECT_FALSE(BookingColourRefused(0x80FF80));
}

// The animal dialog's rows: insert, change, the sex, and the refusal of an empty species.
TEST_F(KennelBookingTest, TheAnimalsOfAReservationAreSavedAndRead) {
    addKennel(QStringLiteral("K1"));
    const int booking = addBooking(QStringLiteral("K1"), 0, 2);
    EXPECT_EQ(SaveBookingAnimal(db(), {.bookingId = booking, .species = QStringLiteral(" ")}), 0);
    BookingAnimal a{.bookingId = booking, .species = QStringLiteral("kočka"), .breed = QStringLiteral("perská"),
                    .sex = QStringLiteral("F"), .castrated = true, .name = QStringLiteral("Micka"),
                    .description = QStringLiteral("bílá"), .client = QStringLiteral("Nová"), .present = true};
    const auto id = SaveBookingAnimal(db(), a);
    ASSERT_TRUE(id && *id > 0);
    a.id = *id;
    a.sex = QStringLiteral("M");
    a.present = false;
    a.name = QStringLiteral("Mourek");
    ASSERT_EQ(SaveBookingAnimal(db(), a), *id);
    const auto animals = ReadBookingAnimals(db(), booking);
    ASSERT_TRUE(animals);
    ASSERT_EQ(animals->size(), 1);
    const BookingAnimal& read = animals->first();
    EXPECT_EQ(read.species, QStringLiteral("kočka"));
    EXPECT_EQ(read.breed, QStringLiteral("perská"));
    EXPECT_EQ(read.sex, QStringLiteral("M"));
    EXPECT_TRUE(read.castrated);
    EXPECT_EQ(read.name, QStringLiteral("Mourek"));
    EXPECT_EQ(read.description, QStringLiteral("bílá"));
    EXPECT_EQ(read.client, QStringLiteral("Nová"));
    EXPECT_FALSE(read.present);
    ASSERT_TRUE(DeleteBookingAnimal(db(), *id));
    EXPECT_EQ(ReadBookingAnimals(db(), booking)->size(), 0);
}

// The menu's list: a new kennel through the dialog (keys included), a refused number, a refused
// delete; then the hotel tab's pick gives the kennel's number.
TEST_F(KennelBookingTest, TheKennelListKeepsKennelsAndPicksOne) {
    const int k1 = addKennel(QStringLiteral("K1"), QStringLiteral("A"), 0x00FFFF);
    addBooking(QStringLiteral("K1"), 0, 1);
    AnswerNextModal(ui(), [&](FormDriver& list) {
        EXPECT_EQ(list.form().windowTitle(), QStringLiteral("Seznam kotců"));
        EXPECT_FALSE(list.child<QPushButton>("VybratBtn")->isVisibleTo(&list.form()));
        auto* grid = list.child<QTableWidget>("Grid");
        EXPECT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(grid->item(0, 0)->background().color(), QColor(255, 255, 0));
        // Its reservations keep the number: the dialog does not let it change.
        AnswerNextModal(ui(), [&](FormDriver& d) {
            EXPECT_FALSE(d.child<QLineEdit>("Cislo")->isEnabled());
            d.type("Pozn", "u dveří");
            d.press(Qt::Key_Return);
            EXPECT_TRUE(d.closed());
        });
        list.press("Grid", Qt::Key_Return);
        AnswerNextModal(ui(), [&](FormDriver& d) {
            EXPECT_EQ(d.form().windowTitle(), QStringLiteral("Popis kotce"));
            EXPECT_DOUBLE_EQ(d.child<TFnpNumericEdit>("Mist")->value(), 1);
            d.type("Cislo", "K1");
            d.press(Qt::Key_Return);
            EXPECT_FALSE(d.closed());
            EXPECT_EQ(ui().lastMessage(), QStringLiteral("Toto číslo již existuje. Použijte jiné!"));
            d.type("Cislo", "K0");
            d.type("Kateg", "B");
            d.press(Qt::Key_Return);
            EXPECT_TRUE(d.closed());
        });
        list.click("NBtn");
        EXPECT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->item(grid->currentRow(), 0)->text(), QStringLiteral("K0"));
        grid->setCurrentCell(1, 0);
        list.click("XBtn");
        EXPECT_EQ(ui().lastMessage(), KennelReferencedText());
        list.press(Qt::Key_Escape);
    });
    ASSERT_TRUE(commands.run("miSeznamKotcu", c));
    EXPECT_EQ(value(QStringLiteral("SELECT pozn FROM kotce WHERE id = :id"), k1).toString(), QStringLiteral("u dveří"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM kotce")), 2);

    AnswerNextModal(ui(), [&](FormDriver& list) {
        EXPECT_TRUE(list.child<QPushButton>("VybratBtn")->isVisibleTo(&list.form()));
        list.child<QTableWidget>("Grid")->setCurrentCell(1, 0);
        list.press("Grid", Qt::Key_Return);
        EXPECT_TRUE(list.closed());
    });
    const auto picked = main.registry.open(booking::KennelList, c);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->name, QStringLiteral("K1"));
}

void sendMouse(QWidget* viewport, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// A bar dragged with the left button: the grid holds the mouse from the press to the release,
// wherever the pointer goes meanwhile.
void dragBar(QWidget* viewport, QPoint from, QPoint to) {
    sendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, from + QPoint(6, 0), Qt::NoButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// The calendar from the menu: its grid and summary, a bar dragged to another kennel, the popup's
// presence, a new reservation through its dialog and a delete.
TEST_F(KennelBookingTest, TheCalendarShowsAndMovesReservations) {
    t.clock().set(QDateTime(kFirst, QTime(9, 0)));
    addKennel(QStringLiteral("K1"));
    addKennel(QStringLiteral("K2"));
    const int id = addBooking(QStringLiteral("K1"), 0, 2, QStringLiteral("Novák"));
    addAnimal(id, QStringLiteral("kočka"));

    const auto window = showCalendar({1400, 600});
    TfBookCal& calendar = *window;
    FormDriver d(calendar);
    auto* view = d.child<QTableView>("BookGrid");
    auto* status = d.child<QTableView>("StatusGrid");
    EXPECT_EQ(calendar.windowTitle(), QStringLiteral("Reservační systém"));
    EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), QStringLiteral("02.03.2026"));
    EXPECT_EQ(view->model()->rowCount(), 4);
    EXPECT_EQ(view->columnSpan(2, 2), 3);
    EXPECT_EQ(view->model()->index(2, 2).data().toString(), QStringLiteral("Novák \npes \nPočet : 1"));
    EXPECT_EQ(status->model()->index(0, 2).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(status->model()->index(0, 5).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(status->model()->index(1, 0).data().toString(), QStringLiteral("Stavem:0"));
    EXPECT_EQ(d.child<QLabel>("Label1")->text(), QStringLiteral("kočka: 1"));

    // Without "Povolit přesuny" a drag moves nothing; with it the bar goes to K2 from 8.3.
    QWidget* viewport = view->viewport();
    const auto centre = [&](int column, int row) {
        return view->visualRect(view->model()->index(row, column)).center();
    };
    dragBar(viewport, centre(2, 2), centre(8, 3));
    EXPECT_EQ(value(QStringLiteral("SELECT cislo FROM hotelbook WHERE id = :id"), id).toString(),
              QStringLiteral("K1"));
    d.child<QCheckBox>("PresunyChk")->setChecked(true);
    dragBar(viewport, centre(2, 2), centre(8, 3));
    const Rows moved = rows(QStringLiteral("SELECT cislo, datum1, datum2 FROM hotelbook WHERE id = :id"), id);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0].value(0).toString(), QStringLiteral("K2"));
    EXPECT_EQ(moved[0].value(1).toDate(), QDate(2026, 3, 8));
    EXPECT_EQ(moved[0].value(2).toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(calendar.grid().cell(8, 3).bookingId, id);
    EXPECT_EQ(view->columnSpan(3, 8), 3);

    // The popup of the bar, and presence marked.
    calendar.openPopup({9, 3});
    EXPECT_EQ(calendar.ClickedCell, QPoint(8, 3));
    EXPECT_FALSE(calendar.popup()->findChild<QAction*>("NovaObjednavka")->isVisible());
    EXPECT_TRUE(calendar.popup()->findChild<QAction*>("Pritomen")->isVisible());
    calendar.popup()->findChild<QAction*>("Pritomen")->trigger();
    EXPECT_EQ(value(QStringLiteral("SELECT stav FROM hotelbook WHERE id = :id"), id).toInt(), 1);
    EXPECT_TRUE(view->model()->index(3, 8).data().toString().startsWith(QStringLiteral("@ ")));

    // A new reservation on a free day of K1: its dialog with "max." before the bar in K1.
    addBooking(QStringLiteral("K1"), 6, 7, QStringLiteral("Další"));
    calendar.openPopup({3, 2});
    EXPECT_TRUE(calendar.popup()->findChild<QAction*>("NovaObjednavka")->isVisible());
    AnswerNextModal(ui(), [&](FormDriver& e) {
        EXPECT_EQ(e.form().windowTitle(), QStringLiteral("Objednávka"));
        EXPECT_EQ(e.child<QLabel>("Label2")->text(), QStringLiteral("K1"));
        EXPECT_EQ(e.child<QLineEdit>("datum1")->text(), QStringLiteral("03.03.2026"));
        EXPECT_EQ(e.child<QLabel>("Label5")->text(), QStringLiteral("07.03.2026"));
        EXPECT_FALSE(e.child<QPushButton>("NBtn")->isEnabled());
        e.press(Qt::Key_Return);
        EXPECT_EQ(ui().lastMessage(), QStringLiteral("Zadejte klienta!"));
        e.type("Edit1", "Nová");
        e.type("datum2", "08.03.2026");
        e.press(Qt::Key_Return);
        EXPECT_FALSE(e.closed());
        EXPECT_EQ(ui().lastMessage(), QStringLiteral("Kotec je volný poze do 07.03.2026!"));
        e.type("datum2", "07.03.2026");
        e.press(Qt::Key_Return);
        EXPECT_TRUE(e.closed());
    });
    calendar.popup()->findChild<QAction*>("NovaObjednavka")->trigger();
    const int added = value(QStringLiteral("SELECT id FROM hotelbook WHERE klient = 'Nová'")).toInt();
    ASSERT_GT(added, 0);
    EXPECT_EQ(calendar.grid().cell(3, 2).bookingId, added);

    calendar.openPopup({4, 2});
    ui().answers.push_back(Answer::Yes);
    calendar.popup()->findChild<QAction*>("ZruseniObjednavky")->trigger();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hotelbook WHERE id = :id"), added), 0);
    EXPECT_EQ(calendar.grid().cell(3, 2).bookingId, 0);
    calendar.close();
}

// The cell the user sees at a point of the grid's viewport: the grid's own, or a fixed cell of a
// view lying over it.
QPoint ShownCell(QTableView* grid, QPoint inViewport) {
    const QPoint inGrid = grid->viewport()->mapTo(grid, inViewport);
    QWidget* w = grid->childAt(inGrid);
    while (w && !qobject_cast<QTableView*>(w))
        w = w->parentWidget();
    auto* view = qobject_cast<QTableView*>(w);
    if (!view)
        return {-1, -1};
    const QModelIndex index = view->indexAt(view->viewport()->mapFrom(grid, inGrid));
    return {index.column(), index.row()};
}

// Sixty kennels scrolled to the last kennel and the last day: the kennel numbers and categories
// stay at the left beside their own rows, the dates and weekdays at the top above their own
// columns, and the corner in its place; the day cells are the grid's. So it stays after a refill.
TEST_F(KennelBookingTest, TheFixedCellsStayInPlaceWhileTheGridScrolls) {
    t.clock().set(QDateTime(kFirst, QTime(9, 0)));
    addKennels(60, QStringLiteral("B"));
    const auto window = showCalendar({600, 500});
    TfBookCal& calendar = *window;
    FormDriver d(calendar);
    auto* view = d.child<QTableView>("BookGrid");
    const auto check = [&] {
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        QApplication::processEvents();
        ASSERT_GT(view->verticalScrollBar()->value(), 0);
        ASSERT_GT(view->horizontalScrollBar()->value(), 0);
        const QSize area = view->viewport()->size();
        const QPoint bottomRight(area.width() - 5, area.height() - 5);
        const int lastRow = view->rowAt(bottomRight.y()), lastColumn = view->columnAt(bottomRight.x());
        EXPECT_EQ(lastRow, 61);
        EXPECT_EQ(lastColumn, 22);
        // The middle of the category column and of the weekday row.
        const int category = view->columnWidth(0) + view->columnWidth(1) / 2;
        const int weekday = view->rowHeight(0) + view->rowHeight(1) / 2;
        EXPECT_EQ(ShownCell(view, {5, 5}), QPoint(0, 0));
        EXPECT_EQ(ShownCell(view, {category, weekday}), QPoint(1, 1));
        EXPECT_EQ(ShownCell(view, {5, bottomRight.y()}), QPoint(0, lastRow));
        EXPECT_EQ(ShownCell(view, {category, bottomRight.y()}), QPoint(1, lastRow));
        EXPECT_EQ(ShownCell(view, {bottomRight.x(), 5}), QPoint(lastColumn, 0));
        EXPECT_EQ(ShownCell(view, {bottomRight.x(), weekday}), QPoint(lastColumn, 1));
        EXPECT_EQ(ShownCell(view, bottomRight), QPoint(lastColumn, lastRow));
        EXPECT_EQ(view->model()->index(lastRow, 0).data().toString(), QStringLiteral("K60"));
    };
    check();
    d.click("SpinButton1Up");
    EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), QStringLiteral("03.03.2026"));
    check();
    calendar.close();
}

// Scrolls the calendar's grid so that the cell (column, row) is the first one right of the fixed
// kennel columns and below the fixed date rows.
void ScrollJustPastFixedCells(FormDriver& d, int column, int row) {
    auto* view = d.child<QTableView>("BookGrid");
    const int top = d.child<QTableView>("BookGridFixedRows")->height();
    const int left = d.child<QTableView>("BookGridFixedColumns")->width();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + view->rowViewportPosition(row) -
                                        top);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() +
                                          view->columnViewportPosition(column) - left);
    QApplication::processEvents();
    ASSERT_EQ(view->rowAt(top + 1), row);
    ASSERT_EQ(view->columnAt(left + 1), column);
}

// Sixty kennels scrolled down to K40 and three days across: the date rows, the kennel columns and
// their corner now lie over kennels and days the user cannot see, and below and beside the grid the
// summary ("Volné:", "Stavem:") and the scroll bars lie where the kennels and days past the
// viewport's edges would be. K40's bar dragged onto any of them stays where it was, and a click, a
// double click or a right-click there reaches none of the cells hidden there: neither while the
// grid holds the mouse nor through the view shown there.
TEST_F(KennelBookingTest, NothingOverTheFixedCellsReachesTheCellsHiddenUnderThem) {
    t.clock().set(QDateTime(kFirst, QTime(9, 0)));
    addKennels(60);
    const int id = addBooking(QStringLiteral("K40"), 10, 10);
    const auto window = showCalendar({600, 500});
    TfBookCal& calendar = *window;
    FormDriver d(calendar);
    d.child<QCheckBox>("PresunyChk")->setChecked(true);
    auto* view = d.child<QTableView>("BookGrid");
    auto* status = d.child<QTableView>("StatusGrid");
    QWidget* viewport = view->viewport();
    ScrollJustPastFixedCells(d, 5, 41);
    const int top = d.child<QTableView>("BookGridFixedRows")->height();
    const int left = d.child<QTableView>("BookGridFixedColumns")->width();
    const auto centre = [&](int column, int row) {
        return view->visualRect(view->model()->index(row, column)).center();
    };
    // A point of `widget` in the grid's viewport's coordinates.
    const auto inGrid = [&](QWidget* widget, QPoint at) {
        return viewport->mapFromGlobal(widget->mapToGlobal(at));
    };
    const auto summary = [&](int column, int row) {
        return inGrid(status->viewport(), status->visualRect(status->model()->index(row, column)).center());
    };
    const QPoint bar = centre(12, 41);
    ASSERT_EQ(calendar.grid().cell(12, 41).bookingId, id);

    const struct {
        QPoint at;
        const char* area;
        bool view;  // a view, not a scroll bar, which scrolls when clicked
    } areas[] = {
        {{centre(8, 41).x(), top / 2}, "the date rows", true},
        {{left / 2, centre(8, 45).y()}, "the kennel columns", true},
        {{left / 2, top / 2}, "the corner", true},
        {summary(8, 0), "the free kennels of a day", true},
        {summary(9, 1), "the animals present", true},
        {{left / 2, summary(2, 1).y()}, "\"Stavem:\"", true},
        {inGrid(view->horizontalScrollBar(), view->horizontalScrollBar()->rect().center()),
         "the scroll bar below", false},
        {{inGrid(view->verticalScrollBar(), view->verticalScrollBar()->rect().center()).x(),
          centre(8, 45).y()},
         "the scroll bar beside",
         false},
    };
    for (const auto& a : areas) {
        SCOPED_TRACE(a.area);
        const QPoint global = viewport->mapToGlobal(a.at);
        QWidget* under = calendar.childAt(calendar.mapFromGlobal(global));
        ASSERT_NE(under, nullptr);
        ASSERT_NE(under, viewport);
        if (a.view) {
            const QPoint shown = ShownCell(view, a.at);
            ASSERT_TRUE(shown.x() < 2 || shown.y() < kBookingHeaderRows) << shown.x() << "," << shown.y();
        }
        // The day cell hidden there would take the bar.
        const QModelIndex hidden = view->indexAt(a.at);
        ASSERT_TRUE(hidden.isValid());
        ASSERT_TRUE(CanDropBooking(calendar.grid(), {12, 41},
                                   calendar.grid().spanStart(hidden.column(), hidden.row())))
            << hidden.column() << "," << hidden.row();
        dragBar(viewport, bar, a.at);
        const Rows row = rows(QStringLiteral("SELECT cislo, datum1 FROM hotelbook WHERE id = :id"), id);
        ASSERT_EQ(row.size(), 1);
        EXPECT_EQ(row[0].value(0).toString(), QStringLiteral("K40"));
        EXPECT_EQ(row[0].value(1).toDate(), kFirst.addDays(10));

        const QModelIndex current = view->currentIndex();
        const QPoint scrolled(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
        QList<QWidget*> receivers{viewport};
        if (a.view)
            receivers << under;
        for (QWidget* receiver : receivers) {
            const QPoint at = receiver->mapFromGlobal(global);
            sendMouse(receiver, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            sendMouse(receiver, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
            sendMouse(receiver, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
            sendMouse(receiver, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
            sendMouse(receiver, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
            sendMouse(receiver, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
            QApplication::processEvents();
            EXPECT_FALSE(calendar.popup()->isVisible()) << receiver->objectName().toStdString();
            calendar.popup()->hide();
            EXPECT_EQ(view->currentIndex(), current) << receiver->objectName().toStdString();
            EXPECT_EQ(QPoint(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value()),
                      scrolled)
                << receiver->objectName().toStdString();
        }
    }
    calendar.close();
}

// Runs the event loop for `ms` milliseconds, as the pointer resting there would.
void Rest(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A free day pressed and the mouse dragged into the grid's lower edge, where the grid scrolls on,
// then further down over the summary and let go there: the grid stops with the button.
TEST_F(KennelBookingTest, TheGridStopsScrollingWhenTheButtonComesUpOverTheSummary) {
    t.clock().set(QDateTime(kFirst, QTime(9, 0)));
    addKennels(60);
    const auto window = showCalendar({600, 500});
    TfBookCal& calendar = *window;
    FormDriver d(calendar);
    auto* view = d.child<QTableView>("BookGrid");
    QWidget* viewport = view->viewport();
    QWidget* summary = d.child<QTableView>("StatusGrid")->viewport();
    ScrollJustPastFixedCells(d, 5, 20);
    const int x = view->visualRect(view->model()->index(25, 8)).center().x(), bottom = viewport->height() - 1;
    sendMouse(viewport, QEvent::MouseButtonPress, {x, bottom - 30}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, {x, bottom - 4}, Qt::NoButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, {x + 1, bottom - 3}, Qt::NoButton, Qt::LeftButton);
    const QPoint over = viewport->mapFromGlobal(summary->mapToGlobal(QPoint(summary->width() / 2, 5)));
    sendMouse(viewport, QEvent::MouseMove, over, Qt::NoButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, over, Qt::LeftButton, Qt::NoButton);
    Rest(300);
    const int stopped = view->verticalScrollBar()->value();
    ASSERT_LT(stopped, view->verticalScrollBar()->maximum());
    Rest(400);
    EXPECT_EQ(view->verticalScrollBar()->value(), stopped);
    calendar.close();
}

// The popup of a bar in the scrolled grid: its detail opens where the popup was asked for.
TEST_F(KennelBookingTest, TheDetailOpensWhereThePopupWasAsked) {
    t.clock().set(QDateTime(kFirst, QTime(9, 0)));
    addKennels(60);
    addBooking(QStringLiteral("K40"), 10, 11, QStringLiteral("Novák"));
    const auto window = showCalendar({600, 500});
    TfBookCal& calendar = *window;
    FormDriver d(calendar);
    auto* view = d.child<QTableView>("BookGrid");
    ScrollJustPastFixedCells(d, 5, 40);
    const QPoint at = view->visualRect(view->model()->index(41, 12)).center();
    sendMouse(view->viewport(), QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(calendar.ClickedCell, QPoint(12, 41));
    calendar.popup()->hide();

    std::optional<QRect> detail;
    ui().modalRuns.push_back([&](QDialog& dialog) {
        detail = QRect(dialog.pos(), dialog.size());
        return int(QDialog::Rejected);
    });
    calendar.popup()->findChild<QAction*>("ZobrazitDetail")->trigger();
    ASSERT_TRUE(detail);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(detail->topLeft(),
              FormMessagePosition(view->viewport()->mapToGlobal(at), detail->size(), screen));
    calendar.close();
}

// A grid wider than its window scrolled across, to the middle and to the last day: the free counts
// and the dates of the summary stay under the days of the grid above them, "Volné:" and
// "Stavem:" at the left.
TEST_F(KennelBookingTest, TheSummaryStaysUnderItsDaysWhileTheGridScrolls) {
    t.clock().set(QDateTime(kFirst, QTime(9, 0)));
    addKennels(30);
    for (int day = 0; day < kBookingDays; ++day)
        for (int k = 1; k <= day % 5; ++k)
            addBooking(QStringLiteral("K%1").arg(k, 2, 10, QLatin1Char('0')), day, day);
    const auto window = showCalendar({700, 500});
    TfBookCal& calendar = *window;
    FormDriver d(calendar);
    auto* view = d.child<QTableView>("BookGrid");
    auto* status = d.child<QTableView>("StatusGrid");
    QScrollBar* across = view->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0);
    for (const int value : {across->maximum() / 2, across->maximum()}) {
        SCOPED_TRACE(value);
        across->setValue(value);
        QApplication::processEvents();
        const int left = d.child<QTableView>("BookGridFixedColumns")->width();
        int checked = 0;
        for (int column = 2; column < kBookingColumns; ++column) {
            const QRect day = view->visualRect(view->model()->index(0, column));
            if (day.left() < left || day.right() >= view->viewport()->width())
                continue;
            SCOPED_TRACE(column);
            ++checked;
            const QPoint global = view->viewport()->mapToGlobal(day.center());
            const QPoint under = status->viewport()->mapFromGlobal(global);
            const QRect count = status->visualRect(status->model()->index(0, column));
            EXPECT_EQ(ShownCell(status, {under.x(), count.center().y()}), QPoint(column, 0));
            EXPECT_EQ(status->viewport()->mapToGlobal(count.topLeft()).x(),
                      view->viewport()->mapToGlobal(day.topLeft()).x());
            EXPECT_EQ(status->model()->index(0, column).data().toString(),
                      QString::number(calendar.grid().freeCounts()[column - 2]));
        }
        EXPECT_GE(checked, 5);
        for (int row : {0, 1})
            EXPECT_EQ(ShownCell(status, {3, status->visualRect(status->model()->index(row, 2)).center().y()}),
                      QPoint(0, row));
    }
    calendar.close();
}

// At the program's font and at a larger one, the kennel numbers (four characters), the categories,
// the dates "dd.mm." and weekdays, and "Volné:" and "Stavem:" with the count each fit their cells
// whole: none of them is cut to "…" by the grid.
TEST_F(KennelBookingTest, TheFixedCellsHoldTheirTextsAtAnyFont) {
    const QFont programFont = QApplication::font();
    struct FontBack {
        QFont font;
        ~FontBack() { QApplication::setFont(font); }
    } back{programFont};
    t.clock().set(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    for (const QString& number : {QStringLiteral("K1"), QStringLiteral("K40"), QStringLiteral("8888")})
        addKennel(number, QStringLiteral("B"));
    for (int k = 1; k <= 12; ++k)
        addKennel(QStringLiteral("W%1").arg(k), QStringLiteral("A"));
    // Twelve reservations present on the first shown day: "Stavem:12".
    for (int k = 1; k <= 12; ++k)
        addBooking(QStringLiteral("W%1").arg(k), kFirst.daysTo(QDate(2026, 12, 12)),
                   kFirst.daysTo(QDate(2026, 12, 14)), QStringLiteral("Novák"), true);
    QFont larger = programFont;
    larger.setPointSizeF(programFont.pointSizeF() * 1.6);
    for (const QFont& font : {programFont, larger}) {
        SCOPED_TRACE(font.pointSizeF());
        QApplication::setFont(font);
        const auto window = showCalendar({900, 600});
        TfBookCal& calendar = *window;
        FormDriver d(calendar);
        auto* view = d.child<QTableView>("BookGrid");
        auto* status = d.child<QTableView>("StatusGrid");
        ASSERT_EQ(view->model()->index(0, 21).data().toString(), QStringLiteral("31.12."));
        // What the grid's delegate needs to paint the cell's text whole, within the painted cell.
        const auto fits = [](QTableView* grid, int row, int column) {
            const QModelIndex index = grid->model()->index(row, column);
            QStyleOptionViewItem option;
            option.initFrom(grid);
            option.widget = grid;
            const QSize needed = grid->itemDelegateForIndex(index)->sizeHint(option, index);
            const QRect cell = grid->visualRect(index);  // as painted, without the grid's line
            EXPECT_LE(needed.width(), cell.width())
                << index.data().toString().toStdString() << " at " << column << "," << row;
            EXPECT_LE(needed.height(), cell.height())
                << index.data().toString().toStdString() << " at " << column << "," << row;
        };
        for (int row = 0; row < view->model()->rowCount(); ++row)
            for (int column = 0; column < kBookingColumns; ++column)
                if (row < kBookingHeaderRows || column < 2)
                    fits(view, row, column);
        for (int row : {0, 1}) {
            fits(status, row, 0);
            for (int column = 2; column < kBookingColumns; ++column)
                fits(status, row, column);
        }
        calendar.close();
    }
}

// The days of a page's fixed date row and the kennels of its fixed column.
QStringList PageTexts(const ReportPage& page, const QString& name) {
    QStringList texts;
    for (const ReportElement& e : page.elements)
        if (e.name == name)
            texts << e.text;
    return texts;
}

// Sixty kennels with reservations over a month print on A4 over two pages across (16 and 5 days)
// and two down (44 and 16 kennels), across first; every page repeats the dates and weekdays of its
// days and the numbers and categories of its kennels under the caption with the shown period and
// the page's number of all pages. A bar cut by a page edge shows its text on both pages. "Tisk"
// previews these pages.
TEST_F(KennelBookingTest, ThePrintRunsOverPagesEachWithTheFixedCells) {
    t.clock().set(QDateTime(kFirst, QTime(9, 0)));
    QStringList kennels;
    for (int k = 1; k <= 60; ++k) {
        kennels << QStringLiteral("K%1").arg(k, 2, 10, QLatin1Char('0'));
        addKennel(kennels.last(), QStringLiteral("B"));
        addBooking(kennels.last(), -10 + k % 7, k % 7 + 3 * (k % 5), QStringLiteral("Klient %1").arg(k));
    }
    addBooking(QStringLiteral("K02"), 14, 19, QStringLiteral("Přes okraj"));
    const KennelGrid grid = fill();
    const ReportDocument doc = KennelCalendarPages(grid);

    ASSERT_EQ(doc.pageCount(), 4);
    QStringList days, weekdays;
    for (int c = 2; c < kBookingColumns; ++c) {
        days << grid.cell(c, 0).text;
        weekdays << grid.cell(c, 1).text;
    }
    const struct {
        int firstDay, dayCount, firstKennel, kennelCount;
    } pages[] = {{0, 16, 0, 44}, {16, 5, 0, 44}, {0, 16, 44, 16}, {16, 5, 44, 16}};
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        const ReportPage& page = doc.pages[p];
        EXPECT_EQ(PageTexts(page, "datum"), days.mid(pages[p].firstDay, pages[p].dayCount));
        EXPECT_EQ(PageTexts(page, "den"), weekdays.mid(pages[p].firstDay, pages[p].dayCount));
        EXPECT_EQ(PageTexts(page, "cislo"), kennels.mid(pages[p].firstKennel, pages[p].kennelCount));
        EXPECT_EQ(PageTexts(page, "kateg"), QStringList(pages[p].kennelCount, QStringLiteral("B")));
        ASSERT_GE(page.bands.size(), 2);
        EXPECT_EQ(page.bands[0].kind, ReportBandKind::PageHeader);
        EXPECT_EQ(page.bands[1].kind, ReportBandKind::ColumnHeader);
        EXPECT_TRUE(page.texts().contains(QStringLiteral("Reservační systém 02.03.2026 - 22.03.2026")));
        EXPECT_TRUE(page.texts().contains(QStringLiteral("Strana %1/4").arg(p + 1)));
    }
    for (int p : {0, 1})
        EXPECT_TRUE(
            PageTexts(doc.pages[p], "rezervace").contains(QStringLiteral("Přes okraj \npes \nPočet : 1")))
            << p;

    TfBookCal calendar(c);
    calendar.FormShow();
    FormDriver d(calendar);
    std::optional<ReportDocument> shown;
    ui().modalRuns.push_back([&](QDialog& dialog) {
        if (auto* preview = qobject_cast<TPrevForm*>(&dialog))
            shown = preview->document();
        return int(QDialog::Rejected);
    });
    d.click("TiskBtn");
    ASSERT_TRUE(shown);
    EXPECT_GE(shown->pageCount(), 4);
    for (int p = 0; p < shown->pageCount(); ++p) {
        const ReportPage& page = shown->pages[p];
        EXPECT_TRUE(page.texts().contains(QStringLiteral("Strana %1/%2").arg(p + 1).arg(shown->pageCount())));
        EXPECT_EQ(PageTexts(page, "datum").size(), PageTexts(page, "den").size());
        EXPECT_FALSE(PageTexts(page, "datum").isEmpty());
        EXPECT_FALSE(PageTexts(page, "cislo").isEmpty());
    }
}

// The reservation dialog of a saved reservation keeps its animals through the animal dialog.
TEST_F(KennelBookingTest, TheReservationDialogKeepsItsAnimals) {
    addKennel(QStringLiteral("K1"));
    const int id = addBooking(QStringLiteral("K1"), 0, 2, QStringLiteral("Novák"));
    AnswerNextModal(ui(), [&](FormDriver& e) {
        EXPECT_EQ(e.child<QLineEdit>("Edit1")->text(), QStringLiteral("Novák"));
        EXPECT_TRUE(e.child<QPushButton>("NBtn")->isEnabled());
        EXPECT_FALSE(e.child<QPushButton>("OBtn")->isEnabled());
        AnswerNextModal(ui(), [&](FormDriver& a) {
            EXPECT_EQ(a.form().windowTitle(), QStringLiteral("Zvíře"));
            a.press(Qt::Key_Return);
            EXPECT_EQ(ui().lastMessage(), QStringLiteral("Zadejte druh zvířete!"));
            a.child<QComboBox>("Druh")->setCurrentIndex(3);
            a.type("Jmeno", "Micka");
            a.child<QRadioButton>("FemaleRadio")->setChecked(true);
            a.press(Qt::Key_Return);
            EXPECT_TRUE(a.closed());
        });
        e.click("NBtn");
        auto* grid = e.child<QTableWidget>("AnimalGrid");
        ASSERT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("kočka"));
        EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("F"));
        EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("N"));
        EXPECT_TRUE(e.child<QPushButton>("XBtn")->isEnabled());
        e.type("Edit4", "krmit 2x");
        e.press(Qt::Key_Return);
        EXPECT_TRUE(e.closed());
    });
    KennelBooking row;
    row.id = id;
    EXPECT_EQ(TfBookEdit::run(c, nullptr, row), id);
    EXPECT_EQ(value(QStringLiteral("SELECT pjmeno FROM hotelanimal WHERE bookid = :id"), id).toString(),
              QStringLiteral("Micka"));
    EXPECT_EQ(value(QStringLiteral("SELECT pozn FROM hotelbook WHERE id = :id"), id).toString(),
              QStringLiteral("krmit 2x"));
}

}  // namespace
}  // namespace karmo
