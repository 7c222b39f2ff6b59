/*
 * Builds masked date and time edits with their step buttons, and the two period dialogs made of
 * them. Behaviour is attached to plain QLineEdits by event filters and connections: arrow keys and
 * spin buttons share one step function, and a second filter validates a changed edit when it loses
 * the focus. The step functions work on text alone and take today or now as an argument, while the
 * Attach functions read the edit, call them and write the result back. Clock and Interaction are
 * held by reference and must outlive the edits. The dialogs lay out their rows with
 * addPeriodRow(), keep pointers to the edits and validate everything once more on OK.
 */
#include "core/dialogs/period_dialogs.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "core/dialogs/calendar_dialog.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/routines/routines.h"
#include "core/base/session.h"

namespace karmo {

namespace {

// In Qt formats MM is the month and mm the minutes, so the capitals matter. Steps write this
// pattern with leading zeros, which fills the mask exactly.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
const QString kTimeFormat = QStringLiteral("hh:mm:ss");

// Tells an untouched mask from a started one. The separators of the mask are always part of the
// text, so isEmpty() would not recognise a blank edit.
bool holdsDigit(const QString& text) {
    for (const QChar ch : text) {
        if (ch >= u'0' && ch <= u'9')
            return true;
    }
    return false;
}

// Up and Down in the edit call `step` with 1 or -1.
class UpDownKeys : public QObject {
  public:
    // The edit is the parent and deletes the filter together with itself, so callers keep no
    // pointer to it.
    UpDownKeys(QLineEdit* edit, std::function<void(int)> step) : QObject(edit), step_(std::move(step)) {
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        // Arrows with Ctrl, Alt or Shift stay with the edit. The keypad modifier is not tested, so
        // keypad arrows step too.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
            return false;
        if (key->key() == Qt::Key_Up) {
            step_(1);
            // True consumes the key, so the edit does not handle the arrow as well.
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            step_(-1);
            return true;
        }
        return false;
    }

  private:
    std::function<void(int)> step_;
};

// Validates an edit when the focus leaves it, provided its text was changed since the last check.
// It never swallows the event, so the edit still does its own focus handling.
class ExitValidation : public QObject {
  public:
    ExitValidation(QLineEdit* edit, Interaction& ui, bool (*validate)(Interaction&, const QString&))
        : QObject(edit), edit_(edit), ui_(ui), validate_(validate) {
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::FocusOut)
            return false;
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Switching to another window or opening a menu is no leaving of the edit.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !edit_->isModified())
            return false;
        // Cleared before the validator runs, so a second FocusOut during the check does not start
        // another one. It also means that a rejected text left unchanged is not checked again on
        // the next exit; okClicked() still catches it.
        edit_->setModified(false);
        if (!validate_(ui_, MaskedEditText(edit_))) {
            QLineEdit* edit = edit_;
            // The focus change is still under way here, so the return to the edit waits until the
            // event loop runs again. With the edit as context the call is dropped if the edit is
            // destroyed first.
            QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
        }
        return false;
    }

  private:
    QLineEdit* edit_;
    Interaction& ui_;
    bool (*validate_)(Interaction&, const QString&);
};

QToolButton* calendarButton(const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon::fromTheme(QStringLiteral("x-office-calendar")));
    // Themes without this icon would leave an empty button, so it shows a text instead.
    if (button->icon().isNull())
        button->setText(QStringLiteral("…"));
    button->setToolTip(TfObdobi::tr("Zobrazí kalendář"));
    return button;
}

// OK (the default button, also for Enter wherever the focus is) and Storno (also Esc).
QHBoxLayout* okAndStorno(QDialog* dialog, const QString& okHint, QPushButton** ok) {
    // The row has no parent yet; it gets one when the caller adds it to the dialog's layout. The
    // OK button is handed back through `ok` because each dialog connects its own handler.
    auto* row = new QHBoxLayout;
    row->addStretch();
    *ok = new QPushButton(TfObdobi::tr("OK"), dialog);
    (*ok)->setObjectName(QStringLiteral("OKBtn"));
    (*ok)->setToolTip(okHint);
    (*ok)->setDefault(true);
    auto* storno = new QPushButton(TfObdobi::tr("Storno"), dialog);
    storno->setObjectName(QStringLiteral("StornoBtn"));
    storno->setToolTip(TfObdobi::tr("zavře okno"));
    // Push buttons in a QDialog are auto-default, so a focused Storno would take over Enter from
    // OK.
    storno->setAutoDefault(false);
    QObject::connect(storno, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addWidget(*ok);
    row->addWidget(storno);
    return row;
}

// One row of a period: label, date edit with its spin buttons and calendar button, and an optional
// time edit with its own spin buttons.
struct PeriodRow {
    QLineEdit* date = nullptr;
    QToolButton* calendar = nullptr;
    // Null when the row was built without a time name.
    QLineEdit* time = nullptr;
};

// Fills columns 0 to 3 of the grid, and 4 and 5 when `timeName` is given. `number` goes into the
// object names: 2 gives SpinButton2, SpinButton2Up, SpinButton2Down and KalendarBtn2. Exit checks
// and the calendar click are left to the caller.
PeriodRow addPeriodRow(QGridLayout* grid, int row, const QString& label, const QString& dateName, int number,
                       const QString& timeName, const Clock& clock, QWidget* parent) {
    PeriodRow r;
    grid->addWidget(new QLabel(label, parent), row, 0);
    r.date = CreateDateEdit(dateName, parent);
    grid->addWidget(r.date, row, 1);
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
    grid->addWidget(CreateSpinButtons(QStringLiteral("SpinButton%1").arg(number), &up, &down, parent), row,
                    2);
    AttachDateSteps(r.date, up, down, clock);
    r.calendar = calendarButton(QStringLiteral("KalendarBtn%1").arg(number), parent);
    grid->addWidget(r.calendar, row, 3);
    if (!timeName.isEmpty()) {
        r.time = CreateTimeEdit(timeName, true, parent);
        grid->addWidget(r.time, row, 4);
        // Reuses `up` and `down` for the time buttons. The date buttons are already connected by
        // now, so overwriting the pointers does not affect them.
        grid->addWidget(CreateSpinButtons(QStringLiteral("SpinButtonCas%1").arg(number), &up, &down, parent),
                        row, 5);
        AttachTimeSteps(r.time, up, down, clock);
    }
    return r;
}

}  // namespace

// ---- Date and time edits ----------------------------------------------------------------------

QString StepDateText(const QString& text, int days, const QDate& today) {
    if (!holdsDigit(text))
        return today.toString(kDateFormat);
    const QDate date = DateFromText(text);
    if (!date.isValid())
        return text;
    return date.addDays(days).toString(kDateFormat);
}

QString StepTimeText(const QString& text, int caret, int direction, const QTime& now) {
    if (!holdsDigit(text))
        return now.toString(kTimeFormat);
    const QTime time = TimeFromText(text);
    if (!time.isValid())
        return text;
    // The unit follows the caret in "hh:mm:ss": at 0 or 1 it is an hour, at 3 or 4 a minute, at 6
    // or 7 a second.
    const int unit = caret < 2 ? 3600 : (caret == 3 || caret == 4) ? 60 : 1;
    // QTime wraps at midnight and no date is carried: "23:30:00" plus an hour gives "00:30:00".
    return time.addSecs(direction * unit).toString(kTimeFormat);
}

QLineEdit* CreateDateEdit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // A 0 in the mask permits a digit without requiring it, so partly filled dates are possible
    // and the validators have to judge them. The character after the semicolon is shown in blank
    // positions.
    edit->setInputMask(QStringLiteral("00.00.0000;_"));
    return edit;
}

QLineEdit* CreateTimeEdit(const QString& name, bool seconds, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // A 9 requires a digit. In the form without seconds the tens of the hour may stay blank.
    edit->setInputMask(seconds ? QStringLiteral("99:99:99;_") : QStringLiteral("09:99;_"));
    return edit;
}

// Uses displayText() because text() drops the blanks of a masked edit and the later characters
// would shift. "1_.12.2024" comes back as "1 .12.2024", with every character at its mask position.
QString MaskedEditText(const QLineEdit* edit) {
    QString text = edit->displayText();
    text.replace(QChar(u'_'), QChar(u' '));
    return text;
}

// Returns a box that owns both buttons; `up` and `down` receive pointers into it. The suffixes
// extend `name`, so "SpinButton1" yields SpinButton1Up and SpinButton1Down.
QWidget* CreateSpinButtons(const QString& name, QToolButton** up, QToolButton** down, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto make = [&](Qt::ArrowType arrow, const QString& suffix) {
        auto* button = new QToolButton(box);
        button->setObjectName(name + suffix);
        button->setArrowType(arrow);
        // Holding the button repeats its clicked signal, and each one is a further step.
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        column->addWidget(button);
        return button;
    };
    *up = make(Qt::UpArrow, QStringLiteral("Up"));
    *down = make(Qt::DownArrow, QStringLiteral("Down"));
    return box;
}

void AttachDateSteps(QLineEdit* edit, QAbstractButton* up, QAbstractButton* down, const Clock& clock) {
    const auto step = [edit, &clock](int days) {
        // The clock is asked at every step, so a window left open past midnight offers the new
        // day.
        edit->setText(StepDateText(MaskedEditText(edit), days, clock.today()));
        // setText() clears the modified flag. Setting it again lets the exit check see a stepped
        // value like a typed one.
        edit->setModified(true);
    };
    new UpDownKeys(edit, step);
    QObject::connect(up, &QAbstractButton::clicked, edit, [step] { step(1); });
    QObject::connect(down, &QAbstractButton::clicked, edit, [step] { step(-1); });
}

void AttachTimeSteps(QLineEdit* edit, QAbstractButton* up, QAbstractButton* down, const Clock& clock) {
    const auto step = [edit, &clock](int direction) {
        // Caret and selection are read first because setText() moves the caret to the end. Without
        // restoring them the next step would change the seconds: with the caret at 0, two steps up
        // take 10:15:00 to 11:15:00 and then to 12:15:00.
        const int caret = edit->cursorPosition();
        const int selectionStart = edit->selectionStart();
        const int selectionLength = edit->selectionLength();
        edit->setText(StepTimeText(MaskedEditText(edit), caret, direction, clock.now().time()));
        edit->setModified(true);
        // One or the other is restored, since setSelection() also places the caret and
        // setCursorPosition() drops a selection.
        if (selectionLength > 0)
            edit->setSelection(selectionStart, selectionLength);
        else
            edit->setCursorPosition(caret);
    };
    new UpDownKeys(edit, step);
    QObject::connect(up, &QAbstractButton::clicked, edit, [step] { step(1); });
    QObject::connect(down, &QAbstractButton::clicked, edit, [step] { step(-1); });
}

void AttachExitValidation(QLineEdit* edit, Interaction& ui, bool (*validate)(Interaction&, const QString&)) {
    // The edit owns the filter as its parent. Calling this twice for one edit would install two
    // checks.
    new ExitValidation(edit, ui, validate);
}

// ---- TfObdobi -----------------------------------------------------------------------------------

TfObdobi::TfObdobi(Session& session, TfKalendar& calendar, QWidget* parent)
    : QDialog(parent), session_(session), calendar_(calendar) {
    setObjectName(QStringLiteral("fObdobi"));
    setWindowTitle(tr("Zadejte období"));
    auto* grid = new QGridLayout;
    // The empty time name leaves out the time columns, so `time` is null in both rows.
    const PeriodRow from =
        addPeriodRow(grid, 0, tr("Od data"), QStringLiteral("Edit1"), 1, {}, session.clock, this);
    const PeriodRow to =
        addPeriodRow(grid, 1, tr("Do data"), QStringLiteral("Edit2"), 2, {}, session.clock, this);
    Edit1_ = from.date;
    Edit2_ = to.date;
    connect(from.calendar, &QToolButton::clicked, this,
            [this] { pickDate(Edit1_, QStringLiteral("fObdobi_1")); });
    connect(to.calendar, &QToolButton::clicked, this,
            [this] { pickDate(Edit2_, QStringLiteral("fObdobi_2")); });
    AttachExitValidation(Edit1_, session.ui, &ValidateDateText);
    AttachExitValidation(Edit2_, session.ui, &ValidateDateText);

    // Filled in by okAndStorno(), which connects Storno itself but leaves OK to the dialog.
    QPushButton* ok = nullptr;
    auto* buttons = okAndStorno(this, tr("potvrzení výběru období"), &ok);
    connect(ok, &QPushButton::clicked, this, &TfObdobi::okClicked);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

bool TfObdobi::run() {
    // Storno and Esc end in reject(), which leaves the flag alone, so it has to be false before
    // the dialog opens.
    confirmed_ = false;
    session_.ui.runModal(*this);
    return confirmed_;
}

void TfObdobi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Edit1_->setFocus(Qt::OtherFocusReason);
    Edit1_->setSelection(0, 1);
}

QString TfObdobi::edit1() const {
    return MaskedEditText(Edit1_);
}

QString TfObdobi::edit2() const {
    return MaskedEditText(Edit2_);
}

void TfObdobi::setEdit1(const QString& date) {
    Edit1_->setText(date);
}

void TfObdobi::setEdit2(const QString& date) {
    Edit2_->setText(date);
}

void TfObdobi::pickDate(QLineEdit* edit, const QString& caller) {
    // The name differs per button, so the session tells the from date from the to date while the
    // calendar is open.
    session_.CalendarCaller = caller;
    const QString date = calendar_.run();
    if (!date.isEmpty())
        edit->setText(date);
}

void TfObdobi::okClicked() {
    // Stops at the first date that fails and leaves the dialog open with the focus on it.
    if (!ValidateDateText(session_.ui, edit1())) {
        Edit1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!ValidateDateText(session_.ui, edit2())) {
        Edit2_->setFocus(Qt::OtherFocusReason);
        return;
    }
    confirmed_ = true;
    accept();
}

// ---- TfObcasi -----------------------------------------------------------------------------------

TfObcasi::TfObcasi(Session& session, TfKalendar& calendar, QWidget* parent)
    : QDialog(parent), session_(session), calendar_(calendar) {
    setObjectName(QStringLiteral("fObcasi"));
    setWindowTitle(tr("Zadejte období"));
    auto* grid = new QGridLayout;
    const PeriodRow from = addPeriodRow(grid, 0, tr("Od data"), QStringLiteral("Datum1"), 1,
                                        QStringLiteral("cas1"), session.clock, this);
    const PeriodRow to = addPeriodRow(grid, 1, tr("Do data"), QStringLiteral("Datum2"), 2,
                                      QStringLiteral("cas2"), session.clock, this);
    // The setters, the click handlers and okClicked() go through these members, so they are
    // assigned before the start values are written below.
    Datum1_ = from.date;
    cas1_ = from.time;
    Datum2_ = to.date;
    cas2_ = to.time;
    connect(from.calendar, &QToolButton::clicked, this, [this] { pickDate(Datum1_); });
    connect(to.calendar, &QToolButton::clicked, this, [this] { pickDate(Datum2_); });
    // Dates and times need different validators, hence two loops.
    for (QLineEdit* date : {Datum1_, Datum2_})
        AttachExitValidation(date, session.ui, &ValidateDateText);
    for (QLineEdit* time : {cas1_, cas2_})
        AttachExitValidation(time, session.ui, &ValidateTimeText);

    QPushButton* ok = nullptr;
    auto* buttons = okAndStorno(this, tr("potvrzení výběru období"), &ok);
    connect(ok, &QPushButton::clicked, this, &TfObcasi::okClicked);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    const QString today = session.clock.today().toString(kDateFormat);
    setDatum1(today);
    setDatum2(today);
    setCas1(QStringLiteral("00:00:00"));
    setCas2(QStringLiteral("23:59:59"));
}

bool TfObcasi::run() {
    confirmed_ = false;
    session_.ui.runModal(*this);
    return confirmed_;
}

void TfObcasi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Datum1_->setFocus(Qt::OtherFocusReason);
}

QString TfObcasi::datum1() const {
    return MaskedEditText(Datum1_);
}
QString TfObcasi::cas1() const {
    return MaskedEditText(cas1_);
}
QString TfObcasi::datum2() const {
    return MaskedEditText(Datum2_);
}
QString TfObcasi::cas2() const {
    return MaskedEditText(cas2_);
}
void TfObcasi::setDatum1(const QString& date) {
    Datum1_->setText(date);
}
void TfObcasi::setCas1(const QString& time) {
    cas1_->setText(time);
}
void TfObcasi::setDatum2(const QString& date) {
    Datum2_->setText(date);
}
void TfObcasi::setCas2(const QString& time) {
    cas2_->setText(time);
}

void TfObcasi::pickDate(QLineEdit* edit) {
    // This dialog gives the calendar no caller name, and one left in the session by TfObdobi must
    // not remain.
    session_.CalendarCaller.clear();
    const QString date = calendar_.run();
    if (!date.isEmpty())
        edit->setText(date);
}

void TfObcasi::okClicked() {
    const std::pair<QLineEdit*, bool (*)(Interaction&, const QString&)> checks[] = {
        {Datum1_, &ValidateDateText},
        {Datum2_, &ValidateDateText},
        {cas1_, &ValidateTimeText},
        {cas2_, &ValidateTimeText},
    };
    // Goes through the table in order and returns at the first failure, so confirmed_ is set only
    // when all four texts passed.
    for (const auto& [edit, validate] : checks) {
        if (!validate(session_.ui, MaskedEditText(edit))) {
            edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    confirmed_ = true;
    accept();
}

}  // namespace karmo
