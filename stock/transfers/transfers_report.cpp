/*
 * Builds a plain text list of external transfer movements for a period and opens it as a file.
 * TransfersReportLines queries the movements and lays them out in fixed-width columns;
 * WriteTransfersReport saves these lines and launches the file, with the busy state on while it
 * reads and writes.
 */
#include "stock/transfers/transfers_report.h"

#include <QCoreApplication>
#include <QDateTime>

#include "core/base/interaction.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"
#include "core/routines/stock_movements.h"

namespace karmo {

namespace {

// Looks texts up under one fixed context, so the QT_TRANSLATE_NOOP marks below have to name the
// same context for their translations to be found.
QString reportText(const char* text) {
    return QCoreApplication::translate("karmo::Tfmain", text);
}

}  // namespace

std::optional<QStringList> TransfersReportLines(Session& session, const QDate& from, const QDate& to) {
    // The upper bound is midnight after the last day and is excluded, so a period from the 1st to
    // the 31st includes a movement at 23:59 on the 31st. The loop reads columns by position, so
    // their order here is fixed.
    const auto rows = session.db.select(
        Sql("SELECT polozka, datumrel, sklad, idsklad, oldstav, zmena, cena, pozn FROM pohyby "
            "WHERE pohyb = :pohyb AND datum >= :od AND datum < :do ORDER BY sklad, datum, polozka")
            .bind("pohyb", int(StockMovementKind::ExternalTransfer))
            .bind("od", QDateTime(from, QTime(0, 0)))
            .bind("do", QDateTime(to.addDays(1), QTime(0, 0))));
    if (!rows)
        return std::nullopt;
    const QString fmt = QStringLiteral("dd.MM.yyyy");
    QStringList lines;
    lines << session.CurrentUser.PracticeName << QString();
    lines << reportText(
                 QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam převodů ze skladových karet z/na externí sklad"))
          << reportText(QT_TRANSLATE_NOOP("karmo::Tfmain", "za období ")) + from.toString(fmt) +
                 QStringLiteral(" - ") + to.toString(fmt)
          << QString();
    lines << reportText(QT_TRANSLATE_NOOP("karmo::Tfmain",
                                          "Položka                                  datum               skl  "
                                          "karta ze stavu    změna jedn.cena šarže"))
          << QStringLiteral(
                 "----------------------------------------+-------------------+---+------+--------+--------+-"
                 "--------+------>");
    // Stays invalid until the first row is handled, which avoids an empty line directly under the
    // header. After that each row is compared with the one before it.
    QVariant group;
    for (const Row& r : *rows) {
        const QVariant related = r.value(1);
        if (group.isValid() && related.toDateTime() != group.toDateTime())
            lines << QString();
        group = related;
        // The widths follow the ruler line above: 40 for the item, 19 for the date and time, 6 for
        // the card id, 8 for the old level and the change, 9 for the price. A one-digit store
        // number sits in the middle of its three places.
        lines << PadRight(r.value(0).toString(), 40, u' ') + u' ' +
                     related.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) +
                     QStringLiteral("  ") + r.value(2).toString() + QStringLiteral("  ") +
                     PadLeft(r.value(3).toString(), 6, u' ') + u' ' +
                     PadLeft(FloatToSqlText(r.value(4).toDouble()), 8, u' ') + u' ' +
                     PadLeft(FloatToSqlText(r.value(5).toDouble()), 8, u' ') + u' ' +
                     QString::asprintf("%9.2f", r.value(6).toDouble()) + u' ' + r.value(7).toString();
    }
    return lines;
}

bool WriteTransfersReport(Session& session, const QDate& from, const QDate& to) {
    session.ui.setBusy(true);
    const auto lines = TransfersReportLines(session, from, to);
    if (!lines) {
        session.ui.setBusy(false);
        return false;
    }
    TextReportFile file(session);
    file.addLines(*lines);
    const bool saved = file.save();
    // The busy state is ended on both paths out of the function, here before the file is opened. A
    // failed save skips the opening.
    session.ui.setBusy(false);
    return saved && ShellOpen(session, file.path());
}

}  // namespace karmo
