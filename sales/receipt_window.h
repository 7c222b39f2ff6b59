#pragma once

#include "core/base/form_dialog.h"
#include "sales/receipt.h"
#include "sales/ui_receipt_window.h"

namespace karmo {

class Session;
struct CommandContext;
struct ReportDocument;

// The cash-desk receipt "Stvrzenka" and, in its other mode, the debt reminder "Upomínka" to the
// owner selected in the card index. A receipt is numbered by its payment form, optionally converted
// to euros; "Tisk" posts and prints it and closes, "Náhled" previews it and offers to post it,
// keeping the window open; a window posts one receipt. A reminder proposes the debt and the letter,
// previews or prints it and posts nothing. The receipt lives in a Receipt the form only shows.
class TfStvrzenka : public UiFormDialog<Ui::TfStvrzenka> {
    Q_OBJECT

  public:
    explicit TfStvrzenka(Session& session, QWidget* parent = nullptr);

    // Set by the opener before FormShow: 'S' a receipt, anything else a reminder.
    QChar LetterKind = QLatin1Char('U');
    // Set by the opener: the main window, whose card index shows the client's new credit after a
    // posting. Without it the card index is left as it is.
    CommandContext* Context = nullptr;

    // Fills the window for the current owner in the mode of LetterKind.
    void FormShow();

    const Receipt& receipt() const { return receipt_; }

    void UhradaChange(int index);
    void UhradaBtnClick();
    void DoplatekBtnClick();
    void EuroBtnClick(bool pressed);
    void KursBtnClick();
    void CisloExit();
    void NahledBtnClick();
    void TiskBtnClick();
    void HelpBtnClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showReceipt();
    void stepTime(int direction);
    // The date and time typed, into the receipt; false after telling which one is none.
    bool readDateAndTime();
    // The date, the time and the number read and checked (the number not used yet); false after
    // the message, the refused edit having the focus.
    bool readyToPost();
    // Posts the receipt; after a posting the card index shows the client again with the new credit.
    bool post();
    // Prints on the default printer; a workstation without one keeps a PDF file in temp/ and opens it.
    void printDirectly(const ReportDocument& document, const QString& fileName, const QString& savedText);

    Session& session_;
    Receipt receipt_;
    bool showing_ = false;  // the controls are being set from the receipt
};

// Opens the window in the mode of `letterKind` ('S' the receipt, 'U' the reminder) for the
// session's current owner and shows it until it is closed.
void ShowReceiptWindow(CommandContext& c, QChar letterKind);

}  // namespace karmo
