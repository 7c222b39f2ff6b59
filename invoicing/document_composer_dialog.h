#pragma once

#include <optional>

#include "core/base/form_dialog.h"
#include "core/report/report_model.h"
#include "invoicing/composer_commands.h"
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
// The commands: "&Náhled" previews the document and offers to post it; "&Tisk" (and Enter, while
// a printer is installed) prints it on the printer chosen, after the posting of a new document has
// succeeded; "&Zaúčtovat" posts it without printing; each offers the promissory note of an unpaid
// rest and closes the window, which stays open when a posting failed. "S&oupis" previews the item
// list; "&Dodací list" (one visit) and "&Platební výměr" print the visit's delivery note and the
// payment assessment with the note's number. A stored document is printed, never posted.
//
// One window lives as long as the program (OpenDocumentComposer); every opening starts from its
// request alone.
class TfFakturaDPH : public UiFormDialog<Ui::TfFakturaDPH> {
    Q_OBJECT

  public:
    explicit TfFakturaDPH(Session& session, QWidget* parent = nullptr);

    // True while the opening fills the controls: leaving the number checks nothing then.
    bool Loading = false;
    // The printers "&Tisk" offers (none: the button is off) and how it prints on them; read at each
    // opening.
    ComposerPrinting Printing = SystemPrinting();

    // Fills every control for the request. False when the opening stopped (the user was told
    // why): the window is then not to be shown. `context` opens the windows the composer uses
    // (the payer list, the change calculator) until FormClose.
    bool FormShow(CommandContext& context, const invoicing::ComposeRequest& request);
    // After the window closed: it keeps no context.
    void FormClose();

    // The document as the controls show it.
    const InvoiceDraft& draft() const;
    // The number this opening posted the document under; empty while nothing was posted.
    const QString& postedNumber() const { return posted_; }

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
    void NahledBtnClick();
    void TiskBtnClick();
    void ZauctovatBtnClick();
    void SoupisBtnClick();
    void DodakBtnClick();
    void PlatakBtnClick();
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
    // What leaving the edit does (nothing for another widget).
    void leaveEdit(QObject* edit);
    // A command run by its key leaves no edit: the typed number and what the focused edit holds
    // are taken as leaving them would take them. False when a value was refused.
    bool takeTypedValues();
    // The values taken and the checks of a new document passed (each refusal told).
    bool commandMayRun();
    // Posts the document as shown; false when the posting refused or failed (told).
    bool post();
    int typUctu() const;
    // Shows a laid-out report in the preview window until it is closed; its printer dialog
    // proposes `copies`.
    void preview(ReportDocument document, int copies);
    // The promissory note of what the document leaves unpaid, when the user wants it.
    void offerPromissoryNote();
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
    bool printerInstalled_ = false;
    bool refused_ = false;  // an edit's value was refused since the flag was cleared
    QString posted_;
};

// Opens the program's one composer, kept by the context's host (or one of its own while the kept
// one is in use), for the request: the number it posted (empty when it posted nothing); nothing
// when the opening stopped.
std::optional<invoicing::ComposeResult> OpenDocumentComposer(CommandContext& c,
                                                             const invoicing::ComposeRequest& request);

}  // namespace karmo
