/*
 * Runs the certificate dialog: run() calls FormShow, which loads or presets a certificate and puts
 * it into the widgets, and then shows the form modally. showCertificate and certificate() are the
 * two directions between the widgets and a Certificate, so a field added to one must be added to
 * the other. Both rest on loaded_, which carries whatever has no widget through to saving and
 * printing. EditMode and CertificateId choose between a new and an existing certificate, and a
 * successful save switches them to the saved one. The animal panel holds the animal lines and asks
 * the form for the day of issue.
 */
#include "certificates/certificate_form.h"

#include <QFocusEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "certificates/certificate_animals_panel.h"
#include "certificates/certificate_dates.h"
#include "certificates/certificate_fields.h"
#include "certificates/certificate_print.h"
#include "certificates/certificates.h"
#include "certificates/diagnosis_pick.h"
#include "certificates/places.h"
#include "certificates/places_list.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

}  // namespace

TfOsvedceni2::TfOsvedceni2(Session& session, CommandContext* context, QWidget* parent)
    : UiFormDialog(parent), session_(session), context_(context) {
    setEnterKey(EnterKey::NextField);
    setEscapeKey(EscapeKey::Close);
    ui.cislo->setValidator(new QIntValidator(1, 999999, ui.cislo));
    ui.Edit14->setValidator(new QIntValidator(0, 999999, ui.Edit14));
    ui.Edit22->setValidator(new QIntValidator(0, 999, ui.Edit22));
    ui.Edit24->setValidator(new QIntValidator(0, 999, ui.Edit24));
    // The mask allows up to four digits and shows unfilled places as underscores, which is why
    // certificate() reads this field through MaskedEditText.
    ui.registrace->setInputMask(QStringLiteral("0000;_"));
    ui.Cmb2->lineEdit()->setMaxLength(14);
    // The year cannot be changed by hand; fillYears sets it, and saving and the number check read
    // it back from the box.
    ui.RokBox->setEnabled(false);

    dates_ = new CertificateDateFields(session_, context_, this);
    dates_->addDate(ui.Datum1, ui.SpinButton4Up, ui.SpinButton4Down, ui.KalendarBtn1);
    dates_->addDate(ui.akut1);
    dates_->addDate(ui.akut2);
    dates_->addDate(ui.aplleku);
    dates_->addDate(ui.dne, ui.SpinButton2Up, ui.SpinButton2Down, ui.SpeedButton2);
    dates_->addTime(ui.cas1, ui.SpinButton3Up, ui.SpinButton3Down);
    dates_->addTime(ui.casdne, ui.SpinButton5Up, ui.SpinButton5Down);
    // The form's own event filter checks the number when this field loses the focus.
    ui.cislo->installEventFilter(this);

    connect(ui.OKBtn, &QPushButton::clicked, this, &TfOsvedceni2::OKBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &TfOsvedceni2::StornoBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfOsvedceni2::HelpBtnClick);
    connect(ui.PuvodBtn, &QPushButton::clicked, this, &TfOsvedceni2::PuvodBtnClick);
    connect(ui.UmisteniBtn, &QPushButton::clicked, this, &TfOsvedceni2::UmisteniBtnClick);
    connect(ui.BitBtn3, &QPushButton::clicked, this, &TfOsvedceni2::BitBtn3Click);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TfOsvedceni2::BitBtn1Click);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &TfOsvedceni2::BitBtn2Click);
    // The clicked signal is emitted for the user's click but not for setChecked, so showing a
    // stored certificate with this box ticked does not overwrite its validity.
    connect(ui.CheckBox9, &QCheckBox::clicked, this, &TfOsvedceni2::CheckBox9Click);
    const bool diagnoses = context_ && DiagnosisPickAvailable(*context_);
    ui.BitBtn1->setEnabled(diagnoses);
    ui.BitBtn2->setEnabled(diagnoses);

    // The animal list lies over the lower part of the form while it is open.
    animals_ = new CertificateAnimalsPanel(session_, this);
    // The day is read from the field at each call, so the panel judges insertions on the date
    // typed at that moment.
    animals_->issueDate = [this] { return DateFromText(MaskedEditText(ui.dne)); };
    animals_->hide();
    // The panel goes directly below the sections and takes the stretch, so it grows with the form.
    if (auto* top = qobject_cast<QVBoxLayout*>(layout()))
        top->insertWidget(top->indexOf(ui.sections) + 1, animals_, 1);
    connect(animals_, &CertificateAnimalsPanel::closeRequested, this, &TfOsvedceni2::SpeedButton3Click);
    connect(ui.RozpisBtn, &QPushButton::clicked, this, &TfOsvedceni2::rozpisbtnClick);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfOsvedceni2::TiskBtnClick);
    ui.RozpisBtn->setEnabled(true);
    ui.TiskBtn->setEnabled(true);
}

// One table serves both reading and showing. Each column may stand here only once, as a second
// field would overwrite the first one's text when reading. Column P34 is missing because it
// belongs to a combo box and is moved separately.
QList<QPair<QLineEdit*, QString>> TfOsvedceni2::textFields() const {
    return {
        {ui.Edit1, "P1"},   {ui.Edit2, "P2"},   {ui.Edit3, "P3"},    {ui.Edit4, "P7"},   {ui.Edit5, "P6"},
        {ui.Edit6, "P8"},   {ui.Edit7, "P4"},   {ui.Edit8, "P5"},    {ui.Edit9, "P16"},  {ui.Edit10, "P15"},
        {ui.Edit11, "P10"}, {ui.Edit12, "P14"}, {ui.Edit13, "P13"},  {ui.Edit27, "P17"}, {ui.Edit19, "P18"},
        {ui.Edit15, "P11"}, {ui.Edit33, "D1"},  {ui.Edit34, "D2"},   {ui.Edit35, "D3"},  {ui.Edit31, "D4"},
        {ui.Edit28, "D5"},  {ui.Edit26, "D6"},  {ui.Edit20, "P24"},  {ui.Edit21, "P25"}, {ui.akut1, "P26"},
        {ui.akut2, "P27"},  {ui.Edit16, "P19"}, {ui.Edit17, "P20"},  {ui.Edit36, "P41"}, {ui.Edit29, "P37"},
        {ui.Edit30, "P38"}, {ui.Edit23, "P30"}, {ui.aplleku, "P32"}, {ui.Edit32, "P39"}};
}

// The position in this list is the bit number in Certificate::purposes: CheckBox1 is bit 0 (value
// 1) and CheckBox9 is bit 8 (value 256). Reordering the list would change the meaning of stored
// values.
QList<QCheckBox*> TfOsvedceni2::purposeBoxes() const {
    return {ui.CheckBox1, ui.CheckBox2, ui.CheckBox3, ui.CheckBox4, ui.CheckBox5,
            ui.CheckBox6, ui.CheckBox7, ui.CheckBox8, ui.CheckBox9};
}

Certificate TfOsvedceni2::certificate() const {
    // Starting from the loaded certificate keeps its id and anything else the form has no widget
    // for.
    Certificate c = loaded_;
    c.year = ui.RokBox->currentText().toInt();
    // An empty number field gives 0, which showCertificate displays as blank again.
    c.number = ui.cislo->text().toInt();
    c.validUntil = TypedCertificateMoment(ui.Datum1, ui.cas1);
    c.issued = TypedCertificateMoment(ui.dne, ui.casdne);
    ReadCertificateTexts(textFields(), c.texts);
    c.texts[QStringLiteral("P34")] = ui.Cmb2->currentText();
    c.purposes = TickedBits(purposeBoxes());
    c.count = ui.Edit14->text().toInt();
    // The second entry of these combo boxes (index 1) sets the flag; showCertificate uses the same
    // order.
    c.noClinicalSignsNo = ui.cmb1->currentIndex() == 1;
    c.withdrawalNo = ui.cmb3->currentIndex() == 1;
    c.notifiableDiseaseNo = ui.cmb5->currentIndex() == 1;
    c.chronic = ui.Cmb4->currentIndex() == 1;
    c.illnessDays = ui.Edit22->text().toInt();
    c.withdrawalDays = ui.Edit24->text().toInt();
    c.destinationPrefix = ui.Edit25->text();
    c.destinationNumber = ui.Edit18->text();
    c.vetRegNo = MaskedEditText(ui.registrace).trimmed();
    c.animals = animals_->lines();
    return c;
}

void TfOsvedceni2::showCertificate(const Certificate& c) {
    loaded_ = c;
    // The list of years is rebuilt first, so that it contains the certificate's own year.
    fillYears(c.year);
    ui.cislo->setText(c.number > 0 ? QString::number(c.number) : QString());
    ShowCertificateMoment(ui.Datum1, ui.cas1, c.validUntil);
    ShowCertificateMoment(ui.dne, ui.casdne, c.issued);
    ShowCertificateTexts(textFields(), c.texts);
    ui.Cmb2->setCurrentText(c.text(QStringLiteral("P34")));
    TickBits(purposeBoxes(), c.purposes);
    ui.Edit14->setText(QString::number(c.count));
    ui.cmb1->setCurrentIndex(c.noClinicalSignsNo ? 1 : 0);
    ui.cmb3->setCurrentIndex(c.withdrawalNo ? 1 : 0);
    ui.cmb5->setCurrentIndex(c.notifiableDiseaseNo ? 1 : 0);
    ui.Cmb4->setCurrentIndex(c.chronic ? 1 : 0);
    ui.Edit22->setText(QString::number(c.illnessDays));
    ui.Edit24->setText(QString::number(c.withdrawalDays));
    ui.Edit25->setText(c.destinationPrefix);
    ui.Edit18->setText(c.destinationNumber);
    ui.registrace->setText(c.vetRegNo);
    animals_->setLines(c.animals);
    // Filling the fields is no edit by the user, so leaving an untouched field must not set off
    // the check meant for changed ones.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setModified(false);
}

void TfOsvedceni2::fillYears(int year) {
    const int current = session_.clock.today().year();
    ui.RokBox->clear();
    // The range is widened to include the given year: 1998 shown in 2024 lists 1998 to 2024.
    // Without a year (0) it runs from 2000 to the current year, which is then selected.
    for (int y = std::min(2000, year > 0 ? year : 2000); y <= std::max(current, year); ++y)
        ui.RokBox->addItem(QString::number(y));
    ui.RokBox->setCurrentText(QString::number(year > 0 ? year : current));
}

// Returns true only when both the certificate and the herd were read. Any EditMode other than
// "oprava" is treated as a new certificate.
bool TfOsvedceni2::FormShow() {
    saved_.reset();
    // The place of origin's country prefix is shown and printed, not stored.
    ui.PrefixLabel->setText(QStringLiteral("CZ"));
    ui.FormChk->setChecked(false);
    ui.TiskStrana->setChecked(true);
    session_.ui.setBusy(true);
    bool ok = false;
    if (EditMode == QLatin1String("oprava")) {
        ui.cislo->setEnabled(false);
        const auto loaded = LoadCertificate(session_, CertificateId);
        // The outer optional tells whether the reading worked, the inner one whether the row
        // exists. An empty outer one leaves ok false without a message from here.
        if (loaded && *loaded) {
            showCertificate(**loaded);
            ok = true;
        } else if (loaded) {
            // The busy state ends before the message is shown, and this early return leaves the
            // animal panel untouched.
            session_.ui.setBusy(false);
            session_.ui.message(Severity::Warning, tr("Záznam již v databázi neexistuje."));
            return false;
        }
    } else {
        ui.cislo->setEnabled(true);
        if (const auto fresh = NewCertificate(session_)) {
            showCertificate(*fresh);
            ok = true;
        }
    }
    // The herd the animal list is filled from; the form does not open without it.
    animals_->hide();
    animals_->selectLine(0);
    // The herd is read only after the certificate has been shown, and a failure here makes the
    // whole call fail.
    if (ok && !animals_->openHerd(session_.CurrentPatient.Id))
        ok = false;
    session_.ui.setBusy(false);
    ui.Datum1->setFocus();
    return ok;
}

std::optional<int> TfOsvedceni2::run() {
    // A new certificate is shown even when FormShow fails, with whatever was filled in; an
    // existing one that could not be read is not shown.
    if (FormShow() || EditMode == QLatin1String("novy"))
        session_.ui.runModal(*this);
    return saved_;
}

// Only a successful save closes the form. After the other results it stays open with the typed
// values, so nothing entered is lost.
void TfOsvedceni2::OKBtnClick() {
    Certificate c = certificate();
    session_.ui.setBusy(true);
    const CertificateSaved saved = SaveCertificate(session_, c);
    session_.ui.setBusy(false);
    switch (saved) {
        case CertificateSaved::Saved:
            // The saved state becomes the new base of certificate(), now with its id, and a later
            // FormShow on this object would load the same row.
            loaded_ = c;
            // From now on the number is the certificate's.
            EditMode = QStringLiteral("oprava");
            CertificateId = c.id;
            ui.cislo->setEnabled(false);
            saved_ = c.id;
            session_.ui.message(Severity::Information, tr("Záznam byl uložen do databáze."));
            accept();
            return;
        case CertificateSaved::NumberTaken:
            session_.ui.message(Severity::Warning, tr("Toto číslo osvědčení již existuje!"));
            // The field is still enabled here when the certificate is new, so another number can
            // be typed at once.
            ui.cislo->setFocus();
            return;
        case CertificateSaved::Gone:
            session_.ui.message(Severity::Warning, tr("Záznam již v databázi neexistuje."));
            return;
        case CertificateSaved::Failed:
            return;
    }
}

void TfOsvedceni2::StornoBtnClick() {
    reject();
}

void TfOsvedceni2::HelpBtnClick() {
    ShowHelp(session_, 11);
}

void TfOsvedceni2::cisloExit() {
    // A disabled field means the certificate already owns its number, and an empty one has nothing
    // to compare.
    if (!ui.cislo->isEnabled() || ui.cislo->text().isEmpty())
        return;
    const auto taken =
        CertificateNumberTaken(session_, ui.RokBox->currentText().toInt(), ui.cislo->text().toInt());
    // A failed lookup gives an empty optional and lets the user go on; SaveCertificate can still
    // answer NumberTaken.
    if (taken && *taken) {
        session_.ui.message(Severity::Warning, tr("Toto číslo osvědčení již existuje!"));
        QLineEdit* number = ui.cislo;
        // This runs while the field is losing the focus, so the focus is put back only from the
        // event loop, once that change is finished. The field as context object drops the call if
        // it is destroyed before then.
        QTimer::singleShot(0, number, [number] { number->setFocus(Qt::OtherFocusReason); });
    }
}

// The packed choice is taken apart with the same kind it was picked with, since the kind decides
// which fields are filled. Without a choice the form keeps its texts.
void TfOsvedceni2::pickPlace(QChar kind) {
    const auto packed = PickPlace(session_, kind, context_, this);
    if (!packed)
        return;
    const PlacePickFields f = UnpackPlacePick(*packed, kind);
    if (kind == PlaceKind::Origin) {
        ui.Edit7->setText(f.name);
        ui.Edit8->setText(f.address);
        // The prefix of the origin goes only into a label that certificate() does not read,
        // whereas the destination's goes into Edit25 and is kept with the certificate.
        ui.PrefixLabel->setText(f.prefix);
        ui.Edit11->setText(f.regNo);
        ui.Edit9->setText(f.postcode);
        ui.Edit12->setText(f.secondLine);
        ui.Edit10->setText(f.cadastre);
        ui.Edit7->setFocus();
    } else if (kind == PlaceKind::Destination) {
        ui.Edit16->setText(f.name);
        ui.Edit17->setText(f.address);
        ui.Edit36->setText(f.secondLine);
        ui.Edit25->setText(f.prefix);
        ui.Edit18->setText(f.regNo);
        ui.Edit16->setFocus();
    } else {
        // Any kind other than origin and destination ends here. The six fields fill columns D1 to
        // D6 in this order, and the focus is not moved.
        ui.Edit33->setText(f.name);
        ui.Edit34->setText(f.address);
        ui.Edit35->setText(f.secondLine);
        ui.Edit31->setText(f.postcode);
        ui.Edit28->setText(f.cadastre);
        ui.Edit26->setText(f.regNo);
    }
}

void TfOsvedceni2::PuvodBtnClick() {
    pickPlace(PlaceKind::Origin);
}

void TfOsvedceni2::UmisteniBtnClick() {
    pickPlace(PlaceKind::Destination);
}

void TfOsvedceni2::BitBtn3Click() {
    pickPlace(PlaceKind::Recipient);
}

void TfOsvedceni2::pickDiagnosis(QLineEdit* line) {
    if (!context_)
        return;
    // The present text is handed to the pick; without a result the line stays as it is.
    if (const auto name = PickDiagnosis(*context_, line->text()))
        line->setText(*name);
}

void TfOsvedceni2::BitBtn1Click() {
    pickDiagnosis(ui.Edit20);
}

void TfOsvedceni2::BitBtn2Click() {
    pickDiagnosis(ui.Edit21);
}

// Acts only on ticking; clearing the box does not bring back the earlier validity or answer.
void TfOsvedceni2::CheckBox9Click() {
    // An animal for emergency slaughter is ill and its certificate is valid one day.
    if (!ui.CheckBox9->isChecked())
        return;
    const QDate issued = DateFromText(MaskedEditText(ui.dne));
    // Issued on 31.12.2024, the certificate is valid until 01.01.2025. Without a readable day of
    // issue the validity date stays, but the time and the clinical signs answer are still set.
    if (issued.isValid())
        ui.Datum1->setText(issued.addDays(1).toString(kDateFormat));
    // Taking over the time of issue makes the validity exactly 24 hours by the clock.
    ui.cas1->setText(MaskedEditText(ui.casdne));
    ui.cmb1->setCurrentIndex(1);
}

bool TfOsvedceni2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.cislo && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup menu also takes the focus away, but the
        // user has not left the field, so the number is not checked then.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            cisloExit();
        // Returning false lets the field handle its loss of focus as usual.
        return false;
    }
    return UiFormDialog::eventFilter(watched, event);
}

void TfOsvedceni2::rozpisbtnClick() {
    // The recipient button stays off while the animal list is open; SpeedButton3Click turns it on
    // again.
    ui.BitBtn3->setEnabled(false);
    animals_->show();
    animals_->animalGrid()->setFocus();
}

void TfOsvedceni2::SpeedButton3Click() {
    animals_->hide();
    ui.BitBtn3->setEnabled(true);
}

void TfOsvedceni2::TiskBtnClick() {
    // Printing takes the values from the widgets, so unsaved changes are printed too and nothing
    // is stored.
    const Certificate c = certificate();
    const bool allPages = ui.TiskVse->isChecked();
    if (ui.FormChk->isChecked()) {
        // The template path knows only the choice of pages; the stamp option applies just to the
        // report below.
        PrintCertificateTemplate(session_, c, allPages);
        return;
    }
    CertificateReport report(session_.paths, c);
    report.AllPages = allPages;
    report.StampOnPrint = ui.ChkRazitko->isChecked();
    PreviewReport(session_, report);
}

}  // namespace karmo
