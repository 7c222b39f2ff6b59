#include "booking/booking_calendar_window.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScrollBar>
#include <algorithm>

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

void prepareGrid(QTableView* view, int rowHeight) {
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->horizontalHeader()->setMinimumSectionSize(10);
    view->horizontalHeader()->setDefaultSectionSize(40);
    view->verticalHeader()->setMinimumSectionSize(10);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
}

// After each reset of the model: the kennel's number and category are narrower than the days.
void sizeColumns(QTableView* view) {
    for (int c = 0; c < kBookingColumns; ++c)
        view->setColumnWidth(c, c < 2 ? 31 : 40);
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
    ui.BookGrid->setMouseTracking(false);
    prepareGrid(ui.BookGrid, 22);
    prepareGrid(ui.StatusGrid, 18);
    // Scrolled by pixels, so that the rows and columns under the fixed cells line up with theirs.
    ui.BookGrid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    ui.BookGrid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    fixedColumns_ = addFixedView(QStringLiteral("BookGridFixedColumns"));
    fixedRows_ = addFixedView(QStringLiteral("BookGridFixedRows"));
    fixedCorner_ = addFixedView(QStringLiteral("BookGridFixedCorner"));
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
    // Each stays at the fixed cells in the direction it does not follow.
    const auto pinned = [](QScrollBar* bar) {
        connect(bar, &QScrollBar::valueChanged, bar, [bar] { bar->setValue(0); });
        connect(bar, &QScrollBar::rangeChanged, bar, [bar] { bar->setValue(0); });
    };
    pinned(fixedColumns_->horizontalScrollBar());
    pinned(fixedRows_->verticalScrollBar());
    pinned(fixedCorner_->horizontalScrollBar());
    pinned(fixedCorner_->verticalScrollBar());
    connect(ui.BookGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { keepClearOfFixedCells(current); });
    ui.StatusGrid->setFixedHeight(3 * 18 + 4);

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
QTableView* TfBookCal::addFixedView(const QString& name) {
    auto* view = new QTableView(ui.BookGrid);
    view->setObjectName(name);
    view->setModel(model_);
    prepareGrid(view, 22);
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

// The fixed views over the top and left edges of the grid's viewport, the corner above both.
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
}

// After each reset of the model, which sizes the columns anew.
void TfBookCal::showFixedCells() {
    for (QTableView* view : {fixedColumns_, fixedRows_, fixedCorner_})
        sizeColumns(view);
    fixedColumns_->verticalScrollBar()->setValue(ui.BookGrid->verticalScrollBar()->value());
    fixedRows_->horizontalScrollBar()->setValue(ui.BookGrid->horizontalScrollBar()->value());
    placeFixedViews();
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
    sizeColumns(ui.BookGrid);
    sizeColumns(ui.StatusGrid);
    showFixedCells();
    ui.StatusGrid->setSpan(0, 0, 1, 2);
    ui.StatusGrid->setSpan(1, 0, 1, 2);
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
    sizeColumns(ui.BookGrid);
    sizeColumns(ui.StatusGrid);
    showFixedCells();
    ui.BookGrid->clearSpans();
    for (int r = kBookingHeaderRows; r < grid_.rowCount(); ++r)
        for (int c = 2; c < kBookingColumns; ++c)
            if (grid_.cell(c, r).span > 1)
                ui.BookGrid->setSpan(r, c, 1, grid_.cell(c, r).span);
    ui.StatusGrid->setSpan(0, 0, 1, 2);
    ui.StatusGrid->setSpan(1, 0, 1, 2);
    ui.Label1->setText(grid_.tally);
}

QPoint TfBookCal::cellAt(const QPoint& viewportPos) const {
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

void TfBookCal::openPopup(QPoint cell) {
    if (cell.x() < 2 || cell.x() >= kBookingColumns || cell.y() < kBookingHeaderRows || cell.y() >= grid_.rowCount())
        return;
    // A bar is its first cell, which holds its text and its present mark.
    ClickedCell = grid_.spanStart(cell.x(), cell.y());
    ui.BookGrid->setFocus();
    ui.BookGrid->setCurrentIndex(model_->index(cell.y(), cell.x()));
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
    const QPoint at = mapToGlobal(QPoint(25 + ClickedCell.x() * 40, 55 + ClickedCell.y() * 22));
    ShowFormMessageAt(s.ui, tr("Detail"), BookingDetailText(**read), 8, at.y(), at.x());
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
    if (watched != ui.BookGrid->viewport())
        return UiFormDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Resize:
            // The viewport changes with the grid's size and with its scroll bars coming and going.
            placeFixedViews();
            return false;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint cell = cellAt(mouse->position().toPoint());
            DragOrigin = cell;
            pressAt_.reset();
            dragging_ = false;
            if (mouse->button() == Qt::RightButton) {
                if (cell.x() > 1 && cell.y() > 1) {
                    openPopup(cell);
                    popup_->popup(ui.BookGrid->viewport()->mapToGlobal(mouse->position().toPoint()));
                }
                return true;
            }
            if (ui.PresunyChk->isChecked() && CanDragBooking(grid_, cell))
                pressAt_ = mouse->position().toPoint();
            return false;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!pressAt_ || !(mouse->buttons() & Qt::LeftButton))
                return false;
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
                return false;
            }
            auto* mouse = static_cast<QMouseEvent*>(event);
            dragging_ = false;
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
