/*
 * Runs the package dialog on top of SlotEditorBase, which supplies slotKey, labelEvent and
 * slotsTotal. The constructor ties the form's fields to slots, and FormShow fills them from the
 * stored package, with current prices read through ReadSlotItem. Key presses are offered to
 * slotKey before the arrow handling, and fillPicked brings a picked item into its slot. OKbtnClick
 * gathers the form, has it tidied and checked, and saves it against original_, which decides
 * between a new row and an update.
 */
#include "items/procedure_package_editor_dialog.h"

#include <QCheckBox>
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
#include "items/procedure_package_list.h"

namespace karmo {

// Positions in slots_ matter: services come first, then drugs, and the two materials last, where
// moveAlongSlots expects them.
TfUkon::TfUkon(Session& session, QWidget* parent) : UiFormDialog(parent), SlotEditorBase(session, *this) {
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

    // Capturing the position instead of a reference keeps the handlers independent of where the
    // list stores its slots.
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

void TfUkon::FormShow() {
    // Both are cleared before loading, so a cancelled dialog returns no id and a new package is
    // not saved over an earlier one.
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
    // The type box follows the order of these letters, so O selects entry 1; a letter not among
    // them gives -1 and no selection.
    const int type = p.type.isEmpty() ? -1 : letters.indexOf(p.type.front());
    ui.cmbTyp->setCurrentIndex(type);
    ui.cmbKatPozv->setCurrentIndex(p.invitationCategory);
    ui.Edit2->setValue(p.protectionMonths);
    const QString table = KnownStoreTable(session_.CurrentStoreTable);
    for (Slot& s : slots_) {
        s.unitPrice = 0;
        // Stays unset for a drug when there is no store table; the price lookup is then skipped
        // and the slot shows 0.
        std::optional<SlotSource> source;
        switch (s.kind) {
            case SlotKind::Service:
                s.id = p.serviceIds[s.index];
                s.name->setText(p.serviceNames[s.index]);
                source = SlotSource::Services;
                break;
            case SlotKind::Drug:
                s.id = p.drugIds[s.index];
                s.name->setText(p.drugNames[s.index]);
                s.quantity->setValue(p.drugQuantities[s.index]);
                s.asMaterial->setChecked(p.drugAsMaterial[s.index]);
                if (!table.isEmpty())
                    source = SlotSource::StoreCards;
                break;
            case SlotKind::Material:
                s.id = p.materialIds[s.index];
                s.name->setText(p.materialNames[s.index]);
                s.quantity->setValue(p.materialQuantities[s.index]);
                source = SlotSource::Materials;
                break;
        }
        // The current prices, as a guide; a row that is gone prices its slot at 0.
        if (s.id > 0 && source) {
            if (const auto item = ReadSlotItem(session_.db, *source, s.id, table))
                s.unitPrice = item->price;
        }
        // With quantity 2 and unit price 35 a drug or material shows 70, while a service shows its
        // unit price as it is.
        s.price->setValue(s.quantity ? PackageLinePrice(s.quantity->value(), s.unitPrice) : s.unitPrice);
    }
    // Setting the type box to the entry it already has emits no signal, so the panels are brought
    // in line here.
    cmbTypChange();
    recomputeTotal();
}

void TfUkon::cmbTypChange() {
    // Entry 0 shows the category panel and hides the materials, entry 1 hides both, and entry 2 or
    // no selection shows the materials.
    const int type = ui.cmbTyp->currentIndex();
    ui.PanelKatP->setVisible(type == 0);
    // Hiding the materials clears nothing: they stay in the package.
    ui.PZTpanel->setVisible(type != 0 && type != 1);
}

void TfUkon::recomputeTotal() {
    // The shown prices have to be up to date first, so the slot methods call this as their last
    // step.
    ui.celk->setValue(slotsTotal());
}

// Quantity 1 makes the line price equal to the unit price. An earlier quantity in the slot is not
// carried over.
void TfUkon::fillSlot(Slot& s, int id, const QString& name, double unitPrice) {
    s.id = id;
    s.name->setText(name.left(55));
    s.unitPrice = unitPrice;
    if (s.quantity)
        s.quantity->setValue(1);
    s.price->setValue(unitPrice);
    recomputeTotal();
}

// Resets the id along with the visible fields; a leftover id would keep the slot in the saved
// package.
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

// Needs a slot with a quantity field, so it is connected for drugs and materials only.
void TfUkon::quantityLeft(Slot& s) {
    s.price->setValue(PackageLinePrice(s.quantity->value(), s.unitPrice));
    recomputeTotal();
}

// Goes through fillSlot, so a picked item gets quantity 1, a name of at most 55 characters and a
// renewed total.
void TfUkon::fillPicked(Slot& slot, const SlotItem& item) {
    fillSlot(slot, item.id, item.name, item.price);
}

void TfUkon::keyPressEvent(QKeyEvent* event) {
    // A key that slotKey reports as handled goes no further; the arrows and the base class get the
    // rest.
    if (slotKey(event))
        return;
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
    // The two leading entries shift the slots by 2: the first service is at 2, the last drug at 10
    // and the first material at 11.
    const int at = order.indexOf(focusWidget());
    if (at < 0 || at == 1)
        return false;
    int next = down ? at + 1 : at - 1;
    // Returning true at the ends uses up the key, so the focus stays where it is.
    if (next < 0 || next >= order.size())
        return true;
    // Below the last drug only while the materials are shown.
    if (down && ui.PZTpanel->isHidden() && next >= order.size() - 2)
        return true;
    order[next]->setFocus();
    return true;
}

bool TfUkon::eventFilter(QObject* object, QEvent* event) {
    // A name of blanks alone counts as missing, while one already entered is kept.
    if (object == ui.editL1 && event->type() == QEvent::FocusOut && ui.Edit1->text().trimmed().isEmpty())
        ui.Edit1->setText(ui.editL1->text());
    labelEvent(object, event, ui.Label8, ui.Label9);
    return UiFormDialog::eventFilter(object, event);
}

ProcedurePackage TfUkon::package() const {
    // An update needs the id and store that were read; they have no field here and come along with
    // the original.
    ProcedurePackage p = original_.value_or(ProcedurePackage());
    p.name = ui.Edit1->text();
    const int type = ui.cmbTyp->currentIndex();
    // No selection is stored as a single blank, which is not among the three letters and so opens
    // again with nothing selected.
    p.type = type >= 0 && type < 3 ? QString(QStringLiteral("VOS").at(type)) : QStringLiteral(" ");
    // Gives the position of the shown text in the list, or -1 when it matches no entry.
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
    // The check must see the tidied package: a drug name without an id is cleared first and so
    // does not count as content.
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
    // On failure the dialog stays open and SavedId stays empty.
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
        // FormShow and the later save both read the session's current store, so it is switched
        // before the editor is filled. A package that cannot be read leaves the store as it was.
        if (package)
            SetCurrentStore(session, package->store);
    }
    TfUkon editor(session, parent);
    editor.IsNew = id <= 0;
    editor.PackageId = editor.IsNew ? 0 : id;
    editor.Host = host;
    editor.FormShow();
    session.ui.runModal(editor);
    // Filled only by a successful save, so a cancelled dialog gives no id.
    return editor.SavedId;
}

}  // namespace karmo
