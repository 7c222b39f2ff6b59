#include "sales/sales_slip_window.h"

#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QTableWidgetItem>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/count_price_vat_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/grid/numeric_edit.h"
#include "core/output/output_files.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/report/preview_form.h"
#include "core/report/printer_select_dialog.h"
#include "core/report/report_render.h"
#include "core/routines/numbering.h"
#include "core/routines/routines.h"
#include "core/routines/vat_rates.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "invoicing/windows.h"
#include "items/windows.h"
#include "sales/sales_slip_posting.h"
#include "sales/sales_slip_prints.h"
#include "stock/windows.h"

namespace karmo {

namespace {

constexpr int kSalesSlipHelp = 45;

// Alt alone held with the key.
bool slipWindowAltKey(const QKeyEvent& event, int key) {
    const auto modifiers = event.modifiers() & (Qt::AltModifier | Qt::ShiftModifier | Qt::ControlModifier);
    return event.key() == key && modifiers == Qt::AltModifier;
}

QString slipWindowDate(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

TfProdejkaDPH::TfProdejkaDPH(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Enter posts nothing: the slip is posted by its buttons only.
    setEnterKey(EnterKey::Ignored);
    for (int n = 1; n <= SalesSlip::kLines; ++n) {
        const QString s = QString::number(n);
        LineWidgets w{findChild<QLineEdit*>("nazev" + s),      findChild<TFnpNumericEdit*>("pocet" + s),
                      findChild<TFnpNumericEdit*>("cena" + s), findChild<TFnpNumericEdit*>("dph" + s),
                      findChild<TFnpNumericEdit*>("sDPH" + s), findChild<TFnpNumericEdit*>("celkem" + s)};
        lines_.append(w);
        w.name->installEventFilter(this);
        connect(w.name, &QLineEdit::textEdited, this, [this, n](const QString& text) {
            if (!showing_)
                slip_.line(n).name = text;
        });
        connect(w.count, &QLineEdit::editingFinished, this, [this, n] { PocetExit(n); });
        connect(w.price, &QLineEdit::editingFinished, this, [this, n] { CenaExit(n); });
        connect(w.vat, &QLineEdit::editingFinished, this, [this, n] { DphExit(n); });
        connect(w.priceWithVat, &QLineEdit::editingFinished, this, [this, n] { SDphExit(n); });
    }
    ui.SkladLabel->installEventFilter(this);
    ui.CiselnikLabel->installEventFilter(this);
    ui.majitel6->setVisible(false);  // the phones are printed, never shown

    ConfigureDateEdit(ui.Datum1);
    ConfigureDateEdit(ui.Datum2);
    ConfigureDateEdit(ui.Datum3);
    ConfigureTimeEdit(ui.cas, true);
    AttachDateSteps(ui.Datum1, ui.SpinButton1Up, ui.SpinButton1Down, session_.clock);
    AttachDateSteps(ui.Datum2, ui.SpinButton2Up, ui.SpinButton2Down, session_.clock);
    AttachDateSteps(ui.Datum3, ui.SpinButton3Up, ui.SpinButton3Down, session_.clock);
    AttachTimeSteps(ui.cas, ui.SpinButton4Up, ui.SpinButton4Down, session_.clock);
    for (QLineEdit* date : {ui.Datum1, ui.Datum2, ui.Datum3})
        AttachExitValidation(date, session_.ui, &ValidateDateText);
    AttachExitValidation(ui.cas, session_.ui, &ValidateTimeText);

    connect(ui.cislo, &QLineEdit::textEdited, this, [this](const QString& text) { slip_.number = text; });
    connect(ui.cislo, &QLineEdit::editingFinished, this, &TfProdejkaDPH::CisloExit);
    connect(ui.Uhrada, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!showing_)
            UhradaChange(index);
    });
    connect(ui.Prirazka, &QLineEdit::textChanged, this, [this] {
        if (!showing_)
            PrirazkaChange();
    });
    connect(ui.EuroBtn, &QToolButton::toggled, this, [this](bool pressed) {
        if (!showing_)
            EuroBtnClick(pressed);
    });
    connect(ui.KursBtn, &QToolButton::clicked, this, &TfProdejkaDPH::KursBtnClick);
    connect(ui.ZauctovatBtn, &QPushButton::clicked, this, &TfProdejkaDPH::ZauctovatBtnClick);
    connect(ui.NahledBtn, &QPushButton::clicked, this, &TfProdejkaDPH::NahledBtnClick);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfProdejkaDPH::TiskBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfProdejkaDPH::HelpBtnClick);
    ui.dane->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

TfProdejkaDPH::~TfProdejkaDPH() = default;

bool TfProdejkaDPH::FormShow() {
    std::optional<SalesSlip> slip = OpenSalesSlip(session_);
    if (!slip)
        return false;
    slip_ = std::move(*slip);
    applyLayout();
    showing_ = true;
    ui.Datum1->setText(slipWindowDate(slip_.issued));
    ui.Datum2->setText(slipWindowDate(slip_.due));
    ui.Datum3->setText(slipWindowDate(slip_.taxable));
    ui.cas->setText(slip_.time.toString(QStringLiteral("hh:mm:ss")));
    ui.EuroBtn->setChecked(false);
    showing_ = false;
    showSlip();
    lines_[0].name->setFocus();
    return true;
}

void TfProdejkaDPH::applyLayout() {
    const tuser& user = session_.CurrentUser;
    setWindowTitle(tr("Prodejka:  ") + user.UserName);
    ui.cislo->setEnabled(HasRight(session_, RightChangeDocumentNumber));
    ui.NahledBtn->setEnabled(HasRight(session_, RightAccounting));

    ui.LFirma->setText(user.PracticeName);
    ui.LAdresa->setText(user.PracticeStreet);
    ui.LAdresa1->setText(user.PracticeStreet2);
    ui.LObec->setText(user.PracticeTown);
    ui.LICO->setText(tr("IČ: ") + user.PracticeCompanyId);
    ui.LDIC->setText(tr("DIČ:") + user.PracticeVatId);
    ui.LTel->setText(tr("Tel:") + user.PracticePhone);
    ui.LFax->setText(tr("Fax:") + user.PracticeFax);
    const QStringList payer = SlipPayerLines(slip_.owner, false);
    QLabel* const payerLabels[] = {ui.majitel1, ui.majitel2, ui.majitel3,
                                   ui.majitel4, ui.majitel5, ui.majitel6};
    for (int n = 0; n < 6; ++n)
        payerLabels[n]->setText(payer.value(n));
    ui.pacient->setText(SlipPatientLine(slip_.patient));

    const QStringList labels = SlipBreakdownLabels(slip_.reducedRate, slip_.standardRate);
    for (int row = 0; row < 4; ++row)
        ui.dane->setItem(row, 0, new QTableWidgetItem(labels[row]));

    // The dates move only with the right to change posting dates; the taxable-supply date is a
    // VAT payer's.
    const bool vatPayer = slip_.vatPayer;
    const bool dates = HasRight(session_, RightChangePostingDates);
    for (QLineEdit* edit : {ui.Datum1, ui.Datum2, ui.Datum3, ui.cas})
        edit->setEnabled(dates);
    ui.SpinButton1->setVisible(dates);
    ui.SpinButton2->setVisible(dates);
    ui.SpinButton3->setVisible(dates && vatPayer);
    ui.SpinButton4->setVisible(dates);
    ui.Datum3->setVisible(vatPayer);
    ui.LDatum3->setVisible(vatPayer);
    ui.dane->setVisible(vatPayer);
    ui.LsDPH->setVisible(vatPayer);
    ui.Lcelkem->setVisible(!vatPayer);
    for (const LineWidgets& w : lines_) {
        w.vat->setEnabled(vatPayer);
        w.priceWithVat->setVisible(vatPayer);
        w.total->setVisible(!vatPayer);
    }
}

void TfProdejkaDPH::showSlip() {
    showing_ = true;
    if (ui.cislo->text() != slip_.number)
        ui.cislo->setText(slip_.number);
    ui.Uhrada->setCurrentIndex(static_cast<int>(slip_.payment));
    ui.Prirazka->setValue(slip_.fee);
    for (int n = 1; n <= SalesSlip::kLines; ++n) {
        const LineWidgets& w = lines_[n - 1];
        const SlipLine& line = slip_.line(n);
        if (w.name->text() != line.name)
            w.name->setText(line.name);
        w.count->setValue(line.count);
        w.price->setValue(line.price);
        w.vat->setValue(line.vat);
        w.priceWithVat->setValue(line.priceWithVat);
        w.total->setValue(line.total);
    }
    for (int row = 1; row <= 4; ++row) {
        for (int column = 1; column <= 3; ++column) {
            auto* cell = new QTableWidgetItem(SlipBreakdownCell(slip_.breakdown, column, row));
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            ui.dane->setItem(row - 1, column, cell);
        }
    }
    ui.celkem->setValue(slip_.toPay);
    ui.halire->setValue(slip_.halire);
    ui.Lkartou->setText(slip_.cardAmountText);
    ui.Prirazka->setVisible(slip_.feeShown());
    ui.Lprirazka->setVisible(slip_.feeShown());
    ui.EuroBtn->setVisible(slip_.payment == SlipPayment::Cash);
    ui.Eura->setValue(slip_.euro);
    ui.Eura->setVisible(ui.EuroBtn->isChecked());
    ui.KursBtn->setVisible(ui.EuroBtn->isChecked());
    showing_ = false;
}

int TfProdejkaDPH::focusedLine() const {
    QWidget* focused = focusWidget();
    for (int n = 0; n < lines_.size(); ++n) {
        if (lines_[n].name == focused)
            return n + 1;
    }
    return 0;
}

void TfProdejkaDPH::focusAfterFill(int n) {
    if (n < SalesSlip::kLines && lines_[n].name->text().isEmpty())
        lines_[n].name->setFocus();
    else
        lines_[n - 1].name->setFocus();
}

void TfProdejkaDPH::PocetExit(int n) {
    if (showing_)
        return;
    slip_.line(n).count = lines_[n - 1].count->value();
    SlipCountLeft(session_, slip_, n);
    showSlip();
}

void TfProdejkaDPH::CenaExit(int n) {
    if (showing_)
        return;
    slip_.line(n).price = lines_[n - 1].price->value();
    SlipPriceLeft(session_, slip_, n);
    showSlip();
}

void TfProdejkaDPH::DphExit(int n) {
    if (showing_)
        return;
    slip_.line(n).vat = lines_[n - 1].vat->value();
    const bool refused = RejectInvalidVatRate(session_, slip_.line(n).vat);
    RecalculateSlip(session_, slip_);
    showSlip();
    if (refused)
        lines_[n - 1].vat->setFocus();
}

void TfProdejkaDPH::SDphExit(int n) {
    if (showing_)
        return;
    slip_.line(n).priceWithVat = lines_[n - 1].priceWithVat->value();
    SlipPriceWithVatLeft(session_, slip_, n);
    showSlip();
}

void TfProdejkaDPH::SkladPick(int n) {
    if (!Context || n < 1)
        return;
    stock::StockPickRequest request;
    request.allowStoreChange = true;
    request.bulkPick = false;
    const auto card = Context->windows.open(stock::StockRegister, *Context, request);
    if (card && TakeSlipCard(session_, slip_, n, *card)) {
        showSlip();
        focusAfterFill(n);
        return;
    }
    lines_[n - 1].name->setFocus();
}

void TfProdejkaDPH::CiselnikPick(int n) {
    if (!Context || n < 1)
        return;
    const auto drug = Context->windows.open(items::DrugCodeList, *Context, Nothing{});
    TfPocet1& values = Context->host.dialogs(session_).fPocet1();
    if (drug && AskCountPriceVat(values, session_.Settings.VatRateDrugs)) {
        FillSlipLineFromCodeList(session_, slip_, n, drug->name, values.pocet(), values.cena(), values.dph());
        showSlip();
        focusAfterFill(n);
        return;
    }
    lines_[n - 1].name->setFocus();
}

void TfProdejkaDPH::UhradaChange(int index) {
    ui.EuroBtn->setChecked(false);
    karmo::UhradaChange(session_, slip_, index == 1 ? SlipPayment::Card : SlipPayment::Cash);
    showSlip();
    if (slip_.feeShown())
        ui.Prirazka->setFocus();
}

void TfProdejkaDPH::PrirazkaChange() {
    slip_.fee = ui.Prirazka->value();
    RecalculateSlip(session_, slip_);
    showSlip();
}

void TfProdejkaDPH::EuroBtnClick(bool pressed) {
    if (pressed && !PressSlipEuro(session_, slip_)) {
        showing_ = true;
        ui.EuroBtn->setChecked(false);
        showing_ = false;
    } else if (!pressed) {
        ReleaseSlipEuro(slip_);
    }
    ui.Eura->setToolTip(SlipEuroHint(slip_.euroRate));
    showSlip();
}

void TfProdejkaDPH::KursBtnClick() {
    const double rate =
        AskNumber(session_, tr("Přepočet měny"), tr("Zadejte kurs přepočtu Eura"), 3, slip_.euroRate);
    if (!(rate > 0))
        return;
    ChangeSlipEuroRate(session_, slip_, rate);
    ui.Eura->setToolTip(SlipEuroHint(slip_.euroRate));
    showSlip();
}

void TfProdejkaDPH::ShowPaymentCalculator() {
    if (!Context || slip_.payment != SlipPayment::Cash)
        return;
    Context->windows.open(invoicing::PaymentCalculator, *Context,
                          invoicing::PaymentCalculatorRequest{slip_.toPay, slip_.euro, slip_.euroRate});
}

void TfProdejkaDPH::CisloExit() {
    slip_.number = ui.cislo->text();
    if (showing_ || !ui.cislo->isEnabled() || focusWidget() == ui.StornoBtn || !slip_.numberTyped())
        return;
    if (IsDocumentNumberUsed(session_, slip_.number))
        ui.cislo->setFocus();
}

bool TfProdejkaDPH::readDates() {
    const struct {
        QLineEdit* edit;
        QDate* date;
    } dates[] = {{ui.Datum1, &slip_.issued}, {ui.Datum2, &slip_.due}, {ui.Datum3, &slip_.taxable}};
    for (const auto& d : dates) {
        const QString text = MaskedEditText(d.edit);
        if (!ValidateDateText(session_.ui, text)) {
            d.edit->setFocus();
            return false;
        }
        *d.date = DateFromText(text);
    }
    const QString time = MaskedEditText(ui.cas);
    if (!ValidateTimeText(session_.ui, time)) {
        ui.cas->setFocus();
        return false;
    }
    slip_.time = TimeFromText(time);
    return true;
}

bool TfProdejkaDPH::checksPass() {
    if (!readDates())
        return false;
    const SlipCheckOutcome outcome = CheckSlipBeforePosting(session_, slip_);
    switch (outcome.focus) {
        case SlipCheckOutcome::Focus::Number:
            if (ui.cislo->isEnabled())
                ui.cislo->setFocus();
            break;
        case SlipCheckOutcome::Focus::LineName:
            lines_[outcome.line - 1].name->setFocus();
            break;
        case SlipCheckOutcome::Focus::LineVat:
            lines_[outcome.line - 1].vat->setFocus();
            break;
        case SlipCheckOutcome::Focus::None:
            break;
    }
    return outcome.passed;
}

void TfProdejkaDPH::setActionsEnabled(bool enabled) {
    ui.ZauctovatBtn->setEnabled(enabled);
    ui.TiskBtn->setEnabled(enabled);
    ui.NahledBtn->setEnabled(enabled && HasRight(session_, RightAccounting));
}

bool TfProdejkaDPH::post() {
    setActionsEnabled(false);
    const std::optional<QString> number = PostSalesSlip(session_, slip_);
    setActionsEnabled(true);
    if (!number)
        return false;
    showSlip();
    return true;
}

void TfProdejkaDPH::printSlip() {
    const std::unique_ptr<SalesSlipReport> report = SalesSlipPrint(session_, slip_);
    const ReportDocument document = report->document();
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printers.isEmpty()) {
        // A workstation without a printer keeps the slip as a PDF file and opens it.
        const QString fileName = QStringLiteral("prodejka.pdf");
        QDir().mkpath(session_.paths.tempFolder());
        if (!SaveReportPdf(document, session_.paths.tempFolder() + fileName)) {
            session_.ui.message(Severity::Error, tr("Tisk se nezdařil."));
            return;
        }
        session_.ui.message(Severity::Information, tr("Prodejka byla uložena do souboru ") +
                                                       ShownTempPath(session_.paths, fileName));
        ShellOpen(session_, session_.paths.tempFolder() + fileName);
        return;
    }
    TfrmSelectPrinter dialog(session_.ui, this);
    dialog.Copies = 1;
    dialog.PrinterIndex = int(printers.indexOf(QPrinterInfo::defaultPrinterName()));
    dialog.PageCount = document.pageCount();
    if (session_.ui.runModal(dialog) != QDialog::Accepted)
        return;
    session_.PrinterChoice.PrinterIndex = int(printers.indexOf(dialog.printerName()));
    session_.PrinterChoice.Copies = dialog.Copies;
    if (!PrintReport(document, dialog.printerName(), dialog.choice()))
        session_.ui.message(Severity::Error, tr("Tisk se nezdařil."));
}

void TfProdejkaDPH::ZauctovatBtnClick() {
    if (checksPass() && post())
        accept();
}

void TfProdejkaDPH::NahledBtnClick() {
    if (!checksPass())
        return;
    const std::unique_ptr<SalesSlipReport> report = SalesSlipPrint(session_, slip_);
    PreviewReport(session_, *report);
    if (session_.ui.ask(tr("Zaúčtovat prodejku?"), {Answer::Yes, Answer::No}) == Answer::Yes && !post())
        return;  // a failed posting keeps the slip open to be posted again
    accept();
}

void TfProdejkaDPH::TiskBtnClick() {
    if (!checksPass() || !post())
        return;
    printSlip();
    accept();
}

void TfProdejkaDPH::HelpBtnClick() {
    ShowHelp(session_, kSalesSlipHelp);
}

bool TfProdejkaDPH::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == ui.SkladLabel || watched == ui.CiselnikLabel)) {
        const int n = focusedLine();
        if (n > 0) {
            if (watched == ui.SkladLabel)
                SkladPick(n);
            else
                CiselnikPick(n);
        }
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        for (int n = 1; n <= SalesSlip::kLines; ++n) {
            if (watched != lines_[n - 1].name)
                continue;
            const auto& key = static_cast<const QKeyEvent&>(*event);
            if (slipWindowAltKey(key, Qt::Key_S)) {
                SkladPick(n);
                return true;
            }
            if (slipWindowAltKey(key, Qt::Key_C)) {
                CiselnikPick(n);
                return true;
            }
            if (key.modifiers() == Qt::NoModifier && key.key() == Qt::Key_Down && n < SalesSlip::kLines) {
                lines_[n].name->setFocus();
                return true;
            }
            if (key.modifiers() == Qt::NoModifier && key.key() == Qt::Key_Up && n > 1) {
                lines_[n - 2].name->setFocus();
                return true;
            }
        }
    }
    return UiFormDialog::eventFilter(watched, event);
}

void TfProdejkaDPH::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        ShowPaymentCalculator();
        event->accept();
        return;
    }
    UiFormDialog::keyPressEvent(event);
}

void ShowSalesSlip(CommandContext& c) {
    c.host.with<TfProdejkaDPH>(
        QStringLiteral("TfProdejkaDPH"), [&c](QWidget* owner) { return new TfProdejkaDPH(c.session, owner); },
        [&c](TfProdejkaDPH& form) {
            form.Context = &c;
            form.FormShow();
            ShowCentredModal(c, form);
            form.Context = nullptr;
        });
}

}  // namespace karmo
