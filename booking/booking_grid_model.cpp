/*
 * Serves a KennelGrid to two Qt views, one for the calendar and one for the two summary rows under
 * it. The models keep no data but the grid pointer, so an answer is read from the grid when a view
 * asks for it. Without a grid both tables are empty.
 */
#include "booking/booking_grid_model.h"

#include <QFont>

#include "core/base/colours.h"
#include "core/base/texts.h"

namespace karmo {

int BookingGridModel::rowCount(const QModelIndex& parent) const {
    // A valid parent asks for the children of a cell; a table has none, so Qt expects 0 here.
    return parent.isValid() || !grid_ ? 0 : grid_->rowCount();
}

int BookingGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !grid_ ? 0 : kBookingColumns;
}

QVariant BookingGridModel::data(const QModelIndex& index, int role) const {
    if (!grid_ || !index.isValid())
        return {};
    const BookingCell& cell = grid_->cell(index.column(), index.row());
    const bool fixed = index.row() < kBookingHeaderRows || index.column() < 2;
    switch (role) {
        case Qt::DisplayRole:
            return cell.text;
        case Qt::BackgroundRole:
            return NoteColour(cell.backColour);
        case Qt::ForegroundRole:
            return NoteColour(cell.fontColour);
        case Qt::FontRole: {
            QFont font;
            font.setBold(cell.bold);
            return font;
        }
        case Qt::TextAlignmentRole:
            return fixed ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignTop);
        default:
            return {};
    }
}

QString BookingStatusModel::freeCaption() {
    return tr("Volné:");
}

QString BookingStatusModel::presenceCaption(const QString& count) {
    return tr("Stavem:") + count;
}

int BookingStatusModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !grid_ ? 0 : 2;
}

int BookingStatusModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !grid_ ? 0 : kBookingColumns;
}

QVariant BookingStatusModel::data(const QModelIndex& index, int role) const {
    if (!grid_ || !index.isValid())
        return {};
    const int c = index.column(), r = index.row();
    // The row is 0 or 1, so each summary row takes the colours of the calendar row with the same
    // number.
    const BookingCell& header = grid_->cell(c, r);
    switch (role) {
        case Qt::DisplayRole:
            if (c == 0)
                return r == 0 ? freeCaption() : presenceCaption(QString::number(grid_->presentCount()));
            if (c == 1)
                return {};
            // Day columns begin at 2 while the counts begin at 0: column 5 shows freeCounts()[3].
            // The counts are not touched until the grid has a valid first day.
            if (r == 0)
                return grid_->firstDay().isValid() ? QString::number(grid_->freeCounts()[c - 2]) : QString();
            // The dates are the texts of the calendar's top row, read again, so both tables show
            // the same days.
            return grid_->cell(c, 0).text;
        case Qt::BackgroundRole:
            return NoteColour(header.backColour);
        case Qt::ForegroundRole:
            return NoteColour(header.fontColour);
        case Qt::FontRole: {
            QFont font;
            font.setBold(true);
            return font;
        }
        case Qt::TextAlignmentRole:
            return c < 2 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
        default:
            return {};
    }
}

}  // namespace karmo
