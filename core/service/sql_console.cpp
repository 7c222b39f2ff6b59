/*
 * Runs one typed SQL statement at a time over a separate Firebird connection with restricted
 * rights, and shows or exports its rows. run() ends the previous statement, judges the text, lets
 * attach() vet the rights and open the connection, then hands the bytes to a Result. Result owns
 * the statement's transaction and is also the table model, reading rows in batches as a view asks
 * for them. It borrows the connection's handle and the console's access check, so it has to be
 * destroyed before either is replaced. Failures inside Result pass through failed() or finish(),
 * which roll back before the user is told.
 */
#include "core/service/sql_console.h"

#include <ibase.h>

#include <QAbstractTableModel>
#include <QAtomicInt>
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QTime>
#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/console_access.h"
#include "core/db/database.h"
#include "core/db/firebird_status.h"
#include "core/db/firebird_values.h"
#include "core/db/schema_registry.h"
#include "core/db/sql_error.h"
#include "core/db/sql_tokens.h"
#include "core/output/output_files.h"
#include "core/output/spreadsheet_writer.h"
#include "core/settings/credentials.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// Qt keeps connections by name and adding a name again replaces the older connection, so the
// counter gives each console attachment a name of its own.
QAtomicInt consoleConnectionCounter;

// Rows read from the cursor at a time: a screenful and some.
constexpr int kConsoleFetchBatch = 200;
// The rows a sheet holds below its title row.
constexpr qsizetype kConsoleSheetRows = 1048575;

// Each statement's transaction: read committed, so that a result on screen sees what others
// committed before it opened and holds back nobody's work; no waiting for a row another
// workstation holds, so that a typed statement never freezes the program.
const char kConsoleReadOnlyTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                    isc_tpb_rec_version, isc_tpb_nowait};
const char kConsoleReadWriteTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                     isc_tpb_rec_version, isc_tpb_nowait};

// Allocates a descriptor with room for the given number of columns and zeroes it, so a call that
// fails early leaves a column count of 0. sqln is the capacity set here; sqld is the count the
// client library fills in. The memory comes from the global operator new and has to go back
// through consoleFreeSqlda.
XSQLDA* consoleAllocSqlda(int columns) {
    auto* sqlda = static_cast<XSQLDA*>(::operator new(XSQLDA_LENGTH(columns)));
    std::memset(sqlda, 0, XSQLDA_LENGTH(columns));
    sqlda->version = SQLDA_VERSION1;
    sqlda->sqln = short(columns);
    return sqlda;
}

void consoleFreeSqlda(XSQLDA* sqlda) {
    ::operator delete(sqlda);
}

// Walks the status vector entry by entry. An entry takes two slots, a kind and its value, except a
// counted string, which takes three: kind, length and pointer. Stepping by two over a counted
// string would read its pointer as a kind. The bound stops one slot early so that status[i + 1]
// stays inside the array.
bool consoleStatusHas(const ISC_STATUS* status, ISC_STATUS code) {
    for (int i = 0; i < ISC_STATUS_LENGTH - 1 && status[i] != isc_arg_end;) {
        if (status[i] == isc_arg_gds && status[i + 1] == code)
            return true;
        i += (status[i] == isc_arg_cstring) ? 3 : 2;
    }
    return false;
}

// What a refusal for want of a privilege says: "no permission for SELECT access to TABLE USERS"
// gives the privilege, the kind of object and its name (upper-cased); nullopt for any other
// failure.
struct ConsoleRefusal {
    QString privilege;
    QString kind;
    QString object;
};

// Finds the isc_no_priv code and collects the three strings that follow it, which may be plain or
// counted. For "no permission for SELECT access to TABLE USERS" they are SELECT, TABLE and USERS.
// With fewer than three the refusal can't be explained and the caller falls back to the engine's
// own text. The strings are copied, so the result doesn't depend on the status vector afterwards.
std::optional<ConsoleRefusal> consoleRefusal(const ISC_STATUS* status) {
    for (int i = 0; i < ISC_STATUS_LENGTH - 1 && status[i] != isc_arg_end;) {
        if (status[i] == isc_arg_gds && status[i + 1] == isc_no_priv) {
            QStringList arguments;
            for (int j = i + 2; j < ISC_STATUS_LENGTH - 2 && arguments.size() < 3;) {
                if (status[j] == isc_arg_string) {
                    arguments << QString::fromUtf8(reinterpret_cast<const char*>(status[j + 1]));
                    j += 2;
                } else if (status[j] == isc_arg_cstring) {
                    arguments << QString::fromUtf8(reinterpret_cast<const char*>(status[j + 2]),
                                                   qsizetype(status[j + 1]));
                    j += 3;
                } else {
                    break;
                }
            }
            if (arguments.size() != 3)
                return std::nullopt;
            return ConsoleRefusal{arguments[0].trimmed(), arguments[1].trimmed(),
                                  arguments[2].trimmed().toUpper()};
        }
        i += (status[i] == isc_arg_cstring) ? 3 : 2;
    }
    return std::nullopt;
}

QString consoleNumberText(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

}  // namespace

// Returns the reason for not running the statement, or an empty string when it may go on to the
// engine. It looks at pairs of neighbouring words: after EXECUTE, the word STATEMENT refuses at
// once and BLOCK is remembered. EXECUTE PROCEDURE passes here and is left to the database's
// privileges.
QString ConsoleStatementRefusal(QByteArrayView statement) {
    // prepare() passes the text with length 0, which makes the client library read up to the first
    // NUL. Without this test the text judged here and the text the engine reads could differ.
    if (statement.indexOf('\0') >= 0)
        return tr(
            "Konzole příkaz nespustí: text příkazu obsahuje znak NUL, za kterým jej databáze nečte, a tak "
            "jej nelze dočíst do konce.");
    SqlTokenReader tokens(statement);
    bool afterExecute = false;
    bool block = false;
    while (const std::optional<SqlToken> token = tokens.next()) {
        if (afterExecute && tokens.isWord(*token, "STATEMENT"))
            return tr(
                "Konzole nespouští EXECUTE STATEMENT: příkaz by se mohl k databázi připojit jako jiný "
                "uživatel a obejít, co konzole smí číst.");
        // The block is only noted, so that reading goes on to the end: an EXECUTE STATEMENT inside
        // the block, or a text that can't be read through, gets its own more exact message first.
        block = block || (afterExecute && tokens.isWord(*token, "BLOCK"));
        // Set after both tests, so on the next turn it describes the previous token. For EXECUTE
        // BLOCK the first token sets it and the second finds it set.
        afterExecute = tokens.isWord(*token, "EXECUTE");
    }
    if (!tokens.complete())
        return tr(
            "Konzole příkaz nespustí: jeho text nelze dočíst do konce (neukončený řetězec, jméno "
            "v uvozovkách nebo komentář).");
    if (block)
        return tr("Konzole nespouští EXECUTE BLOCK (procedurální kód); zadejte jednotlivé příkazy SQL.");
    return {};
}

// ---- The console's own attachment ---------------------------------------------------------------

// A second connection, used only through the client API (Qt's driver cannot start a read-only
// transaction), as the console's own database user with its role (core/db/console_access.h):
// never with the program's login, which owns the database and reads every secret in it.
struct SqlConsole::Connection {
    QString name;
    // A copy of the handle held by Qt's driver, which still owns the attachment. It is for client
    // API calls and is not detached here; closing the Qt connection does that.
    isc_db_handle handle = 0;

    ~Connection() {
        {
            // The inner scope makes this QSqlDatabase object disappear before removeDatabase(),
            // since Qt warns about a connection that is still in use when it is removed. The false
            // argument keeps the lookup from opening a closed connection.
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isValid() && db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
};

// ---- A statement's transaction and its rows -----------------------------------------------------

class SqlConsole::Result : public QAbstractTableModel {
  public:
    struct Column {
        QString title;
        short type = 0;  // without the nullable bit
        short subType = 0;
        // Zero or negative for exact numbers: NUMERIC(9,2) arrives with -2, which means two
        // decimals.
        short scale = 0;
        // In bytes, not characters, and without the two-byte length that precedes a VARCHAR value.
        short length = 0;
    };

    Result(Session& session, isc_db_handle* attachment, bool readWrite, const QString& text,
           const QByteArray& statement, const ConsoleAccessCheck& opened)
        : session_(session),
          attachment_(attachment),
          readWrite_(readWrite),
          text_(text),
          textBytes_(statement),
          opened_(opened) {}

    // A read-write select is committed when its result is discarded, because a select can change
    // data too, for instance by advancing a generator. After a failure, or after execute() has
    // committed, transaction_ is 0 and there is nothing left to end.
    ~Result() override { finish(readWrite_ && executed_); }

    // Starts the transaction and prepares the statement; false after a report.
    bool prepare();
    bool returnsRows() const { return returnsRows_; }
    // Opens the cursor and reads the first rows; false after a report (rolled back).
    bool open();
    // Carries out a statement without rows and commits (rolls back on failure); false after a
    // report.
    bool execute(int* affected);
    // Reads every row left; false after a report.
    bool readAll();

    const QList<Column>& columns() const { return columns_; }
    const QList<QList<QVariant>>& rowValues() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(columns_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // True while the cursor is open, even if no row is left: the end shows only when a further
    // fetch is tried.
    bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && cursorOpen_; }
    void fetchMore(const QModelIndex& parent) override;

  private:
    bool failed(const ISC_STATUS* status);
    void finish(bool commit);
    // Reads up to `count` rows into `into`; false after a report (the cursor is then closed).
    bool fetch(int count, QList<QList<QVariant>>& into);
    QVariant value(int column) const;
    QString blobText(ISC_QUAD id);

    Session& session_;
    // Points into the console's Connection, so that object has to outlive this result.
    isc_db_handle* attachment_;
    bool readWrite_;
    QString text_;
    QByteArray textBytes_;  // text_ as judged and sent
    const ConsoleAccessCheck& opened_;
    isc_tr_handle transaction_ = 0;
    isc_stmt_handle statement_ = 0;
    XSQLDA* out_ = nullptr;
    // The descriptor's sqldata pointers lead into these buffers and its sqlind pointers into
    // nulls_, so neither may be resized once prepare() has set them.
    std::vector<std::vector<char>> buffers_;
    std::vector<short> nulls_;
    QList<Column> columns_;
    QList<QList<QVariant>> rows_;
    int statementType_ = 0;
    bool returnsRows_ = false;
    bool cursorOpen_ = false;
    bool executed_ = false;
};

// Turns a failed call into one report and ends the transaction. It returns false in every case, so
// callers can write "return failed(status)". The status is read before finish() makes further
// client calls, because its strings belong to the client library.
bool SqlConsole::Result::failed(const ISC_STATUS* status) {
    QString message = FirebirdStatusText(status);
    const std::optional<ConsoleRefusal> refused = consoleRefusal(status);
    QString why;
    // The first matching cause wins, so the order goes from special to general. A refused table
    // that holds passwords but is also read by a foreign-owned view gets the text about the view,
    // which the user can act on. Failures that are neither a refusal nor a write in a read-only
    // transaction leave the explanation empty and show the engine's message alone.
    if (!readWrite_ && consoleStatusHas(status, isc_read_only_trans))
        why = tr("Konzole pracuje jen pro čtení: měnit data smí jen uživatel s právem „nastavení“.");
    else if (const auto foreign =
                 refused ? opened_.foreignViews.constFind(refused->object) : opened_.foreignViews.constEnd();
             foreign != opened_.foreignViews.constEnd())
        // Refused the table whether the text read it or its view: either way the view is what the
        // user can mend. Two lines: the error window shortens long ones.
        why = tr("Pohled %1 patří uživateli %2, a ne vlastníkovi tabulky %3: databáze mu proto tabulku "
                 "nedovolí číst.")
                  .arg(foreign->view, foreign->owner, refused->object) +
              QStringLiteral("\r\n") +
              tr("Pohled musí znovu vytvořit vlastník tabulky %1 (%2); po DROP VIEW %3 jej konzole vytvoří "
                 "sama.")
                  .arg(refused->object, foreign->tableOwner, foreign->view);
    else if (refused && SchemaRegistry::global().secretColumns().contains(refused->object))
        why = tr("Tabulka %1 obsahuje hesla, a proto ji konzole nečte ani nemění. Její ostatní sloupce "
                 "ukazuje pohled %2.")
                  .arg(refused->object, ConsoleViewName(refused->object));
    else if (refused && opened_.barred.contains(refused->object))
        why = tr("Konzole k %1 nemá přístup: hesla nečte, ani přes pohledy a procedury, které je čtou.")
                  .arg(refused->object);
    else if (refused && refused->privilege.compare(QLatin1String("EXECUTE"), Qt::CaseInsensitive) == 0)
        why = tr("Konzole nespouští procedury, funkce ani balíčky databáze (%1 %2): jejich kód může číst i "
                 "to, co konzole číst nesmí.")
                  .arg(refused->kind, refused->object);
    else if (refused)
        // Any other refusal is the engine's own, for the rights the console's user was given.
        why = tr("Konzole nemá oprávnění %1 k objektu %2 %3: databáze příkaz odmítla.")
                  .arg(refused->privilege, refused->kind, refused->object);
    if (!why.isEmpty())
        message = why + QStringLiteral("\r\n") + message;
    // Rolls back before reporting, so no transaction stays open while the user reads the message,
    // and a view that asks for rows meanwhile finds the cursor closed.
    finish(false);
    ReportSqlError(session_, text_, message);
    return false;
}

// Releases the statement, then the transaction, then the descriptor. Handles are cleared as they
// go, so a second call, such as the destructor's after a failure, does nothing. Rows and column
// titles are kept and can still be shown.
void SqlConsole::Result::finish(bool commit) {
    ISC_STATUS_ARRAY status{};
    if (statement_) {
        isc_dsql_free_statement(status, &statement_, DSQL_drop);
        statement_ = 0;
    }
    cursorOpen_ = false;
    if (transaction_) {
        if (commit)
            isc_commit_transaction(status, &transaction_);
        // A commit that fails leaves the transaction active, so it is rolled back here; otherwise
        // its locks would stay for the life of the connection.
        if (!commit || FirebirdStatusFailed(status)) {
            ISC_STATUS_ARRAY ignored{};
            isc_rollback_transaction(ignored, &transaction_);
        }
        transaction_ = 0;
    }
    if (out_) {
        consoleFreeSqlda(out_);
        out_ = nullptr;
    }
}

// Starts the transaction, compiles the statement, finds out its type, refuses what the console
// can't run and binds a buffer to each output column. Nothing is executed yet. On failure the
// transaction is already ended and the user told. It is meant to be called once per object, since
// columns_ is appended to.
bool SqlConsole::Result::prepare() {
    ISC_STATUS_ARRAY status{};
    isc_start_transaction(status, &transaction_, 1, attachment_,
                          short(readWrite_ ? sizeof kConsoleReadWriteTpb : sizeof kConsoleReadOnlyTpb),
                          readWrite_ ? kConsoleReadWriteTpb : kConsoleReadOnlyTpb);
    if (FirebirdStatusFailed(status))
        return failed(status);
    isc_dsql_allocate_statement(status, attachment_, &statement_);
    if (FirebirdStatusFailed(status))
        return failed(status);

    // The first try has room for one column. If the statement returns seven, sqld comes back as 7
    // against a capacity of 1, and the descriptor is allocated again for 7 and filled by a
    // describe call. A statement without output leaves sqld at 0.
    out_ = consoleAllocSqlda(1);
    isc_dsql_prepare(status, &transaction_, &statement_, 0, textBytes_.constData(), SQL_DIALECT_V6, out_);
    if (FirebirdStatusFailed(status))
        return failed(status);
    if (out_->sqld > out_->sqln) {
        const int n = out_->sqld;
        consoleFreeSqlda(out_);
        out_ = consoleAllocSqlda(n);
        isc_dsql_describe(status, &statement_, SQL_DIALECT_V6, out_);
        if (FirebirdStatusFailed(status))
            return failed(status);
    }

    static const char typeItem[] = {isc_info_sql_stmt_type};
    char answer[16] = {};
    isc_dsql_sql_info(status, &statement_, short(sizeof typeItem), typeItem, short(sizeof answer), answer);
    if (FirebirdStatusFailed(status))
        return failed(status);
    // The answer is an item byte, a two-byte length and then the value, so the length is read at
    // offset 1 and the type at offset 3. If the item is missing, the type stays 0 and the
    // statement is treated as one without rows.
    if (answer[0] == isc_info_sql_stmt_type) {
        const short length = short(isc_vax_integer(answer + 1, 2));
        statementType_ = int(isc_vax_integer(answer + 3, length));
    }

    // The console owns its transaction: statements that would end or replace it are not run.
    switch (statementType_) {
        case isc_info_sql_stmt_start_trans:
        case isc_info_sql_stmt_commit:
        case isc_info_sql_stmt_rollback:
        case isc_info_sql_stmt_savepoint:
            finish(false);
            ReportSqlError(session_, text_,
                           tr("Konzole řídí transakce sama: každý příkaz je samostatná transakce."));
            return false;
        default:
            break;
    }

    // Placeholders would need values the console has no way to ask for.
    XSQLDA* in = consoleAllocSqlda(1);
    // One slot is enough however many placeholders there are, because only the count in sqld is
    // read. The descriptor is freed before the status is tested, so the error path doesn't leak
    // it.
    isc_dsql_describe_bind(status, &statement_, SQL_DIALECT_V6, in);
    const int parameters = in->sqld;
    consoleFreeSqlda(in);
    if (FirebirdStatusFailed(status))
        return failed(status);
    if (parameters > 0) {
        finish(false);
        ReportSqlError(session_, text_, tr("Příkaz obsahuje parametry (?), které konzole nemůže doplnit."));
        return false;
    }

    returnsRows_ =
        statementType_ == isc_info_sql_stmt_select || statementType_ == isc_info_sql_stmt_select_for_upd;
    const int n = out_->sqld;
    buffers_.resize(n);
    nulls_.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR& var = out_->sqlvar[i];
        Column column;
        column.title = QString::fromUtf8(var.aliasname, var.aliasname_length);
        column.type = short(var.sqltype & ~1);
        column.subType = var.sqlsubtype;
        column.scale = var.sqlscale;
        column.length = var.sqllen;
        columns_.append(column);
        // Room for the data, two more bytes for a VARCHAR's length and one spare. A VARCHAR(10) in
        // UTF-8 has a sqllen of 40 and gets 43 bytes. The spare byte also keeps the buffer from
        // being empty when the length is 0.
        buffers_[i].assign(size_t(var.sqllen) + (column.type == SQL_VARYING ? 2 : 0) + 1, 0);
        var.sqldata = buffers_[i].data();
        // The lowest bit marks a column as nullable. Setting it makes the engine report NULL
        // through sqlind for columns declared NOT NULL as well, which an outer join can still
        // leave empty. column.type was taken without the bit, so it compares directly with the
        // SQL_ constants.
        var.sqltype = short(var.sqltype | 1);
        var.sqlind = &nulls_[i];
    }
    return true;
}

bool SqlConsole::Result::open() {
    ISC_STATUS_ARRAY status{};
    isc_dsql_execute(status, &transaction_, &statement_, SQL_DIALECT_V6, nullptr);
    if (FirebirdStatusFailed(status))
        return failed(status);
    // Set before the first fetch, so that the destructor commits a read-write select even if its
    // rows are never read to the end. If the fetch fails, failed() has already rolled back.
    executed_ = true;
    cursorOpen_ = true;
    // The first batch goes straight into rows_ without model signals, because run() publishes the
    // result only after open() has succeeded.
    return fetch(kConsoleFetchBatch, rows_);
}

bool SqlConsole::Result::execute(int* affected) {
    ISC_STATUS_ARRAY status{};
    // A procedure's output values, if any, are read into the buffers and not shown.
    isc_dsql_execute2(status, &transaction_, &statement_, SQL_DIALECT_V6, nullptr,
                      out_->sqld > 0 ? out_ : nullptr);
    if (FirebirdStatusFailed(status))
        return failed(status);
    int count = 0;
    // The counts belong to the statement handle, so they are asked for before it is dropped. A
    // failure here doesn't fail the statement; the count stays 0.
    static const char recordsItem[] = {isc_info_sql_records};
    char answer[64] = {};
    isc_dsql_sql_info(status, &statement_, short(sizeof recordsItem), recordsItem, short(sizeof answer),
                      answer);
    if (!FirebirdStatusFailed(status) && answer[0] == isc_info_sql_records) {
        const char* p = answer + 3;
        // After the three-byte header come entries of an item byte, a two-byte length and a value,
        // up to isc_info_end. Inserts, updates and deletes are added together and the count of
        // selected rows is passed over: a MERGE that inserts 2 rows and updates 3 gives 5.
        while (p < answer + sizeof answer && *p != isc_info_end) {
            const char item = *p++;
            const short length = short(isc_vax_integer(p, 2));
            p += 2;
            const int value = int(isc_vax_integer(p, length));
            p += length;
            if (item == isc_info_req_insert_count || item == isc_info_req_update_count ||
                item == isc_info_req_delete_count)
                count += value;
        }
    }
    ISC_STATUS_ARRAY commitStatus{};
    isc_dsql_free_statement(commitStatus, &statement_, DSQL_drop);
    statement_ = 0;
    // If the commit fails, transaction_ is still set and failed() rolls it back, so success is
    // reported only for changes that were really committed.
    isc_commit_transaction(commitStatus, &transaction_);
    if (FirebirdStatusFailed(commitStatus))
        return failed(commitStatus);
    transaction_ = 0;
    executed_ = false;
    if (affected)
        *affected = count;
    return true;
}

// Rows read before a failure stay in the target list, and the caller decides what to do with them.
// Text blobs are read along with their row, so later display needs no transaction.
bool SqlConsole::Result::fetch(int count, QList<QList<QVariant>>& into) {
    ISC_STATUS_ARRAY status{};
    for (int n = 0; n < count && cursorOpen_; ++n) {
        const ISC_STATUS fetched = isc_dsql_fetch(status, &statement_, SQL_DIALECT_V6, out_);
        // isc_dsql_fetch returns 100 when there are no more rows. This is not an error and has to
        // be told apart before the status is tested.
        if (fetched == 100) {
            // The end: the cursor is closed, the transaction stays until the next statement.
            ISC_STATUS_ARRAY ignored{};
            isc_dsql_free_statement(ignored, &statement_, DSQL_close);
            cursorOpen_ = false;
            break;
        }
        if (FirebirdStatusFailed(status)) {
            failed(status);
            return false;
        }
        QList<QVariant> row;
        row.reserve(columns_.size());
        for (int c = 0; c < columns_.size(); ++c)
            row.append(value(c));
        into.append(std::move(row));
    }
    return true;
}

void SqlConsole::Result::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !cursorOpen_)
        return;
    QList<QList<QVariant>> more;
    fetch(kConsoleFetchBatch, more);
    // The end of the cursor is noticed one fetch late. With exactly 200 rows the first batch
    // leaves the cursor open and the next call brings nothing; announcing an insertion then would
    // give the model a last row before its first.
    if (more.isEmpty())
        return;
    // Both bounds are inclusive: with 200 rows present and 50 read, rows 200 to 249 are announced.
    // The signals have to enclose the append, or attached views lose track of the row count.
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + more.size() - 1));
    rows_.append(std::move(more));
    endInsertRows();
}

// The loop ends because a batch either reads rows or closes the cursor. The open transaction then
// tells a completed read from a failed one. A fetch that failed earlier, while scrolling, gives
// false here too, without a second report.
bool SqlConsole::Result::readAll() {
    while (cursorOpen_)
        fetchMore({});
    // A failed fetch (reported) ended the transaction with the cursor.
    return transaction_ != 0;
}

// Converts a column of the row just fetched. It reads the shared descriptor and buffers, so it has
// to run before the next fetch overwrites them.
QVariant SqlConsole::Result::value(int c) const {
    if (nulls_[size_t(c)] < 0)
        return {};
    const Column& column = columns_[c];
    switch (column.type) {
        case SQL_TEXT: {
            // A CHAR column comes padded with blanks to its declared length.
            const QString text = FirebirdColumnValue(out_->sqlvar[c]).toString();
            qsizetype end = text.size();
            // Strips blanks at the end only: a CHAR(5) holding "AB" arrives as "AB" and three
            // blanks. VARCHAR values take the default branch and keep their trailing blanks, which
            // are real data.
            while (end > 0 && text.at(end - 1) == u' ')
                --end;
            return text.left(end);
        }
        case SQL_BLOB: {
            // Subtype 1 is text. Other blobs are shown as a mark, because their bytes have no
            // readable form in a grid.
            if (column.subType != 1)
                return QStringLiteral("(BLOB)");
            ISC_QUAD id{};
            // The buffer is a plain char array with no promise of alignment for ISC_QUAD, so the
            // id is copied out rather than read through a cast pointer.
            std::memcpy(&id, buffers_[size_t(c)].data(), sizeof id);
            return const_cast<Result*>(this)->blobText(id);
        }
        case SQL_NULL:
            return {};
        default: {
            const QVariant v = FirebirdColumnValue(out_->sqlvar[c]);
            // A value that could not be converted is marked, so that it isn't taken for NULL,
            // which shows as an empty cell.
            return v.isValid() ? v : QVariant(QStringLiteral("(?)"));
        }
    }
}

QString SqlConsole::Result::blobText(ISC_QUAD id) {
    ISC_STATUS_ARRAY status{};
    QByteArray bytes;
    // Bytes that arrived before a failed read are still shown; the mark appears only when there
    // are none. A blob that can't be read doesn't end the statement or stop the other rows.
    if (!ReadFirebirdBlob(attachment_, &transaction_, id, &bytes, status) && bytes.isEmpty())
        return QStringLiteral("(BLOB)");
    return QString::fromUtf8(bytes);
}

// Gives the text and alignment of a cell. exportRows() uses the same texts for cells that aren't
// numbers, so a changed format here changes the exported sheet as well.
QVariant SqlConsole::Result::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= columns_.size())
        return {};
    const QVariant& v = rows_[index.row()][index.column()];
    const Column& column = columns_[index.column()];
    if (role == Qt::TextAlignmentRole) {
        const bool number = v.metaType().id() == QMetaType::Double ||
                            v.metaType().id() == QMetaType::LongLong || v.metaType().id() == QMetaType::Int;
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole)
        return {};
    if (v.isNull())
        return QString();
    switch (v.metaType().id()) {
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        case QMetaType::QTime:
            return v.toTime().toString(QStringLiteral("hh:mm:ss"));
        case QMetaType::QDateTime:
            return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        case QMetaType::Double:
            // A scaled number keeps its declared decimals: 12.5 with scale -2 shows as 12.50.
            // Unscaled doubles are shown with 15 significant digits, so that 0.1 doesn't appear
            // with binary rounding noise.
            if (column.scale < 0)
                return consoleNumberText(v.toDouble(), -column.scale);
            return QString::number(v.toDouble(), 'g', 15);
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        default:
            return v.toString();
    }
}

QVariant SqlConsole::Result::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section < columns_.size() ? columns_[section].title : QString();
}

// ---- The console ---------------------------------------------------------------------------------

SqlConsole::SqlConsole(Session& session)
    : session_(session), access_(HasRight(session, RightSettings) ? Access::ReadWrite : Access::ReadOnly) {}

// Ends the statement explicitly while the connection still exists, since the result's rollback or
// commit goes through the connection's handle.
SqlConsole::~SqlConsole() {
    endStatement();
}

// The model stays the property of the console. The next run() or endStatement() destroys it, so a
// view must not keep the pointer beyond that.
QAbstractItemModel* SqlConsole::rows() const {
    return result_ && result_->returnsRows() ? result_.get() : nullptr;
}

void SqlConsole::endStatement() {
    result_.reset();
}

// Makes sure a vetted connection is there. If the views' state is unchanged, the open connection
// is used as it is; a state that can't be read doesn't count as unchanged and leads to a new
// vetting. `error` must not be null. No result may be alive here, because both connection_ and
// opened_, which a result refers to, may be replaced; run() sees to that by ending the statement
// first.
bool SqlConsole::attach(QString* error) {
    const SecretColumns& secrets = SchemaRegistry::global().secretColumns();
    // The database's owner may change the console's views while it is open: a statement runs only
    // on the views the opening vetted, and a change found before it is vetted again as the opening
    // vets it (a view made again, or the console shut).
    if (connection_ && ConsoleViewsState(session_.db, secrets) == std::optional<QByteArray>(opened_.views))
        return true;
    // Tables added since the schema was last brought up to date are granted to the role; what
    // cannot be granted stays closed to the console, which then says so statement by statement.
    // What could still read a secret keeps it closed altogether.
    ConsoleAccessCheck access = PrepareConsoleAccess(session_.db, secrets);
    // A leak shuts a console that is already open as well. The stored check is cleared with the
    // connection, so the next statement goes through the vetting again.
    if (!access.leaks.isEmpty()) {
        connection_.reset();
        opened_ = {};
        *error = tr("Konzole se neotevře, protože by mohla číst hesla:") + QStringLiteral("\r\n") +
                 access.leaks.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") +
                 tr("Správce databáze tato práva odebere (REVOKE) nebo objekty odstraní (DROP), např. v "
                    "Servis › Služba; pak se konzole otevře.");
        return false;
    }
    opened_ = std::move(access);
    if (connection_)
        return true;
    // Held locally until everything has succeeded. On an early return its destructor closes the
    // connection and removes its name from Qt, and connection_ stays empty.
    auto connection = std::make_unique<Connection>();
    connection->name = QStringLiteral("karmo-console-%1").arg(consoleConnectionCounter.fetchAndAddRelaxed(1));
    {
        // The clone copies the settings of the program's connection without opening it; user,
        // password and role are replaced below. It lives in an inner scope so that it is gone
        // before ~Connection removes the name, on the error returns too.
        QSqlDatabase own = QSqlDatabase::cloneDatabase(session_.db.connection(), connection->name);
        if (!own.isValid()) {
            *error = QStringLiteral("The database is not connected.");
            return false;
        }
        // An embedded engine takes the user's name as given; a server checks the password the
        // practice gave that user.
        const bool embedded = session_.db.location().embedded();
        own.setUserName(QString::fromLatin1(kConsoleUser));
        own.setPassword(embedded ? QString()
                                 : Credentials(session_.paths.credentialsFile())
                                       .value(QStringLiteral("database"), QStringLiteral("consolepassword")));
        QString options = own.connectOptions();
        if (!options.isEmpty())
            options += QLatin1Char(';');
        // Options taken over from the program's connection are kept and the role is added after a
        // semicolon, the separator Qt expects. The role has to be named at connecting, because the
        // console's rights are granted to it.
        own.setConnectOptions(options + QStringLiteral("ISC_DPB_SQL_ROLE_NAME=") +
                              QString::fromLatin1(kConsoleRole));
        if (!own.open()) {
            *error = own.lastError().text();
            if (!embedded)
                // Two lines: the error window shortens long lines, and the second says what to do.
                *error =
                    tr("Konzole se k databázovému serveru přihlašuje jako uživatel %1, který nesmí číst "
                       "hesla.")
                        .arg(QString::fromLatin1(kConsoleUser)) +
                    QStringLiteral("\r\n") +
                    tr("Heslo uživatele zapište do credentials.ini, oddíl [database], klíč consolepassword "
                       "(uživatele zavede správce serveru: CREATE USER).") +
                    QStringLiteral("\r\n") + *error;
            return false;
        }
        const QVariant handle = own.driver()->handle();
        // The handle comes as an untyped QVariant. Its type is checked before the cast below,
        // since another driver's handle would be read as a Firebird one.
        if (handle.metaType() != QMetaType::fromType<isc_db_handle>()) {
            *error = QStringLiteral("The connection is not a Firebird connection.");
            return false;
        }
        connection->handle = *static_cast<const isc_db_handle*>(handle.constData());
    }
    connection_ = std::move(connection);
    return true;
}

// Carries a statement from text to result. The previous result ends before anything else, even if
// the new text is empty or refused, so rows() and the affected count don't show an older
// statement's outcome. Steps that fail have already told the user, so the caller needs only the
// Outcome.
SqlConsole::Outcome SqlConsole::run(const QString& text) {
    endStatement();
    rowsAffected_.reset();
    if (text.trimmed().isEmpty()) {
        session_.ui.message(Severity::Warning, tr("Zadejte příkaz!"));
        return Outcome::Empty;
    }
    // Converted once, and the same bytes are judged and later sent, so the check can't see a
    // different text than the engine does.
    const QByteArray statement = text.toUtf8();
    if (const QString refusal = ConsoleStatementRefusal(statement); !refusal.isEmpty()) {
        ReportSqlError(session_, text, refusal);
        return Outcome::Failed;
    }
    QString error;
    if (!attach(&error)) {
        ReportSqlError(session_, text, error);
        return Outcome::Failed;
    }
    session_.ui.setBusy(true);
    auto result = std::make_unique<Result>(session_, &connection_->handle, access_ == Access::ReadWrite, text,
                                           statement, opened_);
    // Starts as Failed and changes only when the last step succeeds, so the failing branches below
    // need no code of their own.
    Outcome outcome = Outcome::Failed;
    if (result->prepare()) {
        if (result->returnsRows()) {
            if (result->open()) {
                // The console takes over the result only once its cursor is open. Otherwise the
                // local pointer destroys it on return, and rows() stays null.
                result_ = std::move(result);
                outcome = Outcome::Rows;
            }
        } else {
            int affected = 0;
            if (result->execute(&affected)) {
                rowsAffected_ = affected;
                outcome = Outcome::Done;
            }
        }
    }
    session_.ui.setBusy(false);
    if (outcome == Outcome::Done)
        session_.ui.message(
            Severity::Information,
            tr("Příkaz byl úspěšně proveden. Počet změněných řádků: ") + QString::number(*rowsAffected_));
    return outcome;
}

// Writes the whole result, not just the rows scrolled to so far, into a sheet with a title row.
// The export is refused if the rows can't be read to the end or don't fit in one sheet, so an
// incomplete table isn't saved as if it were whole.
bool SqlConsole::exportRows() {
    if (!result_ || !result_->returnsRows()) {
        session_.ui.message(Severity::Warning,
                            tr("Není co exportovat: nejprve proveďte příkaz, který vrací řádky."));
        return false;
    }
    session_.ui.setBusy(true);
    const bool complete = result_->readAll();
    session_.ui.setBusy(false);
    if (!complete) {
        // The failure was reported; the rows shown so far are not the whole result.
        return false;
    }
    const QList<QList<QVariant>>& values = result_->rowValues();
    if (values.size() > kConsoleSheetRows) {
        session_.ui.message(Severity::Error, tr("Výsledek má více řádků, než pojme list sešitu (") +
                                                 QString::number(kConsoleSheetRows) +
                                                 tr("); nic nebylo uloženo."));
        return false;
    }
    // Created only after the rows are complete and counted, so the refusals above don't leave a
    // started file behind.
    SpreadsheetReportFile file(session_);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setSheetName(tr("Uživatelská sestava"));
    const QList<Result::Column>& columns = result_->columns();
    for (int c = 0; c < columns.size(); ++c) {
        const Result::Column& column = columns[c];
        // As wide as the column's data: texts by their declared length (UTF-8, up to four bytes a
        // character), numbers and dates by their usual shown width.
        double width = 12;
        switch (column.type) {
            case SQL_TEXT:
            case SQL_VARYING:
                // Bytes divided by four give characters, kept between 4 and 60: a VARCHAR(30) of
                // 120 bytes gets 30, a CHAR(1) gets 4 and a VARCHAR(500) gets 60.
                width = qBound(4, column.length / 4, 60);
                break;
            case SQL_TYPE_DATE:
                width = 10;
                break;
            case SQL_TIMESTAMP:
                width = 19;
                break;
            case SQL_BLOB:
                width = 40;
                break;
            default:
                break;
        }
        // A title longer than the data widens the column, so it can be read in full.
        sheet.setColumnWidth(c, qMax<double>(width, column.title.size()));
        sheet.writeText(0, c, column.title, {.bold = true});
    }
    // Row 0 holds the titles, so sheet row r shows model row r - 1; the data() call below relies
    // on this shift.
    int row = 1;
    for (const QList<QVariant>& values_row : values) {
        for (int c = 0; c < values_row.size(); ++c) {
            const QVariant& v = values_row[c];
            if (v.isNull())
                continue;
            switch (v.metaType().id()) {
                case QMetaType::Double:
                case QMetaType::LongLong:
                case QMetaType::Int:
                    // Numbers are written as numbers, so the sheet can calculate with them, and
                    // the declared decimals become a cell format: scale -2 gives "0.00".
                    sheet.writeNumber(row, c, v.toDouble(),
                                      columns[c].scale < 0
                                          ? SheetCellStyle{.numberFormat = QStringLiteral("0.") +
                                                                           QString(-columns[c].scale, u'0')}
                                          : SheetCellStyle{});
                    break;
                default:
                    // Dates, times and truth values go out as the text the grid shows, for example
                    // 05.03.2024, and don't depend on the spreadsheet's own formats.
                    sheet.writeText(row, c,
                                    result_->data(result_->index(row - 1, c), Qt::DisplayRole).toString());
                    break;
            }
        }
        ++row;
    }
    return file.finish();
}

}  // namespace karmo
