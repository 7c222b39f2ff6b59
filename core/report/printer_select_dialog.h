#pragma once

#include <optional>

#include "core/base/form_dialog.h"
#include "core/report/report_render.h"
#include "core/report/ui_printer_select_dialog.h"

namespace karmo {

class Interaction;

// The pages a page list such as "1,3,5,12-19" names, among pages 1 .. 255, cut at the page in
// `lastPageText`. nullopt when an item between the commas is not a number or a range of two
// numbers, or when `lastPageText` is not a number. A range whose end is below its start names
// nothing; numbers above 255 name nothing.
std::optional<PageFlagSet> ParsePageListText(const QString& list, const QString& lastPageText);

// The printer dialog of the preview, "Výběr tiskárny": the printer, all pages, a range or a
// page list, and the number of copies.
class TfrmSelectPrinter : public UiFormDialog<Ui::TfrmSelectPrinter> {
    Q_OBJECT

  public:
    explicit TfrmSelectPrinter(Interaction& interaction, QWidget* parent = nullptr);

    // Set by the caller before showing; Copies and the page choice are read back after OK.
    int Copies = 1;
    int PrinterIndex = 0;  // into the installed printers
    int PageCount = 0;     // the report's pages: the end of the preset range
    int FromPage = 0;
    int ToPage = 0;
    bool UsePageList = false;
    PageFlagSet PageFlags{};

    QString printerName() const;
    PrintChoice choice() const;

    void FormShow();
    void cbPrintersChange();
    void AllPagesRbClick();
    void FromEdtChange(QLineEdit* edit);
    void PagesEdtChange();
    void BitBtn1Click();
    // Fills PageFlags from the page list, or says how to write one and returns false.
    bool ParsePageList();

  protected:
    void retranslate() override;
    void firstShow() override;

  private:
    // What the status line says about the chosen printer.
    enum class PrinterStatus { None, Waiting, MultipleCopies, SingleCopy };
    void showStatus(PrinterStatus status);

    Interaction& interaction_;
    PrinterStatus status_ = PrinterStatus::None;
};

}  // namespace karmo
