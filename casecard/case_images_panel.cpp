/*
 * Puts a case's pictures and X-ray actions on the case card. The registration at the end hands the
 * card a panel builder and handlers for its buttons; the panel lists the images of the session's
 * current case and is read again when a visit is selected. Its handlers take the selected row,
 * open a dialog or delete the record, then reload so that grid and buttons follow the database.
 * The free functions reach the card's own widgets by object name and skip a widget that is not
 * there.
 */
#include "casecard/case_images_panel.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "casecard/card_extensions.h"
#include "casecard/case_card.h"
#include "casecard/ecg_handoff.h"
#include "casecard/medical_reports_page.h"
#include "clinical/windows.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/grid/rows_model.h"
#include "core/plugin/commands.h"
#include "lab/windows.h"

namespace karmo {

namespace {

// "&Kresby": the drawings of the case.
void openDrawings(CommandContext& c, CaseCardView&) {
    c.windows.open(clinical::Drawings, c);
}

// "&RTG": a new X-ray record of the case; its summary goes into the visit's record.
void newXrayRecord(CommandContext& c, CaseCardView& card) {
    // The dialog yields nothing when it ends without a result, and then the visit's record stays
    // untouched.
    const auto summary = c.windows.open(clinical::XrayRecord, c);
    if (!summary)
        return;
    // The finding comes as stored, with CR LF; the editor holds its lines with "\n".
    const QString text = RecordForEditor(XraySummaryText(summary->summary));
    if (text.isEmpty())
        return;
    // The editor belongs to the card, so it is looked up by object name. A disabled editor takes
    // no text: the summary is then left out of the record, while whatever the dialog did stands.
    auto* memo = card.widget()->findChild<QPlainTextEdit*>(QStringLiteral("MemoZaznam"));
    if (!memo || !memo->isEnabled())
        return;
    // The whole text is replaced by the merged one, so InsertXrayText must be given the present
    // content. Saving comes after it, because the record has to include the inserted finding.
    memo->setPlainText(InsertXrayText(memo->toPlainText(), text));
    card.saveRecord();
}

// "&Hodnoty": the measured-value table of the template its tool tip names.
void openValueTable(CommandContext& c, CaseCardView& card) {
    Session& s = c.session;
    // The template is chosen through the button's tool tip, so changing that tip changes which
    // table opens. Without the button an empty name goes to ValueTemplatePath, and the file check
    // below decides.
    auto* button = card.widget()->findChild<QPushButton*>(QStringLiteral("HodnotyBtn"));
    const QString path = ValueTemplatePath(s, button ? button->toolTip() : QString());
    if (!QFileInfo(path).isFile()) {
        s.ui.message(Severity::Warning, karmo::tr("Šablona ") + path + karmo::tr(" neexistuje."));
        return;
    }
    c.windows.open(clinical::MeasuredValues, c, {.templatePath = path});
}

}  // namespace

void OrderJivexStudy(CommandContext& c, CaseCardView& card) {
    // The order carries the case identifier the card shows.
    lab::ImagingOrderRequest request;
    // The text is read as a Qt property, which works for a label as well as for an edit field. If
    // the widget is absent, caseIdent keeps its default.
    if (auto* ident = card.widget()->findChild<QWidget*>(QStringLiteral("Lid")))
        request.caseIdent = ident->property("text").toString();
    if (!c.windows.open(lab::ImagingOrder, c, request))
        return;
    // The requests tab and the image list follow the card's visit selection.
    card.reloadVisits();
}

void OrderAgfaStudy(CommandContext& c) {
    c.windows.open(lab::AgfaWorklist, c);
}

void ShowPatientXrays(CommandContext& c, CaseCardView& card) {
    const auto result =
        c.windows.open(clinical::XRayList, c,
                       {.patientId = c.session.CurrentPatient.Id, .caseId = c.session.CurrentCase.Id});
    // Closing the list without copying a finding leaves the card as it is, including the tab the
    // user was on.
    if (!result || !result->copied)
        return;
    card.reloadVisits();
    // After a copy the first tab is brought forward, and it gets the focus unless the tab widget
    // refuses focus altogether.
    if (auto* pages = card.widget()->findChild<QTabWidget*>(QStringLiteral("PageControl"))) {
        pages->setCurrentIndex(0);
        if (pages->focusPolicy() != Qt::NoFocus)
            pages->setFocus();
    }
}

CaseImagesPanel::CaseImagesPanel(CommandContext& context, QWidget* parent)
    : QWidget(parent), context_(context), session_(context.session) {
    ui.setupUi(this);
    // Columns without a text function name just their field. The type column builds a CaseImage
    // from the row first, because ImageTypeText needs the decoded type.
    model_ = new RowsModel(
        [] {
            return QList<GridColumn>{
                {.field = QStringLiteral("datum"),
                 .title = tr("Datum"),
                 .text =
                     [](const Row& r) {
                         return r.value("datum").toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
                     }},
                {.field = QStringLiteral("typ"),
                 .title = tr("Typ"),
                 .text = [](const Row& r) { return ImageTypeText(CaseImageFromRow(r).type); }},
                {.field = QStringLiteral("nazev"), .title = tr("Popis obrázku")},
                {.field = QStringLiteral("soubor"), .title = tr("Soubor")}};
        },
        this);
    ShowRows(ui.DBGrid4, model_);

    // The record dialog belongs to the clinical records; without it only deleting is possible.
    ui.NObrazkyBtn->setEnabled(context_.windows.has(clinical::ImageRecord));
    connect(ui.NObrazkyBtn, &QPushButton::clicked, this, &CaseImagesPanel::NObrazkyBtnClick);
    connect(ui.OObrazkyBtn, &QPushButton::clicked, this, &CaseImagesPanel::OObrazkyBtnClick);
    connect(ui.XObrazkyBtn, &QPushButton::clicked, this, &CaseImagesPanel::XObrazkyBtnClick);
    // A double click runs the same handler as the edit button, so both must cope with no row being
    // selected; current() covers that.
    connect(ui.DBGrid4, &QTableView::doubleClicked, this, &CaseImagesPanel::OObrazkyBtnClick);
    // Both stay disabled until the first reload() finds rows, since the constructor reads nothing
    // itself.
    ui.OObrazkyBtn->setEnabled(false);
    ui.XObrazkyBtn->setEnabled(false);
}

// A failed read is treated as an empty list, which also disables edit and delete. The selection
// starts at the last row and moves to the row whose id matches. With ids 5, 8, 9, reload(8)
// selects row 1, while reload(0) finds no match and selects row 2. With no rows, select is -1 and
// nothing is selected.
void CaseImagesPanel::reload(int selectId) {
    model_->setRows(ReadCaseImageRows(session_, session_.CurrentCase.Id).value_or(Rows()));
    const int count = model_->rowCount();
    int select = count - 1;
    for (int r = 0; r < count; ++r)
        if (CaseImageFromRow(model_->row(r)).id == selectId)
            select = r;
    if (select >= 0)
        ui.DBGrid4->selectRow(select);
    ui.OObrazkyBtn->setEnabled(count > 0);
    ui.XObrazkyBtn->setEnabled(count > 0);
}

// The grid's current row indexes the model directly, so the two must keep the same order. Having
// no current index gives row -1 and therefore nullopt.
std::optional<CaseImage> CaseImagesPanel::current() const {
    const int row = ui.DBGrid4->currentIndex().row();
    if (row < 0 || row >= model_->rowCount())
        return std::nullopt;
    return CaseImageFromRow(model_->row(row));
}

void CaseImagesPanel::NObrazkyBtnClick() {
    // The empty request asks for a new record; the dialog returns the id of the stored image,
    // which is then selected.
    if (const auto stored = context_.windows.open(clinical::ImageRecord, context_, {}))
        reload(*stored);
}

void CaseImagesPanel::OObrazkyBtnClick() {
    const auto image = current();
    if (!image)
        return;
    // An image with a DICOM reference opens as a study and never reaches the record dialog;
    // nothing is edited on this path, so the list is not read again.
    if (!image->dicom.isEmpty()) {
        OpenDicomStudy(session_, image->dicom);
        return;
    }
    const int id = image->id;
    // The date and time travel as separate texts: 5 March 2024 14:30 becomes "05.03.2024" and
    // "14:30".
    const clinical::ImageRecordRequest request{.imageId = id,
                                               .date = image->at.toString(QStringLiteral("dd.MM.yyyy")),
                                               .time = image->at.toString(QStringLiteral("hh:mm")),
                                               .type = image->type,
                                               .description = image->description,
                                               .file = image->file};
    if (context_.windows.open(clinical::ImageRecord, context_, request))
        reload(id);
}

void CaseImagesPanel::XObrazkyBtnClick() {
    const auto image = current();
    if (!image)
        return;
    const int id = image->id;
    if (session_.ui.ask(tr("Chcete opravdu smazat záznam?"), {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    // The deleted id is no longer in the list, so reload(id) falls back to the last remaining row.
    // If the delete fails, the list and its selection stay.
    if (DeleteCaseImage(session_, id))
        reload(id);
}

namespace {

// Built with the card: the list reads the case's images whenever the card shows another visit.
void buildImagesPanel(CommandContext& c, CaseCardView& card, QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new CaseImagesPanel(c, page);
    layout->addWidget(panel);
    // The visit number is ignored, because reload() takes the case from the session. The panel is
    // passed along with the callback that captures it.
    card.whenVisitSelected(panel, [panel](int) { panel->reload(); });
    // The buttons of the visit panel whose windows another subsystem provides stay disabled
    // until that subsystem registered them.
    const WindowRegistry& w = c.windows;
    const std::pair<const char*, bool> tools[] = {{"KresbyBtn", w.has(clinical::Drawings)},
                                                  {"RtgBtn", w.has(clinical::XrayRecord)},
                                                  {"HodnotyBtn", w.has(clinical::MeasuredValues)}};
    // This loop can only disable: a button whose window exists keeps the state the card gave it,
    // and a missing button is skipped.
    for (const auto& [button, there] : tools)
        if (auto* b = card.widget()->findChild<QPushButton*>(QString::fromLatin1(button)))
            if (!there)
                b->setEnabled(false);
}

// The value templates behind "Hodnoty", a button of this panel's first tab: the session's.
void fillImagesPanel(CommandContext& c, CaseCardView& card, QWidget*) {
    AttachValueTemplateMenu(c.session, card.widget());
}

}  // namespace

// The names are the object names of the card's page and buttons, so renaming a widget in the form
// needs the same change here.
KARMO_REGISTER_CASE_CARD_EXTENSIONS([](CaseCardExtensions& r) {
    r.setTabPage(QStringLiteral("ImagesPanel"), buildImagesPanel, fillImagesPanel);
    r.setButtonAction(QStringLiteral("KresbyBtn"), openDrawings);
    r.setButtonAction(QStringLiteral("RtgBtn"), newXrayRecord);
    r.setButtonAction(QStringLiteral("HodnotyBtn"), openValueTable);
    r.setButtonAction(QStringLiteral("EkgBtn"),
                      [](CommandContext& c, CaseCardView&) { StartEcgProgram(c.session); });
});

}  // namespace karmo
