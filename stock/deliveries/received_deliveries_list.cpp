/*
 * Builds the window of received deliveries and carries out its buttons, supplier filter and pop-up
 * menu. The list declaration gives the base window its columns, paging and first condition, after
 * which the period and the chosen supplier decide which rows are read. A change of supplier, or a
 * change reported by the items window, goes through one reload that replaces the condition
 * together with its values. Single copies work from the current row, while bulk copies are given
 * the same period, supplier and order as the list. The statistics ask for a period of their own
 * and ignore the filter.
 */
#include "stock/deliveries/received_deliveries_list.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/plugin/windows.h"
#include "core/routines/routines.h"
#include "core/routines/store_tables.h"
#include "stock/windows.h"

namespace karmo {

namespace {

QString deliveryMoney(const QSqlRecord& r, const char* field) {
    return FormatTwoDecimals(r.value(QLatin1String(field)).toDouble()).trimmed();
}

QString deliveryCaption(const DeliveryPeriod& period) {
    return TfDodavky::tr("Seznam načtených dodávek za období ") +
           period.from.toString(QStringLiteral("dd.MM.yyyy")) + TfDodavky::tr(" až ") +
           period.to.toString(QStringLiteral("dd.MM.yyyy"));
}

// The constructor passes this on inside a lambda that holds its own copy of the period, so
// building the definition needs nothing from the window object.
ListDefinition receivedDeliveriesDefinition(const DeliveryPeriod& period) {
    ListDefinition d;
    d.objectName = QStringLiteral("fDodavky");
    d.caption = deliveryCaption(period);
    d.paging = ReceivedDeliveriesPaging();
    // The flag here and the supplier given to the values on the next line must agree: without a
    // supplier the condition is built with false and the values with nullopt. reload() keeps the
    // same pairing.
    d.where = ReceivedDeliveriesCondition(false);
    d.values = ReceivedDeliveriesValues(period, std::nullopt);
    d.initialOrder = ReceivedDeliveriesInitialOrder();
    d.sort = ListSort::ColumnToFront;
    // `field` names a column of the record that was read, whereas `sortExpression` is SQL with the
    // table alias. The two totals have no such expression and are therefore not sortable.
    d.columns = {
        {.field = QStringLiteral("doklad"),
         .title = TfDodavky::tr("Doklad"),
         .width = 90,
         .sortExpression = "d.doklad"},
        {.field = QStringLiteral("datum"),
         .title = TfDodavky::tr("Datum"),
         .width = 130,
         .sortExpression = QStringLiteral("d.datum"),
         .text =
             [](const QSqlRecord& r) {
                 return r.value(QStringLiteral("datum"))
                     .toDateTime()
                     .toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
             },
         .searchValue =
             [](const QString& typed) {
                 // A typed day becomes its midnight, so 12.03.2024 searches from 12.03.2024
                 // 00:00:00. Text that makes no date gives an invalid QVariant, which stands for
                 // no value to search by.
                 const QDate day = DateFromText(typed);
                 return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant();
             }},
        {.field = QStringLiteral("nazev"),
         .title = TfDodavky::tr("Dodavatel"),
         .width = 200,
         .sortExpression = "s.nazev"},
        {.field = QStringLiteral("dodavatel"),
         .title = TfDodavky::tr("IČ dodavatele"),
         .width = 90,
         .alignment = Qt::AlignRight,
         .sortExpression = QStringLiteral("d.dodavatel"),
         .searchValue =
             [](const QString& typed) {
                 bool ok = false;
                 // The whole text must be a number that fits an int: " 123 " gives 123, while
                 // "12a" gives an invalid QVariant instead of a search for 12.
                 const int id = typed.trimmed().toInt(&ok);
                 return ok ? QVariant(id) : QVariant();
             }},
        {.field = QStringLiteral("celkem"),
         .title = TfDodavky::tr("Celkem"),
         .width = 90,
         .alignment = Qt::AlignRight,
         .text = [](const QSqlRecord& r) { return deliveryMoney(r, "celkem"); },
         .sortable = false},
        {.field = QStringLiteral("celkemsdph"),
         .title = TfDodavky::tr("Celkem s DPH"),
         .width = 90,
         .alignment = Qt::AlignRight,
         .text = [](const QSqlRecord& r) { return deliveryMoney(r, "celkemsdph"); },
         .sortable = false},
        // The store's table name, ordered by its number; a typed text searches the rows read.
        {.field = QStringLiteral("skladst"),
         .title = TfDodavky::tr("Sklad"),
         .width = 60,
         .sortExpression = QStringLiteral("d.sklad"),
         .text =
             [](const QSqlRecord& r) { return GetStoreTableName(r.value(QStringLiteral("sklad")).toInt()); },
         .searchValue = [](const QString&) { return QVariant(); }},
    };
    // A double click (and Enter) writes the copy of the delivery.
    d.onEdit = [](ListWindow& w, const QSqlRecord&) -> std::optional<QVariant> {
        // The cast holds because this definition is handed to the TfDodavky constructor alone. The
        // handler looks up the current row itself, so the record passed in is not used.
        static_cast<TfDodavky&>(w).DuplikatBtnClick();
        return std::nullopt;
    };
    return d;
}

}  // namespace

// The lambda captures the `period` parameter and not `period_`, because the base class is
// constructed before the members are initialized.
TfDodavky::TfDodavky(Session& session, const DeliveryPeriod& period, CommandContext* context, QWidget* parent)
    : ListWindow(session, ListDeclaration([period] { return receivedDeliveriesDefinition(period); }), parent),
      period_(period),
      context_(context) {
    // "O" opens the items; a double click writes the copy.
    disconnect(editButton(), nullptr, this, nullptr);
    // This has to follow the disconnect, which cuts every connection from the button to this
    // window and would remove this one as well.
    connect(editButton(), &QPushButton::clicked, this, &TfDodavky::OBtnClick);
    QHBoxLayout* buttons = buttonLayout();
    supplierLabel_ = new QLabel(this);
    supplierLabel_->setObjectName(QStringLiteral("Label1"));
    suppliers_ = new QComboBox(this);
    suppliers_->setObjectName(QStringLiteral("DodavatelCombo"));
    suppliers_->setMinimumWidth(200);
    buttons->insertWidget(0, supplierLabel_);
    buttons->insertWidget(1, suppliers_);
    // The position is taken after the label and the combo were put in front, as they shift the
    // edit button. If it stood at 0 it is now at 2, and the four buttons go to 3, 4, 5 and 6.
    int at = buttons->indexOf(editButton()) + 1;
    duplicate_ = AddListButton(buttons, at++, QStringLiteral("DuplikatBtn"), {}, {});
    duplicates_ = AddListButton(buttons, at++, QStringLiteral("DuplikatyBtn"), {}, {});
    statistics_ = AddListButton(buttons, at++, QStringLiteral("StatistikaBtn"), {}, {});
    help_ = AddListButton(buttons, at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), {});
    connect(duplicate_, &QPushButton::clicked, this, &TfDodavky::DuplikatBtnClick);
    connect(duplicates_, &QPushButton::clicked, this, &TfDodavky::DuplikatyBtnClick);
    connect(statistics_, &QPushButton::clicked, this, &TfDodavky::StatistikaBtnClick);
    connect(help_, &QPushButton::clicked, this, &TfDodavky::HelpBtnClick);
    exportOne_ = new QAction(this);
    exportOne_->setObjectName(QStringLiteral("miExDuplikat"));
    exportAll_ = new QAction(this);
    exportAll_->setObjectName(QStringLiteral("miExDuplikaty"));
    grid()->addAction(exportOne_);
    grid()->addAction(exportAll_);
    // With this policy Qt builds the pop-up menu from the grid's own actions, so an action missing
    // from addAction would not appear in it.
    grid()->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(exportOne_, &QAction::triggered, this, &TfDodavky::miExDuplikatClick);
    connect(exportAll_, &QAction::triggered, this, &TfDodavky::miExDuplikatyClick);
    // After the list has sorted itself by the clicked title.
    connect(grid()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { enableButtons(); });
    // The texts need all the widgets above to exist. The combo is filled next and connected last,
    // so filling it does not start a reload.
    setTexts();
    fillSuppliers();
    connect(suppliers_, &QComboBox::currentIndexChanged, this, &TfDodavky::DodavatelComboChange);
    resize(900, 520);
}

void TfDodavky::setTexts() {
    supplierLabel_->setText(tr("Dodavatel: "));
    // Entry 0 is the one translated entry; the others are supplier names from the database. On the
    // first call, from the constructor, the combo is still empty and there is nothing to rename.
    if (suppliers_->count() > 0)
        suppliers_->setItemText(0, tr("všichni"));
    editButton()->setText(QStringLiteral("O"));
    editButton()->setToolTip(tr("oprava dodávky"));
    duplicate_->setText(tr("Duplikát"));
    duplicates_->setText(tr("Duplikáty"));
    statistics_->setText(tr("Statistika"));
    help_->setToolTip(tr("nápověda"));
    exportOne_->setText(tr("export duplikátu"));
    exportAll_->setText(tr("export duplikátů"));
    // The hint shows while the mouse is over the titles.
    grid()->horizontalHeader()->setToolTip(
        tr("parametr pro třídění a vyhledávání nastavíte kliknutím na záhlaví  požadovaného sloupce"));
}

void TfDodavky::retranslate() {
    ListWindow::retranslate();
    setTexts();
}

// The first entry carries no data, which is how supplier() recognises that no filter is set.
// Clearing and filling move the current index, so signals are blocked meanwhile. If the suppliers
// cannot be read, only the first entry remains.
void TfDodavky::fillSuppliers() {
    const QSignalBlocker block(suppliers_);
    suppliers_->clear();
    suppliers_->addItem(tr("všichni"));
    for (const auto& [id, name] : ReceivedDeliverySuppliers(session()).value_or(QList<QPair<int, QString>>()))
        suppliers_->addItem(name, id);
    suppliers_->setCurrentIndex(0);
}

// Whether data is present decides, not its value, so a supplier with id 0 would still count as a
// chosen one.
std::optional<int> TfDodavky::supplier() const {
    const QVariant id = suppliers_->currentData();
    return id.isValid() ? std::optional<int>(id.toInt()) : std::nullopt;
}

// Statistics, help and the filter stay enabled on an empty list: they do not work from its rows,
// and the filter is needed to get back from a supplier without deliveries.
void TfDodavky::enableButtons() {
    const bool any = count() > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{editButton(), duplicate_, duplicates_})
        w->setEnabled(any);
    exportOne_->setEnabled(any);
    exportAll_->setEnabled(any);
}

void TfDodavky::FormShow() {
    ListWindow::FormShow();
    enableButtons();
}

// The supplier's presence and value are read from the same combo state, so the condition and its
// values match. The buttons are set afterwards, from the count of the new list.
void TfDodavky::reload() {
    setWhere(ReceivedDeliveriesCondition(supplier().has_value()),
             ReceivedDeliveriesValues(period_, supplier()));
    enableButtons();
}

void TfDodavky::DodavatelComboChange() {
    reload();
}

void TfDodavky::OBtnClick() {
    grid()->setFocus();
    const auto row = currentRecord();
    if (!row || !context_)
        return;
    const ReceivedDelivery delivery = ReceivedDeliveryOf(*row);
    const auto result =
        context_->windows.open(stock::DeliveryItems, *context_, {delivery.noteNo, delivery.receivedAt});
    if (!result || !result->changed)
        return;
    // The note number may have been changed in the items window. A delivery opened as A1 and
    // renamed to A2 is looked up as A2 with its old time; an empty number in the result means A1
    // still applies.
    const QString noteNo = result->deliveryNoteNo.isEmpty() ? delivery.noteNo : result->deliveryNoteNo;
    reload();
    // The delivery's row again; gone (every item cancelled): the last row.
    const auto id = ReceivedDeliveryRowId(session(), noteNo, delivery.receivedAt);
    // Three cases end on the last row: the lookup failed, it found no delivery, or the delivery is
    // not in the list as now filtered.
    if (!id || !id->isValid() || !locateId(*id))
        setCurrentRow(count() - 1);
    grid()->setFocus();
}

void TfDodavky::DuplikatBtnClick() {
    grid()->setFocus();
    if (const auto row = currentRecord())
        WriteDeliveryCopy(session(), ReceivedDeliveryOf(*row));
}

// The period, supplier and order are handed over instead of rows, so the copies follow the list's
// current filter and sorting whichever row is selected.
void TfDodavky::DuplikatyBtnClick() {
    grid()->setFocus();
    if (count() > 0)
        WriteDeliveryCopies(session(), period_, supplier(), order());
}

void TfDodavky::miExDuplikatClick() {
    grid()->setFocus();
    if (const auto row = currentRecord())
        ExportDeliveryCopy(session(), ReceivedDeliveryOf(*row));
}

void TfDodavky::miExDuplikatyClick() {
    grid()->setFocus();
    if (count() > 0)
        ExportDeliveryCopies(session(), period_, supplier(), order());
}

void TfDodavky::StatistikaBtnClick() {
    grid()->setFocus();
    if (!context_)
        return;
    TfObdobi& periodDialog = context_->host.dialogs(session()).fObdobi();
    if (!periodDialog.run())
        return;
    const DeliveryPeriod period{DateFromText(periodDialog.edit1()), DateFromText(periodDialog.edit2())};
    const auto names = DeliveredItemNames(session(), period);
    if (!names)
        return;
    const QString everything = tr("všechno");
    const auto choice = AskChoice(session(), tr("Seznam dodaných položek"), tr("Vyberte/zadejte položku"),
                                  QStringList{everything} + *names);
    if (!choice)
        return;
    ItemChoice item;
    // Index 0 is the entry put before the names, a positive index is a name from the list, and a
    // negative one means typed text. Typing "Ibu" gives the pattern "Ibu%", while a picked name is
    // passed unchanged.
    item.all = choice->index == 0;
    // A name of the list as it is; a typed text is the beginning of names.
    item.pattern = choice->index >= 0 ? choice->text : choice->text + u'%';
    WriteItemDeliveries(session(), period, item);
}

void TfDodavky::HelpBtnClick() {
    ShowHelp(session(), 89);
    grid()->setFocus();
}

}  // namespace karmo
