#include "core/db/sql_error.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/db/schema_registry.h"
#include "core/db/sql_tokens.h"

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

// Whether `word` (upper-cased) names a password or what holds one: PASSWORD, a table with secrets or
// a secret column.
bool namesSecret(const QByteArray& word) {
    if (word == "PASSWORD")
        return true;
    const QMap<QString, QStringList>& secrets = SchemaRegistry::global().secretColumns();
    for (auto it = secrets.cbegin(); it != secrets.cend(); ++it) {
        if (it.key().toUtf8() == word)
            return true;
        for (const QString& column : it.value())
            if (column.toUtf8() == word)
                return true;
    }
    return false;
}

// The statement and the engine's message as they are shown and logged. A statement that sets or
// uses a password, or touches a table or a column holding one, keeps none of its literals: every
// string, the word after PASSWORD and a part that cannot be read to its end are blanked, in the
// message too, which may quote them (as "Token unknown" and conversion errors do). The statement
// is read by its tokens as the engine reads it, so a literal is found wherever it stands.
std::pair<QString, QString> withoutPasswords(const QString& sql, const QString& message) {
    const QByteArray bytes = sql.toUtf8();
    SqlTokenReader tokens(bytes);
    bool secret = false;
    QList<SqlToken> literals;
    std::optional<SqlToken> previous;
    while (const std::optional<SqlToken> token = tokens.next()) {
        if (token->kind == SqlTokenKind::Word || token->kind == SqlTokenKind::QuotedName) {
            QByteArray word = tokens.text(*token).toByteArray().toUpper();
            if (token->kind == SqlTokenKind::QuotedName)
                word = word.mid(1, word.size() - 2);
            secret = secret || namesSecret(word);
        }
        if (token->kind == SqlTokenKind::String ||
            (previous && tokens.isWord(*previous, "PASSWORD") && token->kind != SqlTokenKind::Introducer))
            literals.append(*token);
        previous = token;
    }
    const qsizetype unread = tokens.complete() ? bytes.size() : tokens.failedAt();
    if (!secret && unread < bytes.size()) {
        // Past where the reading stopped, words and literals cannot be told apart.
        const QByteArray rest = bytes.mid(unread).toUpper();
        secret = rest.contains("PASSWORD");
        const QMap<QString, QStringList>& secrets = SchemaRegistry::global().secretColumns();
        for (auto it = secrets.cbegin(); it != secrets.cend() && !secret; ++it) {
            secret = rest.contains(it.key().toUtf8());
            for (const QString& column : it.value())
                secret = secret || rest.contains(column.toUtf8());
        }
    }
    if (!secret)
        return {sql, message};

    QByteArray shownSql;
    QString shownMessage = message;
    const auto hide = [&](QByteArrayView raw) {
        const QString text = QString::fromUtf8(raw);
        if (!text.isEmpty())
            shownMessage.replace(text, QStringLiteral("***"));
        // The value alone, as a conversion error quotes it; a short one would blank too much else.
        QString value;
        if (text.startsWith(u'\''))
            value = text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        else if (text.startsWith(u'q') || text.startsWith(u'Q'))
            value = text.mid(3, text.size() - 5);
        if (value.size() >= 3)
            shownMessage.replace(value, QStringLiteral("***"));
    };
    qsizetype at = 0;
    for (const SqlToken& literal : literals) {
        shownSql += bytes.mid(at, literal.begin - at);
        shownSql += literal.kind == SqlTokenKind::String ? QByteArrayView("'***'") : QByteArrayView("***");
        hide(tokens.text(literal));
        at = literal.end;
    }
    shownSql += bytes.mid(at, unread - at);
    if (unread < bytes.size()) {
        shownSql += "***";
        hide(QByteArrayView(bytes).sliced(unread));
    }
    return {QString::fromUtf8(shownSql), shownMessage};
}

}  // namespace

void ReportSqlError(Session& session, const QString& typedSql, const QString& engineMessage) {
    // No password typed into a statement is shown or kept, not even in the log of errors.
    const std::pair<QString, QString> shown = withoutPasswords(typedSql, engineMessage);
    const QString& sql = shown.first;
    const QString& message = shown.second;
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
