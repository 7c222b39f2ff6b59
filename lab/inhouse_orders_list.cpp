#include "lab/inhouse_orders_list.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "lab/inhouse_orders.h"
#include "lab/results_list.h"

namespace karmo {

namespace {

constexpr int kInhouseOrdersHelp = 180;

ListColumn ioColumn(const QString& field, const QString& title, int width,
                    std::function<QString(const QSqlRecord&)> text = {}) {
    ListColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    c.text = std::move(text);
    c.sortOrder = InhouseOrderOrder(field);
    c.sortExpression = c.sortOrder.first();
    return c;
}

ListDefinition ioDefinition(int year) {
    const QStringList f = InhouseOrderFields();
    ListDefinition d;
    d.objectName = QStringLiteral("fVysledkyCKL");
    d.caption = TfVysledkyCKL::tr("Seznam výsledků");
    d.paging = InhouseOrderPaging(f[0]);
    d.where = InhouseOrderCondition(f[0]);
    d.values = InhouseOrderValues(year);
    d.initialOrder = InhouseOrderOrder(f[0]);
    d.sort = ListSort::ColumnToFront;
    d.columns = {
        ioColumn(f[0], TfVysledkyCKL::tr("Datum"), 110,
                 [](const QSqlRecord& r) {
                     return r.value(QStringLiteral("DATUM"))
                         .toDateTime()
                         .toString(QStringLiteral("dd.MM.yyyy hh:mm"));
                 }),
        ioColumn(f[1], TfVysledkyCKL::tr("Název"), 220),
        ioColumn(f[2], TfVysledkyCKL::tr("PID"), 90),
        ioColumn(f[3], TfVysledkyCKL::tr("Pacient"), 330,
                 [](const QSqlRecord& r) { return InhouseOrderPatient(r); }),
    };
    d.findRow = [](ListWindow& w, const QString& text) {
        return static_cast<TfVysledkyCKL&>(w).locateRow(text).value_or(-1);
    };
    // A double click and Enter print the sheet.
    d.onEdit = [](ListWindow& w, const QSqlRecord&) -> std::optional<QVariant> {
        static_cast<TfVysledkyCKL&>(w).NalezBtnClick();
        return std::nullopt;
    };
    return d;
}

}  // namespace

TfVysledkyCKL::TfVysledkyCKL(CommandContext& context, QWidget* parent)
    : ListWindow(context.session, ListDeclaration([year = context.session.clock.today().year()] {
                     return ioDefinition(year >= 2000 ? year : 0);
                 }),
                 parent),
      context_(context) {
    grid()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid()->setSelectionMode(QAbstractItemView::SingleSelection);
    disconnect(grid()->horizontalHeader(), &QHeaderView::sectionClicked, this, nullptr);
    connect(grid()->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfVysledkyCKL::ColumnTitleClick);
    editButton()->setVisible(false);
    editButton()->setObjectName(QStringLiteral("EditBtn"));

    QHBoxLayout* buttons = buttonLayout();
    int at = 0;
    auto* yearLabel = new QLabel;
    yearLabel->setObjectName(QStringLiteral("RokLabel"));
    buttons->insertWidget(at++, yearLabel);
    RokBox = new QComboBox;
    RokBox->setObjectName(QStringLiteral("RokBox"));
    buttons->insertWidget(at++, RokBox);
    at = buttons->indexOf(deleteButton()) + 1;
    NalezBtn = AddListButton(buttons, at++, QStringLiteral("NalezBtn"), {}, {});
    auto* help = AddListButton(buttons, at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), {});
    closeButton()->setObjectName(QStringLiteral("StornoBtn"));
    connect(NalezBtn, &QPushButton::clicked, this, &TfVysledkyCKL::NalezBtnClick);
    connect(help, &QPushButton::clicked, this, &TfVysledkyCKL::HelpBtnClick);
    connect(grid()->model(), &QAbstractItemModel::modelReset, this, &TfVysledkyCKL::rowChanged);

    {
        const QScopedValueRollback filling(filling_, true);
        const QDate today = context_.session.clock.today();
        RokBox->addItems(ResultListYears(today));
        RokBox->setCurrentIndex(today.year() >= 2000 ? RokBox->count() - 2 : 0);
    }
    connect(RokBox, &QComboBox::currentIndexChanged, this, &TfVysledkyCKL::RokBoxChange);
    setTexts();
    resize(900, 600);
}

void TfVysledkyCKL::setTexts() {
    if (auto* label = findChild<QLabel*>(QStringLiteral("RokLabel")))
        label->setText(tr("Kalendářní rok:"));
    NalezBtn->setText(tr("Výsledek"));
    NalezBtn->setToolTip(tr("zobrazí / skryje text výsledku"));
    closeButton()->setText(tr("&Zavřít"));
    if (auto* help = findChild<QPushButton*>(QStringLiteral("HelpBtn")))
        help->setToolTip(tr("nápověda"));
    grid()->horizontalHeader()->setToolTip(
        tr("parametr pro třídění a vyhledávání nastavíte kliknutím na záhlaví  požadovaného sloupce"));
}

void TfVysledkyCKL::retranslate() {
    ListWindow::retranslate();
    setTexts();
}

int TfVysledkyCKL::year() const {
    return RokBox->currentIndex() >= 0 && RokBox->currentIndex() < RokBox->count() - 1
               ? RokBox->currentText().toInt()
               : 0;
}

void TfVysledkyCKL::FormShow() {
    const QString first = InhouseOrderFields().first();
    setPaging(InhouseOrderPaging(first), InhouseOrderCondition(first), InhouseOrderValues(year()));
    ListWindow::FormShow();
    rowChanged();
}

void TfVysledkyCKL::RokBoxChange() {
    if (filling_)
        return;
    const QString first = columnFields().value(0);
    setPaging(InhouseOrderPaging(first), InhouseOrderCondition(first), InhouseOrderValues(year()));
    openList();
    rowChanged();
    grid()->setFocus();
}

void TfVysledkyCKL::ColumnTitleClick(int position) {
    const QStringList fields = columnFields();
    if (position < 0 || position >= fields.size())
        return;
    setPaging(InhouseOrderPaging(fields[position]), InhouseOrderCondition(fields[position]),
              InhouseOrderValues(year()));
    TitleClick(position);
    rowChanged();
}

std::optional<int> TfVysledkyCKL::locateRow(const QString& text) {
    const auto found = FindInhouseOrderRow(session(), columnFields().value(0), text, year());
    if (!found || !*found || !locateId(**found))
        return std::nullopt;
    int row = currentRow();
    const QString parent = QStringLiteral("PARENTID");
    if (!rows().isEmpty() && rows().first().indexOf(parent) >= 0) {
        const QVariant id = rows()[row].value(parent);
        while (row > 0 && rows()[row - 1].value(parent) == id)
            --row;
    }
    return row;
}

void TfVysledkyCKL::rowChanged() {
    NalezBtn->setEnabled(count() > 0);
}

void TfVysledkyCKL::NalezBtnClick() {
    if (const auto record = currentRecord())
        PrintInhouseOrderSheet(session(), *record);
    grid()->setFocus();
}

void TfVysledkyCKL::HelpBtnClick() {
    ShowHelp(session(), kInhouseOrdersHelp);
}

QString TfVysledkyCKL::countText() const {
    if (auto* label = findChild<QLabel*>(QStringLiteral("CountLabel")))
        return label->text();
    return {};
}

void TfVysledkyCKL::countPeriod() {
    auto* label = findChild<QLabel*>(QStringLiteral("CountLabel"));
    if (!label)
        return;
    session().ui.setBusy(true);
    const auto counted = CountInhouseOrders(session(), year());
    session().ui.setBusy(false);
    // The requests of the period, also those whose case or patient is gone.
    label->setText(counted ? tr(" Počet záznamů: ") + QString::number(*counted)
                           : QStringLiteral("  ") + tr("0 záznamů"));
    label->setToolTip(QString());
}

bool TfVysledkyCKL::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && object->objectName() == QLatin1String("CountLabel")) {
        countPeriod();
        return true;
    }
    return ListWindow::eventFilter(object, event);
}

}  // namespace karmo
