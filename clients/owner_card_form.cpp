/*
 * Runs the owner card dialog, which shows an owner's values, lets the user edit them and hands
 * them to SaveOwnerCard. RunOwnerCard sets IsNew, fills the controls through fillFromRow for an
 * existing owner, calls FormShow and then opens the dialog; this order matters because FormShow
 * relies on IsNew and the owner's id. The map loaded_ keeps what the controls were filled with,
 * and values() reads them back in the same form, so a save can tell what changed. The credit stays
 * locked until ChKreditBtnClick, and saved_ carries the result out to the caller.
 */
#include "clients/owner_card_form.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

#include "clients/postcodes_form.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// The text columns of the card with their edits.
struct OwnerCardEdit {
    // `edit` is the object name of a control and is looked up at run time with findChild. The
    // result is used without a null check, so renaming a control in the form means changing it
    // here too.
    const char* column;
    const char* edit;
};
constexpr OwnerCardEdit kOwnerCardEdits[] = {
    {"prijmeni", "Edit2"},  {"jmeno", "Edit3"},     {"titul", "Edit4"},     {"ulice", "Edit5"},
    {"cp", "Edit6"},        {"psc", "Edit7"},       {"obec", "Edit8"},      {"tel1", "Edit9"},
    {"fax", "Edit10"},      {"typ", "Edit12"},      {"ico", "Edit13"},      {"dic", "Edit14"},
    {"tel2", "Edit15"},     {"chovatel", "Edit17"}, {"email", "Edit18"},    {"okres", "Edit19"},
    {"kateg", "Edit20"},    {"cdokladu", "Edit22"}, {"narozen", "Edit23"},  {"dodatek1", "Edit24"},
    {"dodatek2", "Edit25"}, {"stat", "Edit26"},     {"neuhrady", "Edit27"},
};

}  // namespace

// ---- TfMajitel ------------------------------------------------------------------------------

TfMajitel::TfMajitel(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    ui.Edit2->setStyleSheet(QStringLiteral("QLineEdit { background: yellow; }"));
    ui.Edit24->setToolTip(tr("Je-li vyplněn, použije se jako 1.řádek fakturační adresy"));
    ui.Edit25->setToolTip(tr("Je-li vyplněn, použije se jako 2.řádek fakturační adresy"));
    // Credit takes two decimals and may be negative; the rating and the discount below are whole
    // numbers, which is why values() can cast them to int.
    ui.Edit11->setDecimals(2);
    ui.Edit11->setMinValue(-1000000);
    ui.Edit11->setMaxValue(10000000);
    ui.Edit16->setDecimals(0);
    ui.Edit16->setMinValue(0);
    ui.Edit16->setMaxValue(10000);
    ui.Edit21->setDecimals(0);
    ui.Edit21->setMinValue(-100);
    ui.Edit21->setMaxValue(1000);
    setCancelButton(ui.Storno);
    connect(ui.Ulozit, &QPushButton::clicked, this, &TfMajitel::UlozitClick);
    connect(ui.Storno, &QPushButton::clicked, this, &TfMajitel::StornoClick);
    connect(ui.ChKreditBtn, &QPushButton::clicked, this, &TfMajitel::ChKreditBtnClick);
    connect(ui.SpeedButton2, &QPushButton::clicked, this, &TfMajitel::SpeedButton2MouseUp);
    connect(ui.PSCBtn, &QPushButton::clicked, this, &TfMajitel::PSCBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfMajitel::HelpBtnClick);
}

void TfMajitel::retranslate() {
    UiFormDialog::retranslate();
    // The owner's number is not part of the translated text, so the title has to be put together
    // again after a language change. Before FormShow has run there is no title to renew.
    if (!IsNew && prepared_)
        setWindowTitle(tr("Karta majitele č.: ") + QString::number(ownerId_));
}

void TfMajitel::firstShow() {
    // RunOwnerCard calls FormShow before the dialog opens. Running it a second time would lock the
    // credit again and, for a new owner, clear the controls.
    if (!prepared_)
        FormShow();
}

void TfMajitel::setNoteColour(int value) {
    // The stored number is kept beside the displayed colour because values() saves this number and
    // not the palette's QColor.
    noteColour_ = value;
    QPalette palette = ui.Edit12->palette();
    palette.setColor(QPalette::Text, NoteColour(value));
    ui.Edit12->setPalette(palette);
}

// Must run before FormShow, which puts ownerId_ into the title. It sets loaded_ as the base for
// the later comparison, so each control has to give back through values() what it received here,
// or an untouched field would count as edited.
void TfMajitel::fillFromRow(const QSqlRecord& row) {
    ownerId_ = row.value(QStringLiteral("id")).toInt();
    loaded_ = OwnerValuesFromRow(row);
    for (const OwnerCardEdit& field : kOwnerCardEdits)
        findChild<QLineEdit*>(QString::fromLatin1(field.edit))
            ->setText(loaded_.value(QString::fromLatin1(field.column)).toString());
    ui.Edit11->setValue(loaded_.value(QStringLiteral("kredit")).toDouble());
    // The credit counts as changed only when the user changed what the edit showed.
    loaded_.insert(QStringLiteral("kredit"), ui.Edit11->value());
    ui.Edit16->setValue(loaded_.value(QStringLiteral("bonita")).toInt());
    ui.Edit21->setValue(loaded_.value(QStringLiteral("sleva")).toInt());
    setNoteColour(loaded_.value(QStringLiteral("barva")).toInt());
    // Line breaks are reduced to a single "\n" because values() splits at that character. A stored
    // "Dlouhá 5|Brno" shows as two lines and returns as "Dlouhá 5|Brno", so it does not count as
    // changed.
    ui.Memo1->setPlainText(ConvertPipesToLineBreaks(loaded_.value(QStringLiteral("postadr")).toString())
                               .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The registration date is only displayed; it goes neither into loaded_ nor into values().
    const QDateTime registered = row.value(QStringLiteral("evidovan")).toDateTime();
    ui.evidence->setText(registered.isValid() ? registered.date().toString(QStringLiteral("d.M.yyyy"))
                                              : QString());
}

// Uses the same column names and types as OwnerValuesFromRow, since UpdateOwner compares the two
// maps column by column.
OwnerValues TfMajitel::values() const {
    OwnerValues values;
    for (const OwnerCardEdit& field : kOwnerCardEdits)
        values.insert(QString::fromLatin1(field.column),
                      findChild<QLineEdit*>(QString::fromLatin1(field.edit))->text());
    // The memo's lines are stored joined by "|".
    values.insert(QStringLiteral("postadr"), ui.Memo1->toPlainText().split(u'\n').join(u'|'));
    values.insert(QStringLiteral("kredit"), ui.Edit11->value());
    values.insert(QStringLiteral("bonita"), static_cast<int>(ui.Edit16->value()));
    values.insert(QStringLiteral("sleva"), static_cast<int>(ui.Edit21->value()));
    // No control holds the colour as a number, so it comes from the member that setNoteColour
    // maintains.
    values.insert(QStringLiteral("barva"), noteColour_);
    return values;
}

void TfMajitel::FormShow() {
    prepared_ = true;
    // Forgets the result of an earlier run, so closing the card without saving reports no owner.
    saved_.reset();
    ui.Edit16->setEnabled(HasRight(session_, RightClientDiscounts));
    if (IsNew) {
        ui.evidence->setText(session_.clock.today().toString(QStringLiteral("d.M.yyyy")));
        // This reaches every QLineEdit in the dialog, so the defaults of the number edits are set
        // after it.
        for (QLineEdit* edit : findChildren<QLineEdit*>())
            edit->clear();
        ui.Memo1->clear();
        ui.Edit11->setValue(0);
        // The same 100 is what InsertOwner writes for a user who may not rate.
        ui.Edit16->setValue(100);
        ui.Edit21->setValue(0);
        setNoteColour(kWindowTextColourValue);
        loaded_.clear();
    } else {
        setWindowTitle(tr("Karta majitele č.: ") + QString::number(ownerId_));
    }
    // An unlock lasts for one showing of the card; each FormShow starts with the credit locked
    // again.
    creditUnlocked_ = false;
    ui.Edit11->setEnabled(false);
    ui.ChKreditBtn->setEnabled(HasRight(session_, RightAccounting));
    const bool debts = session_.Settings.ShowOwnerDebts;
    ui.Edit27->setVisible(debts);
    ui.Label_Edit27->setVisible(debts);
    // Disabling these buttons only guides the user; SaveOwnerCard refuses a read-only user on its
    // own.
    ui.PSCBtn->setEnabled(!session_.ReadOnlyUser);
    ui.Ulozit->setEnabled(!session_.ReadOnlyUser);
    ui.Edit2->setFocus();
}

// A new owner is passed as id 0 with an empty loaded map. When no id comes back the card stays
// open with everything typed so far, and the focus moves only if a particular field was refused.
void TfMajitel::UlozitClick() {
    const OwnerCardSave save = SaveOwnerCard(session_, IsNew ? 0 : ownerId_, IsNew ? OwnerValues() : loaded_,
                                             values(), creditUnlocked_);
    if (save.focus == OwnerCardFocus::Surname)
        ui.Edit2->setFocus();
    else if (save.focus == OwnerCardFocus::Email)
        ui.Edit18->setFocus();
    if (!save.ownerId)
        return;
    ownerId_ = *save.ownerId;
    // Set before accept() closes the dialog, because RunOwnerCard reads it once the modal run
    // ends.
    saved_ = ownerId_;
    accept();
}

void TfMajitel::StornoClick() {
    saved_.reset();
    reject();
}

void TfMajitel::ChKreditBtnClick() {
    // The right is asked again at the click and not taken from the button's state. creditUnlocked_
    // then goes along with the save, where the right is checked once more.
    if (!HasRight(session_, RightAccounting))
        return;
    creditUnlocked_ = true;
    ui.Edit11->setEnabled(true);
    ui.Edit11->setFocus();
}

void TfMajitel::SpeedButton2MouseUp() {
    QColorDialog dialog(NoteColour(noteColour_), this);
    // OK and Cancel must be there, since only an accepted dialog changes the colour. The choice
    // stays in the card until the owner is saved.
    dialog.setOption(QColorDialog::NoButtons, false);
    if (session_.ui.runModal(dialog) == QDialog::Accepted)
        setNoteColour(NoteColourValue(dialog.selectedColor()));
}

void TfMajitel::PSCBtnClick() {
    std::optional<PickedPostcode> picked;
    {
        // The picker lives in its own block: the pick is copied into `picked` first, and the
        // picker is destroyed before the focus is set on the card.
        TfCisPSC picker(session_, this);
        picker.PickMode = true;
        picker.FormShow();
        session_.ui.runModal(picker);
        if (picker.picked())
            picked = ParsePostcodePick(picker.picked()->text);
    }
    // After a pick the focus goes to the `okres` edit, which the pick does not fill. Without one,
    // or with an empty text, the postcode and town stay as they were and the focus returns to the
    // postcode.
    if (picked) {
        ui.Edit8->setText(picked->town);
        ui.Edit7->setText(picked->postcode);
        ui.Edit19->setFocus();
    } else {
        ui.Edit7->setFocus();
    }
}

void TfMajitel::HelpBtnClick() {
    ShowHelp(session_, 50);
}

// Returning early keeps the key from the base class; Key_Enter is the one on the numeric keypad.
void TfMajitel::keyPressEvent(QKeyEvent* event) {
    // Enter saves, except in the postal-address memo, where it starts a new line.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && ui.Memo1->hasFocus())
        return;
    UiFormDialog::keyPressEvent(event);
}

std::optional<int> RunOwnerCard(Session& session, QWidget* parent, int ownerId) {
    TfMajitel card(session, parent);
    if (ownerId == 0) {
        card.IsNew = true;
    } else {
        // The row is read before anything is shown, so for an owner that cannot be read the dialog
        // does not open at all.
        const auto row = ReadOwnerRow(session.db, ownerId);
        if (!row)
            return std::nullopt;
        card.IsNew = false;
        card.fillFromRow(*row);
    }
    card.FormShow();
    session.ui.runModal(card);
    // The dialog's own result is not needed: saved_ holds an id only after a successful save.
    return card.savedOwnerId();
}

}  // namespace karmo
