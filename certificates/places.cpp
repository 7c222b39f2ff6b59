/*
 * Writes and reads `osvmista` rows and carries a picked place to the certificate forms as one text
 * with fixed column positions. A row goes through PlaceOfRow and PackPlace, and the receiving side
 * cuts the text apart again with UnpackPlacePick or UnpackType1PlacePick. The widths in PackPlace
 * and the positions in both unpackers form one layout and must change together. Nothing is kept
 * between calls; the database comes from the session passed in.
 */
#include "certificates/places.h"

#include "certificates/certificates.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// A slice of the packed pick (first character 1), trimmed on the right.
QString slice(const QString& packed, int first, int last) {
    // Positions count from 1 and include both ends, so 101-102 becomes mid(100, 2); a packed text
    // that ends early gives a shorter or empty slice.
    QString text = packed.mid(first - 1, last - first + 1);
    while (!text.isEmpty() && text.back() == QLatin1Char(' '))
        text.chop(1);
    return text;
}

}  // namespace

PlaceSaved SavePlace(Session& session, Place& place) {
    // Runs before the name check, so a name of blanks alone counts as missing. The caller's place
    // stays changed even when nothing is saved.
    for (QString* text :
         {&place.name, &place.address, &place.postcode, &place.regNo, &place.region, &place.cadastre})
        *text = RemoveLeadingBlanks(*text);
    if (place.name.isEmpty())
        return PlaceSaved::NoName;
    // Both statements share these seven values. The kind is bound apart, because the update has no
    // :typ and so can't move a row to another kind.
    const auto bindAll = [&place](Sql& sql) -> Sql& {
        return sql.bind("nazev", place.name)
            .bind("adresa", place.address)
            .bind("psc", place.postcode)
            .bind("prefix", place.prefix)
            .bind("regcislo", place.regNo)
            .bind("kraj", place.region)
            .bind("katastr", place.cadastre);
    };
    if (place.id == 0) {
        Sql insert(
            "INSERT INTO osvmista (typ, nazev, adresa, psc, prefix, regcislo, kraj, katastr)"
            " VALUES (:typ, :nazev, :adresa, :psc, :prefix, :regcislo, :kraj, :katastr) RETURNING id");
        insert.bind("typ", QString(place.kind));
        const auto id = session.db.insertReturningId(bindAll(insert));
        if (!id)
            return PlaceSaved::Failed;
        // Set only after a successful insert; after a failure the id is still 0, so another save
        // tries to insert again.
        place.id = static_cast<int>(*id);
        return PlaceSaved::Saved;
    }
    Sql update(
        "UPDATE osvmista SET nazev = :nazev, adresa = :adresa, psc = :psc, prefix = :prefix,"
        " regcislo = :regcislo, kraj = :kraj, katastr = :katastr WHERE id = :id");
    update.bind("id", place.id);
    const auto updated = session.db.execute(bindAll(update));
    if (!updated)
        return PlaceSaved::Failed;
    return *updated == 0 ? PlaceSaved::Gone : PlaceSaved::Saved;
}

std::optional<Place> LoadPlace(Session& session, int id) {
    const auto row = session.db.selectFirst(Sql("SELECT * FROM osvmista WHERE id = :id").bind("id", id));
    if (!row || !*row)
        return std::nullopt;
    const QString kind = (**row).value(QStringLiteral("typ")).toString();
    // An empty kind falls back to Destination, because at(0) needs at least one character.
    Place p = PlaceOfRow(**row, kind.isEmpty() ? PlaceKind::Destination : kind.at(0));
    p.id = id;
    return p;
}

Place PlaceOfRow(const QSqlRecord& r, QChar kind) {
    const auto value = [&r](const char* column) { return r.value(QLatin1String(column)).toString(); };
    Place p;
    p.id = r.value(QStringLiteral("id")).toInt();
    p.kind = kind;
    p.name = value("nazev");
    p.address = value("adresa");
    p.postcode = value("psc");
    p.region = value("kraj");
    p.cadastre = value("katastr");
    // Replaces the default "CZ" of Place: a NULL prefix column gives an empty text here.
    p.prefix = value("prefix");
    p.regNo = value("regcislo");
    return p;
}

QString PlacesListSelect() {
    return QStringLiteral("SELECT * FROM osvmista");
}

QString PlacesListCondition() {
    return QStringLiteral("typ = :typ");
}

QString PackPlace(const Place& place) {
    // Each column starts one past the sum of the widths before it: the postcode at 50 + 50 + 2 +
    // 14 + 1 = 117. A width changed here shifts every later slice in the unpackers.
    return PadRight(place.name, 50, u' ') + PadRight(place.address, 50, u' ') +
           PadRight(place.prefix, 2, u' ') + PadRight(place.regNo, 14, u' ') +
           PadRight(place.postcode, 5, u' ') + PadRight(place.region, 35, u' ') +
           PadRight(place.cadastre, 10, u' ');
}

PlacePickFields UnpackPlacePick(const QString& packed, QChar kind) {
    PlacePickFields f;
    f.name = slice(packed, 1, 50);
    f.address = slice(packed, 51, 100);
    f.secondLine = slice(packed, 122, 156);
    if (kind == PlaceKind::Recipient) {
        f.postcode = slice(packed, 117, 121);
        f.cadastre = slice(packed, 157, 164);
        f.regNo = slice(packed, 103, 116);
        return f;
    }
    f.prefix = slice(packed, 101, 102);
    if (kind == PlaceKind::Destination) {
        // The packed column has 14 characters and this takes the first 12, so a longer number
        // loses its end.
        f.regNo = slice(packed, 103, 114);
        return f;
    }
    f.regNo = slice(packed, 103, 116);
    f.postcode = slice(packed, 117, 121);
    f.cadastre = slice(packed, 157, 166);
    return f;
}

PlacePickFields UnpackType1PlacePick(const QString& packed, QChar kind) {
    PlacePickFields f;
    f.name = slice(packed, 1, 50);
    f.address = slice(packed, 51, 100);
    if (kind == PlaceKind::Destination) {
        f.prefix = slice(packed, 101, 102);
        f.regNo = slice(packed, 103, 114);
        return f;
    }
    f.regNo = slice(packed, 103, 110);
    f.postcode = slice(packed, 117, 121);
    f.secondLine = slice(packed, 122, 156);
    f.cadastre = slice(packed, 157, 162);
    return f;
}

}  // namespace karmo
