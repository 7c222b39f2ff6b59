/*
 * Runs the form for a request of kind 3 and holds the helpers shared by the forms of both kinds.
 * FormShow loads the request through the base class into `loaded_` and spreads it over the
 * widgets; request() gathers it again for saving, and printValues() gathers the displayed texts
 * for the preview. RequestId must be set before FormShow, and a false result means there is
 * nothing to show. The order of the radio buttons and the numbering of the check boxes decide
 * which values are stored.
 */
#include "lab/state_lab_request_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"
#include "lab/laboratories_list.h"
#include "lab/request_dialog.h"

namespace karmo {

namespace {

// The help page of both forms.
constexpr int kStateLabHelp = 73;
// The note is kept in `jine` as one text of at most 255 characters.
constexpr int kStateLabNoteLength = 255;

}  // namespace

// The index is the button's place in the group, that is, the order in which the constructor added
// it, not a button id.
int StateLabChoiceIndex(const QButtonGroup& group) {
    const QList<QAbstractButton*> buttons = group.buttons();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}

void SetStateLabChoiceIndex(QButtonGroup& group, int index) {
    const QList<QAbstractButton*> buttons = group.buttons();
    // An exclusive group cannot uncheck its last checked button.
    group.setExclusive(false);
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(i == index);
    // Exclusivity has to come back, or the user could check several buttons and
    // StateLabChoiceIndex would report just the first.
    group.setExclusive(true);
}

std::optional<StateLabRequest> OpenStateLabForm(Session& session, StateLabKind kind, int requestId,
                                                QComboBox* labChoice, QList<LabChoice>& labs) {
    // The number is proposed before anything is filled in, for a stored request too, where it goes
    // unused. If that fails, the laboratory choice is left untouched.
    const auto number = ProposeRequestNumber(session);
    if (!number)
        return std::nullopt;
    labs = ReadLabChoices(session, true);
    FillLabChoice(labChoice, labs, 0);
    const auto opened = OpenStateLabRequest(session, kind, requestId, *number);
    // A laboratory removed since leaves none chosen: the save then asks for one.
    if (opened && requestId != 0)
        labChoice->setCurrentIndex(LabChoicePosition(labs, opened->labId));
    return opened;
}

// `labs` must stay in step with the choice box, because LabChoicePosition finds a laboratory's
// position through it. It is therefore read again whenever the maintenance returns true.
void MaintainStateLabChoice(Session& session, QWidget* form, QComboBox* labChoice, QList<LabChoice>& labs) {
    if (MaintainLabChoice(session, form, labChoice, true))
        labs = ReadLabChoices(session, true);
}

void WriteStateLabResult(Session& session, QWidget* form, const QString& dateText) {
    WriteRequestResult(session, form, QDateTime(DateFromText(dateText), NewRequestDateTime(session).time()));
}

void ShowStateLabHelp(Session& session) {
    ShowHelp(session, kStateLabHelp);
}

TfVetLabVys::TfVetLabVys(Session& session, QWidget* parent)
    : StateLabFormDialog(session, StateLabKind::Request, parent),
      payer_(new QButtonGroup(this)),
      billing_(new QButtonGroup(this)) {
    // The adding order fixes the stored index: Plati0 is 0 and Plati1 is 1. The sheet's payer
    // texts follow the same order, as its billing texts follow uctuje0 to uctuje2, so a reordering
    // here would change the meaning of stored rows.
    payer_->addButton(ui.Plati0);
    payer_->addButton(ui.Plati1);
    billing_->addButton(ui.uctuje0);
    billing_->addButton(ui.uctuje1);
    billing_->addButton(ui.uctuje2);
    connect(ui.Memo3, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = ui.Memo3->toPlainText();
        if (text.size() > kStateLabNoteLength) {
            // setPlainText would emit textChanged again and re-enter this handler; the blocker
            // holds the signal back for the replacement.
            const QSignalBlocker block(ui.Memo3);
            ui.Memo3->setPlainText(text.left(kStateLabNoteLength));
            // Replacing the text puts the cursor at the start, so it is moved to the end, where
            // typing usually goes on.
            ui.Memo3->moveCursor(QTextCursor::End);
        }
    });

    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfVetLabVys::UlozitBtnClick);
    connect(ui.CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfVetLabVys::TiskBtnClick);
    connect(ui.VysledekBtn, &QPushButton::clicked, this, &TfVetLabVys::VysledekBtnClick);
    connect(ui.LabyBtn, &QToolButton::clicked, this, &TfVetLabVys::LabyBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfVetLabVys::HelpBtnClick);

    FitRequestFormToScreen(this);
}

bool TfVetLabVys::FormShow() {
    if (!openRequest())
        return false;
    const StateLabRequest& r = loaded_;
    SetStateLabChoiceIndex(*payer_, r.plati);
    ui.Memo1->setPlainText(r.text);
    ui.Memo2->setPlainText(r.anamnesa);
    // The widget names mislead: the column `jine` is shown in Memo3, and the field `ui.jine` below
    // shows the column `material`. request() and printValues() follow the same crossing. A stored
    // note above the limit is cut on loading, as the handler is already connected.
    ui.Memo3->setPlainText(r.jine);
    ui.cena->setValue(r.cena);
    SetStateLabChoiceIndex(*billing_, r.zpplatby);
    ui.jine->setText(r.material);
    ui.misto->setText(r.misto);
    ui.datum->setText(r.datum.toString(QStringLiteral("dd.MM.yyyy")));
    // Bit i belongs to the check box named V and i + 1: a mask of 5 checks V1 and V3. A box that
    // is not found is skipped.
    for (int i = 0; i < StateLabExaminations().size(); ++i)
        if (auto* box = findChild<QCheckBox*>(QStringLiteral("V%1").arg(i + 1)))
            box->setChecked((r.masks[0] >> i) & 1);
    ui.ComboBox1->setFocus();
    return true;
}

// The reverse of the loop in FormShow: V1 and V4 checked give 1 + 8 = 9. Bits beyond the list of
// examinations are not carried over from the loaded mask.
int TfVetLabVys::testMask() const {
    int mask = 0;
    for (int i = 0; i < StateLabExaminations().size(); ++i)
        if (const auto* box = findChild<QCheckBox*>(QStringLiteral("V%1").arg(i + 1)); box && box->isChecked())
            mask |= 1 << i;
    return mask;
}

// Starts from the loaded copy so that fields without a widget, such as `duvod` or the other three
// masks, keep their values. No laboratory chosen gives 0, which is why saveRequest checks the
// choice before it calls this.
StateLabRequest TfVetLabVys::request() const {
    StateLabRequest r = loaded_;
    r.id = RequestId;
    r.number = ui.cislo->text().toInt();
    r.labId = ChosenLabId(ui.ComboBox1).value_or(0);
    r.plati = StateLabChoiceIndex(*payer_);
    r.text = ui.Memo1->toPlainText();
    r.anamnesa = ui.Memo2->toPlainText();
    r.jine = ui.Memo3->toPlainText();
    r.masks[0] = testMask();
    r.material = ui.jine->text();
    r.cena = ui.cena->value();
    r.zpplatby = StateLabChoiceIndex(*billing_);
    r.misto = ui.misto->text();
    r.datum = DateFromText(ui.datum->text());
    return r;
}

// Number, cost and date are taken as the texts on the form, without parsing them, so the preview
// shows what the user sees. The cost therefore bypasses StateLabCostText, which formats the print
// of a stored request.
StateLabRequestPrintValues TfVetLabVys::printValues() const {
    StateLabRequestPrintValues v;
    v.labId = ChosenLabId(ui.ComboBox1).value_or(0);
    v.number = ui.cislo->text();
    v.paidBy = StateLabChoiceIndex(*payer_);
    v.samples = ui.Memo1->toPlainText();
    v.anamnesis = ui.Memo2->toPlainText();
    v.note = ui.Memo3->toPlainText();
    v.cost = ui.cena->text();
    v.paymentWay = StateLabChoiceIndex(*billing_);
    v.place = ui.misto->text();
    v.other = ui.jine->text();
    v.date = ui.datum->text();
    v.testMask = testMask();
    return v;
}

// Nothing is saved or checked first. The values are a snapshot of the form, while the laboratory's
// address and the herd are read from the database when the sheet is built.
void TfVetLabVys::TiskBtnClick() {
    StateLabRequestPrint print(session_, printValues());
    PreviewReport(session_, print);
}

}  // namespace karmo
