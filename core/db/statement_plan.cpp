/*
 * Asks Firebird for a statement's plan through the client library's C API, on the attachment the
 * Qt driver already holds. The text is rewritten to positional parameters, prepared in a
 * transaction started just for this call, and the info answer is decoded into plain text. Each
 * step runs only if the one before it succeeded, and its message is kept until the statement is
 * dropped and the transaction rolled back. Only then does the caller get the plan or the error.
 */
#include "core/db/statement_plan.h"

#include <ibase.h>

#include <QByteArray>
#include <QSqlDriver>
#include <vector>

#include "core/db/database.h"
#include "core/db/firebird_status.h"

namespace karmo {

namespace {

// The engine's own statements take positional parameters: every `:name` outside quotes becomes a
// `?`, as Qt's driver does when it runs the statement.
QByteArray positionalParameters(const QString& sql) {
    // One pass with a single state: `quote` is null outside quotes and otherwise holds the
    // character that closes them. So `a = :id AND b = ':x'` becomes `a = ? AND b = ':x'`. A
    // doubled quote inside a literal closes and reopens it, which leaves the state right.
    QString out;
    out.reserve(sql.size());
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
        } else if (c == QLatin1Char(':') && i + 1 < sql.size() &&
                   (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_'))) {
            // Skips the name but stops on its last character, because the loop's own ++i steps
            // past it. A colon not followed by a letter or underscore is copied as it is.
            ++i;
            while (i + 1 < sql.size() &&
                   (sql.at(i + 1).isLetterOrNumber() || sql.at(i + 1) == QLatin1Char('_')))
                ++i;
            out += QLatin1Char('?');
        } else {
            out += c;
        }
    }
    return out.toUtf8();
}

// The plan items of an isc_dsql_sql_info answer; nullopt when the buffer was too small.
std::optional<QString> planOfAnswer(const std::vector<char>& answer) {
    if (answer.empty() || answer[0] == isc_info_truncated)
        return std::nullopt;
    QString plan;
    size_t at = 0;
    // Each item is one tag byte, a two-byte length and the text. A text of 5 bytes takes 8, so the
    // next tag is at `at + 8`. Any other tag ends the loop, and an answer without a plan item
    // gives an empty text, not nullopt.
    while (at + 3 <= answer.size() && answer[at] == isc_info_sql_get_plan) {
        const auto length =
            size_t(isc_portable_integer(reinterpret_cast<const ISC_UCHAR*>(&answer[at + 1]), 2));
        // The length comes from the answer itself, so it is checked before the text is read.
        if (at + 3 + length > answer.size())
            return std::nullopt;
        plan += QString::fromUtf8(&answer[at + 3], qsizetype(length));
        at += 3 + length;
    }
    if (at < answer.size() && answer[at] == isc_info_truncated)
        return std::nullopt;
    return plan.trimmed();
}

}  // namespace

std::optional<QString> StatementPlan(Database& db, const QString& sql, QString* error) {
    const auto fail = [&](const QString& message) -> std::optional<QString> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    const QSqlDatabase connection = db.connection();
    if (!connection.isOpen() || !connection.driver())
        return fail(QStringLiteral("The database is not connected."));
    const QVariant handle = connection.driver()->handle();
    // The cast below reads the variant's raw storage, so the type must match exactly first.
    if (handle.metaType() != QMetaType::fromType<isc_db_handle>())
        return fail(QStringLiteral("The connection is not a Firebird connection."));
    isc_db_handle attachment = *static_cast<const isc_db_handle*>(handle.constData());

    ISC_STATUS_ARRAY status{};
    isc_tr_handle transaction = 0;
    static const char readOnly[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                    isc_tpb_rec_version, isc_tpb_nowait};
    // The length is read back as an int from the variable arguments, which is what a short is
    // promoted to. The block is not empty, so a ReadOnlyTransactionRequest on this thread leaves
    // it unchanged.
    isc_start_transaction(status, &transaction, 1, &attachment, short(sizeof readOnly), readOnly);
    if (FirebirdStatusFailed(status))
        return fail(FirebirdStatusText(status));

    std::optional<QString> plan;
    QString message;
    isc_stmt_handle statement = 0;
    isc_dsql_allocate_statement(status, &attachment, &statement);
    if (FirebirdStatusFailed(status)) {
        message = FirebirdStatusText(status);
    } else {
        const QByteArray text = positionalParameters(sql);
        // Length 0 tells the engine that the text ends at its null byte.
        isc_dsql_prepare(status, &transaction, &statement, 0, text.constData(), SQL_DIALECT_V6, nullptr);
        if (FirebirdStatusFailed(status)) {
            message = FirebirdStatusText(status);
        } else {
            static const char items[] = {isc_info_sql_get_plan};
            // The largest answer the call can give; a plan longer than that comes back cut off.
            std::vector<char> answer(32767);
            isc_dsql_sql_info(status, &statement, short(sizeof items), items, short(answer.size()),
                              answer.data());
            if (FirebirdStatusFailed(status))
                message = FirebirdStatusText(status);
            else if (!(plan = planOfAnswer(answer)))
                message = QStringLiteral("The plan is longer than the engine's answer can hold.");
        }
        // Reached whether or not the prepare succeeded, since the allocated handle has to be
        // dropped either way. It has its own status array because its result does not matter here.
        ISC_STATUS_ARRAY freeStatus{};
        isc_dsql_free_statement(freeStatus, &statement, DSQL_drop);
    }
    ISC_STATUS_ARRAY ignored{};
    isc_rollback_transaction(ignored, &transaction);
    if (!plan)
        return fail(message);
    return plan;
}

}  // namespace karmo
