/*
 * Lets the user fill in, check and save one stock card, and write off or transfer its stock.
 * RunStockCardEditor sets the mode and the card, then FormShow loads the lists and puts the card
 * into the fields; fields() gathers them again for saving, write-off and transfer. `shown_` keeps
 * the card as last known, so that saving can tell what was changed. Leaving a price field runs the
 * matching CardPrices rule and writes the linked prices back. `SavedId` is the result, and a
 * write-off or a transfer sets it while the window stays open.
 */
#include "stock/cards/stock_card_editor_dialog.h"

#include <array>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/plugin/commands.h"
#include "core/routines/drug_groups.h"
#include "core/routines/routines.h"
#include "items/windows.h"
#include "stock/cards/stock_class_list.h"
#include "stock/cards/stock_classes.h"

namespace karmo {

namespace {

// The drug kinds of the combo box and the codes stored for them.
constexpr std::array<std::pair<const char*, const char*>, 5> kDrugKinds{{
    {"HVLP", "1"},
    {"IVLP", "2"},
    {"SZM", "3"},
    {"VETERINARIA", "6"},
    {QT_TRANSLATE_NOOP("karmo::TfSklKarta", "neregistrovaný"), "9"},
}};

// Finds the combo box entry of a stored code: "6" gives 3, as entries count from 0. A code not in
// the table gives -1, which leaves the box with nothing chosen.
int drugKindIndex(const QString& code) {
    for (int i = 0; i < int(kDrugKinds.size()); ++i) {
        if (code == QLatin1String(kDrugKinds[i].second))
            return i;
    }
    return -1;
}

}  // namespace

TfSklKarta::TfSklKarta(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    for (const auto& [name, code] : kDrugKinds)
        ui.ComboBox1->addItem(tr(name));
    ui.ComboBox3->addItems(DrugGroupNames());
    setEscapeKey(EscapeKey::Close);
    setEnterKey(EnterKey::DefaultButton);

    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfSklKarta::UlozitClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.OdpisBtn, &QPushButton::clicked, this, &TfSklKarta::OdpisClick);
    connect(ui.ExtPrevodBtn, &QPushButton::clicked, this, &TfSklKarta::ExtPrevodClick);
    connect(ui.KategBtn, &QPushButton::clicked, this, &TfSklKarta::KategBtnClick);
    connect(ui.DelitBtn, &QPushButton::clicked, this, &TfSklKarta::DelitBtnClick);
    connect(ui.Edit8, &QLineEdit::editingFinished, this, &TfSklKarta::purchaseOrRebateLeft);
    connect(ui.Edit9, &QLineEdit::editingFinished, this, &TfSklKarta::purchaseOrRebateLeft);
    connect(ui.Edit11, &QLineEdit::editingFinished, this, &TfSklKarta::saleLeft);
    connect(ui.Edit18, &QLineEdit::editingFinished, this, &TfSklKarta::saleWithVatLeft);
    connect(ui.Edit10, &QLineEdit::editingFinished, this, &TfSklKarta::vatLeft);
    connect(ui.Edit1, &QLineEdit::editingFinished, this, &TfSklKarta::nameLeft);
    connect(ui.Edit3, &QLineEdit::editingFinished, this, [this] {
        const QString text = ui.Edit3->text().trimmed();
        // setText clears the modified flag, so a date filled in by the program isn't checked, only
        // one the user typed. An empty date is allowed; a refused one takes the focus back.
        if (!text.isEmpty() && ui.Edit3->isModified() && !ValidateDateText(session_.ui, text))
            ui.Edit3->setFocus();
    });
    connect(ui.CisLekuBtn, &QPushButton::clicked, this, &TfSklKarta::CisLekuBtnClick);
    loadClasses();
}

// Rebuilds the box and classIds_ together, because an entry's position is the index of its id.
// Entry 0 is "nezařazeno" with id 0, so the first class read stands at position 1.
void TfSklKarta::loadClasses() {
    ui.KategCmb->clear();
    classIds_.clear();
    ui.KategCmb->addItem(tr("nezařazeno"));
    classIds_.append(0);
    for (const StockClass& c : LoadStockClasses(session_)) {
        ui.KategCmb->addItem(c.name);
        classIds_.append(c.id);
    }
}

// Keeps supplierIds_ in step with the box. There is no entry for "none" here, so with an empty
// list fields() gives the supplier -1 and the card can't be saved.
void TfSklKarta::loadSuppliers() {
    ui.ComboBox2->clear();
    supplierIds_.clear();
    for (const StockSupplier& supplier : LoadStockSuppliers(session_.db)) {
        ui.ComboBox2->addItem(supplier.name);
        supplierIds_.append(supplier.id);
    }
}

void TfSklKarta::FormShow() {
    SavedId.reset();
    const bool fromNew = EditMode == QLatin1String("novy");
    ui.OdpisBtn->setEnabled(!fromNew);
    ui.ExtPrevodBtn->setEnabled(!fromNew);
    // The suppliers must be loaded before setFields, which finds the card's supplier by its place
    // in supplierIds_.
    loadSuppliers();

    cardId_ = fromNew ? 0 : CardId;
    if (!fromNew) {
        const auto card = LoadStockCard(session_, session_.CurrentStoreTable, cardId_);
        if (card) {
            shown_ = *card;
            setFields(*card);
        }
        ui.CisLekuBtn->setVisible(false);
        ui.lkarta->setText(QString::number(cardId_));
        // A copy is loaded like an edited card and then turned into a new one: with "novy" the
        // save inserts, while cardId_ keeps the source card, on which the write-off and the
        // transfer still act.
        if (EditMode == QLatin1String("copy")) {
            EditMode = QStringLiteral("novy");
            ui.lkarta->clear();
        }
    } else {
        StockCardFields card;
        card.rebate = session_.Settings.DrugRebate;
        card.vat = session_.Settings.VatRateDrugs;
        card.drugKind = QStringLiteral("1");
        card.supplier = supplierIds_.value(0, -1);
        card.expiry = QDate();
        setFields(card);
        shown_ = card;
        ui.lkarta->clear();
        ui.CisLekuBtn->setVisible(true);
    }
    ui.CisLekuBtn->setEnabled(Context && Context->windows.has(items::DrugCodeList));
    // Without VAT registration the rate is 0 and locked, whatever the card holds; fields() gives
    // the same 0 when the card is saved.
    if (!session_.CurrentUser.PracticeVatPayer)
        ui.Edit10->setValue(0);
    ui.Edit10->setEnabled(session_.CurrentUser.PracticeVatPayer);
    ui.Edit1->setFocus();
}

void TfSklKarta::setFields(const StockCardFields& c) {
    ui.Edit1->setText(c.name);
    ui.Edit2->setText(c.package);
    // A group outside the list falls back to the first entry, while an unknown supplier or class
    // gives index -1 and shows as not chosen.
    ui.ComboBox3->setCurrentIndex(c.group >= 0 && c.group < ui.ComboBox3->count() ? c.group : 0);
    ui.ComboBox1->setCurrentIndex(drugKindIndex(c.drugKind));
    ui.ComboBox2->setCurrentIndex(supplierIds_.indexOf(c.supplier));
    ui.Edit3->setText(c.expiry.isValid() ? c.expiry.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    ui.Edit4->setText(c.ean);
    ui.Edit14->setText(c.supplierCode);
    ui.Edit15->setText(c.batch);
    ui.Edit19->setText(c.dosage);
    ui.ChkNavyk->setChecked(c.habitForming);
    ui.KategCmb->setCurrentIndex(classIds_.indexOf(c.classId));
    ui.ChkMinusOdpis->setChecked(c.mayGoNegative);
    ui.Edit7->setValue(c.level);
    ui.Edit8->setValue(c.price);
    ui.Edit9->setValue(c.rebate);
    ui.Edit11->setValue(c.salePrice);
    ui.fixovat->setChecked(c.fixedPrice);
    ui.Edit10->setValue(c.vat);
    // The price with VAT isn't a field of the card and is worked out for display: 200 at 21 %
    // shows 242.
    ui.Edit18->setValue(RoundToDecimals(2, c.salePrice * (1 + c.vat / 100)));
    ui.Edit12->setValue(c.minStock);
    ui.Edit13->setValue(c.withdrawal);
    ui.Edit17->setValue(c.packagesToOrder);
    ui.Edit16->setValue(c.unitsPerPackage);
}

StockCardFields TfSklKarta::fields() const {
    StockCardFields c;
    c.name = ui.Edit1->text();
    c.package = ui.Edit2->text();
    c.group = qMax(0, ui.ComboBox3->currentIndex());
    const int kind = ui.ComboBox1->currentIndex();
    c.drugKind = kind >= 0 ? QString::fromLatin1(kDrugKinds[kind].second) : QStringLiteral("?");
    // With no supplier chosen the id is -1, which CheckStockCard refuses.
    c.supplier = supplierIds_.value(ui.ComboBox2->currentIndex(), -1);
    c.expiry = DateFromText(ui.Edit3->text());
    c.ean = ui.Edit4->text();
    c.supplierCode = ui.Edit14->text();
    c.batch = ui.Edit15->text();
    c.dosage = ui.Edit19->text();
    c.habitForming = ui.ChkNavyk->isChecked();
    // A card whose class is gone from the list opens with none chosen and keeps it until one is.
    const int classIndex = ui.KategCmb->currentIndex();
    c.classId = classIndex >= 0 ? classIds_.value(classIndex, 0) : shown_.classId;
    c.mayGoNegative = ui.ChkMinusOdpis->isChecked();
    c.level = ui.Edit7->value();
    c.price = ui.Edit8->value();
    c.rebate = ui.Edit9->value();
    c.salePrice = ui.Edit11->value();
    c.fixedPrice = ui.fixovat->isChecked();
    c.vat = session_.CurrentUser.PracticeVatPayer ? ui.Edit10->value() : 0;
    c.minStock = ui.Edit12->value();
    c.withdrawal = ui.Edit13->value();
    c.packagesToOrder = int(ui.Edit17->value());
    c.unitsPerPackage = int(ui.Edit16->value());
    return c;
}

// Checks the fields, saves them and closes the window. Each failure on the way returns early and
// leaves the window open with what was typed.
void TfSklKarta::UlozitClick() {
    const StockCardFields card = fields();
    const StockCardProblem problem = CheckStockCard(session_, card);
    if (problem != StockCardProblem::None) {
        session_.ui.message(Severity::Warning, StockCardProblemText(problem));
        switch (problem) {
            case StockCardProblem::NoName:
                ui.Edit1->setFocus();
                break;
            case StockCardProblem::NoSupplier:
                ui.ComboBox2->setFocus();
                break;
            case StockCardProblem::NegativeLevel:
                ui.Edit7->setFocus();
                break;
            // Of the problems CheckStockCard reports, only the units per package are left for this
            // branch, so the focus goes to their field.
            default:
                ui.Edit16->setFocus();
                break;
        }
        return;
    }
    const bool isNew = EditMode == QLatin1String("novy");
    // Id 0 asks for an insert. For an edit, `shown_` goes along so that only the columns that
    // differ are written and only the typed difference in level is posted.
    const auto id = SaveStockCard(session_, session_.CurrentStoreTable, isNew ? 0 : cardId_, shown_, card);
    if (!id)
        return;
    // Asked only when an existing card changed its class. "No" skips the booked lines and still
    // closes the window as saved.
    if (!isNew && card.classId != shown_.classId &&
        session_.ui.ask(tr("Změnili jste kategorizaci skladové položky.") + QStringLiteral("\r\n") +
                            tr("Chcete změnu aplikovat na již zaúčtované položky?"),
                        {Answer::Yes, Answer::No}) == Answer::Yes &&
        !ApplyClassToBookedLines(session_, session_.CurrentStoreTable, *id, card.classId))
        return;
    SavedId = *id;
    accept();
}

// Books a write-off at once, without waiting for "save". The count, the limit and the reason are
// settled first, so cancelling at either question leaves the stock untouched.
void TfSklKarta::OdpisClick() {
    const double level = ui.Edit7->value();
    const double count = AskCountWithStock(session_, false, tr("Kolik odepsat?"), 2, level, 0, level);
    if (count <= 0)
        return;
    if (!MayTakeFromCard(session_, level, count, ui.ChkMinusOdpis->isChecked())) {
        session_.ui.message(Severity::Warning, tr("Nelze odepsat více jednotek, než je na skladové kartě."));
        return;
    }
    const auto choice = AskChoice(session_, tr("Důvod odpisu"), tr("Vyberte/zadejte důvod odpisu"),
                                  LoadWriteOffReasons(session_.db));
    if (!choice)
        return;
    const QString reason = choice->text;
    const auto newLevel =
        WriteOffStockCard(session_, session_.CurrentStoreTable, cardId_, fields(), count, reason);
    if (!newLevel)
        return;
    ui.Edit7->setValue(*newLevel);
    // The field and `shown_` must both take the new level. A write-off of 3 from 10 sets both to
    // 7, so a later save sees no typed change; with `shown_` left at 10 it would post another -3.
    shown_.level = *newLevel;
    session_.ui.message(Severity::Information,
                        tr("Bylo odepsáno ") + FloatToSqlText(count) + tr(" jednotek."));
    SavedId = cardId_;
}

void TfSklKarta::ExtPrevodClick() {
    const double level = ui.Edit7->value();
    const double quantity = AskCountWithStock(
        session_, false, tr("Kolik jednotek převést na kartu(+) / odepsat z karty(-)?"), 2, level, -level, 1);
    if (quantity == 0)
        return;
    // The sign gives the direction: 5 adds to the card, -5 takes from it. Only taking is limited,
    // and the sign is turned because MayTakeFromCard compares a positive quantity with the level.
    if (quantity < 0 && !MayTakeFromCard(session_, level, -quantity, ui.ChkMinusOdpis->isChecked())) {
        session_.ui.message(Severity::Warning, tr("Nelze odepsat více jednotek, než je na skladové kartě."));
        return;
    }
    const auto newLevel =
        TransferStockExternally(session_, session_.CurrentStoreTable, cardId_, fields(), quantity);
    if (!newLevel)
        return;
    ui.Edit7->setValue(*newLevel);
    shown_.level = *newLevel;
    session_.ui.message(Severity::Information, tr("Na kartu / z karty bylo převedeno ") +
                                                   FloatToSqlText(quantity) + tr(" jednotek."));
    SavedId = cardId_;
}

void TfSklKarta::KategBtnClick() {
    // The choice is remembered by name, since reloading the classes may shift the positions. A
    // class renamed or deleted in the list isn't found again and the box falls back to
    // "nezařazeno".
    const QString chosen = ui.KategCmb->currentIndex() > 0 ? ui.KategCmb->currentText() : QString();
    TfCisSklKlas classes(session_, this);
    classes.FormShow();
    session_.ui.runModal(classes);
    if (classes.ListChanged) {
        loadClasses();
        const int index = chosen.isEmpty() ? 0 : ui.KategCmb->findText(chosen);
        ui.KategCmb->setCurrentIndex(index >= 0 ? index : 0);
    }
    ui.KategCmb->setFocus();
}

CardPrices TfSklKarta::prices() const {
    CardPrices p;
    p.purchase = ui.Edit8->value();
    p.rebate = ui.Edit9->value();
    p.sale = ui.Edit11->value();
    p.vat = ui.Edit10->value();
    p.saleWithVat = ui.Edit18->value();
    p.fixed = ui.fixovat->isChecked();
    return p;
}

// The VAT rate and the fixed flag aren't written back, as no rule of CardPrices changes them.
void TfSklKarta::setPrices(const CardPrices& p) {
    ui.Edit8->setValue(p.purchase);
    ui.Edit9->setValue(p.rebate);
    ui.Edit11->setValue(p.sale);
    ui.Edit18->setValue(p.saleWithVat);
}

// Reads all the price fields, lets CardPrices work out the dependent ones and writes them back.
// The next three handlers go the same way, each with the rule for the field that was left.
void TfSklKarta::purchaseOrRebateLeft() {
    CardPrices p = prices();
    p.purchaseOrRebateChanged();
    setPrices(p);
}

void TfSklKarta::saleLeft() {
    CardPrices p = prices();
    p.saleChanged();
    setPrices(p);
}

void TfSklKarta::saleWithVatLeft() {
    CardPrices p = prices();
    p.saleWithVatChanged();
    setPrices(p);
}

void TfSklKarta::vatLeft() {
    CardPrices p = prices();
    p.vatChanged();
    setPrices(p);
}

// Turns a package price into a unit price by the units per package: 240 with 10 units becomes 24.
// The sale price then follows the rebate unless it is fixed.
void TfSklKarta::DelitBtnClick() {
    CardPrices p = prices();
    p.divideByUnits(int(ui.Edit16->value()), session_.CurrentUser.PracticeVatPayer);
    setPrices(p);
}

void TfSklKarta::CisLekuBtnClick() {
    if (!Context || !Context->windows.has(items::DrugCodeList))
        return;
    // Context points to a const object, so the drug code list is given a copy of its own to work
    // with.
    CommandContext context = *Context;
    if (const auto drug = Context->windows.open(items::DrugCodeList, context)) {
        ui.Edit1->setText(drug->name);
        // Package and expiry are cleared so that values entered for another item don't stay beside
        // the picked drug. A cancelled pick changes no field.
        ui.Edit2->clear();
        ui.Edit3->clear();
        ui.Edit4->setText(drug->ean);
        ui.ComboBox1->setCurrentIndex(drugKindIndex(drug->drugKind));
    }
    ui.Edit1->setFocus();
}

// Warns but doesn't stop the rename. Only an edited card is checked, since a new card or a copy
// has no id that a package could refer to yet. A failed lookup counts as "not used" and gives no
// warning.
void TfSklKarta::nameLeft() {
    if (EditMode != QLatin1String("oprava") || ui.Edit1->text().trimmed() == shown_.name)
        return;
    if (StockCardInPackages(session_, cardId_).value_or(false))
        session_.ui.message(Severity::Warning,
                            tr("Pozor! Změnili jste název položky.") + QStringLiteral("\r\n") +
                                tr("V předdefinovaných úkonech jsou na ni reference!") +
                                QStringLiteral("\r\n") + tr("Zkontrolujte definice předdefinovaných úkonů."));
}

std::optional<stock::StockCardSaved> RunStockCardEditor(Session& session, QWidget* parent,
                                                        const stock::StockCardRequest& request,
                                                        const CommandContext* context) {
    TfSklKarta editor(session, parent);
    editor.Context = context;
    switch (request.mode) {
        case stock::StockCardRequest::Mode::New:
            editor.EditMode = QStringLiteral("novy");
            break;
        case stock::StockCardRequest::Mode::Edit:
            editor.EditMode = QStringLiteral("oprava");
            break;
        case stock::StockCardRequest::Mode::Copy:
            editor.EditMode = QStringLiteral("copy");
            break;
    }
    editor.CardId = request.mode == stock::StockCardRequest::Mode::New ? 0 : request.cardId;
    editor.FormShow();
    session.ui.runModal(editor);
    // SavedId decides the result, not the way the window was closed: a write-off followed by
    // "Storno" still returns the card, so the caller learns that it changed.
    if (!editor.SavedId)
        return std::nullopt;
    return stock::StockCardSaved{*editor.SavedId};
}

}  // namespace karmo
