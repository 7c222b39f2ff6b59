#pragma once

#include <optional>

#include "items/windows.h"

#include "core/base/form_dialog.h"
#include "items/drug_rows.h"
#include "items/ui_drug_form.h"
#include "stock/api.h"

class QCheckBox;
class QLineEdit;

namespace karmo {

class Session;
class WindowHost;
struct CommandContext;
class TFnpNumericEdit;
class TfPocet1;

// The drug dispensing form "Vkládání léků": ten rows of drugs given, sold or prescribed at the
// session's current visit, typed by hand or filled from a stock card or the drug code list, booked
// by OK as drug lines with the write-off of their stock. The rows and their arithmetic live in
// DrugRows; the form shows them. One form lives as long as the program (DrugForm); every showing
// starts empty.
class TfLeky : public UiFormDialog<Ui::TfLeky>, public StockBookingForm {
    Q_OBJECT

  public:
    explicit TfLeky(Session& session, QWidget* parent = nullptr);
    ~TfLeky() override;

    // Set by the opener before showing: the stock-card pick opens as soon as the form is shown.
    bool OpenStockOnShow = false;
    // Where the stock and code-list picks find their kept windows (none: one per pick).
    WindowHost* Host = nullptr;
    // Result: OK booked the rows and closed the form.
    bool Picked = false;

    // Prepares a showing: empty rows, the controls as the user's rights and the patient allow.
    void FormShow();
    // The first activation of a showing: the stock-card pick when OpenStockOnShow asked for it.
    void FormActivate();
    // Shows the form modally through the session's interaction; true when rows were booked.
    bool run();

    const DrugRows& rows() const { return rows_; }

    // The handlers of the rows (n = 1..10).
    void PocetExit(int n);
    void CenaExit(int n);
    void CelkemExit(int n);
    void DphExit(int n);
    void RpClick(int n);
    void OdpisClick(int n);
    void kusPick(int n);
    // The commands.
    void SlevaBtnClick();
    void SarzeBtnClick();
    void SkladBtnClick(bool fromKey = false);
    void CiselnikBtnClick(bool fromKey = false);
    void OKClick();
    void HelpBtnClick();
    // The focus into the name of the first row without one, else into the last dosage.
    void FocusFirstFreeRow();

    // StockBookingForm: the stock register and the code list fill free rows themselves.
    int lineCount() const override { return DrugRows::kCount; }
    bool lineIsFree(int n) const override;
    void fillLine(int n, const StockBookingLine& line) override;
    void linesChanged() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    struct RowWidgets {
        QLineEdit* name;
        QLineEdit* batch;
        QLineEdit* dosage;
        TFnpNumericEdit* count;
        TFnpNumericEdit* price;
        TFnpNumericEdit* total;
        TFnpNumericEdit* vat;
        QLineEdit* herdAnimal;
        QCheckBox* prescribed;
        QCheckBox* writeOff;
    };
    // Moves the typed values of every row into the rows, and the rows into the controls.
    void readRows();
    void showRows();
    void showBatchColumn(bool shown);
    int rowOf(QObject* widget) const;

    Session& session_;
    DrugRows rows_;
    QList<RowWidgets> widgets_;
    TfPocet1* pocet1_;
    bool blanksAreFree_ = false;  // what a fill takes for a free row: a picked row by the buttons
    bool showing_ = false;        // the controls are being set from the rows
};

// Opens the program's one drug dispensing form, kept by the context's host (or one of its own
// while the kept one is in use), on the request's visit (the program's current one): empty,
// filled from the request's calculation, or with the stock-card pick opening at once. Whether it
// booked; nothing when it could not open.
std::optional<items::BookingResult> OpenDrugBooking(CommandContext& c, const items::BookingRequest& request);

}  // namespace karmo
