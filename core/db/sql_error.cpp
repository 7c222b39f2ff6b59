#include "core/db/sql_error.h"

#include <QCoreApplication>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"

namespace karmo {

void ReportSqlError(Session& session, const QString& sql, const QString& message) {
    // The text is English in both languages: it is meant for the support line.
    session.ui.message(Severity::Error, QStringLiteral("Some error in SQL command.\r") + sql +
                                            QStringLiteral("\r\n") + message);

    Database& db = session.db;
    if (!db.isOpen())
        return;
    const QDateTime when = session.clock.now();
    const QString user = session.CurrentUser.UserName;
    // The row must outlive a unit of work that is about to be rolled back.
    db.runAfterTransaction([&db, when, user, sql, message] {
        QString ignored;
        db.executeQuietly(
            Sql("INSERT INTO ERRLOGS (datum, username, msg, text) VALUES (:datum, :username, :msg, :text)")
                .bind("datum", when)
                .bind("username", user)
                .bind("msg", message)
                .bind("text", sql),
            &ignored);
    });
}

void ReportLostConnection(Session& session, const QString& message) {
    session.ui.message(
        Severity::Error,
        tr("Spojení s databází bylo přerušeno.") + QStringLiteral("\r\n") + message + QStringLiteral("\r\n") +
            tr("Program se připojí znovu sám, jakmile bude server dostupný; do té doby nelze "
               "nic uložit. Co se právě ukládalo, se neuložilo: po obnovení spojení to zadejte "
               "znovu. Jinak se připojte příkazem Změna databáze (menu LAN), nebo program "
               "ukončete."));
}

void ReportRestoredConnection(Session& session) {
    session.ui.message(Severity::Information,
                       tr("Spojení s databází bylo obnoveno. Vše, co bylo uloženo, zůstalo zachováno; co "
                          "se při přerušení neuložilo, zadejte znovu."));
}

void InstallSqlErrorReporting(Session& session) {
    session.db.setErrorReporter(
        [&session](const QString& sql, const QString& message) { ReportSqlError(session, sql, message); });
    session.db.setConnectionLostHandler(
        [&session](const QString& message) { ReportLostConnection(session, message); });
    session.db.setConnectionRestoredHandler([&session] { ReportRestoredConnection(session); });
}

}  // namespace karmo
