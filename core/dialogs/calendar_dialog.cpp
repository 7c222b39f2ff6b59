#include "core/dialogs/calendar_dialog.h"
#include "core/base/help.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/routines/routines.h"
#include "core/base/session.h"

namespace karmo {

TfKalendar::TfKalendar(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("fKalendar"));
    setWindowTitle(tr("Kalendář"));

    auto* previous = new QPushButton(tr("Předchozí měsíc"), this);
    previous->setObjectName(QStringLiteral("PrevMonthBtn"));
    previous->setAutoDefault(false);
    auto* next = new QPushButton(tr("Další měsíc"), this);
    next->setObjectName(QStringLiteral("NextMonthBtn"));
    next->setAutoDefault(false);
    MonthCombo_ = new QComboBox(this);
    MonthCombo_->setObjectName(QStringLiteral("MonthCombo"));
    MonthCombo_->addItems({tr("leden"), tr("únor"), tr("březen"), tr("duben"), tr("květen"), tr("červen"),
                           tr("červenec"), tr("srpen"), tr("září"), tr("říjen"), tr("listopad"),
                           tr("prosinec")});
    YearSpin_ = new QSpinBox(this);
    YearSpin_->setObjectName(QStringLiteral("YearSpin"));
    YearSpin_->setRange(1800, 9999);
    DateLabel_ = new QLabel(this);
    DateLabel_->setObjectName(QStringLiteral("DateLabel"));
    Calendar1_ = new QCalendarWidget(this);
    Calendar1_->setObjectName(QStringLiteral("Calendar1"));
    Calendar1_->setNavigationBarVisible(false);
    Calendar1_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto* storno = new QPushButton(tr("Storno"), this);
    storno->setObjectName(QStringLiteral("StornoBtn"));
    storno->setToolTip(tr("zavře okno"));
    storno->setAutoDefault(false);
    auto* help = new QPushButton(tr("Nápověda"), this);
    help->setObjectName(QStringLiteral("HelpBtn"));
    help->setAutoDefault(false);

    auto* navigation = new QHBoxLayout;
    navigation->addWidget(previous);
    navigation->addWidget(MonthCombo_);
    navigation->addWidget(YearSpin_);
    navigation->addWidget(next);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DateLabel_);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(storno);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(navigation);
    layout->addWidget(Calendar1_);
    layout->addLayout(buttons);

    connect(previous, &QPushButton::clicked, this, [this] { setDate(selectedDate().addMonths(-1)); });
    connect(next, &QPushButton::clicked, this, [this] { setDate(selectedDate().addMonths(1)); });
    connect(MonthCombo_, &QComboBox::currentIndexChanged, this, &TfKalendar::monthChosen);
    connect(YearSpin_, &QSpinBox::valueChanged, this, &TfKalendar::yearChosen);
    connect(Calendar1_, &QCalendarWidget::selectionChanged, this, &TfKalendar::showMonthAndYear);
    // A double click on a day, or Enter in the calendar.
    connect(Calendar1_, &QCalendarWidget::activated, this, &TfKalendar::choose);
    connect(ok, &QPushButton::clicked, this, &TfKalendar::choose);
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &TfKalendar::helpClicked);

    setDate(session_.clock.today());
}

QString TfKalendar::run() {
    session_.CalendarDate.clear();
    setDate(session_.clock.today());
    session_.ui.runModal(*this);
    return session_.CalendarDate;
}

QDate TfKalendar::selectedDate() const {
    return Calendar1_->selectedDate();
}

void TfKalendar::setDate(const QDate& date) {
    Calendar1_->setSelectedDate(date);
    Calendar1_->setCurrentPage(date.year(), date.month());
    showMonthAndYear();
}

void TfKalendar::showMonthAndYear() {
    const QDate date = selectedDate();
    const QSignalBlocker quietMonth(MonthCombo_);
    const QSignalBlocker quietYear(YearSpin_);
    MonthCombo_->setCurrentIndex(date.month() - 1);
    YearSpin_->setValue(date.year());
    DateLabel_->setText(date.toString(QStringLiteral("d.M.yyyy")));
}

void TfKalendar::monthChosen(int index) {
    if (index < 0)
        return;
    const QDate date = selectedDate();
    const int month = index + 1;
    // A day the chosen month does not have becomes its last day.
    setDate(QDate(date.year(), month, std::min(date.day(), DaysInMonth(date.year(), month))));
}

void TfKalendar::yearChosen(int year) {
    const QDate date = selectedDate();
    setDate(QDate(year, date.month(), std::min(date.day(), DaysInMonth(year, date.month()))));
}

void TfKalendar::choose() {
    session_.CalendarDate = selectedDate().toString(QStringLiteral("dd.MM.yyyy"));
    accept();
}

void TfKalendar::keyPressEvent(QKeyEvent* event) {
    // Only Enter closes the calendar from the keyboard; Esc does nothing here.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfKalendar::helpClicked() {
    ShowHelp(session_, 0);
}

}  // namespace karmo
