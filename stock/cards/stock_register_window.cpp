#include "stock/cards/stock_register_window.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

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

struct CardColumn {
    const char* field;
    const char* title;
    Shown shown;
    int width;
};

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

QString cardCell(const QSqlRecord& r, const QString& field) {
    if (field == QLatin1String("sDPH"))
        return money(RoundToTenth(r.value(QStringLiteral("Prodej")).toDouble() *
                                  (1 + r.value(QStringLiteral("DPH")).toDouble() / 100)));
    if (field == QLatin1String("Exp1"))
        return ExpiryText(r.value(QStringLiteral("Exp")));
    const QVariant value = r.value(field);
    if (value.isNull())
        return {};
    // Prices as the totals are written, quantities and rates as the grids write numbers.
    if (field == QLatin1String("Prodej") || field == QLatin1String("Cena"))
        return money(value.toDouble());
    if (value.metaType().id() == QMetaType::Double)
        return number(value);
    return value.toString();
}

// The columns of a card's journal, in the current language.
QList<GridColumn> movementColumns() {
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

// The cards read so far, a window of the store's list that grows as the user scrolls. A row's
// texts and colour are worked out once for the row, not at every paint of a cell.
class TfSklad::Model : public ListRowsModel {
  public:
    explicit Model(TfSklad& window) : ListRowsModel(&window), window_(window) {}
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rows().size())
            return {};
        if (role == Qt::DisplayRole)
            return shownText(index.row(), index.column());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < kColumnCount)
            return TfSklad::tr(kCardColumns[section].title);
        return ListRowsModel::headerData(section, orientation, role);
    }

  protected:
    QString rowText(const QSqlRecord& row, int column) const override {
        return column < kColumnCount ? cardCell(row, QLatin1String(kCardColumns[column].field)) : QString();
    }
    // Cards without stock stand out: red in the selected row, gray in the others (unless the
    // practice switched the stock warnings off).
    bool rowLook(const QSqlRecord& row, bool selected, RowLook& look) const override {
        look.text = selected ? Qt::white : Qt::black;
        if (!window_.session_.Settings.NoStockWarnings && row.value(QStringLiteral("Stav")).toDouble() <= 0)
            look.text = selected ? Qt::red : Qt::gray;
        return true;
    }

  private:
    TfSklad& window_;
};

class TfSklad::RowDelegate : public QStyledItemDelegate {
  public:
    explicit RowDelegate(TfSklad& window) : QStyledItemDelegate(&window), window_(window) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const RowLook* look = window_.model_->shownLook(index.row(), option->state & QStyle::State_Selected);
        if (!look)
            return;
        option->palette.setColor(QPalette::Text, look->text);
        option->palette.setColor(QPalette::HighlightedText, look->text);
    }

  private:
    TfSklad& window_;
};

TfSklad::TfSklad(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    model_ = new Model(*this);
    ui.DBGrid1->setModel(model_);
    model_->attach(ui.DBGrid1);
    ui.DBGrid1->setItemDelegate(new RowDelegate(*this));
    ui.DBGrid1->verticalHeader()->setDefaultSectionSize(ui.DBGrid1->fontMetrics().height() + 4);
    ui.DBGrid1->installEventFilter(this);
    movementModel_ = new RowsModel(movementColumns, this);
    ShowRows(ui.PohybyGrid, movementModel_);
    for (int i = 0; i < kColumnCount; ++i)
        ui.DBGrid1->setColumnWidth(i, kCardColumns[i].width);
    countLabel_ = new QLabel(ui.StatusBar1);
    countLabel_->setObjectName(QStringLiteral("CountLabel"));
    countLabel_->installEventFilter(this);
    ui.StatusBar1->addWidget(countLabel_, 1);

    connect(ui.DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(ui.DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { currentChanged(); });
    connect(ui.Nbtn, &QPushButton::clicked, this, &TfSklad::NbtnClick);
    connect(ui.OBtn, &QPushButton::clicked, this, &TfSklad::OBtnClick);
    connect(ui.CBtn, &QPushButton::clicked, this, &TfSklad::CBtnClick);
    connect(ui.Zbtn, &QPushButton::clicked, this, &TfSklad::ZbtnClick);
    connect(ui.EANBtn, &QPushButton::clicked, this, &TfSklad::EANBtnClick);
    connect(ui.PrijemkaBtn, &QPushButton::clicked, this, &TfSklad::PrijemkaClick);
    connect(ui.OKbtn, &QPushButton::clicked, this, &TfSklad::DBGrid1DblClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.AISLPbtn, &QPushButton::clicked, this, [this] {
        if (const auto card = currentRecord())
            session_.ui.startProgram(session_.Workstation.DrugDatabasePath,
                                     {QStringLiteral(","), card->value(QStringLiteral("Nazev")).toString()});
        ui.DBGrid1->setFocus();
    });

    // The practice-wide switches.
    connect(ui.OdpisDoMinusu, &QCheckBox::clicked, this, [this](bool on) {
        if (!SetAllowNegativeStock(session_, on)) {
            ui.OdpisDoMinusu->setChecked(session_.Settings.AllowNegativeStock);
            return;
        }
        reopenAt(currentRecord() ? currentRecord()->value(QStringLiteral("ID")).toInt() : 0);
    });
    connect(ui.NehlasStav, &QCheckBox::clicked, this, [this](bool on) {
        if (on == session_.Settings.NoStockWarnings)
            return;
        if (!SetNoStockWarnings(session_, on)) {
            ui.NehlasStav->setChecked(session_.Settings.NoStockWarnings);
            return;
        }
        if (session_.Workstation.NetworkDatabase)
            session_.ui.message(Severity::Information,
                                tr("Bylo změněno globální nastavení programu.") + QStringLiteral("\r\n") +
                                    tr("Na ostatních klientech v síti se změna projeví při dalším spuštění "
                                       "Karmou."));
        reopenAt(currentRecord() ? currentRecord()->value(QStringLiteral("ID")).toInt() : 0);
    });
    // "Sledovat stav" and "Sledovat šarže" are stored when the focus leaves the settings row.
    ui.SledujStav->installEventFilter(this);
    ui.SledovatSarze->installEventFilter(this);
    connect(ui.JenStavem, &QCheckBox::clicked, this, [this](bool on) {
        IniFile(session_.paths.iniFile())
            .writeInteger(QStringLiteral("settings"), QStringLiteral("SklSeznam"), on ? 1 : 0);
        openList();
    });

    menu_ = new QMenu(this);
    QAction* prijemka = menu_->addAction(tr("Příjemka") + QStringLiteral("\tF3"));
    prijemka->setObjectName(QStringLiteral("Prijemka"));
    connect(prijemka, &QAction::triggered, this, &TfSklad::PrijemkaClick);
    QAction* zmenaDph = menu_->addAction(tr("Změna sazby DPH"));
    zmenaDph->setObjectName(QStringLiteral("ZmenaDPH"));
    connect(zmenaDph, &QAction::triggered, this, [this] {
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
    connect(ui.ExpOpBtn, &QPushButton::clicked, this, &TfSklad::ExpOpBtnClick);
    connect(ui.ExpRepBtn, &QPushButton::clicked, this, &TfSklad::ExpRepBtnClick);
    connect(ui.ExpBtn, &QPushButton::clicked, this, &TfSklad::ExpBtnClick);
    connect(ui.TestBtn, &QPushButton::clicked, this, &TfSklad::TestBtnClick);
    connect(ui.DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QMenu* menu = contextMenu())
            menu->popup(ui.DBGrid1->viewport()->mapToGlobal(at));
    });

    // Created once: the batch switch as stored, the drug-information program if installed.
    ui.SledovatSarze->setChecked(
        session_.Settings.subsystemOptions.value(QStringLiteral("sledovatsarze")).toInt() == 1);
    ui.AISLPbtn->setEnabled(!session_.Workstation.DrugDatabasePath.isEmpty() &&
                            QFile::exists(session_.Workstation.DrugDatabasePath));
    retranslate();
}

TfSklad::~TfSklad() = default;

void TfSklad::retranslate() {
    UiFormDialog::retranslate();
    setWindowTitle(tr("Přehled skladových karet: ") + GetStoreDisplayName(session_.CurrentStoreTable));
    showCount();
}

void TfSklad::FormShow() {
    if (firstShowing_ && QFile::exists(session_.paths.iniFile())) {
        IniFile ini(session_.paths.iniFile());
        ui.JenStavem->setChecked(
            ini.readInteger(QStringLiteral("settings"), QStringLiteral("SklSeznam"), 1) == 1);
    }
    firstShowing_ = false;
    setWindowTitle(tr("Přehled skladových karet: ") + GetStoreDisplayName(session_.CurrentStoreTable));
    Picked = false;
    locate_.clear();
    ui.LocateT->clear();
    ui.OKbtn->setVisible(PickMode);

    ui.OdpisDoMinusu->setChecked(session_.Settings.AllowNegativeStock);
    ui.SledujStav->setChecked(session_.Settings.TrackStock);
    ui.NehlasStav->setChecked(session_.Settings.NoStockWarnings);
    ui.SledujPohyby->setChecked(
        IsStockMovementJournalled(session_.Settings, GetStoreNumber(session_.CurrentStoreTable)));

    const bool stockRight = HasRight(session_, RightStock);
    ui.NastaveniPanel->setVisible(!PickMode && stockRight);
    ui.TlacitkaPanel->setVisible(stockRight);
    ui.PohybyGrid->setVisible(false);
    applyColumns();

    openList();
    ui.DBGrid1->setFocus();
}

void TfSklad::run() {
    FormShow();
    session_.ui.runModal(*this);
    // The movement list is closed on every close.
    movementModel_->setRows({});
}

void TfSklad::maintain(const CommandContext* context) {
    PickMode = false;
    Request = {};
    Request.allowStoreChange = true;
    context_ = context;
    run();
    context_ = nullptr;
}

std::optional<PickedStockCard> TfSklad::pick(const stock::StockPickRequest& request) {
    PickMode = true;
    Request = request;
    run();
    const bool picked = Picked && !Request.bulkPick;
    Request.bulkTarget = nullptr;
    return picked ? pickedCard() : std::nullopt;
}

void TfSklad::applyColumns() {
    const bool vatPayer = session_.CurrentUser.PracticeVatPayer;
    const bool stockRight = HasRight(session_, RightStock);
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
        ui.DBGrid1->setColumnHidden(i, !shown);
    }
}

QStringList TfSklad::shownFields() const {
    QStringList fields;
    for (int i = 0; i < kColumnCount; ++i) {
        if (!ui.DBGrid1->isColumnHidden(i))
            fields.append(QLatin1String(kCardColumns[i].field));
    }
    return fields;
}

bool TfSklad::reopen(const std::function<std::optional<bool>(ListRows&)>& open) {
    const QScopedValueRollback locating(locating_, true);
    auto rows = StockCardRows(session_.db, session_.CurrentStoreTable, ui.JenStavem->isChecked());
    session_.ui.setBusy(true);
    const std::optional<bool> found = open(*rows);
    bool ok = found.has_value();
    if (found && !*found)  // no such card (any more): the list from its start
        ok = rows->openAtStart();
    session_.ui.setBusy(false);
    opened_ = ok;
    // A list that fits one window knows its count; a larger one counts when the user asks.
    recordCount_.reset();
    if (ok && rows->startReached() && rows->endReached())
        recordCount_ = int(rows->rows().size());
    model_->setListRows(std::move(rows));
    showCount();
    if (!this->rows().isEmpty())
        setCurrentRow(0);
    return ok;
}

bool TfSklad::openList() {
    return reopen([](ListRows& rows) { return std::optional<bool>(rows.openAtStart()); });
}

void TfSklad::reopenAt(int cardId) {
    reopen([cardId](ListRows& rows) { return rows.openAtId(cardId); });
    // The cards before it are read too, so that the card is seen among its neighbours.
    ListRows* rows = model_->listRows();
    if (rows && !rows->startReached()) {
        const QScopedValueRollback locating(locating_, true);
        model_->extend(ListRows::Direction::Backward);
        if (rows->startReached() && rows->endReached())
            recordCount_ = int(rows->rows().size());
        showCount();
    }
    locateId(cardId);
}

const Rows& TfSklad::rows() const {
    return model_->rows();
}

QString TfSklad::statusText() const {
    if (!opened_)
        return QStringLiteral("  ") + tr("0 záznamů");
    if (!recordCount_)
        return tr(" Počet záznamů: ") + QStringLiteral("?");
    return tr(" Počet záznamů: ") + QString::number(*recordCount_);
}

void TfSklad::showCount() {
    countLabel_->setText(statusText());
    countLabel_->setToolTip(recordCount_ || !opened_ ? QString() : tr("Počet záznamů zjistíte kliknutím"));
}

void TfSklad::countRecords() {
    if (!model_->listRows() || !opened_)
        return;
    session_.ui.setBusy(true);
    const auto counted = model_->listRows()->count();
    session_.ui.setBusy(false);
    if (counted)
        recordCount_ = *counted;
    showCount();
}

bool TfSklad::locateId(int cardId) {
    ListRows* rows = model_->listRows();
    if (!rows)
        return false;
    int row = rows->indexOfId(cardId);
    if (row < 0) {
        // A card not in the list leaves the list where it was.
        if (!reopen([cardId](ListRows& r) -> std::optional<bool> {
                const auto found = r.openAtId(cardId);
                return found && !*found ? std::nullopt : found;
            }))
            return false;
        row = model_->listRows()->indexOfId(cardId);
    }
    if (row < 0)
        return false;
    setCurrentRow(row);
    return true;
}

int TfSklad::currentRow() const {
    const QModelIndex index = ui.DBGrid1->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void TfSklad::setCurrentRow(int row) {
    if (row < 0 || row >= rows().size())
        return;
    const QModelIndex index = model_->index(row, qMax(0, ui.DBGrid1->currentIndex().column()));
    ui.DBGrid1->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ui.DBGrid1->scrollTo(index);
}

std::optional<QSqlRecord> TfSklad::currentRecord() const {
    const int row = currentRow();
    if (row < 0 || row >= rows().size())
        return std::nullopt;
    return rows()[row];
}

QString TfSklad::cellText(int row, const QString& field) const {
    if (row < 0 || row >= rows().size())
        return {};
    return cardCell(rows()[row], field);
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

void TfSklad::currentChanged() {
    const auto record = currentRecord();
    if (!locate_.isEmpty() && record && !locating_ &&
        !UpperCaseCzech(record->value(QStringLiteral("Nazev")).toString())
             .startsWith(UpperCaseCzech(locate_))) {
        locate_.clear();
        ui.LocateT->clear();
    }
    if (!ui.PohybyGrid->isHidden())
        openMovements();
}

bool TfSklad::locateEan(const QString& ean) {
    const auto id =
        FindStockCardByEan(session_.db, session_.CurrentStoreTable, ui.JenStavem->isChecked(), ean);
    return id && *id && locateId(**id);
}

void TfSklad::locate() {
    if (IsEanSearchText(locate_)) {
        if (locateEan(locate_)) {
            locate_.clear();
            ui.LocateT->clear();
        }
        ui.DBGrid1->setFocus();
        return;
    }
    const QScopedValueRollback locating(locating_, true);
    const QString prefix = UpperCaseCzech(locate_);
    auto firstMatch = [&] {
        for (int row = 0; row < rows().size(); ++row) {
            if (UpperCaseCzech(rows()[row].value(QStringLiteral("Nazev")).toString()).startsWith(prefix))
                return row;
        }
        return -1;
    };
    int found = firstMatch();
    // The first match of the cards read is the list's first only when a card before it was read
    // too (or the list's start): otherwise the window moves to where the prefix begins.
    ListRows* listRows = model_->listRows();
    if (listRows && (found < 0 || (found == 0 && !listRows->startReached()))) {
        const auto current = currentRecord();
        const QString typed = locate_;
        reopen([&typed](ListRows& r) { return r.openAtPrefix(typed); });
        found = firstMatch();
        if (found < 0 && current)  // no name begins so: the list stays where it was
            reopenAt(current->value(QStringLiteral("ID")).toInt());
    }
    setCurrentRow(found);
    ui.DBGrid1->setFocus();
}

bool TfSklad::FormKeyPress(QKeyEvent* event) {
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
        case Qt::Key_Escape:
            reject();
            return true;
        default:
            break;
    }
    const std::optional<QString> text = TypeAheadText(locate_, *event);
    if (!text)
        return false;
    locate_ = *text;
    ui.LocateT->setText(locate_);
    locate();
    return true;
}

void TfSklad::keyPressEvent(QKeyEvent* event) {
    if (FormKeyPress(event))
        return;
    UiFormDialog::keyPressEvent(event);
}

bool TfSklad::eventFilter(QObject* object, QEvent* event) {
    if (object == countLabel_ && event->type() == QEvent::MouseButtonPress) {
        countRecords();
        return true;
    }
    if (object == ui.DBGrid1 && event->type() == QEvent::KeyPress &&
        FormKeyPress(static_cast<QKeyEvent*>(event)))
        return true;
    if ((object == ui.SledujStav || object == ui.SledovatSarze) && event->type() == QEvent::FocusOut) {
        QWidget* next = QApplication::focusWidget();
        if (!next || !ui.NastaveniPanel->isAncestorOf(next))
            settingsFocusLeft();
    }
    return UiFormDialog::eventFilter(object, event);
}

void TfSklad::settingsFocusLeft() {
    const bool track = ui.SledujStav->isChecked();
    if (track != session_.Settings.TrackStock) {
        if (!SetTrackStock(session_, track)) {
            ui.SledujStav->setChecked(session_.Settings.TrackStock);
        } else if (session_.Workstation.NetworkDatabase) {
            session_.ui.message(Severity::Information,
                                tr("Bylo změněno globální nastavení programu.") + QStringLiteral("\r\n") +
                                    tr("Na ostatních klientech v síti se změna projeví při dalším spuštění "
                                       "Karmou."));
        }
    }
    const bool batches = ui.SledovatSarze->isChecked();
    if (!SetTrackBatches(session_, batches))
        ui.SledovatSarze->setChecked(!batches);
}

void TfSklad::openEditor(const QString& mode) {
    stock::StockCardRequest request;
    request.mode = mode == QLatin1String("oprava") ? stock::StockCardRequest::Mode::Edit
                   : mode == QLatin1String("copy") ? stock::StockCardRequest::Mode::Copy
                                                   : stock::StockCardRequest::Mode::New;
    if (request.mode != stock::StockCardRequest::Mode::New) {
        const auto record = currentRecord();
        if (!record)
            return;
        request.cardId = record->value(QStringLiteral("ID")).toInt();
    }
    if (const auto saved = RunStockCardEditor(session_, this, request, context_))
        reopenAt(saved->cardId);
    ui.DBGrid1->setFocus();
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
    if (const auto refusal = StockCardDeleteRefusal(session_, id)) {
        if (!refusal->isEmpty())
            session_.ui.message(Severity::Warning, *refusal);
        return;
    }
    if (session_.ui.ask(tr("Chcete opravdu smazat záznam?"), {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    if (!DeleteStockCard(session_, session_.CurrentStoreTable, id))
        return;
    reopenAfterRemoving(currentRow());
    ui.DBGrid1->setFocus();
}

void TfSklad::reopenAfterRemoving(int row) {
    if (row + 1 >= rows().size())
        model_->extend(ListRows::Direction::Forward);
    auto idAt = [this](int at) {
        return at >= 0 && at < rows().size() ? rows()[at].value(QStringLiteral("ID")).toInt() : 0;
    };
    const int next = idAt(row + 1);
    const int previous = idAt(row - 1);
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
        LastReceiptDocument = done->document;
        reopenAt(done->cardId);
    }
    ui.DBGrid1->setFocus();
}

void TfSklad::EANBtnClick() {
    const auto ean = session_.ui.inputText(tr("EAN"), tr("Přečtěte EAN"));
    if (ean && !ean->isEmpty()) {
        locate_ = *ean;
        ui.LocateT->setText(locate_);
        locateEan(*ean);
    }
    ui.DBGrid1->setFocus();
}

void TfSklad::DBGrid1DblClick() {
    const auto record = currentRecord();
    if (!record)
        return;
    if (!PickMode) {
        OBtnClick();
        return;
    }
    if (!Request.bulkPick) {
        Picked = true;
        accept();
        return;
    }
    if (!Request.bulkTarget)
        return;
    const auto card = PickedStockCardFromRecord(*record, session_.CurrentStoreTable);
    if (Request.fillDrugForm) {
        locate_.clear();
        ui.LocateT->clear();
    }
    if (BulkFillBookingLine(session_, *Request.bulkTarget, Request.fillDrugForm, card) ==
        BulkFillResult::FilledLast)
        accept();
}

void TfSklad::ZmenaSkladuClick() {
    if (!Request.allowStoreChange ||
        (session_.Settings.StorePerUser && !HasRight(session_, RightStockAdministration)))
        return;
    SwitchToNextStore(session_);
    FormShow();
}

void TfSklad::ZobrazitPohybyClick() {
    if (!HasRight(session_, RightStockAdministration))
        return;
    if (ui.PohybyGrid->isHidden())
        ui.PohybyGrid->setVisible(openMovements());
    else
        ui.PohybyGrid->hide();
}

bool TfSklad::openMovements() {
    const auto record = currentRecord();
    const auto movements = record
                               ? StockCardMovements(session_.db, GetCurrentStoreNumberText(session_).toInt(),
                                                    record->value(QStringLiteral("ID")).toInt())
                               : std::optional<Rows>(Rows());
    movementModel_->setRows(movements.value_or(Rows()));
    // A journal that could not be read (the failure was reported) is not shown as an empty one.
    if (!movements)
        ui.PohybyGrid->hide();
    return movements.has_value();
}

QMenu* TfSklad::contextMenu() {
    if (!HasRight(session_, RightStockAdministration))
        return nullptr;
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
    if (auto copy =
            CopyStockCard(session_, session_.CurrentStoreTable, record->value(QStringLiteral("ID")).toInt()))
        clipboard_ = std::move(*copy);
    ui.DBGrid1->setFocus();
}

void TfSklad::VyjmoutClick() {
    const auto record = currentRecord();
    if (!record || !HasRight(session_, RightStockAdministration))
        return;
    const int row = currentRow();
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
    ui.DBGrid1->setFocus();
}

void TfSklad::VlozitClick() {
    if (clipboard_.isEmpty() || !HasRight(session_, RightStockAdministration))
        return;
    if (const auto pasted = PasteStockCard(session_, session_.CurrentStoreTable, clipboard_))
        reopenAt(*pasted);
    ui.DBGrid1->setFocus();
}

void TfSklad::PrevodClick() {
    const auto record = currentRecord();
    if (!record || PickMode || !HasRight(session_, RightStockAdministration))
        return;
    const int cardId = record->value(QStringLiteral("ID")).toInt();
    const double level = record->value(QStringLiteral("Stav")).toDouble();
    const double quantity = AskCountWithStock(session_, false, tr("Kolik převést"), 3, level, 0, 1);
    if (quantity <= 0)
        return;
    const QString aboveLevel = tr("Nelze převést více jednotek, než je na skladové kartě.");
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
    reopenAt(cardId);
    ui.DBGrid1->setFocus();
}

// ---- The movement journal ----------------------------------------------------------------------

SharedDialogs& TfSklad::dialogs(std::optional<SharedDialogs>& own) {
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
    dialog.setCas(QStringLiteral("23:59"));
    if (!dialog.run())
        return std::nullopt;
    const QDate day = DateFromText(dialog.datum());
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

void TfSklad::PohybyNaKarteClick() {
    const auto record = currentRecord();
    if (!record || !HasRight(session_, RightStockAdministration))
        return;
    if (const auto period = askPeriod())
        ExportCardMovements(
            session_, session_.CurrentStoreTable, record->value(QStringLiteral("Nazev")).toString(),
            record->value(QStringLiteral("Baleni")).toString(), period->first, period->second);
    ui.DBGrid1->setFocus();
}

void TfSklad::PohybyNaKartachClick() {
    if (!HasRight(session_, RightStockAdministration))
        return;
    if (const auto period = askPeriod())
        ExportStoreMovements(session_, session_.CurrentStoreTable, period->first, period->second);
    ui.DBGrid1->setFocus();
}

void TfSklad::SumarizacePohybuClick() {
    if (!HasRight(session_, RightStockAdministration))
        return;
    if (const auto period = askPeriod())
        ExportMovementSummary(session_, session_.CurrentStoreTable, period->first, period->second);
    ui.DBGrid1->setFocus();
}

void TfSklad::InicializacePohybu0Click() {
    const auto record = currentRecord();
    if (!record || !HasRight(session_, RightStockAdministration))
        return;
    const QString crlf = QStringLiteral("\r\n");
    if (session_.ui.ask(tr("Inicializace smaže záznamy o pohybech a nastaví aktuální stav na kartě") + crlf +
                            tr("jako stav k zvolenému datu.") + crlf +
                            tr("Chcete opravdu inicializovat pohyby na vybrané skladové kartě?"),
                        {Answer::Yes, Answer::No}, Severity::Information) != Answer::Yes)
        return;
    const auto day = askInitialisationDay();
    if (!day)
        return;
    session_.ui.setBusy(true);
    const auto done = InitialiseCardJournal(session_, session_.CurrentStoreTable,
                                            record->value(QStringLiteral("ID")).toInt(), *day);
    session_.ui.setBusy(false);
    if (!ui.PohybyGrid->isHidden())
        openMovements();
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
    ui.DBGrid1->setFocus();
}

void TfSklad::InicializacePohybu1Click() {
    if (!HasRight(session_, RightStockAdministration))
        return;
    const QString crlf = QStringLiteral("\r\n");
    if (session_.ui.ask(tr("Inicializace smaže všechny záznamy o pohybech a nastaví aktuální stavy") + crlf +
                            tr("na kartách aktuálního skladu jako stav k zvolenému datu.") + crlf +
                            tr("Z pohybů se sestavuje kniha návykových látek.") + crlf +
                            tr("Chcete opravdu inicializovat pohyby na všech skladových kartách?"),
                        {Answer::Yes, Answer::No}, Severity::Information) != Answer::Yes)
        return;
    const auto day = askInitialisationDay();
    if (!day)
        return;
    session_.ui.setBusy(true);
    const bool done = InitialiseStoreJournal(session_, session_.CurrentStoreTable, *day);
    session_.ui.setBusy(false);
    if (!ui.PohybyGrid->isHidden())
        openMovements();
    if (done)
        session_.ui.message(Severity::Information, tr("Inicializace skladových karet byla provedena."));
    ui.DBGrid1->setFocus();
}

void TfSklad::ExpOpBtnClick() {
    if (!HasRight(session_, RightStock))
        return;
    if (const auto period = askPeriod())
        ExportHabitFormingBook(session_, session_.CurrentStoreTable, period->first, period->second);
    ui.DBGrid1->setFocus();
}

// ---- Repricing ---------------------------------------------------------------------------------

void TfSklad::reprice(int command, const QString& caption, const QString& prompt) {
    const double percent = AskPercent(session_, caption, prompt, 0);
    if (float(percent) != 0) {
        const auto record = currentRecord();
        const int id = record ? record->value(QStringLiteral("ID")).toInt() : 0;
        session_.ui.setBusy(true);
        RepriceCards(session_, session_.CurrentStoreTable,
                     {RepricingCommand(command), percent, roundingToCrowns(), id});
        session_.ui.setBusy(false);
        reopenAt(id);
    }
    ui.DBGrid1->setFocus();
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
    if (answer == Answer::Yes || answer == Answer::No) {
        TfrepSkladExp report(session_);
        report.StockCondition = answer == Answer::Yes ? CardCondition::InStock : CardCondition::All;
        PreviewReport(session_, report, true);
    }
    ui.DBGrid1->setFocus();
}

void TfSklad::ExpBtnClick() {
    ui.DBGrid1->setFocus();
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
    ui.DBGrid1->setFocus();
}

void TfSklad::SeznamFixnichKaretClick() {
    if (HasRight(session_, RightStockAdministration))
        ExportFixedPriceCards(session_, session_.CurrentStoreTable);
    ui.DBGrid1->setFocus();
}

void TfSklad::TXTsouborClick() {
    if (!HasRight(session_, RightStockAdministration))
        return;
    if (const auto period = askPeriod())
        ExportTransferListText(session_, session_.CurrentStoreTable, period->first, period->second);
    ui.DBGrid1->setFocus();
}

void TfSklad::XLSsouborClick() {
    ui.DBGrid1->setFocus();
    if (!HasRight(session_, RightStockAdministration))
        return;
    if (const auto period = askPeriod())
        ExportTransferListSheet(session_, session_.CurrentStoreTable, period->first, period->second);
}

void TfSklad::miVydejkyClick() {
    if (!HasRight(session_, RightStockAdministration))
        return;
    if (const auto period = askPeriod())
        ExportIssueList(session_, period->first, period->second);
    ui.DBGrid1->setFocus();
}

TfSklad& StockRegister(WindowHost& host, Session& session) {
    return host.keep<TfSklad>(QStringLiteral("TfSklad"),
                              [&session](QWidget* owner) { return new TfSklad(session, owner); });
}

std::optional<PickedStockCard> PickFromStockRegister(WindowHost* host, Session& session, QWidget* parent,
                                                     const stock::StockPickRequest& request) {
    if (!host) {
        TfSklad own(session, parent);
        return own.pick(request);
    }
    return host->with<TfSklad>(
        QStringLiteral("TfSklad"), [&session](QWidget* owner) { return new TfSklad(session, owner); },
        [&request](TfSklad& window) { return window.pick(request); });
}

}  // namespace karmo
