#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <variant>

namespace karmo {

class Interaction;

// The cells of a row of the builder's grid.
enum FilterCell {
    LabelCell = 0,
    OperatorCell = 1,
    ValueCell = 2,
    ColumnCell = 3,
    TypeCell = 4,
    CellCount = 5
};

// One row the filter builder offers, as its caller fills it.
struct FilterRow {
    QString label;   // what the user sees (the list column's title)
    QString op;      // the preset operator
    QString column;  // the list column the condition compares
    QString type;    // "s" text, "i" integer, "f" number, "d" date; anything else: no check
};

// The preset operator and type letter of a list column by its field type: text "like" and "s",
// small and regular integers "=" and "i", floating-point numbers "=" and "f", dates and
// date-times "=" and "d"; other types neither.
FilterRow FilterRowForField(const QString& label, const QString& column, QMetaType type);

// The operators a condition may use.
const QStringList& FilterOperators();

// One condition the filter builder returns: a list column, an operator of FilterOperators() and
// the value by the row's type: QString for "s" (with the "%" a "like" needs) and unchecked
// types, qint64 for "i", double for "f", QDate for "d". `text` is the value as the cell holds it.
struct FilterCondition {
    QString column;
    QString op;
    QVariant value;
    QString type;
    QString text;

    bool operator==(const FilterCondition&) const = default;
};

// Where the check of the rows stopped.
struct FilterProblem {
    int row = 0;   // index into the checked rows
    int cell = 0;  // 1 the operator, 2 the value
};

// The check of "Vybrat" over the rows, each the five cells label, operator, value, column, type.
// A row is used when its value is not blank or its operator is "<>". Corrections stay in the
// cells: a "like" text value gets a trailing "%", a number value its decimal point. The first
// failing row shows its message ("Nesprávný operátor!", "Zadejte celé číslo!", "Zadejte číslo!",
// or the date message) and is returned as the problem; without any used row "Nebyla zadána
// žádná podmínka!" is shown.
std::variant<QList<FilterCondition>, FilterProblem> CheckFilterRows(Interaction& ui,
                                                                    QList<QStringList>& rows);

// A condition of SQL text with its bound values.
struct SqlCondition {
    QString text;
    QList<QPair<QString, QVariant>> values;
};

// The conditions as one SQL condition joined by AND, every value bound (placeholders `prefix`0,
// `prefix`1 ...). `columns` maps a condition's column name (any letter case) to the SQL
// expression it compares, from the list's fixed column descriptions. nullopt when a condition
// names a column that is not in the map or an operator that is not allowed.
std::optional<SqlCondition> FilterSqlCondition(const QList<FilterCondition>& conditions,
                                               const QHash<QString, QString>& columns,
                                               const QString& prefix = QStringLiteral("f"));

// The conditions as the readable text of a condition (prijmeni like "Nov%" and dt_nar >
// "1.1.2000"), for a caller that stores or shows it. Never executed.
QString FilterConditionText(const QList<FilterCondition>& conditions);

}  // namespace karmo
