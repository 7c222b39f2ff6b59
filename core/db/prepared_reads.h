#pragma once

#include <ibase.h>

#include <QHash>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <list>
#include <memory>

#include "core/db/database.h"

namespace karmo {

class Sql;

// The SELECTs of one connection, each prepared once and kept for its next runs. Qt's Firebird
// driver prepares a statement anew at every run and ties it to the transaction it was prepared in;
// the engine itself lets a statement prepared once run in any later transaction of its
// attachment, and preparing (loading the tables' descriptions, choosing the plan) is most of what
// a window's short reads cost. So the connection keeps the statements it read with last and runs
// them through the client API in the transaction the driver has begun.
//
// Only what this class can read in full is handled here: a SELECT whose columns and values are of
// the types the program stores (texts, whole and scaled numbers, doubles, dates, times, timestamps,
// booleans, blobs); any other SELECT (one that locks its rows, too) is left to the driver, as
// before. A statement that is no SELECT at all is refused before it runs: it has no rows to read.
// Values go into their places as the driver puts them, a null-like one (a null QString or
// QByteArray, an invalid QDate, QTime or QDateTime) as NULL; a number too large for its place is
// refused, never wrapped round.
//
// Other connections may change the tables under a kept statement: a newer build's schema step adds
// columns and widens texts while older workstations run. A statement prepared before would go on
// without the new column (SELECT *) or with the old width of its values and places. So before a
// kept statement first runs again in a transaction, the tables' formats are compared with those
// the kept statements were prepared with (one short read per transaction), and all of them are
// prepared anew after a change. A kept statement that fails while its rows are read on a value
// that no longer fits its place (a longer text, a larger number), where the tables' formats read
// again have changed, is prepared anew and run once more, quietly, before its failure counts; any
// other failure is reported as it is, the statement having run once.
//
// A kept statement holds no lock that adding a column, widening one or creating an index waits
// for. Dropping a table does wait, on another connection too, as long as a statement on that table
// is kept here: the program drops no table.
class PreparedReads {
  public:
    explicit PreparedReads(int capacity = 64);
    ~PreparedReads();
    PreparedReads(const PreparedReads&) = delete;
    PreparedReads& operator=(const PreparedReads&) = delete;

    enum class Outcome {
        Read,        // the rows were read
        NotHandled,  // a SELECT this class does not read: run it through the driver
        Failed,      // the engine refused it (`error` says why, as the driver would), or it is
                     // not a SELECT
    };
    // Runs a SELECT in `transaction` of `attachment`, the rows into `rows` (emptied first): whole
    // records, or each column's values.
    Outcome select(isc_db_handle attachment, isc_tr_handle transaction, const Sql& sql, ReadRows rows,
                   QSqlError* error);
    // Prepares `text` and keeps it, unless it is kept already; reports nothing.
    void prepare(isc_db_handle attachment, isc_tr_handle transaction, const QString& text);
    // Why a value of `sql` does not fit its place (a number the place would wrap round), an empty
    // text when every value fits or the statement's places cannot be described. For statements run
    // through the driver, whose places are described once per text and remembered.
    QString refusedValue(isc_db_handle attachment, isc_tr_handle transaction, const Sql& sql);
    // A transaction has begun: the next reuse of a kept statement first checks the tables' formats.
    void transactionBegun() { formatsChecked_ = false; }
    // Forgets every statement. `attachmentAlive` false after the attachment was lost: the server
    // freed them with it, and the handles are only dropped.
    void clear(bool attachmentAlive = true);
    int size() const { return int(byText_.size()); }

  private:
    struct Descriptions;
    struct Statement;
    struct Places;
    using Entries = std::list<std::unique_ptr<Statement>>;

    // The kept statement of `text`, made the most recent; prepared when it is not kept (`fresh`
    // then set). Null when it cannot be prepared (`error` set) or is not for this class (`error`
    // left invalid).
    Statement* statementFor(isc_db_handle attachment, isc_tr_handle transaction, const QString& text,
                            QSqlError* error, bool* fresh = nullptr);
    void forget(Statement* statement);
    // Runs a kept statement once with the values in its places: Read, or Failed (and forgotten);
    // `changedColumn` then tells whether the failure is one a column changed since it was prepared
    // gives.
    Outcome run(isc_db_handle attachment, isc_tr_handle transaction, Statement& statement, ReadRows rows,
                QSqlError* error, bool* changedColumn);
    // The tables' formats as `transaction` sees them; empty when they cannot be read.
    QByteArray formats(isc_db_handle attachment, isc_tr_handle transaction);
    // Forgets every kept statement when the tables' formats changed since they were prepared.
    void checkFormats(isc_db_handle attachment, isc_tr_handle transaction);
    // Whether the tables' formats read now differ from those last read (false when they cannot be
    // read); when they do, every kept statement is forgotten.
    bool formatsChanged(isc_db_handle attachment, isc_tr_handle transaction);
    void forgetStatements();

    int capacity_;
    Entries entries_;  // most recently used first
    QHash<QString, Entries::iterator> byText_;
    // Statements not kept here, asked once: true for a SELECT the driver reads (of types not read
    // here), false for one that is no SELECT.
    QHash<QString, bool> notHandled_;
    // The places of the statements the driver runs, by text.
    QHash<QString, std::shared_ptr<const Places>> places_;
    // The statement that reads the tables' formats, and what it read when last asked.
    isc_stmt_handle formatsHandle_ = 0;
    QByteArray formats_;
    bool formatsChecked_ = false;  // in the current transaction
};

// The text a statement with named placeholders (":name") takes through the client API, where a
// value is a "?" in its place, and the names in the order of their places. Text inside quotes and
// comments is left as it is.
struct PositionalText {
    QByteArray text;
    QStringList names;
};
PositionalText ToPositional(const QString& text);

}  // namespace karmo
