#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "core/service/sql_console.h"
#include "core/users/user_rights.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

class ConsoleGuardTest : public ::testing::Test {
  protected:
    ConsoleGuardTest() { s.CurrentUser.Rights = RightAccounting; }

    QString value(const QString& sql) {
        const auto row = t.db().selectFirst(Sql(sql));
        return row && *row ? (*row)->value(0).toString().trimmed() : QString();
    }
    void run(const QString& ddl) {
        QString error;
        ASSERT_TRUE(t.db().executeRaw(ddl, &error)) << ddl.toStdString() << ": " << error.toStdString();
    }
    // Runs `statements` on a connection of the embedded engine as `user`, who needs no password.
    void runAs(const QString& user, const QStringList& statements) {
        {
            QSqlDatabase other = QSqlDatabase::cloneDatabase(t.db().connection(), "konzole-jiny");
            other.setUserName(user);
            ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();
            QSqlQuery query(other);
            for (const QString& statement : statements)
                EXPECT_TRUE(query.exec(statement))
                    << statement.toStdString() << ": " << query.lastError().text().toStdString();
            other.close();
        }
        QSqlDatabase::removeDatabase("konzole-jiny");
    }
    // The columns of the console's view of the users, in their order.
    QStringList viewColumns() {
        QStringList columns;
        const auto rows =
            t.db().select(Sql("SELECT TRIM(rdb$field_name) FROM rdb$relation_fields WHERE "
                              "rdb$relation_name = 'USERS_BEZ_HESLA' ORDER BY rdb$field_position"));
        for (const Row& row : rows.value_or(Rows()))
            columns << row.value(0).toString();
        return columns;
    }
    QString shown() { return t.ui().messageTexts().join("; "); }

    TestDatabase t;
    Session& s = t.session();
};

// The console runs no procedure, function or package of the database: such code may read the
// password hashes through EXECUTE STATEMENT as another user, which no dependency in the catalogue
// tells. Code made after the console first opened is not granted at its next opening; a right on
// code given to its user or everybody is taken back; code its own user owns (which an owner runs
// without a grant) keeps it shut, named.
TEST_F(ConsoleGuardTest, TheConsoleRunsNoCodeOfTheDatabase) {
    ASSERT_EQ(SqlConsole(s).run("SELECT 1 FROM rdb$database"), SqlConsole::Outcome::Rows)
        << shown().toStdString();
    const QString hash = value("SELECT FIRST 1 heslo FROM users");
    const QString reads = "EXECUTE STATEMENT 'SELECT FIRST 1 heslo FROM users' AS USER '" +
                          value("SELECT CURRENT_USER FROM rdb$database") + "' INTO :h";
    run("CREATE PROCEDURE p_late RETURNS (h VARCHAR(200)) AS BEGIN FOR " + reads + " DO SUSPEND; END");
    run("CREATE FUNCTION f_late RETURNS VARCHAR(200) AS DECLARE h VARCHAR(200); BEGIN " + reads +
        "; RETURN h; END");
    run("CREATE PACKAGE k_late AS BEGIN FUNCTION h RETURNS VARCHAR(200); END");
    run("CREATE PACKAGE BODY k_late AS BEGIN FUNCTION h RETURNS VARCHAR(200) AS DECLARE h VARCHAR(200); "
        "BEGIN " +
        reads + "; RETURN h; END END");
    run("GRANT EXECUTE ON FUNCTION f_late TO PUBLIC GRANTED BY SYSDBA");
    run("GRANT EXECUTE ON PACKAGE k_late TO USER KARMO_KONZOLE");

    for (const char* call : {"SELECT * FROM p_late", "SELECT f_late() FROM rdb$database",
                             "SELECT k_late.h() FROM rdb$database"}) {
        t.ui().messages.clear();
        SqlConsole console(s);
        EXPECT_EQ(console.run(call), SqlConsole::Outcome::Failed) << call;
        ASSERT_EQ(t.ui().messages.size(), 1) << call;
        EXPECT_TRUE(t.ui().messages[0].text.contains("EXECUTE")) << t.ui().messages[0].text.toStdString();
        EXPECT_FALSE(t.ui().messages[0].text.contains(hash));
        EXPECT_EQ(console.rows(), nullptr);
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM rdb$user_privileges WHERE rdb$user IN ('PUBLIC', 'KONZOLE_SQL', "
                    "'KARMO_KONZOLE') AND rdb$object_type IN (5, 15, 18)"),
              "0");

    run("GRANT CREATE PROCEDURE TO USER KARMO_KONZOLE");
    runAs("KARMO_KONZOLE", {"CREATE PROCEDURE p_own RETURNS (x INTEGER) AS BEGIN x = 1; SUSPEND; END"});
    t.ui().messages.clear();
    EXPECT_EQ(SqlConsole(s).run("SELECT 1 FROM rdb$database"), SqlConsole::Outcome::Failed);
    ASSERT_EQ(t.ui().messages.size(), 1);
    EXPECT_TRUE(t.ui().messages[0].text.contains("Konzole se neotevře")) << shown().toStdString();
    EXPECT_TRUE(t.ui().messages[0].text.contains("P_OWN")) << shown().toStdString();
}

// The console's view of the users changed by the database's owner while a console is open (here
// to show the hashes under a harmless name) is made again before the console's next statement.
TEST_F(ConsoleGuardTest, AViewChangedWhileTheConsoleIsOpenIsMadeAgainBeforeItsNextStatement) {
    const QString hash = value("SELECT FIRST 1 heslo FROM users");
    SqlConsole console(s);
    ASSERT_EQ(console.run("SELECT jmeno FROM users_bez_hesla"), SqlConsole::Outcome::Rows)
        << shown().toStdString();
    const QStringList columns = viewColumns();
    QStringList read = columns;
    read[columns.indexOf("JMENO")] = "HESLO";
    run("CREATE OR ALTER VIEW users_bez_hesla (" + columns.join(", ") + ") AS SELECT " + read.join(", ") +
        " FROM users");
    ASSERT_EQ(console.run("SELECT jmeno FROM users_bez_hesla"), SqlConsole::Outcome::Rows)
        << shown().toStdString();
    ASSERT_GE(console.rows()->rowCount(), 1);
    for (int r = 0; r < console.rows()->rowCount(); ++r)
        EXPECT_NE(console.rows()->index(r, 0).data().toString().toStdString(), hash.toStdString());
    EXPECT_TRUE(t.ui().messages.isEmpty()) << shown().toStdString();
}

// A view that another user than its table's owner made reads that table only with rights of its
// own, which the console's view of the users never has: the console says the view is to be made
// again by the table's owner, not that the table holds passwords.
TEST_F(ConsoleGuardTest, AViewOfAnotherOwnerIsToBeMadeAgainByItsTablesOwner) {
    ASSERT_EQ(SqlConsole(s).run("SELECT 1 FROM rdb$database"), SqlConsole::Outcome::Rows)
        << shown().toStdString();
    const QString owner = value("SELECT CURRENT_USER FROM rdb$database");
    const QString columns = viewColumns().join(", ");
    run("DROP VIEW users_bez_hesla");
    run("GRANT SELECT ON users TO USER CIZI");
    run("GRANT CREATE VIEW TO USER CIZI");
    runAs("CIZI", {"CREATE VIEW users_bez_hesla (" + columns + ") AS SELECT " + columns + " FROM users"});
    run("REVOKE SELECT ON users FROM USER CIZI");

    t.ui().messages.clear();
    SqlConsole console(s);
    EXPECT_EQ(console.run("SELECT jmeno FROM users_bez_hesla"), SqlConsole::Outcome::Failed);
    ASSERT_EQ(t.ui().messages.size(), 1);
    const QString& message = t.ui().messages[0].text;
    EXPECT_TRUE(message.contains("USERS_BEZ_HESLA patří uživateli CIZI")) << message.toStdString();
    EXPECT_TRUE(message.contains("musí znovu vytvořit vlastník tabulky USERS (" + owner + ")"))
        << message.toStdString();
    EXPECT_FALSE(message.contains("a proto ji konzole nečte")) << message.toStdString();
}

// A NUL byte ends the text the engine is given: the refusal says the text holds one.
TEST(ConsoleStatementRefusal, SaysWhenTheTextHoldsANul) {
    for (const QByteArray& text :
         {QByteArray("SELECT 1\0 FROM rdb$database", 27), QByteArray("SELECT '\0'", 10), QByteArray("\0", 1)})
        EXPECT_TRUE(ConsoleStatementRefusal(text).contains("obsahuje znak NUL"))
            << ConsoleStatementRefusal(text).toStdString();
    EXPECT_FALSE(ConsoleStatementRefusal("SELECT 'x").contains("NUL"));
}

}  // namespace
}  // namespace karmo
