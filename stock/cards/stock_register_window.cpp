/*
 * Runs the stock register: a paged grid of the current store's cards, the movement journal of the
 * selected card below it, and the commands on both. `ListWindow` does the paging, searching and
 * selecting and calls back through the `ListDefinition` built here. `maintain()` and `pick()` set
 * `PickMode` and `Request` before `run()` shows the window, and a double click acts by them.
 * Handlers check the user's right themselves, since keys reach them without the menu. The store
 * comes from `session_.CurrentStoreTable` at the time of use, so a change of store has to go
 * through `FormShow()` again.
 */
#include "stock/cards/stock_register_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTableView>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/date_dialog.h"
#include "core/dialogs/list_window.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/grid/rows_model.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"
#include "core/settings/ini_file.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "items/api.h"
#include "stock/cards/stock_card_editor_dialog.h"
#include "stock/cards/stock_cards.h"
#include "stock/deliveries/stock_receipt_dialog.h"
#include "stock/lists/card_lists.h"
#include "stock/lists/transfer_issue_lists.h"
#include "stock/movements/habit_forming_book.h"
#include "stock/movements/movement_journal.h"
#include "stock/movements/store_transfer.h"
#include "stock/prints/stock_prints.h"
#include "stock/repricing/repricing.h"
#include "stock/routines/stock_routines.h"

namespace karmo {

namespace {

// Who sees a column of the card grid.
enum class Shown { Always, VatPayer, StockLevel, StockRight, VatPayerAndStockRight };

// `field` names a field of the card's record or a value that `cardCell()` works out. `title` is
// kept untranslated and goes through `tr()` when the definition is built.
struct CardColumn {
    const char* field;
    const char* title;
    Shown shown;
    int width;
};

// The position in this array is the column's index in the grid: `applyColumns()` hides column i by
// entry i, so `definition()` has to append one column per entry in this order. The name must stay
// first, because the first column receives the sort expression that the search by name uses.
constexpr CardColumn kCardColumns[] = {
    {"Nazev", QT_TRANSLATE_NOOP("karmo::TfSklad", "Název"), Shown::Always, 220},
    {"Baleni", QT_TRANSLATE_NOOP("karmo::TfSklad", "Balení"), Shown::Always, 70},
    {"Prodej", QT_TRANSLATE_NOOP("karmo::TfSklad", "Prodejní cena"), Shown::Always, 95},
    {"sDPH", QT_TRANSLATE_NOOP("karmo::TfSklad", "Prod.cena sDPH"), Shown::VatPayer, 105},
    {"Stav", QT_TRANSLATE_NOOP("karmo::TfSklad", "Skladem"), Shown::StockLevel, 60},
    {"Exp1", QT_TRANSLATE_NOOP("karmo::TfSklad", "Expirace"), Shown::Always, 75},
    {"Sarze", QT_TRANSLATE_NOOP("karmo::TfSklad", "Šarže"), Shown::Always, 80},
    {"Nazev_1", QT_TRANSLATE_NOOP("karmo::TfSklad", "Dodavatel"), Shown::Always, 120},
    {"Ochrana", QT_TRANSLATE_NOOP("karmo::TfSklad", "Ochrana"), Shown::Always, 65},
    {"MinStav", QT_TRANSLATE_NOOP("karmo::TfSklad", "Min.zásoba"), Shown::StockRight, 80},
    {"Cena", QT_TRANSLATE_NOOP("karmo::TfSklad", "Nákup"), Shown::StockRight, 65},
    {"Rabat", QT_TRANSLATE_NOOP("karmo::TfSklad", "Rabat"), Shown::StockRight, 55},
    {"DPH", QT_TRANSLATE_NOOP("karmo::TfSklad", "DPH %"), Shown::VatPayerAndStockRight, 50},
    {"Ean", QT_TRANSLATE_NOOP("karmo::TfSklad", "EAN"), Shown::Always, 100},
    {"KLASID", QT_TRANSLATE_NOOP("karmo::TfSklad", "Kateg"), Shown::Always, 45},
    {"NAVYK", QT_TRANSLATE_NOOP("karmo::TfSklad", "Návyk.látka"), Shown::Always, 70},
};
constexpr int kColumnCount = int(std::size(kCardColumns));

QString money(double value) {
    return FormatTwoDecimals(value).trimmed();
}

// A quantity or rate as the grids write numbers, with the workstation's decimal separator.
QString number(const QVariant& value) {
    return ListFieldText(value.toDouble());
}

// The two computed columns come first because the record has no field of their name to read. A
// price of 99.5 at a rate of 21 makes 99.5 * 1.21 = 120.395, which then goes through
// `RoundToTenth()`.
QString cardCell(const QSqlRecord& r, const QString& field) {
    if (field == QLatin1String("sDPH"))
        return money(RoundToTenth(r.value(QStringLiteral("Prodej")).toDouble() *
                                  (1 + r.value(QStringLiteral("DPH")).toDouble() / 100)));
    if (field == QLatin1String("Exp1"))
        return ExpiryText(r.value(QStringLiteral("Exp")));
    const QVariant value = r.value(field);
    // A null would convert to 0 and show up as a price or quantity of zero; it has to leave here
    // as an empty cell.
    if (value.isNull())
        return {};
    // Prices as the totals are written, quantities and rates as the grids write numbers.
    if (field == QLatin1String("Prodej") || field == QLatin1String("Cena"))
        return money(value.toDouble());
    // Only values the database returns as doubles get the grid's number format; whole numbers and
    // texts keep their own form.
    if (value.metaType().id() == QMetaType::Double)
        return number(value);
    return value.toString();
}

// The columns of a card's journal, in the current language.
QList<GridColumn> movementColumns() {
    // The returned function keeps the bare pointer, which is fine for the string literals passed
    // below; a pointer into a temporary string would dangle by the time a cell is drawn.
    auto quantity = [](const char* field) {
        return [field](const QSqlRecord& r) { return number(r.value(QLatin1String(field))); };
    };
    return {
        {QStringLiteral("DATUM"), TfSklad::tr("datum"), 0, Qt::AlignLeft,
         [](const QSqlRecord& r) {
             return r.value(QStringLiteral("DATUM"))
                 .toDateTime()
                 .toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
         }},
        {QStringLiteral("POLOZKA"), TfSklad::tr("položka"), 0, Qt::AlignLeft,
         [](const QSqlRecord& r) { return r.value(QStringLiteral("POLOZKA")).toString(); }},
        {QStringLiteral("OLDSTAV"), TfSklad::tr("ze stavu"), 0, Qt::AlignLeft, quantity("OLDSTAV")},
        {QStringLiteral("ZMENA"), TfSklad::tr("změna"), 0, Qt::AlignLeft, quantity("ZMENA")},
        {QStringLiteral("CENA"), TfSklad::tr("cena"), 0, Qt::AlignLeft,
         [](const QSqlRecord& r) { return money(r.value(QStringLiteral("CENA")).toDouble()); }},
        {QStringLiteral("POHYB"), TfSklad::tr("pohyb"), 0, Qt::AlignLeft,
         [](const QSqlRecord& r) { return GetStockMovementText(r.value(QStringLiteral("POHYB")).toInt()); }},
        {QStringLiteral("JMENO"), TfSklad::tr("provedl"), 0, Qt::AlignLeft,
         [](const QSqlRecord& r) { return r.value(QStringLiteral("JMENO")).toString(); }},
        {QStringLiteral("POZN"), TfSklad::tr("poznámka"), 0, Qt::AlignLeft,
         [](const QSqlRecord& r) { return r.value(QStringLiteral("POZN")).toString(); }},
    };
}

}  // namespace

// `window` is only captured by the callbacks and not used here: the declaration is handed to the
// base class constructor, when the members of `TfSklad` don't exist yet. Anything that needs them
// belongs in a callback.
ListDefinition TfSklad::definition(TfSklad& window, Session& session) {
    // The fixed `true` stands in for the "JenStavem" box, which isn't there yet at this point.
    // `readCurrentStore()` replaces the condition and the values by those of the real box before
    // the list is shown.
    const ListRowsQuery cards = StockCardRowsQuery(session.CurrentStoreTable, true);
    ListDefinition d;
    d.objectName = QStringLiteral("fSklad");
    d.caption = tr("Přehled skladových karet");
    d.paging = cards.paging;
    d.where = cards.condition;
    d.values = cards.values;
    d.initialOrder = cards.order;
    d.idField = cards.idField;
    // The order comes from `StockCardRowsQuery()` alone, so sorting is off for the list here and
    // for each column below.
    d.sort = ListSort::None;
    for (const CardColumn& c : kCardColumns) {
        const QString field = QLatin1String(c.field);
        ListColumn column;
        column.field = field;
        column.title = tr(c.title);
        column.width = c.width;
        column.text = [field](const QSqlRecord& r) { return cardCell(r, field); };
        column.sortable = false;
        d.columns.append(column);
    }
    // The name leads the order: a typed name moves the window to where the names begin so.
    d.columns.first().sortExpression = cards.order.first();
    // This is asked with the searched text before the name search; see `cardOfEan()` for what its
    // three kinds of result mean.
    d.searchKey = [&window](ListWindow&, const QString& text) { return window.cardOfEan(text); };
    // The query offered by the list is ignored. `readCards()` builds the rows from the store and
    // the box as they are when the reading starts.
    d.readRows = [&window](ListWindow&, const ListRowsQuery&) { return window.readCards(); };
    d.readBeforeRow = true;
    // The drug form's lines arrive here through `VybratBtnClick()`. `DBGrid1DblClick()` takes that
    // way only when `Request.bulkTarget` is set, which `fillBookingLine()` needs.
    d.onPick = [&window](ListWindow&, const QSqlRecord& record) {
        window.fillBookingLine(record);
        return true;
    };
    // Cards without stock stand out: red in the selected row, gray in the others (unless the
    // practice switched the stock warnings off).
    d.rowLook = [&session](const QSqlRecord& r, bool highlighted, ListRowLook& look) {
        // A null level converts to 0 and counts as no stock, just as a negative level does. The
        // setting is read for each row, so a changed switch shows as soon as the rows are drawn
        // again.
        if (!session.Settings.NoStockWarnings && r.value(QStringLiteral("Stav")).toDouble() <= 0)
            look.text = highlighted ? QColor(Qt::red) : QColor(Qt::gray);
    };
    return d;
}

TfSklad::TfSklad(Session& session, QWidget* parent)
    : ListWindow(session, ListDeclaration([this, &session] { return definition(*this, session); }), parent),
      session_(session) {
    // The register's parts come from their Designer file into the list's frame; their holder stays
    // (hidden) for the language switch.
    partsHolder_ = new QWidget(this);
    partsHolder_->hide();
    parts_.setupUi(partsHolder_);
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) {
        auto* splitter = new QSplitter(Qt::Vertical);
        splitter->setObjectName(QStringLiteral("Splitter1"));
        // The splitter takes the grid's index while the grid still stands in the layout. Adding
        // the grid to the splitter afterwards gives it a new parent and takes it out of this
        // layout, so the two steps can't be swapped.
        box->insertWidget(box->indexOf(grid()), splitter, 1);
        splitter->addWidget(grid());
        splitter->addWidget(parts_.PohybyGrid);
        box->insertWidget(box->indexOf(splitter) + 1, parts_.settingsRow);
    }
    // N, O, C, X and the register's buttons stand together (hidden together without the right).
    QHBoxLayout* buttons = buttonLayout();
    // A widget should be managed by one layout at a time, so the three buttons leave the list's
    // row before they join the register's.
    for (QPushButton* button : {newButton(), editButton(), deleteButton()})
        buttons->removeWidget(button);
    // The indexes count on this order of insertion: N goes to 0 and O to 1, which pushes the first
    // widget of the Designer row to 2, and X then goes behind it at 3.
    parts_.registerButtons->insertWidget(0, newButton());
    parts_.registerButtons->insertWidget(1, editButton());
    parts_.registerButtons->insertWidget(3, deleteButton());
    buttons->insertWidget(buttons->indexOf(locateLabel()) + 1, parts_.TlacitkaPanel);
    buttons->insertWidget(buttons->indexOf(parts_.TlacitkaPanel) + 1, parts_.AISLPbtn);
    newButton()->setObjectName(QStringLiteral("Nbtn"));
    deleteButton()->setObjectName(QStringLiteral("Zbtn"));
    pickButton()->setObjectName(QStringLiteral("OKbtn"));
    closeButton()->setObjectName(QStringLiteral("StornoBtn"));
    for (QPushButton* button : {newButton(), editButton(), deleteButton()})
        button->setVisible(true);

    // The model receives the function and not its result, so it can ask for the columns again and
    // get their titles in the language of that moment.
    movementModel_ = new RowsModel(movementColumns, this);
    ShowRows(parts_.PohybyGrid, movementModel_);

    // The register's own commands stand in for the list's.
    for (QPushButton* button : {newButton(), editButton(), deleteButton(), pickButton()})
        disconnect(button, &QPushButton::clicked, this, nullptr);
    // If the list's own reaction to a double click stayed connected, one double click would act
    // twice.
    disconnect(grid(), &QTableView::doubleClicked, this, nullptr);
    connect(grid(), &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    // This is tied to the selection model the grid has now. Giving the grid another model later
    // would create a new selection model, and the journal would no longer follow the selected
    // card.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { rowChanged(); });
    connect(newButton(), &QPushButton::clicked, this, &TfSklad::NbtnClick);
    connect(editButton(), &QPushButton::clicked, this, &TfSklad::OBtnClick);
    connect(parts_.CBtn, &QPushButton::clicked, this, &TfSklad::CBtnClick);
    connect(deleteButton(), &QPushButton::clicked, this, &TfSklad::ZbtnClick);
    connect(parts_.EANBtn, &QPushButton::clicked, this, &TfSklad::EANBtnClick);
    connect(parts_.PrijemkaBtn, &QPushButton::clicked, this, &TfSklad::PrijemkaClick);
    connect(pickButton(), &QPushButton::clicked, this, &TfSklad::DBGrid1DblClick);
    connect(parts_.AISLPbtn, &QPushButton::clicked, this, [this] {
        if (const auto card = currentRecord())
            session_.ui.startProgram(session_.Workstation.DrugDatabasePath,
                                     {QStringLiteral(","), card->value(QStringLiteral("Nazev")).toString()});
        grid()->setFocus();
    });

    // The practice-wide switches.
    connect(parts_.OdpisDoMinusu, &QCheckBox::clicked, this, [this](bool on) {
        if (!SetAllowNegativeStock(session_, on)) {
            // Setting the box back doesn't start this handler again, because `clicked` comes from
            // the user's action and not from `setChecked()`. The box then shows the stored setting
            // once more.
            parts_.OdpisDoMinusu->setChecked(session_.Settings.AllowNegativeStock);
            return;
        }
        reopenAt(currentRecord() ? currentRecord()->value(QStringLiteral("ID")).toInt() : 0);
    });
    connect(parts_.NehlasStav, &QCheckBox::clicked, this, [this](bool on) {
        if (on == session_.Settings.NoStockWarnings)
            return;
        if (!SetNoStockWarnings(session_, on)) {
            parts_.NehlasStav->setChecked(session_.Settings.NoStockWarnings);
            return;
        }
        if (session_.Workstation.NetworkDatabase)
            session_.ui.message(Severity::Information,
                                tr("Bylo změněno globální nastavení programu.") + QStringLiteral("\r\n") +
                                    tr("Na ostatních klientech v síti se změna projeví při dalším spuštění "
                                       "Karmou."));
        // `rowLook` reads this switch, so the rows are loaded again for their colours to follow
        // it; the id keeps the selection on the same card, and 0 stands for no selected card.
        reopenAt(currentRecord() ? currentRecord()->value(QStringLiteral("ID")).toInt() : 0);
    });
    // "Sledovat stav" and "Sledovat šarže" are stored when the focus leaves the settings row.
    parts_.SledujStav->installEventFilter(this);
    parts_.SledovatSarze->installEventFilter(this);
    connect(parts_.JenStavem, &QCheckBox::clicked, this, [this](bool on) {
        IniFile(session_.paths.iniFile())
            .writeInteger(QStringLiteral("settings"), QStringLiteral("SklSeznam"), on ? 1 : 0);
        // The paging condition depends on the box, so it has to be renewed before the list is
        // opened, or the old selection of cards would be counted and paged.
        readCurrentStore();
        openList();
    });

    menu_ = new QMenu(this);
    // The part behind the tab is only displayed as a key hint. The keys themselves are handled in
    // `registerKeyPress()`, so a changed key has to be changed in both places.
    QAction* prijemka = menu_->addAction(tr("Příjemka") + QStringLiteral("\tF3"));
    // `contextMenu()` and `roundingToCrowns()` look actions up by object name, so a name changed
    // here has to change there as well.
    prijemka->setObjectName(QStringLiteral("Prijemka"));
    connect(prijemka, &QAction::triggered, this, &TfSklad::PrijemkaClick);
    QAction* zmenaDph = menu_->addAction(tr("Změna sazby DPH"));
    zmenaDph->setObjectName(QStringLiteral("ZmenaDPH"));
    connect(zmenaDph, &QAction::triggered, this, [this] {
        // The id is taken before the dialog and the new reading of the list, which lose the
        // selection; `locateId()` then brings the same card back.
        const int id = currentRecord() ? currentRecord()->value(QStringLiteral("ID")).toInt() : 0;
        if (session_.CurrentUser.PracticeVatPayer &&
            RunVatRateChange(session_, this, session_.CurrentStoreTable)) {
            openList();
            locateId(id);
        }
    });
    QAction* pohyby = menu_->addAction(tr("Zobrazit pohyby") + QStringLiteral("\tF5"));
    pohyby->setObjectName(QStringLiteral("ZobrazitPohyby"));
    connect(pohyby, &QAction::triggered, this, &TfSklad::ZobrazitPohybyClick);
    QAction* zmenaSkladu = menu_->addAction(tr("Změna skladu") + QStringLiteral("\tF6"));
    zmenaSkladu->setObjectName(QStringLiteral("ZmenaSkladu"));
    connect(zmenaSkladu, &QAction::triggered, this, &TfSklad::ZmenaSkladuClick);
    auto addItem = [this](const char* name, const QString& text, void (TfSklad::*handler)()) {
        QAction* action = menu_->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
    };
    menu_->addSeparator();
    addItem("Kopirovat", tr("Kopírovat"), &TfSklad::KopirovatClick);
    addItem("Vlozit", tr("Vložit"), &TfSklad::VlozitClick);
    addItem("Vyjmout", tr("Vyjmout"), &TfSklad::VyjmoutClick);
    addItem("Prevod", tr("Převod na jiný interní sklad"), &TfSklad::PrevodClick);
    menu_->addSeparator();
    addItem("PohybyNaKarte", tr("Pohyby na kartě"), &TfSklad::PohybyNaKarteClick);
    addItem("PohybyNaKartach", tr("Pohyby na kartách"), &TfSklad::PohybyNaKartachClick);
    addItem("SumarizacePohybu", tr("Sumarizace pohybů skladu"), &TfSklad::SumarizacePohybuClick);
    addItem("InicializacePohybu0", tr("Inicializace pohybů na kartě"), &TfSklad::InicializacePohybu0Click);
    addItem("InicializacePohybu1", tr("Inicializace pohybů na kartách"), &TfSklad::InicializacePohybu1Click);
    menu_->addSeparator();
    addItem("PrecenitVse", tr("Přecenit všechny karty"), &TfSklad::PrecenitVseClick);
    addItem("PrecenitNeVse", tr("Přecenit všechny nefixní karty"), &TfSklad::PrecenitNeVseClick);
    addItem("PrecenovatJednotlive", tr("Přecenit jednotlivě") + QStringLiteral("\tF2"),
            &TfSklad::PrecenovatJednotliveClick);
    addItem("JednotnyRabat", tr("Jednotný rabat"), &TfSklad::JednotnyRabatClick);
    // No handler is connected to this action: its check mark is the setting itself. `reprice()`
    // reads it through `roundingToCrowns()`, and it lasts as long as the window does.
    QAction* zaokrouhlovat = menu_->addAction(tr("Zaokrouhlovat na koruny"));
    zaokrouhlovat->setObjectName(QStringLiteral("Zaokrouhlovat"));
    zaokrouhlovat->setCheckable(true);
    menu_->addSeparator();
    addItem("SeznamFixnichKaret", tr("Seznam karet s fixní cenou"), &TfSklad::SeznamFixnichKaretClick);
    QMenu* prevody = menu_->addMenu(tr("Seznam převodů"));
    prevody->setObjectName(QStringLiteral("SeznamPrevodu"));
    QAction* txt = prevody->addAction(tr("Textový soubor"));
    txt->setObjectName(QStringLiteral("TXTsoubor"));
    connect(txt, &QAction::triggered, this, &TfSklad::TXTsouborClick);
    QAction* xls = prevody->addAction(tr("XLS soubor"));
    xls->setObjectName(QStringLiteral("XLSsoubor"));
    connect(xls, &QAction::triggered, this, &TfSklad::XLSsouborClick);
    addItem("miVydejky", tr("Seznam výdejek"), &TfSklad::miVydejkyClick);
    connect(parts_.ExpOpBtn, &QPushButton::clicked, this, &TfSklad::ExpOpBtnClick);
    connect(parts_.ExpRepBtn, &QPushButton::clicked, this, &TfSklad::ExpRepBtnClick);
    connect(parts_.ExpBtn, &QPushButton::clicked, this, &TfSklad::ExpBtnClick);
    connect(parts_.TestBtn, &QPushButton::clicked, this, &TfSklad::TestBtnClick);
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Without the administration right there is no menu and the click does nothing. The
        // position arrives in coordinates of the viewport, not of the grid's frame, hence the
        // mapping through the viewport.
        if (QMenu* menu = contextMenu())
            menu->popup(grid()->viewport()->mapToGlobal(at));
    });

    // Created once: the batch switch as stored, the drug-information program if installed.
    parts_.SledovatSarze->setChecked(
        session_.Settings.subsystemOptions.value(QStringLiteral("sledovatsarze")).toInt() == 1);
    parts_.AISLPbtn->setEnabled(!session_.Workstation.DrugDatabasePath.isEmpty() &&
                                QFile::exists(session_.Workstation.DrugDatabasePath));
    setTexts();
    resize(980, 560);
}

TfSklad::~TfSklad() = default;

void TfSklad::setTexts() {
    setWindowTitle(tr("Přehled skladových karet: ") + GetStoreDisplayName(session_.CurrentStoreTable));
    newButton()->setToolTip(tr("nová karta"));
    editButton()->setToolTip(tr("oprava karty"));
    deleteButton()->setToolTip(tr("smaže kartu"));
    pickButton()->setToolTip(QString());
    closeButton()->setToolTip(QString());
}

void TfSklad::retranslate() {
    // The register's texts have to come last, so that its title and tooltips win over those set by
    // the base class and the Designer file. `setTexts()` also empties the tooltips of the pick and
    // close buttons.
    ListWindow::retranslate();
    parts_.retranslateUi(partsHolder_);
    setTexts();
}

void TfSklad::FormShow() {
    // The box is read from the ini file at the first showing only; a missing entry counts as 1,
    // that is checked. Later showings, including the one after a change of store, keep the box as
    // the user left it.
    if (firstShowing_ && QFile::exists(session_.paths.iniFile())) {
        IniFile ini(session_.paths.iniFile());
        parts_.JenStavem->setChecked(
            ini.readInteger(QStringLiteral("settings"), QStringLiteral("SklSeznam"), 1) == 1);
    }
    firstShowing_ = false;
    setWindowTitle(tr("Přehled skladových karet: ") + GetStoreDisplayName(session_.CurrentStoreTable));
    // The window can serve several picks, so the result of an earlier one must be gone before
    // `pick()` looks at the flag again.
    Picked = false;

    parts_.OdpisDoMinusu->setChecked(session_.Settings.AllowNegativeStock);
    parts_.SledujStav->setChecked(session_.Settings.TrackStock);
    parts_.NehlasStav->setChecked(session_.Settings.NoStockWarnings);
    // Unlike the three boxes above, this one depends on the store and can change when the user
    // switches to the next one.
    parts_.SledujPohyby->setChecked(
        IsStockMovementJournalled(session_.Settings, GetStoreNumber(session_.CurrentStoreTable)));

    const bool stockRight = HasRight(session_, RightStock);
    // The settings stay hidden while a card is being picked, even for users who have the right;
    // the buttons depend on the right alone.
    parts_.NastaveniPanel->setVisible(!PickMode && stockRight);
    parts_.TlacitkaPanel->setVisible(stockRight);
    // The journal starts closed each time. While it is hidden, `rowChanged()` reads nothing, so
    // filling the list and moving the selection cost no journal query.
    parts_.PohybyGrid->setVisible(false);
    applyColumns();

    // The paging has to match the current store and the box before the base class takes over the
    // showing; otherwise it would work with the query of the previous store.
    readCurrentStore();
    ListWindow::FormShow();
}

void TfSklad::run() {
    FormShow();
    session_.ui.runModal(*this);
    // The movement list is closed on every close.
    movementModel_->setRows({});
}

void TfSklad::maintain(const CommandContext* context) {
    PickMode = false;
    // The same window may have served a pick before, so its request is reset; a leftover
    // `bulkPick` or `bulkTarget` must not reach the maintenance of cards.
    Request = {};
    Request.allowStoreChange = true;
    // The context is borrowed for the length of `run()` only. `openEditor()` and `dialogs()` use
    // it; clearing it afterwards keeps a later `pick()` from reaching a context that may be gone.
    context_ = context;
    run();
    context_ = nullptr;
}

std::optional<PickedStockCard> TfSklad::pick(const stock::StockPickRequest& request) {
    PickMode = true;
    Request = request;
    run();
    // In a bulk pick the lines were already filled while the window was open, so there is no card
    // to return. A single pick returns one only when the window was left through
    // `DBGrid1DblClick()`, which sets `Picked`.
    const bool picked = Picked && !Request.bulkPick;
    // The target belongs to the caller and is needed only during `run()`, so the window doesn't
    // keep the pointer beyond this call.
    Request.bulkTarget = nullptr;
    return picked ? pickedCard() : std::nullopt;
}

void TfSklad::applyColumns() {
    const bool vatPayer = session_.CurrentUser.PracticeVatPayer;
    const bool stockRight = HasRight(session_, RightStock);
    // The stock right includes seeing the level; the smaller right opens this one column to users
    // who lack it. In a VAT-paying practice such a user sees the price with VAT and the level, but
    // not the purchase price, the markup or the VAT rate.
    const bool levelRight = stockRight || HasRight(session_, RightShowStockLevel);
    for (int i = 0; i < kColumnCount; ++i) {
        bool shown = true;
        switch (kCardColumns[i].shown) {
            case Shown::Always:
                break;
            case Shown::VatPayer:
                shown = vatPayer;
                break;
            case Shown::StockLevel:
                shown = levelRight;
                break;
            case Shown::StockRight:
                shown = stockRight;
                break;
            case Shown::VatPayerAndStockRight:
                shown = vatPayer && stockRight;
                break;
        }
        grid()->setColumnHidden(i, !shown);
    }
}

QStringList TfSklad::shownFields() const {
    QStringList fields;
    const QStringList all = columnFields();
    // The field list and the grid's columns share their indexes, so the hidden state of column i
    // belongs to field i.
    for (int i = 0; i < all.size(); ++i) {
        if (!grid()->isColumnHidden(i))
            fields.append(all[i]);
    }
    return fields;
}

// Hands the base class the paging for the store and the box as they are now. `readCards()` reads
// the same two values, so both have to be asked in the same state for the pages and the rows to
// agree.
void TfSklad::readCurrentStore() {
    const ListRowsQuery cards = StockCardRowsQuery(session_.CurrentStoreTable, parts_.JenStavem->isChecked());
    setPaging(*cards.paging, cards.condition, cards.values);
}

std::unique_ptr<ListRows> TfSklad::readCards() {
    return StockCardRows(session_.db, session_.CurrentStoreTable, parts_.JenStavem->isChecked());
}

// Nullopt means that the text is no EAN and is left to the search by name. An invalid `QVariant`
// means that it is an EAN without a card to go to, and a valid one carries the card's id.
std::optional<QVariant> TfSklad::cardOfEan(const QString& text) {
    if (!scanning_ && !IsEanSearchText(text))
        return std::nullopt;
    // The lookup uses the box as well, so that it searches the same selection of cards as the list
    // shows.
    const auto id =
        FindStockCardByEan(session_.db, session_.CurrentStoreTable, parts_.JenStavem->isChecked(), text);
    // The outer optional is empty when the lookup failed and the inner one when no card matched;
    // both end as an invalid value, and the text isn't tried as a name.
    return id && *id ? QVariant(**id) : QVariant();
}

QString TfSklad::cellText(int row, const QString& field) const {
    return ListWindow::cellText(row, int(columnFields().indexOf(field)));
}

std::optional<PickedStockCard> TfSklad::pickedCard() const {
    const auto record = currentRecord();
    if (!record)
        return std::nullopt;
    return PickedStockCardFromRecord(*record, session_.CurrentStoreTable);
}

int TfSklad::movementCount() const {
    return movementModel_->rowCount();
}

QStringList TfSklad::movementTexts(int row) const {
    QStringList texts;
    if (row < 0 || row >= movementModel_->rowCount())
        return texts;
    for (int column = 0; column < movementModel_->columnCount(); ++column)
        texts.append(movementModel_->cellText(row, column));
    return texts;
}

void TfSklad::rowChanged() {
    // `isHidden()` tells whether the grid was hidden on purpose. `isVisible()` would also be false
    // while the window itself isn't on the screen.
    if (!parts_.PohybyGrid->isHidden())
        openMovements();
}

// `FormKeyPress()`, `keyPressEvent()` and `eventFilter()` share this, so the keys work wherever
// the focus is. True means the key is used up, also when the handler then does nothing for lack of
// a right or a card; the list's own meaning of the key doesn't apply in that case.
bool TfSklad::registerKeyPress(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_F1:
            EANBtnClick();
            return true;
        case Qt::Key_F2:
            PrecenovatJednotliveClick();
            return true;
        case Qt::Key_F3:
            PrijemkaClick();
            return true;
        case Qt::Key_F5:
            ZobrazitPohybyClick();
            return true;
        case Qt::Key_F6:
            ZmenaSkladuClick();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            DBGrid1DblClick();
            return true;
        default:
            return false;
    }
}

bool TfSklad::FormKeyPress(QKeyEvent* event) {
    return registerKeyPress(event) || ListWindow::FormKeyPress(event);
}

void TfSklad::keyPressEvent(QKeyEvent* event) {
    if (registerKeyPress(event))
        return;
    ListWindow::keyPressEvent(event);
}

bool TfSklad::eventFilter(QObject* object, QEvent* event) {
    // A focused grid gets the keys before the window does, and a table view has its own use for
    // some of them. Taking them in the filter lets the register's commands go first.
    if (object == grid() && event->type() == QEvent::KeyPress &&
        registerKeyPress(static_cast<QKeyEvent*>(event)))
        return true;
    if ((object == parts_.SledujStav || object == parts_.SledovatSarze) &&
        event->type() == QEvent::FocusOut) {
        // When the event arrives, the application already knows the new focus widget. Moving from
        // one box to another inside the panel stores nothing yet; a widget outside it, or none at
        // all, counts as leaving.
        QWidget* next = QApplication::focusWidget();
        if (!next || !parts_.NastaveniPanel->isAncestorOf(next))
            settingsFocusLeft();
    }
    return ListWindow::eventFilter(object, event);
}

void TfSklad::settingsFocusLeft() {
    const bool track = parts_.SledujStav->isChecked();
    // The setting is written only when the box differs from it, so passing through the row causes
    // neither a write nor the notice about other clients. After a failed write the box returns to
    // the stored value.
    if (track != session_.Settings.TrackStock) {
        if (!SetTrackStock(session_, track)) {
            parts_.SledujStav->setChecked(session_.Settings.TrackStock);
        } else if (session_.Workstation.NetworkDatabase) {
            session_.ui.message(Severity::Information,
                                tr("Bylo změněno globální nastavení programu.") + QStringLiteral("\r\n") +
                                    tr("Na ostatních klientech v síti se změna projeví při dalším spuštění "
                                       "Karmou."));
        }
    }
    const bool batches = parts_.SledovatSarze->isChecked();
    if (!SetTrackBatches(session_, batches))
        parts_.SledovatSarze->setChecked(!batches);
}

void TfSklad::openEditor(const QString& mode) {
    stock::StockCardRequest request;
    // Texts other than "oprava" and "copy" open a new card. The two named modes need a selected
    // card and do nothing without one.
    request.mode = mode == QLatin1String("oprava") ? stock::StockCardRequest::Mode::Edit
                   : mode == QLatin1String("copy") ? stock::StockCardRequest::Mode::Copy
                                                   : stock::StockCardRequest::Mode::New;
    if (request.mode != stock::StockCardRequest::Mode::New) {
        const auto record = currentRecord();
        if (!record)
            return;
        request.cardId = record->value(QStringLiteral("ID")).toInt();
    }
    // A value comes back only when something was saved. After a new card or a copy the list moves
    // to the card the editor reports, not to the one selected before.
    if (const auto saved = RunStockCardEditor(session_, this, request, context_))
        reopenAt(saved->cardId);
    grid()->setFocus();
}

void TfSklad::NbtnClick() {
    if (HasRight(session_, RightStock))
        openEditor(QStringLiteral("novy"));
}

void TfSklad::OBtnClick() {
    if (HasRight(session_, RightStock) && currentRecord())
        openEditor(QStringLiteral("oprava"));
}

void TfSklad::CBtnClick() {
    if (HasRight(session_, RightStock) && currentRecord())
        openEditor(QStringLiteral("copy"));
}

void TfSklad::ZbtnClick() {
    const auto record = currentRecord();
    if (!record || !HasRight(session_, RightStock))
        return;
    const int id = record->value(QStringLiteral("ID")).toInt();
    // The check comes before the question, so the user isn't asked to confirm a deletion that
    // would be refused. An empty text refuses without a message.
    if (const auto refusal = StockCardDeleteRefusal(session_, id)) {
        if (!refusal->isEmpty())
            session_.ui.message(Severity::Warning, *refusal);
        return;
    }
    if (session_.ui.ask(tr("Chcete opravdu smazat záznam?"), {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    if (!DeleteStockCard(session_, session_.CurrentStoreTable, id))
        return;
    // The list hasn't been read again yet, so the current row is still the place of the deleted
    // card, as `reopenAfterRemoving()` expects.
    reopenAfterRemoving(currentRow());
    grid()->setFocus();
}

void TfSklad::reopenAfterRemoving(int row) {
    // Must be called before the list is read again, with `row` as the removed card's place. When
    // that is the last row loaded so far, more rows are fetched first, because the store may have
    // cards below the loaded part.
    if (row + 1 >= rows().size())
        extendDown();
    auto idAt = [this](int at) {
        return at >= 0 && at < rows().size() ? rows()[at].value(QStringLiteral("ID")).toInt() : 0;
    };
    const int next = idAt(row + 1);
    const int previous = idAt(row - 1);
    // The card below is preferred to the one above. With ids 11, 12 and 13 loaded and 13 removed,
    // the list moves to the card that `extendDown()` adds, or to 12 if there is none; removing the
    // only card opens the list from its start.
    if (next > 0 || previous > 0)
        reopenAt(next > 0 ? next : previous);
    else
        openList();
}

void TfSklad::PrijemkaClick() {
    const auto record = currentRecord();
    if (!record || !HasRight(session_, RightStock))
        return;
    const auto done = RunStockReceipt(
        session_, this,
        {session_.CurrentStoreTable, record->value(QStringLiteral("ID")).toInt(), LastReceiptDocument});
    if (done) {
        // The document is kept for the next receipt, which gets it as its starting value, so
        // several cards can be received on one document in a row.
        LastReceiptDocument = done->document;
        reopenAt(done->cardId);
    }
    grid()->setFocus();
}

void TfSklad::EANBtnClick() {
    const auto ean = session_.ui.inputText(tr("EAN"), tr("Přečtěte EAN"));
    if (ean && !ean->isEmpty()) {
        // A code read here is an EAN whatever its length.
        const QScopedValueRollback scanning(scanning_, true);
        // The search passes through `searchKey` to `cardOfEan()`, which sees `scanning_` set and
        // skips its test of the text. The flag returns to its former value at the end of this
        // block, so typed searches are tested again.
        locate(*ean);
    }
    grid()->setFocus();
}

void TfSklad::DBGrid1DblClick() {
    const auto record = currentRecord();
    if (!record)
        return;
    // In maintenance a double click, Enter and the OK button edit the card. A single pick closes
    // the window with the selected card, and a bulk pick fills one line after another with the
    // window staying open.
    if (!PickMode) {
        OBtnClick();
        return;
    }
    if (!Request.bulkPick) {
        Picked = true;
        accept();
        return;
    }
    // Without a target there is no line to fill, and `fillBookingLine()` would dereference a null
    // pointer.
    if (!Request.bulkTarget)
        return;
    // The drug form's lines are filled through the list's own pick, which empties the search.
    if (Request.fillDrugForm)
        VybratBtnClick();
    else
        fillBookingLine(*record);
}

void TfSklad::fillBookingLine(const QSqlRecord& record) {
    // `Request.bulkTarget` must be set here. Only `FilledLast` closes the window; other results
    // leave it open for the next card. `Picked` stays false, as the card has already gone into the
    // line.
    if (BulkFillBookingLine(session_, *Request.bulkTarget, Request.fillDrugForm,
                            PickedStockCardFromRecord(record, session_.CurrentStoreTable)) ==
        BulkFillResult::FilledLast)
        accept();
}

void TfSklad::ZmenaSkladuClick() {
    // The F6 key comes here without the menu, so the conditions under which `contextMenu()`
    // enables the command are tested again. Where stores aren't assigned per user, no right is
    // needed for the switch.
    if (!Request.allowStoreChange ||
        (session_.Settings.StorePerUser && !HasRight(session_, RightStockAdministration)))
        return;
    SwitchToNextStore(session_);
    // The whole preparation runs again, because the title, the journalling box and the paging
    // belong to the store; the journal of the previous store's card is closed with it.
    FormShow();
}

void TfSklad::ZobrazitPohybyClick() {
    if (!HasRight(session_, RightStockAdministration))
        return;
    // The rows are read before the journal appears, and it stays hidden when the reading failed.
    if (parts_.PohybyGrid->isHidden())
        parts_.PohybyGrid->setVisible(openMovements());
    else
        parts_.PohybyGrid->hide();
}

bool TfSklad::openMovements() {
    const auto record = currentRecord();
    // Without a selected card the journal is empty but counts as read, so it may still be shown.
    const auto movements = record
                               ? StockCardMovements(session_.db, GetCurrentStoreNumberText(session_).toInt(),
                                                    record->value(QStringLiteral("ID")).toInt())
                               : std::optional<Rows>(Rows());
    // The rows are replaced in any case, so after a failed reading the movements of the previous
    // card don't remain in the model.
    movementModel_->setRows(movements.value_or(Rows()));
    // A journal that could not be read (the failure was reported) is not shown as an empty one.
    if (!movements)
        parts_.PohybyGrid->hide();
    return movements.has_value();
}

QMenu* TfSklad::contextMenu() {
    if (!HasRight(session_, RightStockAdministration))
        return nullptr;
    // The states are set again at each opening, since the request, the rows, the clipboard and the
    // mode can have changed since the last one.
    menu_->findChild<QAction*>(QStringLiteral("ZmenaSkladu"))
        ->setEnabled(Request.allowStoreChange &&
                     (!session_.Settings.StorePerUser || HasRight(session_, RightStockAdministration)));
    menu_->findChild<QAction*>(QStringLiteral("ZmenaDPH"))->setEnabled(session_.CurrentUser.PracticeVatPayer);
    const bool cards = !rows().isEmpty();
    menu_->findChild<QAction*>(QStringLiteral("Kopirovat"))->setEnabled(cards);
    menu_->findChild<QAction*>(QStringLiteral("Vyjmout"))->setEnabled(cards);
    menu_->findChild<QAction*>(QStringLiteral("Vlozit"))->setEnabled(!clipboard_.isEmpty());
    menu_->findChild<QAction*>(QStringLiteral("Prevod"))->setEnabled(!PickMode);
    return menu_;
}

// ---- Moving cards between stores ---------------------------------------------------------------

void TfSklad::KopirovatClick() {
    const auto record = currentRecord();
    if (!record || !HasRight(session_, RightStockAdministration))
        return;
    // Only a successful copy replaces what the clipboard holds. `FormShow()` doesn't touch it, so
    // a card copied in one store can be pasted after switching to another.
    if (auto copy =
            CopyStockCard(session_, session_.CurrentStoreTable, record->value(QStringLiteral("ID")).toInt()))
        clipboard_ = std::move(*copy);
    grid()->setFocus();
}

void TfSklad::VyjmoutClick() {
    const auto record = currentRecord();
    if (!record || !HasRight(session_, RightStockAdministration))
        return;
    // The row is remembered before the cut, while it still points to the card that is about to
    // leave the list.
    const int row = currentRow();
    // The clipboard is handed over to be filled by the cut itself. Only a finished cut reads the
    // list again; the other outcomes leave the rows in place.
    switch (CutStockCard(session_, session_.CurrentStoreTable, record->value(QStringLiteral("ID")).toInt(),
                         clipboard_)) {
        case StockCardCut::InPackages:
            session_.ui.message(Severity::Warning,
                                tr("Kartu nelze vyjmout.") + QStringLiteral("\r\n") +
                                    tr("V předdefinovaných úkonech jsou na ni reference!"));
            break;
        case StockCardCut::Cut:
            reopenAfterRemoving(row);
            break;
        case StockCardCut::Failed:
            break;
    }
    grid()->setFocus();
}

void TfSklad::VlozitClick() {
    if (clipboard_.isEmpty() || !HasRight(session_, RightStockAdministration))
        return;
    // The card goes into the store shown now, which can differ from the one it was copied or cut
    // from; the list then moves to the id it received there.
    if (const auto pasted = PasteStockCard(session_, session_.CurrentStoreTable, clipboard_))
        reopenAt(*pasted);
    grid()->setFocus();
}

void TfSklad::PrevodClick() {
    const auto record = currentRecord();
    if (!record || PickMode || !HasRight(session_, RightStockAdministration))
        return;
    const int cardId = record->value(QStringLiteral("ID")).toInt();
    const double level = record->value(QStringLiteral("Stav")).toDouble();
    // A quantity of 0 or less ends the transfer without a message, so nothing is asked about the
    // target store.
    const double quantity = AskCountWithStock(session_, false, tr("Kolik převést"), 3, level, 0, 1);
    if (quantity <= 0)
        return;
    const QString aboveLevel = tr("Nelze převést více jednotek, než je na skladové kartě.");
    // This tests the level as it was when the row was loaded and spares the user the choice of a
    // store. The level can change while the dialogs are open, so the outcome of
    // `TransferToStore()` is evaluated below as well, with the same text for `AboveLevel`.
    if (!MayTakeFromCard(session_, level, quantity,
                         record->value(QStringLiteral("MINUSODPIS")).toInt() == 1)) {
        session_.ui.message(Severity::Warning, aboveLevel);
        return;
    }
    const QString source = session_.CurrentStoreTable;
    const auto choice =
        AskChoice(session_, tr("Převod na sklad"), tr("Vyberte sklad"), StoreTransferTargetNames(source));
    if (!choice || choice->index < 0)
        return;
    // The chosen index refers to the list of names but is applied to the list of tables, so the
    // two functions have to return the stores in the same order for the same source.
    const QString target = StoreTransferTargetTables(source).value(choice->index);
    switch (TransferToStore(session_, source, cardId, target, quantity).outcome) {
        case StoreTransferOutcome::AboveLevel:
            session_.ui.message(Severity::Warning, aboveLevel);
            break;
        case StoreTransferOutcome::CardGone:
            session_.ui.message(Severity::Warning, tr("Skladová karta mezitím byla smazána."));
            break;
        case StoreTransferOutcome::Transferred:
        case StoreTransferOutcome::Failed:
            break;
    }
    // The list is read again after each outcome: a transfer changed the level, and a missing card
    // or a level that was too low shows that the loaded row was out of date.
    reopenAt(cardId);
    grid()->setFocus();
}

// ---- The movement journal ----------------------------------------------------------------------

SharedDialogs& TfSklad::dialogs(std::optional<SharedDialogs>& own) {
    // With a context the host's dialogs are used. Otherwise they are created in `own`, which
    // belongs to the caller, because the returned reference has to outlive this function; it is
    // valid only as long as that variable.
    return context_ ? context_->host.dialogs(session_) : own.emplace(session_, this);
}

std::optional<std::pair<QDate, QDate>> TfSklad::askPeriod() {
    std::optional<SharedDialogs> own;
    TfObdobi& period = dialogs(own).fObdobi();
    if (!period.run())
        return std::nullopt;
    return std::pair(DateFromText(period.edit1()), DateFromText(period.edit2()));
}

std::optional<QDate> TfSklad::askInitialisationDay() {
    std::optional<SharedDialogs> own;
    TfDatum dialog(session_, dialogs(own).fKalendar(), this);
    dialog.setWindowTitle(tr("Smazat do"));
    dialog.setDatum(InitialisationDayPreset(session_.clock.today()).toString(QStringLiteral("dd.MM.yyyy")));
    // Only the day is read back from the dialog below; the time set here isn't part of the result.
    dialog.setCas(QStringLiteral("23:59"));
    if (!dialog.run())
        return std::nullopt;
    const QDate day = DateFromText(dialog.datum());
    // A text that gives no valid date is treated like a cancelled dialog, so no journal is deleted
    // up to an unknown day.
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

// True means that the question and the date were answered and `initialise` was called, not that it
// succeeded. The callers keep the outcome in a variable captured by the function they pass.
bool TfSklad::initialiseMovements(const QString& question,
                                  const std::function<void(const QDate&)>& initialise) {
    if (session_.ui.ask(question, {Answer::Yes, Answer::No}, Severity::Information) != Answer::Yes)
        return false;
    const auto day = askInitialisationDay();
    if (!day)
        return false;
    session_.ui.setBusy(true);
    initialise(*day);
    session_.ui.setBusy(false);
    // The journal on the screen may show movements that were just deleted, so an open one is read
    // again.
    if (!parts_.PohybyGrid->isHidden())
        openMovements();
    return true;
}

void TfSklad::PohybyNaKarteClick() {
    const auto record = currentRecord();
    if (!record || !HasRight(session_, RightStockAdministration))
        return;
    // The export receives the card by name and package and not by id. A cancelled period skips it,
    // and the focus still returns to the grid.
    if (const auto period = askPeriod())
        ExportCardMovements(
            session_, session_.CurrentStoreTable, record->value(QStringLiteral("Nazev")).toString(),
            record->value(QStringLiteral("Baleni")).toString(), period->first, period->second);
    grid()->setFocus();
}

void TfSklad::PohybyNaKartachClick() {
    if (!HasRight(session_, RightStockAdministration))
        return;
    if (const auto period = askPeriod())
        ExportStoreMovements(session_, session_.CurrentStoreTable, period->first, period->second);
    grid()->setFocus();
}

void TfSklad::SumarizacePohybuClick() {
    if (!HasRight(session_, RightStockAdministration))
        return;
    if (const auto period = askPeriod())
        ExportMovementSummary(session_, session_.CurrentStoreTable, period->first, period->second);
    grid()->setFocus();
}

void TfSklad::InicializacePohybu0Click() {
    const auto record = currentRecord();
    if (!record || !HasRight(session_, RightStockAdministration))
        return;
    const QString crlf = QStringLiteral("\r\n");
    const int card = record->value(QStringLiteral("ID")).toInt();
    // This holds the outcome for the switch below and is overwritten by the callback once a day
    // has been chosen.
    auto done = JournalInitialisation::Failed;
    // Leaving here means that the user declined the question or the date; a failed initialisation
    // goes on to the switch, which shows no message of its own for it.
    if (!initialiseMovements(tr("Inicializace smaže záznamy o pohybech a nastaví aktuální stav na kartě") +
                                 crlf + tr("jako stav k zvolenému datu.") + crlf +
                                 tr("Chcete opravdu inicializovat pohyby na vybrané skladové kartě?"),
                             [&](const QDate& day) {
                                 done =
                                     InitialiseCardJournal(session_, session_.CurrentStoreTable, card, day);
                             }))
        return;
    switch (done) {
        case JournalInitialisation::Done:
            session_.ui.message(Severity::Information, tr("Inicializace skladové karty byla provedena."));
            break;
        case JournalInitialisation::HabitForming:
            session_.ui.message(Severity::Warning,
                                tr("Pohyby karty s návykovou látkou nelze inicializovat.") + crlf +
                                    tr("Z pohybů se sestavuje kniha návykových látek."));
            break;
        case JournalInitialisation::CardGone:
            session_.ui.message(Severity::Warning, tr("Skladová karta mezitím byla smazána."));
            break;
        case JournalInitialisation::Failed:
            break;
    }
    grid()->setFocus();
}

void TfSklad::InicializacePohybu1Click() {
    if (!HasRight(session_, RightStockAdministration))
        return;
    const QString crlf = QStringLiteral("\r\n");
    bool done = false;
    // The question for the whole store carries the note on the book of habit-forming substances,
    // while the command for one card has a separate outcome, `HabitForming`, for such a card.
    if (!initialiseMovements(tr("Inicializace smaže všechny záznamy o pohybech a nastaví aktuální stavy") +
                                 crlf + tr("na kartách aktuálního skladu jako stav k zvolenému datu.") +
                                 crlf + tr("Z pohybů se sestavuje kniha návykových látek.") + crlf +
                                 tr("Chcete opravdu inicializovat pohyby na všech skladových kartách?"),
                             [&](const QDate& day) {
                                 done = InitialiseStoreJournal(session_, session_.CurrentStoreTable, day);
                             }))
        return;
    // `done` stays false when the store's journal couldn't be initialised, and no success is
    // announced then.
    if (done)
        session_.ui.message(Severity::Information, tr("Inicializace skladových karet byla provedena."));
    grid()->setFocus();
}

void TfSklad::ExpOpBtnClick() {
    if (!HasRight(session_, RightStock))
        return;
    if (const auto period = askPeriod())
        ExportHabitFormingBook(session_, session_.CurrentStoreTable, period->first, period->second);
    grid()->setFocus();
}

// ---- Repricing ---------------------------------------------------------------------------------

void TfSklad::reprice(int command, const QString& caption, const QString& prompt) {
    const double percent = AskPercent(session_, caption, prompt, 0);
    // A percentage of 0, which is also the starting value, changes nothing. The comparison is made
    // in single precision, so a tiny remainder such as 1e-50 counts as 0 as well.
    if (float(percent) != 0) {
        const auto record = currentRecord();
        // The id serves two purposes: it is passed on as the card for `RepricingCommand::Single`
        // and it brings the list back to the same card. It is 0 when the list has no current card,
        // which the commands for the whole store allow.
        const int id = record ? record->value(QStringLiteral("ID")).toInt() : 0;
        session_.ui.setBusy(true);
        RepriceCards(session_, session_.CurrentStoreTable,
                     {RepricingCommand(command), percent, roundingToCrowns(), id});
        session_.ui.setBusy(false);
        reopenAt(id);
    }
    grid()->setFocus();
}

void TfSklad::PrecenitVseClick() {
    if (HasRight(session_, RightStockAdministration))
        reprice(int(RepricingCommand::All), tr("Zadejte koef. přepočtu rabatu v %"),
                tr("Nový rabat = starý rabat + "));
}

void TfSklad::PrecenitNeVseClick() {
    if (HasRight(session_, RightStockAdministration))
        reprice(int(RepricingCommand::NotFixed), tr("Zadejte koef. přepočtu rabatu v %"),
                tr("Nový rabat = starý rabat + "));
}

void TfSklad::PrecenovatJednotliveClick() {
    // Repricing one card needs a selected one, so this command tests for it and the others don't.
    if (HasRight(session_, RightStockAdministration) && currentRecord())
        reprice(int(RepricingCommand::Single), tr("Zadejte koef. přepočtu rabatu v %"),
                tr("Nový rabat = starý rabat + "));
}

void TfSklad::JednotnyRabatClick() {
    if (HasRight(session_, RightStockAdministration))
        reprice(int(RepricingCommand::UniformMarkup), tr("Zadejte novou  výši rabatu v %"),
                tr("Nový rabat na všech kartách = "));
}

void TfSklad::ZaokrouhlovatClick() {
    menu_->findChild<QAction*>(QStringLiteral("Zaokrouhlovat"))->toggle();
}

bool TfSklad::roundingToCrowns() const {
    return menu_->findChild<QAction*>(QStringLiteral("Zaokrouhlovat"))->isChecked();
}

// ---- Lists and prints of the store -------------------------------------------------------------

void TfSklad::ExpRepBtnClick() {
    if (!HasRight(session_, RightStock))
        return;
    // "No" lists every card.
    const Answer answer = session_.ui.ask(tr("Chcete inventarizovat jen skladové karty s nenulovým stavem?"),
                                          {Answer::Yes, Answer::No, Answer::Cancel});
    // Cancel runs neither variant; it has to be told apart from "No", which is a valid choice
    // here.
    if (answer == Answer::Yes || answer == Answer::No) {
        TfrepSkladExp report(session_);
        report.StockCondition = answer == Answer::Yes ? CardCondition::InStock : CardCondition::All;
        PreviewReport(session_, report, true);
    }
    grid()->setFocus();
}

void TfSklad::ExpBtnClick() {
    // The focus moves first, so it is on the grid even when the right is missing or the question
    // is cancelled.
    grid()->setFocus();
    if (!HasRight(session_, RightStock))
        return;
    const Answer answer = session_.ui.ask(tr("Chcete exportovat jen skladové karty s nenulovým stavem?"),
                                          {Answer::Yes, Answer::No, Answer::Cancel});
    if (answer == Answer::Yes || answer == Answer::No)
        ExportInventorySpreadsheet(session_, session_.CurrentStoreTable, answer == Answer::Yes);
}

void TfSklad::TestBtnClick() {
    if (HasRight(session_, RightStock))
        ExportSupplierCodeTest(session_, session_.CurrentStoreTable);
    grid()->setFocus();
}

void TfSklad::SeznamFixnichKaretClick() {
    if (HasRight(session_, RightStockAdministration))
        ExportFixedPriceCards(session_, session_.CurrentStoreTable);
    grid()->setFocus();
}

void TfSklad::TXTsouborClick() {
    if (!HasRight(session_, RightStockAdministration))
        return;
    if (const auto period = askPeriod())
        ExportTransferListText(session_, session_.CurrentStoreTable, period->first, period->second);
    grid()->setFocus();
}

void TfSklad::XLSsouborClick() {
    grid()->setFocus();
    if (!HasRight(session_, RightStockAdministration))
        return;
    if (const auto period = askPeriod())
        ExportTransferListSheet(session_, session_.CurrentStoreTable, period->first, period->second);
}

void TfSklad::miVydejkyClick() {
    if (!HasRight(session_, RightStockAdministration))
        return;
    // Unlike the transfer lists, this export is given no store, only the period.
    if (const auto period = askPeriod())
        ExportIssueList(session_, period->first, period->second);
    grid()->setFocus();
}

TfSklad& StockRegister(WindowHost& host, Session& session) {
    // The key has to be the same as in `PickFromStockRegister()`, so that both name the same kept
    // window to the host.
    return host.keep<TfSklad>(QStringLiteral("TfSklad"),
                              [&session](QWidget* owner) { return new TfSklad(session, owner); });
}

std::optional<PickedStockCard> PickFromStockRegister(WindowHost* host, Session& session, QWidget* parent,
                                                     const stock::StockPickRequest& request) {
    // Without a host the window lives for this one pick and is destroyed on return; the result is
    // a value of its own, not a reference into the window. `context_` isn't set on this path, so
    // dialogs are created by the window itself.
    if (!host) {
        TfSklad own(session, parent);
        return own.pick(request);
    }
    // The request is captured by reference, which suffices because `pick()` copies it into
    // `Request` and runs the window before it returns.
    return host->with<TfSklad>(
        QStringLiteral("TfSklad"), [&session](QWidget* owner) { return new TfSklad(session, owner); },
        [&request](TfSklad& window) { return window.pick(request); });
}

}  // namespace karmo
