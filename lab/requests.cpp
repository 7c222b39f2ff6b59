/*
 * Works out the number and date a new request starts with, guards the saving of a numbered request
 * and reads a stored one back. A proposed number reserves nothing, so SaveNumberedRequest checks
 * the number again and leaves the gap between that check and the write to the database's unique
 * key. Reads give nested optionals: the outer one is empty when the statement failed, the inner
 * one when no row was found.
 */
#include "lab/requests.h"

#include <QCoreApplication>

#include "core/base/clock.h"
#include "core/base/session.h"

namespace karmo {

namespace {

QString requestText(const char* text) {
    return QCoreApplication::translate("karmo::Requests", text);
}

}  // namespace

int ProposedRequestNumber(std::optional<qint64> highest, int year) {
    const int first = year * 10000 + 1;
    if (!highest)
        return first;
    const qint64 next = *highest + 1;
    // With year 2024, a highest of 20240017 gives 20240018; a highest of 20231250 gives 20231251,
    // which begins with 2023, so the result is 20240001.
    if (QString::number(next).left(4) != QString::number(year))
        return first;
    return int(next);
}

std::optional<int> ProposeRequestNumber(Session& session) {
    // Read down the descending index: the highest number without walking the series.
    const auto row = session.db.selectFirst(
        Sql("SELECT FIRST 1 cislo FROM zadanky WHERE cislo IS NOT NULL ORDER BY cislo DESC"));
    if (!row)
        return std::nullopt;
    std::optional<qint64> highest;
    if (row->has_value())
        highest = (*row)->value(0).toLongLong();
    return ProposedRequestNumber(highest, session.clock.today().year());
}

QString RequestNumberUsedText() {
    return requestText("Toto číslo žádanky již bylo použito.") + QStringLiteral("\r\n") +
           requestText("Zvolte jiné (další).");
}

QString RecordGoneText() {
    return requestText("Záznam již v databázi neexistuje.");
}

RequestSaveResult SaveNumberedRequest(Session& session, int number, int ownId,
                                      const std::function<std::optional<int>()>& write) {
    // The row `ownId` is left out of the search, so an edit that keeps its number does not collide
    // with itself.
    const auto other =
        session.db.selectFirst(Sql("SELECT FIRST 1 id FROM zadanky WHERE cislo = :cislo AND id <> :id")
                                   .bind("cislo", number)
                                   .bind("id", ownId));
    // A check that could not be made does not let a number through unchecked.
    if (!other || other->has_value())
        return {RequestSave::NumberUsed, 0};
    std::optional<int> id;
    {
        // The guard covers write() alone. The cause is read from lastFailure() afterwards, so
        // write() must run no further statement once its own has failed.
        Database::Expecting duplicate(session.db, SqlFailure::DuplicateKey);
        id = write();
    }
    if (!id)
        return {session.db.lastFailure() == SqlFailure::DuplicateKey ? RequestSave::NumberUsed
                                                                     : RequestSave::Failed,
                0};
    if (*id == 0)
        return {RequestSave::Missing, 0};
    return {RequestSave::Saved, *id};
}

QDateTime NewRequestDateTime(const Session& session) {
    if (session.Settings.configBit(0)) {
        const QDate date = QDate::fromString(session.CurrentVisitDate, QStringLiteral("dd.MM.yyyy"));
        // Only hh:mm is read: "08:15:30" counts as 08:15. An unreadable time becomes midnight, an
        // unreadable date falls through to the clock.
        const QTime time = QTime::fromString(session.CurrentVisitTime.left(5), QStringLiteral("hh:mm"));
        if (date.isValid())
            return QDateTime(date, time.isValid() ? time : QTime(0, 0));
    }
    const QDateTime now = session.clock.now();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
}

std::optional<std::optional<Row>> ReadStoredRequest(Session& session, int id) {
    return session.db.selectFirst(
        Sql("SELECT z.*, l.nazev AS lab_nazev FROM zadanky z LEFT JOIN laby l ON l.id = z.lab_id "
            "WHERE z.id = :id")
            .bind("id", id));
}

}  // namespace karmo
