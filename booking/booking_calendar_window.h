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
// scrolls, the summary's days scroll with it; the fixed cells are as wide as their texts at the
// window's font. "Tisk" previews the grid over as many pages as it needs, those fixed cells on each.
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

    // A right-click on a day cell of a kennel row: the popup for that cell, asked at the screen
    // point `at` (by default the cell's centre). The detail opens there.
    void openPopup(QPoint cell, std::optional<QPoint> at = std::nullopt);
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
    // The fixed rows and columns over the edges of a grid, in step with its scrolling.
    QTableView* addFixedView(QTableView* grid, const QString& name);
    void placeFixedViews();
    // The columns and rows as wide and high as the texts of the fixed cells at the grids' font.
    void sizeCells();
    void showFixedCells();
    // A current day cell that scrolled under the fixed cells is brought out from under them.
    void keepClearOfFixedCells(const QModelIndex& current);
    ReportPageSetup printSetup() const;

    // Whether a point of the grid's viewport shows the grid's own cells, not another view lying
    // over them or the window beyond the viewport.
    bool overDayCells(const QPoint& viewportPos) const;
    // The day cell (a bar's first cell) shown at a point of the grid's viewport; (-1, -1) where
    // none is shown there.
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
    QTableView* statusLabels_;  // "Volné:" and "Stavem:", over the summary's left edge
    QMenu* popup_;
    QAction* detail_;
    QAction* add_;
    QAction* change_;
    QAction* remove_;
    QAction* presence_;
    std::unique_ptr<QPrinter> printer_;
    QPoint popupAt_;                 // the screen point of the last popup
    std::optional<QPoint> pressAt_;  // where a drag may start
    bool dragging_ = false;
    bool viewPressed_ = false;  // the grid itself was given the last press
};

}  // namespace karmo
