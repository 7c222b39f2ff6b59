/*
 * Runs the dialog in which one owner card absorbs another: the kept owner comes from the session's
 * current owner, the absorbed one from the picker callback. Both ids live in the labels OldID and
 * NewID, and ZmenaClick reads them back from there for MergeOwners. A successful merge clears only
 * the picked side, so a further owner can be merged into the same kept card before closing.
 * RunOwnerMerge returns whether a merge of that opening succeeded.
 */
#include "clients/owner_merge_dialog.h"

#include <QPushButton>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"

namespace karmo {

namespace {

const QString kOwnerMergeCrLf = QStringLiteral("\r\n");

}  // namespace

std::optional<clients::PickedOwner> PickOwnerFromList(CommandContext& context) {
    return context.windows.open(clients::OwnerRegister, context);
}

// ---- TfSlouceniM -----------------------------------------------------------------------------

TfSlouceniM::TfSlouceniM(Session& session, QWidget* parent, OwnerPicker pickOwner)
    : UiFormDialog(parent), session_(session), pickOwner_(std::move(pickOwner)) {
    connect(ui.NewMajitelBtn, &QPushButton::clicked, this, &TfSlouceniM::NewMajitelBtnClick);
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfSlouceniM::ZmenaClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfSlouceniM::HelpBtnClick);
    FormShow();
}

void TfSlouceniM::FormShow() {
    merged_ = false;
    ui.OldMajitel->setText(OwnerAddressLine(session_.CurrentOwner));
    ui.OldID->setText(QString::number(session_.CurrentOwner.Id));
    ui.NewMajitel->clear();
    ui.NewID->clear();
    ui.NewMajitelBtn->setFocus();
}

void TfSlouceniM::NewMajitelBtnClick() {
    const auto picked = pickOwner_ ? pickOwner_() : std::nullopt;
    if (!picked)
        return;
    ui.NewID->setText(QString::number(picked->ownerId));
    ui.NewMajitel->setText(picked->text);
}

void TfSlouceniM::ZmenaClick() {
    const QString pickMessage = tr("Vyberte nového majitele!");
    const int mergedId = ui.NewID->text().toInt();
    // The question is put only for a usable pair. An empty NewID converts to 0 and skips it, and
    // so does picking the kept card itself, say 12 for 12; both still go on to MergeOwners, whose
    // result selects the refusal message.
    if (mergedId > 0 && mergedId != ui.OldID->text().toInt() &&
        session_.ui.ask(tr("Opravdu chcete převést kartu slučovaného majitele") + kOwnerMergeCrLf +
                            tr("a všechny na ni odkazující záznamy na kartu zachovaného majitele?") +
                            kOwnerMergeCrLf + tr("Tato změna je nevratná!"),
                        {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    session_.ui.setBusy(true);
    const MergeResult result = MergeOwners(session_, ui.OldID->text().toInt(), mergedId);
    session_.ui.setBusy(false);
    if (result != MergeResult::Merged) {
        ReportMergeRefusal(session_, result, pickMessage);
        if (result == MergeResult::NothingPicked || result == MergeResult::SameCard)
            ui.NewMajitelBtn->setFocus();
        return;
    }
    ui.NewMajitel->clear();
    ui.NewID->clear();
    // A later refused merge does not reset this, so the caller still learns of an earlier success;
    // only FormShow sets it back to false.
    merged_ = true;
    session_.ui.message(Severity::Information, tr("Sloučení vybraných karet majitelů bylo provedeno."));
    ui.StornoBtn->setFocus();
}

void TfSlouceniM::HelpBtnClick() {
    ShowHelp(session_, 96);
}

bool RunOwnerMerge(CommandContext& context) {
    TfSlouceniM form(context.session, context.parent,
                     OwnerPicker([&context] { return PickOwnerFromList(context); }));
    ShowCentredModal(context, form);
    return form.Merged();
}

}  // namespace karmo
