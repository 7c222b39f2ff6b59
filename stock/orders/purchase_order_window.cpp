/*
 * Runs the order window, where a supplier is picked, its articles are listed on the left and the
 * order grows on the right. Each change goes through the order routines and the grid is then read
 * again by openOrder, so the rows on show come from the stored order and are not edited in place.
 * FormShow must run before the rest, as it fills suppliers_ and empties the order; choosing
 * another supplier lists the articles and empties the order again. supplierIndex_ follows the
 * combo box and indexes suppliers_, and locate_ holds the text typed over the left grid. The event
 * filter sends keys to the same handlers as the mouse and the menu.
 */
#include "stock/orders/purchase_order_window.h"

#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/list_window.h"
#include "core/grid/rows_model.h"
#include "core/plugin/commands.h"
#include "core/routines/routines.h"
#include "stock/cards/stock_register_window.h"
#include "stock/orders/purchase_order_files.h"
#include "stock/routines/stock_routines.h"

namespace karmo {

namespace {

const QString kOrderCaption = QStringLiteral("Objednávka");
const QString kOrderCountText = QStringLiteral(" Počet záznamů: ");

// The pack count is worked out from the whole row by a function, while the other columns name
// their field and give none.
QList<GridColumn> orderCardColumns() {
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    return {
        {QStringLiteral("nazev"), QStringLiteral("Název skladové položky"), 230, Qt::AlignLeft, {}},
        {QStringLiteral("koddod"), QStringLiteral("Kód dod."), 80, Qt::AlignLeft, {}},
        {QStringLiteral("PocetBaleni"), QStringLiteral("Stav bal."), 65, right,
         [](const QSqlRecord& row) { return OrderPackCountText(OrderCardOf(row)); }},
        {QStringLiteral("suma"), QStringLiteral("Stav jedn."), 65, right, {}},
        {QStringLiteral("minstav"), QStringLiteral("Min.jedn."), 65, right, {}},
        {QStringLiteral("minobjed"), QStringLiteral("Objednat bal.."), 85, right, {}},
        {QStringLiteral("pocjedn"), QStringLiteral("Jedn/bal."), 60, right, {}},
    };
}

QList<GridColumn> orderLineColumns() {
    return {
        {QStringLiteral("NAZEV"), QStringLiteral("Název objednávané položky"), 230, Qt::AlignLeft, {}},
        {QStringLiteral("KODDOD"), QStringLiteral("Kód dod."), 80, Qt::AlignLeft, {}},
        {QStringLiteral("POCET"), QStringLiteral("Obj.bal."), 60, Qt::AlignRight | Qt::AlignVCenter, {}},
    };
}

}  // namespace

// The articles: below their minimum in red, struck through when they may go negative. The
// selected row keeps the grid's highlighted text.
class TfObjednavka::CardsModel : public RowsModel {
  public:
    using RowsModel::RowsModel;

    // An invalid index is turned away before row() is asked, since its row number is -1. Colour
    // and strike-out are decided separately, so an article can be both red and struck through;
    // other roles go to the base model.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::ForegroundRole && index.isValid())
            return QColor(OrderCardOf(row(index.row())).belowMinimum() ? Qt::red : Qt::black);
        if (role == Qt::FontRole && index.isValid() && OrderCardOf(row(index.row())).mayGoNegative) {
            QFont font;
            font.setStrikeOut(true);
            return font;
        }
        return RowsModel::data(index, role);
    }
};

// The models and the menu have the window as parent, so Qt deletes them with it. The session and
// the context are only referred to and must outlive the window.
TfObjednavka::TfObjednavka(Session& session, QWidget* parent, const CommandContext* context)
    : UiFormDialog(parent),
      session_(session),
      context_(context),
      cards_(new CardsModel(orderCardColumns(), this)),
      lines_(new RowsModel(orderLineColumns(), this)),
      menu_(new QMenu(this)) {
    // Enter belongs to the grids: it adds an article, or asks a line's packs.
    setEnterKey(EnterKey::Ignored);
    ShowRows(ui.DBGrid1, cards_);
    ShowRows(ui.DBGrid2, lines_);
    // The window sees the grids' key presses before the grids do, which lets eventFilter take
    // Enter, Delete and typed letters.
    ui.DBGrid1->installEventFilter(this);
    ui.DBGrid2->installEventFilter(this);

    QAction* correct = menu_->addAction(QStringLiteral("Opravit"));
    correct->setObjectName(QStringLiteral("Opravit1"));
    QAction* remove = menu_->addAction(QStringLiteral("Smazat"));
    remove->setObjectName(QStringLiteral("Smazat1"));
    connect(correct, &QAction::triggered, this, [this] { OpravitClick(true); });
    connect(remove, &QAction::triggered, this, &TfObjednavka::SmazatClick);
    // A scroll area reports this position in its viewport's coordinates, so it is the viewport
    // that maps it to the screen; mapping from the grid itself would shift the menu by the header.
    connect(ui.DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { lineMenu()->popup(ui.DBGrid2->viewport()->mapToGlobal(at)); });

    connect(ui.DodavatelBox, &QComboBox::currentIndexChanged, this, &TfObjednavka::DodavatelBoxChange);
    connect(ui.DBGrid1, &QAbstractItemView::doubleClicked, this, &TfObjednavka::DBGrid1DblClick);
    connect(ui.DBGrid2, &QAbstractItemView::doubleClicked, this, [this] { OpravitClick(true); });
    // A view has a selection model only once it has a data model, so this connection must come
    // after the ShowRows calls above.
    connect(ui.DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfObjednavka::cardChanged);
    connect(ui.ObjednatBtn, &QPushButton::clicked, this, &TfObjednavka::ObjednatBtnClick);
    connect(ui.SkladBtn, &QPushButton::clicked, this, &TfObjednavka::SkladBtnClick);
    connect(ui.ExportBtn, &QPushButton::clicked, this, &TfObjednavka::ExportBtnClick);
    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfObjednavka::UlozitBtnClick);
    connect(ui.ZavritBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfObjednavka::HelpBtnClick);
}

void TfObjednavka::firstShow() {
    // When FormShow was already called directly, showing the window does not repeat it, which
    // would empty the order a second time.
    if (!prepared_)
        FormShow();
}

void TfObjednavka::FormShow() {
    prepared_ = true;
    locate_.clear();
    ui.LocateT->clear();
    const auto suppliers = SuppliersByName(session_.db);
    suppliers_ = suppliers.value_or(QList<SupplierName>());
    {
        // Clearing and filling the box changes its current index, and without the blocker each
        // change would run DodavatelBoxChange, reading articles and emptying the order midway. The
        // index is therefore set by hand below.
        const QSignalBlocker quiet(ui.DodavatelBox);
        ui.DodavatelBox->clear();
        for (const SupplierName& supplier : suppliers_)
            ui.DodavatelBox->addItem(supplier.name, supplier.id);
        supplierIndex_ = suppliers_.isEmpty() ? -1 : 0;
        ui.DodavatelBox->setCurrentIndex(supplierIndex_);
    }
    ui.SkladLabel->setText(GetStoreDisplayName(session_.CurrentStoreTable));
    // With the suppliers unread the window stays open with an empty box, and the stored order is
    // not emptied.
    if (!suppliers)
        return;
    openCards();
    if (!ClearOrder(session_))
        return;
    if (!openOrder()) {
        session_.ui.message(Severity::Error, QStringLiteral("Nemohu otevřít tabulku objednávky"));
        return;
    }
    ui.DodavatelBox->setFocus();
}

int TfObjednavka::supplierId() const {
    // 0 stands for no supplier, as when the box is empty and the index is -1.
    return supplierIndex_ >= 0 && supplierIndex_ < suppliers_.size() ? suppliers_[supplierIndex_].id : 0;
}

const Rows& TfObjednavka::cardRows() const {
    return cards_->rows();
}

const Rows& TfObjednavka::lineRows() const {
    return lines_->rows();
}

int TfObjednavka::currentCard() const {
    const QModelIndex current = ui.DBGrid1->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TfObjednavka::setCurrentCard(int row) {
    // A row out of range is ignored, so callers may pass 0 for an empty grid without checking.
    if (row >= 0 && row < cards_->rowCount())
        ui.DBGrid1->setCurrentIndex(cards_->index(row, 0));
}

int TfObjednavka::currentLine() const {
    const QModelIndex current = ui.DBGrid2->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TfObjednavka::setCurrentLine(int row) {
    if (row >= 0 && row < lines_->rowCount())
        ui.DBGrid2->setCurrentIndex(lines_->index(row, 0));
}

void TfObjednavka::openCards(const QString& keepName) {
    // Starting from an empty list, not from an empty optional, keeps "no supplier chosen" apart
    // from a failed read. The first shows a count of 0, the second the separate text below.
    std::optional<Rows> rows = Rows();
    if (supplierIndex_ >= 0) {
        session_.ui.setBusy(true);
        rows = OrderCardRows(session_, session_.CurrentStoreTable, supplierId());
        session_.ui.setBusy(false);
    }
    cards_->setRows(rows.value_or(Rows()));
    ui.StatusBar1->setText(rows ? kOrderCountText + QString::number(rows->size())
                                : QStringLiteral("  0 záznamů"));
    int current = 0;
    // The first article with this name becomes current; without a name or a match it is the first
    // row.
    for (int row = 0; !keepName.isEmpty() && row < cards_->rowCount(); ++row) {
        if (OrderCardOf(cards_->row(row)).name == keepName) {
            current = row;
            break;
        }
    }
    setCurrentCard(current);
}

bool TfObjednavka::openOrder(const QString& code, int row) {
    const auto rows = OrderLineRows(session_);
    lines_->setRows(rows.value_or(Rows()));
    ui.StatusBar2->setText(kOrderCountText + QString::number(lines_->rowCount()));
    // The inner max keeps the upper bound at 0 for an empty grid, as std::clamp needs bounds in
    // order. After deleting row 2 of three lines, two are left and the clamp gives row 1, the new
    // last line.
    int current = std::clamp(row, 0, std::max(0, lines_->rowCount() - 1));
    // A line found by its code takes precedence over the row number, so the right line stays
    // current even if it moved.
    for (int at = 0; !code.isEmpty() && at < lines_->rowCount(); ++at) {
        if (OrderLineOf(lines_->row(at)).code == code) {
            current = at;
            break;
        }
    }
    setCurrentLine(current);
    return rows.has_value();
}

std::optional<QString> TfObjednavka::currentLineCode() const {
    const int row = currentLine();
    if (row < 0 || row >= lines_->rowCount())
        return std::nullopt;
    return OrderLineOf(lines_->row(row)).code;
}

void TfObjednavka::DodavatelBoxChange(int index) {
    // Choosing the same supplier again must not throw away the order.
    if (index == supplierIndex_)
        return;
    supplierIndex_ = index;
    openCards();
    // The lines belong to the supplier chosen before, so they go. If emptying fails, the grid
    // keeps showing what it had.
    if (ClearOrder(session_))
        openOrder();
}

void TfObjednavka::DBGrid1DblClick() {
    const int row = currentCard();
    if (row < 0 || row >= cards_->rowCount())
        return;
    const OrderCard card = OrderCardOf(cards_->row(row));
    // Lines are found, changed and deleted by the supplier's code, so an article without one is
    // refused before the user is asked for a count.
    if (!card.orderable()) {
        session_.ui.message(Severity::Warning, QStringLiteral("Skladová karta neobsahuje kód dodavatele.\r\n"
                                                              "Nelze ji zařadit do objednávky."));
        return;
    }
    // The question starts from the card's minimum order, and cancelling it leaves both the order
    // and the typed search text alone.
    int packs = card.minOrder;
    if (!AskInteger(session_, kOrderCaption, QStringLiteral("Zadejte objednávané množství"), packs))
        return;
    locate_.clear();
    ui.LocateT->clear();
    switch (AddOrderLine(session_, card.name, card.code, packs)) {
        case OrderLineAdded::Added:
            // openOrder compares codes exactly, so the code is trimmed before the new line is
            // looked up.
            openOrder(card.code.trimmed());
            break;
        case OrderLineAdded::Duplicate:
            session_.ui.message(Severity::Warning,
                                QStringLiteral("Zboží s tímto kódem je již v objednávce!"));
            break;
        case OrderLineAdded::Failed:
            break;
    }
}

void TfObjednavka::ObjednatBtnClick() {
    if (cards_->rowCount() == 0)
        return;
    OrderBelowMinimum(session_, session_.CurrentStoreTable, supplierId());
    // The order is read again whatever came of the call, so the grid shows the lines that are
    // really there.
    openOrder();
    // The last line becomes current; for an empty order this passes -1, which setCurrentLine
    // ignores.
    setCurrentLine(lines_->rowCount() - 1);
}

void TfObjednavka::OpravitClick(bool presetToLine) {
    const auto code = currentLineCode();
    if (!code)
        return;
    // The row is kept as a fallback: after the change the line is looked up by its code, and by
    // this position if the code is not found.
    const int row = currentLine();
    int packs = presetToLine ? OrderLineOf(lines_->row(row)).packs : 0;
    if (!AskInteger(session_, kOrderCaption, QStringLiteral("Zadejte objednávané množství"), packs))
        return;
    if (SetOrderLinePacks(session_, *code, packs))
        openOrder(*code, row);
}

void TfObjednavka::SmazatClick() {
    const auto code = currentLineCode();
    if (!code)
        return;
    // The position is taken before the deletion, so the line that moves up into it becomes current
    // and Delete can be pressed repeatedly.
    const int row = currentLine();
    if (DeleteOrderLine(session_, *code))
        openOrder({}, row);
}

void TfObjednavka::SkladBtnClick() {
    if (!context_)
        return;
    const int row = currentCard();
    // The name is noted before the register opens, because row numbers may no longer fit
    // afterwards. Unlike a change of supplier, this path leaves the order's lines in place.
    const QString name = row >= 0 ? OrderCardOf(cards_->row(row)).name : QString();
    StockRegister(context_->host, session_).maintain(context_);
    // The register may have switched the store: the order goes on from the store now current.
    ui.SkladLabel->setText(GetStoreDisplayName(session_.CurrentStoreTable));
    openCards(name);
}

void TfObjednavka::ExportBtnClick() {
    ExportOrderText(session_, supplierId());
}

void TfObjednavka::UlozitBtnClick() {
    SaveOrder(session_, supplierId());
}

void TfObjednavka::HelpBtnClick() {
    ShowHelp(session_, 44);
}

QMenu* TfObjednavka::lineMenu() {
    // Both actions need a line, so they are greyed out while the order is empty. The state is set
    // anew each time the menu is asked for.
    const bool lines = lines_->rowCount() > 0;
    for (QAction* action : menu_->actions())
        action->setEnabled(lines);
    return menu_;
}

void TfObjednavka::locatePrefix() {
    // Both sides are upper-cased, so letter case does not matter. The first article that starts
    // with the text becomes current; with no match the current one stays.
    const QString wanted = UpperCaseCzech(locate_);
    for (int row = 0; row < cards_->rowCount(); ++row) {
        if (UpperCaseCzech(OrderCardOf(cards_->row(row)).name).startsWith(wanted)) {
            // The flag makes cardChanged return at once, so a move made by the search is not taken
            // for one made by the user.
            locating_ = true;
            setCurrentCard(row);
            locating_ = false;
            return;
        }
    }
}

void TfObjednavka::cardChanged() {
    if (locating_ || locate_.isEmpty())
        return;
    const int row = currentCard();
    const QString name = row >= 0 ? OrderCardOf(cards_->row(row)).name : QString();
    // Moving to an article that does not start with the typed text ends the search. With "an"
    // typed, going to "Antik" keeps the text and going to "Bolus" clears it.
    if (!UpperCaseCzech(name).startsWith(UpperCaseCzech(locate_))) {
        locate_.clear();
        ui.LocateT->clear();
    }
}

bool TfObjednavka::eventFilter(QObject* object, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return UiFormDialog::eventFilter(object, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (object == ui.DBGrid1) {
        if (enter) {
            DBGrid1DblClick();
            return true;
        }
        // A key that yields no search text falls through to the grid, so keys such as the arrows
        // can still move the selection.
        if (const auto text = TypeAheadText(locate_, *key)) {
            locate_ = *text;
            ui.LocateT->setText(locate_);
            locatePrefix();
            return true;
        }
    } else if (object == ui.DBGrid2) {
        if (enter) {
            // Enter asks for the packs starting from 0, while a double click or the menu starts
            // from the line's present count.
            OpravitClick(false);
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            SmazatClick();
            return true;
        }
    }
    return UiFormDialog::eventFilter(object, event);
}

}  // namespace karmo
