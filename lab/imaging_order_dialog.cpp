/*
 * Enters and sends one imaging order, or shows one that was sent before. RequestId and CaseIdent
 * have to be set before FormShow(), which fills in proposed values when the id is 0 and otherwise
 * disables the number, the folder choice and saving. Saving collects the fields, checks them and
 * hands the order to SendImagingOrder(); only a sent order sets SavedId and closes the dialog as
 * accepted.
 */
#include "lab/imaging_order_dialog.h"

#include <QFileInfo>
#include <QRegularExpressionValidator>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/routines/routines.h"
#include "lab/request_dialog.h"
#include "lab/requests.h"

namespace karmo {

namespace {

constexpr int kImagingOrderHelp = 169;

}  // namespace

TfJivex::TfJivex(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setEnterKey(EnterKey::Ignored);
    SetUpRequestNumber(ui.cislo);
    ui.prefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]?")), ui.prefix));
    ui.cmbTyp->addItems(ImagingTypeNames());
    ui.cmbSex->addItems({QStringLiteral("M"), QStringLiteral("F"), QStringLiteral("O")});
    SetUpRequestDate(session_, ui.Datum, ui.SpinButton1Up, ui.SpinButton1Down);
    SetUpRequestTime(session_, ui.cas);
    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfJivex::UlozitBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.OpenBtn, &QToolButton::clicked, this, &TfJivex::OpenBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfJivex::HelpBtnClick);
}

// Empties SavedId first, so a dialog that ends without sending leaves it empty. Gives false when
// no number can be proposed or the stored order cannot be read.
bool TfJivex::FormShow() {
    SavedId.reset();
    ui.Lpripadident->setText(CaseIdent);
    ui.cmbTyp->setCurrentIndex(-1);
    ui.cmbSex->setCurrentIndex(-1);
    if (RequestId == 0) {
        const JivexSettings settings = ReadJivexSettings(session_.paths);
        ui.prefix->setText(settings.prefix.left(1));
        ui.soubor->setText(settings.folder);
        const auto number = ProposeRequestNumber(session_);
        if (!number)
            return false;
        ui.cislo->setText(QString::number(*number));
        ShowRequestNow(session_, ui.Datum, ui.cas);
        ui.popis->clear();
    } else {
        ui.prefix->setEnabled(false);
        ui.cislo->setEnabled(false);
        ui.OpenBtn->setEnabled(false);
        ui.UlozitBtn->setEnabled(false);
        ui.soubor->setText(tr("Žádanka již byla odeslána. Nelze jí změnit."));
        const auto stored = ReadImagingOrder(session_, RequestId);
        if (!stored)
            return false;
        // The result is nested: an empty outer level has already ended the method, an empty inner
        // one means there is no order to show. The form then still opens, locked and with those
        // fields unfilled.
        if (stored->has_value()) {
            const StoredImagingOrder& o = **stored;
            ui.prefix->setText(o.prefix);
            ui.cislo->setText(QString::number(o.number));
            ui.Datum->setText(o.at.date().toString(QStringLiteral("dd.MM.yyyy")));
            ui.cas->setText(o.at.time().toString(QStringLiteral("hh:mm")));
            // A stored type without an entry in the list, negative or equal to count() for
            // instance, shows no selection.
            ui.cmbTyp->setCurrentIndex(o.type >= 0 && o.type < ui.cmbTyp->count() ? o.type : -1);
            ui.popis->setText(o.description);
        }
    }
    ui.cmbTyp->setFocus();
    return true;
}

// Takes the fields as they are: no type gives -1, no sex an empty text, and a number that cannot
// be read becomes 0. Judging them is left to UlozitBtnClick().
ImagingOrderInput TfJivex::order() const {
    ImagingOrderInput o;
    o.prefix = ui.prefix->text();
    o.number = ui.cislo->text().toInt();
    o.type = ui.cmbTyp->currentIndex();
    o.description = ui.popis->text();
    o.at = QDateTime(DateFromText(MaskedEditText(ui.Datum)), TimeFromText(MaskedEditText(ui.cas)));
    o.sex = ui.cmbSex->currentIndex() < 0 ? QString() : ui.cmbSex->currentText();
    o.folder = ui.soubor->text();
    o.caseIdent = ui.Lpripadident->text();
    return o;
}

void TfJivex::UlozitBtnClick() {
    if (RequestId != 0)
        return;
    const ImagingOrderInput o = order();
    // The checks stop at the first refusal, so the user gets one message and the focus lands where
    // the correction is made; for the folder that is the button that picks it. Date and time
    // follow as separate checks on their text.
    if (const auto refused = CheckImagingOrder(o)) {
        session_.ui.message(Severity::Warning, refused->message);
        switch (refused->field) {
            case ImagingOrderField::Prefix:
                ui.prefix->setFocus();
                break;
            case ImagingOrderField::Number:
                ui.cislo->setFocus();
                break;
            case ImagingOrderField::Sex:
                ui.cmbSex->setFocus();
                break;
            case ImagingOrderField::Description:
                ui.popis->setFocus();
                break;
            case ImagingOrderField::Folder:
                ui.OpenBtn->setFocus();
                break;
        }
        return;
    }
    if (!ValidateDateText(session_.ui, MaskedEditText(ui.Datum))) {
        ui.Datum->setFocus();
        return;
    }
    if (!ValidateTimeText(session_.ui, MaskedEditText(ui.cas))) {
        ui.cas->setFocus();
        return;
    }
    const ImagingOrderResult sent = SendImagingOrder(session_, o);
    switch (sent.outcome) {
        case ImagingOrderOutcome::Sent:
            SavedId = sent.requestId;
            accept();
            return;
        case ImagingOrderOutcome::NumberUsed:
            session_.ui.message(Severity::Warning, ImagingNumberUsedText());
            ui.cislo->setFocus();
            return;
        // The dialog stays open with what was typed, so the user can try again; no message is
        // added here.
        case ImagingOrderOutcome::FileFailed:
        case ImagingOrderOutcome::Failed:
            return;
    }
}

// Picks a folder by way of a file in it: choosing /data/in/a.txt gives /data/in. The folder is
// saved at once, not with the order, so cancelling the dialog does not undo it.
void TfJivex::OpenBtnClick() {
    const QString current = ui.soubor->text();
    const QString start = !current.isEmpty() && QFileInfo(current).isDir() ? current : session_.paths.home();
    const auto picked = session_.ui.openFileName(windowTitle(), start, QString(), tr("Všechny soubory (*)"));
    if (!picked)
        return;
    const QString folder = QFileInfo(*picked).absolutePath();
    if (!QFileInfo(folder).isDir())
        return;
    ui.soubor->setText(folder);
    SaveJivexFolder(session_.paths, folder);
}

void TfJivex::HelpBtnClick() {
    ShowHelp(session_, kImagingOrderHelp);
    ui.cmbTyp->setFocus();
}

}  // namespace karmo
