#include "core/settings/credentials.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace karmo {
namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

class CredentialsTest : public ::testing::Test {
  protected:
    QString path() const { return dir_.filePath(QStringLiteral("credentials.ini")); }

    void writeBytes(const QByteArray& bytes, QFile::Permissions permissions) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ASSERT_TRUE(QFile::setPermissions(path(), permissions));
    }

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
    const Credentials credentials(path());
    EXPECT_TRUE(credentials.permissionsTightened());
    EXPECT_EQ(permissions(), kOwnerOnly);
    EXPECT_EQ(credentials.databasePassword(), QStringLiteral("tajne"));

    // A file that was already private is left alone and not reported.
    EXPECT_FALSE(Credentials(path()).permissionsTightened());
}

TEST_F(CredentialsTest, AWriteKeepsCommentsAndTheOtherLines) {
    writeBytes(
        "; heslo k serveru v ordinaci\r\n"
        "[database]\r\n"
        "password=stare;heslo\r\n"
        "[smtp]\r\n"
        "password=posta\r\n",
        kOwnerOnly);
    Credentials credentials(path());
    EXPECT_EQ(credentials.databasePassword(), QStringLiteral("stare;heslo"));
    ASSERT_TRUE(credentials.setValue("database", "password", "nové, heslo"));
    EXPECT_EQ(readBytes(), QByteArray("; heslo k serveru v ordinaci\r\n"
                                      "[database]\r\n"
                                      "password=nové, heslo\r\n"
                                      "[smtp]\r\n"
                                      "password=posta\r\n"));
    EXPECT_EQ(credentials.databasePassword(), QStringLiteral("nové, heslo"));
    EXPECT_EQ(permissions(), kOwnerOnly);
}

TEST_F(CredentialsTest, ANewFileIsCreatedForItsOwnerOnly) {
    Credentials credentials(path());
    EXPECT_EQ(credentials.databasePassword(), QStringLiteral("plumtrees"));
    ASSERT_TRUE(credentials.setValue("database", "password", "s3cret"));
    EXPECT_EQ(permissions(), kOwnerOnly);
    EXPECT_EQ(readBytes(), QByteArray("[database]\npassword=s3cret\n"));
}

}  // namespace
}  // namespace karmo
