/*
 * Shows one user account as an editable card and hands the result to SaveUserCard. For an existing
 * user the caller runs setAccount, sets IsNew to false and then calls FormShow, which turns
 * EditedRights into ticks; a new user needs FormShow alone, as it writes the defaults itself. From
 * then on the widgets hold the state, apart from the id in editedId_, and account() reads them
 * back when OK is pressed. OKbtnClick either closes the card and leaves the outcome in the
 * session's DialogOk and DialogId, or keeps it open so that the entry can be corrected.
 */
#include "core/users/user_card.h"
#include "core/base/help.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// Object names of the rights boxes: bit 0..9 by digit, then bit 10.. by letter from A.
QString bitBoxName(int bit) {
    // Bit 9 gives "Bit9", bit 10 gives "BitA" and bit 25 gives "BitP".
    return QStringLiteral("Bit") + (bit < 10 ? QChar(u'0' + bit) : QChar(u'A' + bit - 10));
}

// Indexes into labels_. LabelCount comes to 12, the size written out in the declaration of
// labels_; a new entry needs that array enlarged too, or the constructor's loop writes past its
// end.
enum Label {
    PasswordLabel,
    NameLabel,
    CentreLabel,
    WorkplaceLabel,
    PositionLabel,
    PhoneLabel,
    RegNoLabel,
    StoreLabel,
    TariffLabel,
    TariffUnitLabel,
    DualLabel,
    DocLimitLabel,
    LabelCount
};

constexpr int kDaysEntry = 1;  // TypCmb: 0 documents, 1 days

}  // namespace

// The widgets get the dialog or its rights panel as parent, so Qt destroys them with the card and
// the raw pointer members own nothing.
TfUzivatel::TfUzivatel(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("fUzivatel"));
    // QLineEdit cuts a text longer than its maximum length, also when setAccount sets it from
    // code.
    auto edit = [this](const char* name, int length) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(length);
        return e;
    };
    Edit2_ = edit("Edit2", kMaxPasswordLength);
    Edit2_->setEchoMode(QLineEdit::Password);
    Edit3_ = edit("Edit3", 45);
    Edit4_ = edit("Edit4", 25);
    Edit5_ = edit("Edit5", 25);
    Edit6_ = edit("Edit6", 25);
    Edit1_ = edit("Edit1", 25);
    Edit10_ = edit("Edit10", 4);
    // The pattern also accepts an empty edit, which account() reads as 0.
    Edit10_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), Edit10_));

    SkladCombo_ = new QComboBox(this);
    SkladCombo_->setObjectName(QStringLiteral("SkladCombo"));
    // QSpinBox clamps to its range, so an account value outside min..max appears, and is saved, as
    // the nearer limit.
    auto spin = [this](const char* name, int min, int max) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(min, max);
        return s;
    };
    Tarif_ = spin("Tarif", 0, 9999);
    DualEdit_ = spin("DualEdit", 1, 9);
    nDokl_ = spin("nDokl", 0, 999);
    TypCmb_ = new QComboBox(this);
    TypCmb_->setObjectName(QStringLiteral("TypCmb"));

    for (int i = 0; i < LabelCount; ++i)
        labels_[i] = new QLabel(this);
    labels_[DualLabel]->setObjectName(QStringLiteral("DualLabel"));

    RightsLabel_ = new QLabel(this);
    RightsLabel_->setObjectName(QStringLiteral("RightsLabel"));
    UsersRightPanel_ = new QFrame(this);
    UsersRightPanel_->setObjectName(QStringLiteral("UsersRightPanel"));
    UsersRightPanel_->setFrameShape(QFrame::StyledPanel);
    auto* rightsGrid = new QGridLayout(UsersRightPanel_);
    // Half of the boxes, rounded up, go into the left column. With 26 rights rows is 13: bit 12
    // ends the left column and bit 13 starts the right one at row 0.
    const int rows = (kUserRightCount + 1) / 2;
    for (int bit = 0; bit < kUserRightCount; ++bit) {
        bits_[bit] = new QCheckBox(UsersRightPanel_);
        bits_[bit]->setObjectName(bitBoxName(bit));
        rightsGrid->addWidget(bits_[bit], bit % rows, bit / rows);
    }

    Aktivni_ = new QCheckBox(this);
    Aktivni_->setObjectName(QStringLiteral("Aktivni"));
    Archiv_ = new QCheckBox(this);
    Archiv_->setObjectName(QStringLiteral("Archiv"));
    ChkStudent_ = new QCheckBox(this);
    ChkStudent_->setObjectName(QStringLiteral("ChkStudent"));
    // The signal is clicked and not toggled, because setChecked does not emit clicked: filling the
    // card from code must not raise the archiving question.
    connect(Archiv_, &QCheckBox::clicked, this, &TfUzivatel::ArchivClick);
    connect(ChkStudent_, &QCheckBox::clicked, this, &TfUzivatel::ChkStudentClick);

    OKbtn_ = new QPushButton(this);
    OKbtn_->setObjectName(QStringLiteral("OKbtn"));
    StornoBtn_ = new QPushButton(this);
    StornoBtn_->setObjectName(QStringLiteral("StornoBtn"));
    HelpBtn_ = new QPushButton(this);
    HelpBtn_->setObjectName(QStringLiteral("HelpBtn"));
    // An autoDefault button with the focus would take Enter as its own click. Without it the key
    // travels up to keyPressEvent, so Enter saves even from the Storno button.
    for (QPushButton* b : {OKbtn_, StornoBtn_, HelpBtn_})
        b->setAutoDefault(false);
    connect(OKbtn_, &QPushButton::clicked, this, &TfUzivatel::OKbtnClick);
    connect(StornoBtn_, &QPushButton::clicked, this, &TfUzivatel::StornoBtnClick);
    connect(HelpBtn_, &QPushButton::clicked, this, &TfUzivatel::HelpBtnClick);

    auto* fields = new QGridLayout;
    const std::pair<Label, QWidget*> rowsOfFields[] = {
        {PasswordLabel, Edit2_}, {NameLabel, Edit3_},    {CentreLabel, Edit4_},  {WorkplaceLabel, Edit5_},
        {PositionLabel, Edit6_}, {PhoneLabel, Edit1_},   {RegNoLabel, Edit10_},  {StoreLabel, SkladCombo_},
        {TariffLabel, Tarif_},   {DualLabel, DualEdit_}, {DocLimitLabel, nDokl_}};
    int row = 0;
    for (const auto& [label, field] : rowsOfFields) {
        fields->addWidget(labels_[label], row, 0);
        fields->addWidget(field, row, 1);
        ++row;
    }
    // Rows 8 and 10 are the positions of Tarif_ and nDokl_ in rowsOfFields. A field inserted
    // before them shifts these numbers as well.
    fields->addWidget(labels_[TariffUnitLabel], 8, 2);
    fields->addWidget(TypCmb_, 10, 2);

    auto* flags = new QHBoxLayout;
    flags->addWidget(Aktivni_);
    flags->addWidget(Archiv_);
    flags->addWidget(ChkStudent_);
    flags->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(HelpBtn_);
    buttons->addStretch();
    buttons->addWidget(OKbtn_);
    buttons->addWidget(StornoBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(RightsLabel_);
    layout->addWidget(UsersRightPanel_);
    layout->addLayout(flags);
    layout->addLayout(buttons);
    // Comes last, since it writes into the widgets created above and fills both combo boxes.
    retranslate();
}

// Runs from the constructor and again on a language change while the card may be in use, so it
// must preserve what the user has chosen.
void TfUzivatel::retranslate() {
    setWindowTitle(tr("Karta uživatele"));
    labels_[PasswordLabel]->setText(tr("Heslo:"));
    labels_[NameLabel]->setText(tr("Jméno:"));
    labels_[CentreLabel]->setText(tr("Středisko"));
    labels_[WorkplaceLabel]->setText(tr("Pracoviště"));
    labels_[PositionLabel]->setText(tr("Prac.zařazení"));
    labels_[PhoneLabel]->setText(tr("Telefon:"));
    labels_[RegNoLabel]->setText(tr("Reg.č. KVLČR"));
    labels_[StoreLabel]->setText(tr("Sklad:"));
    labels_[TariffLabel]->setText(tr("Tarif"));
    labels_[TariffUnitLabel]->setText(tr("% základního tarifu"));
    labels_[DualLabel]->setText(tr("Duální ID"));
    labels_[DocLimitLabel]->setText(tr("Posledních:"));
    Edit2_->setPlaceholderText(IsNew ? QString() : tr("(beze změny)"));

    // Clearing the combo loses its selection, and adding to an empty one selects entry 0. Saving
    // the index and setting it again keeps the choice, including -1 for no store.
    const int store = SkladCombo_->currentIndex();
    SkladCombo_->clear();
    for (int i = 0; i < 4; ++i)
        SkladCombo_->addItem(tr("sklad ") + QString::number(i));
    SkladCombo_->addItem(tr("prodejna"));  // users.sklad 4
    SkladCombo_->setCurrentIndex(store);
    // Before the first fill the index is -1, which becomes 0; unlike the store, this combo must
    // have a selection.
    const int kind = TypCmb_->currentIndex();
    TypCmb_->clear();
    TypCmb_->addItems({tr("dokladů"), tr("dnů")});
    TypCmb_->setCurrentIndex(kind < 0 ? 0 : kind);

    // Indexed by right bit, so the order must stay that of the bits. QT_TR_NOOP only marks the
    // texts for extraction; tr() in the loop below looks them up anew in the current language.
    static const char* const captions[kUserRightCount] = {
        QT_TR_NOOP("číselníky"),
        QT_TR_NOOP("sklad"),
        QT_TR_NOOP("smí ordinovat"),
        QT_TR_NOOP("účetnictví"),
        QT_TR_NOOP("nastavení"),
        QT_TR_NOOP("kniha jízd"),
        QT_TR_NOOP("zobrazit všechny ceny"),
        QT_TR_NOOP("archivace"),
        QT_TR_NOOP("nastavení autorizace"),
        QT_TR_NOOP("prodejna"),
        QT_TR_NOOP("smí účtovat"),
        QT_TR_NOOP("změna posl.          dokladů"),
        QT_TR_NOOP("kalkulace hotovosti"),
        QT_TR_NOOP("zrušení případu/návštěvy"),
        QT_TR_NOOP("bonifikace a slevy klientů"),
        QT_TR_NOOP("změna odpisu ze skladu"),
        QT_TR_NOOP("zobrazit stav na skladě"),
        QT_TR_NOOP("změna dat zaúčtování"),
        QT_TR_NOOP("objednávka ze skladu"),
        QT_TR_NOOP("sledovat docházku"),
        QT_TR_NOOP("administrace skladu"),
        QT_TR_NOOP("kalkulace příjmů"),
        QT_TR_NOOP("kalkulace DPH"),
        QT_TR_NOOP("změna čísla úč.dokladu"),
        QT_TR_NOOP("změna ošetřujícího lékaře"),
        QT_TR_NOOP("změna datumu návštěvy"),
    };
    for (int bit = 0; bit < kUserRightCount; ++bit)
        bits_[bit]->setText(tr(captions[bit]));
    RightsLabel_->setText(tr("Přístupová práva"));
    Aktivni_->setText(tr("aktivní"));
    Archiv_->setText(tr("archivován"));
    ChkStudent_->setText(tr("student"));
    OKbtn_->setText(tr("Uložit"));
    StornoBtn_->setText(tr("Storno"));
    HelpBtn_->setText(tr("Nápověda"));
}

// The rights are merely stored here; their boxes and the student tick are set by FormShow, which
// therefore has to follow.
void TfUzivatel::setAccount(const UserAccount& a) {
    editedId_ = a.id;
    Edit1_->setText(a.phone);
    Edit2_->clear();
    Edit3_->setText(a.name);
    Edit4_->setText(a.centre);
    Edit5_->setText(a.workplace);
    Edit6_->setText(a.position);
    // Pads with zeros to four digits: 42 shows as "0042", and toInt in account() turns it back
    // into 42.
    Edit10_->setText(QStringLiteral("%1").arg(a.regNo, 4, 10, QLatin1Char('0')));
    EditedRights = a.rights;
    Aktivni_->setChecked(a.active);
    Archiv_->setChecked(a.archived);
    // The sign of docLimit carries the unit: -30 shows as 30 with days selected, 30 as 30 with
    // documents.
    nDokl_->setValue(qAbs(a.docLimit));
    TypCmb_->setCurrentIndex(a.docLimit < 0 ? kDaysEntry : 0);
    // A store number outside 0..4 selects nothing (and is saved as -1 unless one is chosen).
    SkladCombo_->setCurrentIndex(a.store >= 0 && a.store <= kUserShopStore ? a.store : -1);
    Tarif_->setValue(a.wageTariff);
    DualEdit_->setValue(a.workplaceNo);
}

// For an existing user it leaves the text fields, store and limits as setAccount filled them.
void TfUzivatel::FormShow() {
    const bool dual = session_.Settings.PerWorkplaceIdentity;
    labels_[DualLabel]->setVisible(dual);
    DualEdit_->setVisible(dual);
    // Set again here because IsNew was still at its default when the constructor called
    // retranslate.
    Edit2_->setPlaceholderText(IsNew ? QString() : tr("(beze změny)"));
    if (IsNew) {
        editedId_ = 0;
        for (QLineEdit* e : {Edit2_, Edit3_, Edit4_, Edit5_, Edit6_, Edit1_})
            e->clear();
        Edit10_->setText(QStringLiteral("0000"));
        for (QCheckBox* box : bits_)
            box->setChecked(true);
        nDokl_->setValue(0);
        TypCmb_->setCurrentIndex(0);
        DualEdit_->setValue(1);
        Aktivni_->setChecked(true);
        Archiv_->setChecked(false);
        ChkStudent_->setChecked(false);
        SkladCombo_->setCurrentIndex(0);
        Tarif_->setValue(100);
        Edit3_->setFocus();
    } else {
        // Splits the rights number into one flag per bit, the reverse of ComposeRights in
        // account().
        const auto boxes = RightsBoxes(EditedRights);
        for (int bit = 0; bit < kUserRightCount; ++bit)
            bits_[bit]->setChecked(boxes[bit]);
        ChkStudent_->setChecked(EditedRights == kReadOnlyRights);
        Edit2_->setFocus();
    }
    // Called directly, as setChecked emits no clicked. It must come after the boxes are filled,
    // because for a student it clears them again.
    ChkStudentClick();
    Aktivni_->setEnabled(true);
    Archiv_->setEnabled(true);
}

void TfUzivatel::ChkStudentClick() {
    // A student reads the card index and nothing more: no rights, no document limit.
    const bool student = ChkStudent_->isChecked();
    // Unticking student enables the boxes again but does not bring back the ticks it cleared.
    for (QCheckBox* box : bits_) {
        if (student)
            box->setChecked(false);
        box->setEnabled(!student);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{UsersRightPanel_, RightsLabel_, nDokl_, TypCmb_})
        w->setEnabled(!student);
}

// Asks only when the box has just been ticked; taking the tick away needs no confirmation. Nothing
// is stored until OK.
void TfUzivatel::ArchivClick() {
    if (!Archiv_->isChecked())
        return;
    const Answer answer =
        session_.ui.ask(tr("Archivovaný uživatel již nepůjde nikdy použít!") + QStringLiteral("\r\n") +
                            tr("Opravdu chcete uživatele provždy znepřístupnit?"),
                        {Answer::Yes, Answer::No}, Severity::Information);
    // An archived user is made inactive along with it, while a refusal takes the tick back.
    // Neither setChecked call brings up the question again.
    if (answer == Answer::Yes)
        Aktivni_->setChecked(false);
    else
        Archiv_->setChecked(false);
}

// Leaves out the password, which OKbtnClick passes separately.
UserAccount TfUzivatel::account() const {
    UserAccount a;
    a.id = editedId_;
    a.name = Edit3_->text();
    a.centre = Edit4_->text();
    a.workplace = Edit5_->text();
    a.position = Edit6_->text();
    a.phone = Edit1_->text();
    a.regNo = Edit10_->text().toInt();
    std::array<bool, kUserRightCount> boxes{};
    for (int bit = 0; bit < kUserRightCount; ++bit)
        boxes[bit] = bits_[bit]->isChecked();
    a.rights = ComposeRights(boxes, ChkStudent_->isChecked());
    a.store = SkladCombo_->currentIndex();  // the entries are in users.sklad order, the shop last
    a.active = Aktivni_->isChecked();
    a.archived = Archiv_->isChecked();
    // Rebuilds the signed limit: 30 with days selected gives -30. Zero has no sign, so 0 days
    // comes back as 0 documents.
    a.docLimit = TypCmb_->currentIndex() == kDaysEntry ? -nDokl_->value() : nDokl_->value();
    a.wageTariff = Tarif_->value();
    a.workplaceNo = DualEdit_->value();
    return a;
}

void TfUzivatel::OKbtnClick() {
    // Not const, because the active flag and the id are read back from it after the call.
    UserCardEntry entry{IsNew, Edit2_->text(), account()};
    const UserCardRefusal refusal = SaveUserCard(session_, entry);
    // Done before the refusal is looked at, so the card shows the flag as the entry now holds it;
    // two of the cases below then tick it again.
    Aktivni_->setChecked(entry.account.active);
    switch (refusal) {
        case UserCardRefusal::None:
            // The caller's result goes into the session before accept() ends the dialog. For a new
            // user the id must come from the entry, as editedId_ is still 0.
            session_.DialogOk = true;
            session_.DialogId = entry.account.id;
            accept();
            return;
        case UserCardRefusal::NameMissing:
            Edit3_->setFocus();
            return;
        case UserCardRefusal::PasswordTaken:
            Edit2_->setFocus();
            return;
        case UserCardRefusal::NoOtherSettingsRight:
            // Bit 4 is the box captioned "nastavení". It is ticked again so that the next OK does
            // not meet the same refusal.
            bits_[4]->setChecked(true);
            bits_[4]->setFocus();
            return;
        case UserCardRefusal::NoOtherActiveUser:
        case UserCardRefusal::CannotDeactivate:
            // Both refusals concern switching the user off, so the tick is put back for him to
            // stay active.
            Aktivni_->setChecked(true);
            Aktivni_->setFocus();
            return;
        // No control is at fault, so the card stays open with its contents and focus unchanged.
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

// Enter and Esc are taken before QDialog sees them, so that they run the same handlers as the
// buttons; other keys go to the base class.
void TfUzivatel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            OKbtnClick();
            return;
        case Qt::Key_Escape:
            StornoBtnClick();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void TfUzivatel::changeEvent(QEvent* event) {
    // Qt sends this event when a translator is installed or removed. The base class still gets it
    // afterwards.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

}  // namespace karmo
