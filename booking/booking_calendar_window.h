#pragma once

#include <QPoint>
#include <memory>
#include <optional>

#include "booking/booking_grid_model.h"
#include "booking/kennel_booking.h"
#include "booking/ui_booking_calendar_window.h"
#include "core/base/form_dialog.h"
#include "core/report/report_model.h"

class QAction;
class QMenu;
class QModelIndex;
class QPrinter;
class QTableView;

namespace karmo {

struct CommandContext;

// "Reservační systém" (fBookCal): 21 days of the pet hotel's kennels from the date in "Datum", each
// reservation a bar in its kennel's row, with the free kennels per day, the animals present and
// the species of the first day below. The bars' popup shows, creates, changes, deletes and marks
// reservations; with "Povolit přesuny" a bar is moved by dragging it to another kennel or day.
// The kennels' numbers and categories and the dates and weekdays stay in place while the grid
// scrolls; "Tisk" previews the grid over as many pages as it needs, those fixed cells on each.
class TfBookCal : public UiFormDialog<Ui::TfBookCal> {
    Q_OBJECT

  public:
    TfBookCal(CommandContext& context, QWidget* parent = nullptr);
    ~TfBookCal() override;

    // Loads the kennel rows and shows today's 21 days, as showing the window does.
    void FormShow();
    void LoadKennelRows();
    void FillBookingGrid();
    // Shows the 21 days from `day`.
    void setFirstDay(const QDate& day);

    const KennelGrid& grid() const { return grid_; }
    QMenu* popup() const { return popup_; }

    // The cell of the last right-click, which the popup commands act on, and the bar a drag moves.
    QPoint ClickedCell;
    QPoint DragOrigin;

    // A right-click on a day cell of a kennel row: the popup for that cell.
    void openPopup(QPoint cell);
    void ZobrazitDetailClick();
    void NovaObjednavkaClick();
    void ZmenaObjednavkyClick();
    void ZruseniObjednavkyClick();
    void PritomenClick();

    // Drops the bar of DragOrigin on the cell `target`: false when the drop is not accepted or the
    // move was refused.
    bool dropAt(QPoint target);

    void TiskBtnClick();
    void SetupBtnClick();
    void HelpBtnClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The fixed rows and columns over the grid's edges, in step with its scrolling.
    QTableView* addFixedView(const QString& name);
    void placeFixedViews();
    void showFixedCells();
    // A current day cell that scrolled under the fixed cells is brought out from under them.
    void keepClearOfFixedCells(const QModelIndex& current);
    ReportPageSetup printSetup() const;

    QPoint cellAt(const QPoint& viewportPos) const;
    int clickedBookingId() const;
    void showBookingDialog(const KennelBooking& booking);

    CommandContext& context_;
    KennelGrid grid_;
    BookingGridModel* model_;
    BookingStatusModel* status_;
    QTableView* fixedColumns_;  // the kennel's number and category, over the grid's left edge
    QTableView* fixedRows_;     // the date and weekday, over its top edge
    QTableView* fixedCorner_;
    QMenu* popup_;
    QAction* detail_;
    QAction* add_;
    QAction* change_;
    QAction* remove_;
    QAction* presence_;
    std::unique_ptr<QPrinter> printer_;
    std::optional<QPoint> pressAt_;  // where a drag may start
    bool dragging_ = false;
};

}  // namespace karmo
