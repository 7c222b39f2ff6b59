/*
 * Turns grooming appointments of the table strihani into what the list and the dialog work with,
 * and back into SQL. GroomingPaging names the columns and joins, and GroomingRowOf reads a record
 * of that shape into a GroomingRow, whether it came from the list or from PreviousGrooming. In the
 * other direction an entry goes through CheckGrooming first and then SaveGrooming, which builds
 * its moments from the texts without checking them again. Nothing is kept between calls; the
 * database is passed in by the caller.
 */
#include "booking/grooming.h"

#include <QHash>

#include "core/base/texts.h"
#include "core/dialogs/code_list_store.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// The column cas0 holds a date and a time, so a bare duration needs some fixed day to stand on.
// GroomingRowOf drops the day again when it reads the row.
const QDate kGroomingNoDate(1899, 12, 30);
const QString kGroomingCodeTable = QStringLiteral("strihcis");

// A NULL column reads as an empty text here, so the row's texts need no separate NULL case.
QString groomingField(const QSqlRecord& row, const char* field) {
    return row.value(QLatin1String(field)).toString();
}

// The table's value of a text field: an empty text is stored as such, never as NULL.
QVariant groomingText(const QString& text) {
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// Expects texts that CheckGrooming has passed; it reports nothing itself when one of them can't be
// read.
QDateTime groomingMoment(const QString& date, const QString& time) {
    return QDateTime(DateFromText(date), TimeFromText(time));
}

}  // namespace

// The aliases are needed because the three tables share the column name id, and majitel and
// pacient also share jmeno; the readers below look up MID, PID, MJMENO and PJMENO. The LEFT JOINs
// keep a grooming in the list when its owner or animal row no longer exists. A column removed here
// would silently read as empty in GroomingRowOf.
ListPaging GroomingPaging() {
    return {.columns = QStringLiteral(
                "strihani.id, strihani.datum, strihani.majitel, strihani.pacient, strihani.strih, "
                "strihani.myti, strihani.srst, strihani.drapky, strihani.usi, strihani.zlazy, strihani.cas0, "
                "strihani.odber, strihani.cena, strihani.strihac, strihani.pozn, majitel.id AS mid, "
                "majitel.prijmeni, majitel.jmeno AS mjmeno, majitel.stat, majitel.tel1, majitel.tel2, "
                "pacient.id AS pid, pacient.druh, pacient.rasa, pacient.jmeno AS pjmeno"),
            .from = QStringLiteral("strihani LEFT JOIN majitel ON majitel.id = strihani.majitel "
                                   "LEFT JOIN pacient ON pacient.id = strihani.pacient"),
            .id = QStringLiteral("strihani.id")};
}

// The id breaks ties between groomings of the same moment, so their order stays fixed.
QStringList GroomingInitialOrder() {
    return {QStringLiteral("strihani.datum DESC"), QStringLiteral("strihani.id DESC")};
}

// The field name is only a key into this table, so SQL text comes from the literals here and never
// from the caller. Upper and lower case are alike: "cena" gives strihani.cena followed by
// strihani.id. A new sortable column needs its line here.
QStringList GroomingSortOrder(const QString& field) {
    static const QHash<QString, QString> columns = {
        {QStringLiteral("DATUM"), QStringLiteral("strihani.datum")},
        {QStringLiteral("ODBER"), QStringLiteral("strihani.odber")},
        {QStringLiteral("CAS0"), QStringLiteral("strihani.cas0")},
        {QStringLiteral("CENA"), QStringLiteral("strihani.cena")},
        {QStringLiteral("STRIHAC"), QStringLiteral("strihani.strihac")},
        {QStringLiteral("STRIH"), QStringLiteral("strihani.strih")},
        {QStringLiteral("MYTI"), QStringLiteral("strihani.myti")},
        {QStringLiteral("SRST"), QStringLiteral("strihani.srst")},
        {QStringLiteral("DRAPKY"), QStringLiteral("strihani.drapky")},
        {QStringLiteral("USI"), QStringLiteral("strihani.usi")},
        {QStringLiteral("ZLAZY"), QStringLiteral("strihani.zlazy")},
        {QStringLiteral("POZN"), QStringLiteral("strihani.pozn")},
    };
    const QString column = columns.value(field.toUpper());
    // A field without an entry, such as SPACIENT or SMAJITEL, ends here, and the list takes the
    // empty order as not sortable.
    if (column.isEmpty())
        return {};
    return {column, QStringLiteral("strihani.id")};
}

QString GroomingClientText(const QSqlRecord& row) {
    // There are two ways to have no owner: the grooming names none (NULL reads as 0), or it names
    // one whose row the LEFT JOIN did not find, which leaves MID NULL.
    if (row.value(QStringLiteral("MAJITEL")).toInt() <= 0 || row.value(QStringLiteral("MID")).isNull())
        return {};
    // Empty parts keep their separators: Novák, Jan, CZ and no telephones give "Novák Jan, CZ, ,
    // ".
    return groomingField(row, "PRIJMENI") + u' ' + groomingField(row, "MJMENO") + QStringLiteral(", ") +
           groomingField(row, "STAT") + QStringLiteral(", ") + groomingField(row, "TEL1") + QStringLiteral(", ") +
           groomingField(row, "TEL2");
}

QString GroomingAnimalText(const QSqlRecord& row) {
    // PID is NULL when the join found no animal for the number, just as MID is for the owner.
    if (row.value(QStringLiteral("PACIENT")).toInt() <= 0 || row.value(QStringLiteral("PID")).isNull())
        return {};
    return groomingField(row, "DRUH") + QStringLiteral(", ") + groomingField(row, "RASA") + QStringLiteral(", ") +
           groomingField(row, "PJMENO");
}

// The record must have the columns and aliases of GroomingPaging. The ids are taken over even when
// the owner or the animal is gone; only their texts are then empty.
booking::GroomingRow GroomingRowOf(const QSqlRecord& row) {
    booking::GroomingRow g;
    g.id = row.value(QStringLiteral("ID")).toInt();
    g.datum = row.value(QStringLiteral("DATUM")).toDateTime();
    g.ownerId = row.value(QStringLiteral("MAJITEL")).toInt();
    g.patientId = row.value(QStringLiteral("PACIENT")).toInt();
    g.owner = GroomingClientText(row);
    g.animal = GroomingAnimalText(row);
    g.cut = groomingField(row, "STRIH");
    g.bath = groomingField(row, "MYTI");
    g.coat = groomingField(row, "SRST");
    g.claws = groomingField(row, "DRAPKY");
    g.ears = groomingField(row, "USI");
    g.glands = groomingField(row, "ZLAZY");
    // A NULL duration becomes an invalid QTime, which the dialog shows as no choice; a stored
    // 00:00 stays a valid time and is looked up in the list.
    const QDateTime duration = row.value(QStringLiteral("CAS0")).toDateTime();
    g.duration = duration.isValid() ? duration.time() : QTime();
    g.pickup = row.value(QStringLiteral("ODBER")).toDateTime();
    g.price = row.value(QStringLiteral("CENA")).toDouble();
    g.groomer = groomingField(row, "STRIHAC");
    g.note = groomingField(row, "POZN");
    return g;
}

QString GroomingListCaption(int list) {
    // The order follows the list numbers, which start at 1: list 7 takes captions[6],
    // "Předdefinované doby". The texts are only marked for translation here and translated on each
    // call, so a change of language takes effect although the array is static.
    static const char* const captions[] = {
        QT_TRANSLATE_NOOP("karmo", "Seznam střihů"),        QT_TRANSLATE_NOOP("karmo", "Seznam koupelí"),
        QT_TRANSLATE_NOOP("karmo", "Seznam stavů strstí"),  QT_TRANSLATE_NOOP("karmo", "Seznam úprav drápků"),
        QT_TRANSLATE_NOOP("karmo", "Seznam úprav uší"),     QT_TRANSLATE_NOOP("karmo", "Seznam úkonů se žlázami"),
        QT_TRANSLATE_NOOP("karmo", "Předdefinované doby"), QT_TRANSLATE_NOOP("karmo", "Seznam úpravců")};
    if (list < 1 || list > kGroomingListCount)
        return {};
    return tr(captions[list - 1]);
}

std::optional<QStringList> LoadGroomingList(Database& db, int list) {
    return LoadCodeList(db, kGroomingCodeTable, list);
}

// Gives the first problem found, so the dialog has one message to show and one field to go to. Of
// the list fields only the cut is required; the others, the price and the note are not looked at.
// The four date and time checks are what groomingMoment relies on during the save.
GroomingProblem CheckGrooming(const GroomingEntry& e) {
    if (e.ownerId == 0 || e.patientId == 0)
        return GroomingProblem::NoAnimal;
    if (e.cut.isEmpty())
        return GroomingProblem::NoCut;
    if (!DateFromText(e.date).isValid())
        return GroomingProblem::Date;
    if (!TimeFromText(e.time).isValid())
        return GroomingProblem::Time;
    if (!DateFromText(e.pickupDate).isValid())
        return GroomingProblem::PickupDate;
    if (!TimeFromText(e.pickupTime).isValid())
        return GroomingProblem::PickupTime;
    return GroomingProblem::None;
}

QString GroomingProblemText(GroomingProblem problem) {
    // The two dates share one message and so do the two times; the dialog tells them apart by the
    // problem itself when it sets the focus.
    switch (problem) {
        case GroomingProblem::NoAnimal:
            return tr("Vyberte zvíře z kartotéky!");
        case GroomingProblem::NoCut:
            return tr("Vyberte střih!");
        case GroomingProblem::Date:
        case GroomingProblem::PickupDate:
            return tr("Nesprávný formát data (dd.mm.yyyy)");
        case GroomingProblem::Time:
        case GroomingProblem::PickupTime:
            return tr("Nesprávný formát casu (hh:mm) popř.(hh:mm:ss)");
        case GroomingProblem::None:
            break;
    }
    return {};
}

// "01:30" becomes 30.12.1899 01:30. An empty or unreadable text becomes 00:00, so a saved grooming
// never has a NULL duration.
QDateTime GroomingDuration(const QString& duration) {
    const QTime time = TimeFromText(duration);
    return QDateTime(kGroomingNoDate, time.isValid() ? time : QTime(0, 0));
}

// Both statements use the same parameter names, so one chain of binds serves the insert and the
// update. A new column has to be added to the insert's column list, to the values in the same
// position, to the update and to the binds.
std::optional<int> SaveGrooming(Database& db, int id, const GroomingEntry& e) {
    const QString values = QStringLiteral(
        ":datum, :majitel, :pacient, :strih, :myti, :srst, :drapky, :usi, :zlazy, :cas0, :odber, :strihac, :cena, "
        ":pozn");
    Sql sql(id == 0 ? QStringLiteral("INSERT INTO strihani (datum, majitel, pacient, strih, myti, srst, drapky, "
                                     "usi, zlazy, cas0, odber, strihac, cena, pozn) VALUES (") +
                          values + QStringLiteral(") RETURNING id")
                    : QStringLiteral("UPDATE strihani SET datum = :datum, majitel = :majitel, pacient = :pacient, "
                                     "strih = :strih, myti = :myti, srst = :srst, drapky = :drapky, usi = :usi, "
                                     "zlazy = :zlazy, cas0 = :cas0, odber = :odber, strihac = :strihac, "
                                     "cena = :cena, pozn = :pozn WHERE id = :id"));
    sql.bind("datum", groomingMoment(e.date, e.time))
        .bind("majitel", e.ownerId)
        .bind("pacient", e.patientId)
        .bind("strih", groomingText(e.cut))
        .bind("myti", groomingText(e.bath))
        .bind("srst", groomingText(e.coat))
        .bind("drapky", groomingText(e.claws))
        .bind("usi", groomingText(e.ears))
        .bind("zlazy", groomingText(e.glands))
        .bind("cas0", GroomingDuration(e.duration))
        .bind("odber", groomingMoment(e.pickupDate, e.pickupTime))
        .bind("strihac", groomingText(e.groomer))
        .bind("cena", e.price)
        .bind("pozn", groomingText(e.note));
    // The insert hands back the new row's id through RETURNING, so no second query is needed to
    // find it.
    if (id == 0) {
        const auto newId = db.insertReturningId(sql);
        if (!newId)
            return std::nullopt;
        return int(*newId);
    }
    // Bound only now because the insert has no :id parameter.
    sql.bind("id", id);
    if (!db.execute(sql))
        return std::nullopt;
    return id;
}

// The outer optional tells whether the statement ran, the inner one whether it found a row.
// Callers must test the outer one before they look inside.
std::optional<std::optional<booking::GroomingRow>> PreviousGrooming(Database& db, int patientId,
                                                                     const QDateTime& before) {
    // Reuses the list's columns and joins so that GroomingRowOf can read the result, and takes
    // just the newest match.
    Sql sql(QStringLiteral("SELECT FIRST 1 ") + GroomingPaging().columns + QStringLiteral(" FROM ") +
            GroomingPaging().from +
            QStringLiteral(" WHERE strihani.pacient = :pacient AND strihani.datum < :datum "
                           "ORDER BY strihani.datum DESC"));
    // The comparison is strict, so a grooming saved for 10:00 does not find itself when asked
    // about 10:00, while one at 09:59 is found.
    sql.bind("pacient", patientId).bind("datum", before);
    const auto row = db.selectFirst(sql);
    if (!row)
        return std::nullopt;
    // The inner type is spelled out on purpose: a plain std::nullopt would empty the outer
    // optional and look like a failed statement.
    if (!*row)
        return std::optional<booking::GroomingRow>();
    return std::optional<booking::GroomingRow>(GroomingRowOf(**row));
}

}  // namespace karmo
