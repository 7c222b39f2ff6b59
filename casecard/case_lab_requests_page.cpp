/*
 * Shows the requests issued for the current case and lets the user create, edit, delete and print
 * them. The request kind drives it all: the buttons pass a fixed kind, a stored row brings its
 * own, and openRequest picks the dialog for it. afterDialog then reloads this list and, for some
 * kinds, the results panel found through the card. requests_ runs parallel to the grid's rows, so
 * a row number is valid in both until the next reload. The registration at the end also places the
 * results panel on the card.
 */
#include "casecard/case_lab_requests_page.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include "casecard/card_extensions.h"
#include "casecard/case_documents.h"
#include "casecard/case_images_panel.h"
#include "casecard/case_lab.h"
#include "casecard/case_lab_results_panel.h"
#include "clinical/windows.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/grid/rows_model.h"
#include "core/plugin/commands.h"

namespace karmo {

CaseLabRequestsPage::CaseLabRequestsPage(CommandContext& context, CaseCardView* card, QWidget* parent)
    : QWidget(parent), context_(context), session_(context.session), card_(card) {
    ui.setupUi(this);
    model_ = new RowsModel(
        [] {
            return QList<GridColumn>{
                {.field = QStringLiteral("kod"), .title = tr("Vydané žádanky k případu")},
                {.field = QStringLiteral("datum"), .title = tr("datum"), .text = [](const QSqlRecord& r) {
                     return r.value("datum").toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
                 }}};
        },
        this);
    ShowRows(ui.ZadankyGrid, model_);
    ui.ZadankyGrid->horizontalHeader()->setStretchLastSection(true);
    // The selection model exists only once the grid has its model, so this connection has to
    // follow ShowRows.
    connect(ui.ZadankyGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CaseLabRequestsPage::rowChanged);
    connect(ui.ZadankyGrid, &QTableView::doubleClicked, this, &CaseLabRequestsPage::editRequest);
    // The numbers are the request kinds that RequestDialog and RequestPrintWindow also switch on.
    // Kind 5 has no button here, though a stored request of that kind can be edited and printed.
    connect(ui.N_zadanka, &QPushButton::clicked, this, [this] { newRequest(0); });
    connect(ui.ObjVetVysBtn, &QPushButton::clicked, this, [this] { newRequest(1); });
    connect(ui.LabButton, &QPushButton::clicked, this, [this] { newRequest(2); });
    connect(ui.SVUBtn, &QPushButton::clicked, this, [this] { newRequest(3); });
    connect(ui.JopBtn, &QPushButton::clicked, this, [this] { newRequest(4); });
    connect(ui.O_zadanka, &QPushButton::clicked, this, &CaseLabRequestsPage::editRequest);
    connect(ui.D_zadanka, &QPushButton::clicked, this, &CaseLabRequestsPage::deleteRequest);
    connect(ui.T_zadanka, &QPushButton::clicked, this, &CaseLabRequestsPage::printRequest);
    connect(ui.AntiRabBtn, &QPushButton::clicked, this, [this] { PrintRabiesAntibodyRequest(session_); });
    // Each of these buttons is enabled only when its window is registered. A user therefore cannot
    // start a request whose dialog is not available.
    const WindowRegistry& w = context_.windows;
    ui.N_zadanka->setEnabled(w.has(lab::TextRecord));
    ui.ObjVetVysBtn->setEnabled(w.has(lab::VetLabOrder));
    ui.LabButton->setEnabled(w.has(lab::LabOrder));
    ui.SVUBtn->setEnabled(w.has(lab::VetLabRequest));
    ui.JopBtn->setEnabled(w.has(lab::JoplaboRequest));
    ui.JopBtn->setVisible(session_.Settings.InstitutionMode != 0);
    // The imaging orders and the X-ray list; an order adds a request of its own.
    connect(ui.Button2, &QPushButton::clicked, this, [this] {
        OrderJivexStudy(context_, *card_);
        reload();
    });
    connect(ui.Button8, &QPushButton::clicked, this, [this] { ShowPatientXrays(context_, *card_); });
    connect(ui.Button9, &QPushButton::clicked, this, [this] { OrderAgfaStudy(context_); });
    // The handlers of these two buttons dereference card_, so without a card they must stay
    // disabled. The Agfa order needs no card.
    ui.Button2->setEnabled(card_ && w.has(lab::ImagingOrder));
    ui.Button8->setEnabled(card_ && w.has(clinical::XRayList));
    ui.Button9->setEnabled(w.has(lab::AgfaWorklist));

    (session_.Settings.configBit(0) ? ui.RadioDatumVisit : ui.RadioDatumNow)->setChecked(true);
    // One connection is enough: this button toggles both when it is chosen and when the other one
    // replaces it. The comparison skips the write if the setting already has that value.
    connect(ui.RadioDatumVisit, &QRadioButton::toggled, this, [this](bool byVisit) {
        if (byVisit != session_.Settings.configBit(0))
            StoreRequestDating(session_, byVisit);
    });
    reload();
}

// selectId is an id, or -1 for the last row; an id that is not found selects the first. With ids
// 40, 30, 20, reload(30) selects row 1, reload(-1) row 2 and reload(0) row 0. A failed read leaves
// an empty list with edit, delete and print disabled.
void CaseLabRequestsPage::reload(int selectId) {
    const auto rows = ReadCaseLabRequests(session_, session_.CurrentCase.Id);
    QTableView* grid = ui.ZadankyGrid;
    // The selection signals are blocked until the function returns, so rowChanged does not run
    // while requests_ and the model are out of step. That is why it is called explicitly at the
    // end.
    QSignalBlocker block(grid->selectionModel());
    requests_.clear();
    int selectRow = -1;
    for (int r = 0; rows && r < rows->size(); ++r) {
        const Row& row = rows->at(r);
        requests_.append({row.value("id").toInt(), row.value("typ").toInt(), row.value("cislo").toInt(),
                          row.value("lab_id").toInt(), row.value("text").toString()});
        if (requests_.last().id == selectId)
            selectRow = r;
    }
    model_->setRows(rows.value_or(Rows()));
    const bool any = !requests_.isEmpty();
    if (any)
        grid->selectRow(selectRow >= 0 ? selectRow : (selectId == -1 ? int(requests_.size()) - 1 : 0));
    ui.O_zadanka->setEnabled(any);
    ui.D_zadanka->setEnabled(any);
    ui.T_zadanka->setEnabled(any);
    rowChanged();
}

int CaseLabRequestsPage::currentRow() const {
    return ui.ZadankyGrid->currentIndex().row();
}

// 0 stands for "no request selected", so callers test for it before they use the id.
int CaseLabRequestsPage::selectedId() const {
    const int row = currentRow();
    return row >= 0 && row < requests_.size() ? requests_[row].id : 0;
}

void CaseLabRequestsPage::rowChanged() {
    const int row = currentRow();
    // Without a valid row all three fields are cleared, so nothing of a request that is gone
    // remains visible.
    if (row < 0 || row >= requests_.size()) {
        ui.LabName->clear();
        ui.Cislo->clear();
        ui.ZadankaText->clear();
        return;
    }
    const Request& r = requests_[row];
    ui.Cislo->setText(QString::number(r.number));
    ui.ZadankaText->setPlainText(r.text);
    // The laboratory is looked up at each row change. An id that is not in the list of
    // laboratories shows as "interní".
    if (const auto lab = ReadLabName(session_, r.lab))
        ui.LabName->setText(lab->value_or(tr("interní")));
}

// An empty result covers a dialog that stored nothing, a kind without a dialog and the imaging
// order; in each case afterDialog leaves the request list alone.
std::optional<lab::StoredRow> CaseLabRequestsPage::openRequest(int typ, int id) {
    if (typ == 0)
        return context_.windows.open(lab::TextRecord, context_, {.kind = lab::TextKind::Request, .id = id});
    if (typ == 10) {
        // The imaging order keeps the request list as it is.
        context_.windows.open(lab::ImagingOrder, context_,
                              {.id = id, .caseIdent = session_.CurrentCase.Ident});
        return std::nullopt;
    }
    if (const auto* dialog = RequestDialog(typ))
        return context_.windows.open(*dialog, context_, {.id = id});
    return std::nullopt;
}

void CaseLabRequestsPage::afterDialog(const std::optional<lab::StoredRow>& stored, bool refreshResults) {
    if (stored)
        reload(stored->id);
    // The request dialogs may write results of the visit, also when the request itself was not saved.
    if (refreshResults && card_)
        if (auto* results = card_->widget()->findChild<CaseLabResultsPage*>())
            results->reload();
}

void CaseLabRequestsPage::newRequest(int typ) {
    // Kinds 0 to 3 also refresh the results panel; kind 4 reloads the requests alone, and only if
    // one was stored.
    afterDialog(openRequest(typ, 0), typ >= 0 && typ <= 3);
}

void CaseLabRequestsPage::editRequest() {
    const int row = currentRow();
    if (row < 0 || row >= requests_.size())
        return;
    // This is a copy, because requests_ is cleared by reload() and a reference into it would not
    // survive that.
    const Request r = requests_[row];
    afterDialog(openRequest(r.typ, r.id), r.typ >= 0 && r.typ <= 3);
}

// The neighbour is taken from requests_ while it still holds the deleted row. With ids 40, 30, 20,
// deleting 30 passes 20, which moves up to row 1; deleting 20 has no follower, so -1 selects 30,
// the new last row.
void CaseLabRequestsPage::deleteRequest() {
    const int row = currentRow();
    const int id = selectedId();
    if (id == 0)
        return;
    if (session_.ui.ask(tr("Jste si jist(a), že chcete smazat vybraný záznam?"), {Answer::Yes, Answer::No}) !=
        Answer::Yes)
        return;
    if (!DeleteLabRequest(session_, id))
        return;
    // On at the request that followed; after the last one, at the new last.
    reload(row + 1 < requests_.size() ? requests_[row + 1].id : -1);
}

void CaseLabRequestsPage::printRequest() {
    const int row = currentRow();
    if (row < 0 || row >= requests_.size())
        return;
    // A kind without a print form, such as the imaging order's 10, makes the button do nothing.
    if (const auto* print = RequestPrintWindow(requests_[row].typ))
        context_.windows.open(*print, context_,
                              {.id = requests_[row].id, .stamp = ui.ChkRazitko1->isChecked()});
}

namespace {

// Works for both laboratory pages because they share the constructor (context, card, parent). The
// page widget becomes the parent and so owns the new one.
template <class Page>
void fillLabPage(CommandContext& c, CaseCardView& card, QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new Page(c, &card, page));
}

// The results under the visits are built with the card and read when the card opens.
void fillCaseResults(CommandContext&, CaseCardView&, QWidget* page) {
    // CaseLabResultsPage does not read in its constructor, unlike the requests page, so this first
    // read is needed to fill it.
    if (auto* results = page->findChild<CaseLabResultsPage*>())
        results->reload();
}

void openMicrobiologyRequest(CommandContext& c, CaseCardView&) {
    c.windows.open(lab::MicrobiologyRequest, c);
}

}  // namespace

KARMO_REGISTER_CASE_CARD_EXTENSIONS([](CaseCardExtensions& r) {
    // The requests tab needs no separate fill function, since building it already reads the list.
    r.setTabPage(QStringLiteral("TabSheet4"), fillLabPage<CaseLabRequestsPage>);
    r.setTabPage(QStringLiteral("ResultsPanel"), fillLabPage<CaseLabResultsPage>, fillCaseResults);
    r.setButtonAction(QStringLiteral("MikrobiologieBtn"), openMicrobiologyRequest);
})

}  // namespace karmo
