/*
 * Checks the file that holds the passwords, working on real files in a temporary folder.
 * Constructing a Credentials object reads the file and, if others have access to it, narrows its
 * permissions. It keeps the outcome for ReportCredentialsAtStart, which turns it into messages.
 * The tests also cover writing a value back without disturbing the rest of the file, and the
 * different results of a missing file and an unusable one.
 */
#include "core/settings/credentials.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

// The state a password file must end in: read and write for the owner, nothing for the group or
// others.
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

class CredentialsTest : public ::testing::Test {
  protected:
    QString path() const { return dir_.filePath(QStringLiteral("credentials.ini")); }

    // Sets the permissions after writing, so the result does not depend on the umask of the
    // process. A failed ASSERT leaves only this helper, not the test that called it.
    void writeBytes(const QByteArray& bytes, QFile::Permissions permissions) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ASSERT_TRUE(QFile::setPermissions(path(), permissions));
    }

    // Gives an empty array when the file cannot be opened, so a comparison with the expected bytes
    // fails instead of the test stopping.
    QByteArray readBytes() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Permissions as the file system has them (QFile adds the user's bits to the owner's).
    QFile::Permissions permissions() const {
        return QFile::permissions(path()) &
               (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    }

    QTemporaryDir dir_;
};

TEST_F(CredentialsTest, AFileReadableByOthersIsTightenedToItsOwner) {
    writeBytes("[database]\npassword=tajne\n",
               kOwnerOnly | QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup);
    // The constructor itself tightens the file. The object only remembers that it did so.
    const Credentials credentials(path());
    EXPECT_TRUE(credentials.permissionsTightened());
    EXPECT_EQ(permissions(), kOwnerOnly);
    EXPECT_EQ(credentials.databasePassword(), QStringLiteral("tajne"));

    // A file that was already private is left alone and not reported.
    EXPECT_FALSE(Credentials(path()).permissionsTightened());
}

TEST_F(CredentialsTest, TheUserIsToldAtTheStartThatTheFileWasMadePrivate) {
    writeBytes("[database]\npassword=tajne\n", kOwnerOnly | QFile::ReadOther);
    const Credentials credentials(path());
    testing::ScriptedInteraction ui;
    ReportCredentialsAtStart(credentials, ui);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].severity, Severity::Warning);
    EXPECT_EQ(ui.messages[0].text,
              "Soubor s hesly " + path() +
                  " mohli číst i jiní uživatelé počítače; nyní jej smí číst jen jeho vlastník. Pracují-li "
                  "na počítači i jiní lidé, změňte hesla, která soubor obsahuje.");

    // A private file, or none at all, is not mentioned.
    testing::ScriptedInteraction quiet;
    // The first object has already made the file private, so a second one finds nothing to tighten
    // and nothing to report.
    ReportCredentialsAtStart(Credentials(path()), quiet);
    ReportCredentialsAtStart(Credentials(dir_.filePath("missing.ini")), quiet);
    EXPECT_TRUE(quiet.messages.isEmpty());
}

// A file that exists but cannot be used is reported and never stands in for the built-in
// password: the database password is empty, so a server refuses the login rather than being tried
// with a password the practice did not choose.
TEST_F(CredentialsTest, AFileThatCannotBeUsedIsReportedAndGivesNoPassword) {
    struct Case {
        const char* name;
        QByteArray bytes;  // empty: the path is a folder
        QString why;
    };
    const Case cases[] = {
        {"zero bytes", QByteArray("[database]\npass") + '\0' + "word=tajne\n",
         "obsahuje nulové bajty, není to textový soubor"},
        {"unclosed header", "; heslo\n[database\npassword=tajne\n", "na řádku 2 chybí ']' za názvem oddílu"},
        {"a folder", {}, "není to soubor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The path may hold a file from the previous case. QFile::remove deletes a file but not a
        // folder, and removeRecursively clears a folder, so both run before the next case is set
        // up.
        QFile::remove(path());
        QDir(path()).removeRecursively();
        if (c.bytes.isEmpty())
            ASSERT_TRUE(QDir().mkpath(path()));
        else
            writeBytes(c.bytes, kOwnerOnly);
        const Credentials credentials(path());
        EXPECT_EQ(credentials.databasePassword(), QString());
        const QString expected = "Soubor s hesly " + path() + " nelze použít: " + c.why +
                                 ". Program se proto k databázovému serveru nepřihlásí žádným uloženým "
                                 "heslem. Opravte soubor, nebo jej obnovte ze zálohy (oddíl [database], "
                                 "klíč password), a spusťte program znovu.";
        EXPECT_EQ(credentials.problem(), expected);
        testing::ScriptedInteraction ui;
        ReportCredentialsAtStart(credentials, ui);
        // Comparing the whole list also proves that the problem is reported once, with no second
        // message about permissions.
        EXPECT_EQ(ui.messageTexts(), QStringList{expected});
    }
}

TEST_F(CredentialsTest, AWriteKeepsCommentsAndTheOtherLines) {
    // Two sections have a key of the same name, the lines end in CR LF, and the old value contains
    // a semicolon, which must be read as part of the value and not as the start of a comment.
    writeBytes(
        "; heslo k serveru v ordinaci\r\n"
        "[database]\r\n"
        "password=stare;heslo\r\n"
        "[smtp]\r\n"
        "password=posta\r\n",
        kOwnerOnly);
    Credentials credentials(path());
    EXPECT_EQ(credentials.databasePassword(), QStringLiteral("stare;heslo"));
    // Only the value in [database] may change. The comment, the [smtp] password and the CR LF line
    // ends must come back byte for byte.
    ASSERT_TRUE(credentials.setValue("database", "password", "nové, heslo"));
    EXPECT_EQ(readBytes(), QByteArray("; heslo k serveru v ordinaci\r\n"
                                      "[database]\r\n"
                                      "password=nové, heslo\r\n"
                                      "[smtp]\r\n"
                                      "password=posta\r\n"));
    // The same object returns the new value at once, without being constructed again.
    EXPECT_EQ(credentials.databasePassword(), QStringLiteral("nové, heslo"));
    EXPECT_EQ(permissions(), kOwnerOnly);
}

TEST_F(CredentialsTest, ANewFileIsCreatedForItsOwnerOnly) {
    Credentials credentials(path());
    // A missing file is not an error, unlike an unusable one: the built-in password applies until
    // a value is set.
    EXPECT_EQ(credentials.databasePassword(), QStringLiteral("plumtrees"));
    ASSERT_TRUE(credentials.setValue("database", "password", "s3cret"));
    EXPECT_EQ(permissions(), kOwnerOnly);
    // Writing the first value also creates the section header it belongs under.
    EXPECT_EQ(readBytes(), QByteArray("[database]\npassword=s3cret\n"));
}

}  // namespace
}  // namespace karmo
