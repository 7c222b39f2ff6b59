#include "core/report/printer_select_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/base/interaction.h"

namespace karmo {

namespace {

std::optional<int> Number(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    // A number too long for an integer names no page a list can reach.
    return ok ? value : 1000;
}

}  // namespace

std::optional<PageFlagSet> ParsePageListText(const QString& list, const QString& lastPageText) {
    PageFlagSet flags{};
    const int lastFlag = int(flags.size()) - 1;
    for (const QString& item : list.split(QLatin1Char(','))) {
        const qsizetype dash = item.indexOf(QLatin1Char('-'));
        if (dash < 0) {
            const auto page = Number(item);
            if (!page)
                return std::nullopt;
            if (*page >= 1 && *page <= lastFlag)
                flags[*page] = true;
        } else {
            const auto from = Number(item.left(dash));
            const auto to = Number(item.mid(dash + 1));
            if (!from || !to)
                return std::nullopt;
            for (int p = std::max(*from, 1); p <= std::min(*to, lastFlag); ++p)
                flags[p] = true;
        }
    }
    const auto last = Number(lastPageText);
    if (!last)
        return std::nullopt;
    for (int p = *last + 1; p <= lastFlag; ++p)
        flags[p] = false;
    return flags;
}

TfrmSelectPrinter::TfrmSelectPrinter(Interaction& ui, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), ui_(ui) {
    setObjectName(QStringLiteral("frmSelectPrinter"));
    setWindowTitle(tr("Výběr tiskárny"));

    auto* printerLabel = new QLabel(tr("&Tiskárna"), this);
    cbPrinters_ = new QComboBox(this);
    cbPrinters_->setObjectName(QStringLiteral("cbPrinters"));
    printerLabel->setBuddy(cbPrinters_);
    StatusLbl_ = new QLabel(this);
    StatusLbl_->setObjectName(QStringLiteral("StatusLbl"));

    auto* range = new QGroupBox(tr("Rozsah tisku"), this);
    AllPagesRb_ = new QRadioButton(tr("&Vše"), range);
    AllPagesRb_->setObjectName(QStringLiteral("AllPagesRb"));
    RangeRb_ = new QRadioButton(tr("Strany"), range);
    RangeRb_->setObjectName(QStringLiteral("RangeRb"));
    Range1Rb_ = new QRadioButton(tr("Strany"), range);
    Range1Rb_->setObjectName(QStringLiteral("Range1Rb"));
    FromEdt_ = new QLineEdit(range);
    FromEdt_->setObjectName(QStringLiteral("FromEdt"));
    ToEdt_ = new QLineEdit(range);
    ToEdt_->setObjectName(QStringLiteral("ToEdt"));
    PagesEdt_ = new QLineEdit(range);
    PagesEdt_->setObjectName(QStringLiteral("PagesEdt"));
    PagesEdt_->setToolTip(tr("Zadejte čísla nebo rozsah stránek oddělené čárkou. Například 1,3,5,12-19."));
    auto* fromLabel = new QLabel(tr("&od:"), range);
    fromLabel->setBuddy(FromEdt_);
    auto* toLabel = new QLabel(tr("&do:"), range);
    toLabel->setBuddy(ToEdt_);
    auto* rangeLayout = new QGridLayout(range);
    rangeLayout->addWidget(AllPagesRb_, 0, 0, 1, 5);
    rangeLayout->addWidget(RangeRb_, 1, 0);
    rangeLayout->addWidget(fromLabel, 1, 1);
    rangeLayout->addWidget(FromEdt_, 1, 2);
    rangeLayout->addWidget(toLabel, 1, 3);
    rangeLayout->addWidget(ToEdt_, 1, 4);
    rangeLayout->addWidget(Range1Rb_, 2, 0);
    rangeLayout->addWidget(PagesEdt_, 2, 1, 1, 4);

    auto* copies = new QGroupBox(tr("Kopie"), this);
    CopiesSe_ = new QSpinBox(copies);
    CopiesSe_->setObjectName(QStringLiteral("CopiesSe"));
    CopiesSe_->setRange(1, 99);
    CopiesSe_->setValue(1);
    auto* copiesLabel = new QLabel(tr("&Počet kopií"), copies);
    copiesLabel->setBuddy(CopiesSe_);
    ChkDuplex_ = new QCheckBox(tr("Duplex"), copies);
    ChkDuplex_->setObjectName(QStringLiteral("ChkDuplex"));
    auto* copiesLayout = new QHBoxLayout(copies);
    copiesLayout->addWidget(copiesLabel);
    copiesLayout->addWidget(CopiesSe_);
    copiesLayout->addStretch();
    copiesLayout->addWidget(ChkDuplex_);

    BitBtn1_ = new QPushButton(tr("OK"), this);
    BitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1_->setDefault(true);
    BitBtn2_ = new QPushButton(tr("Storno"), this);
    BitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1_);
    buttons->addWidget(BitBtn2_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerLabel);
    layout->addWidget(cbPrinters_);
    layout->addWidget(StatusLbl_);
    layout->addWidget(range);
    layout->addWidget(copies);
    layout->addLayout(buttons);

    AllPagesRb_->setChecked(true);
    AllPagesRbClick();
    connect(cbPrinters_, &QComboBox::currentIndexChanged, this, &TfrmSelectPrinter::cbPrintersChange);
    for (QRadioButton* rb : {AllPagesRb_, RangeRb_, Range1Rb_})
        connect(rb, &QRadioButton::toggled, this, &TfrmSelectPrinter::AllPagesRbClick);
    connect(FromEdt_, &QLineEdit::textChanged, this, [this] { FromEdtChange(FromEdt_); });
    connect(ToEdt_, &QLineEdit::textChanged, this, [this] { FromEdtChange(ToEdt_); });
    connect(PagesEdt_, &QLineEdit::textChanged, this, &TfrmSelectPrinter::PagesEdtChange);
    connect(BitBtn1_, &QPushButton::clicked, this, &TfrmSelectPrinter::BitBtn1Click);
    connect(BitBtn2_, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSelectPrinter::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

QString TfrmSelectPrinter::printerName() const {
    return cbPrinters_->currentText();
}

PrintChoice TfrmSelectPrinter::choice() const {
    PrintChoice c;
    c.copies = Copies;
    c.fromPage = FromPage;
    c.toPage = ToPage;
    c.usePageList = UsePageList;
    c.pageFlags = PageFlags;
    return c;
}

void TfrmSelectPrinter::FormShow() {
    StatusLbl_->setText(tr("Prosím počkejte..."));
    PagesEdt_->clear();
    if (Copies <= 0)
        Copies = 1;
    CopiesSe_->setValue(Copies);
    {
        const QSignalBlocker block(cbPrinters_);
        cbPrinters_->clear();
        cbPrinters_->addItems(QPrinterInfo::availablePrinterNames());
        if (PrinterIndex >= 0 && PrinterIndex < cbPrinters_->count())
            cbPrinters_->setCurrentIndex(PrinterIndex);
    }
    FromEdt_->setText(QStringLiteral("1"));
    ToEdt_->setText(QString::number(PageCount));
    cbPrintersChange();
}

void TfrmSelectPrinter::cbPrintersChange() {
    const QPrinterInfo info = QPrinterInfo::printerInfo(cbPrinters_->currentText());
    if (info.isNull()) {
        ChkDuplex_->setEnabled(false);
        return;
    }
    QPrinter printer(info);
    printer.setCopyCount(2);
    StatusLbl_->setText(printer.supportsMultipleCopies() && printer.copyCount() >= 2
                            ? tr("Tiskárna podporuje tisk více kopií")
                            : tr("Tiskárna nepodporuje tisk více kopií"));
    const auto duplex = info.supportedDuplexModes();
    ChkDuplex_->setEnabled(duplex.contains(QPrinter::DuplexLongSide) ||
                           duplex.contains(QPrinter::DuplexShortSide) ||
                           duplex.contains(QPrinter::DuplexAuto));
}

void TfrmSelectPrinter::AllPagesRbClick() {
    FromEdt_->setEnabled(RangeRb_->isChecked());
    ToEdt_->setEnabled(RangeRb_->isChecked());
    PagesEdt_->setEnabled(Range1Rb_->isChecked());
}

void TfrmSelectPrinter::FromEdtChange(QLineEdit* edit) {
    static const QRegularExpression nonDigit(QStringLiteral("\\D"));
    if (edit->text().contains(nonDigit))
        edit->clear();
}

void TfrmSelectPrinter::PagesEdtChange() {
    static const QRegularExpression notAllowed(QStringLiteral("[^0-9,\\-]"));
    QString text = PagesEdt_->text();
    if (!text.contains(notAllowed))
        return;
    text.remove(notAllowed);
    PagesEdt_->setText(text);
    PagesEdt_->setCursorPosition(int(text.size()));
}

bool TfrmSelectPrinter::ParsePageList() {
    const auto flags = ParsePageListText(PagesEdt_->text(), ToEdt_->text());
    if (!flags) {
        PageFlags = {};
        ui_.message(Severity::Warning, tr("Zadejte čísla nebo rozsah stránek oddělené čárkou.") +
                                           QStringLiteral("\r\n") + tr("Například 1,3,5,12-19."));
        PagesEdt_->setFocus();
        return false;
    }
    PageFlags = *flags;
    return true;
}

void TfrmSelectPrinter::BitBtn1Click() {
    FromPage = 0;
    ToPage = 0;
    UsePageList = false;
    Copies = CopiesSe_->value();
    if (RangeRb_->isChecked()) {
        for (QLineEdit* edit : {FromEdt_, ToEdt_}) {
            bool ok = false;
            const int value = edit->text().toInt(&ok);
            if (!ok) {
                ui_.message(Severity::Error, tr("'%1' není platné celé číslo").arg(edit->text()));
                edit->setFocus();
                return;
            }
            (edit == FromEdt_ ? FromPage : ToPage) = value;
        }
    } else if (Range1Rb_->isChecked()) {
        if (!ParsePageList())
            return;
        UsePageList = true;
    }
    accept();
}

}  // namespace karmo
