// The cash desk of a workstation_worker process: receipts and cash sales slips of one client.
//
//   cash-desk COUNT OWNER   posts COUNT documents for the owner OWNER (and his patient 1 on the
//                           slips), a receipt of CashDeskReceiptAmount(i / 2) in cash and a sales
//                           slip in cash of one line of no card in turn, starting with a receipt
//
// Each prints "document ok NUMBER MILLISECONDS" or "document failed MILLISECONDS MESSAGE".
#include "core/tests/workstations/cash_desk_worker.h"

#include <QElapsedTimer>
#include <cstdio>

#include "core/base/session.h"
#include "core/tests/workstations/slip_postings.h"
#include "sales/receipt.h"
#include "testing/server_database.h"

namespace karmo::workstations {

namespace {

void printCashDeskLine(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

std::optional<QString> postCashDeskReceipt(Session& session, double amount) {
    Receipt receipt = OpenReceipt(session, QLatin1Char('S'));
    SetReceiptAmount(receipt, amount);
    receipt.text = QStringLiteral("Platba předem");
    return PostReceipt(session, receipt);
}

}  // namespace

bool RunCashDeskCommand(testing::Workstation& w, const QString& command, const QStringList& arguments) {
    if (command != QLatin1String("cash-desk"))
        return false;
    const int count = arguments.value(0).toInt();
    Session& s = w.session();
    s.CurrentOwner.Id = arguments.value(1).toInt();
    s.CurrentOwner.Surname = QStringLiteral("Klient");
    s.CurrentPatient.Id = 1;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        const auto number = i % 2 == 0 ? postCashDeskReceipt(s, CashDeskReceiptAmount(i / 2))
                                       : PostGeneratedSlip(s, {}, 1, false);
        const QString ms = QString::number(timer.nsecsElapsed() / 1e6, 'f', 3);
        if (number) {
            printCashDeskLine(QStringLiteral("document ok %1 %2").arg(*number, ms));
            continue;
        }
        QString text = w.ui().messageTexts().join(QLatin1String(" | "));
        w.ui().messages.clear();
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        printCashDeskLine(QStringLiteral("document failed %1 %2")
                              .arg(ms, text.isEmpty() ? QStringLiteral("(no message)") : text));
    }
    return true;
}

}  // namespace karmo::workstations
