/*
 * Ties the widgets of the type 1 dialog to the columns of a stored certificate and fills some of
 * them from pick lists. readFields and showFields mirror each other; they share the list of texts
 * and the list of purposes and treat the split registration number, Cmb2, the counts and the
 * answers by hand. The pick buttons lead to pickPlace or pickDiagnosis, which write into the line
 * edits, so a picked value reaches the certificate through readFields like a typed one. The print
 * builds a report from certificate() and shows it in the preview.
 */
#include "certificates/certificate1_form.h"

#include <QIntValidator>

#include "certificates/certificate1_print.h"
#include "certificates/certificate_dates.h"
#include "certificates/certificate_fields.h"
#include "certificates/diagnosis_pick.h"
#include "certificates/places.h"
#include "certificates/places_list.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"

namespace karmo {

TfOsvedceni1::TfOsvedceni1(Session& session, CommandContext* context, QWidget* parent)
    : OlderCertificateDialog(session, context, CertificateType::Older1, parent) {
    ui.setupUi(this);
    ui.cislo->setReadOnly(true);
    // The ranges limit typing, not setText(). A field left empty is read as 0.
    ui.Edit14->setValidator(new QIntValidator(0, 99999, ui.Edit14));
    ui.Edit22->setValidator(new QIntValidator(0, 999, ui.Edit22));
    ui.Edit24->setValidator(new QIntValidator(0, 999, ui.Edit24));
    ui.registrace->setInputMask(QStringLiteral("0000;_"));
    // lineEdit() is null for a combo box that cannot be edited, so Cmb2 has to stay editable in
    // the form. Its text, not its index, goes into P34.
    ui.Cmb2->lineEdit()->setMaxLength(14);

    CertificateDateFields* dates = dateFields();
    dates->addDate(ui.Datum1, ui.SpinButton4Up, ui.SpinButton4Down, ui.KalendarBtn1);
    dates->addDate(ui.akut1);
    dates->addDate(ui.akut2);
    dates->addDate(ui.aplleku);
    dates->addDate(ui.dne, ui.SpinButton2Up, ui.SpinButton2Down, ui.SpeedButton2);
    dates->addTime(ui.cas1, ui.SpinButton3Up, ui.SpinButton3Down);
    dates->addTime(ui.casdne, ui.SpinButton5Up, ui.SpinButton5Down);

    setUpParts(ui.HealthChecksHost, ui.layout, ui.sections, ui.RokBox, ui.dne, ui.Datum1);
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfOsvedceni1::OkBtnClick);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfOsvedceni1::TiskBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &TfOsvedceni1::StornoBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfOsvedceni1::HelpBtnClick);
    connect(ui.RozpisBtn, &QPushButton::clicked, this, &TfOsvedceni1::rozpisbtnClick);
    connect(ui.PuvodBtn, &QPushButton::clicked, this, &TfOsvedceni1::PuvodBtnClick);
    connect(ui.UmisteniBtn, &QPushButton::clicked, this, &TfOsvedceni1::UmisteniBtnClick);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TfOsvedceni1::BitBtn1Click);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &TfOsvedceni1::BitBtn2Click);
    // clicked is sent for the user's click but not for setChecked(), so showing a stored
    // certificate with this purpose does not overwrite its validity and answers.
    connect(ui.CheckBox9, &QCheckBox::clicked, this, &TfOsvedceni1::CheckBox9Click);
    // The diagnosis list is another part's window: the buttons wait until it is there.
    const bool diagnoses = context_ && DiagnosisPickAvailable(*context_);
    // Without a context the test stops before DiagnosisPickAvailable is called, and both buttons
    // stay disabled.
    ui.BitBtn1->setEnabled(diagnoses);
    ui.BitBtn2->setEnabled(diagnoses);
}

QList<QPair<QLineEdit*, QString>> TfOsvedceni1::textFields() const {
    // Widget and column numbers are unrelated here: Edit7 is P4 and Edit4 is P7. P21 and P34 are
    // texts too, but are left out because one is split over two fields and the other comes from a
    // combo box.
    return {{ui.Edit1, "P1"},   {ui.Edit2, "P2"},   {ui.Edit3, "P3"},   {ui.Edit7, "P4"},
            {ui.Edit8, "P5"},   {ui.Edit5, "P6"},   {ui.Edit4, "P7"},   {ui.Edit6, "P8"},
            {ui.Edit11, "P10"}, {ui.Edit15, "P11"}, {ui.Edit13, "P13"}, {ui.Edit12, "P14"},
            {ui.Edit10, "P15"}, {ui.Edit9, "P16"},  {ui.Edit27, "P17"}, {ui.Edit19, "P18"},
            {ui.Edit16, "P19"}, {ui.Edit17, "P20"}, {ui.Edit20, "P24"}, {ui.Edit21, "P25"},
            {ui.akut1, "P26"},  {ui.akut2, "P27"},  {ui.Edit23, "P30"}, {ui.aplleku, "P32"},
            {ui.Edit29, "P37"}, {ui.Edit30, "P38"}, {ui.Edit32, "P39"}};
}

QList<QCheckBox*> TfOsvedceni1::purposeBoxes() const {
    // The position in the list decides which purpose a box means in P9, and reading and showing
    // share it. Moving a box would change the meaning of stored certificates.
    return {ui.CheckBox1, ui.CheckBox2, ui.CheckBox3, ui.CheckBox4, ui.CheckBox5,
            ui.CheckBox6, ui.CheckBox7, ui.CheckBox8, ui.CheckBox9};
}

void TfOsvedceni1::readFields(OlderCertificate& c) const {
    c.year = ui.RokBox->currentText().toInt();
    c.number = ui.cislo->text().toInt();
    c.validUntil = TypedCertificateMoment(ui.Datum1, ui.cas1);
    c.issued = TypedCertificateMoment(ui.dne, ui.casdne);
    ReadCertificateTexts(textFields(), c.texts);
    // The two fields are stored without a separator: CZ and 12345678 become CZ12345678. showFields
    // cuts after two characters, so the prefix has to be two characters long to come back
    // unchanged.
    c.texts[QStringLiteral("P21")] = ui.Edit25->text() + ui.Edit18->text();
    c.texts[QStringLiteral("P34")] = ui.Cmb2->currentText();
    c.numbers[QStringLiteral("P9")] = TickedBits(purposeBoxes());
    c.numbers[QStringLiteral("P12")] = ui.Edit14->text().toInt();
    // P23 is assigned as a whole from three lists. The bits for drug use and for the keeper's
    // statement have no list here, so they are 0 after a read whatever was stored.
    c.numbers[QStringLiteral("P23")] = (ui.cmb1->currentIndex() == 1 ? OlderAnswerNoClinicalSigns : 0) |
                                       (ui.cmb3->currentIndex() == 1 ? OlderAnswerWithdrawal : 0) |
                                       (ui.cmb5->currentIndex() == 1 ? OlderAnswerNotifiableDisease : 0);
    c.numbers[QStringLiteral("P29")] = ui.Edit22->text().toInt();
    c.numbers[QStringLiteral("P31")] = ui.Edit24->text().toInt();
    c.vetRegNo = MaskedEditText(ui.registrace).trimmed();
}

void TfOsvedceni1::showFields(const OlderCertificate& c) {
    ui.cislo->setText(QString::number(c.number));
    ShowCertificateMoment(ui.Datum1, ui.cas1, c.validUntil);
    ShowCertificateMoment(ui.dne, ui.casdne, c.issued);
    ShowCertificateTexts(textFields(), c.texts);
    // The destination's registration number: its country prefix, then the number.
    ui.Edit25->setText(c.text(QStringLiteral("P21")).left(2));
    // From CZ12345678 this takes 12345678, at most twelve characters. A text of two characters or
    // fewer gives an empty field.
    ui.Edit18->setText(c.text(QStringLiteral("P21")).mid(2, 12));
    ui.Cmb2->setCurrentText(c.text(QStringLiteral("P34")));
    TickBits(purposeBoxes(), c.numberOf(QStringLiteral("P9")));
    ui.Edit14->setText(QString::number(c.numberOf(QStringLiteral("P12"))));
    const int answers = c.numberOf(QStringLiteral("P23"));
    ui.cmb1->setCurrentIndex((answers & OlderAnswerNoClinicalSigns) ? 1 : 0);
    ui.cmb3->setCurrentIndex((answers & OlderAnswerWithdrawal) ? 1 : 0);
    ui.cmb5->setCurrentIndex((answers & OlderAnswerNotifiableDisease) ? 1 : 0);
    ui.Edit22->setText(QString::number(c.numberOf(QStringLiteral("P29"))));
    ui.Edit24->setText(QString::number(c.numberOf(QStringLiteral("P31"))));
    ui.registrace->setText(c.vetRegNo);
}

void TfOsvedceni1::pickPlace(QChar kind) {
    const auto packed = PickPlace(session_, kind, context_, this);
    // No result means no pick, and the fields keep what they hold.
    if (!packed)
        return;
    const PlacePickFields f = UnpackType1PlacePick(*packed, kind);
    // A pick overwrites the whole group of fields, also with empty parts, so nothing of the
    // previous place remains. The origin's prefix is not used: the print writes a fixed CZ in
    // front of this number, while the destination has a field for its prefix.
    if (kind == PlaceKind::Origin) {
        ui.Edit7->setText(f.name);
        ui.Edit8->setText(f.address);
        ui.Edit11->setText(f.regNo);
        ui.Edit9->setText(f.postcode);
        ui.Edit12->setText(f.secondLine);
        ui.Edit10->setText(f.cadastre);
        ui.Edit7->setFocus();
    } else {
        ui.Edit16->setText(f.name);
        ui.Edit17->setText(f.address);
        ui.Edit25->setText(f.prefix);
        ui.Edit18->setText(f.regNo);
        ui.Edit16->setFocus();
    }
}

void TfOsvedceni1::PuvodBtnClick() {
    pickPlace(PlaceKind::Origin);
}

void TfOsvedceni1::UmisteniBtnClick() {
    pickPlace(PlaceKind::Destination);
}

void TfOsvedceni1::pickDiagnosis(QLineEdit* line) {
    // The buttons are disabled without a context, but the pointer is dereferenced below, so the
    // method checks it for itself.
    if (!context_)
        return;
    // The current text goes along with the call. A name longer than the field is shortened to its
    // limit, and no pick leaves the line as it was.
    if (const auto name = PickDiagnosis(*context_, line->text()))
        line->setText(name->left(line->maxLength()));
}

void TfOsvedceni1::BitBtn1Click() {
    pickDiagnosis(ui.Edit20);
}

void TfOsvedceni1::BitBtn2Click() {
    pickDiagnosis(ui.Edit21);
}

void TfOsvedceni1::CheckBox9Click() {
    // An animal for emergency slaughter is ill and its certificate is valid one day.
    if (!ui.CheckBox9->isChecked())
        return;
    // The signal comes after the state has changed, so a tick arrives here as checked. Clearing
    // the box returns above and leaves the earlier validity and answer in place.
    const QDate issued = DateFromText(MaskedEditText(ui.dne));
    if (!issued.isValid()) {
        // Without a valid date of issue there is nothing to count from: the validity and cmb1 stay
        // unchanged, and the box stays ticked.
        ValidateDateText(session_.ui, MaskedEditText(ui.dne));
        return;
    }
    // QDate carries over the end of a month or year: 31.12.2023 gives 01.01.2024. With the time of
    // issue copied as well, 10:30 on one day runs to 10:30 on the next.
    ui.Datum1->setText(issued.addDays(1).toString(QStringLiteral("dd.MM.yyyy")));
    ui.cas1->setText(MaskedEditText(ui.casdne));
    // Entry 1 is the answer no, printed as "xxx - ne": the animal is not free of clinical signs.
    ui.cmb1->setCurrentIndex(1);
}

void TfOsvedceni1::TiskBtnClick() {
    // The report keeps its own certificate, taken at the click, and lives until this method
    // returns.
    Certificate1Report report(certificate(), ui.TiskVse->isChecked());
    PreviewReport(session_, report);
}

}  // namespace karmo
