#include "staff/staff_list_model.h"

#include <QLabel>

#include "core/base/interaction.h"

namespace karmo {

StaffListModel::StaffListModel(GridColumnsDeclaration declare, QObject* parent)
    : ListRowsModel(parent), declare_(std::move(declare)), columns_(declare_()) {}

bool StaffListModel::open(Database& db, const ListRowsQuery& query) {
    auto rows = ListRows::make(db, query);
    const bool opened = rows->openAtStart();
    setListRows(std::move(rows));
    return opened;
}

void StaffListModel::clear() {
    setListRows(nullptr);
}

int StaffListModel::locateId(int id) {
    ListRows* list = listRows();
    if (!list)
        return -1;
    const int row = list->indexOfId(id);
    if (row >= 0)
        return row;
    beginResetModel();
    const auto opened = list->openAtId(id);
    endResetModel();
    return opened && *opened ? list->indexOfId(id) : -1;
}

std::optional<int> StaffListModel::count() {
    return listRows() ? listRows()->count() : std::nullopt;
}

QString StaffListModel::cellText(int row, int column) const {
    if (row < 0 || row >= rows().size() || column < 0 || column >= columns_.size())
        return {};
    const GridColumn& c = columns_[column];
    const QSqlRecord& record = rows()[row];
    return c.text ? c.text(record) : ListFieldText(record.value(c.field));
}

int StaffListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant StaffListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columns_[index.column()].alignment | Qt::AlignVCenter);
    return {};
}

QVariant StaffListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size())
        return columns_[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void StaffListModel::retranslate() {
    columns_ = declare_();
    refresh();
}

bool StaffListCount::reset(bool opened) {
    opened_ = opened;
    count_.reset();
    return opened;
}

void StaffListCount::count(Interaction& ui) {
    if (!opened_)
        return;
    ui.setBusy(true);
    const auto counted = model_->count();
    ui.setBusy(false);
    if (counted)
        count_ = *counted;
    show();
}

void StaffListCount::show() {
    if (!opened_)
        label_->setText(QStringLiteral("  ") + tr("0 záznamů"));
    else
        label_->setText(tr(" Počet záznamů: ") + (count_ ? QString::number(*count_) : QStringLiteral("?")));
    label_->setToolTip(count_ || !opened_ ? QString() : tr("Počet záznamů zjistíte kliknutím"));
}

}  // namespace karmo
