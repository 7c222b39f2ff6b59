#include "core/grid/filter_builder.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/grid/data_grid.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

enum FilterCell {
    LabelCell = 0,
    OperatorCell = 1,
    ValueCell = 2,
    ColumnCell = 3,
    TypeCell = 4,
    CellCount = 5
};

// A number with a decimal point in the C locale (the comma was turned into a point before).
std::optional<double> parsePointNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^ *[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)? *$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The operator as the allowed list spells it, or an empty text.
QString canonicalOperator(const QString& op) {
    const QString plain = op.trimmed();
    for (const QString& allowed : FilterOperators()) {
        if (plain.compare(allowed, Qt::CaseInsensitive) == 0)
            return allowed;
    }
    return {};
}

}  // namespace

const QStringList& FilterOperators() {
    static const QStringList operators = {QStringLiteral("like"), QStringLiteral("="),  QStringLiteral("<"),
                                          QStringLiteral(">"),    QStringLiteral("<="), QStringLiteral(">="),
                                          QStringLiteral("<>")};
    return operators;
}

FilterRow FilterRowForField(const QString& label, const QString& column, QMetaType type) {
    FilterRow row{label, QString(), column, QString()};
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
    const auto used = [](const QStringList& row) {
        return !row[ValueCell].trimmed().isEmpty() || row[OperatorCell].trimmed() == QLatin1String("<>");
    };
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
        if (op.isEmpty() || (numeric && op == QLatin1String("like"))) {
            ui.message(Severity::Warning, TfFiltr::tr("Nesprávný operátor!"));
            return FilterProblem{i, OperatorCell};
        }
        if (type == QLatin1String("s")) {
            if (op == QLatin1String("like") && !value.endsWith(u'%'))
                value += u'%';
        } else if (type == QLatin1String("i")) {
            if (!IsIntegerText(value)) {
                ui.message(Severity::Warning, TfFiltr::tr("Zadejte celé číslo!"));
                return FilterProblem{i, ValueCell};
            }
        } else if (type == QLatin1String("f")) {
            value = DecimalCommaToPoint(value);
            if (!parsePointNumber(value)) {
                ui.message(Severity::Warning, TfFiltr::tr("Zadejte číslo!"));
                return FilterProblem{i, ValueCell};
            }
        } else if (type == QLatin1String("d")) {
            if (!ValidateDateText(ui, value))
                return FilterProblem{i, ValueCell};
        }
    }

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
    if (conditions.isEmpty()) {
        ui.message(Severity::Information, TfFiltr::tr("Nebyla zadána žádná podmínka!"));
        return FilterProblem{-1, 0};
    }
    return conditions;
}

std::optional<SqlCondition> FilterSqlCondition(const QList<FilterCondition>& conditions,
                                               const QHash<QString, QString>& columns,
                                               const QString& prefix) {
    QHash<QString, QString> byName;
    for (auto it = columns.begin(); it != columns.end(); ++it)
        byName.insert(it.key().toUpper(), it.value());

    SqlCondition sql;
    for (int i = 0; i < conditions.size(); ++i) {
        const FilterCondition& c = conditions[i];
        const QString expression = byName.value(c.column.toUpper());
        const QString op = canonicalOperator(c.op);
        if (expression.isEmpty() || op.isEmpty())
            return std::nullopt;
        const QString name = prefix + QString::number(i);
        if (!sql.text.isEmpty())
            sql.text += QStringLiteral(" AND ");
        sql.text += expression + u' ' + (op == QLatin1String("like") ? QStringLiteral("LIKE") : op) +
                    QStringLiteral(" :") + name;
        sql.values.append({name, c.value});
    }
    return sql;
}

QString FilterConditionText(const QList<FilterCondition>& conditions) {
    QStringList parts;
    for (const FilterCondition& c : conditions)
        parts.append(c.column + u' ' + c.op + QStringLiteral(" \"") + c.text + u'"');
    return parts.join(QStringLiteral(" and "));
}

// ---- TfFiltr --------------------------------------------------------------------------------

TfFiltr::TfFiltr(Session& session, QWidget* parent)
    : UiFormDialog(parent), FiltrGrid(ui.FiltrGrid), session_(session) {
    // The grid's shape, columns and events are no Designer properties.
    FiltrGrid->setColCount(CellCount);
    FiltrGrid->setFixedCols(0);
    FiltrGrid->setFixedRows(1);
    FiltrGrid->setRowCount(2);
    FiltrGrid->setDefaultRowHeight(21);
    FiltrGrid->setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goEditing);
    FiltrGrid->setColWidth(LabelCell, 90);
    FiltrGrid->setColWidth(OperatorCell, 53);
    FiltrGrid->setColWidth(ValueCell, 78);
    FiltrGrid->setColWidth(ColumnCell, 2);
    FiltrGrid->setColWidth(TypeCell, 2);
    TDataGridColumns& columns = FiltrGrid->columns();
    columns[OperatorCell]->setPickList(FilterOperators());
    // Only the operator and the value are the user's; the label, column and type come from the
    // list that opened the builder.
    for (int cell : {LabelCell, ColumnCell, TypeCell})
        columns[cell]->setReadOnly(true);
    FiltrGrid->OnSelectCell = [](int col, int) { return col == OperatorCell || col == ValueCell; };
    FiltrGrid->setClock(&session.clock);
    nameColumns();

    connect(ui.OkBtn, &QPushButton::clicked, this, &TfFiltr::OkBtnClick);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TfFiltr::BitBtn1Click);
}

void TfFiltr::retranslate() {
    UiFormDialog::retranslate();
    nameColumns();
}

// The titles of the grid's columns.
void TfFiltr::nameColumns() {
    TDataGridColumns& columns = FiltrGrid->columns();
    columns[LabelCell]->title().setCaption(tr("sloupec"));
    columns[OperatorCell]->title().setCaption(tr("operátor"));
    columns[ValueCell]->title().setCaption(tr("hodnota"));
}

void TfFiltr::setRows(const QList<FilterRow>& rows) {
    FiltrGrid->setRowCount(static_cast<int>(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        const FilterRow& r = rows[i];
        FiltrGrid->setRowCells(i + 1, {r.label, r.op, QString(), r.column, r.type});
    }
}

void TfFiltr::FormShow() {
    prepared_ = true;
    chosen_ = false;
    Conditions.clear();
    FiltrGrid->setFocus();
    FiltrGrid->setCurrentCell(ValueCell, 1);
}

void TfFiltr::OkBtnClick() {
    FiltrGrid->commitEditor();
    FiltrGrid->setFocus();
    QList<QStringList> rows;
    for (int r = 1; r < FiltrGrid->rowCount(); ++r)
        rows.append(FiltrGrid->rowCells(r));
    auto result = CheckFilterRows(session_.ui, rows);
    // Corrections (the "%", the decimal point) stay in the cells whatever the outcome.
    for (int r = 1; r < FiltrGrid->rowCount(); ++r)
        FiltrGrid->setCell(ValueCell, r, rows[r - 1][ValueCell]);
    if (const auto* problem = std::get_if<FilterProblem>(&result)) {
        if (problem->row >= 0)
            FiltrGrid->setCurrentCell(problem->cell, problem->row + 1);
        return;
    }
    Conditions = std::get<QList<FilterCondition>>(result);
    chosen_ = true;
    accept();
}

void TfFiltr::BitBtn1Click() {
    reject();
}

void TfFiltr::firstShow() {
    // A caller that prepared the form itself is not overruled.
    if (!prepared_)
        FormShow();
}

std::optional<QList<FilterCondition>> RunFilterBuilder(Session& session, const QList<FilterRow>& rows) {
    TfFiltr dialog(session);
    dialog.setRows(rows);
    dialog.FormShow();
    session.ui.runModal(dialog);
    if (!dialog.chosen())
        return std::nullopt;
    return dialog.Conditions;
}

}  // namespace karmo
