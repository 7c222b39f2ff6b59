#pragma once

#include <ibase.h>

#include <QHash>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <list>
#include <memory>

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
// booleans, blobs); any other statement is left to the driver, as before.
//
// A statement kept holds no lock that the program's schema changes wait for (a column added, an
// index created or a column widened by another connection leave it working; only a table's
// removal would wait for it, and the program removes none).
class PreparedReads {
  public:
    explicit PreparedReads(int capacity = 64);
    ~PreparedReads();
    PreparedReads(const PreparedReads&) = delete;
    PreparedReads& operator=(const PreparedReads&) = delete;

    enum class Outcome {
        Read,        // the rows were read
        NotHandled,  // not a statement for this class: run it through the driver
        Failed,      // the engine refused it (`error` says why, as the driver would)
    };
    // Runs a SELECT in `transaction` of `attachment`, the rows into `rows` (emptied first).
    Outcome select(isc_db_handle attachment, isc_tr_handle transaction, const Sql& sql, QList<QSqlRecord>* rows,
                   QSqlError* error);
    // Prepares `text` and keeps it, unless it is kept already; reports nothing.
    void prepare(isc_db_handle attachment, isc_tr_handle transaction, const QString& text);
    // Forgets every statement. `attachmentAlive` false after the attachment was lost: the server
    // freed them with it, and the handles are only dropped.
    void clear(bool attachmentAlive = true);
    int size() const { return int(byText_.size()); }

  private:
    struct Statement;
    using Entries = std::list<std::unique_ptr<Statement>>;

    // The kept statement of `text`, made the most recent; prepared when it is not kept. Null when
    // it cannot be prepared (`error` set) or is not for this class (`error` left invalid).
    Statement* statementFor(isc_db_handle attachment, isc_tr_handle transaction, const QString& text,
                            QSqlError* error);
    void forget(Statement* statement);

    int capacity_;
    Entries entries_;  // most recently used first
    QHash<QString, Entries::iterator> byText_;
    // Statements the driver has to run (not SELECTs, or of types not read here): asked once.
    QHash<QString, bool> notHandled_;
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
