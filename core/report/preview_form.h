#pragma once

#include <memory>

#include "core/base/form_dialog.h"
#include "core/report/report_model.h"
#include "core/report/ui_preview_form.h"

class QPrinter;
class QPrintPreviewWidget;

namespace karmo {

class Session;

// The preview window "Náhled" of every printed report: page navigation, zoom, the progress
// gauge while the report is put together, the owner's e-mail to the clipboard, and printing
// through the printer dialog. The report is built when the window is first shown. The window
// has the keys (Esc closes, PgUp/PgDn, Ctrl+Home/End, arrows scroll) whichever control has the
// focus.
class TPrevForm : public UiFormDialog<Ui::TPrevForm> {
    Q_OBJECT

  public:
    explicit TPrevForm(Session& session, QWidget* parent = nullptr);
    ~TPrevForm() override;

    // The report to build on the first showing; `longReport` shows the progress gauge meanwhile.
    void setReport(ReportForm* report, bool longReport);
    // A report already laid out.
    void setDocument(ReportDocument document);
    const ReportDocument& document() const { return document_; }
    // The number of copies the printer dialog proposes when the print button opens it.
    void setCopies(int copies);

    int CurrentPage = 1;
    int ProgressCount = 0;

    // The zoom in percent the preview opens at for the report's paper.
    static int PaperZoom(const ReportPageSetup& setup);
    static bool HasPrinter();

    void FormShow();
    // One record more of `total`, or of a total not known yet (kReportTotalUnknown).
    void StepProgress(int total);
    void ShowPageNumber();
    // 1 first page, 2 previous, 3 next, 4 last.
    void SBZmenaSClick(int tag);
    void SpinEdit2Change();
    void BitBtn3Click();
    void BitBtn4Click();
    void BBSetupClick();
    void EmailBtnClick();
    void BBKonecClick();
    void BBTiskClick();
    // The keys of the window: true when the key was one of its own.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    int gaugeValue() const;
    int zoomPercent() const;

  protected:
    void retranslate() override;
    void firstShow() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildReport();
    void paintPreview(QPrinter* printer);
    void setZoomBox(int percent);

    Session& session_;
    ReportForm* report_ = nullptr;
    bool longReport_ = false;
    bool built_ = false;
    ReportDocument document_;
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* QRPreview1_;
};

// Shows a report in the preview window and returns when the window is closed (the modal run
// goes through the session's interaction).
int PreviewReport(Session& session, ReportForm& report, bool longReport = false);
// The same for a report already laid out; the printer dialog proposes `copies`.
int PreviewDocument(Session& session, ReportDocument document, int copies = 1);

}  // namespace karmo
