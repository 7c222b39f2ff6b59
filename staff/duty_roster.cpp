/*
 * Reads, edits, saves and sums up duties and their categories. A duty is two intervals, t1 to t2
 * and t3 to t4, kept as full timestamps, so an end at midnight belongs to the next day; a category
 * holds minutes of a day and becomes timestamps when stored or laid on a date. The reads return
 * nothing on failure, which differs from an empty list. StepDutyTime keeps an edited duty in
 * order, and SaveDutyDay normalises it before replacing the stored one.
 */
#include "staff/duty_roster.h"

#include <algorithm>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// Category times are stored as timestamps on this one day, so 24:00 is the 00:00 of 2 January
// 2000.
const QDate kCategoryDay(2000, 1, 1);

// Negative when the end lies before the start; leftover seconds are dropped, and a missing time
// makes the interval 0.
int MinutesBetween(const QDateTime& from, const QDateTime& to) {
    if (!from.isValid() || !to.isValid())
        return 0;
    return int(from.secsTo(to) / 60);
}

// Expects no negative number, which its callers see to. 605 gives "10:05" and 1440 gives "24:00".
QString MinutesText(int minutes) {
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Rows and their columns as every read of the duties selects them.
const QString kDutyColumns = QStringLiteral(
    "s.userid, s.den, s.prichod1, s.odchod1, s.prichod2, s.odchod2, s.tarif1, s.tarif2, s.zamek");

DutyRow DutyRowOf(const Row& r, bool withUser) {
    DutyRow d;
    d.userId = r.value(QStringLiteral("userid")).toInt();
    d.day = r.value(QStringLiteral("den")).toDateTime().date();
    d.times = {
        r.value(QStringLiteral("prichod1")).toDateTime(), r.value(QStringLiteral("odchod1")).toDateTime(),
        r.value(QStringLiteral("prichod2")).toDateTime(), r.value(QStringLiteral("odchod2")).toDateTime()};
    // A time left empty counts as the day's 00:00.
    for (QDateTime* t : {&d.times.t1, &d.times.t2, &d.times.t3, &d.times.t4})
        if (!t->isValid())
            *t = DayStart(d.day);
    d.category = r.value(QStringLiteral("tarif1")).toInt();
    d.category2 = r.value(QStringLiteral("tarif2")).toInt();
    d.lock = r.value(QStringLiteral("zamek")).toInt();
    // Without the join to users the query has no such columns, and the name and the percentage
    // keep DutyRow's defaults.
    if (withUser) {
        d.userName = r.value(QStringLiteral("jmeno")).toString();
        d.wagePercent = WagePercentOf(r.value(QStringLiteral("koefmzdy")));
    }
    return d;
}

std::optional<QList<DutyRow>> ReadDuties(Database& db, const Sql& sql, bool withUser) {
    QList<DutyRow> rows;
    if (!db.forEachRow(sql, [&](const Row& r) {
            rows << DutyRowOf(r, withUser);
            return true;
        }))
        return std::nullopt;
    return rows;
}

}  // namespace

QDateTime DayStart(const QDate& day) {
    return QDateTime(day, QTime(0, 0));
}

DutyTimes DutyOnDay(const QDate& day, int m1, int m2, int m3, int m4) {
    const QDateTime start = DayStart(day);
    // The minutes count as elapsed time from the day's 00:00: on a day of 24 hours, 1440 gives the
    // next day's 00:00, which DutyTimeText writes as 24:00.
    return {start.addSecs(m1 * 60), start.addSecs(m2 * 60), start.addSecs(m3 * 60), start.addSecs(m4 * 60)};
}

QString DutyLength(const DutyTimes& t) {
    // The intervals are added before the floor at 0, so a reversed one takes time from the other.
    // 08:00 to 12:00 and 12:30 to 16:30 give 240 + 240 = 480, "08:00".
    return MinutesText(std::max(0, MinutesBetween(t.t1, t.t2) + MinutesBetween(t.t3, t.t4)));
}

double DutyHours(const DutyTimes& t) {
    const int minutes = std::max(0, MinutesBetween(t.t1, t.t2) + MinutesBetween(t.t3, t.t4));
    return minutes / 60 + (minutes % 60) / 60.0;
}

int TimelineOffset(const QDateTime& time, const QDate& day) {
    // An invalid time or one of another date, earlier or later, goes to the right edge; this puts
    // the midnight that ends the day at 24:00.
    if (!time.isValid() || time.date() != day)
        return kDutyLinePixels;
    // 0.4 pixel a minute, the fraction dropped: 2 minutes give 0 pixels, 3 minutes 1.
    return 24 * time.time().hour() + (2 * time.time().minute()) / 5;
}

DutyBar DutyBarOf(const QDateTime& from, const QDateTime& to, const QDate& day) {
    const int a = TimelineOffset(from, day);
    // 22:00 to the next 00:00 gives offset 528 and width 576 - 528 = 48. A start on another date
    // with an end on this day gives a negative width, which TDutyLine hides.
    return {a, TimelineOffset(to, day) - a};
}

QString DutyTimeText(const QDateTime& time, const QDate& day) {
    if (time.isValid() && time.date() != day && time == DayStart(day.addDays(1)))
        return QStringLiteral("24:00");
    return time.time().toString(QStringLiteral("HH:mm"));
}

// ---- Categories -------------------------------------------------------------------------------

QDateTime CategoryTimestamp(int minutes) {
    return DayStart(kCategoryDay).addSecs(std::clamp(minutes, 0, kMinutesPerDay) * 60);
}

int CategoryMinutes(const QDateTime& stored) {
    if (!stored.isValid())
        return 0;
    // A timestamp off the category day is cut to its limits: an earlier date gives 0, a later one
    // 1440.
    return std::clamp(MinutesBetween(DayStart(kCategoryDay), stored), 0, kMinutesPerDay);
}

std::optional<int> CategoryFieldMinutes(const QString& text, bool allow24) {
    // QTime holds no hour 24, so this text has to be caught before parsing. Seconds typed in the
    // field are dropped below.
    if (allow24 && text.trimmed() == QLatin1String("24:00"))
        return kMinutesPerDay;
    const QTime time = TimeFromText(text);
    if (!time.isValid())
        return std::nullopt;
    return time.hour() * 60 + time.minute();
}

QString CategoryFieldText(int minutes) {
    return MinutesText(std::clamp(minutes, 0, kMinutesPerDay));
}

std::optional<QList<DutyCategory>> ReadDutyCategories(Database& db) {
    QList<DutyCategory> categories;
    if (!db.forEachRow(
            Sql("SELECT poradi, nazev, barva, tarif, zacina, pauza, popauze, konec, dny FROM sluzbykat "
                "WHERE poradi BETWEEN 1 AND 10 ORDER BY poradi"),
            [&](const Row& r) {
                DutyCategory c;
                c.number = r.value(0).toInt();
                c.name = r.value(1).toString();
                c.colour = r.value(2).toInt();
                c.tariff = r.value(3).toDouble();
                c.start = CategoryMinutes(r.value(4).toDateTime());
                c.pause = CategoryMinutes(r.value(5).toDateTime());
                c.pauseEnd = CategoryMinutes(r.value(6).toDateTime());
                c.end = CategoryMinutes(r.value(7).toDateTime());
                c.days = r.value(8).toInt();
                categories << c;
                return true;
            }))
        return std::nullopt;
    return categories;
}

bool SaveDutyCategories(Session& s, const QList<DutyCategory>& categories) {
    return s.db.transaction([&] {
        // The delete and the inserts share one transaction, and a false from any step gives up the
        // whole unit, so the table is not left half filled.
        if (!s.db.execute(Sql("DELETE FROM sluzbykat")))
            return false;
        int number = 0;
        for (const DutyCategory& c : categories) {
            // The number comes from the position in the list, not from c.number. The caller must
            // pass all rows in order, because duties refer to a category by this number. Names are
            // cut to 15 characters.
            ++number;
            if (!s.db.execute(
                    Sql("INSERT INTO sluzbykat (poradi, nazev, barva, tarif, zacina, pauza, popauze, konec, "
                        "dny) VALUES (:poradi, :nazev, :barva, :tarif, :zacina, :pauza, :popauze, :konec, "
                        ":dny)")
                        .bind("poradi", number)
                        .bind("nazev", c.name.left(15))
                        .bind("barva", c.colour)
                        .bind("tarif", c.tariff)
                        .bind("zacina", CategoryTimestamp(c.start))
                        .bind("pauza", CategoryTimestamp(c.pause))
                        .bind("popauze", CategoryTimestamp(c.pauseEnd))
                        .bind("konec", CategoryTimestamp(c.end))
                        .bind("dny", c.days)))
                return false;
        }
        return true;
    });
}

DutyCategoryTable DutyCategoryTable::of(const QList<DutyCategory>& categories) {
    DutyCategoryTable table;
    // Numbers out of range are dropped, and of two equal numbers the later one stays. Slot 0
    // remains empty.
    for (const DutyCategory& c : categories)
        if (c.number >= 1 && c.number <= kDutyCategoryCount)
            table.byNumber[c.number] = c;
    return table;
}

const DutyCategory* DutyCategoryTable::find(int number) const {
    if (number < 1 || number > kDutyCategoryCount || !byNumber[number])
        return nullptr;
    // Points into the table itself, so it holds only while the table lives and is not reassigned.
    return &*byNumber[number];
}

double DutyCategoryTable::tariff(int number) const {
    const DutyCategory* c = find(number);
    return c ? c->tariff : 0;
}

DutyTimes CategoryTimesOn(const DutyCategory& c, const QDate& day) {
    return DutyOnDay(day, c.start, c.pause, c.pauseEnd, c.end);
}

// ---- Editing a day ----------------------------------------------------------------------------

bool DutyInOrder(const DutyTimes& t) {
    return t.t1 <= t.t2 && t.t2 <= t.t3 && t.t3 <= t.t4;
}

// Expects the other three times in order; the changed one then gives way and they stay. With
// 08:00, 12:00, 12:30 and 16:30, moving the second to 13:00 meets t3 < t2 and sets it back to
// 12:30, while moving the first to 13:00 stops it at 12:00.
DutyTimes ApplyDutyOrder(DutyTimes t, int changed) {
    if (t.t2 < t.t1) {
        if (changed == 1)
            t.t1 = t.t2;
        else
            t.t2 = t.t1;
    }
    if (t.t4 < t.t3) {
        if (changed == 3)
            t.t3 = t.t4;
        else
            t.t4 = t.t3;
    }
    if (t.t3 < t.t2) {
        if (changed == 3)
            t.t3 = t.t2;
        else
            t.t2 = t.t3;
    }
    return t;
}

DutyTimes StepDutyTime(DutyTimes t, int field, bool up, bool minutes, const QDate& day) {
    QDateTime* times[] = {&t.t1, &t.t2, &t.t3, &t.t4};
    if (field < 1 || field > 4)
        return t;
    QDateTime& time = *times[field - 1];
    time = time.addSecs((minutes ? 60 : 3600) * (up ? 1 : -1));
    const QDateTime start = DayStart(day);
    // These limits keep the outer moves near the day; the remaining moves are bounded by the
    // neighbouring times in ApplyDutyOrder. An hour up from 23:30 gives 00:30, which is cut to
    // 24:00 in field 4 and to 23:59 in field 3, where t4 may hold it back further.
    if (field == 1 && !up && time < start)
        time = start;
    if (field == 3 && up && time > start.addSecs((kMinutesPerDay - 1) * 60))
        time = start.addSecs((kMinutesPerDay - 1) * 60);
    if (field == 4 && up && time > DayStart(day.addDays(1)))
        time = DayStart(day.addDays(1));
    return ApplyDutyOrder(t, field);
}

DutyTimes NormaliseDutyForSave(DutyTimes t, const QDate& day) {
    const QDateTime start = DayStart(day);
    // This has to come first: when both intervals are empty, the step below then copies 00:00 and
    // the duty comes out as DutyIsEmpty expects.
    if (t.t1 == t.t2)
        t.t1 = t.t2 = start;
    // A single interval is stored as the second one: 08:00 to 16:00 followed by 16:00 to 16:00
    // becomes 00:00 to 00:00 and 08:00 to 16:00.
    if (t.t3 == t.t4) {
        t.t3 = t.t1;
        t.t4 = t.t2;
        t.t1 = t.t2 = start;
    }
    return t;
}

bool DutyIsEmpty(const DutyTimes& t, const QDate& day) {
    const QDateTime start = DayStart(day);
    return t.t1 == start && t.t2 == start && t.t3 == start && t.t4 == start;
}

// ---- Stored duties ----------------------------------------------------------------------------

std::optional<QList<DutyStaff>> ReadDutyStaff(Database& db) {
    QList<DutyStaff> staff;
    if (!db.forEachRow(
            Sql("SELECT jmeno, id, koefmzdy FROM users WHERE aktivni = 1 ORDER BY jmeno, id"),
            [&](const Row& r) {
                staff << DutyStaff{r.value(1).toInt(), r.value(0).toString(), WagePercentOf(r.value(2))};
                return true;
            }))
        return std::nullopt;
    return staff;
}

std::optional<QList<DutyRow>> ReadMonthDuties(Database& db, int userId, int year, int month) {
    // The upper bound is the first day of the next month and is left out of the range, so the
    // month's length does not matter and December runs over into January.
    const QDate first(year, month, 1);
    return ReadDuties(
        db,
        Sql("SELECT " + kDutyColumns +
            " FROM sluzby s WHERE s.userid = :u AND s.den >= :od AND s.den < :do ORDER BY s.den")
            .bind("u", userId)
            .bind("od", DayStart(first))
            .bind("do", DayStart(first.addMonths(1))),
        false);
}

std::optional<std::optional<DutyRow>> ReadDayDuty(Database& db, int userId, const QDate& day) {
    const auto rows = ReadDuties(
        db,
        Sql("SELECT " + kDutyColumns + " FROM sluzby s WHERE s.userid = :u AND s.den >= :od AND s.den < :do")
            .bind("u", userId)
            .bind("od", DayStart(day))
            .bind("do", DayStart(day.addDays(1))),
        false);
    if (!rows)
        return std::nullopt;
    // The outer value is set and the inner one empty: the read worked and there is no duty. A
    // plain nullopt would mean that the read failed.
    if (rows->isEmpty())
        return std::optional<DutyRow>();
    return std::optional<DutyRow>(rows->first());
}

std::optional<QList<DutyRow>> ReadDayDuties(Database& db, const QDate& day) {
    // The inner join leaves out duties whose user is not in users; those of inactive users stay,
    // unlike in ReadDutyStaff.
    return ReadDuties(db,
                      Sql("SELECT " + kDutyColumns +
                          ", u.jmeno, u.koefmzdy FROM sluzby s JOIN users u ON u.id = s.userid "
                          "WHERE s.den >= :od AND s.den < :do ORDER BY u.jmeno, s.userid")
                          .bind("od", DayStart(day))
                          .bind("do", DayStart(day.addDays(1))),
                      true);
}

std::optional<QList<DutyRow>> ReadMonthAllDuties(Database& db, int year, int month) {
    const QDate first(year, month, 1);
    return ReadDuties(db,
                      Sql("SELECT " + kDutyColumns +
                          ", u.jmeno, u.koefmzdy FROM sluzby s JOIN users u ON u.id = s.userid "
                          "WHERE s.den >= :od AND s.den < :do ORDER BY s.den, u.jmeno, s.userid")
                          .bind("od", DayStart(first))
                          .bind("do", DayStart(first.addMonths(1))),
                      true);
}

bool MonthLocked(const QList<DutyRow>& rows) {
    return std::any_of(rows.begin(), rows.end(), [](const DutyRow& r) { return r.lock == 1; });
}

DutySave SaveDutyDay(Session& s, int userId, const QDate& day, const DutyTimes& edited, int category) {
    const DutyTimes times = NormaliseDutyForSave(edited, day);
    const QDate first(day.year(), day.month(), 1);
    bool locked = false;
    const bool ok = s.db.transaction([&] {
        // The unit can run more than once, so the finding of an earlier run must not survive into
        // this one.
        locked = false;
        // Two workstations saving one person's day take turns: the later one waits here, then
        // runs again and replaces the earlier duty.
        if (!s.db.select(Sql("SELECT id FROM users WHERE id = :u WITH LOCK").bind("u", userId)))
            return false;
        // The month may have been locked since it was loaded; the rows locked here cannot be
        // locked by another workstation before this unit ends.
        const auto month = s.db.select(Sql("SELECT zamek FROM sluzby WHERE userid = :u AND den >= :od AND "
                                           "den < :do WITH LOCK")
                                           .bind("u", userId)
                                           .bind("od", DayStart(first))
                                           .bind("do", DayStart(first.addMonths(1))));
        if (!month)
            return false;
        for (const Row& r : *month)
            if (r.value(0).toInt() == 1)
                locked = true;
        // Gives the same false as a database error; the flag outside the unit tells the two apart.
        if (locked)
            return false;
        if (!s.db.execute(Sql("DELETE FROM sluzby WHERE userid = :u AND den >= :od AND den < :do")
                              .bind("u", userId)
                              .bind("od", DayStart(day))
                              .bind("do", DayStart(day.addDays(1)))))
            return false;
        // An emptied duty is stored as no row, so the delete above was the whole save.
        if (DutyIsEmpty(times, day))
            return true;
        return s.db
            .execute(
                Sql("INSERT INTO sluzby (userid, den, prichod1, odchod1, prichod2, odchod2, tarif1, zamek) "
                    "VALUES (:u, :den, :p1, :o1, :p2, :o2, :tarif, 0)")
                    .bind("u", userId)
                    .bind("den", DayStart(day))
                    .bind("p1", times.t1)
                    .bind("o1", times.t2)
                    .bind("p2", times.t3)
                    .bind("o2", times.t4)
                    .bind("tarif", category))
            .has_value();
    });
    if (locked)
        return DutySave::Locked;
    return ok ? DutySave::Saved : DutySave::Failed;
}

bool SetMonthLock(Session& s, int year, int month, bool locked) {
    const QDate first(year, month, 1);
    // Marks the month's rows of all users. The lock lives in the duty rows, so a month without
    // duties has nothing to mark.
    return s.db
        .execute(Sql("UPDATE sluzby SET zamek = :z WHERE den >= :od AND den < :do")
                     .bind("z", locked ? 1 : 0)
                     .bind("od", DayStart(first))
                     .bind("do", DayStart(first.addMonths(1))))
        .has_value();
}

// ---- Sums -------------------------------------------------------------------------------------

void DutyHourSums::add(const DutyRow& row) {
    const double hours = DutyHours(row.times);
    total += hours;
    // An unknown category goes to slot 0: its hours are in the total, but WageEstimate starts at
    // slot 1 and counts no money for them.
    const int c = row.category >= 1 && row.category <= kDutyCategoryCount ? row.category : 0;
    byCategory[c] += hours;
}

double WageEstimate(const DutyHourSums& hours, const DutyCategoryTable& categories, int percent) {
    double wage = 0;
    for (int c = 1; c <= kDutyCategoryCount; ++c)
        wage += hours.byCategory[c] * categories.tariff(c) * percent / 100.0;
    return wage;
}

double DutyWage(const DutyRow& row, const DutyCategoryTable& categories) {
    // Both intervals are paid by the first category, and wagePercent needs a row read together
    // with its user. 8 hours at tariff 100 and 120 percent give 960.
    return DutyHours(row.times) * categories.tariff(row.category) * row.wagePercent / 100.0;
}

int DutySecondCategory(const DutyRow& row) {
    // A second category out of range, including the 0 read from NULL, falls back to the first.
    return row.category2 >= 1 && row.category2 <= kDutyCategoryCount ? row.category2 : row.category;
}

DutyBar ReportBarA(const DutyRow& row) {
    // Measured on the date of the interval's own start, not on row.day, so a start is placed by
    // its clock time and a part after midnight is cut off.
    return DutyBarOf(row.times.t1, row.times.t2, row.times.t1.date());
}

DutyBar ReportBarB(const DutyRow& row) {
    return DutyBarOf(row.times.t3, row.times.t4, row.times.t3.date());
}

double DutyReportMoney(const DutyRow& row, const DutyCategoryTable& categories) {
    // 24 pixels make an hour, so 08:00 to 12:30 is (300 - 192) / 24.0 = 4.5 hours. Each interval
    // has its own category here, and the wage percentage is not applied.
    return categories.tariff(row.category) * ReportBarA(row).width / 24.0 +
           categories.tariff(DutySecondCategory(row)) * ReportBarB(row).width / 24.0;
}

int WagePercentOf(const QVariant& koefmzdy) {
    // A missing percentage means the full tariff; text that is no number gives 0 below.
    if (koefmzdy.isNull() || koefmzdy.toString().trimmed().isEmpty())
        return 100;
    return koefmzdy.toInt();
}

QString DutyHoursTotalText(double hours) {
    return FormatFixed(6, 2, hours).trimmed();
}

QString DutyMoneyText(double money) {
    return FormatFixed(8, 2, money).trimmed();
}

QString DutyHoursText(double hours) {
    return FloatToSqlText(hours);
}

}  // namespace karmo
