/*
 * Fills, edits and saves one examination result, whose content is either text or the path of a
 * file. run() calls FormShow, which loads the templates and then the stored row or the defaults of
 * a new one, and shows the form modally. Templates, a DASTA pick and analyser records all write
 * into the same text editor, while the radio buttons set inFile_, from which RadioGroupClick
 * derives the usable controls. UlozitBtnClick checks the fields, saves and leaves the id in
 * SavedId for run() to return. IsNew, RecordId and ProposedAt must be set before FormShow.
 */
#include "lab/result_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextCursor>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/routines/routines.h"
#include "core/settings/ini_file.h"
#include "lab/dasta_form.h"
#include "lab/requests.h"
#include "lab/results.h"
#include "lab/text_records.h"

namespace karmo {

namespace {

constexpr int kResultHelp = 39;

}  // namespace

TfVysledek::TfVysledek(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    // Enter belongs to the text; the form saves by its button only.
    setEnterKey(EnterKey::Ignored);
    ConfigureDateEdit(ui.Datum);
    ConfigureTimeEdit(ui.cas, false);
    AttachDateSteps(ui.Datum, ui.SpinButton1Up, ui.SpinButton1Down, session_.clock);
    AttachExitValidation(ui.Datum, session_.ui, ValidateDateText);
    AttachExitValidation(ui.cas, session_.ui, ValidateTimeText);
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfVysledek::UlozitBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.cmbTyp, &QComboBox::currentIndexChanged, this, &TfVysledek::cmbTypChange);
    // The location follows the button just checked (the other one's signal may come first or later).
    connect(ui.RadioDatabaze, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            inFile_ = false;
            RadioGroupClick();
        }
    });
    connect(ui.RadioSoubor, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            inFile_ = true;
            RadioGroupClick();
        }
    });
    connect(ui.OpenBtn, &QPushButton::clicked, this, &TfVysledek::OpenBtnClick);
    connect(ui.NahledBtn, &QPushButton::clicked, this, &TfVysledek::NahledBtnClick);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TfVysledek::BitBtn1Click);
    connect(ui.PrenosBtn, &QPushButton::clicked, this, &TfVysledek::PrenosBtnClick);
    // A running transfer reaches the form through these two signals only: a record fills the
    // fields, a change of state relabels the button and sets whether it can be pressed.
    connect(&transfer_, &AnalyserTransfer::recordReceived, this, &TfVysledek::applyRecord);
    connect(&transfer_, &AnalyserTransfer::stateChanged, this, &TfVysledek::transferStateChanged);
}

// Reads the flag and not the radio buttons, since the handlers set it before they call
// RadioGroupClick, whichever button signals first.
bool TfVysledek::inFile() const {
    return inFile_;
}

// Arkray is the fallback: it is also the answer when none of the buttons is checked.
Analyser TfVysledek::chosenAnalyser() const {
    if (ui.Analyzator1->isChecked())
        return Analyser::AbaxisHm5;
    if (ui.Analyzator2->isChecked())
        return Analyser::AbaxisVs2;
    return Analyser::Arkray;
}

bool TfVysledek::FormShow() {
    // An id left from an earlier showing would make run() report a save that did not happen this
    // time.
    SavedId.reset();
    const IniFile ini(session_.paths.iniFile());
    resultFolder_ =
        ini.exists() ? ini.readString(QStringLiteral("settings"), QStringLiteral("vysledky")) : QString();
    // A failure is reported and the form opens without templates.
    templates_ = ReadResultTemplates(session_).value_or(QList<ResultTemplate>());
    {
        // Clearing and filling the box changes its index, and cmbTypChange would answer by
        // overwriting the name and the text with a template. The blocker ends with this scope, so
        // later choices by the user get through.
        const QSignalBlocker block(ui.cmbTyp);
        ui.cmbTyp->clear();
        for (const ResultTemplate& t : templates_)
            ui.cmbTyp->addItem(t.typ);
        ui.cmbTyp->setCurrentIndex(templates_.isEmpty() ? -1 : 0);
    }
    if (IsNew) {
        const QDateTime at = ProposedAt.isValid() ? ProposedAt : session_.clock.now();
        ui.Datum->setText(at.date().toString(QStringLiteral("dd.MM.yyyy")));
        ui.cas->setText(at.time().toString(QStringLiteral("hh:mm")));
        ui.Sablona->clear();
        // A new result takes the first template's name but not its text: the editor stays empty
        // until a template is chosen.
        ui.popis->setText(templates_.isEmpty() ? QString() : templates_.first().typ);
        ui.soubor->clear();
        inFile_ = false;
        ui.RadioDatabaze->setChecked(true);
        // Called directly because setChecked emits nothing when the button is already checked, and
        // the controls must be set in that case too.
        RadioGroupClick();
        ui.OpenBtn->setEnabled(false);
        ui.NahledBtn->setEnabled(false);
    } else {
        // An empty outer optional is a failed read and ends without a further message here; an
        // empty inner one means the row no longer exists, which is said.
        const auto stored = ReadResult(session_, RecordId);
        if (!stored)
            return false;
        if (!stored->has_value()) {
            session_.ui.message(Severity::Error, RecordGoneText());
            return false;
        }
        const ResultValues& r = **stored;
        ui.Datum->setText(r.at.date().toString(QStringLiteral("dd.MM.yyyy")));
        ui.cas->setText(r.at.time().toString(QStringLiteral("hh:mm")));
        ui.popis->setText(r.name);
        ui.Sablona->setPlainText(r.text);
        ui.soubor->setText(r.file);
        // The path and the flag must both be in place before RadioGroupClick: it wipes the path
        // whenever the flag says the result is text.
        inFile_ = r.inFile;
        (r.inFile ? ui.RadioSoubor : ui.RadioDatabaze)->setChecked(true);
        RadioGroupClick();
    }
    ui.Datum->setModified(false);
    ui.cas->setModified(false);
    ui.Datum->setFocus(Qt::OtherFocusReason);
    return true;
}

// Empty both when the form could not be shown and when it was closed without a save.
std::optional<int> TfVysledek::run() {
    if (!FormShow())
        return std::nullopt;
    session_.ui.runModal(*this);
    return SavedId;
}

void TfVysledek::cmbTypChange() {
    const int index = ui.cmbTyp->currentIndex();
    // The index is -1 when no template is selected; name and text then stay as they are.
    if (index < 0 || index >= templates_.size())
        return;
    ui.popis->setText(templates_[index].typ);
    // The template's text replaces whatever was written.
    ui.Sablona->setPlainText(EditorLines(templates_[index].sablona));
}

// Brings the controls into line with inFile_. Going from file to text discards the path, so a text
// result is saved without one; going from text to file keeps the written text, and a save passes
// it on along with the path.
void TfVysledek::RadioGroupClick() {
    const bool file = inFile();
    if (!file)
        ui.soubor->clear();
    // A transfer does not go on while the result is a file.
    if (file && transfer_.state() != AnalyserTransfer::State::Idle)
        transfer_.stop();
    ui.OpenBtn->setEnabled(file);
    ui.NahledBtn->setEnabled(file);
    ui.Analyzatory->setEnabled(!file);
    ui.BitBtn1->setEnabled(!file);
    enableTransfer();
}

// Pressing the button is possible only for a text result with no transfer under way. Both
// conditions change separately, so RadioGroupClick and transferStateChanged each call this.
void TfVysledek::enableTransfer() {
    ui.PrenosBtn->setEnabled(!inFile() && transfer_.state() == AnalyserTransfer::State::Idle);
}

void TfVysledek::OpenBtnClick() {
    const auto path =
        session_.ui.openFileName(QString(), resultFolder_, QString(), tr("Všechny soubory (*.*)"));
    // Cancelling the dialog leaves the path and the remembered folder untouched.
    if (!path || path->isEmpty())
        return;
    const ResultFileCheck check = CheckResultFile(*path);
    if (check == ResultFileCheck::Missing) {
        session_.ui.message(Severity::Warning, tr("Soubor nenalezen."));
        return;
    }
    if (check != ResultFileCheck::Viewable) {
        session_.ui.message(Severity::Warning, RefusedResultFileText());
        return;
    }
    // The length is checked on the absolute path with native separators, because that is the form
    // that goes into the field and is saved. A path that is too long is refused whole, as a
    // shortened one would no longer lead to the file.
    const QString native = QDir::toNativeSeparators(QFileInfo(*path).absoluteFilePath());
    if (native.size() > kResultFileLength) {
        session_.ui.message(Severity::Warning,
                            tr("Cesta k souboru je delší než %1 znaků. Přesuňte soubor nebo vyberte jiný.")
                                .arg(kResultFileLength));
        return;
    }
    ui.soubor->setText(native);
    // The folder is remembered only after the file has passed every check. It serves the next
    // dialog of this form at once, and later forms through the ini file, which is written only if
    // it already exists.
    resultFolder_ = QDir::toNativeSeparators(QFileInfo(*path).absolutePath() + QLatin1Char('/'));
    IniFile ini(session_.paths.iniFile());
    if (ini.exists())
        ini.writeString(QStringLiteral("settings"), QStringLiteral("vysledky"), resultFolder_);
}

void TfVysledek::NahledBtnClick() {
    OpenResultFile(session_, ui.soubor->text());
}

void TfVysledek::BitBtn1Click() {
    // Only the text changes; date, time and name stay.
    if (const auto text = TfDasta::pick(session_, this))
        ui.Sablona->setPlainText(EditorLines(*text));
}

void TfVysledek::PrenosBtnClick() {
    // The button is disabled during a transfer, but this method is public and can be called
    // without it, so the state is checked again.
    if (transfer_.state() != AnalyserTransfer::State::Idle)
        return;
    const IniFile ini(session_.paths.iniFile());
    if (!ini.exists())
        return;
    // start() only begins the transfer; the records arrive later through applyRecord. The settings
    // are read from the ini file on each press, so a corrected entry works without reopening the
    // form.
    const AnalyserTransfer::StartResult started =
        transfer_.start(chosenAnalyser(), ini, WorkstationSerialDevices());
    switch (started.outcome) {
        case AnalyserTransfer::Start::Started:
            return;
        case AnalyserTransfer::Start::NotSetUp:
            session_.ui.message(Severity::Warning, tr("Analyzátor neni nastaven v inicializačním souboru"));
            return;
        case AnalyserTransfer::Start::Refused:
            session_.ui.message(Severity::Warning,
                                tr("Analyzátor neni správně nastaven v inicializačním souboru"));
            return;
        case AnalyserTransfer::Start::OpenFailed:
            session_.ui.message(Severity::Error,
                                tr("Port %1 nelze otevřít: %2").arg(started.portName, started.error));
            return;
    }
}

void TfVysledek::transferStateChanged(AnalyserTransfer::State state) {
    ui.PrenosBtn->setText(state == AnalyserTransfer::State::Idle ? tr("Přenos") : tr("Načíst"));
    enableTransfer();
}

// Fields the record does not carry keep what the form shows: a record with a time but no date
// changes only the time. The text is the exception, being replaced or extended by every record.
void TfVysledek::applyRecord(const AnalyserFields& fields) {
    if (fields.date) {
        ui.Datum->setText(*fields.date);
        ui.Datum->setModified(false);
    }
    if (fields.time) {
        ui.cas->setText(*fields.time);
        ui.cas->setModified(false);
    }
    if (fields.name)
        ui.popis->setText(*fields.name);
    if (fields.clearTemplate) {
        const QSignalBlocker block(ui.cmbTyp);
        // With no template selected, choosing any of them afterwards is a change of index and
        // copies its text again.
        ui.cmbTyp->setCurrentIndex(-1);
    }
    if (fields.replaceText) {
        ui.Sablona->setPlainText(EditorLines(fields.text));
    } else {
        // textCursor() returns a copy, so moving it to the end does not move the cursor the user
        // sees. The new text follows the old directly, with no line break added here.
        QTextCursor end = ui.Sablona->textCursor();
        end.movePosition(QTextCursor::End);
        end.insertText(EditorLines(fields.text));
    }
}

// The checks run in the order name, file, date, time and stop at the first that fails, with the
// focus on the control that can put it right. Nothing is written before all have passed.
void TfVysledek::UlozitBtnClick() {
    if (ui.popis->text().isEmpty()) {
        session_.ui.message(Severity::Warning, tr("Zadejte popis vyšetření!"));
        ui.popis->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString file = ui.soubor->text();
    // The file may have been moved or deleted since it was chosen, or since the stored result was
    // saved, so it is looked up again. An empty path, as every text result has, skips the check.
    if (!file.isEmpty() && !QFileInfo::exists(file)) {
        session_.ui.message(Severity::Warning, tr("Soubor výsledku na zadané cestě nenalezen!") +
                                                   QStringLiteral("\r\n") +
                                                   tr("Najděte ho nebo vyberte jiný."));
        ui.OpenBtn->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QDate date = DateFromText(MaskedEditText(ui.Datum));
    if (!date.isValid()) {
        // Also an empty date, which the field's own check passes over.
        session_.ui.message(Severity::Warning, tr("Nesprávný formát data (dd.mm.yyyy)"));
        ui.Datum->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QTime time = TimeFromText(MaskedEditText(ui.cas));
    if (!time.isValid()) {
        session_.ui.message(Severity::Warning, tr("Nesprávný formát casu (hh:mm) popř.(hh:mm:ss)"));
        ui.cas->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Id 0 marks a new result; RecordId is ignored then, even if the caller set it.
    const ResultValues values{IsNew ? 0 : RecordId, QDateTime(date, time),     inFile(),
                              ui.popis->text(),     ui.Sablona->toPlainText(), file};
    const ResultSaveResult saved = SaveResult(session_, values);
    if (saved.outcome == ResultSave::Missing)
        session_.ui.message(Severity::Error, RecordGoneText());
    // Any outcome but Saved leaves the form open with its contents, so the user can try again or
    // copy the text out.
    if (saved.outcome != ResultSave::Saved)
        return;
    // Set before accept(), which ends the modal run after which run() reads it.
    SavedId = saved.id;
    accept();
}

// Only F1 without modifiers is taken here; other keys go on to the base class, which also applies
// the Enter setting made in the constructor.
void TfVysledek::keyPressEvent(QKeyEvent* event) {
    // The form has no help button, but F1 still opens the page of this window.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelp(session_, kResultHelp);
        return;
    }
    UiFormDialog::keyPressEvent(event);
}

}  // namespace karmo
