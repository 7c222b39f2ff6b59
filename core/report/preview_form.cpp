#include "core/report/preview_form.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/interaction.h"
#include "core/report/printer_select_dialog.h"
#include "core/report/report_render.h"
#include "core/base/session.h"

namespace karmo {

namespace {

QToolButton* PageButton(QWidget* parent, const char* name, int tag, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("tag", tag);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAutoRaise(true);
    return button;
}

QPushButton* Button(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TPrevForm::TPrevForm(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("PrevForm"));
    setWindowTitle(tr("Náhled"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(782, 548);

    auto* top = new QWidget(this);
    Label1_ = new QLabel(tr("Velikost"), top);
    Label1_->setObjectName(QStringLiteral("Label1"));
    SB1S_ = PageButton(top, "SB1S", 1, QStyle::SP_MediaSkipBackward);
    SB1S_->setToolTip(tr("První stránka"));
    SBPS_ = PageButton(top, "SBPS", 2, QStyle::SP_MediaSeekBackward);
    SBPS_->setToolTip(tr("Předchozí stránka"));
    SBDS_ = PageButton(top, "SBDS", 3, QStyle::SP_MediaSeekForward);
    SBDS_->setToolTip(tr("Další stránka"));
    SBKS_ = PageButton(top, "SBKS", 4, QStyle::SP_MediaSkipForward);
    SBKS_->setToolTip(tr("Poslední stránka"));
    SpinEdit2_ = new QSpinBox(top);
    SpinEdit2_->setObjectName(QStringLiteral("SpinEdit2"));
    SpinEdit2_->setRange(1, 300);
    SpinEdit2_->setToolTip(tr("Změna velikosti náhledu"));
    auto* percent = new QLabel(QStringLiteral("%"), top);
    EStr_ = new QLabel(top);
    EStr_->setObjectName(QStringLiteral("EStr"));
    EStr_->setStyleSheet(QStringLiteral("background: white;"));
    EStr_->setMinimumWidth(110);
    BBTisk_ = Button(top, "BBTisk");
    BBTisk_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BBTisk_->setToolTip(tr("Tisk sestavy"));
    BitBtn3_ = Button(top, "BitBtn3");
    BitBtn3_->setIcon(style()->standardIcon(QStyle::SP_TitleBarNormalButton));
    BitBtn3_->setToolTip(tr("Zobrazí celou stránku"));
    BitBtn4_ = Button(top, "BitBtn4");
    BitBtn4_->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    BitBtn4_->setToolTip(tr("Zobrazí sestavu na celou šířku okna"));
    BBSetup_ = Button(top, "BBSetup");
    BBSetup_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    BBSetup_->setToolTip(tr("Nastavení tisku sestavy"));
    EmailBtn_ = Button(top, "EmailBtn");
    EmailBtn_->setText(QStringLiteral("@"));
    EmailBtn_->setToolTip(tr("zkopíruje e-mail vybraného klienta do schránky"));
    BBKonec_ = Button(top, "BBKonec");
    BBKonec_->setText(tr("&Konec"));
    BBKonec_->setToolTip(tr("Zavře okno"));

    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(4, 4, 4, 4);
    topLayout->addWidget(Label1_);
    for (QWidget* w : std::initializer_list<QWidget*>{SB1S_, SBPS_, SBDS_, SBKS_, SpinEdit2_, percent, EStr_,
                                                      BBTisk_, BitBtn3_, BitBtn4_, BBSetup_, EmailBtn_})
        topLayout->addWidget(w);
    topLayout->addStretch();
    topLayout->addWidget(BBKonec_);

    QRPreview1_ = new QPrintPreviewWidget(printer_.get(), this);
    QRPreview1_->setObjectName(QStringLiteral("QRPreview1"));
    QRPreview1_->setViewMode(QPrintPreviewWidget::SinglePageView);

    StatusBar_ = new QWidget(this);
    StatusBar_->setObjectName(QStringLiteral("StatusBar"));
    Gauge_ = new QProgressBar(StatusBar_);
    Gauge_->setObjectName(QStringLiteral("Gauge"));
    Gauge_->setRange(0, 100);
    Gauge_->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: blue; }"));
    auto* statusLayout = new QHBoxLayout(StatusBar_);
    statusLayout->setContentsMargins(2, 2, 2, 2);
    statusLayout->addWidget(Gauge_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(QRPreview1_, 1);
    layout->addWidget(StatusBar_);

    // FormCreate
    Gauge_->setValue(0);
    ProgressCount = 0;
    StatusBar_->setVisible(false);

    for (QToolButton* b : {SB1S_, SBPS_, SBDS_, SBKS_})
        connect(b, &QToolButton::clicked, this, [this, b] { SBZmenaSClick(b->property("tag").toInt()); });
    connect(SpinEdit2_, &QSpinBox::valueChanged, this, &TPrevForm::SpinEdit2Change);
    connect(BBTisk_, &QPushButton::clicked, this, &TPrevForm::BBTiskClick);
    connect(BitBtn3_, &QPushButton::clicked, this, &TPrevForm::BitBtn3Click);
    connect(BitBtn4_, &QPushButton::clicked, this, &TPrevForm::BitBtn4Click);
    connect(BBSetup_, &QPushButton::clicked, this, &TPrevForm::BBSetupClick);
    connect(EmailBtn_, &QPushButton::clicked, this, &TPrevForm::EmailBtnClick);
    connect(BBKonec_, &QPushButton::clicked, this, &TPrevForm::BBKonecClick);
    connect(QRPreview1_, &QPrintPreviewWidget::paintRequested, this, &TPrevForm::paintPreview);
    connect(this, &QDialog::finished, this, [this] { session_.PreviewOpen = false; });

    // The window sees every key first, whichever control has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TPrevForm::~TPrevForm() = default;

void TPrevForm::setReport(ReportForm* report, bool longReport) {
    report_ = report;
    longReport_ = longReport;
    built_ = false;
}

void TPrevForm::setDocument(ReportDocument document) {
    document_ = std::move(document);
    report_ = nullptr;
    built_ = true;
    QRPreview1_->updatePreview();
}

int TPrevForm::PaperZoom(const ReportPageSetup& setup) {
    const bool portrait = setup.orientation == QPageLayout::Portrait;
    if (setup.paper == QPageSize::A4)
        return portrait ? 89 : 63;
    return portrait ? 177 : 125;
}

bool TPrevForm::HasPrinter() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void TPrevForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TPrevForm::FormShow() {
    session_.PreviewOpen = true;
    const bool hasPrinter = HasPrinter();
    BBTisk_->setEnabled(hasPrinter);
    BBSetup_->setVisible(hasPrinter);
    if (!built_)
        buildReport();
    CurrentPage = 1;
    ShowPageNumber();
    raise();
    QRPreview1_->fitToWidth();
    setZoomBox(PaperZoom(document_.setup));
    SpinEdit2Change();
    if (BBTisk_->isEnabled())
        BBTisk_->setFocus();
    else
        SpinEdit2_->setFocus();
}

void TPrevForm::buildReport() {
    built_ = true;
    if (!report_)
        return;
    StatusBar_->setVisible(longReport_);
    document_ = report_->build([this](int total) { StepProgress(total); });
    StatusBar_->setVisible(false);
    QRPreview1_->updatePreview();
}

void TPrevForm::paintPreview(QPrinter* printer) {
    QList<int> all;
    for (int p = 1; p <= document_.pageCount(); ++p)
        all << p;
    PrintReportPages(document_, *printer, all);
}

void TPrevForm::StepProgress(int total) {
    ++ProgressCount;
    const int value = total <= 0 ? 100 : int(std::min<qint64>(100, qint64(ProgressCount) * 100 / total));
    if (value == Gauge_->value())
        return;
    Gauge_->setValue(value);
    if (StatusBar_->isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int TPrevForm::gaugeValue() const {
    return Gauge_->value();
}

void TPrevForm::ShowPageNumber() {
    EStr_->setText(tr(" Strana ") + QString::number(CurrentPage) + tr(". z ") +
                   QString::number(document_.pageCount()));
}

void TPrevForm::SBZmenaSClick(int tag) {
    switch (tag) {
        case 1:
            CurrentPage = 1;
            break;
        case 2:
            --CurrentPage;
            break;
        case 3:
            ++CurrentPage;
            break;
        case 4:
            CurrentPage = document_.pageCount();
            break;
        default:
            break;
    }
    CurrentPage = std::clamp(CurrentPage, 1, std::max(1, document_.pageCount()));
    if (QRPreview1_->currentPage() != CurrentPage && CurrentPage <= QRPreview1_->pageCount())
        QRPreview1_->setCurrentPage(CurrentPage);
    ShowPageNumber();
}

bool TPrevForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const bool control = modifiers & Qt::ControlModifier;
    switch (key) {
        case Qt::Key_Escape:
            BBKonecClick();
            return true;
        case Qt::Key_PageUp:
            SBZmenaSClick(2);
            return true;
        case Qt::Key_PageDown:
            SBZmenaSClick(3);
            return true;
        case Qt::Key_End:
        case Qt::Key_Home:
            if (!control)
                return false;
            SBZmenaSClick(key == Qt::Key_End ? 4 : 1);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (auto* view = QRPreview1_->findChild<QGraphicsView*>()) {
                QScrollBar* bar = view->verticalScrollBar();
                bar->setValue(bar->value() + (key == Qt::Key_Up ? -16 : 16));
            }
            SBZmenaSClick(0);
            return true;
        default:
            return false;
    }
}

void TPrevForm::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyDown(event->key(), event->modifiers()))
        QDialog::keyPressEvent(event);
}

bool TPrevForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(key->key(), key->modifiers()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TPrevForm::setZoomBox(int percent) {
    SpinEdit2_->setValue(std::clamp(percent, SpinEdit2_->minimum(), SpinEdit2_->maximum()));
}

int TPrevForm::zoomPercent() const {
    return qRound(QRPreview1_->zoomFactor() * 100);
}

void TPrevForm::SpinEdit2Change() {
    QRPreview1_->setZoomFactor(SpinEdit2_->value() / 100.0);
}

void TPrevForm::BitBtn3Click() {
    QRPreview1_->fitInView();
    const QSignalBlocker block(SpinEdit2_);
    setZoomBox(zoomPercent());
}

void TPrevForm::BitBtn4Click() {
    QRPreview1_->fitToWidth();
    const QSignalBlocker block(SpinEdit2_);
    setZoomBox(zoomPercent());
}

void TPrevForm::BBSetupClick() {
    QPrintDialog dialog(printer_.get(), this);
    session_.ui.runModal(dialog);
}

void TPrevForm::EmailBtnClick() {
    const QString email = session_.CurrentOwner.Email;
    if (email.isEmpty()) {
        session_.ui.message(Severity::Information, tr("Vybraný klient nemá e-mail uveden."));
        return;
    }
    QGuiApplication::clipboard()->setText(email);
    session_.ui.message(Severity::Information,
                        tr("Email: ") + email + QStringLiteral("\r\n") + tr(" byl zkopírován do schránky."));
}

void TPrevForm::BBKonecClick() {
    reject();
}

void TPrevForm::BBTiskClick() {
    if (!HasPrinter())
        return;
    TfrmSelectPrinter dialog(session_.ui, this);
    dialog.PageCount = document_.pageCount();
    dialog.PrinterIndex = int(QPrinterInfo::availablePrinterNames().indexOf(printer_->printerName()));
    dialog.Copies = printer_->copyCount();
    if (session_.ui.runModal(dialog) != QDialog::Accepted)
        return;
    printer_->setPrinterName(dialog.printerName());
    if (!PrintReport(document_, dialog.printerName(), dialog.choice()))
        session_.ui.message(Severity::Error, tr("Tisk se nezdařil."));
}

int PreviewReport(Session& session, ReportForm& report, bool longReport) {
    TPrevForm form(session, QApplication::activeWindow());
    form.setReport(&report, longReport);
    return session.ui.runModal(form);
}

}  // namespace karmo
