#include "core/grid/list_rows_model.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>

namespace karmo {

namespace {

const Rows& noRows() {
    static const Rows none;
    return none;
}

}  // namespace

ListRowsModel::ListRowsModel(QObject* parent) : QAbstractTableModel(parent) {}

ListRowsModel::~ListRowsModel() = default;

const Rows& ListRowsModel::rows() const {
    return rows_ ? rows_->rows() : noRows();
}

void ListRowsModel::setListRows(std::unique_ptr<ListRows> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void ListRowsModel::refresh() {
    beginResetModel();
    endResetModel();
}

std::optional<int> ListRowsModel::extend(ListRows::Direction direction) {
    if (!rows_)
        return 0;
    auto extension = rows_->readMore(direction);
    if (!extension)
        return std::nullopt;
    const int added = static_cast<int>(extension->rows.size());
    if (added == 0) {
        rows_->add(*extension);  // the end is reached
        return 0;
    }
    const int at = direction == ListRows::Direction::Forward ? static_cast<int>(rows_->rows().size()) : 0;
    beginInsertRows(QModelIndex(), at, at + added - 1);
    rows_->add(*extension);
    endInsertRows();
    return added;
}

void ListRowsModel::attach(QTableView* view) {
    view_ = view;
    view->installEventFilter(this);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, view](int value) {
        if (value == view->verticalScrollBar()->minimum() && rows_ && !rows_->startReached())
            extendUpIn(view);
    });
}

void ListRowsModel::extendUpIn(QTableView* view) {
    QScrollBar* bar = view->verticalScrollBar();
    const int value = bar->value();
    const auto added = extend(ListRows::Direction::Backward);
    // The rows the user saw stay where they were; the new ones lie above them.
    if (added && *added > 0 && view->verticalScrollMode() == QAbstractItemView::ScrollPerItem)
        bar->setValue(value + *added);
    else if (added && *added > 0)
        bar->setValue(value + *added * view->verticalHeader()->defaultSectionSize());
}

bool ListRowsModel::eventFilter(QObject* object, QEvent* event) {
    if (object == view_ && event->type() == QEvent::KeyPress && rows_ && !rows_->startReached()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool up = key->key() == Qt::Key_Up || key->key() == Qt::Key_PageUp;
        if (up && view_->currentIndex().row() <= 0)
            extendUpIn(view_);
    }
    return QAbstractTableModel::eventFilter(object, event);
}

int ListRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows().size());
}

bool ListRowsModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && rows_ && !rows_->endReached();
}

void ListRowsModel::fetchMore(const QModelIndex& parent) {
    if (!parent.isValid())
        extend(ListRows::Direction::Forward);
}

}  // namespace karmo
