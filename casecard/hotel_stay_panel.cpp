/*
 * Lets the user turn the current case into a boarding stay, edit it and save it. load() fills the
 * edits from the stored row and keeps that row in asRead_; saving gathers the edits with shown(),
 * checks them and hands them to SaveHotelStay together with asRead_, which tells the changed
 * fields from the rest. While code rather than the user fills the kennel combo, loading_ holds
 * back the label for unsaved changes. The tick box creates or deletes the stay at once, without
 * the save button.
 */
#include "casecard/hotel_stay_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "booking/windows.h"
#include "casecard/card_extensions.h"
#include "casecard/case_card_window.h"
#include "casecard/options.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/period_dialog.h"
#include "core/grid/numeric_edit.h"
#include "core/output/document_template.h"
#include "core/plugin/commands.h"
#include "core/routines/routines.h"

namespace karmo {

HotelStayPanel::HotelStayPanel(CommandContext& context, QWidget* parent)
    : QWidget(parent), context_(context), session_(context.session) {
    ui.setupUi(this);
    tick_ = ui.ChkUbytovani;
    admission_ = ui.PrijemBtn;
    stayPanel_ = ui.HotelPanel;
    from_ = ui.HotelOd;
    to_ = ui.HotelDo;
    end_ = ui.Dkonec;
    endTime_ = ui.cas;
    dayPrice_ = ui.Taxa;
    listPrice_ = ui.staxa;
    deposit_ = ui.Zaloha;
    // The position links an edit to its text: load() and shown() pair notes_[i] with
    // HotelStay::notes[i], so reordering this list would swap stored texts.
    notes_ = {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6};
    kennel_ = ui.CmbKotec;
    kennelList_ = ui.CisKotcuBtn;
    save_ = ui.UlozHotelBtn;
    booking_ = ui.ReservaceBtn;
    pending_ = ui.LabelSave;

    wireDate(from_, ui.HotelOdUp, ui.HotelOdDown, ui.HotelOdKal);
    wireDate(to_, ui.HotelDoUp, ui.HotelDoDown, ui.HotelDoKal);
    for (TFnpNumericEdit* edit : {dayPrice_, listPrice_, deposit_})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            // editingFinished also comes when an edit is merely left, so the modified flag decides
            // whether there was a change.
            if (edit->isModified())
                showPending();
        });
    for (QLineEdit* edit : notes_)
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (edit->isModified())
                showPending();
        });
    kennel_->lineEdit()->setMaxLength(35);
    // Unlike editingFinished, this signal also fires when code changes the text, hence the
    // loading_ test.
    connect(kennel_, &QComboBox::currentTextChanged, this, [this] {
        if (!loading_)
            showPending();
    });

    wireDate(end_, ui.DkonecUp, ui.DkonecDown, ui.DkonecKal);
    ConfigureTimeEdit(endTime_, false);
    AttachTimeSteps(endTime_, ui.casUp, ui.casDown, session_.clock);
    AttachExitValidation(endTime_, session_.ui, ValidateTimeText);

    // clicked is not emitted by setChecked(), so load() and the rollback in ChkUbytovaniClick()
    // can set the box without creating or deleting a stay.
    connect(tick_, &QCheckBox::clicked, this, &HotelStayPanel::ChkUbytovaniClick);
    connect(save_, &QPushButton::clicked, this, &HotelStayPanel::UlozHotelBtnClick);
    connect(kennelList_, &QPushButton::clicked, this, &HotelStayPanel::CisKotcuBtnClick);
    connect(booking_, &QPushButton::clicked, this, &HotelStayPanel::ReservaceBtnClick);
    connect(admission_, &QPushButton::clicked, this, &HotelStayPanel::PrijemBtnClick);
    pending_->hide();
}

void HotelStayPanel::wireDate(QLineEdit* edit, QToolButton* up, QToolButton* down, QToolButton* calendar) {
    ConfigureDateEdit(edit);
    AttachDateSteps(edit, up, down, session_.clock);
    AttachExitValidation(edit, session_.ui, ValidateDateText);
    // A stepped or picked date counts as a change to save, as a typed one does.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
        if (edit->isModified())
            showPending();
    });
    for (QToolButton* b : {up, down})
        connect(b, &QToolButton::clicked, this, [this] { showPending(); });
    connect(calendar, &QToolButton::clicked, this, [this, edit] {
        session_.CalendarCaller.clear();
        TfKalendar dialog(session_, this);
        const QString day = dialog.run();
        if (day.isEmpty())
            return;
        // setText() resets the modified flag, so the editingFinished handler would miss a picked
        // day; the label is raised directly instead.
        edit->setText(day);
        showPending();
    });
}

void HotelStayPanel::showPending() {
    if (!loading_)
        pending_->show();
}

// The tick box is left out, since it has to stay usable for starting a stay on a case without one.
void HotelStayPanel::setStayEnabled(bool on) {
    stayPanel_->setEnabled(on);
    admission_->setEnabled(on);
    save_->setEnabled(on);
    kennelList_->setEnabled(on && context_.windows.has(booking::KennelList));
    booking_->setEnabled(on && context_.windows.has(booking::BookingCalendar));
}

void HotelStayPanel::fillKennels() {
    const auto kennels = ReadKennels(session_);
    if (!kennels)
        return;
    const QString text = kennel_->currentText();
    // load() calls this with loading_ already true. Restoring the earlier value, not plain false,
    // keeps the flag up for the kennel text that load() sets next, which would otherwise show as
    // an unsaved change.
    const bool wasLoading = loading_;
    loading_ = true;
    kennel_->clear();
    kennel_->addItems(*kennels);
    kennel_->setEditText(text);
    loading_ = wasLoading;
}

void HotelStayPanel::load() {
    Session& s = session_;
    if (!HotelZalozka(s))
        return;
    const bool stay = s.CurrentCase.Kind == QStringLiteral("A");
    loading_ = true;
    tick_->setChecked(stay);
    for (QLineEdit* e : {from_, to_, end_, endTime_})
        e->clear();
    for (TFnpNumericEdit* e : {dayPrice_, listPrice_, deposit_})
        e->setValue(0);
    for (QLineEdit* e : notes_)
        e->clear();
    kennel_->clear();
    kennel_->setEditText(QString());
    pending_->hide();
    asRead_.reset();
    if (stay) {
        const auto row = ReadHotelStay(s, s.CurrentCase.Id);
        // The outer optional is empty when the read failed, the inner one when there is no row;
        // either way the edits stay blank and asRead_ unset.
        if (row && *row) {
            const HotelStay& h = **row;
            asRead_ = h;
            from_->setText(h.from.toString(QStringLiteral("dd.MM.yyyy")));
            to_->setText(h.to.toString(QStringLiteral("dd.MM.yyyy")));
            dayPrice_->setValue(h.dayPrice);
            listPrice_->setValue(h.listPrice);
            deposit_->setValue(h.deposit);
            for (int i = 0; i < 6; ++i)
                notes_[i]->setText(h.notes[i]);
            if (h.returned.isValid())
                end_->setText(h.returned.toString(QStringLiteral("dd.MM.yyyy")));
            // A stay without an end shows 00:00 beside an empty end date. shown() ignores the time
            // while the date is missing, so this reads back as no end.
            endTime_->setText(h.returned.isValid() ? h.returned.toString(QStringLiteral("hh:mm"))
                                                   : QStringLiteral("00:00"));
            fillKennels();
            // Has to follow fillKennels(), which puts back the text it found, here the empty one.
            // The stored kennel need not be in the list.
            kennel_->setEditText(h.kennel);
        }
    }
    for (QLineEdit* e : {from_, to_, end_, endTime_})
        e->setModified(false);
    loading_ = false;
    setStayEnabled(stay);
}

void HotelStayPanel::ChkUbytovaniClick(bool checked) {
    Session& s = session_;
    bool done = false;
    if (checked) {
        done = StartHotelStay(s, s.CurrentCase.Id, s.CurrentOwner.Id, s.CurrentPatient.Id,
                              DateFromText(s.CurrentCase.Opened));
        // The type in the database has just changed; the session's copy must follow, because
        // load() decides by it whether to read a stay.
        if (done)
            s.CurrentCase.Kind = QStringLiteral("A");
    } else if (s.ui.ask(tr("Jste si jist(a), že chcete smazat záznam o ubytování?"),
                        {Answer::Yes, Answer::No}) == Answer::Yes) {
        done = EndHotelStay(s, s.CurrentCase.Id);
        if (done)
            s.CurrentCase.Kind.clear();
    }
    // The box has already flipped when the click arrives, so a declined question or a failed
    // statement flips it back to match the unchanged stay.
    if (!done)
        tick_->setChecked(!checked);
    setStayEnabled(tick_->isChecked());
    if (done)
        context_.main.refreshCardIndex();
}

HotelStay HotelStayPanel::shown() {
    HotelStay h;
    h.from = DateFromText(MaskedEditText(from_));
    h.to = DateFromText(MaskedEditText(to_));
    h.dayPrice = dayPrice_->value();
    h.listPrice = listPrice_->value();
    h.deposit = deposit_->value();
    for (int i = 0; i < 6; ++i)
        h.notes[i] = notes_[i]->text();
    h.kennel = kennel_->currentText();
    const QDate end = DateFromText(MaskedEditText(end_));
    // Without a readable end date `returned` stays invalid, which means still boarded, whatever
    // the time says. A readable date with an unreadable time counts as midnight of that day.
    if (end.isValid()) {
        const QTime at = TimeFromText(MaskedEditText(endTime_));
        h.returned = QDateTime(end, at.isValid() ? at : QTime(0, 0));
    }
    return h;
}

void HotelStayPanel::UlozHotelBtnClick() {
    Session& s = session_;
    const HotelStay h = shown();
    switch (CheckHotelStay(h)) {
        case HotelStayProblem::None:
            break;
        case HotelStayProblem::BadFrom:
        case HotelStayProblem::BadTo:
            // Both cases share one message; if the arrival is valid, the departure must be the
            // unreadable one and gets the focus.
            s.ui.message(Severity::Error, tr("Nesprávný formát data (dd.mm.yyyy)"));
            (h.from.isValid() ? to_ : from_)->setFocus();
            return;
        case HotelStayProblem::NotChronological:
            s.ui.message(Severity::Warning, tr("Datumy ubytování nejsou chronologicky posloupné!"));
            to_->setFocus();
            return;
    }
    const auto written =
        SaveHotelStay(s, s.CurrentCase.Id, s.CurrentOwner.Id, s.CurrentPatient.Id, asRead_, h);
    if (!written)
        return;
    // Reached also when there was nothing to write. The shown values become the new baseline, so
    // the next save compares against them; after a failure the label and the old baseline stay,
    // and saving can be tried again.
    pending_->hide();
    asRead_ = h;
    if (*written)
        s.ui.message(Severity::Information, tr("Záznam byl uložen do databáze."));
}

void HotelStayPanel::CisKotcuBtnClick() {
    Session& s = session_;
    if (!context_.windows.has(booking::KennelList))
        return;
    // The list may have been edited even when nothing was picked.
    const auto picked = context_.windows.open(booking::KennelList, context_);
    // A failed read ends the step before the pick is applied, so the combo keeps its list and its
    // text.
    if (!ReadKennels(s))
        return;
    fillKennels();
    if (picked) {
        kennel_->setEditText(picked->name);
        // Picking the kennel that is already shown changes no text and raises no signal, so the
        // label is shown here explicitly.
        pending_->show();
    }
}

void HotelStayPanel::ReservaceBtnClick() {
    context_.windows.open(booking::BookingCalendar, context_);
}

void HotelStayPanel::PrijemBtnClick() {
    Session& s = session_;
    const QString path = QDir(s.paths.templatesFolder())
                             .filePath(QStringLiteral("HotelArrive.") + GetTemplateExtension(s.paths));
    // The order must match AdmissionFormText: 2 days, 3 amounts, 6 notes and the kennel make 12
    // values, so free0 is the arrival, free5 the first note and freeB the kennel. The texts are
    // taken from the edits, saved or not.
    QStringList values = {from_->text(), to_->text(), dayPrice_->text(), listPrice_->text(),
                          deposit_->text()};
    for (QLineEdit* e : notes_)
        values.append(e->text());
    values.append(kennel_->currentText());
    FillDocumentTemplate(s, path, AdmissionFormText(values));
}

namespace {

void fillHotelTab(CommandContext& c, CaseCardView&, QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto* panel = new HotelStayPanel(c, page);
    layout->addWidget(panel);
    // The tab is filled when it is first shown, after the card's opening: the stay is read then.
    panel->load();
}

}  // namespace

KARMO_REGISTER_CASE_CARD_EXTENSIONS([](CaseCardExtensions& r) {
    r.setTabPage(QStringLiteral("TabSheet5"), fillHotelTab);
});

}  // namespace karmo
