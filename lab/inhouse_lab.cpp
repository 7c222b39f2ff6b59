/*
 * Stores in-house laboratory orders and turns them into result tabs and printed sheets. An order
 * is three bit masks: ticked boxes become bits, the bits are saved both in the request row of
 * zadanky and in a sheet row of JOPLAB01 or JOPLAB02, and the static tables below map bits to
 * result rows and value columns. Reading a sheet uses the same mapping to mark rows and pick
 * values, and results appear only once the sheet has a release date. Box lists, tables, column
 * counts and unit order must therefore be changed together.
 */
#include "lab/inhouse_lab.h"

#include <QCoreApplication>
#include <QLocale>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/grid/rows_model.h"

namespace karmo {

namespace {

// The context must match the one in the QT_TRANSLATE_NOOP marks below, or the lookup finds no
// translation and gives back the source text.
QString labText(const char* text) {
    return QCoreApplication::translate("karmo::InhouseLab", text);
}

const char* sheetTable(InhouseSheet sheet) {
    return sheet == InhouseSheet::Biochemistry ? "JOPLAB01" : "JOPLAB02";
}

QString columnName(int column) {
    return QStringLiteral("h%1").arg(column, 2, 10, QLatin1Char('0'));
}

// Builds the box names for one letter. The running number goes on across the masks while the bit
// starts again at 0: with 20 boxes in mask 0, B20 is bit 19 of mask 0 and B21 is bit 0 of mask 1.
QList<TestBox> boxes(QChar letter, const QList<std::pair<int, int>>& masksAndCounts) {
    QList<TestBox> list;
    int n = 1;
    for (const auto& [mask, count] : masksAndCounts)
        for (int bit = 0; bit < count; ++bit, ++n)
            list.append({QStringLiteral("%1%2").arg(letter).arg(n, 2, 10, QLatin1Char('0')), mask, bit});
    return list;
}

// One row of the result tables as the sheets define it.
struct RowDefinition {
    const char* name;
    // Index into SheetMasks, 0 to 2; together with bit it names the box that orders this row.
    // Several rows may share one box.
    int mask;
    int bit;
    // Number of the h column with the value; 0 when the row has none, as with Mikrohematokrit,
    // which fills only column2.
    int column;
    int column2;
};
struct TableDefinition {
    const char* heading;
    // Key of the table's rows in JOPLABH, where radek is the 1-based position in rows, so entries
    // must not be reordered here alone.
    int tabulka;
    bool twoValues;
    QList<RowDefinition> rows;
};

// The columns run from 1 to 41 without a gap, as SheetValueCount and the pairing of units on the
// stored print expect. Sodík, Draslík and Chloridy share bit 0 of mask 1, so one box orders all
// three. Texts stay untranslated here, because the list is built once; EmptyResultSheet translates
// them each time.
const QList<TableDefinition>& biochemistryTables() {
    static const QList<TableDefinition> tables = {
        {QT_TRANSLATE_NOOP("karmo::InhouseLab", "Krevní sérum/plazna/moč"),
         1,
         false,
         {{"Celková bílkovina (TP)", 0, 0, 1, 0},
          {"Albumin (ALB)", 0, 1, 2, 0},
          {"Celkový bilirubin (TBIL)", 0, 2, 3, 0},
          {"Kreatinin (CREAT)", 0, 3, 4, 0},
          {"Glukóza (GLU)", 0, 4, 5, 0},
          {"Kyselina močová (UAC)", 0, 5, 6, 0},
          {"Urea", 0, 6, 7, 0},
          {"Alkalická fosfatáza (ALP)", 0, 7, 8, 0},
          {"Alaninaminotransferáza (ALT)", 0, 8, 9, 0},
          {"Amyláza (AMYL)", 0, 9, 10, 0},
          {"Aspartátaminotransferáza (AST)", 0, 10, 11, 0},
          {"Kreatinkináza (CK)", 0, 11, 12, 0},
          {"Gama-glutamyltransferáza (GGT)", 0, 12, 13, 0},
          {"Laktátdehydrogenáza (LDH)", 0, 13, 14, 0},
          {"Cholesterol (CHOL)", 0, 14, 15, 0},
          {"Triacylglyceroly (TAG)", 0, 15, 16, 0},
          {"Vápník", 0, 16, 17, 0},
          {"Hořčík", 0, 17, 18, 0},
          {"Anorganický fosfor (PHOS)", 0, 18, 19, 0},
          {"Lipáza (LIPA)", 0, 19, 20, 0},
          {"Sodík", 1, 0, 21, 0},
          {"Draslík", 1, 0, 22, 0},
          {"Chloridy", 1, 0, 23, 0},
          {"Žlučové kyseliny", 1, 1, 24, 0}}},
        {QT_TRANSLATE_NOOP("karmo::InhouseLab", "Krevní sérum (Imunoanalýza)"),
         2,
         false,
         {{"Thyrotropin (TSH Canine)", 1, 2, 25, 0},
          {"Thyroxin (T4 Canine)", 1, 3, 26, 0},
          {"Kortizol", 1, 4, 27, 0},
          {"Progesteron", 1, 5, 28, 0}}},
        {QT_TRANSLATE_NOOP("karmo::InhouseLab", "Anaerobní plná krev"),
         3,
         false,
         {{"pH", 1, 6, 29, 0},
          {"pCO2", 1, 7, 30, 0},
          {"pO2", 1, 8, 31, 0},
          {"Celkový CO2 (TCO2)", 1, 9, 32, 0},
          {"Bikarbonát (HCO3)", 1, 10, 33, 0},
          {"Base Excess (BEb)", 1, 11, 34, 0}}},
        {QT_TRANSLATE_NOOP("karmo::InhouseLab", "Ostatní biologické tekutiny"),
         4,
         false,
         {{"Celková bílkovina (TP)", 1, 12, 35, 0},
          {"Celkový bilirubin (TBIL)", 1, 13, 36, 0},
          {"Glukóza (GLU)", 1, 14, 37, 0},
          {"Kreatinkináza (CK)", 1, 15, 38, 0},
          {"Gama-glutamyltransferáza (GGT)", 1, 16, 39, 0},
          {"Laktátdehydrogenáza (LDH)", 1, 17, 40, 0},
          {"Chloridy", 1, 18, 41, 0}}},
    };
    return tables;
}

// Bit 15 of mask 2 has no row: it orders the morphology text, which is kept outside the tables.
// The rows from tyčky to Prekurzory hold percentages in columns 9 to 15 and the values with units
// in 16 to 22, and the two osmotic resistance rows share bit 22.
const QList<TableDefinition>& haematologyTables() {
    static const QList<TableDefinition> tables = {
        {QT_TRANSLATE_NOOP("karmo::InhouseLab", "Krevní obraz"),
         11,
         false,
         {{"Leukocyty (Leu)", 2, 0, 1, 0},
          {"Erytrocyty (Ery)", 2, 1, 2, 0},
          {"Hemoglobin (Hb)", 2, 2, 3, 0},
          {"Hematokrit (Ht)", 2, 3, 4, 0},
          {"Střední objem erytrocytu (MCV)", 2, 4, 5, 0},
          {"Hemoglobin erytrocytu (MCH)", 2, 5, 6, 0},
          {"Stř.konc.hemoglob.ery. (MCHC)", 2, 6, 7, 0},
          {"Trombocyty (Trombo)", 2, 7, 8, 0}}},
        {QT_TRANSLATE_NOOP("karmo::InhouseLab", "Diferenciální rozpočet leukocytů"),
         12,
         true,
         {{"- tyčky", 2, 8, 9, 16},
          {"- segmenty", 2, 9, 10, 17},
          {"- lymfocyty", 2, 10, 11, 18},
          {"- monocyty", 2, 11, 12, 19},
          {"- eozinofily", 2, 12, 13, 20},
          {"- bazofily", 2, 13, 14, 21},
          {"Prekurzory", 2, 14, 15, 22}}},
        {QT_TRANSLATE_NOOP("karmo::InhouseLab", "Další vyšetření"),
         13,
         true,
         {{"Retikulocyty (Retikul)", 2, 16, 23, 24}, {"Mikrohematokrit", 2, 17, 0, 25}}},
        {QT_TRANSLATE_NOOP("karmo::InhouseLab", "Hemostazeologie"),
         14,
         false,
         {{"Trombinový čas (TT)", 2, 18, 26, 0},
          {"Fibrinogen", 2, 19, 27, 0},
          {"Protrombinový čas (PT)", 2, 20, 28, 0},
          {"Akt.parc.tromboplast.čas (APTT)", 2, 21, 29, 0}}},
        {QT_TRANSLATE_NOOP("karmo::InhouseLab", "Osmotická rezistence erytrocytů"),
         15,
         false,
         {{"min.", 2, 22, 30, 0}, {"max.", 2, 22, 31, 0}}},
        {QT_TRANSLATE_NOOP("karmo::InhouseLab", "Ostatní biologické tekutiny"),
         16,
         false,
         {{"Erytrocyty (efuse, synovie)", 2, 23, 32, 0}, {"Leukocyty (efuse, synovie)", 2, 24, 33, 0}}},
    };
    return tables;
}

const QList<TableDefinition>& tablesOf(InhouseSheet sheet) {
    return sheet == InhouseSheet::Biochemistry ? biochemistryTables() : haematologyTables();
}

// Bit 0 is the lowest: with 5 in mask 0, bits 0 and 2 are set and bit 1 is not.
bool bitSet(const SheetMasks& masks, int mask, int bit) {
    return (masks[std::size_t(mask)] >> bit) & 1;
}

SheetMasks masksOfRow(const Row& row) {
    return {row.value("o1").toInt(), row.value("o2").toInt(), row.value("o3").toInt()};
}

// A result value as the grid shows a number of the database.
QString valueText(const Row& row, int column) {
    // Column 0 means the row has no such value; the numbered columns begin at h01.
    return column == 0 ? QString() : ListFieldText(row.value(columnName(column)));
}

// New sheets are created with 0 in each value column, so a 0 counts as not measured and is not
// charged.
bool isResult(const QString& value) {
    return !value.isEmpty() && value != QLatin1String("0");
}

// The mask bit that selects a value column of a printed sheet.
std::pair<int, int> printedBit(InhouseSheet sheet, int column) {
    // The column must be 1 or more, since 0 would match the first row without a second value. For
    // haematology column 17 this finds "- segmenty" through column2 and gives mask 2, bit 9.
    for (const TableDefinition& table : tablesOf(sheet))
        for (const RowDefinition& row : table.rows)
            if (row.column == column || row.column2 == column)
                return {row.mask, row.bit};
    return {-1, 0};
}

// The sheet's columns that a new and a stored request both write.
Sql bindSheetHead(Sql sql, const Session& session, const InhouseRequest& r, const QDateTime& now) {
    sql.bind("stitek", QString::number(r.number))
        .bind("pacient", session.CurrentPatient.Id)
        .bind("pripad", session.CurrentCase.Id)
        .bind("dodber", r.sampledAt)
        .bind("zadal", r.requester)
        .bind("misto", r.place)
        .bind("ucel", r.purpose)
        .bind("vzorek", r.sample)
        .bind("objem", r.volume)
        .bind("odebral", r.sampler)
        .bind("pozn", r.note)
        .bind("zmena", now)
        .bind("o1", r.masks[0])
        .bind("o2", r.masks[1])
        .bind("o3", r.masks[2]);
    return sql;
}

QString dateTimeText(const QDateTime& at) {
    return at.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

}  // namespace

// Kind 4 is biochemistry and every other kind counts as haematology, so callers must pass only
// kinds of these two sheets.
InhouseSheet SheetOfKind(int kind) {
    return kind == 4 ? InhouseSheet::Biochemistry : InhouseSheet::Haematology;
}

int KindOfSheet(InhouseSheet sheet) {
    return sheet == InhouseSheet::Biochemistry ? 4 : 5;
}

QString SheetRequestTitle(InhouseSheet sheet) {
    // Stored, so never translated.
    return sheet == InhouseSheet::Biochemistry ? QStringLiteral("CKL BIOCHEMICKÉ VYŠETŘENÍ")
                                               : QStringLiteral("CKL HEMATOLOGICKÉ VYŠETŘENÍ");
}

const QList<TestBox>& BiochemistryBoxes() {
    static const QList<TestBox> list = boxes(u'B', {{0, 20}, {1, 19}});
    return list;
}

const QList<TestBox>& HaematologyBoxes() {
    static const QList<TestBox> list = boxes(u'H', {{2, 25}});
    return list;
}

// With B03 and H09 ticked, mask 0 gets bit 2 and mask 2 gets bit 8, giving 4, 0, 256. Names in
// neither list are ignored.
SheetMasks MasksOfBoxes(const QSet<QString>& ticked) {
    SheetMasks masks{0, 0, 0};
    for (const QList<TestBox>* list : {&BiochemistryBoxes(), &HaematologyBoxes()})
        for (const TestBox& box : *list)
            if (ticked.contains(box.name))
                masks[std::size_t(box.mask)] |= 1 << box.bit;
    return masks;
}

bool BoxTicked(const TestBox& box, const SheetMasks& masks) {
    return bitSet(masks, box.mask, box.bit);
}

QStringList GroupBoxMembers(const QString& groupBox) {
    // An unknown group keeps last below first, so the loop does not run and the list is empty. H0
    // gives H01 to H08, the blood count, and H00 gives H09 to H16, the differential count with
    // morphology.
    int first = 0;
    int last = -1;
    if (groupBox == QLatin1String("H0")) {
        first = 1;
        last = 8;
    } else if (groupBox == QLatin1String("H00")) {
        first = 9;
        last = 16;
    }
    QStringList names;
    for (int n = first; n <= last; ++n)
        names.append(QStringLiteral("H%1").arg(n, 2, 10, QLatin1Char('0')));
    return names;
}

// Marks a date not yet filled in: a new sheet gets it in dpredal, dvyset and duvolnil instead of
// NULL.
QDateTime EmptySheetDate() {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

bool SheetDateSet(const QDateTime& at) {
    return at.isValid() && at > EmptySheetDate();
}

// The two optionals keep two cases apart: the outer one is empty when a statement failed, the
// inner one when the request was not found.
std::optional<std::optional<StoredInhouseRequest>> ReadInhouseRequest(Session& session, int requestId) {
    const auto request = ReadStoredRequest(session, requestId);
    if (!request)
        return std::nullopt;
    if (!request->has_value())
        return std::optional<StoredInhouseRequest>();
    const Row& z = **request;
    StoredInhouseRequest stored;
    InhouseRequest& r = stored.request;
    r.requestId = requestId;
    r.number = z.value("cislo").toInt();
    r.labId = z.value("lab_id").toInt();
    r.sheet = SheetOfKind(z.value("typ").toInt());
    // For these requests vysetreni5 holds the id of the sheet row, put there by
    // SaveInhouseRequest.
    r.sheetId = z.value("vysetreni5").toInt();
    // The request's copy of the masks is a fallback; when the sheet is found, the sheet's own
    // masks replace it below.
    r.masks = {z.value("vysetreni0").toInt(), z.value("vysetreni1").toInt(), z.value("vysetreni2").toInt()};
    const auto sheet =
        session.db.selectFirst(Sql(QStringLiteral("SELECT * FROM %1 WHERE id = :id").arg(sheetTable(r.sheet)))
                                   .bind("id", r.sheetId));
    if (!sheet)
        return std::nullopt;
    if (sheet->has_value()) {
        const Row& row = **sheet;
        stored.sheetFound = true;
        stored.sheetRow = row;
        stored.released = row.value("duvolnil").toDateTime();
        r.sampledAt = row.value("dodber").toDateTime();
        r.requester = row.value("zadal").toInt();
        r.sampler = row.value("odebral").toInt();
        r.place = row.value("misto").toInt();
        r.purpose = row.value("ucel").toInt();
        r.sample = row.value("vzorek").toInt();
        r.volume = row.value("objem").toDouble();
        r.note = row.value("pozn").toString();
        r.masks = masksOfRow(row);
    }
    return std::optional<StoredInhouseRequest>(stored);
}

// ownId leaves the request's own row out, so that keeping its number is allowed. A failed
// statement also gives false: the number counts as taken until the check succeeds.
bool RequestNumberFree(Session& session, int number, int ownId) {
    const auto other = session.db.selectFirst(
        Sql("SELECT FIRST 1 id FROM zadanky WHERE cislo = :cislo AND id <> :id").bind("cislo", number).bind("id", ownId));
    return other && !other->has_value();
}

// Request id 0 inserts a sheet and a request, another id updates both, each pair in one
// transaction so that neither row is stored without the other. The callback tells
// SaveNumberedRequest three things apart: the saved id, 0 when a row was gone, nullopt when a
// statement failed.
RequestSaveResult SaveInhouseRequest(Session& session, const InhouseRequest& r) {
    const QString table = QString::fromLatin1(sheetTable(r.sheet));
    const QDateTime now = session.clock.now();
    return SaveNumberedRequest(session, r.number, r.requestId, [&]() -> std::optional<int> {
        int saved = 0;
        bool gone = false;
        const bool ok = session.db.transaction([&] {
            if (r.requestId == 0) {
                QString columns;
                QString values;
                // Each value column is started at 0. Haematology gets one column more, h34, which
                // no table row uses and SheetValueCount does not include.
                const int count = SheetValueCount(r.sheet) + (r.sheet == InhouseSheet::Haematology ? 1 : 0);
                for (int n = 1; n <= count; ++n) {
                    columns += QStringLiteral(", ") + columnName(n);
                    values += QStringLiteral(", 0");
                }
                if (r.sheet == InhouseSheet::Haematology) {
                    columns += QStringLiteral(", morfologie");
                    values += QStringLiteral(", ''");
                }
                // The sheet goes first because its new id is needed for vysetreni5 of the request.
                // Only the new sheet gets datum, navsteva and the three empty dates; a later
                // update leaves them alone.
                const auto sheetId = session.db.insertReturningId(bindSheetHead(
                    Sql(QStringLiteral(
                            "INSERT INTO %1 (datum, stitek, pacient, pripad, navsteva, dodber, zadal, misto, "
                            "ucel, vzorek, objem, odebral, dpredal, dvyset, duvolnil, pozn, cena, zmena, o1, "
                            "o2, o3%2) VALUES (:datum, :stitek, :pacient, :pripad, :navsteva, :dodber, "
                            ":zadal, :misto, :ucel, :vzorek, :objem, :odebral, :predal, :vyset, :uvolnil, "
                            ":pozn, 0, :zmena, :o1, :o2, :o3%3) RETURNING id")
                            .arg(table, columns, values))
                        .bind("datum", now)
                        .bind("navsteva", session.CurrentVisitId)
                        .bind("predal", EmptySheetDate())
                        .bind("vyset", EmptySheetDate())
                        .bind("uvolnil", EmptySheetDate()),
                    session, r, now));
                if (!sheetId)
                    return false;
                const auto requestId = session.db.insertReturningId(
                    Sql("INSERT INTO zadanky (pripad, navsteva, kod, lab_id, cislo, typ, vysetreni0, "
                        "vysetreni1, vysetreni2, vysetreni3, vysetreni4, vysetreni5, jine, duvod, plati, "
                        "platce, material, bse, zpplatby, cena, poslat, ovs, poslats, misto, datum) "
                        "VALUES (:pripad, :navsteva, :kod, :lab_id, :cislo, :typ, :o1, :o2, :o3, 0, 0, "
                        ":list, '', 0, 0, '', '', 0, 0, 0, 0, '', '', '', :datum) RETURNING id")
                        .bind("pripad", session.CurrentCase.Id)
                        .bind("navsteva", session.CurrentVisitId)
                        .bind("kod", SheetRequestTitle(r.sheet))
                        .bind("lab_id", r.labId)
                        .bind("cislo", r.number)
                        .bind("typ", KindOfSheet(r.sheet))
                        .bind("o1", r.masks[0])
                        .bind("o2", r.masks[1])
                        .bind("o3", r.masks[2])
                        .bind("list", int(*sheetId))
                        .bind("datum", r.sampledAt));
                if (!requestId)
                    return false;
                saved = int(*requestId);
                return true;
            }
            // An update touches the shared head columns and the price, never the measured values
            // from h01 onwards, morfologie or the release date.
            const auto sheetRows = session.db.execute(bindSheetHead(
                Sql(QStringLiteral("UPDATE %1 SET stitek = :stitek, pacient = :pacient, pripad = :pripad, "
                                   "dodber = :dodber, zadal = :zadal, misto = :misto, ucel = :ucel, "
                                   "vzorek = :vzorek, objem = :objem, odebral = :odebral, pozn = :pozn, "
                                   "cena = 0, zmena = :zmena, o1 = :o1, o2 = :o2, o3 = :o3 WHERE id = :id")
                        .arg(table))
                    .bind("id", r.sheetId),
                session, r, now));
            if (!sheetRows)
                return false;
            // The number and the masks are stored twice, here and in the sheet, and must be
            // changed in the same transaction to stay equal. The request's title, laboratory and
            // date stay as first stored.
            const auto requestRows = session.db.execute(
                Sql("UPDATE zadanky SET cislo = :cislo, vysetreni0 = :o1, vysetreni1 = :o2, "
                    "vysetreni2 = :o3 WHERE id = :id")
                    .bind("cislo", r.number)
                    .bind("o1", r.masks[0])
                    .bind("o2", r.masks[1])
                    .bind("o3", r.masks[2])
                    .bind("id", r.requestId));
            if (!requestRows)
                return false;
            // Either row gone: nothing is written, the form says so.
            if (*sheetRows == 0 || *requestRows == 0) {
                gone = true;
                return false;
            }
            saved = r.requestId;
            return true;
        });
        // Checked before ok, because a gone row also ends the transaction with false and would
        // otherwise be reported as a failed statement.
        if (gone)
            return 0;
        if (!ok)
            return std::nullopt;
        return saved;
    });
}

// Changes the note alone, whatever the state of the sheet. The result is the number of rows
// changed, so 0 means the sheet is gone and nullopt that the statement failed.
std::optional<int> SaveSheetNote(Session& session, InhouseSheet sheet, int sheetId, const QString& note) {
    return session.db.execute(Sql(QStringLiteral("UPDATE %1 SET pozn = :pozn WHERE id = :id").arg(sheetTable(sheet)))
                                  .bind("pozn", note)
                                  .bind("id", sheetId));
}

std::optional<QList<SheetUser>> ReadSheetUsers(Session& session) {
    const auto rows =
        session.db.select(Sql("SELECT jmeno, id FROM users WHERE archiv = 0 AND aktivni = 1 ORDER BY jmeno, id"));
    if (!rows)
        return std::nullopt;
    QList<SheetUser> users;
    for (const Row& row : *rows)
        users.append({row.value("id").toInt(), row.value("jmeno").toString()});
    return users;
}

// ---- The result tabs ------------------------------------------------------------------------------

QString ExpandMicroSign(const QString& unit) {
    QString text = unit;
    text.replace(QLatin1Char('#'), QChar(0x00B5));
    return text;
}

// Lays out every row of the sheet, ordered or not, and marks the ordered ones with X; with bit 0
// of mask 1 set, three biochemistry rows get the mark. Row order follows the definitions, which
// ReadResultSheet relies on to find rows by radek.
ResultSheet EmptyResultSheet(InhouseSheet sheet, const SheetMasks& masks) {
    ResultSheet result;
    result.sheet = sheet;
    for (const TableDefinition& definition : tablesOf(sheet)) {
        ResultTable table{labText(definition.heading), definition.tabulka, definition.twoValues, {}};
        for (const RowDefinition& d : definition.rows) {
            ResultRow row;
            row.name = labText(d.name);
            row.mask = d.mask;
            row.bit = d.bit;
            row.column = d.column;
            row.column2 = d.column2;
            if (bitSet(masks, d.mask, d.bit))
                row.mark = QStringLiteral("X");
            table.rows.append(row);
        }
        result.tables.append(table);
    }
    result.morphologyOrdered = sheet == InhouseSheet::Haematology && bitSet(masks, 2, 15);
    return result;
}

// Values and morphology are copied only from a released sheet; before that the result carries
// marks, units, limits and prices alone. The total is therefore 0 until release, as ResultTotal
// skips rows without a result.
std::optional<ResultSheet> ReadResultSheet(Session& session, InhouseSheet sheet, const Row& sheetRow) {
    ResultSheet result = EmptyResultSheet(sheet, masksOfRow(sheetRow));
    result.released = SheetDateSet(sheetRow.value("duvolnil").toDateTime());
    if (result.released) {
        for (ResultTable& table : result.tables)
            for (ResultRow& row : table.rows) {
                row.value = valueText(sheetRow, row.column);
                row.value2 = valueText(sheetRow, row.column2);
            }
        if (sheet == InhouseSheet::Haematology)
            result.morphology = sheetRow.value("morfologie").toString();
    }
    for (ResultTable& table : result.tables) {
        const auto rows = session.db.select(
            Sql("SELECT radek, jedn, minh, maxh, cena FROM JOPLABH WHERE tabulka = :t ORDER BY radek")
                .bind("t", table.tabulka));
        if (!rows)
            return std::nullopt;
        for (const Row& definition : *rows) {
            // radek counts from 1 in the order of the definitions. Rows of JOPLABH outside the
            // table are skipped; a row missing there leaves unit, limits and price blank.
            const int radek = definition.value("radek").toInt();
            if (radek < 1 || radek > table.rows.size())
                continue;
            ResultRow& row = table.rows[radek - 1];
            row.unit = ExpandMicroSign(definition.value("jedn").toString());
            row.min = ListFieldText(definition.value("minh"));
            row.max = ListFieldText(definition.value("maxh"));
            row.price = ListFieldText(definition.value("cena"));
        }
    }
    result.total = ResultTotal(result);
    return result;
}

// Charges a row when it is ordered and has at least one result; a row with two values is charged
// once. Rows sharing a box are charged one by one, so Sodík, Draslík and Chloridy, all measured,
// add three prices.
double ResultTotal(const ResultSheet& sheet) {
    double total = 0;
    for (const ResultTable& table : sheet.tables)
        for (const ResultRow& row : table.rows) {
            if (row.mark.isEmpty() || !(isResult(row.value) || isResult(row.value2)))
                continue;
            bool number = false;
            // The price is display text, so it is read back in the default locale; a blank or
            // other non-number adds nothing.
            const double price = QLocale().toDouble(row.price, &number);
            if (number)
                total += price;
        }
    return total;
}

// asprintf writes a point whatever the locale, so it is exchanged afterwards. The width of 8 pads
// on the left: 125.5 becomes two spaces and 125.50, with a comma where the locale uses one.
QString ResultTotalText(double total) {
    return QString::asprintf("%8.2f", total).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// ---- The printed sheets -----------------------------------------------------------------------------

int SheetValueCount(InhouseSheet sheet) {
    // The highest h column used by the sheet's tables; the printed values are a list of this
    // length with column n at index n - 1.
    return sheet == InhouseSheet::Biochemistry ? 41 : 33;
}

// An unknown code gives an empty text here and in the two functions below, so the printed field
// stays blank.
QString SheetPlaceText(int place) {
    switch (place) {
        case 0:
            return labText("klinika");
        case 1:
            return labText("terén");
        default:
            return {};
    }
}

QString SheetPurposeText(int purpose) {
    switch (purpose) {
        case 0:
            return labText("pacient");
        case 1:
            return labText("výzkum");
        case 2:
            return labText("jiný");
        default:
            return {};
    }
}

QString SheetSampleText(int sample) {
    switch (sample) {
        case 0:
            return labText("krev");
        case 1:
            return labText("sérum");
        case 2:
            return labText("plazma");
        case 3:
            return labText("moč");
        case 4:
            return labText("jiný");
        default:
            return {};
    }
}

QString SheetOwnerText(const QString& title, const QString& firstName, const QString& surname,
                       const QString& street, const QString& houseNo, const QString& postCode,
                       const QString& town) {
    const QString line = title + u' ' + firstName + u' ' + surname + QStringLiteral(", ") + street + u' ' +
                         houseNo + QStringLiteral(", ") + postCode + QStringLiteral("  ") + town;
    // A missing title would leave the line starting with a space. Only leading spaces are dropped;
    // the separators around other empty parts stay.
    qsizetype start = 0;
    while (start < line.size() && line.at(start) == u' ')
        ++start;
    return line.mid(start);
}

QString SheetPatientText(const QString& species, const QString& breed, const QString& name,
                         const QString& sex, const QString& birthDate) {
    // For a farm record the breed field holds the farm and the name field the stable, and sex and
    // birth date are left out.
    if (species == QLatin1String("chov"))
        return labText("Farma: ") + breed + labText("  Stáj: ") + name;
    QString text = species;
    // Empty parts bring no comma with them: species "pes", no breed, name "Rek" and sex "samec"
    // give "pes, Rek, samec".
    for (const QString& part : {breed, name, sex})
        if (!part.isEmpty())
            text += QStringLiteral(", ") + part;
    if (!birthDate.isEmpty())
        text += labText(", nar. ") + birthDate;
    return text;
}

// Builds the sheet from the database in stages that may end it early: a failed statement gives
// nullopt, a missing owner or patient leaves its text blank, a missing sheet returns the heading
// so far, and an unreleased one returns without values.
std::optional<SheetPrintValues> StoredSheetPrint(Session& session, InhouseSheet sheet, int sheetId, int ownerId,
                                                 int patientId, const QString& caseIdent, const QString& number) {
    SheetPrintValues p;
    p.sheet = sheet;
    p.caseIdent = caseIdent;
    p.number = number;
    const int count = SheetValueCount(sheet);
    for (int n = 0; n < count; ++n)
        p.values.append(QString());

    const auto owner = session.db.selectFirst(
        Sql("SELECT titul, jmeno, prijmeni, ulice, cp, psc, obec FROM majitel WHERE id = :id").bind("id", ownerId));
    if (!owner)
        return std::nullopt;
    if (owner->has_value()) {
        const Row& o = **owner;
        p.owner = SheetOwnerText(o.value("titul").toString(), o.value("jmeno").toString(),
                                 o.value("prijmeni").toString(), o.value("ulice").toString(),
                                 o.value("cp").toString(), o.value("psc").toString(), o.value("obec").toString());
    }
    const auto patient = session.db.selectFirst(
        Sql("SELECT druh, rasa, jmeno, pohlavi, dt_nar FROM pacient WHERE id = :id").bind("id", patientId));
    if (!patient)
        return std::nullopt;
    if (patient->has_value()) {
        const Row& a = **patient;
        const QString species = a.value("druh").toString();
        // The birth date is passed empty so that SheetPatientText leaves it out and it is added
        // just once below.
        QString line = SheetPatientText(species, a.value("rasa").toString(), a.value("jmeno").toString(),
                                        a.value("pohlavi").toString(), QString());
        // From the patient's row the birth date is always printed.
        if (species != QLatin1String("chov"))
            line += labText(", nar. ") + a.value("dt_nar").toDate().toString(QStringLiteral("dd.MM.yyyy"));
        p.patient = line;
    }
    const auto found = session.db.selectFirst(
        Sql(QStringLiteral("SELECT * FROM %1 WHERE id = :id").arg(sheetTable(sheet))).bind("id", sheetId));
    if (!found)
        return std::nullopt;
    if (!found->has_value())
        return p;
    const Row& row = **found;
    p.place = SheetPlaceText(row.value("misto").toInt());
    p.sampledAt = dateTimeText(row.value("dodber").toDateTime());
    p.purpose = SheetPurposeText(row.value("ucel").toInt());
    p.sample = SheetSampleText(row.value("vzorek").toInt());
    p.volume = ListFieldText(row.value("objem")) + labText(" ml");
    p.note = row.value("pozn").toString();
    for (const auto& [column, field] : {std::pair{"odebral", &p.sampler}, std::pair{"zadal", &p.requester}}) {
        const auto user =
            session.db.selectFirst(Sql("SELECT jmeno FROM users WHERE id = :id").bind("id", row.value(column)));
        if (!user)
            return std::nullopt;
        if (user->has_value())
            *field = (**user).value(0).toString();
    }
    const QDateTime released = row.value("duvolnil").toDateTime();
    if (!SheetDateSet(released))
        return p;
    p.released = dateTimeText(released);
    const SheetMasks masks = masksOfRow(row);
    // A value is printed only if its box was ordered; others stay empty, which later keeps a unit
    // from being added to them.
    for (int n = 1; n <= count; ++n) {
        const auto [mask, bit] = printedBit(sheet, n);
        if (mask >= 0 && bitSet(masks, mask, bit))
            p.values[n - 1] = ListFieldText(row.value(columnName(n)));
    }
    if (sheet == InhouseSheet::Haematology && bitSet(masks, 2, 15))
        p.morphology = row.value("morfologie").toString();

    // The units of the laboratory's rows, taken in their order.
    const auto units = session.db.select(
        Sql(sheet == InhouseSheet::Biochemistry
                ? "SELECT jedn FROM JOPLABH WHERE tabulka < 5 ORDER BY tabulka, radek"
                : "SELECT jedn FROM JOPLABH WHERE tabulka > 4 ORDER BY tabulka, radek"));
    if (!units)
        return std::nullopt;
    // Units and values are matched by position alone, so JOPLABH must hold exactly one row for
    // each table row of the sheet; a missing one would shift every unit after it.
    QList<int> paired;  // the value field (1-based) of each unit row
    if (sheet == InhouseSheet::Biochemistry) {
        for (int n = 1; n <= 41; ++n)
            paired.append(n);
    } else {
        // The 25 haematology rows in table order: 8 of the blood count, 7 of the differential
        // count, whose unit belongs to the second value, then 10 from column 24 on. The unit row
        // at index 8, "- tyčky", thus goes to column 16.
        for (int n = 1; n <= 8; ++n)
            paired.append(n);
        for (int n = 16; n <= 22; ++n)
            paired.append(n);
        for (int n = 24; n <= 33; ++n)
            paired.append(n);
        // These are the first values of the two-value rows, percentages that have no unit row of
        // their own.
        for (int n : {9, 10, 11, 12, 13, 14, 15, 23})
            if (!p.values[n - 1].isEmpty())
                p.values[n - 1] += QStringLiteral(" %");
    }
    for (qsizetype i = 0; i < units->size() && i < paired.size(); ++i) {
        QString& value = p.values[paired[i] - 1];
        if (!value.isEmpty())
            value += u' ' + ExpandMicroSign(units->at(i).value(0).toString());
    }
    return p;
}

std::optional<SheetPrintValues> StoredRequestSheetPrint(Session& session, int requestId) {
    const auto request = ReadStoredRequest(session, requestId);
    if (!request)
        return std::nullopt;
    if (!request->has_value()) {
        session.ui.message(Severity::Error, RecordGoneText());
        return std::nullopt;
    }
    const Row& z = **request;
    return StoredSheetPrint(session, SheetOfKind(z.value("typ").toInt()), z.value("vysetreni5").toInt(),
                            session.CurrentOwner.Id, session.CurrentPatient.Id, session.CurrentCase.Ident,
                            z.value("cislo").toString());
}

// Prints from the texts and results the caller passes in, without a query, so head fields not yet
// saved can be printed too. Owner, patient and case come from the session.
SheetPrintValues FormSheetPrint(const Session& session, const SheetHeadTexts& head, const ResultSheet& results) {
    SheetPrintValues p;
    p.sheet = results.sheet;
    p.caseIdent = session.CurrentCase.Ident;
    p.number = head.number;
    const tmajitel& o = session.CurrentOwner;
    p.owner = SheetOwnerText(o.Title, o.FirstName, o.Surname, o.Street, o.HouseNo, o.PostCode, o.Town);
    const tpacient& a = session.CurrentPatient;
    p.patient = SheetPatientText(a.Species, a.Breed, a.Name, a.Sex, a.BirthDate);
    p.place = head.place;
    p.sampledAt = head.sampledAt;
    p.sampler = head.sampler;
    p.purpose = head.purpose;
    p.sample = head.sample;
    p.volume = head.volume + labText(" ml");
    p.released = head.released;
    p.requester = head.requester;
    p.note = head.note;
    const int count = SheetValueCount(results.sheet);
    for (int n = 0; n < count; ++n)
        p.values.append(QString());
    if (head.released.isEmpty())
        return p;
    const auto withUnit = [](const QString& value, const QString& unit) { return value + u' ' + unit; };
    for (const ResultTable& table : results.tables)
        for (const ResultRow& row : table.rows) {
            if (row.mark.isEmpty())
                continue;
            // In a two-value table the percentage goes to the first column and the value with its
            // unit to the second; the checks against 0 keep Mikrohematokrit, which has no first
            // column, from writing at index -1.
            if (table.twoValues) {
                if (row.column > 0)
                    p.values[row.column - 1] = row.value + u'%';
                if (row.column2 > 0)
                    p.values[row.column2 - 1] = withUnit(row.value2, row.unit);
            } else if (row.column > 0 && row.column <= count) {
                p.values[row.column - 1] = withUnit(row.value, row.unit);
            }
        }
    if (results.sheet == InhouseSheet::Haematology)
        p.morphology = results.morphology;
    return p;
}

}  // namespace karmo
