/*
 * Builds the SQL pieces of the list of boarded animals, turns its rows into display text, writes
 * its two exports and opens a stay's animal or case. The condition and its values belong together:
 * one names the placeholder `:vraceno`, the other fills it. The exports run the statement they are
 * handed and read its fields by name. The two opening functions work on one row of the list and
 * move the card index before a card opens.
 */
#include "booking/pet_hotel.h"

#include <QDateTime>
#include <QHash>

#include "casecard/api.h"
#include "clients/windows.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/grid/animal_ward.h"
#include "core/plugin/commands.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// Compared for equality, with the time 00:00, against `hotel.vraceno`; a different date or time
// here would no longer match the stays still open.
const QDate kHotelNoDate(1899, 12, 30);

QString hotelField(const QSqlRecord& row, const char* field) {
    return AnimalWardField(row, field);
}

}  // namespace

// The stay and the patient both have a field `umisteni`; the alias `pumisteni` keeps the patient's
// apart from the stay's in the joined row.
ListPaging HotelPaging() {
    return AnimalWardPaging(
        QStringLiteral("hotel"),
        QStringLiteral("hotel.id, hotel.pripad, hotel.majitel, hotel.pacient, hotel.prichod, "
                       "hotel.odchod, hotel.vraceno, hotel.umisteni"),
        QStringLiteral("pacient.umisteni AS pumisteni"));
}

// An equality test, so a stay whose `vraceno` is NULL is not listed.
QString HotelCondition() {
    return QStringLiteral("hotel.vraceno = :vraceno");
}

QList<QPair<QString, QVariant>> HotelValues() {
    return {{QStringLiteral("vraceno"), QDateTime(kHotelNoDate, QTime(0, 0))}};
}

// Only the stay's own fields are mapped here, whatever their case: "prichod" gives
// "hotel.prichod". Other fields go to the ward's shared expressions, which get the name as it was
// typed.
QString HotelSortExpression(const QString& field) {
    static const QHash<QString, QString> expressions = {
        {QStringLiteral("PRICHOD"), QStringLiteral("hotel.prichod")},
        {QStringLiteral("ODCHOD"), QStringLiteral("hotel.odchod")},
        {QStringLiteral("VRACENO"), QStringLiteral("hotel.vraceno")},
        {QStringLiteral("UMISTENI"), QStringLiteral("hotel.umisteni")},
    };
    return expressions.value(field.toUpper(), AnimalWardSortExpression(field));
}

QString HotelDate(const QVariant& value, const QString& format) {
    return AnimalWardDate(value, format);
}

// The separators stand even where a field is empty: "Novák", "Jan", no title and the single phone
// 123 give "Novák Jan , tel:123,".
QString HotelOwnerText(const QSqlRecord& row) {
    return AnimalWardLeftTrimmed(hotelField(row, "PRIJMENI") + u' ' + hotelField(row, "MJMENO") + u' ' +
                                 hotelField(row, "TITUL") + QStringLiteral(", tel:") +
                                 hotelField(row, "TEL1") + u',' + hotelField(row, "TEL2"));
}

// Four heading lines, then three lines for each stay: the animal, its owner and a blank one. Two
// stays give 10 lines; no stays give the heading alone, which is a result and not a failure.
std::optional<QStringList> HotelTextLines(Session& session, const Sql& rows) {
    QStringList lines{
        QStringLiteral("SEZNAM UBYTOVANÝCH ZVÍŘAT"), QString(),
        QStringLiteral("umístění        příchod    odchod     zvíře"),
        QString(15, u'-') + u'+' + QString(10, u'-') + u'+' + QString(10, u'-') + u'+' + QString(75, u'-')};
    const bool ok = session.db.forEachRow(rows, [&lines](const Row& r) {
        lines << PadRight(hotelField(r, "UMISTENI"), 15, u' ') + u' ' + HotelDate(r.value("PRICHOD")) + u' ' +
                     HotelDate(r.value("ODCHOD")) + u' ' + hotelField(r, "RASA") + u' ' +
                     hotelField(r, "JMENO") + u' ' + hotelField(r, "POHLAVI") + QStringLiteral(" nar.") +
                     HotelDate(r.value("DT_NAR")) + u' ' + hotelField(r, "BARVA");
        // The indent of 38 is 15 + 1 + 10 + 1 + 10 + 1, the width up to the last "+" of the ruler,
        // so the owner stands under the animal.
        QString owner = QString(38, u' ') + QStringLiteral("majitel: ") +
                        AnimalWardLeftTrimmed(hotelField(r, "PRIJMENI") + u' ' + hotelField(r, "MJMENO"));
        if (!hotelField(r, "TEL1").isEmpty())
            owner += QStringLiteral(", tel: ") + hotelField(r, "TEL1");
        lines << owner << QStringLiteral(" ");
        return true;
    });
    // Lines gathered before the failure are dropped, so a partial list never leaves here.
    if (!ok)
        return std::nullopt;
    return lines;
}

bool ExportHotelText(Session& session, const Sql& rows) {
    return ExportAnimalWardText(session, HotelTextLines(session, rows));
}

bool ExportHotelSpreadsheet(Session& session, const Sql& rows) {
    return ExportAnimalWardSheet(
        session, rows,
        {.title = tr("Seznam ubytovaných pacientů k ") +
                  session.clock.today().toString(QStringLiteral("dd.MM.yyyy")),
         .titleStyle = {.fontSize = 9},
         .columns = {{QT_TRANSLATE_NOOP("karmo", "Umístění"), 10},
                     {QT_TRANSLATE_NOOP("karmo", "Příchod"), 8},
                     {QT_TRANSLATE_NOOP("karmo", "Odchod"), 8},
                     {QT_TRANSLATE_NOOP("karmo", "RFID"), 10},
                     {QT_TRANSLATE_NOOP("karmo", "Druh"), 20},
                     {QT_TRANSLATE_NOOP("karmo", "Plemeno"), 20},
                     {QT_TRANSLATE_NOOP("karmo", "Pohlaví"), 20},
                     {QT_TRANSLATE_NOOP("karmo", "Barva"), 20},
                     {QT_TRANSLATE_NOOP("karmo", "Jméno"), 15},
                     {QT_TRANSLATE_NOOP("karmo", "Narozen"), 8},
                     {QT_TRANSLATE_NOOP("karmo", "Majitel"), 30}},
         .columnTitleStyle = {.align = SheetAlign::Center, .topBorder = true, .bottomBorder = true},
         .values = [](const Row& r) {
             // One cell for each entry of `columns`, in the same order, eleven of both; a column
             // added above needs its value at the same place here.
             return QStringList{
                 hotelField(r, "UMISTENI"),
                 HotelDate(r.value("PRICHOD")),
                 HotelDate(r.value("ODCHOD")),
                 hotelField(r, "RFID"),
                 hotelField(r, "DRUH"),
                 hotelField(r, "RASA"),
                 hotelField(r, "POHLAVI"),
                 hotelField(r, "BARVA"),
                 hotelField(r, "JMENO"),
                 HotelDate(r.value("DT_NAR")),
                 hotelField(r, "PRIJMENI") + u' ' + hotelField(r, "MJMENO") + u' ' + hotelField(r, "TITUL")};
         }});
}

bool OpenHotelAnimalCard(CommandContext& c, const QSqlRecord& stay) {
    const int owner = stay.value(QStringLiteral("MAJITEL")).toInt();
    const int patient = stay.value(QStringLiteral("PACIENT")).toInt();
    c.main.moveCardIndexTo(owner, patient);
    // The request carries the ids itself, so the card does not depend on the move before it. A
    // window that gives no result counts as nothing saved.
    const bool saved = c.windows.open(clients::PatientCard, c, {owner, patient}).value_or(false);
    if (saved)
        c.main.refreshCardIndex();
    return saved;
}

bool OpenHotelCase(CommandContext& c, const QSqlRecord& stay) {
    Session& s = c.session;
    // Checked before the move, so a user without the right keeps his place in the card index.
    if (!HasRight(s, RightTreat))
        return false;
    if (!c.main.moveCardIndexTo(stay.value(QStringLiteral("MAJITEL")).toInt(),
                                stay.value(QStringLiteral("PACIENT")).toInt(),
                                stay.value(QStringLiteral("PRIPAD")).toInt()))
        return false;
    // The case card is opened with the context alone, so "no visit" has to be set in the session
    // before the call.
    s.CurrentVisitId = 0;
    KartaPripBtnClick(c);
    return true;
}

}  // namespace karmo
