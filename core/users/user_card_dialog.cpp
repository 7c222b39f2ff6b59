/*
 * Runs the user card on a form made in Designer: the widgets come from ui, while the code adds the
 * limits, the link from right bits to check boxes and the behaviour. An existing user passes
 * through setAccount, IsNew set to false and FormShow; a new one needs just FormShow. OKbtnClick
 * collects the widgets with account() and gives them to SaveUserCard. Success puts the id into
 * savedId_ and closes the card, a refusal leaves it open, and the caller reads savedId()
 * afterwards.
 */
#include "core/users/user_card_dialog.h"

#include <QRegularExpressionValidator>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

constexpr int kDaysEntry = 1;  // TypCmb: 0 documents, 1 days

}  // namespace

// The constructor looks the boxes up by these names, so the object names in the form have to
// follow the same scheme.
QString UserRightBoxName(int bit) {
    return QStringLiteral("Bit") + (bit < 10 ? QChar(u'0' + bit) : QChar(u'A' + bit - 10));
}

TfUzivatel::TfUzivatel(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    // Set in code, as Designer has no place for them: the password length of the accounts and
    // the digits-only registration number.
    ui.Edit2->setMaxLength(kMaxPasswordLength);
    ui.Edit10->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), ui.Edit10));
    // The rights boxes are reached by their bit.
    for (int bit = 0; bit < kUserRightCount; ++bit) {
        // findChild gives null for a name the form lacks. Q_ASSERT stops on that in debug builds
        // only, and the loops over bits_ use the pointers unchecked, so a renamed or missing box
        // must be put right in the form.
        bits_[bit] = ui.UsersRightPanel->findChild<QCheckBox*>(UserRightBoxName(bit));
        Q_ASSERT(bits_[bit]);
    }
    // With clicked, unlike toggled, the setChecked calls in setAccount and FormShow do not start
    // the handlers.
    connect(ui.Archiv, &QCheckBox::clicked, this, &TfUzivatel::ArchivClick);
    connect(ui.ChkStudent, &QCheckBox::clicked, this, &TfUzivatel::ChkStudentClick);
    connect(ui.OKbtn, &QPushButton::clicked, this, &TfUzivatel::OKbtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &TfUzivatel::StornoBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfUzivatel::HelpBtnClick);
}

// The hint depends on IsNew and so cannot be a fixed text of the form; it is written after the
// base class has set its texts.
void TfUzivatel::retranslate() {
    UiFormDialog::retranslate();
    showPasswordHint();
}

void TfUzivatel::showPasswordHint() {
    ui.Edit2->setPlaceholderText(IsNew ? QString() : tr("(beze změny)"));
}

// Must run before FormShow, which takes the rights boxes and the student tick from EditedRights.
void TfUzivatel::setAccount(const UserAccount& a) {
    editedId_ = a.id;
    ui.Edit1->setText(a.phone);
    ui.Edit2->clear();
    ui.Edit3->setText(a.name);
    ui.Edit4->setText(a.centre);
    ui.Edit5->setText(a.workplace);
    ui.Edit6->setText(a.position);
    // At least four digits with leading zeros, so 7 appears as "0007" and is read back as 7.
    ui.Edit10->setText(QStringLiteral("%1").arg(a.regNo, 4, 10, QLatin1Char('0')));
    EditedRights = a.rights;
    ui.Aktivni->setChecked(a.active);
    ui.Archiv->setChecked(a.archived);
    ui.nDokl->setValue(qAbs(a.docLimit));
    // A negative docLimit counts days: -14 shows as 14 with the days entry, 14 as 14 with the
    // documents entry.
    ui.TypCmb->setCurrentIndex(a.docLimit < 0 ? kDaysEntry : 0);
    // A store number outside 0..4 selects nothing (and is saved as -1 unless one is chosen).
    ui.SkladCombo->setCurrentIndex(a.store >= 0 && a.store <= kUserShopStore ? a.store : -1);
    ui.Tarif->setValue(a.wageTariff);
    ui.DualEdit->setValue(a.workplaceNo);
}

void TfUzivatel::FormShow() {
    // Forgets the id of an earlier showing, so that a cancelled card does not report the user
    // saved before.
    savedId_.reset();
    const bool dual = session_.Settings.PerWorkplaceIdentity;
    ui.DualLabel->setVisible(dual);
    ui.DualEdit->setVisible(dual);
    showPasswordHint();
    if (IsNew) {
        editedId_ = 0;
        for (QLineEdit* e : {ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6, ui.Edit1})
            e->clear();
        ui.Edit10->setText(QStringLiteral("0000"));
        for (QCheckBox* box : bits_)
            box->setChecked(true);
        ui.nDokl->setValue(0);
        ui.TypCmb->setCurrentIndex(0);
        ui.DualEdit->setValue(1);
        ui.Aktivni->setChecked(true);
        ui.Archiv->setChecked(false);
        ui.ChkStudent->setChecked(false);
        ui.SkladCombo->setCurrentIndex(0);
        ui.Tarif->setValue(100);
        ui.Edit3->setFocus();
    } else {
        const auto boxes = RightsBoxes(EditedRights);
        for (int bit = 0; bit < kUserRightCount; ++bit)
            bits_[bit]->setChecked(boxes[bit]);
        ui.ChkStudent->setChecked(EditedRights == kReadOnlyRights);
        ui.Edit2->setFocus();
    }
    // Needed after both branches, because setting the student tick from code emits no clicked. It
    // follows the filling of the boxes, which it clears for a student.
    ChkStudentClick();
    ui.Aktivni->setEnabled(true);
    ui.Archiv->setEnabled(true);
}

void TfUzivatel::ChkStudentClick() {
    // A student reads the card index and nothing more: no rights, no document limit.
    const bool student = ui.ChkStudent->isChecked();
    // The cleared ticks are not remembered; after student is unticked the rights have to be ticked
    // anew.
    for (QCheckBox* box : bits_) {
        if (student)
            box->setChecked(false);
        box->setEnabled(!student);
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui.UsersRightPanel, ui.RightsLabel, ui.nDokl, ui.TypCmb})
        w->setEnabled(!student);
}

void TfUzivatel::ArchivClick() {
    if (!ui.Archiv->isChecked())
        return;
    const Answer answer =
        session_.ui.ask(tr("Archivovaný uživatel již nepůjde nikdy použít!") + QStringLiteral("\r\n") +
                            tr("Opravdu chcete uživatele provždy znepřístupnit?"),
                        {Answer::Yes, Answer::No}, Severity::Information);
    // Yes also makes the user inactive, No undoes the tick. Either way the stored account changes
    // only with OK.
    if (answer == Answer::Yes)
        ui.Aktivni->setChecked(false);
    else
        ui.Archiv->setChecked(false);
}

// Reads the widgets without checking them; refusing an entry is left to SaveUserCard.
UserAccount TfUzivatel::account() const {
    UserAccount a;
    a.id = editedId_;
    a.name = ui.Edit3->text();
    a.centre = ui.Edit4->text();
    a.workplace = ui.Edit5->text();
    a.position = ui.Edit6->text();
    a.phone = ui.Edit1->text();
    a.regNo = ui.Edit10->text().toInt();
    std::array<bool, kUserRightCount> boxes{};
    for (int bit = 0; bit < kUserRightCount; ++bit)
        boxes[bit] = bits_[bit]->isChecked();
    a.rights = ComposeRights(boxes, ui.ChkStudent->isChecked());
    a.store = ui.SkladCombo->currentIndex();  // the entries are in users.sklad order, the shop last
    a.active = ui.Aktivni->isChecked();
    a.archived = ui.Archiv->isChecked();
    // Puts the unit back into the sign: 14 with days selected gives -14.
    a.docLimit = ui.TypCmb->currentIndex() == kDaysEntry ? -ui.nDokl->value() : ui.nDokl->value();
    a.wageTariff = ui.Tarif->value();
    a.workplaceNo = ui.DualEdit->value();
    return a;
}

void TfUzivatel::OKbtnClick() {
    UserCardEntry entry{IsNew, ui.Edit2->text(), account()};
    const UserCardRefusal refusal = SaveUserCard(session_, entry);
    // Taken from the entry after the call, whatever the outcome, so the tick matches what the
    // entry holds.
    ui.Aktivni->setChecked(entry.account.active);
    switch (refusal) {
        case UserCardRefusal::None:
            // The entry's id is used rather than editedId_, which is 0 for a new user.
            savedId_ = entry.account.id;
            accept();
            return;
        case UserCardRefusal::NameMissing:
            ui.Edit3->setFocus();
            return;
        case UserCardRefusal::PasswordTaken:
            ui.Edit2->setFocus();
            return;
        case UserCardRefusal::NoOtherSettingsRight:
            // Bit 4 is the settings right, ticked again here so that the user keeps it on the next
            // attempt.
            bits_[4]->setChecked(true);
            bits_[4]->setFocus();
            return;
        case UserCardRefusal::NoOtherActiveUser:
        case UserCardRefusal::CannotDeactivate:
            // Restores the active tick that the refused entry had taken away.
            ui.Aktivni->setChecked(true);
            ui.Aktivni->setFocus();
            return;
        case UserCardRefusal::Failed:
            return;
    }
}

void TfUzivatel::StornoBtnClick() {
    reject();
}

void TfUzivatel::HelpBtnClick() {
    ShowHelp(session_, 6);
}

}  // namespace karmo
