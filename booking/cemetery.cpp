/*
 * Reads, checks and writes graves in the table hrbitov, and exports them as a spreadsheet. A save
 * runs from CheckGrave through GraveTaken and ReadGraveCopies to WriteGrave, and stops at the
 * first step that refuses or fails. Two kinds of bad outcome are kept apart on the way: an empty
 * optional means that a statement failed, while a GraveProblem is something the user can correct.
 * The list functions share one set of field names, so the aliases in CemeteryPaging must match
 * what the row readers ask for.
 */
#include "booking/cemetery.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/output/document_template.h"
#include "core/output/output_files.h"
#include "core/output/spreadsheet_writer.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// QSqlRecord finds a field without regard to case, so "HROB" matches the column hrob. A NULL value
// comes back as an empty text.
QString cemeteryField(const QSqlRecord& row, const char* field) {
    return row.value(QLatin1String(field)).toString();
}

// The table's value of a text field: an empty text is stored as such, never as NULL (a section
// left empty is still one section for the uniqueness of its graves).
QVariant cemeteryText(const QString& text) {
    // Only a null QString needs replacing, because Qt binds it as NULL; an empty one that is not
    // null is already stored as an empty text.
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

}  // namespace

ListPaging CemeteryPaging() {
    // The joined columns whose names also occur in hrbitov or in the other joined table get
    // aliases (mid, mjmeno, pdruh, pjmeno), since the row readers look fields up by name alone.
    // The LEFT JOINs keep a grave in the list when its owner or animal no longer exists.
    return {.columns = QStringLiteral(
                "hrbitov.id, hrbitov.hrob, hrbitov.oddil, hrbitov.druh, hrbitov.pocet, hrbitov.jmeno, "
                "hrbitov.klient, hrbitov.tel, hrbitov.majitel, hrbitov.pacient, hrbitov.pohrbenod, "
                "hrbitov.pohrbendo, hrbitov.ucet, hrbitov.cena, hrbitov.pozn, majitel.id AS mid, "
                "majitel.prijmeni, majitel.jmeno AS mjmeno, majitel.stat, majitel.tel1, majitel.tel2, "
                "pacient.id AS pid, pacient.druh AS pdruh, pacient.rasa AS prasa, pacient.jmeno AS pjmeno"),
            .from = QStringLiteral("hrbitov LEFT JOIN majitel ON majitel.id = hrbitov.majitel "
                                   "LEFT JOIN pacient ON pacient.id = hrbitov.pacient"),
            .id = QStringLiteral("hrbitov.id")};
}

QStringList CemeteryInitialOrder() {
    return CemeterySortOrder(QStringLiteral("ODDIL"));
}

QStringList CemeterySortOrder(const QString& field) {
    static const QHash<QString, QStringList> orders = {
        {QStringLiteral("ODDIL"), {QStringLiteral("hrbitov.oddil"), QStringLiteral("hrbitov.hrob")}},
        {QStringLiteral("HROB"), {QStringLiteral("hrbitov.hrob")}},
        {QStringLiteral("DRUH"), {QStringLiteral("hrbitov.druh")}},
        {QStringLiteral("POCET"), {QStringLiteral("hrbitov.pocet")}},
        {QStringLiteral("JMENO"), {QStringLiteral("hrbitov.jmeno")}},
        {QStringLiteral("KLIENT"), {QStringLiteral("hrbitov.klient")}},
        {QStringLiteral("TEL"), {QStringLiteral("hrbitov.tel")}},
        {QStringLiteral("POHRBENOD"), {QStringLiteral("hrbitov.pohrbenod")}},
        {QStringLiteral("POHRBENDO"), {QStringLiteral("hrbitov.pohrbendo")}},
        {QStringLiteral("CENA"), {QStringLiteral("hrbitov.cena")}},
        {QStringLiteral("UCET"), {QStringLiteral("hrbitov.ucet")}},
        {QStringLiteral("POZN"), {QStringLiteral("hrbitov.pozn")}},
    };
    const auto found = orders.constFind(field.toUpper());
    // An unknown field gives an empty list before the id is added, so a caller can tell it from a
    // sortable column.
    if (found == orders.constEnd())
        return {};
    // The id settles the order of rows with equal values, so that reading by windows has a
    // definite sequence. "oddil" becomes hrbitov.oddil, hrbitov.hrob, hrbitov.id.
    return *found + QStringList{QStringLiteral("hrbitov.id")};
}

QString CemeteryOwnerText(const QSqlRecord& row) {
    // The grave may still carry an owner's number when the join found no such owner; MID is NULL
    // then, and the text stays empty instead of becoming a row of commas.
    if (row.value(QStringLiteral("MAJITEL")).toInt() <= 0 || row.value(QStringLiteral("MID")).isNull())
        return {};
    return cemeteryField(row, "PRIJMENI") + u' ' + cemeteryField(row, "MJMENO") + QStringLiteral(", ") +
           cemeteryField(row, "STAT") + QStringLiteral(", ") + cemeteryField(row, "TEL1") + QStringLiteral(", ") +
           cemeteryField(row, "TEL2");
}

QString CemeteryAnimalText(const QSqlRecord& row) {
    // As with the owner, PID tells whether the join found the animal that the grave refers to.
    if (row.value(QStringLiteral("PACIENT")).toInt() <= 0 || row.value(QStringLiteral("PID")).isNull())
        return {};
    return cemeteryField(row, "PDRUH") + QStringLiteral(", ") + cemeteryField(row, "PRASA") +
           QStringLiteral(", ") + cemeteryField(row, "PJMENO");
}

// NULL columns need no special case: numbers become 0, texts empty and dates invalid. An ownerId
// or patientId of 0 is later refused by CheckGrave, so such a grave needs an animal chosen before
// it can be saved again.
booking::GraveRow GraveRowOf(const QSqlRecord& row) {
    booking::GraveRow g;
    g.id = row.value(QStringLiteral("ID")).toInt();
    g.grave = cemeteryField(row, "HROB");
    g.section = cemeteryField(row, "ODDIL");
    g.count = row.value(QStringLiteral("POCET")).toInt();
    g.ownerId = row.value(QStringLiteral("MAJITEL")).toInt();
    g.patientId = row.value(QStringLiteral("PACIENT")).toInt();
    g.owner = CemeteryOwnerText(row);
    g.animal = CemeteryAnimalText(row);
    g.buried = row.value(QStringLiteral("POHRBENOD")).toDate();
    g.paidUntil = row.value(QStringLiteral("POHRBENDO")).toDate();
    g.price = row.value(QStringLiteral("CENA")).toDouble();
    g.account = cemeteryField(row, "UCET");
    g.note = cemeteryField(row, "POZN");
    return g;
}

QDate GravePaidUntil(const QDate& buried) {
    // 15.03.2024 gives 15.03.2028. Four years on is the same month, so only 29 February can be
    // shortened: 29.02.2096 gives 28.02.2100. An invalid date stays invalid.
    return buried.addMonths(48);
}

GraveProblem CheckGrave(const GraveEntry& e) {
    if (e.grave.isEmpty())
        return GraveProblem::NoGrave;
    // Both numbers are required, because the save looks up the owner and the animal separately to
    // make the copies.
    if (e.ownerId == 0 || e.patientId == 0)
        return GraveProblem::NoAnimal;
    if (!DateFromText(e.buried).isValid())
        return GraveProblem::Buried;
    if (!DateFromText(e.paidUntil).isValid())
        return GraveProblem::PaidUntil;
    return GraveProblem::None;
}

QString GraveProblemText(GraveProblem problem) {
    switch (problem) {
        case GraveProblem::NoGrave:
            return tr("Zadejte název hrobu!");
        case GraveProblem::NoAnimal:
            return tr("Vyberte zvíře z kartotéky!");
        case GraveProblem::Buried:
        // Both dates share one message; they are separate problems so that the dialog can put the
        // focus in the right field.
        case GraveProblem::PaidUntil:
            return tr("Nesprávný formát data (dd.mm.yyyy)");
        case GraveProblem::Taken:
            return tr("Tento název hrobu a oddílu již existuje. Použijte jiný!");
        case GraveProblem::None:
            break;
    }
    return {};
}

std::optional<bool> GraveTaken(Database& db, const QString& grave, const QString& section, int id) {
    // The texts are bound through cemeteryText, as in the write: a NULL section would equal
    // nothing in SQL, and a duplicate in the empty section would go unnoticed. The id condition
    // lets a grave keep its own name when it is edited; for a new grave it is 0.
    const auto row = db.selectFirst(Sql("SELECT id FROM hrbitov WHERE hrob = :hrob AND oddil = :oddil AND id <> :id")
                                        .bind("hrob", cemeteryText(grave))
                                        .bind("oddil", cemeteryText(section))
                                        .bind("id", id));
    if (!row)
        return std::nullopt;
    // The outer optional was the success of the statement; the inner one tells whether a row was
    // found.
    return row->has_value();
}

std::optional<GraveCopies> ReadGraveCopies(Database& db, int ownerId, int patientId) {
    GraveCopies copies;
    const auto animal = db.selectFirst(Sql("SELECT druh, jmeno FROM pacient WHERE id = :id").bind("id", patientId));
    if (!animal)
        return std::nullopt;
    // A missing animal is not a failure: its texts stay null, and cemeteryText turns them into
    // empty ones when they are written.
    if (*animal) {
        copies.species = (*animal)->value(QStringLiteral("druh")).toString();
        copies.name = (*animal)->value(QStringLiteral("jmeno")).toString();
    }
    const auto owner =
        db.selectFirst(Sql("SELECT prijmeni, jmeno, tel1, tel2 FROM majitel WHERE id = :id").bind("id", ownerId));
    if (!owner)
        return std::nullopt;
    if (*owner) {
        const Row& o = **owner;
        copies.client = o.value(QStringLiteral("prijmeni")).toString() + u' ' + o.value(QStringLiteral("jmeno")).toString();
        copies.phones = o.value(QStringLiteral("tel1")).toString() + QStringLiteral(", ") +
                        o.value(QStringLiteral("tel2")).toString();
    }
    return copies;
}

std::optional<GraveSave> SaveGrave(Database& db, int id, const GraveEntry& e) {
    // The checks without a database come first, so an incomplete entry costs no statement. The id
    // passed in is returned with a problem, so a refused new grave still has id 0.
    if (const GraveProblem problem = CheckGrave(e); problem != GraveProblem::None)
        return GraveSave{id, problem};
    const auto taken = GraveTaken(db, e.grave, e.section, id);
    if (!taken)
        return std::nullopt;
    if (*taken)
        return GraveSave{id, GraveProblem::Taken};
    const auto copies = ReadGraveCopies(db, e.ownerId, e.patientId);
    if (!copies)
        return std::nullopt;
    // Only here is something written; the steps before it just read, so leaving early needs
    // nothing undone.
    return WriteGrave(db, id, e, *copies);
}

// Does not repeat CheckGrave, so a direct caller must pass an entry with valid dates. The column
// and placeholder names are the same in both statements, which lets one chain of binds serve the
// insert and the update; a new column has to be added to both texts and to the chain.
std::optional<GraveSave> WriteGrave(Database& db, int id, const GraveEntry& e, const GraveCopies& copies) {
    Sql sql(id == 0 ? QStringLiteral("INSERT INTO hrbitov (hrob, oddil, druh, pocet, jmeno, klient, tel, majitel, "
                                     "pacient, pohrbenod, pohrbendo, ucet, cena, pozn) VALUES (:hrob, :oddil, :druh, "
                                     ":pocet, :jmeno, :klient, :tel, :majitel, :pacient, :pohrbenod, :pohrbendo, "
                                     ":ucet, :cena, :pozn) RETURNING id")
                    : QStringLiteral("UPDATE hrbitov SET hrob = :hrob, oddil = :oddil, druh = :druh, pocet = :pocet, "
                                     "jmeno = :jmeno, klient = :klient, tel = :tel, majitel = :majitel, "
                                     "pacient = :pacient, pohrbenod = :pohrbenod, pohrbendo = :pohrbendo, "
                                     "ucet = :ucet, cena = :cena, pozn = :pozn WHERE id = :id"));
    sql.bind("hrob", cemeteryText(e.grave))
        .bind("oddil", cemeteryText(e.section))
        .bind("druh", cemeteryText(copies.species))
        .bind("pocet", e.count)
        .bind("jmeno", cemeteryText(copies.name))
        .bind("klient", cemeteryText(copies.client))
        .bind("tel", cemeteryText(copies.phones))
        .bind("majitel", e.ownerId)
        .bind("pacient", e.patientId)
        .bind("pohrbenod", DateFromText(e.buried))
        .bind("pohrbendo", DateFromText(e.paidUntil))
        .bind("ucet", cemeteryText(e.account))
        .bind("cena", e.price)
        .bind("pozn", cemeteryText(e.note));
    // Another workstation may have taken the name since the check: the unique index refuses it.
    const Database::Expecting duplicate(db, SqlFailure::DuplicateKey);
    // The guard above lives until the function returns, so it covers the insert as well as the
    // update.
    if (id == 0) {
        const auto newId = db.insertReturningId(sql);
        if (!newId) {
            // A duplicate becomes the same answer as the earlier check gives, so the caller
            // handles both in one way; another failure ends as an empty result.
            if (db.lastFailure() == SqlFailure::DuplicateKey)
                return GraveSave{0, GraveProblem::Taken};
            return std::nullopt;
        }
        return GraveSave{int(*newId), GraveProblem::None};
    }
    // Bound only now because the insert has no :id placeholder.
    sql.bind("id", id);
    if (!db.execute(sql)) {
        if (db.lastFailure() == SqlFailure::DuplicateKey)
            return GraveSave{id, GraveProblem::Taken};
        return std::nullopt;
    }
    return GraveSave{id, GraveProblem::None};
}

bool ExportCemeterySpreadsheet(Session& session, const Sql& rows) {
    session.ui.setBusy(true);
    const auto read = session.db.select(rows);
    // The busy state ends before the result is examined, so a failed read does not leave it on.
    session.ui.setBusy(false);
    if (!read)
        return false;
    // Created only after the rows are read, so that a failed statement returns before there is a
    // file.
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setColumnFont(0, 20, QStringLiteral("Arial"), 8);
    // Widths and titles both have twelve entries and share the column numbers used for the rows
    // below; a new column must be added in each place.
    const double widths[] = {10, 10, 10, 15, 25, 20, 8, 8, 5, 8, 10, 10};
    for (int c = 0; c < int(std::size(widths)); ++c)
        sheet.setColumnWidth(c, widths[c]);
    sheet.writeText(0, 0, tr("Obsazení hřbitova"), {.fontSize = 9});
    // The macro only marks the texts for translation; tr translates them when the sheet is
    // written, in the language then in use.
    const char* const titles[] = {
        QT_TRANSLATE_NOOP("karmo", "Hrob"),     QT_TRANSLATE_NOOP("karmo", "Oddíl"),
        QT_TRANSLATE_NOOP("karmo", "Druh"),     QT_TRANSLATE_NOOP("karmo", "Jméno"),
        QT_TRANSLATE_NOOP("karmo", "Majitel"),  QT_TRANSLATE_NOOP("karmo", "Telefon"),
        QT_TRANSLATE_NOOP("karmo", "Pohřbeno"), QT_TRANSLATE_NOOP("karmo", "Zapl.do"),
        QT_TRANSLATE_NOOP("karmo", "Počet"),    QT_TRANSLATE_NOOP("karmo", "Cena"),
        QT_TRANSLATE_NOOP("karmo", "Učet"),     QT_TRANSLATE_NOOP("karmo", "Poznámka")};
    for (int c = 0; c < int(std::size(titles)); ++c)
        sheet.writeText(1, c, tr(titles[c]), {.topBorder = true, .bottomBorder = true});
    // Row 0 holds the heading and row 1 the titles, so the graves start at row 2.
    int line = 2;
    for (const Row& r : *read) {
        // These eight texts fill columns 0 to 7. The species, name, client and phone are the
        // grave's own copies, not the joined owner and animal, so the sheet shows them as they
        // were at the last save.
        const QString texts[] = {cemeteryField(r, "HROB"),   cemeteryField(r, "ODDIL"),  cemeteryField(r, "DRUH"),
                                 cemeteryField(r, "JMENO"),  cemeteryField(r, "KLIENT"), cemeteryField(r, "TEL"),
                                 r.value(QStringLiteral("POHRBENOD")).toDate().toString(QStringLiteral("dd.MM.yyyy")),
                                 r.value(QStringLiteral("POHRBENDO")).toDate().toString(QStringLiteral("dd.MM.yyyy"))};
        for (int c = 0; c < int(std::size(texts)); ++c) {
            // An absent date formats to an empty text, so its cell is left unwritten like that of
            // any other empty field.
            if (!texts[c].isEmpty())
                sheet.writeText(line, c, texts[c]);
        }
        // Count and price are written even when they are 0, unlike the texts; a NULL appears as 0
        // too.
        sheet.writeNumber(line, 8, r.value(QStringLiteral("POCET")).toInt(), {.numberFormat = QStringLiteral("0")});
        sheet.writeNumber(line, 9, r.value(QStringLiteral("CENA")).toDouble());
        if (!cemeteryField(r, "UCET").isEmpty())
            sheet.writeText(line, 10, cemeteryField(r, "UCET"));
        if (!cemeteryField(r, "POZN").isEmpty())
            sheet.writeText(line, 11, cemeteryField(r, "POZN"));
        ++line;
    }
    return file.finish();
}

void ShowCemeteryPicture(Session& session) {
    ShowTemplatePicture(session, QStringLiteral("hrbitov.jpg"));
}

}  // namespace karmo
