/*
 * Shows the appointments of one day and lets the user move to another day and confirm it. The text
 * of the Datum field is the only place the day is kept: day() parses it, and each change of the
 * text loads that day's rows into the model through textChanged. Code that wants another day
 * therefore calls showDay or changes the text, and need not load rows itself. run() starts on
 * today and returns the day only when the dialog is accepted.
 */
#include "booking/order_calendar_dialog.h"

#include "booking/appointment_book.h"
#include "booking/workplaces.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/grid/rows_model.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"

namespace karmo {

namespace {

// The field's text is written, compared and parsed with this one format; if these differed, day()
// would come out invalid or showDay would not see that the text already matches.
const QString kDayViewDateFormat = QStringLiteral("dd.MM.yyyy");

// The day's rows drawn in the day view's fixed colours of the first five workplaces.
class DayViewModel : public RowsModel {
  public:
    using RowsModel::RowsModel;
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::ForegroundRole) {
            // A workplace without a fixed colour gets an empty QVariant, so the view falls back to
            // its normal text colour.
            if (const auto colour =
                    OrderCalendarColour(row(index.row()).value(QStringLiteral("pracoviste")).toInt()))
                return *colour;
            return {};
        }
        return RowsModel::data(index, role);
    }
};

}  // namespace

TfOrderKalendar::TfOrderKalendar(const CommandContext& context, QWidget* parent)
    : UiFormDialog(parent), context_(context) {
    // The dialog is the model's parent and deletes it with itself.
    model_ = new DayViewModel(
        [] {
            return QList<GridColumn>{
                {QStringLiteral("datum"), tr("Čas"), 40, Qt::AlignLeft,
                 [](const QSqlRecord& r) { return AppointmentFromRecord(r).cas1(); }},
                {QStringLiteral("pracoviste"), tr("P"), 20, Qt::AlignCenter, {}},
                {QStringLiteral("text"), tr("Text"), 0, Qt::AlignLeft, {}},
            };
        },
        this);
    ShowRows(ui.OrderGrid, model_);
    // The date is read-only: the spin buttons, the Up and Down keys and the calendar move it.
    AttachDateSteps(ui.Datum, ui.SpinButton1Up, ui.SpinButton1Down, context_.session.clock);
    connect(ui.Datum, &QLineEdit::textChanged, this, [this] { showDay(day()); });
    connect(ui.KalendarBtn, &QToolButton::clicked, this, &TfOrderKalendar::KalendarBtnClick);
    connect(ui.OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfOrderKalendar::helpClicked);
}

QDate TfOrderKalendar::day() const {
    return QDate::fromString(ui.Datum->text(), kDayViewDateFormat);
}

void TfOrderKalendar::showDay(const QDate& day) {
    // Text that does not parse gives an invalid date; the rows shown before then stay.
    if (!day.isValid())
        return;
    // Going from the 4th to the 5th, the texts differ, so setText fires textChanged, which calls
    // showDay again with the 5th. Now they match and the rows are read. The return keeps the outer
    // call from reading them a second time.
    if (ui.Datum->text() != day.toString(kDayViewDateFormat)) {
        ui.Datum->setText(day.toString(kDayViewDateFormat));  // reads the day through textChanged
        return;
    }
    // When the read fails, the grid keeps the rows it had.
    if (auto rows = ReadOrderCalendarDay(context_.session.db, day))
        model_->setRows(std::move(*rows));
}

std::optional<QDate> TfOrderKalendar::run() {
    // If the field already holds today, no textChanged comes and showDay reads the rows directly,
    // so a repeated run still gets fresh ones.
    showDay(context_.session.clock.today());
    ui.OrderGrid->setFocus();
    if (ShowCentredModal(context_, *this) != QDialog::Accepted || !day().isValid())
        return std::nullopt;
    return day();
}

void TfOrderKalendar::KalendarBtnClick() {
    Session& s = context_.session;
    s.CalendarCaller.clear();
    const QString chosen = context_.host.dialogs(s).fKalendar().run();
    // An empty text means that no day was chosen, and the shown day stays. Otherwise the text has
    // to be in the field's own format to parse.
    if (!chosen.isEmpty())
        showDay(QDate::fromString(chosen, kDayViewDateFormat));
}

void TfOrderKalendar::helpClicked() {
    ShowHelp(context_.session, 65590);
}

}  // namespace karmo
