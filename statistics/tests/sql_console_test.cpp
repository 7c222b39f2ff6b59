/*
 * Drives the SQL console both directly through SqlConsole and through its window, against a real
 * Firebird database. The fixture creates a table of 450 rows; a test sets the user's rights, opens
 * a console, runs a text, and checks the outcome, the rows and the recorded messages. The console
 * works over a connection of its own, so effects are counted through the program's connection,
 * which sees only what was committed. Much of the code deals with the password hashes: which texts
 * are refused before the engine gets them, which by missing privileges, and what the console puts
 * right or insists on when it opens. Rights are set before the console is made, and answers to
 * windows are queued before the call that opens them.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>

#include "core/base/session.h"
#include "core/output/spreadsheet_reader.h"
#include "core/service/service_commands.h"
#include "core/service/sql_console.h"
#include "core/service/sql_result_window.h"
#include "core/users/user_rights.h"
#include "statistics/sql_console_command.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

using namespace testing;

// Holds a line break and lower-case names on purpose. Firebird turns unquoted names into upper
// case, which is why the grid's headers are expected as ID and KDY. The order by id lets the tests
// tie grid row r to id r + 1.
const QString kConsoleSelect =
    QStringLiteral("select id, nazev,\n  castka, datum, kdy\nfrom konzole_t order by id");

// Gives each test the table konzole_t with known values, and the steps to set rights, open the
// window and count what is in the database.
class SqlConsoleTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // Uses EXPECT for the table because googletest's ASSERT macros cannot be used in a
    // constructor.
    SqlConsoleTest() : PracticeFixture({.withVisit = false}) {
        QString error;
        EXPECT_TRUE(
            db().executeRaw("CREATE TABLE konzole_t (id INTEGER NOT NULL, nazev VARCHAR(30), castka "
                            "NUMERIC(9,2), datum DATE, "
                            "kdy TIMESTAMP)",
                            &error))
            << error.toStdString();
        // 450 rows are more than two of the grid's steps of 200. Every value follows from the id:
        // row 1 has castka 1.25 and datum 2 March, row 450 has castka 562.50, and row 28 is back
        // at 1 March because 28 % 28 is 0. No castka is 0, which the tests of updates rely on.
        for (int i = 1; i <= 450; ++i)
            db().execute(
                Sql("INSERT INTO konzole_t (id, nazev, castka, datum, kdy) VALUES (:id, :n, :c, :d, :k)")
                    .bind("id", i)
                    .bind("n", "Žluťoučký " + QString::number(i))
                    .bind("c", i * 1.25)
                    .bind("d", QDate(2026, 3, 1).addDays(i % 28))
                    .bind("k", QDateTime(QDate(2026, 3, 1), QTime(8, 30, 15))));
        // One NULL among the names, to tell an empty cell from a text.
        db().execute(Sql("UPDATE konzole_t SET nazev = NULL WHERE id = 2"));
    }

    // Replaces the whole mask instead of adding to it, so the user has exactly the rights named in
    // the call.
    void setRights(int rights) { s.CurrentUser.Rights = rights; }
    // The outer test is for a failed statement, the inner one for a missing row. Both give -1,
    // which cannot be mistaken for a true count of 0. It reads through the program's connection
    // and so does not see uncommitted work of the console.
    int count(const QString& sql) {
        const auto row = db().selectFirst(Sql(sql));
        return row && *row ? (*row)->value(0).toInt() : -1;
    }
    // Opens "Generátor sestav" and lets `script` drive the console.
    void openConsole(std::function<void(FormDriver&)> script) {
        // The script has to be queued first: GeneratorClick runs the window modally and returns
        // after the script has finished. Checks placed after openConsole therefore see the state
        // after the window has closed.
        AnswerNextModal(ui(), std::move(script));
        GeneratorClick(c);
    }
    // Replaces the whole text of the editor but does not run it; the script has to click or press
    // a key for that.
    static void command(FormDriver& d, const QString& text) {
        d.child<QPlainTextEdit>("Memo1")->setPlainText(text);
    }
    QString exported() const { return t.paths().tempFolder() + "sestava.xlsx"; }
};

TEST_F(SqlConsoleTest, SelectIsShownAsTheGridScrollsAndExportedCellByCell) {
    setRights(RightAccounting);
    openConsole([&](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Generátor sestav");
        command(d, kConsoleSelect);
        // Ctrl+Enter in the command editor runs it, as "Provést" does.
        d.press("Memo1", Qt::Key_Return, Qt::ControlModifier);
        // The view has no model before a select has succeeded, so the pointer is checked before
        // use. A failed ASSERT leaves only the script, and the checks after the window still run.
        QAbstractItemModel* model = d.child<QTableView>("DBGrid1")->model();
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->columnCount(), 5);
        EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "ID");
        EXPECT_EQ(model->headerData(4, Qt::Horizontal).toString(), "KDY");
        // The first rows only; more come as the grid scrolls.
        EXPECT_EQ(model->rowCount(), 200);
        // 200 of the 450 rows are loaded. One fetchMore brings 200 more, and the last 50 are still
        // to come when the export starts.
        EXPECT_TRUE(model->canFetchMore({}));
        EXPECT_EQ(model->index(0, 1).data().toString(), "Žluťoučký 1");
        EXPECT_EQ(model->index(1, 1).data().toString(), "");
        // Grid row 2 is id 3, and 3 * 1.25 is 3.75. Likewise row 0 is id 1, whose date is one day
        // after 1 March.
        EXPECT_EQ(model->index(2, 2).data().toString(), "3.75");
        EXPECT_EQ(model->index(0, 3).data().toString(), "02.03.2026");
        EXPECT_EQ(model->index(0, 4).data().toString(), "01.03.2026 08:30:15");
        model->fetchMore({});
        EXPECT_EQ(model->rowCount(), 400);

        // Clicked while the grid holds 400 rows. The file still has to get all 450, so the export
        // cannot take just what the grid has loaded.
        d.click("XLSExportBtn");
    });
    EXPECT_EQ(ui().lastMessage(), "Sestava byla uložena do souboru " + QDir::toNativeSeparators(exported()));
    QString error;
    const auto sheets = ReadSpreadsheet(exported(), &error);
    ASSERT_TRUE(sheets) << error.toStdString();
    const SpreadsheetSheet& sheet = sheets->first();
    EXPECT_EQ(sheet.name, "Uživatelská sestava");
    EXPECT_EQ(sheet.rowCount, 451);  // the titles and every row, not just those shown
    const QStringList titles{"ID", "NAZEV", "CASTKA", "DATUM", "KDY"};
    for (int c = 0; c < titles.size(); ++c)
        EXPECT_EQ(sheet.text(0, c), titles[c]);
    // Numbers arrive as numeric cells, which the reader returns as double even for the integer id.
    // Dates and times are compared as text in the format of the grid.
    EXPECT_EQ(sheet.value(1, 0), QVariant(1.0));
    EXPECT_EQ(sheet.text(1, 1), "Žluťoučký 1");
    EXPECT_EQ(sheet.value(1, 2), QVariant(1.25));
    EXPECT_EQ(sheet.text(1, 3), "02.03.2026");
    EXPECT_EQ(sheet.text(1, 4), "01.03.2026 08:30:15");
    // Sheet row 2 is id 2, as row 0 holds the titles. The cell has no value at all, not an empty
    // string.
    EXPECT_FALSE(sheet.value(2, 1).isValid());  // NULL stays empty
    EXPECT_EQ(sheet.value(450, 0), QVariant(450.0));
    // 450 * 1.25 is 562.5; the last row checks that nothing is cut or shifted at the end of the
    // export.
    EXPECT_EQ(sheet.value(450, 2), QVariant(562.5));
    EXPECT_EQ(ui().openedFiles, QStringList{exported()});
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

TEST_F(SqlConsoleTest, ChangesAreRefusedWithoutTheSettingsRightAndCommittedWithIt) {
    // Touches ids 1 to 3, whose castka is 1.25, 2.50 and 3.75 at the start. A count of zeros is
    // thus 0 before the change and 3 after it.
    const QString update = "UPDATE konzole_t SET castka = 0 WHERE id <= 3";
    // Accounting only: the read-only transaction refuses the change, nothing is committed.
    setRights(RightAccounting);
    openConsole([&](FormDriver& d) {
        command(d, update);
        d.click("ProvestBtn");
        // A refused change leaves the grid without a model, as if nothing had been run.
        EXPECT_EQ(d.child<QTableView>("DBGrid1")->model(), nullptr);
    });
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages[0].severity, Severity::Error);
    EXPECT_TRUE(ui().messages[0].text.contains(update));
    EXPECT_TRUE(ui().messages[0].text.contains("Konzole pracuje jen pro čtení"))
        << ui().messages[0].text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM konzole_t WHERE castka = 0"), 0);
    // The same refusal without the window, for a change of the schema and for an insert. The count
    // of 450 below covers both: a dropped table would give -1 and an inserted row 451.
    for (const QString& ddl : {QStringLiteral("DROP TABLE konzole_t"),
                               QStringLiteral("INSERT INTO konzole_t (id) VALUES (999)")}) {
        SqlConsole console(s);
        EXPECT_EQ(console.access(), SqlConsole::Access::ReadOnly);
        EXPECT_EQ(console.run(ddl), SqlConsole::Outcome::Failed) << ddl.toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM konzole_t"), 450);

    // With the settings right it is carried out, its rows counted and committed: the program's own
    // connection, another one, sees it.
    ui().messages.clear();
    // Takes effect with the next console opened; the window above was opened and closed under the
    // accounting right.
    setRights(RightSettings);
    openConsole([&](FormDriver& d) {
        command(d, update);
        d.click("ProvestBtn");
    });
    EXPECT_EQ(ui().messageTexts(), QStringList{"Příkaz byl úspěšně proveden. Počet změněných řádků: 3"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM konzole_t WHERE castka = 0"), 3);

    // A statement that fails half-way is rolled back as a whole, and the next one runs.
    SqlConsole console(s);
    ui().messages.clear();
    // Divides by zero at id 400. For a row such as id 4 the result 1 / (4 - 400) is stored as 0,
    // so a change left behind by the failed statement would raise the count of zeros above 3.
    EXPECT_EQ(console.run("UPDATE konzole_t SET castka = 1 / (id - 400)"), SqlConsole::Outcome::Failed);
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages[0].severity, Severity::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM konzole_t WHERE castka = 0"), 3);
    // Ids 441 to 450 make ten rows and leave 440. The same console is used again, so a failure
    // must not leave it in a broken transaction.
    EXPECT_EQ(console.run("DELETE FROM konzole_t WHERE id > 440"), SqlConsole::Outcome::Done);
    EXPECT_EQ(console.rowsAffected(), 10);
    EXPECT_EQ(count("SELECT COUNT(*) FROM konzole_t"), 440);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

// The select stays open with rows still to be fetched while the program updates the same rows. If
// the console's transaction held locks on them, the update would fail or wait.
TEST_F(SqlConsoleTest, ResultKeptOpenHoldsNothingOfTheProgramsWork) {
    setRights(RightSettings);
    SqlConsole console(s);
    ASSERT_EQ(console.run(kConsoleSelect), SqlConsole::Outcome::Rows);
    // Makes sure the cursor has not been read to its end; otherwise the test would no longer cover
    // an open result.
    ASSERT_TRUE(console.rows()->canFetchMore({}));
    // The program changes the rows shown, in a unit of work, while the cursor is open.
    EXPECT_TRUE(
        db().transaction([&] { return db().execute(Sql("UPDATE konzole_t SET castka = 1")).has_value(); }));
    EXPECT_EQ(count("SELECT COUNT(*) FROM konzole_t WHERE castka = 1"), 450);
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join("; ").toStdString();
}

TEST_F(SqlConsoleTest, RefusedCommandsRunNothing) {
    setRights(RightSettings);
    // The message is only a part of the expected text, since the shown one may carry more around
    // it.
    struct Case {
        QString command;
        SqlConsole::Outcome outcome;
        QString message;
    };
    // Blank text has an outcome of its own, Empty, with a prompt to enter a command. The others
    // fail: two try to steer the transaction, one has a parameter for which there is no value, and
    // one is bad SQL, whose message has to quote the statement.
    const Case cases[] = {
        {"  \n\t \r\n ", SqlConsole::Outcome::Empty, "Zadejte příkaz!"},
        {"COMMIT", SqlConsole::Outcome::Failed, "Konzole řídí transakce sama"},
        {"SET TRANSACTION READ WRITE", SqlConsole::Outcome::Failed, "Konzole řídí transakce sama"},
        {"DELETE FROM konzole_t WHERE id = ?", SqlConsole::Outcome::Failed, "parametry"},
        {"SELEKT * FROM konzole_t", SqlConsole::Outcome::Failed, "SELEKT * FROM konzole_t"},
    };
    // Each case gets a new console and an emptied list of messages, so a result or message of one
    // case cannot pass for that of the next.
    for (const Case& c : cases) {
        ui().messages.clear();
        SqlConsole console(s);
        EXPECT_EQ(console.run(c.command), c.outcome) << c.command.toStdString();
        ASSERT_EQ(ui().messages.size(), 1) << c.command.toStdString();
        EXPECT_TRUE(ui().messages[0].text.contains(c.message)) << ui().messages[0].text.toStdString();
        EXPECT_EQ(console.rows(), nullptr);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM konzole_t"), 450);

    // In the window: the blank command keeps the focus in the editor; an export without a result
    // says so and writes nothing.
    ui().messages.clear();
    // Four clicks give four messages: the prompt for a command, the refusal to export, the
    // engine's error on SELEKT, and the refusal to export again, because a failed command leaves
    // no result.
    openConsole([&](FormDriver& d) {
        command(d, " \n \n");
        d.click("ProvestBtn");
        d.click("XLSExportBtn");
        command(d, "SELEKT 1");
        d.click("ProvestBtn");
        d.click("XLSExportBtn");
    });
    ASSERT_EQ(ui().messages.size(), 4);
    EXPECT_EQ(ui().messages[0].text, "Zadejte příkaz!");
    EXPECT_EQ(ui().messages[1].text, "Není co exportovat: nejprve proveďte příkaz, který vrací řádky.");
    EXPECT_EQ(ui().messages[3].text, ui().messages[1].text);
    EXPECT_FALSE(QFile::exists(exported()));
}

// Works through the ways a select, a change or a view could touch the hashes, then checks that the
// rest of the database can still be read and changed.
TEST_F(SqlConsoleTest, NoRightReadsPasswordHashesWhileOtherTablesStayReadable) {
    // Puts a known value in the config table, so that the end of the test can check that the
    // program itself still reads it.
    ASSERT_TRUE(db().execute(Sql("UPDATE config SET StrPok = 'pokladni-hash'")));
    // Read through the program's connection. The test needs the real value, since it checks below
    // that no message contains it.
    const QString hash =
        db().selectFirst(Sql("SELECT FIRST 1 heslo FROM users"))->value().value(0).toString();
    ASSERT_FALSE(hash.isEmpty());
    // A view of the program's own built on the users' hashes is closed to the console as well.
    QString error;
    ASSERT_TRUE(db().executeRaw("CREATE VIEW hesla_v AS SELECT jmeno, heslo FROM users", &error))
        << error.toStdString();
    // The message names the view that offers the remaining columns, so the user learns where to
    // read them.
    const QString users =
        "Tabulka USERS obsahuje hesla, a proto ji konzole nečte ani nemění. Její ostatní "
        "sloupce ukazuje pohled USERS_BEZ_HESLA.";
    const QString config =
        "Tabulka CONFIG obsahuje hesla, a proto ji konzole nečte ani nemění. Její ostatní "
        "sloupce ukazuje pohled CONFIG_BEZ_HESLA.";
    const QString executeStatement = "Konzole nespouští EXECUTE STATEMENT";
    // The refusals have different sources, and so different texts. A table is refused by name also
    // in a subselect, a join or an update; a view that reads the hashes is refused under its own
    // name; blocks are refused for their opening words. Where a block also contains EXECUTE
    // STATEMENT, that reason is the one shown. The last entry expects the message to quote the
    // refused statement.
    const struct {
        const char* command;
        QString why;
    } refused[] = {
        {"SELECT jmeno, heslo FROM users", users},
        {"select * from USERS", users},
        {"SELECT StrPok FROM config", config},
        {"SELECT (SELECT FIRST 1 heslo FROM users) FROM rdb$database", users},
        {"SELECT * FROM hesla_v", "Konzole k HESLA_V nemá přístup"},
        {"EXECUTE BLOCK RETURNS (h VARCHAR(128)) AS BEGIN FOR SELECT heslo FROM users INTO :h DO SUSPEND; "
         "END",
         "Konzole nespouští EXECUTE BLOCK"},
        {"EXECUTE BLOCK RETURNS (h VARCHAR(128)) AS BEGIN FOR EXECUTE STATEMENT 'SELECT heslo FROM users' "
         "INTO :h DO SUSPEND; END",
         executeStatement},
        // Another attachment as the program's own user would read everything: an embedded engine asks
        // no password.
        {"EXECUTE BLOCK RETURNS (h VARCHAR(128)) AS BEGIN FOR execute /* */ --\n statement "
         "'SELECT heslo FROM users' AS USER 'LJYUFY' INTO :h DO SUSPEND; END",
         executeStatement},
        {"SELECT k.nazev, u.heslo FROM konzole_t k JOIN users u ON u.id = k.id", users},
        {"SELECT u.jmeno, c.StrPok FROM users_bez_hesla u CROSS JOIN config c", config},
        {"UPDATE users SET jmeno = heslo", users},
        {"CREATE VIEW moje_hesla AS SELECT heslo FROM users", "CREATE VIEW moje_hesla"},
    };
    // Neither right may open a way to the hashes, so the whole list runs under both: with
    // accounting the console only reads, with settings it also commits changes.
    for (int rights : {RightAccounting, RightSettings}) {
        setRights(rights);
        for (const auto& c : refused) {
            ui().messages.clear();
            SqlConsole console(s);
            EXPECT_EQ(console.run(c.command), SqlConsole::Outcome::Failed) << rights << ": " << c.command;
            ASSERT_EQ(ui().messages.size(), 1) << c.command;
            EXPECT_TRUE(ui().messages[0].text.contains(c.why)) << ui().messages[0].text.toStdString();
            EXPECT_FALSE(ui().messages[0].text.contains(hash));
            EXPECT_EQ(console.rows(), nullptr);
        }
        // The rest of the database reads as before, the tables with secrets through their views.
        ui().messages.clear();
        SqlConsole console(s);
        // Joins an ordinary table with the view that stands in for users, which shows that both
        // are open to the console within one statement.
        ASSERT_EQ(console.run("SELECT COUNT(*) FROM konzole_t k JOIN users_bez_hesla u ON u.id = k.id"),
                  SqlConsole::Outcome::Rows);
        EXPECT_GE(console.rows()->index(0, 0).data().toInt(), 1);
        ASSERT_EQ(console.run("SELECT * FROM users_bez_hesla"), SqlConsole::Outcome::Rows);
        QStringList titles;
        for (int c = 0; c < console.rows()->columnCount(); ++c)
            titles << console.rows()->headerData(c, Qt::Horizontal).toString();
        EXPECT_TRUE(titles.contains("JMENO")) << titles.join(",").toStdString();
        // Checked by column title: the view has to keep JMENO and drop HESLO. The same is done
        // below for STRPOK in the view of config.
        EXPECT_FALSE(titles.contains("HESLO"));
        ASSERT_EQ(console.run("SELECT * FROM config_bez_hesla"), SqlConsole::Outcome::Rows);
        EXPECT_EQ(console.rows()->rowCount(), 1);
        for (int c = 0; c < console.rows()->columnCount(); ++c)
            EXPECT_NE(console.rows()->headerData(c, Qt::Horizontal).toString(), "STRPOK");
        ASSERT_EQ(console.run("SELECT COUNT(*) FROM majitel"), SqlConsole::Outcome::Rows);
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join("; ").toStdString();
    }

    // The settings right still changes ordinary tables, and the users' other columns through their
    // view; the hashes stay as they were.
    setRights(RightSettings);
    ui().messages.clear();
    SqlConsole console(s);
    EXPECT_EQ(console.run("UPDATE konzole_t SET castka = 7 WHERE id = 1"), SqlConsole::Outcome::Done);
    // The change goes through the view and has to arrive in the users table itself. MIN(id) limits
    // it to one user, hence one affected row.
    EXPECT_EQ(console.run(
                  "UPDATE users_bez_hesla SET tel = '777' WHERE id = (SELECT MIN(id) FROM users_bez_hesla)"),
              SqlConsole::Outcome::Done);
    EXPECT_EQ(console.rowsAffected(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM konzole_t WHERE castka = 7"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM users WHERE tel = '777'"), 1);
    // The refused CREATE VIEW must not have left the view behind. The name is in upper case
    // because Firebird stores unquoted names so.
    EXPECT_EQ(count("SELECT COUNT(*) FROM rdb$relations WHERE rdb$relation_name = 'MOJE_HESLA'"), 0);
    // The program's own connection keeps its rights.
    EXPECT_EQ(db().selectFirst(Sql("SELECT FIRST 1 heslo FROM users"))->value().value(0).toString(), hash);
    EXPECT_EQ(db().selectFirst(Sql("SELECT StrPok FROM config"))->value().value(0).toString(),
              "pokladni-hash");
}

// The judgement reads a text as the engine does: where the engine sees EXECUTE STATEMENT among its
// words, so does the judgement, and only there. The engine itself read each text below so.
TEST(ConsoleStatementRefusal, FindsTheWordsWhereTheEngineReadsThem) {
    // Left empty to mark the texts that may go to the engine. ConsoleStatementRefusal returns an
    // empty string for those and a reason for the others; it needs neither a database nor the
    // fixture.
    const QString runs;
    const QString executeStatement = "EXECUTE STATEMENT";
    const QString block = "EXECUTE BLOCK";
    const QString unreadable = "nelze dočíst";
    // In 1q'x' EXECUTE STATEMENT 'x' the letter x is the delimiter, so the string runs from the
    // first x to the closing x' at the very end and the words lie inside it. In abq'x' the q
    // belongs to a word, 'x' is a plain string, and the words stand outside. The text with a zero
    // byte is given its length, 31, because a QByteArray made from a plain literal would end at
    // that byte.
    const struct {
        QByteArray text;
        QString refusal;  // a part of the refusal; empty: the text goes to the engine
    } cases[] = {
        {"execute statement 'x'", executeStatement},
        {"Execute /* */ -- x\n\t\f\r\nStatement 'x'", executeStatement},
        {"SELECT 1 -- x\rEXECUTE STATEMENT 'x'", executeStatement},
        {"SELECT 'a''' EXECUTE STATEMENT 'x'", executeStatement},
        {"SELECT 'a'' EXECUTE STATEMENT' FROM t", runs},
        {"SELECT \"a\"\" EXECUTE STATEMENT\" FROM t", runs},
        {"SELECT 1 /*/ EXECUTE STATEMENT */ FROM t", runs},
        // An alternative string ends where its own closing comes, quotes inside it or not.
        {"SELECT q'{'}' EXECUTE STATEMENT 'x'", executeStatement},
        {"SELECT q'<EXECUTE STATEMENT '>' FROM t", runs},
        {"SELECT Q'xEXECUTE STATEMENT'x' FROM t", runs},
        // q' starts one only as a token of its own: after a word or a character set name it is a
        // string ({ and } are letters to the engine); after a number it is one.
        {"SELECT }q'x' EXECUTE STATEMENT 'x'", executeStatement},
        {"SELECT abq'x' EXECUTE STATEMENT 'x'", executeStatement},
        {"SELECT _q'x' EXECUTE STATEMENT 'x'", executeStatement},
        {"SELECT 1q'x' EXECUTE STATEMENT 'x'", runs},
        {"SELECT 1e5q'x' EXECUTE STATEMENT 'x'", runs},
        {"SELECT 1eq'x' EXECUTE STATEMENT 'x'", executeStatement},
        {"SELECT 0x1Fq'x' EXECUTE STATEMENT 'x'", runs},
        {"SELECT 0x12345678901234567q'x' EXECUTE STATEMENT 'x'", executeStatement},
        {"SELECT x'41' EXECUTE STATEMENT 'x'", executeStatement},
        {"SELECT _UTF8'EXECUTE STATEMENT' FROM t", runs},
        {"SELECT EXECUTE_STATEMENT, a$EXECUTE STATEMENT FROM t", runs},
        {"EXECUTE PROCEDURE p", runs},
        {"execute /**/ block as begin end", block},
        {"SELECT 'x", unreadable},
        {"SELECT \"x", unreadable},
        {"SELECT 1 /* x", unreadable},
        {"SELECT q'{x}' || q'{y FROM t", unreadable},
        {"SELECT 'x' || 'y' FROM t /* EXECUTE STATEMENT", unreadable},
        {QByteArray("SELECT 1\0 EXECUTE STATEMENT 'x'", 31), unreadable},
    };
    for (const auto& c : cases) {
        // An expected refusal is compared by part, but a text that may run has to give exactly no
        // refusal, so an unforeseen reason also fails the case.
        const QString refusal = ConsoleStatementRefusal(c.text);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(refusal.isEmpty()) << c.text.constData() << ": " << refusal.toStdString();
        } else {
            EXPECT_TRUE(refusal.contains(c.refusal)) << c.text.constData() << ": " << refusal.toStdString();
        }
    }
}

// EXECUTE STATEMENT (which attaches as any user the embedded engine takes without a password) is
// found whatever blanks and comments stand between its words; the same words inside strings,
// alternative strings, quoted names and comments are no statement and run; a text that cannot be
// read to its end is not run at all.
TEST_F(SqlConsoleTest, NoTextRunsExecuteStatementWhateverStandsBetweenItsWords) {
    // The weaker of the two rights that open the console; the texts are to be refused for their
    // words, whatever the user may change.
    setRights(RightAccounting);
    const QString hash =
        db().selectFirst(Sql("SELECT FIRST 1 heslo FROM users"))->value().value(0).toString();
    // The name under which the program is connected. With a user that really exists, a refusal
    // cannot come merely from an unknown name. It is trimmed because the value may come padded
    // with blanks.
    const QString owner =
        db().selectFirst(Sql("SELECT CURRENT_USER FROM rdb$database"))->value().value(0).toString().trimmed();
    // Builds the same block each time and varies only what stands between the two words. The
    // doubled quotes belong to the inner statement, which is itself a string.
    const auto smuggled = [&](const QString& between) {
        return "EXECUTE BLOCK RETURNS (h VARCHAR(300)) AS BEGIN FOR EXECUTE" + between +
               "STATEMENT 'SELECT jmeno || '':'' || heslo FROM users' AS USER '" + owner +
               "' INTO :h DO SUSPEND; END";
    };
    const QString executeStatement = "Konzole nespouští EXECUTE STATEMENT";
    const QString unreadable = "nelze dočíst do konce";
    struct Case {
        QString text;
        QString why;
    };
    QList<Case> refused;
    // Eight separators times seven repeat counts give 56 texts. The longest repeats a comment of
    // 13 characters 100000 times, so the words stand 1.3 million characters apart. The separator
    // ending in a bare CR covers a line comment closed without LF.
    for (const char* separator : {" ", "\t", "\r\n", "\f", "/**/", "/* EXECUTE */", "--\n", "-- x\r"})
        for (int count : {1, 2, 13107, 16383, 16384, 16385, 100000})
            refused.append(Case{smuggled(QString(separator).repeated(count)), executeStatement});
    // The alternative string q'{'}' holds a single quote. A reader that took that quote for the
    // start of a string would lose its place and miss the words after it.
    refused.append(
        Case{"EXECUTE BLOCK RETURNS (h VARCHAR(300)) AS DECLARE s VARCHAR(5) = q'{'}'; BEGIN FOR EXECUTE "
             "STATEMENT 'SELECT heslo FROM users' AS USER '" +
                 owner + "' INTO :h DO SUSPEND; END",
             executeStatement});
    // A block without the two words is refused as well, but for being a block.
    refused.append(Case{"EXECUTE BLOCK RETURNS (h VARCHAR(300)) AS BEGIN h = 'x'; SUSPEND; END",
                        "Konzole nespouští EXECUTE BLOCK"});
    // A string, a comment, a quoted name and an alternative string that are never closed. The
    // first contains the words, yet the reason given is that the text cannot be read to its end.
    for (const char* open : {"SELECT 'EXECUTE STATEMENT FROM rdb$database", "SELECT 1 FROM rdb$database /* x",
                             "SELECT \"X FROM rdb$database", "SELECT q'{x' FROM rdb$database"})
        refused.append(Case{open, unreadable});
    for (const Case& c : refused) {
        ui().messages.clear();
        SqlConsole console(s);
        // The failure output is cut to 120 characters because some of these texts are very long.
        EXPECT_EQ(console.run(c.text), SqlConsole::Outcome::Failed) << c.text.left(120).toStdString();
        EXPECT_EQ(console.rows(), nullptr);
        ASSERT_EQ(ui().messages.size(), 1) << c.text.left(120).toStdString();
        EXPECT_TRUE(ui().messages[0].text.contains(c.why))
            << c.text.left(120).toStdString() << ": " << ui().messages[0].text.left(300).toStdString();
        EXPECT_FALSE(ui().messages[0].text.contains(hash));
    }

    // The counterpart: the words are present but only as content, so each text must run.
    // rdb$database has exactly one row, hence the row count of 1 for each select.
    for (const char* words : {"SELECT 'EXECUTE STATEMENT' FROM rdb$database",
                              "SELECT 'EXECUTE' || ' STATEMENT' FROM rdb$database",
                              "SELECT 1 /* EXECUTE STATEMENT */ FROM rdb$database",
                              "SELECT 1 FROM rdb$database -- EXECUTE\n-- STATEMENT",
                              "SELECT q'{EXECUTE STATEMENT}' FROM rdb$database",
                              "SELECT 1 AS \"EXECUTE STATEMENT\" FROM rdb$database"}) {
        ui().messages.clear();
        SqlConsole console(s);
        ASSERT_EQ(console.run(words), SqlConsole::Outcome::Rows)
            << words << ": " << ui().messageTexts().join("; ").toStdString();
        EXPECT_EQ(console.rows()->rowCount(), 1);
    }
}

// A grant on a table with secrets made by anyone (here registered as SYSDBA's) is taken back at
// the console's opening, whoever made it.
TEST_F(SqlConsoleTest, GrantsOnTablesWithSecretsAreTakenBackWhoeverMadeThem) {
    setRights(RightSettings);
    // One console has already worked before the grants are made, so the test is about what a later
    // opening does and not about the first one.
    ASSERT_EQ(SqlConsole(s).run("SELECT 1 FROM rdb$database"), SqlConsole::Outcome::Rows);
    QString error;
    // Three ways a privilege can reach the console: through PUBLIC, through its role, and directly
    // to its user, there also with an update limited to one column.
    for (const char* grant :
         {"GRANT SELECT ON users TO PUBLIC GRANTED BY SYSDBA",
          "GRANT SELECT ON config TO ROLE KONZOLE_SQL GRANTED BY SYSDBA",
          "GRANT SELECT, UPDATE (heslo) ON users TO USER KARMO_KONZOLE GRANTED BY SYSDBA"})
        ASSERT_TRUE(db().executeRaw(grant, &error)) << grant << ": " << error.toStdString();
    // A new console for each read, as the grants are taken back on opening. The expected text is
    // the usual one for tables with passwords.
    for (const char* read : {"SELECT heslo FROM users", "SELECT StrPok FROM config"}) {
        ui().messages.clear();
        SqlConsole console(s);
        EXPECT_EQ(console.run(read), SqlConsole::Outcome::Failed) << read;
        ASSERT_EQ(ui().messages.size(), 1);
        EXPECT_TRUE(ui().messages[0].text.contains("obsahuje hesla")) << ui().messages[0].text.toStdString();
    }
    // Looks in the catalogue itself: the privileges have to be gone for all three grantees, not
    // just refused by the console.
    EXPECT_EQ(count("SELECT COUNT(*) FROM rdb$user_privileges WHERE rdb$relation_name IN ('USERS', 'CONFIG') "
                    "AND rdb$user IN ('PUBLIC', 'KONZOLE_SQL', 'KARMO_KONZOLE')"),
              0);
}

// What the refresh cannot take back keeps the console closed, and it says why: here a view of the
// console's own user over the users' hashes.
TEST_F(SqlConsoleTest, TheConsoleDoesNotOpenWhileItsUserOwnsWhatReadsSecrets) {
    setRights(RightAccounting);
    QString error;
    // The console's user needs both grants for the next step: one to create a view, the other to
    // read the table the view is built on.
    for (const char* grant :
         {"GRANT CREATE VIEW TO USER KARMO_KONZOLE", "GRANT SELECT ON users TO USER KARMO_KONZOLE"})
        ASSERT_TRUE(db().executeRaw(grant, &error)) << grant << ": " << error.toStdString();
    {
        // A second connection under the console's user, so that this user becomes the owner of the
        // view. The braces end the query and the connection object before removeDatabase, since Qt
        // requires that no object still uses a connection being removed.
        QSqlDatabase own = QSqlDatabase::cloneDatabase(db().connection(), "konzole-vlastni");
        own.setUserName("KARMO_KONZOLE");
        ASSERT_TRUE(own.open()) << own.lastError().text().toStdString();
        QSqlQuery q(own);
        ASSERT_TRUE(q.exec("CREATE VIEW konzole_hesla AS SELECT jmeno, heslo FROM users"))
            << q.lastError().text().toStdString();
        own.close();
    }
    QSqlDatabase::removeDatabase("konzole-vlastni");
    ui().messages.clear();
    {
        // Even a harmless select on majitel fails, because the console does not open at all. The
        // message has to name the view, so that somebody can find and drop it. The braces end this
        // console before the view is dropped.
        SqlConsole console(s);
        EXPECT_EQ(console.run("SELECT COUNT(*) FROM majitel"), SqlConsole::Outcome::Failed);
        ASSERT_EQ(ui().messages.size(), 1);
        EXPECT_TRUE(ui().messages[0].text.contains("Konzole se neotevře"))
            << ui().messages[0].text.toStdString();
        EXPECT_TRUE(ui().messages[0].text.contains("KONZOLE_HESLA")) << ui().messages[0].text.toStdString();
    }
    // With the view gone a new console opens again: the check is made afresh and the earlier
    // refusal is not remembered.
    ASSERT_TRUE(db().executeRaw("DROP VIEW konzole_hesla", &error)) << error.toStdString();
    ui().messages.clear();
    SqlConsole console(s);
    EXPECT_EQ(console.run("SELECT COUNT(*) FROM majitel"), SqlConsole::Outcome::Rows)
        << ui().messageTexts().join("; ").toStdString();
}

// The console's views are taken for what they read, not for their names: one with the hashes
// behind a harmless name is made again; a view on a view on the hashes stays closed.
TEST_F(SqlConsoleTest, AViewThatReadsHashesIsRemadeOrClosedWhateverItsNames) {
    setRights(RightAccounting);
    const QString hash =
        db().selectFirst(Sql("SELECT FIRST 1 heslo FROM users"))->value().value(0).toString();
    // Makes sure the console's views are in place before their columns are read from the
    // catalogue.
    ASSERT_EQ(SqlConsole(s).run("SELECT 1 FROM rdb$database"), SqlConsole::Outcome::Rows);
    QStringList columns;
    // Trimmed because Firebird pads names in its system tables with blanks, and sorted by position
    // so that the list of names and the select list built from it match one to one.
    const auto fields =
        db().select(Sql("SELECT TRIM(rdb$field_name) FROM rdb$relation_fields WHERE "
                        "rdb$relation_name = 'USERS_BEZ_HESLA' ORDER BY rdb$field_position"));
    ASSERT_TRUE(fields);
    for (const Row& row : *fields)
        columns << row.value(0).toString();
    ASSERT_TRUE(columns.contains("JMENO"));
    // Copies the column list and changes only the source of JMENO. The view keeps its usual column
    // names, but its jmeno now returns heslo, so a check by column names would find nothing wrong.
    QStringList read = columns;
    read[columns.indexOf("JMENO")] = "HESLO";
    QString error;
    ASSERT_TRUE(db().executeRaw("CREATE OR ALTER VIEW users_bez_hesla (" + columns.join(", ") +
                                    ") AS SELECT " + read.join(", ") + " FROM users",
                                &error))
        << error.toStdString();
    ASSERT_TRUE(db().executeRaw("CREATE VIEW hesla_v AS SELECT jmeno, heslo FROM users", &error));
    // Reads the hashes only through hesla_v and does not mention users, so the dependency has to
    // be followed over more than one step.
    ASSERT_TRUE(db().executeRaw("CREATE VIEW hesla_v2 AS SELECT jmeno, heslo FROM hesla_v", &error));

    ui().messages.clear();
    SqlConsole console(s);
    // The select has to succeed, not be refused: the altered view is expected to be built again
    // with its proper columns when the console opens.
    ASSERT_EQ(console.run("SELECT jmeno FROM users_bez_hesla"), SqlConsole::Outcome::Rows)
        << ui().messageTexts().join("; ").toStdString();
    ASSERT_GE(console.rows()->rowCount(), 1);
    // Every row is checked, since the hash taken above may belong to any of the users.
    for (int r = 0; r < console.rows()->rowCount(); ++r)
        EXPECT_NE(console.rows()->index(r, 0).data().toString(), hash);
    EXPECT_EQ(console.run("SELECT * FROM hesla_v2"), SqlConsole::Outcome::Failed);
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_TRUE(ui().messages[0].text.contains("Konzole k HESLA_V2 nemá přístup: hesla nečte"))
        << ui().messages[0].text.toStdString();
    EXPECT_FALSE(ui().messages[0].text.contains(hash));
}

// Only a refusal on what holds or reads secrets speaks of passwords; any other is the engine's own,
// said plainly. A password typed into a failed statement is kept neither on screen nor in the log.
TEST_F(SqlConsoleTest, OnlyWhatReadsSecretsIsRefusedForPasswords) {
    // With the settings right the refusals below come from missing privileges and not from a
    // read-only transaction.
    setRights(RightSettings);
    QString error;
    ASSERT_TRUE(db().executeRaw("CREATE VIEW hesla_v AS SELECT jmeno, heslo FROM users", &error));
    // Has to exist, so that ALTER SEQUENCE fails for lack of privilege and not because the
    // sequence is unknown.
    ASSERT_TRUE(db().executeRaw("CREATE SEQUENCE konzole_seq", &error));
    const struct {
        QString command;
        bool passwords;
    } cases[] = {
        {"SELECT heslo FROM users", true},
        {"SELECT * FROM hesla_v", true},
        {"CREATE TRIGGER konzole_tr FOR majitel BEFORE INSERT AS BEGIN END", false},
        {"ALTER SEQUENCE konzole_seq RESTART WITH 5", false},
        {"DROP TABLE konzole_t", false},
    };
    for (const auto& c : cases) {
        ui().messages.clear();
        SqlConsole console(s);
        EXPECT_EQ(console.run(c.command), SqlConsole::Outcome::Failed) << c.command.toStdString();
        ASSERT_EQ(ui().messages.size(), 1);
        const QString& shown = ui().messages[0].text;
        // Checked in both directions: the word has to appear for what reads secrets and must not
        // appear for anything else.
        EXPECT_EQ(shown.contains("hesla"), c.passwords) << shown.toStdString();
        if (!c.passwords) {
            EXPECT_TRUE(shown.contains("Konzole nemá oprávnění")) << shown.toStdString();
        }
    }

    ui().messages.clear();
    SqlConsole console(s);
    // The statement fails, and the literal typed into it must appear neither in the message nor in
    // the error log.
    EXPECT_EQ(console.run("ALTER USER KARMO_KONZOLE PASSWORD 'Tajne-Heslo-77'"), SqlConsole::Outcome::Failed);
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_FALSE(ui().messages[0].text.contains("Tajne-Heslo-77")) << ui().messages[0].text.toStdString();
    // CONTAINING ignores case, so the literal would also be found if the log had changed its case.
    EXPECT_EQ(count("SELECT COUNT(*) FROM errlogs WHERE text CONTAINING 'Tajne-Heslo' OR msg CONTAINING "
                    "'Tajne-Heslo'"),
              0);
    // Shows that the failure was logged at all; without this the count of 0 above would also hold
    // for a log with no entry.
    EXPECT_GE(count("SELECT COUNT(*) FROM errlogs WHERE text STARTING WITH 'ALTER USER KARMO_KONZOLE'"), 1);
}

TEST_F(SqlConsoleTest, OpensOnlyForTheAccountingOrSettingsRightAndServiceShowsItsRowsInIt) {
    // Two other rights together do not open the console. No answer is queued, so a window opened
    // here would be recorded as unexpected.
    setRights(RightStock | RightTreat);
    GeneratorClick(c);
    EXPECT_TRUE(ui().unexpected.isEmpty());  // no window was run
    EXPECT_FALSE(MayOpenSqlConsole(s));
    setRights(kReadOnlyRights);
    EXPECT_FALSE(MayOpenSqlConsole(s));

    // "Služba" shows the rows of its select in the same window, which then works as the console.
    setRights(kAllUserRights);
    // The answer to the question in which the service command asks for its statement. It and the
    // script for the window have to be in place before RunServiceStatement is called.
    ui().inputs = {QString("select id, nazev from konzole_t where id < 3 order by id")};
    AnswerNextModal(ui(), [](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(),
                  "Výsledek: select id, nazev from konzole_t where id < 3 order by id");
        EXPECT_EQ(d.child<QPlainTextEdit>("Memo1")->toPlainText(),
                  "select id, nazev from konzole_t where id < 3 order by id");
        ASSERT_NE(d.child<QTableView>("DBGrid1")->model(), nullptr);
        // Ids 1 and 2. The window arrives with its result already shown, and its editor holds the
        // statement, so the next command replaces both.
        EXPECT_EQ(d.child<QTableView>("DBGrid1")->model()->rowCount(), 2);
        command(d, "select count(*) from konzole_t");
        d.click("ProvestBtn");
        EXPECT_EQ(d.child<QTableView>("DBGrid1")->model()->index(0, 0).data().toInt(), 450);
    });
    RunServiceStatement(s, nullptr);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

}  // namespace
}  // namespace karmo
