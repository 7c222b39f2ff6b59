#pragma once

#include <QByteArray>
#include <QString>

namespace karmo {

class Session;

// The name a window shows for a store table, the same in every language: "sklad 1", "sklad 2",
// "sklad 3", "sklad P" for "sklad1", "sklad2", "sklad3", "skladp"; "sklad 0" for any other text.
QString GetStoreDisplayName(const QString& storeTable);
// The inverse: "sklad1", "sklad2", "sklad3", "skladp" for "sklad 1", "sklad 2", "sklad 3",
// "sklad P"; "sklad" for any other text. Names compare exactly.
QString ParseStoreDisplayName(const QString& displayName);
// The text of a movement kind 0..20 in the current language; empty for any other value.
QString GetStockMovementText(int kind);

// Text of a DOS supplier file (code page 852) in Windows-1250: the letters both code pages hold
// are turned into their Windows-1250 bytes, except the capital U with ring, which becomes a plain
// "U"; bytes below 127 stay; byte 127 and every other byte from 128 up (box drawing, signs) are
// dropped. The result is never longer than the text.
QByteArray ConvertCp852ToCp1250(const QByteArray& text);
// The text itself when it is a date written day.month.year (one or two digits for the day and
// the month, four for the year); otherwise "01.01.1900", the date that stands for no expiry.
QString SanitizeDateText(const QString& text);

// The folder report files go into, ending in "/": Karmo.ini [settings] spooldir (the folder
// ChooseSpoolDirectory stores), or the home folder's temp/ when the workstation has no Karmo.ini
// or the value is blank. A folder that does not exist is said ("Adresář <folder> nenalezen!") and
// gives the empty text; the caller then falls back to temp/.
QString GetSpoolDirectory(Session& session);

}  // namespace karmo
