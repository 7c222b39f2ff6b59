/*
 * Shows the diagnosis analysis of a period: a search by name or organ systems fills the grid, and
 * the buttons act on the selected case. Every search goes through open(), which reads the rows and
 * renews the model, the record list `cases_` and the remembered filter together. The handlers then
 * find their case by the grid's row number in `cases_`, so the two lists must stay in the same
 * order. The period is asked by the first opener step and handed to the second through a static,
 * and FormShow must run before the window is displayed.
 */
#include "casecard/diagnosis_analysis_window.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>

#include "casecard/case_documentation.h"
#include "casecard/organ_systems_dialog.h"
#include "casecard/windows.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/grid/rows_model.h"
#include "core/output/output_files.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

TfNavstevyH::TfNavstevyH(CommandContext& context, const QDate& from, const QDate& to, QWidget* parent)
    : UiFormDialog(parent), context_(context), session_(context.session), from_(from), to_(to) {
    setEnterKey(EnterKey::Ignored);
    // Turns a function on a case record into a cell formatter for a row. It takes a plain function
    // pointer, so the lambdas passed to it must not capture anything. The record is built anew for
    // each cell text.
    const auto of = [](QString (*text)(const AnalysisCase&)) {
        return [text](const Row& r) { return text(AnalysisCaseOf(r)); };
    };
    model_ = new RowsModel(
        [=] {
            return QList<GridColumn>{
                {QStringLiteral("nazev"), tr("Hlavní diagnóza")},
                {QStringLiteral("otevreno"), tr("Otevřeno"), 0, Qt::AlignCenter,
                 of([](const AnalysisCase& c) { return c.opened.toString(QStringLiteral("dd.MM.yyyy")); })},
                {QStringLiteral("uzavreno"), tr("Uzavřeno"), 0, Qt::AlignCenter,
                 of([](const AnalysisCase& c) { return c.closed; })},
                {QString(), tr("Dny léčení"), 0, Qt::AlignCenter,
                 of([](const AnalysisCase& c) { return QString::number(c.treatmentDays); })},
                {QString(), tr("Návštěv"), 0, Qt::AlignCenter,
                 of([](const AnalysisCase& c) { return QString::number(c.visits); })},
                {QString(), tr("Zhodnocení"), 0, Qt::AlignCenter,
                 of([](const AnalysisCase& c) { return c.outcome; })},
                {QString(), tr("Pacient"), 0, Qt::AlignLeft,
                 of([](const AnalysisCase& c) { return c.patientText(); })},
                {QString(), tr("Majitel"), 0, Qt::AlignLeft,
                 of([](const AnalysisCase& c) { return c.ownerText(); })}};
        },
        this);
    ShowRows(ui.DBGrid1, model_);
    ui.DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Typed text is a search, so Enter must not add it to the list of diagnoses.
    ui.ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // Fires on typing as well as on choosing, so each change of the text runs a new query.
    connect(ui.ComboBox1, &QComboBox::currentTextChanged, this, &TfNavstevyH::ComboBox1Change);
    connect(ui.OrganyBtn, &QPushButton::clicked, this, &TfNavstevyH::OrganyBtnClick);
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfNavstevyH::DBGrid1DblClick);
    connect(ui.DBGrid1, &QTableView::doubleClicked, this, &TfNavstevyH::DBGrid1DblClick);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfNavstevyH::TiskBtnClick);
    connect(ui.LekyBtn, &QPushButton::clicked, this, &TfNavstevyH::LekyBtnClick);
    connect(ui.SeznamBtn, &QPushButton::clicked, this, &TfNavstevyH::SeznamBtnClick);
    connect(ui.CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, 92); });
}

void TfNavstevyH::FormShow() {
    // Nothing is listed yet, so the buttons that need a case stay off until open() finds one.
    ui.OkBtn->setEnabled(false);
    ui.TiskBtn->setEnabled(false);
    ui.LekyBtn->setEnabled(false);
    ui.OrganyBtn->setVisible(session_.Settings.InstitutionMode != 0);
    session_.ui.setBusy(true);
    {
        // Filling and clearing the box changes its text; unblocked, that would start searches
        // through ComboBox1Change before the user has entered anything.
        const QSignalBlocker blocker(ui.ComboBox1);
        ui.ComboBox1->clear();
        ui.ComboBox1->addItems(AnalysisDiagnoses(session_, from_, to_));
        ui.ComboBox1->setCurrentIndex(-1);
        ui.ComboBox1->setEditText(QString());
    }
    session_.ui.setBusy(false);
    ui.DBGrid1->setFocus();
}

// Runs a search and selects the case `locateId`, or the first row when it is not found. With ids
// 4, 7 and 9, asking for 7 selects row 1 and asking for 8 or 0 selects row 0. On failure the old
// list, filter and buttons are left as they were.
bool TfNavstevyH::open(const AnalysisFilter& filter, int locateId) {
    session_.ui.setBusy(true);
    const auto rows = ReadAnalysisCaseRows(session_, from_, to_, filter);
    session_.ui.setBusy(false);
    if (!rows)
        return false;
    // Stored only after a successful read, so it describes the rows on display and can be used to
    // read them again.
    filter_ = filter;
    model_->setRows(*rows);
    cases_.clear();
    for (const Row& row : *rows)
        cases_.append(AnalysisCaseOf(row));
    int select = cases_.isEmpty() ? -1 : 0;
    for (int r = 0; r < cases_.size(); ++r) {
        if (cases_[r].id == locateId)
            select = r;
    }
    if (select >= 0)
        ui.DBGrid1->selectRow(select);
    ui.StatusBar1->setText(tr(" Počet záznamů: ") + QString::number(cases_.size()));
    const bool any = !cases_.isEmpty();
    ui.OkBtn->setEnabled(any);
    ui.TiskBtn->setEnabled(any);
    ui.LekyBtn->setEnabled(any);
    return true;
}

// Null when no row is selected. The pointer leads into `cases_` and is invalid after the next
// open(), so copy the case if the list may be read again.
const AnalysisCase* TfNavstevyH::current() const {
    const int row = ui.DBGrid1->currentIndex().row();
    return row >= 0 && row < cases_.size() ? &cases_[row] : nullptr;
}

void TfNavstevyH::ComboBox1Change() {
    AnalysisFilter f;
    f.name = ui.ComboBox1->currentText();
    f.exact = ui.CheckBox1->isChecked();
    open(f, 0);
}

void TfNavstevyH::OrganyBtnClick() {
    ui.DBGrid1->setFocus();
    TfOrgany dialog(session_, this);
    dialog.OrganMode = 1;
    const AnalysisCase* c = current();
    // The dialog starts with the organs of the selected case, or with none selected when there is
    // no case.
    dialog.OrganMask = c ? c->organs : 0;
    dialog.FormShow();
    session_.ui.runModal(dialog);
    // A dialog left without saving keeps the present list. A saved mask replaces the name search,
    // though the text in the box remains.
    if (dialog.saved) {
        AnalysisFilter f;
        f.kind = AnalysisFilter::Kind::Organs;
        f.organMask = dialog.OrganMask;
        open(f, 0);
    }
}

void TfNavstevyH::DBGrid1DblClick() {
    const AnalysisCase* found = current();
    if (!found || !HasRight(session_, RightTreat))
        return;
    // A copy, because open() at the end clears the list `found` points into while still needing
    // the id.
    const AnalysisCase c = *found;
    // The card index moves to the case and the card opens on it; where the card index cannot
    // show the owner, the case is made current as the card index would select it.
    Session& s = session_;
    if (!context_.main.moveCardIndexTo(c.ownerId, c.patientId, c.id))
        MakeAnalysisCaseCurrent(s, c);
    // A visit id left from an earlier case would not belong to this one.
    s.CurrentVisitId = 0;
    // The new context names this window as parent, in place of the parent the analysis itself was
    // opened with.
    CommandContext own{s, this, context_.main};
    own.windows.open(casecard::CaseCard, own);
    context_.main.refreshCardIndex();
    // Read again with the same filter, since the card may have changed the case. If it no longer
    // passes the filter, the first row is selected.
    open(filter_, c.id);
}

void TfNavstevyH::TiskBtnClick() {
    const AnalysisCase* c = current();
    if (!c)
        return;
    const auto rtf = CaseDocumentationRtf(session_, *c);
    // The document is opened from its saved file, so nothing is opened if building or saving
    // fails.
    if (!rtf || !SaveDocumentationRtf(session_, *rtf))
        return;
    ui.DBGrid1->setFocus();
    OpenSavedDocumentation(session_);
}

void TfNavstevyH::LekyBtnClick() {
    const AnalysisCase* c = current();
    if (!c)
        return;
    session_.ui.setBusy(true);
    const auto lines = CaseDrugListLines(session_, *c);
    // Busy is switched off before the result is checked, so a failed read cannot leave it on.
    session_.ui.setBusy(false);
    if (!lines)
        return;
    TextReportFile file(session_);
    file.addLines(*lines);
    if (!file.save())
        return;
    ui.DBGrid1->setFocus();
    ShellOpen(session_, file.path());
}

void TfNavstevyH::SeznamBtnClick() {
    ui.DBGrid1->setFocus();
    // Passes the text and tick as they stand now, not `filter_`: after an organ search the file
    // can hold other cases than the grid.
    ExportAnalysisCases(session_, from_, to_, ui.ComboBox1->currentText(), ui.CheckBox1->isChecked());
}

void TfNavstevyH::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Both Enter keys open the selected case and go no further, so the base class does not
        // handle them as well. Without a selection nothing happens.
        DBGrid1DblClick();
        return;
    }
    UiFormDialog::keyPressEvent(event);
}

namespace {

// The period of the analysis, asked before the window opens.
struct AnalysisPeriod {
    QDate from, to;
};

// One period for the whole program, created on first use; it carries the dates from the first
// opener step to the second.
AnalysisPeriod& analysisPeriod() {
    static AnalysisPeriod period;
    return period;
}

}  // namespace

KARMO_REGISTER_OPENERS(Subsystem::CaseCard,
                       {{"AnalyzaDiagnoz",
                         "TfNavstevyH",
                         Opener::Life::PerUse,
                         [](CommandContext& c) {
                             TfObdobi& period = c.host.dialogs(c.session).fObdobi();
                             if (!period.run())
                                 return false;
                             // Reached only when the period dialog is confirmed; otherwise the
                             // stored dates stay as they were.
                             analysisPeriod() = {DateFromText(period.edit1()), DateFromText(period.edit2())};
                             return true;
                         },
                         [](CommandContext& c) {
                             TfNavstevyH window(c, analysisPeriod().from, analysisPeriod().to, c.parent);
                             // Fills the choice of diagnoses before the modal run, which does not
                             // return until the window is closed.
                             window.FormShow();
                             return ShowCentredModal(c, window) == QDialog::Accepted;
                         },
                         {}}});

}  // namespace karmo
