#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/grid/list_rows_model.h"
#include "core/grid/rows_model.h"

namespace karmo {

// The stock cards a transfer window lists: a keyset list read a window at a time (ListRows), shown
// in declared columns, located by a typed prefix of the name or by a card's id.
class TransferCardsModel : public ListRowsModel {
  public:
    TransferCardsModel(GridColumnsDeclaration declare, QObject* parent);

    // Opens the list at its start; false when the statement failed (reported).
    bool open(Database& db, const ListRowsQuery& query);
    // The row of the first card whose name begins with `prefix` (ignoring case), the window opened
    // there; -1 when no card begins with it.
    int locatePrefix(const QString& prefix);
    // The row of the card, the window opened around it; -1 when the list has no such card.
    int locateId(int cardId);
    // How many cards the list has (read only when asked).
    std::optional<int> count();

    QString cellText(int row, int column) const;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  private:
    GridColumnsDeclaration declare_;
    QList<GridColumn> columns_;
};

}  // namespace karmo
