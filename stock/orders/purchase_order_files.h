#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "stock/orders/purchase_order.h"

// What a purchase order is handed over as: the text order to print and sign (temp/Objednavka.txt),
// the dBASE file a distributor's ordering program reads, and the two HTML order forms made from
// the practice's templates (temp/Basket.htm, temp/OfflineDelivery.htm). Each file is written
// whole beside its place and then put there, so a program reading it never sees half of it.
namespace karmo {

class Session;

inline constexpr const char* kOrderTextFile = "Objednavka.txt";
inline constexpr const char* kOrderDbfFile = "Objednavka.dbf";
// The width of a supplier's code in every order file (the card's KODDOD).
inline constexpr qsizetype kOrderCodeLength = 12;

// The supplier's name and address lines as the text order heads them.
struct OrderAddressee {
    QString name;
    QStringList address;  // four lines
};

// The lines of the text order: the addressee (when the supplier is in the register), the title,
// the column heads, one line per order line, the place and date, and the space for the stamp and
// signature.
QStringList OrderTextLines(const std::optional<OrderAddressee>& addressee, const QList<OrderLine>& lines,
                           const QString& place, const QDate& today);
// Writes the text order of the supplier with this workstation's lines (the place is Karmo.ini
// [settings] misto); false when a statement failed or the file could not be written (reported).
bool WriteOrderText(Session& session, int supplierId);
// The full path of the text order.
QString OrderTextPath(const Session& session);

// The dBASE table a distributor's program reads: a character column `kod_zbo` of 12 and a whole
// number column `pocet`, one record per line in the lines' order, Windows-1250 text, dated `today`.
QByteArray OrderDbfBytes(const QList<OrderLine>& lines, const QDate& today);

// Where a distributor keeps the settings of its ordering program (a key under
// HKEY_LOCAL_MACHINE); none for a supplier that is no distributor.
std::optional<QString> DistributorRegistryKey(int supplierId);
// The values "Export" (the full path of the dBASE file its program reads) and "Run" (the command
// that starts the program) under the distributor's key; none when the key does not open, which is
// always so outside Windows.
struct DistributorSettings {
    QString exportPath;
    QString run;
};
std::optional<DistributorSettings> ReadDistributorSettings(const QString& key);

// The dBASE file of this workstation's order for the supplier, when the supplier is a distributor:
// written to the distributor's "Export" path and its program started, or, when its key does not
// open, written to temp/Objednavka.dbf. Nothing for any other supplier. False when something
// failed (reported).
bool SaveDistributorOrder(Session& session, int supplierId);
// The same for these lines and the distributor's settings (none: the file goes to the temp folder
// and no program starts). Only a path ending in ".dbf" is written; the program is started directly
// with the arguments of the "Run" command, and only when its file exists.
bool WriteDistributorOrder(Session& session, const QList<OrderLine>& lines,
                           const std::optional<DistributorSettings>& settings);

// The two HTML order forms: the distributor's shopping basket (codes and packs) and its offline
// delivery request (codes only).
enum class OrderPage { Basket, OfflineDelivery };
// The template of a page in Sablony/ and the page written in temp/.
QString OrderPageTemplateName(OrderPage page);
QString OrderPageFileName(OrderPage page);
// The template with the order's lines inserted after its marker line "<!-- VLASTNI OBJEDNAVKA -->"
// (the whole line, letter case ignored); every other byte of the template stays as it is. None
// when the template has no marker line.
std::optional<QByteArray> FillOrderPage(const QByteArray& templateBytes, const QList<OrderLine>& lines,
                                        OrderPage page);
// Writes the page of these lines from the practice's template and says where; false when the
// template is missing or wrong or the page could not be written (each said).
bool SaveOrderPage(Session& session, OrderPage page, const QList<OrderLine>& lines);

// "Uložit": the text order, the distributor's dBASE file, the offline delivery page and the basket
// page, each reporting its own failure without stopping the others.
void SaveOrder(Session& session, int supplierId);
// "Export/Tisk": the text order written and opened with its program.
bool ExportOrderText(Session& session, int supplierId);

}  // namespace karmo
