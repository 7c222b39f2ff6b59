/*
 * Binds thirty item slots to widgets of the form, loads a stored calculation into them with each
 * item's current name and price, and writes the slot ids back on save. RunCalculationEditor is the
 * way in: it makes the calculation's own store current, sets the editor's public fields, calls
 * FormShow and then runs the dialog. Loading and picking both go through fillSlot, so colour,
 * price and total stay in step. The slots hold the working state until OKbtnClick copies them over
 * the loaded calculation; SavedId carries the result back.
 */
#include "items/procedure_calculation_editor_dialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/grid/numeric_edit.h"
#include "core/routines/store_tables.h"
#include "items/booking_line.h"

namespace karmo {

// Collects the slot widgets by object name and connects the buttons. Each pass appends service k,
// drug k and material k, so a slot sits at 3 * k plus 0, 1 or 2: index 4 is drug 1.
TfUkonE::TfUkonE(Session& session, QWidget* parent) : UiFormDialog(parent), SlotEditorBase(session, *this) {
    for (int k = 0; k < 10; ++k) {
        const QString n = QString::number(k);
        const auto edit = [this](const QString& name) { return findChild<QLineEdit*>(name); };
        // findChild matches names case-sensitively, and the form spells service 0 and drugs 0 to 2
        // with a small "e". A name that differs in case gives a null pointer, which FormShow would
        // then use.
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
    // The handler keeps the index and looks the slot up at the click, so it does not depend on
    // where the list holds its elements.
    for (int i = 0; i < slots_.size(); ++i)
        connect(slots_[i].remove, &QToolButton::clicked, this, [this, i] { removeSlot(slots_[i]); });
    connect(ui.OKbtn, &QPushButton::clicked, this, &TfUkonE::OKbtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, 82); });
    ui.Label8->installEventFilter(this);
    ui.Label9->installEventFilter(this);
}

TfUkonE::~TfUkonE() = default;

// Clears the form and, unless IsNew is set, loads CalculationId. The caller sets those fields
// first, and the current store must already be the calculation's own, because card ids are looked
// up in that store's table.
void TfUkonE::FormShow() {
    // Without this a cancelled second showing would still report the id saved in the first.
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
        // Two levels of result: an empty outer one means the read failed, an empty inner one that
        // no such record exists. Only the second is reported here.
        const auto found = ReadProcedureCalculation(session_.db, CalculationId);
        if (!found)
            return;
        if (!*found) {
            session_.ui.message(Severity::Information, tr("Záznam nenalezen"));
            return;
        }
        calculation_ = **found;
        ui.Edit1->setText(calculation_.name);
        ui.Edit2->setText(calculation_.description);
    }
    const QString table = KnownStoreTable(session_.CurrentStoreTable);
    // The id is copied into the slot before the item is looked up, so a slot that cannot be shown
    // still holds its id for saving.
    for (Slot& s : slots_) {
        SlotSource source = SlotSource::Services;
        switch (s.kind) {
            case SlotKind::Service:
                s.id = calculation_.serviceIds[s.index];
                break;
            case SlotKind::Drug:
                s.id = calculation_.drugIds[s.index];
                source = SlotSource::StoreCards;
                break;
            case SlotKind::Material:
                s.id = calculation_.materialIds[s.index];
                s.fromPriceList = calculation_.materialFromPriceList[s.index];
                source = s.fromPriceList ? SlotSource::Materials : SlotSource::StoreCards;
                break;
        }
        // An id of 0 or less is an empty slot. Card slots also need a known store table; services
        // and price-list materials do not.
        if (s.id <= 0 || (source == SlotSource::StoreCards && table.isEmpty()))
            continue;
        // A row that is gone leaves its slot blank at price 0, and its id is saved unchanged.
        if (const auto item = ReadSlotItem(session_.db, source, s.id, table)) {
            const int id = s.id;
            fillSlot(s, id, item->name, item->price, s.fromPriceList, item->inStock);
        }
    }
    // fillSlot totals as it goes, but when no slot was filled this is the only call that brings
    // the total up to date.
    recomputeTotal();
    ui.Edit1->setFocus();
}

// Shared by FormShow and fillPicked. The price-list mark is kept for materials only, whatever is
// passed, and the style is set both ways so that red from an earlier item does not linger. The
// price must be set before the total is taken.
void TfUkonE::fillSlot(Slot& s, int id, const QString& name, double price, bool fromPriceList, bool inStock) {
    s.id = id;
    s.fromPriceList = s.kind == SlotKind::Material && fromPriceList;
    s.name->setText(name);
    s.name->setStyleSheet(inStock ? QString() : QStringLiteral("color: red"));
    s.price->setValue(price);
    recomputeTotal();
}

// Empties the slot in the form only; the stored calculation changes when OKbtnClick writes the id
// 0.
void TfUkonE::removeSlot(Slot& s) {
    s.id = 0;
    s.fromPriceList = false;
    s.name->clear();
    s.name->setStyleSheet(QString());
    s.price->setValue(0);
    recomputeTotal();
}

void TfUkonE::recomputeTotal() {
    ui.celk->setValue(slotsTotal());
}

void TfUkonE::fillPicked(Slot& slot, const SlotItem& item) {
    fillSlot(slot, item.id, item.name, item.price, item.fromPriceList, item.inStock);
}

// A key that slotKey takes stops here and does not reach the dialog's own key handling.
void TfUkonE::keyPressEvent(QKeyEvent* event) {
    if (slotKey(event))
        return;
    UiFormDialog::keyPressEvent(event);
}

bool TfUkonE::eventFilter(QObject* object, QEvent* event) {
    labelEvent(object, event, ui.Label8, ui.Label9);
    return UiFormDialog::eventFilter(object, event);
}

// Checks the input, saves and closes. Each refusal or failed save returns false and leaves the
// dialog open with SavedId unset.
bool TfUkonE::OKbtnClick() {
    QString name = ui.Edit1->text();
    // Only leading white space goes: "  Abc " becomes "Abc ", and a name of spaces alone becomes
    // empty. The isEmpty test guards front().
    while (!name.isEmpty() && name.front().isSpace())
        name.remove(0, 1);
    ui.Edit1->setText(name);
    bool anyNamed = false;
    // Judged by the text shown, not by the id: a slot left blank because its item is gone does not
    // count as named.
    for (const Slot& s : slots_)
        anyNamed = anyNamed || !s.name->text().isEmpty();
    const QString refusal = CalculationSaveRefusal(name, anyNamed);
    if (!refusal.isEmpty()) {
        session_.ui.message(Severity::Information, refusal);
        (name.isEmpty() ? static_cast<QWidget*>(ui.Edit1) : ui.editU0)->setFocus();
        return false;
    }
    // Starting from the loaded calculation keeps whatever values this form does not write itself.
    ProcedureCalculation c = calculation_;
    c.id = IsNew ? 0 : CalculationId;
    c.name = name;
    c.description = ui.Edit2->text();
    // Empty slots are written too, so a removed item's old id is overwritten with 0.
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
    if (!id)
        return false;
    SavedId = *id;
    accept();
    return true;
}

// The store is switched before FormShow, which reads the current store table, and this function
// does not switch it back afterwards. An id of 0 or less opens a new calculation in the store that
// is current.
std::optional<int> RunCalculationEditor(Session& session, QWidget* parent, int id, WindowHost* host) {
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
