/*
 * Extends ListWindow with optional parts: a year box, export buttons, an animal menu and a record
 * count made on request. Each is switched on by its own method, and code that touches a part first
 * tests whether it is there. Choosing a year or clicking a column title goes through readBy(),
 * which turns field and year into paging, condition and values; then the list is read again and
 * rowChanged() is called. That order matters, because the list must not be read with the previous
 * settings.
 */
#include "core/dialogs/period_list_window.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"

namespace karmo {

PeriodListWindow::PeriodListWindow(Session& session, ListDeclaration declare, QWidget* parent)
    : ListWindow(session, std::move(declare), parent) {
    // Tied to the selection model the grid has now. Giving the grid another model later would
    // create a new selection model that is not watched here.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { rowChanged(); });
}

PeriodListWindow::~PeriodListWindow() {
    // The grid's models outlive this part of the window: they must not call the row hook now.
    disconnect(grid()->selectionModel(), nullptr, this, nullptr);
    disconnect(grid()->model(), nullptr, this, nullptr);
}

// The last entry of `years` must be the one that stands for no single year, since year() returns 0
// for it.
void PeriodListWindow::addYearBox(const QStringList& years, int before2000, Reading reading) {
    reading_ = std::move(reading);
    // The title click chooses how the list is read before the list sorts itself.
    disconnect(grid()->horizontalHeader(), &QHeaderView::sectionClicked, this, nullptr);
    connect(grid()->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int position) { ColumnTitleClick(position); });
    // A model reset clears the current row without emitting currentRowChanged, so the hook is
    // called from here too.
    connect(grid()->model(), &QAbstractItemModel::modelReset, this, [this] { rowChanged(); });

    QHBoxLayout* buttons = buttonLayout();
    auto* yearLabel = new QLabel;
    yearLabel->setObjectName(QStringLiteral("RokLabel"));
    buttons->insertWidget(0, yearLabel);
    RokBox = new QComboBox;
    RokBox->setObjectName(QStringLiteral("RokBox"));
    buttons->insertWidget(1, RokBox);
    {
        const QScopedValueRollback filling(filling_, true);
        RokBox->addItems(years);
        // The last but one entry is the latest year: of "2023", "2024" and a closing entry for
        // all, index 1 selects "2024". `before2000` is the index used when the clock shows an
        // earlier century.
        RokBox->setCurrentIndex(session().clock.today().year() >= 2000 ? RokBox->count() - 2 : before2000);
    }
    // Connected after the filling, so the first selection does not read the list.
    connect(RokBox, &QComboBox::currentIndexChanged, this, &PeriodListWindow::RokBoxChange);
    setTexts();
}

// The function gets 0 when no single year is chosen. Setting it also makes a click on the count
// label start the count.
void PeriodListWindow::setPeriodCount(std::function<std::optional<int>(int year)> count) {
    periodCount_ = std::move(count);
}

// Returns the next free position: with 3 the buttons go to 3 and 4, and 5 comes back.
int PeriodListWindow::addExports(int at, std::function<void()> text, std::function<void()> sheet) {
    export_ = AddListButton(buttonLayout(), at++, QStringLiteral("ExportBtn"), {}, {});
    xls_ = AddListButton(buttonLayout(), at++, QStringLiteral("XLSBtn"), {}, {});
    connect(export_, &QPushButton::clicked, this, std::move(text));
    connect(xls_, &QPushButton::clicked, this, std::move(sheet));
    setTexts();
    return at;
}

void PeriodListWindow::addAnimalMenu(std::function<void()> card, std::function<void()> openCase) {
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    card_ = popup_->addAction(QString(), this, std::move(card));
    card_->setObjectName(QStringLiteral("OtevritKartu"));
    case_ = popup_->addAction(QString(), this, std::move(openCase));
    case_->setObjectName(QStringLiteral("OtevritPripad"));
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid reports the point in viewport coordinates, so the viewport does the mapping.
    connect(grid(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(grid()->viewport()->mapToGlobal(at)); });
    setTexts();
}

void PeriodListWindow::openFromRow(const std::function<bool(const QSqlRecord&)>& open) {
    if (const auto row = currentRecord()) {
        // The record was fetched before `open` ran, so its ID is still that of the row the user
        // started from.
        if (open(*row))
            reopenOn(row->value(QStringLiteral("ID")));
    }
    grid()->setFocus();
}

void PeriodListWindow::reopenOn(const QVariant& id) {
    // Taken before openList(), which reads the rows anew. A valid `id` wins, then the current row;
    // with neither, no row is searched for.
    const QVariant at = id.isValid()      ? id
                        : currentRecord() ? currentRecord()->value(QStringLiteral("ID"))
                                          : QVariant();
    openList();
    if (at.isValid())
        locateId(at);
    rowChanged();
}

void PeriodListWindow::setTexts() {
    if (auto* label = findChild<QLabel*>(QStringLiteral("RokLabel")))
        label->setText(tr("Kalendářní rok:"));
    // Both export buttons are created together, so one test covers both, and likewise the menu and
    // its actions.
    if (export_) {
        export_->setText(tr("Export"));
        export_->setToolTip(tr("export seznamu do textového souboru"));
        xls_->setText(tr("Export"));
        xls_->setToolTip(tr("export seznamu do XLS souboru"));
    }
    if (popup_) {
        card_->setText(tr("Otevřít kartu zvířete"));
        case_->setText(tr("Otevřít případ"));
    }
    grid()->horizontalHeader()->setToolTip(
        tr("parametr pro třídění a vyhledávání nastavíte kliknutím na záhlaví  požadovaného sloupce"));
}

void PeriodListWindow::retranslate() {
    ListWindow::retranslate();
    setTexts();
}

// Returns 0 without a box, without a selection and for the last entry. With three entries, indexes
// 0 and 1 give a year.
int PeriodListWindow::year() const {
    return RokBox && RokBox->currentIndex() >= 0 && RokBox->currentIndex() < RokBox->count() - 1
               ? RokBox->currentText().toInt()
               : 0;
}

void PeriodListWindow::readBy(const QString& field) {
    if (reading_)
        setPaging(reading_->paging(field), reading_->condition(field, year()), reading_->values(year()));
}

void PeriodListWindow::FormShow() {
    // Comes before the base method so that the reading is set first. Without columns, value(0)
    // yields a default column instead of failing.
    readBy(definition().columns.value(0).field);
    ListWindow::FormShow();
    rowChanged();
}

void PeriodListWindow::RokBoxChange() {
    // Ignores selections made by code while the box is being filled.
    if (filling_)
        return;
    // A new year returns the reading to the first column.
    readBy(columnFields().value(0));
    openList();
    rowChanged();
    grid()->setFocus();
}

void PeriodListWindow::ColumnTitleClick(int position) {
    const QStringList fields = columnFields();
    if (position < 0 || position >= fields.size())
        return;
    readBy(fields[position]);
    TitleClick(position);
    rowChanged();
}

std::optional<int> PeriodListWindow::locateFound(const std::optional<std::optional<QVariant>>& id) {
    // Both optional layers must hold a value and the row must be found before currentRow() is
    // used.
    if (!id || !*id || !locateId(**id))
        return std::nullopt;
    // A parent's rows (an owner's, a patient's) follow one another: the search lands on the first.
    int row = currentRow();
    const QString parent = QStringLiteral("PARENTID");
    if (!rows().isEmpty() && rows().first().indexOf(parent) >= 0) {
        const QVariant parentId = rows()[row].value(parent);
        // With parents 7, 8, 8, 8 and a hit on row 3, this walks back to row 1. Just the number is
        // returned; the current row is not moved.
        while (row > 0 && rows()[row - 1].value(parent) == parentId)
            --row;
    }
    return row;
}

QString PeriodListWindow::countText() const {
    if (auto* label = findChild<QLabel*>(QStringLiteral("CountLabel")))
        return label->text();
    return {};
}

void PeriodListWindow::countPeriod() {
    auto* label = findChild<QLabel*>(QStringLiteral("CountLabel"));
    if (!label || !periodCount_)
        return;
    // The count runs synchronously, so the busy state spans exactly this call.
    session().ui.setBusy(true);
    const auto counted = periodCount_(year());
    session().ui.setBusy(false);
    // A count of 0 and a missing count read differently: the latter uses the second text.
    label->setText(counted ? ListWindow::tr(" Počet záznamů: ") + QString::number(*counted)
                           : QStringLiteral("  ") + ListWindow::tr("0 záznamů"));
    label->setToolTip(QString());
}

bool PeriodListWindow::eventFilter(QObject* object, QEvent* event) {
    if (periodCount_ && event->type() == QEvent::MouseButtonPress &&
        object->objectName() == QLatin1String("CountLabel")) {
        countPeriod();
        // Consumes the click, so the base class does not act on it; without a count function the
        // click goes to the base class.
        return true;
    }
    return ListWindow::eventFilter(object, event);
}

}  // namespace karmo
