#include "stock/transfers/transfer_cards_model.h"

namespace karmo {

TransferCardsModel::TransferCardsModel(GridColumnsDeclaration declare, QObject* parent)
    : ListRowsModel(parent), declare_(std::move(declare)), columns_(declare_()) {}

bool TransferCardsModel::open(Database& db, const ListRowsQuery& query) {
    auto rows = ListRows::make(db, query);
    const bool opened = rows->openAtStart();
    setListRows(std::move(rows));
    return opened;
}

int TransferCardsModel::locatePrefix(const QString& prefix) {
    ListRows* list = listRows();
    if (!list || prefix.isEmpty())
        return -1;
    beginResetModel();
    const auto opened = list->openAtPrefix(prefix);
    endResetModel();
    if (!opened || !*opened || list->rows().isEmpty())
        return -1;
    const QString name = list->rows().first().value(QStringLiteral("nazev")).toString();
    return name.startsWith(prefix, Qt::CaseInsensitive) ? 0 : -1;
}

int TransferCardsModel::locateId(int cardId) {
    ListRows* list = listRows();
    if (!list)
        return -1;
    int row = list->indexOfId(cardId);
    if (row >= 0)
        return row;
    beginResetModel();
    const auto opened = list->openAtId(cardId);
    endResetModel();
    return opened && *opened ? list->indexOfId(cardId) : -1;
}

std::optional<int> TransferCardsModel::count() {
    return listRows() ? listRows()->count() : std::nullopt;
}

QString TransferCardsModel::cellText(int row, int column) const {
    if (row < 0 || row >= rows().size() || column < 0 || column >= columns_.size())
        return {};
    const GridColumn& c = columns_[column];
    const QSqlRecord& record = rows()[row];
    return c.text ? c.text(record) : ListFieldText(record.value(c.field));
}

int TransferCardsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TransferCardsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columns_[index.column()].alignment | Qt::AlignVCenter);
    return {};
}

QVariant TransferCardsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size())
        return columns_[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace karmo
