/*
 * Reads and exports lists of animals staying somewhere for a time, each row joined with its
 * patient and owner. The paging and sort helpers supply SQL text built on the same joined names,
 * pacient and majitel, so the two must change together. The field helpers turn record values into
 * display text, and the two exports write ready lines or a fresh select to a report file.
 */
#include "core/grid/animal_ward.h"

#include <QDateTime>
#include <QHash>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/output/output_files.h"

namespace karmo {

// `patientColumns` is spliced between two commas, so it must name at least one column and carry no
// comma at either end. The owner's first name is read as mjmeno because the patient has a jmeno
// too.
ListPaging AnimalWardPaging(const QString& table, const QString& columns, const QString& patientColumns) {
    return {.columns = columns +
                       QStringLiteral(", pacient.druh, pacient.rasa, pacient.jmeno, pacient.dt_nar, "
                                      "pacient.pohlavi, pacient.rfid, pacient.barva, ") +
                       patientColumns +
                       QStringLiteral(", majitel.prijmeni, majitel.jmeno AS mjmeno, majitel.titul, "
                                      "majitel.tel1, majitel.tel2"),
            .from = table + QStringLiteral(" LEFT JOIN pacient ON pacient.id = ") + table +
                    QStringLiteral(".pacient LEFT JOIN majitel ON majitel.id = ") + table +
                    QStringLiteral(".majitel"),
            .id = table + QStringLiteral(".id")};
}

QString AnimalWardSortExpression(const QString& field) {
    static const QHash<QString, QString> expressions = {
        {QStringLiteral("RFID"), QStringLiteral("pacient.rfid")},
        {QStringLiteral("DRUH"), QStringLiteral("pacient.druh")},
        {QStringLiteral("RASA"), QStringLiteral("pacient.rasa")},
        {QStringLiteral("POHLAVI"), QStringLiteral("pacient.pohlavi")},
        {QStringLiteral("BARVA"), QStringLiteral("pacient.barva")},
        {QStringLiteral("DT_NAR"), QStringLiteral("pacient.dt_nar")},
        {QStringLiteral("JMENO"), QStringLiteral("pacient.jmeno")},
        {QStringLiteral("SMAJITEL"), QStringLiteral("majitel.prijmeni")},
    };
    // Upper-casing makes the lookup ignore case: "jmeno" gives "pacient.jmeno".
    return expressions.value(field.toUpper());
}

QString AnimalWardField(const QSqlRecord& row, const char* field) {
    return row.value(QLatin1String(field)).toString();
}

QString AnimalWardLeftTrimmed(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    // Trailing blanks stay: "  ab " gives "ab ". A text of blanks alone gives an empty one.
    return text.mid(start);
}

QString AnimalWardDate(const QVariant& value, const QString& format) {
    const QDateTime at = value.toDateTime();
    if (at.isValid())
        return at.toString(format);
    // Reached when the value does not convert to a date and time, such as a NULL.
    const QDate day = value.toDate();
    return (day.isValid() ? day : QDate(1899, 12, 30)).toString(format);
}

bool ExportAnimalWardText(Session& session, const std::optional<QStringList>& lines) {
    if (!lines)
        return false;
    TextReportFile file(session);
    file.addLines(*lines);
    return file.finish(tr("Seznam byl uložen do souboru ") +
                       ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

bool ExportAnimalWardSheet(Session& session, const Sql& rows, const AnimalWardSheet& ward) {
    session.ui.setBusy(true);
    const auto read = session.db.select(rows);
    // Cleared before the result is checked, so a failed select does not leave the busy state on.
    session.ui.setBusy(false);
    if (!read)
        return false;
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setColumnFont(0, 20, QStringLiteral("Arial"), 8);
    sheet.writeText(0, 0, ward.title, ward.titleStyle);
    for (int c = 0; c < ward.columns.size(); ++c) {
        sheet.setColumnWidth(c, ward.columns[c].width);
        sheet.writeText(1, c, tr(ward.columns[c].title), ward.columnTitleStyle);
    }
    // Rows 0 and 1 hold the title and the column titles, so the third animal lands in row 4.
    int line = 2;
    for (const Row& r : *read) {
        // Values are placed by position, so they must come in the order of `ward.columns`.
        const QStringList values = ward.values(r);
        for (int c = 0; c < values.size(); ++c) {
            if (!values[c].isEmpty())
                sheet.writeText(line, c, values[c]);
        }
        ++line;
    }
    return file.finish();
}

}  // namespace karmo
