#pragma once

#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>

#include "core/db/console_access.h"

class QAbstractItemModel;

namespace karmo {

class Session;

// The administrator's SQL console: statements typed by hand, run as typed on a connection and
// transaction of the console's own, so that nothing else of the program runs inside them and a
// result kept open on screen holds nothing of the program's work.
//
// The statements run as the console's own database user and role (core/db/console_access.h),
// which read no secret: a table holding password hashes is refused with a message naming the
// view of its other columns; it runs no procedure, function or package of the database. The
// console does not open while that user, its role or everybody could still read a secret
// (ConsoleAccessCheck), and says why. Before anything runs, the text is judged by its tokens as the
// engine reads them (ConsoleStatementRefusal), and the console's views are read again: one changed
// since the opening is vetted again as the opening vets it. On a server that user needs the
// password kept in credentials.ini.
//
// Each statement runs in a transaction of its own. The transaction is read-only unless the user
// holds the right to the service commands (16), which already run free statements: then a
// statement that returns no rows is carried out, its rows affected are reported and it is
// committed, while a failure rolls it back. Without that right a change is refused by the engine
// and reported; nothing is committed. A statement that returns rows keeps its cursor open while
// its rows are shown; the grid reads further rows as it scrolls.
// Why the console does not run `statement` (its text as sent to the engine, UTF-8), or an empty
// text when it may: EXECUTE STATEMENT anywhere in it, which could attach as another user (an
// embedded engine asks that user for no password) and would run a text built at run time;
// EXECUTE BLOCK, procedural code the console has no need of (its user is given no right to define
// procedures or triggers, and such a definition is judged by the same words); a text that cannot
// be read to its end, or that holds a NUL byte (the engine reads a text only up to it). Strings, quoted names
// and comments are skipped as the engine skips them: the words inside them are no statement. One pass over
// the text, however it is made up.
QString ConsoleStatementRefusal(QByteArrayView statement);

class SqlConsole {
  public:
    enum class Access { ReadOnly, ReadWrite };
    enum class Outcome {
        Empty,   // a command of blanks and line breaks only: "Zadejte příkaz!", nothing runs
        Failed,  // refused or failed (reported), rolled back; no rows
        Rows,    // rows() shows the result
        Done,    // carried out and committed; rowsAffected() tells how many rows it changed
    };

    explicit SqlConsole(Session& session);
    ~SqlConsole();
    SqlConsole(const SqlConsole&) = delete;
    SqlConsole& operator=(const SqlConsole&) = delete;

    Access access() const { return access_; }

    // Runs `text` as one statement, as typed (several lines included). Ends the previous
    // statement's transaction first, so its rows are gone.
    Outcome run(const QString& text);
    // The rows of the last statement that returned rows; nullptr otherwise. Owned by the console.
    QAbstractItemModel* rows() const;
    // Of the last statement carried out: the rows it inserted, updated or deleted.
    std::optional<int> rowsAffected() const { return rowsAffected_; }

    // Writes the column titles and every row of the result (read to its end first) into the
    // spreadsheet "sestava.xlsx" of the temp folder, sheet "Uživatelská sestava", announces and
    // opens it. Without a result it says so and writes nothing. False when nothing was written.
    bool exportRows();

  private:
    struct Connection;
    class Result;

    bool attach(QString* error);
    void endStatement();

    Session& session_;
    Access access_;
    // What its opening found: what is closed to the console for the secrets' sake, its views.
    ConsoleAccessCheck opened_;
    std::unique_ptr<Connection> connection_;
    std::unique_ptr<Result> result_;
    std::optional<int> rowsAffected_;
};

}  // namespace karmo
