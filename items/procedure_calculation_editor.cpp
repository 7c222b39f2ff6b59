/*
 * Runs the dialog in which a procedure calculation is created or changed. The constructor gathers
 * the widgets of thirty slots, ten for each kind, and loading, picking and removing all work on
 * those slots. A slot's id is what gets saved; its name and price are looked up for display.
 * OKbtnClick copies the slots into a ProcedureCalculation, saves it and leaves the id in SavedId.
 * IsNew, CalculationId and Host must be set before FormShow, and FormShow must run before the
 * dialog is shown, as RunCalculationEditor does.
 */
#include "items/procedure_calculation_editor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/grid/numeric_edit.h"
#include "core/routines/store_tables.h"
#include "items/booking_line.h"
#include "items/price_list_pick.h"
#include "stock/api.h"

namespace karmo {

TfUkonE::TfUkonE(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    for (int k = 0; k < 10; ++k) {
        const QString n = QString::number(k);
        const auto edit = [this](const QString& name) { return findChild<QLineEdit*>(name); };
        // findChild matches object names with regard to case, and the form mixes editU0 with
        // EditU1 and editL0 to editL2 with EditL3. A wrong letter would give a null pointer, which
        // FormShow then dereferences.
        const QString service = k == 0 ? QStringLiteral("editU0") : QStringLiteral("EditU") + n;
        const QString drug = k < 3 ? QStringLiteral("editL") + n : QStringLiteral("EditL") + n;
        slots_.append({SlotKind::Service, k, edit(service),
                       findChild<TFnpNumericEdit*>(QStringLiteral("EditUc") + n),
                       findChild<QToolButton*>(QStringLiteral("DelUBtn") + n)});
        slots_.append({SlotKind::Drug, k, edit(drug),
                       findChild<TFnpNumericEdit*>(QStringLiteral("EditLc") + n),
                       findChild<QToolButton*>(QStringLiteral("DelBtn") + n)});
        slots_.append({SlotKind::Material, k, edit(QStringLiteral("EditP") + n),
                       findChild<TFnpNumericEdit*>(QStringLiteral("EditPc") + n),
                       findChild<QToolButton*>(QStringLiteral("DelBtnP") + n)});
    }
    // The buttons are connected once the list is complete. Each handler keeps its position in
    // slots_, so the list must not be reordered or shortened afterwards.
    for (int i = 0; i < slots_.size(); ++i)
        connect(slots_[i].remove, &QToolButton::clicked, this, [this, i] { removeSlot(slots_[i]); });
    connect(ui.OKbtn, &QPushButton::clicked, this, &TfUkonE::OKbtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, 82); });
    // A label has no clicked signal, so its mouse events are caught in eventFilter.
    ui.Label8->installEventFilter(this);
    ui.Label9->installEventFilter(this);
}

TfUkonE::~TfUkonE() = default;

// Every kind has the indexes 0 to 9, so the fallback to the first slot is reached only with an
// index outside that range.
TfUkonE::Slot& TfUkonE::slot(SlotKind kind, int index) {
    for (Slot& s : slots_)
        if (s.kind == kind && s.index == index)
            return s;
    return slots_.front();
}

// Clears the result, the record and all slots before loading, so nothing from an earlier showing
// remains. A new calculation skips the read and passes through the slot loop with ids of 0.
void TfUkonE::FormShow() {
    SavedId.reset();
    calculation_ = {};
    ui.Edit1->clear();
    ui.Edit2->clear();
    for (Slot& s : slots_) {
        s.id = 0;
        s.fromPriceList = false;
        s.name->clear();
        s.name->setStyleSheet(QString());
        s.price->setValue(0);
    }
    if (!IsNew) {
        const auto row =
            session_.db.selectFirst(Sql("SELECT * FROM cis_ukony WHERE id = :id").bind("id", CalculationId));
        if (!row)
            return;
        if (!*row) {
            session_.ui.message(Severity::Information, tr("Záznam nenalezen"));
            return;
        }
        calculation_ = CalculationFromRecord(**row);
        ui.Edit1->setText(calculation_.name);
        ui.Edit2->setText(calculation_.description);
    }
    // Stock cards are looked up in the session's current store, not in calculation_.store;
    // RunCalculationEditor makes the two agree beforehand.
    const QString table = KnownStoreTable(session_.CurrentStoreTable);
    for (Slot& s : slots_) {
        bool fromStock = false;
        switch (s.kind) {
            case SlotKind::Service:
                s.id = calculation_.serviceIds[s.index];
                break;
            case SlotKind::Drug:
                s.id = calculation_.drugIds[s.index];
                fromStock = true;
                break;
            case SlotKind::Material:
                s.id = calculation_.materialIds[s.index];
                s.fromPriceList = calculation_.materialFromPriceList[s.index];
                fromStock = !s.fromPriceList;
                break;
        }
        // The id is already in the slot at this point, so a stock slot without a known table stays
        // blank but keeps its id for saving.
        if (s.id <= 0 || (fromStock && table.isEmpty()))
            continue;
        // A row that is gone leaves its slot blank at price 0, and its id is saved unchanged.
        const QString sql =
            fromStock ? QStringLiteral("SELECT nazev, prodej, stav FROM %1 WHERE id = :id").arg(table)
            : s.kind == SlotKind::Service
                ? QStringLiteral("SELECT nazev, cena, 1 FROM cis_vykonu WHERE id = :id")
                : QStringLiteral("SELECT nazev, cena, 1 FROM cis_pzt WHERE id = :id");
        // The columns are read by position: name, price, stock. The price lists have no stock and
        // select a constant 1 instead, so their items pass the stock test and are not shown in
        // red.
        const auto row = session_.db.selectFirst(Sql(sql).bind("id", s.id));
        if (row && *row) {
            const int id = s.id;
            fillSlot(s, id, (*row)->value(0).toString(), (*row)->value(1).toDouble(), s.fromPriceList,
                     (*row)->value(2).toDouble() > 0);
        }
    }
    // Needed even though fillSlot also adds up: when no slot is filled, this is the call that sets
    // the total.
    recomputeTotal();
    ui.Edit1->setFocus();
}

// Shared by loading and picking. Only a material keeps the price list flag; a service picked from
// its price list passes true, but false is stored. A red name marks a card without stock, which
// may still be chosen.
void TfUkonE::fillSlot(Slot& s, int id, const QString& name, double price, bool fromPriceList, bool inStock) {
    s.id = id;
    s.fromPriceList = s.kind == SlotKind::Material && fromPriceList;
    s.name->setText(name);
    s.name->setStyleSheet(inStock ? QString() : QStringLiteral("color: red"));
    s.price->setValue(price);
    recomputeTotal();
}

// Setting the id to 0 is what empties the slot in the saved row; the rest clears the display.
void TfUkonE::removeSlot(Slot& s) {
    s.id = 0;
    s.fromPriceList = false;
    s.name->clear();
    s.name->setStyleSheet(QString());
    s.price->setValue(0);
    recomputeTotal();
}

// Adds the price shown in each slot once, since a calculation holds no quantities. The total is
// for display and is not saved.
void TfUkonE::recomputeTotal() {
    double total = 0;
    for (const Slot& s : slots_)
        total += s.price->value();
    ui.celk->setValue(total);
}

// focusWidget gives the dialog's child that last had the focus. The result is null when that is
// not a slot's name field, and the pick methods then do nothing.
TfUkonE::Slot* TfUkonE::focusedSlot() {
    QWidget* focus = focusWidget();
    for (Slot& s : slots_)
        if (s.name == focus)
            return &s;
    return nullptr;
}

// Serves drug and material slots, as services have no stock cards. Passing false for the price
// list flag turns a material that came from the price list into a stock card.
void TfUkonE::pickFromStock() {
    Slot* s = focusedSlot();
    if (!s || s->kind == SlotKind::Service)
        return;
    if (const auto card = PickFromStockRegister(Host, session_, this, stock::StockPickRequest{}))
        fillSlot(*s, card->id, card->name, card->salePrice, false, card->stock > 0);
}

// Serves service and material slots, each with its own list; drugs are taken from stock only. The
// item counts as in stock because price lists keep none.
void TfUkonE::pickFromPriceList() {
    Slot* s = focusedSlot();
    if (!s || s->kind == SlotKind::Drug)
        return;
    const auto kind = s->kind == SlotKind::Service ? PriceListKind::Services : PriceListKind::Materials;
    if (const auto row = karmo::PickFromPriceList(session_, Host, kind, nullptr, true))
        fillSlot(*s, row->id, row->name, row->price, true, true);
}

// The modifiers must be exactly Alt, so Ctrl+Alt+S is not taken as a pick. Handled keys return
// early and do not reach the base class; Enter saves like the OK button.
void TfUkonE::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::AltModifier && event->key() == Qt::Key_S) {
        pickFromStock();
        return;
    }
    if (event->modifiers() == Qt::AltModifier && event->key() == Qt::Key_C) {
        pickFromPriceList();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OKbtnClick();
        return;
    }
    UiFormDialog::keyPressEvent(event);
}

// The two labels do the same as Alt+S and Alt+C, acting on the slot that has the focus. The event
// still goes on to the base class.
bool TfUkonE::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (object == ui.Label8)
            pickFromStock();
        else if (object == ui.Label9)
            pickFromPriceList();
    }
    return UiFormDialog::eventFilter(object, event);
}

bool TfUkonE::OKbtnClick() {
    QString name = ui.Edit1->text();
    while (!name.isEmpty() && name.front().isSpace())
        name.remove(0, 1);
    // The trimmed name is written back, so the user sees the text that will be saved.
    ui.Edit1->setText(name);
    bool anyNamed = false;
    // The test goes by the shown names, so a slot whose row was not found counts as empty here
    // although its id is still kept.
    for (const Slot& s : slots_)
        anyNamed = anyNamed || !s.name->text().isEmpty();
    const QString refusal = CalculationSaveRefusal(name, anyNamed);
    if (!refusal.isEmpty()) {
        // After the message the focus goes to what is missing: the name field, or else the first
        // service slot.
        session_.ui.message(Severity::Information, refusal);
        (name.isEmpty() ? static_cast<QWidget*>(ui.Edit1) : ui.editU0)->setFocus();
        return false;
    }
    ProcedureCalculation c = calculation_;
    // An id of 0 makes SaveProcedureCalculation insert a row; any positive id rewrites the
    // existing one.
    c.id = IsNew ? 0 : CalculationId;
    c.name = name;
    c.description = ui.Edit2->text();
    for (const Slot& s : slots_) {
        switch (s.kind) {
            case SlotKind::Service:
                c.serviceIds[s.index] = s.id;
                break;
            case SlotKind::Drug:
                c.drugIds[s.index] = s.id;
                break;
            case SlotKind::Material:
                c.materialIds[s.index] = s.id;
                c.materialFromPriceList[s.index] = s.fromPriceList;
                break;
        }
    }
    const auto id = SaveProcedureCalculation(session_, c, session_.CurrentStoreTable);
    // A failed save leaves the dialog open with its contents, so the user can try again.
    if (!id)
        return false;
    // Set before accept, because RunCalculationEditor reads it once the dialog has closed. After a
    // cancel it is still empty from FormShow.
    SavedId = *id;
    accept();
    return true;
}

std::optional<int> RunCalculationEditor(Session& session, QWidget* parent, int id, WindowHost* host) {
    // The store is switched before the editor exists, because FormShow and the save both use the
    // current store. Nothing here switches it back, so it stays current after the dialog closes.
    // For a new calculation the current store is left as it is.
    if (id > 0) {
        // The drug and stock slots point into the calculation's own store.
        if (const auto c = LoadProcedureCalculation(session.db, id))
            SetCurrentStore(session, c->store);
    }
    TfUkonE editor(session, parent);
    editor.IsNew = id <= 0;
    editor.CalculationId = editor.IsNew ? 0 : id;
    editor.Host = host;
    editor.FormShow();
    session.ui.runModal(editor);
    return editor.SavedId;
}

}  // namespace karmo
