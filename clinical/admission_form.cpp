/*
 * Shows a modal form that records a new animal or edits an existing one, and hands back what was
 * saved. run builds the form, FormShow fills the entries from the request or with defaults, and
 * OkBtnClick gathers them through input(), has them checked and saves them. The birth date and the
 * age in weeks are kept in step by Edit6Exit and StariTExit, which act only when the user has
 * changed their entry. The result travels in saved_, which stays empty until a save succeeds.
 */
#include "clinical/admission_form.h"

#include <QFocusEvent>

#include "clients/windows.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/code_list_dialog.h"
#include "core/dialogs/code_list_store.h"
#include "core/dialogs/date_time_edits.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// MM is the month in Qt's date formats; mm would give minutes.
const QString kAdmissionDay = QStringLiteral("dd.MM.yyyy");

// The text ".  ." is what trimming leaves of an empty date mask. It passes here because the
// examination date may stay blank, while the admission date is attached to plain ValidateDateText.
bool admissionBlankOrValidDate(Interaction& ui, const QString& text) {
    return text.trimmed() == QStringLiteral(".  .") || text.trimmed().isEmpty() || ValidateDateText(ui, text);
}

// Clearing an editable combo box drops its text, and filling an empty one selects the first item.
// The typed text is therefore read first and put back last, even when the new list does not
// contain it.
void admissionReplaceItems(QComboBox* combo, const QStringList& items) {
    const QString typed = combo->currentText();
    combo->clear();
    combo->addItems(items);
    combo->setEditText(typed);
}

}  // namespace

TfZvPrijem::TfZvPrijem(CommandContext& context, const clinical::AdmissionRequest& request, QWidget* parent)
    : UiFormDialog(parent), context_(context), session_(context.session), request_(request) {
    // Both flags are public members that steer the form from here on; OkBtnClick writes them back
    // into its copy of the request.
    IsNew = request.isNew;
    AdmitToHospital = request.admit;
    ui.ComboBox1->lineEdit()->setMaxLength(35);
    ui.ComboBox5->lineEdit()->setMaxLength(20);
    ui.ComboBox2->lineEdit()->setMaxLength(12);
    ui.ComboBox3->lineEdit()->setMaxLength(12);
    ui.ComboBox4->lineEdit()->setMaxLength(35);
    ui.Edit2->setDecimals(0);
    ui.Edit4->setDecimals(2);
    ui.StariT->setDecimals(2);
    for (QWidget* required : {static_cast<QWidget*>(ui.ComboBox1), static_cast<QWidget*>(ui.StariT),
                              static_cast<QWidget*>(ui.Edit6)})
        required->setStyleSheet(QStringLiteral("background-color: #ffffe0;"));
    ConfigureDateEdit(ui.Edit6);
    ConfigureDateEdit(ui.Datum1);
    ConfigureDateEdit(ui.Datum);
    ConfigureTimeEdit(ui.cas, false);
    AttachDateSteps(ui.Datum1, ui.Datum1Up, ui.Datum1Down, session_.clock);
    AttachDateSteps(ui.Datum, ui.DatumUp, ui.DatumDown, session_.clock);
    AttachTimeSteps(ui.cas, ui.CasUp, ui.CasDown, session_.clock);
    AttachExitValidation(ui.Datum1, session_.ui, &ValidateDateText);
    AttachExitValidation(ui.Datum, session_.ui, &admissionBlankOrValidDate);
    AttachExitValidation(ui.cas, session_.ui, &ValidateTimeText);
    // These two get an event filter instead of the attached validation, because leaving either one
    // must also recalculate the other.
    ui.Edit6->installEventFilter(this);
    ui.StariT->installEventFilter(this);
    ui.OkBtn->setEnabled(!session_.ReadOnlyUser);

    connect(ui.OkBtn, &QPushButton::clicked, this, &TfZvPrijem::OkBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.PlemenaBtn, &QPushButton::clicked, this, &TfZvPrijem::PlemenaBtnClick);
    connect(ui.FarmyBtn, &QPushButton::clicked, this, &TfZvPrijem::FarmyBtnClick);
    connect(ui.UmisteniBtn, &QPushButton::clicked, this, &TfZvPrijem::UmisteniBtnClick);
    connect(ui.Kalendar1Btn, &QPushButton::clicked, this, [this] { pickCalendarDate(ui.Datum1); });
    connect(ui.Kalendar2Btn, &QPushButton::clicked, this, [this] { pickCalendarDate(ui.Datum); });
    // The signal also fires while the user types, so the breeds are queried again after each
    // change of the species text.
    connect(ui.ComboBox1, &QComboBox::currentTextChanged, this, [this] { reloadBreeds(); });
    fillLists();
}

// The items are appended without clearing, so this may run only once per form. It must come before
// FormShow, which selects the first entries by the counts of the lists.
void TfZvPrijem::fillLists() {
    const AdmissionLists lists = ReadAdmissionLists(session_);
    ui.ComboBox1->addItems(lists.species);
    ui.ComboBox2->addItems(lists.sexes);
    ui.ComboBox3->addItems(lists.farms);
    ui.ComboBox5->addItems(lists.locations);
}

void TfZvPrijem::FormShow() {
    saved_.reset();
    const QDate today = session_.clock.today();
    ui.Edit1->setText(request_.ownerName);
    if (IsNew) {
        ui.ComboBox1->setCurrentIndex(ui.ComboBox1->count() > 0 ? 0 : -1);
        // When the query fails, the form still opens and proposes 1.
        ui.Edit2->setValue(double(ProposedPatientNumber(session_).value_or(1)));
        ui.Edit4->setValue(0);
        ui.StariT->setValue(0);
        ui.Edit6->clear();
        ui.ComboBox5->setCurrentIndex(ui.ComboBox5->count() > 0 ? 0 : -1);
        ui.ComboBox2->setCurrentIndex(ui.ComboBox2->count() > 0 ? 0 : -1);
        ui.ComboBox3->setEditText(QString());
        ui.ComboBox4->setEditText(QString());
        ui.Edit5->clear();
        ui.Datum1->setText(today.toString(kAdmissionDay));
        ui.cas->setText(session_.clock.now().time().toString(QStringLiteral("hh:mm")));
        ui.Memo1->clear();
        // The examination is proposed for tomorrow. Blanking the entry means no appointment.
        ui.Datum->setText(today.addDays(1).toString(kAdmissionDay));
    } else {
        ui.ComboBox1->setEditText(request_.species);
        ui.ComboBox4->setEditText(request_.breed);
        ui.Edit5->setText(request_.name);
        ui.Edit6->setText(request_.birthDate);
        const QDate born = DateFromText(request_.birthDate);
        // A valid birth date takes precedence, so the age is counted up to today; the age stored
        // in the request is shown only when there is no such date.
        ui.StariT->setValue(born.isValid() ? AgeInWeeks(born, today) : request_.ageInWeeks);
        ui.ComboBox2->setEditText(request_.sex);
        ui.Edit2->setText(request_.chip);
        ui.ComboBox3->setEditText(request_.tattoo);
        ui.ComboBox5->setEditText(request_.location);
        ui.dead->setChecked(request_.dead);
    }
    // This is read back from the edit after it has taken the number, since input() compares with
    // the text as displayed and not with the request.
    shownNumber_ = ui.Edit2->text();
    // Filling the form must not count as typing. With a flag left set, the first exit would
    // recalculate the other entry, and an age rounded to two decimals could replace the stored
    // birth date.
    ui.Edit6->setModified(false);
    ui.StariT->setModified(false);
    applyVisibility();
    // This comes after the species and the breed are set, so that the list fits the species and
    // the breed text survives the refill.
    reloadBreeds();
    ui.Edit2->setFocus();
}

// Hidden entries keep their values and input() mostly still reads them, so the tomorrow's date in
// Datum is passed on even without an admission. The name is the exception: input() blanks it when
// the entry is hidden.
void TfZvPrijem::applyVisibility() {
    setWindowTitle(IsNew ? tr("Příjem pacienta") : tr("Karta pacienta"));
    ui.LJmeno->setVisible(!AdmitToHospital);
    ui.Edit5->setVisible(!AdmitToHospital);
    ui.dead->setVisible(!IsNew);
    for (QWidget* w :
         {static_cast<QWidget*>(ui.LObjednat), static_cast<QWidget*>(ui.Datum),
          static_cast<QWidget*>(ui.DatumUp), static_cast<QWidget*>(ui.DatumDown),
          static_cast<QWidget*>(ui.Kalendar2Btn), static_cast<QWidget*>(ui.LAnamneza),
          static_cast<QWidget*>(ui.Memo1), static_cast<QWidget*>(ui.LHmotnost),
          static_cast<QWidget*>(ui.Edit4), static_cast<QWidget*>(ui.LPrijem),
          static_cast<QWidget*>(ui.Datum1), static_cast<QWidget*>(ui.Datum1Up),
          static_cast<QWidget*>(ui.Datum1Down), static_cast<QWidget*>(ui.Kalendar1Btn),
          static_cast<QWidget*>(ui.cas), static_cast<QWidget*>(ui.CasUp), static_cast<QWidget*>(ui.CasDown)})
        w->setVisible(AdmitToHospital);
    adjustSize();
}

void TfZvPrijem::reloadBreeds() {
    // A failed query leaves the previous offers in place.
    if (const auto breeds = BreedsOfSpecies(session_, ui.ComboBox1->currentText()))
        admissionReplaceItems(ui.ComboBox4, *breeds);
}

bool TfZvPrijem::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup menu is not leaving the entry, so a
        // half-typed value is neither refused nor converted then.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == ui.Edit6)
                Edit6Exit();
            else if (watched == ui.StariT)
                StariTExit();
        }
    }
    // The event is passed on in every case, because the edit needs its own focus handling too.
    return UiFormDialog::eventFilter(watched, event);
}

bool TfZvPrijem::Edit6Exit() {
    if (!ui.Edit6->isModified())
        return true;
    // The flag falls before the check, so a refused text is reported once; leaving again without
    // typing returns true.
    ui.Edit6->setModified(false);
    const QString text = MaskedEditText(ui.Edit6);
    // A cleared date leaves the age as it is (a herd may have none).
    if (text.trimmed() == QStringLiteral(".  .") || text.trimmed().isEmpty())
        return true;
    if (!ValidateDateText(session_.ui, text)) {
        QLineEdit* edit = ui.Edit6;
        // The focus is still moving to the next widget at this point, so the return to the entry
        // is queued until that move is over. With the edit as context, the call is dropped if the
        // edit is destroyed first.
        QMetaObject::invokeMethod(
            edit, [edit] { edit->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        return false;
    }
    ui.StariT->setValue(AgeInWeeks(DateFromText(text), session_.clock.today()));
    // Without this StariTExit would derive the birth date back from the rounded age and could
    // overwrite the one just typed.
    ui.StariT->setModified(false);
    return true;
}

// The reverse of Edit6Exit: an age of 2 weeks entered on the 15th gives the 1st of the same month
// as birth date. It has nothing to refuse, so it returns nothing.
void TfZvPrijem::StariTExit() {
    if (!ui.StariT->isModified())
        return;
    ui.StariT->setModified(false);
    ui.Edit6->setText(BirthDateOfAge(ui.StariT->value(), session_.clock.today()).toString(kAdmissionDay));
    ui.Edit6->setModified(false);
}

void TfZvPrijem::PlemenaBtnClick() {
    const auto picked = context_.windows.open(clients::BreedList, context_, {ui.ComboBox1->currentText()});
    // The list is reloaded even when nothing was picked, as the breeds may have been edited in
    // that window. The picked breed is set afterwards, because the refill restores the old text.
    reloadBreeds();
    if (picked)
        ui.ComboBox4->setEditText(*picked);
    ui.ComboBox4->setFocus();
}

// Lets the user edit a code table, then refills the combo box from it. The text in the combo box
// stays, and a failed load keeps the old offers.
void TfZvPrijem::editCodeList(const QString& caption, const QString& table, QComboBox* combo) {
    TfCiselnik editor(session_, this);
    editor.setWindowTitle(caption);
    editor.TableName = table;
    editor.ListIndex = 0;
    editor.FormShow();
    ShowCentredModal(context_, editor);
    if (const auto items = LoadCodeList(session_.db, table, 0))
        admissionReplaceItems(combo, *items);
    combo->setFocus();
}

void TfZvPrijem::FarmyBtnClick() {
    editCodeList(tr("Kódy farem"), QStringLiteral("cisfarmy"), ui.ComboBox3);
}

void TfZvPrijem::UmisteniBtnClick() {
    editCodeList(tr("Seznam umístění"), QStringLiteral("cisumisteni"), ui.ComboBox5);
}

void TfZvPrijem::pickCalendarDate(QLineEdit* edit) {
    edit->setFocus();
    session_.CalendarCaller.clear();
    TfKalendar calendar(session_, this);
    const QString day = calendar.run();
    // An empty text means that the calendar gave no day; the entry then keeps its date.
    if (!day.isEmpty()) {
        edit->setText(day);
        // setText resets the modified flag, so it is set by hand to make a picked day count as
        // typed.
        edit->setModified(true);
    }
}

// Collects the entries for the check and the save. For an existing animal an untouched number
// "0012" is passed on as "0012", whereas a changed or new one goes through the numeric value and
// would become "12".
AdmissionInput TfZvPrijem::input() const {
    AdmissionInput in;
    in.species = ui.ComboBox1->currentText();
    // An untouched number is the one the form was given, whatever the edit's layout made of it.
    in.number = !IsNew && ui.Edit2->text() == shownNumber_ ? request_.chip
                                                           : QString::number(qint64(ui.Edit2->value()));
    in.weight = ui.Edit4->value();
    in.age = ui.StariT->value();
    in.birthDate = MaskedEditText(ui.Edit6);
    in.location = ui.ComboBox5->currentText();
    in.sex = ui.ComboBox2->currentText();
    in.farm = ui.ComboBox3->currentText();
    in.breed = ui.ComboBox4->currentText();
    in.name = AdmitToHospital ? QString() : ui.Edit5->text();
    in.dead = !IsNew && ui.dead->isChecked();
    in.admissionDate = MaskedEditText(ui.Datum1);
    in.admissionTime = MaskedEditText(ui.cas);
    in.anamnesis = ui.Memo1->toPlainText();
    in.examinationDate = MaskedEditText(ui.Datum);
    return in;
}

void TfZvPrijem::focusField(AdmissionField field) {
    // There is no default branch, so a compiler can warn when a field is added to the enumeration
    // and not handled here.
    switch (field) {
        case AdmissionField::Species:
            ui.ComboBox1->setFocus();
            break;
        case AdmissionField::BirthDate:
            ui.Edit6->setFocus();
            break;
        case AdmissionField::Age:
            ui.StariT->setFocus();
            break;
        case AdmissionField::AdmissionDate:
            ui.Datum1->setFocus();
            break;
        case AdmissionField::AdmissionTime:
            ui.cas->setFocus();
            break;
        case AdmissionField::ExaminationDate:
            ui.Datum->setFocus();
            break;
    }
}

void TfZvPrijem::OkBtnClick() {
    // A birth date or an age typed and saved at once still sets the other one.
    if (!Edit6Exit()) {
        ui.Edit6->setFocus();
        return;
    }
    // The birth date goes first and clears the flag of the age, so when both were changed the
    // birth date wins.
    StariTExit();
    clinical::AdmissionRequest request = request_;
    request.isNew = IsNew;
    // Only a new animal can be admitted; for an existing one the flag is dropped here.
    request.admit = IsNew && AdmitToHospital;
    const AdmissionInput in = input();
    if (const auto refused = CheckAdmission(session_, request, in)) {
        focusField(*refused);
        return;
    }
    // A failed save leaves the form open with everything typed, so the user can try again.
    saved_ = SaveAdmission(session_, request, in);
    if (saved_)
        accept();
}

// Opens the form for a logged-in user only. The form lives on the stack, so its result is returned
// as a copy.
std::optional<AdmissionSaved> TfZvPrijem::run(CommandContext& context,
                                              const clinical::AdmissionRequest& request) {
    if (!context.session.LoggedIn)
        return std::nullopt;
    TfZvPrijem form(context, request, context.parent);
    form.FormShow();
    ShowCentredModal(context, form);
    return form.saved();
}

}  // namespace karmo
