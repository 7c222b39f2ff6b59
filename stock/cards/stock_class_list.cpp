/*
 * Shows the rows of `skladklas` in a list window and lets the user add, rename and delete them.
 * The base class builds the list from the declaration returned by `classList()`; the handlers take
 * the selected row from `currentRecord()`, hand the change to the functions of stock_classes.h and
 * read the list again. A change that went through sets `ListChanged`, which the next `FormShow()`
 * clears, so its owner has to read the flag before showing the window again.
 */
#include "stock/cards/stock_class_list.h"

#include <QPushButton>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "stock/cards/stock_classes.h"

namespace karmo {

namespace {

ListDefinition classList() {
    ListDefinition list;
    list.objectName = QStringLiteral("fCisSklKlas");
    list.caption = karmo::tr("Číselník skupin");
    list.select = QStringLiteral("SELECT trida, id FROM skladklas");
    list.initialOrder = {QStringLiteral("trida"), QStringLiteral("id")};
    list.columns = {
        {QStringLiteral("trida"), karmo::tr("Název skupiny"), 220, Qt::AlignLeft, {}, {}, {}},
        {QStringLiteral("id"), QStringLiteral("ID"), 60, Qt::AlignRight, {}, {}, {}},
    };
    list.sort = ListSort::ColumnToFront;
    return list;
}

}  // namespace

TfCisSklKlas::TfCisSklKlas(Session& session, QWidget* parent) : ListWindow(session, &classList, parent) {
    // The list's own "N" and "O" run the input box; "X" deletes with its checks here.
    newButton()->setVisible(true);
    editButton()->setVisible(true);
    newButton()->setToolTip(tr("nový záznam"));
    editButton()->setToolTip(tr("oprava záznamu"));
    // Drops what the base class connected from these two buttons to this window; otherwise one
    // click would run the list's own command and the handler below.
    disconnect(newButton(), nullptr, this, nullptr);
    disconnect(editButton(), nullptr, this, nullptr);
    connect(newButton(), &QPushButton::clicked, this, &TfCisSklKlas::NewClick);
    connect(editButton(), &QPushButton::clicked, this, &TfCisSklKlas::EditClick);
    deleteButton_ = deleteButton();
    deleteButton_->setVisible(true);
    deleteButton_->setToolTip(tr("smaže záznam"));
    disconnect(deleteButton_, nullptr, this, nullptr);
    connect(deleteButton_, &QPushButton::clicked, this, &TfCisSklKlas::DeleteClick);
    closeButton()->setToolTip(tr("zavře okno"));
}

void TfCisSklKlas::FormShow() {
    ListChanged = false;
    ListWindow::FormShow();
}

void TfCisSklKlas::NewClick() {
    const auto name = session().ui.inputText(tr("Název skupiny"), tr("Zadejte název skupiny"));
    if (!name)
        return;
    int id = 0;
    showChange(AddStockClass(session(), *name, &id), id);
}

void TfCisSklKlas::EditClick() {
    const auto record = currentRecord();
    if (!record)
        return;
    const int id = record->value(QStringLiteral("id")).toInt();
    const auto name = session().ui.inputText(tr("Název skupiny"), tr("Zadejte název skupiny"),
                                             record->value(QStringLiteral("trida")).toString());
    if (!name)
        return;
    showChange(RenameStockClass(session(), id, *name), id);
}

// Only `Done` sets `ListChanged`. A duplicate still reads the list again, while a failure leaves
// the rows and the selection as they are.
void TfCisSklKlas::showChange(StockClassChange change, int id) {
    switch (change) {
        case StockClassChange::Failed:
            return;
        case StockClassChange::Duplicate:
            session().ui.message(Severity::Warning, tr("Skupina s tímto názvem již existuje!"));
            break;
        case StockClassChange::Done:
            ListChanged = true;
            break;
    }
    openList();
    locateId(id);
}

void TfCisSklKlas::DeleteClick() {
    const auto record = currentRecord();
    if (!record)
        return;
    if (session().ui.ask(tr("Chcete záznam opravdu smazat záznam?"), {Answer::Yes, Answer::No},
                         Severity::Information) != Answer::Yes)
        return;
    const int id = record->value(QStringLiteral("id")).toInt();
    // A value refuses the deletion even when its text is empty, so test for the value first and
    // for the text second.
    if (const auto refusal = StockClassDeleteRefusal(session(), id)) {
        if (!refusal->isEmpty())
            session().ui.message(Severity::Warning, *refusal);
        return;
    }
    if (!DeleteStockClass(session(), id))
        return;
    ListChanged = true;
    // The neighbour is looked up before `openList()`, while the deleted row still has its place.
    // With five rows and row 2 deleted, the id of row 3 is located; with row 4 deleted nothing
    // lies below, and the last remaining row, 3, is selected.
    const int row = currentRow();
    const QVariant next = row + 1 < count() ? rows()[row + 1].value(QStringLiteral("id")) : QVariant();
    openList();
    if (!next.isValid() || !locateId(next))
        setCurrentRow(count() - 1);
}

}  // namespace karmo
