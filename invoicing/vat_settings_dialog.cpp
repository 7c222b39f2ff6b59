/*
 * Shows the practice's rebate and VAT settings together with the history of its VAT regime.
 * FormShow must run before a save, because it fills the edits and keeps the same values in shown_,
 * against which OK lets SaveVatSettings find the changed columns. The history works apart from
 * that: adding, editing and deleting a row take effect in the database at once, whether or not the
 * window is later saved, and each successful change reads the list again.
 */
#include "invoicing/vat_settings_dialog.h"

#include <QCoreApplication>
#include <QItemSelectionModel>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/grid/rows_model.h"
#include "invoicing/vat_rate_dialog.h"

namespace karmo {

namespace {

constexpr int kVatSettingsHelp = 70;

// The titles are translated when the list is built. A free function has no tr() of the class, so
// the context is named by hand; QT_TRANSLATE_NOOP only marks the literals for the translation
// tools.
QList<GridColumn> agendaColumns() {
    const auto title = [](const char* text) { return QCoreApplication::translate("karmo::TfDPH", text); };
    return {
        {QStringLiteral("ROK"),
         title(QT_TRANSLATE_NOOP("karmo::TfDPH", "účetní rok")),
         80,
         Qt::AlignRight,
         {}},
        {QStringLiteral("OD"),
         title(QT_TRANSLATE_NOOP("karmo::TfDPH", "změna od měs.")),
         90,
         Qt::AlignRight,
         {}},
        {QStringLiteral("PLATCE"), title(QT_TRANSLATE_NOOP("karmo::TfDPH", "plátce DPH")), 80, Qt::AlignLeft,
         [](const QSqlRecord& r) {
             // Only the value 1 reads as a payer; a null converts to 0 and so shows as a
             // non-payer.
             return r.value("platce").toInt() == 1 ? QCoreApplication::translate("karmo::TfDPH", "plátce")
                                                   : QCoreApplication::translate("karmo::TfDPH", "neplátce");
         }},
        {QStringLiteral("DPH_H"),
         title(QT_TRANSLATE_NOOP("karmo::TfDPH", "základní saz.")),
         90,
         Qt::AlignRight,
         {}},
        {QStringLiteral("DPH_L"),
         title(QT_TRANSLATE_NOOP("karmo::TfDPH", "snížená saz.")),
         90,
         Qt::AlignRight,
         {}},
    };
}

}  // namespace

// The model is a child of the dialog, which deletes it through Qt's parent ownership.
TfDPH::TfDPH(Session& session, QWidget* parent)
    : UiFormDialog(parent), session_(session), agendas_(new RowsModel(agendaColumns(), this)) {
    ShowRows(ui.DBGrid1, agendas_);
    fillRateChoice();
    connect(ui.OKbutton, &QPushButton::clicked, this, &TfDPH::OKbuttonClick);
    connect(ui.Nbtn, &QPushButton::clicked, this, &TfDPH::NbtnClick);
    connect(ui.Obtn, &QPushButton::clicked, this, &TfDPH::ObtnClick);
    connect(ui.Zbtn, &QPushButton::clicked, this, &TfDPH::ZbtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfDPH::HelpBtnClick);
    // clicked, unlike toggled, is not emitted by setChecked, so filling the form in showValues
    // does not run SledujDPHClick and reset the rate's choice.
    connect(ui.SledujDPH, &QCheckBox::clicked, this, &TfDPH::SledujDPHClick);
    connect(ui.DBGrid1, &QTableView::doubleClicked, this, &TfDPH::ObtnClick);
    for (QLineEdit* edit : {static_cast<QLineEdit*>(ui.Edit5), static_cast<QLineEdit*>(ui.Edit6)})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { SazbaExit(edit); });
}

// The choice is read before clear(), which drops it to -1, and put back afterwards. On the first
// fill there is none yet, so the standard rate is selected. The order of the entries matters:
// index 1 must be the reduced rate for VatTrackingMode.
void TfDPH::fillRateChoice() {
    const int chosen = ui.ComboBox1->currentIndex();
    ui.ComboBox1->clear();
    ui.ComboBox1->addItem(tr("základní"));
    ui.ComboBox1->addItem(tr("snížená"));
    ui.ComboBox1->setCurrentIndex(chosen < 0 ? 0 : chosen);
}

// The entries of the rate choice are added in code, so they are filled again here to appear in the
// new language.
void TfDPH::retranslate() {
    UiFormDialog::retranslate();
    fillRateChoice();
}

// Defaults go in first, so values from an earlier showing do not linger, and are replaced once
// `config` has been read. shown_ and the edits are set together each time, since the save compares
// them.
void TfDPH::FormShow() {
    shown_ = VatSettingsValues{};
    showValues(shown_);
    readAgendas(0);
    if (const auto stored = ReadVatSettings(session_)) {
        shown_ = *stored;
        showValues(shown_);
    }
    const bool payer = session_.CurrentUser.PracticeVatPayer;
    for (QWidget* w : {static_cast<QWidget*>(ui.edit2), static_cast<QWidget*>(ui.edit3),
                       static_cast<QWidget*>(ui.edit4), static_cast<QWidget*>(ui.Edit5),
                       static_cast<QWidget*>(ui.Edit6), static_cast<QWidget*>(ui.SledujDPH)})
        w->setEnabled(payer);
    ui.Label11->setVisible(payer);
    ui.ComboBox1->setVisible(payer);
}

void TfDPH::showValues(const VatSettingsValues& v) {
    ui.edit1->setValue(v.rebate);
    ui.edit2->setValue(v.drugsRate);
    ui.edit3->setValue(v.servicesRate);
    ui.edit4->setValue(v.materialsRate);
    ui.Edit5->setValue(v.standardRate);
    ui.Edit6->setValue(v.reducedRate);
    // The inverse of VatTrackingMode: mode 0 clears the box, 1 checks it with the standard rate, 2
    // checks it with the reduced one.
    ui.SledujDPH->setChecked(v.trackingMode > 0);
    ui.ComboBox1->setCurrentIndex(v.trackingMode == 2 ? 1 : 0);
    ui.Edit7->setText(v.reducedText);
    ui.Edit8->setText(v.standardText);
    ui.Edit9->setValue(v.debtDays);
    ui.Edit10->setValue(v.euroRate);
}

// Builds the values from scratch, so a field added to VatSettingsValues must be read here as well
// as shown in showValues, or a save would compare its default with the stored value.
VatSettingsValues TfDPH::edited() const {
    VatSettingsValues v;
    v.rebate = ui.edit1->value();
    v.drugsRate = ui.edit2->value();
    v.servicesRate = ui.edit3->value();
    v.materialsRate = ui.edit4->value();
    v.standardRate = ui.Edit5->value();
    v.reducedRate = ui.Edit6->value();
    v.trackingMode = VatTrackingMode(ui.SledujDPH->isChecked(), ui.ComboBox1->currentIndex());
    v.reducedText = ui.Edit7->text();
    v.standardText = ui.Edit8->text();
    v.debtDays = int(ui.Edit9->value());
    v.euroRate = ui.Edit10->value();
    return v;
}

// An id of 0 skips the search and goes straight to `index`. After deleting row 2 of five, index 2
// is the row that followed; after deleting the last, index 4 is no longer below the count of 4, so
// row 0 is taken. A failed read leaves the list empty.
void TfDPH::readAgendas(int id, int index) {
    agendas_->setRows(ReadVatAgendaRows(session_).value_or(Rows{}));
    int row = -1;
    for (int n = 0; id != 0 && n < agendas_->rowCount(); ++n)
        if (agendas_->row(n).value("id").toInt() == id)
            row = n;
    if (row < 0)
        row = index < agendas_->rowCount() ? index : 0;
    selectRow(row);
}

void TfDPH::selectRow(int row) {
    // readAgendas passes row 0 even for an empty list, which ends here.
    if (row < 0 || row >= agendas_->rowCount())
        return;
    // Sets the current index along with the selection; selectedAgenda goes by the current index.
    ui.DBGrid1->selectionModel()->setCurrentIndex(
        agendas_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

std::optional<VatAgenda> TfDPH::selectedAgenda() const {
    const QModelIndex current = ui.DBGrid1->currentIndex();
    if (!current.isValid() || agendas_->rowCount() == 0)
        return std::nullopt;
    return VatAgendaOf(agendas_->row(current.row()));
}

void TfDPH::OKbuttonClick() {
    // A failure is reported and keeps the window open with the session as it was.
    if (SaveVatSettings(session_, shown_, edited()))
        accept();
}

// The new row's place depends on its year and month, so it is found again by the id it got when
// stored.
void TfDPH::NbtnClick() {
    if (const auto saved = TfSazbaDPH::run(session_, this, std::nullopt))
        readAgendas(saved->id);
    ui.DBGrid1->setFocus();
}

// Serves both the button and a double click. A changed month can move the row in the sorted list,
// hence the selection by id after the reload.
void TfDPH::ObtnClick() {
    const auto row = selectedAgenda();
    if (!row)
        return;
    if (const auto saved = TfSazbaDPH::run(session_, this, row))
        readAgendas(saved->id);
    ui.DBGrid1->setFocus();
}

void TfDPH::ZbtnClick() {
    const auto row = selectedAgenda();
    if (!row)
        return;
    if (session_.ui.ask(tr("Chcete záznam opravdu smazat?"), {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    // Taken before the delete, because the reload replaces the rows and with them the current
    // index.
    const int index = ui.DBGrid1->currentIndex().row();
    // The list then stands on the row that followed, or on its first row.
    if (DeleteVatAgenda(session_, row->id))
        readAgendas(0, index);
}

// Switching the monitoring off also resets the choice, so switching it on again starts from the
// standard rate.
void TfDPH::SledujDPHClick() {
    const bool on = ui.SledujDPH->isChecked();
    ui.Label11->setVisible(on);
    ui.ComboBox1->setVisible(on);
    if (!on)
        ui.ComboBox1->setCurrentIndex(0);
}

// The focus goes back to whichever of the two rates was left, so either one can be corrected.
void TfDPH::SazbaExit(QWidget* left) {
    if (WarnOfEqualRates(session_, ui.Edit5->value(), ui.Edit6->value()))
        left->setFocus();
}

void TfDPH::HelpBtnClick() {
    ShowHelp(session_, kVatSettingsHelp);
    ui.DBGrid1->setFocus();
}

}  // namespace karmo
