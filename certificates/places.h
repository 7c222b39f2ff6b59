#pragma once

#include <QChar>
#include <QString>
#include <optional>

class QSqlRecord;

namespace karmo {

class Session;

// ---- Addresses of places for certificates ------------------------------------------------------
//
// One code list `osvmista` holds three kinds of addresses (`typ`, the PlaceKind): places of
// destination, places of origin or dispatch, and recipients. A row keeps its kind for life.

namespace PlaceKind {
inline constexpr QChar Destination = u'U';
inline constexpr QChar Origin = u'P';
inline constexpr QChar Recipient = u'O';
}  // namespace PlaceKind

struct Place {
    int id = 0;
    QChar kind = PlaceKind::Destination;
    QString name;      // nazev
    QString address;   // adresa
    QString postcode;  // psc (kinds P and O)
    QString region;    // kraj: kind P its region, kinds U and O the second address line
    QString cadastre;  // katastr: kind P the cadastral area's code, kind O the company id
    QString prefix = QStringLiteral("CZ");  // the registration number's country prefix
    QString regNo;  // regcislo: kinds U and P the holding's number, kind O the telephone
};

enum class PlaceSaved {
    Saved,
    NoName,  // "Zadejte název místa!"
    Gone,    // the edited row was deleted meanwhile
    Failed,  // a statement failed (reported)
};
// Saves the place: leading blanks are removed from every text but the prefix first (the place
// gets them so), then a new place (id 0) is inserted with its kind and gets its id, an existing
// one is updated without touching its kind.
PlaceSaved SavePlace(Session& session, Place& place);

// The place of the row `id`; nothing on failure or when there is none.
std::optional<Place> LoadPlace(Session& session, int id);
// The place of an `osvmista` row, of that kind.
Place PlaceOfRow(const QSqlRecord& row, QChar kind);

// A picked place as one text of 166 characters, each column cut or filled with blanks to its
// width: name 1-50, address 51-100, prefix 101-102, registration number 103-116, postcode 117-121,
// region 122-156, cadastre 157-166.
QString PackPlace(const Place& place);

// What the list of one kind reads (small: it is read whole) and its condition (the kind is :typ).
QString PlacesListSelect();
QString PlacesListCondition();

// What the certificate forms take of a picked place, by the kind they picked: each slice trimmed
// on the right. A destination's registration number is 12 characters (103-114), a recipient's
// company id 8 (157-164); the slices a kind does not use stay empty.
struct PlacePickFields {
    QString name;
    QString address;
    QString secondLine;  // origin: its region; destination and recipient: the third address line
    QString prefix;
    QString regNo;  // recipient: the telephone
    QString postcode;
    QString cadastre;  // recipient: the company id
};
PlacePickFields UnpackPlacePick(const QString& packed, QChar kind);
// The same for the type-1 certificate, which has no second destination line and keeps shorter
// numbers: an origin's registration number of 8 characters (103-110) and cadastral code of 6
// (157-162); the origin's prefix is its fixed "CZ".
PlacePickFields UnpackType1PlacePick(const QString& packed, QChar kind);

}  // namespace karmo
