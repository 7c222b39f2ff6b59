/*
 * Numbers, creates, reopens for editing and reads cases with their visits. CreateCase takes the
 * identifier, inserts the case, inserts its first visit with the new case id and removes the
 * starting appointment, all within one transaction. CreateVisit runs the last two of these steps
 * for a case that exists already. The remaining functions work on a stored case: they list
 * hospital days without a visit, change its opening day or kind, or load it into the session's
 * CurrentCase. Failures come back as nullopt, false or an empty list.
 */
#include "casecard/new_case.h"

#include <QRegularExpression>
#include <QSet>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// Text columns are written as empty text, never as null.
QString caseText(const QString& text) {
    // A default-constructed QString is null and would be bound as such, so it is swapped for an
    // empty, non-null one.
    return text.isNull() ? QStringLiteral("") : text;
}

// Accepts "14:05:30" and, failing that, "14:05". Other text gives midnight, because an invalid
// time could not be combined with the day into the intended date and time.
QTime parseVisitTime(const QString& text) {
    QTime time = QTime::fromString(text, QStringLiteral("hh:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(text, QStringLiteral("hh:mm"));
    return time.isValid() ? time : QTime(0, 0);
}

// The newest identifier of the form yyyy/digits. Read after the cases' series row is locked, so
// that a second workstation numbering a case at the same time waits for this one.
std::optional<QString> lastYearlyIdent(Session& session) {
    // The lock lasts until the surrounding transaction ends, so this has to run inside the one
    // that inserts the case. The selected value itself is not used.
    if (!session.db.select(Sql("SELECT posledni FROM rady WHERE rada = 'Pripady' WITH LOCK")))
        return std::nullopt;
    // Newest means the highest id, not the highest number. Cases whose identifier has another form
    // are passed over by the pattern and do not break the series.
    const auto row = session.db.selectFirst(
        Sql("SELECT TRIM(ident) AS ident FROM pripady WHERE id = (SELECT MAX(id) FROM pripady "
            "WHERE TRIM(ident) SIMILAR TO '[0-9]{4}/[0-9]+')"));
    // The outer optional is empty when the statement failed, the inner one when no case matches.
    // Only the failure stops the caller; with no match an empty text goes back and the new case
    // gets an empty identifier.
    if (!row)
        return std::nullopt;
    return *row ? (*row)->value("ident").toString() : QString();
}

bool removeStartingAppointment(Session& session, int appointmentId) {
    // A case or visit not started from an appointment counts as success here, so the transaction
    // goes through.
    if (appointmentId <= 0)
        return true;
    // Only a failed statement is reported as false. An appointment that is already gone deletes no
    // row and still counts as success.
    return session.db.execute(Sql("DELETE FROM schedule WHERE id = :id").bind("id", appointmentId))
        .has_value();
}

std::optional<int> insertCaseVisit(Session& session, int ownerId, int patientId, int caseId,
                                   const QDateTime& at) {
    // The visit starts with zero amounts, no weight and empty document texts. C_dph is written as
    // a flag, 1 when the practice pays VAT and 0 otherwise, not as an amount.
    const auto id = session.db.insertReturningId(
        Sql("INSERT INTO navsteva (Majitel, Pacient, pripad, Datum, zaznam, hodnoceni, C_vykony, C_leky, "
            "C_PZT, C_dph, C_celkem, Vaha, doklad, dodak, charge, userID) VALUES (:majitel, :pacient, "
            ":pripad, :datum, :zaznam, 1, 0, 0, 0, :dph, 0, NULL, :doklad, :dodak, 1, :user) RETURNING id")
            .bind("majitel", ownerId)
            .bind("pacient", patientId)
            .bind("pripad", caseId)
            .bind("datum", at)
            .bind("zaznam", QStringLiteral(""))
            .bind("dph", session.CurrentUser.PracticeVatPayer ? 1 : 0)
            .bind("doklad", QStringLiteral(""))
            .bind("dodak", QStringLiteral(""))
            .bind("user", session.CurrentUser.UserId));
    if (!id)
        return std::nullopt;
    return int(*id);
}

}  // namespace

QString NewCaseName(const QString& species, const QDate& opened) {
    // The species is compared trimmed and without regard to case, so " Chov" also counts as a
    // herd. Opened on 15 March 2024, its case is named "Veterinární činnosti 2024/03".
    if (species.trimmed().compare(QStringLiteral("chov"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("");
    // Stored in Czech whatever the language: the name is data, not a caption.
    return QStringLiteral("Veterinární činnosti ") + opened.toString(QStringLiteral("yyyy/MM"));
}

QString FollowingCaseIdent(const QString& last, int year) {
    static const QRegularExpression form(QStringLiteral("^\\d{4}/(\\d+)$"));
    const auto match = form.match(last.trimmed());
    if (!match.hasMatch())
        return {};
    bool ok = false;
    // The pattern allows a run of digits of any length, so the conversion can overflow; the result
    // is then empty, as for a text of another form.
    const qlonglong number = match.captured(1).toLongLong(&ok);
    if (!ok)
        return {};
    // Four is a minimum width, not a limit: "2008/9999" is followed in 2009 by "2009/10000".
    return QStringLiteral("%1/%2")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(number + 1, 4, 10, QLatin1Char('0'));
}

std::optional<CreatedCase> CreateCase(Session& session, const NewCaseRequest& request) {
    CreatedCase created;
    const bool ok = session.db.transaction([&] {
        // The result lives outside the lambda, so it is cleared here and a run of the body starts
        // without leftover ids.
        created = {};
        if (request.yearlyIdent) {
            const auto last = lastYearlyIdent(session);
            if (!last)
                return false;
            // The year comes from today's date, not from the opening day: a case opened with last
            // year's date still gets this year's prefix.
            created.ident = FollowingCaseIdent(*last, session.clock.today().year());
        }
        // A new case is open: zavreno is 0 and uzavreno, which LoadCurrentCase reads as the
        // closing day, is empty.
        const auto caseId = session.db.insertReturningId(
            Sql("INSERT INTO pripady (majitel, pacient, nazev, otevreno, zavreno, typ, organy, ident, "
                "uzavreno) VALUES (:majitel, :pacient, :nazev, :otevreno, 0, :typ, 0, :ident, :uzavreno) "
                "RETURNING id")
                .bind("majitel", request.ownerId)
                .bind("pacient", request.patientId)
                .bind("nazev", caseText(request.name))
                .bind("otevreno", QDateTime(request.opened, QTime(0, 0)))
                .bind("typ", caseText(request.kind))
                .bind("ident", caseText(created.ident))
                .bind("uzavreno", QStringLiteral("")));
        if (!caseId)
            return false;
        created.caseId = int(*caseId);
        // The visit row refers to the case, so it can be inserted only once the case id is known.
        const auto visitId = insertCaseVisit(session, request.ownerId, request.patientId, created.caseId,
                                             QDateTime(request.opened, parseVisitTime(request.visitTime)));
        if (!visitId)
            return false;
        created.visitId = *visitId;
        return removeStartingAppointment(session, request.appointmentId);
    });
    if (!ok)
        return std::nullopt;
    return created;
}

std::optional<int> CreateVisit(Session& session, int ownerId, int patientId, int caseId, const QDate& day,
                               const QString& time, int appointmentId) {
    std::optional<int> visitId;
    const bool ok = session.db.transaction([&] {
        visitId = insertCaseVisit(session, ownerId, patientId, caseId, QDateTime(day, parseVisitTime(time)));
        // The appointment goes only after the visit was inserted; the && skips the delete when
        // there is none.
        return visitId && removeStartingAppointment(session, appointmentId);
    });
    // The transaction's result decides, not visitId, which is already set when the later delete
    // fails.
    if (!ok)
        return std::nullopt;
    return visitId;
}

QString UnbilledHospitalDays(Session& session, int caseId, const QString& opened, const QString& closed,
                             bool excludeToday) {
    const QDate first = DateFromText(opened);
    QDate last = DateFromText(closed);
    // An open case, or a closing text that is no date, is listed up to today or yesterday. An
    // opening text that is no date gives no list at all.
    if (closed.trimmed().isEmpty() || !last.isValid())
        last = excludeToday ? session.clock.today().addDays(-1) : session.clock.today();
    if (!first.isValid())
        return {};
    const auto rows = session.db.select(
        Sql("SELECT datum FROM navsteva WHERE pripad = :pripad ORDER BY datum").bind("pripad", caseId));
    if (!rows)
        return {};
    // Several visits on one day collapse into one entry, as only the date matters.
    QSet<QDate> visited;
    for (const Row& row : *rows)
        visited.insert(row.value("datum").toDateTime().date());
    QString list;
    // Both ends are included. When the last day lies before the first, as for a case opened today
    // with excludeToday, the loop does not run.
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        // Each entry takes 12 characters. After 18 entries the list has 216, so a nineteenth still
        // goes in and makes 228; then nothing more is added and the dots follow.
        if (!visited.contains(day) && list.size() < 220)
            list += day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(", ");
    }
    if (list.size() > 220)
        list += QStringLiteral("...");
    return list;
}

void ReportUnbilledHospitalDays(Session& session, int caseId, const QString& opened, const QString& closed,
                                bool excludeToday) {
    const QString list = UnbilledHospitalDays(session, caseId, opened, closed, excludeToday);
    if (!list.isEmpty())
        session.ui.message(Severity::Information, tr("V případu jsou nezaúčtované dny hospitalizace:") +
                                                      QStringLiteral("\r\n") + list);
}

bool ChangeCaseOpening(Session& session, int caseId, const QDate& opened) {
    // Only the case row changes; the dates of its visits stay as they are.
    return session.db
        .execute(Sql("UPDATE pripady SET otevreno = :otevreno WHERE id = :id")
                     .bind("otevreno", QDateTime(opened, QTime(0, 0)))
                     .bind("id", caseId))
        .has_value();
}

QString ToggledCaseKind(const QString& current, const QString& mark) {
    // With the mark "H", a case of kind "H" goes back to the empty kind, while one of kind "V" or
    // of no kind becomes "H".
    return current == mark ? QStringLiteral("") : mark;
}

bool SetCaseKind(Session& session, int caseId, const QString& kind) {
    return session.db
        .execute(Sql("UPDATE pripady SET typ = :typ WHERE id = :id")
                     .bind("typ", caseText(kind))
                     .bind("id", caseId))
        .has_value();
}

bool LoadCurrentCase(Session& session, int caseId) {
    const auto row = session.db.selectFirst(
        Sql("SELECT id, nazev, otevreno, uzavreno, typ, referent, organy, ident FROM pripady WHERE id = :id")
            .bind("id", caseId));
    // CurrentCase is touched only below this check, so a failed read leaves the previously loaded
    // case in place.
    if (!row || !*row)
        return false;
    const Row& r = **row;
    tpripad& c = session.CurrentCase;
    // Clears the fields that the query does not fill, so nothing of the previous case survives.
    c = {};
    c.Id = r.value("id").toInt();
    c.Name = r.value("nazev").toString();
    c.Opened = r.value("otevreno").toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    // Trimmed, so that a blank closing text becomes empty, the value by which UnbilledHospitalDays
    // recognises an open case.
    c.Closed = r.value("uzavreno").toString().trimmed();
    c.Kind = r.value("typ").toString().trimmed();
    c.Referent = r.value("referent").toString();
    c.Organs = r.value("organy").toInt();
    c.Ident = r.value("ident").toString();
    return true;
}

}  // namespace karmo
