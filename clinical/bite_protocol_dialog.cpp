/*
 * Edits the protocol of an animal that injured a person and passes it on to saving or printing.
 * `run` sets which protocol is meant, `FormShow` fills the entries, and then the modal loop takes
 * over. The texts in the entries are the working copy: `values` collects them afresh for a save or
 * a print. An event filter on the date entries checks a typed date when the focus leaves it and
 * fills in the dates that depend on it. `IsNew` and `DialogId` decide between insert and update,
 * and a successful `save` changes them.
 */
#include "clinical/bite_protocol_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

#include "clients/windows.h"
#include "clinical/bite_protocol_report.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/plugin/commands.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

constexpr int kBiteProtocolHelp = 9;

}  // namespace

TfProtokol::TfProtokol(CommandContext& context, QWidget* parent)
    : UiFormDialog(parent), context_(context), session_(context.session) {
    setEnterKey(EnterKey::Ignored);
    // Walks the enum by its numbers, as `values` and `setValues` do too. The enumerators must
    // therefore stay without gaps, with InjuredPerson first and SectionCDate last; one added after
    // SectionCDate would be left out of the limits, the loading and the saving.
    for (int f = int(BiteProtocolField::InjuredPerson); f <= int(BiteProtocolField::SectionCDate); ++f)
        entry(BiteProtocolField(f))->setMaxLength(BiteProtocolFieldWidth(BiteProtocolField(f)));
    // The number ties an entry to its step buttons in the form: 3 joins Datum1 to SpinButton3Up
    // and SpinButton3Down. The names are put together at run time, so renaming a button gives no
    // compile error, only a null pointer from findChild.
    const std::pair<QLineEdit*, int> dates[] = {{ui.Poranen, 1},  {ui.Prohlidka2, 2}, {ui.Datum1, 3},
                                                {ui.Ockovano, 4}, {ui.Datum2, 5},     {ui.UzaveraK, 6},
                                                {ui.Datum3, 7}};
    for (const auto& [edit, n] : dates) {
        AttachDateSteps(edit, findChild<QAbstractButton*>(QStringLiteral("SpinButton%1Up").arg(n)),
                        findChild<QAbstractButton*>(QStringLiteral("SpinButton%1Down").arg(n)),
                        session_.clock);
        // `eventFilter` counts on date entries alone being watched: a line edit other than Poranen
        // and Datum1 is checked there as a plain date.
        edit->installEventFilter(this);
    }
    // Either the sections chosen one by one, or all three each on its own page.
    for (QCheckBox* box : {ui.ChkA, ui.ChkB, ui.ChkC})
        connect(box, &QCheckBox::toggled, this, [this](bool on) {
            // Unticking fires toggled(false) on ChkZvlast, whose handler returns at once, so the
            // two handlers cannot call each other in a circle.
            if (on)
                ui.ChkZvlast->setChecked(false);
        });
    connect(ui.ChkZvlast, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        for (QCheckBox* box : {ui.ChkA, ui.ChkB, ui.ChkC})
            box->setChecked(false);
    });
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfProtokol::TiskBtnClick);
    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfProtokol::UlozitBtnClick);
    connect(ui.ZavritBtn, &QPushButton::clicked, this, &TfProtokol::reject);
    connect(ui.KdeBtn, &QPushButton::clicked, this, &TfProtokol::KdeBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfProtokol::HelpBtnClick);
    // `KdeBtnClick` opens the list without asking again whether it exists, so the button has to be
    // disabled when there is no such window.
    ui.KdeBtn->setEnabled(context_.windows.has(clients::CadastralList));
}

std::optional<Nothing> TfProtokol::run(CommandContext& context,
                                       const clinical::BiteProtocolRequest& request) {
    TfProtokol window(context, context.parent);
    // Both members must be set before `FormShow`, which reads them to choose between a new
    // protocol and a stored one.
    window.IsNew = request.id == 0;
    window.DialogId = request.id;
    window.FormShow();
    context.session.ui.runModal(window);
    return Nothing{};
}

QLineEdit* TfProtokol::entry(BiteProtocolField field) const {
    switch (field) {
        case BiteProtocolField::InjuredPerson:
            return ui.Pokousany;
        case BiteProtocolField::InjuryDate:
            return ui.Poranen;
        case BiteProtocolField::Place:
            return ui.Misto;
        case BiteProtocolField::Cadastre:
            return ui.Katastr;
        case BiteProtocolField::Confinement:
            return ui.Uzavera;
        case BiteProtocolField::Authority:
            return ui.OVS;
        case BiteProtocolField::SecondExamination:
            return ui.Prohlidka2;
        case BiteProtocolField::ExaminationPlace:
            return ui.Kde;
        case BiteProtocolField::ExaminationDate:
            return ui.Datum1;
        case BiteProtocolField::Vaccination:
            return ui.Ockovano;
        case BiteProtocolField::SectionBDate:
            return ui.Datum2;
        case BiteProtocolField::ConfinementEnd:
            return ui.UzaveraK;
        case BiteProtocolField::SectionCDate:
            // Leaves the switch for the return below it, so the function returns an entry on every
            // path.
            break;
    }
    return ui.Datum3;
}

BiteProtocolValues TfProtokol::values() const {
    BiteProtocolValues v;
    for (int f = int(BiteProtocolField::InjuredPerson); f <= int(BiteProtocolField::SectionCDate); ++f)
        BiteProtocolFieldValue(v, BiteProtocolField(f)) = entry(BiteProtocolField(f))->text();
    return v;
}

void TfProtokol::setValues(const BiteProtocolValues& values) {
    // The field accessor takes a non-const reference, so it needs a copy even for reading.
    BiteProtocolValues v = values;
    for (int f = int(BiteProtocolField::InjuredPerson); f <= int(BiteProtocolField::SectionCDate); ++f) {
        QLineEdit* edit = entry(BiteProtocolField(f));
        edit->setText(BiteProtocolFieldValue(v, BiteProtocolField(f)));
        // The exit handlers take the modified flag as the sign of typing; a loaded date must not
        // count as typed.
        edit->setModified(false);
    }
}

void TfProtokol::FormShow() {
    saved_.reset();
    ui.PopisZvirete->setText(BiteProtocolAnimalLine(session_.CurrentPatient));
    ui.PopisMajitele->setText(BiteProtocolOwnerLine(session_.CurrentOwner));
    bool loaded = true;
    if (IsNew) {
        setValues(NewBiteProtocolValues(session_));
    } else {
        const auto stored = LoadBiteProtocol(session_, DialogId);
        loaded = stored.has_value();
        if (stored && *stored)
            setValues(**stored);
    }
    // After a failed reading nothing is ticked for printing.
    for (QCheckBox* box : {ui.ChkA, ui.ChkB, ui.ChkC})
        box->setChecked(loaded);
    ui.ChkZvlast->setChecked(false);
    ui.Pokousany->setFocus();
}

void TfProtokol::returnFocus(QLineEdit* edit) {
    // The request comes while Qt is still handling the loss of focus, so setting it back at once
    // could be undone by the move in progress. The zero timer waits for the event loop. With
    // `edit` as the context object, the call is dropped if the entry is destroyed first.
    QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
}

void TfProtokol::PoranenExit() {
    if (!ui.Poranen->isModified())
        return;
    // Cleared before the message opens, so a typed text is reported once: leaving again without a
    // change passes in silence, and the check in `save` has the last word.
    ui.Poranen->setModified(false);
    const QString text = ui.Poranen->text();
    const auto dates = DatesAfterInjury(text);
    // A blank text gets no exception here, unlike in `Datum1Exit` and `DateExit`.
    if (!dates) {
        session_.ui.message(Severity::Error, BiteProtocolDateMessage(text));
        returnFocus(ui.Poranen);
        return;
    }
    ui.Prohlidka2->setText(dates->secondExamination);
    ui.UzaveraK->setText(dates->confinementEnd);
    ui.Datum3->setText(dates->sectionC);
}

void TfProtokol::Datum1Exit() {
    // Read before the flag is cleared, because the check below applies only to text typed since
    // the last leaving.
    const bool changed = ui.Datum1->isModified();
    ui.Datum1->setModified(false);
    const QString text = ui.Datum1->text();
    if (changed && !text.trimmed().isEmpty() && !ValidateDateText(session_.ui, text)) {
        returnFocus(ui.Datum1);
        return;
    }
    ui.Datum2->setText(text);
    ui.Datum3->setText(text);
}

void TfProtokol::DateExit(QLineEdit* edit) {
    if (!edit->isModified())
        return;
    edit->setModified(false);
    // Blank is allowed on leaving; whether a date is required is decided at saving.
    if (!edit->text().trimmed().isEmpty() && !ValidateDateText(session_.ui, edit->text()))
        returnFocus(edit);
}

bool TfProtokol::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a menu is no leaving of the entry.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // The two entries with dependent dates are tested first, since the cast below would
            // match them as well.
            if (watched == ui.Poranen)
                PoranenExit();
            else if (watched == ui.Datum1)
                Datum1Exit();
            else if (auto* edit = qobject_cast<QLineEdit*>(watched))
                DateExit(edit);
        }
    }
    return UiFormDialog::eventFilter(watched, event);
}

void TfProtokol::KdeBtnClick() {
    const auto picked = context_.windows.open(clients::CadastralList, context_,
                                              {.code = ui.Katastr->text(), .name = ui.Misto->text()});
    if (picked) {
        ui.Katastr->setText(TruncateText(picked->code, ui.Katastr->maxLength()).trimmed());
        ui.Misto->setText(TruncateText(picked->name, ui.Misto->maxLength()).trimmed());
    }
    ui.Misto->setFocus();
}

std::optional<int> TfProtokol::save() {
    const BiteProtocolValues v = values();
    // Checked here although `SaveBiteProtocol` checks too, because this result names the entry
    // that gets the focus.
    if (const auto gap = CheckBiteProtocol(v)) {
        session_.ui.message(Severity::Information, gap->message);
        entry(gap->field)->setFocus();
        return std::nullopt;
    }
    const auto id = SaveBiteProtocol(session_, v, IsNew ? 0 : DialogId);
    if (!id)
        return std::nullopt;
    session_.ui.message(Severity::Information, tr("Záznam byl úspěšně uložen."));
    // From now on the window edits the row it saved.
    IsNew = false;
    // A new protocol is saved with id 0; if its row gets id 57, the next save passes 57 and
    // updates that row instead of inserting a second one.
    DialogId = *id;
    saved_ = *id;
    return id;
}

void TfProtokol::UlozitBtnClick() {
    // After a refused or failed save the window stays open with the entries as typed.
    if (save())
        accept();
}

void TfProtokol::TiskBtnClick() {
    // Prints the entries as they stand on the screen, unsaved changes included and without the
    // checks of `save`.
    BiteProtocolReport report(session_.paths, values(), ui.PopisZvirete->text(), ui.PopisMajitele->text());
    report.PrintSectionA = ui.ChkA->isChecked();
    report.PrintSectionB = ui.ChkB->isChecked();
    report.PrintSectionC = ui.ChkC->isChecked();
    report.SectionsSeparately = ui.ChkZvlast->isChecked();
    report.StampOnPrint = ui.ChkRazitko->isChecked();
    PreviewReport(session_, report);
    if (session_.ui.ask(tr("Přejete si změny v protokolu nyní uložit?"), {Answer::Yes, Answer::No}) ==
        Answer::Yes)
        save();
}

void TfProtokol::HelpBtnClick() {
    ShowHelp(session_, kBiteProtocolHelp);
}

}  // namespace karmo
