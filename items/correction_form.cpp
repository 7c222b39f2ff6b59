#include "items/correction_form.h"

#include <QEvent>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/routines/vat_rates.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "items/booking_line.h"
#include "items/booking_line_grid.h"

namespace karmo {

TfLineCorrection::TfLineCorrection(Session& session, CorrectedLineKind kind, QWidget* parent)
    : UiFormDialog(parent), session_(session), kind_(kind) {
    setEscapeKey(EscapeKey::Close);
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfLineCorrection::OKClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.Rp, &QCheckBox::clicked, this, &TfLineCorrection::RpClick);
    connect(ui.Odpis, &QCheckBox::clicked, this, &TfLineCorrection::OdpisClick);
    connect(ui.SarzeBtn, &QPushButton::clicked, this, &TfLineCorrection::SarzeBtnClick);
    connect(ui.ChovBtn, &QPushButton::clicked, this, &TfLineCorrection::ChovBtnClick);
    for (QWidget* w :
         {static_cast<QWidget*>(ui.Edit2), static_cast<QWidget*>(ui.Edit3), static_cast<QWidget*>(ui.Edit6),
          static_cast<QWidget*>(ui.Edit4), static_cast<QWidget*>(ui.edit8)})
        w->installEventFilter(this);
    const bool drug = kind == CorrectedLineKind::Drug;
    const bool service = kind == CorrectedLineKind::Service;
    for (QWidget* w : {static_cast<QWidget*>(ui.LabelDavkovani), static_cast<QWidget*>(ui.Edit7),
                       static_cast<QWidget*>(ui.LabelRp), static_cast<QWidget*>(ui.Rp),
                       static_cast<QWidget*>(ui.SarzeBtn)})
        w->setVisible(drug);
    ui.LabelOdpis->setVisible(!service);
    ui.Odpis->setVisible(!service);
    ui.Edit2->setDecimals(service ? 0 : 3);
    retranslate();
}

void TfLineCorrection::retranslate() {
    UiFormDialog::retranslate();
    switch (kind_) {
        case CorrectedLineKind::Drug:
            setWindowTitle(tr("Oprava zaúčtování léku"));
            break;
        case CorrectedLineKind::Material:
            setWindowTitle(tr("Oprava vyúčtování PZT"));
            ui.Label1->setText(tr("Název"));
            ui.Label3->setText(tr("Cena/jedn."));
            break;
        case CorrectedLineKind::Service:
            setWindowTitle(tr("Oprava zaúčtování úkonu"));
            ui.Label1->setText(tr("Název úkonu"));
            ui.Label3->setText(tr("Cena/jedn."));
            break;
    }
}

bool TfLineCorrection::FormShow() {
    Corrected = false;
    const auto line = ReadCorrectedLine(session_, kind_, LineId);
    if (!line)
        return false;
    line_ = *line;
    const bool herd = session_.CurrentPatient.Species == QLatin1String("chov");
    ui.edit8->setEnabled(herd);
    ui.ChovBtn->setEnabled(herd || kind_ == CorrectedLineKind::Service);
    const bool codes = kind_ == CorrectedLineKind::Service && session_.CurrentCase.Kind == QLatin1String("S");
    ui.kod1->setVisible(codes);
    ui.LabelKod->setVisible(codes);
    ui.Odpis->setEnabled(line_.hasCard() && HasRight(session_, RightChangeWriteOff));
    ui.Edit4->setEnabled(session_.CurrentUser.PracticeVatPayer);
    ui.SarzeBtn->setChecked(false);
    SarzeBtnClick();
    showLine();
    // The ticks react as if set by hand: a prescription has no price, and a line from a card is
    // no prescription.
    if (ui.Odpis->isChecked())
        OdpisClick();
    else if (ui.Rp->isChecked())
        RpClick();
    ui.Edit1->setFocus();
    return true;
}

void TfLineCorrection::showLine() {
    ui.Edit1->setText(line_.name);
    ui.kod1->setText(line_.code);
    ui.sarze->setText(line_.batch);
    ui.Edit7->setText(line_.dosage);
    ui.Edit2->setValue(line_.count);
    ui.Edit3->setValue(line_.price);
    ui.Edit6->setValue(line_.total);
    ui.Edit4->setValue(line_.vat);
    ui.edit8->setText(line_.herdAnimal);
    ui.Rp->setChecked(line_.prescribed);
    ui.Odpis->setChecked(line_.writeOff);
}

CorrectedLine TfLineCorrection::edited() const {
    CorrectedLine l = line_;
    l.code = ui.kod1->text();
    l.batch = ui.sarze->text();
    l.dosage = ui.Edit7->text();
    l.count = ui.Edit2->value();
    l.price = ui.Edit3->value();
    l.total = ui.Edit6->value();
    l.vat = ui.Edit4->value();
    l.herdAnimal = ui.edit8->text();
    l.prescribed = kind_ == CorrectedLineKind::Drug && ui.Rp->isChecked();
    l.writeOff = line_.hasCard() && ui.Odpis->isChecked();
    return l;
}

void TfLineCorrection::PocetExit() {
    ui.Edit6->setValue(LineTotal(ui.Edit2->value(), ui.Edit3->value()));
}

void TfLineCorrection::CenaExit() {
    PocetExit();
}

void TfLineCorrection::CelkemExit() {
    BookingLine l;
    l.count = ui.Edit2->value();
    l.price = ui.Edit3->value();
    ApplyTypedTotal(l, ui.Edit6->value());
    ui.Edit3->setValue(l.price);
    ui.Edit6->setValue(l.total);
}

void TfLineCorrection::DPHExit() {
    if (ui.StornoBtn->hasFocus())
        return;
    if (RejectInvalidVatRate(session_, ui.Edit4->value()))
        ui.Edit4->setFocus();
}

void TfLineCorrection::RpClick() {
    if (ui.Rp->isChecked()) {
        ui.Edit3->setValue(0);
        ui.Edit4->setValue(0);
        ui.Odpis->setChecked(false);
    }
    PocetExit();
}

void TfLineCorrection::OdpisClick() {
    if (ui.Odpis->isChecked()) {
        ui.Rp->setChecked(false);
        PocetExit();
    }
}

void TfLineCorrection::SarzeBtnClick() {
    const bool shown = kind_ == CorrectedLineKind::Drug && ui.SarzeBtn->isChecked();
    ui.LabelSarze->setVisible(shown);
    ui.sarze->setVisible(shown);
}

void TfLineCorrection::ChovBtnClick() {
    if (const auto animal = PickHerdAnimal(session_, this))
        ui.edit8->setText(animal->left(20).trimmed());
}

void TfLineCorrection::OKClick() {
    CorrectedLine l = edited();
    RecomputeCorrectedLine(l);
    ui.Edit3->setValue(l.price);
    ui.Edit4->setValue(l.vat);
    ui.Edit6->setValue(l.total);
    if (!ConfirmCorrection(session_, l))
        return;
    // The logbook question comes before anything is written.
    const bool trip =
        HasTripOfLine(session_, l) && session_.ui.ask(tr("Přejete si opravit také záznam v knize jízd?"),
                                                      {Answer::Yes, Answer::No}) == Answer::Yes;
    if (!SaveCorrectedLine(session_, l, trip))
        return;
    Corrected = true;
    accept();
}

bool TfLineCorrection::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == ui.Edit2 || watched == ui.Edit3)
            PocetExit();
        else if (watched == ui.Edit6)
            CelkemExit();
        else if (watched == ui.Edit4)
            DPHExit();
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == ui.edit8 && ui.edit8->isEnabled()) {
        ChovBtnClick();
        return true;
    }
    return UiFormDialog::eventFilter(watched, event);
}

std::optional<items::LineCorrectionResult> OpenLineCorrection(CommandContext& context, CorrectedLineKind kind,
                                                              const items::LineCorrectionRequest& request) {
    if (request.lineId <= 0)
        return std::nullopt;
    TfLineCorrection form(context.session, kind, context.parent);
    form.LineId = request.lineId;
    if (!form.FormShow())
        return std::nullopt;
    ShowCentredModal(context, form);
    return items::LineCorrectionResult{form.Corrected};
}

}  // namespace karmo
