/*
 * Turns the ward into two exports: fixed-width text lines and a five-column spreadsheet. The text
 * follows the statement it is given, row by row; the spreadsheet reads the ward's cases itself and
 * then runs further look-ups for each. A failure of the main statement yields no lines or rows at
 * all, whereas a failed look-up adds to a counter, leaves its cells empty and is told to the user
 * once the file is saved.
 */
#include "clinical/weighing_ward.h"

#include "clinical/hospital_ward.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/grid/animal_ward.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

QString weighingField(const Row& row, const char* field) {
    return row.value(QLatin1String(field)).toString();
}

// A look-up of the spreadsheet: its rows, or nothing when it failed (counted, not reported one
// by one: the export tells the count at its end).
std::optional<Rows> wardLookup(Session& session, const Sql& sql, int* failed) {
    // The guard needs a name: a temporary would be destroyed at the semicolon, before the select
    // runs.
    Database::Expecting quiet(session.db, SqlFailure::Other);
    auto rows = session.db.select(sql);
    if (!rows)
        ++*failed;
    return rows;
}

}  // namespace

std::optional<QStringList> WeighingTextLines(Session& session, const Sql& rows) {
    const QDate today = session.clock.today();
    // The rule copies the rows below it: 15 characters of location, a separator, 12 of patient
    // number, a separator, then 75 for the rest, 104 in all. The heading's second word starts at
    // the 17th character for the same reason.
    QStringList lines{QStringLiteral("SEZNAM HOSPITALIZOVANÝCH ZVÍŘAT"), QString(),
                      QStringLiteral("umístění        identifikace zvíře"),
                      QString(15, u'-') + u'+' + QString(12, u'-') + u'+' + QString(75, u'-')};
    const bool ok = session.db.forEachRow(rows, [&](const Row& r) {
        const QVariant birth = r.value(QStringLiteral("DT_NAR"));
        // The age is the days divided by seven: 100 days give 14.3. Without a valid birth date the
        // count starts at 30 December 1899, so such a row shows thousands of weeks.
        const QDate born = birth.toDate().isValid() ? birth.toDate() : QDate(1899, 12, 30);
        lines << PadRight(weighingField(r, "UMISTENI"), 15, u' ') + u' ' +
                     PadRight(weighingField(r, "RFID_I"), 12, u' ') + u' ' + weighingField(r, "RASA") + u' ' +
                     weighingField(r, "POHLAVI") + QStringLiteral(" nar.") + WardBirthDate(birth) +
                     QStringLiteral(", ") + QStringLiteral("stáří v týdnech: ") +
                     QString::asprintf("%5.1f", double(born.daysTo(today)) / 7);
        return true;
    });
    // Lines gathered before a failure are dropped, so that part of the ward is not taken for the
    // whole.
    if (!ok)
        return std::nullopt;
    return lines;
}

bool ExportWeighingText(Session& session, const Sql& rows) {
    return ExportAnimalWardText(session, WeighingTextLines(session, rows));
}

std::optional<QList<WardSheetRow>> WardSheetRows(Session& session, int* failed) {
    // One row per case, not per patient: two cases of one animal that meet the condition give two
    // rows. The :typ bound here belongs to the text from WardCondition().
    const auto ward = session.db.select(
        Sql(QStringLiteral(
                "SELECT pripady.id, pripady.pacient, pacient.rfid_i, pacient.umisteni FROM pripady "
                "LEFT JOIN pacient ON pacient.id = pripady.pacient WHERE ") +
            WardCondition() + QStringLiteral(" ORDER BY pacient.umisteni, pripady.id"))
            .bind("typ", QStringLiteral("H")));
    if (!ward)
        return std::nullopt;
    QList<WardSheetRow> sheet;
    for (const Row& r : *ward) {
        WardSheetRow row;
        const int patient = r.value(QStringLiteral("PACIENT")).toInt();
        row.number = weighingField(r, "RFID_I");
        row.location = weighingField(r, "UMISTENI");
        // Visits come oldest first, with the id deciding within a day, because the last row is
        // used below as the latest visit. Visits on 3 and 5 March make the history "3.3.,5.3.,".
        const auto visits =
            wardLookup(session,
                       Sql("SELECT id, datum FROM navsteva WHERE pacient = :pacient ORDER BY datum, id + 0")
                           .bind("pacient", patient),
                       failed);
        // Without visits, or when reading them failed, the drugs are not looked up, so a failure
        // here counts once though it empties two cells.
        if (visits && !visits->isEmpty()) {
            for (const Row& v : *visits)
                row.history +=
                    v.value(QStringLiteral("DATUM")).toDate().toString(QStringLiteral("d.M.")) + u',';
            const auto drugs =
                wardLookup(session,
                           Sql("SELECT nazev FROM leky WHERE navsteva = :navsteva ORDER BY cis")
                               .bind("navsteva", visits->last().value(QStringLiteral("ID"))),
                           failed);
            if (drugs) {
                for (const Row& d : *drugs)
                    row.medication += weighingField(d, "NAZEV") + QStringLiteral(",\n");
            }
        }
        // The last weighing, as the column's title says.
        const auto weighings = wardLookup(session,
                                          Sql("SELECT FIRST 1 datum, vaha FROM vazeni WHERE pacient = "
                                              ":pacient ORDER BY datum DESC, id DESC")
                                              .bind("pacient", patient),
                                          failed);
        // A failed look-up leaves the cell empty; a successful one without rows writes the text
        // for a patient not weighed yet.
        if (weighings) {
            if (weighings->isEmpty()) {
                row.weight = QStringLiteral("dosud neváženo");
            } else {
                const Row& w = weighings->first();
                // QString::number() drops trailing zeros: 12.50 weighed on 3 March reads "12.5 kg,
                // 3.3.".
                row.weight = QString::number(w.value(QStringLiteral("VAHA")).toDouble()) +
                             QStringLiteral(" kg, ") +
                             w.value(QStringLiteral("DATUM")).toDate().toString(QStringLiteral("d.M."));
            }
        }
        sheet << row;
    }
    return sheet;
}

bool ExportWeighingSpreadsheet(Session& session) {
    session.ui.setBusy(true);
    int failed = 0;
    const auto rows = WardSheetRows(session, &failed);
    // Reset before the failure check, so both ways out leave the busy state off.
    session.ui.setBusy(false);
    if (!rows)
        return false;
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setColumnFont(0, 20, QStringLiteral("Arial"), 8);
    const double widths[] = {10, 10, 30, 20, 12};
    for (int c = 0; c < int(std::size(widths)); ++c)
        sheet.setColumnWidth(c, widths[c]);
    sheet.writeText(0, 0,
                    tr("Seznam pacientů k ") + session.clock.today().toString(QStringLiteral("dd.MM.yyyy")),
                    {.fontSize = 9, .bold = true});
    // Titles, widths and the values of a row share one column order; moving a column means
    // changing all three. The macro marks the texts for translation and tr() looks them up.
    const char* const titles[] = {
        QT_TRANSLATE_NOOP("karmo", "Číslo pacienta"), QT_TRANSLATE_NOOP("karmo", "Umístění"),
        QT_TRANSLATE_NOOP("karmo", "Současná medikace"), QT_TRANSLATE_NOOP("karmo", "Historie dat ošetření"),
        QT_TRANSLATE_NOOP("karmo", "Poslední hmotnost")};
    for (int c = 0; c < int(std::size(titles)); ++c)
        sheet.writeText(1, c, tr(titles[c]), {.align = SheetAlign::Center, .bottomBorder = true});
    int line = 2;
    for (const WardSheetRow& r : *rows) {
        const QStringList values{r.number, r.location, r.medication, r.history, r.weight};
        for (int c = 0; c < values.size(); ++c) {
            if (!values[c].isEmpty())
                sheet.writeText(line, c, values[c]);
        }
        ++line;
    }
    if (!file.save())
        return false;
    session.ui.message(Severity::Information,
                       ReportSavedMessage(session.paths, QStringLiteral("sestava.xlsx")));
    if (failed > 0)
        session.ui.message(
            Severity::Warning,
            tr("Některé údaje se nepodařilo přečíst (%1×); jejich buňky zůstaly prázdné.").arg(failed));
    return ShellOpen(session, file.path());
}

}  // namespace karmo
