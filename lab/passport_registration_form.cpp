/*
 * Runs the pet-passport registration form: it fills the fields from the patient card, the owner
 * and the code lists, checks them, asks for the password and posts the request. The constructor
 * sets the animal's data, while FormShow sets the owner, the settings and the lists each time it
 * runs. Posting happens on a worker thread that shares only a cancel flag and a result with the
 * form, and worker_ marks the sending that is still wanted. Closing or destroying the form cancels
 * the sending and waits for the thread. The breed and town panels share one typed search, driven
 * by the event filter.
 */
#include "lab/passport_registration_form.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QThread>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/text_box_dialog.h"
#include "core/routines/routines.h"
#include "lab/passport_codes.h"
#include "lab/passport_registration.h"

namespace karmo {

namespace {

constexpr int kPassportRegistrationHelp = 104;
constexpr int kPassportPasswordLength = 15;

QStringList PassportListValues(const QList<PassportCode>& codes) {
    QStringList values;
    values.reserve(codes.size());
    for (const PassportCode& c : codes)
        values << c.value;
    return values;
}

}  // namespace

TfRegPasu::TfRegPasu(Session& session, const lab::PassportRegistrationRequest& a, QWidget* parent)
    : UiFormDialog(parent), session_(session) {
    setEnterKey(EnterKey::Ignored);
    for (QLineEdit* date : {ui.PEdit14, ui.PEdit17, ui.PEdit19, ui.PEdit22}) {
        ConfigureDateEdit(date);
        AttachExitValidation(date, session_.ui, ValidateDateText);
    }
    ui.PComboBox1->addItems(PassportDefaultCountries());
    // The request is built with codes_, so it needs the default countries as well for the case
    // that the registry's lists cannot be loaded.
    codes_.countries = PassportDefaultCountries();
    ui.PComboBox2->addItems(PassportAddressTypes());
    ui.PComboBox3->addItems(PassportChipPositions());
    ui.PComboBox4->addItems(PassportTattooPositions());
    ui.PComboBox5->addItems(PassportSpeciesNames());
    ui.PComboBox6->addItems(PassportSexNames());
    ui.Panel1->hide();
    ui.Panel2->hide();

    // The animal as the patient card shows it.
    ui.PEdit10->setText(a.name);
    // A species or sex that the lists do not know gives -1 and leaves the box without a choice; a
    // missing sex is then caught when sending.
    ui.PComboBox5->setCurrentIndex(PassportSpeciesOfCard(a.species));
    ui.PEdit12->setText(a.breed);
    ui.PComboBox6->setCurrentIndex(PassportSexOfCard(a.sex));
    ui.PEdit14->setText(a.birthDate);
    ui.PEdit15->setText(a.colour);
    ui.PEdit16->setText(a.passportNumber);
    ui.PEdit17->setText(a.passportValidUntil);
    ui.PEdit18->setText(a.chip);
    ui.PEdit19->setText(a.chipDate);
    ui.PEdit21->setText(a.tattoo);
    ui.PComboBox3->setCurrentIndex(0);
    ui.PComboBox4->setCurrentIndex(0);

    connect(ui.OkBtn, &QPushButton::clicked, this, &TfRegPasu::OKbtnClick);
    connect(ui.Tisk1Btn, &QPushButton::clicked, this, &TfRegPasu::Tisk1BtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfRegPasu::HelpBtnClick);
    // Leaving either field, or pressing Enter in it, saves the address and the login together.
    connect(ui.eLogin, &QLineEdit::editingFinished, this, &TfRegPasu::eLoginExit);
    connect(ui.eServer, &QLineEdit::editingFinished, this, &TfRegPasu::eLoginExit);
    // A long address is read in the tooltip.
    connect(ui.eServer, &QLineEdit::textChanged, ui.eServer, &QWidget::setToolTip);
    connect(ui.PlemenaBtn, &QToolButton::clicked, this, &TfRegPasu::PlemenaBtnClick);
    connect(ui.ObceBtn, &QToolButton::clicked, this, &TfRegPasu::ObceBtnClick);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TfRegPasu::BitBtn1Click);
    connect(ui.BitBtn3, &QPushButton::clicked, this, &TfRegPasu::BitBtn3Click);
    connect(ui.BitBtn2, &QPushButton::clicked, ui.Panel1, &QWidget::hide);
    connect(ui.BitBtn4, &QPushButton::clicked, ui.Panel2, &QWidget::hide);
    connect(ui.DBGrid1, &QListWidget::itemDoubleClicked, this, &TfRegPasu::BitBtn1Click);
    connect(ui.DBGrid2, &QListWidget::itemDoubleClicked, this, &TfRegPasu::BitBtn3Click);
    for (const auto& [list, label] :
         {std::pair{ui.DBGrid1, ui.LocateT1}, std::pair{ui.DBGrid2, ui.LocateT2}}) {
        // The list itself receives the keys, so the form has to watch it to turn typing into a
        // search.
        list->installEventFilter(this);
        QLabel* search = label;
        // Moving to another row by mouse or arrows ends the typed search, unless the new row still
        // begins with it. searchKey sets the label before it moves the row, so its own move does
        // not clear the text.
        connect(list, &QListWidget::currentTextChanged, search, [search](const QString& value) {
            if (!PassportSearchFits(value, search->text()))
                search->clear();
        });
    }
}

TfRegPasu::~TfRegPasu() {
    // Covers a form deleted without passing through done(); a running worker must not outlast it.
    cancelSending();
}

void TfRegPasu::FormShow() {
    // Without the ini file both fields keep what they hold.
    if (const auto settings = ReadPetpasSettings(session_.paths)) {
        ui.eServer->setText(settings->server);
        ui.eLogin->setText(settings->login);
    }
    const PassportRequestFields o = PassportOwnerPreset(session_.CurrentOwner);
    ui.PEdit1->setText(o.degreeFront);
    ui.PEdit2->setText(o.firstName);
    ui.PEdit3->setText(o.surname);
    ui.PEdit4->clear();
    ui.PEdit5->setText(o.street);
    ui.PEdit6->setText(o.postal);
    ui.PEdit7->setText(o.town);
    ui.PComboBox1->setCurrentIndex(0);
    ui.CheckBox1->setChecked(false);
    ui.PComboBox2->setCurrentIndex(0);
    for (QLineEdit* e : {ui.PEdit8, ui.PEdit9, ui.PoEdit1, ui.PoEdit2, ui.PoEdit3, ui.PoEdit4})
        e->clear();
    ui.CheckBox2->setChecked(false);
    ui.LocateT1->clear();
    ui.LocateT2->clear();
    ui.Lkod->clear();
    ui.Lkod1->clear();
    ui.PEdit1->setFocus();
    // Runs after the owner's town is filled in, because the lists are placed on the entries that
    // match the breed and town fields. Only a missing list is announced here; a failure has
    // already been reported by the loading.
    if (loadCodeLists() == CodeLists::Missing)
        session_.ui.message(
            Severity::Information,
            tr("Číselník registru (data/local/CisPetPasu.DB) není k dispozici: seznamy plemen, "
               "obcí a států jsou prázdné."));
}

TfRegPasu::CodeLists TfRegPasu::loadCodeLists() {
    const auto lists = LoadPassportCodeLists(session_);
    // Remembered for OKbtnClick, which tries the loading again before it sends anything.
    codesFailed_ = !lists;
    if (!lists)
        return CodeLists::Failed;
    if (!lists->has_value())
        return CodeLists::Missing;  // the form's own countries stay
    // Refilling the box would lose the country shown, so its text is taken first and put back
    // afterwards.
    const QString country = ui.PComboBox1->currentText();
    codes_ = **lists;
    ui.PComboBox1->clear();
    ui.PComboBox1->addItems(codes_.countries);
    ui.PComboBox1->setEditText(country);
    showCodeLists();
    return CodeLists::Loaded;
}

void TfRegPasu::showCodeLists() {
    ui.DBGrid1->clear();
    ui.DBGrid2->clear();
    const QStringList breeds = PassportListValues(codes_.breeds);
    const QStringList towns = PassportListValues(codes_.towns);
    ui.DBGrid1->addItems(breeds);
    ui.DBGrid2->addItems(towns);
    // Without a match the position is -1, which leaves the list with no current row. An empty
    // field places it on the first entry.
    ui.DBGrid1->setCurrentRow(PassportListPosition(breeds, ui.PEdit12->text()));
    ui.DBGrid2->setCurrentRow(PassportListPosition(towns, ui.PEdit7->text()));
    ui.LocateT1->clear();
    ui.LocateT2->clear();
}

// Collects the fields as they stand, without checking them. The password is not among them;
// OKbtnClick adds it after the checks.
PassportRequestFields TfRegPasu::fields() const {
    PassportRequestFields f;
    f.username = ui.eLogin->text();
    f.degreeFront = ui.PEdit1->text();
    f.firstName = ui.PEdit2->text();
    f.surname = ui.PEdit3->text();
    f.degreeBehind = ui.PEdit4->text();
    f.street = ui.PEdit5->text();
    f.postal = ui.PEdit6->text();
    f.town = ui.PEdit7->text();
    f.country = ui.PComboBox1->currentText();
    f.forPublic = ui.CheckBox1->isChecked();
    f.addressType = ui.PComboBox2->currentIndex();
    f.descriptionCs = ui.PEdit8->text();
    f.descriptionEn = ui.PEdit9->text();
    f.name = ui.PEdit10->text();
    // Text in the box without a chosen entry is not passed on as a species.
    f.species = ui.PComboBox5->currentIndex() < 0 ? QString() : ui.PComboBox5->currentText();
    f.breed = ui.PEdit12->text();
    f.sex = ui.PComboBox6->currentIndex();
    f.birthDate = MaskedEditText(ui.PEdit14);
    f.colour = ui.PEdit15->text();
    f.hair = ui.PEdit11->text();
    f.tagNumber = ui.PEdit13->text();
    f.passport = ui.PEdit16->text();
    f.passportValid = MaskedEditText(ui.PEdit17);
    f.chip = ui.PEdit18->text();
    f.chipDate = MaskedEditText(ui.PEdit19);
    f.chipPosition = ui.PComboBox3->currentIndex();
    f.tattoo = ui.PEdit21->text();
    f.tattooDate = MaskedEditText(ui.PEdit22);
    f.tattooPosition = ui.PComboBox4->currentIndex();
    f.exteriorCs = ui.PoEdit1->text();
    f.exteriorEn = ui.PoEdit2->text();
    f.ownerChange = ui.CheckBox2->isChecked();
    f.infoCs = ui.PoEdit3->text();
    f.infoEn = ui.PoEdit4->text();
    return f;
}

// The checks, the second try at the code lists and the password come in this order, so the
// password is asked for only when the request can be built. Any of them ends the attempt with the
// fields untouched.
void TfRegPasu::OKbtnClick() {
    if (sending())
        return;
    PassportRequestFields f = fields();
    const PassportCheck check = CheckPassportRegistration(f, ui.eServer->text());
    if (check != PassportCheck::Ok) {
        session_.ui.message(Severity::Warning, PassportCheckMessage(check));
        // Ok was handled above, so the last branch stands for the missing server.
        QWidget* field = check == PassportCheck::NoSex              ? static_cast<QWidget*>(ui.PComboBox6)
                         : check == PassportCheck::NoIdentification ? static_cast<QWidget*>(ui.PEdit18)
                                                                    : static_cast<QWidget*>(ui.eServer);
        field->setFocus();
        return;
    }
    // Without the code lists the town and the breed would go uncoded: they must be readable now.
    if (codesFailed_ && loadCodeLists() == CodeLists::Failed)
        return;
    QString password;
    if (!InputPassword(session_.ui, tr("Heslo pro přístup do registru KVL ČR"), tr("Zadejte heslo"), u'*',
                       password, kPassportPasswordLength))
        return;
    f.password = password;
    // The request is built in memory and posted from there: no file ever holds the password.
    RegistryPost post;
    post.address = RegistryAddressToUse(ui.eServer->text());
    // The lists go along so that the town and the breed can be coded.
    post.body = PetPassportRequest(f, codes_);

    // Each sending gets a flag of its own, so an earlier cancellation cannot stop a new one. The
    // flag and the result are shared pointers copied into the thread's function, which keeps them
    // alive as long as it runs.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    auto result = std::make_shared<RegistryPostResult>();
    auto cancel = cancel_;
    // The function works on copies and touches no widget, as it runs outside the form's thread.
    // The result is read only after the thread has finished.
    QThread* worker =
        QThread::create([post, cancel, result] { *result = PostRegistryRequest(post, cancel.get()); });
    worker_ = worker;
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // With the form as context, the call is queued to the form's thread and dropped if the form is
    // destroyed first.
    connect(worker, &QThread::finished, this, [this, worker, result] {
        // A cancelled sending may still have this call waiting in the queue. The captured pointer
        // is only compared, not followed, because the thread object may already be deleted.
        if (worker_ != worker)
            return;  // cancelled by closing the form
        worker_ = nullptr;
        ui.OkBtn->setEnabled(true);
        finished(*result);
    });
    // Disabled before the start, so a second click cannot begin another request while this one
    // runs.
    ui.OkBtn->setEnabled(false);
    worker->start();
}

void TfRegPasu::finished(const RegistryPostResult& result) {
    if (!result.ok)
        session_.ui.message(Severity::Error, result.error);
    else
        session_.ui.message(Severity::Information, FormatRegistryReply(DecodeRegistryReply(result.body)));
}

void TfRegPasu::cancelSending() {
    if (!worker_)
        return;
    // The flag must be set before the wait, or the form would stand still until the request ended
    // by itself. Clearing worker_ makes the queued completion call return without showing a reply.
    // The thread object still exists during wait(), since its deletion needs the event loop.
    cancel_->store(true);
    QThread* worker = worker_;
    worker_ = nullptr;
    worker->wait();
    ui.OkBtn->setEnabled(true);
}

// Accepting and rejecting a dialog both end here, so each way of closing it stops a running
// request first.
void TfRegPasu::done(int result) {
    cancelSending();
    UiFormDialog::done(result);
}

void TfRegPasu::Tisk1BtnClick() {
    PrintPassportApplication(session_, ui.PComboBox3->currentText(), MaskedEditText(ui.PEdit19));
}

void TfRegPasu::HelpBtnClick() {
    ShowHelp(session_, kPassportRegistrationHelp);
}

void TfRegPasu::eLoginExit() {
    SavePetpasSettings(session_.paths, {ui.eServer->text(), ui.eLogin->text()});
}

void TfRegPasu::PlemenaBtnClick() {
    ui.Panel1->setVisible(!ui.Panel1->isVisible());
    // The list takes the focus so that typing goes to the search straight away.
    if (ui.Panel1->isVisible())
        ui.DBGrid1->setFocus();
}

void TfRegPasu::ObceBtnClick() {
    ui.Panel2->setVisible(!ui.Panel2->isVisible());
    if (ui.Panel2->isVisible())
        ui.DBGrid2->setFocus();
}

// Serves the button, a double click and Enter in the breed list. With no current row the panel
// stays open and the field keeps its text.
void TfRegPasu::BitBtn1Click() {
    if (!ui.DBGrid1->currentItem())
        return;
    ui.PEdit12->setText(ui.DBGrid1->currentItem()->text());
    ui.Panel1->hide();
    ui.PEdit12->setFocus();
}

void TfRegPasu::BitBtn3Click() {
    if (!ui.DBGrid2->currentItem())
        return;
    ui.PEdit7->setText(ui.DBGrid2->currentItem()->text());
    ui.Panel2->hide();
    ui.PEdit7->setFocus();
}

// Takes the whole search text, not just the new key, and looks from the top of the list. If
// nothing fits, the row stays where it is and the typed text remains in the label, to be shortened
// with Backspace; an emptied text leads back to the first row.
void TfRegPasu::searchKey(QListWidget* list, QLabel* label, const QString& text) {
    label->setText(text);
    QStringList values;
    for (int i = 0; i < list->count(); ++i)
        values << list->item(i)->text();
    const int row = PassportListPosition(values, text);
    if (row >= 0)
        list->setCurrentRow(row);
    list->setFocus();
}

// Returning true keeps a handled key from the list and its built-in search. Arrows and other keys
// without printable text go on to the list as usual.
bool TfRegPasu::eventFilter(QObject* watched, QEvent* event) {
    auto* list = qobject_cast<QListWidget*>(watched);
    if (list && (list == ui.DBGrid1 || list == ui.DBGrid2) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        QLabel* label = list == ui.DBGrid1 ? ui.LocateT1 : ui.LocateT2;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter takes over the current row, just like the panel's button.
            list == ui.DBGrid1 ? BitBtn1Click() : BitBtn3Click();
            return true;
        }
        if (key->key() == Qt::Key_Backspace) {
            // chopped() must not be asked for more characters than there are, so an empty search
            // removes none.
            searchKey(list, label, label->text().chopped(qMin<qsizetype>(1, label->text().size())));
            return true;
        }
        // Control characters such as Tab or Escape are left out, and so are combinations with Ctrl
        // or Alt, which stay available as shortcuts. A space counts as printable, so names of
        // several words can be typed.
        if (!key->text().isEmpty() && key->text().at(0).isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            searchKey(list, label, label->text() + key->text());
            return true;
        }
    }
    return UiFormDialog::eventFilter(watched, event);
}

}  // namespace karmo
