/*
 * Runs the dialog of one grooming, from filling its fields to saving them. The constructor wires
 * the controls and loads the lists, FormShow then fills the fields from a row, and entry()
 * collects them again when the user saves. The owner and the animal are held as ids in OwnerId and
 * PatientId, with labels that only show their texts, so the two must change together. The id of a
 * successful save is kept in saved_, which run() returns after the dialog closes.
 */
#include "booking/grooming_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>

#include "clients/windows.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/code_list_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

const QString kGroomingDateFormat = QStringLiteral("dd.MM.yyyy");
const QString kGroomingTimeFormat = QStringLiteral("hh:mm");

// Changes a copy of the label's own palette, so its other colours stay as they are.
void showGroomingCaptionOnWhite(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
}

}  // namespace

// The lists are loaded here, before FormShow, because FormShow chooses the duration among the
// items already in its box.
TfStrih::TfStrih(CommandContext& context, QWidget* parent) : UiFormDialog(parent), context_(context) {
    Session& s = context_.session;
    ConfigureDateEdit(ui.datum);
    ConfigureTimeEdit(ui.cas, false);
    ConfigureDateEdit(ui.datum1);
    ConfigureTimeEdit(ui.cas1, false);
    AttachDateSteps(ui.datum, ui.SpinButton1Up, ui.SpinButton1Down, s.clock);
    AttachTimeSteps(ui.cas, ui.SpinButton2Up, ui.SpinButton2Down, s.clock);
    AttachDateSteps(ui.datum1, ui.SpinButton3Up, ui.SpinButton3Down, s.clock);
    AttachTimeSteps(ui.cas1, ui.SpinButton4Up, ui.SpinButton4Down, s.clock);
    for (QLineEdit* date : {ui.datum, ui.datum1})
        AttachExitValidation(date, s.ui, &ValidateDateText);
    for (QLineEdit* time : {ui.cas, ui.cas1})
        AttachExitValidation(time, s.ui, &ValidateTimeText);
    // Ties each list number to its box and its button. The buttons are found by object name,
    // CisBtn1 to CisBtn8, so renaming one in the form breaks the link without a compile error.
    for (int list = 1; list <= kGroomingListCount; ++list) {
        // The durations box is only chosen from, not typed into, and lineEdit() is null for a box
        // that is not editable.
        if (list != kGroomingDurations)
            listBox(list)->lineEdit()->setMaxLength(35);
        auto* button = findChild<QToolButton*>(QStringLiteral("CisBtn%1").arg(list));
        // The number is captured by value, as the loop variable is gone by the time of the click.
        connect(button, &QToolButton::clicked, this, [this, list] { CisBtnClick(list); });
    }
    connect(ui.KalendarBtn, &QToolButton::clicked, this, [this] {
        // An empty text means that no date was chosen; the field then keeps what it had.
        const QString date = context_.host.dialogs(context_.session).fKalendar().run();
        if (!date.isEmpty())
            ui.datum->setText(date);
    });
    connect(ui.KalendarBtn1, &QToolButton::clicked, this, [this] {
        const QString date = context_.host.dialogs(context_.session).fKalendar().run();
        if (!date.isEmpty())
            ui.datum1->setText(date);
    });
    connect(ui.PacientiBtn, &QPushButton::clicked, this, &TfStrih::PacientiBtnClick);
    connect(ui.PredchoziBtn, &QPushButton::clicked, this, &TfStrih::PredchoziBtnClick);
    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfStrih::UlozitBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    showGroomingCaptionOnWhite(ui.lmajitel);
    showGroomingCaptionOnWhite(ui.lpacient);
    // The lists are read once, when the dialog is made; a failure leaves the rest empty.
    for (int list = 1; list <= kGroomingListCount; ++list) {
        // Stopping at the first failure spares the user a message for each remaining list.
        if (!fillList(list))
            break;
    }
}

// Gives nothing when the dialog was closed without a successful save, since only UlozitBtnClick
// sets the saved id.
std::optional<int> TfStrih::run(CommandContext& context, QWidget* parent, const booking::GroomingRow& row) {
    TfStrih dialog(context, parent);
    dialog.FormShow(row);
    ShowCentredModal(context, dialog);
    return dialog.saved();
}

QComboBox* TfStrih::listBox(int list) const {
    // The order is that of the list numbers in strihcis and must match GroomingListCaption and the
    // CisBtn names. A number outside 1..8 gives null.
    QComboBox* const boxes[] = {ui.cbStrih, ui.cbMyti, ui.cbSrst, ui.cbDrapky,
                                ui.cbUsi,   ui.cbZlazy, ui.cbDoba, ui.cbStrihac};
    return list >= 1 && list <= kGroomingListCount ? boxes[list - 1] : nullptr;
}

// A failed read returns before the box is touched, so its old items and text remain.
bool TfStrih::fillList(int list) {
    const auto items = LoadGroomingList(context_.session.db, list);
    if (!items)
        return false;
    QComboBox* box = listBox(list);
    // Text and index are taken before clear(), which loses both.
    const QString shown = box->currentText();
    const int chosen = box->currentIndex();
    box->clear();
    box->addItems(*items);
    if (list == kGroomingDurations) {
        // The old choice is looked up by text because its position may have moved: "01:00" at
        // index 2 is at index 3 once "00:30" is added above it. If the item was removed, findText
        // gives -1 and nothing is chosen.
        box->setCurrentIndex(chosen < 0 ? -1 : box->findText(shown));
    } else {
        // Adding items to an empty box selects the first one, so the selection is taken back. The
        // text must be set after that, because clearing the index also clears the edit field.
        box->setCurrentIndex(-1);
        box->setEditText(shown);
    }
    return true;
}

// Compares written forms, so 1 hour 30 minutes matches only an item written exactly "01:30". An
// invalid time, or one not in the list, leaves the box without a choice.
void TfStrih::chooseDuration(const QTime& duration) {
    ui.cbDoba->setCurrentIndex(duration.isValid() ? ui.cbDoba->findText(duration.toString(kGroomingTimeFormat)) : -1);
}

void TfStrih::FormShow(const booking::GroomingRow& row) {
    // Drops the id of an earlier save, so that closing this time without saving gives nothing.
    saved_.reset();
    IsNew = row.id == 0;
    DialogId = row.id;
    if (IsNew) {
        // The clock is read once, so the start and the pickup begin with the same minute.
        const QDateTime now = context_.session.clock.now();
        OwnerId = PatientId = 0;
        ui.lmajitel->clear();
        ui.lpacient->clear();
        ui.datum->setText(now.date().toString(kGroomingDateFormat));
        ui.cas->setText(now.time().toString(kGroomingTimeFormat));
        ui.datum1->setText(now.date().toString(kGroomingDateFormat));
        ui.cas1->setText(now.time().toString(kGroomingTimeFormat));
        ui.Pozn->clear();
        ui.Cena->setValue(0);
        for (int list = 1; list <= kGroomingListCount; ++list) {
            if (list != kGroomingDurations)
                listBox(list)->setEditText(QString());
        }
        // A new grooming starts at "00:00" if the list offers it, otherwise with no duration.
        chooseDuration(QTime(0, 0));
    } else {
        OwnerId = row.ownerId;
        PatientId = row.patientId;
        ui.lmajitel->setText(row.owner);
        ui.lpacient->setText(row.animal);
        ui.datum->setText(row.datum.date().toString(kGroomingDateFormat));
        ui.cas->setText(row.datum.time().toString(kGroomingTimeFormat));
        ui.datum1->setText(row.pickup.date().toString(kGroomingDateFormat));
        ui.cas1->setText(row.pickup.time().toString(kGroomingTimeFormat));
        // The owner, the animal and both moments are set above and not in showCopy, which also
        // serves the copy from an earlier grooming.
        showCopy(row);
    }
    ui.datum->setFocus();
}

// Fills only what one grooming can take over from another. The id, the owner, the animal and the
// moments must stay out, or "Předchozí střih" would overwrite those of the grooming being edited.
void TfStrih::showCopy(const booking::GroomingRow& row) {
    ui.cbStrih->setEditText(row.cut);
    ui.cbMyti->setEditText(row.bath);
    ui.cbSrst->setEditText(row.coat);
    ui.cbDrapky->setEditText(row.claws);
    ui.cbUsi->setEditText(row.ears);
    ui.cbZlazy->setEditText(row.glands);
    chooseDuration(row.duration);
    ui.Cena->setValue(row.price);
    ui.cbStrihac->setEditText(row.groomer);
    ui.Pozn->setText(row.note);
}

// Takes the fields as they stand, without judging them; CheckGrooming does that afterwards.
GroomingEntry TfStrih::entry() const {
    GroomingEntry e;
    e.date = MaskedEditText(ui.datum).trimmed();
    e.time = MaskedEditText(ui.cas).trimmed();
    e.ownerId = OwnerId;
    e.patientId = PatientId;
    e.cut = ui.cbStrih->currentText();
    e.bath = ui.cbMyti->currentText();
    e.coat = ui.cbSrst->currentText();
    e.claws = ui.cbDrapky->currentText();
    e.ears = ui.cbUsi->currentText();
    e.glands = ui.cbZlazy->currentText();
    // No choice gives an empty text, which GroomingDuration stores as 00:00.
    e.duration = ui.cbDoba->currentIndex() < 0 ? QString() : ui.cbDoba->currentText();
    e.pickupDate = MaskedEditText(ui.datum1).trimmed();
    e.pickupTime = MaskedEditText(ui.cas1).trimmed();
    e.price = ui.Cena->value();
    e.groomer = ui.cbStrihac->currentText();
    e.note = ui.Pozn->text();
    return e;
}

void TfStrih::UlozitBtnClick() {
    Session& s = context_.session;
    const GroomingEntry e = entry();
    const GroomingProblem problem = CheckGrooming(e);
    if (problem != GroomingProblem::None) {
        // A choice not yet made is a mere notice, while a date or time that can't be read counts
        // as an error.
        s.ui.message(problem == GroomingProblem::NoAnimal || problem == GroomingProblem::NoCut
                         ? Severity::Information
                         : Severity::Error,
                     GroomingProblemText(problem));
        switch (problem) {
            case GroomingProblem::NoCut:
                ui.cbStrih->setFocus();
                break;
            case GroomingProblem::Date:
                ui.datum->setFocus();
                break;
            case GroomingProblem::Time:
                ui.cas->setFocus();
                break;
            case GroomingProblem::PickupDate:
                ui.datum1->setFocus();
                break;
            case GroomingProblem::PickupTime:
                ui.cas1->setFocus();
                break;
            // NoAnimal lands here: the owner and the animal are shown in labels, so there is no
            // field to type into.
            default:
                break;
        }
        return;
    }
    // The id 0 makes SaveGrooming insert; any other id updates that row. On failure the message
    // has already been shown and the dialog stays open with its fields intact.
    const auto id = SaveGrooming(s.db, IsNew ? 0 : DialogId, e);
    if (!id)
        return;
    // Must be set before accept(), because run() reads it as soon as the dialog has closed.
    saved_ = *id;
    DialogId = *id;
    accept();
}

// Looks for the grooming before the moment now in the fields, not the one stored, so changing the
// date changes what is found.
void TfStrih::PredchoziBtnClick() {
    Session& s = context_.session;
    ui.cbStrih->setFocus();
    const QDateTime before(DateFromText(MaskedEditText(ui.datum).trimmed()),
                           TimeFromText(MaskedEditText(ui.cas).trimmed()));
    // Qt takes an invalid time beside a valid date as midnight, so it is the date that fails here,
    // and the message speaks of the date.
    if (!before.isValid()) {
        s.ui.message(Severity::Error, GroomingProblemText(GroomingProblem::Date));
        return;
    }
    const auto previous = PreviousGrooming(s.db, PatientId, before);
    // Nothing in the outer optional is a failed statement, already reported; the empty inner one
    // below is an animal with no earlier grooming.
    if (!previous)
        return;
    if (!*previous) {
        s.ui.message(Severity::Information, tr("Zvíře zde ještě nebylo stříháno."));
        return;
    }
    showCopy(**previous);
}

void TfStrih::PacientiBtnClick() {
    const auto pick = context_.windows.open(clients::PatientPicker, context_);
    // Without a pick, the former owner and animal stay, both the texts and the ids.
    if (!pick)
        return;
    ui.lmajitel->setText(pick->owner);
    ui.lpacient->setText(pick->animal);
    OwnerId = pick->ownerId;
    PatientId = pick->patientId;
}

// Opens the editor on one list of strihcis, then reads that list again so the box offers the
// edited items.
void TfStrih::CisBtnClick(int list) {
    Session& s = context_.session;
    TfCiselnik editor(s, this);
    editor.setWindowTitle(GroomingListCaption(list));
    editor.TableName = QStringLiteral("strihcis");
    editor.ListIndex = list;
    // Comes after the table and the list number are set, since they tell the editor what to show.
    editor.FormShow();
    s.ui.runModal(editor);
    // Done however the editor was closed; fillList keeps the text or choice the box had.
    fillList(list);
    listBox(list)->setFocus();
}

}  // namespace karmo
