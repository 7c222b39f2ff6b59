/*
 * Turns rows of text cells into checked, typed conditions, and those into an SQL condition with
 * bound values or a text for reading. CheckFilterRows works in place: one pass corrects and checks
 * the cells and stops at the first failure, and a second converts the values only when every used
 * row has passed. Its conditions are what FilterSqlCondition and FilterConditionText take.
 * Operators are matched against the same allowed list in the check and again when the SQL is
 * built. Nothing is kept between calls but constant tables.
 */
#include "core/grid/filter_builder.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "core/base/interaction.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// The builder's messages, under the context of the builder's dialog that shows them.
QString filterText(const char* text) {
    return QCoreApplication::translate("karmo::TfFiltr", text);
}

// A number with a decimal point in the C locale (the comma was turned into a point before).
std::optional<double> parsePointNumber(const QString& text) {
    // Admits "5.", ".5", "-1.5e3" and spaces around the number, but not "inf", "nan" or digits in
    // groups, whatever the conversion below would make of them.
    static const QRegularExpression number(
        QStringLiteral("^ *[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)? *$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // A text can fit the pattern and still be too large: "1e999" has no finite double.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The operator as the allowed list spells it, or an empty text.
QString canonicalOperator(const QString& op) {
    const QString plain = op.trimmed();
    // The list's own spelling is returned, so " LIKE " becomes "like" and callers may compare the
    // result exactly.
    for (const QString& allowed : FilterOperators()) {
        if (plain.compare(allowed, Qt::CaseInsensitive) == 0)
            return allowed;
    }
    return {};
}

}  // namespace

const QStringList& FilterOperators() {
    // Apart from "like", these texts go into the SQL as they stand, so an added one must be an
    // operator the engine knows.
    static const QStringList operators = {QStringLiteral("like"), QStringLiteral("="),  QStringLiteral("<"),
                                          QStringLiteral(">"),    QStringLiteral("<="), QStringLiteral(">="),
                                          QStringLiteral("<>")};
    return operators;
}

FilterRow FilterRowForField(const QString& label, const QString& column, QMetaType type) {
    FilterRow row{label, QString(), column, QString()};
    // A type with no case, such as a boolean, leaves operator and type letter empty: its value is
    // not checked, but the user must choose an operator before the row passes.
    switch (type.id()) {
        case QMetaType::QString:
        case QMetaType::QByteArray:
            row.op = QStringLiteral("like");
            row.type = QStringLiteral("s");
            break;
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
            row.op = QStringLiteral("=");
            row.type = QStringLiteral("i");
            break;
        case QMetaType::Float:
        case QMetaType::Double:
            row.op = QStringLiteral("=");
            row.type = QStringLiteral("f");
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            row.op = QStringLiteral("=");
            row.type = QStringLiteral("d");
            break;
        default:
            break;
    }
    return row;
}

std::variant<QList<FilterCondition>, FilterProblem> CheckFilterRows(Interaction& ui,
                                                                    QList<QStringList>& rows) {
    // A preset "like" or "=" does not make a row used, as it stands there before the user touches
    // anything. "<>" does even without a value, so a text column can be compared with the empty
    // text.
    const auto used = [](const QStringList& row) {
        return !row[ValueCell].trimmed().isEmpty() || row[OperatorCell].trimmed() == QLatin1String("<>");
    };
    // The cells are indexed by FilterCell from here on, so a shorter row is padded to five cells
    // first.
    for (QStringList& row : rows) {
        while (row.size() < CellCount)
            row.append(QString());
    }

    for (int i = 0; i < rows.size(); ++i) {
        QStringList& row = rows[i];
        if (!used(row))
            continue;
        const QString op = canonicalOperator(row[OperatorCell]);
        const QString type = row[TypeCell].trimmed();
        QString& value = row[ValueCell];
        const bool numeric =
            type == QLatin1String("i") || type == QLatin1String("f") || type == QLatin1String("d");
        // "like" is refused for dates too, as `numeric` includes them; only texts and rows with
        // another type letter may use it.
        if (op.isEmpty() || (numeric && op == QLatin1String("like"))) {
            ui.message(Severity::Warning, filterText("Nesprávný operátor!"));
            return FilterProblem{i, OperatorCell};
        }
        if (type == QLatin1String("s")) {
            // "Nov" becomes "Nov%", while "Nov%" stays, so a repeated check adds no second "%".
            if (op == QLatin1String("like") && !value.endsWith(u'%'))
                value += u'%';
        } else if (type == QLatin1String("i")) {
            if (!IsIntegerText(value)) {
                ui.message(Severity::Warning, filterText("Zadejte celé číslo!"));
                return FilterProblem{i, ValueCell};
            }
        } else if (type == QLatin1String("f")) {
            // Written to the cell before the check, so the changed text stays there even when it
            // is refused.
            value = DecimalCommaToPoint(value);
            if (!parsePointNumber(value)) {
                ui.message(Severity::Warning, filterText("Zadejte číslo!"));
                return FilterProblem{i, ValueCell};
            }
        } else if (type == QLatin1String("d")) {
            if (!ValidateDateText(ui, value))
                return FilterProblem{i, ValueCell};
        }
    }

    // Every used row has passed by now, so parsePointNumber below has a value to dereference.
    QList<FilterCondition> conditions;
    for (const QStringList& row : rows) {
        if (!used(row))
            continue;
        FilterCondition c;
        c.column = row[ColumnCell].trimmed();
        c.op = canonicalOperator(row[OperatorCell]);
        c.type = row[TypeCell].trimmed();
        c.text = row[ValueCell];
        if (c.type == QLatin1String("i"))
            c.value = c.text.trimmed().toLongLong();
        else if (c.type == QLatin1String("f"))
            c.value = *parsePointNumber(c.text);
        else if (c.type == QLatin1String("d"))
            c.value = DateFromText(c.text);
        else
            c.value = c.text;
        conditions.append(c);
    }
    // Row -1 says that no single row is at fault, so the caller has no cell to go to.
    if (conditions.isEmpty()) {
        ui.message(Severity::Information, filterText("Nebyla zadána žádná podmínka!"));
        return FilterProblem{-1, 0};
    }
    return conditions;
}

std::optional<SqlCondition> FilterSqlCondition(const QList<FilterCondition>& conditions,
                                               const QHash<QString, QString>& columns,
                                               const QString& prefix) {
    // Keys in capitals let "Jmeno" find "jmeno". Keys of `columns` that differ only by case would
    // fall together and one expression would win, so they must differ otherwise.
    QHash<QString, QString> byName;
    for (auto it = columns.begin(); it != columns.end(); ++it)
        byName.insert(it.key().toUpper(), it.value());

    SqlCondition sql;
    for (int i = 0; i < conditions.size(); ++i) {
        const FilterCondition& c = conditions[i];
        const QString expression = byName.value(c.column.toUpper());
        const QString op = canonicalOperator(c.op);
        // One unusable condition refuses them all: leaving it out of the AND would select more
        // rows than the user asked for.
        if (expression.isEmpty() || op.isEmpty())
            return std::nullopt;
        // The number is the condition's index, which keeps names unique within one call; two
        // conditions in the same statement need different prefixes.
        const QString name = prefix + QString::number(i);
        if (!sql.text.isEmpty())
            sql.text += QStringLiteral(" AND ");
        // With "jmeno" mapped to "majitel.jmeno", the first condition like "Nov%" gives
        // "majitel.jmeno LIKE :f0", and "Nov%" travels only as a bound value.
        sql.text += expression + u' ' + (op == QLatin1String("like") ? QStringLiteral("LIKE") : op) +
                    QStringLiteral(" :") + name;
        sql.values.append({name, c.value});
    }
    // An empty list gives an empty text, not nullopt, so the caller must not put a bare WHERE
    // before it.
    return sql;
}

QString FilterConditionText(const QList<FilterCondition>& conditions) {
    QStringList parts;
    // Takes the cell's text rather than the converted value, so numbers and dates read as they
    // stand in the grid.
    for (const FilterCondition& c : conditions)
        parts.append(c.column + u' ' + c.op + QStringLiteral(" \"") + c.text + u'"');
    return parts.join(QStringLiteral(" and "));
}

}  // namespace karmo
