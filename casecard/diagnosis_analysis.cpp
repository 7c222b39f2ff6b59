/*
 * Finds the cases opened in a period by diagnosis name or by organ systems, and turns them into
 * list rows, records, an RTF document, a drug list or a spreadsheet. A filter becomes one SQL
 * statement; the rows it returns get three computed fields, and AnalysisCaseOf then reads stored
 * and computed fields alike by name. The window works on those rows directly, while the export
 * goes through ReadAnalysisCases, so both share the same query and the same computation. A failed
 * main query travels up as nullopt, whereas a failed count or outcome leaves just that field at
 * its default.
 */
#include "casecard/diagnosis_analysis.h"

#include <QDir>
#include <QSqlField>

#include "casecard/case_card_reads.h"
#include "casecard/case_documentation.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/output/document_template.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// The columns of a case, its owner and its animal that the list reads.
const char* const kCaseColumns =
    "pripady.id, pripady.nazev, pripady.otevreno, pripady.uzavreno, pripady.organy, pripady.ident, "
    "pripady.typ, "
    "pripady.referent, pripady.majitel, pripady.pacient, majitel.prijmeni, majitel.jmeno AS mjmeno, "
    "majitel.titul, "
    "majitel.ulice, majitel.cp, majitel.psc, majitel.obec, majitel.ICO, majitel.DIC, pacient.druh, "
    "pacient.rasa, "
    "pacient.jmeno AS pjmeno, pacient.pohlavi, pacient.dt_nar, pacient.barva, pacient.rfid, "
    "pacient.tetovani, "
    "pacient.LYSS, pacient.anamneza";

// The period and the join of the list; the name or organ clause goes between.
Sql caseQuery(const QString& clause, const QDate& from, const QDate& to) {
    // Both joins are inner, so a case without a matching owner or animal row is left out. Only the
    // fixed column list and the clause are pasted into the text; typed values stay bound
    // parameters, and the caller must bind whatever its clause names.
    Sql sql(QStringLiteral(
                "SELECT %1 FROM pripady JOIN majitel ON pripady.majitel = majitel.id JOIN pacient ON "
                "pripady.pacient = pacient.id WHERE pripady.otevreno >= :od AND pripady.otevreno <= :do %2 "
                "ORDER BY pripady.id")
                .arg(QString::fromLatin1(kCaseColumns), clause));
    // The bounds cover whole days: with `to` on 31 March, a case opened that day at 15:40 is still
    // found.
    sql.bind("od", QDateTime(from, QTime(0, 0))).bind("do", EndOfDay(to));
    return sql;
}

Sql filteredQuery(const AnalysisFilter& f, const QDate& from, const QDate& to) {
    if (f.kind == AnalysisFilter::Kind::Organs) {
        // All bits of the mask must be set, and further bits do no harm: mask 5 accepts organs 7
        // (7 & 5 = 5) but not 4 (4 & 5 = 4). A mask of 0 accepts any case whose organs are not
        // null. The mask is bound twice because the clause has two placeholders.
        Sql sql = caseQuery(QStringLiteral("AND BIN_AND(pripady.organy, :mask) = :whole"), from, to);
        sql.bind("mask", f.organMask).bind("whole", f.organMask);
        return sql;
    }
    // An exact name, or the names that begin with the text: a typed "%" or "_" is no wildcard.
    Sql sql = caseQuery(f.exact ? QStringLiteral("AND pripady.nazev = :name")
                                : QStringLiteral("AND pripady.nazev STARTING WITH :name"),
                        from, to);
    sql.bind("name", f.name);
    return sql;
}

// Fields the list computes for each case, added to its row.
const char* const kTreatmentDaysField = "dny_lecby";
const char* const kVisitsField = "navstev";
const char* const kOutcomeField = "zhodnoceni";

// The field is appended first, because setting a value by name needs a field of that name. The
// names must differ from the selected columns, or the value would land in the earlier field.
void addField(Row& row, const char* name, const QVariant& value) {
    row.append(QSqlField(QString::fromLatin1(name), value.metaType()));
    row.setValue(QString::fromLatin1(name), value);
}

// The row with the days of treatment, the number of visits and the outcome of the latest visit.
void addComputedFields(Session& s, Row& r) {
    const int id = r.value("id").toInt();
    // The closing date is stored as text, so it is trimmed and left for TreatmentDays to read;
    // today's date comes from the session's clock.
    addField(r, kTreatmentDaysField,
             TreatmentDays(r.value("otevreno").toDateTime(), r.value("uzavreno").toString().trimmed(),
                           s.clock.today()));
    int visits = 0;
    QString outcome;
    // The counts are a help to the eye: a failure leaves them empty.
    if (const auto n =
            s.db.selectFirst(Sql("SELECT COUNT(id) FROM navsteva WHERE pripad = :p").bind("p", id));
        n && n->has_value())
        visits = (*n)->value(0).toInt();
    // Two levels are checked: the outer optional is unset when the statement failed, the inner one
    // when there was no row.
    if (const auto last = s.db.selectFirst(Sql(casecard::kNewestAssessmentSql).bind("p", id));
        last && last->has_value())
        outcome = AnalysisOutcomeText((*last)->value(0).isNull() ? -1 : (*last)->value(0).toInt());
    addField(r, kVisitsField, visits);
    addField(r, kOutcomeField, outcome);
}

// Up to 12 significant digits without trailing zeros, with a decimal comma: 2.5 gives "2,5" and 3
// gives "3".
QString quantityText(double quantity) {
    return DecimalPointToComma(QString::number(quantity, 'g', 12));
}

}  // namespace

// Reads by column name, so the names here must match the query. Owner and animal both have a
// `jmeno` column, hence the aliases mjmeno and pjmeno. The last three fields exist only after
// addComputedFields; on a row without them they come out as 0 and empty.
AnalysisCase AnalysisCaseOf(const Row& r) {
    AnalysisCase c;
    c.id = r.value("id").toInt();
    c.ownerId = r.value("majitel").toInt();
    c.patientId = r.value("pacient").toInt();
    c.name = r.value("nazev").toString();
    c.opened = r.value("otevreno").toDateTime();
    // Trimmed so that a value of blanks counts as empty, which is how an open case is told.
    c.closed = r.value("uzavreno").toString().trimmed();
    c.organs = r.value("organy").toInt();
    c.ident = r.value("ident").toString();
    c.kind = r.value("typ").toString();
    c.referent = r.value("referent").toString();
    c.surname = r.value("prijmeni").toString();
    c.firstName = r.value("mjmeno").toString();
    c.title = r.value("titul").toString();
    c.street = r.value("ulice").toString();
    c.houseNo = r.value("cp").toString();
    c.postCode = r.value("psc").toString();
    c.town = r.value("obec").toString();
    c.companyId = r.value("ICO").toString();
    c.vatId = r.value("DIC").toString();
    c.species = r.value("druh").toString();
    c.breed = r.value("rasa").toString();
    c.animalName = r.value("pjmeno").toString();
    c.sex = r.value("pohlavi").toString();
    c.born = r.value("dt_nar").toDate();
    c.colour = r.value("barva").toString();
    c.rfid = r.value("rfid").toString();
    c.tattoo = r.value("tetovani").toString();
    c.rabiesTag = r.value("LYSS").toString();
    c.warning = r.value("anamneza").toString();
    c.treatmentDays = r.value(kTreatmentDaysField).toInt();
    c.visits = r.value(kVisitsField).toInt();
    c.outcome = r.value(kOutcomeField).toString();
    return c;
}

QString AnalysisCase::ownerText() const {
    QString t = surname + QLatin1Char(' ') + firstName + QLatin1Char(' ') + title;
    // Leading spaces appear when the surname is empty; without this loop such an owner would start
    // with a blank in lists and reports.
    while (t.startsWith(QLatin1Char(' ')))
        t.remove(0, 1);
    return t;
}

QString AnalysisCase::patientText() const {
    // Empty parts keep their separator, so the position of a part still tells what it is: without
    // a breed the text reads "pes, , samec, Rex".
    return QStringList{species, breed, sex, animalName}.join(QStringLiteral(", "));
}

QString AnalysisOutcomeText(int outcome) {
    // The stored code is the index into this table, so the order must not change, and the limit of
    // 10 below must follow the table's length.
    static const char* const texts[] = {"vyléčeno",  "nedoléčeno", "exitus",        "eutanasie", "uspokojivě",
                                        "infaustní", "dubiózně",   "hospitalizace", "předáno",   "uzavřeno"};
    return outcome >= 0 && outcome < 10 ? QString::fromUtf8(texts[outcome]) : QString();
}

// Works on the time between the opening moment and midnight at the start of the last day. From 1
// March 00:00 to 3 March that is 2 days, giving 3; opened at 10:00 it is about 1.58, cut to 1,
// giving 2.
int TreatmentDays(const QDateTime& opened, const QString& closed, const QDate& today) {
    const QDate closedDay = DateFromText(closed);
    const QDateTime end(closedDay.isValid() ? closedDay : today, QTime(0, 0));
    const double days = double(opened.msecsTo(end)) / 86400000.0;
    // Cutting towards zero matters for a case opened today at 10:00: the difference is about
    // -0.42, which becomes 0 and gives 1 day. Rounding down would give 0.
    return int(days) + 1;  // the whole part, towards zero
}

// Feeds the choice of names in the window. It uses the same period bounds as the case query, so a
// name on offer belongs to a case opened in that period.
QStringList AnalysisDiagnoses(Session& s, const QDate& from, const QDate& to) {
    QStringList names;
    const auto rows =
        s.db.select(Sql("SELECT DISTINCT nazev FROM pripady WHERE otevreno >= :od AND otevreno <= :do "
                        "ORDER BY nazev")
                        .bind("od", QDateTime(from, QTime(0, 0)))
                        .bind("do", EndOfDay(to)));
    if (rows)
        for (const Row& r : *rows)
            names.append(r.value(0).toString());
    return names;
}

std::optional<Rows> ReadAnalysisCaseRows(Session& s, const QDate& from, const QDate& to,
                                         const AnalysisFilter& filter) {
    auto rows = s.db.select(filteredQuery(filter, from, to));
    // The rows are changed in place, hence the non-const reference. An unset result passes through
    // unchanged, so the caller can tell a failure from a period without cases.
    if (rows)
        for (Row& r : *rows)
            addComputedFields(s, r);
    return rows;
}

std::optional<QList<AnalysisCase>> ReadAnalysisCases(Session& s, const QDate& from, const QDate& to,
                                                     const AnalysisFilter& filter) {
    const auto rows = ReadAnalysisCaseRows(s, from, to, filter);
    if (!rows)
        return std::nullopt;
    QList<AnalysisCase> list;
    for (const Row& r : *rows)
        list.append(AnalysisCaseOf(r));
    return list;
}

// Copies the case into the form that DocumentationRtf takes; the record already carries the owner
// and the animal, so neither is read again here. The session's current owner, patient and case
// play no part in filling the form.
std::optional<QByteArray> CaseDocumentationRtf(Session& s, const AnalysisCase& c) {
    DocumentationRtfForm form;
    form.title = QStringLiteral("Lékařská dokumentace k případu: ") + c.name;
    form.titleSize = 20;
    form.textSize = 20;
    form.patient.Id = c.patientId;
    form.patient.Species = c.species;
    form.patient.Breed = c.breed;
    form.patient.Name = c.animalName;
    // An unreadable or missing birth date gives an empty text. The day and month have no leading
    // zeros, as in 5.3.2020.
    form.patient.BirthDate = c.born.isValid() ? c.born.toString(QStringLiteral("d.M.yyyy")) : QString();
    form.patient.Sex = c.sex;
    form.patient.Rfid = c.rfid;
    form.patient.Colour = c.colour;
    form.patient.Tattoo = c.tattoo;
    form.patient.RabiesTag = c.rabiesTag;
    form.patient.History = c.warning;
    form.owner.Title = c.title;
    form.owner.FirstName = c.firstName;
    form.owner.Surname = c.surname;
    form.owner.Street = c.street;
    form.owner.HouseNo = c.houseNo;
    form.owner.PostCode = c.postCode;
    form.owner.Town = c.town;
    form.owner.CompanyId = c.companyId;
    form.owner.VatId = c.vatId;
    form.ofPatient = false;
    form.caseId = c.id;
    form.tabAfterPatientLabel = false;
    form.tabAfterOwnerLabel = false;
    form.spacedTagLabel = true;
    form.emptyLinesAfterHead = 2;
    form.outcomes = 10;
    form.widerWeightLabel = true;
    form.boldDrugHeading = true;
    form.labResults = true;
    form.nextVisit = false;
    form.emptyLineAfterVisit = true;
    return DocumentationRtf(s, form);
}

// Builds a fixed-width text table under three heading lines: title, owner and animal. A case
// without drugs still gives those lines and the column heads.
std::optional<QStringList> CaseDrugListLines(Session& s, const AnalysisCase& c) {
    const auto rows = s.db.select(Sql(casecard::kCaseDrugsSql).bind("p", c.id));
    if (!rows)
        return std::nullopt;
    QStringList lines = {
        QStringLiteral("Seznam aplikovaných léčiv k případu: ") + c.name, c.ownerText(), c.patientText(),
        QStringLiteral("datum      léčivo                              počet        dávkovaní"),
        QStringLiteral("----------+-----------------------------------+------------+---------->")};
    for (const Row& r : *rows)
        lines.append(r.value("datum").toDateTime().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
                     PadRight(r.value("nazev").toString(), 35, QLatin1Char(' ')) + QLatin1Char(' ') +
                     PadLeft(quantityText(r.value("pocet").toDouble()) + QLatin1Char('x') +
                                 r.value("jednotka").toString(),
                             12, QLatin1Char(' ')) +
                     QLatin1Char(' ') + r.value("davkovani").toString());
    return lines;
}

bool ExportAnalysisCases(Session& s, const QDate& from, const QDate& to, const QString& filterText,
                         bool exact, const QString& fileName) {
    // The export follows the name and the tick, whatever the list shows.
    AnalysisFilter filter;
    filter.name = filterText;
    filter.exact = exact;
    // Reads the cases afresh, so the file shows the data at the time of export. An empty result is
    // no failure: the title and the headings are still written.
    const auto cases = ReadAnalysisCases(s, from, to, filter);
    if (!cases)
        return false;
    SpreadsheetReportFile file(s, fileName);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setReportPage(true);
    // The position in this table is the sheet column. The 15 entries, the texts of a row and both
    // loops must keep the same order and length.
    const struct {
        const char* title;
        double width;
        bool whole;
    } columns[] = {{"hlavní diagnóza", 20, false},
                   {"otevřeno", 8, false},
                   {"uzavřeno", 8, false},
                   {"dny léčení", 6, true},
                   {"návštěv", 6, true},
                   {"zhodnocení", 8, false},
                   {"druh", 8, false},
                   {"plemeno", 20, false},
                   {"pohlaví", 8, false},
                   {"narozen", 8, false},
                   {"barva", 12, false},
                   {"RFID", 8, false},
                   {"ID případu", 8, false},
                   {"jméno klienta", 30, false},
                   {"adresa klienta", 30, false}};
    sheet.writeText(0, 0,
                    QStringLiteral("Seznam případů s diagnózou ") + filterText +
                        QStringLiteral(" za období ") + from.toString(QStringLiteral("dd.MM.yyyy")) +
                        QStringLiteral(" - ") + to.toString(QStringLiteral("dd.MM.yyyy")),
                    {.fontSize = 9, .bold = true});
    for (int k = 0; k < 15; ++k) {
        sheet.setColumnWidth(k, columns[k].width);
        // The whole-number format goes on columns 3 and 4, which the row loop fills with real
        // numbers, so the spreadsheet can add them up.
        if (columns[k].whole)
            sheet.setColumnNumberFormat(k, QStringLiteral("0"));
        sheet.writeText(1, k, QString::fromUtf8(columns[k].title),
                        {.align = SheetAlign::Center, .bottomBorder = true});
    }
    // Rows 0 and 1 hold the title and the headings.
    int row = 2;
    for (const AnalysisCase& c : *cases) {
        const QStringList texts = {
            c.name,
            c.opened.toString(QStringLiteral("dd.MM.yyyy")),
            c.closed,
            {},
            {},
            c.outcome,
            c.species,
            c.breed,
            c.sex,
            c.born.isValid() ? c.born.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
            c.colour,
            c.rfid,
            c.ident,
            c.surname + QLatin1Char(' ') + c.firstName + QLatin1Char(' ') + c.title,
            c.street + QLatin1Char(' ') + c.houseNo + QStringLiteral(", ") + c.postCode + QLatin1Char(' ') +
                c.town};
        for (int k = 0; k < 15; ++k)
            if (k == 3)
                sheet.writeNumber(row, k, c.treatmentDays);
            else if (k == 4)
                sheet.writeNumber(row, k, c.visits);
            else if (!texts[k].isEmpty())
                sheet.writeText(row, k, texts[k]);
        ++row;
    }
    return file.finish(ReportSavedMessage(s.paths, fileName));
}

// Each of the three records is reset before it is filled, so a field not set here cannot keep a
// value from the owner, animal or case selected before. The current visit is not touched; the
// caller has to set it.
void MakeAnalysisCaseCurrent(Session& s, const AnalysisCase& c) {
    s.CurrentOwner = {};
    s.CurrentOwner.Id = c.ownerId;
    s.CurrentOwner.Surname = c.surname;
    s.CurrentOwner.FirstName = c.firstName;
    s.CurrentOwner.Title = c.title;
    s.CurrentOwner.Street = c.street;
    s.CurrentOwner.HouseNo = c.houseNo;
    s.CurrentOwner.PostCode = c.postCode;
    s.CurrentOwner.Town = c.town;
    s.CurrentOwner.CompanyId = c.companyId;
    s.CurrentOwner.VatId = c.vatId;
    s.CurrentPatient = {};
    s.CurrentPatient.OwnerId = c.ownerId;
    s.CurrentPatient.Id = c.patientId;
    s.CurrentPatient.Species = c.species;
    s.CurrentPatient.Breed = c.breed;
    s.CurrentPatient.Name = c.animalName;
    s.CurrentPatient.Sex = c.sex;
    s.CurrentPatient.BirthDate = c.born.isValid() ? c.born.toString(QStringLiteral("d.M.yyyy")) : QString();
    s.CurrentPatient.Colour = c.colour;
    s.CurrentPatient.Rfid = c.rfid;
    s.CurrentPatient.Tattoo = c.tattoo;
    s.CurrentPatient.RabiesTag = c.rabiesTag;
    s.CurrentPatient.History = c.warning;
    s.CurrentCase = {};
    s.CurrentCase.Id = c.id;
    s.CurrentCase.Name = c.name;
    // Opening dates are padded here (05.03.2020) while the birth date above is not (5.3.2020).
    s.CurrentCase.Opened = c.opened.toString(QStringLiteral("dd.MM.yyyy"));
    s.CurrentCase.Closed = c.closed;
    s.CurrentCase.Kind = c.kind;
    s.CurrentCase.Referent = c.referent;
    s.CurrentCase.Organs = c.organs;
    s.CurrentCase.Ident = c.ident;
}

}  // namespace karmo
