/*
 * Restores column layouts from a temporary ini file, one valid and one naming an unknown field,
 * then reads the file again to see what remains stored.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/settings/grid_layout_settings.h"
#include "core/settings/ini_file.h"

namespace karmo {
namespace {

TEST(GridLayoutSettings, StoredLayoutIsRestoredAndAFaultyOneForgotten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Karmo.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "[Global]\r\nPacSortCol=DRUH|Druh *60,JMENO|Jméno*90,\r\nPacSortDesc=1\r\n"
        "CaseSortCol=ID|Č.*40,NOSUCH|x*5,\r\n");
    // Closing flushes the buffered text, so the IniFile below finds it on disk.
    f.close();
    IniFile ini(path);
    const QStringList fields{"RFID", "DRUH", "JMENO", "ID", "NAZEV"};

    QList<GridColumnLayout> patients{{"RFID", "RFID", 80}, {"DRUH", "Druh", 50}, {"X", "spare", 10}};
    // Entries apply by position: the first column turns from RFID to DRUH, the second to JMENO at
    // width 90; the third has no entry.
    EXPECT_TRUE(RestoreGridLayout(ini, "PacSortCol", patients, fields, false));
    EXPECT_EQ(patients[0].fieldName, "DRUH");
    EXPECT_EQ(patients[1].width, 90);

    QList<GridColumnLayout> cases{{"NAZEV", "Název", 100}, {"ID", "Id", 30}};
    // NOSUCH is not in fields, which makes the call return false.
    EXPECT_FALSE(RestoreGridLayout(ini, "CaseSortCol", cases, fields, true));
    EXPECT_EQ(cases[0].fieldName, "ID");  // changed before the faulty entry
    EXPECT_EQ(cases[0].alignment, Qt::AlignRight);
    EXPECT_EQ(cases[1].fieldName, "ID");  // the faulty entry keeps the design

    IniFile reread(path);
    EXPECT_EQ(reread.readString("Global", "CaseSortCol", "?"), "");
    // The file held 1 before; a default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(reread.readInteger("Global", "PacSortDesc", -1), 0);
    EXPECT_EQ(reread.readString("Global", "PacSortCol"), "DRUH|Druh *60,JMENO|Jméno*90,");
}

}  // namespace
}  // namespace karmo
