/*
 * Asks the user before a patient gets a second visit on one day. The day text becomes a date, a
 * query looks for that day's earliest visit, and its time goes into the question.
 */
#include "core/routines/visit_checks.h"

#include <QCoreApplication>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

bool ConfirmAnotherVisitOnDay(Session& session, const QString& day) {
    const QDate date = DateFromText(day);
    if (!date.isValid())
        return true;
    // Both bounds are inclusive, from midnight to EndOfDay, and the ascending order makes the
    // single row the day's first visit.
    const auto row = session.db.selectFirst(
        Sql("SELECT FIRST 1 datum FROM navsteva WHERE pacient = :patient AND datum >= :dayStart "
            "AND datum <= :dayEnd ORDER BY datum")
            .bind("patient", session.CurrentPatient.Id)
            .bind("dayStart", QDateTime(date, QTime(0, 0)))
            .bind("dayEnd", EndOfDay(date)));
    // The outer test catches a failed statement, the inner one a day without visits; neither
    // blocks the user.
    if (!row || !*row)
        return true;
    const QString time = (*row)->value("datum").toDateTime().toString(QStringLiteral("hh:mm"));
    const Answer answer =
        session.ui.ask(tr("K tomuto datu/dnes již byla vybranému pacientovi založena navštěva/případ v ") +
                           time + QStringLiteral("\r\n") + tr("Chcete opravdu vytvořit další?"),
                       {Answer::Yes, Answer::No}, Severity::Information);
    return answer == Answer::Yes;
}

}  // namespace karmo
