/*
 * Edits one cash book entry in a modal dialog and hands back the id under which it was saved. The
 * static run is the usual path: it fills the fields through FormShow, shows the dialog and reads
 * savedId, which is set only by a successful save. The "Tržba" box and whether the entry is new
 * together decide which fields are visible and whether the date can be changed. Confirming checks
 * the date and time first, then the entry as a whole, and closes the dialog only once the entry is
 * stored.
 */
#include "sales/cash_entry_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QPushButton>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/grid/numeric_edit.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"
#include "sales/api.h"
#include "sales/takings.h"

// The cash book has Czech texts only, also under the English interface (its .ui marks them so).
namespace karmo {

TfPoklDoklad::TfPoklDoklad(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    AttachDateTimeEdits(ui.Datum, ui.SpinButton1Up, ui.SpinButton1Down, ui.cas, ui.SpinButton2Up,
                        ui.SpinButton2Down, session_.clock, session_.ui);
    ui.Obnos->setDecimals(2);
    // The range reaches equally far below zero, because an expense is entered as a negative
    // amount.
    ui.Obnos->setMinValue(-100000);
    ui.Obnos->setMaxValue(100000);
    ui.Mena->setText(QLocale().currencySymbol());
    setCancelButton(ui.BtnStorno);
    connect(ui.Kalendar, &QToolButton::clicked, this, [this] {
        session_.CalendarCaller.clear();
        TfKalendar calendar(session_, this);
        const QString day = calendar.run();
        if (!day.isEmpty()) {
            ui.Datum->setText(day);
            // Setting the text of a line edit clears its modified flag, so a day picked in the
            // calendar has to be marked as a change afterwards.
            ui.Datum->setModified(true);
        }
    });
    // The signals clicked and activated answer the user, not setChecked or setCurrentIndex.
    // FormShow can therefore load a stored entry without ComboBox1Change replacing its amount and
    // text.
    connect(ui.CheckBox1, &QCheckBox::clicked, this, &TfPoklDoklad::CheckBox1Click);
    connect(ui.ComboBox1, &QComboBox::activated, this, &TfPoklDoklad::ComboBox1Change);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfPoklDoklad::TiskBtnClick);
    connect(ui.BtnOK, &QPushButton::clicked, this, &TfPoklDoklad::BtnOKClick);
    connect(ui.BtnStorno, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfPoklDoklad::HelpBtnClick);
}

std::optional<int> TfPoklDoklad::run(Session& session, QWidget* parent, const CashEntry& entry,
                                     const QString& recorderName) {
    TfPoklDoklad dialog(session, parent);
    dialog.FormShow(entry, recorderName);
    session.ui.runModal(dialog);
    return dialog.savedId();
}

void TfPoklDoklad::FormShow(const CashEntry& entry, const QString& recorderName) {
    // Has to be set before the branch below, since isNew reads the id from entry_.
    entry_ = entry;
    savedId_.reset();
    // A failed read gives an empty list; the entry's own user is then not found and the box shows
    // no one.
    users_ = CashEntryUsers(session_.db, entry.takings ? entry.fromId : 0).value_or(QList<TakingsUser>());
    ui.ComboBox1->clear();
    for (const TakingsUser& user : users_)
        ui.ComboBox1->addItem(user.name, user.id);
    if (isNew()) {
        setNow();
        ui.Edit1->clear();
        ui.Obnos->setValue(0);
        ui.CheckBox1->setChecked(false);
        ui.Zauctoval->setText(session_.CurrentUser.UserName);
    } else {
        ui.Datum->setText(entry.at.toString(QStringLiteral("dd.MM.yyyy")));
        ui.cas->setText(entry.at.toString(QStringLiteral("hh:mm")));
        ui.Edit1->setText(entry.text);
        ui.Obnos->setValue(entry.amount);
        ui.CheckBox1->setChecked(entry.takings);
        ui.Zauctoval->setText(recorderName);
    }
    // No user is picked until the list shows the entry's own.
    ui.ComboBox1->setCurrentIndex(entry.takings ? ui.ComboBox1->findData(entry.fromId) : -1);
    // Runs after the box is ticked or cleared, because visibility and the date lock are worked out
    // from it.
    showTakings();
    ui.Datum->setModified(false);
    ui.cas->setModified(false);
    ui.Datum->setFocus();
}

void TfPoklDoklad::setNow() {
    const QDateTime now = session_.clock.now();
    ui.Datum->setText(now.toString(QStringLiteral("dd.MM.yyyy")));
    ui.cas->setText(now.toString(QStringLiteral("hh:mm")));
}

void TfPoklDoklad::setDateEditable(bool editable) {
    // The casts give the braced list a single element type; without them the different widget
    // classes would not form one list to loop over.
    for (QWidget* w : {static_cast<QWidget*>(ui.Datum), static_cast<QWidget*>(ui.cas),
                       static_cast<QWidget*>(ui.SpinButton1), static_cast<QWidget*>(ui.SpinButton2),
                       static_cast<QWidget*>(ui.Kalendar)})
        w->setEnabled(editable);
}

void TfPoklDoklad::showTakings() {
    const bool takings = ui.CheckBox1->isChecked();
    ui.Label5->setVisible(takings);
    ui.ComboBox1->setVisible(takings);
    ui.TiskBtn->setVisible(takings);
    // Only a new entry with the box ticked has its date locked. Clearing the box unlocks it again,
    // and a stored takings entry can still be redated.
    setDateEditable(!(takings && isNew()));
}

void TfPoklDoklad::CheckBox1Click() {
    // Takings handed in now are dated now.
    if (ui.CheckBox1->isChecked() && isNew())
        setNow();
    showTakings();
}

// 0 stands for no user, the same value that BtnOKClick stores for an entry that is not takings.
int TfPoklDoklad::pickedUser() const {
    return ui.ComboBox1->currentIndex() >= 0 ? ui.ComboBox1->currentData().toInt() : 0;
}

// Overwrites both amount and text, also when the same user is picked again, which fetches his
// outstanding sum anew. A failed read leaves both fields as they were.
void TfPoklDoklad::ComboBox1Change(int index) {
    if (index < 0)
        return;
    const auto outstanding = OutstandingTakings(session_.db, pickedUser());
    if (!outstanding)
        return;
    ui.Obnos->setValue(*outstanding);
    ui.Edit1->setText(QStringLiteral("tržba od ") + ui.ComboBox1->currentText());
}

// The receipt is made from what the fields show at this moment, so it can be printed before the
// entry is saved.
void TfPoklDoklad::TiskBtnClick() {
    TextReportFile file(session_);
    file.addLines(
        TakingsReceiptLines(session_, ui.Obnos->text(),
                            ui.ComboBox1->currentIndex() >= 0 ? ui.ComboBox1->currentText() : QString(),
                            MaskedEditText(ui.Datum), MaskedEditText(ui.cas)));
    if (file.save())
        ShellOpen(session_, file.path());
}

void TfPoklDoklad::BtnOKClick() {
    const auto at = ValidatedDateTime(session_.ui, ui.Datum, ui.cas);
    if (!at)
        return;
    // Starting from the loaded entry keeps its id and whatever the dialog does not show. The user
    // is set to 0 without the box ticked, so a leftover choice in the hidden list is not stored.
    CashEntry entry = entry_;
    entry.at = *at;
    entry.text = ui.Edit1->text();
    entry.amount = ui.Obnos->value();
    entry.takings = ui.CheckBox1->isChecked();
    entry.fromId = entry.takings ? pickedUser() : 0;
    if (const auto refusal = RefuseCashEntry(entry)) {
        session_.ui.message(Severity::Warning, refusal->message);
        switch (refusal->field) {
            case CashEntryField::Text:
                ui.Edit1->setFocus();
                break;
            case CashEntryField::Amount:
                ui.Obnos->setFocus();
                break;
            case CashEntryField::User:
                ui.ComboBox1->setFocus();
                break;
        }
        return;
    }
    // An empty result keeps the dialog open with the input intact, so that saving can be tried
    // again.
    savedId_ = SaveCashEntry(session_, entry);
    if (savedId_)
        accept();
}

void TfPoklDoklad::HelpBtnClick() {
    ShowHelp(session_, 67);
}

}  // namespace karmo
