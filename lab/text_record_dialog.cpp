/*
 * Runs the form that writes either a medical report or a free-text request, with TextKind choosing
 * between them throughout. The caller sets TextKind, EditMode and RecordId first; run() then
 * prepares the fields, shows the form modally and returns SavedId. Saving checks the fields one
 * after another, stops at the first bad one and closes the form only after the row is stored.
 * Printing is separate from saving: it takes the present contents of the fields and changes
 * nothing in the database.
 */
#include "lab/text_record_dialog.h"

#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/notes/notes_form.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"
#include "lab/laboratories_list.h"
#include "lab/request_dialog.h"
#include "lab/requests.h"
#include "lab/text_prints_report.h"

namespace karmo {

namespace {

constexpr int kTextRecordHelp = 71;
constexpr int kPurposeLength = 80;

}  // namespace

TfTextZpravy::TfTextZpravy(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    // Enter belongs to the text; the form saves by its button only.
    setEnterKey(EnterKey::Ignored);
    // lineEdit() exists only while the combo box is editable; a fixed list would make this a null
    // pointer.
    ui.ComboBox1->lineEdit()->setMaxLength(kPurposeLength);
    SetUpRequestNumber(ui.cislo);
    SetUpRequestDate(session_, ui.datum, ui.SpinButton1Up, ui.SpinButton1Down);
    // The save button goes through the checks and calls accept() itself, so a refused save can
    // keep the form open.
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfTextZpravy::UlozitBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfTextZpravy::TiskBtnClick);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TfTextZpravy::BitBtn1Click);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfTextZpravy::HelpBtnClick);
    connect(ui.VysledekBtn, &QPushButton::clicked, this, &TfTextZpravy::VysledekBtnClick);
}

// Depends on TextKind, which the caller sets after construction; FormShow therefore calls this
// again for the kind in use.
void TfTextZpravy::setCaptions() {
    if (isRequest()) {
        setWindowTitle(tr("Žádanka o vyšetření"));
        ui.Label1->setText(tr("Účel vydání žádanky"));
        ui.Label3->setText(tr("Laboratoř:"));
        ui.Label2->setText(tr("Text žádanky"));
    } else {
        setWindowTitle(tr("Lékařská zpráva"));
        ui.Label1->setText(tr("Účel vydání zprávy"));
        ui.Label3->clear();
        ui.Label2->setText(tr("Text zprávy"));
    }
}

// The captions come after the base class so that those for the current kind replace whatever it
// has set.
void TfTextZpravy::retranslate() {
    UiFormDialog::retranslate();
    setCaptions();
}

bool TfTextZpravy::FormShow() {
    // Clears the id of an earlier showing; otherwise a cancelled form would return it as if just
    // saved.
    SavedId.reset();
    setCaptions();
    const bool request = isRequest();
    ui.HelpBtn->setVisible(request);
    ui.Label3->setVisible(request);
    ui.Label4->setVisible(request);
    ui.Edit1->setVisible(request);
    ui.cislo->setVisible(request);
    ui.ComboBox2->setVisible(request);
    ui.VysledekBtn->setVisible(request);
    ui.ComboBox1->setVisible(!request);
    return request ? prepareRequest() : prepareReport();
}

// Loads the number and the laboratories for both modes, then either empties the fields or fills
// them from the stored row. False keeps run() from showing the form.
bool TfTextZpravy::prepareRequest() {
    ui.Edit1->setFocus();
    // Also needed when editing: the stored number replaces the proposal further down, but a failed
    // proposal ends the preparation in either mode.
    const auto number = ProposeRequestNumber(session_);
    if (!number)
        return false;
    ui.cislo->setText(QString::number(*number));
    const QList<LabChoice> labs = ReadLabChoices(session_, false);
    FillLabChoice(ui.ComboBox2, labs);
    if (EditMode == Mode::Novy) {
        ui.Memo1->clear();
        ui.Edit1->clear();
        ui.datum->setText(NewRequestDateTime(session_).date().toString(QStringLiteral("dd.MM.yyyy")));
        return true;
    }
    const auto stored = ReadTextRequest(session_, RecordId);
    if (!stored)
        return false;
    if (!stored->has_value()) {
        session_.ui.message(Severity::Error, RecordGoneText());
        return false;
    }
    const TextRequestValues& r = **stored;
    ui.Edit1->setText(r.purpose);
    ui.cislo->setText(QString::number(r.number));
    ui.Memo1->setPlainText(r.text);
    ui.datum->setText(r.date.toString(QStringLiteral("dd.MM.yyyy")));
    // A laboratory no longer in the list leaves none chosen.
    ui.ComboBox2->setCurrentIndex(LabChoicePosition(labs, r.labId));
    return true;
}

// Fills the list of purposes first, because both modes start from it: a new report preselects the
// first purpose, an edited one overwrites it with its own.
bool TfTextZpravy::prepareReport() {
    const auto purposes = ReadReportPurposes(session_);
    if (!purposes)
        return false;
    ui.ComboBox1->clear();
    ui.ComboBox1->addItems(*purposes);
    ui.ComboBox1->setCurrentIndex(purposes->isEmpty() ? -1 : 0);
    if (EditMode == Mode::Novy) {
        // Undoes the lock that editing a stored report puts on this box.
        ui.ComboBox1->setEnabled(true);
        ui.Memo1->clear();
        // A new report is dated today, whatever dates new requests.
        ui.datum->setText(session_.clock.today().toString(QStringLiteral("dd.MM.yyyy")));
        ui.ComboBox1->setFocus();
        return true;
    }
    const auto stored = ReadReport(session_, RecordId);
    if (!stored)
        return false;
    if (!stored->has_value()) {
        session_.ui.message(Severity::Error, RecordGoneText());
        return false;
    }
    const ReportValues& r = **stored;
    // Set as text rather than by index, so a purpose that is not in the list is still shown.
    ui.ComboBox1->setEditText(r.purpose);
    ui.ComboBox1->setEnabled(false);
    ui.datum->setText(r.date.toString(QStringLiteral("dd.MM.yyyy")));
    ui.Memo1->setPlainText(r.text);
    ui.Memo1->setFocus();
    return true;
}

// Cancelling leaves SavedId empty, so the caller gets nullopt both for a form that could not be
// prepared and for one closed without saving.
std::optional<int> TfTextZpravy::run() {
    if (!FormShow())
        return std::nullopt;
    session_.ui.runModal(*this);
    return SavedId;
}

// The check comes first and deals with the user, so the conversion only sees text that has passed
// it.
std::optional<QDate> TfTextZpravy::typedDate() {
    if (!CheckRequestDate(session_, ui.datum))
        return std::nullopt;
    return DateFromText(ui.datum->text());
}

void TfTextZpravy::UlozitBtnClick() {
    if (isRequest() ? saveRequest() : saveReport())
        accept();
}

// Checks purpose, laboratory, text and date in this order and puts the focus on the first that is
// missing. SavedId is set only after a successful save.
bool TfTextZpravy::saveRequest() {
    if (ui.Edit1->text().isEmpty()) {
        session_.ui.message(Severity::Error, tr("Zadejte účel žádanky."));
        ui.Edit1->setFocus();
        return false;
    }
    const auto lab = ChosenLabId(ui.ComboBox2);
    if (!lab) {
        session_.ui.message(Severity::Error, tr("Vyberte laboratoř."));
        ui.ComboBox2->setFocus();
        return false;
    }
    if (ui.Memo1->toPlainText().isEmpty()) {
        session_.ui.message(Severity::Error, tr("Zadejte text žádanky."));
        ui.Memo1->setFocus();
        return false;
    }
    const auto date = typedDate();
    if (!date)
        return false;
    // A new request is passed with id 0, an edited one with the id of its row.
    const TextRequestValues values{EditMode == Mode::Novy ? 0 : RecordId,
                                   ui.cislo->text().toInt(),
                                   ui.Edit1->text(),
                                   *lab,
                                   *date,
                                   ui.Memo1->toPlainText()};
    const RequestSaveResult saved = SaveTextRequest(session_, values);
    // Gets the number field along with the outcome; on false the form stays open with its
    // contents.
    if (!RequestSaved(session_, saved, ui.cislo))
        return false;
    SavedId = saved.id;
    return true;
}

// Works like saveRequest but without laboratory and number, and judges the outcome itself.
bool TfTextZpravy::saveReport() {
    const QString purpose = ui.ComboBox1->currentText();
    if (purpose.isEmpty()) {
        session_.ui.message(Severity::Error, tr("Vyberte účel zprávy."));
        ui.ComboBox1->setFocus();
        return false;
    }
    if (ui.Memo1->toPlainText().isEmpty()) {
        session_.ui.message(Severity::Error, tr("Zadejte text zprávy."));
        ui.Memo1->setFocus();
        return false;
    }
    const auto date = typedDate();
    if (!date)
        return false;
    const RequestSaveResult saved = SaveReport(
        session_, {EditMode == Mode::Novy ? 0 : RecordId, purpose, *date, ui.Memo1->toPlainText()});
    // A missing row gets its message here and then falls under the next test too, so the form
    // stays open.
    if (saved.outcome == RequestSave::Missing)
        session_.ui.message(Severity::Error, RecordGoneText());
    if (saved.outcome != RequestSave::Saved)
        return false;
    SavedId = saved.id;
    return true;
}

void TfTextZpravy::TiskBtnClick() {
    // Prints what the form shows, saved or not.
    const QString date = tr("Datum: ") + ui.datum->text();
    // Nothing is checked before printing: the date goes out as typed, and a request without a
    // chosen laboratory is passed with id 0.
    if (isRequest()) {
        TextRequestPrint print(
            session_, {ChosenLabId(ui.ComboBox2).value_or(0), ui.cislo->text(), date, ui.Edit1->text(),
                       ui.Memo1->toPlainText(), ui.ChkRazitko->isChecked()});
        PreviewReport(session_, print);
    } else {
        MedicalReportPrint print(session_, {date, ui.ComboBox1->currentText(), ui.Memo1->toPlainText(),
                                            ui.ChkRazitko->isChecked()});
        PreviewReport(session_, print);
    }
}

void TfTextZpravy::BitBtn1Click() {
    // The notes of the empty group are this form's text templates.
    if (const auto text = PickNote(session_, this, QString()))
        InsertAtCaret(ui.Memo1, *text);
    // The caret returns to the text whether or not a template was picked.
    ui.Memo1->setFocus();
}

// Joins the visit's date and time; left(5) cuts a time such as "14:35:20" to "14:35", which the
// format hh:mm requires.
void TfTextZpravy::VysledekBtnClick() {
    // A result of the visit, dated by it and not tied to the request.
    WriteRequestResult(
        session_, this,
        QDateTime(QDate::fromString(session_.CurrentVisitDate, QStringLiteral("dd.MM.yyyy")),
                  QTime::fromString(session_.CurrentVisitTime.left(5), QStringLiteral("hh:mm"))));
}

void TfTextZpravy::keyPressEvent(QKeyEvent* event) {
    // A report has no help button, but F1 still opens the page of this window.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier &&
        !ui.HelpBtn->isVisibleTo(this)) {
        // The return consumes the key, so the base class does not handle the same F1 again.
        HelpBtnClick();
        return;
    }
    UiFormDialog::keyPressEvent(event);
}

void TfTextZpravy::HelpBtnClick() {
    ShowHelp(session_, kTextRecordHelp);
}

}  // namespace karmo
