/*
 * Runs the receipt and reminder window around one record, receipt_, which FormShow opens and which
 * must be there before the handlers are of use. Edits of the number, amount and purpose go into it
 * at once, the date and time only when readyToPost reads them. Changes of payment form or euro
 * rate are worked out on the record, and showReceipt then brings the controls into line with it.
 * showing_ is raised while code sets controls, so that their change signals are not taken for
 * typing. Preview and print share readyToPost and post, but the preview asks before posting and
 * the print posts first.
 */
#include "sales/receipt_window.h"

#include <QDir>
#include <QKeyEvent>
#include <QLocale>
#include <QPrinterInfo>
#include <algorithm>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/output/output_files.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/report/preview_form.h"
#include "core/report/report_render.h"
#include "core/routines/numbering.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "sales/debt_reminder.h"
#include "sales/receipt_prints.h"
#include "sales/sales_slip.h"

namespace karmo {

namespace {

constexpr int kReceiptHelp = 46;

// Day and month take two digits, so 5 March 2024 is shown as 05.03.2024; an invalid date gives an
// empty text.
QString receiptWindowDate(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// The memo shows a line end as Qt does; the receipt keeps it as CR LF.
QString receiptWindowShown(const QString& text) {
    // replace() changes the string it is called on, so it works on a copy and the receipt's text
    // keeps its CR LF.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

TfStvrzenka::TfStvrzenka(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    // Enter belongs to the purpose's lines: the receipt is posted by its buttons only.
    setEnterKey(EnterKey::Ignored);
    ui.majitel6->setVisible(false);  // the phones are printed, never shown

    ConfigureDateEdit(ui.Datum);
    ConfigureTimeEdit(ui.cas, false);
    AttachDateSteps(ui.Datum, ui.SpinButton1Up, ui.SpinButton1Down, session_.clock);
    connect(ui.SpinButton2Up, &QToolButton::clicked, this, [this] { stepTime(1); });
    connect(ui.SpinButton2Down, &QToolButton::clicked, this, [this] { stepTime(-1); });
    // The filter sees the key presses of the time edit before the edit does, which lets
    // eventFilter turn Up and Down into steps.
    ui.cas->installEventFilter(this);
    AttachExitValidation(ui.Datum, session_.ui, &ValidateDateText);
    AttachExitValidation(ui.cas, session_.ui, &ValidateTimeText);

    // textEdited comes from typing only, not from setText, so this handler needs no showing_ test.
    connect(ui.cislo, &QLineEdit::textEdited, this, [this](const QString& text) { receipt_.number = text; });
    connect(ui.cislo, &QLineEdit::editingFinished, this, &TfStvrzenka::CisloExit);
    // currentIndexChanged also comes when showReceipt selects the row; without the test, showing
    // the receipt would count as a new choice of payment form.
    connect(ui.Uhrada, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!showing_)
            UhradaChange(index);
    });
    connect(ui.castka, &QLineEdit::textChanged, this, [this] {
        if (showing_)
            return;
        // The amount goes into the receipt first, because the euro amount shown next is read back
        // from there.
        SetReceiptAmount(receipt_, ui.castka->value());
        showing_ = true;
        ui.Eura->setValue(receipt_.euro);
        showing_ = false;
    });
    connect(ui.Memo1, &QPlainTextEdit::textChanged, this, [this] {
        if (showing_)
            return;
        const QString typed = ui.Memo1->toPlainText();
        receipt_.text = ReceiptTextOf(typed);
        // What the journal cannot hold is not kept on the screen either.
        const QString kept = receiptWindowShown(receipt_.text);
        // Setting the text here fires textChanged again, and showing_ ends that second call at
        // once. setPlainText puts the caret at the start, so it is moved to the end for typing to
        // go on.
        if (kept != typed) {
            showing_ = true;
            ui.Memo1->setPlainText(kept);
            ui.Memo1->moveCursor(QTextCursor::End);
            showing_ = false;
        }
    });
    connect(ui.EuroBtn, &QToolButton::toggled, this, [this](bool pressed) {
        if (!showing_)
            EuroBtnClick(pressed);
    });
    connect(ui.KursBtn, &QToolButton::clicked, this, &TfStvrzenka::KursBtnClick);
    connect(ui.UhradaBtn, &QPushButton::clicked, this, &TfStvrzenka::UhradaBtnClick);
    connect(ui.DoplatekBtn, &QPushButton::clicked, this, &TfStvrzenka::DoplatekBtnClick);
    connect(ui.NahledBtn, &QPushButton::clicked, this, &TfStvrzenka::NahledBtnClick);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfStvrzenka::TiskBtnClick);
    connect(ui.ZavritBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfStvrzenka::HelpBtnClick);
}

// Opens the receipt or reminder and sets every control from it. The memo and the amount are filled
// under showing_, so their handlers do not write the shown values back into the fresh record.
// showReceipt clears the flag itself and is therefore called last, after the euro button is
// released, since it reads that button's state.
void TfStvrzenka::FormShow() {
    receipt_ = OpenReceipt(session_, LetterKind);
    const bool receipt = !receipt_.reminder;
    const tuser& user = session_.CurrentUser;
    showing_ = true;
    setWindowTitle(receipt ? tr("Stvrzenka") : tr("Upomínka"));
    ui.Lnadpis->setText(receipt ? tr("Pokladní stvrzenka") : tr("Upomínka"));
    ui.Lcastka->setText(receipt ? tr("Přijato") : tr("Dlužná částka:"));
    ui.Label7->setText(user.UserName);
    ui.NahledBtn->setEnabled(HasRight(session_, RightAccounting));
    ui.Lcislo->setEnabled(receipt);
    // This enabled state also decides later whether CisloExit checks the number and whether a
    // refused number can take the focus.
    ui.cislo->setEnabled(receipt && HasRight(session_, RightChangeDocumentNumber));
    ui.UhradaBtn->setEnabled(receipt);
    ui.DoplatekBtn->setEnabled(receipt);
    ui.Lmena->setText(QLocale().currencySymbol());

    ui.user1->setText(user.PracticeName);
    ui.user2->setText(user.PracticeStreet);
    ui.user3->setText(user.PracticeStreet2);
    ui.user4->setText(user.PracticeTown);
    ui.Lico->setText(tr("IČ: ") + user.PracticeCompanyId);
    ui.Ldic->setText(tr("DIČ:") + user.PracticeVatId);
    const QStringList payer = SlipPayerLines(receipt_.owner, false);
    QLabel* const payerLabels[] = {ui.majitel1, ui.majitel2, ui.majitel3,
                                   ui.majitel4, ui.majitel5, ui.majitel6};
    // value(n) gives an empty text past the end of the list, so a shorter payer list clears the
    // remaining labels.
    for (int n = 0; n < 6; ++n)
        payerLabels[n]->setText(payer.value(n));

    ui.Datum->setText(receiptWindowDate(receipt_.date));
    ui.cas->setText(receipt_.time.toString(QStringLiteral("hh:mm")));
    ui.Memo1->setPlainText(receiptWindowShown(receipt_.text));
    ui.castka->setValue(receipt_.amount);
    ui.EuroBtn->setChecked(false);
    showing_ = false;
    showReceipt();
    ui.Memo1->setFocus();
}

// Sets the controls that depend on the payment form and the euro state. It leaves showing_ false
// whatever it was before, so a caller cannot hold the flag across this call.
void TfStvrzenka::showReceipt() {
    showing_ = true;
    // setText would move the caret to the end, so an unchanged number is left alone.
    if (ui.cislo->text() != receipt_.number)
        ui.cislo->setText(receipt_.number);
    // The enum value is used as the row number, so the rows of the combo box must stay in the
    // order of ReceiptPayment.
    ui.Uhrada->setCurrentIndex(static_cast<int>(receipt_.payment));
    ui.kredit->setText(ReceiptCreditText(receipt_));
    // Euros are paid in cash only.
    ui.EuroBtn->setVisible(!receipt_.reminder && receipt_.payment == ReceiptPayment::Cash);
    ui.Eura->setValue(receipt_.euro);
    ui.Eura->setVisible(ui.EuroBtn->isChecked());
    ui.KursBtn->setVisible(ui.EuroBtn->isChecked());
    showing_ = false;
}

// The euro button is released under showing_, so EuroBtnClick does not run in between and the
// receipt is changed by ReceiptPaymentChange alone.
void TfStvrzenka::UhradaChange(int index) {
    showing_ = true;
    ui.EuroBtn->setChecked(false);
    showing_ = false;
    // The clamp keeps the cast within the three forms: an index of -1, a combo box with nothing
    // selected, becomes 0.
    ReceiptPaymentChange(session_, receipt_, static_cast<ReceiptPayment>(std::clamp(index, 0, 2)));
    showReceipt();
}

// showing_ is left down on purpose here: the memo's own handler carries the new purpose into the
// receipt. The text typed before is replaced whole.
void TfStvrzenka::UhradaBtnClick() {
    ui.Memo1->setPlainText(PartPaymentPurpose());
}

void TfStvrzenka::DoplatekBtnClick() {
    ui.Memo1->setPlainText(FinalPaymentPurpose());
}

void TfStvrzenka::EuroBtnClick(bool pressed) {
    // A refused press must leave the button up again. It is released under showing_, otherwise the
    // toggle would call this method a second time and run ReleaseReceiptEuro.
    if (pressed && !PressReceiptEuro(session_, receipt_)) {
        showing_ = true;
        ui.EuroBtn->setChecked(false);
        showing_ = false;
    } else if (!pressed) {
        ReleaseReceiptEuro(receipt_);
    }
    ui.Eura->setToolTip(ReceiptEuroHint(receipt_.euroRate));
    showReceipt();
}

void TfStvrzenka::KursBtnClick() {
    const double rate =
        AskNumber(session_, tr("Přepočet měny"), tr("Zadejte kurs přepočtu Eura"), 3, receipt_.euroRate);
    // Written as a negation so that NaN is turned away together with zero and negative rates; the
    // receipt then keeps its old rate.
    if (!(rate > 0))
        return;
    ChangeReceiptEuroRate(session_, receipt_, rate);
    ui.Eura->setToolTip(ReceiptEuroHint(receipt_.euroRate));
    showReceipt();
}

// Checks the number when the edit is left and brings the focus back while it is in use. Leaving
// for the close button is exempt, so a used number does not hold the user in the window. A posted
// receipt is not checked again.
void TfStvrzenka::CisloExit() {
    receipt_.number = ui.cislo->text();
    if (showing_ || !ui.cislo->isEnabled() || focusWidget() == ui.ZavritBtn || !receipt_.numberTyped() ||
        receipt_.posted)
        return;
    if (IsDocumentNumberUsed(session_, receipt_.number))
        ui.cislo->setFocus();
}

// The caret position goes into the step and is put back afterwards, because setText moves it to
// the end; repeated steps thus start from the same place. setText also clears the modified flag,
// which is raised again as after typing.
void TfStvrzenka::stepTime(int direction) {
    const int caret = ui.cas->cursorPosition();
    ui.cas->setText(StepReceiptTime(MaskedEditText(ui.cas), caret, direction, session_.clock.now().time()));
    ui.cas->setModified(true);
    ui.cas->setCursorPosition(caret);
}

// Both texts are checked before either is stored, so a wrong time does not leave a new date beside
// the old time in the receipt.
bool TfStvrzenka::readDateAndTime() {
    const QString date = MaskedEditText(ui.Datum);
    if (!ValidateDateText(session_.ui, date)) {
        ui.Datum->setFocus();
        return false;
    }
    const QString time = MaskedEditText(ui.cas);
    if (!ValidateTimeText(session_.ui, time)) {
        ui.cas->setFocus();
        return false;
    }
    receipt_.date = DateFromText(date);
    receipt_.time = TimeFromText(time);
    return true;
}

// The print button is disabled while PostReceipt runs, so it cannot be pressed again meanwhile,
// and is enabled again whether or not the posting succeeded. An empty result means nothing was
// posted, and the card index and controls stay as they are.
bool TfStvrzenka::post() {
    ui.TiskBtn->setEnabled(false);
    const std::optional<QString> number = PostReceipt(session_, receipt_);
    ui.TiskBtn->setEnabled(true);
    if (!number)
        return false;
    // The card index shows the client again, with the credit the receipt raised.
    if (Context)
        Context->main.moveCardIndexTo(receipt_.owner.Id, receipt_.patientId);
    showReceipt();
    return true;
}

// The PDF is made only when no printer is installed; a failed print on an existing one ends with
// the message and leaves no file. Folder and file name are joined as they are, so tempFolder() has
// to end with a separator.
void TfStvrzenka::printDirectly(const ReportDocument& document, const QString& fileName,
                                const QString& savedText) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        if (!PrintReport(document, QString(), PrintChoice{}))
            session_.ui.message(Severity::Error, tr("Tisk se nezdařil."));
        return;
    }
    QDir().mkpath(session_.paths.tempFolder());
    if (!SaveReportPdf(document, session_.paths.tempFolder() + fileName)) {
        session_.ui.message(Severity::Error, tr("Tisk se nezdařil."));
        return;
    }
    session_.ui.message(Severity::Information, savedText + ShownTempPath(session_.paths, fileName));
    ShellOpen(session_, session_.paths.tempFolder() + fileName);
}

bool TfStvrzenka::readyToPost() {
    if (!readDateAndTime())
        return false;
    if (!ReceiptNumberFree(session_, receipt_)) {
        // A disabled edit cannot take the focus, which is the case for a user without the right to
        // change the number.
        if (ui.cislo->isEnabled())
            ui.cislo->setFocus();
        return false;
    }
    return true;
}

void TfStvrzenka::NahledBtnClick() {
    if (receipt_.reminder) {
        TfrepUpominka report(session_, ReminderPrintOf(receipt_));
        PreviewReport(session_, report);
        return;
    }
    if (!readyToPost())
        return;
    // The preview is filled before the posting, from the receipt as just checked, and includes the
    // euro line when a rate is set.
    TfrepStvrzenka report(session_, ReceiptPrintOf(receipt_, true));
    PreviewReport(session_, report);
    // Posted or not, the window stays open; it will not post a second receipt.
    if (session_.ui.ask(tr("Zaúčtovat stvrzenku?"), {Answer::Yes, Answer::No}) == Answer::Yes)
        post();
}

void TfStvrzenka::TiskBtnClick() {
    if (receipt_.reminder) {
        TfrepUpominka report(session_, ReminderPrintOf(receipt_));
        printDirectly(report.document(), QStringLiteral("upominka.pdf"),
                      tr("Upomínka byla uložena do souboru "));
        accept();
        return;
    }
    if (!readyToPost())
        return;
    // A receipt that could not be posted is not printed: the window stays open to post it again.
    if (!post())
        return;
    // Filled only after post(), so the paper shows the receipt as the posting left it.
    TfrepStvrzenka report(session_, ReceiptPrintOf(receipt_, false));
    printDirectly(report.document(), QStringLiteral("stvrzenka.pdf"),
                  tr("Stvrzenka byla uložena do souboru "));
    accept();
}

void TfStvrzenka::HelpBtnClick() {
    ShowHelp(session_, kReceiptHelp);
}

bool TfStvrzenka::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.cas && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.modifiers() == Qt::NoModifier && (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down)) {
            stepTime(key.key() == Qt::Key_Up ? 1 : -1);
            // Returning true ends the key press here, so the edit itself does not react to the
            // arrow.
            return true;
        }
    }
    return UiFormDialog::eventFilter(watched, event);
}

void ShowReceiptWindow(CommandContext& c, QChar letterKind) {
    TfStvrzenka window(c.session, c.parent);
    window.LetterKind = letterKind;
    // LetterKind and Context have to be set before FormShow, which reads the mode when it opens
    // the record.
    window.Context = &c;
    window.FormShow();
    ShowCentredModal(c, window);
}

}  // namespace karmo
