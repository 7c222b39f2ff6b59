#include "booking/booking_calendar_window.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <utility>

#include "booking/booking_calendar_print.h"
#include "booking/booking_edit_dialog.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/formatted_message_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

const QString kCalendarDateFormat = QStringLiteral("dd.MM.yyyy");
constexpr int kBookingHelp = 161;
constexpr int kDragDistance = 4;

void prepareGrid(QTableView* view) {
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->horizontalHeader()->setMinimumSectionSize(10);
    view->verticalHeader()->setMinimumSectionSize(10);
}

// The size of a cell of `view` that shows each of `texts` whole on one line in the bold font of
// the fixed cells: the text with the item's margins, and the grid line.
QSize boldCellSize(const QTableView* view, const QStringList& texts) {
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    option.font = view->font();
    option.font.setBold(true);
    option.fontMetrics = QFontMetrics(option.font);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignCenter;
    QSize size(0, 0);
    for (const QString& text : texts) {
        option.text = text;
        size =
            size.expandedTo(view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view));
    }
    const int line = view->showGrid() ? 1 : 0;
    return size + QSize(line, line);
}

// The summary's "Volné:" and "Stavem:" each over its row's two first columns.
void spanSummaryLabels(QTableView* view) {
    view->setSpan(0, 0, 1, 2);
    view->setSpan(1, 0, 1, 2);
}

}  // namespace

TfBookCal::TfBookCal(CommandContext& context, QWidget* parent)
    : UiFormDialog(parent),
      context_(context),
      model_(new BookingGridModel(this)),
      status_(new BookingStatusModel(this)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setEnterKey(EnterKey::Ignored);
    Session& s = context_.session;
    ui.BookGrid->setModel(model_);
    ui.StatusGrid->setModel(status_);
    ui.BookGrid->viewport()->installEventFilter(this);
    ui.StatusGrid->viewport()->installEventFilter(this);
    ui.BookGrid->setMouseTracking(false);
    prepareGrid(ui.BookGrid);
    prepareGrid(ui.StatusGrid);
    // Scrolled by pixels, so that the rows and columns under the fixed cells line up with theirs,
    // and the summary's days with the grid's.
    ui.BookGrid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    ui.BookGrid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    ui.StatusGrid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    fixedColumns_ = addFixedView(ui.BookGrid, QStringLiteral("BookGridFixedColumns"));
    fixedRows_ = addFixedView(ui.BookGrid, QStringLiteral("BookGridFixedRows"));
    fixedCorner_ = addFixedView(ui.BookGrid, QStringLiteral("BookGridFixedCorner"));
    statusLabels_ = addFixedView(ui.StatusGrid, QStringLiteral("StatusGridFixedColumns"));
    QScrollBar* down = ui.BookGrid->verticalScrollBar();
    QScrollBar* across = ui.BookGrid->horizontalScrollBar();
    // Each follows the grid, and the grid follows a wheel turned over the kennel column.
    connect(down, &QScrollBar::valueChanged, fixedColumns_->verticalScrollBar(), &QScrollBar::setValue);
    connect(fixedColumns_->verticalScrollBar(), &QScrollBar::valueChanged, down, &QScrollBar::setValue);
    connect(fixedColumns_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this, down] { fixedColumns_->verticalScrollBar()->setValue(down->value()); });
    connect(across, &QScrollBar::valueChanged, fixedRows_->horizontalScrollBar(), &QScrollBar::setValue);
    connect(fixedRows_->horizontalScrollBar(), &QScrollBar::valueChanged, across, &QScrollBar::setValue);
    connect(fixedRows_->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            [this, across] { fixedRows_->horizontalScrollBar()->setValue(across->value()); });
    // A scroll bar that whatever moves goes back to `value()`: each fixed view stays at the fixed
    // cells in the direction it does not follow; the summary, which has no scroll bar to show,
    // stays under the grid's days.
    const auto keep = [](QScrollBar* bar, auto value) {
        const auto back = [bar, value] { bar->setValue(value()); };
        connect(bar, &QScrollBar::valueChanged, bar, back);
        connect(bar, &QScrollBar::rangeChanged, bar, back);
    };
    const auto none = [] { return 0; };
    keep(fixedColumns_->horizontalScrollBar(), none);
    keep(fixedRows_->verticalScrollBar(), none);
    for (QTableView* corner : {fixedCorner_, statusLabels_}) {
        keep(corner->horizontalScrollBar(), none);
        keep(corner->verticalScrollBar(), none);
    }
    keep(ui.StatusGrid->verticalScrollBar(), none);
    keep(ui.StatusGrid->horizontalScrollBar(), [across] { return across->value(); });
    connect(across, &QScrollBar::valueChanged, ui.StatusGrid->horizontalScrollBar(), &QScrollBar::setValue);
    connect(ui.BookGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { keepClearOfFixedCells(current); });

    ConfigureDateEdit(ui.Datum);
    AttachDateSteps(ui.Datum, ui.SpinButton1Up, ui.SpinButton1Down, s.clock);
    connect(ui.Datum, &QLineEdit::textChanged, this, [this] { FillBookingGrid(); });
    connect(ui.KalendarBtn, &QToolButton::clicked, this, [this] {
        const QString date = context_.host.dialogs(context_.session).fKalendar().run();
        if (!date.isEmpty())
            ui.Datum->setText(date);
    });
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfBookCal::TiskBtnClick);
    connect(ui.SetupBtn, &QPushButton::clicked, this, &TfBookCal::SetupBtnClick);
    connect(ui.ZavritBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfBookCal::HelpBtnClick);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    detail_ = popup_->addAction(tr("Zobrazit detail"), this, &TfBookCal::ZobrazitDetailClick);
    detail_->setObjectName(QStringLiteral("ZobrazitDetail"));
    add_ = popup_->addAction(tr("Nová objednávka"), this, &TfBookCal::NovaObjednavkaClick);
    add_->setObjectName(QStringLiteral("NovaObjednavka"));
    change_ = popup_->addAction(tr("Změna objednávky"), this, &TfBookCal::ZmenaObjednavkyClick);
    change_->setObjectName(QStringLiteral("ZmenaObjednavky"));
    remove_ = popup_->addAction(tr("Zrušení objednávky"), this, &TfBookCal::ZruseniObjednavkyClick);
    remove_->setObjectName(QStringLiteral("ZruseniObjednavky"));
    presence_ = popup_->addAction(tr("Přítomen/Nepřítomen"), this, &TfBookCal::PritomenClick);
    presence_->setObjectName(QStringLiteral("Pritomen"));
    resize(1000, 600);
}

TfBookCal::~TfBookCal() = default;

// A view of the grid's own model lying over the grid, showing the fixed cells only: it takes no
// focus and no selection, and scrolls only with the grid.
QTableView* TfBookCal::addFixedView(QTableView* grid, const QString& name) {
    auto* view = new QTableView(grid);
    view->setObjectName(name);
    view->setModel(grid->model());
    prepareGrid(view);
    view->setFocusPolicy(Qt::NoFocus);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    return view;
}

// The fixed views over the top and left edges of the grid's viewport, the corner above both, and
// the summary's labels over its left edge. The summary ends where the grid's days end, beside the
// grid's scroll bar, so that both scroll equally far.
void TfBookCal::placeFixedViews() {
    const QRect area = ui.BookGrid->viewport()->geometry();
    int width = 0, height = 0;
    for (int i = 0; i < 2; ++i) {
        width += ui.BookGrid->columnWidth(i);
        height += ui.BookGrid->rowHeight(i);
    }
    fixedColumns_->setGeometry(area.x(), area.y(), std::min(width, area.width()), area.height());
    fixedRows_->setGeometry(area.x(), area.y(), area.width(), std::min(height, area.height()));
    fixedCorner_->setGeometry(area.x(), area.y(), std::min(width, area.width()),
                              std::min(height, area.height()));
    // Above the grid's viewport, the corner above both strips.
    fixedColumns_->raise();
    fixedRows_->raise();
    fixedCorner_->raise();

    const QRect summary = ui.StatusGrid->viewport()->geometry();
    statusLabels_->setGeometry(summary.x(), summary.y(), std::min(width, summary.width()), summary.height());
    statusLabels_->raise();
    const int beside = std::max(0, ui.BookGrid->width() - area.right() - 1 - ui.StatusGrid->frameWidth());
    if (ui.StatusGridRight->sizeHint().width() != beside) {
        ui.StatusGridRight->changeSize(beside, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        ui.statusRow->invalidate();
    }
}

// After each reset of the model, which sizes the columns anew.
void TfBookCal::showFixedCells() {
    sizeCells();
    spanSummaryLabels(ui.StatusGrid);
    spanSummaryLabels(statusLabels_);
    fixedColumns_->verticalScrollBar()->setValue(ui.BookGrid->verticalScrollBar()->value());
    fixedRows_->horizontalScrollBar()->setValue(ui.BookGrid->horizontalScrollBar()->value());
    ui.StatusGrid->horizontalScrollBar()->setValue(ui.BookGrid->horizontalScrollBar()->value());
    placeFixedViews();
}

// Every view of the calendar in the same columns and rows: the kennel's number as wide as the
// widest number (at least four characters), the category as its widest, both together at least as
// wide as "Stavem:" with the most kennels that can be present, a day as wide as "dd.mm." and its
// weekday; a row as high as a line and a half of the bold font.
void TfBookCal::sizeCells() {
    QStringList numbers{QStringLiteral("0000")}, categories{QString()}, days{QStringLiteral("00.00.")};
    for (int r = kBookingHeaderRows; r < grid_.rowCount(); ++r) {
        numbers << grid_.cell(0, r).text;
        categories << grid_.cell(1, r).text;
    }
    for (int r = 0; r < kBookingHeaderRows; ++r)
        for (int c = 2; c < kBookingColumns; ++c)
            days << grid_.cell(c, r).text;
    const QString most(QString::number(grid_.kennelCount()).size(), u'0');
    const QSize number = boldCellSize(ui.BookGrid, numbers);
    const QSize category = boldCellSize(ui.BookGrid, categories);
    const QSize day = boldCellSize(ui.BookGrid, days);
    const QSize labels = boldCellSize(
        ui.StatusGrid, {BookingStatusModel::freeCaption(), BookingStatusModel::presenceCaption(most)});
    const int categoryWidth = std::max(category.width(), labels.width() - number.width());
    // With half a line of room, so that a bar's first line does not touch the grid's lines.
    const int rowHeight = std::max({number.height(), category.height(), day.height(), labels.height()}) +
                          QFontMetrics(ui.BookGrid->font()).height() / 2;
    for (QTableView* view :
         {ui.BookGrid, fixedColumns_, fixedRows_, fixedCorner_, ui.StatusGrid, statusLabels_}) {
        view->setColumnWidth(0, number.width());
        view->setColumnWidth(1, categoryWidth);
        for (int c = 2; c < kBookingColumns; ++c)
            view->setColumnWidth(c, day.width());
        view->verticalHeader()->setDefaultSectionSize(rowHeight);
    }
    // Its two rows and an empty third.
    ui.StatusGrid->setFixedHeight(3 * rowHeight + 2 * ui.StatusGrid->frameWidth());
}

void TfBookCal::keepClearOfFixedCells(const QModelIndex& current) {
    if (!current.isValid())
        return;
    const QRect cell = ui.BookGrid->visualRect(current);
    const int top = fixedRows_->height(), left = fixedColumns_->width();
    if (current.row() >= kBookingHeaderRows && cell.top() < top)
        ui.BookGrid->verticalScrollBar()->setValue(ui.BookGrid->verticalScrollBar()->value() -
                                                   (top - cell.top()));
    if (current.column() >= 2 && cell.left() < left)
        ui.BookGrid->horizontalScrollBar()->setValue(ui.BookGrid->horizontalScrollBar()->value() -
                                                     (left - cell.left()));
}

void TfBookCal::FormShow() {
    LoadKennelRows();
    setFirstDay(context_.session.clock.today());
    ui.BookGrid->setFocus();
}

void TfBookCal::LoadKennelRows() {
    // A failed read leaves a grid of the two header rows (reported).
    grid_ = KennelGrid(ReadKennelRows(context_.session.db).value_or(QList<KennelRow>()));
    model_->setGrid(&grid_);
    status_->setGrid(&grid_);
    showFixedCells();
    FillBookingGrid();
}

void TfBookCal::setFirstDay(const QDate& day) {
    const QString text = day.toString(kCalendarDateFormat);
    if (ui.Datum->text() == text)
        FillBookingGrid();
    else
        ui.Datum->setText(text);
}

void TfBookCal::FillBookingGrid() {
    const QDate first = DateFromText(MaskedEditText(ui.Datum).trimmed());
    if (!first.isValid())
        return;
    ::karmo::FillBookingGrid(context_.session.db, grid_, first);
    model_->setGrid(&grid_);
    status_->setGrid(&grid_);
    showFixedCells();
    ui.BookGrid->clearSpans();
    for (int r = kBookingHeaderRows; r < grid_.rowCount(); ++r)
        for (int c = 2; c < kBookingColumns; ++c)
            if (grid_.cell(c, r).span > 1)
                ui.BookGrid->setSpan(r, c, 1, grid_.cell(c, r).span);
    ui.Label1->setText(grid_.tally);
}

// Asks the window which widget is shown at the point, so that every view lying over the grid or
// beside it (the fixed cells, the summary, the scroll bars, any view added later) keeps the mouse
// from the day cells hidden under it or lying past the viewport's edge.
bool TfBookCal::overDayCells(const QPoint& viewportPos) const {
    QWidget* viewport = ui.BookGrid->viewport();
    return childAt(viewport->mapTo(this, viewportPos)) == viewport;
}

QPoint TfBookCal::cellAt(const QPoint& viewportPos) const {
    if (!overDayCells(viewportPos))
        return {-1, -1};
    const QModelIndex index = ui.BookGrid->indexAt(viewportPos);
    if (!index.isValid())
        return {-1, -1};
    return grid_.spanStart(index.column(), index.row());
}

int TfBookCal::clickedBookingId() const {
    if (ClickedCell.y() < kBookingHeaderRows || ClickedCell.y() >= grid_.rowCount() || ClickedCell.x() < 2 ||
        ClickedCell.x() >= kBookingColumns)
        return 0;
    return grid_.cell(ClickedCell.x(), ClickedCell.y()).bookingId;
}

void TfBookCal::openPopup(QPoint cell, std::optional<QPoint> at) {
    if (cell.x() < 2 || cell.x() >= kBookingColumns || cell.y() < kBookingHeaderRows || cell.y() >= grid_.rowCount())
        return;
    // A bar is its first cell, which holds its text and its present mark.
    ClickedCell = grid_.spanStart(cell.x(), cell.y());
    ui.BookGrid->setFocus();
    const QModelIndex index = model_->index(cell.y(), cell.x());
    ui.BookGrid->setCurrentIndex(index);
    popupAt_ = at.value_or(ui.BookGrid->viewport()->mapToGlobal(ui.BookGrid->visualRect(index).center()));
    const bool booked = clickedBookingId() > 0;
    add_->setVisible(!booked);
    for (QAction* a : {detail_, change_, remove_, presence_})
        a->setVisible(booked);
}

void TfBookCal::ZobrazitDetailClick() {
    Session& s = context_.session;
    const auto read = ReadKennelBooking(s.db, clickedBookingId());
    if (!read)
        return;
    if (!*read) {
        s.ui.message(Severity::Information, tr("Záznam byl smazán!"));
        return;
    }
    ShowFormMessageAt(s.ui, tr("Detail"), BookingDetailText(**read), 8, popupAt_.y(), popupAt_.x());
}

void TfBookCal::showBookingDialog(const KennelBooking& booking) {
    if (TfBookEdit::run(context_, this, booking))
        FillBookingGrid();
    ui.BookGrid->setFocus();
}

void TfBookCal::NovaObjednavkaClick() {
    if (ClickedCell.y() < kBookingHeaderRows || ClickedCell.y() >= grid_.rowCount())
        return;
    KennelBooking b;
    b.kennel = grid_.cell(0, ClickedCell.y()).text;
    b.from = b.to = grid_.day(ClickedCell.x());
    b.colour = kNewBookingColourValue;
    showBookingDialog(b);
}

void TfBookCal::ZmenaObjednavkyClick() {
    const int id = clickedBookingId();
    if (id <= 0)
        return;
    KennelBooking b;
    b.id = id;
    b.kennel = grid_.cell(0, ClickedCell.y()).text;
    showBookingDialog(b);
}

void TfBookCal::ZruseniObjednavkyClick() {
    const int id = clickedBookingId();
    if (id <= 0)
        return;
    Session& s = context_.session;
    if (s.ui.ask(tr("Chcete záznam rezervace opravdu smazat?"), {Answer::Yes, Answer::No}, Severity::Information) !=
        Answer::Yes)
        return;
    if (DeleteKennelBooking(s.db, id))
        FillBookingGrid();
}

void TfBookCal::PritomenClick() {
    const int id = clickedBookingId();
    if (id <= 0)
        return;
    const bool present = grid_.cell(ClickedCell.x(), ClickedCell.y()).text.startsWith(QStringLiteral("@ "));
    if (SetBookingPresence(context_.session.db, id, !present))
        FillBookingGrid();
}

bool TfBookCal::dropAt(QPoint target) {
    if (!ui.PresunyChk->isChecked() || !CanDropBooking(grid_, DragOrigin, target))
        return false;
    Session& s = context_.session;
    const auto moved = MoveBooking(s.db, grid_, DragOrigin, target);
    if (!moved)
        return false;
    if (*moved != BookingWrite::Done)
        s.ui.message(Severity::Information,
                     *moved == BookingWrite::Gone ? tr("Záznam byl smazán!") : BookingMoveRefusedText());
    FillBookingGrid();
    return *moved == BookingWrite::Done;
}

bool TfBookCal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.StatusGrid->viewport() && event->type() == QEvent::Resize)
        placeFixedViews();
    if (watched != ui.BookGrid->viewport())
        return UiFormDialog::eventFilter(watched, event);
    // The grid holds the mouse while a button is down, wherever it goes: outside the day cells it
    // shows, the cells hidden under the other views or past the viewport are neither clicked nor
    // dropped on.
    const auto offDayCells = [this, event] {
        return !overDayCells(static_cast<QMouseEvent*>(event)->position().toPoint());
    };
    switch (event->type()) {
        case QEvent::Resize:
            // The viewport changes with the grid's size and with its scroll bars coming and going.
            placeFixedViews();
            return false;
        case QEvent::MouseButtonDblClick:
            return offDayCells();
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            const QPoint cell = cellAt(at);
            DragOrigin = cell;
            pressAt_.reset();
            dragging_ = false;
            viewPressed_ = false;
            if (offDayCells())
                return true;
            if (mouse->button() == Qt::RightButton) {
                if (cell.x() > 1 && cell.y() > 1) {
                    openPopup(cell, ui.BookGrid->viewport()->mapToGlobal(at));
                    popup_->popup(popupAt_);
                }
                return true;
            }
            if (ui.PresunyChk->isChecked() && CanDragBooking(grid_, cell))
                pressAt_ = at;
            viewPressed_ = true;
            return false;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!pressAt_ || !(mouse->buttons() & Qt::LeftButton))
                return offDayCells();
            if (!dragging_ && (mouse->position().toPoint() - *pressAt_).manhattanLength() < kDragDistance)
                return true;
            dragging_ = true;
            const bool accepted = CanDropBooking(grid_, DragOrigin, cellAt(mouse->position().toPoint()));
            ui.BookGrid->viewport()->setCursor(accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (!dragging_) {
                pressAt_.reset();
                // The grid ends what its press on a day cell began (a selection, scrolling at its
                // edge) wherever the button comes up; it clicks no cell but the one pressed.
                return !std::exchange(viewPressed_, false) && offDayCells();
            }
            auto* mouse = static_cast<QMouseEvent*>(event);
            dragging_ = false;
            viewPressed_ = false;
            pressAt_.reset();
            ui.BookGrid->viewport()->unsetCursor();
            dropAt(cellAt(mouse->position().toPoint()));
            return true;
        }
        default:
            return false;
    }
}

// The paper, orientation and margins chosen with "Setup".
ReportPageSetup TfBookCal::printSetup() const {
    const QPageLayout layout = printer_->pageLayout();
    ReportPageSetup setup;
    if (layout.pageSize().id() != QPageSize::Custom)
        setup.paper = layout.pageSize().id();
    setup.orientation = layout.orientation();
    setup.margins = layout.margins(QPageLayout::Millimeter);
    return setup;
}

// The calendar as shown, over as many pages as it needs, in the preview of the printed reports.
void TfBookCal::TiskBtnClick() {
    TPrevForm preview(context_.session, this);
    preview.setDocument(KennelCalendarPages(grid_, printSetup()));
    context_.session.ui.runModal(preview);
}

void TfBookCal::SetupBtnClick() {
    QPageSetupDialog setup(printer_.get(), this);
    setup.setObjectName(QStringLiteral("PageSetup"));
    context_.session.ui.runModal(setup);
}

void TfBookCal::HelpBtnClick() {
    ShowHelp(context_.session, kBookingHelp);
    ui.BookGrid->setFocus();
}

}  // namespace karmo
