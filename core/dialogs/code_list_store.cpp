/*
 * Reads and replaces short lists kept one item per row, and converts their values to and from the
 * text an editor shows. A requested table name is first looked up in a fixed list, because SQL
 * cannot take a table name as a bound parameter. Loading sorts by id, while saving deletes the old
 * rows and inserts the new ones one at a time without giving an id, so list order relies on ids
 * growing with each insert. The memo and sorting helpers work on text alone.
 */
#include "core/dialogs/code_list_store.h"

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <algorithm>

#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// The code lists; their text column is `nazev`.
const QStringList& codeListTables() {
    static const QStringList tables = {
        QStringLiteral("RTGpristroje"), QStringLiteral("RTGfilmy"), QStringLiteral("RTGclony"),
        QStringLiteral("RTGfolie"),     QStringLiteral("cisfarmy"), QStringLiteral("cisumisteni"),
        QStringLiteral("smery"),        QStringLiteral("uceljizd"), QStringLiteral("duvody"),
    };
    return tables;
}
// Kept apart from the other code lists because its rows belong to several lists, told apart by
// tindex.
const QString kGroomingTable = QStringLiteral("strihcis");

const QStringList& valueListTables() {
    static const QStringList tables = {QStringLiteral("cis_dgsk"), QStringLiteral("referenti"),
                                       QStringLiteral("RTGf"),     QStringLiteral("RTGkv"),
                                       QStringLiteral("RTGmas"),   QStringLiteral("RTGma")};
    return tables;
}

// The table's name as the fixed list spells it (only such a name goes into SQL text).
QString knownTable(const QStringList& tables, const QString& table) {
    // The match ignores case but returns the listed spelling: "rtgfilmy" gives "RTGfilmy". An
    // unknown name gives an empty string, which callers test for.
    for (const QString& known : tables) {
        if (known.compare(table, Qt::CaseInsensitive) == 0)
            return known;
    }
    return {};
}

void reportUnknownList(Database& db, const QString& table) {
    db.reportFailure(table, QStringLiteral("Not a list table: ") + table);
}

// A value of a number column as a grid cell shows it.
QString numberCellText(double value) {
    // With a decimal comma in the locale, "2.5" is shown as "2,5".
    return FloatToSqlText(value).replace(u'.', QLocale().decimalPoint());
}

// Converts a cell to the type its column expects. Text that does not convert is bound as text
// rather than dropped, so the statement decides about it instead of a value vanishing silently.
QVariant boundValue(int valueKind, const QString& cell) {
    switch (valueKind) {
        case vkInteger:
            if (IsIntegerText(cell))
                return cell.trimmed().toLongLong();
            break;
        case vkNumber: {
            // The comma is turned into a point first, so that parsing with the C locale does not
            // depend on the workstation: "1,5" is bound as 1.5.
            const QString point = DecimalCommaToPoint(cell);
            bool ok = false;
            const double value = QLocale::c().toDouble(point, &ok);
            if (ok)
                return value;
            return point;  // the database refuses it and says why
        }
        case vkDate: {
            const QDate date = DateFromText(cell);
            if (date.isValid())
                return date;
            break;
        }
        // Text cells, and kinds without a case above, are bound exactly as typed.
        default:
            break;
    }
    return cell;
}

}  // namespace

// ---- Code lists -----------------------------------------------------------------------------

bool IsCodeList(const QString& table, int listIndex) {
    // The grooming table has no list 0, and the other tables have nothing but list 0, so strihcis
    // with 0 and smery with 1 are both refused.
    if (table.compare(kGroomingTable, Qt::CaseInsensitive) == 0)
        return listIndex >= 1 && listIndex <= 8;
    return listIndex == 0 && !knownTable(codeListTables(), table).isEmpty();
}

std::optional<QStringList> LoadCodeList(Database& db, const QString& table, int listIndex) {
    if (!IsCodeList(table, listIndex)) {
        reportUnknownList(db, table);
        return std::nullopt;
    }
    std::optional<Rows> rows;
    // After the check above, a positive index can only mean strihcis, so the table name can stand
    // in the SQL as a literal.
    if (listIndex > 0) {
        rows = db.select(Sql(QStringLiteral("SELECT nazev FROM strihcis WHERE tindex = :tindex ORDER BY id"))
                             .bind("tindex", listIndex));
    } else {
        rows = db.select(
            Sql(QStringLiteral("SELECT nazev FROM %1 ORDER BY id").arg(knownTable(codeListTables(), table))));
    }
    if (!rows)
        return std::nullopt;
    QStringList items;
    for (const Row& row : *rows)
        items.append(row.value(0).toString());
    return items;
}

bool SaveCodeList(Database& db, const QString& table, int listIndex, const QStringList& items) {
    if (!IsCodeList(table, listIndex)) {
        reportUnknownList(db, table);
        return false;
    }
    // The delete and the inserts form one unit: returning false at any step keeps the old list.
    return db.transaction([&] {
        if (listIndex > 0) {
            // The tindex condition leaves the other grooming lists in the table untouched.
            if (!db.execute(Sql(QStringLiteral("DELETE FROM strihcis WHERE tindex = :tindex"))
                                .bind("tindex", listIndex)))
                return false;
            for (const QString& item : items) {
                if (!db.execute(
                        Sql(QStringLiteral("INSERT INTO strihcis (nazev, tindex) VALUES (:nazev, :tindex)"))
                            .bind("nazev", item)
                            .bind("tindex", listIndex)))
                    return false;
            }
            return true;
        }
        const QString name = knownTable(codeListTables(), table);
        // No condition is needed, as the whole table is one list. An empty `items` therefore
        // leaves the table empty.
        if (!db.execute(Sql(QStringLiteral("DELETE FROM %1").arg(name))))
            return false;
        for (const QString& item : items) {
            if (!db.execute(Sql(QStringLiteral("INSERT INTO %1 (nazev) VALUES (:nazev)").arg(name))
                                .bind("nazev", item)))
                return false;
        }
        return true;
    });
}

// ---- Value lists ----------------------------------------------------------------------------

bool IsValueList(const QString& table) {
    return !knownTable(valueListTables(), table).isEmpty();
}

std::optional<QStringList> LoadValueList(Database& db, const QString& table) {
    const QString name = knownTable(valueListTables(), table);
    if (name.isEmpty()) {
        reportUnknownList(db, table);
        return std::nullopt;
    }
    const auto rows = db.select(Sql(QStringLiteral("SELECT hodnota FROM %1 ORDER BY id").arg(name)));
    if (!rows)
        return std::nullopt;
    QStringList values;
    for (const Row& row : *rows) {
        const QVariant value = row.value(0);
        // The column's own type decides the format, since loading is not told the value kind.
        switch (value.metaType().id()) {
            case QMetaType::Double:
            case QMetaType::Float:
                // A null would convert to 0, so it is shown as an empty cell instead.
                values.append(value.isNull() ? QString() : numberCellText(value.toDouble()));
                break;
            case QMetaType::QDate:
            case QMetaType::QDateTime:
                values.append(value.toDate().toString(QStringLiteral("d.M.yyyy")));
                break;
            default:
                values.append(value.toString());
                break;
        }
    }
    return values;
}

bool SaveValueList(Database& db, const QString& table, int valueKind, const QStringList& cells) {
    const QString name = knownTable(valueListTables(), table);
    if (name.isEmpty()) {
        reportUnknownList(db, table);
        return false;
    }
    return db.transaction([&] {
        if (!db.execute(Sql(QStringLiteral("DELETE FROM %1").arg(name))))
            return false;
        for (const QString& cell : cells) {
            // Only cells without a single character are skipped; one holding just spaces goes on
            // to the insert.
            if (cell.isEmpty())
                continue;
            if (!db.execute(Sql(QStringLiteral("INSERT INTO %1 (hodnota) VALUES (:hodnota)").arg(name))
                                .bind("hodnota", boundValue(valueKind, cell))))
                return false;
        }
        return true;
    });
}

// ---- Memo lines -----------------------------------------------------------------------------

QStringList MemoLines(const QString& text) {
    // Splitting an empty text would give one empty line, and saving that would store an empty
    // item.
    if (text.isEmpty())
        return {};
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = plain.split(u'\n');
    // "a\nb\n" splits into "a", "b" and "", and the last is dropped. "a\n\n" keeps one empty line
    // after "a".
    if (plain.endsWith(u'\n'))
        lines.removeLast();
    return lines;
}

// Every line gets its own break, the last included, so trailing empty items survive the way back
// through MemoLines: "a" and "" become "a\n\n".
QString MemoText(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + u'\n';
    return text;
}

// ---- Value order ----------------------------------------------------------------------------

QStringList SortValuesAlphabetically(const QStringList& values) {
    QStringList sorted;
    for (const QString& value : values) {
        if (!value.isEmpty())
            sorted.append(value);
    }
    // The order follows the application's default locale, so accented letters fall where that
    // language puts them.
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The sort is stable, so values that compare equal keep their relative order: "b", "A", "a"
    // becomes "A", "a", "b".
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return sorted;
}

}  // namespace karmo
