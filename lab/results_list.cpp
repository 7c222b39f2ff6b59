/*
 * Builds the SQL for a paged list of results and runs the single-row statements around it. Paging,
 * condition, order and search all depend on which field stands first, and they have to agree: each
 * order is walked along its own index, and the search must stop at a row the list really shows.
 * For the date, name and type the results lead; for the owner and the patient the parent table
 * leads and the results are taken for each parent. The placeholders :od and :do carry the period
 * through all of these.
 */
#include "lab/results_list.h"

#include "core/base/session.h"
#include "core/routines/routines.h"
#include "lab/text_records.h"

namespace karmo {

namespace {

const QString kRlDate = QStringLiteral("DATUM");
const QString kRlName = QStringLiteral("NAZEV");
// This field and the next are no columns of the select. Their texts are put together by
// ResultListOwner and ResultListPatient, and their order comes from the joined tables.
const QString kRlOwner = QStringLiteral("smajitel");
const QString kRlPatient = QStringLiteral("spacient");
const QString kRlType = QStringLiteral("TYP");

// Field names are compared without regard to letter case, so "typ" and "TYP" are the same field.
bool rlIs(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// What every way of reading the list selects.
const char* const kRlColumns =
    "vysledky.id, vysledky.datum, vysledky.nazev, vysledky.typ, vysledky.soubor, vysledky.pacient,"
    " majitel.prijmeni, majitel.jmeno, majitel.titul, pacient.druh, pacient.rasa, pacient.jmeno AS JMENO_1";

// The results with their patient and owner. The left joins keep the results the leading table, so
// that the engine walks the results' index; the condition then drops those without either.
const char* const kRlFrom =
    "vysledky LEFT JOIN pacient ON pacient.id = vysledky.pacient"
    " LEFT JOIN majitel ON majitel.id = pacient.majitel";
// Inner joins for the orders led by a parent table; there the left joins above would tie the
// engine to starting at the results.
const char* const kRlJoined =
    "vysledky JOIN pacient ON pacient.id = vysledky.pacient JOIN majitel ON majitel.id = pacient.majitel";

// The period on the date's index, or (`onRows`) checked on each row another index gives: offered
// as a range, the engine would read the whole period into a bitmap before the first row.
QString rlPeriod(bool onRows) {
    // Adding 0 leaves the moment unchanged but turns the column into an expression, which the
    // index on the date does not serve. Both forms include the start and exclude the end.
    return onRows ? QStringLiteral("vysledky.datum + 0 >= :od AND vysledky.datum + 0 < :do")
                  : QStringLiteral("vysledky.datum >= :od AND vysledky.datum < :do");
}

QString rlText(const QSqlRecord& row, const char* field) {
    return row.value(QLatin1String(field)).toString();
}

// The words of a typed search: the first, and the second when there is one.
QStringList rlWords(const QString& text) {
    // Further words are ignored: "a b c" searches for "a" and "b". Repeated blanks give no empty
    // words.
    return text.split(u' ', Qt::SkipEmptyParts).mid(0, 2);
}

}  // namespace

QStringList ResultListYears(const QDate& today) {
    QStringList years;
    // For a day in 2002 this gives "2000", "2001", "2002" and then "vše".
    for (int y = 2000; y <= today.year(); ++y)
        years << QString::number(y);
    years << QStringLiteral("vše");
    return years;
}

QPair<QDateTime, QDateTime> ResultListPeriod(int year) {
    if (year <= 0)
        return {QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QDateTime(QDate(2101, 1, 1), QTime(0, 0))};
    // The year 2024 gives 1.1.2024 0:00 to 1.1.2025 0:00. The end is excluded, so the last moments
    // of 31 December belong to the year without naming a last second.
    return {QDateTime(QDate(year, 1, 1), QTime(0, 0)), QDateTime(QDate(year + 1, 1, 1), QTime(0, 0))};
}

QStringList ResultListFields() {
    return {kRlDate, kRlName, kRlOwner, kRlPatient, kRlType};
}

QStringList ResultListOrder(const QString& firstField) {
    // FindResultListRow repeats these terms in its own ORDER BY. Change both together, or the
    // search stops at a row that is not the first match in the list.
    if (rlIs(firstField, kRlName))
        return {QStringLiteral("vysledky.nazev"), QStringLiteral("vysledky.datum")};
    if (rlIs(firstField, kRlType))
        return {QStringLiteral("vysledky.typ"), QStringLiteral("vysledky.datum")};
    if (rlIs(firstField, kRlOwner))
        return {QStringLiteral("majitel.prijmeni"), QStringLiteral("majitel.jmeno")};
    if (rlIs(firstField, kRlPatient))
        return {QStringLiteral("pacient.druh"), QStringLiteral("pacient.rasa"),
                QStringLiteral("pacient.jmeno")};
    // The date order also serves a field name that matches none of the above.
    return {QStringLiteral("vysledky.datum"), QStringLiteral("vysledky.nazev")};
}

ListPaging ResultListPaging(const QString& firstField) {
    ListPaging p;
    p.columns = QLatin1String(kRlColumns);
    p.from = QLatin1String(kRlFrom);
    p.id = QStringLiteral("vysledky.id");
    // Sorted by the owner or the patient, the window walks the owners (patients) along their own
    // index and takes the results of each: no index of the results holds their names.
    if (rlIs(firstField, kRlOwner)) {
        // The parent fields below split the query in two: parentTable is walked in the list's
        // order, and childTable gives the results of one parent, tied to it by parentLink.
        p.from = QLatin1String(kRlJoined);
        p.parentTable = QStringLiteral("majitel");
        p.parentId = QStringLiteral("majitel.id");
        // An owner has no direct link to a result, so the child side has to go through the
        // patient.
        p.childTable = QStringLiteral("vysledky JOIN pacient ON pacient.id = vysledky.pacient");
        p.parentLink = QStringLiteral("pacient.majitel");
    } else if (rlIs(firstField, kRlPatient)) {
        p.from = QLatin1String(kRlJoined);
        p.parentTable = QStringLiteral("pacient");
        p.parentId = QStringLiteral("pacient.id");
        p.childTable = QStringLiteral("vysledky");
        p.parentLink = QStringLiteral("vysledky.pacient");
    }
    return p;
}

QString ResultListCondition(const QString& firstField) {
    // The parent and its results are tied together here as well. The period is checked row by row,
    // because the index in use is that of the link and not that of the date.
    if (rlIs(firstField, kRlOwner))
        return QStringLiteral("pacient.majitel = majitel.id AND ") + rlPeriod(true);
    // The child table is `vysledky` alone, so the owner's existence needs a subquery. The alias mj
    // keeps it apart from the `majitel` joined in the from part.
    if (rlIs(firstField, kRlPatient))
        return QStringLiteral(
                   "vysledky.pacient = pacient.id"
                   " AND EXISTS (SELECT 1 FROM majitel mj WHERE mj.id = pacient.majitel) AND ") +
               rlPeriod(true);
    // After the left joins a missing patient or owner shows as NULL, and these tests drop such
    // results. Only the date order passes false to rlPeriod: there the period and the order use
    // the same index.
    return QStringLiteral("pacient.id IS NOT NULL AND majitel.id IS NOT NULL AND ") +
           rlPeriod(!rlIs(firstField, kRlDate));
}

QList<QPair<QString, QVariant>> ResultListValues(int year) {
    const auto period = ResultListPeriod(year);
    // The names must match the placeholders :od and :do in rlPeriod.
    return {{QStringLiteral("od"), period.first}, {QStringLiteral("do"), period.second}};
}

QString ResultListOwner(const QSqlRecord& row) {
    return TruncateText(rlText(row, "prijmeni") + u' ' + rlText(row, "jmeno") + u' ' + rlText(row, "titul"),
                        55);
}

QString ResultListPatient(const QSqlRecord& row) {
    // JMENO_1 is the patient's name; the plain `jmeno` in the same row is the owner's.
    return TruncateText(rlText(row, "druh") + u'-' + rlText(row, "rasa") + u'-' + rlText(row, "JMENO_1"), 55);
}

std::optional<int> CountResultsOfPeriod(Session& session, int year) {
    const auto period = ResultListPeriod(year);
    // Without joins, and with the plain date range: no order has to be kept, so the date's index
    // can serve the count.
    const auto row = session.db.selectFirst(
        Sql("SELECT COUNT(*) AS pocet FROM vysledky WHERE datum >= :od AND datum < :do")
            .bind("od", period.first)
            .bind("do", period.second));
    if (!row)
        return std::nullopt;
    return *row ? (**row).value(0).toInt() : 0;
}

std::optional<std::optional<QVariant>> FindResultListRow(Session& session, const QString& firstField,
                                                         const QString& text, int year) {
    using Found = std::optional<QVariant>;
    const auto period = ResultListPeriod(year);
    // The words are used only for the owner and the patient, but the test for blank input below
    // covers every field.
    const QStringList words = rlWords(text);
    if (words.isEmpty())
        return Found();
    // Each statement walks the index of the list's order from the typed prefix and stops at the
    // first row that belongs to the list.
    Sql sql{QString()};
    // Two statements: the first finds the parent in the list's order, the second one of its
    // results. The EXISTS part skips parents without a result in the period; without it the search
    // could stop at an owner who is not in the list at all.
    if (rlIs(firstField, kRlOwner) || rlIs(firstField, kRlPatient)) {
        const bool owner = rlIs(firstField, kRlOwner);
        const QString parent =
            owner ? QStringLiteral(
                        "SELECT FIRST 1 majitel.id FROM majitel WHERE majitel.prijmeni STARTING "
                        "WITH :w1%1 AND EXISTS (SELECT 1 FROM pacient JOIN vysledky ON "
                        "vysledky.pacient = pacient.id WHERE pacient.majitel = majitel.id AND "
                        "%2) ORDER BY majitel.prijmeni, majitel.jmeno, majitel.id")
                  : QStringLiteral(
                        "SELECT FIRST 1 pacient.id FROM pacient WHERE pacient.druh STARTING "
                        "WITH :w1%1 AND EXISTS (SELECT 1 FROM majitel mj WHERE mj.id = "
                        "pacient.majitel) AND EXISTS (SELECT 1 FROM vysledky WHERE "
                        "vysledky.pacient = pacient.id AND %2) ORDER BY pacient.druh, "
                        "pacient.rasa, pacient.jmeno, pacient.id");
        const QString second = words.size() > 1
                                   ? (owner ? QStringLiteral(" AND majitel.jmeno STARTING WITH :w2")
                                            : QStringLiteral(" AND pacient.rasa STARTING WITH :w2"))
                                   : QString();
        // The two-argument arg fills %1 and %2 in one pass. %1 is the condition on the second
        // word, or nothing, and :w2 is bound below only when that condition is there.
        Sql find(parent.arg(second, rlPeriod(true)));
        find.bind("w1", words[0]).bind("od", period.first).bind("do", period.second);
        if (words.size() > 1)
            find.bind("w2", words[1]);
        const auto found = session.db.selectFirst(find);
        if (!found)
            return std::nullopt;
        if (!*found)
            return Found();
        const QVariant parentId = (**found).value(0);
        // No ORDER BY is needed, as one result is enough to identify the parent. If the last one
        // was deleted after the first statement, the search ends as not found.
        sql = Sql(owner ? QStringLiteral(
                              "SELECT FIRST 1 vysledky.id FROM pacient JOIN vysledky ON vysledky.pacient "
                              "= pacient.id WHERE pacient.majitel = :rodic AND %1")
                              .arg(rlPeriod(true))
                        : QStringLiteral("SELECT FIRST 1 vysledky.id FROM vysledky WHERE vysledky.pacient = "
                                         ":rodic AND %1")
                              .arg(rlPeriod(true)));
        sql.bind("rodic", parentId);
    } else {
        // A result listed has its patient and owner.
        const QString listed = QStringLiteral(
            "EXISTS (SELECT 1 FROM pacient JOIN majitel ON majitel.id = pacient.majitel WHERE pacient.id = "
            "vysledky.pacient)");
        if (rlIs(firstField, kRlDate)) {
            // The whole text must be a date such as 05.03.2024; a beginning such as "05.03." is no
            // valid day and counts as not found.
            const QDate day = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
            if (!day.isValid())
                return Found();
            // The typed day is the range on the index, and the year's period is only checked on
            // the rows of that day. A day outside the chosen year therefore finds nothing.
            sql = Sql(
                QStringLiteral("SELECT FIRST 1 vysledky.id FROM vysledky WHERE vysledky.datum >= :den AND "
                               "vysledky.datum < :den2 AND vysledky.datum + 0 >= :od AND vysledky.datum + 0 "
                               "< :do AND %1 ORDER BY vysledky.datum, vysledky.nazev, vysledky.id")
                    .arg(listed));
            // The day ends before midnight of the next one, so results at any hour are met.
            sql.bind("den", QDateTime(day, QTime(0, 0))).bind("den2", QDateTime(day.addDays(1), QTime(0, 0)));
        } else {
            const QString column =
                rlIs(firstField, kRlType) ? QStringLiteral("typ") : QStringLiteral("nazev");
            sql = Sql(
                QStringLiteral("SELECT FIRST 1 vysledky.id FROM vysledky WHERE vysledky.%1 STARTING WITH :p "
                               "AND %2 AND %3 ORDER BY vysledky.%1, vysledky.datum, vysledky.id")
                    .arg(column, rlPeriod(true), listed));
            // The text is bound whole, not by words, because a result's name may itself contain
            // blanks.
            sql.bind("p", text);
        }
    }
    // Each form of sql built above holds both placeholders. The statement for the parent was a
    // separate one and has bound its own.
    sql.bind("od", period.first).bind("do", period.second);
    const auto row = session.db.selectFirst(sql);
    if (!row)
        return std::nullopt;
    if (!*row)
        return Found();
    return Found((**row).value(0));
}

QString ReadResultText(Session& session, int id) {
    const auto row = session.db.selectFirst(Sql("SELECT text FROM vysledky WHERE id = :id").bind("id", id));
    // A failed statement and a missing row both give an empty text; a caller that must tell them
    // apart needs ReadResult.
    if (!row || !*row)
        return {};
    return EditorLines((**row).value(0).toString());
}

bool SaveResultText(Session& session, int id, const QString& editorText) {
    // Only the text column is written. True means that the statement ran, even if no row had the
    // id.
    return session.db
        .execute(Sql("UPDATE vysledky SET text = :text WHERE id = :id")
                     .bind("text", StoredLines(editorText))
                     .bind("id", id))
        .has_value();
}

bool DeleteListedResult(Session& session, int id) {
    // A result already deleted elsewhere also gives true, so the window goes on and refreshes its
    // list.
    return session.db.execute(Sql("DELETE FROM vysledky WHERE id = :id").bind("id", id)).has_value();
}

}  // namespace karmo
