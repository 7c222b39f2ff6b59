/*
 * Shows the refundable advances of a chosen year and runs the actions on them. advancesDefinition
 * turns the query of the year into a ListDefinition whose callbacks give the cell texts, the
 * search by typed letters and the opening of TfZaloha; the constructor hands it to ListWindow and
 * then adds the year box and its own buttons. Choosing another year replaces the list's condition
 * and values. The state of the buttons is worked out again from the current row whenever that row
 * changes or the model is reset.
 */
#include "sales/advances_list.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/routines/routines.h"
#include "sales/advances.h"
#include "sales/advances_dialog.h"

namespace karmo {

namespace {

// The field name also selects the ORDER BY text, so it has to be one of the names
// AdvanceSortExpression knows.
ListColumn advanceColumn(const QString& field, const QString& title, int width,
                         std::function<QString(const QSqlRecord&)> text,
                         Qt::Alignment alignment = Qt::AlignLeft) {
    ListColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    c.alignment = alignment;
    c.sortExpression = AdvanceSortExpression(field);
    c.text = std::move(text);
    return c;
}

// Paging, condition, values and order are all taken from one query. The same definition serves
// every year, since ComboBox1Change later exchanges the bounds.
ListDefinition advancesDefinition(const QString& year) {
    const ListRowsQuery query = AdvancesRowsQuery(year);
    ListDefinition d;
    d.objectName = QStringLiteral("fZalohy");
    d.caption = TfZalohy::tr("Seznam vybraných vratných záloh");
    d.paging = query.paging;
    d.where = query.condition;
    d.values = query.values;
    d.initialOrder = query.order;
    d.sort = ListSort::ColumnToFront;
    // The fields with a leading S name texts put together for display, not columns to read:
    // SFORMA, for example, is made from `forma`. Lookup by name in a QSqlRecord ignores case, so
    // lower-case names work in the callbacks.
    d.columns = {
        advanceColumn(
            QStringLiteral("DATUM"), TfZalohy::tr("datum přijato"), 110,
            [](const QSqlRecord& row) { return AdvanceDateText(row.value(QStringLiteral("datum"))); }),
        advanceColumn(
            QStringLiteral("SFORMA"), TfZalohy::tr("forma"), 60,
            [](const QSqlRecord& row) { return AdvanceFormText(row.value(QStringLiteral("forma"))); }),
        advanceColumn(QStringLiteral("SKLIENT"), TfZalohy::tr("klient"), 300, AdvanceClientText),
        advanceColumn(
            QStringLiteral("ZALOHA"), TfZalohy::tr("záloha"), 80,
            [](const QSqlRecord& row) { return AdvanceAmountText(row.value(QStringLiteral("zaloha"))); },
            Qt::AlignRight),
        advanceColumn(QStringLiteral("SVRACENA"), TfZalohy::tr("vrácena"), 110, AdvanceReturnedText),
        advanceColumn(QStringLiteral("UZIVATEL"), TfZalohy::tr("přijal"), 120,
                      [](const QSqlRecord& row) { return row.value(QStringLiteral("uzivatel")).toString(); }),
    };
    // A typed text finds the first advance of the list whose first column begins with it; one
    // beyond the rows read is found by the database.
    d.findRow = [](ListWindow& w, const QString& text) {
        // Every value begins with an empty text, so without this test the first row would count as
        // found.
        if (text.isEmpty())
            return -1;
        // Sorting moves the clicked column to the front, so the search follows the column the list
        // is ordered by.
        const QString field = w.columnFields().value(0);
        // The rows in memory can answer only when they start at the beginning of the list;
        // otherwise an earlier match could lie before them. If they also reach the end, finding
        // nothing here is final.
        if (w.startReached()) {
            for (int row = 0; row < w.count(); ++row) {
                if (AdvanceMatches(w.rows().at(row), field, text))
                    return row;
            }
            if (w.endReached())
                return -1;
        }
        // Sorted once in an order the engine cannot walk by an index (by the client), the advance
        // is found among the kept values of the first column.
        if (const auto row = w.locateLeading(
                [&field, &text](const QVariant& value) { return AdvanceValueMatches(field, value, text); }))
            return *row;
        // The order of the tests matters: a failed statement gives no id to look into, and an
        // invalid id means no match. locateId then makes the found advance current, which is why
        // currentRow() is the answer.
        const auto id = FirstAdvanceMatching(w.session().db, w.rowsQuery(), field, text);
        if (!id || !id->isValid() || !w.locateId(*id))
            return -1;
        return w.currentRow();
    };
    // The cast holds because this definition is passed only to the constructor of TfZalohy. An
    // empty Advance has id 0, which makes the dialog preset a new one.
    d.onNew = [](ListWindow& w) -> std::optional<QVariant> {
        if (const auto id = TfZaloha::run(static_cast<TfZalohy&>(w).context(), &w, Advance{}))
            return QVariant(*id);
        return std::nullopt;
    };
    // The row as the list read it becomes the dialog's original, against which the changed columns
    // are determined.
    d.onEdit = [](ListWindow& w, const QSqlRecord& row) -> std::optional<QVariant> {
        if (const auto id = TfZaloha::run(static_cast<TfZalohy&>(w).context(), &w, AdvanceOfRow(row)))
            return QVariant(*id);
        return std::nullopt;
    };
    d.deleteTable = QStringLiteral("zalohy");
    // Returned advances in silver, selected or not.
    d.rowLook = [](const QSqlRecord& row, bool, ListRowLook& look) {
        if (AdvanceReturned(row))
            look.text = QColor(Qt::lightGray);
    };
    return d;
}

}  // namespace

// The year is fixed as text when the window is created and captured by value, so the declaration
// yields the same starting year whenever it is evaluated.
TfZalohy::TfZalohy(CommandContext& context)
    : ListWindow(context.session,
                 ListDeclaration([year = QString::number(context.session.clock.today().year())] {
                     return advancesDefinition(year);
                 }),
                 context.parent),
      context_(context) {
    QHBoxLayout* buttons = buttonLayout();
    auto* yearLabel = new QLabel(this);
    yearLabel->setObjectName(QStringLiteral("Label1"));
    years_ = new QComboBox(this);
    years_->setObjectName(QStringLiteral("ComboBox1"));
    years_->addItems(AdvanceYears(session().clock.today()));
    // The last item is "vše" and the one before it is this year, matching the condition the list
    // starts with. In 2010 the items are 2007 to 2010 and "vše", five in all, and index 3 is 2010.
    years_->setCurrentIndex(years_->count() - 2);
    yearLabel->setBuddy(years_);
    buttons->insertWidget(0, yearLabel);
    buttons->insertWidget(1, years_);
    // Taken after the label and the year box were inserted at the front, because they shift the
    // delete button by two places.
    int at = buttons->indexOf(deleteButton()) + 1;
    returned_ = AddListButton(buttons, at++, QStringLiteral("VracenoBtn"), {}, {});
    receipt_ = AddListButton(buttons, at++, QStringLiteral("PrijemkaBtn"), {}, {});
    returnNote_ = AddListButton(buttons, at++, QStringLiteral("VracenkaBtn"), {}, {});
    auto* help = AddListButton(buttons, at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), {});
    // Needs all the buttons and the year box to exist, since it writes to them through the
    // members.
    setTexts();
    // activated comes only from a choice by the user, so setting the index or an item's text in
    // code does not read the list again.
    connect(years_, &QComboBox::activated, this, &TfZalohy::ComboBox1Change);
    connect(returned_, &QPushButton::clicked, this, &TfZalohy::VracenoBtnClick);
    connect(receipt_, &QPushButton::clicked, this, &TfZalohy::PrijemkaBtnClick);
    connect(returnNote_, &QPushButton::clicked, this, &TfZalohy::VracenkaBtnClick);
    connect(help, &QPushButton::clicked, this, &TfZalohy::HelpBtnClick);
    // The buttons follow the current advance and every reading of the list.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { enableButtons(); });
    // A reset clears the current row without emitting currentRowChanged, so it needs a connection
    // of its own.
    connect(grid()->model(), &QAbstractItemModel::modelReset, this, [this] { enableButtons(); });
    enableButtons();
    resize(900, 520);
}

// Runs at construction and after each change of language. The label and the help button are not
// kept as members and are found by their object names, which must therefore stay the same.
void TfZalohy::setTexts() {
    if (auto* label = findChild<QLabel*>(QStringLiteral("Label1")))
        label->setText(tr("Kalendářní rok:"));
    newButton()->setToolTip(tr("nová záloha"));
    editButton()->setToolTip(tr("oprava zálohy"));
    deleteButton()->setToolTip(tr("smaže zálohu"));
    returned_->setText(tr("Vráceno"));
    returned_->setToolTip(tr("záloha byla vrácena"));
    receipt_->setText(tr("Příjemka"));
    receipt_->setToolTip(tr("tisk potvrzení o přijetí zálohy"));
    returnNote_->setText(tr("Vrácenka"));
    returnNote_->setToolTip(tr("tisk potvrzení o vrácení zálohy"));
    if (auto* help = findChild<QPushButton*>(QStringLiteral("HelpBtn")))
        help->setToolTip(tr("nápověda"));
    // Only the last item is a word; the years are digits. ComboBox1Change passes the shown text to
    // AdvanceYearValues, so the wording has to come from AdvanceAllYears.
    years_->setItemText(years_->count() - 1, AdvanceAllYears());
    // The hint shows only over the column titles.
    grid()->horizontalHeader()->setToolTip(
        tr("Kliknutím na název sloupce seřadíte seznam podle něj, psaním hledáte v prvním sloupci."));
}

void TfZalohy::retranslate() {
    // The base goes first, so that the tooltips setTexts puts on the inherited buttons are the
    // ones that remain.
    ListWindow::retranslate();
    setTexts();
}

// With no current row both tests on `row` give false. With one, exactly one of "Vráceno" and
// "Vrácenka" is enabled, as an advance is either held or returned.
void TfZalohy::enableButtons() {
    const auto row = currentRecord();
    editButton()->setEnabled(count() > 0);
    deleteButton()->setEnabled(count() > 0);
    receipt_->setEnabled(count() > 0);
    returned_->setEnabled(row && !AdvanceReturned(*row));
    returnNote_->setEnabled(row && AdvanceReturned(*row));
}

void TfZalohy::ComboBox1Change() {
    // The condition is the same text for every year; only the bound dates differ, also for "vše",
    // which is just a very wide range.
    setWhere(AdvanceYearCondition(), AdvanceYearValues(years_->currentText()));
    enableButtons();
}

void TfZalohy::VracenoBtnClick() {
    grid()->setFocus();
    const auto row = currentRecord();
    // The button is disabled in these cases, but the method is public and can be called without
    // it.
    if (!row || AdvanceReturned(*row))
        return;
    const auto text =
        session().ui.inputText(tr("Datum vrácení zálohy"), tr("Datum a čas vrácení:"),
                               session().clock.now().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    // A cancelled dialog returns nothing.
    if (!text || !ValidateDateTimeText(session().ui, *text))
        return;
    // Kept apart from the row because the list is read anew below, and the id is what finds the
    // advance again.
    const QVariant id = row->value(QStringLiteral("id"));
    if (!ReturnAdvance(session(), id, DateTimeFromText(*text)))
        return;
    // The return date is a column the list may be sorted by, so the advance can move. If it is not
    // found after the rereading, the last row becomes current, provided there is one.
    openList();
    if (!locateId(id) && count() > 0)
        setCurrentRow(count() - 1);
    enableButtons();
}

// A returned advance can have its receipt printed too; only the confirmation of return depends on
// the state.
void TfZalohy::PrijemkaBtnClick() {
    grid()->setFocus();
    if (const auto row = currentRecord())
        PrintAdvanceConfirmation(session(), *row, AdvanceConfirmation::Receipt);
}

void TfZalohy::VracenkaBtnClick() {
    grid()->setFocus();
    const auto row = currentRecord();
    if (row && AdvanceReturned(*row))
        PrintAdvanceConfirmation(session(), *row, AdvanceConfirmation::Return);
}

void TfZalohy::HelpBtnClick() {
    ShowHelp(session(), 99);
    grid()->setFocus();
}

}  // namespace karmo
