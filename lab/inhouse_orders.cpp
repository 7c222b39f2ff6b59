/*
 * Supplies a list of requests of kinds above 3 with its columns, sort order, joins, filter and
 * bound values, and also counts a year's requests, looks one up from typed text and previews its
 * sheet. The field the list is sorted by picks the access path: by case identifier the cases lead,
 * otherwise the requests do. Order, paging, condition and search branch on that field separately,
 * so a change to one branch usually needs the same change in the others. The year reaches the SQL
 * as the bounds :od (included) and :do (excluded), both from ResultListPeriod.
 */
#include "lab/inhouse_orders.h"

#include "core/base/session.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"
#include "lab/inhouse_lab.h"
#include "lab/inhouse_sheet_report.h"
#include "lab/results_list.h"

namespace karmo {

namespace {

const QString kIoDate = QStringLiteral("DATUM");
const QString kIoTitle = QStringLiteral("KOD");
const QString kIoIdent = QStringLiteral("IDENT");
const QString kIoPatient = QStringLiteral("spacient");

// Firebird returns unquoted column names in upper case, so "SPACIENT" has to match "spacient".
bool ioIs(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The patient text starts with the case identifier, so both fields share the order and the search
// by pripady.ident.
bool ioByCase(const QString& field) {
    return ioIs(field, kIoIdent) || ioIs(field, kIoPatient);
}

// The aliases keep the patient's id apart from the request's id. PrintInhouseOrderSheet reads
// pacid, majid, typ, vysetreni5, ident and cislo from these columns, and InhouseOrderPatient reads
// the animal's, so a column dropped here leaves them with empty values.
const char* const kIoColumns =
    "zadanky.id, zadanky.datum, zadanky.kod, zadanky.cislo, zadanky.typ, zadanky.vysetreni5, zadanky.lab_id,"
    " pripady.ident, pacient.rfid, pacient.druh, pacient.rasa, pacient.barva, pacient.jmeno, pacient.dt_nar,"
    " pacient.id AS pacid, pacient.majitel AS majid";

// The period on the date's index, or (`onRows`) checked on each row another index gives.
QString ioPeriod(bool onRows) {
    // Adding 0 turns the column into an expression, which keeps the engine off its index while the
    // comparison gives the same result.
    return onRows ? QStringLiteral("zadanky.datum + 0 >= :od AND zadanky.datum + 0 < :do")
                  : QStringLiteral("zadanky.datum >= :od AND zadanky.datum < :do");
}

// Kinds above 3, checked on each row: the kind's index would read every in-house request first.
const char* const kIoInhouse = "zadanky.typ + 0 > 3";

}  // namespace

QStringList InhouseOrderFields() {
    return {kIoDate, kIoTitle, kIoIdent, kIoPatient};
}

QStringList InhouseOrderOrder(const QString& firstField) {
    if (ioIs(firstField, kIoTitle))
        return {QStringLiteral("zadanky.kod"), QStringLiteral("zadanky.datum")};
    if (ioByCase(firstField))
        return {QStringLiteral("pripady.ident")};
    // Any field other than the title, identifier or patient falls back to date order.
    return {QStringLiteral("zadanky.datum"), QStringLiteral("zadanky.kod")};
}

ListPaging InhouseOrderPaging(const QString& firstField) {
    ListPaging p;
    p.columns = QLatin1String(kIoColumns);
    // The requests lead, so that the engine walks their index; the condition drops those without a
    // case or patient.
    p.from = QStringLiteral(
        "zadanky LEFT JOIN pripady ON pripady.id = zadanky.pripad LEFT JOIN pacient ON pacient.id = "
        "pripady.pacient");
    p.id = QStringLiteral("zadanky.id");
    // By the case identifier the window walks the cases along their index and takes each one's
    // requests.
    if (ioByCase(firstField)) {
        // Inner joins suit this path because a request without a case can't be reached from the
        // case index.
        p.from = QStringLiteral(
            "zadanky JOIN pripady ON pripady.id = zadanky.pripad JOIN pacient ON pacient.id = "
            "pripady.pacient");
        p.parentTable = QStringLiteral("pripady");
        p.parentId = QStringLiteral("pripady.id");
        p.childTable = QStringLiteral("zadanky");
        p.parentLink = QStringLiteral("zadanky.pripad");
    }
    return p;
}

// The text names :od and :do on both paths, so InhouseOrderValues has to be bound whichever field
// leads. Only the date order lets the period use the date's index; the others check it row by row
// so that their own index sets the walk.
QString InhouseOrderCondition(const QString& firstField) {
    if (ioByCase(firstField))
        return QStringLiteral(
                   "zadanky.pripad = pripady.id AND EXISTS (SELECT 1 FROM pacient pc WHERE pc.id = "
                   "pripady.pacient) AND ") +
               QLatin1String(kIoInhouse) + QStringLiteral(" AND ") + ioPeriod(true);
    return QStringLiteral("pripady.id IS NOT NULL AND pacient.id IS NOT NULL AND ") +
           QLatin1String(kIoInhouse) + QStringLiteral(" AND ") + ioPeriod(!ioIs(firstField, kIoDate));
}

QList<QPair<QString, QVariant>> InhouseOrderValues(int year) {
    const auto period = ResultListPeriod(year);
    return {{QStringLiteral("od"), period.first}, {QStringLiteral("do"), period.second}};
}

// Joins the parts with dashes and keeps the dash of an empty part. Identifier "12/24", no rfid,
// species "pes", no breed, colour "bílá", name "Rek" and birth date 5 March 2020 give "12/24
// -pes--bílá-Rek-05.03.2020", which is then held to 55 characters.
QString InhouseOrderPatient(const QSqlRecord& r) {
    const auto text = [&r](const char* field) { return r.value(QLatin1String(field)).toString(); };
    QString head = text("ident") + u' ' + text("rfid");
    // With an empty identifier the joining space would open the line, so leading spaces are
    // skipped.
    qsizetype start = 0;
    while (start < head.size() && head.at(start) == u' ')
        ++start;
    const QDate born = r.value(QStringLiteral("dt_nar")).toDate();
    const QString line = head.mid(start) + u'-' + text("druh") + u'-' + text("rasa") + u'-' + text("barva") +
                         u'-' + text("jmeno") + u'-' +
                         (born.isValid() ? born.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    return TruncateText(line, 55);
}

std::optional<int> CountInhouseOrders(Session& session, int year) {
    const auto period = ResultListPeriod(year);
    const auto row = session.db.selectFirst(
        Sql("SELECT COUNT(*) FROM zadanky WHERE datum >= :od AND datum < :do AND typ > 3")
            .bind("od", period.first)
            .bind("do", period.second));
    if (!row)
        return std::nullopt;
    return *row ? (**row).value(0).toInt() : 0;
}

// The outer nullopt means a statement failed, an empty inner value means nothing matched, and
// otherwise the inner value is the zadanky id. The ORDER BY of each search begins with the list's
// own sort columns, so that the hit is the first match in list order.
std::optional<std::optional<QVariant>> FindInhouseOrderRow(Session& session, const QString& firstField,
                                                           const QString& text, int year) {
    using Found = std::optional<QVariant>;
    // STARTING WITH an empty string matches all non-null values, so empty text must stop here or
    // it would jump to the first row.
    if (text.isEmpty())
        return Found();
    const auto period = ResultListPeriod(year);
    const QString listed = QStringLiteral(
        "EXISTS (SELECT 1 FROM pripady JOIN pacient ON pacient.id = pripady.pacient WHERE pripady.id = "
        "zadanky.pripad)");
    Sql sql{QString()};
    if (ioByCase(firstField)) {
        // The first case along its index that has a listed request; then that case's first request.
        const auto found = session.db.selectFirst(
            Sql(QStringLiteral(
                    "SELECT FIRST 1 pripady.id FROM pripady WHERE pripady.ident STARTING WITH :p AND "
                    "EXISTS (SELECT 1 FROM pacient WHERE pacient.id = pripady.pacient) AND EXISTS "
                    "(SELECT 1 FROM zadanky WHERE zadanky.pripad = pripady.id AND %1 AND %2) ORDER BY "
                    "pripady.ident, pripady.id")
                    .arg(QLatin1String(kIoInhouse), ioPeriod(true)))
                .bind("p", text)
                .bind("od", period.first)
                .bind("do", period.second));
        if (!found)
            return std::nullopt;
        if (!*found)
            return Found();
        // The first statement already proved that this case has a patient, so the check in
        // `listed` isn't repeated.
        sql = Sql(
            QStringLiteral("SELECT FIRST 1 zadanky.id FROM zadanky WHERE zadanky.pripad = :pripad AND %1 AND "
                           "%2 ORDER BY zadanky.id")
                .arg(QLatin1String(kIoInhouse), ioPeriod(true)));
        sql.bind("pripad", (**found).value(0));
    } else if (ioIs(firstField, kIoDate)) {
        // Only a complete date is searched: "15.03" doesn't parse and counts as no match, without
        // a query.
        const QDate day = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (!day.isValid())
            return Found();
        sql = Sql(
            QStringLiteral("SELECT FIRST 1 zadanky.id FROM zadanky WHERE zadanky.datum >= :den AND "
                           "zadanky.datum < :den2 AND zadanky.datum + 0 >= :od AND zadanky.datum + 0 < :do "
                           "AND %1 AND %2 ORDER BY zadanky.datum, zadanky.kod, zadanky.id")
                .arg(QLatin1String(kIoInhouse), listed));
        // The day is a half-open range, so any time of day matches: 15.03.2024 searches from
        // 15.03. 00:00 up to but not including 16.03. 00:00. A day outside the chosen year finds
        // nothing, because the period is checked too.
        sql.bind("den", QDateTime(day, QTime(0, 0))).bind("den2", QDateTime(day.addDays(1), QTime(0, 0)));
    } else {
        sql = Sql(
            QStringLiteral("SELECT FIRST 1 zadanky.id FROM zadanky WHERE zadanky.kod STARTING WITH :p AND %1 "
                           "AND %2 AND %3 ORDER BY zadanky.kod, zadanky.datum, zadanky.id")
                .arg(QLatin1String(kIoInhouse), ioPeriod(true), listed));
        sql.bind("p", text);
    }
    // All three statements contain the period, so it is bound once here; the branches bind only
    // their own values.
    sql.bind("od", period.first).bind("do", period.second);
    const auto row = session.db.selectFirst(sql);
    if (!row)
        return std::nullopt;
    if (!*row)
        return Found();
    return Found((**row).value(0));
}

// True only once the preview was opened. The list admits any kind above 3, but only 4 and 5 have a
// sheet, so other kinds return false before anything is read. VYSETRENI5 carries the id of the
// sheet row, and the kind decides which sheet that id belongs to.
bool PrintInhouseOrderSheet(Session& session, const QSqlRecord& r) {
    const int kind = r.value(QStringLiteral("TYP")).toInt();
    if (kind != 4 && kind != 5)
        return false;
    auto values = StoredSheetPrint(
        session, kind == 4 ? InhouseSheet::Biochemistry : InhouseSheet::Haematology,
        r.value(QStringLiteral("VYSETRENI5")).toInt(), r.value(QStringLiteral("MAJID")).toInt(),
        r.value(QStringLiteral("PACID")).toInt(), r.value(QStringLiteral("IDENT")).toString(),
        r.value(QStringLiteral("CISLO")).toString());
    if (!values)
        return false;
    InhouseSheetPrint print(std::move(*values));
    PreviewReport(session, print);
    return true;
}

}  // namespace karmo
