/*
 * Shows the attendance list and lets the user record an arrival or leave, while holders of the
 * settings right may also see and edit everyone's rows. A change of data goes through openList(),
 * which reads the list again and sets the buttons and month total by way of afterOpen().
 * refreshPanel() then derives the arrival and leave panel from the first row, so it has to run
 * after the list is open. Editing and deletion end in reopenAt(), which puts the selection back on
 * a row. The reports take their scope from the same mode as the list.
 */
#include "staff/attendance_window.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QTableView>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "staff/attendance.h"
#include "staff/attendance_reports.h"
#include "staff/staff_list_model.h"
#include "staff/windows.h"

namespace karmo {

namespace {

const QString kAttendanceMinuteFormat = QStringLiteral("dd.MM.yyyy hh:mm");

// Returns a function and not a list, so the headings are translated anew each time it is called.
// The clock is held by reference and must outlive the model that keeps the function.
GridColumnsDeclaration attendanceColumns(const Clock& clock) {
    return [&clock] {
        return QList<GridColumn>{
            {QStringLiteral("jmeno"), TfDochazka::tr("jméno"), 150},
            {QStringLiteral("prichod"), TfDochazka::tr("příchod"), 110, Qt::AlignLeft,
             [](const QSqlRecord& r) { return AttendanceRowOf(r).arrival.toString(kAttendanceMinuteFormat); }},
            {QStringLiteral("odchod"), TfDochazka::tr("odchod"), 110, Qt::AlignLeft,
             [](const QSqlRecord& r) {
                 const AttendanceRow row = AttendanceRowOf(r);
                 // An open row has an invalid leave and shows an empty cell.
                 return row.open() ? QString() : row.leave.toString(QStringLiteral("dd.MM.yyyy hh.mm"));
             }},
            {QStringLiteral("smena"), TfDochazka::tr("směna"), 60, Qt::AlignRight,
             [&clock](const QSqlRecord& r) { return ShiftClockText(ShiftSeconds(AttendanceRowOf(r), clock.now())); }},
        };
    };
}

}  // namespace

TfDochazka::~TfDochazka() {
    // The children outlive this class's part of the object while they are deleted; the signals
    // and events they send then must not reach it.
    for (QObject* child : findChildren<QObject*>()) {
        // Connections to lambdas are cut as well, because they were made with this window as their
        // context object.
        child->disconnect(this);
        child->removeEventFilter(this);
    }
}

// recordCount_ is built from model_, so model_ must be declared before it in the class. The list
// is opened last, when the view, the filters and the check box it depends on are ready.
TfDochazka::TfDochazka(const CommandContext& context, QWidget* parent)
    : UiFormDialog(parent),
      context_(context),
      model_(new StaffListModel(attendanceColumns(context.session.clock), this)),
      recordCount_(ui.StatusBar1, model_) {
    Session& s = context_.session;
    setWindowTitle(tr("Docházka: ") + s.CurrentUser.UserName);
    QFont bold = ui.Ldnes->font();
    bold.setBold(true);
    ui.Ldnes->setFont(bold);
    ui.Ldnes->setText(QLocale().toString(s.clock.today(), QStringLiteral("dddd dd.MM.yyyy")));
    ui.DBGrid1->setModel(model_);
    model_->attach(ui.DBGrid1);
    ui.DBGrid1->verticalHeader()->hide();
    for (int column = 0; column < model_->columnCount(); ++column)
        ui.DBGrid1->setColumnWidth(column, column == 0 ? 150 : (column == 3 ? 60 : 110));
    ui.DBGrid1->installEventFilter(this);
    ui.StatusBar1->installEventFilter(this);
    // The window starts with the user's own rows, whatever the rights; openList() below reads this
    // state.
    ui.ChkVse->setChecked(false);
    ui.ChkVse->setEnabled(HasRight(s, RightSettings));
    setEnterKey(EnterKey::Ignored);

    connect(ui.PrichodBtn, &QPushButton::clicked, this, &TfDochazka::PrichodBtnClick);
    connect(ui.OdchodBtn, &QPushButton::clicked, this, &TfDochazka::OdchodBtnClick);
    connect(ui.ChkVse, &QCheckBox::clicked, this, &TfDochazka::ChkVseClick);
    connect(ui.Nbtn, &QPushButton::clicked, this, &TfDochazka::NbtnClick);
    connect(ui.OBtn, &QPushButton::clicked, this, &TfDochazka::OBtnClick);
    connect(ui.Zbtn, &QPushButton::clicked, this, &TfDochazka::ZbtnClick);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfDochazka::TiskBtnClick);
    connect(ui.GrafBtn, &QPushButton::clicked, this, &TfDochazka::GrafBtnClick);
    connect(ui.ZavritBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(context_.session, 77); });
    // A double click does not pass through the button, so its enabled state is tested here to keep
    // the same condition.
    connect(ui.DBGrid1, &QTableView::doubleClicked, this, [this] {
        if (ui.OBtn->isEnabled())
            OBtnClick();
    });

    if (openList())
        refreshPanel();
}

// The tick alone is not enough: the right is asked again on each call, so the mode ends as soon as
// the right is gone.
bool TfDochazka::allMode() const {
    return ui.ChkVse->isChecked() && HasRight(context_.session, RightSettings);
}

int TfDochazka::currentRow() const {
    const QModelIndex index = ui.DBGrid1->currentIndex();
    return index.isValid() ? index.row() : -1;
}

int TfDochazka::count() const {
    return model_->rowCount();
}

void TfDochazka::setCurrentRow(int row) {
    selectRow(row);
}

// A row outside the list is ignored, so callers may pass 0 or rowCount() - 1 for an empty list.
void TfDochazka::selectRow(int row) {
    if (row < 0 || row >= model_->rowCount())
        return;
    ui.DBGrid1->setCurrentIndex(model_->index(row, 0));
}

// Reads the list again for the present mode and selects the newest row. The buttons are set even
// after a failed open, from the rows the model then holds. Callers that want another row select it
// afterwards.
bool TfDochazka::openList() {
    Session& s = context_.session;
    const bool opened =
        recordCount_.reset(model_->open(s.db, AttendanceListQuery(allMode(), s.CurrentUser.UserId)));
    afterOpen();
    selectRow(0);
    return opened;
}

// Adding needs all mode; correcting and deleting also need a row. The button states set here are
// what the double click and the Enter key test.
void TfDochazka::afterOpen() {
    Session& s = context_.session;
    const bool all = allMode();
    const bool any = model_->rowCount() > 0;
    ui.Nbtn->setEnabled(all);
    ui.OBtn->setEnabled(all && any);
    ui.Zbtn->setEnabled(all && any);
    ui.TiskBtn->setEnabled(any);
    // The month total comes from its own statement and does not depend on the rows loaded in the
    // list; after a failure the label shows a zero total.
    const auto total = AttendanceMonthTotal(s.db, all, s.CurrentUser.UserId, s.clock.now());
    ui.Label9->setText(FormatHoursTotal(total.value_or(0)));
    recordCount_.show();
}

void TfDochazka::countRecords() {
    recordCount_.count(context_.session.ui);
}

// Takes the first row as the user's latest shift. That holds because the list is sorted by newest
// arrival and, outside all mode, has only the user's rows.
void TfDochazka::refreshPanel() {
    Session& s = context_.session;
    const bool any = model_->rowCount() > 0;
    const AttendanceRow latest = any ? AttendanceRowOf(model_->rows().first()) : AttendanceRow{};
    // Exactly one of the two buttons is enabled: arrival for an empty list or a closed latest
    // shift, leave for an open one.
    const bool mayArrive = !any || !latest.open();
    ui.PrichodBtn->setEnabled(mayArrive);
    ui.OdchodBtn->setEnabled(!mayArrive);
    const QString now = s.clock.now().toString(kAttendanceMinuteFormat);
    // An open shift is measured up to now, a closed one keeps its full length. The value is set
    // when the panel is refreshed and does not tick.
    ui.Label6->setText(any ? ShiftClockText(ShiftSeconds(latest, s.clock.now()), false) : QStringLiteral("0:00"));
    ui.Edit1->setText(mayArrive ? now : latest.arrival.toString(kAttendanceMinuteFormat));
    ui.Edit2->setText(mayArrive ? QString() : now);
    ui.DBGrid1->setFocus();
}

void TfDochazka::PrichodBtnClick() {
    Session& s = context_.session;
    const AttendanceMark mark = RecordArrival(s, s.CurrentUser.UserId, s.clock.now());
    if (mark == AttendanceMark::AlreadyArrived)
        s.ui.message(Severity::Warning, AttendanceMarkMessage(mark));
    // Only a failed statement ends here. After a refusal the list is still read again, since the
    // open row may have been made at another workstation and is not shown yet.
    if (mark == AttendanceMark::Failed)
        return;
    openList();
    refreshPanel();
}

void TfDochazka::OdchodBtnClick() {
    Session& s = context_.session;
    const AttendanceMark mark = RecordLeave(s, s.CurrentUser.UserId, s.clock.now());
    if (mark == AttendanceMark::NotArrived)
        s.ui.message(Severity::Warning, AttendanceMarkMessage(mark));
    // As with the arrival, a refusal goes on to reload the list, so the buttons match the stored
    // rows again.
    if (mark == AttendanceMark::Failed)
        return;
    openList();
    refreshPanel();
}

// The panel describes the user's own latest shift, so it is hidden in the list of everyone and
// refreshed only on the way back, after the user's own rows have been read.
void TfDochazka::ChkVseClick() {
    ui.Panel6->setVisible(!ui.ChkVse->isChecked());
    openList();
    if (!ui.ChkVse->isChecked())
        refreshPanel();
    ui.DBGrid1->setFocus();
}

void TfDochazka::reopenAt(int id) {
    openList();
    const int row = model_->locateId(id);
    // When the id is not found the last row is selected; in an empty list this is -1, which
    // selectRow() ignores.
    selectRow(row >= 0 ? row : model_->rowCount() - 1);
}

// The mode is tested again here, so the editor stays closed without the right however the call was
// made. A new row sends an unfilled request, and the editor reads id 0 as new.
void TfDochazka::openEditor(bool isNew) {
    if (!allMode())
        return;
    staff::AttendanceEditRequest request;
    if (!isNew) {
        const int row = currentRow();
        if (row < 0)
            return;
        const AttendanceRow r = AttendanceRowOf(model_->rows().at(row));
        // An invalid leave would become an empty text; the empty date gives "30.12.1899" and
        // "00:00", which the save also takes as an open row.
        const QDateTime leave = r.open() ? OpenLeave() : r.leave;
        request = {.id = r.id,
                   .name = r.name,
                   .arrivalDate = r.arrival.toString(QStringLiteral("dd.MM.yyyy")),
                   .arrivalTime = r.arrival.toString(QStringLiteral("hh:mm")),
                   .leaveDate = leave.toString(QStringLiteral("dd.MM.yyyy")),
                   .leaveTime = leave.toString(QStringLiteral("hh:mm"))};
    }
    // The context is copied so that this window is the parent for the editor only, and context_
    // keeps its own.
    CommandContext here = context_;
    here.parent = this;
    // Cancelling gives nothing, and then the list and its selection stay as they are.
    if (const auto saved = here.windows.open(staff::AttendanceEditor, here, request))
        reopenAt(saved->id);
    ui.DBGrid1->setFocus();
}

void TfDochazka::NbtnClick() {
    openEditor(true);
}

void TfDochazka::OBtnClick() {
    openEditor(false);
}

void TfDochazka::ZbtnClick() {
    Session& s = context_.session;
    const int row = currentRow();
    if (!allMode() || row < 0)
        return;
    if (s.ui.ask(tr("Chcete opravdu smazat záznam?"), {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    const int id = AttendanceRowOf(model_->rows().at(row)).id;
    // The id of the row below is taken before the deletion, because the list is read again
    // afterwards. For the last row it is 0, and reopenAt() is left to find a row.
    const int next = row + 1 < model_->rowCount() ? AttendanceRowOf(model_->rows().at(row + 1)).id : 0;
    if (!DeleteAttendanceRow(s, id))
        return;
    reopenAt(next);
}

void TfDochazka::TiskBtnClick() {
    Session& s = context_.session;
    TfObcasi& period = context_.host.dialogs(s).fObcasi();
    if (!period.run())
        return;
    const QDateTime from = DateTimeFromText(period.datum1() + QLatin1Char(' ') + period.cas1());
    const QDateTime to = DateTimeFromText(period.datum2() + QLatin1Char(' ') + period.cas2());
    const int row = currentRow();
    // Outside all mode each row carries the user's name, so any current row can supply it; without
    // one the name is empty. In all mode the names come from the database instead.
    const AttendanceReportScope scope{allMode(), s.CurrentUser.UserId,
                                      row >= 0 ? AttendanceRowOf(model_->rows().at(row)).name : QString()};
    if (const auto lines = AttendanceShiftLines(s, scope, from, to))
        WriteAttendanceReport(s, *lines);
}

void TfDochazka::GrafBtnClick() {
    Session& s = context_.session;
    const QDate month = AskMonth(s, tr("Volba období"), tr("Vyberte měsíc:"));
    // An invalid date means that no month was chosen.
    if (!month.isValid())
        return;
    const int row = currentRow();
    const AttendanceReportScope scope{allMode(), s.CurrentUser.UserId,
                                      row >= 0 ? AttendanceRowOf(model_->rows().at(row)).name : QString()};
    if (const auto lines = AttendanceChartLines(s, scope, month))
        WriteAttendanceReport(s, *lines);
}

// A click on the status bar counts the records, and Enter in the list opens the editor. Returning
// true stops the event there, so the list does not handle the key as well; with editing disabled,
// Enter goes on to the base class.
bool TfDochazka::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.StatusBar1 && event->type() == QEvent::MouseButtonPress) {
        countRecords();
        return true;
    }
    if (watched == ui.DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ui.OBtn->isEnabled()) {
            OBtnClick();
            return true;
        }
    }
    return UiFormDialog::eventFilter(watched, event);
}

void TfDochazka::retranslate() {
    UiFormDialog::retranslate();
    // The title is joined with the user's name at run time, so it has to be put together again
    // after the base class has set its texts.
    setWindowTitle(tr("Docházka: ") + context_.session.CurrentUser.UserName);
    model_->retranslate();
    recordCount_.show();
}

KARMO_REGISTER_OPENERS(Subsystem::Staff, {
                                             {QStringLiteral("Dochazka"),
                                              QStringLiteral("TfDochazka"),
                                              Opener::Life::PerUse,
                                              [](CommandContext& c) { return SwitchUserWithoutAttendance(c); },
                                              [](CommandContext& c) {
                                                  // The window is a local object of this function, so
                                                  // it lives for one opening and the next starts
                                                  // afresh with the user's own rows.
                                                  TfDochazka attendance(c, c.parent);
                                                  ShowCentredModal(c, attendance);
                                                  return false;
                                              },
                                              {}},
                                         });

}  // namespace karmo
