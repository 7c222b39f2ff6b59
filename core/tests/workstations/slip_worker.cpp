// One workstation selling at the counter in the multi-workstation tests and the load benchmark, as a
// process of its own:
//
//   slip_worker DATA_FOLDER CLIENT_IP COMMAND [ARGUMENT...]
//
// It connects as the program does, prints "ready" and starts when a line arrives on its standard
// input, as workstation_worker does. Each slip prints one line:
//
//   document ok NUMBER MILLISECONDS | document failed MILLISECONDS MESSAGE
//
// Commands (CARDS: card ids of store 0 separated by commas, one unit of each per slip, then one
// line of no card; slips alternate between cash and card, starting by card with "card"):
//   slips COUNT CARDS [card]     posts COUNT slips
//   for SECONDS CARDS [card]     posts slips for SECONDS
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

#include "core/base/session.h"
#include "core/tests/workstations/slip_postings.h"
#include "core/tests/workstations/worker_group.h"
#include "testing/server_database.h"

namespace karmo {
namespace {

using testing::TestServer;
using testing::Workstation;

void printSlipLine(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void postSlip(Workstation& w, const QList<int>& cards, bool byCard) {
    QElapsedTimer timer;
    timer.start();
    const auto number = workstations::PostGeneratedSlip(w.session(), cards, 1, byCard);
    const QString ms = QString::number(timer.nsecsElapsed() / 1e6, 'f', 3);
    if (number) {
        printSlipLine(QStringLiteral("document ok %1 %2").arg(*number, ms));
        return;
    }
    QString text = w.ui().messageTexts().join(QLatin1String(" | "));
    w.ui().messages.clear();
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    printSlipLine(QStringLiteral("document failed %1 %2")
                      .arg(ms, text.isEmpty() ? QStringLiteral("(no message)") : text));
}

int run(const QStringList& args) {
    if (args.size() < 5)
        throw std::runtime_error("usage: slip_worker DATA_FOLDER CLIENT_IP COMMAND NUMBER CARDS [card]");
    Workstation w(args[0], TestServer::get().login, args[1]);
    // The client of the counter sale.
    w.session().CurrentOwner.Id = 1;
    w.session().CurrentOwner.Surname = QStringLiteral("Zákazník");
    w.session().CurrentPatient.Id = 1;
    const QString command = args[2];
    const int number = args[3].toInt();
    QList<int> cards;
    for (const QString& id : args[4].split(QLatin1Char(','), Qt::SkipEmptyParts))
        cards.append(id.toInt());
    const bool cardFirst = args.value(5) == QLatin1String("card");

    printSlipLine(QStringLiteral("ready"));
    std::string go;
    std::getline(std::cin, go);

    if (command == QLatin1String("slips")) {
        for (int i = 0; i < number; ++i)
            postSlip(w, cards, (i % 2 == 0) == cardFirst);
    } else if (command == QLatin1String("for")) {
        QElapsedTimer elapsed;
        elapsed.start();
        for (int i = 0; elapsed.elapsed() < number * 1000LL; ++i)
            postSlip(w, cards, (i % 2 == 0) == cardFirst);
    } else {
        throw std::runtime_error("unknown command " + command.toStdString());
    }
    return 0;
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::workstations::RunWorker(argc, argv, "slip_worker", karmo::run);
}
