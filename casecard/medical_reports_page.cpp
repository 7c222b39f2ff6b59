/*
 * Lists the reports of the current case with the text of the selected one, and starts the forms
 * and certificates that can be issued from there. Changes to the list go through reload(), which
 * rereads the rows, picks the selection, and sets the edit, delete and print buttons to match.
 * Windows of other subsystems are opened by key through the context's registry. The free functions
 * build two menus for the card, and the registration at the end attaches the tab and the
 * documentation button.
 */
#include "casecard/medical_reports_page.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "casecard/card_extensions.h"
#include "casecard/case_documents.h"
#include "casecard/medical_reports.h"
#include "casecard/options.h"
#include "certificates/windows.h"
#include "clients/windows.h"
#include "clinical/windows.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/grid/rows_model.h"
#include "core/plugin/commands.h"
#include "lab/windows.h"

namespace karmo {

namespace {

// The number is padded to two digits, so 3 looks for ButtonS03. The constructor uses the result
// unchecked, so the form must contain a button for each number up to kUserFormButtons.
QPushButton* userFormButton(MedicalReportsPage& page, int n) {
    return page.findChild<QPushButton*>(QStringLiteral("ButtonS%1").arg(n, 2, 10, QLatin1Char('0')));
}

}  // namespace

MedicalReportsPage::MedicalReportsPage(CommandContext& context, CaseCardView* card, QWidget* parent)
    : QWidget(parent), context_(context), session_(context.session), card_(card) {
    ui.setupUi(this);
    model_ = new RowsModel(
        [] {
            return QList<GridColumn>{
                {.field = QStringLiteral("duvod"), .title = tr("Vydané zprávy k případu")},
                {.field = QStringLiteral("datum"), .title = tr("datum"), .text = [](const Row& r) {
                     return r.value("datum").toDate().toString(QStringLiteral("dd.MM.yyyy"));
                 }}};
        },
        this);
    ShowRows(ui.DBGrid6, model_);
    ui.DBGrid6->horizontalHeader()->setStretchLastSection(true);
    // A view has no selection model until it is given a model, so this connection has to come
    // after ShowRows().
    connect(ui.DBGrid6->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MedicalReportsPage::rowChanged);
    connect(ui.DBGrid6, &QTableView::doubleClicked, this, [this] { openEditor(true); });
    connect(ui.N_zprava, &QPushButton::clicked, this, [this] { openEditor(false); });
    connect(ui.O_zprava, &QPushButton::clicked, this, [this] { openEditor(true); });
    connect(ui.D_zprava, &QPushButton::clicked, this, &MedicalReportsPage::deleteReport);
    connect(ui.T_zprava, &QPushButton::clicked, this, &MedicalReportsPage::printReport);
    connect(ui.ProtokolBtn, &QPushButton::clicked, this, &MedicalReportsPage::biteProtocol);
    // The number is cast to BreedingCertificateKind in certificate(), so 0, 1 and 2 must stay in
    // step with that enum's values.
    connect(ui.DKKBtn, &QPushButton::clicked, this, [this] { certificate(0); });
    connect(ui.DKLBtn, &QPushButton::clicked, this, [this] { certificate(1); });
    connect(ui.OCDBtn, &QPushButton::clicked, this, [this] { certificate(2); });
    connect(ui.ReversBtn, &QPushButton::clicked, this, [this] { consent(QStringLiteral("R")); });
    connect(ui.EutanasieBtn, &QPushButton::clicked, this, [this] { consent(QStringLiteral("E")); });
    connect(ui.UhynBtn, &QPushButton::clicked, this, [this] { consent(QStringLiteral("U")); });
    connect(ui.OsvedceniBtn, &QPushButton::clicked, this,
            [this] { context_.windows.open(certificates::HealthCertificate, context_); });

    // Buttons of windows that no subsystem registered stay disabled.
    const WindowRegistry& w = context_.windows;
    // reload() copies this state to the edit button, so it must be set before the call at the end
    // of the constructor.
    ui.N_zprava->setEnabled(w.has(lab::TextRecord));
    ui.ProtokolBtn->setEnabled(w.has(clinical::BiteProtocol));
    for (QPushButton* b : {ui.DKKBtn, ui.DKLBtn, ui.OCDBtn})
        b->setEnabled(w.has(clinical::BreedingCertificate));
    for (QPushButton* b : {ui.ReversBtn, ui.EutanasieBtn, ui.UhynBtn})
        b->setEnabled(w.has(clinical::ConsentPrint));
    ui.OsvedceniBtn->setEnabled(w.has(certificates::HealthCertificate));

    const QStringList forms = UserFormNames(session_);
    for (int n = 1; n <= kUserFormButtons; ++n) {
        QPushButton* button = userFormButton(*this, n);
        // Buttons count from 1 and names from 0: with 3 forms, buttons 1 to 3 show names 0 to 2
        // and the others are hidden. Names beyond the last button are left out.
        const bool used = n <= forms.size();
        button->setVisible(used);
        if (!used)
            continue;
        button->setText(forms[n - 1]);
        connect(button, &QPushButton::clicked, this,
                [this, name = forms[n - 1]] { FillUserForm(session_, name, this); });
    }
    reload();
}

void MedicalReportsPage::reload(int selectId) {
    const auto rows = ReadCaseReports(session_, session_.CurrentCase.Id);
    // Replacing the rows and selecting one would call rowChanged() for passing states. The signals
    // stay blocked until the function returns, which is why rowChanged() is called by hand at the
    // end.
    QSignalBlocker block(ui.DBGrid6->selectionModel());
    model_->setRows(rows.value_or(Rows()));
    // An id that is not in the list, 0 included, falls back to the first row, the newest report.
    // With ids 12, 9, 7, asking for 9 selects row 1 and asking for 5 selects row 0.
    int selectRow = 0;
    for (int r = 0; r < model_->rowCount(); ++r)
        if (model_->row(r).value("id").toInt() == selectId)
            selectRow = r;
    const bool any = model_->rowCount() > 0;
    if (any)
        ui.DBGrid6->selectRow(selectRow);
    // Editing opens the same window as a new report, so it needs that button's state as well as a
    // row.
    ui.O_zprava->setEnabled(any && ui.N_zprava->isEnabled());
    ui.D_zprava->setEnabled(any);
    ui.T_zprava->setEnabled(any && context_.windows.has(lab::ReportPrint));
    rowChanged();
}

// Gives 0 when no row is current, relying on the model to return an empty record for a row outside
// the list. Callers take 0 as no report.
int MedicalReportsPage::selectedId() const {
    const QSqlRecord row = model_->row(ui.DBGrid6->currentIndex().row());
    return row.isEmpty() ? 0 : row.value("id").toInt();
}

void MedicalReportsPage::rowChanged() {
    const QSqlRecord row = model_->row(ui.DBGrid6->currentIndex().row());
    ui.DBMemo5->setPlainText(row.isEmpty() ? QString() : row.value("text").toString());
}

void MedicalReportsPage::openEditor(bool edit) {
    const int id = edit ? selectedId() : 0;
    if (edit && id == 0)
        return;
    const auto stored =
        context_.windows.open(lab::TextRecord, context_, {.kind = lab::TextKind::Report, .id = id});
    // The list is reread even when nothing was stored. The selection goes to the stored report, or
    // else back to the one that was edited; after an abandoned new report id is 0 and the first
    // row is selected.
    reload(stored ? stored->id : id);
}

void MedicalReportsPage::deleteReport() {
    const int row = ui.DBGrid6->currentIndex().row();
    const int id = selectedId();
    if (id == 0)
        return;
    if (session_.ui.ask(tr("Jste si jist(a), že chcete smazat vybraný záznam?"), {Answer::Yes, Answer::No},
                        Severity::Information) != Answer::Yes)
        return;
    if (!DeleteReport(session_, id))
        return;
    // The list goes on at the report that followed; after the last one, at the new last.
    const QSqlRecord next = model_->row(row + 1);
    // Must be read before reload() replaces the rows. With ids 12, 9, 7, deleting 9 selects 7;
    // deleting 7 leaves no follower, so nextId is 0, reload() selects 12 and the step below moves
    // on to 9.
    const int nextId = next.isEmpty() ? 0 : next.value("id").toInt();
    reload(nextId);
    // The signals are no longer blocked here, so a changed selection updates the text through
    // rowChanged().
    if (nextId == 0 && model_->rowCount() > 0)
        ui.DBGrid6->selectRow(model_->rowCount() - 1);
}

void MedicalReportsPage::printReport() {
    const int id = selectedId();
    if (id == 0)
        return;
    context_.windows.open(lab::ReportPrint, context_, {.id = id, .stamp = ui.ChkRazitko->isChecked()});
}

void MedicalReportsPage::biteProtocol() {
    const auto newest = NewestBiteProtocol(session_, session_.CurrentCase.Id);
    if (!newest)
        return;
    clinical::BiteProtocolRequest request;
    // The question comes up when a protocol already exists. No puts its id into the request for
    // editing; Yes, like a case without a protocol, leaves the request as constructed, for a new
    // one.
    if (newest->has_value() &&
        session_.ui.ask(tr("Vystavit další (Ano) nebo editovat již vystavený protokol (Ne)?"),
                        {Answer::Yes, Answer::No}) == Answer::No)
        request.id = **newest;
    context_.windows.open(clinical::BiteProtocol, context_, request);
}

void MedicalReportsPage::certificate(int kind) {
    // Answering No does not stop the certificate; it just goes into the request as the assessment
    // flag.
    const bool assessor =
        session_.ui.ask(tr("Jste-li posuzovatelem, přejete si vyplnit dostupné údaje pro hodnocení?"),
                        {Answer::Yes, Answer::No}, Severity::Information) == Answer::Yes;
    const auto station = BreedingStation(session_, session_.CurrentPatient.Id);
    if (!station)
        return;
    // The stored station is offered as the default. Cancelling ends here, while an empty text is
    // accepted and passed on. The typed value goes into the request and is not written back to the
    // patient here.
    const auto typed = session_.ui.inputText(tr("Chovná stanice"), tr("Chovná stanice"), *station);
    if (!typed)
        return;
    context_.windows.open(
        clinical::BreedingCertificate, context_,
        {.kind = clinical::BreedingCertificateKind(kind), .assessment = assessor, .station = *typed});
}

void MedicalReportsPage::consent(const QString& kind) {
    // The consent prints the record as it stands on the card.
    if (card_ && kind == QLatin1String("R"))
        card_->saveRecord();
    // Any kind other than E and U, R among them, gives the plain consent form.
    const clinical::ConsentForm form = kind == QLatin1String("E")   ? clinical::ConsentForm::Euthanasia
                                       : kind == QLatin1String("U") ? clinical::ConsentForm::Death
                                                                    : clinical::ConsentForm::Consent;
    context_.windows.open(clinical::ConsentPrint, context_,
                          {.form = form, .stamp = ui.ChkRazitko->isChecked()});
}

QMenu* DocumentationMenu(CommandContext& c, CaseCardView& card) {
    QWidget* owner = card.widget();
    // The menu is built once per card and found again by its object name, so the name set below
    // must stay the same as the one searched for here. Without it each call would add another
    // menu.
    if (auto* menu = owner->findChild<QMenu*>(QStringLiteral("PopupMenuD")))
        return menu;
    Session& session = c.session;
    auto* menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("PopupMenuD"));
    QAction* caseDocumentation = menu->addAction(MedicalReportsPage::tr("k případu"));
    caseDocumentation->setObjectName(QStringLiteral("mDokPripadu"));
    caseDocumentation->setEnabled(c.windows.has(clients::Documentation));
    // The actions keep references to the context, the session and the card, so these must outlive
    // the card's widget; as the receiver, that widget ends the connections when it is destroyed.
    QObject::connect(caseDocumentation, &QAction::triggered, owner, [&c] {
        c.windows.open(clients::Documentation, c, {.scope = clients::DocumentationScope::CurrentCase});
    });
    QAction* whole = menu->addAction(MedicalReportsPage::tr("celková pacienta"));
    whole->setObjectName(QStringLiteral("mDokCelkova"));
    QObject::connect(whole, &QAction::triggered, owner,
                     [&c] { c.main.runCommand(QStringLiteral("eDokument")); });
    QAction* exported = menu->addAction(MedicalReportsPage::tr("export k případu"));
    exported->setObjectName(QStringLiteral("mDokExport"));
    QObject::connect(exported, &QAction::triggered, owner, [&session, &card] {
        // Saving first lets edits still open on the card reach the record before the export runs.
        card.saveRecord();
        ExportCaseCardDocumentation(session);
    });
    QAction* history = menu->addAction(MedicalReportsPage::tr("chorobopis k případu"));
    history->setEnabled(c.windows.has(clinical::CaseHistoryPrint));
    QObject::connect(history, &QAction::triggered, owner,
                     [&c] { c.windows.open(clinical::CaseHistoryPrint, c); });
    history->setObjectName(QStringLiteral("mDokChorob"));
    // The menu is kept between uses, so the option is asked again before each showing. The direct
    // call below sets the state for code that looks at the menu before it is first shown.
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [history, &session] { history->setVisible(ChorobopisMenu(session)); });
    history->setVisible(ChorobopisMenu(session));
    return menu;
}

void AttachValueTemplateMenu(Session& session, QWidget* card) {
    auto* button = card->findChild<QPushButton*>(QStringLiteral("HodnotyBtn"));
    if (!button)
        return;
    const QStringList names = ValueTemplateNames(session);
    auto* menu = new QMenu(card);
    menu->setObjectName(QStringLiteral("VysledkyPopup"));
    for (int n = 0; n < names.size(); ++n) {
        QAction* item = menu->addAction(names[n]);
        item->setObjectName(QStringLiteral("Sablona%1").arg(n + 1));
        QObject::connect(item, &QAction::triggered, button, [button, item] {
            QString caption = item->text();
            // Drops the first mnemonic mark, so "a&b" becomes "ab". Without a mark indexOf() gives
            // -1, but the count is then 0 and nothing is removed.
            caption.remove(caption.indexOf(QLatin1Char('&')), caption.contains(QLatin1Char('&')) ? 1 : 0);
            button->setToolTip(caption);
        });
    }
    // The tooltip holds the name of the chosen template; until the user picks one, the first
    // counts as chosen.
    if (!names.isEmpty())
        button->setToolTip(names.first());
    // Without this policy the button would not emit customContextMenuRequested. The signal's point
    // is relative to the button, so it is mapped to the screen for popup().
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(button, &QWidget::customContextMenuRequested, menu,
                     [menu, button](const QPoint& at) { menu->popup(button->mapToGlobal(at)); });
}

namespace {

void fillReportsTab(CommandContext& c, CaseCardView& card, QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // No separate load is needed, since the constructor ends with reload().
    auto* content = new MedicalReportsPage(c, &card, page);
    layout->addWidget(content);
}

void openDocumentationMenu(CommandContext& c, CaseCardView& card) {
    auto* button = card.widget()->findChild<QPushButton*>(QStringLiteral("DokumentBtn"));
    if (!button)
        return;
    // Above the button, a little in from its left edge.
    QMenu* menu = DocumentationMenu(c, card);
    // The menu's top edge lands at the button's height minus 52, measured from the button's top: a
    // button 30 high gives -22, which is 22 pixels above it.
    menu->popup(button->mapToGlobal(QPoint(20, button->height() - 2 - 50)));
}

}  // namespace

KARMO_REGISTER_CASE_CARD_EXTENSIONS([](CaseCardExtensions& r) {
    r.setTabPage(QStringLiteral("TabSheet3"), fillReportsTab);
    r.setButtonAction(QStringLiteral("DokumentBtn"), openDocumentationMenu);
})

}  // namespace karmo
