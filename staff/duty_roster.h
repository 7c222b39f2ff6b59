#pragma once

// The duty roster: the ten duty categories with their colours, tariffs and default times, each
// staff member's duties of a month (at most one a day, of up to two intervals), the month lock and
// the wage estimates. Shared by the roster window, the day overview and the roster reports. No
// widgets here.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace karmo {

class Database;
class Session;

inline constexpr int kDutyCategoryCount = 10;
// A duty line shows 24 hours on 576 pixels: 24 pixels an hour, one pixel for 2.5 minutes.
inline constexpr int kDutyLinePixels = 576;
inline constexpr int kMinutesPerDay = 24 * 60;

// The four times of a duty: the first interval t1..t2 (prichod1, odchod1) and the second t3..t4
// (prichod2, odchod2). The end of the day is the next day's 00:00.
struct DutyTimes {
    QDateTime t1, t2, t3, t4;
    bool operator==(const DutyTimes&) const = default;
};

// 00:00 of the day.
QDateTime DayStart(const QDate& day);
// A duty of four times given as minutes from the day's 00:00 (1440 = 24:00).
DutyTimes DutyOnDay(const QDate& day, int m1, int m2, int m3, int m4);

// The length of the duty, (t2 - t1) + (t4 - t3) in whole minutes, as "hh:mm" ("24:00" for a
// whole day).
QString DutyLength(const DutyTimes& times);
// Its hour count: hh + mm / 60 of DutyLength.
double DutyHours(const DutyTimes& times);
// The pixel of a time on the day's line: 24 h + trunc(0.4 m); a time on another day counts as
// 24:00 (576).
int TimelineOffset(const QDateTime& time, const QDate& day);

// A bar on a duty line, in pixels from the line's left end.
struct DutyBar {
    int offset = 0;
    int width = 0;
    bool operator==(const DutyBar&) const = default;
};
DutyBar DutyBarOf(const QDateTime& from, const QDateTime& to, const QDate& day);

// A time of the edited day as its field shows it: "hh:mm", "24:00" for the next day's 00:00.
QString DutyTimeText(const QDateTime& time, const QDate& day);

// ---- Categories -----------------------------------------------------------------------------

// One duty category; its number is its position 1..10 (sluzbykat.poradi). Times are minutes from
// 00:00, 1440 standing for 24:00 (stored as 2.1.2000 00:00, the others on 1.1.2000).
struct DutyCategory {
    int number = 0;
    QString name;
    int colour = 0;     // the stored colour value (core/base/colours.h)
    double tariff = 0;  // money per hour of duty
    int start = 0;
    int pause = 0;
    int pauseEnd = 0;
    int end = 0;
    int days = 0;  // 1 Monday to Friday, 2 Saturday, 4 Sunday and holidays
    bool operator==(const DutyCategory&) const = default;
};

// The stored date-time of a category time, and back (nullopt for a time that is not on 1.1.2000
// nor 2.1.2000 00:00).
QDateTime CategoryTimestamp(int minutes);
int CategoryMinutes(const QDateTime& stored);

// A category time typed "hh:mm" as minutes; "24:00" only where `allow24` (the pause and the end);
// nothing for a text that is not a time of day.
std::optional<int> CategoryFieldMinutes(const QString& text, bool allow24);
// The minutes as the editor shows them: "hh:mm", 1440 as "24:00".
QString CategoryFieldText(int minutes);

// The categories in number order, at most ten; nothing after a failed read (reported).
std::optional<QList<DutyCategory>> ReadDutyCategories(Database& db);
// Replaces all categories by these, numbered by their position, in one unit of work.
bool SaveDutyCategories(Session& session, const QList<DutyCategory>& categories);

// What the roster knows of each category number 1..10 (index 0 unused): a number the table does
// not supply has no colour (invalid) and tariff 0.
struct DutyCategoryTable {
    std::array<std::optional<DutyCategory>, kDutyCategoryCount + 1> byNumber{};
    static DutyCategoryTable of(const QList<DutyCategory>& categories);
    const DutyCategory* find(int number) const;
    double tariff(int number) const;
};

// The category's default times on the day.
DutyTimes CategoryTimesOn(const DutyCategory& category, const QDate& day);

// ---- Editing a day ----------------------------------------------------------------------------

bool DutyInOrder(const DutyTimes& times);
// The ordering rule after field `changed` (1..4) changed: t1 <= t2 <= t3 <= t4, the changed time
// giving way to its neighbour.
DutyTimes ApplyDutyOrder(DutyTimes times, int changed);
// Field `field` (1..4) moved one hour, or one minute with `minutes`, up or down on `day`: t1 not
// below 00:00, t3 not above 23:59, t4 not above 24:00; then the ordering rule.
DutyTimes StepDutyTime(DutyTimes times, int field, bool up, bool minutes, const QDate& day);
// What a save stores: an empty first interval at 00:00, a lone first interval moved into the
// second.
DutyTimes NormaliseDutyForSave(DutyTimes times, const QDate& day);
// The duty holds no time: all four at 00:00 of the day.
bool DutyIsEmpty(const DutyTimes& times, const QDate& day);

// ---- Stored duties ----------------------------------------------------------------------------

struct DutyRow {
    int userId = 0;
    QDate day;
    DutyTimes times;
    int category = 0;       // tarif1
    int category2 = 0;      // tarif2, 0 when empty
    int lock = 0;           // zamek
    QString userName;       // users.jmeno, where the read joins the users
    int wagePercent = 100;  // users.koefmzdy (an empty one counts as 100)
};

// DaysInMonth (core/routines) gives the length of a month.

// A staff member the roster can plan: an active user with his wage percentage.
struct DutyStaff {
    int id = 0;
    QString name;
    int wagePercent = 100;
};
// The active users by name; nothing after a failed read (reported).
std::optional<QList<DutyStaff>> ReadDutyStaff(Database& db);

// The user's duties of the month, by day.
std::optional<QList<DutyRow>> ReadMonthDuties(Database& db, int userId, int year, int month);
// The user's duty of the day: an empty inner optional without one.
std::optional<std::optional<DutyRow>> ReadDayDuty(Database& db, int userId, const QDate& day);
// Every user's duty of the day with the user's name and percentage, by name.
std::optional<QList<DutyRow>> ReadDayDuties(Database& db, const QDate& day);
// Every user's duties of the month with names and percentages, by day and name.
std::optional<QList<DutyRow>> ReadMonthAllDuties(Database& db, int year, int month);

// A month is locked when any of the rows read has zamek = 1.
bool MonthLocked(const QList<DutyRow>& rows);

enum class DutySave { Saved, Locked, Failed };
// Stores the day's duty of the user as edited (normalised first) in category `category`, in one
// unit of work that refuses a month another workstation locked meanwhile; an empty duty deletes
// the day's row.
DutySave SaveDutyDay(Session& session, int userId, const QDate& day, const DutyTimes& edited, int category);
// Locks or unlocks the month for every user's rows.
bool SetMonthLock(Session& session, int year, int month, bool locked);

// ---- Sums -------------------------------------------------------------------------------------

// The hours of a month per category number (index 0: a number outside 1..10) and in all.
struct DutyHourSums {
    std::array<double, kDutyCategoryCount + 1> byCategory{};
    double total = 0;
    void add(const DutyRow& row);
};
// Σ hours(c) × tariff(c) × percent / 100 over the categories 1..10.
double WageEstimate(const DutyHourSums& hours, const DutyCategoryTable& categories, int percent);
// A duty's hours × its category's tariff × its user's percentage / 100 (0 outside 1..10).
double DutyWage(const DutyRow& row, const DutyCategoryTable& categories);
// How the printed month reports draw and price a duty: bar A is the first interval in the first
// category's colour, bar B the second in the second category's (tarif2 when it is 1..10, else
// tarif1); a time counts as 24:00 when its date is not the interval start's. The money, before the
// percentage, is tariff × bar width / 24 for each bar, in steps of a pixel.
int DutySecondCategory(const DutyRow& row);
DutyBar ReportBarA(const DutyRow& row);
DutyBar ReportBarB(const DutyRow& row);
double DutyReportMoney(const DutyRow& row, const DutyCategoryTable& categories);
// The percentage of users.koefmzdy: an empty value counts as 100.
int WagePercentOf(const QVariant& koefmzdy);

// "%6.2f" and "%8.2f" trimmed, as the roster shows hours and money; hours in the general format.
QString DutyHoursTotalText(double hours);
QString DutyMoneyText(double money);
QString DutyHoursText(double hours);

}  // namespace karmo
