/*
 * Turns store numbers into stock table names and captions, and copies the workstation's INI values
 * into the session or into RFID port settings. The store number read from the file also decides
 * the session's current stock table, so the two are set together.
 */
#include "core/workstation_settings.h"

#include <QCoreApplication>

#include "core/ini_file.h"
#include "core/paths.h"
#include "core/session.h"

namespace karmo {

// Any number other than 1, 2, 3 and 9, including 0 and negative ones, falls back to the main
// table.
QString StoreTableForNumber(int storeNumber) {
    switch (storeNumber) {
        case 1:
            return QStringLiteral("sklad1");
        case 2:
            return QStringLiteral("sklad2");
        case 3:
            return QStringLiteral("sklad3");
        case 9:
            return QStringLiteral("skladp");
        default:
            return QStringLiteral("sklad");
    }
}

// Goes back from table name to caption; "sklad" and unknown names keep index 0. The literals are
// also the translation keys, so a changed text or spacing loses its translation.
QString CurrentStoreCaption(const QString& storeTable) {
    static const char* const captions[] = {"Aktualni sklad:   0", "Aktualni sklad:   1",
                                           "Aktualni sklad:   2", "Aktualni sklad:   3",
                                           "Aktualni sklad:   P"};
    int index = 0;
    if (storeTable == QLatin1String("sklad1"))
        index = 1;
    if (storeTable == QLatin1String("sklad2"))
        index = 2;
    if (storeTable == QLatin1String("sklad3"))
        index = 3;
    if (storeTable == QLatin1String("skladp"))
        index = 4;
    return QCoreApplication::translate("Tfmain", captions[index]);
}

void ReadWorkstationSettings(const IniFile& ini, Session& session) {
    WorkstationSettings& w = session.Workstation;
    // Set before the check for the file, so that a workstation without an INI file still has a
    // valid stock table.
    session.CurrentStoreTable = StoreTableForNumber(0);
    if (!ini.exists())
        return;
    // The switches compare with 1, so a value such as 2 means off; the last argument decides for a
    // missing key.
    w.PrintImprintOnReceipt = ini.readInteger("settings", "tisktiraze", 1) == 1;
    w.TravelOrigin = ini.readString("settings", "odkud");
    w.TravelPurposeText = ini.readString("settings", "textcestaku", QStringLiteral("veterinární praxe"));
    // This upper-cased value does not suit ReadRfidPortSettings, which compares case: "Trovan" is
    // accepted there, "TROVAN" is not.
    w.RfidReaderType = ini.readString("global", "RFID").toUpper();
    w.DrugDatabasePath = ini.readString("global", "path_leky");
    w.EcgConfigured = !ini.readString("global", "EKG").isEmpty();
    w.AutoRefreshSeconds = ini.readInteger("settings", "autorefresh", 0);
    w.StoreNumber = ini.readInteger("settings", "sklad", 0);
    session.CurrentStoreTable = StoreTableForNumber(w.StoreNumber);
    w.ClientIp = ini.readString("global", "IP");
    w.ImageFolder = ini.readString("settings", "obrazky", session.paths.file(QStringLiteral("Obrazky")));
    w.RunOfficeAfterExport = ini.readInteger("global", "RunOffice", 1) == 1;
    w.ArchiveReminder = ini.readInteger("settings", "Archivovat", 1) == 1;
    w.PrintCopies = ini.readInteger("settings", "kopie", 101);
    w.NetworkDatabase = ini.readInteger("global", "NetworkDB", 0) == 1;
}

// The reader's name doubles as the INI section. Each missing key keeps the value already in s, so
// the caller fills in the defaults first; an unknown reader leaves s untouched.
bool ReadRfidPortSettings(const IniFile& ini, const QString& readerValue, RfidPortSettings& s) {
    static const QStringList known{"Trovan", "DATAMARS", "Indexel", "iMAX"};
    if (!known.contains(readerValue))
        return false;  // case-sensitive on purpose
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
