#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace karmo {

// The files in which suppliers send the contents of a delivery: a dBASE table (.dbf), a text of
// "|"-separated fields (.DOD) and a fixed-width text (.TXT), which is first turned into a .DOD.
//
// The readers are plain functions of a file's bytes: they touch no database and no other file.
// A file comes from outside and may be damaged, so nothing in it is trusted: the work is bounded
// by its real size, every length and count is checked against it, and a file that does not hold
// together is refused as a whole with one message naming it (and the line or record where the
// fault is known). An item that cannot be read in a file that can is left out and named in
// DeliveryFile::leftOut.

// The largest delivery file read; a delivery of thousands of items takes a few hundred kilobytes.
inline constexpr qint64 kMaxDeliveryFileSize = 16LL * 1024 * 1024;

enum class DeliveryFileKind { Dod, Dbf };

// One delivered item as the file gives it.
struct DeliveryFileItem {
    int position = 0;      // its line (DOD) or record (dBASE) in the file, from 1
    QString supplier;      // the supplier whose cards it is matched to: the record's own (dBASE),
                           // else the header's
    QString supplierCode;  // koddod
    QString name;          // with the quotes and accents the delivery window drops
    double delivered = 0;  // packages
    QString expiry;        // "dd.mm.yyyy"; "01.01.1900" when none or not a date
    QString batch;
    double price = 0;         // per package without VAT
    double priceWithVat = 0;  // per package with VAT
    double vat = 0;           // rate in percent
    QString package;          // baleni (dBASE only)
    QString drugKind;         // druhleku (dBASE only)
    double withdrawal = 0;    // ochrana (dBASE only)
    QString pdk;
    QString ean;
    QString registrationCode;
    QString operationCode;
};

struct DeliveryFile {
    DeliveryFileKind kind = DeliveryFileKind::Dod;
    // The supplier number the file names (a DOD header's, a dBASE file's first record's), as text.
    QString supplier;
    QString document;  // the supplier's delivery-note number
    QList<DeliveryFileItem> items;
    QStringList leftOut;  // the items that could not be read, each with its line or record and why
};

// A DOD file: a header line ("|" after every field) and item lines up to a line "TEXT" or the end.
// Texts are code page 852. Numbers are read leniently (0 when not a number) and an expiry that is
// not a date reads as none, as the suppliers' programs write them. Refused: an empty file, one
// that is no text, one without a header, one without items.
std::optional<DeliveryFile> DodDeliveryFile(const QByteArray& bytes, const QString& fileName, QString* error);

// A dBASE file: the columns dodavatel, koddod, nazev, dodavka, exp, sarze, cena, cenasdph, dph,
// baleni, druhleku, ochrana, pdk, ean, kod_reg and operkod (any letter case; texts Windows-1250),
// its records in name order and, for one name, the dearest first; deleted records left out. The
// document number is the file name without its extension, none for "DODAVKA". Refused: a header
// that does not hold together, records the header declares beyond the file, a missing column, no
// records. A record whose number or date does not convert is left out.
std::optional<DeliveryFile> DbfDeliveryFile(const QByteArray& bytes, const QString& fileName, QString* error);

// The DOD file made of a fixed-width text delivery, byte for byte: its header line gives the
// supplier, the document and the date, every further line one item (names passed on in the code
// page of the text). Refused: an empty file, one that is no text, one without items.
std::optional<QByteArray> ConvertTextDeliveryToDod(const QByteArray& bytes, const QString& fileName,
                                                   QString* error);

// The bytes of a delivery file; nullopt with `error` when it cannot be read or is larger than any
// delivery.
std::optional<QByteArray> ReadDeliveryFileBytes(const QString& path, QString* error);

}  // namespace karmo
