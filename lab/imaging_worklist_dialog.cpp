/*
 * Turns the order form into a worklist entry and offers upkeep of the worklist file itself.
 * FormShow must run before the form is shown, as it fills in the performers, a proposed study
 * number and the current time; the buttons then work on the fields. The file's path is not kept in
 * the dialog but looked up when a button needs it, so a file picked with OpenBtn takes effect at
 * the next click.
 */
#include "lab/imaging_worklist_dialog.h"

#include <QFileInfo>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/formatted_message_dialog.h"
#include "core/routines/routines.h"
#include "core/settings/ini_file.h"
#include "lab/imaging_worklist.h"
#include "lab/request_dialog.h"
#include "lab/worklist_order.h"

namespace karmo {

namespace {

constexpr int kWorklistHelp = 300;
constexpr int kWorklistListingFontSize = 8;
constexpr int kWorklistListingWidth = 690;

}  // namespace

TfAgfa::TfAgfa(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setEnterKey(EnterKey::Ignored);
    SetUpRequestNumber(ui.cislo, 7);
    SetUpRequestDate(session_, ui.Datum, ui.SpinButton1Up, ui.SpinButton1Down);
    SetUpRequestTime(session_, ui.cas);
    connect(ui.WorkAddBtn, &QPushButton::clicked, this, &TfAgfa::WorkAddBtnClick);
    connect(ui.WorkListBtn, &QPushButton::clicked, this, &TfAgfa::WorkListBtnClick);
    connect(ui.WorkDelBtn, &QPushButton::clicked, this, &TfAgfa::WorkDelBtnClick);
    connect(ui.OpenBtn, &QPushButton::clicked, this, &TfAgfa::OpenBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfAgfa::HelpBtnClick);
}

bool TfAgfa::FormShow() {
    const tmajitel& o = session_.CurrentOwner;
    const tpacient& p = session_.CurrentPatient;
    ui.Lmajitel->setText(o.Surname + u' ' + o.FirstName);
    ui.Lpacient->setText(p.Species + u' ' + p.Breed + u' ' + p.Sex + u' ' + p.Colour + u' ' + p.BirthDate);
    const auto performers = ReadWorklistPerformers(session_);
    if (!performers)
        return false;
    ui.ComboBox5->clear();
    ui.ComboBox5->addItems(*performers);
    // A user who is not among the performers gives index -1, which leaves the box with nothing
    // selected.
    ui.ComboBox5->setCurrentIndex(int(performers->indexOf(session_.CurrentUser.UserName)));
    const auto number = ProposeStudyNumber(session_);
    if (!number)
        return false;
    ui.cislo->setText(QString::number(*number));
    ShowRequestNow(session_, ui.Datum, ui.cas);
    ui.ComboBox5->setFocus();
    return true;
}

void TfAgfa::WorkAddBtnClick() {
    // The time is checked before anything is sent, and the focus goes back to it so that it can be
    // corrected.
    if (!ValidateTimeText(session_.ui, MaskedEditText(ui.cas))) {
        ui.cas->setFocus();
        return;
    }
    const WorklistSend sent =
        SendWorklistOrder(session_, ui.ComboBox5->currentText(), ui.cislo->text().toInt(),
                          MaskedEditText(ui.Datum), MaskedEditText(ui.cas).trimmed());
    // Any other outcome keeps the form open, so the order can be corrected or tried again.
    if (sent != WorklistSend::Sent)
        return;
    session_.ui.message(Severity::Information, tr("Žádanka byla odeslána."));
    accept();
}

void TfAgfa::WorkListBtnClick() {
    // An empty or non-numeric field converts to 0 and is refused like a typed 0.
    if (ui.cislo->text().toInt() == 0) {
        session_.ui.message(Severity::Warning, tr("Zadejte číslo vyšetření!"));
        ui.cislo->setFocus();
        return;
    }
    QString error;
    const auto listing = WorklistListing(WorklistPath(session_.paths), &error);
    if (!listing) {
        session_.ui.message(Severity::Error, error);
        return;
    }
    ShowFormMessage(session_.ui, tr("Seznam worklistu"), *listing, kWorklistListingFontSize,
                    kWorklistListingWidth);
}

void TfAgfa::WorkDelBtnClick() {
    if (session_.ui.ask(tr("Chcete opravdu smazat worklist?"), {Answer::Yes, Answer::No},
                        Severity::Information) != Answer::Yes)
        return;
    // Reached only after an explicit Yes, since emptying drops the entries of all patients, not
    // just the current one's; success shows no message.
    const WorklistResult emptied = EmptyWorklist(WorklistPath(session_.paths));
    if (emptied.outcome != WorklistOutcome::Written)
        session_.ui.message(Severity::Error, emptied.error);
}

void TfAgfa::OpenBtnClick() {
    const QString current = WorklistPath(session_.paths);
    // The configured file may not exist yet, in which case the picker starts in the temporary
    // folder.
    const QString start =
        QFileInfo::exists(current) ? QFileInfo(current).absolutePath() : session_.paths.tempFolder();
    const auto picked = session_.ui.openFileName(windowTitle(), start, QString(),
                                                 tr("XML soubory (*.xml);;Všechny soubory (*)"));
    // Cancelling, or naming a file that is not there, leaves the setting as it was.
    if (!picked || !QFileInfo::exists(*picked))
        return;
    IniFile ini(session_.paths.iniFile());
    // Written only into an ini file that already exists, matching WorklistPath, which reads the
    // setting only then.
    if (ini.exists())
        ini.writeString(QStringLiteral("settings"), QStringLiteral("AgfaFile"), *picked);
}

void TfAgfa::HelpBtnClick() {
    ShowHelp(session_, kWorklistHelp);
    ui.ComboBox5->setFocus();
}

}  // namespace karmo
