/*
 * Moves column texts, bit sets and moments between the widgets of a certificate form and plain
 * values, each reading function having a counterpart that shows the value again.
 */
#include "certificates/certificate_fields.h"

#include <QCheckBox>
#include <QLineEdit>

#include "certificates/certificate_dates.h"
#include "core/dialogs/date_time_edits.h"

namespace karmo {

void ReadCertificateTexts(const CertificateTextFields& fields, QMap<QString, QString>& texts) {
    for (const auto& [edit, column] : fields)
        texts[column] = MaskedEditText(edit);
}

void ShowCertificateTexts(const CertificateTextFields& fields, const QMap<QString, QString>& texts) {
    // A column missing from the map gives an empty text, so the field is cleared instead of
    // keeping its old content.
    for (const auto& [edit, column] : fields)
        edit->setText(texts.value(column));
}

// With the first and third box ticked the result is 1 + 4 = 5; TickBits(5) ticks those two and
// unticks the others.
int TickedBits(const QList<QCheckBox*>& boxes) {
    int bits = 0;
    for (int bit = 0; bit < boxes.size(); ++bit) {
        if (boxes[bit]->isChecked())
            bits |= 1 << bit;
    }
    return bits;
}

void TickBits(const QList<QCheckBox*>& boxes, int bits) {
    for (int bit = 0; bit < boxes.size(); ++bit)
        boxes[bit]->setChecked(bits & (1 << bit));
}

QDateTime TypedCertificateMoment(const QLineEdit* date, const QLineEdit* time) {
    return CertificateDateTime(MaskedEditText(date), MaskedEditText(time));
}

void ShowCertificateMoment(QLineEdit* date, QLineEdit* time, const QDateTime& at) {
    date->setText(CertificateDateText(at));
    time->setText(CertificateTimeText(at));
}

}  // namespace karmo
