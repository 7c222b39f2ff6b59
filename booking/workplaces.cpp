/*
 * Reads and rewrites the workplaces' names and colours and supplies the query and font colours of
 * the day view. A save goes through StoreWorkplaces, which replaces the whole table and then
 * refreshes the session's copy of the colours, so the two are changed together. The day view's
 * colours are fixed here by workplace number and do not follow the stored ones.
 */
#include "booking/workplaces.h"

#include <QColor>

#include "core/base/colours.h"
#include "core/base/session.h"
#include "core/settings/workplace_colours.h"

namespace karmo {

// The limit of 10 in the query has to stay in step with kWorkplaceCount. A list index is the row's
// rank by poradi; StoreWorkplaces numbers without gaps, so index 0 is workplace 1.
std::optional<QList<Workplace>> ReadWorkplaces(Database& db) {
    QList<Workplace> list;
    if (!db.forEachRow(Sql("SELECT FIRST 10 nazev, barva FROM pracoviste ORDER BY poradi"),
                       [&](const Row& r) {
                           list << Workplace{r.value(0).toString(), r.value(1).toInt()};
                           return true;
                       }))
        return std::nullopt;
    return list;
}

Workplace BookingDialogWorkplace(int number) {
    // Window text, red, blue, green, maroon, yellow, fuchsia, olive, navy, grey.
    static const int colours[kWorkplaceCount] = {kWindowTextColourValue,
                                                 0x0000FF,
                                                 0xFF0000,
                                                 0x008000,
                                                 0x000080,
                                                 0x00FFFF,
                                                 0xFF00FF,
                                                 0x008080,
                                                 0x800000,
                                                 0x808080};
    // A number out of range is clamped, so the array index stays valid: 0 gives workplace 1 and 11
    // gives workplace 10.
    const int n = qBound(1, number, kWorkplaceCount);
    return {QStringLiteral("pracoviště %1").arg(n), colours[n - 1]};
}

bool StoreWorkplaces(Session& s, const QList<Workplace>& workplaces) {
    // The delete and the inserts share one transaction, so an insert that fails does not leave the
    // table emptied.
    const bool stored = s.db.transaction([&] {
        if (!s.db.execute(Sql("DELETE FROM pracoviste")))
            return false;
        // Entries past the tenth are dropped and names are cut to 40 characters; a shorter list
        // leaves fewer rows.
        for (int i = 0; i < workplaces.size() && i < kWorkplaceCount; ++i)
            if (!s.db.execute(Sql("INSERT INTO pracoviste (poradi, nazev, barva) VALUES (:p, :n, :b)")
                                  .bind("p", i + 1)
                                  .bind("n", workplaces[i].name.left(40))
                                  .bind("b", workplaces[i].colour)))
                return false;
        return true;
    });
    // The colours are reloaded only once the transaction has succeeded.
    return stored && LoadWorkplaceColours(s);
}

Sql OrderCalendarDayQuery(const QDate& day) {
    // The day is a half-open range: for 15 March a row at 00:00 on the 15th belongs to it, one at
    // 00:00 on the 16th does not. Descending nacas puts 1 before 0 within a workplace.
    return Sql("SELECT id, datum, nacas, pracoviste, text, majitel, pacient, pripad, navsteva, ceka "
               "FROM schedule WHERE datum >= :den AND datum < :den1 ORDER BY pracoviste, nacas DESC, datum")
        .bind("den", QDateTime(day, QTime(0, 0)))
        .bind("den1", QDateTime(day.addDays(1), QTime(0, 0)));
}

std::optional<Rows> ReadOrderCalendarDay(Database& db, const QDate& day) {
    return db.select(OrderCalendarDayQuery(day));
}

std::optional<QColor> OrderCalendarColour(int workplace) {
    switch (workplace) {
        case 1:
            return QColor(Qt::black);
        case 2:
            return QColor(Qt::red);
        case 3:
            return QColor(Qt::blue);
        case 4:
            // Written as numbers because Qt::green is the brighter (0, 255, 0).
            return QColor(0, 128, 0);
        case 5:
            return QColor(128, 0, 0);
        default:
            return std::nullopt;
    }
}

}  // namespace karmo
