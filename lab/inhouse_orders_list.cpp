/*
 * Builds the window that lists in-house laboratory requests. ioDefinition declares the columns,
 * paging, condition and bound values, and the constructor passes it to PeriodListWindow, then adds
 * the year box, the period count and the buttons. The definition's callbacks lead back into the
 * window: a typed search goes through locateRow to the database, and opening a row runs the same
 * NalezBtnClick as the button. The first column decides the order and the search alike, so both
 * ask the InhouseOrder functions with its field.
 */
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

// The sort expression is the first term of the order InhouseOrderOrder gives, not the field
// itself, so "spacient" sorts by the case identifier it is mapped to. first() needs that list to
// be non-empty.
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

// Paging, condition and initial order all derive from f[0], the leading column, and have to name
// the same field to agree with each other. A `year` of 0 stands for every year.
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
    // The cast holds because this definition is used only by TfVysledkyCKL's constructor. A search
    // without a row becomes -1.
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

// The base is built before context_, so the initialiser reads the parameter and not the member.
// The year is captured once: 2024 opens on 2024, while a clock showing 1999 gives 0, every year.
TfVysledkyCKL::TfVysledkyCKL(CommandContext& context, QWidget* parent)
    : PeriodListWindow(context.session, ListDeclaration([year = context.session.clock.today().year()] {
                           return ioDefinition(year >= 2000 ? year : 0);
                       }),
                       parent),
      context_(context) {
    editButton()->setVisible(false);
    editButton()->setObjectName(QStringLiteral("EditBtn"));

    // The condition ignores its year argument because the period arrives separately, as the values
    // InhouseOrderValues binds.
    addYearBox(ResultListYears(context_.session.clock.today()), 0,
               {.paging = InhouseOrderPaging,
                .condition = [](const QString& field, int) { return InhouseOrderCondition(field); },
                .values = InhouseOrderValues});
    // The requests of the period, also those whose case or patient is gone.
    setPeriodCount([this](int year) { return CountInhouseOrders(session(), year); });
    QHBoxLayout* buttons = buttonLayout();
    int at = buttons->indexOf(deleteButton()) + 1;
    NalezBtn = AddListButton(buttons, at++, QStringLiteral("NalezBtn"), {}, {});
    auto* help = AddListButton(buttons, at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), {});
    closeButton()->setObjectName(QStringLiteral("StornoBtn"));
    connect(NalezBtn, &QPushButton::clicked, this, &TfVysledkyCKL::NalezBtnClick);
    connect(help, &QPushButton::clicked, this, &TfVysledkyCKL::HelpBtnClick);
    // Runs after the buttons exist: setTexts dereferences NalezBtn and finds the help button by
    // its object name.
    setTexts();
    resize(900, 600);
}

void TfVysledkyCKL::setTexts() {
    NalezBtn->setText(tr("Výsledek"));
    NalezBtn->setToolTip(tr("zobrazí / skryje text výsledku"));
    closeButton()->setText(tr("&Zavřít"));
    if (auto* help = findChild<QPushButton*>(QStringLiteral("HelpBtn")))
        help->setToolTip(tr("nápověda"));
}

// The base goes first so that the captions set here are the ones that remain on the close button
// it shares.
void TfVysledkyCKL::retranslate() {
    PeriodListWindow::retranslate();
    setTexts();
}

// The field at position 0 is the column currently in front; value(0) gives an empty name instead
// of failing when there are no columns.
std::optional<int> TfVysledkyCKL::locateRow(const QString& text) {
    return locateFound(FindInhouseOrderRow(session(), columnFields().value(0), text, year()));
}

void TfVysledkyCKL::rowChanged() {
    NalezBtn->setEnabled(count() > 0);
}

// Without a current record nothing is printed. Either way the focus returns to the grid, so the
// keyboard keeps working on the list.
void TfVysledkyCKL::NalezBtnClick() {
    if (const auto record = currentRecord())
        PrintInhouseOrderSheet(session(), *record);
    grid()->setFocus();
}

void TfVysledkyCKL::HelpBtnClick() {
    ShowHelp(session(), kInhouseOrdersHelp);
}

}  // namespace karmo
