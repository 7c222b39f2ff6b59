/*
 * Shows the withdrawal records of the current herd as a paged list, with the drugs booked on one
 * visit in a panel below it. A new record is built from the animal picked in the herd description
 * and the drug row selected in the panel, an existing one from its list row; both end in edit(),
 * which runs the record dialog. The caller sets VisitId and ShowVisitDrugs before FormShow(),
 * which empties the collected lines and reads the drugs. Lines gathered from the list stay in
 * recordLines_ until the caller takes them, while updateActions() keeps the buttons and menu
 * entries in step with the rows and the panel.
 */
#include "certificates/withdrawals_list.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "certificates/withdrawal_dialog.h"
#include "clients/windows.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/output/output_files.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// Computes the end from the day of application and the day count in the column `days`: applied on
// the 10th with 5 days shows the 15th, with 0 days the 10th itself. A row without a valid day
// gives an empty cell.
QString wdEndText(const QSqlRecord& r, const char* days) {
    const QDate applied = r.value(QStringLiteral("datum")).toDate();
    if (!applied.isValid())
        return {};
    return WithdrawalEnd(applied, r.value(QLatin1String(days)).toInt()).toString(QStringLiteral("dd.MM.yyyy"));
}

ListDefinition withdrawalsDefinition(int patient) {
    ListDefinition d;
    d.objectName = QStringLiteral("fOchrany");
    // The captions go through tr() each time the definition is built, so building it again picks
    // up the current language.
    d.caption = TfOchrany::tr("Ochranné doby zvířat chovu");
    // A herd of a large farm gathers records over the years: the list pages.
    d.paging = ListPaging{
        .columns = QStringLiteral("id, pacient, cislo, ident, zvire, datum, preparat, davka, jedn, maso, mleko"),
        .from = QStringLiteral("ochrana")};
    d.where = QStringLiteral("pacient = :pacient");
    d.values = {{QStringLiteral("pacient"), patient}};
    d.initialOrder = {QStringLiteral("cislo"), QStringLiteral("datum")};
    d.sort = ListSort::None;
    // An index into the columns below: 0 is the animal number, which is also the first key of the
    // order.
    d.searchColumn = 0;
    // `smaso` and `smleko` are not among the columns read from the table; their texts come from
    // `datum` plus `maso` or `mleko`, so those three must stay in the paging column list.
    d.columns = {
        {.field = QStringLiteral("cislo"), .title = TfOchrany::tr("č.zvířete"), .width = 70},
        {.field = QStringLiteral("ident"), .title = TfOchrany::tr("identifikátor"), .width = 120},
        {.field = QStringLiteral("zvire"), .title = TfOchrany::tr("zvíře"), .width = 100},
        {.field = QStringLiteral("preparat"), .title = TfOchrany::tr("aplikovaný preparát"), .width = 200},
        {.field = QStringLiteral("davka"),
         .title = TfOchrany::tr("dávka"),
         .width = 50,
         .alignment = Qt::AlignRight},
        {.field = QStringLiteral("jedn"), .title = TfOchrany::tr("jedn."), .width = 50},
        {.field = QStringLiteral("datum"),
         .title = TfOchrany::tr("aplikováno"),
         .width = 80,
         .text =
             [](const QSqlRecord& r) {
                 // An invalid QDate formats to an empty string, so a missing day needs no test
                 // here.
                 return r.value(QStringLiteral("datum")).toDate().toString(QStringLiteral("dd.MM.yyyy"));
             }},
        {.field = QStringLiteral("smaso"),
         .title = TfOchrany::tr("maso do"),
         .width = 80,
         .text = [](const QSqlRecord& r) { return wdEndText(r, "maso"); }},
        {.field = QStringLiteral("smleko"),
         .title = TfOchrany::tr("mléko do"),
         .width = 80,
         .text = [](const QSqlRecord& r) { return wdEndText(r, "mleko"); }},
    };
    d.deleteTable = QStringLiteral("ochrana");
    return d;
}

}  // namespace

// Relies on the column names in the paging definition: a field added to Withdrawal has to be added
// there and here. A NULL text arrives as an empty string, a NULL number as 0 and a NULL day as an
// invalid date.
Withdrawal WithdrawalOfRow(const QSqlRecord& row) {
    const auto text = [&row](const char* column) { return row.value(QLatin1String(column)).toString(); };
    Withdrawal r;
    r.id = row.value(QStringLiteral("id")).toInt();
    r.patient = row.value(QStringLiteral("pacient")).toInt();
    r.number = text("cislo");
    r.ident = text("ident");
    r.animal = text("zvire");
    r.date = row.value(QStringLiteral("datum")).toDate();
    r.drug = text("preparat");
    r.dose = row.value(QStringLiteral("davka")).toDouble();
    r.unit = text("jedn");
    r.meatDays = row.value(QStringLiteral("maso")).toInt();
    r.milkDays = row.value(QStringLiteral("mleko")).toInt();
    return r;
}

TfOchrany::TfOchrany(CommandContext& context, QWidget* parent)
    : ListWindow(context.session, ListDeclaration([this, patient = context.session.CurrentPatient.Id] {
                     // The patient is captured once, when the window is constructed, so each run
                     // of this function describes the same herd. The callbacks capture `this`
                     // while the base class is still being built; they use context_, drugGrid_ and
                     // drugs_, which are set later, so they must not run before the constructor
                     // has finished.
                     ListDefinition d = withdrawalsDefinition(patient);
                     d.onNew = [this](ListWindow&) -> std::optional<QVariant> {
                         // Closing the herd description without a pick does not stop the new
                         // record: the pick becomes an empty text and the dialog opens with no
                         // animal filled in.
                         const QString pick =
                             context_.windows.open(clients::HerdDescription, context_, {.pick = true})
                                 .value_or(QString());
                         std::optional<VisitDrug> drug;
                         // The grid row serves as the index into drugs_, which holds because
                         // loadDrugs() fills both in the same order. Without a current row the
                         // first drug is taken; with no drugs, 0 is not below the size 0 and the
                         // record starts without one.
                         const int at = drugGrid_->currentIndex().isValid() ? drugGrid_->currentIndex().row() : 0;
                         if (at < drugs_.size())
                             drug = drugs_.at(at);
                         return edit(NewWithdrawal(session().CurrentPatient.Id, pick, drug, session().clock.today()),
                                     true);
                     };
                     d.onEdit = [this](ListWindow&, const QSqlRecord& r) { return edit(WithdrawalOfRow(r), false); };
                     return d;
                 }),
                 parent),
      context_(context) {
    QHBoxLayout* buttons = buttonLayout();
    // The added buttons follow the delete button; `at` moves on after each, so they keep the order
    // in which they are added.
    int at = buttons->indexOf(deleteButton()) + 1;
    list_ = AddListButton(buttons, at++, QStringLiteral("SeznamBtn"), {}, {});
    help_ = AddListButton(buttons, at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), {});
    connect(list_, &QPushButton::clicked, this, &TfOchrany::SeznamBtnClick);
    connect(help_, &QPushButton::clicked, this, &TfOchrany::HelpBtnClick);

    // The visit's drugs below the records, behind a splitter.
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("PanelLeky"));
    auto* panelLayout = new QVBoxLayout(panel_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    head->addStretch(1);
    closePanel_ = new QToolButton(panel_);
    closePanel_->setObjectName(QStringLiteral("ZavritLekyBtn"));
    closePanel_->setText(QStringLiteral("x"));
    head->addWidget(closePanel_);
    panelLayout->addLayout(head);
    drugGrid_ = new QTableView(panel_);
    drugGrid_->setObjectName(QStringLiteral("DBGrid2"));
    drugGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    drugGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    drugGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The four columns have to match the cells made in loadDrugs() and the labels in setTexts().
    drugModel_ = new QStandardItemModel(0, 4, drugGrid_);
    drugGrid_->setModel(drugModel_);
    drugGrid_->installEventFilter(this);
    panelLayout->addWidget(drugGrid_);
    connect(closePanel_, &QToolButton::clicked, this, &TfOchrany::ZavritPanelClick);
    // A double click on a drug starts a new record from it, the same as Enter in this grid.
    connect(drugGrid_, &QTableView::doubleClicked, this, &TfOchrany::NbtnClick);
    // Moves the list grid from the window's layout into a splitter, which takes the grid's former
    // place so that the widgets above and below stay where they were. The index has to be read
    // before the removal, since indexOf() gives -1 afterwards.
    if (auto* top = qobject_cast<QVBoxLayout*>(layout())) {
        const int index = top->indexOf(grid());
        top->removeWidget(grid());
        auto* splitter = new QSplitter(Qt::Vertical, this);
        splitter->setObjectName(QStringLiteral("Splitter1"));
        splitter->addWidget(grid());
        splitter->addWidget(panel_);
        // Extra height is shared three to one in favour of the records.
        splitter->setStretchFactor(0, 3);
        splitter->setStretchFactor(1, 1);
        top->insertWidget(index, splitter, 1);
    }

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    // The actions are created without a text; setTexts() gives it, at the end of the constructor
    // and again after a change of language.
    showDrugs_ = popup_->addAction(QString(), this, &TfOchrany::ZobrazitLecivaClick);
    showDrugs_->setObjectName(QStringLiteral("ZobrazitLeciva"));
    addToRecord_ = popup_->addAction(QString(), this, &TfOchrany::PridatDoZaznamuClick);
    addToRecord_->setObjectName(QStringLiteral("PridatDoZaznamu"));
    // F3 itself is taken in the grid (eventFilter); the menu only shows it.
    addToRecord_->setShortcut(QKeySequence(Qt::Key_F3));
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        updateActions();
        // The requested position of a scroll area is relative to its viewport, so it is mapped
        // from there; mapping from the grid itself would shift the menu by the size of the
        // headers.
        popup_->popup(grid()->viewport()->mapToGlobal(p));
    });
    // Covers a menu opened by other means than the grid's request, as popupMenu() hands it out.
    connect(popup_, &QMenu::aboutToShow, this, &TfOchrany::updateActions);

    drugMenu_ = new QMenu(this);
    drugMenu_->setObjectName(QStringLiteral("PopupMenu2"));
    allDrugsAction_ = drugMenu_->addAction(QString(), this, [this] { setAllDrugs(true); });
    allDrugsAction_->setObjectName(QStringLiteral("VsechnaLeciva"));
    withdrawalDrugsAction_ = drugMenu_->addAction(QString(), this, [this] { setAllDrugs(false); });
    withdrawalDrugsAction_->setObjectName(QStringLiteral("LecivaSOchranou"));
    drugGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(drugGrid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { drugMenu_->popup(drugGrid_->viewport()->mapToGlobal(p)); });
    // "O" and "X" only while there is a row to act on.
    QAbstractItemModel* rows = grid()->model();
    connect(rows, &QAbstractItemModel::modelReset, this, &TfOchrany::updateActions);
    connect(rows, &QAbstractItemModel::layoutChanged, this, &TfOchrany::updateActions);
    connect(rows, &QAbstractItemModel::rowsInserted, this, &TfOchrany::updateActions);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &TfOchrany::updateActions);
    // Comes after all widgets, actions and the drug model are created, because setTexts() writes
    // to them through their pointers.
    setTexts();
    resize(900, 560);
}

void TfOchrany::setTexts() {
    list_->setText(tr("Seznam"));
    list_->setToolTip(tr("export seznamu zvířat pro tisk"));
    help_->setToolTip(tr("nápověda"));
    closePanel_->setToolTip(tr("zavře nález"));
    showDrugs_->setText(tr("Zobrazit aplikovaná léčiva"));
    addToRecord_->setText(tr("Přidat do lék. záznamu"));
    allDrugsAction_->setText(tr("zobrazit všechna léčiva"));
    withdrawalDrugsAction_->setText(tr("zobrazit jen léčiva s ochranou"));
    // Only the header labels are replaced, so the drugs already shown stay in the model.
    drugModel_->setHorizontalHeaderLabels({tr("preparát"), tr("aplikováno"), tr("jednotek"), tr("ochrana-dny")});
}

void TfOchrany::retranslate() {
    ListWindow::retranslate();
    setTexts();
}

void TfOchrany::FormShow() {
    // Lines of an earlier showing are dropped, so recordLines() holds just those added since the
    // last FormShow().
    recordLines_.clear();
    ListWindow::FormShow();
    panel_->setVisible(ShowVisitDrugs);
    if (ShowVisitDrugs)
        loadDrugs();
    updateActions();
}

// Replaces both drugs_ and the rows of the panel, which must stay in the same order because a new
// record finds its drug by row number. allDrugs_ starts as false, so at first only drugs with a
// withdrawal period are asked for.
void TfOchrany::loadDrugs() {
    // A failing reading leaves the panel empty: a new record then starts without a drug.
    drugs_ = VisitDrugs(session(), VisitId, !allDrugs_).value_or(QList<VisitDrug>());
    // Removing the rows keeps the header labels, which clear() would drop as well.
    drugModel_->removeRows(0, drugModel_->rowCount());
    for (const VisitDrug& drug : drugs_) {
        // Numbers are written in the default locale, so a count of 1.5 reads "1,5" in Czech.
        QList<QStandardItem*> cells{new QStandardItem(drug.name),
                                    new QStandardItem(QLocale().toString(drug.count)),
                                    new QStandardItem(drug.unit),
                                    new QStandardItem(QLocale().toString(drug.withdrawalDays))};
        cells[1]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cells[3]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The model takes ownership of the items.
        drugModel_->appendRow(cells);
    }
    // Makes the first drug current, so that a new record has a drug even when the user selected
    // none.
    if (!drugs_.isEmpty())
        drugGrid_->setCurrentIndex(drugModel_->index(0, 0));
}

// The drugs are read from the database again, and the selection goes back to the first one.
void TfOchrany::setAllDrugs(bool all) {
    allDrugs_ = all;
    loadDrugs();
}

void TfOchrany::updateActions() {
    editButton()->setEnabled(count() > 0);
    deleteButton()->setEnabled(count() > 0);
    // isHidden() tells whether the panel itself was hidden. isVisible() would also be false while
    // the window is not yet on the screen, as when FormShow() runs before it is shown.
    showDrugs_->setEnabled(ShowVisitDrugs && panel_->isHidden());
    // Lines go to the record of the visit the list was opened on.
    addToRecord_->setEnabled(VisitId != 0 && count() > 0);
}

// The common end of onNew and onEdit. What the dialog returns after saving is passed on in a
// QVariant; nullopt means that it returned nothing.
std::optional<QVariant> TfOchrany::edit(const Withdrawal& record, bool isNew) {
    TfOchrana dialog(session(), &context_, this);
    dialog.IsNew = isNew;
    dialog.setRecord(record);
    const auto saved = dialog.run();
    updateActions();
    if (saved)
        return QVariant(*saved);
    return std::nullopt;
}

// Differs from ListWindow::NBtnClick in the case of one letter, so it is a separate method and not
// an override. Double click and Enter in the drug grid come here and reach the same onNew callback
// as the list's own button.
void TfOchrany::NbtnClick() {
    ListWindow::NBtnClick();
    updateActions();
}

void TfOchrany::SeznamBtnClick() {
    TfObdobi& period = context_.host.dialogs(session()).fObdobi();
    if (!period.run())
        return;
    const QDate from = DateFromText(period.edit1());
    const QDate to = DateFromText(period.edit2());
    // The rows are read before the report file is set up, so a failed statement ends here with no
    // report begun. An empty list is not a failure: the report is then written with its head and
    // no such rows.
    const auto rows = MedicationRecordRows(session(), session().CurrentPatient.Id, from, to);
    if (!rows)
        return;
    TextReportFile file(session());
    file.addLines(MedicationRecordLines(session(), from, to, *rows));
    file.finish(tr("Seznam medikace v chovu byl uložen do souboru ") +
                ShownTempPath(session().paths, QStringLiteral("sestava.txt")));
}

void TfOchrany::PridatDoZaznamuClick() {
    // F3 comes here straight from eventFilter() and so bypasses the disabled state of the menu
    // entry; the state is refreshed and checked here instead.
    updateActions();
    if (!addToRecord_->isEnabled())
        return;
    // Each call appends a line, so using the same row twice gives two equal lines. Nothing is
    // written to the database here.
    if (const auto row = currentRecord())
        recordLines_ << WithdrawalRecordLine(WithdrawalOfRow(*row));
}

void TfOchrany::ZobrazitLecivaClick() {
    if (!ShowVisitDrugs)
        return;
    // Nothing is read again: the panel shows what the last loadDrugs() left in it.
    panel_->show();
    updateActions();
}

void TfOchrany::ZavritPanelClick() {
    // Hiding keeps drugs_ and the current row, so a new record still starts from the drug selected
    // there.
    panel_->hide();
    updateActions();
}

void TfOchrany::HelpBtnClick() {
    ShowHelp(session(), kWithdrawalsHelpTopic);
    // Gives the keyboard back to the list, where F3 is handled.
    grid()->setFocus();
}

bool TfOchrany::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true ends the handling of the key, so neither the grid nor the window acts on
        // it a second time.
        if (object == grid() && key == Qt::Key_F3) {
            PridatDoZaznamuClick();
            return true;
        }
        // Key_Return is the main key and Key_Enter the one on the keypad; both have to be tested.
        if (object == drugGrid_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            NbtnClick();
            return true;
        }
    }
    // All other events go to the base class, which would lose its own key handling without this
    // call.
    return ListWindow::eventFilter(object, event);
}

}  // namespace karmo
