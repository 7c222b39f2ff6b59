/*
 * Shows one day of the appointment book in a grid and runs its popup. A change of day goes through
 * showDay and a reread through OnDateChange, which fills the model and then selects a row by its
 * id, since row numbers do not survive a reread. The popup's items are recomputed both when it
 * opens and when an item runs, then handed to the booking dialog or to one of the row actions. An
 * action answers with the id to stand on, and only then is the day read again.
 */
#include "booking/appointment_book_panel.h"

#include <QFont>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>

#include "booking/appointment_actions.h"
#include "booking/appointment_dialog.h"
#include "booking/invitation_reports.h"
#include "booking/ui_appointment_book_panel.h"
#include "core/base/clock.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/panels.h"
#include "core/plugin/window_host.h"
#include "core/report/preview_form.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "takings/windows.h"

namespace karmo {

namespace {

// The labels are written with it and the calendar's answer is parsed with it, so it must match the
// text the calendar dialog returns.
const QString kBookDateFormat = QStringLiteral("dd.MM.yyyy");

// Order of the model's columns; ColumnCount has to stay last because columnCount returns it.
enum Column { ColTime, ColWorkplace, ColText, ColCase, ColVisit, ColumnCount };

}  // namespace

AppointmentRowsModel::AppointmentRowsModel(const std::array<int, 11>& colours, QObject* parent)
    : QAbstractTableModel(parent), colours_(colours) {}

void AppointmentRowsModel::setRows(QList<AppointmentRow> rows) {
    // The reset makes the view drop its current index. Callers that want to keep their place must
    // take the row's id beforehand.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int AppointmentRowsModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so a valid parent gets 0; the same holds for the columns.
    return parent.isValid() ? 0 : int(rows_.size());
}

int AppointmentRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AppointmentRowsModel::data(const QModelIndex& index, int role) const {
    // Guards the access below against an index beyond the present rows.
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const AppointmentRow& row = rows_[index.row()];
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case ColTime:
                    return row.cas1();
                case ColWorkplace:
                    return row.pracoviste;
                case ColText:
                    return row.text;
                case ColCase:
                    return row.pripad;
                case ColVisit:
                    return row.navsteva;
            }
            return {};
        case Qt::TextAlignmentRole:
            // Other columns return an empty value and keep the view's own alignment.
            return index.column() == ColWorkplace ? QVariant(Qt::AlignCenter) : QVariant();
        case Qt::ForegroundRole: {
            // A selected cell takes the view's highlighted text colour (white).
            const AppointmentCellLook look = OrderGridCellLook(row, colours_, false);
            // An unset look gives an empty value, which leaves the grid's own font colour in
            // place.
            return look.colour ? QVariant(*look.colour) : QVariant();
        }
        case Qt::FontRole: {
            const AppointmentCellLook look = OrderGridCellLook(row, colours_, false);
            // Only italic and bold are set; the item delegate takes the family and size from the
            // grid's font.
            QFont font;
            font.setItalic(look.italic);
            font.setBold(look.bold);
            return font;
        }
    }
    return {};
}

QVariant AppointmentRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
        case ColTime:
            return AppointmentBookPanel::tr("Čas");
        case ColWorkplace:
            return AppointmentBookPanel::tr("P");
        case ColText:
            return AppointmentBookPanel::tr("Text");
        case ColCase:
            return AppointmentBookPanel::tr("Případ");
        case ColVisit:
            return AppointmentBookPanel::tr("Návštěva");
    }
    return {};
}

// Builds the widgets and sets the day but reads no rows; the grid stays empty until open() or
// another call reaches OnDateChange.
AppointmentBookPanel::AppointmentBookPanel(const CommandContext& context, QWidget* parent)
    : MainPanel(parent), context_(context), ui_(new Ui::AppointmentBookPanel) {
    setObjectName(QStringLiteral("AppointmentBook"));
    ui_->setupUi(this);
    // The day's navigation goes to the main window's top bar.
    layout()->removeWidget(ui_->DayBar);
    // Kept apart from ui_ because the bar may get another parent and be destroyed with it, which
    // the destructor has to allow for.
    dayBar_ = ui_->DayBar;
    model_ = new AppointmentRowsModel(context_.session.WorkplaceColours, this);
    ui_->OrderGrid->setModel(model_);
    ui_->OrderGrid->setColumnWidth(ColTime, 40);
    ui_->OrderGrid->setColumnWidth(ColWorkplace, 20);
    ui_->OrderGrid->setColumnHidden(ColCase, true);
    ui_->OrderGrid->setColumnHidden(ColVisit, true);
    ui_->OrderGrid->horizontalHeader()->setSectionResizeMode(ColText, QHeaderView::Stretch);
    // Row height follows the grid's font with 4 pixels to spare, so a larger font is not cut off.
    ui_->OrderGrid->verticalHeader()->setDefaultSectionSize(ui_->OrderGrid->fontMetrics().height() + 4);

    PopupMenu2_ = new QMenu(this);
    PopupMenu2_->setObjectName(QStringLiteral("PopupMenu2"));
    // The tag is at once the OrderItem value, the index into items_ and the number in the object
    // name, so the items must be created in the enum's order. Captions stay empty until
    // PopupMenu2Popup fills them.
    for (int tag = 0; tag < kOrderItemCount; ++tag) {
        QAction* item = PopupMenu2_->addAction(QString());
        item->setObjectName(QStringLiteral("miOrder%1").arg(tag));
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, tag] { miOrderClick(tag); });
        items_[tag] = item;
    }
    // Covers both ways of opening, the right click and the button, so neither has to prepare the
    // items itself.
    connect(PopupMenu2_, &QMenu::aboutToShow, this, &AppointmentBookPanel::PopupMenu2Popup);
    // A scroll area reports this position relative to its viewport; mapping it from the grid
    // itself would shift the menu by the header.
    connect(ui_->OrderGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2_->popup(ui_->OrderGrid->viewport()->mapToGlobal(at)); });
    connect(ui_->ObjednavkyButton, &QToolButton::clicked, this, [this] {
        QWidget* main = window();
        // Placed relative to the main window, not to the button: with the window at 100, 50 the
        // menu opens at 125, 160.
        PopupMenu2_->popup(main->geometry().topLeft() + QPoint(25, 110));
    });
    connect(ui_->YesterdayBtn, &QToolButton::clicked, this, &AppointmentBookPanel::YesterdayBtnClick);
    connect(ui_->TomorrowBtn, &QToolButton::clicked, this, &AppointmentBookPanel::TomorrowBtnClick);
    connect(ui_->CalendarBtn, &QToolButton::clicked, this, &AppointmentBookPanel::CalendarClick);
    ui_->TiskBtn->setEnabled(true);
    connect(ui_->TiskBtn, &QToolButton::clicked, this, &AppointmentBookPanel::TiskBtnClick);

    // Sets the day and its labels directly, since showDay would also read the database.
    day_ = context_.session.clock.today();
    ui_->DatumPlanu->setText(day_.toString(kBookDateFormat));
    ui_->LDen->setText(QLocale().toString(day_, QStringLiteral("ddd")));
}

AppointmentBookPanel::~AppointmentBookPanel() {
    // In the main window's top bar it may have gone with the bar already.
    delete dayBar_.data();
    // Frees only the structure holding the pointers; the widgets are deleted by their Qt parents.
    delete ui_;
}

QWidget* AppointmentBookPanel::topBarPart() {
    return dayBar_;
}

bool AppointmentBookPanel::open() {
    // The id is taken before the model is reset. With nothing selected it is 0, which leads to the
    // first row.
    OnDateChange(selectedId());
    return true;
}

void AppointmentBookPanel::refresh() {
    OnDateChange(selectedId());
}

int AppointmentBookPanel::selectedId() const {
    const AppointmentRow* row = selectedRow();
    return row ? row->id : 0;
}

// The pointer refers into the model's list and holds only until the next setRows, so anything kept
// longer has to be copied.
const AppointmentRow* AppointmentBookPanel::selectedRow() const {
    const int row = ui_->OrderGrid->currentIndex().row();
    // Without a current index the row is -1, and callers get a null pointer for that.
    if (row < 0 || row >= model_->rows().size())
        return nullptr;
    return &model_->rows()[row];
}

void AppointmentBookPanel::selectRow(int row) {
    // RowOfAppointment gives -1 for an empty day.
    if (row < 0)
        return;
    // Sets the current index that selectedRow reads later; the call after it highlights the whole
    // row.
    ui_->OrderGrid->setCurrentIndex(model_->index(row, ColText));
    ui_->OrderGrid->selectRow(row);
}

void AppointmentBookPanel::OnDateChange(int standOn) {
    Session& s = context_.session;
    const auto rows = ReadAppointmentDay(s.db, day_);
    if (!rows)
        return;  // the book shows what it showed
    model_->setRows(*rows);
    // Must follow setRows, because the index is made from the new rows.
    selectRow(RowOfAppointment(*rows, standOn));
    ui_->TableStatusBar->setText(tr(" Počet záznamů: ") + QString::number(rows->size()));
}

void AppointmentBookPanel::showDay(const QDate& day) {
    // Set before OnDateChange, which reads the day from this field.
    day_ = day;
    ui_->DatumPlanu->setText(day.toString(kBookDateFormat));
    ui_->LDen->setText(QLocale().toString(day, QStringLiteral("ddd")));
    OnDateChange();
}

void AppointmentBookPanel::YesterdayBtnClick() {
    showDay(day_.addDays(-1));
}

void AppointmentBookPanel::TomorrowBtnClick() {
    showDay(day_.addDays(1));
}

void AppointmentBookPanel::CalendarClick() {
    Session& s = context_.session;
    s.CalendarCaller.clear();
    const QString chosen = context_.host.dialogs(s).fKalendar().run();
    const QDate day = QDate::fromString(chosen, kBookDateFormat);
    // Text that is not a date, an empty one included, leaves the book as it is, and choosing the
    // shown day again saves a read.
    if (day.isValid() && day != day_)
        showDay(day);
}

void AppointmentBookPanel::PopupMenu2Popup() {
    Session& s = context_.session;
    // Reads the patient's marks from the database each time, so a death or a first case recorded
    // meanwhile counts.
    const auto states = PopupMenu2Items(selectedRow(), ReadCardIndexSelection(s), HasRight(s, RightTreat),
                                        context_.windows.has(takings::CollectiveInvoice));
    for (int tag = 0; tag < kOrderItemCount; ++tag) {
        items_[tag]->setText(states[tag].caption);
        items_[tag]->setEnabled(states[tag].enabled);
    }
}

void AppointmentBookPanel::openBooking(int isNew, int kind) {
    AppointmentSetup setup;
    // Only 1 means a new booking; any other value changes the selected row and does nothing when
    // there is none.
    setup.isNew = isNew == 1;
    setup.kind = BookingKind(kind);
    setup.shownDay = day_;
    if (!setup.isNew) {
        const AppointmentRow* row = selectedRow();
        if (!row)
            return;
        // A copy, because the book may be reread while the dialog is open, and that would
        // invalidate the pointer.
        setup.selected = *row;
    }
    // The dialog reads the book again itself when its save asks for it.
    OpenAppointmentDialog(context_, setup);
}

void AppointmentBookPanel::miOrderClick(int tag) {
    // The popup's enabling holds when the item runs, whoever runs it.
    PopupMenu2Popup();
    // The range test comes first, as it protects the array access beside it.
    if (tag < 0 || tag >= kOrderItemCount || !items_[tag]->isEnabled())
        return;
    // Rows and index are taken together before any window opens. The actions then keep working on
    // the same list even if the book is reread while they wait for the user.
    const QList<AppointmentRow> rows = model_->rows();
    const int index = ui_->OrderGrid->currentIndex().row();
    std::optional<int> standOn;
    switch (tag) {
        case miOrder0:
            // The booking items return at once: the dialog rereads the book itself, and there is
            // no row to stand on.
            return openBooking(1, int(BookingKind::NewCase));
        case miOrder1:
            return openBooking(1, int(BookingKind::NextVisitInCase));
        case miOrder2:
            return openBooking(1, int(BookingKind::Outside));
        case miOrder3:
            // A change passes Outside only as a placeholder; with isNew 0 the presets and the save
            // go by the selected row.
            return openBooking(0, int(BookingKind::Outside));
        case miOrder4:
            standOn = CancelAppointment(context_, rows, index);
            break;
        case miOrder5:
            standOn = FindAppointmentOwner(context_, rows, index);
            break;
        case miOrder6:
            standOn = CreateVisitFromAppointment(context_, rows, index);
            break;
        case miOrder7:
            standOn = MarkAppointmentPaid(context_, rows, index);
            break;
        case miOrder8:
            standOn = CollectiveInvoiceFromAppointment(context_, rows, index);
            break;
    }
    // An empty answer leaves rows and selection alone. A value of 0 still rereads the day and
    // stands on its first row.
    if (standOn)
        OnDateChange(*standOn);
}

// The panel gets c.parent as its Qt parent, which then owns it.
KARMO_REGISTER_PANEL(MainPanel::Place::AppointmentBook,
                     [](CommandContext& c) { return new AppointmentBookPanel(c, c.parent); });

void AppointmentBookPanel::TiskBtnClick() {
    Session& s = context_.session;
    TfObcasi& period = context_.host.dialogs(s).fObcasi();
    // The printed period is the one chosen in this dialog, whichever day the book shows; leaving
    // the dialog without confirming prints nothing.
    if (!period.run())
        return;
    TfrepSchedule report(s, period.datum1(), period.cas1(), period.datum2(), period.cas2());
    PreviewReport(s, report);
}

}  // namespace karmo
