/*
 * Copies the workstation's ini values into the session, and the chip reader's port values into a
 * struct the caller supplies. The two functions are independent and treat defaults differently:
 * the first names a default at each call, the second falls back on what the struct already holds.
 */
#include "core/settings/workstation_settings.h"

#include <QCoreApplication>

#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/routines/store_tables.h"
#include "core/settings/ini_file.h"

namespace karmo {

void ReadWorkstationSettings(const IniFile& ini, Session& session) {
    WorkstationSettings& w = session.Workstation;
    // Set before the check for the file, so that a store table is chosen even without one.
    session.CurrentStoreTable = GetStoreTableName(0);
    if (!ini.exists())
        return;
    // An absent key counts as 1, so the switch is on; any number other than 1 turns it off.
    w.PrintImprintOnReceipt = ini.readInteger("settings", "tisktiraze", 1) == 1;
    w.TravelOrigin = ini.readString("settings", "odkud");
    w.TravelPurposeText = ini.readString("settings", "textcestaku", QStringLiteral("veterinární praxe"));
    // Held in upper case, "Trovan" as "TROVAN", whereas ReadRfidPortSettings() compares the
    // spelling exactly.
    w.RfidReaderType = ini.readString("global", "RFID").toUpper();
    w.DrugDatabasePath = ini.readString("global", "path_leky");
    w.EcgConfigured = !ini.readString("global", "EKG").isEmpty();
    w.AutoRefreshSeconds = ini.readInteger("settings", "autorefresh", 0);
    w.StoreNumber = ini.readInteger("settings", "sklad", 0);
    // Replaces the table chosen above, now that the store number is known.
    session.CurrentStoreTable = GetStoreTableName(w.StoreNumber);
    w.ClientIp = ini.readString("global", "IP");
    w.ImageFolder = ini.readString("settings", "obrazky", session.paths.file(QStringLiteral("Obrazky")));
    w.RunOfficeAfterExport = ini.readInteger("global", "RunOffice", 1) == 1;
    w.ArchiveReminder = ini.readInteger("settings", "Archivovat", 1) == 1;
    w.PrintCopies = ini.readInteger("settings", "kopie", 101);
    w.NetworkDatabase = ini.readInteger("global", "NetworkDB", 0) == 1;
}

bool ReadRfidPortSettings(const IniFile& ini, const QString& readerValue, RfidPortSettings& s) {
    static const QStringList known{"Trovan", "DATAMARS", "Indexel", "iMAX"};
    if (!known.contains(readerValue))
        return false;  // case-sensitive on purpose
    // The current value is passed as the default, so a key missing from the section leaves its
    // setting as it was.
    s.port = ini.readString(readerValue, "Port", s.port);
    s.baudRate = ini.readString(readerValue, "BaudRate", s.baudRate);
    s.customBaudRate = ini.readInteger(readerValue, "CustomBaudRate", s.customBaudRate);
    s.stopBits = ini.readString(readerValue, "StopBits", s.stopBits);
    s.dataBits = ini.readString(readerValue, "DataBits", s.dataBits);
    s.parity = ini.readString(readerValue, "Parity", s.parity);
    s.flowControl = ini.readString(readerValue, "FlowControl", s.flowControl);
    return true;
}

}  // namespace karmo
