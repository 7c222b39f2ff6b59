#pragma once

#include <QList>
#include <optional>

#include "core/base/form_dialog.h"
#include "sales/sales_slip.h"
#include "sales/ui_sales_slip_window.h"

class QLineEdit;

namespace karmo {

class Session;
struct CommandContext;
class TFnpNumericEdit;

// The sales slip "Prodejka": a counter sale of up to ten lines to the current client, taken from
// stock cards (Alt+S), the drug code list (Alt+C) or typed, priced with VAT, the card fee and the
// rounding, optionally in euros; "Zaúčtovat" posts it, "Náhled" previews it and offers to post,
// "Tisk" posts and prints it. The slip lives in a SalesSlip the form only shows. One window lives
// as long as the program; every showing starts a new slip.
class TfProdejkaDPH : public UiFormDialog<Ui::TfProdejkaDPH> {
    Q_OBJECT

  public:
    explicit TfProdejkaDPH(Session& session, QWidget* parent = nullptr);
    ~TfProdejkaDPH() override;

    // Set by the opener: the windows the slip opens (stock register, drug code list, change
    // calculator) and the shared count dialog. Without it those do nothing.
    CommandContext* Context = nullptr;

    // Starts a new slip: the numbers of the series loaded, the controls as the user's rights and
    // the practice's VAT status want them. When the numbers cannot be read the window keeps what
    // it showed (false).
    bool FormShow();

    const SalesSlip& slip() const { return slip_; }

    // The line handlers (n = 1..10).
    void PocetExit(int n);
    void CenaExit(int n);
    void DphExit(int n);
    void SDphExit(int n);
    // Alt+S and Alt+C in the name of line n, and the clickable labels for the focused line.
    void SkladPick(int n);
    void CiselnikPick(int n);
    void UhradaChange(int index);
    void PrirazkaChange();
    void EuroBtnClick(bool pressed);
    void KursBtnClick();
    void ShowPaymentCalculator();
    void CisloExit();
    void ZauctovatBtnClick();
    void NahledBtnClick();
    void TiskBtnClick();
    void HelpBtnClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct LineWidgets {
        QLineEdit* name;
        TFnpNumericEdit* count;
        TFnpNumericEdit* price;
        TFnpNumericEdit* vat;
        TFnpNumericEdit* priceWithVat;
        TFnpNumericEdit* total;
    };
    void showSlip();
    void applyLayout();
    // The line whose name has the focus; 0 for none.
    int focusedLine() const;
    void focusAfterFill(int n);
    // The dates and the time typed, into the slip; false after telling which one is no date.
    bool readDates();
    bool checksPass();
    bool post();
    void printSlip();
    void setActionsEnabled(bool enabled);

    Session& session_;
    SalesSlip slip_;
    QList<LineWidgets> lines_;
    bool showing_ = false;  // the controls are being set from the slip
};

// Opens the program's one sales slip, kept by the context's host, for the session's current
// client and shows it until it is closed.
void ShowSalesSlip(CommandContext& c);

}  // namespace karmo
