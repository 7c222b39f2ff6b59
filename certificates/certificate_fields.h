#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

class QCheckBox;
class QLineEdit;

// What the certificate forms share in moving a certificate into their fields and back.
namespace karmo {

// The text fields of a form with the certificate's column each fills.
using CertificateTextFields = QList<QPair<QLineEdit*, QString>>;

// The fields' texts (as typed, the mask's blanks left out) into their columns, and back.
void ReadCertificateTexts(const CertificateTextFields& fields, QMap<QString, QString>& texts);
void ShowCertificateTexts(const CertificateTextFields& fields, const QMap<QString, QString>& texts);

// The bit set of the ticked boxes (the first box bit 0), and the boxes ticked by a bit set.
int TickedBits(const QList<QCheckBox*>& boxes);
void TickBits(const QList<QCheckBox*>& boxes, int bits);

// A moment from a date field and a time field (CertificateDateTime), and into them.
QDateTime TypedCertificateMoment(const QLineEdit* date, const QLineEdit* time);
void ShowCertificateMoment(QLineEdit* date, QLineEdit* time, const QDateTime& at);

}  // namespace karmo
