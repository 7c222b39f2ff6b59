/*
 * Turns the first column of the X-ray book's list, and its chosen year, into the parts of a query
 * on skiagrafie: joins, order, condition, bound values and the value a typed text searches for.
 * These parts fit together when they are asked for with the same first field and year, because the
 * condition names the placeholders that the values fill and the search value has to match the
 * leading order column. Apart from the list, the code rewrites diagnoses from the names of cases
 * in one transaction, and reads the records of a period and writes them to a spreadsheet.
 */
#include "clinical/xray_register.h"

#include "clinical/image_records.h"
#include "clinical/xray_record.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/output/output_files.h"
#include "core/output/spreadsheet_writer.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// These names identify columns of the list. smajitel and spacient are not in the select list,
// since their texts are put together from several columns by XrayRegisterOwner and
// XrayRegisterPatient; JMENO_2 is the alias given to users.jmeno below.
const QString kXrId = QStringLiteral("ID");
const QString kXrStudy = QStringLiteral("STUDIE");
const QString kXrDate = QStringLiteral("DATUM");
const QString kXrOwner = QStringLiteral("smajitel");
const QString kXrPatient = QStringLiteral("spacient");
const QString kXrDiagnosis = QStringLiteral("DG");
const QString kXrRegion = QStringLiteral("KRAJINA");
const QString kXrMachine = QStringLiteral("DRUHRTG");
const QString kXrUser = QStringLiteral("JMENO_2");

// Case is ignored because the names are written in mixed case here ("smajitel", "DATUM"), while
// the SQL text spells its columns in its own way.
bool xrIsField(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// What every way of reading the list selects.
const char* const kXrRegisterColumns =
    "skiagrafie.id, skiagrafie.studie, skiagrafie.datum, skiagrafie.majitel, skiagrafie.pacient,"
    " skiagrafie.pripad, skiagrafie.dg, skiagrafie.krajina, skiagrafie.druhRTG, skiagrafie.rozmer,"
    " skiagrafie.clona, skiagrafie.kv, skiagrafie.mas, skiagrafie.ma, skiagrafie.ohnisko, skiagrafie.folie,"
    " skiagrafie.pritomni, skiagrafie.pocet, skiagrafie.provedl, majitel.prijmeni, majitel.jmeno,"
    " majitel.titul, pacient.druh, pacient.rasa, pacient.jmeno AS JMENO_1, users.jmeno AS JMENO_2";

// A null column, such as the names of a record whose owner is gone, comes back as an empty text,
// so the callers can join the parts without a check.
QString xrRowText(const QSqlRecord& row, const char* field) {
    return row.value(QLatin1String(field)).toString();
}

}  // namespace

QStringList XrayRegisterYears(const QDate& today) {
    return ImageListYears(today);
}

// The position matters: the list window takes its titles and widths by index 0 to 8 from this
// list, so a new field has to be added in both places.
QStringList XrayRegisterFields() {
    return {kXrId, kXrStudy, kXrDate, kXrOwner, kXrPatient, kXrDiagnosis, kXrRegion, kXrMachine, kXrUser};
}

// The result has at least one entry whatever the field, and the column definition relies on that
// when it takes the first entry as its sort expression. An unknown field sorts like the ID, by
// skiagrafie.id.
QStringList XrayRegisterOrder(const QString& firstField) {
    if (xrIsField(firstField, kXrStudy))
        return {QStringLiteral("skiagrafie.studie")};
    if (xrIsField(firstField, kXrDate))
        return {QStringLiteral("skiagrafie.datum")};
    if (xrIsField(firstField, kXrOwner))
        return {QStringLiteral("majitel.prijmeni"), QStringLiteral("majitel.jmeno")};
    if (xrIsField(firstField, kXrPatient))
        return {QStringLiteral("pacient.druh"), QStringLiteral("pacient.rasa"),
                QStringLiteral("pacient.jmeno")};
    if (xrIsField(firstField, kXrDiagnosis))
        return {QStringLiteral("skiagrafie.dg")};
    if (xrIsField(firstField, kXrRegion))
        return {QStringLiteral("skiagrafie.krajina")};
    if (xrIsField(firstField, kXrMachine))
        return {QStringLiteral("skiagrafie.druhRTG")};
    // The users are a handful: their records follow each other by the user's id, so that an index
    // of the book serves the order (a join ordered by the name would be a sort of the period).
    if (xrIsField(firstField, kXrUser))
        return {QStringLiteral("skiagrafie.provedl")};
    return {QStringLiteral("skiagrafie.id")};
}

// Starts from the plain walk through the book and replaces the joins when the owner or the patient
// is first. The select list and the id column stay the same in the three cases, so a row has the
// same fields whichever way it was read.
ListPaging XrayRegisterPaging(const QString& firstField) {
    ListPaging p;
    p.columns = QLatin1String(kXrRegisterColumns);
    // Every record is listed: a missing owner, patient or user only leaves its names empty.
    p.from = QStringLiteral(
        "skiagrafie LEFT JOIN majitel ON majitel.id = skiagrafie.majitel"
        " LEFT JOIN pacient ON pacient.id = skiagrafie.pacient"
        " LEFT JOIN users ON users.id = skiagrafie.provedl");
    p.id = QStringLiteral("skiagrafie.id");
    // Sorted by the owner or the patient, the window walks the owners (patients) along their own
    // index and takes the records of each: no index of the book holds their names.
    if (xrIsField(firstField, kXrOwner)) {
        p.from = QStringLiteral(
            "skiagrafie JOIN majitel ON majitel.id = skiagrafie.majitel"
            " LEFT JOIN pacient ON pacient.id = skiagrafie.pacient"
            " LEFT JOIN users ON users.id = skiagrafie.provedl");
        // The parent and child settings name the same link that XrayRegisterCondition returns for
        // this first field; change the two together.
        p.parentTable = QStringLiteral("majitel");
        p.parentId = QStringLiteral("majitel.id");
        p.childTable = QStringLiteral("skiagrafie");
        p.parentLink = QStringLiteral("skiagrafie.majitel");
    } else if (xrIsField(firstField, kXrPatient)) {
        p.from = QStringLiteral(
            "skiagrafie JOIN pacient ON pacient.id = skiagrafie.pacient"
            " LEFT JOIN majitel ON majitel.id = skiagrafie.majitel"
            " LEFT JOIN users ON users.id = skiagrafie.provedl");
        p.parentTable = QStringLiteral("pacient");
        p.parentId = QStringLiteral("pacient.id");
        p.childTable = QStringLiteral("skiagrafie");
        p.parentLink = QStringLiteral("skiagrafie.pacient");
    }
    return p;
}

// With the owner or patient first, the link to the parent is part of the condition even for the
// whole book, so the result is empty only for the other fields with no year.
QString XrayRegisterCondition(const QString& firstField, int year) {
    if (xrIsField(firstField, kXrOwner) || xrIsField(firstField, kXrPatient)) {
        const QString link = xrIsField(firstField, kXrOwner) ? QStringLiteral("skiagrafie.majitel = majitel.id")
                                                         : QStringLiteral("skiagrafie.pacient = pacient.id");
        // Each owner's (patient's) records are found by his index and checked for the year there:
        // offered as a range of the date index, the engine would read the year for every parent.
        if (year <= 0)
            return link;
        // Adding 0 leaves the date's value as it is but makes the column an expression, which an
        // index on the plain column does not serve. That leaves the link as the way to the
        // records.
        return link + QStringLiteral(" AND skiagrafie.datum + 0 >= :od AND skiagrafie.datum + 0 < :do");
    }
    if (year <= 0)
        return {};
    // The upper bound is exclusive: for 2024 the range runs from 1.1.2024 up to but not including
    // 1.1.2025, so a record with a time on 31 December still belongs to the year.
    return QStringLiteral("skiagrafie.datum >= :od AND skiagrafie.datum < :do");
}

// The names have to stay those of the placeholders :od and :do in XrayRegisterCondition. With no
// year the condition has no placeholders, and this list is empty to match.
QList<QPair<QString, QVariant>> XrayRegisterValues(int year) {
    if (year <= 0)
        return {};
    return {{QStringLiteral("od"), QDate(year, 1, 1)}, {QStringLiteral("do"), QDate(year + 1, 1, 1)}};
}

// The value returned is compared with the leading column of XrayRegisterOrder for the same field,
// so its type follows that column: a number, a date, a user's id or a text. An invalid variant
// means there is nothing to search for.
QVariant XrayRegisterSearchValue(Database& db, const QString& firstField, const QString& text) {
    if (text.isEmpty())
        return {};
    if (xrIsField(firstField, kXrId) || xrIsField(firstField, kXrStudy)) {
        bool ok = false;
        // The whole text has to be a number: "125" gives 125, while "125a" clears ok and gives
        // nothing instead of a search for 0.
        const qint64 number = text.toLongLong(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    if (xrIsField(firstField, kXrDate)) {
        // An unfinished date such as "01.05" does not parse, so it gives nothing until the year is
        // typed too.
        const QDate day = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        return day.isValid() ? QVariant(day) : QVariant();
    }
    // The order begins with the surname or the species alone, so "Novák Jan" searches for "Novák".
    // A text that starts with a blank gives an empty first word.
    if (xrIsField(firstField, kXrOwner) || xrIsField(firstField, kXrPatient))
        return text.section(u' ', 0, 0);
    if (xrIsField(firstField, kXrUser)) {
        // Records are ordered by the user's id in provedl, not by name, so the typed beginning of
        // a name is first turned into an id. Ordering by name and then id settles which user is
        // taken when several names fit.
        const auto users =
            db.select(Sql(QStringLiteral(
                              "SELECT FIRST 1 id FROM users WHERE jmeno STARTING WITH :p ORDER BY jmeno, id"))
                          .bind("p", text));
        if (!users || users->isEmpty())
            return {};
        return users->first().value(QStringLiteral("id"));
    }
    return text;
}

// Trimming comes after the cut, so a blank left at the cut or by a missing title goes away too.
// With the three parts empty the result is empty, not two blanks.
QString XrayRegisterOwner(const QSqlRecord& row) {
    return TruncateText(
               xrRowText(row, "prijmeni") + u' ' + xrRowText(row, "jmeno") + u' ' + xrRowText(row, "titul"), 30)
        .trimmed();
}

QString XrayRegisterPatient(const QSqlRecord& row) {
    return TruncateText(xrRowText(row, "druh") + u' ' + xrRowText(row, "rasa") + u' ' + xrRowText(row, "JMENO_1"),
                        40)
        .trimmed();
}

// An unreadable record and one without a finding give the same empty text, so a caller cannot tell
// a failure from an empty finding here.
QString XrayRegisterFinding(Database& db, qint64 number) {
    const auto rows =
        db.select(Sql(QStringLiteral("SELECT nalez FROM skiagrafie WHERE id = :id")).bind("id", number));
    if (!rows || rows->isEmpty())
        return {};
    return rows->first().value(QStringLiteral("nalez")).toString();
}

// A read-only user gets the same empty result as a failed statement, before anything is read. A
// result of 0 is different: the work ran and no record matched.
std::optional<int> FillXrayDiagnoses(Session& session, XrayDiagnosisFill which) {
    if (session.ReadOnlyUser)
        return std::nullopt;
    // The names are bound, so a name with quotes is written as it is; a null diagnosis is empty.
    const QString selection =
        which == XrayDiagnosisFill::Missing
            ? QStringLiteral(
                  "SELECT skiagrafie.id, pripady.nazev FROM skiagrafie JOIN pripady ON pripady.id = "
                  "skiagrafie.pripad WHERE skiagrafie.pripad > 0 AND COALESCE(skiagrafie.dg, '') = ''")
            : QStringLiteral(
                  "SELECT skiagrafie.id, pripady.nazev FROM skiagrafie JOIN pripady ON pripady.id = "
                  "skiagrafie.pripad WHERE skiagrafie.pripad > 0 AND COALESCE(skiagrafie.dg, '') <> "
                  "COALESCE(pripady.nazev, '')");
    int changed = 0;
    // The lambda's result decides the outcome: false from the read or from one of the updates ends
    // the work as failed, true lets it be kept. Reading the rows inside the same transaction keeps
    // the selection and the updates together.
    const bool ok = session.db.transaction([&] {
        const auto rows = session.db.select(Sql(selection));
        if (!rows)
            return false;
        for (const Row& r : *rows) {
            const QString name = TruncateText(r.value(QStringLiteral("nazev")).toString(), 30);
            if (!session.db.execute(Sql(QStringLiteral("UPDATE skiagrafie SET dg = :dg WHERE id = :id"))
                                        .bind("dg", name)
                                        .bind("id", r.value(QStringLiteral("id")))))
                return false;
            ++changed;
        }
        return true;
    });
    // The counter may already be above 0 when a later update fails; it is dropped here, because
    // those earlier updates are not kept.
    if (!ok)
        return std::nullopt;
    return changed;
}

// ---- The book of a period -------------------------------------------------------------------

std::optional<Rows> ReadXrayBookPeriod(Session& session, const QDate& from, const QDate& to) {
    // Every record of the period, with empty names where its owner, patient or user is gone.
    return session.db.select(
        Sql(QStringLiteral(
                "SELECT skiagrafie.id, skiagrafie.datum, skiagrafie.dg, skiagrafie.krajina, skiagrafie.nalez,"
                " skiagrafie.pocet, skiagrafie.druhRTG, skiagrafie.rozmer, skiagrafie.clona, skiagrafie.kv,"
                " skiagrafie.mas, skiagrafie.ma, skiagrafie.ohnisko, skiagrafie.folie, skiagrafie.pritomni,"
                " majitel.prijmeni, majitel.jmeno AS JMENO_M, majitel.titul, majitel.obec, pacient.druh,"
                " pacient.rasa, pacient.jmeno AS JMENO_P, users.jmeno AS JMENO_U"
                " FROM skiagrafie LEFT JOIN majitel ON majitel.id = skiagrafie.majitel"
                " LEFT JOIN pacient ON pacient.id = skiagrafie.pacient"
                " LEFT JOIN users ON users.id = skiagrafie.provedl"
                " WHERE skiagrafie.datum >= :od AND skiagrafie.datum < :do ORDER BY skiagrafie.id"))
            .bind("od", from)
            .bind("do", to.addDays(1)));
}

namespace {

// JMENO_M is an alias of the period query, needed because the owner, the patient and the user each
// have a column jmeno. Unlike the list's text, this one is neither cut nor trimmed, so a missing
// title leaves a trailing blank.
QString xrPeriodOwner(const Row& r) {
    return r.value(QStringLiteral("prijmeni")).toString() + u' ' +
           r.value(QStringLiteral("JMENO_M")).toString() + u' ' + r.value(QStringLiteral("titul")).toString();
}

QString xrPeriodPatient(const Row& r) {
    return r.value(QStringLiteral("druh")).toString() + u' ' + r.value(QStringLiteral("rasa")).toString() +
           u' ' + r.value(QStringLiteral("JMENO_P")).toString();
}

}  // namespace

// Columns are addressed by number from 0 to 17, and the widths, the headers and the cells of a row
// rely on the same numbering. Inserting a column means shifting it in the three places, along with
// the right-aligned numbers. With no rows the sheet still gets its title, practice and header.
void FillXrayBookSheet(const Session& session, SpreadsheetWriter& sheet, const QDate& from, const QDate& to,
                       const Rows& rows) {
    sheet.setReportPage(false);
    static const double widths[18] = {8, 8, 20, 20, 15, 15, 20, 9, 10, 10, 10, 6, 6, 6, 10, 10, 20, 20};
    for (int c = 0; c < 18; ++c) {
        sheet.setColumnWidth(c, widths[c]);
        sheet.setColumnNumberFormat(c, QStringLiteral("General"));
    }
    const QString day = QStringLiteral("dd.MM.yyyy");
    sheet.writeText(
        0, 0, tr("KNIHA RTG ZA OBDOBÍ ") + from.toString(day) + QStringLiteral(" - ") + to.toString(day),
        {.fontSize = 9, .bold = true});
    const tuser& u = session.CurrentUser;
    sheet.writeText(1, 0,
                    u.PracticeName + QStringLiteral(", ") + u.PracticeStreet + QStringLiteral(", ") +
                        u.PracticeStreet2 + u' ' + u.PracticeTown,
                    {.fontSize = 9, .bold = true});
    // The parameter captions are asked for as 1, 2 and 3 and land in columns 11, 12 and 13, above
    // the values of kv, mas and ma.
    const QStringList headers = {tr("číslo"),
                                 tr("datum"),
                                 tr("majitel"),
                                 tr("pacient"),
                                 tr("diagnóza"),
                                 tr("krajina"),
                                 tr("nález"),
                                 tr("počet snímků"),
                                 tr("druh RTG"),
                                 tr("rozměr filmu"),
                                 tr("clona"),
                                 XrayParameterCaption(session, 1),
                                 XrayParameterCaption(session, 2),
                                 XrayParameterCaption(session, 3),
                                 tr("Ohnis. vzdálenost"),
                                 tr("typ folie"),
                                 tr("přítomni"),
                                 tr("provedl")};
    for (int c = 0; c < headers.size(); ++c) {
        // These are the columns written with writeNumber below, so their headers stand at the
        // right over the figures. Column 14 holds a number too but is written as text, so its
        // header keeps the general alignment.
        const bool right = c == 7 || c == 11 || c == 12 || c == 13;
        sheet.writeText(2, c, headers[c],
                        {.align = right ? SheetAlign::Right : SheetAlign::General, .bottomBorder = true});
    }
    int line = 3;
    for (const Row& r : rows) {
        QString finding = r.value(QStringLiteral("nalez")).toString();
        // A finding of 255 characters stays whole; one of 256 or more is cut to its first 255.
        if (finding.size() >= 256)
            finding.truncate(255);
        // The seven texts fill columns 0 to 6 in this order. The picture number and the date go in
        // as text, so the day keeps the form dd.MM.yyyy and a null date leaves an empty cell.
        const QStringList texts = {r.value(QStringLiteral("id")).toString(),
                                   r.value(QStringLiteral("datum")).toDate().toString(day),
                                   xrPeriodOwner(r),
                                   xrPeriodPatient(r),
                                   r.value(QStringLiteral("dg")).toString(),
                                   r.value(QStringLiteral("krajina")).toString(),
                                   finding};
        for (int c = 0; c < texts.size(); ++c)
            sheet.writeText(line, c, texts[c]);
        // A null count becomes 0 in the sheet, as do null values of the three parameters below.
        sheet.writeNumber(line, 7, r.value(QStringLiteral("pocet")).toInt());
        sheet.writeText(line, 8, r.value(QStringLiteral("druhRTG")).toString());
        sheet.writeText(line, 9, r.value(QStringLiteral("rozmer")).toString());
        sheet.writeText(line, 10, r.value(QStringLiteral("clona")).toString());
        sheet.writeNumber(line, 11, r.value(QStringLiteral("kv")).toDouble());
        sheet.writeNumber(line, 12, r.value(QStringLiteral("mas")).toDouble());
        sheet.writeNumber(line, 13, r.value(QStringLiteral("ma")).toDouble());
        sheet.writeText(line, 14, QString::number(r.value(QStringLiteral("ohnisko")).toDouble()));
        sheet.writeText(line, 15, r.value(QStringLiteral("folie")).toString());
        sheet.writeText(line, 16, r.value(QStringLiteral("pritomni")).toString());
        sheet.writeText(line, 17, r.value(QStringLiteral("JMENO_U")).toString());
        ++line;
    }
}

// The busy state covers the read alone and is switched off before the result is checked, so a
// failed read does not leave it on. The output file is set up after the records have been read.
// False stands for either failure, that of the read or that of finishing the file.
bool ExportXrayBook(Session& session, const QDate& from, const QDate& to) {
    session.ui.setBusy(true);
    const auto rows = ReadXrayBookPeriod(session, from, to);
    session.ui.setBusy(false);
    if (!rows)
        return false;
    SpreadsheetReportFile file(session);
    FillXrayBookSheet(session, file.sheet(), from, to, *rows);
    return file.finish();
}

}  // namespace karmo
