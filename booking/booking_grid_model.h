#pragma once

#include <QAbstractTableModel>

#include "booking/kennel_booking.h"

namespace karmo {

// A table model over a KennelGrid that the caller keeps and fills.
class KennelGridModel : public QAbstractTableModel {
  public:
    explicit KennelGridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows `grid` (kept by the caller, who calls this again after each refill).
    void setGrid(const KennelGrid* grid) {
        beginResetModel();
        grid_ = grid;
        endResetModel();
    }

  protected:
    const KennelGrid* grid_ = nullptr;
};

// The booking calendar's grid as a table model: each cell's text, colours and weight from the
// KennelGrid it is given. The view takes the merged areas from `span`.
class BookingGridModel : public KennelGridModel {
    Q_OBJECT

  public:
    using KennelGridModel::KennelGridModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
};

// The summary under the calendar: "Volné:" with the free kennels of each day and "Stavem:" with
// the presence count and the days' dates, in the header colours of the calendar.
class BookingStatusModel : public KennelGridModel {
    Q_OBJECT

  public:
    using KennelGridModel::KennelGridModel;

    // The first column's texts: "Volné:", and "Stavem:" followed by the presence count.
    static QString freeCaption();
    static QString presenceCaption(const QString& count);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
};

}  // namespace karmo
