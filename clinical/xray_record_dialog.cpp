/*
 * Runs the form of one X-ray record, new or stored. The caller sets the public flags, and DialogId
 * for a stored record, and then calls run, which checks that a stored record still exists, lets
 * FormShow fill the fields and shows the window. Saving gathers the fields into an XrayEntry and
 * hands it to the functions of xray_record; success leaves SavedNumber and TransferText for the
 * caller. The drop-down lists can be edited from the form and are reloaded afterwards without
 * disturbing what is typed.
 */
#include "clinical/xray_record_dialog.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "casecard/api.h"
#include "clients/windows.h"
#include "clinical/diagnosis_list.h"
#include "clinical/region_list.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/code_list_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/dialogs/value_list_dialog.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

constexpr int kXrayRecordHelp = 15;
const QString kXrayDateFormat = QStringLiteral("dd.MM.yyyy");

// The text of a combo box's list is replaced; what stands in its edit stays.
void refillXrayBox(QComboBox* box, const QStringList& items) {
    const QString text = box->currentText();
    // Adding items to an empty box makes Qt select the first one, and for the number boxes that
    // signal would write the item into the edit. Signals stay blocked until the old text is back.
    box->blockSignals(true);
    box->clear();
    box->addItems(items);
    // Dropping the selection also clears the edit, so the saved text has to be put back after this
    // line and not before it.
    box->setCurrentIndex(-1);
    box->setEditText(text);
    box->blockSignals(false);
}

// FormatTwoDecimals pads to a width of 8 for aligned lists; an edit needs the bare number.
QString xrayNumberText(double value) {
    return FormatTwoDecimals(value).trimmed();
}

}  // namespace

TfSkiagraf::TfSkiagraf(CommandContext& context, QWidget* parent)
    : UiFormDialog(parent), context_(context), session_(context.session) {
    // Up to 10 digits match the 10 places the number has in the transfer text. Empty input passes
    // the validator, which is why OkBtnClick still checks for a number of at least 1.
    ui.Edit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), this));
    ui.Edit9->setValidator(new QIntValidator(0, 9999, this));
    // Nine digits at most, 999999999, still fit the int that entryFromForm converts the
    // examination number to.
    ui.Edit10->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), this));
    // The region has 30 places in the transfer text, and entryFromForm cuts to the same length.
    ui.Edit3->lineEdit()->setMaxLength(30);
    ui.ComboBox1->lineEdit()->setMaxLength(40);
    ui.ComboBox2->lineEdit()->setMaxLength(25);
    ui.ComboBox3->lineEdit()->setMaxLength(20);
    ui.ComboBox4->lineEdit()->setMaxLength(20);
    AttachDateSteps(ui.Datum, ui.SpinButton1Up, ui.SpinButton1Down, session_.clock);

    connect(ui.OkBtn, &QPushButton::clicked, this, &TfSkiagraf::OkBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.ZaznamBtn, &QPushButton::clicked, this, &TfSkiagraf::ZaznamBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfSkiagraf::HelpBtnClick);
    connect(ui.DgBtn, &QPushButton::clicked, this, &TfSkiagraf::DgBtnClick);
    connect(ui.KrajinyBtn, &QPushButton::clicked, this, &TfSkiagraf::KrajinyBtnClick);
    connect(ui.KBtn, &QPushButton::clicked, this, &TfSkiagraf::KBtnClick);
    connect(ui.PacientiBtn, &QPushButton::clicked, this, &TfSkiagraf::PacientiBtnClick);
    connect(ui.KalendarBtn, &QToolButton::clicked, this, &TfSkiagraf::KalendarBtnClick);
    connect(ui.PristrojeBtn, &QPushButton::clicked, this, [this] { editTextList(XrayTextList::Machines); });
    connect(ui.FilmyBtn, &QPushButton::clicked, this, [this] { editTextList(XrayTextList::Films); });
    connect(ui.ClonyBtn, &QPushButton::clicked, this, [this] { editTextList(XrayTextList::Grids); });
    connect(ui.FolieBtn, &QPushButton::clicked, this, [this] { editTextList(XrayTextList::Screens); });

    QPushButton* const captionButtons[] = {ui.Param1Btn, ui.Param2Btn, ui.Param3Btn, ui.OhniskoBtn};
    // The index stands for three things at once: the button, the edit from numberBox and the value
    // of XrayNumberList. All three orders must stay the same.
    for (int i = 0; i < 4; ++i) {
        connect(captionButtons[i], &QPushButton::clicked, this, [this, i] { editNumberList(i); });
        // A value chosen in the drop-down, also by the arrow keys, stands in the edit as a number.
        QComboBox* box = numberBox(i);
        // Index -1 is skipped, so a box that loses its selection is not overwritten by this
        // handler. The trim removes the blanks that pad the list items.
        connect(box, &QComboBox::currentIndexChanged, this, [box](int index) {
            if (index >= 0)
                box->setEditText(box->itemText(index).trimmed());
        });
        // A right click renames the first three buttons, whose captions are stored in config. The
        // fourth, for the focus distance, has no stored caption.
        if (i < 3) {
            captionButtons[i]->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(captionButtons[i], &QWidget::customContextMenuRequested, this,
                    [this, i] { renameParameter(i); });
        }
    }
    // ComboBox6 of the old form held the user ids; here each name carries its id.
}

// Index 0 to 3 follows XrayNumberList, so Edit7 at index 3 holds the focus distance. Other values
// give a null pointer.
QComboBox* TfSkiagraf::numberBox(int index) const {
    QComboBox* const boxes[] = {ui.Edit4, ui.Edit5, ui.Edit6, ui.Edit7};
    return index >= 0 && index < 4 ? boxes[index] : nullptr;
}

// Screens leaves the switch and shares the final return, so the function has a result on every
// path.
QComboBox* TfSkiagraf::textBox(XrayTextList list) const {
    switch (list) {
        case XrayTextList::Machines:
            return ui.ComboBox1;
        case XrayTextList::Films:
            return ui.ComboBox2;
        case XrayTextList::Grids:
            return ui.ComboBox3;
        case XrayTextList::Screens:
            break;
    }
    return ui.ComboBox4;
}

// Takes index 0 to 2; the array has no entry for the focus distance and the index is not checked
// here.
void TfSkiagraf::showParameterCaption(int index, const QString& caption) {
    QPushButton* const buttons[] = {ui.Param1Btn, ui.Param2Btn, ui.Param3Btn};
    buttons[index]->setText(caption);
    buttons[index]->setToolTip(QStringLiteral("Seznam hodnot ") + caption);
}

// When the read fails, the box keeps its old items and its text.
void TfSkiagraf::fillTextList(XrayTextList list) {
    if (const auto items = XrayListItems(session_, list))
        refillXrayBox(textBox(list), *items);
}

// The cast relies on the form's index and the enum sharing one order.
void TfSkiagraf::fillNumberList(int index) {
    if (const auto items = XrayNumberItems(session_, static_cast<XrayNumberList>(index)))
        refillXrayBox(numberBox(index), *items);
}

void TfSkiagraf::fillRegions() {
    if (const auto names = XrayRegionNames(session_))
        refillXrayBox(ui.Edit3, *names);
}

// Loads what both kinds of record need: the proposed number, the captions, the lists and the
// users. It has to run before the fields are filled, because the defaults come from the first list
// items and the user is looked up in ComboBox5. The first failed read ends it with false, and
// FormShow then fills no fields.
bool TfSkiagraf::prepare() {
    const auto last = LastXrayNumber(session_);
    if (!last)
        return false;
    // With 120 as the last number the form proposes 121. Nothing is reserved, so two workstations
    // can propose the same number; the insert settles it. The value is kept so that
    // InsertXrayEntry can tell whether the user changed it.
    ProposedXrayNumber = *last + 1;
    for (int i = 0; i < 3; ++i)
        showParameterCaption(i, XrayParameterCaption(session_, i + 1));

    const auto regions = XrayRegionNames(session_);
    if (!regions)
        return false;
    refillXrayBox(ui.Edit3, *regions);
    for (XrayTextList list :
         {XrayTextList::Machines, XrayTextList::Films, XrayTextList::Grids, XrayTextList::Screens}) {
        const auto items = XrayListItems(session_, list);
        if (!items)
            return false;
        refillXrayBox(textBox(list), *items);
    }
    for (int i = 0; i < 4; ++i) {
        const auto items = XrayNumberItems(session_, static_cast<XrayNumberList>(i));
        if (!items)
            return false;
        refillXrayBox(numberBox(i), *items);
    }
    const auto users = XrayUsers(session_);
    if (!users)
        return false;
    // The id travels as item data, so the saved user does not depend on the position in the list
    // or on two users having different names.
    ui.ComboBox5->clear();
    for (const XrayUser& user : *users)
        ui.ComboBox5->addItem(user.name, user.id);
    return true;
}

void TfSkiagraf::fillEntry(const XrayEntry& e) {
    ui.Edit1->setText(QString::number(e.number));
    ui.Edit9->setText(QString::number(e.count));
    ui.Datum->setText(e.date.toString(kXrayDateFormat));
    ui.Edit2->setText(e.diagnosis);
    ui.Edit3->setEditText(e.region);
    // The finding is converted for the editor here and converted back by RecordForStorage on
    // saving; the two calls belong together.
    ui.Memo->setPlainText(RecordForEditor(e.finding));
    ui.ComboBox1->setEditText(e.machine);
    ui.ComboBox2->setEditText(e.film);
    ui.ComboBox3->setEditText(e.grid);
    ui.ComboBox4->setEditText(e.screen);
    const double numbers[] = {e.kv, e.mas, e.ma, e.focus};
    for (int i = 0; i < 4; ++i)
        numberBox(i)->setEditText(xrayNumberText(numbers[i]));
    ui.Edit8->setText(e.present);
    ui.Edit10->setText(QString::number(e.study));
    // An id that is not among the users gives index -1, and the box then shows nobody selected.
    ui.ComboBox5->setCurrentIndex(ui.ComboBox5->findData(e.performedBy));
}

// Clears the results of an earlier showing first, so a cancelled window cannot hand over an old
// number or text. It then loads the lists and fills the fields, from the session's current owner,
// patient and case for a new record or from the row for a stored one. Visibility and access are
// set last, for both kinds.
void TfSkiagraf::FormShow() {
    SavedNumber.reset();
    TransferText.clear();
    ui.PacientiBtn->setVisible(WithoutCase);
    std::optional<XrayEntry> stored;
    // The record is read here again although run has read it: run just decides whether the window
    // opens, and this copy supplies the values.
    if (!IsNew) {
        const auto read = ReadXrayEntry(session_, DialogId);
        if (read && *read)
            stored = **read;
    }
    if (prepare()) {
        if (IsNew) {
            const tmajitel& o = session_.CurrentOwner;
            const tpacient& p = session_.CurrentPatient;
            OwnerId = o.Id;
            PatientId = p.Id;
            caseId_ = WithoutCase ? 0 : session_.CurrentCase.Id;
            ui.lmajitel->setText(XrayOwnerLine(o.Surname, o.FirstName, o.Street, o.HouseNo, o.Town));
            ui.lpacient->setText(XrayPatientLine(p.Species, p.Breed, p.Name, p.BirthDate));
            ui.Datum->setText(session_.clock.today().toString(kXrayDateFormat));
            ui.Edit1->setText(QString::number(ProposedXrayNumber));
            ui.Edit2->setText(session_.CurrentCase.Name);
            ui.Edit3->setEditText(QString());
            ui.Memo->clear();
            ui.Edit8->setText(o.Surname + u' ' + o.FirstName);
            ui.Edit9->setText(QStringLiteral("1"));
            // A new record starts with the first entry of each text list, so the order of a list
            // decides its default. An empty list leaves the field empty.
            for (QComboBox* box : {ui.ComboBox1, ui.ComboBox2, ui.ComboBox3, ui.ComboBox4})
                box->setEditText(box->count() > 0 ? box->itemText(0) : QString());
            // MatchFixedString compares whole names without regard to case. If no name fits,
            // nobody is selected.
            ui.ComboBox5->setCurrentIndex(
                ui.ComboBox5->findText(session_.CurrentUser.UserName, Qt::MatchFixedString));
            for (int i = 0; i < 4; ++i) {
                QComboBox* box = numberBox(i);
                box->setCurrentIndex(box->count() > 0 ? 0 : -1);
                // The text is set explicitly because choosing an index that is already current
                // sends no signal to trim it. With an empty list the field starts at 0.00.
                box->setEditText(box->count() > 0 ? box->itemText(0).trimmed() : xrayNumberText(0));
            }
            for (QCheckBox* box : {ui.chk0, ui.chk1, ui.chk2})
                box->setChecked(true);
            // A failed read counts as 0 here, so a missing examination number does not stop a new
            // record.
            ui.Edit10->setText(QString::number(CurrentStudyNumber(session_).value_or(0)));
        } else if (stored) {
            OwnerId = stored->ownerId;
            PatientId = stored->patientId;
            caseId_ = stored->caseId;
            // If the lines cannot be read, the labels stay as they were; the ids above are already
            // set, and the fields are filled all the same.
            if (const auto lines = XrayAnimalLines(session_, OwnerId, PatientId)) {
                ui.lmajitel->setText(lines->first);
                ui.lpacient->setText(lines->second);
            }
            fillEntry(*stored);
            for (QCheckBox* box : {ui.chk0, ui.chk1, ui.chk2})
                box->setChecked(false);
        }
    }
    // The transfer choices appear just for a new record whose caller can use the text, such as one
    // opened from the case card.
    ui.GrPrenest->setVisible(IsNew && OfferTransfer);
    ui.OkBtn->setEnabled(!session_.ReadOnlyUser);
    // The case name can be longer than a diagnosis may be, so the text is cut to 30 characters,
    // the limit DgBtnClick applies too.
    ui.Edit2->setText(TruncateText(ui.Edit2->text(), 30));
    ui.Edit1->setFocus();
}

// Returns the saved number, or nullopt when the user cancels, the record is gone or its read
// fails. The result comes from SavedNumber, not from the return value of runModal.
std::optional<qint64> TfSkiagraf::run() {
    if (!IsNew) {
        const auto read = ReadXrayEntry(session_, DialogId);
        if (!read)
            return std::nullopt;
        if (!*read) {
            session_.ui.message(Severity::Warning, tr("Záznam již v databázi neexistuje."));
            return std::nullopt;
        }
    }
    FormShow();
    session_.ui.runModal(*this);
    return SavedNumber;
}

// Collects the fields without checking them; OkBtnClick does that beforehand. Empty number fields
// become 0. The owner and patient come from the stored ids, because the labels hold nothing but
// text.
XrayEntry TfSkiagraf::entryFromForm() const {
    XrayEntry e;
    e.number = ui.Edit1->text().trimmed().toLongLong();
    e.study = ui.Edit10->text().trimmed().toInt();
    e.date = DateFromText(ui.Datum->text());
    e.ownerId = OwnerId;
    e.patientId = PatientId;
    // This matters for an insert, since UpdateXrayEntry does not write the case.
    e.caseId = WithoutCase ? 0 : caseId_;
    e.diagnosis = ui.Edit2->text();
    e.region = TruncateText(ui.Edit3->currentText(), 30);
    e.finding = RecordForStorage(ui.Memo->toPlainText());
    e.count = ui.Edit9->text().trimmed().toInt();
    e.machine = ui.ComboBox1->currentText();
    e.film = ui.ComboBox2->currentText();
    e.grid = ui.ComboBox3->currentText();
    e.kv = ParseFloatLenient(ui.Edit4->currentText());
    e.mas = ParseFloatLenient(ui.Edit5->currentText());
    e.ma = ParseFloatLenient(ui.Edit6->currentText());
    e.focus = ParseFloatLenient(ui.Edit7->currentText());
    e.screen = ui.ComboBox4->currentText();
    e.present = ui.Edit8->text();
    // With nobody selected the item data is invalid and converts to 0.
    e.performedBy = ui.ComboBox5->currentData().toInt();
    return e;
}

// Checks the number and the region, then a taken number, and saves last. Each refusal returns
// before accept, so the window stays open with everything typed, and where one field is to blame
// it gets the focus.
void TfSkiagraf::OkBtnClick() {
    if (session_.ReadOnlyUser)
        return;
    // An empty field converts to 0 and is caught by the same test.
    if (ui.Edit1->text().trimmed().toLongLong() < 1) {
        session_.ui.message(Severity::Warning, tr("Zadejte číslo snímku!"));
        ui.Edit1->setFocus();
        return;
    }
    if (ui.Edit3->currentText().trimmed().isEmpty()) {
        session_.ui.message(Severity::Warning, tr("Zadejte snímkovanou krajinu!"));
        ui.Edit3->setFocus();
        return;
    }
    // The field is cut before the entry is built, so what the user sees matches what is stored.
    ui.Edit3->setEditText(TruncateText(ui.Edit3->currentText(), 30));
    const XrayEntry e = entryFromForm();
    // Asked for new records alone: a stored record normally keeps its number and would find
    // itself. If its number is changed to a taken one, UpdateXrayEntry reports the duplicate
    // through the key.
    if (IsNew && IsXrayNumberUsed(session_, e.number)) {
        ui.Edit1->setFocus();
        return;
    }
    // DialogId is still the number the record had when opened, which the update needs to find the
    // row even if Edit1 now holds another.
    const XraySaveResult saved =
        IsNew ? InsertXrayEntry(session_, e, ProposedXrayNumber) : UpdateXrayEntry(session_, DialogId, e);
    if (saved != XraySaveResult::Saved) {
        if (saved == XraySaveResult::Duplicate)
            ui.Edit1->setFocus();
        return;
    }
    // Both results must be in place before accept closes the window, because run returns
    // SavedNumber as soon as the modal loop ends.
    SavedNumber = e.number;
    // The three boxes are passed in the order of XrayTransferChoice: number, region, finding.
    // Number and examination go as typed, while region and finding come from the entry, so they
    // are the cut and converted texts that were stored.
    TransferText = XrayTransferText({ui.chk0->isChecked(), ui.chk1->isChecked(), ui.chk2->isChecked()},
                                    ui.Edit1->text(), ui.Edit10->text(), e.region, e.finding);
    accept();
}

// Prints what the form shows at this moment, so it works before saving and includes unsaved
// changes. It stores nothing in the X-ray book.
void TfSkiagraf::ZaznamBtnClick() {
    XrayProtocolTexts t;
    t.ownerLine = ui.lmajitel->text();
    t.patientLine = ui.lpacient->text();
    t.number = ui.Edit1->text();
    t.count = ui.Edit9->text();
    t.date = ui.Datum->text();
    t.region = ui.Edit3->currentText();
    t.finding = RecordForStorage(ui.Memo->toPlainText());
    t.machine = ui.ComboBox1->currentText();
    t.film = ui.ComboBox2->currentText();
    t.grid = ui.ComboBox3->currentText();
    QPushButton* const captions[] = {ui.Param1Btn, ui.Param2Btn, ui.Param3Btn};
    for (int i = 0; i < 3; ++i) {
        // Parsing and formatting again evens out typed values, so 70 prints as 70.00 next to
        // values picked from a list.
        t.parameters[i] = xrayNumberText(ParseFloatLenient(numberBox(i)->currentText()));
        t.captions[i] = captions[i]->text();
    }
    t.focus = xrayNumberText(ParseFloatLenient(ui.Edit7->currentText()));
    t.screen = ui.ComboBox4->currentText();
    t.present = ui.Edit8->text();
    t.doctor = ui.ComboBox5->currentText();
    WriteXrayProtocol(session_, t);
}

// Leaves the field alone when nothing was picked or the same name came back. A longer name is cut
// to 30 characters first, and the message then tells the user about it.
void TfSkiagraf::DgBtnClick() {
    TfCisDG list(session_, this);
    list.PickMode = true;
    list.run(ui.Edit2->text());
    if (!list.Picked)
        return;
    const QString name = list.pickedName();
    if (name == ui.Edit2->text())
        return;
    ui.Edit2->setText(TruncateText(name, 30));
    if (name.size() > 30)
        session_.ui.message(Severity::Information, tr("Název je delší než 30 znaků a bude zkrácen!"));
}

// Opens the region list for editing rather than picking, so the finding stays as it is and just
// the drop-down is reloaded.
void TfSkiagraf::KrajinyBtnClick() {
    TfKrajiny list(session_, this);
    list.PickMode = false;
    list.run();
    fillRegions();
}

// Opens the same list for picking and puts the chosen regions on top of the finding. Picking twice
// leaves two such lines.
void TfSkiagraf::KBtnClick() {
    TfKrajiny list(session_, this);
    list.PickMode = true;
    list.run();
    const auto regions = list.pickedRegions();
    if (regions && !regions->isEmpty())
        ui.Memo->setPlainText(FindingWithRegions(ui.Memo->toPlainText(), *regions));
    // Runs even when nothing was picked, since the list may have changed while it was open.
    fillRegions();
}

// The ids and the labels have to change together: saving a new record uses the ids, while the
// protocol prints the labels.
void TfSkiagraf::PacientiBtnClick() {
    const auto pick = context_.windows.open(clients::PatientPicker, context_);
    if (!pick)
        return;
    ui.lmajitel->setText(pick->owner);
    ui.lpacient->setText(pick->animal);
    OwnerId = pick->ownerId;
    PatientId = pick->patientId;
}

void TfSkiagraf::KalendarBtnClick() {
    // An empty text means no date was chosen, and the field keeps its date.
    const QString date = context_.host.dialogs(session_).fKalendar().run();
    if (!date.isEmpty())
        ui.Datum->setText(date);
}

void TfSkiagraf::HelpBtnClick() {
    ShowHelp(session_, kXrayRecordHelp);
}

// The captions are indexed by XrayTextList and must keep its order. QT_TR_NOOP marks them for the
// translation tools, and tr translates the chosen one when the window opens.
void TfSkiagraf::editTextList(XrayTextList list) {
    static const char* const captions[] = {QT_TR_NOOP("Seznam skiagrafických přístrojů"),
                                           QT_TR_NOOP("Seznam RTG filmů"), QT_TR_NOOP("Seznam RTG clon"),
                                           QT_TR_NOOP("Seznam RTG folií")};
    TfCiselnik editor(session_, this);
    editor.setWindowTitle(tr(captions[static_cast<int>(list)]));
    // The table and the list index are set before FormShow, and FormShow comes before the modal
    // run, the same order run follows for this window.
    editor.TableName = XrayListTable(list);
    editor.ListIndex = 0;
    editor.FormShow();
    session_.ui.runModal(editor);
    // Reloaded however the editor was closed; the text already in the field survives.
    fillTextList(list);
}

void TfSkiagraf::editNumberList(int index) {
    QPushButton* const captions[] = {ui.Param1Btn, ui.Param2Btn, ui.Param3Btn};
    TfHodnoty editor(session_, this);
    // Index 3, the focus distance, has no entry in the array of three captions, so the comparison
    // must come before the access.
    editor.setWindowTitle(index < 3 ? tr("Parametry: ") + captions[index]->text()
                                    : tr("Ohniskové vzdálenosti"));
    editor.TableName = XrayListTable(static_cast<XrayNumberList>(index));
    editor.ValueKind = vkNumber;
    editor.FormShow();
    session_.ui.runModal(editor);
    fillNumberList(index);
}

void TfSkiagraf::renameParameter(int index) {
    if (session_.ReadOnlyUser)
        return;
    QPushButton* const captions[] = {ui.Param1Btn, ui.Param2Btn, ui.Param3Btn};
    const QString current = captions[index]->text();
    const auto answer = session_.ui.inputText(tr("Změna názvu parametru"), tr("Zadejte název"), current);
    if (!answer || *answer == current)
        return;
    // The stored caption can be shorter than the answer, as kVpx is cut to kVp, so the button
    // takes the returned text. The button index 0 to 2 becomes parameter 1 to 3. On failure the
    // old caption stays.
    if (const auto stored = RenameXrayParameter(session_, index + 1, *answer))
        showParameterCaption(index, *stored);
}

}  // namespace karmo
