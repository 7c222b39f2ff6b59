#include "lab/lab_order_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QRegularExpressionValidator>
#include <QScreen>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"
#include "lab/lab_order_report.h"
#include "lab/laboratories_list.h"
#include "lab/result_dialog.h"

namespace karmo {

namespace {

constexpr int kLabOrderHelp = 72;

}  // namespace

TfLaborator::TfLaborator(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setEnterKey(EnterKey::Ignored);
    ui.cislo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), ui.cislo));
    ConfigureDateEdit(ui.datum);
    AttachDateSteps(ui.datum, ui.SpinButton1Up, ui.SpinButton1Down, session_.clock);
    AttachExitValidation(ui.datum, session_.ui, ValidateDateText);
    ConfigureTimeEdit(ui.cas, false);
    AttachExitValidation(ui.cas, session_.ui, ValidateTimeText);

    connect(ui.OkBtn, &QPushButton::clicked, this, &TfLaborator::OKBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfLaborator::TiskBtnClick);
    connect(ui.LabyBtn, &QToolButton::clicked, this, &TfLaborator::LabyBtnClick);
    connect(ui.VysledekBtn, &QPushButton::clicked, this, &TfLaborator::VysledekBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfLaborator::HelpBtnClick);

    // A form taller or wider than the screen is cut to it; the sheet scrolls.
    if (const QScreen* screen = this->screen()) {
        const QSize available = screen->availableSize();
        resize(std::min(sizeHint().width(), available.width()), std::min(sizeHint().height(), available.height()));
    }
}

bool TfLaborator::FormShow() {
    SavedId.reset();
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

LabOrderMasks TfLaborator::tickedMasks() const {
    QSet<QString> ticked;
    for (const LabOrderTest& test : LabOrderTests())
        if (const auto* box = findChild<QCheckBox*>(test.boxName()); box && box->isChecked())
            ticked.insert(test.boxName());
    return LabOrderMasksOf(ticked);
}

void TfLaborator::setBoxes(const LabOrderMasks& masks) {
    for (const LabOrderTest& test : LabOrderTests())
        if (auto* box = findChild<QCheckBox*>(test.boxName()))
            box->setChecked(LabOrderTestSet(test, masks));
}

QDateTime TfLaborator::chosenAt() const {
    const QTime time = TimeFromText(ui.cas->text());
    return QDateTime(DateFromText(ui.datum->text()), time.isValid() ? QTime(time.hour(), time.minute()) : QTime());
}

void TfLaborator::OKBtnClick() {
    const auto lab = ChosenLabId(ui.ComboBox1);
    if (!lab) {
        session_.ui.message(Severity::Error, tr("Vyberte laboratoř!"));
        ui.ComboBox1->setFocus();
        return;
    }
    if (!DateFromText(ui.datum->text()).isValid()) {
        ValidateDateText(session_.ui, MaskedEditText(ui.datum));
        ui.datum->setFocus();
        return;
    }
    if (!TimeFromText(ui.cas->text()).isValid()) {
        ValidateTimeText(session_.ui, MaskedEditText(ui.cas));
        ui.cas->setFocus();
        return;
    }
    LabOrder order;
    order.id = RequestId;
    order.number = ui.cislo->text().toInt();
    order.labId = *lab;
    order.at = chosenAt();
    order.masks = tickedMasks();
    const RequestSaveResult saved = SaveLabOrder(session_, order, ui.SabChk->isChecked());
    switch (saved.outcome) {
        case RequestSave::Saved:
            // From now on the form edits the order it saved.
            RequestId = saved.id;
            SavedId = saved.id;
            session_.ui.message(Severity::Information, tr("Záznam byl úspěšně uložen."));
            return;
        case RequestSave::NumberUsed:
            session_.ui.message(Severity::Error, RequestNumberUsedText());
            ui.cislo->setFocus();
            return;
        case RequestSave::Missing:
            session_.ui.message(Severity::Error, RecordGoneText());
            return;
        case RequestSave::Failed:
            return;
    }
}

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
    if (MaintainLabChoice(session_, this, ui.ComboBox1, true))
        labs_ = ReadLabChoices(session_, true);
}

void TfLaborator::VysledekBtnClick() {
    TfVysledek result(session_, this);
    result.IsNew = true;
    result.ProposedAt = chosenAt();
    result.run();
}

void TfLaborator::HelpBtnClick() {
    ShowHelp(session_, kLabOrderHelp);
}

}  // namespace karmo
