/*
 * Checks what the user sees and what the database keeps when SQL fails, when users connect and
 * disconnect, and when an update script runs. Each test works on a TestDatabase of its own: it
 * drives the session, then compares the messages collected by the test's user interface with the
 * rows left in ERRLOGS or ConnectLogs. Clock, user and workstation address are session state, so
 * they have to be set before the call that records them. Once a test closes its database, only
 * messages and return values are left to check.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/db/connection_log.h"
#include "core/db/sql_error.h"
#include "core/db/sql_script.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

// Reads the first column of the first row without checking for failure, so it suits only
// statements that surely succeed and return a row, such as SELECT COUNT(*).
int count(TestDatabase& t, const char* sql) {
    return t.db().select(Sql(sql))->first().value(0).toInt();
}

TEST(ReportSqlError, ShowsStatementAndMessageAndLogsARow) {
    TestDatabase t;
    t.session().CurrentUser.UserName = "MVDr. Nováková";
    t.clock().set(QDateTime(QDate(2026, 5, 4), QTime(9, 8, 7)));
    // The engine refuses the unknown table, and the report follows from execute() itself: this
    // test never calls ReportSqlError.
    ASSERT_FALSE(
        t.db().execute(Sql("SELECT nic FROM nikde WHERE heslo = :secret").bind("secret", QString("tajne"))));
    ASSERT_EQ(t.ui().messages.size(), 1);
    const QString shown = t.ui().lastMessage();
    EXPECT_TRUE(
        shown.startsWith("Some error in SQL command.\rSELECT nic FROM nikde WHERE heslo = :secret\r\n"));
    // The statement spells the table in lower case and the search is case-sensitive, so the
    // capitals can only come from the engine's message.
    EXPECT_TRUE(shown.contains("NIKDE")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("tajne"));  // bound values are never shown or logged
    EXPECT_EQ(t.ui().messages.first().severity, Severity::Error);

    auto row = t.db().selectFirst(Sql("SELECT datum, username, msg, text FROM ERRLOGS"));
    // The outer value tells that the query ran, the inner one that it found a row; both are needed
    // before reading columns.
    ASSERT_TRUE(row && *row);
    EXPECT_EQ((*row)->value("datum").toDateTime(), QDateTime(QDate(2026, 5, 4), QTime(9, 8, 7)));
    EXPECT_EQ((*row)->value("username").toString(), "MVDr. Nováková");
    EXPECT_EQ((*row)->value("text").toString(), "SELECT nic FROM nikde WHERE heslo = :secret");
    EXPECT_FALSE((*row)->value("msg").toString().isEmpty());
    EXPECT_FALSE((*row)->value("text").toString().contains("tajne"));
}

// A statement that sets or uses a password, or touches a table or column holding one, is shown and
// logged with its literals blanked, and so is the engine's message that repeats one of them.
// Other statements keep theirs.
TEST(ReportSqlError, NoTypedPasswordIsShownOrLogged) {
    TestDatabase t;
    // A quoted literal becomes '***', quotes included, while a bare word or a literal without its
    // closing quote becomes ***. In a statement about a password the other literals go too, as
    // 'Jan' does in the second case. In the last case the word Heslo is only data inside a
    // literal, so nothing is blanked.
    const struct {
        const char* sql;
        const char* message;
        const char* logged;
    } cases[] = {
        {"CREATE USER novak PASSWORD 'Tajne-1'", "Token unknown - line 1, column 28\n'Tajne-1'",
         "CREATE USER novak PASSWORD '***'"},
        {"alter user novak set password q'{Tajne-2}' firstname 'Jan'", "unsuccessful metadata update",
         "alter user novak set password '***' firstname '***'"},
        {"ALTER USER novak PASSWORD Tajne3", "Token unknown - line 1, column 27\nTajne3",
         "ALTER USER novak PASSWORD ***"},
        {"UPDATE users SET heslo = 'Tajne-4' WHERE id = 1", "conversion error from string \"Tajne-4\"",
         "UPDATE users SET heslo = '***' WHERE id = 1"},
        {"EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT 'SELECT 1 FROM rdb$database' AS USER 'SYSDBA' PASSWORD "
         "'Tajne-5'; END",
         "Unable to complete network request",
         "EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT '***' AS USER '***' PASSWORD '***'; END"},
        {"CREATE USER novak PASSWORD 'Tajne-6", "Unexpected end of command",
         "CREATE USER novak PASSWORD ***"},
        {"UPDATE majitel SET jmeno = 'Jan' WHERE prijmeni = 'Heslo'", "lock conflict",
         "UPDATE majitel SET jmeno = 'Jan' WHERE prijmeni = 'Heslo'"},
    };
    for (const auto& c : cases) {
        // Called directly, so that each case can choose an engine message that repeats the
        // password or leaves it out.
        ReportSqlError(t.session(), QString::fromUtf8(c.sql), QString::fromUtf8(c.message));
        // Every password in the cases begins with "Tajne", so one search covers them all.
        EXPECT_FALSE(t.ui().lastMessage().contains("Tajne")) << t.ui().lastMessage().toStdString();
        // The rows of earlier cases stay in the table; the highest id is the row just written.
        const auto row = t.db().selectFirst(Sql("SELECT FIRST 1 text, msg FROM ERRLOGS ORDER BY id DESC"));
        ASSERT_TRUE(row && *row);
        EXPECT_EQ((*row)->value("text").toString(), QString::fromUtf8(c.logged));
        EXPECT_FALSE((*row)->value("msg").toString().contains("Tajne"))
            << (*row)->value("msg").toString().toStdString();
    }
}

TEST(ReportSqlError, BrokenConnectionStillShowsTheBox) {
    TestDatabase t;
    // With the connection closed no row can be written to ERRLOGS, yet the box must still carry
    // the statement and the message.
    t.db().close();
    ReportSqlError(t.session(), "SELECT 1 FROM rdb$database", "connection lost");
    EXPECT_EQ(t.ui().lastMessage(),
              "Some error in SQL command.\rSELECT 1 FROM rdb$database\r\nconnection lost");
}

// A statement read from a binary or runaway script: the box shows a few short lines and says where
// the whole text is; the error log keeps all of it.
TEST(ReportSqlError, ALongStatementIsCutInTheBoxAndKeptWholeInTheLog) {
    TestDatabase t;
    // Two ways to be too long: forty short lines exceed the number of lines shown, and 5000
    // characters without a break exceed the length of one line.
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines << QStringLiteral("SELECT %1 FROM rdb$database").arg(i);
    QString binary(5000, QChar(u'x'));
    // A control character must not reach the box as it is; it is expected there as U+FFFD, but
    // unchanged in the log.
    binary[3] = QChar(0x01);
    const QString manyLines = lines.join("\r\n");
    const QString note =
        "Příkaz a hlášení jsou zkráceny; celé jsou zapsány v protokolu chyb (tabulka ERRLOGS). Předejte je "
        "technické podpoře.";

    ReportSqlError(t.session(), manyLines, "Token unknown");
    // Five lines of the statement remain, the ellipsis takes a line of its own, and the short
    // message stays whole.
    EXPECT_EQ(t.ui().lastMessage(),
              "Some error in SQL command.\rSELECT 1 FROM rdb$database\r\nSELECT 2 FROM rdb$database\r\n"
              "SELECT 3 FROM rdb$database\r\nSELECT 4 FROM rdb$database\r\nSELECT 5 FROM rdb$database\r\n…"
              "\r\nToken unknown\r\n" +
                  note);

    ReportSqlError(t.session(), binary, "Token unknown - line 1, column 1\n" + binary);
    // A shown line holds 160 characters before its ellipsis: three x, the replacement character
    // and 156 more x. The message is cut line by line in the same way, so its short first line
    // stays whole.
    EXPECT_EQ(t.ui().lastMessage(), "Some error in SQL command.\rxxx\uFFFD" + QString(156, u'x') +
                                        "…\r\nToken unknown - line 1, column 1\r\n"
                                        "xxx\uFFFD" +
                                        QString(156, u'x') + "…\r\n" + note);

    const auto logged = t.db().select(Sql("SELECT text, msg FROM ERRLOGS ORDER BY id"));
    ASSERT_TRUE(logged && logged->size() == 2);
    // The log keeps the original line breaks and the control character, with neither ellipsis nor
    // note.
    EXPECT_EQ(logged->at(0).value("text").toString(), manyLines);
    EXPECT_EQ(logged->at(1).value("text").toString(), binary);
    EXPECT_EQ(logged->at(1).value("msg").toString(), "Token unknown - line 1, column 1\n" + binary);
}

class ConnectionLogTest : public ::testing::Test {
  protected:
    TestDatabase t;
    // Opens a row for the given user and address. The session keeps both afterwards, so a
    // following WriteConnectionLog with 0 acts for whoever logged in last.
    void logIn(int userId, const QString& name, const QString& ip) {
        t.session().CurrentUser.UserId = userId;
        t.session().CurrentUser.UserName = name;
        t.session().Workstation.ClientIp = ip;
        WriteConnectionLog(t.session(), 1);
    }
};

TEST_F(ConnectionLogTest, StopClosesOnlyThisUsersRowsOnThisWorkstation) {
    logIn(300, "Novák", "10.0.0.1");
    logIn(300, "Novák", "10.0.0.2");
    logIn(301, "Dvořák", "10.0.0.1");
    // A later time tells the rows closed below from the moment the first three were opened.
    t.clock().set(QDateTime(QDate(2026, 3, 15), QTime(18, 0, 0)));
    logIn(300, "Novák", "10.0.0.1");
    WriteConnectionLog(t.session(), 0);
    auto open = t.db().select(
        Sql("SELECT userid, ipaddress FROM ConnectLogs WHERE stoptime IS NULL ORDER BY userid, ipaddress"));
    ASSERT_TRUE(open);
    // Left open are the same user on another workstation and another user on the same workstation.
    ASSERT_EQ(open->size(), 2);
    EXPECT_EQ(open->at(0).value("ipaddress").toString(), "10.0.0.2");
    EXPECT_EQ(open->at(1).value("userid").toInt(), 301);
    EXPECT_EQ(count(t, "SELECT COUNT(*) FROM ConnectLogs WHERE stoptime = '2026-03-15 18:00:00'"), 2);
}

TEST_F(ConnectionLogTest, AWorkstationWithoutAnAddressClosesItsOwnRows) {
    // No IP in Karmo.ini: the address is empty (or not set at all), yet the workstation is one.
    for (const QString& none : {QString(), QString("")}) {
        SCOPED_TRACE(none.isNull() ? "not set" : "empty");
        // Both passes share one database, so the rows of the first would distort the counts of the
        // second.
        ASSERT_TRUE(t.db().execute(Sql("DELETE FROM ConnectLogs")));
        logIn(300, "Novák", none);
        logIn(300, "Novák", "10.0.0.2");
        logIn(301, "Dvořák", none);
        // The last log-in was user 301, so the session is set back to user 300 before the stop is
        // written.
        t.session().CurrentUser.UserId = 300;
        t.session().Workstation.ClientIp = none;
        WriteConnectionLog(t.session(), 0);
        auto open =
            t.db().select(Sql("SELECT userid, ipaddress FROM ConnectLogs WHERE stoptime IS NULL "
                              "ORDER BY userid"));
        ASSERT_TRUE(open);
        ASSERT_EQ(open->size(), 2);
        EXPECT_EQ(open->at(0).value("ipaddress").toString(), "10.0.0.2");
        EXPECT_EQ(open->at(1).value("userid").toInt(), 301);

        // The other workstation sees the open row of this one, and this one sees the other's.
        t.session().Workstation.ClientIp = "10.0.0.2";
        // In SQL a NULL address is neither equal nor unequal to another, so a plain comparison of
        // addresses could miss this row.
        EXPECT_TRUE(IsUserConnectedElsewhere(t.session(), 301, false));
        t.session().Workstation.ClientIp = none;
        EXPECT_TRUE(IsUserConnectedElsewhere(t.session(), 300, false));
        EXPECT_FALSE(IsUserConnectedElsewhere(t.session(), 301, false));
    }
    // Without the third argument set, a positive answer shows no message, and no statement above
    // may have failed either.
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST_F(ConnectionLogTest, ConnectedElsewhereLooksAtOpenRowsOfThatUserOnOtherWorkstations) {
    logIn(300, "Novák", "10.0.0.2");
    logIn(30, "Svoboda", "10.0.0.3");
    t.session().Workstation.ClientIp = "10.0.0.1";
    EXPECT_TRUE(IsUserConnectedElsewhere(t.session(), 300, false));
    EXPECT_TRUE(t.ui().messages.isEmpty());
    // User 3 has no row, but 3 is the beginning of both 30 and 300: the id has to match as a
    // whole.
    EXPECT_FALSE(IsUserConnectedElsewhere(t.session(), 3, true));
    EXPECT_TRUE(IsUserConnectedElsewhere(t.session(), 300, true));
    // The session's current user is Svoboda by now, so the name shown belongs to the user asked
    // about.
    EXPECT_EQ(t.ui().lastMessage(),
              "Uživatel Novák je již připojen na klientovi 10.0.0.2\r\nKaždý uživatel smí být připojen jen "
              "jednou.");
    // Own workstation does not count.
    t.session().Workstation.ClientIp = "10.0.0.2";
    EXPECT_FALSE(IsUserConnectedElsewhere(t.session(), 300, false));
    // A broken log never blocks a login.
    t.db().close();
    EXPECT_FALSE(IsUserConnectedElsewhere(t.session(), 300, false));
}

TEST(SqlScript, StatementsAreSeparatedByBlankLines) {
    // Mixes leading blank lines, a separator made of spaces, several blank lines in a row and both
    // kinds of line ending.
    const QString script =
        "\n\nCREATE TABLE a (\n  x INTEGER\n)\n   \n\n\nINSERT INTO a VALUES (1)\r\n\r\nINSERT INTO a VALUES "
        "(2)";
    // Line breaks inside a statement come out as \r\n, whichever kind the script used.
    EXPECT_EQ(SplitSqlScript(script), (QStringList{"CREATE TABLE a (\r\n  x INTEGER\r\n)",
                                                   "INSERT INTO a VALUES (1)", "INSERT INTO a VALUES (2)"}));
    EXPECT_TRUE(SplitSqlScript("\n  \n").isEmpty());
}

class SqlScriptTest : public ::testing::Test {
  protected:
    TestDatabase t;
    // The local QFile closes when the function returns, so the text is on disk before the path is
    // used.
    QString write(const QString& text) {
        const QString path = t.paths().updateScript();
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
        return path;
    }
};

TEST_F(SqlScriptTest, CompleteScriptAppliesWithColonsTakenLiterally) {
    // Read as a placeholder, :word would have no value bound to it.
    const QString path = write(
        "INSERT INTO ConnectLogs (username, userid) VALUES ('a:b', 1)\n\n"
        "INSERT INTO ConnectLogs (username, userid)\n  VALUES (':word', 2)\n");
    EXPECT_TRUE(RunSqlScript(t.session(), path));
    EXPECT_EQ(t.ui().lastMessage(), "Rekonfigurace databáze byla úspěšně provedena.");
    auto rows = t.db().select(Sql("SELECT username FROM ConnectLogs ORDER BY userid"));
    ASSERT_EQ(rows->size(), 2);
    EXPECT_EQ(rows->at(0).value(0).toString(), "a:b");
    EXPECT_EQ(rows->at(1).value(0).toString(), ":word");
    EXPECT_EQ(t.ui().busyDepth, 0);
}

TEST_F(SqlScriptTest, AnyFailureUndoesTheWholeScriptAndListsEveryFailure) {
    // The second and fourth statements fail. The fourth can be reported only if the run goes on
    // after the first failure.
    const QString path = write(
        "INSERT INTO ConnectLogs (userid) VALUES (1)\n\n"
        "INSERT INTO nosuch VALUES (1)\n\n"
        "INSERT INTO ConnectLogs (userid) VALUES (2)\n\n"
        "UPDATE nosuch2 SET x = 1");
    EXPECT_FALSE(RunSqlScript(t.session(), path));
    // Neither the insert before the first failure nor the one after it may remain.
    EXPECT_EQ(count(t, "SELECT COUNT(*) FROM ConnectLogs"), 0);
    // Each failure is reported on its own, then the list.
    ASSERT_EQ(t.ui().messages.size(), 3);
    const QString list = t.ui().lastMessage();
    const QString dashes(23, '-');
    // The list opens with the first failed statement, so the successful insert before it is not
    // named.
    EXPECT_TRUE(
        list.startsWith("Rekonfigurace databáze byla provedena s následujícími chybami:\r\n"
                        "INSERT INTO nosuch VALUES (1)\r\n"));
    EXPECT_TRUE(list.contains("\r\n" + dashes + "\r\nUPDATE nosuch2 SET x = 1\r\n"));
    EXPECT_TRUE(list.endsWith(dashes +
                              "\r\nPoznamenejte si tento text a kontaktujte neprodleně technickou podporu."));
    // The failures were logged although the script was rolled back.
    EXPECT_EQ(count(t, "SELECT COUNT(*) FROM ERRLOGS"), 2);
}

TEST(ListTableColumns, NamesSchemaTablesOnly) {
    TestDatabase t;
    // An old entry shows that the list is replaced, not appended to.
    QStringList columns{"stale"};
    ListTableColumns(t.session(), "USERS", columns);
    EXPECT_EQ(columns.mid(0, 3), (QStringList{"id", "heslo", "jmeno"}));
    // The whole text is compared as a table name, so nothing matches and the columns of the
    // previous call are cleared.
    ListTableColumns(t.session(), "users; DROP TABLE users", columns);
    EXPECT_TRUE(columns.isEmpty());
    ListTableColumns(t.session(), "config", columns);  // no id column: nothing, and no message
    EXPECT_TRUE(columns.isEmpty());
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

}  // namespace
}  // namespace karmo
