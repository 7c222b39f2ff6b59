/*
 * Runs the modal window in which a billing document is composed, previewed, printed and posted.
 * The draft inside composition_ holds the values; handlers change it through editHeader or a
 * DocumentComposition method, and showDraft then refills the controls from it. While showing_ is
 * set, the payment form, due days and message signals are ignored, so a refill does not count as
 * user input. The number, dates, time and amounts are taken when their edit loses focus, through
 * eventFilter and leaveEdit, and commands take the focused edit themselves with takeTypedValues.
 * FormShow has to succeed before the window is shown, and FormClose drops the context afterwards.
 */
#include "invoicing/document_composer_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPrinterInfo>
#include <QTimer>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/report/preview_form.h"
#include "core/report/printer_select_dialog.h"
#include "core/routines/numbering.h"
#include "core/routines/routines.h"
#include "core/settings/practice_settings.h"
#include "invoicing/delivery_note_sources.h"
#include "invoicing/payment_assessment.h"
#include "invoicing/payment_rules.h"
#include "invoicing/promissory_note.h"

namespace karmo {

namespace {

constexpr int kComposerHelp = 4;

const QString kShownDate = QStringLiteral("dd.MM.yyyy");
const QString kShownTime = QStringLiteral("hh:mm");

// The columns of the item grid that hold what the program reads, not what the user does.
constexpr int kFirstHiddenColumn = 5;
constexpr int kItemColumns = 10;

// Splitting an empty string would give a list with one empty line, so empty text becomes an empty
// list. Otherwise "a\nb" gives two lines, and showDraft joins them with the same character, which
// brings back exactly the text typed.
QStringList messageLinesOf(const QString& text) {
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

}  // namespace

// Wires the controls once for the life of the window. The window can serve several openings, so
// whatever depends on the request belongs in FormShow or showDraft, not here.
TfFakturaDPH::TfFakturaDPH(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    fillPaymentForms();
    for (QLineEdit* date : {ui.Datum1, ui.Datum2, ui.Datum3})
        ConfigureDateEdit(date);
    ConfigureTimeEdit(ui.cas, false);

    ui.polozky->setColCount(kItemColumns);
    ui.dane->setColCount(4);
    for (TFDataGrid* grid : {ui.polozky, ui.dane}) {
        grid->setFixedCols(0);
        grid->setFixedRows(1);
        grid->setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing |
                         goRowSelect);
    }
    // One heading row and the four rows fillGrids writes: three tax rates and the total.
    ui.dane->setRowCount(5);
    ui.polozky->setColWidth(0, 260);
    // Columns 5 to 9 are shrunk to 2 pixels, not removed, so their cells can still be filled and
    // read like the others.
    for (int col = kFirstHiddenColumn; col < kItemColumns; ++col)
        ui.polozky->setColWidth(col, 2);
    // The card amount stands out as a box to read from.
    ui.Lkartou->setAutoFillBackground(true);
    ui.Lkartou->setBackgroundRole(QPalette::Base);
    ui.Edit3->setDecimals(2);
    ui.Eura->setDecimals(2);

    // The values checked when the user leaves them, and the keys of the number and the dates.
    for (QWidget* edit : std::initializer_list<QWidget*>{ui.cislo, ui.Datum1, ui.Datum2, ui.Datum3, ui.cas,
                                                         ui.Edit3, ui.Prirazka, ui.edit1, ui.zaplaceno})
        edit->installEventFilter(this);

    // An index of -1 means that nothing is chosen, as after clearing the list, and is no payment
    // form to pass on.
    connect(ui.uhrada, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!showing_ && index >= 0)
            uhradaChange(index);
    });
    // valueChanged also fires when showDraft sets the value; without the test on showing_ a refill
    // would start SplatnostChange, which refills again.
    connect(ui.Splatnost, &QSpinBox::valueChanged, this, [this](int days) {
        if (!showing_)
            SplatnostChange(days);
    });
    // The message goes into the draft at each change of the text, without a refill, so typing is
    // not disturbed and commands need not collect it.
    connect(ui.Memo1, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_ && composition_) {
            const QStringList lines = messageLinesOf(ui.Memo1->toPlainText());
            editHeader([&lines](DraftHeader& h) { h.message = lines; });
        }
    });
    // clicked is emitted for the user's clicks but not for setChecked, so showDraft can set these
    // boxes and the euro button without starting their handlers.
    connect(ui.ChkRound, &QCheckBox::clicked, this, &TfFakturaDPH::ChkRoundClick);
    connect(ui.ChkZahr, &QCheckBox::clicked, this, &TfFakturaDPH::ChkZahrClick);
    connect(ui.EuroBtn, &QToolButton::clicked, this, &TfFakturaDPH::EuroBtnClick);
    connect(ui.KursBtn, &QPushButton::clicked, this, &TfFakturaDPH::KursBtnClick);
    connect(ui.PlatceBtn, &QPushButton::clicked, this, &TfFakturaDPH::PlatceBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfFakturaDPH::HelpBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.NahledBtn, &QPushButton::clicked, this, &TfFakturaDPH::NahledBtnClick);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfFakturaDPH::TiskBtnClick);
    connect(ui.ZauctovatBtn, &QPushButton::clicked, this, &TfFakturaDPH::ZauctovatBtnClick);
    connect(ui.SoupisBtn, &QPushButton::clicked, this, &TfFakturaDPH::SoupisBtnClick);
    connect(ui.DodakBtn, &QPushButton::clicked, this, &TfFakturaDPH::DodakBtnClick);
    connect(ui.PlatakBtn, &QPushButton::clicked, this, &TfFakturaDPH::PlatakBtnClick);

    const std::pair<QWidget*, QLineEdit*> dateSpins[] = {
        {ui.SpinButton1, ui.Datum1}, {ui.SpinButton2, ui.Datum2}, {ui.SpinButton3, ui.Datum3}};
    // The buttons are found by name, such as SpinButton1Up and SpinButton1Down inside SpinButton1.
    // Renaming one in the form still compiles and fails only at run time. The lambdas capture the
    // edit's pointer by value because the array is gone once the constructor ends.
    for (const auto& [spin, edit] : dateSpins) {
        QLineEdit* date = edit;
        connect(spin->findChild<QToolButton*>(spin->objectName() + QStringLiteral("Up")),
                &QToolButton::clicked, this, [this, date] { stepDate(date, 1); });
        connect(spin->findChild<QToolButton*>(spin->objectName() + QStringLiteral("Down")),
                &QToolButton::clicked, this, [this, date] { stepDate(date, -1); });
    }
    connect(ui.SpinButton5Up, &QToolButton::clicked, this, [this] { stepTime(1); });
    connect(ui.SpinButton5Down, &QToolButton::clicked, this, [this] { stepTime(-1); });

    // Nothing to print or post before a document is shown.
    for (QPushButton* button :
         {ui.NahledBtn, ui.TiskBtn, ui.ZauctovatBtn, ui.DodakBtn, ui.PlatakBtn, ui.SoupisBtn})
        button->setEnabled(false);
}

// Hands the header to a callable taking DraftHeader&, and does nothing without a composition. It
// does not refill the controls: a caller whose change shows elsewhere in the window calls
// showDraft itself.
template <class Edit>
void TfFakturaDPH::editHeader(Edit edit) {
    if (composition_)
        composition_->editHeader(edit);
}

// The order of the entries is data: the index goes unchanged into the header's paymentForm and
// comes back from it in showDraft. Moving an entry would change what the stored values mean.
void TfFakturaDPH::fillPaymentForms() {
    const bool wasShowing = showing_;
    showing_ = true;
    // On the first call the list is empty and this is -1, so nothing is chosen afterwards. Later
    // calls, made to change the language, keep the user's choice.
    const int chosen = ui.uhrada->currentIndex();
    ui.uhrada->clear();
    ui.uhrada->addItem(tr("hotově"));
    ui.uhrada->addItem(tr("převodem"));
    ui.uhrada->addItem(tr("kartou"));
    ui.uhrada->setCurrentIndex(chosen);
    // Restored instead of cleared, so a caller that had already silenced the signals keeps them
    // silent.
    showing_ = wasShowing;
}

// Texts put together at run time with tr() have to be made again in the new language. showDraft
// does that for the labels and grids, so it runs once a document is open.
void TfFakturaDPH::retranslate() {
    UiFormDialog::retranslate();
    fillPaymentForms();
    if (composition_) {
        setWindowTitle(tr("Sestavení dokladu:  ") + session_.CurrentUser.UserName);
        showDraft();
    }
}

// Without a composition this gives a shared empty draft, so callers need no test of their own. The
// reference must not be kept across FormShow, which discards the composition it points into.
const InvoiceDraft& TfFakturaDPH::draft() const {
    static const InvoiceDraft none;
    return composition_ ? composition_->draft() : none;
}

bool TfFakturaDPH::FormShow(CommandContext& context, const invoicing::ComposeRequest& request) {
    context_ = &context;
    // What an earlier opening left is dropped before the new one is tried. A posted_ left over
    // would be returned by postedNumber() as if this opening had posted it.
    composition_.reset();
    euroShown_ = false;
    posted_.clear();
    // Read before showDraft, which enables the print button from it.
    printerInstalled_ = !Printing.installed().isEmpty();
    Loading = true;
    setWindowTitle(tr("Sestavení dokladu:  ") + session_.CurrentUser.UserName);
    auto opened = DocumentComposition::open(session_, request);
    if (!opened) {
        Loading = false;
        return false;
    }
    composition_ = std::move(opened);
    QRadioButton* layouts[] = {ui.TypUctu0, ui.TypUctu1, ui.TypUctu2};
    // The setting is forced into the range of the three buttons: 5 selects the last and -1 the
    // first, so a stray value cannot index past the array.
    layouts[qBound(0, int(session_.Settings.ReceiptType), 2)]->setChecked(true);
    ui.ChkRazitko->setChecked(false);
    showDraft();
    Loading = false;
    (composition_->isNew() ? static_cast<QWidget*>(ui.uhrada) : ui.StornoBtn)->setFocus();
    return true;
}

// posted_ has to survive this call, because OpenDocumentComposer reads postedNumber() after it.
void TfFakturaDPH::FormClose() {
    context_ = nullptr;
}

// Gives 0 while the euro button is up. That is so for a stored document, where EuroBtnClick does
// nothing, so showDraft works out its euro amount directly from the stored rate.
double TfFakturaDPH::euroAmount() const {
    const InvoiceDraft& d = draft();
    return euroShown_ ? EuroAmount(d.amounts.zaplaceno, d.header.exchangeRate) : 0;
}

void TfFakturaDPH::fillGrids() {
    const InvoiceDraft& d = draft();
    const bool vatPayer = d.regime.VatPayer;
    const QStringList titles = {tr("položka"), tr("počet"), tr("cena/ks"), tr("DPH%"),
                                vatPayer ? tr("celkem bez DPH") : tr("celkem")};
    // The heading plus one row for each item, but at least one row under the heading: no items
    // give 2 rows and three items give 4.
    ui.polozky->setRowCount(qMax(2, int(d.items.size()) + 1));
    // value() returns an empty string past the end of the five titles, so columns 5 to 9 get blank
    // headings; at() would be out of range there.
    for (int col = 0; col < kItemColumns; ++col)
        ui.polozky->setCell(col, 0, titles.value(col));
    // With no items the loop below writes nothing, and row 1 would still show the first item of
    // the document shown before.
    for (int col = 0; col < kItemColumns; ++col)
        ui.polozky->setCell(col, 1, QString());
    for (int row = 0; row < d.items.size(); ++row) {
        for (int col = 0; col < kItemColumns; ++col)
            ui.polozky->setCell(col, row + 1, ItemColumnText(d.items.at(row), col));
    }

    const QStringList summaryTitles = {tr("sazba daně"), tr("základ"), tr("výše DPH"), tr("včetně DPH")};
    for (int col = 0; col < 4; ++col)
        ui.dane->setCell(col, 0, summaryTitles.at(col));
    // The order fixes the grid rows: zero rate in row 1, reduced in row 2, standard in row 3 and
    // the total in row 4.
    const VatSummaryRow* rows[] = {&d.summary.zero, &d.summary.reduced, &d.summary.standard,
                                   &d.summary.total};
    for (int row = 0; row < 4; ++row) {
        ui.dane->setCell(0, row + 1, rows[row]->label);
        ui.dane->setCell(1, row + 1, FormatTwoDecimals(rows[row]->base));
        ui.dane->setCell(2, row + 1, FormatTwoDecimals(rows[row]->vat));
        ui.dane->setCell(3, row + 1, FormatTwoDecimals(rows[row]->withVat));
    }
}

// Refills every control, whatever was changed, so it can be called after any edit. Text typed in
// an edit but not yet taken into the draft is replaced.
void TfFakturaDPH::showDraft() {
    if (!composition_)
        return;
    const InvoiceDraft& d = composition_->draft();
    const DraftHeader& h = d.header;
    const ComposerAccount& account = composition_->account();
    const bool isNew = composition_->isNew();
    const bool statePaid = h.statePayerId > 0;
    const bool card = h.paymentForm == kCardPayment;
    const ComposerFields may = EditableFields(session_, isNew, account.credit);
    // Stays set until the last line. A return added in between would leave the payment form, due
    // days and message handlers switched off.
    showing_ = true;

    ui.Nazev->setText(DocumentTitle(session_));
    ui.cislo->setText(h.number);
    ui.cislo->setEnabled(may.number);
    ui.ChkZahr->setChecked(h.foreignClient);
    ui.ChkZahr->setEnabled(isNew);
    QFont foreign = ui.Label20->font();
    foreign.setBold(h.foreignClient);
    ui.Label20->setFont(foreign);
    ui.Lpid->setText(h.caseIdent);

    const tuser& practice = session_.CurrentUser;
    ui.user1->setText(practice.PracticeName);
    ui.user2->setText(practice.PracticeStreet);
    ui.user3->setText(practice.PracticeStreet2);
    ui.user4->setText(practice.PracticeTown);
    ui.Lico->setText(tr("IČ: ") + practice.PracticeCompanyId);
    ui.Ldic->setText(tr("DIČ:") + practice.PracticeVatId);

    QLabel* payer[] = {ui.majitel1, ui.majitel2, ui.majitel3, ui.majitel4, ui.majitel5, ui.majitel6};
    for (int i = 0; i < 6; ++i)
        payer[i]->setText(d.payerLines.at(i));
    // A state payer has no credit shown; the button that picks the payer takes part instead.
    ui.Label4->setVisible(!statePaid);
    ui.kredit->setVisible(!statePaid);
    ui.kredit->setText(FormatRoundedTenth(account.credit));
    QPalette creditPalette = ui.kredit->palette();
    creditPalette.setColor(QPalette::WindowText, CreditColour(account.credit));
    ui.kredit->setPalette(creditPalette);
    ui.zaloha->setText(tr("záloha: ") + FormatRoundedTenth(account.advances));
    ui.zaloha->setVisible(account.advances > 0);
    ui.PlatceBtn->setVisible(statePaid);
    ui.PlatceBtn->setEnabled(isNew && context_ && context_->windows.has(invoicing::AdministrationList));
    ui.pacient->setText(d.patientLine);

    fillGrids();
    const bool vatPayer = d.regime.VatPayer;
    ui.dane->setVisible(vatPayer);
    ui.Label7->setVisible(vatPayer);
    ui.Datum3->setVisible(vatPayer);

    ui.uhrada->setCurrentIndex(h.paymentForm);
    ui.uhrada->setEnabled(isNew);
    ui.Prirazka->setValue(h.cardFeePercent);
    // On a new document the fee edit and the Lkartou label exclude each other. Paying by card
    // shows the fee to set; any other form shows what the same total would come to by card.
    ui.Prirazka->setVisible(isNew && card);
    ui.Lprirazka->setVisible(isNew && card);
    ui.Lkartou->setVisible(isNew && !card);
    ui.Lkartou->setText(tr("kartou: ") + FormatRoundedTenth(CardPaymentAmount(
                                             d.amounts.toPay, h.cardFeePercent, h.roundToCrowns)));

    // setText also clears the edit's modified mark. DatumExit and casExit rely on that: they take
    // a value only if the user has typed since this refill.
    ui.Datum1->setText(h.issued.toString(kShownDate));
    ui.Datum2->setText(h.due.toString(kShownDate));
    ui.Datum3->setText(h.taxableSupply.toString(kShownDate));
    ui.cas->setText(h.issuedTime.toString(kShownTime));
    // Worked out again from the two dates at each refill, so it follows a change of either of
    // them.
    ui.Splatnost->setValue(DueDays(h.issued, h.due));
    for (QWidget* date :
         std::initializer_list<QWidget*>{ui.Datum1, ui.Datum2, ui.Datum3, ui.cas, ui.Splatnost})
        date->setEnabled(may.dates);
    for (QWidget* spin : {ui.SpinButton1, ui.SpinButton2, ui.SpinButton5})
        spin->setVisible(may.dates);
    // The supply date has one more condition than the other dates: its edit and buttons are there
    // only for a VAT payer.
    ui.SpinButton3->setVisible(may.dates && vatPayer);
    ui.Navstevy->setText(d.visitsText);
    ui.Osetruji->setText(d.attendingText);
    ui.Datum4->setText(h.nextVisit);

    ui.Edit3->setValue(h.coefficient);
    ui.Edit3->setEnabled(may.coefficient);
    ui.Edit2->setValue(d.amounts.toPay);
    ui.edit1->setValue(d.amounts.fromAdvance);
    ui.edit1->setEnabled(may.advance);
    ui.doplatek->setValue(d.amounts.doplatek);
    ui.halire->setValue(d.amounts.halire);
    ui.zaplaceno->setValue(d.amounts.zaplaceno);
    ui.zaplaceno->setEnabled(isNew);
    ui.ChkRound->setChecked(h.roundToCrowns);
    ui.ChkRound->setVisible(isNew);
    ui.LRound->setVisible(isNew);

    // A new document asks for the euro amount of a cash payment; a stored one shows its own.
    const bool euro = isNew ? euroShown_ : h.exchangeRate > 0;
    ui.EuroBtn->setVisible(isNew && h.paymentForm == kCashPayment);
    ui.EuroBtn->setChecked(euroShown_);
    ui.KursBtn->setVisible(euro);
    ui.KursBtn->setEnabled(isNew);
    ui.Eura->setVisible(euro);
    ui.Eura->setEnabled(false);
    ui.Eura->setValue(isNew ? euroAmount() : EuroAmount(d.amounts.zaplaceno, h.exchangeRate));
    ui.Eura->setToolTip(euro ? EuroRateHint(h.exchangeRate) : QString());

    // setPlainText would move the caret to the start and empty the undo history, so the text is
    // replaced only when it really differs.
    const QString message = h.message.join(u'\n');
    if (ui.Memo1->toPlainText() != message)
        ui.Memo1->setPlainText(message);
    ui.Memo1->setReadOnly(!isNew);

    ui.NahledBtn->setEnabled(true);
    ui.TiskBtn->setEnabled(printerInstalled_);
    ui.ZauctovatBtn->setEnabled(isNew);
    ui.SoupisBtn->setEnabled(true);
    // The same condition as in DodakBtnClick: a delivery note belongs to one visit.
    ui.DodakBtn->setEnabled(d.mode == DraftMode::Visit);
    ui.PlatakBtn->setEnabled(true);
    showing_ = false;
}

// This is often called while the focus is still on its way to another widget, so taking it back
// waits until the event loop runs again. Passing the edit as context cancels the timer if the edit
// is destroyed first. refused_ tells takeTypedValues to stop its command.
void TfFakturaDPH::refocus(QWidget* edit) {
    refused_ = true;
    QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
}

// reject() hides the window but the calling code runs on, so refused_ is set to keep a command
// from printing or posting after it.
void TfFakturaDPH::closeComposer() {
    refused_ = true;
    reject();
}

// ---- Payment form, number, dates ----------------------------------------------------------------

void TfFakturaDPH::uhradaChange(int paymentForm) {
    if (!composition_ || !composition_->isNew())
        return;
    // For a new document the rate button and the euro field are shown by euroShown_ alone. Left
    // set, they would stay visible after a change from cash to card.
    euroShown_ = false;
    composition_->choosePaymentForm(session_, paymentForm);
    showDraft();
}

void TfFakturaDPH::cisloExit() {
    if (!composition_ || !composition_->isNew())
        return;
    const QString number = ui.cislo->text().trimmed();
    // Stored before the number is checked, so a later refill shows what the user typed and not the
    // previous number, even if it is refused.
    editHeader([&number](DraftHeader& h) { h.number = number; });
    // A user heading for the cancel button must be able to leave; a refusal here would pull the
    // focus back into the number.
    if (Loading || QApplication::focusWidget() == ui.StornoBtn)
        return;
    if (IsDocumentNumberUsed(session_, number))
        refocus(ui.cislo);
}

void TfFakturaDPH::DatumExit(QLineEdit* edit) {
    // A date the user has not typed in is neither checked nor taken, so merely tabbing through the
    // edits changes nothing.
    if (!composition_ || !edit->isModified())
        return;
    const QString text = MaskedEditText(edit);
    if (!ValidateDateText(session_.ui, text)) {
        refocus(edit);
        return;
    }
    // Cleared only after the check passed. A refused date keeps its mark and is checked again at
    // the next leaving.
    edit->setModified(false);
    const QDate date = DateFromText(text);
    editHeader([&](DraftHeader& h) {
        if (edit == ui.Datum1)
            TypeIssueDate(h, date);
        else if (edit == ui.Datum2)
            TypeDueDate(h, date);
        else
            h.taxableSupply = date;
    });
    showDraft();
}

void TfFakturaDPH::casExit() {
    if (!composition_ || !ui.cas->isModified())
        return;
    const QString text = MaskedEditText(ui.cas);
    if (!ValidateTimeText(session_.ui, text)) {
        refocus(ui.cas);
        return;
    }
    // As with the dates, a refused time stays marked as modified and is checked again.
    ui.cas->setModified(false);
    const QTime time = TimeFromText(text);
    editHeader([&time](DraftHeader& h) { h.issuedTime = time; });
    showDraft();
}

// Moves the due date in the draft; the refill then shows it in Datum2. The refill sets this spin
// box too, which showing_ keeps from calling back here.
void TfFakturaDPH::SplatnostChange(int days) {
    editHeader([days](DraftHeader& h) { SetDueDays(h, days); });
    showDraft();
}

// Serves both the spin buttons and the arrow keys. The enabled state set by showDraft decides
// whether the date may change, so a locked date ignores the step.
void TfFakturaDPH::stepDate(QLineEdit* edit, int days) {
    if (!composition_ || !edit->isEnabled())
        return;
    const QDate today = session_.clock.today();
    editHeader([&](DraftHeader& h) {
        if (edit == ui.Datum1)
            StepIssueDate(h, days, today);
        else if (edit == ui.Datum2)
            StepDueDate(h, days, today);
        else
            StepSupplyDate(h, days, today);
    });
    showDraft();
}

void TfFakturaDPH::stepTime(int direction) {
    if (!composition_ || !ui.cas->isEnabled())
        return;
    // The step depends on the caret position, and the setText in showDraft moves the caret to the
    // end. It is put back afterwards so that repeated steps start from the same position.
    const int caret = ui.cas->cursorPosition();
    const QTime now = session_.clock.now().time();
    editHeader([&](DraftHeader& h) { h.issuedTime = StepIssueTime(h.issuedTime, caret, direction, now); });
    showDraft();
    ui.cas->setCursorPosition(caret);
}

// ---- Amounts, fee, foreign client, euro ---------------------------------------------------------

void TfFakturaDPH::ChkRoundClick(bool checked) {
    if (!composition_ || !composition_->isNew())
        return;
    // A change of rounding takes the euro amount away; the user asks for it again with the button.
    euroShown_ = false;
    composition_->chooseRoundToCrowns(session_, checked);
    showDraft();
}

void TfFakturaDPH::PrirazkaExit() {
    if (!composition_ || !composition_->isNew())
        return;
    composition_->chooseCardFeePercent(session_, ui.Prirazka->value());
    showDraft();
}

void TfFakturaDPH::Edit3Exit() {
    // An unchanged coefficient is not chosen again, so passing through the edit does not make the
    // document anew.
    if (!composition_ || !composition_->isNew() || ui.Edit3->value() == draft().header.coefficient)
        return;
    if (!composition_->chooseCoefficient(session_, ui.Edit3->value())) {
        closeComposer();
        return;
    }
    showDraft();
}

void TfFakturaDPH::edit1Exit() {
    if (!composition_ || !composition_->isNew())
        return;
    const double typed = ui.edit1->value();
    // An unchanged amount is left alone, which also keeps a refusal from appearing when the user
    // only passes through.
    if (typed == draft().amounts.fromAdvance)
        return;
    // The result holds the text of a refusal and is empty on success.
    if (const auto refused = composition_->takeFromAdvance(typed)) {
        session_.ui.message(Severity::Warning, *refused);
        // The refused amount stays in the edit, rounded, for the user to correct. There is no
        // showDraft on this path, since it would put the draft's amount in its place.
        ui.edit1->setValue(RoundToHundredth(typed));
        refocus(ui.edit1);
        return;
    }
    showDraft();
}

void TfFakturaDPH::zaplacenoExit() {
    if (!composition_ || !composition_->isNew())
        return;
    const double typed = ui.zaplaceno->value();
    if (typed == draft().amounts.zaplaceno)
        return;
    if (const auto refused = composition_->setPaid(typed)) {
        session_.ui.message(Severity::Warning, *refused);
        // The same as for the advance, except that the rounding depends on the payment form.
        ui.zaplaceno->setValue(RoundPaidAmount(typed, draft().header.paymentForm));
        refocus(ui.zaplaceno);
        return;
    }
    showDraft();
}

void TfFakturaDPH::ChkZahrClick(bool checked) {
    if (!composition_ || !composition_->isNew())
        return;
    bool withoutVat = false;
    std::optional<QString> text;
    // The question comes only when the box is being ticked and the composition calls for it. Any
    // answer but Yes keeps the VAT, and the special text is read only after Yes.
    if (checked && composition_->asksWithoutVat(session_)) {
        withoutVat = session_.ui.ask(tr("Fakturovat bez DPH?"), {Answer::Yes, Answer::No},
                                     Severity::Information) == Answer::Yes;
        if (withoutVat)
            text = ForeignClientText(session_.paths);
    }
    composition_->chooseForeignClient(session_, checked, withoutVat, text);
    showDraft();
}

void TfFakturaDPH::EuroBtnClick(bool down) {
    if (!composition_ || !composition_->isNew())
        return;
    // Releasing the button writes a rate of 0 into the header. For a stored document showDraft
    // takes a rate above 0 as the sign that there is a euro amount to show.
    double rate = 0;
    if (down) {
        const auto stored = ReadEuroRate(session_);
        if (!stored) {
            // The click has already pressed the button down, so it is released when there is no
            // rate. setChecked emits no clicked signal, so this handler is not entered again.
            ui.EuroBtn->setChecked(false);
            return;
        }
        rate = *stored;
    }
    euroShown_ = down;
    editHeader([rate](DraftHeader& h) { h.exchangeRate = rate; });
    showDraft();
}

void TfFakturaDPH::KursBtnClick() {
    if (!composition_ || !composition_->isNew())
        return;
    const double rate = AskNumber(session_, tr("Přepočet měny"), tr("Zadejte kurs přepočtu Eura"), 3,
                                  draft().header.exchangeRate);
    // Written as a negation so that NaN is turned away along with zero and negative numbers; the
    // old rate then stays.
    if (!(rate > 0))
        return;
    editHeader([rate](DraftHeader& h) { h.exchangeRate = rate; });
    showDraft();
    SaveEuroRate(session_, rate);
}

void TfFakturaDPH::ShowPaymentCalculator() {
    if (!composition_ || !context_ || draft().header.paymentForm != kCashPayment)
        return;
    // Without the euro button down both the euro amount and the rate are passed as 0. There is no
    // test for a new document, so the calculator opens for a stored cash document too.
    context_->windows.open(invoicing::PaymentCalculator, *context_,
                           {.toPay = draft().amounts.zaplaceno,
                            .euroAmount = euroAmount(),
                            .exchangeRate = euroShown_ ? draft().header.exchangeRate : 0});
}

// ---- Payer, help, keys --------------------------------------------------------------------------

void TfFakturaDPH::PlatceBtnClick() {
    if (!composition_ || !context_ || !composition_->isNew())
        return;
    // Without a pick the payer and the controls stay as they are.
    if (const auto pick = context_->windows.open(invoicing::AdministrationList, *context_, {})) {
        composition_->choosePayer(*pick);
        showDraft();
    }
}

void TfFakturaDPH::HelpBtnClick() {
    ShowHelp(session_, kComposerHelp);
}

// Called with the widget losing the focus and, from takeTypedValues, with whichever widget has it.
// The cast is sound because the pointer was just compared with the three date edits.
void TfFakturaDPH::leaveEdit(QObject* watched) {
    if (watched == ui.cislo)
        cisloExit();
    else if (watched == ui.Datum1 || watched == ui.Datum2 || watched == ui.Datum3)
        DatumExit(static_cast<QLineEdit*>(watched));
    else if (watched == ui.cas)
        casExit();
    else if (watched == ui.Edit3)
        Edit3Exit();
    else if (watched == ui.Prirazka)
        PrirazkaExit();
    else if (watched == ui.edit1)
        edit1Exit();
    else if (watched == ui.zaplaceno)
        zaplacenoExit();
}

bool TfFakturaDPH::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a menu is no leaving of the edit.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // The handler runs before the edit sees the event. Returning false lets the edit handle
        // its loss of focus as usual, which it needs to do to stay consistent.
        leaveEdit(watched);
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == ui.cislo && key->key() == Qt::Key_F9 && key->modifiers() == Qt::ControlModifier) {
            // Replaces the typed number in the draft without the check of cisloExit, which follows
            // when the edit is left.
            const QString number = AccountingDocumentNumber(session_);
            editHeader([&number](DraftHeader& h) { h.number = number; });
            showDraft();
            return true;
        }
        // Up means one step later and Down one step earlier. The keys are taken only in the date
        // and time edits and without modifiers; elsewhere, as in the amounts, they go on to the
        // base class.
        const bool upDown = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        if (upDown && key->modifiers() == Qt::NoModifier) {
            const int direction = key->key() == Qt::Key_Up ? 1 : -1;
            if (watched == ui.Datum1 || watched == ui.Datum2 || watched == ui.Datum3) {
                stepDate(static_cast<QLineEdit*>(watched), direction);
                return true;
            }
            if (watched == ui.cas) {
                stepTime(direction);
                return true;
            }
        }
    }
    return UiFormDialog::eventFilter(watched, event);
}

void TfFakturaDPH::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        ShowPaymentCalculator();
        return;
    }
    // Other keys have to reach the base class, or the dialog would lose its usual ones such as
    // Esc.
    UiFormDialog::keyPressEvent(event);
}

// ---- Preview, print, post ----------------------------------------------------------------------

bool TfFakturaDPH::takeTypedValues() {
    if (!composition_)
        return false;
    // Cleared first so that only a refusal made during this run counts, not one the user has since
    // corrected.
    refused_ = false;
    if (composition_->isNew()) {
        // The command checks the number itself.
        const QString number = ui.cislo->text().trimmed();
        editHeader([&number](DraftHeader& h) { h.number = number; });
    }
    // The number is left out because it was taken above, and cisloExit would check it a second
    // time. Widgets of other windows are left out by isAncestorOf.
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != ui.cislo && isAncestorOf(focused))
        leaveEdit(focused);
    return !refused_ && composition_;
}

bool TfFakturaDPH::commandMayRun() {
    if (!takeTypedValues())
        return false;
    switch (CheckBeforePrinting(session_, *composition_)) {
        case ComposerCheck::Passed:
            return true;
        case ComposerCheck::NumberUsed:
            // The focus goes back only to an edit that can accept it; a disabled one cannot be
            // corrected anyway.
            if (ui.cislo->isEnabled())
                refocus(ui.cislo);
            return false;
        case ComposerCheck::RateRefused:
            return false;
    }
    return false;
}

bool TfFakturaDPH::post() {
    // Needs a composition, so callers go through commandMayRun first, and each of them makes sure
    // that the document is new.
    const DocumentPostingResult result = PostComposition(session_, *composition_);
    if (!result.posted()) {
        // The posting told why; a number another document holds is to be corrected.
        if (result.refusal == PostingRefusal::DuplicateNumber && ui.cislo->isEnabled())
            refocus(ui.cislo);
        return false;
    }
    // Set only on success. It is the number the opener gets back and the one TiskBtnClick prints,
    // which can differ from the number in the draft; the user is then told.
    posted_ = result.number;
    if (const auto other = PostedUnderOtherNumber(draft().header.number, result.number))
        session_.ui.message(Severity::Information, *other);
    return true;
}

// The reverse of the choice made in FormShow: the buttons stand for 0, 1 and 2, and 0 also covers
// the case that none is checked.
int TfFakturaDPH::typUctu() const {
    if (ui.TypUctu1->isChecked())
        return 1;
    if (ui.TypUctu2->isChecked())
        return 2;
    return 0;
}

// Returns only when the preview is closed, so the form can live on the stack, and whatever the
// caller does next happens after the user has seen the report.
void TfFakturaDPH::preview(ReportDocument document, int copies) {
    TPrevForm form(session_, this);
    form.setCopies(copies);
    form.setDocument(std::move(document));
    session_.ui.runModal(form);
}

void TfFakturaDPH::offerPromissoryNote() {
    if (const auto note = AskPromissoryNote(session_, draft()))
        preview(TfrepDluhUpis(session_, *note).build(), 1);
}

void TfFakturaDPH::NahledBtnClick() {
    if (!commandMayRun())
        return;
    preview(ComposerInvoice(session_, *composition_, typUctu(), ui.ChkRazitko->isChecked())->build(),
            InvoiceCopies(session_));
    offerPromissoryNote();
    // The order of the tests matters: a stored document brings no question, and post() runs only
    // after Yes. With No the window still closes, and postedNumber() stays empty.
    if (composition_->isNew() &&
        session_.ui.ask(tr("Zaúčtovat fakturu?"), {Answer::Yes, Answer::No}) == Answer::Yes && !post())
        return;  // a failed posting keeps the document open to be posted again
    accept();
}

void TfFakturaDPH::TiskBtnClick() {
    if (!printerInstalled_ || !commandMayRun())
        return;
    const QStringList printers = Printing.installed();
    TfrmSelectPrinter dialog(session_.ui, this);
    dialog.Copies = InvoiceCopies(session_);
    // indexOf gives -1 when the system has no default printer or it is not in the list.
    dialog.PrinterIndex = int(printers.indexOf(QPrinterInfo::defaultPrinterName()));
    // Cancelling here skips the posting and the printing, but the note is still offered and the
    // window closes.
    if (session_.ui.runModal(dialog) == QDialog::Accepted) {
        session_.PrinterChoice = {int(printers.indexOf(dialog.printerName())), dialog.Copies, false};
        // A new document is printed only once it is posted, under the number the posting took.
        if (composition_->isNew() && !post())
            return;
        // posted_ is empty for a stored document, since FormShow clears it and nothing is posted
        // here.
        const ReportDocument document =
            ComposerInvoice(session_, *composition_, typUctu(), ui.ChkRazitko->isChecked(), posted_)->build();
        // A failed print does not undo the posting. The user is told, and the window closes all
        // the same.
        if (!Printing.print(document, dialog.printerName(), dialog.choice()))
            session_.ui.message(Severity::Error, tr("Tisk se nezdařil."));
    }
    offerPromissoryNote();
    accept();
}

void TfFakturaDPH::ZauctovatBtnClick() {
    // The test for a new document comes first, so a stored one gets no checks or messages at all.
    if (!composition_ || !composition_->isNew() || !commandMayRun())
        return;
    if (post())
        accept();
}

void TfFakturaDPH::SoupisBtnClick() {
    // Takes the typed values but skips the checks of commandMayRun, so the item list can be seen
    // even while the number is one already used.
    if (!takeTypedValues())
        return;
    preview(ComposerItemList(session_, *composition_)->build(), InvoiceCopies(session_));
}

void TfFakturaDPH::DodakBtnClick() {
    // The values are taken first, so the note is made from what the user last typed.
    if (!takeTypedValues() || draft().mode != DraftMode::Visit)
        return;
    const auto note = AskDeliveryNoteNumber(session_, draft());
    if (!note)
        return;
    auto document = DraftDeliveryNoteReport(session_, draft(), note->number)->document();
    if (!document)
        return;
    preview(std::move(*document), DeliveryNoteCopies(session_));
    // A visit that already had its note has nothing to store. After storing, the composition is
    // told, so that the open document knows the note too. The window stays open.
    if (!note->visitHadIt && OfferToStoreDeliveryNote(session_, *note) == DeliveryNoteStore::Stored)
        composition_->noteDeliveryNote(note->visitId, note->text);
}

void TfFakturaDPH::PlatakBtnClick() {
    if (!takeTypedValues())
        return;
    // Only the assessment of one visit prints the number of its delivery note, and stores it.
    const bool oneVisit = draft().mode == DraftMode::Visit;
    // Stays empty for a document of several visits, which is then printed with an empty note
    // number. For one visit, giving no number ends the command before the preview.
    std::optional<ComposerDeliveryNote> note;
    if (oneVisit) {
        note = AskDeliveryNoteNumber(session_, draft());
        if (!note)
            return;
    }
    preview(TfrepPlatak(session_, draft(), note ? note->text : QString()).build(), 1);
    if (!oneVisit)
        return;
    // note holds a value here, because the one-visit branch above returned otherwise. A failed
    // storing keeps the window open; stored or declined, it closes.
    const DeliveryNoteStore stored = OfferToStoreDeliveryNote(session_, *note);
    if (stored == DeliveryNoteStore::Failed)
        return;
    if (stored == DeliveryNoteStore::Stored)
        composition_->noteDeliveryNote(note->visitId, note->text);
    accept();
}

// ---- The kept window ----------------------------------------------------------------------------

std::optional<invoicing::ComposeResult> OpenDocumentComposer(CommandContext& c,
                                                             const invoicing::ComposeRequest& request) {
    // The first lambda makes the window when the host needs one, and the second uses it for this
    // request.
    return c.host.with<TfFakturaDPH>(
        QStringLiteral("TfFakturaDPH"), [&c](QWidget* owner) { return new TfFakturaDPH(c.session, owner); },
        [&c, &request](TfFakturaDPH& form) -> std::optional<invoicing::ComposeResult> {
            // No result means that the opening stopped and nothing was shown. A window closed
            // without posting gives a result with an empty number, so callers can tell the two
            // apart.
            if (!form.FormShow(c, request))
                return std::nullopt;
            ShowCentredModal(c, form);
            // Comes after the modal run, because the window can outlive this call while the
            // context it points to belongs to the caller.
            form.FormClose();
            return invoicing::ComposeResult{form.postedNumber()};
        });
}

}  // namespace karmo
