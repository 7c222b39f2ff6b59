/*
 * Runs the modal dialog that books a vaccination or deworming package at the current visit, or
 * hands one back to the caller as text. The caller sets Deworming, BookAtVisit and Record, then
 * calls FormShow, which reads the list and presets the fields. openList refills the list and
 * restores a current row; a change of row runs rowChanged, which rewrites the revaccination date
 * and may drop the typed search. Key presses reach eventFilter first. The OK button, Enter and a
 * double-click all lead to UlozBtnClick, which leaves its result in Booked and Record, or in
 * PackageText.
 */
#include "clinical/vaccination_form.h"

#include <QKeyEvent>
#include <QStyledItemDelegate>

#include "clinical/vaccination_booking.h"
#include "clinical/vaccination_packages.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/list_window.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/grid/rows_model.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"
#include "items/windows.h"

namespace karmo {

namespace {

constexpr int kVaccinationHelp = 54;
constexpr int kDewormingHelp = 55;
// The position of `kat` in packageColumns. FormShow hides the column by this index, so the two
// must change together.
constexpr int kCategoryColumn = 1;

const QString kFormDayFormat = QStringLiteral("dd.MM.yyyy");

// `kat` and `ukon` are fields that ReadVaccinationPackages adds to each row. The constructor
// passes this function itself to the model, so tr runs when the function is called and not while
// the program loads.
QList<GridColumn> packageColumns() {
    QList<GridColumn> columns{
        {.field = QStringLiteral("nazev"), .title = TfOckovani::tr("název"), .width = 200},
        {.field = QStringLiteral("kat"), .title = TfOckovani::tr("kategorie"), .width = 100}};
    for (int k = 1; k <= 6; ++k)
        columns.append({.field = QStringLiteral("slek%1").arg(k),
                        .title = TfOckovani::tr("lék %1").arg(k),
                        .width = 110});
    columns.append({.field = QStringLiteral("ukon"), .title = TfOckovani::tr("úkon"), .width = 150});
    return columns;
}

}  // namespace

// Rows whose drugs are all on stock are drawn black, the others silver; the selected row of the
// focused list white or red.
class TfOckovani::RowDelegate : public QStyledItemDelegate {
  public:
    explicit RowDelegate(TfOckovani& form) : QStyledItemDelegate(&form), form_(form) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const bool highlighted = (option->state & QStyle::State_Selected) && form_.ui.DBGrid1->hasFocus();
        const bool inStock = form_.model_->row(index.row()).value(QStringLiteral("IsStav")).toBool();
        const QColor text = PackageRowColour(inStock, highlighted);
        // Styles draw a selected row's text with HighlightedText and other text with Text, so both
        // roles take the colour.
        option->palette.setColor(QPalette::Text, text);
        option->palette.setColor(QPalette::HighlightedText, text);
    }

  private:
    TfOckovani& form_;
};

TfOckovani::TfOckovani(CommandContext& context, QWidget* parent)
    : UiFormDialog(parent), context_(context), session_(context.session) {
    model_ = new RowsModel(packageColumns, this);
    ShowRows(ui.DBGrid1, model_);
    // A view does not own its delegate; RowDelegate makes the form its parent, which deletes it.
    ui.DBGrid1->setItemDelegate(new RowDelegate(*this));
    // A view has a selection model only once it has a model, so this connection must follow
    // ShowRows.
    connect(ui.DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfOckovani::rowChanged);
    connect(ui.DBGrid1, &QAbstractItemView::doubleClicked, this, &TfOckovani::DBGrid1DblClick);

    ConfigureDateEdit(ui.Datum);
    AttachDateSteps(ui.Datum, ui.SpinButton1Up, ui.SpinButton1Down, session_.clock);
    AttachExitValidation(ui.Datum, session_.ui, ValidateDateText);
    ConfigureTimeEdit(ui.cas, false);
    AttachExitValidation(ui.cas, session_.ui, ValidateTimeText);
    ConfigureDateEdit(ui.Exp);
    // Unlike the visit's date this one may be left empty, hence its own check.
    AttachExitValidation(ui.Exp, session_.ui, ValidateRevaccinationText);
    connect(ui.SpinButton2Up, &QToolButton::clicked, this, [this] { stepExp(1); });
    connect(ui.SpinButton2Down, &QToolButton::clicked, this, [this] { stepExp(-1); });
    // 99999.99 is the largest amount that fits the eight positions PackVaccinationPackage gives to
    // the count and to the price.
    ui.tablety->setMinValue(0);
    ui.tablety->setMaxValue(99999.99);
    ui.pzt->setMinValue(0);
    ui.pzt->setMaxValue(99999.99);

    connect(ui.Nbtn, &QPushButton::clicked, this, &TfOckovani::NbtnClick);
    connect(ui.Obtn, &QPushButton::clicked, this, &TfOckovani::ObtnClick);
    connect(ui.Zbtn, &QPushButton::clicked, this, &TfOckovani::ZbtnClick);
    connect(ui.KalendarBtn, &QToolButton::clicked, this, &TfOckovani::KalendarBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfOckovani::HelpBtnClick);
    connect(ui.OKbtn, &QPushButton::clicked, this, &TfOckovani::UlozBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);

    // The form sees every key before its fields: Enter books, Esc closes.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

TfOckovani::~TfOckovani() = default;

QDate TfOckovani::visitDay() const {
    // The cost estimate works on the present moment, the booking on the visit's day.
    return BookAtVisit ? DateFromText(session_.CurrentVisitDate) : session_.clock.today();
}

void TfOckovani::showTexts() {
    setWindowTitle(Deworming ? tr("Odčervení") : tr("Vakcinace"));
    ui.Label2->setText(Deworming ? tr("Počet jedn.") : tr("Počet vakcinací"));
}

// The base runs first, so that the title and the label that depend on Deworming are set last and
// stand.
void TfOckovani::retranslate() {
    UiFormDialog::retranslate();
    showTexts();
}

// The results are cleared first, since the caller reads them as the outcome of this showing. The
// list must be read before the dates are written, because openList ends in rowChanged, which puts
// the package's own span into Exp. With a visit on 05.03.2024 and a first package of 6 months, Exp
// passes through 05.09.2024 and ends as 05.03.2025.
void TfOckovani::FormShow() {
    Booked = false;
    PackageText.clear();
    locate_.clear();
    ui.LocateT->clear();
    ui.DBGrid1->setColumnHidden(kCategoryColumn, Deworming);
    showTexts();
    ui.ExpPanel->setVisible(!Deworming);
    ui.LyssPanel->setVisible(!Deworming);
    ui.tablety->setDecimals(Deworming ? 2 : 0);
    ui.pzt->setValue(Deworming ? 0 : session_.Settings.VaccineMaterialPrice);
    const bool mayWrite = !session_.ReadOnlyUser;
    // Adding and editing need the package editor window as well as the right to write; deleting
    // needs only the right.
    const bool editor = context_.windows.has(items::PackageEditor);
    ui.Nbtn->setEnabled(mayWrite && editor);
    ui.Obtn->setEnabled(mayWrite && editor);
    ui.Zbtn->setEnabled(mayWrite);

    openList(0);

    const QDate day = visitDay();
    ui.Datum->setText(day.toString(kFormDayFormat));
    // The visit's day a year on, whatever the first package says.
    ui.Exp->setText(day.addMonths(12).toString(kFormDayFormat));
    // Five characters match the hh:mm that the other branch writes.
    ui.cas->setText(BookAtVisit ? session_.CurrentVisitTime.left(5)
                                : session_.clock.now().time().toString(QStringLiteral("hh:mm")));
    ui.lysetka->setText(Deworming ? QString() : RabiesTagPreset(day));
    for (QLineEdit* edit : {ui.Datum, ui.cas, ui.Exp})
        edit->setModified(false);
    ui.tablety->setValue(1);
    ui.pozvat->setChecked(true);
    ui.DBGrid1->setFocus();
}

int TfOckovani::currentRow() const {
    const QModelIndex current = ui.DBGrid1->currentIndex();
    return current.isValid() && current.row() < model_->rowCount() ? current.row() : -1;
}

int TfOckovani::rowId(int row) const {
    return model_->row(row).value(QStringLiteral("id")).toInt();
}

// A row outside the list is ignored, which covers the -1 that openList passes for an empty list.
void TfOckovani::selectRow(int row) {
    if (row < 0 || row >= model_->rowCount())
        return;
    ui.DBGrid1->setCurrentIndex(model_->index(row, 0));
    ui.DBGrid1->selectRow(row);
}

// The fallback row is chosen first and the search for `id` then overrides it. With the ids 4, 7
// and 9 in the list, 7 gives row 1, while 5 gives row 0, or row 2 with `lastWhenMissing`. Callers
// with no package in mind pass 0.
void TfOckovani::openList(int id, bool lastWhenMissing) {
    // A list that cannot be read stays empty; the failure was reported.
    model_->setRows(ReadVaccinationPackages(session_, Deworming).value_or(Rows()));
    int row = model_->rowCount() > 0 ? 0 : -1;
    if (lastWhenMissing)
        row = model_->rowCount() - 1;
    for (int i = 0; i < model_->rowCount(); ++i) {
        if (rowId(i) == id)
            row = i;
    }
    selectRow(row);
    // Called outright because the grid signals only a change of the current row, while the same
    // row may now hold another package.
    rowChanged();
}

void TfOckovani::rowChanged() {
    const int row = currentRow();
    if (row < 0)
        return;
    const Row package = model_->row(row);
    // Moving to a package that does not begin with the typed text ends the search; otherwise the
    // next letter would be added to a text that no longer fits the row.
    if (!NameKeepsSearch(package.value(QStringLiteral("nazev")).toString(), locate_)) {
        locate_.clear();
        ui.LocateT->clear();
    }
    // The span counts from visitDay, not from the text in Datum, and replaces whatever Exp held.
    // With `ochrana` 6 and a visit on 10.05.2024 it gives 10.11.2024; an empty `ochrana` reads as
    // 0 and gives the visit's day.
    ui.Exp->setText(
        visitDay().addMonths(package.value(QStringLiteral("ochrana")).toInt()).toString(kFormDayFormat));
}

bool TfOckovani::typeAhead(QKeyEvent* event) {
    const std::optional<QString> text = TypeAheadText(locate_, *event);
    if (!text)
        return false;
    // Stored before selectRow, since the move runs rowChanged, which compares the new row's name
    // with locate_. When no name matches, the text stays and the row does not move.
    locate_ = *text;
    ui.LocateT->setText(locate_);
    const int row = FindPackageRow(model_->rows(), locate_);
    if (row >= 0 && row != currentRow())
        selectRow(row);
    return true;
}

// Setting the text moves the caret to the end, yet the caret decides whether a day, month or year
// is stepped. It is therefore saved and put back, so that repeated steps change the same part:
// with the caret at 3, two steps up turn 15.01.2024 into 15.03.2024.
void TfOckovani::stepExp(int direction) {
    const int caret = ui.Exp->cursorPosition();
    const int start = ui.Exp->selectionStart();
    const int length = ui.Exp->selectionLength();
    ui.Exp->setText(StepRevaccinationText(MaskedEditText(ui.Exp), caret, direction, session_.clock.today()));
    // QLineEdit::setText clears the modified flag, so it is set again after the text.
    ui.Exp->setModified(true);
    if (length > 0)
        ui.Exp->setSelection(start, length);
    else
        ui.Exp->setCursorPosition(caret);
}

// The constructor installs this filter on every child widget, so Enter books and Esc closes even
// while a button has the focus. Returning true keeps the key from the widget; Enter is consumed
// even when the booking is refused and the form stays open.
bool TfOckovani::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return UiFormDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad modifier is not tested, so the arrows of the numeric pad step the date too.
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            UlozBtnClick();
            return true;
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (watched == ui.Exp && plain) {
                stepExp(key->key() == Qt::Key_Up ? 1 : -1);
                return true;
            }
            break;
        default:
            break;
    }
    // A key the search does not take returns false and goes on to the grid, which is how the
    // arrows still move the row there.
    if (watched == ui.DBGrid1)
        return typeAhead(key);
    return UiFormDialog::eventFilter(watched, event);
}

// Both modes use the current row's package, and the form closes only on success. Handing over
// changes no field of Record and leaves Booked false; a booking passes the edits on as they stand
// and lets BookVaccinationPackage decide.
bool TfOckovani::UlozBtnClick() {
    const int row = currentRow();
    if (row < 0) {
        session_.ui.message(Severity::Information, tr("Nadefinujte nejdříve seznam úkonů!"));
        ui.StornoBtn->setFocus();
        return false;
    }
    const int id = rowId(row);
    if (!BookAtVisit) {
        const auto text = PickVaccinationPackage(session_, id, ui.tablety->value(), ui.pzt->value());
        if (!text)
            return false;
        // OpenVaccinationWindow tells a handed-over package from a cancelled form by this text not
        // being empty.
        PackageText = *text;
        accept();
        return true;
    }
    VaccinationBooking booking;
    booking.packageId = id;
    booking.deworming = Deworming;
    booking.count = ui.tablety->value();
    booking.countText = ui.tablety->text();
    booking.materialPrice = ui.pzt->value();
    booking.dateText = MaskedEditText(ui.Datum);
    booking.timeText = MaskedEditText(ui.cas);
    booking.revaccinationText = MaskedEditText(ui.Exp);
    booking.invite = ui.pozvat->isChecked();
    booking.rabiesTag = ui.lysetka->text();
    booking.record = Record;
    const VaccinationBooked booked = BookVaccinationPackage(session_, booking);
    // The tag and the list are brought up to date before the outcome is tested, so a refused
    // booking refreshes them as well.
    ui.lysetka->setText(booked.rabiesTag);
    if (booked.slotReplaced)
        openList(id);
    if (booked.outcome != BookingOutcome::Booked) {
        // A refusal that belongs to one edit puts the focus there; with None the focus stays where
        // it is.
        switch (booked.field) {
            case BookingField::Date:
                ui.Datum->setFocus();
                break;
            case BookingField::Time:
                ui.cas->setFocus();
                break;
            case BookingField::Revaccination:
                ui.Exp->setFocus();
                break;
            case BookingField::None:
                break;
        }
        return false;
    }
    // Record changes only after a successful booking, so a refused attempt can be repeated from
    // the same record text.
    Record = booked.record;
    Booked = true;
    // The card index shows the patient's new rabies tag.
    if (booked.tagStored)
        context_.main.refreshCardIndex();
    accept();
    return true;
}

void TfOckovani::DBGrid1DblClick() {
    UlozBtnClick();
    // A deworming that was not booked leaves the user at the count.
    if (Deworming && !Booked)
        ui.tablety->setFocus();
}

void TfOckovani::NbtnClick() {
    if (session_.ReadOnlyUser)
        return;
    // The id 0 stands for a new package. Without an id in return the list is not read again and
    // the current row stays.
    if (const auto id = context_.windows.open(items::PackageEditor, context_, {0}))
        openList(*id);
    ui.DBGrid1->setFocus();
}

void TfOckovani::ObtnClick() {
    const int row = currentRow();
    // Tested here as well as by the disabled buttons of FormShow, because these methods are public
    // and can be called without a button.
    if (session_.ReadOnlyUser || row < 0)
        return;
    if (const auto id = context_.windows.open(items::PackageEditor, context_, {rowId(row)}))
        openList(*id);
    ui.DBGrid1->setFocus();
}

void TfOckovani::ZbtnClick() {
    const int row = currentRow();
    if (session_.ReadOnlyUser || row < 0)
        return;
    if (session_.ui.ask(tr("Chcete záznam opravdu smazat?"), {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    if (!DeleteVaccinationPackage(session_, rowId(row)))
        return;
    // The model still holds the rows from before the deletion, so row + 1 is the package that
    // followed the deleted one. With the ids 4, 7 and 9, deleting 7 makes 9 current; deleting 9
    // finds no follower and makes the new last package, 7, current.
    if (row + 1 < model_->rowCount())
        openList(rowId(row + 1));
    else
        openList(0, true);
}

void TfOckovani::KalendarBtnClick() {
    ui.Exp->setFocus();
    session_.CalendarCaller.clear();
    const QString day = context_.host.dialogs(session_).fKalendar().run();
    // An empty answer from the calendar leaves the date as it was.
    if (!day.isEmpty()) {
        ui.Exp->setText(day);
        ui.Exp->setModified(true);
    }
}

void TfOckovani::HelpBtnClick() {
    ShowHelp(session_, Deworming ? kDewormingHelp : kVaccinationHelp);
    ui.DBGrid1->setFocus();
}

}  // namespace karmo
