/*
 * Runs the window in which rows of a transfer file are loaded onto the cards of a chosen store.
 * Opening a file, choosing a store and closing the suppliers list all pass through
 * SkladComboChange, which reopens the card list and then reads and pairs the file again. The
 * file's rows live in entries_, and rows_ shows them in the same order, so a row number of DBGrid2
 * is also an index into entries_. Moving in that grid makes the card grid follow to a likely card.
 * The load commands take the shared timestamp, run through runLoad, refresh both grids and report
 * last, so the messages appear over the new state.
 */
#include "stock/transfers/transfer_load_window.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSqlField>
#include <algorithm>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/dialogs/list_window.h"
#include "core/grid/rows_model.h"
#include "core/routines/routines.h"
#include "core/routines/store_tables.h"
#include "core/settings/ini_file.h"
#include "stock/cards/stock_cards.h"
#include "stock/deliveries/suppliers_list.h"
#include "stock/routines/stock_routines.h"
#include "stock/transfers/transfer_cards_model.h"
#include "stock/transfers/transfer_note.h"

namespace karmo {

namespace {

constexpr int kTransferLoadHelpTopic = 43;

// Two decimals for the price columns. A null or non-numeric value converts to 0 and shows as 0.00.
QString transferMoney(const QVariant& value) {
    return QString::asprintf("%.2f", value.toDouble());
}

// Keeps the order of `entries`, one record for one entry. The window depends on this, since it
// uses the grid's row number as the index into entries_.
Rows entryRecords(const QList<TransferFileEntry>& entries) {
    Rows rows;
    for (const TransferFileEntry& e : entries) {
        const StockTransferRow& f = e.row;
        // The names here are the ones the columns of DBGrid2 look up, so a name changed in one
        // place has to change in the other. sklkarta is carried in the record without a column of
        // its own.
        const QList<std::pair<QString, QVariant>> values = {{QStringLiteral("NAZEV"), f.name},
                                                            {QStringLiteral("BALENI"), f.package},
                                                            {QStringLiteral("PRODEJ"), f.salePrice},
                                                            {QStringLiteral("sDPH"), e.salePriceWithVat},
                                                            {QStringLiteral("STAV"), f.amount},
                                                            {QStringLiteral("POCJEDN"), f.unitsPerPackage},
                                                            {QStringLiteral("exp1"), e.expiryText},
                                                            {QStringLiteral("SARZE"), f.batch},
                                                            {QStringLiteral("dodatel"), e.supplierName},
                                                            {QStringLiteral("DODAVATEL"), f.supplier},
                                                            {QStringLiteral("KODDOD"), f.supplierCode},
                                                            {QStringLiteral("CENA"), f.price},
                                                            {QStringLiteral("DPH"), f.vat},
                                                            {QStringLiteral("EAN"), f.ean},
                                                            {QStringLiteral("DODAVKA"), f.delivered},
                                                            {QStringLiteral("sklkarta"), e.pairedCard}};
        rows.append(RecordOf(values));
    }
    return rows;
}

// Widens each column of `grid` that is narrower than its title needs.
void fitTitles(QTableView* grid) {
    // Sections only grow here: a column already wider than its title keeps its width, so calling
    // this again does not undo a wider setting.
    QHeaderView* header = grid->horizontalHeader();
    for (int i = 0; i < header->count(); ++i)
        header->resizeSection(i, std::max(header->sectionSize(i), header->sectionSizeHint(i)));
}

}  // namespace

TfPrevodIN::TfPrevodIN(Session& session, QWidget* parent, const CommandContext* context)
    : UiFormDialog(parent), session_(session), context_(context) {
    // The combo is filled in the order of StoreTables(), with no table name stored in its items.
    // FormShow and SkladComboChange therefore use the combo's index directly as an index into that
    // list.
    for (const StoreTable& store : StoreTables())
        ui.SkladCombo->addItem(GetStoreDisplayName(QString::fromLatin1(store.table)));

    // Makes a formatter for one field. The lambda keeps the bare pointer, not a copy of the text,
    // so `field` has to outlive the model; the string literals passed below do.
    auto moneyText = [](const char* field) {
        return [field](const QSqlRecord& r) { return transferMoney(r.value(QLatin1String(field))); };
    };
    // The columns are given as a function that holds its own copy of moneyText, so it does not
    // depend on this constructor's locals when it is called later.
    rows_ = new RowsModel(
        [moneyText] {
            return QList<GridColumn>{
                {QStringLiteral("NAZEV"), tr("Název"), 220},
                {QStringLiteral("BALENI"), tr("Balení"), 80},
                {QStringLiteral("PRODEJ"), tr("Prodejní cena"), 80, Qt::AlignRight, moneyText("PRODEJ")},
                {QStringLiteral("sDPH"), tr("Prod.cena sDPH"), 80, Qt::AlignRight, moneyText("sDPH")},
                {QStringLiteral("STAV"), tr("Převést"), 60, Qt::AlignRight},
                {QStringLiteral("POCJEDN"), tr("Jedn/Bal."), 60, Qt::AlignRight},
                {QStringLiteral("exp1"), tr("Expirace"), 80},
                {QStringLiteral("SARZE"), tr("Šarže"), 100},
                {QStringLiteral("dodatel"), tr("Dodavatel"), 140},
                {QStringLiteral("DODAVATEL"), tr("IČ"), 80, Qt::AlignRight},
                {QStringLiteral("KODDOD"), tr("Kód dodavatele"), 90},
                {QStringLiteral("CENA"), tr("Nákup"), 80, Qt::AlignRight, moneyText("CENA")},
                {QStringLiteral("DPH"), tr("DPH %"), 50, Qt::AlignRight},
                {QStringLiteral("EAN"), tr("EAN"), 100},
                {QStringLiteral("DODAVKA"), tr("Dodávka"), 60, Qt::AlignRight}};
        },
        this);
    ShowRows(ui.DBGrid2, rows_);
    cards_ = new TransferCardsModel(
        [moneyText] {
            return QList<GridColumn>{
                {QStringLiteral("nazev"), tr("Název"), 220},
                {QStringLiteral("baleni"), tr("Balení"), 80},
                {QStringLiteral("prodej"), tr("Prodejní cena"), 80, Qt::AlignRight, moneyText("prodej")},
                {QStringLiteral("prodej"), tr("Prod.cena sDPH"), 80, Qt::AlignRight,
                 [](const QSqlRecord& r) {
                     // The cards hold the price without VAT, so this second column on `prodej`
                     // computes the other one: a price of 100 with dph 21 gives 100 * 1.21 = 121,
                     // which then goes through RoundToTenth. A null dph counts as 0 and leaves the
                     // price unraised.
                     return transferMoney(
                         RoundToTenth(r.value(QStringLiteral("prodej")).toDouble() *
                                      (1 + r.value(QStringLiteral("dph")).toDouble() / 100)));
                 }},
                {QStringLiteral("stav"), tr("Skladem"), 60, Qt::AlignRight},
                {QStringLiteral("pocjedn"), tr("Jedn/Bal."), 60, Qt::AlignRight},
                {QStringLiteral("exp"), tr("Expirace"), 80, Qt::AlignLeft,
                 [](const QSqlRecord& r) { return ExpiryText(r.value(QStringLiteral("exp"))); }},
                {QStringLiteral("sarze"), tr("Šarže"), 100},
                {QStringLiteral("Nazev_1"), tr("Dodavatel"), 140},
                {QStringLiteral("koddod"), tr("Kód dodavatele"), 90},
                {QStringLiteral("cena"), tr("Nákup"), 80, Qt::AlignRight, moneyText("cena")},
                {QStringLiteral("dph"), tr("DPH %"), 50, Qt::AlignRight},
                {QStringLiteral("ean"), tr("EAN"), 100}};
        },
        this);
    ui.DBGrid1->setModel(cards_);
    cards_->attach(ui.DBGrid1);
    for (QTableView* grid : {ui.DBGrid1, ui.DBGrid2}) {
        // A column is never narrower than its title, in any language or font.
        fitTitles(grid);
        // New titles may need more room, and a reset of the model can lay the sections out anew,
        // so the widths are fitted again after either. `grid` is captured by value because the
        // loop variable is gone when the signals arrive.
        connect(grid->model(), &QAbstractItemModel::headerDataChanged, this, [grid] { fitTitles(grid); });
        connect(grid->model(), &QAbstractItemModel::modelReset, this, [grid] { fitTitles(grid); });
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
        // Both grids pass their key presses through eventFilter, which handles F5 and F6 in either
        // and typed text in the card grid.
        grid->installEventFilter(this);
    }
    countPanel_ = new QLabel(this);
    ui.StatusBar1->addWidget(countPanel_, 1);

    setEnterKey(EnterKey::Ignored);
    // For a scroll area the position in this signal is relative to the viewport, so it is mapped
    // from there and not from the grid, whose header would shift it. popupMenu() sets the actions'
    // state just before the menu opens.
    connect(ui.DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popupMenu()->exec(ui.DBGrid2->viewport()->mapToGlobal(at)); });
    connect(ui.miUloz, &QAction::triggered, this, &TfPrevodIN::miUlozClick);
    connect(ui.miVytvor, &QAction::triggered, this, &TfPrevodIN::miVytvorClick);
    connect(ui.miPridejDod, &QAction::triggered, this, &TfPrevodIN::DodatelBtnClick);
    // These connections must come after the models are set: setModel gives a view a new selection
    // model, and a connection made to the earlier one would no longer hear of row changes.
    connect(ui.DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { follow(); });
    connect(ui.DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { currentCardChanged(); });
    connect(ui.OpenBtn, &QPushButton::clicked, this, &TfPrevodIN::OpenBtnClick);
    // `activated` is sent for the user's choice and not for setCurrentIndex, so FormShow can
    // preselect the store without setting off a reload.
    connect(ui.SkladCombo, &QComboBox::activated, this, [this] { SkladComboChange(); });
    connect(ui.SaveBtn, &QPushButton::clicked, this, &TfPrevodIN::SaveBtnClick);
    connect(ui.DodatelBtn, &QPushButton::clicked, this, &TfPrevodIN::DodatelBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfPrevodIN::HelpBtnClick);
    connect(ui.CancelBtn, &QPushButton::clicked, this, &TfPrevodIN::reject);
}

// Brings the window back to an empty state before asking for a file. The cards are opened first,
// so the list is there even when the user cancels the file dialog, and "Uložit vše" stays disabled
// until a file with amounts left has been read.
void TfPrevodIN::FormShow() {
    prepared_ = true;
    const auto stores = StoreTables();
    for (int i = 0; i < int(stores.size()); ++i) {
        if (QLatin1String(stores[i].table) == session_.CurrentStoreTable)
            ui.SkladCombo->setCurrentIndex(i);
    }
    // A combo with no selection has index -1, which qMax turns into the first store. The list of
    // stores must not be empty.
    TargetStoreTable = QString::fromLatin1(stores[qMax(0, ui.SkladCombo->currentIndex())].table);
    locate_.clear();
    ui.LocateT->clear();
    // An invalid time makes the next load command take a new one, so loads made in separate
    // showings of the window do not share a timestamp.
    TransferTimestamp = QDateTime();
    TransferFileName.clear();
    ui.FileLabel->clear();
    ui.DateLabel->clear();
    entries_.clear();
    rows_->setRows({});
    openCards();
    ui.SaveBtn->setEnabled(false);
    OpenBtnClick();
}

// Cancelling, or naming a file that does not exist, leaves the file and rows shown so far
// untouched. The dialog starts in the folder openFile last saved, or in the home folder on a
// workstation without a settings file.
void TfPrevodIN::OpenBtnClick() {
    IniFile ini(session_.paths.iniFile());
    const QString folder = ini.exists()
                               ? ini.readString(QStringLiteral("settings"), QStringLiteral("dodavka"))
                               : session_.paths.home();
    const auto chosen = session_.ui.openFileName(QString(), folder, QString(),
                                                 tr("Soubory dodávek (*.db);;Všechny soubory (*)"));
    if (!chosen || !QFileInfo::exists(*chosen))
        return;
    openFile(*chosen);
}

void TfPrevodIN::openFile(const QString& path) {
    TransferFileName = path;
    // The folder is offered next time, but only a workstation that has its settings file keeps it.
    IniFile ini(session_.paths.iniFile());
    if (ini.exists())
        ini.writeString(QStringLiteral("settings"), QStringLiteral("dodavka"),
                        QFileInfo(path).absolutePath() + u'/');
    const QFileInfo info(path);
    ui.FileLabel->setText(info.fileName());
    // The modification time is shown because it is part of what tells two notes of the same goods
    // apart; the file itself carries no date.
    ui.DateLabel->setText(info.lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    SkladComboChange();
}

// The common refresh after a change of store, file or suppliers. The file is read again even when
// only the store changed, because the pairing depends on the store. The cards must be opened
// before readFile: that selects the first row, which makes follow() search the card list, and it
// would otherwise search the previous store's cards.
void TfPrevodIN::SkladComboChange() {
    const auto stores = StoreTables();
    const int index = ui.SkladCombo->currentIndex();
    // An index outside the list, such as -1 for no selection, falls back to the first store.
    TargetStoreTable =
        QString::fromLatin1(stores[index >= 0 && index < int(stores.size()) ? index : 0].table);
    openCards();
    readFile();
    ui.DBGrid2->setFocus();
}

void TfPrevodIN::openCards() {
    cards_->open(session_.db, TransferTargetRowsQuery(TargetStoreTable.isEmpty() ? session_.CurrentStoreTable
                                                                                 : TargetStoreTable));
    const ListRows* rows = cards_->listRows();
    // The list is read a window at a time, so the number of rows held is the number of cards only
    // once both its start and its end have been reached. Until then the panel shows "?" instead of
    // a count that would be too low.
    if (rows && rows->startReached() && rows->endReached())
        countPanel_->setText(tr(" Počet záznamů: ") + QString::number(rows->rows().size()));
    else
        countPanel_->setText(tr(" Počet záznamů: ") + QStringLiteral("?"));
}

// Clears entries_ first, so a file that cannot be read or paired leaves an empty grid and a
// disabled "Uložit vše", not the rows of the file before.
void TfPrevodIN::readFile() {
    entries_.clear();
    // The dialog also offers files of any kind, but just those with the suffix db, in either
    // letter case, are read; another file gives an empty grid without a message.
    if (!TransferFileName.isEmpty() &&
        QFileInfo(TransferFileName).suffix().compare(QStringLiteral("db"), Qt::CaseInsensitive) == 0) {
        QString error;
        const auto rows = ReadStockTransferFile(TransferFileName, &error);
        if (!rows)
            session_.ui.message(Severity::Error, error);
        else if (const auto paired = PairTransferRows(session_, *rows, TargetStoreTable, TransferFileName))
            entries_ = *paired;
    }
    // entries_ is complete before the grid gets its rows, so a row change signalled meanwhile
    // finds entries_ matching the grid.
    rows_->setRows(entryRecords(entries_));
    ui.SaveBtn->setEnabled(TransferRowsLeft(entries_));
    // Selecting the first row also moves the card grid, through currentRowChanged and follow().
    if (!entries_.isEmpty())
        setCurrentEntry(0);
}

int TfPrevodIN::currentEntry() const {
    return ui.DBGrid2->currentIndex().isValid() ? ui.DBGrid2->currentIndex().row() : -1;
}

void TfPrevodIN::setCurrentEntry(int row) {
    ui.DBGrid2->setCurrentIndex(rows_->index(row, 0));
}

int TfPrevodIN::cardCount() const {
    return cards_->rowCount();
}

QString TfPrevodIN::cardName(int row) const {
    return cards_->cellText(row, 0);
}

int TfPrevodIN::currentCard() const {
    return ui.DBGrid1->currentIndex().isValid() ? ui.DBGrid1->currentIndex().row() : -1;
}

void TfPrevodIN::setCurrentCard(int row) {
    ui.DBGrid1->setCurrentIndex(cards_->index(row, 0));
}

// Moves the card grid to a card for the current row: first the one with the row's supplier and
// supplier code, then, if there is none, the statement failed or the list cannot locate it, the
// first match on the name. With no match the selection stays. The search by supplier ignores the
// batch, so the card reached can differ from the entry's pairedCard; F5 loads onto the selected
// card, "Uložit vše" onto the paired ones.
void TfPrevodIN::follow() {
    const int row = currentEntry();
    if (row < 0 || row >= entries_.size())
        return;
    const StockTransferRow& f = entries_[row].row;
    const auto card = TransferRowCard(session_, TargetStoreTable, f);
    int at = card && *card > 0 ? cards_->locateId(*card) : -1;
    if (at < 0)
        at = cards_->locatePrefix(f.name);
    if (at >= 0)
        setCurrentCard(at);
}

// Taken at the first load command and then kept, so further loads carry the same time until
// FormShow clears it, even when another file is opened in between.
void TfPrevodIN::takeTimestamp() {
    if (!TransferTimestamp.isValid())
        TransferTimestamp = TransferTimestampNow(session_);
}

// Finds the row by its place in the file, because the grid is ordered by name: the row with index
// 7 may well stand third. The card is selected after the row, since selecting the row can run
// follow(), which may choose another card. A cardId that is not found leaves the card chosen
// there.
void TfPrevodIN::relocate(int fileIndex, int cardId) {
    for (int i = 0; i < entries_.size(); ++i) {
        if (entries_[i].index == fileIndex)
            setCurrentEntry(i);
    }
    const int at = cards_->locateId(cardId);
    if (at >= 0)
        setCurrentCard(at);
    ui.DBGrid2->setFocus();
}

// Calls `load` once, or twice when rows were loaded before from another file of the same rows. The
// first call asks for TransferCopies::Ask, and its Copy outcome means nothing has changed, so the
// second call starts from the same state. `load` runs within this function, which lets callers
// capture their locals by reference.
TransferLoad TfPrevodIN::runLoad(const std::function<TransferLoad(TransferCopies)>& load) {
    session_.ui.setBusy(true);
    TransferLoad result = load(TransferCopies::Ask);
    session_.ui.setBusy(false);
    if (result.outcome != TransferLoad::Outcome::Copy)
        return result;
    // "No" does not cancel the command: it leaves the repeated rows out and still loads the
    // others. It is the default answer, as loading the same goods again would double them.
    const bool again = session_.ui.ask(result.message, {Answer::Yes, Answer::No}, Severity::Question, {},
                                       Answer::No) == Answer::Yes;
    session_.ui.setBusy(true);
    result = load(again ? TransferCopies::Load : TransferCopies::Skip);
    session_.ui.setBusy(false);
    return result;
}

// Can show several messages in turn. If two rows were skipped and five loaded, TransferLoadedText
// replaces `done`, so the skipped rows are named. The reason for an unsuccessful outcome follows,
// and then the warning, which stands apart because rows can be loaded and recorded while their
// mark in the file could not be written.
void TfPrevodIN::showLoad(const TransferLoad& load, const QString& done) {
    // Rows left out as loaded before are named, whatever else the command came to.
    if (!load.skipped.isEmpty())
        session_.ui.message(Severity::Information, TransferLoadedText(load));
    else if (load.outcome == TransferLoad::Outcome::Loaded)
        session_.ui.message(Severity::Information, done);
    if (load.outcome != TransferLoad::Outcome::Loaded && !load.message.isEmpty())
        session_.ui.message(Severity::Warning, load.message);
    if (!load.warning.isEmpty())
        session_.ui.message(Severity::Warning, load.warning);
}

void TfPrevodIN::SaveBtnClick() {
    takeTimestamp();
    const TransferLoad load = runLoad([this](TransferCopies copies) {
        return LoadPairedTransferRows(session_, TransferFileName, entries_, TargetStoreTable,
                                      TransferTimestamp, copies);
    });
    // Refreshed whatever the outcome: the first failure stops the run, but rows loaded before it
    // stay loaded. The cards come first so that follow(), set off by readFile, searches the new
    // list.
    openCards();
    readFile();
    showLoad(load, TransferLoadedText(load));
    ui.DBGrid2->setFocus();
}

void TfPrevodIN::miUlozClick() {
    const int row = currentEntry();
    const int cardRow = currentCard();
    // A row recorded as loaded carries no amount, so it is turned away here before any question is
    // asked.
    if (row < 0 || row >= entries_.size() || entries_[row].row.amount <= 0)
        return;
    if (cardRow < 0 || cardRow >= cards_->rows().size())
        return;
    // A copy, because readFile below replaces entries_ while entry.index is still needed for
    // relocate. A reference into the list would no longer be valid by then.
    const TransferFileEntry entry = entries_[row];
    const int cardId = cards_->rows()[cardRow].value(QStringLiteral("id")).toInt();
    const QString question = tr("Načíst dodávku: ") + entry.row.name + QStringLiteral("\r\n") +
                             tr("na vybranou skladovou kartu: ") + cardName(cardRow) + QStringLiteral(" ?") +
                             QStringLiteral("\r\n") + tr("Tato operace je nevratná!");
    if (session_.ui.ask(question, {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    takeTimestamp();
    const TransferLoad load = runLoad([&](TransferCopies copies) {
        return LoadTransferRowOntoCard(session_, TransferFileName, entry, TargetStoreTable, cardId,
                                       TransferTimestamp, copies);
    });
    readFile();
    openCards();
    // readFile selected the first row, and openCards then reopened the card list, so the row and
    // card the user worked with are selected again.
    relocate(entry.index, cardId);
    showLoad(load, tr("Načtení položky bylo dokončeno."));
}

void TfPrevodIN::miVytvorClick() {
    const int row = currentEntry();
    if (row < 0 || row >= entries_.size() || entries_[row].row.amount <= 0)
        return;
    const TransferFileEntry entry = entries_[row];
    // An empty supplierName means the supplier is not registered here, and a new card is not
    // created without one. The focus goes to the button that opens the suppliers list, whose
    // handler pairs the rows again on return, after which the command can be repeated.
    if (entry.supplierName.isEmpty()) {
        session_.ui.message(Severity::Warning, tr("Dodavatel z dodávky není v seznamu dodavatelů.") +
                                                   QStringLiteral("\r\n") +
                                                   tr("Přidejte ho do seznamu a akci opakujte."));
        ui.DodatelBtn->setFocus();
        return;
    }
    // The first part of the question is Czech in every language.
    const QString question = QStringLiteral("Načíst dodávku: ") + entry.row.name + QStringLiteral("\r\n") +
                             tr("na novou skladovou kartu?");
    if (session_.ui.ask(question, {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    takeTimestamp();
    const TransferLoad load = runLoad([&](TransferCopies copies) {
        return CreateCardFromTransferRow(session_, TransferFileName, entry, TargetStoreTable,
                                         TransferTimestamp, copies);
    });
    readFile();
    openCards();
    // The load gives the id of the new card, so the card grid lands on the card just created.
    relocate(entry.index, load.cardId);
    showLoad(load, tr("Vytvoření položky bylo dokončeno."));
}

void TfPrevodIN::DodatelBtnClick() {
    // The refresh after the list closes runs whether or not a supplier was added, and it moves the
    // selection back to the first row of the file.
    TfDodavatele list(session_, this);
    list.PickMode = false;
    list.run();
    // A supplier added meanwhile pairs the rows anew.
    SkladComboChange();
}

void TfPrevodIN::HelpBtnClick() {
    ShowHelp(session_, kTransferLoadHelpTopic);
}

// Builds the menu once and sets the state of its actions on each call. eventFilter relies on this
// too, so the keys and the menu follow the same conditions: loading needs a row with an amount
// above 0, adding a supplier needs a row whose supplier is not registered.
QMenu* TfPrevodIN::popupMenu() {
    if (!popup_) {
        popup_ = new QMenu(this);
        popup_->addAction(ui.miUloz);
        popup_->addAction(ui.miVytvor);
        popup_->addAction(ui.miPridejDod);
    }
    const int row = currentEntry();
    const bool loadable = row >= 0 && row < entries_.size() && entries_[row].row.amount > 0;
    ui.miUloz->setEnabled(loadable);
    ui.miVytvor->setEnabled(loadable);
    ui.miPridejDod->setEnabled(row >= 0 && row < entries_.size() && entries_[row].supplierName.isEmpty());
    return popup_;
}

// Goes to the first card matching the typed text. Without a match the selection and the text both
// stay as they are.
void TfPrevodIN::locate() {
    if (locate_.isEmpty())
        return;
    const int row = cards_->locatePrefix(locate_);
    if (row >= 0)
        setCurrentCard(row);
    ui.DBGrid1->setFocus();
}

// Drops the typed text once the selected card no longer begins with it, ignoring letter case. With
// "ob" typed, "Obvaz" keeps the text, while moving on to "Pinzeta" clears it, so the next letter
// starts a new search.
void TfPrevodIN::currentCardChanged() {
    const int row = currentCard();
    if (!locate_.isEmpty() &&
        (row < 0 || !UpperCaseCzech(cardName(row)).startsWith(UpperCaseCzech(locate_)))) {
        locate_.clear();
        ui.LocateT->clear();
    }
}

bool TfPrevodIN::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (object == ui.DBGrid1 || object == ui.DBGrid2)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F5 || key->key() == Qt::Key_F6) {
            // Called for its effect on the actions, not for the menu: without it a key would act
            // on the state left from the last time the menu was prepared.
            popupMenu();
            QAction* action = key->key() == Qt::Key_F5 ? ui.miUloz : ui.miVytvor;
            if (action->isEnabled())
                action->trigger();
            // The key is consumed even when the action is disabled, so it does not reach the grid.
            return true;
        }
        if (object == ui.DBGrid1) {
            if (const std::optional<QString> text = TypeAheadText(locate_, *key)) {
                // Set before locate(), because selecting the card runs currentCardChanged, which
                // compares the card's name with locate_.
                locate_ = *text;
                ui.LocateT->setText(locate_);
                locate();
                return true;
            }
        }
    }
    return UiFormDialog::eventFilter(object, event);
}

}  // namespace karmo
