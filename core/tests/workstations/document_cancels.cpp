/*
 * Cancels one and the same document a given number of times and prints a line for each attempt.
 * The session first gets a user and the journalling of stock movements, which the cancels then
 * work with. The outcome of each attempt picks its line, and a failure also carries the collected
 * message texts.
 */
#include "core/tests/workstations/document_cancels.h"

#include <cstdio>

#include "core/base/session.h"
#include "sales/document_cancel.h"
#include "testing/server_database.h"

namespace karmo::workstations {

namespace {

void printCancelLine(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

}  // namespace

bool RunDocumentCancelCommand(testing::Workstation& w, const QString& command, const QStringList& arguments) {
    if (command != QLatin1String("cancel"))
        return false;
    Session& s = w.session();
    s.CurrentUser.UserId = 1;
    s.Settings.StockMovementLogBits = 0x1f;
    const int count = arguments.value(0).toInt();
    const qint64 id = arguments.value(1).toLongLong();
    // Goes on after a success: with a COUNT of 3, a worker that cancels the document at its first
    // try prints one "cancel done" and two "cancel already".
    for (int i = 0; i < count; ++i) {
        switch (CancelIssuedDocument(s, id).outcome) {
            case CancelledDocument::Outcome::Cancelled:
                printCancelLine(QStringLiteral("cancel done"));
                break;
            case CancelledDocument::Outcome::AlreadyCancelled:
                printCancelLine(QStringLiteral("cancel already"));
                break;
            case CancelledDocument::Outcome::Failed: {
                QString text = w.ui().messageTexts().join(QLatin1String(" | "));
                w.ui().messages.clear();
                // Keeps a message of several lines on the one line of its attempt.
                text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
                printCancelLine(QStringLiteral("cancel failed ") + text);
                break;
            }
        }
    }
    return true;
}

}  // namespace karmo::workstations
