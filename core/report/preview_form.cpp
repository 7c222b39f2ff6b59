/*
 * Shows a laid-out report in a print preview widget and sends it to a chosen printer. A caller
 * hands over either a report still to be built or a finished document before the modal run; the
 * first showing builds the former, and from then on painting, page count, zoom and printing all
 * read document_. The preview widget holds no content of its own: it asks for painting, and
 * paintPreview answers with the pages of document_. CurrentPage is the window's own page position,
 * which the widget is made to follow. Buttons and keys end in the same handlers, so a change there
 * affects both.
 */
#include "core/report/preview_form.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsView>
#include <QKeyEvent>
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

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/report/printer_select_dialog.h"
#include "core/report/report_render.h"

namespace karmo {

namespace {

// Records between two redraws of a gauge that runs without a total.
constexpr int kUnknownTotalStep = 256;

}  // namespace

// The preview widget has to exist before the loop at the end, which installs the event filter on
// the widgets found at that moment; a control added later would keep its keys to itself.
TPrevForm::TPrevForm(Session& session, QWidget* parent)
    : UiFormDialog(parent),
      session_(session),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    // Set in code, as Designer has no place for them: the maximise button, the style's icons,
    // the preview widget (it is made on the form's printer, which the print setup changes), and
    // the progress bar hidden until a long report is put together.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    ui.SB1S->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    ui.SBPS->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    ui.SBDS->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    ui.SBKS->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    ui.BBTisk->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ui.BitBtn3->setIcon(style()->standardIcon(QStyle::SP_TitleBarNormalButton));
    ui.BitBtn4->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    ui.BBSetup->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    QRPreview1_ = new QPrintPreviewWidget(printer_.get(), this);
    QRPreview1_->setObjectName(QStringLiteral("QRPreview1"));
    QRPreview1_->setViewMode(QPrintPreviewWidget::SinglePageView);
    ui.layout->insertWidget(ui.layout->indexOf(ui.StatusBar), QRPreview1_, 1);
    ui.StatusBar->setVisible(false);

    // The step of each button stands in its "tag" property. A button without the property yields
    // 0, which changes no page.
    for (QToolButton* b : {ui.SB1S, ui.SBPS, ui.SBDS, ui.SBKS})
        connect(b, &QToolButton::clicked, this, [this, b] { SBZmenaSClick(b->property("tag").toInt()); });
    connect(ui.SpinEdit2, &QSpinBox::valueChanged, this, &TPrevForm::SpinEdit2Change);
    connect(ui.BBTisk, &QPushButton::clicked, this, &TPrevForm::BBTiskClick);
    connect(ui.BitBtn3, &QPushButton::clicked, this, &TPrevForm::BitBtn3Click);
    connect(ui.BitBtn4, &QPushButton::clicked, this, &TPrevForm::BitBtn4Click);
    connect(ui.BBSetup, &QPushButton::clicked, this, &TPrevForm::BBSetupClick);
    connect(ui.EmailBtn, &QPushButton::clicked, this, &TPrevForm::EmailBtnClick);
    connect(ui.BBKonec, &QPushButton::clicked, this, &TPrevForm::BBKonecClick);
    connect(QRPreview1_, &QPrintPreviewWidget::paintRequested, this, &TPrevForm::paintPreview);
    // finished comes however the dialog ends, so the flag FormShow raises is lowered on closing by
    // button, key or window frame alike.
    connect(this, &QDialog::finished, this, [this] { session_.PreviewOpen = false; });

    // The window sees every key first, whichever control has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TPrevForm::~TPrevForm() = default;

// Only notes the report; clearing built_ makes FormShow build it. The pointer is not owned, so the
// report must outlive the first showing.
void TPrevForm::setReport(ReportForm* report, bool longReport) {
    report_ = report;
    longReport_ = longReport;
    built_ = false;
}

// With built_ already true FormShow skips the build. updatePreview is needed because the widget
// does not notice that document_ has changed.
void TPrevForm::setDocument(ReportDocument document) {
    document_ = std::move(document);
    report_ = nullptr;
    built_ = true;
    QRPreview1_->updatePreview();
}

void TPrevForm::setCopies(int copies) {
    // Kept on the preview's printer, which the print button hands to the printer dialog.
    printer_->setCopyCount(std::max(1, copies));
}

// The landscape values keep the page about as wide on the screen as the portrait ones: A4 takes
// 210 mm x 0.89 or 297 mm x 0.63, both about 187 mm. Every paper other than A4 gets the second
// pair.
int TPrevForm::PaperZoom(const ReportPageSetup& setup) {
    const bool portrait = setup.orientation == QPageLayout::Portrait;
    if (setup.paper == QPageSize::A4)
        return portrait ? 89 : 63;
    return portrait ? 177 : 125;
}

// Asks the system anew on each call, so BBTiskClick notices a printer list that became empty after
// FormShow enabled the button.
bool TPrevForm::HasPrinter() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void TPrevForm::firstShow() {
    FormShow();
}

void TPrevForm::retranslate() {
    UiFormDialog::retranslate();
    // The page text is put together in code, so it has to be written again in the new language.
    // Before the build there is no page count to write.
    if (built_)
        ShowPageNumber();
}

// The build comes first, because the page text needs the page count and the zoom needs the paper
// of document_.
void TPrevForm::FormShow() {
    session_.PreviewOpen = true;
    const bool hasPrinter = HasPrinter();
    ui.BBTisk->setEnabled(hasPrinter);
    ui.BBSetup->setVisible(hasPrinter);
    if (!built_)
        buildReport();
    CurrentPage = 1;
    ShowPageNumber();
    raise();
    QRPreview1_->fitToWidth();
    setZoomBox(PaperZoom(document_.setup));
    // Called directly, as the spin box signals only a changed value: if it already held this
    // percentage, the preview would stay at the fitted width.
    SpinEdit2Change();
    // A disabled button cannot take the focus, so without a printer it goes to the zoom box.
    if (ui.BBTisk->isEnabled())
        ui.BBTisk->setFocus();
    else
        ui.SpinEdit2->setFocus();
}

void TPrevForm::buildReport() {
    // Set before the build, which processes events through StepProgress: a FormShow arriving
    // meanwhile must not start a second build.
    built_ = true;
    if (!report_)
        return;
    // Besides showing the gauge, this decides whether StepProgress processes events: it does so
    // only while the bar is visible.
    ui.StatusBar->setVisible(longReport_);
    document_ = report_->build([this](int total) { StepProgress(total); });
    ui.StatusBar->setVisible(false);
    QRPreview1_->updatePreview();
}

// Paints every page on each request, numbered from 1; the widget itself picks the one to show.
// Three pages give the list 1, 2, 3.
void TPrevForm::paintPreview(QPrinter* printer) {
    QList<int> all;
    for (int p = 1; p <= document_.pageCount(); ++p)
        all << p;
    PrintReportPages(document_, *printer, all);
}

// Called by the report once per record. With a known total the gauge is touched only when the
// whole percentage changes: of 400 records, the 50th and the 51st both give 12, and the 52nd gives
// 13 and a redraw.
void TPrevForm::StepProgress(int total) {
    ++ProgressCount;
    if (total == kReportTotalUnknown) {
        // Without a total the gauge can only show that records still come: it runs as busy, and
        // is redrawn every so many records rather than for each.
        if (ui.Gauge->maximum() != 0)
            ui.Gauge->setRange(0, 0);
        if (ProgressCount % kUnknownTotalStep == 0 && ui.StatusBar->isVisible())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    // The product is taken in 64 bits, as a large count times 100 would overflow an int. More
    // records than announced stay at 100, and a total of zero is not divided by.
    const int value = total <= 0 ? 100 : int(std::min<qint64>(100, qint64(ProgressCount) * 100 / total));
    if (value == ui.Gauge->value())
        return;
    ui.Gauge->setValue(value);
    // Keys and clicks are held back until the build is over, so the user cannot close the window
    // or start printing while document_ is still being made.
    if (ui.StatusBar->isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int TPrevForm::gaugeValue() const {
    return ui.Gauge->value();
}

// Page 2 of 5 reads " Strana 2. z 5".
void TPrevForm::ShowPageNumber() {
    ui.EStr->setText(tr(" Strana ") + QString::number(CurrentPage) + tr(". z ") +
                     QString::number(document_.pageCount()));
}

// The steps are taken without a check and corrected afterwards: on page 5 of 5, tag 3 gives 6,
// which is cut back to 5. Any other tag keeps the page and only brings the widget and the text in
// line with it.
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
    // The inner max keeps the upper bound from falling below 1 for a document without pages, a
    // case std::clamp does not allow.
    CurrentPage = std::clamp(CurrentPage, 1, std::max(1, document_.pageCount()));
    // The widget's own page count may differ from the document's, so it is asked only for a page
    // it has.
    if (QRPreview1_->currentPage() != CurrentPage && CurrentPage <= QRPreview1_->pageCount())
        QRPreview1_->setCurrentPage(CurrentPage);
    ShowPageNumber();
}

// True means the key is used up and the focused control does not get it. Home and End without Ctrl
// are left to that control, where they move the text cursor.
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
            // The preview widget offers no scrolling of its own, so its inner view is looked up by
            // type. The scroll bar limits the value to its range, so the ends need no check.
            if (auto* view = QRPreview1_->findChild<QGraphicsView*>()) {
                QScrollBar* bar = view->verticalScrollBar();
                bar->setValue(bar->value() + (key == Qt::Key_Up ? -16 : 16));
            }
            // Tag 0 turns no page, but returns the widget to CurrentPage if scrolling made another
            // page its current one.
            SBZmenaSClick(0);
            return true;
        default:
            return false;
    }
}

// Serves keys that reach the window itself, which the event filter on its child widgets does not
// cover.
void TPrevForm::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyDown(event->key(), event->modifiers()))
        UiFormDialog::keyPressEvent(event);
}

// Runs before the watched control sees the key. So the up and down arrows scroll the preview even
// in the zoom box, rather than stepping its number.
bool TPrevForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(key->key(), key->modifiers()))
            return true;
    }
    return UiFormDialog::eventFilter(watched, event);
}

// A changed value also sets the preview's zoom through SpinEdit2Change, unless the caller blocks
// the box's signals.
void TPrevForm::setZoomBox(int percent) {
    ui.SpinEdit2->setValue(std::clamp(percent, ui.SpinEdit2->minimum(), ui.SpinEdit2->maximum()));
}

int TPrevForm::zoomPercent() const {
    return qRound(QRPreview1_->zoomFactor() * 100);
}

void TPrevForm::SpinEdit2Change() {
    QRPreview1_->setZoomFactor(ui.SpinEdit2->value() / 100.0);
}

void TPrevForm::BitBtn3Click() {
    QRPreview1_->fitInView();
    // The box only reports the fitted zoom here. Unblocked, it would send the rounded percentage
    // back, turning a fit of 0.634 into a fixed 0.63.
    const QSignalBlocker block(ui.SpinEdit2);
    setZoomBox(zoomPercent());
}

void TPrevForm::BitBtn4Click() {
    QRPreview1_->fitToWidth();
    // Blocked for the same reason as in BitBtn3Click: the rounded number must not replace the
    // fitted width.
    const QSignalBlocker block(ui.SpinEdit2);
    setZoomBox(zoomPercent());
}

// The dialog writes its settings into printer_ itself, so the result is not looked at. BBTiskClick
// later proposes the printer and copies found there.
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

// Rejecting emits finished, which lowers the session's PreviewOpen flag.
void TPrevForm::BBKonecClick() {
    reject();
}

// Presets the printer dialog from the document and printer_, then prints with what it returns.
// Cancelling leaves printer_ as it was.
void TPrevForm::BBTiskClick() {
    if (!HasPrinter())
        return;
    TfrmSelectPrinter dialog(session_.ui, this);
    dialog.PageCount = document_.pageCount();
    // A name not among the installed printers gives -1, which the dialog ignores, leaving its
    // first printer selected.
    dialog.PrinterIndex = int(QPrinterInfo::availablePrinterNames().indexOf(printer_->printerName()));
    dialog.Copies = printer_->copyCount();
    if (session_.ui.runModal(dialog) != QDialog::Accepted)
        return;
    // Remembered so that the next print from this window proposes the same printer.
    printer_->setPrinterName(dialog.printerName());
    if (!PrintReport(document_, dialog.printerName(), dialog.choice()))
        session_.ui.message(Severity::Error, tr("Tisk se nezdařil."));
}

// The report is built inside the modal run, so it is used by reference only until this returns.
int PreviewReport(Session& session, ReportForm& report, bool longReport) {
    TPrevForm form(session, QApplication::activeWindow());
    form.setReport(&report, longReport);
    return session.ui.runModal(form);
}

// The document is moved into the form, and the copies are set before showing, so both are in place
// when the print button is pressed.
int PreviewDocument(Session& session, ReportDocument document, int copies) {
    TPrevForm form(session, QApplication::activeWindow());
    form.setCopies(copies);
    form.setDocument(std::move(document));
    return session.ui.runModal(form);
}

}  // namespace karmo
