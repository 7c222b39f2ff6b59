/*
 * Feeds a grid from a reading of a list that grows a window at a time, at either end. Growth runs
 * through extend(), whether fetchMore() asks for rows below or a scroll to the top or an upward
 * key asks, by way of extendUpIn(), for rows above. What the rows show is kept in shown_, indexed
 * by row, and the model's own signals keep it in step: resets and layout changes empty it,
 * insertions and removals shift it. ColumnsListModel takes its columns from a declaration function
 * and opens, empties or repositions the reading inside model resets.
 */
#include "core/grid/list_rows_model.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

namespace karmo {

namespace {

// Static, because rows() returns a reference that has to outlive the call.
const Rows& noRows() {
    static const Rows none;
    return none;
}

}  // namespace

ListRowsModel::ListRowsModel(QObject* parent) : QAbstractTableModel(parent) {
    // Connected before any view: what a row shows is forgotten before a view asks again.
    connect(this, &QAbstractItemModel::modelReset, this, &ListRowsModel::forgetShown);
    connect(this, &QAbstractItemModel::layoutChanged, this, &ListRowsModel::forgetShown);
    connect(this, &QAbstractItemModel::columnsInserted, this, &ListRowsModel::forgetShown);
    connect(this, &QAbstractItemModel::columnsRemoved, this, &ListRowsModel::forgetShown);
    // shown_ may be shorter than the list, since it grows as rows are asked for. With 10 entries,
    // 50 rows inserted at 0 move entry 0 to 50, while an insertion at 200 has no entry to shift.
    connect(this, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (first <= int(shown_.size()))
            shown_.insert(shown_.begin() + first, size_t(last - first + 1), ShownRow());
    });
    // The end is clamped to the entries that exist: with 10 entries, removing rows 8 to 12 erases
    // entries 8 and 9.
    connect(this, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        if (first < int(shown_.size()))
            shown_.erase(shown_.begin() + first, shown_.begin() + std::min(last + 1, int(shown_.size())));
    });
    connect(this, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                for (int row = topLeft.row(); row <= bottomRight.row() && row < int(shown_.size()); ++row)
                    shown_[size_t(row)] = ShownRow();
            });
}

ListRowsModel::~ListRowsModel() = default;

const Rows& ListRowsModel::rows() const {
    return rows_ ? rows_->rows() : noRows();
}

void ListRowsModel::setListRows(std::unique_ptr<ListRows> rows) {
    // The old reading is destroyed between the two calls, while views know the rows are changing.
    // A null pointer leaves the model without rows.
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
    // The window is read before it is added, because beginInsertRows() needs the number of rows
    // while the model still holds the old ones. A failed read returns before any signal.
    auto extension = rows_->readMore(direction);
    if (!extension)
        return std::nullopt;
    const int added = static_cast<int>(extension->rows.size());
    if (added == 0) {
        rows_->add(*extension);  // the end is reached
        return 0;
    }
    // With 200 rows read and 50 more arriving, a forward window becomes rows 200 to 249 and a
    // backward one rows 0 to 49.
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
    // Taken before extend(), as the insertion may itself change the scroll bar. Scrolling per item
    // counts rows, so 50 new rows move 0 to 50; scrolling per pixel counts height, so at a default
    // row height of 20 they move it to 1000.
    const int value = bar->value();
    const auto added = extend(ListRows::Direction::Backward);
    // The rows the user saw stay where they were; the new ones lie above them.
    if (added && *added > 0 && view->verticalScrollMode() == QAbstractItemView::ScrollPerItem)
        bar->setValue(value + *added);
    else if (added && *added > 0)
        bar->setValue(value + *added * view->verticalHeader()->defaultSectionSize());
}

// The window above is added before the view handles the key, so the view then finds a row to move
// up to. A view without a current cell reports row -1 and counts as being at the top. The key is
// passed on, not consumed.
bool ListRowsModel::eventFilter(QObject* object, QEvent* event) {
    if (object == view_ && event->type() == QEvent::KeyPress && rows_ && !rows_->startReached()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool up = key->key() == Qt::Key_Up || key->key() == Qt::Key_PageUp;
        if (up && view_->currentIndex().row() <= 0)
            extendUpIn(view_);
    }
    return QAbstractTableModel::eventFilter(object, event);
}

// Callers check the row first, as a negative one would turn into a huge index. The reference holds
// until shown_ grows, shifts or is cleared.
ListRowsModel::ShownRow& ListRowsModel::shown(int row) const {
    if (size_t(row) >= shown_.size())
        shown_.resize(size_t(row) + 1);
    return shown_[size_t(row)];
}

QString ListRowsModel::shownText(int row, int column) const {
    if (row < 0 || row >= rows().size() || column < 0)
        return {};
    // An unset entry means not yet asked for, so an empty text is kept like any other. This
    // reference stays in use across rowText(), so an override must not change the cache, for
    // example by asking shownText() for a later row.
    auto& texts = shown(row).texts;
    if (size_t(column) >= texts.size())
        texts.resize(size_t(column) + 1);
    if (!texts[size_t(column)])
        texts[size_t(column)] = rowText(rows()[row], column);
    return *texts[size_t(column)];
}

const RowLook* ListRowsModel::shownLook(int row, bool highlighted) const {
    if (row < 0 || row >= rows().size())
        return nullptr;
    // Two levels of optional: the outer one says whether rowLook() was asked, the inner one
    // whether it gave a look. A row without a look is therefore not worked out again. The pointer
    // returned leads into the cache and must not be stored.
    auto& look = shown(row).look[highlighted ? 1 : 0];
    if (!look) {
        RowLook changed = presetLook(highlighted);
        look = rowLook(rows()[row], highlighted, changed) ? std::optional<RowLook>(changed) : std::nullopt;
    }
    return *look ? &**look : nullptr;
}

void ListRowsModel::forgetShown() {
    shown_.clear();
}

QString ListRowsModel::rowText(const QSqlRecord&, int) const {
    return {};
}

bool ListRowsModel::rowLook(const QSqlRecord&, bool, RowLook&) const {
    return false;
}

RowLook ListRowsModel::presetLook(bool highlighted) const {
    const QPalette palette = view_ ? view_->palette() : QApplication::palette();
    return {palette.color(highlighted ? QPalette::HighlightedText : QPalette::Text),
            view_ ? view_->font() : QApplication::font()};
}

// The table is flat: a valid parent is a cell, and cells have no children.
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

// columns_ is built from the member declare_, not from the parameter, which has been moved from by
// then. This relies on declare_ being declared before columns_.
ColumnsListModel::ColumnsListModel(GridColumnsDeclaration declare, QObject* parent)
    : ListRowsModel(parent), declare_(std::move(declare)), columns_(declare_()) {}

bool ColumnsListModel::open(Database& db, const ListRowsQuery& query) {
    auto rows = ListRows::make(db, query);
    // Opened before the model takes it over, so views see a single reset. The reading is installed
    // even when opening failed.
    const bool opened = rows->openAtStart();
    setListRows(std::move(rows));
    return opened;
}

void ColumnsListModel::clear() {
    setListRows(nullptr);
}

int ColumnsListModel::locateId(int id) {
    ListRows* list = listRows();
    if (!list)
        return -1;
    const int row = list->indexOfId(id);
    if (row >= 0)
        return row;
    // The id is not among the rows read, so the reading is repositioned inside a reset. Row
    // numbers from before no longer apply, which is why the id is looked up again afterwards.
    beginResetModel();
    const auto opened = list->openAtId(id);
    endResetModel();
    return opened && *opened ? list->indexOfId(id) : -1;
}

std::optional<int> ColumnsListModel::count() {
    return listRows() ? listRows()->count() : std::nullopt;
}

QString ColumnsListModel::cellText(int row, int column) const {
    if (row < 0 || row >= rows().size() || column < 0 || column >= columns_.size())
        return {};
    const GridColumn& c = columns_[column];
    const QSqlRecord& record = rows()[row];
    // A column's own text function takes precedence over the plain field value.
    return c.text ? c.text(record) : ListFieldText(record.value(c.field));
}

int ColumnsListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ColumnsListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columns_[index.column()].alignment | Qt::AlignVCenter);
    return {};
}

QVariant ColumnsListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size())
        return columns_[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ColumnsListModel::retranslate() {
    // The titles are produced when the columns are declared, so declaring them again renews them;
    // the reset then makes the views ask for headers and cells anew.
    columns_ = declare_();
    refresh();
}

}  // namespace karmo
