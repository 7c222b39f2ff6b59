/*
 * Runs the form on which tests are ticked and the laboratory, number, date and time of an order
 * are set, then saved or printed. FormShow has to come first: it fills in proposals for a new
 * order and, when RequestId is set, replaces them with the stored one. The ticks live only in the
 * check boxes, and save and print each collect them afresh through tickedMasks. A save leaves the
 * form open and turns it to the saved order, so the next save updates that row.
 */
#include "lab/lab_order_dialog.h"

#include <QCheckBox>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"
#include "lab/lab_order_report.h"
#include "lab/laboratories_list.h"
#include "lab/request_dialog.h"

namespace karmo {

namespace {

constexpr int kLabOrderHelp = 72;

}  // namespace

// Of the buttons connected here only StornoBtn closes the form, through reject(). OKBtnClick does
// not call accept(), so a caller learns of a save from SavedId and not from the dialog's result.
TfLaborator::TfLaborator(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setEnterKey(EnterKey::Ignored);
    SetUpRequestNumber(ui.cislo);
    SetUpRequestDate(session_, ui.datum, ui.SpinButton1Up, ui.SpinButton1Down);
    SetUpRequestTime(session_, ui.cas);

    connect(ui.OkBtn, &QPushButton::clicked, this, &TfLaborator::OKBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfLaborator::TiskBtnClick);
    connect(ui.LabyBtn, &QToolButton::clicked, this, &TfLaborator::LabyBtnClick);
    connect(ui.VysledekBtn, &QPushButton::clicked, this, &TfLaborator::VysledekBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfLaborator::HelpBtnClick);

    FitRequestFormToScreen(this);
}

bool TfLaborator::FormShow() {
    SavedId.reset();
    // Ticked at every show, so a save adds the result template unless the user clears the box.
    ui.SabChk->setChecked(true);
    const auto number = ProposeRequestNumber(session_);
    if (!number)
        return false;
    labs_ = ReadLabChoices(session_, true);
    FillLabChoice(ui.ComboBox1, labs_, 0);
    ui.L_Majitel->setText(LabOrderOwnerLine(session_.CurrentOwner));
    ui.L_Pacient->setText(LabOrderPatientLine(session_.CurrentPatient));
    const QDateTime at = NewRequestDateTime(session_);
    ui.cislo->setText(QString::number(*number));
    ui.datum->setText(at.toString(QStringLiteral("dd.MM.yyyy")));
    ui.cas->setText(at.toString(QStringLiteral("hh:mm")));
    setBoxes({0, 0, 0, 0, 0, 0});
    // Replaces the proposals filled in above. ReadLabOrder has already reported a failed
    // statement, so only the missing order needs a message here.
    if (RequestId != 0) {
        const auto stored = ReadLabOrder(session_, RequestId);
        if (!stored)
            return false;
        if (!stored->has_value()) {
            session_.ui.message(Severity::Error, RecordGoneText());
            return false;
        }
        const LabOrder& o = **stored;
        // A laboratory removed since leaves none chosen: the save then asks for one.
        ui.ComboBox1->setCurrentIndex(LabChoicePosition(labs_, o.labId));
        ui.cislo->setText(QString::number(o.number));
        ui.datum->setText(o.at.toString(QStringLiteral("dd.MM.yyyy")));
        ui.cas->setText(o.at.toString(QStringLiteral("hh:mm")));
        setBoxes(o.masks);
    }
    ui.ComboBox1->setFocus();
    return true;
}

// A test whose box is not found counts as not ticked, without any message, so the object names on
// the form must match boxName().
LabOrderMasks TfLaborator::tickedMasks() const {
    QSet<QString> ticked;
    for (const LabOrderTest& test : LabOrderTests())
        if (const auto* box = findChild<QCheckBox*>(test.boxName()); box && box->isChecked())
            ticked.insert(test.boxName());
    return LabOrderMasksOf(ticked);
}

// Sets the unticked boxes as well as the ticked ones, so six zero masks clear the whole sheet.
void TfLaborator::setBoxes(const LabOrderMasks& masks) {
    for (const LabOrderTest& test : LabOrderTests())
        if (auto* box = findChild<QCheckBox*>(test.boxName()))
            box->setChecked(LabOrderTestSet(test, masks));
}

// Seconds are dropped. An unreadable time becomes a null QTime, which Qt turns into midnight when
// the date is valid.
QDateTime TfLaborator::chosenAt() const {
    const QTime time = TimeFromText(ui.cas->text());
    return QDateTime(DateFromText(ui.datum->text()), time.isValid() ? QTime(time.hour(), time.minute()) : QTime());
}

void TfLaborator::OKBtnClick() {
    // The first refused check ends the save, so the user gets one complaint at a time, the
    // laboratory first. Dereferencing ChosenLabId below relies on that first check.
    if (!CheckRequestLab(session_, ui.ComboBox1, tr("Vyberte laboratoř!")) ||
        !CheckRequestDate(session_, ui.datum) || !CheckRequestTime(session_, ui.cas))
        return;
    LabOrder order;
    order.id = RequestId;
    order.number = ui.cislo->text().toInt();
    order.labId = *ChosenLabId(ui.ComboBox1);
    order.at = chosenAt();
    order.masks = tickedMasks();
    const RequestSaveResult saved = SaveLabOrder(session_, order, ui.SabChk->isChecked());
    // After a refused save RequestId is unchanged, so another try repeats the same insert or
    // update.
    if (!RequestSaved(session_, saved, ui.cislo))
        return;
    // From now on the form edits the order it saved.
    RequestId = saved.id;
    SavedId = saved.id;
    session_.ui.message(Severity::Information, tr("Záznam byl úspěšně uložen."));
}

// Prints what the form shows, saved or not. The laboratory must be chosen because the print takes
// its id.
void TfLaborator::TiskBtnClick() {
    const auto lab = ChosenLabId(ui.ComboBox1);
    if (!lab) {
        session_.ui.message(Severity::Error, tr("Vyberte nejdříve laboratoř!"));
        ui.ComboBox1->setFocus();
        return;
    }
    LabOrderSheetPrint print(session_, {ui.cislo->text(), ui.datum->text(), *lab, tickedMasks(), ui.ChkRazitko->isChecked()});
    PreviewReport(session_, print);
}

void TfLaborator::LabyBtnClick() {
    // Keeps labs_ in step with the maintained list, since LabChoicePosition looks laboratories up
    // in it.
    if (MaintainLabChoice(session_, this, ui.ComboBox1, true))
        labs_ = ReadLabChoices(session_, true);
}

void TfLaborator::VysledekBtnClick() {
    // Passes the date and time now on the form, not those of the saved order.
    WriteRequestResult(session_, this, chosenAt());
}

void TfLaborator::HelpBtnClick() {
    ShowHelp(session_, kLabOrderHelp);
}

}  // namespace karmo
