#include "core/dialogs/date_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dialogs/calendar_dialog.h"
#include "core/base/interaction.h"
#include "core/dialogs/period_dialogs.h"
#include "core/routines/routines.h"
#include "core/base/session.h"

namespace karmo {

TfDatum::TfDatum(Session& session, TfKalendar& calendar, QWidget* parent)
    : QDialog(parent), session_(session), calendar_(calendar) {
    setObjectName(QStringLiteral("fDatum"));
    setWindowTitle(tr("Zadejte období"));

    Datum_ = CreateDateEdit(QStringLiteral("Datum"), this);
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
    QWidget* spin = CreateSpinButtons(QStringLiteral("SpinButton1"), &up, &down, this);
    AttachDateSteps(Datum_, up, down, session.clock);
    AttachExitValidation(Datum_, session.ui, &ValidateDateText);
    auto* calendarButton = new QToolButton(this);
    calendarButton->setObjectName(QStringLiteral("KalendarBtn"));
    calendarButton->setIcon(QIcon::fromTheme(QStringLiteral("x-office-calendar")));
    if (calendarButton->icon().isNull())
        calendarButton->setText(QStringLiteral("…"));
    calendarButton->setToolTip(tr("Zobrazí kalendář"));
    cas_ = CreateTimeEdit(QStringLiteral("cas"), false, this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Datum"), this), 0, 0);
    grid->addWidget(Datum_, 0, 1);
    grid->addWidget(spin, 0, 2);
    grid->addWidget(calendarButton, 0, 3);
    grid->addWidget(new QLabel(tr("Čas"), this), 1, 0);
    grid->addWidget(cas_, 1, 1);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setToolTip(tr("potvrdit změnu"));
    ok->setDefault(true);
    auto* storno = new QPushButton(tr("Storno"), this);
    storno->setObjectName(QStringLiteral("StornoBtn"));
    storno->setToolTip(tr("zavře okno"));
    storno->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(storno);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(calendarButton, &QToolButton::clicked, this, &TfDatum::pickDate);
    connect(ok, &QPushButton::clicked, this, &TfDatum::okClicked);
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfDatum::run() {
    session_.DialogId = 0;
    confirmed_ = false;
    session_.ui.runModal(*this);
    return confirmed_;
}

void TfDatum::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Datum_->setFocus(Qt::OtherFocusReason);
}

QString TfDatum::datum() const {
    return MaskedEditText(Datum_);
}

QString TfDatum::cas() const {
    return MaskedEditText(cas_);
}

void TfDatum::setDatum(const QString& date) {
    Datum_->setText(date);
}

void TfDatum::setCas(const QString& time) {
    cas_->setText(time);
}

void TfDatum::pickDate() {
    session_.CalendarCaller.clear();
    const QString date = calendar_.run();
    if (date.isEmpty())
        return;
    Datum_->setText(date);
    Datum_->setFocus(Qt::OtherFocusReason);
    Datum_->setSelection(1, 1);
}

void TfDatum::okClicked() {
    if (!ValidateDateText(session_.ui, datum())) {
        Datum_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!ValidateTimeText(session_.ui, cas())) {
        cas_->setFocus(Qt::OtherFocusReason);
        session_.ui.message(Severity::Error, tr("Neplatný formát času (hh:mm)"));
        return;
    }
    confirmed_ = true;
    session_.DialogText = datum() + cas();
    session_.DialogId = 1;
    accept();
}

}  // namespace karmo
