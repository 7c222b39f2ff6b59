#include "booking/pet_hotel.h"

#include <QDateTime>
#include <QHash>

#include "casecard/api.h"
#include "clients/windows.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/output/output_files.h"
#include "core/output/spreadsheet_writer.h"
#include "core/plugin/commands.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

const QDate kHotelNoDate(1899, 12, 30);

QString hotelField(const QSqlRecord& row, const char* field) {
    return row.value(QLatin1String(field)).toString();
}

QString hotelLeftTrimmed(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

}  // namespace

ListPaging HotelPaging() {
    return {.columns = QStringLiteral(
                "hotel.id, hotel.pripad, hotel.majitel, hotel.pacient, hotel.prichod, hotel.odchod, "
                "hotel.vraceno, hotel.umisteni, pacient.druh, pacient.rasa, pacient.jmeno, pacient.dt_nar, "
                "pacient.pohlavi, pacient.rfid, pacient.barva, pacient.umisteni AS pumisteni, "
                "majitel.prijmeni, majitel.jmeno AS mjmeno, majitel.titul, majitel.tel1, majitel.tel2"),
            // Outer joins keep the engine from starting at the animals or the owners.
            .from = QStringLiteral("hotel LEFT JOIN pacient ON pacient.id = hotel.pacient "
                                   "LEFT JOIN majitel ON majitel.id = hotel.majitel"),
            .id = QStringLiteral("hotel.id")};
}

QString HotelCondition() {
    return QStringLiteral("hotel.vraceno = :vraceno");
}

QList<QPair<QString, QVariant>> HotelValues() {
    return {{QStringLiteral("vraceno"), QDateTime(kHotelNoDate, QTime(0, 0))}};
}

QString HotelSortExpression(const QString& field) {
    static const QHash<QString, QString> expressions = {
        {QStringLiteral("PRICHOD"), QStringLiteral("hotel.prichod")},
        {QStringLiteral("ODCHOD"), QStringLiteral("hotel.odchod")},
        {QStringLiteral("VRACENO"), QStringLiteral("hotel.vraceno")},
        {QStringLiteral("UMISTENI"), QStringLiteral("hotel.umisteni")},
        {QStringLiteral("RFID"), QStringLiteral("pacient.rfid")},
        {QStringLiteral("DRUH"), QStringLiteral("pacient.druh")},
        {QStringLiteral("RASA"), QStringLiteral("pacient.rasa")},
        {QStringLiteral("POHLAVI"), QStringLiteral("pacient.pohlavi")},
        {QStringLiteral("BARVA"), QStringLiteral("pacient.barva")},
        {QStringLiteral("DT_NAR"), QStringLiteral("pacient.dt_nar")},
        {QStringLiteral("JMENO"), QStringLiteral("pacient.jmeno")},
        {QStringLiteral("SMAJITEL"), QStringLiteral("majitel.prijmeni")},
    };
    return expressions.value(field.toUpper());
}

QString HotelDate(const QVariant& value, const QString& format) {
    const QDateTime at = value.toDateTime();
    if (at.isValid())
        return at.toString(format);
    const QDate day = value.toDate();
    return (day.isValid() ? day : kHotelNoDate).toString(format);
}

QString HotelOwnerText(const QSqlRecord& row) {
    return hotelLeftTrimmed(hotelField(row, "PRIJMENI") + u' ' + hotelField(row, "MJMENO") + u' ' +
                            hotelField(row, "TITUL") + QStringLiteral(", tel:") + hotelField(row, "TEL1") +
                            u',' + hotelField(row, "TEL2"));
}

std::optional<QStringList> HotelTextLines(Session& session, const Sql& rows) {
    QStringList lines{QStringLiteral("SEZNAM UBYTOVANÝCH ZVÍŘAT"), QString(),
                      QStringLiteral("umístění        příchod    odchod     zvíře"),
                      QString(15, u'-') + u'+' + QString(10, u'-') + u'+' + QString(10, u'-') + u'+' +
                          QString(75, u'-')};
    const bool ok = session.db.forEachRow(rows, [&lines](const Row& r) {
        lines << PadRight(hotelField(r, "UMISTENI"), 15, u' ') + u' ' + HotelDate(r.value("PRICHOD")) + u' ' +
                     HotelDate(r.value("ODCHOD")) + u' ' + hotelField(r, "RASA") + u' ' + hotelField(r, "JMENO") +
                     u' ' + hotelField(r, "POHLAVI") + QStringLiteral(" nar.") + HotelDate(r.value("DT_NAR")) +
                     u' ' + hotelField(r, "BARVA");
        QString owner = QString(38, u' ') + QStringLiteral("majitel: ") +
                        hotelLeftTrimmed(hotelField(r, "PRIJMENI") + u' ' + hotelField(r, "MJMENO"));
        if (!hotelField(r, "TEL1").isEmpty())
            owner += QStringLiteral(", tel: ") + hotelField(r, "TEL1");
        lines << owner << QStringLiteral(" ");
        return true;
    });
    if (!ok)
        return std::nullopt;
    return lines;
}

bool ExportHotelText(Session& session, const Sql& rows) {
    const auto lines = HotelTextLines(session, rows);
    if (!lines)
        return false;
    TextReportFile file(session);
    file.addLines(*lines);
    return file.finish(tr("Seznam byl uložen do souboru ") +
                       ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

bool ExportHotelSpreadsheet(Session& session, const Sql& rows) {
    session.ui.setBusy(true);
    const auto read = session.db.select(rows);
    session.ui.setBusy(false);
    if (!read)
        return false;
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setColumnFont(0, 20, QStringLiteral("Arial"), 8);
    const double widths[] = {10, 8, 8, 10, 20, 20, 20, 20, 15, 8, 30};
    for (int c = 0; c < int(std::size(widths)); ++c)
        sheet.setColumnWidth(c, widths[c]);
    sheet.writeText(0, 0,
                    tr("Seznam ubytovaných pacientů k ") +
                        session.clock.today().toString(QStringLiteral("dd.MM.yyyy")),
                    {.fontSize = 9});
    const char* const titles[] = {
        QT_TRANSLATE_NOOP("karmo", "Umístění"), QT_TRANSLATE_NOOP("karmo", "Příchod"),
        QT_TRANSLATE_NOOP("karmo", "Odchod"),   QT_TRANSLATE_NOOP("karmo", "RFID"),
        QT_TRANSLATE_NOOP("karmo", "Druh"),     QT_TRANSLATE_NOOP("karmo", "Plemeno"),
        QT_TRANSLATE_NOOP("karmo", "Pohlaví"),  QT_TRANSLATE_NOOP("karmo", "Barva"),
        QT_TRANSLATE_NOOP("karmo", "Jméno"),    QT_TRANSLATE_NOOP("karmo", "Narozen"),
        QT_TRANSLATE_NOOP("karmo", "Majitel")};
    for (int c = 0; c < int(std::size(titles)); ++c)
        sheet.writeText(1, c, tr(titles[c]),
                        {.align = SheetAlign::Center, .topBorder = true, .bottomBorder = true});
    int line = 2;
    for (const Row& r : *read) {
        const QStringList values{hotelField(r, "UMISTENI"),
                                 HotelDate(r.value("PRICHOD")),
                                 HotelDate(r.value("ODCHOD")),
                                 hotelField(r, "RFID"),
                                 hotelField(r, "DRUH"),
                                 hotelField(r, "RASA"),
                                 hotelField(r, "POHLAVI"),
                                 hotelField(r, "BARVA"),
                                 hotelField(r, "JMENO"),
                                 HotelDate(r.value("DT_NAR")),
                                 hotelField(r, "PRIJMENI") + u' ' + hotelField(r, "MJMENO") + u' ' +
                                     hotelField(r, "TITUL")};
        for (int c = 0; c < values.size(); ++c) {
            if (!values[c].isEmpty())
                sheet.writeText(line, c, values[c]);
        }
        ++line;
    }
    return file.finish();
}

bool OpenHotelAnimalCard(CommandContext& c, const QSqlRecord& stay) {
    const int owner = stay.value(QStringLiteral("MAJITEL")).toInt();
    const int patient = stay.value(QStringLiteral("PACIENT")).toInt();
    c.main.moveCardIndexTo(owner, patient);
    const bool saved = c.windows.open(clients::PatientCard, c, {owner, patient}).value_or(false);
    if (saved)
        c.main.refreshCardIndex();
    return saved;
}

bool OpenHotelCase(CommandContext& c, const QSqlRecord& stay) {
    Session& s = c.session;
    if (!HasRight(s, RightTreat))
        return false;
    if (!c.main.moveCardIndexTo(stay.value(QStringLiteral("MAJITEL")).toInt(),
                                stay.value(QStringLiteral("PACIENT")).toInt(),
                                stay.value(QStringLiteral("PRIPAD")).toInt()))
        return false;
    s.CurrentVisitId = 0;
    KartaPripBtnClick(c);
    return true;
}

}  // namespace karmo
