#include "core/db/sql_error.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"

namespace karmo {

namespace {

// How much of a statement, and of the engine's message, the box shows: a statement read from a
// damaged or binary script can be one line of megabytes or thousands of lines, and a box that
// tall or wide puts its button off the screen.
constexpr int kShownStatementLines = 5;
constexpr int kShownMessageLines = 10;
constexpr int kShownLineLength = 160;

// `text` cut to `maxLines` lines of at most kShownLineLength characters, control characters
// shown as U+FFFD; the text itself when it fits. Sets `cut` when anything was left out.
QString shortened(const QString& text, int maxLines, bool& cut) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    const QStringList lines = text.split(lineBreak);
    bool changed = lines.size() > maxLines;
    QStringList shown;
    for (qsizetype i = 0; i < lines.size() && i < maxLines; ++i) {
        QString line = lines[i];
        if (line.size() > kShownLineLength) {
            line = line.left(kShownLineLength) + QStringLiteral("…");
            changed = true;
        }
        for (QChar& c : line) {
            if (c.category() == QChar::Other_Control && c != QLatin1Char('\t')) {
                c = QChar::ReplacementCharacter;
                changed = true;
            }
        }
        shown.append(line);
    }
    if (!changed)
        return text;
    cut = true;
    if (lines.size() > maxLines)
        shown.append(QStringLiteral("…"));
    return shown.join(QStringLiteral("\r\n"));
}

}  // namespace

void ReportSqlError(Session& session, const QString& sql, const QString& message) {
    Database& db = session.db;
    bool cut = false;
    const QString shownSql = shortened(sql, kShownStatementLines, cut);
    const QString shownMessage = shortened(message, kShownMessageLines, cut);
    // The text is English in both languages: it is meant for the support line. Only what was cut
    // away is said in Czech, with where the whole text is.
    QString text =
        QStringLiteral("Some error in SQL command.\r") + shownSql + QStringLiteral("\r\n") + shownMessage;
    if (cut && db.isOpen())
        text += QStringLiteral("\r\n") +
                tr("Příkaz a hlášení jsou zkráceny; celé jsou zapsány v protokolu chyb (tabulka ERRLOGS). "
                   "Předejte je technické podpoře.");
    session.ui.message(Severity::Error, text);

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
