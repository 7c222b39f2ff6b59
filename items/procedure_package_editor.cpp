/*
 * Edits one procedure package in a dialog and stores it as a row of cis_ukonu. RunPackageEditor
 * switches the session to the package's store, then FormShow loads the row, keeps it in original_
 * and spreads it over the form's slots. Picks, removals and quantity changes go through the slot
 * methods, which keep a slot's id, name, unit price and shown price in step and then renew the
 * total. On saving, package() gathers the form, PackageForSave tidies it, PackageSaveRefusal may
 * stop it, and SaveProcedurePackage inserts or updates depending on whether original_ is set.
 * IsNew and PackageId must be set before FormShow runs.
 */
#include "items/procedure_package_editor.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPair>
#include <QPushButton>
#include <QToolButton>
#include <QVariant>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/grid/numeric_edit.h"
#include "core/routines/store_tables.h"
#include "items/booking_line.h"
#include "items/price_list_pick.h"
#include "items/procedure_package_list.h"
#include "stock/api.h"

namespace karmo {

namespace {

// Columns count from 1 and the package's arrays from 0: stem vykon with slot 1 gives vykon1,
// filled from serviceIds[0].
QString packageColumn(const char* stem, int slot) {
    return QString::fromLatin1(stem) + QString::number(slot);
}

// The columns of a package row with their values, in the table's order.
QList<QPair<QString, QVariant>> packageColumns(const ProcedurePackage& p, const QString& storeTable) {
    // SaveProcedurePackage compares two of these lists position by position, so their length and
    // order must not depend on the values. An empty slot still contributes its columns.
    QList<QPair<QString, QVariant>> c = {{QStringLiteral("nazev"), p.name},
                                         {QStringLiteral("typ"), p.type},
                                         {QStringLiteral("katpozv"), p.invitationCategory},
                                         {QStringLiteral("ochrana"), p.protectionMonths}};
    for (int k = 1; k <= 3; ++k) {
        c.append({packageColumn("vykon", k), p.serviceIds[k - 1]});
        c.append({packageColumn("svykon", k), p.serviceNames[k - 1]});
    }
    for (int k = 1; k <= 6; ++k) {
        c.append({packageColumn("lek", k), p.drugIds[k - 1]});
        c.append({packageColumn("slek", k), p.drugNames[k - 1]});
        c.append({packageColumn("pocet", k), p.drugQuantities[k - 1]});
        c.append({packageColumn("ispzt", k), p.drugAsMaterial[k - 1] ? 1 : 0});
    }
    for (int k = 1; k <= 2; ++k) {
        c.append({packageColumn("pzt", k), p.materialIds[k - 1]});
        c.append({packageColumn("spzt", k), p.materialNames[k - 1]});
        c.append({packageColumn("pocetp", k), p.materialQuantities[k - 1]});
    }
    // The store comes from the caller, not from p.store, so a save can write another store than
    // the row was read with.
    c.append({QStringLiteral("sklad"), storeTable});
    return c;
}

}  // namespace

QString PackageSaveRefusal(const ProcedurePackage& p) {
    QString name = p.name;
    while (!name.isEmpty() && name.front().isSpace())
        name.remove(0, 1);
    if (name.isEmpty())
        return karmo::tr("Zadejte název úkonu!");
    // Materials are not looked at, so a package holding nothing but materials is refused. The test
    // goes by names, not ids, and relies on PackageForSave having cleared the names of drug slots
    // without an id.
    bool any = false;
    for (const QString& n : p.serviceNames)
        any = any || !n.isEmpty();
    for (const QString& n : p.drugNames)
        any = any || !n.isEmpty();
    if (!any)
        return karmo::tr("Pokoušíte se uložit definici úkonu bez lék.zákroku a bez léků!") +
               QStringLiteral("\r\n") + karmo::tr("To nemá smysl.");
    return {};
}

ProcedurePackage PackageForSave(ProcedurePackage p) {
    while (!p.name.isEmpty() && p.name.front().isSpace())
        p.name.remove(0, 1);
    // An id of 0 marks an empty slot. A quantity of 5 typed into a drug slot that was never picked
    // is therefore saved as 0. Service slots pass through unchanged.
    for (int k = 0; k < 6; ++k) {
        if (p.drugIds[k] != 0)
            continue;
        p.drugNames[k].clear();
        p.drugQuantities[k] = 0;
        p.drugAsMaterial[k] = false;
    }
    for (int k = 0; k < 2; ++k) {
        if (p.materialIds[k] != 0)
            continue;
        p.materialNames[k].clear();
        p.materialQuantities[k] = 0;
    }
    return p;
}

std::optional<int> SaveProcedurePackage(Session& session, const ProcedurePackage& package,
                                        const std::optional<ProcedurePackage>& original,
                                        const QString& storeTable) {
    const auto columns = packageColumns(package, storeTable);
    if (!original) {
        QStringList names;
        QStringList places;
        // Each placeholder is its column's own name, as in :nazev for nazev, so the binding loop
        // below can run over the same list.
        for (const auto& c : columns) {
            names << c.first;
            places << QLatin1Char(':') + c.first;
        }
        Sql sql(QStringLiteral("INSERT INTO cis_ukonu (%1) VALUES (%2) RETURNING id")
                    .arg(names.join(QStringLiteral(", ")), places.join(QStringLiteral(", "))));
        for (const auto& c : columns)
            sql.bind(c.first, c.second);
        const auto id = session.db.insertReturningId(sql);
        if (!id)
            return std::nullopt;
        return static_cast<int>(*id);
    }
    // The original is listed with its own store and the new values with storeTable, so a changed
    // store shows up as a differing sklad column.
    const auto before = packageColumns(*original, original->store);
    QStringList sets;
    QList<QPair<QString, QVariant>> changed;
    // Index i means the same column in both lists. If only the second drug's count goes from 1 to
    // 2, the statement sets pocet2 alone.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].second == before[i].second)
            continue;
        sets << columns[i].first + QStringLiteral(" = :") + columns[i].first;
        changed.append(columns[i]);
    }
    // An empty SET list would not be valid SQL, so with nothing changed no statement runs and the
    // save still succeeds.
    if (!sets.isEmpty()) {
        Sql sql(
            QStringLiteral("UPDATE cis_ukonu SET %1 WHERE id = :id").arg(sets.join(QStringLiteral(", "))));
        for (const auto& c : changed)
            sql.bind(c.first, c.second);
        sql.bind("id", original->id);
        if (!session.db.execute(sql))
            return std::nullopt;
    }
    return original->id;
}

// The slots are appended as services at 0 to 2, drugs at 3 to 8 and materials at 9 and 10.
// moveAlongSlots walks them in this order and takes the last two to be the materials, so the order
// must be kept.
TfUkon::TfUkon(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    const std::array<QLineEdit*, 3> services{ui.editU1, ui.EditU2, ui.EditU3};
    const std::array<TFnpNumericEdit*, 3> servicePrices{ui.EditUc1, ui.EditUc2, ui.EditUc3};
    const std::array<QToolButton*, 3> serviceRemoves{ui.DelUBtn1, ui.DelUBtn2, ui.DelUBtn3};
    for (int i = 0; i < 3; ++i)
        slots_.append(
            {SlotKind::Service, i, services[i], nullptr, servicePrices[i], serviceRemoves[i], nullptr});
    const std::array<QLineEdit*, 6> drugs{ui.editL1, ui.editL2, ui.editL3, ui.EditL4, ui.EditL5, ui.EditL6};
    const std::array<TFnpNumericEdit*, 6> drugCounts{ui.pocet1, ui.pocet2, ui.pocet3,
                                                     ui.pocet4, ui.pocet5, ui.pocet6};
    const std::array<TFnpNumericEdit*, 6> drugPrices{ui.EditLc1, ui.EditLc2, ui.EditLc3,
                                                     ui.EditLc4, ui.EditLc5, ui.EditLc6};
    const std::array<QToolButton*, 6> drugRemoves{ui.DelBtn1, ui.DelBtn2, ui.DelBtn3,
                                                  ui.DelBtn4, ui.DelBtn5, ui.DelBtn6};
    const std::array<QCheckBox*, 6> drugTicks{ui.IsPzt1, ui.IsPzt2, ui.IsPzt3,
                                              ui.IsPzt4, ui.IsPzt5, ui.IsPzt6};
    for (int i = 0; i < 6; ++i)
        slots_.append(
            {SlotKind::Drug, i, drugs[i], drugCounts[i], drugPrices[i], drugRemoves[i], drugTicks[i]});
    slots_.append({SlotKind::Material, 0, ui.EditP1, ui.pocetp1, ui.EditPc1, ui.DelBtnP1, nullptr});
    slots_.append({SlotKind::Material, 1, ui.EditP2, ui.pocetp2, ui.EditPc2, ui.DelBtnP2, nullptr});

    // The lambdas hold a position and look the slot up at each signal, so no reference into the
    // list is stored. Services have no quantity field and get no quantity handler, which
    // quantityLeft depends on.
    for (int i = 0; i < slots_.size(); ++i) {
        connect(slots_[i].remove, &QToolButton::clicked, this, [this, i] { removeSlot(slots_[i]); });
        if (slots_[i].quantity)
            connect(slots_[i].quantity, &QLineEdit::editingFinished, this,
                    [this, i] { quantityLeft(slots_[i]); });
    }
    // Leaving the first drug names an unnamed package after it.
    ui.editL1->installEventFilter(this);
    connect(ui.cmbTyp, &QComboBox::currentIndexChanged, this, &TfUkon::cmbTypChange);
    connect(ui.OKbtn, &QPushButton::clicked, this, &TfUkon::OKbtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, 33); });
    ui.Label8->installEventFilter(this);
    ui.Label9->installEventFilter(this);
}

TfUkon::~TfUkon() = default;

// A kind and index that match no slot give the first service slot, so callers have to pass a pair
// that exists.
TfUkon::Slot& TfUkon::slot(SlotKind kind, int index) {
    for (Slot& s : slots_)
        if (s.kind == kind && s.index == index)
            return s;
    return slots_.front();
}

void TfUkon::FormShow() {
    // Left in place, an old SavedId would be reported after a cancel, and an old original_ would
    // turn the saving of a new package into an update.
    SavedId.reset();
    original_.reset();
    ProcedurePackage p;
    p.type = QStringLiteral("V");
    if (!IsNew) {
        // A package that cannot be read opens empty; saving it then stores a new package.
        original_ = LoadProcedurePackage(session_.db, PackageId);
        if (original_)
            p = *original_;
    }
    showPackage(p);
    if (IsNew)
        ui.cmbKatPozv->setCurrentIndex(0);
    ui.Edit1->setFocus();
}

void TfUkon::showPackage(const ProcedurePackage& p) {
    ui.Edit1->setText(p.name);
    const QString letters = QStringLiteral("VOS");
    // The letter's position is the entry of the type box: V is 0, O is 1, S is 2. An empty or
    // unknown type gives -1, which selects nothing.
    const int type = p.type.isEmpty() ? -1 : letters.indexOf(p.type.front());
    ui.cmbTyp->setCurrentIndex(type);
    ui.cmbKatPozv->setCurrentIndex(p.invitationCategory);
    ui.Edit2->setValue(p.protectionMonths);
    // Without a table name the drug slots get no query below and show a price of 0.
    const QString table = KnownStoreTable(session_.CurrentStoreTable);
    for (Slot& s : slots_) {
        s.unitPrice = 0;
        QString sql;
        switch (s.kind) {
            case SlotKind::Service:
                s.id = p.serviceIds[s.index];
                s.name->setText(p.serviceNames[s.index]);
                sql = QStringLiteral("SELECT cena FROM cis_vykonu WHERE id = :id");
                break;
            case SlotKind::Drug:
                s.id = p.drugIds[s.index];
                s.name->setText(p.drugNames[s.index]);
                s.quantity->setValue(p.drugQuantities[s.index]);
                s.asMaterial->setChecked(p.drugAsMaterial[s.index]);
                if (!table.isEmpty())
                    sql = QStringLiteral("SELECT prodej FROM %1 WHERE id = :id").arg(table);
                break;
            case SlotKind::Material:
                s.id = p.materialIds[s.index];
                s.name->setText(p.materialNames[s.index]);
                s.quantity->setValue(p.materialQuantities[s.index]);
                sql = QStringLiteral("SELECT cena FROM cis_pzt WHERE id = :id");
                break;
        }
        // The current prices, as a guide; a row that is gone prices its slot at 0.
        if (s.id > 0 && !sql.isEmpty()) {
            const auto row = session_.db.selectFirst(Sql(sql).bind("id", s.id));
            // Both layers of the result must be filled before the column is read; otherwise the
            // unit price stays at the 0 set above.
            if (row && *row)
                s.unitPrice = (*row)->value(0).toDouble();
        }
        // A service has no count, so its unit price is its line price. A drug with quantity 3 and
        // unit price 40 shows 120.
        s.price->setValue(s.quantity ? PackageLinePrice(s.quantity->value(), s.unitPrice) : s.unitPrice);
    }
    // Called directly because currentIndexChanged is not emitted when the type box already stood
    // at this entry.
    cmbTypChange();
    recomputeTotal();
}

// The category panel goes with V alone. The materials show for S and also when no type is
// selected, since -1 is neither 0 nor 1.
void TfUkon::cmbTypChange() {
    const int type = ui.cmbTyp->currentIndex();
    ui.PanelKatP->setVisible(type == 0);
    // Hiding the materials clears nothing: they stay in the package.
    ui.PZTpanel->setVisible(type != 0 && type != 1);
}

// Adds up the shown prices, so a slot's price has to be set before this is called.
void TfUkon::recomputeTotal() {
    double total = 0;
    for (const Slot& s : slots_)
        total += s.price->value();
    ui.celk->setValue(total);
}

// A pick starts over at quantity 1, which is why the unit price can go straight into the price
// field. The name is cut to 55 characters.
void TfUkon::fillSlot(Slot& s, int id, const QString& name, double unitPrice) {
    s.id = id;
    s.name->setText(name.left(55));
    s.unitPrice = unitPrice;
    if (s.quantity)
        s.quantity->setValue(1);
    s.price->setValue(unitPrice);
    recomputeTotal();
}

// The id of 0 marks the slot as empty for PackageForSave. Clearing the name matters too, because
// PackageSaveRefusal counts services by name.
void TfUkon::removeSlot(Slot& s) {
    s.id = 0;
    s.name->clear();
    s.unitPrice = 0;
    if (s.quantity)
        s.quantity->setValue(0);
    if (s.asMaterial)
        s.asMaterial->setChecked(false);
    s.price->setValue(0);
    recomputeTotal();
}

// Must not be called for a service slot, whose quantity pointer is null. Going from 0 to 2 at a
// unit price of 45 gives 90.
void TfUkon::quantityLeft(Slot& s) {
    s.price->setValue(PackageLinePrice(s.quantity->value(), s.unitPrice));
    recomputeTotal();
}

// Matches the name fields alone: with the focus in a quantity or price field there is no focused
// slot and a pick does nothing.
TfUkon::Slot* TfUkon::focusedSlot() {
    QWidget* focus = focusWidget();
    for (Slot& s : slots_)
        if (s.name == focus)
            return &s;
    return nullptr;
}

void TfUkon::pickFromStock() {
    Slot* s = focusedSlot();
    if (!s || s->kind != SlotKind::Drug)
        return;
    // The slot pointer stays good during the pick, as slots_ is not resized after the constructor.
    // Without a card the slot stays as it was.
    if (const auto card = PickFromStockRegister(Host, session_, this, stock::StockPickRequest{}))
        fillSlot(*s, card->id, card->name, card->salePrice);
}

void TfUkon::pickFromPriceList() {
    Slot* s = focusedSlot();
    if (!s || s->kind == SlotKind::Drug)
        return;
    const auto kind = s->kind == SlotKind::Service ? PriceListKind::Services : PriceListKind::Materials;
    if (const auto row = karmo::PickFromPriceList(session_, Host, kind, nullptr, true))
        fillSlot(*s, row->id, row->name, row->price);
}

void TfUkon::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::AltModifier && event->key() == Qt::Key_S) {
        pickFromStock();
        return;
    }
    if (event->modifiers() == Qt::AltModifier && event->key() == Qt::Key_C) {
        pickFromPriceList();
        return;
    }
    // Stops here after the save, so the base dialog does not also act on the key, for instance by
    // pressing a default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OKbtnClick();
        return;
    }
    if ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
        event->modifiers() == Qt::NoModifier && moveAlongSlots(event->key() == Qt::Key_Down))
        return;
    UiFormDialog::keyPressEvent(event);
}

bool TfUkon::moveAlongSlots(bool down) {
    // The order: name, type, services, drugs, materials; the type box keeps its own arrows.
    QList<QWidget*> order{ui.Edit1, ui.cmbTyp};
    for (const Slot& s : slots_)
        order.append(s.name);
    // The name is at 0, the type box at 1, the services at 2 to 4, the drugs at 5 to 10 and the
    // materials at 11 and 12.
    const int at = order.indexOf(focusWidget());
    if (at < 0 || at == 1)
        return false;
    int next = down ? at + 1 : at - 1;
    // At either end the key is used up without moving the focus.
    if (next < 0 || next >= order.size())
        return true;
    // Below the last drug only while the materials are shown.
    if (down && ui.PZTpanel->isHidden() && next >= order.size() - 2)
        return true;
    order[next]->setFocus();
    return true;
}

bool TfUkon::eventFilter(QObject* object, QEvent* event) {
    if (object == ui.editL1 && event->type() == QEvent::FocusOut && ui.Edit1->text().trimmed().isEmpty())
        ui.Edit1->setText(ui.editL1->text());
    if (event->type() == QEvent::MouseButtonRelease) {
        if (object == ui.Label8)
            pickFromStock();
        else if (object == ui.Label9)
            pickFromPriceList();
    }
    return UiFormDialog::eventFilter(object, event);
}

ProcedurePackage TfUkon::package() const {
    // Starting from the original keeps members that are not read from the form, such as id and
    // store.
    ProcedurePackage p = original_.value_or(ProcedurePackage());
    p.name = ui.Edit1->text();
    const int type = ui.cmbTyp->currentIndex();
    // Reverses showPackage: entry 2 becomes S. No selection is written as one blank, which
    // showPackage turns back into -1.
    p.type = type >= 0 && type < 3 ? QString(QStringLiteral("VOS").at(type)) : QStringLiteral(" ");
    p.invitationCategory = ui.cmbKatPozv->findText(ui.cmbKatPozv->currentText());
    p.protectionMonths = static_cast<int>(ui.Edit2->value());
    for (const Slot& s : slots_) {
        switch (s.kind) {
            case SlotKind::Service:
                p.serviceIds[s.index] = s.id;
                p.serviceNames[s.index] = s.name->text();
                break;
            case SlotKind::Drug:
                p.drugIds[s.index] = s.id;
                p.drugNames[s.index] = s.name->text();
                p.drugQuantities[s.index] = s.quantity->value();
                p.drugAsMaterial[s.index] = s.asMaterial->isChecked();
                break;
            case SlotKind::Material:
                p.materialIds[s.index] = s.id;
                p.materialNames[s.index] = s.name->text();
                p.materialQuantities[s.index] = s.quantity->value();
                break;
        }
    }
    return p;
}

bool TfUkon::OKbtnClick() {
    // Tidying comes first, so the check and the save see the same package and the name field shows
    // the name as it is stored.
    const ProcedurePackage p = PackageForSave(package());
    ui.Edit1->setText(p.name);
    const QString refusal = PackageSaveRefusal(p);
    if (!refusal.isEmpty()) {
        session_.ui.message(Severity::Information, refusal);
        if (p.name.isEmpty())
            ui.Edit1->setFocus();
        else
            ui.editU1->setFocus();
        return false;
    }
    const auto id = SaveProcedurePackage(session_, p, original_, session_.CurrentStoreTable);
    // A failed save leaves the dialog open with its entries and original_ unchanged, so saving can
    // be tried again.
    if (!id)
        return false;
    SavedId = *id;
    accept();
    return true;
}

std::optional<int> RunPackageEditor(Session& session, QWidget* parent, int id, WindowHost* host) {
    if (id > 0) {
        // The drug slots point into the package's own store.
        const auto package = LoadProcedurePackage(session.db, id);
        // This has to precede FormShow, because showPackage prices the drugs from
        // CurrentStoreTable and OKbtnClick saves that table as the package's store. The session's
        // store is not set back afterwards.
        if (package)
            SetCurrentStore(session, package->store);
    }
    TfUkon editor(session, parent);
    editor.IsNew = id <= 0;
    editor.PackageId = editor.IsNew ? 0 : id;
    editor.Host = host;
    editor.FormShow();
    session.ui.runModal(editor);
    // Empty after a cancel, so the result of runModal is not needed.
    return editor.SavedId;
}

}  // namespace karmo
