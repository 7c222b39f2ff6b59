/*
 * Shows the drug, material and service lines of one visit in three grids and turns buttons, keys
 * and a menu entry into bookings, corrections and deletions. showVisit reads the lines into three
 * lists and fills the grids from them, so row i of a grid stands for element i of its list. After
 * a booking, correction or deletion, afterChange stores the visit's totals, has the card reload
 * its visits and puts the cursor on the last row. The booking functions write to the session's
 * current visit, so the handlers that use them first check that it is the visit shown here. Forms
 * of other subsystems open through the command context, and without one their buttons stay
 * disabled.
 */
#include "casecard/visit_items_page.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "casecard/card_extensions.h"
#include "casecard/case_card.h"
#include "casecard/case_documents.h"
#include "casecard/services_by_user_window.h"
#include "casecard/visit_actions_panel.h"
#include "clinical/windows.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/dialogs/count_dialog.h"
#include "core/grid/rows_model.h"
#include "core/plugin/commands.h"
#include "core/routines/routines.h"
#include "items/windows.h"

namespace karmo {

namespace {

// The windows of other subsystems behind the buttons.
const WindowId<items::BookingRequest, items::BookingResult>& bookingWindow(ItemKind kind) {
    // Service leaves the switch and is served by the return after it, so every path returns a
    // window id without a default case. correctionWindow, grid and lines are built the same way.
    switch (kind) {
        case ItemKind::Drug:
            return items::DrugBooking;
        case ItemKind::Material:
            return items::MaterialBooking;
        case ItemKind::Service:
            break;
    }
    return items::ServiceBooking;
}

const WindowId<items::LineCorrectionRequest, items::LineCorrectionResult>& correctionWindow(ItemKind kind) {
    switch (kind) {
        case ItemKind::Drug:
            return items::DrugCorrection;
        case ItemKind::Material:
            return items::MaterialCorrection;
        case ItemKind::Service:
            break;
    }
    return items::ServiceCorrection;
}

// The trim drops padding around the formatted number, which a table cell does not need.
QString money(double x) {
    return FormatTwoDecimals(x).trimmed();
}

}  // namespace

// The order matters: the widgets must exist before the grids are set up and connected, and the
// card's callbacks are registered before the first showVisit. The card is kept as a plain pointer,
// so it has to outlive the page. Both the context and the card may be null.
VisitItemsPage::VisitItemsPage(Session& session, const CommandContext* context, CaseCardView* card,
                               QWidget* parent)
    : QWidget(parent), session_(session), card_(card) {
    // A null context leaves context_ empty. windowThere then answers false for every window, which
    // disables the buttons that need one.
    if (context)
        context_.emplace(*context);
    ui.setupUi(this);
    // The column counts must agree with the titles in setColumnTitles, the cells built in fill and
    // the column numbers hidden in showVisit. A new column has to be added in all of these places.
    ui.LekyGrid->setColumnCount(8);
    ui.PztGrid->setColumnCount(6);
    ui.VykonyGrid->setColumnCount(7);
    setColumnTitles();
    for (QTableWidget* g : {ui.LekyGrid, ui.PztGrid, ui.VykonyGrid}) {
        // The name column takes the spare width, and the grid's key presses go through eventFilter
        // before the table sees them.
        g->verticalHeader()->hide();
        g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        g->installEventFilter(this);
    }
    connect(ui.N_lek, &QPushButton::clicked, this, [this] { bookNew(ItemKind::Drug, false); });
    connect(ui.S_lek, &QPushButton::clicked, this, [this] { bookNew(ItemKind::Drug, true); });
    connect(ui.O_lek, &QPushButton::clicked, this, [this] { correctLine(ItemKind::Drug); });
    connect(ui.D_lek, &QPushButton::clicked, this, [this] { deleteLine(ItemKind::Drug); });
    connect(ui.N_pzt, &QPushButton::clicked, this, [this] { bookNew(ItemKind::Material, false); });
    connect(ui.O_pzt, &QPushButton::clicked, this, [this] { correctLine(ItemKind::Material); });
    connect(ui.D_pzt, &QPushButton::clicked, this, [this] { deleteLine(ItemKind::Material); });
    connect(ui.N_vykon, &QPushButton::clicked, this, [this] { bookNew(ItemKind::Service, false); });
    connect(ui.O_vykon, &QPushButton::clicked, this, [this] { correctLine(ItemKind::Service); });
    connect(ui.D_vykon, &QPushButton::clicked, this, [this] { deleteLine(ItemKind::Service); });
    connect(ui.P_vykon, &QPushButton::clicked, this, &VisitItemsPage::flatFee);
    connect(ui.C_vykon, &QPushButton::clicked, this, &VisitItemsPage::feeUpToTotal);
    connect(ui.SpeedButton14, &QPushButton::clicked, this, &VisitItemsPage::contribution);
    connect(ui.KalkulaceBtn, &QPushButton::clicked, this, &VisitItemsPage::calculation);
    connect(ui.ReceptBtn, &QPushButton::clicked, this, &VisitItemsPage::prescription);
    connect(ui.SpeedButton1, &QPushButton::clicked, this, &VisitItemsPage::practicePrescription);
    connect(ui.MagistraliterBtn, &QPushButton::clicked, this, &VisitItemsPage::compoundedMedicines);
    connect(ui.ExpChorobopis, &QPushButton::clicked, this, &VisitItemsPage::recordToFile);
    byUser_ = new QAction(tr("Seznam úkonů k návštěvě"), ui.VykonyGrid);
    byUser_->setObjectName(QStringLiteral("miSeznamUkonu"));
    connect(byUser_, &QAction::triggered, this, &VisitItemsPage::servicesByUser);
    ui.VykonyGrid->addAction(byUser_);
    // With this policy Qt builds the context menu from the actions added to the grid, so no menu
    // code is needed.
    ui.VykonyGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    if (card_) {
        card_->whenVisitSelected(this, [this](int visitId) { showVisit(visitId); });
        // The grids are read again in the store the card switched to.
        card_->whenStoreSwitched(this, [this] { showVisit(visitId_); });
    }
    // Filled when its tab is first shown, the page starts on the visit the card shows (none yet
    // while the card opens: the opening's selection follows).
    showVisit(card_ ? card_->currentVisitId() : 0);
}

void VisitItemsPage::setColumnTitles() {
    ui.LekyGrid->setHorizontalHeaderLabels({tr("Název léku"), tr("Zvíře chovu"), tr("Dávkování"), tr("Počet"),
                                            tr("Cena/ks"), tr("Celkem"), tr("DPH%"), tr("Rp")});
    ui.PztGrid->setHorizontalHeaderLabels({tr("Název materiálu / ostatní"), tr("Zvíře chovu"), tr("Počet"),
                                           tr("Cena/ks"), tr("Celkem"), tr("DPH%")});
    ui.VykonyGrid->setHorizontalHeaderLabels(
        {tr("Název úkonu"), tr("Kód"), tr("Zvíře chovu"), tr("Počet"), tr("Cena"), tr("Celkem"), tr("DPH%")});
}

// retranslateUi renews the texts that come from the form. The column titles and the menu action
// are set in code and have to be translated again here.
void VisitItemsPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        setColumnTitles();
        // The action is created late in the constructor, hence the test for null.
        if (byUser_)
            byUser_->setText(tr("Seznam úkonů k návštěvě"));
    }
    QWidget::changeEvent(event);
}

QTableWidget* VisitItemsPage::grid(ItemKind kind) const {
    switch (kind) {
        case ItemKind::Drug:
            return ui.LekyGrid;
        case ItemKind::Material:
            return ui.PztGrid;
        case ItemKind::Service:
            break;
    }
    return ui.VykonyGrid;
}

const QList<ItemLine>& VisitItemsPage::lines(ItemKind kind) const {
    switch (kind) {
        case ItemKind::Drug:
            return drugs_;
        case ItemKind::Material:
            return materials_;
        case ItemKind::Service:
            break;
    }
    return services_;
}

// Serves both the button states and the guards in the handlers, so a handler reached some other
// way still does not open a window that is not registered.
template <typename Request, typename Result>
bool VisitItemsPage::windowThere(const WindowId<Request, Result>& id) const {
    return context_ && context_->windows.has(id);
}

// Makes `visitId` the page's visit and reads all its lines again. The three lists are replaced, so
// a pointer obtained earlier from selectedLine must not be used after this call. An id of 0 or
// less empties the grids and disables the booking buttons.
void VisitItemsPage::showVisit(int visitId) {
    visitId_ = visitId;
    for (ItemKind kind : {ItemKind::Drug, ItemKind::Material, ItemKind::Service}) {
        QList<ItemLine> read;
        // A failed read is shown as an empty grid, so rows of the previous visit never remain
        // under the new one.
        if (visitId > 0)
            read = ReadItemLines(session_, kind, visitId).value_or(QList<ItemLine>());
        switch (kind) {
            case ItemKind::Drug:
                drugs_ = read;
                break;
            case ItemKind::Material:
                materials_ = read;
                break;
            case ItemKind::Service:
                services_ = read;
                break;
        }
        fill(kind);
    }
    // The prices show where the card shows the visit's totals.
    const QLabel* totals = card_ ? card_->widget()->findChild<QLabel*>(QStringLiteral("LC4")) : nullptr;
    // isVisibleTo asks whether the label would show if the card's widget were shown, so the answer
    // holds even while the card itself is not on screen yet. Without a card or without the label
    // the prices are shown.
    const bool prices = !totals || totals->isVisibleTo(card_->widget());
    // In each grid the three columns are price, total and VAT rate. Their numbers differ because
    // drugs have a dosage column and services a code column before them; the drug grid's last
    // column, 7, stays visible.
    for (int column : {4, 5, 6})
        ui.LekyGrid->setColumnHidden(column, !prices);
    for (int column : {3, 4, 5})
        ui.PztGrid->setColumnHidden(column, !prices);
    for (int column : {4, 5, 6})
        ui.VykonyGrid->setColumnHidden(column, !prices);
    updateButtons();
}

// Writes the rows in list order. selectedLine uses the row number as the list index, so sorting a
// grid by itself would make it pick the wrong line.
void VisitItemsPage::fill(ItemKind kind) {
    QTableWidget* g = grid(kind);
    const QList<ItemLine>& list = lines(kind);
    // Setting the row count drops surplus rows when the new list is shorter. The remaining cells
    // are all replaced below.
    g->setRowCount(int(list.size()));
    for (int i = 0; i < list.size(); ++i) {
        const ItemLine& l = list[i];
        QStringList cells;
        switch (kind) {
            case ItemKind::Drug:
                cells = {l.name,
                         l.herdAnimal,
                         l.dosage,
                         ListFieldText(l.count),
                         money(l.price),
                         money(l.total),
                         ListFieldText(l.vat),
                         l.prescribed ? QStringLiteral("A") : QStringLiteral("N")};
                break;
            case ItemKind::Material:
                cells = {l.name,         l.herdAnimal,   ListFieldText(l.count),
                         money(l.price), money(l.total), ListFieldText(l.vat)};
                break;
            case ItemKind::Service:
                cells = {l.name,         l.code,         l.herdAnimal,        ListFieldText(l.count),
                         money(l.price), money(l.total), ListFieldText(l.vat)};
                break;
        }
        for (int c = 0; c < cells.size(); ++c) {
            // The table takes ownership of the item in setItem and deletes the one it replaces.
            auto* item = new QTableWidgetItem(cells[c]);
            if (kind == ItemKind::Drug && c == 7)
                item->setTextAlignment(Qt::AlignCenter);
            g->setItem(i, c, item);
        }
    }
}

// Has to run after each change of visitId_, since the enabled state also decides which keys
// eventFilter acts on.
void VisitItemsPage::updateButtons() {
    const bool visit = visitId_ > 0;
    ui.N_lek->setEnabled(visit && windowThere(bookingWindow(ItemKind::Drug)));
    ui.S_lek->setEnabled(visit && windowThere(bookingWindow(ItemKind::Drug)));
    ui.N_pzt->setEnabled(visit && windowThere(bookingWindow(ItemKind::Material)));
    ui.N_vykon->setEnabled(visit && windowThere(bookingWindow(ItemKind::Service)));
    ui.O_lek->setEnabled(visit && windowThere(correctionWindow(ItemKind::Drug)));
    ui.O_pzt->setEnabled(visit && windowThere(correctionWindow(ItemKind::Material)));
    ui.O_vykon->setEnabled(visit && windowThere(correctionWindow(ItemKind::Service)));
    // Deleting and the typed fees open no window of another subsystem, so a selected visit is
    // enough for them.
    for (QPushButton* b : {ui.D_lek, ui.D_pzt, ui.D_vykon, ui.P_vykon, ui.C_vykon, ui.SpeedButton14})
        b->setEnabled(visit);
    // The contribution is offered only for cases of kind "S". The kind is read from the session's
    // current case, not from the visit shown.
    ui.SpeedButton14->setVisible(session_.CurrentCase.Kind == QStringLiteral("S"));
    ui.KalkulaceBtn->setEnabled(visit && windowThere(items::CalculationList));
    ui.ReceptBtn->setEnabled(visit && windowThere(clinical::Prescription));
    // The check box is read only when the prescription opens, so it follows that button.
    ui.ChkRazitkoRp->setEnabled(ui.ReceptBtn->isEnabled());
    ui.SpeedButton1->setEnabled(visit);
    ui.MagistraliterBtn->setEnabled(visit && windowThere(clinical::CompoundedMedicines));
    ui.ExpChorobopis->setEnabled(visit);
}

void VisitItemsPage::prescription() {
    auto c = context();
    if (visitId_ <= 0 || !c || !windowThere(clinical::Prescription))
        return;
    c->windows.open(clinical::Prescription, *c, {visitId_, ui.ChkRazitkoRp->isChecked()});
}

void VisitItemsPage::practicePrescription() {
    if (visitId_ > 0)
        PrintPrescription(session_);
}

// The lines are read again only when the window reports a booking; closing it without one leaves
// the grids and the cursor alone.
void VisitItemsPage::compoundedMedicines() {
    auto c = context();
    if (visitId_ <= 0 || !c || !windowThere(clinical::CompoundedMedicines))
        return;
    const auto result = c->windows.open(clinical::CompoundedMedicines, *c, {visitId_});
    if (result && result->booked)
        showVisit(visitId_);
}

void VisitItemsPage::recordToFile() {
    if (visitId_ <= 0 || !card_)
        return;
    // The text is taken from the editor as it stands at this moment. If the card has no such
    // editor, an empty text is passed on.
    const auto* memo = card_->widget()->findChild<QPlainTextEdit*>(QStringLiteral("MemoZaznam"));
    WriteRecordTextFile(session_, memo ? memo->toPlainText() : QString());
}

// Returns a pointer into the page's list, or null when no row is current. It is valid until the
// next showVisit; callers that change or reload the lines copy the element first.
const ItemLine* VisitItemsPage::selectedLine(ItemKind kind) const {
    const int row = grid(kind)->currentRow();
    const QList<ItemLine>& list = lines(kind);
    return row >= 0 && row < list.size() ? &list[row] : nullptr;
}

// Looks the document up in the card's list of visits, and gives an empty string without a card or
// when the visit is not in that list.
QString VisitItemsPage::visitDocument() const {
    if (card_) {
        for (const CardVisit& v : card_->visits()) {
            if (v.id == visitId_)
                return v.document;
        }
    }
    return {};
}

// Both ids are compared because functions such as BookFlatFee take no visit id and write to the
// session's current visit. Without the check a fee could land on a visit other than the one on
// screen.
bool VisitItemsPage::mayBook() {
    // The selected visit is the program's current one; a page that shows none books nothing.
    if (visitId_ <= 0 || session_.CurrentVisitId != visitId_)
        return false;
    return MayBookOnVisit(session_, visitDocument());
}

// Common end of the changes made here. The totals are stored before the card reloads, so that the
// reload finds the new sums. Fee functions that already stored them lose nothing, since the sums
// are computed anew from the stored lines.
void VisitItemsPage::afterChange(ItemKind kind) {
    StoreVisitTotals(session_, visitId_);
    // With a card this method does not call showVisit itself; the callbacks registered in the
    // constructor are the way back to it.
    if (card_)
        card_->reloadVisits();
    else
        showVisit(visitId_);
    // Lines are read in the order they were booked, so the last row is the newest. Focus returns
    // to the grid to keep its letter keys working.
    QTableWidget* g = grid(kind);
    if (g->rowCount() > 0)
        g->setCurrentCell(g->rowCount() - 1, 0);
    g->setFocus();
}

// Opens the booking form of the kind and completes what it booked with automatic fees and totals.
// The form's result is not looked at; the stored lines decide.
void VisitItemsPage::bookNew(ItemKind kind, bool fromStock) {
    auto c = context();
    if (!mayBook() || !c || !windowThere(bookingWindow(kind)))
        return;
    // This must be asked before the form opens, because afterwards an empty visit can no longer be
    // told from one that had lines. If the question itself fails, nothing is opened.
    const auto hadLines = VisitHasLines(session_, visitId_);
    if (!hadLines)
        return;
    // Set before the form opens, so that the form already finds this store in the session.
    if (kind == ItemKind::Drug && session_.Settings.AdmissionMode)
        session_.CurrentStoreTable = QStringLiteral("sklad");
    items::BookingRequest request;
    request.visitId = visitId_;
    // "S" opens the drug form with its stock-card pick.
    request.openStockOnShow = kind == ItemKind::Drug && fromStock;
    c->windows.open(bookingWindow(kind), *c, request);
    // Whatever the form booked, the visit's totals come from its stored lines; the first booking
    // into an empty visit brings the automatic fees.
    if (!*hadLines && VisitHasLines(session_, visitId_).value_or(false))
        BookAutomaticFees(session_, true);
    // Runs even when the form was closed without booking. For an empty visit that means no fees.
    // If one line was booked into it, the fees follow; on the next booking hadLines is true and
    // none are added.
    afterChange(kind);
}

// The correction form does the writing; this method refuses billed lines, refreshes the page and
// journals the difference between the line before and after.
void VisitItemsPage::correctLine(ItemKind kind) {
    const ItemLine* line = selectedLine(kind);
    auto c = context();
    if (visitId_ <= 0 || !line || !c || !windowThere(correctionWindow(kind)))
        return;
    if (line->billed()) {
        session_.ui.message(Severity::Warning, tr("Návštěva již byla vyúčtována.") + QStringLiteral("\r\n") +
                                                   tr("Záznam nelze opravit!"));
        return;
    }
    // A copy, because afterChange reloads the lists and the pointer into them would dangle.
    const ItemLine before = *line;
    const auto result = c->windows.open(correctionWindow(kind), *c, {before.cis});
    if (!result || !result->corrected)
        return;
    afterChange(kind);
    // The corrected line is found again by its cis, not by its row, as the reload may have moved
    // it. If it is not found, no journal row is written.
    for (const ItemLine& after : lines(kind)) {
        if (after.cis != before.cis)
            continue;
        // With a count changed from 2 to 3 the row carries 2 as the old and 3 as the new count,
        // next to both prices. The document stays empty because billed lines were refused above.
        if (session_.Settings.configBit(6))
            LogItemChange(session_, after.at, kind, ItemLogEvent::LineCorrected, after.name, before.count,
                          after.count, before.price, after.price, after.vat, 0, after.total,
                          session_.CurrentOwner.Id, session_.CurrentPatient.Id, session_.CurrentCase.Id,
                          visitId_, QString(), QString());
        break;
    }
}

// Asks everything first and writes last, so an answer of No or a failed query leaves the data
// untouched.
void VisitItemsPage::deleteLine(ItemKind kind) {
    const ItemLine* selected = selectedLine(kind);
    // DeleteItemLine gets no visit id, so the session's current visit has to be the one shown.
    // mayBook is not used here: what counts for deleting is whether the line itself is billed.
    if (visitId_ <= 0 || session_.CurrentVisitId != visitId_ || !selected)
        return;
    const ItemLine line = *selected;
    if (line.billed()) {
        session_.ui.message(Severity::Warning, tr("Návštěva již byla vyúčtována.") + QStringLiteral("\r\n") +
                                                   tr("Záznam nelze smazat!"));
        return;
    }
    if (session_.ui.ask(tr("Jste si jist(a), že chcete smazat vybraný záznam?"), {Answer::Yes, Answer::No},
                        Severity::Information) != Answer::Yes)
        return;
    // The travel logbook's question comes before anything is written.
    const auto trip = LineHasTrip(session_, line);
    // An empty result means the query failed, which differs from a line without a trip. Deleting
    // then could leave a trip behind unnoticed.
    if (!trip)
        return;
    // The second question appears only when a trip exists. Answering No keeps the trip and still
    // deletes the line.
    const bool deleteTrip = *trip && session_.ui.ask(tr("Přejete si smazat také záznam z knihy jízd?"),
                                                     {Answer::Yes, Answer::No}) == Answer::Yes;
    // Remembered now because afterChange moves the cursor to the last row.
    const int row = grid(kind)->currentRow();
    if (!DeleteItemLine(session_, line, deleteTrip))
        return;
    afterChange(kind);
    // The line that followed the deleted one, or the new last line.
    QTableWidget* g = grid(kind);
    // Rows count from 0. Deleting row 2 of 5 leaves 4 rows, and min(2, 3) selects row 2, the
    // former row 3. Deleting row 4 gives min(4, 3), the new last row.
    if (g->rowCount() > 0)
        g->setCurrentCell(qMin(row, g->rowCount() - 1), 0);
}

void VisitItemsPage::flatFee() {
    if (!mayBook())
        return;
    const double amount = AskNumber(session_, tr("zadejte paušál"), tr("výše paušálu"), 2, 0);
    // Zero or a negative number books nothing. BookFlatFee requires an amount above 0, and the
    // test comes first to keep that.
    if (amount > 0 && BookFlatFee(session_, amount))
        afterChange(ItemKind::Service);
    ui.VykonyGrid->setFocus();
}

// The user types the total the visit should reach, and BookFeeUpToTotal works out the missing fee.
void VisitItemsPage::feeUpToTotal() {
    if (!mayBook())
        return;
    const double wanted = AskNumber(session_, tr("zadejte cekovou cenu návštěvy"), tr("účet celkem"), 2, 0);
    if (wanted <= 0) {
        ui.VykonyGrid->setFocus();
        return;
    }
    const FeeUpToTotal result = BookFeeUpToTotal(session_, wanted);
    // The limit shown is the total the fee was computed from, so the user learns which amount has
    // to be exceeded.
    if (result.result == FeeUpToTotalResult::TooLow)
        session_.ui.message(Severity::Warning, tr("Celková suma za návštěvu musí být větší než ") +
                                                   FormatTwoDecimals(result.totalBefore).trimmed());
    // Declined, Failed and TooLow book nothing, so the grids need no reload.
    if (result.result == FeeUpToTotalResult::Booked)
        afterChange(ItemKind::Service);
    ui.VykonyGrid->setFocus();
}

void VisitItemsPage::contribution() {
    if (!mayBook())
        return;
    const double amount = AskNumber(session_, tr("zadejte výši příspěvku"), tr("výše příspěvku"), 2, 0);
    // The user types a positive amount; turning it into a negative line is left to
    // BookContribution.
    if (amount > 0 && BookContribution(session_, amount))
        afterChange(ItemKind::Service);
    ui.VykonyGrid->setFocus();
}

// Books a saved calculation by opening the booking form once for each part picked, with the
// calculation handed over in the request.
void VisitItemsPage::calculation() {
    auto c = context();
    if (!mayBook() || !c || !windowThere(items::CalculationList))
        return;
    const auto hadLines = VisitHasLines(session_, visitId_);
    if (!hadLines)
        return;
    // Only a calculation the list gave back is booked: closing it without a pick books nothing.
    const auto picked = c->windows.open(items::CalculationList, *c);
    if (!picked || picked->calculationId <= 0)
        return;
    // The fees depend on the state before the pick and are booked ahead of the calculation's
    // lines. In bookNew they come after the form and only if it booked something.
    BookAutomaticFees(session_, !*hadLines);
    // The bits of `parts` and the order in which the forms open. A value of 5 is 1 + 4: the drug
    // form opens, services are skipped, then the material form opens.
    const std::pair<quint8, ItemKind> kinds[] = {
        {1, ItemKind::Drug}, {2, ItemKind::Service}, {4, ItemKind::Material}};
    for (const auto& [bit, kind] : kinds) {
        if ((picked->parts & bit) && windowThere(bookingWindow(kind))) {
            items::BookingRequest request;
            request.visitId = visitId_;
            request.calculation = *picked;
            c->windows.open(bookingWindow(kind), *c, request);
        }
    }
    afterChange(ItemKind::Drug);
}

void VisitItemsPage::servicesByUser() {
    TfVykonyUsr list(session_, this);
    list.FormShow();
    session_.ui.runModal(list);
    // Lines are read again only if the window changed who performed a service.
    if (list.reassigned())
        showVisit(visitId_);
    ui.VykonyGrid->setFocus();
}

// Gives the grids single-letter shortcuts. The same letter means a different button in each grid,
// so the grid that has the focus decides.
bool VisitItemsPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // Upper-casing makes "n" and "N" equal. Keys without exactly one character of text, such as
    // arrows and function keys, go on to the table.
    const QString key = static_cast<QKeyEvent*>(event)->text().toUpper();
    if (key.size() != 1)
        return QWidget::eventFilter(watched, event);
    // Keys act as the buttons they stand for, and only while those are enabled.
    auto press = [](QPushButton* button) {
        if (button->isEnabled() && !button->isHidden())
            button->click();
        // The key counts as handled even when the button is disabled; otherwise the table would
        // use the letter for its own search or editing.
        return true;
    };
    const QChar k = key.at(0);
    if (watched == ui.LekyGrid) {
        if (k == u'N')
            return press(ui.N_lek);
        if (k == u'S')
            return press(ui.S_lek);
        if (k == u'O')
            return press(ui.O_lek);
        if (k == u'X')
            return press(ui.D_lek);
    } else if (watched == ui.PztGrid) {
        if (k == u'N')
            return press(ui.N_pzt);
        if (k == u'O')
            return press(ui.O_pzt);
        if (k == u'X')
            return press(ui.D_pzt);
    } else if (watched == ui.VykonyGrid) {
        if (k == u'N')
            return press(ui.N_vykon);
        if (k == u'O')
            return press(ui.O_vykon);
        if (k == u'X')
            return press(ui.D_vykon);
        // P and C exist only for services, as S does only for drugs. In the material grid "s"
        // matches nothing and reaches the table.
        if (k == u'P')
            return press(ui.P_vykon);
        if (k == u'C')
            return press(ui.C_vykon);
    }
    return QWidget::eventFilter(watched, event);
}

// Registers the builder of this card tab. The items page and the actions panel get the tab's
// widget as parent, so Qt deletes them with it.
KARMO_REGISTER_CASE_CARD_EXTENSIONS([](CaseCardExtensions& r) {
    r.setTabPage(QStringLiteral("TabSheet2"), [](CommandContext& c, CaseCardView& card, QWidget* page) {
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new VisitItemsPage(c.session, &c, &card, page));
        layout->addWidget(new VisitActionsPanel(c, card, page));
    });
});

}  // namespace karmo
