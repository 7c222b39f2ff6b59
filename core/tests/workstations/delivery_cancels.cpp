/*
 * Cancels a run of delivery items one by one and prints a line for each, which the process that
 * started the worker reads. An item's units are looked up first, then the cancel is timed, and its
 * result picks the line. The collected messages are cleared after each item, so a failure line
 * doesn't repeat those of an earlier item.
 */
#include "core/tests/workstations/delivery_cancels.h"

#include <QElapsedTimer>
#include <cstdio>

#include "stock/deliveries/delivery_items.h"
#include "testing/server_database.h"

namespace karmo::workstations {

namespace {

void tell(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void cancelItem(testing::Workstation& w, int id) {
    const auto item =
        w.db().selectFirst(Sql("SELECT dodavka * pocjedn FROM dodavky WHERE id = :id").bind("id", id));
    // Read before the cancel, which removes the row, and outside the timed part. Two packages of 5
    // units give 10, printed as -10; a row already gone gives 0, which isn't printed.
    const double units = item && *item ? (*item)->value(0).toDouble() : 0;
    QElapsedTimer timer;
    timer.start();
    const DeliveryItemChange change = CancelDeliveryItem(w.session(), id);
    const QString ms = QString::number(timer.nsecsElapsed() / 1e6, 'f', 3);
    switch (change) {
        case DeliveryItemChange::Done:
            tell(QStringLiteral("stock ok %1 %2").arg(QString::number(-units, 'g', 17), ms));
            break;
        case DeliveryItemChange::Shortage:
            tell(QStringLiteral("delivery short %1").arg(id));
            break;
        case DeliveryItemChange::ItemGone:
            tell(QStringLiteral("delivery gone %1").arg(id));
            break;
        default: {
            QString text = w.ui().messageTexts().join(QLatin1String(" | "));
            w.ui().messages.clear();
            // A line break within the message would split the one line an item may print.
            text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            tell(QStringLiteral("stock failed %1 %2").arg(ms, text));
        }
    }
    // A shortage is said in a message box; the worker has told it already.
    w.ui().messages.clear();
}

}  // namespace

bool RunDeliveryCancelCommand(testing::Workstation& w, const QString& command, const QStringList& arguments) {
    if (command != QLatin1String("delivery-cancels"))
        return false;
    // Both ends are included, so 1 and 25 cancel 25 items; a FIRST above LAST cancels nothing.
    for (int id = arguments.value(0).toInt(); id <= arguments.value(1).toInt(); ++id)
        cancelItem(w, id);
    return true;
}

}  // namespace karmo::workstations
