/*
 * Carries out the cash desk commands of a worker process and turns each attempt into one line on
 * standard output. The dispatcher sets the session's user, takes the repeat count from the first
 * argument and runs the chosen operation that many times. When an attempt fails, its text is
 * collected from the scripted interaction, which is emptied in the same step. A command it does
 * not know prints nothing and returns false.
 */
#include "core/tests/workstations/takings_worker.h"

#include <cstdio>

#include "core/base/session.h"
#include "sales/takings.h"
#include "testing/server_database.h"

namespace karmo::workstations {

namespace {

void printTakingsLine(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    // Output to a pipe is normally buffered in blocks, so without the flush a reading process
    // could wait long for a finished line.
    std::fflush(stdout);
}

// The messages the failed operation showed, on one line.
QString takingsFailure(testing::ScriptedInteraction& ui) {
    QString text = ui.messageTexts().join(QLatin1String(" | "));
    // Emptied so that the next failure in the loop does not repeat these messages.
    ui.messages.clear();
    // A line break inside a message would split one outcome over several lines.
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.isEmpty() ? QStringLiteral("(no message)") : text;
}

}  // namespace

bool RunTakingsCommand(testing::Workstation& w, const QString& command, const QStringList& arguments) {
    Session& s = w.session();
    s.CurrentUser.UserId = 1;
    // A missing or non-numeric count becomes 0: the command is then accepted, does nothing and
    // still returns true.
    const int count = arguments.value(0).toInt();
    if (command == QLatin1String("consolidate")) {
        for (int i = 0; i < count; ++i) {
            if (ConsolidateTakings(s, arguments.value(1), arguments.value(2)))
                printTakingsLine(QStringLiteral("consolidated ok"));
            else
                printTakingsLine(QStringLiteral("consolidated failed ") + takingsFailure(w.ui()));
        }
        return true;
    }
    if (command == QLatin1String("takein")) {
        const TakingsUser user{arguments.value(1).toInt(), QStringLiteral("pokladní")};
        const TakingsPeriodTexts period{QStringLiteral("01.03.2026"), QStringLiteral("00:00:00"),
                                        QStringLiteral("15.03.2026"), QStringLiteral("23:59:59")};
        for (int i = 0; i < count; ++i) {
            switch (TakeInTakings(s, user, period)) {
                case TakingsOutcome::Written:
                    printTakingsLine(QStringLiteral("takings written"));
                    break;
                case TakingsOutcome::AlreadyTaken:
                    printTakingsLine(QStringLiteral("takings taken"));
                    break;
                case TakingsOutcome::NoTopUp:
                case TakingsOutcome::Failed:
                    printTakingsLine(QStringLiteral("takings failed ") + takingsFailure(w.ui()));
                    break;
            }
        }
        return true;
    }
    return false;
}

}  // namespace karmo::workstations
