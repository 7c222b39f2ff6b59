#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace karmo {

class Session;
struct CommandContext;

// ---- The date and time fields of the certificate forms -----------------------------------------
//
// Dates "dd.mm.yyyy" (blank allowed: the illness and application dates are often unknown), times
// "hh:mm" (a blank time is refused). Leaving a changed field checks it and keeps the focus in it
// when it is wrong. The Up and Down keys and the spin buttons step a date by a day (a blank one
// becomes today) and a time by an hour with the caret in the hours, by a minute further right (a
// blank one becomes now), the caret staying where it was. A calendar button puts the calendar's
// day into its field. Every certificate form registers its fields here.

QString CertificateDateText(const QDateTime& at);
QString CertificateTimeText(const QDateTime& at);
// The date and time of two field texts; invalid when the date is not one, midnight without a time.
QDateTime CertificateDateTime(const QString& date, const QString& time);

class CertificateDateFields : public QObject {
    Q_OBJECT

  public:
    // `context` opens the calendar (none: the calendar buttons stay disabled).
    CertificateDateFields(Session& session, CommandContext* context, QObject* parent);

    void addDate(QLineEdit* edit, QAbstractButton* up = nullptr, QAbstractButton* down = nullptr,
                 QAbstractButton* calendar = nullptr);
    void addTime(QLineEdit* edit, QAbstractButton* up = nullptr, QAbstractButton* down = nullptr);

    void pickDate(QLineEdit* edit);
    void stepDate(QLineEdit* edit, int days);
    void stepTime(QLineEdit* edit, int direction);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Session& session_;
    CommandContext* context_;
    QList<QLineEdit*> dates_;
    QList<QLineEdit*> times_;
};

}  // namespace karmo
