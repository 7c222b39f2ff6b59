/*
 * Ties the widgets of the type 0 dialog to the columns of a stored certificate, in both
 * directions, and starts its print. The constructor limits the input, registers the date and time
 * edits and hands the shared parts to the base dialog. readFields and showFields mirror each other
 * and go through the same three lists of texts, purposes and answers, so a widget added to a list
 * is both read and shown. The counts, the transport choice and the vet's number are handled by
 * hand in both methods and have to be changed in both.
 */
#include "certificates/certificate0_form.h"

#include <QIntValidator>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "certificates/certificate0_print.h"
#include "certificates/certificate_dates.h"
#include "certificates/certificate_fields.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"

namespace karmo {

TfOsvedceni0::TfOsvedceni0(Session& session, CommandContext* context, QWidget* parent)
    : OlderCertificateDialog(session, context, CertificateType::Older0, parent) {
    ui.setupUi(this);
    ui.cislo->setReadOnly(true);
    // The ranges limit typing, not setText(). An empty field counts as an unfinished entry, and
    // readFields turns it into 0.
    ui.Edit10->setValidator(new QIntValidator(0, 99999, ui.Edit10));
    ui.Edit22->setValidator(new QIntValidator(0, 999, ui.Edit22));
    ui.Edit24->setValidator(new QIntValidator(0, 999, ui.Edit24));
    // The stable's number, the cadastral code and the company id are digits, one per box of the print.
    const auto digits = [this](QLineEdit* edit, int count) {
        // With count 8 the pattern becomes \d{0,8}, so an empty field or a shorter number is
        // accepted. The validator does not look at setText(), but the length limit also cuts a
        // stored text that is too long.
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,%1}").arg(count)), edit));
        edit->setMaxLength(count);
    };
    digits(ui.Edit6, 8);
    digits(ui.Edit7, 5);
    digits(ui.Edit8, 8);
    // A 0 in the mask is an optional digit, so fewer than four digits can be entered.
    ui.registrace->setInputMask(QStringLiteral("0000;_"));

    CertificateDateFields* dates = dateFields();
    dates->addDate(ui.Datum, ui.SpinButton1Up, ui.SpinButton1Down, ui.KalendarBtn1);
    dates->addDate(ui.DatUhynu, ui.SpinButton6Up, ui.SpinButton6Down, ui.KalendarBtn2);
    dates->addDate(ui.akut1);
    dates->addDate(ui.akut2);
    dates->addDate(ui.aplleku);
    dates->addDate(ui.dne, ui.SpinButton2Up, ui.SpinButton2Down, ui.SpeedButton2);
    dates->addTime(ui.cas, ui.SpinButton3Up, ui.SpinButton3Down);
    dates->addTime(ui.casdne, ui.SpinButton5Up, ui.SpinButton5Down);

    setUpParts(ui.HealthChecksHost, ui.layout, ui.sections, ui.RokBox, ui.dne, ui.Datum);
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfOsvedceni0::OkBtnClick);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfOsvedceni0::TiskBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &TfOsvedceni0::StornoBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfOsvedceni0::HelpBtnClick);
    connect(ui.RozpisBtn, &QPushButton::clicked, this, &TfOsvedceni0::rozpisbtnClick);
}

QList<QPair<QLineEdit*, QString>> TfOsvedceni0::textFields() const {
    // Column numbers do not follow widget numbers: Edit9 is P11, Edit11 is P13. P9, P12, P22, P23,
    // P29 and P31 are left out because they are stored as numbers.
    return {{ui.Edit1, "P1"},     {ui.Edit2, "P2"},   {ui.Edit3, "P3"},   {ui.Edit4, "P4"},
            {ui.Edit5, "P5"},     {ui.Edit6, "P6"},   {ui.Edit7, "P7"},   {ui.Edit8, "P8"},
            {ui.DatUhynu, "P10"}, {ui.Edit9, "P11"},  {ui.Edit11, "P13"}, {ui.Edit12, "P14"},
            {ui.Edit13, "P15"},   {ui.Edit14, "P16"}, {ui.Edit15, "P17"}, {ui.Edit16, "P18"},
            {ui.Edit17, "P19"},   {ui.Edit18, "P20"}, {ui.Edit19, "P21"}, {ui.Edit20, "P24"},
            {ui.Edit21, "P25"},   {ui.akut1, "P26"},  {ui.akut2, "P27"},  {ui.Edit23, "P30"},
            {ui.aplleku, "P32"},  {ui.Edit25, "P33"}, {ui.Edit27, "P34"}, {ui.Edit28, "P35"},
            {ui.Edit29, "P36"},   {ui.Edit30, "P37"}, {ui.Edit31, "P38"}, {ui.Edit32, "P39"}};
}

QList<QCheckBox*> TfOsvedceni0::purposeBoxes() const {
    // The order matters: the print tests bits 0 to 4 of P9 for <u1> to <u5>, and reading and
    // showing both use this list.
    return {ui.CheckBox1, ui.CheckBox2, ui.CheckBox3, ui.CheckBox4, ui.CheckBox5};
}

QList<QPair<QComboBox*, int>> TfOsvedceni0::answerLists() const {
    return {{ui.cmb1, OlderAnswerNoClinicalSigns},
            {ui.cmb2, OlderAnswerDrugUse},
            {ui.cmb3, OlderAnswerWithdrawal},
            {ui.cmb4, OlderAnswerKeeperUnaware},
            {ui.cmb5, OlderAnswerNotifiableDisease}};
}

void TfOsvedceni0::readFields(OlderCertificate& c) const {
    c.year = ui.RokBox->currentText().toInt();
    c.number = ui.cislo->text().toInt();
    // Shown and printed only: the save leaves the stored dates alone.
    c.validUntil = TypedCertificateMoment(ui.Datum, ui.cas);
    c.issued = TypedCertificateMoment(ui.dne, ui.casdne);
    ReadCertificateTexts(textFields(), c.texts);
    c.numbers[QStringLiteral("P9")] = TickedBits(purposeBoxes());
    c.numbers[QStringLiteral("P12")] = ui.Edit10->text().toInt();
    // No choice at all is stored as 0, the same as Doprava0.
    c.numbers[QStringLiteral("P22")] = ui.Doprava1->isChecked() ? 1 : ui.Doprava2->isChecked() ? 2 : 0;
    int answers = 0;
    for (const auto& [list, bit] : answerLists()) {
        // Entry 1 sets the bit; entry 0 or an empty selection (-1) leaves it clear. P23 is rebuilt
        // from 0, so it holds nothing but these five bits.
        if (list->currentIndex() == 1)
            answers |= bit;
    }
    c.numbers[QStringLiteral("P23")] = answers;
    c.numbers[QStringLiteral("P29")] = ui.Edit22->text().toInt();
    c.numbers[QStringLiteral("P31")] = ui.Edit24->text().toInt();
    c.vetRegNo = MaskedEditText(ui.registrace).trimmed();
}

void TfOsvedceni0::showFields(const OlderCertificate& c) {
    ui.cislo->setText(QString::number(c.number));
    ShowCertificateMoment(ui.Datum, ui.cas, c.validUntil);
    ShowCertificateMoment(ui.dne, ui.casdne, c.issued);
    ShowCertificateTexts(textFields(), c.texts);
    TickBits(purposeBoxes(), c.numberOf(QStringLiteral("P9")));
    ui.Edit10->setText(QString::number(c.numberOf(QStringLiteral("P12"))));
    // A value other than 1 or 2 is shown as Doprava0, so the next readFields turns a stored 3 into
    // 0.
    const int transport = c.numberOf(QStringLiteral("P22"));
    (transport == 1 ? ui.Doprava1 : transport == 2 ? ui.Doprava2 : ui.Doprava0)->setChecked(true);
    for (const auto& [list, bit] : answerLists())
        list->setCurrentIndex((c.numberOf(QStringLiteral("P23")) & bit) ? 1 : 0);
    ui.Edit22->setText(QString::number(c.numberOf(QStringLiteral("P29"))));
    ui.Edit24->setText(QString::number(c.numberOf(QStringLiteral("P31"))));
    ui.registrace->setText(c.vetRegNo);
}

void TfOsvedceni0::TiskBtnClick() {
    PrintCertificate0(session_, certificate(), ui.TiskVse->isChecked());
}

}  // namespace karmo
