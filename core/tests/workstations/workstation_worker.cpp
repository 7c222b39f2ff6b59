// One workstation of the multi-workstation tests and the load benchmark, as a process of its own:
//
//   workstation_worker DATA_FOLDER CLIENT_IP COMMAND [ARGUMENT...]
//
// It connects as the program does (the login comes from the test server's environment), prints
// "ready", and starts its work when a line arrives on its standard input, so that all workstations
// of a test start at the same moment. Each posting prints one line:
//
//   document ok NUMBER MILLISECONDS | document failed MILLISECONDS MESSAGE
//   stock ok APPLIED_CHANGE MILLISECONDS | stock failed MILLISECONDS MESSAGE
//
// Commands:
//   documents COUNT              posts COUNT numbered cash documents
//   stock COUNT STORE CARD       posts COUNT movements to one stock card
//   load SECONDS STORE CARD      posts documents and stock movements in turn for SECONDS
//   materials COUNT VISIT CARD   books COUNT material lines of one unit from CARD of store 0 on
//                                VISIT; each prints "stock ok" with what the line took off the card
//   sales COUNT STORE CARD       sells COUNT single units of one stock card (movements of kind 10)
//   receipts COUNT CARD          books COUNT receipts of 1 to 3 packages at 10 + i onto CARD of
//                                store 0; each prints "stock ok" with the units received
//   vaccinations COUNT VISIT PACKAGE  books the vaccination package COUNT times on VISIT (see
//                                vaccination_bookings.h)
//   ensure-newer                 ensures the schema of a newer build (one more table, one more
//                                column of `pohyby`); prints "ensured" or "failed MESSAGE"
//   consolidate, takein          the cash desk's takings (takings_worker.h)
//   cancel                       the cancelling of issued documents (document_cancels.h)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

#include "core/db/database.h"
#include "core/db/schema_registry.h"
#include "core/routines/stock_movements.h"
#include "core/tests/workstations/cash_desk_worker.h"
#include "core/tests/workstations/delivery_cancels.h"
#include "core/tests/workstations/document_cancels.h"
#include "core/tests/workstations/postings.h"
#include "core/tests/workstations/stock_moves.h"
#include "core/tests/workstations/takings_worker.h"
#include "core/tests/workstations/transfer_file_moves.h"
#include "core/tests/workstations/vaccination_bookings.h"
#include "core/tests/workstations/worker_group.h"
#include "items/booking_line_grid.h"
#include "items/material_booking_form.h"
#include "stock/deliveries/stock_receipt.h"
#include "testing/server_database.h"

namespace karmo {
namespace {

using testing::ScriptedInteraction;
using testing::TestServer;
using testing::Workstation;

void print(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// The messages the failed posting showed, on one line.
QString failureText(ScriptedInteraction& ui) {
    QStringList texts = ui.messageTexts();
    ui.messages.clear();
    QString text = texts.join(QLatin1String(" | "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.isEmpty() ? QStringLiteral("(no message)") : text;
}

QString milliseconds(const QElapsedTimer& timer) {
    return QString::number(timer.nsecsElapsed() / 1e6, 'f', 3);
}

void postDocument(Workstation& w) {
    QElapsedTimer timer;
    timer.start();
    const auto number = workstations::PostNumberedDocument(w.session());
    if (number)
        print(QStringLiteral("document ok %1 %2").arg(*number, milliseconds(timer)));
    else
        print(QStringLiteral("document failed %1 %2").arg(milliseconds(timer), failureText(w.ui())));
}

// Takes and returns quantities that binary doubles hold exactly, so that the sums compare exactly.
double changeOf(int i) {
    return i % 2 == 0 ? -0.5 * (1 + i % 3) : 0.25 * (1 + i % 5);
}

void postStock(Workstation& w, int i, int store, int card) {
    QElapsedTimer timer;
    timer.start();
    const auto applied = workstations::PostStockMovement(w.session(), store, card, changeOf(i));
    if (applied)
        print(QStringLiteral("stock ok %1 %2").arg(QString::number(*applied, 'g', 17), milliseconds(timer)));
    else
        print(QStringLiteral("stock failed %1 %2").arg(milliseconds(timer), failureText(w.ui())));
}

void bookMaterial(Workstation& w, int visit, int card) {
    QElapsedTimer timer;
    timer.start();
    BookingVisit v;
    v.visitId = visit;
    v.at = QDateTime::currentDateTime();
    BookingLine line;
    line.name = QStringLiteral("obvaz");
    line.count = 1;
    line.price = 10;
    line.total = 10;
    line.writeOff = true;
    line.storeTable = QStringLiteral("sklad");
    line.cardId = card;
    if (!BookMaterialLines(w.session(), v, {line})) {
        print(QStringLiteral("stock failed %1 %2").arg(milliseconds(timer), failureText(w.ui())));
        return;
    }
    // Each workstation books on a visit of its own, so its newest line is the one just booked.
    const auto taken = w.db().selectFirst(
        Sql("SELECT FIRST 1 odepsano FROM pzt WHERE navsteva = :v ORDER BY cis DESC").bind("v", visit));
    const double amount = taken && *taken ? (*taken)->value(0).toDouble() : -1;
    print(QStringLiteral("stock ok %1 %2").arg(QString::number(amount, 'g', 17), milliseconds(timer)));
}

void sell(Workstation& w, int store, int card) {
    QElapsedTimer timer;
    timer.start();
    StockMovement movement;
    movement.relatedDate = QDateTime::currentDateTime();
    movement.itemName = QStringLiteral("karta %1").arg(card);
    movement.kind = StockMovementKind::SalesSlip;
    const auto posting = karmo::PostStockMovement(w.session(), store, card, {}, 1, 0, movement);
    if (posting && posting->posted)
        print(QStringLiteral("stock ok %1 %2")
                  .arg(QString::number(posting->appliedChange(), 'g', 17), milliseconds(timer)));
    else
        print(QStringLiteral("stock failed %1 %2").arg(milliseconds(timer), failureText(w.ui())));
}

void receive(Workstation& w, int i, int card) {
    QElapsedTimer timer;
    timer.start();
    StockReceipt receipt;
    receipt.packages = 1 + i % 3;
    receipt.packagePrice = 10 + i;
    receipt.deliveryDate = QDate::currentDate();
    receipt.document = QStringLiteral("DL-%1").arg(i);
    const ReceiptResult result = PostStockReceipt(w.session(), QStringLiteral("sklad"), card, receipt);
    if (result.outcome == ReceiptOutcome::Posted)
        print(
            QStringLiteral("stock ok %1 %2")
                .arg(QString::number(result.newLevel - result.previousLevel, 'g', 17), milliseconds(timer)));
    else
        print(QStringLiteral("stock failed %1 %2").arg(milliseconds(timer), failureText(w.ui())));
}

void ensureNewer(Workstation& w) {
    SchemaRegistry& registry = SchemaRegistry::global();
    registry.addTable({QStringLiteral("novinka"),
                       {{QStringLiteral("id"), QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY")},
                        {QStringLiteral("text"), QStringLiteral("VARCHAR(40)")}},
                       QStringLiteral("id")});
    registry.addColumns(QStringLiteral("pohyby"),
                        {{QStringLiteral("novinka"), QStringLiteral("INTEGER DEFAULT 0")}});
    registry.addIndex(
        {QStringLiteral("pohyby_novinka"), QStringLiteral("pohyby"), QStringLiteral("novinka")});
    if (registry.ensure(w.db()))
        print(QStringLiteral("ensured"));
    else
        print(QStringLiteral("failed ") + failureText(w.ui()));
}

int run(const QStringList& args) {
    if (args.size() < 3)
        throw std::runtime_error("usage: workstation_worker DATA_FOLDER CLIENT_IP COMMAND [ARGUMENT...]");
    Workstation w(args[0], TestServer::get().login, args[1]);
    const QString command = args[2];
    auto number = [&](int i) { return args.value(3 + i).toInt(); };

    print(QStringLiteral("ready"));
    std::string go;
    std::getline(std::cin, go);

    if (command == QLatin1String("documents")) {
        for (int i = 0; i < number(0); ++i)
            postDocument(w);
    } else if (command == QLatin1String("stock")) {
        for (int i = 0; i < number(0); ++i)
            postStock(w, i, number(1), number(2));
    } else if (command == QLatin1String("load")) {
        QElapsedTimer elapsed;
        elapsed.start();
        for (int i = 0; elapsed.elapsed() < number(0) * 1000LL; ++i) {
            if (i % 2 == 0)
                postDocument(w);
            else
                postStock(w, i / 2, number(1), number(2));
        }
    } else if (command == QLatin1String("materials")) {
        for (int i = 0; i < number(0); ++i)
            bookMaterial(w, number(1), number(2));
    } else if (command == QLatin1String("sales")) {
        for (int i = 0; i < number(0); ++i)
            sell(w, number(1), number(2));
    } else if (command == QLatin1String("receipts")) {
        for (int i = 0; i < number(0); ++i)
            receive(w, i, number(1));
    } else if (command == QLatin1String("vaccinations")) {
        workstations::RunVaccinationBookings(w, number(0), number(1), number(2), print);
    } else if (command == QLatin1String("ensure-newer")) {
        ensureNewer(w);
    } else if (workstations::RunStockMoveCommand(w, command, args.mid(3))) {
        // transfers, writeoff-returns (stock_moves.h)
    } else if (workstations::RunCashDeskCommand(w, command, args.mid(3))) {
        // receipts (cash_desk_worker.h)
    } else if (workstations::RunDocumentCancelCommand(w, command, args.mid(3))) {
        // cancel (document_cancels.h)
    } else if (workstations::RunDeliveryCancelCommand(w, command, args.mid(3))) {
        // delivery-cancels (delivery_cancels.h)
    } else if (workstations::RunTransferFileCommand(w, command, args.mid(3))) {
        // transfer-notes, transfer-load (transfer_file_moves.h)
    } else if (!workstations::RunTakingsCommand(w, command, args.mid(3))) {
        throw std::runtime_error("unknown command " + command.toStdString());
    }
    return 0;
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::workstations::RunWorker(argc, argv, "workstation_worker", karmo::run);
}
