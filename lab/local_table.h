#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

class QSqlQuery;

// The workstation's own tables (analyser results, DASTA results, passport code lists) live in its
// local database file, each reached through a connection of its own so that a reader never shares
// a transaction with another.
namespace karmo {

class Session;

// A connection named `prefix` and a fresh id to the session's local database, opened at the first
// use (the tables ensured) and closed with the object. A failure to open is reported once, with the
// file's name.
class LocalTableConnection {
  public:
    LocalTableConnection(Session& session, const QString& prefix);
    ~LocalTableConnection();
    LocalTableConnection(const LocalTableConnection&) = delete;
    LocalTableConnection& operator=(const LocalTableConnection&) = delete;

    // True when the connection is open; the first call opens it.
    bool ensureOpen();
    QSqlDatabase db() const;

    // Replaces every row of `table` by `count` rows in one transaction: `insert` (with ? markers)
    // is prepared once and run for each row after bindRow(query, row) bound its values. A failing
    // statement is reported with its text and rolls back: the previous rows stay.
    bool replaceRows(const QString& table, const QString& insert, qsizetype count,
                     const std::function<void(QSqlQuery&, qsizetype)>& bindRow);

  private:
    Session& session_;
    QString connection_;
    bool tried_ = false;
    bool open_ = false;
};

}  // namespace karmo
