#include "items/drug_form.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QTimer>
#include <memory>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/count_price_vat_dialog.h"
#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"
#include "core/routines/vat_rates.h"
#include "core/users/rights_check.h"
#include "items/booking_line_grid.h"
#include "items/drug_code_list.h"
#include "items/procedure_calculation_fill.h"

namespace karmo {

namespace {

constexpr int kDrugDiscountRight = 0x4000;  // "bonifikace a slevy klientů"
constexpr int kDrugWriteOffRight = 0x8000;  // "změna odpisu ze skladu"
constexpr int kDrugFormHelp = 56;

// Alt alone held with the key.
bool drugFormAltKey(const QKeyEvent& event, int key) {
    const auto modifiers = event.modifiers() & (Qt::AltModifier | Qt::ShiftModifier | Qt::ControlModifier);
    return event.key() == key && modifiers == Qt::AltModifier;
}

}  // namespace

TfLeky::TfLeky(Session& session, QWidget* parent)
    : UiFormDialog(parent), session_(session), pocet1_(new TfPocet1(session, this)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // A fixed window: it takes the size of its rows.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    for (int n = 1; n <= DrugRows::kCount; ++n) {
        const QString s = QString::number(n);
        RowWidgets w{findChild<QLineEdit*>("nazev" + s),      findChild<QLineEdit*>("sarze" + s),
                     findChild<QLineEdit*>("davka" + s),      findChild<TFnpNumericEdit*>("pocet" + s),
                     findChild<TFnpNumericEdit*>("cena" + s), findChild<TFnpNumericEdit*>("celkem" + s),
                     findChild<TFnpNumericEdit*>("dph" + s),  findChild<QLineEdit*>("kus" + s),
                     findChild<QCheckBox*>("Rp" + s),         findChild<QCheckBox*>("Odpis" + s)};
        widgets_.append(w);
        w.name->installEventFilter(this);
        w.herdAnimal->installEventFilter(this);
        connect(w.count, &QLineEdit::editingFinished, this, [this, n] { PocetExit(n); });
        connect(w.price, &QLineEdit::editingFinished, this, [this, n] { CenaExit(n); });
        connect(w.total, &QLineEdit::editingFinished, this, [this, n] { CelkemExit(n); });
        connect(w.vat, &QLineEdit::editingFinished, this, [this, n] { DphExit(n); });
        connect(w.prescribed, &QCheckBox::clicked, this, [this, n] { RpClick(n); });
        connect(w.writeOff, &QCheckBox::clicked, this, [this, n] { OdpisClick(n); });
    }
    connect(ui.SlevaBtn, &QPushButton::clicked, this, &TfLeky::SlevaBtnClick);
    connect(ui.SarzeBtn, &QPushButton::clicked, this, &TfLeky::SarzeBtnClick);
    connect(ui.SkladBtn, &QPushButton::clicked, this, [this] { SkladBtnClick(); });
    connect(ui.CiselnikBtn, &QPushButton::clicked, this, [this] { CiselnikBtnClick(); });
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfLeky::OKClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfLeky::HelpBtnClick);
    rows_.clear(session_.Settings.VatRateDrugs);
}

TfLeky::~TfLeky() = default;

void TfLeky::FormShow() {
    const bool herd = session_.CurrentPatient.Species == QStringLiteral("chov");
    Picked = false;
    rows_.clear(session_.Settings.VatRateDrugs);
    const bool writeOffRight = HasRight(session_, kDrugWriteOffRight);
    const bool vatPayer = session_.CurrentUser.PracticeVatPayer;
    for (const RowWidgets& w : widgets_) {
        w.herdAnimal->setEnabled(herd);
        w.writeOff->setEnabled(writeOffRight);
        w.vat->setEnabled(vatPayer);
    }
    showRows();
    ui.SarzeBtn->setChecked(false);
    showBatchColumn(false);
    ui.EditS->setValue(session_.CurrentOwner.Discount);
    ui.Panel1->setVisible(HasRight(session_, kDrugDiscountRight));
    widgets_[0].name->setFocus();
}

void TfLeky::FormActivate() {
    const bool open = OpenStockOnShow;
    OpenStockOnShow = false;
    if (open)
        SkladBtnClick();
}

void TfLeky::showEvent(QShowEvent* event) {
    UiFormDialog::showEvent(event);
    if (OpenStockOnShow)
        QTimer::singleShot(0, this, &TfLeky::FormActivate);
}

bool TfLeky::run() {
    FormShow();
    session_.ui.runModal(*this);
    return Picked;
}

void TfLeky::readRows() {
    for (int n = 1; n <= DrugRows::kCount; ++n) {
        const RowWidgets& w = widgets_[n - 1];
        DrugRow& r = rows_.row(n);
        r.name = w.name->text();
        r.batch = w.batch->text();
        r.dosage = w.dosage->text();
        r.herdAnimal = w.herdAnimal->text();
        r.count = RoundToDecimals(3, w.count->value());
        const double price = RoundToHundredth(w.price->value());
        if (price != r.price)
            r.discounted = false;  // typed by hand: the next discount starts from it
        r.price = price;
        r.total = RoundToHundredth(w.total->value());
        r.vat = RoundToHundredth(w.vat->value());
        r.prescribed = w.prescribed->isChecked();
        r.writeOff = w.writeOff->isChecked();
    }
}

void TfLeky::showRows() {
    showing_ = true;
    for (int n = 1; n <= DrugRows::kCount; ++n) {
        const RowWidgets& w = widgets_[n - 1];
        const DrugRow& r = rows_.row(n);
        const auto setText = [](QLineEdit* edit, const QString& text) {
            if (edit->text() != text)
                edit->setText(text);
        };
        setText(w.name, r.name);
        setText(w.batch, r.batch);
        setText(w.dosage, r.dosage);
        setText(w.herdAnimal, r.herdAnimal);
        w.count->setValue(r.count);
        w.price->setValue(r.price);
        w.total->setValue(r.total);
        w.vat->setValue(r.vat);
        w.prescribed->setChecked(r.prescribed);
        w.writeOff->setChecked(r.writeOff);
    }
    showing_ = false;
}

void TfLeky::showBatchColumn(bool shown) {
    ui.Lsarze->setVisible(shown);
    for (const RowWidgets& w : widgets_)
        w.batch->setVisible(shown);
}

int TfLeky::rowOf(QObject* widget) const {
    for (int n = 0; n < widgets_.size(); ++n) {
        if (widget == widgets_[n].name || widget == widgets_[n].herdAnimal)
            return n + 1;
    }
    return 0;
}

void TfLeky::PocetExit(int n) {
    if (showing_)
        return;
    readRows();
    const DrugRow& r = rows_.row(n);
    if (r.fromStock() && !CheckCardStock(session_, r.storeTable, r.cardId, r.count)) {
        widgets_[n - 1].count->setFocus();
        return;
    }
    rows_.countLeft(n);
    showRows();
}

void TfLeky::CenaExit(int n) {
    if (showing_)
        return;
    readRows();
    rows_.priceLeft(n);
    showRows();
}

void TfLeky::CelkemExit(int n) {
    if (showing_)
        return;
    // A total left as it was recomputes nothing.
    if (RoundToHundredth(widgets_[n - 1].total->value()) == rows_.row(n).total)
        return;
    readRows();
    rows_.totalChanged(n);
    showRows();
}

void TfLeky::DphExit(int n) {
    if (showing_)
        return;
    readRows();
    if (RejectInvalidVatRate(session_, rows_.row(n).vat))
        widgets_[n - 1].vat->setFocus();
}

void TfLeky::RpClick(int n) {
    readRows();
    rows_.setPrescribed(n, rows_.row(n).prescribed);
    showRows();
}

void TfLeky::OdpisClick(int n) {
    const bool wanted = widgets_[n - 1].writeOff->isChecked();
    widgets_[n - 1].writeOff->setChecked(rows_.row(n).writeOff);
    readRows();
    if (!HasRight(session_, kDrugWriteOffRight)) {
        session_.ui.message(Severity::Warning, tr("Nemáte oprávnění pro tuto operaci!"));
    } else {
        rows_.setWriteOff(n, wanted);
    }
    showRows();
}

void TfLeky::kusPick(int n) {
    QLineEdit* edit = widgets_[n - 1].herdAnimal;
    if (!edit->isEnabled())
        return;
    if (const auto animal = PickHerdAnimal(session_, this))
        edit->setText(*animal);
}

void TfLeky::SlevaBtnClick() {
    if (!HasRight(session_, kDrugDiscountRight)) {
        session_.ui.message(Severity::Warning, tr("Nemáte oprávnění pro tuto operaci!"));
        return;
    }
    readRows();
    rows_.applyDiscount(ui.EditS->value());
    showRows();
}

void TfLeky::SarzeBtnClick() {
    showBatchColumn(ui.SarzeBtn->isChecked());
}

void TfLeky::SkladBtnClick(bool fromKey) {
    readRows();
    const bool bulk = session_.Settings.BulkPickEnabled;
    stock::StockPickRequest request;
    request.allowStoreChange = true;
    request.bulkPick = bulk;
    request.fillDrugForm = true;
    request.bulkTarget = this;
    const auto card = PickFromStockRegister(Host, session_, this, request);
    FocusFirstFreeRow();
    if (!card)
        return;
    // The button takes a name of blanks for a free row, a key the row it left free.
    blanksAreFree_ = !fromKey;
    BulkFillBookingLine(session_, *this, true, *card);
    blanksAreFree_ = false;
    if (fromKey)
        FocusFirstFreeRow();
}

void TfLeky::CiselnikBtnClick(bool fromKey) {
    readRows();
    const bool bulk = session_.Settings.BulkPickEnabled;
    std::unique_ptr<TfCisLeku> own;
    TfCisLeku& list =
        Host ? DrugCodeList(*Host, session_) : *(own = std::make_unique<TfCisLeku>(session_, this));
    list.PickMode = true;
    list.BulkPick = bulk;
    list.BulkTarget = this;
    list.run();
    list.BulkTarget = nullptr;
    FocusFirstFreeRow();
    const auto record = list.currentRecord();
    if (!list.Picked || bulk || !record)
        return;
    if (!AskCountPriceVat(*pocet1_, session_.Settings.VatRateDrugs))
        return;
    const int n = rows_.firstFreeRow(!fromKey);
    if (n == 0)
        return;
    StockBookingLine line;
    line.name = record->value("nazev").toString();
    line.count = pocet1_->pocet();
    line.price = pocet1_->cena();
    line.vat = pocet1_->dph();
    line.writeOff = false;
    line.drugGroup = record->value("skupina").toInt();
    line.package = record->value("baleni").toString();
    fillLine(n, line);
    if (fromKey)
        FocusFirstFreeRow();
}

void TfLeky::OKClick() {
    readRows();
    const DrugSaveOutcome outcome = SaveDrugRows(session_, rows_);
    showRows();
    switch (outcome.result) {
        case DrugSaveResult::Saved:
            Picked = true;
            accept();
            break;
        case DrugSaveResult::StockRefused:
            widgets_[outcome.refusedRow - 1].count->setFocus();
            break;
        case DrugSaveResult::Declined:
        case DrugSaveResult::Failed:
            break;
    }
}

void TfLeky::HelpBtnClick() {
    ShowHelp(session_, kDrugFormHelp);
}

void TfLeky::FocusFirstFreeRow() {
    for (const RowWidgets& w : widgets_) {
        if (w.name->text().isEmpty()) {
            w.name->setFocus();
            return;
        }
    }
    widgets_.last().dosage->setFocus();
}

bool TfLeky::lineIsFree(int n) const {
    const QString name = widgets_[n - 1].name->text();
    return blanksAreFree_ ? name.trimmed().isEmpty() : name.isEmpty();
}

void TfLeky::fillLine(int n, const StockBookingLine& line) {
    readRows();
    rows_.fill(n, line);
    showRows();
}

void TfLeky::linesChanged() {
    showRows();
}

bool TfLeky::eventFilter(QObject* watched, QEvent* event) {
    const int n = rowOf(watched);
    if (n > 0 && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (watched == widgets_[n - 1].name) {
            if (drugFormAltKey(key, Qt::Key_S)) {
                SkladBtnClick(true);
                return true;
            }
            if (drugFormAltKey(key, Qt::Key_C)) {
                CiselnikBtnClick(true);
                return true;
            }
        } else if (drugFormAltKey(key, Qt::Key_C)) {
            kusPick(n);
            return true;
        }
    }
    if (n > 0 && event->type() == QEvent::MouseButtonDblClick && watched == widgets_[n - 1].herdAnimal) {
        kusPick(n);
        return true;
    }
    return UiFormDialog::eventFilter(watched, event);
}

std::optional<items::BookingResult> OpenDrugBooking(CommandContext& c, const items::BookingRequest& request) {
    // Drugs are booked on the program's current visit only.
    if (request.visitId <= 0 || request.visitId != c.session.CurrentVisitId)
        return std::nullopt;
    return c.host.with<TfLeky>(
        QStringLiteral("TfLeky"), [&c](QWidget* owner) { return new TfLeky(c.session, owner); },
        [&c, &request](TfLeky& form) {
            form.Host = &c.host;
            form.OpenStockOnShow = request.openStockOnShow;
            form.FormShow();
            // Opened for a picked calculation: the rows come from its drug slots.
            if (const auto calculation = RequestedCalculation(c.session, request))
                FillDrugsFromCalculation(c.session, form, *calculation, *request.calculation);
            c.session.ui.runModal(form);
            form.OpenStockOnShow = false;
            return items::BookingResult{form.Picked};
        });
}

}  // namespace karmo
