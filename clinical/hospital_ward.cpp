#include "clinical/hospital_ward.h"

#include <QHash>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

const QDate kWardNoDate(1899, 12, 30);

QString wardField(const QSqlRecord& row, const char* field) {
    return row.value(QLatin1String(field)).toString();
}

QString wardLeftTrimmed(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

}  // namespace

ListPaging WardPaging() {
    return {.columns = QStringLiteral(
                "pripady.id, pripady.pacient, pripady.majitel, pripady.typ, pripady.nazev, pripady.otevreno, "
                "pripady.uzavreno, pripady.zavreno, pripady.zalohy, pripady.referent, pripady.organy, "
                "pripady.ident, pacient.druh, pacient.rasa, pacient.jmeno, pacient.dt_nar, pacient.pohlavi, "
                "pacient.rfid, pacient.rfid_i, pacient.barva, pacient.umisteni, majitel.prijmeni, "
                "majitel.jmeno AS mjmeno, majitel.titul, majitel.tel1, majitel.tel2"),
            .from = QStringLiteral("pripady LEFT JOIN pacient ON pacient.id = pripady.pacient "
                                   "LEFT JOIN majitel ON majitel.id = pripady.majitel"),
            .id = QStringLiteral("pripady.id")};
}

QString WardCondition() {
    return QStringLiteral("pripady.typ = :typ AND pripady.zavreno = 0");
}

QList<QPair<QString, QVariant>> WardValues() {
    return {{QStringLiteral("typ"), QStringLiteral("H")}};
}

QString WardSortExpression(const QString& field) {
    static const QHash<QString, QString> expressions = {
        {QStringLiteral("OTEVRENO"), QStringLiteral("pripady.otevreno")},
        {QStringLiteral("NAZEV"), QStringLiteral("pripady.nazev")},
        {QStringLiteral("IDENT"), QStringLiteral("pripady.ident")},
        {QStringLiteral("UMISTENI"), QStringLiteral("pacient.umisteni")},
        {QStringLiteral("RFID"), QStringLiteral("pacient.rfid")},
        {QStringLiteral("RFID_I"), QStringLiteral("pacient.rfid_i")},
        {QStringLiteral("DRUH"), QStringLiteral("pacient.druh")},
        {QStringLiteral("RASA"), QStringLiteral("pacient.rasa")},
        {QStringLiteral("POHLAVI"), QStringLiteral("pacient.pohlavi")},
        {QStringLiteral("BARVA"), QStringLiteral("pacient.barva")},
        {QStringLiteral("DT_NAR"), QStringLiteral("pacient.dt_nar")},
        {QStringLiteral("JMENO"), QStringLiteral("pacient.jmeno")},
        {QStringLiteral("SMAJITEL"), QStringLiteral("majitel.prijmeni")},
        // Days from the birth to a day far ahead: ascending, the youngest first.
        {QStringLiteral("SSTARI"),
         QStringLiteral("DATEDIFF(DAY FROM pacient.dt_nar TO TIMESTAMP '2999-12-31 00:00:00')")},
    };
    return expressions.value(field.toUpper());
}

QString WardBirthDate(const QVariant& value, const QString& format) {
    const QDate date = value.toDate();
    return (date.isValid() ? date : kWardNoDate).toString(format);
}

int WardAgeInWeeks(const QVariant& birth, const QDate& today) {
    const QDate born = birth.toDate();
    if (!born.isValid())
        return 0;
    return int(born.daysTo(today) / 7);
}

QString WardOwnerText(const QSqlRecord& row) {
    return wardLeftTrimmed(wardField(row, "PRIJMENI")) + u' ' + wardField(row, "MJMENO") + u' ' +
           wardField(row, "TITUL") + QStringLiteral(", tel:") + wardField(row, "TEL1") + u',' +
           wardField(row, "TEL2");
}

std::optional<QStringList> HospitalTextLines(Session& session, const Sql& rows) {
    QStringList lines{QStringLiteral("SEZNAM HOSPITALIZOVANÝCH ZVÍŘAT"), QString(),
                      QStringLiteral("umístění        identifikace zvíře"),
                      QString(15, u'-') + u'+' + QString(12, u'-') + u'+' + QString(75, u'-')};
    const bool ok = session.db.forEachRow(rows, [&lines](const Row& r) {
        lines << PadRight(wardField(r, "UMISTENI"), 15, u' ') + u' ' +
                     PadRight(wardField(r, "IDENT"), 12, u' ') + u' ' + wardField(r, "RASA") + u' ' +
                     wardField(r, "JMENO") + u' ' + wardField(r, "POHLAVI") + QStringLiteral(" nar.") +
                     WardBirthDate(r.value(QStringLiteral("DT_NAR"))) + u' ' + wardField(r, "BARVA");
        QString owner = QStringLiteral(" majitel: ") + wardLeftTrimmed(wardField(r, "PRIJMENI")) + u' ' +
                        wardField(r, "MJMENO");
        if (!wardField(r, "TEL1").isEmpty())
            owner += QStringLiteral(", tel: ") + wardField(r, "TEL1");
        lines << owner << QStringLiteral(" ");
        return true;
    });
    if (!ok)
        return std::nullopt;
    return lines;
}

bool ExportHospitalText(Session& session, const Sql& rows) {
    const auto lines = HospitalTextLines(session, rows);
    if (!lines)
        return false;
    TextReportFile file(session);
    file.addLines(*lines);
    return file.finish(tr("Seznam byl uložen do souboru ") +
                       ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

bool ExportHospitalSpreadsheet(Session& session, const Sql& rows) {
    session.ui.setBusy(true);
    const auto read = session.db.select(rows);
    session.ui.setBusy(false);
    if (!read)
        return false;
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setColumnFont(0, 20, QStringLiteral("Arial"), 8);
    sheet.writeText(0, 0,
                    tr("Seznam hospitalizovaných pacientů k ") +
                        session.clock.today().toString(QStringLiteral("dd.MM.yyyy")),
                    {.fontSize = 9, .bold = true});
    const struct {
        const char* title;
        double width;
    } columns[] = {
        {QT_TRANSLATE_NOOP("karmo", "Umístění"), 10}, {QT_TRANSLATE_NOOP("karmo", "Identifikace"), 10},
        {QT_TRANSLATE_NOOP("karmo", "Přijat"), 8},    {QT_TRANSLATE_NOOP("karmo", "Dg."), 20},
        {QT_TRANSLATE_NOOP("karmo", "RFID"), 10},     {QT_TRANSLATE_NOOP("karmo", "Druh"), 20},
        {QT_TRANSLATE_NOOP("karmo", "Plemeno"), 20},  {QT_TRANSLATE_NOOP("karmo", "Pohlaví"), 20},
        {QT_TRANSLATE_NOOP("karmo", "Barva"), 20},    {QT_TRANSLATE_NOOP("karmo", "Narozen"), 8},
        {QT_TRANSLATE_NOOP("karmo", "Jméno"), 15},    {QT_TRANSLATE_NOOP("karmo", "Majitel"), 30}};
    for (int c = 0; c < int(std::size(columns)); ++c) {
        sheet.setColumnWidth(c, columns[c].width);
        sheet.writeText(1, c, tr(columns[c].title), {.align = SheetAlign::Center, .bottomBorder = true});
    }
    int line = 2;
    for (const Row& r : *read) {
        const QStringList values{
            wardField(r, "UMISTENI"),
            wardField(r, "IDENT"),
            r.value(QStringLiteral("OTEVRENO")).toDate().toString(QStringLiteral("dd.M.yyyy")),
            wardField(r, "NAZEV"),
            wardField(r, "RFID"),
            wardField(r, "DRUH"),
            wardField(r, "RASA"),
            wardField(r, "POHLAVI"),
            wardField(r, "BARVA"),
            WardBirthDate(r.value(QStringLiteral("DT_NAR")), QStringLiteral("dd.M.yyyy")),
            wardField(r, "JMENO"),
            wardField(r, "PRIJMENI") + u' ' + wardField(r, "MJMENO") + u' ' + wardField(r, "TITUL")};
        for (int c = 0; c < values.size(); ++c) {
            if (!values[c].isEmpty())
                sheet.writeText(line, c, values[c]);
        }
        ++line;
    }
    return file.finish();
}

}  // namespace karmo
