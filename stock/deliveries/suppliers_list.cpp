/*
 * Shows the suppliers in a list window and connects its new, edit and delete actions to the
 * supplier dialog and the database functions. The definition describes the query, columns and
 * callbacks; new and edit both end in editSupplier(), which differs by whether it gets a record.
 * It fills a fresh dialog, runs it and gives back the saved number, or nothing after a cancel.
 * Deleting goes through XBtnClick() instead, which checks, asks, deletes and then reopens the list
 * near the removed row.
 */
#include "stock/deliveries/suppliers_list.h"

#include <QPushButton>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "stock/deliveries/supplier_dialog.h"
#include "stock/deliveries/suppliers.h"

namespace karmo {

ListDefinition TfDodavatele::definition() {
    ListDefinition d;
    d.objectName = QStringLiteral("fDodavatele");
    d.caption = QStringLiteral("Seznam dodavatelů");
    d.select = SupplierListSelect();
    d.initialOrder = {QStringLiteral("nazev")};
    d.columns = {
        {QStringLiteral("nazev"), QStringLiteral("Název"), 220, Qt::AlignLeft, {}, {}, {}},
        {QStringLiteral("ID"), QStringLiteral("Kód - IČ"), 80, Qt::AlignCenter, {}, {}, {}},
        {QStringLiteral("adresa1"), QStringLiteral("Adresa - 1.řádek"), 180, Qt::AlignLeft, {}, {}, {}},
        {QStringLiteral("adresa2"), QStringLiteral("Adresa - 2.řádek"), 180, Qt::AlignLeft, {}, {}, {}},
        {QStringLiteral("adresa3"), QStringLiteral("Adresa - 3.řádek"), 180, Qt::AlignLeft, {}, {}, {}},
        {QStringLiteral("adresa4"), QStringLiteral("Adresa - 4.řádek"), 180, Qt::AlignLeft, {}, {}, {}},
    };
    d.sort = ListSort::None;
    d.searchColumn = 0;
    d.idField = QStringLiteral("ID");
    // The cast holds because definition() is private and is passed to ListWindow by this class's
    // own constructor, so the window is a TfDodavatele.
    d.onNew = [](ListWindow& w) { return static_cast<TfDodavatele&>(w).editSupplier(nullptr); };
    d.onEdit = [](ListWindow& w, const QSqlRecord& record) {
        return static_cast<TfDodavatele&>(w).editSupplier(&record);
    };
    // The delete is the list's own (XBtnClick): its check and the delete are one unit of work.
    return d;
}

TfDodavatele::TfDodavatele(Session& session, QWidget* parent)
    : ListWindow(session, TfDodavatele::definition(), parent) {
    deleteButton()->setVisible(true);
    connect(deleteButton(), &QPushButton::clicked, this, &TfDodavatele::XBtnClick);
    closeButton()->setToolTip(QStringLiteral("zavře okno"));
}

void TfDodavatele::run() {
    FormShow();
    session().ui.runModal(*this);
}

std::optional<QVariant> TfDodavatele::editSupplier(const QSqlRecord* record) {
    TfDodavatel dialog(session(), this);
    if (record) {
        SupplierFields supplier;
        supplier.id = record->value(QStringLiteral("ID")).toInt();
        supplier.name = record->value(QStringLiteral("nazev")).toString();
        for (int line = 1; line <= 4; ++line)
            supplier.address.append(record->value(QStringLiteral("adresa%1").arg(line)).toString());
        // The mode has to change before run(): under the default "novy", FormShow() would blank
        // the values just put in. SupplierId keeps the number as loaded, so that the save finds
        // the row even when the user types another one.
        dialog.EditMode = QStringLiteral("oprava");
        dialog.SupplierId = supplier.id;
        dialog.setSupplier(supplier);
    }
    const auto saved = dialog.run();
    // The number given back is the one typed, which after a renumbering differs from the ID in the
    // record passed in.
    return saved ? std::optional<QVariant>(*saved) : std::nullopt;
}

void TfDodavatele::XBtnClick() {
    const auto record = currentRecord();
    if (!record)
        return;
    const int id = record->value(QStringLiteral("ID")).toInt();
    const QString inUse = QStringLiteral("Dodavatele nelze smazat") + QStringLiteral("\r\n") +
                          QStringLiteral("neboť ve skladu jsou na něj reference!");
    // Checked before the question, so that the user is not asked to confirm a delete that would be
    // refused. DeleteSupplier() checks again, because a reference may appear while the question is
    // open.
    const auto used = SupplierInUse(session().db, id);
    if (!used)
        return;
    if (*used) {
        session().ui.message(Severity::Warning, inUse);
        return;
    }
    if (session().ui.ask(QStringLiteral("Chcete opravdu smazat záznam?"), {Answer::Yes, Answer::No},
                         Severity::Information) != Answer::Yes)
        return;
    switch (DeleteSupplier(session(), id)) {
        case SupplierDeleted::InUse:
            session().ui.message(Severity::Warning, inUse);
            return;
        case SupplierDeleted::Failed:
            return;
        case SupplierDeleted::Deleted:
            break;
    }
    // The row that followed becomes current; after the last row, the first.
    const int row = currentRow();
    // Taken before the list is opened again, while the deleted row still holds its place. With
    // five rows and row 1 current, the ID of row 2 is kept; with row 4 current, 5 is not below
    // count() and `next` stays invalid.
    const QVariant next = row + 1 < count() ? rows()[row + 1].value(QStringLiteral("ID")) : QVariant();
    openList();
    if (next.isValid())
        locateId(next);
    grid()->setFocus();
}

}  // namespace karmo
