/*
 * Holds the rows and column declarations behind a read-only grid and turns field values into cell
 * text. A view asks data(), which goes through cellText() to the column's own text function or to
 * ListFieldText(). Rows change only as a whole through setRows(), and a language switch arrives in
 * event(), which replaces the columns and leaves the rows alone. ShowRows() connects a model to
 * its view.
 */
#include "core/grid/rows_model.h"

#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QLocale>
#include <QSqlField>
#include <QTableView>

#include "core/routines/routines.h"

namespace karmo {

QSqlRecord RecordOf(const QList<std::pair<QString, QVariant>>& values) {
    QSqlRecord record;
    for (const auto& [name, value] : values) {
        QSqlField field(name, value.metaType());
        field.setValue(value);
        record.append(field);
    }
    return record;
}

QString ListFieldText(const QVariant& value) {
    // A null field shows as an empty cell, not as 0 or a default date.
    if (value.isNull())
        return {};
    switch (value.metaType().id()) {
        case QMetaType::QDate:
            return value.toDate().toString(QStringLiteral("d.M.yyyy"));
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            QString text = dt.date().toString(QStringLiteral("d.M.yyyy"));
            // Midnight counts as no time given, so a value at exactly 0:00:00 shows its date
            // alone.
            if (dt.time() != QTime(0, 0))
                text += dt.time().toString(QStringLiteral(" H:mm:ss"));
            return text;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            return FloatToSqlText(value.toDouble()).replace(u'.', QLocale().decimalPoint());
        default:
            return value.toString();
    }
}

RowsModel::RowsModel(QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

// The columns come from the member declare_, since the parameter has been moved from by then. This
// relies on declare_ standing before columns_ in the class, as members are initialised in that
// order.
RowsModel::RowsModel(GridColumnsDeclaration declare, QObject* parent)
    : QAbstractTableModel(parent), declare_(std::move(declare)), columns_(declare_()) {}

// A model built from fixed columns has an empty declare_ and skips this; the base class gets the
// event in either case.
bool RowsModel::event(QEvent* event) {
    // A widget passes the switch on to its children, this model among them.
    if (event->type() == QEvent::LanguageChange && declare_)
        declareAgain();
    return QAbstractTableModel::event(event);
}

void RowsModel::declareAgain() {
    QList<GridColumn> columns = declare_();
    // A different number of columns makes the views' indexes wrong, so only a full reset will do.
    // With the same number, change signals are enough and the views keep their selection.
    if (columns.size() != columns_.size()) {
        beginResetModel();
        columns_ = std::move(columns);
        endResetModel();
        return;
    }
    columns_ = std::move(columns);
    if (!columns_.isEmpty()) {
        emit headerDataChanged(Qt::Horizontal, 0, int(columns_.size()) - 1);
        // The cells are announced too, because a column's text function may give
        // language-dependent text. Without rows or columns the last index would be -1, hence the
        // two checks.
        if (!rows_.isEmpty())
            emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, int(columns_.size()) - 1));
    }
}

QSqlRecord RowsModel::row(int row) const {
    return row >= 0 && row < rows_.size() ? rows_.at(row) : QSqlRecord();
}

// The reset makes views drop their selection and current row, so a caller that wants them back
// must restore them afterwards.
void RowsModel::setRows(Rows rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

QString RowsModel::cellText(int row, int column) const {
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size())
        return {};
    const GridColumn& c = columns_.at(column);
    const QSqlRecord& record = rows_.at(row);
    // A field name the record lacks yields an invalid value, which ListFieldText() shows as an
    // empty text.
    return c.text ? c.text(record) : ListFieldText(record.value(c.field));
}

int RowsModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(rows_.size());
}

int RowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant RowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columns_.at(index.column()).alignment | Qt::AlignVCenter);
    return {};
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ShowRows(QTableView* view, RowsModel* model) {
    // The model goes in first: the header has sections to set widths on only once it knows the
    // columns. The view does not take ownership of the model.
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    const QList<GridColumn>& columns = model->columns();
    for (int c = 0; c < columns.size(); ++c)
        if (columns.at(c).width > 0)
            view->setColumnWidth(c, columns.at(c).width);
}

}  // namespace karmo
