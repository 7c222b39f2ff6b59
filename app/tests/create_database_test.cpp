/*
 * Runs the built program with --create-database as a separate process and checks its exit code and
 * what it leaves behind. Each case gets a fresh home folder and its own standard input. Where a
 * database is expected, it is opened and the stored hash is verified against the case's password.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "core/base/paths.h"
#include "core/db/database.h"
#include "core/users/password.h"

namespace karmo {
namespace {

// The program beside this test executable in the build folder.
QString program() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/karmo");
}

TEST(CreateDatabase, TakesThePasswordFromTheStandardInputOrAFileNeverFromTheCommandLine) {
    ASSERT_TRUE(QFileInfo::exists(program())) << "the program (target karmo) is built with the tests";
    QTemporaryDir files;
    const QString passwordFile = files.path() + QStringLiteral("/heslo.txt");
    {
        // The inner scope closes the file, and so flushes it, before the program has to read it.
        QFile file(passwordFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ze souboru\n");
    }
    // A line end after the password is not part of it: "tajné heslo\n" has to verify as "tajné
    // heslo". Exit code 2 marks a refusal, after which no database file may exist.
    struct Case {
        QStringList arguments;
        QByteArray input;
        int exitCode;
        QString password;  // the administrator's, when the database was created
    } cases[] = {
        {{"--create-database"}, "tajné heslo\n", 0, "tajné heslo"},
        {{"--create-database"}, "bez konce řádku", 0, "bez konce řádku"},
        {{"--create-database", "--password-file", passwordFile}, "", 0, "ze souboru"},
        // A password on the command line is visible to every user of the machine: refused.
        {{"--create-database", "viditelne"}, "tajné heslo\n", 2, {}},
        {{"--create-database"}, "", 2, {}},
        {{"--create-database", "--password-file", files.path() + "/chybi.txt"}, "", 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QTemporaryDir home;
        QProcess karmo;
        karmo.start(program(), QStringList{"--home", home.path()} + c.arguments);
        ASSERT_TRUE(karmo.waitForStarted());
        karmo.write(c.input);
        // Signals the end of input. A program reading its standard input could otherwise go on
        // waiting, above all in the cases that send nothing.
        karmo.closeWriteChannel();
        // Two minutes replace Qt's default of 30 seconds, which leaves more time for creating a
        // whole database.
        ASSERT_TRUE(karmo.waitForFinished(120000));
        const QString output =
            QString::fromUtf8(karmo.readAllStandardOutput() + karmo.readAllStandardError());
        EXPECT_EQ(karmo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(karmo.exitCode(), c.exitCode) << output.toStdString();

        const Paths paths(home.path());
        const bool created = QFile::exists(paths.dataFolder() + Paths::kDatabaseFileName);
        EXPECT_EQ(created, c.exitCode == 0) << output.toStdString();
        if (!created)
            continue;
        Database db;
        ASSERT_TRUE(db.open(paths.dataFolder(), DatabaseLogin{}));
        auto hash = db.selectFirst(Sql("SELECT heslo FROM users"));
        ASSERT_TRUE(hash && *hash);
        EXPECT_TRUE(VerifyPassword(c.password, (*hash)->value(0).toString()));
    }
}

}  // namespace
}  // namespace karmo
