/*
 * Writes an ini file byte by byte, changes it through WorkstationRegistry and compares the bytes
 * afterwards, so that lines the registry was not asked to change are covered too. The fixture
 * gives each test its own temporary folder, removed with the fixture object.
 */
#include "core/settings/workstation_registry.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "testing/test_files.h"

namespace karmo {
namespace {

class WorkstationRegistryTest : public ::testing::Test {
  protected:
    QString path() const { return dir_.filePath(QStringLiteral("registry.ini")); }

    // ASSERT_TRUE leaves only this helper on failure; the calling test carries on.
    void writeBytes(const QByteArray& bytes) const { ASSERT_TRUE(testing::WriteAll(path(), bytes)); }

    QByteArray readBytes() const { return testing::ReadAll(path()); }

    QTemporaryDir dir_;
};

TEST_F(WorkstationRegistryTest, AWriteKeepsCommentsAndTheOtherLines) {
    const QByteArray before(
        "; nastaveno spravcem 3.3.2026\n"
        "[General]\n"
        "datadir=server:/srv/karmo/\n"
        "; stara cesta: /mnt/karmo\n"
        "charset=UTF8\n");
    writeBytes(before);
    WorkstationRegistry registry(path());
    // An existing key is replaced on its own line, with comma and accented letter written unquoted
    // and unescaped; the new dbuser key goes to the end.
    ASSERT_TRUE(registry.setValue(WorkstationRegistry::kDataDir, "server:/srv/karmo, nová/"));
    ASSERT_TRUE(registry.setValue(WorkstationRegistry::kDatabaseUser, "praxe"));
    EXPECT_EQ(readBytes(), QByteArray("; nastaveno spravcem 3.3.2026\n"
                                      "[General]\n"
                                      "datadir=server:/srv/karmo, nová/\n"
                                      "; stara cesta: /mnt/karmo\n"
                                      "charset=UTF8\n"
                                      "dbuser=praxe\n"));
    // A second object has to read the values from the file, not from the first one's memory.
    const WorkstationRegistry again(path());
    EXPECT_EQ(again.value(WorkstationRegistry::kDataDir), QStringLiteral("server:/srv/karmo, nová/"));
    EXPECT_EQ(again.value(WorkstationRegistry::kCharset), QStringLiteral("UTF8"));
    EXPECT_EQ(again.value(WorkstationRegistry::kRestoreDir, "none"), QStringLiteral("none"));
}

TEST_F(WorkstationRegistryTest, ADamagedFileKeepsItsBytes) {
    const QByteArray cases[] = {
        QByteArray("[General\ndatadir=server:/srv/karmo/\nnedokonceny radek\n"),
        QByteArray(512, '\0'),
    };
    // Neither an unclosed section header nor a block of zero bytes may be overwritten: setValue
    // returns false and leaves the file alone.
    for (const QByteArray& damaged : cases) {
        writeBytes(damaged);
        WorkstationRegistry registry(path());
        EXPECT_FALSE(registry.setValue(WorkstationRegistry::kDataDir, "/var/karmo/Data/"));
        EXPECT_EQ(readBytes(), damaged);
    }
}

}  // namespace
}  // namespace karmo
