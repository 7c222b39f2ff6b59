/*
 * Runs a dialog with two grids, stock cards above and the collected transfer lines below, and
 * turns input into calls of the transfer note functions. FormShow has to run before the window is
 * used: it empties the stored note and fills both grids. Adding or deleting a line changes the
 * stored note first and then reads it back through reloadNote, so the lower grid is not edited
 * directly. A committed save sets LastTransferFile, which printing takes as its file. Keys pressed
 * in the card grid pass through the event filter, which sends Enter to the add step and typed text
 * to the search.
 */
#include "stock/transfers/transfer_note_window.h"

#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSqlField>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/list_window.h"
#include "core/grid/rows_model.h"
#include "core/plugin/commands.h"
#include "core/routines/routines.h"
#include "core/routines/store_tables.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "stock/cards/stock_cards.h"
#include "stock/cards/stock_register_window.h"
#include "stock/routines/stock_routines.h"
#include "stock/transfers/transfer_cards_model.h"

namespace karmo {

namespace {

constexpr int kTransferNoteHelpTopic = 244;

// The keys have to match the column names given to the note grid in the constructor. Store and
// card id are left out of the record, so a grid row is traced back to its card by its position in
// lines_.
Rows noteRecords(const QList<TransferNoteLine>& lines) {
    Rows rows;
    for (const TransferNoteLine& line : lines) {
        const QList<std::pair<QString, QVariant>> values = {{QStringLiteral("NAZEV"), line.name},
                                                            {QStringLiteral("KODDOD"), line.supplierCode},
                                                            {QStringLiteral("STAV"), line.amount}};
        rows.append(RecordOf(values));
    }
    return rows;
}

}  // namespace

TfPrevodka::TfPrevodka(Session& session, QWidget* parent, const CommandContext* context)
    : UiFormDialog(parent), session_(session), context_(context) {
    cards_ = new TransferCardsModel(
        [] {
            return QList<GridColumn>{
                {QStringLiteral("nazev"), tr("Název skladové položky"), 260},
                {QStringLiteral("koddod"), tr("Kód dod."), 90},
                {QStringLiteral("stav"), tr("Stav"), 60, Qt::AlignRight},
                {QStringLiteral("exp"), tr("Expirace"), 80, Qt::AlignLeft,
                 [](const QSqlRecord& r) { return ExpiryText(r.value(QStringLiteral("exp"))); }},
                {QStringLiteral("sarze"), tr("Šarže"), 120}};
        },
        this);
    ui.DBGrid1->setModel(cards_);
    cards_->attach(ui.DBGrid1);
    note_ = new RowsModel(
        [] {
            return QList<GridColumn>{{QStringLiteral("NAZEV"), tr("Název převáděné položky"), 300},
                                     {QStringLiteral("KODDOD"), tr("Kód dod."), 90},
                                     {QStringLiteral("STAV"), tr("Počet"), 60, Qt::AlignRight}};
        },
        this);
    ShowRows(ui.DBGrid2, note_);
    for (QTableView* grid : {ui.DBGrid1, ui.DBGrid2}) {
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
        grid->installEventFilter(this);
    }
    // The width list is indexed by column, so it needs an entry for each column of the card model;
    // a sixth column without a sixth width would read past its end.
    for (int c = 0; c < cards_->columnCount(); ++c)
        ui.DBGrid1->setColumnWidth(c, QList<int>{260, 90, 60, 80, 120}[c]);

    countPanel_ = new QLabel(this);
    storePanel_ = new QLabel(this);
    ui.StatusBar1->addWidget(countPanel_, 1);
    ui.StatusBar1->addWidget(storePanel_, 1);
    // A QLabel has no clicked signal, so the press that asks for the full count is caught in
    // eventFilter.
    countPanel_->installEventFilter(this);

    setEnterKey(EnterKey::Ignored);
    ui.DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui.DBGrid2, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        ui.Smazat1->setEnabled(!lines_.isEmpty());
        QMenu menu(this);
        menu.addAction(ui.Smazat1);
        // Qt gives this position in viewport coordinates for a scroll area, so it is mapped from
        // the viewport; mapping from the grid would shift the menu by the height of the column
        // header.
        menu.exec(ui.DBGrid2->viewport()->mapToGlobal(at));
    });
    connect(ui.Smazat1, &QAction::triggered, this, &TfPrevodka::Smazat1Click);
    connect(ui.DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    // setModel gives the grid a new selection model, so this connection has to come after it;
    // setting another model later would leave the connection on the old one.
    connect(ui.DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { currentCardChanged(); });
    connect(ui.SaveBtn, &QPushButton::clicked, this, &TfPrevodka::SaveBtnClick);
    connect(ui.PrintBtn, &QPushButton::clicked, this, &TfPrevodka::PrintBtnClick);
    connect(ui.SkladBtn, &QPushButton::clicked, this, &TfPrevodka::SkladBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfPrevodka::HelpBtnClick);
    connect(ui.CancelBtn, &QPushButton::clicked, this, &TfPrevodka::reject);
    ui.SkladBtn->setEnabled(context_ != nullptr);
}

// Each showing starts a new note: the last file is forgotten, Save is enabled again and Print
// waits for a save. When emptying the note fails, reloadNote still runs, so lines left in the
// table appear in the grid.
void TfPrevodka::FormShow() {
    prepared_ = true;
    FinishTransferFiles(session_);
    locate_.clear();
    ui.LocateT->clear();
    LastTransferFile.clear();
    storePanel_->setText(GetStoreDisplayName(session_.CurrentStoreTable));
    openCards();
    if (!ClearTransferNote(session_))
        session_.ui.message(Severity::Error, tr("Nemohu otevřít tabulku převodky"));
    reloadNote();
    ui.SaveBtn->setEnabled(true);
    ui.PrintBtn->setEnabled(false);
    ui.DBGrid1->setFocus();
}

// Puts the cursor on the first card, so a caller that wants another card has to select it
// afterwards. With both ends of the list reached and 37 rows read the panel shows 37; with rows
// still unread it shows a question mark.
void TfPrevodka::openCards() {
    cards_->open(session_.db, TransferCardRowsQuery(session_.CurrentStoreTable));
    const ListRows* rows = cards_->listRows();
    // The list is counted only when it is read whole anyway, or when the user asks (a click).
    if (rows && rows->startReached() && rows->endReached())
        countPanel_->setText(tr(" Počet záznamů: ") + QString::number(rows->rows().size()));
    else
        countPanel_->setText(tr(" Počet záznamů: ") + QStringLiteral("?"));
    if (cards_->rowCount() > 0)
        setCurrentCard(0);
}

// lines_ and the grid rows come from the same read, which keeps grid row n equal to lines_[n];
// Smazat1Click relies on that. A failed read gives an empty list.
void TfPrevodka::reloadNote() {
    lines_ = TransferNoteLines(session_).value_or(QList<TransferNoteLine>());
    note_->setRows(noteRecords(lines_));
    ui.NoteCount->setText(tr(" Počet záznamů: ") + QString::number(lines_.size()));
}

int TfPrevodka::cardCount() const {
    return cards_->rowCount();
}

QString TfPrevodka::cardName(int row) const {
    return cards_->cellText(row, 0);
}

int TfPrevodka::currentCard() const {
    return ui.DBGrid1->currentIndex().isValid() ? ui.DBGrid1->currentIndex().row() : -1;
}

void TfPrevodka::setCurrentCard(int row) {
    ui.DBGrid1->setCurrentIndex(cards_->index(row, 0));
}

void TfPrevodka::setCurrentLine(int row) {
    ui.DBGrid2->setCurrentIndex(note_->index(row, 0));
}

QString TfPrevodka::storePanel() const {
    return storePanel_->text();
}

QString TfPrevodka::countPanel() const {
    return countPanel_->text();
}

void TfPrevodka::DBGrid1DblClick() {
    const int row = currentCard();
    if (row < 0 || row >= cards_->rows().size())
        return;
    const int cardId = cards_->rows()[row].value(QStringLiteral("id")).toInt();
    int amount = 1;
    if (!AskInteger(session_, QString(), tr("Zadejte převáděné množství"), amount))
        return;
    // AddToTransferNote makes the checks and this window only reacts to the outcome. The cards are
    // not read again after Added, because stock is lowered by the save and not by putting a card
    // on the note.
    const TransferAddOutcome added = AddToTransferNote(session_, session_.CurrentStoreTable, cardId, amount);
    switch (added) {
        case TransferAddOutcome::Added:
            locate_.clear();
            ui.LocateT->clear();
            reloadNote();
            break;
        case TransferAddOutcome::CardGone:
            openCards();
            break;
        case TransferAddOutcome::Failed:
            break;
        // NoAmount, AboveLevel and AlreadyOnNote end here. A new outcome would too, and then needs
        // a text in TransferAddMessage.
        default:
            session_.ui.message(Severity::Warning, TransferAddMessage(added));
            break;
    }
    ui.DBGrid1->setFocus();
}

void TfPrevodka::Smazat1Click() {
    const int row = ui.DBGrid2->currentIndex().isValid() ? ui.DBGrid2->currentIndex().row() : -1;
    if (row < 0 || row >= lines_.size())
        return;
    // The line's own store is passed, not the current one, because the note can hold lines from
    // several stores.
    DeleteTransferNoteLine(session_, lines_[row].store, lines_[row].cardId);
    reloadNote();
    // The cursor stays on the same row number, capped at the new last row: deleting row 2 of three
    // lines leaves two, and min(2, 1) selects row 1.
    if (!lines_.isEmpty())
        setCurrentLine(std::min(row, int(lines_.size()) - 1));
}

void TfPrevodka::SaveBtnClick() {
    // MM is the month and mm the minutes, so a name offered at 14:07 ends in 1407.db.
    const QString name = QStringLiteral("P") + session_.clock.now().toString(QStringLiteral("yyyyMMddhhmm"));
    const auto chosen =
        session_.ui.saveFileName(QString(), session_.paths.home(), name + QStringLiteral(".db"),
                                 tr("Převodky (*.db);;Všechny soubory (*)"), QStringLiteral("db"));
    if (!chosen || chosen->isEmpty())
        return;
    const TransferNoteSave saved = SaveTransferNote(session_, *chosen);
    switch (saved.outcome) {
        case TransferNoteSave::Outcome::Saved:
            LastTransferFile = saved.path;
            // Save stays disabled until the next FormShow, which keeps this button from taking the
            // same note off the cards again.
            ui.SaveBtn->setEnabled(false);
            ui.PrintBtn->setEnabled(true);
            session_.ui.message(Severity::Information, saved.message);
            break;
        case TransferNoteSave::Outcome::NotMoved:
            // The cards are lowered and the note is complete in the temporary file.
            LastTransferFile = saved.tempPath;
            ui.SaveBtn->setEnabled(false);
            ui.PrintBtn->setEnabled(true);
            session_.ui.message(Severity::Error, saved.message);
            break;
        // Nothing was written in either case, so Save stays enabled and the note can be corrected
        // and saved again.
        case TransferNoteSave::Outcome::Shortage:
        case TransferNoteSave::Outcome::NoUnitsPerPackage:
            session_.ui.message(Severity::Warning, saved.message);
            break;
        case TransferNoteSave::Outcome::Failed:
            break;
    }
    // Done after every outcome: a save has changed the stock, and after a shortage the levels on
    // screen may be out of date.
    openCards();
}

void TfPrevodka::PrintBtnClick() {
    if (!LastTransferFile.isEmpty())
        PrintTransferNote(session_, LastTransferFile, session_.CurrentStoreTable);
}

void TfPrevodka::SkladBtnClick() {
    if (!context_ || !HasRight(session_, RightStock))
        return;
    const int row = currentCard();
    // The name is kept instead of the row number, because the rows can differ once the register
    // closes and the list is read again.
    const QString before = row >= 0 ? cardName(row) : QString();
    StockRegister(context_->host, session_).maintain(context_);
    storePanel_->setText(GetStoreDisplayName(session_.CurrentStoreTable));
    openCards();
    if (!before.isEmpty()) {
        const int at = cards_->locatePrefix(before);
        // A prefix search may stop at a longer name: for "ABC" a hit on "ABCD" is refused, and the
        // first card selected by openCards stays current.
        if (at >= 0 && cards_->cellText(at, 0) == before)
            setCurrentCard(at);
    }
    ui.DBGrid1->setFocus();
}

void TfPrevodka::HelpBtnClick() {
    ShowHelp(session_, kTransferNoteHelpTopic);
}

void TfPrevodka::locate() {
    if (locate_.isEmpty())
        return;
    const int row = cards_->locatePrefix(locate_);
    if (row >= 0)
        setCurrentCard(row);
}

// Drops the search text once the cursor leaves the cards it matches, ignoring case: with "pe"
// typed, "Penicilin" keeps it and "Rivanol" clears it.
void TfPrevodka::currentCardChanged() {
    const int row = currentCard();
    if (!locate_.isEmpty() &&
        (row < 0 || !UpperCaseCzech(cardName(row)).startsWith(UpperCaseCzech(locate_)))) {
        locate_.clear();
        ui.LocateT->clear();
    }
}

// Returns true when the key is used up here. Escape is let through before the type-ahead step so
// that it is not taken as search input, and a key that yields no text keeps its usual effect in
// the grid.
bool TfPrevodka::cardKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            DBGrid1DblClick();
            return true;
        case Qt::Key_Escape:
            return false;
        default:
            break;
    }
    const std::optional<QString> text = TypeAheadText(locate_, *event);
    if (!text)
        return false;
    // The new text has to be stored before locate() moves the cursor, since currentCardChanged
    // compares the card it lands on with locate_.
    locate_ = *text;
    ui.LocateT->setText(locate_);
    locate();
    return true;
}

// Returning true stops the event from reaching the widget; whatever is not used here goes on to
// the base class. Delete acts in the note grid only.
bool TfPrevodka::eventFilter(QObject* object, QEvent* event) {
    if (object == countPanel_ && event->type() == QEvent::MouseButtonPress) {
        if (const auto count = cards_->count())
            countPanel_->setText(tr(" Počet záznamů: ") + QString::number(*count));
        else
            countPanel_->setText(QStringLiteral("  ") + tr("0 záznamů"));
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (object == ui.DBGrid1 && cardKey(key))
            return true;
        if (object == ui.DBGrid2 && key->key() == Qt::Key_Delete) {
            Smazat1Click();
            return true;
        }
    }
    return UiFormDialog::eventFilter(object, event);
}

void TfPrevodka::keyPressEvent(QKeyEvent* event) {
    UiFormDialog::keyPressEvent(event);
}

}  // namespace karmo
