#pragma once

#include <QString>

namespace karmo {

class IniFile;
class Session;
struct WorkstationSettings;

// Reads this workstation's values from Karmo.ini into the session, only when the file exists;
// without it every value keeps its initial state and the store is `sklad`.
void ReadWorkstationSettings(const IniFile& ini, Session& session);

// The serial-port settings of the card index's chip reader, from the section named like the
// reader type. Only the four known reader types ("Trovan", "DATAMARS", "Indexel", "iMAX", as
// written) have a port.
struct RfidPortSettings {
    QString port = QStringLiteral("COM5");
    QString baudRate = QStringLiteral("9600");
    int customBaudRate = 9600;
    QString stopBits = QStringLiteral("1");
    QString dataBits = QStringLiteral("8");
    QString parity = QStringLiteral("None");
    QString flowControl = QStringLiteral("None");
};
bool ReadRfidPortSettings(const IniFile& ini, const QString& readerValue, RfidPortSettings& settings);

}  // namespace karmo
