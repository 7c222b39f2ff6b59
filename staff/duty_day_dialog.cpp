/*
 * Shows the duties of one day, driven by the text of the date field. The constructor builds the
 * rows of labels and duty lines in code. The arrow keys, the spin buttons and the calendar just
 * change that text, and its textChanged signal runs DatumChange, which clears the overview and
 * fills it again from the database. The categories are read once at the start and serve for
 * colours and tariffs until the window closes.
 */
#include "staff/duty_day_dialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>

#include "core/base/clock.h"
#include "core/base/colours.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/plugin/commands.h"
#include "core/plugin/windows.h"
#include "core/routines/routines.h"
#include "staff/duty_line_panel.h"
#include "staff/non_working_days.h"
#include "staff/windows.h"

namespace karmo {

TfSluzbyDen::TfSluzbyDen(Session& session, const QDate& day, QWidget* parent)
    : UiFormDialog(parent), session_(session) {
    auto* grid = new QGridLayout(ui.DayGrid);
    grid->setVerticalSpacing(1);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new TDutyHourScale(ui.DayGrid), 0, 1);
    // Index 0 is a placeholder, so that row r of the grid is also index r of the three lists.
    lines_ << nullptr;
    lengths_ << nullptr;
    names_ << nullptr;
    for (int r = 1; r <= kRows; ++r) {
        auto* number = new QLabel(QString::number(r), ui.DayGrid);
        number->setObjectName(QStringLiteral("LD%1").arg(r));
        auto* line = new TDutyLine(QStringLiteral("Sh%1").arg(r), QStringLiteral("DI%1").arg(r),
                                   QStringLiteral("DA%1").arg(r), ui.DayGrid);
        auto* length = new QLabel(QStringLiteral("00:00"), ui.DayGrid);
        length->setObjectName(QStringLiteral("h%1").arg(r));
        auto* name = new QLabel(ui.DayGrid);
        name->setObjectName(QStringLiteral("J%1").arg(r));
        name->setMinimumWidth(120);
        grid->addWidget(number, r, 0);
        grid->addWidget(line, r, 1);
        grid->addWidget(length, r, 2);
        grid->addWidget(name, r, 3);
        lines_ << line;
        lengths_ << length;
        names_ << name;
    }
    QPalette red = ui.lSvatek->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    ui.lSvatek->setPalette(red);
    // Stays hidden until DatumChange finds the day among the non-working days.
    ui.lSvatek->setVisible(false);
    ConfigureDateEdit(ui.Datum);
    ui.Datum->installEventFilter(this);
    connect(ui.SpinButtonUp, &QToolButton::clicked, this, [this] { step(1); });
    connect(ui.SpinButtonDown, &QToolButton::clicked, this, [this] { step(-1); });
    connect(ui.KalendarBtn, &QToolButton::clicked, this, &TfSluzbyDen::KalendarBtnClick);
    connect(ui.Datum, &QLineEdit::textChanged, this, &TfSluzbyDen::DatumChange);
    setEnterKey(EnterKey::Ignored);

    // Read before the date is set, because filling the day already needs the tariffs. A failed
    // read gives an empty table: the bars then take the window text colour and the wage comes to
    // 0.
    categories_ = DutyCategoryTable::of(ReadDutyCategories(session_.db).value_or(QList<DutyCategory>()));
    // The signal is already connected, so this change of text does the first fill.
    ui.Datum->setText(day.toString(QStringLiteral("dd.MM.yyyy")));
}

QDate TfSluzbyDen::shownDay() const {
    return DateFromText(MaskedEditText(ui.Datum));
}

void TfSluzbyDen::ClearDayOverview() {
    for (int r = 1; r <= kRows; ++r) {
        lines_[r]->clearBars();
        lengths_[r]->setText(QStringLiteral("00:00"));
        names_[r]->clear();
    }
    ui.hcelkem->setText(QStringLiteral("0"));
    ui.Lmzda->clear();
}

void TfSluzbyDen::DatumChange() {
    const QDate day = shownDay();
    // Cleared before any return below, so an invalid date or a failed read leaves no figures of
    // the previous day.
    ClearDayOverview();
    // This runs at each change of the text, so a date still being typed that does not parse ends
    // here without a database read.
    if (!day.isValid()) {
        ui.Lden->clear();
        ui.lSvatek->setVisible(false);
        return;
    }
    ui.Lden->setText(QLocale().dayName(day.dayOfWeek(), QLocale::LongFormat));
    const auto holidays = ReadNonWorkingYear(session_.db, day.year());
    // A failed read of the year hides the mark, as on a working day.
    ui.lSvatek->setVisible(holidays && holidays->contains(day));
    const auto rows = ReadDayDuties(session_.db, day);
    if (!rows)
        return;
    double hours = 0;
    double wage = 0;
    for (int r = 1; r <= rows->size(); ++r) {
        const DutyRow& row = (*rows)[r - 1];
        // Summed before the row limit is tested: of 14 duties the last two get no line but still
        // count in the hours and the wage.
        hours += DutyHours(row.times);
        wage += DutyWage(row, categories_);
        if (r > kRows)
            continue;
        const DutyCategory* c = categories_.find(row.category);
        lines_[r]->setBars(DutyBarOf(row.times.t1, row.times.t2, day),
                           DutyBarOf(row.times.t3, row.times.t4, day),
                           NoteColour(c ? c->colour : kWindowTextColourValue));
        lengths_[r]->setText(DutyLength(row.times));
        names_[r]->setText(row.userName);
    }
    ui.hcelkem->setText(DutyHoursTotalText(hours));
    ui.Lmzda->setText(DutyMoneyText(wage));
}

void TfSluzbyDen::step(int days) {
    ui.Datum->setFocus();
    const QDate day = shownDay();
    // From an invalid date both directions lead to today, not to a day beside it.
    const QDate next = day.isValid() ? day.addDays(days) : session_.clock.today();
    ui.Datum->setText(next.toString(QStringLiteral("dd.MM.yyyy")));
}

void TfSluzbyDen::KalendarBtnClick() {
    ui.Datum->setFocus();
    session_.CalendarCaller.clear();
    TfKalendar calendar(session_, this);
    const QString chosen = calendar.run();
    // An empty answer keeps the date; a chosen one refills the overview through the text change.
    if (!chosen.isEmpty())
        ui.Datum->setText(chosen);
}

bool TfSluzbyDen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.Datum && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return UiFormDialog::eventFilter(watched, event);
}

KARMO_REGISTER_WINDOWS(Subsystem::Staff, [](SubsystemWindows& w) {
    w.add<staff::DutyDayRequest, Nothing>(
        staff::DutyDay, [](CommandContext& c, const staff::DutyDayRequest& r) -> std::optional<Nothing> {
            // A request without a valid day opens on today. The answer is Nothing{} however the
            // window is closed, as it changes no duties.
            TfSluzbyDen overview(c.session, r.day.isValid() ? r.day : c.session.clock.today(), c.parent);
            c.session.ui.runModal(overview);
            return Nothing{};
        });
});

}  // namespace karmo
