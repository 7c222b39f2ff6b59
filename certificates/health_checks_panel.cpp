/*
 * Keeps an editable grid of checks and two hidden drop-down lists that are laid over its rows. A
 * button click goes to showList, which fills the list at its first use, places it over the row and
 * remembers that row in pickRow_; activating an item goes to choose, which writes into the
 * remembered row and hides the list. Both lists share pickRow_, so showing one hides the other.
 * reset has to run for each newly opened patient, because it drops the items read for the previous
 * one.
 */
#include "certificates/health_checks_panel.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <algorithm>

#include "core/base/session.h"

namespace karmo {

HealthChecksPanel::HealthChecksPanel(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    ui.setupUi(this);
    // Gives every cell an item, which checks, setChecks, showList and choose rely on: they use
    // item(row, column) without testing for null.
    for (int row = 0; row < kHealthCheckRows; ++row) {
        for (int column = 0; column < 3; ++column)
            ui.DataGrid->setItem(row, column, new QTableWidgetItem);
    }
    ui.DataGrid->setColumnWidth(0, 220);
    // What the table keeps of a cell: 40 characters of the check, 10 of the date and of the result.
    connect(ui.DataGrid, &QTableWidget::itemChanged, this, [](QTableWidgetItem* item) {
        // Cutting the text emits itemChanged again; the second pass finds it within the width and
        // stops. A date of 12 characters is cut to 10, a check of 45 to 40.
        const int width = item->column() == 0 ? kHealthCheckWidth : kHealthCheckDateWidth;
        if (item->text().size() > width)
            item->setText(item->text().left(width));
    });
    const auto makeList = [this](const char* name) {
        // The viewport is the parent because visualItemRect answers in viewport coordinates, so
        // showList can use the cell's rectangle unchanged.
        auto* box = new QComboBox(ui.DataGrid->viewport());
        box->setObjectName(QLatin1String(name));
        box->hide();
        box->installEventFilter(this);
        connect(box, &QComboBox::activated, this, &HealthChecksPanel::choose);
        return box;
    };
    vaccinations_ = makeList("OckovaniList");
    dewormings_ = makeList("OdcerveniList");
    connect(ui.VBtn6, &QToolButton::clicked, this, [this] { VBtnClick(6); });
    connect(ui.VBtn7, &QToolButton::clicked, this, [this] { VBtnClick(7); });
    connect(ui.VBtn8, &QToolButton::clicked, this, [this] { VBtnClick(8); });
    connect(ui.OBtn9, &QToolButton::clicked, this, &HealthChecksPanel::OBtnClick);
}

void HealthChecksPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        ui.retranslateUi(this);
    QWidget::changeEvent(event);
}

void HealthChecksPanel::reset(int patient) {
    patient_ = patient;
    for (QComboBox* box : {vaccinations_, dewormings_}) {
        box->clear();
        box->hide();
    }
    vaccinationsRead_ = false;
    dewormingsRead_ = false;
    pickRow_ = -1;
}

QList<HealthCheck> HealthChecksPanel::checks() const {
    QList<HealthCheck> checks;
    for (int row = 0; row < kHealthCheckRows; ++row)
        checks.append({ui.DataGrid->item(row, 0)->text(), ui.DataGrid->item(row, 1)->text(),
                       ui.DataGrid->item(row, 2)->text()});
    return checks;
}

void HealthChecksPanel::setChecks(const QList<HealthCheck>& checks) {
    for (int row = 0; row < kHealthCheckRows; ++row) {
        // Rows beyond a shorter list are blanked, so nothing of an earlier certificate stays in
        // the grid.
        const HealthCheck check = row < checks.size() ? checks.at(row) : HealthCheck{};
        ui.DataGrid->item(row, 0)->setText(check.check);
        ui.DataGrid->item(row, 1)->setText(check.done);
        ui.DataGrid->item(row, 2)->setText(check.result);
    }
}

QComboBox* HealthChecksPanel::list(HealthPickKind kind) const {
    return kind == HealthPickKind::Vaccination ? vaccinations_ : dewormings_;
}

QComboBox* HealthChecksPanel::shownList() const {
    for (QComboBox* box : {vaccinations_, dewormings_}) {
        // isHidden tells whether the list itself was hidden, so a shown list is found even while
        // the panel is not on screen.
        if (!box->isHidden())
            return box;
    }
    return nullptr;
}

void HealthChecksPanel::showList(HealthPickKind kind, int row) {
    QComboBox* box = list(kind);
    bool& read = kind == HealthPickKind::Vaccination ? vaccinationsRead_ : dewormingsRead_;
    if (!read) {
        // A failed read leaves before the flag is set, so the next click reads again.
        const auto items = HealthPickItems(session_, kind, patient_);
        if (!items)
            return;
        box->addItems(*items);
        read = true;
    }
    for (QComboBox* other : {vaccinations_, dewormings_}) {
        if (other != box)
            other->hide();
    }
    // Buttons count rows from 1 and the grid from 0: button 6 lays its list over grid row 5.
    pickRow_ = row - 1;
    // Selecting by code does not emit activated, so the row keeps its text until the user picks an
    // item.
    box->setCurrentIndex(0);
    const QRect cell = ui.DataGrid->visualItemRect(ui.DataGrid->item(pickRow_, 0));
    box->setGeometry(cell.left(), cell.top(), ui.DataGrid->viewport()->width() - cell.left(),
                     std::max(cell.height(), box->sizeHint().height()));
    box->show();
    box->setFocus();
}

void HealthChecksPanel::VBtnClick(int row) {
    if (row >= 6 && row <= 8)
        showList(HealthPickKind::Vaccination, row);
}

void HealthChecksPanel::OBtnClick() {
    showList(HealthPickKind::Deworming, 9);
}

void HealthChecksPanel::choose(int index) {
    QComboBox* box = shownList();
    if (!box || pickRow_ < 0 || index < 0 || index >= box->count())
        return;
    // The blank item gives two empty texts, which clear check and date; the result in column 2
    // stays.
    const auto [check, done] = HealthPickCells(box->itemText(index));
    ui.DataGrid->item(pickRow_, 0)->setText(check);
    ui.DataGrid->item(pickRow_, 1)->setText(done);
    box->hide();
    ui.DataGrid->setCurrentCell(pickRow_, 0);
    ui.DataGrid->setFocus();
}

bool HealthChecksPanel::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a list hides it; its popup takes the focus only while it is open.
    if (event->type() == QEvent::FocusOut && (watched == vaccinations_ || watched == dewormings_)) {
        auto* box = static_cast<QComboBox*>(watched);
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            box->hide();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace karmo
