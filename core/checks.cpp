/*
 * Answers the yes-or-no questions of the windows from the session's fields and small queries, and
 * turns to session.ui where the user must be asked or warned. A query for one row gives a result
 * of two levels: the outer one is empty when the statement failed, the inner one when no row
 * matched. The functions test both together, so a failure and a missing row lead to the same
 * answer. Today and now come from session.clock, never from the system directly. LogDeletedService
 * is the one function here that writes to the database.
 */
#include "core/checks.h"

#include <QCoreApplication>
#include <QLocale>
#include <QWidget>

#include "core/clock.h"
#include "core/database.h"
#include "core/interaction.h"
#include "core/routines.h"
#include "core/session.h"

namespace karmo {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("karmo", text);  // the context lupdate gives these calls
}

constexpr int kReadOnlyRights = -1;
constexpr int kServiceLogNoteLength = 50;

// The departure of a user who has not left yet.
QDateTime emptyDateTime() {
    // The query in HasOpenAttendance compares the departure with this value by equality, so it
    // must match the stored one exactly, time included.
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

}  // namespace

bool RightsGrant(int rights, int mask) {
    // -1 has every bit set, so it must be refused before the bits are looked at.
    if (rights == kReadOnlyRights)
        return false;
    // Every bit of the mask must be present: rights 5 grant mask 4 (5 & 4 = 4) but not mask 6 (5 &
    // 6 = 4). An empty mask is granted to any account that gets this far.
    return (rights & mask) == mask;
}

bool HasRight(const Session& session, int mask) {
    return RightsGrant(session.CurrentUser.Rights, mask);
}

QString GetUserNameById(Session& session, int userId) {
    const auto row = session.db.selectFirst(Sql("SELECT jmeno FROM users WHERE id = :id").bind("id", userId));
    if (!row || !*row)
        return {};
    return (*row)->value("jmeno").toString();
}

bool HasUnreadAlerts(Session& session) {
    const QDate today = session.clock.today();
    // Only the existence of a row matters, so one is enough. Both bounds are inclusive and lie
    // within the same day, which leaves out messages dated ahead as well as older ones.
    const auto row = session.db.selectFirst(
        Sql("SELECT FIRST 1 id FROM alerts WHERE datum >= :dayStart AND datum <= :dayEnd AND forID = :user "
            "AND cteno = 0")
            .bind("dayStart", QDateTime(today, QTime(0, 0)))
            .bind("dayEnd", EndOfDay(today))
            .bind("user", session.CurrentUser.UserId));
    return row && *row;
}

void UpdateAlertButtons(Session& session, QWidget* unreadButton, QWidget* noneButton) {
    // Asked once and used for both buttons, so they cannot disagree. After a failed query the
    // result is false and noneButton is the one shown.
    const bool unread = HasUnreadAlerts(session);
    // Either button may be null; the other is still updated.
    if (unreadButton)
        unreadButton->setVisible(unread);
    if (noneButton)
        noneButton->setVisible(!unread);
}

bool ConfirmAnotherVisitOnDay(Session& session, const QString& day) {
    const QDate date = DateFromText(day);
    if (!date.isValid())
        return true;
    // The order by time makes the single row the earliest visit of the day, the one whose time the
    // question names. The search goes by patient, whatever the case.
    const auto row = session.db.selectFirst(
        Sql("SELECT FIRST 1 datum FROM navsteva WHERE pacient = :patient AND datum >= :dayStart "
            "AND datum <= :dayEnd ORDER BY datum")
            .bind("patient", session.CurrentPatient.Id)
            .bind("dayStart", QDateTime(date, QTime(0, 0)))
            .bind("dayEnd", EndOfDay(date)));
    if (!row || !*row)
        return true;
    const QString time = (*row)->value("datum").toDateTime().toString(QStringLiteral("hh:mm"));
    const Answer answer =
        session.ui.ask(tr("K tomuto datu/dnes již byla vybranému pacientovi založena navštěva/případ v ") +
                           time + QStringLiteral("\r\n") + tr("Chcete opravdu vytvořit další?"),
                       {Answer::Yes, Answer::No}, Severity::Information);
    // Any answer other than Yes stops the new visit.
    return answer == Answer::Yes;
}

bool HasOpenAttendance(Session& session) {
    // The window reaches back into yesterday evening for shifts that run over midnight. On 12 May
    // it starts on 11 May at 19:30: an arrival at 20:00 that evening still counts as open, one at
    // 19:00 does not.
    const QDateTime since(session.clock.today().addDays(-1), QTime(19, 30));
    const auto row = session.db.selectFirst(Sql("SELECT FIRST 1 id FROM dochazka WHERE prichod >= :since AND "
                                                "odchod = :notLeft AND userid = :user")
                                                .bind("since", since)
                                                .bind("notLeft", emptyDateTime())
                                                .bind("user", session.CurrentUser.UserId));
    return row && *row;
}

bool LogDeletedService(Session& session, const DeletedService& service) {
    // The columns, the placeholders and the binds must be changed together. The time and the user
    // come from the session, not from the caller's record, while relatedAt keeps the time of the
    // visit itself.
    const auto inserted = session.db.execute(Sql("INSERT INTO vykonydel (datum, datumrel, nazev, kod, pocet, "
                                                 "cena, dph, cdph, celkem, doklad, userid, "
                                                 "pohyb, majitel, pacient, pripad, navsteva, pozn) VALUES "
                                                 "(:datum, :datumrel, :nazev, :kod, :pocet, "
                                                 ":cena, :dph, :cdph, :celkem, :doklad, :userid, :pohyb, "
                                                 ":majitel, :pacient, :pripad, :navsteva, :pozn)")
                                                 .bind("datum", session.clock.now())
                                                 .bind("datumrel", service.relatedAt)
                                                 .bind("nazev", service.name)
                                                 .bind("kod", service.code)
                                                 .bind("pocet", service.count)
                                                 .bind("cena", service.unitPrice)
                                                 .bind("dph", service.vatRate)
                                                 .bind("cdph", service.vatAmount)
                                                 .bind("celkem", service.total)
                                                 .bind("doklad", service.documentNo)
                                                 .bind("userid", session.CurrentUser.UserId)
                                                 .bind("pohyb", static_cast<int>(service.event))
                                                 .bind("majitel", service.ownerId)
                                                 .bind("pacient", service.patientId)
                                                 .bind("pripad", service.caseId)
                                                 .bind("navsteva", service.visitId)
                                                 .bind("pozn", service.note.left(kServiceLogNoteLength)));
    // A failed statement gives no count at all; a count other than 1 is treated as a failure too.
    return inserted && *inserted == 1;
}

int GetWindowsVersionCode() {
    return 9;
}

bool RejectInvalidVatRate(Session& session, double rate) {
    // The settings hold single precision: a typed 12.3 must match a stored 12.3.
    const float asStored = static_cast<float>(rate);
    const VatSettingsRecord& vat = session.VatSettings;
    if (asStored == 0 || asStored == vat.ReducedRate || asStored == vat.StandardRate)
        return false;
    QLocale locale;
    // Without group separators a mistyped 1234 is shown as typed, not split into thousands.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // The message prints the rate as passed, not the narrowed copy, which could show extra digits.
    // The shortest form gives 12.3 as 12.3, with the decimal sign of the locale.
    session.ui.message(Severity::Warning, locale.toString(rate, 'g', QLocale::FloatingPointShortest) +
                                              tr("% neni platná sazba daně!"));
    return true;
}

}  // namespace karmo
