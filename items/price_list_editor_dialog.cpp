/*
 * Edits one price-list row, of services or materials, and keeps the price without VAT and the
 * price with VAT in step while either is typed. The caller sets IsNew and, for an existing row,
 * RowId and the values through setRow; FormShow must come after that, because it fills the price
 * with VAT from the other fields. OK tidies the texts, checks the name and saves, and SavedId then
 * carries the row's id back. The flag following_ is shared by every place that writes the prices,
 * so that one field's change does not set off the other's.
 */
#include "items/price_list_editor_dialog.h"

#include <QPalette>
#include <QPushButton>

#include "core/base/interaction.h"
#include "core/base/session.h"

namespace karmo {

namespace {

// Strips plain spaces at the start only; tabs and trailing spaces stay. A text of three spaces
// leaves first at 3, and mid(3) gives an empty text.
QString priceListTextWithoutLeadingBlanks(const QString& text) {
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == u' ')
        ++first;
    return text.mid(first);
}

}  // namespace

PriceListEditor::PriceListEditor(Session& session, PriceListKind kind, QWidget* parent)
    : UiFormDialog(parent), session_(session), traits_(PriceListTraitsOf(kind)) {
    setObjectName(kind == PriceListKind::Services ? QStringLiteral("fCis_vykon")
                                                  : QStringLiteral("fCis_PZT"));
    QPalette tip = ui.Edit1->palette();
    tip.setColor(QPalette::Base, QColor(0xff, 0xff, 0xe1));
    ui.Edit1->setPalette(tip);
    ui.Label2->setVisible(traits_.hasCode);
    ui.Edit2->setVisible(traits_.hasCode);
    connect(ui.OKbtn, &QPushButton::clicked, this, &PriceListEditor::OKbtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.Edit3, &QLineEdit::textChanged, this, &PriceListEditor::priceChanged);
    connect(ui.Edit7, &QLineEdit::textChanged, this, &PriceListEditor::priceWithVatChanged);
    setEnterKey(EnterKey::DefaultButton);
    setEscapeKey(EscapeKey::Close);
    retranslate();
}

void PriceListEditor::retranslate() {
    UiFormDialog::retranslate();
    const bool services = traits_.kind == PriceListKind::Services;
    setWindowTitle(services ? tr("Definice úkonu") : tr("Definice PZT a ostatních materiálů"));
}

// The flag is up because Edit3 is set before Edit4: a handler running in between would reckon with
// the previous rate. Edit7 is left alone here.
void PriceListEditor::setRow(const PriceListRow& row) {
    following_ = true;
    ui.Edit1->setText(row.name);
    ui.Edit2->setText(row.code);
    ui.Edit3->setValue(row.price);
    ui.Edit4->setValue(row.vat);
    ui.Edit5->setText(row.type);
    ui.Edit6->setText(row.note);
    following_ = false;
}

PriceListRow PriceListEditor::row() const {
    PriceListRow row;
    row.name = ui.Edit1->text();
    row.code = traits_.hasCode ? ui.Edit2->text() : QString();
    row.price = ui.Edit3->value();
    row.vat = ui.Edit4->value();
    row.type = ui.Edit5->text();
    row.note = ui.Edit6->text();
    return row;
}

void PriceListEditor::firstShow() {
    // A caller that prepared the editor itself is not overruled: FormShow ran already.
}

void PriceListEditor::FormShow() {
    SavedId.reset();
    const bool payer = session_.CurrentUser.PracticeVatPayer;
    for (QWidget* w :
         {static_cast<QWidget*>(ui.Label4), static_cast<QWidget*>(ui.Edit4), static_cast<QWidget*>(ui.LProc),
          static_cast<QWidget*>(ui.Label7), static_cast<QWidget*>(ui.Edit7)})
        w->setVisible(payer);
    // A new row overwrites all the fields, including leftovers of an earlier showing, and starts
    // with the practice's rate for its kind of list.
    if (IsNew) {
        PriceListRow fresh;
        fresh.vat = traits_.kind == PriceListKind::Services ? session_.Settings.VatRateServices
                                                            : session_.Settings.VatRateMaterials;
        setRow(fresh);
    }
    following_ = true;
    if (payer)
        ui.Edit7->setValue(PriceWithVat(ui.Edit3->value(), ui.Edit4->value()));
    following_ = false;
    ui.Edit1->setFocus();
}

void PriceListEditor::priceChanged() {
    // isVisibleTo asks whether the field would show along with the dialog, so it also works before
    // the dialog is on screen. For a practice that pays no VAT the field is hidden and nothing is
    // reckoned.
    if (following_ || !ui.Edit7->isVisibleTo(this))
        return;
    following_ = true;
    ui.Edit7->setValue(PriceWithVat(ui.Edit3->value(), ui.Edit4->value()));
    following_ = false;
}

void PriceListEditor::priceWithVatChanged() {
    if (following_)
        return;
    following_ = true;
    ui.Edit3->setValue(PriceWithoutVat(ui.Edit7->value(), ui.Edit4->value()));
    following_ = false;
}

void PriceListEditor::OKbtnClick() {
    // Done before the name check, so a name made of spaces is refused like an empty one.
    for (QLineEdit* edit : {ui.Edit1, ui.Edit2, ui.Edit5, ui.Edit6})
        edit->setText(priceListTextWithoutLeadingBlanks(edit->text()));
    if (ui.Edit1->text().isEmpty()) {
        session_.ui.message(Severity::Warning, traits_.kind == PriceListKind::Services
                                                   ? tr("Zadejte název úkonu!")
                                                   : tr("Zadejte název položky!"));
        ui.Edit1->setFocus();
        return;
    }
    // An empty id stands for a new row. If saving yields no id, the dialog stays open with the
    // typed values and SavedId stays empty.
    const auto id =
        SavePriceListRow(session_, traits_.kind, row(), IsNew ? std::nullopt : std::optional<int>(RowId));
    if (!id)
        return;
    SavedId = *id;
    accept();
}

}  // namespace karmo
