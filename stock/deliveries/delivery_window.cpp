/*
 * Lets the user pick a delivery file, lists its lines in an editable grid and posts them onto the
 * chosen store. The handlers share `lines_`, the file name and the supplier. Grid row r shows
 * `lines_[r - 1]`, edits go into the line first, and the row is then drawn again from it. Opening
 * a file and changing the store both end in SkladComboChange, which reads the file and decides
 * whether saving and price correction are enabled. Posting itself is left to PostDelivery, which
 * updates the same lines in place.
 */
#include "stock/deliveries/delivery_window.h"

#include <QFileInfo>
#include <QPainter>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/routines/store_tables.h"
#include "core/settings/ini_file.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "stock/cards/stock_cards.h"
#include "stock/cards/stock_register_window.h"
#include "stock/deliveries/delivery_posting.h"
#include "stock/routines/stock_routines.h"

namespace karmo {

namespace {

// Layout of one grid column. Titles are decoded as UTF-8 and masks as Latin-1, so a mask has to
// stay within Latin-1 while a title may carry Czech letters.
struct DeliveryGridColumn {
    const char* title;
    int width;
    TColumnFormat format;
    const char* displayMask;
    int maxLength;
    Qt::Alignment alignment;
};

// The grid's columns after its fixed one, in DeliveryColumn order.
const DeliveryGridColumn kDeliveryGridColumns[DcLast] = {
    {"Název dodávky", 189, cfString, "", 55, Qt::AlignLeft},
    {"Název skl.karty", 168, cfString, "", 55, Qt::AlignLeft},
    {"Balení ks.", 49, cfInteger, "", 0, Qt::AlignRight},
    {"Stav bal.", 47, cfNumber, "#0.00", 0, Qt::AlignRight},
    {"Dodávka", 50, cfNumber, "#0.00", 0, Qt::AlignRight},
    {"Načíst", 41, cfNumber, "", 0, Qt::AlignRight},
    {"Expirace", 59, cfDate, "dd.mm.yyyy", 0, Qt::AlignLeft},
    {"Šarže", 91, cfString, "", 20, Qt::AlignLeft},
    {"Bonus", 35, cfString, "", 1, Qt::AlignHCenter},
    {"Jedn.cena", 55, cfNumber, "#0.00", 0, Qt::AlignRight},
    {"Cena bal.", 52, cfNumber, "#0.00", 0, Qt::AlignRight},
    {"DPH", 30, cfNumber, "#0.00", 0, Qt::AlignRight},
    {"Kód dodavatele", 79, cfString, "", 12, Qt::AlignLeft},
    {"Balení", 52, cfString, "", 15, Qt::AlignLeft},
    {"Druh léku", 50, cfString, "", 1, Qt::AlignLeft},
    {"Ochrana (měsíce)", 87, cfNumber, "", 0, Qt::AlignRight},
    {"PDK", 83, cfString, "", 7, Qt::AlignLeft},
    {"EAN", 97, cfString, "", 13, Qt::AlignLeft},
    {"Kód registrace", 82, cfString, "", 6, Qt::AlignLeft},
    {"Oper. kód", 85, cfString, "", 20, Qt::AlignLeft},
    {"Cena bal. s DPH", 84, cfNumber, "#0.00", 0, Qt::AlignRight},
    {"", 14, cfNumber, "", 0, Qt::AlignRight},
    {"", 14, cfString, "", 0, Qt::AlignRight},
};

constexpr int kDeliveryHelpTopic = 43;

}  // namespace

// Sets up the grid, the combos and the handlers but reads no delivery; FormShow does that on the
// first show. `context` may be null, and the stock register button then stays disabled.
TfDodavka::TfDodavka(Session& session, QWidget* parent, const CommandContext* context)
    : UiFormDialog(parent), session_(session), context_(context) {
    // Enter belongs to the grid's cells; only the buttons post.
    setEnterKey(EnterKey::Ignored);
    TFDataGrid* grid = ui.DataGrid;
    // One more than DcLast because column 0 is the narrow fixed one; grid column c therefore takes
    // its layout from entry c - 1.
    grid->setColCount(DcLast + 1);
    grid->setFixedCols(1);
    grid->setFixedRows(1);
    grid->setRowCount(2);
    grid->setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing | goEditing);
    grid->setDefaultRowHeight(16);
    grid->setClock(&session.clock);
    grid->setColWidth(0, 11);
    for (int c = DcName; c <= DcLast; ++c) {
        const DeliveryGridColumn& layout = kDeliveryGridColumns[c - 1];
        TColumn* column = grid->columns()[c];
        column->setFormat(layout.format);
        column->setDisplayMask(QString::fromLatin1(layout.displayMask));
        column->setMaxLength(layout.maxLength);
        column->setAlignment(layout.alignment);
        // Nothing can be typed until currentCellChanged opens the columns that the current line
        // allows.
        column->setReadOnly(true);
        column->title().setCaption(QString::fromUtf8(layout.title));
        grid->setCell(c, 0, QString::fromUtf8(layout.title));
        grid->setColWidth(c, layout.width);
    }
    grid->OnUserChanged = [this](int col, int row) { cellChanged(col, row); };
    grid->OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& rect, bool selected) {
        drawExpiry(painter, col, row, rect, selected);
    };
    // The grid holds its read-only flag per column, while the right to type depends on the line,
    // so the flags are worked out again whenever the current cell moves.
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { currentCellChanged(); });

    // The entries must keep the order of StoreTables(), since FormShow and SkladComboChange use
    // the combo's index as an index into that list.
    for (const StoreTable& store : StoreTables())
        ui.SkladCombo->addItem(GetStoreDisplayName(QString::fromLatin1(store.table)));
    // The blank entry at index 0 is what SkladComboChange selects when the delivery's supplier is
    // not among the names.
    ui.DodavatelCombo->addItem(QString());
    for (const StockSupplier& supplier : LoadStockSuppliers(session.db))
        ui.DodavatelCombo->addItem(supplier.name);

    connect(ui.OpenBtn, &QPushButton::clicked, this, &TfDodavka::OpenBtnClick);
    // `activated` comes only from a choice by the user, so the setCurrentIndex in FormShow does
    // not start a read of its own.
    connect(ui.SkladCombo, &QComboBox::activated, this, [this] { SkladComboChange(true); });
    connect(ui.SaveBtn, &QPushButton::clicked, this, &TfDodavka::SaveBtnClick);
    connect(ui.OpravBtn, &QPushButton::clicked, this, &TfDodavka::OpravBtnClick);
    connect(ui.SkladBtn, &QPushButton::clicked, this, &TfDodavka::SkladBtnClick);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfDodavka::TiskBtnClick);
    connect(ui.ZavritBtn, &QPushButton::clicked, this, &TfDodavka::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, kDeliveryHelpTopic); });
    // `clicked` is not emitted by setChecked, which is why SkladComboChange applies the initial
    // delivery to the lines itself after ticking the box.
    connect(ui.CheckBox1, &QCheckBox::clicked, this, &TfDodavka::CheckBox1Click);
    connect(ui.OpravitExp, &QCheckBox::clicked, this, &TfDodavka::OpravitExpClick);
}

QString TfDodavka::statusText() const {
    return ui.StatusBar->currentMessage();
}

// Prepares the window once; showing it again keeps the list and does not bring the file dialog
// back.
void TfDodavka::firstShow() {
    if (!prepared_)
        FormShow();
}

void TfDodavka::FormShow() {
    // Set before the file dialog opens at the end, so a further firstShow in the meantime would
    // not start the preparation again.
    prepared_ = true;
    const int store = GetStoreNumber(session_.CurrentStoreTable);
    const auto stores = StoreTables();
    for (int i = 0; i < int(stores.size()); ++i)
        if (stores[i].number == store)
            ui.SkladCombo->setCurrentIndex(i);
    TargetStoreTable = GetStoreTableName(store);
    ui.CheckBox1->setChecked(false);
    ui.CheckBox1->setEnabled(false);
    ui.CheckBox1Label->setEnabled(false);
    ui.SkladBtn->setEnabled(context_ && HasRight(session_, RightStock));
    ui.Dodavatel->clear();
    ui.Prubeh->clear();
    ui.SaveBtn->setEnabled(false);
    ui.OpravBtn->setEnabled(false);
    ClearDeliveryGrid();
    // The window starts with the choice of a file. Cancelling leaves the empty grid with saving
    // and price correction disabled.
    OpenBtnClick();
}

void TfDodavka::ClearDeliveryGrid() {
    lines_.clear();
    showLines();
}

void TfDodavka::showLines() {
    TFDataGrid* grid = ui.DataGrid;
    // The heading plus at least one row: 5 lines give 6 rows, and an empty list still gives 2, the
    // second filled with blank cells below.
    grid->setRowCount(qMax<int>(1, int(lines_.size())) + 1);
    if (lines_.isEmpty()) {
        const QStringList blank = BlankDeliveryCells();
        for (int c = DcName; c <= DcLast; ++c)
            grid->setCell(c, 1, blank[c - 1]);
    }
    for (int i = 0; i < lines_.size(); ++i)
        showLine(i);
    ui.StatusBar->showMessage(QStringLiteral(" Počet záznamů: %1").arg(lines_.size()));
    // Called directly because the lines may have been replaced while the current cell stayed where
    // it was, in which case no signal arrives.
    currentCellChanged();
}

void TfDodavka::showLine(int index) {
    const QStringList cells = DeliveryLineCells(lines_[index]);
    for (int c = DcName; c <= DcLast; ++c)
        ui.DataGrid->setCell(c, index + 1, cells[c - 1]);
}

// Row 1 is `lines_[0]`. The heading row and the blank row of an empty list give nullptr, so
// callers must check. The pointer is good only until `lines_` is next replaced or resized.
DeliveryLine* TfDodavka::lineAtRow(int row) {
    return row >= 1 && row <= lines_.size() ? &lines_[row - 1] : nullptr;
}

void TfDodavka::currentCellChanged() {
    // Which cells of the current line the user may type into.
    const DeliveryLine* line = lineAtRow(ui.DataGrid->row());
    const bool correcting = ui.OpravitExp->isChecked();
    for (int c = DcName; c <= DcLast; ++c)
        ui.DataGrid->columns()[c]->setReadOnly(!line || !DeliveryCellEnterable(*line, c, correcting));
}

// Carries a typed cell into its line. The practice's VAT status goes along as an input to the
// edit.
void TfDodavka::cellChanged(int col, int row) {
    DeliveryLine* line = lineAtRow(row);
    if (!line)
        return;
    const auto message =
        ApplyDeliveryCellEdit(*line, col, ui.DataGrid->cell(col, row), session_.CurrentUser.PracticeVatPayer);
    // The whole row is rewritten from the line, so the grid shows what the line now holds rather
    // than the typed text, and other cells that depend on the edit follow. This happens before the
    // message, which may wait for the user.
    showLine(row - 1);
    if (message)
        session_.ui.message(Severity::Information, *message);
    ui.DataGrid->viewport()->update();
}

// Draws the expiry date in the colour of its remaining time. Other columns, selected cells, rows
// without a line and dates of normal range are left as the grid draws them.
void TfDodavka::drawExpiry(QPainter& painter, int col, int row, const QRect& rect, bool selected) {
    const DeliveryLine* line = lineAtRow(row);
    if (col != DcExpiry || !line || selected)
        return;
    QColor colour;
    switch (DeliveryExpiryColourOf(line->expiry, session_.clock.today())) {
        case DeliveryExpiryColour::Expired:
            colour = Qt::red;
            break;
        case DeliveryExpiryColour::TwoMonths:
            colour = Qt::blue;
            break;
        case DeliveryExpiryColour::FiveMonths:
            colour = Qt::darkGreen;
            break;
        case DeliveryExpiryColour::Normal:
            return;
    }
    // Covers what is already in the cell so the coloured date is not drawn over another text. The
    // one-pixel margin spares the grid lines: a cell of 59 by 16 is filled 57 by 14.
    painter.fillRect(rect.adjusted(1, 1, -1, -1), ui.DataGrid->palette().base());
    painter.setPen(colour);
    painter.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                     line->expiry.toString(QStringLiteral("dd.MM.yyyy")));
}

// Cancelling the dialog or naming a file that does not exist returns before anything changes, so
// the list shown so far stays.
void TfDodavka::OpenBtnClick() {
    IniFile ini(session_.paths.iniFile());
    const QString folder = ini.exists()
                               ? ini.readString(QStringLiteral("settings"), QStringLiteral("dodavka"))
                               : session_.paths.home();
    const auto chosen =
        session_.ui.openFileName(QString(), folder, QString(),
                                 QStringLiteral("Soubory dodávek (*.dbf *.DOD *.txt);;Všechny soubory (*)"));
    if (!chosen || !QFileInfo::exists(*chosen))
        return;
    DeliveryFileName = *chosen;
    // The folder is offered next time, but only a workstation that has its settings file keeps it.
    if (ini.exists())
        ini.writeString(QStringLiteral("settings"), QStringLiteral("dodavka"),
                        QFileInfo(*chosen).absolutePath() + u'/');
    // The suffix is compared in upper case, so "list.txt" and "LIST.TXT" both count. The old list
    // is emptied before the conversion, so a failed one cannot leave the previous delivery on
    // screen ready to be saved.
    if (QFileInfo(*chosen).suffix().toUpper() == QLatin1String("TXT")) {
        ui.SaveBtn->setEnabled(false);
        ui.OpravBtn->setEnabled(false);
        ClearDeliveryGrid();
        const auto converted = ConvertTextDeliveryFile(session_, *chosen);
        if (!converted)
            return;
        // From here on the converted file is the delivery, also when a later change of store reads
        // it again.
        DeliveryFileName = *converted;
    }
    SkladComboChange(false);
}

// Reads the delivery file against the chosen store. With `storeChanged` the lines on screen are
// handed to ReadDelivery; without it the list is emptied first and the file is read afresh. Both
// buttons stay disabled unless the read ends with a usable list.
void TfDodavka::SkladComboChange(bool storeChanged) {
    ui.SaveBtn->setEnabled(false);
    ui.OpravBtn->setEnabled(false);
    const auto stores = StoreTables();
    // The index is -1 when nothing is selected; the table then falls back to "sklad".
    const int index = ui.SkladCombo->currentIndex();
    TargetStoreTable = index >= 0 && index < int(stores.size()) ? QString::fromLatin1(stores[index].table)
                                                                : QStringLiteral("sklad");
    if (!storeChanged)
        ClearDeliveryGrid();
    if (DeliveryFileName.isEmpty() || !QFileInfo::exists(DeliveryFileName))
        return;
    session_.ui.setBusy(true);
    const QList<DeliveryLine> shown = lines_;
    const auto listing =
        ReadDelivery(session_, DeliveryFileName, TargetStoreTable, storeChanged ? &shown : nullptr);
    session_.ui.setBusy(false);
    if (!listing) {
        ClearDeliveryGrid();
        return;
    }
    supplier_ = listing->supplier;
    supplierName_ = listing->supplierName;
    ui.Dodavatel->setText(listing->supplierLabel);
    // findText gives -1 for an unknown name, and qMax turns that into 0, the blank entry.
    ui.DodavatelCombo->setCurrentIndex(qMax(0, ui.DodavatelCombo->findText(listing->supplierName)));
    ui.Edit1->setText(listing->document);
    lines_ = listing->lines;
    const bool initial = OffersInitialDelivery(lines_);
    ui.CheckBox1->setEnabled(initial);
    ui.CheckBox1Label->setEnabled(initial);
    ui.CheckBox1->setChecked(initial);
    if (initial)
        SetInitialDelivery(lines_, true);
    showLines();
    // A list whose first line has no name counts as nothing to post, so both buttons stay
    // disabled.
    const bool listed = !lines_.isEmpty() && !lines_.first().name.isEmpty();
    ui.SaveBtn->setEnabled(listed);
    ui.OpravBtn->setEnabled(listed);
    ui.DataGrid->setFocus();
}

void TfDodavka::CheckBox1Click() {
    SetInitialDelivery(lines_, ui.CheckBox1->isChecked());
    showLines();
}

void TfDodavka::OpravitExpClick() {
    currentCellChanged();
    if (!ui.OpravitExp->isChecked() && ui.DataGrid->row() >= 1)
        ui.DataGrid->setCurrentCell(DcBatch, ui.DataGrid->row());
}

void TfDodavka::SaveBtnClick() {
    // A value still open in the cell editor has to reach `lines_` first, or the posting would work
    // with the old one.
    ui.DataGrid->commitEditor();
    const QString document = ui.Edit1->text().trimmed();
    if (document.isEmpty() &&
        session_.ui.ask(QStringLiteral("Neni zadáno číslo dokladu (dodacího listu).\r\nChcete pokračovat?"),
                        {Answer::Yes, Answer::No}, Severity::Information) != Answer::Yes) {
        ui.Edit1->setFocus();
        return;
    }
    // Two levels of result: an empty outer optional means the lookup failed and posting stops, an
    // empty inner one means the note was never loaded and no question is needed.
    const auto loaded = FindLoadedDelivery(session_.db, supplier_, document);
    if (!loaded)
        return;
    if (*loaded && session_.ui.ask(LoadedDeliveryQuestion(document, **loaded), {Answer::Yes, Answer::No},
                                   Severity::Information) != Answer::Yes) {
        ui.DataGrid->setFocus();
        return;
    }
    session_.ui.setBusy(true);
    const DeliveryTarget target{TargetStoreTable, supplier_, supplierName_, document};
    const DeliveryPostingResult result = PostDelivery(session_, target, lines_, [this](int done, int count) {
        ui.Prubeh->setText(QStringLiteral("%1 / %2").arg(done).arg(count));
        // Posting runs within this handler, so setText alone would only schedule a redraw for
        // later; repaint shows the count, such as "3 / 12", at once.
        ui.Prubeh->repaint();
    });
    session_.ui.setBusy(false);
    // PostDelivery has changed the lines in place, so the grid is refilled even when some of them
    // failed.
    showLines();
    // Completion is announced only when the stock flags were refreshed. The number of failed lines
    // is added when it is above zero.
    if (result.stockFlagsRefreshed) {
        QString text = QStringLiteral("Načtení dodávky bylo dokončeno.");
        if (result.failed > 0)
            text += QStringLiteral("\r\nPočet položek, které se nepodařilo načíst: %1").arg(result.failed);
        session_.ui.message(Severity::Information, text);
    }
    ui.Prubeh->clear();
    ui.DataGrid->setFocus();
}

// Needs no refill of the grid, since CorrectDeliveryPrices takes the lines as const. Success alone
// is announced here.
void TfDodavka::OpravBtnClick() {
    ui.DataGrid->commitEditor();
    session_.ui.setBusy(true);
    const bool corrected = CorrectDeliveryPrices(
        session_, {TargetStoreTable, supplier_, supplierName_, ui.Edit1->text()}, lines_);
    session_.ui.setBusy(false);
    if (corrected)
        session_.ui.message(Severity::Information, QStringLiteral("Oprava cen byla provedena."));
}

void TfDodavka::SkladBtnClick() {
    // The right is checked again at the click, since the button's state was set only when the
    // window was prepared.
    if (context_ && HasRight(session_, RightStock))
        StockRegister(context_->host, session_).maintain(context_);
}

void TfDodavka::TiskBtnClick() {
    // Commits the open editor so that the overview contains the value just typed.
    ui.DataGrid->commitEditor();
    WriteDeliveryOverview(session_, ui.SkladCombo->currentText(), supplierName_, lines_);
}

}  // namespace karmo
