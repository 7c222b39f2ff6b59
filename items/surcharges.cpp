/*
 * Keeps the surcharge table priplatky, one row per start time with eight day amounts, and two
 * related values in config. Rows are seeded in half-hour steps, loaded in order of time and
 * updated by their stored start time. The config savers change the session's settings only after
 * the database write succeeded, so both stay in step.
 */
#include "items/surcharges.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

namespace {

// The surcharge times are stored on the empty date.
const QDate kSurchargeDate(1899, 12, 30);

// The start time identifies a row, so writing and searching must use the same date; a stamp on
// another day would match nothing.
QDateTime surchargeStamp(const QTime& time) {
    return QDateTime(kSurchargeDate, time);
}

}  // namespace

// The order is shared with SurchargeRow::amounts and with the SELECT in LoadSurchargeRows: index 0
// is po, index 7 is sv. Changing it in one place would put amounts under the wrong day.
const std::array<const char*, 8>& SurchargeDayColumns() {
    static const std::array<const char*, 8> columns{"po", "ut", "st", "ct", "pa", "so", "ne", "sv"};
    return columns;
}

std::optional<QList<SurchargeRow>> LoadSurchargeRows(Session& session) {
    const auto rows = session.db.select(
        Sql(QStringLiteral("SELECT doba, nazev, po, ut, st, ct, pa, so, ne, sv FROM priplatky"
                           " ORDER BY doba")));
    if (!rows)
        return std::nullopt;
    QList<SurchargeRow> result;
    for (const Row& row : *rows) {
        SurchargeRow r;
        r.start = row.value(0).toDateTime().time();
        r.name = row.value(1).toString();
        // The day amounts follow doba and nazev, so day 0 is read from column 2 and day 7 from
        // column 9.
        for (int day = 0; day < 8; ++day)
            r.amounts[day] = row.value(2 + day).toDouble();
        result.append(r);
    }
    return result;
}

bool SeedSurchargeRows(Session& session) {
    const QString name = QCoreApplication::translate("karmo::TfPriplatky", "pohotovostní příplatek");
    return session.db.transaction([&] {
        for (int halfHour = 0; halfHour < 48; ++halfHour) {
            if (!session.db.execute(
                    Sql(QStringLiteral("INSERT INTO priplatky (doba, nazev, po, ut, st, ct, pa, so, ne, sv)"
                                       " VALUES (:doba, :nazev, 0, 0, 0, 0, 0, 0, 0, 0)"))
                        .bind("doba", surchargeStamp(QTime(halfHour / 2, halfHour % 2 * 30)))
                        .bind("nazev", name)))
                return false;
        }
        return true;
    });
}

// Only changed columns enter the UPDATE, and without changes the database is not touched. The row
// is found by its old start: moving 08:00 to 08:30 binds 08:30 as :doba and 08:00 as :stored.
bool SaveSurchargeRow(Session& session, const SurchargeRow& stored, const SurchargeRow& edited) {
    QStringList assignments;
    QList<QPair<QString, QVariant>> values;
    if (edited.start != stored.start) {
        assignments.append(QStringLiteral("doba = :doba"));
        values.append({QStringLiteral("doba"), surchargeStamp(edited.start)});
    }
    if (edited.name != stored.name) {
        assignments.append(QStringLiteral("nazev = :nazev"));
        values.append({QStringLiteral("nazev"), edited.name});
    }
    for (int day = 0; day < 8; ++day) {
        if (edited.amounts[day] != stored.amounts[day]) {
            const QString column = QString::fromLatin1(SurchargeDayColumns()[day]);
            assignments.append(column + QStringLiteral(" = :") + column);
            values.append({column, edited.amounts[day]});
        }
    }
    if (assignments.isEmpty())
        return true;
    Sql update(QStringLiteral("UPDATE priplatky SET ") + assignments.join(QStringLiteral(", ")) +
               QStringLiteral(" WHERE doba = :stored"));
    for (const auto& [column, value] : values)
        update.bind(column, value);
    update.bind("stored", surchargeStamp(stored.start));
    return session.db.execute(update).has_value();
}

// Packs both choices into one number: billing 2 with target 1 gives 6, from which 6 & 3 returns 2
// and (6 >> 2) & 1 returns 1. Billing must stay within 0 to 3, or it spills into the target bit.
int SurchargeModeValue(int billing, int target) {
    return billing + 4 * target;
}

int SurchargeBilling(int mode) {
    return mode & 3;
}

int SurchargeTarget(int mode) {
    return (mode >> 2) & 1;
}

// The UPDATE has no WHERE, so it sets the mode in every row of config. Packed modes reach 7 at
// most and fit the quint8 setting.
bool SaveSurchargeMode(Session& session, int mode) {
    if (!session.db.execute(Sql(QStringLiteral("UPDATE config SET Priplatky = :mode")).bind("mode", mode)))
        return false;
    session.Settings.SurchargeMode = quint8(mode);
    return true;
}

bool SaveBasicExamPrice(Session& session, double price) {
    if (!session.db.execute(Sql(QStringLiteral("UPDATE config SET uzaklad = :price")).bind("price", price)))
        return false;
    session.Settings.BasicExamPrice = price;
    return true;
}

}  // namespace karmo
