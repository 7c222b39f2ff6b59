/*
 * Runs the worker's stock commands and reports each operation as one line on standard output.
 * RunStockMoveCommand picks the command and loops; each pass does one timed transfer or write-off
 * return through the workstation's session. A failure is reported with the messages collected in
 * the workstation's scripted interaction, and the loop goes on with the next operation.
 */
#include "core/tests/workstations/stock_moves.h"

#include <QElapsedTimer>
#include <cstdio>

#include "core/routines/store_tables.h"
#include "stock/movements/store_transfer.h"
#include "stock/writeoffs/writeoffs.h"
#include "testing/server_database.h"

namespace karmo::workstations {

namespace {

void say(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    // Standard output to a pipe is buffered in blocks; flushing lets the reader see each line at
    // once.
    std::fflush(stdout);
}

QString elapsed(const QElapsedTimer& timer) {
    return QString::number(timer.nsecsElapsed() / 1e6, 'f', 3);
}

// What the failed operation showed, on one line.
QString shown(testing::ScriptedInteraction& ui) {
    QString text = ui.messageTexts().join(QLatin1String(" | "));
    // Emptied so that a later failure does not repeat these messages.
    ui.messages.clear();
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.isEmpty() ? QStringLiteral("(no message)") : text;
}

void transfer(testing::Workstation& w, int store, int card, int toStore) {
    QElapsedTimer timer;
    timer.start();
    const StoreTransfer done =
        TransferToStore(w.session(), GetStoreTableName(store), card, GetStoreTableName(toStore), 1);
    if (done.outcome == StoreTransferOutcome::Transferred)
        say(QStringLiteral("stock ok -1 %1").arg(elapsed(timer)));
    else
        say(QStringLiteral("stock failed %1 %2").arg(elapsed(timer), shown(w.ui())));
}

void returnWriteOff(testing::Workstation& w, int id) {
    // Read before the timer starts, so the reported time covers the return alone.
    const auto quantity = w.db().selectFirst(Sql("SELECT odpis FROM odpisy WHERE id = :id").bind("id", id));
    QElapsedTimer timer;
    timer.start();
    switch (ReturnWriteOff(w.session(), id)) {
        case WriteOffReturn::Returned:
            // A failed read or a missing row reports 0; 17 significant digits let the reader
            // recover the exact double.
            say(QStringLiteral("stock ok %1 %2")
                    .arg(QString::number(quantity && *quantity ? (*quantity)->value(0).toDouble() : 0, 'g',
                                         17),
                         elapsed(timer)));
            break;
        case WriteOffReturn::AlreadyReturned:
            say(QStringLiteral("writeoff already %1").arg(id));
            break;
        case WriteOffReturn::CardGone:
        case WriteOffReturn::Failed:
            say(QStringLiteral("stock failed %1 %2").arg(elapsed(timer), shown(w.ui())));
            break;
    }
}

}  // namespace

bool RunStockMoveCommand(testing::Workstation& w, const QString& command, const QStringList& arguments) {
    // A missing or non-numeric argument counts as 0, so transfers without a COUNT moves nothing.
    auto number = [&](int i) { return arguments.value(i).toInt(); };
    if (command == QLatin1String("transfers")) {
        for (int i = 0; i < number(0); ++i)
            transfer(w, number(1), number(2), number(3));
        return true;
    }
    if (command == QLatin1String("writeoff-returns")) {
        // Both ends are included: 3 and 5 return write-offs 3, 4 and 5.
        for (int id = number(0); id <= number(1); ++id)
            returnWriteOff(w, id);
        return true;
    }
    return false;
}

}  // namespace karmo::workstations
