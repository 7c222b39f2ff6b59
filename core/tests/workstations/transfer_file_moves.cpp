/*
 * Moves stock between a store and transfer files on behalf of a worker process, reporting each
 * attempt with the milliseconds it took. One command builds and saves notes of a single unit, the
 * other reads a file, pairs its rows with the store's cards and loads them. Both work through the
 * workstation's session and stop at the first step that fails. A failure is described by the
 * operation's own message or, when that is empty, by what the scripted interaction showed.
 */
#include "core/tests/workstations/transfer_file_moves.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <cstdio>

#include "core/routines/store_tables.h"
#include "stock/transfers/transfer_load.h"
#include "stock/transfers/transfer_note.h"
#include "testing/server_database.h"

namespace karmo::workstations {

namespace {

void tell(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    // Flushed per line so that a process reading the pipe sees each outcome as it happens.
    std::fflush(stdout);
}

QString millis(const QElapsedTimer& timer) {
    // Nanoseconds to milliseconds with three decimals: 1234567 ns gives "1.235".
    return QString::number(timer.nsecsElapsed() / 1e6, 'f', 3);
}

QString oneLine(QString text) {
    // The message is the last field of its line, so spaces may stay in it but line breaks may not.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.isEmpty() ? QStringLiteral("(no message)") : text;
}

QString messagesShown(testing::ScriptedInteraction& ui) {
    const QString text = ui.messageTexts().join(QLatin1String(" | "));
    // Messages left here would be reported again with the next failure.
    ui.messages.clear();
    return oneLine(text);
}

void saveNote(testing::Workstation& w, int i, int store, int card, const QString& folder) {
    Session& s = w.session();
    QElapsedTimer timer;
    timer.start();
    // The session is reused for every note, so the note is emptied first to hold just the one unit
    // added below.
    ClearTransferNote(s);
    const TransferAddOutcome added = AddToTransferNote(s, GetStoreTableName(store), card, 1);
    // A card that has run short ends the attempt here, before a file is written.
    if (added != TransferAddOutcome::Added) {
        tell(QStringLiteral("stock failed %1 %2").arg(millis(timer), oneLine(TransferAddMessage(added))));
        return;
    }
    const QString path = QStringLiteral("%1/P%2_%3.db").arg(folder, s.Workstation.ClientIp).arg(i);
    const TransferNoteSave saved = SaveTransferNote(s, path);
    if (saved.outcome == TransferNoteSave::Outcome::Saved)
        tell(QStringLiteral("stock ok -1 %1").arg(millis(timer)));
    else
        tell(QStringLiteral("stock failed %1 %2")
                 .arg(millis(timer),
                      saved.message.isEmpty() ? messagesShown(w.ui()) : oneLine(saved.message)));
}

void loadFile(testing::Workstation& w, const QString& path, int store) {
    Session& s = w.session();
    QElapsedTimer timer;
    timer.start();
    QString error;
    const auto rows = ReadStockTransferFile(path, &error);
    // Pairing needs the rows, so a file that could not be read also leaves entries empty and one
    // check covers both steps.
    const auto entries = rows ? PairTransferRows(s, *rows, GetStoreTableName(store)) : std::nullopt;
    if (!entries) {
        tell(QStringLiteral("stock failed %1 %2").arg(millis(timer), oneLine(error)));
        return;
    }
    const TransferLoad load =
        LoadPairedTransferRows(s, path, *entries, GetStoreTableName(store), TransferTimestampNow(s));
    // The number of rows is reported because a load may find some of them already taken by another
    // workstation.
    if (load.outcome == TransferLoad::Outcome::Loaded)
        tell(QStringLiteral("loaded %1 %2").arg(load.loaded).arg(millis(timer)));
    else
        tell(QStringLiteral("stock failed %1 %2")
                 .arg(millis(timer), load.message.isEmpty() ? messagesShown(w.ui()) : oneLine(load.message)));
}

}  // namespace

// Missing numeric arguments read as 0, so "transfer-notes" without a count saves nothing and still
// returns true.
bool RunTransferFileCommand(testing::Workstation& w, const QString& command, const QStringList& arguments) {
    if (command == QLatin1String("transfer-notes")) {
        for (int i = 0; i < arguments.value(0).toInt(); ++i)
            saveNote(w, i, arguments.value(1).toInt(), arguments.value(2).toInt(), arguments.value(3));
        return true;
    }
    if (command == QLatin1String("transfer-load")) {
        loadFile(w, arguments.value(0), arguments.value(1).toInt());
        return true;
    }
    return false;
}

}  // namespace karmo::workstations
