#include "casecard/case_lab.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

#include "casecard/analyser_results.h"
#include "casecard/card_extensions.h"
#include "casecard/case_card_reads.h"
#include "casecard/case_card_window.h"
#include "casecard/case_documents.h"
#include "casecard/case_images.h"
#include "clinical/windows.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/text_box_dialog.h"
#include "core/lab_results/lab_results.h"
#include "core/output/output_files.h"
#include "core/plugin/commands.h"
#include "core/settings/ini_file.h"

namespace karmo {

namespace {

void setUpLabGrid(QTableWidget* grid) {
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
}

const char* const kAllowedResultTypes[] = {"pdf",  "txt", "rtf", "doc",  "docx", "odt",  "xls",
                                           "xlsx", "ods", "htm", "html", "jpg",  "jpeg", "png",
                                           "gif",  "bmp", "tif", "tiff", "dcm"};

}  // namespace

QString RequestEditWindow(int typ) {
    if (typ == 0)
        return lab::TextRecord.qname();
    if (typ == 10)
        return lab::ImagingOrder.qname();
    const auto* dialog = RequestDialog(typ);
    return dialog ? dialog->qname() : QString();
}

const WindowId<lab::RequestEdit, lab::StoredRow>* RequestDialog(int typ) {
    switch (typ) {
        case 1:
            return &lab::VetLabOrder;
        case 2:
            return &lab::LabOrder;
        case 3:
            return &lab::VetLabRequest;
        case 4:
        case 5:
            return &lab::JoplaboRequest;
        default:
            return nullptr;
    }
}

const WindowId<lab::PrintRequest, Nothing>* RequestPrintWindow(int typ) {
    switch (typ) {
        case 0:
            return &lab::TextRequestPrint;
        case 1:
            return &lab::VetLabOrderPrint;
        case 2:
            return &lab::LabOrderPrint;
        case 3:
            return &lab::VetLabRequestPrint;
        case 4:
            return &lab::CklbPrint;
        case 5:
            return &lab::CklhPrint;
        default:
            return nullptr;
    }
}

// ---- Results ------------------------------------------------------------------------------------

std::optional<int> InsertResult(Session& session, const QDateTime& at, const QString& name,
                                const QString& text) {
    const auto row = session.db.executeReturning(
        Sql("INSERT INTO vysledky (zadanka, pripad, navsteva, pacient, datum, nazev, text) "
            "VALUES (0, :pripad, :navsteva, :pacient, :datum, :nazev, :text) RETURNING id")
            .bind("pripad", session.CurrentCase.Id)
            .bind("navsteva", session.CurrentVisitId)
            .bind("pacient", session.CurrentPatient.Id)
            .bind("datum", at)
            .bind("nazev", name.left(35))
            .bind("text", text));
    if (!row)
        return std::nullopt;
    return row->value(0).toInt();
}

std::optional<int> InsertPickedResult(Session& session, const QString& pick) {
    const QDateTime at = QDateTime::fromString(pick.left(19), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    return InsertResult(session, at, pick.mid(19, 35), pick.mid(54));
}

bool UpdateResultText(Session& session, int id, const QString& text) {
    return session.db
        .execute(Sql("UPDATE vysledky SET text = :text WHERE id = :id").bind("text", text).bind("id", id))
        .has_value();
}

bool IsAllowedResultFile(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile() || info.isSymLink())
        return false;
    const QString suffix = info.suffix().toLower();
    for (const char* allowed : kAllowedResultTypes)
        if (suffix == QLatin1String(allowed))
            return true;
    return false;
}

bool OpenResultFile(Session& session, const QString& path) {
    if (!IsAllowedResultFile(path)) {
        session.ui.message(Severity::Warning,
                           karmo::tr("Soubor %1 nelze otevřít: není to dokument ani obrázek.").arg(path));
        return false;
    }
    if (!session.ui.openWithAssociatedProgram(path)) {
        session.ui.message(Severity::Warning, karmo::tr("Soubor %1 nelze otevřít.").arg(path));
        return false;
    }
    return true;
}

bool StoreAnalyserMatch(Session& session, AnalyserAction action, const QByteArray& bytes,
                        const QString& typed, int appendTo) {
    const AnalyserFile file = ParseAnalyserResults(bytes);
    if (!file.error.isEmpty()) {
        session.ui.message(Severity::Warning, file.error);
        return false;
    }
    if (action == AnalyserAction::List) {
        TextReportFile listing(session, QStringLiteral("vysledek.txt"), TextReportFile::Encoding::Cp1250);
        listing.addLines(AnalyserListing(file));
        return listing.save() && ShellOpen(session, listing.path());
    }
    const AnalyserMatch match = MatchAnalyserResults(file, typed);
    if (match.text.isEmpty()) {
        session.ui.message(Severity::Information,
                           karmo::tr("Výsledek pacienta %1 nenalezen!").arg(session.CurrentPatient.Id));
        return false;
    }
    if (action == AnalyserAction::NewResult)
        return InsertResult(session, match.dateTime, match.name, match.text).has_value();
    const auto stored =
        session.db.selectFirst(Sql("SELECT text FROM vysledky WHERE id = :id").bind("id", appendTo));
    if (!stored || !stored->has_value())
        return false;
    return UpdateResultText(session, appendTo, (*stored)->value(0).toString() + match.text);
}

bool RunAnalyserAction(Session& session, AnalyserAction action, int appendTo) {
    const IniFile ini(session.paths.iniFile());
    if (ini.readString(QStringLiteral("VetTest"), QStringLiteral("path")).isEmpty()) {
        session.ui.message(Severity::Information, karmo::tr("Nastavte komunikaci se službou Vettestu!"));
        return false;
    }
    const QString path = ini.readString(QStringLiteral("VetTest"), QStringLiteral("resfile"));
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        session.ui.message(Severity::Error, karmo::tr("Soubor %1 nelze přečíst.").arg(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    QString typed;
    if (action != AnalyserAction::List) {
        typed = QString::number(session.CurrentPatient.Id);
        if (!InputPassword(session.ui, karmo::tr("Identifikace výsledku"),
                           karmo::tr("Zadejte id výsledku/pacienta"), QChar(), typed, 15))
            return false;
    }
    return StoreAnalyserMatch(session, action, bytes, typed, appendTo);
}

CaseLabResultsPage::CaseLabResultsPage(CommandContext& context, CaseCardView* card, QWidget* parent)
    : QWidget(parent), context_(context), session_(context.session), card_(card) {
    ui.setupUi(this);
    setUpLabGrid(ui.VysledkyGrid);
    ui.Vysledek->installEventFilter(this);
    connect(ui.VysledkyGrid, &QTableWidget::itemSelectionChanged, this, &CaseLabResultsPage::rowChanged);
    connect(ui.VysledkyGrid, &QTableWidget::cellDoubleClicked, this, &CaseLabResultsPage::openSelected);
    connect(ui.NvysledekBtn, &QPushButton::clicked, this, &CaseLabResultsPage::newResult);
    connect(ui.OvysledekBtn, &QPushButton::clicked, this, &CaseLabResultsPage::editResult);
    connect(ui.XvysledekBtn, &QPushButton::clicked, this, &CaseLabResultsPage::deleteResult);
    connect(ui.VetTestBtn, &QPushButton::clicked, this, [this] { pickFromAnalyser(lab::VetTestResults); });
    connect(ui.ExigoBtn, &QPushButton::clicked, this, [this] { pickFromAnalyser(lab::ExigoResults); });
    ui.NvysledekBtn->setEnabled(context_.windows.has(lab::ResultRecord));
    ui.VetTestBtn->setEnabled(context_.windows.has(lab::VetTestResults));
    ui.ExigoBtn->setEnabled(context_.windows.has(lab::ExigoResults));

    statistics_ = new QMenu(this);
    statistics_->setObjectName(QStringLiteral("PopupStatistiky"));
    const QStringList items = {tr("seznam vybraných výsledků"),
                               tr("porovnání vybraných numerických výsledků"),
                               tr("porovnání vybraných nenumerických výsledků"),
                               tr("export porovnání vybraných numerických výsledků do XLS"), tr("moč")};
    for (int i = 0; i < items.size(); ++i)
        connect(statistics_->addAction(items[i]), &QAction::triggered, this, [this, i] { statistics(i); });
    connect(ui.StatVysledkuBtn, &QPushButton::clicked, this, [this] {
        statistics_->popup(ui.StatVysledkuBtn->mapToGlobal(QPoint(2, ui.StatVysledkuBtn->height() - 2)));
    });

    // The station's results file, on the context menu of both analyser buttons.
    analyser_ = new QMenu(this);
    analyser_->setObjectName(QStringLiteral("PopupVetTest"));
    QAction* fresh = analyser_->addAction(tr("Nový výsledek"));
    QAction* append = analyser_->addAction(tr("Připojit výsledek"));
    QAction* list = analyser_->addAction(tr("Seznam výsledků"));
    append->setObjectName(QStringLiteral("miVTPripojit"));
    connect(analyser_, &QMenu::aboutToShow, this,
            [this, append] { append->setEnabled(!results_.isEmpty()); });
    connect(fresh, &QAction::triggered, this, [this] {
        if (RunAnalyserAction(session_, AnalyserAction::NewResult))
            reload();
    });
    connect(append, &QAction::triggered, this, [this] {
        const int id = selectedId();
        if (id == 0)
            return;
        saveMemo();
        if (RunAnalyserAction(session_, AnalyserAction::AppendResult, id))
            reload(id);
    });
    connect(list, &QAction::triggered, this, [this] { RunAnalyserAction(session_, AnalyserAction::List); });
    for (QPushButton* b : {ui.VetTestBtn, ui.ExigoBtn}) {
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QWidget::customContextMenuRequested, this,
                [this, b](const QPoint& at) { analyser_->popup(b->mapToGlobal(at)); });
    }
    reload();
}

void CaseLabResultsPage::reload(int selectId) {
    const auto rows =
        session_.db.select(Sql(casecard::kCaseLabResultsSql).bind("pripad", session_.CurrentCase.Id));
    QTableWidget* grid = ui.VysledkyGrid;
    QSignalBlocker block(grid);
    grid->setRowCount(0);
    results_.clear();
    int selectRow = 0;
    if (rows) {
        grid->setRowCount(int(rows->size()));
        for (int r = 0; r < rows->size(); ++r) {
            const Row& row = rows->at(r);
            const Result result{row.value("id").toInt(), row.value("typ").toString(),
                                row.value("text").toString(), row.value("soubor").toString()};
            const QStringList cells = {
                row.value("datum").toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                row.value("nazev").toString(), result.typ};
            for (int c = 0; c < cells.size(); ++c) {
                auto* item = new QTableWidgetItem(cells[c]);
                // A result kept in an outside file shows green.
                item->setForeground(result.typ == QLatin1String("E") ? Qt::darkGreen : Qt::black);
                grid->setItem(r, c, item);
            }
            results_.append(result);
            if (result.id == selectId)
                selectRow = r;
        }
    }
    const bool any = !results_.isEmpty();
    if (any)
        grid->selectRow(selectId == 0 ? int(results_.size()) - 1 : selectRow);
    ui.Vysledek->setEnabled(any);
    ui.OvysledekBtn->setEnabled(any && context_.windows.has(lab::ResultRecord));
    ui.XvysledekBtn->setEnabled(any);
    ui.StatVysledkuBtn->setEnabled(any);
    rowChanged();
}

int CaseLabResultsPage::selectedId() const {
    const int row = ui.VysledkyGrid->currentRow();
    return row >= 0 && row < results_.size() ? results_[row].id : 0;
}

void CaseLabResultsPage::rowChanged() {
    const int row = ui.VysledkyGrid->currentRow();
    ui.Vysledek->setPlainText(row >= 0 && row < results_.size() ? results_[row].text : QString());
    ui.Vysledek->document()->setModified(false);
}

bool CaseLabResultsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.Vysledek && event->type() == QEvent::FocusOut)
        saveMemo();
    return QWidget::eventFilter(watched, event);
}

void CaseLabResultsPage::saveMemo() {
    const int id = selectedId();
    if (id == 0 || !ui.Vysledek->document()->isModified())
        return;
    ui.Vysledek->document()->setModified(false);
    if (UpdateResultText(session_, id, ui.Vysledek->toPlainText()))
        reload(id);
}

void CaseLabResultsPage::openSelected() {
    const int row = ui.VysledkyGrid->currentRow();
    if (row < 0 || row >= results_.size())
        return;
    if (results_[row].typ == QLatin1String("E"))
        OpenResultFile(session_, results_[row].file);
    else
        session_.ui.message(Severity::Information, ui.Vysledek->toPlainText());
}

void CaseLabResultsPage::newResult() {
    saveMemo();
    // Dated by the visit or now, as the practice dates its requests; to the minute.
    const QDateTime now = session_.clock.now();
    const QDateTime at =
        session_.Settings.configBit(0)
            ? QDateTime(QDate::fromString(session_.CurrentVisitDate, QStringLiteral("dd.MM.yyyy")),
                        QTime::fromString(session_.CurrentVisitTime.left(5), QStringLiteral("hh:mm")))
            : QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
    if (const auto stored = context_.windows.open(lab::ResultRecord, context_, {.id = 0, .at = at}))
        reload(stored->id);
}

void CaseLabResultsPage::editResult() {
    saveMemo();
    const int id = selectedId();
    if (id == 0)
        return;
    if (context_.windows.open(lab::ResultRecord, context_, {.id = id}))
        reload(id);
}

void CaseLabResultsPage::deleteResult() {
    const int id = selectedId();
    if (id == 0)
        return;
    if (session_.ui.ask(tr("Chcete opravdu smazat záznam?"), {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    if (session_.db.execute(Sql("DELETE FROM vysledky WHERE id = :id").bind("id", id)))
        reload(0);
}

void CaseLabResultsPage::pickFromAnalyser(const WindowId<Nothing, lab::AnalyserPick>& analyser) {
    saveMemo();
    if (const auto pick = context_.windows.open(analyser, context_))
        if (const auto id = InsertPickedResult(session_, pick->packed))
            reload(*id);
}

void CaseLabResultsPage::statistics(int item) {
    const int row = ui.VysledkyGrid->currentRow();
    if (row < 0)
        return;
    const QString name = ui.VysledkyGrid->item(row, 1)->text();
    const int patient = session_.CurrentPatient.Id;
    const int caseId = session_.CurrentCase.Id;
    switch (item) {
        case 0:
            WriteResultHistory(session_, patient, caseId, name);
            break;
        case 1:
            WriteResultTrendTable(session_, patient, caseId, name);
            break;
        case 2:
            WriteResultTrendTableWithUnits(session_, patient, caseId, name);
            break;
        case 3:
            ExportResultTrendToXls(session_, patient, caseId, name);
            break;
        default:
            WriteFixedColumnResultTrend(session_, patient, caseId, name);
            break;
    }
}

// ---- Requests -----------------------------------------------------------------------------------

CaseLabRequestsPage::CaseLabRequestsPage(CommandContext& context, CaseCardView* card, QWidget* parent)
    : QWidget(parent), context_(context), session_(context.session), card_(card) {
    ui.setupUi(this);
    setUpLabGrid(ui.ZadankyGrid);
    connect(ui.ZadankyGrid, &QTableWidget::itemSelectionChanged, this, &CaseLabRequestsPage::rowChanged);
    connect(ui.ZadankyGrid, &QTableWidget::cellDoubleClicked, this, &CaseLabRequestsPage::editRequest);
    connect(ui.N_zadanka, &QPushButton::clicked, this, [this] { newRequest(0); });
    connect(ui.ObjVetVysBtn, &QPushButton::clicked, this, [this] { newRequest(1); });
    connect(ui.LabButton, &QPushButton::clicked, this, [this] { newRequest(2); });
    connect(ui.SVUBtn, &QPushButton::clicked, this, [this] { newRequest(3); });
    connect(ui.JopBtn, &QPushButton::clicked, this, [this] { newRequest(4); });
    connect(ui.O_zadanka, &QPushButton::clicked, this, &CaseLabRequestsPage::editRequest);
    connect(ui.D_zadanka, &QPushButton::clicked, this, &CaseLabRequestsPage::deleteRequest);
    connect(ui.T_zadanka, &QPushButton::clicked, this, &CaseLabRequestsPage::printRequest);
    connect(ui.AntiRabBtn, &QPushButton::clicked, this, [this] { PrintRabiesAntibodyRequest(session_); });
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
    ui.Button2->setEnabled(card_ && w.has(lab::ImagingOrder));
    ui.Button8->setEnabled(card_ && w.has(clinical::XRayList));
    ui.Button9->setEnabled(w.has(lab::AgfaWorklist));

    (session_.Settings.configBit(0) ? ui.RadioDatumVisit : ui.RadioDatumNow)->setChecked(true);
    connect(ui.RadioDatumVisit, &QRadioButton::toggled, this, [this](bool byVisit) {
        if (byVisit != session_.Settings.configBit(0))
            StoreRequestDating(session_, byVisit);
    });
    reload();
}

void CaseLabRequestsPage::reload(int selectId) {
    const auto rows =
        session_.db.select(Sql(casecard::kCaseLabRequestsSql).bind("pripad", session_.CurrentCase.Id));
    QTableWidget* grid = ui.ZadankyGrid;
    QSignalBlocker block(grid);
    grid->setRowCount(0);
    requests_.clear();
    int selectRow = -1;
    if (rows) {
        grid->setRowCount(int(rows->size()));
        for (int r = 0; r < rows->size(); ++r) {
            const Row& row = rows->at(r);
            requests_.append({row.value("id").toInt(), row.value("typ").toInt(), row.value("cislo").toInt(),
                              row.value("lab_id").toInt(), row.value("text").toString()});
            grid->setItem(r, 0, new QTableWidgetItem(row.value("kod").toString()));
            grid->setItem(
                r, 1,
                new QTableWidgetItem(row.value("datum").toDateTime().toString(QStringLiteral("dd.MM.yyyy"))));
            if (requests_.last().id == selectId)
                selectRow = r;
        }
    }
    const bool any = !requests_.isEmpty();
    if (any)
        grid->selectRow(selectRow >= 0 ? selectRow : (selectId == -1 ? int(requests_.size()) - 1 : 0));
    ui.O_zadanka->setEnabled(any);
    ui.D_zadanka->setEnabled(any);
    ui.T_zadanka->setEnabled(any);
    rowChanged();
}

int CaseLabRequestsPage::selectedId() const {
    const int row = ui.ZadankyGrid->currentRow();
    return row >= 0 && row < requests_.size() ? requests_[row].id : 0;
}

void CaseLabRequestsPage::rowChanged() {
    const int row = ui.ZadankyGrid->currentRow();
    if (row < 0 || row >= requests_.size()) {
        ui.LabName->clear();
        ui.Cislo->clear();
        ui.ZadankaText->clear();
        return;
    }
    const Request& r = requests_[row];
    ui.Cislo->setText(QString::number(r.number));
    ui.ZadankaText->setPlainText(r.text);
    Database::Expecting quiet(session_.db, SqlFailure::Other);
    const auto lab = session_.db.selectFirst(Sql("SELECT nazev FROM laby WHERE id = :id").bind("id", r.lab));
    if (lab)
        ui.LabName->setText(lab->has_value() ? (*lab)->value(0).toString() : tr("interní"));
}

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
    if (!stored)
        return;
    reload(stored->id);
    // The laboratory's own kinds may bring results with them.
    if (refreshResults && card_)
        if (auto* results = card_->widget()->findChild<CaseLabResultsPage*>())
            results->reload();
}

void CaseLabRequestsPage::newRequest(int typ) {
    afterDialog(openRequest(typ, 0), typ >= 1 && typ <= 3);
}

void CaseLabRequestsPage::editRequest() {
    const int row = ui.ZadankyGrid->currentRow();
    if (row < 0 || row >= requests_.size())
        return;
    const Request r = requests_[row];
    afterDialog(openRequest(r.typ, r.id), r.typ >= 1 && r.typ <= 3);
}

void CaseLabRequestsPage::deleteRequest() {
    const int row = ui.ZadankyGrid->currentRow();
    const int id = selectedId();
    if (id == 0)
        return;
    if (session_.ui.ask(tr("Jste si jist(a), že chcete smazat vybraný záznam?"), {Answer::Yes, Answer::No}) !=
        Answer::Yes)
        return;
    if (!session_.db.execute(Sql("DELETE FROM zadanky WHERE id = :id").bind("id", id)))
        return;
    // On at the request that followed; after the last one, at the new last.
    reload(row + 1 < requests_.size() ? requests_[row + 1].id : -1);
}

void CaseLabRequestsPage::printRequest() {
    const int row = ui.ZadankyGrid->currentRow();
    if (row < 0 || row >= requests_.size())
        return;
    if (const auto* print = RequestPrintWindow(requests_[row].typ))
        context_.windows.open(*print, context_,
                              {.id = requests_[row].id, .stamp = ui.ChkRazitko1->isChecked()});
}

namespace {

template <class Page>
void fillLabPage(CommandContext& c, CaseCardView& card, QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new Page(c, &card, page));
}

void openMicrobiologyRequest(CommandContext& c, CaseCardView&) {
    c.windows.open(lab::MicrobiologyRequest, c);
}

}  // namespace

KARMO_REGISTER_CASE_CARD_EXTENSIONS([](CaseCardExtensions& r) {
    r.setTabPage(QStringLiteral("TabSheet4"), fillLabPage<CaseLabRequestsPage>);
    r.setTabPage(QStringLiteral("ResultsPanel"), fillLabPage<CaseLabResultsPage>);
    r.setButtonAction(QStringLiteral("MikrobiologieBtn"), openMicrobiologyRequest);
})

}  // namespace karmo
