/*
 * Asks for the printer, the pages and the number of copies, and checks the entries before the
 * dialog may close. The caller fills the public fields before showing, and FormShow carries them
 * into the controls. Confirming carries the controls back into the fields, from which choice()
 * makes the answer; the printer's name is read straight from its list. The page list is parsed by
 * a free function that needs no window. Text is filtered while typed, but only the check on
 * confirming decides whether it is valid.
 */
#include "core/report/printer_select_dialog.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include "core/base/interaction.h"

namespace karmo {

namespace {

// Accepts digits alone: an empty text, a sign or a blank gives nullopt, although toInt by itself
// would take some of these.
std::optional<int> Number(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    // A number too long for an integer names no page a list can reach.
    return ok ? value : 1000;
}

}  // namespace

// Marks the named pages first and cuts them at the last page afterwards: "1,3,5,12-19" with the
// last page 14 leaves 1, 3, 5, 12, 13 and 14. One bad item rejects the whole list, and so does an
// empty one, as in "1,,3" or an empty text.
std::optional<PageFlagSet> ParsePageListText(const QString& list, const QString& lastPageText) {
    PageFlagSet flags{};
    // A flag's index is its page number, so flag 0 stays unset and the highest page is one below
    // the size.
    const int lastFlag = int(flags.size()) - 1;
    for (const QString& item : list.split(QLatin1Char(','))) {
        // Only the first dash divides the item: "1-2-3" leaves "2-3" as the end, which is not a
        // number and rejects the list.
        const qsizetype dash = item.indexOf(QLatin1Char('-'));
        if (dash < 0) {
            const auto page = Number(item);
            if (!page)
                return std::nullopt;
            if (*page >= 1 && *page <= lastFlag)
                flags[*page] = true;
        } else {
            const auto from = Number(item.left(dash));
            const auto to = Number(item.mid(dash + 1));
            if (!from || !to)
                return std::nullopt;
            // Both ends are brought into the flags' range before the loop, so "0-3" marks 1 to 3
            // and no index falls outside. For "5-3" the loop does not run.
            for (int p = std::max(*from, 1); p <= std::min(*to, lastFlag); ++p)
                flags[p] = true;
        }
    }
    const auto last = Number(lastPageText);
    if (!last)
        return std::nullopt;
    // A last page of 0 clears every flag; the result is then an empty set, not nullopt.
    for (int p = *last + 1; p <= lastFlag; ++p)
        flags[p] = false;
    return flags;
}

TfrmSelectPrinter::TfrmSelectPrinter(Interaction& interaction, QWidget* parent)
    : UiFormDialog(parent), interaction_(interaction) {
    // A fixed-size window: Designer has no place for window flags.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // Called once by hand, since no toggled signal has come yet to match the edits to the radio
    // button checked at the start.
    AllPagesRbClick();
    connect(ui.cbPrinters, &QComboBox::currentIndexChanged, this, &TfrmSelectPrinter::cbPrintersChange);
    // A change of choice signals twice, from the button switched off and the one switched on. The
    // handler reads the present state each time, so the order does not matter.
    for (QRadioButton* rb : {ui.AllPagesRb, ui.RangeRb, ui.Range1Rb})
        connect(rb, &QRadioButton::toggled, this, &TfrmSelectPrinter::AllPagesRbClick);
    connect(ui.FromEdt, &QLineEdit::textChanged, this, [this] { FromEdtChange(ui.FromEdt); });
    connect(ui.ToEdt, &QLineEdit::textChanged, this, [this] { FromEdtChange(ui.ToEdt); });
    connect(ui.PagesEdt, &QLineEdit::textChanged, this, &TfrmSelectPrinter::PagesEdtChange);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TfrmSelectPrinter::BitBtn1Click);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSelectPrinter::firstShow() {
    FormShow();
}

void TfrmSelectPrinter::retranslate() {
    UiFormDialog::retranslate();
    // The status text is set in code, so the remembered status is used to write it again in the
    // new language.
    showStatus(status_);
}

void TfrmSelectPrinter::showStatus(PrinterStatus status) {
    status_ = status;
    switch (status) {
        case PrinterStatus::None:
            ui.StatusLbl->clear();
            return;
        case PrinterStatus::Waiting:
            ui.StatusLbl->setText(tr("Prosím počkejte..."));
            return;
        case PrinterStatus::MultipleCopies:
            ui.StatusLbl->setText(tr("Tiskárna podporuje tisk více kopií"));
            return;
        case PrinterStatus::SingleCopy:
            ui.StatusLbl->setText(tr("Tiskárna nepodporuje tisk více kopií"));
            return;
    }
}

QString TfrmSelectPrinter::printerName() const {
    return ui.cbPrinters->currentText();
}

// Reads the fields, not the controls, so it gives the user's page choice only after BitBtn1Click
// has accepted the entries.
PrintChoice TfrmSelectPrinter::choice() const {
    PrintChoice c;
    c.copies = Copies;
    c.fromPage = FromPage;
    c.toPage = ToPage;
    c.usePageList = UsePageList;
    c.pageFlags = PageFlags;
    return c;
}

void TfrmSelectPrinter::FormShow() {
    showStatus(PrinterStatus::Waiting);
    ui.PagesEdt->clear();
    if (Copies <= 0)
        Copies = 1;
    ui.CopiesSe->setValue(Copies);
    {
        // Clearing and filling the list changes its current index. Without the block,
        // cbPrintersChange would query a printer that is not the final choice; it is called once
        // at the end instead.
        const QSignalBlocker block(ui.cbPrinters);
        ui.cbPrinters->clear();
        ui.cbPrinters->addItems(QPrinterInfo::availablePrinterNames());
        // An index outside the list, such as -1 for a printer not found, leaves the first one
        // selected.
        if (PrinterIndex >= 0 && PrinterIndex < ui.cbPrinters->count())
            ui.cbPrinters->setCurrentIndex(PrinterIndex);
    }
    ui.FromEdt->setText(QStringLiteral("1"));
    // This edit also bounds the page list in ParsePageList, even while disabled: with 12 pages,
    // "1-99" names 1 to 12.
    ui.ToEdt->setText(QString::number(PageCount));
    cbPrintersChange();
}

void TfrmSelectPrinter::cbPrintersChange() {
    const QPrinterInfo info = QPrinterInfo::printerInfo(ui.cbPrinters->currentText());
    // A name that matches no installed printer gives a null info, which cannot be asked for its
    // abilities.
    if (info.isNull()) {
        ui.ChkDuplex->setEnabled(false);
        return;
    }
    QPrinter printer(info);
    // Two copies are set on a temporary printer and read back, to learn whether the driver keeps
    // the number. The preview's own printer is not touched.
    printer.setCopyCount(2);
    showStatus(printer.supportsMultipleCopies() && printer.copyCount() >= 2 ? PrinterStatus::MultipleCopies
                                                                            : PrinterStatus::SingleCopy);
    const auto duplex = info.supportedDuplexModes();
    ui.ChkDuplex->setEnabled(duplex.contains(QPrinter::DuplexLongSide) ||
                             duplex.contains(QPrinter::DuplexShortSide) ||
                             duplex.contains(QPrinter::DuplexAuto));
}

// Only the edits of the checked choice can be typed into; for all pages the three are disabled.
void TfrmSelectPrinter::AllPagesRbClick() {
    ui.FromEdt->setEnabled(ui.RangeRb->isChecked());
    ui.ToEdt->setEnabled(ui.RangeRb->isChecked());
    ui.PagesEdt->setEnabled(ui.Range1Rb->isChecked());
}

// One character other than a digit empties the whole edit: "12a" becomes "". Clearing signals a
// change again, but the empty text passes the test and the second call ends there.
void TfrmSelectPrinter::FromEdtChange(QLineEdit* edit) {
    static const QRegularExpression nonDigit(QStringLiteral("\\D"));
    if (edit->text().contains(nonDigit))
        edit->clear();
}

// Unlike FromEdtChange, drops only the characters not allowed: "1,a3" becomes "1,3". Setting the
// text calls this again, and that call returns at once.
void TfrmSelectPrinter::PagesEdtChange() {
    static const QRegularExpression notAllowed(QStringLiteral("[^0-9,\\-]"));
    QString text = ui.PagesEdt->text();
    if (!text.contains(notAllowed))
        return;
    text.remove(notAllowed);
    ui.PagesEdt->setText(text);
    ui.PagesEdt->setCursorPosition(int(text.size()));
}

bool TfrmSelectPrinter::ParsePageList() {
    const auto flags = ParsePageListText(ui.PagesEdt->text(), ui.ToEdt->text());
    if (!flags) {
        // Emptied so that the pages of an earlier, valid list do not remain.
        PageFlags = {};
        interaction_.message(Severity::Warning, tr("Zadejte čísla nebo rozsah stránek oddělené čárkou.") +
                                                    QStringLiteral("\r\n") + tr("Například 1,3,5,12-19."));
        ui.PagesEdt->setFocus();
        return false;
    }
    PageFlags = *flags;
    return true;
}

// The page fields are reset first, because an attempt refused by a check leaves the dialog open
// with some of them filled. For all pages they stay 0, 0 and false.
void TfrmSelectPrinter::BitBtn1Click() {
    FromPage = 0;
    ToPage = 0;
    UsePageList = false;
    Copies = ui.CopiesSe->value();
    if (ui.RangeRb->isChecked()) {
        for (QLineEdit* edit : {ui.FromEdt, ui.ToEdt}) {
            bool ok = false;
            const int value = edit->text().toInt(&ok);
            // The edits hold digits only, so this catches an empty text or a number too large for
            // an int. Returning without accept keeps the dialog open at the faulty edit.
            if (!ok) {
                interaction_.message(Severity::Error, tr("'%1' není platné celé číslo").arg(edit->text()));
                edit->setFocus();
                return;
            }
            (edit == ui.FromEdt ? FromPage : ToPage) = value;
        }
    } else if (ui.Range1Rb->isChecked()) {
        if (!ParsePageList())
            return;
        // Set only once the list has been parsed, so the flag always goes with a filled PageFlags.
        UsePageList = true;
    }
    accept();
}

}  // namespace karmo
