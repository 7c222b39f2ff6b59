/*
 * Shows one staff member's month of duties as bars, edits a single day of it and locks the month.
 * A new month or year runs MesicBoxChange, which marks the days, draws the stored rows through
 * LoadMonth and DrawDay, and ends in denChange for the edited day. That day's duty is held in
 * times_: category choices, spin buttons and arrow keys change it in memory and redraw it with
 * showTimes, and OkBtnClick hands it to the database. Colours and wages come from categories_, so
 * readCategories has to come before drawing a month. The sums in hours_ belong to the month last
 * drawn.
 */
#include "staff/duty_roster_dialog.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>

#include "core/base/clock.h"
#include "core/base/colours.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/openers.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "staff/duty_line_panel.h"
#include "staff/duty_roster_report.h"
#include "staff/non_working_days.h"
#include "staff/windows.h"

namespace karmo {

namespace {

// Widgets are made for the longest month; MesicBoxChange hides those past the end of a shorter
// one.
constexpr int kRosterDays = 31;
constexpr int kRightAccounting = 8;
constexpr int kRightSettings = 16;

}  // namespace

// The order matters: the widgets are built first, then the boxes get their opening values while no
// slot is connected to them, then the signals are connected, and a single MesicBoxChange at the
// end loads everything. Connecting earlier would start a database read for each box being filled.
TfSluzby::TfSluzby(const CommandContext& context, QWidget* parent) : UiFormDialog(parent), context_(context) {
    Session& s = context_.session;
    // The month grid: the hour scale, then a line for each day with its number and its length.
    auto* grid = new QGridLayout(ui.MonthGrid);
    grid->setVerticalSpacing(1);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new TDutyHourScale(ui.MonthGrid), 0, 1);
    // Index 0 is a placeholder so that the three lists are indexed by the day number itself; loops
    // over them start at 1.
    lines_ << nullptr;
    dayLabels_ << nullptr;
    hourLabels_ << nullptr;
    for (int d = 1; d <= kRosterDays; ++d) {
        auto* number = new QLabel(QString::number(d), ui.MonthGrid);
        number->setObjectName(QStringLiteral("LD%1").arg(d));
        auto* line = new TDutyLine(QStringLiteral("Sh%1").arg(d), QStringLiteral("DI%1").arg(d),
                                   QStringLiteral("DA%1").arg(d), ui.MonthGrid);
        auto* length = new QLabel(QStringLiteral("00:00"), ui.MonthGrid);
        length->setObjectName(QStringLiteral("h%1").arg(d));
        grid->addWidget(number, d, 0);
        grid->addWidget(line, d, 1);
        grid->addWidget(length, d, 2);
        lines_ << line;
        dayLabels_ << number;
        hourLabels_ << length;
    }
    // The legend: the categories' names in their colours, their swatches and hours.
    auto* seznamTarifu = new QAction(tr("Seznam tarifů"), this);
    seznamTarifu->setObjectName(QStringLiteral("SeznamTarifu"));
    connect(seznamTarifu, &QAction::triggered, this, &TfSluzby::SeznamTarifuClick);
    auto* legend = new QGridLayout(ui.Legend);
    // As with the days, a placeholder at 0 lets the category number 1..10 serve as the index,
    // while the layout rows count from 0.
    legendNames_ << nullptr;
    legendSwatches_ << nullptr;
    legendHours_ << nullptr;
    for (int i = 1; i <= kDutyCategoryCount; ++i) {
        auto* swatch = new QFrame(ui.Legend);
        swatch->setObjectName(QStringLiteral("ShPrac%1").arg(i));
        swatch->setFixedSize(14, 12);
        swatch->setAutoFillBackground(true);
        swatch->setFrameShape(QFrame::Box);
        auto* name = new QLabel(ui.Legend);
        name->setObjectName(QStringLiteral("Lprac%1").arg(i));
        name->setContextMenuPolicy(Qt::ActionsContextMenu);
        name->addAction(seznamTarifu);
        auto* hours = new QLabel(ui.Legend);
        hours->setObjectName(QStringLiteral("A%1").arg(i));
        legend->addWidget(swatch, i - 1, 0);
        legend->addWidget(name, i - 1, 1);
        legend->addWidget(hours, i - 1, 2);
        legendNames_ << name;
        legendSwatches_ << swatch;
        legendHours_ << hours;
    }
    ui.Legend->setContextMenuPolicy(Qt::ActionsContextMenu);
    ui.Legend->addAction(seznamTarifu);
    // The edited day on its own line.
    dayLine_ = new TDutyLine(QStringLiteral("DayShape"), QStringLiteral("DayShape1"),
                             QStringLiteral("DayShape2"), ui.DayLine);
    auto* dayLayout = new QHBoxLayout(ui.DayLine);
    dayLayout->setContentsMargins(0, 0, 0, 0);
    dayLayout->addWidget(dayLine_);

    // The times are changed only by their spin buttons and the arrow keys.
    const QList<QPair<QToolButton*, QToolButton*>> spins = {{ui.SpinButton1Up, ui.SpinButton1Down},
                                                            {ui.SpinButton2Up, ui.SpinButton2Down},
                                                            {ui.SpinButton3Up, ui.SpinButton3Down},
                                                            {ui.SpinButton4Up, ui.SpinButton4Down}};
    for (int field = 1; field <= 4; ++field) {
        // The filter routes the Up and Down keys of the four fields to stepTime, the same path the
        // spin buttons take.
        timeField(field)->installEventFilter(this);
        timeField(field)->setText(QStringLiteral("00:00"));
        connect(spins[field - 1].first, &QToolButton::clicked, this,
                [this, field] { stepTime(field, true); });
        connect(spins[field - 1].second, &QToolButton::clicked, this,
                [this, field] { stepTime(field, false); });
    }

    // Opening: the years up to this one, the active users with the logged-in one selected, the
    // categories.
    const QDate today = s.clock.today();
    // The lower bound inside max keeps at least the year 2000 in the list even when the
    // workstation clock is set before it.
    for (int y = 2000; y <= std::max(2000, today.year()); ++y)
        ui.RokBox->addItem(QString::number(y), y);
    if (const auto staff = ReadDutyStaff(s.db)) {
        for (const DutyStaff& person : *staff) {
            ui.UsersBox->addItem(person.name, person.id);
            // The wage percentage travels with the user's item in a second data role, where
            // selectedPercent finds it; the id is in the default role.
            ui.UsersBox->setItemData(ui.UsersBox->count() - 1, person.wagePercent, Qt::UserRole + 1);
        }
        // If the logged-in user is not among the active ones, findData gives -1 and nobody is
        // selected: selectedUserId is then 0, which OkBtnClick refuses, and the percentage falls
        // back to 100.
        ui.UsersBox->setCurrentIndex(ui.UsersBox->findData(s.CurrentUser.UserId));
        readCategories();
    }

    ui.MesicBox->setCurrentIndex(today.month() - 1);
    ui.RokBox->setCurrentIndex(ui.RokBox->findData(today.year()));
    ui.Tarif1Box->setCurrentIndex(categoryList_.isEmpty() ? -1 : 0);
    ui.den->setRange(1, kRosterDays);
    ui.den->setValue(1);
    times_ = DutyOnDay(editedDay(), 0, 0, 0, 0);
    ui.Ltarif->setText(QString::number(selectedPercent()));

    connect(ui.MesicBox, &QComboBox::currentIndexChanged, this, &TfSluzby::MesicBoxChange);
    connect(ui.RokBox, &QComboBox::currentIndexChanged, this, &TfSluzby::MesicBoxChange);
    connect(ui.UsersBox, &QComboBox::currentIndexChanged, this, &TfSluzby::UsersBoxChange);
    connect(ui.Tarif1Box, &QComboBox::currentIndexChanged, this, &TfSluzby::Tarif1BoxChange);
    connect(ui.den, &QSpinBox::valueChanged, this, &TfSluzby::denChange);
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfSluzby::OkBtnClick);
    connect(ui.ChkZamek, &QCheckBox::clicked, this, &TfSluzby::ChkZamekClick);
    connect(ui.RozpisDneBtn, &QPushButton::clicked, this, &TfSluzby::RozpisDneBtnClick);
    connect(ui.RozpisMesiceBtn, &QPushButton::clicked, this, &TfSluzby::RozpisMesiceBtnClick);
    connect(ui.RozpisyMesiceBtn, &QPushButton::clicked, this, &TfSluzby::RozpisyMesiceBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(context_.session, 80); });
    setEnterKey(EnterKey::Ignored);
    // The day overview can be opened only when its window is registered.
    ui.RozpisDneBtn->setEnabled(context_.windows.has(staff::DutyDay));

    MesicBoxChange();
}

// Runs at opening and again after the category window. A failed read counts as an empty list: the
// box is emptied and the legend loses its names and colours.
void TfSluzby::readCategories() {
    const auto read = ReadDutyCategories(context_.session.db);
    categoryList_ = read.value_or(QList<DutyCategory>());
    categories_ = DutyCategoryTable::of(categoryList_);
    // Without the block, adding the first item to the cleared box would select it and run
    // Tarif1BoxChange, which puts the category's default times over the edited ones.
    const QSignalBlocker block(ui.Tarif1Box);
    const int selected = ui.Tarif1Box->currentIndex();
    ui.Tarif1Box->clear();
    // The items must stay in number order, as the rest of the window takes box index + 1 for the
    // category number.
    for (const DutyCategory& c : categoryList_)
        ui.Tarif1Box->addItem(c.name);
    // Keeps the earlier selection where it still exists. With index 6 selected and only 3
    // categories left it becomes min(6, 2) = 2; with none left it is -1, no selection.
    ui.Tarif1Box->setCurrentIndex(std::min<int>(std::max(selected, 0), int(categoryList_.size()) - 1));
    for (int i = 1; i <= kDutyCategoryCount; ++i) {
        const DutyCategory* c = categories_.find(i);
        const QColor colour = categoryColour(i);
        legendNames_[i]->setText(c ? c->name : QString());
        QPalette palette = legendNames_[i]->palette();
        palette.setColor(QPalette::WindowText, colour);
        legendNames_[i]->setPalette(palette);
        QPalette swatch = legendSwatches_[i]->palette();
        // A number without a category gets the label's background colour, so its swatch looks like
        // an empty box.
        swatch.setColor(QPalette::Window, c ? colour : palette.color(QPalette::Window));
        legendSwatches_[i]->setPalette(swatch);
    }
}

QColor TfSluzby::categoryColour(int number) const {
    // A duty without a category of its own is drawn in the window-text colour.
    const DutyCategory* c = categories_.find(number);
    return NoteColour(c ? c->colour : kWindowTextColourValue);
}

// Either right is enough. The same test governs choosing another user, saving for him, locking the
// month and the report of all users.
bool TfSluzby::mayPlanForOthers() const {
    return HasRight(context_.session, kRightSettings) || HasRight(context_.session, kRightAccounting);
}

int TfSluzby::year() const {
    return ui.RokBox->currentData().toInt();
}

int TfSluzby::month() const {
    return ui.MesicBox->currentIndex() + 1;
}

// Gives a valid date even when a box has no selection: the year falls back to the current one, the
// month to January, and the day is cut to the month's length, so 31 in February 2023 becomes the
// 28th.
QDate TfSluzby::editedDay() const {
    const int y = year() > 0 ? year() : context_.session.clock.today().year();
    const int m = std::max(1, month());
    return QDate(y, m, std::min(ui.den->value(), DaysInMonth(y, m)));
}

int TfSluzby::selectedUserId() const {
    return ui.UsersBox->currentData().toInt();
}

// Without a selected user the item data is invalid and the percentage counts as 100, a neutral
// factor in the wage estimate.
int TfSluzby::selectedPercent() const {
    const QVariant percent = ui.UsersBox->currentData(Qt::UserRole + 1);
    return percent.isValid() ? percent.toInt() : 100;
}

QLineEdit* TfSluzby::timeField(int field) const {
    switch (field) {
        case 1:
            return ui.cas1;
        case 2:
            return ui.Cas2;
        case 3:
            return ui.cas3;
        default:
            return ui.cas4;
    }
}

// Brings the whole window to the chosen month. The day range is set first and denChange comes
// last, so the day is read once, with a date that exists in the new month.
void TfSluzby::MesicBoxChange() {
    const int days = DaysInMonth(year(), month());
    {
        // A day past the end of a shorter month moves to its last day.
        const QSignalBlocker block(ui.den);
        // Shrinking the range can change the value, for example from 31 to 30 on going from May to
        // June; with signals blocked denChange does not run before the month is loaded.
        ui.den->setRange(1, days);
    }
    // Only days 29 to 31 differ between months, so the others are left alone.
    for (int d = 29; d <= kRosterDays; ++d) {
        lines_[d]->setVisible(d <= days);
        dayLabels_[d]->setVisible(d <= days);
        hourLabels_[d]->setVisible(d <= days);
    }
    MarkDays();
    ui.ChkZamek->setEnabled(false);
    locked_ = LoadMonth();
    // setChecked does not emit clicked, so showing the stored lock does not start ChkZamekClick
    // and its question.
    ui.ChkZamek->setChecked(locked_);
    const bool manager = mayPlanForOthers();
    ui.ChkZamek->setEnabled(manager);
    ui.RozpisyMesiceBtn->setEnabled(manager);
    ui.UsersBox->setEnabled(manager);
    ui.OkBtn->setEnabled(!locked_);
    denChange();
}

// The holiday test comes after the weekend test and wins: a holiday on a Saturday is red, not
// blue. If the holidays cannot be read, only the weekends are marked.
void TfSluzby::MarkDays() {
    const auto holidays = ReadNonWorkingYear(context_.session.db, year()).value_or(QSet<QDate>());
    const int days = DaysInMonth(year(), month());
    for (int d = 1; d <= days; ++d) {
        const QDate day(year(), month(), d);
        QColor pen = Qt::black;
        if (day.dayOfWeek() >= 6)
            pen = Qt::blue;
        if (holidays.contains(day))
            pen = Qt::red;
        lines_[d]->setPen(pen);
    }
}

// Clears all 31 lines, hidden ones too, because the rows read next cover only days that have a
// duty.
void TfSluzby::ClearMonthGrid() {
    for (int d = 1; d <= kRosterDays; ++d) {
        lines_[d]->clearBars();
        hourLabels_[d]->setText(QStringLiteral("00:00"));
    }
    ui.hcelkem->setText(QStringLiteral("0"));
}

void TfSluzby::ClearCategoryHours() {
    // DrawDay adds to these sums, so they must be zeroed before each load; otherwise reloading
    // after a save would count the month twice.
    hours_ = {};
    for (int i = 1; i <= kDutyCategoryCount; ++i)
        legendHours_[i]->clear();
}

// Redraws the selected user's month from the stored rows and returns whether it is locked. The
// caller decides what to do with the lock box and the save button.
bool TfSluzby::LoadMonth() {
    ClearMonthGrid();
    ClearCategoryHours();
    const auto rows = ReadMonthDuties(context_.session.db, selectedUserId(), year(), month());
    if (!rows)
        return false;
    for (const DutyRow& row : *rows)
        DrawDay(row);
    // The category hours are complete only after every row has been drawn. Hours of a category
    // outside 1..10 have no legend line but are part of the total.
    for (int i = 1; i <= kDutyCategoryCount; ++i)
        legendHours_[i]->setText(DutyHoursText(hours_.byCategory[i]));
    ShowWageEstimate();
    return MonthLocked(*rows);
}

// Draws one stored duty and adds it to the month's sums. For 08:00-12:00 and 13:00-17:00 the label
// reads "08:00", the sums grow by 8 hours and, at 24 pixels an hour, the bars start at 192 and
// 312. Both bars take the colour of the first category.
void TfSluzby::DrawDay(const DutyRow& row) {
    const int d = row.day.day();
    if (d < 1 || d > kRosterDays)
        return;
    hourLabels_[d]->setText(DutyLength(row.times));
    hours_.add(row);
    ui.hcelkem->setText(DutyHoursTotalText(hours_.total));
    lines_[d]->setBars(DutyBarOf(row.times.t1, row.times.t2, row.day),
                       DutyBarOf(row.times.t3, row.times.t4, row.day), categoryColour(row.category));
}

// Needs the finished sums, the categories and the user's percentage. With 40 hours at tariff 120
// and 10 hours at 150 for a user on 80 percent it shows (4800 + 1500) × 0.8 = 5040.
void TfSluzby::ShowWageEstimate() {
    ui.Lmzda->setText(DutyMoneyText(WageEstimate(hours_, categories_, selectedPercent())));
}

// Redraws the fields, the bars and the length from times_. Its times must be dated for the edited
// day, because a time on another date counts as 24:00 of the line.
void TfSluzby::showTimes() {
    const QDate day = editedDay();
    for (int field = 1; field <= 4; ++field) {
        const QDateTime* t[] = {&times_.t1, &times_.t2, &times_.t3, &times_.t4};
        timeField(field)->setText(DutyTimeText(*t[field - 1], day));
    }
    dayLine_->setBars(DutyBarOf(times_.t1, times_.t2, day), DutyBarOf(times_.t3, times_.t4, day),
                      categoryColour(ui.Tarif1Box->currentIndex() + 1));
    ui.Ldoba->setText(DutyLength(times_));
}

// Loads the edited day into times_: the stored duty if there is one, otherwise a proposal from the
// first category.
void TfSluzby::denChange() {
    const QDate day = editedDay();
    const auto found = ReadDayDuty(context_.session.db, selectedUserId(), day);
    if (!found)
        return;
    if (*found) {
        const DutyRow& row = **found;
        {
            // A stored duty must keep its own times; an unblocked change of the box would replace
            // them with the category's defaults through Tarif1BoxChange.
            const QSignalBlocker block(ui.Tarif1Box);
            const bool known = row.category >= 1 && row.category <= ui.Tarif1Box->count();
            ui.Tarif1Box->setCurrentIndex(known ? row.category - 1 : -1);
        }
        times_ = row.times;
        showTimes();
        return;
    }
    // An empty day proposes category 1's times.
    times_ = DutyOnDay(day, 0, 0, 0, 0);
    {
        const QSignalBlocker block(ui.Tarif1Box);
        ui.Tarif1Box->setCurrentIndex(categoryList_.isEmpty() ? -1 : 0);
    }
    // Called directly because the signal is blocked above and would not come anyway if the first
    // category was already selected. With no categories the times stay at 00:00.
    Tarif1BoxChange();
}

// Choosing a category replaces all four edited times with its defaults. Without a selection the
// times are kept and only redrawn.
void TfSluzby::Tarif1BoxChange() {
    const QDate day = editedDay();
    const int index = ui.Tarif1Box->currentIndex();
    if (index >= 0 && index < categoryList_.size()) {
        times_ = CategoryTimesOn(categoryList_[index], day);
        // Times kept in no order would make a duty that leaves its own intervals.
        if (!DutyInOrder(times_))
            times_ = ApplyDutyOrder(times_, 0);
    }
    showTimes();
}

// The caret decides what is stepped: in "08:30" a caret or selection starting at position 3 or
// later moves the minutes, to 08:31 on the way up, and one at 0 to 2 moves the hour, to 09:30. The
// ordering rule may shift the neighbouring times too, so all fields are redrawn.
void TfSluzby::stepTime(int field, bool up) {
    QLineEdit* edit = timeField(field);
    const int caret = edit->cursorPosition();
    const int selectionStart = edit->hasSelectedText() ? edit->selectionStart() : caret;
    const int selectionLength = edit->selectionLength();
    times_ = StepDutyTime(times_, field, up, selectionStart > 2, editedDay());
    showTimes();
    // Setting a field's text clears its selection and sends the caret to the end. Restoring them
    // lets the next step change the same part; without this an hour step would be followed by a
    // minute step.
    if (selectionLength > 0)
        edit->setSelection(selectionStart, selectionLength);
    else
        edit->setCursorPosition(caret);
}

bool TfSluzby::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (int field = 1; field <= 4; ++field)
            if (watched == timeField(field) && (key == Qt::Key_Up || key == Qt::Key_Down)) {
                stepTime(field, key == Qt::Key_Up);
                // The key is consumed here, so the field itself does not handle it as well.
                return true;
            }
    }
    return UiFormDialog::eventFilter(watched, event);
}

void TfSluzby::OkBtnClick() {
    Session& s = context_.session;
    const int userId = selectedUserId();
    // No selected user gives id 0. The right is tested again here, so saving for someone else does
    // not depend on the user box being disabled.
    if (userId <= 0 || (userId != s.CurrentUser.UserId && !mayPlanForOthers()))
        return;
    // Box index + 1 is the category number; no selection gives 0.
    const DutySave saved = SaveDutyDay(s, userId, editedDay(), times_, ui.Tarif1Box->currentIndex() + 1);
    if (saved == DutySave::Failed)
        return;
    if (saved == DutySave::Locked) {
        s.ui.message(Severity::Warning, tr("Vybraný měsíc je zamčen pro opravy, služba nebyla uložena."));
        // Another workstation locked the month after it was loaded here. Reloading shows its
        // current rows and lock, and the save button follows.
        locked_ = LoadMonth();
        const QSignalBlocker block(ui.ChkZamek);
        ui.ChkZamek->setChecked(locked_);
        ui.OkBtn->setEnabled(!locked_);
        return;
    }
    // Redraws the month with the saved duty and recomputes its sums and wage; the day stays
    // selected.
    LoadMonth();
}

void TfSluzby::ChkZamekClick() {
    Session& s = context_.session;
    // The click has already switched the box, so its state is the wanted one. Each way out without
    // a stored change must call back() to return it to the old state.
    const bool wanted = ui.ChkZamek->isChecked();
    const auto back = [this, wanted] {
        const QSignalBlocker block(ui.ChkZamek);
        ui.ChkZamek->setChecked(!wanted);
    };
    if (!ui.ChkZamek->isEnabled() || !mayPlanForOthers()) {
        back();
        return;
    }
    if (s.ui.ask(tr("Jste si jist(a), že chcete vybraný měsíc zamknout/odemknout pro opravy?"),
                 {Answer::Yes, Answer::No}, Severity::Information) != Answer::Yes) {
        back();
        return;
    }
    s.ui.setBusy(true);
    // Applies to the rows of every user in the month, not only those of the selected one.
    const bool ok = SetMonthLock(s, year(), month(), wanted);
    s.ui.setBusy(false);
    if (!ok) {
        back();
        return;
    }
    // The window takes over the new state only once it is stored.
    locked_ = wanted;
    ui.OkBtn->setEnabled(!wanted);
}

void TfSluzby::SeznamTarifuClick() {
    CommandContext here = context_;
    here.parent = this;
    if (!here.windows.open(staff::DutyCategories, here, {}))
        return;
    // The categories must be read again before the month is redrawn, because its bars and wage
    // estimate use their colours and tariffs. The redraw also loads the edited day afresh.
    readCategories();
    MesicBoxChange();
}

void TfSluzby::UsersBoxChange() {
    // This label is also the percentage text that RozpisMesiceBtnClick gives to the month report.
    ui.Ltarif->setText(QString::number(selectedPercent()));
    LoadMonth();
}

void TfSluzby::RozpisDneBtnClick() {
    CommandContext here = context_;
    here.parent = this;
    here.windows.open(staff::DutyDay, here, {.day = times_.t1.date()});
}

void TfSluzby::RozpisMesiceBtnClick() {
    // The month is passed to the report as the date of its last day, for example 29 February 2024
    // for that February.
    const QDate last(year(), month(), DaysInMonth(year(), month()));
    TfRepSluzba report(context_.session, last, selectedUserId(), ui.UsersBox->currentText(),
                       ui.Ltarif->text());
    PreviewReport(context_.session, report, true);
}

void TfSluzby::RozpisyMesiceBtnClick() {
    if (!mayPlanForOthers())
        return;
    const QDate last(year(), month(), DaysInMonth(year(), month()));
    TfrepSluzby report(context_.session, last);
    PreviewReport(context_.session, report, true);
}

KARMO_REGISTER_OPENERS(Subsystem::Staff, {
                                             {QStringLiteral("Sluzby"),
                                              QStringLiteral("TfSluzby"),
                                              Opener::Life::PerUse,
                                              {},
                                              [](CommandContext& c) {
                                                  // The roster is a local object that lives for one
                                                  // modal run, so each opening starts from today's
                                                  // month and the logged-in user.
                                                  TfSluzby roster(c, c.parent);
                                                  ShowCentredModal(c, roster);
                                                  return false;
                                              },
                                              {}},
                                         });

}  // namespace karmo
