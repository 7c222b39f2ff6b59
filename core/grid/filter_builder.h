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

#include "core/base/form_dialog.h"
#include "core/grid/ui_filter_builder.h"

namespace karmo {

class Interaction;
class Session;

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

// The filter builder "fFiltr": one row per offered list column, where the user chooses an
// operator and types a value. "Vybrat" checks the rows and closes with chosen() true and the
// conditions in Conditions; "Zavřít" closes without them. Esc closes too.
class TfFiltr : public UiFormDialog<Ui::TfFiltr> {
    Q_OBJECT

  public:
    explicit TfFiltr(Session& session, QWidget* parent = nullptr);

    // The grid "FiltrGrid": title row, then one row per offered column with the cells label,
    // operator, value, column name and type letter.
    TFDataGrid* FiltrGrid;
    // The offered rows fill the grid from row 1.
    void setRows(const QList<FilterRow>& rows);

    // Set by "Vybrat".
    QList<FilterCondition> Conditions;
    // Whether "Vybrat" closed the form since FormShow.
    bool chosen() const { return chosen_; }

    void FormShow();
    void OkBtnClick();
    void BitBtn1Click();

  protected:
    void retranslate() override;
    void firstShow() override;

  private:
    void nameColumns();

    Session& session_;
    bool prepared_ = false;
    bool chosen_ = false;
};

// Runs the filter builder over the rows. The conditions when the user chose "Vybrat", nullopt
// when he closed it.
std::optional<QList<FilterCondition>> RunFilterBuilder(Session& session, const QList<FilterRow>& rows);

}  // namespace karmo
