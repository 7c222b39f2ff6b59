#pragma once

#include <optional>

#include "core/base/form_dialog.h"
#include "invoicing/document_composer.h"
#include "invoicing/ui_document_composer_dialog.h"
#include "invoicing/windows.h"

class QLineEdit;

namespace karmo {

class Session;
struct CommandContext;

// "Sestavení dokladu": the document of a visit, of a case's unbilled visits or of an owner's
// visits of a period, composed for printing and posting: the practice, the payer and the patient,
// the lines with the VAT summary, the payment form with the number of its series, the dates, the
// owner's credit and advances, the coefficient, the card fee, the foreign client, the amounts and
// the euro amount. A visit that carries a number shows its stored document, read-only. The
// controls are a view of the document (draft()); every change goes through DocumentComposition
// and the controls are filled again from it. Esc and "&Storno" close it; F5 opens the change
// calculator for a cash payment; Ctrl+F9 in the number gives the number of the "D" series.
//
// One window lives as long as the program (OpenDocumentComposer); every opening starts from its
// request alone.
class TfFakturaDPH : public UiFormDialog<Ui::TfFakturaDPH> {
    Q_OBJECT

  public:
    explicit TfFakturaDPH(Session& session, QWidget* parent = nullptr);

    // True while the opening fills the controls: leaving the number checks nothing then.
    bool Loading = false;

    // Fills every control for the request. False when the opening stopped (the user was told
    // why): the window is then not to be shown. `context` opens the windows the composer uses
    // (the payer list, the change calculator) until FormClose.
    bool FormShow(CommandContext& context, const invoicing::ComposeRequest& request);
    // After the window closed: it keeps no context.
    void FormClose();

    // The document as the controls show it.
    const InvoiceDraft& draft() const;

    // The handlers.
    void uhradaChange(int paymentForm);
    void cisloExit();
    void DatumExit(QLineEdit* edit);
    void casExit();
    void SplatnostChange(int days);
    void ChkRoundClick(bool checked);
    void PrirazkaExit();
    void Edit3Exit();
    void edit1Exit();
    void zaplacenoExit();
    void ChkZahrClick(bool checked);
    void EuroBtnClick(bool down);
    void KursBtnClick();
    void PlatceBtnClick();
    void HelpBtnClick();
    // F5: the change calculator for the amount paid, when paying in cash.
    void ShowPaymentCalculator();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void retranslate() override;

  private:
    // Fills every control from the composition.
    void showDraft();
    void fillPaymentForms();
    void fillGrids();
    // The euro amount shown: of the amount paid at the rate, while the euro amount is asked for.
    double euroAmount() const;
    // The focus back into an edit whose value was refused.
    void refocus(QWidget* edit);
    // A read failed while the document was made again: the window closes.
    void closeComposer();
    // The spin buttons and the Up and Down keys of the date and time edits.
    void stepDate(QLineEdit* edit, int days);
    void stepTime(int direction);
    template <class Edit>
    void editHeader(Edit edit);

    Session& session_;
    CommandContext* context_ = nullptr;
    std::optional<DocumentComposition> composition_;
    bool euroShown_ = false;  // the euro button is down
    bool showing_ = false;    // the controls are being filled
};

// Opens the program's one composer, kept by the context's host (or one of its own while the kept
// one is in use), for the request: what it posted (nothing yet: the number stays empty); nothing
// when the opening stopped.
std::optional<invoicing::ComposeResult> OpenDocumentComposer(CommandContext& c,
                                                             const invoicing::ComposeRequest& request);

}  // namespace karmo
